// fStpScheduler: the step list (every planned and sent step of one delivery) and the
// today list (every step of one day of the deliveries the schedule list holds), and
// their clicks. The lists only display.

#include "stepmail/fStpScheduler.h"

#include <QSet>

#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "stepmail/fStpScheduler_sql.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Fills the two detail lists from the database and leads a click in them back to the schedule list
// and the information panel. The Refresh methods wrap the fill methods and reduce a failure to its
// number. A fill works on the caller's database or opens one for itself, and keeps drawing off
// until the rows are in and fitted. Each row carries its delivery ID, serial number and a stamp in
// this format, and the click handler reads them back, so writing and parsing must use the same
// format.
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss");
constexpr int kRed = 0x0000FF;  // COLORREF of RGB(255, 0, 0)
constexpr int kLeftCentre = 1;  // flexAlignLeftCenter

// Passes the field through its numeric value, so IDs get one spelling; the today list compares
// this text with the schedule list's cells.
QString numberText(const ldb::Field& f) { return VbFormat::Str(VbConvert::Val(f.text())); }

// Opens the main database when the caller handed none in and closes it on the way out.
class OwnDatabase {
public:
    // Whether to close is settled here, before opening: afterwards a database opened here and one
    // handed in look the same. If opening throws, the destructor does not run.
    explicit OwnDatabase(ldb::Database& given) : m_db(given) {
        if (!m_db.isSet()) {
            mShellKt::OpenMainDatabase(m_db);
            m_own = true;
        }
    }
    ~OwnDatabase() {
        if (!m_own)
            return;
        // An exception leaving a destructor would end the program, so a failed close just empties
        // the handle.
        try {
            mShellKt::CloseObjects(m_db);
        } catch (const AppError&) {
            m_db = {};
        }
    }
    // A copy would close the same database a second time.
    OwnDatabase(const OwnDatabase&) = delete;
    OwnDatabase& operator=(const OwnDatabase&) = delete;

private:
    // Only a reference, so the database must outlive the guard; the fill methods therefore declare
    // it first.
    ldb::Database& m_db;
    bool m_own = false;
};

// The 状態 cell: the sent flag as the column's Boolean, the send picture at its left.
void setState(FlexGrid& g, const ImageList& images, int row, bool sent) {
    const int col = g.ColIndex(QStringLiteral("状態"));
    g.setTextMatrix(row, col, sent ? QStringLiteral("True") : QStringLiteral("False"));
    g.setCellPicture(row, col, images.picture(sent ? QStringLiteral("SENDOK") : QStringLiteral("SENDFOR")),
                     kLeftCentre);
}

// The header corner made current (no row selected), the columns fitted to their texts,
// each row to its number of lines.
void fit(FlexGrid& g) {
    // With the header current, detailListClick finds Row() below 1 and does nothing until the user
    // picks a row.
    if (g.Rows() > 1) {
        g.selectionModel()->clear();
        g.setRow(0);
        g.setCol(0);
    }
    g.AutoSize(0, g.Cols() - 1);
    // Row heights are in twips, 15 to a pixel at 96 dpi. With a line spacing of 16 pixels, a
    // two-line row gets 2 * 240 + 90 = 570.
    const int lineTwips = g.fontMetrics().lineSpacing() * 15;
    for (int r = 1; r < g.Rows(); ++r) {
        // The tallest visible cell decides: "12\r\nname" holds one line feed and counts as two
        // lines. Column 0 and hidden columns are left out.
        qsizetype lines = 1;
        for (int c = 1; c < g.Cols(); ++c)
            if (!g.ColHidden(c))
                lines = std::max(lines, g.TextMatrix(r, c).count(u'\n') + 1);
        g.setRowHeight(r, int(lines) * lineTwips + 90);
    }
}

// Drawing resumes also after a failure, so the list's clicks work at the next try.
struct Drawing {
    explicit Drawing(FlexGrid& g) : grid(g) { grid.setRedraw(0); }
    ~Drawing() { grid.setRedraw(2); }
    FlexGrid& grid;
};

} // namespace

void fStpScheduler::connectDetailLists() {
    connect(m_fgStepList, &FlexGrid::RowChosen, this, &fStpScheduler::fgStepList_Click);
    connect(m_fgTodayList, &FlexGrid::RowChosen, this, &fStpScheduler::fgTodayList_Click);
    for (FlexGrid* g : {m_fgStepList, m_fgTodayList})
        connect(g, &FlexGrid::Click, this, &fStpScheduler::releaseToggle);
}

