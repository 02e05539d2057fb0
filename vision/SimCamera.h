#pragma once
// The synthetic camera served in place of capture device 0 when the
// environment variable SMT_SIM_CAMERA is set. It draws 640 x 480 BGR frames
// of a known scene, so that what the vision object measures can be compared
// with the truth:
//  - up camera (channel 0, and before any selection): one bright component
//    on a dark field, at a known offset from the frame centre and angle;
//  - down camera (channel 1): round bright marks, placed in machine
//    coordinates and seen relative to the head position; with the
//    environment variable SMT_SIM_HEAD_FILE set, the head position is read
//    from that file ("X Y" in 0.01 mm, written by the simulated controller)
//    before each down-camera frame.
// The scene may be changed from any thread while frames are drawn.

#include "vision/CameraFrame.h"

#include <QMutex>
#include <QVector>
#include <opencv2/core.hpp>

// The component seen by the up camera, in pixels of the 640 x 480 frame.
struct SimComponent
{
    float width = 60;
    float height = 30;
    float offsetX = 6;    // centre right of the frame centre
    float offsetY = -4;   // centre below the frame centre (y counts upward)
    float angle = -12;    // degrees: the width side turned clockwise on screen
};

// A round mark on the board, in 0.01 mm machine coordinates.
struct SimMark
{
    int x = 0;
    int y = 0;
    int diameter = 100;
};

class SimCamera
{
public:
    static constexpr unsigned char kDark = 30;
    static constexpr unsigned char kBright = 230;

    void SetComponent(const SimComponent& component);
    SimComponent Component() const;
    // The component of the stack asked for: its nominal size in 0.01 mm at
    // the up camera's scale; offset and angle stay. A stack without a size
    // (or no scale) shows the component at its size after construction.
    void ShowComponent(int nominalWidth, int nominalHeight, double mmPerPixel);

    // Head position in 0.01 mm; the down camera looks straight down from it.
    // At start one 1 mm mark lies at (0, 0).
    void SetHeadPosition(int x, int y);
    void SetMarks(const QVector<SimMark>& marks);
    // Down camera scale in millimetres per pixel (0.05 at start).
    void SetFactorDown(double mmPerPixel);

    // While set, every read yields no frame.
    void SetReadFails(bool fails);
    // The camera's frame period: a frame is ready on each tick of this
    // clock (10 ms at start; 0: whenever read).
    void SetFrameInterval(int ms);
    int FrameInterval() const;
    // Number of frames delivered so far.
    int FramesServed() const;

    // Draws the next frame of the given channel into frame (640 x 480,
    // 8-bit BGR). False when reads are set to fail.
    bool Render(int channel, cv::Mat& frame);

private:
    void DrawUp(cv::Mat& frame, const SimComponent& c) const;
    void DrawDown(cv::Mat& frame) const;
    void FollowHeadFile();

    mutable QMutex m_mutex;
    SimComponent m_component;
    QVector<SimMark> m_marks{SimMark()};
    int m_nHeadX = 0;
    int m_nHeadY = 0;
    double m_dFactorDown = 0.05;
    bool m_bReadFails = false;
    int m_nFrameInterval = 10;
    int m_nServed = 0;
    qint64 m_nClockStartUs = -1;   // tick 0 of the frame clock, steady time
    qint64 m_nLastTick = 0;        // tick of the frame read last
};
