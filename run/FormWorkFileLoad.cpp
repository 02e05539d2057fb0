// Load: the chosen program becomes the program of the run, its run data go
// to the controller under the waiting dialog, and the run page opens.

#include "run/FormWorkFile.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileLoadMgr.h"
#include "run/InitRunDataThread.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "ui_FormWorkFile.h"

#include <QMessageBox>

#include <memory>

namespace {

// The machine's resume point, kept so that a load whose run data did not
// reach the controller can be undone.
struct ResumePoint
{
    explicit ResumePoint(const Machine& m)
        : ec(m.m_nResumeEc)
        , board(m.m_nResumeBoard)
        , done(m.m_nResumeEcDone)
        , file(m.m_strResumeFile)
        , count(m.m_nResumeEcCount)
    {
    }
    void RestoreTo(Machine& m) const
    {
        m.m_nResumeEc = ec;
        m.m_nResumeBoard = board;
        m.m_nResumeEcDone = done;
        m.m_strResumeFile = file;
        m.m_nResumeEcCount = count;
    }
    qint16 ec;
    qint16 board;
    qint32 done;
    QString file;
    qint32 count;
};

} // namespace

bool FormWorkFile::SendRunData()
{
    InitRunDataThread thread(this);
    DlgWaiting::ForgetArrival();
    thread.start(QThread::InheritPriority);
    {
        DlgWaiting waiting;
        waiting.m_strText = tr("等待加载运行数据...");
        waiting.m_nTickLimit = 80;
        waiting.m_nMode = DlgWaiting::ModeKeepCaption;
        waiting.exec();
    }
    thread.wait();
    return thread.Failures() == 0;
}

void FormWorkFile::btnLoadClicked()
{
    m_nPageRow = ui->tableWidget->currentRow();
    const int i = SelectedIndex();
    if (i < 0)
        return;
    const S_FileListItem item = m_vecFiles[i];
    if (item.name.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("info"), QStringLiteral("文件名称错误"), QMessageBox::Ok);
        return;
    }
    if (item.isCsv) {
        QMessageBox::information(this, QStringLiteral("info"), QStringLiteral("文件格式错误"), QMessageBox::Ok);
        return;
    }
    if (!g_pMachine)
        return;
    Machine& machine = *g_pMachine;
    // Without the controller the run data cannot be sent: nothing changes.
    if (RefusedOffline())
        return;

    // Read by its name on disk; the list shows it in lower case.
    std::unique_ptr<ProgramFileLoadMgr> program(new ProgramFileLoadMgr(item.fileName));
    if (program->GetEcCount(false) == 0) {
        machine.InstallWorkFile(nullptr);
        ShowOperatorTip(tr("工作文件错误"));
        return;
    }

    const ResumePoint before(machine);
    m_bNewRun = !machine.InstallWorkFile(program.release());

    if (!SendRunData()) {
        machine.InstallWorkFile(nullptr);
        before.RestoreTo(machine);
        ShowOperatorTip(tr("运行数据未发送，请检查控制器连接"));
        return;
    }
    if (g_pFormSmt)
        g_pFormSmt->OpenPage(kPageRun);
}
