/*
 * Translates between numeric ids and the names used for languages, interface styles, feed widths,
 * units and user levels. An id is the position in its table, so reordering rows changes the
 * meaning of ids. indexOf and nameAt do the lookups; the public methods add the fallback for
 * unknown input, which is a default id in one direction and mostly an empty string in the other.
 */
#include "core/base/Tool.h"

namespace {

// Runs parallel to kLanguageFiles: a language needs its row at the same position in both.
const char* const kLanguageNames[] = {"LANGUAGE_CHINESE", "LANGUAGE_ENGLISH", "LANGUAGE_TAIWAN",
                                      "LANGUAGE_FRENCH"};
// There is no French translation: French falls back to Chinese.
const char* const kLanguageFiles[] = {"smt_Chinese", "smt_English", "smt_Taiwan", "smt_Chinese"};
const char* const kUiStyleNames[] = {"UI_STYLE_GREEN", "UI_STYLE_BLUE", "UI_STYLE_SILVER",
                                     "UI_STYLE_VIOLET"};
// Ids 0 to 3. A fifth row would collide with id 4, which stands for the custom width.
const char* const kFeedWidths[] = {"8 mm", "12 mm", "16 mm", "24 mm"};
// Kept out of the table because its text is not Latin-1, which the table lookups assume, and
// because it goes through tr().
const char* const kCustomWidth = QT_TRANSLATE_NOOP("Tool", "自定义");

template <int N>
int indexOf(const char* const (&names)[N], const QString& name)
{
    for (int i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return i;
    return -1;
}

template <int N>
QString nameAt(const char* const (&names)[N], int index)
{
    return index >= 0 && index < N ? QString::fromLatin1(names[index]) : QString();
}

} // namespace

Tool::Tool(QObject* parent) : QObject(parent) {}

Tool::~Tool() = default;

QString Tool::GetUnitName(int unitId)
{
    static const char* const units[] = {"", "", "s", "mm", "%", "rpm", "ppmm", "Rps2", "Kg/h"};
    // The shift lets -1 be a valid id: -1 and 0 give an empty text, 1 gives "s", 7 gives "Kg/h".
    return nameAt(units, unitId + 1);
}

int Tool::GetLanguageId(const QString& name)
{
    const int id = indexOf(kLanguageNames, name);
    return id < 0 ? LANGUAGE_CHINESE : id;
}

QString Tool::GetLanguageName(int id)
{
    return nameAt(kLanguageNames, id);
}

QString Tool::GetLanguageFile(int id)
{
    const QString file = nameAt(kLanguageFiles, id);
    return file.isEmpty() ? QString::fromLatin1(kLanguageFiles[LANGUAGE_CHINESE]) : file;
}

int Tool::GetUiStyleId(const QString& name)
{
    const int id = indexOf(kUiStyleNames, name);
    return id < 0 ? UI_STYLE_BLUE : id;
}

QString Tool::GetUiStyleName(int id)
{
    return nameAt(kUiStyleNames, id);
}

int Tool::GetFeedWidthId(const QString& text)
{
    const int id = indexOf(kFeedWidths, text);
    if (id >= 0)
        return id;
    // Matches the translation in use now; unknown text becomes id 0, "8 mm".
    return text == tr(kCustomWidth) ? 4 : 0;
}

QString Tool::GetFeedWidthName(int id)
{
    if (id == 4)
        return tr(kCustomWidth);
    return nameAt(kFeedWidths, id);
}

QString Tool::GetUserLevelName(int level)
{
    switch (level) {
    case 0: return tr("operator");
    case 1: return tr("manintancer");
    case 2: return tr("manager");
    default: return QString();
    }
}
