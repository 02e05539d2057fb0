// The ctrlsim program's command line and the system table it starts with,
// the program started as `make run` and the tests start it, each case in an
// empty working directory of its own.

#include "core/ParamDictionary.h"
#include "tests/common/DictionaryWithout.h"
#include "tests/common/StartedProgram.h"
#include "tests/common/TimeScale.h"
#include "tools/ctrlsim/SimFrames.h"
#include "tools/ctrlsim/SimSettings.h"
#include "tools/ctrlsim/SimTables.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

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
    // Started with the database, its system table holds the cameras'
    // thresholds and scales at the places the dictionary gives them, as
    // read back over the link.
    void cameraSettingsLieWhereTheDictionaryPutsThem_data();
    void cameraSettingsLieWhereTheDictionaryPutsThem();
    // A set-up value whose name the dictionary lacks has no place in the
    // table: it is left out, not written over the table's first bytes.
    void aSetUpValueTheDictionaryLacksIsLeftOut_data();
    void aSetUpValueTheDictionaryLacksIsLeftOut();
    // The factory restore command, sent over the link after a threshold
    // was changed: without a stored factory table the table goes back to
    // the one it started with, acknowledged; with one of the wrong size it
    // stays, unanswered.
    void factoryRestoreOverTheLink_data();
    void factoryRestoreOverTheLink();
    // The helper that starts it names a start that failed as such in its
    // report, not as an exit code the program never gave.
    void aFailedStartIsReportedAsSuch();

private:
    static QStringList Entries(const QString& dir);
    // The first line it writes to stdout (the device's path), read until it
    // ends or the limit passes.
    static QByteArray FirstLine(QProcess& program);
    static QString Program() { return QStringLiteral(CTRLSIM_PROGRAM); }

    // The program started with the parameter database in a folder of its
    // own, and a handle on its device.
    class ProgramLink
    {
    public:
        ProgramLink() = default;
        ~ProgramLink()
        {
            if (m_fd >= 0)
                ::close(m_fd);
        }
        ProgramLink(const ProgramLink&) = delete;
        ProgramLink& operator=(const ProgramLink&) = delete;

        // Starts it in `dir`; false, with the reason in `why`, when it did
        // not start or its device cannot be opened.
        bool Start(const QString& dir, QString* why)
        {
            program.setWorkingDirectory(dir);
            if (!program.Start(Program(), {QDir(dir).filePath(QStringLiteral("ctrlsim.tty")), Database()})) {
                *why = program.errorString();
                return false;
            }
            const QByteArray out = FirstLine(program);
            m_fd = out.contains('\n') ? ::open(out.trimmed().constData(), O_RDWR | O_NOCTTY) : -1;
            *why = QString::fromLocal8Bit(out);
            return m_fd >= 0;
        }
        bool Send(quint8 type, quint16 id, const QByteArray& payload) const
        {
            const QByteArray frame = SimFrames::Build(type, id, payload);
            return ::write(m_fd, frame.constData(), size_t(frame.size())) == frame.size();
        }
        // The frames `keep` takes, read as they come until `done` says
        // enough or the limit passes.
        QList<ReceivedFrame> ReadUntil(const std::function<bool(const ReceivedFrame&)>& keep,
                                       const std::function<bool(const QList<ReceivedFrame>&)>& done)
        {
            QList<ReceivedFrame> frames;
            const QDeadlineTimer deadline(10000 * TimeScale());
            while (!done(frames) && !deadline.hasExpired()) {
                pollfd pfd{m_fd, POLLIN, 0};
                if (::poll(&pfd, 1, 100) <= 0)
                    continue;
                char buf[512];
                const ssize_t n = ::read(m_fd, buf, sizeof buf);
                if (n <= 0)
                    break;
                m_pending.append(buf, int(n));
                SimFrames::Cut(m_pending, [&](const ReceivedFrame& f) {
                    if (keep(f))
                        frames << f;
                    return true;
                });
            }
            return frames;
        }

        StartedProgram program;

    private:
        int m_fd = -1;
        QByteArray m_pending;
    };
    static QString Database() { return QStringLiteral(SMT_BINARY_DIR "/smt_param.db"); }
};

