// The settings gate's challenge and answer: the constants come from a
// settings file written owner-only and never reach the log; writing them
// keeps the gate's codes that share the file.
#include "shell/AccessChallenge.h"
#include "shell/AccessCodes.h"
#include "tests/common/FileBytes.h"
#include "tests/common/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList g_logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the QSettings of this process read the file at `path` again, as
// the program's next start would: they answer from what they last wrote
// there until the file's time or size changes.
bool ReadAgain(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
           && file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(-60),
                               QFileDevice::FileModificationTime);
}

} // namespace

class TestAccessChallenge : public QObject
{
    Q_OBJECT
private slots:
    void challengeUsesTheAlphabet();
    void constantsAreMadeOwnerOnlyAndNeverLogged();
    void answerFollowsChallengeAndConstant();
    void foreignChallengeHasNoAnswer();
    // A check that only reads the file leaves it as it stands, readable by
    // others or not; a write makes it owner-only and keeps its owner.
    void onlyAWriteSetsTheMode_data();
    void onlyAWriteSetsTheMode();
    // The constants are written into a file that holds a keeper's code:
    // whole, and the code still holds, or not at all, and the file is byte
    // for byte as it was. Something other than a file at the file's place
    // is refused and left as it was.
    void constantsKeepTheCodes_data();
    void constantsKeepTheCodes();
};

void TestAccessChallenge::challengeUsesTheAlphabet()
{
    const QString alphabet = QString::fromLatin1(AccessChallenge::kAlphabet);
    QCOMPARE(alphabet.size(), 17);
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString c = AccessChallenge::Make();
        QCOMPARE(c.size(), 10);
        for (QChar ch : c)
            QVERIFY(alphabet.contains(ch));
        seen << c;
    }
    QVERIFY(seen.size() > 45);
}

void TestAccessChallenge::constantsAreMadeOwnerOnlyAndNeverLogged()
{
    const QString path = QStringLiteral("made.ini");
    QFile::remove(path);
    g_logged.clear();
    QtMessageHandler old = qInstallMessageHandler(Capture);
    QString constants[2];
    const bool ok = AccessChallenge::ReadConstants(path, constants);
    const QString answer = AccessChallenge::Answer(AccessChallenge::Make(), 0, path);
    qInstallMessageHandler(old);
    QVERIFY(ok);
    QCOMPARE(QFile(path).permissions() & 0xF0FF, kOwnerOnly);
    for (const QString& c : constants) {
        QCOMPARE(c.size(), 6);
        for (const QString& line : g_logged)
            QVERIFY2(!line.contains(c), qPrintable(line));
    }
    QCOMPARE(answer.size(), 6);
    for (const QString& line : g_logged)
        QVERIFY(!line.contains(answer));
}

void TestAccessChallenge::onlyAWriteSetsTheMode_data()
{
    // What the file holds before: "whole" (the gate's three codes and the
    // challenge's numbers), "codes" or "numbers" only.
    QTest::addColumn<QString>("holds");
    // "gate" (an entry checked), "answer" (the challenge answered, as
    // `--answer-challenge` does) or "store" (a code stored).
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("written");

    QTest::newRow("the gate's check, the file whole") << "whole" << "gate" << false;
    QTest::newRow("the challenge's answer, the file whole") << "whole" << "answer" << false;
    QTest::newRow("the gate's check, its code missing") << "numbers" << "gate" << true;
    QTest::newRow("the challenge's answer, its numbers missing") << "codes" << "answer" << true;
    QTest::newRow("a code stored") << "whole" << "store" << true;
}

void TestAccessChallenge::onlyAWriteSetsTheMode()
{
    QFETCH(QString, holds);
    QFETCH(QString, action);
    QFETCH(bool, written);
    const QString path = QStringLiteral("mode.ini");
    const QByteArray name = QFile::encodeName(path);
    QFile::remove(path);
    QString constants[2];
    if (holds != QLatin1String("numbers")) {
        QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("580317"), path));
        QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("61472953"), path));
        QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, QStringLiteral("39158026"), path));
    }
    if (holds != QLatin1String("codes"))
        QVERIFY(AccessChallenge::ReadConstants(path, constants));
    // Readable by all, and another user's where this test may give it one.
    QVERIFY(::chmod(name.constData(), 0644) == 0);
    if (::geteuid() == 0)
        QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
    const QByteArray content = FileBytes(path);
    struct stat before = {};
    QVERIFY(::stat(name.constData(), &before) == 0);

    if (action == QLatin1String("gate")) {
        QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("580317"), path));
    } else if (action == QLatin1String("answer")) {
        QCOMPARE(AccessChallenge::Answer(AccessChallenge::Make(), AccessChallenge::kGateConstant, path).size(), 6);
    } else {
        QCOMPARE(AccessCodes::Store(AccessCodes::Threshold, QStringLiteral("246813"), path),
                 AccessCodes::StoreResult::Stored);
    }

    struct stat after = {};
    QVERIFY(::stat(name.constData(), &after) == 0);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (written) {
        QCOMPARE(after.st_mode & 07777, mode_t(0600));
        QVERIFY(FileBytes(path) != content);
        return;
    }
    // Nothing of the file changed: not its mode, its content, nor any of
    // its times but the last read.
    QCOMPARE(after.st_mode & 07777, mode_t(0644));
    QCOMPARE(FileBytes(path), content);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
    QCOMPARE(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
}

