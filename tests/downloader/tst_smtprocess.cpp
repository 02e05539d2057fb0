// Ending and starting the operator program: only processes of exactly
// that name and of this user are ended, with an argument list (a name is
// never a pattern), and the program is started from the given directory.
// Runs stand-ins under names of their own, so no real program is touched.
#include "downloader/SmtProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

// Starts a copy of `sleep` named `name` (which is then the process name).
bool StartStandIn(const QTemporaryDir& dir, const QString& name, QProcess* p)
{
    const QString path = dir.filePath(name);
    if (!QFile::exists(path) && !QFile::copy(QStandardPaths::findExecutable("sleep"), path))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    p->start(path, {"30"});
    return p->waitForStarted();
}

} // namespace

void TestSmtProcess::endsOnlyTheExactName()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("vt%1").arg(QCoreApplication::applicationPid() % 100000);
    QProcess exact, longer, shorter;
    QVERIFY(StartStandIn(dir, name, &exact));
    QVERIFY(StartStandIn(dir, name + "x", &longer));
    QVERIFY(StartStandIn(dir, name.left(name.size() - 1), &shorter));

    SmtProcess(name).EndSmt();
    QVERIFY(exact.waitForFinished(3000));
    QCOMPARE(exact.exitStatus(), QProcess::CrashExit);   // killed
    QVERIFY(!longer.waitForFinished(300));
    QCOMPARE(shorter.state(), QProcess::Running);
    longer.kill();
    shorter.kill();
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
