/*
 * Makes a QTableView behave as a grid that counts its fixed row and column: grid row 0 and column
 * 0 are the two headers, so grid cell (r, c) is view index (r - 1, c - 1). Sizes are kept in
 * twips, in the model's columns and in m_rowHeights, and are pushed to the view in pixels.
 * Horizontal scrolling hides the columns left of m_leftCol instead of shifting pixels, so
 * applyColumns, updateGeometries and syncHorizontalBar must agree on that column. While m_redraw
 * is 0, geometry work is only noted in m_geometryPending and done later. The flags m_programmatic
 * and m_syncingScroll tell the grid's own changes from the user's.
 */
#include "ui/grid/FlexGrid.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QTimer>

#include "platform/controls/ListRules.h"
#include "platform/db/DataSource.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGridDelegate.h"
#include "ui/grid/FlexHeaderView.h"
#include "ui/grid/GridColor.h"

namespace {

bool validCol(const FlexGridModel* m, int col) { return col >= 0 && col < m->gridCols(); }

// Gives a bound column its grid data type; modelWasReset uses it for columns whose type is still
// undecided. A field type without a case here counts as a string.
int dataTypeOf(ldb::FieldType type) {
    switch (type) {
    case ldb::FieldType::Boolean: return FlexGrid::DTBoolean;
    case ldb::FieldType::Byte: return FlexGrid::DTByte;
    case ldb::FieldType::Integer: return FlexGrid::DTShort;
    case ldb::FieldType::Long: return FlexGrid::DTLong;
    case ldb::FieldType::Currency: return FlexGrid::DTCurrency;
    case ldb::FieldType::Single: return FlexGrid::DTSingle;
    case ldb::FieldType::Double: return FlexGrid::DTDouble;
    case ldb::FieldType::Date: return FlexGrid::DTDate;
    default: return FlexGrid::DTString;
    }
}

// Raises a flag for a scope and then puts back the value it found, not simply false. An inner
// guard on the same flag therefore does not lower it while an outer one still needs it.
struct Guard {
    bool& flag;
    bool old;
    explicit Guard(bool& f) : flag(f), old(f) { flag = true; }
    ~Guard() { flag = old; }
};

} // namespace

FlexGrid::FlexGrid(const QString& objectName, QWidget* parent)
    : QTableView(parent), m_model(new FlexGridModel(this)), m_hHeader(new FlexHeaderView(Qt::Horizontal, this)),
      m_vHeader(new FlexHeaderView(Qt::Vertical, this)) {
    setObjectName(objectName);
    m_hHeader->setSectionsClickable(true);
    m_hHeader->setHighlightSections(true);
    m_vHeader->setSectionsClickable(true);
    m_vHeader->setHighlightSections(true);
    setHorizontalHeader(m_hHeader);
    setVerticalHeader(m_vHeader);
    // Sizes come from the grid's twips only: no style minimum gets in the way.
    m_hHeader->setMinimumSectionSize(0);
    // A row keeps at least one pixel; setRowHeightMin can raise this floor but does not go below
    // it.
    m_vHeader->setMinimumSectionSize(1);
    // A double click on a header edge must not change a width behind the owner's back.
    disconnect(m_hHeader, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    disconnect(m_vHeader, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    // Ahead of the selection model's own handling, which moves Qt's current index first.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] {
        // The selection as it stood before Qt reacts to the removal. While active is set,
        // currentMoved ignores the cells Qt makes current on the way; keepAnchorOnRemoval then
        // reads this copy and clears it.
        m_removal = {true, m_row, m_col, m_rowSel};
    });
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    // QTableView has no accessor for its corner button, so it is looked up as a child. The result
    // can be null, which is why its uses are guarded.
    m_corner = findChild<QAbstractButton*>();
    viewport()->setMouseTracking(true);
    for (QObject* o : {static_cast<QObject*>(viewport()), static_cast<QObject*>(m_hHeader->viewport()),
                       static_cast<QObject*>(m_vHeader->viewport())})
        o->installEventFilter(this);
    if (m_corner)
        m_corner->installEventFilter(this);

    connect(m_model, &QAbstractItemModel::modelReset, this, &FlexGrid::modelWasReset);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this] { applyColumns(); });
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, [this] { applyColumns(); });
    connect(m_model, &QAbstractItemModel::columnsMoved, this, [this] { applyColumns(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        Guard g(m_programmatic);
        // setRowHeight also records heights for rows that do not exist yet; they take effect here,
        // when the rows arrive. View row r is grid row r + 1, the key of m_rowHeights.
        for (int r = first; r <= last; ++r)
            if (m_rowHeights.contains(r + 1))
                QTableView::setRowHeight(r, toPx(m_rowHeights.value(r + 1)));
        // With two fixed rows the first view row is painted in the header's band, so a new one at
        // the top must be hidden or it would show twice.
        if (first == 0 && m_fixedRows == 2)
            QTableView::setRowHidden(0, true);
    });
    // The second fixed row lives in the header: its cells' changes repaint the header.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex&) {
        if (m_fixedRows == 2 && tl.row() <= 0)
            m_hHeader->viewport()->update();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        // Rows() already gives the count after the removal, so a number at or above it no longer
        // names a row and is dropped from each set.
        for (auto it = m_hiddenRows.begin(); it != m_hiddenRows.end();)
            it = *it >= Rows() ? m_hiddenRows.erase(it) : std::next(it);
        for (auto it = m_outline.begin(); it != m_outline.end();)
            it = it.key() >= Rows() ? m_outline.erase(it) : std::next(it);
        for (auto it = m_foldedRows.begin(); it != m_foldedRows.end();)
            it = *it >= Rows() ? m_foldedRows.erase(it) : std::next(it);
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::keepAnchorOnRemoval);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::currentMoved);
    m_vHeader->setInputHook([this](bool begins) {
        if (begins)
            inputBegins();
        else {
            selectFromAnchor();
            inputEnds();
        }
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { noteScroll(); });
    connect(m_hHeader, &QHeaderView::sectionMoved, this, [this](int logical, int from, int to) {
        sectionMovedByUser(logical, from, to, Qt::Horizontal);
    });
    connect(m_vHeader, &QHeaderView::sectionMoved, this, [this](int logical, int from, int to) {
        sectionMovedByUser(logical, from, to, Qt::Vertical);
    });
    connect(m_hHeader, &QHeaderView::sectionClicked, this, &FlexGrid::headerClicked);
    // Qt's header selects a column from the top visible row and moves the current cell with a
    // drag along the captions, its corner selects all around Row: the grid's big selection
    // takes their place.
    disconnect(m_hHeader, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(m_hHeader, &QHeaderView::sectionEntered, this, nullptr);
    connect(m_hHeader, &QHeaderView::sectionPressed, this, &FlexGrid::captionPressed);
    connect(m_hHeader, &QHeaderView::sectionEntered, this, &FlexGrid::captionEntered);
    if (m_corner) {
        disconnect(m_corner, &QAbstractButton::clicked, this, nullptr);
        connect(m_corner, &QAbstractButton::clicked, this, &FlexGrid::cornerClicked);
    }
    connect(m_hHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Sizes the grid sets itself arrive here too and are left out through m_programmatic.
        // Hiding a section reports size 0; storing that would lose the width the column needs when
        // it is scrolled back into view.
        if (m_programmatic || size <= 0 || logical + 1 >= m_model->gridCols())
            return;
        // The user's drag: the grid's width follows the header.
        m_model->column(logical + 1).width = toTwips(size);
        if (m_resizeCol == logical + 1)
            m_resized = true;
        viewport()->update();
    });
    connect(m_vHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // As for columns: a row being hidden reports size 0, which must not replace its recorded
        // height.
        if (m_programmatic || size <= 0)
            return;
        m_rowHeights[logical + 1] = toTwips(size);
        if (m_resizeRow == logical + 1)
            m_resized = true;
    });
    setSelectionMode(SelFree);
    // Typed letters and Ctrl+C are the grid's own (keyboardSearch, keyPressEvent).
    setProperty(ListRules::kOwnListKeys, true);
    applyEditTriggers();
    // The user resizes nothing unless the window follows it (AllowUserResizing).
    setAllowUserResizing(ResizeNone);
}

