#include "core/shellkt/mShellKt_buildings.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/db/DbTypes.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "core/data/cRoomConverter.h"

namespace mShellKt {

namespace {

// The locale's currency text: yen sign, digit groups, no decimals.
QString currency(double v) {
    return QStringLiteral("¥") + QLocale(QLocale::Japanese, QLocale::Japan).toString(qint64(std::llround(v)));
}

void reportError(const QString& procedure, const AppError& e) {
    showError(e);
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
}

QString numberText(const ldb::Field& f) { return f.isNull() ? QString() : f.text(); }

} // namespace

BukkenMinMaxData ReadBukkenMinMaxData(std::int32_t building, ldb::Database& db) {
    BukkenMinMaxData out;
    cRoomConverter rooms;
    if (db.isSet()) {
        rooms.setDatabase(db);
    } else {
        rooms.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        rooms.setDatabasePassword(DbPassword(QStringLiteral("MainDbPassword")));
    }
    rooms.ReadMadori();

    OpenIfNone own(db);
    const QString cols = QStringLiteral("%1.物件番号, 賃料, 共益費_管理費, 駐車場料金, 坪賃料, 面積㎡, 間取番号");
    const QString arm = QStringLiteral("SELECT ") + cols + QStringLiteral(
        " FROM %1 INNER JOIN 棟物件 ON %1.物件番号 = 棟物件.物件番号 WHERE 棟物件.棟番号 = ")
        + QString::number(building) + QStringLiteral(" AND (%1.物件分類=0 OR %1.物件分類=1)");
    const QString sql = QStringLiteral(
        "SELECT MAX(賃料) AS MAX賃料, MIN(賃料) AS MIN賃料, MAX(共益費_管理費) AS MAX共益費_管理費, "
        "MIN(共益費_管理費) AS MIN共益費_管理費, MAX(駐車場料金) AS MAX駐車場料金, MIN(駐車場料金) AS MIN駐車場料金, "
        "MAX(坪賃料) AS MAX坪賃料, MIN(坪賃料) AS MIN坪賃料, MAX(面積㎡) AS MAX面積㎡, MIN(面積㎡) AS MIN面積㎡, "
        "MAX(間取番号) AS MAX間取番号, MIN(間取番号) AS MIN間取番号 FROM (")
        + arm.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ALL ") + arm.arg(QStringLiteral("T_不要物件"))
        + QStringLiteral(") AS 物件TBL");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    if (rs.eof())
        return out;
    QString* fields[] = {&out.MAX賃料, &out.MIN賃料, &out.MAX共益費_管理費, &out.MIN共益費_管理費,
                         &out.MAX駐車場料金, &out.MIN駐車場料金, &out.MAX坪賃料, &out.MIN坪賃料,
                         &out.MAX面積㎡, &out.MIN面積㎡, &out.MAX間取番号, &out.MIN間取番号};
    for (int i = 0; i < 12; ++i) {
        const QString text = numberText(rs.field(i));
        const double v = VbConvert::Val(text);
        QString& f = *fields[i];
        switch (i / 2) {
        case 0: case 3:  // rents
            f = v > 0 ? currency(v) : QString();
            break;
        case 1: case 2:  // fees: 0 shows as the currency text of 0
            f = !text.isEmpty() && v >= 0 ? currency(v) : QString();
            break;
        case 4:  // area
            f = v > 0 ? QString::number(v, 'g', 15) : QString();
            break;
        case 5:
            if (v > 0) {
                int count = 0;
                QString name;
                rooms.SplitMadoriCode(int(v), count, name);
                f = QString::number(count) + name;
            }
            break;
        }
    }
    return out;
}

void ReportBukkenMinMaxError(const AppError& e) { reportError(QStringLiteral("GetBukkenMinMaxData"), e); }

BukkenMinMaxData GetBukkenMinMaxData(std::int32_t building, ldb::Database& db) {
    try {
        return ReadBukkenMinMaxData(building, db);
    } catch (const AppError& e) {
        ReportBukkenMinMaxError(e);
        return {};
    }
}

QString GetTouPicturePath(std::int32_t building, int slot, bool website) {
    return AppFolder() + (website ? QStringLiteral("Html\\g\\") : QStringLiteral("Jpeg\\g\\")) + QString::number(slot)
           + QLatin1Char('\\') + QString::number(building) + QLatin1Char('p') + QString::number(slot)
           + QStringLiteral(".jpg");
}

bool TouPictureExists(std::int32_t building, int slot, bool website) {
    const QString path = GetTouPicturePath(building, slot, website);
    return !path.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isFile();
}

QString TouGetUpdateTime(const QString& path) {
    if (path.isEmpty())
        return {};
    const QFileInfo info(AppEnv::nativePath(path));
    if (!info.exists())
        return {};
    return info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

void WriteTouDeleteHistory(ldb::Database& db, const ldb::Recordset& building) {
    const qint64 number = building.field(u"棟番号").toLong();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 棟削除履歴 WHERE 棟番号=") + QString::number(number));
    RecordsetCloser close(rs);
    if (rs.eof())
        rs.addNew();
    else
        rs.edit();
    rs[u"棟番号"] = number;
    rs[u"削除日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    rs.update();
}

QString GetTouPageURL(std::int32_t propertyNumber, ldb::Database& db) {
    try {
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 棟マスタ.棟番号 FROM 棟マスタ INNER JOIN 棟物件 ON 棟マスタ.棟番号 = 棟物件.棟番号"
                           " WHERE 棟物件.物件番号=")
                + QString::number(propertyNumber) + QStringLiteral(" AND 棟マスタ.HP公開=TRUE"),
            ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (rs.eof())
            return {};
        QString url = HpGeneralSetting.Syousai + QStringLiteral("g\\syousai/") + numberText(rs.field(0))
                      + QStringLiteral("dat.html");
        return url.replace(QLatin1Char('\\'), QLatin1Char('/'));
    } catch (const AppError& e) {
        reportError(QStringLiteral("GetTouPageURL"), e);
    }
    return {};
}

bool AddTouBukken(ldb::Database& db, qint64 bukkenNo, qint64 touNo) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("棟物件"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
    RecordsetCloser close(rs);
    rs.addNew();
    rs[u"棟番号"] = touNo;
    rs[u"物件番号"] = bukkenNo;
    rs.update();
    return true;
}

} // namespace mShellKt
