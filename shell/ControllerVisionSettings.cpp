#include "shell/ControllerVisionSettings.h"

#include "core/Machine.h"
#include "vision/VisionProcessor.h"

#include <QtEndian>

namespace {

enum { kMostBytes = 64 };

} // namespace

bool TakeControllerVisionSettings(VisionProcessor& vision)
{
    if (!g_pMachine)
        return false;
    // The four settings' places, read as one range from the first to the
    // end of the last (the down camera's factor, 4 bytes).
    const int thresholdUpAt = g_pMachine->SysPlaceOf(QStringLiteral("ThresholdUp"));
    const int thresholdDownAt = g_pMachine->SysPlaceOf(QStringLiteral("ThresholdDown"));
    const int factorUpAt = g_pMachine->SysPlaceOf(QStringLiteral("FactorUp"));
    const int factorDownAt = g_pMachine->SysPlaceOf(QStringLiteral("FactorDown"));
    const int bytes = factorDownAt + 4 - thresholdUpAt;
    // A dictionary without one of them, or with them out of that order,
    // gives no range: the vision keeps what it has.
    if (thresholdUpAt < 0 || thresholdDownAt < thresholdUpAt || factorUpAt < thresholdDownAt
        || factorDownAt < factorUpAt || bytes > kMostBytes)
        return false;
    quint8 block[kMostBytes] = {};
    // Bytes the copy does not hold are read first; without them the vision
    // keeps what it has.
    if (g_pMachine->FetchSysBytes(thresholdUpAt, bytes, block) < 0)
        return false;
    const int thresholdUp = block[0];
    const int thresholdDown = qFromLittleEndian<quint16>(block + thresholdDownAt - thresholdUpAt) & 0xFF;
    const qint32 factorUp = qFromLittleEndian<qint32>(block + factorUpAt - thresholdUpAt);
    const qint32 factorDown = qFromLittleEndian<qint32>(block + factorDownAt - thresholdUpAt);
    vision.ApplyControllerSettings(thresholdUp, thresholdDown, factorUp, factorDown);
    return true;
}
