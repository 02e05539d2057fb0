#pragma once
// The system settings the program reads from SettingsFile at start-up, with
// the bounds each one is held to, and the style sheet "smt.qss".

#include <QSettings>
#include <QString>

// The program's settings file, in the working directory: "smt.ini".
QString SettingsFileName();

// That file, opened as an ini file; what is set is written when it goes.
class SettingsFile : public QSettings
{
public:
    SettingsFile();
};

// The keys of SettingsFile: ReadSystemSettings reads each at start-up, and
// the page that changes a setting writes it under the same key.
namespace SettingsKeys {
inline QString Language() { return QStringLiteral("Language/language"); }
inline QString UiStyle() { return QStringLiteral("UIStyle/style"); }
inline QString SysAngleCp() { return QStringLiteral("SysSet/SysAngleCp"); }
inline QString SysXCp() { return QStringLiteral("SysSet/SysXCp"); }
inline QString SysYCp() { return QStringLiteral("SysSet/SysYCp"); }
inline QString SysVSDelay() { return QStringLiteral("SysSet/SysVSDelay"); }
inline QString CalibType() { return QStringLiteral("SysSet/CalibType"); }
} // namespace SettingsKeys

// What the pages take and the reader accepts: a system compensation from
// -kCompensationLimit to kCompensationLimit (mm or degrees), the vision
// delay from kVisionDelayMin to kVisionDelayMax.
constexpr double kCompensationLimit = 10.0;
constexpr int kVisionDelayMin = 100;
constexpr int kVisionDelayMax = 500;

struct S_SystemSettings
{
    int language = 0;          // Tool::Language
    double sysAngleCp = 0.0;   // system compensation, within kCompensationLimit
    double sysXCp = 0.0;
    double sysYCp = 0.0;
    int sysVSDelay = kVisionDelayMin; // vision delay
    int calibType = 2;         // 2 two-point, 3 three-point transform
    int uiStyle = 1;           // Tool::UiStyle
};

// Reads the settings from `ini` (SettingsFile); missing keys read as 0 (an
// empty text for the names) and every value outside its bounds takes its
// default: a compensation beyond kCompensationLimit 0.0, a vision delay
// outside kVisionDelayMin..kVisionDelayMax kVisionDelayMin,
// a calibration type other than 2 or 3 2.
S_SystemSettings ReadSystemSettings(QSettings& ini);

// The text of the style sheet file up to, not including, its first NUL
// byte; empty when the file cannot be read.
QString ReadStyleSheet(const QString& path);

// The language chosen at start-up and on the language page (Tool::Language).
extern int g_nLanguage;
// The vision delay of the process parameter page, in ms.
extern int g_nSysVSDelay;
