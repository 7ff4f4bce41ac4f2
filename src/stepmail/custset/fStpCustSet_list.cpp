// fStpCustSet: the customer list built from the delivery rows, adding customers by
// number and from the customer search, and the delivery state commands.

#include <QScopeGuard>
#include <QCheckBox>
#include <QFile>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <cmath>
#include <limits>

#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "stepmail/custset/fStpCustSet.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Draws the customer list from m_data.fgCustomerTbl and turns the user's commands into changes of
// that table. Adding, resuming, stopping and removing all follow one path: change the table rows,
// mark them in Action, then rebuild the list with RefreshCustomer. The list leaves out deleted
// rows, so its row numbers differ from the table's and a command finds its table row by the
// 顧客リストID cell. Ticks exist in the list alone and are lost at each rebuild. m_refreshing holds the
// commands off during a rebuild, and m_suppress keeps the select-all toggle from changing ticks
// when code sets it.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

const QString kAction = QStringLiteral("Action");

// A cell of a delivery row; Null when the table has no such column.
QVariant cell(const HiddenGrid& g, int r, const char16_t* key) {
    return g.col(S(key)) >= 0 ? g.value(r, S(key)) : QVariant();
}

// Empty for Null and for a value that is no valid date, which lets callers choose their own
// placeholder.
QString shortDate(const QVariant& v) {
    return v.isNull() || !v.toDateTime().isValid() ? QString() : v.toDateTime().toString(QStringLiteral("yyyy/MM/dd"));
}

void exclaim(QWidget* parent, const QString& text, const QString& title) {
    MsgBox::show(text, MsgBox::vbExclamation | MsgBox::vbOKOnly, title, parent);
}

// Logs every error but shows no box for number 3050.
void reportError(QWidget* parent, const AppError& e, const QString& procedure) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() != 3050)
        showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = parent});
}

} // namespace

// ---- the list