FlexGrid::~FlexGrid() = default;

// Rounds down, and a negative size becomes 0. The way to pixels and back can therefore lose a
// remainder: at 15 twips to the pixel, 100 twips give 6 pixels, and those give 90 twips.
int FlexGrid::toPx(int twips) const { return qMax(0, twips / qMax<int>(1, TwipsPerPixel)); }
int FlexGrid::toTwips(int px) const { return px * TwipsPerPixel; }

// The RecordsetModel belongs to the grid and is made anew for each source. The source itself is
// only pointed to, and modelWasReset and FindRow read it later, so it must stay alive while the
// grid is bound to it. A null source unbinds the grid.
void FlexGrid::setDataSource(ldb::DataSource* source) {
    m_dataSource = source;
    delete m_recordsetModel;
    m_recordsetModel = source ? new ldb::RecordsetModel(source, this) : nullptr;
    m_model->setSource(m_recordsetModel);
}

// ---------------------------------------------------------------- cells

void FlexGrid::setRowTexts(int firstRow, const std::vector<QStringList>& rows) {
    m_model->setRowTexts(firstRow, rows);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    m_model->setText(row, col, text);
    // Cell (0, 0) is shown by the corner button, which is a widget of its own and has to be
    // repainted separately.
    if (row == 0 && col == 0 && m_corner)
        m_corner->update();
}

QVariant FlexGrid::CellData(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c ? c->data : QVariant();
}

// Sends no change notice, unlike the setters for a cell's looks: the value is there to be read
// back with CellData.
void FlexGrid::setCellData(int row, int col, const QVariant& value) {
    if (validCol(m_model, col))
        m_model->cell(row, col).data = value;
}

int FlexGrid::CellChecked(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    // In a check column a body cell without a state of its own reads as Unchecked, so callers need
    // not tell an untouched box from a cleared one. Row 0 is the caption and keeps NoCheckbox.
    if ((!c || c->checked == NoCheckbox) && row > 0 && m_model->isCheckColumn(col))
        return Unchecked;
    return c ? c->checked : NoCheckbox;
}

void FlexGrid::setCellChecked(int row, int col, int state) {
    if (!validCol(m_model, col))
        return;
    // Out-of-range states are pulled to the nearest end: -1 is stored as 0 and 9 as 5.
    m_model->cell(row, col).checked = qBound(0, state, 5);
    m_model->cellChanged(row, col);
}

void FlexGrid::setColChecked(int col, int state, const QString& text) {
    if (validCol(m_model, col))
        m_model->setColumnChecks(col, qBound(0, state, 5), text);
}

void FlexGrid::setCellBackColor(int row, int col, int color) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).backColor = color;
    m_model->cellChanged(row, col);
}

// findCell may answer null, and each getter then picks its own default: -1 for the two colours, 0
// for the font size, 4 for the picture's alignment.
int FlexGrid::CellBackColor(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c ? c->backColor : -1;
}

void FlexGrid::setCellForeColor(int row, int col, int color) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).foreColor = color;
    m_model->cellChanged(row, col);
}

int FlexGrid::CellForeColor(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c ? c->foreColor : -1;
}

void FlexGrid::setCellFontUnderline(int row, int col, bool underline) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).underline = underline;
    m_model->cellChanged(row, col);
}

bool FlexGrid::CellFontUnderline(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c && c->underline;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).bold = bold;
    m_model->cellChanged(row, col);
}

bool FlexGrid::CellFontBold(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c && c->bold;
}

void FlexGrid::setCellFontSize(int row, int col, double points) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).fontSize = points;
    m_model->cellChanged(row, col);
}

double FlexGrid::CellFontSize(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c ? c->fontSize : 0;
}

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).alignment = alignment;
    m_model->cellChanged(row, col);
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture, int alignment) {
    if (!validCol(m_model, col))
        return;
    FlexGridModel::Cell& c = m_model->cell(row, col);
    c.picture = picture;
    c.pictureAlignment = alignment;
    m_model->cellChanged(row, col);
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c ? c->picture : QPixmap();
}

int FlexGrid::CellPictureAlignment(int row, int col) const {
    const FlexGridModel::Cell* c = m_model->findCell(row, col);
    return c ? c->pictureAlignment : 4;
}

// ---------------------------------------------------------------- columns

QString FlexGrid::ColKey(int col) const { return validCol(m_model, col) ? m_model->column(col).key : QString(); }

void FlexGrid::setColKey(int col, const QString& key) {
    if (validCol(m_model, col))
        m_model->column(col).key = key;
}

bool FlexGrid::ColHidden(int col) const { return validCol(m_model, col) && m_model->column(col).hidden; }

void FlexGrid::setColHidden(int col, bool hidden) {
    // Column -1 stands for all columns, the fixed one included. Column 0 has no view column; it is
    // the vertical header, so its visibility is set there.
    if (col == -1) {
        for (int c = 0; c < m_model->gridCols(); ++c)
            m_model->column(c).hidden = hidden;
        m_vHeader->setVisible(!hidden);
        applyViewHidden();
        return;
    }
    if (!validCol(m_model, col))
        return;
    m_model->column(col).hidden = hidden;
    if (col == 0)
        m_vHeader->setVisible(!hidden);
    else
        applyViewHidden();
}

// Column 0 answers the width that was set, or, when none was, what the vertical header takes: its
// real width when visible, its size hint otherwise. The other columns answer their stored width
// even while hidden or scrolled out.
int FlexGrid::ColWidth(int col) const {
    if (col == 0)
        return m_fixedColWidth >= 0 ? m_fixedColWidth : toTwips(m_vHeader->isVisible() ? m_vHeader->width() : m_vHeader->sizeHint().width());
    return validCol(m_model, col) ? m_model->column(col).width : 0;
}

