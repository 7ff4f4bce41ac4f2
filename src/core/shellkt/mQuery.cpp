#include "core/shellkt/mQuery.h"

#include <QScopeGuard>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/DbTypes.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"

namespace mQuery {

namespace {

struct Kind { QString section, letter, fieldSource, defaults; };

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

// The field names of a statement. Only its first row is read: a whole snapshot of a
// long list would be read for nothing but its names.
QStringList fieldNames(ldb::Database& db, const QString& sql) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser close(rs);
    QStringList names;
    names.reserve(rs.fieldCount());
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.field(i).name();
    return names;
}

QString sortTermOf(ldb::Database& db, const QString& item, const QStringList& fields) {
    // A field name never holds a dot; table.field has exactly one.
    const qsizetype dot = item.indexOf(QLatin1Char('.'));
    if (dot != item.lastIndexOf(QLatin1Char('.')))
        return QString();
    const QString table = dot < 0 ? QString() : item.left(dot);
    const QString field = dot < 0 ? item : item.mid(dot + 1);
    if (dot >= 0 && !(db.tableExists(table) || db.queryDefs().contains(table)))
        return QString();
    if (field.isEmpty() || !fields.contains(field))
        return QString();
    try {
        const QString name = ldb::sqltext::bracketName(field);
        return dot < 0 ? name : ldb::sqltext::bracketName(table) + QLatin1Char('.') + name;
    } catch (const ldb::DbError&) {
        return QString();
    }
}

// The statement with its ORDER BY; SortItem keeps the items that exist.
QString statementOf(ListQuery& query, const Kind& k, const QString& mode, ldb::Database& db) {
    const QStringList fields = fieldNames(db, k.fieldSource);
    QStringList kept, terms;
    for (const QString& item : mShellKt::MergeCommaList(query.SortItem, k.defaults)) {
        const QString term = sortTermOf(db, item, fields);
        if (term.isEmpty())
            continue;
        kept << item;
        terms << term + QLatin1Char(' ') + mode;
    }
    query.SortItem = kept.join(QLatin1Char(','));
    QString sql = query.Sql;
    if (!terms.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + terms.join(QLatin1Char(','));
    return sql;
}

// The list kind and the checked direction of a query.
std::pair<Kind, QString> kindAndMode(ListQuery& query, int kind) {
    if (kind == 1 && query.Sql.isEmpty())
        query.Sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"));
    Kind k = kindOf(kind, query.Sql);
    // No direction yet (the shared list query before any window chose one) sorts ascending.
    QString mode = query.SortMode.trimmed().toUpper();
    if (mode.isEmpty())
        mode = QStringLiteral("ASC");
    if (mode != QStringLiteral("ASC") && mode != QStringLiteral("DESC"))
        throw VbError(5, QStringLiteral("並び順の指定が正しくありません。"), QStringLiteral("RefreshListGrid"));
    return {std::move(k), mode};
}

} // namespace

QString ListStatement(ListQuery& query, int kind, ldb::Database& db) {
    const auto [k, mode] = kindAndMode(query, kind);
    return statementOf(query, k, mode, db);
}

bool FieldExists(ldb::Database& db, const QString& fieldName, const QString& sql) {
    if (fieldName.isEmpty())
        return false;
    return fieldNames(db, sql).contains(fieldName);
}

QString SortTerm(ldb::Database& db, const QString& item, const QString& sql) {
    return sortTermOf(db, item, fieldNames(db, sql));
}

std::int32_t RefreshListGrid(ListQuery& query, FlexGrid& grid, ldb::DataSource& source, bool firstLoad, int kind,
                             int selection, bool boundSave, FlexGrid* boundGrid) {
    try {
        const auto [k, mode] = kindAndMode(query, kind);
        if (!firstLoad) {
            if (boundSave && boundGrid)
                mVSFlex::SaveGridLayout(k.section, *boundGrid, k.letter, false);
            mVSFlex::SaveColumnLayout(k.section, grid, k.letter, false);
        }
        ldb::Database db;
        OpenIfNone own(db);
        const QString sql = statementOf(query, k, mode, db);
        // The columns are rebuilt, moved, sized and hidden one by one: the grid draws
        // and lays itself out once, at the end.
        const int redraw = grid.Redraw();
        grid.setRedraw(0);
        const auto resume = qScopeGuard([&grid, redraw] { grid.setRedraw(redraw); });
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
            ldb::Recordset fields = db.openRecordset(k.fieldSource, ldb::RecordsetKind::ForwardOnly);
            RecordsetCloser close(fields);
            phHtml::ReadRecordsetLayout(k.section, grid, fields, k.letter, false);
        }
        switch (kind) {
        case 1: HideCustColumns(grid, selection); break;
        case 2: HideSendColumns(grid, selection); break;
        case 3: HideSchedulColumns(grid); break;
        case 4: HideRuleColumns(grid); break;
        case 6: HideGyosyaColumns(grid, selection); break;
        }
        return std::int32_t(data.recordCount());
    } catch (const std::exception& e) {
        const auto [number, description] = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\nErrDescription：") + description,
                     MsgBox::vbExclamation);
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
    grid.setColPosition(last, 1);
    grid.setTextMatrix(0, 1, QStringLiteral("選択"));
    grid.setColKey(1, QStringLiteral("選択"));
    grid.setColAlignment(1, 4);
    grid.setFrozenCols(grid.FrozenCols() + 1);
}

