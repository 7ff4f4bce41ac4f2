// fTouMast: the building writer (TouToBukkenWrite: the building row, a member's row or
// a new property), the reflection into every member, the links from the work table,
// the photo moves after a save, and the commands: new, edit, save (with or without
// reflection), delete and close.
//
// A save or a delete is one transaction on the main database; questions are asked
// before it begins, a new building's number is taken before it (a rolled-back save
// leaves a gap), and the photo files follow the commit.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "building/fTouMast.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/config/ConfigSetting.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "platform/text/VbString.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/search/cSQLUtilities.h"
#include "ui/WaitPointer.h"

namespace {

QString n(qint64 v) { return QString::number(v); }
QString stamp() { return Clock::now().toString(u"yyyy/MM/dd hh:mm:ss"_qs); }
// Cuts off decimals and gives 0 for an empty text. TouValues relies on that 0 for boxes whose tag
// was never filled.
qint64 leadingNumber(const QString& text) { return qint64(VbConvert::Val(text)); }
// Null for an empty text, else its leading number.
QVariant numberOrNull(const QString& text) {
    // Keeps "not entered" apart from zero: "" is stored as Null and "0" as 0, and TouDatabaseRead
    // shows them again as an empty box and "0".
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(VbConvert::Val(t));
}

// Shared by ModeChange and TouClose. "No" stops the operation and is the default button in both,
// so a stray Enter does not discard input.
const QString kUnsavedPrompt = QStringLiteral(
    "棟物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。");

} // namespace

QString fTouMast::WarekiToSeireki(const QString& wareki) { return Era::westernYearMonth(wareki); }

