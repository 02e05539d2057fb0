#include "params/CoordTeach.h"

#include "core/Machine.h"
#include "core/MotionTools.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "core/ParamTables.h"
#include "core/base/FixedPoint.h"
#include "params/ParamEdit.h"
#include "shell/MachineMoves.h"
#include "shell/OrientDialogRegistry.h"
#include "shell/OrientKinds.h"

namespace CoordTeach {

int PlaceOf(const QString& xName)
{
    return g_pMachine ? g_pMachine->SysPlaceOf(xName) : -1;
}

bool ReadStation(int stack, qint32 xy[2])
{
    return MachineMoves::ReadHeldPlace(PlaceOf(QStringLiteral("StationX_%1").arg(stack)), xy);
}

qint64 Units(double mm)
{
    return FixedPoint::ToUnits(mm, 2);
}

namespace {

struct ToolFacts
{
    int kind;
    const char* xKey; // the tool's place; Y follows X
    const char* yKey;
};

ToolFacts Facts(Tool tool)
{
    switch (tool) {
    case Head1:
        return {OrientKind::kHead1Calib, "PasteHeadX_0", "PasteHeadY_0"};
    case Head2:
        return {OrientKind::kHead2Calib, "PasteHeadX_1", "PasteHeadY_1"};
    case Pin:
    default:
        // The pin is taught in the dialog titled like head 2.
        return {OrientKind::kHead2Calib, "PinX", "PinY"};
    }
}

// Writes X and Y as taught (refused only when a field cannot hold one).
ParamEdit::Result WriteXY(const char* xKey, qint64 x, const char* yKey, qint64 y)
{
    return ParamEdit::WriteTaught({{QString::fromLatin1(xKey), x}, {QString::fromLatin1(yKey), y}});
}

} // namespace

ParamEdit::Result CalibTool(QWidget* parent, Tool tool, const QString& instruction, const QString& abandon)
{
    // Offline neither the lamp, the instruction nor the move could reach
    // the controller: the key says so before any of them.
    if (!g_pMachine || RefusedOffline())
        return ParamEdit::Refused;
    const ToolFacts f = Facts(tool);
    // The up camera's place the tool goes to and the tool's place the
    // taught offset corrects, as the controller holds them.
    qint32 camera[2];
    qint32 stored[2];
    if (!MachineMoves::ReadHeldPlace(PlaceOf(QStringLiteral("OriginDevX")), camera)
        || !MachineMoves::ReadHeldPlace(PlaceOf(QString::fromLatin1(f.xKey)), stored))
        return ParamEdit::Refused;
    // The tool is seen over the lit up camera: a lamp the controller never
    // got ends the calibration with its tip, before the instruction and
    // the move.
    if (!MachineMoves::SendKeyCommand("CmdULampOn"))
        return ParamEdit::Refused;
    ShowOperatorTip(instruction);
    // A move never written has shown its tip.
    ParamEdit::Result result = ParamEdit::Refused;
    if (MachineMoves::MoveTo(camera[0], camera[1], tool)) {
        const OrientOutcome taught = OrientDialogRegistry::Run(parent, f.kind, tool);
        if (taught.result == 1) {
            const qint64 x = Units(stored[0] / 100.0 - taught.x);
            const qint64 y = Units(stored[1] / 100.0 - taught.y);
            result = WriteXY(f.xKey, x, f.yKey, y);
        } else {
            ShowOperatorTip(abandon);
            result = ParamEdit::Cancelled;
        }
    }
    MachineMoves::SendWaited("CmdULampOff");
    return result;
}

ParamEdit::Result TeachUpCamera(QWidget* parent, const QString& firstTip, const QString& secondTip)
{
    // The place the down camera goes to and the taught offset corrects.
    qint32 old[2];
    if (!MachineMoves::ReadHeldPlace(PlaceOf(QStringLiteral("OriginDevX")), old))
        return ParamEdit::Refused;
    // Offline there is no lamp and no move: no plate to centre.
    if (RefusedOffline())
        return ParamEdit::Refused;
    // The first tip speaks of the lit up camera: a lamp the controller
    // never got ends the procedure with its tip, before the tip and the
    // dialog.
    if (!MachineMoves::SendKeyCommand("CmdULampOn"))
        return ParamEdit::Refused;
    ShowOperatorTip(firstTip);
    if (OrientDialogRegistry::Run(parent, OrientKind::kUpCameraStep, MotionTool::kHead1).result != 1) {
        MachineMoves::SendWaited("CmdULampOff");
        return ParamEdit::Cancelled;
    }
    MachineMoves::SendWaited("CmdULampOff");
    ShowOperatorTip(secondTip);
    // A move never written has shown its tip.
    if (!MachineMoves::MoveTo(old[0], old[1], MotionTool::kDownCamera))
        return ParamEdit::Refused;
    const OrientOutcome taught = OrientDialogRegistry::Run(parent, OrientKind::kDownCameraCalib, MotionTool::kDownCamera);
    if (taught.result != 1)
        return ParamEdit::Cancelled;
    return WriteXY("OriginDevX", Units(taught.x + old[0] / 100.0), "OriginDevY",
                   Units(taught.y + old[1] / 100.0));
}

ParamEdit::Result TeachPcbOrigin(QWidget* parent)
{
    // An origin that cannot be read, or a move never written, has shown
    // its tip.
    qint32 old[2];
    if (!g_pMachine || !MachineMoves::MoveToHeldPlace(g_pMachine->PcbOriginAt(), MotionTool::kDownCamera, old))
        return ParamEdit::Refused;
    const OrientOutcome taught = OrientDialogRegistry::Run(parent, OrientKind::kPcbOrigin, MotionTool::kHead1);
    if (taught.result != 1)
        return ParamEdit::Cancelled;
    return WriteXY("PCBOriginX", Units(taught.x + old[0] / 100.0), "PCBOriginY",
                   Units(taught.y + old[1] / 100.0));
}

} // namespace CoordTeach
