/*
 * Finds the port by trial, using two threads. The caller of RunTest opens each candidate, writes
 * the probe frame and waits on m_semAnswer, while run() polls the same port and releases that
 * semaphore once a valid frame has come in. Both reach the port and the receive buffer under
 * m_portLock. The reader keeps polling after a search ends, until Stop() or destruction.
 */
#include "core/MachineCommTest.h"

#include "core/ControllerIds.h"
#include "core/SerialChannel.h"
#include "core/SerialPortFilter.h"
#include "core/base/SmtMessage.h"

#include <QMutexLocker>
#include <QSerialPortInfo>
#include <algorithm>

QString g_strPort;
QSemaphore g_semPortProbe(0);

namespace {
const int kProbeBaud = 115200;
const int kAnswerWaitMs = 500;
}

MachineCommTest::MachineCommTest(QObject* parent)
    : QThread(parent)
{
    SetPortList(GetPortList());
}

MachineCommTest::~MachineCommTest()
{
    // The reader has to end before the port is deleted and the members it uses go away.
    m_bStop = true;
    wait();
    ReplacePort(nullptr);
}

QStringList MachineCommTest::GetPortList()
{
    QStringList ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
#ifdef Q_OS_WIN
        if (info.portName().contains(QLatin1String("COM")))
            ports << info.portName();
#else
        if (info.systemLocation().startsWith(QLatin1String("/dev/tty")))
            ports << info.systemLocation();
#endif
    }
    return SerialPortFilter().Ports(ports);
}

void MachineCommTest::SetPortList(const QStringList& ports)
{
    m_listPort = ports;
    // The order is by character, not by number, so COM10 is tried before COM2.
    std::sort(m_listPort.begin(), m_listPort.end());
}

QByteArray MachineCommTest::TestFrame()
{
    SmtMessage msg;
    msg.type = ControllerIds::kTypeCommand;
    msg.id = ControllerIds::kCommandTable;
    msg.len = 4;
    msg.data[0] = 42;
    msg.data[1] = 0;
    msg.data[2] = 1;
    msg.data[3] = 1;
    return msg.ToByteArray();
}

// Takes ownership of `port`; null leaves no port. The buffer is emptied in the same locked step,
// so bytes from one port can't be joined to those of the next.
void MachineCommTest::ReplacePort(SerialChannel* port)
{
    SerialChannel* old = nullptr;
    {
        QMutexLocker lock(&m_portLock);
        old = m_pPort;
        m_pPort = port;
        m_baRecv.clear();
    }
    // The reader takes the lock for each use of the port, so once it is
    // swapped out above nobody reaches the old one.
    delete old;
}

void MachineCommTest::RunTest()
{
    // The reader must be running before the first probe, since only run() releases m_semAnswer;
    // without it every port would time out.
    Start();
    for (const QString& name : qAsConst(m_listPort)) {
        m_strPortName = name;
        ReplacePort(new SerialChannel(name));
        // A port that fails to open needs no branch here: nothing gets written to it, the wait
        // runs out and it counts as silent.
        OpenPort();
        if (SendTestFrame()) {
            g_strPort = name;
            break;
        }
        g_strPort.clear();
        ReplacePort(nullptr);
        QThread::msleep(5);
    }
    ReplacePort(nullptr);
    // Keeps the count at one when a search is repeated before anyone has taken the earlier
    // release.
    if (g_semPortProbe.available() == 0)
        g_semPortProbe.release();
}

void MachineCommTest::Start()
{
    m_bStop = false;
    if (!isRunning())
        start();
    // Comes after start() because setPriority has no effect on a thread that is not running.
    setPriority(QThread::HighPriority);
}

void MachineCommTest::Stop()
{
    m_bStop = true;
    wait();
}

bool MachineCommTest::OpenPort()
{
    QMutexLocker lock(&m_portLock);
    if (!m_pPort)
        return false;
    m_nBaud = kProbeBaud;
    return m_pPort->Open(m_nBaud);
}

bool MachineCommTest::IsOpen()
{
    QMutexLocker lock(&m_portLock);
    return m_pPort && m_pPort->IsOpen();
}

QByteArray MachineCommTest::ReadData()
{
    QMutexLocker lock(&m_portLock);
    if (!m_pPort || !m_pPort->IsOpen())
        return QByteArray();
    return m_pPort->ReadAll();
}

int MachineCommTest::WriteByteArray(const QByteArray& bytes)
{
    QMutexLocker lock(&m_portLock);
    if (!m_pPort)
        return -2;
    if (!m_pPort->IsOpen())
        return -1;
    return int(m_pPort->Write(bytes));
}

int MachineCommTest::WriteData(const unsigned char* data, int len)
{
    // IsOpen() has released m_portLock again by the time WriteByteArray takes it; the mutex is not
    // recursive, so it can't be held across both calls. WriteByteArray therefore checks the port
    // once more.
    if (!IsOpen() || !data || len < 0)
        return -1;
    return WriteByteArray(QByteArray(reinterpret_cast<const char*>(data), len));
}

bool MachineCommTest::SendTestFrame()
{
    const QByteArray frame = TestFrame();
    {
        // Only an answer to this frame counts: forget what came before.
        QMutexLocker lock(&m_portLock);
        if (m_pPort)
            m_pPort->ReadAll();
        m_baRecv.clear();
        m_semAnswer.tryAcquire(m_semAnswer.available());
    }
    // Written and awaited outside the lock: WriteData takes it itself, and the reader needs it to
    // fetch the answer.
    WriteData(reinterpret_cast<const unsigned char*>(frame.constData()), frame.size());
    return m_semAnswer.tryAcquire(1, kAnswerWaitMs);
}

void MachineCommTest::Close()
{
    QMutexLocker lock(&m_portLock);
    if (m_pPort)
        m_pPort->Close();
}

void MachineCommTest::run()
{
    while (!m_bStop) {
        {
            // Under the lock, so an answer read here can never be released
            // after SendTestFrame has emptied the semaphore for a new frame.
            QMutexLocker lock(&m_portLock);
            if (m_pPort && m_pPort->IsOpen()) {
                m_baRecv.append(m_pPort->ReadAll());
                // Only a frame that passes every check is the controller's.
                bool answered = false;
                SmtFrameReader::Read(m_baRecv, [&answered](SmtMessage* msg) {
                    delete msg;
                    answered = true;
                    // False stops the reading at the first good frame, which is all the probe
                    // needs.
                    return false;
                });
                if (answered && m_semAnswer.available() == 0)
                    m_semAnswer.release();
            }
        }
        // Sleeps with the lock released, giving the searching thread its chance to swap or write
        // the port.
        QThread::msleep(1);
    }
}
