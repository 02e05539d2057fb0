#pragma once
// The removable disks the download tool offers and the firmware images on
// them. With the environment variable SMT_USB_DIR set, the directories it
// names (separated by ':') stand for disks: one is present while it is a
// readable directory. Otherwise the mounted volumes on a removable device
// are the disks.

#include <QStringList>

namespace RemovableDrives {

// Roots of the usable disks, sorted.
QStringList Roots();

// True for a firmware image name: ".bin", in any case, after its start.
bool IsImageName(const QString& name);

// The images in the root directory of `root` (names in their own case,
// directories never). False when the directory cannot be read; the names
// found before stay in `names`.
bool ImageNames(const QString& root, QStringList* names);

} // namespace RemovableDrives
