// `smt --set-access-code`: a code given the same twice replaces that code
// of the settings gate and no other; anything refused, and a file that
// cannot be written, leave the file as it was; the code is never printed
// or logged, and on a terminal it is typed with the echo off. The program
// itself sets it without a display and makes no other file.
#include "app/AccessCodeOption.h"
#include "shell/AccessCodes.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/StartedProgram.h"
#include "tests/common/TimeScale.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <ext/stdio_filebuf.h>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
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

// Runs the option with `arguments` after the program's name, reading
// `input`, not on a terminal; what it logged is in g_logged.
S_Outcome RunOption(const QStringList& arguments, const QByteArray& input,
                    const QString& settingsPath = kFile)
{
    QList<QByteArray> bytes{"smt"};
    for (const QString& a : arguments)
        bytes << a.toUtf8();
    std::vector<const char*> argv;
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    std::istringstream in(input.toStdString());
    std::ostringstream out;
    std::ostringstream err;
    g_logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    S_Outcome outcome;
    outcome.exit = AccessCodeOption::Run(int(argv.size()), argv.data(), {in, out, err, -1}, settingsPath);
    qInstallMessageHandler(before);
    outcome.out = QString::fromStdString(out.str());
    outcome.err = QString::fromStdString(err.str());
    return outcome;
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
    QTest::newRow("advanced, a leading dash and a dot") << "advanced" << int(AccessCodes::Advanced) << true
                                                        << QByteArray("-13.5790\n-13.5790\n") << "-13.5790";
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

    QFile file(kFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(code.toUtf8()));
    QCOMPARE(file.permissions() & 0xF0FF, kOwnerOnly);
    for (int w = 0; w < AccessCodes::CodeCount; ++w) {
        const QString theDefault = QLatin1String(kDefaults[w]);
        if (w == which) {
            QVERIFY(AccessCodes::Matches(AccessCodes::Code(w), code, kFile));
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
    // leaves it) or "directory".
    QTest::addColumn<QString>("before");
    // A full disk: no file grows past this many bytes (0: no limit).
    QTest::addColumn<int>("diskBytes");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("message");

    const QStringList advanced{QStringLiteral("--set-access-code"), QStringLiteral("advanced")};
    const QString usage = QStringLiteral("usage: smt --set-access-code advanced|factory|threshold\n");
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
        "smt: the gate's keypad cannot type that code (digits, one '.' and a leading '-' only)");
    QTest::newRow("a letter") << advanced << QByteArray("13579a\n13579a\n") << "gate file" << 0 << refused
                              << notTypable + notChanged;
    QTest::newRow("a dash not first") << advanced << QByteArray("135-79\n135-79\n") << "gate file" << 0
                                      << refused << notTypable + notChanged;
    QTest::newRow("two dots") << advanced << QByteArray("1.35.79\n1.35.79\n") << "gate file" << 0 << refused
                              << notTypable + notChanged;
    QTest::newRow("not the same twice") << advanced << QByteArray("135790\n135791\n") << "gate file" << 0 << refused
                                        << "smt: the two entries differ" + notChanged;
    QTest::newRow("given once") << advanced << QByteArray("135790\n") << "absent" << 0 << refused
                                << "smt: the code was not given twice" + notChanged;
    QTest::newRow("unknown name") << QStringList{QStringLiteral("--set-access-code"), QStringLiteral("vision")}
                                  << QByteArray("135790\n135790\n") << "gate file" << 0 << refused << usage;
    QTest::newRow("no name") << QStringList{QStringLiteral("--set-access-code")} << QByteArray("135790\n135790\n")
                             << "absent" << 0 << refused << usage;
    QTest::newRow("a word after the name") << advanced + QStringList{QStringLiteral("now")}
                                           << QByteArray("135790\n135790\n") << "gate file" << 0 << refused << usage;
    QTest::newRow("option misspelt") << QStringList{QStringLiteral("--set-access-code=advanced")}
                                     << QByteArray("135790\n135790\n") << "gate file" << 0 << refused << usage;
    QTest::newRow("a directory at the file's place") << advanced << QByteArray("135790\n135790\n") << "directory"
                                                     << 0 << notWritten << cannotWrite;
    // The lock file (under 130 bytes) is written, the new file (about 400)
    // is cut short.
    QTest::newRow("full disk, file there") << advanced << QByteArray("135790\n135790\n") << "gate file" << 200
                                           << notWritten << cannotWrite;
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
    QByteArray content;
    if (before == QLatin1String("gate file"))
        QVERIFY(!(content = GateFile()).isEmpty());
    if (before == QLatin1String("directory"))
        QVERIFY(QDir().mkdir(kFile));
    const QFileInfo place(kFile);
    const QFile::Permissions permissions = place.exists() ? place.permissions() : QFile::Permissions();
    const QStringList entries = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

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
    QVERIFY2(outcome.err.startsWith(message), qPrintable(outcome.err));
    for (const QByteArray& line : input.split('\n')) {
        if (!line.trimmed().isEmpty())
            QVERIFY2(!Shown(outcome, QString::fromUtf8(line.trimmed())), line.constData());
    }

    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
    const QFileInfo after(kFile);
    if (before == QLatin1String("directory")) {
        QVERIFY(after.isDir());
        QCOMPARE(after.permissions(), permissions);
        QVERIFY(QDir(kFile).isEmpty());
    } else if (content.isEmpty()) {
        QVERIFY(!after.exists());
    } else {
        QFile file(kFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QCOMPARE(after.permissions(), permissions);
    }
}

void TestAccessCodeOption::terminalDoesNotEchoTheCode()
{
    int master = -1;
    int slave = -1;
    QVERIFY(openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
    const auto closeBoth = qScopeGuard([&] {
        ::close(master);
        ::close(slave);
    });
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
    QVERIFY2(QString::fromStdString(out.str())
                 .startsWith(QLatin1String("New threshold code: Retype the new threshold code: smt: the threshold code is stored in ")),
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

QTEST_GUILESS_MAIN(TestAccessCodeOption)
#include "tst_accesscodeoption.moc"
