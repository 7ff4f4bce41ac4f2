// fStpScheduler: the context menu of the schedule list and its commands (resume or
// stop, exclude, delete the history, memo, mark a step sent or unsent), and the
// refresh of every list after a change.
//
// Questions come before the transaction; the writes of one command are one
// ldb::Transaction. Destructive commands ask twice. A menu command loads its delivery
// into a record table of its own, so the information panel's buttons keep acting on
// the delivery the panel shows.

#include "stepmail/presend/fStpDateChg.h"
#include "stepmail/fStpScheduler.h"

#include <QCursor>
#include <QMenu>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "stepmail/fStpScheduler_sql.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Shared by three uses that must agree: parsing the dates held in grid cells, writing and
// re-reading the position slot, and filling the #...# date literals in the SQL. It contains no
// "|", so a stamp can be one field of a "|"-joined string.
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss");
const QString kIrreversible = QStringLiteral("※ この操作は元に戻せません！！");
// First of the day columns. From here on a cell's data is a "|"-joined step record, which
// ShowScheduleMenu splits; the columns before it describe the delivery as a whole.
constexpr int kFirstDayCol = 37;

// The id becomes the action's object name, by which ShowScheduleMenu finds the item and
// atbScheduleList_ToolClick picks the command. An id changed here must be changed in both.
struct MenuItem {
    const char* id;
    const char* caption;
};
// The menu definition; separators after the second and the sixth item.
const MenuItem kMenu[] = {{"ID_CustomerDisp", "顧客情報を表示"},    {"ID_ScenarioDisp", "シナリオ情報を表示"},
                          {"ID_StepmailEnable", "シナリオの配信を停止"}, {"ID_StepmailRemove", "シナリオの配信対象から除外"},
                          {"ID_StepmailDelete", "配信履歴を完全に削除"}, {"ID_StartDateChange", "開始日を変更"},
                          {"ID_DocumentDisp", "配信原稿を表示"},    {"ID_DeliveryChange", "配信済みにする"},
                          {"ID_SendDateChange", "配信日を変更"}};

// Accepts both spellings a flag can arrive in: the word "True" in any letter case, or a number
// other than zero, so "-1" and "1" are both true.
bool isTrue(const QString& text) {
    return text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || VbConvert::Val(text) != 0;
}
std::int32_t number(const QString& text) { return std::int32_t(VbConvert::Val(text)); }
QDateTime stamp(const QString& text) { return QDateTime::fromString(text, kStamp); }
// The date without a time, for use inside #...# literals in SQL text.
QString today() { return Clock::now().date().toString(QStringLiteral("yyyy/MM/dd")); }

// The second button, No, is the default, so pressing Enter without reading declines. Anything but
// an explicit Yes counts as a refusal.
bool ask(const QString& prompt, int icon, const QString& title, QWidget* parent) {
    return MsgBox::show(prompt, MsgBox::vbYesNo | icon | MsgBox::vbDefaultButton2, title, parent) == MsgBox::vbYes;
}

// The delivery as the commands name it in their questions.
struct Delivery {
    QString label;  // 顧客コード or 顧客番号, as CCodeMode chooses
    QString name;
    QString scenario;
    // As the commands use it: 0 is stopped, 1 is being delivered, 2 is finished.
    int flag = 0;
};

