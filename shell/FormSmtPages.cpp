// The page history of the main window: showing, pushing, Back and Main with
// their save questions, and the openers of the pages the home page and the
// settings pages reach.

#include "shell/FormSmt.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AeroButton.h"
#include "shell/PageRegistry.h"
#include "shell/PageSaver.h"
#include "ui_FormSmt.h"

void FormSmt::ShowPage(S_PageEntry entry)
{
    if (!entry.page)
        return;
    if (entry.pageId != kPageHome)
        PushPageHistory(entry);
    m_curPage = entry;
    m_nCurPageId = entry.pageId;
    PlacePageWidget();
    UpdateTopButtons();
}

void FormSmt::HideCurrentPage()
{
    QWidget* page = m_history.isEmpty() ? m_pHomePage : m_history.last().page;
    if (page)
        page->hide();
}

S_PageEntry FormSmt::CurrentPageEntry() const
{
    if (!m_history.isEmpty())
        return m_history.last();
    return MakePageEntry(m_pHomePage, kPageHome);
}

void FormSmt::PushPageHistory(S_PageEntry entry)
{
    while (m_history.size() >= kHistoryLimit) {
        const S_PageEntry oldest = m_history.takeFirst();
        DisposePage(oldest.page);
    }
    m_history.append(entry);
}

void FormSmt::PlacePageWidget()
{
    QWidget* page = m_curPage.page;
    if (!page)
        return;
    QWidget* area = ui->groupBox_Page;
    if (page->parentWidget() != area)
        page->setParent(area);
    page->setGeometry(area->x(), 0, area->width(), area->height());
    page->show();
}

void FormSmt::DisposePage(QWidget* page)
{
    if (!page)
        return;
    page->close();
    page->deleteLater();
}

S_PageEntry FormSmt::LeavePage()
{
    const S_PageEntry left = CurrentPageEntry();
    if (left.pageId == kPageHome)
        return left;
    if (left.page) {
        // A save the operator asked for that did not happen, or a page that
        // refused (a run it must not drop): the page stays shown.
        if (!SaveOnLeaving(left, true, true) || !left.page->close()) {
            m_history.removeLast(); // ShowPage appends it again
            return left;
        }
        left.page->deleteLater();
    }
    m_history.removeLast();

    const S_PageEntry next = CurrentPageEntry();
    if (next.pageId == kPageHome)
        return next;
    m_history.removeLast(); // ShowPage appends it again
    return next;
}

void FormSmt::GoBack()
{
    ShowPage(LeavePage());
}

S_PageEntry FormSmt::ClearPageHistory(bool keepUnsaved)
{
    while (!m_history.isEmpty()) {
        const S_PageEntry entry = m_history.takeLast();
        if (entry.page) {
            // A page whose asked-for save did not happen, or that refuses
            // to close, stays with the pages below it; ShowPage appends it
            // again.
            if (!SaveOnLeaving(entry, false, keepUnsaved) || !entry.page->close())
                return entry;
            entry.page->deleteLater();
        }
    }
    return MakePageEntry(m_pHomePage, kPageHome);
}

void FormSmt::GoHome()
{
    ShowPage(ClearPageHistory());
}

void FormSmt::OnClickedBtnBefore()
{
    GoBack();
}

void FormSmt::OnClickedBtnMain()
{
    ShowPage(ClearPageHistory(true));
}

template <typename Save>
bool FormSmt::AskToSave(bool& savedFlag, const QString& question, Save save, bool keepUnsaved)
{
    if (savedFlag)
        return true;
    // The save shows its own refusal or failure.
    if (AskOperatorConfirm(question) && !save() && keepUnsaved)
        return false; // still unsaved: the next Back or Main asks again
    savedFlag = true;
    return true;
}

bool FormSmt::SaveOnLeaving(const S_PageEntry& entry, bool back, bool keepUnsaved)
{
    PageSaver& saver = Saver();
    switch (entry.pageId) {
    case kPageFileEditView:
        if (back)
            return AskToSave(m_bWorkFileSaved, tr("工作文件未保存,是否保存？"),
                             [&] { return saver.SaveWorkFile(true); }, keepUnsaved);
        return AskToSave(m_bWorkFileSaved, tr("是否保存工作文件的改动？"),
                         [&] { return saver.SaveWorkFile(false); }, keepUnsaved);
    case kPageFileEditEC:
        saver.OpenMotors();
        return true;
    case kPageFileConvertView: {
        // Main asks as Back does, so no caller of GoHome drops a conversion;
        // a change after a save is asked about as well.
        bool saved = m_bConvertFileSaved && !m_bConvertFileChanged;
        if (!AskToSave(saved, tr("转换文件未保存,是否保存？"), [&] { return saver.SaveConvertFile(this); },
                       keepUnsaved))
            return false;
        m_bConvertFileSaved = true;
        m_bConvertFileChanged = false;
        return true;
    }
    case kPageSysVacuum:
        return AskToSave(m_bVacuumParamSaved, tr("是否保存真空检测参数的改动？"),
                         [&] { return saver.SaveSysParams(); }, false);
    case kPageSysInner:
        return AskToSave(m_bInnerParamSaved, tr("是否保存系统内部参数的改动？"),
                         [&] { return saver.SaveSysParams(); }, false);
    default:
        return true;
    }
}

// --- openers -------------------------------------------------------------------

bool FormSmt::OpenPage(int pageId)
{
    QWidget* page = PageRegistry::Create(pageId);
    if (!page)
        return false;
    HideCurrentPage();
    ShowPage(MakePageEntry(page, pageId));
    return true;
}

void FormSmt::OpenWorkFilePage() { OpenPage(kPageWorkFile); }
void FormSmt::OpenDebugPage() { OpenPage(kPageDebug); }
void FormSmt::OpenHistoryPage() { OpenPage(kPageHistory); }
void FormSmt::OpenStatisticPage() { OpenPage(kPageStatistic); }
void FormSmt::OpenFileMgrPage() { OpenPage(kPageFileMgr); }
void FormSmt::OpenSysSetPage() { OpenPage(kPageSysSet); }
void FormSmt::OpenDateTimeSetPage() { OpenPage(kPageDateTimeSet); }
void FormSmt::OpenSysAdvancePage() { OpenPage(kPageSysAdvance); }
void FormSmt::OpenAlarmPage() { OpenPage(kPageAlarm); }
void FormSmt::OpenSystemSkinPage() { OpenPage(kPageSystemSkin); }
void FormSmt::OpenSysCompensatePage() { OpenPage(kPageSysCompensate); }

void FormSmt::OpenConversion(const QString& csvFileName)
{
    if (!g_pMachine)
        return;
    delete g_pMachine->m_pConvertMgr;
    g_pMachine->m_pConvertMgr = new ProgramFileEditMgr(csvFileName, true);
    m_nConvertState = 0;
    OpenPage(kPageFileConvertView);
}
