#pragma once
// The push button of every page and dialog: a rounded, half-transparent
// plate with a light outline, an optional icon and a centred caption. It
// never takes keyboard focus; pages mark or blink it through m_colorFill.

#include <QColor>
#include <QPushButton>
#include <QRect>

class AeroButton : public QPushButton
{
    Q_OBJECT
public:
    AeroButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);
    explicit AeroButton(const QString& text, QWidget* parent = nullptr);
    explicit AeroButton(QWidget* parent = nullptr);
    ~AeroButton() override;

    // Splits the width between icon and caption (iconPart : textPart);
    // either share 0 selects the default layout.
    void SetIconTextRatio(int iconPart, int textPart);

    // Where the icon and the caption go in a button of the given size.
    struct Layout {
        QRect icon;
        QRect text;
    };
    static Layout ComputeLayout(int width, int height, bool hasIcon, bool emptyText,
                                int iconPart, int textPart);

    // The grey of a key's plate at rest, the fill every key starts with.
    static QColor Grey() { return QColor(175, 175, 175); }

    // Plate colour and caption colour for the current state.
    QColor PlateColor() const;

    bool m_bHovered = false;
    bool m_bPressed = false;
    QColor m_colorFill;
    QColor m_colorText;
    QColor m_colorSpare1;
    QColor m_colorSpare2;
    QColor m_colorSpare3;
    double m_dOpacity = 0.65;
    int m_nRoundness = 8;
    int m_nIconPart = 0;
    int m_nTextPart = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void InitLook();
};