void fStpCustSet::RefreshCustomer() {
    // Rebuilds the list from the table, then the count text and the alert panel. It may throw;
    // callers that have already changed the table use RefreshCustomerShowingError instead.
    const HiddenGrid& t = m_data.fgScenarioTbl;
    const bool running = m_data.loadedRunning();
    // Bit 1 asks for PC mail and bit 2 for mobile mail, so 3 needs both. Without a scenario it is
    // 0 and neither is demanded.
    const qint64 target = m_data.hasScenario() ? t.number(1, S(u"配信対象")) : 0;
    const int steps = m_data.fgStepTbl.rows();
    const HiddenGrid& g = m_data.fgCustomerTbl;
    FlexGrid* list = fgCustomerList;
    m_refreshing = true;
    list->setRedraw(0);
    // a read that fails part-way leaves the list drawn and editable again
    auto restore = qScopeGuard([this, list] {
        list->setRedraw(1);
        m_refreshing = false;
    });
    list->setRows(1);
    const QPixmap alert = ImageList1.picture(QStringLiteral("SENDALERT"));
    const auto put = [&](int row, const char16_t* key, const QString& text) {
        list->setTextMatrix(row, list->ColIndex(S(key)), text);
    };
    for (int r = 1; r <= g.rows(); ++r) {
        // Rows marked deleted stay in the table for the save but are not shown. From here on, row
        // (list) and r (table) can differ.
        if (g.number(r, kAction) >= HiddenGrid::Deleted)
            continue;
        const int row = list->Rows();
        list->setRows(row + 1);
        list->setCellChecked(row, list->ColIndex(S(u"選択")), FlexGrid::Unchecked);
        put(row, u"登録方法", g.number(r, S(u"登録フラグ")) == 0 ? QStringLiteral("手動登録") : QStringLiteral("ルール連動"));
        put(row, u"顧客種別", mStepmailHelper::GetCustKindName(std::int32_t(cell(g, r, u"顧客種別").toLongLong())));
        put(row, u"顧客番号", QString::number(g.number(r, S(u"顧客番号"))));
        for (const char16_t* key : {u"顧客コード", u"氏名", u"ランク", u"担当者"})
            put(row, key, cell(g, r, key).toString());
        const QString start = shortDate(cell(g, r, u"開始日時"));
        put(row, u"開始日時", start.isEmpty() ? QStringLiteral("---") : start);
        // With both dates the cell has two lines, the start with "～" above the end. Without a
        // start only the end date is shown.
        const QString from = shortDate(cell(g, r, u"配信開始日時")), to = shortDate(cell(g, r, u"配信終了日時"));
        put(row, u"配信期間", (from.isEmpty() ? QString() : from + QStringLiteral("～\r\n")) + to);
        // Without steps the cell stays empty, which also avoids a division by zero. One of three
        // steps sent gives "1/3(33%)". Under the default rounding mode an exact half goes to the
        // even number, so one of eight (12.5) shows 12%.
        if (steps >= 1) {
            const qint64 sent = g.number(r, S(u"配信済数"));
            const auto percent = qint64(std::nearbyint(double(sent) / steps * 100.0));
            put(row, u"進捗", QStringLiteral("%1/%2(%3%)").arg(sent).arg(steps).arg(percent));
        }
        QString text, colour;
        std::int16_t index = 0;
        mStepmailHelper::GetDeliveryStatus(running, std::int32_t(g.number(r, S(u"顧客配信フラグ"))), false, text, colour,
                                           index);
        put(row, u"状況", text);
        // colour is the name of a picture in ImageList1; when it is empty the cell gets text only.
        if (!colour.isEmpty())
            list->setCellPicture(row, list->ColIndex(S(u"状況")), ImageList1.picture(colour), 1);
        const bool pc = g.number(r, S(u"PCメール送信可")) != 0, mobile = g.number(r, S(u"携帯メール送信可")) != 0;
        // Any value other than 0 is written as "-1", so the cell holds one of just two texts.
        put(row, u"PC送信可", pc ? QStringLiteral("-1") : QStringLiteral("0"));
        put(row, u"携帯送信可", mobile ? QStringLiteral("-1") : QStringLiteral("0"));
        // A customer who can receive neither kind is marked at the name alone. Otherwise the alert
        // goes to each kind the scenario needs and the customer lacks, and to the name as well.
        // With target 3 and PC mail only, 携帯送信可 and 氏名 are marked; with target 1 the same customer
        // has no mark. CountUndeliverableCustomers uses the same conditions, so change both
        // together.
        if (!pc && !mobile) {
            list->setCellPicture(row, list->ColIndex(S(u"氏名")), alert, 1);
        } else {
            bool marked = false;
            if ((target & 1) && !pc)
                list->setCellPicture(row, list->ColIndex(S(u"PC送信可")), alert, 1), marked = true;
            if ((target & 2) && !mobile)
                list->setCellPicture(row, list->ColIndex(S(u"携帯送信可")), alert, 1), marked = true;
            if (marked)
                list->setCellPicture(row, list->ColIndex(S(u"氏名")), alert, 1);
        }
        put(row, u"配信開始日時", from);
        put(row, u"配信終了日時", to);
        put(row, u"未配信数", QString::number(g.number(r, S(u"未配信数"))));
        put(row, u"配信済数", QString::number(g.number(r, S(u"配信済数"))));
        // The commands read this id back to find the table row, so it must be filled for every
        // list row.
        put(row, u"顧客リストID", QString::number(g.number(r, S(u"顧客リストID"))));
    }
    list->AutoSize(0, list->Cols() - 1);
    list->AutoSizeRows();  // the delivery period's two lines
    // The guard is for the failing path only. Here drawing and m_refreshing are restored by hand,
    // before the panels below are updated.
    restore.dismiss();
    list->setRedraw(1);
    m_refreshing = false;
    pnCount->setText(GetCustomerCountText());
    const int n = CountUndeliverableCustomers();
    if (n < 1) {
        pnAlert->setText(QString());
        pnAlertPicture->setPixmap(QPixmap());
        pnAlertPicture->hide();
    } else {
        pnAlert->setText(QStringLiteral("現在のシナリオで配信できない顧客が %1 人見つかりました").arg(n));
        pnAlert->setToolTip(pnAlert->text());
        pnAlertPicture->setPixmap(ImageList1.picture(QStringLiteral("SENDALERT")));
        pnAlertPicture->show();
    }
}

