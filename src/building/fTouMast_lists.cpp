// fTouMast: the two lists. The building list (VSFlexGrid2 over 棟マスタ of the kind)
// with its sort, name search and double-click load; the member list (VSFlexGrid1 over
// the work table joined to the property tables) with its query, tick column, ticks,
// select-all, row menu and sort; appending properties from the search window, the
// member ranges, the link rows and the building deletion; the class filter, the
// publish toggles, the postal box, the tsubo labels and the 200 ms poll.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "building/fTouMast.h"
#include "core/config/ListSortSetting.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_numbers.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "property/SysLib_postal.h"
#include "property/register/IEstMast.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

QString n(qint64 v) { return QString::number(v); }

// One opener serves every fTouMast window. It starts out empty, and openProperty then falls back
// to IEstMast::ShowSingle. Keeping it as a local static means it exists on first use, whatever the
// start-up order.
fTouMast::PropertyOpener& propertyOpener() {
    static fTouMast::PropertyOpener opener;
    return opener;
}

// Columns a header click never sorts by.
const QStringList& unsortedMemberColumns() {
    // MemberListQuery also filters the stored sort order through this list, so a name added here
    // disappears from saved orders too. 選択 is the tick column SelectColumnAdd puts in the grid; it
    // is no column of the query and could not be sorted in SQL.
    static const QStringList keys = {u"Webコメント"_qs, u"メモ"_qs,   u"携帯Webコメント"_qs, u"選択"_qs,
                                     u"フリーテキスト"_qs, u"備考"_qs, u"特色"_qs};
    return keys;
}
const QStringList& unsortedBuildingColumns() {
    static const QStringList keys = {u"Webコメント"_qs, u"メモ"_qs, u"備考"_qs, u"Webコメント2"_qs};
    return keys;
}

// Reduces a stored sort mode to one of two fixed words, so the settings text itself never enters
// the statement. " desc" gives DESC; an empty or unknown text gives ASC.
QString direction(const QString& mode) {
    return mode.trimmed().toUpper().startsWith(u"DESC") ? u"DESC"_qs : u"ASC"_qs;
}

// The column names of a table, read from an empty result.
QStringList tableColumns(ldb::Database& db, const QString& table) {
    // The condition 1=0 returns no rows, yet the recordset still carries its field list, so the
    // names come without reading the table's data.
    QStringList names;
    ldb::Recordset rs = db.openRecordset(u"SELECT * FROM "_qs + table + u" WHERE 1=0"_qs);
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.field(i).name();
    rs.close();
    return names;
}

const QColor kRibbonOff(224, 224, 224);  // &HE0E0E0
// The hex notes are in blue-green-red order, while QColor takes red first: in 9CFAFC, FC is red
// 252, FA green 250 and 9C blue 156.
const QColor kRibbonOn(252, 250, 156);   // &H9CFAFC
const QColor kPublished(255, 192, 192);  // &HC0C0FF
const QColor kUnpublished(128, 255, 128);  // &H80FF80

// Replaces the widget's whole style sheet, so any other style set on the same widget has to be
// added here or it is lost at the next repaint.
void paintRibbon(QWidget* w, const QColor& back) {
    w->setStyleSheet(u"background-color: rgb(%1,%2,%3);"_qs.arg(back.red()).arg(back.green()).arg(back.blue()));
}

} // namespace

void fTouMast::setPropertyOpener(PropertyOpener opener) { propertyOpener() = std::move(opener); }

QWidget* fTouMast::openProperty(qint32 bukkenNo, bool readOnly, QWidget* owner) {
    if (propertyOpener())
        return propertyOpener()(bukkenNo, readOnly, owner);
    return IEstMast::ShowSingle(bukkenNo, readOnly, owner);
}

// Built anew at each call because the kind can change while the window is open; a kept key would
// point at the former kind's layout. Without a grid manager it is empty.
QString fTouMast::memberLayoutKey() {
    return m_gridManager ? m_gridManager->BuildKey(u"TB"_qs, Syubetu) : QString();
}

// ---- connections ----

