/*
 * Shows lines and their stations as a two-level check list on a FlexGrid and turns the ticks into
 * a query condition or a storable string. The item collection holds the ticks; Refresh rebuilds
 * the grid from it and stores line and station numbers as cell data. The event filter turns clicks
 * and Space into toggleLine or toggleStation, which use those numbers to find the items and update
 * cell and item together. GetQuery and Store read only the items, so neither needs a grid. Refresh
 * also rebuilds the flat index that FindText searches, so a search needs a Refresh after the items
 * change.
 */
#include "ui/grid/cVFCheckPluralZone.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWidget>

#include "platform/controls/MouseInput.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// These are grid columns, counted with the fixed column 0. The view's own calls (rowAt, columnAt,
// setSpan, columnViewportPosition) count without the fixed row and column, so their indexes are
// one lower.
constexpr int kLineCol = 1, kIndentCol = 2, kFirstStationCol = 3, kLastStationCol = 5;
constexpr int kWindowText = int(0x80000008);
constexpr int kGrayText = int(0x80000011);
// Marks a line row: the cell data of its 余白 cell.
const QString kLineMark = QStringLiteral("line");

// Only a real bool true counts as ticked; an unset value, a number or a text such as "1" reads as
// unticked.
bool chosen(const QVariant& v) { return v.typeId() == QMetaType::Bool && v.toBool(); }

// A decimal number read from the leading digits of a text; 0 without digits.
int leadingNumber(const QString& text) {
    // Leading blanks are skipped and anything after the digits is ignored: " 12abc" gives 12,
    // "abc" gives 0. A number too large for an int also gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// Both collections start empty rather than null. FindText walks m_findIndexItems without a null
// check, so whatever replaces it must be a collection too, as in Reset and Refresh.
cVFCheckPluralZone::cVFCheckPluralZone(QObject* parent)
    : QObject(parent), m_items(std::make_shared<cGroupItems>()), m_findIndexItems(std::make_shared<cGroupItems>()) {}

cVFCheckPluralZone::~cVFCheckPluralZone() = default;

// The filter sits on the grid for keys and on its viewport for mouse events. It is taken off the
// previous grid first, otherwise that grid's events would still arrive here. The new grid is left
// with no list rows until Refresh draws them.
void cVFCheckPluralZone::setSourceVSFlexGridL(FlexGrid* grid) {
    if (m_grid) {
        m_grid->removeEventFilter(this);
        m_grid->viewport()->removeEventFilter(this);
    }
    m_grid = grid;
    if (!grid)
        return;
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditable(0);
    grid->setAllowUserResizing(FlexGrid::ResizeNone);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    grid->setRows(1);
    grid->setCols(1);
}

bool cVFCheckPluralZone::Visible() const { return m_grid && m_grid->isVisible(); }

void cVFCheckPluralZone::setVisible(bool visible) {
    if (m_grid)
        m_grid->setVisible(visible);
}

// The text colour is set cell by cell on the rows present now; rows that a later Refresh creates
// are not covered by this loop.
void cVFCheckPluralZone::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!m_grid)
        return;
    m_grid->setRedraw(0);
    for (int r = 1; r < m_grid->Rows(); ++r)
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->setCellForeColor(r, c, enabled ? kWindowText : kGrayText);
    m_grid->setEnabled(enabled);
    m_grid->setRedraw(1);
}

// Replaces both collections instead of emptying them, so another holder of the old items keeps
// them unchanged. The grid still shows the old rows until the next Refresh.
void cVFCheckPluralZone::Reset() {
    m_items = std::make_shared<cGroupItems>();
    m_findIndexItems = std::make_shared<cGroupItems>();
}

// Keeps the items and resets their state in place, for lines and stations alike, then redraws.
// Contrast Reset, which drops the items themselves.
void cVFCheckPluralZone::Clear() {
    if (m_items)
        for (const auto& line : *m_items) {
            line->setValue(false);
            line->setFlags(0);
            line->setAction(0);
            for (const auto& st : line->SubItems()) {
                st->setValue(false);
                st->setFlags(0);
                st->setAction(0);
            }
        }
    Refresh(false);
}

// Scrolls the current cell into view and does not touch the keyboard focus. Nothing happens while
// the current cell is in the fixed row or column.
void cVFCheckPluralZone::SetFocus() {
    if (m_grid && m_grid->Rows() > 1 && m_grid->Cols() > 1 && m_grid->Row() > 0 && m_grid->Col() > 0)
        m_grid->ShowCell(m_grid->Row(), m_grid->Col());
}

