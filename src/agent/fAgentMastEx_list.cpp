// fAgentMastEx: the agent list VSFlexGrid1 over the query GyosyaListQuery: the query on
// Data1 with its sort (DBQuery_Search_G), the fill of the grid (GyosyaList_Get), the
// 選択 marks of the 客付 tab, the whole-row highlight and the column layout in the
// user's layout file (section "Gyosya" of the file with suffix "G").
//
// The grid is a free grid filled from Data1's rows; Data1 keeps the same rows in the
// same order, and other commands walk it (print, FAX, mail). On the 客付 tab the
// selection column "選択" stands at position 1 and counts as frozen; the layout file
// never holds it there (the list's own save takes it out first).

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>
#include <bit>
#include <vector>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/dialogs/MessageWindow.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "ui/DisabledWindow.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

const QString kSection = QStringLiteral("Gyosya");
const QString kListCode = QStringLiteral("G");
const QString kSelect = QStringLiteral("選択");
const QString kMarked = QStringLiteral("■");
const QString kUnmarked = QStringLiteral("□");

constexpr int kCenter = 4;

const QStringList& countKeys() {
    static const QStringList keys = {u"通常"_qs, u"商談中"_qs, u"成約済"_qs, u"部屋止"_qs};
    return keys;
}

const QStringList& homeKeys() {
    static const QStringList keys = {u"自宅住所"_qs, u"自宅郵便番号"_qs, u"自宅携帯電話"_qs, u"自宅Tel"_qs,
                                     u"自宅Fax"_qs,  u"自宅Email"_qs,    u"家族構成"_qs,     u"備考"_qs};
    return keys;
}

// The field of Data1 a list column shows (by the column's key).
QString fieldOfKey(const QString& key) {
    if (key == u"メモ")
        return QStringLiteral("業者メモ");
    if (key == u"Fax送信日")
        return QStringLiteral("FAX送信日");
    return key;
}

// The ORDER BY of the list: the shared sort columns that are fields of the query
// (bracketed; others, forged ones included, left out) with 業者No last, each ASC unless
// the shared order is DESC.
QString orderByOf(const QString& sql, const QString& sortItems, const QString& sortOrder, int kind) {
    const QString direction =
        sortOrder.compare(u"DESC", Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    ldb::Database db;
    OpenIfNone own(db);
    QStringList order;
    for (const QString& item : mShellKt::MergeStatusList(sortItems, QStringLiteral("業者No"), kind))
        if (const QString term = mQuery::SortTerm(db, item.trimmed(), sql); !term.isEmpty())
            order << term + u' ' + direction;
    if (order.isEmpty())
        order << QStringLiteral("[業者No] ") + direction;
    return QStringLiteral(" ORDER BY ") + order.join(u',');
}

// Takes the selection column out of the grid (moved to the end, the last column dropped).
void removeSelectColumn(FlexGrid* grid) {
    const int col = grid->ColIndex(kSelect);
    if (col < 0)
        return;
    grid->setColPosition(col, grid->Cols() - 1);
    grid->setCols(grid->Cols() - 1);
}

} // namespace

// ---- the query ----

int fAgentMastEx::DBQuery_Search_G(const QString& sql, const QString& sortItems, const QString& sortOrder) {
    const QString orderBy = orderByOf(sql, sortItems, sortOrder, CurrentKind + 1);

    // The window is disabled while the query runs (the field that had the focus keeps it).
    const DisabledWindow disabled(this);
    m_data[0]->setRecordSource(sql + orderBy);
    m_data[0]->refresh();
    ldb::Recordset rs = m_data[0]->recordset();
    long count = 0;
    if (!(rs.bof() && rs.eof())) {
        rs.moveLast();
        rs.moveFirst();
        count = rs.recordCount();
    }
    ctl<QLabel>(QStringLiteral("lblSrchCnt"))->setText(QString::number(count) + QStringLiteral("社"));
    return int(count);
}

// ---- the fill ----

