#pragma once
// What the two camera pages (the vision calibration page and the threshold
// page) share as they show, hide and close: their two timers (500 ms and
// 50 ms, each tick one live image), the up lamp, the pump and head 1's
// vacuum while the page is up, the controller's permanent store when it is
// hidden, and the lamp off and the pump closed when it goes. Each page
// calls them in its own order.

class QObject;

namespace VisionPageSteps {

// Starts the slow (500 ms) and the live (50 ms) timer of `page` where the
// id is not above 0, keeping their ids.
void StartTimers(QObject* page, int* slow, int* live);
// Stops the timers whose id is above 0; both ids become 0.
void StopTimers(QObject* page, int* slow, int* live);

// "CmdULampOn", waited (MachineMoves::SendWaited).
void LampOn();
// "CmdPumpOpen", then "CmdTst1Vacuu", each waited: the last of a show.
void PumpAndVacuum();

// The page hidden: the timers stopped, then the controller told to store
// its parameters permanently (SysParamsSave::Send, which shows nothing)
// when there is a machine.
void Hide(QObject* page, int* slow, int* live);
// The page closed: the timers stopped; with a machine "CmdULampOff",
// waited, then the pump's close as a page's leave command
// (MachineMoves::SendLeaveCommand).
void Close(QObject* page, int* slow, int* live);

} // namespace VisionPageSteps
