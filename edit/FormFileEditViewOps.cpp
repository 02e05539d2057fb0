// The program edit page's record operations: New, Insert, Delete, Edit,
// Calib, Type and Save. The main window's work-file saved flag always tells
// whether the program on disk is the one in memory.

#include "edit/FormFileEditView.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"
#include "shell/AeroButton.h"
#include "shell/DialogRegistry.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/DlgParamNumSet.h"
#include "shell/FormSmt.h"
#include "shell/PageRegistry.h"
#include "shell/RangeTip.h"
#include "ui_FormFileEditView.h"

#include <QFileInfo>
#include <QPoint>

namespace {

// The keypad's entry as a whole number; 0 when it is not one.
int EnteredInt(const DlgParamNumSet& pad)
{
    // A text such as "2.5" fails the conversion and becomes 0, which the range check in
    // btnNewClicked turns down.
    bool ok = false;
    const int v = pad.GetValueText().toInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

void FormFileEditView::SetWorkFileSaved(bool saved)
{
    if (g_pFormSmt)
        g_pFormSmt->m_bWorkFileSaved = saved;
}

// Adds a record and saves at once. Everything that can stop it, the board entry and the reading of
// the origin, comes before the first change, so leaving early keeps the program and its saved flag
// as they were.
void FormFileEditView::btnNewClicked()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    const int kind = CurrentKind();
    const bool array = kind == TABLE_PB && program->GetPanelType() == PANEL_ARRAY;
    int start = -1;
    if (array) {
        S_Panel def;
        program->GetPanelRecord(def, 0);
        // An array of 3 by 4 boards accepts the numbers 1 to 12; 13 shows the range tip and adds
        // nothing. For other tables start stays -1.
        const int boards = def.NumX * def.NumY;
        DlgParamNumSet pad(this);
        pad.m_strPrompt = QStringLiteral("%1(%2-%3)").arg(tr("拼板")).arg(1).arg(boards);
        pad.SetValue(Tool::FilterNumberText(QStringLiteral("1")));
        if (pad.exec() != 1)
            return;
        const int v = EnteredInt(pad);
        if (v <= 0 || v > boards) {
            ShowRangeTip();
            return;
        }
        start = v;
    }
    // The component's place counts from the origin the controller holds;
    // one that cannot be read adds nothing.
    qint32 origin[2];
    if (kind == TABLE_EC && RefusedUnread(g_pMachine->GetPcbOrigin(origin)))
        return;
    SetCursorFromTable(kind);
    if (kind == TABLE_EC) {
        // The position is requested before the table is read below; the other way round, the
        // component would be placed from an earlier reading.
        g_pMachine->SendRMachineParam(ControllerIds::kPositionTable, QStringLiteral("StartX"), 8, true);
        qint32 pos[2];
        g_pMachine->Tables().ReadS32s(ControllerIds::kPositionTable, 0, pos, 2);
        // Subtracted in 64 bits so that two distant 32-bit values cannot overflow. The result is
        // then limited to 0 to INT_MAX: a position of 5000 with an origin at 7000 gives -2000,
        // stored as 0.
        const qint64 x = qint64(pos[0]) - origin[0];
        const qint64 y = qint64(pos[1]) - origin[1];
        program->AddEcAtPosition(QPoint(int(qBound<qint64>(0, x, INT_MAX)), int(qBound<qint64>(0, y, INT_MAX))));
    } else {
        const int countBefore = program->GetPanelCount();
        program->AddRecord(kind, start);
        // A skipped board becomes the current row, however many there are.
        if (array && program->GetPanelCount() > countBefore)
            ViewToLastRow(kind);
    }
    // Cleared before saving, because SaveProgram leaves the flag alone when one of its checks
    // refuses. The new record then stays in memory and is still marked as unsaved.
    SetWorkFileSaved(false);
    RefreshTable();
    btnSaveClicked();
    UpdateButtons();
}

void FormFileEditView::btnInsertClicked()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    const int kind = CurrentKind();
    SyncCursor();
    SetCursorFromTable(kind);
    // A negative result means nothing was inserted, and the flag is then not cleared here.
    if (program->InsertRecord(kind) >= 0)
        SetWorkFileSaved(false);
    RefreshTable();
    SelectCursorRow(kind);
    UpdateButtons();
    btnSaveClicked();
}

