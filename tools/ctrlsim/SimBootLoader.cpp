/*
 * Receives a firmware image over the simulated line as a YMODEM state machine. The boot frame
 * moves it to Menu, the choice byte to WaitInfo, the information block to WaitData, the confirmed
 * EOT to WaitEnd, and an empty information block back to Firmware. TakeBytes collects bytes and
 * Parse cuts them into blocks, while a ticker thread repeats the 'C' and gives up on half blocks.
 * They share their state under m_lock, which is not recursive, so the private steps they call
 * expect it to be held already.
 */
#include "tools/ctrlsim/SimBootLoader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <chrono>

namespace {

enum : char {
    kSoh = 0x01,
    kStx = 0x02,
    kEot = 0x04,
    kAck = 0x06,
    kNak = 0x15,
    kCan = 0x18,
    kC = 0x43,
    kChoiceDownload = 0x31,
};
// Head byte, number and complement, then the data, then two CRC bytes: 133 and 1029 bytes in all.
const int kInfoBlock = 3 + 128 + 2;
const int kDataBlock = 3 + 1024 + 2;
const auto kTick = std::chrono::milliseconds(20);

// CRC-16 with polynomial 0x1021, starting at 0, as the boot loader checks it.
quint16 BlockCrc(const QByteArray& data)
{
    quint16 crc = 0;
    for (const char c : data) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// The file's name as stored: its last path component; a name that is no
// plain file name gets a fixed one.
QString StoredName(const QString& name)
{
    const QString plain = QFileInfo(name).fileName();
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String(".."))
        return QStringLiteral("firmware.bin");
    return plain;
}

} // namespace

SimBootLoader::SimBootLoader(CtrlSim& sim)
    : m_sim(sim)
    , m_storeDir(QDir::currentPath())
{
    m_clock.start();
    m_sim.Responder().On(kBootType, kBootId, [this](const ReceivedFrame&) { return OnBootFrame(); });
    m_sim.SetLineTaker(this);
    m_ticker = std::thread([this]() {
        while (m_running) {
            std::this_thread::sleep_for(kTick);
            Tick();
        }
    });
}

SimBootLoader::~SimBootLoader()
{
    // The ticker is joined first, because it goes on using the members and m_sim until its loop
    // sees m_running false.
    m_running = false;
    m_ticker.join();
    m_sim.SetLineTaker(nullptr);
    m_sim.Responder().Remove(kBootType, kBootId);
}

void SimBootLoader::SetStoreDir(const QString& dir)
{
    QMutexLocker lock(&m_lock);
    m_storeDir = dir;
}

void SimBootLoader::SetReporter(const std::function<void(const QString&)>& reporter)
{
    QMutexLocker lock(&m_lock);
    m_reporter = reporter;
}

QList<QByteArray> SimBootLoader::OnBootFrame()
{
    QMutexLocker lock(&m_lock);
    m_bootFrames << m_clock.elapsed();
    if (m_faults.silent)
        return {};
    m_state = State::Menu;
    m_buffer.clear();
    m_holdsLine = true;
    Send(kAck);
    return {};
}

void SimBootLoader::TakeBytes(const QByteArray& bytes)
{
    QMutexLocker lock(&m_lock);
    m_lastByteMs = m_clock.elapsed();
    if (m_state == State::Menu) {
        const int choice = bytes.indexOf(kChoiceDownload);
        if (choice < 0)
            return;
        m_state = State::WaitInfo;
        m_ordinal = 0;
        // Bytes behind the choice may already belong to the first block, so they are kept; those
        // before it are dropped.
        m_buffer = bytes.mid(choice + 1);
        AskForBlock();
    } else {
        m_buffer.append(bytes);
    }
    Parse();
}

