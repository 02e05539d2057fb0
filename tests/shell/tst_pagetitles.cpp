// The top row by page id: the title, which of Alarm, Main, Info, Back and
// the logo are shown, and the help text behind Info.

#include "tests/common/OperatorLook.h"
#include "shell/DlgHelpInfo.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "tests/common/ModalDriver.h"

#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

// Drives one real main window through a table of page ids and compares what it then shows with the
// expected values. The window is built once in initTestCase and shared by every test, so each test
// begins with ShowId, which clears the history and puts a known page on it. The data function
// supplies the rows that the table test fetches by column name. The suffix test changes the
// application's translator for a while and takes it out again, and the help test answers the
// dialogs through handlers set up before the click.
class TestPageTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void topRowByPageId_data();
    void topRowByPageId();
    void titleTakesTheProgramNameAsSuffix();
    void infoShowsTheHelpOfTheCurrentPage();

private:
    void ShowId(int id);
    FormSmt* m_window = nullptr;
    QWidget* m_page = nullptr;
};

void TestPageTitles::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
}

void TestPageTitles::cleanupTestCase()
{
    delete m_window;
    g_pFormSmt = nullptr;
}

// Id 1 reuses the window's own home page. Any other id gets a blank widget, because the title row
// is chosen from the id and not from the kind of page. The title is set as a separate step after
// ShowPage.
void TestPageTitles::ShowId(int id)
{
    m_window->ClearPageHistory();
    m_page = id == 1 ? nullptr : new QWidget; // the history owns it once shown
    S_PageEntry e;
    e.page = id == 1 ? m_window->m_pHomePage : m_page;
    e.pageId = id;
    m_window->ShowPage(e);
    m_window->SetPageTitle(id);
}

void TestPageTitles::topRowByPageId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("title");
    // The letters must stand in the order in which the test collects them: A, M, I, B, L. A page
    // with Alarm, Info and Back is therefore "AIB"; "BIA" would fail although the same buttons
    // show.
    QTest::addColumn<QString>("shown"); // A alarm, M main, I info, B back, L logo
    // Independent of the letter I: page 4 has a help text but no Info button, while page 29 shows
    // Info with no text behind it.
    QTest::addColumn<bool>("hasHelp");

    QTest::newRow("home") << 1 << "" << "AL" << false;
    QTest::newRow("work file") << 2 << "工作文件" << "AB" << true;
    QTest::newRow("run") << 3 << "运行页" << "AIB" << true;
    QTest::newRow("program edit") << 4 << "工作文件编辑" << "B" << true;
    QTest::newRow("mark edit") << 9 << "Mark点编辑" << "B" << true;
    QTest::newRow("statistics") << 12 << "统计页" << "AB" << false;
    QTest::newRow("file manager") << 13 << "文件管理" << "AB" << false;
    QTest::newRow("csv list") << 14 << "CSV 文件" << "AMIB" << true;
    QTest::newRow("conversion") << 15 << "文件转换页" << "AIB" << true;
    QTest::newRow("conversion pb") << 19 << "拼板信息编辑" << "AIB" << true;
    QTest::newRow("file view") << 20 << "文件查看" << "AMIB" << true;
    QTest::newRow("system settings") << 23 << "系统设置" << "AIB" << true;
    QTest::newRow("advanced") << 25 << "系統高級参数设置" << "AMIB" << true;
    QTest::newRow("vacuum") << 26 << "真空檢測页" << "AMIB" << true;
    QTest::newRow("inner") << 29 << "系统内部参数设置" << "AMIB" << false;
    QTest::newRow("motors") << 33 << "电机设置" << "AMIB" << false;
    QTest::newRow("update") << 37 << "系统更新设置" << "AMIB" << false;
    QTest::newRow("alarm") << 39 << "报警页" << "AIB" << true;
    QTest::newRow("alarm history") << 40 << "报警历史" << "AMIB" << true;
    QTest::newRow("compensation") << 42 << "系统补偿设置" << "B" << true;
    // Ids without a title of their own, 0 and 43 here, get an empty title but still all four
    // buttons.
    QTest::newRow("unknown 0") << 0 << "" << "AMIB" << false;
    QTest::newRow("unknown 43") << 43 << "" << "AMIB" << false;
}

void TestPageTitles::topRowByPageId()
{
    QFETCH(int, id);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QFETCH(bool, hasHelp);

    ShowId(id);
    QCOMPARE(m_window->GetTitleText(), title);
    QString seen;
    // isHidden() asks whether the widget itself was hidden, so the answer does not depend on its
    // parents being visible.
    if (!m_window->m_pBtnAlarm->isHidden())
        seen += 'A';
    if (!m_window->m_pBtnMain->isHidden())
        seen += 'M';
    if (!m_window->m_pBtnInfo->isHidden())
        seen += 'I';
    if (!m_window->m_pBtnBefore->isHidden())
        seen += 'B';
    if (!m_window->findChild<QLabel*>(QStringLiteral("label_logo"))->isHidden())
        seen += 'L';
    QCOMPARE(seen, shown);
    QCOMPARE(!m_window->CurrentHelpText().isEmpty(), hasHelp);
}

void TestPageTitles::titleTakesTheProgramNameAsSuffix()
{
    ShowId(4);
    m_window->SetPageTitle(4, QStringLiteral("board1.dpv"));
    QCOMPARE(m_window->GetTitleText(), QStringLiteral("工作文件编辑board1.dpv"));

    // An English title is kept apart from the name; none without a name.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(SMT_BINARY_DIR "/translations/smt_English.qm")));
    QCoreApplication::installTranslator(&english);
    // The title is set again after the translator is installed, so that it is made from the
    // English text.
    m_window->SetPageTitle(4, QStringLiteral("board1.dpv"));
    const QString named = m_window->GetTitleText();
    m_window->SetPageTitle(4);
    const QString plain = m_window->GetTitleText();
    // Both titles are already copied, so the compares, which leave the function on failure, run
    // only after the translator is out.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(named, QStringLiteral("Work File Edit board1.dpv"));
    QCOMPARE(plain, QStringLiteral("Work File Edit"));
}

void TestPageTitles::infoShowsTheHelpOfTheCurrentPage()
{
    ShowId(24);
    QString shownText;
    QRect shownAt;
    // Set up before the click, because the click returns only once the dialog has been closed, and
    // this handler is what closes it.
    ModalDriver::WhenModal([&](QWidget* dlg) {
        shownText = dlg->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText();
        shownAt = dlg->geometry();
        QCoreApplication::processEvents();
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    QTest::mouseClick(m_window->m_pBtnInfo, Qt::LeftButton);
    QCOMPARE(shownText, QStringLiteral("Set system date and time."));
    // The dialog lies inside the window's frame: 35 in from the left and right, 90 from the top,
    // 30 from the bottom. A 1024 by 768 window would give 954 by 648.
    QCOMPARE(shownAt, m_window->geometry().adjusted(35, 90, -35, -30));

    // A page whose help id has no text opens the dialog empty.
    ShowId(29);
    // A non-empty start value makes the last check fail if the handler never ran.
    shownText = QStringLiteral("x");
    ModalDriver::WhenModal([&](QWidget* dlg) {
        shownText = dlg->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText();
        ModalDriver::Press(dlg, QStringLiteral("确定"));
    });
    QTest::mouseClick(m_window->m_pBtnInfo, Qt::LeftButton);
    QVERIFY(shownText.isEmpty());
}

QTEST_MAIN(TestPageTitles)
#include "tst_pagetitles.moc"
