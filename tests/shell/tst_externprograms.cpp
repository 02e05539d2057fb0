// The programs handed work by the update page, the worker thread and the
// touch-calibration window: each is started with an argument list, and one
// that is missing or fails gives a clear message (and no restart).
#include "tests/common/SharedDialogsOnly.h"
#include "shell/DlgTouchCalib.h"
#include "shell/ExternProcessThread.h"
#include "shell/FormSmt.h"
#include "shell/FormSysUpdateSet.h"
#include "shell/ProgramRunner.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QLabel>
#include <QMutex>
#include <QScopeGuard>
#include <QtTest>

class TestExternPrograms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void threadRunsTheProgramOfItsMode_data();
    void threadRunsTheProgramOfItsMode();
    void missingProgramIsReportedClearly();
    void programThatDoesNotEndIsEndedWhileTheWindowLives();
    void updatePage_data();
    void updatePage();
    void touchCalibrationNeedsThreePresses();
    void touchCalibrationClosesByItself();

private:
    // Every run; programs named in m_failing fail (not installed when
    // m_missing).
    QStringList m_runs;
    QStringList m_failing;
    bool m_missing = false;
    QMutex m_lock;
};

void TestExternPrograms::initTestCase()
{
    // The calibration window may be the last one closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestExternPrograms::init()
{
    m_runs.clear();
    m_failing.clear();
    m_missing = false;
    ProgramRunner::SetRunner([this](const QString& program, const QStringList& args) {
        QMutexLocker lock(&m_lock);
        m_runs << (args.isEmpty() ? program : program + QLatin1Char(' ') + args.join(QLatin1Char(' ')));
        S_ProgramResult r;
        r.started = !(m_missing && m_failing.contains(program));
        r.exitCode = m_failing.contains(program) ? 2 : 0;
        return r;
    });
}

void TestExternPrograms::cleanup()
{
    ModalDriver::CancelAll();
    ProgramRunner::SetRunner(nullptr);
}

void TestExternPrograms::threadRunsTheProgramOfItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("program");
    QTest::newRow("conversion") << 0 << "Pellinor";
    QTest::newRow("update") << 1 << "Teslund";
    QTest::newRow("firmware") << 2 << "Brackwell";
    QTest::newRow("touch") << 3 << "ts_calibrate";
    QTest::newRow("mode 4") << 4 << QString();
    QTest::newRow("mode -1") << -1 << QString();
}

void TestExternPrograms::threadRunsTheProgramOfItsMode()
{
    QFETCH(int, mode);
    QFETCH(QString, program);
    ExternProcessThread thread(nullptr);
    thread.SetMode(mode);
    thread.start();
    QVERIFY(thread.wait(5000 * TimeScale()));
    if (program.isEmpty()) {
        QVERIFY(m_runs.isEmpty());
        QVERIFY(!thread.Result().started);
        QVERIFY(thread.FailureText().isEmpty());
    } else {
        QCOMPARE(m_runs, QStringList{QDir::currentPath() + QLatin1Char('/') + program});
        QVERIFY(thread.Result().Succeeded());
    }
}

void TestExternPrograms::missingProgramIsReportedClearly()
{
    ProgramRunner::SetRunner(nullptr); // the real runner; nothing of the kind is installed here
    ExternProcessThread thread(nullptr);
    thread.SetMode(1);
    thread.start();
    QVERIFY(thread.wait(10000 * TimeScale()));
    QVERIFY(!thread.Result().started);
    QCOMPARE(thread.FailureText(),
             QStringLiteral("程序%1/Teslund未安装或无法启动").arg(QDir::currentPath()));

    // A program that runs and fails gives its exit code.
    const S_ProgramResult failed = ProgramRunner::RunProcess(QStringLiteral("false"), {});
    QVERIFY(failed.started);
    QVERIFY(!failed.Succeeded());
    QCOMPARE(ProgramRunner::FailureText(QStringLiteral("false"), failed),
             QStringLiteral("程序false执行失败，返回码1"));
    QVERIFY(ProgramRunner::RunProcess(QStringLiteral("true"), {}).Succeeded());
}

