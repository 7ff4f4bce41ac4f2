// fCustMast: the schedule pane's month strip VsSch1 (one column per day with the
// day's picture, colour and "＋"), its month and year buttons, its mouse (a click
// shows the day's schedules, a double click makes a new one), the list's double click,
// the reload other windows call by name and today's marks in the customer list.

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QToolTip>
#include <QVarLengthArray>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "schedule/mSchedul.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kWindowBackground = int(0x80000005);
constexpr int kToday = 0xC0FFC0;
constexpr int kOtherDay = 0xE0E0E0;
const QString kNewHint = QStringLiteral("ダブルクリックすると新規スケジュールを作成することができます。");

// The customer number of a text as the month query binds it (0 when there is none).
qint64 numberOf(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 && n <= 999999999 ? n : 0;
}

} // namespace

QPixmap fCustMast::SchedulPicture(int index) {
    // 1 done, 2 open and overdue, 3 open without an action colour, 4 open today.
    static const QColor colours[] = {QColor(0x2e, 0x9d, 0x3a), QColor(0xd8, 0x2c, 0x20), QColor(0x80, 0x80, 0x80),
                                     QColor(0xf0, 0x8c, 0x00)};
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    if (index < 1 || index > 4)
        return p;
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours[index - 1]);
    painter.drawEllipse(2, 2, 12, 12);
    return p;
}