void FlexGrid::setColWidth(int col, int twips) {
    if (!validCol(m_model, col))
        return;
    if (col == 0) {
        m_fixedColWidth = twips;
        m_vHeader->setExtent(toPx(twips));
        updateGeometries();
        return;
    }
    m_model->column(col).width = twips;
    {
        // Without the guard the header's sectionResized would write the rounded pixel width back
        // over the twips just stored; at 15 twips to the pixel, 100 would turn into 90.
        Guard g(m_programmatic);
        setColumnWidth(col - 1, toPx(twips));
    }
    // While drawing is suspended the scroll geometry is brought up to date once, when
    // drawing resumes: sizing every column of a long list one by one stays cheap.
    if (m_redraw == 0) {
        m_geometryPending = true;
        return;
    }
    updateGeometries();
    viewport()->update();
}

int FlexGrid::ColAlignment(int col) const { return validCol(m_model, col) ? m_model->column(col).alignment : 0; }

void FlexGrid::setColAlignment(int col, int alignment) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).alignment = alignment;
    if (col == 0)
        m_vHeader->viewport()->update();
    viewport()->update();
}

int FlexGrid::FixedAlignment(int col) const { return validCol(m_model, col) ? m_model->column(col).fixedAlignment : -1; }

void FlexGrid::setFixedAlignment(int col, int alignment) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).fixedAlignment = alignment;
    if (col > 0)
        m_model->headerChanged(Qt::Horizontal, col - 1, col - 1);
    else
        m_vHeader->viewport()->update();
}

QString FlexGrid::ColFormat(int col) const { return validCol(m_model, col) ? m_model->column(col).format : QString(); }

void FlexGrid::setColFormat(int col, const QString& format) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).format = format;
    viewport()->update();
}

QString FlexGrid::ColComboList(int col) const { return validCol(m_model, col) ? m_model->column(col).comboList : QString(); }

void FlexGrid::setColComboList(int col, const QString& list) {
    if (!validCol(m_model, col))
        return;
    m_model->setComboList(col, list);
    viewport()->update();
}

int FlexGrid::ColDataType(int col) const {
    if (!validCol(m_model, col))
        return DTEmpty;
    const int type = m_model->column(col).dataType;
    // A type not decided yet reads as a string, but the model keeps DTEmpty, because modelWasReset
    // takes the recordset's type only for columns that still hold it.
    return type == DTEmpty ? DTString : type;
}

void FlexGrid::setColDataType(int col, int type) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).dataType = type;
    viewport()->update();
}

void FlexGrid::setColPosition(int col, int position) {
    // The fixed column can neither be moved nor be a target, and a position outside the grid
    // leaves the order as it is.
    if (col < 1 || position < 1 || col >= Cols() || position >= Cols() || col == position)
        return;
    m_model->moveColumn(col, position);
}

void FlexGrid::AutoSize(int col1, int col2) {
    // A negative col2 means col1 alone; columns given in reverse are swapped.
    if (col2 < 0)
        col2 = col1;
    if (col1 > col2)
        std::swap(col1, col2);
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headerMetrics(m_hHeader->font());
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    // Long bound lists are measured on their first thousand rows.
    const int rows = Rows() - 1;
    // A list of 2000 rows is measured whole, one of 2001 rows only down to row 1000.
    const int measured = rows <= 2000 ? rows : 1000;
    // Shaping every text is slow; a text's width is first estimated from the advances
    // of its characters (kept per character), and only the texts near the widest
    // estimate of the column are measured exactly.
    QHash<char16_t, int> advances;
    // Advances of the ASCII characters, looked up by code without hashing; -1 marks one not
    // measured yet.
    std::array<int, 128> ascii;
    ascii.fill(-1);
    const auto estimate = [&](const QString& text) {
        int w = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 128) {
                if (ascii[u] < 0)
                    ascii[u] = cellMetrics.horizontalAdvance(ch);
                w += ascii[u];
                continue;
            }
            // Half of a surrogate pair has no advance of its own, so the sum would mean nothing.
            // The text gets an estimate above any ordinary one and so sorts to the front.
            if (ch.isSurrogate())
                return INT_MAX / 2;
            auto it = advances.constFind(u);
            if (it == advances.cend())
                it = advances.insert(u, cellMetrics.horizontalAdvance(ch));
            w += *it;
        }
        return w;
    };
    std::vector<std::pair<int, int>> estimates; // estimate, row
    for (int c = qMax(0, col1); c <= col2 && c < Cols(); ++c) {
        int width = (c == 0 ? cellMetrics.horizontalAdvance(TextMatrix(0, 0))
                            : headerMetrics.horizontalAdvance(TextMatrix(0, c)) + margin);
        estimates.clear();
        int widest = 0;
        for (int r = 1; r <= measured; ++r) {
            const FlexGridModel::Cell* cell = m_model->findCell(r, c);
            const bool extra = cell && (cell->checked != 0 || !cell->picture.isNull());
            const int e = extra ? INT_MAX / 2 : estimate(m_model->displayText(r, c));
            estimates.emplace_back(e, r);
            widest = qMax(widest, e);
        }
        // The widest estimates first; a few distinct texts within a tenth of the widest
        // are measured (every cell with a check box or a picture is).
        std::stable_sort(estimates.begin(), estimates.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        QSet<QString> done;
        for (const auto& [e, r] : estimates) {
            // The list is sorted, so the first estimate under the limit ends the search: with a
            // widest estimate of 200, texts estimated below 180 are not measured.
            if (e < widest - widest / 10)
                break;
            const QString text = m_model->displayText(r, c);
            const FlexGridModel::Cell* cell = m_model->findCell(r, c);
            const bool extra = cell && (cell->checked != 0 || !cell->picture.isNull());
            // Ordinary cells are measured once for each text, and only until eight texts are done.
            // A cell with a box or a picture is measured even when its text was seen, since the
            // extra room differs from cell to cell.
            if (!extra && (done.contains(text) || done.size() >= 8))
                continue;
            done.insert(text);
            int w = cellMetrics.horizontalAdvance(text) + margin;
            // With a text of 50 pixels, margin included, and a picture of 16, a picture at the
            // left gives 50 + 16 + 3 = 69; one placed elsewhere gives the larger of 50 and 20, so
            // 50.
            if (cell) {
                if (cell->checked != 0)
                    w += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4;
                // A picture at the left of a text pushes the text right (as drawn);
                // any other picture lies over the cell.
                if (!cell->picture.isNull())
                    w = cell->pictureAlignment >= 0 && cell->pictureAlignment <= 2 && !text.isEmpty()
                            ? w + cell->picture.width() + 3
                            : qMax(w, cell->picture.width() + 4);
            }
            width = qMax(width, w);
        }
        setColWidth(c, toTwips(width));
    }
}

