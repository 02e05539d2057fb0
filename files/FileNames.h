#pragma once
// How the file pages take a file name apart and check a name the operator
// typed or a disk listed before it is joined to a folder.

#include <QString>

namespace FileNames {

// The text before the first dot ("board" of "board.v2.dpv").
QString Base(const QString& name);
// The text after the last dot, empty without a dot ("dpv", "gz").
QString Suffix(const QString& name);
// A typed base `entered` giving the whole name `name`: the base is not
// empty and the name stays inside its folder.
bool IsEnteredName(const QString& entered, const QString& name);

} // namespace FileNames
