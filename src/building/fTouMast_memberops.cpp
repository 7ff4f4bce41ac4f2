// fTouMast: the operations of the member popup: a new property made from the building's
// fields (CreateBukken), the copy of a member (CopyBukken), the deletion of the ticked
// members as properties (DeleteBukken), and taking a member's data over as the
// building's data (ReflectTou; nothing is written until the building is saved).
//
// Each command changes the database in one transaction; the file work that goes with it
// (the copied documents folder and image files, the deleted ones) is collected while the
// transaction runs and done only after the commit, so a rollback leaves every file as it
// was. A failing file step shows the command's error box; the stored rows stay.

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "building/fTouMast.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/config/cImageObject.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "media/DocumentFiles.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

QString n(qint64 v) { return QString::number(v); }

// The parts are joined without adding a separator, so AppFolder() has to end with one: number 123
// gives AppFolder() followed by FileManager\123. Copying and deleting both build their paths here,
// so a property's folder is found by its number alone.
QString documentsFolder(qint64 number) {
    return AppEnv::nativePath(AppFolder() + u"FileManager\\"_qs + n(number));
}

// Query keys for the two groups of properties: class 0 is read and written through std0, every
// other class through std1. Where only a number is known, std0 is tried first and std1 after it.
const QString kStd0 = u"std0"_qs;
const QString kStd1 = u"std1"_qs;

} // namespace

// Takes the next property number from the counter. A negative counter value becomes -1, with the
// message already arranged here, so a caller only tests for a negative result, ends its own
// transaction and returns without another box.
qint32 fTouMast::NewBukkenNo(ldb::Database& db) {
    const qint64 no = RecordNumbers::take(db, u"物件番号"_qs);
    if (no < 0) {
        // Also taken inside a copy's transaction: the box follows it.
        DeferredMessage::show(DeferredMessage::workspaceOf(db), u"共通定義マスタが異常です！！"_qs, MsgBox::vbCritical,
                              u"物件情報登録"_qs, this);
        return -1;
    }
    // The counter is 64 bits wide but property numbers travel as qint32. 2147483647 still passes;
    // 2147483648 raises error 6 (overflow) here instead of wrapping to a negative number in the
    // cast below.
    if (no > 2147483647)
        throw VbError(6, VbError::describe(6), u"fTouMast.NewBukkenNo"_qs);
    return qint32(no);
}

// The building number as the text box shows it at this moment. The commands read it once at the
// start and pass that value on, so a whole run stays with one building.
qint64 fTouMast::shownTouNo() const {
    return qint64(VbConvert::Val(ctl<VbTextBox>(u"txtTouNo"_qs)->text()));
}

// Selects a whole member row and scrolls it to the top. Row 0 is the header, and a row outside the
// list is ignored, so callers can pass a search result or a remembered row unchecked: with Rows()
// at 5, only 1 to 4 select anything.
void fTouMast::SelectMemberRow(int row) {
    FlexGrid* g = memberGrid();
    if (row < 1 || row >= g->Rows())
        return;
    g->setRow(row);
    g->Select(row, 0, row, g->Cols() - 1);
    g->setTopRow(row);
}

// Writes the property row, its link to the building and its first history entry in one
// transaction, then rebuilds the member list and selects the new row. The log entry and the
// success box come last, so they appear only for a property that was committed.
void fTouMast::CreateBukken() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(u"物件登録"_qs, u"棟マスタ"_qs, u"権限なし"_qs);
        MsgBox::show(u"登録する権限がありません。"_qs, MsgBox::vbCritical, u"物件登録"_qs, this);
        return;
    }
    const qint64 touNo = shownTouNo();
    WaitPointer cursor;
    qint32 no = -1;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Taken before the transaction: a rollback leaves the number used.
        no = NewBukkenNo(db);
        if (no < 0) {
            mShellKt::CloseObjects(db);
            return;
        }
        {
            ldb::Transaction tx(db);
            const cSQLUtilities queries;
            // The dynaset is opened on the number just taken and through the class 0 query, which
            // matches the class 0 given to the history below.
            ldb::Recordset rs = db.openRecordset(queries.GetQueryCollection(kStd0) + u" WHERE 物件番号=?"_qs,
                                                 ldb::RecordsetKind::Dynaset, 0, {no});
            // Each step runs only if the one before it succeeded. The return values differ:
            // TouBukkenAdd gives true on success, AddBunruiHistory gives true on failure, hence
            // the negation.
            bool ok = TouToBukkenWrite(rs, true, true, no, true);
            rs.close();
            ok = ok && TouBukkenAdd(db, no, touNo);
            // A history that could not be written rolls back; its box follows the rollback.
            ok = ok && !mDbUtilities::AddBunruiHistory(no, 0, db);
            if (!ok) {
                // The rollback comes before the list is rebuilt, so the rebuild does not see the
                // half-made property.
                tx.rollback();
                MemberTableMake(touNo, false);
                mShellKt::CloseObjects(db);
                return;
            }
            tx.commit();
        }
        MemberTableMake(touNo, true);
        RangeShow(touNo, db);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"pbSave_Click"_qs, .parent = this, .warnLevel = true});
        return;
    }
    // The rebuilt list may place the new member anywhere, so its row is searched by the number's
    // text, starting at row 1 below the header. Without a number column nothing is selected.
    FlexGrid* g = memberGrid();
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (noCol >= 0)
        SelectMemberRow(g->FindRow(n(no), 1, noCol, false, true));
    mLogData::Write(u"物件登録"_qs, u"棟マスタ"_qs, u"物件No-"_qs + n(no));
    MsgBox::show(u"物件を作成しました。\r\n物件マスタから必要項目を入力してください。"_qs, MsgBox::vbInformation, u"物件登録"_qs,
                 this);
}

