#pragma once
// Scroll bars a finger can work: the bars of a scroll area become as thick
// as a touch key (40 px), and with them their arrow buttons, which the
// platform style draws 14 px wide whatever thickness the style sheet gives
// the bar.

class QAbstractScrollArea;

void UseTouchScrollBars(QAbstractScrollArea* area);
