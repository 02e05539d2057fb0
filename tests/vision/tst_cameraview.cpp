// The image label and the rulers.
#include "vision/QImageLabel.h"
#include "vision/VisionProcessor.h"

#include <QtTest>

class TestCameraView : public QObject
{
    Q_OBJECT
private slots:
    void labelKeepsPictureOnNullImage();
    void labelSqueezesImage();
    void rulerTicks();
    void rulerWithoutTicks();
    void plainFrameWhenNothingFound();
};

void TestCameraView::labelKeepsPictureOnNullImage()
{
    QImageLabel label;
    label.resize(40, 30);
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    label.SetImage(red);
    label.SetImage(QImage());
    QCOMPARE(label.Image().size(), QSize(40, 30));
    // The last pixel of the 40 x 30 label is red, so the 10 x 10 picture has been stretched over
    // the whole label.
    QCOMPARE(label.Image().pixel(39, 29), qRgb(255, 0, 0));
}

void TestCameraView::labelSqueezesImage()
{
    QImageLabel label;
    label.resize(320, 240);
    QImage image(480, 480, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Corner blocks stay in the corners: nothing is cropped.
    for (int d = 0; d < 4; ++d) {
        for (int e = 0; e < 4; ++e) {
            // Blocks of 4 x 4 rather than single pixels, because the picture shrinks to 2/3 across
            // and 1/2 down: a block still covers about 2.7 x 2 pixels, enough to colour the corner
            // pixel.
            image.setPixel(476 + d, 476 + e, qRgb(0, 255, 0));
            image.setPixel(d, e, qRgb(0, 0, 255));
        }
    }
    label.SetImage(image);
    QCOMPARE(label.Image().size(), QSize(320, 240));
    QCOMPARE(label.Image().pixel(319, 239), qRgb(0, 255, 0));
    QCOMPARE(label.Image().pixel(0, 0), qRgb(0, 0, 255));
    // Rendering the widget checks what is painted, not just the picture the label holds.
    const QImage shown = label.grab().toImage();
    QCOMPARE(shown.pixel(160, 120), qRgb(0, 0, 0));
}

void TestCameraView::rulerTicks()
{
    VisionProcessor vision;
    vision.m_matUp = cv::Mat(480, 480, CV_8UC3, cv::Scalar::all(0));
    QImage out;
    vision.DrawRulerUp(&out, true);
    QCOMPARE(out.size(), QSize(480, 480));
    auto lit = [&out](int x, int y) { return qGreen(out.pixel(x, y)) > 0; };
    // Major ticks every 25 pixels (19 of them, those within the image
    // visible), 10 pixels either side of the axis.
    for (int k = 1; k <= 9; ++k) {
        // Eight pixels from the axis lies within the 10 of a major tick but beyond the 2 of a
        // minor one. The last k, 9, gives 465 and 15.
        QVERIFY2(lit(240 + 25 * k, 232) && lit(240 - 25 * k, 248), qPrintable(QString::number(k)));
        QVERIFY(lit(232, 240 + 25 * k) && lit(248, 240 - 25 * k));
    }
    // Minor ticks every 5 pixels reach only 2 pixels from the axis.
    for (int i = 1; i <= 47; ++i) {
        QVERIFY(lit(240 + 5 * i, 238) && lit(240 - 5 * i, 242));
        if (i % 5 != 0)
            QVERIFY2(!lit(240 + 5 * i, 235), qPrintable(QString::number(i)));
    }
    QVERIFY(!lit(240 + 3, 238));
    QVERIFY(lit(479, 240) && lit(0, 240));
}

void TestCameraView::rulerWithoutTicks()
{
    VisionProcessor vision;
    vision.m_matDown = cv::Mat(480, 480, CV_8UC3, cv::Scalar::all(0));
    QImage out;
    vision.DrawRulerDown(&out, false);
    QVERIFY(qGreen(out.pixel(300, 240)) > 0);
    // With ticks this point would be lit: 25 right of the centre and 8 above the axis, on the
    // first major tick.
    QCOMPARE(out.pixel(265, 232), qRgb(0, 0, 0));
}

void TestCameraView::plainFrameWhenNothingFound()
{
    VisionProcessor vision;
    vision.m_matUp = cv::Mat(480, 480, CV_8UC3, cv::Scalar::all(0));
    QImage out;
    vision.CopyFrameToImage(&out);
    QCOMPARE(out.size(), QSize(480, 480));
    // Both points lie on the vertical centre line, so a cross or centre line drawn without a
    // target would show here.
    QCOMPARE(out.pixel(240, 240), qRgb(0, 0, 0));
    QCOMPARE(out.pixel(240, 10), qRgb(0, 0, 0));
}

// A widget needs the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestCameraView)
#include "tst_cameraview.moc"
