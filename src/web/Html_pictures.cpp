// The generator picture table: the image slots of the property being written, with
// their publish flags and comments, and picture sizes fitted into a box.
#include <QFileInfo>
#include <cmath>
#include <stdexcept>

#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_private.h"

namespace Html {

namespace {

constexpr int kFixedLastSlot = 27;

// Slots that never count for the public and member flags: 原紙, 図面, 地図.
bool flagSlot(int slot) { return slot != 0 && slot != 3 && slot != 9; }

// The defaults of a property without rows: every fixed slot published as the property is.
void setDefaults(PictureTable& t) {
    bool published = false;
    std::int32_t option = 0;
    try {
        const ldb::Recordset& row = Run().Row;
        published = row[u"HP公開"].toBool();
        option = std::int32_t(VbConvert::Val(row[u"公開オプション"].text()));
    } catch (...) {
        // no current row: nothing published
    }
    t = PictureTable{.FoundPictureMemberPublic = t.FoundPictureMemberPublic};
    t.Entries.resize(kFixedLastSlot + 1);
    for (PictureEntry& e : t.Entries) {
        e.PicPublic = published;
        e.PicMemberPublic = option;
    }
    t.AnyMemberPicture = option == 2;
}

// The nearest whole number, an exact half to the even one.
std::int32_t roundEven(double v) { return std::int32_t(std::nearbyint(v)); }

} // namespace

PictureTable& Pictures() {
    static PictureTable t;
    return t;
}

bool ReadBukkenImages(std::int32_t bukkenNo) {
    PictureTable& t = Pictures();
    t.Entries = {PictureEntry{}};
    t.AnyPublicPicture = false;
    t.AnyMemberPicture = false;
    try {
        ldb::Database& db = RunDatabase();
        int lastSlot = kFixedLastSlot;
        {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT MAX(表示順) AS MAX画像数 FROM 画像マスタ WHERE 物件番号=? AND 種類=2"),
                ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
            RecordsetCloser closer(rs);
            const qint64 highest = rs.eof() ? 0 : rs[0].toLong();
            if (highest > 20)
                lastSlot = int(highest) + 7;
        }
        t.Entries = QList<PictureEntry>(lastSlot + 1);

        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=?"),
                                             ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
        RecordsetCloser closer(rs);
        if (rs.eof()) {
            setDefaults(t);
            return false;
        }
        const bool withComments = HpGeneralSetting.VisiblePhotoComment == 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString slotText = ImageObject().PictureFolder(qint16(rs[u"種類"].toLong()), qint32(rs[u"表示順"].toLong()));
            bool ok = false;
            const int slot = slotText.toInt(&ok);
            if (!ok || slot < 0 || slot > lastSlot)
                throw std::runtime_error("picture slot out of the table");
            PictureEntry& e = t.Entries[slot];
            e.PicExists = true;
            e.PicPublic = rs[u"公開"].toLong() != 0;
            e.PicMemberPublic = std::int32_t(rs[u"画像公開"].toLong());
            e.PicComment = withComments ? rs[u"コメント"].text() : QString();
            e.PicShortComment = withComments ? rs[u"簡易コメント"].text() : QString();
            if (flagSlot(slot)) {
                if (e.PicMemberPublic == 0)
                    t.AnyPublicPicture = true;
                else if (e.PicMemberPublic == 1)
                    t.AnyMemberPicture = true;
            }
        }
        return true;
    } catch (...) {
        setDefaults(t);
        return false;
    }
}

bool HasMemberPicture() {
    PictureTable& t = Pictures();
    const qint32 number = qint32(Run().Row[u"物件番号"].toLong());
    for (int slot = 1; slot < t.Entries.size(); ++slot) {
        const PictureEntry& e = t.Entries[slot];
        if (!e.PicExists || !e.PicPublic)
            continue;
        if (ImageObject().Check(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic))
            continue;  // the file is missing
        t.FoundPictureMemberPublic = e.PicMemberPublic;
        return true;
    }
    return false;
}

bool FuncConfirmMemberPicture() {
    try {
        // The conditions on T_取扱物件 keep only joined rows, as an inner join does.
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("SELECT DISTINCT T_取扱物件.物件番号 FROM (T_取扱物件 INNER JOIN 画像マスタ ON T_取扱物件.物件番号 = "
                           "画像マスタ.物件番号) WHERE T_取扱物件.HP公開=True AND T_取扱物件.公開オプション=0 AND 画像マスタ.画像公開=1"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        return !rs.eof() && HpGeneralSetting.AttestMode == 1;
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("FuncConfirmMemberPicture"), e);
        throw;
    }
}

void GetPicFitSize(const QString& path, std::int32_t maxHeight, std::int32_t maxWidth, std::int32_t& height,
                   std::int32_t& width) {
    if (path.isEmpty())
        return;
    const QString native = AppEnv::nativePath(path);
    if (!QFileInfo(native).isFile())
        return;  // no file: the caller's values stay
    PictureFile::Info info;
    if (!PictureFile::examine(native, 0, info))
        throw VbError(481, VbError::describe(481), QStringLiteral("Html.GetPicFitSize"));
    const double h = info.height;
    const double w = info.width;
    height = info.height;
    width = info.width;
    if (w < maxWidth && h < maxHeight)
        return;
    const auto fitWidth = [&] {
        width = maxWidth;
        height = roundEven(double(maxWidth) / w * h);
    };
    const auto fitHeight = [&] {
        height = maxHeight;
        width = roundEven(double(maxHeight) / h * w);
    };
    if (h < maxHeight)
        fitWidth();
    else if (w < maxWidth)
        fitHeight();
    else if (double(maxWidth) / w * h <= maxHeight)
        fitWidth();
    else
        fitHeight();
}

} // namespace Html
