// The system compensation page inside the main window: each key's keypad,
// its limits, the value in force (as the component frame adds it) and in
// "smt.ini" (as the next start-up reads it), negatives included.

#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/OperatorWatch.h"
#include "calib/CalibRegistration.h"
#include "calib/FormSysCompensate.h"
#include "core/SysCompensation.h"
#include "core/SystemSettings.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

// Drives the three compensation keys of the page through their keypad and follows one typed value
// to each place it must reach: the global in force, the key's caption, "smt.ini" and the component
// frame. The globals outlive a test, so init gives them distinct start values and cleanup zeroes
// them. Each data row changes one key, and the other two serve as the control that nothing else
// moved.
class TestFormSysCompensate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysSetTheirValue_data();
    void keysSetTheirValue();

private:
    MainWindowOnLink m_link;
};

void TestFormSysCompensate::initTestCase()
{
    RegisterCalibPages();
}

void TestFormSysCompensate::init()
{
    // A file left by an earlier row would still hold that row's key and break the check that only
    // the changed key was written.
    QFile::remove(QStringLiteral("smt.ini"));
    // Three different values, so that a key wired to the wrong global shows up. The refused rows
    // and the frame check count on exactly these numbers.
    g_dSysXCp = 1.0;
    g_dSysYCp = 2.0;
    g_dSysAngleCp = 3.0;
    QVERIFY(m_link.Open());
}

void TestFormSysCompensate::cleanup()
{
    ModalDriver::CancelAll();
    m_link.Close();
    g_dSysXCp = g_dSysYCp = g_dSysAngleCp = 0.0;
}

void TestFormSysCompensate::keysSetTheirValue_data()
{
    QTest::addColumn<int>("key");     // 0 X, 1 Y, 2 angle
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // Both limits are themselves accepted: -10 and 10 pass, 10.01 and -10.01 do not. A refused row
    // expects the start value from init, so 1.0 for X and 2.0 for Y. Empty input and a lone minus
    // count as 0.
    QTest::newRow("x -1.5") << 0 << "-1.5" << true << -1.5 << "-1.50";
    QTest::newRow("x -10") << 0 << "-10" << true << -10.0 << "-10.00";
    QTest::newRow("x 10.01") << 0 << "10.01" << false << 1.0 << "1.00";
    QTest::newRow("y 10") << 1 << "10" << true << 10.0 << "10.00";
    QTest::newRow("y -10.01") << 1 << "-10.01" << false << 2.0 << "2.00";
    QTest::newRow("y empty") << 1 << "" << true << 0.0 << "0.00";
    QTest::newRow("angle -0.25") << 2 << "-0.25" << true << -0.25 << "-0.25";
    QTest::newRow("angle lone minus") << 2 << "-" << true << 0.0 << "0.00";
}

void TestFormSysCompensate::keysSetTheirValue()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    QFETCH(QString, shown);
    QVERIFY(m_link.window->OpenPage(kPageSysCompensate));
    auto* page = qobject_cast<FormSysCompensate*>(m_link.window->m_curPage.page);
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("系统补偿设置"));
    AeroButton* keys[3] = {page->m_pBtnX, page->m_pBtnY, page->m_pBtnAngle};
    double* values[3] = {&g_dSysXCp, &g_dSysYCp, &g_dSysAngleCp};
    const char* iniKeys[3] = {"SysSet/SysXCp", "SysSet/SysYCp", "SysSet/SysAngleCp"};
    // The caption up to its first colon, kept so that the expected text can be rebuilt around the
    // new value.
    const QString name = keys[key]->text().section(QLatin1Char(':'), 0, 0);

    QString startValue;
    OperatorWatch watch;
    // Set up before the click, because the keypad is answered while click() is still running. The
    // captured locals are therefore still alive.
    ModalDriver::WhenModal([&](QWidget* pad) {
        startValue = ModalDriver::Entry(pad)->text();
        ModalDriver::Entry(pad)->clear();
        ModalDriver::Type(pad, typed);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    const double before = *values[key];
    keys[key]->click();
    QCOMPARE(startValue, Tool::DoubleToText(before, 2));
    QCOMPARE(watch.dialogs.tips,
             accepted ? QStringList() : QStringList({QStringLiteral("参数设置不在范围内")}));
    QCOMPARE(*values[key], value);
    QCOMPARE(keys[key]->text(), QStringLiteral("%1:  %2").arg(name, shown));

    // Only this key's value went into the file; the next start-up reads it.
    SettingsFile ini;
    for (int k = 0; k < 3; ++k)
        QCOMPARE(ini.contains(QLatin1String(iniKeys[k])), accepted && k == key);
    if (accepted) {
        const S_SystemSettings restarted = ReadSystemSettings(ini);
        const double read[3] = {restarted.sysXCp, restarted.sysYCp, restarted.sysAngleCp};
        QCOMPARE(read[key], value);
    }

    // The component frame carries the compensation in force.
    S_EComponent ec;
    ec.X = 10000;
    ec.Y = 20000;
    ec.Angle = 900;
    quint8 out[128];
    QVERIFY(Machine::BuildEcFrame(&ec, out, sizeof out) > 0);
    // BuildEcFrame adds the compensation to the component passed in, so subtracting the starting
    // numbers leaves what was added, in hundredths.
    const int added[3] = {ec.X - 10000, ec.Y - 20000, ec.Angle - 900};
    const int before3[3] = {100, 200, 300}; // 1.00, 2.00, 3.00 at the start
    // For "x -1.5" the differences are -150, 200 and 300. A refused row gives 100, 200 and 300.
    for (int k = 0; k < 3; ++k)
        QCOMPARE(added[k], k == key ? qRound(value * 100) : before3[k]);
}

QTEST_MAIN(TestFormSysCompensate)
#include "tst_formsyscompensate.moc"
