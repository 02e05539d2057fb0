#include "shell/DlgSysRestartSet.h"

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/dlgMachineCheck.h"
#include "ui_DlgSysRestartSet.h"

DlgSysRestartSet::DlgSysRestartSet(QWidget* parent)
    : FramedDialog(parent)
    , ui(new Ui::DlgSysRestartSet)
{
    ui->setupUi(this);
    setWindowFlags(kFlags);
    m_pBtnCancel = new AeroButton(tr("取消"));
    m_pBtnOk = new AeroButton(tr("确定"));
    ui->verticalLayout_2->addWidget(m_pBtnOk);
    ui->verticalLayout_3->addWidget(m_pBtnCancel);
    connect(m_pBtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    update();
    connect(m_pBtnOk, &QAbstractButton::clicked, this, &DlgSysRestartSet::BtnOkClicked);
}

DlgSysRestartSet::~DlgSysRestartSet()
{
    delete ui;
    delete m_pBtnCancel;
    delete m_pBtnOk;
}

int DlgSysRestartSet::exec()
{
    const int result = FramedDialog::exec();
    if (m_bRestarted) {
        m_bRestarted = false;
        ReturnHome();
    }
    return result;
}

void DlgSysRestartSet::BtnOkClicked()
{
    // The receive loop hands every frame to the machine: it ends before the
    // machine is deleted. The self-check starts it again.
    StopLinkAndDeleteMachine();
    if (g_pMachineComm)
        g_pMachineComm->m_bChecked = false;

    LogEvent(EventKind::System, EventCode::SystemRestarted);

    hide();
    if (g_pFormSmt)
        g_pFormSmt->hide();

    dlgMachineCheck::Run();

    if (g_pFormSmt) {
        // As after start-up: the new machine's signals reach the window.
        g_pFormSmt->AttachMachine();
        g_pFormSmt->m_bResetRequest = true;
    }
    m_bRestarted = true;
    accept();
}

void DlgSysRestartSet::ReturnHome()
{
    FormSmt* window = g_pFormSmt;
    if (!window)
        return;
    // Showing the window starts its timer again.
    window->show();
    window->GoHome();
}
