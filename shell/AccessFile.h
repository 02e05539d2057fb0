#pragma once
// The access settings file ("access.ini"): the settings gate's codes
// (AccessCodes) and the challenge's constants (AccessChallenge) share it.
// It is readable and writable by its owner only, and every change to it is
// written whole or not at all, through WriteValues.

#include <QMap>
#include <QString>

namespace AccessFile {

// Creates the file when missing and leaves it readable and writable by its
// owner only; false when that fails. False, and nothing touched, when a
// directory or anything else but a regular file stands at `path`.
bool MakeOwnerOnly(const QString& path);

// Sets each of `values` ("group/name" to a value) in the file at `path`,
// keeping every other value it holds: all of them or none. Qt 5's
// QSettings puts its new file in place even when a write to it was cut
// short (a full disk), so the change goes to a copy beside the file, which
// replaces it only once it reads back whole. False, and the file as it
// was, when that fails; false too when anything but a regular file stands
// at `path`.
bool WriteValues(const QString& path, const QMap<QString, QString>& values);

// Whether the file at `path` holds every one of `values` ("group/name" to
// a value QSettings writes as it is) as its "name=value" line in its
// "[group]": read from the bytes, since QSettings answers from what it
// meant to write.
bool Holds(const QString& path, const QMap<QString, QString>& values);

} // namespace AccessFile
