// The settings gate of the system settings page: the three default codes
// and the answer to the main window's challenge open their pages, anything
// else is refused; the codes are kept only as salted hashes, never in
// clear, and are never logged. A damaged file is read, never written; the
// answer `smt --answer-challenge` prints opens the gate. A check takes the
// file's lock only to write; a file that cannot be read is named.
#include "shell/AccessChallenge.h"
#include "shell/AccessCodes.h"
#include "shell/FormSmt.h"
#include "shell/FormSysSet.h"
#include "shell/OperatorDialogBoxes.h"
#include "shell/PageRegistry.h"
#include "tests/common/FileBytes.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/StartedProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QSettings>
#include <QtTest>

namespace {

QStringList g_logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}

const char* const kDefaults[] = {"580317", "61472953", "39158026"};

// `content` without the line that begins with `start`.
QByteArray Without(QByteArray content, const QByteArray& start)
{
    const int at = content.indexOf(start);
    return at < 0 ? content : content.remove(at, content.indexOf('\n', at) + 1 - at);
}

} // namespace

class TestSettingsGate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void codesAreStoredHashedNeverInClear();
    void gate_data();
    void gate();
    void keypadEntryOpensThePage();
    void changedCodeReplacesTheDefault();
    // A file with a line QSettings cannot read: the gate goes on with the
    // records it holds, the defaults for the others, and writes nothing,
    // also after it has read the file whole before.
    void damagedFileIsReadNeverWritten();
    // The default of a missing record cannot be written on a full disk:
    // the file stays byte for byte, the keeper's other codes still hold.
    void defaultUnderFullDisk();
    // The answer the program prints for the challenge line opens the gate.
    void printedAnswerOpensTheGate();
    // A damaged file that holds the challenge's numbers: the answer made
    // before the damage still opens the gate.
    void damagedFileKeepsTheAnswer();
    // A complete file opens the gate while another holds its lock (or the
    // lock cannot be made): a check that writes nothing takes no lock.
    void completeFileIsCheckedWithoutItsLock();
    // Something other than a file at its place: every code is refused, and
    // the tip names the file that cannot be read.
    void unreadableFileIsNamed();

private:
    // The entry typed on the page; the page id then shown and the tip, if any.
    int Enter(const QString& entry, QString* tip);

    FormSmt* m_window = nullptr;
    FormSysSet* m_page = nullptr;
};

void TestSettingsGate::init()
{
    RegisterOperatorDialogBoxes(); // as the program's start-up does
    QFile::remove(AccessChallenge::DefaultSettingsPath());
    for (int id : {25, 29, 38})
        PageRegistry::Register(id, [] { return new QWidget; });
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->m_strChallenge = AccessChallenge::Make();
    m_window->show();
    m_window->GoHome();
    m_page = new FormSysSet;
    m_window->HideCurrentPage();
    m_window->ShowPage(MakePageEntry(m_page, 23));
}

void TestSettingsGate::cleanup()
{
    ModalDriver::CancelAll();
    SetOperatorDialogs(nullptr);
    delete m_window;
    m_window = nullptr;
    g_pFormSmt = nullptr;
    for (int id : {25, 29, 38})
        PageRegistry::Unregister(id);
}

int TestSettingsGate::Enter(const QString& entry, QString* tip)
{
    const auto pending = ModalDriver::WhenModal([tip](QWidget* w) {
        *tip = w->findChild<QLabel*>(QStringLiteral("label_context"))->text();
        ModalDriver::Press(w, QStringLiteral("确定"));
    });
    m_page->OpenGate(entry);
    ModalDriver::Cancel(pending);
    return m_window->CurrentPageId();
}