void fCustMast::wireCalendarHandlers() {
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    cal->setColHidden(0, true);  // the strip has no row-header column: the days fill it
    cal->setMouseTracking(true);
    cal->viewport()->setMouseTracking(true);
    for (int i = 0; i < 2; ++i) {
        connect(ctl<QPushButton>(QStringLiteral("pbBack"), i), &QPushButton::clicked, this, [this, i] { MoveSchedulMonth(-1, i); });
        connect(ctl<QPushButton>(QStringLiteral("pbFor"), i), &QPushButton::clicked, this, [this, i] { MoveSchedulMonth(1, i); });
    }
    connect(cal, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        if (button == 2)
            m_calendarRightClick = true;
    });
    // The grid raises no click for the right button: its release is the click that follows
    // the right press (also on the current day, which chooses nothing), and only clears the flag.
    connect(cal, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2)
            m_calendarRightClick = false;
    });
    connect(cal, &FlexGrid::MouseMove, this, [this, cal](int, int, int, int) {
        const int col = cal->MouseCol();
        if (cal->Rows() == 2 && cal->MouseRow() == 1 && col >= 1) {
            cal->setToolTip(kNewHint);
            const bool has = !strDaySchedul.value(col - 1).isEmpty();
            cal->viewport()->setCursor(has ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else {
            cal->setToolTip(QString());
            cal->viewport()->setCursor(Qt::ArrowCursor);
        }
    });
    connect(cal, &FlexGrid::CellChosen, this, [this](int row, int col) { VsSch1_MouseClick(row, col); });
    // A click on a header or beside the cells chooses no day; it hides the legend.
    connect(cal, &FlexGrid::Click, this, [this, cal] {
        if (cal->MouseRow() <= 0 || cal->MouseCol() < 1)
            VsSch1_MouseClick(cal->MouseRow(), cal->MouseCol());
    });
    connect(cal, &FlexGrid::DblClick, this, [this, cal] { VsSch1_DblClick(cal->MouseRow(), cal->MouseCol()); });
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    connect(list, &FlexGrid::Click, this, [this] { ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide(); });
    connect(list, &FlexGrid::DblClick, this, [this, list] {
        if (list->MouseCol() < 1 || list->MouseRow() < 1 || list->Rows() < 2)
            return;
        VsSch2_Click(list->MouseRow());
    });
}

void fCustMast::MakeSchedulDisp(const QString& year, const QString& month) {
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    const int days = mSchedul::GetMonthDays(year, month);
    const QDate first(year.toInt(), month.toInt(), 1);
    if (days <= 0 || !first.isValid())
        return;
    cal->setRedraw(0);
    auto redraw = qScopeGuard([cal] { cal->setRedraw(2); });
    const QDate todayDate = Clock::today();
    const QString today = todayDate.toString(QStringLiteral("yyyy/MM/dd"));
    // The day columns stay from the last month shown; only their count follows the
    // month. Their header is written again for another month or day only.
    const QString header = year + u'/' + month + u'|' + today;
    const bool headerKept = header == m_stripHeader && cal->Cols() == days + 1;
    cal->setRows(2);
    cal->setCols(days + 1);
    // The colour of each weekday (Sunday 1 to Saturday 7) and the header text of each day
    // on each weekday ("1" CR LF "水"), made once.
    struct DayHeaders {
        int colour[8] = {};
        QString text[32][8];
    };
    static const DayHeaders headers = [] {
        DayHeaders h;
        for (std::int16_t w = 1; w <= 7; ++w) {
            std::int16_t next = w;
            QString kanji;
            h.colour[w] = mSchedul::GetWeekdayInfo(next, kanji).toInt();
            for (int d = 1; d <= 31; ++d)
                h.text[d][w] = QString::number(d) + QStringLiteral("\r\n") + kanji;
        }
        return h;
    }();
    int weekday = first.dayOfWeek() % 7 + 1;
    cal->setRowHeight(0, 450);
    const int width = std::max(0, int(std::lround(double(cal->width() * TwipsPerPixel) / days - 10)));
    // The column of today when the month is today's (year and month as texts, as shown).
    const int todayColumn = today.startsWith(year + u'/' + month + u'/') ? todayDate.day() : 0;
    for (int d = 1; d <= days; ++d) {
        if (!headerKept) {
            if (cal->FixedAlignment(d) != 4)
                cal->setFixedAlignment(d, 4);
            if (cal->CellForeColor(0, d) != headers.colour[weekday])
                cal->setCellForeColor(0, d, headers.colour[weekday]);
            cal->setTextMatrix(0, d, headers.text[d][weekday]);
            if (const int back = d == todayColumn ? kToday : kOtherDay; cal->CellBackColor(0, d) != back)
                cal->setCellBackColor(0, d, back);
        }
        weekday = weekday % 7 + 1;
        if (cal->ColWidth(d) != width)
            cal->setColWidth(d, width);
    }
    m_stripHeader = header;
    strDaySchedul = QStringList(days);
    const QString customerText = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    cal->setRowData(1, customerText);
    cal->setRowHeight(1, 500);

    const qint64 customer = numberOf(customerText);
    ldb::Database db;
    ldb::Recordset rs;
    const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
    mShellKt::OpenMainDatabase(db);
    // The whole month in one query, each schedule with its action's colour (none when
    // the action does not exist); each row goes to the day whose text its 予定日 is
    // exactly, in the order a query of that day alone gives.
    const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString act = StoreTables::name(QStringLiteral("アクションマスタ"));
    const QString sql = QStringLiteral("SELECT ") + sch + QStringLiteral(".スケジュールNo, ") + sch + QStringLiteral(".予定日, ") +
                        sch + QStringLiteral(".対応日, ") + act + QStringLiteral(".アクションNo AS 登録アクション, ") + act +
                        QStringLiteral(".表示色 FROM ") + sch + QStringLiteral(" LEFT JOIN ") + act + QStringLiteral(" ON ") + sch +
                        QStringLiteral(".アクションNo = ") + act + QStringLiteral(".アクションNo WHERE ") + sch +
                        QStringLiteral(".顧客番号=? AND ") + sch + QStringLiteral(".予定日>=? AND ") + sch +
                        QStringLiteral(".予定日<=? ORDER BY ") + sch + QStringLiteral(".予定日 DESC, ") + sch +
                        QStringLiteral(".指定時間 DESC, ") + sch + QStringLiteral(".スケジュールNo");
    const QString prefix = first.toString(QStringLiteral("yyyy/MM/"));
    QStringList dayTexts;
    dayTexts.reserve(days);
    for (int d = 1; d <= days; ++d)
        dayTexts << prefix + QChar(u'0' + d / 10) + QChar(u'0' + d % 10);
    // Only the day cells the last build drew hold anything to take away.
    for (int d : std::as_const(m_stripDrawn)) {
        if (d > days)
            continue;
        cal->setCellPicture(1, d, QPixmap());
        cal->setCellBackColor(1, d, kWindowBackground);
        cal->setTextMatrix(1, d, QString());
        cal->setCellFontBold(1, d, false);
        cal->setCellFontSize(1, d, 0);
        cal->setCellAlignment(1, d, -1);
    }
    m_stripDrawn.clear();
    QVarLengthArray<bool, 32> drawn(days + 1, false);
    rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {customer, dayTexts.first(), dayTexts.last()});
    for (; !rs.eof(); rs.moveNext()) {
        const QString date = rs[u"予定日"].text();
        const int d = date.size() == 10 && date.startsWith(prefix) ? date.mid(8).toInt() : 0;
        if (d < 1 || d > days || dayTexts[d - 1] != date)
            continue;
        QString& cell = strDaySchedul[d - 1];
        cell += (cell.isEmpty() ? QString() : QStringLiteral(",")) + rs[u"スケジュールNo"].text();
        if (!drawn[d]) {
            drawn[d] = true;
            m_stripDrawn << d;
        }
        if (!rs[u"対応日"].text().isEmpty()) {
            cal->setCellPicture(1, d, m_imgList->picture(1), 4);
        } else if (date < today) {
            cal->setCellPicture(1, d, m_imgList->picture(2), 4);
        } else {
            // An action without a display colour leaves the cell's colour as it is (as the
            // schedule list does), not black; a cell without a colour of its own shows the
            // window background.
            int colour = kWindowBackground;
            if (rs[u"登録アクション"].isNull()) {
                cal->setCellBackColor(1, d, colour);
            } else if (rs[u"表示色"].text().isEmpty()) {
                if (const int own = cal->CellBackColor(1, d); own != -1)
                    colour = own;
            } else {
                colour = int(rs[u"表示色"].toLong());
                cal->setCellBackColor(1, d, colour);
            }
            if (colour == kWindowBackground)
                cal->setCellPicture(1, d, m_imgList->picture(3), 4);
        }
    }
    rs.close();
    for (int d = 1; d <= days; ++d) {
        if (drawn[d] && strDaySchedul[d - 1].contains(u',')) {
            cal->setTextMatrix(1, d, QStringLiteral("＋"));
            cal->setCellFontBold(1, d, true);
            cal->setCellFontSize(1, d, 12);
            cal->setCellAlignment(1, d, 7);
        }
    }
    redraw.dismiss();
    cal->setRedraw(2);
    // The corner is current, Qt's current index with it: the next left press on any day, the
    // one chosen last too, chooses it.
    cal->setRow(0);
    cal->setCol(0);
    cal->setCurrentIndex(QModelIndex());
}

