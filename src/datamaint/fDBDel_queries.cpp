// fDBDel: the list queries of the three record tabs, the hand-off from the search
// windows, the per-kind sort settings and the search-condition files.
//
// Sort columns of the customer and agent lists (a settings file or a search window
// hands them over) reach the ORDER BY only when the query has a field of that name,
// each bracketed; the direction is ASC or DESC, anything else is taken as ASC.

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <exception>

#include "core/accounts/IStoreContext.h"
#include "core/syslib/SysLib_input.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_text.h"
#include "datamaint/fDBDel.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/MaintListGrids.h"
#include "core/config/ConfigSetting.h"
#include "platform/controls/VbControl.h"
#include "ui/grid/mVSFlex.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

// Merged into the customer and agent sorts by SortTerms, so these lists have a sort even when none
// was chosen.
const QString kCustFixed = QStringLiteral("氏名フリガナ,顧客番号");
const QString kAgentFixed = QStringLiteral("業者名フリガナ,業者No");

QString direction(const QString& order) { return SysLib::SortDirection(order); }


} // namespace

// Builds the text behind ORDER BY for a customer or agent query. The query is opened once to learn
// its field names, the wanted and the fixed columns are merged, and the names found among the
// fields are joined, all with the same direction.
QString fDBDel::SortTerms(ldb::DataSource& source, const QString& sql, const QString& items, const QString& order,
                          const QString& fixed) {
    QSet<QString> fields;
    {
        ldb::Database db = source.database();
        // Just the field list is needed; no row is read. The block ends database and recordset
        // before the terms are built.
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields.insert(rs.field(i).name());
        rs.close();
    }
    const QString mode = direction(order);
    QStringList terms;
    for (const QString& raw : mShellKt::MergeCommaList(items, fixed)) {
        // Blanks around a name are cut before the comparison, and empty items, as from a doubled
        // comma, are passed over.
        const QString item = raw.trimmed();
        if (item.isEmpty() || !fields.contains(item))
            continue;
        try {
            terms << ldb::sqltext::bracketName(item) + u' ' + mode;
        } catch (const ldb::DbError&) {
            // a name holding "]" is no field of ours
        }
    }
    // Empty when no name survived; the caller then leaves ORDER BY out, which would be invalid
    // without a column.
    return terms.join(u',');
}

// The select parts depend on the sort parts, and a header click may have changed those since the
// last build, so they are set again before the query text is built.
QString fDBDel::propertyQuery() {
    m_builder->setSelectParts(MaintListGrids::GetBukkenSelectParts(m_builder->SortParts()));
    return m_builder->Build(true, false, QString());
}

// Runs a query for the tab in front and fills its list. The tab is read here and not passed in, so
// a caller must have the right tab current: 1 properties, 2 customers, 3 agents.
void fDBDel::DBQuery_Search(const QString& strSQL, const QString& strItems, const QString& strOrder, bool blnRtnSearch) {
    const int t = TabIndex();
    if (t < 1 || t > 3)
        return;
    // Input is off while the query runs. The catch below takes failures as well, so the line that
    // enables the window again is reached after an error too.
    setEnabled(false);
    try {
        QString sql = strSQL;
        if (t == 1) {
            // After a search the property query comes from the builder and the passed text is
            // dropped. The passed sort is not used on this tab, because the builder carries its
            // own.
            if (blnRtnSearch)
                sql = propertyQuery();
            int kind = 0;
            // The flag has to be up around the index change and down right after it, or later
            // changes by the user would count as coming from the search.
            if (IEstSrch::TakeSyubetuChange(kind)) {
                // The kind chosen in the search: the kind box follows without a reset.
                m_kindFromSearch = true;
                m_cboSyubetu->setListIndex(m_builder->Syubetu());
                m_kindFromSearch = false;
                ResetSetupPanel(0, true);
            }
        } else {
            // The names are checked against the query as it came; ORDER BY is attached afterwards,
            // so the passed text must not end in an ORDER BY of its own.
            const QString terms = SortTerms(*m_data, sql, strItems, strOrder, t == 2 ? kCustFixed : kAgentFixed);
            if (!terms.isEmpty())
                sql += QStringLiteral(" ORDER BY ") + terms;
        }
        m_data->setRecordSource(sql);
        m_data->refresh();
        ldb::Recordset rs = m_data->recordset();
        // Runs to the last row and back, so the fill starts at the first one. An empty result has
        // no row to move to and skips this.
        if (rs.recordCount() != 0) {
            rs.moveLast();
            rs.moveFirst();
        }
        FillListGrid(t, *gridOf(t));
    } catch (const std::exception& ex) {
        const ErrorInfo info = errorInfo(ex);
        // Error 3011 gets a plain message asking for a search reset; other errors show their
        // number and text. Failures that FillListGrid passes on arrive here too.
        if (info.number == 3011)
            MsgBox::show(QStringLiteral("他のユーザーが編集中です。検索リセットボタンをクリックしてください。"),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation);
        else
            showError(ex, {.numberLabel = QStringLiteral("エラー番号："), .descriptionLabel = QStringLiteral("エラー詳細："),
                           .buttons = MsgBox::vbOKOnly | MsgBox::vbExclamation});
    }
    setEnabled(true);
}

