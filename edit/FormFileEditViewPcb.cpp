// The PCB reference of the program being edited: its three stored mark
// points, or three components picked near the board's corners.

#include "edit/FormFileEditView.h"

#include "program/ProgramFileEditMgr.h"

#include <algorithm>

void FormFileEditView::UseMarkPoints()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    S_PcbCalib calib;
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
    m_vecPickedEc.clear();
    S_EComponent ec;
    ec.X = 0;
    ec.Y = 0;
    ec.SetExplain(QString());

    for (int corner = 1; corner <= 3; ++corner) {
        FindNearestComponent(corner, ec);
        S32 offset[2] = {0, 0};
        const bool shifted = corner < 3 && GetArrayOffset(corner, offset) >= 0;
        S_CalibPoint& pt = calib.Points[corner - 1];
        pt.X = shifted ? ec.X + offset[0] : ec.X;
        pt.Y = shifted ? ec.Y + offset[1] : ec.Y;
        pt.Note = Tool::FromLocal8Bit(ec.Explain, sizeof ec.Explain);
    }
    program->SetPcbCalib(calib);
}

void FormFileEditView::FindNearestComponent(int corner, S_EComponent& rec)
{
    ProgramFileEditMgr* program = Program();
    const int n = program ? program->GetEcCount(false) : 0;
    if (n < 1)
        return;
    S32 minX = 99999, minY = 99999, maxX = 0, maxY = 0;
    for (int i = 0; i < n; ++i) {
        S_EComponent ec;
        program->GetEcRecord(ec, i);
        minX = std::min(minX, ec.X);
        minY = std::min(minY, ec.Y);
        maxX = std::max(maxX, ec.X);
        maxY = std::max(maxY, ec.Y);
    }
    S32 tx = 0, ty = 0;
    switch (corner) {
    case 1: tx = minX; ty = maxY; break;
    case 2: tx = maxX; ty = minY; break;
    case 3: tx = minX; ty = minY; break;
    default: break;
    }
    double best = 99999.0;
    int found = -1;
    S_EComponent bestRec;
    for (int i = 0; i < n; ++i) {
        if (m_vecPickedEc.contains(i))
            continue;
        S_EComponent ec;
        program->GetEcRecord(ec, i);
        const double d = ComponentDistance(ec.X, ec.Y, tx, ty);
        if (Tool::CompareDouble(d, best, 4) < 0) {
            best = d;
            found = i;
            bestRec = ec;
        }
    }
    if (found >= 0) {
        m_vecPickedEc.append(found);
        rec = bestRec;
    }
}

int FormFileEditView::GetArrayOffset(int which, S32 offset[2]) const
{
    offset[0] = 0;
    offset[1] = 0;
    ProgramFileEditMgr* program = Program();
    if (!program || program->GetPanelType() != PANEL_ARRAY || program->GetPanelCount() < 1)
        return -1;
    S_Panel array;
    program->GetPanelRecord(array, 0);
    if (which == 1 && array.NumY > 0) {
        offset[1] = array.Y * (array.NumY - 1);
        return (array.NumY - 1) * array.NumX;
    }
    if (which == 2 && array.NumX > 0) {
        offset[0] = array.X * (array.NumX - 1);
        return array.NumX - 1;
    }
    return -1;
}