// Collects the window's input as column and value pairs for both writers. With propertyRow it
// gives a property's columns, and newProperty adds the starting values of a new one; otherwise it
// gives a building's. The parameter no is used only for a new property. A building's list can also
// change the window, since an empty code box is filled here.
QList<std::pair<QString, QVariant>> fTouMast::TouValues(bool propertyRow, qint64 no, bool newProperty) {
    // The name may belong to either kind of control: the combo is tried first, and the text box is
    // read when there is none.
    auto text = [this](const QString& name) {
        if (auto* c = ctl<VbComboBox>(name))
            return VbString::Trim(c->text());
        return VbString::Trim(ctl<VbTextBox>(name)->text());
    };
    auto indexed = [this](const QString& name, int i) { return VbString::Trim(ctl<VbTextBox>(name, i)->text()); };
    QList<std::pair<QString, QVariant>> values;
    auto set = [&values](QStringView column, const QVariant& value) { values.append({column.toString(), value}); };
    if (propertyRow) {
        set(u"物件名", text(u"txtBukkenName"_qs));
        set(u"物件名フリガナ", text(u"txtFuri"_qs));
        set(u"編集日", stamp());
        set(u"物件情報更新", 1);
        // A property's unit count is written for kind 0 alone; with the other kinds the column is
        // left out and keeps its stored value.
        if (Syubetu == 0)
            set(u"総戸数", VbConvert::Val(text(u"txtTouKosuu"_qs)));
        // These columns are listed only for a new property. When an existing member is rewritten
        // they are missing from the list, so its number, publication settings and fees stay as
        // they are.
        if (newProperty) {
            set(u"物件番号", no);
            set(u"HP公開", false);
            set(u"登録日", Clock::today().toString(u"yy/MM/dd"_qs));
            set(u"特色コード", QString(200, u'0'));
            set(u"特選コード", QString(200, u'0'));
            set(u"ポータル公開", u"0"_qs);
            set(u"画像公開方式", 0);
            set(u"画像有無コード", QString(29, u'0'));
            set(u"種目コード", u"00"_qs);
            set(u"坪管理費", -1);
            set(u"共益費_管理費", -1);
            set(u"駐車場料金", -1);
        }
    } else {
        // The number comes from the box, so TouSave must put a new building's number there before
        // the writer runs.
        auto* touNo = ctl<VbTextBox>(u"txtTouNo"_qs);
        set(u"棟番号", leadingNumber(touNo->text()));
        auto* code = ctl<VbTextBox>(u"txtTouCode"_qs);
        // An empty code takes over the number, in the box as well as in the row: building 12
        // without a code gets code "12".
        if (code->text().isEmpty())
            code->setText(touNo->text());
        set(u"棟コード", code->text());
        set(u"HP公開", ctl<QToolButton>(u"rbnHpUp"_qs)->isChecked());
        set(u"棟物件名", text(u"txtBukkenName"_qs));
        set(u"棟物件名フリガナ", text(u"txtFuri"_qs));
        // Flag 0 goes to 写真1 and flag 4 to 写真5, the same pairing as in TouDatabaseRead.
        for (int i = 0; i < 5; ++i)
            set(u"写真"_qs + n(i + 1), PhotoHpFlags[std::size_t(i)]);
        set(u"備考", text(u"txtBikou"_qs));
        set(u"メモ", text(u"txtMemo"_qs));
        set(u"総戸数", VbConvert::Val(text(u"txtTouKosuu"_qs)));
        set(u"Webコメント2", text(u"txtWeb2"_qs));
        set(u"更新日時", stamp());
        set(u"棟情報更新", 1);
    }
    // The shared columns.
    set(u"種別", Syubetu);
    set(u"区分", text(u"cobRank"_qs));
    set(u"郵便番号", text(u"txtYubin"_qs));
    set(u"住所1", text(u"txtAddress1"_qs));
    set(u"住所2", text(u"txtAddress2"_qs));
    const QString suffix[3] = {QString(), u"2"_qs, u"3"_qs};
    for (int i = 0; i < 3; ++i) {
        const QString s = suffix[i];
        auto* train = ctl<VbTextBox>(u"txtTrain"_qs, i);
        auto* station = ctl<VbTextBox>(u"txtStation"_qs, i);
        set(u"沿線"_qs + s, VbString::Trim(train->text()));
        const qint64 lineTag = leadingNumber(train->tag());
        // Undoes the plus one of the tag: "5" gives 4, while "0", an empty tag and a negative one
        // give -1. The result is also a position in ConfigSetting.Ensen, so it is checked against
        // the size there, and -1 is stored as the line number when it does not fit.
        const qint32 line = lineTag > -1 ? qint32(lineTag - 1) : -1;
        set(u"沿線表示番号"_qs + s, line);
        set(u"沿線番号"_qs + s, line >= 0 && line < ConfigSetting.Ensen.size() ? ConfigSetting.Ensen[line].No : -1);
        set(u"駅名"_qs + s, VbString::Trim(station->text()));
        const qint64 stationTag = leadingNumber(station->tag());
        // The same conversion for the station. GetStationNo receives both positions, and either of
        // them can be -1.
        const qint32 stop = stationTag > -1 ? qint32(stationTag - 1) : -1;
        set(u"駅表示番号"_qs + s, stop);
        set(u"駅番号"_qs + s, GetStationNo(line, stop));
        set(u"バス"_qs + s, numberOrNull(indexed(u"txtBus"_qs, i)));
        set(u"徒歩"_qs + s, numberOrNull(indexed(u"txtWalk"_qs, i)));
        const QString distance = indexed(u"txtDistance"_qs, i);
        // An empty distance becomes 0 on the first line unless an existing building is being
        // edited, and -1 otherwise. When read back, 0 shows as "0" and -1 as an empty box.
        if (!distance.isEmpty())
            set(u"距離"_qs + s, VbConvert::Val(distance));
        else
            set(u"距離"_qs + s, i == 0 && TouEditMode != 1 ? 0 : -1);
    }
    set(u"タイプ", text(u"cobHeyaType"_qs));
    set(u"建物構造", text(u"cobKouzou"_qs));
    set(u"階建", mShellKt::ParseFloor(text(u"cobKaidate"_qs)));
    // Both parts are needed: "H10" and "05" give "H10/05", but a year without a month gives an
    // empty text. The western date is derived from the same text, so the two columns agree.
    const QString year = text(u"cobTikuY"_qs), month = text(u"cobTikuM"_qs);
    const QString wareki = !year.isEmpty() && !month.isEmpty() ? year + u'/' + month : QString();
    set(u"和暦築年月", wareki);
    set(u"西暦築年月", WarekiToSeireki(wareki));
    set(u"バス停種別", text(u"cobBusStpSyu"_qs));
    set(u"バス停名", text(u"cobBusStpNm"_qs));
    set(u"バス停手段", text(u"cobBusStp"_qs));
    set(u"バス停時間", numberOrNull(text(u"txtBusStpTm"_qs)));
    set(u"最寄施設距離", VbConvert::Val(text(u"txtBusStpDs"_qs)));
    set(u"駐車場在否", text(u"cobChusya"_qs));
    set(u"火災保険", text(u"cobHoken"_qs));
    // The currency text read as money ("¥12,000" -> 12000).
    set(u"火災保険料", VbFormat::moneyValue(text(u"txtHokenryo"_qs)));
    set(u"保険期間", text(u"cobKikan"_qs));
    set(u"契約期間", text(u"cobKeiyakuKikan"_qs));
    set(u"更新", text(u"cobKoushin"_qs));
    set(u"更新料", text(u"cmbKoushinryo"_qs));
    // For kind 1 the school names are emptied, while the distances are not in the list and so keep
    // their stored values.
    if (Syubetu == 1) {
        set(u"小学校区", QString());
        set(u"中学校区", QString());
    } else {
        set(u"小学校区", VbString::Trim(ctl<VbComboBox>(u"cobGakku"_qs, 0)->text()));
        set(u"中学校区", VbString::Trim(ctl<VbComboBox>(u"cobGakku"_qs, 1)->text()));
        set(u"小学校距離", VbConvert::Val(indexed(u"txtGakkuKyori"_qs, 0)));
        set(u"中学校距離", VbConvert::Val(indexed(u"txtGakkuKyori"_qs, 1)));
    }
    set(u"保証会社利用", std::max(ctl<VbComboBox>(u"cmbHosho"_qs)->listIndex(), 0));
    set(u"保証会社名", text(u"cmbHoshoName"_qs));
    set(u"保証会社利用料", text(u"txtHoshoCharge"_qs));
    set(u"取引態様", text(u"cobTorihiki"_qs));
    set(u"Webコメント", text(u"txtWeb"_qs));
    return values;
}

