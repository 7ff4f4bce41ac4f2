// fHpFlash: the "button" and "grid" panes: the published properties in VSFlexGridD (the
// default list of a kind, the search window's and the saved searches' results, the
// header sort), the column menu, the layout saved as the user changes it, and the
// count panel's hidden gestures.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/SysFile.h"
#include "core/config/PropertyGridManager.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/dialogs/dTextFind.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fFindListRequest.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColor.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"
#include "webui/flash/fHpFlash.h"

namespace {

// The layout is read and saved under this section name, so readLayout and all SaveFile calls must
// pass the same one.
const QString kSection = QStringLiteral("Bukken");
// A bare condition without the WHERE keyword, the form setWhereParts also gets in pbQuick_Click
// once the keyword is cut off.
const QString kPublished = QStringLiteral("HP公開=TRUE AND (公開オプション=0 OR 公開オプション=2)");
// A click on the header of one of these columns does not sort: VSFlexGridD_BeforeSort sets the
// order to 0 for them, which cancels the sort.
const QStringList kUnsortable{QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                              QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
// The colour of each kind of the kind list (&HBBGGRR), also the grid's alternate rows.
constexpr int kKindColours[] = {0xC0FFC0, 0xC0E0FF, 0xFFC0C0, 0xC0FFFF};

// Returns the widget it was given, so that a pane can be created and named in one expression.
QWidget* named(QWidget* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

} // namespace

QWidget* fHpFlash::buildButtonPane() {
    auto* frButton = named(new QWidget, QStringLiteral("frButton"));
    auto* h = new QHBoxLayout(frButton);
    h->setContentsMargins(4, 2, 4, 2);
    const auto toggle = [frButton](const QString& name, const QString& caption) {
        auto* b = new QToolButton(frButton);
        b->setObjectName(name);
        b->setText(caption);
        b->setCheckable(true);
        return b;
    };
    rbnList = toggle(QStringLiteral("rbnList"), QStringLiteral("選択画像一覧"));
    rbnEdit = toggle(QStringLiteral("rbnEdit"), QStringLiteral("吹き出し編集"));
    // toggled also fires when code changes the button's state, so the handler runs then as well.
    connect(rbnList, &QToolButton::toggled, this, [this] { rbnList_Click(); });
    connect(rbnEdit, &QToolButton::toggled, this, [this] { rbnEdit_Click(); });
    h->addWidget(rbnList);
    h->addWidget(rbnEdit);
    h->addSpacing(12);
    cmbSyubetu = new QComboBox(frButton);
    cmbSyubetu->setObjectName(QStringLiteral("cmbSyubetu"));
    // Lets the combo box paint its own background, which applyKindColour tints through the
    // palette.
    cmbSyubetu->setAutoFillBackground(true);
    // activated fires for a choice by the user and not for setCurrentIndex. Code that changes the
    // kind must therefore call cmbSyubetu_Click itself, as pbQuick_Click does.
    connect(cmbSyubetu, &QComboBox::activated, this, [this] { cmbSyubetu_Click(); });
    h->addWidget(cmbSyubetu);
    pnCount = new QLabel(frButton);
    pnCount->setObjectName(QStringLiteral("pnCount"));
    pnCount->setMinimumWidth(80);
    pnCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnCount->setFrameShape(QFrame::StyledPanel);
    // Sends the label's mouse presses through eventFilter, which hands them to pnCount_MouseDown.
    pnCount->installEventFilter(this);
    h->addWidget(pnCount);
    auto* pbSearch = new QPushButton(QStringLiteral(" 検索"), frButton);
    pbSearch->setObjectName(QStringLiteral("pbSearch"));
    pbQuick = new QPushButton(frButton);
    pbQuick->setObjectName(QStringLiteral("pbQuick"));
    pbQuick->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    pbQuick->setToolTip(QStringLiteral("検索条件選択"));
    auto* pbReset = new QPushButton(QStringLiteral("検索リセット"), frButton);
    pbReset->setObjectName(QStringLiteral("pbReset"));
    connect(pbSearch, &QPushButton::clicked, this, &fHpFlash::pbSearch_Click);
    connect(pbQuick, &QPushButton::clicked, this, &fHpFlash::pbQuick_Click);
    connect(pbReset, &QPushButton::clicked, this, &fHpFlash::pbReset_Click);
    h->addWidget(pbSearch);
    h->addWidget(pbQuick);
    h->addWidget(pbReset);
    h->addStretch();
    auto* holder = named(new QWidget, QStringLiteral("button"));
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(frButton);
    // The height is fixed from the size hint, so this must come after all controls are in the row.
    holder->setFixedHeight(frButton->sizeHint().height());
    return holder;
}

QWidget* fHpFlash::buildGridPane() {
    auto* holder = named(new QWidget, QStringLiteral("grid"));
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    frNumber = named(new QWidget(holder), QStringLiteral("frNumber"));
    auto* strip = new QHBoxLayout(frNumber);
    strip->setContentsMargins(2, 2, 2, 2);
    auto* pbFindText = new QPushButton(QStringLiteral("テキスト検索"), frNumber);
    pbFindText->setObjectName(QStringLiteral("pbFindText"));
    connect(pbFindText, &QPushButton::clicked, this, &fHpFlash::pbFindText_Click);
    strip->addWidget(pbFindText);
    strip->addStretch();
    // Hidden at the start; the left-button gesture on the count panel shows it and hides it again.
    frNumber->hide();
    v->addWidget(frNumber);
    auto* frGrid = named(new QWidget(holder), QStringLiteral("frGrid"));
    auto* g = new QVBoxLayout(frGrid);
    g->setContentsMargins(0, 0, 0, 0);
    VSFlexGridD = new FlexGrid(QStringLiteral("VSFlexGridD"), frGrid);
    g->addWidget(VSFlexGridD);
    // The stretch factor gives the grid the height that the strip above does not use.
    v->addWidget(frGrid, 1);
    return holder;
}

// ---- the grid and its layout ----

void fHpFlash::setUpGrid() {
    // The data source, query builder and layout manager are made before the grid's signals are
    // connected, since the handlers use them without a test.
    m_data = new ldb::DataSource(this);
    mShellKt::ConnectDataControl(*m_data);
    m_sqlBuilder = std::make_unique<cSQLEstBuilder>();
    m_gridManager = NewPropertyGridManager();
    buildColumnMenu();

    FlexGrid* grid = VSFlexGridD;
    grid->setExplorerBar(FlexGrid::ExSortMove);
    grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    grid->setAllowUserFreezing(true);
    grid->setOwnerDraw(true);
    connect(grid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*VSFlexGridD, *painter, row, col, rect);
    });
    // The order is passed by reference: the handler may set it to 0 to refuse the column, and that
    // is turned into a cancel here. Otherwise it has put the new sort into the query builder,
    // which AfterSort needs.
    connect(grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        VSFlexGridD_BeforeSort(col, order);
        if (order == 0)
            cancel = true;
    });
    connect(grid, &FlexGrid::AfterSort, this, [this](int, int) {
        // The rows come in the new order from a new query.
        StoreCursorPosition(1);
        // Not forced, unlike the query after a change of kind. The cursor is stored before and
        // restored after with the same mode, as the query replaces the rows.
        RunGridQuery(m_sqlBuilder->Build(true, false, QString()), false);
        RestoreCursorPosition(1);
    });
    connect(grid, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) {
        WaitPointer wait;
        m_gridManager->GridMoveCol(layoutKey(), *VSFlexGridD, position, false);
        // The last four flags tell SaveFile what changed: the second is set for a moved column,
        // the third for alignment, the fourth for sizes, and none for frozen columns. The grid
        // manager takes over the change first, so that it is there to be saved.
        m_gridManager->SaveFile(layoutKey(), kSection, m_currentKind, QString(), false, true, false, false);
        // Brings back the column at the left edge before the latest scroll, as recorded by
        // AfterScroll. Without a recorded one it falls back to column 1.
        VSFlexGridD->setLeftCol(m_leftColBeforeScroll > 0 ? m_leftColBeforeScroll : 1);
    });
    connect(grid, &FlexGrid::AfterUserResize, this, [this](int row, int col) {
        WaitPointer wait;
        m_gridManager->GridResize(layoutKey(), *VSFlexGridD, row, col);
        m_gridManager->SaveFile(layoutKey(), kSection, m_currentKind, QString(), false, false, false, true);
    });
    connect(grid, &FlexGrid::AfterUserFreeze, this, [this] {
        WaitPointer wait;
        m_gridManager->GridFrozenCol(layoutKey(), *VSFlexGridD, 0);
        m_gridManager->SaveFile(layoutKey(), kSection, m_currentKind, QString(), false, false, false, false);
    });
    connect(grid, &FlexGrid::AfterScroll, this, [this](int, int oldLeft, int, int) { m_leftColBeforeScroll = oldLeft; });
    // A right press moves no row; on a header or data cell (the fixed column 0 and its
    // corner included) it opens the column's menu under the column's header cell, an
    // empty list included.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        FlexGrid* g = VSFlexGridD;
        const int row = g->MouseRow();
        const int col = g->MouseCol();
        // Cancels a right press on data rows and outside the cells. A press below the last row has
        // row -1, so it is cancelled here and the next test opens no menu.
        if (row != 0 || col < 0)
            cancel = true;
        if (row >= 0 && col >= 0 && col < g->Cols()) {
            cancel = true;
            GridColumnMenu::popup(m_alignMenu, *g, col, true, ConfigSetting.SortCursorPos, {2, 4});
        }
    });
    grid->setSortPointer(true);
}

