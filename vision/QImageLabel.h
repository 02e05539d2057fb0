#pragma once
// The label that shows a camera image, stretched to the label's size.

#include <QImage>
#include <QLabel>

class QImageLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QImageLabel(QWidget* parent = nullptr);
    ~QImageLabel() override;

    // Keeps the image scaled to the label's current size, aspect ratio
    // ignored, nearest-neighbour; a null image is ignored. Schedules a
    // repaint.
    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
