// Component measurement on synthetic up-camera frames of known truth.
#include "FakeVisionHost.h"
#include "core/ControllerIds.h"
#include "program/ProgramFileMgr.h"
#include "vision/VisionProcessor.h"

#include <QtTest>

namespace {
constexpr double kFactor = 0.04;   // mm per pixel: 100 px = 400 (0.01 mm)

// Pixels to 0.01 mm: 100 px x 0.04 x 100 = 400. Rounding keeps a product just under a whole number
// from losing a unit.
int Nominal(float pixels)
{
    return qRound(pixels * kFactor * 100);
}
}  // namespace

// Each measurement uses up its frame, so the order is component, grab, measure, and a changed
// component shows only after another grab.
class TestMeasureComponent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void truth_data();
    void truth();
    void sizeMismatch();
    void nominalAreaBeyond32Bits();
    void sampleProgramPackages_data();
    void sampleProgramPackages();
    void noNominalSizeMeasuresWholeFrame();
    void frameIsMeasuredOnce();
    void failedCaptureIsNotMeasured();
    void displayShiftsTargetOnce();

private:
    FakeVisionHost m_host;
    std::unique_ptr<VisionProcessor> m_vision;
    SimCamera* m_sim = nullptr;
};

void TestMeasureComponent::initTestCase()
{
    qputenv("SMT_SIM_CAMERA", "1");
}

void TestMeasureComponent::init()
{
    // A new processor drops the scale, drawing flags and region a test has changed. m_sim points
    // into its camera and has to be fetched again each time.
    m_vision = std::make_unique<VisionProcessor>();
    QVERIFY(m_vision->OpenCamera());
    m_sim = m_vision->m_pCamera->Sim();
    QVERIFY(m_sim);
    m_sim->SetFrameInterval(0);
    m_vision->m_pCamera->SetSwitchDelay(0);
    m_vision->m_nThresholdUp = 130;
    m_vision->m_dFactorUp = kFactor;
}

void TestMeasureComponent::truth_data()
{
    // Truth: the component's width side turned clockwise on screen by
    // `turn`. Expected: the width side and angle in [-90, 0).
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QPointF>("offset");   // x right, y up
    QTest::addColumn<float>("turn");
    QTest::addColumn<bool>("widthIsFirst");
    QTest::addColumn<float>("angle");

    QTest::newRow("-30") << QSizeF(100, 50) << QPointF(0, 0) << -30.f << true << -30.f;
    QTest::newRow("-44") << QSizeF(100, 50) << QPointF(12, -7) << -44.f << true << -44.f;
    QTest::newRow("-46") << QSizeF(100, 50) << QPointF(-20, 15) << -46.f << true << -46.f;
    // Each quarter turn needed to reach [-90, 0) swaps the sides: 44 - 90 = -46, with the height
    // side now first.
    QTest::newRow("44 clockwise") << QSizeF(100, 50) << QPointF(5, 5) << 44.f << false << -46.f;
    QTest::newRow("46 clockwise") << QSizeF(100, 50) << QPointF(-5, 8) << 46.f << false << -44.f;
    QTest::newRow("-89") << QSizeF(100, 50) << QPointF(0, 0) << -89.f << true << -89.f;
    QTest::newRow("-91") << QSizeF(100, 50) << QPointF(3, -3) << -91.f << false << -1.f;
    QTest::newRow("89 clockwise") << QSizeF(100, 50) << QPointF(0, 0) << 89.f << false << -1.f;
    // Two quarter turns, 91 - 180 = -89, leave the width side first.
    QTest::newRow("91 clockwise") << QSizeF(100, 50) << QPointF(-9, 0) << 91.f << true << -89.f;
    // Zero is outside the range, which is open at 0, so an upright part reads -90 with its
    // vertical side as the width.
    QTest::newRow("upright wide") << QSizeF(100, 50) << QPointF(0, 10) << 0.f << false << -90.f;
    QTest::newRow("upright tall") << QSizeF(100, 50) << QPointF(10, 0) << 90.f << true << -90.f;
    QTest::newRow("small -60") << QSizeF(40, 20) << QPointF(-6, 4) << -60.f << true << -60.f;
    QTest::newRow("-1") << QSizeF(100, 50) << QPointF(7, 7) << -1.f << true << -1.f;
    QTest::newRow("1 clockwise") << QSizeF(100, 50) << QPointF(-7, 2) << 1.f << false << -89.f;
}

