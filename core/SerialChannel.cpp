#include "core/SerialChannel.h"

#include "core/base/SmtLogging.h"
#include <QDebug>
#include <QMutexLocker>
#include <QSerialPort>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#endif

namespace {
// Longest time the line may take no byte of a write: a line that cannot
// drain fails the write instead of holding the caller.
const int kWriteStallMs = 1000;
}

SerialChannel::SerialChannel(const QString& portName)
    : m_portName(portName)
{
    m_thread.setObjectName(QStringLiteral("serial:") + portName);
    m_port = new QSerialPort(portName);
    m_port->moveToThread(&m_thread);
    connect(m_port, &QSerialPort::readyRead, m_port, [this]() { TakeIncoming(); });
    connect(m_port, &QSerialPort::errorOccurred, m_port,
            [this](QSerialPort::SerialPortError e) { OnPortError(int(e)); });
    m_thread.start();
}

SerialChannel::~SerialChannel()
{
    OnPortThread([this]() {
        CloseOnPortThread();
        delete m_port;
        m_port = nullptr;
    });
    m_thread.quit();
    m_thread.wait();
}

void SerialChannel::OnPortThread(const std::function<void()>& work)
{
    if (QThread::currentThread() == &m_thread || !m_thread.isRunning())
        work();
    else
        QMetaObject::invokeMethod(m_port, work, Qt::BlockingQueuedConnection);
}

void SerialChannel::TakeIncoming()
{
    const QByteArray bytes = m_port->readAll();
    if (bytes.isEmpty()) {
        // Readable without a byte: the device hung up.
        if (m_port->isOpen() && DeviceHungUp())
            OnPortError(int(QSerialPort::ResourceError));
        return;
    }
    QMutexLocker lock(&m_rxLock);
    // Copied, not shared: the reader takes m_rx on its own thread while
    // `bytes` is let go of here.
    m_rx.append(bytes.constData(), bytes.size());
    m_rxChanged.wakeAll();
}

bool SerialChannel::DeviceHungUp() const
{
#ifdef Q_OS_UNIX
    const int fd = int(m_port->handle());
    if (fd < 0)
        return true;
    pollfd p{fd, POLLIN, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return true;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
    return true;
#endif
}

void SerialChannel::OnPortError(int error)
{
    if (!m_port || !m_port->isOpen())
        return;
    const auto e = QSerialPort::SerialPortError(error);
    const bool gone = e == QSerialPort::ResourceError
                      || ((e == QSerialPort::ReadError || e == QSerialPort::WriteError
                           || e == QSerialPort::UnknownError)
                          && DeviceHungUp());
    if (!gone)
        return;
    // Once closed nothing is read from the device any more, so a hung-up
    // line cannot keep the port thread busy.
    qWarning().noquote() << "SerialChannel:" << m_portName << "is gone:" << m_port->errorString();
    CloseOnPortThread(true);
}

void SerialChannel::CloseOnPortThread(bool lost)
{
    const bool wasOpen = m_port && m_port->isOpen();
    if (wasOpen) {
        if (m_port->bytesToWrite() > 0)
            m_outputDropped = true;
        m_port->close();
    }
    m_open = false;
    // Lost only once closed: whoever hears of the loss finds the port shut.
    if (lost)
        m_lost = true;
    {
        QMutexLocker lock(&m_rxLock);
        m_rx.clear();
        m_rxChanged.wakeAll();
    }
    if (wasOpen)
        emit Closed();
}

bool SerialChannel::Open(int baud)
{
    OnPortThread([this, baud]() {
        if (!m_port->isOpen()) {
            {
                QMutexLocker lock(&m_rxLock);
                m_rx.clear();
            }
            m_lost = false;
            if (!m_port->open(QIODevice::ReadWrite)) {
                qCDebug(lcLink).noquote() << "SerialChannel: cannot open" << m_portName << m_port->errorString();
                m_open = false;
                return;
            }
        }
        m_port->flush();
        m_port->setDataBits(QSerialPort::Data8);
        m_port->setParity(QSerialPort::NoParity);
        m_port->setStopBits(QSerialPort::OneStop);
        m_port->setFlowControl(QSerialPort::NoFlowControl);
        if (baud == 9600 || baud == 38400 || baud == 115200)
            m_port->setBaudRate(baud);
        m_open = m_port->isOpen();
    });
    return IsOpen();
}

void SerialChannel::Close()
{
    OnPortThread([this]() { CloseOnPortThread(); });
}

qint64 SerialChannel::Write(const QByteArray& bytes)
{
    if (!IsOpen())
        return -1;
    qint64 result = -1;
    OnPortThread([this, &bytes, &result]() {
        if (!m_port->isOpen())
            return;
        m_outputDropped = false;
        result = m_port->write(bytes);
        if (result < 0)
            return;
        m_port->flush();
        while (m_port->isOpen() && m_port->bytesToWrite() > 0) {
            if (!m_port->waitForBytesWritten(kWriteStallMs)) {
                // What did not leave is dropped: a retry must not send it twice.
                if (m_port->isOpen())
                    m_port->clear(QSerialPort::Output);
                result = -1;
                break;
            }
        }
        // Written only when every byte left while the port was open: a
        // port closed under the write (the device gone) dropped the rest.
        if (m_outputDropped)
            result = -1;
    });
    return result;
}

QByteArray SerialChannel::ReadAll()
{
    QMutexLocker lock(&m_rxLock);
    QByteArray bytes;
    bytes.swap(m_rx);
    return bytes;
}

void SerialChannel::DropInput()
{
    OnPortThread([this]() {
        if (m_port->isOpen())
            m_port->clear(QSerialPort::Input);
        QMutexLocker lock(&m_rxLock);
        m_rx.clear();
    });
}

QByteArray SerialChannel::WaitForBytes(int timeoutMs)
{
    QMutexLocker lock(&m_rxLock);
    if (m_rx.isEmpty() && !m_wake)
        m_rxChanged.wait(&m_rxLock, timeoutMs);
    m_wake = false;
    QByteArray bytes;
    bytes.swap(m_rx);
    return bytes;
}

void SerialChannel::Wake()
{
    QMutexLocker lock(&m_rxLock);
    m_wake = true;
    m_rxChanged.wakeAll();
}
