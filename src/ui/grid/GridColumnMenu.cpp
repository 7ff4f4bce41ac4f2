#include "ui/grid/GridColumnMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

#include "ui/grid/FlexGrid.h"

namespace GridColumnMenu {

namespace {

QAction* item(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

} // namespace

QMenu* build(QWidget* owner) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("mnu_align"));
    auto* aligns = new QActionGroup(menu);
    aligns->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const std::pair<const char*, QString> alignItems[] = {{"mnu_LeftAlign", QStringLiteral("左寄せ")},
                                                          {"mnu_CenterAlign", QStringLiteral("中央寄せ")},
                                                          {"mnu_RightAlign", QStringLiteral("右寄せ")},
                                                          {"mnu_AutoAlign", QStringLiteral("自動")}};
    for (const auto& [name, caption] : alignItems) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        aligns->addAction(a);
    }
    menu->addSeparator()->setObjectName(QStringLiteral("mnu_Space"));
    menu->addAction(QStringLiteral("固定列にする"))->setObjectName(QStringLiteral("mnu_FrozonCol"));
    menu->addAction(QStringLiteral("列幅を最適化"))->setObjectName(QStringLiteral("mnu_ColAutoSize"));
    menu->addAction(QStringLiteral("全ての列幅を最適化"))->setObjectName(QStringLiteral("mnu_ColAllAutoSize"));
    menu->addSeparator()->setObjectName(QStringLiteral("mnu_Space1"));
    QAction* keep = menu->addAction(QStringLiteral("ソート時の選択行を保持"));
    keep->setObjectName(QStringLiteral("mnu_CursorPos"));
    keep->setCheckable(true);
    return menu;
}

bool opensAt(const FlexGrid& grid, int button, int row, int col) {
    return button == 2 && grid.Rows() >= 2 && row == 0 && col >= 1 && col < grid.Cols();
}

void popup(QMenu* menu, FlexGrid& grid, int col, bool keepRowItems, bool keepRow, QPoint offset) {
    menu->setProperty("Tag", QString::number(col));
    const int alignment = grid.ColAlignment(col);
    const char* names[] = {"mnu_LeftAlign", "mnu_CenterAlign", "mnu_RightAlign", "mnu_AutoAlign"};
    for (std::size_t i = 0; i < kAlignments.size(); ++i)
        if (QAction* a = item(menu, names[i]))
            a->setChecked(kAlignments[i] == alignment);
    if (QAction* a = item(menu, "mnu_FrozonCol"))
        a->setEnabled(true);
    if (QAction* a = item(menu, "mnu_Space1"))
        a->setVisible(keepRowItems);
    if (QAction* a = item(menu, "mnu_CursorPos")) {
        a->setVisible(keepRowItems);
        a->setChecked(keepRow);
    }
    menu->popup(underHeader(grid, col, offset));
}

int column(const QMenu* menu, const FlexGrid& grid) {
    bool ok = false;
    const int col = menu->property("Tag").toString().toInt(&ok);
    return ok && col >= 1 && col < grid.Cols() ? col : -1;
}

QPoint underHeader(const FlexGrid& grid, int col, QPoint offset) {
    QHeaderView* header = grid.horizontalHeader();
    const int y = header->viewport()->mapToGlobal(QPoint(0, header->height() + offset.y())).y();
    // Column 0, the fixed column, stands left of the header's sections.
    const int left = col < 1 ? grid.verticalHeader()->mapToGlobal(QPoint(0, 0)).x()
                             : header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(col - 1), 0)).x();
    return {left + offset.x(), y};
}

QPoint belowPointer(int pixels) { return QCursor::pos() + QPoint(0, pixels); }

void setAlignment(FlexGrid& grid, int col, int alignment) {
    grid.setColAlignment(col, alignment);
    grid.setFixedAlignment(col, alignment);
}

void freezeTo(FlexGrid& grid, int col) { grid.setFrozenCols(col); }

void fitWidths(FlexGrid& grid, int col, bool all) {
    if (all)
        grid.AutoSize(1, grid.Cols() - 1);
    else
        grid.AutoSize(col);
}

} // namespace GridColumnMenu
