// Leaving a page with unsaved changes by Back or Main: the question, asked
// once, and the save. A refused or failed save (shown by the save itself)
// keeps the program edit and conversion pages on screen, unsaved; other
// pages, and GoHome from elsewhere, are left all the same.

#include "shell/AeroButton.h"
#include "shell/DlgConfirm.h"
#include "shell/FormSmt.h"
#include "shell/PageSaver.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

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
    bool SaveWorkFile(QWidget*, bool isChecked) override
    {
        checked << isChecked;
        return Next();
    }
    bool SaveConvertFile(QWidget*) override { return Next(); }
    bool SaveSysParams(QWidget*) override { return Next(); }
    void OpenMotors() override { ++motors; }

    QList<bool> results;
    QList<bool> checked;
    int saves = 0;
    int motors = 0;
};

// Answers every confirmation that opens, in order, and keeps its question.
class Answerer : public QObject
{
public:
    explicit Answerer(const QList<bool>& answers)
        : m_answers(answers)
    {
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            auto* dlg = qobject_cast<DlgConfirm*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible() || dlg == m_last)
                return;
            m_last = dlg;
            questions << dlg->m_strText;
            const bool yes = m_answers.isEmpty() ? false : m_answers.takeFirst();
            QTest::mouseClick(yes ? dlg->m_pBtnOk : dlg->m_pBtnCancel, Qt::LeftButton);
        });
        m_timer.start(5);
    }
    QStringList questions;

private:
    QList<bool> m_answers;
    QPointer<DlgConfirm> m_last;
    QTimer m_timer;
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
};

void TestPageSave::init()
{
    m_saver = FakeSaver();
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
}

void TestPageSave::leavingAsks_data()
{
    // how: "back" (the Back key), "main" (the Main key) or "home" (GoHome
    // from elsewhere: the restart, a language or skin change).
    QTest::addColumn<int>("pageId");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<bool>>("answers");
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

    QTest::newRow("back 4 yes") << 4 << "back" << L{true} << L{true} << back4 << 1 << 1 << false;
    QTest::newRow("back 4 no") << 4 << "back" << L{false} << L{} << back4 << 1 << 0 << false;
    QTest::newRow("back 4 refused: stays") << 4 << "back" << L{true} << L{false} << back4 << 1 << 1 << true;
    QTest::newRow("main 4 yes") << 4 << "main" << L{true} << L{true} << main4 << 1 << 1 << false;
    QTest::newRow("main 4 failed: stays") << 4 << "main" << L{true} << L{false} << main4 << 1 << 1 << true;
    QTest::newRow("home 4 failed: leaves") << 4 << "home" << L{true, true} << L{false} << main4 << 1 << 1 << false;
    QTest::newRow("back 29 yes") << 29 << "back" << L{true} << L{true} << inner << 1 << 1 << false;
    QTest::newRow("main 29 no") << 29 << "main" << L{false} << L{} << inner << 1 << 0 << false;
    QTest::newRow("main 29 failed: asked once")
        << 29 << "main" << L{true, true} << L{false, true} << inner << 1 << 1 << false;
    QTest::newRow("back 26 failed: asked once")
        << 26 << "back" << L{true, false} << L{false} << vacuum << 1 << 1 << false;
    QTest::newRow("back 15 failed: stays") << 15 << "back" << L{true} << L{false} << convert << 1 << 1 << true;
    QTest::newRow("main 15 refused: stays") << 15 << "main" << L{true} << L{false} << convert << 1 << 1 << true;
    QTest::newRow("back 15 yes") << 15 << "back" << L{true} << L{true} << convert << 1 << 1 << false;
    QTest::newRow("main 15 no") << 15 << "main" << L{false} << L{} << convert << 1 << 0 << false;
}

void TestPageSave::leavingAsks()
{
    QFETCH(int, pageId);
    QFETCH(QString, how);
    QFETCH(QList<bool>, answers);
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

    auto answerer = std::make_unique<Answerer>(answers);
    leave();
    const QStringList asked = answerer->questions;
    answerer.reset();

    QCOMPARE(asked.size(), questions);
    for (const QString& q : asked)
        QCOMPARE(q, question);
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
        Answerer again({false});
        leave();
        QCOMPARE(again.questions, QStringList({question}));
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
    Answerer answerer({true});
    m_window->GoBack();
    QVERIFY(answerer.questions.isEmpty());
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