void TestMeasureComponent::truth()
{
    QFETCH(QSizeF, size);
    QFETCH(QPointF, offset);
    QFETCH(float, turn);
    QFETCH(bool, widthIsFirst);
    QFETCH(float, angle);

    SimComponent c;
    c.width = float(size.width());
    c.height = float(size.height());
    c.offsetX = float(offset.x());
    c.offsetY = float(offset.y());
    c.angle = turn;
    m_sim->SetComponent(c);
    QCOMPARE(m_vision->GrabFrame(0), 0);

    S_VisualResult meas;
    float corr[3] = {};
    const int result = m_vision->MeasureComponent(
        0, &meas, corr, Nominal(c.width), Nominal(c.height));
    QCOMPARE(result, int(VisionProcessor::kFound));

    // Centre in the 480 x 480 image, y down.
    const double x = meas.x + m_vision->m_nRoiX;
    // The measurement counts from the corner of the region cut out for the nominal size, so the
    // region's origin is added. Offset y points up and image y down: -7 lands at 247.
    const double y = meas.y + m_vision->m_nRoiY;
    QVERIFY2(qAbs(x - (240 + offset.x())) <= 1 && qAbs(y - (240 - offset.y())) <= 1,
             qPrintable(QString("centre %1 %2").arg(x).arg(y)));
    QVERIFY2(qAbs(meas.angle - angle) <= 0.5, qPrintable(QString("angle %1").arg(meas.angle)));
    const cv::Size2f& s = m_vision->m_rcTarget.size;
    // Sides and angle are checked together: swapping the sides and turning by 90 degrees describes
    // the same rectangle, so neither alone fixes the result.
    const double width = widthIsFirst ? size.width() : size.height();
    const double height = widthIsFirst ? size.height() : size.width();
    QVERIFY2(qAbs(s.width - width) <= 2 && qAbs(s.height - height) <= 2,
             qPrintable(QString("size %1 %2").arg(s.width).arg(s.height)));
}

void TestMeasureComponent::sizeMismatch()
{
    // The synthetic camera shows the component at its nominal size.
    m_sim->ShowComponent(Nominal(100), Nominal(50), kFactor);
    m_vision->GrabFrame(0);
    float corr[3] = {1, 2, 3};
    QCOMPARE(m_vision->MeasureComponent(0, nullptr, corr, Nominal(100), Nominal(50)),
             int(VisionProcessor::kFound));

    m_vision->GrabFrame(0);
    // Reset because the successful call wrote its own correction; 1 serves as a marker that a
    // refused measurement must not overwrite.
    corr[0] = 1;
    // Nominal 60 x 40 px: 2400 x 1.5 < 5000.
    QCOMPARE(m_vision->MeasureComponent(0, nullptr, corr, Nominal(60), Nominal(40)),
             int(VisionProcessor::kSizeMismatch));
    // A rectangle was found and only its size refused, which is what sets this result apart from
    // kNoTarget.
    QVERIFY(m_vision->m_bFound);
    QCOMPARE(corr[0], 1.f);   // untouched
}

void TestMeasureComponent::nominalAreaBeyond32Bits()
{
    // 46365 x 555803 px is 25 769 805 119 px, which in 32 bits would wrap
    // to 2319 and pass the default 60 x 30 component as a match.
    m_vision->GrabFrame(0);
    float corr[3] = {};
    // At 0.04 mm a pixel is 4 units, and the extra unit makes 46365.25 px, so a slightly low
    // quotient still gives 46365. The wrapped 2319 would accept the component's 1800, since about
    // 0.6 to 1.5 times the nominal area passes.
    QCOMPARE(m_vision->MeasureComponent(0, nullptr, corr, 46365 * 4 + 1, 555803 * 4 + 1),
             int(VisionProcessor::kSizeMismatch));
}

void TestMeasureComponent::sampleProgramPackages_data()
{
    // Every component of the program make run offers, with the stack it is
    // picked from, at the up-camera scale the machine repairs to.
    QTest::addColumn<int>("width");    // 0.01 mm
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("angle");  // nominal, degrees

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Files")));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/demo.dpv"),
                        dir.filePath(QStringLiteral("Files/demo.dpv"))));
    // ReadProgramFileInfo() is given a bare file name and finds it under Files in the working
    // directory, so that is switched for the read. It is restored before the next check, whose
    // failure would return from here at once.
    QDir::setCurrent(dir.path());
    ProgramFileMgr program;
    program.ReadProgramFileInfo(QStringLiteral("demo.dpv"));
    QDir::setCurrent(cwd);
    // Without this check a program that did not load would give no rows, or too few, and leave
    // packages untested.
    QCOMPARE(program.GetEcCount(false), 6);
    for (int n = 0; n < program.GetEcCount(false); ++n) {
        S_EComponent ec;
        program.GetEcRecord(ec, n);
        S32 size[2] = {0, 0};
        program.GetStackComponentSize(size, ec.STNo);
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(ec.ExplainText(), ec.NoteText())))
            << int(size[0]) << int(size[1]) << ec.Angle / 100.f;
    }
}

