/*
 * Reads, numbers, lists and deletes schedule entries for the windows that show them, and looks up
 * what belongs to them, such as an action's colour or name. No state is kept between calls: table
 * names are asked for anew on every call. ReadSchedulRecord works on its caller's database, while
 * the other functions that use the shop tables open theirs through OpenIfNone. A grid must pass
 * through LayOutSchedulGrid before FillSchedulGrid, which finds its columns by the keys set there.
 * Listing and deleting report errors in a message; the other functions let them reach the caller.
 */
#include "schedule/mSchedul.h"

#include <limits>

#include <QApplication>
#include <QWidget>

#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/ImageList.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "schedule/ITaskWindow.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColor.h"

namespace mSchedul {

namespace {

// Table names are joined into the SQL text because a placeholder can stand for a value but not for
// a table. The data set passed along decides which table is meant.
QString schedTable(const StoreTables::DataSet& set = std::nullopt) {
    return StoreTables::name(QStringLiteral("スケジュールマスタ"), set);
}
QString custTable(const StoreTables::DataSet& set = std::nullopt) {
    return StoreTables::name(QStringLiteral("顧客マスタ"), set);
}

// A number given as text, parsed before it reaches a statement.
qint64 wholeNumber(const QString& text) {
    // The number must equal its own whole part: "12" gives 12, while "12.5" is compared with 12
    // and raises error 13, as does text that is no number.
    const std::optional<double> n = VbConvert::parseNumber(text);
    if (!n || *n != double(qint64(*n)))
        throw VbError(13, VbError::describe(13), QStringLiteral("mSchedul"));
    return qint64(*n);
}

QString todayText() { return Clock::today().toString(QStringLiteral("yyyy/MM/dd")); }

// The task window among the top-level windows, if it is loaded.
ITaskWindow* taskWindow() {
    // The search goes by the ITaskWindow interface, so this code need not know the window's class.
    // The first match is used.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* task = dynamic_cast<ITaskWindow*>(w))
            return task;
    return nullptr;
}

// Shown after the transaction of the caller that takes the number (at once outside one).
void showCounterError(const ldb::Database& db) {
    DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("共通定義マスタが異常です！！"),
                          MsgBox::vbCritical, QStringLiteral("更新エラー"));
}

} // namespace

// ---- entries and numbers ----

QString ReadSchedulRecord(ldb::Database& db, cSchedul& entry, const QString& schedulNo, const QString& custNo,
                          const StoreTables::DataSet& set) {
    // Both numbers are checked before the query, so bad text raises an error, whereas a missing
    // entry returns "Err". Success returns an empty text, which is what LoadSelectedSchedul tests
    // for.
    const qint64 number = wholeNumber(schedulNo);
    const qint64 customer = wholeNumber(custNo);
    const QString s = schedTable(set), c = custTable(set);
    // Both keys are needed, because two customers can each have an entry 1. The inner join also
    // means that an entry without its customer record counts as not found.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ") + c + QStringLiteral(".顧客番号 AS 顧客番号, 氏名, スケジュール名, 指定時間, 予定日, 対応日, "
                                                      "要求事項, 発言内容, 対応予定, 送信物件番号, スケジュールランク, ")
            + s + QStringLiteral(".メモ AS メモ, スケジュールNo, アクションNo FROM ") + s + QStringLiteral(" INNER JOIN ") + c
            + QStringLiteral(" ON ") + s + QStringLiteral(".顧客番号 = ") + c + QStringLiteral(".顧客番号 WHERE ") + s
            + QStringLiteral(".スケジュールNo = ? AND ") + s + QStringLiteral(".顧客番号 = ?"),
        ldb::RecordsetKind::Snapshot, 0, {number, customer});
    RecordsetCloser close(rs);
    if (rs.eof())
        return QStringLiteral("Err");
    // Filled as a copy and assigned at the end: if a read fails halfway the caller's entry is
    // unchanged, and members not read here keep their values.
    cSchedul read = entry;
    read.CustName = rs[u"氏名"].text();
    read.CustNo = rs[u"顧客番号"].text();
    read.SchedulNo = rs[u"スケジュールNo"].text();
    read.Rank = rs[u"スケジュールランク"].text();
    // Mode -1 asks for the action's name, not its colour; an unknown action number gives an empty
    // text.
    read.Action = GetActionInfo(std::int16_t(rs[u"アクションNo"].toLong(0)), -1, set);
    read.Tips = rs[u"メモ"].text();
    read.SchedulName = rs[u"スケジュール名"].text();
    read.Time = rs[u"指定時間"].text();
    read.SchedulDay = rs[u"予定日"].text();
    read.RecordDay = rs[u"対応日"].text();
    read.CustSay = rs[u"要求事項"].text();
    read.MeSay = rs[u"発言内容"].text();
    read.ActionPlan = rs[u"対応予定"].text();
    read.BukkenNo = rs[u"送信物件番号"].text();
    entry = read;
    return {};
}

