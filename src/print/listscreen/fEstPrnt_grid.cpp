// fEstPrnt: what the list grid VSFlexGrid1 does for the user. A header click sorts: a
// property list through a new query of the builder (marks back by 物件番号), the other
// lists by sorting their shown rows in the grid (FlexGrid::Sort, each mark with its
// row); the column menu mnu_align (the grid framework's
// GridColumnMenu) sets alignments, freezes and fits widths. A property list writes each
// layout change into the kind's layout file at once; the other lists only note it on the
// layout-changed marker, which the list switch and the closing read.
//
// The sort a header click stores for the customer, sent and agent lists is the column's
// key, the field name: the captions of the free items (フリー1..3) are the office's own
// names, which the print's ORDER BY would not find.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSet>

#include "core/config/SysFile.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"
#include "ui/WaitPointer.h"

namespace {

const QString kCheck = QStringLiteral("選択");
const QString kSection = QStringLiteral("Bukken");

// Header captions whose click sets no sort, per list family.
bool keepsSortSetting(int button, const QString& caption) {
    static const QStringList property = {kCheck, QStringLiteral("メモ"), QStringLiteral("Webコメント"), QStringLiteral("特色"),
                                         QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    static const QStringList customer = {kCheck, QStringLiteral("接客履歴"), QStringLiteral("メモ")};
    static const QStringList sent = {kCheck, QStringLiteral("種目"), QStringLiteral("特色")};
    static const QStringList agent = {kCheck, QStringLiteral("業者メモ")};
    switch (button) {
    case 3: return customer.contains(caption);
    case 4: return sent.contains(caption);
    case 6: return agent.contains(caption);
    default: return property.contains(caption);
    }
}

} // namespace

QString fEstPrnt::NextSortDirection(const QString& items, const QString& mode, const QString& column, const QString& lastMode) {
    if (items != column)
        return QStringLiteral("ASC");
    if (lastMode != mode)
        return QStringLiteral("ASC");
    return mode == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

void fEstPrnt::connectListGrid() {
    m_grid->setExplorerBar(FlexGrid::ExSortMove);
    m_grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_grid->setAllowUserFreezing(true);
    m_grid->setOwnerDraw(true);
    // The down arrow over the header row (a click there sorts), the grid's own pointer elsewhere.
    m_grid->setSortPointer(true);

    m_mnuAlign = GridColumnMenu::build(this);
    for (int i = 0; i < 4; ++i)
        connect(m_mnuAlign->actions().at(i), &QAction::triggered, this, [this, i] { SetColumnAlign(i); });
    const auto on = [this](const char* name, auto slot) {
        connect(m_mnuAlign->findChild<QAction*>(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("mnu_FrozonCol", [this] { mnu_FrozonCol_Click(); });
    on("mnu_ColAutoSize", [this] { mnu_ColAutoSize_Click(false); });
    on("mnu_ColAllAutoSize", [this] { mnu_ColAutoSize_Click(true); });
    on("mnu_CursorPos", [this] {
        SysFile::ToggleSortCursorPos(this);
    });

    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        cancel = true;
        const int col = m_grid->MouseCol();
        if (GridColumnMenu::opensAt(*m_grid, button, m_grid->MouseRow(), col))
            GridColumnMenu::popup(m_mnuAlign, *m_grid, col, isPropertyButton(m_shownButton), ConfigSetting.SortCursorPos);
    });
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        VSFlexGrid1_BeforeSort(col, order);
        // The handler sorts (a query or FlexGrid::Sort); the header's own sort is not used.
        cancel = true;
    });
    connect(m_grid, &FlexGrid::BeforeMoveColumn, this, [this](int, int&, bool&) { m_keptLeftCol = m_grid->LeftCol(); });
    connect(m_grid, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) { VSFlexGrid1_AfterMoveColumn(position); });
    connect(m_grid, &FlexGrid::AfterUserResize, this, [this](int row, int col) { VSFlexGrid1_AfterUserResize(row, col); });
    connect(m_grid, &FlexGrid::AfterUserFreeze, this, [this] { VSFlexGrid1_AfterUserFreeze(); });
    connect(m_grid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        if (isPropertyButton(m_shownButton))
            phHtml::DrawStatusCell(*m_grid, *painter, row, col, rect);
    });
}

