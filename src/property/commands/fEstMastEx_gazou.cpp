// fEstMastEx: what the image, sheet, movie and map editors report (IImageOwner) and the
// floor-plan drawing hand-off (pbPlan).
//
// UpdateGazouCode keeps the property row's image presence code (29 characters, slot
// k at character k + 1, every slot from 28 on at 29), publish summary, edit stamp and
// web-rebuild flag in step with the image store; the row and the mark of its building
// are written in one transaction, so either both change or neither does, and a
// failure reaches the calling editor. The operation log and the list follow the commit.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/mLogData.h"
#include "core/shellkt/OpenIfNone.h"
#include "image/ImageTable.h"
#include "image/cImageKit.h"
#include "maintenance/mDbUtilities.h"
#include "photo/IPictMast.h"
#include "photo/cPlanRoomDraw.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kCodeLength = 29;

bool isPhotoSlot(qint32 slot) { return (slot >= 4 && slot <= 8) || slot >= 13; }

std::vector<bool> bitsOf(const std::vector<fEstMastEx::ImageFlag>& flags, bool member) {
    std::vector<bool> bits;
    bits.reserve(flags.size());
    for (const auto& f : flags)
        bits.push_back(member ? f.member : f.publish);
    return bits;
}

} // namespace

cPlanRoomDraw& fEstMastEx::PlanRoomDraw() {
    if (!m_planRoomDraw) {
        m_planRoomDraw = std::make_unique<cPlanRoomDraw>();
        m_planRoomDraw->Delay = PlanDelay;
        m_planRoomDraw->Tag = cPlanRoomDraw::IsInstall() ? QStringLiteral("True") : QStringLiteral("False");
        PlanInstalled = m_planRoomDraw->Tag == u"True";
    }
    return *m_planRoomDraw;
}

void fEstMastEx::handPictMastFlags() {
    auto* pict = dynamic_cast<IPictMast*>(m_pictMast.data());
    if (pict == nullptr)
        return;
    pict->setStoredFlags(bitsOf(PhotoFlagsOld, false), bitsOf(PhotoFlagsOld, true), bitsOf(MadoriFlagsOld, false),
                         bitsOf(MadoriFlagsOld, true));
}

// ---- presence code ----

void fEstMastEx::UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action,
                                 bool allChange) {
    const qint32 index = std::clamp(slot, 0, 28);
    const QString table = cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
    const bool marksWeb = index != 0 && index != 3 && index != 9;
    bool written = false;
    {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        ldb::Transaction tx(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号, 画像有無コード FROM ") + table
                                                 + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        const bool exists = !rs.eof();
        const QString stored = exists ? rs[u"画像有無コード"].text() : QString();
        rs.close();
        if (exists) {
            QString code(kCodeLength, u'0');
            const qint32 mode = ImageTable::ReturnGazoData(db, number, code, allChange);
            if (!allChange) {
                code = stored.leftJustified(kCodeLength, u'0', true);
                code.replace(index, 1, bit.left(1).isEmpty() ? QStringLiteral("0") : bit.left(1));
            }
            const QString now = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
            db.execute(QStringLiteral("UPDATE ") + table
                           + (marksWeb ? QStringLiteral(" SET 画像公開方式=?, 画像有無コード=?, 編集日=?, 物件情報更新=1")
                                       : QStringLiteral(" SET 画像公開方式=?, 画像有無コード=?, 編集日=?"))
                           + QStringLiteral(" WHERE 物件番号=?"),
                       {mode, code, now, number});
            if (marksWeb)
                mDbUtilities::TouChangedMark(number, db);
            written = true;
        }
        tx.commit();
    }
    if (written)
        if (auto* edited = ctl<VbTextBox>(u"txtKDate"_qs, 4))
            edited->setText(Clock::today().toString(QStringLiteral("yy/MM/dd")));
    handPictMastFlags();
    mLogData::Write(action, QStringLiteral("物件マスタ"), QStringLiteral("画像No-") + QString::number(index),
                    QStringLiteral("物件No-") + QString::number(number));
    if (m_pictMast.isNull() && m_masterCallType == 0 && m_sqlBuilder) {
        WaitPointer wait;
        StoreListPosition(2, false);
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, false);
        RestoreListPosition(2);
    }
}

