/*
 * Lets the operator tick which stack settings are to be initialised and reports the choice in two
 * flags. It changes no stack itself: 确定 copies the ticks and accepts, 取消 rejects and leaves the
 * flags alone.
 */
#include "calib/DlgStOriInit.h"

#include "shell/AeroButton.h"
#include "ui_DlgStOriInit.h"

DlgStOriInit::DlgStOriInit(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DlgStOriInit)
{
    ui->setupUi(this);
    m_pBtnOk = new AeroButton(tr("确定"));
    m_pBtnCancel = new AeroButton(tr("取消"));
    m_pBtnOk->setMinimumSize(120, 48);
    m_pBtnCancel->setMinimumSize(120, 48);
    ui->verticalLayout->addWidget(m_pBtnOk);
    ui->verticalLayout_2->addWidget(m_pBtnCancel);
    ui->textEdit->setText(tr("提示：初始化后，所有料栈取料偏移等于料栈1取料偏移，拉带X等于料栈1拉带X，"
                             "拉带Y以料栈1为起始点，依次递增13。"));
    connect(m_pBtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &DlgStOriInit::btnOkClicked);
}

DlgStOriInit::~DlgStOriInit()
{
    delete ui;
}

void DlgStOriInit::btnOkClicked()
{
    // The flags are only raised here, so one already true survives an unticked box.
    if (ui->checkBox_InitOffset->isChecked())
        initOffset = true;
    if (ui->checkBox_InitFilmPos->isChecked())
        initFilmPos = true;
    accept();
}
