#include "shell/TouchScrollBars.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>

namespace {

constexpr int kTouch = 40;

// The platform style with scroll bars of the touch size: its arrow buttons
// are as long as the bar is thick.
class TouchScrollStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return kTouch;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void UseTouchScrollBars(QAbstractScrollArea* area)
{
    static QPointer<TouchScrollStyle> style;
    if (!style) {
        style = new TouchScrollStyle;
        style->setParent(qApp);
    }
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        if (!bar->property("touchSized").toBool()) {
            bar->setStyle(style);
            bar->setProperty("touchSized", true);
        }
}