// ---------------------------------------------------------------- rows

void FlexGrid::setFrozenCols(int cols) {
    // Column 0 is not counted among the frozen ones: a grid with Cols() of 5 can freeze at most 4.
    const int frozen = qBound(0, cols, qMax(0, Cols() - 1));
    if (frozen == m_frozenCols)
        return;
    m_frozenCols = frozen;
    // m_leftCol names the first scrollable column in view and must stay to the right of the frozen
    // ones; otherwise a frozen column would count as scrollable.
    if (m_leftCol <= m_frozenCols)
        m_leftCol = m_frozenCols + 1;
    applyViewHidden();
}

void FlexGrid::AutoSizeRows(int row1, int row2) {
    // A negative row2, or one past the end, means up to the last row.
    if (row2 < 0 || row2 >= Rows())
        row2 = Rows() - 1;
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headerMetrics(m_hHeader->font());
    for (int r = qMax(0, row1); r <= row2; ++r) {
        const QFontMetrics& fm = r == 0 ? headerMetrics : cellMetrics;
        // Measured, not counted: Japanese glyphs may come from a taller fallback font.
        int height = fm.lineSpacing();
        for (int c = 0; c < Cols(); ++c) {
            if (ColHidden(c))
                continue;
            QString text = TextMatrix(r, c);
            if (text.isEmpty())
                continue;
            // A line break must count once, so the pairs are reduced to the single character at
            // which boundingRect starts a new line.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // The rectangle is far larger than any cell and no word wrap is asked for, so only the
            // breaks in the text itself add lines. The column's width plays no part.
            height = qMax(height, fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text).height());
        }
        setRowHeight(r, toTwips(height + 8));
    }
}

// Looks for a height in a fixed order: the row's own, the default set for all rows, and only then
// what the view uses. A height set for a row therefore comes back in the twips given, not rounded
// to pixels.
int FlexGrid::RowHeight(int row) const {
    if (row == 0)
        return m_headerHeight >= 0 ? m_headerHeight : toTwips(m_hHeader->sizeHint().height());
    if (row > 0) {
        const auto it = m_rowHeights.constFind(row);
        if (it != m_rowHeights.cend())
            return *it;
    }
    if (m_defaultRowHeight >= 0)
        return m_defaultRowHeight;
    // With two fixed rows the view hides this row and would report its height as 0.
    if (row == 1 && m_fixedRows == 2)
        return toTwips(m_vHeader->defaultSectionSize());  // the header's band, not a view row
    if (row > 0 && row < Rows())
        return toTwips(rowHeight(row - 1));
    return toTwips(m_vHeader->defaultSectionSize());
}

void FlexGrid::Sort(int col, int order) {
    const QHash<int, int> newRow = m_model->sortRows(col, order == SortDescending, m_fixedRows);
    if (newRow.isEmpty())
        return;
    if (!m_hiddenRows.isEmpty()) {
        // A hidden row stays hidden where the sort puts it.
        QSet<int> hidden;
        // newRow leads from a row's old number to its new one: if it holds 3 -> 7, a hidden row 3
        // becomes hidden row 7. A row the map does not name keeps its number.
        for (int r : std::as_const(m_hiddenRows))
            hidden.insert(newRow.value(r, r));
        m_hiddenRows = hidden;
        // Both the rows left behind and the rows arrived at may change, so every row is set again,
        // with folding and the second fixed row taken into account.
        for (int r = 1; r < Rows(); ++r)
            QTableView::setRowHidden(r - 1, viewHidesRow(r));
    }
    if (m_rowHeights.isEmpty())
        return;
    // A single row's height travels with it.
    QHash<int, int> moved;
    for (auto it = m_rowHeights.cbegin(); it != m_rowHeights.cend(); ++it)
        moved.insert(newRow.value(it.key(), it.key()), it.value());
    m_rowHeights = std::move(moved);
    Guard g(m_programmatic);
    for (auto it = m_rowHeights.cbegin(); it != m_rowHeights.cend(); ++it)
        if (it.key() < Rows())
            QTableView::setRowHeight(it.key() - 1, qMax(1, toPx(it.value())));
}

// Row -1 sets the height of all rows and drops the single ones, row 0 sets the header, and any
// other row gets a height of its own. A row past the end is only recorded; it takes the height
// when it is inserted.
void FlexGrid::setRowHeight(int row, int twips) {
    if (row < -1)
        return;
    // Keeps the sectionResized handler from recording these heights as the user's, which would
    // give a row touched by the default a height of its own.
    Guard g(m_programmatic);
    if (row == -1) {
        m_defaultRowHeight = twips;
        // Has to be read before the clearing. Rows that had their own heights change even when the
        // new default equals the old one, so the comparison of defaults below would miss them.
        const bool hadOwnHeights = !m_rowHeights.isEmpty();
        m_rowHeights.clear();
        const int px = qMax(1, toPx(twips));
        // Without rows there is no layout to bring up to date, so the default can be set plainly.
        if (m_vHeader->count() == 0) {
            m_vHeader->setDefaultSectionSize(px);
        } else {
            // Qt gives every row its new height one by one and tells each to the view,
            // which only notes the row and, once control returns, lays out and repaints
            // from the topmost noted row down. The rows take their heights untold here;
            // one notice for the first row brings about that same layout and repaint.
            const int oldDefault = m_vHeader->defaultSectionSize();
            {
                const QSignalBlocker quiet(m_vHeader);
                m_vHeader->setDefaultSectionSize(px);
            }
            if (hadOwnHeights || m_vHeader->defaultSectionSize() != oldDefault)
                rowResized(m_vHeader->logicalIndex(0), oldDefault, m_vHeader->defaultSectionSize());
        }
        if (m_fixedRows == 2)
            m_hHeader->setBand(qMax(1, toPx(twips)));
    } else if (row == 0) {
        m_headerHeight = twips;
        m_hHeader->setExtent(toPx(twips));
    } else {
        m_rowHeights[row] = twips;
        if (row < Rows())
            QTableView::setRowHeight(row - 1, qMax(1, toPx(twips)));
        if (row == 1 && m_fixedRows == 2)
            m_hHeader->setBand(qMax(1, toPx(twips)));
    }
    if (m_redraw == 0) {
        m_geometryPending = true;
        return;
    }
    updateGeometries();
}

void FlexGrid::setRowHidden(int row, bool hidden) {
    if (row < 1 || row >= Rows())
        return;
    if (hidden)
        m_hiddenRows.insert(row);
    else
        m_hiddenRows.remove(row);
    QTableView::setRowHidden(row - 1, viewHidesRow(row));
}

// Three separate reasons can hide a row: the owner's wish, a folded outline, and its place in the
// header as second fixed row. Each is kept on its own, so setRowHidden(5, false) leaves row 5 out
// of sight while it is folded.
bool FlexGrid::viewHidesRow(int row) const {
    return m_hiddenRows.contains(row) || m_foldedRows.contains(row) || (row == 1 && m_fixedRows == 2);
}

