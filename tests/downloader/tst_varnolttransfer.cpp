// Whole downloads from the dialog's Start into the simulated controller's
// boot loader: the stored image is the file, byte for byte, whatever its
// size; refused blocks go out again; a missing 'C' is waited for and
// passed over. Leaves pictures of the dialog idle and mid-transfer in
// <build>/screens/.
#include "VarnoltFixture.h"
#include "tests/common/TimeScale.h"

#include <QRandomGenerator>

// Runs complete downloads through the dialog and checks both ends: what the simulated boot loader
// stored and what the operator saw. Each row of wholeImage_data gives a file size and the faults
// to inject. wholeImage sets the faults, presses Start, waits for the closing message and then
// compares the image, the order of arriving blocks and the progress values. The fixture is built
// anew for each row, and cleanup cancels dialogs left open when a check fails early.
class TestVarnoltTransfer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ModalDriver::CancelAll(); }
    void wholeImage_data();
    void wholeImage();
};

namespace {

// Bytes that hold every value, the control bytes included.
QByteArray ImageBytes(int size, quint32 seed)
{
    // The same seed gives the same bytes, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

} // namespace

void TestVarnoltTransfer::wholeImage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("nakBlock");
    QTest::addColumn<int>("nakTimes");
    QTest::addColumn<bool>("noC");
    QTest::addColumn<QList<int>>("progress");   // empty: not checked

    QTest::newRow("3000 bytes") << 3000 << -1 << 0 << false << QList<int>{1, 2, 3, 4, 35, 67, 99};
    QTest::newRow("300 x 1024 bytes, block numbers wrap") << 300 * 1024 << -1 << 0 << false << QList<int>{};
    QTest::newRow("1024 bytes, one block") << 1024 << -1 << 0 << false << QList<int>{1, 2, 3, 4, 99};
    QTest::newRow("empty file, one block of zeros") << 0 << -1 << 0 << false << QList<int>{1, 2, 3, 4, 99};
    // The progress list equals that of the clean 3000-byte row: a block sent again must add no
    // step.
    QTest::newRow("NAK on block 2, sent again") << 3000 << 2 << 1 << false << QList<int>{1, 2, 3, 4, 35, 67, 99};
    QTest::newRow("NAK twice on block 0") << 2048 << 0 << 2 << false << QList<int>{1, 2, 3, 4, 35, 99};
    QTest::newRow("no C ever comes") << 2000 << -1 << 0 << true << QList<int>{};
}

void TestVarnoltTransfer::wholeImage()
{
    QFETCH(int, size);
    QFETCH(int, nakBlock);
    QFETCH(int, nakTimes);
    QFETCH(bool, noC);
    QFETCH(QList<int>, progress);

    const QString name = QStringLiteral("Main_V2.BIN");
    const QByteArray image = ImageBytes(size, quint32(size + 7));
    VarnoltFixture f;
    QVERIFY(f.Start({{name, image}, {QStringLiteral("other.bin"), QByteArray(10, 'x')}}));
    QVERIFY(f.portOpened);
    QCOMPARE(f.smt.ends, 1);
    // The faults have to be in place before Start is pressed. A nakBlock of -1 matches no block.
    f.boot->Faults().nakBlock = nakBlock;
    f.boot->Faults().nakTimes = nakTimes;
    f.boot->Faults().noC = noC;
    if (size == 3000)
        QVERIFY(SaveVarnoltScreen(f.dlg.get(), QStringLiteral("varnolt_idle.png")));

    QList<int> seen;
    bool pictured = false;
    // Connected before Start so that the first value is not missed. The signal fires only on a
    // change, so setting the same value twice records it once.
    connect(f.Progress(), &QProgressBar::valueChanged, this, [&](int value) {
        seen << value;
        if (size > 100 * 1024 && !pictured && value >= 40) {
            pictured = SaveVarnoltScreen(f.dlg.get(), QStringLiteral("varnolt_transfer.png"));
        }
    });
    f.PressStart(name);
    QVERIFY(!f.Button("IDC_BUTTON_START")->isEnabled());
    QCOMPARE(f.dlg->DownloadPath(), f.DiskPath() + '/' + name);

    const VarnoltMessage done = f.WaitForMessage((noC ? 40000 : 25000) * TimeScale());
    QCOMPARE(done.text, QStringLiteral("下载完成"));
    QVERIFY(f.boot->WaitForImage(1, 1000 * TimeScale()));
    const SimBootLoader::Image stored = f.boot->LastImage();
    QCOMPARE(stored.name, name);
    QCOMPARE(stored.bytes.size(), image.size());
    QVERIFY(stored.bytes == image);
    QFile file(stored.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == image);

    // Rounded up: 3000 gives 4023 / 1024 = 3. An empty file would give 0 but still sends one
    // block.
    const int blocks = size == 0 ? 1 : (size + 1023) / 1024;
    QList<int> expected;
    // Block 0 carries the name and size, and block blocks + 1 ends the batch. With 3000 bytes and
    // one NAK on block 2 the list is 0 1 2 2 3 4. The numbers do not wrap here: the 300-block row
    // runs up to 301.
    for (int block = 0; block <= blocks + 1; ++block) {
        expected << block;
        for (int n = 0; block == nakBlock && n < nakTimes; ++n)
            expected << block;
    }
    QCOMPARE(f.boot->Arrivals(), expected);
    QCOMPARE(f.boot->BootFrameTimes().size(), 1);
    // Every answer is kept in the hidden list, as "%2X".
    const auto* answers = f.Child<QListWidget>("IDC_LIST_RECV");
    // The width of two pads with a space, so ACK, 0x06, is listed as a space and a 6.
    QVERIFY(!answers->findItems(QStringLiteral(" 6"), Qt::MatchExactly).isEmpty());
    QVERIFY(!answers->findItems(QStringLiteral("15"), Qt::MatchExactly).isEmpty());   // the first EOT
    if (!progress.isEmpty())
        QCOMPARE(seen, progress);
    if (size > 100 * 1024) {
        QVERIFY(pictured);
        QCOMPARE(seen.value(seen.size() - 2), 98);
    }
    QTRY_VERIFY(f.Button("IDC_BUTTON_START")->isEnabled());
    QVERIFY(!f.Progress()->isVisible());
}

QTEST_MAIN(TestVarnoltTransfer)
#include "tst_varnolttransfer.moc"
