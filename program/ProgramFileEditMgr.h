#pragma once
// A program being edited, or the result of converting a CAD component
// list, with the edit page's view state of every table kind.

#include "program/ProgramFileMgr.h"

#include <QPoint>

class ProgramFileEditMgr : public ProgramFileMgr
{
    Q_OBJECT
public:
    ProgramFileEditMgr();
    // A program file (csv false: the program, then both system stack
    // files), or a CAD component list (csv true) of the name. Both names
    // become the name; the calibration points get the ids 1, 2, 3.
    ProgramFileEditMgr(const QString& name, bool csv);
    ~ProgramFileEditMgr() override;

    // --- Editing (ProgramEditView.cpp, ProgramEditRecords.cpp,
    // ProgramEditStacks.cpp, ProgramChecks.cpp) ---------------------------
    enum { PAGE_ROWS = 9 };
    // Field codes of ApplyStackFieldToComponents.
    enum StackField {
        FIELD_HEIGHT = 0, FIELD_SPEED = 1, FIELD_STATUS = 2,
        FIELD_NOTE = 3, FIELD_HEAD = 4, FIELD_ANGLE_COMP = 5
    };

    // View state: page start (first visible row, 0 or a multiple of 9) and
    // cursor (row within the page, 0..8) of each table kind. The getters
    // give 0 and the setters -1 (nothing stored) for a kind outside 0..5;
    // the setters do not check the value against the table.
    S32 GetPageStart(S32 kind) const;
    S32 SetPageStart(S32 kind, S32 n);
    S32 GetCursor(S32 kind) const;
    S32 SetCursor(S32 kind, S32 n);
    S32 GetCurrentIndex(S32 kind) const;
    // First row of the last page: -9 for an empty table, 0 for 1..9 rows,
    // 9 for 10..18 rows ...
    S32 GetLastPageStart(S32 kind) const;
    S32 ResetView(S32 kind);
    void ResetPanelView();
    // 0 moved within the page, 1 the page changed, -1 not moved.
    S32 CursorUp(S32 kind);
    S32 CursorDown(S32 kind);
    // 0, or -1 when already on the first page.
    S32 PageUp(S32 kind);
    // The cursor stays unless the new page is shorter; always 0.
    S32 PageDown(S32 kind);
    S32 GoToLastPage(S32 kind);

    // Appends a default record of kind 0, 1 or 2 with the first free id and
    // makes it current on the last page. On an array panel the record is a
    // board to skip, boardNo; one already skipped is not added again (0).
    // -1 for another kind, or when no id is free (nothing added).
    S32 AddRecord(S32 kind, S32 boardNo);
    // A default component at pos (0.01 mm), as AddRecord(0, ...).
    S32 AddEcAtPosition(const QPoint& pos);
    // Inserts a default record with the first free id at the current row,
    // which then shows it (appended when the row is outside the table).
    // -1 for another kind, when no id is free, and for panels in array mode
    // (a record before the array definition would replace it).
    S32 InsertRecord(S32 kind);
    // Removes the current record of kind 0, 1, 2, 3 or 5 (a stack takes its
    // components and, for an IC-tray id, its IC trays along) and moves the cursor up.
    // -1 when there is no current record or for another kind.
    S32 DeleteCurrentRecord(S32 kind);
    // Removes the components of stack n and, for an IC-tray id (60..79),
    // its IC trays; the stack itself stays. 0.
    S32 DeleteStackComponents(S32 n);

    // Overwrite row n when it exists; nothing otherwise. A component whose
    // stack the program lacks gets a default stack of that id, named after
    // the component's Note.
    void SetEcRecord(S_EComponent rec, S32 n);
    void SetStackRecord(const S_Station& rec, S32 n);
    void SetPanelRecord(S_Panel rec, S32 n);
    void SetIcTrayRecord(S_ICTray rec, S32 n);
    void SetCsvRow(const S_CsvRow& rec, S32 n);
    void SetCalibPoint(const S_CalibPoint& pt, S32 n);
    // The system offset of the stack id held by stack n gets the record's
    // DeltX, DeltY (stack ids 1..100 only).
    void SetSysStackOffset(const S_Station& st, S32 n);
    // The system feed type of the stack id held by stack n.
    void SetSysFeedType(S32 value, S32 n);
    // The stack editor's commit, in place of the three calls above: stores
    // the stack at row n, then its feed type and (when storeSysOffset) its
    // offset in the system stack tables, both under the stack's committed
    // id (1..100).
    void CommitStackRecord(const S_Station& rec, S32 n, bool storeSysOffset);

    // IC trays follow the IC-tray stack ids (60..79).
    void AddIcTray(S32 stackId);
    void DeleteIcTrayById(S32 stackId);

    // Gives the current stack newId; a stack that already has newId takes
    // oldId, and the components of the two swap stack numbers. The IC tray
    // of oldId goes only when no stack keeps that id; a new IC-tray id
    // (60..79) sets FeedRates 0 and adds a tray unless one exists.
    void ChangeStackId(S32 oldId, S32 newId);
    // Copies one field of st to every component of stack st.ID (0..99).
    // The angle compensation keeps hundredths and wraps into -180..180
    // degrees (a full turn gives 0).
    void ApplyStackFieldToComponents(const S_Station& st, S32 field);
    // Head, height, speed and flags of the current stack to its components.
    void ApplyCurrentStackToComponents();
    // Every component named text takes stack stackId.
    void SetStationByNote(const QString& text, S32 stackId);
    // Turns the current stack's components by -90 or 180 degrees, into
    // -180..180, keeping hundredths.
    void RotateStackComponentsMinus90();
    void RotateStackComponents180();
    // Row of the first component named text; -1.
    S32 FindEcIndexByNote(const QString& text) const;

    // Record checks. True when a record of kind 0, 1 or 2 (every panel
    // record in array mode) has the id; true for another kind.
    bool IdExists(S32 kind, S32 id) const;
    // The same by table name "EC", "ST", "PB" or "ICTray" (exact); false
    // for another name.
    bool IdExistsIn(const QString& table, S32 id) const;
    // Smallest unused id from 1 to RecordLimits::kMaxComponentId
    // (components) or 99 (stacks, panels); -1 when all are used, and for
    // another kind.
    S32 FindFreeId(S32 kind) const;
    // True when a check finds a record; *id (when given) then holds the id
    // of the first stack whose id recurs, of the first stack without a
    // name, of the first component without a designator or a comment. Any
    // id counts, 0 and -1 too. "Without" means an empty text.
    bool FindDuplicateStackId(S32* id = nullptr) const;
    bool FindStackWithoutName(S32* id = nullptr) const;
    bool FindEcWithoutExplain(S32* id = nullptr) const;
    bool FindEcWithoutNote(S32* id = nullptr) const;

protected:
    static bool IsViewKind(S32 kind) { return kind >= 0 && kind < TABLE_KINDS; }
    // Page start at the last page and the cursor on the last row.
    void MoveViewToLastRow(S32 kind);

    // Per table kind: the first visible row, and the cursor row within the
    // visible page.
    S32 m_nPageStart[TABLE_KINDS] = {};
    S32 m_nCursor[TABLE_KINDS] = {};
};
