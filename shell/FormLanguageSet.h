#pragma once
// The language page (page 35): Simplified Chinese, English and Traditional
// Chinese, the current language marked. A new choice loads its translation
// file into the main window's translator, installs it, stores the choice in
// SettingsFile (Language/language) and returns to the home page; every page
// built afterwards takes its texts in the new language.

#include <QWidget>

class AeroButton;
namespace Ui { class FormLanguageSet; }

class FormLanguageSet : public QWidget
{
    Q_OBJECT

public:
    explicit FormLanguageSet(QWidget* parent = nullptr);
    ~FormLanguageSet() override;

    // Marks the current language (g_nLanguage; any index but 0 and 1 marks
    // Traditional Chinese), sets the captions again through the translator
    // and has the home page set its texts again.
    void UpdateLanguageMarks();

    Ui::FormLanguageSet* ui;
    AeroButton* m_pBtnEnglish = nullptr;
    AeroButton* m_pBtnChinese = nullptr;
    AeroButton* m_pBtnTaiwan = nullptr;

public slots:
    void btnChangeToChineseClicked();
    void btnChangeToEnglishClicked();
    void btnChangeToTaiwanClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChangeLanguage(int language);
};
