#pragma once
// What the operator is shown while a key's command fares one of the ways
// of LinkState: for as long as an OperatorWatch lives, the shared tips and
// questions go to `dialogs` (no window; the dialogs installed before come
// back after it) and each modal dialog shown is noted in `shown`. Press runs a key with the link in one state and keeps
// how many frames the controller received meanwhile.

#include "LinkState.h"
#include "RecordedDialogs.h"
#include "core/OfflineRefusal.h"

#include <functional>

class OperatorWatch
{
public:
    // Each question is answered with `answer` (OK when true).
    explicit OperatorWatch(bool answer = false)
        : dialogs(answer)
        , m_before(CurrentOperatorDialogs())
    {
        SetOperatorDialogs(&dialogs);
    }
    ~OperatorWatch() { SetOperatorDialogs(m_before); }
    OperatorWatch(const OperatorWatch&) = delete;
    OperatorWatch& operator=(const OperatorWatch&) = delete;

    void Press(CtrlSim& sim, int link, const std::function<void()>& key)
    {
        const LinkStateScope linkState(sim, link);
        key();
        received = sim.ReceivedCount();
    }

    RecordedDialogs dialogs;
    DialogsShown shown;
    int received = -1;

private:
    OperatorDialogs* m_before;
};

