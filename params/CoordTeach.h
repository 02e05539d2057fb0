#pragma once
// The guided procedures that teach a machine coordinate with the camera:
// a move to the stored position, the position-teaching dialog, and the
// write of the corrected X and Y (as computed, without the range check of a
// typed value). The machine coordinates page and the advanced settings page
// run them with their own texts.

#include "core/MotionTools.h"
#include "params/ParamEdit.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace CoordTeach {

// The place of a pair of the system table whose X is the parameter
// `xName`, as the dictionary gives it (Machine::SysPlaceOf; -1 without a
// machine): read and written by the same name, the two cannot part.
int PlaceOf(const QString& xName);

// StationX_n and StationY_n as the controller holds them
// (MachineMoves::ReadHeldPlace): false without a machine, and after the
// refusal's tip when they could not be read.
bool ReadStation(int stack, qint32 xy[2]);

// Millimetres to 0.01 mm through the shared fixed-point helper.
qint64 Units(double mm);

// The tools calibrated over the up camera.
enum Tool { Head1 = MotionTool::kHead1, Head2 = MotionTool::kHead2, Pin = MotionTool::kPin };

// What each procedure answers: Refused without a machine and after the
// refusal's tip (offline, or a command, move or write the port never
// took), Cancelled when the operator went back in a teaching dialog,
// otherwise the result of the write of X and Y (ParamEdit::WriteTaught).
// Only ParamEdit::Wrote results may have changed a value.

// Lamp on, the instruction, the move of the tool onto the up camera, the
// teaching dialog, then the tool's X/Y = stored - taught; on going back
// the abandon message. The lamp is switched off at the end (also when the
// move was refused). Offline only the offline tip; the up camera's and the
// tool's stored places that cannot be read (MachineMoves::ReadHeldPlace)
// end with the tip, before the lamp; a lamp the port never took ends with its tip, before
// the instruction and the move; a move the port never took ends after its
// tip, with no dialog.
ParamEdit::Result CalibTool(QWidget* parent, Tool tool, const QString& instruction, const QString& abandon);

// The up-camera position with the calibration plate: the up camera's
// stored place read as the controller holds it (MachineMoves::ReadHeldPlace),
// the lamp on, the first tip, the up-camera dialog, the lamp off, the
// second tip, the down camera moved to the place read, its dialog, then
// OriginDevX/Y = read + taught. A place that cannot be read ends with its
// tip, before anything else; offline only the offline tip; a lamp the port
// never took ends with its tip, before the first tip and the dialog; a
// move the port never took ends after its tip.
ParamEdit::Result TeachUpCamera(QWidget* parent, const QString& firstTip, const QString& secondTip);

// The PCB origin: the down camera moved to the origin as the controller
// holds it (MachineMoves::MoveToHeldPlace), the dialog, then PCBOriginX/Y =
// read + taught; an origin that cannot be read, or a move never written,
// ends after its tip.
ParamEdit::Result TeachPcbOrigin(QWidget* parent);

} // namespace CoordTeach
