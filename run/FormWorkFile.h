#pragma once
// The work-file page (page id 2): the placement programs (".dpv") of the
// directory "Files", nine a page, with New, Delete, Edit and Load. The
// chosen file is remembered in the main window and in "workfile.ini".
// Load makes the chosen program the program of the run, sends its run data
// to the controller and opens the run page (FormWorkFileLoad.cpp).

#include "shell/FileListItem.h"

#include <QVector>
#include <QWidget>

class AeroButton;
namespace Ui { class FormWorkFile; }

class FormWorkFile : public QWidget
{
    Q_OBJECT

public:
    enum { kRowsPerPage = 9 };

    explicit FormWorkFile(QWidget* parent = nullptr);
    ~FormWorkFile() override;

    // The selected index of m_vecFiles, or -1 when the selection names no
    // listed file.
    int SelectedIndex() const;

    // The chosen file as "workfile.ini" keeps it, read at start-up; empty
    // when none is kept.
    static QString StoredWorkFile();

    Ui::FormWorkFile* ui;
    AeroButton* m_pBtnNew = nullptr;
    AeroButton* m_pBtnDel = nullptr;
    AeroButton* m_pBtnEdit = nullptr;
    AeroButton* m_pBtnLoad = nullptr;
    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    qint32 m_nFileCount = 0;
    qint32 m_nPageTop = 0;
    qint32 m_nPageRow = 0;
    // Set by Load: true when it started a new run, false when it resumed
    // one. The run-data thread reads it.
    bool m_bNewRun = false;
    QVector<S_FileListItem> m_vecFiles;

public slots:
    void btnConvertClicked();
    void btnNewClicked();
    void btnDelClicked();
    void btnEditClicked();
    void btnLoadClicked();
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();
    void cellClicked(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The ".dpv" files of `dir` below the working directory, sorted by
    // name ignoring case, shown in lower case.
    void ScanWorkFiles(const QString& dir);
    void RestoreSelection(const QString& name);
    void SetupTable();
    void FillTable();
    void RefreshPagingButtons();
    void RefreshFileButtons();
    void RememberSelection();
    void SelectRow(int row);
    // First index of the last page.
    int LastPageTop() const;
    // Selects the file shown as `name`; false (nothing changed) when none is.
    bool SelectByName(const QString& name);
    // Creates an empty file of that name in "Files" unless one exists.
    // False, with the system's reason in `error`, when it could not be made.
    static bool CreateEmptyFile(const QString& fileName, QString* error = nullptr);
    // CreateEmptyFile, and the reason shown to the operator when it failed.
    void CreateOrTell(const QString& fileName);
    // The edit manager's stack offsets from the controller's table copy.
    static void TakeSysStackOffsets();
    // Load helpers (FormWorkFileLoad.cpp).
    bool SendRunData();
};
