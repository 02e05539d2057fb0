#include "params/CoordTeach.h"

#include "core/DebugBlock.h"
#include "core/FramePacker.h"
#include "core/Machine.h"
#include "core/ParamTables.h"
#include "core/base/FixedPoint.h"
#include "params/ParamEdit.h"
#include "shell/OrientDialogRegistry.h"

namespace CoordTeach {

qint32 SysS32(int offset)
{
    if (!g_pMachine || offset < 0 || offset + 4 > ParamTables::kSysTableSize)
        return 0;
    return FramePacker::GetS32(g_pMachine->Tables().SysTable() + offset);
}

qint32 StationX(int stack)
{
    return SysS32(kStationRecords + kStationRecordSize * stack + 4);
}

qint32 StationY(int stack)
{
    return SysS32(kStationRecords + kStationRecordSize * stack + 8);
}

int Command(const char* name)
{
    if (!g_pMachine)
        return Machine::SendOffline;
    return g_pMachine->SendMachineSingleCmd(50, QString::fromLatin1(name), true);
}

bool MoveTo(qint32 x, qint32 y, int tool)
{
    if (!g_pMachine)
        return false;
    S_DebugBlock block;
    block.nX = x;
    block.nY = y;
    block.nTool = quint8(tool);
    block.nOption = 1;
    if (g_pMachine->SendDebugFrame(&block) < 0)
        return false;
    Command("CmdToSetPos");
    return true;
}

OrientOutcome Orient(QWidget* parent, int kind, int tool, int stationNo)
{
    OrientRequest request;
    request.kind = kind;
    request.tool = tool;
    request.stationNo = stationNo;
    return OrientDialogRegistry::Run(parent, request);
}

qint64 Units(double mm)
{
    return FixedPoint::ToUnits(mm, 2);
}

namespace {

struct ToolFacts
{
    int kind;
    int xOffset;
    int yOffset;
    const char* xKey;
    const char* yKey;
};

ToolFacts Facts(Tool tool)
{
    switch (tool) {
    case Head1:
        return {115, kPasteHead0X, kPasteHead0Y, "PasteHeadX_0", "PasteHeadY_0"};
    case Head2:
        return {116, kPasteHead1X, kPasteHead1Y, "PasteHeadX_1", "PasteHeadY_1"};
    case Pin:
    default:
        // The pin is taught in the dialog titled like head 2.
        return {116, kPinX, kPinY, "PinX", "PinY"};
    }
}

// Writes X and Y when both lie in their ranges.
bool WriteXY(QWidget* parent, const char* xKey, qint64 x, const char* yKey, qint64 y)
{
    return ParamEdit::WriteTaught(parent, {{QString::fromLatin1(xKey), x},
                                           {QString::fromLatin1(yKey), y}})
           >= 0;
}

} // namespace

bool CalibTool(QWidget* parent, Tool tool, const QString& instruction, const QString& abandon)
{
    if (!g_pMachine)
        return false;
    const ToolFacts f = Facts(tool);
    Command("CmdULampOn");
    ParamEdit::ShowTip(parent, instruction);
    bool written = false;
    if (MoveTo(SysS32(kOriginDevX), SysS32(kOriginDevY), tool)) {
        const OrientOutcome taught = Orient(parent, f.kind, tool);
        if (taught.result == 1) {
            const qint64 x = Units(SysS32(f.xOffset) / 100.0 - taught.x);
            const qint64 y = Units(SysS32(f.yOffset) / 100.0 - taught.y);
            written = WriteXY(parent, f.xKey, x, f.yKey, y);
        } else {
            ParamEdit::ShowTip(parent, abandon);
        }
    }
    Command("CmdULampOff");
    return written;
}

bool TeachUpCamera(QWidget* parent, double oldX, double oldY, const QString& firstTip,
                   const QString& secondTip)
{
    if (!g_pMachine)
        return false;
    ParamEdit::ShowTip(parent, firstTip);
    Command("CmdULampOn");
    if (Orient(parent, 129, 1).result != 1) {
        Command("CmdULampOff");
        return false;
    }
    Command("CmdULampOff");
    ParamEdit::ShowTip(parent, secondTip);
    if (!MoveTo(qint32(Units(oldX)), qint32(Units(oldY)), 3))
        return false;
    const OrientOutcome taught = Orient(parent, 113, 3);
    if (taught.result != 1)
        return false;
    return WriteXY(parent, "OriginDevX", Units(taught.x + oldX), "OriginDevY",
                   Units(taught.y + oldY));
}

bool TeachPcbOrigin(QWidget* parent, double oldX, double oldY)
{
    if (!g_pMachine)
        return false;
    if (!MoveTo(qint32(Units(oldX)), qint32(Units(oldY)), 3))
        return false;
    const OrientOutcome taught = Orient(parent, 106, 1);
    if (taught.result != 1)
        return false;
    return WriteXY(parent, "PCBOriginX", Units(taught.x + oldX), "PCBOriginY",
                   Units(taught.y + oldY));
}

} // namespace CoordTeach
