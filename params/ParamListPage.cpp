/*
 * Shows six rows of a longer parameter list and lets the operator page through it and edit it. A
 * button keeps its row and column while m_rows decides which item it stands for, so the item is
 * looked up again at each refresh and press. CreateButtons fills the button arrays and has to run
 * before the methods that use them. A timer that runs from showEvent to hideEvent refreshes the
 * values; an edit goes through ParamEdit and ends in the AfterEdit hook.
 */
#include "params/ParamListPage.h"

#include "core/Machine.h"
#include "shell/AeroButton.h"
#include "shell/FormSmt.h"
#include "shell/ImageResources.h"

#include <QIcon>
#include <QTimerEvent>

// The bounds keep later loops inside the fixed button arrays: 9 values per row become 4, 0 become
// 1, and 5 captions become 2. No buttons exist yet when this returns.
ParamListPage::ParamListPage(int pageId, int perRow, int captions, QWidget* parent)
    : QWidget(parent)
    , m_rows(qBound(1, perRow, int(kMaxValues)))
    , m_nCaptions(qBound(0, captions, int(kMaxCaptions)))
    , m_nPageId(pageId)
{
    EnsureImageResources();
}

ParamListPage::~ParamListPage()
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
}

void ParamListPage::CreateButtons()
{
    // Owned by the page also where a page does not place them.
    m_pBtnPageUp = new AeroButton(QIcon(QStringLiteral("://image/allow_page_up.png")), QString(), this);
    m_pBtnUp = new AeroButton(QIcon(QStringLiteral("://image/allow_up.png")), QString(), this);
    m_pBtnDown = new AeroButton(QIcon(QStringLiteral("://image/allow_down.png")), QString(), this);
    m_pBtnPageDown = new AeroButton(QIcon(QStringLiteral("://image/allow_page_down.png")), QString(), this);
    connect(m_pBtnPageUp, &QAbstractButton::clicked, this, &ParamListPage::btnPageUpClicked);
    connect(m_pBtnUp, &QAbstractButton::clicked, this, &ParamListPage::btnUpClicked);
    connect(m_pBtnDown, &QAbstractButton::clicked, this, &ParamListPage::btnDownClicked);
    connect(m_pBtnPageDown, &QAbstractButton::clicked, this, &ParamListPage::btnPageDownClicked);
    for (int r = 0; r < kRows; ++r) {
        for (int g = 0; g < m_nCaptions; ++g) {
            // Unlike the arrows, these have no parent yet; placing them in the page's form gives
            // them one.
            m_pCaption[r][g] = new AeroButton(QString());
            connect(m_pCaption[r][g], &QAbstractButton::clicked, this,
                    [this, r, g] { CaptionClicked(r, g); });
        }
        for (int c = 0; c < m_rows.PerRow(); ++c) {
            m_pValue[r][c] = new AeroButton(QString());
            // Row and column are captured by value, and the call is virtual, so a page that
            // overrides EditParam gets its own version.
            connect(m_pValue[r][c], &QAbstractButton::clicked, this, [this, r, c] { EditParam(r, c); });
        }
    }
}

void ParamListPage::ClearSavedFlag()
{
    if (g_pFormSmt)
        g_pFormSmt->m_bInnerParamSaved = false;
}

void ParamListPage::UpdateRowLabels()
{
    m_pBtnUp->setEnabled(m_rows.CanGoUp());
    m_pBtnPageUp->setEnabled(m_rows.CanGoUp());
    m_pBtnDown->setEnabled(m_rows.CanGoDown());
    m_pBtnPageDown->setEnabled(m_rows.CanGoDown());
    for (int r = 0; r < kRows; ++r) {
        // Items fill the rows in order, so the first empty row ends the loop. The buttons of the
        // rows behind it keep their text and state.
        const int first = m_rows.ItemAt(r, 0);
        if (first < 0)
            break;
        const ParamItem& item = m_rows.Item(first);
        // The row's caption is its first item's label without the last character: "OriginX" shows
        // as "Origin". A second caption gets no text here and is left to the page.
        if (m_nCaptions > 0)
            m_pCaption[r][0]->setText(item.label.left(item.label.size() - 1));
        // The first item's key decides for the whole row, captions included.
        const bool enabled = !IsReadOnlyKey(item.key);
        for (int g = 0; g < m_nCaptions; ++g)
            m_pCaption[r][g]->setEnabled(enabled);
        for (int c = 0; c < m_rows.PerRow(); ++c)
            m_pValue[r][c]->setEnabled(enabled);
    }
}

