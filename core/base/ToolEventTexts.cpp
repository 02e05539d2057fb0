/*
 * Turns the numeric codes of logged events and component checks into translated text. Each kind of
 * event has its own function, which uses either a switch or a table indexed by the code through
 * textAt. System events also carry a value, which alarmIdOf converts to an alarm id so that the
 * alarm's title can be appended.
 */
#include "core/base/Tool.h"

#include <cmath>

namespace {

// Only marked for translation here, so each use has to pass it through tr().
const char* const kUndefined = QT_TRANSLATE_NOOP("Tool", "未定义");

// A NaN counts as "not zero", as does every other value but 0.0.
bool isOn(double value)
{
    return !(value == 0.0);
}

// The value of a system event as an alarm id: truncated toward zero; values
// beyond the 32-bit range saturate (they name no alarm anyway).
int alarmIdOf(double value)
{
    // NaN has to be caught first: it fails both range tests below and would reach the cast, whose
    // result is then undefined.
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined. Within it, 12.9 becomes 12 and -0.5 becomes 0.
    if (t >= 2147483647.0)
        return 2147483647;
    if (t <= -2147483648.0)
        return -2147483647 - 1;
    return int(t);
}

// The translated text at `code` of a table; `other` for a code outside it
// (negative codes included).
template <int N>
QString textAt(const char* const (&texts)[N], int code, const QString& other)
{
    // N is deduced from the array, so the bound follows the table when rows are added. The row
    // position is the code, so rows must not be reordered.
    return unsigned(code) < unsigned(N) ? Tool::tr(texts[code]) : other;
}

} // namespace

QString Tool::GetRunEventText(int code)
{
    switch (code) {
    case 1: return tr("启动机器");
    case 2: return tr("停止机器");
    default: return tr(kUndefined);
    }
}

QString Tool::GetRunStateEventText(int code, double value)
{
    switch (code) {
    case 0: return tr("运行状态: ") + (isOn(value) ? tr("正在运行") : tr("停止"));
    case 1: return tr("是否已处理急停: ") + (isOn(value) ? tr("是") : tr("否"));
    // Only -1 is reported as undefined; other unknown codes, such as 2, give an empty string.
    case -1: return tr(kUndefined);
    default: return QString();
    }
}

QString Tool::GetRunSpeedEventText(int code)
{
    return code == 0 ? tr("运行速度") : tr(kUndefined);
}

QString Tool::GetSysEventText(int code, double value)
{
    const int alarmId = alarmIdOf(value);
    switch (code) {
    case 1: return tr("启动系统");
    case 2: return tr("重新启动系统");
    case 3:
        // The sign is tested after truncation: -1.0 gives an empty text, while -0.5 counts as
        // alarm 0 and gets the composed machine code title.
        return alarmId < 0 ? QString() : tr("签收报警") + QStringLiteral("--") + GetAlarmTitleText(alarmId);
    case 4:
        return alarmId < 0 ? QString() : tr("清除报警") + QStringLiteral("--") + GetAlarmTitleText(alarmId);
    case 5: return tr("清除统计记录");
    case 6: return tr("清除历史记录");
    case 7: return tr("关闭系统");
    default: return tr(kUndefined);
    }
}

QString Tool::GetFileEventText(int code)
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("Tool", "导入工作文件"),
        QT_TRANSLATE_NOOP("Tool", "停止导入工作文件"),
        QT_TRANSLATE_NOOP("Tool", "其他2"),
        QT_TRANSLATE_NOOP("Tool", "其他3"),
        QT_TRANSLATE_NOOP("Tool", "其他4"),
        QT_TRANSLATE_NOOP("Tool", "其他5"),
        QT_TRANSLATE_NOOP("Tool", "其他6"),
        QT_TRANSLATE_NOOP("Tool", "其他7"),
        QT_TRANSLATE_NOOP("Tool", "其他8"),
        QT_TRANSLATE_NOOP("Tool", "其他9"),
    };
    return textAt(texts, code, tr(kUndefined));
}

QString Tool::GetCommEventText(int code)
{
    switch (code) {
    case 1: return tr("参数未定义");
    case 2: return tr("串口通信对象创建失败");
    case 3: return tr("无串口");
    default: return tr(kUndefined);
    }
}

QString Tool::GetEcCheckText(int result)
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("Tool", "无"),
        QT_TRANSLATE_NOOP("Tool", "器件X偏移超出范围"),
        QT_TRANSLATE_NOOP("Tool", "器件Y偏移超出范围"),
        QT_TRANSLATE_NOOP("Tool", "器件高度超出范围"),
        QT_TRANSLATE_NOOP("Tool", "器件角度超出范围"),
        QT_TRANSLATE_NOOP("Tool", "器件料栈超出范围"),
        QT_TRANSLATE_NOOP("Tool", "器件贴头超出范围"),
    };
    // Results 0 to 6 have a row. Unlike the event texts, an unknown result such as 7 gives an
    // empty string and not the undefined text.
    return textAt(texts, result, QString());
}