// Writes the values into one row and reports success as true. With newRow false the recordset must
// already stand on the row to change. Errors do not leave this method as exceptions: the message
// is handed to WriteErrorShow, and the false result tells the caller to roll back.
bool fTouMast::TouToBukkenWrite(ldb::Recordset& rs, bool newRow, bool propertyRow, qint64 no, bool newProperty) {
    bool ok = false;
    try {
        // Collected before addNew or edit, so a failure while reading the window leaves no
        // half-started row.
        const QList<std::pair<QString, QVariant>> values = TouValues(propertyRow, no, newProperty);
        if (newRow) {
            rs.addNew();
            // A building's stamp; a new property's 登録日 is its own short date (TouValues).
            if (!propertyRow)
                rs[u"登録日"] = stamp();
        } else {
            rs.edit();
        }
        for (const auto& [column, value] : values)
            rs[column] = value;
        rs.update();
        ok = true;
    } catch (const std::exception& e) {
        // A failure between addNew or edit and the end of update leaves the row pending; it is
        // dropped here before the caller closes the recordset. With no edit pending there is
        // nothing to cancel.
        if (rs.isOpen() && rs.editMode() != 0)
            rs.cancelUpdate();
        WriteErrorShow(e);
    }
    UnitsRemember();
    return ok;
}

