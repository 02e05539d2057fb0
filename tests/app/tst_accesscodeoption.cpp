// `smt --set-access-code`: a code given the same twice replaces that code
// of the settings gate and no other; anything refused, and a file that
// cannot be written, leave the file as it was; the code is never printed
// or logged, and on a terminal it is typed with the echo off. The program
// itself sets it without a display and makes no other file. The file keeps
// its owner, is replaced whole, and a damaged one is never written; a check
// that changes nothing neither writes it nor takes its lock.
// `--answer-challenge` prints the gate's answer to a line.
#include "app/AccessCodeOption.h"
#include "app/ChallengeAnswerOption.h"
#include "shell/AccessChallenge.h"
#include "shell/AccessCodes.h"
#include "shell/AccessFile.h"
#include "tests/common/FileBytes.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/StartedProgram.h"
#include "tests/common/TimeScale.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <ext/stdio_filebuf.h>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kFile = QStringLiteral("access.ini");
// The machine's defaults: advanced, factory, threshold.
const char* const kDefaults[AccessCodes::CodeCount] = {"580317", "61472953", "39158026"};
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QStringList g_logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}

struct S_Outcome
{
    int exit = -1;
    QString out;
    QString err;
};

// A command line as main gets it: the program's name, then `arguments`.
class CommandLine
{
public:
    explicit CommandLine(const QStringList& arguments)
    {
        m_bytes << "smt";
        for (const QString& a : arguments)
            m_bytes << a.toUtf8();
        for (const QByteArray& b : m_bytes)
            m_argv.push_back(b.constData());
    }
    int Count() const { return int(m_argv.size()); }
    const char* const* Values() const { return m_argv.data(); }

private:
    QList<QByteArray> m_bytes;
    std::vector<const char*> m_argv;
};

