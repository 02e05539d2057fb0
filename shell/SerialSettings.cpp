/*
 * Gives QSettings a fixed relative file name and the ini format.
 */
#include "shell/SerialSettings.h"

QString SerialSettingsFileName()
{
    return QStringLiteral("serial.ini");
}

SerialSettingsFile::SerialSettingsFile()
    : QSettings(SerialSettingsFileName(), QSettings::IniFormat)
{
}