void fStpCustSet::RefreshCustomerShowingError() {
    try {
        RefreshCustomer();
    } catch (const AppError& e) {
        showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = this});
    }
}

// The total is the sum of the four kinds 0 to 3, so a row of another kind is in no figure; a
// missing or Null kind reads as 0. The text does not follow the numeric order: kinds counted 5, 2,
// 1, 3 give 11 in all, with 通常 5, 商談中 3, 成約済 2 and 客止め 1.
QString fStpCustSet::GetCustomerCountText() const {
    const HiddenGrid& g = m_data.fgCustomerTbl;
    int kinds[4] = {0, 0, 0, 0};
    for (int r = 1; r <= g.rows(); ++r)
        if (const qint64 k = cell(g, r, u"顧客種別").toLongLong(); k >= 0 && k <= 3)
            ++kinds[k];
    return QStringLiteral("配信者数：%1 人 (通常：%2/ 商談中：%3/ 成約済：%4/ 客止め：%5)")
        .arg(kinds[0] + kinds[1] + kinds[2] + kinds[3])
        .arg(kinds[0])
        .arg(kinds[3])
        .arg(kinds[1])
        .arg(kinds[2]);
}

// Counts a customer once, however many reasons apply. When target is 0, only customers who can
// receive neither kind of mail count.
int fStpCustSet::CountUndeliverableCustomers() const {
    const HiddenGrid& g = m_data.fgCustomerTbl;
    const qint64 target = m_data.hasScenario() ? m_data.fgScenarioTbl.number(1, S(u"配信対象")) : 0;
    int n = 0;
    for (int r = 1; r <= g.rows(); ++r) {
        const bool pc = g.number(r, S(u"PCメール送信可")) != 0, mobile = g.number(r, S(u"携帯メール送信可")) != 0;
        n += (!pc && !mobile) || ((target & 1) && !pc) || ((target & 2) && !mobile);
    }
    return n;
}

// ---- adding

void fStpCustSet::clearBoxes(bool all) {
    // After a refused number all three boxes are emptied; after a successful add only the number
    // is, and the focus returns to it for the next entry.
    if (all) {
        m_suppress = true;
        txtCustomerName->setText(QString());
        txtCustomerCode->setText(QString());
        m_suppress = false;
    }
    txtCustomerNo->setText(QString());
    txtCustomerNo->setFocus();
}

// Adds one customer by number: the text is checked first, then that the customer exists, then that
// the list may take them. Only after that is a row appended and the list rebuilt.
void fStpCustSet::pbAppend_Click() {
    const QString title = QStringLiteral("配信顧客追加");
    // The number is parsed before it reaches a statement; anything that is not a
    // customer number of the 32-bit range is refused like an empty box.
    const QString typed = txtCustomerNo->text().trimmed();
    bool ok = !typed.isEmpty();
    // Only the digits 0 to 9 pass, so signs, inner spaces and full-width digits are refused.
    for (const QChar c : typed)
        ok = ok && c >= u'0' && c <= u'9';
    // Ten characters cannot overflow a 64-bit number, so the range can be tested afterwards:
    // 2147483647 is accepted, 2147483648 is refused. Bad text becomes 0 and falls under the same
    // message.
    const qlonglong number = ok && typed.size() <= 10 ? typed.toLongLong() : 0;
    if (number <= 0 || number > std::numeric_limits<qint32>::max()) {
        exclaim(this, QStringLiteral("顧客番号を入力してください。"), title);
        txtCustomerNo->setFocus();
        return;
    }
    const auto custNo = qint32(number);
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,顧客コード,氏名 FROM %1 WHERE 顧客番号=?")
                                  .arg(StoreTables::name(QStringLiteral("顧客マスタ"))),
                              ldb::RecordsetKind::Snapshot, 0, {custNo});
        const bool found = !rs.eof();
        rs.close();
        if (!found) {
            exclaim(this, QStringLiteral("指定された顧客番号で顧客が見つかりません。"), title);
            clearBoxes(true);
        } else if (m_data.IsDuplicateCustomer(custNo, chkDuplicate->isChecked())) {
            // The ticked box selects the other duplicate rule, and the message has to match it:
            // with the tick the refusal is about a delivery that has not ended, without it about
            // being registered already.
            exclaim(this,
                    chkDuplicate->isChecked() ? QStringLiteral("選択した顧客は、配信が終了していないため追加できません。")
                                              : QStringLiteral("選択した顧客は、既に登録されています。"),
                    QStringLiteral("顧客追加"));
            clearBoxes(true);
        } else {
            m_data.AppendCustomerRow(db, custNo);
            RefreshCustomer();
            clearBoxes(false);
        }
    } catch (const AppError& e) {
        reportError(this, e, QStringLiteral("pbAppend_Click"));
    }
    // Reached on the refusal and error paths as well, since the handler above does not pass the
    // error on.
    mShellKt::CloseObjects(db, rs);
}