// Runs `run` on `input`, its output and error kept; what it logged is in
// g_logged.
S_Outcome RunLogged(const std::function<int(std::istream&, std::ostream&, std::ostream&)>& run,
                    const QByteArray& input = QByteArray())
{
    std::istringstream in(input.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    g_logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    S_Outcome outcome;
    outcome.exit = run(in, out, err);
    qInstallMessageHandler(before);
    outcome.out = QString::fromStdString(out.str());
    outcome.err = QString::fromStdString(err.str());
    return outcome;
}

// Runs the option with `arguments` after the program's name, reading
// `input`, not on a terminal.
S_Outcome RunOption(const QStringList& arguments, const QByteArray& input,
                    const QString& settingsPath = kFile)
{
    const CommandLine line(arguments);
    return RunLogged(
        [&](std::istream& in, std::ostream& out, std::ostream& err) {
            return AccessCodeOption::Run(line.Count(), line.Values(), {in, out, err, -1}, settingsPath);
        },
        input);
}

// The file as the gate leaves it once it has checked each default code.
QByteArray GateFile()
{
    for (int which = 0; which < AccessCodes::CodeCount; ++which) {
        if (!AccessCodes::Matches(AccessCodes::Code(which), QLatin1String(kDefaults[which]), kFile))
            return QByteArray();
    }
    QFile file(kFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether `text` appears in what the option wrote or logged.
bool Shown(const S_Outcome& outcome, const QString& text)
{
    if (outcome.out.contains(text) || outcome.err.contains(text))
        return true;
    for (const QString& line : g_logged) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// The lines of `text` that set `name`.
int LinesOf(const QByteArray& text, const QByteArray& name)
{
    int count = 0;
    for (const QByteArray& line : text.split('\n'))
        count += line.startsWith(name + '=') ? 1 : 0;
    return count;
}

// Runs the option to set `name` to `code`, typed twice.
S_Outcome SetCode(const QString& name, const QByteArray& code, const QString& settingsPath = kFile)
{
    return RunOption({QStringLiteral("--set-access-code"), name}, code + '\n' + code + '\n', settingsPath);
}

QStringList Entries(const QString& dir = QStringLiteral("."))
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A pseudo-terminal pair, closed with it.
struct PseudoTerminal
{
    PseudoTerminal() { openpty(&master, &slave, nullptr, nullptr, nullptr); }
    ~PseudoTerminal()
    {
        ::close(master);
        ::close(slave);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    bool IsOpen() const { return master >= 0 && slave >= 0; }

    int master = -1;
    int slave = -1;
};

struct S_Run
{
    bool ended = false;
    int exit = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program (through `prefix`, a program and its arguments, when
// given) in `dir` with `arguments`, `input` on its standard input and no
// display (the platform "none-such" unless `platform` names one).
S_Run RunProgram(const QString& dir, const QStringList& arguments, const QByteArray& input,
                 const QString& platform = QStringLiteral("none-such"), const QStringList& prefix = {})
{
    StartedProgram program;
    program.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    program.setProcessEnvironment(env);
    S_Run run;
    const QStringList all = prefix + QStringList{QStringLiteral(SMT_PROGRAM)} + arguments;
    if (!program.Start(all.first(), all.mid(1)))
        return run;
    program.write(input);
    program.closeWriteChannel();
    run.ended = program.waitForFinished(15000 * TimeScale());
    if (!run.ended)
        program.Stop();
    run.exit = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput();
    run.err = program.StandardError();
    return run;
}

} // namespace

class TestAccessCodeOption : public QObject
{
    Q_OBJECT
private slots:
    void init();

    // Stored: the gate takes the new code and no longer the default; the
    // other two codes stay; the file stays owner-only and holds no code in
    // clear.
    void stored_data();
    void stored();
    // Refused, or the file cannot be written: the exit status and message,
    // and the file byte for byte as it was (or still absent).
    void refused_data();
    void refused();
    // On a terminal the code is typed with the echo off, and the echo is
    // back afterwards.
    void terminalDoesNotEchoTheCode();
    // The program with the option and its input piped: it stores the code
    // and exits 0 with no display to open, and makes no file but the
    // access settings.
    void programSetsTheCodeAndNothingElse();

    // A store replaces the file: a handle opened before still reads the old
    // bytes whole. A copy a stopped writer left is not carried over, and a
    // key the settings writer encodes is kept as it stands.
    void storeReplacesTheFile();
    void staleCopyIsNotCarriedOver();
    void encodedKeyIsKept();
    // A name set twice by hand: the code reported stored is the one the
    // gate takes. Each store replaces its line, under a salt of its own.
    void nameTwiceTakesTheStoredCode();
    void eachStoreReplacesItsLine();
    void sameCodeTwiceGivesTwoRecords();
    // A check of a complete file writes nothing: the file keeps its inode
    // and its time.
    void checkOfACompleteFileWritesNothing();
    // Only a regular file at the file's place is read: anything else is
    // refused and left as it stands.
    void onlyARegularFileIsRead_data();
    void onlyARegularFileIsRead();
    // A keeper who cannot write the folder still gets the answer of a
    // complete file: a check that only reads takes no lock.
    void answerInAFolderTheKeeperCannotWrite();
    // The file keeps its owner and group, a new one takes its folder's;
    // refused, nothing made, when the caller cannot give it that owner.
    void ownerIsKept_data();
    void ownerIsKept();
    // Two programs setting codes of different gates at once, many times:
    // each gate holds its last code.
    void twoGatesSetTogether();
    // Two programs answering one line at once where there is no file yet:
    // the constants are made once, and both give the same answer.
    void twoAnswersTogether();
    // A signal at the first prompt on a terminal ends the program by that
    // signal, with the echo back on and no file made.
    void signalAtTheFirstPrompt_data();
    void signalAtTheFirstPrompt();
    // An argument the program does not know gets the usage: exit 2,
    // nothing made, no window.
    void programRefusesWhatItDoesNotKnow_data();
    void programRefusesWhatItDoesNotKnow();
    // Qt's own option still reaches Qt, in either form, and one taking its
    // value after '=' before it: a platform named that does not exist is
    // Qt's failure, not the usage.
    void qtsOwnOptionReachesQt_data();
    void qtsOwnOptionReachesQt();
    // `--answer-challenge`: the gate's answer, or the reason there is none;
    // nothing logged.
    void answerChallenge_data();
    void answerChallenge();
};

void TestAccessCodeOption::init()
{
    QFile::remove(kFile);
    QDir(kFile).removeRecursively();
}

void TestAccessCodeOption::stored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("code");

    QTest::newRow("advanced, no file yet") << "advanced" << int(AccessCodes::Advanced) << false
                                           << QByteArray("246813\n246813\n") << "246813";
    QTest::newRow("factory, ten characters") << "factory" << int(AccessCodes::Factory) << true
                                             << QByteArray("9081726354\n9081726354\n") << "9081726354";
    QTest::newRow("threshold, lines ending CR LF, the last without") << "threshold" << int(AccessCodes::Threshold)
                                                                     << true << QByteArray("753102\r\n753102")
                                                                     << "753102";
    QTest::newRow("advanced, a dot") << "advanced" << int(AccessCodes::Advanced) << true
                                     << QByteArray("13.5790\n13.5790\n") << "13.5790";
    // The code the page has already: no other page's.
    QTest::newRow("advanced, its own code again") << "advanced" << int(AccessCodes::Advanced) << true
                                                  << QByteArray("580317\n580317\n") << "580317";
}

void TestAccessCodeOption::stored()
{
    QFETCH(QString, name);
    QFETCH(int, which);
    QFETCH(bool, fileBefore);
    QFETCH(QByteArray, input);
    QFETCH(QString, code);
    if (fileBefore)
        QVERIFY(!GateFile().isEmpty());

    const S_Outcome outcome = RunOption({QStringLiteral("--set-access-code"), name}, input);
    QCOMPARE(outcome.exit, int(AccessCodeOption::kStored));
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.out, QStringLiteral("smt: the %1 code is stored in %2\n")
                              .arg(name, QFileInfo(kFile).absoluteFilePath()));
    QVERIFY(!Shown(outcome, code));
    QVERIFY2(g_logged.isEmpty(), qPrintable(g_logged.join('\n')));

    QFile file(kFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(code.toUtf8()));
    QCOMPARE(file.permissions() & 0xF0FF, kOwnerOnly);
    for (int w = 0; w < AccessCodes::CodeCount; ++w) {
        const QString theDefault = QLatin1String(kDefaults[w]);
        if (w == which) {
            QVERIFY(AccessCodes::Matches(AccessCodes::Code(w), code, kFile));
            if (code != theDefault)
                QVERIFY(!AccessCodes::Matches(AccessCodes::Code(w), theDefault, kFile));
        } else {
            QVERIFY(AccessCodes::Matches(AccessCodes::Code(w), theDefault, kFile));
            QVERIFY(!AccessCodes::Matches(AccessCodes::Code(w), code, kFile));
        }
    }
}

void TestAccessCodeOption::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    // What stands at the file's place: "absent", "gate file" (as the gate
    // leaves it), "open gate file" (that file readable by all), "keeper
    // file" (the gate file with the advanced code 246813), "damaged" (the
    // gate file with a line QSettings cannot read), "directory" or "link"
    // (a symbolic link to a gate file beside it).
    QTest::addColumn<QString>("before");
    // A full disk: no file grows past this many bytes (0: no limit; below
    // 0: that many bytes short of the file as it was).
    QTest::addColumn<int>("diskBytes");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");

    const QStringList advanced{QStringLiteral("--set-access-code"), QStringLiteral("advanced")};
    const QString usage = QStringLiteral("usage: smt ");
    const int refused = AccessCodeOption::kRefused;
    const int notWritten = AccessCodeOption::kNotWritten;
    const QString notChanged = QStringLiteral("; nothing was changed\n");
    const QString cannotWrite = QStringLiteral("smt: cannot write %1").arg(QFileInfo(kFile).absoluteFilePath())
                                + notChanged;

    QTest::newRow("empty") << advanced << QByteArray("\n\n") << "gate file" << 0 << refused
                           << "smt: the code is empty" + notChanged;
    QTest::newRow("no input") << advanced << QByteArray() << "absent" << 0 << refused
                              << "smt: the code is empty" + notChanged;
    QTest::newRow("11 characters") << advanced << QByteArray("12345678901\n12345678901\n") << "gate file"
                                   << 0 << refused << "smt: the code is longer than 10 characters" + notChanged;
    const QString notTypable = QStringLiteral(
        "smt: the gate's keypad cannot type that code (digits and one '.' only)");
    QTest::newRow("a letter") << advanced << QByteArray("13579a\n13579a\n") << "gate file" << 0 << refused
                              << notTypable + notChanged;
    QTest::newRow("a dash not first") << advanced << QByteArray("135-79\n135-79\n") << "gate file" << 0
                                      << refused << notTypable + notChanged;
    QTest::newRow("a leading dash") << advanced << QByteArray("-246810\n-246810\n") << "gate file" << 0 << refused
                                    << notTypable + notChanged;
    QTest::newRow("two dots") << advanced << QByteArray("1.35.79\n1.35.79\n") << "gate file" << 0 << refused
                              << notTypable + notChanged;
    QTest::newRow("not the same twice") << advanced << QByteArray("135790\n135791\n") << "gate file" << 0 << refused
                                        << "smt: the two entries differ" + notChanged;
    QTest::newRow("given once") << advanced << QByteArray("135790\n") << "absent" << 0 << refused
                                << "smt: the code was not given twice" + notChanged;
    const QString shared = QStringLiteral(
        "smt: that code opens another page already, and each page needs a code of its own");
    QTest::newRow("the factory default for advanced") << advanced << QByteArray("61472953\n61472953\n")
                                                     << "gate file" << 0 << refused << shared + notChanged;
    // A refusal leaves the file's mode as it was, too.
    QTest::newRow("the factory default for advanced, the file readable by all")
        << advanced << QByteArray("61472953\n61472953\n") << "open gate file" << 0 << refused << shared + notChanged;
    QTest::newRow("the threshold default, no file yet") << advanced << QByteArray("39158026\n39158026\n")
                                                        << "absent" << 0 << refused << shared + notChanged;
    QTest::newRow("the keeper's advanced code for factory")
        << QStringList{QStringLiteral("--set-access-code"), QStringLiteral("factory")}
        << QByteArray("246813\n246813\n") << "keeper file" << 0 << refused << shared + notChanged;
    QTest::newRow("unknown name") << QStringList{QStringLiteral("--set-access-code"), QStringLiteral("vision")}
                                  << QByteArray("135790\n135790\n") << "gate file" << 0 << refused << usage;
    QTest::newRow("no name") << QStringList{QStringLiteral("--set-access-code")} << QByteArray("135790\n135790\n")
                             << "absent" << 0 << refused << usage;
    QTest::newRow("a word after the name") << advanced + QStringList{QStringLiteral("now")}
                                           << QByteArray("135790\n135790\n") << "gate file" << 0 << refused << usage;
    QTest::newRow("option misspelt") << QStringList{QStringLiteral("--set-access-code=advanced")}
                                     << QByteArray("135790\n135790\n") << "gate file" << 0 << refused << usage;
    QTest::newRow("a symbolic link at the file's place") << advanced << QByteArray("135790\n135790\n") << "link"
                                                         << 0 << notWritten << cannotWrite;
    QTest::newRow("a damaged file") << advanced << QByteArray("135790\n135790\n") << "damaged" << 0 << notWritten
                                    << QStringLiteral("smt: %1 is damaged (a line that is no setting)")
                                               .arg(QFileInfo(kFile).absoluteFilePath())
                                           + notChanged;
    QTest::newRow("a directory at the file's place") << advanced << QByteArray("135790\n135790\n") << "directory"
                                                     << 0 << notWritten << cannotWrite;
    // The lock file (under 130 bytes) is written, the new file (about 400)
    // is cut short.
    QTest::newRow("full disk, file there") << advanced << QByteArray("135790\n135790\n") << "gate file" << 200
                                           << notWritten << cannotWrite;
    // The new file is cut inside its last value.
    QTest::newRow("full disk, the last value cut") << advanced << QByteArray("135790\n135790\n") << "gate file"
                                                   << -5 << notWritten << cannotWrite;
    // Only an empty file can be made.
    QTest::newRow("full disk, no file yet") << advanced << QByteArray("135790\n135790\n") << "absent" << 1
                                            << notWritten << cannotWrite;
}

void TestAccessCodeOption::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, before);
    QFETCH(int, exit);
    QFETCH(QString, message);

    QFETCH(int, diskBytes);
    const QString target = QStringLiteral("target.ini");
    QFile::remove(target);
    QByteArray content;
    if (before != QLatin1String("absent") && before != QLatin1String("directory"))
        QVERIFY(!(content = GateFile()).isEmpty());
    if (before == QLatin1String("open gate file"))
        QVERIFY(QFile::setPermissions(kFile, kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (before == QLatin1String("keeper file")) {
        QCOMPARE(AccessCodes::Store(AccessCodes::Advanced, QStringLiteral("246813"), kFile),
                 AccessCodes::StoreResult::Stored);
        content = FileBytes(kFile);
    }
    if (before == QLatin1String("damaged")) {
        QVERIFY(PutFileBytes(kFile, content + "this line is no setting\n"));
        content = FileBytes(kFile);
        {
            // Qt's reader finds the fault once it reads every group.
            QSettings qt(kFile, QSettings::IniFormat);
            qt.allKeys();
            QCOMPARE(qt.status(), QSettings::FormatError);
        }
    }
    if (before == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(kFile));
    if (before == QLatin1String("link")) {
        QVERIFY(QFile::rename(kFile, target));
        QVERIFY(QFile::link(target, kFile));
    }
    const QString real = before == QLatin1String("link") ? target : kFile;
    const QFileInfo place(real);
    const QFile::Permissions permissions = place.exists() ? place.permissions() : QFile::Permissions();
    const QStringList entries = Entries();
    if (diskBytes < 0)
        diskBytes += content.size();

    S_Outcome outcome;
    if (diskBytes > 0) {
        const FileSizeLimit limit{rlim_t(diskBytes)};
        QVERIFY(limit.IsSet());
        outcome = RunOption(arguments, input);
    } else {
        outcome = RunOption(arguments, input);
    }

    QCOMPARE(outcome.exit, exit);
    QCOMPARE(outcome.out, QString());
    // One line says why, nothing is logged.
    if (message.startsWith(QLatin1String("usage")))
        QVERIFY2(outcome.err.startsWith(message), qPrintable(outcome.err));
    else
        QCOMPARE(outcome.err, message);
    QVERIFY2(g_logged.isEmpty(), qPrintable(g_logged.join('\n')));
    for (const QByteArray& line : input.split('\n')) {
        if (!line.trimmed().isEmpty())
            QVERIFY2(!Shown(outcome, QString::fromUtf8(line.trimmed())), line.constData());
    }

    QCOMPARE(Entries(), entries);
    const QFileInfo after(real);
    if (before == QLatin1String("link"))
        QCOMPARE(QFileInfo(kFile).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    if (before == QLatin1String("directory")) {
        QVERIFY(after.isDir());
        QCOMPARE(after.permissions(), permissions);
        QVERIFY(QDir(kFile).isEmpty());
    } else if (content.isEmpty()) {
        QVERIFY(!after.exists());
    } else {
        QCOMPARE(FileBytes(real), content);
        QCOMPARE(after.permissions(), permissions);
    }
    QFile::remove(target);
}

void TestAccessCodeOption::terminalDoesNotEchoTheCode()
{
    const PseudoTerminal pty;
    QVERIFY(pty.IsOpen());
    const int master = pty.master;
    const int slave = pty.slave;
    termios start{};
    QVERIFY(tcgetattr(slave, &start) == 0);
    QVERIFY(start.c_lflag & ECHO);

    // The code is typed once the echo is off, or after a while anyway, so
    // that a terminal left echoing shows it instead of waiting forever.
    const QByteArray typed("864213\n864213\n");
    std::atomic<bool> echoWasOff{false};
    std::thread typist([&] {
        const QDeadlineTimer limit(5000 * TimeScale());
        termios now{};
        while (!limit.hasExpired()) {
            if (tcgetattr(slave, &now) == 0 && !(now.c_lflag & ECHO)) {
                echoWasOff = true;
                break;
            }
            QThread::msleep(5);
        }
        if (::write(master, typed.constData(), size_t(typed.size())) != typed.size())
            qWarning("the code could not be typed");
    });

    __gnu_cxx::stdio_filebuf<char> terminalIn(slave, std::ios::in);
    std::istream in(&terminalIn);
    std::ostringstream out;
    std::ostringstream err;
    const char* argv[] = {"smt", "--set-access-code", "threshold"};
    const int exit = AccessCodeOption::Run(3, argv, {in, out, err, slave}, kFile);
    typist.join();

    // What the terminal showed.
    QByteArray shown;
    char buffer[256];
    pollfd readable{master, POLLIN, 0};
    while (poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN)) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        shown.append(buffer, int(n));
    }

    QVERIFY(echoWasOff);
    QVERIFY2(!shown.contains("864213"), shown.constData());
    termios end{};
    QVERIFY(tcgetattr(slave, &end) == 0);
    QCOMPARE(end.c_lflag, start.c_lflag);
    QCOMPARE(exit, int(AccessCodeOption::kStored));
    // The prompts on standard error, seen when the output is redirected.
    QCOMPARE(QString::fromStdString(err.str()), QStringLiteral("New threshold code: Retype the new threshold code: "));
    QVERIFY2(QString::fromStdString(out.str()).startsWith(QLatin1String("smt: the threshold code is stored in ")),
             out.str().c_str());
    QVERIFY(!QString::fromStdString(out.str() + err.str()).contains(QLatin1String("864213")));
    QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QStringLiteral("864213"), kFile));
}