void fTouMast::ConnectLists() {
    // Call this once, after the controls and both grids exist. A second call would add the column
    // menu items again and run each handler twice per event.
    FlexGrid* members = m_memberGrid;
    FlexGrid* buildings = m_buildingGrid;
    for (FlexGrid* g : {members, buildings}) {
        g->setExplorerBar(FlexGrid::ExSortMove);
        g->setAllowUserResizing(FlexGrid::ResizeBoth);
    }
    connect(members, &FlexGrid::Click, this, [this] { MemberGridClick(); });
    connect(members, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        // The list is queried again in the new order; the grid records the order, so
        // that a second click on the same caption asks for the other direction.
        MemberBeforeSort(col, order);
        // MemberBeforeSort sets order to 0 for a column that must not be sorted by. Only that
        // refusal cancels the click; any other value stays with the grid.
        cancel = order == 0;
    });
    connect(members, &FlexGrid::BeforeMouseDown, this, [this, members](int button, int, int, int, bool& cancel) {
        // The flag is set at each press and read later by MemberGridClick, so that a right click
        // does not tick a row. It keeps its value until the next press.
        MemberRightDown = button == 2;
        if (!MemberRightDown)
            return;
        const int row = members->MouseRow(), col = members->MouseCol();
        const int pick = members->ColIndex(u"選択"_qs);
        // A right press over the tick column neither ticks nor moves the row; elsewhere it
        // makes its row current, so the row menu acts on the row under the mouse.
        if (pick >= 0 && col == pick) {
            cancel = true;
            return;
        }
        if (row < 0)
            return;
        // Both menus are queued, so they open after the grid has finished handling the press.
        // MemberPopupMenu relies on this, as it reads the current row, which the press has to set
        // first.
        if (row >= 1)
            QMetaObject::invokeMethod(this, [this] { MemberPopupMenu(); }, Qt::QueuedConnection);
        else if (col >= 0)
            QMetaObject::invokeMethod(
                this, [this, members, col] { MemberAlignMenuShow(members->ColAlignment(col), col, headerMenuPoint(members, col)); },
                Qt::QueuedConnection);
    });
    connect(members, &FlexGrid::MouseMove, this, [members](int, int, int, int) {
        const int row = members->MouseRow();
        // Off the columns MouseCol() is negative, so the key stays empty and the row falls through
        // to the normal cursor.
        const QString key = members->MouseCol() >= 0 ? members->ColKey(members->MouseCol()) : QString();
        if (row == 0)
            members->viewport()->setCursor(Qt::UpArrowCursor);
        else if (row >= 1 && (key == u"物件コード" || key == u"物件番号"))
            members->viewport()->setCursor(Qt::PointingHandCursor);
        else
            members->viewport()->unsetCursor();
    });
    // The tick column stays first and nothing is dropped before it.
    connect(members, &FlexGrid::BeforeMoveColumn, this, [](int col, int& position, bool&) {
        // The drop position is passed by reference and corrected before the grid moves anything.
        // Column 5 dropped at 1 lands at 2, while column 1 dropped at 6 goes back to 1. Other code
        // counts on this, as SelectColumnAdd writes straight to index 1.
        if (col == 1)
            position = 1;
        else if (position <= 1)
            position = 2;
    });
    connect(members, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) { MemberGridMoveSave(position); });
    // Keeps the left column from before the scroll, not the new one, so MemberGridMoveSave can
    // undo the sideways scroll that comes with a drag.
    connect(members, &FlexGrid::AfterScroll, this, [this](int, int oldLeft, int, int) { m_memberLeftCol = oldLeft; });
    connect(members, &FlexGrid::AfterUserResize, this, [this](int row, int col) { MemberGridResizeSave(row, col); });
    connect(members, &FlexGrid::AfterUserFreeze, this, [this] { MemberGridFreezeSave(); });

    connect(buildings, &FlexGrid::DblClick, this, [this] { TouGridDblClick(); });
    connect(buildings, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        TouBeforeSort(col, order);
        cancel = order == 0;
    });
    connect(buildings, &FlexGrid::BeforeMouseDown, this, [this, buildings](int button, int, int, int, bool& cancel) {
        if (button != 2)
            return;
        const int row = buildings->MouseRow(), col = buildings->MouseCol();
        // Off the header the grid never sees the press, so the current row stays; over
        // any column, on any row or below the last, the column menu opens.
        cancel = row != 0 || col < 0;
        if (col < 0)
            return;
        // Queued so that the menu opens once the grid has finished with the press. The column is
        // captured by value, because the mouse may have moved on by then.
        QMetaObject::invokeMethod(
            this, [this, buildings, col] { TouAlignMenuShow(buildings->ColAlignment(col), col, headerMenuPoint(buildings, col)); },
            Qt::QueuedConnection);
    });
    connect(buildings, &FlexGrid::MouseMove, this, [buildings](int, int, int, int) {
        if (buildings->MouseRow() == 0)
            buildings->viewport()->setCursor(Qt::UpArrowCursor);
        else
            buildings->viewport()->unsetCursor();
    });
    connect(buildings, &FlexGrid::AfterMoveColumn, this, [this, buildings](int, int& position) {
        WaitPointer wait;
        TouLayoutSave();
        // Shows the moved column at the left edge. Position 0 belongs to the row header, so it is
        // replaced by 1.
        buildings->setLeftCol(position > 0 ? position : 1);
    });
    connect(buildings, &FlexGrid::AfterUserResize, this, [this](int row, int col) { TouGridResizeSave(row, col); });
    connect(buildings, &FlexGrid::AfterUserFreeze, this, [this] { TouGridFreezeSave(); });

    // Column menus.
    for (const QString& menuName : {u"mnu_TouAlign"_qs, u"mnu_TouBukkenAlign"_qs}) {
        auto* menu = ctl<QMenu>(menuName);
        // The pair of null pointers marks the separator between the alignment items and the layout
        // items. Each suffix is both part of the action's name and the command ColumnMenuAction
        // compares, so a change has to be made in both places.
        const std::pair<const char16_t*, const char16_t*> items[] = {
            {u"_Left", u"左寄せ"}, {u"_Center", u"中央寄せ"}, {u"_Right", u"右寄せ"}, {u"_Auto", u"自動"}, {nullptr, nullptr},
            {u"_Frozen", u"固定列にする"}, {u"_Colautosize", u"列幅を最適化"}, {u"_Allcolautosize", u"全ての列幅を最適化"}};
        for (const auto& [suffix, caption] : items) {
            if (suffix == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf16(caption));
            const QString item = QString::fromUtf16(suffix);
            // Gives names such as mnu_TouAlign_Left, which alignMenuShow looks up to set the check
            // marks. With another pattern the menu would still work but show no current alignment.
            a->setObjectName(menuName + item);
            // Only the four alignments show a state. A click flips the check mark by itself, but
            // alignMenuShow sets all four again from the column each time the menu opens.
            a->setCheckable(item == u"_Left" || item == u"_Center" || item == u"_Right" || item == u"_Auto");
            connect(a, &QAction::triggered, this, [this, menuName, item] { ColumnMenuAction(menuName, item); });
        }
    }

    // Buttons and ribbons of the lists.
    connect(ctl<QToolButton>(u"RbnAllSend"_qs), &QToolButton::clicked, this, [this] { RbnAllSend_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(ctl<QToolButton>(u"rbnChange"_qs, i), &QToolButton::clicked, this, [this, i] { rbnChange_Click(i); });
    connect(ctl<QPushButton>(u"pbSearchName"_qs), &QPushButton::clicked, this, [this] { pbSearchName_Click(); });
    // Enter in the name box runs the same search.
    connect(ctl<VbTextBox>(u"txtSearch"_qs), &QLineEdit::returnPressed, this, [this] { pbSearchName_Click(); });
    connect(ctl<QPushButton>(u"pbSearch"_qs), &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(ctl<QPushButton>(u"pbChooser"_qs), &QPushButton::clicked, this, [this] { pbChooser_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QPushButton>(u"pbInitialize"_qs, i), &QPushButton::clicked, this, [this, i] { pbInitialize_Click(i); });
    connect(ctl<QPushButton>(u"pbYubin"_qs), &QPushButton::clicked, this, [this] { pbYubin_Click(); });
    connect(findChild<QAction*>(u"mnu_NotReflect"_qs), &QAction::triggered, this, [this] { TouSave(false); });
    connect(findChild<QAction*>(u"mnu_Reflect"_qs), &QAction::triggered, this, [this] { TouSave(true); });
    connect(ctl<QPushButton>(u"pbTouCreate"_qs), &QPushButton::clicked, this, [this] { pbTouCreate_Click(); });
    // Row 0 is the header, so more than one row means there is at least one member to take out.
    connect(ctl<QPushButton>(u"pbBukkenOut"_qs), &QPushButton::clicked, this, [this] {
        if (m_memberGrid->Rows() > 1)
            DelBukken();
    });
    connect(ctl<QPushButton>(u"pbBukkenAdd"_qs), &QPushButton::clicked, this, [this] { pbBukkenAdd_Click(); });
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 30})
        if (auto* b = ctl<QPushButton>(u"pbCustom"_qs, i))
            connect(b, &QPushButton::clicked, this, [this, i] { pbCustom_Click(i); });
    connect(ctl<QToolButton>(u"rbnHpUp"_qs), &QToolButton::clicked, this, [this] { rbnHpUp_Click(); });
    // These ribbons use toggled, which also fires when code calls setChecked. rbnHpUp_Click
    // depends on that to bring down caption, colour and flag of each photo. The toggles connected
    // by clicked react to the user alone.
    for (int i = 4; i <= 8; ++i)
        connect(ctl<QToolButton>(u"spHP"_qs, i), &QToolButton::toggled, this, [this, i] { spHP_Click(i); });
    for (int i = 0; i < 2; ++i) {
        auto* area = ctl<VbTextBox>(u"txtMenSeki"_qs, i);
        // textChanged also fires for text set by code, so the tsubo labels follow when RangeShow
        // fills the area boxes.
        connect(area, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            ctl<QLabel>(u"lblMensekiTubo"_qs, i)->setText(MensekiTuboText(text));
        });
    }
    auto* postal = ctl<VbTextBox>(u"txtYubin"_qs);
    postal->installEventFilter(this);
    connect(postal, &QLineEdit::textChanged, this, [postal] { mShellKt::StripForbiddenChars(postal, 0); });
    // Hyphens are taken out when editing ends, not while typing, so the user can enter 123-4567
    // undisturbed. The text is written back only if it differs, which avoids a needless change
    // signal.
    InputText::followEditEnd(postal, [postal] {
        const QString normal = YubinNormalized(postal->text());
        if (normal != postal->text())
            postal->setText(normal);
    });
    // Scrolling the field pages hides the pop-out editors (not the second web comment's).
    if (auto* view = ctl<QScrollArea>(u"VSViewPort1"_qs))
        for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                for (const QString& name : {u"txtOFBikou"_qs, u"txtOFWeb"_qs, u"txtOFMemo"_qs})
                    ctl(name)->hide();
            });
    connect(m_tmrInterval, &QTimer::timeout, this, [this] { IntervalPoll(); });
}

