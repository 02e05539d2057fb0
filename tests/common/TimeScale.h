#pragma once
// How many times longer than given a test's waits may take: a build that
// runs the code slower says so in SMT_TEST_TIME_SCALE (the sanitizer
// builds, cmake/SmtHelpers.cmake). Stretch a test's slack by it, never the
// waits the product itself keeps.

#include <QtGlobal>

inline int TimeScale()
{
    static const int scale = qMax(1, qEnvironmentVariableIntValue("SMT_TEST_TIME_SCALE"));
    return scale;
}
