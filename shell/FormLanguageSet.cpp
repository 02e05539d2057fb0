/*
 * Switches the program's language while it runs. Each of the three keys passes its own index to
 * ChangeLanguage, which works on state the page does not own: the global g_nLanguage, the main
 * window's translator and the settings file. UpdateLanguageMarks then reads g_nLanguage back to
 * place the mark and fetches the captions through tr(), so the index and the translator both have
 * to be in place before it runs.
 */
#include "shell/FormLanguageSet.h"

#include "core/SystemSettings.h"
#include "core/base/Tool.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "ui_FormLanguageSet.h"

#include <QCoreApplication>
#include <QIcon>

FormLanguageSet::FormLanguageSet(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FormLanguageSet)
{
    ui->setupUi(this);
    m_pBtnChinese = new AeroButton(tr("简体中文"));
    m_pBtnEnglish = new AeroButton(tr("英文"));
    m_pBtnTaiwan = new AeroButton(tr("繁体中文"));
    ui->verticalLayout_4->addWidget(m_pBtnChinese);
    ui->verticalLayout_5->addWidget(m_pBtnEnglish);
    ui->verticalLayout_2->addWidget(m_pBtnTaiwan);

    connect(m_pBtnChinese, &QAbstractButton::clicked, this, &FormLanguageSet::btnChangeToChineseClicked);
    connect(m_pBtnEnglish, &QAbstractButton::clicked, this, &FormLanguageSet::btnChangeToEnglishClicked);
    connect(m_pBtnTaiwan, &QAbstractButton::clicked, this, &FormLanguageSet::btnChangeToTaiwanClicked);

    UpdateLanguageMarks();
}

FormLanguageSet::~FormLanguageSet()
{
    // This frees the struct of widget pointers, not the widgets. The keys deleted below detach
    // from their parent, so QWidget's destructor does not delete them a second time.
    delete ui;
    delete m_pBtnChinese;
    delete m_pBtnEnglish;
    delete m_pBtnTaiwan;
}

void FormLanguageSet::showEvent(QShowEvent* event)
{
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(kPageLanguageSet);
    QWidget::showEvent(event);
}

void FormLanguageSet::UpdateLanguageMarks()
{
    const QIcon yes(QStringLiteral("://image/yes.png"));
    AeroButton* marked = g_nLanguage == Tool::LANGUAGE_CHINESE   ? m_pBtnChinese
                         : g_nLanguage == Tool::LANGUAGE_ENGLISH ? m_pBtnEnglish
                                                                 : m_pBtnTaiwan;
    // The empty icon takes away the old mark; without it a second call would leave two keys
    // marked.
    for (AeroButton* b : {m_pBtnChinese, m_pBtnEnglish, m_pBtnTaiwan})
        b->setIcon(b == marked ? yes : QIcon());

    m_pBtnChinese->setText(tr("简体中文"));
    m_pBtnEnglish->setText(tr("英文"));
    m_pBtnTaiwan->setText(tr("繁体中文"));

    if (g_pFormSmt)
        g_pFormSmt->RetranslateHomePage();
}

void FormLanguageSet::ChangeLanguage(int language)
{
    FormSmt* window = g_pFormSmt;
    // A press on the language already in use ends here: no file is loaded again and the page stays
    // open.
    if (!window || g_nLanguage == language)
        return;
    g_nLanguage = language;
    // A file that does not load leaves the translator empty; the texts then
    // come from the start-up translator or the source texts.
    window->m_translator.load(Tool::GetLanguageFile(language));
    SettingsFile().setValue(SettingsKeys::Language(), Tool::GetLanguageName(language));
    // Installed again, it is consulted first.
    QCoreApplication::installTranslator(&window->m_translator);
    UpdateLanguageMarks();
    // GoHome deletes this page once control is back in the event loop;
    // nothing of the page is used after it.
    window->GoHome();
}

void FormLanguageSet::btnChangeToChineseClicked()
{
    ChangeLanguage(Tool::LANGUAGE_CHINESE);
}

void FormLanguageSet::btnChangeToEnglishClicked()
{
    ChangeLanguage(Tool::LANGUAGE_ENGLISH);
}

void FormLanguageSet::btnChangeToTaiwanClicked()
{
    ChangeLanguage(Tool::LANGUAGE_TAIWAN);
}
