// The component send thread and the buffer-clear thread against the
// simulated controller.

#include "LinkFixture.h"
#include "tests/common/EventLogChecks.h"
#include "tests/common/QueuedRecorder.h"
#include "tests/common/TimeScale.h"

#include "core/EventLogInfo.h"
#include "core/FramePacker.h"
#include "core/MachineBufClrThread.h"
#include "core/MachineEcSendThread.h"
#include "core/ParamValue.h"
#include "core/PortWriteTestGate.h"
#include "program/ProgramRecords.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
enum : quint8 { kRead = 0x02, kCommand = 0x11, kWritePatches = 0x81, kPatch = 0x82 };

S_EComponent Component(quint16 id)
{
    S_EComponent ec;
    ec.ID = id;
    ec.X = 1000 * id;
    ec.Y = 2000 + id;
    return ec;
}

bool HasActiveAlarm(int code)
{
    for (const S_AlarmInfo& a : g_pEventLogInfo->ActiveAlarms()) {
        if (a.code == code)
            return true;
    }
    return false;
}

// The controller acts on each frame of this type and id as it comes, but
// sends its acknowledgement only when the next such frame comes (the last
// one's never).
void AnswerWhenTheNextComes(CtrlSim& sim, quint8 type, quint16 id)
{
    const FrameResponder::Answer answer = sim.Responder().Get(type, id);
    auto held = std::make_shared<QList<QByteArray>>(); // on the controller's thread only
    sim.Responder().On(type, id, [answer, held](const ReceivedFrame& frame) {
        const QList<QByteArray> due = *held;
        *held = answer(frame);
        return due;
    });
}
}

class TestMachineLinkThreads : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_link.Open()); }
    void cleanup() { m_link.Close(); }

    void componentsAndCommandEachTakeTheirOwnAck_data();
    void componentsAndCommandEachTakeTheirOwnAck();
    void unansweredComponentIsSentOnceAndAlarmed();
    void componentThePortRefuses_data();
    void componentThePortRefuses();
    void aControllerSlowerThanTheWait();
    void everySenderTakesItsOwnAck();
    void aCommandIsNotReleasedByANoWaitFramesAnswer();
    void aFrameIsPostedThenWrittenUnderTheWriteOrderLock_data();
    void aFrameIsPostedThenWrittenUnderTheWriteOrderLock();
    void othersWriteWhileASendWaits();
    void bufferClear();
    void aComponentTakenBeforeAClearDoesNotFollowIt();
    void tableCopiesAreReadWhole_data();
    void tableCopiesAreReadWhole();

private:
    QList<quint16> ComponentIds() const
    {
        QList<quint16> ids;
        for (const ReceivedFrame& f : m_link.Received(kPatch, 3))
            ids << quint16(quint8(f.data.at(4)) | quint8(f.data.at(5)) << 8);
        return ids;
    }

    LinkFixture m_link;
};

void TestMachineLinkThreads::componentsAndCommandEachTakeTheirOwnAck_data()
{
    QTest::addColumn<bool>("commandAcked");
    QTest::newRow("both acknowledged") << true;
    // A component's acknowledgement must not answer the command.
    QTest::newRow("command never acknowledged") << false;
}

void TestMachineLinkThreads::componentsAndCommandEachTakeTheirOwnAck()
{
    QFETCH(bool, commandAcked);
    if (!commandAcked)
        m_link.sim->Responder().On(kCommand, 50, [](const ReceivedFrame&) { return QList<QByteArray>(); });
    m_link.sim->Faults().ackDelayMs = 100;
    MessageLog::Clear();
    for (quint16 id = 1; id <= 3; ++id)
        m_link.machine->m_pEcSendThread->AddEc(Component(id));
    const int result = m_link.machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true);
    QCOMPARE(result, commandAcked ? 21 : int(Machine::SendNoAnswer));
    QTRY_COMPARE(m_link.sim->Tables().Components().size(), 3);

    // Every frame went out as often as its own acknowledgement asked.
    QCOMPARE(m_link.Received(kCommand, 50).size(), commandAcked ? 1 : 3);
    QCOMPARE(ComponentIds(), (QList<quint16>{1, 2, 3}));
    QCOMPARE(MessageLog::Count(QStringLiteral("not acknowledged")), 0);
}

