/*
 * Reduces stored codes to the values the program knows and supplies a fixed pick correction per
 * stack.
 */
#include "core/base/Tool.h"

int Tool::ToEventLogType(int stored)
{
    // The unsigned cast turns a negative code into a large number, so one comparison rejects both
    // ends.
    return unsigned(stored) <= 6u ? stored : 0;
}

int Tool::ToUserLevel(int stored)
{
    return (stored == 1 || stored == 2) ? stored : 0;
}

void Tool::GetFeedStep(int stack, int step[2])
{
    switch (stack) {
    case 1: step[0] = 2; break;
    case 2: step[0] = 4; break;
    case 3:
    case 4: step[0] = 6; break;
    default: step[0] = 0; break;
    }
    step[1] = 0;
}
