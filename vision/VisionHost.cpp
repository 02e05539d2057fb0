/*
 * Passes camera commands and vision alarms to the registered host, else to the machine's global
 * objects, else only to the debug log.
 */
#include "vision/VisionHost.h"

#include "core/base/SmtLogging.h"
#include "core/EventLogInfo.h"
#include "core/ControllerIds.h"
#include "core/Machine.h"

#include <QDebug>
#include <atomic>

namespace {
// Atomic because alarms may come from the capture thread while another thread swaps the host.
std::atomic<VisionHost*> g_host{nullptr};
using ControllerIds::kCommandTable;
}

VisionHost::~VisionHost() = default;

void SetVisionHost(VisionHost* host)
{
    g_host = host;
}

VisionHost* CurrentVisionHost()
{
    return g_host;
}

void SendCameraCommand(const QString& command)
{
    // One load into a local keeps the null check and the call on the same host.
    if (VisionHost* host = g_host)
        host->SendCameraCommand(command);
    else if (g_pMachine)
        g_pMachine->SendMachineSingleCmd(kCommandTable, command, true);
    else
        qCDebug(lcVision) << "SendCameraCommand without machine:" << command;
}

void RaiseVisionAlarm(int alarmId)
{
    if (VisionHost* host = g_host)
        host->RaiseAlarm(alarmId);
    else if (g_pEventLogInfo)
        g_pEventLogInfo->RaiseAlarm(alarmId);
    else
        qCDebug(lcVision) << "RaiseVisionAlarm without event log:" << alarmId;
}