void TestExternPrograms::programThatDoesNotEndIsEndedWhileTheWindowLives()
{
    // While the program runs the GUI's timers keep ticking; when its time
    // is up it is ended and reported, not waited for for ever.
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    const S_ProgramResult result = ProgramRunner::RunProcess(QStringLiteral("sleep"), {QStringLiteral("30")}, 400);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(result.started);
    QVERIFY(result.timedOut);
    QVERIFY(!result.Succeeded());
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QCOMPARE(ProgramRunner::FailureText(QStringLiteral("sleep"), result), QStringLiteral("程序sleep运行超时，已被终止"));
}

void TestExternPrograms::updatePage_data()
{
    QTest::addColumn<bool>("software");
    QTest::addColumn<bool>("missing");
    QTest::newRow("software") << true << false;
    QTest::newRow("software missing") << true << true;
    QTest::newRow("firmware") << false << false;
    QTest::newRow("firmware missing") << false << true;
}

void TestExternPrograms::updatePage()
{
    QFETCH(bool, software);
    QFETCH(bool, missing);
    const QString program = software ? QStringLiteral("./Teslund") : QStringLiteral("./Brackwell");
    if (missing) {
        m_failing << program;
        m_missing = true;
    }
    FormSysUpdateSet page;
    page.show();
    SharedDialogsOnly shown;
    if (software)
        page.btnSoftUpdateClicked();
    else
        page.btnFirmwareUpdateClicked();

    QCOMPARE(m_runs, QStringList{program + QStringLiteral(" -qws")});
    QStringList expected;
    if (software)
        expected << QStringLiteral("将更新文件放置在U盘根目录下，并将U盘连接至机器");
    if (missing)
        expected << QStringLiteral("程序%1未安装或无法启动").arg(program);
    QCOMPARE(shown.dialogs.tips, expected);
    QCOMPARE(shown.stray.texts, QStringList());
}

void TestExternPrograms::touchCalibrationNeedsThreePresses()
{
    DlgTouchCalib::s_nTickCount = -1000; // no closing by ticks here
    DlgTouchCalib::s_nPressCount = 0;
    const QString tool = QStringLiteral("./ts_calibrate");
    m_failing << tool;

    // A failing calibration is shown and restarts nothing.
    QString tip;
    {
        DlgTouchCalib dlg(nullptr);
        QVERIFY(dlg.isVisible());
        QTest::mouseClick(&dlg, Qt::LeftButton);
        QTest::mouseClick(&dlg, Qt::LeftButton);
        QVERIFY(m_runs.isEmpty());
        ModalDriver::WhenModal([&tip](QWidget* w) {
            tip = w->findChild<QLabel*>(QStringLiteral("label_context"))->text();
            ModalDriver::Press(w, QStringLiteral("确定"));
        });
        QTest::mouseClick(&dlg, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }
    QCOMPARE(m_runs, QStringList{tool});
    QCOMPARE(tip, QStringLiteral("程序./ts_calibrate执行失败，返回码2"));

    // A calibration that succeeded restarts the panel.
    m_runs.clear();
    m_failing.clear();
    DlgTouchCalib::s_nPressCount = 0;
    {
        DlgTouchCalib dlg(nullptr);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(&dlg, Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }
    QCOMPARE(m_runs, (QStringList{tool, QStringLiteral("reboot")}));

    // The presses are counted for the whole run: no second calibration.
    m_runs.clear();
    DlgTouchCalib dlg(nullptr);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&dlg, Qt::LeftButton);
    QVERIFY(m_runs.isEmpty());
    QCOMPARE(DlgTouchCalib::s_nPressCount, 6);
}

void TestExternPrograms::touchCalibrationClosesByItself()
{
    DlgTouchCalib::s_nTickCount = 0;
    DlgTouchCalib::s_nPressCount = 3; // past the calibration
    DlgTouchCalib first(nullptr);
    QVERIFY(first.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!first.isVisible(), 4000 * TimeScale());
    QCOMPARE(DlgTouchCalib::s_nTickCount, 4);
    // The count is not reset: a second window closes at its first tick.
    DlgTouchCalib second(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!second.isVisible(), 1000 * TimeScale());
    QCOMPARE(DlgTouchCalib::s_nTickCount, 5);
    QVERIFY(m_runs.isEmpty());
}

QTEST_MAIN(TestExternPrograms)
#include "tst_externprograms.moc"
