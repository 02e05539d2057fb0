#pragma once
// The file menu (page 13): four keys to the CSV list, the file browser and
// the import and export pages. Import and export need a removable disk;
// they follow the main window's disk state at each show and every 500 ms.

#include <QWidget>

class AeroButton;
namespace Ui { class FormFileMgr; }

class FormFileMgr : public QWidget
{
    Q_OBJECT

public:
    explicit FormFileMgr(QWidget* parent = nullptr);
    ~FormFileMgr() override;

    Ui::FormFileMgr* ui;
    AeroButton* m_pBtnConvert = nullptr;
    AeroButton* m_pBtnLoadIn = nullptr;
    AeroButton* m_pBtnView = nullptr;
    AeroButton* m_pBtnLoadOut = nullptr;
    int m_nTimerId = 0;
    bool m_bDiskPresent = false;

private slots:
    void btnFileLoadInClicked();
    void btnFileViewClicked();
    void btnFileLoadOutClicked();
    void btnFileConvertClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EnableDiskKeys(bool present);
    static void Open(int pageId);
};
