// fTouMast: the column layouts of the two lists and their commands. The building list
// keeps its layout in the per-user column file <user>SysColT<kind>.ini (section
// "Tou<kind>"), the member list in the grid manager's group "TB" of the kind
// (<user>SysGridTB<kind>.ini, section base "Bukken"); every change is written at once.
// The member list's work-table flag columns never reach a saved layout.

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "building/fTouMast.h"
#include "ui/grid/GridColumnMenu.h"
#include "core/config/ConfigSetting.h"
#include "platform/dialogs/MessageService.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/dColumnChooser.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

QString n(qint64 v) { return QString::number(v); }

// The menu's alignment items and their grid alignment codes.
const std::pair<const char16_t*, int> kAlignItems[] = {{u"_Left", 1}, {u"_Center", 4}, {u"_Right", 7}, {u"_Auto", 9}};

} // namespace

void fTouMast::TouLayoutSave() {
    mVSFlex::SaveGridLayout(u"Tou"_qs + n(Syubetu), *m_buildingGrid, u"T"_qs + n(Syubetu), false);
}

// Each key is looked up afresh, because cutting off the first column can shift the second. With 10
// columns and a flag at index 4, that column moves to 9 and Cols becomes 9. An absent flag is
// skipped, so a second call changes nothing.
void fTouMast::RemoveFlagColumns() {
    // The work table's flag columns leave the grid (moved last, then cut off).
    FlexGrid* g = m_memberGrid;
    for (const QString& key : {u"選択フラグ"_qs, u"削除フラグ"_qs}) {
        const int c = g->ColIndex(key);
        if (c <= 0)
            continue;
        g->setColPosition(c, g->Cols() - 1);
        g->setCols(g->Cols() - 1);
    }
}

QPoint fTouMast::headerMenuPoint(FlexGrid* grid, int col) const {
    // Just below the column's header cell (the fixed column's too), 2 pixels right of its left edge.
    return GridColumnMenu::underHeader(*grid, col, {2, 4});
}

namespace {

// The column number travels in the menu's "Tag" property, since popup() returns before an item is
// picked and ColumnMenuAction needs it later. The actions are found by menu name plus suffix, the
// names ConnectLists gives them. An alignment code outside kAlignItems leaves the four items
// unchecked.
void alignMenuShow(QMenu* menu, int alignment, int col, const QPoint& at) {
    menu->setProperty("Tag", QString::number(col));
    for (const auto& [suffix, code] : kAlignItems)
        if (QAction* a = menu->findChild<QAction*>(menu->objectName() + QString::fromUtf16(suffix)))
            a->setChecked(code == alignment);
    menu->popup(at);
}

} // namespace

void fTouMast::TouAlignMenuShow(int alignment, int col, const QPoint& at) {
    alignMenuShow(ctl<QMenu>(u"mnu_TouAlign"_qs), alignment, col, at);
}

void fTouMast::MemberAlignMenuShow(int alignment, int col, const QPoint& at) {
    alignMenuShow(ctl<QMenu>(u"mnu_TouBukkenAlign"_qs), alignment, col, at);
}

// Both column menus end here, and the menu name decides which grid and which savers are used. An
// empty "Tag" means the menu has not been opened over a column yet, so there is nothing to act on.
void fTouMast::ColumnMenuAction(const QString& menuName, const QString& item) {
    auto* menu = ctl<QMenu>(menuName);
    const QString tag = menu->property("Tag").toString();
    if (tag.isEmpty())
        return;
    const bool buildings = menuName == u"mnu_TouAlign";
    FlexGrid* g = buildings ? m_buildingGrid : m_memberGrid;
    const int col = tag.toInt();
    for (const auto& [suffix, code] : kAlignItems)
        if (item == QString::fromUtf16(suffix)) {
            buildings ? TouColAlign(code) : MemberColAlign(code);
            return;
        }
    // The column number serves directly as the frozen count: the item chosen on column 3 sets
    // three frozen columns.
    if (item == u"_Frozen") {
        g->setFrozenCols(col);
        buildings ? TouGridFreezeSave() : MemberGridFreezeSave();
    } else if (item == u"_Colautosize") {
        g->AutoSize(col);
        buildings ? TouGridResizeSave(g->Row(), g->Col()) : MemberGridResizeSave(g->Row(), g->Col());
    } else if (item == u"_Allcolautosize") {
        // Sizing starts at column 1, which leaves the row header in column 0 at its width.
        g->AutoSize(1, g->Cols() - 1);
        buildings ? TouGridResizeSave(g->Row(), g->Col()) : MemberGridResizeSave(g->Row(), g->Col());
    }
}

// Takes the column from the menu's "Tag" again, so it works on the column the menu was last opened
// over. Body cells and header cells hold separate alignments and are set together to stay in line.
void fTouMast::TouColAlign(int alignment) {
    const QString tag = ctl<QMenu>(u"mnu_TouAlign"_qs)->property("Tag").toString();
    if (tag.isEmpty())
        return;
    WaitPointer wait;
    const int col = tag.toInt();
    m_buildingGrid->setColAlignment(col, alignment);
    m_buildingGrid->setFixedAlignment(col, alignment);
    mVSFlex::SaveColumnAlign(u"Tou"_qs + n(Syubetu), *m_buildingGrid, u"T"_qs + n(Syubetu));
}

