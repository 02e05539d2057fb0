// What the main window does on its own: the first show (the controller's
// vision settings with the up camera's repairs, the start event and the
// camera, once), the removable disks followed into its flags, and the
// settings gate's challenge (an answer it cannot give logged with why).

#include "../common/EventLogChecks.h"
#include "../common/QueuedRecorder.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "vision/VisionHost.h"
#include "shell/AccessChallenge.h"
#include "shell/FormSmt.h"
#include "tests/common/HeldSysCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using EventLogChecks::Count;
using EventLogChecks::HasAlarm;

// Each test drives a real main window and reads the outcome from its fields, from the recorded log
// events or from the expected warning text. The globals the window uses are the shared state: init
// supplies the event log, the vision test adds a machine, and cleanup tears everything down in
// reverse. What a test wants the window to find, such as controller values, the camera variable or
// a settings file, is put in place before Build or before the first show. Tests that need no show
// work on the window unshown.
class TestMainWindowEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstShowTakesTheVisionSettings_data();
    void firstShowTakesTheVisionSettings();
    void firstShowRunsOnce();
    void disksFollowedIntoTheFlags();
    void challengeAndAnswer();
    void noAnswerIsLoggedWithItsReason_data();
    void noAnswerIsLoggedWithItsReason();

private:
    // Leaves the window hidden, so a test can still check or prepare state before the first show.
    // The global pointer is set here, before a show can need it.
    void Build()
    {
        m_window = new FormSmt;
        g_pFormSmt = m_window;
        m_window->setWindowModality(Qt::NonModal);
    }

    QPointer<FormSmt> m_window;
};

void TestMainWindowEvents::initTestCase()
{
    // Queued signals copy their arguments through the meta-type system, so the type must be known
    // before the first event is recorded.
    qRegisterMetaType<S_EventLog>();
}

void TestMainWindowEvents::init()
{
    // Set again for each test because firstShowRunsOnce removes the variable.
    qputenv("SMT_SIM_CAMERA", "1");
    g_pEventLogInfo = new EventLogInfo;
}

void TestMainWindowEvents::cleanup()
{
    // The window goes first, while the machine and the event log still exist. Tests that made no
    // machine leave a null pointer here, and deleting it does nothing.
    delete m_window;
    g_pFormSmt = nullptr;
    delete g_pMachine;
    g_pMachine = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
}

void TestMainWindowEvents::firstShowTakesTheVisionSettings_data()
{
    QTest::addColumn<int>("thresholdUp");   // byte at 1012
    QTest::addColumn<int>("thresholdDown"); // 16 bits at 1014
    QTest::addColumn<int>("factorUp");      // mm per pixel x 1e6 at 1016
    QTest::addColumn<int>("factorDown");    // at 1020
    QTest::addColumn<int>("upUsed");
    QTest::addColumn<int>("downUsed");
    QTest::addColumn<double>("scaleUp");
    QTest::addColumn<double>("scaleDown");

    // One below both lower limits: 99 becomes 130 and 29999 becomes 0.044. The down values get no
    // such repair: 0x1FF keeps its low byte, 0xFF, and 12 / 1e6 gives 0.000012.
    QTest::newRow("99, 29999") << 99 << 0x1FF << 29999 << 12 << 130 << 0xFF << 0.044 << 0.000012;
    // The lowest up values taken as they are: 100, and 30000 / 1e6 = 0.03.
    QTest::newRow("100, 30000") << 100 << 7 << 30000 << 0 << 100 << 7 << 0.03 << 0.0;
    // The highest up values still taken: 150, and 60000 / 1e6 = 0.06.
    QTest::newRow("150, 60000") << 150 << 255 << 60000 << 90000 << 150 << 255 << 0.06 << 0.09;
    // One above both upper limits, so the up camera falls back to 130 and 0.044 again.
    QTest::newRow("151, 60001") << 151 << 0 << 60001 << 1000000 << 130 << 0 << 0.044 << 1.0;
    // A negative up factor is replaced, while a negative down factor keeps its sign: -5 / 1e6 =
    // -0.000005.
    QTest::newRow("0, negative") << 0 << 0 << -44000 << -5 << 130 << 0 << 0.044 << -0.000005;
}

void TestMainWindowEvents::firstShowTakesTheVisionSettings()
{
    QFETCH(int, thresholdUp);
    QFETCH(int, thresholdDown);
    QFETCH(int, factorUp);
    QFETCH(int, factorDown);
    QFETCH(int, upUsed);
    QFETCH(int, downUsed);
    QFETCH(double, scaleUp);
    QFETCH(double, scaleDown);

    g_pMachine = new Machine;
    // The settings' places come from the dictionary.
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
    // Two values two bytes apart, at 1012 and 1014; the factors below lie four apart, at 1016 and
    // 1020.
    QVERIFY(HoldSysValues(1012, {thresholdUp, thresholdDown}, 2));
    QVERIFY(HoldSysValues(1016, {factorUp, factorDown}));

    Build();
    m_window->show();
    QCOMPARE(int(m_window->m_vision.m_nThresholdUp), upUsed);
    QCOMPARE(int(m_window->m_vision.m_nThresholdDown), downUsed);
    // One controller unit is 1e-6, so this tolerance absorbs only floating-point rounding.
    QVERIFY(qAbs(m_window->m_vision.m_dFactorUp - scaleUp) < 1e-12);
    QVERIFY(qAbs(m_window->m_vision.m_dFactorDown - scaleDown) < 1e-12);
}