void ParamListPage::RefreshValues()
{
    if (!g_pMachine)
        return;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < m_rows.PerRow(); ++c) {
            const int index = m_rows.ItemAt(r, c);
            // Leaves the column loop alone; the outer loop goes on, but later rows give -1 as
            // well. A cell without an item keeps its old text.
            if (index < 0)
                break;
            m_pValue[r][c]->setText(ValueText(index));
        }
    }
}

void ParamListPage::EditParam(int row, int column)
{
    if (!g_pMachine || row < 0 || row >= kRows || column < 0 || column >= m_rows.PerRow())
        return;
    // Runs before the item is looked up, so the hook is called for an empty cell too, and a change
    // it makes to the top row still counts for this edit.
    BeforeEdit(row, column);
    const int index = m_rows.ItemAt(row, column);
    if (index < 0)
        return;
    const ParamItem& item = m_rows.Item(index);
    // The number as shown, without a unit behind it.
    const QString shown = m_pValue[row][column]->text().section(QLatin1Char(' '), 0, 0);
    const ParamEdit::Result result =
        ParamEdit::EditItem(this, item, shown, MinusKey(item), PromptFor(index, shown));
    // NotWritable passes along with Written and WriteFailed, so AfterEdit must look at the result
    // before it relies on a new value.
    if (result == ParamEdit::Cancelled || result == ParamEdit::OutOfRange || result == ParamEdit::Refused)
        return;
    ClearSavedFlag();
    AfterEdit(index, result);
}

// --- paging ----------------------------------------------------------------------

void ParamListPage::Paged()
{
    // Labels come first and values last, so whatever AfterPaging sets up for the new rows is in
    // place when ValueText is asked.
    UpdateRowLabels();
    AfterPaging();
    RefreshValues();
}

void ParamListPage::btnPageUpClicked()
{
    m_rows.PageUp();
    Paged();
}

void ParamListPage::btnUpClicked()
{
    m_rows.Up();
    Paged();
}

void ParamListPage::btnDownClicked()
{
    m_rows.Down();
    Paged();
}

void ParamListPage::btnPageDownClicked()
{
    m_rows.PageDown();
    Paged();
}

// --- hooks -----------------------------------------------------------------------

bool ParamListPage::IsReadOnlyKey(const QString&) const
{
    return false;
}

QString ParamListPage::ValueText(int index) const
{
    return ParamRows::ValueText(m_rows.Item(index));
}

QString ParamListPage::PromptFor(int index, const QString&) const
{
    return ParamRows::Prompt(m_rows.Item(index));
}

// The key is offered even where the minimum is not negative; the range check in EditItem then
// refuses the entry.
bool ParamListPage::MinusKey(const ParamItem&) const
{
    return true;
}

void ParamListPage::BeforeEdit(int, int) {}
void ParamListPage::AfterEdit(int, ParamEdit::Result) {}
void ParamListPage::CaptionClicked(int, int) {}
void ParamListPage::RequestShownBlocks() {}
void ParamListPage::AfterPaging() {}

// --- shown and hidden -------------------------------------------------------------

void ParamListPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (g_pFormSmt)
        g_pFormSmt->SetPageTitle(m_nPageId, QString());
    // A show event can arrive without a hide before it; without this the old timer would go on
    // running with its id lost.
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Nothing is refreshed here, so the first values from this class come with the first tick,
    // half a second later.
    m_nTimerId = startTimer(500);
}

void ParamListPage::hideEvent(QHideEvent* event)
{
    if (m_nTimerId > 0)
        killTimer(m_nTimerId);
    // Zero means no timer, which keeps the destructor and the next showEvent from killing an id
    // that is no longer theirs.
    m_nTimerId = 0;
    QWidget::hideEvent(event);
}

void ParamListPage::timerEvent(QTimerEvent* event)
{
    // A derived page may run timers of its own; their ticks go to QWidget and do not trigger a
    // refresh.
    if (event->timerId() != m_nTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Asked before the values are read; an answer that arrives later is shown by a following tick.
    RequestShownBlocks();
    RefreshValues();
}
