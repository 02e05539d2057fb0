// The answer to the controller's measure request, as the simulated
// controller receives it: every combination of capture, measurement, visual
// detection and visual assist gives its exact frame.
#include "../common/CommandFrames.h"
#include "../common/EventLogChecks.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/ShellState.h"
#include "program/ProgramFileLoadMgr.h"
#include "shell/VisionRequest.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tests/common/TimeScale.h"

#include <QtTest>

#include <memory>

namespace {

// The main window's part: the request the receive loop stores and the
// correction the answer frame reads.
class Window : public ShellState
{
public:
    // The window registers itself for as long as it exists, so init() has it in place before any
    // request can arrive, and cleanup() withdraws it before the link is deleted.
    Window() { ShellAccess::Register(this); }
    ~Window() override { ShellAccess::Register(nullptr); }
    int CurrentPageId() const override { return 3; }
    void SetVisualRequest(float angleDegrees, int stack) override
    {
        angle = angleDegrees;
        this->stack = stack;
    }
    void SetAtTarget(bool) override {}
    // Gives back what the handler last wrote into correction. That makes it the link between the
    // measurement and the bytes of the answer frame.
    VisualResult CurrentVisualResult() const override
    {
        VisualResult r;
        r.x = correction.x;
        r.y = correction.y;
        r.angle = correction.angle;
        return r;
    }
    void Words(qint32& a, qint32& b) const override { a = b = 0; }

    // Atomic, because the receive loop may store the request on another thread than the one that
    // reads it for Handle().
    std::atomic<float> angle{0};
    std::atomic<int> stack{-1};
    S_VisualResult correction;
    S_VisualResult measured;
};

// Builds the payload of an answer: three signed words, low byte first. -50 is 0xFFCE and becomes
// CE FF; 123 is 0x007B and becomes 7B 00. The cast to unsigned comes before the shift so that a
// negative word yields its plain high byte.
QByteArray Words(qint16 x, qint16 y, qint16 a)
{
    QByteArray p;
    for (qint16 w : {x, y, a}) {
        p.append(char(quint16(w) & 0xFF));
        p.append(char(quint16(w) >> 8));
    }
    return p;
}

// As long as a correction of three words, so a failure frame has the same size as a measured one.
const QByteArray kFail = QByteArray(6, char(0xA5));

} // namespace

using EventLogChecks::HasAlarm;

// Runs the real receive path against the simulated controller: a measure request travels over the
// port to Machine, its signal calls the handler, and the answer is read back from the simulator.
// Camera, measurement and operator tip are hooks that each test replaces. Everything is rebuilt
// for each data row, so no counter, program or switch carries over.
class TestVisionAnswer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerMatrix_data();
    void answerMatrix();
    void secondRequestWhileTipIsOpenIsNotMeasured_data();
    void secondRequestWhileTipIsOpenIsNotMeasured();
    void noProgramNoAnswer();

private:
    void SetSwitches(bool detect, bool assist);
    int CommandsNamed(const QString& name) const;

    CtrlSim m_sim;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<VisionRequestHandler> m_handler;
    int m_nTaken = 0;
    int m_nTips = 0;
};

// The order matters: the simulator must run before its port path can be opened, and the window
// must be registered before Machine starts to deliver requests. The handler is given the window's
// own correction, the one CurrentVisualResult() reads.
void TestVisionAnswer::init()
{
    Machine::ResetLastSeen();
    QVERIFY(m_sim.Start());
    m_ctrl = std::make_unique<SimMachine>(m_sim);
    g_pEventLogInfo = new EventLogInfo;
    g_pMachineComm = new MachineComm(m_sim.PortPath());
    g_pMachineComm->m_nBaud = 115200;
    QVERIFY(g_pMachineComm->OpenPort());
    g_pMachineComm->Start();
    m_window = std::make_unique<Window>();
    g_pMachine = new Machine;
    QCOMPARE(g_pMachine->LoadParamInfo(QStringLiteral(SMT_BINARY_DIR "/smt_param.db")), 0);
    g_bOnline = true;

    m_handler = std::make_unique<VisionRequestHandler>(m_window->correction, m_window->measured);
    m_handler->m_hooks.mmPerPixel = [] { return 0.04; };
    m_handler->m_hooks.showCameraTip = [this] { ++m_nTips; };
    // Angle and stack are read when the slot runs, not when the signal is sent. Deleting
    // g_pMachine in cleanup() also ends this connection, so a later row is not handled twice.
    connect(g_pMachine, &Machine::VisualEcCalib, this,
            [this] { m_handler->Handle(m_window->angle, m_window->stack); });
    m_nTaken = 0;
    m_nTips = 0;
}

// Takes things down from the user to the used: handler, machine, window, link, and the simulator
// last, since the link's port belongs to it.
void TestVisionAnswer::cleanup()
{
    m_handler.reset();
    delete g_pMachine;
    g_pMachine = nullptr;
    g_bOnline = false;
    m_window.reset();
    delete g_pMachineComm;
    g_pMachineComm = nullptr;
    delete g_pEventLogInfo;
    g_pEventLogInfo = nullptr;
    m_ctrl.reset();
    m_sim.Stop();
}

