/*
 * Reads the port and baud rate from the ini file, with DeviceOf turning the port value into a
 * device path.
 */
#include "downloader/VarnoltSettings.h"

#include <QDir>
#include <QSettings>

QString VarnoltSettings::DeviceOf(const QString& portValue)
{
    const QString value = portValue.trimmed();
    if (value.startsWith(QLatin1Char('/')))
        return value;
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber || number < 1 || number > 1024)
        return QString();
    // Port 1 becomes /dev/ttyS0 and port 1024 becomes /dev/ttyS1023.
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

VarnoltSettings VarnoltSettings::Read(const QString& dir)
{
    QSettings ini(QDir(dir).filePath(QString::fromLatin1(kFileName)), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("SerialComm"));
    VarnoltSettings settings;
    settings.portName = DeviceOf(ini.value(QStringLiteral("port"), 1).toString());
    bool ok = false;
    const int baud = ini.value(QStringLiteral("baud"), 115200).toInt(&ok);
    // Text that is not a number falls back to 115200 instead of the 0 that toInt returns.
    settings.baud = ok ? baud : 115200;
    return settings;
}