// Puts all three lists back to a bare header row with the columns, widths and keys that
// MaintListGrids gives for the chosen kind.
void fDBDel::InitListGrids() {
    for (int list = 1; list <= 3; ++list) {
        FlexGrid& grid = *gridOf(list);
        const std::vector<MaintListGrids::Column> columns = MaintListGrids::Columns(list, m_cboSyubetu->listIndex());
        grid.setRedraw(0);
        grid.setRows(1);
        // Column 0 holds the row number and is not in the table, so there is one more column than
        // entries and column c takes entry c - 1.
        grid.setCols(int(columns.size()) + 1);
        grid.setRowHeight(0, 225);
        grid.setTextMatrix(0, 0, QString());
        grid.setColWidth(0, 450);
        if (list == 3)
            grid.setColAlignment(0, 4);
        for (int c = 1; c <= int(columns.size()); ++c) {
            const MaintListGrids::Column& col = columns[std::size_t(c - 1)];
            grid.setTextMatrix(0, c, col.caption);
            grid.setColKey(c, col.key);
            grid.setColWidth(c, col.width);
            // A negative value means that the table sets no alignment for the column.
            if (col.align >= 0)
                grid.setColAlignment(c, col.align);
            // An earlier pass may have hidden this column number, so it is shown again before the
            // hides below.
            grid.setColHidden(c, false);
        }
        // Finds the column by its key, so it can run only after the loop above has set the keys.
        const auto hide = [&grid](const char* key) { grid.setColHidden(grid.ColIndex(QString::fromUtf8(key)), true); };
        if (list == 1) {
            // Number and code identify the same record; the mode decides which of the two columns
            // the user sees.
            hide(ConfigSetting.BCodeMode == 0 ? "物件コード" : "物件番号");
            hide("画像公開");
            grid.setColDataType(grid.ColIndex(QStringLiteral("物件コード")), 8);
        } else if (list == 2) {
            hide(ConfigSetting.CCodeMode == 0 ? "顧客コード" : "顧客番号");
            grid.setColDataType(grid.ColIndex(QStringLiteral("顧客コード")), 8);
        }
        grid.setRedraw(1);
    }
}

// Sets which columns of the property list show for the chosen kind. FillListGrid calls it before
// the rows, and once more with withRows true when rows came in.
void fDBDel::ApplySyubetuColumns(bool withRows) {
    FlexGrid& grid = *m_grids[0];
    const int kind = m_cboSyubetu->listIndex();
    // Starts from all columns visible, so what a former kind or mode had hidden does not linger;
    // the hides after it add up.
    for (int c = 1; c < grid.Cols(); ++c)
        grid.setColHidden(c, false);
    // These columns keep their key for every kind and change just the caption, so lookups by key
    // work on after a change of kind.
    for (const char* key : {"共益費_管理費", "敷引_償却", "敷引_償却単位", "建物構造", "号室"}) {
        const QString k = QString::fromUtf8(key);
        grid.setTextMatrix(0, grid.ColIndex(k), MaintListGrids::KindCaption(k, kind));
    }
    const auto hide = [&grid](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            grid.setColHidden(grid.ColIndex(QString::fromUtf8(key)), true);
    };
    // Kinds 0 and 3 hide nothing at this step.
    if (kind == 1)
        hide({"タイプ", "向き", "部屋数", "間取"});
    else if (kind == 2)
        hide({"部屋数", "間取", "向き", "和暦築年月", "火災保険", "火災保険料", "駐車場料金", "駐車場在否", "保険期間"});
    // These four columns show only while this button is checked; a button that is not found counts
    // as unchecked.
    auto* bulk = findChild<QPushButton*>(QStringLiteral("rbnOperationMode(1)"));
    if (bulk == nullptr || !bulk->isChecked())
        hide({"物件分類", "HP公開", "確認日", "物件公開"});
    hide({"画像公開"});
    if (withRows) {
        // The pass after the rows: the school areas of business properties and the code mode too.
        if (kind == 1)
            hide({"小学校区", "中学校区"});
        hide({ConfigSetting.BCodeMode == 1 ? "物件番号" : "物件コード"});
    }
    // Bus and walking times stay hidden whenever the office does not show them.
    if (ConfigSetting.WalkMode == 1)
        hide({"バス", "徒歩"});
    applyModeColumns();
}

