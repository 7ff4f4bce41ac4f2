// The schedule window's customer-list view: one row per customer of the current
// selection, one column per day of the shown month, cell pictures and colours by the
// state of the cell's schedules, and its mouse events; the icon legend / day-list print
// button; the re-selection of the chosen cell after a render.

#include "schedule/master/fSchedular.h"

#include <QCursor>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/fMinSchedul.h"
#include "schedule/mSchedul.h"
#include "schedule/print/fSchedulPrint.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The grid colours keep blue in the high byte and red in the low one, so C0FFFF is blue C0 with
// full green and red, which gives yellow rather than cyan.
constexpr int kFixedBack = 12648447;   // &HC0FFFF light yellow
constexpr int kTodayHead = 12648384;   // &HC0FFC0 light green
constexpr int kHoverBack = 16777088;   // &HFFFF80 light cyan
// The literal is larger than a signed int can hold, hence the cast; the stored value is negative,
// so do not test colours with a comparison such as "> 0".
constexpr int kWindowBack = int(0x80000005);
constexpr int kDayWidth = 400;
constexpr int kAlignRightCenter = 7;

} // namespace

void fSchedular::wireCustView() {
    FlexGrid* g = m_vsCustSchedul;
    g->setFont(QFont(QStringLiteral("MS PGothic"), 9));
    g->setColWidth(0, 1500);
    // FlexGrid has a setSelectionMode of its own with its own modes. The qualified name reaches
    // the Qt one, which turns off Qt's selection painting, so the cell colours stay visible under
    // a click.
    g->QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    connect(g, &FlexGrid::CellChosen, this, [this](int row, int col) { VsCustSchedul_Click(row, col); });
    // A click on a header or beside the cells chooses no cell; it hides the legend.
    connect(g, &FlexGrid::Click, this, [this, g] {
        // CellChosen already serves the cells from row 1 and column 1 on. Forwarding just the
        // remaining clicks keeps one press from loading the same cell twice.
        if (g->MouseRow() <= 0 || g->MouseCol() <= 0)
            VsCustSchedul_Click(g->MouseRow(), g->MouseCol());
    });
    connect(g, &FlexGrid::DblClick, this, [this, g] { VsCustSchedul_DblClick(g->MouseRow(), g->MouseCol()); });
    connect(g, &FlexGrid::MouseMove, this, [this, g](int, int, int, int) {
        VsCustSchedul_MouseMove(g->MouseRow(), g->MouseCol());
    });
    // The flag is set before the press is processed, so a click handler that runs while the right
    // button is down finds it and leaves the chosen cell alone.
    connect(g, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        if (button == 2)
            m_RightClicked = true;
    });
    // As on the calendar: the grid raises no click for the right button, so its release
    // clears the flag; the next left click is the user's.
    connect(g, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2)
            m_RightClicked = false;
    });
    // The legend floats above the grid, so it is put away as soon as the rows or columns beneath
    // it move.
    connect(g, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { m_vsIconHelp->hide(); });
    // A row the user resized gives every customer row its height.
    g->setAllowUserResizing(FlexGrid::ResizeBoth);
    connect(g, &FlexGrid::AfterUserResize, this, [g](int row, int) { mVSFlex::CopyRowHeight(row, *g); });
    connect(m_pbIcon, &QPushButton::clicked, this, &fSchedular::pbIcon_Click);
    m_pbIcon->installEventFilter(this);
}

// Despite its name, custCondition is a complete SELECT statement that replaces the default one,
// not a WHERE fragment. It must not carry its own ORDER BY, because one is appended here.
QString fSchedular::CustViewSql(const QString& custCondition) const {
    const QString sql = custCondition.isEmpty() ? QStringLiteral("SELECT * FROM 顧客マスタ") + StoreTables::SelectNumber()
                                                      + QStringLiteral(" WHERE 顧客種別=0")
                                                : custCondition;
    // The sort of the shared customer query: only fields the statement has, bracketed,
    // in one direction (ASC unless it says DESC), 顧客番号 last.
    const QString direction =
        CustListQuery.SortMode.trimmed().compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC")
                                                                                                    : QStringLiteral("ASC");
    ldb::Database db;
    OpenIfNone own(db);
    QStringList terms;
    for (const QString& item : mShellKt::MergeCommaList(CustListQuery.SortItem, QStringLiteral("顧客番号"))) {
        // SortTerm answers with an empty text for a field that cannot be used with this statement,
        // and such a field is dropped. Two usable terms A and B with SortMode " desc " end as
        // "ORDER BY A DESC,B DESC".
        const QString term = mQuery::SortTerm(db, item.trimmed(), sql);
        if (!term.isEmpty())
            terms << term + u' ' + direction;
    }
    return terms.isEmpty() ? sql : sql + QStringLiteral(" ORDER BY ") + terms.join(u',');
}

