/*
 * Runs DlgWaiting against a fake link and checks what ends the wait: the arrival signal, the
 * arrival flag or the tick limit. init() installs the fake with a cleared flag before each test
 * and cleanup() takes it out again. The dialog returns Rejected in all these cases, so only
 * Arrived() tells an arrival from a time-out. Arrivals come from a second thread while the dialog
 * is open, or are set before it is built.
 */
#include "shell/DlgWaiting.h"
#include "shell/WaitingLink.h"
#include "tests/common/ModalDriver.h"

#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QtTest>
#include <atomic>

// Stands for the machine: its signal reports an arrival.
class FakeMachine : public QObject
{
    Q_OBJECT
signals:
    void MachineAtTargetPos();
};

class FakeLink : public WaitingLink
{
public:
    QObject* ArrivalSource() override { return machine; }
    // Reads and clears in one atomic step, so an arrival set by the other thread in between is not
    // lost and none is reported twice.
    bool TakeAtTarget() override { return atTarget.exchange(false); }
    void ClearAtTarget() override { atTarget = false; }
    bool PositionWords(qint32 w[4]) override
    {
        // Without a machine the link counts as offline, and w is left unwritten.
        if (!machine)
            return false;
        std::copy(words, words + 4, w);
        return true;
    }
    QObject* machine = nullptr;
    std::atomic<bool> atTarget{false};
    qint32 words[4] = {0, 0, 0, 0};
};

class TestDlgWaiting : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        link.machine = &machine;
        link.atTarget = false;
        SetWaitingLink(&link);
    }
    void cleanup()
    {
        SetWaitingLink(nullptr);
        ModalDriver::CancelAll();
    }
    void closesOnArrivalSignalledFromLinkThread();
    void closesOnFlagSetFromLinkThread();
    void arrivalBeforeTheDialogEndsItAtTheFirstTick();
    void forgottenArrivalDoesNotEndTheWait();
    void tickLimitEndsTheWaitAsTimeOut();
    void showsHeadPosition();

private:
    // Runs `work` on another thread once the dialog is open.
    static void FromLinkThread(std::function<void()> work)
    {
        ModalDriver::WhenModal([work](QWidget*) {
            // Started only once the dialog is open, so the arrival meets a running wait. The
            // thread object deletes itself when finished, as nobody keeps the pointer.
            QThread* t = QThread::create(work);
            QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
            t->start();
        });
    }

    FakeMachine machine;
    FakeLink link;
};

void TestDlgWaiting::closesOnArrivalSignalledFromLinkThread()
{
    DlgWaiting dlg;
    // Far out of reach, so that only the arrival can end the wait.
    dlg.m_nTickLimit = 100000;
    FromLinkThread([this] { emit machine.MachineAtTargetPos(); });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(dlg.Arrived());
}

void TestDlgWaiting::closesOnFlagSetFromLinkThread()
{
    DlgWaiting dlg;
    dlg.m_nTickLimit = 100000;
    FromLinkThread([this] { link.atTarget = true; });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(dlg.Arrived());
    // The dialog took the flag, so the same arrival cannot end the next wait.
    QVERIFY(!link.atTarget);
}

void TestDlgWaiting::arrivalBeforeTheDialogEndsItAtTheFirstTick()
{
    // The caller forgot earlier arrivals, sent the move, and the machine
    // arrived while the command was still being sent: before the dialog
    // was built, so only the flag tells.
    DlgWaiting::ForgetArrival();
    link.atTarget = true;
    DlgWaiting dlg;
    dlg.m_nTickLimit = 150;
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(dlg.Arrived());
    // The flag is looked at on the first tick, long before the limit of 150.
    QCOMPARE(dlg.m_nTicks, 1);
    QVERIFY(!link.atTarget);
}

void TestDlgWaiting::forgottenArrivalDoesNotEndTheWait()
{
    link.atTarget = true; // left over from a move nobody waited for
    DlgWaiting::ForgetArrival();
    DlgWaiting dlg;
    dlg.m_nTickLimit = 3;
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!dlg.Arrived());
    // The wait ends when the count exceeds the limit: with a limit of 3 that is tick 4.
    QCOMPARE(dlg.m_nTicks, 4);
}

void TestDlgWaiting::tickLimitEndsTheWaitAsTimeOut()
{
    link.machine = nullptr; // offline: only the tick limit ends it
    DlgWaiting dlg;
    dlg.m_strText = QStringLiteral("等待加载运行数据...");
    dlg.m_nTickLimit = 2;
    dlg.m_nMode = DlgWaiting::ModeKeepCaption;
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!dlg.Arrived());
    QCOMPARE(dlg.m_nTicks, 3);
    // The bar stays at the limit of 2 although the third tick was counted.
    QCOMPARE(dlg.findChild<QProgressBar*>("progressBar")->value(), 2);
    QCOMPARE(dlg.findChild<QLabel*>("label")->text(), dlg.m_strText);
    QCOMPARE(dlg.windowTitle(), dlg.m_strText);
}

void TestDlgWaiting::showsHeadPosition()
{
    // The expected text is the sum of words 0 and 2 and of words 1 and 3, in hundredths: 50 + 1200
    // = 1250 gives 12.50, and -100 - 200 = -300 gives -3.00.
    const qint32 words[4] = {50, -100, 1200, -200};
    std::copy(words, words + 4, link.words);
    DlgWaiting dlg;
    dlg.m_strText = QStringLiteral("caption");
    dlg.m_nTickLimit = 1;
    dlg.exec();
    // ModeKeepCaption is not set here, so the position takes the place of the caption.
    QCOMPARE(dlg.findChild<QLabel*>("label")->text(), QStringLiteral("(12.50,-3.00)"));
}

QTEST_MAIN(TestDlgWaiting)
#include "tst_dlgwaiting.moc"
