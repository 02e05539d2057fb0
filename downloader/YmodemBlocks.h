#pragma once
// What the download tool puts on the line: the frame that starts the
// controller's boot loader, and the blocks of a YMODEM-1K batch of one
// file (file-information block, 1024-byte data blocks with CRC-16, the
// empty block that ends the batch).

#include <QByteArray>
#include <QString>

namespace Ymodem {

enum : unsigned char {
    kSoh = 0x01,      // starts a 128-byte block
    kStx = 0x02,      // starts a 1024-byte block
    kEot = 0x04,      // end of the file
    kAck = 0x06,
    kNak = 0x15,
    kCrcRequest = 0x43, // 'C': the receiver wants a block with CRC
    kChoice = 0x31,   // the boot loader's menu choice "download" ('1')
};
enum : int {
    kInfoSize = 128,
    kDataSize = 1024,
    kInfoBlockSize = 3 + kInfoSize + 2,   // 133
    kDataBlockSize = 3 + kDataSize + 2,   // 1029
};

// CRC-16/XMODEM: polynomial 0x1021, initial 0, no reflection, no final XOR.
quint16 Crc16(int length, const unsigned char* data);
quint16 Crc16(const QByteArray& data);

// The 21-byte controller frame (type 0xFA, id 0x0033) that makes the
// controller start its boot loader.
QByteArray BootFrame();

// Block 0: the file's name (low 8 bits of each character), 0x00, the size
// in decimal, 0x00 up to 128 bytes, then the CRC high byte first. False
// (and `block` untouched) when name and size do not fit in 128 bytes or
// the size is negative.
bool FileInfoBlock(const QString& name, qint32 size, QByteArray* block);

// The data block of index i (block number (i + 1) mod 256): the first
// `count` bytes of `data` padded with 0x00 to 1024 bytes (count is held to
// 0..1024).
QByteArray DataBlock(int index, const char* data, int count);

// The empty block 0 that ends the batch (its CRC is 0).
QByteArray EndBlock();

} // namespace Ymodem