// ---- photo pages ----

void fEstMastEx::UpdateGazouScroll_Add(qint32 number, qint32 slot) {
    Q_UNUSED(number);
    if (!isPhotoSlot(slot))
        return;
    const int order = ImageObject().Photo_OrderNumber(slot);
    const int capacity = 5 * PhotoRows();
    if (order < capacity)
        return;
    const int last = order < 20 ? 3 : order / 5;
    const size_t size = size_t(last + 1) * 5;
    // The added pages take the raw defaults of the photos beyond the twentieth (the 21st characters).
    const ImageFlag beyond{ConfigSetting.Default_ImageHP[20], ConfigSetting.Default_ImageKaiin[20]};
    PhotoFlags.resize(size, beyond);
    PhotoFlagsOld.resize(size, beyond);
    ctl<QPushButton>(u"pbPicSlide"_qs, 0)->setEnabled(true);
    ctl<QPushButton>(u"pbPicSlide"_qs, 1)->setEnabled(PhotoPage != 0);
}

void fEstMastEx::UpdateGazouScroll_Delete(qint32 number, qint32 slot, bool thumsFlg) {
    Q_UNUSED(number);
    if (isPhotoSlot(slot)) {
        qint64 highest = 0;
        try {
            ldb::Database db = windowDatabase();
            OpenIfNone own(db);
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT MAX(表示順) AS MAX画像数 FROM 画像マスタ WHERE 物件番号=? AND 種類=2"),
                ldb::RecordsetKind::Snapshot, 0, {GetBukkenNo()});
            RecordsetCloser close(rs);
            if (!rs.eof())
                highest = qint64(rs[u"MAX画像数"].toDouble());
        } catch (const AppError&) {
            return; // the pages stay as they are
        }
        const int last = highest >= 20 ? int(std::min<qint64>(highest, 100000) / 5) : 3;
        const int before = PhotoRows();
        const size_t size = size_t(last + 1) * 5;
        PhotoFlags.resize(size, ImageFlagDefault);
        PhotoFlagsOld.resize(size, ImageFlagDefault);
        if (last + 1 < before) {
            auto* next = ctl<QPushButton>(u"pbPicSlide"_qs, 0);
            auto* back = ctl<QPushButton>(u"pbPicSlide"_qs, 1);
            next->setEnabled(true);
            back->setEnabled(true);
            if (PhotoPage >= last) {
                next->setEnabled(false);
                const bool moved = PhotoPage != last;
                PhotoPage = last;
                VbControl::setTag(next, QString::number(last));
                back->setEnabled(last != 0);
                // The switches and pictures show the page now shown, not the vanished one.
                if (moved)
                    for (int c = 0; c < 5; ++c) {
                        const ImageFlag& f = PhotoFlags[size_t(last * 5 + c)];
                        ImageRibbonLook(ctl<QToolButton>(u"spHP"_qs, c + 4), f.publish);
                        ImageRibbonLook(ctl<QToolButton>(u"spKaiin"_qs, c + 4), f.member);
                        VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, c + 4), QString());
                    }
            }
        }
    }
    if (thumsFlg) {
        handPictMastFlags();
        if (auto* pict = dynamic_cast<IPictMast*>(m_pictMast.data()))
            pict->ThumsMastRefresh(0);
    }
}

