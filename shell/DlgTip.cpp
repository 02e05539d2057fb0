/*
 * Shows one message; the text reaches the label only when the dialog is shown, so it may be
 * assigned any time between construction and exec().
 */
#include "shell/DlgTip.h"

#include "shell/AeroButton.h"
#include "ui_DlgTip.h"

DlgTip::DlgTip(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgTip)
{
    ui->setupUi(this);
    // Text that looks like rich-text tags is shown literally.
    ui->label_context->setTextFormat(Qt::PlainText);
    setWindowFlags(kFlags);
    m_pBtnOk = new AeroButton(tr("确定"));
    ui->verticalLayout_2->addWidget(m_pBtnOk);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &QWidget::close);
    update();
}

DlgTip::~DlgTip()
{
    delete ui;
    delete m_pBtnOk;
}

void DlgTip::showEvent(QShowEvent* event)
{
    ui->label_context->setText(m_strText);
    FramedDialog::showEvent(event);
}
