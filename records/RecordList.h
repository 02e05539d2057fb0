#pragma once
// The paging scheme of every record page: a cache of at most 60 rows of the
// page's statement, newest first, of which a window of N rows is drawn
// (oldest at the top, newest at the bottom), moved one row or one page at a
// time with four keys; stepping past either edge of the cache fetches 30
// rows more and drops as many at the far end, so the cache never exceeds
// 60 rows and no row is cached twice.
//
//   records     the cache; index 0 is the newest cached row
//   dbEnd       the statement's rows, counted from the newest, up to and
//               including the oldest cached one: the offset of the next
//               older fetch. dbEnd less the cached rows of the statement
//               is the offset of the newest of them; 0 when the cache
//               begins with the newest row.
//   firstIndex  the cache index of the window's newest row (bottom line)
//
// A row that arrives while the page is shown goes to the head of the cache
// even when the statement would not list it; such a row is shown but never
// counted in dbEnd, and dropping it from the cache moves nothing.
//
// The page gives the fetch (its statement with LIMIT and OFFSET bound) and
// the view (its list or table); the scheme keeps firstIndex within
// 0 .. max(0, size - N) so the window never reads outside the cache.

#include <QVector>
#include <QWidget>

#include <algorithm>
#include <functional>

// What a record page shows the window in: its list widget or table.
template <typename Row>
class RecordListView
{
public:
    virtual ~RecordListView() = default;
    // The selected line, -1 when none.
    virtual int SelectedLine() const = 0;
    virtual int LineCount() const = 0;
    virtual void SelectLine(int line) = 0;
    // Replaces the lines by the window's rows, oldest first (top line).
    virtual void DrawLines(const QVector<const Row*>& rows) = 0;
};

// Where the pages differ in the end rules of the steps.
enum class RecordListStyle {
    History,    // event and alarm history
    Statistics, // production statistics
};

// The four stepping keys.
struct RecordListKeys
{
    QWidget* pageUp = nullptr;
    QWidget* up = nullptr;
    QWidget* down = nullptr;
    QWidget* pageDown = nullptr;
};

template <typename Row>
class RecordList
{
public:
    static constexpr int kLoadCount = 60; // rows read by a (re)load
    static constexpr int kEdgeCount = 30; // rows read past an edge
    static constexpr int kCapacity = 60;  // rows the cache keeps

    // Reads at most `count` rows of the statement from `offset` into `rows`,
    // newest first; the number read, or -1 when the fetch failed (the
    // database cannot be opened, or the statement did not run to its end).
    using Fetch = std::function<int(int count, int offset, QVector<Row>* rows)>;

    RecordList(int visible, RecordListStyle style, Fetch fetch)
        : m_visible(visible), m_style(style), m_fetch(std::move(fetch))
    {
    }

    void Attach(RecordListView<Row>* view, const RecordListKeys& keys)
    {
        m_view = view;
        m_keys = keys;
    }
    void SetFetch(Fetch fetch) { m_fetch = std::move(fetch); }

    QVector<Row> records; // read by the page; changed only by the operations below
    int dbEnd = 0;
    int firstIndex = 0;

    int Visible() const { return m_visible; }
    int NewestOffset() const { return dbEnd - int(m_counted.count(true)); }

    // Fetches at most `count` rows from `offset`. A load (count above 30)
    // appends them; an edge fetch puts them before the cache (prepend) or
    // after it and drops what exceeds the capacity at the other end. The
    // number of rows fetched, or -1 with nothing changed.
    int LoadRows(int count, int offset, bool prepend)
    {
        m_dropped = 0;
        if (!m_fetch || count <= 0 || offset < 0)
            return 0;
        QVector<Row> rows;
        const int n = m_fetch(count, offset, &rows);
        if (n < 0)
            return -1;
        const QVector<bool> counted(rows.size(), true);
        if (count > kEdgeCount) {
            records += rows;
            m_counted += counted;
            dbEnd += rows.size();
        } else if (prepend) {
            records = rows + records;
            m_counted = counted + m_counted;
            m_dropped = std::max(0, int(records.size()) - kCapacity);
            for (int i = 0; i < m_dropped; ++i)
                DropLast();
        } else {
            records += rows;
            m_counted += counted;
            m_dropped = std::max(0, int(records.size()) - kCapacity);
            records.remove(0, m_dropped);
            m_counted.remove(0, m_dropped);
            dbEnd += rows.size();
        }
        return rows.size();
    }

    // Empties the cache and reads the newest rows again.
    void Reload()
    {
        records.clear();
        m_counted.clear();
        dbEnd = 0;
        firstIndex = 0;
        LoadRows(kLoadCount, 0, false);
        Draw(0);
    }

    // Forgets every row (all records were deleted).
    void Clear()
    {
        records.clear();
        m_counted.clear();
        dbEnd = 0;
        firstIndex = 0;
        Draw(0);
    }

    // Draws the window whose newest row is the cache index `first`.
    void Draw(int first)
    {
        firstIndex = Clamped(first);
        if (!m_view)
            return;
        const int n = WindowSize();
        QVector<const Row*> rows;
        for (int i = 0; i < n; ++i)
            rows.append(&records.at(firstIndex + n - 1 - i));
        m_view->DrawLines(rows);
    }