namespace {

// Takes one row out of a filled list: the rows below move up.
void removeListRow(FlexGrid& grid, int row) {
    // Copies texts from column 1 on, so the row numbers in column 0 stay in sequence. With data
    // rows 1 to 4, removing row 2 copies 3 into 2 and 4 into 3, then cuts the last row. The row
    // must be a data row, as 0 would overwrite the header.
    for (int r = row; r + 1 < grid.Rows(); ++r)
        for (int c = 1; c < grid.Cols(); ++c)
            grid.setTextMatrix(r, c, grid.TextMatrix(r + 1, c));
    grid.setRows(grid.Rows() - 1);
}

} // namespace

// Rewrites the current row of the property list from the current record. The caller has to make
// sure that the current row is that of the record.
void fDBDel::FillBukkenRow(const ldb::Recordset& rs, FlexGrid& grid) {
    const int row = grid.Row();
    if (row < 1 || row >= grid.Rows())
        return;
    QSet<QString> fields;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fields.insert(rs.field(i).name());
    for (const MaintListGrids::Column& c : MaintListGrids::Columns(1, m_cboSyubetu->listIndex())) {
        const int col = grid.ColIndex(c.key);
        // Columns 0 and 1 are skipped, so the row keeps its number and its mark.
        if (col < 2)
            continue;
        // A field the query does not have empties its cell, so no value of the former reading
        // stays behind.
        grid.setTextMatrix(row, col, fields.contains(c.field) ? MaintListGrids::CellText(c.rule, rs[c.field].text()) : QString());
    }
}

// Brings back the list's kind, which OpenPropertyFromList may have replaced with that of the
// opened record, and then brings the row up to date.
void fDBDel::Check_Est_Status() {
    m_syubetu = m_savedSyubetu;
    RefreshBukkenRow();
}

