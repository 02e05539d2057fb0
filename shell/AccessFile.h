#pragma once
// The access settings file ("access.ini"): the settings gate's codes
// (AccessCodes) and the challenge's constants (AccessChallenge) share it.
// Every change to it is decided and written under its lock, whole or not
// at all, through Update; what is written is readable and writable by its
// owner only and keeps the file's owner and group (a new one takes its
// folder's). Since every writer replaces the file whole, a check that only
// reads (Read) takes no lock: it sees the file before a change or after it.
// Only a write sets the mode: a read, and an update that has nothing to
// change, leave the file as it stands, its mode and times too.

#include <QMap>
#include <QString>

#include <functional>

namespace AccessFile {

// "group/name" to value, as the file's lines spell them (shell/IniLines.h).
using Values = QMap<QString, QString>;

enum class Outcome {
    Written,   // the changes are in the file, and on the disk
    Unchanged, // there was nothing to change
    Declined,  // the decision changed nothing
    Damaged,   // the file holds a line of no known form: never written
    NotOwner,  // the file cannot be given its owner: nothing changed
    Unreadable, // anything but a regular file at its place, or it cannot be
                // read: nothing changed
    Failed,    // it cannot be written (or made owner-only): nothing changed
};

// Decides, from the values the file holds (none when there is no file),
// what to change: false to change nothing, else the changes in `changes`.
using Decide = std::function<bool(const Values& current, Values* changes)>;

// Without the lock: the values of the file at `path` (none when there is
// no file) in `values`. Unchanged, or Damaged when it holds a line of no
// known form (its values are still given); Unreadable. Logs nothing.
Outcome Read(const QString& path, Values* values);

// Under the file's lock: reads the file at `path` as Read does, asks
// `decide` and writes its changes, every other line kept as it stands.
// A damaged file is still read and decided on, so a reader goes on with
// what it holds, but never written. The new content goes to a copy beside
// the file that is synced, read back, and renamed over it; the folder is
// synced after. A decision that changes nothing (Declined, Damaged) or has
// nothing to change (Unchanged) leaves the file as it was, its mode too.
// Logs nothing.
Outcome Update(const QString& path, const Decide& decide);

} // namespace AccessFile
