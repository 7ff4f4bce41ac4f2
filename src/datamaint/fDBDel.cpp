// fDBDel: the controls, the opening, the tabs, the kind box, the layout and the close
// of the data maintenance window.

#include "datamaint/fDBDel.h"
#include "datamaint/fDBDel_setup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QRegularExpression>
#include <algorithm>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/cFolderDialog.h"
#include "core/input/cTabOrder.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/settings/fMailDelsetRequest.h"
#include "maintenance/fTouDelsetRequest.h"
#include "property/maintenance/fZeikinSetRequest.h"
#include "datamaint/tax/fTaxChangeRequest.h"
#include "schedule/delete/fSchedulDelSetRequest.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/search/IEstSrch.h"
#include "property/evaluation/cEvaluation.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/FormIcon.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"
#include <QAction>
#include <QMenu>
#include "ui/WindowRegistry.h"

namespace {

// The window in use, set by the constructor; QPointer turns null by itself when that window is
// destroyed.
QPointer<fDBDel> g_instance;
const QString kCaption = QStringLiteral("データメンテ");

// Returns its argument so that creating and naming fit in one expression. The names carry
// function: EditMode, LayoutControls and others find their controls by name, so a name changed
// here must be changed there too.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Forms the name of one control in a numbered group: element("pbDel", 2) gives pbDel(2).
QString element(const QString& name, int i) { return name + u'(' + QString::number(i) + u')'; }

// Kind colours: 0 light green, 1 light orange, 2 light blue, others light yellow.
unsigned int kindColour(int kind) {
    // Kinds 0 to 2 take their own row. Anything else takes row 3, including 3 itself and the -1 of
    // a box without a selection.
    static const int colours[][3] = {{192, 255, 192}, {255, 224, 192}, {192, 192, 255}, {255, 255, 192}};
    const int* c = colours[kind >= 0 && kind < 3 ? kind : 3];
    return VbControl::bgr(c[0], c[1], c[2]);
}

// Twips of the layout (15 twips a pixel).
constexpr int twips(int px) { return px * 15; }
// Integer division drops the remainder: 13500 twips give 900 px, 9900 give 660, and 345 give 23.
constexpr int pixels(int tw) { return tw / 15; }

} // namespace

// Brings the existing window forward when there is one; the syubetu passed in is then not used. A
// window that has run Form_Unload may still exist until Qt deletes it, so m_unloaded is tested too
// and a new window is made instead.
fDBDel* fDBDel::Open(QWidget* menu, int syubetu) {
    if (g_instance && !g_instance->m_unloaded) {
        if (g_instance->isMinimized())
            g_instance->showNormal();
        g_instance->show();
        g_instance->raise();
        g_instance->activateWindow();
        return g_instance;
    }
    auto* w = new fDBDel;
    w->m_menu = menu;
    // Set before Form_Load, which keeps this kind as the opening kind and runs the first property
    // list with it.
    w->setSyubetu(syubetu);
    w->Form_Load();
    return w;
}

fDBDel* fDBDel::instance() { return g_instance.data(); }

fDBDel::fDBDel(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fDBDel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    // A new window takes the pointer over even while an earlier one is still waiting to be
    // deleted.
    g_instance = this;
    buildUi();
}

// Covers a window destroyed without a close event. The flag keeps Form_Unload from running twice
// and so Unloaded from being emitted twice.
fDBDel::~fDBDel() {
    if (!m_unloaded)
        Form_Unload();
}

// Tabs count from 1 here and in SelectTab, from 0 in Qt; with no current tab the result is 0.
int fDBDel::TabIndex() const { return m_tabs->currentIndex() + 1; }

void fDBDel::SelectTab(int index) { m_tabs->setCurrentIndex(index - 1); }

// Tab numbers and array indexes differ. The arrays hold property 0, agent 1 and customer 2, while
// the tabs run property 1, customer 2, agent 3. The database tab, 4, has no grid and gives null.
FlexGrid* fDBDel::gridOf(int tab) const {
    switch (tab) {
    case 1: return m_grids[0];
    case 2: return m_grids[2];
    case 3: return m_grids[1];
    default: return nullptr;
    }
}

// ---- controls

void fDBDel::buildUi() {
    buildColumnMenu();
    // Filled before the tabs are built, because buildRecordTab already calls paintRunButton. That
    // method looks pictures up by these exact texts, which are also the button's captions.
    m_ilsDBMtn = std::make_unique<ImageList>();
    m_ilsDBMtn->add(QStringLiteral("削除実行"), style()->standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16));
    m_ilsDBMtn->add(QStringLiteral("一括編集"), style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    // The whole window, frame included, stays at least 13500 x 9900 twips.
    WindowFrame::setLeastOuterSize(this, pixels(13500), pixels(9900));
    resize(pixels(13500), pixels(9900));
    auto* end = named(new QPushButton(QStringLiteral("閉じる"), this), QStringLiteral("pbEnd"));
    end->setGeometry(pixels(13500) - 120 - 8, 4, 120, 32);
    connect(end, &QPushButton::clicked, this, &fDBDel::pbEnd_Click);

    m_tabs = named(new QTabWidget(this), QStringLiteral("SSActiveTabs1"));
    m_tabs->setGeometry(8, 40, width() - 16, height() - 48);
    m_tabs->addTab(buildRecordTab(0, QStringLiteral("SSActiveTabPanel1")), QStringLiteral("物件情報"));
    m_tabs->addTab(buildRecordTab(2, QStringLiteral("SSActiveTabPanel2")), QStringLiteral("顧客情報"));
    m_tabs->addTab(buildRecordTab(1, QStringLiteral("SSActiveTabPanel4")), QStringLiteral("業者情報"));
    m_tabs->addTab(buildDatabaseTab(), QStringLiteral("データベース"));
    // Connected only after the tabs are added: QTabWidget emits currentChanged for the first one
    // added, and LayoutControls needs the splitters of all three record tabs.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        LayoutControls();
        // While Form_Load is running, a change of tab lays the controls out but runs no query.
        if (!m_loading)
            TabSwitch();
    });
    m_data = std::make_unique<ldb::DataSource>(this);
    m_data->setObjectName(QStringLiteral("Data1"));
}

