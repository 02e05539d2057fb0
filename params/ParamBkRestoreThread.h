#pragma once
// Backs the controller's system parameters up into "SysParams/sys_params.smt"
// (bytes 0 to 3049 of the controller's system table, read afresh from the
// controller and written in one piece over a temporary file, so a failed
// write keeps the old backup; when the controller does not give them, no
// file is written), or restores them: a file of exactly 3050 bytes is read
// back into the machine's copy (bytes 32 to 3049; the head and the last two
// bytes are first read afresh from the controller) and the whole table is
// downloaded to the controller, which is then asked to store it. Of a
// download that stopped part way the copy keeps the chunks the controller
// took, keeps the one it left unanswered as sent, no longer held, and
// puts the ones never written back as they were, no longer held. A missing or
// wrong-sized file changes nothing, and so does a read the port never took:
// the work stops there. A download chunk, or the save after the download,
// that never reached the port stops the work too, with nothing sent after
// it. In its third mode it reads the whole system table afresh from the
// controller into the machine's copy, as after a factory restore; what the
// controller does not give stays not held. Progress codes: 0 at the start,
// a negative Failure when something failed, 10 at the end (always last).

#include <QByteArray>
#include <QString>
#include <QThread>

class ParamBkRestoreThread : public QThread
{
    Q_OBJECT
public:
    enum { kFileSize = 3050, kHeadSize = 32 };
    // SetMode: 0 restores, 1 backs up, kReadSysTable reads the table.
    enum { kReadSysTable = 2 };
    enum Progress { Started = 0, Done = 10 };
    enum Failure {
        DownloadFailed = -1, // the controller did not take the table
        NotRead = -1,        // the controller did not give its table
        WriteFailed = -2,    // the backup could not be written whole
        NoBackup = -3,       // there is no backup file
        BadBackup = -4,      // the backup file is not 3050 bytes
        NoMachine = -5,
        NotWritten = -6,     // a read, a download chunk or the save the port
                             // never took (Machine::NothingWritten)
        NotBuilt = -7,       // the save after the download: the dictionary
                             // cannot build it (Machine::SendNotBuilt)
    };

    explicit ParamBkRestoreThread(QObject* parent = nullptr);
    ~ParamBkRestoreThread() override;

    void SetMode(int mode) { m_nMode = quint8(mode); }
    int Mode() const { return m_nMode; }

    // "<current dir>/SysParams/<baseName>.smt".
    static QString BackupPath(const QString& baseName = QStringLiteral("sys_params"));

    // 0, or the Failure.
    int BackupSysParams();
    int RestoreSysParams(const QString& baseName);
    int ReadSysTable();

signals:
    void RefreshProgress(bool mode, int progress);

protected:
    void run() override;

private:
    // Reads `count` bytes of the system table from `offset` afresh from the
    // controller: 0, NotWritten or NotRead.
    static int ReadAfresh(int offset, int count, quint8* out);
    // After a download that stopped at `taken` (bytes of the table the
    // controller acknowledged), with chunks written up to `written`.
    void KeepTakenChunks(int taken, int written);

    quint8 m_nMode = 1;
    QByteArray m_before; // bytes 32 to 3049 of the copy before the restore
};
