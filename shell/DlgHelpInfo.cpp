/*
 * Shows the caller's help text, copied in on each show as plain text so that tags appear
 * literally, and closes with accept on its key.
 */
#include "shell/DlgHelpInfo.h"

#include "shell/AeroButton.h"
#include "ui_DlgHelpInfo.h"

DlgHelpInfo::DlgHelpInfo(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgHelpInfo)
{
    ui->setupUi(this);
    m_pBtnOk = new AeroButton(tr("确定"));
    ui->verticalLayout_2->addWidget(m_pBtnOk);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    setWindowFlags(kFlags);
    update();
}

DlgHelpInfo::~DlgHelpInfo()
{
    delete m_pBtnOk;
    delete ui;
}

void DlgHelpInfo::showEvent(QShowEvent* event)
{
    ui->textEdit->setPlainText(m_strText);
    FramedDialog::showEvent(event);
}
