/*
 * Makes a new item without a parent on each call; the table it is set into takes ownership.
 */
#include "shell/TableCell.h"

#include <QBrush>
#include <QTableWidgetItem>

QTableWidgetItem* TableCells::Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(QBrush(Qt::blue));
    return item;
}
