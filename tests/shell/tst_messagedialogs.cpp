/*
 * Opens the shell's message dialogs and checks their text, place and answers. Every test hands
 * ModalDriver::WhenModal a handler before the dialog opens, since exec() blocks until something
 * closes the dialog; the handler reads what is on screen and presses a key. The last tests reach
 * the dialogs through the core's calls instead, after RegisterOperatorDialogBoxes or
 * RegisterMessageBoxSink, and set the hook back to null when done.
 */
#include "core/OperatorDialogs.h"
#include "core/base/MessageSink.h"
#include "shell/DialogHost.h"
#include "shell/DlgConfirm.h"
#include "shell/DlgTip.h"
#include "shell/MessageBoxSink.h"
#include "shell/OperatorDialogBoxes.h"
#include "tests/common/ModalDriver.h"

#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <QtTest>

class TestMessageDialogs : public QObject
{
    Q_OBJECT
private slots:
    void tipShowsTextAndReturnsZero();
    void confirmAnswers_data();
    void confirmAnswers();
    void dialogsLieOverTheHostWindow();
    void runControlTipAndQuestionReachTheOperator();
    void sinkFromWorkerThreadOpensBoxInGuiThread_data();
    void sinkFromWorkerThreadOpensBoxInGuiThread();
};

void TestMessageDialogs::tipShowsTextAndReturnsZero()
{
    DlgTip tip;
    tip.m_strText = QStringLiteral("参数设置不在范围内");
    QString heading, shown;
    // The texts are copied out and compared after exec(), because a failed QCOMPARE in here would
    // leave the lambda before the key press and keep the dialog open.
    ModalDriver::WhenModal([&](QWidget* w) {
        heading = w->findChild<QLabel*>("label_text")->text();
        shown = w->findChild<QLabel*>("label_context")->text();
        ModalDriver::Press(w, "确定");
    });
    // The tip returns 0 although its OK key was pressed; DlgConfirm returns 1 for the same key.
    QCOMPARE(tip.exec(), 0);
    QCOMPARE(heading, QStringLiteral("提示信息"));
    QCOMPARE(shown, QStringLiteral("参数设置不在范围内"));
}

void TestMessageDialogs::confirmAnswers_data()
{
    QTest::addColumn<QString>("key"); // empty: Escape
    QTest::addColumn<int>("result");
    QTest::newRow("ok") << "确定" << 1;
    QTest::newRow("cancel") << "取消" << 0;
    QTest::newRow("escape") << "" << 0;
}

void TestMessageDialogs::confirmAnswers()
{
    QFETCH(QString, key);
    QFETCH(int, result);
    DlgConfirm confirm;
    confirm.m_strText = QStringLiteral("退出程序并关机？");
    ModalDriver::WhenModal([key](QWidget* w) {
        if (key.isEmpty())
            QTest::keyClick(w, Qt::Key_Escape);
        else
            ModalDriver::Press(w, key);
    });
    QCOMPARE(confirm.exec(), result);
}

void TestMessageDialogs::dialogsLieOverTheHostWindow()
{
    QWidget host;
    host.setGeometry(0, 0, 1024, 576);
    host.show();
    SetDialogHostWindow(&host);
    DlgConfirm confirm(&host);
    QRect seen;
    ModalDriver::WhenModal([&seen](QWidget* w) {
        seen = w->geometry();
        ModalDriver::Press(w, "取消");
    });
    confirm.exec();
    // Cleared before the checks, as a failed QCOMPARE returns at once and the hook would keep
    // pointing at a local window.
    SetDialogHostWindow(nullptr);
    // In the 1024 by 576 host this leaves 35 at each side (35 + 954 + 35 = 1024), 90 above and 30
    // below (90 + 456 + 30 = 576).
    QCOMPARE(seen.size(), QSize(954, 456));
    QCOMPARE(seen.topLeft(), host.geometry().topLeft() + QPoint(35, 90));
}

// Installed, the run control's tip and question are the shell's dialogs;
// without them the question would be answered Cancel unseen.
void TestMessageDialogs::runControlTipAndQuestionReachTheOperator()
{
    RegisterOperatorDialogBoxes();
    QString shown;
    ModalDriver::WhenModal([&shown](QWidget* w) {
        // A dialog of another class leaves the text empty and fails the comparison below, but is
        // still pressed so that the call returns.
        if (auto* tip = qobject_cast<DlgTip*>(w))
            shown = tip->m_strText;
        ModalDriver::Press(w, "确定");
    });
    ShowOperatorTip(QStringLiteral("PCB Not Calibrated!"));
    QCOMPARE(shown, QStringLiteral("PCB Not Calibrated!"));

    for (const QString& key : {QStringLiteral("确定"), QStringLiteral("取消")}) {
        QString asked;
        ModalDriver::WhenModal([&asked, key](QWidget* w) {
            if (auto* confirm = qobject_cast<DlgConfirm*>(w))
                asked = confirm->m_strText;
            ModalDriver::Press(w, key);
        });
        QCOMPARE(AskOperatorConfirm(QStringLiteral("退出文件加载将终止贴片机运行")), key == QStringLiteral("确定"));
        QCOMPARE(asked, QStringLiteral("退出文件加载将终止贴片机运行"));
    }
    SetOperatorDialogs(nullptr);
}

void TestMessageDialogs::sinkFromWorkerThreadOpensBoxInGuiThread_data()
{
    QTest::addColumn<bool>("info");
    QTest::newRow("critical") << false;
    QTest::newRow("information") << true;
}

void TestMessageDialogs::sinkFromWorkerThreadOpensBoxInGuiThread()
{
    QFETCH(bool, info);
    RegisterMessageBoxSink();
    bool seen = false;
    ModalDriver::WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->thread(), qApp->thread());
        QCOMPARE(box->windowTitle(), QStringLiteral("Confirmation"));
        QCOMPARE(box->text(), QStringLiteral("Serial port open failure!"));
        QCOMPARE(box->icon(), info ? QMessageBox::Information : QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        // Set after the checks: a failed one leaves the lambda early, and seen stays false.
        seen = true;
        ModalDriver::Press(w, "OK");
    });
    QThread* worker = QThread::create([info] {
        if (info)
            ShowConfirmationInfo(QStringLiteral("Serial port open failure!"));
        else
            ShowConfirmation(QStringLiteral("Serial port open failure!"));
    });
    worker->start();
    // The GUI thread runs no events during this wait, so a sink that waited for the operator's
    // answer would use up the 5 seconds. The box opens in the QTRY_VERIFY below, which runs the
    // event loop.
    QVERIFY(worker->wait(5000)); // the worker never blocks on the box
    delete worker;
    QTRY_VERIFY(seen);
    SetMessageSink(nullptr);
}

QTEST_MAIN(TestMessageDialogs)
#include "tst_messagedialogs.moc"
