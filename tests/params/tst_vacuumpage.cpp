// The vacuum-check page over the main window and the simulated controller:
// the commands on show and on leaving, the head keys following the status
// word (set while the nozzle sucks), the readings of table 4, the
// threshold edits (refused offline and with the port refusing) and the
// save (acknowledged, refused by the controller, refused offline and with
// the port refusing), and the head keys refused offline, with the port
// refusing and with their command missing from the dictionary.

#include "../common/DictionaryWithout.h"
#include "../common/MainWindowOnLink.h"
#include "app/PageRegistrations.h"
#include "ParamPageSupport.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "params/FormParamSetSysVacuum.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/DlgParamNumSet.h"
#include "tools/ctrlsim/SimMachine.h"
#include "tools/ctrlsim/SimStore.h"
#include "tools/ctrlsim/SimVacuum.h"

#include <QTableWidget>

using namespace ParamPageSupport;

class TestVacuumPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandsAndReadings();
    void headKeysAndTheLink_data();
    void headKeysAndTheLink();
    void thresholdEdit_data();
    void thresholdEdit();
    void thresholdKeypadKeepsThreeDecimals();
    void save_data();
    void save();
    void pictures_data();
    void pictures();

private:
    FormParamSetSysVacuum* OpenPage();

    MainWindowOnLink m_link;
    CtrlSim* m_sim = nullptr;
    std::unique_ptr<SimMachine> m_ctrl;
    std::unique_ptr<SimVacuum> m_vacuum;
    std::unique_ptr<SimStore> m_store;
};

void TestVacuumPage::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterParamPages();
}

void TestVacuumPage::init()
{
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
    m_ctrl = std::make_unique<SimMachine>(*m_sim);
    SimVacuumCommands vacuum;
    vacuum.tst1 = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdTst1Vacuu"), 50));
    vacuum.tst2 = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdTst2Vacuu"), 50));
    m_vacuum = std::make_unique<SimVacuum>(*m_sim, *m_ctrl, vacuum);
    SimStoreCommands store;
    store.saveSys = quint16(g_pMachine->GetCmdNumber(QStringLiteral("CmdSaveToSysFile"), 50));
    m_store = std::make_unique<SimStore>(*m_sim, store);
    m_link.window->m_bVacuumParamSaved = true;
}

void TestVacuumPage::cleanup()
{
    ModalDriver::CancelAll();
    m_store.reset();
    m_vacuum.reset();
    m_ctrl.reset();
    m_link.Close();
}

FormParamSetSysVacuum* TestVacuumPage::OpenPage()
{
    if (!m_link.window->OpenPage(kPageSysVacuum))
        return nullptr;
    return qobject_cast<FormParamSetSysVacuum*>(m_link.window->CurrentPageEntry().page);
}

