/*
 * Turns the ini file into an S_SystemSettings whose compensations, delay and calibration type are
 * already within bounds. ReadSystemSettings only returns the result; it leaves the globals defined
 * here untouched, so its caller has to copy the values on. ReadStyleSheet is independent of the
 * settings.
 */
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

// A system compensation as the compensation page accepts it, within
// kCompensationLimit (compared at 3 decimals), negatives included; anything
// else, or no number, is refused and reads as 0, so a damaged file never
// shifts the components far nor wraps their fields.
double Compensation(const QSettings& ini, const QString& key)
{
    bool ok = false;
    const double value = ini.value(key, 0.0).toDouble(&ok);
    // The finite test is needed because ToUnits turns NaN into 0, which would pass the range
    // check. At 3 decimals 10.0004 becomes 10000 units, equal to the limit, and is accepted;
    // 10.001 becomes 10001 and is refused.
    if (ok && std::isfinite(value) && FixedPoint::InRange(value, -kCompensationLimit, kCompensationLimit, 3))
        return value;
    if (ini.contains(key))
        qWarning() << qUtf8Printable(SettingsFileName() + QLatin1Char(':')) << qUtf8Printable(key) << "="
                   << ini.value(key).toString()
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
    s.language = Tool::GetLanguageId(ini.value(SettingsKeys::Language()).toString());
    s.sysAngleCp = Compensation(ini, SettingsKeys::SysAngleCp());
    s.sysXCp = Compensation(ini, SettingsKeys::SysXCp());
    s.sysYCp = Compensation(ini, SettingsKeys::SysYCp());

    const int delay = ini.value(SettingsKeys::SysVSDelay(), 0).toInt();
    // A delay of 600 gives 100, not the nearer bound 500. Text that is no number converts to 0 and
    // ends at 100 as well.
    s.sysVSDelay = (delay >= kVisionDelayMin && delay <= kVisionDelayMax) ? delay : kVisionDelayMin;

    const int calib = ini.value(SettingsKeys::CalibType(), 0).toInt();
    s.calibType = (calib == 2 || calib == 3) ? calib : 2;

    s.uiStyle = Tool::GetUiStyleId(ini.value(SettingsKeys::UiStyle()).toString());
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
