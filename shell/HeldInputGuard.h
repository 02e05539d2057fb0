#pragma once
// Keeps what the operator pressed while a send-and-wait held the GUI
// thread from acting afterwards. The window system queues those presses;
// they would reach whatever the screen shows once the wait is over (a tap
// on the home page landing on the page that opens next). So every press
// (mouse button, touch, key) delivered after a wait, until the event loop
// has been back for a short settling time, is dropped, and with it the
// moves and the release that belong to it. A release whose press was
// delivered is always delivered: the hold keys stop the machine on it.
//
// A wait that lasts longer than SendWaitHook::kLongWaitMs shows the busy
// cursor until it ends.
//
// One instance filters the application's input; it registers itself as
// the senders' hook while it lives. Only events to top-level windows are
// looked at: that is where the window system delivers input.

#include "core/SendWaitHook.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>

class QEvent;

class HeldInputGuard : public QObject, public SendWaitHook
{
    Q_OBJECT
public:
    // Time after the event loop is back during which presses still count
    // as made during the wait.
    static constexpr int kSettleMs = 100;

    explicit HeldInputGuard(QObject* parent = nullptr);
    ~HeldInputGuard() override;

    void SendWaitBegins() override;
    void SendWaitIsLong() override;
    void SendWaitEnds() override;

    bool IsDropping() const;
    bool IsBusyShown() const { return m_bBusyShown; }
    // Presses dropped so far (for the log and the tests).
    int DroppedPresses() const { return m_nDropped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEventLoop();
    bool FilterMouse(QEvent* event);
    bool FilterTouch(QEvent* event);
    bool FilterKey(QEvent* event);
    void CountDropped();

    int m_nDepth = 0;
    bool m_bAwaitLoop = false;     // a wait ended, the loop is not back yet
    QElapsedTimer m_settle;        // since the loop came back
    bool m_bBusyShown = false;
    int m_nDropped = 0;
    int m_droppedButtons = 0;      // Qt::MouseButtons of dropped presses
    QSet<int> m_droppedTouches;    // touch point ids
    QSet<int> m_droppedKeys;       // key codes
};
