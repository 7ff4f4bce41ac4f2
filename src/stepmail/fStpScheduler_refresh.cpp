// fStpScheduler: the rebuild of the schedule list, the month navigation around it,
// and the columns of a month (information columns and day headers).

#include "stepmail/fStpScheduler.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QToolButton>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/cCalendarNavigator.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFColumnChooser.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kCentre = 4;       // flexAlignCenterCenter
// Three grouping columns plus the 33 keys below. A day's column is its number plus this, so
// kFirstDayCol must be 37 for the header and the jumps to a day to agree. A new key means raising
// both.
constexpr int kInfoColumns = 36; // columns 1-36 before the first day
constexpr int kDayWidth = 545;   // twips
constexpr int kHeaderHeight = 570;
// Zero-padded from year down to second, so comparing two such texts as strings also compares them
// in time.
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// Keys of columns 4-36.
const char* const kInfoKeys[] = {"区分名",
                                 "配信期間",
                                 "進捗",
                                 "状況",
                                 "顧客種別",
                                 "顧客番号",
                                 "顧客コード",
                                 "氏名",
                                 "ランク",
                                 "担当者",
                                 "性別",
                                 "年齢",
                                 "生年月日",
                                 "PC送信可",
                                 "携帯送信可",
                                 "ステップ数",
                                 "未配信数",
                                 "配信済数",
                                 "---",
                                 "顧客リストID",
                                 "分割番号",
                                 "区分ID",
                                 "区分表示順",
                                 "シナリオID",
                                 "シナリオ表示順",
                                 "顧客配信フラグ",
                                 "顧客削除フラグ",
                                 "シナリオ配信フラグ",
                                 "シナリオ削除フラグ",
                                 "配信開始日時",
                                 "配信終了日時",
                                 "送信済日時",
                                 "配信対象"};

// These columns show until the column chooser has entries of its own.
bool shownByDefault(const QString& key) {
    return key == u"番号 : 顧客名" || key == u"シナリオ名" || key == u"開始日時" || key == u"配信期間" ||
           key == u"進捗" || key == u"状況";
}

} // namespace

// ---- rebuild

void fStpScheduler::m_navigator_NavigateChange(const QDateTime& changeDate) {
    // The date must be stored first, since the rebuild takes its month from it. The null pointer
    // makes the rebuild open its own connection.
    m_currentDate = changeDate;
    RefreshScheduleList(nullptr);
}

// Covers the controls that can start another rebuild. The navigator may not exist yet, so it is
// tested.
void fStpScheduler::EnableNavigation(bool enabled) {
    if (m_navigator != nullptr)
        m_navigator->setEnabled(enabled);
    for (QToolButton* b : m_rbnGroup)
        b->setEnabled(enabled);
    for (QToolButton* b : m_rbnSort)
        b->setEnabled(enabled);
    for (QToolButton* b : m_rbnStatus)
        b->setEnabled(enabled);
}

// Compares stamps as text, both ends included. The stamp has no milliseconds, so half a second
// after 23:59:59 on the last day still counts as inside. An invalid date gives an empty text,
// which sorts before any start, so the answer is false.
bool fStpScheduler::IsDateInRange(const QDateTime& value, const QDate& first, const QDate& last) {
    const QString v = value.toString(kStamp);
    return v >= first.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:00:00") &&
           v <= last.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 23:59:59");
}

