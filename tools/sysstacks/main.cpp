// smt-sysstacks [DIR]
// Writes "SysParams/sysSTInfo.dpv" (offsets 0) and
// "SysParams/sysFeedTypeInfo.dpv" (feed types 8) under DIR (default: the
// current directory) with the program's own writer, each only where it is
// missing (ProgramFileMgr::WriteMissingSysStackFiles).

#include "program/ProgramFileMgr.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && !QDir::setCurrent(args.at(1))) {
        std::fprintf(stderr, "smt-sysstacks: no directory %s\n", qPrintable(args.at(1)));
        return 2;
    }
    return ProgramFileMgr::WriteMissingSysStackFiles() ? 0 : 1;
}
