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

// A compensation in mm or degrees: below 0 reads as 0; a value whose
// hundredths the component's field (`maxUnits`) cannot hold is refused and
// reads as 0.
double Compensation(const QSettings& ini, const char* key, qint64 maxUnits)
{
    const double value = ini.value(QLatin1String(key), 0.0).toDouble();
    if (!std::isfinite(value) || FixedPoint::ToUnits(value, 2) > maxUnits) {
        qWarning() << "smt.ini:" << key << "=" << ini.value(QLatin1String(key)).toString()
                   << "is beyond what a component can hold; taken as 0";
        return 0.0;
    }
    return value < 0.0 ? 0.0 : value;
}

} // namespace

S_SystemSettings ReadSystemSettings(QSettings& ini)
{
    S_SystemSettings s;
    s.language = Tool::GetLanguageId(ini.value(QStringLiteral("Language/language")).toString());
    s.sysAngleCp = Compensation(ini, "SysSet/SysAngleCp", std::numeric_limits<qint16>::max());
    s.sysXCp = Compensation(ini, "SysSet/SysXCp", std::numeric_limits<qint32>::max());
    s.sysYCp = Compensation(ini, "SysSet/SysYCp", std::numeric_limits<qint32>::max());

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
