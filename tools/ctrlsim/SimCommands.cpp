/*
 * Turns one text line into calls on the simulated machine, its alarms or its fault switches.
 * RunSimCommand splits the line into words and tries the verbs in turn; a branch for a verb with
 * arguments checks them as well, so a bad argument gets the same "unknown command" reply as a bad
 * verb. The alarm verbs go to RunAlarmCommand, which writes its own reply.
 */
#include "tools/ctrlsim/SimCommands.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QStringList>

#include <climits>

namespace {

// Takes exactly two words, the second "on" or "off"; the first is left for the caller to judge.
bool OnOff(const QStringList& words, bool* on)
{
    if (words.size() != 2)
        return false;
    if (words[1] == QLatin1String("on"))
        *on = true;
    else if (words[1] == QLatin1String("off"))
        *on = false;
    else
        return false;
    return true;
}

// Writes `out` only when the text is a whole number from min to max, both included, so the
// caller's default survives a refusal.
bool Number(const QString& text, int min, int max, int* out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return false;
    *out = value;
    return true;
}

// The longest delay "fault late" takes, in milliseconds.
constexpr int kLongestAckDelayMs = 60000;

// "fault ..." without its first word; false for a line it does not take.
bool SetFault(SimFaults& faults, const QStringList& words)
{
    if (words == QStringList{QStringLiteral("off")}) {
        faults.Reset();
        return true;
    }
    const QString& name = words.value(0);
    int n = 0;
    if (words.size() == 2 && name == QLatin1String("drop") && Number(words[1], 0, INT_MAX, &n)) {
        // Replaces the running countdown rather than adding to it, so "fault drop 0" ends it.
        faults.dropFirstAcks = n;
        return true;
    }
    if (words.size() == 2 && name == QLatin1String("late")
        && Number(words[1], 0, kLongestAckDelayMs, &n)) {
        faults.ackDelayMs = n;
        return true;
    }
    bool on = false;
    if (!OnOff(words, &on))
        return false;
    // visionacks is the one switch stored the other way round: "on" means acknowledge, which
    // clears unacknowledgedVisionAnswers.
    if (name == QLatin1String("silent"))
        faults.silent = on;
    else if (name == QLatin1String("garbage"))
        faults.garbageBetweenFrames = on;
    else if (name == QLatin1String("split"))
        faults.splitFrames = on;
    else if (name == QLatin1String("corrupt"))
        faults.corruptChecksum = on;
    else if (name == QLatin1String("visionacks"))
        faults.unacknowledgedVisionAnswers = !on;
    else
        return false;
    return true;
}

} // namespace

bool RunSimCommand(SimMachine& machine, const QString& line, QString* reply)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString dummy;
    QString& out = reply ? *reply : dummy;
    if (words.isEmpty()) {
        out = QStringLiteral("empty command");
        return false;
    }
    const QString& verb = words[0];
    bool on = false;
    int a = 0;
    // Stays -1, outside the 0 to 255 a STACK may have, when "measure" comes without one.
    int b = -1;
    bool sent = false;
    // The angle limits are those of qint16, so the cast below loses nothing; 4500 stands for 45.00
    // degrees.
    if (verb == QLatin1String("measure") && (words.size() == 2 || words.size() == 3)
        && Number(words[1], -32768, 32767, &a)
        && (words.size() == 2 || Number(words[2], 0, 255, &b))) {
        sent = machine.RequestMeasure(qint16(a), b);
    } else if (verb == QLatin1String("estop") && words.size() == 1) {
        sent = machine.RaiseEmergencyStop();
    } else if (verb == QLatin1String("release") && words.size() == 1) {
        // The state changes first and the status block goes out after it, as in the run state and
        // switch branches below.
        machine.SetBits(SimStatus::EmergencyStop, false);
        sent = machine.SendStatus();
    } else if (verb == QLatin1String("arrive") && words.size() == 1) {
        sent = machine.ReportArrival();
    } else if (words.size() == 1
               && (verb == QLatin1String("run") || verb == QLatin1String("step")
                   || verb == QLatin1String("pause") || verb == QLatin1String("stop"))) {
        machine.SetRunState(verb == QLatin1String("run")    ? SimStatus::Continuous
                            : verb == QLatin1String("step")  ? SimStatus::Step
                            : verb == QLatin1String("pause") ? SimStatus::Paused
                                                             : SimStatus::Stopped);
        sent = machine.SendStatus();
    } else if ((verb == QLatin1String("assist") || verb == QLatin1String("detect"))
               && OnOff(words, &on)) {
        machine.SetBits(verb == QLatin1String("assist") ? SimStatus::VisuCalib
                                                        : SimStatus::VisualDetect,
                        on);
        sent = machine.SendStatus();
    } else if (IsAlarmCommand(verb)) {
        return RunAlarmCommand(machine.Alarms(), words, &out);
    } else if (verb == QLatin1String("fault") && SetFault(machine.Sim().Faults(), words.mid(1))) {
        // SetFault has already acted inside the condition; no frame goes out here, so `sent` only
        // selects the "ok" reply.
        sent = true;
    } else {
        out = QStringLiteral("unknown command: %1").arg(line.simplified());
        return false;
    }
    out = sent ? QStringLiteral("ok: %1").arg(line.simplified())
               : QStringLiteral("not sent: %1").arg(line.simplified());
    // A command that was understood but could not be sent still returns true; only the reply tells
    // the two apart.
    return true;
}
