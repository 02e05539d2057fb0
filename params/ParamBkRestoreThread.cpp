/*
 * Moves the system table between the controller, the machine's copy and a backup file, on a worker
 * thread. run() picks one of three jobs by m_nMode, and a job answers 0 or a negative Failure,
 * which run() passes on by signal. A restore takes two steps: RestoreSysParams changes the
 * machine's copy and keeps the old bytes in m_before, then run() downloads the copy and has it
 * saved. When the download breaks off, KeepTakenChunks uses m_before to bring the copy back in
 * line. m_nMode has no lock, so set it before start().
 */
#include "params/ParamBkRestoreThread.h"

#include "core/ControllerIds.h"
#include "core/Machine.h"
#include "core/ParamTables.h"
#include "program/ProgramFileSave.h"
#include "program/WorkFolders.h"
#include "shell/SysParamsSave.h"

#include <QDebug>
#include <QDir>
#include <QFile>

ParamBkRestoreThread::ParamBkRestoreThread(QObject* parent)
    : QThread(parent)
{
}

ParamBkRestoreThread::~ParamBkRestoreThread()
{
    // A QThread must not be destroyed while it runs, so this blocks until run() has returned.
    wait();
}

QString ParamBkRestoreThread::BackupPath(const QString& baseName)
{
    return WorkFolders::InSysParams(baseName + QStringLiteral(".smt"));
}

int ParamBkRestoreThread::ReadAfresh(int offset, int count, quint8* out)
{
    const int read = g_pMachine->ReadSysBytes(offset, count, out);
    if (read >= 0)
        return 0;
    return Machine::NothingWritten(read) ? NotWritten : NotRead;
}

int ParamBkRestoreThread::BackupSysParams()
{
    if (!g_pMachine)
        return NoMachine;
    QByteArray image(kFileSize, '\0');
    if (const int failure = ReadAfresh(0, kFileSize, reinterpret_cast<quint8*>(image.data()))) {
        qWarning() << "system parameter backup not written: the controller did not give its table";
        return failure;
    }
    const QString path = BackupPath();
    // The folder may be absent at the first backup, and the write does not have to create it.
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    if (ProgramFileSave::WriteWhole(path, image, &error) != ProgramFileSave::Written::Whole) {
        qWarning() << "system parameter backup not written:" << error;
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
    // A file of 3049 bytes gives 3049 and one of 4000 bytes gives 3051, so both are refused. The
    // warning then names 3051, not the real length.
    if (image.size() != kFileSize) {
        qWarning() << "system parameter backup of" << image.size() << "bytes refused";
        return BadBackup;
    }
    // The download sends the whole table: what the file does not hold goes
    // back as the controller holds it now.
    quint8 head[kHeadSize];
    quint8 tail[ParamTables::kSysTableSize - kFileSize];
    // The two buffers are mere landing places: the reads are made for the machine's copy, which
    // the download sends. Both come before StoreSysBytes, so a failed read returns with no backup
    // byte in the copy.
    int failure = ReadAfresh(0, kHeadSize, head);
    if (failure == 0)
        failure = ReadAfresh(kFileSize, int(sizeof tail), tail);
    if (failure) {
        qWarning() << "system parameters not restored: the controller did not give its table";
        return failure;
    }
    // Must be taken before StoreSysBytes overwrites these bytes. Index 0 of m_before is table byte
    // 32, a shift that KeepTakenChunks has to undo.
    m_before = QByteArray(kFileSize - kHeadSize, '\0');
    g_pMachine->Tables().Read(ControllerIds::kSysTableId, kHeadSize, m_before.size(), reinterpret_cast<quint8*>(m_before.data()));
    // File offsets equal table offsets, so the file's first 32 bytes are skipped and the
    // controller's own head stays.
    g_pMachine->StoreSysBytes(kHeadSize, reinterpret_cast<const quint8*>(image.constData()) + kHeadSize,
                              kFileSize - kHeadSize);
    return 0;
}

int ParamBkRestoreThread::ReadSysTable()
{
    if (!g_pMachine)
        return NoMachine;
    QByteArray table(ParamTables::kSysTableSize, '\0');
    if (const int failure = ReadAfresh(0, table.size(), reinterpret_cast<quint8*>(table.data()))) {
        qWarning() << "system table not read again: the controller did not give it";
        return failure;
    }
    return 0;
}

void ParamBkRestoreThread::KeepTakenChunks(int taken, int written)
{
    // A chunk left unanswered stays as sent, not held, as a write by name
    // left unanswered does. The chunks never written go back as they were,
    // the controller's old bytes, and not held from the moment they are
    // back: whoever acts on them reads them first.
    const int from = qMax(qMax(taken, written), int(kHeadSize));
    // With taken 1000 and written 1200, bytes 1200 to 3049 go back, starting at index 1168 of
    // m_before, while 1000 to 1199 stay as sent. With both at 0 the start is 32, the first byte
    // the restore changed.
    if (from < kFileSize)
        g_pMachine->PutBackSysBytes(from, reinterpret_cast<const quint8*>(m_before.constData()) + (from - kHeadSize),
                                    kFileSize - from);
    g_pMachine->ForgetSysBytes(taken, ParamTables::kSysTableSize - taken);
}

void ParamBkRestoreThread::run()
{
    if (!g_pMachine)
        return;
    // Also true for the table read, so the flag in the signal separates a restore from the other
    // two jobs, not a backup from a read.
    const bool backup = m_nMode != 0;
    emit RefreshProgress(backup, Started);
    int failure = 0;
    if (m_nMode == kReadSysTable) {
        failure = ReadSysTable();
    } else if (backup) {
        failure = BackupSysParams();
    } else {
        failure = RestoreSysParams(QStringLiteral("sys_params"));
        if (failure == 0 && g_pMachine) {
            int taken = 0;
            int written = 0;
            const int sent = g_pMachine->SendWMachineSysTable(&taken, &written);
            if (sent < 0) {
                KeepTakenChunks(taken, written);
                failure = Machine::NothingWritten(sent) ? NotWritten : DownloadFailed;
            } else {
                // The shared save's send, its result kept: one never
                // written is not one left unanswered.
                const int saved = SysParamsSave::Send();
                // Tested first so that it keeps its own code. Unlike the table download, where a
                // negative result alone is a failure, a save answering 0 counts as failed too.
                if (saved == Machine::SendNotBuilt)
                    failure = NotBuilt;
                else if (Machine::NothingWritten(saved))
                    failure = NotWritten;
                else if (saved <= 0)
                    failure = DownloadFailed;
            }
        }
    }
    if (failure < 0)
        emit RefreshProgress(backup, failure);
    msleep(100);
    // Sent after a failure as well, so a receiver has to remember the negative code that came
    // before it.
    emit RefreshProgress(backup, Done);
}
