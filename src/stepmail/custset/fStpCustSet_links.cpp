// fStpCustSet: the rule links of the scenario (tab "スケジュールルール連動"): the list
// over fgRelateTbl, choosing rules, the start timing, releasing links (with the
// customers the rule registered) and WriteRelate, the save's step for ルールシナリオ.

#include "stepmail/custset/fStpCustSet.h"

#include <QPushButton>

#include "core/accounts/IStoreContext.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/custset/fStpRelate.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Keeps the scenario's rule links as rows of m_data.fgRelateTbl and shows the live ones in
// fgRelateList. Choosing rules, changing a timing and releasing a link alter just the table, and
// each marks its row in the Action column; the database is written when the save calls WriteRelate
// through the m_data.writeRelate hook. List rows and table rows do not share numbers, since
// released links stay in the table but not in the list, so a list row is traced back by its
// ルールシナリオID with findLink. Releasing a rule also reaches into the customer table, where that
// rule's customers are marked deleted.
QString S(const char16_t* s) { return QString::fromUtf16(s); }
// Pending change of a table row as HiddenGrid bits (New, Changed, Deleted). 0 means nothing to
// write, and a value of Deleted or above is treated as gone.
const QString kAction = QStringLiteral("Action");
const QString kLinkId = QStringLiteral("ルールシナリオID");

// The table row of a link id; 0 when none.
int findLink(const HiddenGrid& t, qint64 id) {
    for (int r = 1; r <= t.rows(); ++r)
        if (t.number(r, kLinkId) == id)
            return r;
    // Table rows count from 1, so 0 is free to mean "none"; callers test for it before they touch
    // the table.
    return 0;
}

} // namespace

void fStpCustSet::connectRelateList() {
    FlexGrid* g = fgRelateList;
    connect(pbRelateSel, &QPushButton::clicked, this, &fStpCustSet::pbRelateSel_Click);
    connect(pbRelateDel, &QPushButton::clicked, this, &fStpCustSet::pbRelateDel_Click);
    // Editing is switched off at every press and back on only for a left press on the timing
    // column, so no other cell opens an editor. A press above the first data row is cancelled.
    connect(g, &FlexGrid::BeforeMouseDown, this, [g](int button, int, int, int, bool& cancel) {
        g->setEditable(0);
        if (g->MouseRow() < 1) {
            cancel = true;
            return;
        }
        if (button == 1 && g->MouseCol() == g->ColIndex(S(u"配信開始時期")))
            g->setEditable(2);
    });
    connect(g, &FlexGrid::BeforeEdit, this,
            [g](int, int col, bool& cancel) { cancel = col != g->ColIndex(S(u"配信開始時期")); });
    connect(g, &FlexGrid::MouseUp, this, [g](int button, int shift, int, int) {
        mStepmailHelper::ToggleClickedCheck(*g, g->ColIndex(S(u"選択")), button, shift);
    });
    // A picked timing is the cell's value and the link's at once, before the editor closes
    // (an Esc after the pick keeps it).
    connect(g, &FlexGrid::ComboPicked, this, [this, g](int row, int col, const QString& value) {
        if (row >= 1 && row < g->Rows() && col == g->ColIndex(S(u"配信開始時期")))
            SetRelateTiming(row, int(value.toLongLong()));
    });
    // The editor's close commits whatever it shows: only a value other than the link's
    // (a change by the keys) is taken, so opening and leaving the cell changes nothing.
    connect(g, &FlexGrid::AfterEdit, this, [this, g](int row, int col) {
        if (row < 1 || col != g->ColIndex(S(u"配信開始時期")))
            return;
        // After a pick from the combo the table already holds this value, so the comparison below
        // finds no difference and the link is not marked a second time.
        const int timing = int(g->TextMatrix(row, col).toLongLong());
        const HiddenGrid& t = m_data.fgRelateTbl;
        const int r = findLink(t, g->TextMatrix(row, g->ColIndex(kLinkId)).toLongLong());
        if (r != 0 && t.number(r, S(u"開始時期")) != timing)
            SetRelateTiming(row, timing);
    });
    // scenarioId is read when the save runs, not when this is connected, so the links are written
    // under the id the window holds at that moment.
    m_data.writeRelate = [this](ldb::Database& db) { return WriteRelate(db, scenarioId); };
}