void LoadSelectedSchedul(QWidget*, const FlexGrid& grid, const QStringList& schedulNos, QList<cSchedul>& entries,
                         const StoreTables::DataSet& set) {
    // The current row's data must be the customer number, as in today's list. Grids filled by
    // FillSchedulGrid hold the entry number there instead.
    const QString customer = grid.RowData(grid.Row()).toString();
    if (customer.isEmpty())
        return;
    ldb::Database db;
    OpenIfNone own(db);
    // Cleared only once a customer is known; with an empty row the caller's old list stays.
    // Numbers not found are skipped, so the result can be shorter than the list asked for.
    entries.clear();
    for (const QString& number : schedulNos) {
        cSchedul entry;
        if (ReadSchedulRecord(db, entry, number, customer, set).isEmpty())
            entries.append(entry);
    }
}

QString GetNextSchedulNo(const QString& custNo) {
    const qint64 customer = wholeNumber(custNo);
    ldb::Database db;
    OpenIfNone own(db);
    // Max returns one row even when the customer has no entries; its NULL reads as 0, so the first
    // number is 1, and a highest number of 7 gives 8. Nothing is reserved: until the new entry is
    // stored, a second call returns the same number.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Max(スケジュールNo) AS 最大 FROM ") + schedTable()
                                             + QStringLiteral(" WHERE 顧客番号 = ?"),
                                         ldb::RecordsetKind::Snapshot, 0, {customer});
    RecordsetCloser close(rs);
    if (rs.eof())
        return QStringLiteral("-1");
    return QString::number(rs[u"最大"].toLong(0) + 1);
}

namespace {

// A counter's value as the 32-bit number it stands for: one past that range is an
// overflow (6), never a wrapped number.
std::int32_t counterValue(qint64 value) {
    // 2147483647 still passes; 2147483648 raises error 6.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw VbError(6, VbError::describe(6), QStringLiteral("mSchedul.GetNextNo"));
    return std::int32_t(value);
}

} // namespace

// Kinds 1, 2 and 3 stand for the rule, action and entry counters. Kinds 2 and 3 take a number
// whatever commit says. Kind 1 works in two calls: without commit it shows the number, with commit
// it takes one and returns 0. A return of 0 can therefore also mean a failed counter, which has
// been reported by then.
std::int32_t GetNextNo(bool commit, int kind) {
    static const char16_t* const columns[] = {u"ルールNo", u"アクションNo", u"スケジュールNo"};
    ldb::Database db;
    OpenIfNone own(db);
    const bool takes = (kind == 2 || kind == 3) || (kind == 1 && commit);
    if (!takes) {
        // Kind 1 without commit only shows the number; other kinds change nothing.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + RecordNumbers::kTable,
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // The counter table is expected to hold a record; with none there is no number to show, so
        // the user is told and 0 comes back.
        if (rs.eof()) {
            showCounterError(db);
            return 0;
        }
        return kind == 1 ? counterValue(rs[u"ルールNo"].toLong(0)) : 0;
    }
    // The index stays within the three columns because takes is true only for kinds 1 to 3.
    const qint64 number = RecordNumbers::take(db, QString::fromUtf16(columns[kind - 1]));
    if (number < 0) {
        showCounterError(db);
        return 0;
    }
    return kind == 1 ? 0 : counterValue(number);
}

