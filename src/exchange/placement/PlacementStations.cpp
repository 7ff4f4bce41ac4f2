/*
 * Resolves the three line and station pairs of a row to master numbers, slot by slot. Each slot
 * first receives the file's texts, then the line's master values, and only with a line number in
 * hand is a station searched, so a slot can end unmatched, with its line only, or complete. One
 * complete slot is enough for a true answer.
 */
#include "exchange/placement/PlacementStations.h"

#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"

namespace PlacementStations {

namespace {

// A master number: the leading number of its text (Null and none read as 0).
qint32 number(const ldb::Recordset& rs, const char16_t* column) {
    return qint32(VbConvert::Val(rs[column].text()));
}

} // namespace

bool KeyDataExists(ldb::Database& db, const std::array<QString, 6>& texts, bool allowUnmatched, AccessSlots& access) {
    // All slots are reset before any lookup, so nothing of an earlier row survives in the caller's
    // array; texts[2] and texts[3], for example, go to slot 1.
    for (int s = 0; s < 3; ++s) {
        access[size_t(s)] = AccessSlot{};
        access[size_t(s)].lineName = texts[size_t(2 * s)];
        access[size_t(s)].stationName = texts[size_t(2 * s + 1)];
    }
    bool answer = false;
    try {
        for (AccessSlot& slot : access) {
            {
                ldb::Recordset line = db.openRecordset(
                    QStringLiteral("SELECT 沿線番号, 沿線名, 表示順位 FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?"),
                    ldb::RecordsetKind::ForwardOnly, 0, {slot.lineName, slot.lineName});
                RecordsetCloser close(line);
                // Without a line there is no number to search stations by, so the slot keeps its
                // -1 values and the next one is tried.
                if (line.eof())
                    continue;
                slot.lineName = line[u"沿線名"].text();
                slot.lineNo = number(line, u"沿線番号");
                slot.lineOrder = number(line, u"表示順位");
            }
            const QString name = slot.stationName;
            // Lets 新宿 in the file also find a master entry written 新宿駅.
            const QString withSuffix = name + QStringLiteral("駅");
            ldb::Recordset station = db.openRecordset(
                QStringLiteral("SELECT 駅番号, 駅名, 表示順位 FROM 駅名マスタ WHERE 沿線番号=? AND "
                               "(駅名=? OR 表示名=? OR 駅名=? OR 表示名=?)"),
                ldb::RecordsetKind::ForwardOnly, 0, {slot.lineNo, name, name, withSuffix, withSuffix});
            RecordsetCloser close(station);
            // The line's name, number and order stay in the slot, but a line alone does not count
            // as a match.
            if (station.eof())
                continue;
            slot.stationName = station[u"駅名"].text();
            slot.stationNo = number(station, u"駅番号");
            slot.stationOrder = number(station, u"表示順位");
            answer = true;
        }
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("KeyDataExists"), e.number(), e.description(), e.source());
        throw;
    }
    return answer || allowUnmatched;
}

} // namespace PlacementStations
