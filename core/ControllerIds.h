#pragma once
// Numbers of the link to the controller that several parts of the machine
// use: frame types, table ids, command numbers, alarm numbers and places in
// the system table copy.

#include <QtGlobal>

namespace ControllerIds {

// Frame types (byte 4 of a frame).
enum : quint8 {
    kTypeRead = 0x02,     // read request
    kTypeCommand = 0x11,  // single command
    kTypeBlock = 0x80,    // whole block of a table
    kTypePatches = 0x81,  // list of patches to a table
    kTypePatch = 0x82,    // one patch to a table
};

// Table ids, and the commands of the system command table that go out by
// number: the self-check's check frame and closing command, and the buffer
// clear.
enum : quint16 {
    kSysTableId = 1,           // system parameters
    kSystemCommandTable = 51,  // system commands
    kCheckNumber = 1,          // command of table 51: the self-check's check frame
    kClosingNumber = 2,        // command of table 51: the self-check's closing command
    kBufferClearNumber = 7,    // command of table 51 that clears the buffers
};

// Machine alarms "机器离线" (the controller cannot be reached),
// "机器无应答" (the controller did not answer) and "工作文件没有加载" (a run
// without a loaded program).
enum { kAlarmOffline = 81, kAlarmNoWorkFile = 85, kAlarmNoAnswer = 90 };

// The system table copy: byte place of the switch word (word 23), and the
// stack records: one for each of the StackIds::kRecords stacks, 8 bytes of
// inhale place and 20 of station record each.
constexpr int kSwitchWordAt = 92;
enum {
    kInhaleBytes = 8,
    kStationRecordBytes = 20,
};

} // namespace ControllerIds
