#pragma once
// The display cells of the website settings grids: the text "表示" or "非表示" is the
// state and the picture "HpUp" or "NonHpUp" goes with it, at the left of the text as in
// the other status cells of the grids. A toggle turns "非表示" into "表示" and any other
// text into "非表示".

#include <QPixmap>
#include <QString>

#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace DisplayCell {

inline const QString& shownText() {
    static const QString text = QStringLiteral("表示");
    return text;
}
inline const QString& hiddenText() {
    static const QString text = QStringLiteral("非表示");
    return text;
}
// FlexGrid's picture alignment "left, centred vertically".
constexpr int kPictureLeft = 1;

inline const QPixmap& picture(bool shown) {
    static const QPixmap up(AppEnv::sharePath(QStringLiteral("webui/HpUp.gif")));
    static const QPixmap nonUp(AppEnv::sharePath(QStringLiteral("webui/NonHpUp.gif")));
    return shown ? up : nonUp;
}
inline void set(FlexGrid* grid, int row, int col, bool shown) {
    grid->setTextMatrix(row, col, shown ? shownText() : hiddenText());
    grid->setCellPicture(row, col, picture(shown), kPictureLeft);
}
inline bool isShown(const FlexGrid* grid, int row, int col) {
    return grid->TextMatrix(row, col) == shownText();
}
// Returns the new state.
inline bool toggle(FlexGrid* grid, int row, int col) {
    const bool shown = grid->TextMatrix(row, col) == hiddenText();
    set(grid, row, col, shown);
    return shown;
}

} // namespace DisplayCell
