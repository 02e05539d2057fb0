#pragma once
// Puts values into the machine's copy of the system table as held
// (Machine::StoreSysBytes), as a test's premise that the copy holds them:
// the readers take them without asking the controller first.

#include "core/Machine.h"

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// Little-endian values of `width` bytes each, one after the other from
// `offset`.
inline bool HoldSysValues(int offset, std::initializer_list<qint32> values, int width = 4)
{
    QByteArray bytes(int(values.size()) * width, '\0');
    int at = 0;
    for (const qint32 v : values) {
        for (int i = 0; i < width; ++i)
            bytes[at + i] = char(quint32(v) >> (8 * i));
        at += width;
    }
    return g_pMachine
           && g_pMachine->StoreSysBytes(offset, reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
}
