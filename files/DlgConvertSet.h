#pragma once
// The options of the next conversion of a CAD list: top or bottom layer,
// mirroring of the bottom layer, two heads. Each opening starts from the
// top layer without mirroring; the two-head choice starts from the main
// window's last accepted one. The caller reads the three members after
// exec() returned 1.

#include <QDialog>

class AeroButton;
namespace Ui { class DlgConvertSet; }

class DlgConvertSet : public QDialog
{
    Q_OBJECT

public:
    explicit DlgConvertSet(QWidget* parent = nullptr);
    ~DlgConvertSet() override;

    Ui::DlgConvertSet* ui;
    AeroButton* m_pBtnTop = nullptr;
    AeroButton* m_pBtnBottom = nullptr;
    AeroButton* m_pBtnBottomMirror = nullptr;
    AeroButton* m_pBtnDoubleHead = nullptr;
    AeroButton* m_pBtnOk = nullptr;
    AeroButton* m_pBtnCancel = nullptr;
    bool top = true;
    bool bottomMirror = false;
    bool useDoubleHead = false;

private slots:
    void btnTopClicked();
    void btnBottomClicked();
    void btnBottomMirrorClicked();
    void btnUseDbHeadClicked();

private:
    // The mirror key works only for the bottom layer; a tick marks each
    // option in force.
    void ApplyRules();
};
