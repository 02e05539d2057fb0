#pragma once
// A real video capture device, as the camera reads it: one frame on demand.
// The code behind it (OpenCV's video I/O and the media libraries under it,
// most of the program's shared libraries) lives in the plugin
// smt_videocapture, loaded only when a real camera is opened, so that the
// program starts and runs without it when there is no camera or the
// synthetic one is served.

#include <opencv2/core.hpp>

class VideoSource
{
public:
    virtual ~VideoSource() = default;
    // The device's next frame as it delivers it; false when none came.
    virtual bool Read(cv::Mat& frame) = 0;
};

// The plugin's entry: opens capture device `index` asking for width x
// height; null when the device does not open.
extern "C" {
typedef VideoSource* (*SmtOpenVideoSourceFn)(int index, int width, int height);
}
#define SMT_OPEN_VIDEO_SOURCE "SmtOpenVideoSource"
