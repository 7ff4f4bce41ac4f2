/*
 * Builds the condition window, loads its defaults, shows the panels that fit the chosen analysis
 * and clears up when it closes. The constructor only creates widgets; Form_Load must follow before
 * use, and the registered factory calls both in that order. Many widgets are not kept as members
 * but found again by object name through child<T>(), so those names tie layout, tab order and
 * handlers together. A tree choice runs through ApplyNode, which sets AnalysisType and ViewType,
 * switches the panels and then lets cmbCategoryCust_Click pick the customer frame. Closing ends in
 * unload, which works once per window.
 */
#include "analysis/fAnalysis.h"

#include <memory>
#include <array>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <cmath>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/AnalysisErrors.h"
#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/search/IEstSrch.h"
#include "ui/ChoiceView.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

const QString kCaption = QStringLiteral("分析機能");

// The object name is the key for later lookups: Form_Load, for example, finds "frmEnsen(0)" by it
// to set the title. The box has no parent yet; the layout it is put into takes over ownership.
QGroupBox* group(const QString& name, const QString& title) {
    auto* g = new QGroupBox(title);
    g->setObjectName(name);
    return g;
}

QLabel* label(const QString& text) { return new QLabel(text); }

QPushButton* button(const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

// The returned layout belongs to nobody until the caller passes it to addLayout, which also gives
// its widgets their parent. The closing stretch keeps the widgets together on the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

} // namespace

// Delete-on-close is what empties the factory's QPointer after a close, so that the next request
// builds a new window with fresh defaults.
fAnalysis::fAnalysis(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(kCaption);
    buildUi();
}

// Covers a window that is deleted without a close event, as after a failed Form_Load. After a
// normal close m_unloaded is already set and the call does nothing.
fAnalysis::~fAnalysis() { unload(); }

void fAnalysis::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fAnalysis"), [](const FeatureRequest& from) -> QWidget* {
        // One analysis window at a time.
        static QPointer<fAnalysis> open;
        // The QPointer turns null by itself when the window is deleted, so a non-null value means
        // the window still exists. It is then only brought to the front, and its current
        // conditions stay as they are.
        if (open) {
            open->show();
            open->raise();
            return open;
        }
        auto* window = new fAnalysis;
        try {
            window->Form_Load();
        } catch (const std::exception& e) {
            // Form_Load can fail halfway. The half-loaded window is deleted here, its destructor
            // clearing up through unload, and "open" has not been set yet, so the next request
            // tries again from the start.
            showAnalysisError(e, QStringLiteral("fAnalysis.Form_Load"), from.menu);
            delete window;
            return nullptr;
        }
        open = window;
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    });
}

// Editable combos are the ones that take typed numbers; the others offer their list only. A new
// editable combo also needs its name in the test at the end of buildUi to get into m_numberCombos.
VbComboBox* fAnalysis::combo(const QString& name, bool editable) {
    auto* c = new VbComboBox(name, nullptr, editable);
    c->setMinimumWidth(64);
    return c;
}

// Fills slot k of m_lists (0 to 15), so each k may be used by one call only; a second call would
// replace the grid pointer of the first. The list caption can differ from the frame title: list 14
// is framed as "タイプ（縦軸）" but has the caption "タイプ". Station lists are built with an empty caption,
// which Form_Load sets from the settings.
QWidget* fAnalysis::checkListBox(int k, const QString& frame, const QString& caption, const QString& listCaption) {
    // Without a frame name the list lies in its caller's frame, without a frame of its own.
    QWidget* box = frame.isEmpty() ? new QWidget : group(frame, caption);
    auto* l = new QVBoxLayout(box);
    if (frame.isEmpty())
        l->setContentsMargins(0, 0, 0, 0);
    List& list = m_lists[size_t(k)];
    list.caption = listCaption.isEmpty() ? caption : listCaption;
    list.all = button(QStringLiteral("srChkGet(%1)").arg(k), QStringLiteral("全選択"));
    list.all->setCheckable(true);
    list.grid = new FlexGrid(QStringLiteral("VSFlexGrid1(%1)").arg(k), box);
    list.grid->setMinimumHeight(90);
    list.grid->setEditable(0);
    list.grid->setAllowUserResizing(FlexGrid::ResizeNone);
    // Must come after the caption and the grid have been stored in the slot, because the heading
    // row is made from both.
    resetCheckGrid(k, false);
    connect(list.all, &QPushButton::clicked, this, [this, k](bool pressed) { srChkGet_Click(k, pressed); });
    connect(list.grid, &FlexGrid::MouseUp, this, [this, k](int, int, int, int) { checkGridReleased(k); });
    l->addWidget(list.all, 0, Qt::AlignLeft);
    l->addWidget(list.grid, 1);
    return box;
}

