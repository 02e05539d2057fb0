/*
 * Joins the parameter dictionary, the table copies and the record of held system table bytes
 * behind one object. Look-ups by name go to m_dictionary, whose address, size and type then steer
 * the reads from m_tables. The two setters write to the system table copy only and mark the bytes
 * as stored under the lock of m_held, so value and state change together. The constructor ends by
 * registering the object for incoming frames, and the destructor begins by withdrawing it.
 */
#include "core/Machine.h"

#include "core/base/SmtLogging.h"
#include "core/MachineComm.h"
#include "core/base/FixedPoint.h"
#include "program/ProgramFileEditMgr.h"
#include "program/ProgramFileLoadMgr.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

#include <cmath>
#include <cstring>

Machine* g_pMachine = nullptr;
std::atomic<bool> g_bOnline{false};

Machine::Machine(QObject* parent)
    : QObject(parent)
{
    // The system table copy is read under the lock that keeps it and what
    // it holds in step.
    m_tables.ShareSysLock(&m_held.Lock());

    m_pRunTimer = new QTimer(this);
    // Ticks five times a second while it runs.
    m_pRunTimer->setInterval(200);
    connect(m_pRunTimer, &QTimer::timeout, this, &Machine::TimerProc);

    CreateLinkThreads();

    // Last: from here on the receive loop may hand frames to this machine.
    if (g_pMachineComm)
        g_pMachineComm->SetFrameHandler(this);
}

Machine::~Machine()
{
    // First: returns once a dispatch in flight has ended; no frame reaches
    // this machine afterwards.
    if (g_pMachineComm)
        g_pMachineComm->RemoveFrameHandler(this);

    if (m_pRunTimer) {
        if (m_pRunTimer->isActive())
            m_pRunTimer->stop();
        // Deleting the timer here also takes it off this object's list of children, so QObject
        // does not delete it a second time.
        delete m_pRunTimer;
        m_pRunTimer = nullptr;
    }

    DeleteLinkThreads();

    delete m_pConvertMgr;
    delete m_pEditMgr;
    delete m_pLoadMgr;
    m_pConvertMgr = m_pEditMgr = nullptr;
    m_pLoadMgr = nullptr;
}

// --- parameter dictionary -----------------------------------------------

int Machine::LoadParamInfo()
{
    return LoadParamInfo(QStringLiteral("smt_param.db"));
}

int Machine::LoadParamInfo(const QString& path)
{
    return m_dictionary.Load(path);
}

S_ParamRange Machine::GetParamRange(const QString& name, int table) const
{
    return m_dictionary.Range(name, table);
}

quint8 Machine::GetParamSize(const QString& name, int table) const
{
    return m_dictionary.Size(name, table);
}

quint8 Machine::GetParamDecimals(const QString& name, int table) const
{
    return m_dictionary.Decimals(name, table);
}

int Machine::GetParamType(const QString& name, int table) const
{
    return m_dictionary.Type(name, table);
}

int Machine::GetParamUnit(const QString& name, int table) const
{
    return m_dictionary.Unit(name, table);
}

int Machine::GetParamNumber(const QString& name, int table) const
{
    return m_dictionary.Number(name, table);
}

int Machine::GetParamAddr(const QString& name, int table) const
{
    return m_dictionary.Addr(name, table);
}

void Machine::GetCmdCode(const QString& name, int table, quint8& code) const
{
    // Hands the code back through the reference argument, unlike the neighbouring look-ups, which
    // return their result.
    code = m_dictionary.CmdCode(name, table);
}

int Machine::GetCmdNumber(const QString& name, int table) const
{
    return m_dictionary.CmdNumber(name, table);
}

int Machine::GetTableParamCount(int table) const
{
    return m_dictionary.TableParamCount(table);
}

int Machine::GetTableKind(int table)
{
    return ParamDictionary::KindOf(table);
}

int Machine::GetParamNumericCount() const
{
    return m_dictionary.Numeric().size();
}

int Machine::GetParamCmdCount() const
{
    return m_dictionary.Commands().size();
}

// --- parameter values and table copies ----------------------------------

void Machine::GetParamValByAddr(int table, int offset, int size, int type, boost::any& value) const
{
    quint8 scratch[ParamValue::kScratch];
    // Zeroed first, so a read that is refused or finds no copy is converted from zero bytes and
    // not from stack garbage.
    std::memset(scratch, 0, sizeof scratch);
    if (size > ParamValue::kScratch) {
        qWarning() << "GetParamValByAddr: size" << size << "of table" << table << "offset" << offset
                   << "exceeds" << ParamValue::kScratch << "bytes; nothing read";
    } else if (size > 0 && ParamDictionary::KindOf(table) == ParamDictionary::KindNumeric) {
        m_tables.Read(table, offset, size, scratch); // tables without a copy read nothing
    }
    // Keeps the length within the scratch buffer for the conversion: a negative size becomes 0 and
    // one that is too large becomes kScratch.
    const int bytes = qBound(0, size, ParamValue::kScratch);
    ParamValue::FromBytes(type, scratch, bytes, value);
}

