/*
 * Sets a teach key's fill colour, then requests the repaint showing it.
 */
#include "params/StackTeachMarks.h"

#include "shell/AeroButton.h"

namespace StackTeachMarks {

void Mark(AeroButton* button, bool touched)
{
    button->m_colorFill = touched ? QColor(0, 0, 255) : AeroButton::Grey();
    button->update();
}

} // namespace StackTeachMarks
