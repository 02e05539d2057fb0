// The motor and process parameter pages over the main window and the
// simulated controller: their rows, paging, keypad prompts and edits at
// and beyond the bounds, refused offline and with the port refusing, and
// the vision switch delay kept in "smt.ini".

#include "../common/MainWindowOnLink.h"
#include "app/PageRegistrations.h"
#include "ParamPageSupport.h"
#include "core/OfflineRefusal.h"
#include "core/SystemSettings.h"
#include "core/base/FixedPoint.h"
#include "params/FormParamSetSysMotor.h"
#include "params/FormParamSetSysOther.h"
#include "params/ParamPagesRegistration.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"

#include <QSettings>

using namespace ParamPageSupport;

namespace {

// Shown for a keypad entry outside the row's bounds; both edit tests compare it whole, so it must
// match the pages' text exactly.
const QString kRangeTip = QStringLiteral("参数设置不在范围内");

// Reads two little-endian bytes of table 1 as unsigned, so 50000 does not come back negative. A
// short read gives -1, which no stored value can equal.
int U16At(const CtrlSim& sim, int offset)
{
    const QByteArray b = const_cast<CtrlSim&>(sim).Tables().Bytes(1, offset, 2);
    return b.size() == 2 ? qFromLittleEndian<quint16>(b.constData()) : -1;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row starts on a newly opened
// link and can't lean on what an earlier row wrote.
class TestMotorProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void motorEdit_data();
    void motorEdit();
    void processPaging();
    void processEdit_data();
    void processEdit();
    void pictures_data();
    void pictures();

private:
    // Null when the window does not open the page or the page shown is of another type, so callers
    // verify the result before using it.
    template <typename T>
    T* Open(int pageId);

    MainWindowOnLink m_link;
    // Borrowed from m_link, which owns it; set again by each init().
    CtrlSim* m_sim = nullptr;
};

void TestMotorProcess::initTestCase()
{
    RegisterAppFont();
    QApplication::setFont(QFont(QStringLiteral("wenquanyi"), 12));
    qApp->setStyleSheet(ReadStyleSheet(QStringLiteral(SMT_SOURCE_DIR "/resources/smt.qss")));
    RegisterParamPages();
}

void TestMotorProcess::init()
{
    // The refused delay rows expect the settings key to read 0, which holds only while no earlier
    // row's file is left.
    QFile::remove(QStringLiteral("smt.ini"));
    // A global outlives the window, so it is put back by hand; processPaging() and the refused
    // delay rows count on 100.
    g_nSysVSDelay = 100;
    QVERIFY(m_link.Open());
    m_sim = m_link.sim.get();
}

void TestMotorProcess::cleanup()
{
    // Pending answers are dropped before the link closes. The offline row, for one, shows no
    // keypad to use up its answer.
    ModalDriver::CancelAll();
    m_link.Close();
}

template <typename T>
T* TestMotorProcess::Open(int pageId)
{
    if (!m_link.window->OpenPage(pageId))
        return nullptr;
    return qobject_cast<T*>(m_link.window->CurrentPageEntry().page);
}

void TestMotorProcess::motorEdit_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("link"); // LinkState
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("written"); // -1: refused or not sent
    const int online = LinkOnline;
    QTest::newRow("X/Y pulses") << 0 << "1500" << online << "XYA电机脉冲/转(200-50000)" << 1500;
    // Above 32767, the signed 16-bit maximum, so this row also shows that the value is stored and
    // displayed as unsigned.
    QTest::newRow("X/Y pulses at the maximum") << 0 << "50000" << online << "XYA电机脉冲/转(200-50000)" << 50000;
    QTest::newRow("X/Y pulses one beyond") << 0 << "50001" << online << "XYA电机脉冲/转(200-50000)" << -1;
    QTest::newRow("X/Y pulses below the minimum") << 0 << "199" << online << "XYA电机脉冲/转(200-50000)" << -1;
    QTest::newRow("Z acceleration at the maximum") << 5 << "500" << online << "ZHH电机加速度(1-500)" << 500;
    // Refused with the tip, offline before the keypad: nothing marked.
    QTest::newRow("offline") << 0 << "1500" << int(LinkOffline) << QString() << -1;
    QTest::newRow("port refusing") << 0 << "1500" << int(LinkPortRefuses) << "XYA电机脉冲/转(200-50000)" << -1;
}

