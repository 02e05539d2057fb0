// The settings the program reads at start-up: "smt.ini" with its bounds,
// the style sheet, and the serial port of "serial.ini".

#include "app/SerialStartup.h"
#include "core/MachineComm.h"
#include "core/MachineCommTest.h"
#include "core/SystemSettings.h"
#include "core/base/Tool.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {

// Writes the bytes unchanged, embedded NULs included, and replaces what the file held.
void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Through QSettings, which caches what it read of a file by its size and
// time: a file rewritten behind its back in the same second may not be read.
void WriteIni(const QString& name, const QVariantMap& values)
{
    QSettings ini(name, QSettings::IniFormat);
    // Drops the keys of an earlier file of that name; an empty map therefore leaves no keys at
    // all.
    ini.clear();
    for (auto it = values.begin(); it != values.end(); ++it)
        ini.setValue(it.key(), it.value());
    // Brings the values to the disk now and not at some later turn of the event loop.
    ini.sync();
}

// Opens the settings anew on each call, so a test must write its file before calling this.
S_SystemSettings ReadIni()
{
    SettingsFile ini;
    return ReadSystemSettings(ini);
}

} // namespace

// Each test writes the file it needs, calls the start-up function under test and compares the
// result. Tables of rows cover the bounds, the style sheet and the choice of port.
class TestStartupSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void missingFileGivesTheDefaults();
    void valuesAreHeldToTheirBounds_data();
    void valuesAreHeldToTheirBounds();
    void namesAreMapped();
    void styleSheetEndsAtTheFirstNul_data();
    void styleSheetEndsAtTheFirstNul();
    void portIsWrittenBack_data();
    void portIsWrittenBack();
};

// QtTest calls this before every test function and every data row, so no row sees the ini files of
// the one before.
void TestStartupSettings::init()
{
    QFile::remove(QStringLiteral("smt.ini"));
    QFile::remove(QStringLiteral("serial.ini"));
}

void TestStartupSettings::missingFileGivesTheDefaults()
{
    const S_SystemSettings s = ReadIni();
    QCOMPARE(s.language, 0);
    QCOMPARE(Tool::GetLanguageFile(s.language), QStringLiteral("smt_Chinese"));
    QCOMPARE(s.sysAngleCp, 0.0);
    QCOMPARE(s.sysXCp, 0.0);
    QCOMPARE(s.sysYCp, 0.0);
    QCOMPARE(s.sysVSDelay, 100);
    QCOMPARE(s.calibType, 2);
    // A missing style must give the same id as an empty style name.
    QCOMPARE(s.uiStyle, Tool::GetUiStyleId(QString()));
}

// A value out of bounds falls back to the default and is not moved to the nearest bound: a delay
// of 501 gives 100, not 500, and an x of 10.01 gives 0, not 10. Text that is no number does the
// same. "expected" is a double so that one column serves whole numbers and fractions.
void TestStartupSettings::valuesAreHeldToTheirBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("delay 99") << "SysVSDelay" << "99" << 100.0;
    QTest::newRow("delay 100") << "SysVSDelay" << "100" << 100.0;
    QTest::newRow("delay 500") << "SysVSDelay" << "500" << 500.0;
    QTest::newRow("delay 501") << "SysVSDelay" << "501" << 100.0;
    QTest::newRow("delay 250") << "SysVSDelay" << "250" << 250.0;
    QTest::newRow("delay text") << "SysVSDelay" << "fast" << 100.0;
    QTest::newRow("calib 1") << "CalibType" << "1" << 2.0;
    QTest::newRow("calib 3") << "CalibType" << "3" << 3.0;
    QTest::newRow("calib 4") << "CalibType" << "4" << 2.0;
    // The compensations keep their sign within the page's limits, -10 to 10.
    QTest::newRow("x -2.5") << "SysXCp" << "-2.5" << -2.5;
    QTest::newRow("x 2.5") << "SysXCp" << "2.5" << 2.5;
    QTest::newRow("x -10") << "SysXCp" << "-10" << -10.0;
    QTest::newRow("x 10.01") << "SysXCp" << "10.01" << 0.0;
    QTest::newRow("x 1e9") << "SysXCp" << "1e9" << 0.0;
    QTest::newRow("x text") << "SysXCp" << "left" << 0.0;
    QTest::newRow("y -0.01") << "SysYCp" << "-0.01" << -0.01;
    QTest::newRow("y 1.25") << "SysYCp" << "1.25" << 1.25;
    QTest::newRow("y -10.01") << "SysYCp" << "-10.01" << 0.0;
    QTest::newRow("angle -1") << "SysAngleCp" << "-1" << -1.0;
    QTest::newRow("angle 0.5") << "SysAngleCp" << "0.5" << 0.5;
    QTest::newRow("angle 400") << "SysAngleCp" << "400" << 0.0;
    // Beyond what a component's field holds: refused, never wrapped (the
    // page's own limits refuse these before the fields' do).
    QTest::newRow("x largest") << "SysXCp" << "21474836.47" << 0.0;
    // In hundredths this is 2147483648, one more than a signed 32-bit number holds; the row before
    // is exactly the largest, 2147483647.
    QTest::newRow("x beyond 32 bits") << "SysXCp" << "21474836.48" << 0.0;
    QTest::newRow("y 1e300") << "SysYCp" << "1e300" << 0.0;
    QTest::newRow("y inf") << "SysYCp" << "inf" << 0.0;
    QTest::newRow("angle largest") << "SysAngleCp" << "327.67" << 0.0;
    // In hundredths 32768, one past the signed 16-bit maximum of 32767 in the row before.
    QTest::newRow("angle beyond 16 bits") << "SysAngleCp" << "327.68" << 0.0;
}

