// fStpScheduler: the delivery summary of the status bar and the bands of the day cells.

#include "stepmail/fStpScheduler.h"

#include <QPainter>

#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

// Turns customer and delivery data into what the scheduler shows: a status text with the customer
// count per kind, and the coloured bands in the day cells of the schedule grid. The count comes
// from one grouped query on the database. For a cell, DrawScheduleCell reads hidden columns of the
// row and the cell's own data, turns the date texts into comparable numbers through stampValue,
// and paints through FillCellBand. The positions of the hidden columns are kept between repaints
// in m_bandCols.
QString fStpScheduler::GetSyubetuCountString(ldb::Database& db) {
    qint64 counts[4] = {0, 0, 0, 0};  // 通常, 成約済, 客止め, 商談中
    try {
        const QString sql = QStringLiteral("SELECT 顧客種別,COUNT(*) AS サマリ FROM 顧客マスタ") + StoreTables::SelectNumber()
                            + QStringLiteral(" WHERE (顧客番号 IN (SELECT 顧客番号 FROM 配信顧客リスト WHERE 分割番号=")
                            + QString::number(mStepmailHelper::StoreNumber()) + QStringLiteral(")) GROUP BY 顧客種別");
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const double kind = VbConvert::Val(rs[u"顧客種別"].text());
            // The index is the kind number itself. Other values are left out of the total too, and
            // 1.5 is skipped, not cut to 1.
            if (kind == 0 || kind == 1 || kind == 2 || kind == 3)
                counts[int(kind)] = qint64(VbConvert::Val(rs[u"サマリ"].text()));
        }
        rs.close();
    } catch (const AppError& e) {
        // The number is passed on; its own description and source are not.
        throw VbError::numberOnly(e, QStringLiteral("fStpScheduler"));
    }
    const qint64 total = counts[0] + counts[1] + counts[2] + counts[3];
    // The text names the kinds in another order than the array: counts of 5, 2, 1, 3 give a total
    // of 11, with 商談中 3, 成約済 2 and 客止め 1.
    return QStringLiteral("配信者数：%1 人 (通常：%2/ 商談中：%3/ 成約済：%4/ 客止め：%5)")
        .arg(total)
        .arg(counts[0])
        .arg(counts[3])
        .arg(counts[1])
        .arg(counts[2]);
}

namespace {

// A hidden date-time text "yyyy/mm/dd hh:mm:ss" (or "yyyy/mm/dd") as the number
// yyyymmddhhmmss, which orders like the date-time; 0 for an empty or unreadable text.
// Read at every repaint of a day cell, so without a date parser.
qint64 stampValue(QStringView t) {
    if (t.size() != 10 && t.size() < 19)
        return 0;
    // Positions of the fourteen digits. The separators between them are not checked.
    static constexpr int digits[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    qint64 v = 0;
    for (int i = 0; i < 14; ++i) {
        const int at = digits[i];
        int d = 0;
        if (at < t.size()) {
            const char16_t ch = t[at].unicode();
            if (ch < u'0' || ch > u'9')
                return 0;
            d = ch - u'0';
        } else if (at < 10) {
            return 0;
        }
        // A date alone supplies zeros for the time: "2024/03/05" becomes 20240305000000.
        v = v * 10 + d;
    }
    return v;
}

} // namespace

void fStpScheduler::FillCellBand(QPainter* painter, const QRect& band, const QColor& colour) {
    painter->fillRect(band, colour);
    painter->save();
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(band.adjusted(0, 0, -1, -1));
    painter->restore();
}

void fStpScheduler::DrawScheduleCell(QPainter* painter, int row, int col, const QRect& rect) {
    const FlexGrid& g = *m_fgSceduleList;
    if (row == 0 || col < m_firstDayCol || !m_shownMonth.isValid() || g.IsSubtotal(row))
        return;
    // -2 means not looked up yet. A change that moves columns but keeps their number must set it
    // again, or the old positions stay in use.
    if (m_bandCols[0] == -2 || m_bandColsOf != g.Cols()) {
        // The row's columns, looked up once per layout of the list.
        const char* const keys[] = {"開始日時", "配信終了日時", "送信済日時", "顧客削除フラグ"};
        for (int i = 0; i < 4; ++i)
            m_bandCols[i] = g.ColIndex(QString::fromUtf8(keys[i]));
        m_bandColsOf = g.Cols();
    }
    const auto hidden = [&](int i) { return m_bandCols[i] < 0 ? 0 : stampValue(g.CellData(row, m_bandCols[i]).toString()); };
    const QDate date = m_shownMonth.addDays(col - m_firstDayCol);
    const qint64 day = (date.year() * 10000LL + date.month() * 100 + date.day()) * 1000000LL;  // midnight
    const qint64 start = hidden(0);
    const qint64 end = hidden(1);
    const qint64 sentMark = hidden(2);
    const bool removed = m_bandCols[3] >= 0
                         && g.TextMatrix(row, m_bandCols[3]).compare(u"True", Qt::CaseInsensitive) == 0;
    bool stepSent = false;
    qint64 stepTime = 0;
    const QString cellData = g.CellData(row, col).toString();
    if (!cellData.isEmpty()) {
        // Field 3 is the sent flag and field 4 the send time. value() gives an empty text for a
        // missing field, so short data reads as unsent with no time.
        const QStringList f = cellData.split(u'|');
        stepSent = f.value(3).compare(u"True", Qt::CaseInsensitive) == 0;
        stepTime = stampValue(f.value(4));
    }
    const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width();
    const QRect upper(QPoint(l + 1, t + 2), QPoint(r - 2, t + 9));
    const QRect lower(QPoint(l + 1, t + 11), QPoint(r - 2, t + 18));
    const auto sameDay = [day](qint64 v) { return v != 0 && v / 1000000 == day / 1000000; };

    if (sameDay(start))
        FillCellBand(painter, upper, QColor(192, 255, 255));
    // The day counts as midnight, so an end of 18:00 still includes its day while an end of 00:00
    // does not. Days from the sent mark up to the end fall through to the second colour.
    if (sentMark > 0 && day > start && day < sentMark)
        FillCellBand(painter, lower, QColor(223, 223, 223));
    else if (day > start && day < end)
        FillCellBand(painter, lower, QColor(224, 255, 224));
    // Painted last, so the step covers the period band of its day. Removal outranks the sent
    // state.
    if (sameDay(stepTime)) {
        const QColor colour = removed ? QColor(128, 128, 128) : !stepSent ? QColor(128, 255, 128) : QColor(128, 128, 255);
        FillCellBand(painter, lower, colour);
    }
}
