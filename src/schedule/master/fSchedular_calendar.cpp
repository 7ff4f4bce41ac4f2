// The schedule window's calendar: the month render with holidays, substitute holidays
// and six-day labels, the month holiday list and its equinox days, the holiday name
// update, the six-day setting, the calendar's mouse events, the display filter and
// month buttons, and the reload every change of the shown schedules ends in.

#include "schedule/master/fSchedular.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "schedule/mSchedul.h"
#include "schedule/Mdl_OldCalender.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Indexed by the zero-based weekday column, Sunday first. Grid headers, list captions and tooltips
// use the same index.
const QString kWeekdayCaptions[] = {QStringLiteral("日曜日"), QStringLiteral("月曜日"), QStringLiteral("火曜日"),
                                    QStringLiteral("水曜日"), QStringLiteral("木曜日"), QStringLiteral("金曜日"),
                                    QStringLiteral("土曜日")};
// The spellings compared with 指定曜日 of the holiday table. They must stay in the order of the
// captions above, because weekdayIndex returns the position as a calendar column.
const QString kWeekdayNames[] = {QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                                 QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                 QStringLiteral("Saturday")};

int weekdayIndex(const QString& name) {
    for (int i = 0; i < 7; ++i)
        if (name == kWeekdayNames[i])
            return i;
    // No column has index -1, so an empty or unknown weekday never makes a day a holiday.
    return -1;
}

// The numeric value of a column's text, to the nearest integer (empty or Null: 0).
std::int16_t wholeValue(const ldb::Field& f) {
    const QString text = f.text().trimmed();
    // A week of 0 matches nothing later, because the weekday counts in MakeSchedulDisp start at 1.
    if (text.isEmpty())
        return 0;
    return std::int16_t(std::lround(VbConvert::Val(text)));
}

constexpr int kDayRowHeight = 330;
constexpr int kContentRowHeight = 1020;

} // namespace

// Builds the month grid and, below one another in a splitter, the day's list and the memo pane.
// Each week takes two grid rows: an odd one for the day number and the even one below it for the
// schedule names. Grid column 0 has no width, so weekday c sits in grid column c + 1.
void fSchedular::buildCalendarPage(QWidget* page) {
    m_vsSchedul = new FlexGrid(QStringLiteral("VsSchedul"), page);
    FlexGrid& g = *m_vsSchedul;
    g.setCols(kCalendarCols + 1);
    g.setRows(kCalendarRows);
    g.setColWidth(0, 0);
    // The weekday headers: light grey (14737632) with the button text's colour; the
    // Sunday and Saturday cells are recoloured at each render.
    const QColor buttonText = g.palette().color(QPalette::ButtonText);
    // Grid colours have red in the lowest byte, the reverse of QColor's rgb value. Red 10, green
    // 20, blue 30 gives 10 + 5120 + 1966080 = 1971210.
    const int buttonTextBgr = buttonText.red() | (buttonText.green() << 8) | (buttonText.blue() << 16);
    for (int c = 0; c < kCalendarCols; ++c) {
        g.setTextMatrix(0, c + 1, kWeekdayCaptions[c]);
        g.setColWidth(c + 1, 1200);
        g.setFixedAlignment(c + 1, 4);
        g.setCellBackColor(0, c + 1, 14737632);
        g.setCellForeColor(0, c + 1, buttonTextBgr);
    }
    // Row -1 addresses all rows, so this must precede the loop that makes the odd day rows lower.
    g.setRowHeight(-1, kContentRowHeight);
    for (int r = 1; r < kCalendarRows; r += 2)
        g.setRowHeight(r, kDayRowHeight);
    g.setAllowUserResizing(FlexGrid::ResizeRows);
    g.setOwnerDraw(true);
    // Qt's own selection is switched off because paintSelectionFrame draws the chosen day, which
    // spans two cells that Qt would treat separately.
    g.QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    g.setFocusPolicy(Qt::NoFocus);
    g.setFont(QFont(QStringLiteral("MS PGothic"), 9));
    g.setGeometry(0, 0, 1200 * kCalendarCols / TwipsPerPixel + 4, 560);

    m_ssplt = new QSplitter(Qt::Vertical, page);
    m_ssplt->setObjectName(QStringLiteral("ssplt"));
    auto* listPane = new QWidget;
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(2);
    m_lblToday = new QLabel(listPane);
    m_lblToday->setObjectName(QStringLiteral("lblToday"));
    // This Tag holds the text of the chosen day; the Tag of VsToday below holds its cell as
    // "row:column", with the column counted from 0. Both start empty, meaning no day is chosen,
    // and reloads use them to find the day again.
    m_lblToday->setProperty("Tag", QString());
    listLayout->addWidget(m_lblToday);
    m_vsToday = new FlexGrid(QStringLiteral("VsToday"), listPane);
    m_vsToday->setProperty("Tag", QString());
    listLayout->addWidget(m_vsToday, 1);
    m_ssplt->addWidget(listPane);
    m_frmMemo = new QFrame;
    m_frmMemo->setObjectName(QStringLiteral("frmMemo"));
    // The caption and the memo box are placed by the window's arrangement (ArrangeMemo).
    m_lblSchelMemo = new QLabel(QStringLiteral("選択スケジュールのメモ"), m_frmMemo);
    m_lblSchelMemo->setObjectName(QStringLiteral("lblSchelMemo"));
    m_lblSchelMemo->resize(m_lblSchelMemo->sizeHint().width(), m_lblSchelMemo->sizeHint().height() + 2);
    m_txSelectMemo = new VbTextArea(QStringLiteral("txSelectMemo"), m_frmMemo);
    m_txSelectMemo->setReadOnly(true);
    // Keeps the caption and 24 pixels of the memo visible however far the splitter is dragged.
    m_frmMemo->setMinimumHeight(m_lblSchelMemo->height() + 24);
    m_frmMemo->installEventFilter(this);
    m_ssplt->addWidget(m_frmMemo);
    m_ssplt->setStretchFactor(0, 3);
    m_ssplt->setStretchFactor(1, 1);
    // The pane's resize came first (ArrangeMemo); the user's move has the last word.
    connect(m_ssplt, &QSplitter::splitterMoved, this, [this] { ArrangeMemoInPane(); });
}