void FlexGrid::setFixedRows(int rows) {
    // At least the header row stays fixed and at most one more: 0 becomes 1 and 5 becomes 2.
    rows = qBound(1, rows, 2);
    if (rows == m_fixedRows)
        return;
    // Must be set before viewHidesRow is asked, since its answer for row 1 depends on it.
    m_fixedRows = rows;
    if (Rows() > 1)
        QTableView::setRowHidden(0, viewHidesRow(1));
    applySecondFixedRow();
}

void FlexGrid::applySecondFixedRow() {
    // A band of 0 takes the second fixed row out of the header again. RowHeight also answers
    // before row 1 exists, so the band can be set up on an empty grid.
    m_hHeader->setBand(m_fixedRows == 2 ? qMax(1, toPx(RowHeight(1))) : 0);
    if (m_redraw != 0)
        updateGeometries();
    else
        m_geometryPending = true;
}

// Draws grid row 1 into the header with the body's own delegate, so it looks like any other cell
// although the view hides that row. The rectangle is the caller's; col is a grid column, so column
// 1 reads model column 0.
void FlexGrid::paintFixedRowCell(QPainter* painter, const QRect& rect, int col) const {
    if (Rows() < 2 || !validCol(m_model, col))
        return;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = rect;
    // The option is initialised from the whole view; its selection, focus and hover states must
    // not show in a fixed row.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, palette().color(QPalette::Base));
    itemDelegate()->paint(painter, opt, m_model->index(0, col - 1));
    if (showGrid()) {
        // The grid lines of a body cell: right and bottom edges.
        painter->setPen(QColor(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, this))));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    painter->restore();
}

void FlexGrid::setRowHeightMin(int twips) {
    m_rowHeightMin = qMax(0, twips);
    m_vHeader->setMinimumSectionSize(qMax(1, toPx(m_rowHeightMin)));
}

void FlexGrid::setHighLight(int mode) {
    if (m_highLight == mode)
        return;
    m_highLight = mode;
    viewport()->update();
}

void FlexGrid::setBackColorAlternate(int color) {
    m_backColorAlternate = color;
    // Colour 0 switches the striping off, so it cannot serve as a stripe colour itself.
    if (color == 0) {
        setAlternatingRowColors(false);
        return;
    }
    QPalette p = palette();
    p.setColor(QPalette::AlternateBase, GridColor::toQColor(color));
    setPalette(p);
    setAlternatingRowColors(true);
}

// ---------------------------------------------------------------- position and selection

void FlexGrid::setRow(int row) {
    // Set before the current cell moves, so currentMoved finds the new row already in place and
    // sends no AfterRowColChange for it. The cell moves only once both numbers name a body cell:
    // after a reset setRow(4) just stores 4, and a following setCol(2) moves to view index (3, 1).
    m_row = m_rowSel = row;
    if (row > 0 && m_col > 0 && row < Rows() && m_col < Cols())
        setCurrentIndex(m_model->index(row - 1, m_col - 1));
}

void FlexGrid::setCol(int col) {
    m_col = m_colSel = col;
    if (m_row > 0 && col > 0 && m_row < Rows() && col < Cols())
        setCurrentIndex(m_model->index(m_row - 1, col - 1));
}

void FlexGrid::setSelectionMode(SelectionModeCode mode) {
    m_selectionMode = mode;
    switch (mode) {
    case SelByRow:
        setSelectionBehavior(SelectRows);
        QAbstractItemView::setSelectionMode(QAbstractItemView::ContiguousSelection);
        break;
    case SelByColumn:
        setSelectionBehavior(SelectColumns);
        QAbstractItemView::setSelectionMode(QAbstractItemView::ContiguousSelection);
        break;
    case SelListBox:
        setSelectionBehavior(SelectRows);
        QAbstractItemView::setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    default:
        // An unknown mode is stored as SelFree, so later comparisons with m_selectionMode meet
        // only known values.
        m_selectionMode = SelFree;
        setSelectionBehavior(SelectItems);
        QAbstractItemView::setSelectionMode(QAbstractItemView::ContiguousSelection);
        break;
    }
    // Comes after the switch because each case sets Qt's mode again. m_selectionMode keeps what
    // was asked for, so setAllowSelection(true) can bring it back by running this method once
    // more.
    if (!m_allowSelection)
        QAbstractItemView::setSelectionMode(QAbstractItemView::SingleSelection);
}

void FlexGrid::setAllowSelection(bool on) {
    m_allowSelection = on;
    setSelectionMode(m_selectionMode);
}

// (row1, col1) becomes Row and Col, the fixed end of the selection, and (row2, col2) its moving
// end. Numbers outside the body are pulled into it; with only headers there is nothing to select.
void FlexGrid::Select(int row1, int col1, int row2, int col2) {
    const int rows = Rows(), cols = Cols();
    if (rows <= 1 || cols <= 1)
        return;
    row1 = qBound(1, row1, rows - 1);
    row2 = qBound(1, row2, rows - 1);
    col1 = qBound(1, col1, cols - 1);
    col2 = qBound(1, col2, cols - 1);
    // Moves the current cell without touching the selection, which the select call below then
    // replaces in one step.
    selectionModel()->setCurrentIndex(m_model->index(row1 - 1, col1 - 1), QItemSelectionModel::NoUpdate);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_selectionMode == SelByRow || m_selectionMode == SelListBox)
        flags |= QItemSelectionModel::Rows;
    else if (m_selectionMode == SelByColumn)
        flags |= QItemSelectionModel::Columns;
    // A range needs its top left corner first, while the members keep the order given: Select(7,
    // 3, 2, 1) lights view rows 1 to 6 and columns 0 to 2, with Row 7 and RowSel 2.
    selectionModel()->select(QItemSelection(m_model->index(qMin(row1, row2) - 1, qMin(col1, col2) - 1),
                                            m_model->index(qMax(row1, row2) - 1, qMax(col1, col2) - 1)),
                             flags);
    // Written last: moving the current cell runs currentMoved, which may set RowSel and ColSel
    // equal to Row and Col.
    m_row = row1;
    m_col = col1;
    m_rowSel = row2;
    m_colSel = col2;
}

int FlexGrid::TopRow() const { return verticalScrollBar()->value() + 1; }

void FlexGrid::setTopRow(int row) {
    // A scroll bar limits a value to its present range. If the layout is still pending, or the
    // grid is not shown, that range may be out of date and the row asked for would be cut short.
    if (!isVisible() || m_geometryPending) {
        m_geometryPending = false;
        updateGeometries();
    }
    verticalScrollBar()->setValue(qMax(0, row - 1));
}

