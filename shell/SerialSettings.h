#pragma once
// The settings file of the link to the controller, "serial.ini" in the
// working directory: the port (start-up opens it and writes it back, the
// advanced page's port choice writes the chosen one) and the baud rate.

#include <QSettings>
#include <QString>

QString SerialSettingsFileName();

// That file, opened as an ini file; what is set is written when it goes.
class SerialSettingsFile : public QSettings
{
public:
    SerialSettingsFile();
};

// Its keys.
namespace SerialKeys {
inline QString Port() { return QStringLiteral("SerialComm/port"); }
inline QString Baud() { return QStringLiteral("SerialComm/baud"); }
} // namespace SerialKeys
