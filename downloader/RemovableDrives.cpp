/*
 * Finds the directories that count as removable disks and lists the image files in them. Roots
 * takes its candidates from the environment variable or else from the mounted volumes, which must
 * also pass a check of their device in sysfs; ImageNames then filters one root by IsImageName.
 */
#include "downloader/RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The volume's block device sits on a USB bus, or its disk says it is
// removable.
bool IsRemovableDevice(const QByteArray& device)
{
    // Volumes without a device node, such as tmpfs or network mounts, stop here.
    if (!device.startsWith("/dev/"))
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    // The sysfs entry is a symbolic link; its resolved path names the buses the device hangs on.
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    if (sys.contains(QLatin1String("/usb")))
        return true;
    // A partition has no removable file of its own, so the parent directory, its disk, is tried
    // next: sdb1, then sdb.
    for (const QString& dir : {sys, QFileInfo(sys).path()}) {
        QFile flag(dir + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

bool IsUsableDir(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isReadable();
}

} // namespace

namespace RemovableDrives {

QStringList Roots()
{
    QStringList roots;
    const QString standIns = qEnvironmentVariable("SMT_USB_DIR");
    if (!standIns.isEmpty()) {
        for (const QString& dir : standIns.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
            if (IsUsableDir(dir))
                roots << QDir::cleanPath(dir);
        }
    } else {
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            if (volume.isValid() && volume.isReady() && IsRemovableDevice(volume.device())
                && IsUsableDir(volume.rootPath()))
                roots << QDir::cleanPath(volume.rootPath());
        }
    }
    roots.removeDuplicates();
    roots.sort();
    return roots;
}

bool IsImageName(const QString& name)
{
    // "fw.BIN" gives 2 and passes; ".bin" alone gives 0 and does not.
    return name.toLower().indexOf(QLatin1String(".bin")) > 0;
}

bool ImageNames(const QString& root, QStringList* names)
{
    names->clear();
    QDir dir(root);
    if (!dir.exists() || !dir.isReadable())
        return false;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (IsImageName(name))
            *names << name;
    }
    return true;
}

} // namespace RemovableDrives