int FlexGrid::BottomRow() const {
    const int r = rowAt(viewport()->height() - 1);
    // rowAt gives -1 when the rows end above the lower edge; the last row is then the answer. On a
    // grid without body rows TopRow() wins, so the result does not fall below 1.
    return r < 0 ? qMax(TopRow(), Rows() - 1) : r + 1;
}

// The columns that are neither frozen nor hidden by the owner, including those scrolled out at the
// left. A position in this list is the unit of the horizontal scroll bar.
QList<int> FlexGrid::scrollableColumns() const {
    QList<int> out;
    for (int c = m_frozenCols + 1; c < m_model->gridCols(); ++c)
        if (!m_model->column(c).hidden)
            out.append(c);
    return out;
}

int FlexGrid::LeftCol() const {
    const QList<int> s = scrollableColumns();
    // m_leftCol may name a column hidden since; the next one shown takes its place. If 4 is hidden
    // and 5 is not, a stored 4 answers 5.
    for (int c : s)
        if (c >= m_leftCol)
            return c;
    return s.isEmpty() ? m_frozenCols + 1 : s.last();
}

void FlexGrid::setLeftCol(int col) {
    if (m_geometryPending) {
        m_geometryPending = false;
        updateGeometries();
    }
    setLeftColInternal(col, true);
}

int FlexGrid::frozenWidthPx() const {
    int w = 0;
    for (int c = 1; c <= m_frozenCols && c < m_model->gridCols(); ++c)
        if (!m_model->column(c).hidden)
            w += toPx(m_model->column(c).width);
    return w;
}

int FlexGrid::frozenLineX() const { return frozenWidthPx(); }

// The furthest position the bar may take without leaving a gap at the right. With four columns of
// 100 pixels and 250 available, the sum from the right passes 250 at position 1, so the answer is
// 2 and the last two columns show. A last column wider than the space still gets its own position.
int FlexGrid::maxScrollIndex(const QList<int>& scrollable) const {
    const int available = viewport()->width() - frozenWidthPx();
    int sum = 0;
    for (int i = int(scrollable.size()) - 1; i >= 0; --i) {
        sum += toPx(m_model->column(scrollable[i]).width);
        if (sum > available)
            return qMin(i + 1, int(scrollable.size()) - 1);
    }
    return 0;
}

void FlexGrid::setLeftColInternal(int col, bool clampToMax) {
    const QList<int> s = scrollableColumns();
    int k = 0;
    while (k < s.size() && s[k] < col)
        ++k;
    // A jump asked for by the program stops where the last column comes into view.
    if (clampToMax)
        k = qMin(k, maxScrollIndex(s));
    k = qMin(k, qMax(0, int(s.size()) - 1));
    const int left = s.isEmpty() ? m_frozenCols + 1 : s[k];
    if (left != m_leftCol) {
        m_leftCol = left;
        applyViewHidden();
    } else {
        // The left column stays, but the bar may stand at a value that led back to this same
        // column, so it is set again.
        syncHorizontalBar();
    }
    noteScroll();
}

void FlexGrid::syncHorizontalBar() {
    const QList<int> s = scrollableColumns();
    const int maxIndex = maxScrollIndex(s);
    int k = 0;
    while (k < s.size() && s[k] < m_leftCol)
        ++k;
    // Setting the range or value can reach scrollContentsBy, which would take it for a scroll by
    // the user and choose the left column anew.
    Guard g(m_syncingScroll);
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, maxIndex);
    bar->setSingleStep(1);
    // One page is the number of columns that show at the far right: with 10 scrollable columns and
    // a last position of 6, it is 4.
    bar->setPageStep(qMax(1, int(s.size()) - maxIndex));
    bar->setValue(k);
    // Columns scrolled out are hidden and take no room, so the first one shown starts at 0. An
    // offset on top of that would shift the captions away from their cells.
    m_hHeader->setOffset(0);
}

void FlexGrid::ensureColumnInView(int col) {
    if (col <= m_frozenCols || col >= Cols() || ColHidden(col))
        return;
    // A column scrolled out at the left becomes the left column itself. Further down, a column off
    // to the right moves the view only as far as needed.
    if (col < m_leftCol) {
        setLeftColInternal(col, false);
        return;
    }
    const QList<int> s = scrollableColumns();
    const int available = viewport()->width() - frozenWidthPx();
    const int at = int(s.indexOf(col));
    int first = 0;
    while (first < s.size() && s[first] < m_leftCol)
        ++first;
    auto widthFrom = [&](int from) {
        int w = 0;
        for (int i = from; i <= at; ++i)
            w += toPx(m_model->column(s[i]).width);
        return w;
    };
    // Drops columns at the left until the stretch up to the wanted one fits. With 250 pixels,
    // columns of 100 and the fifth wanted, positions 0 to 2 need 500, 400 and 300; position 3
    // needs 200 and stays. A column wider than the space ends up first.
    while (first < at && widthFrom(first) > available)
        ++first;
    if (first < s.size() && s[first] != m_leftCol)
        setLeftColInternal(s[first], false);
}

void FlexGrid::ShowCell(int row, int col) {
    if (row < 1 || row >= Rows() || Cols() < 2)
        return;
    // A column outside the grid means only the row matters; the left column is already in view, so
    // nothing moves sideways.
    const int c = col >= 1 && col < Cols() ? col : LeftCol();
    if (c >= 1 && c < Cols())
        scrollTo(m_model->index(row - 1, c - 1), EnsureVisible);
}

int FlexGrid::FindRow(const QString& item, int startRow, int col, bool caseSensitive, bool fullMatch) const {
    if (col < 0 || col >= Cols())
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const FlexGridModel::Column& c = m_model->column(col);
    // When a column shows something other than it stores, a row matches by either: its stored text
    // or its displayed one.
    const bool shownDiffers = c.comboHasValues || !c.format.isEmpty();
    // Without fullMatch the item has to stand at the start of the text; a match further in does
    // not count.
    auto matches = [&](const QString& v) { return fullMatch ? v.compare(item, cs) == 0 : v.startsWith(item, cs); };
    // A whole number in a bound column is looked up by the recordset at once (a long
    // list is not read row by row); grid row r shows the recordset's row r - 1 unless
    // Sort has put the loaded rows in another order.
    if (m_dataSource != nullptr && m_recordsetModel != nullptr && fullMatch && !shownDiffers && c.sourceField >= 0
        && startRow <= 1) {
        bool isNumber = false;
        const qint64 number = item.toLongLong(&isNumber);
        const ldb::Recordset rs = m_dataSource->recordset();
        long position = -1;
        // Only a number in its plain spelling goes this way: "7" does, while "007" differs from
        // its number's text and is compared row by row. A negative position means the recordset
        // searched and found nothing; if findInteger returns false, the loop below does the
        // search.
        if (isNumber && QString::number(number) == item && rs.isOpen() && rs.findInteger(c.sourceField, number, position))
            return position >= 0 && position + 1 < Rows() ? m_model->gridRowOfSource(int(position)) : -1;
    }
    for (int r = qMax(startRow, 1); r < Rows(); ++r) {
        if (matches(m_model->text(r, col)) || (shownDiffers && matches(m_model->displayText(r, col))))
            return r;
    }
    return -1;
}

