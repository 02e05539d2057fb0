/*
 * Runs a serial port entirely in a reader thread. Open, Write and Stop post their work to
 * m_context, which lives in that thread; Open and Write wait for the result, Stop does not.
 * Incoming data goes from readyRead through DeliverWaiting to ByteReceived, while errors and empty
 * reads lead to LetGo. m_port is touched only in the reader thread, and the atomics m_open and
 * m_stop carry the state across threads.
 */
#include "downloader/CDornvaleComm.h"

#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#endif

namespace {
// A write that cannot drain within this time fails.
const int kWriteTimeoutMs = 250;
}

CDornvaleComm::CDornvaleComm()
{
    m_reader.setObjectName(QStringLiteral("ReaderThread"));
    m_context = new QObject;
    // Functions invoked on m_context run in the thread it belongs to, so it must move before
    // anything is posted.
    m_context->moveToThread(&m_reader);
    connect(&m_reader, &QThread::finished, m_context, &QObject::deleteLater);
    m_reader.start();
}

CDornvaleComm::~CDornvaleComm()
{
    Stop();
    // A listener with a blocking connection in this thread would deadlock here; it has to take its
    // calls until WaitStopped() succeeds before destroying the object.
    m_reader.wait();
}

bool CDornvaleComm::Open()
{
    if (m_stop)
        return false;
    bool opened = false;
    // Blocks until the reader thread has run the function, so calling this from the reader thread
    // itself would deadlock. The captured local stays valid for the same reason.
    QMetaObject::invokeMethod(m_context, [this, &opened]() {
        delete m_port;
        m_port = new QSerialPort(m_portName);
        opened = m_port->open(QIODevice::ReadWrite)
                 && m_port->setBaudRate(m_baud)
                 && m_port->setDataBits(QSerialPort::Data8)
                 && m_port->setParity(QSerialPort::NoParity)
                 && m_port->setStopBits(QSerialPort::OneStop)
                 && m_port->setFlowControl(QSerialPort::NoFlowControl)
                 && m_port->clear();
        if (!opened) {
            m_port->close();
            return;
        }
        // Connected only after success, so errors while opening show in the result alone and do
        // not reach OnPortError.
        QObject::connect(m_port, &QSerialPort::readyRead, m_context, [this]() { DeliverWaiting(); });
        QObject::connect(m_port, &QSerialPort::errorOccurred, m_context,
                         [this](QSerialPort::SerialPortError e) { OnPortError(int(e)); });
    }, Qt::BlockingQueuedConnection);
    m_open = opened;
    return opened;
}

void CDornvaleComm::DeliverWaiting()
{
    if (!m_port || !m_port->isOpen())
        return;
    const QByteArray bytes = m_port->readAll();
    // A wake-up without data suggests a hang-up, but it may also be harmless, hence the second
    // check.
    if (bytes.isEmpty() && DeviceHungUp())
        LetGo();
    for (const char b : bytes)
        emit ByteReceived(quint8(b));
}

void CDornvaleComm::OnPortError(int error)
{
    if (!m_port || !m_port->isOpen())
        return;
    const auto e = QSerialPort::SerialPortError(error);
    // ResourceError is proof enough by itself; the vaguer errors need the device check. Others,
    // such as a write timeout, leave the port open.
    const bool gone = e == QSerialPort::ResourceError
                      || ((e == QSerialPort::ReadError || e == QSerialPort::WriteError
                           || e == QSerialPort::UnknownError)
                          && DeviceHungUp());
    if (gone)
        LetGo();
}

bool CDornvaleComm::DeviceHungUp() const
{
#ifdef Q_OS_UNIX
    const int fd = int(m_port->handle());
    if (fd < 0)
        return true;
    // A zero timeout only asks for the present state. The hang-up and error bits are reported
    // without being requested, and a failed poll counts as hung up.
    pollfd p{fd, POLLIN, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, 0);
    } while (n < 0 && errno == EINTR);
    return n < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    return true;
#endif
}

void CDornvaleComm::LetGo()
{
    // A hung-up line stays readable without a byte: closed, it can no
    // longer wake this thread. The next Open() starts afresh.
    m_open = false;
    // Closes without deleting, since this can run inside a signal of the port itself. Open() or
    // Stop() deletes it later.
    if (m_port->isOpen())
        m_port->close();
}

int CDornvaleComm::Write(const QByteArray& bytes)
{
    if (!m_open || m_stop)
        return 0;
    int written = 0;
    QMetaObject::invokeMethod(m_context, [this, &bytes, &written]() {
        if (!m_port || !m_port->isOpen())
            return;
        m_port->clearError();
        if (m_port->write(bytes) != bytes.size())
            return;
        m_port->flush();
        // The timeout applies to each wait, so a slow line goes on as long as it makes progress.
        // An error during the wait can close the port through LetGo, hence the isOpen checks.
        while (m_port->isOpen() && m_port->bytesToWrite() > 0 && m_port->waitForBytesWritten(kWriteTimeoutMs)) {
        }
        // After a timeout with 30 of 100 bytes left this reports 70; a port closed meanwhile
        // reports 0.
        if (m_port->isOpen())
            written = int(bytes.size() - m_port->bytesToWrite());
    }, Qt::BlockingQueuedConnection);
    return written;
}

void CDornvaleComm::Stop()
{
    // Only the first call posts the shutdown, so the destructor may call this again.
    if (m_stop.exchange(true))
        return;
    m_open = false;
    QMetaObject::invokeMethod(m_context, [this]() {
        DeliverWaiting();
        if (m_port) {
            // Fetches bytes the system holds but Qt has not read yet; the second delivery passes
            // them on before the port closes.
            m_port->waitForReadyRead(0);
            DeliverWaiting();
            m_port->close();
        }
        delete m_port;
        m_port = nullptr;
        m_reader.quit();
    }, Qt::QueuedConnection);
}

bool CDornvaleComm::WaitStopped(int ms)
{
    return m_reader.wait(ms);
}
