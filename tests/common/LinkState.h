#pragma once
// The ways a key's command can fare on its way to the simulated
// controller, for the rows of keys that must change nothing when the
// controller never got their command: taken as it should be; never written
// because the link is lost (offline); never written because the port
// refuses every write while the machine stays online; or written and never
// acknowledged; or the line's output stopped from outside (a second handle
// on the device, as an operator's terminal could), so that the port cannot
// hand on the key's bytes, closes under the write and the link is lost; or
// written to a controller that sends nothing at all, so that a read gets
// no bytes either.
// LinkStateScope puts the link into one of them, forgets what
// the controller received so far (once it has read everything written
// before), and puts it back when it goes. In every state but the first
// nothing answers, so the sends wait only a part of their product's waits
// (ShortSendWaits.h), with all their tries.

#include "core/Machine.h"
#include "core/MachineComm.h"
#include "tests/common/ShortSendWaits.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QFile>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

enum LinkState { LinkOnline, LinkOffline, LinkPortRefuses, LinkUnanswered, LinkLineStopped, LinkSilent };

class LinkStateScope
{
public:
    LinkStateScope(CtrlSim& sim, int state)
        : m_sim(sim)
        , m_waits(state != LinkOnline)
    {
        switch (state) {
        case LinkOffline:
            g_bOnline = false;
            break;
        case LinkPortRefuses:
            // Every write fails at once; no loss of the link is seen.
            if (g_pMachineComm)
                g_pMachineComm->Close();
            break;
        case LinkUnanswered:
            sim.Faults().dropAcks = true;
            break;
        case LinkSilent:
            sim.Faults().silent = true;
            break;
        default:
            break;
        }
        // A frame written just before (a poll) may still be on the line.
        if (!sim.WaitForLineRead(5000 * TimeScale()))
            qWarning("LinkStateScope: the controller did not read the line to its end");
        sim.ClearReceived();
        // Stopped once the line was read: the controller's mark could not
        // go down a stopped line.
        if (state == LinkLineStopped) {
            m_stopped = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (m_stopped < 0 || ::tcflow(m_stopped, TCOOFF) != 0)
                qWarning("LinkStateScope: the line's output could not be stopped");
        }
    }
    ~LinkStateScope()
    {
        m_waits.End(); // before anything can answer again
        if (m_stopped >= 0) {
            ::tcflow(m_stopped, TCOON);
            ::close(m_stopped);
        }
        g_bOnline = true;
        m_sim.Faults().Reset();
        if (g_pMachineComm && !g_pMachineComm->IsOpen())
            g_pMachineComm->OpenPort();
    }
    LinkStateScope(const LinkStateScope&) = delete;
    LinkStateScope& operator=(const LinkStateScope&) = delete;

    // Whether the controller can have taken what was sent.
    static bool Reaches(int state) { return state == LinkOnline || state == LinkUnanswered || state == LinkSilent; }

private:
    CtrlSim& m_sim;
    ShortSendWaits m_waits;
    int m_stopped = -1; // the outside handle that stopped the line
};
