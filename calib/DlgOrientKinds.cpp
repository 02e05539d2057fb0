// The kind table of the teaching dialog: what each kind code offers.

#include "calib/DlgOrient.h"

#include "program/StackIds.h"

#include <QCoreApplication>

namespace {

using K = DlgOrient::KindInfo;

K Row(K::Suffix suffix, const char* word, bool set, bool visual)
{
    K k;
    k.suffix = suffix;
    k.word = word;
    k.set = set;
    k.visual = visual;
    return k;
}

K Up(K k)
{
    k.upCamera = true;
    return k;
}

K Tool(K k)
{
    k.toolMode = true;
    return k;
}

// Stacks above this number are IC stacks, numbered from 1 in the title.
enum { kLastPlainStack = StackIds::kFirstIcTray };

} // namespace

DlgOrient::KindInfo DlgOrient::Kind(int kind)
{
    static const char* const kMachineOrigin = QT_TRANSLATE_NOOP("DlgOrient", "机器原点");
    static const char* const kPcbOrigin = QT_TRANSLATE_NOOP("DlgOrient", "PCB原点");
    static const char* const kDownCalib = QT_TRANSLATE_NOOP("DlgOrient", "下视摄像头校准");
    switch (kind) {
    case 99: return Row(K::None, nullptr, false, true);
    case 103: return Row(K::Fixed, kMachineOrigin, true, true);
    case 106: return Row(K::Fixed, kPcbOrigin, true, true);
    case 107: {
        K k = Row(K::Stack, nullptr, true, true);
        k.pullTest = true;
        return k;
    }
    case 108: return Tool(Row(K::Pin, nullptr, true, false));
    case 109: return Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "元器件"), true, true);
    case 110: return Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "拼板"), true, true);
    case 111: return Up(Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头1位置设置"), true, true));
    case 112: return Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头2位置设置"), true, true);
    case 113: {
        K k = Row(K::Fixed, kDownCalib, true, false);
        k.upDownToggle = true;
        return k;
    }
    case 114: return Up(Row(K::Fixed, kDownCalib, true, false));
    case 115: return Up(Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头1校准"), true, false));
    case 116: return Up(Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头2校准"), true, false));
    case 117: return Tool(Row(K::None, nullptr, true, false));
    case 118: return Row(K::Caption, nullptr, true, true);
    case 119: return Row(K::None, nullptr, true, true);
    case 120: return Row(K::Fixed, kDownCalib, false, false);
    case 121: return Tool(Row(K::Pin, nullptr, false, false));
    case 122: return Row(K::Stack, nullptr, false, true);
    case 123: return Row(K::Fixed, kPcbOrigin, false, true);
    case 124: return Row(K::Fixed, kMachineOrigin, false, true);
    case 125:
    case 126: {
        K k = Up(Row(K::Fixed,
                     kind == 125 ? QT_TRANSLATE_NOOP("DlgOrient", "贴头1到上视摄像头位置")
                                 : QT_TRANSLATE_NOOP("DlgOrient", "贴头2到上视摄像头位置"),
                     false, false));
        k.search = false;
        return k;
    }
    case 127: {
        K k = Row(K::None, nullptr, false, true);
        k.wait = false;
        return k;
    }
    case 128: return Up(Row(K::None, nullptr, true, false));
    case 129: {
        K k = Up(Row(K::None, nullptr, true, true));
        k.wait = false;
        k.locked = true;
        return k;
    }
    case 130: return Row(K::None, nullptr, true, true);
    case 131: return Row(K::Fixed, kPcbOrigin, false, false);
    default: return Row(K::None, nullptr, true, true);
    }
}

QString DlgOrient::TitleSuffix(int kind, int n, const QString& caption)
{
    const KindInfo k = Kind(kind);
    const auto word = [](const char* source) {
        return QCoreApplication::translate("DlgOrient", source);
    };
    switch (k.suffix) {
    case KindInfo::Fixed: return word(k.word);
    case KindInfo::Caption: return caption;
    case KindInfo::Pin:
        return QStringLiteral("%1-%2").arg(word(QT_TRANSLATE_NOOP("DlgOrient", "拉针"))).arg(n);
    case KindInfo::Stack:
        if (n > kLastPlainStack)
            return QStringLiteral("%1-%2")
                .arg(word(QT_TRANSLATE_NOOP("DlgOrient", "IC栈")))
                .arg(n - kLastPlainStack);
        return QStringLiteral("%1-%2").arg(word(QT_TRANSLATE_NOOP("DlgOrient", "料栈"))).arg(n);
    case KindInfo::None: break;
    }
    return QString();
}
