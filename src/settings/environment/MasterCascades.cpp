/*
 * Carries stored codes over to a renumbered master list, one group of the trees at a time.
 * forEachGroup pairs the groups and builds a CodeMap; Tokusen and Tokusyoku go through
 * codeCascade, while Jokyo rewrites the customer rows itself and shares conditions with them.
 * Table rows are written at once, whereas settings file changes go to the ini queue of the
 * Context. Nothing here opens or commits a transaction, so the caller must hold one around the
 * whole call, or an error midway leaves part of the references on the old numbering.
 */
#include "settings/environment/MasterCascades.h"

#include <QStringList>

#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "settings/environment/CodeRemap.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/cSubItems.h"

namespace MasterCascades {

namespace {

// A code with nothing chosen. The selects that compare with it skip such rows, and rows with a
// Null code as well, because NOT applied to a Null comparison is not true in SQL.
const QString kEmpty(CodeMap::kPlaces, u'0');

// The empty suffix comes first and stands for the base set, so 2 gives "", "1", "2" and 0 gives
// the base set alone.
QStringList suffixes(int sets) {
    QStringList out{QString()};
    for (int n = 1; n <= sets; ++n)
        out << QString::number(n);
    return out;
}

QString stamp(const QDateTime& now) { return now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")); }

QString note(const QString& memo, const QString& text) {
    return memo + (memo.isEmpty() ? QString() : QStringLiteral("、")) + text;
}

// Which list a cascade carries over.
struct ListDef {
    QString field;    // 特選コード, 特色コード
    QString iniKey;   // Tokusen, Tokusyoku
    QString removed;  // 特選削除：, 特色削除：
    bool features;
};

// The group pairs of one cascade: each group of the tree as loaded with the group of
// the same number in the tree as written. Every group is carried over, also one whose
// entries kept their places: its codes still come out whole (200 places, an empty or
// Null code as 200 "0"), with no mark beyond the list.
template <class Step>
void forEachGroup(cItemStruct& before, cItemStruct& after, Step step) {
    for (const auto& old : before.GroupItems()) {
        auto now = after.GroupItems().findItem(0, QString::number(old->Number()));
        // Stops the cascade when the written tree lacks a loaded group: without a counterpart
        // there is no new numbering to map its codes to. A group found in the written tree alone
        // is not visited.
        if (!now)
            throw ldb::DbError(3265, QStringLiteral("項目がコレクションに見つかりません。"));
        const CodeMap map(old->SubItems(), now->SubItems());
        step(old->Number(), map, old->SubItems(), now->SubItems());
    }
}

void propertyRows(Context& c, const ListDef& d, int kind, const CodeMap& map) {
    for (const QString table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
        const QString nameField = d.features ? QStringLiteral(",特色") : QString();
        ldb::Recordset rs = c.db.openRecordset(QStringLiteral("SELECT 物件番号,") + d.field + nameField
                                                   + QStringLiteral(",メモ FROM ") + table + QStringLiteral(" WHERE 種別=")
                                                   + QString::number(kind) + QStringLiteral(" AND NOT ") + d.field
                                                   + QStringLiteral("='") + kEmpty + u'\'',
                                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const QString code = rs[d.field].text();
            QString removed;
            const QString next = map.remap(code, &removed);
            const QVariant no = rs[u"物件番号"].value();
            // A row that is merely renumbered gets its new code and keeps its memo and 編集日; the
            // note and the new date are for rows that lost an entry.
            if (removed.isEmpty()) {
                if (next != code)
                    c.db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + d.field
                                     + QStringLiteral("=? WHERE 物件番号=?"),
                                 {next, no});
                continue;
            }
            // With memo "A" and removed "X・Y" the row of a special gets "A、特選削除：X・Y".
            const QString memo = note(rs[u"メモ"].text(), d.removed + removed);
            if (d.features)
                c.db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + d.field
                                 + QStringLiteral("=?, 特色=?, メモ=?, 編集日=? WHERE 物件番号=?"),
                             {next, removeNames(rs[u"特色"].text(), removed), memo, stamp(c.now), no});
            else
                c.db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + d.field
                                 + QStringLiteral("=?, メモ=?, 編集日=? WHERE 物件番号=?"),
                             {next, memo, stamp(c.now), no});
        }
        rs.close();
    }
}

