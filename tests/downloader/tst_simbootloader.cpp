// The simulated controller's boot loader, driven byte by byte: it answers
// the boot frame, asks with 'C' (again every second), checks each block's
// number, complement and CRC, takes a block sent again once, refuses the
// first EOT, cancels a batch whose blocks come out of order, cuts the
// image to the size of block 0, stores it under its plain name, and gives
// the line back to the firmware after the empty block 0.
#include "downloader/CDornvaleComm.h"
#include "downloader/YmodemBlocks.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimBootLoader.h"
#include "tests/common/TimeScale.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class TestSimBootLoader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void batchByHand();
    void blockOutOfOrderCancels();
    void asksAgainEverySecondAndHoldsTheFirmwareFrames();

private:
    // Received bytes other than 'C'.
    QByteArray Replies();
    int CCount();
    void Send(const QByteArray& bytes) { QCOMPARE(m_comm->Write(bytes), bytes.size()); }
    void StartBatch();

    QTemporaryDir m_store;
    std::unique_ptr<CtrlSim> m_sim;
    std::unique_ptr<SimBootLoader> m_boot;
    std::unique_ptr<CDornvaleComm> m_comm;
    QMutex m_lock;
    QByteArray m_got;
};

void TestSimBootLoader::init()
{
    m_got.clear();
    m_sim = std::make_unique<CtrlSim>();
    m_boot = std::make_unique<SimBootLoader>(*m_sim);
    m_boot->SetStoreDir(m_store.path());
    QVERIFY(m_sim->Start());
    m_comm = std::make_unique<CDornvaleComm>();
    m_comm->SetPortName(m_sim->PortPath());
    QVERIFY(m_comm->Open());
    connect(m_comm.get(), &CDornvaleComm::ByteReceived, m_comm.get(), [this](quint8 b) {
        QMutexLocker lock(&m_lock);
        m_got.append(char(b));
    }, Qt::DirectConnection);
}

void TestSimBootLoader::cleanup()
{
    m_comm.reset();
    m_sim->Stop();
    m_boot.reset();
    m_sim.reset();
}

QByteArray TestSimBootLoader::Replies()
{
    QMutexLocker lock(&m_lock);
    QByteArray replies = m_got;
    replies.replace("C", "");
    return replies;
}

int TestSimBootLoader::CCount()
{
    QMutexLocker lock(&m_lock);
    return m_got.count('C');
}

void TestSimBootLoader::StartBatch()
{
    Send(Ymodem::BootFrame());
    QTRY_COMPARE(Replies(), QByteArray("\x06"));
    QVERIFY(m_boot->HoldsLine());
    Send("1");
    QTRY_COMPARE(CCount(), 1);
}

void TestSimBootLoader::batchByHand()
{
    StartBatch();
    QByteArray info;
    QVERIFY(Ymodem::FileInfoBlock(QStringLiteral("../up.bin"), 1500, &info));
    Send(info);
    QTRY_COMPARE(Replies(), QByteArray("\x06\x06"));
    QTRY_COMPARE(CCount(), 2);   // asks for the first data block

    QByteArray file(2048, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i % 251);
    QByteArray badCrc = Ymodem::DataBlock(0, file.constData(), 1024);
    badCrc[500] = char(badCrc[500] ^ 1);
    QByteArray badComplement = Ymodem::DataBlock(0, file.constData(), 1024);
    badComplement[2] = 0;
    const QByteArray good1 = Ymodem::DataBlock(0, file.constData(), 1024);
    const QByteArray good2 = Ymodem::DataBlock(1, file.constData() + 1024, 1024);
    QByteArray expected("\x06\x06");
    for (const auto& step : {std::make_pair(badCrc, '\x15'), std::make_pair(badComplement, '\x15'),
                             std::make_pair(good1, '\x06'), std::make_pair(good1, '\x06'),   // sent again
                             std::make_pair(good2, '\x06'), std::make_pair(QByteArray("\x04"), '\x15'),
                             std::make_pair(QByteArray("\x04"), '\x06')}) {
        Send(step.first);
        expected.append(step.second);
        QTRY_COMPARE(Replies(), expected);
    }
    QVERIFY(m_boot->WaitForImage(1, 2000 * TimeScale()));
    const SimBootLoader::Image image = m_boot->LastImage();
    QCOMPARE(image.name, QStringLiteral("../up.bin"));
    QCOMPARE(image.bytes, file.left(1500));
    quint32 sum = 0;
    for (const char c : file.left(1500))
        sum += quint8(c);
    QCOMPARE(image.sum, sum);
    QCOMPARE(image.path, m_store.filePath("up.bin"));
    QCOMPARE(m_boot->Arrivals(), (QList<int>{0, 1, 1, 2}));

    QTRY_COMPARE(CCount(), 3);   // asks for the next file
    Send(Ymodem::EndBlock());
    expected.append('\x06');
    QTRY_COMPARE(Replies(), expected);
    QTRY_VERIFY(!m_boot->HoldsLine());
}

void TestSimBootLoader::blockOutOfOrderCancels()
{
    StartBatch();
    QByteArray info;
    QVERIFY(Ymodem::FileInfoBlock(QStringLiteral("a.bin"), 3000, &info));
    Send(info);
    QTRY_COMPARE(Replies(), QByteArray("\x06\x06"));
    const QByteArray data(1024, 'd');
    Send(Ymodem::DataBlock(2, data.constData(), 1024));   // block 3 where 1 is due
    QTRY_COMPARE(Replies(), QByteArray("\x06\x06\x18\x18"));
    QCOMPARE(m_boot->ImagesStored(), 0);
}

void TestSimBootLoader::asksAgainEverySecondAndHoldsTheFirmwareFrames()
{
    StartBatch();
    // The firmware does not run: its frames do not go out.
    QElapsedTimer sinceFirst; // started once the first 'C' was seen
    sinceFirst.start();
    QVERIFY(m_sim->SendFrame(QByteArray::fromHex("EBFBEBFB0900000000200000CBDBCBDB")));
    // Two more 'C's, a second apart: the third cannot come much before two
    // seconds after the first.
    QTRY_COMPARE_WITH_TIMEOUT(CCount(), 3, 10000 * TimeScale());
    QVERIFY2(sinceFirst.elapsed() >= 1700, qPrintable(QString::number(sinceFirst.elapsed())));
    QCOMPARE(Replies(), QByteArray("\x06"));
}

QTEST_MAIN(TestSimBootLoader)
#include "tst_simbootloader.moc"