QWidget* fAnalysis::buildPeriodPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlReg"));
    auto* unit = combo(QStringLiteral("cmbRegUnit"), false);
    // The order is the meaning: cmbRegUnit_Click uses the list index 0, 1 or 2 to pick the day,
    // month or year format.
    for (const char* t : {"登録日", "登録月", "登録年"})
        unit->addItem(QString::fromUtf8(t));
    auto* from = new QDateEdit;
    from->setObjectName(QStringLiteral("DTPicker1(0)"));
    auto* to = new QDateEdit;
    to->setObjectName(QStringLiteral("DTPicker1(1)"));
    for (QDateEdit* d : {from, to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yy/MM/dd"));
    }
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(unit);
    l->addWidget(from);
    l->addWidget(label(QStringLiteral("～")));
    l->addWidget(to);
    l->addStretch();
    connect(unit, &VbComboBox::Click, this, [this] { cmbRegUnit_Click(); });
    return panel;
}

QWidget* fAnalysis::buildKindPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlSyubetu"));
    auto* kind = combo(QStringLiteral("cmbSyubetu"), false);
    for (const char* t : {"居住用", "事業用", "駐車場"})
        kind->addItem(QString::fromUtf8(t));
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(label(QStringLiteral("種別")));
    l->addWidget(kind);
    l->addStretch();
    connect(kind, &VbComboBox::Click, this, [this] { cmbSyubetu_Click(); });
    return panel;
}

// All seven category frames are stacked in one column here; cmbCategoryCust_Click then leaves only
// the frame of the chosen category visible. Each frame name must therefore also stand in that
// method's table.
QWidget* fAnalysis::buildCustomerPanel() {
    auto* frame = group(QStringLiteral("Frame1(4)"), QStringLiteral("顧客情報（横軸）"));
    m_frames[4] = frame;
    auto* l = new QVBoxLayout(frame);
    auto* cat = combo(QStringLiteral("cmbCategoryCust"), false);
    connect(cat, &VbComboBox::Click, this, [this] { cmbCategoryCust_Click(); });
    l->addLayout(row({cat}));

    auto* age = group(QStringLiteral("frmAge"), QStringLiteral("年齢"));
    auto* al = new QHBoxLayout(age);
    for (QWidget* w : std::initializer_list<QWidget*>{combo(QStringLiteral("cmbAge(0)"), true), label(QStringLiteral("歳から")),
                                                      combo(QStringLiteral("cmbAge(1)"), true), label(QStringLiteral("歳まで")),
                                                      combo(QStringLiteral("cmbAgeInterval"), true),
                                                      label(QStringLiteral("歳毎に分割"))})
        al->addWidget(w);
    auto* men = group(QStringLiteral("frnJinin"), QStringLiteral("人員"));
    auto* ml = new QHBoxLayout(men);
    for (QWidget* w : std::initializer_list<QWidget*>{combo(QStringLiteral("cmbMen(0)"), true), label(QStringLiteral("人から")),
                                                      combo(QStringLiteral("cmbMen(1)"), true), label(QStringLiteral("人まで")),
                                                      combo(QStringLiteral("cmbMenInterval"), true),
                                                      label(QStringLiteral("人毎に分割"))})
        ml->addWidget(w);
    l->addWidget(age);
    l->addWidget(checkListBox(13, QStringLiteral("frmSex"), QStringLiteral("性別")));
    l->addWidget(checkListBox(5, QStringLiteral("frmOccupation"), QStringLiteral("職業")));
    l->addWidget(men);
    l->addWidget(checkListBox(6, QStringLiteral("frmContracts"), QStringLiteral("契約形態")));
    l->addWidget(checkListBox(7, QStringLiteral("frmCharge"), QStringLiteral("担当者")));
    l->addWidget(checkListBox(8, QStringLiteral("frmReason"), QStringLiteral("来店理由")));
    return frame;
}

