// Registration of the publish settings and comments, apply to all, the image record
// check, the file-stamp update, delete all with its backup and delete selected.
//
// A registration writes the rows in one transaction, then moves the files whose folder
// changes; a failed move puts the moved files back and rolls the rows back, so rows and
// files always agree.

#include "photo/fPictMast.h"

#include "core/config/cImageObject.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/ImageFiles.h"
#include "image/cImageKit.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSet>
#include <QToolButton>

namespace {

// Breaks are dropped without a space in their place, so "a", CR, LF, "b" is stored as "ab".
QString noLineBreaks(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Callers pass the bare method name, because the class prefix is added here.
void showFailure(const std::exception& e, const QString& title, const char* procedure) {
    showError(e, {.title = title, .procedure = QStringLiteral("fPictMast.") + QLatin1String(procedure)});
}

} // namespace

// Builds the path from the flags stored in the row, so it points to where the file lies before any
// change. When slot is given, it also receives the slot number, which saves the caller a second
// lookup.
QString fPictMast::RowImagePath(const ImageRow& r, qint32* slot) const {
    const cImageObject& store = ImageObject();
    // Turns category and display order into a slot number. ApplyChanges goes the other way with
    // Photo_GroupGet and Photo_OrderNumber to find the row of a slot.
    const qint32 folder = store.PictureFolder(qint16(CurrentCategory), r.order).toInt();
    if (slot)
        *slot = folder;
    return store.ImagePath(m_request.Thums_BukkenNo, folder, m_request.Thums_Bunrui, publishFlag(r.published), r.member);
}

// For "12p5.jpg" the first "p" is at index 2, "5.jpg" is left behind it, and the result is slot 5,
// provided that slot belongs to the current category.
std::optional<qint32> fPictMast::SlotOfFileName(const QString& fileName) const {
    // The part behind the first "p", without ".jpg": a slot of the kind shown, else none.
    const int p = fileName.indexOf(QLatin1Char('p'));
    if (p < 0)
        return std::nullopt;
    QString part = fileName.mid(p + 1);
    if (part.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        part.chop(4);
    bool ok = false;
    const int slot = part.toInt(&ok);
    // The digit test refuses text such as "+5" or a leading blank, which a number conversion can
    // accept but which is no slot name.
    if (!ok || slot < 0 || part.isEmpty() || !part.at(0).isDigit())
        return std::nullopt;
    if (ImageObject().Photo_GroupGet(slot) != CurrentCategory)
        return std::nullopt;
    return slot;
}

// Writes the rows and moves the files for all given changes, or throws after undoing its moves.
// The old flags in each change must match the file's present place, since both the move and its
// undo are worked out from them.
void fPictMast::ApplyChanges(const QList<PublishChange>& changes) {
    const cImageObject& store = ImageObject();
    const qint32 number = m_request.Thums_BukkenNo;
    const qint32 cls = m_request.Thums_Bunrui;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // A file changes place only when the publish flag flips or member crosses between zero and
    // non-zero. A change of comment alone, or of member from 2 to 1, updates the row and leaves
    // the file where it is.
    const auto moves = [](const PublishChange& c) {
        return c.oldPublished != c.newPublished || (c.oldMember != 0) != (c.newMember != 0);
    };
    // The files move before the rows' commit; until it, each is owed back to where the
    // stored rows put it (committed first, removed with the rows): a process killed in
    // between has them moved back at the next start.
    FileJournal back(db, FileJournal::kMainTable);
    {
        QList<ImageFiles::PlannedFile> plan;
        for (const PublishChange& c : changes)
            if (moves(c))
                plan << ImageFiles::MovingThumsPlan(number, c.slot, cls, publishFlag(c.newPublished), c.newMember,
                                                    publishFlag(c.oldPublished), c.oldMember);
        if (!plan.isEmpty()) {
            // This transaction is separate and ends before the first file moves. If the entries
            // were written in the row transaction below, a killed process would lose them together
            // with the rows.
            ldb::Transaction owed(db);
            for (const ImageFiles::PlannedFile& p : std::as_const(plan)) {
                // The arguments are reversed on purpose: the journal records the way back, from
                // the new place to the old one.
                if (p.isMove())
                    back.addMove(p.to, p.from);
                else if (!p.layout.isEmpty())
                    back.addReference(p.layout, p.to, p.from);  // the layout names the old place again
            }
            owed.commit();
        }
    }
    ldb::Transaction tx(db);
    // All rows are updated before any file moves, so a failing UPDATE leaves the method with the
    // files untouched.
    for (const PublishChange& c : changes)
        db.execute(QStringLiteral("UPDATE 画像マスタ SET 公開=?, 画像公開=?, コメント=?, 簡易コメント=? "
                                  "WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                   {c.newPublished ? 1 : 0, c.newMember, noLineBreaks(c.comment), noLineBreaks(c.shortComment), number,
                    store.Photo_GroupGet(c.slot), store.Photo_OrderNumber(c.slot)});
    // Holds pointers into the caller's list, which stays valid because changes is not modified
    // here.
    QList<const PublishChange*> moved;
    try {
        for (const PublishChange& c : changes) {
            if (!moves(c))
                continue;
            ImageFiles::MovingThumsData(number, c.slot, cls, publishFlag(c.newPublished), c.newMember,
                                        publishFlag(c.oldPublished), c.oldMember);
            // Noted only after the move has returned. If the third of three moves throws, the list
            // holds the first two, and just those are undone.
            moved << &c;
        }
        // Clearing the journal inside the row transaction ties the two together: either the new
        // rows stand and nothing is owed, or the commit fails and the entries are still there.
        back.done();   // leaves with the commit
        tx.commit();
    } catch (...) {
        // Undoes the moves last to first, with the old and new flags swapped. Each one has its own
        // catch, so one file that can't be moved back doesn't keep the others from returning.
        for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
            const PublishChange& c = **it;
            try {
                ImageFiles::MovingThumsData(number, c.slot, cls, publishFlag(c.oldPublished), c.oldMember,
                                            publishFlag(c.newPublished), c.newMember);
            } catch (...) {
            }
        }
        // The rollback must come before done(): it also takes back a done() made inside the
        // transaction, and the call below then clears the entries outside it.
        tx.rollback();
        try {
            back.done();   // the files are back (a move that failed never left)
        } catch (...) {
        }
        // Passes on the original error, not one from the undo, so the caller reports what really
        // stopped the registration.
        throw;
    }
}

// Pairs the wanted flags with the stored state of the slot. The stored comments are carried over
// because ApplyChanges writes both comment columns every time; left empty, they would erase the
// text.
fPictMast::PublishChange fPictMast::changeOf(qint32 slot, bool published, qint32 member) const {
    PublishChange c;
    c.slot = slot;
    c.newPublished = published;
    c.newMember = member;
    if (const std::optional<ImageRow> row = ReadSlotRow(slot)) {
        c.oldPublished = row->published;
        c.oldMember = row->member != 0 ? 1 : 0;
        c.comment = row->comment;
        c.shortComment = row->shortComment;
    } else {
        // Without a row the old place comes from the request's own settings: published when
        // Thums_HpKokai is 1, member when Thums_Kokai is 2.
        c.oldPublished = m_request.Thums_HpKokai == 1;
        c.oldMember = m_request.Thums_Kokai == 2 ? 1 : 0;
    }
    return c;
}

// Collects the changes in one of three ways: all rows of the category, the current grid row, or
// each selected thumbnail. The flags come from the two buttons in every case; the comment boxes
// count only for the single row.
void fPictMast::pbTouroku_Click() {
    const int noted = m_listGrid->Row();
    setEnabled(false);
    const bool published = ctl<QToolButton>(QStringLiteral("srHpopen"))->isChecked();
    const qint32 member = ctl<QToolButton>(QStringLiteral("srPictOpen"))->isChecked() ? 1 : 0;
    const bool all = AllImagesMode;
    QList<PublishChange> changes;
    if (all) {
        // Reads the rows afresh, so the old flags used for the file moves are the stored ones.
        QueryCategoryImages();
        for (const ImageRow& r : m_rows) {
            const qint32 slot = ImageObject().PictureFolder(qint16(CurrentCategory), r.order).toInt();
            PublishChange c = changeOf(slot, published, member);
            c.oldPublished = r.published;
            c.oldMember = r.member != 0 ? 1 : 0;
            changes << c;
        }
    } else if (m_thumbs->IsMultiSelectCount() <= 1) {
        // Grid row 0 is the header. With no data row current, the list stays empty, ApplyChanges
        // has nothing to do and the owner is not told.
        if (noted >= 1 && noted < m_listGrid->Rows()) {
            PublishChange c = changeOf(rowSlot(noted), published, member);
            c.comment = ctl<VbTextBox>(QStringLiteral("txtComment"))->text();
            c.shortComment = ctl<VbTextBox>(QStringLiteral("txtEasy_Comment"))->text();
            changes << c;
        }
    } else {
        // A slot entered twice would be moved twice, the second time from a place the file has
        // already left.
        QSet<qint32> seen;
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem* item = m_list->item(i);
            if (!item->isSelected())
                continue;
            const std::optional<qint32> slot = SlotOfFileName(item->data(cThumsPicture::kItemTag).toString());
            if (!slot || seen.contains(*slot))
                continue;
            seen.insert(*slot);
            changes << changeOf(*slot, published, member);
        }
    }
    QStringList slotTexts;
    bool done = false;
    try {
        ApplyChanges(changes);
        done = true;
        for (const PublishChange& c : changes)
            slotTexts << QString::number(c.slot);
    } catch (const std::exception& e) {
        showFailure(e, QStringLiteral("画像保存"), "pbTouroku_Click");
    }
    // Runs after a failure too, so m_rows shows the flags that are really stored, whether new or
    // rolled back.
    if (all)
        QueryCategoryImages();
    // The test for an empty list also protects changes.last() below, which is reached only when
    // not applying to all.
    if (done && (all || !changes.isEmpty())) {
        ownerGazouCode(m_request.Thums_BukkenNo, all ? 1 : changes.last().slot, QStringLiteral("1"), QStringLiteral("画像保存"), all);
        // The registered slots in their order ("5,6,7"); none after apply to all.
        ownerDragDropAdd(CurrentCategory, true, all ? QString() : slotTexts.join(QLatin1Char(',')));
    }
    setEnabled(true);
}

