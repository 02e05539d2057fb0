#pragma once
// The access codes of the settings gate: the advanced settings, factory
// settings and threshold codes. They are kept in the access settings file
// (the owner-only "access.ini" of the challenge, shell/AccessFile.h, group
// "AccessCodes") as salted PBKDF2-HMAC-SHA256 records
// "pbkdf2-sha256$<rounds>$<salt>$<hash>" (salt and hash in hex), never in
// clear. A missing or unreadable record is replaced by the record of the
// machine's default code. An entry is checked by hashing it with the
// record's salt; neither entries nor codes are ever logged.

#include <QString>

namespace AccessCodes {

enum Code { Advanced = 0, Factory = 1, Threshold = 2, CodeCount = 3 };

// The longest entry the gate takes, and so the longest code worth storing.
constexpr int kMaxLength = 10;

// True when the gate's keypad (DlgParamNumSet) can type `code`: digits, at
// most one '.', and '-' only as the first character. A code it cannot type
// would lock its page for good.
bool KeypadCanType(const QString& code);

// True when `entry` is the code `which` of the settings file. The file is
// created or repaired first (owner-only); false when that fails.
bool Matches(Code which, const QString& entry, const QString& settingsPath);

// Replaces code `which` by `code`, under a new random salt; false when the
// file cannot be written, and then its content is as it was (a missing
// file may be left made, empty).
bool Store(Code which, const QString& code, const QString& settingsPath);

// The record of `code` under `salt` with `rounds` rounds.
QString MakeRecord(const QString& code, const QByteArray& salt, int rounds);

} // namespace AccessCodes
