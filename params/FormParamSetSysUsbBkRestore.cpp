/*
 * Carries the parameter backup and two settings files to and from a removable disk, one direction
 * and kind of file per key. While the page is shown, a 500 ms timer copies the main window's disk
 * flag into m_bUsbDisk and switches the keys with it. A key handler asks first, then locks its own
 * key through m_pRunningKey, looks the disk up afresh and hands the paths to CopyAndTell, which
 * copies and shows the outcome. The lock is released last, and the key then follows the disk flag
 * again.
 */
#include "params/FormParamSetSysUsbBkRestore.h"

#include "core/OperatorDialogs.h"
#include "core/SystemSettings.h"
#include "params/ParamBkRestoreThread.h"
#include "params/ParamEdit.h"
#include "shell/AeroButton.h"
#include "shell/FileCopy.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/SerialSettings.h"
#include "ui_FormParamSetSysUsbBkRestore.h"

#include <QDir>
#include <QFile>
#include <QTimerEvent>

namespace {
// The settings files a disk takes and gives.
QStringList IniFiles()
{
    // Both configuration keys walk this list in this order. The names are joined to the working
    // directory on one side and to the disk's root on the other.
    return {SettingsFileName(), SerialSettingsFileName()};
}

QString WorkPath(const QString& name)
{
    // The working directory is read at each call, so a change of it while the program runs moves
    // these paths too.
    return QStringLiteral("%1/%2").arg(QDir::currentPath(), name);
}
} // namespace

FormParamSetSysUsbBkRestore::FormParamSetSysUsbBkRestore(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormParamSetSysUsbBkRestore)
{
    ui->setupUi(this);
    // Without a main window no disk is assumed, and the keys start disabled.
    m_bUsbDisk = g_pFormSmt && g_pFormSmt->m_bUsbDisk;
    m_pBtnLoadOutSysParam = new AeroButton(tr("导出系统参数"));
    m_pBtnLoadInSysParam = new AeroButton(tr("导入系统参数"));
    m_pBtnLoadOutSysINI = new AeroButton(tr("导出系统配置"));
    m_pBtnLoadInSysINI = new AeroButton(tr("导入系统配置"));
    ui->gridLayout->addWidget(m_pBtnLoadOutSysParam, 1, 1);
    ui->gridLayout->addWidget(m_pBtnLoadInSysParam, 2, 1);
    ui->gridLayout->addWidget(m_pBtnLoadOutSysINI, 3, 1);
    ui->gridLayout->addWidget(m_pBtnLoadInSysINI, 4, 1);
    EnableKeys(m_bUsbDisk);
    connect(m_pBtnLoadOutSysParam, &QAbstractButton::clicked, this,
            &FormParamSetSysUsbBkRestore::btnLoadOutSysParamClicked);
    connect(m_pBtnLoadInSysParam, &QAbstractButton::clicked, this,
            &FormParamSetSysUsbBkRestore::btnLoadInSysParamClicked);
    connect(m_pBtnLoadOutSysINI, &QAbstractButton::clicked, this,
            &FormParamSetSysUsbBkRestore::btnLoadOutSysINIClicked);
    connect(m_pBtnLoadInSysINI, &QAbstractButton::clicked, this,
            &FormParamSetSysUsbBkRestore::btnLoadInSysINIClicked);
}

FormParamSetSysUsbBkRestore::~FormParamSetSysUsbBkRestore()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    delete ui;
}

void FormParamSetSysUsbBkRestore::EnableKeys(bool on)
{
    // With no copy running m_pRunningKey is null and matches no key, so all four follow `on`.
    // During a parameter export with a disk present, the other three are enabled and the export
    // key stays off.
    for (AeroButton* b : {m_pBtnLoadOutSysParam, m_pBtnLoadInSysParam, m_pBtnLoadOutSysINI, m_pBtnLoadInSysINI})
        b->setEnabled(on && b != m_pRunningKey);
}

void FormParamSetSysUsbBkRestore::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageSysUsbBkRestore, QString());
    // A second show without a hide between would otherwise leave the first timer running with its
    // id lost.
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = startTimer(500);
    const bool disk = g_pFormSmt && g_pFormSmt->m_bUsbDisk;
    ui->label_usbCheck->setText(disk ? tr("检测到U盘") : tr("未检测到U盘"));
    EnableKeys(m_bUsbDisk);
}

void FormParamSetSysUsbBkRestore::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Zero means no timer. A stale id would be killed again by the next show or the destructor,
    // and Qt may have given it to another timer by then.
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

void FormParamSetSysUsbBkRestore::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerId)
        FollowDisk();
    else
        QWidget::timerEvent(event);
}

void FormParamSetSysUsbBkRestore::FollowDisk()
{
    const bool disk = g_pFormSmt && g_pFormSmt->m_bUsbDisk;
    if (disk != m_bUsbDisk) {
        m_bUsbDisk = disk;
        ui->label_usbCheck->setText(disk ? tr("检测到U盘") : tr("未检测到U盘"));
    }
    // Runs on each tick, not just on a change, so the keys are brought back in line with the disk
    // even when the flag has stayed the same.
    EnableKeys(disk);
}

