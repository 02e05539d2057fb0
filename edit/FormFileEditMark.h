#pragma once
// The mark editor (page 9): the X and Y of the PCB calibration points the
// machine's calibration type uses (two or three); id and note are shown.

#include "edit/FormRecordEditor.h"

namespace Ui { class FormFileEditMark; }

class FormFileEditMark : public FormRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileEditMark(QWidget* parent = nullptr);
    ~FormFileEditMark() override;

    Ui::FormFileEditMark* ui;
    S_CalibPoint m_record;
    AeroButton* m_pBtnID = nullptr;
    AeroButton* m_pBtnExplain = nullptr;
    AeroButton* m_pBtnCoordX = nullptr;
    AeroButton* m_pBtnCoordY = nullptr;

protected slots:
    void btnLeftClicked() override;

private slots:
    void btnCoordXClicked();
    void btnCoordYClicked();

private:
    void CreateButtons();
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    void EnterCoordinate(bool y);
};
