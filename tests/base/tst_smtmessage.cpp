/*
 * Checks the bytes that SmtMessage packs and how SmtFrameReader takes frames out of a growing
 * buffer. frame() builds its input with ToByteArray, so the reader tests run on the packer's own
 * output, in places with one byte changed. Read hands accepted messages to the callback from
 * Collected::take, removes the bytes it is done with and leaves the rest in the caller's buffer
 * for the next call. In these tests it returns 0 when done, -1 while a frame is incomplete and 1
 * when the callback asked it to stop.
 */
#include "core/base/SmtMessage.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// The payload must fit m.data and the 16-bit len, since its size is taken as given for both.
QByteArray frame(unsigned char type, quint16 id, const QByteArray& payload)
{
    SmtMessage m;
    m.type = type;
    m.id = id;
    m.len = quint16(payload.size());
    memcpy(m.data, payload.constData(), size_t(payload.size()));
    return m.ToByteArray();
}

struct Collected {
    std::vector<std::unique_ptr<SmtMessage>> messages;
    // The callback takes ownership of the message by putting it in a unique_ptr. The lambda holds
    // this, so the Collected object must outlive it.
    SmtFrameReader::Take take(bool keepGoing = true)
    {
        return [this, keepGoing](SmtMessage* m) {
            messages.emplace_back(m);
            return keepGoing;
        };
    }
};

} // namespace

class TstSmtMessage : public QObject
{
    Q_OBJECT
private slots:
    void packsTheCommandExample()
    {
        // Numbers go low byte first: length 4 at offset 5, id 50 as 32 00 at offset 9, payload
        // from offset 11. The checksum is the sum of the payload bytes, 2A + 00 + 01 + 01 = 2C,
        // and stands between payload and tail.
        const QByteArray bytes = frame(0x11, 50, hex("2A000101"));
        QCOMPARE(bytes.toHex(' ').toUpper(),
                 QByteArray("EB FB EB FB 11 04 00 00 00 32 00 2A 00 01 01 2C 00 CB DB CB DB"));
    }

    void packsEmptyPayloadAndLongChecksum()
    {
        const QByteArray empty = frame(0x02, 7, QByteArray());
        QCOMPARE(empty.size(), 17);
        QCOMPARE(empty.mid(11, 2), hex("0000"));

        const QByteArray ff = frame(0x80, 1, QByteArray(300, char(0xFF)));
        QCOMPARE(ff.size(), 317);
        // 300 * 255 = 76500 overflows 16 bits; 76500 - 65536 = 10964 = 0x2AD4 is kept and stored
        // as D4 2A.
        QCOMPARE(ff.mid(311, 2), hex("D42A"));
    }

    void packRefusesTooSmallBuffer()
    {
        SmtMessage m;
        m.len = 4;
        unsigned char out[20];
        // Four payload bytes make a frame of 17 + 4 = 21, one more than out holds.
        QCOMPARE(m.PackFrame(out, sizeof out), 0);
    }

    void readsFramesOutOfAStream_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("left");
        const QByteArray good = frame(0x11, 50, hex("2A000101"));
        const QByteArray empty = frame(0x02, 3, QByteArray());
        QByteArray badTail = good;
        badTail[badTail.size() - 1] = char(0xDC);
        QByteArray badSum = good;
        // Offset 15 is the low checksum byte, 2C in the good frame.
        badSum[15] = 0x2D;

        QTest::newRow("one frame") << good << 1 << 0 << 0;
        QTest::newRow("empty payload") << empty << 1 << 0 << 0;
        QTest::newRow("garbage before") << hex("010203") + good << 1 << 0 << 0;
        QTest::newRow("two frames") << good + empty << 2 << 0 << 0;
        // Below the 17 bytes of the smallest frame nothing is discarded, not even bytes without a
        // header, and the result is 0 rather than -1.
        QTest::newRow("16 bytes kept") << QByteArray(16, 'x') << 0 << 0 << 16;
        QTest::newRow("incomplete kept") << good.left(20) << 0 << -1 << 20;
        QTest::newRow("bad tail then good") << badTail + good << 1 << 0 << 0;
        QTest::newRow("bad checksum then good") << badSum + good << 1 << 0 << 0;
    }

    void readsFramesOutOfAStream()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, frames);
        QFETCH(int, result);
        QFETCH(int, left);
        Collected got;
        QCOMPARE(SmtFrameReader::Read(stream, got.take()), result);
        QCOMPARE(int(got.messages.size()), frames);
        QCOMPARE(stream.size(), left);
    }

    void readsAFrameSplitOverTwoReads()
    {
        const QByteArray good = frame(0x11, 50, hex("2A000101"));
        QByteArray buffer = good.left(18);
        Collected got;
        QCOMPARE(SmtFrameReader::Read(buffer, got.take()), -1);
        QCOMPARE(buffer.size(), 18);
        buffer += good.mid(18);
        QCOMPARE(SmtFrameReader::Read(buffer, got.take()), 0);
        QCOMPARE(int(got.messages.size()), 1);
        const SmtMessage& m = *got.messages[0];
        QCOMPARE(int(m.type), 0x11);
        QCOMPARE(int(m.id), 50);
        QCOMPARE(int(m.len), 4);
        QCOMPARE(int(m.checksum), 0x2C);
        QCOMPARE(int(m.data[0]), 0x2A);
    }

    void corruptedLengthHoldsTheStreamThenDropsTheSpan()
    {
        QByteArray bad = frame(0x11, 50, hex("2A000101"));
        bad[5] = 40; // declares 40 bytes of payload
        const QByteArray good = frame(0x11, 50, hex("2A000101"));
        // The declared frame would be 17 + 40 = 57 bytes long and the buffer holds 42, so the
        // reader can only wait.
        QByteArray buffer = bad + good;
        Collected got;
        QCOMPARE(SmtFrameReader::Read(buffer, got.take()), -1);
        QCOMPARE(buffer.size(), bad.size() + good.size());
        // More bytes arrive: the declared 57-byte span is dropped whole.
        buffer += QByteArray(57 - buffer.size(), '\0') + good;
        // The good frame inside the 57 bytes is lost with them; the one message comes from the
        // frame appended last.
        QCOMPARE(SmtFrameReader::Read(buffer, got.take()), 0);
        QCOMPARE(int(got.messages.size()), 1);
    }

    void oversizedLengthResynchronises()
    {
        QByteArray bad = hex("EBFBEBFB80F0FF");  // declares 65520 bytes
        bad += QByteArray(10, '\0');
        const QByteArray good = frame(0x11, 50, hex("2A000101"));
        QByteArray buffer = bad + good;
        Collected got;
        // A length this large is not waited for, unlike the 40 above: the same call goes on to the
        // next header and finds the good frame.
        QCOMPARE(SmtFrameReader::Read(buffer, got.take()), 0);
        QCOMPARE(int(got.messages.size()), 1);
    }

    void stopsAtTheFirstFrameWhenAsked()
    {
        const QByteArray good = frame(0x11, 50, hex("2A000101"));
        QByteArray buffer = good + good;
        Collected got;
        QCOMPARE(SmtFrameReader::Read(buffer, got.take(false)), 1);
        QCOMPARE(int(got.messages.size()), 1);
        QCOMPARE(buffer, good);
    }
};

QTEST_GUILESS_MAIN(TstSmtMessage)
#include "tst_smtmessage.moc"
