// fTouMast: the building record read into the window (TouDatabaseRead, a building row
// or a member's property row), the building lookups by number, code, name and reading,
// adding a member by its number, and the selection-list buttons beside the fields.

#include <QApplication>
#include <cmath>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include "building/fTouMast.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "maintenance/mDbUtilities.h"
#include "platform/text/VbString.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLUtilities.h"
#include "settings/IRankMast.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString n(qint64 v) { return QString::number(v); }

// The column's value joined to an empty text (Null gives "").
QString raw(const ldb::Recordset& rs, const QString& column) {
    const QVariant v = rs[column].value();
    return v.isNull() ? QString() : v.toString();
}
// Leading and trailing half-width blanks go, as the writer and the change test trim.
QString text(const ldb::Recordset& rs, const QString& column) { return VbString::Trim(raw(rs, column)); }
// The number at the start of the value (Null, empty and non-numeric give 0).
double number(const ldb::Recordset& rs, const QString& column) { return VbConvert::Val(raw(rs, column)); }
QString shortest(double v) { return QString::number(v, 'g', 15); }

} // namespace

// Fills the fields from one row and returns true on failure, false on success. TouLookup keeps
// that result in TouReadFailed, which ModeChange consults before it asks about unsaved changes.
// The columns common to both tables are read first; full then chooses the building's own columns
// or the property's name columns. A failure part way leaves the fields already set as they are.
bool fTouMast::TouDatabaseRead(const ldb::Recordset& rs, bool full) {
    // The lock spans the whole fill, so both ways out of this method have to release it; a new
    // early return would need the same release.
    EventLock(true);
    try {
        auto box = [this](const QString& name) { return ctl<VbTextBox>(name); };
        auto combo = [this](const QString& name) { return ctl<VbComboBox>(name); };
        // Needed beside number(), which folds Null into 0: here a missing value and a stored 0
        // have to look different.
        auto isNull = [&rs](const QString& column) { return rs[column].value().isNull(); };
        // Bus and walk of lines 2 and 3, the stop's minutes: empty for Null or below 0.
        auto minutes = [&](const QString& column) {
            const double v = number(rs, column);
            return isNull(column) || v < 0 ? QString() : shortest(v);
        };
        // Null counts as 0 and shows "0". The -1 that TouValues stores for an empty distance comes
        // back as an empty box.
        auto atLeastZero = [&](const QString& column) {
            const double v = number(rs, column);
            return v >= 0 ? shortest(v) : QString();
        };
        // For columns where TouValues stores 0 for an empty box, so that the 0 does not appear as
        // typed input. A negative value would still be shown.
        auto nonZero = [&](const QString& column) {
            const double v = number(rs, column);
            return v == 0 ? QString() : shortest(v);
        };

        combo(u"cobRank"_qs)->setText(text(rs, u"区分"_qs));
        box(u"txtYubin"_qs)->setText(text(rs, u"郵便番号"_qs));
        box(u"txtAddress1"_qs)->setText(text(rs, u"住所1"_qs));
        box(u"txtAddress2"_qs)->setText(text(rs, u"住所2"_qs));
        // The first line's columns carry no digit: 沿線, then 沿線2 and 沿線3. The control index runs 0
        // to 2 alongside.
        const QString suffix[3] = {QString(), u"2"_qs, u"3"_qs};
        for (int i = 0; i < 3; ++i) {
            const QString s = suffix[i];
            VbTextBox* train = ctl<VbTextBox>(u"txtTrain"_qs, i);
            VbTextBox* station = ctl<VbTextBox>(u"txtStation"_qs, i);
            train->setText(text(rs, u"沿線"_qs + s));
            // The tag holds the display number plus one, and TouValues takes the one off again. A
            // stored 4 becomes tag "5" and is saved as 4; a stored -1 becomes "0" and is saved as
            // -1. Both sides must change together.
            train->setTag(shortest(number(rs, u"沿線表示番号"_qs + s) + 1));
            station->setText(text(rs, u"駅名"_qs + s));
            station->setTag(shortest(number(rs, u"駅表示番号"_qs + s) + 1));
            if (i == 0) {
                ctl<VbTextBox>(u"txtBus"_qs, 0)->setText(isNull(u"バス"_qs) ? QString() : shortest(number(rs, u"バス"_qs)));
                ctl<VbTextBox>(u"txtWalk"_qs, 0)->setText(isNull(u"徒歩"_qs) ? QString() : shortest(number(rs, u"徒歩"_qs)));
            } else {
                ctl<VbTextBox>(u"txtBus"_qs, i)->setText(minutes(u"バス"_qs + s));
                ctl<VbTextBox>(u"txtWalk"_qs, i)->setText(minutes(u"徒歩"_qs + s));
            }
            ctl<VbTextBox>(u"txtDistance"_qs, i)->setText(atLeastZero(u"距離"_qs + s));
        }
        combo(u"cobBusStpSyu"_qs)->setText(text(rs, u"バス停種別"_qs));
        combo(u"cobBusStpNm"_qs)->setText(text(rs, u"バス停名"_qs));
        combo(u"cobBusStp"_qs)->setText(text(rs, u"バス停手段"_qs));
        box(u"txtBusStpTm"_qs)->setText(minutes(u"バス停時間"_qs));
        box(u"txtBusStpDs"_qs)->setText(nonZero(u"最寄施設距離"_qs));
        combo(u"cobHeyaType"_qs)->setText(text(rs, u"タイプ"_qs));
        combo(u"cobKouzou"_qs)->setText(text(rs, u"建物構造"_qs));
        combo(u"cobKaidate"_qs)->setText(nonZero(u"階建"_qs));
        {
            // Zero and negative counts both leave the box empty.
            const double units = number(rs, u"総戸数"_qs);
            box(u"txtTouKosuu"_qs)->setText(units > 0 ? shortest(units) : QString());
        }
        // 和暦築年月 "H10/05": era year and month.
        const QString built = text(rs, u"和暦築年月"_qs);
        // "H10/05" has six characters: the left three give "H10" and the right two "05". A text of
        // five characters or fewer cannot be split this way and empties both boxes. TouValues
        // joins them again with a slash.
        if (!built.isEmpty() && built.size() > 5) {
            combo(u"cobTikuY"_qs)->setText(built.left(3));
            combo(u"cobTikuM"_qs)->setText(built.right(2));
        } else {
            combo(u"cobTikuY"_qs)->setText(QString());
            combo(u"cobTikuM"_qs)->setText(QString());
        }
        combo(u"cobChusya"_qs)->setText(text(rs, u"駐車場在否"_qs));
        combo(u"cobHoken"_qs)->setText(text(rs, u"火災保険"_qs));
        {
            // The amount is shown as currency text, and the tag receives the same text as it was
            // loaded. Zero, Null and negative fees leave both empty. On saving, TouValues turns
            // the currency text back into a number.
            const double fee = number(rs, u"火災保険料"_qs);
            VbTextBox* b = box(u"txtHokenryo"_qs);
            b->setText(fee > 0 ? VbFormat::Format(fee, u"Currency") : QString());
            b->setTag(b->text());
        }
        combo(u"cobKikan"_qs)->setText(text(rs, u"保険期間"_qs));
        combo(u"cobKeiyakuKikan"_qs)->setText(text(rs, u"契約期間"_qs));
        combo(u"cobKoushin"_qs)->setText(text(rs, u"更新"_qs));
        combo(u"cmbKoushinryo"_qs)->setText(text(rs, u"更新料"_qs));
        combo(u"cobTorihiki"_qs)->setText(text(rs, u"取引態様"_qs));
        ctl<VbComboBox>(u"cobGakku"_qs, 0)->setText(text(rs, u"小学校区"_qs));
        ctl<VbComboBox>(u"cobGakku"_qs, 1)->setText(text(rs, u"中学校区"_qs));
        ctl<VbTextBox>(u"txtGakkuKyori"_qs, 0)->setText(nonZero(u"小学校距離"_qs));
        ctl<VbTextBox>(u"txtGakkuKyori"_qs, 1)->setText(nonZero(u"中学校距離"_qs));
        {
            // A position of the list (half to even); one the list does not have fails.
            const double use = number(rs, u"保証会社利用"_qs);
            // Rounding to even turns 0.5 into 0 and both 1.5 and 2.5 into 2. Null has already
            // become 0, so it picks the first entry.
            const int index = int(std::nearbyint(use));
            VbComboBox* hosho = combo(u"cmbHosho"_qs);
            // The list must be filled before this read. -1 is accepted and means no selection; a
            // position beyond the list throws to the handler below, so the fields after this one
            // are not filled.
            if (index < -1 || index >= hosho->listCount())
                throw AppError(380, u"プロパティの値が不正です。"_qs);
            hosho->setListIndex(index);
        }
        combo(u"cmbHoshoName"_qs)->setText(text(rs, u"保証会社名"_qs));
        box(u"txtHoshoCharge"_qs)->setText(text(rs, u"保証会社利用料"_qs));
        box(u"txtWeb"_qs)->setText(text(rs, u"Webコメント"_qs));

        if (full) {
            // Checked before the building's own fields are touched. The shared fields above are
            // already filled by then, and the throw ends in this method's own handler.
            if (isNull(u"棟番号"_qs) || isNull(u"HP公開"_qs))
                throw AppError(94, u"Null の使い方が不正です。"_qs);
            // Number and code are taken untrimmed, while the name and the other texts go through
            // text().
            box(u"txtTouNo"_qs)->setText(raw(rs, u"棟番号"_qs));
            ShowHpUp(rs[u"HP公開"].value().toBool());
            box(u"txtTouCode"_qs)->setText(raw(rs, u"棟コード"_qs));
            box(u"txtBukkenName"_qs)->setText(text(rs, u"棟物件名"_qs));
            box(u"txtFuri"_qs)->setText(text(rs, u"棟物件名フリガナ"_qs));
            box(u"txtMemo"_qs)->setText(text(rs, u"メモ"_qs));
            box(u"txtBikou"_qs)->setText(text(rs, u"備考"_qs));
            box(u"txtWeb2"_qs)->setText(text(rs, u"Webコメント2"_qs));
            // Three numberings meet here: i = 0 is column 写真1, button spHP(4) and flag 0; i = 4 is
            // 写真5, button 8 and flag 4.
            for (int i = 0; i < 5; ++i) {
                const QVariant photo = rs[u"写真"_qs + n(i + 1)].value();
                const bool on = !photo.isNull() && photo.toBool();
                ctl<QToolButton>(u"spHP"_qs, i + 4)->setChecked(on);
                // Both arrays start equal. PhotoHpFlagsLoaded stands for where the file now lies,
                // and TouPhotoMove compares it with the button, so a freshly read building has no
                // photo to move.
                PhotoHpFlags[std::size_t(i)] = PhotoHpFlagsLoaded[std::size_t(i)] = on;
            }
        } else {
            // A property row supplies just the name and its reading. The building number, code,
            // notes and photo buttons keep what they held.
            box(u"txtBukkenName"_qs)->setText(text(rs, u"物件名"_qs));
            box(u"txtFuri"_qs)->setText(text(rs, u"物件名フリガナ"_qs));
        }
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(u"エラー番号："_qs + n(info.number) + u"\r\nエラー詳細："_qs + info.description, MsgBox::vbExclamation,
                     QString(), this);
        EventLock(false);
        return true;
    }
    EventLock(false);
    return false;
}