// True means nothing was found. With an empty number the question changes to whether the customer
// table has no records at all.
bool CustMissing(const QString& custNo) {
    QString sql = QStringLiteral("SELECT 顧客番号 FROM ") + custTable();
    QVariantList params;
    if (!custNo.isEmpty()) {
        sql += QStringLiteral(" WHERE 顧客番号 = ?");
        params << wholeNumber(custNo);
    }
    ldb::Database db;
    OpenIfNone own(db);
    // Only the presence of a first record matters, so a forward-only read is enough.
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, params);
    RecordsetCloser close(rs);
    return rs.eof();
}

// ---- lists and lookups ----

void LayOutSchedulGrid(FlexGrid& grid, int fixedWidth, int memoWidth) {
    // Alignments as the grid numbers them: 1 left centred, 4 centre, 9 general.
    const struct {
        // Here the key is the header text as well, unlike in the table of today's list, so
        // rewording a header also changes what ColIndex must be given.
        const char16_t* key;
        int width;
        int alignment;
    } columns[] = {{u"", fixedWidth, 9},      {u"スケジュール名", 2505, 1}, {u"予定日", 1455, 4},
                   {u"対応日", 1455, 4},       {u"指定時間", 960, 4},       {u"アクション", 960, 4},
                   {u"メモ", memoWidth, 1},    {u"スケジュールNo", 900, 9}};
    grid.setRows(1);
    grid.setCols(int(std::size(columns)));
    grid.setColWidth(0, fixedWidth);
    grid.setColAlignment(0, 9);
    // Starts at 1 because the fixed column has neither key nor header; its width and alignment are
    // set above.
    for (int c = 1; c < int(std::size(columns)); ++c) {
        const QString key = QString::fromUtf16(columns[c].key);
        grid.setColKey(c, key);
        grid.setTextMatrix(0, c, key);
        grid.setColWidth(c, columns[c].width);
        grid.setColAlignment(c, columns[c].alignment);
        grid.setFixedAlignment(c, columns[c].alignment == 1 ? 4 : columns[c].alignment);
    }
    // Column 7 is スケジュールNo. It is hidden but filled, and the task window's reload uses it to find
    // the selected entry again.
    grid.setColHidden(7, true);
}

