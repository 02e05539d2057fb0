#pragma once
// The controller's tables as the simulated controller holds them: it
// answers read requests from them and applies the program's writes, the
// system table upload and the motion block, acknowledging each through the
// acknowledgement records the program's senders wait on:
//
//   read request (0x02, tables 1 2 4 7)   table frame, then record 1
//   parameter write (0x81)                record 1 (table 7: records 1 and 3)
//   one patch (0x82, tables 1 2)          record 1
//   component (0x82, id 3)                record 2, first byte 1
//   whole system table (0x80, id 1)       record 1
//   motion block (0x80, id 7)             record 3
//
// Table sizes come from the parameter dictionary when one is given.

#include "tools/ctrlsim/SimFrames.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>

class FrameResponder;
class ParamDictionary;

class SimTables
{
public:
    SimTables();

    // Sizes the numeric tables as the dictionary packs them (contents are
    // cleared).
    void SizeFrom(const ParamDictionary& dictionary);
    // Registers the answers above with the responder.
    void Install(FrameResponder& responder);

    int Size(int table) const;
    // `count` bytes of the table from `offset` (clipped to the table).
    QByteArray Bytes(int table, int offset, int count) const;
    QByteArray Table(int table) const { return Bytes(table, 0, Size(table)); }
    // Writes bytes into a table; false (nothing written) when they do not
    // fit.
    bool Write(int table, int offset, const QByteArray& bytes);

    // The 36-byte component payloads received, oldest first.
    QList<QByteArray> Components() const;

    // Answers, public for the responder and for tests.
    QList<QByteArray> AnswerRead(const ReceivedFrame& frame);
    QList<QByteArray> AnswerPatches(const ReceivedFrame& frame);
    QList<QByteArray> AnswerPatch(const ReceivedFrame& frame);
    QList<QByteArray> AnswerBlock(const ReceivedFrame& frame);

private:
    mutable QMutex m_lock;
    QMap<int, QByteArray> m_tables;
    QList<QByteArray> m_components;
};