// The key depends on m_currentKind, so each kind has a layout of its own. Set the kind before
// calling anything that reads or saves a layout.
QString fHpFlash::layoutKey() { return m_gridManager->BuildKey(QStringLiteral("B"), m_currentKind, QString()); }

// Loads the current kind's layout and derives the query's columns from it. The builder's sort
// parts must be set before, because sort columns hidden in the layout are added ahead of
// GetColumns. An AppError passes to the caller, and both callers catch it.
void fHpFlash::readLayout() {
    const QString key = layoutKey();
    m_gridManager->Readfile(key, kSection, m_currentKind, false, false);
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts(), QString());
    m_sqlBuilder->setSelectParts(m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true));
}

// Builds the standard list of the current kind, replacing the search condition, sort and class
// pattern in the builder. m_currentKind indexes MastSort directly and must be a valid kind.
void fHpFlash::DBQuery_Default(bool force) {
    const ListSortSetting& sort = MastSort[static_cast<size_t>(m_currentKind)];
    m_sqlBuilder->setWhereParts(kPublished);
    m_sqlBuilder->setSortParts(sort.SortItem);
    m_sqlBuilder->setOrderParts(sort.SortMode);
    m_sqlBuilder->setSyubetu(m_currentKind);
    m_sqlBuilder->setClassPattern(0);
    // If the layout cannot be read, the method stops before the query and the grid keeps its
    // present list.
    try {
        readLayout();
    } catch (const AppError& e) {
        showQueryError(e.number(), e.description());
        return;
    }
    RunGridQuery(m_sqlBuilder->Build(true, false, QString()), force);
}