// ---- building list ----

void fTouMast::TouListQuery() {
    // Fills the building list for the current kind: build the sort order, refresh the data source,
    // then lay the columns out again, since the refresh comes before the layout is read. The
    // window is disabled and the grid stops redrawing meanwhile. The kind is copied at the start
    // so that one run uses one value throughout.
    const int kind = Syubetu;
    setEnabled(false);
    const int leftCol = m_buildingGrid->LeftCol();
    try {
        const QString base = u"SELECT * FROM 棟マスタ WHERE 種別="_qs + n(kind);
        // Sort columns from the settings: only columns of 棟マスタ, each bracketed, so an
        // edited file or a renamed column cannot empty the list.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const QStringList known = tableColumns(db, u"棟マスタ"_qs);
        mShellKt::CloseObjects(db);
        QString mode = u"ASC"_qs;
        QStringList columns;
        // TouSort has entries for the kinds 0 to 2. With any other kind the stored order is left
        // alone and the list is sorted by 棟番号, ascending.
        if (kind >= 0 && kind <= 2) {
            TouSort[kind].LastQuery = base;
            mode = direction(TouSort[kind].SortMode);
            // Names are trimmed, checked against the table and kept once, ignoring case. A stored
            // "棟物件名, 棟物件名,abc" with mode DESC leaves 棟物件名 if the table has no column abc, and the
            // final order is 棟物件名 DESC, 棟番号 DESC.
            for (const QString& c : TouSort[kind].SortItem.split(u',', Qt::SkipEmptyParts)) {
                const QString name = c.trimmed();
                if (known.contains(name, Qt::CaseInsensitive) && !columns.contains(name, Qt::CaseInsensitive))
                    columns << name;
            }
        }
        // 棟番号 comes last as a tie-breaker, so rows with equal sort values keep a stable order. It
        // also ensures that ORDER BY is never left without a column.
        if (!columns.contains(u"棟番号"_qs))
            columns << u"棟番号"_qs;
        QStringList order;
        for (const QString& c : columns)
            order << ldb::sqltext::bracketName(c) + u' ' + mode;
        m_buildingGrid->setRedraw(0);
        m_data2->setRecordSource(base + u" ORDER BY "_qs + order.join(u','));
        m_data2->refresh();
        const ldb::Recordset rs = m_data2->recordset();
        const long count = rs.isSet() ? rs.recordCount() : 0;
        ctl<QLabel>(u"pnTouCount"_qs)->setText(n(count) + u"件"_qs);
        m_buildingGrid->setLeftCol(leftCol);
        // The user's layout of the kind, else the shared default.
        const QString code = u"T"_qs + n(kind);
        const bool shared = !QFile::exists(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(code)));
        mVSFlex::ReadColumnLayout(u"Tou"_qs + n(kind), *m_buildingGrid, code, true, shared);
        TouGridFormat(false, kind);
    } catch (const AppError& e) {
        showError(e, {.title = u"エラー情報"_qs, .procedure = u"DBQuery_SearchTou"_qs, .parent = this, .warnLevel = true});
    }
    // Reached after success and after a caught AppError alike. Returning early from the try block
    // would leave the grid frozen and the window disabled.
    m_buildingGrid->setRedraw(1);
    setEnabled(true);
}

// Selects the row at the present left column, so the list does not jump sideways. The result is -1
// when the grid has no 棟番号 column, otherwise whatever FindRow returned; the selection changes only
// for a row above 0.
int fTouMast::TouRowFind(qint64 touNo, bool toTop) {
    FlexGrid* g = m_buildingGrid;
    const int col = g->ColIndex(u"棟番号"_qs);
    if (col < 0)
        return -1;
    const int row = g->FindRow(n(touNo), 1, col, false, true);
    if (row > 0) {
        g->ShowCell(row, g->LeftCol());
        g->Select(row, g->LeftCol());
        if (toTop)
            g->setTopRow(row);
    }
    return row;
}

