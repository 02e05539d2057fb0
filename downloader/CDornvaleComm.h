#pragma once
// The download tool's serial link to the controller. A reader thread of
// its own, running from construction, owns the QSerialPort: it hands every
// received byte, one at a time and in arrival order, to whoever listens to
// ByteReceived (the dialog, with a blocking connection, so the thread goes
// on once the byte is handled). Writes from any thread go out through the
// reader thread in one piece. A port that hangs up or fails (the far end
// of the line gone) is closed at once, so nothing keeps waking the reader
// thread; IsOpen() then says false until the next Open().
//
//     CDornvaleComm comm;
//     comm.SetPortName("/dev/ttyS0"); comm.SetBaud(115200);
//     if (comm.Open()) connect(&comm, &CDornvaleComm::ByteReceived, ...);
//     comm.Write(bytes);
//     comm.Stop();     // delivers what is queued, then the thread ends

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>

class QSerialPort;

class CDornvaleComm : public QObject
{
    Q_OBJECT
public:
    CDornvaleComm();
    ~CDornvaleComm() override;

    void SetPortName(const QString& name) { m_portName = name; }
    void SetBaud(int baud) { m_baud = baud; }
    QString PortName() const { return m_portName; }
    int Baud() const { return m_baud; }

    // Opens the port: 8 data bits, no parity, 1 stop bit at the baud
    // rate, both directions emptied. False when it cannot be opened (or
    // the link is stopped). Opens again after the port was let go.
    bool Open();
    bool IsOpen() const { return m_open; }

    // Writes the bytes in one write; the number written (0 when the port
    // is not open).
    int Write(const QByteArray& bytes);

    // Sets the stop flag: the reader thread delivers every byte still
    // waiting, closes the port and ends.
    void Stop();
    bool IsStopped() const { return m_stop; }
    // Waits up to `ms` for the reader thread to end.
    bool WaitStopped(int ms);

signals:
    // One received byte, emitted in the reader thread.
    void ByteReceived(quint8 byte);

private:
    // Reader thread:
    void DeliverWaiting();
    void OnPortError(int error);
    bool DeviceHungUp() const;
    void LetGo();

    QString m_portName;
    int m_baud = 115200;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_open{false};
    QThread m_reader;
    QObject* m_context = nullptr;   // lives in the reader thread
    QSerialPort* m_port = nullptr;  // created, used and deleted there
};