void TestSettingsGate::codesAreStoredHashedNeverInClear()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    g_logged.clear();
    QtMessageHandler old = qInstallMessageHandler(Capture);
    for (const char* code : kDefaults)
        for (int which = 0; which < AccessCodes::CodeCount; ++which)
            AccessCodes::Matches(AccessCodes::Code(which), QLatin1String(code), path);
    qInstallMessageHandler(old);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QCOMPARE(file.permissions() & 0xF0FF, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings settings(path, QSettings::IniFormat);
    for (const char* key : {"AccessCodes/advanced", "AccessCodes/factory", "AccessCodes/threshold"})
        QVERIFY2(settings.value(QLatin1String(key)).toString().startsWith("pbkdf2-sha256$"), key);
    for (const char* code : kDefaults) {
        QVERIFY2(!content.contains(code), code);
        for (const QString& line : g_logged)
            QVERIFY2(!line.contains(QLatin1String(code)), qPrintable(line));
    }
}

void TestSettingsGate::gate_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("tip");
    QTest::newRow("advanced") << "580317" << 25 << QString();
    QTest::newRow("factory") << "61472953" << 29 << QString();
    QTest::newRow("threshold") << "39158026" << 38 << QString();
    QTest::newRow("challenge answer") << "<answer>" << 38 << QString();
    QTest::newRow("empty") << "" << 23 << "密码错误";
    QTest::newRow("leading zero") << "0580317" << 23 << "密码错误";
    QTest::newRow("trailing point") << "580317." << 23 << "密码错误";
    QTest::newRow("one digit off") << "580318" << 23 << "密码错误";
    QTest::newRow("ten characters") << "5803170000" << 23 << "密码错误";
    QTest::newRow("eleven characters") << "58031700000" << 23 << "密码超出10位";
}

void TestSettingsGate::gate()
{
    QFETCH(QString, entry);
    QFETCH(int, page);
    QFETCH(QString, tip);
    if (entry == "<answer>")
        entry = AccessChallenge::Answer(m_window->m_strChallenge, 0);
    QString shown;
    QCOMPARE(Enter(entry, &shown), page);
    QCOMPARE(shown, tip);
}

void TestSettingsGate::keypadEntryOpensThePage()
{
    QString prompt;
    ModalDriver::WhenModal([&prompt](QWidget* pad) {
        prompt = pad->findChild<QLabel*>(QStringLiteral("label_text"))->text();
        ModalDriver::Type(pad, QStringLiteral("61472953"));
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
    m_page->btnSysAdvanceSetClicked();
    QCOMPARE(m_window->CurrentPageId(), 29);
    QVERIFY2(prompt.contains(m_window->m_strChallenge), qPrintable(prompt));

    // Without a challenge there is no answer to match, not even an empty one.
    m_window->GoBack();
    m_window->m_strChallenge.clear();
    QString shown;
    QCOMPARE(Enter(QString(), &shown), 23);
    QCOMPARE(shown, QStringLiteral("密码错误"));
}

void TestSettingsGate::changedCodeReplacesTheDefault()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    QCOMPARE(AccessCodes::Store(AccessCodes::Advanced, QStringLiteral("123456"), path),
             AccessCodes::StoreResult::Stored);
    QString shown;
    QCOMPARE(Enter(QStringLiteral("580317"), &shown), 23);
    QCOMPARE(Enter(QStringLiteral("123456"), &shown), 25);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("123456"));
    // A damaged record falls back to the default code.
    QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("AccessCodes/advanced"),
                                                   QStringLiteral("580317"));
    QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("580317"), path));
    QVERIFY(!AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("123456"), path));
}

void TestSettingsGate::damagedFileIsReadNeverWritten()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    QCOMPARE(AccessCodes::Store(AccessCodes::Factory, QStringLiteral("123457"), path),
             AccessCodes::StoreResult::Stored);
    QString shown;
    QCOMPARE(Enter(QStringLiteral("123457"), &shown), 29);
    m_window->GoBack();
    const QByteArray damaged = Without(FileBytes(path), "threshold=") + "[Extra\n";
    QVERIFY(PutFileBytes(path, damaged));
    {
        // Qt's reader finds the fault once it reads every group.
        QSettings qt(path, QSettings::IniFormat);
        qt.allKeys();
        QCOMPARE(qt.status(), QSettings::FormatError);
    }

    QCOMPARE(Enter(QStringLiteral("123457"), &shown), 29);
    m_window->GoBack();
    QCOMPARE(Enter(QLatin1String(kDefaults[0]), &shown), 25);
    m_window->GoBack();
    QCOMPARE(Enter(QLatin1String(kDefaults[2]), &shown), 38);
    QCOMPARE(FileBytes(path), damaged);
}

