#pragma once
// The machine: the single object through which the pages talk to the
// motion controller. It holds the parameter dictionary and the local copies
// of the controller's tables and answers the look-ups and value operations
// on them under their long-standing names; the dictionary and the copies
// themselves live in ParamDictionary and ParamTables. It receives every
// frame the serial link reads (DispatchMessage, on the receive loop), keeps
// the machine state the controller reports, the run position and counters,
// and the three program managers.

#include "core/AckWaiters.h"
#include "core/DebugBlock.h"
#include "core/FrameHandler.h"
#include "core/HeldBytes.h"
#include "core/MachineStatus.h"
#include "core/ParamDictionary.h"
#include "core/ParamTables.h"
#include "core/ParamValue.h"
#include "core/PcbTransform.h"
#include "core/StatisticRecord.h"

#include <boost/any.hpp>

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class MachineBufClrThread;
class MachineComm;
class MachineEcSendThread;
class ProgramFileEditMgr;
class ProgramFileLoadMgr;
class QTimer;
struct S_EComponent;

class Machine : public QObject, public FrameHandler
{
    Q_OBJECT

public:
    // Registers itself with the serial link (g_pMachineComm) as the receiver
    // of its frames; the destructor unregisters first, so the receive loop
    // never reaches a machine being deleted.
    explicit Machine(QObject* parent = nullptr);
    ~Machine() override;

    // --- parameter dictionary -------------------------------------------
    // Reads "smt_param.db" of the working directory (or `path`); 0, or -1
    // when it cannot be opened (a missing file is not created).
    int LoadParamInfo();
    int LoadParamInfo(const QString& path);

    S_ParamRange GetParamRange(const QString& name, int table) const;
    quint8 GetParamSize(const QString& name, int table) const;
    quint8 GetParamDecimals(const QString& name, int table) const;
    int GetParamType(const QString& name, int table) const;
    int GetParamUnit(const QString& name, int table) const;
    int GetParamNumber(const QString& name, int table) const;
    int GetParamAddr(const QString& name, int table) const;
    // The byte place in the system table (table 1) of the parameter `name`
    // (an X whose Y follows it, say) as the dictionary gives it, for the
    // reads of the copy by place (FetchSysBytes, FetchSysS32s). -1, with a
    // warning, when the dictionary lacks it or it lies outside the table:
    // those reads refuse it (SendNotBuilt).
    int SysPlaceOf(const QString& name) const;
    void GetCmdCode(const QString& name, int table, quint8& code) const;
    int GetCmdNumber(const QString& name, int table) const;
    int GetTableParamCount(int table) const;

    // 0 for tables 1-7, 1 for 30-32, 2 for 50 and 51, -1 otherwise.
    static int GetTableKind(int table);
    int GetParamNumericCount() const;
    int GetParamCmdCount() const;

    // --- board to machine coordinates (MachineTransform.cpp) -------------
    // Converts the component's X, Y (0.01 mm) with the calibration in force
    // (g_CalibFactor, g_nCalibType) and adds the board's turn to its Angle.
    // 0, or -2 with alarm 88 and the record unchanged when the reference
    // points give no map. Three collinear points fall back to points 1, 2.
    static int TransPCBToMachine(S_EComponent& rec);
    // The same for a point (X, Y in 0.01 mm), without an angle.
    static int TransPointToMachine(const qint32 in[2], qint32 out[2]);
    // Convert g_TransSrc into g_TransDst with the points of g_CalibFactor,
    // store the turn in its DeltaAngle and set g_bPcbCalibrated. 0; 1 when
    // points lie 1 mm or less apart; 2 (three points) when they are
    // collinear. Nothing is written on a refusal.
    static int CalcCoordTwoPoint();
    static int CalcCoordThreePoint();

    const ParamDictionary& Dictionary() const { return m_dictionary; }

    // --- parameter values and table copies ------------------------------
    // Replaces `value` by the number (or text) of `type` read from `size`
    // bytes at `offset` of the copy of `table` (1, 2, 4, 7; any other table
    // reads zero bytes). Raw, unscaled. A range outside the copy reads zero
    // bytes and is logged; an unknown type leaves `value` as it was.
    void GetParamValByAddr(int table, int offset, int size, int type, boost::any& value) const;
    void GetParamVal(const QString& name, int table, boost::any& value) const;