// Copies the selected member under a new number. The property row and its history are written in
// both modes. With TouEditMode at 1 the copy is also linked to the building and receives map
// position, documents and images; otherwise its number only goes into the work table and no file
// is touched.
void fTouMast::CopyBukken() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(u"物件コピー"_qs, u"棟マスタ"_qs, u"権限なし"_qs);
        MsgBox::show(u"コピーする権限がありません。"_qs, MsgBox::vbCritical, u"物件コピー"_qs, this);
        return;
    }
    FlexGrid* g = memberGrid();
    const int noCol = g->ColIndex(u"物件番号"_qs);
    // A grid with one row holds just the header, and row 0 is that header; in both cases there is
    // nothing to copy and the command ends silently.
    if (g->Rows() <= 1 || noCol < 0 || g->Row() < 1)
        return;
    const qint64 source = qint64(VbConvert::Val(g->TextMatrix(g->Row(), noCol)));
    // Rebuilding the list loses the selection, so the position is kept and selected again
    // afterwards.
    const int keptRow = g->Row();
    const qint64 touNo = shownTouNo();
    const bool editing = TouEditMode == 1;
    WaitPointer cursor;
    qint32 no = -1;
    int cls = 0;
    bool imageRowsCopied = false;
    QList<PublishFlag> publish;
    QList<qint32> member;
    // Both live outside the try block because they are used again after the commit: the journal is
    // bound to this database object, which is closed and then reopened for the last step.
    ldb::Database db;
    FileJournal journal(db, FileJournal::kMainTable);
    try {
        mShellKt::OpenMainDatabase(db);
        {
            ldb::Transaction tx(db);
            const cSQLUtilities queries;
            const QString where = u" WHERE 物件番号=?"_qs;
            ldb::Recordset from = db.openRecordset(queries.GetQueryCollection(kStd0) + where,
                                                   ldb::RecordsetKind::Snapshot, 0, {source});
            if (from.eof()) {
                from.close();
                from = db.openRecordset(queries.GetQueryCollection(kStd1) + where, ldb::RecordsetKind::Snapshot, 0,
                                        {source});
            }
            // Found under neither query, the property was deleted after the list was filled. The
            // transaction is ended and the database closed before the box waits for the user.
            if (from.eof()) {
                from.close();
                tx.rollback();
                mShellKt::CloseObjects(db);
                MsgBox::show(u"物件が削除されているため、コピー出来ません。"_qs, MsgBox::vbCritical, u"物件コピー"_qs, this);
                return;
            }
            // Inside the transaction: a rollback gives the number back.
            no = NewBukkenNo(db);
            if (no < 0) {
                from.close();
                tx.rollback();
                mShellKt::CloseObjects(db);
                return;
            }
            // The source's class selects the query for the new row, so the copy is stored in the
            // same group as its source.
            cls = int(VbConvert::Val(from[u"物件分類"].value().toString()));
            ldb::Recordset to = db.openRecordset(queries.GetQueryCollection(cls == 0 ? kStd0 : kStd1) + where,
                                                 ldb::RecordsetKind::Dynaset, 0, {no});
            to.addNew();
            // The clock is read once, so both date columns agree even when the loop runs across
            // midnight. They use different formats: a two-digit year without time for 登録日, a
            // four-digit year with time for 編集日.
            const QDateTime now = Clock::now();
            // Copies column by column, by name, so a column added to the query is carried over
            // without a change here. The named exceptions are the values that must not be
            // inherited; the two confirmation dates are not assigned at all, so the source's
            // confirmation does not pass to the copy.
            for (int i = 0; i < from.fieldCount(); ++i) {
                const QString column = from.field(i).name();
                if (column == u"物件番号")
                    to[column] = no;
                else if (column == u"登録日")
                    to[column] = now.toString(u"yy/MM/dd"_qs);
                else if (column == u"編集日")
                    to[column] = now.toString(u"yyyy/MM/dd hh:mm:ss"_qs);
                else if (column == u"物件情報更新")
                    to[column] = u"1"_qs;
                else if (column == u"確認日" || column == u"確認予定日")
                    continue;
                else if (!editing && column == u"画像有無コード")
                    to[column] = QString(29, u'0'); // no images go with a copy in a new building
                else if (!editing && column == u"画像公開方式")
                    to[column] = 0;
                else
                    to[column] = from.field(i).value();
            }
            to.update();
            to.close();
            from.close();
            if (editing) {
                if (!TouBukkenAdd(db, no, touNo)) {
                    tx.rollback();
                    mShellKt::CloseObjects(db);
                    return;
                }
            } else {
                db.execute(u"INSERT INTO "_qs + workTable() + u" (物件No) VALUES (?)"_qs, {no});
            }
            // True means failure here, the opposite of TouBukkenAdd above. The rollback also
            // removes the property row and the link or work table row already written.
            if (mDbUtilities::AddBunruiHistory(no, cls, db)) {
                tx.rollback();  // the history's box follows
                mShellKt::CloseObjects(db);
                return;
            }
            if (editing) {
                mDbUtilities::CopyLatLng(db, qint32(source), no);
                // Fills publish and member from the source. The same lists serve as source and
                // target flags in the plan and in the copy below, because the copy keeps the
                // source's image settings.
                ImageTable::Photo_KokaiDataSet(qint32(source), cls, publish, member);
                imageRowsCopied = ImageTable::PhotoData_DBCopy(qint32(source), no);
                // The copy's documents and pictures are owed from the commit on.
                DocumentFiles::RecordFolderCopy(journal, documentsFolder(source), documentsFolder(no));
                if (imageRowsCopied) {
                    // A failure to record the image plan is only logged: the transaction still
                    // commits, and the images are still copied directly after it.
                    try {
                        ImageFiles::RecordPlan(journal, ImageFiles::CopyPlan(qint32(source), no, cls, cls, publish, publish,
                                                                             member, member));
                    } catch (const VbError& e) {
                        Logger().WarnOut(u"CopyBukken: image copies not recorded"_qs, e.number(), e.description());
                    }
                }
            }
            tx.commit();
        }
        if (editing) {
            mLogData::Write(u"物件コピー"_qs, u"棟マスタ"_qs, u"物件No-"_qs + n(no));
            MemberTableMake(touNo, true);
            RangeShow(touNo, db);
            SelectMemberRow(keptRow);
        } else {
            // A new building's list is queried from the work table, leaving out the rows flagged
            // as deleted.
            MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"CopyBukken"_qs, .parent = this, .warnLevel = true});
        return;
    }
    if (!editing)
        return;
    // The files follow the commit: the documents, then the images; what a failure left
    // undone the journal does.
    bool allDone = true;
    // Kept apart from the database block because the commit can no longer be undone. Any failure
    // is shown and remembered in allDone, and control still reaches the journal step below.
    try {
        // CopyFolder reports an error number, 0 for success. Any other value is thrown, so the
        // images are not attempted after a failed documents copy.
        if (const int error = DocumentFiles::CopyFolder(documentsFolder(source), documentsFolder(no)); error != 0)
            throw VbError(error, VbError::describe(error), u"fTouMast.DocumentsFolderCopy"_qs);
        if (imageRowsCopied)
            ImageFiles::Copy(qint32(source), no, cls, cls, publish, publish, member, member);
    } catch (const std::exception& e) {
        allDone = false;
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"CopyBukken"_qs, .parent = this, .warnLevel = true});
    }
    // The connection was closed after the commit, so it is opened again for the journal. done() is
    // called only when both the documents and the images went through.
    try {
        mShellKt::OpenMainDatabase(db);
        if (allDone)
            journal.done();
        else
            journal.finish();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"CopyBukken"_qs, .parent = this, .warnLevel = true});
    }
}

