#pragma once
// The steps of main before and after the controller link is opened, kept
// apart so the tests run them as the program does.

#include "core/RecordsDbCheck.h"
#include "core/SystemSettings.h"

class QApplication;
class QTranslator;

// Codec, font "wenquanyi" 12, the style sheet "smt.qss", the message boxes,
// the translator chosen by SettingsFile (loaded from the working directory and
// installed even when it did not load), the system settings of SettingsFile
// into their globals, the help texts and the window icon. Returns the
// settings read.
S_SystemSettings SetUpApplication(QApplication& app, QTranslator& translator);

// The outcome of the start-up check of "smt.db" (CheckRecordsDatabase):
// when the file was damaged or cannot be written, raises alarm 94 on `log`
// (when given) and tells the operator. True when it was in order.
class EventLogInfo;
bool ReportRecordsDatabase(const S_RecordsDbCheck& check, EventLogInfo* log);

// The event log writer (after the check of "smt.db"), the pages of the page folders, and the main window,
// whose construction runs the self-check with the controller; then the
// style, the last work file of "workfile.ini", and the home page of the
// shown window.
void CreateMainWindow(const S_SystemSettings& settings);
