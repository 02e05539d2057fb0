// The program's start-up as main runs it: the settings of the working
// directory, then the main window against the simulated controller, and
// its shut-down: the home page asks to confirm the reset and sends the
// machine to its origin (pictures of it: tst_operatorscreens).

#include "../common/ModalDriver.h"
#include "tests/program/ProgramTestSupport.h"
#include "tests/app/ProgramStart.h"
#include "app/SerialStartup.h"
#include "app/StartupSteps.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineCommTest.h"
#include "core/PcbTransform.h"
#include "core/SysCompensation.h"
#include "core/SystemSettings.h"
#include "core/base/HelpInfo.h"
#include "shell/FormMain.h"
#include "shell/FormSmt.h"
#include "shell/OperatorDialogBoxes.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimManual.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

namespace {

// Copies a file into the working directory under its bare name. QFile::copy does not overwrite, so
// a copy left by an earlier run is removed first. QVERIFY2 returns from this helper only: a failed
// copy marks the test failed while the caller goes on with its next file.
void CopyIn(const QString& from)
{
    const QString to = QFileInfo(from).fileName();
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
}

} // namespace

// The tests share the program's globals and the files of the working directory, so each sets or
// removes what it depends on. QtTest runs the slots in the order declared here.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void setUpWithoutSettingsFile();
    void setUpWithSettingsFile();
    void mainWindowComesUpOnlineAndShutsDown();
    void recordsDatabaseTroubleIsShown_data();
    void recordsDatabaseTroubleIsShown();
};

