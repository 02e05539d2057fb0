/*
 * Wraps OpenCV greying, thresholding, morphology and drawing for 8-bit images, and creates the
 * camera with its zeroed frame buffer. Threshold greys a colour image first, so its result has one
 * channel and can go straight into MorphOpen or MorphClose, which leave images with more channels
 * untouched. MatToLabel turns an image into a QImage for display.
 */
#include "vision/ImagePrimitives.h"

#include "vision/CameraFrame.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

namespace {

cv::Scalar Colour(const cv::Mat& image, unsigned char r, unsigned char g, unsigned char b)
{
    if (image.channels() == 1)
        return cv::Scalar(255);
    // OpenCV stores pixels as blue, green, red, so the arguments go in reversed.
    return cv::Scalar(b, g, r);
}

void Morph(cv::Mat& image, unsigned char size, int operation)
{
    if (image.empty() || image.channels() != 1)
        return;
    const int side = ImagePrimitives::KernelSide(size);
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
    // With the default border value, pixels beyond the edge never decide the erosion minimum or
    // the dilation maximum, so shapes touching the edge are not eaten away from outside.
    cv::morphologyEx(image, image, operation, kernel, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
                     cv::morphologyDefaultBorderValue());
}

}  // namespace

ImagePrimitives::ImagePrimitives()
    : m_pCamera(std::make_unique<CameraDevice>()),
      m_pFrameBuf(new unsigned char[CameraFrame::kBytes]())
{
}

ImagePrimitives::~ImagePrimitives() = default;

void ImagePrimitives::ToGrey(const cv::Mat& source, cv::Mat& destination)
{
    if (source.empty() || source.channels() != 3)
        return;
    cv::cvtColor(source, destination, cv::COLOR_BGR2GRAY);
}

void ImagePrimitives::GreyInPlace(cv::Mat& image)
{
    if (image.empty() || image.channels() != 3)
        return;
    cv::Mat grey;
    cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
    // Only this header moves to the grey pixels; other headers sharing the old ones keep their
    // colour image.
    image = grey;
}

void ImagePrimitives::Threshold(cv::Mat& image, unsigned char level, bool inverted)
{
    if (image.empty())
        return;
    GreyInPlace(image);
    // At level 130 a pixel of 130 becomes 0 and one of 131 becomes 255. An image that was already
    // grey is overwritten in place, so headers sharing its pixels change too.
    cv::threshold(image, image, level, 255, inverted ? cv::THRESH_BINARY_INV : cv::THRESH_BINARY);
}

int ImagePrimitives::KernelSide(unsigned char size)
{
    // Size 4 gives 5, 5 stays 5, and 0 gives 1, a kernel that changes nothing. An odd side lets
    // the anchor sit in the exact centre.
    return size % 2 == 0 ? size + 1 : size;
}

void ImagePrimitives::MorphOpen(cv::Mat& image, unsigned char size)
{
    Morph(image, size, cv::MORPH_OPEN);
}

void ImagePrimitives::MorphClose(cv::Mat& image, unsigned char size)
{
    Morph(image, size, cv::MORPH_CLOSE);
}

void ImagePrimitives::DrawLine(cv::Mat& image, int x1, int y1, int x2, int y2, unsigned char r,
                               unsigned char g, unsigned char b, unsigned char thickness)
{
    if (image.empty())
        return;
    // Anti-aliasing would put intermediate greys into a one-channel image; the plain line writes
    // only 255.
    const int kind = image.channels() == 1 ? cv::LINE_8 : cv::LINE_AA;
    cv::line(image, cv::Point(x1, y1), cv::Point(x2, y2), Colour(image, r, g, b), thickness, kind);
}

void ImagePrimitives::DrawRotatedRect(cv::Mat& image, const cv::RotatedRect& rect, unsigned char r,
                                      unsigned char g, unsigned char b, unsigned char thickness)
{
    if (image.empty())
        return;
    cv::Point2f corners[4];
    rect.points(corners);
    const cv::Scalar colour = Colour(image, r, g, b);
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f& p = corners[i];
        // The modulo joins corner 3 back to corner 0 and so closes the outline.
        const cv::Point2f& q = corners[(i + 1) % 4];
        cv::line(image, cv::Point(cvRound(p.x), cvRound(p.y)), cv::Point(cvRound(q.x), cvRound(q.y)),
                 colour, thickness, cv::LINE_8);
    }
}

void ImagePrimitives::MatToLabel(const cv::Mat& image, QImage* out)
{
    if (!out)
        return;
    if (image.channels() == 1 && image.depth() == CV_8U) {
        // This QImage only borrows the Mat's pixels; the copy taken below lets the result outlive
        // them.
        QImage grey(image.data, image.cols, image.rows, static_cast<int>(image.step),
                    QImage::Format_Indexed8);
        QVector<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(i, i, i);
        grey.setColorTable(table);
        *out = grey.copy();
    } else if (image.channels() == 3 && image.depth() == CV_8U) {
        const QImage bgr(image.data, image.cols, image.rows, static_cast<int>(image.step),
                         QImage::Format_RGB888);
        *out = bgr.rgbSwapped();
    } else {
        *out = QImage();
    }
}

float ImagePrimitives::PointDistance(const cv::Point2f& p, const cv::Point2f& q)
{
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}
