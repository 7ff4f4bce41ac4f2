// The schedule window's day list VsToday: the schedules of the chosen calendar day,
// its caption lblToday, the memo of the clicked row, the context menu, and a new
// entry for a day through the compact editor.

#include "schedule/master/fSchedular.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "platform/controls/VbTextArea.h"
#include "platform/db/Recordset.h"
#include "schedule/cSchedul.h"
#include "schedule/fMinSchedul.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColor.h"

namespace {

// The key serves both as the column's lookup name and as its visible heading, so changing one here
// also means changing the ColIndex calls that use it.
struct DayColumn {
    const char16_t* key;
    int width;
    int alignment;  // grid alignment code: 9 general, 4 centre, 1 left (centred vertically)
    bool hidden;
};
// Entry i becomes grid column i + 1. The hidden columns carry values that belong to the row, such
// as the memo shown on a click, so hiding a column does not make it superfluous.
constexpr DayColumn kDayColumns[] = {
    {u"No", 390, 9, false},          {u"対応済", 690, 4, false},      {u"ランク", 690, 4, false},
    {u"指定時間", 930, 4, false},    {u"顧客名", 1230, 1, false},     {u"スケジュール名", 1905, 1, false},
    {u"アクション", 900, 9, true},   {u"メモ", 900, 9, true},         {u"顧客番号", 900, 9, true},
    {u"スケジュールNo", 900, 9, true}, {u"対応日", 900, 9, true},     {u"ルールNo", 900, 9, true},
    {u"予定日", 900, 9, true},
};
constexpr int kDayRowHeight = 250;

// A record number text as a whole number of one to nine digits; false for anything else.
bool recordNumber(const QString& text, qint64& value) {
    // Signs, points and full-width digits are refused, and value is left untouched on failure.
    // Nine digits also keep the number within 32 bits: 999999999 is below 2147483647.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return false;
    value = t.toLongLong();
    return true;
}

// The day cell's text formatted "00": a bare number gets two digits, any other text passes.
QString dayText00(const QString& text) {
    // "5" becomes "05" and "12" stays as it is; an empty text is no number and comes back empty.
    bool ok = false;
    const int day = text.toInt(&ok);
    return ok ? QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) : text;
}

} // namespace

void fSchedular::wireDayList() {
    FlexGrid& g = *m_vsToday;
    // One column more than the table has, because column 0 is kept with width 0: 13 entries make
    // 14 columns.
    g.setCols(int(std::size(kDayColumns)) + 1);
    g.setRows(1);
    g.setColWidth(0, 0);
    for (int i = 0; i < int(std::size(kDayColumns)); ++i) {
        const DayColumn& c = kDayColumns[i];
        const QString key = QString::fromUtf16(c.key);
        g.setColKey(i + 1, key);
        g.setTextMatrix(0, i + 1, key);
        g.setColWidth(i + 1, c.width);
        g.setColAlignment(i + 1, c.alignment);
        g.setColHidden(i + 1, c.hidden);
        g.setCellBackColor(0, i + 1, 16777152);
    }
    // Row -1 addresses the rows as a whole; rows added later are given the height again by
    // TodayListRefresh.
    g.setRowHeight(-1, kDayRowHeight);
    g.setAllowUserResizing(FlexGrid::ResizeNone);
    g.setSelectionMode(FlexGrid::SelListBox);
    // A press on column No shows no memo; a row the keys reach shows its memo.
    connect(&g, &FlexGrid::RowChosen, this, [this](int row) {
        // If the mouse is not over the chosen row, the keyboard moved there, and the memo column
        // is passed because VsToday_Click accepts it. With the mouse on the row, the real column
        // is passed, so column No can be refused.
        const bool pressed = m_vsToday->MouseRow() == row;
        VsToday_Click(row, pressed ? m_vsToday->MouseCol() : m_vsToday->ColIndex(QStringLiteral("メモ")));
    });
    connect(&g, &FlexGrid::DblClick, this, [this] { VsToday_DblClick(m_vsToday->MouseRow(), m_vsToday->MouseCol()); });
    connect(&g, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        cancel = true;  // the right button leaves the selection as it is
        VsToday_RightDown(m_vsToday->MouseRow(), m_vsToday->MouseCol(), QCursor::pos());
    });
}

