#pragma once
// The serial link to the motion controller. It owns the SerialChannel, which
// owns the port and carries out every operation on it on the port's thread
// ("serial:<port>"). The link's own thread, the receive loop
// ("receive:<port>"), takes the bytes as soon as they arrive, cuts them
// into frames and hands every good frame to the registered FrameHandler.
// Senders on any thread write through WriteData / WriteByteArray. When the device goes away the
// port is closed and the handler is told once (FrameHandler::OnLinkLost).

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

class FrameHandler;
class SerialChannel;
class SmtMessage;

class MachineComm : public QThread
{
    Q_OBJECT
public:
    explicit MachineComm(const QString& portName);
    ~MachineComm() override;

    bool OpenPort();
    void Close();
    bool IsOpen() const;
    // The device went away under the open port; cleared by OpenPort().
    bool IsLost() const;

    // Starts the receive loop (bytes left in the receive buffer are
    // dropped; bytes waiting in the port are read).
    void Start();
    // Ends the receive loop and returns once it has ended; the port stays
    // open and keeps what arrives meanwhile.
    void Stop();

    int WriteData(const unsigned char* data, int len);
    int WriteByteArray(const QByteArray& bytes);
    QByteArray ReadData();
    // Drops whatever the line holds that was not read yet.
    void DropReceived();

    // Reads the frames in m_baRecv and dispatches them. 0 when 16 bytes or
    // fewer remain, -1 when a frame is incomplete.
    int GetFrame();
    // Reads `buffer` up to its first good frame, emits it as
    // MachineCheckDataProcess, clears the rest of `buffer` and returns 1;
    // otherwise 0 or -1 as above.
    int GetFrame(QByteArray& buffer);

    // Registers the receiver of the frames the loop reads (not owned);
    // null unregisters. Returns only after a dispatch in flight has ended,
    // so a handler that unregisters itself may then be deleted. Without a
    // handler a good frame is released.
    void SetFrameHandler(FrameHandler* handler);
    // Unregisters `handler` when it is the one registered; returns, as
    // SetFrameHandler does, only after a dispatch in flight has ended.
    void RemoveFrameHandler(FrameHandler* handler);

    // Held by a sender while it registers a frame among the outstanding
    // sends and writes it, so frames reach the wire in the order they were
    // registered in. Never held over a wait.
    QRecursiveMutex& SendLock() { return m_sendLock; }

    qint32 m_nBaud = 0;
    QString m_strPortName;
    SerialChannel* m_pPort = nullptr;
    QByteArray m_baRecv;
    std::atomic<bool> m_bChecked{false};
    std::atomic<bool> m_bStop{false};

signals:
    // The receiver takes ownership of the message.
    void MachineCheckDataProcess(SmtMessage* msg);

protected:
    void run() override;

private:
    void ReportAllocFailure();
    // Tells the handler once per loss that the device went away.
    void CheckLinkLost();

    QRecursiveMutex m_handlerLock;
    FrameHandler* m_pHandler = nullptr;
    QRecursiveMutex m_sendLock;
    std::atomic<bool> m_bAllocReported{false};
    bool m_bLostReported = false; // receive loop only
};

extern MachineComm* g_pMachineComm;
