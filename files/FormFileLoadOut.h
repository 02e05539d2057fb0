#pragma once
// The export page (page 22): programs or CAD lists of "Files" copied to the
// removable disk's root.

#include "files/FileTransferPage.h"

namespace Ui { class FormFileLoadOut; }

class FormFileLoadOut : public FileTransferPage
{
    Q_OBJECT

public:
    explicit FormFileLoadOut(QWidget* parent = nullptr);
    ~FormFileLoadOut() override;

    Ui::FormFileLoadOut* ui;

private slots:
    void btnLoadOutAllClicked();
    void btnLoadOutClicked();
};