// ---------------------------------------------------------------- behaviour

void FlexGrid::setRedraw(int mode) {
    // The mode is stored, not counted: after two calls with 0, a single call with another value
    // resumes drawing.
    m_redraw = mode;
    setUpdatesEnabled(mode != 0);
    // Cells filled while drawing is suspended are told to the view once, when it resumes.
    m_model->holdNotices(mode == 0);
    // Catches up once on the layout that setColWidth, setRowHeight, applyColumns and
    // applySecondFixedRow put off. The held cell notices have been let go just before.
    if (mode != 0 && m_geometryPending) {
        m_geometryPending = false;
        updateGeometries();
    }
    if (mode != 0) {
        viewport()->update();
        m_hHeader->viewport()->update();
        m_vHeader->viewport()->update();
    }
}

void FlexGrid::setEditable(int mode) {
    m_editable = mode;
    m_model->setEditable(mode != 0);
    applyEditTriggers();
}

// Opens the editor from the event loop, once the handler that called this has returned. The timer
// is tied to the grid and dies with it.
void FlexGrid::EditAgain(int row, int col, const QString& text) {
    QTimer::singleShot(0, this, [this, row, col, text] {
        // Rows may have gone between the call and this moment, so the cell is looked up only now.
        const QModelIndex at = model()->index(row - 1, col - 1);
        if (!at.isValid())
            return;
        // A grid hidden meanwhile in its window (its page turned) opens no editor:
        // the editor would take the keyboard focus out of sight, and what was typed next
        // would go into the cell.
        if (!isVisibleTo(window()))
            return;
        setCurrentIndex(at);
        edit(at);
        // The owner may have refused in BeforeEdit, or the cell may use another kind of editor; in
        // both cases there is no line edit and the text is not put in.
        if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(at))) {
            editor->setText(text);
            editor->setFocus();
        }
    });
}

void FlexGrid::applyEditTriggers() {
    if (m_editable == 0) {
        setEditTriggers(NoEditTriggers);
        return;
    }
    EditTriggers t = DoubleClicked | EditKeyPressed | AnyKeyPressed;
    // Mode 2 also opens the editor with a click on a cell already selected; any other mode but 0
    // needs a double click, the edit key or typing.
    if (m_editable == 2)
        t |= SelectedClicked;
    setEditTriggers(t);
}