QString GetBukkenCsvSql() {
    // The property fields in the order of the CSV output; the condition matches no property.
    return QStringLiteral(
        "SELECT "
        "物件分類,物件番号,物件コード,種別,沿線番号,沿線,駅番号,駅名,バス,徒歩,"
        "タイプ,賃料,坪賃料,共益費_管理費,坪管理費,向き,面積㎡,間取番号,部屋数,間取,"
        "間取詳細,物件名,物件名フリガナ,号室,郵便番号,住所1,住所2,現況,引渡時期,引渡年月,"
        "礼金,礼金単位,敷金,敷金単位,保証金,保証金単位,敷引_償却,敷引_償却単位,入居費用,建物構造,"
        "和暦築年月,階建,階,階迄,元付業者No,客付業者No,取引態様,火災保険,火災保険料,保険期間,"
        "HP公開,登録日,レインズ番号,確認日,特色,種目コード,特選コード,特色コード,駐車場料金,駐車場在否,"
        "客付,客付単位,広告料,広告単位,メモ,バス停種別,バス停名,バス停手段,バス停時間,沿線番号2,"
        "沿線2,駅番号2,駅名2,バス2,徒歩2,沿線番号3,沿線3,駅番号3,駅名3,バス3,"
        "徒歩3,西暦築年月,物件情報更新,Webコメント,仲介手数料,仲介手数料単位,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,"
        "沿線表示番号3,駅表示番号3,総戸数,広告可,公開オプション,区分,契約期間,更新,更新料,距離,"
        "距離2,距離3,携帯Webコメント,小学校区,中学校区,オーナーNo,自社,契約タイプ,更新料金,更新料金単位,"
        "更新期間,契約更新期間,契約更新期間ヶ月,フリーレント,めやす賃料,編集日,評価点,物件担当者,成約日,調整費用,"
        "調整費用単位,めやす表示,フリーレント単位,Q_取扱物件諸費用1.諸費用名1,Q_取扱物件諸費用1.諸費用額1,Q_取扱物件諸費用2.諸費用名2,Q_取扱物件諸費用2.諸費用額2,Q_取扱物件諸費用3.諸費用名3,Q_取扱物件諸費用3.諸費用額3,Q_取扱物件諸費用4.諸費用名4,"
        "Q_取扱物件諸費用4.諸費用額4,Q_元付業者.元付業者名,Q_元付業者.元付業者Tel,Q_元付業者.元付業者Fax,Q_元付業者.元付業者Email,Q_元付業者.元付業者URL,Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名,Q_客付業者.客付業者Tel,Q_客付業者.客付業者Fax,"
        "Q_客付業者.客付業者Email,Q_客付業者.客付業者URL,Q_客付業者.客付業者携帯電話,Q_オーナー.オーナー名,Q_オーナー.オーナーTel,Q_オーナー.オーナーFax,Q_オーナー.オーナーEmail,Q_オーナー.オーナーURL,Q_オーナー.オーナー携帯電話,保証会社利用,"
        "保証会社名,保証会社利用料,確認予定日,最寄施設距離,小学校距離,中学校距離,間取予備,担当者,車長,車幅,"
        "車高,重量,消費税,画像有無コード,画像公開方式,YoutubeID,ポータル公開,フリー1,フリー2,フリー3,フリーテキスト"
        " FROM ((((((T_取扱物件 INNER JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号 = Q_取扱物件諸費用1.諸費用物件番号1)"
        " INNER JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号 = Q_取扱物件諸費用2.諸費用物件番号2)"
        " INNER JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号 = Q_取扱物件諸費用3.諸費用物件番号3)"
        " INNER JOIN Q_取扱物件諸費用4 ON T_取扱物件.物件番号 = Q_取扱物件諸費用4.諸費用物件番号4)"
        " LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No = Q_元付業者.元付業者番号)"
        " LEFT JOIN Q_客付業者 ON T_取扱物件.客付業者No = Q_客付業者.客付業者番号)"
        " LEFT JOIN Q_オーナー ON T_取扱物件.オーナーNo = Q_オーナー.オーナー番号 WHERE 物件番号=0");
}

} // namespace mQuery
