#include "files/FormFileView.h"

#include "files/FileNames.h"
#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/DlgTip.h"
#include "shell/FileCopy.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "ui_FormFileView.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>

namespace {

AeroButton* MakeButton(const char* icon, const QString& text)
{
    if (!icon)
        return new AeroButton(text);
    return new AeroButton(QIcon(QString::fromLatin1(icon)), text);
}

QTableWidgetItem* MakeItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(Qt::blue);
    return item;
}

} // namespace

FormFileView::FormFileView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormFileView)
{
    ui->setupUi(this);
    ui->tableWidget->setHorizontalHeaderLabels({tr("序号"), tr("名称"), tr("大小"), tr("日期")});

    m_pBtnDel = MakeButton(nullptr, tr("删除"));
    m_pBtnCopy = MakeButton(nullptr, tr("创建副本"));
    m_pBtnRename = MakeButton(nullptr, tr("重命名"));
    m_pBtnPageUp = MakeButton("://image/allow_page_up.png", QString());
    m_pBtnPageDown = MakeButton("://image/allow_page_down.png", QString());
    m_pBtnUp = MakeButton("://image/allow_up.png", QString());
    m_pBtnDown = MakeButton("://image/allow_down.png", QString());
    ui->verticalLayout_copy->addWidget(m_pBtnCopy);
    ui->verticalLayout_rename->addWidget(m_pBtnRename);
    ui->verticalLayout_delete->addWidget(m_pBtnDel);
    ui->verticalLayout_pageUp->addWidget(m_pBtnPageUp);
    ui->verticalLayout_up->addWidget(m_pBtnUp);
    ui->verticalLayout_down->addWidget(m_pBtnDown);
    ui->verticalLayout_pageDown->addWidget(m_pBtnPageDown);
    for (AeroButton* b : {m_pBtnDel, m_pBtnCopy, m_pBtnRename, m_pBtnPageUp, m_pBtnPageDown,
                          m_pBtnUp, m_pBtnDown})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    connect(ui->tableWidget, &QTableWidget::cellClicked, this, &FormFileView::cellClicked);
    connect(m_pBtnDel, &QAbstractButton::clicked, this, &FormFileView::btnDelClicked);
    connect(m_pBtnCopy, &QAbstractButton::clicked, this, &FormFileView::btnCopyClicked);
    connect(m_pBtnRename, &QAbstractButton::clicked, this, &FormFileView::btnRenameClicked);
    connect(m_pBtnPageUp, &QAbstractButton::clicked, this, &FormFileView::btnPageUpClicked);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &FormFileView::btnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &FormFileView::btnDownClicked);
    connect(m_pBtnPageDown, &QAbstractButton::clicked, this, &FormFileView::btnPageDownClicked);

    LoadFileList(QStringLiteral("Files"));
    m_nPageStart = 0;
    m_nCursor = 0;
}

FormFileView::~FormFileView()
{
    delete m_pBtnDel;
    delete m_pBtnCopy;
    delete m_pBtnRename;
    delete m_pBtnPageUp;
    delete m_pBtnPageDown;
    delete m_pBtnUp;
    delete m_pBtnDown;
    delete ui;
}

int FormFileView::LastPageStart() const
{
    const int pages = (m_nFileCount + kRowsPerPage - 1) / kRowsPerPage;
    return std::max(0, (pages - 1) * kRowsPerPage);
}

QString FormFileView::FilePath(const QString& fileName)
{
    return QDir::currentPath() + QStringLiteral("/Files/") + fileName;
}

void FormFileView::LoadFileList(const QString& dir)
{
    m_vecFiles.clear();
    const QString path = QDir::currentPath() + QLatin1Char('/') + dir + QLatin1Char('/');
    const QFileInfoList entries = QDir(path).entryInfoList();
    for (const QFileInfo& info : entries) {
        if (!info.isFile())
            continue;
        S_FileListItem item;
        item.name = info.fileName().toLower();
        item.fileName = info.fileName();
        item.size = qint32(info.size());
        item.lastModified = info.lastModified();
        m_vecFiles.append(item);
    }
    m_nFileCount = m_vecFiles.size();
}

void FormFileView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SetupTable();
    FillTable();
    UpdatePageButtons();
    UpdateFileButtons();
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageFileView, QString());
    SelectCursorRow();
    ui->tableWidget->setFocus();
}

void FormFileView::SetupTable()
{
    QTableWidget* table = ui->tableWidget;
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setFixedHeight(table->height() / 11);
    const int w = (table->width() - 2) / 6;
    table->setColumnWidth(0, w);
    table->setColumnWidth(1, 2 * w);
    table->setColumnWidth(2, w);
    table->setColumnWidth(3, 2 * w);
}

