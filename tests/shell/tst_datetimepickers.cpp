/*
 * Drives the date and time pickers as an operator would, through their field keys and the keypad
 * each key opens, and checks what is stored, shown or refused. Since exec() and a click on a field
 * key both block, the steps for a dialog are queued with ModalDriver before the call that opens
 * it. Refusals are collected in a recorder that is installed before each test and removed after
 * it, and a second recorder must stay empty.
 */
#include "tests/common/StrayTipDialogs.h"
#include "shell/DlgDateSet.h"
#include "shell/DlgTimeSet.h"
#include "shell/AeroButton.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/RecordedDialogs.h"
#include "tests/common/ScreenTranslator.h"

#include <QLabel>
#include <QtTest>

namespace {

// One field entry: press the field key on the picker, type `digits` on the
// keypad (after clearing it) and confirm. The refusal, if any, is the
// operator's tip (recorded by the test's RecordedDialogs).
void EnterField(AeroButton* key, const QString& digits, QString* prompt = nullptr)
{
    // Queued before the click, which does not return while the keypad is open. The captures are
    // copies, but `prompt` is a pointer, so its target must live until the click returns.
    ModalDriver::WhenModal([=](QWidget* pad) {
        if (prompt)
            *prompt = pad->findChild<QLabel*>("label_text")->text().remove("\r\n");
        ModalDriver::Press(pad, "退格");
        ModalDriver::Type(pad, digits);
        ModalDriver::Press(pad, "确定");
    });
    QTest::mouseClick(key, Qt::LeftButton); // returns when the field is done
}

} // namespace

class TestDateTimePickers : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // One test object serves every row, so tips left by the row before would count against
        // this one.
        m_dialogs.tips.clear();
        m_stray.texts.clear();
        SetOperatorDialogs(&m_dialogs);
    }
    void cleanup()
    {
        // Runs after a failed row too, so the recorder never stays installed beyond the test that
        // used it.
        SetOperatorDialogs(nullptr);
        ModalDriver::CancelAll();
    }
    void startsAtTheClock();
    void fieldRanges_data();
    void fieldRanges();
    void dayFollowsTheMonth_data();
    void dayFollowsTheMonth();
    void impossibleDateRefusedAtOk();
    // The refusal in the language the operator chose: the range tip and the
    // field's prompt, both translated.
    void refusalInEachLanguage_data();
    void refusalInEachLanguage();

private:
    RecordedDialogs m_dialogs;
    StrayTipDialogs m_stray; // no tip of the pickers' own: none is shown
};

void TestDateTimePickers::startsAtTheClock()
{
    const QDate today = QDate::currentDate();
    DlgDateSet date;
    QCOMPARE(date.m_pBtns[DlgDateSet::BtnYear]->text(), QString::number(today.year()));
    QCOMPARE(date.m_pBtns[DlgDateSet::BtnMonth]->text(), QString::number(today.month()));
    QCOMPARE(date.m_nDay, today.day());
    // The date taken from the clock is confirmed untouched, and exec() gives 1, accepted.
    ModalDriver::Answer({"确定"});
    QCOMPARE(date.exec(), 1);
}

void TestDateTimePickers::fieldRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored"); // -1: refused
    QTest::addColumn<QString>("tip");
    QTest::newRow("year 2009") << "year" << "2009" << -1 << "参数设置不在范围内(年(2010-2099))";
    QTest::newRow("year 2010") << "year" << "2010" << 2010 << "";
    QTest::newRow("year 2099") << "year" << "2099" << 2099 << "";
    QTest::newRow("year 2100") << "year" << "2100" << -1 << "参数设置不在范围内(年(2010-2099))";
    // An empty entry is refused here but stored as 0 for the hour and the minute below, whose
    // ranges include 0.
    QTest::newRow("year empty") << "year" << "" << -1 << "参数设置不在范围内(年(2010-2099))";
    QTest::newRow("month 0") << "month" << "0" << -1 << "参数设置不在范围内(月(1-12))";
    QTest::newRow("month 12") << "month" << "12" << 12 << "";
    QTest::newRow("hour 0") << "hour" << "0" << 0 << "";
    QTest::newRow("hour 23") << "hour" << "23" << 23 << "";
    QTest::newRow("hour 24") << "hour" << "24" << -1 << "参数设置不在范围内(小时(0-23))";
    QTest::newRow("hour empty") << "hour" << "" << 0 << "";
    QTest::newRow("minute empty") << "minute" << "" << 0 << "";
    QTest::newRow("minute 59") << "minute" << "59" << 59 << "";
    QTest::newRow("minute 60") << "minute" << "60" << -1 << "参数设置不在范围内(分钟(0-59))";
    // Leading zeros are dropped: 007 is stored as 7, and the key then shows "7".
    QTest::newRow("minute 007") << "minute" << "007" << 7 << "";
}