void FillSchedulGrid(const QString& sql, FlexGrid& grid, const ImageList& images, QWidget*, std::int16_t taskFlag,
                     const StoreTables::DataSet& set) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        // The statement runs without parameters, so its values must already be part of the text,
        // as CustSchedulSql provides.
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // Read before the grid is cut to its header row, which would lose both positions.
        const int oldRow = grid.Row();
        const int oldTop = grid.TopRow();
        grid.setRows(1);
        if (!rs.eof()) {
            // A snapshot's record count is complete only after its last record has been visited;
            // the second move returns to the start for the loop.
            rs.moveLast();
            rs.moveFirst();
            // One row more than there are records, for the header: 5 records give 6 rows, with
            // data in rows 1 to 5.
            grid.setRows(int(rs.recordCount()) + 1);
            grid.setRowHeight(-1, 350);
            // Done before the loop, while the first record is current, since the caption takes 氏名
            // from it. An empty result never gets here, so caption and tab then stay as they were.
            if (taskFlag != 0) {
                if (ITaskWindow* task = taskWindow()) {
                    task->setCustomerScheduleCaption(rs[u"氏名"].text() + QStringLiteral("様　スケジュール"));
                    task->showCustomerScheduleTab();
                }
            }
            const int colName = grid.ColIndex(QStringLiteral("スケジュール名"));
            const int colDay = grid.ColIndex(QStringLiteral("予定日"));
            const int colDone = grid.ColIndex(QStringLiteral("対応日"));
            const int colTime = grid.ColIndex(QStringLiteral("指定時間"));
            const int colAction = grid.ColIndex(QStringLiteral("アクション"));
            const int colMemo = grid.ColIndex(QStringLiteral("メモ"));
            const int colNo = grid.ColIndex(QStringLiteral("スケジュールNo"));
            const QString today = todayText();
            for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
                const QString number = rs[u"スケジュールNo"].text();
                // VsSelectCustSchedul_DblClick takes the entry number from this row data.
                grid.setRowData(row, number);
                grid.setTextMatrix(row, colNo, number);
                grid.setTextMatrix(row, colName, rs[u"スケジュール名"].text());
                const QString day = rs[u"予定日"].text();
                grid.setTextMatrix(row, colDay, day);
                const QString done = rs[u"対応日"].text();
                grid.setTextMatrix(row, colDone, done);
                grid.setCellAlignment(row, colDone, 4);
                grid.setTextMatrix(row, colTime, rs[u"指定時間"].text());
                // The same order of cases as in today's list: done comes first, then overdue by
                // text comparison, and only entries of today or later get the colour of their
                // action.
                if (!done.isEmpty()) {
                    grid.setCellPicture(row, colAction, images.picture(1), 4);
                } else if (day < today) {  // an empty 予定日 is overdue too
                    grid.setCellPicture(row, colAction, images.picture(2), 4);
                } else {
                    if (day == today) {
                        grid.setCellPicture(row, colDay, images.picture(4), 7);
                        grid.setCellAlignment(row, colAction, 4);
                    }
                    const QString color = GetActionInfo(std::int16_t(rs[u"アクションNo"].toLong(0)), 0, set);
                    // An action without a colour leaves the cell's background alone. Any other
                    // text must be a whole number, or the error ends the filling of the list.
                    if (!color.isEmpty())
                        grid.setCellBackColor(row, colAction, int(wholeNumber(color)));
                    // An unknown action also comes back with this colour and so gets picture 3
                    // too.
                    if (color == kWindowBackground)
                        grid.setCellPicture(row, colAction, images.picture(3), 4);
                }
                grid.setTextMatrix(row, colMemo, rs[u"メモ"].text());
            }
            const int last = grid.Rows() - 1;
            // The list may have become shorter: with old row 9 and only 5 entries left, row 5 is
            // selected.
            grid.setRow(oldRow > last ? last : oldRow);
            grid.setTopRow(oldTop);
        }
        // Column 2 is 予定日 in the layout above, so moving columns there means changing this number
        // as well.
        grid.setCol(2);
        grid.Sort(2, FlexGrid::SortDescending);
    } catch (const std::exception& e) {
        // The error stops here and the function returns nothing, so a caller cannot tell a partly
        // filled grid from a complete one.
        showError(e, {.title = QStringLiteral("スケジュール表示エラー"), .numberLabel = QStringLiteral("ErrNumber:"),
                      .descriptionLabel = QStringLiteral("ErrDescription:"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("mSchedul.FillSchedulGrid")});
    }
}

// Mode 0 returns the colour as text, any other mode the name. For an unknown action, mode 0 still
// gives a usable colour, so the lists can go on drawing.
QString GetActionInfo(std::int16_t actionNo, std::int16_t mode, const StoreTables::DataSet& set) {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT アクションNo, 表示色, アクション名 FROM ")
                                             + StoreTables::name(QStringLiteral("アクションマスタ"), set)
                                             + QStringLiteral(" WHERE アクションNo = ?"),
                                         ldb::RecordsetKind::Snapshot, 0, {int(actionNo)});
    RecordsetCloser close(rs);
    if (rs.eof())
        return mode == 0 ? kWindowBackground : QString();
    return mode == 0 ? rs[u"表示色"].text() : rs[u"アクション名"].text();
}

