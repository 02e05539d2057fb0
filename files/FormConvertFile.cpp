/*
 * Shows the CSV files of the work folder in a paged table and lets the operator open one for
 * conversion or delete it. The base page holds the list m_vecFiles, the page start and the cursor;
 * this class narrows the list through Lists and keeps its two keys in step with the selected
 * entry. Opening hands the file name to the main form. Deleting changes the folder, so the list is
 * read again and the selection settled before the table is refilled.
 */
#include "files/FormConvertFile.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileEditMgr.h"
#include "program/WorkFolders.h"
#include "shell/AeroButton.h"
#include "shell/FilesFolder.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormConvertFile.h"

#include <QFileInfo>
#include <QMessageBox>

FormConvertFile::FormConvertFile(QWidget* parent)
    : FileTablePage(parent)
    , ui(new Ui::FormConvertFile)
{
    ui->setupUi(this);
    ui->tableWidget->setHorizontalHeaderLabels({tr("序号"), tr("文件名称"), tr("大小"), tr("日期")});
    m_pBtnConvert = new AeroButton(QIcon(QStringLiteral("://image/convert.png")), tr("打开"));
    m_pBtnDel = new AeroButton(QIcon(QStringLiteral("://image/delete.png")), tr("删除"));
    ui->verticalLayout_convert->addWidget(m_pBtnConvert);
    ui->verticalLayout_delete->addWidget(m_pBtnDel);
    for (AeroButton* b : {m_pBtnConvert, m_pBtnDel})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    BuildPaging({ui->tableWidget, ui->verticalLayout_pageUp, ui->verticalLayout_up, ui->verticalLayout_down,
                 ui->verticalLayout_pageDown});
    connect(m_pBtnConvert, &QAbstractButton::clicked, this, &FormConvertFile::btnConvertClicked);
    connect(m_pBtnDel, &QAbstractButton::clicked, this, &FormConvertFile::btnDelClicked);

    m_bMarkCsv = true;
    // In this constructor body the object is already a FormConvertFile, so a virtual call to Lists
    // made during the load reaches the override below. From the base constructor it would not.
    LoadFileList(WorkFolders::FilesName());
    m_nPageStart = 0;
    m_nCursor = 0;
}

FormConvertFile::~FormConvertFile()
{
    // The keys are deleted while the page still exists; a deleted widget leaves its parent, so the
    // base destructor does not delete it a second time.
    delete m_pBtnConvert;
    delete m_pBtnDel;
    delete ui;
}

bool FormConvertFile::Lists(const QFileInfo& file) const
{
    // suffix() is the text after the last dot, so "board.v2.CSV" yields "CSV" and is listed, while
    // a file named just "csv" has no suffix and is left out.
    return file.suffix().toLower() == QLatin1String("csv");
}

void FormConvertFile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetupTable(6);
    FillTable();
    SelectCursorRow();
    ui->tableWidget->setFocus();
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageConvertFile, QString());
    UpdateButtons();
}

void FormConvertFile::UpdateButtons()
{
    // Without a listed selection the keys keep the state they have.
    if (SelectedIndex() < 0)
        return;
    UpdatePageButtons();
    UpdateFileButtons();
}

void FormConvertFile::UpdateFileButtons()
{
    const int k = SelectedIndex();
    if (k < 0)
        return;
    // Until the conversion page is there, Open says why it does nothing.
    const bool canConvert = PageRegistry::Has(kPageFileConvertView);
    m_pBtnConvert->setEnabled(m_vecFiles[k].isCsv && canConvert);
    m_pBtnConvert->setToolTip(canConvert ? QString() : tr("文件转换页尚未提供"));
    m_pBtnDel->setEnabled(true);
}

void FormConvertFile::btnConvertClicked()
{
    const int row = m_pTable->currentRow();
    // currentRow() is -1 when no cell is current; the cursor then stays where it was.
    if (row >= 0)
        m_nCursor = row;
    const int k = SelectedIndex();
    if (k < 0 || m_vecFiles[k].name.isEmpty())
        return;
    if (!m_vecFiles[k].isCsv) {
        QMessageBox::information(this, QStringLiteral("info"), QString::fromUtf8("文件格式错误"));
        return;
    }
    if (!g_pMachine || !g_pFormSmt)
        return;
    g_pFormSmt->OpenConversion(m_vecFiles[k].fileName);
}

void FormConvertFile::btnDelClicked()
{
    const int k = SelectedIndex();
    if (k < 0)
        return;
    if (m_vecFiles[k].name.isEmpty()) {
        ShowOperatorTip(tr("没有匹配的可删除的文件!"));
        return;
    }
    if (!AskOperatorConfirm(tr("删除当前工作文件，确认则执行操作")))
        return;
    FilesFolder::RemoveListed(m_vecFiles[k].fileName);
    // The load renews m_vecFiles, so k belongs to the old list and must not be used from here on.
    LoadFileList(WorkFolders::FilesName());
    KeepSelectionAfterRemoval();
    UpdateButtons();
    SelectCursorRow();
    FillTable();
}
