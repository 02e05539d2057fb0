// Pictures of the calibration screens inside the main window, with the
// program's style sheet, as the operator sees them, in <build>/screens/.

#include "../common/MainWindowOnLink.h"
#include "../common/ModalDriver.h"
#include "../common/ScreenTranslator.h"
#include "app/PageRegistrations.h"
#include "calib/CalibRegistration.h"
#include "calib/DlgPCBCalib.h"
#include "shell/DialogRegistry.h"
#include "program/ProgramFileEditMgr.h"
#include "shell/AppFont.h"
#include "shell/PageEntry.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

// The pictures are for looking at: no test compares them with a stored one. A row fails when its
// page or dialog does not open or its file cannot be saved; only pcbCalibration also inspects
// pixels.
class TestCalibScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void pcbCalibration_data();
    void pcbCalibration();
    void axisCalibration_data();
    void axisCalibration();

private:
    // Opened and closed again around each data row, so no row inherits a page or dialog from the
    // one before.
    MainWindowOnLink m_link;
};

void TestCalibScreens::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    QFile qss(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    // QPixmap::save creates no directories, so without this each save below would fail.
    QVERIFY(QDir().mkpath(QStringLiteral(SMT_BINARY_DIR "/screens")));
    RegisterCalibPages();
}

// The fixed window size keeps the pictures of all languages comparable.
void TestCalibScreens::init()
{
    QVERIFY(m_link.Open());
    m_link.window->resize(1024, 576);
    m_link.window->m_vision.m_pCamera->SetSwitchDelay(0);
}

// Runs after a failed row too. Handlers still waiting for a dialog are cancelled first, as they
// may refer to locals of a test that has already returned.
void TestCalibScreens::cleanup()
{
    ModalDriver::CancelAll();
    m_link.Close();
}

void TestCalibScreens::pages_data()
{
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("language");
    for (const QString& language : ScreenTranslator::Languages()) {
        // Holds the Latin-1 bytes while addRow formats them; three rows come from each language.
        const QByteArray l = language.toLatin1();
        QTest::addRow("vision calibration %s", l.constData()) << int(kPageSysVisual) << "FormParamSetSysVisual" << language;
        QTest::addRow("threshold %s", l.constData()) << int(kPageThreshold) << "FormThresholdRegulate" << language;
        QTest::addRow("system compensation %s", l.constData()) << int(kPageSysCompensate) << "FormSysCompensate" << language;
    }
}

void TestCalibScreens::pages()
{
    QFETCH(int, pageId);
    QFETCH(QString, name);
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    QVERIFY(m_link.window->OpenPage(pageId));
    QTest::qWait(300); // a few live images
    // Page name and language together keep the files apart; rows of one page would otherwise
    // overwrite each other.
    const QString file = QStringLiteral(SMT_BINARY_DIR "/screens/%1_%2.png").arg(name, language);
    QVERIFY(m_link.window->grab().save(file));
}

void TestCalibScreens::pcbCalibration_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestCalibScreens::pcbCalibration()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    ProgramFileEditMgr program;
    program.AddEcAtPosition(QPoint(1000, 5000));
    program.AddEcAtPosition(QPoint(9000, 1000));
    program.AddEcAtPosition(QPoint(1000, 1000));
    // Declared after program, so it is destroyed first and its pointer to program stays valid
    // throughout its life.
    DlgPCBCalib dlg(m_link.window);
    dlg.SetProgramFileEditMgr(&program);
    bool saved = false;
    // -1 means not measured: if the handler never runs, the final comparison with 0 fails instead
    // of passing by default.
    int inkAtEdge = -1;
    // Must be set up before exec(), which blocks until the dialog closes. Capturing the locals by
    // reference works because exec() returns while they are still alive.
    ModalDriver::WhenModal([&saved, &inkAtEdge, language](QWidget* w) {
        QTest::qWait(100);
        saved = w->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/DlgPCBCalib_%1.png").arg(language));
        // Point 2's slanted note ends at its label's right edge: none of
        // its blue reaches the last column, where it would be cut.
        const QImage note = w->findChild<QLabel*>(QStringLiteral("label_2"))->grab().toImage();
        inkAtEdge = 0;
        for (int y = 0; y < note.height(); ++y) {
            const QColor c = note.pixelColor(note.width() - 1, y);
            // Counts a pixel as ink when blue is high and red low: (0, 0, 255) adds 1, while white
            // (255, 255, 255) and black (0, 0, 0) add 0.
            inkAtEdge += c.blue() > 150 && c.red() < 150;
        }
        // Ends exec(); without it the test would hang here.
        w->close();
    });
    dlg.exec();
    QVERIFY(saved);
    QCOMPARE(inkAtEdge, 0);
}

void TestCalibScreens::axisCalibration_data()
{
    ScreenTranslator::AddLanguageRows();
}

// The X/Y axis calibration as the machine-coordinate page opens it.
void TestCalibScreens::axisCalibration()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    // Stays false if no dialog comes up, so the last check also catches a dialog that Run did not
    // open.
    bool saved = false;
    ModalDriver::WhenModal([&saved, language](QWidget* w) {
        QTest::qWait(300); // a few live images
        saved = w->grab().save(QStringLiteral(SMT_BINARY_DIR "/screens/DlgXYRateCalib_%1.png").arg(language));
        w->close();
    });
    // The dialog is created behind the registry, so the test meets it only as the widget passed to
    // the handler, which has to be waiting by now.
    DialogRegistry::Run(kDialogXYRateCalib, m_link.window);
    QVERIFY(saved);
}

QTEST_MAIN(TestCalibScreens)
#include "tst_calibscreens.moc"
