// The run page's life: construction (resume point, start record, the
// controller told that the run page is open), leaving it while the machine
// runs, and destruction (the program unloaded, the end record).

#include "run/FormRun.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "ui_FormRun.h"

#include <QCloseEvent>
#include <QDateTime>

namespace {

using ControllerIds::kCommandTable;

// Both texts go through one two-argument arg() call, so a percent sign with a digit in a file path
// is not taken for a place marker.
void LogFileEvent(int content, const QString& words, const QString& file)
{
    LogEvent(EventKind::File, content, S_EventLog::kNoValue, QStringLiteral("%1:%2").arg(words, file));
}

bool MachineActive()
{
    return g_pMachine
        && (g_pMachine->m_bStepping || g_pMachine->IsRunning() || g_pMachine->IsPaused());
}

} // namespace

// Without a machine the constructor returns before CreateKeys, so every key pointer stays null;
// the display methods test for that.
FormRun::FormRun(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormRun)
{
    ui->setupUi(this);
    ui->label_Image->hide();
    if (!g_pMachine)
        return;

    g_pMachine->ClearRunCount();
    CreateKeys();
    ConnectKeys();
    if (g_pFormSmt)
        g_pFormSmt->m_vision.m_fZoom = 1.0f;

    ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
    if (!program) {
        ShowOperatorTip(tr("程序文件未导入"));
        return;
    }
    m_strWorkFile = program->GetProgramFileName();
    m_nEcCount = program->GetEcCount(false);
    m_nBoardCount = program->GetBoardCount();
    // Needs m_strWorkFile and m_nEcCount, set just above, to decide whether the stored resume
    // point belongs to this program.
    ResumeOrReset();

    m_pBtnICStart->setVisible(program->GetIcTrayCount() > 0);
    m_pBtnPinBanFirst->setEnabled(m_nBoardCount > 1);
    g_pMachine->SetRunLoadTime(QDateTime::currentDateTime());
    LogFileEvent(EventCode::WorkFileLoaded, tr("导入工作文件"), m_strWorkFile);
    g_pMachine->SendMachineSingleCmd(kCommandTable, QStringLiteral("CmdSendRunStatusStart"), true);
    ShowBoardCaption(g_pMachine->m_nCurBoard);
}

// The stored point counts only when both file name and component count match, so a program whose
// count has changed starts over at component 0.
void FormRun::ResumeOrReset()
{
    Machine* m = g_pMachine;
    if (m->m_strResumeFile == m_strWorkFile && m->m_nResumeEcCount == m_nEcCount) {
        m->m_nNextEc = m->m_nResumeEc.load();
        m->m_nCurBoard = m->m_nResumeBoard.load();
        // The last sent index stays one behind the next one: resuming at 23 gives 22, and starting
        // over gives -1.
        m->m_nSentEc = qint16(m->m_nResumeEc - 1);
    } else {
        m->m_nResumeEc = 0;
        m->m_nResumeBoard = 0;
        m->m_nResumeEcDone = 0;
        m->m_strResumeFile = m_strWorkFile;
        m->m_nResumeEcCount = m_nEcCount;
        m->m_nNextEc = 0;
        m->m_nCurBoard = 0;
        m->m_nSentEc = -1;
    }
    const int cur = m->m_nNextEc;
    // Component 23 with ten rows a page gives page start 20 and row 3.
    m_nPageStart = (cur / kRows) * kRows;
    m_nPageRow = cur % kRows;
}

void FormRun::closeEvent(QCloseEvent* event)
{
    if (m_bUnloaded || !g_pMachine || !g_pMachine->LoadMgr()) {
        event->accept();
        return;
    }
    if (MachineActive()) {
        if (!AskOperatorConfirm(tr("退出文件加载将终止贴片机运行"))) {
            // The run goes on: the page, its counts and the program stay.
            event->ignore();
            return;
        }
    }
    g_pMachine->UnloadWorkFile(false);
    // Keeps the destructor from unloading a second time, and lets a further close event through
    // without a question.
    m_bUnloaded = true;
    event->accept();
}

FormRun::~FormRun()
{
    // Ticks and capture end before the program is unloaded and the ui pointers go; both calls do
    // nothing if hideEvent has already run.
    StopTimers();
    StopCapture();
    if (g_pMachine) {
        // When the window closes the operator has already decided.
        if (!m_bUnloaded)
            g_pMachine->UnloadWorkFile(!(g_pFormSmt && g_pFormSmt->IsClosingDown()));
        MachineMoves::SendLeaveCommand(MachineMoves::Leave::RunStatusEnd);
        LogFileEvent(EventCode::WorkFileUnloaded, tr("停止导入工作文件"), m_strWorkFile);
    }
    // Frees only the structure of pointers; the widgets themselves are children of the page and go
    // with it.
    delete ui;
}
