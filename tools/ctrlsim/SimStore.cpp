/*
 * Handles the store and restore commands of command table 50 by copying the whole system table
 * between memory and files. Answer is registered in place of the earlier answer and passes a frame
 * on to it only once its own commands in that frame have succeeded. Construct the object before
 * calling Load, because the table copy taken at construction is the fallback for a factory
 * restore.
 */
#include "tools/ctrlsim/SimStore.h"

#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/FrameResponder.h"
#include "tools/ctrlsim/SimFrames.h"

#include <QFile>
#include <QSaveFile>

namespace {
using SimFrames::kSysTable;
} // namespace

SimStore::SimStore(CtrlSim& sim, SimStoreCommands commands)
    : m_sim(sim)
    , m_commands(commands)
    , m_previous(sim.Responder().Get(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable))
    , m_started(sim.Tables().Table(kSysTable))
{
    sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable,
                       [this](const ReceivedFrame& f) { return Answer(f); });
}

SimStore::~SimStore()
{
    if (m_previous)
        m_sim.Responder().On(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable, m_previous);
    else
        m_sim.Responder().Remove(FrameResponder::kTypeSingleCommand, FrameResponder::kCommandTable);
}

QString SimStore::SysFile()
{
    return QStringLiteral("ctrlsim_sys_table.bin");
}

QString SimStore::FactoryFile()
{
    return QStringLiteral("ctrlsim_factory_table.bin");
}

bool SimStore::Load()
{
    QFile file(SysFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // Write checks only that the bytes fit, so a shorter file would replace just the start of the
    // table and leave a mixture.
    if (bytes.size() != m_sim.Tables().Size(kSysTable))
        return false;
    return m_sim.Tables().Write(kSysTable, 0, bytes);
}

bool SimStore::Store(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(m_sim.Tables().Table(kSysTable));
    // The old file is replaced only here, and commit also fails after an earlier write error, so
    // write needs no check.
    return file.commit();
}

bool SimStore::RestoreFactory()
{
    QFile file(FactoryFile());
    if (!file.exists())
        return m_sim.Tables().Write(kSysTable, 0, m_started);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes.size() == m_sim.Tables().Size(kSysTable) && m_sim.Tables().Write(kSysTable, 0, bytes);
}

QList<QByteArray> SimStore::Answer(const ReceivedFrame& frame)
{
    const auto* p = reinterpret_cast<const unsigned char*>(frame.data.constData());
    // A record is a little-endian number, a count byte and that many value bytes, so a count of 4
    // advances by 7.
    for (int at = 0; at + 3 <= frame.data.size(); at += 3 + p[at + 2]) {
        const quint16 number = quint16(p[at] | (p[at + 1] << 8));
        if (m_commands.restoreFactory != 0 && number == m_commands.restoreFactory) {
            // A failure skips the remaining records and the earlier answer, but records already
            // handled keep their effect.
            if (!RestoreFactory())
                return {};
            continue;
        }
        const bool sys = m_commands.saveSys != 0 && number == m_commands.saveSys;
        const bool factory = m_commands.saveFactory != 0 && number == m_commands.saveFactory;
        if (!sys && !factory)
            continue;
        if (refuse || !Store(sys ? SysFile() : FactoryFile()))
            return {};
        ++(sys ? m_nSysStores : m_nFactoryStores);
    }
    return m_previous ? m_previous(frame) : QList<QByteArray>();
}