// By the time the error is caught, the fill method's guards have resumed drawing and closed a
// database of its own. The number has to survive the conversion, because fgSceduleList_Click tests
// it to decide whether to show a message.
void fStpScheduler::RefreshStepList(std::int32_t custListId, ldb::Database& db) {
    try {
        fillStepList(custListId, db);
    } catch (const AppError& e) {
        // The number is passed on; its own description and source are not.
        throw VbError::numberOnly(e, QStringLiteral("fStpScheduler"));
    }
}

// An ID below 1 leaves just the header row, a caption without names and a count of 0.
void fStpScheduler::fillStepList(std::int32_t custListId, ldb::Database& db) {
    ldb::Database own;
    // An unset database from the caller is left untouched; the guard then opens the local one,
    // which is closed on return.
    ldb::Database& use = db.isSet() ? db : own;
    OwnDatabase guard(use);
    FlexGrid& g = *m_fgStepList;
    QString name;
    QString scenario;
    {
        Drawing drawing(g);
        // Drops the old rows and keeps the header.
        g.setRows(1);
        if (custListId >= 1) {
            // Planned rows the delivery handed to the server without its answer.
            QSet<qint64> unsure;
            {
                // Collected once before the main query, so each step needs only a lookup in the
                // set.
                ldb::Recordset h = use.openRecordset(
                    QStringLiteral("SELECT h.予定ID FROM 配信受渡記録 h INNER JOIN 配信予定リスト p ON p.リストID=h.予定ID "
                                   "WHERE h.状態=1 AND p.顧客リストID=?"),
                    ldb::RecordsetKind::Snapshot, 0, {custListId});
                for (; !h.eof(); h.moveNext())
                    unsure.insert(h[0].toLong());
                h.close();
            }
            ldb::Recordset rs =
                use.openRecordset(stpsql::withStore(stpsql::stepListQuery(custListId)), ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                // The row count before growing is the new row's index: with only the header
                // present it is 1.
                const int r = g.Rows();
                g.setRows(r + 1);
                setState(g, m_imageList1, r, rs[u"送信済フラグ"].toBool());
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("ステップNo")), numberText(rs[u"ステップNo"]));
                const int cDay = g.ColIndex(QStringLiteral("配信日"));
                // A null time becomes an invalid QDateTime, which the branches below show as not
                // set.
                const QDateTime when = rs[u"送信日時"].isNull() ? QDateTime() : rs[u"送信日時"].value().toDateTime();
                // The sent flag wins: a step marked as sent is not shown as unknown even if its
                // handover record still has state 1.
                const bool handed = !rs[u"送信済フラグ"].toBool() && unsure.contains(rs[u"リストID"].toLong());
                if (handed) {
                    // Sent or not is unknown: the delivery leaves it to the user.
                    g.setTextMatrix(r, cDay, (when.isValid() ? when.toString(QStringLiteral("yyyy/MM/dd")) : QString())
                                                 + QStringLiteral(" 送信不明"));
                    g.setCellForeColor(r, cDay, kRed);
                } else if (when.isValid()) {
                    g.setTextMatrix(r, cDay, when.toString(QStringLiteral("yyyy/MM/dd")));
                } else {
                    g.setTextMatrix(r, cDay, QStringLiteral("未設定"));
                    g.setCellForeColor(r, cDay, kRed);
                }
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("顧客リストID")), QString::number(custListId));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("リストID")), numberText(rs[u"リストID"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("シリアルNo")), numberText(rs[u"シリアルNo"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("顧客番号")), numberText(rs[u"顧客番号"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("顧客コード")), rs[u"顧客コード"].text());
                // The visible cell shows the day only; the full time is kept as cell data for the
                // click. Without a time there is no data, and the click does not move the schedule
                // list.
                g.setCellData(r, g.ColIndex(QStringLiteral("送信日時")),
                              when.isValid() ? QVariant(when.toString(kStamp)) : QVariant());
                // Overwritten by each row, so the caption takes the names from the last one; the
                // rows all belong to one delivery.
                name = rs[u"氏名"].text();
                scenario = rs[u"シナリオ名"].text();
            }
            rs.close();
        }
        fit(g);
    }
    // The header row is not counted.
    m_pnStepList->setText(name + QStringLiteral("\r\n") + scenario + QStringLiteral(" 配信数：(") +
                          QString::number(g.Rows() - 1) + u')');
}

