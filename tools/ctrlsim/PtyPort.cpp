#include "tools/ctrlsim/PtyPort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {
// A write that cannot go on for this long means nobody reads the other end.
const int kWriteStallMs = 2000;

// How WriteAll's limit counts. PerStall: from each stall, so a line that
// takes no byte for that long is read by nobody, while a line drained
// slowly may take the whole write far longer. Whole: a deadline from the
// start of the write, checked before each write too, so a write past it
// stops also while the line has room.
enum class Limit { PerStall, Whole };

// Writes every byte to `fd` (a non-blocking handle), waiting while it takes
// none; false when it is closed, or when the limit of `limitMs` (negative:
// none) runs out first. Some bytes may have gone by then; none when a
// whole limit has run out before the first write (zero, say).
bool WriteAll(int fd, const QByteArray& bytes, int limitMs, Limit limit)
{
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(limitMs < 0 ? qint64(-1) : qint64(limitMs));
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if (limit == Limit::Whole && deadline.hasExpired())
            return false;
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        pollfd pfd{fd, POLLOUT, 0};
        int ready = 0;
        do
            ready = ::poll(&pfd, 1, limit == Limit::Whole ? int(deadline.remainingTime()) : limitMs);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0)
            return false;
    }
    return true;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
} // namespace

PtyPort::~PtyPort()
{
    Close();
}

bool PtyPort::Open(const QString& linkPath)
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::lock_guard<std::mutex> programLock(m_programLock);
    CloseLocked();
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        CloseLocked();
        return false;
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        CloseLocked();
        return false;
    }
    m_devicePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        CloseLocked();
        return false;
    }
    termios tio;
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    // Both handles write without blocking, so a line nobody reads fails a
    // write in its time. The flag is this handle's own: the program's
    // handle on the same end keeps its own.
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_slave, F_SETFL, ::fcntl(m_slave, F_GETFL) | O_NONBLOCK);
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        CloseLocked();
        return false;
    }
    if (!linkPath.isEmpty()) {
        const QFileInfo old(linkPath);
        if (old.isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(m_devicePath, linkPath)) {
            CloseLocked();
            return false;
        }
        m_linkPath = linkPath;
    }
    return true;
}

void PtyPort::Close()
{
    std::lock_guard<std::mutex> lock(m_lock);
    std::lock_guard<std::mutex> programLock(m_programLock);
    CloseLocked();
}

void PtyPort::CloseLocked()
{
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).isSymLink())
        QFile::remove(m_linkPath);
    m_linkPath.clear();
    m_devicePath.clear();
    closeFd(m_slave);
    closeFd(m_master);
    closeFd(m_wake[0]);
    closeFd(m_wake[1]);
}

bool PtyPort::Write(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return WriteAll(m_master, bytes, kWriteStallMs, Limit::PerStall);
}

bool PtyPort::WriteAsProgram(const QByteArray& bytes, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_programLock);
    return WriteAll(m_slave, bytes, timeoutMs, Limit::Whole);
}

QByteArray PtyPort::Read(int timeoutMs)
{
    if (m_master < 0)
        return QByteArray();
    pollfd pfd[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(pfd, 2, timeoutMs) <= 0)
        return QByteArray();
    if (pfd[1].revents & POLLIN) {
        char drain[64];
        while (::read(m_wake[0], drain, sizeof drain) > 0) {
        }
    }
    QByteArray bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            break;
        bytes.append(buf, int(n));
    }
    return bytes;
}

void PtyPort::Wake()
{
    if (m_wake[1] >= 0) {
        const char c = 1;
        (void)!::write(m_wake[1], &c, 1);
    }
}

int PtyPort::LineSpeed() const
{
    termios tio;
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0)
        return 0;
    switch (::cfgetospeed(&tio)) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}
