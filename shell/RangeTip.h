#pragma once
// The refusal of a value typed outside its range: the keypad checks no
// range, so every caller that compares an entry with its limits refuses it
// with this one tip, in the current language, and keeps the old value.
// GUI thread; the tip goes through the operator dialogs (OperatorDialogs.h).

#include <QString>

// The tip's text: 参数设置不在范围内.
QString RangeTipText();
// The tip alone.
void ShowRangeTip();
// The tip followed by the keypad's prompt in brackets, for example
// 参数设置不在范围内(年(2010-2099)).
void ShowRangeTip(const QString& prompt);
