// fStpDocument: copy and delete of the checked (or current) documents, the moves of
// the up and down buttons, and OrderChange, which writes the order they leave.

#include "stepmail/documents/fStpDocument.h"

#include <QHash>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Copies, deletes and reorders the documents of the list grid. The up and down buttons change the
// grid alone: they swap two neighbouring rows and mark both in the Action column. OrderChange
// later turns those marks into 表示順 updates, and both copy and delete call it first, so that
// pending moves are written before the list is loaded again. Copy and delete then collect the IDs,
// ask the user, write everything in one transaction and reload the category that was current at
// the start. Database errors are reported where they are caught and come back to the caller as
// false.
const QString kCopyCaption = QStringLiteral("原稿コピー");
const QString kDeleteCaption = QStringLiteral("原稿削除");
const QString kCrLf = QStringLiteral("\r\n");
const QString kUndoNote = QStringLiteral("※ この操作は元に戻せません！！");
const QString kReleaseNote = QStringLiteral("該当のシナリオおよびステップ設定で原稿の解除を行なった後、削除することが出来ます。");
// The prefix "コピー " adds four characters, so 46 + 4 = 50 just fills the column; a title of 47
// would overflow it with the prefix.
constexpr int kCopyTitleLimit = 46;  // longer titles are copied unchanged (the column holds 50)

// Clears the busy flag and gives the command's button back when the command ends.
class CommandScope {
public:
    // Holds a reference to the caller's busy flag, so the scope must not outlive the window that
    // owns it.
    CommandScope(bool& busy, QPushButton* button, std::function<bool()> hasCurrentRow)
        : m_busy(busy), m_button(button), m_hasCurrentRow(std::move(hasCurrentRow)) {
        m_button->setEnabled(false);
        m_busy = true;
    }
    // Runs on each way out of the command, early returns included. The current row is asked for
    // afresh, because a reload may have left the list without one, and then the button has to stay
    // disabled.
    ~CommandScope() {
        m_button->setEnabled(m_hasCurrentRow());
        m_busy = false;
    }

private:
    bool& m_busy;
    QPushButton* m_button;
    std::function<bool()> m_hasCurrentRow;
};

// Reads a cell or field text as a 32-bit integer. Values beyond the range are clamped before the
// cast, since casting an out-of-range double is undefined: 3000000000 gives 2147483647. A fraction
// is cut toward zero, so 12.9 gives 12.
std::int32_t number(const QString& text) {
    const double v = VbConvert::Val(text);
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(v);
}

// Midnight of the current day: the 更新日時 written by copies and moves carries a date but no time of
// day.
QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

} // namespace

// ---- copy

void fStpDocument::pbCopy_Click() {
    FlexGrid* g = m_fgDocumentList;
    // Row 0 is the header, so a data row starts at 1. The busy flag stops a second command from
    // starting while a message box of the first is open.
    if (g->Redraw() == 0 || m_busy || g->Rows() <= 1 || currentDataRow(g) < 1)
        return;
    CommandScope scope(m_busy, m_pbCopy, [g] { return currentDataRow(g) >= 1; });
    // Must come before the rows are read and the list reloaded: until this call the moves exist in
    // the grid alone.
    OrderChange();
    const int current = currentDataRow(g);
    const std::int32_t category = cellNumber(g, current, QStringLiteral("区分ID"));
    // The count decides the wording of the question; the rows to copy come from commandRows.
    const int checked = mStepmailHelper::CountCheckedRows(*g, QStringLiteral("選択"));
    QList<std::int32_t> ids;
    for (int row : commandRows())
        ids << cellNumber(g, row, QStringLiteral("原稿ID"));
    const QString prompt = checked > 0
                               ? QStringLiteral("選択した %1 件の原稿をコピーしますか？").arg(checked)
                               : QStringLiteral("原稿「") + cellText(g, current, QStringLiteral("タイトル"))
                                     + QStringLiteral("」をコピーしますか？");
    if (MsgBox::show(prompt, MsgBox::vbQuestion | MsgBox::vbYesNo, kCopyCaption, this)
        != MsgBox::vbYes)
        return;
    if (CopyStepmailData(ids))
        RefreshDocument(category, DocumentTarget);
}