    // Packs the held value as `type` into `out`: bytes written, -1 (no or too
    // small buffer), -2 (text or unknown type), -3 (held type is not the
    // type's).
    int GetParamValBuf(int type, const boost::any& value, quint8* out, int outSize) const;

    // Stores `value` (in the parameter's shown unit) into the system table
    // copy, rounded to the parameter's decimals. False, nothing stored, for
    // a name the dictionary lacks, another table than 1, 4 or more decimals,
    // a type that is not an integer, a place outside the copy or a value
    // that does not fit the type. Nothing is sent.
    bool SetSysParamVal(const QString& name, double value, int table = 1);

    // Stores a raw tagged value into the system table copy. The value must
    // hold the parameter's own type (or signed char, short, int for 8-, 16-,
    // 32-bit parameters); anything else is refused with false.
    bool SetSysParamAny(const QString& name, const boost::any& value);

    // Zeroes the head position block (table 7).
    void ClearCurPos();

    ParamTables& Tables() { return m_tables; }
    const ParamTables& Tables() const { return m_tables; }

    // --- what the copy of the system table holds (MachineSysCopy.cpp) -----
    // A byte of the copy is held when the controller sent it in this
    // session or the program stored it there itself (SetSysParamVal,
    // SetSysParamAny, StoreSysBytes). A write by name with a value
    // (SendWMachineParam) puts the value into the
    // copy once it went out, so every reader of the copy sees what the
    // operator set: held when the controller acknowledged it, not held when
    // it left unanswered (it may or may not have been taken); a write never
    // written leaves the copy as it was. The senders that send a part of
    // the copy read the bytes of it not held first.
    // Stored bytes stay as stored, whatever the controller answers
    // meanwhile, until a send that carries them ends: then they are the
    // controller's when it took them, and not held when it did not. A
    // store is meant to be sent; one given up is forgotten (ForgetSysBytes).
    bool HoldsSysBytes(int offset, int count) const;
    // Stores bytes into the copy as the program's own. False, nothing
    // stored, for a range outside the copy.
    bool StoreSysBytes(int offset, const quint8* bytes, int count);
    // Puts bytes back into the copy that are not the controller's: not
    // held from the moment they are there. False, nothing written, for a
    // range outside the copy.
    bool PutBackSysBytes(int offset, const quint8* bytes, int count);
    // The bytes of the range are no longer taken for the controller's.
    void ForgetSysBytes(int offset, int count);
    // Copies the range of the copy to `out`, reading first from the
    // controller the bytes of it not held, as a sender does, with the
    // senders' tries and waits: what moves the head or feeds the vision
    // takes its bytes through here. 0 (also offline when the range is
    // held); -1 offline, -2 for a range outside the
    // table, -9 without a link, -14 when a part stayed unanswered (alarm 90)
    // or `abort` (may be null) was set, -15 when none of the reads reached
    // the port; on a failure `out` is left as it was.
    int FetchSysBytes(int offset, int count, quint8* out, const std::atomic<bool>* abort = nullptr);
    // `count` (1 to 8) signed 32-bit numbers from `offset`, as FetchSysBytes.
    int FetchSysS32s(int offset, qint32* out, int count);
    // Reads the range afresh from the controller, at most 128 bytes a read
    // request, each with the senders' tries and waits, and copies to `out`
    // only bytes the controller sent since the call began. 0; -1 offline,
    // -2 for a range outside the table, -9 without a link, -14 when a part
    // stayed unanswered (alarm 90), -15 when a part's reads never reached
    // the port.
    int ReadSysBytes(int offset, int count, quint8* out);

