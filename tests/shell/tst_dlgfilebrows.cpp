/*
 * Opens the chooser DlgFileBrows modally and checks which rows it lists, which one it preselects
 * and which name it leaves in m_strFileName. The files are created once under the current
 * directory; each session then registers a handler before exec(), reads the open dialog, presses
 * keys and compares the outcome after exec() returns. The tests share that current directory, so
 * the one that changes it has to change it back. Port mode takes its entry from serial.ini,
 * written before the ports are listed.
 */
#include "shell/AeroButton.h"
#include "shell/DlgFileBrows.h"
#include "tests/common/ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QtTest>

class TestDlgFileBrows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { ModalDriver::CancelAll(); }
    void listsAndChooses_data();
    void listsAndChooses();
    void emptyListCannotBeConfirmed();
    void portModeListsTheConfiguredPort();

private:
    // Creates the file or empties an existing one. A failing QVERIFY marks the test as failed but
    // returns only from this helper.
    static void Touch(const QString& path) { QFile f(path); QVERIFY(f.open(QIODevice::WriteOnly)); }
};

void TestDlgFileBrows::initTestCase()
{
    // A folder with a matching suffix: it appears in no expected list, since only files may be
    // offered.
    QDir().mkpath("Files/sub.dpv");
    // c.DPV and Big.CSV are there to be left out, as the suffix is matched with its case.
    for (const char* name : {"b.dpv", "A.dpv", "c.DPV", "a.b.dpv", "list.csv", "Big.CSV", "notes.txt"})
        Touch(QString("Files/") + name);
}

void TestDlgFileBrows::listsAndChooses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("chosen");
    // Sorted without regard to case: a.b.dpv comes before A.dpv because b sorts before d.
    const QStringList dpv{"a.b.dpv", "A.dpv", "b.dpv"};
    QTest::newRow("programs: first row by default")
        << 201 << "" << QStringList{"确定"} << dpv << 1 << "a.b.dpv";
    QTest::newRow("programs: preset row")
        << 201 << "b.dpv" << QStringList{"确定"} << dpv << 1 << "b.dpv";
    // The preset is compared with its case, so B.DPV does not find b.dpv and row 0 is taken.
    QTest::newRow("programs: no exact match takes the first")
        << 201 << "B.DPV" << QStringList{"确定"} << dpv << 1 << "a.b.dpv";
    QTest::newRow("csv files, exact suffix")
        << 200 << "" << QStringList{"确定"} << QStringList{"list.csv"} << 1 << "list.csv";
    QTest::newRow("cancel keeps the preset")
        << 201 << "b.dpv" << QStringList{"取消"} << dpv << 0 << "b.dpv";
    QTest::newRow("unknown mode: empty list")
        << 5 << "x" << QStringList{"取消"} << QStringList{} << 0 << "x";
}

void TestDlgFileBrows::listsAndChooses()
{
    QFETCH(int, mode);
    QFETCH(QString, preset);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, rows);
    QFETCH(int, result);
    QFETCH(QString, chosen);
    DlgFileBrows dlg;
    dlg.m_strTitle = QStringLiteral("工作文件选择");
    dlg.m_nMode = mode;
    dlg.m_strFileName = preset;
    QStringList seen;
    QString current;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("listWidget");
        for (int i = 0; i < list->count(); ++i)
            seen << list->item(i)->text();
        current = w->findChild<QLabel*>("label_curFile")->text();
        ModalDriver::Press(w, keys);
    });
    QCOMPARE(dlg.exec(), result);
    QCOMPARE(seen, rows);
    QCOMPARE(dlg.m_strFileName, chosen);
    // The label already names the selected row before a key is pressed, so with the unmatched
    // preset B.DPV it reads a.b.dpv.
    if (!rows.isEmpty())
        QCOMPARE(current, result == 1 ? chosen : preset);
}

void TestDlgFileBrows::emptyListCannotBeConfirmed()
{
    DlgFileBrows dlg;
    dlg.m_nMode = 200;
    QDir().mkpath("Empty");
    // Changed after the dialog is built but before exec(); the list has to reflect the directory
    // current when the dialog opens.
    QDir::setCurrent("Empty");
    dlg.m_strFileName = "kept";
    ModalDriver::WhenModal([](QWidget* w) {
        QVERIFY(!ModalDriver::FindButton(w, "确定")->isEnabled());
        // The press on the disabled key must have no effect; otherwise exec() would return 1.
        ModalDriver::Press(w, {"确定", "取消"});
    });
    QCOMPARE(dlg.exec(), 0);
    QCOMPARE(dlg.m_strFileName, QStringLiteral("kept"));
    QDir::setCurrent("..");
}

void TestDlgFileBrows::portModeListsTheConfiguredPort()
{
    const QString port = QDir::currentPath() + "/ctrlsim-tty";
    {
        // The inner scope ends the QSettings object, whose destructor writes the file, before
        // ListPorts() looks for the entry.
        QSettings ini("serial.ini", QSettings::IniFormat);
        ini.setValue("SerialComm/port", port);
    }
    QVERIFY(DlgFileBrows::ListPorts().contains(port));

    // Up and down step through the list; the ends disable their key.
    DlgFileBrows dlg;
    dlg.m_strTitle = QStringLiteral("串口选择");
    dlg.m_nMode = 207;
    dlg.m_strFileName = port;
    const QStringList ports = DlgFileBrows::ListPorts();
    const int row = ports.indexOf(port);
    ModalDriver::WhenModal([&](QWidget*) {
        QCOMPARE(dlg.m_nCurRow, row);
        QCOMPARE(dlg.m_pBtnUp->isEnabled(), row > 0);
        QCOMPARE(dlg.m_pBtnDown->isEnabled(), row < ports.size() - 1);
        // One click more than the longest way to the top; the surplus ones hit a disabled key and
        // must leave the row at 0.
        for (int i = 0; i < ports.size(); ++i)
            QTest::mouseClick(dlg.m_pBtnUp, Qt::LeftButton);
        QCOMPARE(dlg.m_nCurRow, 0);
        QVERIFY(!dlg.m_pBtnUp->isEnabled());
        for (int i = 0; i < ports.size(); ++i)
            QTest::mouseClick(dlg.m_pBtnDown, Qt::LeftButton);
        QCOMPARE(dlg.m_nCurRow, ports.size() - 1);
        QVERIFY(!dlg.m_pBtnDown->isEnabled());
        ModalDriver::Press(dlg.window(), "确定");
    });
    QCOMPARE(dlg.exec(), 1);
    // The handler ended on the last row, so that port is returned and not the preset one.
    QCOMPARE(dlg.m_strFileName, ports.last());
}

QTEST_MAIN(TestDlgFileBrows)
#include "tst_dlgfilebrows.moc"
