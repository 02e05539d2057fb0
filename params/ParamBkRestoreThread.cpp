#include "params/ParamBkRestoreThread.h"

#include "core/Machine.h"
#include "core/ParamTables.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

ParamBkRestoreThread::ParamBkRestoreThread(QObject* parent)
    : QThread(parent)
{
}

ParamBkRestoreThread::~ParamBkRestoreThread()
{
    wait();
}

QString ParamBkRestoreThread::BackupPath(const QString& baseName)
{
    return QStringLiteral("%1/SysParams/%2.smt").arg(QDir::currentPath(), baseName);
}

int ParamBkRestoreThread::BackupSysParams()
{
    if (!g_pMachine)
        return NoMachine;
    const QString path = BackupPath();
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray image(reinterpret_cast<const char*>(g_pMachine->Tables().SysTable()), kFileSize);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != kFileSize || !file.commit()) {
        qWarning() << "system parameter backup not written:" << file.errorString();
        return WriteFailed;
    }
    return 0;
}

int ParamBkRestoreThread::RestoreSysParams(const QString& baseName)
{
    if (!g_pMachine)
        return NoMachine;
    QFile file(BackupPath(baseName));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("read error!");
        return NoBackup;
    }
    // One byte more than the image, so a longer file is seen.
    const QByteArray image = file.read(kFileSize + 1);
    if (image.size() != kFileSize) {
        qWarning() << "system parameter backup of" << image.size() << "bytes refused";
        return BadBackup;
    }
    memcpy(g_pMachine->Tables().SysTable() + kHeadSize, image.constData() + kHeadSize, kFileSize - kHeadSize);
    return 0;
}

void ParamBkRestoreThread::run()
{
    if (!g_pMachine)
        return;
    const bool backup = m_nMode != 0;
    emit RefreshProgress(backup, Started);
    int failure = 0;
    if (backup) {
        failure = BackupSysParams();
    } else {
        failure = RestoreSysParams(QStringLiteral("sys_params"));
        if (failure == 0 && g_pMachine) {
            if (g_pMachine->SendWMachineSysTable() < 0)
                failure = DownloadFailed;
            else if (!g_pMachine->SaveToSysFile())
                failure = DownloadFailed;
        }
    }
    if (failure < 0)
        emit RefreshProgress(backup, failure);
    msleep(100);
    emit RefreshProgress(backup, Done);
}
