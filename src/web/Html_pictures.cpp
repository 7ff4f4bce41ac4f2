// The generator picture table: the image slots of the property being written, with
// their publish flags and comments, and picture sizes fitted into a box.
#include <QFileInfo>
#include <algorithm>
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
    t.Entries.fill(PictureEntry{}, kFixedLastSlot + 1);
    t.AnyPublicPicture = false;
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
    // A thread that builds pages has its own (Html::WorkerScope).
    thread_local PictureTable t;
    return t;
}

namespace {

// One 画像マスタ row of a property.
struct PictureRow {
    qint16 kind = 0;
    qint32 order = 0;
    qint32 published = 0;
    qint32 member = 0;
    QString comment;
    QString shortComment;
};

PictureRow pictureRow(const ldb::Recordset& rs, int first) {
    PictureRow row{qint16(rs[first].toLong()), qint32(rs[first + 1].toLong()), qint32(rs[first + 2].toLong()),
                   qint32(rs[first + 3].toLong()), QString(), QString()};
    if (HpGeneralSetting.VisiblePhotoComment == 0) {
        row.comment = rs[first + 4].text();
        row.shortComment = rs[first + 5].text();
    }
    return row;
}

// The picture rows of a run's properties read by one statement in ascending 物件番号,
// from the first property asked for on.
struct PictureStream {
    bool on = false;
    ldb::Recordset rs;            // opened at the first property
    std::int32_t lastNo = 0;
    bool started = false;
    QList<PictureRow> lastRows;   // the rows of lastNo

    // The rows of the property; false when the stream cannot serve it.
    bool take(std::int32_t bukkenNo, QList<PictureRow>& rows) {
        if (!on)
            return false;
        if (started && bukkenNo == lastNo) {
            rows = lastRows;
            return true;
        }
        if (started && bukkenNo < lastNo)
            return false;
        if (!started)
            rs = RunDatabase().openRecordset(
                QStringLiteral("SELECT 物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント FROM 画像マスタ WHERE 物件番号>=? "
                               "ORDER BY 物件番号"),
                ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
        started = true;
        lastNo = bukkenNo;
        lastRows.clear();
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 number = rs[0].toLong();
            if (number > bukkenNo)
                break;
            if (number == bukkenNo)
                lastRows << pictureRow(rs, 1);
        }
        rows = lastRows;
        return true;
    }
};

PictureStream& stream() {
    thread_local PictureStream s;
    return s;
}

QList<PictureRow> queryRows(std::int32_t bukkenNo) {
    QList<PictureRow> rows;
    ldb::Recordset rs = RunDatabase().openRecordset(
        QStringLiteral("SELECT 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント FROM 画像マスタ WHERE 物件番号=?"),
        ldb::RecordsetKind::ForwardOnly, 0, {bukkenNo});
    RecordsetCloser closer(rs);
    for (; !rs.eof(); rs.moveNext())
        rows << pictureRow(rs, 0);
    return rows;
}

} // namespace

void BeginBukkenImageStream() {
    EndBukkenImageStream();
    stream().on = true;
}

void EndBukkenImageStream() noexcept {
    PictureStream& s = stream();
    try {
        mShellKt::CloseObjects(s.rs);
    } catch (...) {
    }
    s = PictureStream{};
}

bool ReadBukkenImages(std::int32_t bukkenNo) {
    PictureTable& t = Pictures();
    t.Entries.fill(PictureEntry{}, 1);
    t.AnyPublicPicture = false;
    t.AnyMemberPicture = false;
    try {
        QList<PictureRow> rows;
        if (!stream().take(bukkenNo, rows))
            rows = queryRows(bukkenNo);
        int lastSlot = kFixedLastSlot;
        qint32 highest = 0;
        for (const PictureRow& row : rows)
            if (row.kind == 2)
                highest = std::max(highest, row.order);
        if (highest > 20)
            lastSlot = int(highest) + 7;
        t.Entries.fill(PictureEntry{}, lastSlot + 1);
        if (rows.isEmpty()) {
            setDefaults(t);
            return false;
        }
        const bool withComments = HpGeneralSetting.VisiblePhotoComment == 0;
        for (const PictureRow& row : rows) {
            const QString slotText = ImageObject().PictureFolder(row.kind, row.order);
            bool ok = false;
            const int slot = slotText.toInt(&ok);
            if (!ok || slot < 0 || slot > lastSlot)
                throw std::runtime_error("picture slot out of the table");
            PictureEntry& e = t.Entries[slot];
            e.PicExists = true;
            e.PicPublic = row.published != 0;
            e.PicMemberPublic = row.member;
            e.PicComment = withComments ? row.comment : QString();
            e.PicShortComment = withComments ? row.shortComment : QString();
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
    // Without the member area no page shows a member picture: the tables are not read.
    if (HpGeneralSetting.AttestMode != 1)
        return false;
    try {
        // The conditions on T_取扱物件 keep only joined rows, as an inner join does; one
        // row answers.
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("SELECT TOP 1 T_取扱物件.物件番号 FROM (T_取扱物件 INNER JOIN 画像マスタ ON T_取扱物件.物件番号 = "
                           "画像マスタ.物件番号) WHERE T_取扱物件.HP公開=True AND T_取扱物件.公開オプション=0 AND 画像マスタ.画像公開=1"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        return !rs.eof();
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
