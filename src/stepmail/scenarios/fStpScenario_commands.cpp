// fStpScenario: the row moves and OrderChange, the test-send requests and the
// deletion of the current or ticked scenarios.

#include "stepmail/scenarios/fStpScenario.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTestCaption = QStringLiteral("シナリオ送信テスト");
const QString kDeleteCaption = QStringLiteral("シナリオ削除");
// Rows of Q_配信顧客履歴 are the steps already sent to a delivery row.
const QString kNoHistory = QStringLiteral(" AND NOT EXISTS (SELECT シナリオID FROM Q_配信顧客履歴 WHERE シナリオID=?)");

QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

std::int32_t cellId(const FlexGrid* g, int row, const QString& key) {
    return std::int32_t(g->TextMatrix(row, g->ColIndex(key)).toLongLong());
}

void closeQuietly(ldb::Database& db) {
    try {
        mShellKt::CloseObjects(db);
    } catch (const AppError&) {
        db = {};
    }
}

void reportError(const AppError& e, const QString& procedure, const QString& title, QWidget* parent) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    showError(e, {.title = title, .lineBreak = kCrLf, .parent = parent});
}

void moveRow(FlexGrid* g, int row, int other) {
    const int orderCol = g->ColIndex(QStringLiteral("シナリオ表示順"));
    const int actionCol = g->ColIndex(QStringLiteral("Action"));
    const QString order = g->TextMatrix(row, orderCol);
    g->setTextMatrix(row, orderCol, g->TextMatrix(other, orderCol));
    g->setTextMatrix(other, orderCol, order);
    for (int r : {row, other})
        g->setTextMatrix(r, actionCol, QString::number(g->TextMatrix(r, actionCol).toInt() | 1));
    const int col = g->Col() >= 1 ? g->Col() : 1;
    g->setRowPosition(row, other);
    g->Select(other, col);
    g->ShowCell(other, col);
}

} // namespace

void fStpScenario::setRowCommands(bool enabled) {
    pbCopy->setEnabled(enabled);
    pbDelete->setEnabled(enabled);
    pbTest->setEnabled(enabled);
}

QList<std::int32_t> fStpScenario::commandIds(int& ticked) const {
    const FlexGrid* g = fgScenarioList;
    ticked = mStepmailHelper::CountCheckedRows(*g, QStringLiteral("選択"));
    QList<std::int32_t> ids;
    if (ticked > 0) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->CellChecked(r, g->ColIndex(QStringLiteral("選択"))) == FlexGrid::Checked)
                ids << cellId(g, r, QStringLiteral("シナリオID"));
    } else {
        ids << cellId(g, g->Row(), QStringLiteral("シナリオID"));
    }
    return ids;
}

// ---- the tick column

void fStpScenario::fgScenarioList_BeforeMouseDown(int button, bool& cancel) {
    if (button != 2)
        return;
    FlexGrid* g = fgScenarioList;
    // A right press on a data row's tick cell is the grid's first (the current cell moves
    // to it, a selection without that row becomes that row); the menu then asks which
    // rows are selected. A right press anywhere else is dropped before the grid acts.
    if (m_fillingScenarios || g->MouseRow() < 1 || g->MouseCol() != g->ColIndex(QStringLiteral("選択"))) {
        cancel = true;
        return;
    }
    QTimer::singleShot(0, this, [this] { ShowPopupMenu(fgScenarioList->SelectedRows().size() > 1); });
}

void fStpScenario::fgScenarioList_MouseUp(int button, int shift) {
    FlexGrid* g = fgScenarioList;
    const int col = g->ColIndex(QStringLiteral("選択"));
    const int row = g->Row();
    if (m_fillingScenarios || m_busy || button != 1 || shift != 0)
        return;
    if (g->MouseRow() >= 1 && g->MouseCol() == col && row >= 1 && g->Col() == col && g->SelectedRows().size() <= 1) {
        m_busy = true;
        g->setCellChecked(row, col, g->CellChecked(row, col) == FlexGrid::Checked ? FlexGrid::Unchecked : FlexGrid::Checked);
        m_busy = false;
    }
}

void fStpScenario::fgScenarioList_MouseMove() {
    FlexGrid* g = fgScenarioList;
    if (m_fillingScenarios || g->Rows() <= 1)
        return;
    const QString key = g->MouseRow() >= 1 && g->MouseCol() >= 1 ? g->ColKey(g->MouseCol()) : QString();
    if (key == u"稼働設定" || key == u"シナリオ設定" || key == u"配信リスト設定")
        g->viewport()->setCursor(Qt::PointingHandCursor);
    else
        g->viewport()->unsetCursor();
}

void fStpScenario::ShowPopupMenu(bool selectedRows, int x, int y) {
    mnuPopup_SelCheckingItem->setVisible(selectedRows);
    mnuPopup_SelUncheckingItem->setVisible(selectedRows);
    mnuPopup_Space->setVisible(selectedRows);
    mnuPopup->popup(x == -1 || y == -1 ? QCursor::pos() : mapToGlobal(QPoint(x, y)));
}