void TestStartupSettings::valuesAreHeldToTheirBounds()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(double, expected);
    // Only the key under test is written, as in "SysSet/SysXCp" with "2.5"; the other settings are
    // absent from the file.
    WriteIni(SettingsFileName(), {{QStringLiteral("SysSet/") + key, text}});

    const S_SystemSettings s = ReadIni();
    // Picks the field that belongs to the key. Whole numbers widen to double without loss;
    // SysAngleCp is the remaining case, so a new key in the table needs its own branch here.
    const double got = key == QLatin1String("SysVSDelay") ? s.sysVSDelay
                       : key == QLatin1String("CalibType") ? s.calibType
                       : key == QLatin1String("SysXCp")    ? s.sysXCp
                       : key == QLatin1String("SysYCp")    ? s.sysYCp
                                                           : s.sysAngleCp;
    QCOMPARE(got, expected);
}

void TestStartupSettings::namesAreMapped()
{
    // The file holds names, while the program works with the numbers of Tool's enumerations.
    WriteIni(SettingsFileName(), {{QStringLiteral("Language/language"), QStringLiteral("LANGUAGE_ENGLISH")},
                                         {QStringLiteral("UIStyle/style"), QStringLiteral("UI_STYLE_SILVER")}});
    const S_SystemSettings s = ReadIni();
    QCOMPARE(s.language, int(Tool::LANGUAGE_ENGLISH));
    QCOMPARE(Tool::GetLanguageFile(s.language), QStringLiteral("smt_English"));
    QCOMPARE(s.uiStyle, int(Tool::UI_STYLE_SILVER));
}

void TestStartupSettings::styleSheetEndsAtTheFirstNul_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no NUL") << QByteArray("QWidget { color: red; }\n") << "QWidget { color: red; }\n";
    // The lengths are given because a QByteArray made from a bare literal would stop at the NUL.
    // The first part has 22 characters, the second 24 with its leading NUL; of these 46 bytes only
    // the first 22 may come back.
    QTest::newRow("NUL after the first rule")
        << QByteArray("QLabel { color: red; }", 22) + QByteArray("\0QLabel { color: blue; }", 24)
        << "QLabel { color: red; }";
    QTest::newRow("NUL first") << QByteArray("\0QLabel { color: red; }", 23) << "";
    // The characters outside ASCII show that the bytes are decoded as UTF-8.
    QTest::newRow("Chinese text") << QByteArray("/* 样式 */") << QString::fromUtf8("/* 样式 */");
}

void TestStartupSettings::styleSheetEndsAtTheFirstNul()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    WriteFile(QStringLiteral("smt.qss"), file);
    QCOMPARE(ReadStyleSheet(QStringLiteral("smt.qss")), expected);
    // A file that does not exist gives an empty sheet.
    QVERIFY(ReadStyleSheet(QStringLiteral("missing.qss")).isEmpty());
}

// "probed" is put into g_strPort and "serialIni" into serial.ini. A probed port wins over the
// stored one, the stored one serves when none was probed, and an empty "expected" accepts any port
// name.
void TestStartupSettings::portIsWrittenBack_data()
{
    QTest::addColumn<QVariantMap>("serialIni");
    QTest::addColumn<QString>("probed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no port, none probed") << QVariantMap() << "" << "";
    QTest::newRow("stored port, none probed")
        << QVariantMap{{"SerialComm/port", "/dev/ttyNone7"}, {"SerialComm/baud", 115200}} << ""
        << "/dev/ttyNone7";
    QTest::newRow("probe finds another port")
        << QVariantMap{{"SerialComm/port", "/dev/ttyNone7"}} << "/dev/ttyNone8" << "/dev/ttyNone8";
}

void TestStartupSettings::portIsWrittenBack()
{
    QFETCH(QVariantMap, serialIni);
    QFETCH(QString, probed);
    QFETCH(QString, expected);
    WriteIni(QStringLiteral("serial.ini"), serialIni);
    // Has to be set before OpenSerialLink, whose choice of port is being tested.
    g_strPort = probed;

    QCOMPARE(OpenSerialLink(), 0);
    QVERIFY(g_pMachineComm);
    // Copied out because the link is deleted on the next line. Deleting it and clearing both
    // globals before the comparisons keeps a failing row from passing its link or port on to the
    // next.
    const QString used = g_pMachineComm->m_strPortName;
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    g_strPort.clear();

    // Without any port the link takes the platform's first serial port.
    if (!expected.isEmpty())
        QCOMPARE(used, expected);
    else
        QVERIFY(!used.isEmpty());
    QSettings ini(QStringLiteral("serial.ini"), QSettings::IniFormat);
    // The port used must be in the file in all three rows, also where the file began without one
    // or with a different one.
    QCOMPARE(ini.value(QStringLiteral("SerialComm/port")).toString(), used);
}

QTEST_MAIN(TestStartupSettings)
#include "tst_startupsettings.moc"
