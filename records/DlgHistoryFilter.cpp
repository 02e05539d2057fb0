/*
 * Lets the operator choose the period and the event types of the history and turns the choice into
 * a record query. The type keys and the two time keys change m_filter at once and refresh their
 * icon or label, while query is rebuilt from it only in the constructor and on OK. A type number
 * ties together a key, its flag in m_filter.show and its icon, so the three must agree.
 */
#include "records/DlgHistoryFilter.h"

#include "records/DlgDBQueryDateTimeSet.h"
#include "shell/AeroButton.h"
#include "ui_DlgHistoryFilter.h"

#include <QIcon>

namespace {

// The same form as the picker's m_strResult, so a label looks alike before and after a bound is
// picked.
QString BoundText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

DlgHistoryFilter::DlgHistoryFilter(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgHistoryFilter)
{
    ui->setupUi(this);
    setWindowFlags(kFlags);
    btnSTime = new AeroButton(tr("起始"));
    btnETime = new AeroButton(tr("截止"));
    btnAlarm = new AeroButton(tr("报警"));
    btnSys = new AeroButton(tr("系统"));
    btnStatus = new AeroButton(tr("状态"));
    btnParam = new AeroButton(tr("参数"));
    btnCmd = new AeroButton(tr("指令"));
    btnOK = new AeroButton(tr("确定"));
    btnCancel = new AeroButton(tr("取消"));
    btnOther = new AeroButton(tr("其他"));
    ui->verticalLayout_start->addWidget(btnSTime);
    ui->verticalLayout_end->addWidget(btnETime);
    ui->verticalLayout_alarm->addWidget(btnAlarm);
    ui->verticalLayout_sys->addWidget(btnSys);
    ui->verticalLayout_status->addWidget(btnStatus);
    ui->verticalLayout_param->addWidget(btnParam);
    ui->verticalLayout_cmd->addWidget(btnCmd);
    ui->verticalLayout_other->addWidget(btnOther);
    ui->verticalLayout_ok->addWidget(btnOK);
    ui->verticalLayout_cancel->addWidget(btnCancel);
    connect(btnSTime, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnSTimeClicked);
    connect(btnETime, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnETimeClicked);
    connect(btnAlarm, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnAlarmClicked);
    connect(btnSys, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnSysClicked);
    connect(btnStatus, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnStatusClicked);
    connect(btnParam, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnParamClicked);
    connect(btnCmd, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnCmdClicked);
    connect(btnOther, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnOtherClicked);
    connect(btnOK, &QAbstractButton::clicked, this, &DlgHistoryFilter::btnOKClicked);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    // Comes after the keys and the form are built, because it sets their icons and labels.
    // BuildQuery then needs the period set here, and makes query usable before OK is pressed.
    InitState();
    BuildQuery();
}

DlgHistoryFilter::~DlgHistoryFilter()
{
    // Deleting ui leaves the widgets alone; the keys are deleted while the dialog still exists, so
    // each detaches from it first.
    delete ui;
    for (AeroButton* b : {btnSTime, btnETime, btnAlarm, btnSys, btnStatus, btnParam, btnCmd, btnOK,
                          btnCancel, btnOther})
        delete b;
}

// The numbers are indexes into m_filter.show and do not follow the order in which the keys are
// created: 1 is the command key and 4 the system key. Every number outside 0 to 4 gives the key
// for other events.
AeroButton* DlgHistoryFilter::ToggleKey(int type) const
{
    switch (type) {
    case 0: return btnAlarm;
    case 1: return btnCmd;
    case 2: return btnStatus;
    case 3: return btnParam;
    case 4: return btnSys;
    default: return btnOther;
    }
}

void DlgHistoryFilter::ShowToggle(int type)
{
    ToggleKey(type)->setIcon(QIcon(m_filter.show[type] ? QStringLiteral("://image/yes.png")
                                                       : QStringLiteral("://image/no.png")));
}

// Shows the flags m_filter already holds without changing them, and sets the period.
void DlgHistoryFilter::InitState()
{
    for (int type = 0; type < S_HistoryFilter::kFilteredTypes; ++type)
        ShowToggle(type);
    m_filter.periodEnd = QDateTime::currentDateTime();
    // The start takes its time of day from the end: opened at 14:30:00, the period begins on
    // 2010-01-01 at 14:30:00.
    m_filter.periodStart = QDateTime(QDate(2010, 1, 1), m_filter.periodEnd.time());
    ui->label_StartTime->setText(BoundText(m_filter.periodStart));
    ui->label_EndTime->setText(BoundText(m_filter.periodEnd));
}

// Changes the filter and the icon only; query keeps its last value until OK.
void DlgHistoryFilter::Toggle(int type)
{
    m_filter.show[type] = !m_filter.show[type];
    ShowToggle(type);
}

RecordQuery DlgHistoryFilter::BuildQuery()
{
    query = m_filter.Query();
    return query;
}

// Runs the picker for one bound. Unless it is accepted, the bound and its label both stay as they
// were; otherwise both are set from the same result, so they cannot differ.
bool DlgHistoryFilter::PickBound(const QString& title, QDateTime* bound, QLabel* label)
{
    DlgDBQueryDateTimeSet picker(this);
    picker.m_strTitle = title;
    if (picker.exec() != 1)
        return false;
    *bound = picker.m_dtResult;
    label->setText(picker.m_strResult);
    return true;
}

void DlgHistoryFilter::btnSTimeClicked()
{
    PickBound(tr("查询起始时间"), &m_filter.periodStart, ui->label_StartTime);
}

void DlgHistoryFilter::btnETimeClicked()
{
    PickBound(tr("查询结束时间"), &m_filter.periodEnd, ui->label_EndTime);
}

// Each number here must be the one ToggleKey maps to the same key, or a click would change another
// key's icon and flag.
void DlgHistoryFilter::btnAlarmClicked() { Toggle(0); }
void DlgHistoryFilter::btnCmdClicked() { Toggle(1); }
void DlgHistoryFilter::btnStatusClicked() { Toggle(2); }
void DlgHistoryFilter::btnParamClicked() { Toggle(3); }
void DlgHistoryFilter::btnSysClicked() { Toggle(4); }
void DlgHistoryFilter::btnOtherClicked() { Toggle(5); }

void DlgHistoryFilter::btnOKClicked()
{
    // Must come before accept so that the caller finds the current choice in query.
    BuildQuery();
    accept();
}