// Reads the delivery; false (after the box) when there is none.
bool readDelivery(ldb::Database& db, std::int32_t custListId, const QString& title, QWidget* parent, Delivery& d) {
    // Both joins are inner joins, so a delivery whose customer or scenario row is gone is also
    // reported as not found, not just one whose own row is missing.
    ldb::Recordset rs = db.openRecordset(
        stpsql::withStore(QStringLiteral(
                              "SELECT 配信顧客リスト.顧客リストID,配信顧客リスト.顧客番号,配信顧客リスト.配信フラグ AS 顧客配信フラグ,"
                              "顧客マスタ%num%.氏名,顧客マスタ%num%.顧客コード,シナリオマスタ.シナリオ名"
                              " FROM (配信顧客リスト INNER JOIN 顧客マスタ%num% ON 配信顧客リスト.顧客番号=顧客マスタ%num%.顧客番号)"
                              " INNER JOIN シナリオマスタ ON 配信顧客リスト.シナリオID=シナリオマスタ.シナリオID"
                              " WHERE 配信顧客リスト.顧客リストID=") +
                          QString::number(custListId)),
        ldb::RecordsetKind::Snapshot);
    const bool found = !rs.eof();
    if (found) {
        // In customer number mode a Null number becomes an empty label instead of being read as
        // text.
        d.label = ConfigSetting.CCodeMode != 0 ? rs[u"顧客コード"].text()
                                               : (rs[u"顧客番号"].isNull() ? QString() : rs[u"顧客番号"].text());
        d.name = rs[u"氏名"].text();
        d.scenario = rs[u"シナリオ名"].text();
        d.flag = int(VbConvert::Val(rs[u"顧客配信フラグ"].text()));
    }
    rs.close();
    if (!found)
        MsgBox::show(QStringLiteral("配信データが見つかりません。"), MsgBox::vbExclamation | MsgBox::vbOKOnly, title,
                     parent);
    return found;
}

// The failure of a command: rolled back by its guard, shown, logged; the database closed.
bool failed(const AppError& e, const QString& title, const QString& procedure, ldb::Database& db, QWidget* parent) {
    showError(e, {.title = title, .lineBreak = QStringLiteral("\r\n"), .parent = parent});
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    try {
        mShellKt::CloseObjects(db);
    } catch (const AppError&) {
        db = {};
    }
    return false;
}

// Closing comes after the commit and still inside the command's try block. An AppError from it
// must not get out, or the catch would report a failed save for a change that is already stored.
void closeQuietly(ldb::Database& db) {
    try {
        mShellKt::CloseObjects(db);
    } catch (const AppError&) {
        db = {};
    }
}

// One row a state change moves.
struct MoveRow {
    // The values are kept as number text ready to go unquoted into SQL. listId is the key of the
    // row in the table it leaves and serves only to delete it there; it is not carried over to the
    // new row.
    QString listId, serialNo, stepId, stepNo, store;
    QDateTime sendTime;
};

} // namespace

// ---- menu

QMenu* fStpScheduler::ScheduleMenu() {
    // Built once and then reused, so captions and visibility set for one row stay until
    // ShowScheduleMenu sets them again.
    if (m_scheduleMenu != nullptr)
        return m_scheduleMenu;
    m_scheduleMenu = new QMenu(this);
    m_scheduleMenu->setObjectName(QStringLiteral("ID_PopupMenu"));
    int n = 0;
    for (const MenuItem& item : kMenu) {
        QAction* a = m_scheduleMenu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromLatin1(item.id));
        const QString id = a->objectName();
        // The id is captured by value because the lambda runs long after this loop has ended.
        connect(a, &QAction::triggered, this, [this, id] { atbScheduleList_ToolClick(id); });
        // The increment is done before the second test, so both compare the same count: separators
        // follow ID_ScenarioDisp (2) and ID_StartDateChange (6). They go by position, so inserting
        // an item into kMenu moves them.
        if (++n == 2 || n == 6)
            m_scheduleMenu->addSeparator();
    }
    return m_scheduleMenu;
}