// Looks for the text anywhere in the name, ignoring case, from startRow down to the last row. It
// does not wrap round; the caller does that. A start below 1 is raised to 1 to pass over the
// header.
int fTouMast::FindTouNameRow(const QString& text, int startRow) const {
    const FlexGrid* g = m_buildingGrid;
    const int col = g->ColIndex(u"棟物件名"_qs);
    if (col < 0)
        return -1;
    for (int r = std::max(startRow, 1); r < g->Rows(); ++r)
        if (g->TextMatrix(r, col).contains(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

void fTouMast::pbSearchName_Click() {
    const QString text = ctl<VbTextBox>(u"txtSearch"_qs)->text().trimmed();
    if (text.isEmpty())
        return;
    FlexGrid* g = m_buildingGrid;
    // Repeated clicks step through the hits. With 10 rows including the header, a last hit at 3
    // starts the search at 4, and a last hit at 9, the final row, starts again at 1.
    const int start = SearchNameHit >= g->Rows() - 1 ? 1 : SearchNameHit + 1;
    const int row = FindTouNameRow(text, start);
    if (row < 0) {
        // A miss clears the remembered hit, so the next click searches from the first row again.
        SearchNameHit = 0;
        return;
    }
    SearchNameHit = row;
    // A minimised list has no room for the row it finds: the panel opens to its normal
    // height, or to its largest when the normal one is the minimised bar (the size lock
    // keeps the panel as it is).
    if (PanelState == u"1" || g->viewport()->height() < g->verticalHeader()->defaultSectionSize()) {
        // The normal height is kept as text in the button's "Tag"; an empty one reads as 0. A
        // value not above footerMinimum() would leave the panel at its bar, hence size 2 in that
        // case.
        const int normal = ctl(u"pbSizeButton(0)"_qs)->property("Tag").toString().toInt();
        pbSizeButton_Click(normal > footerMinimum() ? 0 : 2);
    }
    // the hit becomes the current cell at the row's start (the first column after the
    // row header), the list scrolled back to it
    g->ShowCell(row, 1);
    g->Select(row, 1);
}

// Records the clicked column as the kind's only sort item, replacing a stored list of several, and
// queries again. Setting order to 0 tells the BeforeSort handler to cancel: for a column without
// key, an unsorted one, or a kind outside 0 to 2.
void fTouMast::TouBeforeSort(int col, int& order) {
    const QString key = m_buildingGrid->ColKey(col);
    if (key.isEmpty() || unsortedBuildingColumns().contains(key) || Syubetu < 0 || Syubetu > 2) {
        order = 0;
        return;
    }
    TouSort[Syubetu].SortItem = key;
    TouSort[Syubetu].SortMode = order == FlexGrid::SortAscending ? u"ASC"_qs : u"DESC"_qs;
    TouListQuery();
}

// Loads the building under the mouse in a fixed order: ask about unsaved changes, read the
// building, rebuild the member work table, query the list, and only then switch to edit mode. The
// work table has to be rebuilt before the query, which joins it.
void fTouMast::TouGridDblClick() {
    FlexGrid* g = m_buildingGrid;
    const ldb::Recordset rs = m_data2->recordset();
    if (!rs.isSet() || rs.recordCount() == 0)
        return;
    if (g->Rows() < 2 || g->MouseRow() < 1)
        return;
    const int col = g->ColIndex(u"棟番号"_qs);
    if (col < 0)
        return;
    // The row double-clicked (its first click made it the current row).
    if (g->Row() != g->MouseRow())
        g->setRow(g->MouseRow());
    // Text that is no number converts to 0, so the check below stops a row without a valid
    // building number before anything is read.
    const qint64 touNo = g->TextMatrix(g->Row(), col).toLongLong();
    if (touNo <= 0)
        return;
    try {
        // CheckModified returns -1 for unsaved changes. After a failed read in edit mode the
        // question is skipped, because the fields then hold no properly loaded building to compare
        // with.
        if ((TouEditMode == 0 || !TouReadFailed) && CheckModified(TouEditMode) == -1) {
            const int answer = MsgBox::show(
                u"棟物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"_qs,
                MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"変更内容未登録"_qs, this);
            if (answer == MsgBox::vbNo) {
                // The double-click has already moved the current row, so "No" puts the selection
                // back on the building that is still loaded.
                TouRowFind(ctl<VbTextBox>(u"txtTouNo"_qs)->text().toLongLong(), false);
                return;
            }
        }
        TouRead(touNo);
        // A failed rebuild of the member table ends the load here, with this handler's box:
        // the window does not go on to the edit mode over a member list it could not make.
        {
            WaitPointer wait;
            MemberTableRebuild(touNo, false);
            MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
        }
        TouEditMode = 1;
        ButtonStateSet(false, false);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"VSFlexGrid2_DblClick"_qs, .parent = this, .warnLevel = true});
    }
}

// ---- member list ----

void fTouMast::MemberListQuery(const QString& where) {
    // Builds and runs the member query: class pattern from the ribbons, layout, sort order, column
    // list, then the SQL, which goes to DBQuery_Search. At the end DBQuery_Change sets the ribbons
    // from the builder's class group. Without a builder or grid manager nothing happens.
    if (!m_sqlBuilder || !m_gridManager)
        return;
    int pattern = 0;
    if (ctl<QToolButton>(u"rbnChange"_qs, 0)->isChecked())
        pattern = 0;
    else if (ctl<QToolButton>(u"rbnChange"_qs, 1)->isChecked())
        pattern = 7;
    else if (ctl<QToolButton>(u"rbnChange"_qs, 2)->isChecked())
        pattern = 8;
    const QString work = workTable();
    // The inner join limits the list to properties entered in the work table. It also brings that
    // table's flags into reach of the WHERE condition the callers pass in.
    const QString from = u"T_取扱物件 INNER JOIN "_qs + work + u" ON T_取扱物件.物件番号="_qs + work + u".物件No"_qs;
    const QString key = memberLayoutKey();
    // The layout is read first, because the sort check and the column list below are both taken
    // from the manager under this key.
    m_gridManager->Readfile(key, u"Bukken"_qs, Syubetu, true, false);
    // The kind's member order: only columns the layout knows, never the unsorted ones.
    QString sortItem, sortMode = u"ASC"_qs;
    if (Syubetu >= 0 && Syubetu <= 2) {
        QStringList kept;
        // Stored names pass two filters: the manager's check against the layout, then the list of
        // unsorted columns. If "選択,物件名" comes through the first, the second leaves 物件名.
        const QString fixed = m_gridManager->CheckFixSortParts(key, Syubetu, TouBukkenSort[Syubetu].SortItem);
        for (const QString& c : fixed.split(u',', Qt::SkipEmptyParts))
            if (!unsortedMemberColumns().contains(c.trimmed()))
                kept << c.trimmed();
        sortItem = kept.join(u',');
        sortMode = direction(TouBukkenSort[Syubetu].SortMode);
    }
    m_sqlBuilder->setSortParts(sortItem);
    m_sqlBuilder->setOrderParts(sortMode);
    m_sqlBuilder->setSyubetu(Syubetu);
    m_sqlBuilder->setClassPattern(pattern);
    // Has to come before GetColumns, so that a sort column hidden in the layout can still be part
    // of the column list.
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts());
    const QString columns = m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true);
    // If the layout yields no columns, three basic ones are selected, so the statement stays valid
    // and the list still shows which properties it holds.
    m_sqlBuilder->setSelectParts(columns.isEmpty() ? u"物件番号,物件コード,物件名"_qs : columns);
    // Kept so that the column chooser and the layout reset can repeat the query with the same
    // condition.
    m_memberWhere = where;
    m_sqlBuilder->setWhereParts(where);
    m_sqlBuilder->setBaseFromParts(from);
    // The statement takes the sort names bracketed; the builder keeps them plain.
    const QString plainSort = m_sqlBuilder->SortParts();
    if (!sortItem.isEmpty()) {
        QStringList bracketed;
        for (const QString& c : sortItem.split(u','))
            bracketed << ldb::sqltext::bracketName(c);
        m_sqlBuilder->setSortParts(bracketed.join(u','));
    }
    const QString sql = m_sqlBuilder->BuildWithoutClass(true, false, QString());
    // The bracketed names were needed for this one statement. The builder gets the plain ones
    // back, since IncludeHiddenSortColumns and the search window work with the same builder.
    m_sqlBuilder->setSortParts(sortItem.isEmpty() ? QString() : plainSort);
    DBQuery_Search(sql, true);
    DBQuery_Change(m_sqlBuilder->ClassGroup());
}

