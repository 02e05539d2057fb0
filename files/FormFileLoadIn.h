#pragma once
// The import page (page 21): programs or CAD lists of the removable disk's
// root copied into "Files".

#include "files/FileTransferPage.h"

namespace Ui { class FormFileLoadIn; }

class FormFileLoadIn : public FileTransferPage
{
    Q_OBJECT

public:
    explicit FormFileLoadIn(QWidget* parent = nullptr);
    ~FormFileLoadIn() override;

    Ui::FormFileLoadIn* ui;

private slots:
    void btnLoadInAllClicked();
    void btnLoadInClicked();
};