// Row 1 is a line row once Refresh has drawn any items, so after this call Space toggles the first
// line.
void cVFCheckPluralZone::RefreshFocus() {
    if (m_grid && m_grid->Rows() > 1 && m_grid->Cols() > kFirstStationCol) {
        m_grid->Select(1, kFirstStationCol);
        m_grid->ShowCell(1, 1);
    }
}

// With restoreValues false every box is drawn unticked, but the values in the items stay as they
// are; a caller that wants both cleared uses Clear. Without a grid the search index is left empty.
void cVFCheckPluralZone::Refresh(bool restoreValues) {
    m_findIndexItems = std::make_shared<cGroupItems>();
    if (!m_grid)
        return;
    FlexGrid* g = m_grid;
    // The scroll position is read before the rows are dropped, because the rebuild starts again
    // from an empty grid.
    const int top = g->TopRow(), left = g->LeftCol();
    g->setEnabled(false);
    // While redraw is off the event filter ignores input, so no toggle can run against a
    // half-built grid.
    g->setRedraw(0);
    g->clearSpans();
    g->setRows(1);
    g->setCols(1);
    const int tpp = qMax<int>(1, TwipsPerPixel);
    g->setRowHeightMin(300);
    g->setRowHeight(-1, 300);
    g->setCols(kLastStationCol + 1);
    const QStringList keys{QStringLiteral("沿線"), QStringLiteral("余白"), QStringLiteral("駅名A"),
                           QStringLiteral("駅名B"), QStringLiteral("駅名C")};
    for (int c = 0; c < keys.size(); ++c)
        g->setColKey(c + 1, keys[c]);
    // Remembers the line rows for the spans set after the loop. Those use view coordinates, hence
    // the minus one on row and column.
    QList<int> lineRows;
    if (m_items && m_items->Count() > 0) {
        // r is the next free grid row and n numbers lines and stations in one sequence. A first
        // line with two stations takes keys 1, 2 and 3, and the second line takes key 4.
        int r = 1, n = 0;
        for (const auto& line : *m_items) {
            ++n;
            // An index value without a dash stands for a line ("5"), one with a dash for a station
            // of that line ("5-2"). FindText relies on this to tell them apart.
            m_findIndexItems->Add(QString::number(n), line->Name())->setValue(QString::number(line->Number()));
            g->setRows(r + 1);
            const int lineRow = r;
            lineRows.append(lineRow);
            g->setTextMatrix(r, kLineCol, QStringLiteral(" ") + line->Name());
            g->setCellChecked(r, kLineCol,
                              restoreValues && chosen(line->Value()) ? FlexGrid::TSChecked : FlexGrid::TSUnchecked);
            g->setCellData(r, kLineCol, line->Number());
            g->setCellData(r, kIndentCol, kLineMark);
            for (int c = 1; c <= kLastStationCol; ++c)
                g->setCellBackColor(r, c, LineBackColor);
            ++r;
            g->setRows(r + 1);
            // Stations fill three columns per row. A line in row 1 with four stations puts three
            // in row 2 and the fourth in row 3, column 3, so the next line starts in row 4. A line
            // without stations still takes one blank row.
            int c = kFirstStationCol;
            for (const auto& st : line->SubItems()) {
                ++n;
                m_findIndexItems->Add(QString::number(n), st->Name())
                    ->setValue(QStringLiteral("%1-%2").arg(line->Number()).arg(st->Number()));
                if (c > kLastStationCol) {
                    ++r;
                    g->setRows(r + 1);
                    c = kFirstStationCol;
                }
                // The leading space keeps the text non-empty even for a station without a name.
                // The other methods take an empty text to mean that the cell holds no station.
                g->setTextMatrix(r, c, QStringLiteral(" ") + st->Name());
                const bool on = restoreValues && chosen(st->Value());
                g->setCellChecked(r, c, on ? FlexGrid::TSChecked : FlexGrid::TSUnchecked);
                // A ticked station below a line that is not itself ticked turns the line's box
                // grey.
                if (on && !chosen(line->Value()))
                    g->setCellChecked(lineRow, kLineCol, FlexGrid::TSGrayed);
                g->setCellData(r, c, st->Number());
                // Station rows carry the line number as well, so toggleStation finds the line from
                // its own row. A number in this column therefore does not prove a line row;
                // isLineRow must be asked too.
                g->setCellData(r, kLineCol, line->Number());
                ++c;
            }
            ++r;
        }
        g->setRows(r);
    }
    // Line rows read as one cell over the whole row.
    for (int r : lineRows)
        g->setSpan(r - 1, kLineCol - 1, 1, kLastStationCol);
    g->AutoSize(kFirstStationCol, kLastStationCol);
    g->setColWidth(kLineCol, 0);
    g->setColWidth(kIndentCol, 225);
    // The new list may be shorter than the old one, so the old top row is limited to the last row.
    if (g->Rows() > 1)
        g->setTopRow(qMin(top, g->Rows() - 1));
    g->setLeftCol(left);
    g->setRedraw(1);
    g->setEnabled(true);
    (void)tpp;
}

