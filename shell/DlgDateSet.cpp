/*
 * Holds a date as three separate numbers, each shown on its own key and edited through the keypad.
 * A key's slot passes its button and number to EditWholeNumberField with the allowed range. The
 * numbers can disagree while editing goes on, so the date as a whole is checked at "确定".
 */
#include "shell/DlgDateSet.h"

#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/FieldKeypad.h"
#include "shell/RangeTip.h"
#include "ui_DlgDateSet.h"

#include <QDate>

DlgDateSet::DlgDateSet(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgDateSet)
{
    ui->setupUi(this);
    // The first three captions stay empty because those keys get today's numbers as text at the
    // end of the constructor.
    const QString captions[BtnCount] = {QString(), QString(), QString(), tr("取消"), tr("确定")};
    for (int i = 0; i < BtnCount; ++i)
        m_pBtns[i] = new AeroButton(captions[i]);
    ui->verticalLayout_5->addWidget(m_pBtns[BtnMonth]);
    ui->verticalLayout_6->addWidget(m_pBtns[BtnDay]);
    ui->verticalLayout_7->addWidget(m_pBtns[BtnYear]);
    ui->verticalLayout_8->addWidget(m_pBtns[BtnOk]);
    ui->verticalLayout_9->addWidget(m_pBtns[BtnCancel]);
    connect(m_pBtns[BtnMonth], &QAbstractButton::clicked, this, &DlgDateSet::btnMonthClicked);
    connect(m_pBtns[BtnDay], &QAbstractButton::clicked, this, &DlgDateSet::btnDayClicked);
    connect(m_pBtns[BtnYear], &QAbstractButton::clicked, this, &DlgDateSet::btnYearClicked);
    connect(m_pBtns[BtnCancel], &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pBtns[BtnOk], &QAbstractButton::clicked, this, &DlgDateSet::btnOKClicked);
    setWindowFlags(kFlags);
    update();

    const QDate today = QDate::currentDate();
    m_nYear = today.year();
    m_nMonth = today.month();
    m_nDay = today.day();
    m_pBtns[BtnMonth]->setText(QString::number(m_nMonth));
    m_pBtns[BtnDay]->setText(QString::number(m_nDay));
    m_pBtns[BtnYear]->setText(QString::number(m_nYear));
}

DlgDateSet::~DlgDateSet()
{
    delete ui;
    // Deleting a key takes it off its parent widget, so the base destructor does not meet it
    // again.
    for (AeroButton* b : m_pBtns)
        delete b;
}

qint32 DlgDateSet::DaysOfMonth() const
{
    return Tool::GetDaysOfMonth(m_nYear, m_nMonth);
}

void DlgDateSet::btnYearClicked()
{
    EditWholeNumberField(this, m_pBtns[BtnYear], tr("年"), kPickerMinYear, kPickerMaxYear, &m_nYear);
}

void DlgDateSet::btnMonthClicked()
{
    EditWholeNumberField(this, m_pBtns[BtnMonth], tr("月"), 1, 12, &m_nMonth);
}

void DlgDateSet::btnDayClicked()
{
    // The upper limit is worked out at each click from the year and month held then.
    EditWholeNumberField(this, m_pBtns[BtnDay], tr("日"), 1, DaysOfMonth(), &m_nDay);
}

void DlgDateSet::btnOKClicked()
{
    // The day may have been chosen before the month or the year changed.
    const qint32 days = DaysOfMonth();
    // Day 31 picked under month 1 stays 31 when the month becomes 4; days is then 30, so the tip
    // shows "日(1-30)" and the dialog stays open.
    if (m_nDay < 1 || m_nDay > days) {
        ShowRangeTip(QStringLiteral("%1(1-%2)").arg(tr("日"), QString::number(days)));
        return;
    }
    accept();
}