void TestVisionAnswer::SetSwitches(bool detect, bool assist)
{
    m_ctrl->SetBits(SimStatus::VisualDetect, detect);
    m_ctrl->SetBits(SimStatus::VisuCalib, assist);
    m_ctrl->SetRunState(SimStatus::Continuous);
    QVERIFY(m_ctrl->SendStatus());
    // The run state is awaited first because it shows that the status has arrived. A switch
    // expected to be off could match before that, and the comparison would prove nothing.
    QTRY_VERIFY(g_pMachine->IsRunContinue());
    QTRY_COMPARE(g_pMachine->IsVisualDetectOpen(), detect);
    QCOMPARE(g_pMachine->IsVisuCalibOpen(), assist);
}

int TestVisionAnswer::CommandsNamed(const QString& name) const
{
    return NamedCommandsReceived(m_sim.Received(), *g_pMachine, name);
}

// Capture and measurement results are set independently. By the rows, 0 is a measured part, 7 no
// target and 8 a size mismatch; stopped and alarm92 are the side effects expected besides the
// payload.
void TestVisionAnswer::answerMatrix_data()
{
    QTest::addColumn<bool>("captureOk");
    QTest::addColumn<int>("result");
    QTest::addColumn<float>("dx"); // pixels; 0.04 mm per pixel
    QTest::addColumn<float>("dy");
    QTest::addColumn<float>("dAngle");
    QTest::addColumn<bool>("detect");
    QTest::addColumn<bool>("assist");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("alarm92");

    const QByteArray corr = Words(123, -50, 234);
    // 1.234 mm, -0.5 mm and 2.349 degrees: hundredths, fraction cut off.
    QTest::newRow("measured") << true << 0 << 30.85f << -12.5f << 2.349f << false << false << corr << false << false;
    QTest::newRow("measured, detect, assist") << true << 0 << 30.85f << -12.5f << 2.349f << true << true << corr << false << false;
    // Tells cutting off from rounding: -30.975 px times 0.04 is -1.239 mm, or -123.9 hundredths,
    // sent as -123; -0.019 degrees is -1.9 hundredths, sent as -1. Rounding, to nearest or
    // downwards, would give -124 and -2.
    QTest::newRow("measured, negative") << true << 0 << -30.975f << 0.0f << -0.019f << true << false << Words(-123, 0, -1) << false << false;
    QTest::newRow("no target") << true << 7 << 0.f << 0.f << 0.f << false << false << Words(0, 0, 0) << false << false;
    QTest::newRow("no target, assist") << true << 7 << 0.f << 0.f << 0.f << false << true << Words(0, 0, 0) << false << false;
    QTest::newRow("no target, detect") << true << 7 << 0.f << 0.f << 0.f << true << false << kFail << false << false;
    QTest::newRow("size mismatch") << true << 8 << 0.f << 0.f << 0.f << false << false << Words(0, 0, 0) << false << false;
    // The alarm is expected only when detection is on. Assist is on as well, yet nothing stops,
    // because the capture itself succeeded.
    QTest::newRow("size mismatch, detect") << true << 8 << 0.f << 0.f << 0.f << true << true << kFail << false << true;
    // The measurement refuses the frame of a failed capture (no target):
    // only visual detection turns that into the failure frame; visual
    // assist stops the machine and asks for a restart.
    QTest::newRow("bad frame") << false << 7 << 0.f << 0.f << 0.f << false << false << Words(0, 0, 0) << false << false;
    QTest::newRow("bad frame, detect") << false << 7 << 0.f << 0.f << 0.f << true << false << kFail << false << false;
    QTest::newRow("bad frame, assist") << false << 7 << 0.f << 0.f << 0.f << false << true << Words(0, 0, 0) << true << false;
    QTest::newRow("bad frame, detect, assist") << false << 7 << 0.f << 0.f << 0.f << true << true << kFail << true << false;
}