void TestMotorProcess::motorEdit()
{
    QFETCH(int, button);
    QFETCH(QString, entry);
    QFETCH(int, link);
    QFETCH(QString, prompt);
    QFETCH(int, written);
    auto* page = Open<FormParamSetSysMotor>(kPageSysMotor);
    QVERIFY(page);
    QCOMPARE(m_link.window->GetTitleText(), QStringLiteral("电机设置"));
    const ParamItem& item = page->Rows().Item(button);
    const int at = int(item.offset);
    // Stores 16, a value no row enters, so a refused edit can be told from a written one. The
    // length is given because the second byte is NUL and would otherwise end the string.
    m_sim->Tables().Write(1, at, QByteArray("\x10\x00", 2));
    // Starts as saved, so that only an accepted edit can clear the mark checked at the end.
    m_link.window->m_bInnerParamSaved = true;
    QString tip;
    QString shownPrompt;
    OperatorWatch watch;
    // Armed before the press, because the keypad is modal and has to be answered while the click
    // is still being handled.
    AnswerKeypad(entry, &tip, &shownPrompt);
    watch.Press(*m_sim, link, [page, button] { page->Button(button)->click(); });
    QCOMPARE(shownPrompt.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')), prompt);
    QCOMPARE(watch.shown.names, link == LinkOffline ? QStringList() : QStringList{"DlgParamNumSet"});
    // The refusal's tip when the value reached no port, the range tip when
    // the controller was there to take it.
    QStringList tips;
    // The link is tested first because the port-refusing row also has `written` at -1, yet its
    // entry is in range and must not expect the range tip.
    if (link != LinkOnline)
        tips << OfflineTipText();
    else if (written < 0)
        tips << kRangeTip;
    QCOMPARE(watch.dialogs.tips, tips);
    if (written >= 0) {
        QCOMPARE(U16At(*m_sim, at), written);
        // Waited for, unlike the controller's table, since the button may show the new value only
        // at a later refresh.
        QTRY_COMPARE(page->Button(button)->text(), QString::number(written));
    } else {
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
        QCOMPARE(U16At(*m_sim, at), 16);
    }
    QCOMPARE(m_link.window->m_bInnerParamSaved, written < 0);
}

void TestMotorProcess::processPaging()
{
    auto* page = Open<FormParamSetSysOther>(kPageSysOther);
    QVERIFY(page);
    QCOMPARE(page->Rows().Count(), 19);
    QCOMPARE(page->NameLabel(0)->text(), QStringLiteral("真空泵运行速度"));
    QVERIFY(!page->m_pBtnUp->isEnabled());
    // Six of the 19 rows show at once, so the last top is 19 - 6 = 13: 12 + 6 = 18 is held to 13,
    // and one more press stays there.
    for (int expected : {6, 12, 13, 13}) {
        page->m_pBtnPageDown->click();
        QCOMPARE(page->Rows().Top(), expected);
    }
    QVERIFY(!page->m_pBtnDown->isEnabled() && !page->m_pBtnPageDown->isEnabled());
    QCOMPARE(page->NameLabel(5)->text(), QStringLiteral("视觉切换延时"));
    QCOMPARE(page->ValueButton(5, 0)->text(), QStringLiteral("100 ms"));
    // Going up steps by six from 13, not back through 12 and 6: 7, 1, then -5 held to 0.
    for (int expected : {7, 1, 0}) {
        page->m_pBtnPageUp->click();
        QCOMPARE(page->Rows().Top(), expected);
    }
    QCOMPARE(page->NameLabel(1)->text(), QStringLiteral("吹气泵运行速度"));
}

// The row edited is `top` + `line`, so 13 and 5 give row 18, the last. `value` is in stored units
// and is not looked at when the entry is refused.
void TestMotorProcess::processEdit_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("pump speed") << 0 << 0 << "100" << "真空泵运行速度(0-100)" << true << 100;
    QTest::newRow("pump speed beyond") << 0 << 0 << "101" << "真空泵运行速度(0-100)" << false << 0;
    // With two decimals the entry 1.5 is stored as 150.
    QTest::newRow("swing compensation, two decimals") << 6 << 4 << "1.5" << "拉针X摆动补偿(-5.00-5.00)" << true << 150;
    QTest::newRow("vision switch delay 500") << 13 << 5 << "500" << "视觉切换延时(100-500)" << true << 500;
    QTest::newRow("vision switch delay 99") << 13 << 5 << "99" << "视觉切换延时(100-500)" << false << 0;
    QTest::newRow("vision switch delay 501") << 13 << 5 << "501" << "视觉切换延时(100-500)" << false << 0;
}

