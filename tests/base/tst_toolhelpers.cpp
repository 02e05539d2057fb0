/*
 * Checks small Tool helpers for numbers, text, directories, dates and stored codes, mostly at the
 * edges of their input. The tests share no state, so their order does not matter. Input out of
 * range is answered with a fixed value instead of an error: 0 for a power, a month or a code, an
 * empty string for a date that does not exist.
 */
#include "core/base/Tool.h"

#include <QtTest>

class TstToolHelpers : public QObject
{
    Q_OBJECT
private slots:
    void powersOfTen();
    void compareDoubleAtPrecision();
    void doubleToText_data();
    void doubleToText();
    void filterNumberText();
    void splitText_data();
    void splitText();
    void makeFileDir();
    void calendar();
    void impossibleDateIsNoTimeStamp();
    void storedCodes();
};

void TstToolHelpers::powersOfTen()
{
    QCOMPARE(Tool::Pow10(-1), 0);
    QCOMPARE(Tool::Pow10(0), 1);
    QCOMPARE(Tool::Pow10(6), 1000000);
    // 10 to the 9th is the highest power of ten that a 32-bit int can hold.
    QCOMPARE(Tool::Pow10(9), 1000000000);
    QCOMPARE(Tool::Pow10Neg(0), 1.0);
    QCOMPARE(Tool::Pow10Neg(3), 0.001);
}

void TstToolHelpers::compareDoubleAtPrecision()
{
    // A typed 0.29 and a stored 29 hundredths are the same value.
    QCOMPARE(Tool::CompareDouble(0.29, 29 * Tool::Pow10Neg(2), 2), 0);
    QCOMPARE(Tool::CompareDouble(0.29, 0.28, 2), 1);
    // In doubles 1.15 * 100 comes out as 114.99999999999999, so a bare cut would see -114 here and
    // miss the match; the same holds for 0.29 * 100, which falls just short of 29.
    QCOMPARE(Tool::CompareDouble(-1.15, -115 * Tool::Pow10Neg(2), 2), 0);
    QCOMPARE(Tool::CompareDouble(-1.15, -1.14, 2), -1);
    // Decimals beyond the precision are dropped, never rounded.
    QCOMPARE(Tool::CompareDouble(12.345, 12.3449, 3), 1);
    // Both are cut to 12.345; rounding would make the first 12.346 and the result 1.
    QCOMPARE(Tool::CompareDouble(12.3459, 12.345, 3), 0);
    // Both are cut to zero, so the sign makes no difference either.
    QCOMPARE(Tool::CompareDouble(-0.004, 0.004, 2), 0);
    QCOMPARE(Tool::CompareDouble(2.0, 3.0, 0), -1);
}

void TstToolHelpers::doubleToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("pi 2") << 3.14159 << 2 << "3.14";
    QTest::newRow("pi 0") << 3.14159 << 0 << "3";
    // A count of decimals that is too large or negative is handled like 0, so 9 and -1 both give
    // the whole number.
    QTest::newRow("pi 9") << 3.14159 << 9 << "3";
    QTest::newRow("pi -1") << 3.14159 << -1 << "3";
    QTest::newRow("-0.5 1") << -0.5 << 1 << "-0.5";
    QTest::newRow("12 3") << 12.0 << 3 << "12.000";
    QTest::newRow("12.5 2") << 12.5 << 2 << "12.50";
    QTest::newRow("0.29 2") << 29 * 0.01 << 2 << "0.29";
    QTest::newRow("1.005 2") << 1.005 << 2 << "1.00";
    QTest::newRow("12.3456 2") << 12.3456 << 2 << "12.34";
    // The cut leaves zero, and the minus sign has to go with it.
    QTest::newRow("-0.04 1") << -0.04 << 1 << "0.0";
    QTest::newRow("6 decimals") << 1.0000015 << 6 << "1.000001";
}

void TstToolHelpers::doubleToText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(Tool::DoubleToText(value, decimals), text);
}

void TstToolHelpers::filterNumberText()
{
    QCOMPARE(Tool::FilterNumberText(QStringLiteral("  -12.5 mm")), QStringLiteral("-12.5"));
    QCOMPARE(Tool::FilterNumberText(QStringLiteral("abc")), QString());
    // Only ASCII digits, minus and dot pass; the plus, the comma and the full-width digit are
    // dropped. The result is filtered text and need not be a valid number.
    QCOMPARE(Tool::FilterNumberText(QString::fromUtf8("+1,2-3..4１")), QStringLiteral("12-3..4"));
}