// Refills the list from the table and leaves out released links. Every box comes back unticked, so
// callers must read the ticked rows before they call this.
void fStpCustSet::RefreshRelate() {
    FlexGrid* g = fgRelateList;
    const HiddenGrid& t = m_data.fgRelateTbl;
    g->setRedraw(0);
    // An unexpected error ends the refill and is only logged.
    try {
        // Row 0 is the heading and stays; the data rows are built up again from 1.
        g->setRows(1);
        for (int r = 1; r <= t.rows(); ++r) {
            if (t.number(r, kAction) >= HiddenGrid::Deleted)
                continue;
            const int row = g->Rows();
            g->setRows(row + 1);
            g->setCellChecked(row, g->ColIndex(S(u"選択")), FlexGrid::Unchecked);
            g->setTextMatrix(row, g->ColIndex(S(u"配信開始時期")), QString::number(t.number(r, S(u"開始時期"))));
            for (const char16_t* k : {u"ルール名", u"メモ", u"固定条件", u"指定時間"})
                g->setTextMatrix(row, g->ColIndex(S(k)), t.value(r, S(k)).toString());
            // The three keys go into the list as text: the link id leads back to the table row,
            // and the rule number is read from here when rules are chosen or released.
            for (const char16_t* k : {u"ルールシナリオID", u"ルールNo", u"シナリオID"})
                g->setTextMatrix(row, g->ColIndex(S(k)), QString::number(t.number(r, S(k))));
        }
        g->AutoSize(0, g->Cols() - 1);
        g->AutoSizeRows();
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("RefreshRelate"), e.number(), e.description(), e.source());
    }
    // Reached after a logged error too, so the list does not stay frozen; pbRelateDel_Click does
    // nothing while Redraw is 0.
    g->setRedraw(1);
}

// Stores the timing in the list cell and in the link's table row. Changed is added with OR, so a
// link not saved yet keeps its New bit and is still inserted rather than updated.
void fStpCustSet::SetRelateTiming(int row, int timing) {
    FlexGrid* g = fgRelateList;
    g->setTextMatrix(row, g->ColIndex(S(u"配信開始時期")), QString::number(timing));
    HiddenGrid& t = m_data.fgRelateTbl;
    const int r = findLink(t, g->TextMatrix(row, g->ColIndex(kLinkId)).toLongLong());
    if (r == 0)
        return;
    t.set(r, S(u"開始時期"), timing);
    t.set(r, kAction, t.number(r, kAction) | HiddenGrid::Changed);
}

