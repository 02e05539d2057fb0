/*
 * Runs the image helpers on tiny matrices whose result can be worked out by hand. Each test builds
 * its own input, so the tests share no state and need no order. Thresholding, morphology and
 * drawing change the matrix they are given, while MatToLabel writes a separate QImage; the tests
 * also pin down what happens with empty images and unsuitable channel counts. The last one goes
 * through VisionProcessor to see where its cross lands.
 */
#include "vision/ImagePrimitives.h"
#include "vision/VisionProcessor.h"

#include <QtTest>
#include <opencv2/imgproc.hpp>

class TestImagePrimitives : public QObject
{
    Q_OBJECT
private slots:
    void thresholdConvertsColourToGrey();
    void emptyImagesAreLeftAlone();
    void morphKernelSide_data();
    void morphKernelSide();
    void morphCloseIgnoresColour();
    void lineOnGreyIsWhite();
    void matToLabel();
    void overlayCrossTruncatesCentre();
};

void TestImagePrimitives::thresholdConvertsColourToGrey()
{
    cv::Mat image(4, 4, CV_8UC3, cv::Scalar(200, 200, 200));
    image.at<cv::Vec3b>(0, 0) = cv::Vec3b(10, 10, 10);
    ImagePrimitives::Threshold(image, 100, false);
    QCOMPARE(image.channels(), 1);
    QCOMPARE(int(image.at<uchar>(0, 0)), 0);
    QCOMPARE(int(image.at<uchar>(1, 1)), 255);
    // The input is now the one-channel result of the first call, so its 0 lies below the limit and
    // turns 255 when inverted.
    ImagePrimitives::Threshold(image, 100, true);
    QCOMPARE(int(image.at<uchar>(0, 0)), 255);
}

void TestImagePrimitives::emptyImagesAreLeftAlone()
{
    cv::Mat empty;
    ImagePrimitives::Threshold(empty, 100, false);
    ImagePrimitives::MorphOpen(empty, 3);
    ImagePrimitives::DrawLine(empty, 0, 0, 5, 5, 1, 2, 3, 1);
    ImagePrimitives::DrawRotatedRect(empty, cv::RotatedRect({2, 2}, {2, 2}, 0), 1, 2, 3, 1);
    QVERIFY(empty.empty());
    // A valid picture beforehand shows that an empty matrix clears the output instead of leaving
    // the old one.
    QImage out(4, 4, QImage::Format_RGB888);
    ImagePrimitives::MatToLabel(empty, &out);
    QVERIFY(out.isNull());
}

void TestImagePrimitives::morphKernelSide_data()
{
    // Opening erodes, then dilates: a square at least as wide as the kernel comes back whole, a
    // smaller one vanishes. Even sizes go up to the next odd one, so 4 acts as 5 and 0 as 1.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("square");      // side of a white square
    QTest::addColumn<bool>("survives");   // the square survives the opening
    QTest::newRow("4 gives 5: 5 survives") << 4 << 5 << true;
    QTest::newRow("4 gives 5: 4 vanishes") << 4 << 4 << false;
    QTest::newRow("5 stays 5") << 5 << 4 << false;
    QTest::newRow("0 gives 1: 1 survives") << 0 << 1 << true;
}

void TestImagePrimitives::morphKernelSide()
{
    QFETCH(int, size);
    QFETCH(int, square);
    QFETCH(bool, survives);
    cv::Mat image(20, 20, CV_8UC1, cv::Scalar(0));
    image(cv::Rect(8, 8, square, square)).setTo(255);
    ImagePrimitives::MorphOpen(image, static_cast<uchar>(size));
    QCOMPARE(cv::countNonZero(image) == square * square, survives);
    QCOMPARE(ImagePrimitives::KernelSide(254), 255);
    QCOMPARE(ImagePrimitives::KernelSide(255), 255);
}

void TestImagePrimitives::morphCloseIgnoresColour()
{
    cv::Mat image(10, 10, CV_8UC3, cv::Scalar(0, 0, 0));
    image.at<cv::Vec3b>(5, 5) = cv::Vec3b(255, 255, 255);
    // clone() is needed because a plain cv::Mat copy shares its pixels and would change along with
    // the image.
    const cv::Mat before = image.clone();
    ImagePrimitives::MorphClose(image, 5);
    QCOMPARE(cv::norm(image, before, cv::NORM_INF), 0.0);
}

void TestImagePrimitives::lineOnGreyIsWhite()
{
    cv::Mat image(10, 10, CV_8UC1, cv::Scalar(0));
    ImagePrimitives::DrawLine(image, 0, 5, 9, 5, 12, 133, 243, 1);
    QCOMPARE(int(image.at<uchar>(5, 3)), 255);
}

void TestImagePrimitives::matToLabel()
{
    cv::Mat grey(2, 3, CV_8UC1, cv::Scalar(255));
    grey.at<uchar>(0, 0) = 0;
    QImage out;
    ImagePrimitives::MatToLabel(grey, &out);
    QCOMPARE(out.format(), QImage::Format_Indexed8);
    QCOMPARE(out.size(), QSize(3, 2));
    QCOMPARE(out.color(0), qRgba(0, 0, 0, 255));
    QCOMPARE(out.color(255), qRgba(255, 255, 255, 255));
    QCOMPARE(out.pixelIndex(0, 0), 0);

    cv::Mat colour(2, 2, CV_8UC3, cv::Scalar(10, 20, 30));   // B, G, R
    ImagePrimitives::MatToLabel(colour, &out);
    colour.setTo(0);   // the result holds its own pixels
    QCOMPARE(out.pixel(1, 1), qRgb(30, 20, 10));

    ImagePrimitives::MatToLabel(cv::Mat(2, 2, CV_8UC2, cv::Scalar(1, 2)), &out);
    QVERIFY(out.isNull());
}

void TestImagePrimitives::overlayCrossTruncatesCentre()
{
    VisionProcessor vision;
    vision.m_bDrawCenterLine = false;
    cv::Mat image(40, 40, CV_8UC1, cv::Scalar(0));
    // Truncated, the centre is (10, 20); rounding would give 11 and light column 21, which must
    // stay black. The checks below give at() the row first, then the column.
    vision.DrawResultOverlay(image, cv::RotatedRect({10.9f, 20.2f}, {1, 1}, 0));
    // The cross arms end 10 pixels from (10, 20).
    QCOMPARE(int(image.at<uchar>(20, 0)), 255);
    QCOMPARE(int(image.at<uchar>(20, 20)), 255);
    QCOMPARE(int(image.at<uchar>(20, 21)), 0);
    QCOMPARE(int(image.at<uchar>(30, 10)), 255);
    QCOMPARE(int(image.at<uchar>(31, 10)), 0);
}

QTEST_GUILESS_MAIN(TestImagePrimitives)
#include "tst_imageprimitives.moc"