void TestVisionAnswer::answerMatrix()
{
    QFETCH(bool, captureOk);
    QFETCH(int, result);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(float, dAngle);
    QFETCH(bool, detect);
    QFETCH(bool, assist);
    QFETCH(QByteArray, payload);
    QFETCH(bool, stopped);
    QFETCH(bool, alarm92);

    // An empty program will do, but one must be installed: without it no answer is sent, as
    // noProgramNoAnswer() checks.
    g_pMachine->InstallWorkFile(new ProgramFileLoadMgr);
    SetSwitches(detect, assist);
    int measured = 0;
    float askedAngle = 0;
    m_handler->m_hooks.takeFrame = [&] { ++m_nTaken; return captureOk; };
    m_handler->m_hooks.measure = [&](float angle, S_VisualResult*, float c[3], int, int) {
        ++measured;
        askedAngle = angle;
        c[0] = dx;
        c[1] = dy;
        c[2] = dAngle;
        return result;
    };
    // Drops the frames of the set-up, so that the stop count and the last frame below belong to
    // this request.
    m_sim.ClearReceived();

    QVERIFY(m_ctrl->RequestMeasure(-1250, 4));
    QTRY_VERIFY_WITH_TIMEOUT(m_ctrl->VisionAnswers().size() >= 1, 3000 * TimeScale());
    const QList<SimVisionAnswer> answers = m_ctrl->VisionAnswers();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].bytes.toHex(' '), SimFrames::Build(0x80, 6, payload).toHex(' '));
    QCOMPARE(answers[0].bytes.size(), 23);

    QCOMPARE(m_nTaken, 1);
    // Holds for the failed captures too: the measurement is still called, and its result decides
    // the answer.
    QCOMPARE(measured, 1);
    // The request carries hundredths of a degree, so -1250 reaches the measurement as -12.5.
    QCOMPARE(askedAngle, -12.5f);
    QCOMPARE(CommandsNamed(QStringLiteral("CmdStop")), stopped ? 1 : 0);
    QCOMPARE(m_nTips, stopped ? 1 : 0);
    if (stopped) // the machine is stopped before it is answered
        QVERIFY(SimVisionAnswer::IsVisionAnswer(m_sim.Received().last()));
    QCOMPARE(HasAlarm(92), alarm92);
}

void TestVisionAnswer::secondRequestWhileTipIsOpenIsNotMeasured_data()
{
    QTest::addColumn<bool>("detect");
    QTest::newRow("detection off: no correction") << false;
    QTest::newRow("detection on: failure") << true;
}

// Checks that a request arriving while the tip is open is answered at once, without a capture, a
// measurement or a second stop.
void TestVisionAnswer::secondRequestWhileTipIsOpenIsNotMeasured()
{
    QFETCH(bool, detect);
    g_pMachine->InstallWorkFile(new ProgramFileLoadMgr);
    SetSwitches(detect, true);
    // The first capture fails, the later ones succeed.
    m_handler->m_hooks.takeFrame = [this] { ++m_nTaken; return m_nTaken > 1; };
    int measured = 0;
    m_handler->m_hooks.measure = [&](float, S_VisualResult*, float c[3], int, int) {
        ++measured;
        c[0] = c[1] = 10;
        c[2] = 1;
        return m_nTaken > 1 ? 0 : 7;
    };
    // While the operator reads the tip, the controller asks again.
    m_handler->m_hooks.showCameraTip = [this] {
        ++m_nTips;
        QVERIFY(m_handler->IsBusy());
        QVERIFY(m_ctrl->RequestMeasure(0, 1));
        // Waiting here runs the event loop inside the hook, as an open dialog would, so the second
        // request is handled before the first Handle() returns. Two answers at this point also
        // show that the first was sent before the tip opened.
        QTRY_COMPARE(m_ctrl->VisionAnswers().size(), 2);
    };
    m_sim.ClearReceived();
    QVERIFY(m_ctrl->RequestMeasure(0, 1));
    QTRY_COMPARE(m_nTips, 1);
    // The handler stays busy until the hook has returned; a request sent earlier would again go
    // unmeasured.
    QTRY_VERIFY(!m_handler->IsBusy());
    const QList<SimVisionAnswer> answers = m_ctrl->VisionAnswers();
    QCOMPARE(answers.size(), 2);
    for (const SimVisionAnswer& a : answers) {
        QCOMPARE(a.failed, detect);
        if (!detect)
            QVERIFY(a.x == 0 && a.y == 0 && a.angle == 0);
    }
    QCOMPARE(m_nTaken, 1);
    QCOMPARE(measured, 1);
    QCOMPARE(CommandsNamed(QStringLiteral("CmdStop")), 1);

    // Once the tip is closed requests are measured again.
    QVERIFY(m_ctrl->RequestMeasure(0, 1));
    QTRY_VERIFY_WITH_TIMEOUT(m_ctrl->VisionAnswers().size() >= 3, 3000 * TimeScale());
    QVERIFY(!m_ctrl->VisionAnswers().last().failed);
    // 10 px times 0.04 mm is 0.4 mm, or 40 hundredths. This is the second capture, the first that
    // the hook lets succeed.
    QCOMPARE(m_ctrl->VisionAnswers().last().x, qint16(40));
    QCOMPARE(measured, 2);
}

void TestVisionAnswer::noProgramNoAnswer()
{
    QVERIFY(!g_pMachine->LoadMgr());
    m_handler->m_hooks.takeFrame = [this] { ++m_nTaken; return true; };
    m_sim.ClearReceived();
    QVERIFY(m_ctrl->RequestMeasure(0, 1));
    // The capture proves that the request arrived, so the missing answer is not just a lost
    // request. The fixed wait then gives an unwanted answer time to show up.
    QTRY_COMPARE(m_nTaken, 1);
    QTest::qWait(300);
    QCOMPARE(m_ctrl->VisionAnswers().size(), 0);
}

QTEST_MAIN(TestVisionAnswer)
#include "tst_visionanswer.moc"