// The weekday is both input and output, with 1 for Sunday and 7 for Saturday. Each call returns
// the colour of the given day and moves on to the next one, so a calendar can call it in a row: 7
// gives 土 in blue and leaves 1.
QString GetWeekdayInfo(std::int16_t& weekday, QString& kanji) {
    static const char16_t* const names[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    QString color;
    if (weekday >= 1 && weekday <= 7) {
        kanji = QString::fromUtf16(names[weekday - 1]);
        color = weekday == 1 ? kRed : weekday == 7 ? kBlue : kWindowText;
    }
    // Values above 7 also restart at 1. A value outside 1 to 7 gives no colour and leaves kanji as
    // it was.
    weekday = weekday >= 7 ? 1 : std::int16_t(weekday + 1);
    return color;
}

// Looks at the planned day alone, so entries already done count too, for whichever customer they
// are.
bool TodaySchedulExists() {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 予定日 FROM ") + schedTable()
                                             + QStringLiteral(" WHERE 予定日 = ?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {todayText()});
    RecordsetCloser close(rs);
    return !rs.eof();
}

bool DeleteSchedul(std::int32_t schedulNo, std::int32_t custNo) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        const QString where = QStringLiteral(" WHERE スケジュールNo = ? AND 顧客番号 = ?");
        const QVariantList key = {schedulNo, custNo};
        {
            // Checked first so that the user is not asked about an entry that is gone. The inner
            // block closes the recordset before the question appears, so none stays open while the
            // user thinks.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT スケジュールNo FROM ") + schedTable() + where,
                                                 ldb::RecordsetKind::Snapshot, 0, key);
            RecordsetCloser close(rs);
            if (rs.eof())
                return false;
        }
        // The second button, Cancel, is the default, so pressing Enter by habit deletes nothing.
        if (MsgBox::show(QStringLiteral("選択スケジュールを削除してもよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2,
                         QStringLiteral("スケジュール削除確認"))
            != MsgBox::vbOK)
            return false;
        // Someone else may have deleted it meanwhile: only a removed row counts.
        if (db.execute(QStringLiteral("DELETE FROM ") + schedTable() + where, key) == 0)
            return false;
        // Logged only after a row was really removed; a cancelled or vain deletion leaves no trace
        // in the log.
        mLogData::Write(QStringLiteral("削除"), QStringLiteral("スケジュール"),
                        QStringLiteral("No-") + QString::number(schedulNo), QString::number(custNo));
        return true;
    } catch (const std::exception& e) {
        // False covers a missing entry, a refusal and an error alike; only the error is reported
        // here.
        showError(e, {.title = QStringLiteral("エラー情報"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("mSchedul.DeleteSchedul")});
        return false;
    }
}

void OpenGdataHistoryDB(ldb::Database& db) {
    const QString password = mShellKt::DbPassword(QStringLiteral("GdataHistoryDbPassword"));
    // The connect text is left empty when there is no password, not sent as a bare ";pwd=". Errors
    // in opening go to the caller.
    db = ldb::Engine::instance().defaultWorkspace().openDatabase(
        AppEnv::appPath(QStringLiteral("plugin\\data\\GdataHistory.mdb")), false, false,
        password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
}

void SetFileTimeNow(const QString& path) { mWin32Api::SetFileTimeNow(path); }

void ReleaseImageHandle(std::int32_t, QObject*) {}

// Empty or non-numeric text gives a default QColor, which is invalid, so callers can test isValid.
// Unlike wholeNumber, this cuts off a fraction instead of raising an error: "12.7" is used as 12.
QColor ColorOf(const QString& colorText, const QPalette* palette) {
    const std::optional<double> n = VbConvert::parseNumber(colorText.trimmed());
    if (colorText.trimmed().isEmpty() || !n)
        return {};
    return GridColor::toQColor(qint64(*n), palette);
}

} // namespace mSchedul
