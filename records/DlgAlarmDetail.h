#pragma once
// The detail of one active alarm, with one key, "确认", that clears it: the
// clear is logged as a system event and the alarm leaves the event log
// writer's active list. The caller gives the alarm's index in that list.

#include "shell/FramedDialog.h"

class AeroButton;
namespace Ui { class DlgAlarmDetail; }

class DlgAlarmDetail : public FramedDialog
{
    Q_OBJECT
public:
    explicit DlgAlarmDetail(QWidget* parent = nullptr);
    ~DlgAlarmDetail() override;

    void SetAlarmIndex(int index);

    Ui::DlgAlarmDetail* ui;
    AeroButton* m_pBtnConfirm;
    int m_nAlarmIndex = 0;

public slots:
    void BtnCloseClicked();

protected:
    void showEvent(QShowEvent* event) override;
};
