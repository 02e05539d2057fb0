#pragma once
// The machinery every parameter list page shares: six shown rows of
// buttons over the page's ParamRows, each row with one or two caption
// (teach) buttons and k value buttons, the four arrows, the 500 ms refresh
// while the page is shown, and the keypad edit of one value. A page builds
// its rows, places the buttons in its own form and overrides the hooks for
// what it does differently.

#include "params/ParamEdit.h"
#include "params/ParamRows.h"

#include <QWidget>

class AeroButton;

class ParamListPage : public QWidget
{
    Q_OBJECT
public:
    enum { kRows = ParamRows::kShownRows, kMaxValues = 4, kMaxCaptions = 2 };
    ~ParamListPage() override;

    ParamRows& Rows() { return m_rows; }
    const ParamRows& Rows() const { return m_rows; }
    AeroButton* CaptionButton(int row, int group = 0) const { return m_pCaption[row][group]; }
    AeroButton* ValueButton(int row, int column) const { return m_pValue[row][column]; }
    int PageId() const { return m_nPageId; }

    // Captions and enabled states of the shown rows and the arrows.
    virtual void UpdateRowLabels();
    // The shown values from the machine's table copies.
    void RefreshValues();
    // Keypad edit of value button `column` (0-based) of shown row `row`.
    virtual void EditParam(int row, int column);

    AeroButton* m_pBtnPageUp = nullptr;
    AeroButton* m_pBtnUp = nullptr;
    AeroButton* m_pBtnDown = nullptr;
    AeroButton* m_pBtnPageDown = nullptr;

public slots:
    void btnPageUpClicked();
    void btnUpClicked();
    void btnDownClicked();
    void btnPageDownClicked();

protected:
    // `captions` caption buttons (0 to 2) and `perRow` value buttons per
    // shown row.
    ParamListPage(int pageId, int perRow, int captions, QWidget* parent);

    // Creates the row buttons and the arrows (not placed) and connects them.
    void CreateButtons();
    // Marks the internal parameters changed (the factory hub's save).
    static void ClearSavedFlag();

    // --- hooks ---------------------------------------------------------------
    // The rows whose first key is read-only are shown but do not react.
    virtual bool IsReadOnlyKey(const QString& key) const;
    // What value button shows for the item (the value alone by default).
    virtual QString ValueText(int index) const;
    // The keypad's prompt for the item ("label(min-max)", two decimals).
    virtual QString PromptFor(int index, const QString& shown) const;
    // Whether the keypad offers its "-" key for the item.
    virtual bool MinusKey(const ParamItem& item) const;
    // Before the keypad opens for the item.
    virtual void BeforeEdit(int row, int column);
    // After an accepted entry (in range), whatever the write gave.
    virtual void AfterEdit(int index, ParamEdit::Result result);
    // Caption button `group` of shown row `row` was pressed.
    virtual void CaptionClicked(int row, int group);
    // Every refresh tick, before the values are read: ask the controller
    // for the shown blocks (pages whose blocks the main window does not
    // poll).
    virtual void RequestShownBlocks();
    // After paging, before the values are refreshed.
    virtual void AfterPaging();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    ParamRows m_rows;
    int m_nCaptions = 1;
    int m_nTimerId = 0;
    AeroButton* m_pCaption[kRows][kMaxCaptions] = {};
    AeroButton* m_pValue[kRows][kMaxValues] = {};

private:
    void Paged();
    int m_nPageId = 0;
};
