#include "calib/VisionPageSteps.h"

#include "core/Machine.h"
#include "shell/MachineMoves.h"
#include "shell/SysParamsSave.h"

#include <QObject>

namespace VisionPageSteps {

namespace {
enum { kSlowMs = 500, kLiveMs = 50 };
}

void StartTimers(QObject* page, int* slow, int* live)
{
    if (*slow <= 0)
        *slow = page->startTimer(kSlowMs);
    if (*live <= 0)
        *live = page->startTimer(kLiveMs);
}

void StopTimers(QObject* page, int* slow, int* live)
{
    for (int* id : {slow, live}) {
        if (*id > 0)
            page->killTimer(*id);
        *id = 0;
    }
}

void LampOn()
{
    MachineMoves::SendWaited("CmdULampOn");
}

void PumpAndVacuum()
{
    MachineMoves::SendWaited("CmdPumpOpen");
    MachineMoves::SendWaited("CmdTst1Vacuu");
}

void Hide(QObject* page, int* slow, int* live)
{
    StopTimers(page, slow, live);
    // No key asked for this store: it goes whenever the page is hidden,
    // under the page that comes next or as the window closes down, where a
    // tip would stand over a screen that did not ask. Its result is told to
    // nobody.
    if (g_pMachine)
        SysParamsSave::Send();
}

void Close(QObject* page, int* slow, int* live)
{
    StopTimers(page, slow, live);
    if (!g_pMachine)
        return;
    MachineMoves::SendWaited("CmdULampOff");
    MachineMoves::SendLeaveCommand(MachineMoves::Leave::PumpClose);
}

} // namespace VisionPageSteps
