#pragma once
// A listener on the controller's single commands, chained after the answer
// already in place: that answer (or the plain acknowledgement) goes out
// first, then whatever the listener reports for each command of the frame.
// The answer before it is put back when the hook goes.

#include "tools/ctrlsim/FrameResponder.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

class CtrlSim;

class SimCommandHook
{
public:
    // number and first value byte (0 when none) of one command.
    using Reports = std::function<QList<QByteArray>(quint16 number, quint8 value)>;

    SimCommandHook(CtrlSim& sim, Reports reports);
    ~SimCommandHook();
    SimCommandHook(const SimCommandHook&) = delete;
    SimCommandHook& operator=(const SimCommandHook&) = delete;

    // The commands of a single-command frame (u16 number, count, value
    // bytes): number and first value byte (0 when none).
    static QList<QPair<quint16, quint8>> CommandValues(const QByteArray& data);

private:
    CtrlSim& m_sim;
    FrameResponder::Answer m_previous;
};
