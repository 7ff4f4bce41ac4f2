#include "map/MapPointTable.h"

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace MapPointTable {

namespace {

// Closes the database on every path.
struct MainDatabase {
    ldb::Database db;
    MainDatabase() { mShellKt::OpenMainDatabase(db); }
    ~MainDatabase() { mShellKt::CloseObjects(db); }
};

const QString kPropertyRows = QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=?");

} // namespace

std::optional<MapPointRow> ReadPropertyPoint(qint32 number) {
    MainDatabase main;
    ldb::Recordset rs = main.db.openRecordset(kPropertyRows, ldb::RecordsetKind::Snapshot, 0, {number});
    if (rs.eof()) {
        rs.close();
        return std::nullopt;
    }
    MapPointRow row;
    row.ID = qint32(rs[u"ID"].toLong());
    row.BukkenID = qint32(rs[u"物件ID"].toLong());
    row.Latitude = rs[u"緯度"].toDouble();
    row.Longitude = rs[u"経度"].toDouble();
    row.Kaiin = rs[u"会員公開"].toBool();
    row.GoogleMap = rs[u"GoogleMap公開"].toBool();
    rs.close();
    return row;
}

qint32 WritePropertyPoint(qint32 number, double latitude, double longitude, bool kaiin) {
    MainDatabase main;
    ldb::Recordset rs = main.db.openRecordset(kPropertyRows, ldb::RecordsetKind::Dynaset, 0, {number});
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    const qint32 id = qint32(rs[u"ID"].toLong());
    rs[u"物件ID"].setValue(number);
    rs[u"分類ID"].setValue(0);
    rs[u"名称"].setValue(QString());
    rs[u"コメント"].setValue(QString());
    rs[u"緯度"].setValue(latitude);
    rs[u"経度"].setValue(longitude);
    rs[u"GoogleMap公開"].setValue(true);
    rs[u"会員公開"].setValue(kaiin);
    rs.update();
    rs.close();
    return id;
}

bool DeletePropertyPoints(qint32 number) {
    MainDatabase main;
    const bool had = [&] {
        ldb::Recordset rs = main.db.openRecordset(kPropertyRows, ldb::RecordsetKind::Snapshot, 0, {number});
        const bool any = !rs.eof();
        rs.close();
        return any;
    }();
    if (had)
        main.db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ WHERE 物件ID=?"), {number});
    return had;
}

} // namespace MapPointTable

namespace MapPointTable {

QList<MapPointRow> ReadLocalPoints() {
    MainDatabase main;
    QList<MapPointRow> rows;
    ldb::Recordset rs = main.db.openRecordset(
        QStringLiteral("SELECT ID, 分類ID, 名称, 緯度, 経度, コメント, GoogleMap公開 FROM 緯度経度マスタ WHERE 物件ID<=0"),
        ldb::RecordsetKind::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        MapPointRow row;
        row.ID = qint32(rs[0].toLong());
        row.BunruiID = qint32(rs[1].toLong());
        row.Name = rs[2].text();
        row.Latitude = rs[3].toDouble();
        row.Longitude = rs[4].toDouble();
        row.Comment = rs[5].text();
        row.GoogleMap = rs[6].toBool();
        rows.append(row);
    }
    rs.close();
    return rows;
}

bool WriteLocalPoint(MapPointRow& row) {
    MainDatabase main;
    ldb::Recordset rs = main.db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE ID=?"),
                                              ldb::RecordsetKind::Dynaset, 0, {row.ID});
    const bool added = rs.eof();
    if (added)
        rs.addNew();
    else
        rs.edit();
    row.ID = qint32(rs[u"ID"].toLong());
    row.Name = row.Name.trimmed();
    if (row.Name.isEmpty())
        row.Name = QStringLiteral("地域情報") + QString::number(row.ID);
    rs[u"名称"].setValue(row.Name);
    rs[u"物件ID"].setValue(0);
    rs[u"GoogleMap公開"].setValue(row.GoogleMap);
    row.Comment = row.Comment.trimmed();
    rs[u"コメント"].setValue(row.Comment);
    rs[u"緯度"].setValue(row.Latitude);
    rs[u"経度"].setValue(row.Longitude);
    rs[u"分類ID"].setValue(row.BunruiID);
    rs.update();
    rs.close();
    return added;
}

bool DeleteLocalPoint(qint32 id) {
    MainDatabase main;
    ldb::Recordset rs = main.db.openRecordset(QStringLiteral("SELECT ID FROM 緯度経度マスタ WHERE ID=?"),
                                              ldb::RecordsetKind::Snapshot, 0, {id});
    const bool there = !rs.eof();
    rs.close();
    if (there)
        main.db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ WHERE ID=?"), {id});
    return there;
}

} // namespace MapPointTable
