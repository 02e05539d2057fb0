// Ending and starting the operator program: only processes of exactly
// that name and of this user are ended, with an argument list (a name is
// never a pattern), and the program is started from the given directory.
// Runs stand-ins under names of their own, so no real program is touched.
#include "downloader/SmtProcess.h"
#include "tests/common/StartedProgram.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

class TestSmtProcess : public QObject
{
    Q_OBJECT
private slots:
    void endsOnlyTheExactName();
    void nameIsNoPattern();
    void startsTheProgramOfTheDirectory();
};

namespace {

// Whether a child of `parent` named `name` runs (zombies do not count).
bool ChildRuns(qint64 parent, const QString& name)
{
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == name.toLocal8Bit() && rest.size() > 1 && rest.at(0) != "Z"
            && rest.at(1).toLongLong() == parent)
            return true;
    }
    return false;
}

// Starts a copy of `sleep` named `name` (which is then the process name),
// under a shell that waits for it: a stand-in that is ended is reaped at
// once by that shell, as the operator program is by its own parent (a
// child of this test would stay a zombie under its name while the test
// waits in EndSmt, and EndSmt would take it for still running). Returns
// once the stand-in runs under its name, and false as soon as its shell
// has ended.
bool StartStandIn(const QTemporaryDir& dir, const QString& name, StartedProgram* p)
{
    const QString path = dir.filePath(name);
    if (!QFile::exists(path) && !QFile::copy(QStandardPaths::findExecutable("sleep"), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Ended from here by SIGTERM to the shell, which passes it on.
    if (!p->Start(QStringLiteral("/bin/sh"), {"-c", "\"$0\" 30 & c=$!; trap 'kill $c; wait $c; exit 1' TERM; wait $c; exit $?", path}))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (!ChildRuns(p->processId(), name)) {
        // Waiting on the process, not sleeping, lets it notice its end.
        if (clock.elapsed() > 10000 * TimeScale() || p->waitForFinished(10) || p->state() != QProcess::Running)
            return false;
    }
    return true;
}

} // namespace

void TestSmtProcess::endsOnlyTheExactName()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("vt%1").arg(QCoreApplication::applicationPid() % 100000);
    StartedProgram exact, longer, shorter;
    QVERIFY(StartStandIn(dir, name, &exact));
    QVERIFY(StartStandIn(dir, name + "x", &longer));
    QVERIFY(StartStandIn(dir, name.left(name.size() - 1), &shorter));

    SmtProcess(name).EndSmt();
    QVERIFY(exact.waitForFinished(3000 * TimeScale()));
    QCOMPARE(exact.exitCode(), 128 + SIGKILL); // its stand-in killed
    QVERIFY(!longer.waitForFinished(300));
    QCOMPARE(shorter.state(), QProcess::Running);
    QVERIFY(ChildRuns(longer.processId(), name + "x"));
    QVERIFY(ChildRuns(shorter.processId(), name.left(name.size() - 1)));
    longer.terminate();
    shorter.terminate();
    longer.waitForFinished();
    shorter.waitForFinished();
}

void TestSmtProcess::nameIsNoPattern()
{
    const QStringList args = SmtProcess(QStringLiteral("s.t*")).EndArguments();
    QCOMPARE(args.last(), QStringLiteral("s\\.t\\*"));
    QVERIFY(args.contains(QStringLiteral("--exact")));
    QCOMPARE(args.at(args.indexOf(QStringLiteral("--uid")) + 1), QString::number(::geteuid()));
    QCOMPARE(SmtProcess().EndArguments().last(), QStringLiteral("smt"));
}

void TestSmtProcess::startsTheProgramOfTheDirectory()
{
    QTemporaryDir dir;
    const QString program = dir.filePath("vtstart");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\npwd > started.txt\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    SmtProcess(QStringLiteral("vtstart")).StartSmt(dir.path());
    const auto startedIn = [&dir]() {
        QFile started(dir.filePath("started.txt"));
        return started.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(started.readAll()).trimmed() : QString();
    };
    QTRY_COMPARE(startedIn(), QDir(dir.path()).canonicalPath());
}

QTEST_MAIN(TestSmtProcess)
#include "tst_smtprocess.moc"
