/*
 * Builds the title and the detail text of an alarm id. Both public functions go through alarmText,
 * which first searches a table of alarms with wording of their own and otherwise composes a text
 * from a base phrase and a number. The ranges that select the base phrase are split at
 * kAlarmStackX and kAlarmStackY. Sources are stored untranslated and translated on each call, so a
 * result follows the translator installed at that moment.
 */
#include "core/base/Tool.h"

namespace {

// One alarm with its two source strings. They are literals marked for the translation tools in the
// context "Tool", which must match the class whose tr() looks them up.
struct AlarmText {
    int id;
    const char* title;
    const char* detail;
};

// Alarms with a text of their own. The detail sources are keys (marked for
// the translation tools): their explanatory wording lives in the translation
// files, in every language.
const AlarmText kAlarms[] = {
    {1, QT_TRANSLATE_NOOP("Tool", "IDS_ALARMID_DEFINE_1"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "IDS_ALARMID_DEFINE_1详情")},
    {2, QT_TRANSLATE_NOOP("Tool", "IDS_ALARMID_DEFINE_2"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "IDS_ALARMID_DEFINE_2详情")},
    {3, QT_TRANSLATE_NOOP("Tool", "拉针没有复位"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "拉针没有复位详情")},
    {4, QT_TRANSLATE_NOOP("Tool", "料栈没有吸到物料"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "料栈没有吸到物料详情")},
    {5, QT_TRANSLATE_NOOP("Tool", "取料不良"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "取料不良详情")},
    {6, QT_TRANSLATE_NOOP("Tool", "机器视觉校正超时"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器视觉校正超时详情")},
    {7, QT_TRANSLATE_NOOP("Tool", "没有回原点"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "没有回原点详情")},
    {8, QT_TRANSLATE_NOOP("Tool", "机器超出X方向坐标最大值"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器超出X方向坐标最大值详情")},
    {9, QT_TRANSLATE_NOOP("Tool", "机器超出X方向坐标最小值"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器超出X方向坐标最小值详情")},
    {10, QT_TRANSLATE_NOOP("Tool", "机器超出Y方向坐标最大值"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器超出Y方向坐标最大值详情")},
    {11, QT_TRANSLATE_NOOP("Tool", "机器超出Y方向坐标最小值"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器超出Y方向坐标最小值详情")},
    {12, QT_TRANSLATE_NOOP("Tool", "机器器件缓存满"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器器件缓存满详情")},
    {13, QT_TRANSLATE_NOOP("Tool", "IDS_ALARMID_DEFINE_13"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "IDS_ALARMID_DEFINE_13详情")},
    {14, QT_TRANSLATE_NOOP("Tool", "Z_NOT_BACK_ORIGIN"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "Z_NOT_BACK_ORIGIN详情")},
    {15, QT_TRANSLATE_NOOP("Tool", "X_AXIS_LOSE_STEP"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "X_AXIS_LOSE_STEP详情")},
    {16, QT_TRANSLATE_NOOP("Tool", "Y_AXIS_LOSE_STEP"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "Y_AXIS_LOSE_STEP详情")},
    {17, QT_TRANSLATE_NOOP("Tool", "X_CODER_ERROR"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "X_CODER_ERROR详情")},
    {18, QT_TRANSLATE_NOOP("Tool", "Y_CODER_ERROR"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "Y_CODER_ERROR详情")},
    {81, QT_TRANSLATE_NOOP("Tool", "机器离线"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器离线详情")},
    {82, QT_TRANSLATE_NOOP("Tool", "上视摄像机打开失败"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "上视摄像机打开失败详情")},
    {83, QT_TRANSLATE_NOOP("Tool", "下视摄像机打开失败"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "下视摄像机打开失败详情")},
    {84, QT_TRANSLATE_NOOP("Tool", "串口打开失败"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "串口打开失败详情")},
    {85, QT_TRANSLATE_NOOP("Tool", "工作文件没有加载"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "工作文件没有加载详情")},
    {87, QT_TRANSLATE_NOOP("Tool", "PCB坐标没有校准"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "PCB坐标没有校准详情")},
    {88, QT_TRANSLATE_NOOP("Tool", "PCB坐标超出范围"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "PCB坐标超出范围详情")},
    {89, QT_TRANSLATE_NOOP("Tool", "机器原点校正失败"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器原点校正失败详情")},
    {90, QT_TRANSLATE_NOOP("Tool", "机器无应答"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器无应答详情")},
    {91, QT_TRANSLATE_NOOP("Tool", "器件图像处理：没有找到目标器件"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "器件图像处理：没有找到目标器件详情")},
    {92, QT_TRANSLATE_NOOP("Tool", "器件目标尺寸与实际不符"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "器件目标尺寸与实际不符详情")},
    {93, QT_TRANSLATE_NOOP("Tool", "摄像头图像读取失败"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "摄像头图像读取失败详情")},
    {94, QT_TRANSLATE_NOOP("Tool", "记录数据库无法写入"),
     QT_TRANSLATE_NOOP("Tool", "记录数据库 smt.db 无法打开或写入，或已损坏并被新文件替换。请检查存储器。")},
    {100, QT_TRANSLATE_NOOP("Tool", "机器紧急停止"),
     /*: key */ QT_TRANSLATE_NOOP("Tool", "机器紧急停止详情")},
};

// Bases of the composed texts: machine codes, stack X and Y beyond travel.
const AlarmText kMachineCode = {0, QT_TRANSLATE_NOOP("Tool", "机器异常代码"),
                                /*: key */ QT_TRANSLATE_NOOP("Tool", "机器异常代码详情")};
// The id of a stack base is the first id of its range, so id minus base gives the stack number.
const AlarmText kStackX = {Tool::kAlarmStackX, QT_TRANSLATE_NOOP("Tool", "料栈X坐标超出行程"),
                           /*: key */ QT_TRANSLATE_NOOP("Tool", "料栈X坐标超出行程详情")};
const AlarmText kStackY = {Tool::kAlarmStackY, QT_TRANSLATE_NOOP("Tool", "料栈Y坐标超出行程"),
                           /*: key */ QT_TRANSLATE_NOOP("Tool", "料栈Y坐标超出行程详情")};

// Returns the table entry of an id, or null when the id has no wording of its own, as with 86. The
// pointer refers to a constant table that lives as long as the program, so callers may keep it but
// do not own it.
const AlarmText* findAlarm(int id)
{
    for (const AlarmText& a : kAlarms)
        if (a.id == id)
            return &a;
    return nullptr;
}

QString alarmText(int id, bool detail)
{
    // Title and detail take the same path and differ only in the string picked here, so both
    // describe the same alarm and carry the same number.
    auto pick = [detail](const AlarmText& a) { return Tool::tr(detail ? a.detail : a.title); };
    // The table is searched before the ranges are tested, so an entry with its own wording wins
    // over a composed text. Adding an entry with id 200 or above would therefore replace the stack
    // text for that id.
    if (const AlarmText* a = findAlarm(id))
        return pick(*a);
    // Takes in every id below 200 that the table lacks, zero and negative ids included. Id 86
    // gives the machine code phrase followed by "-86". Passing both strings to a single arg() call
    // keeps a percent sign in a translation from being taken as a place marker.
    if (id < Tool::kAlarmStackX)
        return QStringLiteral("%1-%2").arg(pick(kMachineCode), QString::number(id));
    // Id 205 gives the stack X phrase followed by "(5)", and id 200 gives "(0)".
    if (id < Tool::kAlarmStackY)
        return QStringLiteral("%1(%2)").arg(pick(kStackX), QString::number(id - Tool::kAlarmStackX));
    // There is no upper limit: id 312 names stack 12, and id 450 names stack 150.
    return QStringLiteral("%1(%2)").arg(pick(kStackY), QString::number(id - Tool::kAlarmStackY));
}

} // namespace

QString Tool::GetAlarmTitleText(int id)
{
    return alarmText(id, false);
}

QString Tool::GetAlarmDetailText(int id)
{
    return alarmText(id, true);
}
