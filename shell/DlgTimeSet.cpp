/*
 * Lets the operator pick an hour and a minute, starting from the current time. Both number keys go
 * through EditWholeNumberField, which updates the key's caption and the member together, so they
 * stay in step. Confirming only ends the dialog; the picked values wait in the members.
 */
#include "shell/DlgTimeSet.h"

#include "shell/AeroButton.h"
#include "shell/FieldKeypad.h"
#include "ui_DlgTimeSet.h"

#include <QTime>

DlgTimeSet::DlgTimeSet(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgTimeSet)
{
    ui->setupUi(this);
    // In the order of the Btn enum; the hour and minute captions stay empty until the time is read
    // below.
    const QString captions[BtnCount] = {QString(), QString(), tr("取消"), tr("确定")};
    for (int i = 0; i < BtnCount; ++i)
        m_pBtns[i] = new AeroButton(captions[i]);
    ui->verticalLayout_2->addWidget(m_pBtns[BtnHour]);
    ui->verticalLayout_3->addWidget(m_pBtns[BtnMinute]);
    ui->verticalLayout_4->addWidget(m_pBtns[BtnOk]);
    ui->verticalLayout_5->addWidget(m_pBtns[BtnCancel]);
    connect(m_pBtns[BtnHour], &QAbstractButton::clicked, this, &DlgTimeSet::btnSetHourClicked);
    connect(m_pBtns[BtnMinute], &QAbstractButton::clicked, this, &DlgTimeSet::btnSetMinuClicked);
    connect(m_pBtns[BtnCancel], &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pBtns[BtnOk], &QAbstractButton::clicked, this, &DlgTimeSet::btnOKClicked);
    setWindowFlags(kFlags);
    update();

    // One reading serves both fields: two readings around the change from 10:59 to 11:00 could
    // give 10:00.
    const QTime now = QTime::currentTime();
    m_nHour = now.hour();
    m_nMinute = now.minute();
    m_pBtns[BtnHour]->setText(QString::number(m_nHour));
    m_pBtns[BtnMinute]->setText(QString::number(m_nMinute));
}

DlgTimeSet::~DlgTimeSet()
{
    delete ui;
    for (AeroButton* b : m_pBtns)
        delete b;
}

void DlgTimeSet::btnSetHourClicked()
{
    // An empty entry is read as 0, which is in range here and so sets hour 0.
    EditWholeNumberField(this, m_pBtns[BtnHour], tr("小时"), 0, 23, &m_nHour, true);
}

void DlgTimeSet::btnSetMinuClicked()
{
    EditWholeNumberField(this, m_pBtns[BtnMinute], tr("分钟"), 0, 59, &m_nMinute, true);
}

void DlgTimeSet::btnOKClicked()
{
    accept();
}
