/*
 * Shows the text of one active alarm and, when confirmed, removes it from the active list and logs
 * the clear. The index must be set before the dialog is shown, since showEvent looks the alarm up.
 */
#include "records/DlgAlarmDetail.h"

#include "core/EventLogInfo.h"
#include "core/base/Tool.h"
#include "records/AlarmClearLog.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "ui_DlgAlarmDetail.h"

DlgAlarmDetail::DlgAlarmDetail(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgAlarmDetail)
{
    ui->setupUi(this);
    setWindowFlags(kFlags);
    m_pBtnConfirm = new AeroButton(tr("确认"));
    ui->verticalLayout_confirm->addWidget(m_pBtnConfirm);
    connect(m_pBtnConfirm, &QAbstractButton::clicked, this, &DlgAlarmDetail::BtnCloseClicked);
}

DlgAlarmDetail::~DlgAlarmDetail()
{
    // Deleted before the base destructor runs, so the button leaves its parent and is not deleted
    // twice.
    delete m_pBtnConfirm;
    delete ui;
}

void DlgAlarmDetail::SetAlarmIndex(int index)
{
    m_nAlarmIndex = index;
}

void DlgAlarmDetail::showEvent(QShowEvent* event)
{
    if (g_pEventLogInfo) {
        const QList<S_AlarmInfo> alarms = g_pEventLogInfo->ActiveAlarms();
        if (m_nAlarmIndex >= 0 && m_nAlarmIndex < alarms.size())
            ui->textBrowser->setText(Tool::GetAlarmDetailText(alarms.at(m_nAlarmIndex).code));
    }
    FramedDialog::showEvent(event);
}

void DlgAlarmDetail::BtnCloseClicked()
{
    if (!g_pFormSmt || !g_pEventLogInfo)
        return;
    // Other threads only append, so the index still names the shown alarm.
    S_AlarmInfo alarm;
    // Only an alarm that was really removed is logged; the dialog closes either way.
    if (g_pEventLogInfo->RemoveAlarmAt(m_nAlarmIndex, &alarm))
        LogAlarmCleared(alarm.code);
    accept();
}
