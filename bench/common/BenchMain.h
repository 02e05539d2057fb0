/*
 * Supplies a ready main for benchmarks that rely on Qt, as a macro to be used once per program,
 * since it defines main itself.
 */
#pragma once
// main of a benchmark that needs Qt's application object (threads with
// event loops, queued signals): the application first, then the benchmarks.

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The application and then Initialize each take their own options out of argc and argv, so what
// remains is unknown and ends the run with status 1. The application object is a local of main and
// outlives the benchmarks.
#define SMT_BENCHMARK_QT_MAIN()                                                                    \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                    \
            return 1;                                                                              \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
