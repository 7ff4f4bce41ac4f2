// fHpCustom: the property list the cells are filled from: the website-publishable base
// list, the search dialog, saved searches, the kind filter and header sorts.
#include "webui/recommend/fHpCustom.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

#include "core/config/SysFile.h"
#include "core/config/PropertyGridManager.h"
#include "core/config/SettingsFile.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/config/ConfigSetting.h"
#include "core/syslib/SysLib_input.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fFindListRequest.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/phHtml_grid.h"

namespace {

// &HBBGGRR of the kind filter and of the list's alternate rows per kind.
constexpr qint32 kKindColours[] = {0xC0FFC0, 0xC0E0FF, 0xFFC0C0, 0xC0FFFF};

QColor qColour(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

} // namespace

// Has to run before the rest of the picker: layoutKey, readLayout and ReloadBaseList use
// m_gridManager and m_builder without a null check, and only LoadList tests m_data. The kind
// starts at 3, the last of the four values colourKind accepts.
void fHpCustom::preparePicker() {
    m_data = new ldb::DataSource(this);
    mShellKt::ConnectDataControl(*m_data);
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager();
    m_kind = 3;
    m_searchPreset = true;
}

QString fHpCustom::layoutKey() { return m_gridManager->BuildKey(QStringLiteral("B"), m_kind); }

// Turns the stored column layout of the current kind into the builder's select list. The kind,
// class pattern and sort parts must be set before the call, because the key comes from m_kind and
// the other two are read from the builder here.
void fHpCustom::readLayout() {
    const QString key = layoutKey();
    m_gridManager->Readfile(key, QStringLiteral("Bukken"), m_kind, false, false);
    m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts());
    // The list is split and compared by whole names, so a longer column name that merely contains
    // 物件番号 does not count. "A,B" becomes "物件番号,A,B", and an empty list becomes the name alone,
    // without a stray comma. beforeSort also needs this column to find the selected row again.
    QString columns = m_gridManager->GetColumns(key, m_builder->IsClassAll(), true);
    // Placing reads 物件番号: the list always selects it.
    if (!columns.split(u',').contains(QStringLiteral("物件番号")))
        columns = columns.isEmpty() ? QStringLiteral("物件番号") : QStringLiteral("物件番号,") + columns;
    m_builder->setSelectParts(columns);
}

// Replaces the conditions, kind and class pattern left in the builder by an earlier search. The
// sort parts are not touched, so a header sort stays set in the builder through a reset.
// readLayout comes after the setters because it reads the builder's state.
void fHpCustom::ReloadBaseList(bool force) {
    m_builder->setWhereParts(QStringLiteral("HP公開=TRUE AND (公開オプション=0 OR 公開オプション=2)"));
    m_builder->setSyubetu(m_kind);
    m_builder->setClassPattern(0);
    readLayout();
    LoadList(m_builder->Build(true, false, QString()), force);
}

void fHpCustom::DBQuery_Search(const QString& sql, bool force) { LoadList(sql, force); }

// Runs the query and shows its rows, count and column layout. A std::exception is reported here
// and not passed on, so callers carry on after a failed load. The result is the record count, or 0
// without a data source or when the query itself fails.
int fHpCustom::LoadList(const QString& sql, bool force) {
    if (!m_data)
        return 0;
    // Drawing and input are switched off while rows and columns change. The two calls after the
    // catch block switch them on again for success and reported failure alike, so an early return
    // added in between would leave the window dead.
    VsBukken->setRedraw(0);
    // The first visible column is noted before the refresh and set again afterwards. A value of 0
    // or less becomes 1, the first column after the fixed one.
    const int left = VsBukken->LeftCol();
    setEnabled(false);
    qint64 count = 0;
    try {
        m_data->setRecordSource(sql);
        m_data->refresh();
        ldb::Recordset rs = m_data->recordset();
        count = rs.isOpen() ? rs.recordCount() : 0;
        // The grid is bound on the first load only; later loads refresh the same data source.
        if (VsBukken->dataSource() != m_data)
            VsBukken->setDataSource(m_data);
        pnCount->setText(QString::number(count) + QStringLiteral("件"));
        VsBukken->setLeftCol(left > 0 ? left : 1);
        const QString key = layoutKey();
        // The layout is applied after the rows are bound. force is true for a reset or a saved
        // search and false for a header sort.
        m_gridManager->GridRefresh(key, *VsBukken, m_builder->IsClassAll(), force, true);
        m_gridManager->GridMaskCol(key, *VsBukken, m_kind, m_builder->IsClassAll(), true);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        // A list another user holds (3011; the database layer reports a locked file as 3050).
        const QString text = info.number == int(ldb::dberr::ObjectNotFound) || info.number == int(ldb::dberr::LockFailed)
                                 ? QStringLiteral("他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。")
                                 : QStringLiteral("エラー番号：") + QString::number(info.number) + QStringLiteral("\r\nエラー詳細：")
                                       + info.description;
        MsgBox::show(text, MsgBox::vbExclamation, SysLib::GetProductName(), this);
    }
    VsBukken->setRedraw(1);
    setEnabled(true);
    return int(count);
}

