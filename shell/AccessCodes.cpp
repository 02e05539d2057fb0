/*
 * Checks and stores the access codes as salted PBKDF2 records, one settings key for each code.
 * Matches() reads the record, derives a hash from the entry with that record's salt and rounds,
 * and compares the two; a missing or malformed record is replaced by the default one. Store()
 * builds a new record and writes it only if no other code has the same text. Changes to the file
 * go through AccessFile::Update(), whose callback decides on the values current at that moment.
 */
#include "shell/AccessCodes.h"

#include "shell/AccessFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace AccessCodes {

namespace {

constexpr int kRounds = 10000;
// Has to stay a multiple of four, since Store() fills the salt in 32-bit words.
constexpr int kSaltBytes = 16;
const char kScheme[] = "pbkdf2-sha256";

// Indexed by Code, in the same order as the default records below.
const char* const kKeys[CodeCount] = {"AccessCodes/advanced", "AccessCodes/factory",
                                      "AccessCodes/threshold"};

// The records of the machine's default codes.
const char* const kDefaultRecords[CodeCount] = {
    "pbkdf2-sha256$10000$81ee5558ab7ca86dccac637a7fc2285b$"
    "fed6c557077018d3be215cde375d585177ee347f1e2502af4de8dc0978384296",
    "pbkdf2-sha256$10000$2ced4adcb02924d1c29d9be86f52f4b7$"
    "19746e9e00305480251907a88e147da5ffdce7c9d5bff35654a03ff95542c16d",
    "pbkdf2-sha256$10000$7847622af0a49d8659982a5b606f2411$"
    "26d38507be1435c3508b146559e73dcf7a54b1961f72c2ec7177db9e13b9841a",
};

// The parsed form of a stored text with four parts joined by '$': scheme, rounds, salt and hash,
// the last two in hex.
struct Record
{
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

// PBKDF2 with HMAC-SHA256, one 32-byte block.
QByteArray Derive(const QByteArray& password, const QByteArray& salt, int rounds)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The block number, 1, as four big-endian bytes. One block is enough because the hash kept is
    // as long as one SHA-256 result.
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < rounds; ++i) {
        // Clears the message but keeps the key, so each round is an HMAC of the previous result
        // under the same password.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    return out;
}

// Fills the record even when it returns false, so the caller must then discard or overwrite it.
bool Parse(const QString& text, Record* record)
{
    const QStringList parts = text.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    record->rounds = parts[1].toInt(&ok);
    record->salt = QByteArray::fromHex(parts[2].toLatin1());
    record->hash = QByteArray::fromHex(parts[3].toLatin1());
    // The upper limit on rounds keeps a mistyped file from stalling a check for a very long time.
    // fromHex() skips characters that are not hex, so a damaged hash shows up as a wrong length.
    return ok && record->rounds > 0 && record->rounds <= 1000000 && !record->salt.isEmpty()
           && record->hash.size() == 32;
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The record of `which` among `values`, the default one when it is missing
// or malformed; false then.
bool RecordOf(Code which, const AccessFile::Values& values, Record* record)
{
    if (Parse(values.value(QLatin1String(kKeys[which])), record))
        return true;
    // Overwrites whatever a failed parse left in the record.
    Parse(QLatin1String(kDefaultRecords[which]), record);
    return false;
}

bool IsCode(const QString& entry, const Record& record)
{
    // Uses the record's own rounds, so records made with another count than kRounds still match.
    return SameBytes(Derive(entry.toUtf8(), record.salt, record.rounds), record.hash);
}

QString FullPath(const QString& path)
{
    // Warnings then show which directory a relative path was resolved against.
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QString MakeRecord(const QString& code, const QByteArray& salt, int rounds)
{
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(Derive(code.toUtf8(), salt, rounds).toHex()));
}

// Tells whether a code could be entered again later: a minus only in first place, and at most one
// dot, or none when the keypad has no decimals. "1.2.3" has two dots and fails; an empty code
// passes.
bool KeypadCanType(const QString& code)
{
    if (code.size() > kMaxLength)
        return false;
    int dots = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('.'))
            ++dots;
        else if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(kKeypadMinus && c == QLatin1Char('-') && i == 0))
            return false;
    }
    return dots <= (kKeypadDecimals > 0 ? 1 : 0);
}

