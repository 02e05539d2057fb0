#pragma once
// The CSV list (page 14): the CAD component lists of "Files", ten a page.
// Open reads the chosen list into a new conversion and shows the
// conversion page; Delete removes the list.

#include "files/FileTablePage.h"

namespace Ui { class FormConvertFile; }

class FormConvertFile : public FileTablePage
{
    Q_OBJECT

public:
    explicit FormConvertFile(QWidget* parent = nullptr);
    ~FormConvertFile() override;

    Ui::FormConvertFile* ui;
    AeroButton* m_pBtnConvert = nullptr;
    AeroButton* m_pBtnDel = nullptr;

private slots:
    void btnConvertClicked();
    void btnDelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool Lists(const QFileInfo& file) const override;
    void UpdateButtons() override;

private:
    void UpdateFileButtons();
};
