#pragma once
// A machine talking to the simulated controller over a pseudo-terminal:
// the built parameter dictionary, the link thread running, the machine
// online. Frames from the controller reach the machine's acknowledgement
// handler and table copies. Debug lines are collected for assertions.

#include "core/FrameHandler.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/ParamTables.h"
#include "core/base/SmtMessage.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <memory>

// Collects every debug, warning and info line of the process.
class MessageLog
{
public:
    static void Install()
    {
        static bool installed = false;
        if (!installed) {
            installed = true;
            Previous() = qInstallMessageHandler(&MessageLog::Handle);
        }
        Clear();
    }
    static void Clear()
    {
        QMutexLocker lock(&Lock());
        Lines().clear();
    }
    static int Count(const QString& text)
    {
        QMutexLocker lock(&Lock());
        int n = 0;
        for (const QString& line : Lines())
            n += line.contains(text) ? 1 : 0;
        return n;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            QMutexLocker lock(&Lock());
            Lines() << text;
        }
        if (Previous() && type != QtDebugMsg)
            Previous()(type, context, text);
    }
    static QtMessageHandler& Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static QMutex& Lock()
    {
        static QMutex lock;
        return lock;
    }
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }
};

// Hands the controller's table and acknowledgement frames to the machine.
class MachineFrameRouter : public FrameHandler
{
public:
    explicit MachineFrameRouter(Machine* machine) : m_machine(machine) {}
    void DispatchMessage(SmtMessage* msg) override
    {
        const int cls = (msg->type >> 3) & 7;
        const int subKind = msg->type & 3;
        if (cls == 1 && msg->id == 32)
            m_machine->OnAckTable(subKind, msg->data, msg->len);
        else if (cls == 0)
            m_machine->Tables().ApplyTo(msg->id, subKind, msg->data, msg->len);
        delete msg;
    }

private:
    Machine* m_machine;
};

class LinkFixture
{
public:
    bool Open()
    {
        MessageLog::Install();
        QFile::remove(QStringLiteral("smt_param.db"));
        if (!QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), QStringLiteral("smt_param.db")))
            return false;
        sim = std::make_unique<CtrlSim>();
        if (!sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))))
            return false;
        machine = std::make_unique<Machine>();
        if (machine->LoadParamInfo() != 0)
            return false;
        sim->Tables().SizeFrom(machine->Dictionary());
        router = std::make_unique<MachineFrameRouter>(machine.get());
        comm = std::make_unique<MachineComm>(sim->PortPath());
        comm->m_nBaud = 115200;
        comm->SetFrameHandler(router.get());
        if (!comm->OpenPort())
            return false;
        comm->Start();
        g_pMachineComm = comm.get();
        g_pMachine = machine.get();
        g_bOnline = true;
        return true;
    }

    void Close()
    {
        g_bOnline = false;
        machine.reset(); // stops its threads while the link still exists
        g_pMachine = nullptr;
        if (comm)
            comm->SetFrameHandler(nullptr);
        g_pMachineComm = nullptr;
        comm.reset();
        router.reset();
        sim.reset();
    }

    // The frames the controller received of this type and id.
    QList<ReceivedFrame> Received(quint8 type, quint16 id) const
    {
        QList<ReceivedFrame> out;
        for (const ReceivedFrame& f : sim->Received()) {
            if (f.type == type && f.id == id)
                out << f;
        }
        return out;
    }

    std::unique_ptr<CtrlSim> sim;
    std::unique_ptr<Machine> machine;
    std::unique_ptr<MachineFrameRouter> router;
    std::unique_ptr<MachineComm> comm;
};
