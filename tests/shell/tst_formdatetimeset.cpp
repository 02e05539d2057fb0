// The date and time page: the keys follow the clock while the page is
// shown; a choice sets the clock with "date -s" and "hwclock -w" as
// argument lists, and a command that fails is shown and stops the setting.
#include "tests/common/StrayTipDialogs.h"
#include "shell/AeroButton.h"
#include "shell/DlgDateSet.h"
#include "shell/DlgTimeSet.h"
#include "shell/FormDateTimeSet.h"
#include "shell/FormSmt.h"
#include "shell/ProgramRunner.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/RecordedDialogs.h"
#include "tests/common/TimeScale.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

struct Call
{
    QString program;
    QStringList args;
};

} // namespace

class TestFormDateTimeSet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysFollowTheClockWhileShown();
    void setClock_data();
    void setClock();
    void pickersSetTheChosenPart();
    void simulatedClockOnlyRecordsTheCommands();

private:
    QList<Call> m_calls;
    QString m_failing;        // the program that fails
    bool m_missing = false;   // ...by not being installed
    FormSmt* m_window = nullptr;
    FormDateTimeSet* m_page = nullptr;
    RecordedDialogs m_dialogs;
    StrayTipDialogs m_stray; // no tip of the page's own: none is shown
};

void TestFormDateTimeSet::init()
{
    m_calls.clear();
    m_failing.clear();
    m_missing = false;
    m_dialogs.tips.clear();
    m_stray.texts.clear();
    SetOperatorDialogs(&m_dialogs);
    ProgramRunner::SetRunner([this](const QString& program, const QStringList& args) {
        m_calls << Call{program, args};
        S_ProgramResult r;
        r.started = !(m_missing && program == m_failing);
        r.exitCode = program == m_failing ? 1 : 0;
        return r;
    });
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    m_page = new FormDateTimeSet(nullptr);
    m_window->HideCurrentPage();
    m_window->ShowPage(MakePageEntry(m_page, kPageDateTimeSet));
}

void TestFormDateTimeSet::cleanup()
{
    qunsetenv("SMT_SIM_CLOCK");
    ModalDriver::CancelAll();
    SetOperatorDialogs(nullptr);
    ProgramRunner::SetRunner(nullptr);
    delete m_window;
    m_window = nullptr;
    g_pFormSmt = nullptr;
}

void TestFormDateTimeSet::keysFollowTheClockWhileShown()
{
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("日期时间设置"));
    QVERIFY(m_page->m_nTimerId > 0);
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QRegularExpression time(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"));
    QVERIFY(date.match(m_page->m_pBtnDate->text()).hasMatch());
    QVERIFY(time.match(m_page->m_pBtnTime->text()).hasMatch());
    m_page->m_pBtnTime->setText(QString());
    QTRY_VERIFY_WITH_TIMEOUT(time.match(m_page->m_pBtnTime->text()).hasMatch(), 1500 * TimeScale());
    QCOMPARE(m_page->m_pBtnDate->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // Covered by another page the clock stops; Back starts it again.
    m_window->HideCurrentPage();
    m_window->ShowPage(MakePageEntry(new QWidget, 20));
    QCOMPARE(m_page->m_nTimerId, 0);
    m_window->GoBack();
    QVERIFY(m_page->m_nTimerId > 0);
}

void TestFormDateTimeSet::setClock_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("tip");
    QTest::newRow("both succeed") << QString() << false << 2 << QString();
    QTest::newRow("date fails") << "date" << false << 1 << "程序date执行失败，返回码1";
    QTest::newRow("date missing") << "date" << true << 1 << "程序date未安装或无法启动";
    QTest::newRow("hwclock fails") << "hwclock" << false << 2 << "程序hwclock执行失败，返回码1";
}

void TestFormDateTimeSet::setClock()
{
    QFETCH(QString, failing);
    QFETCH(bool, missing);
    QFETCH(int, runs);
    QFETCH(QString, tip);
    m_failing = failing;
    m_missing = missing;
    const bool ok = m_page->SetClock(QDate(2025, 6, 1), QTime(14, 30, 45));

    QCOMPARE(ok, tip.isEmpty());
    QCOMPARE(m_dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
    QCOMPARE(m_stray.texts, QStringList());
    QCOMPARE(m_calls.size(), runs);
    QCOMPARE(m_calls[0].program, QStringLiteral("date"));
    QCOMPARE(m_calls[0].args, (QStringList{"-s", "2025-6-1 14:30:45"}));
    if (runs > 1) {
        QCOMPARE(m_calls[1].program, QStringLiteral("hwclock"));
        QCOMPARE(m_calls[1].args, QStringList{"-w"});
    }
}

void TestFormDateTimeSet::pickersSetTheChosenPart()
{
    // Cancelled pickers run nothing.
    ModalDriver::Answer({QStringLiteral("取消")});
    m_page->btnSetDateClicked();
    ModalDriver::Answer({QStringLiteral("取消")});
    m_page->btnSetTimeClicked();
    QVERIFY(m_calls.isEmpty());

    // The date picker starts at today; the time of day comes from the clock.
    ModalDriver::Answer({QStringLiteral("确定")});
    m_page->btnSetDateClicked();
    QCOMPARE(m_calls.size(), 2);
    const QDate today = QDate::currentDate();
    QVERIFY2(m_calls[0].args[1].startsWith(QStringLiteral("%1-%2-%3 ")
                                                .arg(today.year())
                                                .arg(today.month())
                                                .arg(today.day())),
             qPrintable(m_calls[0].args[1]));

    // The time picker: hour and minute chosen, the second kept.
    m_calls.clear();
    ModalDriver::WhenModal([](QWidget* w) {
        auto* picker = qobject_cast<DlgTimeSet*>(w);
        picker->m_nHour = 8;
        picker->m_nMinute = 5;
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    m_page->btnSetTimeClicked();
    QCOMPARE(m_calls.size(), 2);
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2} 8:5:\\d{1,2}$"));
    QVERIFY2(stamp.match(m_calls[0].args[1]).hasMatch(), qPrintable(m_calls[0].args[1]));
}

void TestFormDateTimeSet::simulatedClockOnlyRecordsTheCommands()
{
    // The simulated machine: the stand-in records the two commands and
    // nothing runs.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("clock.log"));
    qputenv("SMT_SIM_CLOCK", log.toLocal8Bit());
    QVERIFY(m_page->SetClock(QDate(2027, 3, 4), QTime(5, 6, 7)));
    QVERIFY(m_calls.isEmpty());
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("date -s 2027-3-4 5:6:7\nhwclock -w\n"));

    // A record that cannot be written is a command that cannot run.
    qputenv("SMT_SIM_CLOCK", dir.path().toLocal8Bit()); // a directory
    QVERIFY(!m_page->SetClock(QDate(2027, 3, 4), QTime(5, 6, 7)));
    QCOMPARE(m_dialogs.tips, QStringList{QStringLiteral("程序date未安装或无法启动")});
    QCOMPARE(m_stray.texts, QStringList());
    QVERIFY(m_calls.isEmpty());
}

QTEST_MAIN(TestFormDateTimeSet)
#include "tst_formdatetimeset.moc"