// Connects the grid's events to the methods below. The mouse signals carry pixel data, so the
// handlers ask the grid for the row and column under the mouse instead.
void fSchedular::wireCalendar() {
    FlexGrid* g = m_vsSchedul;
    connect(g, &FlexGrid::CellChosen, this, [this](int row, int col) { VsSchedul_Click(row, col); });
    connect(g, &FlexGrid::DblClick, this, [this, g] { VsSchedul_DblClick(g->MouseRow(), g->MouseCol()); });
    connect(g, &FlexGrid::MouseMove, this, [this, g](int, int, int, int) {
        VsSchedul_MouseMove(g->MouseRow(), g->MouseCol());
    });
    connect(g, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        if (button == 2)
            m_RightClicked = true;
    });
    // The grid raises no click for the right button: its release is the click that
    // only clears the flag.
    connect(g, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2)
            m_RightClicked = false;
    });
    connect(g, &FlexGrid::AfterUserResize, this, [g](int row, int) {
        // Resizing the header leaves the weeks alone. Otherwise the dragged height goes to every
        // row below the header, day rows included, so the weeks stay even.
        if (row < 1)
            return;
        const int height = g->RowHeight(row);
        g->setRedraw(0);
        for (int r = 1; r < kCalendarRows; ++r)
            g->setRowHeight(r, height);
        g->setRedraw(2);
    });
    connect(g, &FlexGrid::DrawCell, this, [this](QPainter* p, int row, int col, const QRect& rect) {
        paintSelectionFrame(p, row, col, rect);
    });
}

// ---- holidays

std::int16_t fSchedular::GetEquinoxDay(const QString& year, const QString& name) {
    const int y = int(std::lround(VbConvert::Val(year)));
    const int d = y - 2000;
    const double k = name == u"春分の日" ? 20.69115 : 23.09;
    // Leap days counted by floor division, so that the years before 2000 get theirs.
    const int leaps = d >= 0 ? d / 4 : -((-d + 3) / 4);
    return std::int16_t(std::trunc(k + d * 0.2421904 - leaps));
}