void TestMainWindowEvents::firstShowRunsOnce()
{
    // The camera alarm below depends on no camera being found.
    if (QFile::exists(QStringLiteral("/dev/video0")))
        QSKIP("a camera is plugged in");
    qunsetenv("SMT_SIM_CAMERA"); // no camera: the camera alarm
    QueuedRecorder<S_EventLog> logged(g_pEventLogInfo, &EventLogInfo::RecLogNew);
    Build();
    QVERIFY(!m_window->IsTimerRunning());
    m_window->show();
    QVERIFY(m_window->m_bShown);
    QVERIFY(m_window->IsTimerRunning());
    QVERIFY(HasAlarm(ControllerIds::kAlarmCameraOpen));
    // The alarm is there as soon as show returns, but the recorded event arrives through the event
    // loop, hence the retry.
    QTRY_COMPARE(Count(logged.Values(), 4, 1), 1);

    // Shown again after a hide: no second start event, no second alarm.
    while (g_pEventLogInfo->TakeFirstAlarm()) {
    }
    m_window->hide();
    QVERIFY(!m_window->IsTimerRunning());
    m_window->show();
    QVERIFY(m_window->IsTimerRunning());
    // Gives a second start event time to arrive; without the wait the count would still be 1 even
    // if one were queued.
    QTest::qWait(50);
    QCOMPARE(Count(logged.Values(), 4, 1), 1);
    QVERIFY(!HasAlarm(ControllerIds::kAlarmCameraOpen));
}

void TestMainWindowEvents::disksFollowedIntoTheFlags()
{
    QTemporaryDir root;
    const QString a = root.filePath(QStringLiteral("diskA"));
    const QString b = root.filePath(QStringLiteral("diskB"));
    Build();
    UsbDiskWatcher& watcher = m_window->m_usbDiskWatcher;
    // Directories stand in for disks: one that exists counts as plugged in. Neither exists yet, so
    // the first poll finds none.
    watcher.SetStandInDirs({a, b});
    watcher.Poll();
    QVERIFY(!m_window->m_bUsbDisk);

    QVERIFY(QDir().mkpath(a));
    watcher.Poll();
    QVERIFY(m_window->m_bUsbDisk);
    QCOMPARE(m_window->m_strUsbDiskPath, a);
    QVERIFY(QDir().mkpath(b));
    watcher.Poll();
    // With both present, the one that came last is used.
    QCOMPARE(m_window->m_strUsbDiskPath, b);

    // Removing one of the two leaves the other in use.
    QVERIFY(QDir(b).removeRecursively());
    watcher.Poll();
    QVERIFY(m_window->m_bUsbDisk);
    QCOMPARE(m_window->m_strUsbDiskPath, a);
    QVERIFY(QDir(a).removeRecursively());
    watcher.Poll();
    QVERIFY(!m_window->m_bUsbDisk);
    QVERIFY(m_window->m_strUsbDiskPath.isEmpty());
}

void TestMainWindowEvents::challengeAndAnswer()
{
    Build();
    const QString challenge = m_window->m_strChallenge;
    QCOMPARE(challenge.size(), 10);
    const QString answer = m_window->AccessAnswer(0);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(answer).hasMatch());
    QCOMPARE(m_window->AccessAnswer(0), answer); // derived, the same each time
    QVERIFY(FormSmt::MakeAccessChallenge() != challenge);
}

void TestMainWindowEvents::noAnswerIsLoggedWithItsReason_data()
{
    QTest::addColumn<bool>("damaged"); // else a folder at the file's place
    QTest::addColumn<QString>("logged");
    // The warning names the absolute path, and the expected text has to match it exactly.
    const QString path = QFileInfo(AccessChallenge::DefaultSettingsPath()).absoluteFilePath();
    QTest::newRow("damaged file")
        << true
        << QStringLiteral("access settings: %1 is damaged (a line that is no setting) and lacks the challenge's "
                          "numbers; it is never written")
               .arg(path);
    QTest::newRow("a folder at the file's place")
        << false << QStringLiteral("access settings: cannot read or write %1").arg(path);
}

void TestMainWindowEvents::noAnswerIsLoggedWithItsReason()
{
    QFETCH(bool, damaged);
    QFETCH(QString, logged);
    const QString path = AccessChallenge::DefaultSettingsPath();
    QFile::remove(path);
    // Runs on every exit, a failed check included. Only one of the two calls fits what the row
    // created; the other fails without effect.
    auto removeFile = qScopeGuard([&path] {
        QFile::remove(path);
        QDir().rmdir(path);
    });
    if (damaged) {
        // Closed at the end of this block, so the line is on disk before the window is built.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("this line is no setting\n") > 0);
    } else {
        QVERIFY(QDir().mkdir(path));
    }
    Build();
    // Must come before the call that logs. It also makes the test fail if the warning never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
    QCOMPARE(m_window->AccessAnswer(0), QString());
}

QTEST_MAIN(TestMainWindowEvents)
#include "tst_mainwindowevents.moc"