QString FormParamSetSysUsbBkRestore::DiskRootNow()
{
    if (!g_pFormSmt)
        return QString();
    // Looked at again now: the disk may have gone since the last tick.
    g_pFormSmt->m_usbDiskWatcher.Poll();
    if (!g_pFormSmt->m_usbDiskWatcher.HasDisk())
        return QString();
    const QString root = g_pFormSmt->m_usbDiskWatcher.DiskPath();
    // The empty path is ruled out first because QDir takes an empty path as the current directory,
    // which would pass the existence test and send the copy there.
    return !root.isEmpty() && QDir(root).exists() ? root : QString();
}

// `out` picks only the wording of the tip; the direction of the copy lies in the order of source
// and target.
void FormParamSetSysUsbBkRestore::CopyAndTell(const QString& source, const QString& target, bool out,
                                              const QString& suffix)
{
    const bool copied = CopyFileReplace(source, target);
    const QString word = out ? (copied ? tr("导出完成！") : tr("导出失败！"))
                             : (copied ? tr("导入完成！") : tr("导入失败！"));
    ShowOperatorTip(word + suffix);
}

void FormParamSetSysUsbBkRestore::btnLoadOutSysParamClicked()
{
    // The question comes before the disk is looked up, so a disk pulled while it is open is
    // noticed.
    if (!AskOperatorConfirm(tr("导出系统参数到U盘，确认则执行该操作")))
        return;
    m_pBtnLoadOutSysParam->setEnabled(false);
    m_pRunningKey = m_pBtnLoadOutSysParam;
    const QString root = DiskRootNow();
    if (root.isEmpty())
        ShowOperatorTip(tr("导出失败！") + tr("(未检测到U盘)"));
    else
        CopyAndTell(ParamBkRestoreThread::BackupPath(), root + QStringLiteral("/sys_params.smt"), true, QString());
    // Cleared before the key is set, so later ticks may switch it again. The key returns only if
    // the last tick still saw a disk.
    m_pRunningKey = nullptr;
    m_pBtnLoadOutSysParam->setEnabled(m_bUsbDisk);
}

void FormParamSetSysUsbBkRestore::btnLoadInSysParamClicked()
{
    if (!AskOperatorConfirm(tr("从U盘导入系统参数，确认则执行该操作")))
        return;
    m_pBtnLoadInSysParam->setEnabled(false);
    m_pRunningKey = m_pBtnLoadInSysParam;
    const QString root = DiskRootNow();
    const QString target = ParamBkRestoreThread::BackupPath();
    // The backup's own folder must exist before anything is copied into it; no folder is created
    // here, and the import ends with the failure tip.
    if (root.isEmpty())
        ShowOperatorTip(tr("导入失败！") + tr("(未检测到U盘)"));
    else if (!QDir(QFileInfo(target).path()).exists())
        ShowOperatorTip(tr("导入失败！"));
    else
        CopyAndTell(root + QStringLiteral("/sys_params.smt"), target, false, QString());
    m_pRunningKey = nullptr;
    m_pBtnLoadInSysParam->setEnabled(m_bUsbDisk);
}

void FormParamSetSysUsbBkRestore::btnLoadInSysINIClicked()
{
    if (!AskOperatorConfirm(tr("从U盘导入系统配置，确认则执行该操作")))
        return;
    m_pBtnLoadInSysINI->setEnabled(false);
    m_pRunningKey = m_pBtnLoadInSysINI;
    const QString root = DiskRootNow();
    if (root.isEmpty()) {
        ShowOperatorTip(tr("导入失败！") + tr("(未检测到U盘)"));
    } else {
        // A settings file the disk does not hold is skipped without a tip, and the local one stays
        // as it is. With just one of the two on the disk, one tip appears.
        for (const QString& file : IniFiles()) {
            const QString source = root + QLatin1Char('/') + file;
            if (QFile::exists(source))
                CopyAndTell(source, WorkPath(file), false, QStringLiteral("(%1)").arg(file));
        }
    }
    m_pRunningKey = nullptr;
    m_pBtnLoadInSysINI->setEnabled(m_bUsbDisk);
}

void FormParamSetSysUsbBkRestore::btnLoadOutSysINIClicked()
{
    if (!AskOperatorConfirm(tr("导出系统配置到U盘，确认则执行该操作")))
        return;
    m_pBtnLoadOutSysINI->setEnabled(false);
    m_pRunningKey = m_pBtnLoadOutSysINI;
    const QString root = DiskRootNow();
    if (root.isEmpty()) {
        ShowOperatorTip(tr("导出失败！") + tr("(未检测到U盘)"));
    } else {
        // Each file is copied and reported by itself, so a failure of the first does not keep the
        // second from being tried.
        for (const QString& file : IniFiles()) {
            CopyAndTell(WorkPath(file), root + QLatin1Char('/') + file, true, QStringLiteral("(%1)").arg(file));
        }
    }
    m_pRunningKey = nullptr;
    m_pBtnLoadOutSysINI->setEnabled(m_bUsbDisk);
}
