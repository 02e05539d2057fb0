#include "params/FormParamSetSysBackupRestore.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/OfflineRefusal.h"
#include "core/OperatorDialogs.h"
#include "params/DlgProgressTip.h"
#include "params/HubButtons.h"
#include "params/ParamBkRestoreThread.h"
#include "params/ParamEdit.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "ui_FormParamSetSysBackupRestore.h"

#include <QThread>

FormParamSetSysBackupRestore::FormParamSetSysBackupRestore(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormParamSetSysBackupRestore)
{
    ui->setupUi(this);
    m_pBtnBackupSysSet = new AeroButton(tr("备份系统设置"));
    m_pBtnRestoreSysSet = new AeroButton(tr("恢复系统设置"));
    m_pBtnRestoreFactorySet = new AeroButton(tr("恢复出厂设置"));
    m_pBtnUSBBackupRestore = new AeroButton(tr("USB导入/导出"));
    ui->gridLayout->addWidget(m_pBtnBackupSysSet, 1, 1);
    ui->gridLayout->addWidget(m_pBtnRestoreSysSet, 2, 1);
    ui->gridLayout->addWidget(m_pBtnRestoreFactorySet, 3, 1);
    ui->gridLayout->addWidget(m_pBtnUSBBackupRestore, 4, 1);
    HubButtons::BindPage(m_pBtnUSBBackupRestore, kPageSysUsbBkRestore);
    connect(m_pBtnBackupSysSet, &QAbstractButton::clicked, this,
            &FormParamSetSysBackupRestore::btnBackupSysSetClicked);
    connect(m_pBtnRestoreSysSet, &QAbstractButton::clicked, this,
            &FormParamSetSysBackupRestore::btnRestoreSysSetClicked);
    connect(m_pBtnRestoreFactorySet, &QAbstractButton::clicked, this,
            &FormParamSetSysBackupRestore::btnRestoreFactorySetClicked);
    connect(m_pBtnUSBBackupRestore, &QAbstractButton::clicked, this,
            &FormParamSetSysBackupRestore::btnUSBBackupRestoreClicked);
}

FormParamSetSysBackupRestore::~FormParamSetSysBackupRestore()
{
    delete ui;
}

void FormParamSetSysBackupRestore::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysBackupRestore, QString());
}

bool FormParamSetSysBackupRestore::RefusedUnsent(const DlgProgressTip& progress)
{
    // The worker stopped at a send the controller never got: a read (before
    // anything changed), a download chunk or the save after the download
    // (what went before stays as the worker left it). The tip of every
    // command never written, or the dictionary's for a save it cannot build.
    switch (progress.Failure()) {
    case ParamBkRestoreThread::NotWritten:
        return RefusedNotWritten(Machine::SendNotWritten);
    case ParamBkRestoreThread::NotBuilt:
        return RefusedNotWritten(Machine::SendNotBuilt);
    default:
        return false;
    }
}

void FormParamSetSysBackupRestore::btnBackupSysSetClicked()
{
    // The backup is read from the controller: offline nothing is asked.
    if (RefusedOffline())
        return;
    if (!AskOperatorConfirm(tr("机器系统参数备份，确认则执行操作")))
        return;
    DlgProgressTip progress;
    progress.m_strText = tr("正在备份系统设置，请稍候……");
    progress.m_nMode = 1;
    const bool done = progress.exec() == QDialog::Accepted;
    if (RefusedUnsent(progress))
        return;
    // Finished only when the whole image is on disk.
    ShowOperatorTip(done ? tr("系统设置备份已完成") : tr("系统设置备份失败"));
}