// Rebuilds the whole view: reads the scroll position, cuts the grid down, draws the day headers,
// lets fillCustRows add customers and schedules, then scrolls back and reloads the chosen cell. A
// year and month that form no valid date leave a single empty header cell and an empty
// m_CustCells.
void fSchedular::MakeCustSchedulDisp(const QString& year, const QString& month, const QString& custCondition,
                                     const QString& filter) {
    FlexGrid& g = *m_vsCustSchedul;
    // Read before the grid shrinks to one cell, since the old scroll position cannot be recovered
    // afterwards.
    const int top = g.TopRow(), left = g.LeftCol();
    // Painting is switched on again on each way out, including the early return for a bad date and
    // an exception from the database; otherwise the grid would stay frozen.
    struct RedrawGuard {
        FlexGrid& g;
        ~RedrawGuard() { g.setRedraw(2); }
    } redraw{g};
    g.setRedraw(0);
    // fillCustRows adds texts, pictures and colours but removes none, so the old rows and columns
    // have to go first.
    g.setRows(1);
    g.setCols(1);
    m_CustCells.clear();
    const QDate first(int(year.toInt()), int(month.toInt()), 1);
    if (!first.isValid())
        return;
    // Qt counts Monday as 1 and Sunday as 7; the lookup is given Sunday as 1 and Saturday as 7.
    // Sunday: 7 % 7 + 1 = 1; Monday: 1 % 7 + 1 = 2.
    std::int16_t weekday = std::int16_t(first.dayOfWeek() % 7 + 1);
    const int days = mSchedul::GetMonthDays(year, month);
    // Column 0 holds the name, columns 1 to days the days, and the last one, hidden, the customer
    // code. A month of 30 days gives 32 columns with the code in column 31, so a day's column
    // number is its day of the month.
    g.setCols(days + 2);
    g.setTextMatrix(0, 0, QStringLiteral("顧客名"));
    g.setRowHeight(0, 450);
    // The Tag property carries today's column number, or stays empty when another month is shown.
    // VsCustSchedul_MouseMove needs it to give that header its green back.
    g.setProperty("Tag", QString());
    g.setColHidden(days + 1, true);
    g.setCellBackColor(0, 0, kFixedBack);
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    for (int d = 1; d <= days; ++d) {
        QString kanji;
        const QString colour = mSchedul::GetWeekdayInfo(weekday, kanji);
        g.setTextMatrix(0, d, QString::number(d) + QStringLiteral("\r\n") + kanji);
        g.setCellForeColor(0, d, int(colour.toLongLong()));
        g.setCellAlignment(0, d, 4);
        g.setCellBackColor(0, d, kFixedBack);
        if (first.addDays(d - 1).toString(QStringLiteral("yyyy/MM/dd")) == today) {
            g.setCellBackColor(0, d, kTodayHead);
            g.setProperty("Tag", QString::number(d));
        }
        g.setColWidth(d, kDayWidth);
    }

    // The first eight characters keep the trailing slash: "2024/03/01" becomes "2024/03/", ready
    // for a two-digit day.
    fillCustRows(days, custCondition, filter, first.toString(QStringLiteral("yyyy/MM/dd")).left(8));
    g.setLeftCol(left);
    g.setTopRow(top);
    g.setRedraw(2);
    // Comes last because it needs the new rows and the refilled m_CustCells to reload the details
    // of the cell chosen before the render.
    CustCellDetailRefresh();
}

