#pragma once
// What the program edit page and the conversion page share: the tables of
// a program manager shown nine records a page (read-only, whole rows
// selected, no row numbers, blue centred cells), the panel table's headers
// by panel type, the four paging keys with their states and slots, and the
// Save key that blinks every 500 ms while the page's work is unsaved.
// A page gives its manager, the kind of its current tab, the table of a
// kind, how it fills the current table and sets its other keys, and
// whether its work is saved.

#include <QColor>
#include <QStringList>
#include <QVector>
#include <QWidget>

class AeroButton;
class ProgramFileEditMgr;
class QLayout;
class QTableWidget;

class ProgramTablesPage : public QWidget
{
    Q_OBJECT

public:
    ~ProgramTablesPage() override;

    AeroButton* m_pBtnSave = nullptr;
    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;
    // The Save blink's timer while the page is shown.
    int m_nTimerId = 0;

protected:
    explicit ProgramTablesPage(QWidget* parent);

    // The manager whose tables the page shows (null: none).
    virtual ProgramFileEditMgr* Manager() const = 0;
    virtual int CurrentKind() const = 0;
    // The table that shows `kind`; null when the page has none.
    virtual QTableWidget* TableOfKind(int kind) const = 0;
    // Fills the current tab's table again.
    virtual void RefreshTable() = 0;
    // Shows, captions and enables the keys of the current tab.
    virtual void UpdateTabButtons() = 0;
    virtual bool IsWorkSaved() const = 0;

    // The rows the paging keys move over: the manager's paging of the kind,
    // unless the page views a table otherwise.
    virtual int ViewRowCount(int kind) const;
    virtual int ViewLastPageStart(int kind) const;
    // 0: the cursor moved within the page; 1: the page moved; -1: refused.
    virtual int ViewCursorUp(int kind);
    virtual int ViewCursorDown(int kind);
    virtual void ViewPageUp(int kind);
    virtual void ViewPageDown(int kind);

    // A key with an image (null: none) and a caption.
    static AeroButton* MakeKey(const char* icon, const QString& text);
    // The Save key, put in `place`; the page connects its own slot.
    void CreateSaveKey(QLayout* place);
    // The four paging keys, each put in its place and connected.
    void CreatePagingKeys(QLayout* pageUp, QLayout* up, QLayout* down, QLayout* pageDown);
    // The paging keys' states for the current kind, then the tab's keys.
    void UpdatePagingKeys();

    // A read-only table of whole-row single selection without row numbers,
    // its header a tenth of `height` high, its columns sharing `width` in
    // proportion to `weights`.
    static void SetUpTable(QTableWidget* table, const QVector<int>& weights, int width, int height);
    // The panel table's headers for the manager's panel type.
    void SetPanelHeaders(QTableWidget* table) const;
    // Rows shown on the current page of a table of `count` records.
    int PageRows(int kind, int count) const;
    static void ClearRows(QTableWidget* table);
    // A new last row a tenth of the table high; its index.
    static int AppendRow(QTableWidget* table);
    // A new last row of blue centred cells, on `back` when it is valid.
    static void AppendRow(QTableWidget* table, const QStringList& texts, const QColor& back = QColor());
    // Selects the row of the kind's cursor and gives its table the focus.
    void SelectCursorRow(int kind);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

protected slots:
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();

private:
    void AfterPaging(int kind, bool refill);

    static bool s_bBlinkPhase;
};
