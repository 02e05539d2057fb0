#pragma once
// The machine state as the controller reports it: the status word of table
// 2 and the switch word 23 of the system table, decoded into flags. The
// receive loop decodes, any thread reads; every read sees one whole decoded
// word, so exactly one run state holds at a time.

#include <QtGlobal>

#include <atomic>

class MachineStatus
{
public:
    // Bits of the status word.
    enum Bit : quint32 {
        RunStateMask = 0x3,           // 0 stopped, 1 step, 2 continuous, 3 paused
        VisuCalibBit = 1u << 2,
        StatusBit3 = 1u << 3,
        VacuumCheckBit = 1u << 4,
        SysSTBiasBit = 1u << 5,
        DLampBit = 1u << 7,
        StatusBit8 = 1u << 8,
        EmergencyStopBit = 1u << 11,
        MotorBit = 1u << 13,
        ULampBit = 1u << 14,
        Tst1VacuuBit = 1u << 15,
        Tst2VacuuBit = 1u << 16,
        BusyBit = 1u << 17,
        WantsNextEcBit = 1u << 18,
        VisualDetectBit = 1u << 20,
        ZAxisDetectBit = 1u << 21,
        SysXYCoderBit = 1u << 22,
    };
    enum RunState { Stopped = 0, Step = 1, Continuous = 2, Paused = 3 };

    // Refreshes every flag from the status word. A step or continuous run
    // state also sets the run latch, which stays set until TakeRunEnd.
    void Decode(quint32 statusWord);
    // The controller can no longer be heard: the run state becomes stopped
    // and the machine idle, the other flags stay as last reported.
    void MarkLinkLost();
    // True, and the run latch cleared, when the run state is stopped and a
    // step or run was decoded since the last time this said true; state and
    // latch are looked at as one, so a run that starts meanwhile is never
    // taken for one that ended.
    bool TakeRunEnd();
    // Clears the run latch whatever the run state: the run it stands for
    // has been ended and kept by other means (leaving the run page).
    void DropRunLatch();
    // A run state in which the controller works on the run: step,
    // continuous, or paused (a pause lets the placement under way finish).
    static bool IsOnTheRun(int state) { return state == Step || state == Continuous || state == Paused; }
    // Keeps bits 2 to 11 of the switch word as the ten system switch flags.
    void DecodeSysFlags(quint16 switchWord);

    // Before the first decode no run state holds and the machine is idle.
    bool IsDecoded() const { return Load() & kDecoded; }
    bool IsStopped() const { return InState(Stopped); }
    bool IsRunStep() const { return InState(Step); }
    bool IsRunContinue() const { return InState(Continuous); }
    bool IsPaused() const { return InState(Paused); }
    bool IsRunning() const { return IsRunStep() || IsRunContinue(); }
    // The run state last decoded (Stopped before the first decode).
    RunState RunStateNow() const { return RunState(Load() & RunStateMask); }
    bool IsStatusIdle() const;
    // The flag of one status bit (false before the first decode).
    bool Has(Bit bit) const;

    // System switch flag of word 23 bit `bit` (2 to 11); false otherwise.
    bool SysFlag(int bit) const;

private:
    static constexpr quint64 kDecoded = quint64(1) << 32;
    static constexpr quint64 kRanSinceTaken = quint64(1) << 33; // the run latch
    quint64 Load() const { return m_word.load(std::memory_order_acquire); }
    bool InState(RunState state) const;

    std::atomic<quint64> m_word{0};     // status word, plus kDecoded once decoded and the run latch
    std::atomic<quint16> m_sysFlags{0}; // bits 2-11 of the switch word
};
