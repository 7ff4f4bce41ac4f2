#pragma once
// Grid set-up and the marks and colours shared by the files of fEvaluation.

#include <QList>
#include <QString>
#include <QStringView>

#include "ui/grid/FlexGrid.h"

namespace fEvaluationGrids {

inline const QString kMarked = QStringLiteral("■");
inline const QString kUnmarked = QStringLiteral("□");
// Colour values 0x00BBGGRR.
constexpr int kMarkedBack = 0xFFCC00;  // RGB(0, 204, 255)
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;

struct ColumnSpec {
    QStringView key;
    QStringView header;
    int width;      // twips
    int alignment;  // 4 centred, 9 general
    bool hidden;
};

// A free grid with one fixed header row, the row-header column hidden, the given
// columns (1, 2, ...) and whole-row selection.
inline FlexGrid* makeGrid(const QString& name, QWidget* parent, const QList<ColumnSpec>& columns) {
    auto* g = new FlexGrid(name, parent);
    g->setCols(int(columns.size()) + 1);
    g->setRows(1);
    g->setColHidden(0, true);
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnSpec& c = columns[i];
        const int col = i + 1;
        g->setColKey(col, c.key.toString());
        g->setTextMatrix(0, col, c.header.toString());
        g->setColWidth(col, c.width);
        g->setColAlignment(col, c.alignment);
        g->setFixedAlignment(col, 4);
        g->setColHidden(col, c.hidden);
    }
    g->setSelectionMode(FlexGrid::SelByRow);
    return g;
}

inline int col(const FlexGrid* g, const char16_t* key) { return g->ColIndex(QString::fromUtf16(key)); }
inline QString cell(const FlexGrid* g, int row, const char16_t* key) { return g->TextMatrix(row, col(g, key)); }
inline void setCell(FlexGrid* g, int row, const char16_t* key, const QString& text) {
    g->setTextMatrix(row, col(g, key), text);
}
// The grid's current data row, 0 when none (the header, nothing, or past the end).
inline int currentDataRow(const FlexGrid* g) {
    const int r = g->Row();
    return r >= 1 && r < g->Rows() ? r : 0;
}

} // namespace fEvaluationGrids
