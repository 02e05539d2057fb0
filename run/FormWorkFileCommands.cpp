// The work-file page's file commands: New, Delete, Edit and the (unwired)
// conversion of a CAD list.

#include "run/FormWorkFile.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/PcbTransform.h"
#include "program/ProgramFileEditMgr.h"
#include "program/StackIds.h"
#include "program/WorkFolders.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/FilesFolder.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormWorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The text is read as UTF-8, which the Chinese literals of the callers need. The box is modal: the
// command goes on only once it is closed.
void InfoBox(QWidget* parent, const char* text)
{
    QMessageBox::information(parent, QStringLiteral("info"), QString::fromUtf8(text), QMessageBox::Ok);
}

// The stack's system offset X and Y as the controller holds them (read
// first where the copy does not hold them); false when they could not be
// read.
bool SysStackOffset(int stack, qint32 xy[2])
{
    // Stack 3 asks for the address of StationDevX_3, and two values are read from there: Y is
    // taken as the one right after X. A negative address ends the test before any read. g_pMachine
    // must be set.
    const int at = g_pMachine->GetParamAddr(QStringLiteral("StationDevX_%1").arg(stack), ControllerIds::kSysTableId);
    return at >= 0 && g_pMachine->FetchSysS32s(at, xy, 2) >= 0;
}

} // namespace

bool FormWorkFile::CreateEmptyFile(const QString& fileName, QString* error)
{
    const QString path = WorkFolders::InFiles(fileName);
    if (QFile::exists(path))
        return true; // never overwrite a file of that name
    QDir().mkpath(WorkFolders::FilesDir());
    QFile file(path);
    // NewOnly makes the open fail if a file of that name has appeared since the check above, so
    // its content is not truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    return true;
}

void FormWorkFile::CreateOrTell(const QString& fileName)
{
    QString error;
    if (CreateEmptyFile(fileName, &error))
        return;
    ShowOperatorTip(tr("新建文件%1失败：%2").arg(fileName, error));
}

void FormWorkFile::btnNewClicked()
{
    if (!AskOperatorConfirm(tr("新建工作文件，确认则执行操作")))
        return;
    // The number is the file count plus one, not the highest in use: with new1, new2 and new3
    // listed, deleting new1 makes the next proposal new3, which exists. The operator is then asked
    // for another name, starting from "new3".
    QString name = QStringLiteral("new%1.dpv").arg(m_nFileCount + 1);
    const QString path = WorkFolders::InFiles(name);
    if (!QFile::exists(path)) {
        CreateOrTell(name);
    } else {
        ShowOperatorTip(tr("该文件已存在，请重新命名！"));
        DlgParamAlphaSet keyboard;
        keyboard.m_strPrompt = tr("文件重命名");
        keyboard.m_strValue = name.left(name.size() - 4);
        if (keyboard.exec() == 1) {
            // A typed name stays a name inside "Files": any path part is dropped.
            const QString typed = QFileInfo(keyboard.m_strValue.trimmed()).fileName();
            if (!typed.isEmpty()) {
                name = typed + QStringLiteral(".dpv");
                CreateOrTell(name);
            }
        }
    }
    // The new file is in the list only after a scan, so the lookup follows it. When the keyboard
    // was cancelled, `name` is still the existing file, and that one is looked for.
    ScanWorkFiles(WorkFolders::FilesName());
    SelectByName(name);
    RememberSelection();
    RefreshPagingButtons();
    RefreshFileButtons();
    FillTable();
    SelectRow(m_nPageRow);
}

void FormWorkFile::btnDelClicked()
{
    m_nPageRow = ui->tableWidget->currentRow();
    const int i = SelectedIndex();
    if (i < 0)
        return;
    if (m_vecFiles[i].name.isEmpty()) {
        ShowOperatorTip(tr("没有匹配的可删除的文件!"));
        return;
    }
    if (!AskOperatorConfirm(tr("删除当前工作文件，确认则执行操作")))
        return;
    FilesFolder::RemoveListed(m_vecFiles[i].fileName);

    ScanWorkFiles(WorkFolders::FilesName());
    // The next file moves up into the freed place, so the selection changes only when the last
    // file went. With 10 files, deleting index 9 at top 9, row 0 leaves 9, and the selection turns
    // to top 0, row 8.
    if (m_nPageTop + m_nPageRow == m_nFileCount) {
        if (m_nPageRow > 0) {
            --m_nPageRow;
        } else if (m_nPageTop > 0) {
            m_nPageTop -= kRowsPerPage;
            m_nPageRow = kRowsPerPage - 1;
        }
    }
    RememberSelection();
    RefreshPagingButtons();
    RefreshFileButtons();
    SelectRow(m_nPageRow);
    FillTable();
}

// Needs g_pMachine and its edit manager in place; btnEditClicked() calls it only after creating
// the manager.
void FormWorkFile::TakeSysStackOffsets()
{
    ProgramFileEditMgr* edit = g_pMachine->m_pEditMgr;
    for (int i = 0; i < edit->GetStackCount(); ++i) {
        S_Station st;
        edit->GetStackRecord(st, i);
        if (st.ID < 0 || st.ID > StackIds::kLastOther)
            continue;
        // Offsets that cannot be read stay as the program has them, and so
        // do the rest: the controller does not answer.
        qint32 offset[2];
        if (!SysStackOffset(st.ID, offset))
            return;
        edit->SetStackOffsetById(st.ID, offset[0], offset[1]);
    }
}

void FormWorkFile::btnEditClicked()
{
    m_nPageRow = ui->tableWidget->currentRow();
    const int i = SelectedIndex();
    if (i < 0 || m_vecFiles[i].name.isEmpty())
        return;
    if (m_vecFiles[i].isCsv) {
        InfoBox(this, "文件格式错误");
        return;
    }
    if (!g_pMachine || !g_pFormSmt || !PageRegistry::Has(kPageFileEditView))
        return;
    // The checks above come first, so a refused Edit keeps the former manager. The new one must be
    // stored before TakeSysStackOffsets(), which reaches it through g_pMachine, and the page opens
    // last, with calibration and offsets already set.
    delete g_pMachine->m_pEditMgr;
    g_pMachine->m_pEditMgr = new ProgramFileEditMgr(m_vecFiles[i].fileName, false);
    S_PcbCalib calib;
    g_pMachine->m_pEditMgr->GetPcbCalib(calib);
    SetPcbCalibration(calib.Factor, calib.nFinished != 0);
    if (g_pMachine->IsSysSTBiasOpen())
        TakeSysStackOffsets();
    g_pFormSmt->OpenPage(kPageFileEditView);
}

void FormWorkFile::btnConvertClicked()
{
    m_nPageRow = ui->tableWidget->currentRow();
    const int i = SelectedIndex();
    if (i < 0 || m_vecFiles[i].name.isEmpty())
        return;
    // The reverse of Edit: only a CSV entry goes on to the conversion.
    if (!m_vecFiles[i].isCsv) {
        InfoBox(this, "文件格式错误");
        return;
    }
    if (!g_pMachine || !g_pFormSmt)
        return;
    g_pFormSmt->OpenConversion(m_vecFiles[i].fileName);
}
