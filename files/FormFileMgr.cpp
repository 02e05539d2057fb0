/*
 * Builds a menu of four keys, each of which asks the main window to open another page. A timer
 * that runs while the menu is visible compares the main window's disk flag with the last value
 * seen and switches the import and export keys when it changes. The convert key depends instead on
 * whether its page is registered, which is checked once, at construction.
 */
#include "files/FormFileMgr.h"

#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "ui_FormFileMgr.h"

#include <QSizePolicy>

FormFileMgr::FormFileMgr(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormFileMgr)
{
    ui->setupUi(this);
    m_pBtnConvert = new AeroButton(tr("文件转换"));
    m_pBtnLoadIn = new AeroButton(tr("文件导入"));
    m_pBtnView = new AeroButton(tr("文件查看"));
    m_pBtnLoadOut = new AeroButton(tr("文件导出"));
    ui->verticalLayout->addWidget(m_pBtnConvert);
    ui->verticalLayout_3->addWidget(m_pBtnView);
    ui->verticalLayout_2->addWidget(m_pBtnLoadIn);
    ui->verticalLayout_4->addWidget(m_pBtnLoadOut);
    for (AeroButton* b : {m_pBtnConvert, m_pBtnLoadIn, m_pBtnView, m_pBtnLoadOut})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_bDiskPresent = g_pFormSmt && g_pFormSmt->m_bUsbDisk;

    // The CSV list comes with the conversion pages; until then its key
    // says why it does nothing.
    if (!PageRegistry::Has(kPageConvertFile)) {
        m_pBtnConvert->setEnabled(false);
        m_pBtnConvert->setToolTip(tr("CSV 文件转换尚未提供"));
    }

    connect(m_pBtnConvert, &QAbstractButton::clicked, this, &FormFileMgr::btnFileConvertClicked);
    connect(m_pBtnLoadIn, &QAbstractButton::clicked, this, &FormFileMgr::btnFileLoadInClicked);
    connect(m_pBtnView, &QAbstractButton::clicked, this, &FormFileMgr::btnFileViewClicked);
    connect(m_pBtnLoadOut, &QAbstractButton::clicked, this, &FormFileMgr::btnFileLoadOutClicked);
}

FormFileMgr::~FormFileMgr()
{
    // Deleting a key takes it out of its parent widget, so QWidget's own clean-up does not delete
    // it a second time.
    delete m_pBtnConvert;
    delete m_pBtnLoadIn;
    delete m_pBtnView;
    delete m_pBtnLoadOut;
    delete ui;
}

void FormFileMgr::Open(int pageId)
{
    // Without a main window the key press does nothing.
    if (g_pFormSmt)
        g_pFormSmt->OpenPage(pageId);
}

void FormFileMgr::btnFileLoadInClicked() { Open(kPageFileLoadIn); }
void FormFileMgr::btnFileViewClicked() { Open(kPageFileView); }
void FormFileMgr::btnFileLoadOutClicked() { Open(kPageFileLoadOut); }
void FormFileMgr::btnFileConvertClicked() { Open(kPageConvertFile); }

void FormFileMgr::EnableDiskKeys(bool present)
{
    m_pBtnLoadIn->setEnabled(present);
    m_pBtnLoadOut->setEnabled(present);
}

void FormFileMgr::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageFileMgr, QString());
    // Set at once, so the keys need not wait half a second for the first timer tick.
    EnableDiskKeys(g_pFormSmt && g_pFormSmt->m_bUsbDisk);
    m_nTimerId = startTimer(500);
}

void FormFileMgr::timerEvent(QTimerEvent*)
{
    const bool present = g_pFormSmt && g_pFormSmt->m_bUsbDisk;
    // Most ticks end here, leaving the keys untouched while the disk state stays the same.
    if (present == m_bDiskPresent)
        return;
    m_bDiskPresent = present;
    EnableDiskKeys(present);
}

void FormFileMgr::hideEvent(QHideEvent* event)
{
    // Zero means that no timer runs, so a hide without a running timer kills nothing.
    if (m_nTimerId > 0) {
        killTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    QWidget::hideEvent(event);
}
