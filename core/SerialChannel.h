#pragma once
// A serial port that any thread may use.
//
// QSerialPort belongs to the thread that created it: only that thread may
// open, read, write or close it. The receive loop reads while the GUI and the
// worker threads write, so the port lives on a small thread of its own with
// an event loop; every operation is carried out there and the caller waits
// for the result. Received bytes are collected as they arrive and handed
// out by ReadAll() under a lock, without a round trip; WaitForBytes() lets a
// reader sleep until they come.
//
// A device that goes away (the far end of a pseudo-terminal closed, a USB
// adapter pulled: a hang-up or a read error) closes the port: the channel
// counts as lost until it is opened again, and nothing keeps reading it.

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>

class QSerialPort;

class SerialChannel : public QObject
{
    Q_OBJECT
public:
    explicit SerialChannel(const QString& portName);
    ~SerialChannel() override;

    QString PortName() const { return m_portName; }

    // Opens the port for reading and writing when it is closed (dropping any
    // bytes kept from an earlier opening); then, open or not before, flushes
    // pending output and sets 8 data bits, no parity, 1 stop bit, no flow
    // control and `baud` when it is 9600, 38400 or 115200 (any other value
    // leaves the rate as it is: 9600 on a fresh port). Returns IsOpen().
    bool Open(int baud);
    void Close();
    bool IsOpen() const { return m_open.load(); }
    // The device hung up or failed while open; cleared by the next Open().
    bool IsLost() const { return m_lost.load(); }

    // Writes all bytes and waits until the port has taken them. -1 when the
    // port is not open; otherwise the bytes written, or a negative value when
    // the write failed, the line took no byte for a second, or the port
    // closed (the device gone) before every byte had left.
    qint64 Write(const QByteArray& bytes);
    // Every byte received and not yet taken; empty when the port is closed.
    QByteArray ReadAll();
    // Drops every byte received and not yet taken, and those the device
    // holds for the port: what is read afterwards arrived after the call.
    void DropInput();
    // Like ReadAll(), but first waits up to `timeoutMs` while nothing has
    // arrived and no Wake() came (a closed port waits the whole time).
    QByteArray WaitForBytes(int timeoutMs);
    // Ends a WaitForBytes() under way (or the next one) at once.
    void Wake();

signals:
    // The open port has just closed (by Close(), the device going away or
    // the channel's end), on the port's thread.
    void Closed();

private:
    void OnPortThread(const std::function<void()>& work);
    void TakeIncoming();
    // Closes the port; `lost`: the device went away, said once closed.
    void CloseOnPortThread(bool lost = false);
    // A read or device error: closes the port when the device is gone.
    void OnPortError(int error);
    bool DeviceHungUp() const;

    const QString m_portName;
    QThread m_thread;
    QSerialPort* m_port = nullptr;   // lives on m_thread
    bool m_outputDropped = false;    // m_thread: closed with bytes still to write
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_lost{false};
    QMutex m_rxLock;
    QWaitCondition m_rxChanged; // bytes arrived, the port closed, or Wake()
    bool m_wake = false;        // under m_rxLock
    QByteArray m_rx;
};