// Rereads the property opened last and either rewrites its row or takes it out, if its new kind or
// class no longer fits the filters. The rest of the list is left alone, so marks and scroll
// position survive.
void fDBDel::RefreshBukkenRow() {
    if (TabIndex() != 1)
        return;
    const qint32 no = SelectedBukkenNo;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs;
        // Tries the two stored queries in turn. The loop leaves with the recordset open on the
        // record found; if neither has it, the list stays as it is.
        for (const char* query : {"lst0", "lst1"}) {
            rs = db.openRecordset(m_builder->Utilities().GetQueryCollection(QString::fromLatin1(query))
                                      + QStringLiteral(" WHERE 物件番号=") + QString::number(no),
                                  ldb::RecordsetKind::Snapshot);
            if (!rs.eof())
                break;
            rs.close();
        }
        if (rs.isOpen() && !rs.eof()) {
            FlexGrid& grid = *m_grids[0];
            const int kind = m_cboSyubetu->listIndex();
            const int cls = m_cmbClass->listIndex();
            const long storedKind = rs[QStringLiteral("種別")].toLong();
            const long storedClass = rs[QStringLiteral("物件分類")].toLong();
            // Kind 3 takes every kind. Class index 2 takes every class, 0 takes class 0 and 1 the
            // rest: with class index 0, a record changed to class 2 loses its row.
            const bool belongs = (kind == 3 || storedKind == kind)
                                 && (cls == 2 || (cls == 0 ? storedClass == 0 : storedClass != 0));
            if (belongs) {
                FillBukkenRow(rs, grid);
            } else {
                // Here the row is looked up by its number, independent of the current row. A
                // result of 0 or less is no data row and removes nothing.
                const int row = grid.FindRow(QString::number(no), 0, grid.ColIndex(QStringLiteral("物件番号")));
                if (row > 0)
                    removeListRow(grid, row);
            }
        }
        if (rs.isOpen())
            rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        // Error 32755 ends the refresh without a message.
        if (e.number() != 32755)
            MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\nErrDescription：") + e.description(),
                         MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

// Fills one list from the open recordset: button and count first, then columns, rows, colours and
// the saved layout. Rows are gathered in memory and handed to the grid in one go.
void fDBDel::FillListGrid(int tab, FlexGrid& grid) {
    ldb::Recordset rs = m_data->recordset();
    // Tabs and lists are numbered differently: tab 2 is list 2, the customers, but tab 3 is list
    // 1, the agents. Arrays held per list need e, the column tables need tab.
    const int e = tab == 1 ? 0 : tab == 2 ? 2 : 1;
    if (auto* select = findChild<QPushButton*>(QStringLiteral("rbnSelect(%1)").arg(e))) {
        // The new rows all come in unmarked, so the button goes back to its start. Its signals are
        // blocked to keep the reset from acting like a click, and the former blocking state is put
        // back.
        const bool blocked = select->blockSignals(true);
        select->setChecked(false);
        select->blockSignals(blocked);
        select->setText(QStringLiteral("全選択"));
    }
    // The count comes first: a fill that fails still shows the count of its query.
    static const char* units[] = {"件", "社", "人"};
    m_counts[std::size_t(e)]->setText(QString::number(rs.recordCount()) + QString::fromUtf8(units[e]));
    // The saved layout of the tab, the centred check column and the row heights, also
    // over an empty list.
    const auto applyLayout = [&grid, tab] {
        // Lookup names of the saved layouts, indexed by tab and not by list; another spelling
        // would no longer find them.
        static const char* sections[] = {"DataMaimte1", "DataMaimte2", "DataMaimte3"};
        mVSFlex::ReadColumnLayout(QString::fromUtf8(sections[tab - 1]), grid, QStringLiteral("D"), true, false);
        // Looked up after the layout is read, as that may have moved the columns.
        const int mark = grid.ColIndex(QStringLiteral("選択"));
        grid.setFixedAlignment(mark, 4);
        grid.setColAlignment(mark, 4);
        grid.setRowHeightMin(225);
        for (int r = 0; r < grid.Rows(); ++r)
            grid.setRowHeight(r, 225);
        grid.setLeftCol(0);
        grid.setTopRow(0);
    };
    if (rs.eof()) {
        InitListGrids();
        // Needed after the reset, which shows nearly all columns again and knows nothing of the
        // kind's hidden ones.
        ApplySyubetuColumns(false);
        applyLayout();
        return;
    }
    ApplySyubetuColumns(false);
    // Painting resumes however the fill ends.
    struct Redraw {
        FlexGrid& g;
        ~Redraw() { g.setRedraw(1); }
    } redraw{grid};
    grid.setRedraw(0);
    // Drops the former rows but keeps the header and the column order.
    grid.setRows(1);
    const std::vector<MaintListGrids::Column> columns = MaintListGrids::Columns(tab, m_cboSyubetu->listIndex());
    struct Cell {
        int col;
        // Points into the columns vector above, which therefore has to stay alive and unchanged as
        // long as the cells are used.
        const MaintListGrids::Column* column;
    };
    // A field the query does not deliver leaves its column empty.
    QSet<QString> fields;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fields.insert(rs.field(i).name());
    // The grid column of each key is looked up once here, not again for every row, and the check
    // column is left to the row loop.
    std::vector<Cell> cells;
    for (const MaintListGrids::Column& c : columns)
        if (c.key != u"選択")
            cells.push_back({grid.ColIndex(c.key), &c});
    // A value that cannot be converted (an empty class, say) ends the fill at its row: the
    // rows before it stay listed and the error goes to the search that asked for the list.
    std::vector<QStringList> rows;
    // A negative record count would turn into a huge size, hence the lower bound of 0.
    rows.reserve(std::size_t(std::max<long>(0, rs.recordCount())));
    std::exception_ptr failure;
    try {
        for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
            // One slot for each grid column; slots that nothing fills stay empty texts.
            QStringList row(grid.Cols());
            row[0] = QString::number(r);
            row[grid.ColIndex(QStringLiteral("選択"))] = QStringLiteral("□");
            for (const Cell& cell : cells)
                if (cell.col > 0 && fields.contains(cell.column->field))
                    row[cell.col] = MaintListGrids::CellText(cell.column->rule, rs[cell.column->field].text());
            // A row is added only when all its cells are converted. If row 4 fails, rows 1 to 3
            // are shown and no half-filled row 4.
            rows.push_back(std::move(row));
        }
    } catch (const std::exception&) {
        // Held back so that the rows read so far still get their texts, colours and layout; it is
        // thrown again at the end.
        failure = std::current_exception();
    }
    grid.setRows(int(rows.size()) + 1);
    grid.setRowTexts(1, rows);
    for (const Cell& cell : cells) {
        // The key has no column of its own in the grid, so there is nothing to format.
        if (cell.col <= 0)
            continue;
        if (cell.column->centreHeader)
            grid.setFixedAlignment(cell.col, 4);
        // Centring wins where a column is flagged for both.
        if (cell.column->centreCells)
            grid.setColAlignment(cell.col, 4);
        else if (cell.column->rightCells)
            grid.setColAlignment(cell.col, 7);
        if (cell.column->keyColour)
            for (int r = 1; r < grid.Rows(); ++r)
                grid.setCellBackColor(r, cell.col, VbControl::bgr(255, 128, 128));
    }
    if (tab == 1 && !rows.empty())
        ApplySyubetuColumns(true);
    // Comes after the alignments and hides above, so that the saved layout and the centring of the
    // check column have the last word.
    applyLayout();
    if (failure)
        std::rethrow_exception(failure);
    // The loop left the recordset behind its last row; it goes back to the first for whoever reads
    // it next. An empty one has no first row.
    if (!rs.bof() || rs.recordCount() != 0)
        rs.moveFirst();
}