// Builds one record tab; e is 0 for property, 1 for agent and 2 for customer, and indexes the
// grid, splitter and count arrays. The splitter's panes are created in the order top, middle,
// lower, and other methods fetch them as widget 0, 1 and 2, so that order must stay.
QWidget* fDBDel::buildRecordTab(int e, const QString& panel) {
    auto* page = named(new QWidget, panel);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    auto* split = named(new QSplitter(Qt::Vertical, page), element(QStringLiteral("SSSplitter1"), e));
    m_splitters[std::size_t(e)] = split;
    box->addWidget(split);

    // ---- top pane: operation mode, condition reset, count and the tab's own filter
    auto* top = named(new QFrame(split), QStringLiteral("Command_Top"));
    // The mode frame starts at 4 and is 52 px high, so 64 keeps it in full view however the
    // splitter is dragged.
    top->setMinimumHeight(64);
    static const char16_t* modeFrames[] = {u"fraOperationMode", u"fraOperationModeG", u"fraOperationModeC"};
    auto* mode = named(new QFrame(top), QString::fromUtf16(modeFrames[e]));
    mode->setFrameShape(QFrame::StyledPanel);
    mode->setGeometry(600, 4, 260, 52);
    (new QLabel(QStringLiteral("操作モード"), mode))->setGeometry(6, 2, 120, 18);
    // A button group is exclusive by default, so checking one mode releases the other and the two
    // are never down together.
    auto* modes = new QButtonGroup(mode);
    static const char16_t* modeButtons[] = {u"rbnOperationMode", u"rbnOperationModeG", u"rbnOperationModeC"};
    for (int m = 0; m < 2; ++m) {
        auto* b = named(new QPushButton(m == 0 ? QStringLiteral("削除") : QStringLiteral("編集"), mode),
                        element(QString::fromUtf16(modeButtons[e]), m));
        b->setCheckable(true);
        b->setGeometry(6 + m * 124, 22, 120, 26);
        modes->addButton(b, m);
        // Checked before the connect below, so rbnOperationMode_Click does not run while this
        // tab's grid and run button are still to be created.
        if (m == 0)
            b->setChecked(true);
        // Every change of the ribbon switches the mode, also one made by a reset or a refill,
        // so the run button's caption always says what it runs.
        connect(b, &QPushButton::toggled, this, [this, e, m](bool on) {
            if (on)
                rbnOperationMode_Click(e, m);
        });
    }
    auto* reset = named(new QPushButton(QStringLiteral(" 条件リセット"), top), element(QStringLiteral("pbConditionReset"), e));
    reset->setGeometry(4, 30, 110, 28);
    reset->setVisible(false);  // every tab opens in delete mode
    connect(reset, &QPushButton::clicked, this, [this, e] {
        // Remembered before the reset, so the list runs again only when the reset has really moved
        // the class box.
        const int shownClass = m_cmbClass->listIndex();
        ResetSetupPanel(e, false);
        // The class box went back to 通常: the list and its query follow it.
        if (m_cmbClass->listIndex() != shownClass)
            cmbClass_Click();
    });
    auto* count = named(new QLabel(top), element(QStringLiteral("lbSearchCount"), e));
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setGeometry(420, 28, 140, 24);
    m_counts[std::size_t(e)] = count;
    if (e == 0) {
        (new QLabel(QStringLiteral("種別"), top))->setGeometry(130, 4, 60, 20);
        m_cboSyubetu = new VbComboBox(QStringLiteral("cboSyubetu"), top);
        // The position in the box is the kind number used as index into SortTable and by
        // kindColour, so the order of these entries must not change.
        for (const char* t : {"居住用", "事業用", "駐車場", "全て"})
            m_cboSyubetu->addItem(QString::fromUtf8(t));
        m_cboSyubetu->setGeometry(130, 26, 110, 26);
        connect(m_cboSyubetu, &VbComboBox::Click, this, &fDBDel::cboSyubetu_Click);
        (new QLabel(QStringLiteral("物件分類"), top))->setGeometry(260, 4, 80, 20);
        m_cmbClass = new VbComboBox(QStringLiteral("cmbClass"), top);
        // Positions 0, 1 and 2 are turned into the builder's class patterns 0, 7 and 8 in
        // cmbClass_Click and TabSwitch.
        for (const char* t : {"通常", "通常以外", "全て"})
            m_cmbClass->addItem(QString::fromUtf8(t));
        m_cmbClass->setGeometry(260, 26, 110, 26);
        connect(m_cmbClass, &VbComboBox::Click, this, &fDBDel::cmbClass_Click);
    } else if (e == 1) {
        (new QLabel(QStringLiteral("種別"), top))->setGeometry(130, 4, 60, 20);
        m_cboSyubetuG = new VbComboBox(QStringLiteral("cboSyubetuG"), top);
        // pbSearch_Click passes the position, and the position plus one as the kind, to the agent
        // search.
        for (const char* t : {"元付", "客付", "オーナー"})
            m_cboSyubetuG->addItem(QString::fromUtf8(t));
        m_cboSyubetuG->setGeometry(130, 26, 110, 26);
        connect(m_cboSyubetuG, &VbComboBox::Click, this, &fDBDel::cboSyubetuG_Click);
    } else {
        (new QLabel(QStringLiteral("顧客種別"), top))->setGeometry(130, 4, 80, 20);
        // The ribbon order is not the order of the 顧客種別 values; kRibbonKind translates between
        // them.
        static const char* kinds[] = {"通常", "商談中", "成約済", "客止め"};
        for (int i = 0; i < 4; ++i) {
            auto* b = named(new QPushButton(QString::fromUtf8(kinds[i]), top), element(QStringLiteral("rbnSyubetu"), i));
            b->setCheckable(true);
            b->setGeometry(130 + i * 66, 26, 64, 26);
            m_custKinds[std::size_t(i)] = b;
            static const char* tips[] = {"通常の配信顧客を抽出します。", "商談中の配信顧客を抽出します。",
                                         "売約済の配信顧客を抽出します。", "客止めの配信顧客を抽出します。"};
            b->setToolTip(QString::fromUtf8(tips[i]));
            // Toggled also fires when code sets the state, so rbnSyubetuRefresh repaints through
            // here as well; m_custKindFlag keeps it from changing the query.
            connect(b, &QPushButton::toggled, this, [this, i] { rbnSyubetu_Click(i); });
        }
    }

    // ---- middle pane: the set-up frame of the bulk edit (closed in delete mode)
    auto* middle = named(new QScrollArea(split), QStringLiteral("Command_Middle"));
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* view = named(new QFrame, QStringLiteral("VSViewPort1"));
    auto* setup = named(new QFrame(view), element(QStringLiteral("fraSetup"), e));
    setup->setFrameShape(QFrame::StyledPanel);
    (new QLabel(QStringLiteral("設定条件"), setup))->move(6, 2);
    buildSetupPanel(e, setup);
    setup->move(8, 8);
    setup->resize(std::max(600, setup->width()), setup->height());
    setup->hide();
    view->resize(setup->width() + 20, setup->height() + 20);
    middle->setWidget(view);

    // ---- lower pane: buttons and the list grid (placed by arrangeRecordPanes)
    auto* under = named(new QFrame(split), QStringLiteral("Command_Under"));
    auto* select = named(new QPushButton(QStringLiteral("全選択"), under), element(QStringLiteral("rbnSelect"), e));
    select->setCheckable(true);
    select->setGeometry(4, 4, std::max(96, select->sizeHint().width()), 28);
    // Placed by code: the pane keeps its button row at least, whatever the bars' drag.
    under->setMinimumHeight(select->y() + select->height() + 4);
    auto* pbReset = named(new QPushButton(QStringLiteral(" 検索リセット"), under), element(QStringLiteral("pbReset"), e));
    static const char* searches[] = {"　 物件検索", "　 業者検索", "　 顧客検索"};
    auto* pbSearch = named(new QPushButton(QString::fromUtf8(searches[e]), under), element(QStringLiteral("pbSearch"), e));
    auto* pbDel = named(new QPushButton(QStringLiteral("　 削除実行"), under), element(QStringLiteral("pbDel"), e));
    for (QPushButton* b : {pbReset, pbSearch, pbDel})
        b->resize(std::max(120, b->sizeHint().width() + 24), 28);
    static const char16_t* gridNames[] = {u"VSFlexGrid1", u"VSFlexGrid3", u"VSFlexGrid2"};
    auto* grid = new FlexGrid(QString::fromUtf16(gridNames[e]), under);
    // Row 0 is the header, so a row count of 1 means an empty list. Column 1 holds the selection
    // mark.
    grid->setRows(1);
    grid->setCols(2);
    m_grids[std::size_t(e)] = grid;
    // Needs the splitter entry and the pbDel button made above, since it finds the button inside
    // the splitter.
    paintRunButton(e, false);
    top->installEventFilter(this);
    under->installEventFilter(this);
    // The reset, search and run handlers take 0 for property, 1 for agent and 2 for customer, not
    // the position of the tab.
    const int tab = e == 0 ? 0 : e == 2 ? 2 : 1;
    connect(pbReset, &QPushButton::clicked, this, [this, tab] { pbReset_Click(tab); });
    connect(pbSearch, &QPushButton::clicked, this, [this, tab] { pbSearch_Click(tab); });
    connect(pbDel, &QPushButton::clicked, this, [this, tab] { pbDel_Click(tab); });
    connect(select, &QPushButton::toggled, this, [this, e](bool on) { rbnSelect_Click(e, on); });
    wireListGrid(e, grid);
    // The other panes keep a stretch factor of 0, so extra height from a larger window goes to the
    // list.
    split->setStretchFactor(2, 1);
    connect(split, &QSplitter::splitterMoved, this, [this] { LayoutControls(); });
    return page;
}

