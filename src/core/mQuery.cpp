/*
 * Fills a grid with one of five lists, chosen by a kind number, and returns the record count.
 * RefreshListGrid checks the request, saves the column layout unless this is the first load, drops
 * sort columns the field source lacks, runs the query through the data source, then reads the
 * layout back and hides or renames columns, partly by ConfigSetting. The caller's ListQuery
 * changes on the way: SortItem comes back filtered, and an empty Sql is filled in for kind 1.
 * Standard exceptions end in a message box and a result of 0.
 */
#include "core/mQuery.h"

#include "core/ConfigSetting.h"
#include "core/OpenIfNone.h"
#include "core/StoreTables.h"
#include "core/mShellKt_text.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"

namespace mQuery {

namespace {

struct Kind { QString section, letter, fieldSource, defaults; };

// The sql argument matters for kind 6 alone, where the caller's query doubles as the field source.
// Kinds 3 and 4 share the letter R, so the section is what tells their layouts apart. Any other
// number, 5 included, throws, and RefreshListGrid turns that into its message box.
Kind kindOf(int kind, const QString& sql) {
    switch (kind) {
    case 1: return {QStringLiteral("Cust"), QStringLiteral("C"), QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")),
                    QStringLiteral("氏名フリガナ,顧客番号")};
    case 2: return {QStringLiteral("Send"), QStringLiteral("S"), QStringLiteral("SELECT * FROM 送信済みリスト"), QStringLiteral("顧客番号")};
    case 3: return {QStringLiteral("Schedul"), QStringLiteral("R"), QStringLiteral("SELECT * FROM スケジュールマスタ"),
                    QStringLiteral("スケジュールマスタ.顧客番号")};
    case 4: return {QStringLiteral("Rule"), QStringLiteral("R"), QStringLiteral("SELECT * FROM ルールマスタ"), QStringLiteral("ルールNo")};
    case 6: return {QStringLiteral("Gyosya"), QStringLiteral("G"), sql, QStringLiteral("業者No")};
    default: throw VbError(5, VbError::describe(5), QStringLiteral("RefreshListGrid"));
    }
}

// A key the grid does not have gives a negative index and is passed over, so callers may name
// columns that a query leaves out.
void hide(FlexGrid& grid, const QString& key) {
    const int c = grid.ColIndex(key);
    if (c >= 0)
        grid.setColHidden(c, true);
}

void caption(FlexGrid& grid, const QString& key, const QString& text) {
    const int c = grid.ColIndex(key);
    if (c >= 0)
        grid.setTextMatrix(0, c, text);
}

} // namespace

// Names must match exactly, letter case included. The closer also covers the early return on a
// match.
bool FieldExists(ldb::Database& db, const QString& fieldName, const QString& sql) {
    if (fieldName.isEmpty())
        return false;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).name() == fieldName)
            return true;
    return false;
}

