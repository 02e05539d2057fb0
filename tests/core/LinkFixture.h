#pragma once
// A machine talking to the simulated controller over a pseudo-terminal:
// the built parameter dictionary, the receive loop running, the machine
// online, the machine receiving the controller's frames. Debug lines are
// collected for assertions.

#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/ParamTables.h"
#include "core/base/SmtMessage.h"
#include "program/ProgramFileMgr.h"
#include "tools/ctrlsim/CtrlSim.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <memory>

// Collects every debug, warning and info line of the process. The debug
// lines of smt's own categories are collected whatever logging rules the
// shell gives (QT_LOGGING_RULES="smt.*.debug=false" among them): tests
// count them.
class MessageLog
{
public:
    static void Install()
    {
        static bool installed = false;
        if (!installed) {
            installed = true;
            Previous() = qInstallMessageHandler(&MessageLog::Handle);
            PreviousFilter() = QLoggingCategory::installFilter(&MessageLog::DebugOn);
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
    static void DebugOn(QLoggingCategory* category)
    {
        if (PreviousFilter())
            PreviousFilter()(category);
        if (qstrncmp(category->categoryName(), "smt.", 4) == 0)
            category->setEnabled(QtDebugMsg, true);
    }
    static QLoggingCategory::CategoryFilter& PreviousFilter()
    {
        static QLoggingCategory::CategoryFilter previous = nullptr;
        return previous;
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

class LinkFixture
{
public:
    bool Open()
    {
        MessageLog::Install();
        if (!ProgramFileMgr::WriteMissingSysStackFiles())
            return false;
        QFile::remove(QStringLiteral("smt_param.db"));
        if (!QFile::copy(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"), QStringLiteral("smt_param.db")))
            return false;
        sim = std::make_unique<CtrlSim>();
        if (!sim->Start(QDir::current().absoluteFilePath(QStringLiteral("ctrl.tty"))))
            return false;
        comm = std::make_unique<MachineComm>(sim->PortPath());
        comm->m_nBaud = 115200;
        if (!comm->OpenPort())
            return false;
        g_pMachineComm = comm.get();
        // The machine registers itself as the receiver of the link's frames.
        machine = std::make_unique<Machine>();
        if (machine->LoadParamInfo() != 0)
            return false;
        sim->Tables().SizeFrom(machine->Dictionary());
        comm->Start();
        g_pMachine = machine.get();
        g_bOnline = true;
        return true;
    }

    void Close()
    {
        g_bOnline = false;
        g_pMachine = nullptr;
        machine.reset(); // unregisters and stops its threads while the link exists
        g_pMachineComm = nullptr;
        comm.reset();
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
    std::unique_ptr<MachineComm> comm;
};
