#pragma once
// The file browser (page 20): every file of "Files", ten a page, with
// delete, copy under a new name and rename. The list shows names in lower
// case; each row keeps the name on disk, by which the file is handled.

#include "files/FileTablePage.h"

namespace Ui { class FormFileView; }

class FormFileView : public FileTablePage
{
    Q_OBJECT

public:
    explicit FormFileView(QWidget* parent = nullptr);
    ~FormFileView() override;

    Ui::FormFileView* ui;
    AeroButton* m_pBtnDel = nullptr;
    AeroButton* m_pBtnCopy = nullptr;
    AeroButton* m_pBtnRename = nullptr;

private slots:
    void btnDelClicked();
    void btnCopyClicked();
    void btnRenameClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool Lists(const QFileInfo& file) const override;
    void UpdateButtons() override;

private:
    void UpdateFileButtons();
    // The selected row, after taking the table's current row as the
    // cursor; null when it names no listed file.
    const S_FileListItem* TakeSelection();
    // Rescans and selects the file listed as `name` (lower case) when
    // there is one; then refreshes keys and table.
    void ReloadSelecting(const QString& name);
};
