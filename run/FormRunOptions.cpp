// The run page's option keys: where the run starts (component, board, IC
// tray), the camera picture, the vacuum check, the far position, the down
// lamp and the PCB calibration of the loaded program.

#include "run/FormRun.h"

#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/PcbTransform.h"
#include "core/base/Tool.h"
#include "program/ProgramFileLoadMgr.h"
#include "run/DlgIcTrayStartSet.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/MachineMoves.h"
#include "shell/RangeTip.h"
#include "ui_FormRun.h"
#include "vision/CameraCaptureThread.h"

namespace {

// The keypad with "name(0-upper)" and the current value; true with the
// entry in `value` when the operator confirmed. An entry that is no number
// reads as 0.
bool AskIndex(QWidget* parent, const QString& name, int upper, int current, int& value)
{
    DlgParamNumSet pad(parent);
    pad.SetValue(Tool::FilterNumberText(QString::number(current)));
    pad.m_strPrompt = QStringLiteral("%1(0-%2)").arg(name).arg(upper);
    if (pad.exec() != 1)
        return false;
    value = pad.m_strValue.toInt();
    return true;
}

} // namespace

void FormRun::btnEcFirstClicked()
{
    if (!g_pMachine)
        return;
    if (!g_pMachine->LoadMgr()) {
        ReportNoProgram(QStringLiteral("file not loading!"));
        return;
    }
    const int n = g_pMachine->LoadMgr()->GetEcCount(false);
    int v = 0;
    if (!AskIndex(this, tr("元器件开始序号"), n, g_pMachine->m_nNextEc, v))
        return;
    if (v < 0 || v >= n) {
        ShowRangeTip();
        return;
    }
    g_pMachine->m_nResumeEc = qint16(v);
    g_pMachine->m_nNextEc = qint16(v);
    g_pMachine->m_nSentEc = qint16(v - 1);
    m_nPageStart = (v / kRows) * kRows;
    m_nPageRow = v % kRows;
    FillTable();
    RefreshPagingKeys();
    SelectRow(m_nPageRow);
    ShowEcCaption();
}

void FormRun::btnPinBanFirstClicked()
{
    if (!g_pMachine)
        return;
    const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
    if (!program) {
        ReportNoProgram(QStringLiteral("file not load"));
        return;
    }
    const int b = program->GetBoardCount();
    int v = 0;
    if (!AskIndex(this, tr("拼板开始序号"), b, g_pMachine->m_nCurBoard, v))
        return;
    if (v < 0 || v >= b) {
        ShowRangeTip();
        return;
    }
    const int g = program->GetNextBoardIndex(qint16(v));
    if (g >= 0) {
        g_pMachine->m_nCurBoard = qint16(g);
        g_pMachine->m_nResumeBoard = qint16(g);
        g_pMachine->m_nSendBoard = qint16(g);
    }
    ShowBoardCaption(v);
}

void FormRun::btnICStartCLicked()
{
    DlgIcTrayStartSet dlg(this);
    dlg.exec();
}

void FormRun::btnVisualClicked()
{
    m_bShowPicture = !m_bShowPicture;
    ui->label_Image->setVisible(m_bShowPicture);
}

void FormRun::btnVacuumCheckClicked()
{
    // Offline the switch cannot change: no question, no icon.
    if (!g_pMachine || RefusedOffline())
        return;
    const bool on = g_pMachine->IsVacuumCheckOpen();
    if (!AskOperatorConfirm(on ? tr("关闭真空检测开关") : tr("打开真空检测开关")))
        return;
    // The icon shows the requested state until the status redraws it; a
    // command never written (the link gone while the question was open)
    // puts it back.
    SetVacuumIcon(!on);
    if (!MachineMoves::SendKeyCommand(on ? "CmdVacuumClose" : "CmdVacuumOpen"))
        SetVacuumIcon(on);
}

void FormRun::btnFarClicked()
{
    MachineMoves::MoveToFar();
}

void FormRun::btnDLampClicked()
{
    if (!g_pMachine)
        return;
    // The icon shows the requested state at once. A command never written
    // (offline, or the port refusing it) puts it back before it is drawn:
    // the icon redraws only on a change the controller reports, and would
    // keep a state the lamp never took.
    const bool on = g_pMachine->IsDLampOn();
    SetLampIcon(!on);
    if (!MachineMoves::SendKeyCommand(on ? "CmdDLampOff" : "CmdDLampOn"))
        SetLampIcon(on);
}

void FormRun::btnCalibClicked()
{
    // Offline the dialog's keys could move nothing: it is not opened, and
    // the picture goes on.
    if (!DialogRegistry::Has(kDialogPcbCalib) || RefusedOffline())
        return;
    // The dialog uses the camera: the picture pauses meanwhile.
    if (m_pCaptureThread) {
        m_pCaptureThread->m_bStop = true;
        m_pCaptureThread->wait();
    }
    if (m_nPictureTimer)
        killTimer(m_nPictureTimer);
    m_nPictureTimer = 0;
    if (g_pFormSmt)
        g_pFormSmt->SelectCamera(1);

    DialogRegistry::Run(kDialogPcbCalib, nullptr);

    if (g_pMachine && g_pMachine->LoadMgr()) {
        const ProgramFileLoadMgr* program = g_pMachine->LoadMgr();
        S_CalibFactor factor;
        program->GetCalibFactor(factor);
        SetPcbCalibration(factor, program->GetCalibFinished() != 0);
    }
    if (g_pFormSmt) {
        g_pFormSmt->m_vision.m_fZoom = 1.0f;
        g_pFormSmt->SelectCamera(0);
    }
    m_nPictureTimer = startTimer(50);
    if (m_pCaptureThread) {
        m_pCaptureThread->m_bStop = false;
        m_pCaptureThread->start(QThread::InheritPriority);
    }
}