// ---- lookups ----

int fTouMast::TouLookup(const QString& field) {
    struct Key {
        const char16_t* field;
        const char16_t* column;
        bool byName;
    };
    // The column name is joined into the SQL text, so it comes from this fixed table; the typed
    // value is bound as a parameter instead.
    static const Key keys[] = {{u"txtTouNo", u"棟番号", false},
                               {u"txtTouCode", u"棟コード", false},
                               {u"txtBukkenName", u"棟物件名", true},
                               {u"txtFuri", u"棟物件名フリガナ", true}};
    const Key* key = nullptr;
    for (const Key& k : keys)
        if (field == QString::fromUtf16(k.field))
            key = &k;
    if (key == nullptr)
        return -1;
    const QString column = QString::fromUtf16(key->column);
    const QString typed = ctl<VbTextBox>(field)->text();
    WaitPointer wait;
    // An empty name or reading gives up silently, whereas an empty number or code brings a
    // message.
    if (typed.isEmpty()) {
        if (!key->byName)
            MsgBox::show(column + u"を入力してください！！"_qs, MsgBox::vbExclamation, u"棟情報読込み"_qs, this);
        return -1;
    }
    // The number as its leading digits; texts as bound values.
    const QVariant value = column == u"棟番号" ? QVariant(qint64(VbConvert::Val(typed))) : QVariant(typed);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The comparison is for equality, not for part of a name. When several buildings share a
        // name, the first row returned is the one loaded.
        ldb::Recordset rs = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE "_qs + column + u"=?"_qs,
                                             ldb::RecordsetKind::Snapshot, 0, {value});
        if (rs.eof()) {
            // Recordset and database are closed before the message, so they are not held open
            // while the box waits for the user.
            rs.close();
            mShellKt::CloseObjects(db);
            MsgBox::show(column + u"が違います。"_qs, MsgBox::vbExclamation, u"棟情報読込み"_qs, this);
            return -1;
        }
        // Null becomes an empty text and so kind 0. Values outside 0 to 2 are refused before the
        // window's state changes, since kind is also used as the combo's list position.
        const int kind = int(VbConvert::Val(rs[u"種別"].value().isNull() ? QString() : rs[u"種別"].value().toString()));
        if (kind < 0 || kind > 2) {
            rs.close();
            mShellKt::CloseObjects(db);
            MsgBox::show(u"「種別」データが異常です！！"_qs, MsgBox::vbCritical, u"棟データチェック"_qs, this);
            return -1;
        }
        // The previous kind is kept because Syubetu is overwritten before the comparison. The
        // fields and the building list are set up again only when the kind differs, and this
        // happens before the row is read into them.
        const int before = Syubetu;
        Syubetu = kind;
        ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(kind);
        if (kind != before) {
            SyubetuChangeInit(true);
            TouListQuery();
        }
        // Taken from the row, not from the typed text, because the search may have been by code,
        // name or reading.
        const qint64 touNo = rs[u"棟番号"].value().toLongLong();
        // A failed read does not stop the lookup: the rest still runs and the result is 0. The
        // flag is what remembers the failure.
        TouReadFailed = TouDatabaseRead(rs, true);
        RangeShow(touNo, db);
        rs.close();
        mShellKt::CloseObjects(db);
        MemberTableMake(touNo, false);
        // A read that failed early may not have reached the number box. Setting it here after a
        // name search lets TouRowFind below look for the right building.
        if (key->byName)
            ctl<VbTextBox>(u"txtTouNo"_qs)->setText(n(touNo));
        // Mode 1 means editing an existing building; it is set before the buttons are arranged for
        // it.
        TouEditMode = 1;
        ButtonStateSet(false, true);
        TouRowFind(qint64(VbConvert::Val(ctl<VbTextBox>(u"txtTouNo"_qs)->text())), true);
        return 0;
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"TouKeyRead"_qs, .parent = this});
        return -1;
    }
}

