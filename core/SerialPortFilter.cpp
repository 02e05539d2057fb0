#include "core/SerialPortFilter.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The serial core's "unknown" port type: a reserved line without a UART.
const char kPortUnknown[] = "0";

QString ReadAttribute(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace

SerialPortFilter::SerialPortFilter(const QString& sysfsTty)
    : m_strSysfsTty(sysfsTty)
{
#ifdef Q_OS_LINUX
    m_listConsoles = ReadAttribute(m_strSysfsTty + QStringLiteral("/console/active"))
                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
#endif
}

bool SerialPortFilter::IsPort(const QString& devicePath) const
{
#ifdef Q_OS_LINUX
    const QString name = QFileInfo(devicePath).fileName();
    if (name.isEmpty())
        return false;
    if (m_listConsoles.contains(name))
        return false;
    // Only the serial core's lines have a type; other drivers (USB adapters)
    // list only devices that are there.
    const QString typePath = m_strSysfsTty + QLatin1Char('/') + name + QStringLiteral("/type");
    if (QFileInfo::exists(typePath) && ReadAttribute(typePath) == QLatin1String(kPortUnknown))
        return false;
#else
    Q_UNUSED(devicePath)
#endif
    return true;
}

QStringList SerialPortFilter::Ports(const QStringList& devicePaths) const
{
    QStringList ports;
    for (const QString& path : devicePaths) {
        if (IsPort(path))
            ports << path;
    }
    return ports;
}
