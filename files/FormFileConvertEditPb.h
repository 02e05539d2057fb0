#pragma once
// The converted panel editor (page 19): one board of a coordinate panel
// (its offset), or the record of an array panel (its pitch and board
// counts).

#include "files/ConvertRecordEditor.h"

class FormFileConvertEditPb : public ConvertRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileConvertEditPb(QWidget* parent = nullptr);

    S_Panel m_record;
    int m_nPanelType = PANEL_COORD;
    AeroButton* m_pBtnId = nullptr;
    AeroButton* m_pBtnX = nullptr;
    AeroButton* m_pBtnY = nullptr;
    AeroButton* m_pBtnXNum = nullptr;
    AeroButton* m_pBtnYNum = nullptr;

private slots:
    void btnXClicked();
    void btnYClicked();
    void btnXNumClicked();
    void btnYNumClicked();

private:
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    void EnterOffset(bool y);
    void EnterCount(bool y);

    QLabel* m_pLabelX = nullptr;
    QLabel* m_pLabelY = nullptr;
    QLabel* m_pLabelXNum = nullptr;
    QLabel* m_pLabelYNum = nullptr;
};
