// The bytes the download tool puts on the line: CRC-16/XMODEM, the boot
// frame, block 0 (and the refusal of a name and size that do not fit),
// data blocks with their numbers and padding, the end-of-batch block, and
// the progress after each data block.
#include "downloader/DownloadThread.h"
#include "downloader/YmodemBlocks.h"

#include <QtTest>

// Checks the block builders and the progress formula as plain functions, with no port or thread
// running. The expected bytes are written out in the tables or put together from header, payload
// and padding, so a wrong length, order or fill shows up. The CRC fields are the exception: they
// are compared with Crc16 itself, which is why crc16 pins that function to known values. If crc16
// fails, look there before the block tests.
class TestYmodemBlocks : public QObject
{
    Q_OBJECT
private slots:
    void crc16_data();
    void crc16();
    void bootFrameIsTheFixedSequence();
    void fileInfoBlock_data();
    void fileInfoBlock();
    void dataBlock_data();
    void dataBlock();
    void endBlockIsEmptyWithCrcZero();
    void blockProgress_data();
    void blockProgress();
};

void TestYmodemBlocks::crc16_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x31C3;
    QTest::newRow("nothing") << QByteArray() << 0x0000;
    // The CRC starts at 0, so zero bytes leave it at 0 whatever their count. The end block's CRC
    // relies on this.
    QTest::newRow("128 zeros") << QByteArray(128, '\0') << 0x0000;
    QTest::newRow("one byte A") << QByteArray("A") << 0x58E5;
    QTest::newRow("0xFF 0xFF") << QByteArray::fromHex("FFFF") << 0x1D0F;
}

void TestYmodemBlocks::crc16()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QCOMPARE(int(Ymodem::Crc16(data)), crc);
}

void TestYmodemBlocks::bootFrameIsTheFixedSequence()
{
    QCOMPARE(Ymodem::BootFrame().toHex(' '), QByteArray("eb fb eb fb fa 04 00 00 00 33 00 56 00 01 00 57 00 cb db cb db"));
}

void TestYmodemBlocks::fileInfoBlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("data");   // the meaningful start; zeros follow; empty: refused

    // The explicit length keeps the zero byte inside the data: 11 + 1 + 4 = 16. The literal is
    // split after \0 because the digits that follow would otherwise be read as part of the octal
    // escape.
    QTest::newRow("name and size") << QStringLiteral("Main_V2.bin") << 3000 << QByteArray("Main_V2.bin\0" "3000", 16);
    QTest::newRow("empty file") << QStringLiteral("a.bin") << 0 << QByteArray("a.bin\0" "0", 7);
    QTest::newRow("largest size") << QStringLiteral("b.bin") << 2147483647 << QByteArray("b.bin\0" "2147483647", 16);
    // The two characters are U+56FA and U+4EF6, so their low bytes are FA and F6.
    QTest::newRow("characters cut to their low 8 bits") << QStringLiteral("固件.bin") << 5
                                                         << QByteArray("\xFA\xF6.bin\0" "5", 8);
    // 122 + 1 + 5 = 128 bytes fit exactly; one more does not.
    QTest::newRow("exactly 128 bytes") << QString(122, 'n') << 12345 << QByteArray(122, 'n') + QByteArray("\0" "12345", 6);
    // 123 + 1 + 5 = 129. The digits need no closing zero, or the row above would not fit either.
    QTest::newRow("one byte too many") << QString(123, 'n') << 12345 << QByteArray();
    QTest::newRow("negative size") << QStringLiteral("c.bin") << -1 << QByteArray();
}