// Keeps the trimmed texts of four combos as last used. Both writers call it at their end, after a
// failure too.
void fTouMast::UnitsRemember() {
    auto text = [this](const QString& name) { return VbString::Trim(ctl<VbComboBox>(name)->text()); };
    UnitChusya = text(u"cobChusya"_qs);
    UnitHoken = text(u"cobHoken"_qs);
    UnitKikan = text(u"cobKikan"_qs);
    UnitTorihiki = text(u"cobTorihiki"_qs);
}

// The writers and MemberLinksWrite report their errors here and return false. TouSave also calls
// it directly when the building's row has gone.
void fTouMast::WriteErrorShow(const std::exception& e) {
    // The writers run inside their caller's transaction: the box follows its rollback.
    const ErrorInfo info = errorInfo(e);
    DeferredMessage::show(DeferredMessage::workspaceOf(ldb::Database()),
                          u"エラー番号："_qs + n(info.number) + u"\r\nエラー詳細："_qs + info.description,
                          MsgBox::vbExclamation, QString(), this);
}

// Copies the window's input into the members' property rows, name and reading included. It relies
// on the caller's transaction: on a false result TouSave rolls back, which also undoes the members
// that were written.
bool fTouMast::TouToAllBukkenWrite(ldb::Database& db) {
    // The members' rows get the writer's values of a member row: one statement per
    // table, prepared once, run for each member (its own table, else the other).
    bool ok = false;
    try {
        // The numbers are gathered and the recordset is closed before the updates start.
        QList<qint64> members;
        ldb::Recordset work = db.openRecordset(u"SELECT 物件No FROM "_qs + workTable() + u" WHERE 削除フラグ<>1"_qs,
                                               ldb::RecordsetKind::Snapshot);
        for (; !work.eof(); work.moveNext())
            members << work[u"物件No"].value().toLongLong();
        work.close();
        // The number 0 has no effect, because an existing property's list does not contain 物件番号.
        // One set of values therefore fits all members.
        const QList<std::pair<QString, QVariant>> values = TouValues(true, 0, false);
        QStringList assignments;
        QVariantList params;
        for (const auto& [column, value] : values) {
            // Assignments and parameters grow together, since each question mark takes the value
            // at its own position. The member's number is appended last, for the WHERE part.
            assignments << ldb::sqltext::bracketName(column) + u"=?"_qs;
            params << value;
        }
        const QString set = u" SET "_qs + assignments.join(u',') + u" WHERE 物件番号=?"_qs;
        // A failed member is reported and the others are still written; the result
        // tells the caller that one failed.
        ok = true;
        for (const qint64 no : members) {
            QVariantList p = params;
            p << no;
            try {
                // Zero changed rows mean the property is not in the first table, so the same
                // statement runs on the second. A number found in neither changes nothing and does
                // not count as a failure.
                if (db.execute(u"UPDATE T_取扱物件"_qs + set, p) == 0)
                    db.execute(u"UPDATE T_不要物件"_qs + set, p);
            } catch (const std::exception& e) {
                WriteErrorShow(e);
                ok = false;
            }
        }
    } catch (const std::exception& e) {
        ok = false;
        WriteErrorShow(e);
    }
    UnitsRemember();
    return ok;
}

