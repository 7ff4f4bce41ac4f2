/*
 * Fills a month grid with the state of one customer's schedules and builds the SQL text of the
 * schedule list. MakeSchedulStrip first lays out blank day cells, then reads the month's rows in
 * one query and lets each row repaint its day's cell, so the order of the rows decides what stays
 * visible. SchedulListSql runs nothing itself and hands its text to the caller. The two share no
 * state: grid, day list and data set come in as arguments. Dates are handled as yyyy/MM/dd text,
 * whose text order is also the date order.
 */
#include "customer/viewer/CustSchedulPane.h"

#include <QDate>

#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/ImageList.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "schedule/mSchedul.h"
#include "ui/grid/FlexGrid.h"

namespace CustSchedulPane {

namespace {

constexpr int kToday = 0xC0FFC0;     // RGB(192,255,192)
constexpr int kOtherDay = 0xE0E0E0;  // RGB(224,224,224)
// The high bit marks a system colour index instead of an RGB value; the cast keeps the bit
// pattern, which is a negative int.
constexpr int kWindowBackground = int(0x80000005);
constexpr int kCentre = 4;
constexpr int kRightCentre = 7;

} // namespace

void MakeSchedulStrip(FlexGrid& strip, const QString& year, const QString& month, const QString& custNo,
                      const ImageList& images, QStringList& dayNumbers, const StoreTables::DataSet& set) {
    const std::int16_t days = mSchedul::GetMonthDays(year, month);
    const int redraw = strip.Redraw();
    strip.setRedraw(0);
    strip.setRows(2);
    // The loop below does not reset bold, font size or alignment of row 1, so this detour through
    // one column is the only step that can drop what the previous month's "＋" cells left behind.
    strip.setCols(1);
    strip.setCols(days + 1);
    strip.setColWidth(0, 0);
    strip.setRowHeight(0, 450);
    strip.setRowHeight(1, 1000);
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    const QDate first(year.toInt(), month.toInt(), 1);
    // Qt counts Monday 1 to Sunday 7, here Sunday is 1 and Saturday 7: Sunday gives 7 % 7 + 1 = 1,
    // Saturday 6 % 7 + 1 = 7. The loop has no step of its own for weekday, so an advance from day
    // to day can only come from GetWeekdayInfo.
    std::int16_t weekday = std::int16_t(first.isValid() ? first.dayOfWeek() % 7 + 1 : 1);
    dayNumbers = QStringList(days);
    for (int d = 1; d <= days; ++d) {
        QString kanji;
        const QString colour = mSchedul::GetWeekdayInfo(weekday, kanji);
        const QString date = year + u'/' + month + u'/' + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        strip.setTextMatrix(0, d, QString::number(d) + u'\n' + kanji);
        strip.setCellAlignment(0, d, kCentre);
        strip.setCellForeColor(0, d, colour.toInt());
        strip.setCellBackColor(0, d, date == today ? kToday : kOtherDay);
        strip.setColWidth(d, 410);
        strip.setTextMatrix(1, d, QString());
        strip.setCellBackColor(1, d, kWindowBackground);
        strip.setCellPicture(1, d, QPixmap());
    }
    strip.setRowData(1, custNo);
    bool ok = false;
    const qint64 number = custNo.toLongLong(&ok);
    // A year and month that form no date skip the query too, since its two limits are built from
    // them.
    if (ok && first.isValid() && days > 0) {
        ldb::Database db;
        OpenIfNone own(db);
        const QString from = first.toString(QStringLiteral("yyyy/MM/dd"));
        const QString to = QDate(first.year(), first.month(), days).toString(QStringLiteral("yyyy/MM/dd"));
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT スケジュールNo,予定日,対応日,アクションNo FROM ")
                + StoreTables::name(QStringLiteral("スケジュールマスタ"), set)
                + QStringLiteral(" WHERE 顧客番号=? AND 予定日>=? AND 予定日<=? ORDER BY 予定日 ASC, 指定時間 DESC"),
            ldb::RecordsetKind::Snapshot, 0, {number, from, to});
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const QString day = rs[u"予定日"].text();
            const int d = day.mid(8, 2).toInt();
            // The limits are compared as text, so the day is checked again before it indexes
            // dayNumbers: "2024/06/2x" lies inside June as text, but its day reads as 0 and the
            // row is skipped.
            if (d < 1 || d > days || !day.startsWith(from.left(8)))
                continue;
            QString& list = dayNumbers[d - 1];
            if (!list.isEmpty())
                list += u',';
            list += rs[u"スケジュールNo"].text();
            if (!rs[u"対応日"].text().isEmpty()) {
                strip.setCellPicture(1, d, images.picture(1), kCentre);
            } else if (day < today) {
                strip.setCellPicture(1, d, images.picture(2), kCentre);
            } else {
                const QString colour =
                    mSchedul::GetActionInfo(std::int16_t(rs[u"アクションNo"].toLong(0)), 0, set);
                strip.setCellBackColor(1, d, colour.toInt());
                if (colour == mSchedul::kWindowBackground)
                    strip.setCellPicture(1, d, images.picture(3), kCentre);
            }
            // A comma means that this row is at least the second one of its day.
            if (list.contains(u',')) {
                strip.setTextMatrix(1, d, QStringLiteral("＋"));
                strip.setCellFontBold(1, d, true);
                strip.setCellFontSize(1, d, 12);
                strip.setCellAlignment(1, d, kRightCentre);
            }
        }
    }
    // A strip that came in with redraw 0 leaves with 2, so a completed call does not end with
    // painting switched off.
    strip.setRedraw(redraw == 0 ? 2 : redraw);
}

// custNo is an integer, so its digits go into the text without quoting. Both tables have a 顧客番号,
// hence the table names before it, and the join drops schedules whose customer has no row.
QString SchedulListSql(int ribbon, std::int64_t custNo, const StoreTables::DataSet& set) {
    const QString sched = StoreTables::name(QStringLiteral("スケジュールマスタ"), set);
    const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"), set);
    QString sql = QStringLiteral("SELECT アクションNo,") + sched
                  + QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") + sched
                  + QStringLiteral(".顧客番号 FROM ") + sched + u',' + cust + QStringLiteral(" WHERE ") + sched
                  + QStringLiteral(".顧客番号=") + QString::number(custNo) + QStringLiteral(" AND ") + sched
                  + QStringLiteral(".顧客番号 = ") + cust + QStringLiteral(".顧客番号");
    // Ribbon 2, like any other value, adds no condition.
    if (ribbon == 0)
        sql += QStringLiteral(" AND (対応日<>'' AND 対応日 is not NULL)");
    else if (ribbon == 1)
        sql += QStringLiteral(" AND ((予定日<>'' AND 予定日 is not NULL) AND (対応日='' OR 対応日 is NULL))");
    return sql + QStringLiteral(" ORDER BY 予定日 DESC, 指定時間 DESC");
}

} // namespace CustSchedulPane