// Runs the statement and dresses the grid again: manager layout, hidden flag columns, coloured
// number columns, tick column, ticks. An AppError is logged and shown here and does not reach the
// caller, so MemberListQuery goes on to set the ribbons either way.
void fTouMast::DBQuery_Search(const QString& sql, bool) {
    QElapsedTimer watch;
    watch.start();
    FlexGrid* g = m_memberGrid;
    const int leftCol = g->LeftCol();
    setEnabled(false);
    try {
        m_data1->setRecordSource(sql);
        m_data1->refresh();
        const ldb::Recordset rs = m_data1->recordset();
        const long count = rs.isSet() ? rs.recordCount() : 0;
        ctl<QLabel>(u"pnCount"_qs)->setText(n(count) + u"件"_qs);
        g->setRedraw(0);
        g->setLeftCol(leftCol);
        if (m_gridManager && m_sqlBuilder) {
            const QString key = memberLayoutKey();
            m_gridManager->GridRefresh(key, *g, m_sqlBuilder->IsClassAll(), true, false);
            m_gridManager->GridMaskCol(key, *g, Syubetu, m_sqlBuilder->IsClassAll(), true);
        }
        // The flag columns are hidden here, not removed. RemoveFlagColumns takes them out later,
        // before a layout is saved or the search window opens.
        for (const QString& key : {u"選択フラグ"_qs, u"削除フラグ"_qs})
            if (const int c = g->ColIndex(key); c >= 0)
                g->setColHidden(c, true);
        if (g->Rows() > 1)
            for (const QString& key : {u"物件番号"_qs, u"物件コード"_qs})
                if (const int c = g->ColIndex(key); c >= 0)
                    for (int r = 1; r < g->Rows(); ++r)
                        g->setCellBackColor(r, c, VbControl::bgr(255, 128, 128));
        // Must run before MemberCheckRead, which returns without setting ticks when the grid has
        // no 選択 column.
        SelectColumnAdd();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        MemberCheckRead(db);
        mShellKt::CloseObjects(db);
        m_tmrThread->start(100);
        Logger().DebugOut(u"fTouMast.DBQuery_Search: "_qs + n(watch.elapsed()) + u"ms"_qs);
    } catch (const AppError& e) {
        Logger().WarnOut(WindowsUserName() + u".fTouMast.DBQuery_Search"_qs, e.number(), e.description(), e.source());
        showError(e, {.title = u"エラー情報"_qs, .buttons = MsgBox::vbCritical, .parent = this});
        Logger().WarnOut(u"DBQuery_Search"_qs, e.number(), e.description(), e.source());
    }
    g->setRedraw(1);
    setEnabled(true);
}

// Makes sure the tick column exists and stands at index 1. A new column can only be appended, so
// it is given its key at the end and then moved; an existing one that has drifted is moved back.
// The lines after that can therefore use index 1 directly.
void fTouMast::SelectColumnAdd() {
    FlexGrid* g = m_memberGrid;
    if (g->ColIndex(u"選択"_qs) < 0) {
        g->setCols(g->Cols() + 1);
        const int c = g->Cols() - 1;
        g->setColKey(c, u"選択"_qs);
        g->setColDataType(c, FlexGrid::DTBoolean);
        g->setColPosition(c, 1);
    } else if (const int c = g->ColIndex(u"選択"_qs); c != 1) {
        g->setColPosition(c, 1);
    }
    g->setTextMatrix(0, 1, u"選択"_qs);
    g->setColWidth(1, 600);
    g->setColAlignment(1, 4);
    g->setRedraw(1);
}

// Sets the ticks from the work table, which holds the lasting state; the grid's ticks are only its
// picture. A row whose property is not among the flags read keeps the tick state it has.
void fTouMast::MemberCheckRead(ldb::Database& db) {
    FlexGrid* g = m_memberGrid;
    const int pick = g->ColIndex(u"選択"_qs);
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (pick < 0 || noCol < 0 || g->Rows() < 2)
        return;
    // One read of the flags for every row.
    QHash<qint64, int> flags;
    ldb::Recordset rs = db.openRecordset(u"SELECT 物件No, 選択フラグ FROM "_qs + workTable() + u" WHERE 削除フラグ<>1"_qs,
                                         ldb::RecordsetKind::Snapshot);
    while (!rs.eof()) {
        flags.insert(rs[u"物件No"].value().toLongLong(), rs[u"選択フラグ"].value().toInt());
        rs.moveNext();
    }
    rs.close();
    for (int r = 1; r < g->Rows(); ++r) {
        const auto it = flags.constFind(g->TextMatrix(r, noCol).toLongLong());
        if (it != flags.cend())
            g->setCellChecked(r, pick, it.value() == 1 ? FlexGrid::Checked : FlexGrid::Unchecked);
    }
}

