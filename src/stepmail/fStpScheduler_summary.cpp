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

QString fStpScheduler::GetSyubetuCountString(ldb::Database& db) {
    qint64 counts[4] = {0, 0, 0, 0};  // 通常, 成約済, 客止め, 商談中
    try {
        const QString sql = QStringLiteral("SELECT 顧客種別,COUNT(*) AS サマリ FROM 顧客マスタ") + StoreTables::SelectNumber()
                            + QStringLiteral(" WHERE (顧客番号 IN (SELECT 顧客番号 FROM 配信顧客リスト WHERE 分割番号=")
                            + QString::number(mStepmailHelper::StoreNumber()) + QStringLiteral(")) GROUP BY 顧客種別");
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const double kind = VbConvert::Val(rs[u"顧客種別"].text());
            if (kind == 0 || kind == 1 || kind == 2 || kind == 3)
                counts[int(kind)] = qint64(VbConvert::Val(rs[u"サマリ"].text()));
        }
        rs.close();
    } catch (const AppError& e) {
        // The number is passed on; its own description and source are not.
        throw VbError(e.number(), VbError::describe(e.number()), QStringLiteral("fStpScheduler"));
    }
    const qint64 total = counts[0] + counts[1] + counts[2] + counts[3];
    return QStringLiteral("配信者数：%1 人 (通常：%2/ 商談中：%3/ 成約済：%4/ 客止め：%5)")
        .arg(total)
        .arg(counts[0])
        .arg(counts[3])
        .arg(counts[1])
        .arg(counts[2]);
}

namespace {

// A date-time text "yyyy/mm/dd hh:mm:ss" of a hidden value; invalid when empty.
QDateTime stampOf(const QVariant& v) {
    const QString t = v.toString();
    if (t.isEmpty())
        return {};
    return QDateTime::fromString(t, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The zero date stands for an empty value in the comparisons.
QDateTime orZero(const QDateTime& d) { return d.isValid() ? d : mStepmailHelper::ZeroDate(); }

bool onDay(const QDateTime& when, const QDate& day) { return when.isValid() && when.date() == day; }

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
    if (row == 0 || col < m_firstDayCol || !m_shownMonth.isValid())
        return;
    const QDate day = m_shownMonth.addDays(col - m_firstDayCol);
    const auto hidden = [&](const QString& key) {
        const int c = g.ColIndex(key);
        return c < 0 ? QDateTime() : stampOf(g.CellData(row, c));
    };
    const QDateTime start = orZero(hidden(QStringLiteral("開始日時")));
    const QDateTime end = orZero(hidden(QStringLiteral("配信終了日時")));
    const QDateTime sentMark = orZero(hidden(QStringLiteral("送信済日時")));
    const int removedCol = g.ColIndex(QStringLiteral("顧客削除フラグ"));
    const bool removed = removedCol >= 0 && g.TextMatrix(row, removedCol).compare(u"True", Qt::CaseInsensitive) == 0;
    bool stepSent = false;
    QDateTime stepTime;
    const QString cellData = g.CellData(row, col).toString();
    if (!cellData.isEmpty()) {
        const QStringList f = cellData.split(u'|');
        stepSent = f.value(3).compare(u"True", Qt::CaseInsensitive) == 0;
        stepTime = stampOf(f.value(4));
    }
    const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width();
    const QRect upper(QPoint(l + 1, t + 2), QPoint(r - 2, t + 9));
    const QRect lower(QPoint(l + 1, t + 11), QPoint(r - 2, t + 18));
    const QDateTime midnight(day, QTime(0, 0));

    if (onDay(hidden(QStringLiteral("開始日時")), day))
        FillCellBand(painter, upper, QColor(192, 255, 255));
    if (sentMark > mStepmailHelper::ZeroDate() && midnight > start && midnight < sentMark)
        FillCellBand(painter, lower, QColor(223, 223, 223));
    else if (midnight > start && midnight < end)
        FillCellBand(painter, lower, QColor(224, 255, 224));
    if (onDay(stepTime, day)) {
        const QColor colour = removed ? QColor(128, 128, 128) : !stepSent ? QColor(128, 255, 128) : QColor(128, 128, 255);
        FillCellBand(painter, lower, colour);
    }
}
