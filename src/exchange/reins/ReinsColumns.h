#pragma once
// The column sets of the REINS read-row grid (VsReins), one per source kind: caption,
// key, width in pixels and whether the column is hidden. The readers write their cells
// in this column order; every other user finds a column by its key.

#include <QString>
#include <vector>

namespace ReinsColumns {

struct Column {
    QString caption;
    QString key; // the caption unless the set gives another key
    int widthPx = 0;
    bool hidden = false;
};

// The column set of a source kind (ReinsArea): kinds below 2 share one set, 3 and 4
// share one, 2 and 5 have their own; a kind above 5 has none (empty). trainNm and
// stationNm are the office's words for railway line and station (SysCfg [Area]
// TrainNm / StationNm), caption and key of the line and station columns of kinds 2 to 5.
std::vector<Column> columnSet(int reinsArea, const QString& trainNm = {}, const QString& stationNm = {});

// The number of columns of a kind's set (44, 43, 54, 51; 0 above 5).
int columnCount(int reinsArea);

// The position of a key in a set, -1 when no column bears it.
int keyIndex(const std::vector<Column>& columns, const QString& key);

} // namespace ReinsColumns
