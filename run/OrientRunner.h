#pragma once
// How the manual test page opens the position-teaching dialog DlgOrient,
// which the calibration folder builds and registers with the shell's
// OrientDialogRegistry at start-up; these calls go through that registry.
// While none is registered the page skips the dialog and goes on as after
// a closed one.

#include <QtGlobal>

#include <functional>

class QWidget;

// Builds DlgOrient with `parent`, the teaching kind, the stack or pin number
// and the reference tool (1 head 1, 2 head 2, 4 pin), runs it modally and
// destroys it; the result of exec().
using OrientRunner = std::function<int(QWidget* parent, int kind, int number, int tool)>;

// Replaces the runner; an empty one removes it.
void SetOrientRunner(OrientRunner runner);
bool HasOrientRunner();
// The dialog's exec() result, or -1 when no runner is registered.
int RunOrientDialog(QWidget* parent, int kind, int number, int tool);