void FormFileEditView::btnDeleteClicked()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    // The cursor is taken from the table first, so the stack looked up for the question is the one
    // that gets deleted.
    SyncCursor();
    const int kind = CurrentKind();
    QString text = tr("删除当前选中的记录，确认则执行操作！");
    if (kind == TABLE_ST) {
        S_Station st;
        program->GetStackRecord(st, program->GetCurrentIndex(TABLE_ST));
        text = StackIds::IsIcTray(st.ID) ? tr("删除该料栈及其对应的器件/托盘记录") : tr("删除该料栈及其对应的器件记录");
    }
    if (!AskOperatorConfirm(text))
        return;
    if (program->DeleteCurrentRecord(kind) >= 0)
        SetWorkFileSaved(false);
    RefreshTable();
    // Deleting a stack also removes its components and, for a tray stack, its tray record. Those
    // tables sit on other tabs, which RefreshTable is not asked for, so they are filled here.
    if (kind == TABLE_ST) {
        FillEcTable();
        FillIcTable();
    }
    SelectCursorRow(kind);
    UpdateButtons();
    btnSaveClicked();
}

void FormFileEditView::btnEditClicked()
{
    // OpenPage is given a page number and no record, so the cursor in the edit manager has to name
    // the selected record before the page opens.
    SyncCursor();
    const int page = EditorPageId(ui->tabWidget->currentIndex());
    if (!PageRegistry::Has(page)) {
        ShowOperatorTip(tr("该记录的编辑页面尚不可用"));
        return;
    }
    if (g_pFormSmt && Program())
        g_pFormSmt->OpenPage(page);
}

// None of the branches calls SaveProgram. Dual heads and a new stack number stay in memory with
// the flag cleared until Save, while the single-board copy goes to a file of its own and leaves
// the flag alone.
void FormFileEditView::btnCalibClicked()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    switch (ui->tabWidget->currentIndex()) {
    case TAB_EC:
        if (!AskOperatorConfirm(tr("请确认贴头1,2是同一型号吸嘴！")))
            return;
        program->AssignDualHeads();
        SetWorkFileSaved(false);
        RefreshTable();
        break;
    case TAB_ST:
        ChangeStackNumber();
        SetWorkFileSaved(false);
        break;
    case TAB_PB:
        MakeSingleBoardCopy();
        break;
    case TAB_PCB:
        if (!DialogRegistry::Has(kDialogPcbCalibEdit)) {
            ShowOperatorTip(tr("PCB校准对话框尚不可用"));
            return;
        }
        DialogRegistry::Run(kDialogPcbCalibEdit, nullptr);
        break;
    default:
        break;
    }
}

void FormFileEditView::ChangeStackNumber()
{
    // Not tested for null here; btnCalibClicked has already done so.
    ProgramFileEditMgr* program = Program();
    const int idx = program->GetCurrentIndex(TABLE_ST);
    S_Station st;
    program->GetStackRecord(st, idx);
    const int old = st.ID;

    DlgParamNumSet pad(this);
    pad.m_strPrompt = StackIds::Prompt(tr("料栈号"));
    pad.SetValue(Tool::FilterNumberText(QString::number(old)));
    if (pad.exec() != 1)
        return;
    const int v = EnteredInt(pad);
    if (!StackIds::Accepts(v)) {
        ShowRangeTip();
        return;
    }
    // Whether v is already taken is not tested here; SaveProgram refuses a program with two equal
    // stack IDs. Both tables are then sorted by stack number again, since the change can alter the
    // order in either.
    program->ChangeStackId(old, v);
    program->SortTable(TABLE_ST, QStringLiteral("Stack ID"), true);
    program->SortTable(TABLE_EC, QStringLiteral("Material stack"), true);
    UpdateButtons();
    RefreshTable();
}