// Fills m_MonthHolidays, which MakeSchedulDisp reads. It has to run before the render whenever the
// month changes; a change of filter alone can reuse the list.
void fSchedular::LoadMonthHolidays(const QString& year, const QString& month) {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 祝日マスタ WHERE 指定月=")
                                             + QString::number(std::lround(VbConvert::Val(month)))
                                             + QStringLiteral(" ORDER BY 番号 ASC"),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    // Cleared only once the query has opened, so a failing query leaves the former list in place.
    m_MonthHolidays.clear();
    for (; !rs.eof(); rs.moveNext()) {
        HolidayEntry h;
        h.Name = rs[u"祝日名称"].text();
        // The equinoxes move from year to year, so their day is computed and 指定日 is not read for
        // them.
        h.Day = (h.Name == u"春分の日" || h.Name == u"秋分の日") ? GetEquinoxDay(year, h.Name) : wholeValue(rs[u"指定日"]);
        h.Weekday = rs[u"指定曜日"].text();
        h.Week = wholeValue(rs[u"指定週"]);
        h.Month = wholeValue(rs[u"指定月"]);
        m_MonthHolidays << h;
    }
    // A month without holidays gets a single nameless entry. The render tests the first name for
    // this, so a filled list does not by itself mean there are holidays.
    if (m_MonthHolidays.isEmpty())
        m_MonthHolidays << HolidayEntry{};
}

// Renames two fixed holidays: 29 April becomes 昭和の日 and 4 May becomes みどりの日. Name and date must
// both match, so a second run finds nothing to change, and みどりの日 on 4 May is not renamed by the
// first test.
void fSchedular::UpdateHolidayNames() {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Transaction tx(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("select * from 祝日マスタ"));
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs[u"祝日名称"].text();
        const int month = wholeValue(rs[u"指定月"]);
        const int day = wholeValue(rs[u"指定日"]);
        QString renamed;
        if (name == u"みどりの日" && month == 4 && day == 29)
            renamed = QStringLiteral("昭和の日");
        else if (name == u"国民の日" && month == 5 && day == 4)
            renamed = QStringLiteral("みどりの日");
        if (renamed.isEmpty())
            continue;
        rs.edit();
        rs[u"祝日名称"].setValue(renamed);
        rs.update();
    }
    // Committed after the last row, so both renames take effect together.
    tx.commit();
}

// ---- six-day option

void fSchedular::LoadSixDaySetting() {
    const SettingsFile file(SettingsPaths::sysDatFile());
    const int visible = file.readInteger(QStringLiteral("SixDay"), QStringLiteral("Visible"), 0);
    // Only 0 shows the labels; any other value counts as hidden.
    m_opSixDay[visible == 0 ? 0 : 1]->setChecked(true);
}

