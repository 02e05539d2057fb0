// Touches made while a send-and-wait holds the screen, on the manual test
// page of the main window with a controller that stops acknowledging: a
// tap made during the wait is not delivered afterwards (it would send the
// machine to its origin), while the release of a hold key pressed before
// the wait still stops what the key started. The unanswered command is
// raised as alarm 90.

#include "../common/EventLogChecks.h"
#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "run/DebugPageRegistration.h"
#include "run/FormDebug.h"
#include "shell/AeroButton.h"
#include "shell/PageEntry.h"
#include "tests/common/TimeScale.h"

#include <QtTest>

#include <thread>

namespace {

enum : quint8 { kTypeCommand = 0x11 };

// Where a touch of `key` lands: the window it lies in and the centre of
// the key in that window and on the screen. Read on the GUI thread.
struct TouchPoint
{
    QWindow* window = nullptr;
    QPointF local;
    QPointF global;
};

TouchPoint TouchPointOf(QWidget* key)
{
    QWidget* top = key->window();
    const QPoint local = key->mapTo(top, key->rect().center());
    return TouchPoint{top->windowHandle(), local, top->mapToGlobal(local)};
}

// Posts a press or release of the left button at `at` to its window, as
// the window system queues a touch; safe from any thread.
void PostTouch(const TouchPoint& at, QEvent::Type type, int priority = Qt::NormalEventPriority)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(
        at.window, new QMouseEvent(type, at.local, at.local, at.global, Qt::LeftButton, buttons, Qt::NoModifier),
        priority);
}

} // namespace

class TestHeldScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tapDuringTheWaitIsNotDelivered();
    void releaseOfAHoldKeyPressedBeforeTheWaitIsDelivered();

private:
    int CommandsSent(const char* name) const;
    FormDebug* m_page = nullptr;
    MainWindowOnLink m_link;
};

void TestHeldScreen::init()
{
    RegisterDebugPage();
    QVERIFY(m_link.Open());
    m_link.window->resize(1024, 576);
    QVERIFY(m_link.window->OpenPage(kPageDebug));
    m_page = qobject_cast<FormDebug*>(m_link.window->CurrentPageEntry().page);
    QVERIFY(m_page);
    QVERIFY(QTest::qWaitForWindowExposed(m_link.window));
    QTest::qWait(300); // past the page's click guard
    m_link.sim->ClearReceived();
}

void TestHeldScreen::cleanup()
{
    ModalDriver::CancelAll();
    m_link.sim->Faults().Reset();
    m_link.Close();
}

int TestHeldScreen::CommandsSent(const char* name) const
{
    // A command is its number and value byte (on and off share a number).
    const int number = g_pMachine->GetCmdNumber(QString::fromLatin1(name), 50);
    quint8 code = 0;
    g_pMachine->GetCmdCode(QString::fromLatin1(name), 50, code);
    int n = 0;
    for (const ReceivedFrame& f : m_link.sim->Received()) {
        if (f.type == kTypeCommand && f.id == 50 && f.data.size() >= 4
            && (quint8(f.data[0]) | quint8(f.data[1]) << 8) == number && quint8(f.data[3]) == code)
            ++n;
    }
    return n;
}

void TestHeldScreen::tapDuringTheWaitIsNotDelivered()
{
    m_link.sim->Faults().dropAcks = true;
    // The lamp key's command waits three times a second for an answer;
    // meanwhile the operator taps the machine-origin key.
    const TouchPoint origin = TouchPointOf(m_page->m_pBtnMachineOrigin);
    const TouchPoint lamp = TouchPointOf(m_page->m_pBtnULight);
    // The tap is queued while the wait holds the screen and reaches the
    // window as soon as the event loop is back, ahead of what else queued
    // up meanwhile (the guard drops what comes within its settling time;
    // on a loaded machine the page's own queued updates could take longer).
    std::thread tapper([&] {
        // The lamp's command has gone out: the GUI thread waits for its
        // answer (three tries of a second each).
        for (int i = 0; i < 2000 && CommandsSent("CmdULampOn") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        PostTouch(origin, QEvent::MouseButtonPress, Qt::HighEventPriority);
        PostTouch(origin, QEvent::MouseButtonRelease, Qt::HighEventPriority);
    });
    PostTouch(lamp, QEvent::MouseButtonPress);
    PostTouch(lamp, QEvent::MouseButtonRelease);
    // The lamp's command gives up after its three tries: alarm 90.
    QTRY_VERIFY_WITH_TIMEOUT(EventLogChecks::HasAlarm(90), 15000 * TimeScale());
    tapper.join();
    QTRY_VERIFY(!m_link.window->m_heldInput.IsDropping());
    QTest::qWait(50);

    QCOMPARE(CommandsSent("CmdULampOn"), 3);
    QCOMPARE(CommandsSent("CmdToOrigZeroV"), 0);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_link.window->m_heldInput.DroppedPresses(), 1);
    QTRY_VERIFY(EventLogChecks::HasAlarm(90));

    // Once the screen is free again the same tap works: the screen has
    // and the lamp's unanswered tries have given up their places, so no
    // answer is in doubt.
    m_link.sim->Faults().dropAcks = false;
    QTRY_VERIFY(!m_link.window->m_heldInput.IsDropping());
    QTRY_COMPARE(g_pMachine->Answers().Outstanding(AckWaiters::Command), 0);
    ModalDriver::WhenModal([](QWidget* waiting) { static_cast<QDialog*>(waiting)->reject(); });
    PostTouch(origin, QEvent::MouseButtonPress);
    PostTouch(origin, QEvent::MouseButtonRelease);
    QTRY_COMPARE(CommandsSent("CmdToOrigZeroV"), 1);
}

void TestHeldScreen::releaseOfAHoldKeyPressedBeforeTheWaitIsDelivered()
{
    // The head goes down on the press, whose command is not answered at
    // first; the operator lets go while the GUI waits.
    m_link.sim->Faults().dropFirstAcks = 1;
    AeroButton* head = m_page->m_pBtnHead1;
    const TouchPoint headKey = TouchPointOf(head);
    std::thread releaser([&] {
        m_link.sim->WaitForReceived(1, 3000 * TimeScale());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        PostTouch(headKey, QEvent::MouseButtonRelease);
    });
    PostTouch(headKey, QEvent::MouseButtonPress);
    QTRY_VERIFY_WITH_TIMEOUT(CommandsSent("CmdTst1DMotionReset") >= 1, 5000 * TimeScale());
    releaser.join();
    QCOMPARE(CommandsSent("CmdTst1DMotion"), 2); // the second try was answered
    // The press's lost answer costs the reset nothing: it goes once.
    QTRY_COMPARE(g_pMachine->Answers().Outstanding(AckWaiters::Command), 0);
    QCOMPARE(CommandsSent("CmdTst1DMotionReset"), 1);
    QCOMPARE(m_link.window->m_heldInput.DroppedPresses(), 0);
    QVERIFY(!head->isDown());
}

QTEST_MAIN(TestHeldScreen)
#include "tst_heldscreen.moc"
