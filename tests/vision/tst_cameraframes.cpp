// Camera selection, grabbing, centre square and zoom.
#include "FakeVisionHost.h"
#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/SystemSettings.h"
#include "vision/VisionProcessor.h"

#include <QtTest>

// Qt Test runs the private slots in the order they are declared, initTestCase() first, and calls
// grabSizes() once for each row that grabSizes_data() adds.
class TestCameraFrames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectionSendsOnlyOnChange();
    void grabOfOtherCameraGrabsNothing();
    void grabSizes_data();
    void grabSizes();
    void downCameraSeesMarksAroundHead();
    void findTargetOnUnknownCamera();
    void closedDevice();
    void failedReadRaisesAlarmInEventLog();
    void settings();

private:
    // One host serves the whole run and its command list is never emptied, so a test notes the
    // list's size first and compares only what came after.
    FakeVisionHost m_host;
};

void TestCameraFrames::initTestCase()
{
    // Set before any test function makes a camera, since the tests below drive the device through
    // Sim().
    qputenv("SMT_SIM_CAMERA", "1");
}

void TestCameraFrames::selectionSendsOnlyOnChange()
{
    CameraDevice camera;
    camera.SetSwitchDelay(0);
    const int before = m_host.Commands().size();
    QVERIFY(camera.SelectCamera(0));
    QVERIFY(camera.SelectCamera(0));
    QVERIFY(camera.SelectCamera(1));
    // What counts as a change is the camera's number, not the command: 5 sends the same command as
    // 1 did, yet it is sent again. The repeated 0 above sends nothing.
    QVERIFY(camera.SelectCamera(5));
    QCOMPARE(m_host.Commands().mid(before),
             QStringList({"CmdOpenCameraUp", "CmdOpenCameraDown", "CmdOpenCameraDown"}));
    QCOMPARE(camera.CurrentCamera(), 5);
}

void TestCameraFrames::grabOfOtherCameraGrabsNothing()
{
    VisionProcessor vision;
    vision.m_pCamera->SetSwitchDelay(0);
    vision.OpenCamera();
    const int before = m_host.Commands().size();
    // Camera 2 is still selected, which sends the down command, but no frame is read from the
    // device and both images stay empty.
    QCOMPARE(vision.GrabFrame(2), 0);
    QCOMPARE(m_host.Commands().mid(before), QStringList({"CmdOpenCameraDown"}));
    QVERIFY(vision.m_matUp.empty());
    QVERIFY(vision.m_matDown.empty());
    QCOMPARE(vision.m_pCamera->Sim()->FramesServed(), 0);
}

void TestCameraFrames::grabSizes_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("side");
    QTest::newRow("1.0") << 1.0f << 480;
    QTest::newRow("0.5") << 0.5f << 240;
    // A zoom of zero or less gives the full 480 square instead of an empty one.
    QTest::newRow("0") << 0.0f << 480;
    QTest::newRow("negative") << -0.5f << 480;
}

void TestCameraFrames::grabSizes()
{
    QFETCH(float, zoom);
    QFETCH(int, side);
    VisionProcessor vision;
    vision.m_pCamera->SetSwitchDelay(0);
    vision.OpenCamera();
    vision.m_fZoom = zoom;
    vision.GrabFrame(0);
    QCOMPARE(vision.m_matUp.cols, side);
    QCOMPARE(vision.m_matUp.rows, side);
    QCOMPARE(vision.m_nFrameLen, 640 * 480 * 3);
    // A view into the frame buffer, centred: column 80 + (480 - side) / 2.
    const int offset = (480 - side) / 2;
    // A row is 640 * 3 = 1920 bytes. For side 240 the offset is 120, so the view starts at row
    // 120, column 200: byte 120 * 1920 + 200 * 3 = 231000. Comparing pointers shows that the
    // pixels were not copied.
    QCOMPARE(vision.m_matUp.data, vision.m_pFrameBuf.get() + offset * 1920 + (80 + offset) * 3);
}

void TestCameraFrames::downCameraSeesMarksAroundHead()
{
    VisionProcessor vision;
    vision.m_pCamera->SetSwitchDelay(0);
    vision.OpenCamera();
    SimCamera* sim = vision.m_pCamera->Sim();
    sim->SetFactorDown(0.05);   // 5 units of 0.01 mm per pixel
    sim->SetHeadPosition(10000, 20000);
    sim->SetMarks({{10000 + 200, 20000 + 150, 100}});   // 40 px right, 30 px up
    vision.m_nThresholdDown = 128;
    vision.GrabFrame(1);
    QImage view;
    float dx = 0, dy = 0;
    // The mark is in the picture but does not cover its centre, so it is no target; the view is
    // filled in all the same.
    QCOMPARE(vision.AutoFindTarget(&view, &dx, &dy), int(VisionProcessor::kNoTarget));
    QVERIFY(!view.isNull());

    // The mark is now 25 units right of the head and 10 below it, that is 5 and 2 pixels. Being
    // 100 / 5 = 20 pixels wide, it covers the centre. dy counts upwards, hence the -2 expected.
    sim->SetHeadPosition(10000 + 200 - 25, 20000 + 150 + 10);   // mark under the centre
    vision.GrabFrame(1);
    QCOMPARE(vision.AutoFindTarget(&view, &dx, &dy), int(VisionProcessor::kFound));
    QVERIFY(vision.m_bFound);
    QVERIFY2(qAbs(dx - 5) <= 0.5 && qAbs(dy + 2) <= 0.5, qPrintable(QString("%1 %2").arg(dx).arg(dy)));

    QCOMPARE(vision.FindTarget(&view, 1, false, false, true), int(VisionProcessor::kFound));
    QVERIFY(qAbs(vision.m_fTargetWidth - 20) <= 1.5 && qAbs(vision.m_fTargetHeight - 20) <= 1.5);
    QCOMPARE(vision.m_matBin.channels(), 1);
    QCOMPARE(view.size(), QSize(480, 480));
}