// Works in two passes: the customers are read first and their rows noted in rowOf, then one query
// per day hangs that day's schedules on those rows.
void fSchedular::fillCustRows(int days, const QString& custCondition, const QString& filter, const QString& monthPrefix) {
    FlexGrid& g = *m_vsCustSchedul;
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    ldb::Database db;
    OpenIfNone own(db);
    QHash<QString, int> rowOf;
    {
        ldb::Recordset rs = db.openRecordset(CustViewSql(custCondition), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        int k = 0;
        for (; !rs.eof(); rs.moveNext()) {
            ++k;
            g.setRows(k + 1);
            const QString no = rs[u"顧客番号"].text();
            g.setTextMatrix(k, 0, rs[u"氏名"].text());
            g.setCellBackColor(k, 0, kFixedBack);
            // The row data keeps the customer number, which has no column of its own; the double
            // click and the tooltip read it from here.
            g.setRowData(k, no);
            g.setTextMatrix(k, days + 1, rs[u"顧客コード"].text());
            g.setRowHeight(k, 350);
            // If the statement returns a customer twice, the first row receives the schedules and
            // the later one stays without any.
            if (!rowOf.contains(no))
                rowOf.insert(no, k);
        }
    }
    // Sized like the grid, header row and both outer columns included, so grid coordinates index
    // it directly without an offset.
    m_CustCells = CustCellTable(g.Rows(), QList<QList<CellSchedulEntry>>(days + 2));

    const QString n = StoreTables::SelectNumber();
    const QString s = QStringLiteral("スケジュールマスタ") + n, a = QStringLiteral("アクションマスタ") + n;
    const QPixmap finish = m_imgList.picture(QStringLiteral("FINISH"));
    const QPixmap stop = m_imgList.picture(QStringLiteral("STOP"));
    const QPixmap none = m_imgList.picture(QStringLiteral("NON_SCHEDUL"));
    for (int d = 1; d <= days && !rowOf.isEmpty(); ++d) {
        // The day is padded to two digits to match the stored text: day 5 of March 2024 searches
        // for "2024/03/05*". The filter is spliced in straight after the closing bracket, so it
        // must be empty or begin with its own operator, such as AND.
        const QString S = monthPrefix + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + s + QStringLiteral(".スケジュールNo,") + s
                                                 + QStringLiteral(".顧客番号,予定日,対応日,指定時間,") + a
                                                 + QStringLiteral(".表示色 From ") + s + QStringLiteral(" LEFT JOIN ") + a
                                                 + QStringLiteral(" ON ") + s + QStringLiteral(".アクションNo=") + a
                                                 + QStringLiteral(".アクションNo WHERE (予定日 Like '") + S
                                                 + QStringLiteral("*')") + filter
                                                 + QStringLiteral(" ORDER BY ") + s
                                                 + QStringLiteral(".顧客番号 ASC, 予定日 ASC, 指定時間 ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const auto found = rowOf.constFind(rs[u"顧客番号"].text());
            // The day query covers schedules of customers outside the current selection as well;
            // those have no row and are passed over.
            if (found == rowOf.constEnd())
                continue;
            const int row = *found;
            QList<CellSchedulEntry>& list = m_CustCells[row][d];
            list << CellSchedulEntry{rs[u"スケジュールNo"].text(), QString()};
            const QString colour = rs[u"表示色"].text().trimmed();
            // The order of the tests sets the priority: a handled schedule shows FINISH even if
            // its day has passed, then comes an overdue one, then the action's colour, and last
            // the picture for no colour. Comparing the dates as text works because year, month and
            // day have fixed widths: "2024/03/05" < "2024/03/12". A schedule due today is not
            // overdue.
            if (!rs[u"対応日"].text().isEmpty()) {
                g.setCellPicture(row, d, finish, 4);
            } else if (rs[u"予定日"].text() < today) {
                g.setCellPicture(row, d, stop, 4);
            } else if (!colour.isEmpty()) {
                g.setCellBackColor(row, d, int(colour.toLongLong()));
            } else {
                g.setCellBackColor(row, d, kWindowBack);
                g.setCellPicture(row, d, none, 4);
            }
            // From the second schedule on, the cell gets a plus sign at the right edge, beside the
            // centred picture.
            if (list.size() > 1) {
                g.setTextMatrix(row, d, QStringLiteral("＋"));
                g.setCellFontBold(row, d, true);
                g.setCellFontSize(row, d, 12);
                g.setCellAlignment(row, d, kAlignRightCenter);
            }
        }
    }
}

// Coordinates outside the table, as before the first render or after a bad date, give a shared
// empty list, so callers need no range check. The reference points into m_CustCells and must not
// be kept across a render.
const QList<fSchedular::CellSchedulEntry>& fSchedular::custCell(int row, int col) const {
    static const QList<CellSchedulEntry> empty;
    if (row < 0 || row >= m_CustCells.size() || col < 0 || col >= m_CustCells[row].size())
        return empty;
    return m_CustCells[row][col];
}

void fSchedular::loadCellSchedules(int row, int col) {
    QStringList numbers;
    for (const CellSchedulEntry& e : custCell(row, col))
        numbers << e.SchedulNo;
    // The grid's current cell is moved before LoadSelectedSchedul is handed the grid, so both
    // agree on which cell is meant.
    m_vsCustSchedul->setRow(row);
    m_vsCustSchedul->setCol(col);
    if (numbers.isEmpty())
        m_CellSchedules.clear();
    else
        mSchedul::LoadSelectedSchedul(this, *m_vsCustSchedul, numbers, m_CellSchedules);
}

// Zero in either member means that no cell has been chosen yet, since row 0 and column 0 are
// headers. The choice is remembered by position, not by customer.
void fSchedular::CustCellDetailRefresh() {
    if (m_CustSelRow == 0 || m_CustSelCol == 0)
        return;
    loadCellSchedules(m_CustSelRow, m_CustSelCol);
    RefreshSchedulDetail();
    if (detailCount() > 0)
        ShowSchedulDetail(0);
}

void fSchedular::VsCustSchedul_Click(int row, int col) {
    FlexGrid& g = *m_vsCustSchedul;
    if (col <= 0 || row <= 0) {
        m_vsIconHelp->hide();
        return;
    }
    // A click that arrives with the right-button flag set is swallowed and uses the flag up, so
    // the following left click works normally.
    if (g.Rows() <= 1 || m_RightClicked) {
        m_RightClicked = false;
        return;
    }
    m_vsIconHelp->hide();
    if (!custCell(row, col).isEmpty()) {
        loadCellSchedules(row, col);
        RefreshSchedulDetail();
        // A cell with schedules from day 19 on is scrolled until its column is the leftmost day
        // shown; clicking day 22 puts 22 next to the names when enough columns follow.
        if (col >= 19)
            g.setLeftCol(col);
    } else {
        g.setRow(row);
        g.setCol(col);
        m_CellSchedules.clear();
        RefreshSchedulDetail();
    }
    // Empty cells are remembered too, so a schedule that appears there after the next render is
    // shown in the details at once.
    m_CustSelCol = col;
    m_CustSelRow = row;
}

void fSchedular::VsCustSchedul_DblClick(int row, int col) {
    const FlexGrid& g = *m_vsCustSchedul;
    // The last column is the hidden customer code and no day, so it is refused: with 31 days there
    // are 33 columns, and 31 is the highest one accepted.
    if (row <= 0 || col <= 0 || row >= g.Rows() || col >= g.Cols() - 1)
        return;
    const QString name = g.TextMatrix(row, 0);
    if (name.isEmpty()) {
        MsgBox::show(QStringLiteral("氏名が未入力の顧客に対して、新規スケジュールを作成することはできません。"), MsgBox::vbCritical,
                     QStringLiteral("新規スケジュール作成不可"), this);
        return;
    }
    if (MsgBox::show(QStringLiteral("新規スケジュールを作成しますか？"), MsgBox::vbInformation | MsgBox::vbOKCancel,
                     QStringLiteral("新規スケジュール作成"), this) != MsgBox::vbOK)
        return;
    cSchedul entry;
    entry.CustName = name;
    entry.CustNo = g.RowData(row).toString();
    // The label holds year and month as "yyyy/MM", and the column number is the day: column 7
    // under "2024/03" gives "2024/03/07".
    entry.SchedulDay = m_lbSearchYMD->text() + u'/' + QStringLiteral("%1").arg(col, 2, 10, QLatin1Char('0'));
    auto* editor = new fMinSchedul;
    editor->SubLoad(this, entry, false);
}

void fSchedular::VsCustSchedul_MouseMove(int row, int col) {
    FlexGrid& g = *m_vsCustSchedul;
    const QString todayCol = g.property("Tag").toString();
    // Puts the header row and the name column back to their resting colours. Today's header is
    // painted after the loop, which would otherwise cover its green with yellow.
    const auto fixedColours = [&] {
        for (int r = 1; r < g.Rows(); ++r)
            g.setCellBackColor(r, 0, kFixedBack);
        for (int c = 0; c < g.Cols(); ++c)
            g.setCellBackColor(0, c, kFixedBack);
        if (!todayCol.isEmpty())
            g.setCellBackColor(0, todayCol.toInt(), kTodayHead);
    };
    if (row < 1 || col < 1 || g.Rows() <= 1 || row >= g.Rows() || col >= g.Cols()) {
        g.viewport()->unsetCursor();
        fixedColours();
        g.setToolTip(QString());
        return;
    }
    if (!custCell(row, col).isEmpty())
        g.viewport()->setCursor(Qt::PointingHandCursor);
    else
        g.viewport()->unsetCursor();
    // The previous highlight is wiped before the new one is set, so no record of the last hovered
    // cell is needed.
    fixedColours();
    g.setCellBackColor(row, 0, kHoverBack);
    g.setCellBackColor(0, col, kHoverBack);
    const QString name = g.TextMatrix(row, 0);
    // The setting decides which identifier the tooltip shows: the code from the hidden last column
    // or the number from the row data.
    if (ConfigSetting.CCodeMode != 0)
        g.setToolTip(QStringLiteral("顧客コード：") + g.TextMatrix(row, g.Cols() - 1) + u' ' + name + u'様');
    else
        g.setToolTip(QStringLiteral("顧客番号：") + g.RowData(row).toString() + u' ' + name + u'様');
}

// One button with two jobs: while m_pbChange is checked it toggles the legend, otherwise it prints
// the day list, provided that list has a row below its header.
void fSchedular::pbIcon_Click() {
    WaitPointer wait;  // the print window shows the normal pointer while it is open
    try {
        if (m_pbChange->isChecked()) {
            FlexGrid& legend = *m_vsIconHelp;
            // Row heights are in twips and widget sizes in pixels, hence the division. One row
            // more than the legend has leaves some room: 9 rows of 300 twips are sized as 3000.
            legend.resize(legend.width(), (legend.Rows() + 1) * legend.RowHeight(0) / TwipsPerPixel);
            legend.move(m_vsCustSchedul->width() - legend.width(), legend.y());
            // isHidden tells whether the legend itself was hidden, regardless of its parents, so
            // each press flips it.
            legend.setVisible(legend.isHidden());
            if (legend.isVisible())
                legend.raise();
        } else if (m_vsToday->Rows() > 1) {
            fSchedulPrint::DataReport_Open(QStringLiteral("C"), *this, this);
        } else {
            MsgBox::show(QStringLiteral("印刷するスケジュールが存在しません。"), MsgBox::vbCritical,
                         QStringLiteral("スケジュール印刷件数０"), this);
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール印刷失敗"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.pbIcon_Click")});
    }
    // Reached after a failure as well, because the handler above has already dealt with the
    // exception; the pointer is restored and the focus leaves the button.
    wait.release();
    m_dmy->setFocus();
}

// The grid keeps just the picture and not its key, so the key is found by comparing image
// contents. No picture gives an empty text, and a picture that matches none of the three gives
// "?".
QString fSchedular::CustCellPicture(int row, int col) const {
    const QImage shown = m_vsCustSchedul->CellPicture(row, col).toImage();
    if (shown.isNull())
        return QString();
    for (const QString& key : {QStringLiteral("FINISH"), QStringLiteral("STOP"), QStringLiteral("NON_SCHEDUL")})
        if (m_imgList.picture(key).toImage() == shown)
            return key;
    return QStringLiteral("?");
}
