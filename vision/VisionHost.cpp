#include "vision/VisionHost.h"

#include <QDebug>
#include <atomic>

namespace {
std::atomic<VisionHost*> g_host{nullptr};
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
    if (VisionHost* host = g_host)
        host->SendCameraCommand(command);
    else
        qDebug() << "SendCameraCommand without host:" << command;
}

void RaiseVisionAlarm(int alarmId)
{
    if (VisionHost* host = g_host)
        host->RaiseAlarm(alarmId);
    else
        qDebug() << "RaiseVisionAlarm without host:" << alarmId;
}