// Copies all the given documents or none. An ID without a row for this store is passed over and
// does not count as a failure, so true does not mean that each ID produced a copy.
bool fStpDocument::CopyStepmailData(const QList<std::int32_t>& ids) {
    ldb::Database db;
    try {
        openDatabase(db);
        const std::int32_t store = mStepmailHelper::StoreNumber();
        {
            // Begun immediate: each copy's 表示順 is read and taken in one write.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            for (std::int32_t id : ids) {
                ldb::Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT * FROM ステップ原稿マスタ WHERE 原稿ID=? AND 分割番号=?"),
                    ldb::RecordsetKind::Snapshot, 0, {id, store});
                if (rs.eof())
                    continue;
                const QString title = rs[u"タイトル"].text();
                // The values are bound by position and must keep the order of the INSERT's column
                // list. 原稿ID is not among them, so the copy does not take over the ID of its
                // source. The next 表示順 is asked for once per copy, inside the transaction, so it
                // can take the copies already inserted into account.
                const QVariantList values{
                    number(rs[u"区分ID"].text()),
                    number(rs[u"メール対象"].text()),
                    number(rs[u"メール形式"].text()),
                    title.size() <= kCopyTitleLimit ? QStringLiteral("コピー ") + title : title,
                    rs[u"件名テキスト"].text(),
                    rs[u"本文テキスト"].text(),
                    mStepmailHelper::GetNextDocumentOrder(db),
                    store,
                    today(),
                    WindowsUserName()};
                rs.close();
                db.execute(QStringLiteral("INSERT INTO ステップ原稿マスタ (区分ID,メール対象,メール形式,タイトル,件名テキスト,"
                                          "本文テキスト,表示順,分割番号,更新日時,更新者) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                           values);
            }
            tx.commit();
        }
        // The inner block has already ended the transaction here, so the database is not closed
        // underneath it.
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        // The transaction's scope has rolled every copy of the run back.
        try {
            mShellKt::CloseObjects(db);
        } catch (const AppError&) {
            // If closing fails too, the handle is dropped and the second error swallowed, so that
            // the first one is what gets reported.
            db = {};
        }
        reportError(e, QStringLiteral("CopyStepmailData"), QStringLiteral("保存失敗"), true);
        return false;
    }
}

// ---- delete

