/*
 * Turns what a test has to check into plain strings and bytes that compare directly. RecordingSink
 * collects message texts while it lives, dumpProgram reads a manager through its getters into a
 * list of lines, and the remaining functions read, write and locate files. Written files can be
 * compared byte for byte once maskDateTime has blanked the lines that change from run to run.
 */
#pragma once
// Helpers of the program file tests: a message sink that records what the
// operator would see, a compact text form of a program, and file access.

#include "program/ProgramFileMgr.h"

#include "core/base/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

class RecordingSink : public MessageSink
{
public:
    // The sink is registered for exactly its own lifetime. The destructor sets null, not an
    // earlier sink, so two should not overlap: the end of one would also unregister the other.
    RecordingSink() { SetMessageSink(this); }
    ~RecordingSink() override { SetMessageSink(nullptr); }
    // Both kinds of message go into one list in call order, so a test sees their sequence but not
    // which kind each was.
    void ShowConfirmation(const QString& text) override { messages << text; }
    void ShowConfirmationInfo(const QString& text) override { messages << text; }
    QStringList messages;
};

// One line per record with the fields the tests look at.
inline QStringList dumpProgram(const ProgramFileMgr& p)
{
    QStringList out;
    out << QStringLiteral("type %1 pcb %2").arg(p.GetPanelType()).arg(p.GetPcbFileName());
    for (int i = 0; i < p.GetStackCount(); ++i) {
        S_Station st;
        p.GetStackRecord(st, i);
        out << QStringLiteral("S %1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(st.ID).arg(st.DeltX).arg(st.DeltY).arg(st.FeedRates).arg(st.Note)
                   .arg(st.Height).arg(st.Speed).arg(st.Status)
                   .arg(QStringLiteral("%1 %2 %3").arg(st.SizeX).arg(st.SizeY).arg(st.nPullStripSpeed));
    }
    for (int i = 0; i < p.GetPanelCount(); ++i) {
        S_Panel pb;
        p.GetPanelRecord(pb, i);
        out << QStringLiteral("P %1 %2 %3 %4 %5").arg(pb.ID).arg(pb.X).arg(pb.Y).arg(pb.NumX).arg(pb.NumY);
    }
    for (int i = 0; i < p.GetEcCount(false); ++i) {
        S_EComponent ec;
        p.GetEcRecord(ec, i);
        // Explain and note text enter through one two-argument arg(), and the result is the last
        // argument of the outer chain. A "%5" typed in either text therefore stays as it is
        // instead of being taken for a placeholder.
        out << QStringLiteral("E %1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(ec.ID).arg(ec.PHead).arg(ec.STNo).arg(ec.X).arg(ec.Y).arg(ec.Angle)
                   .arg(ec.Height).arg(ec.Skip)
                   .arg(QStringLiteral("%1 [%2] [%3]").arg(ec.Speed).arg(ec.ExplainText(), ec.NoteText()));
    }
    for (int i = 0; i < p.GetIcTrayCount(); ++i) {
        S_ICTray ic;
        p.GetIcTrayRecord(ic, i);
        out << QStringLiteral("I %1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(ic.ID).arg(ic.CenterX).arg(ic.CenterY).arg(ic.IntervalX).arg(ic.IntervalY)
                   .arg(ic.NumX).arg(ic.NumY).arg(ic.Start);
    }
    S_PcbCalib c;
    p.GetPcbCalib(c);
    out << QStringLiteral("C %1 %2 %3").arg(c.nType).arg(c.nAlg).arg(c.nFinished);
    for (const S_CalibPoint& pt : c.Points)
        out << QStringLiteral("CP %1 %2 %3 [%4]").arg(pt.ID).arg(pt.X).arg(pt.Y).arg(pt.Note);
    const S_CalibFactor& f = c.Factor;
    // The angle is cut to six significant digits, so rounding noise further down does not make two
    // dumps differ.
    out << QStringLiteral("CF %1 %2 %3 %4 %5 %6 %7")
               .arg(f.PCBX1).arg(f.PCBY1).arg(f.SMTX1).arg(f.SMTY1).arg(f.SMTX3).arg(f.SMTY3)
               .arg(f.DeltaAngle, 0, 'g', 6);
    return out;
}

inline QByteArray readBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty result as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // Opening for writing does not create directories, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file in the program directory of the test's working directory.
inline QString filesPath(const QString& name)
{
    return QDir::currentPath() + QStringLiteral("/Files/") + name;
}

inline QString sample(const QString& relative)
{
    return QStringLiteral(SMT_TEST_DATA "/") + relative;
}

// The date and time lines hold the moment of writing; tests mask them.
inline QByteArray maskDateTime(QByteArray bytes)
{
    for (const char* key : {"\nDATE,", "\nTIME,"}) {
        const int at = bytes.indexOf(key);
        if (at < 0)
            continue;
        // Both keys are six bytes long with their newline, so `from` is the first byte of the
        // value. The value runs up to the carriage return, which is kept: "\nTIME,10:20\r\n"
        // becomes "\nTIME,*\r\n". A missing line is not added, so its absence still shows in a
        // comparison.
        const int from = at + 6;
        const int to = bytes.indexOf('\r', from);
        bytes.replace(from, to - from, "*");
    }
    return bytes;
}
