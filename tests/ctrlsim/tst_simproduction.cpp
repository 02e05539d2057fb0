// The simulated controller measuring each component before it places it,
// seen from a plain file handle on its device: the request carries the
// component's angle and stack, the answer is kept with the placed
// component, and without an answer the component is placed once the wait
// is over and counted as missing; a buffer clear drops the end of the
// program with the components; a pause can let the placement under way
// finish.

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimProduction.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

void Put16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// A component frame: offset 0, 36 record bytes (id, skip, head, stack,
// speed, angle, height, spare, x, y, ...).
QByteArray ComponentFrame(int id, int stack, int angle)
{
    QByteArray data;
    Put16(data, 0);
    Put16(data, 36);
    QByteArray record(36, '\0');
    record[0] = char(id & 0xFF);
    record[1] = char(id >> 8);
    record[6] = char(stack);
    record[10] = char(angle & 0xFF);
    record[11] = char((angle >> 8) & 0xFF);
    return SimFrames::Build(0x82, 3, data + record);
}

QByteArray Command(int table, int number)
{
    QByteArray data;
    Put16(data, number);
    data.append(char(1));
    data.append(char(0));
    return SimFrames::Build(0x11, quint16(table), data);
}

QByteArray RunCommand()
{
    return Command(50, SimRunCommands().run);
}

QByteArray Answer(qint16 x, qint16 y, qint16 angle)
{
    QByteArray data;
    for (qint16 w : {x, y, angle})
        Put16(data, w);
    return SimFrames::Build(0x80, 6, data);
}

} // namespace

class TestSimProduction : public QObject
{
    Q_OBJECT

private slots:
    void measuresEachComponentBeforePlacing_data();
    void measuresEachComponentBeforePlacing();
    void theBufferClearDropsTheEndOfTheProgram();
    void aPauseLetsThePlacementUnderWayFinishInALaterBlock();
};

void TestSimProduction::measuresEachComponentBeforePlacing_data()
{
    QTest::addColumn<bool>("answering");
    QTest::newRow("answered") << true;
    QTest::newRow("no answer") << false;
}

void TestSimProduction::measuresEachComponentBeforePlacing()
{
    QFETCH(bool, answering);
    CtrlSim sim;
    QVERIFY(sim.Start());
    SimMachine machine(sim);
    SimProduction production(sim, machine);
    production.SetVisionPerComponent(true, answering ? 10000 : 150);
    production.Start(10);

    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const QByteArray feed = RunCommand() + ComponentFrame(0, 7, -9000) + ComponentFrame(1, 65, 4550)
        + ComponentFrame(0xFFFF, 0, 0);
    QCOMPARE(int(::write(fd, feed.constData(), size_t(feed.size()))), feed.size());

    // Each request is answered as it comes, with the component's stack in x.
    const QList<QByteArray> requests = {
        SimEvents::Events({SimEvents::MeasureItem(-9000, 7)}),
        SimEvents::Events({SimEvents::MeasureItem(4550, 65)})};
    QByteArray seen;
    int asked = 0;
    QElapsedTimer clock;
    clock.start();
    while (production.FinishedRuns() == 0 && clock.elapsed() < 10000) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20) > 0) {
            char buf[512];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                seen.append(buf, int(n));
        }
        if (asked < requests.size() && seen.contains(requests[asked])) {
            seen = seen.mid(seen.indexOf(requests[asked]) + requests[asked].size());
            if (answering) {
                const QByteArray answer = Answer(asked == 0 ? 7 : 65, -5, 12);
                QCOMPARE(int(::write(fd, answer.constData(), size_t(answer.size()))), answer.size());
            }
            ++asked;
        }
    }
    ::close(fd);
    production.Stop();

    QCOMPARE(production.FinishedRuns(), 1);
    QCOMPARE(asked, 2);
    const QList<SimComponentRecord> placed = production.Placed();
    QCOMPARE(placed.size(), 2);
    const QList<SimComponentVision> measured = production.Measured();
    QCOMPARE(measured.size(), 2);
    QCOMPARE(production.MissingVisionAnswers(), answering ? 0 : 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(int(measured[i].id), int(placed[i].id));
        QCOMPARE(measured[i].answered, answering);
        QCOMPARE(int(measured[i].answer.x), answering ? int(placed[i].stack) : 0);
        QCOMPARE(int(measured[i].answer.y), answering ? -5 : 0);
    }
}

