// What a finger presses on the operator's look is at least 40 px: the
// indicators of check boxes and radio buttons, the tab headers, the
// threshold slider's handle and the stack table's horizontal scroll bar;
// and the colour a form gives its text stays.
#include "tests/common/OperatorLook.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int kTouch = 40;

// The slider as it draws itself: its option filled the way QSlider fills it.
class ShownSlider : public QSlider
{
public:
    using QSlider::QSlider;
    QRect Handle() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
};

QRect IndicatorOf(QAbstractButton* button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(element, &option, button);
}

} // namespace

class TestTouchSizes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void indicatorsAndTabs();
    void sliderHandleAndStackScrollBar();
    void formColoursStay();

private:
    QWidget m_page;
    QCheckBox* m_check = nullptr;
    QRadioButton* m_radio = nullptr;
    QTabWidget* m_tabs = nullptr;
    ShownSlider* m_slider = nullptr;
    QTableWidget* m_stacks = nullptr;
};

void TestTouchSizes::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    auto* layout = new QVBoxLayout(&m_page);
    m_check = new QCheckBox(QStringLiteral("X"));
    m_radio = new QRadioButton(QStringLiteral("X"));
    m_slider = new ShownSlider(Qt::Horizontal);
    m_slider->setRange(0, 255);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_stacks = new QTableWidget(4, 40);
    m_stacks->setObjectName(QStringLiteral("table_ST"));
    m_tabs->addTab(m_stacks, QStringLiteral("ST"));
    m_tabs->addTab(new QTableWidget(4, 40), QStringLiteral("EC"));
    for (QWidget* w : {static_cast<QWidget*>(m_check), static_cast<QWidget*>(m_radio),
                       static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_tabs)})
        layout->addWidget(w);
    m_page.setGeometry(0, 0, 704, 523);
    m_page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_page));
}

void TestTouchSizes::indicatorsAndTabs()
{
    const QRect check = IndicatorOf(m_check, QStyle::SE_CheckBoxIndicator);
    QVERIFY2(check.width() >= kTouch && check.height() >= kTouch, qPrintable(QStringLiteral("%1x%2").arg(check.width()).arg(check.height())));
    QVERIFY(m_check->height() >= kTouch);
    const QRect radio = IndicatorOf(m_radio, QStyle::SE_RadioButtonIndicator);
    QVERIFY2(radio.width() >= kTouch && radio.height() >= kTouch, qPrintable(QStringLiteral("%1x%2").arg(radio.width()).arg(radio.height())));
    QVERIFY(m_radio->height() >= kTouch);
    for (int i = 0; i < m_tabs->count(); ++i)
        QVERIFY2(m_tabs->tabBar()->tabRect(i).height() >= kTouch, qPrintable(QString::number(m_tabs->tabBar()->tabRect(i).height())));
}

void TestTouchSizes::sliderHandleAndStackScrollBar()
{
    const QRect handle = m_slider->Handle();
    QVERIFY2(handle.width() >= kTouch && handle.height() >= kTouch, qPrintable(QStringLiteral("%1x%2").arg(handle.width()).arg(handle.height())));
    // The whole handle lies inside the slider, where a touch reaches it.
    QVERIFY(m_slider->rect().contains(handle));
    QScrollBar* bar = m_stacks->horizontalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY2(bar->height() >= kTouch, qPrintable(QString::number(bar->height())));
}

// A form's red text is drawn red: the sheet sets no colour of its own.
void TestTouchSizes::formColoursStay()
{
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_check), static_cast<QAbstractButton*>(m_radio)}) {
        QPalette red = button->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        button->setPalette(red);
        button->setText(QStringLiteral("XXXXXXXX"));
        const QImage shot = button->grab().toImage();
        int reds = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                reds += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY2(reds > 20, qPrintable(button->metaObject()->className()));
    }
}

QTEST_MAIN(TestTouchSizes)
#include "tst_touchsizes.moc"
