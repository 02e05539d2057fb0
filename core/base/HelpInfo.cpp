/*
 * Maps main-window pages to help ids, and help ids to translated help text. A constant table holds
 * the untranslated sources; InitHelpInfo translates them into the map of the global g_HelpInfo,
 * and GetHelpText reads that map. Install the translator first and then fill the map, because the
 * stored strings do not change when the language does. HelpIdOfPage reads the constant table
 * directly, so it works before the map is filled.
 */
#include "core/base/HelpInfo.h"

HelpInfo g_HelpInfo;

namespace {

struct HelpEntry {
    int helpId;
    int pageId;
    const char* source; // null: the page has a help id but no text
};

// QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it untranslated
// here. Its context must stay "HelpInfo", the one tr() uses in this class, or the lookup will
// miss. Keep help ids and page ids unique: a repeated help id would overwrite the earlier text,
// and a repeated page id would never be reached.
const HelpEntry kHelp[] = {
    {1, 23, QT_TRANSLATE_NOOP("HelpInfo", "IDS_HELP_SYSTEM_SET")},
    {2, 24, QT_TRANSLATE_NOOP("HelpInfo", "Set system date and time.")},
    {3, 3, QT_TRANSLATE_NOOP("HelpInfo", "IDS_HELP_RUN")},
    {4, 10, QT_TRANSLATE_NOOP("HelpInfo", "System test page can manual test every component.All parameters only use to test and won't be saved.")},
    {5, 39, QT_TRANSLATE_NOOP("HelpInfo", "Alarm page list nearest six alarm information,user can ack or clear some alarm information.")},
    {6, 40, QT_TRANSLATE_NOOP("HelpInfo", "Alarm history page list all history alarm information.")},
    {7, 11, QT_TRANSLATE_NOOP("HelpInfo", "History page list all type history log,user can set filter query.")},
    {8, 28, QT_TRANSLATE_NOOP("HelpInfo", "USB backup/restore page can backup system parameter file to U disk orupdate system parameter file from U disk")},
    {9, 26, QT_TRANSLATE_NOOP("HelpInfo", "VACUUM_CHECK_EXPLAIN")},
    {10, 30, QT_TRANSLATE_NOOP("HelpInfo", "Coordinate Set")},
    {11, 31, QT_TRANSLATE_NOOP("HelpInfo", "Material Stack Origin Set")},
    {12, 32, QT_TRANSLATE_NOOP("HelpInfo", "IC Origin Set")},
    {13, 36, QT_TRANSLATE_NOOP("HelpInfo", "Vision Calibrate")},
    {14, 2, QT_TRANSLATE_NOOP("HelpInfo", "WORK_FILE")},
    {15, 4, QT_TRANSLATE_NOOP("HelpInfo", "Please save change after edit files.")},
    {16, 15, QT_TRANSLATE_NOOP("HelpInfo", "Please save file after convert.")},
    {17, 16, QT_TRANSLATE_NOOP("HelpInfo", "file convert edit csv page.")},
    {18, 17, QT_TRANSLATE_NOOP("HelpInfo", "file convert edit ec page.")},
    {19, 18, QT_TRANSLATE_NOOP("HelpInfo", "file convert edit st page.")},
    {20, 19, QT_TRANSLATE_NOOP("HelpInfo", "file convert edit pb page.")},
    {21, 14, QT_TRANSLATE_NOOP("HelpInfo", "convert file list,constant all csv file.")},
    {22, 7, QT_TRANSLATE_NOOP("HelpInfo", "Batch Parameters Edit")},
    {23, 8, QT_TRANSLATE_NOOP("HelpInfo", "IC Tray Parameters Edit")},
    {24, 9, QT_TRANSLATE_NOOP("HelpInfo", "Mark Point Parameters Edit")},
    {25, 6, QT_TRANSLATE_NOOP("HelpInfo", "Component Parameters Edit")},
    {26, 5, QT_TRANSLATE_NOOP("HelpInfo", "Material Stack Parameters Edit")},
    {27, 27, QT_TRANSLATE_NOOP("HelpInfo", "SYSTEM_BACKUP_RESTORE")},
    {28, 13, nullptr},
    {29, 20, QT_TRANSLATE_NOOP("HelpInfo", "FILE_VIEW")},
    {30, 21, QT_TRANSLATE_NOOP("HelpInfo", "Load in file page can update some pcb file or work file from U disk.")},
    {31, 22, QT_TRANSLATE_NOOP("HelpInfo", "Load out file page can backpup some pcb file or work file to U disk.")},
    {32, 35, QT_TRANSLATE_NOOP("HelpInfo", "Switch system language.")},
    {33, 41, QT_TRANSLATE_NOOP("HelpInfo", "Switch system skin.")},
    {34, 25, QT_TRANSLATE_NOOP("HelpInfo", "System advance parameters set.")},
    {35, 38, QT_TRANSLATE_NOOP("HelpInfo", "Threshold regulate.")},
    {36, 42, QT_TRANSLATE_NOOP("HelpInfo", "System compensate set.")},
};

} // namespace

HelpInfo::HelpInfo(QObject* parent) : QObject(parent) {}

HelpInfo::~HelpInfo()
{
    m_helpTexts.clear();
}

void HelpInfo::InitHelpInfo()
{
    // The target is always the global object, whichever instance exists. A second run needs no
    // clear, since insert() replaces the text under the same id. An entry with a null source is
    // skipped, so GetHelpText(28) returns an empty string.
    for (const HelpEntry& e : kHelp)
        if (e.source)
            g_HelpInfo.m_helpTexts.insert(e.helpId, tr(e.source));
}

QString HelpInfo::GetHelpText(int helpId) const
{
    return m_helpTexts.value(helpId);
}

int HelpInfo::HelpIdOfPage(int pageId)
{
    // Page 23 gives help id 1. Page 13 gives 28 although that id has no text, so a nonzero result
    // does not promise a help text.
    for (const HelpEntry& e : kHelp)
        if (e.pageId == pageId)
            return e.helpId;
    return 0;
}