void TestMachineLinkThreads::unansweredComponentIsSentOnceAndAlarmed()
{
    InstalledLog installed;
    EventLogInfo& log = installed.log;
    // The alarms as this thread receives them: the component thread logs them.
    QList<S_EventLog> logged;
    QObject receiver;
    connect(&log, &EventLogInfo::RecAlarmLogNew, &receiver, [&logged](const S_EventLog& alarm) { logged << alarm; },
            Qt::QueuedConnection);
    // The first component's acknowledgement is lost on its way back.
    m_link.sim->DropAckOf(SimAckKind::Component, 1);
    QElapsedTimer clock;
    clock.start();
    for (quint16 id = 9; id <= 11; ++id)
        m_link.machine->m_pEcSendThread->AddEc(Component(id));
    QTRY_VERIFY(m_link.sim->Tables().Components().size() >= 2);
    // The next one goes out after the wait and the pause, and nothing is
    // sent twice.
    QVERIFY2(clock.elapsed() >= 580, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(m_link.sim->Tables().Components().size(), 3, 5000 * TimeScale());
    QTRY_COMPARE(m_link.machine->Answers().Outstanding(AckWaiters::Component), 0);
    QTRY_COMPARE(m_link.machine->m_pEcSendThread->QueuedCount(), 0);
    QCOMPARE(ComponentIds(), (QList<quint16>{9, 10, 11}));
    QVERIFY(HasActiveAlarm(90));

    // Unanswered again while alarm 90 is active: logged again, with its id.
    m_link.sim->Faults().dropAcks = true;
    m_link.machine->m_pEcSendThread->AddEc(Component(12));
    QTRY_VERIFY_WITH_TIMEOUT(!logged.isEmpty() && logged.last().val == 12.0, 5000 * TimeScale());
    QCOMPARE(ComponentIds(), (QList<quint16>{9, 10, 11, 12}));

    // Alarm 90 names the components left unanswered, and no other: the
    // answers of 10 and 11 came inside their own waits.
    QCOMPARE(m_link.sim->DroppedAcks().size(), 2);
    QCOMPARE(logged.size(), 2);
    for (int i = 0; i < logged.size(); ++i) {
        QCOMPARE(logged.at(i).content, 90);
        QCOMPARE(logged.at(i).val, i == 0 ? 9.0 : 12.0);
    }
}

void TestMachineLinkThreads::componentThePortRefuses_data()
{
    // Unanswered, a component raises 90 with its id (above). One the port
    // did not take never reached the controller: "机器离线" (81) with its
    // id while the machine counts as online; offline the loss of the link
    // has raised 81 already, and nothing more is said.
    QTest::addColumn<bool>("online");
    QTest::newRow("online: alarm 81 with its id") << true;
    QTest::newRow("offline: nothing new") << false;
}

void TestMachineLinkThreads::componentThePortRefuses()
{
    QFETCH(bool, online);
    InstalledLog installed;
    QueuedRecorder<S_EventLog> alarms(&installed.log, &EventLogInfo::RecAlarmLogNew);
    Machine& m = *m_link.machine;
    m_link.comm->Close();
    g_bOnline = online;
    MessageLog::Clear();
    m.m_pEcSendThread->AddEc(Component(21));
    // The thread gives the component up, with a line that names it, once
    // its wait has passed.
    QTRY_VERIFY2(MessageLog::Count(QStringLiteral("component 21")) > 0, "component 21 was never given up");
    // The port takes frames again: the next component, written after the
    // thread is done with 21 and its pause, closes what 21 raised.
    QVERIFY(m_link.comm->OpenPort());
    m.m_pEcSendThread->AddEc(Component(22));
    QTRY_COMPARE(ComponentIds(), (QList<quint16>{22}));
    QTRY_COMPARE(m.Answers().Outstanding(AckWaiters::Component), 0);
    QCOMPARE(g_bOnline, online);
    g_bOnline = true;

    const QList<S_EventLog> logged = alarms.Values();
    QCOMPARE(EventLogChecks::Values(logged, 0, 81), online ? QList<double>{21.0} : QList<double>());
    QCOMPARE(EventLogChecks::Count(logged, 0, 90), 0);
    QCOMPARE(logged.size(), online ? 1 : 0);
    QCOMPARE(HasActiveAlarm(81), online);
    QVERIFY(!HasActiveAlarm(90));
    QCOMPARE(m_link.sim->Tables().Components().size(), 1);
}

void TestMachineLinkThreads::aControllerSlowerThanTheWait()
{
    // A write or a buffer clear is acknowledged only when the next one
    // comes: a try's answer leaves once its sender's 500 ms wait is out (the
    // next try goes only then), however slow the machine, and comes early in
    // the next try's wait. An answer counts for the frame whose wait it
    // comes in, so a write goes at most twice, and is never given up.
    AnswerWhenTheNextComes(*m_link.sim, kWritePatches, 1);
    AnswerWhenTheNextComes(*m_link.sim, kCommand, 51);
    Machine& m = *m_link.machine;
    for (quint16 value = 1; value <= 3; ++value)
        QCOMPARE(m.SendWMachineParam(QStringLiteral("SpeedSet"), 1, boost::any(value), true), 22);
    const int writes = m_link.Received(kWritePatches, 1).size();
    QVERIFY2(writes >= 3 && writes <= 6, qPrintable(QString::number(writes)));
    // The buffer clear is answered on a record of its own: twice at most.
    QCOMPARE(m.SendCmdBufClearFrame(), 21);
    const int clears = m_link.Received(kCommand, 51).size();
    QVERIFY2(clears >= 1 && clears <= 2, qPrintable(QString::number(clears)));

    // Components wait once: each is answered after its wait, raises its
    // alarm and is never sent again. Their answers come twice the wait
    // late, so no delay of a loaded machine brings one inside its wait.
    // Each is queued once the answer of the one before came and answered
    // no send: back to back, an answer after the wait can come after the
    // next component went and be taken for its (AckWaiters.h), as the
    // delays decide. The alarms come as queued calls: once the third is
    // here, the component thread is done with the log.
    enum { kComponentLateMs = 1000 };
    m_link.sim->Faults().ackDelayMs = kComponentLateMs;
    InstalledLog log;
    QueuedRecorder<S_EventLog> alarms(&log.log, &EventLogInfo::RecAlarmLogNew);
    MessageLog::Clear();
    const QString answeredNone = QStringLiteral("acknowledgement record 2 answers no outstanding send");
    for (quint16 id = 1; id <= 3; ++id) {
        m.m_pEcSendThread->AddEc(Component(id));
        QTRY_COMPARE_WITH_TIMEOUT(MessageLog::Count(answeredNone), int(id), 5000 * TimeScale());
    }
    QCOMPARE(m_link.sim->Tables().Components().size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(alarms.Values().size(), 3, 5000 * TimeScale());
    QTRY_COMPARE(m.m_pEcSendThread->QueuedCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m.Answers().Outstanding(AckWaiters::Component), 0, 5000 * TimeScale());
    QCOMPARE(ComponentIds(), (QList<quint16>{1, 2, 3}));
    for (const S_EventLog& alarm : alarms.Values())
        QCOMPARE(alarm.content, 90);
}

void TestMachineLinkThreads::everySenderTakesItsOwnAck()
{
    // Every answer leaves 50 ms late, and the controller is busy with each
    // "CmdStop" before it answers it (and so everything after): 150 ms, or
    // less on a slower build, so that a component or a poll queued behind
    // it is still answered inside its 500 ms wait, also when a loaded
    // machine stretches that by as much again.
    InstalledLog installed;
    EventLogInfo& log = installed.log;
    QueuedRecorder<S_EventLog> alarms(&log, &EventLogInfo::RecAlarmLogNew); // raised on the link's threads
    m_link.sim->Faults().ackDelayMs = 50;
    const FrameResponder::Answer commands = m_link.sim->Responder().Get(kCommand, 50);
    const int busyMs = 150 / TimeScale();
    // The stops the controller is done with, counted before each answer
    // leaves (the answer keeps the count until the controller goes).
    auto stopsDone = std::make_shared<std::atomic<int>>(0);
    m_link.sim->Responder().On(kCommand, 50, [commands, busyMs, stopsDone](const ReceivedFrame& frame) {
        QThread::msleep(quint32(busyMs));
        ++*stopsDone;
        return commands(frame);
    });
    Machine& m = *m_link.machine;

    // The page poll and the vision answers, not waited for, all along. The
    // vision answers are matched to nothing: this controller does not
    // acknowledge them (one that does may have its acknowledgement taken
    // for a waiting send's; tst_ackwaiters plays that).
    m_link.sim->Faults().unacknowledgedVisionAnswers = true;
    std::atomic<bool> polling{true};
    std::atomic<int> polls{0};
    struct Joiner
    {
        std::atomic<bool>& running;
        std::thread& thread;
        ~Joiner()
        {
            running = false;
            if (thread.joinable())
                thread.join();
        }
    };
    std::thread poll;
    Joiner joiner{polling, poll};
    poll = std::thread([&]() {
        const quint8 answer[6] = {0x10, 0, 0x20, 0, 0x30, 0};
        quint8 frame[32];
        const int len = FramePacker::Pack(0x80, 6, 0, answer, sizeof answer, frame, sizeof frame);
        while (polling) {
            m.SendRMachineParam(1, QStringLiteral("OriginDevX"), 8, false);
            m.SendUnposted(frame, len);
            ++polls;
            QThread::msleep(20);
        }
    });
    // The component thread.
    for (quint16 id = 1; id <= 8; ++id)
        m.m_pEcSendThread->AddEc(Component(id));
    // The GUI's commands, each released by its own answer only: never
    // before the controller had done with it.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m.SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), 21);
        QCOMPARE(stopsDone->load(), i + 1);
        QThread::msleep(30);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_link.sim->Tables().Components().size(), 8, 10000 * TimeScale());
    QTRY_VERIFY(polls > 10);
    polling = false;
    poll.join();

    // Nothing was sent twice, every send had its answer and no answer was
    // left over.
    QCOMPARE(m_link.Received(kCommand, 50).size(), 4);
    QCOMPARE(ComponentIds(), (QList<quint16>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int record = AckWaiters::Command; record < AckWaiters::Count; ++record)
        QTRY_COMPARE(m.Answers().Outstanding(record), 0);
    for (const S_EventLog& alarm : alarms.Values())
        QVERIFY2(alarm.content != 90, "a component went unanswered");
}

void TestMachineLinkThreads::aCommandIsNotReleasedByANoWaitFramesAnswer()
{
    // A read nobody waits for goes out and the controller is busy with it
    // for 100 ms; the "CmdPause" right behind it is lost on the way. The
    // read's answer comes while the pause waits for its own: the pause is
    // not released by it but sent again, and that one is answered.
    Machine& m = *m_link.machine;
    const FrameResponder::Answer reads = m_link.sim->Responder().Get(kRead, 1);
    m_link.sim->Responder().On(kRead, 1, [reads](const ReceivedFrame& frame) {
        QThread::msleep(100);
        return reads(frame);
    });
    const FrameResponder::Answer commands = m_link.sim->Responder().Get(kCommand, 50);
    auto seen = std::make_shared<std::atomic<int>>(0);
    m_link.sim->Responder().On(kCommand, 50, [commands, seen](const ReceivedFrame& frame) {
        return (*seen)++ == 0 ? QList<QByteArray>() : commands(frame);
    });
    MessageLog::Clear();
    QVERIFY(m.SendRMachineParam(1, QStringLiteral("OriginDevX"), 8, false) > 0);
    QCOMPARE(m.SendMachineSingleCmd(50, QStringLiteral("CmdPause"), true), 21);
    QCOMPARE(m_link.Received(kCommand, 50).size(), 2);
    QCOMPARE(MessageLog::Count(QStringLiteral("SendMachineSingleCmd :timeout")), 1);
    QTRY_COMPARE(m.Answers().Outstanding(AckWaiters::Command), 0);
}

void TestMachineLinkThreads::aFrameIsPostedThenWrittenUnderTheWriteOrderLock_data()
{
    QTest::addColumn<bool>("waited");
    QTest::newRow("waited for") << true;
    // Its answer still takes a place on the line: posted late, the answer
    // would be left to the next send.
    QTest::newRow("nobody waits") << false;
}

void TestMachineLinkThreads::aFrameIsPostedThenWrittenUnderTheWriteOrderLock()
{
    QFETCH(bool, waited);
    // A controller may answer before the write returns: the frame must be on
    // its record by the time the port sees it, and no other sender's frame
    // may come between the two (the write-order lock held throughout).
    AckWaiters& acks = m_link.machine->Answers();
    QRecursiveMutex& order = m_link.comm->SendLock();
    QList<int> posted;   // the command record's frames as each command reached the port
    QList<bool> ordered; // the write-order lock held by the writer then
    PortWriteTestGate::RefuseFrom([&](const QByteArray& frame) {
        if (frame.size() > 4 && quint8(frame.at(4)) == kCommand) {
            posted << acks.Outstanding(AckWaiters::Command);
            // Tried from another thread: the writer may take it again.
            bool free = false;
            std::thread([&order, &free]() {
                free = order.tryLock();
                if (free)
                    order.unlock();
            }).join();
            ordered << !free;
        }
        return false;
    });
    m_link.machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), waited);
    PortWriteTestGate::RefuseFrom({});
    QCOMPARE(posted, QList<int>{1});
    QCOMPARE(ordered, QList<bool>{true});
}

