// The IC-tray start dialog over a loaded program with trays 65 (4 x 3) and
// 66 (8 x 3): the tray choice and the start element refused outside their
// bounds with nothing sent, a start element within them written into
// the controller exactly, and the start element's key refused offline
// before its keypad, and after it when the link went while it was open or
// the port refused the write.

#include "tests/common/OperatorLook.h"
#include "tests/common/RecordedDialogs.h"
#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "program/ProgramFileLoadMgr.h"
#include "run/DlgIcTrayStartSet.h"
#include "shell/AeroButton.h"
#include "tests/common/ModalDriver.h"
#include "tests/core/LinkFixture.h"
#include "tests/common/SharedDialogsOnly.h"
#include "tests/common/ScreenTranslator.h"
#include "tests/common/TimeScale.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

// Answers the keypad with `value`. The keypad's prompt lands in `prompt`.
void AnswerKeypad(const QString& value, QString* prompt)
{
    ModalDriver::WhenModal([=](QWidget* pad) {
        for (QLabel* l : pad->findChildren<QLabel*>())
            *prompt += l->text().remove(QStringLiteral("\r\n"));
        ModalDriver::Entry(pad)->setText(value);
        ModalDriver::Press(pad, QStringLiteral("确定"));
    });
}

// The range tip's text, once when `refused`.
QStringList RangeTips(bool refused)
{
    return refused ? QStringList{QStringLiteral("参数设置不在范围内")} : QStringList();
}

// The link when the start element's key is pressed.
enum class KeyLink {
    Down,            // offline from the start
    LostWhileKeypad, // online until the operator confirms the keypad
    PortRefuses,     // online, the port refusing every write
};

} // namespace

Q_DECLARE_METATYPE(KeyLink)

class TestDlgIcTrayStartSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup() { ModalDriver::CancelAll(); }

    void opensAtTheFirstTray();
    void picture_data();
    void picture();
    void trayChoice_data();
    void trayChoice();
    void startElement_data();
    void startElement();
    void startElementOffline_data();
    void startElementOffline();

private:
    int StepWrites() const;
    // The start element of `stack` in the machine's copy of table 1.
    QByteArray CopyBytes(int stack) const;
    LinkFixture m_link;
};

void TestDlgIcTrayStartSet::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    QVERIFY(QDir().mkpath(QStringLiteral("Files")));
    QFile::remove(QStringLiteral("Files/trays.dpv"));
    QVERIFY(QFile::copy(QStringLiteral(SMT_TEST_DATA "/programs/trays.dpv"), QStringLiteral("Files/trays.dpv")));
    QVERIFY(m_link.Open());
    m_link.machine->InstallWorkFile(new ProgramFileLoadMgr(QStringLiteral("trays.dpv")));
    QCOMPARE(m_link.machine->LoadMgr()->GetIcTrayCount(), 2);
}

void TestDlgIcTrayStartSet::cleanupTestCase()
{
    m_link.Close();
}

void TestDlgIcTrayStartSet::init()
{
    QVERIFY(m_link.sim->WaitForLineRead(5000 * TimeScale())); // nothing the last test wrote is counted
    m_link.sim->ClearReceived();
}

int TestDlgIcTrayStartSet::StepWrites() const
{
    return m_link.Received(0x81, 1).size();
}

QByteArray TestDlgIcTrayStartSet::CopyBytes(int stack) const
{
    QByteArray bytes(2, '\0');
    const int addr = m_link.machine->GetParamAddr(QStringLiteral("StationStep_%1").arg(stack), 1);
    if (!m_link.machine->Tables().Read(1, addr, 2, reinterpret_cast<quint8*>(bytes.data())))
        return QByteArray();
    return bytes;
}

