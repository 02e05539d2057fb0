#pragma once
// The stack editor (page 5): one material stack of the program being
// edited. Offsets, feed pitch, sizes and tape pull speed belong to the
// stack; name, speed, height, head, angle compensation and the four
// switches are copied to every component of the stack after a
// confirmation. While the system stack offsets are in use the offsets
// shown, typed and taught are the system ones of the stack.

#include "edit/FormRecordEditor.h"

namespace Ui { class FormFileEditST; }

class FormFileEditST : public FormRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileEditST(QWidget* parent = nullptr);
    ~FormFileEditST() override;

    Ui::FormFileEditST* ui;
    S_Station m_record;
    // The system offset of the stack while system offsets are in use.
    qint32 m_nSysDevX = 0;
    qint32 m_nSysDevY = 0;
    quint8 m_nSkip = 0;
    quint8 m_nForbidVC = 0;
    quint8 m_nUseVision = 0;
    quint8 m_nSingleMount = 0;
    AeroButton* m_pBtnSTID = nullptr;
    AeroButton* m_pBtnOffsetX = nullptr;
    AeroButton* m_pBtnOffsetY = nullptr;
    AeroButton* m_pBtnFeed = nullptr;
    AeroButton* m_pBtnFeedType = nullptr;
    AeroButton* m_pBtnExplain = nullptr;
    AeroButton* m_pBtnSpeed = nullptr;
    AeroButton* m_pBtnHeight = nullptr;
    AeroButton* m_pBtnHead = nullptr;
    AeroButton* m_pBtnAngleCP = nullptr;
    AeroButton* m_pBtnSizeX = nullptr;
    AeroButton* m_pBtnSizeY = nullptr;
    AeroButton* m_pBtnHeightTake = nullptr;
    AeroButton* m_pBtnDelayTake = nullptr;
    AeroButton* m_pBtnPullSpeed = nullptr;
    AeroButton* m_pBtnSkip = nullptr;
    AeroButton* m_pBtnForbidVC = nullptr;
    AeroButton* m_pBtnUseVision = nullptr;
    AeroButton* m_pBtnSingleMount = nullptr;
    AeroButton* m_pBtnCoordOrient = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void btnSTIDClicked();
    void btnOffsetXClicked();
    void btnOffsetYClicked();
    void btnFeedClicked();
    void btnFeedTypeClicked();
    void btnExplainClicked();
    void btnSpeedClicked();
    void btnHeightClicked();
    void btnHeadClicked();
    void btnAngleCPClicked();
    void btnSizeXClicked();
    void btnSizeYClicked();
    void btnHeightTakeClicked();
    void btnDelayTakeClicked();
    void btnPullSpeedClicked();
    void btnSkipClicked();
    void btnForbidVCClicked();
    void btnUseVisionClicked();
    void btnSingleMountClicked();
    void btnCoordOrientClicked();

private:
    static bool SysOffsetsInUse();
    void CreateButtons();
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    void ShowOffsets();
    void EnterOffset(bool y);
    void EnterSize(bool y);
    bool ConfirmStackWide();
    // Commits and copies the field to the stack's components.
    void CommitStackWide(int field);
    void Toggle(quint8& flag, AeroButton* button);
};