// Counting has a side effect: with at least one tick it raises AllSendClickLock, which makes
// RbnAllSend_Click ignore a click. A caller has to clear the lock afterwards, as MemberGridClick
// does.
int fTouMast::MemberCheckedCount() {
    const FlexGrid* g = m_memberGrid;
    const int pick = g->ColIndex(u"選択"_qs);
    int count = 0;
    for (int r = 1; pick >= 0 && r < g->Rows(); ++r)
        if (g->CellChecked(r, pick) == FlexGrid::Checked)
            ++count;
    if (count > 0)
        AllSendClickLock = true;
    return count;
}

void fTouMast::MemberGridClick() {
    FlexGrid* g = m_memberGrid;
    if (g->Rows() < 2)
        return;
    const int pick = g->ColIndex(u"選択"_qs);
    // Both the current column and the column under the mouse must be the tick column. So a click
    // elsewhere does not flip a tick merely because the current cell is still in that column.
    if (pick < 0 || g->Col() != pick || g->MouseCol() != pick || MemberRightDown || g->Row() < 1)
        return;
    const int row = g->Row();
    auto* all = ctl<QToolButton>(u"RbnAllSend"_qs);
    AllSendClickLock = false;
    int flag = 0;
    if (g->CellChecked(row, pick) != FlexGrid::Checked) {
        g->setCellChecked(row, pick, FlexGrid::Checked);
        // Rows() includes the header. With 5 rows, the fourth tick makes the list complete and
        // turns the button to 全解除. Its setChecked does not emit clicked, so RbnAllSend_Click does
        // not run.
        if (MemberCheckedCount() == g->Rows() - 1) {
            all->setText(u"全解除"_qs);
            all->setChecked(true);
        }
        flag = 1;
    } else {
        g->setCellChecked(row, pick, FlexGrid::Unchecked);
        MemberCheckedCount();
        all->setText(u"全選択"_qs);
        all->setChecked(false);
    }
    // MemberCheckedCount may have raised the lock again. Left up, it would swallow the user's next
    // real click on the select-all button.
    AllSendClickLock = false;
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (noCol < 0)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The tick goes to the work table at once. The next query refills the grid, and
        // MemberCheckRead would otherwise bring back the old state.
        db.execute(u"UPDATE "_qs + workTable() + u" SET 選択フラグ=? WHERE 物件No=?"_qs,
                   {flag, g->TextMatrix(row, noCol).toLongLong()});
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"VSFlexGrid1_Click"_qs, .parent = this, .warnLevel = true});
    }
}

// Ticks or clears the rows of the list and writes each one to the work table. With no members the
// button springs back. If AllSendClickLock is up, it is used up by this one click and nothing else
// happens.
void fTouMast::RbnAllSend_Click() {
    FlexGrid* g = m_memberGrid;
    auto* all = ctl<QToolButton>(u"RbnAllSend"_qs);
    if (g->Rows() < 2) {
        all->setChecked(false);
        return;
    }
    if (AllSendClickLock) {
        AllSendClickLock = false;
        return;
    }
    // clicked arrives after the button has changed, so isChecked() is the new state: pressed means
    // tick the rows, and the caption then offers 全解除.
    const bool pressed = all->isChecked();
    all->setText(pressed ? u"全解除"_qs : u"全選択"_qs);
    const int pick = g->ColIndex(u"選択"_qs);
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (pick < 0 || noCol < 0)
        return;
    WaitPointer wait;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const QString sql = u"UPDATE "_qs + workTable() + u" SET 選択フラグ=? WHERE 物件No=?"_qs;
        // The loop takes its property numbers from the grid, so members the class filter leaves
        // out of the list keep their flag.
        for (int r = 1; r < g->Rows(); ++r) {
            g->setCellChecked(r, pick, pressed ? FlexGrid::Checked : FlexGrid::Unchecked);
            db.execute(sql, {pressed ? 1 : 0, g->TextMatrix(r, noCol).toLongLong()});
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"RbnAllSend_Click"_qs, .parent = this});
    }
}

// Reshapes the shared popup for the member list, hiding two tools and showing two others. It acts
// on the current row, so the right press must have made the clicked row current before this runs.
void fTouMast::MemberPopupMenu() {
    FlexGrid* g = m_memberGrid;
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (noCol < 0 || g->Row() < 1)
        return;
    const QString no = n(g->TextMatrix(g->Row(), noCol).toLongLong());
    m_toolBar->tool(u"ID_Add"_qs)->setVisible(false);
    m_toolBar->tool(u"ID_Delete"_qs)->setVisible(false);
    for (const QString& id : {u"ID_Copy"_qs, u"ID_Reflect"_qs}) {
        m_toolBar->tool(id)->setVisible(true);
        m_toolBar->tool(id)->setEnabled(true);
    }
    m_toolBar->tool(u"ID_Copy"_qs)->setText(u"物件番号【"_qs + no + u"】をコピーして物件を追加する"_qs);
    m_toolBar->tool(u"ID_Reflect"_qs)->setText(u"物件番号【"_qs + no + u"】を棟データに反映する"_qs);
    m_toolBar->showPopup(u"ID_PopupMenu"_qs, QCursor::pos());
}

// Stores the new order for the kind, then queries again, since MemberListQuery takes the order
// from TouBukkenSort. With order set to 0 nothing is stored and the BeforeSort handler cancels the
// click.
void fTouMast::MemberBeforeSort(int col, int& order) {
    const QString key = m_memberGrid->ColKey(col);
    if (key.isEmpty() || unsortedMemberColumns().contains(key) || Syubetu < 0 || Syubetu > 2) {
        order = 0;
        return;
    }
    TouBukkenSort[Syubetu].SortItem = key;
    TouBukkenSort[Syubetu].SortMode = order == FlexGrid::SortAscending ? u"ASC"_qs : u"DESC"_qs;
    m_sqlBuilder->setSortParts(key);
    m_sqlBuilder->setOrderParts(TouBukkenSort[Syubetu].SortMode);
    // The query refills the rows, so the position is stored before it and restored after it. Both
    // calls have to stay around the query as a pair.
    StoreMemberPosition(1, false);
    MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
    RestoreMemberPosition(1);
}

