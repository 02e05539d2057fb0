#pragma once
// Follows the removable disks plugged into the panel computer. It polls
// the mounted volumes (the list is read again only when the kernel says
// the mount table changed) and keeps the disks present in the order they
// arrived; the disk in use is the one that arrived last among those still
// present, so removing one of two disks leaves the other in use.
//
// With the environment variable SMT_USB_DIR set, the directories it names
// (separated by ':') stand for disks: a disk is present while its
// directory exists. Tests and demos use this.
//
//     UsbDiskWatcher watcher;
//     connect(&watcher, &UsbDiskWatcher::Changed, ...);
//     watcher.Start();            // polls every 500 ms
//     watcher.HasDisk(), watcher.DiskPath()

#include <QObject>
#include <QStringList>

class UsbDiskWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;

    // Watches the directories of SMT_USB_DIR when it is set, the mounted
    // removable volumes otherwise.
    explicit UsbDiskWatcher(QObject* parent = nullptr);
    ~UsbDiskWatcher() override;

    // Watches these directories in place of the mounted volumes (empty:
    // the mounted volumes again). Disks seen so far stay until the next poll.
    void SetStandInDirs(const QStringList& dirs);

    void Start(int intervalMs = kPollMs);
    void Stop();
    // Looks once; emits DiskArrived / DiskRemoved for each change and then
    // Changed() when anything changed.
    void Poll();

    bool HasDisk() const { return !m_disks.isEmpty(); }
    // Root directory of the disk in use, without a trailing '/'; empty
    // without a disk.
    QString DiskPath() const { return m_disks.isEmpty() ? QString() : m_disks.last(); }
    // Every disk present, oldest first.
    QStringList Disks() const { return m_disks; }

    // Root directories of the mounted removable volumes.
    static QStringList MountedRemovableVolumes();

signals:
    void DiskArrived(const QString& path);
    void DiskRemoved(const QString& path);
    void Changed();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QStringList PresentNow();
    // True when the mount table may have changed since the last call (always
    // when that cannot be told).
    bool MountsMayHaveChanged();

    QStringList m_standIns;
    int m_mountsFd = -1;         // the kernel's mount table, for change checks
    bool m_mountsRead = false;   // m_mounted holds a reading
    QStringList m_mounted;
    QStringList m_disks;
    int m_nTimerId = 0;
};