void fDBDel::buildColumnMenu() {
    m_alignMenu = GridColumnMenu::build(this);
    // Numbers 0 to 3 index the alignment table, 5 freezes, 6 fits one column and 7 fits them all;
    // popAlign_Click decides by these values.
    const std::pair<const char*, int> items[] = {{"mnu_LeftAlign", 0}, {"mnu_CenterAlign", 1},  {"mnu_RightAlign", 2},
                                                 {"mnu_AutoAlign", 3}, {"mnu_FrozonCol", 5},    {"mnu_ColAutoSize", 6},
                                                 {"mnu_ColAllAutoSize", 7}};
    // The init-capture copies the number, as a structured binding cannot be captured directly in
    // C++17.
    for (const auto& [name, item] : items)
        connect(GridColumnMenu::entry(m_alignMenu, name), &QAction::triggered, this, [this, item = item] { popAlign_Click(item); });
    GridColumnMenu::nameAsPopAlign(m_alignMenu, "popAlign_Space1");
}

// The numbers follow the tabs, not the array: the customer grid, m_grids[2], is section 2 and the
// agent grid section 3. The spelling is part of the key used for saving and must stay as it is.
QString fDBDel::LayoutSection(const FlexGrid& grid) const {
    return &grid == m_grids[0] ? QStringLiteral("DataMaimte1")
           : &grid == m_grids[2] ? QStringLiteral("DataMaimte2")
                                 : QStringLiteral("DataMaimte3");
}

void fDBDel::popAlign_Click(int item) {
    FlexGrid* grid = m_menuGrid.data();
    if (grid == nullptr)
        return;
    // The menu opens over every column, the row-number column 0 too (freezing to it
    // releases the frozen columns).
    const int col = GridColumnMenu::column(m_alignMenu, *grid, 0);
    if (col < 0)
        return;
    WaitPointer wait;
    // An alignment is stored on its own and ends here; freezing and fitting go on to save the
    // grid's layout.
    if (item <= 3) {
        GridColumnMenu::setAlignment(*grid, col, GridColumnMenu::kAlignments[std::size_t(item)]);
        mVSFlex::SaveColumnAlign(LayoutSection(*grid), *grid, QStringLiteral("D"));
        return;
    }
    if (item == 5)
        GridColumnMenu::freezeTo(*grid, col);
    else
        GridColumnMenu::fitWidths(*grid, col, item == 7);
    mVSFlex::SaveGridLayout(LayoutSection(*grid), *grid, QStringLiteral("D"), false);
}

QWidget* fDBDel::buildDatabaseTab() {
    auto* page = named(new QWidget, QStringLiteral("SSActiveTabPanel3"));
    // Every tool opens with its own run; the ones not wired yet stay disabled.
    struct Tool {
        const char16_t* name;
        const char* caption;
        int left, top;
    };
    // Left and top are in twips, as are the button sizes below: 1455 by 1035 gives 97 by 69 px.
    static const Tool tools[] = {
        {u"pbCompact", "最適化", 1920, 480},          {u"pbPicture", "画像有無", 3795, 480},
        {u"pbDBbkup", "保存", 5670, 480},             {u"pbRestore", "呼出", 7530, 480},
        {u"pbSchedulDelete", "スケジュール削除", 9405, 480}, {u"pbMailDelete", "メール削除", 1920, 1800},
        {u"pbZeikinSet", "入居費用計算", 3840, 1800},  {u"pbTaxChange", "消費税計算", 5640, 1800},
        {u"pbMailBukkenDelete", "送信履歴削除", 7560, 1800}, {u"pbTouDel", "棟データ削除", 9360, 1800},
    };
    for (const Tool& t : tools) {
        auto* b = named(new QPushButton(QString::fromUtf8(t.caption), page), QString::fromUtf16(t.name));
        b->setGeometry(pixels(t.left), pixels(t.top), pixels(1455), pixels(1035));
        b->setEnabled(false);
    }
    const struct {
        const char16_t* name;
        void (fDBDel::*click)();
    } wired[] = {{u"pbMailDelete", &fDBDel::pbMailDelete_Click},
                 {u"pbSchedulDelete", &fDBDel::pbSchedulDelete_Click},
                 {u"pbZeikinSet", &fDBDel::pbZeikinSet_Click},
                 {u"pbTaxChange", &fDBDel::pbTaxChange_Click},
                 {u"pbTouDel", &fDBDel::pbTouDel_Click}};
    for (const auto& t : wired) {
        // The result is used without a test, so each name in the wired table must also stand in
        // the tools table above.
        auto* b = page->findChild<QPushButton*>(QString::fromUtf16(t.name));
        b->setEnabled(true);
        connect(b, &QPushButton::clicked, this, t.click);
    }
    auto* description = named(new QTextEdit(page), QStringLiteral("rtfDB"));
    description->setReadOnly(true);
    description->setGeometry(pixels(1920), pixels(3120), pixels(8895), pixels(3615));
    // Comes after all the buttons and the description box exist; the tools outside the wired table
    // are still disabled here.
    wireDatabaseTools(page);
    return page;
}

// ---- opening