// Reads the clicked row and cell, shows only the items that fit their state, and leaves the
// position in m_positionSlot for atbScheduleList_ToolClick. A click outside the day columns, or on
// an empty day, leaves the step number at 0 and so hides the step commands.
void fStpScheduler::ShowScheduleMenu(int row, int col) {
    FlexGrid& g = *m_fgSceduleList;
    if (g.Redraw() == 0)
        return;
    // Emptied first, so that if reading the row fails, no position of an earlier click remains; an
    // empty slot makes atbScheduleList_ToolClick do nothing.
    m_positionSlot.clear();
    const auto text = [&](const char* key) { return g.TextMatrix(row, g.ColIndex(QString::fromUtf8(key))); };
    // Dates are taken from the cell data, which holds them in the kStamp form, while ids and flags
    // are taken from the cell text.
    const auto data = [&](const char* key) { return g.CellData(row, g.ColIndex(QString::fromUtf8(key))).toString(); };

    SchedulePosition pos;
    pos.scenarioId = number(text("シナリオID"));
    pos.custListId = number(text("顧客リストID"));
    pos.custNo = number(text("顧客番号"));
    const bool running = isTrue(text("シナリオ配信フラグ"));
    const bool deleted = isTrue(text("シナリオ削除フラグ"));
    const QString name = text("氏名");
    const int flag = number(text("顧客配信フラグ"));
    const bool excluded = isTrue(text("顧客削除フラグ"));
    const QDateTime start = stamp(data("開始日時"));
    // One valid sent date is enough to withdraw the change of the start date.
    const bool sentShown = stamp(data("送信済日時")).isValid();
    if (col >= kFirstDayCol && col < g.Cols()) {
        const QString cell = g.CellData(row, col).toString();
        if (!cell.isEmpty()) {
            // Field order: list id, serial number, step number, sent flag, send time. A cell
            // starting "812|3|2|False|" gives list 812, serial 3, step 2, not yet sent. value()
            // returns an empty string for a field that is not there, so a short record yields
            // zeros rather than an index out of range.
            const QStringList f = cell.split(u'|');
            pos.listId = number(f.value(0));
            pos.serialNo = number(f.value(1));
            pos.stepNo = number(f.value(2));
            pos.sent = isTrue(f.value(3));
            pos.sendTime = stamp(f.value(4));
        }
    }
    const bool step = pos.stepNo != 0;
    // Commands that change a delivery need both the scenario and the delivery itself to be
    // undeleted. Only the complete deletion of the history works the other way round and needs an
    // excluded delivery.
    const bool open = !deleted && !excluded;
    const QString stepText = QStringLiteral("ステップNo ") + QString::number(pos.stepNo);

    QMenu* menu = ScheduleMenu();
    const auto item = [menu](const char* id) { return menu->findChild<QAction*>(QString::fromLatin1(id)); };
    // The caption changes only when the item is shown and a text is given; ID_ScenarioDisp,
    // ID_StepmailDelete and ID_StartDateChange therefore keep their text from kMenu. Since the
    // menu is reused, every item has to pass through here on each call, or it would keep the
    // visibility of the previous row.
    const auto set = [&](const char* id, bool shown, const QString& caption = {}) {
        QAction* a = item(id);
        a->setVisible(shown);
        if (shown && !caption.isEmpty())
            a->setText(caption);
    };
    set("ID_CustomerDisp", true, name + QStringLiteral(" 様の顧客情報を表示"));
    set("ID_ScenarioDisp", !deleted);
    // A stopped delivery (0) can be resumed only while its scenario is running, but an active one
    // (1) can be stopped either way. A finished delivery (2) gets no item. With flag 0 and a
    // halted scenario, for example, the item is hidden.
    bool enableShown = false;
    QString enableCaption = QStringLiteral("シナリオの配信を停止");
    if (open) {
        if (running) {
            enableShown = flag == 0 || flag == 1;
            if (flag == 0)
                enableCaption = QStringLiteral("シナリオの配信を再開");
        } else {
            enableShown = flag == 1;
        }
    }
    set("ID_StepmailEnable", enableShown, enableCaption);
    set("ID_StepmailRemove", open, QStringLiteral("シナリオの配信対象から除外"));
    set("ID_StepmailDelete", excluded);
    set("ID_StartDateChange", start.isValid() && start > QDateTime(QDate(1899, 12, 30), QTime(0, 0)) && !sentShown && open);
    set("ID_DocumentDisp", step, stepText + QStringLiteral(" の配信原稿を表示"));
    set("ID_DeliveryChange", step && open,
        stepText + (pos.sent ? QStringLiteral(" を未配信に戻す") : QStringLiteral(" を配信済みにする")));
    set("ID_SendDateChange", step && !pos.sent && open, stepText + QStringLiteral(" の配信日を変更"));

    // Without a send time the zero date of VB is written, so that the last field is never blank.
    // It reads back as a valid QDateTime, not as an empty one.
    const QDateTime when = pos.sendTime.isValid() ? pos.sendTime : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    // Eight fields, read back by index in atbScheduleList_ToolClick; the order must be the same in
    // both places.
    m_positionSlot = QStringList{QString::number(pos.scenarioId), QString::number(pos.custListId),
                                 QString::number(pos.custNo),     QString::number(pos.listId),
                                 QString::number(pos.serialNo),   QString::number(pos.stepNo),
                                 pos.sent ? QStringLiteral("True") : QStringLiteral("False"), when.toString(kStamp)}
                         .join(u'|');
    // popup() returns at once and the chosen command arrives later through the triggered signal,
    // so the slot has to be filled before this call.
    menu->popup(QCursor::pos());
}

