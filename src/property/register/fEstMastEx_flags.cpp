// fEstMastEx: the image publish flag tables, their defaults from the settings
// ([Default] of SysCfg<n>.ini through ConfigSetting), their reading from 画像マスタ,
// the photo rows, the slot-indexed lists other operations receive and the photo pages.

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "property/register/fEstMastEx.h"
#include "ui/WaitPointer.h"

namespace {

// The slots of the list entries, in list order: plan row 0, photo row 0, the movie,
// plan row 1, then photo rows 1 on.
template <class T, class F>
std::vector<T> slotList(const fEstMastEx& w, F value) {
    // Row 0 of the photos is part of the 13 base slots and each further row adds five, so 4 rows
    // give 13 + 5 * 3 = 28. Slots that nothing maps to keep T{}, that is false or 0.
    const int rows = std::max(1, w.PhotoRows());
    std::vector<T> list(size_t(13 + 5 * (rows - 1)), T{});
    auto put = [&list](int slot, T v) {
        // Slots outside the list are dropped, so the index functions may return a position the
        // list does not have.
        if (slot >= 0 && size_t(slot) < list.size())
            list[size_t(slot)] = v;
    };
    // The flat index is split into row and column. Plans have two columns, so 3 becomes row 1,
    // column 1; photos have five, so 7 becomes row 1, column 2. The first argument of value uses
    // the same numbers as kind in ReadGazouKoukai.
    for (int e = 0; e < int(w.MadoriFlags.size()) && e < 4; ++e)
        put(fEstMastEx::FlagIndexToGazouIndex1(e / 2, e % 2), value(1, e));
    for (int e = 0; e < int(w.PhotoFlags.size()); ++e)
        put(fEstMastEx::FlagIndexToGazouIndex2(e / 5, e % 5), value(2, e));
    // The movie has the fixed slot 10, which exists because the list never has fewer than 13
    // entries.
    put(10, value(5, 0));
    return list;
}

} // namespace

// Page 0 uses the box number itself. Later pages start behind the first block: page 1, box 1 gives
// 5 * 1 + 1 + 5 = 11.
int fEstMastEx::MadoriSlideToGazouIndex(int page, int box) {
    const auto slot = qint16(page == 0 ? box : 5 * page + box + 5);
    return slot;
}

// The resize must come first, since InitPhotoKoukai fills as many photo flags as it finds. Option
// 2 forces the member flag on, option 3 forces the publish flag of plans and photos off, and 0
// takes the settings as they are.
void fEstMastEx::InitKoukaiFlags(int option) {
    const auto opt = qint16(option);
    PhotoKoukaiResize();
    InitPhotoKoukai(opt);
    InitMadoriKoukai(opt);
    InitMovieKoukai(opt);
}

// Sizes both photo flag lists for the property in txtBukkenNo, with blank flags, and brings the
// page buttons in line with the new row count. The caller must fill the flags afterwards.
void fEstMastEx::PhotoKoukaiResize() {
    auto* number = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    auto* next = ctl<QPushButton>(u"pbPicSlide"_qs, 0);
    auto* back = ctl<QPushButton>(u"pbPicSlide"_qs, 1);
    if (number == nullptr || number->text().trimmed().isEmpty()) {
        PhotoFlags.assign(20, ImageFlag{});
        PhotoFlagsOld = PhotoFlags;
        // Without a property number there are four blank rows. A page other than the first is
        // given up, and the Tag of the forward button, from which pbPicSlide_Click counts, goes
        // back to 0.
        if (PhotoPage != 0) {
            next->setEnabled(true);
            back->setEnabled(true);
            PhotoPage = 0;
            back->setEnabled(false);
            VbControl::setTag(next, u"0"_qs);
        }
        return;
    }
    // The number as loaded; a number typed but not read yet counts as none.
    QString loaded = VbControl::tag(number).trimmed();
    if (loaded.isEmpty())
        loaded = number->text().trimmed();
    bool ok = false;
    const qint64 no = loaded.toLongLong(&ok);
    qint64 highest = 0;
    // A number that is not a positive 32-bit value runs no query; highest stays 0 and four rows
    // result.
    if (ok && no > 0 && no <= 2147483647) {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT MAX(表示順) AS MAX画像数 FROM 画像マスタ WHERE 物件番号=? AND 種類=2"),
            ldb::RecordsetKind::Snapshot, 0, {qint32(no)});
        RecordsetCloser close(rs);
        if (!rs.eof())
            highest = qint64(rs[u"MAX画像数"].toDouble());
    }
    // Up to 19 there are four rows. From 20 on there is always room behind the last photo: 20
    // gives 20 / 5 + 1 = 5 rows, 25 gives 6. The cap of 100000 bounds the allocation at 20001
    // rows.
    const int rows = highest < 20 ? 4 : int(std::min<qint64>(highest, 100000) / 5 + 1);
    PhotoFlags.assign(size_t(rows) * 5, ImageFlag{});
    PhotoFlagsOld = PhotoFlags;
    const int last = rows - 1;
    const int p = PhotoPage;
    if (p == last) {
        next->setEnabled(false);
    } else if (p < last) {
        next->setEnabled(true);
        back->setEnabled(true);
        if (p == 0)
            back->setEnabled(false);
    } else {
        // the page shown no longer exists
        next->setEnabled(true);
        back->setEnabled(true);
        back->setEnabled(false);
        // An empty Tag reads as page 0 in pbPicSlide_Click, in step with PhotoPage below.
        VbControl::setTag(next, QString());
        for (int c = 0; c < 5; ++c) {
            ImageRibbonLook(ctl<QToolButton>(u"spHP"_qs, c + 4), false);
            VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, c + 4), QString());
        }
        PhotoPage = 0;
    }
}