void TestMotorProcess::processEdit()
{
    QFETCH(int, top);
    QFETCH(int, line);
    QFETCH(QString, entry);
    QFETCH(QString, prompt);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    auto* page = Open<FormParamSetSysOther>(kPageSysOther);
    QVERIFY(page);
    // The list is moved directly instead of with the paging keys, so names and values are then
    // redrawn here to match the new top.
    page->Rows().SetTop(top);
    page->UpdateRowLabels();
    page->RefreshValues();
    const ParamItem item = page->Rows().Item(top + line);
    // This row alone is kept in the settings file and a global instead of the controller's table,
    // so it is checked separately below.
    const bool delay = item.key == QLatin1String("VisualSwitchDelay");
    m_link.window->m_bInnerParamSaved = true;
    // From here the written offsets are those of this edit alone.
    m_sim->ClearReceived();
    QString tip;
    QString shownPrompt;
    OperatorWatch watch;
    AnswerKeypad(entry, &tip, &shownPrompt);
    page->ValueButton(line, 0)->click();
    QCOMPARE(shownPrompt.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')), prompt);
    QCOMPARE(watch.shown.names, QStringList{"DlgParamNumSet"});
    QCOMPARE(watch.dialogs.tips, accepted ? QStringList() : QStringList{kRangeTip});
    if (delay) {
        QCOMPARE(WrittenOffsets(*m_sim), QList<int>());
        QCOMPARE(g_nSysVSDelay, accepted ? value : 100);
        QCOMPARE(SettingsFile().value("SysSet/SysVSDelay").toInt(),
                 accepted ? value : 0);
        // Even an accepted delay leaves the mark set, as nothing was changed on the controller.
        QVERIFY(m_link.window->m_bInnerParamSaved);
        QTRY_COMPARE(page->ValueButton(line, 0)->text(), QStringLiteral("%1 ms").arg(g_nSysVSDelay));
        return;
    }
    QCOMPARE(WrittenOffsets(*m_sim), accepted ? QList<int>{int(item.offset)} : QList<int>());
    if (accepted) {
        // SimS32 reads four bytes; for a two-byte row the mask drops the neighbour's half, while
        // -1 keeps all 32 bits. A negative two-byte value would thus read as unsigned: -150 as
        // 65386.
        QCOMPARE(SimS32(*m_sim, int(item.offset)) & (item.size == 2 ? 0xFFFF : -1), value);
        // The space before the unit is part of the match, so "100 " does not accept a text such as
        // "1000 ms".
        QTRY_VERIFY(page->ValueButton(line, 0)->text().startsWith(
            FixedPoint::FormatUnits(value, int(item.decimals)) + QLatin1Char(' ')));
    }
    QCOMPARE(m_link.window->m_bInnerParamSaved, !accepted);
}

void TestMotorProcess::pictures_data()
{
    PictureLanguages();
}

void TestMotorProcess::pictures()
{
    QFETCH(QString, language);
    // Stays in scope until the end, so both pages are opened and pictured under it.
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    RegisterPages();
    // A set-up machine's values, read by the main window while each page
    // is shown.
    FillSetUpTable(*m_sim);
    auto* motor = Open<FormParamSetSysMotor>(kPageSysMotor);
    QVERIFY(motor);
    QTRY_COMPARE(NotAsSetUp(motor), QStringList());
    QCOMPARE(motor->Button(0)->text(), QStringLiteral("10000"));
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysMotor"), language), QStringList());
    auto* other = Open<FormParamSetSysOther>(kPageSysOther);
    QVERIFY(other);
    int shown = 0;
    QTRY_COMPARE(NotAsSetUp(other, &shown), QStringList());
    // An empty list of differences would also result if nothing had been compared; the count
    // proves that all six visible lines were.
    QCOMPARE(shown, 6);
    // Only the part before the first space is compared, which leaves the unit out.
    QCOMPARE(other->ValueButton(2, 0)->text().section(QLatin1Char(' '), 0, 0), QStringLiteral("0.050"));
    QCOMPARE(Picture(m_link.window, QStringLiteral("FormParamSetSysOther"), language), QStringList());
}

QTEST_MAIN(TestMotorProcess)
#include "tst_motorprocess.moc"
