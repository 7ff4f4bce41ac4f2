/*
 * Builds the column menu, opens it under a header cell and applies alignment, freezing and width
 * changes to the grid. Two dynamic properties hold the state: an entry's "role" keeps its builder
 * name, so lookups still work after nameAsPopAlign changes the object names, and the menu's "Tag"
 * carries the column from popup to column. build connects no entry to a command; the commands take
 * their column as an argument, so a caller asks column for it first and must handle -1.
 */
#include "ui/grid/GridColumnMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

#include "ui/grid/FlexGrid.h"

namespace GridColumnMenu {

namespace {

// An entry by the name the builder gave it, whatever the window named it since; a menu
// a window built itself is looked up by the entries' own names.
QAction* item(QMenu* menu, const char* name) {
    // Roles are searched through all entries before any object name is tried, so a renamed entry
    // is still found; the result is null when neither matches.
    for (QAction* a : menu->findChildren<QAction*>())
        if (a->property("role").toString() == QLatin1String(name))
            return a;
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

QAction* addItem(QMenu* menu, const QString& caption, const char* name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("role", QString::fromLatin1(name));
    return a;
}

} // namespace

QMenu* build(QWidget* owner) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("mnu_align"));
    auto* aligns = new QActionGroup(menu);
    // The optional policy allows no item to be checked, which is the state popup leaves when the
    // column's code is not among the four, such as 0.
    aligns->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const std::pair<const char*, QString> alignItems[] = {{"mnu_LeftAlign", QStringLiteral("左寄せ")},
                                                          {"mnu_CenterAlign", QStringLiteral("中央寄せ")},
                                                          {"mnu_RightAlign", QStringLiteral("右寄せ")},
                                                          {"mnu_AutoAlign", QStringLiteral("自動")}};
    for (const auto& [name, caption] : alignItems) {
        QAction* a = addItem(menu, caption, name);
        a->setCheckable(true);
        aligns->addAction(a);
    }
    QAction* space = menu->addSeparator();
    space->setObjectName(QStringLiteral("mnu_Space"));
    space->setProperty("role", QStringLiteral("mnu_Space"));
    addItem(menu, QStringLiteral("固定列にする"), "mnu_FrozonCol");
    addItem(menu, QStringLiteral("列幅を最適化"), "mnu_ColAutoSize");
    addItem(menu, QStringLiteral("全ての列幅を最適化"), "mnu_ColAllAutoSize");
    QAction* space1 = menu->addSeparator();
    space1->setObjectName(QStringLiteral("mnu_Space1"));
    space1->setProperty("role", QStringLiteral("mnu_Space1"));
    addItem(menu, QStringLiteral("ソート時の選択行を保持"), "mnu_CursorPos")->setCheckable(true);
    return menu;
}

void nameAsPopAlign(QMenu* menu, const char* space, const char* space1) {
    menu->setObjectName(QStringLiteral("popAlign"));
    const std::pair<const char*, const char*> names[] = {
        {"mnu_LeftAlign", "popAlign_Left"},        {"mnu_CenterAlign", "popAlign_Center"},  {"mnu_RightAlign", "popAlign_Right"},
        {"mnu_AutoAlign", "popAlign_General"},     {"mnu_FrozonCol", "popAlign_Frozen"},    {"mnu_ColAutoSize", "popAlign_AutoSize"},
        {"mnu_ColAllAutoSize", "popAlign_AllAutoSize"}, {"mnu_CursorPos", "popAlign_CursorPos"}};
    for (const auto& [role, name] : names)
        if (QAction* a = item(menu, role))
            a->setObjectName(QString::fromLatin1(name));
    const std::pair<const char*, const char*> separators[] = {{"mnu_Space", space}, {"mnu_Space1", space1}};
    for (const auto& [role, name] : separators)
        if (QAction* a = name ? item(menu, role) : nullptr)
            a->setObjectName(QString::fromLatin1(name));
}

QAction* entry(QMenu* menu, const char* builderName) { return item(menu, builderName); }

// Rows() counts the header row too, so 2 means one data row; with Cols() at 5, columns 1 to 4
// pass.
bool opensAt(const FlexGrid& grid, int button, int row, int col) {
    return button == 2 && grid.Rows() >= 2 && row == 0 && col >= 1 && col < grid.Cols();
}

void popup(QMenu* menu, FlexGrid& grid, int col, bool keepRowItems, bool keepRow, QPoint offset) {
    menu->setProperty("Tag", QString::number(col));
    const int alignment = grid.ColAlignment(col);
    // The order must match kAlignments, as one index serves both: alignment 7 is at index 2 and
    // checks mnu_RightAlign. setChecked emits toggled but not triggered, so setting the marks here
    // does not count as a choice by the user.
    const char* names[] = {"mnu_LeftAlign", "mnu_CenterAlign", "mnu_RightAlign", "mnu_AutoAlign"};
    for (std::size_t i = 0; i < kAlignments.size(); ++i)
        if (QAction* a = item(menu, names[i]))
            a->setChecked(kAlignments[i] == alignment);
    // Each opening enables the item again, so a caller that wants it disabled has to do that after
    // this call; QMenu::popup returns without waiting for a choice.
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

int column(const QMenu* menu, const FlexGrid& grid, int firstColumn) {
    bool ok = false;
    // A missing Tag reads as empty text, so toInt fails and the result is -1. A Tag of "5" also
    // gives -1 once the grid has only 4 columns.
    const int col = menu->property("Tag").toString().toInt(&ok);
    return ok && col >= firstColumn && col < grid.Cols() ? col : -1;
}

// The header's sections start at grid column 1, so column 3 is section 2; its viewport position
// already takes sideways scrolling into account.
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
    // With all set, col is ignored and column 0 stays out of the range: a grid of 5 columns fits 1
    // to 4.
    if (all)
        grid.AutoSize(1, grid.Cols() - 1);
    else
        grid.AutoSize(col);
}

} // namespace GridColumnMenu