void TestDateTimePickers::fieldRanges()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, tip);

    DlgDateSet date;
    DlgTimeSet time;
    const bool isDate = field == "year" || field == "month";
    // Both pickers are built, but only the one that owns the field is run.
    QDialog* picker = isDate ? static_cast<QDialog*>(&date) : &time;
    AeroButton* key = field == "year"    ? date.m_pBtns[DlgDateSet::BtnYear]
                      : field == "month" ? date.m_pBtns[DlgDateSet::BtnMonth]
                      : field == "hour"  ? time.m_pBtns[DlgTimeSet::BtnHour]
                                         : time.m_pBtns[DlgTimeSet::BtnMinute];
    qint32* member = field == "year"    ? &date.m_nYear
                     : field == "month" ? &date.m_nMonth
                     : field == "hour"  ? &time.m_nHour
                                        : &time.m_nMinute;
    // Taken before the picker runs, since a refused entry must leave both the stored number and
    // the key's caption as they were.
    const qint32 before = *member;
    const QString captionBefore = key->text();
    ModalDriver::WhenModal([&](QWidget* w) {
        EnterField(key, typed);
        // The picker is confirmed after a refusal as well: the field still holds its old value, so
        // exec() gives 1 in either case.
        ModalDriver::Press(w, "确定");
    });
    QCOMPARE(picker->exec(), 1);
    QCOMPARE(m_dialogs.tips, tip.isEmpty() ? QStringList() : QStringList{tip});
    QCOMPARE(m_stray.texts, QStringList());
    if (stored < 0) {
        QCOMPARE(*member, before);
        QCOMPARE(key->text(), captionBefore);
    } else {
        QCOMPARE(*member, stored);
        QCOMPARE(key->text(), QString::number(stored));
    }
}

void TestDateTimePickers::dayFollowsTheMonth_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("day");
    QTest::addColumn<bool>("accepted");
    // The leap year shows in the prompt: 2024 allows 29 days in February, 2023 only 28, so the
    // same 29 is accepted in one and refused in the other.
    QTest::newRow("February 2024, 29") << "2024" << "2" << "日(1-29)" << "29" << true;
    QTest::newRow("February 2024, 30") << "2024" << "2" << "日(1-29)" << "30" << false;
    QTest::newRow("February 2023") << "2023" << "2" << "日(1-28)" << "29" << false;
    QTest::newRow("April") << "2023" << "4" << "日(1-30)" << "30" << true;
    QTest::newRow("December") << "2023" << "12" << "日(1-31)" << "31" << true;
}

void TestDateTimePickers::dayFollowsTheMonth()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, prompt);
    QFETCH(QString, day);
    QFETCH(bool, accepted);
    DlgDateSet date;
    QString promptSeen;
    ModalDriver::WhenModal([&](QWidget* w) {
        // Year and month go in before the day, because the day's range is worked out from them
        // when its keypad opens.
        EnterField(date.m_pBtns[DlgDateSet::BtnYear], year);
        EnterField(date.m_pBtns[DlgDateSet::BtnMonth], month);
        EnterField(date.m_pBtns[DlgDateSet::BtnDay], day, &promptSeen);
        ModalDriver::Press(w, "确定");
    });
    QCOMPARE(date.exec(), 1);
    QCOMPARE(promptSeen, prompt);
    // Only the day is refused, with the range of the month chosen.
    QCOMPARE(m_dialogs.tips,
             accepted ? QStringList() : QStringList{QStringLiteral("参数设置不在范围内(%1)").arg(prompt)});
    QCOMPARE(m_stray.texts, QStringList());
    if (accepted) {
        QCOMPARE(date.m_nYear, year.toInt());
        QCOMPARE(date.m_nMonth, month.toInt());
        QCOMPARE(date.m_nDay, day.toInt());
    }
}