void FormParamSetSysBackupRestore::btnRestoreSysSetClicked()
{
    // Every restore needs the controller: offline nothing is asked, also
    // when the backup file is missing or of the wrong size (which restores
    // nothing either, and is said online).
    if (RefusedOffline())
        return;
    if (!AskOperatorConfirm(tr("恢复用户保存的系统参数设置，确认则执行操作")))
        return;
    DlgProgressTip progress;
    progress.m_strText = tr("恢复系统设置，请稍候……");
    progress.m_nMode = 0;
    if (progress.exec() != QDialog::Accepted) {
        if (RefusedUnsent(progress))
            return;
        QString text = tr("系统设置恢复失败");
        if (progress.Failure() == ParamBkRestoreThread::NoBackup)
            text = tr("没有系统设置备份文件，系统设置未改变");
        else if (progress.Failure() == ParamBkRestoreThread::BadBackup)
            text = tr("系统设置备份文件大小不对，系统设置未改变");
        ShowOperatorTip(text);
        return;
    }
    ShowOperatorTip(tr("系统设置恢复已完成"));
    if (g_pMachine) {
        g_pMachine->SendMachineSingleCmd(ControllerIds::kCommandTable, QStringLiteral("CmdMachineReset"), true);
        g_pMachine->ClearCurPos();
    }
    if (!g_pFormSmt)
        return;
    g_pFormSmt->m_bResetRequest = true;
    QThread::msleep(500);
    g_pFormSmt->GoHome();
}

void FormParamSetSysBackupRestore::btnRestoreFactorySetClicked()
{
    // Offline the question is not asked, and the page stays: only a
    // cancelled question leaves it.
    if (!g_pMachine || RefusedOffline())
        return;
    if (!AskOperatorConfirm(tr("系统参数恢复出厂设置，确认则执行操作"))) {
        if (g_pFormSmt)
            g_pFormSmt->GoHome();
        return;
    }
    // A restore never written (the port refusing it, the link lost
    // meanwhile, no frame built) restored nothing, and nothing changes here
    // either. One that went out unanswered goes on as one that was answered
    // (the controller may have carried it out), and so does a reset left
    // unanswered; the restore is said to be done only when both were
    // acknowledged. A reset never written leaves the machine as one left
    // unanswered does (the reset still requested), with the refusal's tip.
    const int restore =
        g_pMachine->SendMachineSingleCmd(ControllerIds::kCommandTable, QStringLiteral("CmdRestorFactoryFile"), true);
    if (RefusedNotWritten(restore))
        return;
    // Answered or not, the controller may now hold its factory table: the
    // copy's bytes are no longer its own until they are read again.
    g_pMachine->ForgetSysBytes(0, ParamTables::kSysTableSize);
    QThread::msleep(50);
    const int reset =
        g_pMachine->SendMachineSingleCmd(ControllerIds::kCommandTable, QStringLiteral("CmdMachineReset"), true);
    QThread::msleep(50);
    g_pMachine->ClearCurPos();
    if (g_pFormSmt)
        g_pFormSmt->m_bResetRequest = true;
    // A reset never written or built ends as before, with nothing read:
    // the copy stays forgotten, and whatever sends from it reads it first.
    if (!RefusedNotWritten(reset) && !ReadSysTableAgainRefused()) {
        if (restore <= 0)
            ShowOperatorTip(tr("控制器未确认恢复出厂设置，请检查机器"));
        else if (reset <= 0)
            ShowOperatorTip(tr("控制器未确认机器复位，请检查机器"));
        else
            ShowOperatorTip(tr("恢复出厂设置已完成"));
    }
    QThread::msleep(500);
    if (!g_pFormSmt)
        return;
    g_pFormSmt->m_bAtTargetPos = false;
    g_pFormSmt->GoHome();
}

bool FormParamSetSysBackupRestore::ReadSysTableAgainRefused()
{
    // The table as the controller holds it after the reset, read as the
    // backup reads it: on the worker, under the progress dialog, so the
    // screen is not held while the whole table comes. A read left
    // unanswered adds no tip of its own (it raises its alarm); one never
    // written gets the tip of every step never written. Either way, what
    // was not read stays not held, and is read before anything sends it.
    DlgProgressTip progress;
    progress.m_strText = tr("恢复出厂设置，请稍候……");
    progress.m_nMode = ParamBkRestoreThread::kReadSysTable;
    progress.exec();
    return RefusedUnsent(progress);
}

void FormParamSetSysBackupRestore::btnUSBBackupRestoreClicked()
{
    HubButtons::OpenPage(kPageSysUsbBkRestore);
}