void fEstMastEx::InitMadoriKoukai(int option) {
    const ConfigSettingType& cfg = ConfigSetting;
    MadoriFlags.assign(4, ImageFlag{});
    for (int k = 0; k < 4; ++k) {
        MadoriFlags[size_t(k)] = {cfg.Default_DrawingHP[size_t(k)], cfg.Default_DrawingKaiin[size_t(k)]};
        if (option == 3)
            MadoriFlags[size_t(k)].publish = false;
        if (option == 2)
            MadoriFlags[size_t(k)].member = true;
    }
    // The old set starts equal to the current one, so a difference between them stems from a later
    // change.
    MadoriFlagsOld = MadoriFlags;
}

void fEstMastEx::InitPhotoKoukai(int option) {
    const ConfigSettingType& cfg = ConfigSetting;
    auto flagAt = [&cfg, option](size_t k) {
        // The settings have separate entries for the first 20 photos; entry 20 serves all later
        // ones, so photo index 35 uses it too. Both tables need at least 21 entries.
        const size_t c = std::min<size_t>(k, 20);
        ImageFlag f{cfg.Default_ImageHP[c], cfg.Default_ImageKaiin[c]};
        if (option == 3)
            f.publish = false;
        if (option == 2)
            f.member = true;
        return f;
    };
    for (size_t k = 0; k < PhotoFlags.size(); ++k)
        PhotoFlags[k] = flagAt(k);
    PhotoFlagsOld = PhotoFlags;
    // Kept for ReadGazouKoukai, which fills the slots with it when the list has to grow.
    ImageFlagDefault = flagAt(20);
}

void fEstMastEx::InitMovieKoukai(int option) {
    const ConfigSettingType& cfg = ConfigSetting;
    SingleFlag = {cfg.Default_MovieHP, cfg.Default_MovieKaiin || option == 2};
    SingleFlagOld = SingleFlag;
}