void TestDateTimePickers::impossibleDateRefusedAtOk()
{
    // 31 chosen in a long month, then the month changed to February.
    DlgDateSet date;
    QStringList entered; // the tips while the fields were entered
    bool openAfterOk = false;
    // The handler only records, and the checks follow exec(): a failing QCOMPARE in here would
    // return from the lambda alone and leave the picker open.
    ModalDriver::WhenModal([&](QWidget* w) {
        EnterField(date.m_pBtns[DlgDateSet::BtnYear], "2024");
        EnterField(date.m_pBtns[DlgDateSet::BtnMonth], "1");
        EnterField(date.m_pBtns[DlgDateSet::BtnDay], "31");
        // Accepted without a tip although the day is still 31; a month is checked against 1-12
        // only, and the whole date at the confirm key.
        EnterField(date.m_pBtns[DlgDateSet::BtnMonth], "2");
        // Copied before the confirm key is pressed, to tell a tip raised by an entry from the one
        // raised by confirming.
        entered = m_dialogs.tips;
        ModalDriver::Press(w, "确定"); // refused: the picker stays open
        openAfterOk = w->isVisible();
        // The refused date keeps exec() running, so the picker has to be cancelled to end it,
        // which gives 0.
        ModalDriver::Press(w, "取消");
    });
    QCOMPARE(date.exec(), 0);
    QCOMPARE(entered, QStringList());
    QVERIFY(openAfterOk);
    QCOMPARE(m_dialogs.tips, QStringList{QStringLiteral("参数设置不在范围内(日(1-29))")});
    QCOMPARE(m_stray.texts, QStringList());
}

void TestDateTimePickers::refusalInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Chinese") << "Chinese" << "参数设置不在范围内(小时(0-23))";
    QTest::newRow("English") << "English" << "Value out of range(Hour(0-23))";
    QTest::newRow("Taiwan") << "Taiwan" << "參數設定不在範圍內(小時(0-23))";
}

void TestDateTimePickers::refusalInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, tip);
    // Installed before the picker is built, so that captions looked up during construction are
    // already in the chosen language.
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    DlgTimeSet time;
    // Keys are found by the caption they show, so each is translated first, in the context of its
    // own dialog. EnterField presses the Chinese captions and would not find them in the other
    // languages.
    const auto key = [](const char* context, const char* caption) {
        return QCoreApplication::translate(context, caption);
    };
    ModalDriver::WhenModal([&](QWidget* w) {
        ModalDriver::WhenModal([&](QWidget* pad) {
            ModalDriver::Press(pad, key("DlgParamNumSet", "退格"));
            // 24 is the first hour past the range 0-23.
            ModalDriver::Type(pad, QStringLiteral("24"));
            ModalDriver::Press(pad, key("DlgParamNumSet", "确定"));
        });
        QTest::mouseClick(time.m_pBtns[DlgTimeSet::BtnHour], Qt::LeftButton);
        ModalDriver::Press(w, key("DlgTimeSet", "取消"));
    });
    QCOMPARE(time.exec(), 0);
    // One tip, with the sentence and the field prompt inside it both translated: in English,
    // "Value out of range(" around "Hour(0-23)".
    QCOMPARE(m_dialogs.tips, QStringList{tip});
    QCOMPARE(m_stray.texts, QStringList());
}

QTEST_MAIN(TestDateTimePickers)
#include "tst_datetimepickers.moc"