void fStpDocument::pbDelete_Click() {
    FlexGrid* g = m_fgDocumentList;
    if (g->Redraw() == 0 || m_busy || g->Rows() <= 1 || currentDataRow(g) < 1)
        return;
    CommandScope scope(m_busy, m_pbDelete, [g] { return currentDataRow(g) >= 1; });
    OrderChange();
    const int current = currentDataRow(g);
    const std::int32_t category = cellNumber(g, current, QStringLiteral("区分ID"));
    const int checked = mStepmailHelper::CountCheckedRows(*g, QStringLiteral("選択"));
    QList<std::int32_t> ids;
    // Titles are kept by ID because the closing message about documents left in place is built
    // after the reload, when the old rows can no longer be relied on.
    QHash<std::int32_t, QString> titles;
    QString prompt;
    try {
        if (checked > 0) {
            ldb::Database db;
            openDatabase(db);
            const QList<int> rows = commandRows();
            for (int row : rows) {
                const std::int32_t id = cellNumber(g, row, QStringLiteral("原稿ID"));
                titles.insert(id, cellText(g, row, QStringLiteral("タイトル")));
                // Documents in use are left out here, before the question. With five checked and
                // two in use, ids holds three and rows five, which selects the prompt that names
                // three and explains the rest.
                if (GetUseCount(id, &db) == 0)
                    ids << id;
            }
            mShellKt::CloseObjects(db);
            if (ids.isEmpty()) {
                MsgBox::show(QStringLiteral("選択した原稿は配信原稿として使用されているため削除することが出来ません。") + kCrLf
                                 + kReleaseNote,
                             MsgBox::vbExclamation | MsgBox::vbOKOnly, kDeleteCaption, this);
                return;
            }
            if (ids.size() < rows.size())
                prompt = QStringLiteral("削除可能な %1 件の原稿を削除しますか？").arg(ids.size()) + kCrLf + kCrLf + kUndoNote
                         + kCrLf + kCrLf
                         + QStringLiteral("選択した原稿の一部は配信原稿として使用されているため選択対象から外しました。")
                         + kCrLf + kReleaseNote;
            else
                prompt = QStringLiteral("選択した %1 件の原稿を削除しますか？").arg(rows.size()) + kCrLf + kCrLf + kUndoNote;
        } else {
            const std::int32_t id = cellNumber(g, current, QStringLiteral("原稿ID"));
            const QString title = cellText(g, current, QStringLiteral("タイトル"));
            titles.insert(id, title);
            if (GetUseCount(id) > 0) {
                MsgBox::show(QStringLiteral("原稿「") + title
                                 + QStringLiteral("」は配信原稿として使用されているため削除することが出来ません。") + kCrLf
                                 + kReleaseNote,
                             MsgBox::vbExclamation | MsgBox::vbOKOnly, kDeleteCaption, this);
                return;
            }
            ids << id;
            prompt = QStringLiteral("原稿「") + title + QStringLiteral("」を削除しますか？") + kCrLf + kCrLf + kUndoNote;
        }
    } catch (const AppError& e) {
        reportError(e, QStringLiteral("pbDelete_Click"));
        return;
    }
    // Both questions have No as the default button, so pressing Enter twice deletes nothing.
    if (MsgBox::show(prompt, MsgBox::vbQuestion | MsgBox::vbYesNo | MsgBox::vbDefaultButton2, kDeleteCaption, this)
        != MsgBox::vbYes)
        return;
    if (MsgBox::show(QStringLiteral("本当によろしいですか？"),
                     MsgBox::vbExclamation | MsgBox::vbYesNo | MsgBox::vbDefaultButton2, kDeleteCaption, this)
        != MsgBox::vbYes)
        return;
    // Receives the documents that came into use after the count above, while the questions were
    // open.
    QList<std::int32_t> kept;
    if (!DeleteStepmailData(ids, &kept))
        return;
    RefreshDocument(category, DocumentTarget);
    if (kept.isEmpty())
        return;
    QString names;
    for (std::int32_t id : kept)
        names += QStringLiteral("・「") + titles.value(id) + QStringLiteral("」") + kCrLf;
    MsgBox::show(QStringLiteral("次の原稿は削除の間に配信原稿として使用されたため削除しませんでした。") + kCrLf + names
                     + kReleaseNote,
                 MsgBox::vbExclamation | MsgBox::vbOKOnly, kDeleteCaption, this);
}

// Counts the uses again inside the transaction, because the caller's count is out of date once the
// user has answered. A document now in use goes to kept and the others are still deleted, so true
// with a filled kept means a partial deletion. kept may be null.
bool fStpDocument::DeleteStepmailData(const QList<std::int32_t>& ids, QList<std::int32_t>* kept) {
    ldb::Database db;
    try {
        openDatabase(db);
        {
            // Begun immediate: nobody can put a document into use between its count
            // and its delete.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            for (std::int32_t id : ids) {
                if (GetUseCount(id, &db) > 0) {
                    if (kept)
                        *kept << id;
                    continue;
                }
                db.execute(QStringLiteral("DELETE FROM ステップ原稿マスタ WHERE 原稿ID=?"), {id});
            }
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        // The rollback has undone every delete of the run, so a partial list of kept documents
        // would mislead the caller.
        if (kept)
            kept->clear();
        try {
            mShellKt::CloseObjects(db);
        } catch (const AppError&) {
            db = {};
        }
        reportError(e, QStringLiteral("DeleteStepmailData"), {}, true);
        return false;
    }
}

// ---- moves

namespace {

// Expects neighbouring rows, for which moving one row is the same as swapping two. The order
// numbers are swapped first so that they stay with their positions: moving row 3 (number 30) above
// row 2 (number 20) gives the moved row 20 and the other 30, and the list still reads 20, 30 from
// the top.
void exchangeRows(FlexGrid* g, int row, int other) {
    const int orderCol = g->ColIndex(QStringLiteral("原稿表示順"));
    const int actionCol = g->ColIndex(QStringLiteral("Action"));
    const QString a = g->TextMatrix(row, orderCol);
    g->setTextMatrix(row, orderCol, g->TextMatrix(other, orderCol));
    g->setTextMatrix(other, orderCol, a);
    // Sets the lowest bit and keeps the others: an Action of 2 becomes 3. OrderChange looks for
    // values of 1 or more.
    for (int r : {row, other})
        g->setTextMatrix(r, actionCol, QString::number(number(g->TextMatrix(r, actionCol)) | 1));
    const int col = g->Col();
    g->setRowPosition(row, other);
    // The selection follows the moved document, so repeated clicks carry it on. Column 0 is
    // avoided by falling back to column 1.
    g->Select(other, col >= 1 ? col : 1);
    g->ShowCell(row, col >= 1 ? col : 1);
}

} // namespace

