#pragma once
// A folder in which no entry can be made or removed while the object
// lives, for rows that look at what a refused removal leaves behind: the
// folder is made read-only, and where the tests run as root (whom
// permissions do not bind) it gets the file system's immutable flag too.
// The files in it keep their own modes, which may still be changed.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <functional>
#include <optional>

#include <unistd.h>

class FolderRefusingChanges
{
public:
    explicit FolderRefusingChanges(const QString& dir)
        : m_dir(dir)
        , m_before(QFile::permissions(dir))
    {
        m_set = QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        if (m_set && geteuid() == 0) {
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir}) == 0;
            m_set = m_immutable;
        }
    }
    ~FolderRefusingChanges()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_dir});
        QFile::setPermissions(m_dir, m_before);
    }
    FolderRefusingChanges(const FolderRefusingChanges&) = delete;
    FolderRefusingChanges& operator=(const FolderRefusingChanges&) = delete;

    // False where the folder could not be made to refuse (root without the
    // flag): the row has nothing to look at then.
    bool IsSet() const { return m_set; }

    // A file's permission bits for its owner, its group and the others.
    static QFile::Permissions ModeOf(const QString& path)
    {
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                       | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther;
        return QFile::permissions(path) & all;
    }

private:
    QString m_dir;
    QFile::Permissions m_before;
    bool m_set = false;
    bool m_immutable = false;
};

// What a page's delete leaves of `file`, made read-only as `readOnly`, when
// its folder refuses the removal: `remove` (the confirmed delete) runs in
// the refusing folder, and the file's mode after it is returned (ModeOf);
// none where the folder could not be made to refuse.
inline std::optional<QFile::Permissions> ModeAfterRefusedRemoval(const QString& file,
                                                                 QFile::Permissions readOnly,
                                                                 const std::function<void()>& remove)
{
    if (!QFile::setPermissions(file, readOnly))
        return std::nullopt;
    FolderRefusingChanges refusing(QFileInfo(file).path());
    if (!refusing.IsSet())
        return std::nullopt;
    remove();
    return FolderRefusingChanges::ModeOf(file);
}
