/*
 * Follows the path from a binary image to a placement correction, one stage at a time: the
 * rectangle's angle is brought into one range, contours become a single rectangle, its area is
 * checked, and its centre and angle give the correction. The functions under test are a free one
 * and static methods of VisionProcessor, so no camera or processor object is needed and the tests
 * share no state. Images and rectangles are built so that the expected numbers can be worked out
 * by hand.
 */
#include "vision/RectAngle.h"
#include "vision/VisionProcessor.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

using Blobs = QVector<QRect>;

namespace {

// A binary image with filled upright blobs; each QRect's width and height
// are the size its minimum-area rectangle measures.
cv::Mat Draw(const Blobs& blobs, int side = 400)
{
    cv::Mat image(side, side, CV_8UC1, cv::Scalar(0));
    // cv::rectangle() paints both end points, so a width of 30 from x = 50 fills columns 50 to 80,
    // and the contour through those pixels is 30 wide with its centre at 65.
    for (const QRect& r : blobs)
        cv::rectangle(image, cv::Point(r.x(), r.y()), cv::Point(r.x() + r.width(), r.y() + r.height()),
                      cv::Scalar(255), cv::FILLED);
    return image;
}

cv::RotatedRect Upright(float cx, float cy, float w, float h)
{
    return cv::RotatedRect(cv::Point2f(cx, cy), cv::Size2f(w, h), 0);
}

}  // namespace

class TestTargetRect : public QObject
{
    Q_OBJECT
private slots:
    void normalisedAngle_data();
    void normalisedAngle();
    void mergedBlobs_data();
    void mergedBlobs();
    void threeBlobPairOnTies();
    void blobUnderCentre();
    void sizeGate_data();
    void sizeGate();
    void correction_data();
    void correction();
};

void TestTargetRect::normalisedAngle_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("expected");
    QTest::addColumn<bool>("swapped");
    // Whole quarter turns bring the angle into [-90, 0), and each swaps the sides: 10 - 90 = -80
    // is swapped, 90 - 180 = -90 is not.
    QTest::newRow("OpenCV 4 upright") << 90.f << -90.f << false;
    QTest::newRow("OpenCV 4 10") << 10.f << -80.f << true;
    QTest::newRow("OpenCV 4 45") << 45.f << -45.f << true;
    QTest::newRow("in range") << -30.f << -30.f << false;
    QTest::newRow("-90 stays") << -90.f << -90.f << false;
    QTest::newRow("0 is upright") << 0.f << -90.f << true;
    QTest::newRow("-91") << -91.f << -1.f << true;
    QTest::newRow("half turn") << 170.f << -10.f << false;
}

void TestTargetRect::normalisedAngle()
{
    QFETCH(float, angle);
    QFETCH(float, expected);
    QFETCH(bool, swapped);
    const cv::RotatedRect r = NormaliseRectAngle(cv::RotatedRect({5, 6}, {100, 50}, angle));
    QCOMPARE(r.angle, expected);
    QCOMPARE(r.size.width, swapped ? 50.f : 100.f);
    QCOMPARE(r.center, cv::Point2f(5, 6));
}

