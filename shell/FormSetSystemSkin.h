#pragma once
// The skin page (page 41): four colour skins, the main window's current one
// marked. A choice is kept in the main window and stored in SettingsFile
// (UIStyle/style); the page then returns to the home page and opens a new
// skin page showing the new mark.

#include <QWidget>

class AeroButton;
namespace Ui { class FormSetSystemSkin; }

class FormSetSystemSkin : public QWidget
{
    Q_OBJECT

public:
    explicit FormSetSystemSkin(QWidget* parent = nullptr);
    ~FormSetSystemSkin() override;

    Ui::FormSetSystemSkin* ui;
    AeroButton* m_pBtnGreen = nullptr;
    AeroButton* m_pBtnBlue = nullptr;
    AeroButton* m_pBtnGray = nullptr;
    AeroButton* m_pBtnCarnation = nullptr;
    AeroButton* m_pBtns[4] = {};

public slots:
    void btnGreenStyleClicked();
    void btnBlueStyleClicked();
    void btnGrayStyleClicked();
    void btnCarnationStyleClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetMarks(int skin);
    void ChooseSkin(int skin);
};
