#include "shell/UsbDiskWatcher.h"

#include "core/base/SmtLogging.h"
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimerEvent>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace {

// The block device behind a volume sits on a USB bus, or its disk says it
// is removable (sysfs: the partition's or the whole disk's "removable").
bool IsRemovableDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    // The class entry is a symlink into the device tree: resolved, its path names the buses the
    // disk hangs on. It comes back empty when there is no such entry.
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    if (sys.contains(QLatin1String("/usb")))
        return true;
    // A partition usually has no flag of its own, so for .../sdb/sdb1 the answer comes from the
    // parent, .../sdb. The first flag that opens decides.
    for (const QString& dir : {sys, QFileInfo(sys).path()}) {
        QFile flag(dir + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

QString WithoutTrailingSlash(QString path)
{
    // A lone "/" is kept. One spelling for each path matters because Poll compares them as plain
    // strings.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

UsbDiskWatcher::UsbDiskWatcher(QObject* parent)
    : QObject(parent)
{
    const QString env = qEnvironmentVariable("SMT_USB_DIR");
    if (!env.isEmpty())
        SetStandInDirs(env.split(QDir::listSeparator(), Qt::SkipEmptyParts));
}

UsbDiskWatcher::~UsbDiskWatcher()
{
#ifdef Q_OS_LINUX
    if (m_mountsFd >= 0)
        ::close(m_mountsFd);
#endif
}

bool UsbDiskWatcher::MountsMayHaveChanged()
{
#ifdef Q_OS_LINUX
    // The kernel flags the open mount table (POLLPRI) after each mount or
    // unmount, once per change.
    if (m_mountsFd < 0)
        m_mountsFd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
    // Without the table a change cannot be ruled out; true makes PresentNow read the volumes at
    // every poll.
    if (m_mountsFd < 0)
        return true;
    pollfd p{m_mountsFd, POLLPRI, 0};
    // The zero timeout makes this a check that returns at once, not a wait.
    const int n = ::poll(&p, 1, 0);
    if (n < 0)
        return true;
    return n > 0 && (p.revents & (POLLPRI | POLLERR));
#else
    return true;
#endif
}

void UsbDiskWatcher::SetStandInDirs(const QStringList& dirs)
{
    m_standIns.clear();
    for (const QString& dir : dirs)
        m_standIns << WithoutTrailingSlash(QDir::cleanPath(dir));
}

void UsbDiskWatcher::Start(int intervalMs)
{
    // Stopping first makes a second Start replace the timer instead of adding another.
    Stop();
    Poll();
    m_nTimerId = startTimer(intervalMs);
}

void UsbDiskWatcher::Stop()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
}

void UsbDiskWatcher::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerId)
        Poll();
}

QStringList UsbDiskWatcher::PresentNow()
{
    if (m_standIns.isEmpty()) {
        // The first look opens the table before reading it, so no change
        // between the two is missed.
        const bool changed = MountsMayHaveChanged();
        // A freshly opened table may report no change, so m_mountsRead forces the first reading.
        if (changed || !m_mountsRead) {
            m_mounted = MountedRemovableVolumes();
            m_mountsRead = true;
        }
        return m_mounted;
    }
    QStringList present;
    for (const QString& dir : m_standIns) {
        if (QFileInfo(dir).isDir())
            present << dir;
    }
    return present;
}

QStringList UsbDiskWatcher::MountedRemovableVolumes()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && IsRemovableDevice(volume.device()))
            roots << WithoutTrailingSlash(volume.rootPath());
    }
    return roots;
}

void UsbDiskWatcher::Poll()
{
    const QStringList present = PresentNow();
    bool changed = false;
    // Runs backwards so that takeAt shifts only entries already visited.
    for (int i = m_disks.size() - 1; i >= 0; --i) {
        if (!present.contains(m_disks.at(i))) {
            const QString gone = m_disks.takeAt(i);
            qCDebug(lcShell) << "USB_Removed" << gone;
            emit DiskRemoved(gone);
            changed = true;
        }
    }
    // Arrivals go to the end, which DiskPath reads: with A and B present, pulling A and plugging
    // it in again gives B, A, and A is in use.
    for (const QString& path : present) {
        if (!m_disks.contains(path)) {
            m_disks << path;
            qCDebug(lcShell).noquote() << "USB_Arrived and The USBDisk is: " << ('"' + path + '"');
            emit DiskArrived(path);
            changed = true;
        }
    }
    if (changed)
        emit Changed();
}