void fDBDel::Form_Load() {
    m_loading = true;
    // Form_Unload reports this kind when the window closes on a kind outside 0 to 2, for example
    // 3, 全て.
    m_kindAtOpening = m_syubetu;
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_evaluation = std::make_unique<cEvaluation>();
    m_gridManager = NewPropertyGridManager();
    ReadSortSettings();
    mShellKt::LoadMasterData();
    mShellKt::ConnectDataControl(*m_data);
    SetEstSQLBuilder();
    SetCustQuery();
    SetAgentQuery();
    InitListGrids();
    FillBukkenSetup();
    FillCustomerSetup();
    EnableSetupInputs(false, true, 0);
    // The video items of the set-up panel are shown only where the plugin's database file exists.
    const bool videos = QFileInfo::exists(AppEnv::nativePath(AppFolder() + QStringLiteral("plugin\\YouTube.mdb")));
    m_setupPanel->frYoutube->setVisible(videos);
    m_setupPanel->chkSetup[19]->setVisible(videos);

    // Preparation: placement, caption, the boxes' start entries.
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    // Form_Unload stores State 1 for a window closed while minimized; it opens restored instead of
    // staying in the task bar.
    if (WindowStateTable[kWindowEntry].State == 1)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    FormIcon::set(*this);
    setWindowTitle(mShellKt::GetFormCaption(kCaption, false));
    SetTabOrder();
    SetupComboBoxes();
    // The start entry is set with the handler held off: cboSyubetuG_Click would otherwise reset
    // the agent query during loading. The class box is treated the same way, since its click would
    // run the property list before the kind is set.
    m_roleSuppress = true;
    m_cboSyubetuG->setListIndex(0);
    m_roleSuppress = false;
    m_classSuppress = true;
    m_cmbClass->setListIndex(0);
    m_classSuppress = false;
    SelectTab(1);
    m_loading = false;
    // The kind box's start entry runs the first property list.
    SelectSyubetuCombo();
    LoadAutoCompSettings();

    QApplication::processEvents();
    show();
    // The property list is already loaded, but the window opens on the database tab, for which
    // TabSwitch runs no query.
    SelectTab(4);
}

// When the box already stands on the wanted entry the handler is called directly, so the first
// list runs even without a change of entry.
void fDBDel::SelectSyubetuCombo() {
    if (m_cboSyubetu->listIndex() != m_syubetu)
        m_cboSyubetu->setListIndex(m_syubetu);
    else
        cboSyubetu_Click();
}

// ---- tabs and boxes

void fDBDel::TabSwitch() {
    WaitPointer wait;
    const int t = TabIndex();
    // Both flags hold only on the customer tab. There a kind ribbon rewrites the query and lists
    // at once; elsewhere it is only painted.
    m_custQueryFlag = t == 2;
    m_custKindFlag = t == 2;
    if (t == 1) {
        const int c = m_cmbClass->listIndex();
        // 通常以外 gives pattern 7 and 全て 8; 通常 gives 0, and so does a box without a selection.
        m_builder->setClassPattern(c == 1 ? 7 : c == 2 ? 8 : 0);
        m_builder->setSyubetu(m_syubetu);
        // The clamp keeps the index within the entries used, 0 to 3; a kind of -1 would otherwise
        // read before the table.
        const Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
        m_builder->setSortParts(s.Items);
        m_builder->setOrderParts(s.Mode);
        DBQuery_Search(QString(), QString(), QString(), true);
    } else if (t == 2) {
        // Run before the query, so the ribbons show the kinds contained in the SQL about to be
        // listed.
        rbnSyubetuRefresh();
        DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, true);
    } else if (t == 3) {
        DBQuery_Search(AgentListQuery.Sql, AgentListQuery.SortItem, AgentListQuery.SortMode, true);
    }
}

// The kind box and the alternate rows of the property list share one colour, so the list shows
// which kind it holds.
void fDBDel::paintKind(int kind) {
    const unsigned int colour = kindColour(kind);
    VbControl::setBackColor(m_cboSyubetu, colour);
    m_grids[0]->setBackColorAlternate(int(colour));
}

void fDBDel::cboSyubetu_Click() {
    WaitPointer wait;
    const int k = m_cboSyubetu->listIndex();
    // The builder still holds the sort order of the kind being left, so it is stored under the old
    // m_syubetu before that changes. Going from 0 to 2 fills SortTable[0]; with the steps reversed
    // it would overwrite the order kept for 2.
    Sort& before = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
    before.Items = m_builder->SortParts();
    before.Mode = m_builder->OrderParts();
    SaveSortSetting(false);
    m_syubetu = k;
    RefreshKindLists();
    paintKind(k);
    // With m_kindFromSearch set, the reset is skipped and the builder keeps its present
    // conditions.
    if (!m_kindFromSearch)
        pbReset_Click(0);
}

void fDBDel::cmbClass_Click() {
    // Set while Form_Load selects the start entry, when no list may run yet.
    if (m_classSuppress)
        return;
    WaitPointer wait;
    const int c = m_cmbClass->listIndex();
    m_builder->setClassPattern(c == 1 ? 7 : c == 2 ? 8 : 0);
    const Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    DBQuery_Search(propertyQuery(), QString(), QStringLiteral("ASC"), false);
}

void fDBDel::cboSyubetuG_Click() {
    if (m_roleSuppress)
        return;
    WaitPointer wait;
    // The reset rebuilds the agent query and lists it only while the agent tab is shown.
    pbReset_Click(1);
}

// Reads the state from the edit button itself, index 1 of the mode group, so no separate flag can
// disagree with it. When the button is not found the answer is delete mode.
bool fDBDel::EditMode(int e) const {
    static const char16_t* modeButtons[] = {u"rbnOperationMode", u"rbnOperationModeG", u"rbnOperationModeC"};
    auto* edit = findChild<QPushButton*>(element(QString::fromUtf16(modeButtons[std::clamp(e, 0, 2)]), 1));
    return edit != nullptr && edit->isChecked();
}

// Shows four columns in edit mode only and keeps 画像公開 hidden in both modes. A negative ColIndex
// means the grid has no such column, which is then passed over; column 0 is a valid result.
void fDBDel::applyModeColumns() {
    FlexGrid& grid = *m_grids[0];
    const bool edit = EditMode(0);
    for (const char* key : {"物件分類", "HP公開", "確認日", "物件公開"})
        if (const int c = grid.ColIndex(QString::fromUtf8(key)); c >= 0)
            grid.setColHidden(c, !edit);
    if (const int c = grid.ColIndex(QStringLiteral("画像公開")); c >= 0)
        grid.setColHidden(c, true);
}

void fDBDel::rbnOperationMode_Click(int e, int mode) {
    const bool edit = mode == 1;
    if (e == 0) {
        applyModeColumns();
        // Moves the current cell away from a column that may just have been hidden.
        m_grids[0]->setCol(0);
    }
    paintRunButton(e, edit);
    if (auto* reset = findChild<QPushButton*>(element(QStringLiteral("pbConditionReset"), e)))
        reset->setVisible(edit);
    // Must come before ArrangeSettingsPane: it shows or hides the middle pane and sizes the set-up
    // frame, and the heights are shared out from that.
    LayoutControls();
    ArrangeSettingsPane(e);
}

void fDBDel::paintRunButton(int e, bool edit) {
    // Searched from the splitter, not the window, because the first call comes while the page is
    // being built and is not yet part of the window.
    auto* del = m_splitters[std::size_t(e)]->findChild<QPushButton*>(element(QStringLiteral("pbDel"), e));
    // One text serves as both the caption and the key of the picture.
    const QString key = edit ? QStringLiteral("一括編集") : QStringLiteral("削除実行");
    del->setText(QStringLiteral("　 ") + key);
    del->setIcon(QIcon(m_ilsDBMtn->picture(key)));
    VbControl::setBackColor(del, edit ? VbControl::bgr(192, 192, 255) : VbControl::bgr(255, 128, 128));
}

