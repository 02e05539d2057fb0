#include "shell/PageTable.h"

#include <QCoreApplication>

namespace {

const char* const kTitles[] = {
    nullptr,
    QT_TRANSLATE_NOOP("FormSmt", "工作文件"),
    QT_TRANSLATE_NOOP("FormSmt", "运行页"),
    QT_TRANSLATE_NOOP("FormSmt", "工作文件编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "料栈编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "器件编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "拼板编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "托盘编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "Mark点编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "调试页"),
    QT_TRANSLATE_NOOP("FormSmt", "历史页"),
    QT_TRANSLATE_NOOP("FormSmt", "统计页"),
    QT_TRANSLATE_NOOP("FormSmt", "文件管理"),
    QT_TRANSLATE_NOOP("FormSmt", "CSV 文件"),
    QT_TRANSLATE_NOOP("FormSmt", "文件转换页"),
    QT_TRANSLATE_NOOP("FormSmt", "CSV 信息编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "器件信息编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "料栈信息编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "拼板信息编辑"),
    QT_TRANSLATE_NOOP("FormSmt", "文件查看"),
    QT_TRANSLATE_NOOP("FormSmt", "文件导入页"),
    QT_TRANSLATE_NOOP("FormSmt", "文件导出页"),
    QT_TRANSLATE_NOOP("FormSmt", "系统设置"),
    QT_TRANSLATE_NOOP("FormSmt", "日期时间设置"),
    QT_TRANSLATE_NOOP("FormSmt", "系統高級参数设置"),
    QT_TRANSLATE_NOOP("FormSmt", "真空檢測页"),
    QT_TRANSLATE_NOOP("FormSmt", "系统参数备份恢复"),
    QT_TRANSLATE_NOOP("FormSmt", "USB导入导出"),
    QT_TRANSLATE_NOOP("FormSmt", "系统内部参数设置"),
    QT_TRANSLATE_NOOP("FormSmt", "坐标设置"),
    QT_TRANSLATE_NOOP("FormSmt", "料栈原点设置"),
    QT_TRANSLATE_NOOP("FormSmt", "IC栈原点设置"),
    QT_TRANSLATE_NOOP("FormSmt", "电机设置"),
    QT_TRANSLATE_NOOP("FormSmt", "其他设置"),
    QT_TRANSLATE_NOOP("FormSmt", "语言设置"),
    QT_TRANSLATE_NOOP("FormSmt", "视觉标定"),
    QT_TRANSLATE_NOOP("FormSmt", "系统更新设置"),
    QT_TRANSLATE_NOOP("FormSmt", "阈值调节"),
    QT_TRANSLATE_NOOP("FormSmt", "报警页"),
    QT_TRANSLATE_NOOP("FormSmt", "报警历史"),
    QT_TRANSLATE_NOOP("FormSmt", "系统皮肤设置"),
    QT_TRANSLATE_NOOP("FormSmt", "系统补偿设置"),
};
constexpr int kTitleCount = int(sizeof(kTitles) / sizeof(kTitles[0]));

bool oneOf(int id, std::initializer_list<int> ids)
{
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

} // namespace

QString PageTable::Title(int pageId)
{
    if (pageId < 1 || pageId > kTitleCount || !kTitles[pageId - 1])
        return QString();
    return QCoreApplication::translate("FormSmt", kTitles[pageId - 1]);
}

S_TopButtons PageTable::TopButtons(int pageId)
{
    S_TopButtons b; // every button shown, no logo
    if (pageId == 1) {
        b.main = b.info = b.back = false;
        b.logo = true;
    } else if (oneOf(pageId, {2, 12, 13})) {
        b.main = b.info = false;
    } else if (oneOf(pageId, {3, 10, 11, 15, 16, 17, 18, 19, 23, 39})) {
        b.main = false;
    } else if (oneOf(pageId, {4, 5, 6, 7, 8, 9, 42})) {
        b.alarm = b.main = b.info = false;
    }
    return b;
}

QVector<S_PollRequest> PageTable::PollRequests(int pageId)
{
    switch (pageId) {
    case 23:
        return {{"VER", 1, 12}, {"CurStatus", 2, 4}, {"SpeedSet", 1, 2}, {"ReturnOriEcNum", 1, 2}};
    case 25:
        return {{"OriginDevX", 1, 1028}, {"CurStatus", 2, 4}};
    case 26:
        return {{"PTstCon1", 4, 12}, {"VacuuCheckPHead0_0", 1, 16}, {"CurStatus", 2, 4}};
    case 29:
        return {{"CurStatus", 2, 4}};
    case 30:
        return {{"OriginDevX", 1, 104}};
    case 33:
        return {{"MotorPulse_XYA", 1, 12}};
    case 34:
        return {{"PinCmpstX", 1, 32}, {"ZAxisOriginOffset", 1, 30}};
    default:
        return {};
    }
}
