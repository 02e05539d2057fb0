// Every test binary works in a fresh folder of its own, whoever starts it
// and from wherever. The tests, like the program, write and remove
// "smt_param.db", "smt.db", "Files/", "SysParams/" and the settings files
// by relative path; started by hand from the build directory (to debug one
// test) they would otherwise remove the build's own parameter database and
// leave their files beside it.
//
// Linked into every test binary (see smt_qtest): before main() runs the
// binary moves into <binary>.work/run-XXXXXX (the folder CTest starts it
// in, so what a crashed run leaves stays in the build tree), or a folder of
// the temporary directory when that cannot be made, and removes it when it
// ends. What a test needs there (the parameter database, translations,
// style sheet) it copies in from the build or source tree by absolute path.
// A relative "-o file" given to Qt Test still names a file where the binary
// was started.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

// Made on first use: this runs before the file's other objects are built.
QTemporaryDir* g_folder = nullptr;
QString& StartedIn()
{
    static QString path;
    return path;
}

void LeaveOwnFolder()
{
    // Out of the folder before it goes, back where the binary was started.
    QDir::setCurrent(StartedIn());
    delete g_folder;
    g_folder = nullptr;
}

QString FolderBase()
{
    const QString binary = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!binary.isEmpty()) {
        const QString work = binary + QStringLiteral(".work");
        if (QDir().mkpath(work))
            return work;
    }
    return QDir::tempPath();
}

// Qt Test's "-o file[,format]": a relative file is made absolute against
// the folder the binary was started in.
void AnchorOutputFiles(int argc, char** argv)
{
    static std::deque<QByteArray> kept; // argv points into these
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-o") != 0)
            continue;
        ++i;
        const QByteArray arg(argv[i]);
        const int comma = arg.indexOf(',');
        const QByteArray file = comma < 0 ? arg : arg.left(comma);
        if (file.isEmpty() || file == "-" || QDir::isAbsolutePath(QString::fromLocal8Bit(file)))
            continue;
        kept.push_back(QDir(StartedIn()).absoluteFilePath(QString::fromLocal8Bit(file)).toLocal8Bit()
                       + (comma < 0 ? QByteArray() : arg.mid(comma)));
        argv[i] = kept.back().data();
    }
}

// glibc hands the program's arguments to the functions it runs before main.
__attribute__((constructor)) void EnterOwnFolder(int argc, char** argv, char**)
{
    StartedIn() = QDir::currentPath();
    if (argv)
        AnchorOutputFiles(argc, argv);
    for (const QString& base : {FolderBase(), QDir::tempPath()}) {
        auto* folder = new QTemporaryDir(base + QStringLiteral("/run-XXXXXX"));
        if (folder->isValid() && QDir::setCurrent(folder->path())) {
            g_folder = folder;
            std::atexit(LeaveOwnFolder);
            return;
        }
        delete folder;
    }
    // Nowhere to work: better no test than one that writes where it stands.
    std::fprintf(stderr, "no folder of its own for the test to work in\n");
    std::_Exit(1);
}

} // namespace