void TestSettingsGate::defaultUnderFullDisk()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    QCOMPARE(AccessCodes::Store(AccessCodes::Factory, QStringLiteral("123458"), path),
             AccessCodes::StoreResult::Stored);
    QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QLatin1String(kDefaults[2]), path));
    const QByteArray content = Without(FileBytes(path), "advanced=");
    QVERIFY(PutFileBytes(path, content));
    {
        // The lock file fits, the file with the default added does not.
        const FileSizeLimit limit{rlim_t(content.size())};
        QVERIFY(limit.IsSet());
        QVERIFY(!AccessCodes::Matches(AccessCodes::Advanced, QLatin1String(kDefaults[0]), path));
        QCOMPARE(FileBytes(path), content);
        QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("123458"), path));
        QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QLatin1String(kDefaults[2]), path));
    }
    QCOMPARE(FileBytes(path), content);
}

void TestSettingsGate::printedAnswerOpensTheGate()
{
    const QString line = m_window->m_strChallenge;
    StartedProgram program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-such"));
    program.setProcessEnvironment(env);
    QVERIFY(program.Start(QStringLiteral(SMT_PROGRAM), {QStringLiteral("--answer-challenge"), line}));
    QVERIFY(program.waitForFinished(15000 * TimeScale()));
    QCOMPARE(program.exitCode(), 0);
    const QString answer = QString::fromLatin1(program.readAllStandardOutput()).trimmed();
    QCOMPARE(answer.size(), 6);
    QVERIFY2(program.StandardError().isEmpty(), program.StandardError().constData());
    QString shown;
    QCOMPARE(Enter(answer, &shown), 38);
    QCOMPARE(shown, QString());
}

void TestSettingsGate::damagedFileKeepsTheAnswer()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    const QString answer = AccessChallenge::Answer(m_window->m_strChallenge, AccessChallenge::kGateConstant, path);
    QCOMPARE(answer.size(), 6);
    const QByteArray damaged = FileBytes(path) + "[Extra\n";
    QVERIFY(PutFileBytes(path, damaged));
    QString shown;
    QCOMPARE(Enter(answer, &shown), 38);
    QCOMPARE(shown, QString());
    QCOMPARE(FileBytes(path), damaged);
}

void TestSettingsGate::completeFileIsCheckedWithoutItsLock()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    const QString answer = AccessChallenge::Answer(m_window->m_strChallenge, AccessChallenge::kGateConstant, path);
    for (int which = 0; which < AccessCodes::CodeCount; ++which)
        QVERIFY(AccessCodes::Matches(AccessCodes::Code(which), QLatin1String(kDefaults[which]), path));
    QLockFile held(path + QStringLiteral(".lock"));
    QVERIFY(held.tryLock(0));
    QString shown;
    QCOMPARE(Enter(QLatin1String(kDefaults[0]), &shown), 25);
    m_window->GoBack();
    QCOMPARE(Enter(answer, &shown), 38);
    QCOMPARE(shown, QString());
}

void TestSettingsGate::unreadableFileIsNamed()
{
    const QString path = AccessChallenge::DefaultSettingsPath();
    QVERIFY(QDir().mkdir(path));
    auto removed = qScopeGuard([&path] { QDir().rmdir(path); });
    const QString tip = QStringLiteral("无法读取设置文件：%1").arg(QFileInfo(path).absoluteFilePath());
    for (const char* code : kDefaults) {
        QString shown;
        QCOMPARE(Enter(QLatin1String(code), &shown), 23);
        QCOMPARE(shown, tip);
    }
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_MAIN(TestSettingsGate)
#include "tst_settingsgate.moc"
