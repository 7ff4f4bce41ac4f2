#pragma once
// The website display flags of every station of every line, as the display settings
// tab edits them: one working copy the user's clicks change and the copy as loaded.
// The flags are kept per property kind (0 HP表示, 1 HP表示J, 2 HP表示P); a Null flag
// loads as not shown.
//
// Rows come line by line (沿線マスタ in table order), each line's stations in ascending
// 表示順位. save writes the three flags of every row (bound UPDATE per station; a station
// gone from 駅名マスタ meanwhile is skipped) and tells whether any flag differs from the
// table as loaded. It runs inside the caller's transaction.

#include <QList>
#include <QString>
#include <array>

#include "platform/db/Database.h"

class StationDisplayTable {
public:
    struct Row {
        QString name;            // 駅名
        QString lineName;        // 沿線名
        qint64 lineNo = 0;       // 沿線番号
        qint64 stationNo = 0;    // 駅番号
        qint64 lineOrder = 0;    // 表示順位 of the line
        qint64 stationOrder = 0; // 表示順位 of the station
        std::array<bool, 3> shown{};
    };

    void load(ldb::Database& db);
    // True when any flag of any kind differs from the table as loaded.
    bool save(ldb::Database& db) const;

    const QList<Row>& rows() const { return m_rows; }
    // Rows of the line with that display order, in table order.
    QList<int> rowsOfLine(qint64 lineOrder) const;
    // The first row of that station on the line of that display order; -1 when none.
    int find(qint64 stationNo, qint64 lineOrder) const;
    void setShown(int row, int kind, bool shown);
    bool changed() const;

private:
    QList<Row> m_rows;
    QList<Row> m_loaded;
};