void TestMachineLinkThreads::othersWriteWhileASendWaits()
{
    // The stop's first try brings three components to the queue, and the
    // stop is answered only once the controller holds them: they go out
    // while the stop waits, not after it gave up.
    CtrlSim* sim = m_link.sim.get();
    MachineEcSendThread* components = m_link.machine->m_pEcSendThread;
    const FrameResponder::Answer commands = sim->Responder().Get(kCommand, 50);
    auto tries = std::make_shared<std::atomic<int>>(0);
    sim->Responder().On(kCommand, 50, [sim, components, commands, tries](const ReceivedFrame& frame) {
        if ((*tries)++ == 0) {
            for (quint16 id = 1; id <= 3; ++id)
                components->AddEc(Component(id));
        }
        return sim->Tables().Components().size() < 3 ? QList<QByteArray>() : commands(frame);
    });
    QCOMPARE(m_link.machine->SendMachineSingleCmd(50, QStringLiteral("CmdStop"), true), 21);
    QCOMPARE(ComponentIds(), (QList<quint16>{1, 2, 3}));
}

void TestMachineLinkThreads::bufferClear()
{
    Machine& m = *m_link.machine;
    // Components queued while the send thread is held back are dropped
    // before the clear goes out.
    m.StopEcSend();
    m.m_pEcSendThread->wait();
    for (quint16 id = 1; id <= 3; ++id)
        m.m_pEcSendThread->AddEc(Component(id));

    m_link.sim->Faults().dropAcks = true;
    MessageLog::Clear();
    m.RestartBufClr();
    QCOMPARE(m.m_pEcSendThread->QueuedCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m.m_pBufClrThread->isFinished(), 5000 * TimeScale());
    QCOMPARE(m_link.Received(kCommand, 51).size(), 3);
    QCOMPARE(MessageLog::Count(QStringLiteral("MachineBufClrThread :timeout")), 3);
    for (const ReceivedFrame& f : m_link.Received(kCommand, 51))
        QCOMPARE(f.bytes, QByteArray::fromHex("EBFBEBFB1104000000330007000100" "0800CBDBCBDB"));

    // The next start sends afresh and ends at the acknowledgement (once the
    // last unanswered frame's place is given up: till then an answer may as
    // well be that frame's, late).
    QTRY_COMPARE(m.Answers().Outstanding(AckWaiters::BufferClear), 0);
    m_link.sim->Faults().dropAcks = false;
    m.RestartBufClr();
    QTRY_COMPARE(MessageLog::Count(QStringLiteral("MachineBufClrThread :rec")), 1);
    QTRY_VERIFY(m.m_pBufClrThread->isFinished());
    QCOMPARE(m_link.Received(kCommand, 51).size(), 4);
    QCOMPARE(m.SendCmdBufClearFrame(), 21);
}

