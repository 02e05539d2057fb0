// The kind table of the teaching dialog: what each kind code offers.

#include "calib/DlgOrient.h"

#include "shell/OrientKinds.h"

#include <QCoreApplication>

namespace {

using K = DlgOrient::KindInfo;

// Takes the four values that nearly each row sets itself. Fields not passed keep KindInfo's
// defaults (waits for arrival, search offered, down camera, vision mode), so a new default in the
// header changes the rows that don't override it.
K Row(K::Suffix suffix, const char* word, bool set, bool visual)
{
    K k;
    k.suffix = suffix;
    k.word = word;
    k.set = set;
    k.visual = visual;
    return k;
}

// Works on its own copy and returns it, so it can wrap Row() within a single return expression
// without touching another kind's row.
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

} // namespace

using namespace OrientKind;

// Builds the row afresh on each call, so a caller may change its copy freely. The words are only
// marked for translation here and stay source text; they are string literals, so the pointer in a
// returned row remains valid.
DlgOrient::KindInfo DlgOrient::Kind(int kind)
{
    static const char* const kMachineOriginWord = QT_TRANSLATE_NOOP("DlgOrient", "机器原点");
    static const char* const kPcbOriginWord = QT_TRANSLATE_NOOP("DlgOrient", "PCB原点");
    static const char* const kDownCalibWord = QT_TRANSLATE_NOOP("DlgOrient", "下视摄像头校准");
    switch (kind) {
    case kLook: return Row(K::None, nullptr, false, true);
    case kMachineOrigin: return Row(K::Fixed, kMachineOriginWord, true, true);
    case kPcbOrigin: return Row(K::Fixed, kPcbOriginWord, true, true);
    case kStack: {
        K k = Row(K::Stack, nullptr, true, true);
        // btnVisualClicked() shows the pull key in tool mode only for a row with this flag.
        k.pullTest = true;
        return k;
    }
    // Starts in tool mode and offers no mode switch, so the operator stays with the tool.
    case kStackPin: return Tool(Row(K::Pin, nullptr, true, false));
    case kComponent: return Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "元器件"), true, true);
    case kPanel: return Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "拼板"), true, true);
    case kHead1Place: return Up(Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头1位置设置"), true, true));
    case kHead2Place: return Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头2位置设置"), true, true);
    case kDownCameraCalib: {
        K k = Row(K::Fixed, kDownCalibWord, true, false);
        // btnFilmPullClicked() tests this flag first and returns from the lamp branch, so a row
        // that also set pullTest would never reach the pull.
        k.upDownToggle = true;
        return k;
    }
    case kUpCameraCalib: return Up(Row(K::Fixed, kDownCalibWord, true, false));
    case kHead1Calib: return Up(Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头1校准"), true, false));
    case kHead2Calib: return Up(Row(K::Fixed, QT_TRANSLATE_NOOP("DlgOrient", "贴头2校准"), true, false));
    case kToolOnly: return Tool(Row(K::None, nullptr, true, false));
    case kCaption: return Row(K::Caption, nullptr, true, true);
    case kPlain: return Row(K::None, nullptr, true, true);
    case kDownCameraLook: return Row(K::Fixed, kDownCalibWord, false, false);
    case kPinLook: return Tool(Row(K::Pin, nullptr, false, false));
    case kStackLook: return Row(K::Stack, nullptr, false, true);
    case kPcbOriginLook: return Row(K::Fixed, kPcbOriginWord, false, true);
    case kMachineOriginLook: return Row(K::Fixed, kMachineOriginWord, false, true);
    case kHead1OverUpCamera:
    case kHead2OverUpCamera: {
        // Both heads share one row and differ only in the word. Nothing can be set or searched for
        // here.
        K k = Up(Row(K::Fixed,
                     kind == kHead1OverUpCamera ? QT_TRANSLATE_NOOP("DlgOrient", "贴头1到上视摄像头位置")
                                 : QT_TRANSLATE_NOOP("DlgOrient", "贴头2到上视摄像头位置"),
                     false, false));
        k.search = false;
        return k;
    }
    case kFree: {
        K k = Row(K::None, nullptr, false, true);
        k.wait = false;
        return k;
    }
    case kUpCameraLook: return Up(Row(K::None, nullptr, true, false));
    case kUpCameraStep: {
        K k = Up(Row(K::None, nullptr, true, true));
        k.wait = false;
        k.locked = true;
        return k;
    }
    case kIcStack: return Row(K::None, nullptr, true, true);
    case kPcbOriginView: return Row(K::Fixed, kPcbOriginWord, false, false);
    // An unknown code gets the same row as kPlain: it can be set and has no suffix.
    default: return Row(K::None, nullptr, true, true);
    }
}

// Stacks are numbered through: up to and including kLastPlainStack they carry their own number,
// and above it the IC stacks count from 1 again. So n = kLastPlainStack + 1 gives "IC栈-1".
QString DlgOrient::TitleSuffix(int kind, int n, const QString& caption)
{
    const KindInfo k = Kind(kind);
    // Translates at the time of the call. The context must be the same "DlgOrient" the words were
    // marked with, or the lookup finds nothing and returns the source text.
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
