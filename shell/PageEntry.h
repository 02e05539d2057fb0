#pragma once
// One entry of the main window's page history.

#include "core/ShellState.h"

#include <QtGlobal>

class QWidget;

struct S_PageEntry
{
    QWidget* page = nullptr; // null: no page
    qint32 pageId = 0;       // 1 is the home page
    qint32 arg = -1;         // always -1
    qint32 extra = 0;        // always 0
};

inline S_PageEntry MakePageEntry(QWidget* page, qint32 pageId)
{
    S_PageEntry e;
    e.page = page;
    e.pageId = pageId;
    return e;
}

// The page ids the main window itself knows of.
enum PageId {
    kPageHome = 1,
    kPageWorkFile = 2,
    kPageRun = kRunPageId,
    kPageFileEditView = 4,
    kPageFileEditEC = 6,
    kPageDebug = 10,
    kPageHistory = 11,
    kPageStatistic = 12,
    kPageFileMgr = 13,
    kPageConvertFile = 14,
    kPageFileConvertView = 15,
    kPageConvertEditCsv = 16,
    kPageConvertEditEc = 17,
    kPageConvertEditSt = 18,
    kPageConvertEditPb = 19,
    kPageFileView = 20,
    kPageFileLoadIn = 21,
    kPageFileLoadOut = 22,
    kPageSysSet = 23,
    kPageDateTimeSet = 24,
    kPageSysAdvance = 25,
    kPageSysVacuum = 26,
    kPageSysBackupRestore = 27,
    kPageSysUsbBkRestore = 28,
    kPageSysInner = 29,
    kPageSysCoord = 30,
    kPageSysST = 31,
    kPageSysIC = 32,
    kPageSysMotor = 33,
    kPageSysOther = 34,
    kPageLanguageSet = 35,
    kPageSysVisual = 36,
    kPageSysUpdate = 37,
    kPageThreshold = 38,
    kPageAlarm = 39,
    kPageSystemSkin = 41,
    kPageSysCompensate = 42,
};