// Lets the user choose rules and appends one New link per rule found. The rules already in the
// list are handed to the dialog as linked; nothing is stored until the save.
void fStpCustSet::pbRelateSel_Click() {
    FlexGrid* g = fgRelateList;
    QList<std::int32_t> linked, chosen;
    for (int r = 1; r < g->Rows(); ++r)
        linked << std::int32_t(g->TextMatrix(r, g->ColIndex(S(u"ルールNo"))).toLongLong());
    fStpRelate dlg(this);
    dlg.SelectMode = 0;
    if (!dlg.ShowDlg(this, linked, chosen) || chosen.isEmpty())
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        HiddenGrid& t = m_data.fgRelateTbl;
        // A table name cannot be bound as a parameter, so the name with the store's number is
        // bracketed into the text, while the rule number is bound.
        const QString rules = ldb::sqltext::bracketName(QStringLiteral("ルールマスタ") + StoreContext().SelectNumber());
        for (const std::int32_t no : chosen) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE ルールNo=?").arg(rules),
                                                 ldb::RecordsetKind::Snapshot, 0, {no});
            if (!rs.eof()) {
                // A provisional id, one above the highest in the table, lets findLink tell unsaved
                // links apart. With links 4 and 9 the next two get 10 and 11. Released links still
                // in the table count as well, so their ids are not reused. The INSERT in
                // WriteRelate leaves this column out.
                qint64 next = 0;
                for (int r = 1; r <= t.rows(); ++r)
                    next = std::max(next, t.number(r, kLinkId));
                const int row = t.appendRow();
                // Only fields that the link table also has are copied from the rule.
                for (int c = 0; c < rs.fieldCount(); ++c)
                    if (t.col(rs.field(c).name()) >= 0)
                        t.set(row, rs.field(c).name(), rs.field(c).value());
                // Set after the copy, so a rule field of the same name cannot overwrite the link's
                // own values. A new link starts with timing 0.
                t.set(row, kAction, int(HiddenGrid::New));
                t.set(row, kLinkId, next + 1);
                t.set(row, S(u"シナリオID"), scenarioId);
                t.set(row, S(u"開始時期"), 0);
            }
            rs.close();
        }
        RefreshRelate();
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("pbRelateSel_Click"), e.number(), e.description(), e.source());
    }
    mShellKt::CloseObjects(db);
}

// Customers already marked deleted and those with another 登録フラグ are left out. pbRelateDel_Click
// uses the result to decide whether its question must mention customers.
int fStpCustSet::CountRelateCustomers(qint64 ruleNo) const {
    const HiddenGrid& g = m_data.fgCustomerTbl;
    int n = 0;
    for (int r = 1; r <= g.rows(); ++r)
        n += g.number(r, kAction) < HiddenGrid::Deleted && g.number(r, S(u"登録フラグ")) == 1
             && g.number(r, S(u"ルールNo")) == ruleNo;
    return n;
}

// Marks the customer rows of the given rules as deleted and keeps them in the table;
// RefreshCustomer then skips them. The caller has to refresh the list afterwards.
void fStpCustSet::ExcludeRelateCustomers(const QList<qint64>& ruleNos) {
    HiddenGrid& g = m_data.fgCustomerTbl;
    if (m_refreshing || g.rows() == 0)
        return;
    for (int r = 1; r <= g.rows(); ++r)
        if (ruleNos.contains(g.number(r, S(u"ルールNo")))) {
            g.set(r, S(u"顧客削除フラグ"), true);
            g.set(r, kAction, g.number(r, kAction) | HiddenGrid::Deleted);
        }
}

