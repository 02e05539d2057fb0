#pragma once
// The machine's single video capture device (device index 0). The motion
// controller switches its input between the up camera (channel 0) and the
// down camera (channel 1); SelectCamera asks it to. With SMT_SIM_CAMERA set
// in the environment the device serves synthetic frames instead (SimCamera).
// A real device is read through the capture plugin (VideoSourcePlugin.h).

#include "vision/CameraFrame.h"
#include "vision/SimCamera.h"

#include <atomic>
#include <memory>
#include <opencv2/core.hpp>

class VideoSource;

class CameraDevice
{
public:
    CameraDevice();
    ~CameraDevice();
    CameraDevice(const CameraDevice&) = delete;
    CameraDevice& operator=(const CameraDevice&) = delete;

    // Opens device 0 (or the synthetic camera); false when it cannot.
    bool Open();
    bool IsOpened() const { return m_bOpened; }
    // Releases the capture; IsOpened keeps its value, the device is never
    // reopened.
    void Close();

    // Takes the device's next frame and copies its 640 x 480 x 3 bytes into
    // buffer: 0, -1 no capture open, -2 no frame.
    int ReadFrame(unsigned char* buffer, int* length);
    // The two halves of ReadFrame, so the copy can run under a lock while
    // the wait for the frame does not.
    int QueryFrame();
    void CopyFrame(unsigned char* buffer, int* length) const;

    // Makes channel n current through the controller when it differs from
    // the last one selected, then waits for the switch. Always true.
    bool SelectCamera(int n);
    int CurrentCamera() const { return m_nCurCamera; }

    // The synthetic camera, or null on a real device.
    SimCamera* Sim() const { return m_pSim.get(); }
    // Wait after a camera switch (200 ms).
    void SetSwitchDelay(int ms) { m_nSwitchDelayMs = ms; }

private:
    bool m_bOpened = false;
    std::atomic<int> m_nCurCamera{-1};
    std::unique_ptr<VideoSource> m_pCapture;
    std::unique_ptr<SimCamera> m_pSim;
    bool m_bSimOpen = false;
    cv::Mat m_frame;            // the last frame taken from the device
    int m_nSwitchDelayMs = 200;
};