// ---- class filter ----

void fTouMast::rbnChange_Click(int index) {
    // The former group is read first, because the query changes it. The ribbons are set next: a
    // click on the active ribbon has just switched it off, and MemberListQuery reads them to
    // choose the class pattern.
    const int group = m_sqlBuilder ? m_sqlBuilder->ClassGroup() : 0;
    for (int k = 0; k < 3; ++k)
        ctl<QToolButton>(u"rbnChange"_qs, k)->setChecked(k == index);
    // A click on the class already shown just restores the ribbon and saves the query.
    if (index == group)
        return;
    WaitPointer wait;
    MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
}

// Brings the ribbons in line with the class group the query used. A group outside 0 to 2, such as
// 5, shows as 0. setChecked does not emit clicked, so this starts no new query.
void fTouMast::DBQuery_Change(int classGroup) {
    const int index = classGroup < 0 || classGroup > 2 ? 0 : classGroup;
    for (int k = 0; k < 3; ++k) {
        auto* ribbon = ctl<QToolButton>(u"rbnChange"_qs, k);
        ribbon->setChecked(k == index);
        paintRibbon(ribbon, k == index ? kRibbonOn : kRibbonOff);
    }
    m_memberClassFilter = index;
}

// ---- appended properties, ranges, links ----

void fTouMast::AppendBukken(const QList<qint64>& numbers) {
    // A kind switched in the search window becomes the window's kind.
    int kind = 0;
    if (IEstSrch::TakeSyubetuChange(kind)) {
        // The window is switched to the new kind before any number is entered. TouEditMode 0
        // leaves the mode TouGridDblClick sets for a loaded building.
        Syubetu = kind;
        ctl<VbComboBox>(u"cmbSyubetu"_qs)->setListIndex(kind);
        SyubetuChangeInit(false);
        TouEditMode = 0;
        ButtonStateSet(true, true);
        SyubetuChange = true;
    }
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // An empty number box reads as 0, so in a window without a building number any property
        // already linked to a building is passed over.
        const qint64 shown = ctl<VbTextBox>(u"txtTouNo"_qs)->text().toLongLong();
        int appended = 0;
        for (const qint64 no : numbers) {
            std::int32_t linkedTo = 0;
            // A property may belong to one building at a time. If the window shows building 12,
            // one linked to 12 or to none is accepted, and one linked to 15 is skipped.
            if (mDbUtilities::GetTouNo(std::int32_t(no), linkedTo, db) > 0 && linkedTo != shown)
                continue;
            ldb::Recordset rs = db.openRecordset(u"SELECT 物件No FROM "_qs + workTable() + u" WHERE 物件No=?"_qs,
                                                 ldb::RecordsetKind::Snapshot, 0, {no});
            const bool present = !rs.eof();
            rs.close();
            // A property already in the work table, perhaps marked as deleted, is revived with
            // both flags cleared. Inserting it again would give the join a second row for the same
            // property.
            if (present)
                db.execute(u"UPDATE "_qs + workTable() + u" SET 選択フラグ=0, 削除フラグ=0 WHERE 物件No=?"_qs, {no});
            else
                db.execute(u"INSERT INTO "_qs + workTable() + u" (物件No) VALUES (?)"_qs, {no});
            ++appended;
        }
        // The message appears if none of the chosen properties could be added. When some were
        // added, the skipped ones are passed over in silence.
        if (!numbers.isEmpty() && appended == 0)
            MsgBox::show(u"選択した物件は、他の棟に追加されているため\r\n追加出来ませんでした。"_qs, MsgBox::vbExclamation,
                         u"物件追加"_qs, this);
        MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"AppendBukken"_qs, .parent = this, .warnLevel = true});
    }
}

// Shows the lowest and highest values of the building's members, minimum in box 0 and maximum in
// box 1 of each pair. The last pair depends on the kind: 間取 for kind 0, 坪賃料 for the others.
void fTouMast::RangeShow(qint64 touNo, ldb::Database& db) {
    const BukkenMinMaxData ranges = mShellKt::GetBukkenMinMaxData(std::int32_t(touNo), db);
    QList<std::pair<QString, std::pair<QString, QString>>> shown = {
        {u"txtChinryo"_qs, {ranges.MIN賃料, ranges.MAX賃料}},
        {u"txtKanrihi"_qs, {ranges.MIN共益費_管理費, ranges.MAX共益費_管理費}},
        {u"txtParking"_qs, {ranges.MIN駐車場料金, ranges.MAX駐車場料金}},
        {u"txtMenSeki"_qs, {ranges.MIN面積㎡, ranges.MAX面積㎡}}};
    if (Syubetu != 0)
        shown.append({u"txtTuboChinryo"_qs, {ranges.MIN坪賃料, ranges.MAX坪賃料}});
    else
        shown.append({u"txtMadori"_qs, {ranges.MIN間取番号, ranges.MAX間取番号}});
    for (const auto& [name, range] : shown) {
        ctl<VbTextBox>(name, 0)->setText(range.first);
        ctl<VbTextBox>(name, 1)->setText(range.second);
    }
}

// Turns an AppError into false, so the caller cannot tell a database error from a false returned
// by AddTouBukken itself.
bool fTouMast::TouBukkenAdd(ldb::Database& db, qint64 bukkenNo, qint64 touNo) {
    try {
        return mShellKt::AddTouBukken(db, bukkenNo, touNo);
    } catch (const AppError&) {
        return false;
    }
}

// The result is inverted: true means the delete failed, false that it went through. A number that
// is not in 棟マスタ also counts as done. No transaction is opened here, so grouping this with other
// writes is up to the caller.
bool fTouMast::TouRecordDelete(ldb::Database& db, qint64 touNo) {
    try {
        ldb::Recordset rs =
            db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=?"_qs, ldb::RecordsetKind::Dynaset, 0, {touNo});
        if (!rs.eof()) {
            db.execute(u"DELETE FROM 棟物件 WHERE 棟番号=?"_qs, {touNo});
            // The history is written from the open record, so it has to come before deleteCurrent.
            // The links in 棟物件 are deleted ahead of both.
            mShellKt::WriteTouDeleteHistory(db, rs);
            rs.deleteCurrent();
        }
        rs.close();
        return false;
    } catch (const AppError& e) {
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(u"Database_Delete"_qs, info.number, info.description, e.source());
        WriteErrorShow(e);  // after the delete's rollback
        return true;
    }
}