// Rebuilds the list for the month of m_currentDate: header first, then rows, then scroll position
// and selection. Given a connection it borrows it; given null it opens one and closes it at the
// end. Standard exceptions are reported here and do not reach the caller.
void fStpScheduler::RefreshScheduleList(ldb::Database* db) {
    ++m_scheduleRefreshes;
    FlexGrid& g = *m_fgSceduleList;
    WaitPointer wait;
    // Keeps a click on the navigation from starting a second rebuild while this one runs.
    EnableNavigation(false);
    // Declared before the guard, so it still exists when the guard closes it.
    ldb::Database own;
    // The clean-up of every way out, a failure of any kind included.
    const auto cleanUp = qScopeGuard([&] {
        // The normal path has already turned drawing on again; this catches the ways out where it
        // is still off.
        if (g.Redraw() == 0)
            g.setRedraw(2);
        // An exception that left the guard's destructor would end the program, so a failed close
        // is swallowed and the handle dropped.
        try {
            mShellKt::CloseObjects(own);
        } catch (const std::exception&) {
            own = {};
        }
        EnableNavigation(true);
    });
    try {
        ldb::Database* use = db;
        if (use == nullptr) {
            mShellKt::OpenMainDatabase(own);
            use = &own;
        }
        // The scroll position has to be read before the grid is reset, which is followed by a new
        // set of rows and columns.
        m_leftCol = g.LeftCol();
        m_topRow = g.TopRow();
        g.setRedraw(0);

        // A rebuild started by the closing customer search takes the kinds it ticked;
        // drawing is off, so the toggles only recolour.
        if (auto* dialog = dynamic_cast<ICustSrchDialog*>(m_custSrch.data());
            dialog != nullptr && dialog->IsLoaded()) {
            const QList<int> kinds = dialog->CustSyuType();
            // The list of kinds counts from 1 and the buttons from 0: kinds[2] sets
            // m_rbnSyubetu[1]. Entry 0 is skipped, and a short list leaves the remaining buttons
            // as they are.
            for (int i = 1; i < kinds.size() && i <= 4; ++i)
                m_rbnSyubetu[i - 1]->setChecked(kinds[i] != 0);
        }

        resetScheduleGrid();
        const QDate current = m_currentDate.isValid() ? m_currentDate.date() : Clock::now().date();
        const QDate monthStart(current.year(), current.month(), 1);
        // The last day follows from the next month's first, so leap years need no case: for
        // February 2024 it is the 29th.
        const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
        // Must come before the rows, which find their columns by the keys set here.
        MakeScheduleHeader(kFirstDayCol, monthStart, monthEnd);
        if (m_buildHook)
            m_buildHook(*use);
        // The query still holds the %num% marker, which MakeSchedule fills in.
        m_customerQuery = MakeCustomerSelectSQL(CustListQuery.Sql);
        MakeSchedule(*use, kFirstDayCol, monthStart, monthEnd);
        g.setFrozenCols(kInfoColumns);

        const QDateTime now = Clock::now();
        const bool thisMonth = IsDateInRange(now, monthStart, monthEnd);
        // The old position is restored only where it still exists, as the new list can have fewer
        // rows, or fewer days.
        if (m_topRow >= 1 && m_topRow < g.Rows())
            g.setTopRow(m_topRow);
        if (m_leftCol >= 1 && m_leftCol < g.Cols())
            g.setLeftCol(m_leftCol);
        if (thisMonth) {
            // On the 15th this is column 51.
            const int todayCol = now.date().day() + kInfoColumns;
            if (g.Rows() > 1) {
                // Selects the first row that has a step today, or row 1 when none has.
                int row = 1;
                for (int r = 1; r < g.Rows(); ++r)
                    if (!g.CellData(r, todayCol).toString().isEmpty()) {
                        row = r;
                        break;
                    }
                g.Select(row, todayCol);
            }
            // Comes after the restored left column, so in the current month bringing today into
            // view has the last word.
            g.ShowCell(0, todayCol);
        }
        g.setRedraw(2);
        // Still needs the connection, which the guard closes only after this block.
        m_panel1->setText(GetSyubetuCountString(*use));
    } catch (const std::exception& e) {
        // Any failure: a database error, one of the grid, or one nobody expected.
        const ErrorInfo info = errorInfo(e);
        // As in the panel, 3050 goes to the log without a message box.
        if (info.number != 3050)
            showError(e, {.title = QString(), .lineBreak = QStringLiteral("\r\n"), .parent = this});
        Logger().WarnOut(QStringLiteral("RefreshScheduleList"), info.number, info.description, errorSource(e));
    }
}

void fStpScheduler::MoveToSchedule(std::int32_t custListId, const QDateTime& sendTime) {
    // Besides an invalid date, midnight on 1899/12/30 is refused, which is how a zero date value
    // reads. Such a step has no day to go to.
    if (!sendTime.isValid() || sendTime == QDateTime(QDate(1899, 12, 30), QTime(0, 0)) || custListId <= 0)
        return;
    const QDate current = m_currentDate.isValid() ? m_currentDate.date() : Clock::now().date();
    const QDate monthStart(current.year(), current.month(), 1);
    // Moves the navigator only when the send time lies outside the month shown. The lookups below
    // come after it, so they work on the grid as it stands once the month has changed.
    if (!IsDateInRange(sendTime, monthStart, monthStart.addMonths(1).addDays(-1)) && m_navigator != nullptr)
        m_navigator->Refresh(sendTime);
    FlexGrid& g = *m_fgSceduleList;
    const int listCol = g.ColIndex(QStringLiteral("顧客リストID"));
    // A list with only its header, or one without the ID column, has nothing to select.
    if (g.Rows() <= 1 || listCol < 0)
        return;
    const int col = sendTime.date().day() + kInfoColumns;
    // A delivery left out by the current filters has no row, and the selection then stays where it
    // was.
    const int row = g.FindRow(QString::number(custListId), 1, listCol, true, true);
    if (row < 1 || col >= g.Cols())
        return;
    g.ShowCell(row, col);
    g.Select(row, col);
}

// ---- columns

