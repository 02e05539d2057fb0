#pragma once
// What the vision object needs of the machine around it: switching the
// controller's video input and raising alarms. Without a registered host
// the calls go to g_pMachine (command table 50, waiting for the answer) and
// g_pEventLogInfo, when they exist; tests register a fake.

#include <QString>

class VisionHost
{
public:
    virtual ~VisionHost();
    // Sends a controller command of command table 50 ("CmdOpenCameraUp",
    // "CmdOpenCameraDown") and waits for its answer; the result is not used.
    virtual void SendCameraCommand(const QString& command) = 0;
    // Raises the alarm with this id. May be called from the capture thread.
    virtual void RaiseAlarm(int alarmId) = 0;
};

// Installs the host (not owned); null restores the machine's.
void SetVisionHost(VisionHost* host);
VisionHost* CurrentVisionHost();

void SendCameraCommand(const QString& command);
void RaiseVisionAlarm(int alarmId);

