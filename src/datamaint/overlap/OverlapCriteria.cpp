/*
 * Loads and replaces the stored criteria list of a property kind, and works out which layout
 * columns may be chosen as criteria. load and save select by the same kind and kMode, so rows of
 * other modes stay untouched. offered does not use the database: it filters the kind's column
 * layout through two name sets and the two settings.
 */
#include "datamaint/overlap/OverlapCriteria.h"

#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "ui/grid/cGridManager.h"

namespace OverlapCriteria {
namespace {

// Compares whole names: 沿線番号 is refused, but 沿線 is not. The set is built once, on the first call.
bool neverOffered(const QString& c) {
    static const QSet<QString> names = [] {
        QSet<QString> s;
        // The pieces are joined into one literal before the split, so each piece but the last
        // needs its trailing blank; without it two names would fuse into one that matches nothing.
        for (const QString& n : QStringLiteral(
                 "物件番号 物件分類 種別 間取番号 物件情報更新 沿線番号 駅番号 沿線番号2 駅番号2 沿線番号3 駅番号3 沿線表示番号 "
                 "駅表示番号 沿線表示名 駅表示名 沿線表示番号2 駅表示番号2 沿線表示名2 駅表示名2 沿線表示番号3 駅表示番号3 "
                 "沿線表示名3 駅表示名3 元付業者No 客付業者No オーナーNo 元付業者URL 客付業者URL オーナーURL 画像公開方式 "
                 "画像有無コード 種目コード 特選コード 特色コード 西暦築年月 編集日 評価点 確認予定日 めやす表示")
                                  .split(u' ', Qt::SkipEmptyParts))
            s.insert(n);
        return s;
    }();
    return names.contains(c);
}

bool accessColumn(const QString& c) {
    static const QSet<QString> names = {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("距離"),
                                        QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                                        QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    return names.contains(c);
}

} // namespace

QString load(ldb::Database& db, int kind) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE 種別=%1 AND モード=%2")
                                             .arg(kind)
                                             .arg(kMode),
                                         ldb::RecordsetKind::Snapshot);
    // Only the first row is read; no row gives an empty list.
    const QString list = rs.eof() ? QString() : rs[u"重複項目"].text();
    rs.close();
    return list;
}

void save(ldb::Database& db, int kind, const QString& list) {
    // The commit comes after both statements, so the old row is not given up for good before its
    // replacement is in. An empty list is still stored as a row.
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM 重複処理マスタ WHERE 種別=? AND モード=?"), {kind, kMode});
    db.execute(QStringLiteral("INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (?, ?, ?)"), {kMode, kind, list});
    tx.commit();
}

Offered offered(cGridManager& manager, int kind, int bCodeMode, int walkMode) {
    Offered out;
    const QString key = manager.BuildKey(QStringLiteral("B"), kind, QString());
    // Reading comes before Find, which looks the layout up under the same key; if there is still
    // no group, both lists come back empty.
    manager.Readfile(key, QStringLiteral("Bukken"), kind, false, false, QString());
    const auto group = manager.Groups().Find(key);
    if (!group)
        return out;
    for (const auto& column : group->Columns()) {
        const QString k = column->Key();
        if (column->Valid() < 0 || neverOffered(k) || (k == u"物件コード" && bCodeMode != 1)
            || (accessColumn(k) && walkMode != 0))
            continue;
        // Key and caption are appended together, so the same index in both lists means the same
        // column.
        out.keys << k;
        out.captions << manager.OfferedCaption(k, kind);
    }
    return out;
}

} // namespace OverlapCriteria
