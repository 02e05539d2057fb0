// Downloads that cannot end well: a step the boot loader leaves
// unanswered ends the download there with "下载中止" and the step, never
// with "下载完成"; a file that cannot be sent is refused before the
// controller is touched; a line cut mid-download is let go of (the tool
// stays quiet) and opened again by the next Start, which downloads once the
// boot loader is back and starts nothing when the port will not open.
// Leaves a picture of the dialog after a failure in <build>/screens/.
#include "VarnoltFixture.h"
#include "downloader/CDornvaleComm.h"
#include "tests/common/TimeScale.h"

#include <QRandomGenerator>

#include <ctime>

class TestVarnoltAborts : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ModalDriver::CancelAll(); }
    void unansweredStepAborts_data();
    void unansweredStepAborts();
    void badImageIsRefusedBeforeTheBootFrame_data();
    void badImageIsRefusedBeforeTheBootFrame();
    void lineCutMidDownload_data();
    void lineCutMidDownload();
    void portThatWillNotOpenAgainStartsNothing();
};

namespace {

// Bytes that hold every value, the control bytes included.
QByteArray ImageBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

// CPU time of the whole process, in milliseconds.
qint64 ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

void TestVarnoltAborts::unansweredStepAborts_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("detail");
    // 3000 bytes: block 0, data blocks 1 to 3, the end-of-batch block 4.
    QTest::newRow("block 0") << 0 << QStringLiteral("文件信息块无应答");
    QTest::newRow("data block 2") << 2 << QStringLiteral("数据块 2 无应答");
    QTest::newRow("end-of-batch block") << 4 << QStringLiteral("结束块无应答");
}

void TestVarnoltAborts::unansweredStepAborts()
{
    QFETCH(int, block);
    QFETCH(QString, detail);

    VarnoltFixture f;
    QVERIFY(f.Start({{QStringLiteral("fw.bin"), ImageBytes(3000, 3)}}));
    f.boot->Faults().unansweredBlock = block;
    if (block == 2) {
        f.onMessage = [&f](QMessageBox* box) {
            QVERIFY(SaveVarnoltScreen(f.dlg.get(), QStringLiteral("varnolt_failed.png"), box));
        };
    }
    f.PressStart();
    const VarnoltMessage aborted = f.WaitForMessage(25000 * TimeScale());
    QCOMPARE(aborted.text, QStringLiteral("下载中止"));
    QCOMPARE(aborted.detail, detail);
    QTRY_VERIFY(f.Button("IDC_BUTTON_START")->isEnabled());
    QVERIFY(!f.Progress()->isVisible());
    QCOMPARE(f.Progress()->value(), 0);

    // Nothing follows: the download has ended there.
    f.WatchForMessage();
    QTest::qWait(3500);
    QCOMPARE(f.WaitForMessage(0).text, QString());
    QCOMPARE(f.boot->Arrivals().count(block), 1);
    QCOMPARE(f.boot->ImagesStored(), block == 4 ? 1 : 0);
}

void TestVarnoltAborts::badImageIsRefusedBeforeTheBootFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removeBeforeStart");
    QTest::addColumn<qint64>("growTo");   // 0: as written
    QTest::addColumn<QString>("detailStart");

    // Name, 0x00 and the size's digits take 129 bytes of block 0's 128.
    QTest::newRow("name and size do not fit in block 0")
        << QString(123, QLatin1Char('n')) + QStringLiteral(".bin") << false << qint64(0) << QStringLiteral("文件名过长");
    QTest::newRow("file gone from the disk") << QStringLiteral("gone.bin") << true << qint64(0)
                                             << QStringLiteral("文件无法读取");
    // The size field is a signed 32-bit number (a sparse file: no space used).
    QTest::newRow("2 GiB, too large for the size field") << QStringLiteral("big.bin") << false
                                                         << (qint64(1) << 31) << QStringLiteral("文件过大");
}

void TestVarnoltAborts::badImageIsRefusedBeforeTheBootFrame()
{
    QFETCH(QString, name);
    QFETCH(bool, removeBeforeStart);
    QFETCH(qint64, growTo);
    QFETCH(QString, detailStart);

    VarnoltFixture f;
    QVERIFY(f.Start({{name, ImageBytes(3000, 5)}}));
    if (removeBeforeStart)
        QVERIFY(QFile::remove(f.DiskPath() + '/' + name));
    if (growTo > 0)
        QVERIFY(QFile::resize(f.DiskPath() + '/' + name, growTo));
    f.PressStart(name);
    const VarnoltMessage aborted = f.WaitForMessage(5000 * TimeScale());
    QCOMPARE(aborted.text, QStringLiteral("下载中止"));
    QVERIFY2(aborted.detail.startsWith(detailStart), qPrintable(aborted.detail));
    QTRY_VERIFY(f.Button("IDC_BUTTON_START")->isEnabled());
    QVERIFY(f.boot->BootFrameTimes().isEmpty());
    QCOMPARE(f.sim.ReceivedCount(), 0);
}