void TestMachineLinkThreads::aComponentTakenBeforeAClearDoesNotFollowIt()
{
    InstalledLog installed;
    Machine& m = *m_link.machine;
    // The send thread has taken component 7 from the queue but not written
    // it yet (another sender holds the line) when the queue is emptied and
    // the buffer clear sent: 7 must not go out after the clear, and its
    // drop is no unanswered component.
    g_pMachineComm->SendLock().lock();
    m.m_pEcSendThread->AddEc(Component(7));
    QTRY_COMPARE(m.m_pEcSendThread->QueuedCount(), 0);
    m.m_pEcSendThread->ClearEc();
    g_pMachineComm->SendLock().unlock();
    QCOMPARE(m.SendCmdBufClearFrame(), 21);

    // The thread goes on with what is queued next, in order.
    m.m_pEcSendThread->AddEc(Component(8));
    QTRY_COMPARE(ComponentIds(), (QList<quint16>{8}));
    QTRY_COMPARE(m.Answers().Outstanding(AckWaiters::Component), 0);
    QVERIFY(!HasActiveAlarm(90));
    QStringList order; // the clear and the components, as the line carried them
    for (const ReceivedFrame& f : m_link.sim->Received()) {
        if (f.type == kCommand && f.id == 51)
            order << QStringLiteral("clear");
        else if (f.type == kPatch && f.id == 3)
            order << QString::number(quint8(f.data.at(4)) | quint8(f.data.at(5)) << 8);
    }
    QCOMPARE(order, (QStringList{"clear", "8"}));
}

