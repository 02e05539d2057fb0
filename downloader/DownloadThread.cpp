/*
 * Carries one image to the controller in run(), a fixed sequence in which a failed step ends the
 * thread. OpenImage validates the file and prepares block 0 first; SendBootCmd, the choice byte
 * and WaitForC then bring up the receiver, and SendImage does the rest. Writes go through m_comm
 * and waits through m_replies, which another thread signals. The block steps share SendAndWait,
 * and their result codes tell silence (kNoAnswer) from a cancelled wait (kWaitFailed), because
 * only silence is reported to the user.
 */
#include "downloader/DownloadThread.h"

#include "downloader/CDornvaleComm.h"
#include "downloader/ReplySignals.h"
#include "downloader/YmodemBlocks.h"

#include <QFileInfo>
#include <limits>

// Keeps comm and replies without owning them; run() uses both from the new thread, so they must
// stay valid until it has ended.
DownloadThread::DownloadThread(CDornvaleComm* comm, ReplySignals* replies, const QString& path, QObject* parent)
    : QThread(parent)
    , m_comm(comm)
    , m_replies(replies)
    , m_path(path)
{
}

// The + 1 keeps m above zero and the result below 99, the value sent after EOT. With size 10000, m
// is 10 and step 9.5, so block 0 gives 4 and block 9 gives int(89.5) = 89.
int DownloadThread::BlockProgress(int index, qint32 size)
{
    const int m = size / 1024 + 1;
    const double step = 95.0 / m;
    return int(index * step + 4.0);
}

int DownloadThread::SendBootCmd()
{
    const QByteArray frame = Ymodem::BootFrame();
    for (;;) {
        // Cleared before the write, because clearing afterwards could erase a fast answer, and a
        // leftover one would count for this frame.
        m_replies->ResetReply();
        m_comm->Write(frame);
        switch (m_replies->WaitReply(kAnswerMs)) {
        // NAK is as good as ACK here: either byte shows that the controller answers.
        case ReplySignals::Reply::Ack:
        case ReplySignals::Reply::Nak:
            return kAnswered;
        case ReplySignals::Reply::TimedOut:
            continue;
        case ReplySignals::Reply::Cancelled:
            return kWaitFailed;
        }
    }
}

int DownloadThread::SendAndWait(const QByteArray& block)
{
    for (;;) {
        m_replies->ResetReply();
        m_comm->Write(block);
        switch (m_replies->WaitReply(kAnswerMs)) {
        case ReplySignals::Reply::Ack:
            return kAnswered;
        case ReplySignals::Reply::Nak:
            continue;
        // Silence ends the step, unlike in SendBootCmd; only NAK sends the same bytes again.
        case ReplySignals::Reply::TimedOut:
            return kNoAnswer;
        case ReplySignals::Reply::Cancelled:
            return kWaitFailed;
        }
    }
}

int DownloadThread::SendFileInfoBlock(const QString& name, qint32 size)
{
    QByteArray block;
    if (!Ymodem::FileInfoBlock(name, size, &block))
        return kWaitFailed;
    return SendAndWait(block);
}

int DownloadThread::SendDataBlock(int index, const char* data, int count)
{
    if (!data)
        return kWaitFailed;
    return SendAndWait(Ymodem::DataBlock(index, data, count));
}

int DownloadThread::SendEot()
{
    return SendAndWait(QByteArray(1, char(Ymodem::kEot)));
}

int DownloadThread::SendEndBlock()
{
    return SendAndWait(Ymodem::EndBlock());
}

int DownloadThread::WaitForC()
{
    // Drops a C received earlier, so that only one arriving from here on ends the wait.
    m_replies->ResetC();
    switch (m_replies->WaitC(kAnswerMs)) {
    case ReplySignals::Reply::Ack:
    case ReplySignals::Reply::Nak:
        return kAnswered;
    case ReplySignals::Reply::TimedOut:
        return kNoAnswer;
    case ReplySignals::Reply::Cancelled:
        break;
    }
    return kWaitFailed;
}

QString DownloadThread::OpenImage(QFile* file, QByteArray* infoBlock, qint32* size)
{
    if (m_path.isEmpty())
        return QStringLiteral("文件路径错误");
    file->setFileName(m_path);
    if (!QFileInfo(m_path).isFile() || !file->open(QIODevice::ReadOnly))
        return QStringLiteral("文件无法读取: %1").arg(m_path);
    // Compared as a 64-bit value before the cast below, since 2147483648 bytes no longer fit in
    // qint32.
    if (file->size() > std::numeric_limits<qint32>::max())
        return QStringLiteral("文件过大 (%1 字节)").arg(file->size());
    *size = qint32(file->size());
    if (!Ymodem::FileInfoBlock(QFileInfo(m_path).fileName(), *size, infoBlock))
        return QStringLiteral("文件名过长: %1").arg(QFileInfo(m_path).fileName());
    return QString();
}

void DownloadThread::run()
{
    QFile file;
    QByteArray infoBlock;
    qint32 size = 0;
    const QString refused = OpenImage(&file, &infoBlock, &size);
    if (!refused.isEmpty()) {
        emit Aborted(refused);
        return;
    }
    // SendBootCmd repeats on silence, so any result but kAnswered means cancellation and the
    // thread ends without Aborted.
    if (SendBootCmd() != kAnswered || !m_replies->Pause(kAfterBootMs))
        return;
    m_comm->Write(QByteArray(1, char(Ymodem::kChoice)));
    emit Progress(1);
    // Only cancellation stops here; if no C comes within kAnswerMs, the transfer still goes on
    // with block 0.
    if (!m_replies->Pause(kAfterChoiceMs) || WaitForC() == kWaitFailed)
        return;
    if (SendImage(&file, infoBlock, size))
        emit Progress(100);
}

bool DownloadThread::SendImage(QFile* file, const QByteArray& infoBlock, qint32 size)
{
    // A step left without an answer stops the download there: what the
    // controller holds is not the whole image.
    const auto answered = [this](int result, const QString& step) {
        if (result == kNoAnswer)
            emit Aborted(QStringLiteral("%1无应答").arg(step));
        return result == kAnswered;
    };
    emit Progress(2);
    if (!answered(SendAndWait(infoBlock), QStringLiteral("文件信息块")))
        return false;
    emit Progress(3);
    if (WaitForC() == kWaitFailed)
        return false;
    // Index of the last block: 1024 bytes give 0 and 1025 give 1. Size 0 also gives 0, as -1 /
    // 1024 truncates towards zero, so one block of zeros is sent.
    const int last = (size - 1) / 1024;
    for (int i = 0; i <= last; ++i) {
        QByteArray buffer(Ymodem::kDataSize, '\0');
        int count = 0;
        // Seeking by index ties each block to its own offset, so block 3 starts at byte 3072
        // wherever the last read ended.
        if (file->seek(qint64(i) * Ymodem::kDataSize)) {
            const qint64 read = file->read(buffer.data(), Ymodem::kDataSize);
            count = read > 0 ? int(read) : 0;
        }
        if (!answered(SendDataBlock(i, buffer.constData(), count), QStringLiteral("数据块 %1 ").arg(i + 1)))
            return false;
        emit Progress(BlockProgress(i, size));
    }
    if (!answered(SendEot(), QStringLiteral("文件结束 (EOT) ")))
        return false;
    emit Progress(99);
    if (!m_replies->Pause(kAfterEotMs) || WaitForC() == kWaitFailed)
        return false;
    return answered(SendEndBlock(), QStringLiteral("结束块"));
}
