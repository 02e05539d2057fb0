/*
 * Fetches the head's two offset words in one table read and gives them out twice, as mm values and
 * as label text.
 */
#include "calib/PositionReadout.h"

#include "calib/CalibIds.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"

#include <QLabel>

namespace PositionReadout {

void Read(QLabel* labelX, QLabel* labelY, double* x, double* y)
{
    if (!g_pMachine)
        return;
    using CalibIds::kOffsetX;
    using CalibIds::kOffsetY;
    static_assert(kOffsetY == kOffsetX + 4, "the offsets are read as one pair");
    // Counts are hundredths of a mm: 1234 gives 12.34, shown as "X:12.34".
    qint32 offset[2];
    g_pMachine->Tables().ReadS32s(ControllerIds::kPositionTable, kOffsetX, offset, 2);
    *x = offset[0] / 100.0;
    *y = offset[1] / 100.0;
    labelX->setText(QStringLiteral("X:%1").arg(*x, 0, 'f', 2));
    labelY->setText(QStringLiteral("Y:%1").arg(*y, 0, 'f', 2));
}

} // namespace PositionReadout
