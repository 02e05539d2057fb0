// Conversion of component positions from board to machine coordinates,
// on the receive loop during a run and on the GUI thread for the
// calibration dialog.

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/base/SmtLogging.h"
#include "core/Machine.h"
#include "core/PcbTransform.h"
#include "core/base/FixedPoint.h"
#include "program/ProgramRecords.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>
#include <limits>

namespace {

// One conversion at a time uses the shared working storage, and none while
// the calibration is replaced.
QRecursiveMutex& g_transMutex = PcbCalibLock();

QString Pair(const char* format, double x, double y)
{
    return QString::fromLatin1(format).arg(x).arg(y);
}

void Store(const PcbTransform::Mapped& mapped)
{
    g_TransDst.X = mapped.X;
    g_TransDst.Y = mapped.Y;
    g_CalibFactor.DeltaAngle = mapped.DeltaAngle;
    qCDebug(lcMachine).noquote() << Pair("point_Result.x = %1 , point_Result.y = %2", mapped.X, mapped.Y);
    g_bPcbCalibrated = true;
}

// Runs the calculation chosen by g_nCalibType on g_TransSrc; 0 on success.
int Convert()
{
    g_TransDst = S_TransPoint();
    if (g_nCalibType == 3) {
        const int r = Machine::CalcCoordThreePoint();
        if (r == PcbTransform::PointsCollinear)
            return Machine::CalcCoordTwoPoint();
        return r;
    }
    return Machine::CalcCoordTwoPoint();
}

// The transformed point in hundredths; false when X or Y leaves 32 bits.
bool ToHundredths(const S_TransPoint& mm, qint32* x, qint32* y)
{
    return FixedPoint::ToS32Units(mm.X, 2, x) && FixedPoint::ToS32Units(mm.Y, 2, y);
}

void RaisePcbAlarm()
{
    if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(ControllerIds::kAlarmPcbOutOfRange);
}

} // namespace

int Machine::CalcCoordTwoPoint()
{
    QMutexLocker lock(&g_transMutex);
    const S_CalibFactor& f = g_CalibFactor;
    qCDebug(lcMachine).noquote() << Pair("PCBx1 = %1 , PCBy1 = %2", f.PCBX1 / 100.0, f.PCBY1 / 100.0);
    qCDebug(lcMachine).noquote() << Pair("PCBx2 = %1 , PCBy2 = %2", f.PCBX2 / 100.0, f.PCBY2 / 100.0);
    qCDebug(lcMachine).noquote() << Pair("ACTx1 = %1 , ACTy1 = %2", f.SMTX1 / 100.0, f.SMTY1 / 100.0);
    qCDebug(lcMachine).noquote() << Pair("ACTx2 = %1 , ACTy2 = %2", f.SMTX2 / 100.0, f.SMTY2 / 100.0);
    qCDebug(lcMachine).noquote() << Pair("PCBx = %1 , PCBy = %2", g_TransSrc.X, g_TransSrc.Y);

    PcbTransform::Mapped mapped;
    const int r = PcbTransform::TwoPoint(f, g_TransSrc.X, g_TransSrc.Y, &mapped);
    if (r != PcbTransform::Converted)
        return r;
    Store(mapped);
    return 0;
}

int Machine::CalcCoordThreePoint()
{
    QMutexLocker lock(&g_transMutex);
    PcbTransform::Mapped mapped;
    const int r = PcbTransform::ThreePoint(g_CalibFactor, g_TransSrc.X, g_TransSrc.Y, &mapped);
    if (r != PcbTransform::Converted)
        return r;
    Store(mapped);
    return 0;
}

int Machine::TransPCBToMachine(S_EComponent& rec)
{
    QMutexLocker lock(&g_transMutex);
    g_TransSrc = {rec.X / 100.0, rec.Y / 100.0, rec.Angle / 100.0};
    qint32 x = 0;
    qint32 y = 0;
    if (Convert() != 0 || !ToHundredths(g_TransDst, &x, &y)) {
        lock.unlock();
        RaisePcbAlarm();
        return -2;
    }
    rec.X = x;
    rec.Y = y;
    // The turned angle stays the same direction if it leaves the 16 bits.
    qint64 angle = qint64(rec.Angle) + FixedPoint::ToUnits(g_CalibFactor.DeltaAngle, 2);
    if (angle > std::numeric_limits<qint16>::max())
        angle -= 36000;
    else if (angle < std::numeric_limits<qint16>::min())
        angle += 36000;
    rec.Angle = qint16(angle);
    return 0;
}

int Machine::TransPointToMachine(const qint32 in[2], qint32 out[2])
{
    QMutexLocker lock(&g_transMutex);
    g_TransSrc = {in[0] / 100.0, in[1] / 100.0, 0.0};
    qint32 x = 0;
    qint32 y = 0;
    if (Convert() != 0 || !ToHundredths(g_TransDst, &x, &y)) {
        lock.unlock();
        RaisePcbAlarm();
        return -2;
    }
    out[0] = x;
    out[1] = y;
    return 0;
}