void TestAccessCodeOption::programSetsTheCodeAndNothingElse()
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("program-XXXXXX")));
    QVERIFY(dir.isValid());
    StartedProgram program;
    program.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-such"));
    program.setProcessEnvironment(env);
    QVERIFY2(program.Start(QStringLiteral(SMT_PROGRAM), {QStringLiteral("--set-access-code"), QStringLiteral("factory")}),
             qPrintable(program.errorString()));
    program.write("515093\n515093\n");
    program.closeWriteChannel();
    const bool ended = program.waitForFinished(30000 * TimeScale());
    if (!ended)
        program.Stop();
    const QByteArray out = program.readAllStandardOutput();
    const QByteArray err = program.StandardError();
    QVERIFY2(ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             (out + err).constData());
    QVERIFY(!out.contains("515093") && !err.contains("515093"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{kFile});
    const QString file = QDir(dir.path()).filePath(kFile);
    QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("515093"), file));
    QVERIFY(!AccessCodes::Matches(AccessCodes::Factory, QLatin1String(kDefaults[AccessCodes::Factory]), file));
}

void TestAccessCodeOption::storeReplacesTheFile()
{
    const QByteArray before = GateFile();
    QVERIFY(!before.isEmpty());
    QFile old(kFile);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(RunOption({QStringLiteral("--set-access-code"), QStringLiteral("factory")}, "864200\n864200\n").exit,
             int(AccessCodeOption::kStored));
    QCOMPARE(old.readAll(), before);
    QVERIFY(FileBytes(kFile) != before);
    QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("864200"), kFile));
}

