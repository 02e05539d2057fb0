#pragma once
// The CSV row editor (page 16): one row of the CAD list held by the
// conversion, its designator, footprint, comment and angle. A change takes
// effect at the next conversion run; the converted program stays as it is.

#include "files/ConvertRecordEditor.h"

class FormFileConvertEditCsv : public ConvertRecordEditor
{
    Q_OBJECT
public:
    explicit FormFileConvertEditCsv(QWidget* parent = nullptr);

    S_CsvRow m_row;
    AeroButton* m_pBtnDesign = nullptr;
    AeroButton* m_pBtnFootprint = nullptr;
    AeroButton* m_pBtnComment = nullptr;
    AeroButton* m_pBtnAngle = nullptr;

private slots:
    void btnDesignClicked();
    void btnFootprintClicked();
    void btnCommentClicked();
    void btnAngleClicked();

private:
    void LoadRecord() override;
    void ShowFields() override;
    void StoreRecord() override;
    void ConnectFields() override;
    void EnterText(AeroButton* button, QLabel* label, QString* field);

    QLabel* m_pLabelDesign = nullptr;
    QLabel* m_pLabelFootprint = nullptr;
    QLabel* m_pLabelComment = nullptr;
    QLabel* m_pLabelAngle = nullptr;
};