    // --- machine state ----------------------------------------------------
    // Decoded from the status word of table 2 (MachineStatus). Before the
    // first status block no run state holds and the machine is idle.
    bool IsRunning() const { return m_status.IsRunning(); }
    bool IsRunContinue() const { return m_status.IsRunContinue(); }
    bool IsRunStep() const { return m_status.IsRunStep(); }
    bool IsPaused() const { return m_status.IsPaused(); }
    bool IsStopped() const { return m_status.IsStopped(); }
    bool IsStatusIdle() const { return m_status.IsStatusIdle(); }
    bool IsVisuCalibOpen() const { return m_status.Has(MachineStatus::VisuCalibBit); }
    bool IsStatusBit3() const { return m_status.Has(MachineStatus::StatusBit3); }
    bool IsVacuumCheckOpen() const { return m_status.Has(MachineStatus::VacuumCheckBit); }
    bool IsSysSTBiasOpen() const { return m_status.Has(MachineStatus::SysSTBiasBit); }
    bool IsDLampOn() const { return m_status.Has(MachineStatus::DLampBit); }
    bool IsStatusBit8() const { return m_status.Has(MachineStatus::StatusBit8); }
    bool IsEmergencyStop() const { return m_status.Has(MachineStatus::EmergencyStopBit); }
    bool IsMotorOpen() const { return m_status.Has(MachineStatus::MotorBit); }
    bool IsULampOn() const { return m_status.Has(MachineStatus::ULampBit); }
    bool IsTst1Vacuu() const { return m_status.Has(MachineStatus::Tst1VacuuBit); }
    bool IsTst2Vacuu() const { return m_status.Has(MachineStatus::Tst2VacuuBit); }
    bool IsVisualDetectOpen() const { return m_status.Has(MachineStatus::VisualDetectBit); }
    bool IsZAxisDetectOpen() const { return m_status.Has(MachineStatus::ZAxisDetectBit); }
    bool IsSysXYCoderOpen() const { return m_status.Has(MachineStatus::SysXYCoderBit); }
    // System switch flag of word 23 bit 2 to 11 (nothing acts on them).
    bool SysSwitchFlag(int bit) const { return m_status.SysFlag(bit); }
    const MachineStatus& Status() const { return m_status; }
    // True once for each run the controller reported (stepping or running)
    // that has since stopped: the run page takes the end of a run in this
    // way however short the run was and however late the page looks.
    bool TakeRunEnd() { return m_status.TakeRunEnd(); }

    // The status block as received: the status word and the current
    // component (low 16 bits; 0xFFFF for none).
    quint32 StatusWord() const { return m_tables.Status(); }
    qint32 CurEc() const { return m_tables.CurEc(); }

    // Refresh the flags from the copies (called by the dispatcher).
    void DecodeStatus();
    void DecodeSysFlags();

    // g_nCalibType is 3.
    static bool IsCalibTypeThree();
    // The PCB origin X, Y in machine coordinates (0.01 mm), two numbers
    // inside the system table copy (null when the dictionary lacks the
    // origin). The pointer is for code that writes the copy under its lock;
    // readers take GetPcbOrigin.
    qint32* GetPcbOriginPtr();
    // The PCB origin as FetchSysS32s gives it: read from the controller
    // first where the copy does not hold it. FetchSysBytes' result; `xy` is
    // left as it was on a failure.
    int GetPcbOrigin(qint32 xy[2]);
    // The byte place of the PCB origin's X in the system table (Y follows;
    // SysPlaceOf("PCBOriginX")), for the keys that move there
    // (MachineMoves::MoveToHeldPlace).
    int PcbOriginAt() const;
    // x and y lie on or above the reference point of the tool (head 2 at
    // PasteHeadX_1, down camera 3 at LaserX; (0, 0) for the others).
    bool CheckCoordLimit(qint32 x, qint32 y, int tool) const;

    // --- component record limits ------------------------------------------
    static bool CheckEcX(qint32 x);          // 0 to 99999
    static bool CheckEcY(qint32 y);          // 0 to 99999
    static bool CheckEcHeight(int height);   // 0 to 999, taken as unsigned 16-bit
    static bool CheckEcAngle(int angle);     // -18000 to 18000, taken as 16-bit
    static bool CheckEcStation(int station); // 1 to 100, taken as 16-bit
    static bool CheckEcPHead(int head);      // 1 or 2, taken as 16-bit
    // The first failing check: 1 X, 2 Y, 3 height, 4 angle, 5 stack,
    // 6 head; 0 when the record passes.
    static int CheckEcInfo(const S_EComponent& rec);

    // --- received frames (receive loop) -----------------------------------
    // Chooses the handler by the frame's class and id, then deletes the
    // frame whatever the handler did. A null message is ignored.
    void DispatchMessage(SmtMessage* message) override;
    // The controller went away (receive loop): offline, alarm 81, the run
    // state stopped; on the GUI thread then the run ends (RunEnd::LinkLost)
    // with its counts kept and, while its record is owed, its resume point
    // kept and its record queued; the operator is told. Nothing the machine
    // holds is dropped.
    void OnLinkLost() override;

