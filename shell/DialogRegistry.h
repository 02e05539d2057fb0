#pragma once
// How the shell runs dialogs of the page folders without knowing them: a
// page folder registers a runner per dialog id at start-up (app/ calls the
// folders' registration functions); the shell runs it by id.

#include <QWidget>

#include <functional>

enum DialogId {
    kDialogEmergencyStop = 1, // run/DlgEmergencyStop
    kDialogPcbCalib = 2,      // calib/DlgPCBCalib on the loaded program, from the run page
    kDialogXYRateCalib = 3,   // calib/DlgXYRateCalib, from the machine-coordinate page
    kDialogPcbCalibEdit = 4,  // calib/DlgPCBCalib on the program being edited, from the edit page
};

// Builds the dialog with `parent`, runs it modally and destroys it; the
// result of exec().
using DialogRunner = std::function<int(QWidget* parent)>;

class DialogRegistry
{
public:
    // Replaces any runner of that id; an empty runner removes it.
    static void Register(int dialogId, DialogRunner runner);
    static bool Has(int dialogId);
    // The dialog's exec() result, or -1 when none is registered.
    static int Run(int dialogId, QWidget* parent);
};
