/*
 * Plays key sequences on the on-screen keyboard DlgParamAlphaSet and compares the result of exec()
 * and the text left in m_strValue. The keys are handed to ModalDriver before exec(), which returns
 * once the confirm or cancel key is pressed. The rows also pin down that the initial text starts
 * out selected and that twenty characters is the limit for typed and given text alike.
 */
#include "shell/AeroButton.h"
#include "shell/DlgParamAlphaSet.h"
#include "tests/common/ModalDriver.h"

#include <QLabel>
#include <QtTest>

class TestDlgParamAlphaSet : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ModalDriver::CancelAll(); }
    void session_data();
    void session();
    void newDialogStartsWithCapitals();
};

void TestDlgParamAlphaSet::session_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("value");
    QTest::newRow("first key replaces the text") << "abc" << QStringList{"D", "确定"} << 1 << "D";
    QTest::newRow("backspace clears the selection") << "abc" << QStringList{"退格", "确定"} << 1 << "";
    // The keyboard starts with capitals, so the first Caps switches to small letters and the
    // second one back.
    QTest::newRow("caps gives small letters")
        << "" << QStringList{"Caps", "d", "Caps", "D", "_", ".", "7", "确定"} << 1 << "dD_.7";
    QTest::newRow("backspace deletes before the cursor")
        << "" << QStringList{"A", "B", "退格", "C", "确定"} << 1 << "AC";
    // Twenty digits fill the field; the X after them is dropped.
    QTest::newRow("twenty characters at most")
        << "" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5",
                             "6", "7", "8", "9", "0", "X", "确定"}
        << 1 << "12345678901234567890";
    QTest::newRow("initial text beyond twenty is cut")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << QStringList{"确定"} << 1 << "ABCDEFGHIJKLMNOPQRST";
    QTest::newRow("text kept as given") << "备注 x" << QStringList{"确定"} << 1 << "备注 x";
    // The typed text reaches m_strValue even on cancel, so a caller must look at the result of
    // exec() before using it.
    QTest::newRow("cancel") << "abc" << QStringList{"Q", "取消"} << 0 << "Q";
}

void TestDlgParamAlphaSet::session()
{
    QFETCH(QString, initial);
    QFETCH(QStringList, keys);
    QFETCH(int, result);
    QFETCH(QString, value);
    DlgParamAlphaSet kb;
    kb.m_strPrompt = QStringLiteral("文件重命名");
    kb.m_strValue = initial;
    QString prompt;
    ModalDriver::WhenModal([&](QWidget* w) {
        prompt = w->findChild<QLabel*>("label")->text();
        ModalDriver::Press(w, keys);
    });
    QCOMPARE(kb.exec(), result);
    QCOMPARE(prompt, kb.m_strPrompt);
    QCOMPARE(kb.m_strValue, value);
}

void TestDlgParamAlphaSet::newDialogStartsWithCapitals()
{
    {
        // This dialog is gone before the next one is built, which shows that the Caps state is not
        // carried over from one to the other.
        DlgParamAlphaSet kb;
        ModalDriver::Answer({"Caps", "取消"});
        kb.exec();
        QVERIFY(!kb.m_bCaps);
        // The letter keys are held in alphabetical order, index 0 for A to 25 for Z.
        QCOMPARE(kb.m_pKeys[25]->text(), QStringLiteral("z"));
    }
    DlgParamAlphaSet kb;
    QVERIFY(kb.m_bCaps);
    QCOMPARE(kb.m_pKeys[0]->text(), QStringLiteral("A"));
}

QTEST_MAIN(TestDlgParamAlphaSet)
#include "tst_dlgparamalphaset.moc"