void fStpScheduler::RefreshTodayList(const QDate& day, ldb::Database& db) {
    try {
        fillTodayList(day, db);
    } catch (const AppError& e) {
        // The number is passed on; its own description and source are not.
        throw VbError::numberOnly(e, QStringLiteral("fStpScheduler"));
    }
}

// Reads the schedule list as its filter, so that list has to be filled first; steps of deliveries
// it does not hold are passed over.
void fStpScheduler::fillTodayList(const QDate& day, ldb::Database& db) {
    ldb::Database own;
    ldb::Database& use = db.isSet() ? db : own;
    OwnDatabase guard(use);
    FlexGrid& g = *m_fgTodayList;
    // 1899/12/30 is the zero of the OLE date type and stands for no date here, as do earlier and
    // invalid ones.
    const bool dated = day.isValid() && day > QDate(1899, 12, 30);
    {
        Drawing drawing(g);
        g.setRows(1);
        if (dated) {
            const FlexGrid& schedule = *m_fgSceduleList;
            const int scheduleIdCol = schedule.ColIndex(QStringLiteral("顧客リストID"));
            ldb::Recordset rs =
                use.openRecordset(stpsql::withStore(stpsql::todayListQuery(day)), ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const QString listId = numberText(rs[u"顧客リストID"]);
                // The search starts below the header, so a result under 1 means not found. If the
                // ID column is missing, no step is listed.
                if (scheduleIdCol < 0 || schedule.FindRow(listId, 1, scheduleIdCol, true, true) < 1)
                    continue;
                const int r = g.Rows();
                g.setRows(r + 1);
                setState(g, m_imageList1, r, rs[u"送信済フラグ"].toBool());
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("番号：顧客名")),
                                numberText(rs[u"顧客番号"]) + QStringLiteral("\r\n") + rs[u"氏名"].text());
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("シナリオ(ステップNo)")),
                                rs[u"シナリオ名"].text() + u'(' + numberText(rs[u"ステップNo"]) + u')');
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("顧客リストID")), rs[u"顧客リストID"].text());
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("リストID")), numberText(rs[u"リストID"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("シリアルNo")), numberText(rs[u"シリアルNo"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("ステップNo")), numberText(rs[u"ステップNo"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("顧客番号")), numberText(rs[u"顧客番号"]));
                g.setTextMatrix(r, g.ColIndex(QStringLiteral("顧客コード")), rs[u"顧客コード"].text());
                // Midnight of the requested day, so a click leads to that day's column rather than
                // to a time of sending.
                g.setCellData(r, g.ColIndex(QStringLiteral("送信日時")),
                              QDateTime(day, QTime(0, 0)).toString(kStamp));
            }
            rs.close();
            // Sorting comes after the last row is added and brings the steps of one customer
            // together.
            if (g.Rows() > 1)
                g.Sort(g.ColIndex(QStringLiteral("顧客番号")), FlexGrid::SortAscending);
        }
        fit(g);
    }
    // The general date format: a date alone, the zero date as its time.
    m_pnTodayList->setText((dated ? day.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("0:00:00")) +
                           QStringLiteral(" 配信数：(") + QString::number(g.Rows() - 1) + u')');
}

void fStpScheduler::fgStepList_Click() { detailListClick(*m_fgStepList); }
void fStpScheduler::fgTodayList_Click() { detailListClick(*m_fgTodayList); }

// Serves both lists, which works because they use the same column names for delivery ID, time and
// serial number. Clicks during a fill, on an empty list or on the header stop after releasing the
// toggle.
void fStpScheduler::detailListClick(FlexGrid& g) {
    releaseToggle();
    if (g.Redraw() == 0 || g.Rows() <= 1 || g.Row() < 1)
        return;
    const int r = g.Row();
    const auto listId = std::int32_t(VbConvert::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("顧客リストID")))));
    const QDateTime when = QDateTime::fromString(g.CellData(r, g.ColIndex(QStringLiteral("送信日時"))).toString(), kStamp);
    // A step without a time has no place in the schedule to move to, but its information is still
    // shown below.
    if (when.isValid())
        MoveToSchedule(listId, when);
    const auto serial = std::int32_t(VbConvert::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("シリアルNo")))));
    RefreshInformationPanel(listId, serial);
}
