#pragma once
// How pages open the position-teaching dialog without knowing it: the
// calibration folder registers a runner at start-up (app/ calls its
// registration function); callers fill a request with what is taught and
// get back the dialog's result and the offset the operator moved.

#include "core/MotionTools.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// What the caller tells the dialog before exec().
struct OrientRequest
{
    int kind = 0;                  // teaching kind code (OrientKind)
    int tool = MotionTool::kHead1; // reference tool (MotionTool)
    int stationNo = 1;             // stack or pin number
    int stationType = 0;           // stack type, feed step and X/Y offsets (0.01 mm)
    int stationStep = 2;           // handed to the pull test
    qint32 devX = 0;
    qint32 devY = 0;
    QString caption;               // title suffix of the free-caption kind
};

// exec()'s result (-1 when no dialog is registered) and, after an accepted
// dialog, the offset in millimetres (GetX(), GetY()).
struct OrientOutcome
{
    int result = -1;
    double x = 0;
    double y = 0;
};

using OrientDialogRunner = std::function<OrientOutcome(QWidget* parent, const OrientRequest& request)>;

namespace OrientDialogRegistry {
// Replaces the runner; an empty one removes it.
void Register(OrientDialogRunner runner);
bool Has();
OrientOutcome Run(QWidget* parent, const OrientRequest& request);
// The same for the usual request: a kind, its reference tool and the stack
// (or pin) number.
OrientOutcome Run(QWidget* parent, int kind, int tool, int stationNo = 1);
} // namespace OrientDialogRegistry
