#pragma once
// Start values of the analysis result view "fAnalysisView" (modeless, one at a time):
// the result table itself (read at every redraw), the titles, the layout values and
// the kind of table; Owner receives the layout values when the view closes.

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <cstdint>

class FlexGrid;
class IAnalysisLayout;

struct fAnalysisViewRequest {
    static constexpr QStringView kWindow = u"fAnalysisView";
    const FlexGrid* VSTable = nullptr;
    QString FormTitleName;
    QString ViewTitleName;
    QString FileName;
    std::int16_t TableFontSize = 10;
    std::int16_t ItemRowHeight = 10;
    std::int16_t DataRowHeight = 10;
    std::int16_t ItemColWidth = 35;
    std::int16_t DataColWidth = 30;
    std::int16_t ViewType = 0;
    std::int16_t Syubetu = 0;
    bool AreaDivision = false;
    IAnalysisLayout* Owner = nullptr;
    QPointer<QWidget> OwnerWindow;  // owns VSTable and Owner; shown again when the view closes
};
