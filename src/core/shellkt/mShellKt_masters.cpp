/*
 * Copies the master tables into the lists of a configuration record and counts the rows of two of
 * them. Lines and stations land at the index their 表示順位 gives, so a gap stays as a blank entry,
 * while specials and features are appended in 表示順番 order. The full load shares one database among
 * the loaders. Sub-kinds must load before features, since the feature lists live in the records
 * that the sub-kind loader creates anew.
 */
#include "core/shellkt/mShellKt_masters.h"

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/DbTypes.h"
#include "platform/vb/VbConvert.h"

namespace mShellKt {

namespace {

// An index value of a 表示順位 column (empty or null gives 0).
int orderIndex(const ldb::Field& f) {
    // Val takes the leading number of the text and the cast drops its fraction: "2.7" gives 2.
    const qint64 v = f.isNull() ? 0 : qint64(VbConvert::Val(f.text()));
    // The upper bound limits how far growTo extends a list; a negative index would pass growTo
    // without effect and then index below the list.
    if (v < 0 || v > 1000000)
        throw ldb::DbError(9, QStringLiteral("インデックスが有効範囲にありません。"));
    return int(v);
}

// Appends blank entries until the index exists: size 2 and index 4 add three entries, giving size
// 5. A list already long enough is untouched.
template <typename List>
void growTo(List& list, int index) {
    while (list.size() <= index)
        list.append(typename List::value_type{});
}

} // namespace

void LoadMasterData(ldb::Database& db) {
    // Must come before the loaders, which expect an open database.
    OpenIfNone own(db);
    LoadEnsenMaster(db, ConfigSetting);
    LoadSyumokuMaster(db, ConfigSetting);
    LoadTokusenMaster(db, ConfigSetting);
    LoadTokusyokuMaster(db, ConfigSetting);
}

void LoadMasterData() {
    ldb::Database db;
    LoadMasterData(db);
}

void LoadEnsenMaster(ldb::Database& db, ConfigSettingType& target) {
    target.Ensen.clear();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 沿線マスタ ORDER BY 表示順位 ASC"),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser closeLines(rs);
    while (!rs.eof()) {
        const int i = orderIndex(rs[u"表示順位"]);
        growTo(target.Ensen, i);
        // The reference holds because only line.Stations grows while it is in use; growing Ensen
        // here could move the entries.
        EnsenItem& line = target.Ensen[i];
        line.Name = rs[u"沿線名"].text();
        line.DispName = rs[u"表示名"].text();
        line.No = std::int32_t(rs[u"沿線番号"].toLong());
        line.ReinsNo = rs[u"レインズ沿線番号"].text();
        // One query for each line, keyed by the number just read, so line.No has to be set first.
        ldb::Recordset st = db.openRecordset(
            QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=") + QString::number(line.No)
                + QStringLiteral(" ORDER BY 表示順位"),
            ldb::RecordsetKind::Snapshot);
        RecordsetCloser closeStations(st);
        while (!st.eof()) {
            const int j = orderIndex(st[u"表示順位"]);
            growTo(line.Stations, j);
            EkiItem& eki = line.Stations[j];
            eki.Name = st[u"駅名"].text();
            eki.DispName = st[u"表示名"].text();
            eki.No = std::int32_t(st[u"駅番号"].toLong());
            eki.ReinsNo = st[u"レインズ駅番号"].text();
            eki.HpVisible = st[u"HP表示"].toBool();
            st.moveNext();
        }
        rs.moveNext();
    }
}

void LoadSyumokuMaster(ldb::Database& db, ConfigSettingType& target) {
    // Re-creating the kinds also empties their feature lists.
    target.Syubetu = {};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ ORDER BY ID"),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    while (!rs.eof()) {
        const qint64 id = rs[u"ID"].toLong(-1);
        // Two names for each kind: ID 2 gives 2 / 2 = 1 and 2 % 2 = 0, the first name of kind 1.
        // Other IDs are skipped.
        if (id >= 0 && id <= 3)
            target.Syubetu[id / 2].SyumokuName[id % 2] = rs[u"名称"].text();
        rs.moveNext();
    }
    target.Syubetu[2].SyumokuName = {};
}

void LoadTokusenMaster(ldb::Database& db, ConfigSettingType& target) {
    target.Tokusen = {};
    for (int f = 0; f <= 2; ++f) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=")
                                                 + QString::number(f) + QStringLiteral(" ORDER BY 表示順番 ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        while (!rs.eof()) {
            TokuItem item;
            item.No = std::int32_t(rs[u"特選No"].toLong());
            item.Name = rs[u"特選名称"].text();
            item.FileName = rs[u"ファイル名"].text();
            item.Flag = rs[u"HP表示"].toBool();
            // Appended, not placed by index as the lines are, so gaps or repeats in 表示順番 affect
            // only the order.
            target.Tokusen[f].Items.append(item);
            rs.moveNext();
        }
    }
}

void LoadTokusyokuMaster(ldb::Database& db, ConfigSettingType& target) {
    for (int k = 0; k <= 2; ++k) {
        QList<TokuItem>& list = target.Syubetu[k].Tokusyoku;
        // Only the feature list is emptied; the sub-kind names in the same record stay.
        list.clear();
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=")
                                                 + QString::number(k) + QStringLiteral(" ORDER BY 表示順番 ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        while (!rs.eof()) {
            TokuItem item;
            item.No = std::int32_t(rs[u"特色No"].toLong());
            item.Name = rs[u"特色名称"].text();
            item.Flag = rs[u"チラシ表示"].toBool();
            list.append(item);
            rs.moveNext();
        }
    }
}

std::int16_t CountTokusenItems(int listKind, int number, ldb::Database& db) {
    QString sql;
    if (listKind == 0)
        sql = QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=")
              + QString::number(number >= 0 && number <= 2 ? number : -1);
    else if (listKind == 1)
        sql = QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(number);
    OpenIfNone own(db);
    // Other list kinds give no statement: the engine's error reaches the caller.
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset);
    RecordsetCloser close(rs);
    if (rs.eof())
        return 0;
    // A DAO-style dynaset counts the rows visited so far, so the move to the last row comes before
    // recordCount. The empty set has returned earlier, as it has no row to move to.
    rs.moveLast();
    rs.moveFirst();
    return std::int16_t(rs.recordCount());
}

} // namespace mShellKt