void FormFileView::FillTable()
{
    QTableWidget* table = ui->tableWidget;
    for (int r = table->rowCount() - 1; r >= 0; --r)
        table->removeRow(r);
    const int rowHeight = (table->height() - 2) / 11;
    const int shown = std::min<int>(kRowsPerPage, m_nFileCount - m_nPageStart);
    for (int i = 0; i < shown; ++i) {
        const int k = m_nPageStart + i;
        const S_FileListItem& item = m_vecFiles[k];
        table->insertRow(i);
        table->setRowHeight(i, rowHeight);
        table->setItem(i, 0, MakeItem(QString::number(k + 1)));
        table->setItem(i, 1, MakeItem(item.name));
        table->setItem(i, 2, MakeItem(QString::number(quint32(item.size))));
        table->setItem(i, 3, MakeItem(item.lastModified.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    }
    SelectCursorRow();
}

void FormFileView::SelectCursorRow()
{
    ui->tableWidget->selectRow(m_nCursor);
}

void FormFileView::UpdatePageButtons()
{
    m_pBtnUp->setEnabled(!(m_nCursor == 0 && m_nPageStart == 0));
    m_pBtnPageUp->setEnabled(m_nPageStart > 0);
    m_pBtnPageDown->setEnabled(m_nPageStart != LastPageStart());
    m_pBtnDown->setEnabled(m_nPageStart + m_nCursor < m_nFileCount - 1);
}

void FormFileView::UpdateFileButtons()
{
    const bool any = m_nFileCount > 0;
    m_pBtnDel->setEnabled(any);
    m_pBtnCopy->setEnabled(any);
    m_pBtnRename->setEnabled(any);
}

// --- moves ------------------------------------------------------------------

void FormFileView::cellClicked(int row, int)
{
    if (row < 0)
        return;
    m_nCursor = row;
    UpdatePageButtons();
}

void FormFileView::btnUpClicked()
{
    if (m_nCursor > 0) {
        --m_nCursor;
    } else if (m_nPageStart > 0) {
        m_nPageStart = std::max(0, m_nPageStart - int(kRowsPerPage));
        m_nCursor = kRowsPerPage - 1;
        FillTable();
    }
    UpdatePageButtons();
    SelectCursorRow();
}

void FormFileView::btnDownClicked()
{
    if (m_nCursor < kRowsPerPage - 1) {
        if (m_nPageStart + m_nCursor < m_nFileCount - 1)
            ++m_nCursor;
    } else {
        m_nPageStart = std::min(m_nPageStart + int(kRowsPerPage), LastPageStart());
        m_nCursor = 0;
        FillTable();
    }
    UpdatePageButtons();
    SelectCursorRow();
}

void FormFileView::btnPageUpClicked()
{
    if (m_nPageStart > 0)
        m_nPageStart = std::max(0, m_nPageStart - int(kRowsPerPage));
    FillTable();
    UpdatePageButtons();
    SelectCursorRow();
}

void FormFileView::btnPageDownClicked()
{
    const int last = LastPageStart();
    if (m_nPageStart < last) {
        m_nPageStart = std::min(m_nPageStart + int(kRowsPerPage), last);
        if (m_nPageStart == last && m_nCursor > m_nFileCount - last - 1)
            m_nCursor = m_nFileCount - last - 1;
    }
    FillTable();
    UpdatePageButtons();
    SelectCursorRow();
}

// --- file operations ----------------------------------------------------------

const S_FileListItem* FormFileView::TakeSelection()
{
    const int row = ui->tableWidget->currentRow();
    if (row >= 0)
        m_nCursor = row;
    const int k = m_nPageStart + m_nCursor;
    if (k < 0 || k >= m_vecFiles.size())
        return nullptr;
    return &m_vecFiles[k];
}

void FormFileView::ReloadSelecting(const QString& name)
{
    LoadFileList(QStringLiteral("Files"));
    for (int i = 0; i < m_vecFiles.size(); ++i) {
        if (m_vecFiles[i].name == name) {
            m_nPageStart = i / kRowsPerPage * kRowsPerPage;
            m_nCursor = i % kRowsPerPage;
            break;
        }
    }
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
        DlgTip tip(this);
        tip.m_strText = tr("没有匹配的可删除的文件!");
        tip.exec();
        return;
    }
    DlgConfirm confirm(this);
    confirm.m_strText = tr("删除当前文件，确认则执行操作");
    if (confirm.exec() != 1)
        return;
    // The file is removed as it is: its permissions are the operator's.
    QFile::remove(FilePath(item->fileName));

    LoadFileList(QStringLiteral("Files"));
    if (m_nPageStart + m_nCursor == m_nFileCount) {
        if (m_nCursor > 0) {
            --m_nCursor;
        } else if (m_nPageStart >= 1) {
            m_nPageStart -= kRowsPerPage;
            m_nCursor = kRowsPerPage - 1;
        }
    }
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
    const QString fileName = item->fileName;
    const QString source = FilePath(fileName);
    QString targetName = FileNames::Base(fileName) + QStringLiteral("Copy.") + FileNames::Suffix(fileName);
    bool copy = true;
    if (QFileInfo::exists(FilePath(targetName))) {
        DlgTip tip(this);
        tip.m_strText = tr("该文件已存在，请重新命名！");
        tip.exec();
        DlgParamAlphaSet keyboard;
        keyboard.m_strPrompt = tr("文件重命名");
        keyboard.m_strValue = FileNames::Base(fileName);
        copy = keyboard.exec() == 1;
        if (copy)
            targetName = keyboard.m_strValue + QLatin1Char('.') + FileNames::Suffix(fileName);
        if (copy && !FileNames::IsEnteredName(keyboard.m_strValue, targetName)) {
            qWarning() << "Copy error";
            copy = false;
        }
    }
    if (copy && !CopyFileReplace(source, FilePath(targetName)))
        qWarning() << "Copy error";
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
    if (!FileNames::IsEnteredName(keyboard.m_strValue, newName)
        || !QFile::rename(FilePath(oldName), FilePath(newName))) {
        DlgTip tip(this);
        tip.m_strText = tr("文件重命名失败,是否有同名文件.");
        tip.exec();
        return;
    }
    ReloadSelecting(newName.toLower());
}
