#pragma once
// A key that opens a keypad for a value the controller keeps. Offline it
// shows the shared tip (OfflineRefusal.h) and opens no keypad. A typed
// value whose write never reached the port (or could not be built) gets
// the tip after the keypad, and the key changes nothing: the value shown
// stays, and the page is not marked changed. A write left unanswered
// counts as written: the controller may have taken it. GUI thread.

#include <QString>

namespace boost {
class any;
}

namespace ValueKey {

// True, after the offline tip, when the key must not open its keypad.
bool RefusedBeforeKeypad();

// Writes `value` to parameter `key` of `table`, waiting for the
// acknowledgement. The write's result (Machine::SendResult), and the tip
// when it says nothing was written (Machine::NothingWritten), as without a
// machine (Machine::SendNoLink).
int Write(const QString& key, int table, const boost::any& value);

// The same for a value the system table copy keeps as the program's own:
// `value` (in the parameter's shown unit) stored into the copy
// (Machine::SetSysParamVal), then the copy's bytes written, waiting for the
// acknowledgement. The same result and tip as Write. Offline nothing is
// stored; bytes stored and never written count as not the controller's
// until they are read again.
int WriteStored(const QString& key, double value);

} // namespace ValueKey
