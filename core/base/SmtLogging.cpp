/*
 * Defines the logging categories declared in the header, with the names that filter rules match.
 */
#include "core/base/SmtLogging.h"

Q_LOGGING_CATEGORY(lcLink, "smt.link")
Q_LOGGING_CATEGORY(lcMachine, "smt.machine")
Q_LOGGING_CATEGORY(lcVision, "smt.vision")
Q_LOGGING_CATEGORY(lcShell, "smt.shell")
Q_LOGGING_CATEGORY(lcInput, "smt.input")
Q_LOGGING_CATEGORY(lcRun, "smt.run")