    // The handlers take the payload's sub-kind, bytes and length: -1 for a
    // null payload, a length of 0 or less or a whole block longer than its
    // copy (nothing applied); OnStatusTable -2 for sub-kind 3; else 0.
    int OnSysTable(int subKind, const quint8* data, int len);
    int OnStatusTable(int subKind, const quint8* data, int len);
    int OnRunTable4(int subKind, const quint8* data, int len);
    int OnRunTable7(int subKind, const quint8* data, int len);
    int OnAlarmTable(int subKind, const quint8* data, int len);
    // (OnAckTable, class 1 id 32: with the senders below.)
    int OnVisualEvent(int subKind, const quint8* data, int len);
    // Raises the alarm of byte 0 of the machine alarm block.
    void RaiseMachineAlarm();

    // The dispatcher reacts to changes only, measured against values that
    // outlive a machine: the switch word, the status word and the current
    // component last seen. This puts them back to their start-up values.
    static void ResetLastSeen();

    // --- run control (MachineRun.cpp, MachineRunFeed.cpp) ------------------
    // GUI thread. Mode 0 a single step, 1 the continuous run. Refused with a
    // tip while the board is not calibrated (a step run under way goes on),
    // when the program has no board left to place, and with the offline tip
    // (OfflineRefusal.h) when its run command was not written.
    void StartRun(int mode);
    // Continuous run: pause. Paused or stepping: stop and keep the resume
    // point. Stopped: nothing.
    void StopRun();
    // Leaving the run page: stops a run (after the operator agreed) and
    // waits a little for the controller to report the stop, stops feeding,
    // deletes the loaded program and ends the run (RunEnd::Leaving): the
    // resume point kept, the production record of a run started since the
    // last record queued. `ask` false: the caller has already had the
    // operator agree.
    void UnloadWorkFile(bool ask = true);
    // Zeroes the run time, the place position and the counters.
    void ClearRunCount();
    // The resume point becomes the place position and count as the
    // receive loop has counted them, taken together under the run lock.
    void KeepResumePoint();
    // The place board becomes the program's first usable board.
    void ResetPanelIndex();
    // Installs a freshly loaded program (the previous one is deleted with
    // the receive loop kept off it), takes its calibration into
    // g_CalibFactor and g_bPcbCalibrated, and goes on from the resume point
    // when it is the same file with the same number of components, else
    // starts afresh from the first usable board. True when it resumed;
    // false for a fresh start or a null program (the previous one is
    // deleted and none is loaded).
    bool InstallWorkFile(ProgramFileLoadMgr* program);
    // The program loaded for the run, or null. Read it on the GUI thread;
    // replace it only through InstallWorkFile or UnloadWorkFile.
    ProgramFileLoadMgr* LoadMgr() const { return m_pLoadMgr; }
    // "hh:mm:ss" of m_nRunTime.
    QString GetRunTimeText() const;

    // Receive loop, for every status block: queues the next component
    // when the controller asks for it (status bit 18) while the run page is
    // shown; 0, or -1 on an inconsistent program.
    int SendNextEc();
    // Receive loop: counts the component the controller reports as
    // placed, moves to the next board after a board's last one and ends the
    // run after the last board. It counts while the controller is on the run
    // (stepping, running or paused: a pause lets the placement under way
    // finish) before the status block that reports it or in that block,
    // which may also report the pause or the stop; never once the program
    // is unloaded (nothing raised either). `stateBefore` is the run
    // state decoded before the block (-1: none yet), `blockState` the
    // block's own (MachineStatus::RunState).
    int OnCurEcChanged(int stateBefore, int blockState);

    // Wrappers on the loaded program (board and component indexes 0-based).
    // States: 1 the last one, 0 more follow, -2 just past the last, -1 error.
    int GetNextBoard(int n) const;
    int GetBoardRunState(int n) const;
    int GetEcRunState(int n) const;
    int GetLoadedEcRecord(int n, S_EComponent& rec) const;
    int GetBoardOffset(qint32 out[2], int n) const;
    int AddBoardOffset(qint32 xy[2], int n) const;
    // The first enabled component after n, with the board's offset and in
    // machine coordinates; 1, or negative when there is none to send.
    int GetEcToSend(int n, S_EComponent& rec);