// ---- layout of the property kind

QString fEstPrnt::propertyLayoutKey() {
    const QString key = m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu, QString());
    m_gridManager->Readfile(key, kSection, m_syubetu, false, false);
    return key;
}

void fEstPrnt::savePropertyLayout(bool order, bool align, bool width) {
    WaitPointer wait;
    m_gridManager->SaveFile(propertyLayoutKey(), kSection, m_syubetu, QString(), false, order, align, width);
}

void fEstPrnt::MarkLayoutChanged() {
    const QString marker = LayoutMarker();
    if (marker.isEmpty() || marker == u"1")
        setLayoutMarker(QStringLiteral("1"));
    else if (marker == u"2" || marker == u"3")
        setLayoutMarker(QStringLiteral("3"));
}

// ---- the column menu

int fEstPrnt::MenuColumn() const { return GridColumnMenu::column(m_mnuAlign, *m_grid); }

void fEstPrnt::SetColumnAlign(int choice) {
    const int col = MenuColumn();
    if (col < 0 || choice < 0 || choice > 3)
        return;
    const int alignment = GridColumnMenu::kAlignments[std::size_t(choice)];
    GridColumnMenu::setAlignment(*m_grid, col, alignment);
    if (isPropertyButton(m_shownButton)) {
        m_gridManager->GridColAlign(propertyLayoutKey(), *m_grid, col, alignment);
        savePropertyLayout(false, true, false);
    }
    const QString marker = LayoutMarker();
    if (marker.isEmpty() || marker == u"2")
        setLayoutMarker(QStringLiteral("2"));
    else if (marker == u"1" || marker == u"3")
        setLayoutMarker(QStringLiteral("3"));
}

void fEstPrnt::mnu_FrozonCol_Click() {
    const int col = MenuColumn();
    if (col < 0)
        return;
    GridColumnMenu::freezeTo(*m_grid, col);
    if (isPropertyButton(m_shownButton)) {
        m_gridManager->GridFrozenCol(propertyLayoutKey(), *m_grid, 0);
        savePropertyLayout(false, false, false);
    }
    MarkLayoutChanged();
}

void fEstPrnt::mnu_ColAutoSize_Click(bool all) {
    const int col = MenuColumn();
    if (col < 0)
        return;
    GridColumnMenu::fitWidths(*m_grid, col, all);
    if (isPropertyButton(m_shownButton)) {
        m_gridManager->GridResize(propertyLayoutKey(), *m_grid, m_grid->Row(), m_grid->Col());
        savePropertyLayout(false, false, true);
    }
    MarkLayoutChanged();
}

// ---- moves, sizes, freezing

void fEstPrnt::VSFlexGrid1_AfterMoveColumn(int position) {
    WaitPointer wait;
    if (isPropertyButton(m_shownButton)) {
        m_gridManager->GridMoveCol(propertyLayoutKey(), *m_grid, position, true);
        m_gridManager->SaveFile(propertyLayoutKey(), kSection, m_syubetu, QString(), false, true, false, false);
    }
    m_grid->setLeftCol(m_keptLeftCol);
    MarkLayoutChanged();
}

void fEstPrnt::VSFlexGrid1_AfterUserResize(int row, int col) {
    if (row >= 0)
        mVSFlex::CopyRowHeight(row, *m_grid);
    MarkLayoutChanged();
    if (isPropertyButton(m_shownButton)) {
        m_gridManager->GridResize(propertyLayoutKey(), *m_grid, row, col);
        savePropertyLayout(false, false, true);
    }
}