namespace {

// Ticks or unticks the rows, then collapses the selection to row 1's tick cell.
void tick(FlexGrid* g, const QList<int>& rows, int state, bool& busy) {
    const int col = g->ColIndex(QStringLiteral("選択"));
    for (int r : rows)
        if (r >= 1 && r < g->Rows())
            g->setCellChecked(r, col, state);
    const bool was = busy;
    busy = true;
    if (g->Rows() > 1)
        g->Select(1, col);
    busy = was;
}

QList<int> allRows(const FlexGrid* g) {
    QList<int> rows;
    for (int r = 1; r < g->Rows(); ++r)
        rows << r;
    return rows;
}

} // namespace

void fStpScenario::mnuPopup_SelChecking() {
    tick(fgScenarioList, fgScenarioList->SelectedRows(), FlexGrid::Checked, m_busy);
}

void fStpScenario::mnuPopup_SelUnchecking() {
    tick(fgScenarioList, fgScenarioList->SelectedRows(), FlexGrid::Unchecked, m_busy);
}

void fStpScenario::mnuPopup_AllChecking() {
    if (fgScenarioList->Rows() > 1)
        setRowCommands(true);
    tick(fgScenarioList, allRows(fgScenarioList), FlexGrid::Checked, m_busy);
}

void fStpScenario::mnuPopup_AllUnchecking() {
    if (fgScenarioList->Rows() > 1)
        setRowCommands(false);
    tick(fgScenarioList, allRows(fgScenarioList), FlexGrid::Unchecked, m_busy);
}

// ---- moves and the display order

void fStpScenario::pbUp_Click() {
    FlexGrid* g = fgScenarioList;
    const int row = g->Row();
    if (m_fillingScenarios || g->Rows() <= 1 || row <= 1)
        return;
    g->setRedraw(0);
    moveRow(g, row, row - 1);
    g->setRedraw(2);
}

void fStpScenario::pbDown_Click() {
    FlexGrid* g = fgScenarioList;
    const int row = g->Row();
    if (m_fillingScenarios || g->Rows() <= 1 || row < 1 || row >= g->Rows() - 1)
        return;
    g->setRedraw(0);
    moveRow(g, row, row + 1);
    g->setRedraw(2);
}

bool fStpScenario::OrderChange() {
    FlexGrid* g = fgScenarioList;
    const int actionCol = g->ColIndex(QStringLiteral("Action"));
    const int orderCol = g->ColIndex(QStringLiteral("シナリオ表示順"));
    QList<int> marked;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, actionCol).toInt() >= 1) {
            g->setTextMatrix(r, orderCol, QString::number(r));
            marked << r;
        }
    if (marked.isEmpty())
        return true;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        {
            ldb::Transaction tx(db);
            const QVariant stamp = today(), user = WindowsUserName();
            for (int r : marked)
                db.execute(QStringLiteral("UPDATE シナリオマスタ SET 表示順=?,更新日時=?,更新者=? WHERE シナリオID=?"),
                           {r, stamp, user, cellId(g, r, QStringLiteral("シナリオID"))});
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        closeQuietly(db);
        reportError(e, QStringLiteral("OrderChange"), QString(), this);
        return false;
    }
}

// ---- test sends

void fStpScenario::pbTest_Click() {
    FlexGrid* g = fgScenarioList;
    if (m_fillingScenarios || m_busy || g->Rows() <= 1 || g->Row() < 1)
        return;
    pbTest->setEnabled(false);
    m_busy = true;
    OrderChange();
    int ticked = 0;
    const QList<std::int32_t> ids = commandIds(ticked);
    const QString prompt =
        ticked > 0 ? QStringLiteral("選択した %1 件のシナリオの送信テストを実行します。よろしいですか？").arg(ticked)
                   : QStringLiteral("シナリオ「") + g->TextMatrix(g->Row(), g->ColIndex(QStringLiteral("シナリオ名")))
                         + QStringLiteral("」の送信テストを実行します。よろしいですか？");
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion, kTestCaption, this) == MsgBox::vbYes
        && WriteStepmailTest(ids)) {
        MsgBox::show(QStringLiteral("シナリオ送信テストを実行しました。") + kCrLf + kCrLf
                         + QStringLiteral("※　配信スケジュールによっては直ちに送信されない場合があります。"),
                     MsgBox::vbInformation | MsgBox::vbOKOnly, kTestCaption, this);
        mnuPopup_AllUnchecking();
    }
    pbTest->setEnabled(true);
    m_busy = false;
}

