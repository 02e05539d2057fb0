// The real camera: a capture device read through OpenCV's video I/O.

#include "vision/VideoSource.h"

#include <memory>
#include <opencv2/videoio.hpp>

namespace {

// Owns the capture device; destroying the object closes it.
class VideoCaptureSource : public VideoSource
{
public:
    bool Open(int index, int width, int height)
    {
        if (!m_capture.open(index))
            return false;
        // The size can only be requested once the device is open. The results are not checked, so
        // frames may arrive in another size.
        m_capture.set(cv::CAP_PROP_FRAME_WIDTH, width);
        m_capture.set(cv::CAP_PROP_FRAME_HEIGHT, height);
        return true;
    }

    // An OpenCV exception, a failed read and an empty frame all come back as false.
    bool Read(cv::Mat& frame) override
    {
        try {
            return m_capture.read(frame) && !frame.empty();
        } catch (const cv::Exception&) {
            return false;
        }
    }

private:
    cv::VideoCapture m_capture;
};

} // namespace

// C linkage and default visibility keep the symbol findable by its plain name in a shared library.
// The caller owns the returned object; null means the device did not open.
extern "C" __attribute__((visibility("default"))) VideoSource* SmtOpenVideoSource(int index, int width,
                                                                                   int height)
{
    // Standard exceptions are stopped here and end as null.
    try {
        auto source = std::make_unique<VideoCaptureSource>();
        if (source->Open(index, width, height))
            return source.release();
    } catch (const std::exception&) {
    }
    return nullptr;
}
