#pragma once
// The image operations the vision object's measurement and display rest on,
// and the camera with its one frame buffer. Images are 8-bit cv::Mat with one
// or three channels in BGR order; every operation does nothing on an empty
// image, so a measurement without a frame runs through and finds nothing.
// Colours are given as red, green, blue; on a one-channel image every
// drawing is white.

#include "vision/CameraDevice.h"

#include <QImage>
#include <memory>
#include <opencv2/core.hpp>

class ImagePrimitives
{
public:
    ImagePrimitives();
    ~ImagePrimitives();
    ImagePrimitives(const ImagePrimitives&) = delete;
    ImagePrimitives& operator=(const ImagePrimitives&) = delete;

    // BGR to grey from source into destination (source with three channels).
    static void ToGrey(const cv::Mat& source, cv::Mat& destination);
    // A three-channel image becomes grey; other images stay as they are.
    static void GreyInPlace(cv::Mat& image);
    // Grey first, then pixel > level gives 255 and the rest 0 (inverted:
    // the other way round).
    static void Threshold(cv::Mat& image, unsigned char level, bool inverted);
    // Opening or closing of a one-channel image with a square kernel of
    // side size, made odd by adding 1.
    static void MorphOpen(cv::Mat& image, unsigned char size);
    static void MorphClose(cv::Mat& image, unsigned char size);
    static int KernelSide(unsigned char size);

    static void DrawLine(cv::Mat& image, int x1, int y1, int x2, int y2, unsigned char r,
                         unsigned char g, unsigned char b, unsigned char thickness);
    static void DrawRotatedRect(cv::Mat& image, const cv::RotatedRect& rect, unsigned char r,
                                unsigned char g, unsigned char b, unsigned char thickness);

    // One channel: indexed grey image; three channels: RGB image; else null.
    // The result owns its pixels.
    static void MatToLabel(const cv::Mat& image, QImage* out);
    static float PointDistance(const cv::Point2f& p, const cv::Point2f& q);

    std::unique_ptr<CameraDevice> m_pCamera;
    std::unique_ptr<unsigned char[]> m_pFrameBuf;   // one 640 x 480 BGR frame
    int m_nFrameLen = 0;
};
