// The record pages over a year of records: 1,000,000 rows in table "log"
// (built once by tools/make-records-db.py into the build tree). Opening
// the event history (its first 60 rows), one page step older across the
// cache's edge, a filter change, and the alarm history's first rows.
#include "core/RecordsDatabase.h"
#include "records/FormAlarmHistory.h"
#include "records/FormHistory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

const int kRows = 1000000;
const char kDir[] = SMT_BINARY_DIR "/bench/records/year";

// The database with the writers' schema (and its index), filled once.
bool PrepareDatabase()
{
    QDir().mkpath(QString::fromLatin1(kDir));
    QDir::setCurrent(QString::fromLatin1(kDir));
    const QString stamp = QStringLiteral("rows-%1").arg(kRows);
    if (QFile::exists(stamp) && QFile::exists(QStringLiteral("smt.db")))
        return true;
    QFile::remove(QStringLiteral("smt.db"));
    {
        RecordsDatabase db;
        if (!db.Open())
            return false;
    }
    const int rc = QProcess::execute(QStringLiteral("python3"),
                                     {QStringLiteral(SMT_SOURCE_DIR "/tools/make-records-db.py"),
                                      QStringLiteral("smt.db"), QString::number(kRows)});
    if (rc != 0)
        return false;
    {
        RecordsDatabase db; // as the writer opens it: the indexes are made
        if (!db.Open())
            return false;
    }
    QFile f(stamp);
    return f.open(QIODevice::WriteOnly);
}

void OpenHistory(benchmark::State& state)
{
    for (auto _ : state) {
        FormHistory page;
        page.show();
        if (page.m_list.records.size() != 60)
            state.SkipWithError("the page did not read 60 rows");
        state.PauseTiming();
        page.hide();
        state.ResumeTiming();
    }
}

void PageStepAcrossTheEdge(benchmark::State& state)
{
    FormHistory page;
    page.show();
    for (auto _ : state) {
        state.PauseTiming();
        page.m_list.Reload();
        page.m_list.Draw(50); // the window at the oldest cached rows
        page.findChild<QListWidget*>()->setCurrentRow(0);
        state.ResumeTiming();
        page.btnPageUpClicked(); // its first step fetches 30 older rows
        if (page.m_list.dbEnd != 90)
            state.SkipWithError("the step did not fetch");
    }
}

void FilterChange(benchmark::State& state)
{
    FormHistory page;
    page.show();
    int i = 0;
    for (auto _ : state) {
        S_HistoryFilter filter;
        filter.show[0] = (i % 2) == 0;
        filter.show[2] = false;
        filter.periodEnd = QDateTime::currentDateTime().addDays(-(i++ % 300));
        filter.periodStart = filter.periodEnd.addDays(-30);
        page.ApplyFilter(filter);
        if (page.m_list.records.isEmpty())
            state.SkipWithError("the filter found no rows");
    }
}

void OpenAlarmHistory(benchmark::State& state)
{
    for (auto _ : state) {
        FormAlarmHistory page;
        if (page.m_list.records.size() != 60)
            state.SkipWithError("the page did not read 60 alarms");
    }
}

} // namespace

BENCHMARK(OpenHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(PageStepAcrossTheEdge)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAlarmHistory)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!PrepareDatabase()) {
        std::fprintf(stderr, "could not build the year of records\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
