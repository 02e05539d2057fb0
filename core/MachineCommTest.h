#pragma once
// The start-up search for the controller's serial port: every listed port
// is opened in turn at 115200 baud and sent one command frame; the first
// port that answers within 500 ms with a good frame is the controller's.

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

class SerialChannel;

// The port that answered the probe; empty when none did.
extern QString g_strPort;
// Released by the probe when it has tried its ports.
extern QSemaphore g_semPortProbe;

class MachineCommTest : public QThread
{
    Q_OBJECT
public:
    explicit MachineCommTest(QObject* parent = nullptr);
    ~MachineCommTest() override;

    // The serial ports the system lists: on Windows the names holding "COM",
    // elsewhere the device paths under /dev/tty that can carry the controller
    // (SerialPortFilter).
    static QStringList GetPortList();
    // Replaces the list of ports to try (sorted as the constructor does).
    // Pseudo-terminals are not listed by the system; tests name them here.
    void SetPortList(const QStringList& ports);
    QStringList PortList() const { return m_listPort; }

    // Tries the ports in order on the calling thread; sets g_strPort and
    // releases g_semPortProbe at the end.
    void RunTest();
    void Start();
    void Stop();

    bool OpenPort();
    bool IsOpen();
    QByteArray ReadData();
    int WriteByteArray(const QByteArray& bytes);
    int WriteData(const unsigned char* data, int len);
    bool SendTestFrame();
    void Close();

    // The probe frame: command 42 of table 50 with the value 1.
    static QByteArray TestFrame();

protected:
    void run() override;

private:
    void ReplacePort(SerialChannel* port);

    qint32 m_nBaud = 0;
    QString m_strPortName;
    SerialChannel* m_pPort = nullptr;
    QStringList m_listPort;
    QSemaphore m_semAnswer;
    std::atomic<bool> m_bStop{false};

    QMutex m_portLock;    // guards m_pPort and m_baRecv between the two threads
    QByteArray m_baRecv;  // bytes read since the probe frame went out
};
