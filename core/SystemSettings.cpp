#include "core/SystemSettings.h"

#include "core/base/Tool.h"

#include <QFile>
#include <QSettings>

int g_nLanguage = 0;
int g_nSysVSDelay = 0;

namespace {

double NotNegative(const QSettings& ini, const char* key)
{
    const double value = ini.value(QLatin1String(key), 0.0).toDouble();
    return value < 0.0 ? 0.0 : value;
}

} // namespace

S_SystemSettings ReadSystemSettings(QSettings& ini)
{
    S_SystemSettings s;
    s.language = Tool::GetLanguageId(ini.value(QStringLiteral("Language/language")).toString());
    s.sysAngleCp = NotNegative(ini, "SysSet/SysAngleCp");
    s.sysXCp = NotNegative(ini, "SysSet/SysXCp");
    s.sysYCp = NotNegative(ini, "SysSet/SysYCp");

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
