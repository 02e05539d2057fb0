/*
 * Fits a dialog to the host window and paints its outline. Without a host window the dialog keeps
 * its own size and gets no frame.
 */
#include "shell/FramedDialog.h"

#include "shell/DialogHost.h"

#include <QPainter>
#include <QWidget>

FramedDialog::FramedDialog(QWidget* parent, int sideInset)
    : QDialog(parent)
    , m_nSideInset(sideInset)
{
}

void FramedDialog::PaintFrame(QWidget* widget)
{
    QPainter p(widget);
    p.setPen(QPen(QColor(128, 166, 255, 255), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle: at 100 px width it runs from 2 to 97.
    p.drawRect(QRect(QPoint(2, 2), QPoint(widget->width() - 3, widget->height() - 3)));
}

void FramedDialog::resizeEvent(QResizeEvent* event)
{
    if (QWidget* host = DialogHostWindow()) {
        const QRect target = host->geometry().adjusted(m_nSideInset, 90, -m_nSideInset, -30);
        // setGeometry can raise another resize event; the comparison ends that recursion once the
        // target is reached. An 800x480 host at 0,0 with inset 35 gives 730x360 at 35,90.
        if (geometry() != target)
            setGeometry(target);
    }
    QDialog::resizeEvent(event);
}

void FramedDialog::paintEvent(QPaintEvent* event)
{
    if (DialogHostWindow())
        PaintFrame(this);
    QDialog::paintEvent(event);
}
