#include "core/AckWaiters.h"

#include "core/ParamTables.h"

AckWaiters::AckWaiters(quint8* ackBlock)
    : m_ackBlock(ackBlock)
{
}

void AckWaiters::Reset(int index)
{
    if (!Valid(index))
        return;
    const int held = m_semAnswer[index].available();
    if (held > 0)
        m_semAnswer[index].tryAcquire(held);
}

bool AckWaiters::Wait(int index, int timeoutMs)
{
    return Valid(index) && m_semAnswer[index].tryAcquire(1, timeoutMs);
}

void AckWaiters::Release(int index)
{
    // Only the link thread releases, so nothing can add a permit between
    // the look and the release.
    if (Valid(index) && m_semAnswer[index].available() == 0)
        m_semAnswer[index].release();
}

int AckWaiters::Available(int index) const
{
    return Valid(index) ? m_semAnswer[index].available() : 0;
}

int AckWaiters::OnAckTable(int subKind, const quint8* data, int len)
{
    if (!data || len <= 0)
        return -1;
    if (subKind == ParamTables::WholeBlock)
        return ParamTables::Apply(m_ackBlock, kBlockSize, kRecordSize, subKind, data, len) < 0 ? -1 : 0;
    if (subKind != ParamTables::PatchList)
        return 0;

    bool release[Count] = {};
    ParamTables::Apply(m_ackBlock, kBlockSize, kRecordSize, subKind, data, len,
                       [&](int record, const quint8* bytes, int count) {
                           switch (record) {
                           case 1:
                               release[Command] = true;
                               break;
                           case 2:
                               m_bEcAckOk = count > 0 && bytes[0] != 0;
                               release[Command] = true;
                               break;
                           case 3:
                               release[Debug] = true;
                               break;
                           case 4:
                               release[BufferClear] = true;
                               break;
                           default:
                               break;
                           }
                       });
    for (int i = 0; i < Count; ++i) {
        if (release[i])
            Release(i);
    }
    return 0;
}
