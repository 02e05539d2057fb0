#include "shell/AccessFile.h"

#include "shell/IniLines.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AccessFile {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
// How long an update waits for another one of the same file.
constexpr int kLockWaitMs = 5000;

// A file descriptor closed with its owner.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool ReadAll(int fd, QByteArray* bytes)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            bytes->append(buffer, int(n));
    }
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            done += n;
    }
    return true;
}

// Writes `text` into a new file at `copy` owned by `owner`/`group`,
// owner-only, synced and read back whole. Left in place only when it
// succeeds.
Outcome WriteCopy(const QByteArray& copy, const QByteArray& text, uid_t owner, gid_t group)
{
    // A copy left by a writer that stopped half-way is not ours to reuse.
    if (::unlink(copy.constData()) != 0 && errno != ENOENT)
        return Outcome::Failed;
    Fd fd(::open(copy.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
    if (fd.get() < 0)
        return Outcome::Failed;
    Outcome outcome = Outcome::Failed;
    struct stat made = {};
    QByteArray back;
    if (::fstat(fd.get(), &made) != 0) {
    } else if ((made.st_uid != owner || made.st_gid != group) && ::fchown(fd.get(), owner, group) != 0) {
        outcome = Outcome::NotOwner;
    } else if (::fchmod(fd.get(), kOwnerOnly) == 0 && WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0
               && ::lseek(fd.get(), 0, SEEK_SET) == 0 && ReadAll(fd.get(), &back) && back == text
               && fd.Close()) {
        return Outcome::Written;
    }
    ::unlink(copy.constData());
    return outcome;
}

// Syncs the folder, so that a rename in it survives a power cut.
void SyncFolder(const QString& folder)
{
    const Fd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// The file at a path, opened (not blocking: a FIFO there is opened, seen
// and refused) for reading only.
struct S_Loaded
{
    explicit S_Loaded(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)),
          openError(errno)
    {
    }
    Fd fd;                   // -1 when it could not be opened
    int openError;           // why, then
    struct stat status = {}; // the file's, or its folder's when there is none
    QByteArray bytes;
};

// Reads the file at `path` into `loaded`: Unchanged, or Unreadable when
// anything but a regular file stands at its place (a directory, a symbolic
// link, a FIFO, a device) or it cannot be read.
Outcome Load(const QString& path, S_Loaded* loaded)
{
    if (loaded->fd.get() < 0) {
        if (loaded->openError != ENOENT)
            return Outcome::Unreadable;
        // As given: a relative path needs no search right above the working
        // directory.
        return ::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &loaded->status) == 0
                   ? Outcome::Unchanged
                   : Outcome::Unreadable;
    }
    if (::fstat(loaded->fd.get(), &loaded->status) != 0 || !S_ISREG(loaded->status.st_mode)
        || !ReadAll(loaded->fd.get(), &loaded->bytes))
        return Outcome::Unreadable;
    return Outcome::Unchanged;
}

} // namespace

Outcome Read(const QString& path, Values* values)
{
    S_Loaded loaded(path);
    const Outcome outcome = Load(path, &loaded);
    if (outcome != Outcome::Unchanged)
        return outcome;
    const IniLines lines(loaded.bytes);
    *values = lines.Values();
    return lines.DamagedLine() > 0 ? Outcome::Damaged : Outcome::Unchanged;
}

Outcome Update(const QString& path, const Decide& decide)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return Outcome::Failed;

    S_Loaded loaded(path);
    const Outcome read = Load(path, &loaded);
    if (read != Outcome::Unchanged)
        return read;

    IniLines lines(loaded.bytes);
    const Values current = lines.Values();
    Values changes;
    if (!decide(current, &changes))
        return Outcome::Declined;
    if (lines.DamagedLine() > 0)
        return Outcome::Damaged;
    bool changed = false;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (!current.contains(it.key()) || current.value(it.key()) != it.value()) {
            lines.Set(it.key(), it.value());
            changed = true;
        }
    }
    if (!changed)
        return Outcome::Unchanged;

    // Owned as the file was, or as its folder is.
    const QByteArray name = QFile::encodeName(path);
    const QByteArray copy = name + ".new";
    const Outcome written = WriteCopy(copy, lines.Text(), loaded.status.st_uid, loaded.status.st_gid);
    if (written != Outcome::Written)
        return written;
    if (::rename(copy.constData(), name.constData()) != 0) {
        ::unlink(copy.constData());
        return Outcome::Failed;
    }
    SyncFolder(QFileInfo(path).path());
    return Outcome::Written;
}

} // namespace AccessFile