// Runs the chosen command on the position saved when the menu opened, not on the grid's current
// cell. The commands that write return true only when something was stored, and only then are the
// lists rebuilt; the ones that merely open a window leave changed at false.
void fStpScheduler::atbScheduleList_ToolClick(const QString& toolId) {
    if (m_fgSceduleList->Redraw() == 0 || toolId == u"ID_PopupMenu" || m_positionSlot.isEmpty())
        return;
    const QStringList f = m_positionSlot.split(u'|');
    SchedulePosition pos;
    pos.scenarioId = number(f.value(0));
    pos.custListId = number(f.value(1));
    pos.custNo = number(f.value(2));
    pos.listId = number(f.value(3));
    pos.serialNo = number(f.value(4));
    pos.stepNo = number(f.value(5));
    pos.sent = isTrue(f.value(6));
    pos.sendTime = stamp(f.value(7));
    try {
        // Loads the delivery into the menu's own table before any command runs. If there is
        // nothing to load or the loading fails, no command is carried out.
        if (!MakeStepInformationList(pos.custListId, pos.serialNo, nullptr, m_fgMenuTbl))
            return;
    } catch (const AppError& e) {
        reportRefreshError(e, QStringLiteral("atbScheduleList_ToolClick"));
        return;
    }
    bool changed = false;
    if (toolId == u"ID_CustomerDisp")
        ShowCustomerInfo(pos.custNo);
    else if (toolId == u"ID_ScenarioDisp")
        ShowScenarioInfo(pos.scenarioId);
    else if (toolId == u"ID_StepmailEnable")
        changed = StepmailEnable(pos.custListId);
    else if (toolId == u"ID_StepmailRemove")
        changed = StepmailRemove(pos.custListId);
    else if (toolId == u"ID_StepmailDelete")
        changed = StepmailDelete(pos.custListId);
    else if (toolId == u"ID_DocumentDisp")
        ShowPreSend(pos.custListId, pos.serialNo);
    else if (toolId == u"ID_DeliveryChange")
        changed = DeliveryChange(pos.custListId, pos.sent, pos.sendTime);
    else if (toolId == u"ID_SendDateChange")
        changed = ShowDateChange(0, pos.custListId, pos.serialNo);
    else if (toolId == u"ID_StartDateChange")
        changed = ShowDateChange(1, pos.custListId, 1);
    if (changed)
        RefreshScheduleAll(pos);
}

// Mode 0 changes the sending date of the step with the given serial number. Mode 1 changes the
// start date of the delivery, for which the menu passes serial number 1.
bool fStpScheduler::ShowDateChange(int mode, std::int32_t custListId, std::int32_t serialNo) {
    fStpDateChg dialog(this);
    dialog.setChangeMode(mode);
    return dialog.ShowDlg(custListId, serialNo);
}

// The four refreshes share one connection and run in order; an error in one is reported and skips
// those after it. The database is closed on either path.
void fStpScheduler::RefreshScheduleAll(const SchedulePosition& pos) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        RefreshScheduleList(&db);
        RefreshStepList(pos.custListId, db);
        RefreshTodayList(pos.sendTime.isValid() ? pos.sendTime.date() : QDate(), db);
        RefreshInformationPanel(pos.custListId, pos.serialNo, db);
    } catch (const AppError& e) {
        reportRefreshError(e, QStringLiteral("RefreshScheduleAll"));
    }
    closeQuietly(db);
}

// ---- commands