void TestMachineLinkThreads::tableCopiesAreReadWhole_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("numbers");
    QTest::newRow("position block") << 7 << 0 << 4;
    QTest::newRow("PCB origin") << 1 << 944 << 2;
}

void TestMachineLinkThreads::tableCopiesAreReadWhole()
{
    // A second thread stands in for the link and writes the numbers again
    // and again, all of them the same each time; the pages' snapshots see
    // either all the old numbers or all the new ones, never a mix.
    QFETCH(int, table);
    QFETCH(int, offset);
    QFETCH(int, numbers);
    Machine& m = *m_link.machine;
    enum { kWrites = 3000 };
    std::atomic<bool> done{false};
    // The link's k-th write.
    const auto write = [&](int k) {
        auto* msg = new SmtMessage;
        const quint32 value = 0x01010101u * quint32(k % 2 ? 0x11 : 0x22);
        quint8* p = msg->data;
        msg->id = quint16(table);
        if (table == 1) { // one patch (sub-kind 2): position, count, bytes
            msg->type = 0x02;
            FramePacker::PutU16(p, quint16(offset));
            FramePacker::PutU16(p + 2, quint16(4 * numbers));
            p += 4;
        } else { // the whole block (sub-kind 0)
            msg->type = 0x00;
        }
        for (int i = 0; i < numbers; ++i)
            FramePacker::PutS32(p + 4 * i, qint32(value));
        p += 4 * numbers;
        if (table == 7) { // the block's last word
            FramePacker::PutS32(p, 0);
            p += 4;
        }
        msg->len = quint16(p - msg->data);
        m.DispatchMessage(msg);
    };
    // The origin held from a first write on: the pages take it without a
    // read of their own.
    write(0);
    std::thread link([&] {
        for (int k = 1; k <= kWrites; ++k)
            write(k);
        done = true;
    });
    bool whole = true;
    do {
        qint32 got[4] = {};
        if (table == 1)
            m.GetPcbOrigin(got);
        else
            m.Tables().ReadS32s(table, offset, got, numbers);
        for (int i = 1; i < numbers; ++i)
            whole = whole && got[i] == got[0];
    } while (!done && whole);
    link.join();
    QVERIFY2(whole, "a snapshot mixed two writes");
    qint32 last[4] = {};
    QVERIFY(m.Tables().ReadS32s(table, offset, last, numbers));
    QCOMPARE(quint32(last[0]), 0x22222222u); // the last write, even
}

QTEST_GUILESS_MAIN(TestMachineLinkThreads)
#include "tst_machinelinkthreads.moc"
