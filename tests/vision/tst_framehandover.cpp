// The frame hand-over between the main window and the capture thread.
#include "FakeVisionHost.h"
#include "core/ControllerIds.h"
#include "vision/CameraCaptureThread.h"
#include "vision/FrameHandOver.h"
#include "vision/VisionProcessor.h"

#include <QtTest>

class TestFrameHandOver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void measuredFrameIsNewerThanRequest();
    void requestRightAfterTheLastGetsItsOwnFrame();
    void failedCaptureIsReported();
    void missingThreadTimesOut();
    void lateFrameIsNotTakenForNextRequest();
    void atMostOnePermit();

private:
    void StartThread();
    int Measure(S_VisualResult* meas);

    FakeVisionHost m_host;
    std::unique_ptr<VisionProcessor> m_vision;
    std::unique_ptr<FrameHandOver> m_handOver;
    // Declared after the processor and the hand-over because it is given plain pointers to both:
    // members are destroyed in reverse order, so the thread goes first.
    std::unique_ptr<CameraCaptureThread> m_thread;
    SimCamera* m_sim = nullptr;
};

void TestFrameHandOver::initTestCase()
{
    qputenv("SMT_SIM_CAMERA", "1");
}

// Each test gets a new processor and hand-over, so no permit, request or setting carries over.
// cleanup() has stopped the thread by then, so it no longer uses the objects replaced here.
void TestFrameHandOver::init()
{
    m_vision = std::make_unique<VisionProcessor>();
    m_vision->m_pCamera->SetSwitchDelay(0);
    QVERIFY(m_vision->OpenCamera());
    m_vision->SelectCamera(0);
    m_vision->m_nThresholdUp = 130;
    m_vision->m_dFactorUp = 0.04;
    m_sim = m_vision->m_pCamera->Sim();
    m_sim->SetFrameInterval(2);
    m_handOver = std::make_unique<FrameHandOver>();
}

void TestFrameHandOver::cleanup()
{
    if (m_thread) {
        // Destroying a running QThread aborts the program, hence the flag, then wait(), then
        // reset(). QtTest runs cleanup() after a failed check too, and tests without a thread
        // leave the pointer null.
        m_thread->m_bStop = true;
        m_thread->wait();
        m_thread.reset();
    }
}

void TestFrameHandOver::StartThread()
{
    m_thread = std::make_unique<CameraCaptureThread>(m_vision.get(), m_handOver.get());
    m_thread->start();
}

int TestFrameHandOver::Measure(S_VisualResult* meas)
{
    float corr[3] = {};
    // A nominal size of 0 x 0 makes the whole frame count, so the offset may be large and no size
    // is checked.
    return m_vision->MeasureComponent(0, meas, corr, 0, 0);
}

void TestFrameHandOver::measuredFrameIsNewerThanRequest()
{
    StartThread();
    for (int offset : {-30, 25, 0}) {
        SimComponent c;
        c.offsetX = offset;
        c.angle = -20;
        m_sim->SetComponent(c);
        // Read after the component changes, so a rise means a capture made since. A frame left
        // from the round before would put offset 25 at 210 instead of 265.
        const int served = m_sim->FramesServed();
        QVERIFY(m_handOver->RequestFrame(5000));
        QVERIFY(m_handOver->m_bFrameOk);
        QVERIFY(m_sim->FramesServed() > served);
        S_VisualResult meas;
        QCOMPARE(Measure(&meas), int(VisionProcessor::kFound));
        QVERIFY2(qAbs(meas.x - (240 + offset)) <= 1, qPrintable(QString::number(meas.x)));
        // Lowered only after measuring: while a delivered request stays up, NextStep() answers
        // Wait.
        m_handOver->EndRequest();
    }
}