// Opens the customer search in place of this window. The search answers later through
// CustSrchReturn, which shows the window again.
void fStpCustSet::pbSelect_Click() {
    WaitPointer wait;
    setEnabled(false);
    // Removed before the search opens, so that the search cannot pick up what an earlier one left
    // in it.
    QFile::remove(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("CustSrchItems.ini")));
    QWidget* search = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fCustSrchRequest{.SrchMode = 6, .AddSQL = QString(), .Owner = this},
                         search);
    // Hidden only when a search window really opened; otherwise nothing would call back to show
    // this one again.
    if (search != nullptr)
        hide();
    setEnabled(true);
}

void fStpCustSet::CustSrchReturn(QWidget* dialog) {
    // A dialog of another type adds nothing, but the window is shown again all the same.
    if (auto* search = dynamic_cast<ICustSrchDialog*>(dialog))
        SelectCustomers(search->MarkedCustNos());
    show();
}

// Works in two passes: the first counts who may be added, for the question, and the second appends
// after a yes. With five marked customers of whom two are refused, the question says 5 and 3.
void fStpCustSet::SelectCustomers(const QList<qint32>& custNos) {
    const QString title = QStringLiteral("配信顧客追加");
    if (custNos.isEmpty())
        return;
    const bool box = chkDuplicate->isChecked();
    int addable = 0;
    for (const qint32 n : custNos)
        addable += !m_data.IsDuplicateCustomer(n, box);
    if (addable == 0) {
        exclaim(this,
                box ? QStringLiteral("選択した顧客は、配信が終了していないため追加できません。")
                    : QStringLiteral("選択した顧客は、既に登録されています。"),
                title);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択した顧客 %1 人中、%2 人を追加可能です。配信リストに追加しますか？")
                         .arg(custNos.size())
                         .arg(addable),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, title, this) != MsgBox::vbYes)
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        for (const qint32 n : custNos)
            if (!m_data.IsDuplicateCustomer(n, box))
                m_data.AppendCustomerRow(db, n);
        RefreshCustomer();
    } catch (const AppError& e) {
        reportError(this, e, QStringLiteral("SelectCustomers"));
    }
    mShellKt::CloseObjects(db);
}

// ---- delivery state commands

int fStpCustSet::checkedCount() const {
    int n = 0;
    const int col = fgCustomerList->ColIndex(S(u"選択"));
    for (int r = 1; r < fgCustomerList->Rows(); ++r)
        n += fgCustomerList->CellChecked(r, col) == FlexGrid::Checked;
    return n;
}

// Without a tick the current row is returned unchecked, and it can be the heading or no row at
// all. Callers must first make sure that it is a data row.
QList<int> fStpCustSet::targetRows() const {
    QList<int> rows;
    const int col = fgCustomerList->ColIndex(S(u"選択"));
    for (int r = 1; r < fgCustomerList->Rows(); ++r)
        if (fgCustomerList->CellChecked(r, col) == FlexGrid::Checked)
            rows << r;
    if (rows.isEmpty())
        rows << fgCustomerList->Row();
    return rows;
}

