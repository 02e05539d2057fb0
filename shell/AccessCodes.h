#pragma once
// The access codes of the settings gate: the advanced settings, factory
// settings and threshold codes. They are kept in the access settings file
// ("access.ini" of the challenge, written owner-only, shell/AccessFile.h,
// group "AccessCodes") as salted PBKDF2-HMAC-SHA256 records
// "pbkdf2-sha256$<rounds>$<salt>$<hash>" (salt and hash in hex), never in
// clear. A missing or unreadable record is replaced by the record of the
// machine's default code. An entry is checked by hashing it with the
// record's salt; neither entries nor codes are ever logged. Each code opens
// one page only: no two codes are the same.

#include <QString>

namespace AccessCodes {

enum Code { Advanced = 0, Factory = 1, Threshold = 2, CodeCount = 3 };

// The longest entry the gate takes, and so the longest code worth storing.
constexpr int kMaxLength = 10;

// How the gate sets its keypad (DlgParamNumSet) up: its '-' key off, any
// number of decimals within the entry's length.
constexpr bool kKeypadMinus = false;
constexpr int kKeypadDecimals = kMaxLength;

// True when the gate's keypad, set up as above, can type `code`: at most
// kMaxLength digits with at most one '.' among them (and a leading '-' only
// if kKeypadMinus). A code it cannot type would lock its page for good.
bool KeypadCanType(const QString& code);

// True when `entry` is the code `which` of the settings file, which is
// read without its lock. A missing or malformed record is replaced by the
// default one, decided and written under the file's lock; false when that
// write fails. A damaged file (shell/AccessFile.h) is read, the defaults
// standing in for what it lacks, never written. False when the file cannot
// be read. Failures are logged, with the file's full path.
bool Matches(Code which, const QString& entry, const QString& settingsPath);

// False when the settings file cannot be read (something other than a
// regular file at its place, say): then no code matches. An absent file is
// readable: it is made with the defaults. Logs nothing.
bool Readable(const QString& settingsPath);

enum class StoreResult {
    Stored,
    Shared,     // another code is the same (a default too): nothing changed
    Damaged,    // the file holds a line of no known form: nothing changed
    NotOwner,   // the file cannot be given its owner: nothing changed
    NotWritten, // the file cannot be read or written: nothing changed
};

// Replaces code `which` by `code`, under a new random salt, unless another
// code is the same; decided under the file's lock. Logs nothing.
StoreResult Store(Code which, const QString& code, const QString& settingsPath);

// The record of `code` under `salt` with `rounds` rounds.
QString MakeRecord(const QString& code, const QByteArray& salt, int rounds);

} // namespace AccessCodes