void TestMeasureComponent::sampleProgramPackages()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, angle);
    m_vision->m_dFactorUp = 0.044;
    // Only the offset and angle of this are used later; the size is replaced by the next call,
    // which must use the same scale as the measurement or the size check could refuse the part.
    const SimComponent truth = m_sim->Component();
    m_sim->ShowComponent(width, height, m_vision->m_dFactorUp);
    QCOMPARE(m_vision->GrabFrame(0), 0);

    float corr[3] = {};
    QCOMPARE(m_vision->MeasureComponent(angle, nullptr, corr, width, height),
             int(VisionProcessor::kFound));
    // The correction brings the part back by its offset, turned by the
    // angle correction, which undoes its turn modulo a quarter turn.
    const double offset = std::hypot(truth.offsetX, truth.offsetY);
    // Turning a vector keeps its length, so the offset can be compared without knowing the angle
    // correction.
    QVERIFY2(qAbs(std::hypot(corr[0], corr[1]) - offset) <= 1,
             qPrintable(QString("correction %1 %2").arg(corr[0]).arg(corr[1])));
    // std::remainder() gives a value from -45 to 45, so 89.8 becomes -0.2 and a multiple of a
    // quarter turn drops out.
    const double turn = std::remainder(double(angle) + truth.angle - corr[2], 90.0);
    QVERIFY2(qAbs(turn) <= 0.5, qPrintable(QString("angle correction %1").arg(corr[2])));
}

void TestMeasureComponent::noNominalSizeMeasuresWholeFrame()
{
    SimComponent c;
    c.offsetX = 150;   // far outside any region a small nominal size cuts
    c.offsetY = 0;
    c.angle = -20;
    m_sim->SetComponent(c);
    m_vision->GrabFrame(0);
    S_VisualResult meas;
    float corr[3] = {};
    QCOMPARE(m_vision->MeasureComponent(0, &meas, corr, 0, 0), int(VisionProcessor::kFound));
    // With no nominal size there is no region, so its origin is 0 and meas.x is a frame position:
    // 240 + 150 = 390.
    QCOMPARE(m_vision->m_nRoiX, 0);
    QCOMPARE(m_vision->m_nRoiY, 0);
    QVERIFY(qAbs(meas.x - 390) <= 1);
    // The correction moves the component back onto the centre.
    QVERIFY2(qAbs(corr[0] + 150 * std::cos(corr[2] * M_PI / 180)) <= 1, qPrintable(QString::number(corr[0])));
}

void TestMeasureComponent::frameIsMeasuredOnce()
{
    m_vision->GrabFrame(0);
    S_VisualResult meas;
    float corr[3] = {};
    QCOMPARE(m_vision->MeasureComponent(0, &meas, corr, 0, 0), int(VisionProcessor::kFound));
    QCOMPARE(m_vision->MeasureComponent(0, &meas, corr, 0, 0), int(VisionProcessor::kNoTarget));
    // The refused second call also takes back the earlier find, so no stale target remains marked.
    QVERIFY(!m_vision->m_bFound);
    // A down-camera grab overwrites the shared buffer: no up-camera frame.
    m_vision->GrabFrame(0);
    m_vision->GrabFrame(1);
    QCOMPARE(m_vision->MeasureComponent(0, &meas, corr, 0, 0), int(VisionProcessor::kNoTarget));
}

void TestMeasureComponent::failedCaptureIsNotMeasured()
{
    QCOMPARE(m_vision->CaptureFrame(), 0);
    m_sim->SetReadFails(true);
    m_vision->GrabFrame(0);   // keeps the image, as a failed grab does
    QCOMPARE(m_vision->CaptureFrame(), -1);
    QCOMPARE(m_host.Alarms().count(ControllerIds::kAlarmFrameRead), 1);
    // The image of the first capture is still there, so the refusal comes from the failed read and
    // not from an empty matrix.
    QVERIFY(!m_vision->m_matUp.empty());
    S_VisualResult meas;
    float corr[3] = {};
    QCOMPARE(m_vision->MeasureComponent(0, &meas, corr, 0, 0), int(VisionProcessor::kNoTarget));
}

void TestMeasureComponent::displayShiftsTargetOnce()
{
    SimComponent c;
    c.width = 60;
    c.height = 40;
    c.offsetX = 20;
    c.offsetY = 0;
    c.angle = -45;
    m_sim->SetComponent(c);
    m_vision->m_bDrawCross = false;
    m_vision->m_bDrawCenterLine = false;
    m_vision->GrabFrame(0);
    S_VisualResult meas;
    float corr[3] = {};
    QCOMPARE(m_vision->MeasureComponent(0, &meas, corr, Nominal(60), Nominal(40)), 0);
    // The region starts 60 px left of the centre, one nominal width, so the part at 260 lies at 80
    // within it.
    QCOMPARE(m_vision->m_nRoiX, 240 - 60);

    QImage first, second;
    m_vision->CopyFrameToImage(&first);
    m_vision->CopyFrameToImage(&second);
    // If each copy added the region's origin again, the target would move from 260 to 440 and the
    // second picture would differ.
    QCOMPARE(first, second);
    // The outline lies around the component in the frame: its centre at
    // (260, 240) and a corner near (260 - 35.4, 240 - 7.1) in target colour.
    const cv::RotatedRect& t = m_vision->m_rcTarget;
    QVERIFY(qAbs(t.center.x - 260) <= 1 && qAbs(t.center.y - 240) <= 1);
    cv::Point2f corners[4];
    t.points(corners);
    const QPoint corner(qRound(corners[0].x), qRound(corners[0].y));
    QCOMPARE(first.pixel(corner), qRgb(12, 133, 243));
}

QTEST_GUILESS_MAIN(TestMeasureComponent)
#include "tst_measurecomponent.moc"
