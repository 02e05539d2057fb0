/*
 * Checks the texts and names Tool returns for numeric codes, and the way back from a name to its
 * number. The larger groups are tables of a code and its expected text, run through one test
 * function each. Their rows gather at the borders of the code ranges, where the answer changes to
 * a numbered fallback text, the text for undefined, an empty string or a default id. The expected
 * texts are the untranslated sources, so a changed source text has to be changed here as well.
 */
#include "core/base/Tool.h"

#include <QtTest>
#include <limits>

// Without a translator installed every text is its own source text.
class TstToolTexts : public QObject
{
    Q_OBJECT
private slots:
    void alarmTitles_data();
    void alarmTitles();
    void alarmDetails_data();
    void alarmDetails();
    void eventTexts_data();
    void eventTexts();
    void ecCheckTexts();
    void unitNames_data();
    void unitNames();
    void languagesAndStyles();
    void feedWidths();
    void userLevels();
};

void TstToolTexts::alarmTitles_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    // The key itself is the expected title, and alarmDetails_data expects the same key with 详情
    // added.
    QTest::newRow("1 key") << 1 << "IDS_ALARMID_DEFINE_1";
    QTest::newRow("3") << 3 << QString::fromUtf8("拉针没有复位");
    QTest::newRow("18") << 18 << "Y_CODER_ERROR";
    QTest::newRow("91 full-width colon") << 91 << QString::fromUtf8("器件图像处理：没有找到目标器件");
    QTest::newRow("100") << 100 << QString::fromUtf8("机器紧急停止");
    // Ids without a title of their own get the fallback text, a dash and the id. That covers 0,
    // negative ids and 199, the last one before the coordinate ranges; -5 shows two dashes, one of
    // them its sign.
    QTest::newRow("86") << 86 << QString::fromUtf8("机器异常代码-86");
    QTest::newRow("99") << 99 << QString::fromUtf8("机器异常代码-99");
    QTest::newRow("0") << 0 << QString::fromUtf8("机器异常代码-0");
    QTest::newRow("-5") << -5 << QString::fromUtf8("机器异常代码--5");
    QTest::newRow("19") << 19 << QString::fromUtf8("机器异常代码-19");
    QTest::newRow("199") << 199 << QString::fromUtf8("机器异常代码-199");
    // 200 to 299 report the X coordinate with id - 200 in brackets, so 299 gives 99.
    QTest::newRow("200") << 200 << QString::fromUtf8("料栈X坐标超出行程(0)");
    QTest::newRow("299") << 299 << QString::fromUtf8("料栈X坐标超出行程(99)");
    QTest::newRow("300") << 300 << QString::fromUtf8("料栈Y坐标超出行程(0)");
    // The Y range starts at 300 and does not end after a hundred ids: 1000 - 300 = 700.
    QTest::newRow("1000") << 1000 << QString::fromUtf8("料栈Y坐标超出行程(700)");
    // The smallest int has no positive counterpart, so it must be printed without being negated
    // first.
    QTest::newRow("int min") << std::numeric_limits<int>::min()
                             << QString::fromUtf8("机器异常代码--2147483648");
}

void TstToolTexts::alarmTitles()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(Tool::GetAlarmTitleText(id), text);
}

void TstToolTexts::alarmDetails_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("81") << 81 << QString::fromUtf8("机器离线详情");
    QTest::newRow("1") << 1 << QString::fromUtf8("IDS_ALARMID_DEFINE_1详情");
    QTest::newRow("91") << 91 << QString::fromUtf8("器件图像处理：没有找到目标器件详情");
    // The word 详情 follows the title but stands before a number: ahead of the dash here, ahead of
    // the brackets in the coordinate texts below.
    QTest::newRow("86") << 86 << QString::fromUtf8("机器异常代码详情-86");
    QTest::newRow("205") << 205 << QString::fromUtf8("料栈X坐标超出行程详情(5)");
    QTest::newRow("301") << 301 << QString::fromUtf8("料栈Y坐标超出行程详情(1)");
}

void TstToolTexts::alarmDetails()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(Tool::GetAlarmDetailText(id), text);
}

