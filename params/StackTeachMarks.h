#pragma once
// The stack pages mark the teach key of the stack (and group) last edited
// or taught blue, every other teach key grey.

class AeroButton;

namespace StackTeachMarks {
void Mark(AeroButton* button, bool touched);
} // namespace StackTeachMarks