// The flags at the end of SaveFile tell the member savers apart: a move sets the second, an
// alignment the third, a resize the fourth, and a freeze none. A new saver has to choose its flag
// to match.
void fTouMast::MemberColAlign(int alignment) {
    const QString tag = ctl<QMenu>(u"mnu_TouBukkenAlign"_qs)->property("Tag").toString();
    if (tag.isEmpty() || !m_gridManager)
        return;
    WaitPointer wait;
    const QString key = memberLayoutKey();
    m_gridManager->GridColAlign(key, *m_memberGrid, tag.toInt(), alignment);
    m_gridManager->SaveFile(key, u"Bukken"_qs, Syubetu, QString(), false, false, true, false);
}

void fTouMast::TouGridFreezeSave() {
    WaitPointer wait;
    TouLayoutSave();
}

void fTouMast::MemberGridFreezeSave() {
    if (!m_gridManager)
        return;
    WaitPointer wait;
    RemoveFlagColumns();
    const QString key = memberLayoutKey();
    m_gridManager->GridFrozenCol(key, *m_memberGrid, 0);
    m_gridManager->SaveFile(key, u"Bukken"_qs, Syubetu, QString(), false, false, false, false);
}

// A negative row skips the height step and goes straight to the save. Otherwise CopyRowHeight runs
// with redraw off, so the grid does not repaint while heights change.
void fTouMast::TouGridResizeSave(int row, int) {
    WaitPointer wait;
    if (row >= 0) {
        m_buildingGrid->setRedraw(0);
        mVSFlex::CopyRowHeight(row, *m_buildingGrid);
        m_buildingGrid->setRedraw(1);
    }
    TouLayoutSave();
}

void fTouMast::MemberGridResizeSave(int row, int col) {
    if (!m_gridManager)
        return;
    WaitPointer wait;
    RemoveFlagColumns();
    const QString key = memberLayoutKey();
    m_gridManager->GridResize(key, *m_memberGrid, row, col);
    m_gridManager->SaveFile(key, u"Bukken"_qs, Syubetu, QString(), false, false, false, true);
}

// The grid may scroll during the drag, so the view goes back to the left column noted by the
// AfterScroll handler. A stored 0 becomes 1, the first column after the row header.
void fTouMast::MemberGridMoveSave(int position) {
    if (!m_gridManager)
        return;
    WaitPointer wait;
    RemoveFlagColumns();
    const QString key = memberLayoutKey();
    m_gridManager->GridMoveCol(key, *m_memberGrid, position, true);
    m_gridManager->SaveFile(key, u"Bukken"_qs, Syubetu, QString(), false, true, false, false);
    m_memberGrid->setLeftCol(m_memberLeftCol > 0 ? m_memberLeftCol : 1);
}

// The chosen columns shape the SELECT list, so a confirmed dialog runs the query again with the
// condition kept in m_memberWhere. Cancelling leaves the list untouched. The kind is clamped, so
// -1 opens the dialog for kind 0.
void fTouMast::pbChooser_Click() {
    if (!m_gridManager || !m_sqlBuilder)
        return;
    const ConfigSettingType& cfg = ConfigSetting;
    dColumnChooser dlg(this);
    dlg.setSyubetu(std::clamp(Syubetu, 0, 2));
    dlg.setClassGroup(m_sqlBuilder->IsClassAll() ? 2 : 0);
    dlg.setAllowSyubetuAll(false);
    dlg.setWalkMode(cfg.WalkMode);
    dlg.setCaptions(cfg.TrainNm, cfg.StationNm, cfg.BukkenFree1Name, cfg.BukkenFree2Name, cfg.BukkenFree3Name);
    if (!dlg.ShowDlg(u"TB"_qs, u"Bukken"_qs))
        return;
    MemberListQuery(m_memberWhere);
}

// Index 0 resets the building list and 1 the member list. "No" is the default button, so a stray
// Enter resets nothing.
void fTouMast::pbInitialize_Click(int index) {
    const QString p = index == 0 ? u"棟"_qs : u"物件"_qs;
    if (MsgBox::show(p + u"一覧の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"_qs,
                     MsgBox::vbYesNo | MsgBox::vbDefaultButton2 | MsgBox::vbQuestion, p + u"一覧初期化"_qs, this)
        != MsgBox::vbYes)
        return;
    WaitPointer wait;
    const QString k = n(Syubetu);
    if (index == 1) {
        if (m_gridManager && m_sqlBuilder) {
            // The file is reset before the query, because MemberListQuery reads the layout from it
            // and rebuilds the grid accordingly.
            m_gridManager->ResetFile(memberLayoutKey(), u"Bukken"_qs, Syubetu, false, false);
            MemberListQuery(m_memberWhere);
        }
    } else {
        // The last argument asks for the shared default instead of the user's file, as in
        // TouListQuery. The two saves that follow then write that default as the user's own
        // layout.
        mVSFlex::ReadColumnLayout(u"Tou"_qs + k, *m_buildingGrid, u"T"_qs + k, true, true);
        TouLayoutSave();
        mVSFlex::SaveColumnAlign(u"Tou"_qs + k, *m_buildingGrid, u"T"_qs + k);
    }
}
