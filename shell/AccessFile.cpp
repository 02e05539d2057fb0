#include "shell/AccessFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QVariant>

#include <cstdio>

namespace AccessFile {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// How long a write waits for another one of the same file.
constexpr int kLockWaitMs = 5000;

// Whether nothing, or a regular file, stands at `path`: not a directory, a
// symbolic link or a device, whose mode or content is not ours to change.
bool FileOrNothing(const QString& path)
{
    const QFileInfo place(path);
    return !place.isSymLink() && (!place.exists() || place.isFile());
}

} // namespace

bool MakeOwnerOnly(const QString& path)
{
    if (!FileOrNothing(path)) {
        qWarning("access settings: cannot write %s", qPrintable(path));
        return false;
    }
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
    }
    return file.setPermissions(kOwnerOnly);
}

bool Holds(const QString& path, const QMap<QString, QString>& values)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QMap<QString, QString> found;
    QString group;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            group = line.mid(1, line.size() - 2);
        else if (equals > 0)
            found.insert(group + QLatin1Char('/') + line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (found.value(it.key()) != it.value())
            return false;
    }
    return true;
}

bool WriteValues(const QString& path, const QMap<QString, QString>& changes)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    const QString next = path + QStringLiteral(".new");
    bool ok = FileOrNothing(path) && lock.tryLock(kLockWaitMs);
    if (ok) {
        // Every value the file holds, and the ones that change; only those
        // QSettings writes as they are are read back (all of the gate's).
        QMap<QString, QVariant> values;
        QMap<QString, QString> plain;
        {
            QSettings current(path, QSettings::IniFormat);
            for (const QString& k : current.allKeys())
                values.insert(k, current.value(k));
            ok = current.status() == QSettings::NoError;
        }
        for (auto it = changes.begin(); it != changes.end(); ++it)
            values.insert(it.key(), it.value());
        const QRegularExpression asWritten(QStringLiteral("^[A-Za-z0-9$._-]*$"));
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QString k = it.key().contains(QLatin1Char('/')) ? it.key() : QStringLiteral("General/") + it.key();
            if (it.value().type() == QVariant::String && asWritten.match(it.value().toString()).hasMatch())
                plain.insert(k, it.value().toString());
        }
        QFile::remove(next);
        ok = ok && MakeOwnerOnly(next);
        if (ok) {
            QSettings settings(next, QSettings::IniFormat);
            for (auto it = values.begin(); it != values.end(); ++it)
                settings.setValue(it.key(), it.value());
            settings.sync();
            ok = settings.status() == QSettings::NoError;
        }
        ok = ok && Holds(next, plain) && MakeOwnerOnly(next)
             && std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
    }
    if (!ok) {
        // The copy is ours only under the lock: without it, it may be
        // another writer's.
        if (lock.isLocked())
            QFile::remove(next);
        qWarning("access settings: cannot write %s", qPrintable(path));
    }
    return ok;
}

} // namespace AccessFile
