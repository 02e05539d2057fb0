#pragma once
// What `smt` takes on its command line; shown for anything else.

#include <iosfwd>

namespace Usage {

// The status of a command line refused.
constexpr int kExit = 2;

// Writes the usage to `err` and returns kExit.
int Show(std::ostream& err);

// True when every argument after the program's name is one of Qt's own
// options, with its value where it takes one ("-platform offscreen",
// "-style=Fusion", "--reverse"): what the application object takes. Decided
// before that object is made, which needs a display.
bool OnlyQtOptions(int argc, const char* const* argv);

} // namespace Usage