// ---- hand-off from the search windows

void fDBDel::DBQuery_Search(const QString& sql, bool force) {
    // The flag travels as text in the place of the sort columns. SortTerms drops it unless the
    // query has a field of that name, and the property tab does not look at it.
    DBQuery_Search(sql, force ? QStringLiteral("True") : QStringLiteral("False"), QString(), false);
}

// Sets the class box from code. The flag marks the change as not made by the user and must be down
// again afterwards.
void fDBDel::DBQuery_Change(int nClassIndex) {
    m_classSuppress = true;
    m_cmbClass->setListIndex(nClassIndex);
    m_classSuppress = false;
}

// A box with nothing selected reports -1 and counts as group 0.
int fDBDel::ClassFilterGroup() const { return std::max(0, m_cmbClass->listIndex()); }

void fDBDel::CustSrchReturn(QWidget*) {
    // A search closed by this window's own close hands nothing back.
    if (m_unloaded)
        return;
    // The search leaves its query and sort in the shared record; running it goes by the tab in
    // front, which has to be the customer tab.
    DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, true);
    rbnSyubetuRefresh();
    show();
}

void fDBDel::AgentSrchReturn() {
    if (m_unloaded)
        return;
    // Same hand-off as for customers, from the agents' own record. The window is shown after the
    // fill, so it appears with the new list.
    DBQuery_Search(AgentListQuery.Sql, AgentListQuery.SortItem, AgentListQuery.SortMode, true);
    show();
}

// ---- base queries

void fDBDel::SetEstSQLBuilder() {
    // Puts the property query back to its base: the stored conditions are deleted, the class is
    // reset and the kind's saved sort is loaded. The select parts come last because they are
    // worked out from the sort parts.
    DeleteSearchItemsFiles(0);
    m_builder->setSyubetu(m_syubetu);
    m_builder->setClassPattern(0);
    // The table has four entries, so a kind outside 0 to 3 is moved to the nearest one; -1 uses
    // entry 0.
    const Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    m_builder->setSelectParts(MaintListGrids::GetBukkenSelectParts(m_builder->SortParts()));
}

void fDBDel::SetCustQuery() {
    DeleteSearchItemsFiles(1);
    // The store number is part of the table name. The text ends at the WHERE clause, because
    // DBQuery_Search adds the ORDER BY.
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ") + StoreContext().SelectNumber()
                        + QStringLiteral(" WHERE (顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3)");
    // With no column of its own, the sort falls back on the fixed ones that SortTerms merges in.
    CustListQuery.SortItem.clear();
    CustListQuery.SortMode = QStringLiteral("ASC");
}