void FlexGrid::setAllowUserResizing(int mode) {
    m_allowResizing = mode;
    m_hHeader->setSectionResizeMode((mode & ResizeColumns) ? QHeaderView::Interactive : QHeaderView::Fixed);
    m_vHeader->setSectionResizeMode((mode & ResizeRows) ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void FlexGrid::setExplorerBar(int mode) {
    m_explorerBar = mode;
    m_hHeader->setSectionsMovable((mode & ExMove) != 0);
}

void FlexGrid::setAllowUserMoveRows(bool allow) {
    m_allowMoveRows = allow;
    m_vHeader->setSectionsMovable(allow);
}

void FlexGrid::setColumns(const QList<FlexGridModel::Column>& columns) { m_model->setColumns(columns); }

// ---------------------------------------------------------------- model and view

void FlexGrid::modelWasReset() {
    // Everything kept by row number describes the old rows. The default row height is not bound to
    // a row and stays.
    m_rowHeights.clear();
    m_hiddenRows.clear();
    m_outline.clear();
    m_foldedRows.clear();
    m_row = m_col = m_rowSel = m_colSel = 0;
    m_leftCol = m_frozenCols + 1;
    if (m_fixedRows == 2 && Rows() > 1)
        QTableView::setRowHidden(0, true);
    if (m_dataSource && m_recordsetModel) {
        const ldb::Recordset rs = m_dataSource->recordset();
        if (rs.isOpen())
            for (int c = 1; c < m_model->gridCols(); ++c) {
                FlexGridModel::Column& col = m_model->column(c);
                // Only a column with no type yet takes the field's, so a type the window has set
                // is kept.
                if (col.sourceField >= 0 && col.sourceField < rs.fieldCount() && col.dataType == DTEmpty)
                    col.dataType = dataTypeOf(rs.field(col.sourceField).type());
            }
    }
    applyColumns();
    noteScroll();
}

// Brings one view column in line with the model. Callers hold m_programmatic, since hiding and
// sizing both report through sectionResized.
void FlexGrid::applyColumn(int col) {
    const FlexGridModel::Column& c = m_model->column(col);
    const bool hidden = c.hidden || scrolledOff(col);
    if (!hidden) {
        // Shown first and measured after: a hidden column reports width 0, so the comparison below
        // would mean nothing.
        if (isColumnHidden(col - 1))
            setColumnHidden(col - 1, false);
        if (columnWidth(col - 1) != toPx(c.width))
            setColumnWidth(col - 1, toPx(c.width));
    } else if (!isColumnHidden(col - 1)) {
        setColumnHidden(col - 1, true);
    }
}

void FlexGrid::applyColumns() {
    // Restores the two limits after columns have gone: with 4 frozen columns and Cols() down to 3,
    // the frozen count becomes 2 and the left column at least 3.
    if (m_frozenCols > qMax(0, Cols() - 1))
        m_frozenCols = qMax(0, Cols() - 1);
    if (m_leftCol <= m_frozenCols)
        m_leftCol = m_frozenCols + 1;
    {
        Guard g(m_programmatic);
        for (int c = 1; c < m_model->gridCols(); ++c)
            applyColumn(c);
    }
    m_vHeader->setVisible(!m_model->column(0).hidden);
    if (m_redraw == 0) {
        m_geometryPending = true;
        return;
    }
    updateGeometries();
    viewport()->update();
}

void FlexGrid::applyViewHidden() { applyColumns(); }

void FlexGrid::updateGeometries() {
    // Showing and hiding columns below can lead back into this method; the outer run finishes the
    // work alone.
    if (m_inGeometry)
        return;
    Guard inGeometry(m_inGeometry);
    {
        // Qt sets the horizontal bar by its own reckoning here. That must not count as a scroll,
        // and syncHorizontalBar puts the bar back in units of columns afterwards.
        Guard g(m_syncingScroll);
        QTableView::updateGeometries();
    }
    // The viewport may now show more columns: scroll back rather than leave a gap.
    const QList<int> s = scrollableColumns();
    if (!s.isEmpty()) {
        const int maxIndex = maxScrollIndex(s);
        int k = 0;
        while (k < s.size() && s[k] < m_leftCol)
            ++k;
        // After the window has grown, the left column may stand further right than needed: at
        // position 5 with a last position of 3 it goes back to 3. The columns are applied directly
        // because the layout is already under way.
        if (k > maxIndex) {
            m_leftCol = s[maxIndex];
            Guard g(m_programmatic);
            for (int c = 1; c < m_model->gridCols(); ++c)
                applyColumn(c);
        }
    }
    syncHorizontalBar();
    noteScroll();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    if (dx != 0 && !m_syncingScroll) {
        // The horizontal bar moved (the user, the wheel, a drag at the edge): its value
        // is the number of scrollable columns scrolled out.
        const QList<int> s = scrollableColumns();
        const int k = qBound(0, horizontalScrollBar()->value(), qMax(0, int(s.size()) - 1));
        setLeftColInternal(s.isEmpty() ? m_frozenCols + 1 : s[k], false);
    }
    // The horizontal part is passed on as 0: hiding columns has already done it, and moving the
    // pixels as well would scroll twice.
    if (dy != 0)
        QTableView::scrollContentsBy(0, dy);
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    if (m_geometryPending) {
        m_geometryPending = false;
        updateGeometries();
    }
    // Has to come first: QTableView::scrollTo does nothing for a hidden column, so with the column
    // scrolled out even the row would not be brought into view.
    ensureColumnInView(index.column() + 1);
    {
        Guard g(m_syncingScroll);
        QTableView::scrollTo(index, hint);
    }
    syncHorizontalBar();
    viewport()->update();
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const QModelIndex next = moveCursorTo(cursorAction, modifiers);
    // The owner may keep the current cell where it is.
    if (next.isValid() && next != current && !userMovesTo(next.row() + 1, next.column() + 1))
        return current;
    return next;
}

QModelIndex FlexGrid::moveCursorTo(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    // Columns scrolled out to the left are hidden from the view; the cursor still reaches them.
    if (current.isValid() && (cursorAction == MoveLeft || cursorAction == MoveHome)) {
        const int row = (cursorAction == MoveHome && (modifiers & Qt::ControlModifier)) ? 0 : current.row();
        if (cursorAction == MoveLeft) {
            // current.column() counts from 0, so the same number read as a grid column is the left
            // neighbour: from view column 3, which is grid column 4, the search begins at 3. Only
            // columns the owner has hidden are passed over.
            for (int c = current.column(); c >= 1; --c)
                if (!ColHidden(c))
                    return m_model->index(row, c - 1);
            return current;
        }
        for (int c = 1; c < Cols(); ++c)
            if (!ColHidden(c))
                return m_model->index(row, c - 1);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Qt calls this for many clicks and keys that open nothing. The conditions let BeforeEdit out
    // only when an editor is about to open, so the owner is not asked in vain.
    if (index.isValid() && m_editable != 0 && state() != EditingState && trigger != NoEditTriggers
        && (m_model->flags(index) & Qt::ItemIsEditable)
        && (trigger == AllEditTriggers || (editTriggers() & trigger))) {
        bool cancel = false;
        // cancel goes out by reference and is read right after, so a slot must be connected
        // directly for its answer to count.
        emit BeforeEdit(index.row() + 1, index.column() + 1, cancel);
        if (cancel)
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void FlexGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (m_frozenCols <= 0 && !m_freezeDrag)
        return;
    QPainter p(viewport());
    // The line of the frozen columns ends with the last row when the rows do not fill the view.
    const int bottom = qMin(viewport()->height(), m_vHeader->length());
    if (m_frozenCols > 0) {
        const int x = frozenLineX();
        p.setPen(QPen(palette().color(QPalette::Dark), 2));
        p.drawLine(x - 1, 0, x - 1, bottom);
    }
    if (m_freezeDrag && m_freezeX >= 0) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        p.drawLine(m_freezeX, 0, m_freezeX, viewport()->height());
    }
}

// Rows taken away leave Row and RowSel on no row that is gone or unlit: a Row below them
// moves up with its row; a removed one gives way to the row Qt made current in its place,
// lit as the grid selects, or, with every row gone, to none (the header, nothing lit) until
// the window or the user chooses one. A moving end past the last row stops there. A Row
// the window set to the header stays.
void FlexGrid::keepAnchorOnRemoval(const QModelIndex&, int first, int last) {
    const Removal before = m_removal;
    m_removal = {};
    if (!before.active || before.row < 1)
        return;
    // first and last are view rows, so grid rows first + 1 to last + 1 are gone. Removing view
    // rows 2 to 4 takes grid rows 3 to 5: Row 8 becomes 5, Row 2 stays, and Row 4 takes the branch
    // for a removed row.
    const int count = last - first + 1;
    const auto after = [&](int row) { return row > last + 1 ? row - count : row; };
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        m_row = m_rowSel = 0;
        return;
    }
    if (before.row < first + 1 || before.row > last + 1) {
        m_row = after(before.row);
        m_rowSel = qBound(1, after(before.rowSel), Rows() - 1);
        return;
    }
    m_row = m_rowSel = current.row() + 1;
    m_col = m_colSel = current.column() + 1;
    if (QAbstractItemView::selectionMode() != QAbstractItemView::NoSelection && !selectionModel()->isSelected(current)) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (m_selectionMode == SelByRow || m_selectionMode == SelListBox)
            flags |= QItemSelectionModel::Rows;
        selectionModel()->select(current, flags);
    }
    // Compared with the numbers from before the removal: when the row that moved up has the same
    // number, and the column is unchanged, no change is reported.
    if (m_row != before.row || m_col != before.col)
        emit AfterRowColChange(before.row, before.col, m_row, m_col);
}

void FlexGrid::currentMoved(const QModelIndex& current, const QModelIndex&) {
    if (m_removal.active)
        return;  // rows going: keepAnchorOnRemoval settles Row once they are gone
    if (!current.isValid()) {
        // No current cell (code cleared it): Row and RowSel name no row.
        m_row = m_rowSel = 0;
        return;
    }
    if (extendsFromAnchor(current))
        return;
    const int oldRow = m_row, oldCol = m_col;
    m_pressMoved = true;
    // Only the first move within an input records where it came from. If the cell goes from row 2
    // to 3 and on to 5, m_choiceFromRow stays 2.
    if (m_input > 0 && !m_choosing && !m_choicePending) {
        m_choicePending = true;
        m_choiceFromRow = oldRow;
        m_choiceFromCol = oldCol;
    }
    m_row = m_rowSel = current.row() + 1;
    m_col = m_colSel = current.column() + 1;
    if (oldRow != m_row || oldCol != m_col)
        emit AfterRowColChange(oldRow, oldCol, m_row, m_col);
}

// Called after anything that may have scrolled, and reports only a real change of the top row or
// left column. The new values are stored before the signal, so a slot that scrolls again is
// compared with the right ones.
void FlexGrid::noteScroll() {
    const int top = TopRow(), left = LeftCol();
    if (top == m_lastTop && left == m_lastLeft)
        return;
    const int oldTop = m_lastTop, oldLeft = m_lastLeft;
    m_lastTop = top;
    m_lastLeft = left;
    emit AfterScroll(oldTop, oldLeft, top, left);
}