void SimBootLoader::Parse()
{
    while (!m_buffer.isEmpty() && m_state != State::Menu && m_state != State::Firmware) {
        const char head = m_buffer.at(0);
        if (head == kEot) {
            m_buffer.remove(0, 1);
            TakeEot();
            continue;
        }
        if (head != kSoh && head != kStx) {
            m_buffer.remove(0, 1);   // noise between blocks
            continue;
        }
        const int need = head == kSoh ? kInfoBlock : kDataBlock;
        // The rest is still on its way; the bytes stay until TakeBytes brings more or TickLocked
        // times them out.
        if (m_buffer.size() < need)
            return;
        const QByteArray block = m_buffer.left(need);
        m_buffer.remove(0, need);
        TakeBlock(block);
    }
}

void SimBootLoader::TakeBlock(const QByteArray& block)
{
    const quint8 number = quint8(block.at(1));
    const QByteArray data = block.mid(3, block.size() - 5);
    const quint16 crc = quint16((quint8(block.at(block.size() - 2)) << 8) | quint8(block.at(block.size() - 1)));
    // A number and its complement add up to 0xFF, as 0x01 and 0xFE do; the CRC covers the data
    // only and comes high byte first.
    if (quint8(number + quint8(block.at(2))) != 0xFF || BlockCrc(data) != crc) {
        Send(kNak);
        return;
    }
    const bool wantsInfo = m_state == State::WaitInfo || m_state == State::WaitEnd;
    const quint8 expected = wantsInfo ? 0 : quint8(m_ordinal & 0xFF);
    // Numbers on the line wrap at 256 while m_ordinal goes on: with m_ordinal at 257, number 1 is
    // due and number 0 is block 256 again.
    if (!wantsInfo && number == quint8((m_ordinal - 1) & 0xFF)) {
        m_arrivals << m_ordinal - 1;
        Send(kAck);   // our ACK was lost: the block came again
        return;
    }
    if (number != expected) {
        Cancel(QStringLiteral("block number %1 where %2 was due").arg(number).arg(expected));
        return;
    }
    // Logged before the faults act, so refused and unanswered arrivals show too. The closing block
    // is logged with the running ordinal, not 0: after three data blocks it shows as 4.
    m_arrivals << m_ordinal;
    if (m_faults.unansweredBlock == m_ordinal)
        return;
    if (m_faults.nakBlock == m_ordinal && m_naked.count(m_ordinal) < m_faults.nakTimes) {
        m_naked << m_ordinal;
        Send(kNak);
        return;
    }
    ++m_ordinal;
    if (!wantsInfo) {
        m_data.append(data);
        m_nextCMs = -1;
        Send(kAck);
        return;
    }
    const int nameEnd = data.indexOf('\0');
    m_name = QString::fromLatin1(data.left(nameEnd));
    if (m_name.isEmpty()) {
        // The empty block 0 ends the batch; the firmware runs again.
        Send(kAck);
        m_state = State::Firmware;
        m_nextCMs = -1;
        m_holdsLine = false;
        return;
    }
    // The size is the first word after the name's zero byte; one that is no number reads as 0 and
    // leaves an empty image.
    const QByteArray digits = data.mid(nameEnd + 1, data.indexOf('\0', nameEnd + 1) - nameEnd - 1);
    m_size = digits.trimmed().split(' ').value(0).toLongLong();
    // Coming from WaitEnd, a block with a name starts the next file of the batch, with fresh data
    // and numbering.
    m_data.clear();
    m_eots = 0;
    m_ordinal = 1;
    m_state = State::WaitData;
    Send(kAck);
    AskForBlock();
}

void SimBootLoader::TakeEot()
{
    if (m_state != State::WaitData)
        return;
    if (++m_eots == 1) {
        Send(kNak);   // YMODEM: the first EOT is refused, the second confirms it
        return;
    }
    Send(kAck);
    StoreImage();
    m_state = State::WaitEnd;
    AskForBlock();
}

