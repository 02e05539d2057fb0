/*
 * Keeps the list of standing alarm codes and sends an alarm frame for each code newly added to it.
 * A command line goes through RunAlarmCommand, which parses the codes and calls Raise or Clear.
 * m_lock guards m_standing alone and is not held while a frame goes out.
 */
#include "tools/ctrlsim/SimAlarms.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"

#include <QMutexLocker>

SimAlarms::SimAlarms(CtrlSim& sim)
    : m_sim(sim)
{
}

int SimAlarms::Raise(const QList<quint8>& codes)
{
    int sent = 0;
    for (quint8 code : codes) {
        {
            QMutexLocker lock(&m_lock);
            if (m_standing.contains(code))
                continue;
            // Marked before the frame goes out, so a code given twice in one call is sent once:
            // {5, 5} gives one frame.
            m_standing.append(code);
        }
        if (m_sim.SendFrame(SimEvents::Alarm(code)))
            ++sent;
    }
    return sent;
}

void SimAlarms::Clear(const QList<quint8>& codes)
{
    QMutexLocker lock(&m_lock);
    if (codes.isEmpty()) {
        m_standing.clear();
        return;
    }
    for (quint8 code : codes)
        m_standing.removeAll(code);
}

QList<quint8> SimAlarms::Standing() const
{
    // A list of the caller's own (see CtrlSim::Received).
    QMutexLocker lock(&m_lock);
    return QList<quint8>(m_standing.cbegin(), m_standing.cend());
}

bool IsAlarmCommand(const QString& verb)
{
    return verb == QLatin1String("alarm") || verb == QLatin1String("clear");
}

bool RunAlarmCommand(SimAlarms& alarms, const QStringList& words, QString* reply)
{
    QString dummy;
    QString& out = reply ? *reply : dummy;
    const QString line = words.join(QLatin1Char(' '));
    QList<quint8> codes;
    for (int i = 1; i < words.size(); ++i) {
        bool ok = false;
        const int code = words[i].toInt(&ok);
        // The whole line is checked before anything is raised or cleared, so "alarm 3 300" changes
        // nothing, not even code 3.
        if (!ok || code < 0 || code > 255) {
            out = QStringLiteral("unknown command: %1").arg(line);
            return false;
        }
        codes << quint8(code);
    }
    if (words.value(0) == QLatin1String("alarm")) {
        if (codes.isEmpty()) {
            out = QStringLiteral("unknown command: %1").arg(line);
            return false;
        }
        const int sent = alarms.Raise(codes);
        out = QStringLiteral("ok: %1 (%2 sent)").arg(line).arg(sent);
        return true;
    }
    // Any first word other than "alarm" ends up here, so callers test the verb with IsAlarmCommand
    // first.
    alarms.Clear(codes);
    out = QStringLiteral("ok: %1").arg(line);
    return true;
}
