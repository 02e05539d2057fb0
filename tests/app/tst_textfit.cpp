// No text the operator reads is cut: the program is started as main starts
// it, in each language, against the simulated controller with every page
// and dialog registered and the operator's style sheet; every page is
// opened (each tab of it shown) and every dialog run, and each visible
// label, key, tab and table header is measured with its own font against
// the room its widget gives the text, as Qt draws it. A text wider (or, for
// more lines, higher) than that room would be elided or clipped; the test
// names the page, the widget, the language and the text.

#include "calib/DlgOrient.h"
#include "calib/DlgPCBCalib.h"
#include "calib/DlgStOriInit.h"
#include "calib/DlgXYRateCalib.h"
#include "core/EventLogInfo.h"
#include "core/Machine.h"
#include "core/ParamDictionary.h"
#include "core/SystemSettings.h"
#include "vision/CameraDevice.h"
#include "core/base/Tool.h"
#include "files/DlgConvertSet.h"
#include "params/DlgProgressTip.h"
#include "program/ProgramFileEditMgr.h"
#include "program/ProgramFileLoadMgr.h"
#include "program/ProgramFileMgr.h"
#include "records/DlgAlarmDetail.h"
#include "records/DlgDBQueryDateTimeSet.h"
#include "records/DlgHistoryFilter.h"
#include "records/DlgStatisticFilter.h"
#include "records/DlgStatisticRecord.h"
#include "run/DlgEmergencyStop.h"
#include "run/DlgIcTrayStartSet.h"
#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgDateSet.h"
#include "shell/DlgFileBrows.h"
#include "shell/DlgHelpInfo.h"
#include "shell/DlgParamAlphaSet.h"
#include "shell/DlgParamNumSet.h"
#include "shell/DlgResetConfirm.h"
#include "shell/DlgSysRestartSet.h"
#include "shell/DlgTimeSet.h"
#include "shell/DlgTip.h"
#include "shell/DlgWaiting.h"
#include "shell/FormSmt.h"
#include "shell/PageEntry.h"
#include "shell/PageRegistry.h"
#include "tests/app/ProgramStart.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/ScreenTranslator.h"
#include "tools/ctrlsim/CtrlSim.h"
#include "tools/ctrlsim/SimMotion.h"
#include "tools/ctrlsim/SimSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

// A text and a geometry that are both fixed and cannot meet: named here
// with the reason, and not reported.
struct FitException
{
    const char* where;    // page or dialog class
    const char* widget;   // object name (or the layout a key sits in)
    const char* language; // "" for every language
    const char* reason;
};

// None today: every text fits once the run table's headers take the
// page's small font and its English "Hgt".
const std::vector<FitException> kExceptions = {};

bool IsException(const QString& where, const QString& widget, const QString& language)
{
    for (const FitException& e : kExceptions) {
        if (where == QLatin1String(e.where) && widget == QLatin1String(e.widget)
            && (!*e.language || language == QLatin1String(e.language)))
            return true;
    }
    return false;
}

// The size hint of one tab, as the bar lays its tabs out. The hint is the
// bar's own protected function; the subclass only names it, and the call
// goes to the bar itself through a pointer to QTabBar's member, so no bar
// is taken for an object of the subclass.
class TabBarSizes : public QTabBar
{
public:
    static QSize Hint(const QTabBar* bar, int index)
    {
        QSize (QTabBar::*hint)(int) const = &TabBarSizes::tabSizeHint;
        return (bar->*hint)(index);
    }
};

// The layout of `within` (or of its layouts) that holds `w`, or null.
QLayout* HoldingLayout(QLayout* within, QWidget* w)
{
    if (!within)
        return nullptr;
    if (within->indexOf(w) >= 0)
        return within;
    for (int i = 0; i < within->count(); ++i)
        if (QLayout* inner = within->itemAt(i)->layout())
            if (QLayout* found = HoldingLayout(inner, w))
                return found;
    return nullptr;
}

// How the test names a widget: its object name, or for the keys a page
// creates in code, the layout of the form that received it.
QString NameOf(QWidget* w)
{
    const QString own = w->objectName();
    if (!own.isEmpty() && !own.startsWith(QLatin1String("qt_")))
        return own;
    if (QWidget* parent = w->parentWidget()) {
        if (QLayout* l = HoldingLayout(parent->layout(), w); l && !l->objectName().isEmpty())
            return l->objectName();
        const QString p = parent->objectName();
        if (!p.isEmpty() && !p.startsWith(QLatin1String("qt_")))
            return p + QLatin1Char('/');
        if (QWidget* grand = parent->parentWidget())
            return grand->objectName() + QLatin1Char('/');
    }
    return QString();
}