void fEstPrnt::VSFlexGrid1_AfterUserFreeze() {
    WaitPointer wait;
    if (isPropertyButton(m_shownButton)) {
        m_gridManager->GridFrozenCol(propertyLayoutKey(), *m_grid, 0);
        m_gridManager->SaveFile(propertyLayoutKey(), kSection, m_syubetu, QString(), false, false, false, false);
    }
    MarkLayoutChanged();
    // The file keeps what the user set; on screen one column always stays.
    if (m_grid->FrozenCols() == 0)
        m_grid->setFrozenCols(1);
}

// ---- header sort

void fEstPrnt::VSFlexGrid1_BeforeSort(int col, int order) {
    if (col < 1 || col >= m_grid->Cols() || m_grid->Rows() < 1)
        return;
    const QString caption = m_grid->TextMatrix(0, col);
    const QString key = m_grid->ColKey(col);
    if (isPropertyButton(m_shownButton)) {
        if (keepsSortSetting(m_shownButton, caption) || key.isEmpty())
            return;
        RememberCheckedRows();
        SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
        s.Mode = NextSortDirection(s.Items, s.Mode, key, m_lastSortMode);
        s.Items = key;
        m_lastSortColumn = key;
        m_lastSortMode = s.Mode;
        m_builder->setWhereParts(LastWhereParts);
        m_builder->setClassPattern(LastClassPattern);
        m_builder->setSyubetu(m_syubetu);
        m_builder->setDefaultSortParts(QStringLiteral("物件番号"));
        m_builder->setSortParts(s.Items);
        m_builder->setOrderParts(s.Mode);
        const QString layout = propertyLayoutKey();
        m_gridManager->IncludeHiddenSortColumns(layout, m_builder->IsClassAll(), m_builder->SortParts());
        m_builder->setSelectParts(m_gridManager->GetColumns(layout, m_builder->IsClassAll(), true));
        StoreSortCursor(1);
        DBQuery_Search(m_builder->Build(true, false, QString()), m_builder->SortParts(), m_builder->OrderParts(),
                       GetFormatIndex(), true, true);
        RestoreSortCursor(1);
        return;
    }
    if (key.isEmpty())
        return;
    ListQuery& query = m_shownButton == 3 ? CustListQuery : m_shownButton == 4 ? SendListQuery : AgentListQuery;
    // The shown rows are sorted in the grid, each mark with its row; only a recorded sort
    // orders the print.
    if (keepsSortSetting(m_shownButton, caption)) {
        m_grid->Sort(col, order);
        return;
    }
    query.SortMode = NextSortDirection(query.SortItem, query.SortMode, key, m_lastSortMode);
    query.SortItem = key;
    m_lastSortColumn = key;
    m_lastSortMode = query.SortMode;
    m_grid->Sort(col, query.SortMode == u"DESC" ? FlexGrid::SortDescending : FlexGrid::SortAscending);
}

// ---- the current property through a header sort

void fEstPrnt::StoreSortCursor(int mode) {
    m_sortCursorNo = 0;
    const int number = m_grid->ColIndex(QStringLiteral("物件番号"));
    if (ConfigSetting.SortCursorPos && number > 0 && m_grid->Row() >= 1 && m_grid->Row() < m_grid->Rows())
        m_sortCursorNo = qint32(m_grid->TextMatrix(m_grid->Row(), number).toLongLong());
    m_gridManager->StoreCursorPos(*m_grid, QStringLiteral("物件番号"), m_sortCursorNo, mode);
}

void fEstPrnt::RestoreSortCursor(int mode) {
    m_gridManager->RestoreCursorPos(*m_grid, QStringLiteral("物件番号"), mode);
    if (m_grid->Rows() < 2)
        return;
    const int number = m_grid->ColIndex(QStringLiteral("物件番号"));
    const bool found = m_sortCursorNo > 0 && number > 0 &&
                       m_grid->FindRow(QString::number(m_sortCursorNo), 1, number, true, true) > 0;
    if (!found) {
        m_grid->setRow(1);
        m_grid->Select(1, 1, 1, m_grid->Cols() - 1);
    }
}
