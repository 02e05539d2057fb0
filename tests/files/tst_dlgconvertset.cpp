// The conversion settings: each opening starts on the top layer without
// mirroring, mirroring only for the bottom layer, and the two-head choice
// carried from the main window.

#include "FilesFixture.h"
#include "files/DlgConvertSet.h"
#include "shell/AeroButton.h"

using namespace FilesFixture;

// Drives the settings dialog by clicking its keys and reading its public state, with no modal
// loop. Table rows replay key sequences on a fresh dialog. A separate test opens a main window
// first, because the dialog takes its two-head choice from there and not from an argument.
class TestDlgConvertSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void choices_data();
    void choices();
    void startsFromTheMainWindowsTwoHeadChoice();

private:
    FormSmt* m_window = nullptr;
};

void TestDlgConvertSet::initTestCase()
{
    SetUpOnce();
}

void TestDlgConvertSet::cleanup()
{
    // Runs after each table row too. The choices rows open no window, so m_window is still null
    // here for them.
    CloseWindow(m_window);
}

void TestDlgConvertSet::choices_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<bool>("mirrorKey");
    QTest::newRow("as opened") << QStringList() << true << false << false;
    QTest::newRow("bottom, mirror") << QStringList({"bottom", "mirror"}) << false << true << true;
    QTest::newRow("mirror then top") << QStringList({"bottom", "mirror", "top"}) << true << false << false;
    // Going back to the top layer drops the mirroring for good: choosing the bottom layer again
    // enables the mirror key but leaves mirroring off.
    QTest::newRow("top, bottom again") << QStringList({"bottom", "mirror", "top", "bottom"}) << false << false
                                       << true;
    QTest::newRow("mirror on top") << QStringList({"mirror", "top"}) << true << false << false;
}

void TestDlgConvertSet::choices()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, top);
    QFETCH(bool, mirror);
    QFETCH(bool, mirrorKey);
    DlgConvertSet dlg;
    // Row data names keys by these strings. A name not in the map would give a null pointer to
    // click.
    const QMap<QString, AeroButton*> key{{"top", dlg.m_pBtnTop},
                                         {"bottom", dlg.m_pBtnBottom},
                                         {"mirror", dlg.m_pBtnBottomMirror}};
    for (const QString& k : keys)
        key[k]->click(); // a disabled key ignores the press
    QCOMPARE(dlg.top, top);
    QCOMPARE(dlg.bottomMirror, mirror);
    QCOMPARE(dlg.m_pBtnBottomMirror->isEnabled(), mirrorKey);
    // A key carries an icon exactly while its choice is on, so the icons must agree with the
    // flags.
    QCOMPARE(dlg.m_pBtnTop->icon().isNull(), !top);
    QCOMPARE(dlg.m_pBtnBottom->icon().isNull(), top);
    QCOMPARE(dlg.m_pBtnBottomMirror->icon().isNull(), !mirror);
}

void TestDlgConvertSet::startsFromTheMainWindowsTwoHeadChoice()
{
    m_window = OpenWindow();
    {
        DlgConvertSet dlg;
        QVERIFY(!dlg.useDoubleHead);
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("转换设置"));
    }
    // Set before the second dialog is built, since the choice is expected already at opening.
    m_window->m_bConvertFlag = true;
    DlgConvertSet dlg;
    QVERIFY(dlg.useDoubleHead);
    QVERIFY(!dlg.m_pBtnDoubleHead->icon().isNull());
    dlg.m_pBtnDoubleHead->click();
    QVERIFY(!dlg.useDoubleHead);
    QVERIFY(dlg.m_pBtnDoubleHead->icon().isNull());
    dlg.m_pBtnCancel->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestDlgConvertSet)
#include "tst_dlgconvertset.moc"