bool fStpScheduler::StepmailEnable(std::int32_t custListId) {
    // Switches a delivery between stopped and active. The result is true only if the user agreed
    // and the change was committed.
    const QString title = QStringLiteral("配信状況変更");
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        Delivery d;
        bool go = readDelivery(db, custListId, title, this, d);
        // The menu hides the item for a finished delivery, but the flag is read afresh here and
        // may have become 2 since the list was filled.
        if (go && d.flag == 2) {
            MsgBox::show(d.label + QStringLiteral("：") + d.name + QStringLiteral(" 様への\r\nシナリオ「") + d.scenario +
                             QStringLiteral("」配信は既に終了しています。"),
                         MsgBox::vbExclamation | MsgBox::vbOKOnly, title, this);
            go = false;
        }
        if (go) {
            const QString verb = d.flag == 0 ? QStringLiteral("再開") : QStringLiteral("停止");
            go = ask(d.label + QStringLiteral("：") + d.name + QStringLiteral(" 様への\r\nシナリオ「") + d.scenario +
                         QStringLiteral("」の配信を") + verb + QStringLiteral("しますか？"),
                     MsgBox::vbQuestion, title, this);
        }
        if (go) {
            // Declared in the inner block so that the transaction object is gone before the
            // database is closed below.
            ldb::Transaction tx(db);
            // The switch is made on the stored value: 0 becomes 1, 1 becomes 0, and anything else,
            // such as 2, stays as it is.
            db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=IIf(配信フラグ=0,1,IIf(配信フラグ=1,0,配信フラグ)),"
                                      "更新日時=?,更新者=? WHERE 顧客リストID=?"),
                       {Clock::now(), WindowsUserName(), custListId});
            tx.commit();
        }
        closeQuietly(db);
        return go;
    } catch (const AppError& e) {
        return failed(e, QStringLiteral("保存失敗"), QStringLiteral("StepmailEnable"), db, this);
    }
}

// Takes a delivery out of its scenario. What remains depends on the history: a delivery that has
// sent nothing disappears entirely, one that has sent something stays as a marked row with its
// history.
bool fStpScheduler::StepmailRemove(std::int32_t custListId) {
    const QString title = QStringLiteral("配信除外");
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        Delivery d;
        // The && chain stops at the first refusal, so the second question comes only after a Yes
        // to the first, and no question is asked when the delivery is missing.
        bool go = readDelivery(db, custListId, title, this, d) &&
                  ask(QStringLiteral("シナリオ「") + d.scenario + QStringLiteral("」の配信対象から") + d.label +
                          QStringLiteral("：") + d.name + QStringLiteral(" 様を除外しますか？\r\n\r\n") + kIrreversible +
                          QStringLiteral("\r\n　 一度も配信していない場合はリスト上から削除されます。"
                                         "\r\n　 配信を一部行っていた場合は配信履歴のみの情報が残ります。"),
                      MsgBox::vbQuestion, title, this) &&
                  ask(QStringLiteral("本当によろしいですか？"), MsgBox::vbExclamation, title, this);
        if (go) {
            const QString id = QString::number(custListId);
            ldb::Transaction tx(db);
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 顧客リストID FROM 配信履歴リスト WHERE 顧客リストID=") + id, ldb::RecordsetKind::Snapshot);
            // Must be read before the recordset is closed.
            const bool history = !rs.eof();
            rs.close();
            // With history the row is only marked with 削除フラグ, because the history still refers to
            // it. That mark is what later makes the menu offer ID_StepmailDelete.
            if (!history)
                db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客リストID=") + id);
            else
                db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 削除フラグ=TRUE,更新日時=#") + today() +
                           QStringLiteral("#,更新者=") + ldb::sqltext::quoteText(WindowsUserName()) +
                           QStringLiteral(" WHERE 顧客リストID=") + id);
            // Done in both cases: a planned step left behind would belong to a delivery that no
            // longer exists or is excluded.
            db.execute(QStringLiteral("DELETE FROM 配信予定リスト WHERE 顧客リストID=") + id);
            tx.commit();
        }
        closeQuietly(db);
        return go;
    } catch (const AppError& e) {
        return failed(e, QStringLiteral("除外失敗"), QStringLiteral("StepmailRemove"), db, this);
    }
}

