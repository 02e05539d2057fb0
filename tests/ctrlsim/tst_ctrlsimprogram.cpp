// The ctrlsim program's command line, the program started as `make run` and
// the tests start it, each case in an empty working directory of its own.

#include "tests/common/TimeScale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCtrlSimProgram : public QObject
{
    Q_OBJECT

private slots:
    // Asked for its usage, or given an option it does not know or a link
    // name that reads as one, it writes the usage (to stdout when asked, to
    // stderr otherwise) and exits at once, with nothing made: no link, no
    // command pipe, no pseudo-terminal.
    void usageLeavesNothingBehind_data();
    void usageLeavesNothingBehind();
    // A link name, with or without the parameter database, is still taken:
    // the device is linked there and its command pipe made beside it, and
    // SIGTERM ends the program at once, the link removed.
    void aLinkNameIsTaken_data();
    void aLinkNameIsTaken();

private:
    static QStringList Entries(const QString& dir);
    static QString Program() { return QStringLiteral(CTRLSIM_PROGRAM); }
};

QStringList TestCtrlSimProgram::Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestCtrlSimProgram::usageLeavesNothingBehind_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("onStdout");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << true;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << true;
    QTest::newRow("--help after a link") << QStringList{"link", "--help"} << 0 << true;
    QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << false;
    QTest::newRow("link named -x") << QStringList{"-x"} << 2 << false;
    QTest::newRow("link named -x, with a database") << QStringList{"-x", "smt_param.db"} << 2 << false;
    QTest::newRow("--bogus after a link") << QStringList{"link", "--bogus"} << 2 << false;
    QTest::newRow("no link") << QStringList{} << 2 << false;
    QTest::newRow("three arguments") << QStringList{"link", "smt_param.db", "more"} << 2 << false;
}

void TestCtrlSimProgram::usageLeavesNothingBehind()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, onStdout);
    QTemporaryDir dir(QDir::current().absoluteFilePath(QStringLiteral("case-XXXXXX")));
    QVERIFY(dir.isValid());
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.start(Program(), arguments);
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // Until it ends, or until something appears in its folder (then it has
    // taken an argument for a link and would run until stopped).
    const QDeadlineTimer deadline(10000 * TimeScale());
    while (!program.waitForFinished(20) && Entries(dir.path()).isEmpty() && !deadline.hasExpired()) {
    }
    const bool running = program.state() != QProcess::NotRunning;
    const QStringList made = Entries(dir.path());
    if (running) {
        program.terminate();
        if (!program.waitForFinished(5000 * TimeScale())) {
            program.kill();
            program.waitForFinished();
        }
    }
    QVERIFY2(!running, qPrintable(QStringLiteral("still running, having made: %1").arg(made.join(", "))));
    QVERIFY2(made.isEmpty(), qPrintable(QStringLiteral("made: %1").arg(made.join(", "))));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.readAllStandardError();
    const QByteArray usage = onStdout ? out : err;
    const QByteArray other = onStdout ? err : out;
    QVERIFY2(usage.startsWith("usage: ctrlsim "), usage.constData());
    QVERIFY2(other.isEmpty(), other.constData());
    QVERIFY(Entries(dir.path()).isEmpty());
}

void TestCtrlSimProgram::aLinkNameIsTaken_data()
{
    QTest::addColumn<bool>("withDatabase");
    QTest::newRow("link alone") << false;
    QTest::newRow("link and database") << true;
}

void TestCtrlSimProgram::aLinkNameIsTaken()
{
    QFETCH(bool, withDatabase);
    // Stopped as soon as it has written the device's path, before its
    // command reader may have opened the pipe: one round in a few would
    // catch that moment if the program waited for the reader to go by.
    const int rounds = 10;
    for (int round = 1; round <= rounds; ++round) {
        QTemporaryDir dir(QDir::current().absoluteFilePath(QStringLiteral("case-XXXXXX")));
        QVERIFY(dir.isValid());
        const QString link = dir.filePath(QStringLiteral("ctrlsim.tty"));
        QStringList arguments{link};
        if (withDatabase)
            arguments << QStringLiteral(SMT_BINARY_DIR "/smt_param.db");
        QProcess program;
        program.setWorkingDirectory(dir.path());
        program.start(Program(), arguments);
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        // It writes the device's path once the link and the pipe are there.
        QByteArray out;
        const QDeadlineTimer deadline(10000 * TimeScale());
        while (!out.contains('\n') && program.state() == QProcess::Running && !deadline.hasExpired()) {
            program.waitForReadyRead(100);
            out += program.readAllStandardOutput();
        }
        const QString device = QString::fromLocal8Bit(out.trimmed());
        const bool wasRunning = program.state() == QProcess::Running;
        const bool isLink = QFileInfo(link).isSymLink();
        const QString target = QFileInfo(link).symLinkTarget();
        const bool pipeMade = QFileInfo(link + QStringLiteral(".cmd")).exists();
        program.terminate();
        const bool stopped = program.waitForFinished(5000 * TimeScale());
        if (!stopped) {
            program.kill();
            program.waitForFinished();
        }
        const QByteArray at = "round " + QByteArray::number(round);
        QVERIFY2(wasRunning, (at + ": " + program.readAllStandardError()).constData());
        QVERIFY2(device.startsWith(QStringLiteral("/dev/")), (at + ": " + device.toLocal8Bit()).constData());
        QVERIFY2(isLink, at.constData());
        QCOMPARE(target, device);
        QVERIFY2(pipeMade, at.constData());
        QVERIFY2(stopped, (at + ": still running 5 s after SIGTERM").constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!QFileInfo(link).isSymLink(), at.constData());
    }
}

QTEST_GUILESS_MAIN(TestCtrlSimProgram)
#include "tst_ctrlsimprogram.moc"