int fTouMast::TouKeyRead(const QString& field) { return TouLookup(field); }

int fTouMast::TouNameRead(const QString& field) { return TouLookup(field); }

// Puts a property into the work table of members and returns whether that worked. The property
// must exist, have the window's kind and not belong to another building. The permanent link in 棟物件
// is not written here but by MemberLinksWrite when the building is saved.
bool fTouMast::MemberAddByNo() {
    const QString typed = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text();
    if (typed.isEmpty()) {
        MsgBox::show(u"物件番号を入力してください！！"_qs, MsgBox::vbExclamation, u"物件情報読込み"_qs, this);
        return false;
    }
    const qint64 no = qint64(VbConvert::Val(typed));
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const cSQLUtilities queries;
        int kind = -1;
        bool found = false;
        // The two base queries are tried in turn and the loop ends at the first hit. The kind has
        // to be read before the recordset closes.
        for (const QString& base : {u"lst0"_qs, u"lst1"_qs}) {
            ldb::Recordset rs = db.openRecordset(queries.GetQueryCollection(base) + u" WHERE 物件番号=?"_qs,
                                                 ldb::RecordsetKind::Snapshot, 0, {no});
            if (!rs.eof()) {
                found = true;
                kind = rs[u"種別"].value().toInt();
            }
            rs.close();
            if (found)
                break;
        }
        if (!found) {
            mShellKt::CloseObjects(db);
            MsgBox::show(u"物件番号が違います！！"_qs, MsgBox::vbExclamation, u"物件追加"_qs, this);
            return false;
        }
        if (kind != Syubetu) {
            mShellKt::CloseObjects(db);
            MsgBox::show(u"物件の種別が違うため追加出来ません。"_qs, MsgBox::vbExclamation, u"物件追加"_qs, this);
            return false;
        }
        std::int32_t linkedTo = 0;
        // With building 5 shown, a property linked to 5 passes and one linked to 8 is refused. For
        // a new building without a number shown is 0, so a link to any numbered building refuses
        // it.
        const qint64 shown = qint64(VbConvert::Val(ctl<VbTextBox>(u"txtTouNo"_qs)->text()));
        if (mDbUtilities::GetTouNo(std::int32_t(no), linkedTo, db) > 0 && linkedTo != shown) {
            mShellKt::CloseObjects(db);
            MsgBox::show(u"この物件は既に【棟番号="_qs + n(linkedTo) + u"】に含まれているため、追加出来ません。"_qs,
                         MsgBox::vbExclamation, u"物件追加"_qs, this);
            return false;
        }
        // The search ignores the removal flag on purpose of the next step: a member removed
        // earlier is still in the table, and its flag is cleared instead of a second row being
        // added.
        ldb::Recordset rs = db.openRecordset(u"SELECT 物件No FROM "_qs + workTable() + u" WHERE 物件No=?"_qs,
                                             ldb::RecordsetKind::Snapshot, 0, {no});
        const bool present = !rs.eof();
        rs.close();
        if (present)
            db.execute(u"UPDATE "_qs + workTable() + u" SET 削除フラグ=0 WHERE 物件No=?"_qs, {no});
        else
            db.execute(u"INSERT INTO "_qs + workTable() + u" (物件No) VALUES (?)"_qs, {no});
        MemberListQuery(u"WHERE 削除フラグ <> 1"_qs);
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// Returns true when the key has been dealt with here, including after a failed lookup, and false
// when it is left to the normal handling.
bool fTouMast::LookupKey(QObject* watched, QKeyEvent* e) {
    // Enter in the key boxes looks up; the callers' clearing as the lookups say.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Every key box looks up on Enter whatever the modifiers.
    const QString name = watched->objectName();
    auto* box = qobject_cast<VbTextBox*>(watched);
    if (box == nullptr)
        return false;
    auto* number = ctl<VbTextBox>(u"txtTouNo"_qs);
    // The code, name and reading boxes look up only in edit mode, while the lookup is open and the
    // number box is enabled. The number box itself does not need this condition.
    const bool waiting = TouEditMode == 1 && KeyLookupOpen && number->isEnabled();
    if (name == u"txtTouNo") {
        if (TouKeyRead(name) == -1) {
            box->clear();
            box->setFocus();
        }
        return true;
    }
    if (name == u"txtTouCode") {
        if (!(waiting && ConfigSetting.TCodeMode == 1))
            return false;
        // A wrong code also empties the number box, so that no number from an earlier building
        // stays beside it.
        if (TouKeyRead(name) == -1) {
            box->clear();
            number->clear();
            box->setFocus();
        }
        return true;
    }
    if (name == u"txtBukkenName" || name == u"txtFuri") {
        if (!waiting)
            return false;
        // The Enter order first (Shift+Enter back), then the read.
        EnterKey(watched, e);
        // EnterKey has already moved the focus on, so a failed read has to bring it back to the
        // emptied box.
        if (TouNameRead(name) == -1) {
            box->clear();
            box->setFocus();
        }
        return true;
    }
    if (name == u"txtBukkenNo") {
        pbBukkenAdd_Click();
        return true;
    }
    return false;
}

// Serves both the button and Enter in the box. The text is converted as MemberAddByNo does it, so
// "0012" is added and looked for as 12.
void fTouMast::pbBukkenAdd_Click() {
    auto* box = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    const QString no = n(qint64(VbConvert::Val(box->text())));
    if (MemberAddByNo()) {
        FlexGrid* g = memberGrid();
        const int col = g->ColIndex(u"物件番号"_qs);
        // A missing column gives -1, as if the row had not been found; row 0 is not selected
        // either.
        const int row = col >= 0 ? g->FindRow(no, 1, col, true, true) : -1;
        if (row > 0) {
            g->Select(row, 1, row, g->Cols() - 1);
            g->setTopRow(row);
        }
        // The number is cleared only after a successful addition. A refused one stays for
        // correction, and the focus returns in both cases.
        box->clear();
    }
    box->setFocus();
}

// ---- selection lists ----

void fTouMast::pbCustom_Click(int index) {
    // One entry ties a button to its dialog title, list number, target combo and sorting. An index
    // without an entry does nothing.
    struct Editor {
        int index;
        const char16_t* title;
        int list;
        const char16_t* combo;
        bool sort;
    };
    // Entries are found by their index field, not by position: the last one is 30. The two school
    // entries name an element of a control array, such as cobGakku(0).
    const Editor editors[] = {{0, u"部屋タイプ設定", 6, u"cobHeyaType", false},
                              {1, u"施設・バス停名種別設定", 9, u"cobBusStpSyu", false},
                              {2, u"建物構造設定", 7, u"cobKouzou", false},
                              {3, u"区分設定", 0, u"cobRank", false},
                              {4, u"駐車場在否設定", 16, u"cobChusya", false},
                              {5, u"小学区設定", 13, u"cobGakku(0)", true},
                              {6, u"中学区設定", 14, u"cobGakku(1)", true},
                              {7, u"保証会社名", 25, u"cmbHoshoName", false},
                              {8, u"施設・バス停名設定", 31, u"cobBusStpNm", false},
                              {30, u"更新料", 30, u"cmbKoushinryo", false}};
    for (const Editor& ed : editors) {
        if (ed.index != index)
            continue;
        QString title = QString::fromUtf16(ed.title);
        int list = ed.list;
        // The room type list depends on the kind: 1 uses list 17, 2 uses 22, and otherwise the
        // table's 6 stands.
        if (index == 0)
            list = Syubetu == 1 ? 17 : Syubetu == 2 ? 22 : 6;
        if (index == 2 && Syubetu == 2) {
            title = u"構造設定"_qs;
            list = 23;
        }
        // Title, list and sorting are set before SubLoad, which receives the combo. The lists are
        // refreshed once it returns.
        IRankMast editor;
        editor.setTitle(title);
        editor.setMode(list);
        editor.setSort(ed.sort);
        editor.SubLoad(ctl<VbComboBox>(QString::fromUtf16(ed.combo)));
        popMenu_Refresh();
        return;
    }
}

void fTouMast::popMenu_Refresh() {
    // Both lists again, the shown building still selected (row 1 when there is none).
    try {
        // The position is stored before the queries rebuild the lists and restored afterwards with
        // the same mode.
        StoreCursorPosition(1);
        TouListQuery();
        // The member list is queried again only when it has a row beyond the first and one of them
        // is current.
        if (m_memberGrid->Rows() > 1 && m_memberGrid->Row() > 0)
            MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
        RestoreCursorPosition(1);
    } catch (const AppError& e) {
        Logger().WarnOut(u"popMenu_Refresh"_qs, e.number(), e.description(), e.source());
        showError(e, {.buttons = MsgBox::vbCritical, .parent = this});
    }
}

void fTouMast::SubFormsUnload() {
    WaitPointer wait;
    // The search windows owned by this one are unloaded before their items file is deleted, then
    // the tag palette goes.
    IEstSrch::unloadLoadedOwnedBy(this);
    IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
    TagPaletteUnload();
}
