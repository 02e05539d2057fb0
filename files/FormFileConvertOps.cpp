// The conversion page's keys: edit, delete, the options and the run, the
// stack and component operations, the panel, and Save.

#include "files/DlgConvertSet.h"
#include "files/FormFileConvertView.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/base/Tool.h"
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/ConversionWriter.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "shell/RangeTip.h"
#include "ui_FormFileConvertView.h"

#include <QTabWidget>

namespace {

} // namespace

// Maps a tab to the page that edits its records. The component tab has no case of its own and
// falls to the default, as does any unknown tab.
int FormFileConvertView::EditorPageOfTab(int tab)
{
    switch (tab) {
    case FormFileConvertView::kTabCsv: return kPageConvertEditCsv;
    case FormFileConvertView::kTabStacks: return kPageConvertEditSt;
    case FormFileConvertView::kTabPanel: return kPageConvertEditPb;
    default: return kPageConvertEditEc;
    }
}

// Common end of the stack, component and panel operations. The changed flag is set only after a
// run, because it guards converted records: btnFun4Clicked asks before a new run when it is set.
void FormFileConvertView::AfterChange()
{
    if (g_pFormSmt && m_bConverted)
        g_pFormSmt->m_bConvertFileChanged = true;
    UpdateNavButtons();
    RefreshCurrentTable();
}

void FormFileConvertView::btnEditClicked()
{
    // The row picked in the table is taken over before the page changes, so that the editor opens
    // on that record.
    SyncCursorFromTable();
    if (g_pFormSmt)
        g_pFormSmt->OpenPage(EditorPageOfTab(CurrentTab()));
}

void FormFileConvertView::btnDelClicked()
{
    SyncCursorFromTable();
    ProgramFileEditMgr* conv = Conversion();
    const int tab = CurrentTab();
    const QString question = tab == kTabStacks ? tr("删除该料栈及其对应的器件记录")
                                               : tr("删除当前选中的记录，确认则执行操作！");
    if (!AskOperatorConfirm(question) || !conv)
        return;
    const S32 kind = KindOfTab(tab);
    // A negative result means nothing was deleted, so nothing counts as changed. CSV rows are left
    // out because they are the input of a run and not part of its result.
    if (conv->DeleteCurrentRecord(kind) >= 0 && tab != kTabCsv && g_pFormSmt && m_bConverted)
        g_pFormSmt->m_bConvertFileChanged = true;
    RefreshCurrentTable();
    // Deleting a stack takes its components with it, as the question says, so their table is
    // refilled although another tab is in front.
    if (tab == kTabStacks)
        FillComponentTable();
    SelectCursorRow(kind);
    UpdateNavButtons();
}

// The third key depends on the tab: conversion options for the CSV rows, a new number for the
// stack, renumbering for components, a further record for the panel.
void FormFileConvertView::btnFun3Clicked()
{
    SyncCursorFromTable();
    ProgramFileEditMgr* conv = Conversion();
    switch (CurrentTab()) {
    case kTabCsv: {
        DlgConvertSet dlg(this);
        // Any result but 1 leaves the options as they were. Accepted ones are only kept in
        // m_convertSet and take effect at the next run.
        if (dlg.exec() != 1)
            return;
        m_convertSet.top = dlg.top;
        m_convertSet.bottomMirror = dlg.bottomMirror;
        m_convertSet.useDoubleHead = dlg.useDoubleHead;
        if (g_pFormSmt)
            g_pFormSmt->m_bConvertFlag = dlg.useDoubleHead;
        break;
    }
    case kTabStacks:
        ChangeStackNumber();
        break;
    case kTabComponents:
        if (conv)
            conv->RenumberIds(TABLE_EC);
        AfterChange();
        break;
    case kTabPanel:
        if (conv)
            conv->AddRecord(TABLE_PB, -1);
        AfterChange();
        break;
    default:
        break;
    }
}

// The fourth key runs the conversion on the CSV tab, turns the stack's components by 180 degrees,
// assigns the heads of the components, or switches the panel type.
void FormFileConvertView::btnFun4Clicked()
{
    SyncCursorFromTable();
    ProgramFileEditMgr* conv = Conversion();
    switch (CurrentTab()) {
    case kTabCsv:
        if (!conv)
            return;
        // A new run rebuilds stacks, components and panel from the rows:
        // changes made since the last run would be gone.
        if (m_bConverted && g_pFormSmt && g_pFormSmt->m_bConvertFileChanged
            && !AskOperatorConfirm(tr("重新转换将覆盖已修改的记录，是否继续？")))
            return;
        conv->ConvertCsvToProgram(m_convertSet);
        m_bConverted = true;
        if (g_pFormSmt) {
            // A fresh result has not been saved and holds no edits. Clearing the saved flag makes
            // the next Save ask for a name again.
            g_pFormSmt->m_bConvertFileSaved = false;
            g_pFormSmt->m_bConvertFileChanged = false;
        }
        ui->tabWidget->setCurrentIndex(kTabStacks);
        if (g_pFormSmt)
            g_pFormSmt->m_nConvertState = kTabStacks;
        break;
    case kTabStacks:
        // conv needs no test of its own here, because ConfirmStackTurn returns false when there is
        // no conversion.
        if (ConfirmStackTurn(tr("角度反转180度"))) {
            conv->RotateStackComponents180();
            AfterChange();
        }
        break;
    case kTabComponents:
        if (conv)
            conv->AssignDualHeads();
        AfterChange();
        break;
    case kTabPanel:
        if (conv) {
            // PANEL_COORD becomes PANEL_ARRAY and any other type becomes PANEL_COORD, so two
            // presses return to the start.
            conv->SetPanelType(conv->GetPanelType() == PANEL_COORD ? PANEL_ARRAY : PANEL_COORD);
            conv->ResetPanelView();
        }
        AfterChange();
        break;
    default:
        break;
    }
}

