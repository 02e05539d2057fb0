#pragma once
// What the file browser and the CSV list share: the files of "Files" in a
// table of ten rows a page, shown in lower case beside the name on disk,
// and the four keys that move the selection across the pages. Each page
// adds its own keys and says which files it lists.

#include "shell/FileListItem.h"

#include <QVector>
#include <QWidget>

class AeroButton;
class QFileInfo;
class QLayout;
class QTableWidget;

class FileTablePage : public QWidget
{
    Q_OBJECT

public:
    enum { kRowsPerPage = 10 };

    ~FileTablePage() override;

    // First list index of the last page (0 for an empty list).
    int LastPageStart() const;

    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    qint32 m_nFileCount = 0;
    qint32 m_nPageStart = 0;
    qint32 m_nCursor = 0;
    QVector<S_FileListItem> m_vecFiles;

protected:
    // The table and the layouts that receive the paging keys.
    struct Places {
        QTableWidget* table;
        QLayout* pageUp;
        QLayout* up;
        QLayout* down;
        QLayout* pageDown;
    };
    explicit FileTablePage(QWidget* parent);
    // Creates, places and connects the paging keys and the table's clicks.
    void BuildPaging(const Places& places);

    // Whether a regular file of "Files" is listed.
    virtual bool Lists(const QFileInfo& file) const = 0;
    // Runs after every move of the selection.
    virtual void UpdateButtons() = 0;

    void LoadFileList(const QString& dir);
    // `margin`: pixels of the table's width left out of the four columns.
    void SetupTable(int margin);
    void FillTable();
    void UpdatePageButtons();
    void SelectCursorRow();
    // Index of the selection in m_vecFiles, -1 when it names no file.
    int SelectedIndex() const;
    // After a file was removed from the list: keeps the selection on a
    // listed file, moving it up across a page edge when needed.
    void KeepSelectionAfterRemoval();
    // Selects the entry listed as `name` when there is one.
    void SelectByName(const QString& name);
    static QString FilePath(const QString& fileName);

    QTableWidget* m_pTable = nullptr;
    // Whether rows say they are CAD lists (the browser leaves them unmarked).
    bool m_bMarkCsv = false;

protected slots:
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();
    void cellClicked(int row, int column);
};
