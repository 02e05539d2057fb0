#pragma once
// The program edit page (page 4): the program held by the edit manager in
// five read-only tables (components, stacks, IC trays, panels, PCB points),
// nine rows a page, with New, Insert, Delete, Edit, Calib, Type and Save for
// the table of the current tab. Every change goes into the edit manager at
// once; only Save (which New, Insert and Delete end with) writes files.
//
// Implemented in:
//   FormFileEditView.cpp        construction, show, blink, tabs, buttons, paging
//   FormFileEditViewTables.cpp  the five tables and the header sorts
//   FormFileEditViewPcb.cpp     the PCB reference points
//   FormFileEditViewOps.cpp     New, Insert, Delete, Edit, Calib, Type, Save

#include "core/base/Tool.h"
#include "program/ProgramRecords.h"

#include <QVector>
#include <QWidget>

class AeroButton;
class ProgramFileEditMgr;
class QTableWidget;
class QTableWidgetItem;
namespace Ui { class FormFileEditView; }

class FormFileEditView : public QWidget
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
    AeroButton* m_pBtnSave = nullptr;
    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;
    QTableWidget* m_pTables[TAB_COUNT] = {};
    int m_nTimerId = 0;
    // Components already taken as PCB reference points.
    QVector<S32> m_vecPickedEc;

    // Direction of the next header sort of the component and stack tables.
    static bool s_bEcSortAscending;
    static bool s_bStSortAscending;
    // The Save blink phase.
    static bool s_bBlinkPhase;

private slots:
    void btnNewClicked();
    void btnInsertClicked();
    void btnDeleteClicked();
    void btnEditClicked();
    void btnCalibClicked();
    void btnTypeClicked();
    void btnSaveClicked();
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();
    void OnTcnSelchangeTab1();
    void OnListSelChange();
    void cellClicked(int row, int column);
    void OnECHeaderClicked(int column);
    void OnSTHeaderClicked(int column);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    static ProgramFileEditMgr* Program();
    int CurrentKind() const;

    void InitView();
    // The page title with the program's name; on the stack tab, while the
    // system stack offsets are in use, followed by a note saying so.
    void UpdateTitle();
    void InitButtons();
    void InitIcTrays();
    void UpdateTabButtons();
    void UpdateButtons();
    void SyncCursor();
    void SetCursorFromTable(int kind);
    void SelectCursorRow(int kind);
    void FindNearestComponent(int corner, S_EComponent& rec);
    // The shift of reference point 1 (along Y) or 2 (along X) to the last
    // board of an array, in 0.01 mm; -1 when there is none.
    int GetArrayOffset(int which, qint64 offset[2]) const;

    // Rows the view pages through: the panel records of an array panel
    // (the edit manager counts them as one row), else the table's count.
    static int ViewRowCount(int kind);
    static bool IsArrayPanelKind(int kind);
    // The edit manager's paging, over every panel record in array mode.
    static int ViewCursorUp(int kind);
    static int ViewCursorDown(int kind);
    static int ViewPageUp(int kind);
    static int ViewPageDown(int kind);
    static int ViewLastPageStart(int kind);
    // Page start and cursor on the last row of the view.
    static void ViewToLastRow(int kind);

    // Tables.
    void InitTables();
    void RefreshTable();
    void FillEcTable();
    void FillStTable();
    void FillIcTable();
    void FillPbTable();
    void FillPbCoordTable();
    void FillPbArrayTable();
    void FillPcbTable();
    void SetPbHeaders();
    // Rows to show of a paged table and a fresh row's height.
    int PageRows(int count, int kind) const;
    void InsertTableRow(QTableWidget* table, int row);

    // Operations.
    void ChangeStackNumber();
    void MakeSingleBoardCopy();
    void SetWorkFileSaved(bool saved);
    // The checks and the writes of Save; true when everything was written.
    bool SaveProgram();
};
