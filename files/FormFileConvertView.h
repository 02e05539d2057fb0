#pragma once
// The conversion page (page 15): the rows of a CAD list, and after a
// conversion run the stacks, components and panel built from them, each
// in a table of nine rows a page over the conversion that the machine
// holds. Its keys set the options, convert, edit, renumber, turn, assign
// heads, change the panel and save the result as a program.
// FormFileConvertView.cpp: tables, tabs and sorting (the paging and the
// Save blink are the program tables' own);
// FormFileConvertOps.cpp: the operations of the keys.

#include "program/ProgramRecords.h"
#include "shell/ProgramTablesPage.h"

class AeroButton;
class ProgramFileEditMgr;
class QTableWidget;
namespace Ui { class FormFileConvertView; }

class FormFileConvertView : public ProgramTablesPage
{
    Q_OBJECT

public:
    enum { kTabCsv = 0, kTabStacks = 1, kTabComponents = 2, kTabPanel = 3 };

    explicit FormFileConvertView(QWidget* parent = nullptr);
    ~FormFileConvertView() override;

    // The table kind a tab shows (components for any other tab).
    static S32 KindOfTab(int tab);
    // The page of the record editor of a tab.
    static int EditorPageOfTab(int tab);
    int CurrentTab() const;

    Ui::FormFileConvertView* ui;
    AeroButton* m_pBtnEdit = nullptr;
    AeroButton* m_pBtnDel = nullptr;
    AeroButton* m_pBtnFun3 = nullptr;
    AeroButton* m_pBtnFun4 = nullptr;
    AeroButton* m_pBtnFun5 = nullptr;
    AeroButton* m_pBtnFun6 = nullptr;
    QTableWidget* m_pTables[4] = {};
    S_ConvertSet m_convertSet;
    bool m_bConverted = false;

public slots:
    void OnTcnSelchangeTab1();
    void cellClicked(int row, int column);
    void OnListSelChange();
    void OnSTHeaderClicked(int column);
    void OnECHeaderClicked(int column);
    void btnEditClicked();
    void btnDelClicked();
    void btnFun3Clicked();
    void btnFun4Clicked();
    void btnFun5Clicked();
    void btnFun6Clicked();
    void btnSaveClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramFileEditMgr* Manager() const override;
    int CurrentKind() const override;
    QTableWidget* TableOfKind(int kind) const override;
    void RefreshTable() override;
    bool IsWorkSaved() const override;

    void BuildButtons();
    void InitTables();
    void RefreshCurrentTable();
    void FillCsvTable();
    void FillStackTable();
    void FillComponentTable();
    void FillPanelTable();
    void FillPanelCoordTable();
    void FillPanelArrayTable();
    // Removes the rows and inserts the rows of the page shown, each with
    // its items from `texts` (record index, column).
    template <typename Texts>
    void FillRows(S32 kind, int count, Texts texts);
    void UpdateTabButtons() override;
    void UpdateNavButtons();
    void SyncCursorFromTable();
    void ChangeStackNumber();
    // Confirms a turn of the current stack's components ("料栈:3,器件:R0603 ...").
    bool ConfirmStackTurn(const QString& what);
    // After an operation that changed the conversion's program tables.
    void AfterChange();
    static ProgramFileEditMgr* Conversion();
};
