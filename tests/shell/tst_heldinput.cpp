// The guard against presses made while a send-and-wait holds the GUI
// thread: such presses are dropped with everything that belongs to them,
// a release whose press was delivered always arrives, presses after the
// settling time act again, and a wait beyond 300 ms shows the busy cursor
// only while it lasts.

#include "core/SendWaitHook.h"
#include "shell/HeldInputGuard.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

void PostMouse(QWidget* key, QEvent::Type type)
{
    QWidget* top = key->window();
    const QPointF local = key->mapTo(top, key->rect().center());
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QCoreApplication::postEvent(top->windowHandle(),
                                new QMouseEvent(type, local, local, top->mapToGlobal(local.toPoint()),
                                                Qt::LeftButton, buttons, Qt::NoModifier));
}

void PostKey(QWidget* top, QEvent::Type type, bool autoRepeat = false)
{
    QCoreApplication::postEvent(top->windowHandle(),
                                new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                                              autoRepeat));
}

QCursor* Override()
{
    return QGuiApplication::overrideCursor();
}

} // namespace

class TestHeldInput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pressesMadeDuringTheWaitAreDropped_data();
    void pressesMadeDuringTheWaitAreDropped();
    void releaseOfADeliveredPressArrives();
    void keysAndTheirRepeatsAreDropped();
    void longWaitShowsTheBusyCursor();
    void workerThreadsAreNotReported();

private:
    // A wait of the GUI thread as the senders report it; `during` runs
    // while the thread is held.
    void Hold(const std::function<void()>& during);
    // Until the screen has settled after the wait.
    void Settle() { QTRY_VERIFY(!m_guard->IsDropping()); }

    std::unique_ptr<HeldInputGuard> m_guard;
    std::unique_ptr<QWidget> m_window;
    QPushButton* m_key = nullptr;
    QPushButton* m_other = nullptr;
};

void TestHeldInput::init()
{
    m_guard = std::make_unique<HeldInputGuard>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 100);
    m_key = new QPushButton(QStringLiteral("key"), m_window.get());
    m_key->setGeometry(10, 10, 100, 60);
    m_other = new QPushButton(QStringLiteral("other"), m_window.get());
    m_other->setGeometry(150, 10, 100, 60);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestHeldInput::cleanup()
{
    m_window.reset();
    m_guard.reset();
    QCOMPARE(CurrentSendWaitHook(), nullptr);
}

void TestHeldInput::Hold(const std::function<void()>& during)
{
    SendWaitScope held;
    QCOMPARE(CurrentSendWaitHook(), m_guard.get());
    held.Wait([&](int) { during(); return true; }, 1000);
}

void TestHeldInput::pressesMadeDuringTheWaitAreDropped_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("press and release") << false;
    QTest::newRow("double click") << true;
}

void TestHeldInput::pressesMadeDuringTheWaitAreDropped()
{
    QFETCH(bool, doubleClick);
    QSignalSpy clicked(m_key, &QAbstractButton::clicked);
    Hold([&] {
        PostMouse(m_key, QEvent::MouseButtonPress);
        PostMouse(m_key, QEvent::MouseMove);
        PostMouse(m_key, QEvent::MouseButtonRelease);
        if (doubleClick) {
            PostMouse(m_key, QEvent::MouseButtonDblClick);
            PostMouse(m_key, QEvent::MouseButtonRelease);
        }
    });
    QTest::qWait(20);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!m_key->isDown());
    QCOMPARE(m_guard->DroppedPresses(), doubleClick ? 2 : 1);

    // Once the screen has settled, the next press acts.
    Settle();
    QVERIFY(!m_guard->IsDropping());
    PostMouse(m_key, QEvent::MouseButtonPress);
    PostMouse(m_key, QEvent::MouseButtonRelease);
    QTRY_COMPARE(clicked.count(), 1);
}

