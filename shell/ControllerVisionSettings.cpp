#include "shell/ControllerVisionSettings.h"

#include "core/Machine.h"
#include "vision/VisionProcessor.h"

#include <QtEndian>

namespace {

// Places in the system table (table 1).
enum { kThresholdUpAt = 1012, kThresholdDownAt = 1014, kFactorUpAt = 1016, kFactorDownAt = 1020 };

} // namespace

bool TakeControllerVisionSettings(VisionProcessor& vision)
{
    if (!g_pMachine)
        return false;
    quint8 block[kFactorDownAt + 4 - kThresholdUpAt] = {};
    // Bytes the copy does not hold are read first; without them the vision
    // keeps what it has.
    if (g_pMachine->FetchSysBytes(kThresholdUpAt, int(sizeof block), block) < 0)
        return false;
    const int thresholdUp = block[0];
    const int thresholdDown = qFromLittleEndian<quint16>(block + kThresholdDownAt - kThresholdUpAt) & 0xFF;
    const qint32 factorUp = qFromLittleEndian<qint32>(block + kFactorUpAt - kThresholdUpAt);
    const qint32 factorDown = qFromLittleEndian<qint32>(block + kFactorDownAt - kThresholdUpAt);
    vision.ApplyControllerSettings(thresholdUp, thresholdDown, factorUp, factorDown);
    return true;
}