// Builds the same panel for both axes, with axis 0 vertical and axis 1 horizontal. Controls that
// come in pairs are numbered 2 * axis and 2 * axis + 1, single ones by axis: axis 1 gets
// cmbRent(2), cmbRent(3) and cmbRentInterval(1), inside Frame1(3).
QWidget* fAnalysis::buildDesirePanel(int axis) {
    auto* frame = group(QStringLiteral("Frame1(%1)").arg(2 + axis),
                        axis == 0 ? QStringLiteral("希望条件（縦軸）") : QStringLiteral("希望条件（横軸）"));
    m_frames[size_t(2 + axis)] = frame;
    auto* l = new QVBoxLayout(frame);
    auto* cat = combo(QStringLiteral("cmbCategoryDesire(%1)").arg(axis), false);
    connect(cat, &VbComboBox::Click, this, [this, axis] { cmbCategoryDesire_Click(axis); });
    // The exchange concerns both axes at once, so its button exists only once, in the panel of
    // axis 0.
    if (axis == 0) {
        auto* reverse = button(QStringLiteral("pbReverse"), QStringLiteral("縦横軸入替"));
        connect(reverse, &QPushButton::clicked, this, [this] { pbReverse_Click(); });
        l->addLayout(row({cat, reverse}));
    } else {
        l->addLayout(row({cat}));
    }
    const QString a = QString::number(axis);
    auto* rent = group(QStringLiteral("frmRent(%1)").arg(axis), QStringLiteral("賃料"));
    auto* rl = new QHBoxLayout(rent);
    for (QWidget* w : std::initializer_list<QWidget*>{
             combo(QStringLiteral("cmbRent(%1)").arg(2 * axis), true), label(QStringLiteral("万から")),
             combo(QStringLiteral("cmbRent(%1)").arg(2 * axis + 1), true), label(QStringLiteral("万まで")),
             combo(QStringLiteral("cmbRentInterval(%1)").arg(axis), true), label(QStringLiteral("万毎に分割"))})
        rl->addWidget(w);
    auto* madori = group(QStringLiteral("frmMadori(%1)").arg(axis), QStringLiteral("間取"));
    auto* dl = new QHBoxLayout(madori);
    for (QWidget* w : std::initializer_list<QWidget*>{
             combo(QStringLiteral("cmbRooms(%1)").arg(2 * axis), true), combo(QStringLiteral("cmbMadori(%1)").arg(2 * axis), false),
             label(QStringLiteral("～")), combo(QStringLiteral("cmbRooms(%1)").arg(2 * axis + 1), true),
             combo(QStringLiteral("cmbMadori(%1)").arg(2 * axis + 1), false)})
        dl->addWidget(w);
    // The title stays empty here because the line caption is a setting, which Form_Load reads and
    // writes into both frames.
    auto* line = group(QStringLiteral("frmEnsen(%1)").arg(axis), QString());
    auto* ll = new QHBoxLayout(line);
    auto* railway = combo(QStringLiteral("cmbRailway(%1)").arg(axis), false);
    connect(railway, &VbComboBox::Click, this, [this, axis] { cmbRailway_Click(axis); });
    for (QWidget* w : std::initializer_list<QWidget*>{railway, combo(QStringLiteral("cmbStation(%1)").arg(2 * axis), false),
                                                      label(QStringLiteral("～")),
                                                      combo(QStringLiteral("cmbStation(%1)").arg(2 * axis + 1), false)})
        ll->addWidget(w);
    l->addWidget(rent);
    l->addWidget(madori);
    l->addWidget(line);
    // Check lists of this axis: タイプ, stations, 特選, 特色.
    const int type = axis == 0 ? 1 : 12, station = axis == 0 ? 2 : 11, special = axis == 0 ? 3 : 10,
              feature = axis == 0 ? 4 : 9;
    // The list numbers run in opposite directions on the two axes, and each pair adds up to 13: 1
    // and 12, 2 and 11, 3 and 10, 4 and 9. Code that goes from an axis to its list has to follow
    // this and cannot add a fixed offset.
    l->addWidget(checkListBox(type, QStringLiteral("frmType(%1)").arg(a), QStringLiteral("タイプ")));
    l->addWidget(checkListBox(station, QStringLiteral("frmEki(%1)").arg(a), QString()));
    l->addWidget(checkListBox(special, QStringLiteral("frmTokusen(%1)").arg(a), QStringLiteral("特選")));
    l->addWidget(checkListBox(feature, QStringLiteral("frmTokusyoku(%1)").arg(a), QStringLiteral("特色")));
    return frame;
}

