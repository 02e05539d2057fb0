/*
 * Draws challenges and computes their answers from two constants kept in the access settings file.
 * Answer() checks the challenge, gets the constants through ReadConstants() and hashes the two
 * together. ReadConstants() first tries a plain read and goes on to a locked update only when a
 * constant is missing or malformed.
 */
#include "shell/AccessChallenge.h"

#include "shell/AccessFile.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstring>

namespace AccessChallenge {

const char kAlphabet[] = "0123456789abcdefg";

namespace {

const char* const kKeys[2] = {"Challenge/constant0", "Challenge/constant1"};

bool IsConstant(const QString& text)
{
    // Compared with ASCII '0' to '9', so digits of other scripts are refused.
    if (text.size() != kAnswerDigits)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString RandomDigits(int count)
{
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(QLatin1Char('0').unicode() + QRandomGenerator::system()->bounded(10));
    return digits;
}

} // namespace

bool IsChallenge(const QString& text)
{
    if (text.size() != kLength)
        return false;
    for (QChar c : text) {
        // Zero is ruled out first because strchr() also finds the terminating zero; codes above
        // 127 are ruled out before the cast to char could change them.
        if (c.unicode() == 0 || c.unicode() > 127 || !std::strchr(kAlphabet, char(c.unicode())))
            return false;
    }
    return true;
}

QString DefaultSettingsPath()
{
    return QStringLiteral("access.ini");
}

QString Make()
{
    // Leaves out the terminating zero, so bounded(n) yields indexes of real characters only.
    const int n = int(sizeof kAlphabet) - 1;
    QString challenge;
    for (int i = 0; i < kLength; ++i)
        challenge += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(n)]);
    return challenge;
}

bool ReadConstants(const QString& settingsPath, QString constants[2], bool* damaged)
{
    if (damaged)
        *damaged = false;
    // Both there: read without the file's lock.
    AccessFile::Values values;
    const AccessFile::Outcome read = AccessFile::Read(settingsPath, &values);
    if (read != AccessFile::Outcome::Unchanged && read != AccessFile::Outcome::Damaged)
        return false;
    bool complete = true;
    for (int i = 0; i < 2; ++i) {
        constants[i] = values.value(QLatin1String(kKeys[i]));
        complete = complete && IsConstant(constants[i]);
    }
    if (complete)
        return true;

    // Decided under the file's lock, both in one write, which keeps the
    // codes the file holds or changes nothing.
    bool made = false;
    // Looks again at the current values, as another process may have written them since the read
    // above. The array parameter is a pointer, so the captured copy still fills the caller's
    // array.
    const AccessFile::Outcome outcome = AccessFile::Update(
        settingsPath, [constants, &made](const AccessFile::Values& current, AccessFile::Values* changes) {
            for (int i = 0; i < 2; ++i) {
                constants[i] = current.value(QLatin1String(kKeys[i]));
                if (!IsConstant(constants[i])) {
                    constants[i] = RandomDigits(kAnswerDigits);
                    changes->insert(QLatin1String(kKeys[i]), constants[i]);
                    made = true;
                }
            }
            return true;
        });
    // New constants that a damaged file could not take are useless: the next call would draw
    // others.
    if (outcome == AccessFile::Outcome::Damaged && made && damaged)
        *damaged = true;
    // A damaged file still succeeds when it turned out to hold both constants under the lock.
    return outcome == AccessFile::Outcome::Written || outcome == AccessFile::Outcome::Unchanged
           || (outcome == AccessFile::Outcome::Damaged && !made);
}

QString Answer(const QString& challenge, int which, const QString& settingsPath, bool* damaged)
{
    if (damaged)
        *damaged = false;
    if (which < 0 || which > 1 || !IsChallenge(challenge))
        return QString();
    QString constants[2];
    if (!ReadConstants(settingsPath, constants, damaged))
        return QString();
    const QByteArray digest = QCryptographicHash::hash(
        challenge.toLatin1() + ':' + constants[which].toLatin1(), QCryptographicHash::Sha256);
    // The first four digest bytes as a big-endian number, cut to six digits: 00 0F 42 41 is
    // 1000001, which leaves 1 and is shown as 000001.
    const quint32 number = qFromBigEndian<quint32>(digest.constData()) % 1000000u;
    return QStringLiteral("%1").arg(number, kAnswerDigits, 10, QLatin1Char('0'));
}

} // namespace AccessChallenge
