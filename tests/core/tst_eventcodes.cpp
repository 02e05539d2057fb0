// The table of the codes of the events the program logs
// (EventCode::kAll, core/EventLogRecord.h): no two events of a kind share
// a code, none takes a reserved code (S_EventLog::kOwnText, which the
// history shows by the record's own text whatever its kind, nor the
// content of a record given none), and each has a text of its kind's.

#include "core/EventLogRecord.h"
#include "core/base/Tool.h"

#include <QSet>
#include <QtTest>

namespace {

// The text of `code` in the event texts of `kind`, as the history reads it.
QString KindText(int kind, int code)
{
    switch (kind) {
    case EventKind::Run: return Tool::GetRunEventText(code);
    case EventKind::RunState: return Tool::GetRunStateEventText(code, 1.0);
    case EventKind::RunSpeed: return Tool::GetRunSpeedEventText(code);
    case EventKind::System: return Tool::GetSysEventText(code, 1.0);
    case EventKind::File: return Tool::GetFileEventText(code);
    case EventKind::Comm: return Tool::GetCommEventText(code);
    default: return QString();
    }
}

} // namespace

class TestEventCodes : public QObject
{
    Q_OBJECT
private slots:
    void codesAreUniqueAndNoneIsReserved_data();
    void codesAreUniqueAndNoneIsReserved();
    void eachEventHasItsText_data();
    void eachEventHasItsText();
};

void TestEventCodes::codesAreUniqueAndNoneIsReserved_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    for (const EventCode::Entry& e : EventCode::kAll)
        QTest::newRow(e.name) << e.kind << e.code;
}

void TestEventCodes::codesAreUniqueAndNoneIsReserved()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    // An event, not an alarm (whose content is the alarm id).
    QVERIFY(kind > EventKind::Alarm && kind <= EventKind::Comm);
    QVERIFY2(code != S_EventLog::kOwnText, "the code of a record that carries its own text");
    QVERIFY2(code != S_EventLog().content, "the content of a record given no code");
    int sharing = 0;
    for (const EventCode::Entry& other : EventCode::kAll)
        sharing += other.kind == kind && other.code == code ? 1 : 0;
    QCOMPARE(sharing, 1);
}

void TestEventCodes::eachEventHasItsText_data()
{
    codesAreUniqueAndNoneIsReserved_data();
}

void TestEventCodes::eachEventHasItsText()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    const QString text = KindText(kind, code);
    QVERIFY(!text.isEmpty());
    QVERIFY2(text != Tool::tr("未定义"), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestEventCodes)
#include "tst_eventcodes.moc"
