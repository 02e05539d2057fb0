#pragma once
// Supplies up-camera frames to the main window while the run page is shown:
// it keeps reading frames so the next one is fresh, and on a frame request
// captures one into the vision object's up-camera image (FrameHandOver).
// The owner stops it by setting m_bStop and waiting for it.

#include <QThread>
#include <atomic>

class VisionProcessor;
class FrameHandOver;

class CameraCaptureThread : public QThread
{
    Q_OBJECT
public:
    CameraCaptureThread(VisionProcessor* vision, FrameHandOver* handOver, QObject* parent = nullptr);

    std::atomic<bool> m_bStop{false};

protected:
    void run() override;

private:
    VisionProcessor* m_pVision;
    FrameHandOver* m_pHandOver;
};
