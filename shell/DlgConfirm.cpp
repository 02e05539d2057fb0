/*
 * Puts the caller's question in a label and turns the two keys into the dialog result, copying the
 * text on each show so that one object can ask several questions in turn.
 */
#include "shell/DlgConfirm.h"

#include "shell/AeroButton.h"
#include "ui_DlgConfirm.h"

DlgConfirm::DlgConfirm(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgConfirm)
{
    ui->setupUi(this);
    // Plain text keeps a "<" in the question from being read as markup.
    ui->label_context->setTextFormat(Qt::PlainText);
    setWindowFlags(kFlags);
    m_pBtnCancel = new AeroButton(tr("取消"));
    m_pBtnOk = new AeroButton(tr("确定"));
    ui->verticalLayout_3->addWidget(m_pBtnOk);
    ui->verticalLayout_4->addWidget(m_pBtnCancel);
    connect(m_pBtnCancel, &QAbstractButton::clicked, this, &DlgConfirm::btnCancelClicked);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &DlgConfirm::btnOkClicked);
    update();
}

DlgConfirm::~DlgConfirm()
{
    delete ui;
    delete m_pBtnOk;
    delete m_pBtnCancel;
}

void DlgConfirm::btnCancelClicked()
{
    reject();
}

void DlgConfirm::btnOkClicked()
{
    accept();
}

void DlgConfirm::showEvent(QShowEvent* event)
{
    ui->label_context->setText(m_strText);
    FramedDialog::showEvent(event);
}