    // --- the end of a run (MachineRunEnd.cpp) ------------------------------
    // Every way a run ends goes through EndRunLocked (EndRun takes the run
    // lock for it on the GUI thread), and the rule of each way (RuleOf in
    // MachineRunEnd.cpp) names what it keeps. All of them end a
    // step run (m_bStepping false) and stop the run timer. Beyond that:
    //
    //   way          run time  run latch       place position  resume point    record
    //   StopKey      0         for the page    kept            kept            owed
    //   SeenStopped  0         taken already   kept            kept            owed
    //   LastBoard    0         for the page    the start       the start       owed
    //   LinkLost     kept      for the page    kept            kept if owed    queued if owed
    //   Leaving      0         dropped         kept            kept            queued if owed
    //
    // The record is owed while m_nRunStarted is 1, from a start until it is
    // queued: a stop and the last board leave it for the unload, which
    // knows the file; the link loss and the unload queue it, once.
    enum class RunEnd {
        StopKey,     // StopRun's stop, from a pause or a step (GUI thread)
        SeenStopped, // the run page saw the controller stopped after a run,
                     // whatever stopped it: its own stop, a camera failure,
                     // an emergency stop it obeyed (GUI thread, latch taken)
        LastBoard,   // the last component of the last board reported
                     // (receive loop, m_runLock held: the timer's stop is queued)
        LinkLost,    // the controller went away (GUI thread, queued)
        Leaving,     // the run page left once the operator agreed (GUI thread)
    };
    // Ends the run the way `way` does. GUI thread; takes m_runLock. The
    // resume point is kept for the loaded program (or the file it was
    // kept for last).
    void EndRun(RunEnd way);

    // --- run time -----------------------------------------------------------
    void StartRunTimer();
    void StopRunTimer();
    bool IsRunTimerActive() const;

    // --- run position, counters and production record -----------------------
    // Written on the receive loop and the GUI thread; no lock.
    std::atomic<qint32> m_nRunStarted{0}; // 1 once a run or step was sent
    std::atomic<bool> m_bStepping{false};
    std::atomic<qint16> m_nSentEc{-1};    // last component queued
    std::atomic<qint16> m_nSendBoard{1};  // board being queued
    std::atomic<qint16> m_nNextEc{0};     // component the run goes on with
    std::atomic<qint16> m_nCurBoard{0};   // board the controller places
    S_Statistic m_Statistic;              // the receive loop counts into it: use the two below
    // A copy of the production record, taken under the run lock.
    S_Statistic RunRecord() const;
    // Stamps the record with the time the program was loaded for the run.
    void SetRunLoadTime(const QDateTime& time);
    std::atomic<qint32> m_nRunEcDone{0};  // components reported placed
    std::atomic<qint32> m_nRunTimeAcc{0}; // ms before the current continuous run
    std::atomic<qint32> m_nRunTime{0};    // ms shown by the run page
    QElapsedTimer m_RunClock;             // invalid until a continuous run starts

    // Resume point of an interrupted run.
    std::atomic<qint16> m_nResumeEc{0};
    std::atomic<qint16> m_nResumeBoard{0};
    std::atomic<qint32> m_nResumeEcDone{0};
    QString m_strResumeFile;
    std::atomic<qint32> m_nResumeEcCount{0};

    // --- program managers (owned; null until a page installs one) -----------
    ProgramFileEditMgr* m_pConvertMgr = nullptr; // result of a CSV conversion
    ProgramFileEditMgr* m_pEditMgr = nullptr;    // program being edited

signals:
    void VisualMachineOrientCalib();
    void VisualEcCalib();
    void MachineAtTargetPos();
    void RefreshRunEcInfo(int index);
    void RefreshRunPinBanInfo(int board);
    void EmergencyStop();
    // The controller went away (emitted on the receive loop).
    void LinkLost();

public slots:
    // m_nRunTime = time on the run clock + m_nRunTimeAcc.
    void TimerProc();
    // Emits MachineAtTargetPos(): closes the waiting dialog of a background
    // job.
    void OnWaitingFinished();

private:
    // Offset of a table 1 parameter whose `width` bytes fit the copy, or -1.
    int SysPlace(const QString& name, int width) const;
    // Writes bytes into the copy and gives them the HeldBytes mark, under
    // one lock. False, nothing written, for a range outside the copy.
    bool WriteSysBytes(int offset, const quint8* bytes, int count, quint8 mark);
    // The value bytes of a write by name, after its send gave `result`
    // (SendResult, or > 0 acknowledged): into the copy as the controller's
    // when acknowledged, as not held when written and unanswered; nothing
    // changes for a write never written.
    void KeepWrittenSysBytes(int offset, const quint8* bytes, int count, int result);

