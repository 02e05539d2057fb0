// What a finger presses on the operator's look is at least 40 px: the
// indicators of check boxes and radio buttons, the tab headers, the
// threshold slider's handle, the stack table's horizontal scroll bar, the
// scroll-bar arrows of the program tables, the rows of the import and
// export lists and of the file chooser, and the date and time keys of the
// statistics filter; and the colour a form gives its text stays.
#include "tests/common/OperatorLook.h"
#include "files/FormFileLoadIn.h"
#include "files/FormFileLoadOut.h"
#include "records/DlgStatisticFilter.h"
#include "shell/AeroButton.h"
#include "shell/DlgFileBrows.h"
#include "shell/ProgramTablesPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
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

// The table set-up the program edit and conversion pages share.
class ProgramTables : public ProgramTablesPage
{
public:
    using ProgramTablesPage::SetUpTable;
};

// A part of a scroll bar where the bar draws it: the option filled from
// the bar's public state the way QScrollBar fills it to paint itself. (The
// bar also marks the option "on" under a style with transient bars; the
// touch style's bars are not transient.)
QRect ScrollBarPart(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

QString SizeText(const QRect& r)
{
    return QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
}

// Program files for the lists.
bool WriteFiles()
{
    if (!QDir().mkpath(QStringLiteral("Files")))
        return false;
    for (const char* name : {"a.dpv", "b.dpv", "c.dpv"}) {
        QFile f(QStringLiteral("Files/") + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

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
    void programTableScrollArrows();
    void listRows_data();
    void listRows();
    void statisticFilterDateAndTimeKeys();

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

// The program tables' scroll bars are as thick as a key, and so are their
// arrows; a table without the set-up keeps the style's narrow arrows.
void TestTouchSizes::programTableScrollArrows()
{
    QTableWidget plain(9, 40);
    QTableWidget program(9, 40);
    ProgramTables::SetUpTable(&program, QVector<int>(40, 1), 4000, 400);
    for (QTableWidget* t : {&plain, &program}) {
        t->setGeometry(0, 0, 600, 400);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
    }
    for (QScrollBar* bar : {program.horizontalScrollBar(), plain.horizontalScrollBar()})
        QTRY_VERIFY(bar->isVisible());
    const QScrollBar* bar = program.horizontalScrollBar();
    for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}) {
        const QRect r = ScrollBarPart(bar, arrow);
        QVERIFY2(r.width() >= kTouch && r.height() >= kTouch, qPrintable(SizeText(r)));
        QVERIFY(bar->rect().contains(r));
    }
    QVERIFY2(bar->height() >= kTouch, qPrintable(QString::number(bar->height())));
    // The bar of a table without the set-up: its arrows are narrower.
    const QRect narrow = ScrollBarPart(plain.horizontalScrollBar(), QStyle::SC_ScrollBarAddLine);
    QVERIFY2(narrow.width() < kTouch, qPrintable(SizeText(narrow)));
}

void TestTouchSizes::listRows_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("import") << QStringLiteral("FormFileLoadIn");
    QTest::newRow("export") << QStringLiteral("FormFileLoadOut");
    QTest::newRow("file chooser") << QStringLiteral("DlgFileBrows");
}

// Each row of the lists whose form gives them no row height is at least
// 40 px high.
void TestTouchSizes::listRows()
{
    QFETCH(QString, list);
    QVERIFY(WriteFiles());
    QScopedPointer<QWidget> page;
    QListWidget* rows = nullptr;
    if (list == QLatin1String("DlgFileBrows")) {
        auto* chooser = new DlgFileBrows;
        chooser->m_nMode = DlgFileBrows::ModeProgramFiles;
        page.reset(chooser);
        page->resize(599, 394);
        page->show();
        rows = page->findChild<QListWidget*>(QStringLiteral("listWidget"));
    } else {
        FileTransferPage* transfer = nullptr;
        if (list == QLatin1String("FormFileLoadIn"))
            transfer = new FormFileLoadIn;
        else
            transfer = new FormFileLoadOut;
        page.reset(transfer);
        page->resize(709, 514);
        page->show();
        // The programs of "Files", as the export page lists them and the
        // import page lists a disk's.
        transfer->GetFileNameArray(QDir::current().absoluteFilePath(QStringLiteral("Files")));
        transfer->FillFileList();
        rows = transfer->m_pList;
    }
    QVERIFY(QTest::qWaitForWindowExposed(page.data()));
    QVERIFY(rows);
    QCOMPARE(rows->count(), 3);
    for (int i = 0; i < rows->count(); ++i) {
        const QRect r = rows->visualItemRect(rows->item(i));
        QVERIFY2(r.height() >= kTouch, qPrintable(QStringLiteral("row %1: %2").arg(i).arg(SizeText(r))));
    }
}

// The statistics filter at its size: the date and time keys are 40 px high
// and every key stays inside the dialog.
void TestTouchSizes::statisticFilterDateAndTimeKeys()
{
    DlgStatisticFilter filter;
    filter.resize(629, 429);
    filter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filter));
    for (AeroButton* key : {filter.btnBeginDate, filter.btnBeginTime, filter.btnEndDate, filter.btnEndTime})
        QVERIFY2(key->height() >= kTouch, qPrintable(QStringLiteral("%1: %2").arg(key->text()).arg(key->height())));
    for (AeroButton* key : filter.findChildren<AeroButton*>()) {
        const QRect r(key->mapTo(&filter, QPoint(0, 0)), key->size());
        QVERIFY2(filter.rect().contains(r), qPrintable(key->text()));
    }
    QCOMPARE(filter.size(), QSize(629, 429));
}

QTEST_MAIN(TestTouchSizes)
#include "tst_touchsizes.moc"