// Deletes the members' rows inside the caller's transaction and returns true on failure, with the
// error already shown; the caller must then roll back. No file is removed here: each member's
// number, flags and image plan go into files, which is to be used only after a result of false,
// since a failure can leave it partly filled.
bool fTouMast::MemberBukkenDelete(ldb::Database& db, const QList<qint64>& members, QList<DeletedMember>& files) {
    try {
        const cSQLUtilities queries;
        const QString where = u" WHERE 物件番号=?"_qs;
        for (const qint64 no : members) {
            ldb::Recordset rs =
                db.openRecordset(queries.GetQueryCollection(kStd0) + where, ldb::RecordsetKind::Dynaset, 0, {no});
            if (rs.eof()) {
                rs.close();
                rs = db.openRecordset(queries.GetQueryCollection(kStd1) + where, ldb::RecordsetKind::Dynaset, 0, {no});
            }
            // One missing property stops the whole batch: with 10, 11 and 12 ticked and 11 gone,
            // 12 is not tried and the caller's rollback restores 10.
            if (rs.eof()) {
                rs.close();
                throw VbError(3021, VbError::describe(3021), u"fTouMast.MemberBukkenDelete"_qs);
            }
            // These helpers receive the open recordset, so it has to stay on the property's row
            // until they are done; that is why the row itself is deleted last.
            mDbUtilities::DeleteSyohiyou(db, rs);
            mDbUtilities::DeleteBunruiHistory(db, rs);
            mDbUtilities::DeleteLatLng(db, rs);
            mDbUtilities::DeletePriceHistory(db, rs);
            mDbUtilities::AddDeleteHistory(db, rs);
            mDbUtilities::AddBukkenDeleteLog(db, rs);
            DeletedMember gone;
            gone.no = qint32(no);
            gone.cls = qint32(VbConvert::Val(rs[u"物件分類"].value().toString()));
            // The flags that say where the files lie, read while the image rows exist.
            ImageTable::Photo_KokaiDataSet(gone.no, gone.cls, gone.publish, gone.member);
            // The plan is also drawn up before DeleteGazoRecords removes the image rows.
            gone.plan = ImageFiles::DeletePlan(gone.no, -1, gone.cls, gone.publish, gone.member);
            mDbUtilities::DeleteGazoRecords(db, rs);
            BukkenLinksDelete(db, no);
            rs.deleteCurrent();
            rs.close();
            files.append(gone);
        }
        return false;
    } catch (const std::exception& e) {
        WriteErrorShow(e);
        return true;
    }
}

