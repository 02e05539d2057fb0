#include "core/SystemSettings.h"

#include "core/base/FixedPoint.h"
#include "core/base/Tool.h"

#include <QDebug>

#include <QFile>
#include <QSettings>

#include <cmath>
#include <limits>

int g_nLanguage = 0;
int g_nSysVSDelay = 0;

namespace {

// A system compensation as the compensation page accepts it: -10 to 10
// (mm or degrees, compared at 3 decimals), negatives included; anything
// else, or no number, is refused and reads as 0, so a damaged file never
// shifts the components far nor wraps their fields.
double Compensation(const QSettings& ini, const char* key)
{
    bool ok = false;
    const double value = ini.value(QLatin1String(key), 0.0).toDouble(&ok);
    if (ok && std::isfinite(value) && FixedPoint::InRange(value, -10.0, 10.0, 3))
        return value;
    if (ini.contains(QLatin1String(key)))
        qWarning() << qUtf8Printable(SettingsFileName() + QLatin1Char(':')) << key << "=" << ini.value(QLatin1String(key)).toString()
                   << "is beyond the compensation limits; taken as 0";
    return 0.0;
}

} // namespace

QString SettingsFileName()
{
    return QStringLiteral("smt.ini");
}

SettingsFile::SettingsFile()
    : QSettings(SettingsFileName(), QSettings::IniFormat)
{
}

S_SystemSettings ReadSystemSettings(QSettings& ini)
{
    S_SystemSettings s;
    s.language = Tool::GetLanguageId(ini.value(QStringLiteral("Language/language")).toString());
    s.sysAngleCp = Compensation(ini, "SysSet/SysAngleCp");
    s.sysXCp = Compensation(ini, "SysSet/SysXCp");
    s.sysYCp = Compensation(ini, "SysSet/SysYCp");

    const int delay = ini.value(QStringLiteral("SysSet/SysVSDelay"), 0).toInt();
    s.sysVSDelay = (delay >= 100 && delay <= 500) ? delay : 100;

    const int calib = ini.value(QStringLiteral("SysSet/CalibType"), 0).toInt();
    s.calibType = (calib == 2 || calib == 3) ? calib : 2;

    s.uiStyle = Tool::GetUiStyleId(ini.value(QStringLiteral("UIStyle/style")).toString());
    return s;
}

QString ReadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}
