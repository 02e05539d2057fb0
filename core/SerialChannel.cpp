#include "core/SerialChannel.h"

#include "core/base/SmtLogging.h"
#include <QDebug>
#include <QMutexLocker>
#include <QSerialPort>

namespace {
// Longest time a write may take to leave the port; at 9600 baud this covers
// the largest frame with room to spare.
const int kWriteTimeoutMs = 30000;
}

SerialChannel::SerialChannel(const QString& portName)
    : m_portName(portName)
{
    m_thread.setObjectName(QStringLiteral("serial:") + portName);
    m_port = new QSerialPort(portName);
    m_port->moveToThread(&m_thread);
    connect(m_port, &QSerialPort::readyRead, m_port, [this]() { TakeIncoming(); });
    connect(m_port, &QSerialPort::errorOccurred, m_port, [this](QSerialPort::SerialPortError e) {
        // The device went away (unplugged, or the far end of a pseudo-terminal
        // closed): the port counts as closed from now on.
        if (e == QSerialPort::ResourceError)
            CloseOnPortThread();
    });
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
    if (bytes.isEmpty())
        return;
    QMutexLocker lock(&m_rxLock);
    m_rx.append(bytes);
}

void SerialChannel::CloseOnPortThread()
{
    if (m_port && m_port->isOpen())
        m_port->close();
    m_open = false;
    QMutexLocker lock(&m_rxLock);
    m_rx.clear();
}

bool SerialChannel::Open(int baud)
{
    OnPortThread([this, baud]() {
        if (!m_port->isOpen()) {
            {
                QMutexLocker lock(&m_rxLock);
                m_rx.clear();
            }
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
        result = m_port->write(bytes);
        if (result < 0)
            return;
        m_port->flush();
        while (m_port->isOpen() && m_port->bytesToWrite() > 0) {
            if (!m_port->waitForBytesWritten(kWriteTimeoutMs)) {
                result = -1;
                break;
            }
        }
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
