// A CAD list whose every row is a different part, read and converted into a
// program: one stack per row, so finding a row's stack must not cost a scan
// of the stacks made so far. 10,000 and 40,000 rows.
#include "program/ProgramFileMgr.h"

#include "bench/common/BenchMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

bool WriteList(const QString& path, int rows)
{
    QByteArray csv = "\"Designator\",\"Footprint\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\","
                     "\"Pad Y\",\"Layer\",\"Rotation\",\"Comment\"\r\n";
    for (int i = 0; i < rows; ++i) {
        csv += QStringLiteral("\"U%1\",\"SOP8\",\"%2mm\",\"%3mm\",\"0\",\"0\",\"0\",\"0\",\"T\",\"%4\",\"part-%1\"\r\n")
                   .arg(i + 1)
                   .arg((i % 200) * 1.27, 0, 'f', 2)
                   .arg((i / 200) * 1.27, 0, 'f', 2)
                   .arg((i % 4) * 90)
                   .toLatin1();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size();
}

void ConvertDistinctParts(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    if (!dir.isValid() || !QDir().mkpath(QStringLiteral("Files"))
        || !WriteList(QStringLiteral("Files/parts.csv"), rows)) {
        state.SkipWithError("no list");
        QDir::setCurrent(before);
        return;
    }
    for (auto _ : state) {
        ProgramFileMgr program;
        if (program.ReadPCBFileInfo(QStringLiteral("parts.csv")) != 0
            || program.ConvertCsvToProgram(S_ConvertSet()) != 0 || program.GetEcCount(false) != rows
            || program.GetStackCount() != rows)
            state.SkipWithError("not converted");
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * rows, benchmark::Counter::kIsRate);
    QDir::setCurrent(before);
}

} // namespace

// Time and rate on the wall clock, as the time shown beside the rate is.
BENCHMARK(ConvertDistinctParts)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime();

SMT_BENCHMARK_QT_MAIN()