void SimBootLoader::StoreImage()
{
    Image image;
    image.name = m_name;
    // Drops the padding of the last block: size 1500 sent in two blocks of 1024 keeps 1500 of the
    // 2048 bytes. A size beyond the data keeps all of it.
    image.bytes = m_data.left(int(qBound<qint64>(0, m_size, m_data.size())));
    for (const char c : image.bytes)
        image.sum += quint8(c);
    const QString path = QDir(m_storeDir).filePath(StoredName(m_name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(image.bytes) == image.bytes.size()
        && file.flush())
        image.path = path;
    file.close();
    m_images << image;
    m_stored.wakeAll();
    Report(QStringLiteral("boot loader: image \"%1\" stored as %2, %3 bytes, checksum 0x%4")
               .arg(m_name, image.path.isEmpty() ? QStringLiteral("(not written)") : image.path)
               .arg(image.bytes.size())
               .arg(image.sum, 8, 16, QLatin1Char('0')));
}

void SimBootLoader::Cancel(const QString& why)
{
    Send(kCan);
    Send(kCan);
    // Back to Menu with the line still held, so a new choice byte can start another batch without
    // a boot frame.
    m_state = State::Menu;
    m_nextCMs = -1;
    m_buffer.clear();
    Report(QStringLiteral("boot loader: batch cancelled: %1").arg(why));
}

void SimBootLoader::Send(char byte)
{
    if (byte == kNak)
        ++m_naks;
    m_sim.SendRaw(QByteArray(1, byte));
}

void SimBootLoader::AskForBlock()
{
    // Due now, so TickLocked sends the first 'C' without waiting for the ticker, unless bytes of a
    // block are already in m_buffer.
    m_nextCMs = m_clock.elapsed();
    TickLocked();
}

void SimBootLoader::Tick()
{
    QMutexLocker lock(&m_lock);
    TickLocked();
}

void SimBootLoader::TickLocked()
{
    const qint64 now = m_clock.elapsed();
    const bool waiting = m_state == State::WaitInfo || m_state == State::WaitData || m_state == State::WaitEnd;
    // Counted from the last bytes received, not from the block's start, so a slow block survives
    // as long as no gap exceeds the limit.
    if (waiting && !m_buffer.isEmpty() && now - m_lastByteMs > kBlockTimeoutMs) {
        m_buffer.clear();   // a block that stopped half-way
        Send(kNak);
    }
    if (waiting && m_nextCMs >= 0 && now >= m_nextCMs && m_buffer.isEmpty()) {
        if (!m_faults.noC)
            Send(kC);
        m_nextCMs = now + kCIntervalMs;
    }
}

void SimBootLoader::Report(const QString& line)
{
    // Runs with m_lock held, so a reporter that calls a locking method of this class would
    // deadlock.
    if (m_reporter)
        m_reporter(line);
}

// The lists handed out are the caller's own, not ones sharing their data
// with the lists the controller's thread appends to (see CtrlSim::Received).
QList<qint64> SimBootLoader::BootFrameTimes() const
{
    QMutexLocker lock(&m_lock);
    return QList<qint64>(m_bootFrames.cbegin(), m_bootFrames.cend());
}

qint64 SimBootLoader::Now() const
{
    QMutexLocker lock(&m_lock);
    return m_clock.elapsed();
}

int SimBootLoader::NaksSent() const
{
    QMutexLocker lock(&m_lock);
    return m_naks;
}

QList<int> SimBootLoader::Arrivals() const
{
    QMutexLocker lock(&m_lock);
    return QList<int>(m_arrivals.cbegin(), m_arrivals.cend());
}

int SimBootLoader::ImagesStored() const
{
    QMutexLocker lock(&m_lock);
    return m_images.size();
}

SimBootLoader::Image SimBootLoader::LastImage() const
{
    QMutexLocker lock(&m_lock);
    return m_images.isEmpty() ? Image() : m_images.last();
}

bool SimBootLoader::WaitForImage(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_lock);
    // `count` is the total since construction, so images stored earlier count too; wait gives up
    // m_lock while it sleeps, which lets StoreImage add one.
    while (m_images.size() < count) {
        if (!m_stored.wait(&m_lock, deadline))
            return m_images.size() >= count;
    }
    return true;
}