void TestAccessCodeOption::staleCopyIsNotCarriedOver()
{
    const QByteArray before = GateFile();
    QVERIFY(!before.isEmpty());
    const QString copy = kFile + QStringLiteral(".new");
    // Longer than the file, so that a write into it would leave its end.
    const QByteArray tail(600, 'x');
    QVERIFY(PutFileBytes(copy, "[Extra]\nstale=" + tail + '\n'));
    QCOMPARE(SetCode(QStringLiteral("threshold"), "864201").exit, int(AccessCodeOption::kStored));
    QVERIFY(!QFileInfo::exists(copy));
    const QByteArray after = FileBytes(kFile);
    QVERIFY2(!after.contains("stale") && !after.contains(tail.left(20)), after.constData());
    // Only the threshold line differs.
    const QList<QByteArray> beforeLines = before.split('\n');
    const QList<QByteArray> afterLines = after.split('\n');
    QCOMPARE(afterLines.size(), beforeLines.size());
    for (int i = 0; i < beforeLines.size(); ++i) {
        if (!beforeLines[i].startsWith("threshold="))
            QCOMPARE(afterLines[i], beforeLines[i]);
    }
    QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QStringLiteral("864201"), kFile));
    // The next store finds no copy in its way.
    QCOMPARE(SetCode(QStringLiteral("threshold"), "864205").exit, int(AccessCodeOption::kStored));
    QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QStringLiteral("864205"), kFile));
}

