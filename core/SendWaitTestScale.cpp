/*
 * Keeps the divisor in an atomic and shortens waits by it.
 */
#include "core/SendWaitTestScale.h"

#include <QtGlobal>

std::atomic<int> SendWaitTestScale::s_divisor{1};

void SendWaitTestScale::SetDivisor(int divisor)
{
    s_divisor.store(qMax(1, divisor));
}

int SendWaitTestScale::Divisor()
{
    return s_divisor.load();
}

int SendWaitTestScale::Scaled(int ms)
{
    const int divisor = s_divisor.load();
    if (divisor <= 1 || ms <= 0)
        return ms;
    // A short wait does not drop to 0: 5 ms divided by 10 gives 1.
    return qMax(1, ms / divisor);
}