void fHpFlash::showQueryError(int number, const QString& description) {
    // A list another user holds (3011; the database layer reports a locked file as 3050).
    const QString text = number == 3011 || number == 3050
                             ? QStringLiteral("他のユーザーが編集しているため一覧を更新できません。\n再表示ボタンをクリックしてください。")
                             : QStringLiteral("エラー番号：") + QString::number(number) + QStringLiteral("\nエラー詳細：") +
                                   description;
    MsgBox::show(text, MsgBox::vbExclamation, QString(), this);
}

// Runs finished SQL as it is, without the builder. The window is shown again because
// pbSearch_Click hides it before the search opens.
void fHpFlash::DBQuery_Search(const QString& sql, bool force) {
    RunGridQuery(sql, force);
    if (!isVisible())
        show();
}

// Runs the SQL and rebuilds the grid from it. It returns the number of records; a query that fails
// gives 0, while an error raised after the count was taken still returns that count.
long fHpFlash::RunGridQuery(const QString& sql, bool force) {
    FlexGrid* grid = VSFlexGridD;
    // Drawing and input are off from here on. The normal end and the error branch each switch both
    // on again, so a new way out has to do the same.
    grid->setRedraw(0);
    // Read before the grid is detached, so the new list can open at the same column. A value of 0
    // becomes 1 below.
    const int left = grid->LeftCol();
    setEnabled(false);
    long count = 0;
    try {
        grid->setDataSource(nullptr);
        try {
            m_data->setRecordSource(sql);
            m_data->refresh();
        } catch (const AppError&) {
            // The inner handler just binds the grid again and passes the error on; the message
            // comes from the outer one.
            grid->setDataSource(m_data);   // the last list stays until a query succeeds
            throw;
        }
        const ldb::Recordset rs = m_data->recordset();
        // A query that yields no open recordset counts as 0 records and is not an error.
        count = rs.isOpen() ? rs.recordCount() : 0;
        pnCount->setText(QString::number(count) + QStringLiteral("件"));
        grid->setDataSource(m_data);
        grid->setLeftCol(left > 0 ? left : 1);
        const QString key = layoutKey();
        // Layout and masks are applied after the data is bound, since they work on the columns the
        // query delivered.
        m_gridManager->GridRefresh(key, *grid, m_sqlBuilder->IsClassAll(), force, false);
        m_gridManager->GridMaskCol(key, *grid, m_currentKind, m_sqlBuilder->IsClassAll(), true);
    } catch (const AppError& e) {
        grid->setRedraw(1);
        setEnabled(true);
        // Shown after drawing and input are back on, so the message does not stand over a disabled
        // window.
        showQueryError(e.number(), e.description());
        return count;
    }
    grid->setRedraw(1);
    setEnabled(true);
    return count;
}