void TestAccessCodeOption::encodedKeyIsKept()
{
    QVERIFY(!GateFile().isEmpty());
    {
        QSettings settings(kFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Extra/a key"), QStringLiteral("kept"));
    }
    const QByteArray line = "a%20key=kept";
    QVERIFY2(FileBytes(kFile).contains(line), FileBytes(kFile).constData());
    for (const char* code : {"864202", "864203"}) {
        const QByteArray input = QByteArray(code) + '\n' + code + '\n';
        const S_Outcome outcome = RunOption({QStringLiteral("--set-access-code"), QStringLiteral("advanced")}, input);
        QVERIFY2(outcome.exit == AccessCodeOption::kStored, qPrintable(outcome.err));
        QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QLatin1String(code), kFile));
    }
    QVERIFY2(FileBytes(kFile).contains(line), FileBytes(kFile).constData());
}

void TestAccessCodeOption::nameTwiceTakesTheStoredCode()
{
    QByteArray content = GateFile();
    QVERIFY(!content.isEmpty());
    // A hand edit leaves a second advanced line above the first.
    const int at = content.indexOf("advanced=");
    QVERIFY(at > 0);
    content.insert(at, "advanced="
                           + AccessCodes::MakeRecord(QStringLiteral("111111"), QByteArray(16, 'a'), 10000).toLatin1()
                           + '\n');
    QVERIFY(PutFileBytes(kFile, content));
    QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QLatin1String(kDefaults[0]), kFile));

    const S_Outcome outcome = SetCode(QStringLiteral("advanced"), "246813");
    QCOMPARE(outcome.exit, int(AccessCodeOption::kStored));
    QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("246813"), kFile));
    QVERIFY(!AccessCodes::Matches(AccessCodes::Advanced, QLatin1String(kDefaults[0]), kFile));
    QVERIFY(!AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("111111"), kFile));
}

void TestAccessCodeOption::eachStoreReplacesItsLine()
{
    QVERIFY(!GateFile().isEmpty());
    const char* const names[] = {"advanced", "factory", "advanced", "threshold", "advanced"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(SetCode(QLatin1String(names[i]), QByteArray::number(300001 + i)).exit, int(AccessCodeOption::kStored));
    const QByteArray content = FileBytes(kFile);
    for (const char* name : {"advanced", "factory", "threshold"})
        QVERIFY2(LinesOf(content, name) == 1, content.constData());
    QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("300005"), kFile));
}

void TestAccessCodeOption::sameCodeTwiceGivesTwoRecords()
{
    QVERIFY(!GateFile().isEmpty());
    AccessFile::Values records[2];
    for (AccessFile::Values& values : records) {
        QCOMPARE(SetCode(QStringLiteral("factory"), "246813").exit, int(AccessCodeOption::kStored));
        QCOMPARE(AccessFile::Read(kFile, &values), AccessFile::Outcome::Unchanged);
    }
    const QString key = QStringLiteral("AccessCodes/factory");
    QVERIFY(records[0].value(key).startsWith(QLatin1String("pbkdf2-sha256$")));
    QVERIFY2(records[0].value(key) != records[1].value(key), qPrintable(records[0].value(key)));
    QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("246813"), kFile));
}

