#pragma once
// The controller's boot loader. The frame of type 0xFA, id 0x0033 starts
// it: it answers ACK and takes over the line (the controller's firmware
// stops, so no frames go out). The choice byte '1' starts a YMODEM-1K
// batch: it asks with 'C' (again every second until a block comes),
// checks every block's number, complement and CRC-16, answers ACK or NAK
// (NAK to the first EOT, as YMODEM does), cuts the image to the size of
// block 0, stores it in its directory under the name of block 0 and
// reports its size and checksum. The empty block 0 ends the batch and the
// firmware runs again.
//
//     SimBootLoader boot(sim);          // before sim.Start(); destroyed after sim.Stop()
//     boot.Faults().nakBlock = 3;       // the first good arrival of block 3 is refused
//     boot.WaitForImage(1, 20000);
//     boot.LastImage().bytes ...

#include "tools/ctrlsim/CtrlSim.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <thread>

// Switches that make the boot loader misbehave. Blocks count in the order
// of the batch: 0 is the file-information block, n the n-th data block.
struct SimBootFaults
{
    // This block is refused with NAK the first nakTimes times it arrives
    // intact (-1: none).
    std::atomic<int> nakBlock{-1};
    std::atomic<int> nakTimes{1};
    // This block is never answered (-1: none).
    std::atomic<int> unansweredBlock{-1};
    // The boot frame starts nothing and gets no answer.
    std::atomic<bool> silent{false};
    // The boot loader never asks with 'C'.
    std::atomic<bool> noC{false};

    void Reset()
    {
        nakBlock = -1;
        nakTimes = 1;
        unansweredBlock = -1;
        silent = false;
        noC = false;
    }
};

class SimBootLoader : public SimLineTaker
{
public:
    enum : quint8 { kBootType = 0xFA };
    enum : quint16 { kBootId = 0x0033 };
    enum : int { kCIntervalMs = 1000, kBlockTimeoutMs = 1000 };

    struct Image
    {
        QString name;       // as block 0 gives it
        QString path;       // where it was stored (empty when it could not be)
        QByteArray bytes;
        quint32 sum = 0;    // sum of the bytes modulo 2^32
    };

    explicit SimBootLoader(CtrlSim& sim);
    ~SimBootLoader() override;

    SimBootFaults& Faults() { return m_faults; }
    // Images go to this directory (the working directory by default).
    void SetStoreDir(const QString& dir);
    // Called with a line for each thing worth telling (image stored,
    // batch cancelled); for the program's log.
    void SetReporter(const std::function<void(const QString&)>& reporter);

    bool HoldsLine() const override { return m_holdsLine; }
    void TakeBytes(const QByteArray& bytes) override;

    // Milliseconds since construction at which each boot frame came.
    QList<qint64> BootFrameTimes() const;
    // Milliseconds since construction now, on the clock of BootFrameTimes().
    qint64 Now() const;
    int NaksSent() const;
    // The blocks that arrived intact, in batch order numbers, as they came
    // (a block sent again shows twice).
    QList<int> Arrivals() const;
    int ImagesStored() const;
    Image LastImage() const;
    // Waits until `count` images have been stored.
    bool WaitForImage(int count, int timeoutMs) const;

private:
    enum class State { Firmware, Menu, WaitInfo, WaitData, WaitEnd };

    QList<QByteArray> OnBootFrame();
    void Tick();
    void TickLocked();
    // Under m_lock:
    void Parse();
    void TakeBlock(const QByteArray& block);
    void TakeEot();
    void Send(char byte);
    void AskForBlock();
    void StoreImage();
    void Cancel(const QString& why);
    void Report(const QString& line);

    CtrlSim& m_sim;
    SimBootFaults m_faults;
    QElapsedTimer m_clock;
    std::atomic<bool> m_holdsLine{false};

    mutable QMutex m_lock;
    mutable QWaitCondition m_stored;
    State m_state = State::Firmware;
    QByteArray m_buffer;
    qint64 m_lastByteMs = 0;
    qint64 m_nextCMs = -1;         // -1: not asking
    int m_ordinal = 0;             // the next block in batch order
    int m_eots = 0;
    QString m_name;
    qint64 m_size = 0;
    QByteArray m_data;
    QList<int> m_naked;            // ordinals refused so far (one entry per NAK)
    QList<int> m_arrivals;
    QList<qint64> m_bootFrames;
    int m_naks = 0;
    QList<Image> m_images;
    QString m_storeDir;
    std::function<void(const QString&)> m_reporter;

    std::atomic<bool> m_running{true};
    std::thread m_ticker;
};
