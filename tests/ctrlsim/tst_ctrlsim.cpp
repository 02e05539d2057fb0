// The simulated controller seen from a plain file handle on its device.

#include "tools/ctrlsim/CtrlSim.h"

#include <QDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class TestCtrlSim : public QObject
{
    Q_OBJECT

private slots:
    void acknowledgesSingleCommands_data();
    void acknowledgesSingleCommands();
    void answersAreReplaceable();

private:
    static QByteArray Exchange(const QString& path, const QByteArray& frame, int answerSize);
};

// Writes `frame` to the device and reads back `answerSize` bytes.
QByteArray TestCtrlSim::Exchange(const QString& path, const QByteArray& frame, int answerSize)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return QByteArray();
    QByteArray answer;
    if (::write(fd, frame.constData(), size_t(frame.size())) == frame.size()) {
        char buf[256];
        pollfd pfd{fd, POLLIN, 0};
        while (answer.size() < answerSize && ::poll(&pfd, 1, 5000) > 0) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            answer.append(buf, int(n));
        }
    }
    ::close(fd);
    return answer;
}

void TestCtrlSim::acknowledgesSingleCommands_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("ack");
    const QByteArray ackRecord1 = QByteArray::fromHex("EBFBEBFB09070000002000" "01000401000000" "0600" "CBDBCBDB");
    QTest::newRow("self-check, table 51 number 1")
        << QByteArray::fromHex("EBFBEBFB11040000003300" "01000100" "0200" "CBDBCBDB") << ackRecord1;
    QTest::newRow("probe, table 50 number 42")
        << QByteArray::fromHex("EBFBEBFB11040000003200" "2A000101" "2C00" "CBDBCBDB") << ackRecord1;
    QTest::newRow("buffer clear, table 51 number 7")
        << QByteArray::fromHex("EBFBEBFB11040000003300" "07000100" "0800" "CBDBCBDB")
        << QByteArray::fromHex("EBFBEBFB09070000002000" "04000401000000" "0900" "CBDBCBDB");
}

void TestCtrlSim::acknowledgesSingleCommands()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, ack);
    CtrlSim sim;
    QVERIFY(sim.Start(QDir::current().absoluteFilePath(QStringLiteral("sim.tty"))));
    QCOMPARE(QFileInfo(sim.LinkPath()).symLinkTarget(), sim.DevicePath());

    QCOMPARE(Exchange(sim.LinkPath(), command, ack.size()), ack);
    QCOMPARE(sim.ReceivedCount(), 1);
    QCOMPARE(sim.Received().first().bytes, command);

    sim.Stop();
    QVERIFY(!QFileInfo::exists(QDir::current().absoluteFilePath(QStringLiteral("sim.tty"))));
}

void TestCtrlSim::answersAreReplaceable()
{
    CtrlSim sim;
    QVERIFY(sim.Start());
    const QByteArray status = SimFrames::Build(0x01, 2, QByteArray(8, '\x05'));
    sim.Responder().On(0x02, 2, [status](const ReceivedFrame&) { return QList<QByteArray>{status}; });
    const QByteArray request = SimFrames::Build(0x02, 2, QByteArray::fromHex("00000800"));
    QCOMPARE(Exchange(sim.DevicePath(), request, status.size()), status);
}

QTEST_GUILESS_MAIN(TestCtrlSim)
#include "tst_ctrlsim.moc"
