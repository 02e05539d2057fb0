/*
 * Fills a list with file names or serial ports and keeps one row chosen while the user taps rows
 * or the up and down keys. FillList rebuilds the rows on each show, as m_nMode asks, and looks for
 * the caller's m_strFileName among them. Each choice ends in OnLbnSelchangeListFile, which keeps
 * m_nCurRow, m_strFileName, the label and the arrow keys in step.
 */
#include "shell/DlgFileBrows.h"

#include "core/base/SmtLogging.h"
#include "program/WorkFolders.h"
#include "shell/AeroButton.h"
#include "shell/FilesFolder.h"
#include "shell/SerialSettings.h"
#include "ui_DlgFileBrows.h"

#include <QDebug>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

DlgFileBrows::DlgFileBrows(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgFileBrows)
{
    ui->setupUi(this);
    CreateButtons();
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_pBtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this,
            &DlgFileBrows::OnLbnSelchangeListFile);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &DlgFileBrows::BtnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &DlgFileBrows::BtnDownClicked);
    setWindowFlags(kFlags);
}

DlgFileBrows::~DlgFileBrows()
{
    // The up and down keys are left to the dialog, which owns them as child widgets through the
    // layouts.
    delete m_pBtnOk;
    delete m_pBtnCancel;
    delete ui;
}

void DlgFileBrows::CreateButtons()
{
    m_pBtnOk = new AeroButton(tr("确定"));
    m_pBtnCancel = new AeroButton(tr("取消"));
    m_pBtnUp = new AeroButton(QIcon(QStringLiteral("://image/allow_up.png")), QString());
    m_pBtnDown = new AeroButton(QIcon(QStringLiteral("://image/allow_down.png")), QString());
    ui->verticalLayout->addWidget(m_pBtnOk);
    ui->verticalLayout_2->addWidget(m_pBtnCancel);
    ui->verticalLayout_up->addWidget(m_pBtnUp);
    ui->verticalLayout_down->addWidget(m_pBtnDown);
}

void DlgFileBrows::ListFiles(const QString& dir, const QString& suffix)
{
    // suffix() takes what follows the last dot and the comparison is case-sensitive: for "csv",
    // "a.b.csv" passes and "a.CSV" does not.
    const auto exact = [&suffix](const QFileInfo& file) { return file.suffix() == suffix; };
    for (const S_FileListItem& row : FilesFolder::List(dir, exact, false))
        m_vecNames.push_back(row.fileName);
}

QStringList DlgFileBrows::ListPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.systemLocation();
    // Pseudo-terminals and links to them are not listed by the system, but
    // the configured port is the one the link uses.
    const QString configured = SerialSettingsFile().value(SerialKeys::Port()).toString();
    if (!configured.isEmpty())
        ports << configured;
    std::sort(ports.begin(), ports.end());
    // unique() drops only neighbouring equals, hence the sort first; a configured port that the
    // system also lists under the same path then appears once.
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    return ports;
}

void DlgFileBrows::FillList()
{
    ui->listWidget->clear();
    m_vecNames.clear();
    m_nCurRow = -1;
    QStringList rows;
    switch (m_nMode) {
    case ModeCsvFiles:
    case ModeProgramFiles:
        ListFiles(WorkFolders::FilesName(),
                  m_nMode == ModeCsvFiles ? QStringLiteral("csv") : QStringLiteral("dpv"));
        for (const QString& name : m_vecNames)
            rows << name;
        break;
    case ModeSerialPorts:
        rows = ListPorts();
        break;
    // The initial m_nMode of 0 ends here, with an empty list and "确定" disabled.
    default:
        break;
    }
    {
        // While rows are added the selection slot must not run, since it would overwrite
        // m_strFileName before the search below has used it.
        const QSignalBlocker block(ui->listWidget);
        ui->listWidget->addItems(rows);
    }
    int match = -1;
    for (int i = 0; i < rows.size(); ++i) {
        qCDebug(lcShell) << "m_strFileName=" << m_strFileName;
        if (rows.at(i) == m_strFileName) {
            match = i;
            break;
        }
    }
    // A name that is not in the list gives way to the first row, and SelectRow then replaces
    // m_strFileName with it.
    if (match < 0 && !rows.isEmpty())
        match = 0;
    if (match >= 0)
        SelectRow(match);
    m_pBtnOk->setEnabled(!rows.isEmpty());
    // An empty list skips SelectRow, so the arrow keys are updated here as well.
    UpdateUpDownButtons();
}

void DlgFileBrows::SelectRow(int row)
{
    ui->listWidget->setCurrentRow(row);
    // Called directly because the list sends no signal when the row is already selected; a second
    // run after a signal only sets the same values again.
    OnLbnSelchangeListFile();
}

void DlgFileBrows::OnLbnSelchangeListFile()
{
    const int row = ui->listWidget->currentRow();
    if (row < 0)
        return;
    m_nCurRow = row;
    m_strFileName = ui->listWidget->item(row)->text();
    ui->label_curFile->setText(m_strFileName);
    UpdateUpDownButtons();
}

void DlgFileBrows::BtnUpClicked()
{
    if (ui->listWidget->count() < 2 || m_nCurRow <= 0)
        return;
    SelectRow(m_nCurRow - 1);
}

void DlgFileBrows::BtnDownClicked()
{
    const int count = ui->listWidget->count();
    if (count < 2 || m_nCurRow < 0 || m_nCurRow >= count - 1)
        return;
    SelectRow(m_nCurRow + 1);
}

void DlgFileBrows::UpdateUpDownButtons()
{
    // With 3 rows, row 0 allows only down and row 2 only up; -1 disables both.
    m_pBtnUp->setEnabled(m_nCurRow > 0);
    m_pBtnDown->setEnabled(m_nCurRow >= 0 && m_nCurRow < ui->listWidget->count() - 1);
}

void DlgFileBrows::showEvent(QShowEvent* event)
{
    // Must come before the label is set, as it may change m_strFileName.
    FillList();
    ui->label_text->setText(m_strTitle);
    ui->label_curFile->setText(m_strFileName);
    FramedDialog::showEvent(event);
}