void fAgentMastEx::GyosyaList_Get(const QString& sql) {
    FlexGrid* grid = m_gyosyaGrid;
    ++m_gyosyaFills;
    grid->setRedraw(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto done = qScopeGuard([grid] {
        grid->setRedraw(1);
        QApplication::restoreOverrideCursor();
    });
    ClearGrids(2);
    const bool client = CurrentKind == 1;
    if (!client)
        removeSelectColumn(grid);

    m_data[0]->setRecordSource(sql + orderByOf(sql, GyosyaSortItems, GyosyaSortOrder, CurrentKind + 1));
    m_data[0]->refresh();
    fillGyosyaGrid();

    for (const QString& key : countKeys())
        grid->setColHidden(grid->ColIndex(key), client);
    SetHomeColumnsHidden(CurrentKind != 2);

    mVSFlex::ReadColumnLayout(kSection, *grid, kListCode, true, false);
    if (client && grid->FrozenCols() != grid->Cols()) {
        grid->setFrozenCols(grid->FrozenCols() + 1);
        GyosyaFrozenChanged = true;
    }
    if (grid->FrozenCols() < 0)
        grid->setFrozenCols(0);
    if (!client) {
        grid->setLeftCol(1);
        m_gyosyaFirstCol = -1;
        mVSFlex::SaveGridLayout(kSection, *grid, kListCode, false);
    } else {
        grid->setColPosition(grid->ColIndex(kSelect), 1);
        grid->setColAlignment(1, kCenter);
    }
    auto* all = ctl<QToolButton>(QStringLiteral("RbnAllGyousya"));
    if (all->isChecked())
        all->setChecked(false);
}

void fAgentMastEx::fillGyosyaGrid() {
    FlexGrid* grid = m_gyosyaGrid;
    ldb::Recordset rs = m_data[0]->recordset();
    if (!rs.isOpen() || (rs.bof() && rs.eof()))
        return;
    // The notice stands while the rows are written.
    MessageWindow::show(QStringLiteral("業者一覧を更新中・・・"), QStringLiteral("業者マスタ"), 2);
    const auto closeNotice = qScopeGuard([] { MessageWindow::close(); });
    mShellKt::WaitSeconds(0.1f);
    const bool counts = CurrentKind != 1;
    const bool home = CurrentKind == 2;

    // What each column shows: a field of the row, the kind name or the mark.
    enum Source { Empty, Field, Kind, Mark };
    struct Column {
        Source source = Empty;
        int field = -1;
    };
    std::vector<Column> columns(std::size_t(grid->Cols()));
    for (int c = 1; c < grid->Cols(); ++c) {
        const QString key = grid->ColKey(c);
        Column& column = columns[std::size_t(c)];
        if (key == kSelect) {
            column.source = Mark;
        } else if ((countKeys().contains(key) && !counts) || (homeKeys().contains(key) && !home)) {
            column.source = Empty;
        } else {
            column.field = rs.fieldIndex(fieldOfKey(key));
            column.source = column.field < 0 ? Empty : key == u"業者種別" ? Kind : Field;
        }
    }

    std::vector<QStringList> rows;
    rows.reserve(std::size_t(std::max(0L, rs.recordCount())));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList cells;
        cells.reserve(grid->Cols());
        cells << QString();
        for (int c = 1; c < grid->Cols(); ++c) {
            const Column& column = columns[std::size_t(c)];
            switch (column.source) {
            case Field:
                cells << rs.field(column.field).text();
                break;
            case Kind:
                cells << GyosyaKindName(rs.field(column.field).toLong());
                break;
            case Mark:
                cells << kUnmarked;
                break;
            default:
                cells << QString();
                break;
            }
        }
        rows.push_back(std::move(cells));
    }
    // Data1 stands on the first agent again, as the commands that walk it expect.
    rs.moveFirst();
    grid->setRows(int(rows.size()) + 1);
    grid->setRowTexts(1, rows);
    grid->AutoSize(0, grid->Cols() - 1);
}