void fDBDel::ArrangeSettingsPane(int e) {
    QSplitter* split = m_splitters[std::size_t(e)];
    QWidget* middle = split->widget(1);
    QWidget* under = split->widget(2);
    QList<int> sizes = split->sizes();
    // The heights below are read by position, so nothing is done unless all three panes are there.
    if (sizes.size() != 3)
        return;
    if (!EditMode(e)) {
        // The closed pane's height goes to the list: 64, 200, 300 becomes 64, 0, 500. The maximum
        // of 0 set below then keeps the bar from pulling the pane open in delete mode.
        if (sizes[1] != 0) {
            middle->setMinimumHeight(0);
            sizes[2] += sizes[1];
            sizes[1] = 0;
            split->setSizes(sizes);
        }
        middle->setMaximumHeight(0);
        return;
    }
    auto* setup = middle->findChild<QFrame*>(element(QStringLiteral("fraSetup"), e));
    // Lifts the maximum of 0 that delete mode left on the pane; without this it could not open.
    middle->setMaximumHeight(QWIDGETSIZE_MAX);
    // The frame's height + 10 px where the list keeps its button row and about five rows;
    // otherwise the pane stops there and scrolls to the rest of the frame. The property
    // frame alone is taller than both panes of the window's least size: opened to its full
    // height it would push the list pane to nothing and take the run button 一括編集 (and
    // select-all, the searches) out of sight, leaving the mode without its command.
    const int wanted = (setup != nullptr ? setup->height() : 0) + 10;
    const int total = sizes[1] + sizes[2];
    // With 500 px for both panes, 260 needed by the list and 300 wanted, the pane gets 240 and the
    // list keeps 260. When the space is below the list's need, the difference is negative and the
    // pane gets 0. The upper bound is at least 10, so the limits stay in order.
    const int height = std::clamp(total - listPaneLeastHeight(e), 0, wanted);
    sizes[2] = std::max(1, total - height);
    sizes[1] = height;
    split->setSizes(sizes);
    under->setMaximumHeight(QWIDGETSIZE_MAX);
}

// Adds up the button row, the header, five rows of default height and the frame's upper and lower
// edge. With the run button at 4 and 28 px high, the first part is 33. Uses the same offset below
// the button as arrangeRecordPanes, so the two must be changed together.
int fDBDel::listPaneLeastHeight(int e) const {
    QWidget* under = m_splitters[std::size_t(e)]->widget(2);
    auto* del = under->findChild<QPushButton*>(element(QStringLiteral("pbDel"), e));
    const FlexGrid* grid = m_grids[std::size_t(e)];
    const int buttons = del != nullptr ? del->y() + del->height() + pixels(15) : 0;
    return buttons + grid->horizontalHeader()->sizeHint().height() + 5 * grid->verticalHeader()->defaultSectionSize() +
           2 * grid->frameWidth();
}

void fDBDel::rbnSelect_Click(int e, bool down) {
    FlexGrid* grid = m_grids[std::size_t(e)];
    auto* select = findChild<QPushButton*>(element(QStringLiteral("rbnSelect"), e));
    // With nothing to select the button springs back up. Its signals are blocked meanwhile,
    // because setChecked would emit toggled and enter this method again.
    if (grid->Rows() <= 1) {
        const bool blocked = select->blockSignals(true);
        select->setChecked(false);
        select->blockSignals(blocked);
        select->setText(QStringLiteral("全選択"));
        return;
    }
    select->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    WaitPointer wait;
    // CountSelectRows looks for the same ■ in column 1, so the characters must agree.
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, 1, down ? QStringLiteral("■") : QStringLiteral("□"));
}

// Counts the marked rows into SelectCount and, for agents, looks up whether one of them is an
// owner. The owner argument is only ever set to true, so the caller must start it at false. An
// index outside 0 to 2 leaves the count at 0.
void fDBDel::CountSelectRows(int tab, bool& owner) {
    SelectCount = 0;
    if (tab < 0 || tab > 2)
        return;
    WaitPointer wait;
    FlexGrid* grid = m_grids[std::size_t(tab)];
    // The list is hidden while it is read and shown again however the count ends.
    struct HiddenWhileCounted {
        QWidget* list;
        bool shown;
        // The former state is remembered, so a list that was not visible before the count is not
        // shown by it.
        explicit HiddenWhileCounted(QWidget* w) : list(w), shown(w->isVisible()) {
            if (shown)
                list->hide();
        }
        ~HiddenWhileCounted() {
            if (shown)
                list->show();
        }
    } hidden(grid);
    QList<qint64> agents;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 1) != u"■")
            continue;
        ++SelectCount;
        if (tab == 1) {
            bool ok = false;
            const qint64 no = grid->TextMatrix(r, grid->ColIndex(QStringLiteral("業者No"))).toLongLong(&ok);
            // A marked row whose 業者No is not a number still counts but is left out of the owner
            // check.
            if (ok)
                agents << no;
        }
    }
    // The database is opened only when marked agents have to be looked up, so the other two tabs
    // return here.
    if (agents.isEmpty())
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (qint64 no : agents) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No = ?"),
                                             ldb::RecordsetKind::Snapshot, 0, {no});
        // The roles in 業者種別 add up: 1 for 元付 and 2 for 客付, as the lists in GetGyosyaNo show, with
        // 4 for an owner. Values of 4 and above thus include the owner role, such as 5 for 元付 and
        // owner.
        if (!rs.eof() && rs[0].toLong() >= 4)
            owner = true;
        rs.close();
    }
    mShellKt::CloseObjects(db);
}

// Returns the number of the first agent with this name and role, and 0 both when there is none and
// when the database raises an error, so the caller cannot tell these apart. A role other than 元付
// is searched as 客付. The name goes in as a parameter, so a quote in it does not break the SQL.
qint64 fDBDel::GetGyosyaNo(const QString& name, const QString& role) {
    const QString roles = role == u"元付" ? QStringLiteral("(業者種別=1 OR 業者種別=3 OR 業者種別=5 OR 業者種別=7)")
                                         : QStringLiteral("(業者種別=2 OR 業者種別=3 OR 業者種別=6 OR 業者種別=7)");
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 業者名,業者No,業者種別 FROM 業者マスタ WHERE ") + roles + QStringLiteral(" AND 業者名 = ?"),
            ldb::RecordsetKind::Snapshot, 0, {name});
        const qint64 no = rs.eof() ? 0 : qint64(rs[1].toLong());
        rs.close();
        mShellKt::CloseObjects(db);
        return no;
    } catch (const AppError&) {
        return 0;
    }
}

namespace {

// The customer kind (顧客種別) of each kind ribbon: 通常, 商談中, 成約済, 客止め.
constexpr int kRibbonKind[4] = {0, 3, 1, 2};
// rbnSyubetuRefresh searches the query for exactly this text, order and spaces included, and
// CustKindCondition writes it; both must keep using this constant.
const QString kAllKinds = QStringLiteral("顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3");

} // namespace

