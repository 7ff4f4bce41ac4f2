// Parts of the list, station, building and preview pages that the field renderer
// uses: the picture rows of one type, picture sizes for building pages, the new-build
// featured categories, and the preview's field renderer.
#include <QFileInfo>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "platform/vb/VbError.h"
#include "platform/text/HtmlEscape.h"

namespace Html {

// Reads what the list, building and preview pages need from the current run: Run() holds the
// property row and the result lists, and RunDatabase() supplies the queries. The picture rows are
// filtered by the 物件番号 of Run().Row, so that row has to stand on the wanted property before the
// call. Sizing works on the picture file alone and touches no run state. The 新築 categories are
// collected into the run itself, for later readers.
bool ReadTypeImages(std::int32_t, std::int16_t pictureType, QList<TypeImage>& rows) {
    rows.clear();
    const qint64 number = Run().Row[u"物件番号"].toLong();
    // Every type other than 1 is read as 種類 2, so an unexpected value still gives a valid query.
    const int kind = pictureType == 1 ? 1 : 2;
    QString sql = QStringLiteral("SELECT 公開,画像公開,表示順,コメント,簡易コメント FROM 画像マスタ WHERE 物件番号=? AND 種類=?");
    if (kind == 1)
        sql += QStringLiteral(" AND 表示順 IN (1,2)");
    sql += QStringLiteral(" ORDER BY 表示順");
    ldb::Recordset rs = RunDatabase().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, {number, kind});
    RecordsetCloser closer(rs);
    const bool withComments = HpGeneralSetting.VisiblePhotoComment == 0;
    for (; !rs.eof(); rs.moveNext()) {
        TypeImage t;
        t.Public = rs[0].toLong() != 0;
        t.MemberPublic = std::int32_t(rs[1].toLong());
        t.Order = std::int32_t(rs[2].toLong());
        if (withComments) {
            t.Comment = rs[3].text();
            t.ShortComment = rs[4].text();
        }
        rows << t;
    }
    // The list is never left empty: without rows it holds one default entry, and only the return
    // value tells the two cases apart.
    if (rows.isEmpty()) {
        rows << TypeImage{};
        return false;
    }
    return true;
}

void GetPicSize(const QString& path, std::int32_t base, std::int32_t& height, std::int32_t& width, bool mode) {
    if (path.isEmpty())
        return;
    const QString native = AppEnv::nativePath(path);
    if (!QFileInfo(native).isFile())
        return;
    PictureFile::Info info;
    if (!PictureFile::examine(native, 0, info) || info.width <= 0 || info.height <= 0)
        return;  // unreadable: the caller's values stay
    // The longer side becomes base and the other follows in proportion: with base 200, 800x600
    // gives width 200 and height 150, and 600x800 gives height 200 and width 150. With mode set
    // the height is base whatever the shape, so 800x600 becomes 267 wide.
    if (info.width < info.height || mode) {
        width = std::int32_t(VbConvert::roundHalfEven(double(info.width) * base / info.height));
        height = base;
    } else {
        height = std::int32_t(VbConvert::roundHalfEven(double(info.height) * base / info.width));
        width = base;
    }
}

void GetShintikuNo() {
    RunState& r = Run();
    try {
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("SELECT 切替フラグ,特選No FROM 特選マスタ WHERE 特選名称 LIKE '*新築*' ORDER BY 切替フラグ,特選No"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        // Emptied once the query runs; a bad row keeps what came before it.
        r.ShintikuTokusenList = {};
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 flag = rs[0].toLong();
            // The flag indexes a list with slots 0 to 2, so it is checked before the access below.
            if (flag < 0 || flag > 2)
                throw VbError(9, VbError::describe(9), QStringLiteral("Html.GetShintikuNo"));
            if (rs[1].isNull())
                throw VbError(94, VbError::describe(94), QStringLiteral("Html.GetShintikuNo"));
            QString& entry = r.ShintikuTokusenList[std::size_t(flag)];
            // A comma goes only between numbers: 3 and then 7 under the same flag give "3,7". The
            // query's order keeps each entry ascending.
            if (!entry.isEmpty())
                entry += u',';
            entry += QString::number(rs[1].toLong());
        }
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("GetShintikuNo"), e);
        throw;
    }
}

} // namespace Html
