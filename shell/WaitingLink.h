#pragma once
// What the waiting dialog needs of the machine and of the main window: the
// object whose signal MachineAtTargetPos() reports an arrival, the main
// window's arrival flag (set by the receive path, possibly from the
// receive loop) and the head position. The main window registers its
// implementation at start-up; without one the waiting dialog ends only by
// its tick limit.

#include <QtGlobal>

class QObject;

class WaitingLink
{
public:
    virtual ~WaitingLink();
    // The machine, whose signal MachineAtTargetPos() reports an arrival;
    // null while there is none (offline).
    virtual QObject* ArrivalSource() = 0;
    // Returns the arrival flag and clears it in one step.
    virtual bool TakeAtTarget() = 0;
    virtual void ClearAtTarget() = 0;
    // The first four words of the controller's position block (0.01 mm);
    // false while there is no machine.
    virtual bool PositionWords(qint32 words[4]) = 0;
};

void SetWaitingLink(WaitingLink* link);
WaitingLink* CurrentWaitingLink();