    ParamDictionary m_dictionary;
    ParamTables m_tables;
    MachineStatus m_status;
    bool m_bSysFlagsSeen = false; // receive loop: a switch word was decoded
    QTimer* m_pRunTimer = nullptr; // 200 ms while a continuous run goes on

    // The program loaded for the run (owned). The receive loop reads it only
    // under m_runLock; the GUI thread swaps it under the same lock before
    // deleting the old one.
    ProgramFileLoadMgr* m_pLoadMgr = nullptr;
    // Serialises the run position, the counters and the production record
    // between the receive loop's progress and the GUI's run control. Never
    // held while a frame is awaited.
    mutable QMutex m_runLock;
    // Set when the run has ended, until the next start: the controller may
    // still ask for components, and gets the end of the program instead of
    // the program once more (m_runLock held).
    bool m_bFeedEnded = false;
    // Ends the run after the last board was reported (m_runLock held).
    void FinishRun();
    // EndRun with m_runLock held, on either thread. `workFile` names the
    // program the run worked on, for its record and its resume point; empty
    // when none was loaded, and then no resume point is kept.
    void EndRunLocked(RunEnd way, const QString& workFile);
    // The loaded program's file name, or the file the resume point was
    // kept for last (m_runLock held).
    QString RunFileLocked() const;
    // KeepResumePoint with m_runLock held.
    void KeepResumePointLocked();
    // GUI thread, after a stop: waits at most `timeoutMs` for the controller
    // to report itself stopped, holding the screen as a send does. Once it
    // is seen stopped, the placement its stop's block reported is counted
    // (OnStatusTable counts before it publishes the state). False when the
    // wait ran out.
    bool WaitUntilReportedStopped(int timeoutMs);
    // GUI thread, starting from the stopped state: empties the component
    // queue, then sends the buffer-clear command, so that nothing of an
    // earlier run reaches the controller after the clear.
    void ClearQueueAndBuffer();
    // Queues the production record of the run when one was started since the
    // last record (m_runLock held); `workFile` names it.
    void QueueRunRecord(const QString& workFile);

    // ========================================================================
    // Frames to the controller: commands, parameters, data, and the link's
    // worker threads. MachineSenders.cpp, MachineParamIo.cpp,
    // MachineFrames.cpp, MachineLinkThreads.cpp.
    //
    // Results of the senders: bytes written (and, when waited for,
    // acknowledged), or one of the codes below. Every frame but a vision
    // answer takes its place among the outstanding sends of AckWaiters as it
    // is written, so a waiting sender is released only by an acknowledgement
    // that came inside its wait and can be no other frame's; it sends at
    // most three times.
public:
    //
    // Every negative result but SendNoAnswer means nothing reached the
    // port: the controller cannot have acted on it (NothingWritten).
    enum SendResult {
        SendOffline = -1,     // g_bOnline false, nothing written
        SendNotBuilt = -2,    // no frame: unknown name, value not packable, ...
        SendNoLink = -9,      // g_pMachineComm null
        SendNoAnswer = -14,   // written, and no acknowledgement after its tries
        SendNotWritten = -15, // the port refused every try's write, or the
                              // send was aborted before its first write
    };
    enum { kSendTries = 3 };
    // True for a result that says the frame never reached the port.
    static bool NothingWritten(int result) { return result < 0 && result != SendNoAnswer; }

    // --- commands and acknowledgements ----------------------------------
    // Named command of a command table (50, 51) with the dictionary's code
    // as value byte; waits 1000 ms per send. -1, -2 (name not in the
    // dictionary, logged), -9, -14.
    int SendMachineSingleCmd(int table, const QString& name, bool wait);
    // The same with the caller's value byte; waits 500 ms per send.
    int SendMachineSingleCmd(int table, const QString& name, quint8 value, bool wait);
    // The 20-byte motion block (table 7); waits for record 3, 500 ms.
    int SendDebugFrame(const S_DebugBlock* block);
    // The buffer-clear command (table 51, number 7); waits for record 4.
    int SendCmdBufClearFrame();
    // A frame the caller built, sent online or not; up to three tries of
    // 1000 ms each for its answer. The bytes written; -2 without a link,
    // -14 written and never answered, -15 when the port took none of the
    // tries.
    int SendFrameWait(const quint8* frame, int len);
    // Writes a frame the caller built without waiting for its answer (the
    // start-up's closing command); it still takes its place among the
    // outstanding sends. The write's result, -9 without a link.
    int SendNoWait(const quint8* frame, int len);
    // Writes a frame whose acknowledgement, if the controller sends one at
    // all, is matched to no send: the vision answers. Nobody ever waits for
    // one, and a controller that leaves them unanswered costs nothing. The
    // write's result, -9 without a link.
    int SendUnposted(const quint8* frame, int len);

