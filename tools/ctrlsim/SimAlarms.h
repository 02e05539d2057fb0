#pragma once
// The controller's machine alarms as conditions that stand until they are
// cleared: raising a code sends its alarm block once, when the condition
// begins; raising it again while it stands sends nothing; clearing it ends
// the condition, so the next raise reports it again. Commands of the
// command pipe (SimCommands.h):
//   alarm CODE [CODE ...]   raise each code (0 to 255), in order
//   clear [CODE ...]        end those conditions; without codes, all

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CtrlSim;

class SimAlarms
{
public:
    explicit SimAlarms(CtrlSim& sim);

    // Sends the block of each code that does not stand yet; the number sent.
    int Raise(const QList<quint8>& codes);
    // Ends the conditions of those codes; an empty list ends all.
    void Clear(const QList<quint8>& codes = {});
    // The standing codes, in the order they were raised.
    QList<quint8> Standing() const;

private:
    CtrlSim& m_sim;
    mutable QMutex m_lock;
    QList<quint8> m_standing;
};

// True for the verbs above.
bool IsAlarmCommand(const QString& verb);
// Carries out "alarm ..." or "clear ..."; false (reason in `reply`) for a
// line it does not understand.
bool RunAlarmCommand(SimAlarms& alarms, const QStringList& words, QString* reply);