QString fAgentMastEx::GyosyaKindName(qint64 kinds, QChar joint) {
    // Bits 1, 2 and 4: the owner side, the customer side, the owner of the building.
    static const QString full[] = {QStringLiteral("元付"), QStringLiteral("客付"), QStringLiteral("オーナー")};
    static const QString brief[] = {QStringLiteral("元"), QStringLiteral("客"), QStringLiteral("オ")};
    if (kinds < 1 || kinds > 7)
        return QStringLiteral("不明");
    QStringList parts;
    for (int bit = 0; bit < 3; ++bit)
        if (kinds & (qint64(1) << bit))
            parts << brief[bit];
    if (parts.size() == 1)
        return full[std::countr_zero(quint64(kinds))];
    return parts.join(joint);
}

void fAgentMastEx::SetHomeColumnsHidden(bool hide) {
    for (const QString& key : homeKeys()) {
        const int col = m_gyosyaGrid->ColIndex(key);
        if (col >= 0)
            m_gyosyaGrid->setColHidden(col, hide);
    }
}

// ---- marks and the whole-row highlight ----

void fAgentMastEx::gyosyaListClicked() {
    FlexGrid* grid = m_gyosyaGrid;
    if (grid->MouseRow() == 0 || grid->Rows() <= 1)
        return;
    const int select = grid->ColIndex(kSelect);
    if (select >= 0 && grid->MouseCol() == select && grid->MouseRow() > 0) {
        const int row = grid->Row();
        if (row < 1)
            return;
        grid->setTextMatrix(row, select, grid->TextMatrix(row, select) == kUnmarked ? kMarked : kUnmarked);
        if (CurrentKind == 1)
            GyosyaListRow = row;
        return;
    }
    ToggleGyosyaSelect();
}

void fAgentMastEx::ToggleGyosyaSelect() {
    FlexGrid* grid = m_gyosyaGrid;
    const int row = grid->Row();
    if (grid->Rows() <= 1 || row < 1)
        return;
    const int left = grid->LeftCol();
    grid->Select(row, 0, row, grid->Cols() - 1);
    grid->setLeftCol(left);
}

void fAgentMastEx::RbnAllGyousya_Click(bool value) {
    auto* ribbon = ctl<QToolButton>(QStringLiteral("RbnAllGyousya"));
    FlexGrid* grid = m_gyosyaGrid;
    if (grid->Rows() <= 1) {
        ribbon->setText(QStringLiteral("全選択"));
        if (ribbon->isChecked())
            ribbon->setChecked(false);
        return;
    }
    ribbon->setText(value ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int select = grid->ColIndex(kSelect);
    if (select < 0)
        return;
    WaitPointer wait;
    for (int row = 1; row < grid->Rows(); ++row)
        grid->setTextMatrix(row, select, value ? kMarked : kUnmarked);
}

// ---- the layout file ----

void fAgentMastEx::SaveGyosyaGridLayout() {
    if (GyosyaLayoutChanged != 1)
        return;
    FlexGrid* grid = m_gyosyaGrid;
    if (CurrentKind == 1 && GyosyaFrozenChanged) {
        grid->setFrozenCols(std::max(0, grid->FrozenCols() - 1));
        GyosyaFrozenChanged = false;
    }
    removeSelectColumn(grid);
    mVSFlex::SaveGridLayout(kSection, *grid, kListCode, false);
    GyosyaLayoutChanged = 0;
}

fAgentMastEx::ListCommandState fAgentMastEx::saveListForCommand() {
    ListCommandState state{m_gyosyaGrid->FrozenCols(), GyosyaFrozenChanged, m_gyosyaFills};
    if (GyosyaLayoutChanged == 1) {
        if (CurrentKind == 1 && GyosyaFrozenChanged)
            m_gyosyaGrid->setFrozenCols(std::max(0, m_gyosyaGrid->FrozenCols() - 1));
        // The selection column stays in the list.
        mVSFlex::SaveGridLayout(kSection, *m_gyosyaGrid, kListCode, false);
    }
    return state;
}

void fAgentMastEx::restoreListAfterCommand(const ListCommandState& state) {
    // A fill since the save set the count and the flag afresh.
    if (m_gyosyaFills != state.fills)
        return;
    m_gyosyaGrid->setFrozenCols(state.frozen);
    GyosyaFrozenChanged = state.frozenChanged;
}