void fDBDel::SetAgentQuery() {
    // 業者種別 is a sum of 1, 2 and 4, one for each role, and each query lists the sums that contain
    // its role. An agent with 5 (1 + 4) appears in the first and the third.
    static const char* roles[] = {
        "SELECT * FROM 業者マスタ WHERE (業者種別 = 1 Or 業者種別 = 3 Or 業者種別 = 5 Or 業者種別 = 7)",
        "SELECT * FROM 業者マスタ WHERE (業者種別 = 2 Or 業者種別 = 3 Or 業者種別 = 6 Or 業者種別 = 7)",
        "SELECT * FROM 業者マスタ WHERE (業者種別 = 4 Or 業者種別 = 5 Or 業者種別 = 6 Or 業者種別 = 7)",
    };
    const int role = m_cboSyubetuG->listIndex();
    // Any index but 1 and 2, also the -1 of an empty box, takes the first query.
    AgentListQuery.Sql = QString::fromUtf8(roles[role == 1 || role == 2 ? role : 0]);
    AgentListQuery.SortItem = kAgentFixed;
    AgentListQuery.SortMode = QStringLiteral("ASC");
}

// ---- sort settings

void fDBDel::ReadSortSettings() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile(StoreContext().SelectNumber()));
    // Each kind has its own sort under a numbered key, such as DBDelSortItem2 for kind 2.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k);
        const QString key = m_gridManager->BuildKey(QStringLiteral("B"), k, QString());
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), k, true, false);
        Sort& s = SortTable[std::size_t(k)];
        // The stored columns pass through the grid manager's check first, so the table takes its
        // result and not the raw text of the file.
        s.Items = m_gridManager->CheckFixSortParts(key, k, cfg.readText(QStringLiteral("Option"), QStringLiteral("DBDelSortItem") + n));
        // Only a direction reaches the builder, whatever the file holds.
        s.Mode = direction(cfg.readText(QStringLiteral("Option"), QStringLiteral("DBDelSortMode") + n, QStringLiteral("ASC")));
    }
}

// With all true, the table's four sorts are written; otherwise the builder's present sort is
// written for the current kind, and the table in memory stays as it was.
void fDBDel::SaveSortSetting(bool all) {
    const SettingsFile cfg(SettingsPaths::sysCfgFile(StoreContext().SelectNumber()));
    if (all) {
        // The eight values are collected and written together by apply; without that call nothing
        // reaches the file.
        PendingIniWrites keys;
        for (int k = 0; k < 4; ++k) {
            cfg.queue(keys, QStringLiteral("Option"), QStringLiteral("DBDelSortItem") + QString::number(k), SortTable[std::size_t(k)].Items);
            cfg.queue(keys, QStringLiteral("Option"), QStringLiteral("DBDelSortMode") + QString::number(k), SortTable[std::size_t(k)].Mode);
        }
        keys.apply();
        return;
    }
    const QString n = QString::number(std::clamp(m_syubetu, 0, 3));
    cfg.write(QStringLiteral("Option"), QStringLiteral("DBDelSortItem") + n, m_builder->SortParts());
    cfg.write(QStringLiteral("Option"), QStringLiteral("DBDelSortMode") + n, m_builder->OrderParts());
}

// The last argument is the value for a missing key, so a user without this section gets Bukken 1,
// a count limit of 50 and the rest 0.
void fDBDel::LoadAutoCompSettings() {
    const SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    const QString section = QStringLiteral("AutoComplete");
    AutoCompSettings.Bukken = env.readLong(section, QStringLiteral("Bukken"), 1);
    AutoCompSettings.InputAutoComp = env.readLong(section, QStringLiteral("InputAutoComp"), 0);
    AutoCompSettings.AllowLimitAutoComp = env.readLong(section, QStringLiteral("AllowLimitAutoComp"), 0);
    AutoCompSettings.LimitAutoCompCount = env.readLong(section, QStringLiteral("LimitAutoCompCount"), 50);
    AutoCompSettings.KeyInAutoComp = env.readLong(section, QStringLiteral("KeyInAutoComp"), 0);
}

// ---- search-condition files

QString fDBDel::SearchItemsFile() const { return IEstSrch::SearchItemsFileFor(const_cast<fDBDel*>(this)); }

// The name begins with the Windows user, so each user has a file of their own: user abc gets
// abcCustSrchItems.ini.
QString fDBDel::CustSearchItemsFile() {
    return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
}

// 0 deletes the property conditions, 1 the customer ones and 2 both; other values delete nothing.
void fDBDel::DeleteSearchItemsFiles(int which) {
    if (which == 0 || which == 2)
        IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    if (which == 1 || which == 2) {
        const QString native = AppEnv::nativePath(CustSearchItemsFile());
        if (QFile::exists(native))
            QFile::remove(native);
    }
}