// Sets the ribbons from the stored query, the reverse of ApplyCustKindFilter. A query with (顧客種別=0
// OR 顧客種別=3) puts 通常 and 商談中 down and releases the others.
void fDBDel::rbnSyubetuRefresh() {
    // Held off because each setChecked that changes a ribbon fires its handler, which would
    // rewrite the query from half-set ribbons.
    m_custKindFlag = false;
    const QString& sql = CustListQuery.Sql;
    const bool all = sql.contains(kAllKinds);
    for (int i = 0; i < 4; ++i)
        m_custKinds[std::size_t(i)]->setChecked(all || sql.contains(QStringLiteral("顧客種別=") + QString::number(kRibbonKind[i])));
    // Painted for all four, since a ribbon whose state did not change emits no signal.
    for (int i = 0; i < 4; ++i)
        paintKindRibbon(i);
    m_custKindFlag = true;
}

void fDBDel::paintKindRibbon(int index) {
    QPushButton* b = m_custKinds[std::size_t(index)];
    // A released ribbon gets a default palette, which removes the colour and lets the inherited
    // look return.
    if (b->isChecked())
        VbControl::setBackColor(b, VbControl::bgr(208, 255, 255));
    else
        b->setPalette(QPalette());
}

void fDBDel::rbnSyubetu_Click(int index) {
    paintKindRibbon(index);
    if (m_custKindFlag)
        ApplyCustKindFilter();
}

// Turns the ribbon states into SQL. The first two down give (顧客種別=0 OR 顧客種別=3), the first alone
// gives 顧客種別=0. None down means the same as all four: every kind is listed.
QString fDBDel::CustKindCondition(const std::array<bool, 4>& down) {
    QStringList terms;
    for (int i = 0; i < 4; ++i)
        if (down[std::size_t(i)])
            terms << QStringLiteral("顧客種別=") + QString::number(kRibbonKind[i]);
    const QString condition = terms.isEmpty() || terms.size() == 4 ? kAllKinds : terms.join(QStringLiteral(" OR "));
    // The brackets are needed because AND binds tighter than OR: without them, further conditions
    // in the query would apply to only one of the kinds.
    return condition.contains(QStringLiteral("OR")) ? u'(' + condition + u')' : condition;
}

// Exchanges the kind condition inside an existing query and keeps the text around it. WHERE
// (顧客種別=0 OR 顧客種別=3) AND x with the condition 顧客種別=1 becomes WHERE 顧客種別=1 AND x. The patterns run
// from four kinds down to one.
QString fDBDel::ReplaceCustKindCondition(const QString& sql, const QString& condition) {
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("(.*?)(\\(顧客種別=\\d OR 顧客種別=\\d OR 顧客種別=\\d OR 顧客種別=\\d\\))+(.*)?"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral("(.*?)(\\(顧客種別=\\d OR 顧客種別=\\d OR 顧客種別=\\d\\))+(.*)?"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral("(.*?)(\\(顧客種別=\\d OR 顧客種別=\\d\\))+(.*)?"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral("(.*?)(顧客種別=\\d)+(.*)?"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
    };
    // Stays in use when no pattern matches; the replacement then finds nothing and the query comes
    // back unchanged.
    const QRegularExpression* used = &patterns[3];
    for (const QRegularExpression& p : patterns)
        if (p.match(sql).hasMatch()) {
            used = &p;
            // The first match ends the search: the single-kind pattern also fits inside a
            // bracketed group and would replace only part of it.
            break;
        }
    QString out = sql;
    // The condition holds no backslash, so it is taken as it is.
    out.replace(*used, QStringLiteral("\\1") + condition + QStringLiteral("\\3"));
    return out;
}

void fDBDel::ApplyCustKindFilter() {
    try {
        std::array<bool, 4> down{};
        for (int i = 0; i < 4; ++i)
            down[std::size_t(i)] = m_custKinds[std::size_t(i)]->isChecked();
        const QString condition = CustKindCondition(down);
        // Without a stored query a new one is built over the customer table; otherwise only its
        // kind condition changes and the search's other conditions stay.
        CustListQuery.Sql = CustListQuery.Sql.isEmpty()
                                ? QStringLiteral("SELECT * FROM 顧客マスタ") + StoreTables::SelectNumber() + QStringLiteral(" WHERE ") + condition
                                : ReplaceCustKindCondition(CustListQuery.Sql, condition);
    } catch (const std::exception&) {
        return;
    }
    // The stored query has changed in either case; the list itself is refreshed only while the
    // customer tab is shown.
    if (m_custQueryFlag)
        DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, false);
}

// Puts the query of one list back to its start: 0 property, 1 agent, anything else customer. The
// agent and customer lists run only when their tab is shown, since TabSwitch lists them anyway
// when the user goes there.
void fDBDel::pbReset_Click(int index) {
    WaitPointer wait;
    if (index == 0) {
        SetEstSQLBuilder();
        // The conditions of the last search go first, also when the class box's click lists.
        m_builder->setWhereParts(QString());
        if (m_cmbClass->listIndex() != 0) {
            m_cmbClass->setListIndex(0);  // its click lists
            // cmbClass_Click has already set the pattern and the sort order and run the list;
            // going on would run it a second time.
            return;
        }
        m_builder->setClassPattern(0);
        m_builder->setSyubetu(m_syubetu);
        const Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
        m_builder->setSortParts(s.Items);
        m_builder->setOrderParts(s.Mode);
        if (TabIndex() == 1)
            DBQuery_Search(propertyQuery(), QString(), QStringLiteral("ASC"), false);
    } else if (index == 1) {
        SetAgentQuery();
        if (TabIndex() == 3)
            DBQuery_Search(AgentListQuery.Sql, AgentListQuery.SortItem, AgentListQuery.SortMode, true);
    } else {
        SetCustQuery();
        if (TabIndex() == 2)
            DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, true);
        // Follows the new query, so the ribbons no longer show the kinds of the old one.
        rbnSyubetuRefresh();
    }
}

void fDBDel::pbSearch_Click(int index) {
    WaitPointer wait;  // while the search dialog is prepared
    if (index == 0) {
        Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
        // Saved before the dialog opens, because the search works on this same builder and may
        // change its order.
        s.Items = m_builder->SortParts();
        s.Mode = m_builder->OrderParts();
        SaveSortSetting(false);
        IEstSrch::Setup setup;
        setup.Syubetu = m_syubetu;
        setup.SearchFilePath = SearchItemsFile();
        // The grid manager and the builder are lent as plain pointers and remain owned by this
        // window, which is only hidden and must outlive the search.
        setup.GridManager = m_gridManager.get();
        setup.SQLBuilder = m_builder.get();
        IEstSrch::ShowOwnerSearch(setup, this, m_builder->ClassPattern(), 0, 3, false, false, false);
        hide();
        return;
    }
    QWidget* w = nullptr;
    if (index == 1) {
        // A box without a selection gives -1 and is treated as the first role, 元付.
        const int role = std::max(0, m_cboSyubetuG->listIndex());
        WindowRegistry::open(FeatureRequest{.menu = m_menu.data(), .syubetu = m_syubetu},
                             fAgentSrchRequest{.Caller = this, .Kind = role + 1, .KindIndex = role}, w);
    } else {
        // The first entry stands for all kinds and stays 1 only while each ribbon is down. Ribbons
        // 1, 0, 1, 1 give 0, 1, 0, 1, 1; all four down give five ones.
        QList<int> kinds{1};
        for (int i = 0; i < 4; ++i) {
            kinds << (m_custKinds[std::size_t(i)]->isChecked() ? 1 : 0);
            kinds[0] = kinds[0] != 0 && kinds.last() != 0 ? 1 : 0;
        }
        // The dialog restores its conditions from the user's file after taking the flags:
        // the stored kinds must be the same. No file is made where there is none.
        const QString items = AppEnv::nativePath(CustSearchItemsFile());
        if (QFileInfo::exists(items)) {
            // Paired with kinds by position: chkType takes the flag for all kinds, chkType2 to
            // chkType5 the four ribbons in order.
            static const char* keys[] = {"chkType", "chkType2", "chkType3", "chkType4", "chkType5"};
            QList<std::pair<QString, std::optional<QString>>> values;
            for (int i = 0; i < 5; ++i)
                values.append({QString::fromLatin1(keys[i]), QString::number(kinds[i])});
            // A file that refuses the kinds would open the search with other ones.
            try {
                IniFile::requireWritten(IniFile::writeKeys(items, u"Items", values), QStringLiteral("fDBDel.pbSearch_Click"));
            } catch (const AppError& e) {
                showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fDBDel.pbSearch_Click"), .parent = this});
                return;
            }
        }
        WindowRegistry::open(FeatureRequest{.menu = m_menu.data(), .syubetu = m_syubetu},
                             fCustSrchRequest{.SrchMode = 3, .CustSyuType = kinds, .Owner = this}, w);
        // The window stays hidden while the search is open; the search shows it again.
        if (w != nullptr && w->isVisible())
            hide();
    }
}

// ---- database tools

void fDBDel::pbMailDelete_Click() {
    // Disabled before the dialog opens, so no second tool can be started from this window
    // meanwhile.
    setEnabled(false);
    QWidget* w = nullptr;
    // Without the dialog nothing would enable the window again.
    if (!WindowRegistry::open(FeatureRequest{.menu = m_menu.data(), .syubetu = m_syubetu},
                              fMailDelsetRequest{.Caller = this}, w) ||
        w == nullptr)
        setEnabled(true);
}

void fDBDel::pbSchedulDelete_Click() {
    setEnabled(false);
    QWidget* w = nullptr;
    // Success and a window are tested separately, as in the mail deletion: without either there is
    // no dialog to give this window back.
    if (!WindowRegistry::open(FeatureRequest{.menu = m_menu.data(), .syubetu = m_syubetu},
                              fSchedulDelSetRequest{.Caller = this}, w) ||
        w == nullptr)
        setEnabled(true);
}

void fDBDel::pbTouDel_Click() {
    setEnabled(false);
    // The authority is checked before the password is asked for, so a user without it sees only
    // the refusal. Each early return has to enable the window again.
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("削除する権限がありません。"), MsgBox::vbCritical, QStringLiteral("棟データ削除"), this);
        setEnabled(true);
        return;
    }
    if (!PassWord().ShowInput(cPassWord::General)) {
        setEnabled(true);
        return;
    }
    // The building deletion keeps this window disabled and enables it when it closes.
    QWidget* w = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu}, fTouDelsetRequest{}, w) || w == nullptr)
        setEnabled(true);
}