void TestDlgIcTrayStartSet::opensAtTheFirstTray()
{
    DlgIcTrayStartSet dlg;
    QCOMPARE(dlg.m_nTrayCount, 2);
    QCOMPARE(dlg.m_pBtnStNo->text(), QStringLiteral("料栈号:65"));
    QCOMPARE(dlg.m_pBtnIcStart->text(), QStringLiteral("5"));
    QVERIFY(!dlg.m_pBtnLeft->isEnabled());
    QVERIFY(dlg.m_pBtnRight->isEnabled());
    dlg.btnRightClicked();
    QCOMPARE(dlg.m_pBtnStNo->text(), QStringLiteral("料栈号:66"));
    QCOMPARE(dlg.m_pBtnIcStart->text(), QStringLiteral("40"));
    QVERIFY(dlg.m_pBtnLeft->isEnabled());
    QVERIFY(!dlg.m_pBtnRight->isEnabled());
}

void TestDlgIcTrayStartSet::picture_data()
{
    ScreenTranslator::AddLanguageRows();
}

void TestDlgIcTrayStartSet::picture()
{
    QFETCH(QString, language);
    ScreenTranslator translator(language);
    QVERIFY(translator.Loaded());
    DlgIcTrayStartSet dlg;
    const QString screens = QStringLiteral(SMT_BINARY_DIR "/screens");
    QVERIFY(QDir().mkpath(screens));
    QVERIFY(dlg.grab().save(screens + QStringLiteral("/DlgIcTrayStartSet_%1.png").arg(language)));
}

void TestDlgIcTrayStartSet::trayChoice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first") << "0" << false << "料栈号:65";
    QTest::newRow("last") << "1" << false << "料栈号:66";
    QTest::newRow("past the last") << "2" << true << "料栈号:65";
}

void TestDlgIcTrayStartSet::trayChoice()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    DlgIcTrayStartSet dlg;
    QString prompt;
    SharedDialogsOnly watch;
    AnswerKeypad(typed, &prompt);
    dlg.btnSTNoClicked();
    QVERIFY2(prompt.contains(QStringLiteral("料栈号(0-1)")), qPrintable(prompt));
    QCOMPARE(watch.dialogs.tips, RangeTips(refused));
    QCOMPARE(watch.stray.texts, QStringList());
    QCOMPARE(dlg.m_pBtnStNo->text(), shown);
    QCOMPARE(StepWrites(), 0);
}

void TestDlgIcTrayStartSet::startElement_data()
{
    QTest::addColumn<int>("tray");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("written"); // -1: refused
    QTest::newRow("4x3 first") << 0 << "0" << "起始IC号(0-11)" << 0;
    QTest::newRow("4x3 last") << 0 << "11" << "起始IC号(0-11)" << 11;
    QTest::newRow("4x3 past the last") << 0 << "12" << "起始IC号(0-11)" << -1;
    QTest::newRow("8x3 last") << 1 << "23" << "起始IC号(0-23)" << 23;
    QTest::newRow("8x3 past the last") << 1 << "24" << "起始IC号(0-23)" << -1;
}

void TestDlgIcTrayStartSet::startElement()
{
    QFETCH(int, tray);
    QFETCH(QString, typed);
    QFETCH(QString, range);
    QFETCH(int, written);
    DlgIcTrayStartSet dlg;
    if (tray == 1)
        dlg.btnRightClicked();
    const QString before = dlg.m_pBtnIcStart->text();
    const int stack = 65 + tray;
    const int addr = m_link.machine->GetParamAddr(QStringLiteral("StationStep_%1").arg(stack), 1);
    QVERIFY(m_link.sim->Tables().Write(1, addr, QByteArray("\x63\x00", 2))); // 99

    QString prompt;
    SharedDialogsOnly watch;
    AnswerKeypad(typed, &prompt);
    dlg.btnICStartClicked();
    QVERIFY2(prompt.contains(range), qPrintable(prompt));
    QCOMPARE(watch.dialogs.tips, RangeTips(written < 0));
    QCOMPARE(watch.stray.texts, QStringList());
    if (written < 0) {
        QCOMPARE(dlg.m_pBtnIcStart->text(), before);
        QCOMPARE(StepWrites(), 0);
        QCOMPARE(m_link.sim->Tables().Bytes(1, addr, 2), QByteArray("\x63\x00", 2));
        return;
    }
    QCOMPARE(dlg.m_pBtnIcStart->text(), QString::number(written));
    QCOMPARE(StepWrites(), 1);
    QByteArray expected(2, '\0');
    expected[0] = char(written & 0xFF);
    expected[1] = char(written >> 8);
    QCOMPARE(m_link.sim->Tables().Bytes(1, addr, 2), expected);
    // The program keeps its own start element.
    DlgIcTrayStartSet again;
    QCOMPARE(again.m_pBtnIcStart->text(), QStringLiteral("5"));
}

