#pragma once
// The program loaded for production. Machine's run control walks it on the
// receive loop while a run is active; the walk only reads.

#include "program/ProgramFileMgr.h"

class ProgramFileLoadMgr : public ProgramFileMgr
{
    Q_OBJECT
public:
    ProgramFileLoadMgr();
    // The program file of the name, then the system stack offsets.
    explicit ProgramFileLoadMgr(const QString& name);
    ~ProgramFileLoadMgr() override;

    // The smallest index above n of an enabled component; 0 when there is
    // none or n is outside the table.
    S32 GetNextEnabledEcIndex(qint16 n) const;
    // Copies the first enabled component above n (n = -1: the first one)
    // and returns its index; -2 when none follows, -1 when n is out of range.
    S32 GetNextEnabledEcRecord(qint16 n, S_EComponent& out) const;
    // The board to place from n on: coordinate list n itself, or -2 out of
    // range; array the first board at or after n that is not skipped, -1
    // past the last one.
    S32 GetNextBoardIndex(qint16 n) const;
    // True when the array skips the 1-based board number k.
    bool IsBoardSkipped(qint16 k) const;

    // Lookups by component id (16-bit).
    S32 FindEcIndexById(quint16 id) const;
    S32 GetPreviousEcId(quint16 id) const;
    S32 GetEcRecordById(quint16 id, S_EComponent& out) const;
    S32 GetEnabledEcRecordFromId(quint16 id, S_EComponent& out) const;
    // The components for the two heads from the component with the id on:
    // the first enabled one, and the next enabled one of its stack on the
    // other head. 2, 1, 0 (no enabled component) or -1.
    S32 GetEcPairFromId(quint16 id, S_EComponent* out, S32 capacity) const;
};
