// The display settings tab of the website basic settings window: the four panels
// (stations, featured categories, search-condition pages, areas) over one kind choice,
// the station grid over the working station table, the featured grids with their name
// box, the kind grid and the CSV export of the featured and search-condition lists.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "webui/settings/DisplayCell.h"
#include "webui/settings/fInfoHp.h"
#include "ui/WaitPointer.h"

namespace {

// The savers in this file take a cell as shown when its text equals kShown exactly, so this must
// stay the text DisplayCell puts into a cell that is switched on. Other text, an empty cell
// included, is saved as not shown.
const QString kShown = QStringLiteral("表示");
const QString kHidden = QStringLiteral("非表示");
// Serves as column key and caption at once; the station and featured grids find their display
// column by it through ColIndex, so their columns can be moved without touching the click and save
// code.
const QString kDisplayKey = QStringLiteral("HP表示");
constexpr int kRowTwips = 300;
constexpr int kAlignLeft = 1;
constexpr int kAlignCentre = 4;

void setDisplayCell(FlexGrid* grid, int row, int col, bool shown) {
    DisplayCell::set(grid, row, col, shown);
}
bool toggleDisplayCell(FlexGrid* grid, int row, int col) {
    return DisplayCell::toggle(grid, row, col);
}

// The caption row counts as a row, so setRows(1) gives an empty grid and data begins at row 1.
// Column 0 is the number column set up here from firstCaption and firstWidth; the columns list
// therefore starts at grid column 1. In VsSyubetu its second entry, HP表示, is column 2.
FlexGrid* makeGrid(const QString& name, QWidget* parent, const QString& firstCaption, int firstWidth,
                   const QList<FlexGridModel::Column>& columns) {
    auto* g = new FlexGrid(name, parent);
    g->setColumns(columns);
    g->setRows(1);
    g->setTextMatrix(0, 0, firstCaption);
    g->setColWidth(0, firstWidth);
    g->setRowHeight(-1, kRowTwips);
    g->setSelectionMode(FlexGrid::SelFree);
    return g;
}
// The caption is centred whatever the alignment of the cells. A hidden column still holds text
// that can be read by its key, which is how the station grid carries 駅番号.
FlexGridModel::Column column(const QString& key, const QString& caption, int width, int alignment,
                             bool hidden = false) {
    FlexGridModel::Column c;
    c.key = key;
    c.caption = caption;
    c.width = width;
    c.alignment = alignment;
    c.fixedAlignment = kAlignCentre;
    c.hidden = hidden;
    return c;
}

// Kind k's flag: 0 HP表示, 1 HP表示J, any other HP表示P.
int kindIndex(int k) {
    return k == 0 ? 0 : k == 1 ? 1 : 2;
}

// A CSV field of the display lists: quoted (quotes doubled) only when it holds a comma,
// a double quote or a line break.
QString csvField(const QString& text, bool quoteAlways) {
    const bool quote = quoteAlways || text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
                       text.contains(u'\r');
    if (!quote)
        return text;
    QString q = text;
    // Inner quotes are doubled before the outer pair goes on, or the outer ones would be doubled
    // as well: 5"x becomes "5""x".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

// chkNoMake, chkKiboEnsenMake, chkSearchList and chkAreaList are looked up by name, so they must
// be made before this runs: the first two move into the panel, the other two switch a panel
// button. Blocks are added at layout->rowCount(), which puts them below whatever the page already
// holds.
void fInfoHp::buildDisplayTab(QWidget* page, QGridLayout* layout) {
    // Kinds the website covers.
    auto* kinds = new QGroupBox(QStringLiteral("種別HP表示設定"), page);
    auto* kindLayout = new QVBoxLayout(kinds);
    VsSyubetu = makeGrid(QStringLiteral("VsSyubetu"), kinds, QString(), 420,
                         {column(QStringLiteral("種別"), QStringLiteral("種別"), 7005, kAlignLeft),
                          column(kDisplayKey, kDisplayKey, 1200, kAlignCentre)});
    // The caption row and one row for each of the three kinds. The saver below,
    // LoadKindDisplayGrid and VsSyubetu_Click address rows and the display column by number, so
    // the order here is fixed.
    VsSyubetu->setRows(4);
    VsSyubetu->setMinimumHeight(110);
    kindLayout->addWidget(VsSyubetu);
    layout->addWidget(kinds, layout->rowCount(), 0, 1, 2);

    // The four panel buttons over the pages of ssattb.
    auto* buttons = new QHBoxLayout;
    const QStringList captions{QStringLiteral(" 駅表示設定"), QStringLiteral(" 特選表示設定"),
                               QStringLiteral("検索条件表示設定"), QStringLiteral("エリア表示設定")};
    // Button i opens page i of ssattb. These captions, the addTab calls below and the titles in
    // ssMode_Click must keep the same order: stations, featured, search conditions, areas.
    for (int i = 0; i < 4; ++i) {
        ssMode[std::size_t(i)] = new QPushButton(captions[i], page);
        ssMode[std::size_t(i)]->setObjectName(QStringLiteral("ssMode(%1)").arg(i));
        buttons->addWidget(ssMode[std::size_t(i)]);
        connect(ssMode[std::size_t(i)], &QPushButton::clicked, this, [this, i] { ssMode_Click(i); });
    }
    layout->addLayout(buttons, layout->rowCount(), 0, 1, 2);

    frmStaition = new QGroupBox(QStringLiteral("駅HP表示設定"), page);
    frmStaition->setObjectName(QStringLiteral("frmStaition"));
    auto* frame = new QGridLayout(frmStaition);
    CombMode = new QComboBox(frmStaition);
    CombMode->setObjectName(QStringLiteral("CombMode"));
    // The position in this list is the kind number: it picks the station flag and the grid of
    // VsTokusen and VsSearch, so entries cannot be reordered alone.
    CombMode->addItems({QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")});
    frame->addWidget(CombMode, 0, 0);
    pbCSV = new QPushButton(QStringLiteral("CSV出力"), frmStaition);
    pbCSV->setObjectName(QStringLiteral("pbCSV"));
    // Starts hidden because the station panel comes first; ssMode_Click shows it for the two
    // panels that can be exported.
    pbCSV->hide();
    frame->addWidget(pbCSV, 0, 1);
    // The two list options join the panel; their frame stays empty and hidden.
    if (QCheckBox* noMake = ctl<QCheckBox>(QStringLiteral("chkNoMake"))) {
        // The old frame has to be hidden before the box is moved: addWidget gives the box a new
        // parent, and parentWidget() would then be the station panel itself.
        noMake->parentWidget()->hide();
        frame->addWidget(noMake, 0, 2);
    }
    ssattb = new QTabWidget(frmStaition);
    ssattb->setObjectName(QStringLiteral("ssattb"));
    // With the bar hidden, pages change through ssMode_Click, which keeps title, button colours
    // and the CSV button in step with the page.
    ssattb->tabBar()->hide();
    frame->addWidget(ssattb, 1, 0, 1, 4);
    layout->addWidget(frmStaition, layout->rowCount(), 0, 1, 2);

    // Stations.
    auto* stations = new QWidget;
    auto* st = new QGridLayout(stations);
    st->addWidget(new QLabel(QStringLiteral("沿線リスト"), stations), 0, 0);
    CobEnsen = new VbComboBox(stations);
    CobEnsen->setObjectName(QStringLiteral("CobEnsen"));
    CobEnsen->setMaxVisibleItems(16);
    st->addWidget(CobEnsen, 0, 1);
    auto* allUp = new QPushButton(QStringLiteral(" 全て表示"), stations);
    allUp->setObjectName(QStringLiteral("pbAllUp"));
    auto* allNonUp = new QPushButton(QStringLiteral("全て非表示"), stations);
    allNonUp->setObjectName(QStringLiteral("pbAllNonUp"));
    st->addLayout(bulkButtonColumn(allUp, allNonUp), 1, 2);
    // The hidden 駅番号 column ties a grid row to its row in m_stations: the click and bulk handlers
    // read the number from there, since the visible No is just a running count within the line.
    VsEnsen = makeGrid(QStringLiteral("VsEnsen"), stations, QStringLiteral("No"), 495,
                       {column(QStringLiteral("駅名"), QStringLiteral("駅名"), 4500, kAlignLeft),
                        column(kDisplayKey, kDisplayKey, 900, kAlignCentre),
                        column(QStringLiteral("駅番号"), QStringLiteral("駅番号"), 900, kAlignCentre, true)});
    VsEnsen->setColAlignment(0, kAlignCentre);
    VsEnsen->setFixedHeight(kDisplayGridTwips / TwipsPerPixel);
    st->addWidget(VsEnsen, 1, 0, 1, 2);
    st->setColumnStretch(1, 1);
    // This box was made in the frame hidden above, so it would not be seen unless it moved to the
    // station page.
    if (QCheckBox* kibo = ctl<QCheckBox>(QStringLiteral("chkKiboEnsenMake")))
        st->addWidget(kibo, 2, 0, 1, 3);
    ssattb->addTab(stations, QStringLiteral("駅"));
    // activated comes from a choice by the user and not from filling the list or setting its index
    // in code, so loading does not start this handler.
    connect(CobEnsen, &QComboBox::activated, this, [this](int) { ShowLineStations(ShownLineOrder()); });
    connect(VsEnsen, &FlexGrid::Click, this, &fInfoHp::VsEnsen_Click);
    connect(allUp, &QPushButton::clicked, this, [this] { SetAllStations(true); });
    connect(allNonUp, &QPushButton::clicked, this, [this] { SetAllStations(false); });

    // Featured categories.
    auto* featured = new QWidget;
    auto* ft = new QGridLayout(featured);
    auto* allSyuUp = new QPushButton(QStringLiteral(" 全て表示"), featured);
    allSyuUp->setObjectName(QStringLiteral("pbAllSyuHpUp"));
    auto* allSyuNonUp = new QPushButton(QStringLiteral("全て非表示"), featured);
    allSyuNonUp->setObjectName(QStringLiteral("pbAllNonSyuHpUp"));
    ft->addLayout(bulkButtonColumn(allSyuUp, allSyuNonUp), 1, 1);
    // The three grids, one for each kind, share one layout cell. Kind 0 starts visible, and
    // ShowFeaturedDisplayGrid swaps them when the kind changes.
    for (int k = 0; k < 3; ++k) {
        FlexGrid* g =
            makeGrid(QStringLiteral("VsTokusen(%1)").arg(k), featured, QStringLiteral("No"), 495,
                     {column(QStringLiteral("特選"), QStringLiteral("特選"), 2745, kAlignLeft),
                      column(QStringLiteral("ファイル名"), QStringLiteral("ファイル名"), 2355, kAlignCentre),
                      column(kDisplayKey, kDisplayKey, 900, kAlignCentre)});
        g->setVisible(k == 0);
        g->setFixedHeight(kDisplayGridTwips / TwipsPerPixel);
        ft->addWidget(g, 1, 0);
        VsTokusen[std::size_t(k)] = g;
        connect(g, &FlexGrid::Click, this, [this, k] { VsTokusen_Click(k); });
        // A scroll either way leaves the name box off its cell: it goes.
        for (QScrollBar* bar : {g->verticalScrollBar(), g->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &fInfoHp::hideNameBox);
    }
    ft->setColumnStretch(0, 1);
    // The name box belongs to no layout. VsTokusen_Click lays it over the clicked file name cell,
    // and as a child of the page it does not move when the grid scrolls.
    txtFileName = new VbTextBox(QStringLiteral("txtFileName"), featured);
    txtFileName->hide();
    connect(txtFileName, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == VbKeys::vbKeyReturn)
            CheckPageFileName();
    });
    // Leaving the box commits the name just as Return does. The guard matters after a successful
    // check: CheckPageFileName has then cleared the text and the edit position, so the focus loss
    // caused by hiding the box does not start a second check.
    connect(txtFileName, &VbTextBox::LostFocus, this, [this] {
        if (!txtFileName->text().isEmpty() && m_editRow > 0 && m_editCol > 0)
            CheckPageFileName();
    });
    ssattb->addTab(featured, QStringLiteral("特選"));
    connect(allSyuUp, &QPushButton::clicked, this, [this] { SetAllFeaturedDisplay(true); });
    connect(allSyuNonUp, &QPushButton::clicked, this, [this] { SetAllFeaturedDisplay(false); });

    // Search-condition pages and areas.
    auto* search = new QWidget;
    search->setObjectName(QStringLiteral("ssattbSearch"));
    // Constructing the layout with the page as parent installs it there, so the build method that
    // follows finds a page with its layout and the pointer need not be kept.
    new QGridLayout(search);
    buildSearchPage(search);
    ssattb->addTab(search, QStringLiteral("検索条件"));
    auto* areas = new QWidget;
    areas->setObjectName(QStringLiteral("ssattbArea"));
    new QGridLayout(areas);
    buildAreaDisplayPage(areas);
    ssattb->addTab(areas, QStringLiteral("エリア"));

    connect(CombMode, &QComboBox::activated, this, &fInfoHp::CombMode_Click);
    connect(VsSyubetu, &FlexGrid::Click, this, &fInfoHp::VsSyubetu_Click);
    connect(pbCSV, &QPushButton::clicked, this, &fInfoHp::pbCSV_Click);
    // The search-condition and area panels follow their options.
    // Unticking the search-condition lists first goes back to the station panel, as its
    // button does, so their panel is never left shown with its button off.
    if (QCheckBox* search = ctl<QCheckBox>(QStringLiteral("chkSearchList")))
        connect(search, &QCheckBox::toggled, this, [this](bool on) {
            if (!on)
                ssMode_Click(0);
            ssMode[2]->setEnabled(on);
        });
    if (QCheckBox* area = ctl<QCheckBox>(QStringLiteral("chkAreaList")))
        connect(area, &QCheckBox::toggled, ssMode[3], &QWidget::setEnabled);
    m_savers << [this] {
        // Both categories of a kind follow its cell.
        const bool living = VsSyubetu->TextMatrix(1, 2) == kShown;
        const bool business = VsSyubetu->TextMatrix(2, 2) == kShown;
        // Rows 表示, 非表示, 表示 give {true, true, false, false, true}. LoadKindDisplayGrid reads
        // entries 0, 2 and 4 back, so the second entry of a pair takes the value of the first.
        HpGeneralSetting.Visible = {living, living, business, business,
                                    VsSyubetu->TextMatrix(3, 2) == kShown};
    };
    // Loaders run in the order they were registered, so the two check boxes from the general tab
    // already show their stored values when they are read here. Opening panel 0 last also sets the
    // title, colours and CSV button for the first display.
    m_loaders << [this] {
        ssMode[2]->setEnabled(ctl<QCheckBox>(QStringLiteral("chkSearchList"))->isChecked());
        ssMode[3]->setEnabled(ctl<QCheckBox>(QStringLiteral("chkAreaList"))->isChecked());
        ssMode_Click(0);
    };
}

// Gives kind 0 while CombMode has not been made yet.
int fInfoHp::currentKind() const {
    return CombMode ? CombMode->currentIndex() : 0;
}

// The one place that changes panel: page, frame title, button colours and CSV button are set
// together. An index outside 0 to 3 is ignored, which also keeps the captions array within its
// bounds.
void fInfoHp::ssMode_Click(int index) {
    static const char16_t* const captions[4] = {u"駅HP表示設定", u"特選HP表示設定", u"検索条件HP表示設定",
                                                u"エリアHP表示設定"};
    if (index < 0 || index > 3)
        return;
    ssattb->setCurrentIndex(index);
    frmStaition->setTitle(QString::fromUtf16(captions[index]));
    for (int i = 0; i < 4; ++i)
        VbControl::setBackColor(ssMode[std::size_t(i)],
                                i == index ? VbControl::bgr(128, 255, 255) : VbControl::bgr(255, 255, 192));
    pbCSV->setVisible(index == 1 || index == 2);
}

// Refreshes what depends on the kind: the stations of the line now chosen, and the featured, area
// and search grids. Nothing is saved on the way, because station changes are already in m_stations
// and the other kinds' grids keep their cells while hidden.
void fInfoHp::CombMode_Click() {
    if (!Loaded())
        return;
    const int k = currentKind();
    // The box lies over a cell of the grid that is about to be hidden, so it has to go first.
    hideNameBox();
    ShowLineStations(ShownLineOrder());
    ShowFeaturedDisplayGrid(k);
    ShowAreaDisplayGrid(k);
    for (int i = 0; i < 3; ++i)
        VsSearch[std::size_t(i)]->setVisible(i == kindIndex(k));
}

// ---- stations

void fInfoHp::LoadStationTables(ldb::Database& db) {
    m_stations.load(db);
}

// Returns the line's position in ConfigSetting.Ensen held as item data, not the position in the
// list, since unnamed lines are left out of the list. The result is -1 with no selection and for
// the 未設定 entry.
int fInfoHp::ShownLineOrder() const {
    const int at = CobEnsen->currentIndex();
    const QVariant order = at >= 0 ? CobEnsen->itemData(at) : QVariant();
    return order.isValid() ? order.toInt() : -1;
}

// Rebuilds the grid from m_stations for one line and the current kind. The grid is only a view:
// clicks write to the table as well, so changes survive a switch to another line or kind and back.
void fInfoHp::ShowLineStations(int line) {
    const int kind = kindIndex(currentKind());
    const QList<int> rows = m_stations.rowsOfLine(line);
    VsEnsen->setRedraw(0);
    VsEnsen->setRows(1 + int(rows.size()));
    const int name = VsEnsen->ColIndex(QStringLiteral("駅名"));
    const int shown = VsEnsen->ColIndex(kDisplayKey);
    const int no = VsEnsen->ColIndex(QStringLiteral("駅番号"));
    for (int m = 1; m <= rows.size(); ++m) {
        // Grid rows count from 1 and the list of table rows from 0: with rows {7, 9}, grid row 2
        // shows table row 9.
        const StationDisplayTable::Row& r = m_stations.rows()[rows[m - 1]];
        VsEnsen->setTextMatrix(m, 0, QString::number(m));
        VsEnsen->setTextMatrix(m, name, r.name);
        VsEnsen->setTextMatrix(m, no, QString::number(r.stationNo));
        setDisplayCell(VsEnsen, m, shown, r.shown[std::size_t(kind)]);
    }
    // Set after setRows, as -1 stands for every row and the rows just added need the height too.
    VsEnsen->setRowHeight(-1, kRowTwips);
    VsEnsen->setRedraw(1);
    VsEnsen->Select(0, 0);
}

void fInfoHp::VsEnsen_Click() {
    // The clicked cell (a click on a caption or the corner is on none).
    const int shown = VsEnsen->ColIndex(kDisplayKey);
    const int row = VsEnsen->MouseRow();
    if (VsEnsen->MouseCol() != shown || CobEnsen->count() < 1 || row < 1 || row >= VsEnsen->Rows())
        return;
    // The toggle returns the new state, and the same value goes into m_stations. Station number
    // and line order together identify the table row, so both are passed to find.
    const bool now = toggleDisplayCell(VsEnsen, row, shown);
    const int at =
        m_stations.find(VsEnsen->TextMatrix(row, VsEnsen->ColIndex(QStringLiteral("駅番号"))).toLongLong(),
                        ShownLineOrder());
    m_stations.setShown(at, kindIndex(currentKind()), now);
}

// Works on the rows in the grid, so it changes the line shown and the current kind; other lines
// and the other kinds' flags keep their values.
void fInfoHp::SetAllStations(bool shown) {
    if (CobEnsen->count() < 1)
        return;
    const int col = VsEnsen->ColIndex(kDisplayKey);
    const int no = VsEnsen->ColIndex(QStringLiteral("駅番号"));
    const int kind = kindIndex(currentKind());
    for (int row = 1; row < VsEnsen->Rows(); ++row) {
        setDisplayCell(VsEnsen, row, col, shown);
        m_stations.setShown(
            m_stations.find(VsEnsen->TextMatrix(row, no).toLongLong(), ShownLineOrder()), kind,
            shown);
    }
    VsEnsen->Select(0, 0);
}

// ---- featured categories

void fInfoHp::LoadFeaturedDisplayGrid(ldb::Database& db) {
    CobEnsen->clear();
    // An entry carries its line's display order (its cache position): unnamed places are
    // skipped, not renumbered.
    for (int i = 0; i < ConfigSetting.Ensen.size(); ++i)
        if (!ConfigSetting.Ensen[i].Name.isEmpty())
            CobEnsen->addItem(ConfigSetting.Ensen[i].Name, i);
    // The placeholder keeps the list from being empty, and its -1 is the value ShownLineOrder also
    // gives for no line.
    if (CobEnsen->count() == 0)
        CobEnsen->addItem(QStringLiteral("未設定"), -1);
    for (int k = 0; k < 3; ++k) {
        FlexGrid* g = VsTokusen[std::size_t(k)];
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT 特選名称, ファイル名, HP表示 FROM 特選マスタ WHERE 切替フラグ=? ORDER BY 特選No ASC"),
            ldb::RecordsetKind::Snapshot, 0, {k});
        const int name = g->ColIndex(QStringLiteral("特選"));
        const int file = g->ColIndex(QStringLiteral("ファイル名"));
        const int shown = g->ColIndex(kDisplayKey);
        g->setRedraw(0);
        g->setRows(1);
        // The grid grows by one row for each record, so the number of records need not be known
        // beforehand; with no records just the caption row is left.
        for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
            g->setRows(n + 1);
            g->setTextMatrix(n, 0, QString::number(n));
            g->setTextMatrix(n, name, rs[u"特選名称"].text());
            g->setTextMatrix(n, file, rs[u"ファイル名"].text());
            const ldb::Field f = rs[u"HP表示"];
            // each row's display cell becomes the current cell in turn: the last row's stays current
            g->Select(n, shown);
            // A null flag counts as not shown, and it is tested before the value is converted.
            setDisplayCell(g, n, shown, !f.isNull() && f.toBool());
        }
        g->setRowHeight(-1, kRowTwips);
        g->setRedraw(1);
    }
}

void fInfoHp::ShowFeaturedDisplayGrid(int kind) {
    for (int i = 0; i < 3; ++i)
        VsTokusen[std::size_t(i)]->setVisible(i == kindIndex(kind));
}

// Covers the name boxes of both list panels. The null tests matter while the tab is being built:
// the featured scroll bars are connected to this before txtFileName exists.
void fInfoHp::hideNameBox() {
    if (txtFileName && txtFileName->isVisible())
        txtFileName->hide();
    if (txtFileNameS && txtFileNameS->isVisible())
        txtFileNameS->hide();
}

// Remembers the clicked cell in m_editGrid, m_editRow and m_editCol, which CheckPageFileName later
// writes to. A click on the caption row or outside the cells clears them, so no later check can
// hit an old cell. On the file name column the box opens with the cell's text, on the display
// column the flag toggles, and elsewhere the box just closes.
void fInfoHp::VsTokusen_Click(int kind) {
    FlexGrid* g = VsTokusen[std::size_t(kind)];
    if (g->MouseCol() < 0 || g->MouseRow() <= 0) {
        hideNameBox();
        m_editGrid = nullptr;
        m_editRow = m_editCol = 0;
        return;
    }
    m_editGrid = g;
    m_editRow = g->Row();
    m_editCol = g->Col();
    if (m_editCol == g->ColIndex(QStringLiteral("ファイル名"))) {
        txtFileName->setText(g->TextMatrix(m_editRow, m_editCol));
        // The grid's model leaves out the caption row and number column, so grid cell (3, 2) is
        // model index (2, 1). The rectangle is relative to the viewport and has to be mapped to
        // the box's parent before it can place the box.
        const QRect cell = g->visualRect(g->model()->index(m_editRow - 1, m_editCol - 1));
        const QPoint at = g->viewport()->mapTo(txtFileName->parentWidget(), cell.topLeft());
        txtFileName->setGeometry(at.x(), at.y(), cell.width(), 20);
        txtFileName->show();
        txtFileName->raise();
        txtFileName->setFocus();
    } else if (m_editCol == g->ColIndex(kDisplayKey)) {
        hideNameBox();
        toggleDisplayCell(g, m_editRow, m_editCol);
    } else {
        hideNameBox();
    }
}

// Unlike the stations, these lists have no working table: the cells themselves hold the state
// until SaveFeaturedDisplay reads them. Only the grid of the current kind is changed.
void fInfoHp::SetAllFeaturedDisplay(bool show) {
    FlexGrid* g = VsTokusen[std::size_t(kindIndex(currentKind()))];
    const int col = g->ColIndex(kDisplayKey);
    for (int row = 1; row < g->Rows(); ++row)
        setDisplayCell(g, row, col, show);
    g->Select(0, 0);
}

// Returns true once the name is in its cell. On a refused name it returns false, keeps the box
// open with the focus and leaves the edit position set, so the user can correct the text and the
// check runs again for the same cell.
bool fInfoHp::CheckPageFileName() {
    if (!m_editGrid || m_editRow <= 0 || m_editCol <= 0)
        return false;
    const QString t = txtFileName->text();
    // Replacing the forbidden characters is used purely as a test: any difference from the typed
    // text means it held at least one, and the replaced text is thrown away.
    if (mShellKt::ReplaceFileNameChars(t, 0, QStringLiteral(" ")) != t) {
        MsgBox::show(QStringLiteral("フォルダ名に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\""),
                     MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("フォルダ名使用不可"), this);
        txtFileName->setFocus();
        return false;
    }
    bool used = false;
    // A name has to be unique across the featured and search-condition grids of all kinds. The
    // cell being edited is skipped, so confirming an unchanged name is not reported as a
    // duplicate. The comparison is case-sensitive.
    for (FlexGrid* g : VsTokusen) {
        const int file = g->ColIndex(QStringLiteral("ファイル名"));
        for (int row = 1; row < g->Rows() && !used; ++row)
            used = !(g == m_editGrid && row == m_editRow) && g->TextMatrix(row, file) == t;
    }
    for (FlexGrid* g : VsSearch) {
        const int file = g->ColIndex(QStringLiteral("ファイル名"));
        for (int row = 1; row < g->Rows() && !used; ++row)
            used = g->TextMatrix(row, file) == t;
    }
    if (used) {
        MsgBox::show(
            QStringLiteral("既に同じ名前のファイル名が存在します。\r\n違うファイル名に変更してください。"),
            MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("同一ファイル名使用不可"), this);
        txtFileName->setFocus();
        return false;
    }
    // The edit position is copied and cleared before the box is emptied and hidden, because hiding
    // it can raise LostFocus, whose handler looks at these members.
    FlexGrid* g = m_editGrid;
    const int row = m_editRow, col = m_editCol;
    m_editGrid = nullptr;
    m_editRow = m_editCol = 0;
    g->setTextMatrix(row, col, t);
    txtFileName->clear();
    txtFileName->hide();
    return true;
}

// File names come from storedPageFileNames by grid and row, the display flags from the cell text.
// Grid row n is written to 特選No n - 1, so row 1 updates number 0; this relies on the rows standing
// in 特選No order as loaded.
void fInfoHp::SaveFeaturedDisplay(ldb::Database& db) {
    const auto names = storedPageFileNames();
    for (int k = 0; k < 3; ++k) {
        const FlexGrid* g = VsTokusen[std::size_t(k)];
        const int shown = g->ColIndex(kDisplayKey);
        for (int n = 1; n < g->Rows(); ++n)
            db.execute(QStringLiteral(
                           "UPDATE 特選マスタ SET ファイル名=?, HP表示=? WHERE 切替フラグ=? AND 特選No=?"),
                       {names.value({g, n}), g->TextMatrix(n, shown) == kShown, k, n - 1});
    }
}

// ---- kinds

void fInfoHp::LoadKindDisplayGrid() {
    VsSyubetu->setRows(4);
    const auto& kinds = ConfigSetting.Syubetu;
    const QString labels[3] = {
        QStringLiteral("居住用(") + kinds[0].SyumokuName[0] + u'・' + kinds[0].SyumokuName[1] + u')',
        QStringLiteral("事業用(") + kinds[1].SyumokuName[0] + u'・' + kinds[1].SyumokuName[1] + u')',
        QStringLiteral("駐車場")};
    // One entry stands for each pair: 0 for living, 2 for business, and 4 for parking, which has
    // no partner.
    const bool flags[3] = {HpGeneralSetting.Visible[0], HpGeneralSetting.Visible[2],
                           HpGeneralSetting.Visible[4]};
    for (int r = 1; r <= 3; ++r) {
        VsSyubetu->setTextMatrix(r, 0, QString::number(r));
        VsSyubetu->setTextMatrix(r, 1, labels[r - 1]);
        // each kind's display cell becomes the current cell in turn: row 3's stays current
        VsSyubetu->Select(r, 2);
        setDisplayCell(VsSyubetu, r, 2, flags[r - 1]);
    }
    VsSyubetu->setRowHeight(-1, kRowTwips);
}

void fInfoHp::VsSyubetu_Click() {
    // The mouse position rules out clicks on the captions and the number column, which can leave
    // the current cell on a display cell that was not clicked.
    if (VsSyubetu->MouseRow() <= 0 || VsSyubetu->MouseCol() <= 0)
        return;
    if (VsSyubetu->Col() == 2 && VsSyubetu->Row() > 0)
        toggleDisplayCell(VsSyubetu, VsSyubetu->Row(), 2);
}

// ---- CSV

void fInfoHp::WriteDisplayListCsv(const QString& path, const FlexGrid& grid) {
    QString out;
    // Starts at row 0 so the captions become the first line, with their fields quoted in every
    // case. Column 0, the running number, and hidden columns are left out. A data line with plain
    // values reads name,file,表示.
    for (int row = 0; row < grid.Rows(); ++row) {
        QStringList fields;
        for (int col = 1; col < grid.Cols(); ++col)
            if (!grid.ColHidden(col))
                fields << csvField(grid.TextMatrix(row, col), row == 0);
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    SafeFile::write(AppEnv::nativePath(path), TextCodec::toCp932(out),
                    QStringLiteral("fInfoHp.WriteDisplayListCsv"));
}

// Exports the grid of the current kind on the panel shown. The button is visible on pages 1 and 2
// alone, so a page other than 1 means the search-condition list.
void fInfoHp::pbCSV_Click() {
    const bool featured = ssattb->currentIndex() == 1;
    const int k = kindIndex(currentKind());
    const FlexGrid* grid = featured ? VsTokusen[std::size_t(k)] : VsSearch[std::size_t(k)];
    // One row means captions and no data; the user is told so before a file name is asked for.
    if (grid->Rows() <= 1) {
        MsgBox::show(QStringLiteral("データがありません。"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                     QStringLiteral("データなし"), this);
        return;
    }
    const QString proposed =
        Clock::today().toString(QStringLiteral("yyMMdd")) + QStringLiteral("【 ") + CombMode->currentText() +
        (featured ? QStringLiteral(" 】特選表示一覧.csv") : QStringLiteral(" 】-検索条件表示一覧.csv"));
    const QString path = FileChooser::saveFile(
        {.title = QStringLiteral("ＣＳＶファイルを保存"),
         .folder = AppEnv::appPath(QStringLiteral("Output")),
         .fileName = proposed,
         .filter = QStringLiteral("ＣＳＶファイル (*.csv);;テキストファイル（*.txt） (*.txt)"),
         .defaultSuffix = QStringLiteral("csv")},
        this);
    if (path.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();
    WaitPointer wait;
    try {
        WriteDisplayListCsv(path, *grid);
    } catch (const std::exception& e) {
        // The wait pointer is released before the message opens, so the user does not answer it
        // under a busy cursor.
        wait.release();
        showError(e, {.title = QStringLiteral("エラー情報"),
                      .numberLabel = QStringLiteral("ErrNo："),
                      .parent = this});
        return;
    }
}
