/*
 * Answers what a CSV writer cannot read from the exported row itself: image paths, feature flags
 * and map positions, taken from short snapshot queries. The image look-ups go from a 画像マスタ row or
 * a column name to a slot number and from there through ImageObject to a path, which is handed out
 * only after the file check. ImagePathByItemName opens and closes a database of its own, while the
 * other functions that query work on the caller's open one. GetPartnerImagePath chains
 * GetImagePublic and GetExistingImagePath.
 */
#include "print/csv/CsvLookups.h"

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"

namespace CsvLookups {

namespace {

// The place in the list is the kind code, so the order of the names must not change. "写真3(パス)" is
// cut to "写真" and gives 2; an unknown name gives 0, the same as 原紙.
qint16 kindOf(const QString& item) {
    static const QStringList kinds = {QStringLiteral("原紙"), QStringLiteral("間取"), QStringLiteral("写真"),
                                      QStringLiteral("図面"), QStringLiteral("地図"), QStringLiteral("動画")};
    const qsizetype k = kinds.indexOf(item.left(2));
    return qint16(k < 0 ? 0 : k);
}

bool fileThere(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) {
    return !ImageObject().Check(number, slot, cls, publish, member);
}

} // namespace

QString ImagePathByItemName(const QString& item, qint64 number, qint64 cls, int order) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const qint16 kind = kindOf(item);
    const bool ordered = kind == 1 || kind == 2;
    ldb::Recordset rs = ordered ? db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {number, kind, order})
                                : db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {number, kind});
    QString path;
    if (!rs.eof()) {
        const qint32 slot = ImageObject().PictureFolder(kind, order).toInt();
        // Any 公開 value other than 0 counts as published here, while IsImagePublished accepts 1
        // only.
        const PublishFlag publish = publishFlag(VbConvert::Val(rs[u"公開"].text()) != 0);
        const qint32 member = qint32(VbConvert::Val(rs[u"画像公開"].text()));
        const QString p = ImageObject().ImagePath(qint32(number), slot, qint32(cls), publish, member);
        if (fileThere(qint32(number), slot, qint32(cls), publish, member))
            path = p;
    }
    mShellKt::CloseObjects(rs, db);
    return path;
}

// The slot is split into 種類 and 表示順 to find the row. member becomes 0 without a row too, so only
// the return value tells a missing row from a picture for everybody.
bool GetImagePublic(ldb::Database& db, qint32 number, qint16 slot, qint16& member) {
    const cImageObject& images = ImageObject();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                                         ldb::RecordsetKind::Snapshot, 0,
                                         {number, images.Photo_GroupGet(slot), images.Photo_OrderNumber(slot)});
    const bool found = !rs.eof();
    member = found ? qint16(VbConvert::CInt(VbConvert::Val(rs[u"画像公開"].text()))) : qint16(0);
    rs.close();
    return found;
}

bool IsImagePublished(ldb::Database& db, qint32 number, qint16 slot) {
    const cImageObject& images = ImageObject();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                                         ldb::RecordsetKind::Snapshot, 0,
                                         {number, images.Photo_GroupGet(slot), images.Photo_OrderNumber(slot)});
    const bool published = !rs.eof() && VbConvert::Val(rs[u"公開"].text()) == 1;
    rs.close();
    return published;
}

QString GetExistingImagePath(qint32 number, qint16 cls, qint16 slot) {
    if (slot == 0)
        return QString();
    // The path and the check must use the same arguments, here the published form for member 0, or
    // the check would be about another file.
    const QString path = ImageObject().ImagePath(number, slot, cls, PublishFlag::Yes, 0);
    return fileThere(number, slot, cls, PublishFlag::Yes, 0) ? path : QString();
}

QString GetPartnerImagePath(ldb::Database& db, const QString& column, const ldb::Recordset& record) {
    QString digits;
    const bool photo = column.contains(u"写真"), plan = column.contains(u"間取");
    const qsizetype fileName = column.indexOf(u"ファイル名");
    // The number starts after the two-character prefix: "写真12ファイル名" has ファイル名 at position 4, so
    // two characters, "12", are taken.
    if (photo || plan)
        digits = fileName >= 0 ? column.mid(2, fileName - 2) : column.mid(2);
    qint16 slot = 0;
    if (photo) {
        const int n = VbConvert::CInt(VbConvert::Val(digits));
        // 写真1 to 写真5 map to slots 4 to 8 and 写真6 onwards to 13 and up, so 9 to 12 are never photo
        // slots here; a 間取 number is the slot itself.
        slot = qint16(n < 6 ? n + 3 : n + 7);
    } else if (plan) {
        slot = qint16(VbConvert::CInt(VbConvert::Val(digits)));
    }
    if (slot == 0)
        return QString();
    const qint32 number = qint32(VbConvert::Val(record[u"物件番号"].text()));
    qint16 member = 0;
    if (!GetImagePublic(db, number, slot, member) || member != 0)
        return QString();
    return GetExistingImagePath(number, qint16(VbConvert::Val(record[u"物件分類"].text())), slot);
}

int GetFeatureFlag(ldb::Database& db, const QString& feature, const QString& code, int kind) {
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示順番 FROM 特色マスタ WHERE 種別番号=? AND 特色名称=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {kind, feature});
        if (rs.eof())
            return 0;
        const int p = int(VbConvert::Val(rs[u"表示順番"].text()));
        rs.close();
        if (p < 0 || p >= code.size())
            return 0;
        // 表示順番 counts from 0: with the code "0100" a position of 1 reads the second character and
        // gives 1.
        return code.mid(p, 1) == u"1" ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

QString GetLatLngValue(ldb::Database& db, const QString& column, qint64 number) {
    // A column name cannot be bound as a value and is joined into the statement, so this
    // comparison has to come before the query is built.
    if ((column != u"緯度" && column != u"経度") || number <= 0)
        return QString();
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 緯度経度マスタ WHERE 物件ID=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        return rs.eof() ? QString() : rs[column].text();
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace CsvLookups
