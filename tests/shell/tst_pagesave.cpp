// Leaving a page with unsaved changes by Back or Main: the question, asked
// once, and the save. A refused or failed save (shown by the save itself)
// keeps the program edit and conversion pages on screen, unsaved; other
// pages, and GoHome from elsewhere, are left all the same.

#include "tests/common/StrayTipDialogs.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/PageSaver.h"
#include "tests/common/RecordedDialogs.h"

#include <QPointer>
#include <QtTest>

namespace {

// Records each save and answers it from a list (true when the list is used up).
class FakeSaver : public PageSaver
{
public:
    bool Next()
    {
        ++saves;
        return results.isEmpty() ? true : results.takeFirst();
    }
    bool SaveWorkFile(bool isChecked) override
    {
        checked << isChecked;
        return Next();
    }
    bool SaveConvertFile(QWidget*) override { return Next(); }
    bool SaveSysParams() override { return Next(); }
    void OpenMotors() override { ++motors; }

    QList<bool> results;
    QList<bool> checked;
    int saves = 0;
    int motors = 0;
};

bool& FlagOf(FormSmt* w, int pageId)
{
    switch (pageId) {
    case 4:
        return w->m_bWorkFileSaved;
    case 15:
        return w->m_bConvertFileSaved;
    case 26:
        return w->m_bVacuumParamSaved;
    default:
        return w->m_bInnerParamSaved;
    }
}

} // namespace

class TestPageSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leavingAsks_data();
    void leavingAsks();
    void savedPageIsNotAsked();
    void componentEditorPowersTheMotors();

private:
    FormSmt* m_window = nullptr;
    FakeSaver m_saver;
    RecordedDialogs m_dialogs; // the questions, each answered with its row's answer
    StrayTipDialogs m_stray;   // no question of the window's own: none is shown
};

void TestPageSave::init()
{
    m_saver = FakeSaver();
    m_dialogs.questions.clear();
    m_dialogs.SetAnswer(false);
    m_stray.texts.clear();
    SetOperatorDialogs(&m_dialogs);
    m_window = new FormSmt;
    g_pFormSmt = m_window;
    m_window->setWindowModality(Qt::NonModal);
    m_window->SetPageSaver(&m_saver);
    m_window->show();
    m_window->GoHome();
}

void TestPageSave::cleanup()
{
    delete m_window;
    g_pFormSmt = nullptr;
    SetOperatorDialogs(nullptr);
}

void TestPageSave::leavingAsks_data()
{
    // how: "back" (the Back key), "main" (the Main key) or "home" (GoHome
    // from elsewhere: the restart, a language or skin change).
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer"); // OK to each question
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("stays");

    const QString back4 = QStringLiteral("工作文件未保存,是否保存？");
    const QString main4 = QStringLiteral("是否保存工作文件的改动？");
    const QString inner = QStringLiteral("是否保存系统内部参数的改动？");
    const QString vacuum = QStringLiteral("是否保存真空检测参数的改动？");
    const QString convert = QStringLiteral("转换文件未保存,是否保存？");
    using L = QList<bool>;

    QTest::newRow("back 4 yes") << 4 << "back" << true << L{true} << back4 << 1 << 1 << false;
    QTest::newRow("back 4 no") << 4 << "back" << false << L{} << back4 << 1 << 0 << false;
    QTest::newRow("back 4 refused: stays") << 4 << "back" << true << L{false} << back4 << 1 << 1 << true;
    QTest::newRow("main 4 yes") << 4 << "main" << true << L{true} << main4 << 1 << 1 << false;
    QTest::newRow("main 4 failed: stays") << 4 << "main" << true << L{false} << main4 << 1 << 1 << true;
    QTest::newRow("home 4 failed: leaves") << 4 << "home" << true << L{false} << main4 << 1 << 1 << false;
    QTest::newRow("back 29 yes") << 29 << "back" << true << L{true} << inner << 1 << 1 << false;
    QTest::newRow("main 29 no") << 29 << "main" << false << L{} << inner << 1 << 0 << false;
    QTest::newRow("main 29 failed: asked once")
        << 29 << "main" << true << L{false, true} << inner << 1 << 1 << false;
    QTest::newRow("back 26 failed: asked once")
        << 26 << "back" << true << L{false} << vacuum << 1 << 1 << false;
    QTest::newRow("back 15 failed: stays") << 15 << "back" << true << L{false} << convert << 1 << 1 << true;
    QTest::newRow("main 15 refused: stays") << 15 << "main" << true << L{false} << convert << 1 << 1 << true;
    QTest::newRow("back 15 yes") << 15 << "back" << true << L{true} << convert << 1 << 1 << false;
    QTest::newRow("main 15 no") << 15 << "main" << false << L{} << convert << 1 << 0 << false;
}

