#pragma once
// The machine: the single object through which the pages talk to the
// motion controller. It holds the parameter dictionary and the local copies
// of the controller's tables and answers the look-ups and value operations
// on them under their long-standing names; the dictionary and the copies
// themselves live in ParamDictionary and ParamTables.

#include "core/AckWaiters.h"
#include "core/DebugBlock.h"
#include "core/ParamDictionary.h"
#include "core/ParamTables.h"
#include "core/ParamValue.h"

#include <boost/any.hpp>

#include <QObject>
#include <QString>

#include <atomic>

class MachineBufClrThread;
class MachineEcSendThread;
struct S_EComponent;

class Machine : public QObject
{
    Q_OBJECT

public:
    explicit Machine(QObject* parent = nullptr);
    ~Machine() override;

    // --- parameter dictionary -------------------------------------------
    // Reads "smt_param.db" of the working directory (or `path`); 0, or -1
    // when it cannot be opened. A missing file is created empty.
    int LoadParamInfo();
    int LoadParamInfo(const QString& path);

    S_ParamRange GetParamRange(const QString& name, int table) const;
    quint8 GetParamSize(const QString& name, int table) const;
    quint8 GetParamDecimals(const QString& name, int table) const;
    int GetParamType(const QString& name, int table) const;
    int GetParamUnit(const QString& name, int table) const;
    int GetParamNumber(const QString& name, int table) const;
    int GetParamAddr(const QString& name, int table) const;
    void GetCmdCode(const QString& name, int table, quint8& code) const;
    int GetCmdNumber(const QString& name, int table) const;
    int GetTableParamCount(int table) const;

    // 0 for tables 1-7, 1 for 30-32, 2 for 50 and 51, -1 otherwise.
    static int GetTableKind(int table);
    int GetParamNumericCount() const;
    int GetParamCmdCount() const;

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

private:
    // Offset of a table 1 parameter whose `width` bytes fit the copy, or -1.
    int SysPlace(const QString& name, int width) const;

    ParamDictionary m_dictionary;
    ParamTables m_tables;

    // ========================================================================
    // Frames to the controller: commands, parameters, data, and the link's
    // worker threads. MachineSenders.cpp, MachineParamIo.cpp,
    // MachineFrames.cpp, MachineLinkThreads.cpp.
    //
    // Results of the senders: bytes written (and, when waited for,
    // acknowledged), or one of the codes below. A waiting sender holds the
    // link's send lock for the whole send-and-wait and sends at most three
    // times.
public:
    enum SendResult {
        SendOffline = -1,   // g_bOnline false, nothing written
        SendNotBuilt = -2,  // no frame: unknown name, value not packable, ...
        SendNoLink = -9,    // g_pMachineComm null
        SendNoAnswer = -14, // no acknowledgement after three sends
    };
    enum { kSendTries = 3 };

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
    // A frame the caller built; waits 1000 ms per send for record 1 or 2.
    // -2 without a link, -14.
    int SendFrameWait(const quint8* frame, int len);

    // Single-command frame (type 0x11): 21, or -1 when `out` is null or
    // `size` is 20 or less. Needs no machine and no link.
    static int BuildCmdFrame(int table, int number, quint8* out, int size, quint8 value);
    // The buffer-clear frame; -1 offline or for a short buffer.
    static int BuildBufClrFrame(quint8* out, int size);
    // The frame SendMachineSingleCmd(table, name, wait) would send; -1 for a
    // short buffer or a name the dictionary lacks.
    int BuildNamedCmdFrame(int table, const QString& name, quint8* out, int size) const;

    // Empties one answer semaphore (AckWaiters::Index).
    void ResetAnswer(int index);
    // Moves the down camera to X 405.00, Y 463.00 mm.
    void MoveToFarPos();
    // Asks the controller to store its parameters; true when it acknowledged.
    bool SaveToSysFile();

    // Frames of the acknowledgement table (class 1, id 32), link thread.
    int OnAckTable(int subKind, const quint8* data, int len);
    AckWaiters& Answers() { return m_ackWaiters; }
    bool IsEcAckOk() const { return m_ackWaiters.EcAckOk(); }

    // --- parameter reads and writes, data -------------------------------
    // Read request for `count` bytes of `table` from the parameter's place;
    // the answer lands in the table copy. -2 for a name the dictionary
    // lacks (logged).
    int SendRMachineParam(int table, const QString& name, quint16 count, bool wait);
    // Writes a raw tagged value of the parameter's type. -2 for a name the
    // dictionary lacks or a value that cannot be packed.
    int SendWMachineParam(const QString& name, int table, const boost::any& value, bool wait);
    // Writes the value the local copy holds; always waits.
    int SendWMachineParam(const QString& name, int table);
    // The jog speed ("CurDebugSpeed", table 7); waits for record 3.
    int SetDebugSpeed(const quint8* speed);
    // Pick position / stack-type record of stack 0-99 from the system table
    // copy; -1 for another stack.
    int SendWMahcineParamInhale(int stack);
    int SendWMachineStationType(int stack);
    int SendWMachineStationTypes();
    // Uploads the system table copy in 24 chunks, each acknowledged before
    // the next; stops at the first unanswered chunk (-14).
    int SendWMachineSysTable();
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

    // The common send-and-wait: up to three sends of `frame`, each waiting
    // `waitMs` for a permit of `index`; `timeoutLine` (may be null) goes to
    // the debug output after the first and second unanswered send. Ends
    // early, with -14, when `abort` becomes true. The bytes written, -9
    // without a link, or -14.
    int WaitingSend(int index, const quint8* frame, int len, int waitMs, const char* timeoutLine,
                    const std::atomic<bool>* abort = nullptr);

private:
    // Called by the constructor and the destructor.
    void CreateLinkThreads();
    void DeleteLinkThreads();
    // Byte offset of a named parameter of `table`, or -1 (logged) when the
    // dictionary lacks it.
    int KnownParamAddr(const QString& name, int table, const char* who) const;
    int SendStackFrame(int (Machine::*build)(quint8*, int, int) const, int stack);

    AckWaiters m_ackWaiters{m_tables.AckBlock()};
};

// The single machine object; null until the start-up self-check built it.
extern Machine* g_pMachine;
// True while the controller is online; while false every sender returns at once.
extern bool g_bOnline;