void TestAccessChallenge::answerFollowsChallengeAndConstant()
{
    const QString path = QStringLiteral("fixed.ini");
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Challenge/constant0", "123456");
        s.setValue("Challenge/constant1", "not a number");
    }
    const QString challenge = QStringLiteral("0a1b2c3d4e");
    const QString first = AccessChallenge::Answer(challenge, 0, path);
    QCOMPARE(first.size(), 6);
    QCOMPARE(AccessChallenge::Answer(challenge, 0, path), first);
    QVERIFY(AccessChallenge::Answer(QStringLiteral("0a1b2c3d4f"), 0, path) != first);

    // The broken constant is replaced; the good one is kept.
    QString constants[2];
    QVERIFY(AccessChallenge::ReadConstants(path, constants));
    QCOMPARE(constants[0], QStringLiteral("123456"));
    QCOMPARE(constants[1].size(), 6);

    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue("Challenge/constant0", "654321");
    }
    QVERIFY(AccessChallenge::Answer(challenge, 0, path) != first);
}

void TestAccessChallenge::foreignChallengeHasNoAnswer()
{
    const QString path = QStringLiteral("foreign.ini");
    QVERIFY(AccessChallenge::Answer(QStringLiteral("0a1b2c3d4"), 0, path).isEmpty());
    QVERIFY(AccessChallenge::Answer(QStringLiteral("0a1b2c3d4z"), 0, path).isEmpty());
    QVERIFY(AccessChallenge::Answer(QStringLiteral("0a1b2c3d4e"), 2, path).isEmpty());
    QCOMPARE(AccessChallenge::Answer(QStringLiteral("0a1b2c3d4e"), 1, path).size(), 6);
}

void TestAccessChallenge::constantsKeepTheCodes_data()
{
    // What stands at the file's place: "codes" (a keeper's threshold code,
    // the others as the gate leaves them, no constants) or "directory".
    QTest::addColumn<QString>("before");
    // A full disk: no file grows past half the size of the file as it was
    // (the old file keeps its room until the new one replaces it).
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("written");

    QTest::newRow("codes, full disk") << "codes" << true << false;
    QTest::newRow("codes, room") << "codes" << false << true;
    QTest::newRow("a directory at the file's place") << "directory" << false << false;
}

void TestAccessChallenge::constantsKeepTheCodes()
{
    QFETCH(QString, before);
    QFETCH(bool, fullDisk);
    QFETCH(bool, written);
    const QString path = QStringLiteral("codes.ini");
    const QString code = QStringLiteral("246813");
    const QString thresholdDefault = QStringLiteral("39158026");
    QFile::remove(path);
    QDir(path).removeRecursively();

    QByteArray content;
    if (before == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(AccessCodes::Matches(AccessCodes::Advanced, QStringLiteral("580317"), path));
        QVERIFY(AccessCodes::Matches(AccessCodes::Factory, QStringLiteral("61472953"), path));
        QCOMPARE(AccessCodes::Store(AccessCodes::Threshold, code, path), AccessCodes::StoreResult::Stored);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        content = file.readAll();
        QVERIFY(!content.contains("Challenge"));
    }
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    const QStringList entries = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QString constants[2];
    bool ok = false;
    if (fullDisk) {
        const FileSizeLimit limit{rlim_t(content.size() / 2)};
        QVERIFY(limit.IsSet());
        ok = AccessChallenge::ReadConstants(path, constants);
    } else {
        ok = AccessChallenge::ReadConstants(path, constants);
    }
    QCOMPARE(ok, written);
    // No copy or lock is left beside the file.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);

    if (before == QLatin1String("directory")) {
        QVERIFY(!AccessCodes::Matches(AccessCodes::Threshold, thresholdDefault, path));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QFileInfo(path).permissions(), permissions);
        QVERIFY(QDir(path).isEmpty());
        return;
    }
    QVERIFY(ReadAgain(path));
    if (written) {
        QString again[2];
        QVERIFY(AccessChallenge::ReadConstants(path, again));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(constants[i].size(), 6);
            QCOMPARE(again[i], constants[i]);
        }
        QCOMPARE(QFileInfo(path).permissions() & 0xF0FF, kOwnerOnly);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        QCOMPARE(QFileInfo(path).permissions(), permissions);
    }
    QVERIFY(AccessCodes::Matches(AccessCodes::Threshold, code, path));
    QVERIFY(!AccessCodes::Matches(AccessCodes::Threshold, thresholdDefault, path));
}

QTEST_GUILESS_MAIN(TestAccessChallenge)
#include "tst_accesschallenge.moc"