void fPictMast::pbPhotocheck_Click() {
    setEnabled(false);
    // A true result means the user wants to stay with the unsaved changes, so the check is given
    // up.
    if (ConfirmDiscardChanges()) {
        setEnabled(true);
        return;
    }
    const int answer = MsgBox::show(
        QStringLiteral("重複している画像レコードを削除します。。\r\nこのまま操作を続行すると重複した画像が存在する場合、\r\n"
                       "画像レコードを削除しますがよろしいですか？\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("重複画像レコード調査"));
    if (answer != MsgBox::vbNo) {
        CheckDuplicateRecords();
        if (m_listGrid->Rows() <= 1)
            LoadThumbnails(false);
    }
    setEnabled(true);
}

// For each display order the first row whose file exists is kept and the rest are deleted, even a
// lone row without a file. With rows 10 and 11 at order 1, both having files, and row 12 at order
// 2 without one, 11 and 12 go. Only rows are deleted here, never files.
void fPictMast::CheckDuplicateRecords() {
    bool progress = false;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        struct Row {
            QVariant id;
            qint32 order;
            bool published;
            qint32 member;
        };
        // The rows are copied out and the recordset ends with its block, so none is open on the
        // table when the deletion starts.
        QList<Row> rows;
        {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT ID, 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? "
                               "ORDER BY 種類 ASC,表示順 ASC"),
                ldb::RecordsetKind::Snapshot, 0, {m_request.Thums_BukkenNo, CurrentCategory});
            for (; !rs.eof(); rs.moveNext())
                rows << Row{rs.field(0).value(), qint32(rs.field(1).toLong()), rs.field(2).toLong() != 0,
                            qint32(rs.field(3).toLong())};
        }
        // Each row counts twice, once for the search and once for the deletion: 20 rows give 40
        // steps and no bar, 21 give 42 and a bar.
        const int work = int(rows.size()) * 2;
        progress = work > 40;
        if (progress) {
            // The second pass moves the bar inside the deletion's transaction: no
            // command of another window may run (and join it) meanwhile.
            dProgressBox::instance().HoldUserInput();
            dProgressBox::instance().OpenWindow(this, QStringLiteral("重複画像レコード調査中、削除中です・・・"), work,
                                                QStringLiteral("重複画像レコード調査"));
        }
        const cImageObject& store = ImageObject();
        QSet<QString> marked;
        QSet<qint32> doneOrders;
        for (int i = 0; i < rows.size(); ++i) {
            if (progress)
                dProgressBox::instance().ShowWindow(i);
            const qint32 order = rows[i].order;
            if (doneOrders.contains(order))
                continue;
            // One visit judges all rows of an order, so later rows with the same order are skipped
            // and their files aren't looked up again.
            doneOrders.insert(order);
            bool kept = false;
            for (const Row& r : rows) {
                if (r.order != order)
                    continue;
                const qint32 slot = store.PictureFolder(qint16(CurrentCategory), order).toInt();
                // The path depends on the row's own flags, so two rows of the same order can point
                // to different files, and one may exist while the other doesn't.
                const bool exists = cImageObject::fileExists(
                    store.ImagePath(m_request.Thums_BukkenNo, slot, m_request.Thums_Bunrui, publishFlag(r.published), r.member));
                if (exists && !kept)
                    kept = true;
                else
                    marked.insert(r.id.toString());
            }
        }
        if (!marked.isEmpty()) {
            // The clean-up is one change: all or nothing.
            ldb::Transaction tx(db);
            for (int i = 0; i < rows.size(); ++i) {
                // The bar carries on where the first pass ended: with 25 rows the search covers 0
                // to 24 and the deletion 25 to 49.
                if (progress)
                    dProgressBox::instance().ShowWindow(int(rows.size()) + i);
                if (marked.contains(rows[i].id.toString()))
                    db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE ID=?"), {rows[i].id});
            }
            tx.commit();
        }
    } catch (const std::exception& e) {
        // The bar is closed before the error is shown, and the return below keeps it from being
        // closed twice.
        if (progress)
            dProgressBox::instance().CloseWindow();
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："),
                      .procedure = QStringLiteral("fPictMast.CheckDuplicateRecords")});
        return;
    }
    if (progress)
        dProgressBox::instance().CloseWindow();
}

