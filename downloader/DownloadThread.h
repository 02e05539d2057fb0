#pragma once
// One firmware download, in a thread of its own: the boot frame (repeated
// every 3000 ms until the controller answers), the choice byte, then the
// file as a YMODEM-1K batch: block 0 with name and size, the data blocks,
// EOT, the empty block that ends the batch. Each block waits up to 3000 ms
// for ACK or NAK and goes out again on NAK. Progress goes to the dialog
// through Progress() (1, 2, 3, 4 ... 98, 99, 100 when done); a download
// that cannot go on ends with Aborted() and the reason. The file is
// opened and checked before anything is sent, so a bad file never leaves
// the controller waiting in its boot loader.

#include <QFile>
#include <QString>
#include <QThread>

class CDornvaleComm;
class ReplySignals;

class DownloadThread : public QThread
{
    Q_OBJECT
public:
    // Results of the send steps and of WaitForC.
    enum : int { kAnswered = 0, kNoAnswer = 0xFFFE, kWaitFailed = 0xFFFF };
    enum : int { kAnswerMs = 3000, kAfterBootMs = 500, kAfterChoiceMs = 2000, kAfterEotMs = 1000 };

    DownloadThread(CDornvaleComm* comm, ReplySignals* replies, const QString& path, QObject* parent = nullptr);

    // The steps; each sends, waits and returns one of the results above.
    int SendBootCmd();
    int SendFileInfoBlock(const QString& name, qint32 size);
    int SendDataBlock(int index, const char* data, int count);
    int SendEot();
    int SendEndBlock();
    int WaitForC();

    // The progress value after data block i of m = size / 1024 + 1.
    static int BlockProgress(int index, qint32 size);

signals:
    void Progress(int value);
    // The download ended before the file was sent, for `reason`.
    void Aborted(const QString& reason);

protected:
    void run() override;

private:
    // Sends `block` until it is answered with ACK; NAK sends it again.
    int SendAndWait(const QByteArray& block);
    // Opens and checks the file; empty on success, else the reason.
    QString OpenImage(QFile* file, QByteArray* infoBlock, qint32* size);
    // Sends the file once the boot loader listens; true when it ended
    // with the end-of-batch block.
    bool SendImage(QFile* file, const QByteArray& infoBlock, qint32 size);

    CDornvaleComm* m_comm;
    ReplySignals* m_replies;
    QString m_path;
};