void Machine::GetParamVal(const QString& name, int table, boost::any& value) const
{
    // The name is resolved three times, for address, size and type; the value then comes from the
    // copy, and no frame is sent.
    GetParamValByAddr(table, GetParamAddr(name, table), GetParamSize(name, table),
                      GetParamType(name, table), value);
}

int Machine::GetParamValBuf(int type, const boost::any& value, quint8* out, int outSize) const
{
    return ParamValue::ToBytes(type, value, out, outSize);
}

// Finds the byte offset of a system parameter for access with the given width, or gives -1 after a
// warning. Callers must test for -1 before they use it as an index into the table.
int Machine::SysPlace(const QString& name, int width) const
{
    if (m_dictionary.Number(name, 1) < 0) {
        qWarning() << "system parameter" << name << "is not defined";
        return -1;
    }
    const int size = m_dictionary.Size(name, 1);
    const int offset = static_cast<quint16>(m_dictionary.Addr(name, 1));
    // A width that differs from the defined size would touch a neighbour's bytes or leave some of
    // its own unwritten. Taking the width from the table size keeps the last byte inside: a 4-byte
    // value may begin no later than 4 bytes before the end.
    if (width <= 0 || size != width || offset > ParamTables::kSysTableSize - width) {
        qWarning() << "system parameter" << name << "does not fit: offset" << offset << "size" << size
                   << "width" << width;
        return -1;
    }
    return offset;
}

int Machine::SysPlaceOf(const QString& name) const
{
    // With the defined size as its own width the size comparison holds by itself; what remains is
    // that the name exists, the size is above zero and the place lies inside the table.
    return SysPlace(name, m_dictionary.Size(name, 1));
}

namespace {

// Writes the low bytes first, whatever the byte order of the host. In two bytes, 1234 becomes D2
// 04 and -2 becomes FE FF. Higher bytes are dropped silently, so the range must be checked
// beforehand where it matters.
void StoreLE(quint8* at, qint64 raw, int width)
{
    for (int i = 0; i < width; ++i)
        at[i] = static_cast<quint8>(static_cast<quint64>(raw) >> (8 * i));
}

bool FitsWidth(int type, qint64 raw)
{
    // The converted value is thrown away; only whether the conversion succeeds counts.
    boost::any probe;
    return ParamValue::FromRaw(type, raw, probe);
}

} // namespace

bool Machine::SetSysParamVal(const QString& name, double value, int table)
{
    // NaN and infinity have no fixed-point form, so they are refused before the conversion to an
    // integer.
    if (table != 1 || !std::isfinite(value))
        return false;
    const int type = m_dictionary.Type(name, 1);
    const int decimals = m_dictionary.Decimals(name, 1);
    if (decimals >= 4)
        return false;
    // A double parameter gets width 0, which SysPlace refuses, so this integer path does not write
    // one.
    const int width = type == ParamValue::TypeDouble ? 0 : ParamValue::Width(type);
    const int offset = SysPlace(name, width);
    if (offset < 0)
        return false;
    const qint64 raw = FixedPoint::ToUnits(value, decimals);
    // Checked before anything is stored, so a value too large for the parameter leaves the old
    // bytes and their state as they were.
    if (!FitsWidth(type, raw)) {
        qWarning() << "system parameter" << name << "cannot hold" << value;
        return false;
    }
    // Held over both the bytes and their state: a reader under the same lock cannot see the new
    // value with the old state.
    QMutexLocker lock(&m_held.Lock());
    StoreLE(m_tables.SysTable() + offset, raw, width);
    m_held.Set(offset, width, HeldBytes::Stored);
    return true;
}

// Stores a value that is already in the parameter's raw form: unlike SetSysParamVal it applies no
// decimals. The type held in the value must match the parameter's type or the signed type of the
// same width.
bool Machine::SetSysParamAny(const QString& name, const boost::any& value)
{
    const int type = m_dictionary.Type(name, 1);
    const int width = type == ParamValue::TypeDouble ? 0 : ParamValue::Width(type);
    const int offset = SysPlace(name, width);
    if (offset < 0)
        return false;
    double number = 0.0;
    bool ok = ParamValue::ToDouble(type, value, &number);
    if (!ok) {
        // the signed type of the parameter's width is taken as well
        const int sameWidth = width == 1 ? ParamValue::TypeS8
                            : width == 2 ? ParamValue::TypeS16
                                         : ParamValue::TypeS32;
        ok = ParamValue::ToDouble(sameWidth, value, &number);
    }
    if (!ok) {
        qCDebug(lcMachine) << "SetSysParamAny:" << name << "holds a value of another type";
        return false;
    }
    QMutexLocker lock(&m_held.Lock());
    // The cast to an integer drops any fraction; StoreLE then keeps the low bytes that the width
    // allows.
    StoreLE(m_tables.SysTable() + offset, static_cast<qint64>(number), width);
    m_held.Set(offset, width, HeldBytes::Stored);
    return true;
}

void Machine::ClearCurPos()
{
    m_tables.ClearCurPos();
}
