#pragma once
// The records of a placement program. Lengths are integers in 0.01 mm,
// angles in 0.01 degree, speeds in percent.

#include "program/StackIds.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>

typedef qint32 S32;

// Table kinds, as the edit and conversion pages address them.
enum ProgramTableKind {
    TABLE_EC = 0,     // components
    TABLE_ST = 1,     // material stacks
    TABLE_PB = 2,     // panel records
    TABLE_ICTRAY = 3, // IC trays
    TABLE_CALIB = 4,  // PCB calibration
    TABLE_CSV = 5,    // CAD component list rows
    TABLE_KINDS = 6
};

// Panel types.
enum { PANEL_COORD = 0, PANEL_ARRAY = 1 };

// Flag bits of S_EComponent::Skip and S_Station::Status.
enum { EC_SKIP = 1, EC_NO_VACUUM_CHECK = 2, EC_USE_VISION = 4, ST_SINGLE_MOUNT = 8 };

// One component placement. The fields up to Spare5 are the 36-byte
// component payload the controller receives (little-endian, in this order).
struct S_EComponent
{
    quint16 ID = 0;
    quint16 Skip = EC_NO_VACUUM_CHECK | EC_USE_VISION;
    quint16 PHead = 1;
    quint16 STNo = 1;
    quint16 Speed = 0;
    qint16 Angle = 0;
    quint16 Height = 50;
    quint16 Spare1 = 0;
    qint32 X = 0;
    qint32 Y = 0;
    qint32 Spare2 = 0;
    qint32 Spare3 = 0;
    quint16 Spare4 = 0;
    quint16 Spare5 = 0;
    char Explain[32] = {}; // designator, GBK, NUL-terminated, at most 31 bytes
    char Note[32] = {};    // comment: the name of the component's kind

    enum { PAYLOAD_SIZE = 36 };

    bool IsEnabled() const { return (Skip & EC_SKIP) == 0; }

    // The payload bytes, little-endian whatever the host.
    void WritePayload(unsigned char* out) const;
    QByteArray Payload() const;

    QString ExplainText() const;
    QString NoteText() const;
    void SetExplain(const QString& text); // clears the field, at most 31 bytes
    void SetNote(const QString& text);
};

static_assert(offsetof(S_EComponent, X) == 16, "component payload layout");
static_assert(offsetof(S_EComponent, Spare5) == 34, "component payload layout");
static_assert(offsetof(S_EComponent, Explain) == 36, "component record layout");
static_assert(sizeof(S_EComponent) == 100, "component record layout");

// One material stack (feeder, IC stack or tray).
struct S_Station
{
    S32 ID = -1;
    S32 DeltX = 0;
    S32 DeltY = 0;
    S32 FeedRates = 4;          // feed pitch in mm
    QString Note = QStringLiteral("??");
    S32 Height = 50;
    S32 Speed = 0;
    qint16 Status = EC_NO_VACUUM_CHECK | EC_USE_VISION;
    S32 Cnt = 0;                // components on this stack (conversion)
    S32 PHead = 1;
    S32 FeedType = 0;
    S32 SizeX = 0;              // component size, 0.01 mm
    S32 SizeY = 0;
    qint16 Spare1 = 0;
    qint16 Spare2 = 0;
    qint16 AngleComp = 0;       // 0.01 degree
    qint16 nPullStripSpeed = 0;
};

// One panel record. Coordinate list: one board at X, Y. Array: record 0 is
// the pitch (X, Y) and the board counts; every further record names a board
// that is not placed by its 1-based number in ID.
struct S_Panel
{
    S32 ID = -1;
    S32 X = 0;
    S32 Y = 0;
    S32 NumX = 2;
    S32 NumY = 2;
};

// One IC tray. IntervalX/IntervalY hold the centre of the last IC. A new
// record is the new tray of StackIds until something is read into it.
struct S_ICTray
{
    S32 ID = StackIds::kNewTrayStack; // stack id fed by the tray (StackIds::IsIcTray)
    S32 CenterX = 0;
    S32 CenterY = 0;
    S32 IntervalX = 0;
    S32 IntervalY = 0;
    S32 NumX = StackIds::kNewTrayColumns;
    S32 NumY = StackIds::kNewTrayRows;
    S32 Start = 0;     // IC to begin with, 0 for the first
};

struct S_CalibPoint
{
    S32 ID = 0;
    S32 X = 0;
    S32 Y = 0;
    QString Note = QLatin1String("");
};

// Programmed (PCB) and measured (SMT) reference points, raw hundredths.
struct S_CalibFactor
{
    S32 PCBX1 = 0, PCBY1 = 0, PCBX2 = 0, PCBY2 = 0, PCBX3 = 0, PCBY3 = 0;
    S32 SMTX1 = 0, SMTY1 = 0, SMTX2 = 0, SMTY2 = 0, SMTX3 = 0, SMTY3 = 0;
    double DeltaAngle = 0.0;
};

struct S_PcbCalib
{
    quint8 nType = 0;      // 0 mark points, 1 components of the program
    quint8 nAlg = 0;
    quint8 nFinished = 0;  // 1 when the board has been calibrated
    S_CalibPoint Points[3];
    S_CalibFactor Factor;
};

// Entry k of the system stack offset table belongs to stack k + 1.
struct S_StOffset
{
    quint8 ID = 0;
    S32 DetaX = 0;
    S32 DetaY = 0;
};

struct S_FeedType
{
    quint8 ID = 0;
    S32 Type = 8;
};

// One row of a CAD component list.
struct S_CsvRow
{
    QString Designator = QLatin1String("");
    QString Footprint = QLatin1String("");
    double Coord[6] = {0, 0, 0, 0, 0, 0}; // mm in whole hundredths; the first two are X and Y
    QString Layer = QLatin1String("");    // "T" top, "B" bottom
    S32 Angle = 0;                        // whole degrees
    QString Comment = QLatin1String("");
};

// Options of a CAD list conversion, one byte each.
struct S_ConvertSet
{
    quint8 top = 1;           // not 0: the top side, 0: the bottom side
    quint8 bottomMirror = 0;  // not 0: mirror X of bottom-side rows
    quint8 useDoubleHead = 0; // not 0: heads 1 and 2 afterwards
    quint8 spare = 0;
};
