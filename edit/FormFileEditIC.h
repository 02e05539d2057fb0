#pragma once
// The IC tray editor (page 8): one IC tray of the program being edited;
// the centres of its first and last element (typed or taught), its
// element counts and the element the placement starts with, beside a
// picture of the tray.

#include "edit/FormRecordEditor.h"

class QLabel;
namespace Ui { class FormFileEditIC; }

class FormFileEditIC : public FormRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileEditIC(QWidget* parent = nullptr);
    ~FormFileEditIC() override;

    Ui::FormFileEditIC* ui;
    QLabel* m_pPicture = nullptr;
    S_ICTray m_record;
    AeroButton* m_pBtnSTID = nullptr;
    AeroButton* m_pBtnFECCX = nullptr;
    AeroButton* m_pBtnFECCY = nullptr;
    AeroButton* m_pBtnEECCX = nullptr;
    AeroButton* m_pBtnEECCY = nullptr;
    AeroButton* m_pBtnStartICNo = nullptr;
    AeroButton* m_pBtnNumX = nullptr;
    AeroButton* m_pBtnNumY = nullptr;
    AeroButton* m_pBtnCoordOrient = nullptr;
    AeroButton* m_pBtnCoordOrientEnd = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void btnSTIDClicked();
    void btnFECCXClicked();
    void btnFECCYClicked();
    void btnEECCXClicked();
    void btnEECCYClicked();
    void btnStartICNoClicked();
    void btnNumXClicked();
    void btnNumYClicked();
    void btnCoordOrientClicked();
    void btnCoordOrientEndClicked();

private:
    void CreateButtons();
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    // A centre field within [lo, hi] (0.01 mm).
    void EnterCentre(AeroButton* button, QLabel* label, const QString& format, qint32 lo, qint32 hi, S32* field);
    void EnterCount(AeroButton* button, QLabel* label, S32* field);
    void TeachCentre(S32* x, S32* y, AeroButton* bx, AeroButton* by);
};