void TestVacuumPage::commandsAndReadings()
{
    m_vacuum->SetReadings(1, 1013, 350, 1000);
    m_vacuum->SetReadings(2, 1012, 355, 995);
    FormParamSetSysVacuum* page = OpenPage();
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("真空檢測页"));
    QCOMPARE(Commands(*m_sim), (QStringList{"CmdPumpOpen", "CmdTst1Vacuu", "CmdTst2Blow"}));
    // Head 1 sucks (its bit set), head 2 blows.
    QTRY_COMPARE(page->m_pBtnVacuum1->text(), QStringLiteral("真空1-吸气"));
    QCOMPARE(page->m_pBtnVacuum1->m_colorFill, QColor(0, 255, 0));
    QCOMPARE(page->m_pBtnVacuum2->text(), QStringLiteral("真空2-吹气"));
    QCOMPARE(page->m_pBtnVacuum2->m_colorFill, QColor(255, 255, 0));
    // The readings come in through the main window's poll of table 4.
    QTableWidget* table = page->findChild<QTableWidget*>();
    QTRY_COMPARE(table->item(0, 1) ? table->item(0, 1)->text() : QString(), QStringLiteral("101.3"));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("贴头1"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("35"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("100"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("35.5"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("99.5"));

    m_sim->ClearReceived();
    page->m_pBtnVacuum1->click();
    QCOMPARE(Commands(*m_sim), QStringList{"CmdTst1Blow"});
    QTRY_COMPARE(page->m_pBtnVacuum1->text(), QStringLiteral("真空1-吹气"));
    page->m_pBtnVacuum2->click();
    QTRY_COMPARE(page->m_pBtnVacuum2->text(), QStringLiteral("真空2-吸气"));

    m_sim->ClearReceived();
    m_link.window->GoHome();
    QTRY_COMPARE(Commands(*m_sim), QStringList{"CmdPumpClose"});
}

void TestVacuumPage::headKeysAndTheLink_data()
{
    // Once the page is shown head 1 sucks and head 2 blows, so each key asks
    // for the other mode.
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("built"); // false: the command missing from the dictionary
    for (int head : {1, 2}) {
        const QString command = head == 1 ? QStringLiteral("CmdTst1Blow") : QStringLiteral("CmdTst2Vacuu");
        const QString name = QStringLiteral("真空%1").arg(head);
        QTest::newRow(qPrintable(name + ", online")) << head << command << true << true << true;
        QTest::newRow(qPrintable(name + ", offline")) << head << command << false << true << true;
        QTest::newRow(qPrintable(name + ", port refusing")) << head << command << true << false << true;
        QTest::newRow(qPrintable(name + ", not built")) << head << command << true << true << false;
    }
}

void TestVacuumPage::headKeysAndTheLink()
{
    QFETCH(int, head);
    QFETCH(QString, command);
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(bool, built);
    if (!built) {
        const QString path = QStringLiteral("no_head_mode.db");
        QVERIFY(DictionaryWithout(command, path));
        QVERIFY(RebuildMachineOn(path));
    }
    FormParamSetSysVacuum* page = OpenPage();
    QVERIFY(page);
    AeroButton* key = head == 1 ? page->m_pBtnVacuum1 : page->m_pBtnVacuum2;
    const QString shown = head == 1 ? QStringLiteral("真空1-吸气") : QStringLiteral("真空2-吹气");
    QTRY_COMPARE(key->text(), shown);
    const QColor colour = key->m_colorFill;

    RefusingLink refusing(*m_sim, online, portOpen);
    QVERIFY(refusing.PortAsAsked());
    key->click();
    if (online && portOpen && built) {
        QCOMPARE(refusing.dialogs.tips, QStringList());
        QCOMPARE(Commands(*m_sim), QStringList{command});
        return;
    }
    // Refused: the one tip, nothing sent, the key as it was.
    QCOMPARE(refusing.dialogs.tips, QStringList{built ? OfflineTipText() : NotBuiltTipText()});
    QCOMPARE(Commands(*m_sim), QStringList());
    QCOMPARE(key->text(), shown);
    QCOMPARE(key->m_colorFill, colour);
}

void TestVacuumPage::thresholdEdit_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("link"); // LinkState
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("written");
    QTest::newRow("3.5") << "3.5" << int(LinkOnline) << true << 35;
    QTest::newRow("the maximum") << "100" << int(LinkOnline) << true << 1000;
    QTest::newRow("one unit beyond") << "100.1" << int(LinkOnline) << false << 0;
    // The tip, before the keypad offline and after it when the port took
    // nothing; the page stays saved.
    QTest::newRow("offline") << "3.5" << int(LinkOffline) << false << 0;
    QTest::newRow("port refusing") << "3.5" << int(LinkPortRefuses) << false << 0;
    // Written and never acknowledged: the controller may hold it.
    QTest::newRow("unanswered") << "3.5" << int(LinkUnanswered) << true << 35;
}

void TestVacuumPage::thresholdEdit()
{
    QFETCH(QString, entry);
    QFETCH(int, link);
    QFETCH(bool, accepted);
    QFETCH(int, written);
    const int at = AddressOf("VacuuCheckPHead0_1");
    SetS32(*m_sim, at, 12);
    FormParamSetSysVacuum* page = OpenPage();
    QVERIFY(page);
    QTRY_COMPARE(page->m_pBtnPH1TD2->text(), QStringLiteral("1.2"));
    QString tip;
    QString prompt;
    OperatorWatch watch;
    AnswerKeypad(entry, &tip, &prompt);
    watch.Press(*m_sim, link, [page] { page->m_pBtnPH1TD2->click(); });
    QCOMPARE(watch.shown.names, link == LinkOffline ? QStringList() : QStringList{"DlgParamNumSet"});
    if (link != LinkOffline)
        QCOMPARE(prompt.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')),
                 QStringLiteral("真空检测阈值1/2(0.00-100.00)"));
    // The refusal's tip when the value reached no port, the range tip when
    // the controller was there to take it.
    const bool refused = !LinkStateScope::Reaches(link);
    QCOMPARE(watch.dialogs.tips, EntryTips(refused, accepted));
    QCOMPARE(SimS32(*m_sim, at), accepted ? written : 12);
    if (refused) {
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
        QCOMPARE(page->m_pBtnPH1TD2->text(), QStringLiteral("1.2"));
    }
    QCOMPARE(m_link.window->m_bVacuumParamSaved, !accepted);
    // The inner parameters are not this page's.
    QVERIFY(m_link.window->m_bInnerParamSaved);
}

void TestVacuumPage::thresholdKeypadKeepsThreeDecimals()
{
    SetS32(*m_sim, AddressOf("VacuuCheckPHead1_0"), 12);
    FormParamSetSysVacuum* page = OpenPage();
    QVERIFY(page);
    QTRY_COMPARE(page->m_pBtnPH2TD1->text(), QStringLiteral("1.2"));
    int decimals = -1;
    bool pointKey = false;
    bool signKey = true;
    QString preset;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* pad = qobject_cast<DlgParamNumSet*>(w);
        QVERIFY(pad);
        decimals = pad->m_nDecimals;
        pointKey = pad->m_pKeys[10]->isEnabled();
        signKey = pad->m_pKeys[11]->isEnabled();
        preset = ModalDriver::Entry(pad)->text();
        ModalDriver::Press(pad, QStringLiteral("取消"));
    });
    page->m_pBtnPH2TD1->click();
    QCOMPARE(decimals, 3);
    QVERIFY(pointKey);
    QVERIFY(!signKey);
    QCOMPARE(preset, QStringLiteral("1.2"));
}

