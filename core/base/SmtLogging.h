#pragma once
// The logging categories of the debug lines. Every category writes its
// debug lines unless the rules turn it off: `make run` starts with
// "smt.*.debug=false" and QT_LOGGING_RULES adds to that, for example
//     QT_LOGGING_RULES="smt.vision.debug=true" make run

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLink)      // smt.link: the port, the self-check, valued commands, waits run out
Q_DECLARE_LOGGING_CATEGORY(lcMachine)   // smt.machine: machine state, run data, transforms
Q_DECLARE_LOGGING_CATEGORY(lcVision)    // smt.vision: cameras and measurements
Q_DECLARE_LOGGING_CATEGORY(lcShell)     // smt.shell: main window, disks, dialogs
Q_DECLARE_LOGGING_CATEGORY(lcInput)     // smt.input: presses dropped while the screen was held
Q_DECLARE_LOGGING_CATEGORY(lcRun)       // smt.run: run and manual pages
