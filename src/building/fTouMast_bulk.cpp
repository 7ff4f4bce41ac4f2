// fTouMast: the bulk building creation (pbTouCreate): every property of the kind that
// belongs to no building joins the first building whose name matches its own
// (MethodSaveTouAuto: 0 the same name, else a name containing the property's trimmed
// name; the joined building is not marked changed), or becomes the first member of a
// new building made from it (TouCreateFromBukken). One transaction
// per candidate; the candidates are read before the run, so no statement stays open
// while the progress window lets events run.

#include <QApplication>
#include <QPushButton>

#include "building/fTouMast.h"
#include "core/accounts/IStoreContext.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLUtilities.h"
#include "ui/WaitPointer.h"

namespace {

// Turns a building number into the text used for the building code and the log entry.
QString n(qint64 v) { return QString::number(v); }

// One property as read before the run. cls later picks the query that TouCreateFromBukken copies
// from, and name is kept untrimmed because the exact match compares it as stored.
struct Candidate {
    qint64 no = 0;
    int cls = 0;
    QString name;
};

// The first building of the kind whose name matches, or -1.
qint64 matchingBuilding(ldb::Database& db, const QString& name, int kind, int method) {
    // The two values of method differ in more than the operator. With 0 the name goes in as it is,
    // blanks included. Otherwise it is trimmed, escaped and only then put between asterisks, so
    // that just the outer two act as wildcards. The building's name must contain the property's: a
    // property "ABC" finds a building "ABC Tower", but a property "ABC 101" does not find a
    // building "ABC".
    const QString match = method == 0 ? u"棟物件名=?"_qs : u"棟物件名 LIKE ?"_qs;
    const QString value = method == 0 ? name : u'*' + ldb::sqltext::escapeLike(name.trimmed()) + u'*';
    // The ordering makes "first" mean the lowest building number, so repeated runs choose the same
    // building when several match.
    ldb::Recordset tou = db.openRecordset(u"SELECT 棟番号 FROM 棟マスタ WHERE 種別=? AND "_qs + match
                                              + u" ORDER BY 棟番号"_qs,
                                          ldb::RecordsetKind::Snapshot, 0, {kind, value});
    const qint64 touNo = tou.eof() ? -1 : tou[u"棟番号"].value().toLongLong();
    tou.close();
    return touNo;
}

} // namespace