void TestCameraFrames::findTargetOnUnknownCamera()
{
    VisionProcessor vision;
    vision.m_bFound = true;
    QImage view;
    // An unknown camera is refused before the last result is touched, so m_bFound keeps its value;
    // a known camera without a frame clears it.
    QCOMPARE(vision.FindTarget(&view, 2, true, true, true), int(VisionProcessor::kBadCamera));
    QVERIFY(vision.m_bFound);
    // No frame yet: nothing found, not a failure.
    QCOMPARE(vision.FindTarget(&view, 0, true, true, true), int(VisionProcessor::kNoTarget));
    QVERIFY(!vision.m_bFound);
}

void TestCameraFrames::closedDevice()
{
    CameraDevice camera;
    unsigned char buffer[16];
    int length = 0;
    // The read must fail before it writes, as the buffer is far smaller than a frame.
    QCOMPARE(camera.ReadFrame(buffer, &length), -1);
    camera.Close();   // never opened: nothing happens
    QVERIFY(!camera.IsOpened());

    VisionProcessor vision;
    vision.CloseCamera();
    QVERIFY(vision.OpenCamera());
    vision.CloseCamera();
    QVERIFY(vision.m_pCamera->IsOpened());   // released, never reopened
    QCOMPARE(vision.ReadRawFrame(), -1);
}

void TestCameraFrames::failedReadRaisesAlarmInEventLog()
{
    SetVisionHost(nullptr);   // the machine's own services
    {
        EventLogInfo log;
        g_pEventLogInfo = &log;
        VisionProcessor vision;
        vision.OpenCamera();
        vision.m_pCamera->Sim()->SetReadFails(true);
        QCOMPARE(vision.CaptureFrame(), -1);
        const QList<S_AlarmInfo> alarms = log.ActiveAlarms();
        // Cleared before the two comparisons below: a failed QCOMPARE returns from the function at
        // once, and log is destroyed with it.
        g_pEventLogInfo = nullptr;
        QCOMPARE(alarms.size(), 1);
        QCOMPARE(alarms.first().code, int(ControllerIds::kAlarmFrameRead));
    }
    SetVisionHost(&m_host);
}

void TestCameraFrames::settings()
{
    {
        SettingsFile ini;
        // 259 is 0x103, so its low byte is 3. Both values are written before the processor is
        // made, which has them without a further call.
        ini.setValue("VisualFactor/scatter_up", 259);
        ini.setValue("VisualFactor/bscatter_down", true);
    }
    VisionProcessor vision;
    QCOMPARE(int(vision.m_nScatterUp), 3);   // the low byte
    QCOMPARE(int(vision.m_nScatterDown), 0);
    QVERIFY(!vision.m_bScatterUp);
    QVERIFY(vision.m_bScatterDown);
    QCOMPARE(vision.m_fZoom, 1.0f);
    QVERIFY(vision.m_bDrawCross && vision.m_bDrawCenterLine);

    // An up threshold of 99 is replaced by 130, while the down threshold just keeps its low byte,
    // 0x1FF becoming 255. Factors come in millionths: 29999 is too small for the up camera and
    // gives 0.044, but the down camera takes 12 as it is.
    vision.ApplyControllerSettings(99, 0x1FF, 29999, 12);
    QCOMPARE(int(vision.m_nThresholdUp), 130);
    QCOMPARE(int(vision.m_nThresholdDown), 255);
    QCOMPARE(vision.m_dFactorUp, 0.044);
    QCOMPARE(vision.m_dFactorDown, 0.000012);
    vision.ApplyControllerSettings(150, 7, 60000, 0);
    QCOMPARE(int(vision.m_nThresholdUp), 150);
    QCOMPARE(vision.m_dFactorUp, 0.06);
    // 150 above was still accepted and 151 is not. 30000 is accepted where 29999 was replaced.
    vision.ApplyControllerSettings(151, 7, 30000, 0);
    QCOMPARE(int(vision.m_nThresholdUp), 130);
    QCOMPARE(vision.m_dFactorUp, 0.03);
}

// Runs on a QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestCameraFrames)
#include "tst_cameraframes.moc"