void fStpCustSet::pbRelateDel_Click() {
    FlexGrid* g = fgRelateList;
    const int current = g->Row();
    // A valid current row is required even when boxes are ticked, because it is the target when
    // none is.
    if (g->Redraw() == 0 || g->Rows() <= 1 || current < 1 || current >= g->Rows())
        return;
    pbRelateDel->setEnabled(false);
    const int checkCol = g->ColIndex(S(u"選択")), ruleCol = g->ColIndex(S(u"ルールNo"));
    const int n = mStepmailHelper::CountCheckedRows(*g, S(u"選択"));
    QList<int> targets;
    int customers = 0;
    for (int r = 1; r < g->Rows(); ++r)
        if (n > 0 && g->CellChecked(r, checkCol) == FlexGrid::Checked)
            targets << r;
    // Ticked rows win; the current row counts only when nothing is ticked.
    if (n == 0)
        targets << current;
    for (int r : targets)
        customers += CountRelateCustomers(g->TextMatrix(r, ruleCol).toLongLong());
    QString text = n > 0 ? QStringLiteral("このシナリオのスケジュールルール連動対象から選択したルール %1 件を解除しますか？").arg(n)
                         : QStringLiteral("このシナリオのスケジュールルール連動対象から選択したルール「%1」を解除しますか？")
                               .arg(g->TextMatrix(current, g->ColIndex(S(u"ルール名"))));
    if (customers > 0)
        text += QStringLiteral("\r\n同時にこのルール適用で登録された配信顧客も除外します。\r\n\r\n"
                               "※ この操作を実行して保存してしまうと元に戻せません！！\r\n"
                               "　 一度も配信していない場合はリスト上から削除されます。\r\n"
                               "　 配信を一部行っていた場合は配信履歴のみの情報が配信スケジュールで表示されます。");
    const QString title = QStringLiteral("ルール連動解除");
    // Both questions must be answered with yes, and both have "no" as the default button, so
    // pressing Enter twice releases nothing.
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, title, this) == MsgBox::vbYes
        && MsgBox::show(QStringLiteral("本当によろしいですか？"), MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        title, this)
               == MsgBox::vbYes) {
        HiddenGrid& t = m_data.fgRelateTbl;
        QList<qint64> released;
        for (int row : targets) {
            // Looked up afresh for each target, because removeRow moves the later table rows up.
            // The list itself is not refilled until the loop ends, so the row numbers in targets
            // stay valid.
            const int r = findLink(t, g->TextMatrix(row, g->ColIndex(kLinkId)).toLongLong());
            if (r == 0)
                continue;
            released << g->TextMatrix(row, ruleCol).toLongLong();
            // A link that was never saved has nothing to delete in the database and simply leaves
            // the table. A stored one is kept with the Deleted bit so that WriteRelate can delete
            // it.
            if (t.number(r, kAction) & HiddenGrid::New)
                t.removeRow(r);
            else
                t.set(r, kAction, t.number(r, kAction) | HiddenGrid::Deleted);
        }
        RefreshRelate();
        if (!released.isEmpty()) {
            ExcludeRelateCustomers(released);
            RefreshCustomerShowingError();
        }
    }
    pbRelateDel->setEnabled(true);
}

// Writes each marked link with one statement. New is tested first, so New with Changed gives a
// single INSERT carrying the latest timing; then Deleted, so a link that was changed and later
// released is only deleted.
bool fStpCustSet::WriteRelate(ldb::Database& db, std::int32_t id) {
    const HiddenGrid& t = m_data.fgRelateTbl;
    // The stamp is today's date at midnight, without the time of day.
    const QVariant store = mStepmailHelper::StoreNumber(), stamp = QDateTime(Clock::today(), QTime(0, 0)),
                   user = WindowsUserName();
    for (int r = 1; r <= t.rows(); ++r) {
        const qint64 action = t.number(r, kAction);
        if (action == 0)
            continue;
        // The order must match the column order of both the INSERT and the UPDATE; the UPDATE
        // appends the link id for its WHERE.
        const QVariantList values{t.number(r, S(u"ルールNo")), id, t.number(r, S(u"開始時期")), store, stamp, user};
        if (action & HiddenGrid::New) {
            db.execute(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo,シナリオID,開始時期,分割番号,更新日時,更新者) "
                                      "VALUES (?,?,?,?,?,?)"),
                       values);
            continue;
        }
        const qint64 link = t.number(r, kLinkId);
        if (action & HiddenGrid::Deleted) {
            db.execute(QStringLiteral("DELETE FROM ルールシナリオ WHERE ルールシナリオID=?"), {link});
            continue;  // the row is gone now: nothing is left to edit
        }
        // No row updated means the stored link no longer exists. Returning false makes the whole
        // save fail instead of losing the change unnoticed.
        if (db.execute(QStringLiteral("UPDATE ルールシナリオ SET ルールNo=?,シナリオID=?,開始時期=?,分割番号=?,更新日時=?,更新者=? "
                                      "WHERE ルールシナリオID=?"),
                       values + QVariantList{link})
            == 0) {
            // The save rolls back; the box follows.
            DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("ルール連動データが見つかりません。"),
                                  MsgBox::vbExclamation | MsgBox::vbOKOnly, QStringLiteral("保存失敗"), this);
            return false;
        }
    }
    return true;
}