    // Single-command frame (type 0x11): 21, or -1 when `out` is null or
    // `size` is 20 or less. Needs no machine and no link.
    static int BuildCmdFrame(int table, int number, quint8* out, int size, quint8 value);
    // The buffer-clear frame; -1 offline or for a short buffer.
    static int BuildBufClrFrame(quint8* out, int size);
    // The frame SendMachineSingleCmd(table, name, wait) would send; -1 for a
    // short buffer or a name the dictionary lacks.
    int BuildNamedCmdFrame(int table, const QString& name, quint8* out, int size) const;

    // Moves the down camera to the far end of the head's travel
    // (core/HeadTravel.h): the motion block, then "CmdToSetPos" once the
    // block was acknowledged. The block's result when it was not (no move
    // command then), else the move command's.
    int MoveToFarPos();
    // Asks the controller to store its parameters ("CmdSaveToSysFile",
    // waited): the command's result, > 0 when it acknowledged. Every store
    // goes this way, the restore thread's too.
    int SaveToSysFile();

    // Frames of the acknowledgement table (class 1, id 32), receive loop.
    int OnAckTable(int subKind, const quint8* data, int len);
    AckWaiters& Answers() { return m_ackWaiters; }
    bool IsEcAckOk() const { return m_ackWaiters.EcAckOk(); }

    // --- parameter reads and writes, data -------------------------------
    // Read request for `count` bytes of `table` from the parameter's place;
    // the answer lands in the table copy. -2 for a name the dictionary
    // lacks (logged).
    int SendRMachineParam(int table, const QString& name, quint16 count, bool wait);
    // Writes a raw tagged value of the parameter's type. -2 for a name the
    // dictionary lacks or a value that cannot be packed. A waiting write
    // ends at once with -14 when `abort` (may be null) becomes true.
    int SendWMachineParam(const QString& name, int table, const boost::any& value, bool wait,
                          const std::atomic<bool>* abort = nullptr);
    // Writes the value the local copy holds; always waits.
    int SendWMachineParam(const QString& name, int table);
    // The jog speed ("CurDebugSpeed", table 7); waits for record 3.
    int SetDebugSpeed(const quint8* speed);
    // Pick position / stack-type record of stack 0-99 from the system table
    // copy; -1 for another stack, -2 when the dictionary lacks the record
    // (logged).
    int SendWMahcineParamInhale(int stack);
    int SendWMachineStationType(int stack);
    int SendWMachineStationTypes();
    // Uploads the system table copy in 24 chunks, each acknowledged before
    // the next; stops at the first unanswered chunk (-14) or the first the
    // port did not take (-15). `taken` (may be
    // null) receives the offset up to which the controller acknowledged
    // the chunks; `written` (may be null) the offset up to which chunks
    // went out, the unanswered one included (its bytes stay in the copy as
    // sent, not held).
    int SendWMachineSysTable(int* taken = nullptr, int* written = nullptr);
    // Queues the end-of-program component for the component send thread.
    void QueueEndMarker();

    // Frame builders: the frame length, or -1 for a null or short buffer.
    // The component frame adds the system compensation to `ec` itself; -2
    // for a buffer of 18 to 56 bytes.
    static int BuildEcFrame(S_EComponent* ec, quint8* out, int size);
    // Vision answer and failure frames; -2 while no main window is
    // registered (MainWindowValues).
    static int BuildVisualResultFrame(quint8* out, int size);
    static int BuildVisualFailFrame(quint8* out, int size);
    int BuildInhaleFrame(quint8* out, int size, int stack) const;
    // Raises alarm 200 + stack (300 + stack) when X (Y) lies beyond travel.
    int BuildStationTypeFrame(quint8* out, int size, int stack) const;
    int BuildStationTypesFrame(quint8* out, int size) const;
    int BuildSysTableFrame(quint8* out, int size) const;
    int BuildOriginDevFrame(qint32 x, qint32 y, quint8* out, int size) const;
    int BuildBoardPosFrame(qint32 x, qint32 y, quint8* out, int size) const;
    static int BuildWordsFrame(quint8* out, int size);

