#pragma once
// The panel editor (page 7): on a coordinate list one board a row (id and
// offset, the offset also taught); on an array the array row (pitch and
// board counts).

#include "edit/FormRecordEditor.h"

namespace Ui { class FormFileEditPB; }

class FormFileEditPB : public FormRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileEditPB(QWidget* parent = nullptr);
    ~FormFileEditPB() override;

    Ui::FormFileEditPB* ui;
    S_Panel m_record;
    int m_nPanelType = PANEL_COORD;
    AeroButton* m_pBtnPBID = nullptr;
    AeroButton* m_pBtnOffsetX = nullptr;
    AeroButton* m_pBtnOffsetY = nullptr;
    AeroButton* m_pBtnNumX = nullptr;
    AeroButton* m_pBtnNumY = nullptr;
    AeroButton* m_pBtnCoordOrient = nullptr;

private slots:
    void btnPBIDClicked();
    void btnOffsetXClicked();
    void btnOffsetYClicked();
    void btnNumXClicked();
    void btnNumYClicked();
    void btnCoordOrientClicked();

private:
    void CreateButtons();
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    void EnterOffset(bool y);
    void EnterCount(bool y);
};