void fHpCustom::colourKind(int index) {
    // Keeps the colour table read in bounds; a combo box with nothing selected gives -1.
    if (index < 0 || index > 3)
        return;
    QPalette p = cmbSyubetu->palette();
    p.setColor(QPalette::Base, qColour(kKindColours[index]));
    p.setColor(QPalette::Button, qColour(kKindColours[index]));
    cmbSyubetu->setPalette(p);
    // Kind 3 has no saved-search button. For kinds 0 to 2 the alternate row colour is left as it
    // is here.
    pbQuick->setVisible(index != 3);
    if (index == 3)
        VsBukken->setBackColorAlternate(kKindColours[3]);
}

void fHpCustom::cmbSyubetu_Click() {
    const int index = cmbSyubetu->currentIndex();
    colourKind(index);
    // Choosing the kind already shown renews the colours but does not reload, so the current
    // search result stays in the list.
    if (index == m_kind || index < 0)
        return;
    m_searchPreset = true;
    // Must be set before the reset, which builds both the query and the layout key from m_kind.
    m_kind = index;
    pbReset_Click();
}

void fHpCustom::pbReset_Click() {
    // Held in an optional so that the catch block can end the wait pointer before the error box
    // opens.
    std::optional<WaitPointer> wait(std::in_place);
    m_searchPreset = true;
    try {
        // The stored search items are deleted only after this returns. An exception from the
        // layout or the query builder skips the deletion, but a failure inside LoadList does not,
        // since it is handled there.
        ReloadBaseList(true);
        IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
    } catch (const std::exception& e) {
        wait.reset();
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.pbReset_Click"), .parent = this});
    }
}

void fHpCustom::pbSearch_Click() {
    IEstSrch::Setup setup;
    setup.HpCustom = m_searchPreset;
    setup.Syubetu = m_kind;
    setup.SearchFilePath = IEstSrch::SearchItemsFileFor(this);
    // The search receives plain pointers; the form keeps ownership of the manager and the builder,
    // so both must stay alive for as long as the search uses them.
    setup.GridManager = m_gridManager.get();
    setup.SQLBuilder = m_builder.get();
    IEstSrch::ShowOwnerSearch(setup, this, m_builder->Utilities().ClassPattern(), 0, 3, false, false, false);
    // Cleared only after setup has taken the value. A reset or a change of kind sets it again, so
    // the next search starts from the preset once more.
    m_searchPreset = false;
    hide();
}

int fHpCustom::GetSyubetuFromSql(const QString& sql) { return IEstSrch::KindOfQuery(sql); }