std::int32_t RefreshListGrid(ListQuery& query, FlexGrid& grid, ldb::DataSource& source, bool firstLoad, int kind,
                             int selection, bool boundSave, FlexGrid* boundGrid) {
    try {
        if (kind == 1 && query.Sql.isEmpty())
            query.Sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"));
        const Kind k = kindOf(kind, query.Sql);
        const QString mode = query.SortMode.trimmed().toUpper();
        // The mode is pasted into the SQL text below, so nothing but these two words may pass; "
        // desc " has already become "DESC", and an empty mode is refused.
        if (mode != QStringLiteral("ASC") && mode != QStringLiteral("DESC"))
            throw VbError(5, QStringLiteral("並び順の指定が正しくありません。"), QStringLiteral("RefreshListGrid"));
        // Saved under the same section and letter that ReadRecordsetLayout uses further down, so
        // this has to come before the columns are set up again.
        if (!firstLoad) {
            if (boundSave && boundGrid)
                mVSFlex::SaveGridLayout(k.section, *boundGrid, k.letter, false);
            mVSFlex::SaveColumnLayout(k.section, grid, k.letter, false);
        }
        ldb::Database db;
        OpenIfNone own(db);
        QStringList kept;
        for (const QString& item : mShellKt::MergeCommaList(query.SortItem, k.defaults)) {
            // A qualified item (table.field) is checked by its field name.
            const QString field = item.mid(item.lastIndexOf(QLatin1Char('.')) + 1);
            if (FieldExists(db, field, k.fieldSource))
                kept << item;
        }
        // Written back before the query runs, so the caller keeps the filtered list even if the
        // refresh then fails.
        query.SortItem = kept.join(QLatin1Char(','));
        QString sql = query.Sql;
        // The direction is repeated for every column: 氏名フリガナ and 顧客番号 with DESC give " ORDER BY
        // 氏名フリガナ DESC,顧客番号 DESC".
        if (!kept.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + kept.join(QLatin1Char(' ') + mode + QLatin1Char(',')) + QLatin1Char(' ') + mode;
        if (grid.dataSource() != &source)
            grid.setDataSource(&source);
        source.setRecordSource(sql);
        source.refresh();
        ldb::Recordset data = source.recordset();
        if (data.recordCount() != 0) {
            data.moveLast();
            data.moveFirst();
        }
        {
            // The layout is read against the field source, not the sorted list query.
            ldb::Recordset fields = db.openRecordset(k.fieldSource, ldb::RecordsetKind::Snapshot);
            RecordsetCloser close(fields);
            phHtml::ReadRecordsetLayout(k.section, grid, fields, k.letter, false);
        }
        // Comes after the layout is read, so that these hidden columns have the last word over it.
        switch (kind) {
        case 1: HideCustColumns(grid, selection); break;
        case 2: HideSendColumns(grid, selection); break;
        case 3: HideSchedulColumns(grid); break;
        case 4: HideRuleColumns(grid); break;
        case 6: HideGyosyaColumns(grid, selection); break;
        }
        return std::int32_t(data.recordCount());
    } catch (const std::exception& e) {
        int number = 0;
        QString description = QString::fromStdString(e.what());
        if (auto* d = dynamic_cast<const ldb::DbError*>(&e)) {
            number = d->number();
            description = d->description();
        } else if (auto* v = dynamic_cast<const VbError*>(&e)) {
            number = v->number();
            description = v->description();
        }
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\nErrDescription：") + description,
                     MsgBox::vbExclamation);
        // Callers get 0 for an empty list too; the message box is what marks a failure.
        return 0;
    }
}

void HideCustColumns(FlexGrid& grid, int selection) {
    if (ConfigSetting.DispMode == 0)
        hide(grid, QStringLiteral("顧客種別"));
    if (ConfigSetting.CCodeMode == 0)
        hide(grid, QStringLiteral("顧客コード"));
    hide(grid, QStringLiteral("接客状況コード"));
    caption(grid, QStringLiteral("フリー1"), ConfigSetting.Free1Name);
    caption(grid, QStringLiteral("フリー2"), ConfigSetting.Free2Name);
    caption(grid, QStringLiteral("フリー3"), ConfigSetting.Free3Name);
    if (selection == 1)
        AddSelectColumn(grid);
}

void HideSendColumns(FlexGrid& grid, int selection) {
    if (ConfigSetting.BCodeMode == 0)
        hide(grid, QStringLiteral("物件コード"));
    if (ConfigSetting.CCodeMode == 0)
        hide(grid, QStringLiteral("顧客コード"));
    if (selection == 1)
        AddSelectColumn(grid);
}

void HideSchedulColumns(FlexGrid& grid) {
    if (ConfigSetting.DispMode == 0)
        for (const char16_t* k : {u"ルールNo", u"スケジュールNo", u"対応日", u"アクションNo"})
            hide(grid, QString::fromUtf16(k));
}

void HideRuleColumns(FlexGrid& grid) {
    hide(grid, QStringLiteral("対象SQL"));
    if (ConfigSetting.DispMode == 0) {
        hide(grid, QStringLiteral("固定条件"));
        hide(grid, QStringLiteral("アクションNo"));
    }
}

void HideGyosyaColumns(FlexGrid& grid, int selection) {
    for (const char16_t* k : {u"業者種別", u"自宅郵便番号", u"自宅住所", u"自宅携帯電話", u"自宅Tel", u"自宅Fax",
                              u"自宅Email", u"家族構成", u"備考"})
        hide(grid, QString::fromUtf16(k));
    if (selection == 1)
        AddSelectColumn(grid);
}

void AddSelectColumn(FlexGrid& grid) {
    grid.setCols(grid.Cols() + 1);
    const int last = grid.Cols() - 1;
    // With 10 columns the new one starts at index 10 and moves to 1; column 0 stays and the old 1
    // to 9 become 2 to 10. Heading and key are set after the move, hence on index 1.
    grid.setColPosition(last, 1);
    grid.setTextMatrix(0, 1, QStringLiteral("選択"));
    grid.setColKey(1, QStringLiteral("選択"));
    grid.setColAlignment(1, 4);
    grid.setFrozenCols(grid.FrozenCols() + 1);
}

} // namespace mQuery