// ---- kinds and searches ----

void fHpFlash::applyKindColour(int kind) {
    // The kind indexes the colour table without a check; cmbSyubetu_Click admits just 0 to 3.
    const QColor colour = GridColor::toQColor(kKindColours[kind]);
    QPalette palette = cmbSyubetu->palette();
    // Three roles get the colour, because which of them paints a combo box depends on the style.
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Window, colour);
    cmbSyubetu->setPalette(palette);
    // Kind 3 has no choice of saved searches, so the button disappears for it.
    pbQuick->setVisible(kind != 3);
    if (kind == 3)
        VSFlexGridD->setBackColorAlternate(kKindColours[3]);
}

void fHpFlash::cmbSyubetu_Click() {
    const int selected = cmbSyubetu->currentIndex();
    // An empty list has index -1; that and an index past the fourth kind are ignored.
    if (selected < 0 || selected > 3)
        return;
    setUpdatesEnabled(false);
    applyKindColour(selected);
    // Choosing the kind already shown just sets the colours again. Check_Est_Status can therefore
    // call this without losing the present search.
    if (selected != m_currentKind) {
        m_searchPreset = true;
        // Must change before the reset, because the layout key, the sort setting and the query's
        // kind are all taken from it.
        m_currentKind = selected;
        WaitPointer wait;
        pbReset_Click();
    }
    setUpdatesEnabled(true);
}

void fHpFlash::pbReset_Click() {
    WaitPointer wait;
    m_searchPreset = true;
    DBQuery_Default(true);
    // pbQuick_Click sets m_keepSearchFile while it changes the kind, since it still has to read
    // the class from this file afterwards. In all other cases a reset also discards the saved
    // search items.
    if (!m_keepSearchFile)
        IEstSrch::DeleteSearchItemsFile(IEstSrch::SearchItemsFileFor(this));
}

void fHpFlash::pbSearch_Click() {
    IEstSrch::Setup setup;
    setup.Syubetu = m_currentKind;
    setup.SearchFilePath = IEstSrch::SearchItemsFileFor(this);
    // The search gets plain pointers; this window goes on owning the grid manager and the builder,
    // which must live as long as the search uses them.
    setup.GridManager = m_gridManager.get();
    setup.SQLBuilder = m_sqlBuilder.get();
    // Copied before it is cleared, so it is true just for the first search after a reset or a
    // change of kind.
    setup.HpCustom = m_searchPreset;
    m_searchPreset = false;
    hide();
    IEstSrch::ShowOwnerSearch(setup, this, m_sqlBuilder->ClassPattern(), 0, 3, false, false, false);
}

int fHpFlash::GetSyubetuFromSQL(const QString& sql) { return IEstSrch::KindOfQuery(sql); }

