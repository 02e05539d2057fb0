#include "core/MachineComm.h"

#include "core/base/SmtLogging.h"
#include "core/FrameHandler.h"
#include "core/PortWriteTestGate.h"
#include "core/SerialChannel.h"
#include "core/base/MessageSink.h"
#include "core/base/SmtMessage.h"

#include <QDebug>
#include <QMetaMethod>
#include <QMutexLocker>

MachineComm* g_pMachineComm = nullptr;

namespace {
// Longest sleep of the receive loop while nothing arrives; arriving bytes
// and Stop() end it at once.
const int kIdleWaitMs = 100;
}

MachineComm::MachineComm(const QString& portName)
    : QThread(nullptr)
    , m_strPortName(portName)
    , m_pPort(new SerialChannel(portName))
{
    // Named as the port's own thread is ("serial:<port>"), so that a debugger
    // or ps tells the two apart.
    setObjectName(QStringLiteral("receive:") + portName);
}

MachineComm::~MachineComm()
{
    m_bStop = true;
    wait();
    Close();
    delete m_pPort;
    m_pPort = nullptr;
}

bool MachineComm::OpenPort()
{
    if (!m_pPort)
        return false;
    if (!m_pPort->Open(m_nBaud)) {
        ShowConfirmation(tr("Serial port open failure!"));
        return false;
    }
    return IsOpen();
}

void MachineComm::Close()
{
    if (m_pPort)
        m_pPort->Close();
}

bool MachineComm::IsOpen() const
{
    return m_pPort && m_pPort->IsOpen();
}

bool MachineComm::IsLost() const
{
    return m_pPort && m_pPort->IsLost();
}

void MachineComm::Start()
{
    if (isRunning()) {
        // Never two loops, and never a buffer cleared under a running one.
        m_bStop = true;
        wait();
    }
    m_bStop = false;
    m_baRecv.clear();
    start();
    setPriority(QThread::HighPriority);
}

void MachineComm::Stop()
{
    m_bStop = true;
    if (m_pPort)
        m_pPort->Wake();
    if (QThread::currentThread() != this)
        wait();
    m_baRecv.clear();
}

int MachineComm::WriteData(const unsigned char* data, int len)
{
    if (!IsOpen())
        return -1;
    if (!data || len < 0)
        return -1;
    return WriteByteArray(QByteArray::fromRawData(reinterpret_cast<const char*>(data), len));
}

int MachineComm::WriteByteArray(const QByteArray& bytes)
{
    // A write a test has the port refuse fails as on a closed port.
    if (!IsOpen() || PortWriteTestGate::Refuses(bytes))
        return -1;
    return int(m_pPort->Write(bytes));
}

QByteArray MachineComm::ReadData()
{
    if (!IsOpen())
        return QByteArray();
    return m_pPort->ReadAll();
}

void MachineComm::DropReceived()
{
    if (m_pPort)
        m_pPort->DropInput();
}

void MachineComm::ReportAllocFailure()
{
    // Once until a frame is read again, so a lasting shortage does not pile
    // up boxes on the operator's screen.
    if (!m_bAllocReported.exchange(true))
        ShowConfirmation(QStringLiteral("GetFrame ：new CMessage fail "));
}

int MachineComm::GetFrame()
{
    return SmtFrameReader::Read(
        m_baRecv,
        [this](SmtMessage* msg) {
            m_bAllocReported = false;
            QMutexLocker lock(&m_handlerLock);
            if (m_pHandler)
                m_pHandler->DispatchMessage(msg);
            else
                delete msg;
            return true;
        },
        [this]() { ReportAllocFailure(); });
}

int MachineComm::GetFrame(QByteArray& buffer)
{
    const int result = SmtFrameReader::Read(
        buffer,
        [this](SmtMessage* msg) {
            m_bAllocReported = false;
            if (isSignalConnected(QMetaMethod::fromSignal(&MachineComm::MachineCheckDataProcess)))
                emit MachineCheckDataProcess(msg);
            else
                delete msg;
            qCDebug(lcLink) << " emit MachineCheckDataProcess(pMsg);";
            return false;
        },
        [this]() { ReportAllocFailure(); });
    if (result == 1)
        buffer.clear();
    return result;
}

void MachineComm::SetFrameHandler(FrameHandler* handler)
{
    QMutexLocker lock(&m_handlerLock);
    m_pHandler = handler;
}

void MachineComm::RemoveFrameHandler(FrameHandler* handler)
{
    QMutexLocker lock(&m_handlerLock);
    if (m_pHandler == handler)
        m_pHandler = nullptr;
}

void MachineComm::CheckLinkLost()
{
    const bool lost = IsLost();
    if (lost == m_bLostReported)
        return;
    m_bLostReported = lost;
    if (!lost)
        return;
    qWarning().noquote() << "MachineComm: the controller's port" << m_strPortName << "went away";
    QMutexLocker lock(&m_handlerLock);
    if (m_pHandler)
        m_pHandler->OnLinkLost();
}

void MachineComm::run()
{
    // Sleeps until bytes arrive (or the port closes, or Stop() wakes it), so
    // a frame is handled as soon as it is complete and an idle or dead line
    // costs nothing.
    while (!m_bStop && m_pPort) {
        const QByteArray bytes = m_pPort->WaitForBytes(kIdleWaitMs);
        if (!bytes.isEmpty()) {
            m_baRecv.append(bytes);
            GetFrame();
        }
        CheckLinkLost();
    }
}