void wishRows(Context& c, const ListDef& d, int kind, const CodeMap& map, const QString& n) {
    ldb::Recordset rs = c.db.openRecordset(QStringLiteral("SELECT 顧客番号,希望番号,") + d.field
                                               + QStringLiteral(" FROM 顧客希望管理") + n + QStringLiteral(" WHERE 物件種別=")
                                               + QString::number(kind) + QStringLiteral(" AND NOT ") + d.field
                                               + QStringLiteral("='") + kEmpty + u'\'',
                                           ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs[d.field].text();
        QString removed;
        const QString next = map.remap(code, &removed);
        const QVariant customer = rs[u"顧客番号"].value();
        const QVariant wish = rs[u"希望番号"].value();
        if (!removed.isEmpty()) {
            // The memo is read again for each wish, not once per customer: when two wishes of one
            // customer lose entries, the second note is added to the memo that already has the
            // first.
            ldb::Recordset cust = c.db.openRecordset(QStringLiteral("SELECT メモ FROM 顧客マスタ") + n
                                                         + QStringLiteral(" WHERE 顧客番号=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {customer});
            // A wish without a customer row gets no note, but its code is still remapped below.
            if (!cust.eof()) {
                const QString memo = note(cust[u"メモ"].text(), QStringLiteral("【第") + rs[u"希望番号"].text()
                                                                  + QStringLiteral("希望】") + d.removed + removed);
                c.db.execute(QStringLiteral("UPDATE 顧客マスタ") + n + QStringLiteral(" SET メモ=? WHERE 顧客番号=?"),
                             {memo, customer});
            }
            cust.close();
        }
        if (next != code)
            c.db.execute(QStringLiteral("UPDATE 顧客希望管理") + n + QStringLiteral(" SET ") + d.field
                             + QStringLiteral("=? WHERE 顧客番号=? AND 希望番号=?"),
                         {next, customer, wish});
    }
    rs.close();
}

// Saved searches, schedule rules and fixed keys: the literals of the field in their
// condition text, and the code key of their settings file.
struct ConditionStep {
    QString select;   // SELECT <key>,<text> FROM <table> WHERE ...
    QString table;
    QString keyField;
    QString textField;
    QString extraKey; // "AND 物件モード=?" part of the update, with its value
    QVariant extraValue;
    QString iniPath;  // with %1 for the row's key
};

void conditionRows(Context& c, const ConditionStep& s, const QString& field, const QString& iniKey, const CodeMap& map) {
    ldb::Recordset rs = c.db.openRecordset(s.select, ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString text = rs[s.textField].text();
        const QString next = map.remapSql(text, field);
        const QVariant key = rs[s.keyField].value();
        if (next != text) {
            QVariantList params{next, key};
            // An invalid QVariant means there is no extra condition; false is a valid value and is
            // bound. The order of params has to follow the placeholders: text, key, extra.
            if (s.extraValue.isValid())
                params << s.extraValue;
            c.db.execute(QStringLiteral("UPDATE ") + s.table + QStringLiteral(" SET ") + s.textField
                             + QStringLiteral("=? WHERE ") + s.keyField + QStringLiteral("=?") + s.extraKey,
                         params);
        }
        // Done even when the text stayed the same, because the settings file holds a code of its
        // own under iniKey. The change is handed to c.ini.
        map.remapIni(AppEnv::appPath(s.iniPath.arg(rs[s.keyField].text())), iniKey, c.ini);
    }
    rs.close();
}

// Runs conditionRows over the saved searches, rules and fixed keys that name the field. A negative
// kind means the list is not split by property kind: the kind tests are dropped, and property
// searches and fixed keys are passed over.
void conditions(Context& c, const QString& field, const QString& iniKey, int kind, const CodeMap& map) {
    // The * is the wildcard here, as in Access SQL. The filter merely narrows the rows down;
    // remapSql deals with the literals within each text.
    const QString like = QStringLiteral(" LIKE '*") + field + QStringLiteral("*'");
    const QString k = kind >= 0 ? QString::number(kind) : QString();
    for (const QString& n : suffixes(c.dataSets)) {
        const QString search = QStringLiteral("検索条件マスタ") + n;
        const QString rules = QStringLiteral("ルールマスタ") + n;
        // Property and customer searches share a table and a folder: 物件モード tells the rows apart,
        // and a leading b in the name tells the files apart. Search 5 of the base set has
        // system\find\b5.ini here and system\find\5.ini below.
        if (kind >= 0)
            conditionRows(c,
                          {QStringLiteral("SELECT 番号,検索SQL FROM ") + search + QStringLiteral(" WHERE (検索SQL LIKE '*種別=")
                               + k + QStringLiteral("*') AND 検索SQL") + like + QStringLiteral(" AND 物件モード=TRUE"),
                           search, QStringLiteral("番号"), QStringLiteral("検索SQL"), QStringLiteral(" AND 物件モード=?"),
                           true, QStringLiteral("system\\find") + n + QStringLiteral("\\b%1.ini")},
                          field, iniKey, map);
        // Customer searches and rules are matched by 物件種別=, property searches and fixed keys by
        // 種別=.
        const QString kindCustomer =
            kind >= 0 ? QStringLiteral("(検索SQL LIKE '*物件種別=") + k + QStringLiteral("*') AND ") : QString();
        conditionRows(c,
                      {QStringLiteral("SELECT 番号,検索SQL FROM ") + search + QStringLiteral(" WHERE ") + kindCustomer
                           + QStringLiteral("検索SQL") + like + QStringLiteral(" AND 物件モード=FALSE"),
                       search, QStringLiteral("番号"), QStringLiteral("検索SQL"), QStringLiteral(" AND 物件モード=?"), false,
                       QStringLiteral("system\\find") + n + QStringLiteral("\\%1.ini")},
                      field, iniKey, map);
        const QString kindRule =
            kind >= 0 ? QStringLiteral("(対象SQL LIKE '*物件種別=") + k + QStringLiteral("*') AND ") : QString();
        conditionRows(c,
                      {QStringLiteral("SELECT ルールNo,対象SQL FROM ") + rules + QStringLiteral(" WHERE ") + kindRule
                           + QStringLiteral("対象SQL") + like,
                       rules, QStringLiteral("ルールNo"), QStringLiteral("対象SQL"), QString(), QVariant(),
                       QStringLiteral("system\\schedul") + n + QStringLiteral("\\c%1.ini")},
                      field, iniKey, map);
    }
    // The table name takes no data set suffix, so this runs once, outside the loop.
    if (kind >= 0)
        conditionRows(c,
                      {QStringLiteral("SELECT オートNo,固定キー定義 FROM 固定キーマスタ WHERE (固定キー定義 LIKE '*種別=") + k
                           + QStringLiteral("*') AND 固定キー定義") + like + QStringLiteral(" AND モード=0"),
                       QStringLiteral("固定キーマスタ"), QStringLiteral("オートNo"), QStringLiteral("固定キー定義"), QString(),
                       QVariant(), QStringLiteral("system\\fixedkey\\%1.ini")},
                      field, iniKey, map);
}

// The list-page display items of the specials of one kind (駅別一覧表示マスタ rows with
// 特選No from 0, 切替フラグ the kind): 特選No is the stored number of a special; a row
// follows its special to its new number and goes with a removed one (or one the list as
// loaded did not have). The table has no row key: the kind's rows are written anew.
void displayItems(Context& c, int kind, const cSubItems& before, const cSubItems& after) {
    struct Row {
        QVariant kindNo, items, fields;
        int number;
    };
    QList<Row> rows;
    bool changed = false;
    {
        ldb::Recordset rs = c.db.openRecordset(
            QStringLiteral("SELECT 種別No,特選No,表示項目名,項目 FROM 駅別一覧表示マスタ WHERE 切替フラグ=? AND 特選No>-1"),
            ldb::RecordsetKind::Snapshot, 0, {kind});
        for (; !rs.eof(); rs.moveNext()) {
            const int stored = int(rs[u"特選No"].toLong());
            int number = -1;
            // The stored number leads to the loaded entry, its key to the same entry in the
            // written list, and the Order there is the new number. A row with 3 whose special now
            // stands at 1 gets 1; if either lookup fails the number stays -1 and the row is
            // dropped.
            if (const auto old = before.findItem(2, stored))
                if (const auto now = after.findItem(0, old->Key()))
                    number = now->Order();
            // The select returns numbers from 0 up, so a dropped row with -1 counts as a change
            // too.
            changed = changed || number != stored;
            if (number >= 0)
                rows.append({rs[u"種別No"].value(), rs[u"表示項目名"].value(), rs[u"項目"].value(), number});
        }
        rs.close();
    }
    if (!changed)
        return;
    // The condition matches the select above, so the rows deleted are those that were read.
    // Deleting first also keeps swapped specials apart: updating 0 to 1 in place would mix those
    // rows with the ones already at 1.
    c.db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ WHERE 切替フラグ=? AND 特選No>-1"), {kind});
    for (const Row& r : rows)
        c.db.execute(QStringLiteral("INSERT INTO 駅別一覧表示マスタ (種別No,特選No,切替フラグ,表示項目名,項目) VALUES (?,?,?,?,?)"),
                     {r.kindNo, r.number, kind, r.items, r.fields});
}

// The group number serves as the property kind. specials adds the two places handled for specials
// alone, the deletion history and the display items.
void codeCascade(Context& c, const ListDef& d, cItemStruct& before, cItemStruct& after, bool specials) {
    forEachGroup(before, after, [&](int kind, const CodeMap& map, const cSubItems& oldItems, const cSubItems& newItems) {
        propertyRows(c, d, kind, map);
        for (const QString& n : suffixes(c.dataSets))
            wishRows(c, d, kind, map, n);
        if (specials) {
            ldb::Recordset rs = c.db.openRecordset(QStringLiteral("SELECT 物件番号,特選コード FROM 削除履歴マスタ WHERE 種別=")
                                                       + QString::number(kind) + QStringLiteral(" AND NOT 特選コード='")
                                                       + kEmpty + u'\'',
                                                   ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const QString code = rs[u"特選コード"].text();
                const QString next = map.remap(code);
                if (next != code)
                    c.db.execute(QStringLiteral("UPDATE 削除履歴マスタ SET 特選コード=? WHERE 物件番号=?"),
                                 {next, rs[u"物件番号"].value()});
            }
            rs.close();
            displayItems(c, kind, oldItems, newItems);
        }
        // Called once per kind, not per data set, since conditions goes through the data sets
        // itself.
        conditions(c, d.field, d.iniKey, kind, map);
    });
}

} // namespace

// Each name takes away at most one part, the first that starts with it: "A、B、A2" without "A・B"
// first becomes "B、A2" and then "A2". removed must not be empty, because splitting it would give
// one empty name that every part starts with, and the first part would go; the callers here test
// this beforehand.
QString removeNames(const QString& text, const QString& removed) {
    QString current = text;
    for (const QString& name : removed.split(QStringLiteral("・"))) {
        QStringList parts = current.split(QStringLiteral("、"));
        for (int i = 0; i < parts.size(); ++i) {
            if (parts[i].startsWith(name)) {
                parts.removeAt(i);
                break;
            }
        }
        current = parts.join(QStringLiteral("、"));
    }
    return current;
}

void Tokusen(Context& c, cItemStruct& before, cItemStruct& after) {
    codeCascade(c, {QStringLiteral("特選コード"), QStringLiteral("Tokusen"), QStringLiteral("特選削除："), false}, before,
                after, true);
}

void Tokusyoku(Context& c, cItemStruct& before, cItemStruct& after) {
    codeCascade(c, {QStringLiteral("特色コード"), QStringLiteral("Tokusyoku"), QStringLiteral("特色削除："), true}, before,
                after, false);
}

// A removed status is taken out of the names in 接客状況 and 編集日 is set, without a memo note. The
// select has no filter on the code, so customers with an empty or Null code pass through remap
// too.
void Jokyo(Context& c, cItemStruct& before, cItemStruct& after) {
    forEachGroup(before, after, [&](int, const CodeMap& map, const cSubItems&, const cSubItems&) {
        for (const QString& n : suffixes(c.dataSets)) {
            ldb::Recordset rs = c.db.openRecordset(
                QStringLiteral("SELECT 顧客番号,接客状況コード,接客状況 FROM 顧客マスタ") + n, ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const QString code = rs[u"接客状況コード"].text();
                QString removed;
                const QString next = map.remap(code, &removed);
                const QVariant no = rs[u"顧客番号"].value();
                if (!removed.isEmpty())
                    c.db.execute(QStringLiteral("UPDATE 顧客マスタ") + n
                                     + QStringLiteral(" SET 接客状況コード=?, 接客状況=?, 編集日=? WHERE 顧客番号=?"),
                                 {next, removeNames(rs[u"接客状況"].text(), removed), stamp(c.now), no});
                else if (next != code)
                    c.db.execute(QStringLiteral("UPDATE 顧客マスタ") + n + QStringLiteral(" SET 接客状況コード=? WHERE 顧客番号=?"),
                                 {next, no});
            }
            rs.close();
        }
        // The -1 is passed because statuses do not depend on a property kind: customer searches
        // and rules are visited whatever kind they name.
        conditions(c, QStringLiteral("接客状況コード"), QStringLiteral("Custmer"), -1, map);
    });
}

} // namespace MasterCascades