bool cVFCheckPluralZone::isLineRow(int gridRow) const {
    return m_grid && gridRow >= 1 && gridRow < m_grid->Rows() && m_grid->CellData(gridRow, kIndentCol) == kLineMark;
}

// The search includes gridRow itself, so a line row returns its own number. The result is -1 when
// no line stands at or above it.
int cVFCheckPluralZone::lineRowAbove(int gridRow) const {
    for (int r = gridRow; r >= 1; --r)
        if (isLineRow(r))
            return r;
    return -1;
}

void cVFCheckPluralZone::toggleLine(int gridRow) {
    if (!m_items)
        return;
    auto line = m_items->findItem(2, m_grid->CellData(gridRow, kLineCol));
    if (!line)
        return;
    // Only an unticked box turns on. A grey box goes to unticked, so toggling a partly ticked line
    // clears all its stations.
    const bool on = m_grid->CellChecked(gridRow, kLineCol) == FlexGrid::TSUnchecked;
    m_grid->setCellChecked(gridRow, kLineCol, on ? FlexGrid::TSChecked : FlexGrid::TSUnchecked);
    line->setValue(on);
    // The line's stations run up to the next line row or the end of the grid; blank cells in the
    // last row are skipped so that they get no box.
    for (int r = gridRow + 1; r < m_grid->Rows() && !isLineRow(r); ++r)
        for (int c = kFirstStationCol; c <= kLastStationCol; ++c)
            if (!m_grid->TextMatrix(r, c).isEmpty())
                m_grid->setCellChecked(r, c, on ? FlexGrid::TSChecked : FlexGrid::TSUnchecked);
    for (const auto& st : line->SubItems())
        st->setValue(on);
}

void cVFCheckPluralZone::toggleStation(int gridRow, int gridCol) {
    if (!m_items)
        return;
    auto line = m_items->findItem(2, m_grid->CellData(gridRow, kLineCol));
    if (!line)
        return;
    auto st = line->SubItems().findItem(2, m_grid->CellData(gridRow, gridCol));
    if (!st)
        return;
    const int state = m_grid->CellChecked(gridRow, gridCol);
    if (state == FlexGrid::TSUnchecked) {
        m_grid->setCellChecked(gridRow, gridCol, FlexGrid::TSChecked);
        st->setValue(true);
    } else if (state == FlexGrid::TSChecked) {
        m_grid->setCellChecked(gridRow, gridCol, FlexGrid::TSUnchecked);
        st->setValue(false);
    }
    // The line's state is counted from the item values after the change. With three stations, none
    // ticked gives unticked, one or two give grey, and three give ticked.
    int count = 0, total = 0;
    for (const auto& s : line->SubItems()) {
        ++total;
        count += chosen(s->Value());
    }
    const int lineState = count == 0 ? FlexGrid::TSUnchecked : count < total ? FlexGrid::TSGrayed : FlexGrid::TSChecked;
    const int lineRow = lineRowAbove(gridRow);
    if (lineRow > 0)
        m_grid->setCellChecked(lineRow, kLineCol, lineState);
    // Grey is stored as false, so GetQuery and Store then list the ticked stations one by one
    // instead of the whole line.
    line->setValue(lineState == FlexGrid::TSChecked);
}