// Lays the stored flags of one image kind over the defaults. InitKoukaiFlags must have run before,
// as the plan branch writes into four existing entries. Slots without a row keep their default.
void fEstMastEx::ReadGazouKoukai(qint32 bukkenNo, int kind) {
    ldb::Database db = windowDatabase();
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 公開, 表示順, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順 ASC"),
        ldb::RecordsetKind::Snapshot, 0, {bukkenNo, kind});
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext()) {
        // The two columns are read differently: any value but 0 publishes, so -1 counts as well as
        // 1, while the member flag needs exactly 1.
        const ImageFlag flag{rs[u"公開"].text().trimmed().toDouble() != 0, rs[u"画像公開"].text().trimmed().toDouble() == 1};
        const qint64 order = qint64(rs[u"表示順"].text().trimmed().toDouble());
        if (kind == 5) {
            SingleFlag = flag;
            SingleFlagOld = flag;
        } else if (kind == 1) {
            if (order < 1 || order > 4) {
                // A stray row keeps the property readable; the image store never files one.
                Logger().WarnOut(QStringLiteral("fEstMastEx.ReadGazouKoukai: 物件番号=") + QString::number(bukkenNo)
                                 + QStringLiteral(" 間取の表示順 ") + QString::number(order) + QStringLiteral(" を読み飛ばしました"));
                continue;
            }
            MadoriFlags[size_t(order - 1)] = flag;
            MadoriFlagsOld[size_t(order - 1)] = flag;
        } else if (kind == 2 && order >= 1 && order <= 500000) {
            if (size_t(order) > PhotoFlags.size()) {
                // Grows to whole rows of five: order 23 gives (22 / 5 + 1) * 5 = 25. Both lists
                // grow together, because the lists of old flags are read with indexes of the
                // current one.
                const size_t size = size_t(((order - 1) / 5 + 1) * 5);
                PhotoFlags.resize(size, ImageFlagDefault);
                PhotoFlagsOld.resize(size, ImageFlagDefault);
            }
            PhotoFlags[size_t(order - 1)] = flag;
            PhotoFlagsOld[size_t(order - 1)] = flag;
        }
    }
}

std::vector<bool> fEstMastEx::GetKoukaiFlags() const {
    return slotList<bool>(*this, [this](int kind, int e) {
        return kind == 1 ? MadoriFlags[size_t(e)].publish : kind == 2 ? PhotoFlags[size_t(e)].publish : SingleFlag.publish;
    });
}

// Same slot layout as GetKoukaiFlags, so the two results can be compared slot by slot. slotList
// counts by PhotoFlags, hence PhotoFlagsOld must never be shorter.
std::vector<bool> fEstMastEx::GetKoukaiFlagsOld() const {
    return slotList<bool>(*this, [this](int kind, int e) {
        return kind == 1 ? MadoriFlagsOld[size_t(e)].publish
               : kind == 2 ? PhotoFlagsOld[size_t(e)].publish
                           : SingleFlagOld.publish;
    });
}

std::vector<qint32> fEstMastEx::GetGazouKoukaiFlags() const {
    return slotList<qint32>(*this, [this](int kind, int e) {
        const bool m = kind == 1 ? MadoriFlags[size_t(e)].member : kind == 2 ? PhotoFlags[size_t(e)].member : SingleFlag.member;
        return m ? 1 : 0;
    });
}

std::vector<qint32> fEstMastEx::GetGazouKoukaiFlagsOld() const {
    return slotList<qint32>(*this, [this](int kind, int e) {
        const bool m = kind == 1 ? MadoriFlagsOld[size_t(e)].member
                       : kind == 2 ? PhotoFlagsOld[size_t(e)].member
                                   : SingleFlagOld.member;
        return m ? 1 : 0;
    });
}

void fEstMastEx::pbPicSlide_Click(int index) {
    if (index != 0 && index != 1)
        return;
    auto* next = ctl<QPushButton>(u"pbPicSlide"_qs, 0);
    auto* back = ctl<QPushButton>(u"pbPicSlide"_qs, 1);
    const int last = std::max(0, PhotoRows() - 1);
    // The page comes from the forward button's Tag, and an empty one counts as 0. With Tag "2",
    // index 0 and four rows this gives page 3, the last, and the forward button is disabled below.
    const int p = std::clamp(VbControl::tag(next).trimmed().toInt() + (index == 0 ? 1 : -1), 0, last);
    WaitPointer wait;
    VbControl::setTag(next, QString::number(p));
    next->setEnabled(true);
    back->setEnabled(true);
    if (p != 0 && p == last)
        next->setEnabled(false);
    if (p == 0)
        back->setEnabled(false);
    for (int c = 0; c < 5; ++c) {
        // The five columns show consecutive flags: on page 2, column 3 is flag 13, shown by
        // spHP(7) and spKaiin(7).
        const ImageFlag& f = PhotoFlags[size_t(p * 5 + c)];
        ImageRibbonLook(ctl<QToolButton>(u"spHP"_qs, c + 4), f.publish);
        ImageRibbonLook(ctl<QToolButton>(u"spKaiin"_qs, c + 4), f.member);
        VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, c + 4), QString());
    }
    // PhotoKoukaiResize checks this page against the new row count, so it must match the Tag
    // written above.
    PhotoPage = p;
}