// Overflow a glyph line may have without its ink leaving the room: the
// line box holds the font's leading and descent, which the text of these
// captions rarely fills.
int VerticalSlack(const QFontMetrics& fm)
{
    return fm.descent();
}

class FitWalker
{
public:
    explicit FitWalker(const QString& language) : m_language(language) {}

    // Every visible widget of `top`, then every other tab of its tab
    // widgets with what it shows.
    void Walk(const QString& where, QWidget* top)
    {
        QCoreApplication::processEvents();
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible())
                Check(where, w);
        for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == current || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                if (QWidget* page = tabs->widget(i))
                    Walk(where, page);
            }
            tabs->setCurrentIndex(current);
            QCoreApplication::processEvents();
        }
    }

    QStringList findings;
    int measured = 0;

private:
    void Check(const QString& where, QWidget* w)
    {
        if (auto* key = qobject_cast<AeroButton*>(w))
            Aero(where, key);
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            Option(where, box, QStyle::SE_CheckBoxContents);
        else if (auto* radio = qobject_cast<QRadioButton*>(w))
            Option(where, radio, QStyle::SE_RadioButtonContents);
        else if (auto* push = qobject_cast<QPushButton*>(w))
            Push(where, push);
        else if (auto* label = qobject_cast<QLabel*>(w))
            Label(where, label);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            Tabs(where, bar);
        else if (auto* header = qobject_cast<QHeaderView*>(w))
            Header(where, header);
    }

    void Report(const QString& where, QWidget* w, const QString& text, const QSize& need, const QSize& room,
                const QString& detail = QString())
    {
        const QString name = NameOf(w);
        if (IsException(where, name, m_language))
            return;
        const QString line = QStringLiteral("%1 | %2 | %3 (%4)%5 | \"%6\" needs %7x%8, has %9x%10")
                                 .arg(m_language, where, name, QString::fromLatin1(w->metaObject()->className()),
                                      detail, QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                                  .replace(QLatin1Char('\r'), QString()))
                                 .arg(need.width())
                                 .arg(need.height())
                                 .arg(room.width())
                                 .arg(room.height());
        if (!m_seen.contains(line)) {
            m_seen.insert(line);
            findings << line;
        }
    }

    // A line box of `need` placed in `room` as `flags` align it fits when
    // it stays inside horizontally and, but for the slack, vertically.
    static bool Fits(const QSize& need, const QRect& room, const QFontMetrics& fm)
    {
        return need.width() <= room.width() && need.height() <= room.height() + VerticalSlack(fm);
    }

    // The image key draws its caption centred in the caption rectangle of
    // its layout, inside the outline (3 px of its 6 px pen lie inside).
    void Aero(const QString& where, AeroButton* key)
    {
        const QString text = key->text();
        if (text.isEmpty())
            return;
        ++measured;
        const int w = key->width(), h = key->height();
        const AeroButton::Layout l = AeroButton::ComputeLayout(w, h, !key->icon().isNull(), false,
                                                                key->m_nIconPart, key->m_nTextPart);
        const QFontMetrics fm(key->font());
        const QRect drawn = fm.boundingRect(l.text, Qt::AlignCenter, text);
        const QRect inside(3, 3, w - 6, h - 6);
        const int left = qMax(l.text.left(), inside.left());
        const int right = qMin(l.text.right(), inside.right());
        const bool across = drawn.left() >= left && drawn.right() <= right;
        const bool down = drawn.top() >= inside.top() - VerticalSlack(fm) / 2
                          && drawn.bottom() <= inside.bottom() + VerticalSlack(fm) / 2;
        if (!across || !down)
            Report(where, key, text, drawn.size(), QSize(right - left + 1, inside.height()));
    }

    void Option(const QString& where, QAbstractButton* b, QStyle::SubElement contents)
    {
        const QString text = b->text();
        if (text.isEmpty())
            return;
        ++measured;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect room = b->style()->subElementRect(contents, &opt, b);
        const QFontMetrics fm(b->font());
        QSize need = fm.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text).size();
        if (!opt.icon.isNull())
            need.rwidth() += opt.iconSize.width() + 4;
        if (!Fits(need, room, fm))
            Report(where, b, text, need, room.size());
    }

    void Push(const QString& where, QPushButton* b)
    {
        const QString text = b->text();
        if (text.isEmpty())
            return;
        ++measured;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const QFontMetrics fm(b->font());
        QSize need = fm.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, text).size();
        if (!opt.icon.isNull())
            need.rwidth() += opt.iconSize.width() + 4;
        if (!Fits(need, room, fm))
            Report(where, b, text, need, room.size());
    }

    // A label lays its text out in its contents rectangle less its margin
    // and indent; a word-wrapped one breaks lines at that width.
    void Label(const QString& where, QLabel* l)
    {
        const QString text = l->text();
        if (text.trimmed().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull())
            return;
        ++measured;
        const QFontMetrics fm(l->font());
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        int indent = l->indent();
        if (indent < 0 && l->frameWidth() > 0)
            indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                room.setLeft(room.left() + indent);
            if (align & Qt::AlignRight)
                room.setRight(room.right() - indent);
            if (align & Qt::AlignTop)
                room.setTop(room.top() + indent);
            if (align & Qt::AlignBottom)
                room.setBottom(room.bottom() - indent);
        }
        const bool rich = l->textFormat() == Qt::RichText
                          || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize need;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            need = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        } else {
            const int flags = int(align) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            need = fm.boundingRect(room, flags, text).size();
        }
        if (!Fits(need, room, fm))
            Report(where, l, text, need, room.size());
    }

    // A tab narrower than its size hint shows its text elided; one outside
    // the bar is scrolled away.
    void Tabs(const QString& where, QTabBar* bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
                continue;
            ++measured;
            const QRect r = bar->tabRect(i);
            const QSize hint = TabBarSizes::Hint(bar, i);
            const bool horizontal = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth
                                    || bar->shape() == QTabBar::TriangularNorth
                                    || bar->shape() == QTabBar::TriangularSouth;
            const bool narrow = horizontal ? r.width() < hint.width() : r.height() < hint.height();
            if (narrow || !bar->rect().contains(r))
                Report(where, bar, bar->tabText(i), hint, r.size(), QStringLiteral(" tab %1").arg(i));
        }
    }

    // A header section draws its text in the style's label rectangle of the
    // section, bold while a selection crosses the section (a selected row
    // crosses every column), elided when the header elides.
    void Header(const QString& where, QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        if (!model)
            return;
        const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
        const bool canBold = header->sectionsClickable() && header->highlightSections() && view
                             && view->selectionMode() != QAbstractItemView::NoSelection;
        for (int s = 0; s < header->count(); ++s) {
            if (header->isSectionHidden(s) || header->sectionSize(s) <= 0)
                continue;
            const QString text = model->headerData(s, header->orientation(), Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            ++measured;
            // The header draws on its viewport, with the viewport's font.
            QFont font = header->viewport()->font();
            const QVariant ownFont = model->headerData(s, header->orientation(), Qt::FontRole);
            if (ownFont.canConvert<QFont>())
                font = qvariant_cast<QFont>(ownFont).resolve(font);
            if (canBold)
                font.setBold(true);
            QStyleOptionHeader opt;
            opt.initFrom(header);
            opt.orientation = header->orientation();
            opt.section = s;
            opt.text = text;
            opt.rect = header->orientation() == Qt::Horizontal ? QRect(0, 0, header->sectionSize(s), header->height())
                                                               : QRect(0, 0, header->width(), header->sectionSize(s));
            const QVariant align = model->headerData(s, header->orientation(), Qt::TextAlignmentRole);
            opt.textAlignment = align.isValid() ? Qt::Alignment(align.toInt()) : header->defaultAlignment();
            QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
            if (header->textElideMode() != Qt::ElideNone)
                room.setWidth(room.width() - 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
            const QFontMetrics fm(font);
            const QSize need = fm.boundingRect(room, int(opt.textAlignment), text).size();
            if (!Fits(need, room, fm))
                Report(where, header, text, need, room.size(),
                       QStringLiteral(" section %1 of %2").arg(s).arg(header->parentWidget()->objectName()));
        }
    }

    QString m_language;
    QSet<QString> m_seen;
};

void CopyIn(const QString& from, const QString& to = QString())
{
    const QString target = to.isEmpty() ? QFileInfo(from).fileName() : to;
    QFile::remove(target);
    QVERIFY2(QFile::copy(from, target), qPrintable(from));
}

QString ClassOf(QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className());
}

