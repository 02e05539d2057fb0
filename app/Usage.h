#pragma once
// What `smt` takes on its command line; shown for anything else.

#include <iosfwd>

namespace Usage {

// The status of a command line refused.
constexpr int kExit = 2;

// Writes the usage to `err` and returns kExit.
int Show(std::ostream& err);

} // namespace Usage