void TestVacuumPage::save_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<bool>("refused"); // the controller neither stores nor answers
    QTest::newRow("acknowledged") << true << true << false;
    QTest::newRow("refused") << true << true << true;
    // Never written: the one tip, and the changes stay unsaved.
    QTest::newRow("offline") << false << true << false;
    QTest::newRow("port refusing") << true << false << false;
}

void TestVacuumPage::save()
{
    QFETCH(bool, online);
    QFETCH(bool, portOpen);
    QFETCH(bool, refused);
    FormParamSetSysVacuum* page = OpenPage();
    QVERIFY(page);
    m_link.window->m_bVacuumParamSaved = false;
    page->Refresh();
    const QColor first = page->m_pBtnSave->m_colorFill;
    page->Refresh();
    QVERIFY(first != page->m_pBtnSave->m_colorFill); // flashing
    m_store->refuse = refused;
    RefusingLink refusing(*m_sim, online, portOpen);
    QVERIFY(refusing.PortAsAsked());
    const ShortSendWaits unanswered(refused);
    page->m_pBtnSave->click();
    const bool written = online && portOpen;
    const bool saved = written && !refused;
    // Never written: the refusal's tip; written and not stored: the save's
    // failure.
    QCOMPARE(refusing.dialogs.tips, SaveTips(written, saved));
    QCOMPARE(refusing.shown.names, QStringList());
    if (!written)
        QCOMPARE(m_sim->ReceivedCount(), 0);
    QCOMPARE(m_link.window->m_bVacuumParamSaved, saved);
    QCOMPARE(m_store->SysStores(), saved ? 1 : 0);
}

void TestVacuumPage::pictures_data()
{
    PictureLanguages();
}

void TestVacuumPage::pictures()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    FillSetUpTable(*m_sim);
    m_vacuum->SetReadings(1, 1013, 350, 1000);
    m_vacuum->SetReadings(2, 1012, 355, 995);
    FormParamSetSysVacuum* page = OpenPage();
    QVERIFY(page);
    QTableWidget* table = page->findChild<QTableWidget*>();
    QTRY_VERIFY(table->item(1, 1) && !table->item(1, 1)->text().isEmpty());
    // The thresholds of a set-up machine, read by the main window while the
    // page is shown.
    QTRY_COMPARE(page->m_pBtnPH1TD1->text(), SetUpText(QStringLiteral("VacuuCheckPHead0_0")));
    QCOMPARE(page->m_pBtnPH1TD1->text(), QStringLiteral("60.0"));
    QCOMPARE(page->m_pBtnPH1TD2->text(), SetUpText(QStringLiteral("VacuuCheckPHead0_1")));
    QCOMPARE(page->m_pBtnPH2TD1->text(), SetUpText(QStringLiteral("VacuuCheckPHead1_0")));
    QCOMPARE(page->m_pBtnPH2TD2->text(), SetUpText(QStringLiteral("VacuuCheckPHead1_1")));
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysVacuum"), language), QStringList());
}

QTEST_MAIN(TestVacuumPage)
#include "tst_vacuumpage.moc"
