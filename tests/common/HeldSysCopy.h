#pragma once
// Puts values into the machine's copy of the system table, either as held
// (Machine::StoreSysBytes), as a test's premise that the copy holds them:
// the readers take them without asking the controller first; or as not
// held (Machine::PutBackSysBytes), as after a restore left unanswered: a
// reader that acts on them must read the controller's first, so a test
// that leaves bytes there which differ from the controller's sees which
// of the two a key took.

#include "core/Machine.h"

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// Little-endian values of `width` bytes each, one after the other.
inline QByteArray SysValueBytes(std::initializer_list<qint32> values, int width)
{
    QByteArray bytes(int(values.size()) * width, '\0');
    int at = 0;
    for (const qint32 v : values) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char(quint32(v) >> (8 * i));
        at += width;
    }
    return bytes;
}

// The values from `offset`, held.
inline bool HoldSysValues(int offset, std::initializer_list<qint32> values, int width = 4)
{
    const QByteArray bytes = SysValueBytes(values, width);
    return g_pMachine
           && g_pMachine->StoreSysBytes(offset, reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}

// The values from `offset`, in the copy but not held.
inline bool PutSysValuesNotHeld(int offset, std::initializer_list<qint32> values, int width = 4)
{
    const QByteArray bytes = SysValueBytes(values, width);
    return g_pMachine
           && g_pMachine->PutBackSysBytes(offset, reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}
