// The main window's 500 ms tick: the parameter blocks of the page on screen
// and the Alarm button.

#include "shell/FormSmt.h"

#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "shell/AeroButton.h"
#include "shell/PageTable.h"

namespace {
// Tick requests the current page's parameter blocks, then disables the Alarm button during a run
// or pause; the blink that follows does not depend on that, so a disabled button still flashes.
const QColor kAlarmRed(255, 0, 0);
} // namespace

void FormSmt::PollPageParams(const S_PageEntry& entry)
{
    if (!entry.page || !g_pMachine)
        return;
    for (const S_PollRequest& r : PageTable::PollRequests(entry.pageId))
        g_pMachine->SendRMachineParam(r.table, QString::fromLatin1(r.param), quint16(r.bytes), false);
}

void FormSmt::Tick()
{
    PollPageParams(m_curPage);
    if (!g_pMachine)
        return;

    if (g_pMachine->IsRunContinue() || g_pMachine->IsRunStep() || g_pMachine->IsPaused()) {
        m_pBtnAlarm->setEnabled(false);
    } else {
        m_pBtnAlarm->setEnabled(true);
        RefreshTopButtons();
    }

    const bool alarms = g_pEventLogInfo && g_pEventLogInfo->HasActiveAlarms();
    if (alarms) {
        m_bBlinking = true;
        // One flip per 500 ms tick shows red and grey for half a second each, a one-second cycle.
        m_bBlinkPhase = !m_bBlinkPhase;
        m_pBtnAlarm->m_colorFill = m_bBlinkPhase ? kAlarmRed : AeroButton::Grey();
        m_pBtnAlarm->update();
    } else if (m_bBlinking) {
        // The last alarm may clear on a red phase, so grey is restored once; clearing m_bBlinking
        // spares later ticks the repaint.
        m_pBtnAlarm->m_colorFill = AeroButton::Grey();
        m_pBtnAlarm->update();
        m_bBlinking = false;
    }
}
