#pragma once
// `smt --answer-challenge LINE`: prints the six-digit answer the settings
// gate takes for its challenge LINE, from this machine's constant in the
// access settings file (made when missing, AccessChallenge::ReadConstants),
// for whoever looks after the machine to give. Nothing else: no window, no
// controller link, nothing logged.

#include <QString>

#include <iosfwd>

namespace ChallengeAnswerOption {

constexpr char kOption[] = "--answer-challenge";
// Exit statuses: printed; the file could not be read or made, or it is
// damaged and lacks the numbers (never written then); refused (usage, or a
// line that is not one of the gate's).
enum Exit { kAnswered = 0, kNoFile = 1, kRefused = 2 };

// True when an argument begins with kOption.
bool Asked(int argc, const char* const* argv);

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const QString& settingsPath);

} // namespace ChallengeAnswerOption