void TestHeldInput::releaseOfADeliveredPressArrives()
{
    // Pressed before the wait, let go during it: the key must see its
    // release (a hold key stops the machine on it).
    QSignalSpy pressed(m_key, &QAbstractButton::pressed);
    QSignalSpy released(m_key, &QAbstractButton::released);
    PostMouse(m_key, QEvent::MouseButtonPress);
    QTRY_COMPARE(pressed.count(), 1);
    Hold([&] {
        PostMouse(m_key, QEvent::MouseButtonRelease);
        // and a tap elsewhere, made during the wait
        PostMouse(m_other, QEvent::MouseButtonPress);
        PostMouse(m_other, QEvent::MouseButtonRelease);
    });
    QTRY_COMPARE(released.count(), 1);
    QVERIFY(!m_key->isDown());
    QVERIFY(!m_other->isDown());
    QCOMPARE(m_guard->DroppedPresses(), 1);
}

void TestHeldInput::keysAndTheirRepeatsAreDropped()
{
    m_key->setFocus();
    QSignalSpy clicked(m_key, &QAbstractButton::clicked);
    Hold([&] {
        PostKey(m_window.get(), QEvent::KeyPress);
        PostKey(m_window.get(), QEvent::KeyRelease, true);
        PostKey(m_window.get(), QEvent::KeyPress, true);
    });
    Settle();
    // The repeats of the dropped press go on after the settling time,
    // and its final release too.
    PostKey(m_window.get(), QEvent::KeyRelease, true);
    PostKey(m_window.get(), QEvent::KeyPress, true);
    PostKey(m_window.get(), QEvent::KeyRelease);
    QTest::qWait(20);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!m_key->isDown());
    QCOMPARE(m_guard->DroppedPresses(), 1);

    PostKey(m_window.get(), QEvent::KeyPress);
    PostKey(m_window.get(), QEvent::KeyRelease);
    QTRY_COMPARE(clicked.count(), 1);
}

void TestHeldInput::longWaitShowsTheBusyCursor()
{
    QCOMPARE(Override(), nullptr);
    {
        // Answered within 300 ms: nothing shown, the wait is one call.
        SendWaitScope held;
        QList<int> slices;
        QVERIFY(held.Wait([&](int ms) { slices << ms; return true; }, 1000));
        QCOMPARE(slices.size(), 1);
        QVERIFY(slices[0] <= SendWaitHook::kLongWaitMs);
        QCOMPARE(Override(), nullptr);
    }
    {
        // Unanswered: the first try is split at 300 ms, the busy cursor
        // stands from then on, the next try waits whole.
        QElapsedTimer clock; // runs a little longer than the send's own
        clock.start();
        SendWaitScope held;
        QList<int> slices;
        QList<bool> busy;
        qint64 firstAt = -1;
        const auto wait = [&](int ms) {
            if (firstAt < 0)
                firstAt = clock.elapsed();
            slices << ms;
            busy << (Override() && Override()->shape() == Qt::WaitCursor);
            QThread::msleep(ulong(ms));
            return false;
        };
        QVERIFY(!held.Wait(wait, 500));
        QVERIFY(!held.Wait(wait, 500));
        QCOMPARE(slices.size(), 3);
        // Split at the mark: what was left of the first 300 ms.
        QVERIFY2(slices[0] <= 300 && slices[0] >= 300 - firstAt,
                 qPrintable(QStringLiteral("%1 ms after %2 ms").arg(slices[0]).arg(firstAt)));
        QCOMPARE(slices[0] + slices[1], 500);
        QCOMPARE(slices[2], 500);
        QCOMPARE(busy, (QList<bool>{false, true, true}));
        QVERIFY(m_guard->IsBusyShown());
    }
    QCOMPARE(Override(), nullptr);
    QVERIFY(!m_guard->IsBusyShown());
}

void TestHeldInput::workerThreadsAreNotReported()
{
    // A worker's wait holds no screen: no busy cursor, nothing dropped.
    bool ranOnWorker = false;
    QThread* worker = QThread::create([&] {
        SendWaitScope held;
        held.Wait([&](int ms) { QThread::msleep(ulong(ms)); return false; }, 400);
        ranOnWorker = true;
    });
    worker->start();
    QVERIFY(worker->wait(3000));
    delete worker;
    QVERIFY(ranOnWorker);
    QVERIFY(!m_guard->IsDropping());
    QVERIFY(!m_guard->IsBusyShown());
}

QTEST_MAIN(TestHeldInput)
#include "tst_heldinput.moc"