void fPictMast::pbUpdate_Click() {
    setEnabled(false);
    const int answer = MsgBox::show(
        QStringLiteral("画像ファイルの登録日時を本日の日付に更新します。\r\nこのまま操作を続行すると変更が行われますが、\r\n"
                       "よろしいですか？\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("画像ファイル登録日時変更"));
    if (answer != MsgBox::vbNo)
        TouchImageFiles();
    setEnabled(true);
}

void fPictMast::TouchImageFiles() {
    QueryCategoryImages();
    const bool progress = m_rows.size() > 20;
    if (progress)
        dProgressBox::instance().OpenWindow(this, QStringLiteral("ファイルスタンプ更新中…"), int(m_rows.size()),
                                            QStringLiteral("ファイルスタンプ更新"));
    for (int i = 0; i < m_rows.size(); ++i) {
        if (progress)
            dProgressBox::instance().ShowWindow(i);
        const ImageRow& r = m_rows[i];
        const QString path = RowImagePath(r);
        // Rows whose file is missing are passed over and don't stop the run.
        if (cImageObject::fileExists(path))
            cImageKit::TimeStumpChange(path);
    }
    if (progress)
        dProgressBox::instance().CloseWindow();
}

// Files go into the backup first and rows are deleted afterwards in one transaction, so a database
// error can still be answered by moving the files back.
void fPictMast::DeleteAllImages() {
    QueryCategoryImages();
    if (m_rows.isEmpty())
        return;
    const cImageObject& store = ImageObject();
    // The clock is read once, so the day folder and the file prefix agree even around midnight.
    const QDateTime now = Clock::now();
    const QString folder = AppFolder() + QStringLiteral("Temp\\PhotoAllDel\\") + now.toString(QStringLiteral("yyyyMMdd"))
                           + QLatin1Char('\\') + QString::number(m_request.Thums_BukkenNo) + QLatin1Char('\\');
    QDir().mkpath(AppEnv::nativePath(folder));
    // QFile::rename doesn't overwrite an existing file. The time in the prefix keeps a later run
    // on the same day from meeting the names of an earlier one.
    const QString prefix = now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QLatin1Char('_');
    const bool progress = m_rows.size() >= 20;
    if (progress)
        dProgressBox::instance().OpenWindow(this, QStringLiteral("画像ファイルを削除します・・・"), int(m_rows.size()),
                                            QStringLiteral("全画像削除"));
    // Only rows whose file moved into the backup (or was gone already) are deleted.
    QList<qint32> gone;
    QStringList kept;
    QList<QPair<QString, QString>> moved;  // slot path, backup path
    for (int i = 0; i < m_rows.size(); ++i) {
        if (progress)
            dProgressBox::instance().ShowWindow(i);
        const ImageRow& r = m_rows[i];
        qint32 slot = 0;
        const QString path = RowImagePath(r, &slot);
        if (!cImageObject::fileExists(path)) {
            gone << r.order;
            continue;
        }
        const QString target = folder + prefix + store.ImageName(m_request.Thums_BukkenNo, slot);
        if (QFile::rename(AppEnv::nativePath(path), AppEnv::nativePath(target))) {
            gone << r.order;
            moved << qMakePair(path, target);
        } else
            kept << store.ImageName(m_request.Thums_BukkenNo, slot);
    }
    if (progress)
        dProgressBox::instance().CloseWindow();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (qint32 order : gone)
            db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
                       {m_request.Thums_BukkenNo, CurrentCategory, order});
        tx.commit();
    } catch (const std::exception& e) {
        // The rows stay: their files go back from the backup into their slots, and the
        // owner has nothing to rebuild.
        for (const auto& [path, target] : std::as_const(moved))
            if (!QFile::rename(AppEnv::nativePath(target), AppEnv::nativePath(path)))
                Logger().WarnOut(QStringLiteral("fPictMast.DeleteAllImages: ") + target + QStringLiteral(" を ") + path
                                 + QStringLiteral(" に戻せませんでした"));
        // Shown after the files have been put back, so the message box doesn't hold up the
        // restoring.
        showFailure(e, QStringLiteral("全画像削除"), "DeleteAllImages");
        return;
    }
    // A file that couldn't be moved keeps its row and stays in use; the deletion of the others
    // stands.
    if (!kept.isEmpty())
        MsgBox::show(QStringLiteral("次の画像ファイルを移動できなかったため、削除していません。\r\n") + kept.join(QStringLiteral("\r\n")),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("全画像削除"));
    ownerGazouCode(m_request.Thums_BukkenNo, 1, QStringLiteral("1"), QStringLiteral("画像削除"), true);
    LoadThumbnails(false);
}

