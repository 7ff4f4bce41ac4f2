#pragma once
// The printout of an analysis result: landscape pages (A4, or JIS B4 when the last
// list-print pattern was one for B4) with the title at 12 mm and a bordered table
// chunk at 22 mm. A customer table repeats its heading row on every page; a property
// table starts every station block (a row whose first cell holds "-") on a new page
// and repeats the block's heading row. Pages break where the next data row would pass
// 25 mm above the bottom margin.

#include <QString>
#include <cstdint>

class FlexGrid;
class PageDocument;

struct AnalysisPageSetup {
    QString title;
    std::int16_t fontSize = 10;       // points
    std::int16_t itemRowHeight = 10;  // millimetres
    std::int16_t dataRowHeight = 10;
    std::int16_t itemColWidth = 35;
    std::int16_t dataColWidth = 30;
    std::int16_t viewType = 0;        // 0 customer table, 1 property table
    std::int16_t syubetu = 0;
    bool areaDivision = false;
    bool b4 = false;
};

namespace AnalysisPages {

// Builds the whole document anew from the table.
void DrawDocument(PageDocument& doc, const FlexGrid& table, const AnalysisPageSetup& setup);

} // namespace AnalysisPages
