/*
 * Loads the stations of every line with their three website flags, lets the flags be switched in
 * memory and writes them back. load fills m_rows and then copies it to m_loaded; setShown touches
 * m_rows alone, and changed compares the two lists by position, which works because no other
 * method adds or removes rows. Row numbers from find and rowsOfLine are positions in m_rows and
 * hold until the next load.
 */
#include "webui/settings/StationDisplayTable.h"

#include "platform/db/Recordset.h"

namespace {

// The position is the kind index of Row::shown, and save binds its values in the same order.
const char16_t* const kFlagColumns[3] = {u"HP表示", u"HP表示J", u"HP表示P"};

} // namespace

void StationDisplayTable::load(ldb::Database& db) {
    m_rows.clear();
    ldb::Recordset lines = db.openRecordset(
        QStringLiteral("SELECT 沿線番号, 沿線名, 表示順位 FROM 沿線マスタ"), ldb::RecordsetKind::Snapshot);
    for (; !lines.eof(); lines.moveNext()) {
        Row line;
        line.lineName = lines[u"沿線名"].text();
        line.lineNo = lines[u"沿線番号"].toLong();
        line.lineOrder = lines[u"表示順位"].toLong();
        ldb::Recordset stations =
            db.openRecordset(QStringLiteral("SELECT 駅番号, 駅名, 表示順位, HP表示, HP表示J, HP表示P FROM "
                                            "駅名マスタ WHERE 沿線番号=? ORDER BY 表示順位"),
                             ldb::RecordsetKind::Snapshot, 0, {line.lineNo});
        for (; !stations.eof(); stations.moveNext()) {
            Row r = line;
            r.name = stations[u"駅名"].text();
            r.stationNo = stations[u"駅番号"].toLong();
            r.stationOrder = stations[u"表示順位"].toLong();
            for (int k = 0; k < 3; ++k) {
                const ldb::Field f = stations[QStringView(kFlagColumns[k])];
                // Null is tested before the value is read. It becomes false in both copies, so it
                // does not count as a change, yet save then stores false in its place.
                r.shown[std::size_t(k)] = !f.isNull() && f.toBool();
            }
            m_rows << r;
        }
    }
    m_loaded = m_rows;
}

bool StationDisplayTable::save(ldb::Database& db) const {
    for (const Row& r : m_rows)
        db.execute(QStringLiteral(
                       "UPDATE 駅名マスタ SET HP表示=?, HP表示J=?, HP表示P=? WHERE 沿線番号=? AND 駅番号=?"),
                   {r.shown[0], r.shown[1], r.shown[2], r.lineNo, r.stationNo});
    return changed();
}

QList<int> StationDisplayTable::rowsOfLine(qint64 lineOrder) const {
    QList<int> out;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].lineOrder == lineOrder)
            out << i;
    return out;
}

int StationDisplayTable::find(qint64 stationNo, qint64 lineOrder) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].stationNo == stationNo && m_rows[i].lineOrder == lineOrder)
            return i;
    return -1;
}

void StationDisplayTable::setShown(int row, int kind, bool shown) {
    // A row or kind out of range is ignored, so the -1 of find can be passed in directly.
    if (row >= 0 && row < m_rows.size() && kind >= 0 && kind < 3)
        m_rows[row].shown[std::size_t(kind)] = shown;
}

bool StationDisplayTable::changed() const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].shown != m_loaded[i].shown)
            return true;
    return false;
}
