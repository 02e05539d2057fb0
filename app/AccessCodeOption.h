#pragma once
// `smt --set-access-code advanced|factory|threshold`: sets one of the
// settings gate's codes (AccessCodes::Store) in the access settings file,
// in the manner of passwd, and nothing else: no window, no controller link,
// no other file. The new code is read twice: from a terminal with its echo
// off (the prompts on standard error), else as two lines of the input. The
// code is never written out, and the command logs nothing.

#include <QString>

#include <iosfwd>

namespace AccessCodeOption {

constexpr char kOption[] = "--set-access-code";
// Exit statuses: stored; not written (the file cannot be read or written,
// is damaged or cannot keep its owner; or the terminal's echo cannot be
// turned off); refused (usage, or a code that is empty, too long, not the
// same twice, not one the gate's keypad can type, or another page's code).
enum Exit { kStored = 0, kNotWritten = 1, kRefused = 2 };

// True when the command line is the option's: an argument begins with
// kOption (a misspelt form gets the usage instead of the window).
bool Asked(int argc, const char* const* argv);

// Where the code comes from and where the prompts and messages go.
// `terminalFd` is the terminal `in` reads, or -1 when it reads no terminal:
// then nothing is prompted. The prompts go to `err`.
struct S_Console
{
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    int terminalFd = -1;
};

// Runs the option of the command line against `settingsPath`; returns the
// exit status. On any refusal or failure the file is left as it was (absent
// when it was absent), and one line on `err` says why.
int Run(int argc, const char* const* argv, const S_Console& console, const QString& settingsPath);

} // namespace AccessCodeOption
