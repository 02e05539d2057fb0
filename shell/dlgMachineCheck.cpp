#include "shell/dlgMachineCheck.h"
#include "ui_dlgMachineCheck.h"

#include "core/ControllerIds.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/MachineComm.h"
#include "core/MachineLifetime.h"
#include "core/base/MessageSink.h"
#include "core/base/SmtMessage.h"
#include "shell/MachineCheckThread.h"
#include "shell/StepPacer.h"

#include <QThread>
#include <cstdio>

namespace {

using ControllerIds::kAlarmOffline;
using ControllerIds::kClosingNumber;
using ControllerIds::kSysTableId;
using ControllerIds::kSystemCommandTable;

enum { kCheckBarMax = 100, kInitBarMax = 10000, kInitBarStart = 100 };
const qint64 kInitBarStepNs = 80000;

} // namespace

dlgMachineCheck::dlgMachineCheck(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::dlgMachineCheck)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    ui->progressBar_check->reset();
    ui->progressBar_init->reset();
    ui->progressBar_check->setMaximum(kCheckBarMax);
    ui->progressBar_init->setMaximum(kInitBarMax);
    showMaximized();

    m_pCheckThread = new MachineCheckThread(nullptr);
    if (g_pMachineComm)
        connect(g_pMachineComm, &MachineComm::MachineCheckDataProcess, this, &dlgMachineCheck::DataProcess);
    // Without a link the worker ends unanswered at once; the dialog still closes.
    connect(m_pCheckThread, &MachineCheckThread::MachineCheckFinish, this,
            qOverload<bool>(&dlgMachineCheck::MachineCheckFinish));
    connect(m_pCheckThread, &MachineCheckThread::MachineCheckStep, this, &dlgMachineCheck::MachineCheckStep);
    m_pCheckThread->start(QThread::NormalPriority);
}

dlgMachineCheck::~dlgMachineCheck()
{
    m_pCheckThread->Abort();
    m_pCheckThread->wait();
    delete m_pCheckThread;
    delete ui;
}

void dlgMachineCheck::Run()
{
    dlgMachineCheck* dialog = new dlgMachineCheck(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
}

void dlgMachineCheck::DataProcess(SmtMessage* message)
{
    if (!message)
        return;
    if (g_pMachineComm)
        g_pMachineComm->m_bChecked = true;
    delete message;
    MachineCheckFinish(true);
}

void dlgMachineCheck::MachineCheckStep()
{
    ui->progressBar_check->setValue(m_nCheckStep);
    m_nCheckStep += 10;
}

void dlgMachineCheck::MachineCheckFinish(bool answered)
{
    // An answer and the worker's own end may both be queued; the first wins.
    if (m_bFinished)
        return;
    m_bFinished = true;
    // The worker reads the port too: it has ended before the receive loop
    // starts, so no byte goes to the wrong reader.
    m_pCheckThread->Abort();
    m_pCheckThread->wait();

    ui->progressBar_check->setValue(kCheckBarMax);
    if (answered) {
        if (InitSys())
            std::fputs("InitSys success! \n ", stdout);
        else
            std::fputs("InitSys failure! \n", stdout);
        std::fflush(stdout);
        StepPacer pacer(kInitBarStepNs);
        for (int value = kInitBarStart; value <= kInitBarMax; ++value) {
            ui->progressBar_init->setValue(value);
            pacer.Next();
        }
        g_bOnline = true;
        // A first start set the machine up while still offline: the copy
        // of the controller's table is filled now, once.
        if (!m_bBlocksAsked)
            AskFirstBlocks();
    } else {
        if (g_pEventLogInfo)
            g_pEventLogInfo->RaiseAlarm(kAlarmOffline);
        InitSys();
        g_bOnline = false;
    }
    close();
}

bool dlgMachineCheck::InitSys()
{
    MachineComm* comm = g_pMachineComm;
    if (!comm)
        return false;
    if (comm->IsOpen())
        comm->Close();

    StopLinkAndDeleteMachine();
    g_pMachine = new Machine(nullptr);
    // Without its dictionary the program cannot name a parameter or a
    // command: said plainly here, not left to look like a silent controller.
    if (g_pMachine->LoadParamInfo() != 0
        || (g_pMachine->GetParamNumericCount() == 0 && g_pMachine->GetParamCmdCount() == 0))
        ShowConfirmation(tr("参数数据库 smt_param.db 缺失或为空，机器参数和命令无法识别。请恢复该文件后重新启动程序。"));
    ui->progressBar_init->setValue(kInitBarStart);

    comm->OpenPort();
    comm->Start();

    // Nothing goes out while offline (a first start): then they follow once
    // the check has found the controller.
    m_bBlocksAsked = AskFirstBlocks();
    QThread::usleep(100);

    quint8 frame[32] = {};
    const int len = Machine::BuildCmdFrame(kSystemCommandTable, kClosingNumber, frame, sizeof frame, 0);
    if (len < 1)
        return false;
    return g_pMachine->SendNoWait(frame, len) >= 0;
}

bool dlgMachineCheck::AskFirstBlocks()
{
    if (!g_pMachine || !g_bOnline)
        return false;
    g_pMachine->SendRMachineParam(kSysTableId, QStringLiteral("VER"), 92, false);
    g_pMachine->SendRMachineParam(kSysTableId, QStringLiteral("InhaleX_0"), 800, false);
    g_pMachine->SendRMachineParam(kSysTableId, QStringLiteral("OriginDevX"), 128, false);
    g_pMachine->SendRMachineParam(kSysTableId, QStringLiteral("StationType_0"), 2000, false);
    return true;
}