bool Matches(Code which, const QString& entry, const QString& settingsPath)
{
    if (entry.isEmpty() || which < 0 || which >= CodeCount)
        return false;
    Record record;
    // A record the file holds is checked without its lock; only a missing
    // one is written, under it.
    AccessFile::Values values;
    AccessFile::Outcome outcome = AccessFile::Read(settingsPath, &values);
    const bool read = outcome == AccessFile::Outcome::Unchanged || outcome == AccessFile::Outcome::Damaged;
    // A failed read skips the update and falls through to the switch, which reports it and refuses
    // the entry.
    if (!read || !RecordOf(which, values, &record)) {
        if (read)
            outcome = AccessFile::Update(
                settingsPath, [which, &record](const AccessFile::Values& current, AccessFile::Values* changes) {
                    // Looked up again under the lock: a record stored since the first read is
                    // kept, and it is the one the entry is compared with.
                    if (!RecordOf(which, current, &record))
                        changes->insert(QLatin1String(kKeys[which]), QLatin1String(kDefaultRecords[which]));
                    return true;
                });
    }
    switch (outcome) {
    // Damage alone does not refuse the entry: it is still compared with the record found, or with
    // the default one.
    case AccessFile::Outcome::Damaged:
        qWarning("access settings: %s is damaged (a line that is no setting); it is read, never written",
                 qPrintable(FullPath(settingsPath)));
        break;
    case AccessFile::Outcome::Written:
    case AccessFile::Outcome::Unchanged:
        break;
    case AccessFile::Outcome::Unreadable:
        qWarning("access settings: cannot read %s", qPrintable(FullPath(settingsPath)));
        return false;
    default:
        qWarning("access settings: cannot write %s", qPrintable(FullPath(settingsPath)));
        return false;
    }
    return IsCode(entry, record);
}

bool Readable(const QString& settingsPath)
{
    AccessFile::Values values;
    // A damaged file counts as readable, because its values can still be used.
    return AccessFile::Read(settingsPath, &values) != AccessFile::Outcome::Unreadable;
}

StoreResult Store(Code which, const QString& code, const QString& settingsPath)
{
    if (which < 0 || which >= CodeCount || code.isEmpty())
        return StoreResult::NotWritten;
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange() counts in 32-bit words: 16 / 4 = 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    // Derived before the update starts, so that this slow step does not prolong the time the file
    // is locked.
    const QString stored = MakeRecord(code, salt, kRounds);
    const AccessFile::Outcome outcome = AccessFile::Update(
        settingsPath, [which, &code, &stored](const AccessFile::Values& current, AccessFile::Values* changes) {
            for (int other = 0; other < CodeCount; ++other) {
                Record record;
                RecordOf(Code(other), current, &record);
                // Records have different salts and cannot be compared with each other, so the new
                // code itself is tried against each other record, defaults included. Returning
                // false leaves the file unwritten and comes back as Declined.
                if (other != which && IsCode(code, record))
                    return false;
            }
            changes->insert(QLatin1String(kKeys[which]), stored);
            return true;
        });
    switch (outcome) {
    case AccessFile::Outcome::Written:
    case AccessFile::Outcome::Unchanged:
        return StoreResult::Stored;
    // The callback declines for one reason only, a code already used for another purpose.
    case AccessFile::Outcome::Declined:
        return StoreResult::Shared;
    case AccessFile::Outcome::Damaged:
        return StoreResult::Damaged;
    case AccessFile::Outcome::NotOwner:
        return StoreResult::NotOwner;
    case AccessFile::Outcome::Unreadable:
    case AccessFile::Outcome::Failed:
        break;
    }
    return StoreResult::NotWritten;
}

} // namespace AccessCodes