void fHpCustom::pbQuick_Click() {
    const QString file = IEstSrch::SearchItemsFileFor(this);
    // Filled by the Done callback through a reference to this local variable, so the callback must
    // run before the function returns. It is still empty when no search was chosen, and then
    // nothing changes.
    QString chosen;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_kind},
                         fFindListRequest{.FileName = file,
                                          .BukkenMode = true,
                                          .SysPath = AppFolder() + QStringLiteral("system\\"),
                                          .CallMode = 0,
                                          .sql = QString(),
                                          .Done = [&chosen](const fFindListResult& r) { chosen = r.sql; }},
                         window);
    if (chosen.isEmpty())
        return;
    m_searchPreset = false;
    const int kind = GetSyubetuFromSql(chosen);
    // The kind follows the chosen query, but a result outside 0 to 3 keeps the current one. m_kind
    // is set first and the box's signals are blocked, so this does not end in pbReset_Click, which
    // would put the base conditions back and delete the search file. colourKind is therefore
    // called directly.
    if (kind != m_kind && kind >= 0 && kind <= 3) {
        m_kind = kind;
        const QSignalBlocker block(cmbSyubetu);
        cmbSyubetu->setCurrentIndex(kind);
        colourKind(kind);
    }
    const int classPattern = SettingsFile(file).readInteger(QStringLiteral("Items"), QStringLiteral("cobClass"), 0);
    cSQLUtilities& u = m_builder->Utilities();
    // Only the first part of a union supplies the conditions. The builder takes them without the
    // keyword, as in ReloadBaseList: "WHERE HP公開=TRUE" becomes "HP公開=TRUE". The pattern is
    // anchored at the start, so a later WHERE inside a condition survives.
    const QStringList parts = u.GetUnionPhrase(chosen);
    QString where = parts.isEmpty() ? QString() : u.GetWherePhrase(parts.first());
    static const QRegularExpression whereKeyword(QStringLiteral("^\\s*WHERE\\s+"), QRegularExpression::CaseInsensitiveOption);
    where.remove(whereKeyword);
    m_builder->setWhereParts(where);
    m_builder->setSyubetu(m_kind);
    m_builder->setClassPattern(classPattern);
    try {
        // Reads the layout with the new kind and class pattern already in place. If it fails, the
        // query is not run and the old rows stay on screen.
        readLayout();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.pbQuick_Click"), .parent = this});
        return;
    }
    LoadList(m_builder->Build(true, false, QString()), true);
}