// Removes the property's links to any building, not just the one on show. Errors are not caught
// here, unlike in TouRecordDelete, and reach the caller.
void fTouMast::BukkenLinksDelete(ldb::Database& db, qint64 bukkenNo) {
    db.execute(u"DELETE FROM 棟物件 WHERE 物件番号=?"_qs, {bukkenNo});
}

// ---- search window, postal code, tsubo, publish toggles, poll ----

void fTouMast::pbSearch_Click() {
    WaitPointer wait;
    try {
        // The search works with the same grid manager, so the work table's flag columns leave the
        // member grid before it takes over.
        RemoveFlagColumns();
        IEstSrch::Setup setup;
        setup.Syubetu = Syubetu;
        // The window's own file of search items, as every list that searches properties
        // has (without one the search window opens on a box that no file is set).
        setup.SearchFilePath = IEstSrch::SearchItemsFileFor(this);
        // The manager and the builder are lent as plain pointers and stay owned by this window. It
        // is hidden below, not closed, and has to outlive the search that uses them.
        setup.GridManager = m_gridManager.get();
        m_sqlBuilder->setBaseFromParts(QString());
        // The member list's condition names the work table, which the search's FROM does
        // not hold: the search starts without it (the member list sets it again on return).
        m_sqlBuilder->setWhereParts(QString());
        setup.SQLBuilder = m_sqlBuilder.get();
        const bool changed = CheckModified(TouEditMode) == -1;
        IEstSrch::ShowBuildingSearch(
            setup, this, m_sqlBuilder->ClassPattern(), changed,
            u"物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"_qs,
            u"変更内容未登録"_qs);
        // The wait pointer is given back before the window hides, and likewise before the error
        // box, so the user does not face a busy cursor there.
        wait.release();
        hide();
    } catch (const AppError& e) {
        wait.release();
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"pbSearch_Click"_qs, .parent = this, .warnLevel = true});
    }
}

// Takes off one hyphen at the end and then the first one left inside: 123-4567 becomes 1234567,
// and 123- becomes 123. Text without hyphens comes back unchanged.
QString fTouMast::YubinNormalized(const QString& text) {
    QString t = text;
    if (t.endsWith(u'-'))
        t.chop(1);
    if (const qsizetype at = t.indexOf(u'-'); at >= 0)
        t.remove(at, 1);
    return t;
}

void fTouMast::pbYubin_Click() {
    // The address the look-up puts in opens no candidate list.
    m_listLock = true;
    SysLib::SearchPostalAddress(this, ctl<VbTextBox>(u"txtYubin"_qs), ctl<VbTextBox>(u"txtAddress1"_qs),
                                ctl(u"pbYubin"_qs), 0, 0, false, 1);
    m_listLock = false;
}

QString fTouMast::MensekiTuboText(const QString& text) {
    if (text.isEmpty())
        return u"(0.00坪)"_qs;
    const double tsubo = mShellKt::TruncateDecimal(SysLib::SquareMetersToTsubo(VbConvert::Val(text)), 2);
    // The pattern drops trailing zeros together with a bare decimal point: 10.50 becomes 10.5 and
    // 10.00 becomes 10. The zero in 10 survives because the number always has two decimals when
    // the pattern is applied.
    return u"("_qs + QString::number(tsubo, 'f', 2).remove(QRegularExpression(u"\\.?0+$"_qs)) + u"坪)"_qs;
}

// Runs on any change of a photo ribbon, whether by the user or by code, and keeps caption, colour
// and stored flag together. Indexes 4 to 8 map to slots 0 to 4, so ribbon 6 sets slot 2.
void fTouMast::spHP_Click(int index) {
    auto* ribbon = ctl<QToolButton>(u"spHP"_qs, index);
    const bool on = ribbon->isChecked();
    ribbon->setText(on ? u"公開"_qs : u"非公開"_qs);
    paintRibbon(ribbon, on ? kPublished : kUnpublished);
    if (index >= 4 && index <= 8)
        PhotoHpFlags[std::size_t(index - 4)] = on;
}

void fTouMast::rbnHpUp_Click() {
    auto* toggle = ctl<QToolButton>(u"rbnHpUp"_qs);
    const auto redraw = [toggle] {
        toggle->setText(toggle->isChecked() ? u"ＨＰ公開"_qs : u"ＨＰ未公開"_qs);
        paintRibbon(toggle, toggle->isChecked() ? kPublished : kUnpublished);
    };
    // Drawn before the question, because the message uses the button's caption and has to name the
    // state the user is switching to.
    redraw();
    // Only switching off by the user is confirmed. Switching on needs no answer, and the guard
    // marks changes made by code.
    if (m_hpUpGuard || toggle->isChecked())
        return;
    const int answer = MsgBox::show(u"この物件を"_qs + toggle->text() + u"にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。"_qs,
                                    MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"HP公開"_qs, this);
    if (answer == MsgBox::vbYes) {
        // Each ribbon that is still on emits toggled here, so spHP_Click updates its caption,
        // colour and PhotoHpFlags entry.
        for (int i = 4; i <= 8; ++i)
            ctl<QToolButton>(u"spHP"_qs, i)->setChecked(false);
        return;
    }
    m_hpUpGuard = true;
    // "No" puts the toggle back on, and it is drawn again since the caption and colour already
    // show the unpublished state.
    toggle->setChecked(true);
    redraw();
    m_hpUpGuard = false;
}

void fTouMast::ShowHpUp(bool published) {
    // Set in code: only the caption and colour follow, nothing is asked.
    m_hpUpGuard = true;
    ctl<QToolButton>(u"rbnHpUp"_qs)->setChecked(published);
    // Called directly because setChecked does not emit clicked, so the caption and colour would
    // otherwise stay as they were.
    rbnHpUp_Click();
    m_hpUpGuard = false;
}

// Polling replaces signals from the places that change the member list or the number. In mode 0
// the operation button needs at least one member row below the header; otherwise it needs a
// building number in the box.
void fTouMast::IntervalPoll() {
    TouPhotoShow();
    const bool enable = TouEditMode == 0 ? m_memberGrid->Rows() > 1
                                         : !ctl<VbTextBox>(u"txtTouNo"_qs)->text().isEmpty();
    ctl(u"pbOperation"_qs)->setEnabled(enable);
}