// Refills the list from the calendar cell at dayRow and col, which must be valid indexes into
// m_CalendarCells. The calendar grid has one leading column more than that table, hence col + 1
// wherever the grid is read.
void fSchedular::TodayListRefresh(int dayRow, int col) {
    FlexGrid& g = *m_vsToday;
    ldb::Database db;
    OpenIfNone own(db);
    struct RedrawGuard {
        FlexGrid& g;
        ~RedrawGuard() { g.setRedraw(2); }
    } redraw{g};
    g.setRedraw(0);
    // Records which calendar cell the list belongs to, for example "2:3" for row 2 and column 3.
    g.setProperty("Tag", QStringLiteral("%1:%2").arg(dayRow).arg(col));
    // Selection and scroll position are read before the rows are dropped, so they can be put back
    // at the end.
    const int oldRow = g.Row();
    const int oldTop = g.TopRow();
    g.setRows(1);
    const QString word = FilterWord();
    const QString dayText = m_vsSchedul->TextMatrix(dayRow, col + 1);
    const QString heading = m_vsSchedul->TextMatrix(0, col + 1);
    const QList<CellSchedulEntry>& entries = m_CalendarCells[dayRow][col];
    if (!entries.isEmpty()) {
        // The label's "yyyy/MM" is completed to a full date so that it can be parsed and written
        // without the month's leading zero: "2024/03" with day 5 gives "2024/3/05".
        const QDate month = QDate::fromString(m_lbSearchYMD->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
        m_lblToday->setText(month.toString(QStringLiteral("yyyy/M")) + u'/' + dayText00(dayText) + u' ' + heading
                            + QStringLiteral(" の") + word + QStringLiteral("　【") + QString::number(entries.size())
                            + QStringLiteral("件】"));
        const QString n = StoreTables::SelectNumber();
        const QString head = QStringLiteral("SELECT 顧客マスタ") + n
                             + QStringLiteral(".顧客番号,氏名,スケジュール名,ルールNo,スケジュールNo,指定時間,アクションNo,予定日,"
                                              "対応日,スケジュールランク,スケジュールマスタ")
                             + n + QStringLiteral(".メモ FROM スケジュールマスタ") + n + QStringLiteral(",顧客マスタ") + n
                             + QStringLiteral(" WHERE スケジュールマスタ") + n + QStringLiteral(".顧客番号=");
        const QString join = QStringLiteral(" AND 顧客マスタ") + n + QStringLiteral(".顧客番号=スケジュールマスタ") + n
                             + QStringLiteral(".顧客番号");
        const int cNo = g.ColIndex(QStringLiteral("No"));
        const int cDone = g.ColIndex(QStringLiteral("対応済"));
        const QPixmap finish = m_imgList.picture(QStringLiteral("FINISH"));
        for (int i = 0; i < entries.size(); ++i) {
            qint64 custNo = 0, schedulNo = 0;
            // Both numbers go into the SQL text by concatenation, so an entry whose numbers are
            // not plain digits is skipped before a statement is built.
            if (!recordNumber(entries[i].CustNo, custNo) || !recordNumber(entries[i].SchedulNo, schedulNo))
                continue;
            ldb::Recordset rs = db.openRecordset(head + QString::number(custNo) + QStringLiteral(" AND スケジュールNo=")
                                                     + QString::number(schedulNo) + join,
                                                 ldb::RecordsetKind::Snapshot);
            RecordsetCloser close(rs);
            // The statement joins schedule and customer, so nothing comes back if either record is
            // gone or the two do not belong together.
            if (rs.eof())
                continue;
            // The row follows the position in entries and not the count of rows filled, so No
            // keeps matching the entry when an earlier one was skipped.
            const int row = i + 1;
            g.setRows(i + 2);
            g.setRowHeight(row, kDayRowHeight);
            g.setTextMatrix(row, cNo, QString::number(row));
            const QString done = rs[u"対応日"].text();
            if (!done.isEmpty())
                g.setCellPicture(row, cDone, finish, 4);
            const auto put = [&](const char16_t* key, const QString& text) {
                g.setTextMatrix(row, g.ColIndex(QString::fromUtf16(key)), text);
            };
            put(u"顧客名", rs[u"氏名"].text());
            put(u"ランク", rs[u"スケジュールランク"].text());
            put(u"指定時間", rs[u"指定時間"].text());
            put(u"スケジュール名", rs[u"スケジュール名"].text());
            // An action number without a value is written as 0, so the column always holds a
            // number.
            put(u"アクション", QString::number(rs[u"アクションNo"].toLong(0)));
            put(u"メモ", rs[u"メモ"].text());
            put(u"顧客番号", rs[u"顧客番号"].text());
            put(u"スケジュールNo", rs[u"スケジュールNo"].text());
            put(u"対応日", done);
            put(u"ルールNo", rs[u"ルールNo"].text());
            put(u"予定日", rs[u"予定日"].text());
        }
    } else {
        m_lblToday->setText(m_lbSearchYMD->text() + u'/' + dayText00(dayText) + QStringLiteral("　") + heading
                            + QStringLiteral(" の") + word + QStringLiteral(" 【0件】"));
    }
    // The list takes the colour of the chosen day.
    QPalette p = g.palette();
    p.setColor(QPalette::Base, GridColor::toQColor(m_vsSchedul->CellBackColor(dayRow, col + 1), &p));
    g.setPalette(p);
    // The list may now be shorter: if row 5 was current and 3 rows remain, row 3 is chosen; with
    // the header alone it is row 0.
    const int last = g.Rows() - 1;
    g.setTopRow(oldTop);
    g.setRow(oldRow > last ? last : oldRow);
}

void fSchedular::VsToday_Click(int row, int col) {
    const FlexGrid& g = *m_vsToday;
    if (g.Rows() <= 1 || row < 1 || row >= g.Rows() || col < 1 || col == g.ColIndex(QStringLiteral("No")))
        return;
    // The memo comes from the hidden column filled by TodayListRefresh, so a click needs no
    // database access.
    m_txSelectMemo->setText(g.TextMatrix(row, g.ColIndex(QStringLiteral("メモ"))));
}

void fSchedular::VsToday_DblClick(int row, int col) {
    const FlexGrid& g = *m_vsToday;
    if (g.Rows() <= 1 || row < 1 || row >= g.Rows() || col < 1 || col == g.ColIndex(QStringLiteral("No")))
        return;
    // The row is stored on the menu before the signal goes out, so a receiver finds it there just
    // as it would after a right click.
    m_menu->setProperty("Tag", QString::number(row));
    emit EditRequested(row);
}

// Prepares the menu for the rows already selected, not for the row under the pointer, since the
// right press was cancelled and selects nothing. With popup false it sets the Tag and the edit
// entry without opening the menu.
void fSchedular::VsToday_RightDown(int row, int col, const QPoint& globalPos, bool popup) {
    const FlexGrid& g = *m_vsToday;
    // Cleared first, so a press on the header, on column No or beside the rows leaves no row from
    // an earlier press behind.
    m_menu->setProperty("Tag", QString());
    if (g.Rows() <= 1 || row < 1 || row >= g.Rows() || col < 1 || col == g.ColIndex(QStringLiteral("No")))
        return;
    const QList<int> selected = g.SelectedRows();
    if (!selected.isEmpty()) {
        // Editing works on a single schedule, so the entry is offered for exactly one selected
        // row. The Tag takes the first selected row that is not the header.
        m_menuEdit->setEnabled(selected.size() == 1);
        for (int r : selected)
            if (r != 0) {
                m_menu->setProperty("Tag", QString::number(r));
                break;
            }
    }
    // Without a usable row the menu still opens, but with editing switched off.
    if (m_menu->property("Tag").toString().isEmpty())
        m_menuEdit->setEnabled(false);
    if (popup)
        m_menu->popup(globalPos);
}

void fSchedular::NewSchedulForDay(const QString& day) {
    cSchedul entry;
    // The day is padded to fit the stored date form: "5" under "2024/03" becomes "2024/03/05".
    // Customer name and number stay unset, unlike in an entry started from the customer view.
    entry.SchedulDay = m_lbSearchYMD->text() + u'/' + dayText00(day);
    auto* editor = new fMinSchedul;
    editor->SubLoad(this, entry, false);
}
