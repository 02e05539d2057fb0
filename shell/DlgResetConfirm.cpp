/*
 * Builds the one-key dialog: the constructor lays out the form, adds the key and wires its click
 * to close(), and each repaint draws the shared frame first.
 */
#include "shell/DlgResetConfirm.h"

#include "shell/AeroButton.h"
#include "shell/FormMain.h"
#include "shell/FramedDialog.h"
#include "ui_DlgResetConfirm.h"

DlgResetConfirm::DlgResetConfirm(FormMain* parent)
    : QDialog(parent)
    , ui(new Ui::DlgResetConfirm)
{
    ui->setupUi(this);
    CreateConfirmButton();
    setWindowFlags(FramedDialog::kFlags);
    update();
}

DlgResetConfirm::~DlgResetConfirm()
{
    delete ui;
    // Deleting the key here takes it out of its parent's children, so the base destructor does not
    // delete it again.
    delete m_pBtnConfirm;
}

void DlgResetConfirm::CreateConfirmButton()
{
    m_pBtnConfirm = new AeroButton(tr("确认"));
    m_pBtnConfirm->m_colorFill = QColor(240, 175, 115);
    ui->verticalLayout_2->addWidget(m_pBtnConfirm);
    connect(m_pBtnConfirm, &QAbstractButton::clicked, this, &QWidget::close);
}

void DlgResetConfirm::paintEvent(QPaintEvent* event)
{
    FramedDialog::PaintFrame(this);
    QDialog::paintEvent(event);
}