void TestTargetRect::mergedBlobs_data()
{
    QTest::addColumn<Blobs>("blobs");
    // Three blobs merge like this: the closest pair gives the width, and the line from its
    // midpoint to the third centre gives the height and is halved for the centre. In the first row
    // the pair is 10 apart with midpoint (105, 100) and the third lies 40 below, so the centre is
    // (105, 120).
    QTest::addColumn<QRectF>("centreAndSize");   // centre (x, y), size (w, h)
    QTest::addColumn<float>("angle");

    // Centres (100,100), (110,100), (105,140): the pair is the first two.
    QTest::newRow("three blobs, pair on top")
        << Blobs{{98, 98, 4, 4}, {108, 98, 4, 4}, {103, 138, 4, 4}} << QRectF(105, 120, 10, 40) << 0.f;
    // Areas 100, 120 and 130 lie within 30 of their mean; the odd centre
    // straight above the pair's midpoint reads angle 0.
    QTest::newRow("three blobs, areas 100 120 130")
        << Blobs{{95, 195, 10, 10}, {175, 194, 10, 12}, {135, 94, 10, 13}}
        << QRectF(140, 150.25, 80, 99.5) << 0.f;
    // Areas 100, 100 and 190: fall back to the rectangle of all points,
    // upright, so its vertical side is the width.
    QTest::newRow("three blobs, areas too different")
        << Blobs{{100, 100, 10, 10}, {150, 100, 10, 10}, {200, 100, 19, 10}}
        << QRectF(159.5, 105, 10, 119) << -90.f;
    // Four blobs are not paired up; the rectangle spans all their points, x 100 to 164 and y 100
    // to 104, which gives centre (132, 102) and a long side of 64.
    QTest::newRow("four blobs fall back")
        << Blobs{{100, 100, 4, 4}, {120, 100, 4, 4}, {140, 100, 4, 4}, {160, 100, 4, 4}}
        << QRectF(132, 102, 4, 64) << -90.f;
    QTest::newRow("one blob") << Blobs{{50, 60, 30, 10}} << QRectF(65, 65, 10, 30) << -90.f;
}

void TestTargetRect::mergedBlobs()
{
    QFETCH(Blobs, blobs);
    QFETCH(QRectF, centreAndSize);
    QFETCH(float, angle);
    cv::RotatedRect out;
    QVERIFY(VisionProcessor::FindTargetRect(Draw(blobs), &out, true, true));
    QVERIFY2(qAbs(out.center.x - centreAndSize.x()) < 0.01 && qAbs(out.center.y - centreAndSize.y()) < 0.01,
             qPrintable(QString("centre %1 %2").arg(out.center.x).arg(out.center.y)));
    QVERIFY2(qAbs(out.size.width - centreAndSize.width()) < 0.01
                 && qAbs(out.size.height - centreAndSize.height()) < 0.01,
             qPrintable(QString("size %1 %2").arg(out.size.width).arg(out.size.height)));
    QVERIFY2(qAbs(out.angle - angle) < 0.01, qPrintable(QString("angle %1").arg(out.angle)));
}

void TestTargetRect::threeBlobPairOnTies()
{
    // Ties go to d12 before d20 before d01. d12 = d20: the pair (P1, P2).
    const cv::RotatedRect tie12[3] = {Upright(0, 0, 2, 2), Upright(20, 0, 2, 2), Upright(10, 5, 2, 2)};
    cv::RotatedRect out;
    QVERIFY(VisionProcessor::ThreeBlobRect(tie12, &out));
    // The pair's midpoint is (15, 2.5), and halfway from there to P0 is (7.5, 1.25). Pairing P2
    // with P0 instead would give x = 12.5.
    QCOMPARE(out.center, cv::Point2f(7.5f, 1.25f));
    // d20 = d01: the pair (P2, P0).
    const cv::RotatedRect tie20[3] = {Upright(10, 5, 2, 2), Upright(0, 0, 2, 2), Upright(20, 0, 2, 2)};
    QVERIFY(VisionProcessor::ThreeBlobRect(tie20, &out));
    QCOMPARE(out.center, cv::Point2f(7.5f, 1.25f));

    // An area exactly 30 from the mean still passes.
    const cv::RotatedRect edge[3] = {Upright(0, 0, 10, 10), Upright(0, 20, 10, 13),
                                     Upright(40, 0, 10, 16)};
    QVERIFY(VisionProcessor::ThreeBlobRect(edge, &out));
    // Areas 100, 130 and 160 have the mean 130. The pair is 20 apart with midpoint (0, 10), and
    // the third centre lies 40 right and 10 up, so the angle is about -14 degrees.
    QCOMPARE(out.size.width, 20.f);
    QCOMPARE(out.center, cv::Point2f(20, 5));
    QCOMPARE(out.angle, -atan2f(10, 40) * 180 / float(M_PI));
}

