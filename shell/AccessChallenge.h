#pragma once
// The challenge the settings gate shows and the answer it expects. The
// challenge is 10 characters drawn at random from a 17-character alphabet;
// the answer is a 6-digit number derived from the challenge and one of two
// 6-digit constants. The constants are kept in the access settings file
// ("access.ini" in the working directory, readable and writable by its
// owner only, shell/AccessFile.h) beside the gate's codes; when the file or
// a constant is missing, new random constants are written, both in one
// write that is whole or not at all. Neither the constants nor the answers
// are ever logged.

#include <QString>

namespace AccessChallenge {

constexpr int kLength = 10;
constexpr int kAnswerDigits = 6;
// Digits and lower-case letters, 17 in all.
extern const char kAlphabet[];

QString DefaultSettingsPath();

// A new challenge.
QString Make();

// The expected answer to `challenge` with constant `which` (0 or 1) of the
// settings file; empty when the challenge is not one of ours, `which` is
// out of range or the file cannot be read or written.
QString Answer(const QString& challenge, int which,
               const QString& settingsPath = DefaultSettingsPath());

// The constants of the settings file, creating or repairing it as needed
// and making it owner-only; false when that fails, and then the file's
// content is as it was (a missing file may be left made, empty).
bool ReadConstants(const QString& settingsPath, QString constants[2]);

} // namespace AccessChallenge
