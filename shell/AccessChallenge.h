#pragma once
// The challenge the settings gate shows and the answer it expects. The
// challenge is 10 characters drawn at random from a 17-character alphabet;
// the answer is a 6-digit number derived from the challenge and one of two
// 6-digit constants. The constants are kept in the access settings file
// ("access.ini" in the working directory, written readable and writable
// by its owner only, shell/AccessFile.h) beside the gate's codes; when the
// file or a constant is missing, new random constants are written, both in
// one write that is whole or not at all, decided under the file's lock. Nothing
// here logs: neither the constants nor the answers ever reach a log.

#include <QString>

namespace AccessChallenge {

constexpr int kLength = 10;
constexpr int kAnswerDigits = 6;
// Digits and lower-case letters, 17 in all.
extern const char kAlphabet[];
// The constant whose answer the gate takes.
constexpr int kGateConstant = 0;

QString DefaultSettingsPath();

// A new challenge.
QString Make();
// True when `text` can be a challenge: kLength characters of kAlphabet.
bool IsChallenge(const QString& text);

// The expected answer to `challenge` with constant `which` (0 or 1) of the
// settings file; empty when the challenge is not one of ours, `which` is
// out of range or the constants cannot be read or made (`damaged` then
// says whether that is because the file is damaged and lacks one).
QString Answer(const QString& challenge, int which,
               const QString& settingsPath = DefaultSettingsPath(), bool* damaged = nullptr);

// The constants of the settings file, creating or repairing it as needed
// (the file written is owner-only); false when that fails, and then the
// file is as it was. Both there, the file is only read, without its lock,
// and left as it stands. A damaged file
// (shell/AccessFile.h) that holds both still gives them; one that lacks one
// is not written, gives none, and sets `damaged`.
bool ReadConstants(const QString& settingsPath, QString constants[2], bool* damaged = nullptr);

} // namespace AccessChallenge