// Meant for an excluded delivery, which is the only kind the menu offers it for. It leaves 配信予定リスト
// alone, since StepmailRemove has already emptied it for such a delivery; a new caller has to keep
// to that order.
bool fStpScheduler::StepmailDelete(std::int32_t custListId) {
    const QString title = QStringLiteral("配信履歴削除");
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        Delivery d;
        const bool go = readDelivery(db, custListId, title, this, d) &&
                        ask(d.label + QStringLiteral("：") + d.name +
                                QStringLiteral(" 様の配信履歴を完全に削除しますか？\r\n\r\n") + kIrreversible,
                            MsgBox::vbQuestion, title, this) &&
                        ask(QStringLiteral("本当によろしいですか？"), MsgBox::vbExclamation, title, this);
        if (go) {
            const QString id = QString::number(custListId);
            ldb::Transaction tx(db);
            // Both deletions stand in one transaction, so the history cannot vanish while the
            // delivery row survives, or the reverse.
            db.execute(QStringLiteral("DELETE FROM 配信履歴リスト WHERE 顧客リストID=") + id);
            db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客リストID=") + id);
            tx.commit();
        }
        closeQuietly(db);
        return go;
    } catch (const AppError& e) {
        return failed(e, QStringLiteral("削除失敗"), QStringLiteral("StepmailDelete"), db, this);
    }
}

// Stores the memo without a question beforehand. An empty memo is written like any other text and
// so clears the old one.
bool fStpScheduler::MemoUpdate(std::int32_t custListId, const QString& memo) {
    const QString title = QStringLiteral("メモ更新");
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        {
            ldb::Transaction tx(db);
            // The values are bound as parameters, so quotes and line breaks in the memo need no
            // treatment.
            db.execute(QStringLiteral("UPDATE 配信顧客リスト SET メモ=?,更新日時=?,更新者=? WHERE 顧客リストID=?"),
                       {memo, QDateTime(Clock::now().date(), QTime(0, 0)), WindowsUserName(), custListId});
            tx.commit();
        }
        closeQuietly(db);
    } catch (const AppError& e) {
        return failed(e, QStringLiteral("保存失敗"), QStringLiteral("MemoUpdate"), db, this);
    }
    // Told once the memo is stored and the lock is released.
    MsgBox::show(QStringLiteral("更新しました。"), MsgBox::vbInformation | MsgBox::vbOKOnly, title, this);
    return true;
}