QString cVFCheckPluralZone::GetQuery() const {
    if (!m_items)
        return {};
    QStringList parts;
    for (const auto& line : *m_items) {
        const QString n = QString::number(line->Number());
        // A ticked line matches by its number alone, in any of the three line fields; its stations
        // add nothing to the condition.
        if (chosen(line->Value())) {
            parts.append(QStringLiteral("(沿線番号=%1 OR 沿線番号2=%1 OR 沿線番号3=%1)").arg(n));
            continue;
        }
        QStringList stations;
        for (const auto& st : line->SubItems())
            if (chosen(st->Value()))
                stations.append(QStringLiteral("駅番号=") + QString::number(st->Number()));
        if (stations.isEmpty())
            continue;
        const QString a = QStringLiteral("(沿線番号=") + n + QStringLiteral(" AND (") + stations.join(QStringLiteral(" OR "))
                          + QStringLiteral("))");
        QString b = a, c = a;
        b.replace(QStringLiteral("沿線番号"), QStringLiteral("沿線番号2")).replace(QStringLiteral("駅番号"), QStringLiteral("駅番号2"));
        c.replace(QStringLiteral("沿線番号"), QStringLiteral("沿線番号3")).replace(QStringLiteral("駅番号"), QStringLiteral("駅番号3"));
        parts.append(QStringLiteral("(") + a + QStringLiteral(" OR ") + b + QStringLiteral(" OR ") + c + QStringLiteral(")"));
    }
    return parts.isEmpty() ? QString() : QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString cVFCheckPluralZone::Store() const {
    if (!m_items)
        return {};
    QStringList out;
    for (const auto& line : *m_items) {
        if (chosen(line->Value())) {
            out.append(QString::number(line->Number()));
            continue;
        }
        for (const auto& st : line->SubItems())
            if (chosen(st->Value()))
                out.append(QStringLiteral("%1-%2").arg(line->Number()).arg(st->Number()));
    }
    return out.join(u',');
}

// Earlier ticks are cleared first, so the text replaces the selection rather than adding to it.
// Elements whose line or station is not in the list are skipped.
void cVFCheckPluralZone::Restore(const QString& text) {
    Clear();
    if (m_items) {
        for (const QString& element : text.split(u',', Qt::SkipEmptyParts)) {
            const int dash = element.indexOf(u'-');
            const int lineNo = leadingNumber(dash < 0 ? element : element.left(dash));
            auto line = m_items->findItem(2, lineNo);
            if (!line)
                continue;
            // Without a dash the whole line is meant, so its stations are ticked too, matching the
            // state toggleLine leaves.
            if (dash < 0) {
                line->setValue(true);
                for (const auto& st : line->SubItems())
                    st->setValue(true);
            } else if (auto st = line->SubItems().findItem(2, leadingNumber(element.mid(dash + 1)))) {
                st->setValue(true);
            }
        }
    }
    Refresh(true);
}

// Searches from the entry m_findIndex to the end, then wraps round to the start. With m_findIndex
// 4 and 10 entries it tries 4 to 10, then 0 to 4. The start entry is included, so the same text
// finds the same entry again until m_findIndex moves on.
bool cVFCheckPluralZone::FindText(const QString& text, bool) {
    if (!m_items)
        return false;
    const int last = m_findIndexItems->Count();
    auto pass = [&](int from, int to) {
        for (const auto& e : *m_findIndexItems) {
            const int k = e->Key().toInt();
            if (k >= from && k <= to && e->Name().contains(text))
                return e;
        }
        return std::shared_ptr<cGroupItem>();
    };
    auto hit = pass(m_findIndex, last);
    if (!hit && m_findIndex > 0)
        hit = pass(0, m_findIndex);
    // A miss sets the start back to the beginning and leaves the colours of the previous hit in
    // place.
    m_findIndex = hit ? hit->Key().toInt() : 0;
    if (!hit || !m_grid)
        return false;
    const QString value = hit->Value().toString();
    const int dash = value.indexOf(u'-');
    const int lineNo = (dash < 0 ? value : value.left(dash)).toInt();
    FlexGrid* g = m_grid;
    g->setRedraw(0);
    int lineRow = -1;
    for (int r = 1; r < g->Rows() && lineRow < 0; ++r)
        if (isLineRow(r) && g->CellData(r, kLineCol).toInt() == lineNo)
            lineRow = r;
    // Redraw must be switched on again on this exit too; otherwise the grid would stay frozen and
    // the event filter would ignore its input.
    if (lineRow < 0) {
        g->setRedraw(1);
        return false;
    }
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = 1; c < g->Cols(); ++c)
            g->setCellBackColor(r, c, isLineRow(r) ? LineBackColor : -1);
    if (dash < 0) {
        for (int c = 1; c < g->Cols(); ++c)
            g->setCellBackColor(lineRow, c, FoundColor);
        g->ShowCell(lineRow, kLineCol);
        g->Select(lineRow, kLineCol);
    } else {
        const int stNo = value.mid(dash + 1).toInt();
        bool found = false;
        for (int r = lineRow + 1; r < g->Rows() && !isLineRow(r) && !found; ++r)
            for (int c = kFirstStationCol; c <= kLastStationCol; ++c)
                if (!g->TextMatrix(r, c).isEmpty() && g->CellData(r, c).toInt() == stNo) {
                    g->ShowCell(r, c);
                    g->Select(r, c);
                    g->setCellBackColor(r, c, FoundColor);
                    found = true;
                    break;
                }
    }
    g->setRedraw(1);
    return true;
}