void fTouMast::DocumentsFolderDelete(qint32 number) {
    const QString folder = documentsFolder(number);
    // exists() follows links and reports false for one whose target is gone, so isSymLink() is
    // asked too and such a leftover link is still removed. A property without a folder ends here
    // silently.
    if (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink())
        return;
    // A failure is shown but not thrown, so the caller's loop goes on to the next member's folder.
    if (!DocumentFiles::RemoveFolder(folder))
        MsgBox::show(u"エラー番号：75\r\nエラー詳細："_qs + VbError::describe(75), MsgBox::vbExclamation, QString(), this);
}

// Asks for confirmation and, depending on the setting, a password, before the transaction starts,
// so no transaction is held open while the user decides. Every way out before that point leaves
// the data unchanged.
void fTouMast::DeleteBukken() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(u"物件削除"_qs, u"棟マスタ"_qs, u"権限なし"_qs);
        MsgBox::show(u"削除する権限がありません。"_qs, MsgBox::vbCritical, u"物件削除"_qs, this);
        return;
    }
    const qint64 touNo = shownTouNo();
    QList<DeletedMember> files;
    qsizetype count = 0;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        QList<qint64> members;
        {
            // The ticks are read from the work table, not from the grid's selected row, so several
            // members can be deleted at once.
            ldb::Recordset rs = db.openRecordset(u"SELECT 物件No,選択フラグ,削除フラグ FROM "_qs + workTable()
                                                 + u" WHERE 選択フラグ=1"_qs);
            for (; !rs.eof(); rs.moveNext())
                members.append(qint64(VbConvert::Val(rs[u"物件No"].value().toString())));
            rs.close();
        }
        if (members.isEmpty()) {
            mShellKt::CloseObjects(db);
            MsgBox::show(u"一覧から削除する物件を選択してください。"_qs, MsgBox::vbExclamation, u"物件削除"_qs, this);
            return;
        }
        // The second button, No, is the default, and any answer other than Yes ends the command.
        if (MsgBox::show(u"選択された物件を削除します。\r\nよろしいですか？"_qs,
                         MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"物件削除"_qs, this)
            != MsgBox::vbYes) {
            mShellKt::CloseObjects(db);
            return;
        }
        // The password is asked for unless DeletePassword is 1; a refused or cancelled input ends
        // the command.
        if (Setting.DeletePassword != 1 && !PassWord().ShowInput(cPassWord::General)) {
            mShellKt::CloseObjects(db);
            return;
        }
        WaitPointer cursor;
        // The picture removals are owed from the commit on.
        FileJournal journal(db, FileJournal::kMainTable);
        {
            ldb::Transaction tx(db);
            // True means failure. The message was already shown there, so only the rollback and
            // the closing remain.
            if (MemberBukkenDelete(db, members, files)) {
                tx.rollback();
                mShellKt::CloseObjects(db);
                return;
            }
            // The plans are recorded before the commit, so the removals are already noted when the
            // rows disappear. as_const keeps the loop from detaching the list.
            for (const DeletedMember& gone : std::as_const(files))
                ImageFiles::RecordPlan(journal, gone.plan);
            tx.commit();
        }
        count = members.size();
        mLogData::Write(u"物件削除"_qs, u"棟マスタ"_qs, u"削除件数 "_qs + n(count) + u"件"_qs);
        // The files follow the commit.
        try {
            // Caught in its own block: pictures that could not be removed are reported, but the
            // documents folders are still deleted and the list is still refreshed.
            if (journal.finish().failed > 0)
                throw VbError(75, VbError::describe(75), u"cImageObject.Delete"_qs);
        } catch (const std::exception& e) {
            showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"DeleteBukken"_qs, .parent = this, .warnLevel = true});
        }
        // The list is complete at this point, one entry per deleted member, because a failed batch
        // has already returned.
        for (const DeletedMember& gone : files)
            DocumentsFolderDelete(gone.no);
        MemberTableMake(touNo, false);
        RangeShow(touNo, db);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"DeleteBukken"_qs, .parent = this, .warnLevel = true});
    }
}