// Builds the 棟マスタ row from the property's row and then links the property to it. It opens no
// transaction itself: on false the caller must roll back, because the building row may already be
// written when the link fails. Exceptions are shown here and turned into false, so one bad
// property does not end the run.
bool fTouMast::TouCreateFromBukken(ldb::Database& db, qint64 bukkenNo, int cls, qint64 touNo) {
    try {
        const cSQLUtilities queries;
        // The property's class decides which standard query supplies the values: 0 reads std0,
        // every other class std1.
        ldb::Recordset property = db.openRecordset(queries.GetQueryCollection(cls == 0 ? u"std0"_qs : u"std1"_qs)
                                                       + u" WHERE 物件番号=?"_qs,
                                                   ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        if (property.eof()) {
            // Gone meanwhile: no building, and the caller rolls the candidate back.
            property.close();
            return false;
        }
        // touNo is a fresh number, so this is opened for its columns and for adding a row, not to
        // find an existing one.
        ldb::Recordset tou =
            db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=?"_qs, ldb::RecordsetKind::Dynaset, 0, {touNo});
        tou.addNew();
        const QString now = Clock::now().toString(u"yyyy/MM/dd hh:mm:ss"_qs);
        // The building table's columns drive the copy. A column without a branch of its own is
        // read from the property under the same name, so a column added to 棟マスタ needs either a
        // counterpart in the property query or a branch here.
        for (int i = 0; i < tou.fieldCount(); ++i) {
            const QString column = tou.field(i).name();
            // The code starts out as the number in text form: building 125 gets the code "125".
            if (column == u"棟番号" || column == u"棟コード")
                tou[column] = column == u"棟番号" ? QVariant(touNo) : QVariant(n(touNo));
            else if (column == u"登録日" || column == u"更新日時")
                tou[column] = now;
            else if (column == u"棟物件名")
                tou[column] = property[u"物件名"].value();
            else if (column == u"棟物件名フリガナ")
                tou[column] = property[u"物件名フリガナ"].value();
            else if (column == u"棟情報更新")
                tou[column] = 1;
            else if (column.startsWith(u"写真") && column.size() == 3)
                tou[column] = true;
            else if (column == u"メモ" || column == u"備考")
                continue;
            else if (column == u"HP公開")
                tou[column] = false;
            else if (column == u"Webコメント2")
                tou[column] = QString();
            else
                tou[column] = property[column].value();
        }
        tou.update();
        tou.close();
        property.close();
        // Linking comes last, once the new row is stored and both recordsets are closed. Its
        // result decides whether the caller keeps the building.
        return TouBukkenAdd(db, bukkenNo, touNo);
    } catch (const std::exception& e) {
        WriteErrorShow(e);
        return false;
    }
}

void fTouMast::pbTouCreate_Click() {
    auto* button = ctl<QPushButton>(u"pbTouCreate"_qs);
    button->setEnabled(false);
    // Gives the button back on every way out, the early returns included. It is disabled first
    // because the loop below lets events run, and a second click could otherwise start a run
    // inside this one.
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enable{button};
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(u"棟一括作成"_qs, u"棟マスタ"_qs);
        MsgBox::show(u"作成する権限がありません。"_qs, MsgBox::vbCritical, u"棟データ作成"_qs, this);
        return;
    }
    // Outside mode 0 the test is skipped when TouReadFailed is set. CheckModified also returns -1
    // when the check itself fails, so the user is asked in that case too. The default button is
    // No, which returns to the building on screen.
    if ((TouEditMode == 0 || !TouReadFailed) && CheckModified(TouEditMode) == -1
        && MsgBox::show(u"棟物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"_qs,
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"変更内容未登録"_qs, this)
               == MsgBox::vbNo) {
        TouRowFind(ctl<VbTextBox>(u"txtTouNo"_qs)->text().toLongLong(), false);
        return;
    }
    if (MsgBox::show(u"棟データの一括作成を行います。\r\nよろしいですか？"_qs,
                     MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2, u"棟データ作成"_qs, this)
        == MsgBox::vbNo)
        return;
    WaitPointer wait;
    // Declared outside the try so that the handler can close the window. It stays null when there
    // are no candidates; the loop uses it without a test because it then has no pass to make.
    dProgressBox* progress = nullptr;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        QList<Candidate> candidates;
        {
            // Properties come from both tables, 取扱 and 不要, limited to the form's kind. Whether one
            // is already linked is tested later, candidate by candidate.
            ldb::Recordset rs = db.openRecordset(
                u"SELECT 物件番号,物件分類,物件名 FROM T_取扱物件 WHERE 種別=? UNION ALL SELECT 物件番号,物件分類,物件名 FROM T_不要物件 WHERE 種別=?"_qs,
                ldb::RecordsetKind::Snapshot, 0, {Syubetu, Syubetu});
            for (; !rs.eof(); rs.moveNext())
                candidates.append({rs[u"物件番号"].value().toLongLong(), rs[u"物件分類"].value().toInt(),
                                   rs[u"物件名"].value().toString()});
            rs.close();
        }
        if (!candidates.isEmpty()) {
            progress = &dProgressBox::instance();
            // Input is held before the window opens, since processEvents in the loop would
            // otherwise deliver clicks and keys to the form in the middle of the run.
            progress->HoldUserInput();
            progress->OpenWindow(this, u"棟データ作成中・・・"_qs, int(candidates.size()), u"棟データ作成"_qs, false, false);
        }
        int running = 0;
        for (const Candidate& c : candidates) {
            QApplication::processEvents();
            // Counted before any candidate is skipped, so the display reaches the total even when
            // some of them need no work.
            progress->ShowWindow(++running);
            // A nameless property matches nothing and makes no building.
            if (c.name.trimmed().isEmpty())
                continue;
            ldb::Recordset links = db.openRecordset(u"SELECT COUNT(物件番号) AS 件数 FROM 棟物件 WHERE 物件番号=?"_qs,
                                                    ldb::RecordsetKind::Snapshot, 0, {c.no});
            const bool linked = !links.eof() && links[u"件数"].value().toLongLong() != 0;
            links.close();
            if (linked)
                continue;
            // Looked up afresh for each candidate, so buildings made earlier in the run count too.
            // Of two unlinked properties with the same name and no building, the first creates one
            // and the second joins it.
            const qint64 found = matchingBuilding(db, c.name, Syubetu, Setting.MethodSaveTouAuto);
            ldb::Transaction tx(db);
            if (found >= 0) {
                // A link that failed is rolled back and the run goes on.
                if (TouBukkenAdd(db, c.no, found))
                    tx.commit();
                else
                    tx.rollback();
                continue;
            }
            // The number is drawn inside the candidate's transaction. A negative result ends the
            // whole run, not just this candidate; what earlier candidates committed stays.
            const qint32 touNo = NewTouNo(db);
            if (touNo < 0) {
                tx.rollback();
                progress->CloseWindow();
                mShellKt::CloseObjects(db);
                wait.release();
                return;
            }
            // The log entry follows the commit, so it names only buildings that were really
            // stored.
            if (TouCreateFromBukken(db, c.no, c.cls, touNo)) {
                tx.commit();
                mLogData::Write(u"棟一括作成"_qs, u"棟マスタ"_qs, u"棟No-"_qs + n(touNo));
            } else {
                tx.rollback();
            }
        }
        if (progress != nullptr)
            progress->CloseWindow();
        // In mode 1 a stored building is on screen and the run may have given it members, so the
        // list, the fields and the member table are all read again for the number shown. In other
        // modes only the button state is set, which leaves the input on screen alone.
        if (TouEditMode == 1) {
            TouListQuery();
            const qint64 shown = ctl<VbTextBox>(u"txtTouNo"_qs)->text().toLongLong();
            TouRead(shown);
            MemberTableMake(shown, false);
            RangeShow(shown, db);
        } else {
            ButtonStateSet(true, true);
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        if (progress != nullptr)
            progress->CloseWindow();
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"pbSave_Click"_qs, .parent = this,
                      .warnLevel = true});
    }
}
