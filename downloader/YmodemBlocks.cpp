/*
 * Builds the byte sequences of the download in memory and does no input or output itself.
 * FileInfoBlock, DataBlock and EndBlock prepare a payload of fixed length and pass it to Block,
 * which adds the header and the CRC; BootFrame has its own layout with a plain byte sum.
 */
#include "downloader/YmodemBlocks.h"

#include <algorithm>
#include <cstring>

namespace Ymodem {

quint16 Crc16(int length, const unsigned char* data)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i) {
        // The byte enters at the top of the register, and the eight shifts below bring its bits
        // out highest first.
        crc ^= quint16(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

quint16 Crc16(const QByteArray& data)
{
    return Crc16(data.size(), reinterpret_cast<const unsigned char*>(data.constData()));
}

QByteArray BootFrame()
{
    // Controller frame: head, type, length, word A, id, payload, sum of
    // the payload bytes, tail; numbers little-endian.
    static const unsigned char kPayload[4] = {0x56, 0x00, 0x01, 0x00};
    // Here 0x56 + 0x01 = 0x57, sent low byte first as 57 00.
    quint16 sum = 0;
    for (unsigned char b : kPayload)
        sum = quint16(sum + b);
    QByteArray frame = QByteArray::fromHex("EBFBEBFB");
    frame.append(char(0xFA));
    frame.append(char(sizeof kPayload)).append(char(0));
    frame.append(char(0)).append(char(0));
    frame.append(char(0x33)).append(char(0));
    frame.append(reinterpret_cast<const char*>(kPayload), int(sizeof kPayload));
    frame.append(char(sum & 0xFF)).append(char(sum >> 8));
    frame.append(QByteArray::fromHex("CBDBCBDB"));
    return frame;
}

namespace {

QByteArray Block(unsigned char start, unsigned char number, const QByteArray& data)
{
    QByteArray block;
    block.reserve(3 + data.size() + 2);
    // The number is followed by its complement, so the receiver can check it: 1 goes out as 01 FE.
    block.append(char(start)).append(char(number)).append(char(0xFF - number));
    block.append(data);
    const quint16 crc = Crc16(data);
    block.append(char(crc >> 8)).append(char(crc & 0xFF));
    return block;
}

} // namespace

bool FileInfoBlock(const QString& name, qint32 size, QByteArray* block)
{
    if (size < 0)
        return false;
    QByteArray data;
    for (const QChar c : name)
        data.append(char(c.unicode() & 0xFF));
    data.append('\0');
    data.append(QByteArray::number(size));
    // Tested before padding, so the fill length below cannot be negative. "fw.bin" with size 2048
    // takes 6 + 1 + 4 = 11 bytes and gets 117 zeros.
    if (data.size() > kInfoSize)
        return false;
    data.append(QByteArray(kInfoSize - data.size(), '\0'));
    *block = Block(kSoh, 0, data);
    return true;
}

QByteArray DataBlock(int index, const char* data, int count)
{
    QByteArray payload(kDataSize, '\0');
    // The limit keeps the copy inside the 1024-byte payload.
    count = std::clamp(count, 0, int(kDataSize));
    if (data && count > 0)
        std::memcpy(payload.data(), data, size_t(count));
    // Index 0 is block 1, because block 0 holds the file information; index 255 wraps to 0.
    return Block(kStx, static_cast<unsigned char>((index + 1) & 0xFF), payload);
}

QByteArray EndBlock()
{
    return Block(kSoh, 0, QByteArray(kInfoSize, '\0'));
}

} // namespace Ymodem
