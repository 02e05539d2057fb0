// The calibration wizards of the advanced settings page and its serial
// port choice.

#include "params/FormParamSetSysAdvance.h"

#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"
#include "params/CoordTeach.h"
#include "params/ParamEdit.h"
#include "params/ParamRows.h"
#include "program/StackIds.h"
#include "shell/DlgFileBrows.h"
#include "shell/DlgParamNumSet.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"
#include "shell/RangeTip.h"
#include "shell/SerialSettings.h"

#include <QStringList>

namespace {

enum { kFirstStack = StackIds::kFirstFeeder, kLastStack = StackIds::kLastFeeder };

QString StationKey(const char* axis, int stack)
{
    return QStringLiteral("Station%1_%2").arg(QLatin1String(axis)).arg(stack);
}

// Sends the pin to the pin position of `stack` and lets the operator
// correct it; true when the dialog was accepted, with the offset in mm. A
// move the controller never got opens no dialog: its tip instead.
bool TeachPin(QWidget* parent, int stack, double* dx, double* dy)
{
    if (!MachineMoves::SendKeyMove("CmdToPinPos", quint8(stack)))
        return false;
    const OrientOutcome taught = OrientDialogRegistry::Run(parent, OrientKind::kStackPin, MotionTool::kPin, stack);
    if (taught.result != 1)
        return false;
    *dx = taught.x;
    *dy = taught.y;
    return true;
}

} // namespace

void FormParamSetSysAdvance::btnUCameraCalibClicked()
{
    CoordTeach::TeachUpCamera(this, tr("将标定板放置在上视摄像头上，保证图像和板中心重合"),
                              tr("将下视摄像头移动到指定位置(上视摄像头位置)"));
}

void FormParamSetSysAdvance::btnPH1CalibClicked()
{
    if (g_pMachine)
        CoordTeach::CalibTool(this, CoordTeach::Head1, tr("移动贴头1到校准位置"), tr("放弃贴头1位置校正"));
}

void FormParamSetSysAdvance::btnPH2CalibClicked()
{
    if (g_pMachine)
        CoordTeach::CalibTool(this, CoordTeach::Head2, tr("移动贴头2到校准位置"), tr("放弃贴头2位置校正"));
}

void FormParamSetSysAdvance::btnSSTPinOffsCalibClicked()
{
    // Offline the stack number would only lead to a move never sent.
    if (!g_pMachine || RefusedOffline())
        return;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = QStringLiteral("%1(%2-%3)")
                          .arg(QStringLiteral("料栈"))
                          .arg(int(kFirstStack))
                          .arg(int(kLastStack));
    pad.SetValue(Tool::FilterNumberText(QStringLiteral("1")));
    if (pad.exec() != 1 || !g_pMachine)
        return;
    bool ok = false;
    const int n = pad.GetValueText().toInt(&ok, 10);
    if (!ok || n < kFirstStack || n > kLastStack) {
        ShowRangeTip();
        return;
    }
    // The pin position the taught offset moves, as the controller holds it.
    qint32 station[2];
    if (!CoordTeach::ReadStation(n, station))
        return;
    double dx = 0;
    double dy = 0;
    if (!TeachPin(this, n, &dx, &dy))
        return;
    ParamEdit::WriteTaught({{StationKey("X", n), CoordTeach::Units(dx) + station[0]},
                                  {StationKey("Y", n), CoordTeach::Units(dy) + station[1]}});
}

void FormParamSetSysAdvance::btnPinOffsWholeCalibClicked()
{
    if (!g_pMachine)
        return;
    // The pin positions the displacement moves, as the controller holds
    // them; offline or with the port refusing, the move to stack 1 is
    // refused first: no dialog, no confirmation.
    qint32 stations[kLastStack + 1][2];
    for (int n = kFirstStack; n <= kLastStack; ++n) {
        if (!CoordTeach::ReadStation(n, stations[n]))
            return;
    }
    double dx = 0;
    double dy = 0;
    if (!TeachPin(this, kFirstStack, &dx, &dy))
        return;
    const qint64 ux = CoordTeach::Units(dx);
    const qint64 uy = CoordTeach::Units(dy);

    // Every stack's pin moves by the same displacement, written as computed;
    // only a value its field cannot hold stops them all.
    QVector<ParamEdit::Taught> values;
    for (int n = kFirstStack; n <= kLastStack; ++n) {
        values << ParamEdit::Taught{StationKey("X", n), ux + stations[n][0]}
               << ParamEdit::Taught{StationKey("Y", n), uy + stations[n][1]};
    }
    if (!ParamEdit::FitTheirFields(values)) {
        ShowRangeTip();
        return;
    }

    const QString question = tr("料栈%1-%2的拉针位置都将移动 X %3 mm, Y %4 mm，确认则执行该操作")
                                 .arg(int(kFirstStack))
                                 .arg(int(kLastStack))
                                 .arg(FixedPoint::FormatUnits(ux, 2), FixedPoint::FormatUnits(uy, 2));
    if (!AskOperatorConfirm(question) || !g_pMachine)
        return;

    // A write left unanswered goes on, and its stack is named after the
    // last; one that never reached the port (offline, the port refusing, a
    // frame that cannot be built) has shown the refusal's tip and ends the
    // writes at once, in place of that list.
    QStringList failed;
    for (int i = 0; i < values.size(); i += 2) {
        bool taken = true;
        for (const ParamEdit::Taught& t : {values[i], values[i + 1]}) {
            const ParamItem item = ParamRows::Describe(QString(), t.key, 1);
            const ParamEdit::Result result = ParamEdit::WriteUnits(item, t.units);
            if (result == ParamEdit::Refused)
                return;
            taken = taken && result == ParamEdit::Written;
        }
        if (!taken)
            failed << QString::number(kFirstStack + i / 2);
    }
    if (!failed.isEmpty())
        ShowOperatorTip(tr("以下料栈的拉针位置写入失败: %1").arg(failed.join(QStringLiteral(", "))));
}

void FormParamSetSysAdvance::btnCommSetClicked()
{
    DlgFileBrows chooser(this);
    chooser.m_strTitle = tr("串口选择");
    chooser.m_strFileName = m_strCurPort;
    chooser.m_nMode = DlgFileBrows::ModeSerialPorts;
    if (chooser.exec() != 1)
        return;
    m_strCurPort = chooser.m_strFileName;
    SerialSettingsFile ini;
    ini.setValue(SerialKeys::Port(), m_strCurPort);
    ini.sync();
    RefreshStatus();
}
