/*
 * Decides for each press reaching a window whether it is dropped, and remembers dropped ones so
 * that their later events go too. The send-wait hooks keep a nesting depth; when the outermost
 * wait ends, the guard waits for the dispatcher to signal that the loop runs again and then starts
 * the settling clock. IsDropping joins these three stages, and the mouse, touch and key filters
 * ask it only when a press begins.
 */
#include "shell/HeldInputGuard.h"

#include "core/base/SmtLogging.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTouchEvent>
#include <QWindow>

HeldInputGuard::HeldInputGuard(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        // Either dispatcher signal shows that the loop is running again, so both lead to the same
        // slot.
        if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(app->thread())) {
            connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &HeldInputGuard::OnEventLoop);
            connect(loop, &QAbstractEventDispatcher::awake, this, &HeldInputGuard::OnEventLoop);
        }
    }
    SetSendWaitHook(this);
}

HeldInputGuard::~HeldInputGuard()
{
    // Another guard may have registered since; its hook must stay in place.
    if (CurrentSendWaitHook() == this)
        SetSendWaitHook(nullptr);
    // Override cursors form a stack, so one left behind would keep the wait cursor up for good.
    if (m_bBusyShown)
        QGuiApplication::restoreOverrideCursor();
}

void HeldInputGuard::SendWaitBegins()
{
    ++m_nDepth;
}

void HeldInputGuard::SendWaitIsLong()
{
    // Pushes the cursor once per outermost wait, so one restore is enough. Without a
    // QGuiApplication there is no cursor to set.
    if (m_bBusyShown || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    m_bBusyShown = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void HeldInputGuard::SendWaitEnds()
{
    if (m_nDepth > 0)
        --m_nDepth;
    // An inner wait has ended but an outer one still holds the thread, so dropping and the busy
    // cursor go on.
    if (m_nDepth > 0)
        return;
    m_bAwaitLoop = true;
    if (m_bBusyShown) {
        m_bBusyShown = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void HeldInputGuard::OnEventLoop()
{
    if (!m_bAwaitLoop || m_nDepth > 0)
        return;
    // Cleared so that only the first signal after a wait starts the clock; later ones would keep
    // extending the settling time.
    m_bAwaitLoop = false;
    m_settle.start();
}

// The clock is invalid until a first wait has ended, so nothing is dropped before that. With 100
// ms of settling, a press 60 ms after the loop is back is dropped and one at 100 ms is delivered.
bool HeldInputGuard::IsDropping() const
{
    return m_nDepth > 0 || m_bAwaitLoop || (m_settle.isValid() && m_settle.elapsed() < kSettleMs);
}

void HeldInputGuard::CountDropped()
{
    ++m_nDropped;
    qCDebug(lcInput) << "press made while the screen was held: dropped";
}

bool HeldInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    // The application filter sees an event again when it is passed on to a widget; looking only at
    // windows keeps a press from being counted twice.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return FilterMouse(event);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return FilterTouch(event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FilterKey(event);
    default:
        return false;
    }
}

bool HeldInputGuard::FilterMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int button = int(mouse->button());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (IsDropping()) {
            m_droppedButtons |= button;
            CountDropped();
            return true;
        }
        // This press is delivered, so a mark left by an earlier dropped one must go, or its
        // release would be swallowed.
        m_droppedButtons &= ~button;
        return false;
    case QEvent::MouseButtonRelease:
        if (m_droppedButtons & button) {
            m_droppedButtons &= ~button;
            return true;
        }
        return false;
    default: // a move while a dropped press is down belongs to it
        return (int(mouse->buttons()) & m_droppedButtons) != 0;
    }
}

bool HeldInputGuard::FilterTouch(QEvent* event)
{
    auto* touch = static_cast<QTouchEvent*>(event);
    if (event->type() == QEvent::TouchCancel) {
        const bool had = !m_droppedTouches.isEmpty();
        m_droppedTouches.clear();
        return had;
    }
    if (event->type() == QEvent::TouchBegin && IsDropping()) {
        for (const QTouchEvent::TouchPoint& p : touch->touchPoints())
            m_droppedTouches.insert(p.id());
        CountDropped();
        event->accept(); // taken: no mouse press made up from it
        return true;
    }
    bool dropped = false;
    for (const QTouchEvent::TouchPoint& p : touch->touchPoints()) {
        if (!m_droppedTouches.contains(p.id()))
            continue;
        dropped = true;
        // The id is forgotten at release, since a later touch may use it again.
        if (event->type() == QEvent::TouchEnd || p.state() == Qt::TouchPointReleased)
            m_droppedTouches.remove(p.id());
    }
    if (dropped)
        event->accept();
    return dropped;
}

bool HeldInputGuard::FilterKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (event->type() == QEvent::KeyPress) {
        if (m_droppedKeys.contains(code))
            return true; // the repeats of a dropped press
        // Repeats of a key whose first press was delivered pass even during a drop, as they belong
        // to that press.
        if (key->isAutoRepeat() || !IsDropping())
            return false;
        m_droppedKeys.insert(code);
        CountDropped();
        return true;
    }
    if (!m_droppedKeys.contains(code))
        return false;
    // Auto-repeat sends releases between its presses; only the real release ends the dropped key.
    if (!key->isAutoRepeat())
        m_droppedKeys.remove(code);
    return true;
}