void fHpFlash::pbQuick_Click() {
    const QString file = IEstSrch::SearchItemsFileFor(this);
    QString chosen;
    QWidget* none = nullptr;
    // SysPath is the file's folder with its closing backslash: C:\data\a.ini gives C:\data\, and a
    // name without a backslash gives an empty text. Done writes into the local variable chosen, so
    // the window must have finished with it when open returns.
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_currentKind},
                         fFindListRequest{.FileName = file,
                                          .BukkenMode = true,
                                          .SysPath = file.left(file.lastIndexOf(u'\\') + 1),
                                          .CallMode = 0,
                                          .sql = QString(),
                                          .Done = [&chosen](const fFindListResult& r) { chosen = r.sql; }},
                         none);
    // No SQL means nothing was chosen; the list, the kind and m_searchPreset stay as they are.
    if (chosen.isEmpty())
        return;
    m_searchPreset = false;
    const int kind = GetSyubetuFromSQL(chosen);
    // A kind past the list's last entry names no kind: the search runs in the one shown.
    if (kind != m_currentKind && kind >= 0 && kind <= 3) {
        // Set around the handler call alone, so that the reset inside it spares the search file
        // and later resets delete it again. That reset also loads the new kind's default sort,
        // which the search below then uses.
        m_keepSearchFile = true;
        cmbSyubetu->setCurrentIndex(kind);
        cmbSyubetu_Click();
        m_keepSearchFile = false;
    }
    int classPattern = 0;
    try {
        // Read after the change of kind, because the reset inside it sets the builder's class
        // pattern to 0.
        classPattern = SettingsFile(file).readInteger(QStringLiteral("Items"), QStringLiteral("cobClass"), 0);
    } catch (const AppError&) {
        classPattern = 0;   // a value that is no number reads as the default
    }
    cSQLUtilities& u = m_sqlBuilder->Utilities();
    // The builder writes the whole statement itself, so just the condition is taken, from the
    // first part of the union. A leading WHERE is cut off in any case: " where a=1" becomes "a=1".
    const QStringList parts = u.GetUnionPhrase(chosen);
    QString where = parts.isEmpty() ? QString() : u.GetWherePhrase(parts.first());
    static const QRegularExpression whereKeyword(QStringLiteral("^\\s*WHERE\\s+"), QRegularExpression::CaseInsensitiveOption);
    where.remove(whereKeyword);
    m_sqlBuilder->setWhereParts(where);
    m_sqlBuilder->setSyubetu(m_currentKind);
    m_sqlBuilder->setClassPattern(classPattern);
    try {
        readLayout();
    } catch (const AppError& e) {
        showQueryError(e.number(), e.description());
        return;
    }
    RunGridQuery(m_sqlBuilder->Build(true, false, QString()), true);
}

void fHpFlash::pbFindText_Click() { dTextFind::instance().ShowDlg(VSFlexGridD, nullptr); }

// ---- header sort ----

