#pragma once
// For a stretch of a test in which nothing answers the machine's sends (the
// port refusing every write, a silent controller, acknowledgements
// dropped): every send-and-wait waits a tenth of the product's wait, as
// long again in a slower build (TimeScale.h), with all its tries. Rows in
// which the controller answers keep the product's waits, so an answer that
// comes late on a loaded machine is taken as the program takes it. Holds
// for the whole process, the link's threads included, until End() or the
// scope's end, and puts back what was set before it.

#include "core/SendWaitTestScale.h"
#include "tests/common/TimeScale.h"

class ShortSendWaits
{
public:
    static constexpr int kDivisor = 10;

    // `shorten` false: the waits stay as they are (for rows of a table that
    // shorten only some of them).
    explicit ShortSendWaits(bool shorten = true)
        : m_before(SendWaitTestScale::Divisor())
        , m_set(shorten)
    {
        if (m_set)
            SendWaitTestScale::SetDivisor(qMax(1, kDivisor / TimeScale()));
    }
    ~ShortSendWaits() { End(); }
    ShortSendWaits(const ShortSendWaits&) = delete;
    ShortSendWaits& operator=(const ShortSendWaits&) = delete;

    // The waits as they were before, from now on.
    void End()
    {
        if (m_set)
            SendWaitTestScale::SetDivisor(m_before);
        m_set = false;
    }

private:
    int m_before;
    bool m_set;
};