// While it lives, a modal dialog that a page opens on its own (a refusal
// when a tab may not be shown yet, say) is measured too and then closed.
class OpenedDialogs
{
public:
    explicit OpenedDialogs(FitWalker& walker)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &walker] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == g_pFormSmt || w == m_closing)
                return;
            m_closing = w;
            walker.Walk(ClassOf(w), w);
            if (auto* dlg = qobject_cast<QDialog*>(w))
                dlg->reject();
            else
                w->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    QPointer<QWidget> m_closing;
};

// Walks the dialog made by `make` while it runs modally, then closes it;
// `more` may change its state and walk it again before.
void WalkDialog(FitWalker& walker, const QString& name, const std::function<QDialog*()>& make,
                const std::function<void(QDialog*)>& more = {})
{
    QPointer<QDialog> dlg = make();
    bool walked = false;
    ModalDriver::WhenModal([&](QWidget* w) {
        walker.Walk(name, w);
        if (more)
            more(static_cast<QDialog*>(w));
        walked = true;
        static_cast<QDialog*>(w)->reject();
    });
    dlg->exec();
    delete dlg;
    QVERIFY2(walked, qPrintable(name));
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { ModalDriver::CancelAll(); }
    void everyTextFits_data();
    void everyTextFits();

private:
    void WalkPages(FitWalker& walker);
    void WalkDialogs(FitWalker& walker);
    void WalkTeaching(FitWalker& walker, const QList<int>& kinds);
};