// Undoes the disabling done before a tool dialog was opened.
void fDBDel::SchdeulDelForm_Return() { setEnabled(true); }

void fDBDel::pbZeikinSet_Click() {
    hide();
    // The bulk recomputation writes the lists' tables; this window reconnects on ZeikinFormReturn.
    DataClose();
    QWidget* w = nullptr;
    // When no window opens, the return step is called directly; otherwise this window would stay
    // hidden with its data closed.
    if (!WindowRegistry::open(FeatureRequest{.menu = this},
                              fZeikinSetRequest{.Mode = 1, .NyukyoUp = true, .Caller = this}, w)
        || w == nullptr)
        ZeikinFormReturn();
}

void fDBDel::pbTaxChange_Click() {
    setEnabled(false);
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("削除する権限がありません。"), MsgBox::vbCritical, QStringLiteral("物件情報消費税一括変更"),
                     this);
        setEnabled(true);
        return;
    }
    // Up to here the window is only disabled, so a refused password needs nothing but enabling;
    // hiding and closing the data come after it.
    if (!PassWord().ShowInput(cPassWord::General)) {
        setEnabled(true);
        return;
    }
    hide();
    // The tax change window runs its own list; this one reconnects on ZeikinFormReturn.
    m_data->close();
    QWidget* w = nullptr;
    // A failed opening takes the same way back as a finished run: enabled, shown and reconnected.
    if (!WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                              fTaxChangeRequest{.Syubetu = m_syubetu, .Caller = this}, w)
        || w == nullptr)
        ZeikinFormReturn();
}

// Serves both tax tools. The tax change disables and hides this window, the recomputation only
// hides it, so enabling is simply without effect there. The reconnection comes last because both
// close the data before opening their window.
void fDBDel::ZeikinFormReturn() {
    setEnabled(true);
    show();
    ReconnectOrReport();
}

void fDBDel::SetupComboBoxes() {
    VbComboBox::setUpComboBoxes(*this);
    // The limits hold for what is typed (in bytes, as the text box counts); an entry
    // picked from the list is taken whole.
    static const std::pair<const char16_t*, int> limits[] = {
        {u"cobTantousha", 50}, {u"cobStation", 50},  {u"cobTrain", 50}, {u"cobChuugaku", 100},
        {u"cobSyougaku", 100}, {u"cobHeyaType", 20}, {u"cboJinin", 2}};
    // A name not found, or a box without a text field, is passed over.
    for (const auto& [name, length] : limits)
        if (auto* c = findChild<VbComboBox*>(QString::fromUtf16(name)); c && c->textBox())
            c->textBox()->setMaxByteLength(length);
}

void fDBDel::SetTabOrder() {
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName(TabOrderNames());
}

const QStringList& fDBDel::TabOrderNames() {
    // Built once and split at single spaces, so a control name in it must not contain a space.
    static const QStringList names = QString::fromUtf8(
        "pbEnd cmbClass pbReset(0) pbSearch(0) pbDel(0) pbReset(2) pbSearch(2) pbDel(2) pbCompact pbPicture pbDBbkup "
        "pbRestore pbSchedulDelete pbMailDelete pbZeikinSet pbMailBukkenDelete pbTaxChange pbTouDel").split(u' ');
    return names;
}

// ---- layout

void fDBDel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A minimized window has no useful size; laying out to it would squeeze the panes.
    if (isMinimized())
        return;
    LayoutControls();
}

