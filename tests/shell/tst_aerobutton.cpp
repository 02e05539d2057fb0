/*
 * Checks how an AeroButton places its icon and caption, which colours it shows, and that it takes
 * no keyboard focus. The geometry rows go straight to a static function and need no widget. The
 * colour rows build a button, press it with a simulated mouse and compare both the colour it
 * reports and a pixel it paints.
 */
#include "shell/AeroButton.h"

#include <QtTest>

class TestAeroButton : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void plateColour_data();
    void plateColour();
    void neverTakesFocus();
};

void TestAeroButton::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<bool>("emptyText");
    QTest::addColumn<int>("iconPart");
    QTest::addColumn<int>("textPart");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("text");
    // With no shares the caption follows the icon: it starts at 2 + 30 + 2 = 34 and takes the
    // remaining 100 - 34 = 66. Both are centred in height, (50 - 30) / 2 = 10.
    QTest::newRow("icon and caption") << QSize(100, 50) << true << false << 0 << 0
                                      << QRect(2, 10, 30, 30) << QRect(34, 10, 66, 30);
    // Shares split the width 1:3, so 25 for the icon and 75 for the caption. An icon of 30 centred
    // in 25 starts left of the button, at -5 / 2 = -2 in whole numbers, and the caption starts
    // where it ends, at 28.
    QTest::newRow("shares 1:3") << QSize(100, 50) << true << false << 1 << 3
                                << QRect(-2, 10, 30, 30) << QRect(28, 10, 75, 30);
    QTest::newRow("icon alone") << QSize(48, 48) << true << true << 0 << 0
                                << QRect(9, 9, 30, 30) << QRect(9, 9, 44, 30);
    QTest::newRow("caption alone") << QSize(100, 50) << false << false << 0 << 0
                                   << QRect(2, 10, 30, 30) << QRect(2, 10, 96, 30);
}

void TestAeroButton::layout()
{
    QFETCH(QSize, size);
    QFETCH(bool, hasIcon);
    QFETCH(bool, emptyText);
    QFETCH(int, iconPart);
    QFETCH(int, textPart);
    QFETCH(QRect, icon);
    QFETCH(QRect, text);
    const AeroButton::Layout l = AeroButton::ComputeLayout(size.width(), size.height(), hasIcon,
                                                           emptyText, iconPart, textPart);
    QCOMPARE(l.icon, icon);
    // Without a caption its rectangle has no meaning to hold, so the one in the "icon alone" row
    // is not compared.
    if (!emptyText)
        QCOMPARE(l.text, text);
}

void TestAeroButton::plateColour_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("plate");
    QTest::addColumn<QColor>("caption");
    const QColor grey(175, 175, 175), blue(78, 173, 224), red(255, 0, 0), white(Qt::white);
    QTest::newRow("idle") << grey << false << true << grey << QColor(Qt::black);
    QTest::newRow("pressed") << red << true << true << blue << QColor(Qt::black);
    QTest::newRow("white shows no press") << white << true << true << white << QColor(Qt::black);
    QTest::newRow("disabled ignores the fill") << red << false << false << QColor(150, 150, 150)
                                               << QColor(222, 222, 222);
}

void TestAeroButton::plateColour()
{
    QFETCH(QColor, fill);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(QColor, plate);
    QFETCH(QColor, caption);
    AeroButton b(QStringLiteral("确定"));
    b.resize(120, 60);
    b.m_colorFill = fill;
    b.setEnabled(enabled);
    if (pressed)
        QTest::mousePress(&b, Qt::LeftButton);
    QCOMPARE(b.PlateColor(), plate);

    // What is painted: the plate at 0.65 opacity over a white background.
    QImage img(b.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    // DrawChildren alone leaves out the widget's own background, so the white filled in above is
    // what the plate blends with.
    b.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor px = img.pixelColor(6, b.height() / 2);
    // A grey of 175 gives 0.65 * 175 + 0.35 * 255 = 203; the margin of 3 allows for rounding in
    // the painting.
    auto blend = [](int c) { return qRound(0.65 * c + 0.35 * 255); };
    QVERIFY2(qAbs(px.red() - blend(plate.red())) <= 3 && qAbs(px.green() - blend(plate.green())) <= 3
                 && qAbs(px.blue() - blend(plate.blue())) <= 3,
             qPrintable(px.name()));
    QCOMPARE(b.m_colorText, caption);
    if (pressed) {
        QTest::mouseRelease(&b, Qt::LeftButton);
        // The press colour lasts only while the button is held: the red fill is back after the
        // release.
        QCOMPARE(b.PlateColor(), enabled ? fill : QColor(150, 150, 150));
    }
}

void TestAeroButton::neverTakesFocus()
{
    AeroButton b(QIcon(), QStringLiteral("x"));
    QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    QCOMPARE(b.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

QTEST_MAIN(TestAeroButton)
#include "tst_aerobutton.moc"