void TestTextFit::initTestCase()
{
    qputenv("SMT_SIM_CAMERA", "1");
    CopyIn(QStringLiteral(SMT_BINARY_DIR "/smt_param.db"));
    for (const QString& language : ScreenTranslator::Languages())
        CopyIn(QStringLiteral(SMT_BINARY_DIR "/translations/smt_%1.qm").arg(language));
    CopyIn(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QVERIFY(QDir().mkpath(QStringLiteral("SysParams")));
    QVERIFY(ProgramFileMgr::WriteMissingSysStackFiles());
    CopyIn(QStringLiteral(SMT_TEST_DATA "/programs/demo.dpv"), QStringLiteral("Files/demo.dpv"));
    CopyIn(QStringLiteral(SMT_TEST_DATA "/programs/trays.dpv"), QStringLiteral("Files/trays.dpv"));
    CopyIn(QStringLiteral(SMT_TEST_DATA "/cad/two_sided.csv"), QStringLiteral("Files/two_sided.csv"));
}

// Each language in two runs, each of which starts the program, so that
// the two run at once: the pages and dialogs with some of the teaching
// dialog's kinds, and the rest of the kinds.
void TestTextFit::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("pages");         // the pages and the other dialogs too
    QTest::addColumn<QList<int>>("kinds");   // of the teaching dialog
    const QList<int> first = {99, 103, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117};
    const QList<int> last = {118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131};
    for (const QString& language : ScreenTranslator::Languages()) {
        QTest::newRow(qPrintable(language + QStringLiteral(", pages, dialogs, first teaching kinds")))
            << language << true << first;
        QTest::newRow(qPrintable(language + QStringLiteral(", last teaching kinds"))) << language << false << last;
    }
}

