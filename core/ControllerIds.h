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
    kStatusTable = 2,          // status word, current component
    kComponentTable = 3,       // component records
    kRunTable4 = 4,            // table 4 of the run
    kPositionTable = 7,        // head position (the motion block)
    kAlarmTable = 31,          // machine alarm
    kAckTable = 32,            // acknowledgement records
    kCommandTable = 50,        // commands sent by name
    kSystemCommandTable = 51,  // system commands
    kCheckNumber = 1,          // command of table 51: the self-check's check frame
    kClosingNumber = 2,        // command of table 51: the self-check's closing command
    kBufferClearNumber = 7,    // command of table 51 that clears the buffers
};

// The machine alarms the program raises itself (their texts: Tool). The
// stack travel alarms count from Tool::kAlarmStackX and kAlarmStackY.
enum : int {
    kAlarmOffline = 81,          // "机器离线": the controller cannot be reached
    kAlarmCameraOpen = 82,       // "上视摄像机打开失败" (the main window, at the start)
    kAlarmNoWorkFile = 85,       // "工作文件没有加载": a run without a loaded program
    kAlarmNotCalibrated = 87,    // "PCB坐标没有校准" (the run page)
    kAlarmPcbOutOfRange = 88,    // "PCB坐标超出范围": a component the calibration cannot convert
    kAlarmNoAnswer = 90,         // "机器无应答": the controller did not answer
    kAlarmSizeMismatch = 92,     // "器件目标尺寸与实际不符" (vision's missing-part check)
    kAlarmFrameRead = 93,        // "摄像头图像读取失败"
    kAlarmRecords = 94,          // "记录数据库无法写入" (smt.db)
    kAlarmEmergencyStop = 100,   // "机器紧急停止": the controller reported the stop
};

// The system table copy: byte place of the switch word (word 23), and the
// stack records: one for each of the StackIds::kRecords stacks, 8 bytes of
// inhale place and 20 of station record each.
constexpr int kSwitchWordAt = 92;
enum {
    kInhaleBytes = 8,
    kStationRecordBytes = 20,
};

} // namespace ControllerIds