void TestAccessCodeOption::checkOfACompleteFileWritesNothing()
{
    QVERIFY(!GateFile().isEmpty());
    QString constants[2];
    QVERIFY(AccessChallenge::ReadConstants(kFile, constants));
    const QByteArray content = FileBytes(kFile);
    // An hour back, so that a rewrite cannot keep the time.
    {
        QFile file(kFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    struct stat before = {};
    QVERIFY(::stat(QFile::encodeName(kFile).constData(), &before) == 0);
    const QStringList entries = Entries();

    for (int which = 0; which < AccessCodes::CodeCount; ++which) {
        QVERIFY(AccessCodes::Matches(AccessCodes::Code(which), QLatin1String(kDefaults[which]), kFile));
        QVERIFY(!AccessCodes::Matches(AccessCodes::Code(which), QStringLiteral("13579"), kFile));
    }
    QCOMPARE(AccessChallenge::Answer(QStringLiteral("0a1b2c3d4e"), AccessChallenge::kGateConstant, kFile).size(), 6);

    struct stat after = {};
    QVERIFY(::stat(QFile::encodeName(kFile).constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(FileBytes(kFile), content);
    QCOMPARE(Entries(), entries);
}

void TestAccessCodeOption::onlyARegularFileIsRead_data()
{
    QTest::addColumn<mode_t>("kind");
    QTest::newRow("a FIFO") << mode_t(S_IFIFO);
    // Reads as empty, as /dev/null does.
    QTest::newRow("a device node") << mode_t(S_IFCHR);
}

void TestAccessCodeOption::onlyARegularFileIsRead()
{
    QFETCH(mode_t, kind);
    const QByteArray name = QFile::encodeName(kFile);
    if (::mknod(name.constData(), kind | 0600, kind == S_IFCHR ? makedev(1, 3) : 0) != 0)
        QSKIP(qPrintable(QStringLiteral("cannot make the node: %1").arg(QString::fromLocal8Bit(strerror(errno)))));
    auto removed = qScopeGuard([&name] { ::unlink(name.constData()); });

    const S_Outcome stored = SetCode(QStringLiteral("advanced"), "246813");
    QCOMPARE(stored.exit, int(AccessCodeOption::kNotWritten));
    QCOMPARE(stored.err, QStringLiteral("smt: cannot write %1; nothing was changed\n")
                             .arg(QFileInfo(kFile).absoluteFilePath()));
    const CommandLine line({QLatin1String(ChallengeAnswerOption::kOption), QStringLiteral("0a1b2c3d4e")});
    const S_Outcome answered = RunLogged([&](std::istream&, std::ostream& out, std::ostream& err) {
        return ChallengeAnswerOption::Run(line.Count(), line.Values(), out, err, kFile);
    });
    QCOMPARE(answered.exit, int(ChallengeAnswerOption::kNoFile));
    QCOMPARE(answered.out, QString());
    QVERIFY(!AccessCodes::Readable(kFile));
    QVERIFY(!AccessCodes::Matches(AccessCodes::Advanced, QLatin1String(kDefaults[0]), kFile));

    struct stat after = {};
    QVERIFY(::lstat(name.constData(), &after) == 0);
    QCOMPARE(after.st_mode & S_IFMT, kind);
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{kFile});
}

void TestAccessCodeOption::answerInAFolderTheKeeperCannotWrite()
{
    if (geteuid() != 0)
        QSKIP("changing owners needs root");
    if (!QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable())
        QSKIP("setpriv is missing");
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("readonly-XXXXXX")));
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(kFile);
    const QString line = QStringLiteral("0a1b2c3d4e");
    const QString answer = AccessChallenge::Answer(line, AccessChallenge::kGateConstant, file);
    QCOMPARE(answer.size(), 6);
    QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QLatin1String(kDefaults[2]), file));
    const QByteArray content = FileBytes(file);
    // The keeper owns the file, root the folder, which the keeper can only
    // read.
    QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);

    const S_Run run = RunProgram(dir.path(), {QLatin1String(ChallengeAnswerOption::kOption), line}, QByteArray(),
                                 QStringLiteral("none-such"),
                                 {QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")});
    QVERIFY(run.ended);
    QVERIFY2(run.exit == 0, run.err.constData());
    QCOMPARE(run.out, answer.toLatin1() + '\n');
    QCOMPARE(Entries(dir.path()), QStringList{kFile});
    QCOMPARE(FileBytes(file), content);
}

void TestAccessCodeOption::ownerIsKept_data()
{
    // Who runs the command: "root" (this test, in-process) or "nobody"
    // (the program, run as 65534).
    QTest::addColumn<QString>("caller");
    // Whether a file is there before (owned by 65534 when the folder is),
    // and then its mode (0: owner-only, as made).
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<uint>("fileMode");
    // The folder's owner.
    QTest::addColumn<uint>("folderOwner");
    QTest::addColumn<int>("exit");

    QTest::newRow("root, a file of another user") << "root" << true << 0u << 65534u << int(AccessCodeOption::kStored);
    QTest::newRow("root, a new file in another user's folder")
        << "root" << false << 0u << 65534u << int(AccessCodeOption::kStored);
    QTest::newRow("not root, a new file in root's folder")
        << "nobody" << false << 0u << 0u << int(AccessCodeOption::kNotWritten);
    // Anyone may write it, but only root can own it.
    QTest::newRow("not root, root's file writable by all")
        << "nobody" << true << 0666u << 0u << int(AccessCodeOption::kNotWritten);
}

void TestAccessCodeOption::ownerIsKept()
{
    QFETCH(QString, caller);
    QFETCH(bool, fileBefore);
    QFETCH(uint, fileMode);
    QFETCH(uint, folderOwner);
    QFETCH(int, exit);
    if (geteuid() != 0)
        QSKIP("changing owners needs root");
    if (caller == QLatin1String("nobody") && !QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable())
        QSKIP("setpriv is missing");

    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("owner-XXXXXX")));
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString file = dir.filePath(kFile);
    QVERIFY(::chmod(folder.constData(), 0777) == 0);
    if (fileBefore) {
        QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QLatin1String(kDefaults[0]), file));
        QVERIFY(::chown(QFile::encodeName(file).constData(), folderOwner, folderOwner) == 0);
        if (fileMode != 0)
            QVERIFY(::chmod(QFile::encodeName(file).constData(), fileMode) == 0);
    }
    const QFile::Permissions permissions = QFileInfo(file).permissions();
    QVERIFY(::chown(folder.constData(), folderOwner, folderOwner) == 0);
    const QByteArray content = FileBytes(file);

    const QByteArray input("864204\n864204\n");
    int status = -1;
    QString err;
    if (caller == QLatin1String("root")) {
        const S_Outcome outcome = RunOption({QStringLiteral("--set-access-code"), QStringLiteral("factory")}, input, file);
        status = outcome.exit;
        err = outcome.err;
    } else {
        const S_Run run = RunProgram(dir.path(), {QStringLiteral("--set-access-code"), QStringLiteral("factory")}, input,
                                     QStringLiteral("none-such"),
                                     {QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--reuid=65534"),
                                      QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")});
        QVERIFY(run.ended);
        status = run.exit;
        err = QString::fromUtf8(run.err);
    }
    QVERIFY(::chown(folder.constData(), 0, 0) == 0);
    QCOMPARE(status, exit);
    if (exit != AccessCodeOption::kStored) {
        QCOMPARE(err, QStringLiteral("smt: cannot give %1 its owner and group (the file's, or its folder's for a new "
                                     "file); nothing was changed\n")
                          .arg(file));
        QCOMPARE(Entries(dir.path()), fileBefore ? QStringList{kFile} : QStringList());
        QCOMPARE(FileBytes(file), content);
        if (fileBefore)
            QCOMPARE(QFileInfo(file).permissions(), permissions);
        return;
    }
    struct stat made = {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &made) == 0);
    QCOMPARE(uint(made.st_uid), folderOwner);
    QCOMPARE(uint(made.st_gid), folderOwner);
    QCOMPARE(made.st_mode & 07777, mode_t(0600));
    QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("864204"), file));
}