void fCustMast::MoveSchedulMonth(int step, int unit) {
    if (ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().isEmpty())
        return;
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    WaitPointer pointer;
    try {
        auto* label = ctl<QLabel>(QStringLiteral("lbSearchYMD"));
        const QDate shown = QDate::fromString(label->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
        if (!shown.isValid())
            return;
        const QDate next = unit == 0 ? shown.addMonths(step) : shown.addYears(step);
        if (!next.isValid() || next.year() > 9999)
            throw VbError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"));
        if (next.year() < 1900) {
            pointer.release();
            MsgBox::show(QStringLiteral("これ以上は表示できません。"), MsgBox::vbCritical, QStringLiteral("表示限界"), this);
            return;
        }
        MakeSchedulDisp(next.toString(QStringLiteral("yyyy")), next.toString(QStringLiteral("MM")));
        label->setText(next.toString(QStringLiteral("yyyy/MM")));
    } catch (const std::exception& e) {
        pointer.release();
        showError(e, {.title = QStringLiteral("スケジュール作成エラー"),
                      .numberLabel = QStringLiteral("スケジュール作成時に予期せぬエラーが発生しました。\r\nErrNumber:"),
                      .descriptionLabel = QStringLiteral("ErrDescription:"),
                      .lineBreak = QString()});
    }
}

void fCustMast::VsSch1_MouseClick(int row, int col) {
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    if (col < 1 || row <= 0) {
        ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
        return;
    }
    if (cal->Rows() < 2 || m_calendarRightClick) {
        m_calendarRightClick = false;
        return;
    }
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    VsSch1_Click(col);
}

void fCustMast::VsSch1_DblClick(int row, int col) {
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    if (row != 1 || col < 1 || col > strDaySchedul.size() || cal->Rows() < 2 || no.isEmpty())
        return;
    const QString name = ctl<VbTextBox>(QStringLiteral("TxKyaku"))->text();
    if (name.isEmpty()) {
        MsgBox::show(QStringLiteral("氏名が未入力の顧客に対して、新規スケジュールを作成することはできません。"), MsgBox::vbCritical,
                     QStringLiteral("新規スケジュール作成不可"), this);
        return;
    }
    blnSchedulFromCalendar = true;
    if (MsgBox::show(QStringLiteral("新規スケジュールを作成しますか？"), MsgBox::vbOKCancel | MsgBox::vbInformation,
                     QStringLiteral("新規スケジュール作成"), this) != MsgBox::vbOK)
        return;
    cSchedul entry;
    entry.CustName = name;
    entry.CustNo = no;
    entry.SchedulDay = ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text() + u'/' + QString::number(col);
    if (ICustPaneServices::instance().EditSchedul(this, entry) != 2)
        return;
    ReloadSchedul();
    cal->setRow(1);
    clsSchedul.clear();
    refillDetailSet(strDaySchedul.value(col - 1).split(u',', Qt::SkipEmptyParts));
    ShowSchedulPane();
    cal->setCol(col);
}

void fCustMast::SchedulRecordRefresh() {
    const qint64 number = numberOf(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text());
    if (number == 0)
        return;
    const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"));
    const QString sql = QStringLiteral("SELECT アクションNo,") + sch +
                        QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") + sch +
                        QStringLiteral(".顧客番号 FROM ") + sch + u',' + cust + QStringLiteral(" WHERE ") + sch +
                        QStringLiteral(".顧客番号=") + QString::number(number) + QStringLiteral(" AND ") + sch +
                        QStringLiteral(".顧客番号 = ") + cust + QStringLiteral(".顧客番号 ORDER BY 予定日 DESC, 指定時間 DESC");
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    list->setProperty("Tag", sql);
    ICustPaneServices::instance().FillSchedulGrid(sql, *list, *m_imgList, this);
}

void fCustMast::ReloadSchedul(bool blnCallAnotherForm) {
    Q_UNUSED(blnCallAnotherForm);
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    if (no.isEmpty())
        return;
    WaitPointer pointer;
    try {
        const QStringList ym = ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text().split(u'/');
        const QDate today = Clock::today();
        MakeSchedulDisp(ym.value(0, today.toString(QStringLiteral("yyyy"))), ym.value(1, today.toString(QStringLiteral("MM"))));
        SchedulRecordRefresh();
        mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), QString::number(numberOf(no)), 2);
        RefreshCustList();
        ConfimTodaySchedul();
        mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 2);
        gblnCustListReload = true;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュールロード失敗"), .lineBreak = QStringLiteral("\r\n"),
                      .buttons = MsgBox::vbOKCancel | MsgBox::vbInformation});
    }
    setProperty("Tag", QString());
}

