// The PCB reference of the program being edited: its three stored mark
// points, or three components picked near the board's corners.

#include "edit/FormFileEditView.h"

#include "program/CornerComponent.h"
#include "program/ProgramFileEditMgr.h"

#include <climits>

namespace {

// A coordinate of 64-bit arithmetic brought into its 32-bit field.
S32 Saturated(qint64 v)
{
    // The bounds and the value are compared as 64-bit numbers before the cast, so 3000000000
    // becomes 2147483647 instead of wrapping to a negative coordinate.
    return S32(qBound<qint64>(INT32_MIN, v, INT32_MAX));
}

} // namespace

void FormFileEditView::UseMarkPoints()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    S_PcbCalib calib;
    // Read before write: SetPcbCalib takes the whole structure, so the stored coordinates must be
    // in it. Just the type and the three notes change here.
    program->GetPcbCalib(calib);
    calib.nType = 1;
    for (int i = 0; i < 3; ++i)
        calib.Points[i].Note = QStringLiteral("Mark%1").arg(i + 1);
    program->SetPcbCalib(calib);
}

void FormFileEditView::UseComponentPoints()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    S_PcbCalib calib;
    program->GetPcbCalib(calib);
    calib.nType = 0;
    // The same list goes into all three searches below, so picks left from an earlier call must
    // not reach them.
    m_vecPickedEc.clear();
    S_EComponent ec;
    ec.X = 0;
    ec.Y = 0;
    ec.SetExplain(QString());

    for (int corner = 1; corner <= 3; ++corner) {
        FindNearestComponent(corner, ec);
        qint64 offset[2] = {0, 0};
        // Corner 1 may shift in Y and corner 2 in X; corner 3 stays on the picked component, and a
        // program without an array shifts nothing.
        const bool shifted = corner < 3 && GetArrayOffset(corner, offset) >= 0;
        S_CalibPoint& pt = calib.Points[corner - 1];
        pt.X = shifted ? Saturated(ec.X + offset[0]) : ec.X;
        pt.Y = shifted ? Saturated(ec.Y + offset[1]) : ec.Y;
        pt.Note = Tool::FromLocal8Bit(ec.Explain, sizeof ec.Explain);
    }
    program->SetPcbCalib(calib);
}

void FormFileEditView::FindNearestComponent(int corner, S_EComponent& rec)
{
    if (ProgramFileEditMgr* program = Program())
        CornerComponent::FindNearest(*program, corner, &m_vecPickedEc, &rec);
}

int FormFileEditView::GetArrayOffset(int which, qint64 offset[2]) const
{
    offset[0] = 0;
    offset[1] = 0;
    ProgramFileEditMgr* program = Program();
    if (!program || program->GetPanelType() != PANEL_ARRAY || program->GetPanelCount() < 1)
        return -1;
    S_Panel array;
    program->GetPanelRecord(array, 0);
    // In 64 bits: a far pitch times many boards must not wrap.
    if (which == 1 && array.NumY > 0) {
        // The distance from the first board to the last one: a pitch of 5000 with 4 boards gives
        // 15000. A single board gives 0, which still counts as success.
        offset[1] = qint64(array.Y) * (array.NumY - 1);
        return int(qMin<qint64>(qint64(array.NumY - 1) * array.NumX, INT_MAX));
    }
    if (which == 2 && array.NumX > 0) {
        offset[0] = qint64(array.X) * (array.NumX - 1);
        return array.NumX - 1;
    }
    return -1;
}
