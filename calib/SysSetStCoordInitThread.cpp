/*
 * Copies stack 1's values to the later feeder stacks, one acknowledged write at a time. run()
 * takes each chosen group in turn: StackOne() gets the source pair, then Write() sends X and Y for
 * each stack. What happens to a write decides the rest: an unanswered one goes on the failed list
 * and the loop continues, while a refusal sets m_nRefusal, which ends both loops. The flags are
 * atomic and the list is locked, because the owner may ask while the worker runs.
 */
#include "calib/SysSetStCoordInitThread.h"

#include "core/ControllerIds.h"
#include "core/FramePacker.h"
#include "core/Machine.h"

#include <boost/any.hpp>

#include <QMutexLocker>

namespace {
enum { kPairBytes = 8 };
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
    // run() uses this object's lock and list until it returns, so they must outlive it.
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

bool SysSetStCoordInitThread::Refused(int sendResult)
{
    // A send abandoned by Stop() is no refusal: the owner is going.
    if (m_bStop || !Machine::NothingWritten(sendResult))
        return false;
    m_nRefusal = sendResult;
    return true;
}

bool SysSetStCoordInitThread::StackOne(const char* xName, qint32* x, qint32* y)
{
    // Stack 1 as the controller holds it: bytes of the copy that are not
    // held (a write left unanswered) are read again, never copied.
    quint8 pair[kPairBytes] = {};
    // After a refusal in the first group the second reads nothing, and its loop ends before the
    // first stack.
    if (Ended())
        return false;
    const int offset = g_pMachine->SysPlaceOf(QString::fromLatin1(xName));
    const int read = g_pMachine->FetchSysBytes(offset, kPairBytes, pair, &m_bStop);
    if (read < 0) {
        Refused(read);
        return false;
    }
    *x = FramePacker::GetS32(pair);
    *y = FramePacker::GetS32(pair + 4);
    return true;
}

void SysSetStCoordInitThread::Write(const char* pattern, int stack, qint32 value)
{
    // After a refusal the rest is dropped without being listed; after a stop it is listed.
    if (m_nRefusal)
        return;
    if (!m_bStop) {
        const QString key = QString::fromLatin1(pattern).arg(stack);
        const int result = g_pMachine->SendWMachineParam(key, ControllerIds::kSysTableId, boost::any(value), true, &m_bStop);
        if (!Machine::NothingWritten(result))
            m_bWrote = true;
        // A write left unanswered or abandoned by a stop falls through to the failed list.
        if (result >= 0 || Refused(result))
            return;
    }
    NotWritten(stack);
}

void SysSetStCoordInitThread::NotWritten(int stack)
{
    QMutexLocker lock(&m_lock);
    // X and Y of one stack can both fail, in either group; the stack is listed once.
    if (!m_failed.contains(stack))
        m_failed.append(stack);
}

void SysSetStCoordInitThread::run()
{
    if (!g_pMachine)
        return;
    // The mode is compared whole, not bit by bit: a value other than 1, 2 or 3 writes nothing and
    // still reports the end.
    if (mode == PickOffsets || mode == (PickOffsets | TapePositions)) {
        qint32 x = 0;
        qint32 y = 0;
        const bool read = StackOne("InhaleX_1", &x, &y);
        for (int n = kFirstStack; n <= kLastStack && !m_nRefusal; ++n) {
            if (!read) {
                NotWritten(n);
                continue;
            }
            Write("InhaleX_%1", n, x);
            Write("InhaleY_%1", n, y);
        }
    }
    if (mode == TapePositions || mode == (PickOffsets | TapePositions)) {
        qint32 x = 0;
        qint32 y = 0;
        const bool read = StackOne("StationX_1", &x, &y);
        for (int n = kFirstStack; n <= kLastStack && !m_nRefusal; ++n) {
            if (!read) {
                NotWritten(n);
                continue;
            }
            Write("StationX_%1", n, x);
            // Stepped before the write, so stack 2 gets stack 1's Y + 1300 and stack 29, 28 steps
            // on, Y + 36400 (364.00 mm).
            y += kTapeStep;
            Write("StationY_%1", n, y);
        }
    }
    // After a stop the owner is going; nobody waits for the end.
    if (!m_bStop)
        emit WaitingFinished();
}