void TestFrameHandOver::requestRightAfterTheLastGetsItsOwnFrame()
{
    StartThread();
    QVERIFY(m_handOver->RequestFrame(5000));
    // Lowered and raised again before the thread could see the flag down.
    m_handOver->EndRequest();
    SimComponent c;
    c.offsetX = 40;
    m_sim->SetComponent(c);
    const int served = m_sim->FramesServed();
    // If the thread told requests apart by the flag alone, it could take this one for the last,
    // already served.
    QVERIFY(m_handOver->RequestFrame(5000));
    QVERIFY(m_sim->FramesServed() > served);
    S_VisualResult meas;
    QCOMPARE(Measure(&meas), int(VisionProcessor::kFound));
    QVERIFY(qAbs(meas.x - 280) <= 1);
    m_handOver->EndRequest();
}

void TestFrameHandOver::failedCaptureIsReported()
{
    StartThread();
    QVERIFY(m_handOver->RequestFrame(5000));
    m_handOver->EndRequest();
    m_sim->SetReadFails(true);
    // True means only that the thread answered; m_bFrameOk tells whether the capture worked.
    QVERIFY(m_handOver->RequestFrame(5000));
    QVERIFY(!m_handOver->m_bFrameOk);
    QTRY_VERIFY(m_host.Alarms().contains(ControllerIds::kAlarmFrameRead));
    S_VisualResult meas;
    QCOMPARE(Measure(&meas), int(VisionProcessor::kNoTarget));
    m_handOver->EndRequest();
    m_sim->SetReadFails(false);
    QVERIFY(m_handOver->RequestFrame(5000));
    QVERIFY(m_handOver->m_bFrameOk);
    m_handOver->EndRequest();
}

void TestFrameHandOver::missingThreadTimesOut()
{
    m_vision->GrabFrame(0);
    Measure(nullptr);   // the last frame has been measured
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_handOver->RequestFrame());
    QVERIFY(clock.elapsed() >= FrameHandOver::kWaitMs - 10);
    // A timeout leaves the request raised, so the caller has to end it even after a failure.
    QVERIFY(m_handOver->m_bFrameRequest);
    // The stale buffer is not measured as a new frame.
    QCOMPARE(Measure(nullptr), int(VisionProcessor::kNoTarget));
    m_handOver->EndRequest();
    QVERIFY(!m_handOver->m_bFrameRequest);
}

// A wait of 0 raises the request and returns false at once, which lets one thread play both
// requester and capture thread in a fixed order.
void TestFrameHandOver::lateFrameIsNotTakenForNextRequest()
{
    // The thread captures for the first request only after its requester
    // gave up and raised the next one.
    QVERIFY(!m_handOver->RequestFrame(0));
    QCOMPARE(m_handOver->NextStep(), FrameHandOver::Step::Capture);
    m_handOver->EndRequest();
    m_handOver->Deliver(true);
    QCOMPARE(m_handOver->m_semFrame.available(), 1);
    QVERIFY(!m_handOver->RequestFrame(0));   // the leftover permit is not this request's
    QCOMPARE(m_handOver->m_semFrame.available(), 0);
    QCOMPARE(m_handOver->NextStep(), FrameHandOver::Step::Capture);
    m_handOver->Deliver(true);
    QCOMPARE(m_handOver->NextStep(), FrameHandOver::Step::Wait);
    QVERIFY(m_handOver->RequestFrame(0) == false);   // a third request, nothing delivered yet
}

void TestFrameHandOver::atMostOnePermit()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!m_handOver->RequestFrame(0));
        QCOMPARE(m_handOver->NextStep(), FrameHandOver::Step::Capture);
        // Each request drops the permit of the round before, so the count ends at 1, not 3.
        m_handOver->Deliver(true);
    }
    QCOMPARE(m_handOver->m_semFrame.available(), 1);
    m_handOver->EndRequest();
    // The step follows from the request flag, not from the permit still left over.
    QCOMPARE(m_handOver->NextStep(), FrameHandOver::Step::Idle);
}

QTEST_GUILESS_MAIN(TestFrameHandOver)
#include "tst_framehandover.moc"
