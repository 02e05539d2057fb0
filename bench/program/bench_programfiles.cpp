// Program files at production size: a CAD list of 10,000 rows read and
// converted into a program (250 different parts), and the ".dpv" program of
// 10,000 components written and read back.
#include "program/ProgramFileMgr.h"

#include "bench/common/BenchMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

const int kRows = 10000;
// Row i gets the comment "i % 250" followed by K, so the 10,000 rows share 250 values, 0K to 249K,
// with 40 rows each.
const int kParts = 250;

// A working directory with "Files/cad.csv" of kRows rows.
class Workspace
{
public:
    Workspace()
    {
        // The old directory has to be read before the switch, or the destructor would have nothing
        // to go back to.
        m_before = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        QDir().mkpath(QStringLiteral("Files"));
        QByteArray csv = "\"Designator\",\"Footprint\",\"Mid X\",\"Mid Y\",\"Ref X\",\"Ref Y\",\"Pad X\","
                         "\"Pad Y\",\"Layer\",\"Rotation\",\"Comment\"\r\n";
        // The last row, i = 9999, becomes R10000 at X 99 * 2.54 = 251.46 mm and Y 99 * 1.27 =
        // 125.73 mm, turned 3 * 90 = 270 degrees, with comment 249K. No two rows share a position.
        for (int i = 0; i < kRows; ++i) {
            const QString row = QStringLiteral("\"R%1\",\"0603\",\"%2mm\",\"%3mm\",\"0\",\"0\",\"0\",\"0\","
                                               "\"T\",\"%4\",\"%5K\"\r\n")
                                    .arg(i + 1)
                                    .arg((i % 100) * 2.54, 0, 'f', 2)
                                    .arg((i / 100) * 1.27, 0, 'f', 2)
                                    .arg((i % 4) * 90)
                                    .arg(i % kParts);
            csv += row.toLatin1();
        }
        QFile file(QStringLiteral("Files/cad.csv"));
        // Comparing the byte count also catches a short write. The file closes when the
        // constructor returns, before a benchmark reads the list.
        m_ok = m_dir.isValid() && file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size();
    }
    // This body runs before m_dir is destroyed, so the process has left the temporary directory by
    // the time it is removed.
    ~Workspace() { QDir::setCurrent(m_before); }
    bool Ok() const { return m_ok; }

private:
    QTemporaryDir m_dir;
    QString m_before;
    bool m_ok = false;
};

// Reads first, then converts what was read; the && chain stops at the first step that fails. The
// count at the end rejects a conversion that dropped or added rows.
bool Convert(ProgramFileMgr& program)
{
    return program.ReadPCBFileInfo(QStringLiteral("cad.csv")) == 0
        && program.ConvertCsvToProgram(S_ConvertSet()) == 0 && program.GetEcCount(false) == kRows;
}

void ConvertCadList(benchmark::State& state)
{
    Workspace workspace;
    for (auto _ : state) {
        // A new object for each pass, so no pass starts with the rows of the one before. Its
        // construction and destruction are part of the measured time.
        ProgramFileMgr program;
        if (!workspace.Ok() || !Convert(program))
            state.SkipWithError("not converted");
    }
    // kIsRate divides the total by the elapsed time: 20 passes in 4 s would give 200,000 / 4 =
    // 50,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

void WriteProgram(benchmark::State& state)
{
    Workspace workspace;
    ProgramFileMgr program;
    // Converting once, ahead of the loop, keeps the CAD import out of the write time.
    if (!workspace.Ok() || !Convert(program)) {
        state.SkipWithError("not converted");
        return;
    }
    for (auto _ : state) {
        if (!program.WriteProgramFileInfo(QStringLiteral("big.dpv")))
            state.SkipWithError("not written");
    }
    state.counters["components/s"] =
        benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

void ReadProgram(benchmark::State& state)
{
    Workspace workspace;
    {
        // The writing program lives only in this block, so the loop below has to get its
        // components from the file and not from memory.
        ProgramFileMgr program;
        if (!workspace.Ok() || !Convert(program) || !program.WriteProgramFileInfo(QStringLiteral("big.dpv"))) {
            state.SkipWithError("not written");
            return;
        }
    }
    for (auto _ : state) {
        ProgramFileMgr program;
        program.ReadProgramFileInfo(QStringLiteral("big.dpv"));
        // The component count decides whether the read succeeded; a file read only in part fails
        // here.
        if (program.GetEcCount(false) != kRows)
            state.SkipWithError("not read");
    }
    state.counters["components/s"] =
        benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

} // namespace

// Times and rates on the wall clock, the time the operator waits: a rate
// per CPU second would disagree with the time shown beside it whenever the
// machine is busy.
BENCHMARK(ConvertCadList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

SMT_BENCHMARK_QT_MAIN()