void TstToolHelpers::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("comma keeps empty")
        << "a,,b," << ',' << QStringList{"a", "", "b", ""};
    QTest::newRow("comma leading") << ",a" << ',' << QStringList{"", "a"};
    QTest::newRow("comma empty text") << "" << ',' << QStringList{""};
    // A blank separator drops empty fields, where a comma keeps them at the start, in the middle
    // and at the end. Empty text is therefore one empty field with a comma and no field at all
    // with a blank.
    QTest::newRow("blank drops empty") << "  a  b " << ' ' << QStringList{"a", "b"};
    QTest::newRow("blank empty text") << "" << ' ' << QStringList{};
    QTest::newRow("not trimmed") << " a ;b" << ';' << QStringList{" a ", "b"};
}

void TstToolHelpers::splitText()
{
    QFETCH(QString, text);
    QFETCH(char, separator);
    QFETCH(QStringList, fields);
    // Starts with an entry so that a SplitText that appends instead of replacing the list fails.
    QStringList got{QStringLiteral("stale")};
    Tool::SplitText(text, got, separator);
    QCOMPARE(got, fields);
}

void TstToolHelpers::makeFileDir()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = tmp.path();
    QCOMPARE(Tool::MakeFileDir(root + QStringLiteral("/Files/x.dpv")), 0);
    QVERIFY(QFileInfo(root + QStringLiteral("/Files")).isDir());
    // A directory that already exists counts as success.
    QCOMPARE(Tool::MakeFileDir(root + QStringLiteral("/Files/y.dpv")), 0);
    // Only one missing level is created: /a does not exist, so /a/b cannot be made.
    QCOMPARE(Tool::MakeFileDir(root + QStringLiteral("/a/b/c.txt")), -1);
    QFile plain(root + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The name is taken by an ordinary file, so no directory can stand there.
    QCOMPARE(Tool::MakeFileDir(root + QStringLiteral("/plain/z.txt")), -1);
    // Without a directory part there is nothing to create.
    QCOMPARE(Tool::MakeFileDir(QStringLiteral("bare.txt")), 0);
}

void TstToolHelpers::calendar()
{
    // 1900 is divisible by 100 but not by 400 and has no leap day; 2000 is divisible by 400 and
    // has one.
    QCOMPARE(Tool::GetDaysOfMonth(1900, 2), 28);
    QCOMPARE(Tool::GetDaysOfMonth(2000, 2), 29);
    QCOMPARE(Tool::GetDaysOfMonth(2024, 2), 29);
    QCOMPARE(Tool::GetDaysOfMonth(2023, 2), 28);
    QCOMPARE(Tool::GetDaysOfMonth(2023, 4), 30);
    QCOMPARE(Tool::GetDaysOfMonth(2023, 12), 31);
    QCOMPARE(Tool::GetDaysOfMonth(2023, 13), 0);
    QCOMPARE(Tool::GetDaysOfMonth(2023, 0), 0);
    QCOMPARE(Tool::GetDaysOfMonth(2023, -1), 0);
    QCOMPARE(Tool::DateTimeToText(QDateTime(QDate(2024, 2, 29), QTime(9, 5, 0))),
             QStringLiteral("20240229090500"));
}

void TstToolHelpers::impossibleDateIsNoTimeStamp()
{
    QVERIFY(!Tool::IsValidDate(2024, 2, 31));
    QVERIFY(!Tool::IsValidDate(2023, 2, 29));
    QVERIFY(!Tool::IsValidDate(2023, 4, 31));
    QVERIFY(!Tool::IsValidDate(2023, 13, 1));
    QVERIFY(!Tool::IsValidDate(2023, 1, 0));
    QVERIFY(Tool::IsValidDate(2024, 2, 29));
    QVERIFY(Tool::IsValidDate(2023, 12, 31));
    // QDate turns 31 February into an invalid date, and the text stays empty rather than moving on
    // to March.
    QCOMPARE(Tool::DateTimeToText(QDateTime(QDate(2024, 2, 31), QTime(12, 0))), QString());
    QCOMPARE(Tool::DateTimeToText(QDateTime()), QString());
}

void TstToolHelpers::storedCodes()
{
    QCOMPARE(Tool::ToEventLogType(6), 6);
    QCOMPARE(Tool::ToEventLogType(7), 0);
    QCOMPARE(Tool::ToEventLogType(-1), 0);
    QCOMPARE(Tool::ToUserLevel(2), 2);
    // Levels run from 0 to 2, and anything else becomes 0.
    QCOMPARE(Tool::ToUserLevel(3), 0);
    QCOMPARE(Tool::ToUserLevel(-1), 0);
    // The -7 shows a slot that the call did not write.
    int step[2] = {-7, -7};
    Tool::GetFeedStep(2, step);
    QCOMPARE(step[0], 4);
    QCOMPARE(step[1], 0);
    Tool::GetFeedStep(4, step);
    QCOMPARE(step[0], 6);
    Tool::GetFeedStep(5, step);
    // An unknown code must overwrite the 6 left by the call before.
    QCOMPARE(step[0], 0);
}

QTEST_GUILESS_MAIN(TstToolHelpers)
#include "tst_toolhelpers.moc"
