#pragma once
// What the two stack pages (IC trays and stacks) share.

namespace StackPages {

// Bytes of one read of the station records, from the first row a page
// shows: twelve records of 20 bytes.
enum { kStackBlockBytes = 240 };

} // namespace StackPages
