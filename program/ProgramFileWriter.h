#pragma once
// The bytes of a program file (".dpv"): header keys, then the stacks, the
// panel, the components, the IC trays and the PCB calibration block, with
// their exact line ends.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class ProgramFileMgr;

class ProgramFileWriter
{
public:
    // The whole program; `name` goes to the FILE line as given.
    static QByteArray Build(const ProgramFileMgr& program, const QString& name,
                            const QDateTime& now);
    // The program flattened to one board: every placed board's components
    // moved by the board's offset, panel type 0 and no panel rows.
    static QByteArray BuildSingleBoard(const ProgramFileMgr& program, const QString& name,
                                       const QDateTime& now);

private:
    static QByteArray build(const ProgramFileMgr& program, const QString& name,
                            const QDateTime& now, bool singleBoard);
};
