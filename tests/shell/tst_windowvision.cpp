// The main window's answers to the controller's measure requests, with its
// own camera hand-over and the synthetic camera: each stack of the sample
// program is measured at its size, a wait that timed out measures what the
// buffer holds without stopping the machine, and a failed capture stops it
// once and leaves no earlier target on the picture.

#include "../common/MainWindowOnLink.h"
#include "tests/common/SharedDialogsOnly.h"
#include "program/ProgramFileLoadMgr.h"
#include "tools/ctrlsim/SimMachine.h"
#include "vision/CameraCaptureThread.h"
#include "tests/common/TimeScale.h"

#include <QScopeGuard>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QString kProgram = QStringLiteral("demo.dpv");
const int kWait = 5000 * TimeScale();

// Pixels of the display image in the colour the measured target is drawn in.
int TargetPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(12, 133, 243) ? 1 : 0;
    return n;
}

} // namespace

class TestWindowVision : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyStackOfTheSampleProgramIsMeasured_data();
    void everyStackOfTheSampleProgramIsMeasured();
    void timedOutWaitMeasuresTheBufferWithoutStopping();
    void failedCaptureStopsAndForgetsTheTarget();

private:
    void SetSwitches(bool detect, bool assist);
    void StartCapture();
    int StopCommands() const;
    SimVisionAnswer Request(qint16 angle, int stack);

    MainWindowOnLink m_link;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<CameraCaptureThread> m_capture;
};

void TestWindowVision::init()
{
    QDir().mkpath(QStringLiteral("Files"));
    QFile::remove(QStringLiteral("Files/") + kProgram);
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/") + kProgram,
                        QStringLiteral("Files/") + kProgram));
    QVERIFY(m_link.Open());
    m_ctrl = std::make_unique<SimMachine>(*m_link.sim);
    auto* program = new ProgramFileLoadMgr;
    program->ReadProgramFileInfo(kProgram);
    QCOMPARE(program->GetStackCount(), 3);
    g_pMachine->InstallWorkFile(program);
    FormSmt* window = m_link.window;
    window->m_vision.m_pCamera->SetSwitchDelay(0);
    window->m_vision.m_pCamera->Sim()->SetFrameInterval(0);
    // The scale the window repairs the controller's to.
    QCOMPARE(window->m_vision.m_dFactorUp, 0.044);
}

void TestWindowVision::cleanup()
{
    if (m_capture) {
        m_capture->m_bStop = true;
        m_capture->wait();
        m_capture.reset();
    }
    m_link.Close();
    m_ctrl.reset();
}

void TestWindowVision::SetSwitches(bool detect, bool assist)
{
    m_ctrl->SetBits(SimStatus::VisualDetect, detect);
    m_ctrl->SetBits(SimStatus::VisuCalib, assist);
    QVERIFY(m_ctrl->SendStatus());
    QTRY_COMPARE(g_pMachine->IsVisualDetectOpen(), detect);
    QTRY_COMPARE(g_pMachine->IsVisuCalibOpen(), assist);
}

void TestWindowVision::StartCapture()
{
    m_capture = std::make_unique<CameraCaptureThread>(&m_link.window->m_vision,
                                                      &m_link.window->m_frameHandOver);
    m_capture->start();
}

int TestWindowVision::StopCommands() const
{
    quint8 frame[64] = {};
    const int len = g_pMachine->BuildNamedCmdFrame(50, QStringLiteral("CmdStop"), frame, sizeof frame);
    const QByteArray expected(reinterpret_cast<const char*>(frame), len);
    int n = 0;
    for (const ReceivedFrame& f : m_link.sim->Received())
        n += f.bytes == expected ? 1 : 0;
    return n;
}

SimVisionAnswer TestWindowVision::Request(qint16 angle, int stack)
{
    const int before = m_ctrl->VisionAnswers().size();
    if (!m_ctrl->RequestMeasure(angle, stack))
        return SimVisionAnswer();
    if (!QTest::qWaitFor([&] { return m_ctrl->VisionAnswers().size() > before; }, kWait))
        return SimVisionAnswer();
    return m_ctrl->VisionAnswers().last();
}

