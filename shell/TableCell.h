#pragma once
// The cell of the operator's read-only tables: its text in blue, centred.

class QString;
class QTableWidgetItem;

namespace TableCells {

QTableWidgetItem* Cell(const QString& text);

} // namespace TableCells