void fHpFlash::VSFlexGridD_BeforeSort(int col, int& order) {
    // Nothing is changed when there is no column or the sort is already refused.
    if (col < 0 || order == 0)
        return;
    const QString key = VSFlexGridD->ColKey(col);
    if (key.isEmpty() || kUnsortable.contains(key)) {
        // An order of 0 is the sign for the caller to cancel, and the builder keeps its previous
        // sort.
        order = 0;
        return;
    }
    m_sqlBuilder->setSortParts(key);
    // Order 1 sorts ascending; each other value that gets this far sorts descending.
    m_sqlBuilder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

void fHpFlash::StoreCursorPosition(int mode) {
    // Stays 0 when the setting is off, the current row is the header or the column is missing. The
    // grid manager is called even then, so that the later restore does not use a position from
    // before.
    qint32 number = 0;
    const int col = VSFlexGridD->ColIndex(QStringLiteral("物件番号"));
    if (ConfigSetting.SortCursorPos && VSFlexGridD->Row() > 0 && col >= 0)
        number = VSFlexGridD->TextMatrix(VSFlexGridD->Row(), col).toInt();
    m_gridManager->StoreCursorPos(*VSFlexGridD, QStringLiteral("物件番号"), number, mode);
}

void fHpFlash::RestoreCursorPosition(int mode) {
    m_gridManager->RestoreCursorPos(*VSFlexGridD, QStringLiteral("物件番号"), mode);
}

// ---- column menu ----

void fHpFlash::buildColumnMenu() {
    m_alignMenu = GridColumnMenu::build(this);
    // The numbers are the codes popAlign_Click acts on: 0 to 3 also index the alignment table, 5
    // freezes, 6 and 7 fit widths, 9 switches the cursor setting. They must stay in step with its
    // branches.
    const std::pair<const char*, int> items[] = {{"mnu_LeftAlign", 0},  {"mnu_CenterAlign", 1}, {"mnu_RightAlign", 2},
                                                 {"mnu_AutoAlign", 3},  {"mnu_FrozonCol", 5},   {"mnu_ColAutoSize", 6},
                                                 {"mnu_ColAllAutoSize", 7}, {"mnu_CursorPos", 9}};
    // An entry the menu lacks is passed over. The lambda copies the number, as the loop's own
    // variables are gone when the entry is clicked.
    for (const auto& [name, item] : items)
        if (QAction* action = GridColumnMenu::entry(m_alignMenu, name))
            connect(action, &QAction::triggered, this, [this, item = item] { popAlign_Click(item); });
    GridColumnMenu::nameAsPopAlign(m_alignMenu);
}

void fHpFlash::popAlign_Click(int item) {
    // Handled first because it needs no column; the other entries stop when the menu has none.
    if (item == 9) {
        SysFile::ToggleSortCursorPos(this);
        return;
    }
    FlexGrid& grid = *VSFlexGridD;
    // The menu opens on the fixed column 0 too.
    const int col = GridColumnMenu::column(m_alignMenu, grid, 0);
    if (col < 0)
        return;
    WaitPointer wait;
    const QString key = layoutKey();
    if (item <= 3) {
        m_gridManager->GridColAlign(key, grid, col, GridColumnMenu::kAlignments[std::size_t(item)]);
        m_gridManager->SaveFile(key, kSection, m_currentKind, QString(), false, false, true, false);
    } else if (item == 5) {
        // The grid is changed first, then the layout manager reads the result from it, and the
        // file is written last. The other entries that alter a width keep the same order.
        GridColumnMenu::freezeTo(grid, col);
        m_gridManager->GridFrozenCol(key, grid, 0);
        m_gridManager->SaveFile(key, kSection, m_currentKind, QString(), false, false, false, false);
    } else {
        // Item 7 fits all columns, item 6 the one the menu was opened for. Both are saved as a
        // change of size.
        GridColumnMenu::fitWidths(grid, col, item == 7);
        m_gridManager->GridResize(key, grid, grid.Row(), grid.Col());
        m_gridManager->SaveFile(key, kSection, m_currentKind, QString(), false, false, false, true);
    }
}

// ---- the count panel's gestures ----

bool fHpFlash::eventFilter(QObject* watched, QEvent* event) {
    // The press is not consumed; like the other events here it goes on to the base class at the
    // end.
    if (watched == pnCount && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        pnCount_MouseDown(e->button(), e->modifiers());
    }
    // Releasing Space in the grid chooses the property under the mouse pointer, as a double
    // click does: only while the pointer rests over a data row (the grid's mouse row is
    // that of the last mouse event over it, kept when the pointer left).
    if (watched == VSFlexGridD && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // The pointer is mapped to the viewport, the part of the grid that scrolls, because both
        // the rectangle test and rowAt expect its coordinates.
        QWidget* rows = VSFlexGridD->viewport();
        const QPoint at = rows->mapFromGlobal(QCursor::pos());
        if (rows->rect().contains(at) && VSFlexGridD->rowAt(at.y()) >= 0)
            VSFlexGridD_Choose();
    }
    // The slide list's keys: Insert adds a picture, Delete removes after asking, Space opens.
    // A key that moved the current or the selected rows is followed as a click is, so the
    // commands act on the slide the list shows.
    if (watched == VSFlexGridL && event->type() == QEvent::KeyPress && m_listBeforeInput.first < 0)
        m_listBeforeInput = {VSFlexGridL->Row(), VSFlexGridL->SelectedRows()};
    // The state compared here was recorded at the first key press since the last release. A held
    // key that repeats leaves the record alone, so the comparison spans the whole movement and the
    // slides are followed once.
    if (watched == VSFlexGridL && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (m_listBeforeInput.first >= 0 && m_listBeforeInput != qMakePair(VSFlexGridL->Row(), VSFlexGridL->SelectedRows()))
            followSlideList();
        // Cleared before the commands run, so that the next key press or mouse press starts with a
        // fresh record.
        m_listBeforeInput = {-1, {}};
        if (key == Qt::Key_Insert)
            SSActiveToolBars2_ToolClick(QStringLiteral("ID_Append"));
        else if (key == Qt::Key_Delete)
            SSActiveToolBars2_ToolClick(QStringLiteral("ID_Delete"));
        else if (key == Qt::Key_Space)
            OpenSlide();
    }
    return QWidget::eventFilter(watched, event);
}

// Reacts just when Shift, Ctrl and Alt are all held; an additional modifier does not matter. Left
// toggles the text search strip, right the columns of the slide list.
void fHpFlash::pnCount_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((modifiers & all) != all)
        return;
    if (button == Qt::LeftButton) {
        frNumber->setVisible(!frNumber->isVisible());
        if (frNumber->isVisible())
            frNumber->setFocus();
    } else if (button == Qt::RightButton) {
        // Each column is flipped on its own: hidden ones appear and visible ones vanish, so a
        // second press restores the first state. Column 0 is left out.
        for (int c = 1; c < VSFlexGridL->Cols(); ++c)
            VSFlexGridL->setColHidden(c, !VSFlexGridL->ColHidden(c));
    }
}