// Brings the links in 棟物件 into line with the work table. A current member without a link gets one,
// and a removed member with a link loses it. The other two combinations need no change, so saving
// twice adds no second link.
bool fTouMast::MemberLinksWrite(ldb::Database& db, qint64 touNo) {
    try {
        ldb::Recordset work = db.openRecordset(u"SELECT 物件No,削除フラグ FROM "_qs + workTable(), ldb::RecordsetKind::Snapshot);
        for (; !work.eof(); work.moveNext()) {
            const qint64 no = work[u"物件No"].value().toLongLong();
            const bool removed = work[u"削除フラグ"].value().toInt() == 1;
            // Both numbers are in the condition, so a removal here does not touch the property's
            // link to another building.
            ldb::Recordset link = db.openRecordset(u"SELECT * FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"_qs,
                                                   ldb::RecordsetKind::Dynaset, 0, {touNo, no});
            if (!removed && link.eof()) {
                link.addNew();
                link[u"物件番号"] = no;
                link[u"棟番号"] = touNo;
                link.update();
            } else if (removed && !link.eof()) {
                link.deleteCurrent();
            }
            link.close();
        }
        work.close();
        return true;
    } catch (const std::exception& e) {
        WriteErrorShow(e);
        return false;
    }
}

// Works out a photo's present and wanted path and tells whether a move is due. Slots run from 4 to
// 8, so slot 4 uses flag 0. Both paths are filled in even when the answer is false.
bool fTouMast::TouPhotoMove(qint64 touNo, int slot, QString& oldPath, QString& newPath) const {
    const bool wanted = ctl<QToolButton>(u"spHP"_qs, slot)->isChecked();
    // The present path follows the flag as loaded, the wanted one follows the button.
    oldPath = AppEnv::nativePath(mShellKt::GetTouPicturePath(std::int32_t(touNo), slot, PhotoHpFlagsLoaded[std::size_t(slot - 4)]));
    newPath = AppEnv::nativePath(mShellKt::GetTouPicturePath(std::int32_t(touNo), slot, wanted));
    // Paths that differ only in case count as the same file. Treated as a move, TouPhotoFilesMove
    // would first delete the target, which would then be the photo itself.
    return !oldPath.isEmpty() && QFileInfo::exists(oldPath) && oldPath.compare(newPath, Qt::CaseInsensitive) != 0;
}

// Uses the same test as TouPhotoFilesMove, so the journal lists the moves that will be tried. It
// has to run before that method updates PhotoHpFlagsLoaded.
void fTouMast::TouPhotoMovesRecord(FileJournal& journal, qint64 touNo) const {
    QString oldPath, newPath;
    for (int i = 4; i <= 8; ++i)
        if (TouPhotoMove(touNo, i, oldPath, newPath))
            journal.addMove(oldPath, newPath);
}

QString fTouMast::TouPhotoFilesMove(qint64 touNo) {
    // Each photo whose ribbon differs from where its file lies moves there. The stored
    // flag follows only a move that succeeded (or a photo without a file), so a failed
    // move is tried again by the next save; the failures are reported together.
    QStringList failed;
    for (int i = 4; i <= 8; ++i) {
        const std::size_t k = std::size_t(i - 4);
        const bool wanted = ctl<QToolButton>(u"spHP"_qs, i)->isChecked();
        QString oldPath, newPath;
        if (!TouPhotoMove(touNo, i, oldPath, newPath)) {
            PhotoHpFlagsLoaded[k] = wanted;
            continue;
        }
        // rename does not create folders, so the target's folder must exist first.
        QDir().mkpath(QFileInfo(newPath).absolutePath());
        // QFile::rename does not overwrite, so an existing target has to go first. Write
        // permission is added because a read-only file cannot be removed on Windows.
        if (QFileInfo::exists(newPath)) {
            QFile::setPermissions(newPath, QFile::permissions(newPath) | QFileDevice::WriteUser);
            QFile::remove(newPath);
        }
        if (QFile::rename(oldPath, newPath))
            PhotoHpFlagsLoaded[k] = wanted;
        else
            failed << QFileInfo(oldPath).fileName();
    }
    // Empty when nothing failed, which is how TouSave decides whether to show a message.
    return failed.join(u", "_qs);
}

// ---- commands ----

