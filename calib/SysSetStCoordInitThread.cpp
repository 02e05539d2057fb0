#include "calib/SysSetStCoordInitThread.h"

#include "core/FramePacker.h"
#include "core/Machine.h"

#include <boost/any.hpp>

#include <QMutexLocker>

namespace {
// Stack 1's values in the system table copy.
enum { kInhaleX1 = 112, kInhaleY1 = 116, kStationX1 = 1056, kStationY1 = 1060 };

qint32 SysS32(int offset)
{
    return g_pMachine->Tables().ReadS32(1, offset);
}
} // namespace

SysSetStCoordInitThread::SysSetStCoordInitThread(QObject* parent)
    : QThread(parent)
{
    if (g_pMachine)
        connect(this, &SysSetStCoordInitThread::WaitingFinished, g_pMachine, &Machine::OnWaitingFinished);
}

SysSetStCoordInitThread::~SysSetStCoordInitThread()
{
    Stop();
    wait();
}

void SysSetStCoordInitThread::Stop()
{
    m_bStop = true;
}

QVector<int> SysSetStCoordInitThread::FailedStacks() const
{
    QMutexLocker lock(&m_lock);
    return m_failed;
}

void SysSetStCoordInitThread::Write(const char* pattern, int stack, qint32 value)
{
    const QString key = QString::fromLatin1(pattern).arg(stack);
    if (!m_bStop && g_pMachine->SendWMachineParam(key, 1, boost::any(value), true, &m_bStop) >= 0)
        return;
    QMutexLocker lock(&m_lock);
    if (!m_failed.contains(stack))
        m_failed.append(stack);
}

void SysSetStCoordInitThread::run()
{
    if (!g_pMachine)
        return;
    if (mode == PickOffsets || mode == (PickOffsets | TapePositions)) {
        const qint32 x = SysS32(kInhaleX1);
        const qint32 y = SysS32(kInhaleY1);
        for (int n = kFirstStack; n <= kLastStack; ++n) {
            Write("InhaleX_%1", n, x);
            Write("InhaleY_%1", n, y);
        }
    }
    if (mode == TapePositions || mode == (PickOffsets | TapePositions)) {
        const qint32 x = SysS32(kStationX1);
        qint32 y = SysS32(kStationY1);
        for (int n = kFirstStack; n <= kLastStack; ++n) {
            Write("StationX_%1", n, x);
            y += kTapeStep;
            Write("StationY_%1", n, y);
        }
    }
    // After a stop the owner is going; nobody waits for the end.
    if (!m_bStop)
        emit WaitingFinished();
}