// kind chooses the function that eventTexts calls. value reaches only kinds 2 and 4; the other
// functions take the code alone, and their rows carry 0.0 as a filler.
void TstToolTexts::eventTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString undefined = QString::fromUtf8("未定义");
    QTest::newRow("cmd 1") << 1 << 1 << 0.0 << QString::fromUtf8("启动机器");
    QTest::newRow("cmd 2") << 1 << 2 << 0.0 << QString::fromUtf8("停止机器");
    QTest::newRow("cmd 0") << 1 << 0 << 0.0 << undefined;
    QTest::newRow("state 0 off") << 2 << 0 << 0.0 << QString::fromUtf8("运行状态: 停止");
    QTest::newRow("state 0 on") << 2 << 0 << 1.0 << QString::fromUtf8("运行状态: 正在运行");
    // NaN compares unequal to 0, so the state reads as yes.
    QTest::newRow("state 1 nan") << 2 << 1 << nan << QString::fromUtf8("是否已处理急停: 是");
    QTest::newRow("state 1 no") << 2 << 1 << 0.0 << QString::fromUtf8("是否已处理急停: 否");
    QTest::newRow("state -1") << 2 << -1 << 0.0 << undefined;
    // The two sides of the range differ: a negative state is undefined, while 5 gives an empty
    // text.
    QTest::newRow("state 5") << 2 << 5 << 0.0 << QString();
    QTest::newRow("speed 0") << 3 << 0 << 0.0 << QString::fromUtf8("运行速度");
    QTest::newRow("speed 1") << 3 << 1 << 0.0 << undefined;
    QTest::newRow("sys 1") << 4 << 1 << 0.0 << QString::fromUtf8("启动系统");
    // For codes 3 and 4 the value is an alarm id whose title is added to the event text. It is cut
    // toward zero, so 7.9 names alarm 7.
    QTest::newRow("sys 3 value 7.9") << 4 << 3 << 7.9 << QString::fromUtf8("签收报警--没有回原点");
    // -0.5 is cut to 0, which has the numbered fallback title; -1.0 in the next row stays negative
    // and gives an empty text.
    QTest::newRow("sys 3 value -0.5") << 4 << 3 << -0.5 << QString::fromUtf8("签收报警--机器异常代码-0");
    QTest::newRow("sys 3 value -1") << 4 << 3 << -1.0 << QString();
    QTest::newRow("sys 4 value 205") << 4 << 4 << 205.0 << QString::fromUtf8("清除报警--料栈X坐标超出行程(5)");
    // 1e12 does not fit an int and is held at 2147483647; the Y range then shows 2147483647 - 300
    // = 2147483347.
    QTest::newRow("sys 4 huge") << 4 << 4 << 1e12 << QString::fromUtf8("清除报警--料栈Y坐标超出行程(2147483347)");
    QTest::newRow("sys 7") << 4 << 7 << 0.0 << QString::fromUtf8("关闭系统");
    QTest::newRow("sys 0") << 4 << 0 << 0.0 << undefined;
    QTest::newRow("sys 8") << 4 << 8 << 0.0 << undefined;
    QTest::newRow("sys -1") << 4 << -1 << 0.0 << undefined;
    QTest::newRow("file 0") << 5 << 0 << 0.0 << QString::fromUtf8("导入工作文件");
    QTest::newRow("file 1") << 5 << 1 << 0.0 << QString::fromUtf8("停止导入工作文件");
    // Code 9 gets the general text with its number, while 10 and 11 are undefined.
    QTest::newRow("file 9") << 5 << 9 << 0.0 << QString::fromUtf8("其他9");
    // 10 is no free code: S_EventLog::kOwnText, a record with its own text.
    QTest::newRow("file 10") << 5 << 10 << 0.0 << undefined;
    QTest::newRow("file 11") << 5 << 11 << 0.0 << undefined;
    QTest::newRow("file -1") << 5 << -1 << 0.0 << undefined;
    QTest::newRow("comm 3") << 6 << 3 << 0.0 << QString::fromUtf8("无串口");
    QTest::newRow("comm 0") << 6 << 0 << 0.0 << undefined;
    QTest::newRow("comm 4") << 6 << 4 << 0.0 << undefined;
}

void TstToolTexts::eventTexts()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(double, value);
    QFETCH(QString, text);
    // A kind outside 1 to 6 calls nothing and leaves got empty, which would match a row that
    // expects an empty text. A new kind needs its own case below.
    QString got;
    switch (kind) {
    case 1: got = Tool::GetRunEventText(code); break;
    case 2: got = Tool::GetRunStateEventText(code, value); break;
    case 3: got = Tool::GetRunSpeedEventText(code); break;
    case 4: got = Tool::GetSysEventText(code, value); break;
    case 5: got = Tool::GetFileEventText(code); break;
    case 6: got = Tool::GetCommEventText(code); break;
    }
    QCOMPARE(got, text);
}