// Sorts by running the query again with a new order instead of letting the grid reorder its rows.
// The select list of the last readLayout is reused.
void fHpCustom::beforeSort(int col, int& order, bool& cancel) {
    if (col < 0 || order == 0)
        return;
    // These columns refuse sorting: the order is zeroed and the event cancelled. They are matched
    // by column key, because the user can move columns and positions change.
    static const QStringList unsortable{QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                                        QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    const QString key = VsBukken->ColKey(col);
    if (unsortable.contains(key)) {
        order = 0;
        cancel = true;
        return;
    }
    // The rows come sorted from a new query; the grid keeps the order for the next click.
    m_builder->setSortParts(key);
    m_builder->setOrderParts(order == FlexGrid::SortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    // Row 0 is the header. The selected property is remembered by its number, since its row
    // changes with the order.
    const int row = VsBukken->Row();
    const QString selected = row > 0 ? VsBukken->TextMatrix(row, VsBukken->ColIndex(QStringLiteral("物件番号"))) : QString();
    LoadList(m_builder->Build(true, false, QString()), false);
    const int found = selected.isEmpty() ? -1 : VsBukken->FindRow(selected, 1, VsBukken->ColIndex(QStringLiteral("物件番号")));
    // With only the header row there is nothing to select. If the property moved from row 5 to row
    // 12 and SortCursorPos is on, row 12 is selected and scrolled to the top; with the setting
    // off, or the property gone, row 1 is selected.
    if (VsBukken->Rows() > 1) {
        const bool keep = found > 0 && ConfigSetting.SortCursorPos;
        VsBukken->setRow(keep ? found : 1);
        if (keep)
            VsBukken->setTopRow(found);
    }
}

// ---- the column menu and the layout ----

void fHpCustom::wirePickerLayout() {
    // To be run once per window, since each run would add another set of connections and store
    // every layout change twice.
    popAlign = GridColumnMenu::build(this);
    GridColumnMenu::nameAsPopAlign(popAlign, "popAlign_Space1", "popAlign_Space2");
    VsBukken->setAllowUserResizing(FlexGrid::ResizeBoth);
    VsBukken->setAllowUserFreezing(true);
    connect(VsBukken, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        // A right press moves no row; on a header or data cell it opens the column's menu
        // under the column's header cell.
        if (button != 2)
            return;
        const int row = VsBukken->MouseRow();
        const int col = VsBukken->MouseCol();
        if (row != 0 || col < 0)
            cancel = true;
        // (The fixed column 0 and its corner included.)
        if (row >= 0 && col >= 0 && col < VsBukken->Cols())
            GridColumnMenu::popup(popAlign, *VsBukken, col, true, ConfigSetting.SortCursorPos, {1, 1});
    });
    // Kept for the column-move handler below, which uses it to bring back the view from before the
    // last scroll.
    connect(VsBukken, &FlexGrid::AfterScroll, this, [this](int, int oldLeft, int, int) { m_leftColBeforeScroll = oldLeft; });
    // The layout handlers share one pattern: the grid has already changed, the manager takes over
    // the new state, then saveLayout writes it with flags for the part concerned. Here that is the
    // width.
    connect(VsBukken, &FlexGrid::AfterUserResize, this, [this](int row, int col) {
        if (!m_gridManager)
            return;
        WaitPointer wait;
        m_gridManager->GridResize(layoutKey(), *VsBukken, row, col);
        saveLayout(false, false, true);
    });
    connect(VsBukken, &FlexGrid::AfterUserFreeze, this, [this] {
        if (!m_gridManager)
            return;
        WaitPointer wait;
        m_gridManager->GridFrozenCol(layoutKey(), *VsBukken, 0);
        saveLayout(false, false, false);
    });
    connect(VsBukken, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) {
        if (!m_gridManager)
            return;
        WaitPointer wait;
        m_gridManager->GridMoveCol(layoutKey(), *VsBukken, position, false);
        saveLayout(true, false, false);
        VsBukken->setLeftCol(m_leftColBeforeScroll > 0 ? m_leftColBeforeScroll : 1);
    });
    const struct {
        const char* name;
        int alignment;
    } items[] = {{"mnu_LeftAlign", 1}, {"mnu_CenterAlign", 4}, {"mnu_RightAlign", 7}, {"mnu_AutoAlign", 9}};
    for (const auto& item : items)
        connect(GridColumnMenu::entry(popAlign, item.name), &QAction::triggered, this,
                [this, a = item.alignment] { SetColumnAlign(a); });
    connect(GridColumnMenu::entry(popAlign, "mnu_FrozonCol"), &QAction::triggered, this, [this] {
        const int col = GridColumnMenu::column(popAlign, *VsBukken, 0);
        if (col < 0 || !m_gridManager)
            return;
        WaitPointer wait;
        // The grid is frozen first, because GridFrozenCol is handed the grid itself and not the
        // column.
        GridColumnMenu::freezeTo(*VsBukken, col);
        m_gridManager->GridFrozenCol(layoutKey(), *VsBukken, 0);
        saveLayout(false, false, false);
    });
    for (const auto& [name, all] : {std::pair{"mnu_ColAutoSize", false}, std::pair{"mnu_ColAllAutoSize", true}})
        connect(GridColumnMenu::entry(popAlign, name), &QAction::triggered, this, [this, all = all] {
            const int col = GridColumnMenu::column(popAlign, *VsBukken, 0);
            if (col < 0 || !m_gridManager)
                return;
            WaitPointer wait;
            GridColumnMenu::fitWidths(*VsBukken, col, all);
            m_gridManager->GridResize(layoutKey(), *VsBukken, VsBukken->Row(), VsBukken->Col());
            saveLayout(false, false, true);
        });
    connect(GridColumnMenu::entry(popAlign, "mnu_CursorPos"), &QAction::triggered, this, [this] {
        SysFile::ToggleSortCursorPos(this);
    });
}

void fHpCustom::SetColumnAlign(int alignment) {
    const int col = GridColumnMenu::column(popAlign, *VsBukken, 0);
    if (col < 0 || !m_gridManager)
        return;
    WaitPointer wait;
    m_gridManager->GridColAlign(layoutKey(), *VsBukken, col, alignment);
    saveLayout(false, true, false);
}

// The flags mark order, alignment and width; freezing passes all three as false. m_gridManager is
// not tested here, so callers do that first.
void fHpCustom::saveLayout(bool order, bool align, bool width) {
    m_gridManager->SaveFile(layoutKey(), QStringLiteral("Bukken"), m_kind, QString(), false, order, align, width);
}