void fStpDocument::pbUp_Click() {
    FlexGrid* g = m_fgDocumentList;
    const int row = currentDataRow(g);
    // The first data row has just the header above it and cannot move up.
    if (g->Redraw() == 0 || g->Rows() <= 1 || row <= 1)
        return;
    // Drawing is off during the exchange so that the half-swapped rows are not painted.
    g->setRedraw(0);
    exchangeRows(g, row, row - 1);
    g->setRedraw(2);
}

void fStpDocument::pbDown_Click() {
    FlexGrid* g = m_fgDocumentList;
    const int row = currentDataRow(g);
    // The last row, Rows() - 1, has nothing below it to change places with.
    if (g->Redraw() == 0 || row < 1 || row >= g->Rows() - 1)
        return;
    g->setRedraw(0);
    exchangeRows(g, row, row + 1);
    g->setRedraw(2);
}

// ---- the display order

bool fStpDocument::OrderChange() {
    FlexGrid* g = m_fgDocumentList;
    const int actionCol = g->ColIndex(QStringLiteral("Action"));
    const int orderCol = g->ColIndex(QStringLiteral("原稿表示順"));
    bool marked = false;
    // One marked row is enough to go on; without any, the method succeeds without opening the
    // database.
    for (int r = 1; r < g->Rows() && !marked; ++r)
        marked = number(g->TextMatrix(r, actionCol)) >= 1;
    if (!marked)
        return true;

    // The listed rows keep the set of 表示順 values they were loaded with, ascending
    // in list order, made strictly rising so that equal values cannot tie: documents
    // of other categories keep their numbers and a reload shows the user's order.
    QList<std::int32_t> values;
    for (int r = 1; r < g->Rows(); ++r)
        values << number(g->TextMatrix(r, orderCol));
    std::sort(values.begin(), values.end());
    // Each value is raised to at least one more than its predecessor: 10, 10, 11, 20 becomes 10,
    // 11, 12, 20. Rows nobody moved can therefore get a new number too. values[r - 1] belongs to
    // grid row r.
    for (int i = 1; i < values.size(); ++i)
        values[i] = std::max(values[i], values[i - 1] + 1);

    ldb::Database db;
    try {
        openDatabase(db);
        {
            ldb::Transaction tx(db);
            for (int r = 1; r < g->Rows(); ++r) {
                const std::int32_t value = values[r - 1];
                // The cell's data holds the stored number, while a move swaps the displayed text
                // alone. In the 20 and 30 example the moved row has data 30 and value 20, so it is
                // written; rows whose number is unchanged keep their 更新日時 and 更新者.
                if (g->CellData(r, orderCol).toInt() == value)
                    continue;
                db.execute(QStringLiteral("UPDATE ステップ原稿マスタ SET 表示順=?,更新日時=?,更新者=? WHERE 原稿ID=?"),
                           {value, today(), WindowsUserName(), cellNumber(g, r, QStringLiteral("原稿ID"))});
            }
            tx.commit();
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        try {
            mShellKt::CloseObjects(db);
        } catch (const AppError&) {
            db = {};
        }
        reportError(e, QStringLiteral("OrderChange"), {}, true);
        return false;
    }
    // The rows now hold what is stored; the marks stay until the list is loaded again.
    for (int r = 1; r < g->Rows(); ++r) {
        // Done after the commit, so a failed run leaves the old data in place and the next call
        // finds the same differences again. After a success the marks remain, but a repeated call
        // writes nothing because data and values agree.
        g->setTextMatrix(r, orderCol, QString::number(values[r - 1]));
        g->setCellData(r, orderCol, values[r - 1]);
    }
    return true;
}