// Reads the selected member's row into the form's fields, then sets which of them can be edited.
// An error while reading returns before the fields are enabled or locked.
void fTouMast::ReflectTou() {
    FlexGrid* g = memberGrid();
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (g->Rows() <= 1 || noCol < 0 || g->Row() < 1)
        return;
    const qint64 no = g->TextMatrix(g->Row(), noCol).toLongLong();
    // Only an existing building asks first, with No as the default; in a new one the fields are
    // overwritten without a question.
    if (TouEditMode == 1
        && MsgBox::show(u"物件番号【"_qs + QString::number(no)
                            + u"】のデータを棟のデータとして反映させます。\r\n棟データが既に入力済みの場合は上書きされてしまいます。\r\nよろしいですか？"_qs,
                        MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2, u"棟データ変更確認"_qs, this)
               == MsgBox::vbNo)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const cSQLUtilities queries;
        // The member's class is not known here, so lst0 is tried and then lst1. The loop stops at
        // the first query that has the number, so the fields are filled at most once.
        for (const QString& base : {u"lst0"_qs, u"lst1"_qs}) {
            ldb::Recordset rs = db.openRecordset(queries.GetQueryCollection(base) + u" WHERE 物件番号=?"_qs,
                                                 ldb::RecordsetKind::Snapshot, 0, {no});
            const bool found = !rs.eof();
            if (found)
                TouDatabaseRead(rs, false);
            rs.close();
            if (found)
                break;
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"ReflectTou"_qs, .parent = this, .warnLevel = true});
        return;
    }
    // Editable fields; the number box and empty station boxes locked in grey.
    FieldEnableSet(0);
    auto lock = [](QWidget* w) {
        w->setEnabled(false);
        VbControl::setBackColor(w, VbControl::bgr(0xE0, 0xE0, 0xE0));
    };
    // The number box identifies the building for the other commands through shownTouNo(), so it
    // must not be edited.
    lock(ctl(u"txtTouNo"_qs));
    // Of the three station boxes, those the member filled stay editable. If only the first has
    // text, boxes 1 and 2 are locked.
    for (int i = 0; i < 3; ++i)
        if (auto* station = ctl<VbTextBox>(u"txtStation"_qs, i); station->text().isEmpty())
            lock(station);
}
