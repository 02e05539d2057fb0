#pragma once
// Frames as the controller sends them, and the record of a received one.
// The controller encodes and cuts its frames itself, as a device of its own
// does, without the machine's 64 KiB message record: one cleared per frame
// made it, in the sanitizer builds, answer slower than a busy line sends.

#include <QByteArray>
#include <QtGlobal>

#include <functional>

// One frame received by the simulated controller.
struct ReceivedFrame
{
    quint8 type = 0;
    quint16 wordA = 0;
    quint16 id = 0;
    QByteArray data;    // the payload
    QByteArray bytes;   // the whole frame as it came over the wire
};

namespace SimFrames {

// Class 1, id 32: the acknowledgement table, five records of 4 bytes.
enum : quint16 { kAckTable = 32 };
enum : quint8 { kTypeAckPatches = (1 << 3) | 1 };   // class 1, list of patches

// Table ids.
enum : quint16 {
    kSysTable = 1,        // system parameters
    kStatusTable = 2,     // status word, current component
    kComponentTable = 3,  // component records
    kTable4 = 4,
    kWordsBlock = 5,      // main-window words
    kVisionBlock = 6,     // vision answers
    kPositionTable = 7,   // head position (the motion block)
};

// Whole blocks the operator program writes: the motion block (table 7) and
// the answer to a measure request (table 6).
enum : quint8 { kTypeMotionBlock = 0x80, kTypeVisionAnswer = 0x80 };
enum : quint16 { kMotionBlockId = 7, kVisionAnswerId = 6 };

// Appends `v` as two or four bytes, low byte first.
void Put16(QByteArray& out, quint16 v);
void Put32(QByteArray& out, quint32 v);

// The encoded frame; empty when the payload is longer than a frame carries.
QByteArray Build(quint8 type, quint16 id, const QByteArray& payload, quint16 wordA = 0);

// Cuts the good frames off the front of `pending` and hands each to `take`
// until it returns false. Bytes before a head are skipped, a frame whose
// tail or checksum is wrong is dropped, and an incomplete frame stays for
// the bytes still to come.
void Cut(QByteArray& pending, const std::function<bool(const ReceivedFrame&)>& take);

// A list-of-patches frame of the acknowledgement table that writes record
// `record`; its first byte is `firstByte` (the component acknowledgement,
// record 2, reads it as "accepted" when it is not 0).
QByteArray Ack(int record, quint8 firstByte = 1);

} // namespace SimFrames
