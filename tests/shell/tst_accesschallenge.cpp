// The settings gate's challenge and answer: the constants come from an
// owner-only settings file and never reach the log.
#include "shell/AccessChallenge.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

namespace {
QStringList g_logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_logged << text;
}
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

class TestAccessChallenge : public QObject
{
    Q_OBJECT
private slots:
    void challengeUsesTheAlphabet();
    void constantsAreMadeOwnerOnlyAndNeverLogged();
    void answerFollowsChallengeAndConstant();
    void foreignChallengeHasNoAnswer();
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

    // A file left readable by others is closed again; its constants stay.
    QVERIFY(QFile(path).setPermissions(kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QString again[2];
    QVERIFY(AccessChallenge::ReadConstants(path, again));
    QCOMPARE(again[0], constants[0]);
    QCOMPARE(again[1], constants[1]);
    QCOMPARE(QFile(path).permissions() & 0xF0FF, kOwnerOnly);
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

QTEST_GUILESS_MAIN(TestAccessChallenge)
#include "tst_accesschallenge.moc"