void TstToolTexts::ecCheckTexts()
{
    QCOMPARE(Tool::GetEcCheckText(0), QString::fromUtf8("无"));
    QCOMPARE(Tool::GetEcCheckText(1), QString::fromUtf8("器件X偏移超出范围"));
    // 6 is the last check with a text; beyond either end the text is empty, not the word for
    // undefined used by the events.
    QCOMPARE(Tool::GetEcCheckText(6), QString::fromUtf8("器件贴头超出范围"));
    QCOMPARE(Tool::GetEcCheckText(7), QString());
    QCOMPARE(Tool::GetEcCheckText(-1), QString());
}

void TstToolTexts::unitNames_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::newRow("-2") << -2 << QString();
    QTest::newRow("-1") << -1 << QString();
    QTest::newRow("0") << 0 << QString();
    // Only 1 to 7 have a name; 0 is no unit and gives an empty string like the values outside the
    // range.
    QTest::newRow("1") << 1 << "s";
    QTest::newRow("2") << 2 << "mm";
    QTest::newRow("3") << 3 << "%";
    QTest::newRow("4") << 4 << "rpm";
    QTest::newRow("5") << 5 << "ppmm";
    QTest::newRow("6") << 6 << "Rps2";
    QTest::newRow("7") << 7 << "Kg/h";
    QTest::newRow("8") << 8 << QString();
}

void TstToolTexts::unitNames()
{
    QFETCH(int, unit);
    QFETCH(QString, name);
    QCOMPARE(Tool::GetUnitName(unit), name);
}

void TstToolTexts::languagesAndStyles()
{
    QCOMPARE(Tool::GetLanguageId(QStringLiteral("LANGUAGE_TAIWAN")), 2);
    QCOMPARE(Tool::GetLanguageId(QStringLiteral("LANGUAGE_FRENCH")), 3);
    // Id 3 has a language name but no file of its own: it gets the Chinese file, as the invalid -1
    // does.
    QCOMPARE(Tool::GetLanguageFile(3), QStringLiteral("smt_Chinese"));
    QCOMPARE(Tool::GetLanguageFile(1), QStringLiteral("smt_English"));
    QCOMPARE(Tool::GetLanguageFile(-1), QStringLiteral("smt_Chinese"));
    // Names are compared exactly, so other letter case or a leading blank makes them unknown, and
    // an unknown language is 0.
    QCOMPARE(Tool::GetLanguageId(QStringLiteral("language_english")), 0);
    QCOMPARE(Tool::GetLanguageId(QStringLiteral(" LANGUAGE_ENGLISH")), 0);
    QCOMPARE(Tool::GetLanguageName(1), QStringLiteral("LANGUAGE_ENGLISH"));
    QCOMPARE(Tool::GetLanguageName(4), QString());

    QCOMPARE(Tool::GetUiStyleId(QStringLiteral("UI_STYLE_GREEN")), 0);
    QCOMPARE(Tool::GetUiStyleId(QStringLiteral("UI_STYLE_VIOLET")), 3);
    // An unknown or empty style name gives 1, because 0 is a real style, the green one.
    QCOMPARE(Tool::GetUiStyleId(QStringLiteral("ui_style_green")), 1);
    QCOMPARE(Tool::GetUiStyleId(QString()), 1);
    QCOMPARE(Tool::GetUiStyleName(2), QStringLiteral("UI_STYLE_SILVER"));
    QCOMPARE(Tool::GetUiStyleName(-1), QString());
}

void TstToolTexts::feedWidths()
{
    QCOMPARE(Tool::GetFeedWidthName(0), QStringLiteral("8 mm"));
    QCOMPARE(Tool::GetFeedWidthName(3), QStringLiteral("24 mm"));
    QCOMPARE(Tool::GetFeedWidthName(4), QString::fromUtf8("自定义"));
    QCOMPARE(Tool::GetFeedWidthName(5), QString());
    QCOMPARE(Tool::GetFeedWidthId(QStringLiteral("16 mm")), 2);
    QCOMPARE(Tool::GetFeedWidthId(QString::fromUtf8("自定义")), 4);
    // The blank belongs to the name. Without it the text is unknown and gives 0, which is also the
    // id of 8 mm, so the result alone does not tell a match from a miss.
    QCOMPARE(Tool::GetFeedWidthId(QStringLiteral("16mm")), 0);
}

void TstToolTexts::userLevels()
{
    QCOMPARE(Tool::GetUserLevelName(0), QStringLiteral("operator"));
    QCOMPARE(Tool::GetUserLevelName(1), QStringLiteral("manintancer"));
    QCOMPARE(Tool::GetUserLevelName(2), QStringLiteral("manager"));
    // There is no fallback name here, while ToUserLevel turns the same 3 into level 0.
    QCOMPARE(Tool::GetUserLevelName(3), QString());
}

QTEST_GUILESS_MAIN(TstToolTexts)
#include "tst_tooltexts.moc"