// Places the controls of one record tab from the right edge inwards, each relative to the one
// before, so the order of the moves matters. In a pane 880 px wide the 260 px mode frame goes to
// 612 and the 140 px count to 432; the search button takes 432 too, and a 120 px reset button goes
// to 272.
void fDBDel::arrangeRecordPanes(int e) {
    QSplitter* split = m_splitters[std::size_t(e)];
    // Empty until buildRecordTab has created this tab's splitter.
    if (split == nullptr)
        return;
    auto* top = split->widget(0);
    auto* under = split->widget(2);
    static const char16_t* modeFrames[] = {u"fraOperationMode", u"fraOperationModeG", u"fraOperationModeC"};
    QLabel* count = m_counts[std::size_t(e)];
    if (auto* frame = top->findChild<QFrame*>(QString::fromUtf16(modeFrames[e]))) {
        frame->move(top->width() - frame->width() - pixels(120), frame->y());
        count->move(frame->x() - count->width() - pixels(600), count->y());
    }
    auto* select = under->findChild<QPushButton*>(element(QStringLiteral("rbnSelect"), e));
    auto* del = under->findChild<QPushButton*>(element(QStringLiteral("pbDel"), e));
    auto* search = under->findChild<QPushButton*>(element(QStringLiteral("pbSearch"), e));
    auto* reset = under->findChild<QPushButton*>(element(QStringLiteral("pbReset"), e));
    if (select == nullptr || del == nullptr || search == nullptr || reset == nullptr)
        return;
    del->move(under->width() - del->width() - pixels(60), select->y());
    search->move(count->x(), select->y());
    reset->move(search->x() - reset->width() - pixels(600), select->y());
    FlexGrid* grid = m_grids[std::size_t(e)];
    const int gridTop = del->y() + del->height() + pixels(15);
    // A pane lower than its button row would give a negative height, so the grid shrinks to 0
    // instead.
    grid->setGeometry(0, gridTop, under->width(), std::max(0, under->height() - gridTop));
}

void fDBDel::LayoutControls() {
    // Moving and resizing the controls can trigger this method again, which the flag stops. The
    // tab widget is missing until buildUi has created it.
    if (m_layoutBusy || m_tabs == nullptr)
        return;
    m_layoutBusy = true;
    // Painting waits until all controls are placed. The code from here to the end must not return
    // early, or the window would stay frozen and later layouts would be ignored.
    setUpdatesEnabled(false);
    m_tabs->setGeometry(8, 40, width() - 16, height() - 48);
    if (auto* end = findChild<QPushButton*>(QStringLiteral("pbEnd")))
        end->move(width() - end->width() - 8, 4);
    static const char16_t* modeButtons[] = {u"rbnOperationMode", u"rbnOperationModeG", u"rbnOperationModeC"};
    for (int e = 0; e < 3; ++e) {
        QSplitter* split = m_splitters[std::size_t(e)];
        // Runs in both modes, as the top and lower panes are always shown; only the middle pane
        // depends on the mode.
        arrangeRecordPanes(e);
        auto* bulk = findChild<QPushButton*>(element(QString::fromUtf16(modeButtons[e]), 1));
        // The middle pane and its frame are shown in edit mode only, so the button's state decides
        // for both.
        const bool edit = bulk != nullptr && bulk->isChecked();
        auto* middle = split->widget(1);
        auto* setup = middle->findChild<QFrame*>(element(QStringLiteral("fraSetup"), e));
        if (setup)
            setup->setVisible(edit);
        middle->setVisible(edit);
        // The frame takes the pane's width but never less than its items need; the pane
        // scrolls to what does not fit.
        if (edit && setup) {
            // With a pane of 500 px, the frame at 8 and a layout needing 640, the choice is
            // between 200, 640 and 472: the frame gets 640 and the pane scrolls. In a pane of 900
            // px it grows to 872.
            const int least = setup->layout() != nullptr ? setup->layout()->minimumSize().width() : 0;
            setup->resize(std::max({200, least, middle->width() - setup->x() - 20}), setup->height());
            if (QWidget* view = setup->parentWidget())
                view->resize(setup->x() + setup->width() + 12, view->height());
        }
        // The agent-name list keeps to the set-up frame's right edge.
        if (e == 0 && edit && setup && m_setupPanel && !m_setupPanel->VsGyosyaList->isHidden())
            m_setupPanel->VsGyosyaList->resize(gyosyaListWidth(*setup), m_setupPanel->VsGyosyaList->height());
    }
    // The database tab: two rows of five tools centred over the description box, which
    // takes the page's height below them.
    if (auto* page = m_tabs->findChild<QWidget*>(QStringLiteral("SSActiveTabPanel3"))) {
        auto* description = page->findChild<QTextEdit*>(QStringLiteral("rtfDB"));
        static const char16_t* rows[2][5] = {
            {u"pbCompact", u"pbPicture", u"pbDBbkup", u"pbRestore", u"pbSchedulDelete"},
            {u"pbMailDelete", u"pbZeikinSet", u"pbTaxChange", u"pbMailBukkenDelete", u"pbTouDel"}};
        if (description) {
            // For a page of 880 px and a box of 593 the left edge is 440 - 296 = 144. Tools of 97
            // px with gaps of 23 then stand at 144, 264, 384, 504 and 624.
            int left = page->width() / 2 - description->width() / 2;
            for (int i = 0; i < 5; ++i) {
                auto* top = page->findChild<QPushButton*>(QString::fromUtf16(rows[0][i]));
                auto* under = page->findChild<QPushButton*>(QString::fromUtf16(rows[1][i]));
                // Each step handles an upper tool and the one below it. If either is missing the
                // pair is skipped and the next pair takes its place, because left does not
                // advance.
                if (top == nullptr || under == nullptr)
                    continue;
                top->move(left, top->y());
                under->move(left, under->y());
                // The box lines up with the first pair. From the page's height 312 px are taken
                // off: 208 for the space above the box and 104 below it. A page of 600 px leaves
                // 288, a very low one 0.
                if (i == 0)
                    description->setGeometry(left, description->y(), description->width(),
                                             std::max(0, page->height() - pixels(4680)));
                left += top->width() + pixels(345);
            }
        }
    }
    setUpdatesEnabled(true);
    m_layoutBusy = false;
}

// ---- closing

void fDBDel::pbEnd_Click() { close(); }

void fDBDel::closeEvent(QCloseEvent* e) {
    // The work of unloading is done once, even if a second close event arrives before the window
    // is deleted.
    if (!m_unloaded)
        Form_Unload();
    e->accept();
}

void fDBDel::Form_Unload() {
    // Set first, so that during the steps below Open no longer hands out this window and neither
    // closeEvent nor the destructor starts the unloading again.
    m_unloaded = true;
    // Only kinds 0 to 2 are reported to the receiver of Unloaded; with 3, 全て, the kind of the
    // opening is used.
    const int kind = m_syubetu >= 0 && m_syubetu <= 2 ? m_syubetu : m_kindAtOpening;
    // For a minimized or maximized window only the state is stored, 1 or 2. Its present size is
    // not the normal one, so the placement saved earlier is left as it is.
    if (isMinimized() || isMaximized())
        WindowStateTable[kWindowEntry].State = isMinimized() ? 1 : 2;
    else
        SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    // The builder exists only after Form_Load. Its current sort order goes back into the table
    // before saving, since changes made in the list are held by the builder alone.
    if (m_builder) {
        Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
        s.Items = m_builder->SortParts();
        s.Mode = m_builder->OrderParts();
        SaveSortSetting(true);
    }
    // The property and customer searches and the agent registers go with this window.
    CloseRelatedForms();
    DeleteSearchItemsFiles(2);
    // Closed before the signal below, so the data control no longer holds its connection when the
    // receiver reacts.
    if (m_data)
        m_data->close();
    // The menu shows itself again when this window is gone.
    emit Unloaded(kind);
}
