#pragma once
// A serial port that any thread may use.
//
// QSerialPort belongs to the thread that created it: only that thread may
// open, read, write or close it. The link thread reads while the GUI and the
// worker threads write, so the port lives on a small thread of its own with
// an event loop; every operation is carried out there and the caller waits
// for the result. Received bytes are collected as they arrive and handed
// out by ReadAll() under a lock, without a round trip.

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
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

    // Writes all bytes and waits until the port has taken them. -1 when the
    // port is not open; otherwise the bytes written, or a negative value when
    // the write failed.
    qint64 Write(const QByteArray& bytes);
    // Every byte received and not yet taken; empty when the port is closed.
    QByteArray ReadAll();

private:
    void OnPortThread(const std::function<void()>& work);
    void TakeIncoming();
    void CloseOnPortThread();

    const QString m_portName;
    QThread m_thread;
    QSerialPort* m_port = nullptr;   // lives on m_thread
    std::atomic<bool> m_open{false};
    QMutex m_rxLock;
    QByteArray m_rx;
};