// Sets the delivery flag of the target rows in the table and marks them Changed. The button is off
// while the question is open, so the command cannot be started twice from it.
void fStpCustSet::changeState(QPushButton* button, int flag) {
    const int current = fgCustomerList->Row();
    if (m_refreshing || fgCustomerList->Rows() <= 1 || current < 1 || current >= fgCustomerList->Rows())
        return;
    button->setEnabled(false);
    const bool resume = flag == 1;
    const int n = checkedCount();
    // Both values in one call: a name holding "%1" stays text.
    const QString verb = resume ? QStringLiteral("再開") : QStringLiteral("停止");
    const QString who = n > 0 ? QStringLiteral("選択した顧客 %1 人の配信を%2しますか？").arg(QString::number(n), verb)
                              : QStringLiteral("選択した顧客「%1」様の配信を%2しますか？")
                                    .arg(fgCustomerList->TextMatrix(current, fgCustomerList->ColIndex(S(u"氏名"))), verb);
    const QString text = who + QStringLiteral("\r\n(新規登録の顧客は無視されます)");
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     resume ? QStringLiteral("配信再開") : QStringLiteral("配信停止"), this) == MsgBox::vbYes) {
        HiddenGrid& g = m_data.fgCustomerTbl;
        const int idCol = fgCustomerList->ColIndex(S(u"顧客リストID"));
        for (const int row : targetRows()) {
            const int r = m_data.FindCustomerRow(fgCustomerList->TextMatrix(row, idCol).toLongLong());
            // Rows with flag -1 are skipped along with deleted and missing ones; the question
            // tells the user that newly registered customers are ignored.
            if (r == 0 || (g.number(r, kAction) & HiddenGrid::Deleted) || g.number(r, S(u"顧客配信フラグ")) == -1)
                continue;
            g.set(r, S(u"顧客配信フラグ"), flag);
            g.set(r, kAction, g.number(r, kAction) | HiddenGrid::Changed);
        }
        // Comes after the loop, because a rebuild clears the ticks and may renumber the list rows
        // that targetRows returned.
        RefreshCustomerShowingError();
    }
    button->setEnabled(true);
}

void fStpCustSet::pbStart_Click() { changeState(pbStart, 1); }

void fStpCustSet::pbStop_Click() { changeState(pbStop, 0); }

// Takes the target rows out after two questions, both with "no" as the default. What happens to a
// table row depends on whether it has been saved yet.
void fStpCustSet::pbRemove_Click() {
    const int current = fgCustomerList->Row();
    if (m_refreshing || fgCustomerList->Rows() <= 1 || current < 1 || current >= fgCustomerList->Rows())
        return;
    pbRemove->setEnabled(false);
    const QString title = QStringLiteral("配信顧客除外");
    const int n = checkedCount();
    const QString who = n > 0 ? QStringLiteral("このシナリオの配信対象から選択した顧客 %1 人を除外しますか？").arg(n)
                              : QStringLiteral("このシナリオの配信対象から選択した顧客「%1」様を除外しますか？")
                                    .arg(fgCustomerList->TextMatrix(current, fgCustomerList->ColIndex(S(u"氏名"))));
    const QString text = who + QStringLiteral("\r\n\r\n※ この操作を実行して保存してしまうと元に戻せません！！\r\n"
                                              "　 一度も配信していない場合はリスト上から削除されます。\r\n"
                                              "　 配信を一部行っていた場合は配信履歴のみの情報が配信スケジュールで表示されます。");
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, title, this) == MsgBox::vbYes &&
        MsgBox::show(QStringLiteral("本当によろしいですか？"), MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     title, this) == MsgBox::vbYes) {
        HiddenGrid& g = m_data.fgCustomerTbl;
        const int idCol = fgCustomerList->ColIndex(S(u"顧客リストID"));
        // The ids are gathered first and each table row is looked up by id when its turn comes,
        // because removeRow shifts the rows below: once row 2 is removed, the former row 3 is row
        // 2.
        QList<qint64> ids;
        for (const int row : targetRows())
            ids << fgCustomerList->TextMatrix(row, idCol).toLongLong();
        for (const qint64 id : std::as_const(ids)) {
            const int r = m_data.FindCustomerRow(id);
            if (r == 0)
                continue;
            // A customer added since the last save has no stored row, so the table row is simply
            // dropped. A stored one must stay, marked, for the save to see it.
            if (g.number(r, kAction) & HiddenGrid::New) {
                g.removeRow(r);
            } else {
                g.set(r, S(u"顧客削除フラグ"), true);
                g.set(r, kAction, g.number(r, kAction) | HiddenGrid::Deleted);
            }
        }
        RefreshCustomerShowingError();
    }
    pbRemove->setEnabled(true);
}