QStringList TestCtrlSimProgram::Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray TestCtrlSimProgram::FirstLine(QProcess& program)
{
    QByteArray out;
    const QDeadlineTimer deadline(10000 * TimeScale());
    while (!out.contains('\n') && program.state() == QProcess::Running && !deadline.hasExpired()) {
        program.waitForReadyRead(100);
        out += program.readAllStandardOutput();
    }
    return out;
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
    StartedProgram program;
    program.setWorkingDirectory(dir.path());
    QVERIFY2(program.Start(Program(), arguments), qPrintable(program.errorString()));
    // Until it ends, or until something appears in its folder (then it has
    // taken an argument for a link and would run until stopped).
    const QDeadlineTimer deadline(10000 * TimeScale());
    while (!program.waitForFinished(20) && Entries(dir.path()).isEmpty() && !deadline.hasExpired()) {
    }
    const bool running = program.state() != QProcess::NotRunning;
    const QStringList made = Entries(dir.path());
    if (running)
        program.Stop();
    QVERIFY2(!running, qPrintable(QStringLiteral("still running, having made: %1").arg(made.join(", "))));
    QVERIFY2(made.isEmpty(), qPrintable(QStringLiteral("made: %1").arg(made.join(", "))));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.StandardError();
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
        StartedProgram program;
        program.setWorkingDirectory(dir.path());
        QVERIFY2(program.Start(Program(), arguments), qPrintable(program.errorString()));
        // It writes the device's path once the link and the pipe are there.
        const QString device = QString::fromLocal8Bit(FirstLine(program).trimmed());
        const bool wasRunning = program.state() == QProcess::Running;
        const bool isLink = QFileInfo(link).isSymLink();
        const QString target = QFileInfo(link).symLinkTarget();
        const bool pipeMade = QFileInfo(link + QStringLiteral(".cmd")).exists();
        const bool stopped = program.Stop();
        const QByteArray at = "round " + QByteArray::number(round);
        QVERIFY2(wasRunning, at.constData());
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

void TestCtrlSimProgram::cameraSettingsLieWhereTheDictionaryPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("value");
    QTest::newRow("ThresholdUp") << "ThresholdUp" << 130u;
    QTest::newRow("FactorUp") << "FactorUp" << 44000u;
    QTest::newRow("ThresholdDown") << "ThresholdDown" << 128u;
    QTest::newRow("FactorDown") << "FactorDown" << 50000u;
}

void TestCtrlSimProgram::cameraSettingsLieWhereTheDictionaryPutsThem()
{
    QFETCH(QString, name);
    QFETCH(quint32, value);
    ParamDictionary dictionary;
    QCOMPARE(dictionary.Load(Database()), 0);
    const int size = dictionary.Size(name, 1);
    QVERIFY2(size == 2 || size == 4, qPrintable(QStringLiteral("size %1").arg(size)));
    const int at = dictionary.Addr(name, 1);

    QTemporaryDir dir(QDir::current().absoluteFilePath(QStringLiteral("case-XXXXXX")));
    QVERIFY(dir.isValid());
    ProgramLink link;
    QString why;
    QVERIFY2(link.Start(dir.path(), &why), qPrintable(why));
    QByteArray request;
    SimFrames::Put16(request, quint16(at));
    SimFrames::Put16(request, quint16(size));
    QVERIFY(link.Send(0x02, 1, request));
    // Status blocks come and go beside the answer: the patch of table 1.
    const QList<ReceivedFrame> patches =
        link.ReadUntil([](const ReceivedFrame& f) { return f.type == 0x02 && f.id == 1; },
                       [](const QList<ReceivedFrame>& f) { return !f.isEmpty(); });
    QCOMPARE(patches.size(), 1);
    const QByteArray patch = patches.first().data;
    QCOMPARE(patch.size(), 4 + size);
    QCOMPARE(int(qFromLittleEndian<quint16>(patch.constData())), at);
    QByteArray expected(4, '\0');
    qToLittleEndian(value, expected.data());
    QCOMPARE(patch.mid(4).toHex(' '), expected.left(size).toHex(' '));
}

void TestCtrlSimProgram::aSetUpValueTheDictionaryLacksIsLeftOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("run speed") << "SpeedSet";
    QTest::newRow("up camera's threshold") << "ThresholdUp";
    QTest::newRow("up camera's scale") << "FactorUp";
}

void TestCtrlSimProgram::aSetUpValueTheDictionaryLacksIsLeftOut()
{
    QFETCH(QString, name);
    QFile::remove(QStringLiteral("smt_param.db"));
    QVERIFY(QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), QStringLiteral("smt_param.db")));
    QVERIFY(DictionaryWithoutRows("paraminfonumeric", {name}, QStringLiteral("lacking.db")));
    const auto table = [](const QString& path) {
        ParamDictionary dictionary;
        SimTables tables;
        if (dictionary.Load(path) != 0)
            return QByteArray();
        tables.SizeFrom(dictionary);
        SimSettings::FillSystemTable(tables, dictionary);
        return tables.Table(1);
    };
    const QByteArray whole = table(QStringLiteral("smt_param.db"));
    const QByteArray lacking = table(QStringLiteral("lacking.db"));
    QVERIFY(!whole.isEmpty() && !lacking.isEmpty());
    // The first rows lie below every one of these names: the same bytes.
    QCOMPARE(lacking.left(8).toHex(' '), whole.left(8).toHex(' '));
}