void TestAccessCodeOption::twoGatesSetTogether()
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("together-XXXXXX")));
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(kFile);
    const QStringList names{QStringLiteral("advanced"), QStringLiteral("threshold")};
    const AccessCodes::Code codes[] = {AccessCodes::Advanced, AccessCodes::Threshold};
    for (int round = 0; round < 20; ++round) {
        StartedProgram programs[2];
        QByteArray typed[2];
        for (int i = 0; i < 2; ++i) {
            typed[i] = QByteArray::number(700000 + 1000 * i + round);
            programs[i].setWorkingDirectory(dir.path());
            QVERIFY(programs[i].Start(QStringLiteral(SMT_PROGRAM), {QStringLiteral("--set-access-code"), names[i]}));
        }
        // Both typed at once: the programs wait for their input together.
        for (int i = 0; i < 2; ++i)
            programs[i].write(typed[i] + '\n' + typed[i] + '\n');
        for (int i = 0; i < 2; ++i) {
            QVERIFY(programs[i].waitForBytesWritten(15000 * TimeScale()));
            programs[i].closeWriteChannel();
        }
        for (int i = 0; i < 2; ++i) {
            QVERIFY(programs[i].waitForFinished(15000 * TimeScale()));
            QVERIFY2(programs[i].exitStatus() == QProcess::NormalExit && programs[i].exitCode() == 0,
                     programs[i].StandardError().constData());
        }
        for (int i = 0; i < 2; ++i)
            QVERIFY2(AccessCodes::Matches(codes[i], QString::fromLatin1(typed[i]), file),
                     qPrintable(QStringLiteral("round %1, %2").arg(round).arg(names[i])));
    }
}

void TestAccessCodeOption::twoAnswersTogether()
{
    const QString line = QStringLiteral("0a1b2c3d4e");
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir dir(QDir::current().filePath(QStringLiteral("answers-XXXXXX")));
        QVERIFY(dir.isValid());
        StartedProgram programs[2];
        for (StartedProgram& program : programs) {
            program.setWorkingDirectory(dir.path());
            QVERIFY(program.Start(QStringLiteral(SMT_PROGRAM), {QLatin1String(ChallengeAnswerOption::kOption), line}));
        }
        QByteArray answers[2];
        for (int i = 0; i < 2; ++i) {
            QVERIFY(programs[i].waitForFinished(15000 * TimeScale()));
            QVERIFY2(programs[i].exitStatus() == QProcess::NormalExit && programs[i].exitCode() == 0,
                     programs[i].StandardError().constData());
            answers[i] = programs[i].readAllStandardOutput();
        }
        QCOMPARE(answers[0].size(), 7);
        QCOMPARE(answers[1], answers[0]);
    }
}

void TestAccessCodeOption::signalAtTheFirstPrompt_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGQUIT") << SIGQUIT;
}

void TestAccessCodeOption::signalAtTheFirstPrompt()
{
    QFETCH(int, signal);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("signal-XXXXXX")));
    QVERIFY(dir.isValid());
    const PseudoTerminal pty;
    QVERIFY(pty.IsOpen());
    const int master = pty.master;
    const int slave = pty.slave;
    const QByteArray folder = QFile::encodeName(dir.path());
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // No core file from SIGQUIT in the folder.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        ::close(master);
        setenv("QT_QPA_PLATFORM", "none-such", 1);
        if (chdir(folder.constData()) == 0)
            execl(SMT_PROGRAM, "smt", "--set-access-code", "advanced", static_cast<char*>(nullptr));
        _exit(127);
    }
    auto reap = qScopeGuard([child] {
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });

    QByteArray shown;
    const QDeadlineTimer limit(15000 * TimeScale());
    while (!shown.contains("New advanced code: ") && !limit.hasExpired()) {
        pollfd readable{master, POLLIN, 0};
        if (poll(&readable, 1, 50) > 0) {
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0)
                shown.append(buffer, int(n));
        }
    }
    QVERIFY2(shown.contains("New advanced code: "), shown.constData());
    termios during{};
    QVERIFY(tcgetattr(slave, &during) == 0);
    QVERIFY(!(during.c_lflag & ECHO));

    QVERIFY(::kill(child, signal) == 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    reap.dismiss();
    QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("status %1").arg(status)));
    QCOMPARE(WTERMSIG(status), signal);
    termios after{};
    QVERIFY(tcgetattr(slave, &after) == 0);
    QVERIFY(after.c_lflag & ECHO);
    QCOMPARE(Entries(dir.path()), QStringList());
}

void TestAccessCodeOption::programRefusesWhatItDoesNotKnow_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The platform it finds: none-such, no display at all.
    QTest::addColumn<QString>("platform");
    QTest::newRow("--set-access-code=advanced") << QStringList{QStringLiteral("--set-access-code=advanced")}
                                                << "none-such";
    QTest::newRow("option misspelt") << QStringList{QStringLiteral("--set-acces-code"), QStringLiteral("advanced")}
                                     << "none-such";
    QTest::newRow("a word of no option") << QStringList{QStringLiteral("advanced")} << "none-such";
    QTest::newRow("--bogus") << QStringList{QStringLiteral("--bogus")} << "none-such";
    QTest::newRow("Qt's own option, then --bogus")
        << QStringList{QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--bogus")} << "none-such";
    QTest::newRow("Qt's own option without its value") << QStringList{QStringLiteral("-platform")} << "none-such";
    QTest::newRow("--answer-challenge without its line") << QStringList{QStringLiteral("--answer-challenge")}
                                                         << "none-such";
    QTest::newRow("--answer-challenge=LINE") << QStringList{QStringLiteral("--answer-challenge=0a1b2c3d4e")}
                                             << "none-such";
}

