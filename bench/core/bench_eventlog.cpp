// The event log writer's throughput: 100,000 records handed to it from one
// thread, until the last is committed to "smt.db"; every record must be
// there afterwards.
#include "bench/common/BenchMain.h"
#include "core/EventLogInfo.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

const int kRecords = 100000;

int CountLogRows(const QString& path)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM log", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

void EventLogWriter(benchmark::State& state)
{
    const QString before = QDir::currentPath();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir::setCurrent(dir.path()); // smt.db lives in the working directory
        auto* writer = new EventLogInfo;
        state.ResumeTiming();
        for (int i = 0; i < kRecords; ++i) {
            S_EventLog log;
            log.type = 1 + i % 6;
            log.content = i % 100;
            log.val = i;
            writer->AddLog(log);
        }
        delete writer; // writes what is still queued, then ends
        state.PauseTiming();
        const int rows = CountLogRows(dir.filePath(QStringLiteral("smt.db")));
        QDir::setCurrent(before);
        if (rows != kRecords)
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 records written").arg(rows).arg(kRecords)));
        state.ResumeTiming();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * kRecords, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(EventLogWriter)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

SMT_BENCHMARK_QT_MAIN()