void TestPageSave::leavingAsks()
{
    QFETCH(int, pageId);
    QFETCH(QString, how);
    QFETCH(bool, answer);
    QFETCH(QList<bool>, results);
    QFETCH(QString, question);
    QFETCH(int, questions);
    QFETCH(int, saves);
    QFETCH(bool, stays);

    QPointer<QWidget> below = new QWidget;
    QPointer<QWidget> page = new QWidget;
    S_PageEntry e;
    e.page = below;
    e.pageId = 2;
    m_window->ShowPage(e);
    m_window->HideCurrentPage();
    e.page = page;
    e.pageId = pageId;
    m_window->ShowPage(e);
    FlagOf(m_window, pageId) = false;
    m_saver.results = results;

    auto leave = [&] {
        if (how == QLatin1String("back"))
            m_window->GoBack();
        else if (how == QLatin1String("main"))
            m_window->OnClickedBtnMain();
        else
            m_window->GoHome();
    };
    const int leftTo = how == QLatin1String("back") ? 2 : 1;

    m_dialogs.SetAnswer(answer);
    leave();

    QStringList asked;
    for (int i = 0; i < questions; ++i)
        asked << question;
    QCOMPARE(m_dialogs.questions, asked);
    QCOMPARE(m_stray.texts, QStringList());
    QCOMPARE(m_saver.saves, saves);
    if (pageId == 4 && saves > 0)
        QCOMPARE(m_saver.checked.first(), how == QLatin1String("back")); // Back checks the program, Main does not
    if (stays) {
        // The save asked for did not happen: the page stays, still unsaved,
        // and the next leave asks again; Cancel then leaves without a save.
        QVERIFY(!FlagOf(m_window, pageId));
        QCOMPARE(m_window->CurrentPageId(), pageId);
        QCOMPARE(m_window->CurrentPageEntry().page, page.data());
        QVERIFY(page->isVisible());
        QCOMPARE(m_window->History().size(), 2);
        m_dialogs.questions.clear();
        m_dialogs.SetAnswer(false);
        leave();
        QCOMPARE(m_dialogs.questions, QStringList({question}));
        QCOMPARE(m_saver.saves, saves);
    }
    // Saved or declined: the change counts as handled and the page is gone.
    QVERIFY(FlagOf(m_window, pageId));
    QCOMPARE(m_window->CurrentPageId(), leftTo);
    QTRY_VERIFY(page.isNull());
}

void TestPageSave::savedPageIsNotAsked()
{
    auto* page = new QWidget;
    S_PageEntry e;
    e.page = page;
    e.pageId = 29;
    m_window->HideCurrentPage();
    m_window->ShowPage(e);
    m_dialogs.SetAnswer(true);
    m_window->GoBack();
    QVERIFY(m_dialogs.questions.isEmpty());
    QCOMPARE(m_stray.texts, QStringList());
    QCOMPARE(m_saver.saves, 0);
    QCOMPARE(m_window->CurrentPageId(), 1);
}

void TestPageSave::componentEditorPowersTheMotors()
{
    for (bool back : {true, false}) {
        S_PageEntry e;
        e.page = new QWidget;
        e.pageId = 6;
        m_window->HideCurrentPage();
        m_window->ShowPage(e);
        if (back)
            m_window->GoBack();
        else
            m_window->OnClickedBtnMain();
    }
    QCOMPARE(m_saver.motors, 2);
}

QTEST_MAIN(TestPageSave)
#include "tst_pagesave.moc"