void TestDlgIcTrayStartSet::startElementOffline_data()
{
    QTest::addColumn<int>("tray");
    QTest::addColumn<KeyLink>("link");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("tip");
    const QString chinese = QStringLiteral("与控制器的连接已断开，机器离线。请检查连接后重新启动系统。");
    QTest::newRow("4x3") << 0 << KeyLink::Down << false << chinese;
    QTest::newRow("8x3, English")
        << 1 << KeyLink::Down << true
        << QStringLiteral("The link to the controller is lost and the machine is offline. "
                          "Check the link, then restart the system.");
    QTest::newRow("4x3, link lost while the keypad is open") << 0 << KeyLink::LostWhileKeypad << false << chinese;
    QTest::newRow("8x3, the port refusing the write") << 1 << KeyLink::PortRefuses << false << chinese;
}

void TestDlgIcTrayStartSet::startElementOffline()
{
    // Offline the start element cannot be written: no keypad, the copy and
    // the key keep what they hold, nothing is sent; the operator gets the
    // link loss's tip, in the screen's language. The link lost while the
    // keypad is open changes nothing either. A write the port refuses puts
    // the key back to the element the controller still has.
    QFETCH(int, tray);
    QFETCH(KeyLink, link);
    QFETCH(bool, english);
    QFETCH(QString, tip);
    std::unique_ptr<ScreenTranslator> translator;
    if (english) {
        translator = std::make_unique<ScreenTranslator>(QStringLiteral("English"));
        QVERIFY(translator->Loaded());
    }
    RecordedDialogs dialogs;
    SetOperatorDialogs(&dialogs);
    g_bOnline = link != KeyLink::Down;
    // The port takes no byte; the machine still counts as online.
    if (link == KeyLink::PortRefuses)
        m_link.comm->Close();
    const auto putBack = qScopeGuard([this] {
        SetOperatorDialogs(nullptr);
        g_bOnline = true;
        if (!m_link.comm->IsOpen())
            m_link.comm->OpenPort();
    });
    DlgIcTrayStartSet dlg;
    if (tray == 1)
        dlg.btnRightClicked();
    const int stack = 65 + tray;
    const QString before = dlg.m_pBtnIcStart->text();
    const qint32 start = dlg.m_stTray.Start;
    const QByteArray copy = CopyBytes(stack);
    QVERIFY(!copy.isEmpty());

    // A keypad that comes is answered with 3, so that it would change the
    // copy and the key; when the link is lost while it is open, it goes
    // just before the answer.
    QStringList opened;
    const ModalDriver::Pending keypad = ModalDriver::WhenModal([&opened, link](QWidget* w) {
        opened << QString::fromLatin1(w->metaObject()->className());
        if (QLineEdit* entry = ModalDriver::Entry(w))
            entry->setText(QStringLiteral("3"));
        if (link == KeyLink::LostWhileKeypad)
            g_bOnline = false;
        if (!ModalDriver::Press(w, QStringLiteral("确定")))
            ModalDriver::CloseDialog(w);
    });
    dlg.btnICStartClicked();
    ModalDriver::Cancel(keypad);

    QCOMPARE(opened, link == KeyLink::Down ? QStringList() : QStringList{QStringLiteral("DlgParamNumSet")});
    QCOMPARE(dialogs.tips, QStringList{tip});
    QCOMPARE(dlg.m_pBtnIcStart->text(), before);
    QCOMPARE(dlg.m_stTray.Start, start);
    // A write refused by the port has already set the copy (which then
    // counts as not the controller's until it is read again).
    if (link != KeyLink::PortRefuses)
        QCOMPARE(CopyBytes(stack), copy);
    QCOMPARE(StepWrites(), 0);
    QCOMPARE(m_link.sim->ReceivedCount(), 0);
}

QTEST_MAIN(TestDlgIcTrayStartSet)
#include "tst_dlgictraystartset.moc"