void fEstMastEx::UpdateDragAndDropScroll_Add(int mode, bool actionMode, const QString& index) {
    Q_UNUSED(actionMode);
    Q_UNUSED(index);
    const qint32 no = GetBukkenNo();
    if (mode == 1) {
        InitMadoriKoukai(KoukaiOption);
        ReadGazouKoukai(no, 1);
        ShowKoukaiFlags(1);
    } else {
        PhotoKoukaiResize();
        InitPhotoKoukai(KoukaiOption);
        ReadGazouKoukai(no, 2);
        ShowKoukaiFlags(2);
    }
    handPictMastFlags();
    if (mode == 2) {
        for (int i = 4; i <= 8; ++i)
            VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, i), QString());
        auto* next = ctl<QWidget>(u"pbPicSlide"_qs, 0);
        if (VbControl::tag(next).isEmpty()) {
            VbControl::setTag(next, QStringLiteral("0"));
            ctl<QWidget>(u"pbPicSlide"_qs, 1)->setEnabled(false);
        }
    } else {
        for (int i = 1; i <= 2; ++i)
            VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, i), QString());
    }
}

// ---- edit date ----

void fEstMastEx::HenshubiUpdate(bool write) {
    try {
        HenshubiUpdateSteps(write);
    } catch (const AppError&) {
        // An edit date that cannot be read or written ends the update without a word.
    }
}

void fEstMastEx::HenshubiUpdateSteps(bool write) {
    const qint32 no = GetBukkenNo();
    if (no < 1)
        return;
    bool found = false;
    {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
            const QString t = QString::fromUtf16(table);
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM ") + t + QStringLiteral(" WHERE 物件番号=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {no});
            found = !rs.eof();
            rs.close();
            if (!found)
                continue;
            if (write)
                db.execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET 編集日=? WHERE 物件番号=?"),
                           {Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), no});
            break;
        }
    }
    if (!found)
        return;
    auto* edited = ctl<VbTextBox>(u"txtKDate"_qs, 4);
    const QString today = Clock::today().toString(QStringLiteral("yy/MM/dd"));
    if (edited == nullptr || edited->text() == today)
        return;
    edited->setText(today);
    if (m_masterCallType == 0 && m_sqlBuilder) {
        StoreListPosition(2, false);
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, false);
        RestoreListPosition(2);
    }
}

// ---- floor plans ----

bool fEstMastEx::PlanExists(qint32 number, qint32 slot, qint32 cls, bool upload, qint32 member) {
    cPlanRoomDraw& plan = PlanRoomDraw();
    const cImageObject& images = ImageObject();
    plan.PlanPath = images.PlanPath(number, slot);
    plan.ImagePath = images.ImagePath(number, slot, cls, publishFlag(upload), member);
    return plan.Tag == u"True" && plan.IsUsing();
}

void fEstMastEx::pbPlan_Click(int index) {
    if (index != 1 && index != 2)
        return;
    const qint32 number = GetBukkenNo();
    const int cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    const int page = VbControl::tag(ctl<QWidget>(u"pbMadoriSlide"_qs, 0)).trimmed().toInt();
    const size_t e = size_t(std::clamp(page, 0, 1) * 2 + index - 1);
    const bool upload = e < MadoriFlagsOld.size() && MadoriFlagsOld[e].publish;
    const qint32 member = e < MadoriFlagsOld.size() && MadoriFlagsOld[e].member ? 1 : 0;
    const int slot = MadoriSlideToGazouIndex(page, index);
    WaitPointer wait;
    StripTimerStop();
    setEnabled(false);
    const auto restore = qScopeGuard([this] {
        show();
        setEnabled(true);
        StripTimerStart();
    });
    bool usable = false;
    try {
        usable = PlanExists(number, slot, cls, upload, member);
    } catch (const AppError& e2) {
        MsgBox::show(QString::number(e2.number()) + QStringLiteral("\r\n") + e2.description(), MsgBox::vbCritical,
                     QString(), this);
        return;
    }
    if (!usable)
        return;
    hide();
    cImageObject& images = ImageObject();
    const bool missing = images.Check(number, slot, cls, publishFlag(upload), member);
    cPlanRoomDraw& plan = PlanRoomDraw();
    plan.Delay = PlanDelay;
    if (plan.Run(this) != 0)
        return;
    PlanDrawFinish(number, slot, cls, upload, member, missing, index);
}

void fEstMastEx::PlanImageConvert(const QString& imagePath) { cPlanRoomDraw::NormalizeImage(imagePath, this); }
