/*
 * Scales each image once when it is set, so a repaint only fills the label's rectangle with the
 * stored copy as a brush.
 */
#include "vision/QImageLabel.h"

#include <QPainter>

QImageLabel::QImageLabel(QWidget* parent) : QLabel(parent)
{
}

QImageLabel::~QImageLabel() = default;

void QImageLabel::SetImage(const QImage& image)
{
    if (image.isNull())
        return;
    m_image = image.scaled(width(), height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    update();
}

void QImageLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(QBrush(m_image));
    painter.drawRect(0, 0, width(), height());
}