// The point holds the grid row in x and the grid column in y, not pixels; (-1, -1) means not
// found. stationCell returns the same form.
QPoint cVFCheckPluralZone::lineCell(int line) const {
    if (m_grid)
        for (int r = 1; r < m_grid->Rows(); ++r)
            if (isLineRow(r) && m_grid->CellData(r, kLineCol).toInt() == line)
                return {r, kLineCol};
    return {-1, -1};
}

QPoint cVFCheckPluralZone::stationCell(int line, int station) const {
    const QPoint l = lineCell(line);
    if (l.x() < 0)
        return {-1, -1};
    for (int r = l.x() + 1; r < m_grid->Rows() && !isLineRow(r); ++r)
        for (int c = kFirstStationCol; c <= kLastStationCol; ++c)
            if (!m_grid->TextMatrix(r, c).isEmpty() && m_grid->CellData(r, c).toInt() == station)
                return {r, c};
    return {-1, -1};
}

// Without m_parentForm the name counts as 0 wide, so only the fixed allowance at the left of a
// cell reacts to clicks. The grid must be set; the event filter checks that before calling.
int cVFCheckPluralZone::textWidthPx(const QString& text) const {
    if (!m_parentForm)
        return 0;
    return QFontMetrics(m_grid->font()).horizontalAdvance(text);
}

bool cVFCheckPluralZone::eventFilter(QObject* watched, QEvent* event) {
    if (!m_grid || (watched != m_grid && watched != m_grid->viewport()) || MouseInput::refused(watched, event))
        return false;
    if (m_grid->Redraw() == 0)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() != Qt::Key_Space || m_grid->Rows() <= 1 || m_grid->Cols() <= 1)
            return false;
        const int r = m_grid->Row(), c = m_grid->Col();
        // On a line row Space toggles the line whatever the current column is.
        if (isLineRow(r))
            toggleLine(r);
        else if (c >= kFirstStationCol && c <= kLastStationCol)
            toggleStation(r, c);
        // Space is consumed even when nothing was toggled, so the grid does not handle it as well.
        // Mouse events are passed on instead, which leaves the grid's own handling of them intact.
        return true;
    }
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && watched == m_grid->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool press = event->type() == QEvent::MouseButtonPress;
        // A double-click event clears the remembered cell, so the release that follows it does not
        // match and a double click toggles once, not twice.
        m_pressRow = press ? m_grid->rowAt(p.y()) : -1;
        m_pressCol = press ? m_grid->columnAt(p.x()) : -1;
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == m_grid->viewport()) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        // A click is a left press and release on one cell.
        const QPoint p = e->position().toPoint();
        const int vr = m_grid->rowAt(p.y()), vc = m_grid->columnAt(p.x());
        const bool click = vr == m_pressRow && vc == m_pressCol;
        m_pressRow = m_pressCol = -1;
        if (!click || vr < 0 || vc < 0 || !m_grid->viewport()->rect().contains(p))
            return false;
        const int r = vr + 1;
        // Leaves room for the check box beside the name. At 15 twips per pixel it is 20 pixels, so
        // a name 40 pixels wide reacts up to x = 60 and a click further right toggles nothing.
        const int allowance = 300 / qMax<int>(1, TwipsPerPixel);
        if (isLineRow(r)) {
            // The line's box stands in the indent column (its name column is 0 wide and
            // the name runs on over the station columns): only a click there toggles.
            if (vc + 1 != kIndentCol)
                return false;
            const int x = p.x() - m_grid->columnViewportPosition(kIndentCol - 1);
            if (x <= textWidthPx(m_grid->TextMatrix(r, kLineCol)) + allowance)
                toggleLine(r);
            return false;
        }
        const int c = vc + 1;
        if (c < kFirstStationCol || c > kLastStationCol || m_grid->TextMatrix(r, c).isEmpty())
            return false;
        const int x = p.x() - m_grid->columnViewportPosition(vc);
        if (x <= textWidthPx(m_grid->TextMatrix(r, c)) + allowance)
            toggleStation(r, c);
        return false;
    }
    return false;
}