void TestVarnoltAborts::lineCutMidDownload_data()
{
    QTest::addColumn<int>("lastAnswered");
    QTest::newRow("after data block 200") << 200;
    QTest::newRow("after data block 500") << 500;
}

void TestVarnoltAborts::lineCutMidDownload()
{
    QFETCH(int, lastAnswered);
    const QByteArray image = ImageBytes(3 * 1024 * 1024, quint32(lastAnswered));
    const QByteArray next = ImageBytes(3000, quint32(lastAnswered + 1));

    VarnoltFixture f;
    QVERIFY(f.Start({{QStringLiteral("fw.bin"), image}, {QStringLiteral("next.bin"), next}}));
    // The boot loader stops dead after a block, then its end of the line goes.
    f.boot->Faults().unansweredBlock = lastAnswered + 1;
    f.PressStart(QStringLiteral("fw.bin"));
    QTRY_VERIFY_WITH_TIMEOUT(f.boot->Arrivals().contains(lastAnswered + 1), 60000 * TimeScale());
    f.CutLine();
    const VarnoltMessage aborted = f.WaitForMessage(3 * 3000 * TimeScale());
    QCOMPARE(aborted.text, QStringLiteral("下载中止"));
    QCOMPARE(aborted.detail, QStringLiteral("数据块 %1 无应答").arg(lastAnswered + 1));
    QTRY_VERIFY(f.Button("IDC_BUTTON_START")->isEnabled());

    // The dead line wakes nobody: under 2 % of a core over 5 s. A sanitizer
    // build's own threads share that budget, so it grows with the build's
    // time scale (a spin still takes a whole core).
    const qint64 cpuBefore = ProcessCpuMs();
    // The dialog runs its own event loop meanwhile (QTest::qWait would
    // add a wake-up every 10 ms of its own to the count).
    {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const qint64 cpuUsed = ProcessCpuMs() - cpuBefore;
    QVERIFY2(cpuUsed < 5000 * 2 / 100 * TimeScale(), qPrintable(QStringLiteral("%1 ms of CPU in 5 s").arg(cpuUsed)));
    QVERIFY(!f.dlg->Comm()->IsOpen());

    // The boot loader back on the line: Start opens it again and downloads
    // (a small image, so the test stays short).
    QVERIFY(f.StartController());
    f.PressStart(QStringLiteral("next.bin"));
    QCOMPARE(f.WaitForMessage(20000 * TimeScale()).text, QStringLiteral("下载完成"));
    QVERIFY(f.dlg->Comm()->IsOpen());
    QCOMPARE(f.boot->ImagesStored(), 1);
    QCOMPARE(f.boot->LastImage().name, QStringLiteral("next.bin"));
    QVERIFY(f.boot->LastImage().bytes == next);
}

void TestVarnoltAborts::portThatWillNotOpenAgainStartsNothing()
{
    const QByteArray image = ImageBytes(3000, 9);
    VarnoltFixture f;
    QVERIFY(f.Start({{QStringLiteral("fw.bin"), image}}));
    // The line goes while the tool is idle, and nothing comes back in its place.
    f.CutLine();
    QTRY_VERIFY(!f.dlg->Comm()->IsOpen());

    f.PressStart();
    const VarnoltMessage refused = f.WaitForMessage(5000 * TimeScale());
    QCOMPARE(refused.text, QStringLiteral("串口打开失败"));
    QVERIFY(!f.dlg->Downloading());
    QVERIFY(!f.Progress()->isVisible());
    QVERIFY(!f.dlg->Comm()->IsOpen());
    // The tool stays usable: Start is offered again and works once the
    // controller is back, from its very first boot frame.
    QTRY_VERIFY(f.Button("IDC_BUTTON_START")->isEnabled());
    QVERIFY(f.StartController());
    f.PressStart();
    QCOMPARE(f.WaitForMessage(20000 * TimeScale()).text, QStringLiteral("下载完成"));
    QCOMPARE(f.boot->BootFrameTimes().size(), 1);
    QVERIFY(f.boot->LastImage().bytes == image);
}

QTEST_MAIN(TestVarnoltAborts)
#include "tst_varnoltaborts.moc"