// Brings the select-all toggle in line with the ticks after a single box changed. Rows() includes
// the heading: with Rows() 4, three ticks mean all. An empty list never counts as all ticked.
void fStpCustSet::setSelectToggle() {
    const bool all = fgCustomerList->Rows() > 1 && checkedCount() == fgCustomerList->Rows() - 1;
    // Without the flag, clearing one box would run rbnSelect_Click(false) through to checkRows and
    // clear every other box too.
    m_suppress = true;
    rbnSelect->setChecked(all);
    rbnSelect_Click(all);
    m_suppress = false;
}

void fStpCustSet::toggleCheck(int row) {
    if (row < 1 || row >= fgCustomerList->Rows())
        return;
    const int col = fgCustomerList->ColIndex(S(u"選択"));
    fgCustomerList->setCellChecked(row, col,
                                   fgCustomerList->CellChecked(row, col) == FlexGrid::Checked ? FlexGrid::Unchecked
                                                                                              : FlexGrid::Checked);
    setSelectToggle();
}

void fStpCustSet::rbnSelect_Click(bool pressed) {
    // The caption names what the next press does. It is set before the m_suppress test, so it also
    // follows when code moves the toggle.
    rbnSelect->setText(pressed ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    if (m_suppress)
        return;
    checkRows(true, pressed);
}

// ---- the check column's menu

void fStpCustSet::ShowCheckMenu(bool selectedRows, int x, int y) {
    mnuSelChecking->setVisible(selectedRows);
    mnuSelUnchecking->setVisible(selectedRows);
    mnuSpace->setVisible(selectedRows);
    // A coordinate of -1 opens the menu at the mouse pointer; otherwise x and y are taken as a
    // position within the list. popup returns at once, without waiting for a choice.
    mnuPopup->popup(x == -1 || y == -1 ? QCursor::pos() : fgCustomerList->mapToGlobal(QPoint(x, y)));
}

void fStpCustSet::checkRows(bool all, bool checked) {
    const int col = fgCustomerList->ColIndex(S(u"選択"));
    QList<int> rows;
    if (all) {
        for (int r = 1; r < fgCustomerList->Rows(); ++r)
            rows << r;
    } else {
        // Read before Select below, which replaces the user's selection with a single cell.
        rows = fgCustomerList->SelectedRows();
    }
    for (const int r : std::as_const(rows))
        if (r >= 1 && r < fgCustomerList->Rows())
            fgCustomerList->setCellChecked(r, col, checked ? FlexGrid::Checked : FlexGrid::Unchecked);
    // rbnSelect_Click calls checkRows when m_suppress is off, so without the flag the two would
    // call each other without end.
    m_suppress = true;
    if (fgCustomerList->Rows() > 1)
        fgCustomerList->Select(1, col);
    // All rows: the toggle follows. Selected rows: pressed once every row is checked,
    // released once one is not; otherwise it keeps its state.
    const bool every = fgCustomerList->Rows() > 1 && checkedCount() == fgCustomerList->Rows() - 1;
    // With three customers, ticking selected rows so that two are ticked gives checked true and
    // every false, and the toggle stays as it was; ticking the third makes both true and presses
    // it. Clearing any row makes both false and releases it.
    if (all || checked == every) {
        rbnSelect->setChecked(checked);
        rbnSelect_Click(checked);
    }
    m_suppress = false;
}
