#pragma once
// Writing the result of a CAD list conversion as a program of "Files", for
// the conversion page's Save and the main window's question on leaving it.
// A conversion is never lost silently: a name is required, another
// program's file is replaced only when the operator agrees, and a failed
// write is shown.

#include <QString>

class ProgramFileEditMgr;
class QWidget;

namespace ConversionWriter {

// Writes `program` under `name` (its base name with ".dpv"). `ownFile`:
// the file is the one this conversion was saved to before, replaced
// without a question. On success the program takes the name. False, with
// a tip where the operator needs one, when nothing was written.
bool Write(ProgramFileEditMgr* program, const QString& name, bool ownFile);

// Asks for a name on the keyboard over `parent`, preset to the program's
// base name, and writes under it. False when cancelled, refused or failed.
bool AskNameAndWrite(QWidget* parent, ProgramFileEditMgr* program);

} // namespace ConversionWriter