void TestStartup::initTestCase()
{
    // Set for the whole process, so it also holds for the simulator that a later test creates.
    qputenv("SMT_SIM_CAMERA", "1");
    CopyIn(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"));
    for (const char* lang : {"Chinese", "English", "Taiwan"})
        CopyIn(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(QLatin1String(lang)));
    CopyIn(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
}

void TestStartup::setUpWithoutSettingsFile()
{
    QFile::remove(QStringLiteral("smt.ini"));
    // Values that differ from the expected ones, so that the checks below pass only if the set-up
    // really overwrites them: 7 must become 0, 9.0 become 0.0, and the two zeros become 100 and 2.
    g_nLanguage = 7;
    g_dSysXCp = 9.0;
    g_nSysVSDelay = 0;
    g_nCalibType = 0;

    QTranslator translator;
    const S_SystemSettings s = SetUpApplication(*qApp, translator);

    QCOMPARE(g_nLanguage, 0);
    QCOMPARE(g_dSysXCp, 0.0);
    QCOMPARE(g_nSysVSDelay, 100);
    QCOMPARE(g_nCalibType, 2);
    QCOMPARE(s.uiStyle, 1);
    // smt_Chinese.qm of the working directory is loaded and installed.
    QVERIFY(!translator.isEmpty());
    QCOMPARE(QApplication::font().family(), QStringLiteral("wenquanyi"));
    QCOMPARE(QApplication::font().pointSize(), 12);
    QFile qss(QStringLiteral("smt.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    // Compared with the whole file decoded as UTF-8, so a sheet cut short or wrongly decoded is
    // noticed.
    QCOMPARE(qApp->styleSheet(), QString::fromUtf8(qss.readAll()));
    QVERIFY(!g_HelpInfo.m_helpTexts.isEmpty());
    QVERIFY(!QApplication::windowIcon().isNull());
    // The run control's tips and questions reach the operator.
    QVERIFY(dynamic_cast<OperatorDialogBoxes*>(CurrentOperatorDialogs()));
    // The translator is a local of this test; taking it out keeps later tests from translating
    // through it.
    QCoreApplication::removeTranslator(&translator);
}

void TestStartup::setUpWithSettingsFile()
{
    {
        // The inner block ends the writer's life before SetUpApplication reads the settings.
        SettingsFile ini;
        ini.setValue(QStringLiteral("Language/language"), QStringLiteral("LANGUAGE_ENGLISH"));
        ini.setValue(QStringLiteral("SysSet/SysAngleCp"), 0.5);
        ini.setValue(QStringLiteral("SysSet/SysXCp"), -2.5);
        ini.setValue(QStringLiteral("SysSet/SysYCp"), 1.25);
        // 500 is the largest delay accepted and 3, below, the largest calibration type. Both
        // differ from the defaults 100 and 2, so an ignored file would show.
        ini.setValue(QStringLiteral("SysSet/SysVSDelay"), 500);
        ini.setValue(QStringLiteral("SysSet/CalibType"), 3);
    }
    QTranslator translator;
    SetUpApplication(*qApp, translator);

    QCOMPARE(g_nLanguage, 1);
    QCOMPARE(g_dSysAngleCp, 0.5);
    QCOMPARE(g_dSysXCp, -2.5);
    QCOMPARE(g_dSysYCp, 1.25);
    QCOMPARE(g_nSysVSDelay, 500);
    QCOMPARE(g_nCalibType, 3);
    // The English translator is the one installed.
    QCOMPARE(QCoreApplication::translate("dlgMachineCheck", "全自动视觉贴片机"),
             QStringLiteral("Automatic Vision Pick-and-Place Machine"));
    QVERIFY(!translator.isEmpty());
    QCoreApplication::removeTranslator(&translator);
    // Later tests must not start with these compensations and the English language.
    QFile::remove(QStringLiteral("smt.ini"));
}

void TestStartup::mainWindowComesUpOnlineAndShutsDown()
{
    // Declared before the controller and the manual commands built on it, so it is destroyed after
    // them.
    CtrlSim sim;
    QTranslator translator;
    S_SystemSettings settings;
    // Fills the settings that the main window is then created with, so it has to come first.
    QVERIFY(StartProgramSettings(sim, translator, &settings));

    // The self-check runs first; then the home page asks about the reset.
    QVERIFY(CreateMainWindowConfirmingReset(settings));

    // A failed QVERIFY returns from the test, so this null check guards the uses of the window
    // below.
    QVERIFY(g_pFormSmt);
    QVERIFY(g_bOnline);
    QVERIFY(g_pMachine);
    QVERIFY(g_pMachineComm->isRunning());
    QVERIFY(g_pFormSmt->isVisible());
    QCOMPARE(g_pFormSmt->size(), QSize(1024, 576));
    QCOMPARE(g_pFormSmt->CurrentPageId(), 1);
    QVERIFY(qobject_cast<FormMain*>(g_pFormSmt->m_pHomePage));
    QVERIFY(g_pFormSmt->m_pHomePage->isVisible());

    // The reset goes out once the question was answered; the controller
    // reports the arrival and the waiting ends.
    SimMachine controller(sim);
    // The number is asked of the running machine. The same number then tells the simulator which
    // command means "to origin" and picks out the matching frame below.
    const int origin = g_pMachine->GetCmdNumber(QStringLiteral("CmdToOrigZeroV"), 50);
    SimManualCommands numbers;
    numbers.toOrigin = quint16(origin);
    SimManual manual(sim, controller, numbers);
    // Runs the event loop until the flag drops or the time is up; a plain QVERIFY would check
    // before the arrival could be handled.
    QTRY_VERIFY(!g_pFormSmt->m_bResetRequest);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!(w->isVisible() && w->objectName() == QLatin1String("DlgWaiting")));
    // Counts the frames that carry the origin command. Its number stands in the first two data
    // bytes, low byte first: 0x2C 0x01 reads as 0x2C + 0x100 = 300. The size is tested before the
    // bytes are read, and the quint8 casts keep a byte above 0x7F from turning negative.
    int originSent = 0;
    for (const ReceivedFrame& f : sim.Received())
        originSent += f.type == 0x11 && f.id == 50 && f.data.size() >= 2
                && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == origin
            ? 1
            : 0;
    // Zero would mean that the reset never went out, two that it was sent twice.
    QCOMPARE(originSent, 1);
    // The clock's first tick.
    const QLabel* clock = g_pFormSmt->findChild<QLabel*>(QStringLiteral("label_time"));
    QVERIFY(clock);
    QTRY_VERIFY(!clock->text().isEmpty());

    // Closing the window closes the machine down, the link still running.
    QPointer<FormSmt> window = g_pFormSmt;
    window->close();
    // The QPointer turns null when the window is destroyed, which may happen only after close()
    // has returned, so the event loop has to run.
    QTRY_VERIFY(window.isNull());
    QVERIFY(!g_pMachine);
    QVERIFY(!g_pMachineComm);
    QVERIFY(!g_pEventLogInfo);
    QVERIFY(!g_pFormSmt);
    QCoreApplication::removeTranslator(&translator);
}

void TestStartup::recordsDatabaseTroubleIsShown_data()
{
    // "state" selects how smt.db is prepared; "shown" is text the message must contain, and empty
    // means that neither message nor alarm may appear.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in order") << "" << "";
    QTest::newRow("corrupt") << "corrupt" << "smt.db.damaged-";
    QTest::newRow("cannot be written") << "unwritable" << "smt.db";
}

void TestStartup::recordsDatabaseTroubleIsShown()
{
    QFETCH(QString, state);
    QFETCH(QString, shown);
    // Every row starts without a database. The "in order" row adds nothing, so a missing smt.db
    // must count as no trouble.
    QFile::remove(QStringLiteral("smt.db"));
    QDir(QStringLiteral("smt.db-journal")).removeRecursively();
    if (state == QLatin1String("corrupt")) {
        QFile file(QStringLiteral("smt.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    } else if (state == QLatin1String("unwritable")) {
        // The first check has to succeed, so that the journal directory made next is the only
        // obstacle.
        QVERIFY(CheckRecordsDatabase().outcome == S_RecordsDbCheck::Ok);
        // A directory occupying the journal's name keeps a journal file from being created there,
        // which blocks writing even for a user whom file permissions would not stop.
        QVERIFY(QDir().mkdir(QStringLiteral("smt.db-journal")));
    }
    RecordingSink sink;
    EventLogInfo log;
    const bool ok = ReportRecordsDatabase(CheckRecordsDatabase(), &log);
    // Cleaned up before the comparisons: a failing QCOMPARE returns at once and would leave the
    // directory and the damaged copies to the next row.
    QDir(QStringLiteral("smt.db-journal")).removeRecursively();
    for (const QString& name : QDir().entryList({QStringLiteral("smt.db.damaged-*")}))
        QFile::remove(name);

    QCOMPARE(ok, shown.isEmpty());
    QCOMPARE(sink.messages.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QVERIFY2(sink.messages.first().contains(shown), qPrintable(sink.messages.first()));
    const QList<S_AlarmInfo> alarms = log.ActiveAlarms();
    QCOMPARE(alarms.size(), shown.isEmpty() ? 0 : 1);
    // The "in order" row has no alarm, and first() must not be called on an empty list.
    if (!alarms.isEmpty())
        QCOMPARE(alarms.first().code, 94);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
