#pragma once
// The file browser (page 20): every file of "Files", ten a page, with
// delete, copy under a new name and rename. The list shows names in lower
// case; each row keeps the name on disk, by which the file is handled.

#include "shell/FileListItem.h"

#include <QVector>
#include <QWidget>

class AeroButton;
namespace Ui { class FormFileView; }

class FormFileView : public QWidget
{
    Q_OBJECT

public:
    enum { kRowsPerPage = 10 };

    explicit FormFileView(QWidget* parent = nullptr);
    ~FormFileView() override;

    // First list index of the last page (0 for an empty list).
    int LastPageStart() const;

    Ui::FormFileView* ui;
    AeroButton* m_pBtnDel = nullptr;
    AeroButton* m_pBtnCopy = nullptr;
    AeroButton* m_pBtnRename = nullptr;
    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    qint32 m_nFileCount = 0;
    qint32 m_nPageStart = 0;
    qint32 m_nCursor = 0;
    QVector<S_FileListItem> m_vecFiles;

private slots:
    void btnDelClicked();
    void btnCopyClicked();
    void btnRenameClicked();
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();
    void cellClicked(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadFileList(const QString& dir);
    void SetupTable();
    void FillTable();
    void UpdatePageButtons();
    void UpdateFileButtons();
    void SelectCursorRow();
    // The selected row, after taking the table's current row as the
    // cursor; null when it names no listed file.
    const S_FileListItem* TakeSelection();
    // Rescans and selects the file listed as `name` (lower case) when
    // there is one; then refreshes keys and table.
    void ReloadSelecting(const QString& name);
    static QString FilePath(const QString& fileName);
};
