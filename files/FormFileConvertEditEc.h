/*
 * Declares a record editor that works on its own copy of one component and fills in the load,
 * show, store and connect steps of its base class. The slots change the copy and commit it.
 */
#pragma once
// The converted component editor (page 17): one component of the converted
// program, its head, stack, angle, speed and height and its three switches.

#include "files/ConvertRecordEditor.h"

class FormFileConvertEditEc : public ConvertRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileConvertEditEc(QWidget* parent = nullptr);

    // Working copy of the record at m_nIndex; the program sees a change only once it is stored.
    S_EComponent m_record;
    AeroButton* m_pBtnPHead = nullptr;
    AeroButton* m_pBtnStation = nullptr;
    AeroButton* m_pBtnAngle = nullptr;
    AeroButton* m_pBtnHeight = nullptr;
    AeroButton* m_pBtnSpeed = nullptr;
    AeroButton* m_pBtnSkip = nullptr;
    AeroButton* m_pBtnForbidVC = nullptr;
    AeroButton* m_pBtnUseVision = nullptr;

private slots:
    void btnPHeadClicked();
    void btnStationClicked();
    void btnAngleClicked();
    void btnHeightClicked();
    void btnSpeedClicked();
    void btnSkipClicked();
    void btnForbidVCClicked();
    void btnUseVisionClicked();

private:
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    // Flips one flag bit of m_record.Skip, then redraws and commits.
    void Toggle(quint16 bit);

    // Kept because their texts serve as the names in the entry prompts; the switches ask for no
    // value and need none.
    QLabel* m_pLabelPHead = nullptr;
    QLabel* m_pLabelStation = nullptr;
    QLabel* m_pLabelAngle = nullptr;
    QLabel* m_pLabelHeight = nullptr;
    QLabel* m_pLabelSpeed = nullptr;
};