void TestTextFit::everyTextFits()
{
    QFETCH(QString, language);
    QFETCH(bool, pages);
    QFETCH(QList<int>, kinds);
    WriteStartLanguage(ScreenTranslator::LanguageId(language));
    CtrlSim sim;
    QVERIFY(SetUpMachineController(sim));
    // The head moves and arrives, so that the reset's return to the origin
    // and the teaching dialog's wait for the head end as the arrival comes.
    ParamDictionary dictionary;
    QCOMPARE(dictionary.Load(QStringLiteral("smt_param.db")), 0);
    SimMotion motion(sim, [&dictionary](const char* name) {
        return dictionary.CmdNumber(QString::fromLatin1(name), 50);
    });
    QTranslator translator;
    S_SystemSettings settings;
    QVERIFY(StartProgramSettings(sim, translator, &settings));
    QCOMPARE(g_nLanguage, ScreenTranslator::LanguageId(language));

    FitWalker walker(language);
    // The self-check and the reset question, measured as they open.
    bool resetWalked = false;
    std::function<void()> answer = [&]() {
        ModalDriver::WhenModal([&](QWidget* dlg) {
            walker.Walk(ClassOf(dlg), dlg);
            if (qobject_cast<DlgResetConfirm*>(dlg)) {
                resetWalked = true;
                dlg->findChild<AeroButton*>()->click();
            } else {
                answer();
            }
        });
    };
    answer();
    CreateMainWindow(settings);
    QPointer<FormSmt> window = g_pFormSmt;
    const auto closeDown = qScopeGuard([&] {
        ModalDriver::CancelAll();
        if (window)
            window->close();
        QTRY_VERIFY(window.isNull());
        QCoreApplication::removeTranslator(&translator);
        QFile::remove(QStringLiteral("smt.ini"));
    });
    QVERIFY(resetWalked);
    QTRY_VERIFY(!g_pFormSmt->m_bResetRequest);

    if (pages) {
        WalkPages(walker);
        WalkDialogs(walker);
    }
    WalkTeaching(walker, kinds);
    for (const QString& line : walker.findings)
        qWarning("%s", qPrintable(line));
    qInfo("%d texts measured", walker.measured);
    QVERIFY(walker.measured > (pages ? 500 : 100));
    QVERIFY2(walker.findings.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(walker.findings.size())));
}

void TestTextFit::WalkPages(FitWalker& walker)
{
    // What the pages show: a loaded work file, a program being edited, a
    // CSV list being converted, and alarms.
    auto* work = new ProgramFileLoadMgr(QStringLiteral("demo.dpv"));
    g_pMachine->InstallWorkFile(work);
    delete g_pMachine->m_pEditMgr;
    g_pMachine->m_pEditMgr = new ProgramFileEditMgr(QStringLiteral("trays.dpv"), false);
    for (int code : {1, 5, 13, 81, 85, 205, 310})
        g_pEventLogInfo->RaiseAlarm(code);

    OpenedDialogs opened(walker);
    g_pFormSmt->GoHome();
    walker.Walk(QStringLiteral("FormMain"), g_pFormSmt);
    for (int id = kPageWorkFile; id <= kPageSysCompensate; ++id) {
        if (!PageRegistry::Has(id))
            continue;
        if (id == kPageFileConvertView) {
            g_pFormSmt->OpenConversion(QStringLiteral("two_sided.csv"));
            // Converted, so that every tab has its records.
            QVERIFY(QMetaObject::invokeMethod(g_pFormSmt->CurrentPageEntry().page, "btnFun4Clicked"));
        } else {
            QVERIFY(g_pFormSmt->OpenPage(id));
        }
        QWidget* page = g_pFormSmt->CurrentPageEntry().page;
        QVERIFY(page);
        const QString name = ClassOf(page);
        walker.Walk(name, g_pFormSmt);
        if (id == kPageRun) {
            // The camera picture beside the table narrows it.
            QVERIFY(QMetaObject::invokeMethod(page, "btnVisualClicked"));
            QLabel* picture = page->findChild<QLabel*>(QStringLiteral("label_Image"));
            QVERIFY(picture);
            QTRY_VERIFY(picture->isVisible());
            walker.Walk(name + QStringLiteral(" with the camera picture"), g_pFormSmt);
            QVERIFY(QMetaObject::invokeMethod(page, "btnVisualClicked"));
        }
        if (id == kPageAlarm) {
            // The alarm history, which only the alarm page opens.
            QVERIFY(QMetaObject::invokeMethod(page, "btnAlarmHistoryClicked"));
            QWidget* history = g_pFormSmt->CurrentPageEntry().page;
            QVERIFY(history && history != page);
            walker.Walk(ClassOf(history), g_pFormSmt);
        }
        g_pFormSmt->GoHome();
    }
}