void TestAccessCodeOption::programRefusesWhatItDoesNotKnow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("unknown-XXXXXX")));
    QVERIFY(dir.isValid());
    const S_Run run = RunProgram(dir.path(), arguments, "135790\n135790\n", platform);
    QVERIFY2(run.ended, run.err.constData());
    QCOMPARE(run.exit, 2);
    QVERIFY2(run.err.contains("usage: smt "), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(Entries(dir.path()), QStringList());
}

void TestAccessCodeOption::qtsOwnOptionReachesQt_data()
{
    QTest::addColumn<QStringList>("options"); // before the platform named
    QTest::newRow("-platform") << QStringList{QStringLiteral("-platform")};
    QTest::newRow("--platform") << QStringList{QStringLiteral("--platform")};
    QTest::newRow("-style=Fusion, then -platform")
        << QStringList{QStringLiteral("-style=Fusion"), QStringLiteral("-platform")};
}

void TestAccessCodeOption::qtsOwnOptionReachesQt()
{
    QFETCH(QStringList, options);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("qt-XXXXXX")));
    QVERIFY(dir.isValid());
    // Qt ends the program by abort: no core file.
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_CORE, &before) == 0);
    const rlimit noCore{0, before.rlim_max};
    QVERIFY(setrlimit(RLIMIT_CORE, &noCore) == 0);
    const S_Run run = RunProgram(dir.path(), options + QStringList{QStringLiteral("none-such")}, QByteArray(),
                                 QStringLiteral("offscreen"));
    setrlimit(RLIMIT_CORE, &before);
    QVERIFY2(run.ended, run.err.constData());
    QVERIFY2(run.exit != 2 && !run.err.contains("usage: smt "), run.err.constData());
    QVERIFY2(run.err.contains("\"none-such\""), run.err.constData());
}

void TestAccessCodeOption::answerChallenge_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What stands at the file's place: "absent", "directory", "damaged,
    // no numbers" (the gate file with a line of no known form) or
    // "damaged, numbers" (the same with the challenge's numbers, made
    // before the damage).
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");

    const QString option = QLatin1String(ChallengeAnswerOption::kOption);
    const QStringList aLine{option, QStringLiteral("0a1b2c3d4e")};
    const QString notALine = QStringLiteral("smt: that is not a challenge line of the gate (10 characters of "
                                            "0123456789abcdefg)\n");
    QTest::newRow("a line") << aLine << "absent" << 0 << QString();
    QTest::newRow("nine characters") << QStringList{option, QStringLiteral("0a1b2c3d4")} << "absent" << 2
                                     << notALine;
    QTest::newRow("eleven characters") << QStringList{option, QStringLiteral("0a1b2c3d4ef")} << "absent" << 2
                                       << notALine;
    QTest::newRow("a letter past g") << QStringList{option, QStringLiteral("0a1b2c3d4h")} << "absent" << 2
                                     << notALine;
    QTest::newRow("upper case") << QStringList{option, QStringLiteral("0A1B2C3D4E")} << "absent" << 2 << notALine;
    QTest::newRow("no file can be made") << aLine << "directory" << 1
                                         << QStringLiteral("smt: cannot read or write %1\n")
                                                .arg(QFileInfo(kFile).absoluteFilePath());
    // Never an answer from numbers that are not kept: it would change on
    // every call.
    QTest::newRow("a damaged file without the numbers")
        << aLine << "damaged, no numbers" << 1
        << QStringLiteral("smt: %1 is damaged (a line that is no setting) and lacks the challenge's numbers; "
                          "nothing was changed\n")
               .arg(QFileInfo(kFile).absoluteFilePath());
    // The answer it gave before the damage.
    QTest::newRow("a damaged file with the numbers") << aLine << "damaged, numbers" << 0 << QString();
}

void TestAccessCodeOption::answerChallenge()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, before);
    QFETCH(int, exit);
    QFETCH(QString, message);
    if (before == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(kFile));
    QString answerBefore;
    QByteArray content;
    if (before.startsWith(QLatin1String("damaged"))) {
        QVERIFY(!GateFile().isEmpty());
        if (before == QLatin1String("damaged, numbers"))
            answerBefore = AccessChallenge::Answer(arguments[1], AccessChallenge::kGateConstant, kFile);
        content = FileBytes(kFile) + "this line is no setting\n";
        QVERIFY(PutFileBytes(kFile, content));
    }

    const CommandLine line(arguments);
    const S_Outcome outcome = RunLogged([&](std::istream&, std::ostream& out, std::ostream& err) {
        return ChallengeAnswerOption::Run(line.Count(), line.Values(), out, err, kFile);
    });

    QCOMPARE(outcome.exit, exit);
    QCOMPARE(outcome.err, message);
    QVERIFY2(g_logged.isEmpty(), qPrintable(g_logged.join('\n')));
    if (!content.isEmpty())
        QCOMPARE(FileBytes(kFile), content);
    if (exit != 0) {
        QCOMPARE(outcome.out, QString());
        return;
    }
    if (!answerBefore.isEmpty())
        QCOMPARE(outcome.out, answerBefore + QLatin1Char('\n'));
    const QString answer = AccessChallenge::Answer(arguments[1], AccessChallenge::kGateConstant, kFile);
    QCOMPARE(answer.size(), 6);
    QCOMPARE(outcome.out, answer + QLatin1Char('\n'));
}

QTEST_GUILESS_MAIN(TestAccessCodeOption)
#include "tst_accesscodeoption.moc"