void fTouMast::TouNew() {
    // The mode is set before ModeChange, which compares it with TouEditModePrev and puts it back
    // if the user declines.
    TouEditMode = 0;
    ModeChange(false, true);
}

void fTouMast::TouEdit() {
    TouEditMode = 1;
    ModeChange(false, true);
}

// Finishes a change of mode after asking about unsaved input. The caller has already set
// TouEditMode to the new mode.
void fTouMast::ModeChange(bool panelFlag, bool focusFlag) {
    // Going from edit to edit does not ask, but starting a new building does, even from a new one.
    // After a failed read of an existing building the question is skipped, as its fields may be
    // only partly filled. CheckModified comes last and runs only when the other conditions hold.
    const bool ask = (TouEditMode != TouEditModePrev || TouEditMode == 0)
                     && (TouEditModePrev == 0 || !TouReadFailed) && CheckModified(TouEditModePrev) == -1;
    if (ask) {
        setEnabled(false);
        const int answer = MsgBox::show(kUnsavedPrompt, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                        u"変更内容未登録"_qs, this);
        setEnabled(true);
        if (answer == MsgBox::vbNo) {
            // Nothing but the mode has changed so far, so restoring it is enough to cancel.
            TouEditMode = TouEditModePrev;
            activateWindow();
            return;
        }
    }
    // The new and the edit state are arranged with operator buttons 0 and 1 disabled, so neither
    // can be pressed meanwhile; both are enabled again afterwards.
    for (int i : {0, 1})
        ctl(u"pbOperator"_qs, i)->setEnabled(false);
    ButtonStateSet(panelFlag, focusFlag);
    for (int i : {0, 1})
        ctl(u"pbOperator"_qs, i)->setEnabled(true);
}

void fTouMast::pbSave_Click() {
    auto* button = ctl<QPushButton>(u"pbOperator"_qs, 2);
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(u"登録"_qs, u"棟マスタ"_qs);
        MsgBox::show(u"登録する権限がありません。"_qs, MsgBox::vbCritical, u"棟管理情報"_qs, this);
        button->setEnabled(true);
        return;
    }
    // Outside edit mode the building is saved at once, without counting members or offering the
    // reflection.
    if (TouEditMode != 1) {
        TouSave(false);
        return;
    }
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(u"SELECT COUNT(物件NO) AS 件数 FROM "_qs + workTable() + u" WHERE 削除フラグ =0"_qs,
                                             ldb::RecordsetKind::Snapshot);
        // Kept in a field because TouSave looks at it again when the reflection is chosen. Members
        // marked as removed are not counted.
        MemberCount = rs.eof() ? 0 : rs[u"件数"].value().toInt();
        rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"pbSave_Click"_qs, .parent = this, .warnLevel = true});
        return;
    }
    // Without members there is nothing to reflect into, so the menu is skipped.
    if (MemberCount < 1) {
        TouSave(false);
        return;
    }
    // popup returns at once, so this method ends before a choice is made. The menu opens at the
    // button's lower left corner.
    ctl<QMenu>(u"mnu_Save"_qs)->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// Runs the checks and questions first, then writes building, links and, with reflect, the members
