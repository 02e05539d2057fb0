#pragma once
// The controller's permanent store: the command that stores the parameters
// in its system file writes the system table to "ctrlsim_sys_table.bin" in
// the working directory, the factory-default command to
// "ctrlsim_factory_table.bin"; a controller started later in the same
// directory begins with the stored system table (Load). A store that cannot
// be written, or is refused on purpose, is not acknowledged. The factory
// restore puts the system table back to the stored factory table, or, when
// none is stored, to the table as it was when the store was made (the
// values the controller started with); a factory table of the wrong size
// restores nothing and is not acknowledged. The machine reset that follows
// a restore needs nothing here: it is acknowledged as every command is,
// and the controller goes on with the table it holds. Builds on the answer
// already set for command table 50; the destructor puts it back.
//
//     SimStore store(sim, {saveSys, saveFactory, restoreFactory});   // numbers from the dictionary
//     store.Load();                                                   // after the tables are filled

#include "tools/ctrlsim/FrameResponder.h"

#include <QString>
#include <QtGlobal>

#include <atomic>

class CtrlSim;

struct SimStoreCommands
{
    quint16 saveSys = 0;     // 0: not answered here
    quint16 saveFactory = 0;
    quint16 restoreFactory = 0;
};

class SimStore
{
public:
    SimStore(CtrlSim& sim, SimStoreCommands commands);
    ~SimStore();
    SimStore(const SimStore&) = delete;
    SimStore& operator=(const SimStore&) = delete;

    static QString SysFile();
    static QString FactoryFile();

    // Puts the stored system table into table 1; false when none is stored
    // or its size is not the table's.
    bool Load();

    // Stores are refused (not acknowledged, nothing written) while set.
    std::atomic<bool> refuse{false};
    // Stores carried out so far.
    int SysStores() const { return m_nSysStores; }
    int FactoryStores() const { return m_nFactoryStores; }

private:
    QList<QByteArray> Answer(const ReceivedFrame& frame);
    bool Store(const QString& path);
    bool RestoreFactory();

    CtrlSim& m_sim;
    SimStoreCommands m_commands;
    FrameResponder::Answer m_previous;
    const QByteArray m_started; // the system table when the store was made
    std::atomic<int> m_nSysStores{0};
    std::atomic<int> m_nFactoryStores{0};
};
