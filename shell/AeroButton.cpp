/*
 * Paints a rounded button plate and keeps the press and hover flags behind it. The constructors
 * share InitLook for the starting look. Each mouse handler sets its flag, repaints at once and
 * then passes the event to QPushButton, which still does the clicking. paintEvent takes the fill
 * from PlateColor and the rectangles from ComputeLayout, so a public field changed from outside
 * shows at the next paint.
 */
#include "shell/AeroButton.h"

#include "shell/ImageResources.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kPressed(78, 173, 224);
const QColor kDisabledPlate(150, 150, 150);
const QColor kDisabledText(222, 222, 222);
const QColor kOutline(222, 222, 222);
} // namespace

AeroButton::AeroButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
    InitLook();
}

AeroButton::AeroButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    InitLook();
}

AeroButton::AeroButton(QWidget* parent)
    : QPushButton(parent)
{
    InitLook();
}

AeroButton::~AeroButton() = default;

void AeroButton::InitLook()
{
    EnsureImageResources();
    m_bHovered = false;
    m_bPressed = false;
    m_colorFill = Grey();
    m_colorText = Qt::black;
    m_colorSpare1 = Grey();
    m_colorSpare2 = Grey();
    m_colorSpare3 = Qt::white;
    m_dOpacity = 0.65;
    m_nRoundness = 8;
    m_nIconPart = 0;
    m_nTextPart = 0;
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AeroButton::SetIconTextRatio(int iconPart, int textPart)
{
    m_nIconPart = iconPart;
    m_nTextPart = textPart;
}

// With w 200 and h 50 the margin is 10 and the icon side 30. A 1:3 split gives an icon area of 50,
// so the icon starts at 10 and the caption at 40, 150 wide; the icon's room is kept even without
// an icon. The default layout puts the icon at 2 and the caption at 34, 166 wide, or centres the
// icon when there is no caption.
AeroButton::Layout AeroButton::ComputeLayout(int w, int h, bool hasIcon, bool emptyText,
                                             int iconPart, int textPart)
{
    Layout l;
    const int margin = h / 5;
    const int side = h - 2 * margin;
    if (iconPart >= 1 && textPart >= 1) {
        const int iconArea = iconPart * w / (iconPart + textPart);
        l.icon = QRect((iconArea - side) / 2, margin, side, side);
        l.text = QRect(l.icon.x() + side, margin, textPart * w / (iconPart + textPart), side);
        return l;
    }
    const int iconX = emptyText ? (w - side) / 2 : 2;
    l.icon = QRect(iconX, margin, side, side);
    if (hasIcon)
        l.text = QRect(iconX + side + 2, margin, w - 4 - side, side);
    else
        l.text = QRect(iconX, margin, w - 4, side);
    return l;
}

QColor AeroButton::PlateColor() const
{
    if (!isEnabled())
        return kDisabledPlate;
    // A pure white plate stays white while pressed; disabled wins over both.
    if (m_bPressed && m_colorFill != QColor(255, 255, 255))
        return kPressed;
    return m_colorFill;
}

void AeroButton::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    repaint();
    QPushButton::mousePressEvent(event);
}

void AeroButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The base call emits clicked, so the plate is already back at rest when a slot runs, and
    // nothing here touches the button afterwards.
    m_bPressed = false;
    repaint();
    QPushButton::mouseReleaseEvent(event);
}

void AeroButton::enterEvent(QEvent* event)
{
    m_bHovered = true;
    repaint();
    QPushButton::enterEvent(event);
}

void AeroButton::leaveEvent(QEvent* event)
{
    m_bHovered = false;
    repaint();
    QPushButton::leaveEvent(event);
}

void AeroButton::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Set anew on each paint, so a caption colour assigned from outside does not last.
    m_colorText = isEnabled() ? QColor(Qt::black) : kDisabledText;
    const QColor plate = PlateColor();

    // Outline.
    p.setPen(QPen(kOutline, 6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(Qt::NoBrush);
    p.setOpacity(m_dOpacity);
    p.drawRoundedRect(QRect(0, 0, w, h), m_nRoundness, m_nRoundness);

    // Plate: a flat gradient, clipped to the inner rounded rectangle.
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setColorAt(0, plate);
    gradient.setColorAt(1, plate);
    p.setBrush(gradient);
    p.setPen(QPen(plate, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRect inner(1, 1, w - 2, h - 2);
    QPainterPath clip;
    clip.addRoundedRect(inner, m_nRoundness, m_nRoundness);
    // Cuts off the outer half of the 4 pixel pen; the clip stays on for the icon and caption too.
    p.setClipPath(clip, Qt::ReplaceClip);
    p.setOpacity(m_dOpacity);
    p.drawRoundedRect(inner, m_nRoundness, m_nRoundness);

    const QIcon ic = icon();
    const Layout l = ComputeLayout(w, h, !ic.isNull(), text().isEmpty(), m_nIconPart, m_nTextPart);
    if (!ic.isNull()) {
        p.setOpacity(1.0);
        const QPixmap pm = ic.pixmap(l.icon.size(), isEnabled() ? QIcon::Normal : QIcon::Disabled,
                                     QIcon::Off);
        // QIcon may give a smaller pixmap than asked for; drawing into the rectangle stretches it.
        p.drawPixmap(l.icon, pm);
    }
    if (!text().isNull()) {
        p.setFont(font());
        p.setPen(m_colorText);
        p.setOpacity(1.0);
        p.drawText(l.text, Qt::AlignCenter, text());
    }
}
