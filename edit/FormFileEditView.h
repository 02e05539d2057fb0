#pragma once
// The program edit page (page 4): the program held by the edit manager in
// five read-only tables (components, stacks, IC trays, panels, PCB points),
// nine rows a page, with New, Insert, Delete, Edit, Calib, Type and Save for
// the table of the current tab. Every change goes into the edit manager at
// once; only Save (which New, Insert and Delete end with) writes files.
//
// Implemented in:
//   FormFileEditView.cpp        construction, show, tabs, buttons, paging
//   FormFileEditViewTables.cpp  the five tables and the header sorts
//   FormFileEditViewPcb.cpp     the PCB reference points
//   FormFileEditViewOps.cpp     New, Insert, Delete, Edit, Calib, Type, Save

#include "core/base/Tool.h"
#include "program/ProgramRecords.h"
#include "shell/ProgramTablesPage.h"

#include <QVector>

class AeroButton;
class ProgramFileEditMgr;
class QTableWidget;
class QTableWidgetItem;
namespace Ui { class FormFileEditView; }

class FormFileEditView : public ProgramTablesPage
{
    Q_OBJECT

public:
    enum { TAB_COUNT = 5 };
    enum Tab { TAB_EC = 0, TAB_ST = 1, TAB_IC = 2, TAB_PB = 3, TAB_PCB = 4 };

    explicit FormFileEditView(QWidget* parent = nullptr);
    ~FormFileEditView() override;

    // Table kind of a tab (0, 1, 3, 2, 4); kind 0 for any other tab.
    static int TabKind(int tab);
    // Page id of the record editor of a tab.
    static int EditorPageId(int tab);
    // The PCB reference: the three stored mark points, or three components
    // picked from the component table.
    void UseMarkPoints();
    void UseComponentPoints();

    Ui::FormFileEditView* ui;
    AeroButton* m_pBtnNew = nullptr;
    AeroButton* m_pBtnInsert = nullptr;
    AeroButton* m_pBtnDelete = nullptr;
    AeroButton* m_pBtnEdit = nullptr;
    AeroButton* m_pBtnCalib = nullptr;
    AeroButton* m_pBtnType = nullptr;
    QTableWidget* m_pTables[TAB_COUNT] = {};
    // Components already taken as PCB reference points.
    QVector<S32> m_vecPickedEc;

    // Direction of the next header sort of the component and stack tables.
    static bool s_bEcSortAscending;
    static bool s_bStSortAscending;

private slots:
    void btnNewClicked();
    void btnInsertClicked();
    void btnDeleteClicked();
    void btnEditClicked();
    void btnCalibClicked();
    void btnTypeClicked();
    void btnSaveClicked();
    void OnTcnSelchangeTab1();
    void OnListSelChange();
    void cellClicked(int row, int column);
    void OnECHeaderClicked(int column);
    void OnSTHeaderClicked(int column);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static ProgramFileEditMgr* Program();
    ProgramFileEditMgr* Manager() const override;
    int CurrentKind() const override;
    QTableWidget* TableOfKind(int kind) const override;
    bool IsWorkSaved() const override;

    void InitView();
    // The page title with the program's name; on the stack tab, while the
    // system stack offsets are in use, followed by a note saying so.
    void UpdateTitle();
    void InitButtons();
    void InitIcTrays();
    void UpdateTabButtons() override;
    void UpdateButtons();
    void SyncCursor();
    void SetCursorFromTable(int kind);
    void FindNearestComponent(int corner, S_EComponent& rec);
    // The shift of reference point 1 (along Y) or 2 (along X) to the last
    // board of an array, in 0.01 mm; -1 when there is none.
    int GetArrayOffset(int which, qint64 offset[2]) const;

    // Rows the view pages through: the panel records of an array panel
    // (the edit manager counts them as one row), else the table's count.
    int ViewRowCount(int kind) const override;
    static bool IsArrayPanelKind(int kind);
    // The edit manager's paging, over every panel record in array mode.
    int ViewCursorDown(int kind) override;
    void ViewPageDown(int kind) override;
    int ViewLastPageStart(int kind) const override;
    // Page start and cursor on the last row of the view.
    void ViewToLastRow(int kind);

    // Tables.
    void InitTables();
    void RefreshTable() override;
    void FillEcTable();
    void FillStTable();
    void FillIcTable();
    void FillPbTable();
    void FillPbCoordTable();
    void FillPbArrayTable();
    void FillPcbTable();

    // Operations.
    void ChangeStackNumber();
    void MakeSingleBoardCopy();
    void SetWorkFileSaved(bool saved);
    // The checks and the writes of Save; true when everything was written.
    bool SaveProgram();
};
