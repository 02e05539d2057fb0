#pragma once
// The converted stack editor (page 18): one stack of the converted program,
// its id, offsets, feed pitch, head, height, speed and three switches. The
// head, height, speed and switches of a stack are its components' too: each
// accepted change reaches every component of the stack at once.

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

    // The stack ids an entry takes: those the conversion page renumbers to.
    static bool IsStackId(qint64 id);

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
    void Toggle(qint16 bit);

    QLabel* m_pLabelStation = nullptr;
    QLabel* m_pLabelX = nullptr;
    QLabel* m_pLabelY = nullptr;
    QLabel* m_pLabelFeedRates = nullptr;
    QLabel* m_pLabelPHead = nullptr;
    QLabel* m_pLabelHeight = nullptr;
    QLabel* m_pLabelSpeed = nullptr;
};
