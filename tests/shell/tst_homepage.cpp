// The home page in the main window: each menu button opens the page
// registered for its id and is disabled while none is, the clock and the
// version, the texts after a language change, the reset question without a
// machine (its pictures: tst_operatorscreens).

#include "tests/common/OperatorLook.h"
#include "../common/ModalDriver.h"
#include "shell/AeroButton.h"
#include "shell/AppFont.h"
#include "shell/FormMain.h"
#include "shell/FormSmt.h"
#include "shell/HomePageRegistration.h"
#include "shell/PageRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

namespace {

const int kMenuPages[] = {2, 10, 11, 12, 13, 23};

QLabel* Label(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name));
}

} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonOpensItsRegisteredPage_data();
    void buttonOpensItsRegisteredPage();
    void clockVersionAndTexts();
    void resetQuestionWithoutMachineKeepsTheRequest();

private:
    // Hides and shows the home page again, as Main does after another page.
    void ShowHomeAgain()
    {
        m_window->HideCurrentPage();
        m_window->GoHome();
    }
    FormMain* Home() const { return qobject_cast<FormMain*>(m_window->m_pHomePage); }

    QPointer<FormSmt> m_window;
};

void TestHomePage::initTestCase()
{
    QVERIFY(ApplyOperatorLook());
    qputenv("SMT_SIM_CAMERA", "1");
    RegisterHomePage();
}

void TestHomePage::init()
{
    for (int id : kMenuPages)
        PageRegistry::Unregister(id);
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->m_bResetRequest = false;
    m_window->setWindowModality(Qt::NonModal);
    m_window->show();
    m_window->GoHome();
    QVERIFY(Home());
}

void TestHomePage::cleanup()
{
    ModalDriver::CancelAll();
    delete m_window;
    g_pFormSmt = nullptr;
    for (int id : kMenuPages)
        PageRegistry::Unregister(id);
}

void TestHomePage::buttonOpensItsRegisteredPage_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pageId");
    QTest::newRow("run") << QStringLiteral("运行") << 2;
    QTest::newRow("statistics") << QStringLiteral("统计") << 12;
    QTest::newRow("manual") << QStringLiteral("调试") << 10;
    QTest::newRow("history") << QStringLiteral("历史") << 11;
    QTest::newRow("settings") << QStringLiteral("设置") << 23;
    QTest::newRow("files") << QStringLiteral("文件") << 13;
}

void TestHomePage::buttonOpensItsRegisteredPage()
{
    QFETCH(QString, caption);
    QFETCH(int, pageId);

    // Nothing registered: every button is disabled and opens nothing.
    QAbstractButton* button = ModalDriver::FindButton(Home(), caption);
    QVERIFY(button);
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_window->CurrentPageId(), 1);

    QPointer<QWidget> made;
    PageRegistry::Register(pageId, [&made] { return made = new QWidget; });
    ShowHomeAgain();
    for (QAbstractButton* b : Home()->findChildren<AeroButton*>())
        QCOMPARE(b->isEnabled(), b == button);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_window->CurrentPageId(), pageId);
    QVERIFY(made);
    QVERIFY(made->isVisible());
    QVERIFY(!Home()->isVisible());
    m_window->GoHome();
    QCOMPARE(m_window->CurrentPageId(), 1);
}

void TestHomePage::clockVersionAndTexts()
{
    FormMain* home = Home();
    QCOMPARE(Label(home, "label_Version")->text(), QStringLiteral("OLVY-V2.5 "));
    QVERIFY(Label(home, "label_time")->text().isEmpty()); // until the first tick
    QTRY_VERIFY(!Label(home, "label_time")->text().isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(Label(home, "label_time")->text())
                .hasMatch());
    QVERIFY(!Label(home, "label_logo")->isVisible());

    // Hidden, the clock stops; the main window has the texts set again.
    m_window->HideCurrentPage();
    QCOMPARE(home->m_nClockTimer, 0);
    m_window->RetranslateHomePage();
    QCOMPARE(home->m_pBtnStatistic->text(), QStringLiteral("統計"));
    QCOMPARE(Label(home, "label_proTitle")->text(), QStringLiteral("全自動视觉貼片機"));
    QCOMPARE(Label(home, "label_proTitle")->font().pointSize(), 26);
}

void TestHomePage::resetQuestionWithoutMachineKeepsTheRequest()
{
    QString asked;
    ModalDriver::WhenModal([&asked](QWidget* dlg) {
        asked = dlg->objectName();
        ModalDriver::Press(dlg, QStringLiteral("确认"));
    });
    m_window->m_bResetRequest = true;
    ShowHomeAgain();
    QCOMPARE(asked, QStringLiteral("DlgResetConfirm"));
    QVERIFY(Home()->m_nResetTimer > 0);
    // Without a machine the reset is not carried out: the request stays
    // for the next show.
    QTRY_COMPARE(Home()->m_nResetTimer, 0);
    QVERIFY(m_window->m_bResetRequest);
}

QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
