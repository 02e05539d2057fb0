// The top row of the main window: title, Alarm, Main, Info and Back, the
// help dialog, and the shut-down question.

#include "shell/FormSmt.h"

#include "core/Machine.h"
#include "core/OperatorDialogs.h"
#include "core/base/HelpInfo.h"
#include "shell/AeroButton.h"
#include "shell/DlgHelpInfo.h"
#include "shell/PageTable.h"
#include "ui_FormSmt.h"

#include <QApplication>
#include <QIcon>

void FormSmt::CreateTopButtons()
{
    m_pBtnAlarm = new AeroButton(QIcon(QStringLiteral("://image/alarm.png")), QString());
    m_pBtnMain = new AeroButton(QIcon(QStringLiteral("://image/page_main.png")), QString());
    m_pBtnInfo = new AeroButton(QIcon(QStringLiteral("://image/page_info.png")), QString());
    m_pBtnBefore = new AeroButton(QIcon(QStringLiteral("://image/page_before.png")), QString());
    m_pBtnInfo->setFixedSize(48, 48);
    m_pBtnBefore->setFixedSize(48, 48);
    m_pBtnMain->setFixedSize(48, 48);
    ui->verticalLayout_0->addWidget(m_pBtnAlarm);
    ui->verticalLayout_2->addWidget(m_pBtnMain);
    ui->verticalLayout_3->addWidget(m_pBtnInfo);
    ui->verticalLayout_1->addWidget(m_pBtnBefore);
    m_pBtnMain->hide();
    m_pBtnInfo->hide();
    connect(m_pBtnAlarm, &QAbstractButton::clicked, this, &FormSmt::OnClickedBtnAlarm);
    connect(m_pBtnMain, &QAbstractButton::clicked, this, &FormSmt::OnClickedBtnMain);
    connect(m_pBtnInfo, &QAbstractButton::clicked, this, &FormSmt::OnClickedBtnInfo);
    connect(m_pBtnBefore, &QAbstractButton::clicked, this, &FormSmt::OnClickedBtnBefore);
}

void FormSmt::DeleteTopButtons()
{
    delete m_pBtnInfo;
    m_pBtnInfo = nullptr;
    delete m_pBtnMain;
    m_pBtnMain = nullptr;
    delete m_pBtnBefore;
    m_pBtnBefore = nullptr;
    delete m_pBtnAlarm;
    m_pBtnAlarm = nullptr;
}

void FormSmt::SetPageTitle(int pageId, const QString& suffix)
{
    // Chinese titles run straight into the file name; a title that ends in
    // a Latin word (English) is kept apart from it by a space.
    QString title = PageTitle(pageId);
    if (!suffix.isEmpty() && !title.isEmpty() && title.back().isLetterOrNumber()
        && title.back().unicode() < 0x2E80)
        title += QLatin1Char(' ');
    ui->label->setText(title + suffix);
}

QString FormSmt::PageTitle(int pageId)
{
    return PageTable::Title(pageId);
}

void FormSmt::UpdateTopButtons()
{
    ui->label_logo->hide();
    const S_TopButtons b = PageTable::TopButtons(m_curPage.pageId);
    m_pBtnAlarm->setVisible(b.alarm);
    m_pBtnMain->setVisible(b.main);
    m_pBtnInfo->setVisible(b.info);
    m_pBtnBefore->setVisible(b.back);
    ui->label_logo->setVisible(b.logo);
}

void FormSmt::RefreshTopButtons()
{
    m_pBtnAlarm->update();
    m_pBtnInfo->update();
    m_pBtnBefore->update();
    m_pBtnMain->update();
}

void FormSmt::FillHelpTexts()
{
    HelpInfo::InitHelpInfo();
}

QString FormSmt::HelpText(int helpId)
{
    return g_HelpInfo.GetHelpText(helpId);
}

QString FormSmt::CurrentHelpText()
{
    FillHelpTexts();
    const int helpId = HelpInfo::HelpIdOfPage(m_curPage.pageId);
    return helpId > 0 ? HelpText(helpId) : QString();
}

void FormSmt::OnClickedBtnInfo()
{
    DlgHelpInfo dlg(this);
    dlg.m_strText = CurrentHelpText();
    dlg.exec();
}

void FormSmt::OnClickedBtnAlarm()
{
    if (!g_pMachine)
        return;
    // Refused while paused too, as the tick disables the key: a page over a
    // paused run would miss the placement the pause lets finish. The key
    // is still enabled between a start and the next tick.
    if (g_pMachine->IsRunning() || g_pMachine->IsPaused()) {
        ShowOperatorTip(tr("请先停止机器运行！"));
        return;
    }
    OpenAlarmPage();
}

void FormSmt::OnClickedBtnShutDown()
{
    if (AskOperatorConfirm(tr("退出程序并关机？")))
        QApplication::closeAllWindows();
}

void FormSmt::OnCloseMainProgram()
{
    close();
    QCoreApplication::quit();
}