void TestTargetRect::blobUnderCentre()
{
    cv::RotatedRect out;
    // Centre (200, 200) inside the second blob.
    QVERIFY(VisionProcessor::FindTargetRect(Draw({{10, 10, 20, 20}, {180, 190, 40, 20}}), &out, false, false));
    QCOMPARE(out.center, cv::Point2f(200, 200));
    // Contours exist but none holds the centre.
    QVERIFY(!VisionProcessor::FindTargetRect(Draw({{10, 10, 20, 20}}), &out, false, false));
    // An image without contours gives no target, and neither does a colour image, even a fully
    // white one: the search takes one channel only.
    QVERIFY(!VisionProcessor::FindTargetRect(Draw({}), &out, true, true));
    QVERIFY(!VisionProcessor::FindTargetRect(cv::Mat(10, 10, CV_8UC3, cv::Scalar::all(255)), &out, true, true));
}

void TestTargetRect::sizeGate_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("passes");
    // N = 1001 pixels (77 x 13): 600 to 1501 pass.
    QTest::newRow("599") << 599 << false;
    // 0.6 x 1001 = 600.6 and 1.5 x 1001 = 1501.5, but 600 passes, so the lower limit acts as the
    // whole number 600.
    QTest::newRow("600") << 600 << true;
    QTest::newRow("1501") << 1501 << true;
    QTest::newRow("1502") << 1502 << false;
}

void TestTargetRect::sizeGate()
{
    QFETCH(int, area);
    QFETCH(bool, passes);
    QCOMPARE(VisionProcessor::SizeMatches(area, 77 * 13), passes);
}

void TestTargetRect::correction_data()
{
    QTest::addColumn<float>("nominal");
    QTest::addColumn<float>("target");
    QTest::addColumn<QPointF>("offset");   // target centre from (100, 100)
    QTest::addColumn<float>("dAngle");
    QTest::addColumn<QPointF>("dxdy");
    // Nominal plus target angle, taken to the nearest quarter turn: -30 - 80 = -110, plus 90 is
    // -20.
    QTest::newRow("-30 on -80") << -30.f << -80.f << QPointF(0, 0) << -20.f << QPointF(0, 0);
    QTest::newRow("10 on -80 wraps") << 10.f << -80.f << QPointF(0, 0) << 20.f << QPointF(0, 0);
    // No turn: the negated offset, y upward.
    QTest::newRow("offset only") << 0.f << -90.f << QPointF(5, 3) << 0.f << QPointF(-5, 3);
    // A correction of -30 degrees turns the negated offset (-10, 0).
    QTest::newRow("turned offset") << 30.f << -60.f << QPointF(10, 0) << -30.f << QPointF(-8.660254, 5);
}

void TestTargetRect::correction()
{
    QFETCH(float, nominal);
    QFETCH(float, target);
    QFETCH(QPointF, offset);
    QFETCH(float, dAngle);
    QFETCH(QPointF, dxdy);
    const cv::RotatedRect rect(cv::Point2f(100 + offset.x(), 100 + offset.y()), cv::Size2f(20, 10), target);
    float dx = 0, dy = 0, da = 0;
    VisionProcessor::CalcPlacementCorrection(100, 100, nominal, rect, &dx, &dy, &da);
    QVERIFY2(qAbs(da - dAngle) < 1e-4, qPrintable(QString::number(da)));
    QVERIFY2(qAbs(dx - dxdy.x()) < 1e-4 && qAbs(dy - dxdy.y()) < 1e-4,
             qPrintable(QString("%1 %2").arg(dx).arg(dy)));
}

QTEST_GUILESS_MAIN(TestTargetRect)
#include "tst_targetrect.moc"