void TestSimProduction::theBufferClearDropsTheEndOfTheProgram()
{
    // Components and the end of the program reach the controller after it
    // stopped; the buffer clear drops them all, so the next run asks for
    // components instead of ending at once.
    CtrlSim sim;
    QVERIFY(sim.Start());
    SimMachine machine(sim);
    SimProduction production(sim, machine);
    production.Start(10);
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const QByteArray stale = ComponentFrame(4, 1, 0) + ComponentFrame(0xFFFF, 0, 0);
    QCOMPARE(int(::write(fd, stale.constData(), size_t(stale.size()))), stale.size());
    QTRY_COMPARE(production.Buffered(), 1);
    const QByteArray restart = Command(51, 7) + RunCommand();
    QCOMPARE(int(::write(fd, restart.constData(), size_t(restart.size()))), restart.size());
    QTRY_VERIFY((machine.StatusWord() & SimStatus::WantsNextEc)
                && (machine.StatusWord() & SimStatus::RunStateMask) == SimStatus::Continuous);
    QCOMPARE(production.Buffered(), 0);
    QCOMPARE(production.FinishedRuns(), 0);
    QVERIFY(production.Placed().isEmpty());
    ::close(fd);
    production.Stop();
}

void TestSimProduction::aPauseLetsThePlacementUnderWayFinishInALaterBlock()
{
    // The controller holds after its first placement with two components
    // in its buffer, and is paused there: the buffer's head is placed all
    // the same while paused, reported only after a block that already
    // showed the pause; the component behind it stays in the buffer.
    CtrlSim sim;
    QVERIFY(sim.Start());
    SimMachine machine(sim);
    SimProduction production(sim, machine);
    production.SetPauseFinishesPlacement(true);
    production.HoldAfter(1);
    production.Start(10);
    const int fd = ::open(QFile::encodeName(sim.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });

    // The status blocks as they come: run state and current component.
    QList<QPair<quint32, quint16>> blocks;
    QByteArray pending;
    const auto read = [&] {
        char buf[512];
        for (pollfd pfd{fd, POLLIN, 0}; ::poll(&pfd, 1, 0) > 0;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            pending.append(buf, int(n));
        }
        SimFrames::Cut(pending, [&](const ReceivedFrame& f) {
            if (f.type == SimEvents::kTypeTableBlock && f.id == SimEvents::kStatusTable && f.data.size() >= 8) {
                const auto* p = reinterpret_cast<const uchar*>(f.data.constData());
                blocks << qMakePair(quint32(p[0]) & SimStatus::RunStateMask, quint16(p[4] | p[5] << 8));
            }
            return true;
        });
        return blocks;
    };

    const QByteArray feed = RunCommand() + ComponentFrame(0, 1, 0) + ComponentFrame(1, 1, 0) + ComponentFrame(2, 1, 0);
    QCOMPARE(int(::write(fd, feed.constData(), size_t(feed.size()))), feed.size());
    QTRY_COMPARE(production.Placed().size(), 1);
    QTRY_COMPARE(production.Buffered(), 2);
    const QByteArray pause = Command(50, SimRunCommands().pause);
    QCOMPARE(int(::write(fd, pause.constData(), size_t(pause.size()))), pause.size());
    QTRY_VERIFY(!read().isEmpty() && blocks.last().second == 1);
    production.Stop();

    QCOMPARE(production.PlacementsFinishedAfterPause(), 1);
    QCOMPARE(production.Placed().size(), 2);
    QCOMPARE(production.Buffered(), 1);
    // Every block from the pause on is paused; the first reports component
    // 0 still, the placement comes in a later one.
    int firstPaused = 0;
    while (blocks.at(firstPaused).first != SimStatus::Paused)
        ++firstPaused;
    QCOMPARE(blocks.at(firstPaused).second, quint16(0));
    for (int i = firstPaused; i < blocks.size(); ++i)
        QCOMPARE(blocks.at(i).first, quint32(SimStatus::Paused));
    QCOMPARE(blocks.last().second, quint16(1));
}

QTEST_GUILESS_MAIN(TestSimProduction)
#include "tst_simproduction.moc"
