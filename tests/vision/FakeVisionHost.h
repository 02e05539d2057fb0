/*
 * A test double that makes itself the vision host for as long as it exists and keeps what the
 * vision code sends it, so that a test can read it back later.
 */
#pragma once
// Records the camera commands and alarms the vision object sends.

#include "vision/VisionHost.h"

#include <QMutex>
#include <QStringList>
#include <QVector>

class FakeVisionHost : public VisionHost
{
public:
    FakeVisionHost() { SetVisionHost(this); }
    // Unsets whatever host is current, so no pointer to this one outlives it.
    ~FakeVisionHost() override { SetVisionHost(nullptr); }

    void SendCameraCommand(const QString& command) override
    {
        QMutexLocker lock(&m_mutex);
        m_commands << command;
    }
    void RaiseAlarm(int alarmId) override
    {
        QMutexLocker lock(&m_mutex);
        m_alarms << alarmId;
    }
    QStringList Commands()
    {
        // The copy is made under the lock.
        QMutexLocker lock(&m_mutex);
        return m_commands;
    }
    QVector<int> Alarms()
    {
        QMutexLocker lock(&m_mutex);
        return m_alarms;
    }

private:
    QMutex m_mutex;
    QStringList m_commands;
    QVector<int> m_alarms;
};