void TestWindowVision::everyStackOfTheSampleProgramIsMeasured_data()
{
    QTest::addColumn<int>("stack");
    QTest::addColumn<qint16>("angle");
    QTest::newRow("0603, 0") << 1 << qint16(0);
    QTest::newRow("0603, 180") << 1 << qint16(18000);
    QTest::newRow("0805 without a size, -90") << 2 << qint16(-9000);
    QTest::newRow("SOP8, 0") << 3 << qint16(0);
}

void TestWindowVision::everyStackOfTheSampleProgramIsMeasured()
{
    QFETCH(int, stack);
    QFETCH(qint16, angle);
    // With detection on a part that does not match its stack fails loudly.
    SetSwitches(true, true);
    StartCapture();
    const SimComponent truth = m_link.window->m_vision.m_pCamera->Sim()->Component();
    const SimVisionAnswer answer = Request(angle, stack);
    QVERIFY(!answer.bytes.isEmpty());
    QVERIFY(!answer.failed);
    // The part lies at its known offset: the correction brings it back by
    // that distance (0.01 mm) and undoes its turn.
    const double offset = std::hypot(truth.offsetX, truth.offsetY) * 0.044 * 100;
    QVERIFY2(qAbs(std::hypot(answer.x, answer.y) - offset) <= 5,
             qPrintable(QStringLiteral("%1 %2").arg(answer.x).arg(answer.y)));
    const double turn = std::remainder(angle + truth.angle * 100 - answer.angle, 9000.0);
    QVERIFY2(qAbs(turn) <= 50, qPrintable(QString::number(answer.angle)));
    QCOMPARE(StopCommands(), 0);
}

void TestWindowVision::timedOutWaitMeasuresTheBufferWithoutStopping()
{
    // No capture thread: the wait times out and the buffer, already
    // measured or empty, yields no target. That is no camera fault.
    SharedDialogsOnly shown;
    SetSwitches(false, true);
    QElapsedTimer clock;
    clock.start();
    SimVisionAnswer answer = Request(0, 1);
    QVERIFY(clock.elapsed() >= 500);
    QVERIFY(!answer.bytes.isEmpty());
    QVERIFY(!answer.failed);
    QVERIFY(answer.x == 0 && answer.y == 0 && answer.angle == 0);
    QCOMPARE(StopCommands(), 0);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown.dialogs.tips, QStringList());

    // With detection on the same request is answered as failed.
    SetSwitches(true, true);
    answer = Request(0, 1);
    QVERIFY(answer.failed);
    QCOMPARE(StopCommands(), 0);
    QCOMPARE(shown.dialogs.tips, QStringList());
}

void TestWindowVision::failedCaptureStopsAndForgetsTheTarget()
{
    SetSwitches(false, true);
    StartCapture();
    FormSmt* window = m_link.window;
    SimVisionAnswer answer = Request(0, 1);
    QVERIFY(!answer.failed && (answer.x != 0 || answer.y != 0));
    QVERIFY(TargetPixels(window->m_image) > 0);

    // The camera stops delivering: the machine is stopped, the operator
    // told, the controller gets no correction and the picture shows no
    // target of an earlier frame.
    window->m_vision.m_pCamera->Sim()->SetReadFails(true);
    SharedDialogsOnly shown;
    answer = Request(0, 1);
    QVERIFY(!answer.bytes.isEmpty());
    QVERIFY(!answer.failed);
    QVERIFY(answer.x == 0 && answer.y == 0 && answer.angle == 0);
    QTRY_COMPARE(StopCommands(), 1);
    QTRY_COMPARE(shown.dialogs.tips, QStringList{QStringLiteral("图像获取失败,检查摄像头接口,之后关闭本程序重新启动。")});
    QCOMPARE(shown.stray.texts, QStringList());
    QCOMPARE(TargetPixels(window->m_image), 0);
    QCOMPARE(window->m_visualMeasured.x, 0.f);
}

QTEST_MAIN(TestWindowVision)
#include "tst_windowvision.moc"