void TestCtrlSimProgram::factoryRestoreOverTheLink_data()
{
    QTest::addColumn<bool>("wrongSize"); // a factory table of the wrong size stored, else none
    QTest::newRow("no factory table stored") << false;
    QTest::newRow("factory table of the wrong size") << true;
}

void TestCtrlSimProgram::factoryRestoreOverTheLink()
{
    QFETCH(bool, wrongSize);
    ParamDictionary dictionary;
    QCOMPARE(dictionary.Load(Database()), 0);
    const int at = dictionary.Addr(QStringLiteral("ThresholdUp"), 1);
    QCOMPARE(dictionary.Size(QStringLiteral("ThresholdUp"), 1), 2);
    QByteArray restore;
    for (const S_ParamInfoCmd& cmd : dictionary.Commands()) {
        if (cmd.nTblID == 50 && cmd.strName == QStringLiteral("CmdRestorFactoryFile")) {
            SimFrames::Put16(restore, quint16(cmd.nParamID));
            restore.append(char(1)).append(char(cmd.nCode));
        }
    }
    QCOMPARE(restore.size(), 4);

    QTemporaryDir dir(QDir::current().absoluteFilePath(QStringLiteral("case-XXXXXX")));
    QVERIFY(dir.isValid());
    if (wrongSize) {
        QFile factory(dir.filePath(QStringLiteral("ctrlsim_factory_table.bin")));
        QVERIFY(factory.open(QIODevice::WriteOnly));
        QCOMPARE(factory.write(QByteArray(100, '\x33')), qint64(100));
    }
    ProgramLink link;
    QString why;
    QVERIFY2(link.Start(dir.path(), &why), qPrintable(why));
    const auto isAck = [](const ReceivedFrame& f) {
        return f.type == SimFrames::kTypeAckPatches && f.id == SimFrames::kAckTable;
    };
    // Acknowledgements and table frames (the controller's own reports left out).
    const auto keep = [isAck](const ReceivedFrame& f) { return isAck(f) || f.type == 0x02; };

    // The up camera's threshold changed from the 130 it started with.
    QByteArray write;
    SimFrames::Put16(write, quint16(at));
    write.append(char(2)).append(char(77)).append(char(0));
    QVERIFY(link.Send(0x81, 1, write));
    QCOMPARE(link.ReadUntil(keep, [](const QList<ReceivedFrame>& f) { return !f.isEmpty(); }).size(), 1);

    // The restore, then a read of the threshold: its table frame and the
    // read's own acknowledgement come after the restore's, if it has one.
    QVERIFY(link.Send(0x11, 50, restore));
    QByteArray request;
    SimFrames::Put16(request, quint16(at));
    SimFrames::Put16(request, 2);
    QVERIFY(link.Send(0x02, 1, request));
    const QList<ReceivedFrame> frames = link.ReadUntil(keep, [&](const QList<ReceivedFrame>& f) {
        return std::find_if(f.begin(), f.end(), [](const ReceivedFrame& r) { return r.type == 0x02; }) != f.end()
               && isAck(f.last());
    });
    const int acks = int(std::count_if(frames.begin(), frames.end(), isAck));
    QByteArray patch;
    for (const ReceivedFrame& f : frames) {
        if (f.type == 0x02 && f.id == 1)
            patch = f.data;
    }
    QCOMPARE(patch.size(), 6);
    QCOMPARE(int(qFromLittleEndian<quint16>(patch.constData() + 4)), wrongSize ? 77 : 130);
    QCOMPARE(acks, wrongSize ? 1 : 2);
}

void TestCtrlSimProgram::aFailedStartIsReportedAsSuch()
{
    QTemporaryDir dir;
    StartedProgram program;
    QVERIFY(!program.Start(dir.filePath(QStringLiteral("ctrlsim")), {}));
    QVERIFY2(program.Ended().startsWith("did not start: "), program.Ended().constData());
    QVERIFY2(program.Ended().contains(program.errorString().toLocal8Bit()), program.Ended().constData());
}

QTEST_GUILESS_MAIN(TestCtrlSimProgram)
#include "tst_ctrlsimprogram.moc"
