#pragma once
// Which of the serial devices the system lists can carry the controller.
// Linux lists every legacy /dev/ttyS* the serial driver reserved, also
// those with no UART behind them (the driver reports their port type as
// unknown), and the port the kernel writes its console to is not free for
// a controller either. Sending the probe frame to either only costs the
// probe's full answer wait. Elsewhere every listed port is kept.

#include <QString>
#include <QStringList>

class SerialPortFilter
{
public:
    // sysfsTty: the kernel's tty class folder (tests give a copy of their own).
    explicit SerialPortFilter(const QString& sysfsTty = QStringLiteral("/sys/class/tty"));

    // False for a device without a UART or carrying the system console.
    bool IsPort(const QString& devicePath) const;
    QStringList Ports(const QStringList& devicePaths) const;

private:
    QString m_strSysfsTty;
    QStringList m_listConsoles;   // names of the active console devices
};