// in one transaction. Photo files, log and lists follow the commit. A failed write rolls
// everything back and shows the building list again.
void fTouMast::TouSave(bool reflect) {
    auto* button = ctl<QPushButton>(u"pbOperator"_qs, 2);
    button->setEnabled(false);
    // The destructor enables the button again on every way out, including the early returns and
    // exceptions.
    struct Done {
        QPushButton* b;
        ~Done() { b->setEnabled(true); }
    } done{button};
    std::optional<WaitPointer> wait;  // from the write on
    if (CheckTikuYM(true))  // a problem (its message shown)
        return;
    // MemberCount is the value pbSave_Click has just counted. If HasTouInput finds nothing to
    // reflect, the building alone is saved, without a question.
    if (reflect && MemberCount > 0) {
        if (HasTouInput()) {
            if (MsgBox::show(u"入力情報を全ての物件に反映させて登録します。\r\nよろしいですか？"_qs,
                             MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2, u"棟情報登録"_qs, this)
                == MsgBox::vbNo)
                return;
        } else {
            reflect = false;
        }
    }
    auto* touBox = ctl<VbTextBox>(u"txtTouNo"_qs);
    const bool editing = TouEditMode == 1;
    if (editing && touBox->text().isEmpty()) {
        MsgBox::show(u"棟番号が未設定です！！"_qs, MsgBox::vbCritical, u"棟情報登録"_qs, this);
        return;
    }
    // Started only now, so that the wait pointer does not cover the questions above.
    wait.emplace();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        qint64 touNo = 0;
        int cursorMode = 2;
        QString photoFailures;
        FileJournal journal(db, FileJournal::kMainTable);
        if (editing) {
            touNo = leadingNumber(touBox->text());
        } else {
            TagPaletteUnload();
            touNo = NewTouNo(db);  // before the transaction: a rollback leaves a gap
            // A negative number means none could be taken; nothing has been written at this point.
            if (touNo < 0) {
                mShellKt::CloseObjects(db);
                return;
            }
            // The box must hold the number before the writer runs, because TouValues reads it
            // there and also derives an empty code from it.
            touBox->setText(n(touNo));
            cursorMode = 1;
        }
        {
            ldb::Transaction tx(db);
            ldb::Recordset rs = editing ? db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号 = ?"_qs,
                                                           ldb::RecordsetKind::Dynaset, 0, {touNo})
                                        : db.openRecordset(u"SELECT * FROM 棟マスタ"_qs);
            // A building another user deleted meanwhile fails as a failed write: the
            // writer's box after the rollback, and the list shown without it.
            bool ok = false;
            // ok stays false on this path, so a vanished row ends in the same rollback as a failed
            // write.
            if (editing && rs.eof())
                WriteErrorShow(VbError(3021, VbError::describe(3021), u"fTouMast.TouSave"_qs));
            else
                ok = TouToBukkenWrite(rs, !editing, false, 0, false);
            rs.close();
            // Each step runs only if the one before succeeded: building row, then links, then the
            // members.
            ok = ok && MemberLinksWrite(db, touNo);
            if (ok && reflect)
                ok = TouToAllBukkenWrite(db);
            if (!ok) {
                tx.rollback();
                mShellKt::CloseObjects(db);
                TouListQuery();
                return;
            }
            // The photo moves are owed from the commit on: done below, else at the next start.
            if (editing)
                TouPhotoMovesRecord(journal, touNo);
            // The journal entries were added inside the transaction, so a rollback before this
            // point leaves no move owed.
            tx.commit();
        }
        if (editing) {
            photoFailures = TouPhotoFilesMove(touNo);
            // Reached even when single moves failed; those are listed in photoFailures and remain
            // due through PhotoHpFlagsLoaded.
            journal.finish();
        }
        mLogData::Write(u"登録"_qs, u"棟マスタ"_qs, u"棟No-"_qs + n(touNo));
        // The work table is emptied and built again from the saved links, so rows marked as
        // removed disappear from it.
        db.execute(u"DELETE FROM "_qs + workTable());
        MemberTableMake(touNo, false);
        RangeShow(touNo, db);
        mShellKt::CloseObjects(db);
        StoreCursorPosition(cursorMode);
        if (editing) {
            TouListQuery();
        } else {
            ButtonStateSet(true, true);
        }
        RestoreCursorPosition(cursorMode);
        // The buttons as saved become the new state of the flags.
        for (int i = 0; i < 5; ++i)
            PhotoHpFlags[std::size_t(i)] = ctl<QToolButton>(u"spHP"_qs, i + 4)->isChecked();
        // Shown last, since the record is already committed and only the files named here stayed
        // where they were.
        if (!photoFailures.isEmpty())
            MsgBox::show(u"写真ファイルを移動できませんでした。\r\n"_qs + photoFailures, MsgBox::vbCritical,
                         u"棟情報登録"_qs, this);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"pbSave_Click"_qs, .parent = this, .warnLevel = true});
    }
}