    // --- link worker threads ---------------------------------------------
    void StartEcSend();
    void StopEcSend();
    // Empties the component queue, then runs the buffer-clear thread once
    // (nothing when it still runs).
    void RestartBufClr();
    void RestartBufClrOnline();

    MachineEcSendThread* m_pEcSendThread = nullptr;
    MachineBufClrThread* m_pBufClrThread = nullptr;

    // The common send-and-wait: up to `tries` sends of `frame`, each waiting
    // `waitMs` for its own answer; `timeoutLine` (may be null) goes to the
    // debug output after each unanswered send but the last. Ends early
    // when `abort` becomes true; a try aborted before its write is not
    // written. A send whose answer is in doubt (AckWaiters::Wait) counts
    // as unanswered. The bytes written; -9 without a link; -14 when a try
    // was written and none answered (alarm 90 after more than one try,
    // unless aborted); -15, without an alarm, when no try reached the port.
    int WaitingSend(const quint8* frame, int len, int waitMs, const char* timeoutLine,
                    const std::atomic<bool>* abort = nullptr, int tries = kSendTries);

private:
    // Called by the constructor and the destructor.
    void CreateLinkThreads();
    void DeleteLinkThreads();
    // Byte offset of a named parameter of `table`, or -1 (logged) when the
    // dictionary lacks it.
    int KnownParamAddr(const QString& name, int table, const char* who) const;
    // The number of a command of `table`, or -1 (logged) when the
    // dictionary lacks it.
    int KnownCmdNumber(int table, const QString& name) const;
    // Without a wait: the write's result; with one: WaitingSend. -9 without
    // a link.
    int SendOrWait(const quint8* frame, int len, bool wait, int waitMs, const char* timeoutLine,
                   const std::atomic<bool>* abort = nullptr);
    // Posts the frame among the outstanding sends and writes it, both under
    // the link's write-order lock so the line keeps the order of the wire.
    // The ticket (0 when the write failed; `written` holds its result). When
    // `abort` (may be null) is set by then, nothing is posted or written and
    // `written` is 0.
    AckWaiters::Ticket PostAndWrite(MachineComm* comm, const quint8* frame, int len, int waitMs, bool waited,
                                    int* written, const std::atomic<bool>* abort = nullptr);
    int SendStackFrame(int (Machine::*build)(quint8*, int, int) const, const char* first, int width, int stack);
    // Packs the write of `value` into the parameter's place: the frame
    // length, or -2 (SendNotBuilt) when it cannot be packed.
    int BuildParamWrite(const QString& name, int table, int offset, const boost::any& value, quint8* out,
                        int size) const;
    // A read request for `count` bytes of the system table at `offset`,
    // waited for once (`waitMs`): WaitingSend's result.
    int SendSysRead(int offset, int count, int waitMs, const std::atomic<bool>* abort = nullptr);
    // Reads the bytes of the range whose state is not in `mask`, a read
    // request for each run of them waiting `waitMs`; each one that leaves
    // its bytes unread uses up one of `*tries`. Once the range is all in
    // `mask`, runs `whileHeld` under the copy's lock and returns 0; -14
    // (alarm 90) when the tries ran out first, -14 without an alarm once
    // `abort` (may be null) is set, -9 without a link; -15 (no alarm) in
    // place of -14 when none of its reads reached the port.
    int FetchSysGaps(int offset, int count, HeldBytes::Mask mask, int waitMs, int* tries,
                     const std::function<void()>& whileHeld, const std::atomic<bool>* abort = nullptr);
    // Sends the frame `build` makes from bytes [offset, offset + count) of
    // the copy, after reading the bytes of it not held, all out of the
    // senders' tries of `waitMs`. WaitingSend's result; FetchSysGaps' (-14
    // or -15) with nothing sent when the bytes could not be read; the
    // build's own result when it made no frame. Its end settles the stores
    // the frame carried.
    int SendSysRange(int offset, int count, const std::function<int(quint8*, int)>& build, int waitMs,
                     const char* timeoutLine);

    AckWaiters m_ackWaiters{m_tables.AckBlock()};
    HeldBytes m_held{ParamTables::kSysTableSize};
};

// The single machine object; null until the start-up self-check built it.
extern Machine* g_pMachine;
// True while the controller is online; while false every sender returns at once.
extern std::atomic<bool> g_bOnline;
// (g_nCalibType, the calibration type, is declared in core/PcbTransform.h.)