void fSchedular::SaveSixDaySetting() {
    const SettingsFile file(SettingsPaths::sysDatFile());
    file.write(QStringLiteral("SixDay"), QStringLiteral("Visible"),
               m_opSixDay[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

void fSchedular::OpSixDay_Click() {
    // While the window is hidden or loading, setting the option must not start a reload, as the
    // month may not be ready yet.
    if (isVisible() && !m_loading)
        ReloadSchedul();
}

// ---- render

void fSchedular::MakeSchedulDisp(const QString& year, const QString& month, const QString& custCondition,
                                 const QString& filter) {
    FlexGrid& g = *m_vsSchedul;
    const QString n = StoreTables::SelectNumber();
    // The filter is placed directly between two SQL conditions. It must start with its own AND, or
    // be the blank that keeps the parts separated.
    const QString F = filter.isEmpty() ? QStringLiteral(" ") : filter;
    // A condition passed in must be a SELECT that already has a WHERE, because " AND " and the
    // link to the schedule's customer number are appended to it.
    const QString C = custCondition.isEmpty()
                          ? QStringLiteral("SELECT 顧客番号 FROM 顧客マスタ") + n + QStringLiteral(" WHERE 顧客種別=0 ")
                          : custCondition;
    const int y = int(std::lround(VbConvert::Val(year)));
    const int m = int(std::lround(VbConvert::Val(month)));
    const QDate first(y, m, 1);
    // An invalid month leaves here before anything is cleared, so the grid keeps its present
    // content.
    if (!first.isValid())
        return;

    // Turns drawing on again when a query throws halfway; without it the grid would stay frozen.
    struct RedrawGuard {
        FlexGrid& g;
        ~RedrawGuard() { g.setRedraw(2); }
    } redraw{g};
    g.setRedraw(0);
    m_selRow = m_selCol = -1;
    for (int r = 1; r < kCalendarRows; ++r)
        for (int c = 1; c <= kCalendarCols; ++c) {
            g.setTextMatrix(r, c, QString());
            g.setCellBackColor(r, c, kBodyBack);
            g.setCellForeColor(r, c, 0);
            g.setCellFontBold(r, c, false);
        }
    // Qt counts Monday as 1 and Sunday as 7, and the remainder turns Sunday into column 0. 1
    // September 2009, a Tuesday, gives 2, so columns 0 and 1 of the first week are greyed.
    const int firstCol = first.dayOfWeek() % 7;
    const int days = mSchedul::GetMonthDays(year, month);
    // Must follow the reset above, which gave these two columns the plain colours. It starts at
    // row 0 so that the headers are coloured as well.
    for (int r = 0; r < kCalendarRows; ++r) {
        g.setCellBackColor(r, 1, kSundayBack);
        g.setCellForeColor(r, 1, kRed);
        g.setCellBackColor(r, 7, kSaturdayBack);
        g.setCellForeColor(r, 7, kBlue);
    }
    for (int r = 1; r < kCalendarRows; ++r)
        for (int c = 1; c <= kCalendarCols; ++c) {
            g.setCellAlignment(r, c, r % 2 == 1 ? 1 : 0);
            if (r % 2 == 1) {  // day rows: bold, 10 pt
                g.setCellFontBold(r, c, true);
                g.setCellFontSize(r, c, 10);
            }
        }
    // Both tables use the grid's row but a weekday column counted from 0, one less than the grid
    // column. A mix-up of the two shifts the result by a day.
    m_CalendarCells = CellLists{};
    m_outside = {};
    const auto grey = [&](int r, int c) {
        m_outside[r][c] = true;
        g.setCellBackColor(r, c + 1, kOutsideBack);
    };
    for (int c = 0; c < firstCol; ++c) {
        grey(1, c);
        grey(2, c);
    }

    ldb::Database db;
    OpenIfNone own(db);
    // 22 September 2009 was a holiday only because it lay between two others, so it is added in
    // memory. The comparison is by text, so the month has to arrive as "09" with its zero.
    if (year == u"2009" && month == u"09")
        m_MonthHolidays << HolidayEntry{QStringLiteral("国民の休日"), -1, QStringLiteral("Tuesday"), 22, 9};
    const bool holidays = !m_MonthHolidays.isEmpty() && !m_MonthHolidays.first().Name.isEmpty();
    const bool sixDay = m_opSixDay[0]->isChecked();
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    const QString tableA = QStringLiteral("スケジュールマスタ") + n;
    const QString exists = QStringLiteral("AND EXISTS (") + C + QStringLiteral(" AND ") + tableA
                           + QStringLiteral(".顧客番号=顧客マスタ") + n + QStringLiteral(".顧客番号) ");
    // Counts how often each weekday has come up so far, for holidays set as the nth weekday of the
    // month.
    int weekdayCount[7] = {};
    bool substitute = false;
    int r = 1, c = firstCol;
    for (int d = 1; d <= days; ++d) {
        // Painting and timers go on while the month fills; input waits, so no click
        // starts another fill halfway through this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QString dayText = QString::number(d);
        const HolidayEntry* found = nullptr;
        if (holidays) {
            const int k = ++weekdayCount[c];
            for (const HolidayEntry& h : m_MonthHolidays) {
                // A week of -1 marks a fixed date and compares the day number. Otherwise weekday
                // and count must both fit: a Monday entry with week 2 matches only the second
                // Monday. The first matching entry wins.
                if (h.Week == -1 ? h.Day == d : (weekdayIndex(h.Weekday) == c && h.Week == k)) {
                    found = &h;
                    break;
                }
            }
        }
        const QString D = first.addDays(d - 1).toString(QStringLiteral("yyyy/MM/dd"));
        if (found != nullptr) {
            dayText += u' ' + found->Name;
            g.setCellBackColor(r, c + 1, kSundayBack);
            g.setCellForeColor(r, c + 1, kRed);
            // The debt stays open until a day that is no holiday itself. In May 2009 the 3rd was a
            // Sunday and the 4th and 5th were holidays too, so the 6th becomes the substitute.
            if (c == 0)
                substitute = true;
        } else if (substitute) {
            dayText += QStringLiteral(" 振り替え休日");
            g.setCellBackColor(r, c + 1, kSundayBack);
            g.setCellForeColor(r, c + 1, kRed);
            substitute = false;
        }
        if (sixDay) {
            QString oldDate;
            std::int16_t leap = 0, rokuyo = -1;
            const QString name =
                Mdl_OldCalender::GetOldCalender(D, oldDate, leap, rokuyo, true) ? Mdl_OldCalender::GetRokuyoName(rokuyo)
                                                                                 : QString();
            dayText += u' ' + name;
            // 大安 keeps the bold type and turns red; all other days become normal weight, holidays
            // too. Without a label the day rows stay bold.
            if (name == u"大安")
                g.setCellForeColor(r, c + 1, kRed);
            else
                g.setCellFontBold(r, c + 1, false);
        }
        g.setTextMatrix(r, c + 1, dayText);
        // Comes after the holiday colours, so today's background wins while a red holiday text
        // stays red.
        if (D == today) {
            g.setCellBackColor(r, c + 1, kTodayBack);
            g.setCellBackColor(r + 1, c + 1, kTodayBack);
        }
        const QString day = QStringLiteral("(予定日 Like '") + D + QStringLiteral("*')") + F;
        ldb::Recordset a = db.openRecordset(QStringLiteral("SELECT * From ") + tableA + QStringLiteral(" WHERE ") + day
                                                + exists + QStringLiteral("ORDER BY 指定時間,顧客番号"),
                                            ldb::RecordsetKind::Snapshot);
        RecordsetCloser closeA(a);
        const bool any = !a.eof();
        for (; !a.eof(); a.moveNext()) {
            // Both rows of the day get the entry, so click and mouse move can look up whichever
            // row they hit.
            const CellSchedulEntry e{a[u"スケジュールNo"].text(), a[u"顧客番号"].text()};
            m_CalendarCells[r][c] << e;
            m_CalendarCells[r + 1][c] << e;
        }
        // The second query supplies the visible lines, grouped by rule, name and time. A schedule
        // set for three customers under the same three values gives three entries in the cell
        // lists but a single line in the cell.
        if (any) {
            ldb::Recordset b = db.openRecordset(QStringLiteral("SELECT ルールNo,スケジュール名,指定時間 From ") + tableA
                                                    + QStringLiteral(" WHERE ") + day + exists
                                                    + QStringLiteral(" Group BY ルールNo,スケジュール名,指定時間 "
                                                                     "ORDER BY 指定時間 ASC"),
                                                ldb::RecordsetKind::Snapshot);
            RecordsetCloser closeB(b);
            QString lines;
            for (; !b.eof(); b.moveNext()) {
                const QString name = b[u"スケジュール名"].text();
                if (!lines.isEmpty())
                    lines += QStringLiteral("\r\n");
                lines += name.isEmpty() ? QStringLiteral("名称未設定") : name;
            }
            g.setTextMatrix(r + 1, c + 1, lines);
        }
        if (++c > 6) {
            c = 0;
            r += 2;
        }
    }
    // Greys the rest of the last week. If the month ended on a Saturday, c is 0 and this covers
    // the whole next week: February 2009 began on a Sunday, so its 28 days end with r = 9.
    for (int cc = c; r < kCalendarRows - 1 && cc < kCalendarCols; ++cc) {
        grey(r, cc);
        grey(r + 1, cc);
    }
    // The last day leaves r at 9 or 11. At 9 the sixth week, starting at row 11, is still
    // untouched and is greyed here; at 11 the loop above has already greyed what the month does
    // not use.
    if (r != 11)
        for (int rr = 11; rr < kCalendarRows; ++rr)
            for (int cc = 0; cc < kCalendarCols; ++cc)
                grey(rr, cc);
    // Drawing resumes before the cell is homed and the customer list is built. The guard's later
    // call does the same again.
    g.setRedraw(2);
    homeCalendarCell();
    MakeCustSchedulDisp(year, month, custCondition, filter);
}

// ---- selection

void fSchedular::SelectCalendarDay(int dayRow, int col) {
    if (dayRow < 1 || col < 0 || col >= kCalendarCols || m_outside[dayRow][col]) {
        m_selRow = m_selCol = -1;
    } else {
        m_selRow = dayRow;
        m_selCol = col;
    }
    m_vsSchedul->viewport()->update();
}

// Called for one cell at a time, so the frame is drawn in parts: both cells draw the sides, the
// day row adds the top edge and the row below adds the bottom. Together they look like one box.
void fSchedular::paintSelectionFrame(QPainter* p, int row, int gridCol, const QRect& rect) {
    if (m_selRow < 0 || gridCol != m_selCol + 1 || (row != m_selRow && row != m_selRow + 1))
        return;
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0, 0, 255));
    constexpr int w = 2;
    p->drawRect(rect.left(), rect.top(), w, rect.height());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. With left 10 and width
    // 100 it is 109, and the bar covers 108 and 109.
    p->drawRect(rect.right() - w + 1, rect.top(), w, rect.height());
    if (row == m_selRow)
        p->drawRect(rect.left(), rect.top(), rect.width(), w);
    else
        p->drawRect(rect.left(), rect.bottom() - w + 1, rect.width(), w);
    p->restore();
}

// Turns the day in lblToday's Tag into a cell for VsToday's Tag, which stays empty if nothing
// matches. Cells are compared up to their first space, so "3 文化の日" counts as "3".
void fSchedular::FindTodayCell() {
    const QString day = m_lblToday->property("Tag").toString();
    m_vsToday->setProperty("Tag", QString());
    if (day.isEmpty())
        return;
    for (int r = 1; r < kCalendarRows; r += 2)
        for (int c = 0; c < kCalendarCols; ++c)
            if (!m_outside[r][c] && m_vsSchedul->TextMatrix(r, c + 1).section(u' ', 0, 0) == day) {
                m_vsToday->setProperty("Tag", QStringLiteral("%1:%2").arg(r).arg(c));
                return;
            }
}

// ---- calendar events

QString fSchedular::FilterWord() const {
    if (m_pbSelect[0]->isChecked())
        return QStringLiteral("全てのスケジュール");
    if (m_pbSelect[1]->isChecked())
        return QStringLiteral("履歴");
    return QStringLiteral("予定");
}

// Each text begins with AND and has blanks at both ends, as MakeSchedulDisp joins it without
// adding its own. History means a filled 対応日, plans a filled 予定日 with no 対応日, and everything needs
// no condition.
QString fSchedular::FilterCondition() const {
    if (m_pbSelect[1]->isChecked())
        return QStringLiteral(" AND (対応日<>'' AND 対応日 is not NULL) ");
    if (m_pbSelect[2]->isChecked())
        return QStringLiteral(" AND ((予定日<>'' AND 予定日 is not NULL) AND (対応日='' OR 対応日 is NULL)) ");
    return QString();
}

void fSchedular::VsSchedul_Click(int row, int gridCol) {
    const int C = gridCol - 1;
    if (C < 0 || C >= kCalendarCols || row < 1 || row >= kCalendarRows)
        return;
    // Clears the flag as it swallows the choice, so the next left click works even if no release
    // was seen.
    if (m_RightClicked) {
        m_RightClicked = false;
        return;
    }
    const int dayRow = dayRowOf(row);
    const QString dayText = m_vsSchedul->TextMatrix(dayRow, C + 1);
    m_lblToday->setProperty("Tag", dayText);
    try {
        // A day with entries is left to TodayListRefresh. An empty one only gets its caption with
        // a count of 0.
        if (!m_CalendarCells[row][C].isEmpty()) {
            TodayListRefresh(dayRow, C);
        } else {
            m_vsToday->setRows(1);
            if (!dayText.isEmpty()) {
                // The cell is remembered although it has no entries, so a reload after adding a
                // schedule returns to this day.
                m_vsToday->setProperty("Tag", QStringLiteral("%1:%2").arg(dayRow).arg(C));
                const QDate month = QDate::fromString(m_lbSearchYMD->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
                m_lblToday->setText(month.toString(QStringLiteral("yyyy/M")) + u'/' + dayText + u' ' + kWeekdayCaptions[C]
                                    + QStringLiteral(" の") + FilterWord() + QStringLiteral(" 【0件】"));
            } else {
                // Only cells outside the month have no day text, so choosing one forgets the day.
                m_lblToday->setText(QString());
                m_vsToday->setProperty("Tag", QString());
            }
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール表示エラー"), .procedure = QStringLiteral("fSchedular.VsSchedul_Click")});
    }
    SelectCalendarDay(dayRow, C);
    homeCalendarCell();
    m_txSelectMemo->setText(QString());
}

// The current cell back to the corner (0, 0), Qt's current index with it: the next left
// press on any day, the one just chosen too, moves the current cell and chooses that day.
void fSchedular::homeCalendarCell() {
    m_vsSchedul->setRow(0);
    m_vsSchedul->setCol(0);
    m_vsSchedul->setCurrentIndex(QModelIndex());
}

void fSchedular::VsSchedul_DblClick(int row, int gridCol) {
    const int C = gridCol - 1;
    if (C < 0 || C >= kCalendarCols || row < 1 || row >= kCalendarRows)
        return;
    // A double click may hit either row of the day, but the day number and the outside mark are
    // read from the upper one.
    const int dayRow = dayRowOf(row);
    try {
        if (mSchedul::CustMissing(QString())) {
            MsgBox::show(QStringLiteral("スケジュールを設定する前に顧客データが必要です。"), MsgBox::vbExclamation,
                         QStringLiteral("スケジュール新規登録"), this);
            return;
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール新規登録"), .procedure = QStringLiteral("fSchedular.VsSchedul_DblClick")});
        return;
    }
    if (m_outside[dayRow][C])
        return;
    if (MsgBox::show(QStringLiteral("新規スケジュールを作成しますか？"), MsgBox::vbInformation | MsgBox::vbOKCancel,
                     QStringLiteral("新規スケジュール作成"), this) != MsgBox::vbOK)
        return;
    // Passes only the number: "3 文化の日 大安" becomes "3".
    NewSchedulForDay(m_vsSchedul->TextMatrix(dayRow, C + 1).section(u' ', 0, 0));
}

void fSchedular::VsSchedul_MouseMove(int row, int gridCol) {
    const int C = gridCol - 1;
    // Row 0 is let through because its cell lists are empty, so the header ends in this branch
    // with the normal pointer and no tooltip.
    if (C < 0 || C >= kCalendarCols || row < 0 || row >= kCalendarRows || m_CalendarCells[row][C].isEmpty()) {
        m_vsSchedul->viewport()->unsetCursor();
        m_vsSchedul->setToolTip(QString());
        return;
    }
    m_vsSchedul->viewport()->setCursor(Qt::PointingHandCursor);
    const QString dayText = m_vsSchedul->TextMatrix(dayRowOf(row), C + 1);
    QString when = m_lbSearchYMD->text() + u'/' + dayText;
    const QDate date = QDate::fromString(when, QStringLiteral("yyyy/MM/d"));
    // Succeeds only for a bare day number, which is then padded: "2009/11/3" becomes "2009/11/03".
    // With a holiday or six-day label in the cell the text is no date and is shown as it stands.
    if (date.isValid())
        when = date.toString(QStringLiteral("yyyy/MM/dd"));
    m_vsSchedul->setToolTip(when + QStringLiteral("　") + kWeekdayCaptions[C] + QStringLiteral(" の") + FilterWord()
                            + QStringLiteral(" 【") + QString::number(m_CalendarCells[row][C].size()) + QStringLiteral("件】"));
}

// ---- display filter, month buttons, reload

void fSchedular::pbSelect_Click(int index) {
    m_filter = index;
    // Must come before the render, since FilterCondition and FilterWord read the buttons and not
    // m_filter.
    m_pbSelect[index]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(m_pbSelect[i], i == index ? 16777088 : 10287868);
    setCursor(Qt::WaitCursor);
    struct Pointer {
        QWidget* w;
        ~Pointer() { w->unsetCursor(); }
    } pointer{this};
    try {
        const QString month = m_lbSearchYMD->text();
        // The month is unchanged, so the holiday list loaded earlier still fits and is not read
        // again.
        MakeSchedulDisp(month.left(4), month.mid(5, 2), m_pbFind->property("Tag").toString(), FilterCondition());
        // Without a remembered cell, the day in lblToday's Tag is looked up in the fresh grid. If
        // that finds nothing too, the list below is left alone.
        if (m_vsToday->property("Tag").toString().isEmpty())
            FindTodayCell();
        const QString tag = m_vsToday->property("Tag").toString();
        if (!tag.isEmpty()) {
            const int r = tag.section(u':', 0, 0).toInt();
            const int c = tag.section(u':', 1, 1).toInt();
            TodayListRefresh(r, c);
            SelectCalendarDay(r, c);
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール切り替えエラー"),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.pbSelect_Click"),
                      .details = QStringLiteral("スケジュールの切り替え中にエラーが発生しました。")});
    }
}

void fSchedular::pbMonth_Click(int months) {
    const QDate month = QDate::fromString(m_lbSearchYMD->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
    if (!month.isValid())
        return;
    const QDate next = month.addMonths(months);
    // The lower limit applies only when going back, so forward steps are never refused by it.
    if (months < 0 && next.year() < 1900) {
        MsgBox::show(QStringLiteral("これ以上は表示できません。"), MsgBox::vbCritical, QStringLiteral("表示限界"), this);
        return;
    }
    if (next.year() > 9999) {
        // The month after December 9999 is no date: the month buttons' error box.
        showError(VbError(5, VbError::describe(5), QStringLiteral("fSchedular.pbMonth_Click")),
                  {.title = QStringLiteral("スケジュール作成エラー"),
                   .numberLabel = QStringLiteral("スケジュール作成時に予期せぬエラーが発生しました。\r\nErrNumber:"),
                   .descriptionLabel = QStringLiteral("ErrDescription:"),
                   .lineBreak = QStringLiteral("\r\n"),
                   .parent = this});
        return;
    }
    m_lbSearchYMD->setText(next.toString(QStringLiteral("yyyy/MM")));
    // A "row:column" tag points at a different day in another month, so both tags are dropped
    // before the reload would use them.
    m_vsToday->setProperty("Tag", QString());
    m_lblToday->setProperty("Tag", QString());
    m_txSelectMemo->setText(QString());
    ReloadSchedul();
}

// Loads the holidays, renders the month and restores the chosen day, in that order. Errors are
// shown here and do not reach the caller.
void fSchedular::ReloadSchedul() {
    WaitPointer wait;
    // The render processes events while it works, so the window is disabled for that time. The
    // guard enables it again on the early return and after an error as well.
    setEnabled(false);
    struct Restore {
        fSchedular* w;
        ~Restore() { w->setEnabled(true); }
    } restore{this};
    try {
        const QString month = m_lbSearchYMD->text();
        // Relies on the label's fixed "yyyy/MM" form: "2009/09" splits into "2009" and "09", with
        // the zero the render expects.
        const QString year = month.left(4), mm = month.mid(5, 2);
        LoadMonthHolidays(year, mm);
        MakeSchedulDisp(year, mm, m_pbFind->property("Tag").toString(), FilterCondition());
        const QString tag = m_vsToday->property("Tag").toString();
        // With no chosen day the list shrinks to its header and the caption is emptied, so nothing
        // from an earlier day remains.
        if (tag.isEmpty()) {
            m_vsToday->setRows(1);
            m_lblToday->setText(QString());
            return;
        }
        const int r = tag.section(u':', 0, 0).toInt();
        const int c = tag.section(u':', 1, 1).toInt();
        TodayListRefresh(r, c);
        SelectCalendarDay(r, c);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール更新エラー"),
                      .numberLabel = QStringLiteral("スケジュール更新中にエラーが発生しました。\nErrNumber："),
                      .procedure = QStringLiteral("fSchedular.ReloadSchedul")});
    }
}

QString fSchedular::SearchMonth() const { return m_lbSearchYMD->text(); }
// Returns the cell's full text when the day was chosen by a click, so a label can follow the day
// number. It is empty if no day is chosen.
QString fSchedular::SelectedDay() const { return m_lblToday->property("Tag").toString(); }
int fSchedular::SelectedFilter() const { return m_filter; }