// Permission, a number, the confirmation and, depending on the setting, the password are asked for
// in this order, all before the database is opened.
void fTouMast::pbDelete_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(u"削除"_qs, u"棟マスタ"_qs);
        MsgBox::show(u"削除する権限がありません。"_qs, MsgBox::vbCritical, u"棟情報削除"_qs, this);
        return;
    }
    auto* touBox = ctl<VbTextBox>(u"txtTouNo"_qs);
    if (touBox->text().isEmpty()) {
        MsgBox::show(u"棟番号が未設定です！！"_qs, MsgBox::vbCritical, u"棟情報削除"_qs, this);
        return;
    }
    if (MsgBox::show(u"選択された棟情報を削除します。\r\nよろしいですか？"_qs,
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"棟情報削除"_qs, this)
        == MsgBox::vbNo)
        return;
    // The value 1 switches the password off; with another value a declined or wrong entry ends the
    // deletion silently.
    if (Setting.DeletePassword != 1 && !PassWord().ShowInput(cPassWord::General))
        return;
    const qint64 touNo = leadingNumber(touBox->text());
    WaitPointer wait;
    bool deleted = false;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        {
            ldb::Transaction tx(db);
            // Looked up inside the transaction that also deletes. A missing number brings a
            // message instead of a deletion that changes nothing.
            ldb::Recordset rs = db.openRecordset(u"SELECT 棟番号 FROM 棟マスタ WHERE 棟番号=?"_qs,
                                                 ldb::RecordsetKind::Snapshot, 0, {touNo});
            const bool present = !rs.eof();
            rs.close();
            if (!present) {
                tx.rollback();
                MsgBox::show(u"棟番号が違います！！"_qs, MsgBox::vbCritical, u"棟情報削除"_qs, this);
            } else if (TouRecordDelete(db, touNo)) {
                // TouRecordDelete reports failure as true, the same sense as TouDatabaseRead.
                // deleted stays false, so the files below are left alone.
                tx.rollback();
            } else {
                tx.commit();
                deleted = true;
            }
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.numberLabel = QString(), .descriptionLabel = QString(), .buttons = MsgBox::vbCritical,
                      .procedure = u"pbDelete_Click"_qs, .parent = this, .warnLevel = true});
    }
    if (deleted) {
        // The files follow the commit.
        mLogData::Write(u"削除"_qs, u"棟マスタ"_qs, u"棟No-"_qs + n(touNo));
        // Deleted files cannot be brought back by a rollback, so they go only once the commit has
        // succeeded.
        TouPhotoDelete(qint32(touNo));
        const QString page = AppEnv::nativePath(AppEnv::appPath(u"Html\\g\\syousai\\"_qs + n(touNo) + u"dat.html"_qs));
        // For building 12 the page is 12dat.html. The second test catches a link whose target no
        // longer exists, for which isFile is false.
        if (QFileInfo(page).isFile() || QFileInfo(page).isSymLink())
            QFile::remove(page);  // a link goes itself, never its target
        // The window returns to mode 0. The list position is stored before ModeChange and restored
        // after it.
        TouEditMode = 0;
        StoreCursorPosition(0);
        ModeChange(true, true);
        RestoreCursorPosition(0);
    }
}

// Asks about unsaved input with the current mode, where ModeChange uses the previous one. "No"
// leaves the window open and unchanged.
void fTouMast::TouClose() {
    if (CheckModified(TouEditMode) == -1) {
        raise();
        if (MsgBox::show(kUnsavedPrompt, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         u"変更内容未登録"_qs, this)
            == MsgBox::vbNo)
            return;
    }
    close();
}
