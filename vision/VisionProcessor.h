#pragma once
// The vision object: the camera and its frame buffer, the up- and
// down-camera images as views into that buffer, and the measurement of
// components, nozzles and marks in them. One instance lives in the main
// window; everything but the capture thread's grabs runs in the GUI thread.

#include "vision/ImagePrimitives.h"

#include <QMutex>
#include <opencv2/core.hpp>

// A measured centre and angle, or a placement correction (dx, dy, dAngle):
// pixels and degrees.
struct S_VisualResult
{
    float x = 0;
    float y = 0;
    float angle = 0;
};

class VisionProcessor : public ImagePrimitives
{
public:
    // Results of the measuring operations.
    enum Result {
        kFound = 0,
        kNoTarget = 7,
        kSizeMismatch = 8,
        kBadCamera = 9,
    };

    VisionProcessor();
    ~VisionProcessor();

    // --- frames (VisionFrames.cpp) ---
    bool OpenCamera();
    void CloseCamera();
    void SelectCamera(int n);
    // Selects the camera, grabs into its image and applies the zoom; a failed
    // read keeps the image. Always 0. GUI thread, no capture thread running.
    int GrabFrame(int camera);
    // Grabs into m_matUp without selecting; -1 (and alarm 93) when the read
    // fails. Used by the capture thread.
    int CaptureFrame();
    // Reads a frame into the buffer without touching the images; the
    // camera's result (0, -1, -2).
    int ReadRawFrame();
    // Reads a frame and makes image the centre square view of it.
    bool GrabInto(cv::Mat& image);
    // Centre view of zoom x the size when 0 < zoom < 1.
    static void ZoomCrop(cv::Mat& image, float zoom);

    // --- measurement (VisionMeasure.cpp, VisionTargetRect.cpp) ---
    // The component on the nozzle in m_matUp. Nominal angle in degrees,
    // nominal size in 0.01 mm (0 x 0: whole frame, no size check).
    // kFound, kNoTarget or kSizeMismatch. A frame measured before, or one
    // whose capture failed, is not measured again: kNoTarget.
    int MeasureComponent(float nominalAngle, S_VisualResult* meas, float corr[3], int nominalWidth,
                         int nominalHeight);
    // Target search in camera 0 or 1 with its overlay into view and m_matBin.
    int FindTarget(QImage* view, int camera, bool external, bool merge, bool open);
    // The blob under the centre of the down camera; dx, dy its offset from
    // the image centre in pixels, y upward. n is not used.
    int AutoFindTarget(QImage* view, float* dx, float* dy, int n = 0);
    static bool FindTargetRect(const cv::Mat& binary, cv::RotatedRect* out, bool external,
                               bool merge);
    // The three-blob rule: false when the areas differ too much.
    static bool ThreeBlobRect(const cv::RotatedRect blobs[3], cv::RotatedRect* out);
    static void CalcPlacementCorrection(float cx, float cy, float nominalAngle,
                                        const cv::RotatedRect& target, float* dx, float* dy,
                                        float* dAngle);
    // The size check: area within 0.6 to 1.5 times the nominal pixel count.
    static bool SizeMatches(long long area, long long nominalPixels);
    static void Morphology(cv::Mat& image, unsigned char size, bool open);

    // Copies the controller's vision parameters in, with the repairs of the
    // up camera: threshold outside 100..150 gives 130, a scale (mm per pixel
    // x 1 000 000) outside 0.03..0.06 mm gives 0.044.
    void ApplyControllerSettings(int thresholdUp, int thresholdDown, int factorUp, int factorDown);

    // The keys of SettingsFile that keep a camera's morphology, read when
    // the object is made and written by the vision page: the kernel size
    // (m_nScatterUp, m_nScatterDown) and whether it is on (m_bScatterUp,
    // m_bScatterDown).
    static QString ScatterKey(bool upCamera);
    static QString ScatterOnKey(bool upCamera);

    // --- display (VisionView.cpp) ---
    // Rectangle, cross and centre lines as the drawing flags allow.
    void DrawResultOverlay(cv::Mat& image, const cv::RotatedRect& rect) const;
    void DrawCenterLines(cv::Mat& image) const;
    void DrawRulerUp(QImage* out, bool ticks);
    void DrawRulerDown(QImage* out, bool ticks);
    static void DrawRuler(cv::Mat& image, bool ticks);
    // The up-camera frame with the last measured target, in frame
    // coordinates, drawn on it.
    void CopyFrameToImage(QImage* out);

    cv::Mat m_matUp;
    cv::Mat m_matDown;
    cv::Mat m_matBin;
    cv::RotatedRect m_rcTarget{cv::Point2f(0, 0), cv::Size2f(0, 0), 0};
    int m_nRoiX = 0;
    int m_nRoiY = 0;
    unsigned char m_nThresholdUp = 0;
    unsigned char m_nThresholdDown = 0;
    unsigned char m_nScatterUp = 0;
    unsigned char m_nScatterDown = 0;
    bool m_bScatterUp = false;
    bool m_bScatterDown = false;
    bool m_bDrawCenterLine = true;
    bool m_bDrawCross = true;
    float m_fZoom = 1.0f;
    double m_dFactorUp = 0;
    double m_dFactorDown = 0;
    bool m_bFound = false;
    // Size in pixels of the last target FindTarget found.
    float m_fTargetWidth = 0;
    float m_fTargetHeight = 0;
    // Held while the frame buffer is written and while the up-camera frame
    // is read for a measurement or the display.
    QMutex m_mutex;

private:
    void ReadSettings();
    bool StoreFrame(cv::Mat& image);

    bool m_bUpFrameNew = false;      // m_matUp holds a frame not yet measured
    bool m_bTargetInFrame = false;   // m_rcTarget already shifted by the ROI
};