void TestYmodemBlocks::fileInfoBlock()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QByteArray, data);

    // Filled beforehand to show that a refusal leaves the caller's block alone.
    QByteArray block("untouched");
    const bool fits = Ymodem::FileInfoBlock(name, size, &block);
    QCOMPARE(fits, !data.isEmpty());
    if (!fits) {
        QCOMPARE(block, QByteArray("untouched"));
        return;
    }
    // 3 header bytes, 128 of payload and 2 of CRC. The CRC covers the payload only and goes out
    // high byte first.
    QCOMPARE(block.size(), 133);
    QCOMPARE(block.left(3), QByteArray::fromHex("0100FF"));
    const QByteArray payload = block.mid(3, 128);
    QCOMPARE(payload, data + QByteArray(128 - data.size(), '\0'));
    const quint16 crc = Ymodem::Crc16(payload);
    QCOMPARE(quint8(block.at(131)), quint8(crc >> 8));
    QCOMPARE(quint8(block.at(132)), quint8(crc & 0xFF));
}

void TestYmodemBlocks::dataBlock_data()
{
    // index counts from 0 and the number on the line is index + 1 in 8 bits, so index 255 gives
    // 256, sent as 0 with the complement 255.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::newRow("first, full") << 0 << 1024 << 1;
    QTest::newRow("second, one byte") << 1 << 1 << 2;
    QTest::newRow("255th") << 254 << 1024 << 255;
    QTest::newRow("256th wraps to 0") << 255 << 1024 << 0;
    QTest::newRow("257th is 1 again") << 256 << 1024 << 1;
    QTest::newRow("empty file: zeros") << 0 << 0 << 1;
}

void TestYmodemBlocks::dataBlock()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, number);

    // The pattern repeats only after 256 bytes, so a payload shifted by a few bytes would not
    // match.
    QByteArray file(1024, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 7 + 3);
    const QByteArray block = Ymodem::DataBlock(index, file.constData(), count);
    QCOMPARE(block.size(), 1029);
    QCOMPARE(quint8(block.at(0)), quint8(0x02));
    QCOMPARE(quint8(block.at(1)), quint8(number));
    QCOMPARE(quint8(block.at(2)), quint8(255 - number));
    const QByteArray payload = block.mid(3, 1024);
    QCOMPARE(payload, file.left(count) + QByteArray(1024 - count, '\0'));
    const quint16 crc = Ymodem::Crc16(payload);
    QCOMPARE(block.right(2), QByteArray().append(char(crc >> 8)).append(char(crc & 0xFF)));
}

void TestYmodemBlocks::endBlockIsEmptyWithCrcZero()
{
    // The 130 zeros are 128 of payload and the 2 CRC bytes.
    QCOMPARE(Ymodem::EndBlock(), QByteArray::fromHex("0100FF") + QByteArray(130, '\0'));
}

void TestYmodemBlocks::blockProgress_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("firstValues");
    QTest::addColumn<int>("lastValue");
    // The rows fit 4 + index * 95 / (size / 1024 + 1) in whole numbers. For 1025 bytes, index 1
    // gives 4 + 95 / 2 = 51; for 2048 bytes it gives 4 + 95 / 3 = 35. The value stays below 99
    // even after the last block.
    QTest::newRow("empty") << 0 << QList<int>{4} << 4;
    QTest::newRow("1024 bytes") << 1024 << QList<int>{4} << 4;
    QTest::newRow("1025 bytes") << 1025 << QList<int>{4, 51} << 51;
    QTest::newRow("2048 bytes") << 2048 << QList<int>{4, 35} << 35;
    QTest::newRow("100 x 1024 bytes") << 100 * 1024 << QList<int>{4, 4} << 97;
    QTest::newRow("1024 x 1024 bytes") << 1024 * 1024 << QList<int>{4, 4} << 98;
}

void TestYmodemBlocks::blockProgress()
{
    QFETCH(int, size);
    QFETCH(QList<int>, firstValues);
    QFETCH(int, lastValue);
    // Index of the last data block: 1024 bytes give 0 and 1025 give 1. For size 0, -1 / 1024
    // truncates to 0, which is the single block of an empty file.
    const int last = (size - 1) / 1024;
    for (int i = 0; i < firstValues.size(); ++i)
        QCOMPARE(DownloadThread::BlockProgress(i, size), firstValues.at(i));
    QCOMPARE(DownloadThread::BlockProgress(last, size), lastValue);
}

QTEST_MAIN(TestYmodemBlocks)
#include "tst_ymodemblocks.moc"
