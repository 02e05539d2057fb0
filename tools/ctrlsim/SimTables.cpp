#include "tools/ctrlsim/SimTables.h"

#include "core/ParamDictionary.h"
#include "core/ParamTables.h"
#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/SimFrames.h"

#include <QMutexLocker>

namespace {

enum : quint8 {
    kTypeRead = 0x02,
    kTypeBlockOut = 0x00,   // class 0, whole block
    kTypePatchOut = 0x02,   // class 0, one patch
    kTypeWriteBlock = 0x80,
    kTypeWritePatches = 0x81,
    kTypeWritePatch = 0x82,
};
using SimFrames::kComponentTable;
using SimFrames::kPositionTable;
using SimFrames::kStatusTable;
using SimFrames::kSysTable;
using SimFrames::kTable4;
using SimFrames::kVisionBlock;
using SimFrames::kWordsBlock;

int U16At(const QByteArray& bytes, int at)
{
    return quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8);
}

QByteArray U16Bytes(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

// The block the controller reports for a table it answers whole.
int ReportedBlock(int table)
{
    switch (table) {
    case kStatusTable: return ParamTables::kStatusSize;
    case kTable4: return ParamTables::kRunTable4Size;
    case kPositionTable: return ParamTables::kCurPosSize;
    default: return 0;
    }
}

// One acknowledgement frame writing every record given.
QByteArray AckRecords(std::initializer_list<int> records, quint8 firstByte = 1)
{
    QByteArray payload;
    for (int record : records) {
        payload += U16Bytes(record);
        payload += char(4);
        payload += char(firstByte);
        payload += QByteArray(3, '\0');
    }
    return SimFrames::Build(SimFrames::kTypeAckPatches, SimFrames::kAckTable, payload);
}

// A status table at rest: no current component (0xFFFF), as the status
// blocks report it, so that a read of the table says the same.
QByteArray RestingStatus(int size)
{
    QByteArray status(size, '\0');
    status[4] = char(0xFF);
    status[5] = char(0xFF);
    return status;
}

} // namespace

SimTables::SimTables()
{
    m_tables[kSysTable] = QByteArray(ParamTables::kSysTableSize, '\0');
    m_tables[kStatusTable] = RestingStatus(16);
    m_tables[kComponentTable] = QByteArray(36, '\0');
    m_tables[kTable4] = QByteArray(ParamTables::kRunTable4Size, '\0');
    m_tables[kPositionTable] = QByteArray(ParamTables::kCurPosSize, '\0');
}

void SimTables::SizeFrom(const ParamDictionary& dictionary)
{
    QMap<int, int> sizes;
    for (const S_ParamInfoNumeric& row : dictionary.Numeric())
        sizes[row.nTblID] += row.nSize;
    QMutexLocker lock(&m_lock);
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        const int size = qMax(it.value(), ReportedBlock(it.key()));
        m_tables[it.key()] = it.key() == kStatusTable ? RestingStatus(size) : QByteArray(size, '\0');
    }
}

void SimTables::Install(FrameResponder& responder)
{
    for (quint16 table : {kSysTable, kStatusTable, kTable4, kPositionTable})
        responder.On(kTypeRead, table, [this](const ReceivedFrame& f) { return AnswerRead(f); });
    for (quint16 table : {kSysTable, kStatusTable, kComponentTable, kTable4, kPositionTable}) {
        responder.On(kTypeWritePatches, table, [this](const ReceivedFrame& f) { return AnswerPatches(f); });
        responder.On(kTypeWritePatch, table, [this](const ReceivedFrame& f) { return AnswerPatch(f); });
    }
    for (quint16 table : {kSysTable, kPositionTable})
        responder.On(kTypeWriteBlock, table, [this](const ReceivedFrame& f) { return AnswerBlock(f); });
    // The main window's words and the vision answer: taken and acknowledged
    // like every write (nothing here keeps them).
    for (quint16 block : {kWordsBlock, kVisionBlock})
        responder.On(kTypeWriteBlock, block, [](const ReceivedFrame&) { return QList<QByteArray>{AckRecords({1})}; });
}

int SimTables::Size(int table) const
{
    QMutexLocker lock(&m_lock);
    return m_tables.value(table).size();
}

QByteArray SimTables::Bytes(int table, int offset, int count) const
{
    QMutexLocker lock(&m_lock);
    const QByteArray& t = m_tables[table];
    if (offset < 0 || offset >= t.size() || count <= 0)
        return QByteArray();
    // Bytes of the caller's own: a part sharing its data with the table
    // (as mid() of the whole table does) would be changed in place by the
    // controller's thread.
    return QByteArray(t.constData() + offset, qMin(count, t.size() - offset));
}

bool SimTables::Write(int table, int offset, const QByteArray& bytes)
{
    QMutexLocker lock(&m_lock);
    auto it = m_tables.find(table);
    if (it == m_tables.end() || offset < 0 || offset + bytes.size() > it->size())
        return false;
    it->replace(offset, bytes.size(), bytes);
    return true;
}

QList<QByteArray> SimTables::Components() const
{
    // A list of the caller's own, not one sharing its data with the list
    // the controller's thread appends to.
    QMutexLocker lock(&m_lock);
    QList<QByteArray> copy;
    copy.reserve(m_components.size());
    for (const QByteArray& component : m_components)
        copy << component;
    return copy;
}

QList<QByteArray> SimTables::AnswerRead(const ReceivedFrame& frame)
{
    if (frame.data.size() < 4)
        return {};
    const int offset = U16At(frame.data, 0);
    const int count = U16At(frame.data, 2);
    QByteArray answer;
    if (frame.id == kSysTable) {
        const QByteArray bytes = Bytes(kSysTable, offset, count);
        answer = SimFrames::Build(kTypePatchOut, kSysTable, U16Bytes(offset) + U16Bytes(bytes.size()) + bytes);
    } else {
        answer = SimFrames::Build(kTypeBlockOut, frame.id, Bytes(frame.id, 0, ReportedBlock(frame.id)));
    }
    // The data first, so it is in the program's copy when its wait ends.
    return {answer, AckRecords({1})};
}

QList<QByteArray> SimTables::AnswerPatches(const ReceivedFrame& frame)
{
    const QByteArray& d = frame.data;
    for (int at = 0; at + 3 <= d.size();) {
        const int offset = U16At(d, at);
        const int count = quint8(d.at(at + 2));
        Write(frame.id, offset, d.mid(at + 3, count));
        at += 3 + count;
    }
    // Writes into table 7 are answered on the motion record, as the motion
    // block is.
    return {AckRecords({frame.id == kPositionTable ? 3 : 1})};
}

QList<QByteArray> SimTables::AnswerPatch(const ReceivedFrame& frame)
{
    const QByteArray& d = frame.data;
    if (d.size() < 4)
        return {};
    const int offset = U16At(d, 0);
    const QByteArray bytes = d.mid(4, U16At(d, 2));
    if (frame.id == kComponentTable) {
        {
            QMutexLocker lock(&m_lock);
            m_components << bytes;
        }
        Write(kComponentTable, offset, bytes);
        return {AckRecords({2}, 1)};
    }
    Write(frame.id, offset, bytes);
    return {AckRecords({frame.id == kPositionTable ? 3 : 1})};
}

QList<QByteArray> SimTables::AnswerBlock(const ReceivedFrame& frame)
{
    Write(frame.id, 0, frame.data);
    return {AckRecords({frame.id == kPositionTable ? 3 : 1})};
}