// Moves steps between the plan (配信予定リスト) and the history (配信履歴リスト). The sent argument is the
// present state: false moves planned rows into the history, true moves history rows back into the
// plan. deliveryChangeQuery may return other steps besides the clicked one, and all of them move
// together or not at all.
bool fStpScheduler::DeliveryChange(std::int32_t custListId, bool sent, const QDateTime& sendTime) {
    const QString title = QStringLiteral("状態変更");
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // The rows are copied out so that the recordset is closed before the question is asked and
        // before the tables it reads are changed.
        QList<MoveRow> rows;
        {
            ldb::Recordset rs = db.openRecordset(
                stpsql::withStore(stpsql::deliveryChangeQuery(custListId, sent, sendTime)), ldb::RecordsetKind::Snapshot);
            // Passing the text through Val and Str leaves nothing but a number, which is what
            // allows these values to stand unquoted in the SQL.
            const auto numberOf = [&rs](const char16_t* key) { return VbFormat::Str(VbConvert::Val(rs[key].text())); };
            for (; !rs.eof(); rs.moveNext())
                rows << MoveRow{numberOf(u"リストID"), numberOf(u"シリアルNo"), numberOf(u"ステップID"),
                                numberOf(u"ステップNo"), numberOf(u"分割番号"), rs[u"送信日時"].value().toDateTime()};
            rs.close();
        }
        if (rows.isEmpty()) {
            MsgBox::show(QStringLiteral("変更可能な配信データが見つかりません。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                         title, this);
            closeQuietly(db);
            return false;
        }
        // With more than one row the question warns that neighbours move as well: earlier steps
        // when marking as sent, later ones when taking it back. With three rows and sent false,
        // for example, the text speaks of the older steps.
        const bool one = rows.size() == 1;
        const QString what = !sent ? (one ? QStringLiteral("指定された配信ステップを配信済みします。")
                                          : QStringLiteral("指定された配信ステップより日付の古いステップも配信済みになります。"))
                                   : (one ? QStringLiteral("指定された配信ステップを未配信にします。")
                                          : QStringLiteral("指定された配信ステップより日付の新しいステップも未配信になります。"));
        if (!ask(what + QStringLiteral("\r\nよろしいですか？"), MsgBox::vbQuestion, title, this)) {
            closeQuietly(db);
            return false;
        }

        const QString id = QString::number(custListId);
        const QString user = ldb::sqltext::quoteText(WindowsUserName());
        // The two tables differ: only the history has ステップID and the two GUID columns, which are
        // filled with empty text here. In the plan template the replacement of %ステップID% simply
        // finds nothing.
        const QString template_ =
            !sent ? QStringLiteral("INSERT INTO 配信履歴リスト (顧客リストID,シリアルNo,ステップID,ステップNo,送信日時,送信済フラグ,"
                                   "PCGUID,携帯GUID,分割番号,更新日時,更新者) VALUES (%顧客リストID%,%シリアルNo%,%ステップID%,"
                                   "%ステップNo%,#%送信日時%#,TRUE,'','',%分割番号%,#%更新日時%#,'%更新者%')")
                  : QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,分割番号,"
                                   "更新日時,更新者) VALUES (%顧客リストID%,%シリアルNo%,%ステップNo%,#%送信日時%#,FALSE,"
                                   "%分割番号%,#%更新日時%#,'%更新者%')");
        // The table the rows leave, that is, the one the template does not insert into.
        const QString from = !sent ? QStringLiteral("配信予定リスト") : QStringLiteral("配信履歴リスト");
        ldb::Transaction tx(db);
        for (int i = 0; i < rows.size(); ++i) {
            const MoveRow& r = rows[i];
            QString sql = template_;
            // The user name goes in quoted as one value.
            sql.replace(QStringLiteral("'%更新者%'"), user)
                .replace(QStringLiteral("%顧客リストID%"), id)
                .replace(QStringLiteral("%シリアルNo%"), r.serialNo)
                .replace(QStringLiteral("%ステップID%"), r.stepId)
                .replace(QStringLiteral("%ステップNo%"), r.stepNo)
                .replace(QStringLiteral("%送信日時%"), r.sendTime.toString(kStamp))
                .replace(QStringLiteral("%分割番号%"), r.store)
                .replace(QStringLiteral("%更新日時%"), today());
            // Called before the writes of each row, inside the transaction, with the row's index.
            // An AppError thrown from it takes the same path as a failing statement.
            if (m_deliveryChangeHook)
                m_deliveryChangeHook(i);
            // Each row is inserted in its new table and then deleted from the old one by its list
            // id. Two rows give insert, delete, insert, delete, all under one commit, so a step
            // never ends up in both tables or in neither.
            db.execute(sql);
            db.execute(QStringLiteral("DELETE FROM ") + from + QStringLiteral(" WHERE リストID=") + r.listId);
        }
        // Ends with the WHERE clause, so a further condition can only be appended with AND, as the
        // last UPDATE does.
        const QString stampSet = QStringLiteral("更新日時=#") + today() + QStringLiteral("#,更新者=") + user +
                                 QStringLiteral(" WHERE 顧客リストID=") + id;
        if (!sent) {
            // Asked after the moves and within the same transaction, so the rows just moved no
            // longer count as planned. If no row comes back, nothing is left to send and the
            // delivery is set to finished (2); otherwise its flag stays unchanged.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Q_配信予定数 WHERE 顧客リストID=") + id,
                                                 ldb::RecordsetKind::Snapshot);
            const bool planned = !rs.eof();
            rs.close();
            if (!planned)
                db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=2,") + stampSet);
        } else {
            // A finished delivery has planned steps again, so it goes from 2 to 0, stopped, and
            // has to be resumed through StepmailEnable. The condition leaves a delivery with flag
            // 0 or 1 untouched, including its update stamp.
            db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=0,") + stampSet +
                       QStringLiteral(" AND 配信フラグ=2"));
        }
        tx.commit();
        closeQuietly(db);
        return true;
    } catch (const AppError& e) {
        return failed(e, QStringLiteral("保存失敗"), QStringLiteral("DeliveryChange"), db, this);
    }
}