void fCustMast::ConfimTodaySchedul() {
    try {
        const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
        QSet<qint64> due;
        {
            ldb::Database db;
            ldb::Recordset rs;
            const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
            mShellKt::OpenMainDatabase(db);
            rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,count(*) as カウント数 FROM ") + sch +
                                      QStringLiteral(" WHERE 予定日=? AND (対応日='' or 対応日 is NULL) GROUP BY 顧客番号"),
                                  ldb::RecordsetKind::Snapshot, 0, {Clock::today().toString(QStringLiteral("yyyy/MM/dd"))});
            while (!rs.eof()) {
                due.insert(rs[u"顧客番号"].toLong());
                rs.moveNext();
            }
        }
        const int col = m_vsCust->ColIndex(QStringLiteral("顧客番号"));
        if (due.isEmpty() || col < 0)
            return;
        // Marked by the numbers the list itself shows: a customer another PC added or
        // deleted since the list was read moves no mark onto another row. A few due
        // customers are each found by the list's own recordset (no row is read); many
        // are looked up in one pass over the rows. Only a customer's first row is marked.
        const QPixmap mark = m_imgList->picture(4);
        const auto markRow = [&](int row) {
            m_vsCust->setCellPicture(row, col, mark, 7);
            m_vsCust->setCellAlignment(row, col, 4);
        };
        constexpr qsizetype kLookups = 64;
        if (due.size() <= kLookups) {
            for (const qint64 no : std::as_const(due))
                if (const int row = m_vsCust->FindRow(QString::number(no), 1, col); row >= 1)
                    markRow(row);
        } else {
            QSet<qint64> marked;
            for (int row = 1; row < m_vsCust->Rows() && marked.size() < due.size(); ++row) {
                const qint64 no = m_vsCust->TextMatrix(row, col).toLongLong();
                if (due.contains(no) && !marked.contains(no)) {
                    marked.insert(no);
                    markRow(row);
                }
            }
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.ConfimTodaySchedul")});
    }
}