bool fStpScenario::WriteStepmailTest(const QList<std::int32_t>& ids) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const QVariant store = mStepmailHelper::StoreNumber(), user = WindowsUserName();
        {
            ldb::Transaction tx(db);
            for (std::int32_t id : ids) {
                QList<QVariant> steps;
                ldb::Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT シナリオID, ステップNo FROM Q_シナリオステップ WHERE シナリオID=? "
                                   "AND シナリオ削除フラグ=False AND ステップ削除フラグ=False"),
                    ldb::RecordsetKind::Snapshot, 0, {id});
                for (; !rs.eof(); rs.moveNext())
                    steps << rs[u"ステップNo"].value();
                rs.close();
                for (const QVariant& step : steps) {
                    const QDateTime now = Clock::now();
                    db.execute(QStringLiteral("INSERT INTO ステップ送信テスト (シナリオID,ステップNo,テスト日時,分割番号,更新日時,更新者) "
                                              "VALUES (?,?,?,?,?,?)"),
                               {id, step, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())),
                                store, QDateTime(now.date(), QTime(0, 0)), user});
                }
            }
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        closeQuietly(db);
        reportError(e, QStringLiteral("WriteStepmailTest"), QStringLiteral("保存失敗"), this);
        return false;
    }
}

// ---- deletion

void fStpScenario::pbDelete_Click() {
    FlexGrid* g = fgScenarioList;
    if (m_fillingScenarios || m_busy || g->Rows() <= 1 || g->Row() < 1)
        return;
    pbDelete->setEnabled(false);
    m_busy = true;
    OrderChange();
    const std::int32_t category = cellId(g, g->Row(), QStringLiteral("区分ID"));
    int ticked = 0;
    const QList<std::int32_t> ids = commandIds(ticked);
    const QString prompt =
        (ticked > 0 ? QStringLiteral("選択した %1 件のシナリオを削除しますか？").arg(ticked)
                    : QStringLiteral("シナリオ「") + g->TextMatrix(g->Row(), g->ColIndex(QStringLiteral("シナリオ名")))
                          + QStringLiteral("」を削除しますか？"))
        + kCrLf + kCrLf + QStringLiteral("※ この操作は元に戻せません！！") + kCrLf
        + QStringLiteral("　 このシナリオの配信リストも同時に削除されます。");
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kDeleteCaption, this)
            == MsgBox::vbYes
        && MsgBox::show(QStringLiteral("本当によろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kDeleteCaption, this)
               == MsgBox::vbYes
        && DeleteStepmailData(ids)) {
        RefreshScenario(category);  // disables the row commands until a row is clicked
    } else {
        pbDelete->setEnabled(g->Row() >= 1);
    }
    m_busy = false;
}

bool fStpScenario::DeleteStepmailData(const QList<std::int32_t>& ids) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        bool ok = true;
        {
            // Immediate: no send can be recorded between the history check and the delete.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            for (std::int32_t id : ids) {
                ok = DeleteScenario(db, id) && DeleteCustomer(db, id);
                if (!ok)
                    break;
            }
            if (ok)
                tx.commit();
        }
        mShellKt::CloseObjects(db);
        return ok;
    } catch (const AppError& e) {
        closeQuietly(db);
        reportError(e, QStringLiteral("DeleteStepmailData"), QString(), this);
        return false;
    }
}

bool fStpScenario::DeleteScenario(ldb::Database& db, std::int32_t id) {
    db.execute(QStringLiteral("DELETE FROM シナリオマスタ WHERE シナリオID=?") + kNoHistory, {id, id});
    db.execute(QStringLiteral("DELETE FROM ステップマスタ WHERE シナリオID=?") + kNoHistory, {id, id});
    db.execute(QStringLiteral("DELETE FROM ルールシナリオ WHERE シナリオID=?"), {id});
    db.execute(QStringLiteral("UPDATE シナリオマスタ SET 削除フラグ=True,更新日時=?,更新者=? WHERE シナリオID=?"),
               {today(), WindowsUserName(), id});
    return true;
}

bool fStpScenario::DeleteCustomer(ldb::Database& db, std::int32_t id) {
    QList<QVariant> lists;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客リストID FROM 配信顧客リスト WHERE シナリオID=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {id});
    for (; !rs.eof(); rs.moveNext())
        lists << rs[u"顧客リストID"].value();
    rs.close();
    const QVariant stamp = today(), user = WindowsUserName();
    for (const QVariant& list : lists)
        db.execute(QStringLiteral("DELETE FROM 配信予定リスト WHERE 顧客リストID=?"), {list});
    for (const QVariant& list : lists) {
        db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE シナリオID=? AND 顧客リストID=? AND NOT EXISTS "
                                  "(SELECT 顧客リストID FROM Q_配信顧客履歴 WHERE シナリオID=? AND 顧客リストID=?)"),
                   {id, list, id, list});
        db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 削除フラグ=True,更新日時=?,更新者=? "
                                  "WHERE シナリオID=? AND 顧客リストID=?"),
                   {stamp, user, id, list});
    }
    return true;
}
