#pragma once
// The converted stack editor (page 18): one stack of the converted program,
// its id, offsets, feed pitch, head, height, speed and three switches. An
// accepted change of the head, height, speed or a switch passes that one
// field to every component of the stack at once; the other fields, and
// showing a stack, pass nothing (a component keeps a head of its own).

#include "files/ConvertRecordEditor.h"

class FormFileConvertEditSt : public ConvertRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileConvertEditSt(QWidget* parent = nullptr);

    S_Station m_stack;
    AeroButton* m_pBtnStation = nullptr;
    AeroButton* m_pBtnX = nullptr;
    AeroButton* m_pBtnY = nullptr;
    AeroButton* m_pBtnFeedRates = nullptr;
    AeroButton* m_pBtnPHead = nullptr;
    AeroButton* m_pBtnHeight = nullptr;
    AeroButton* m_pBtnSpeed = nullptr;
    AeroButton* m_pBtnSkip = nullptr;
    AeroButton* m_pBtnForbidVC = nullptr;
    AeroButton* m_pBtnUseVision = nullptr;

private slots:
    void btnStationClicked();
    void btnXClicked();
    void btnYClicked();
    void btnFeedRatesClicked();
    void btnPHeadClicked();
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
    void EnterOffset(bool y);
    // The question before a value that every component of the stack takes.
    bool ConfirmStackWide();
    // Commits the stack, then passes `field` to its components.
    void CommitStackWide(int field);
    void Toggle(qint16 bit);

    QLabel* m_pLabelStation = nullptr;
    QLabel* m_pLabelX = nullptr;
    QLabel* m_pLabelY = nullptr;
    QLabel* m_pLabelFeedRates = nullptr;
    QLabel* m_pLabelPHead = nullptr;
    QLabel* m_pLabelHeight = nullptr;
    QLabel* m_pLabelSpeed = nullptr;
};