// The fifth key works on the stack and component tabs only; on the others it just takes over the
// selected row.
void FormFileConvertView::btnFun5Clicked()
{
    SyncCursorFromTable();
    ProgramFileEditMgr* conv = Conversion();
    switch (CurrentTab()) {
    case kTabStacks:
        if (ConfirmStackTurn(tr("IC角度补偿"))) {
            conv->RotateStackComponentsMinus90();
            AfterChange();
        }
        break;
    case kTabComponents:
        if (conv)
            conv->AssignDualHeadsGrouped();
        AfterChange();
        break;
    default:
        break;
    }
}

void FormFileConvertView::btnFun6Clicked()
{
    SyncCursorFromTable();
}

bool FormFileConvertView::ConfirmStackTurn(const QString& what)
{
    ProgramFileEditMgr* conv = Conversion();
    if (!conv)
        return false;
    S_Station st;
    // Gives the id a defined value should the read below leave st untouched; the question would
    // then show -1.
    st.ID = -1;
    conv->GetStackRecord(st, conv->GetCurrentIndex(TABLE_ST));
    // Stack 12 with the note R10K reads "料栈:12,器件:R10K" followed by the name of the turn. The arg
    // call with several strings fills the markers in one pass, so a "%1" inside a note stays as it
    // is.
    return AskOperatorConfirm(QStringLiteral("%1:%2,%3:%4 %5")
                             .arg(tr("料栈"), QString::number(st.ID), tr("器件"), st.Note, what));
}

void FormFileConvertView::ChangeStackNumber()
{
    ProgramFileEditMgr* conv = Conversion();
    if (!conv)
        return;
    S_Station st;
    st.ID = -1;
    conv->GetStackRecord(st, conv->GetCurrentIndex(TABLE_ST));
    const S32 old = st.ID;
    DlgParamNumSet pad(this);
    pad.m_strPrompt = StackIds::Prompt(tr("料栈号"));
    pad.SetValue(Tool::FilterNumberText(QString::number(old)));
    if (pad.exec() != 1)
        return;
    bool number = false;
    const int v = pad.GetValueText().toInt(&number);
    // toInt reports failure for empty text and for numbers too large for an int, and returns 0
    // then. The flag is tested first, so that 0 is not taken for an entered number.
    if (!number || !StackIds::Accepts(v)) {
        ShowRangeTip();
        return;
    }
    conv->ChangeStackId(old, v);
    // Both tables are sorted once the id has changed, so that a stack renumbered from 3 to 20
    // moves to its new place. The column names are plain literals and not translated texts.
    conv->SortTable(TABLE_ST, QStringLiteral("Stack ID"), true);
    conv->SortTable(TABLE_EC, QStringLiteral("Material stack"), true);
    AfterChange();
}

void FormFileConvertView::btnSaveClicked()
{
    ProgramFileEditMgr* conv = Conversion();
    if (!conv || !g_pFormSmt)
        return;
    S32 duplicate = 0;
    // Any id that recurs, 0 and negative ones too, would leave the
    // controller two stacks under one number.
    if (conv->FindDuplicateStackId(&duplicate)) {
        // The duplicate check stands before both ways of saving, and the tip names the first id
        // reported so the operator can find it.
        ShowOperatorTip(QStringLiteral("%1ID-%2,%3").arg(tr("存在相同的料栈"), QString::number(duplicate),
                                                    tr("请修改后再保存")));
        return;
    }
    // Already saved since the last run: written under its present name without asking. If the
    // write fails the changed flag stays set, so a new run still asks before it drops the edits.
    if (g_pFormSmt->m_bConvertFileSaved) {
        if (ConversionWriter::Write(conv, conv->GetProgramBaseName(), true))
            g_pFormSmt->m_bConvertFileChanged = false;
        return;
    }
    // The first save after a run asks for a name. When this returns false both flags keep their
    // state, and the next Save asks again.
    if (ConversionWriter::AskNameAndWrite(this, conv)) {
        g_pFormSmt->m_bConvertFileSaved = true;
        g_pFormSmt->m_bConvertFileChanged = false;
    }
}