void fPictMast::DeleteCheckedImages() {
    // Row and selection count are read before Delete, which can change both.
    const int noted = m_listGrid->Row();
    const int selected = m_thumbs->IsMultiSelectCount();
    if (m_thumbs->Delete(false)) {
        ownerGazouCode(m_request.Thums_BukkenNo, 1, QStringLiteral("1"), QStringLiteral("画像削除"), true);
        ownerDragDropAdd(CurrentCategory, true);
    }
    // Picks the row to show next. An empty list gives 0 and a full reload; no selection, or a
    // noted row beyond the last one, gives 1; otherwise it is the row before, so 5 becomes 4 and 1
    // stays 1.
    int row = 0;
    if (m_list->count() == 0)
        row = 0;
    else if (selected == 0 || m_listGrid->Rows() - 1 < noted)
        row = 1;
    else
        row = noted <= 1 ? 1 : noted - 1;
    if (row == 0) {
        LoadThumbnails(false);
        return;
    }
    // Set only around the selection made by code, so that moving to the next picture isn't treated
    // as the user leaving unsaved changes. It must be cleared again for real clicks.
    SkipChangeCheck = true;
    if (row < m_listGrid->Rows()) {
        const QString key = m_listGrid->TextMatrix(row, m_listGrid->ColIndex(QStringLiteral("Key")));
        m_thumbs->setSelected(key);
        PictMastThumbClick(key);
    }
    SkipChangeCheck = false;
}