QWidget* fAnalysis::buildPropertyPanel() {
    auto* frame = group(QStringLiteral("Frame1(5)"), QStringLiteral("登録物件"));
    m_frames[5] = frame;
    auto* l = new QVBoxLayout(frame);
    auto* cls = combo(QStringLiteral("cmbClass"), false);
    // Callers work with the list index, and Form_Load starts at index 0 (通常), so entries must keep
    // their places.
    for (const char* t : {"通常", "商談中", "成約済", "部屋止", "商談中+成約済", "商談中+部屋止", "成約済+部屋止", "通常以外", "全て"})
        cls->addItem(QString::fromUtf8(t));
    connect(cls, &VbComboBox::Click, this, [this] { cmbClass_Click(); });
    auto* count = label(QStringLiteral("0件"));
    count->setObjectName(QStringLiteral("lbSearchCount(0)"));
    auto* search = button(QStringLiteral("pbSearch"), QStringLiteral("物件検索"));
    auto* reset = button(QStringLiteral("pbReset"), QStringLiteral("検索リセット"));
    connect(search, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    l->addLayout(row({label(QStringLiteral("物件分類")), cls, count, search, reset}));
    auto* lists = new QHBoxLayout;
    lists->addWidget(checkListBox(14, QStringLiteral("frmType(2)"), QStringLiteral("タイプ（縦軸）"), QStringLiteral("タイプ")));
    lists->addWidget(checkListBox(15, QStringLiteral("frmEki(2)"), QString()));
    l->addLayout(lists);
    auto* split = new VbCheckBox(QStringLiteral("sscAreaDivision"), QStringLiteral("バス、徒歩、距離で分割する"), frame);
    // AreaDivision mirrors the tick on every Click. Form_Load sets the member and the box to off
    // separately, so the two agree even if setting an unchanged value raises no Click.
    connect(split, &VbCheckBox::Click, this, [this, split] { AreaDivision = split->value() != 0; });
    l->addWidget(split);
    return frame;
}

// The build functions enter their frames into m_frames, which ApplyNode uses without a null check;
// all six must be filled before Form_Load runs.
void fAnalysis::buildUi() {
    auto* tree = new ChoiceTree;
    m_tree = tree;
    m_tree->setObjectName(QStringLiteral("tvAnalysisType"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFixedWidth(150);
    // Every change of the current node the user makes (a left press, the keys) applies
    // it: the run takes the type of the node the tree shows selected.
    connect(tree, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* item) { ApplyNode(item); });

    auto* reason = group(QStringLiteral("Frame1(0)"), QStringLiteral("来店理由（縦軸）"));
    m_frames[0] = reason;
    auto* rl = new QVBoxLayout(reason);
    List& reasons = m_lists[0];
    (void)reasons;
    // With an empty frame name the list gets a plain widget without a title, since it already lies
    // in Frame1(0), which carries the heading.
    rl->addWidget(checkListBox(0, QString(), QStringLiteral("来店理由")));

    auto* days = group(QStringLiteral("Frame1(1)"), QStringLiteral("成約日数（縦軸）"));
    m_frames[1] = days;
    auto* dl = new QHBoxLayout(days);
    dl->addWidget(combo(QStringLiteral("cmbNum"), true));
    dl->addWidget(combo(QStringLiteral("cmbUnit"), false));
    dl->addWidget(label(QStringLiteral("単位に出力")));
    dl->addStretch();

    auto* prev = group(QStringLiteral("frmPrevSelect"), QStringLiteral("出力選択"));
    auto* pl = new QHBoxLayout(prev);
    std::array<VbCheckBox*, 7> outputs{};
    int i = 0;
    for (const char* t : {"全て", "年齢", "性別", "職業", "人員", "契約", "担当者"}) {
        outputs[std::size_t(i)] = new VbCheckBox(QStringLiteral("scPrev(%1)").arg(i), QString::fromUtf8(t), prev);
        pl->addWidget(outputs[std::size_t(i++)]);
    }
    // 全て ticked ticks the six; unticked by itself unticks them; one of the six unticked
    // unticks 全て alone. Ticking the last of the six leaves 全て as it is.
    auto following = std::make_shared<bool>(false);
    // The handlers outlive this method, so they hold the array of pointers by value and share the
    // flag through the shared_ptr. One flag serves all seven boxes, because a change to one box
    // has to silence the handlers of the others.
    for (std::size_t k = 0; k < outputs.size(); ++k)
        connect(outputs[k], &VbCheckBox::Click, this, [outputs, following, k] {
            // Stops a Click raised by setValue from being taken for one by the user. Without it,
            // unticking 年齢 would untick 全て, whose own handler would then untick the other five as
            // well.
            if (*following)
                return;
            *following = true;
            if (k == 0) {
                for (std::size_t o = 1; o < outputs.size(); ++o)
                    outputs[o]->setValue(outputs[0]->value() != 0 ? 1 : 0);
            } else if (outputs[k]->value() == 0) {
                outputs[0]->setValue(0);
            }
            *following = false;
        });
    // An explicit hide keeps the group hidden when the window and its parents are shown. The boxes
    // still exist and keep their values, which Form_Load sets to 1.
    prev->hide();

    auto* conditions = new QWidget;
    auto* cl = new QVBoxLayout(conditions);
    cl->addWidget(buildPeriodPanel());
    cl->addWidget(buildKindPanel());
    cl->addWidget(reason);
    cl->addWidget(days);
    auto* desire = new QHBoxLayout;
    desire->addWidget(buildDesirePanel(0));
    desire->addWidget(buildDesirePanel(1));
    cl->addLayout(desire);
    cl->addWidget(buildCustomerPanel());
    cl->addWidget(buildPropertyPanel());
    cl->addWidget(prev);
    auto* resetItems = button(QStringLiteral("btnCategoryReset"), QStringLiteral("項目リセット"));
    connect(resetItems, &QPushButton::clicked, this, [this] { btnCategoryReset_Click(); });
    cl->addLayout(row({resetItems}));
    cl->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(conditions);
    scroll->setWidgetResizable(true);

    auto* outer = new QFrame;
    outer->setObjectName(QStringLiteral("Frame2"));
    auto* ol = new QHBoxLayout(outer);
    ol->addWidget(m_tree);
    ol->addWidget(scroll, 1);

    auto* close = button(QStringLiteral("pbClose"), QStringLiteral("閉じる"));
    auto* preview = button(QStringLiteral("pbMenu(0)"), QStringLiteral("プレビュー "));
    auto* csv = button(QStringLiteral("pbMenu(1)"), QStringLiteral("CSV出力 "));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(preview, &QPushButton::clicked, this, [this] { pbMenu_Click(0); });
    connect(csv, &QPushButton::clicked, this, [this] { pbMenu_Click(1); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    bottom->addWidget(preview);
    bottom->addWidget(csv);

    // The table is a child of the window but in no layout and hidden: it holds the result cells
    // for the run and is reached through table().
    m_table = new FlexGrid(QStringLiteral("VSTable"), this);
    m_table->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer, 1);
    layout->addLayout(bottom);
    resize(900, 680);

    // This search must come after the main layout is installed: the combos were created without a
    // parent, and findChildren sees only descendants of the window. The prefixes also catch the
    // interval combos, such as cmbAgeInterval and cmbRentInterval(1), and together they match the
    // combos built as editable.
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        const QString n = c->objectName();
        if (n.startsWith(u"cmbAge") || n.startsWith(u"cmbMen") || n.startsWith(u"cmbRent") || n.startsWith(u"cmbRooms")
            || n == u"cmbNum") {
            m_numberCombos << c;
        }
    }
    connectConditionHandlers();
}

// Sets each default anew, so nothing depends on what the widgets held before. The order matters:
// the tab order object must exist before SetTabOrder uses it, and captions and categories are in
// place before the lists are filled. The tree comes after the lists, and its ApplyNode decides
// which panels are seen first.
void fAnalysis::Form_Load() {
    m_builder.setClassPattern(0);
    m_gridManager = NewPropertyGridManager();
    // The file name has to be known before ClearSearchItems, which removes conditions left over
    // under that name and does nothing while the name is empty.
    m_searchItemsFile = IEstSrch::SearchItemsFileFor(this);
    ClearSearchItems();
    m_tabOrder = std::make_unique<cTabOrder>();
    SetTabOrder();
    setWindowTitle(StoreContext().AddCaptionInfo(kCaption));

    TableFontSize = 10;
    ItemRowHeight = 10;
    DataRowHeight = 10;
    ItemColWidth = 35;
    DataColWidth = 30;
    for (int i = 0; i < 7; ++i)
        child<VbCheckBox>(QStringLiteral("scPrev(%1)").arg(i))->setValue(1);
    TrainCaption = ConfigSetting.TrainNm;
    StationCaption = ConfigSetting.TrainNm + ConfigSetting.StationNm;
    for (int i = 0; i < 2; ++i)
        child<QGroupBox>(QStringLiteral("frmEnsen(%1)").arg(i))->setTitle(TrainCaption);
    for (int i = 0; i < 3; ++i)
        child<QGroupBox>(QStringLiteral("frmEki(%1)").arg(i))->setTitle(StationCaption);
    // These are the station lists of the vertical axis, the horizontal axis and the property
    // panel, matching frmEki(0), frmEki(1) and frmEki(2). The caption also keys the entry column
    // of the list grid, so it must be the same text for filling and reading.
    for (int k : {2, 11, 15})
        m_lists[size_t(k)].caption = StationCaption;
    // The class box's Click counts the properties when the choice changes; once either way.
    if (VbComboBox* cls = child<VbComboBox>(QStringLiteral("cmbClass")); cls->listIndex() != 0)
        cls->setListIndex(0);
    else
        cmbClass_Click();
    VerticalCategory = QStringLiteral("賃料");
    HorizontalCategory = QStringLiteral("間取");
    child<VbComboBox>(QStringLiteral("cmbSyubetu"))->setListIndex(0);
    cmbSyubetu_Click();
    FillUnitLists();
    FillRangeLists();
    FillCustomerCheckLists();
    FillAnalysisTree();
    AreaDivision = false;
    auto* split = child<VbCheckBox>(QStringLiteral("sscAreaDivision"));
    split->setValue(0);
    // While the box is hidden the user cannot tick it, so AreaDivision keeps the false set above
    // for any other WalkMode.
    split->setVisible(ConfigSetting.WalkMode == 0);
    // Read once for both pickers, so that the period starts as a single day even if midnight
    // passes between the two calls.
    const QDate today = Clock::today();
    for (int i = 0; i < 2; ++i)
        child<QDateEdit>(QStringLiteral("DTPicker1(%1)").arg(i))->setDate(today);
    m_ascii = std::make_unique<cAsciiCode>();
}

// The position in this list is the order in which Enter moves through the window. A name for which
// no widget is found is skipped, so a misspelt name shows only as a missing stop.
void fAnalysis::SetTabOrder() {
    static const char* const kOrder[] = {
        "cmbRegUnit", "DTPicker1(0)", "DTPicker1(1)", "cmbSyubetu", "cmbNum", "cmbUnit", "cmbCategoryCust", "cmbAge(0)",
        "cmbAge(1)", "cmbAgeInterval", "cmbMen(0)", "cmbMen(1)", "cmbMenInterval", "cmbCategoryDesire(0)", "cmbRent(0)",
        "cmbRent(1)", "cmbRentInterval(0)", "cmbRooms(0)", "cmbMadori(0)", "cmbRooms(1)", "cmbMadori(1)", "cmbRailway(0)",
        "cmbStation(0)", "cmbStation(1)", "cmbCategoryDesire(1)", "cmbRent(2)", "cmbRent(3)", "cmbRentInterval(1)",
        "cmbRooms(2)", "cmbMadori(2)", "cmbRooms(3)", "cmbMadori(3)", "cmbRailway(1)", "cmbStation(2)", "cmbStation(3)"};
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    QList<QWidget*> controls;
    for (const char* name : kOrder)
        if (auto* w = child<QWidget>(QLatin1String(name)))
            controls << w;
    m_tabOrder->AddTabs(controls);
    // A combo takes Enter itself (its list, its text part), so each one moves the focus on
    // from its own KeyDown; the window's keyPressEvent serves the date pickers.
    if (!m_enterConnected) {
        // A second Form_Load on the same window would otherwise connect each combo twice, and one
        // Enter would move the focus two steps.
        m_enterConnected = true;
        for (QWidget* w : controls)
            if (auto* combo = qobject_cast<VbComboBox*>(w))
                // Enter always moves on, with Shift too (as in the date pickers).
                connect(combo, &VbComboBox::KeyDown, this, [this, combo](int& key, int&) {
                    // The handler reads m_tabOrder at the moment of the key press instead of
                    // keeping the pointer: Form_Load replaces the object and unload resets it
                    // while the combos still exist.
                    if (key != 13 || !m_tabOrder)
                        return;
                    m_tabOrder->NextSetFocus(combo);
                    // The key is passed by reference; setting it to zero tells the combo that the
                    // key has been used.
                    key = 0;
                });
    }
}

// Accepting the event here keeps Enter from QDialog, which would press the default button. If the
// focus lies in a line edit inside a combo, the loop climbs one step to the combo, since the tab
// order knows only the combo. Other keys, and Enter without a focus widget or after unload, go to
// QDialog.
void fAnalysis::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_tabOrder) {
        QWidget* focus = focusWidget();
        // The text part of an editable combo stands for its combo.
        while (focus && focus->parentWidget() && !qobject_cast<VbComboBox*>(focus) && !qobject_cast<QDateEdit*>(focus)
               && focus->parentWidget() != this && qobject_cast<VbComboBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        if (focus) {
            m_tabOrder->NextSetFocus(focus);
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void fAnalysis::FillAnalysisTree() {
    m_tree->clear();
    QTreeWidgetItem* reply = nullptr;
    QTreeWidgetItem* start = nullptr;
    // Each parent must stand before its children, because a child is hung under the latest top
    // node and not looked up by the parent text. That text only tells a top node from a child and
    // forms the stored key, such as "反響分析来店理由".
    for (const auto& [text, parent] : std::initializer_list<std::pair<const char*, const char*>>{
             {"反響分析", ""}, {"来店理由", "反響分析"}, {"成約日数", "反響分析"}, {"希望条件", "反響分析"}, {"物件分析", ""},
             {"登録物件", "物件分析"}}) {
        const QString t = QString::fromUtf8(text);
        const QString p = QString::fromUtf8(parent);
        QTreeWidgetItem* item = nullptr;
        if (p.isEmpty()) {
            item = new QTreeWidgetItem(m_tree, {t});
            reply = item;
        } else {
            item = new QTreeWidgetItem(reply, {t});
        }
        item->setData(0, Qt::UserRole, p + t);
        item->setExpanded(true);
        if (t == u"来店理由")
            start = item;
    }
    m_tree->expandAll();
    m_tree->scrollToItem(start);
    m_tree->setCurrentItem(start);
    // Called directly so that the first analysis is applied whether or not selecting the node in
    // code raises nodeChosen.
    ApplyNode(start);
}

// Maps the node text to type 1 to 4 by its place in kTypes; type - 1 is then the row of kShown, so
// both tables must keep the same order. Null is ignored.
void fAnalysis::ApplyNode(QTreeWidgetItem* node) {
    if (node == nullptr)
        return;
    const QString text = node->text(0);
    static const QStringList kTypes{QStringLiteral("来店理由"), QStringLiteral("成約日数"), QStringLiteral("希望条件"),
                                    QStringLiteral("登録物件")};
    const int type = int(kTypes.indexOf(text)) + 1;
    if (type == 0) {
        // A heading is no analysis itself and hands the choice to its first child: 物件分析 leads to
        // 登録物件, hence type 4 and ViewType 1. A heading without children leaves the current
        // analysis unchanged.
        if (node->childCount() > 0) {
            m_tree->setCurrentItem(node->child(0));
            ApplyNode(node->child(0));
        }
        return;
    }
    if (m_tree->currentItem() != node) {
        // Moves the selection to the applied node without the tree reporting a change, which would
        // run this method again from within itself.
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(node);
    }
    AnalysisType = type;
    AnalysisName = text;
    ViewType = type == 4 ? 1 : 0;
    static const bool kShown[4][9] = {
        {true, false, false, false, true, false, true, false, false},
        {false, true, false, false, true, false, true, false, false},
        {false, false, true, true, false, false, true, true, true},
        {false, false, false, false, false, true, false, true, true},
    };
    const bool* shown = kShown[type - 1];
    // Columns 0 to 5 of the row are the frames Frame1(0) to Frame1(5); columns 6, 7 and 8 are the
    // period panel, the kind panel and the exchange button. For 希望条件 the row shows frames 2 and 3
    // with all three extras.
    for (int f = 0; f < 6; ++f)
        m_frames[size_t(f)]->setVisible(shown[f]);
    child<QWidget>(QStringLiteral("pnlReg"))->setVisible(shown[6]);
    child<QWidget>(QStringLiteral("pnlSyubetu"))->setVisible(shown[7]);
    child<QWidget>(QStringLiteral("pbReverse"))->setVisible(shown[8]);
    VbComboBox* cat = child<VbComboBox>(QStringLiteral("cmbCategoryCust"));
    {
        // Emptying and refilling would otherwise raise Clicks for a half-built list. The inner
        // braces end the blocking before the index is set.
        const QSignalBlocker quiet(cat);
        cat->clear();
        for (const char* t : {"年齢", "性別", "職業", "人員", "契約形態", "担当者"})
            cat->addItem(QString::fromUtf8(t));
        // For type 1 来店理由 is already the vertical axis, so it is offered as a horizontal category
        // only when 成約日数 stands on the vertical one.
        if (type == 2)
            cat->addItem(QStringLiteral("来店理由"));
    }
    cat->setListIndex(0);
    // Makes sure the frames fit even if index 0 was already chosen and no Click came; running it
    // twice only sets the same visibility again.
    cmbCategoryCust_Click();
}

void fAnalysis::cmbRegUnit_Click() {
    static const char* const kFormats[] = {"yy/MM/dd", "yyyy/MM", "yyyy"};
    // With nothing chosen the index is -1 and is clamped to 0, the day format. Index 1 gives
    // "yyyy/MM", and the calendar popup goes away because it picks single days.
    const int unit = std::clamp(child<VbComboBox>(QStringLiteral("cmbRegUnit"))->listIndex(), 0, 2);
    for (int i = 0; i < 2; ++i) {
        auto* picker = child<QDateEdit>(QStringLiteral("DTPicker1(%1)").arg(i));
        picker->setDisplayFormat(QLatin1String(kFormats[unit]));
        picker->setCalendarPopup(unit == 0);
    }
}

// Looks in two passes: a text that matches no category, such as an empty one, returns before any
// frame is touched. Otherwise exactly one of the seven frames stays visible.
void fAnalysis::cmbCategoryCust_Click() {
    const QString text = child<VbComboBox>(QStringLiteral("cmbCategoryCust"))->text();
    static const char* const kFrames[][2] = {{"frmAge", "年齢"},        {"frmSex", "性別"},         {"frmOccupation", "職業"},
                                             {"frnJinin", "人員"},      {"frmContracts", "契約形態"}, {"frmCharge", "担当者"},
                                             {"frmReason", "来店理由"}};
    bool known = false;
    for (const auto& f : kFrames)
        known = known || text == QString::fromUtf8(f[1]);
    if (!known)
        return;
    for (const auto& f : kFrames)
        child<QWidget>(QLatin1String(f[0]))->setVisible(text == QString::fromUtf8(f[1]));
}

void fAnalysis::ClearSearchItems() {
    if (m_searchItemsFile.isEmpty())
        return;
    IEstSrch::DeleteSearchItemsFile(m_searchItemsFile);
}

// The flag is set first, so a call that comes back in through the closing of owned search windows
// returns at once. Those windows are unloaded before the search-items file is deleted.
void fAnalysis::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    IEstSrch::unloadLoadedOwnedBy(this);
    m_ascii.reset();
    m_tabOrder.reset();
    ClearSearchItems();
    // This file name depends on the Windows user and not on the window, unlike m_searchItemsFile.
    // The path is put together with a backslash and then converted for the running platform by
    // nativePath.
    const QString customer = AppEnv::nativePath(AppFolder() + QStringLiteral("system\\") + WindowsUserName()
                                                + QStringLiteral("CustSrchItems.ini"));
    if (QFile::exists(customer))
        QFile::remove(customer);
}

// Clears up at once, because Qt deletes a delete-on-close widget only later from the event loop.
// The close is accepted in every case.
void fAnalysis::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// Scales by 10^digits, moves any fraction to the next whole number away from zero and scales back.
// With digits 1, 1.25 becomes 12.5, then 13, and returns 1.3; -1.25 returns -1.3. A value without
// a fraction after scaling is returned as it came, so 2.0 stays 2.0. Negative digits round before
// the decimal point: 125 with -1 gives 130.
double fAnalysis::ToRoundUp(double value, int digits) {
    const double p = std::pow(10.0, digits);
    const double x = value * p;
    const double f = x - std::trunc(x);
    if (f > 0)
        return (std::floor(x) + 1) / p;
    if (f < 0)
        return (std::trunc(x) - 1) / p;
    return value;
}