void fStpScheduler::MakeScheduleHeader(std::int16_t firstDayCol, const QDate& monthStart,
                                       const QDate& monthEnd) {
    FlexGrid& g = *m_fgSceduleList;
    try {
        // Cutting the grid back to the information columns drops the days of the month shown
        // before.
        g.setCols(firstDayCol);
        QStringList keys;
        // The chosen grouping decides which text stands in column 1, where Subtotal looks for runs
        // of equal texts. The other two follow in columns 2 and 3, so these three are to be found
        // by key, not by position.
        if (m_rbnGroup[2]->isChecked())
            keys = {QStringLiteral("シナリオ名"), QStringLiteral("番号 : 顧客名"),
                    QStringLiteral("開始日時")};
        else if (m_rbnGroup[3]->isChecked())
            keys = {QStringLiteral("開始日時"), QStringLiteral("番号 : 顧客名"),
                    QStringLiteral("シナリオ名")};
        else
            keys = {QStringLiteral("番号 : 顧客名"), QStringLiteral("シナリオ名"),
                    QStringLiteral("開始日時")};
        for (const char* k : kInfoKeys)
            keys << QString::fromUtf8(k);
        // Keeps the keys from running into the day columns if there were more of them than room
        // before firstDayCol.
        const int infoColumns = std::min<int>(int(keys.size()), firstDayCol - 1);
        for (int i = 0; i < infoColumns; ++i) {
            const int c = i + 1;
            g.setColKey(c, keys[i]);
            g.setTextMatrix(0, c, keys[i]);
            g.setFixedAlignment(c, kCentre);
        }
        for (const char* k : {"進捗", "状況"})
            g.setColAlignment(g.ColIndex(QString::fromUtf8(k)), kCentre);
        for (const char* k : {"PC送信可", "携帯送信可"}) {
            const int c = g.ColIndex(QString::fromUtf8(k));
            g.setColDataType(c, TextFindTarget::flexDTBoolean);
            g.setColFormat(c, QStringLiteral("可;不可"));
        }
        // On the first build the chooser has no entries and the defaults apply; afterwards the
        // user's choice wins.
        const bool chooserFilled = m_columnChooser != nullptr && m_columnChooser->ChooseItems().Count() > 0;
        for (int c = 1; c <= infoColumns; ++c) {
            const QString key = g.ColKey(c);
            g.setColHidden(c, chooserFilled ? FindColHidden(key) : !shownByDefault(key));
        }

        const int days = monthEnd.day();
        // With firstDayCol at 37, a month of 31 days gives 68 columns, the days taking 37 to 67.
        g.setCols(firstDayCol + days);
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        for (int d = 1; d <= days; ++d) {
            const int c = firstDayCol - 1 + d;
            const QDate date(monthStart.year(), monthStart.month(), d);
            g.setTextMatrix(0, c,
                            QString::number(d) + QStringLiteral("\r\n") +
                                japanese.dayName(date.dayOfWeek(), QLocale::NarrowFormat));
            // The column's data: its date, read by the list's handlers.
            g.setCellData(0, c, date);
            const int weekday = date.dayOfWeek();
            // Colours are in blue-green-red order: 0x0000FF is red for Sunday, 0xFF0000 blue for
            // Saturday.
            g.setCellForeColor(0, c, weekday == 7 ? 0x0000FF : weekday == 6 ? 0xFF0000 : 0);
            g.setFixedAlignment(c, kCentre);
            g.setColAlignment(c, kCentre);
            g.setColWidth(c, kDayWidth);
        }
        g.setRowHeight(0, kHeaderHeight);
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("MakeScheduleHeader"), e.number(), e.description(), e.source());
        // Passed on so that the rebuild stops: rows cannot be written without these columns.
        throw;
    }
}

// A column counts as shown when there is no chooser or the chooser has no entry for its key.
bool fStpScheduler::FindColHidden(const QString& key) const {
    if (m_columnChooser == nullptr)
        return false;
    const auto item = m_columnChooser->ChooseItems().findItem(1, key.trimmed());
    return item && !item->Visible();
}

// Takes keys and visibility from the grid, so the header must have been built before.
// FindColHidden later looks the entries up by the same keys.
void fStpScheduler::InitColumnChooser() {
    FlexGrid& g = *m_fgSceduleList;
    // The "---" column marks the end of the choosable ones. It stands in column 22, so columns 4
    // to 21 can be chosen.
    const int lastChoosable = g.ColIndex(QStringLiteral("---")) - 1;
    cGroupItems& items = m_columnChooser->ChooseItems();
    items.Clear();
    for (int c = 1; c < g.Cols(); ++c) {
        auto item = items.Add(QString(), g.ColKey(c));
        item->setNumber(c);
        // Columns outside that range, the day columns among them, are entered too but with flag 0.
        item->setFlags(c >= 4 && c <= lastChoosable ? -1 : 0);
        item->setVisible(!g.ColHidden(c));
    }
}
