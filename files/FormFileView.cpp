/*
 * Lists the files of the work folder and lets the operator delete, duplicate or rename the
 * selected one. Each operation first takes the table's current row as the cursor, then acts on the
 * file by its disk name, rescans the folder and restores a selection. The entries live in the base
 * class's m_vecFiles, which the rescan fills anew, so a pointer to an entry must not be used after
 * it.
 */
#include "files/FormFileView.h"

#include "core/OperatorDialogs.h"
#include "files/FileNames.h"
#include "program/WorkFolders.h"
#include "shell/AeroButton.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/FileCopy.h"
#include "shell/FilesFolder.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "ui_FormFileView.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

FormFileView::FormFileView(QWidget* parent)
    : FileTablePage(parent)
    , ui(new Ui::FormFileView)
{
    ui->setupUi(this);
    ui->tableWidget->setHorizontalHeaderLabels({tr("序号"), tr("名称"), tr("大小"), tr("日期")});

    m_pBtnDel = new AeroButton(tr("删除"));
    m_pBtnCopy = new AeroButton(tr("创建副本"));
    m_pBtnRename = new AeroButton(tr("重命名"));
    ui->verticalLayout_copy->addWidget(m_pBtnCopy);
    ui->verticalLayout_rename->addWidget(m_pBtnRename);
    ui->verticalLayout_delete->addWidget(m_pBtnDel);
    for (AeroButton* b : {m_pBtnDel, m_pBtnCopy, m_pBtnRename})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    BuildPaging({ui->tableWidget, ui->verticalLayout_pageUp, ui->verticalLayout_up, ui->verticalLayout_down,
                 ui->verticalLayout_pageDown});
    connect(m_pBtnDel, &QAbstractButton::clicked, this, &FormFileView::btnDelClicked);
    connect(m_pBtnCopy, &QAbstractButton::clicked, this, &FormFileView::btnCopyClicked);
    connect(m_pBtnRename, &QAbstractButton::clicked, this, &FormFileView::btnRenameClicked);

    // The folder is read here and after file operations; showEvent itself asks for no new scan and
    // draws the list already held.
    LoadFileList(WorkFolders::FilesName());
    m_nPageStart = 0;
    m_nCursor = 0;
}

FormFileView::~FormFileView()
{
    delete m_pBtnDel;
    delete m_pBtnCopy;
    delete m_pBtnRename;
    delete ui;
}

bool FormFileView::Lists(const QFileInfo&) const
{
    return true; // every regular file
}

void FormFileView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetupTable(2);
    FillTable();
    UpdatePageButtons();
    UpdateFileButtons();
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageFileView, QString());
    SelectCursorRow();
    ui->tableWidget->setFocus();
}

void FormFileView::UpdateButtons()
{
    UpdatePageButtons();
}

// Called where the list may have changed. UpdateButtons leaves these keys out, since paging does
// not alter the number of files.
void FormFileView::UpdateFileButtons()
{
    const bool any = m_nFileCount > 0;
    m_pBtnDel->setEnabled(any);
    m_pBtnCopy->setEnabled(any);
    m_pBtnRename->setEnabled(any);
}

// --- file operations ----------------------------------------------------------

const S_FileListItem* FormFileView::TakeSelection()
{
    const int row = m_pTable->currentRow();
    // Qt gives -1 when no row is current; the earlier cursor then stays in force.
    if (row >= 0)
        m_nCursor = row;
    const int k = SelectedIndex();
    return k < 0 ? nullptr : &m_vecFiles[k];
}

void FormFileView::ReloadSelecting(const QString& name)
{
    LoadFileList(WorkFolders::FilesName());
    // The name is looked up in the fresh list, and the table is drawn only afterwards, so that it
    // can show the page holding that file.
    SelectByName(name);
    UpdatePageButtons();
    UpdateFileButtons();
    FillTable();
    SelectCursorRow();
}

void FormFileView::btnDelClicked()
{
    const S_FileListItem* item = TakeSelection();
    if (!item)
        return;
    if (item->name.isEmpty()) {
        ShowOperatorTip(tr("没有匹配的可删除的文件!"));
        return;
    }
    if (!AskOperatorConfirm(tr("删除当前文件，确认则执行操作")))
        return;
    FilesFolder::RemoveListed(item->fileName);

    LoadFileList(WorkFolders::FilesName());
    // Needs the new, shorter list, so it follows the rescan.
    KeepSelectionAfterRemoval();
    UpdatePageButtons();
    UpdateFileButtons();
    SelectCursorRow();
    FillTable();
}

void FormFileView::btnCopyClicked()
{
    const S_FileListItem* item = TakeSelection();
    if (!item || item->name.isEmpty())
        return;
    // Copied out of the entry because the reload at the end replaces the list it points into.
    const QString fileName = item->fileName;
    const QString source = FilePath(fileName);
    // A base of "board" with the suffix "csv" gives "boardCopy.csv". Only when that name is taken
    // is the operator asked for another.
    QString targetName = FileNames::Base(fileName) + QStringLiteral("Copy.") + FileNames::Suffix(fileName);
    bool copy = true;
    if (QFileInfo::exists(FilePath(targetName))) {
        ShowOperatorTip(tr("该文件已存在，请重新命名！"));
        DlgParamAlphaSet keyboard;
        keyboard.m_strPrompt = tr("文件重命名");
        keyboard.m_strValue = FileNames::Base(fileName);
        copy = keyboard.exec() == 1;
        // The suffix is added again from the source, so the operator enters the base name only and
        // cannot change the file type.
        if (copy)
            targetName = keyboard.m_strValue + QLatin1Char('.') + FileNames::Suffix(fileName);
        if (copy && !FileNames::IsEnteredName(keyboard.m_strValue, targetName)) {
            qWarning() << "Copy error";
            copy = false;
        }
    }
    if (copy && !CopyFileReplace(source, FilePath(targetName)))
        qWarning() << "Copy error";
    // Runs even when nothing was copied. After a cancelled entry targetName is still the name that
    // was taken, so the existing copy becomes the selected row.
    ReloadSelecting(targetName.toLower());
}

void FormFileView::btnRenameClicked()
{
    const S_FileListItem* item = TakeSelection();
    if (!item || item->name.isEmpty())
        return;
    const QString oldName = item->fileName;
    DlgParamAlphaSet keyboard(this);
    keyboard.m_strPrompt = tr("工作文件重命名");
    keyboard.m_strValue = FileNames::Base(oldName);
    if (keyboard.exec() != 1)
        return;
    const QString newName = keyboard.m_strValue + QLatin1Char('.') + FileNames::Suffix(oldName);
    // The name is checked first, so a refused entry never reaches the disk. QFile::rename does not
    // overwrite: it fails when the new name exists, and both cases end with the same tip and the
    // list unchanged.
    if (!FileNames::IsEnteredName(keyboard.m_strValue, newName)
        || !QFile::rename(FilePath(oldName), FilePath(newName))) {
        ShowOperatorTip(tr("文件重命名失败,是否有同名文件."));
        return;
    }
    ReloadSelecting(newName.toLower());
}
