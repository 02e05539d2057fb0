#include "downloader/CDornvaleComm.h"

#include <QSerialPort>

namespace {
// A write that cannot drain within this time fails.
const int kWriteTimeoutMs = 250;
}

CDornvaleComm::CDornvaleComm()
{
    m_reader.setObjectName(QStringLiteral("ReaderThread"));
    m_context = new QObject;
    m_context->moveToThread(&m_reader);
    connect(&m_reader, &QThread::finished, m_context, &QObject::deleteLater);
    m_reader.start();
}

CDornvaleComm::~CDornvaleComm()
{
    Stop();
    m_reader.wait();
}

bool CDornvaleComm::Open()
{
    if (m_stop)
        return false;
    bool opened = false;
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
        QObject::connect(m_port, &QSerialPort::readyRead, m_context, [this]() { DeliverWaiting(); });
    }, Qt::BlockingQueuedConnection);
    m_open = opened;
    return opened;
}

void CDornvaleComm::DeliverWaiting()
{
    if (!m_port || !m_port->isOpen())
        return;
    const QByteArray bytes = m_port->readAll();
    for (const char b : bytes)
        emit ByteReceived(quint8(b));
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
        while (m_port->bytesToWrite() > 0 && m_port->waitForBytesWritten(kWriteTimeoutMs)) {
        }
        written = int(bytes.size() - m_port->bytesToWrite());
    }, Qt::BlockingQueuedConnection);
    return written;
}

void CDornvaleComm::Stop()
{
    if (m_stop.exchange(true))
        return;
    m_open = false;
    QMetaObject::invokeMethod(m_context, [this]() {
        DeliverWaiting();
        if (m_port) {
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
