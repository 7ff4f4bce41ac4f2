/*
 * Each lookup builds a SELECT, opens it as a snapshot, reads at most the first row and hands the
 * values back through its result or its reference arguments. A RecordsetCloser closes the
 * recordset on every way out, exceptions included. The two map lookups can open the database
 * themselves; the others need it open already.
 */
#include "core/syslib/SysLib_lookups.h"

#include "core/shellkt/OpenIfNone.h"
#include "core/config/cImageObject.h"
#include "platform/db/DbTypes.h"
#include "platform/vb/VbConvert.h"

namespace SysLib {

namespace {

// A property number given as text, parsed before it reaches the statement; a text
// that is no whole number raises the engine's type-mismatch error.
QString numberText(const QString& text) {
    // "12" passes; "12.5" fails because its whole part 12 differs from it. The statement receives
    // digits written anew from the parsed number, not the caller's text.
    const std::optional<double> n = VbConvert::parseNumber(text);
    if (!n || *n != double(qint64(*n)))
        throw ldb::DbError(3464, QStringLiteral("抽出条件でデータ型が一致しません。"), QStringLiteral("SysLib"));
    return QString::number(qint64(*n));
}

ldb::Recordset openMap(ldb::Database& db, std::int32_t property) {
    return db.openRecordset(QStringLiteral("SELECT * FROM 緯度経度マスタ WHERE 物件ID=") + QString::number(property),
                            ldb::RecordsetKind::Snapshot);
}

} // namespace

bool HasMapPosition(std::int32_t property, ldb::Database& db) {
    // Declared before the recordset so that it is destroyed after it: the recordset is closed
    // first, then the database if it was opened here.
    OpenIfNone own(db);
    ldb::Recordset rs = openMap(db, property);
    RecordsetCloser close(rs);
    return !rs.eof();
}

bool IsMapMemberOnly(std::int32_t property, ldb::Database& db) {
    OpenIfNone own(db);
    ldb::Recordset rs = openMap(db, property);
    RecordsetCloser close(rs);
    // The end-of-data test must come first, as without a row there is no field to read. A property
    // without a map row is therefore not member-only.
    return !rs.eof() && rs[u"会員公開"].toBool();
}

bool GetImagePublic(ldb::Database& db, const QString& property, int slot, std::int32_t& imagePublic) {
    const QString sql = QStringLiteral("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=%1 AND 種類=%2 AND 表示順=%3")
                            .arg(numberText(property))
                            .arg(ImageObject().Photo_GroupGet(slot))
                            .arg(ImageObject().Photo_OrderNumber(slot));
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    if (rs.eof()) {
        // Overwrites the argument even when no row exists, unlike GetImageSlotPublic, which leaves
        // its flags alone.
        imagePublic = 0;
        return false;
    }
    imagePublic = std::int32_t(VbConvert::Val(rs[u"画像公開"].text()));
    return true;
}

void GetImageSlotPublic(ldb::Database& db, std::int32_t property, int slot, std::int32_t& isPublic,
                        std::int32_t& imagePublic, std::int32_t& kind, std::int32_t& order) {
    // Set ahead of the query, so the caller has both values even when the slot has no row.
    kind = ImageObject().Photo_GroupGet(slot);
    order = ImageObject().Photo_OrderNumber(slot);
    const QString sql = QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=%1 AND 種類 =%2 AND 表示順 =%3")
                            .arg(property).arg(kind).arg(order);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    // The two flags keep what the caller put in them, so give them a starting value before the
    // call.
    if (rs.eof())
        return;
    isPublic = std::int32_t(VbConvert::Val(rs[u"公開"].text()));
    imagePublic = std::int32_t(VbConvert::Val(rs[u"画像公開"].text()));
}

void GetBukkenSyubetu(ldb::Database& db, const QString& property, std::int32_t& syubetu) {
    const QString n = numberText(property);
    // The number may be in either property table, so both are searched at once. UNION drops equal
    // rows; if the tables hold different values for one number, there are two rows and just the
    // first is read.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 種別 FROM T_取扱物件 WHERE 物件番号=") + n
                                             + QStringLiteral(" UNION SELECT 種別 FROM T_不要物件 WHERE 物件番号=") + n,
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    if (!rs.eof())
        syubetu = std::int32_t(rs[u"種別"].toLong());
}

void GetBukkenSyubetuBunrui(ldb::Database& db, const QString& property, std::int32_t& syubetu, std::int32_t& bunrui) {
    const QString n = numberText(property);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 種別,物件分類 FROM T_取扱物件 WHERE 物件番号=") + n
                                             + QStringLiteral(" union SELECT 種別,物件分類 FROM T_不要物件 WHERE 物件番号=") + n,
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    // Both values come from the same row, so they are either set together or both left as the
    // caller had them.
    if (rs.eof())
        return;
    syubetu = std::int32_t(rs[u"種別"].toLong());
    bunrui = std::int32_t(rs[u"物件分類"].toLong());
}

} // namespace SysLib