    // A row that arrived while the page is shown goes to the head and the
    // window moves there. `inQuery`: the row belongs to the page's
    // statement (it counts in dbEnd). `dropAt`: the cache size from which
    // the oldest cached row makes room for it; 0 never drops.
    void AddLive(const Row& row, bool inQuery, int dropAt)
    {
        if (NewestOffset() > 0) {
            // Paged back: the rows between the head and the cache are not
            // cached, so the cache starts again at the head.
            records = QVector<Row>{row};
            m_counted = QVector<bool>{inQuery};
            dbEnd = inQuery ? 1 : 0;
        } else {
            const bool drop = dropAt > 0 && records.size() >= dropAt;
            records.prepend(row);
            m_counted.prepend(inQuery);
            if (inQuery)
                ++dbEnd;
            if (drop)
                DropLast();
        }
        Draw(0);
    }

    // One step towards older rows; true when something moved.
    bool StepUp()
    {
        if (!m_view)
            return false;
        const int r = m_view->SelectedLine();
        bool moved = false;
        if (r > 0) {
            m_view->SelectLine(r - 1);
            moved = true;
        } else if (r == 0) {
            if (firstIndex < records.size() - m_visible) {
                Draw(firstIndex + 1);
                Enable(m_keys.pageDown, true);
                moved = true;
            } else {
                const int topBefore = firstIndex + WindowSize() - 1;
                const int n = LoadRows(kEdgeCount, dbEnd, false);
                if (n > 0) {
                    // The window's top line moves one row older.
                    Draw(topBefore - m_dropped + 1 - (WindowSize() - 1));
                    Enable(m_style == RecordListStyle::History ? m_keys.down : m_keys.pageDown, true);
                    moved = true;
                } else if (n == 0) {
                    Enable(m_keys.up, false);
                    Enable(m_keys.pageUp, false);
                }
            }
            m_view->SelectLine(0);
        } else {
            m_view->SelectLine(0);
        }
        if (m_view->SelectedLine() < m_view->LineCount() - 1)
            Enable(m_keys.down, true);
        if (firstIndex > m_visible)
            Enable(m_keys.pageDown, true);
        return moved;
    }

    // One step towards newer rows; true when something moved.
    bool StepDown()
    {
        if (!m_view)
            return false;
        const int r = m_view->SelectedLine();
        const int last = m_view->LineCount() - 1;
        bool moved = false;
        if (r < last) {
            m_view->SelectLine(r + 1);
            moved = true;
        } else if (r == last) {
            if (firstIndex > 0) {
                Draw(firstIndex - 1);
                moved = true;
            } else if (NewestOffset() <= 0) {
                // The cache begins with the newest row.
                Enable(m_keys.down, false);
                Enable(m_keys.pageDown, false);
            } else {
                // Exactly the rows before the cache, at most 30.
                const int start = NewestOffset();
                const int count = std::min(kEdgeCount, start);
                const int n = LoadRows(count, start - count, true);
                if (n > 0) {
                    Draw(firstIndex + n);
                    Enable(m_keys.down, true);
                    Enable(m_keys.pageDown, true);
                    Enable(m_keys.pageUp, true);
                    moved = true;
                } else if (m_style == RecordListStyle::History) {
                    Enable(m_keys.down, false);
                    Enable(m_keys.pageDown, true);
                    moved = true;
                } else {
                    Enable(m_keys.down, false);
                    Enable(m_keys.pageDown, false);
                }
            }
            m_view->SelectLine(m_view->LineCount() - 1);
        }
        if (m_view->SelectedLine() > 0)
            Enable(m_keys.up, true);
        Enable(m_keys.pageUp, records.size() - firstIndex > m_visible);
        return moved;
    }

    // At most N steps, stopping after the first that does not move.
    void PageUp()
    {
        for (int i = 0; i < m_visible && StepUp(); ++i) {
        }
    }
    void PageDown()
    {
        for (int i = 0; i < m_visible && StepDown(); ++i) {
        }
    }

private:
    // Drops the oldest cached row; the next older fetch reads it again when
    // it is one of the statement's rows.
    void DropLast()
    {
        if (m_counted.takeLast())
            --dbEnd;
        records.removeLast();
    }
    int WindowSize() const { return std::min(int(records.size()), m_visible); }
    int Clamped(int index) const
    {
        return std::clamp(index, 0, std::max(0, int(records.size()) - m_visible));
    }
    static void Enable(QWidget* key, bool on)
    {
        if (key)
            key->setEnabled(on);
    }

    int m_visible;
    RecordListStyle m_style;
    Fetch m_fetch;
    RecordListView<Row>* m_view = nullptr;
    RecordListKeys m_keys;
    int m_dropped = 0; // rows the last edge fetch dropped
    // Per cached row: whether it is one of the statement's rows (counted in
    // dbEnd) or a live row the statement would not list.
    QVector<bool> m_counted;
};
