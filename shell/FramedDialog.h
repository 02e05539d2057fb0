#pragma once
// Base of the common dialogs: a frameless modal dialog that lies over the
// main window, moved in from its edges (left and right by the given inset,
// 90 px at the top, 30 px at the bottom), outlined by a light-blue 4 px
// frame drawn 2 px inside its edges.

#include <QDialog>

class FramedDialog : public QDialog
{
    Q_OBJECT
public:
    // The toolkit's dialog and frameless-window flags.
    static constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::FramelessWindowHint;
    static constexpr int kWideInset = 35;
    static constexpr int kKeyboardInset = 15;

    explicit FramedDialog(QWidget* parent, int sideInset = kWideInset);

    // Draws the light-blue frame 2 px inside the rectangle of the widget.
    static void PaintFrame(QWidget* widget);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nSideInset;
};