void TestTextFit::WalkDialogs(FitWalker& walker)
{
    FormSmt* w = g_pFormSmt;
    const auto tr = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    };
    WalkDialog(walker, QStringLiteral("DlgTip"), [&] {
        auto* d = new DlgTip(w);
        d->m_strText = tr("dlgMachineCheck", "参数数据库 smt_param.db 缺失或为空，机器参数和命令无法识别。请恢复该文件后重新启动程序。");
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgConfirm"), [&] {
        auto* d = new DlgConfirm(w);
        d->m_strText = tr("FormSmt", "退出程序并关机？");
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgParamNumSet"), [&] {
        auto* d = new DlgParamNumSet(w);
        d->m_strPrompt = tr("FormFileEditEC", "高度") + QStringLiteral("(0-20.00mm)");
        d->SetValue(QStringLiteral("12.50"));
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgParamAlphaSet"), [&] {
        auto* d = new DlgParamAlphaSet(w);
        d->m_strPrompt = tr("FormFileView", "文件重命名");
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgFileBrows"), [&] {
        auto* d = new DlgFileBrows(w);
        d->m_strTitle = tr("DlgStatisticFilter", "工作文件选择");
        d->m_nMode = DlgFileBrows::ModeProgramFiles;
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgDateSet"), [&] { return new DlgDateSet(w); });
    WalkDialog(walker, QStringLiteral("DlgTimeSet"), [&] { return new DlgTimeSet(w); });
    WalkDialog(walker, QStringLiteral("DlgWaiting"), [&] {
        auto* d = new DlgWaiting(w);
        d->m_strText = tr("FormWorkFile", "等待加载运行数据...");
        d->m_nMode = DlgWaiting::ModeKeepCaption;
        d->m_nTickLimit = 1000;
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgHelpInfo"), [&] { return new DlgHelpInfo(w); });
    WalkDialog(walker, QStringLiteral("DlgSysRestartSet"), [&] { return new DlgSysRestartSet(w); });
    WalkDialog(walker, QStringLiteral("DlgAlarmDetail"), [&] { return new DlgAlarmDetail(w); });
    WalkDialog(walker, QStringLiteral("DlgHistoryFilter"), [&] { return new DlgHistoryFilter(w); });
    WalkDialog(walker, QStringLiteral("DlgStatisticFilter"), [&] { return new DlgStatisticFilter(w); });
    WalkDialog(walker, QStringLiteral("DlgStatisticRecord"), [&] { return new DlgStatisticRecord(w); });
    WalkDialog(walker, QStringLiteral("DlgDBQueryDateTimeSet"), [&] {
        auto* d = new DlgDBQueryDateTimeSet(w);
        d->m_strTitle = tr("DlgHistoryFilter", "查询起始时间");
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgProgressTip"), [&] {
        auto* d = new DlgProgressTip(w);
        d->m_strText = tr("FormParamSetSysBackupRestore", "正在备份系统设置，请稍候……");
        return d;
    });
    WalkDialog(walker, QStringLiteral("DlgConvertSet"), [&] { return new DlgConvertSet(w); });
    WalkDialog(walker, QStringLiteral("DlgIcTrayStartSet"), [&] { return new DlgIcTrayStartSet(w); });
    WalkDialog(walker, QStringLiteral("DlgEmergencyStop"), [&] { return new DlgEmergencyStop(w); });
    WalkDialog(walker, QStringLiteral("DlgStOriInit"), [&] { return new DlgStOriInit(w); });
    WalkDialog(walker, QStringLiteral("DlgXYRateCalib"), [&] { return new DlgXYRateCalib(w); });
    WalkDialog(walker, QStringLiteral("DlgPCBCalib"), [&] {
        auto* d = new DlgPCBCalib(w);
        d->SetProgramFileEditMgr(g_pMachine->m_pEditMgr);
        return d;
    });
}

void TestTextFit::WalkTeaching(FitWalker& walker, const QList<int>& kinds)
{
    FormSmt* w = g_pFormSmt;
    // The teaching dialog of the kinds, in vision and in tool mode; the
    // texts do not wait for the camera to settle after a switch.
    w->m_vision.m_pCamera->SetSwitchDelay(0);
    for (int kind : kinds) {
        WalkDialog(
            walker, QStringLiteral("DlgOrient"),
            [&] {
                auto* d = new DlgOrient(w);
                d->m_nKind = kind;
                d->m_nStationNo = 12;
                d->m_strCaption = QStringLiteral("C12");
                w->m_bAtTargetPos = true;
                return d;
            },
            [&](QDialog* d) {
                auto* orient = static_cast<DlgOrient*>(d);
                if (orient->m_pBtnVisual->isVisible() && orient->m_pBtnVisual->isEnabled()) {
                    w->m_bAtTargetPos = true; // the head is where the tool mode moves it
                    orient->m_pBtnVisual->click();
                    walker.Walk(QStringLiteral("DlgOrient"), d);
                }
            });
    }
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
