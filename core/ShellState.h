#pragma once
// What the machine core needs of the main window, without knowing it: the
// page on top of the page history, the vision request members the
// receive loop fills in and the at-target flag, besides what the frames to the
// controller read (MainWindowValues: the measured correction and the two
// words of the main-window block). The main window implements ShellState
// and registers itself with ShellAccess::Register once it is built, which
// installs its MainWindowValues as well; it unregisters
// (Register(nullptr)) before it is deleted. Tests register a fake.
//
// ShellAccess is called from the receive loop as well as the GUI
// thread: while no main window is registered every call reports false (or
// -1) and writes nothing. Register(nullptr) returns only once no call into
// the main window is in flight, so it may be deleted right after.

#include "core/MainWindowValues.h"

#include <QtGlobal>

// The run page's id, the main window's and the core's alike: while the run
// page is on top of the page history the receive loop feeds the controller
// the components it asks for.
constexpr int kRunPageId = 3;

class ShellState : public MainWindowValues
{
public:
    virtual ~ShellState();

    // Page id of the page on top of the page history (kRunPageId for the
    // run page).
    virtual int CurrentPageId() const = 0;
    // The component the controller asks to have measured: its nominal angle
    // in degrees (m_fVisualAngle) and its stack number 0-255
    // (m_nVisualStack). Called on the receive loop.
    virtual void SetVisualRequest(float angleDegrees, int stack) = 0;
    // m_bAtTarget. Called on the receive loop once the head reports it has
    // reached its target.
    virtual void SetAtTarget(bool atTarget) = 0;
};

class ShellAccess
{
public:
    // Registers the main window (not owned) and its MainWindowValues; null
    // unregisters both.
    static void Register(ShellState* shell);
    static bool IsPresent();

    // -1 while no main window is registered.
    static int CurrentPageId();
    static bool SetVisualRequest(float angleDegrees, int stack);
    static bool SetAtTarget(bool atTarget);
};
