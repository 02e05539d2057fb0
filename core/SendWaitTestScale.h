#pragma once
// Lets a test shorten the waits of a send-and-wait (Machine::WaitingSend):
// each try's wait for the controller's acknowledgement, and the pause after
// a write the port refused, become the product's wait divided by a number
// the test sets. The number of tries stays. Nothing in the program sets it:
// the product always waits in full.
//
// A test sets it only while nothing can answer (the port refusing every
// write, a silent controller), so no send's answer can come after its
// shortened wait. It holds for the whole process, the link's threads
// included; a send reads it once, when it begins.
//
//     SendWaitTestScale::SetDivisor(10);   // 1000 ms waits become 100 ms
//     ...
//     SendWaitTestScale::SetDivisor(1);    // the product's waits again

#include <atomic>

class SendWaitTestScale
{
public:
    // 1 (or less): the product's own waits.
    static void SetDivisor(int divisor);
    static int Divisor();
    // A wait of `ms` as a send takes it now; at least 1 ms when `ms` was.
    static int Scaled(int ms);

private:
    static std::atomic<int> s_divisor;
};