void FormFileEditView::MakeSingleBoardCopy()
{
    ProgramFileEditMgr* program = Program();
    DlgParamAlphaSet keyboard(this);
    keyboard.m_strPrompt = tr("生成单板文件");
    keyboard.m_strValue = QStringLiteral("%1_single").arg(program->GetProgramBaseName());
    if (keyboard.exec() != 1)
        return;
    const QString name = keyboard.m_strValue.trimmed();
    const QString path = ProgramFileEditMgr::ProgramFilePath(name);
    // The second test catches a name that is not empty but has nothing before its last dot, which
    // would give a file without a base name.
    if (name.isEmpty() || QFileInfo(path).completeBaseName().isEmpty()) {
        ShowOperatorTip(tr("文件名不能为空"));
        return;
    }
    // Both names pass through ProgramFilePath, so full paths are compared and not the text as
    // typed. This comes before the overwrite question, so confirming cannot replace the file being
    // edited.
    if (path == ProgramFileEditMgr::ProgramFilePath(program->GetProgramFileName())) {
        ShowOperatorTip(tr("不能覆盖正在编辑的工作文件"));
        return;
    }
    if (QFileInfo::exists(path) && !AskOperatorConfirm(tr("文件已存在，是否覆盖？")))
        return;
    program->SaveSingleBoardFile(name);
}

void FormFileEditView::btnTypeClicked()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return;
    switch (ui->tabWidget->currentIndex()) {
    case TAB_PB:
        if (!AskOperatorConfirm(tr("拼板类型切换，数据将丢失！")))
            return;
        // Anything other than a coordinate list becomes one, so the key switches back and forth
        // between the two types.
        program->SetPanelType(program->GetPanelType() == PANEL_COORD ? PANEL_ARRAY : PANEL_COORD);
        // Page start and cursor belonged to the records of the former type. The headers are set
        // again as well, because the two types are shown by different fill methods.
        program->ResetView(TABLE_PB);
        SetPanelHeaders(ui->table_PB);
        SetWorkFileSaved(false);
        break;
    case TAB_PCB:
        // The new caption offers the way back: after switching to mark points the key offers
        // components.
        if (program->GetCalibType() == 0) {
            UseMarkPoints();
            m_pBtnType->setText(tr("使用器件"));
        } else {
            UseComponentPoints();
            m_pBtnType->setText(tr("使用Mark点"));
        }
        SetWorkFileSaved(false);
        break;
    default:
        break;
    }
    RefreshTable();
    UpdateTabButtons();
}

// The result is not needed, since SaveProgram shows the operator what stopped it.
void FormFileEditView::btnSaveClicked()
{
    SaveProgram();
}

bool FormFileEditView::SaveProgram()
{
    ProgramFileEditMgr* program = Program();
    if (!program)
        return false;
    const QString fix = tr("请修改后再保存");
    S32 id = 0;
    // The checks run in turn and the first one that fails ends the save with its message, before
    // any file is written. id receives the number shown in that message.
    if (program->FindDuplicateStackId(&id)) {
        ShowOperatorTip(QStringLiteral("%1ID-%2,%3").arg(tr("存在相同的料栈")).arg(id).arg(fix));
        return false;
    }
    if (program->FindEcWithoutExplain(&id)) {
        ShowOperatorTip(QStringLiteral("%1%2%3,%4").arg(tr("器件")).arg(id).arg(tr("标识为空"), fix));
        return false;
    }
    if (program->FindEcWithoutNote(&id)) {
        ShowOperatorTip(QStringLiteral("%1%2%3,%4").arg(tr("器件")).arg(id).arg(tr("注释为空"), fix));
        return false;
    }
    if (program->FindStackWithoutName(&id)) {
        ShowOperatorTip(QStringLiteral("%1%2%3,%4").arg(tr("料栈")).arg(id).arg(tr("器件名称为空"), fix));
        return false;
    }

    // Every writer runs whatever another one returned, so a file of
    // "SysParams" that cannot be written never keeps the program from its
    // file. The flag is set only once all of them are on disk; each writer
    // tells the operator itself when it fails.
    const bool sysOffsetsInUse =
        ui->tabWidget->currentIndex() == TAB_ST && g_pMachine && g_pMachine->IsSysSTBiasOpen();
    bool written = true;
    // With system offsets in use on the stack tab they are written even when unchanged; otherwise
    // only a change causes a write. When this is skipped, written stays true and the result
    // depends on the two writers below.
    if (sysOffsetsInUse || program->SysStackOffsetsChanged())
        written = program->WriteSysSTOffsetInfo();
    // The call stands to the left of && on purpose. With written first, one failure would
    // short-circuit the expression and the remaining writers would not run.
    written = program->WriteSysFeedTypeInfo() && written;
    written = program->WriteProgramFileInfo(program->GetProgramFileName()) && written;
    SetWorkFileSaved(written);
    return written;
}
