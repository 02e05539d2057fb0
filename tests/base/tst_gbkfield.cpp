/*
 * Checks that text written into a fixed-size GBK field is cut between characters, zero-filled and
 * read back unchanged. The writing tests go through fieldBytes, which returns the whole field with
 * its padding, so the bytes after the text can be compared too. The last test bypasses the writer
 * and reads a field without a terminator.
 */
#include "core/base/GbkText.h"
#include "core/base/Tool.h"

#include <QtTest>
#include <cstring>

namespace {

QByteArray fieldBytes(const QString& text)
{
    char field[Tool::TextFieldSize];
    std::memset(field, '\xff', sizeof field); // stale bytes must not survive
    Tool::QStringToChar(field, text);
    return QByteArray(field, sizeof field);
}

} // namespace

class TstGbkField : public QObject
{
    Q_OBJECT
private slots:
    void cutsOnCharacterBoundary_data();
    void cutsOnCharacterBoundary();
    void roundTripsThroughField();
    void readsFieldWithoutNul();
};

void TstGbkField::cutsOnCharacterBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    const QString han15 = QString::fromUtf8("贴片机料栈器件坐标校准视觉参数设");
    // The literal holds 16 characters of two GBK bytes each; 15 of them take 30 of the 31 bytes
    // that remain beside the terminator.
    const QString fifteen = han15.left(15); // 30 bytes
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("ascii 40 cut at 31") << QString(40, QLatin1Char('a')) << QString(31, QLatin1Char('a'));
    QTest::newRow("ascii 31 exact") << QString(31, QLatin1Char('b')) << QString(31, QLatin1Char('b'));
    QTest::newRow("1 + 15 chinese = 31 bytes") << QLatin1Char('A') + fifteen << QLatin1Char('A') + fifteen;
    QTest::newRow("16 chinese keeps 15") << han15 << fifteen;
    // 2 + 30 = 32 bytes is one too many and a cut at 31 would split the last character, so 2 + 28
    // = 30 bytes are kept.
    QTest::newRow("2 + 15 chinese keeps 14") << QStringLiteral("AB") + fifteen << QStringLiteral("AB") + han15.left(14);
}

void TstGbkField::cutsOnCharacterBoundary()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    const QByteArray field = fieldBytes(text);
    const QByteArray expected = GbkText::Encode(kept);
    QVERIFY(expected.size() <= 31);
    QCOMPARE(field.left(expected.size()), expected);
    // The rest must be zero; the 0xFF fill in fieldBytes would show here otherwise.
    QCOMPARE(field.mid(expected.size()), QByteArray(Tool::TextFieldSize - expected.size(), '\0'));
    QCOMPARE(Tool::FromLocal8Bit(field.constData()), kept);
}

void TstGbkField::roundTripsThroughField()
{
    const QString name = QString::fromUtf8("电阻R1_0603");
    const QByteArray field = fieldBytes(name);
    QCOMPARE(field.left(4), QByteArray("\xb5\xe7\xd7\xe8")); // GBK for the two characters
    QCOMPARE(Tool::FromLocal8Bit(field.constData()), name);
}

void TstGbkField::readsFieldWithoutNul()
{
    // No NUL stands before the end of the tail, so only the size argument can stop the read after
    // 32 characters.
    QByteArray full(Tool::TextFieldSize, 'x');
    full += "tail";
    QCOMPARE(Tool::FromLocal8Bit(full.constData(), Tool::TextFieldSize), QString(32, QLatin1Char('x')));
}

QTEST_GUILESS_MAIN(TstGbkField)
#include "tst_gbkfield.moc"
