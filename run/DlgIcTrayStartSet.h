#pragma once
// Chooses, during production, the element of an IC tray at which the
// machine takes its next IC: the loaded program's IC trays one at a time,
// and the chosen start element written into the controller
// ("StationStep_" and the tray's stack number). The program itself is not
// changed, so every opening shows the program's start elements again.

#include "program/ProgramRecords.h"

#include <QDialog>

class AeroButton;
namespace Ui { class DlgIcTrayStartSet; }

class DlgIcTrayStartSet : public QDialog
{
    Q_OBJECT

public:
    explicit DlgIcTrayStartSet(QWidget* parent = nullptr);
    ~DlgIcTrayStartSet() override;

    Ui::DlgIcTrayStartSet* ui;
    AeroButton* m_pBtnLeft = nullptr;
    AeroButton* m_pBtnRight = nullptr;
    AeroButton* m_pBtnStNo = nullptr;
    AeroButton* m_pBtnIcStart = nullptr;
    AeroButton* m_pBtnClose = nullptr;
    S_ICTray m_stTray;
    qint32 m_nTrayIndex = 0;
    qint32 m_nTrayCount = 0;

public slots:
    void btnLeftClicked();
    void btnRightClicked();
    void btnSTNoClicked();
    void btnICStartClicked();

private:
    void RefreshTrayButtons();
    void ShowTray();
};
