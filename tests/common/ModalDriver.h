#pragma once
// Drives modal dialogs from a test, so code that calls exec() can be run
// to the end. Schedule the answer before the call that opens the dialog:
//
//     ModalDriver::WhenModal([](QWidget* dlg) {
//         ModalDriver::Press(dlg, {"1", "2", "确定"});
//     });
//     QCOMPARE(pad.exec(), 1);
//
// WhenModal waits (from the event loop) for a modal widget other than the
// one active when it was called, then runs the action on it once.
//
// Chains: a press that opens a dialog returns when that dialog has closed
// (its exec() runs inside the press), so an action schedules the inner
// dialog's answer before pressing the key that opens it. A press that
// closes the current dialog returns at once; what the caller then opens
// (a refusal tip after the keypad, say) is answered by a watcher scheduled
// inside the closing dialog's action, and a watcher for a dialog that may
// not come is cancelled once the outer press has returned.
//
// A check that fails inside an action ends the test there: the dialog the
// action was given is rejected, and so is every dialog that opens after it
// until the test function has returned, so no exec() waits for an answer
// that will not come.

#include "tests/common/TimeScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

namespace ModalDriver {

// Owner of the pending watchers, so they can be dropped together.
inline QObject& Watchers()
{
    static QObject owner;
    return owner;
}

using Pending = QPointer<QTimer>;

// How often the watchers look for a dialog.
constexpr int kLookMs = 5;

// Closes `w` as its own cancel would: a dialog is rejected.
inline void CloseDialog(QWidget* w)
{
    if (auto* dlg = qobject_cast<QDialog*>(w))
        dlg->reject();
    else
        w->close();
}

// For a test that failed: closes `dialog` (when still open) and every
// dialog that opens after it while the same test function (and data row)
// runs, its cleanup() included unless that cancels the watchers.
inline void EndFailedTest(QWidget* dialog)
{
    if (dialog && dialog->isVisible())
        CloseDialog(dialog);
    const QByteArray function = QTest::currentTestFunction();
    const QByteArray tag = QTest::currentDataTag();
    auto* sweeper = new QTimer(&Watchers());
    sweeper->setInterval(kLookMs);
    QObject::connect(sweeper, &QTimer::timeout, [sweeper, function, tag]() {
        if (!QTest::currentTestFailed() || QByteArray(QTest::currentTestFunction()) != function
            || QByteArray(QTest::currentDataTag()) != tag) {
            sweeper->stop();
            sweeper->deleteLater();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (qobject_cast<QDialog*>(w) && w->isVisible())
            CloseDialog(w);
    });
    sweeper->start();
}

// Runs `action`, a test's answer to the dialog `dialog`; when a check
// failed in it, ends the test (EndFailedTest). Every watcher runs its
// action through this.
inline void RunAction(QWidget* dialog, const std::function<void()>& action)
{
    QPointer<QWidget> open = dialog;
    action();
    if (QTest::currentTestFailed())
        EndFailedTest(open);
}

// Runs `action` on the next modal widget that opens. When none opens within
// `timeoutMs` (times TimeScale()) of the event loop's running, the watcher
// gives up with a warning: it looks every 5 ms and counts its looks, so a
// stretch in which the GUI thread runs no event loop (a window being built,
// a long step loop) does not use up its time. The result can be passed to
// Cancel() when the dialog turned out not to come (an expected refusal that
// did not happen, say), so the watcher cannot catch a later dialog.
inline Pending WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 10000)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(&Watchers());
    auto looks = std::make_shared<qint64>(0);
    timer->setInterval(kLookMs);
    const qint64 maxLooks = qint64(timeoutMs) * TimeScale() / kLookMs;
    QObject::connect(timer, &QTimer::timeout, [timer, before, action, looks, maxLooks]() {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != before && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            RunAction(w, [&action, w]() { action(w); });
            return;
        }
        if (++*looks > maxLooks) {
            timer->stop();
            timer->deleteLater();
            qWarning("ModalDriver: no modal dialog opened");
        }
    });
    timer->start();
    return Pending(timer);
}

inline void Cancel(const Pending& pending)
{
    if (pending) {
        pending->stop();
        pending->deleteLater();
    }
}

// Drops every watcher still waiting (for a test's cleanup()).
inline void CancelAll()
{
    for (QTimer* t : Watchers().findChildren<QTimer*>()) {
        t->stop();
        t->deleteLater();
    }
}

// The visible button of `w` whose caption is `text` (ignoring "&"), or null.
inline QAbstractButton* FindButton(QWidget* w, const QString& text)
{
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == text)
            return b;
    }
    return nullptr;
}

// Clicks the button captioned `text` in `w` with the mouse; a disabled
// button ignores the click as it would on the panel. False when there is
// no such button.
inline bool Press(QWidget* w, const QString& text)
{
    QAbstractButton* b = FindButton(w, text);
    if (!b) {
        qWarning("ModalDriver: no key \"%s\"", qPrintable(text));
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// Presses the keys one after the other; stops at the first that is missing
// or when the dialog has closed.
inline bool Press(QWidget* w, const QStringList& keys)
{
    QPointer<QWidget> dlg = w;
    for (const QString& k : keys) {
        if (!dlg || !dlg->isVisible() || !Press(dlg, k))
            return false;
    }
    return true;
}

// Presses one key per character of `chars` ("12.5" presses "1" "2" "." "5").
inline bool Type(QWidget* w, const QString& chars)
{
    QStringList keys;
    for (const QChar c : chars)
        keys << QString(c);
    return Press(w, keys);
}

// The first line edit of `w` (the entry line of the keypads).
inline QLineEdit* Entry(QWidget* w)
{
    return w->findChild<QLineEdit*>();
}

// Answers the next modal dialog by pressing `keys` in it.
inline Pending Answer(const QStringList& keys)
{
    return WhenModal([keys](QWidget* w) { Press(w, keys); });
}

} // namespace ModalDriver
