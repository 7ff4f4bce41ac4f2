/*
 * Builds and fills the window that edits the conditions of 評価条件マスタ and the parameters cEvaluation
 * keeps in SysCfg<n>.ini. The constructor creates the widgets and connects them; Form_Load then
 * reads parameters and conditions, so handlers already react while the controls are being filled.
 * The two kinds of data are saved differently: missing item conditions are inserted as soon as the
 * item list is loaded, while the item codes and the points per room stay in the controls until
 * Form_Unload collects and writes them. Index 0, 1 or 2 in the shared control arrays stands for
 * the item, range or keyword tab.
 */
#include "property/evaluation/fEvaluation.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cSpinBox.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextCollation.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "property/evaluation/fEvaluationGrids.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

using namespace fEvaluationGrids;

namespace {

const QString kTitle = QStringLiteral("評価設定");
const QString kKindNames[3] = {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場用")};
// These captions are also data: LoadItemCategory writes them into the 評価カテゴリ column and
// cmbItem_Click compares that column with the chosen combo text, so both sides must use the same
// strings.
const QString kFeatureLists[3] = {QStringLiteral("特色(居住用)"), QStringLiteral("特色(事業用)"),
                                  QStringLiteral("特色(駐車場用)")};

// Whole-number division drops the remainder: at 15 twips per pixel px(2415) is 161. The lower
// bound of 1 prevents a division by zero.
int px(int twips) { return twips / qMax<int>(1, TwipsPerPixel); }

} // namespace

// ---------------------------------------------------------------- layout

fEvaluation::fEvaluation(QWidget* parent) : QWidget(parent, Qt::Window) {
    // connectControls dereferences the widgets, so buildWindow has to come first. No stored data
    // is read here; until Form_Load has run m_evaluation is empty and Form_Unload does nothing.
    setObjectName(QStringLiteral("fEvaluation"));
    setWindowTitle(kTitle);
    buildWindow();
    connectControls();
}

// Defined where cAsciiCode is a complete type, which the unique_ptr holding it needs in order to
// delete it.
fEvaluation::~fEvaluation() = default;

void fEvaluation::registerWindow() {
    // Form_Load runs before show so that the window appears already filled. Nobody else has to
    // delete the window: WA_DeleteOnClose destroys it once closeEvent accepts the close.
    WindowRegistry::registerFactory(QStringLiteral("fEvaluation"), [](const FeatureRequest&) -> QWidget* {
        auto* w = new fEvaluation;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Form_Load();
        w->show();
        return w;
    });
}

QToolButton* fEvaluation::makeRibbon(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    // Checkable, so the button stays down and reports through toggled. That signal also fires when
    // code calls setChecked, not just on a user's click.
    b->setCheckable(true);
    b->setMinimumWidth(64);
    return b;
}

QPushButton* fEvaluation::makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Ties a text box and its arrows to one cSpinBox with the range -100 to 100 in steps of 5. The box
// and arrows belong to the given parent, the spin to the window itself. Callers place the box and
// arrows in their own layout.
fEvaluation::PointBox fEvaluation::makePointBox(const QString& boxName, const QString& upDownName, QWidget* parent) {
    PointBox p;
    p.box = new VbTextBox(boxName, parent);
    p.box->setMaximumWidth(64);
    p.box->setAlignment(Qt::AlignRight);
    p.upDown = new UpDownButtons(upDownName, parent);
    p.upDown->setFixedSize(p.upDown->sizeHint());
    p.spin = new cSpinBox(this);
    p.spin->setFreeTyping(true);
    p.spin->setMin(-100);
    p.spin->setMax(100);
    p.spin->setIncrement(5);
    p.spin->setSourceTextBox(p.box);
    p.spin->setSourceUpDown(p.upDown);
    p.spin->setEnabled(true);
    p.spin->setValue(0);
    return p;
}

void fEvaluation::buildWindow() {
    auto* top = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    auto* classes = new QGroupBox(this);
    classes->setObjectName(QStringLiteral("fraBunrui"));
    auto* classRow = new QHBoxLayout(classes);
    const QString classNames[5] = {QStringLiteral("全て"), QStringLiteral("通常"), QStringLiteral("商談中"),
                                   QStringLiteral("成約済"), QStringLiteral("部屋止")};
    for (int i = 0; i < 5; ++i) {
        // Index 0 is the "all" box and 1 to 4 are the single classes; chkBunrui_Click relies on
        // this order.
        chkBunrui[i] = new VbCheckBox(QStringLiteral("chkBunrui(%1)").arg(i), classNames[i], classes);
        classRow->addWidget(chkBunrui[i]);
    }
    head->addWidget(classes);
    head->addStretch();
    sscEvaluation = makeButton(QStringLiteral("sscEvaluation"), QStringLiteral("評価点計算"), this);
    sscEasySetting = makeButton(QStringLiteral("sscEasySetting"), QStringLiteral("かんたん設定"), this);
    sscClose = makeButton(QStringLiteral("sscClose"), QStringLiteral("閉じる"), this);
    head->addWidget(sscEvaluation);
    head->addWidget(sscEasySetting);
    head->addWidget(sscClose);
    top->addLayout(head);

    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    // The build functions return pages without a parent; addTab hands them to the tab widget,
    // which then owns them.
    SSActiveTabs1->addTab(buildKindsTab(), QStringLiteral("種別毎の評価対象設定"));
    SSActiveTabs1->addTab(buildItemsTab(), QStringLiteral("評価点設定(項目系)"));
    SSActiveTabs1->addTab(buildRangesTab(), QStringLiteral("評価点設定(数値データ系)"));
    SSActiveTabs1->addTab(buildKeywordsTab(), QStringLiteral("評価点設定(キーワード系)"));
    top->addWidget(SSActiveTabs1);
    setMinimumWidth(760);

    m_ascii = std::make_unique<cAsciiCode>();
}

QWidget* fEvaluation::buildKindsTab() {
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    // The grids at left 120, 2640 and 5160, top 600 twips of the tab; each title above.
    const QMargins m = row->contentsMargins();
    row->setContentsMargins(px(120), 0, m.right(), m.bottom());
    // The gap is the distance between two grid lefts less the grid width: 2640 - 120 - 2415 = 105
    // twips. The third grid follows from the same step, 2640 + 2520 = 5160.
    row->setSpacing(px(2640 - 120 - 2415));
    for (int k = 0; k < 3; ++k) {
        auto* col = new QVBoxLayout;
        col->setSpacing(0);
        labGridTitle[k] = new QLabel(tab);
        labGridTitle[k]->setObjectName(QStringLiteral("labGridTitle(%1)").arg(k));
        labGridTitle[k]->setAlignment(Qt::AlignCenter);
        // With no top margin and no column spacing, this fixed height alone puts the grid 600
        // twips below the top of the tab.
        labGridTitle[k]->setFixedHeight(px(600));
        VSFlexGrid1[k] = makeGrid(QStringLiteral("VSFlexGrid1(%1)").arg(k), tab,
                                  {{u"対象", u"対象", 600, 4, true},
                                   {u"項目", u"項目", 900, 4, false},
                                   {u"評価カテゴリ", u"評価カテゴリ", 1140, 9, true}});
        VSFlexGrid1[k]->setFixedSize(px(2415), px(5775));
        ssrAll[k] = makeRibbon(QStringLiteral("ssrAll(%1)").arg(k), QStringLiteral("全選択"), tab);
        col->addWidget(labGridTitle[k]);
        col->addWidget(VSFlexGrid1[k]);
        col->addWidget(ssrAll[k]);
        row->addLayout(col);
    }
    row->addStretch();
    return tab;
}

QWidget* fEvaluation::buildItemsTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    cmbItem = new VbComboBox(QStringLiteral("cmbItem"), tab);
    // The column keys are what LoadItemGrid and cmbItem_Click look up through ColIndex, so a
    // renamed key has to be changed there too.
    VSFlexGrid2 = makeGrid(QStringLiteral("VSFlexGrid2"), tab,
                           {{u"評価対象", u"評価対象", 1290, 4, false},
                            {u"評価名称", u"評価名称", 2085, 9, false},
                            {u"評価点", u"評価点", 795, 4, false},
                            {u"評価カテゴリ", u"評価カテゴリ", 900, 9, true},
                            {u"評価名称ID", u"評価名称ID", 900, 9, true},
                            {u"物件種別", u"物件種別", 900, 9, true}});
    left->addWidget(cmbItem);
    left->addWidget(VSFlexGrid2);
    layout->addLayout(left);

    auto* input = new QGridLayout;
    ssrAdd[0] = makeRibbon(QStringLiteral("ssrAdd(0)"), QStringLiteral("新規"), tab);
    ssrEdit[0] = makeRibbon(QStringLiteral("ssrEdit(0)"), QStringLiteral("編集"), tab);
    input->addWidget(ssrAdd[0], 0, 0);
    input->addWidget(ssrEdit[0], 0, 1);
    input->addWidget(new QLabel(QStringLiteral("評価名称"), tab), 1, 0);
    txtName = new VbTextBox(QStringLiteral("txtName"), tab);
    input->addWidget(txtName, 1, 1, 1, 2);
    input->addWidget(new QLabel(QStringLiteral("評価点"), tab), 2, 0);
    point[0] = makePointBox(QStringLiteral("txtPoint(0)"), QStringLiteral("udPoint(0)"), tab);
    input->addWidget(point[0].box, 2, 1);
    input->addWidget(point[0].upDown, 2, 2);
    input->addWidget(new QLabel(QStringLiteral("評価対象"), tab), 3, 0);
    chkObject = new VbCheckBox(QStringLiteral("chkObject"), QStringLiteral("非対象"), tab);
    input->addWidget(chkObject, 3, 1, 1, 2);
    sscReg[0] = makeButton(QStringLiteral("sscReg(0)"), QStringLiteral("登録"), tab);
    sscDel[0] = makeButton(QStringLiteral("sscDel(0)"), QStringLiteral("削除"), tab);
    // Built although hidden, because connectControls goes through all three delete buttons. An
    // item condition deleted from the table would come back at the next LoadItemGrid as long as
    // its master entry exists.
    sscDel[0]->hide();
    input->addWidget(sscReg[0], 4, 0);
    input->addWidget(sscDel[0], 4, 1);

    auto* roomFrame = new QGroupBox(QStringLiteral("部屋数評価点"), tab);
    roomFrame->setObjectName(QStringLiteral("fraRoom"));
    auto* roomRow = new QHBoxLayout(roomFrame);
    roomRow->addWidget(new QLabel(QStringLiteral("１部屋毎に"), roomFrame));
    // Made like the point boxes, so the points per room share their range and step. ShowItemCodes
    // sets the value through the spin, and CollectItemCodes reads it back from the box text.
    room = makePointBox(QStringLiteral("txtRoom"), QStringLiteral("udRoom"), roomFrame);
    roomRow->addWidget(room.box);
    roomRow->addWidget(room.upDown);
    roomRow->addWidget(new QLabel(QStringLiteral("点を加点する"), roomFrame));
    input->addWidget(roomFrame, 5, 0, 1, 3);
    input->setRowStretch(6, 1);
    layout->addLayout(input);
    return tab;
}

QWidget* fEvaluation::buildRangesTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    cmbNumeric = new VbComboBox(QStringLiteral("cmbNumeric"), tab);
    VSFlexGrid3 = makeGrid(QStringLiteral("VSFlexGrid3"), tab,
                           {{u"評価条件", u"評価条件", 1140, 4, false},
                            {u"評価範囲", u"評価範囲", 1155, 4, false},
                            {u"評価点", u"評価点", 795, 4, false},
                            {u"評価順位", u"評価順位", 900, 4, false},
                            {u"番号", u"番号", 900, 4, true},
                            {u"評価カテゴリ", u"評価カテゴリ", 900, 9, true}});
    left->addWidget(cmbNumeric);
    left->addWidget(VSFlexGrid3);
    auto* order = new QHBoxLayout;
    pbUp = makeButton(QStringLiteral("pbUp"), QStringLiteral("評価順位を上げる"), tab);
    pbDown = makeButton(QStringLiteral("pbDown"), QStringLiteral("評価順位を下げる"), tab);
    pbSave = makeButton(QStringLiteral("pbSave"), QStringLiteral("評価順位を保存"), tab);
    order->addWidget(pbUp);
    order->addWidget(pbDown);
    order->addWidget(pbSave);
    left->addLayout(order);
    layout->addLayout(left);

    auto* input = new QGridLayout;
    ssrAdd[1] = makeRibbon(QStringLiteral("ssrAdd(1)"), QStringLiteral("新規"), tab);
    ssrEdit[1] = makeRibbon(QStringLiteral("ssrEdit(1)"), QStringLiteral("編集"), tab);
    input->addWidget(ssrAdd[1], 0, 0);
    input->addWidget(ssrEdit[1], 0, 1);
    input->addWidget(new QLabel(QStringLiteral("評価条件"), tab), 1, 0);
    // Both panels go into the same grid cell, so just one should be visible at a time: panel 0
    // takes a typed bound with its unit, panel 1 a number of years. Panel 1 starts hidden.
    for (int i = 0; i < 2; ++i) {
        sspCondition[i] = new QWidget(tab);
        sspCondition[i]->setObjectName(QStringLiteral("sspCondition(%1)").arg(i));
        auto* row = new QHBoxLayout(sspCondition[i]);
        row->setContentsMargins(0, 0, 0, 0);
        if (i == 0) {
            txtCondition = new VbTextBox(QStringLiteral("txtCondition"), sspCondition[i]);
            labUnit = new QLabel(sspCondition[i]);
            labUnit->setObjectName(QStringLiteral("labUnit"));
            row->addWidget(txtCondition);
            row->addWidget(labUnit);
        } else {
            cmbTikunen = new VbComboBox(QStringLiteral("cmbTikunen"), sspCondition[i], true);
            auto* year = new QLabel(QStringLiteral("年"), sspCondition[i]);
            year->setObjectName(QStringLiteral("labTikunen"));
            row->addWidget(cmbTikunen);
            row->addWidget(year);
        }
        input->addWidget(sspCondition[i], 1, 1, 1, 2);
    }
    sspCondition[1]->hide();
    input->addWidget(new QLabel(QStringLiteral("評価点"), tab), 2, 0);
    point[1] = makePointBox(QStringLiteral("txtPoint(1)"), QStringLiteral("udPoint(1)"), tab);
    input->addWidget(point[1].box, 2, 1);
    input->addWidget(point[1].upDown, 2, 2);
    input->addWidget(new QLabel(QStringLiteral("評価範囲"), tab), 3, 0);
    // The caption tells the state and starts as the one for an unticked box; chkRange_Click swaps
    // it.
    chkRange = new VbCheckBox(QStringLiteral("chkRange"), QStringLiteral("以下"), tab);
    input->addWidget(chkRange, 3, 1, 1, 2);
    sscReg[1] = makeButton(QStringLiteral("sscReg(1)"), QStringLiteral("登録"), tab);
    sscDel[1] = makeButton(QStringLiteral("sscDel(1)"), QStringLiteral("削除"), tab);
    input->addWidget(sscReg[1], 4, 0);
    input->addWidget(sscDel[1], 4, 1);
    input->setRowStretch(5, 1);
    layout->addLayout(input);
    return tab;
}

QWidget* fEvaluation::buildKeywordsTab() {
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    VSFlexGrid4 = makeGrid(QStringLiteral("VSFlexGrid4"), tab,
                           {{u"評価キーワード", u"評価キーワード", 3540, 4, false}, {u"評価点", u"評価点", 795, 4, false}});
    layout->addWidget(VSFlexGrid4);
    auto* input = new QGridLayout;
    ssrAdd[2] = makeRibbon(QStringLiteral("ssrAdd(2)"), QStringLiteral("新規"), tab);
    ssrEdit[2] = makeRibbon(QStringLiteral("ssrEdit(2)"), QStringLiteral("編集"), tab);
    input->addWidget(ssrAdd[2], 0, 0);
    input->addWidget(ssrEdit[2], 0, 1);
    input->addWidget(new QLabel(QStringLiteral("評価キーワード"), tab), 1, 0);
    txtKeyword = new VbTextBox(QStringLiteral("txtKeyword"), tab);
    input->addWidget(txtKeyword, 1, 1, 1, 2);
    input->addWidget(new QLabel(QStringLiteral("評価点"), tab), 2, 0);
    point[2] = makePointBox(QStringLiteral("txtPoint(2)"), QStringLiteral("udPoint(2)"), tab);
    input->addWidget(point[2].box, 2, 1);
    input->addWidget(point[2].upDown, 2, 2);
    sscReg[2] = makeButton(QStringLiteral("sscReg(2)"), QStringLiteral("登録"), tab);
    sscDel[2] = makeButton(QStringLiteral("sscDel(2)"), QStringLiteral("削除"), tab);
    input->addWidget(sscReg[2], 3, 0);
    input->addWidget(sscDel[2], 3, 1);
    input->setRowStretch(4, 1);
    layout->addLayout(input);
    return tab;
}

// Runs once, from the constructor. Calling it again would connect each control twice and run each
// handler twice per event.
void fEvaluation::connectControls() {
    for (int i = 0; i < 5; ++i)
        connect(chkBunrui[i], &VbCheckBox::Click, this, [this, i] { chkBunrui_Click(i); });
    connect(sscEvaluation, &QPushButton::clicked, this, [this] { sscEvaluation_Click(); });
    connect(sscEasySetting, &QPushButton::clicked, this, [this] { sscEasySetting_Click(); });
    // Goes through close() and so through closeEvent, which means the button is refused during a
    // bulk run just like the window's own close box.
    connect(sscClose, &QPushButton::clicked, this, [this] { close(); });
    for (int k = 0; k < 3; ++k) {
        // Listening to toggled means that ShowItemCodes, when it presses the button by setChecked,
        // runs this handler as well.
        connect(ssrAll[k], &QToolButton::toggled, this, [this, k](bool down) { ssrAll_Click(k, down); });
        connect(VSFlexGrid1[k], &FlexGrid::MouseUp, this, [this, k](int, int, int, int) { VSFlexGrid1_MouseUp(k); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(ssrAdd[i], &QToolButton::toggled, this, [this, i](bool down) { ssrAdd_Click(i, down); });
        connect(ssrEdit[i], &QToolButton::toggled, this, [this, i](bool down) { ssrEdit_Click(i, down); });
        connect(sscReg[i], &QPushButton::clicked, this, [this, i] { sscReg_Click(i); });
        connect(sscDel[i], &QPushButton::clicked, this, [this, i] { sscDel_Click(i); });
        // The key arrives by reference, so the filter can change it before the box uses it; the
        // text already in the box is passed along for the decision.
        connect(point[i].box, &VbTextBox::KeyPress, this, [this, i](int& k) { filterPoints(k, point[i].box->text()); });
        connect(point[i].box, &VbTextBox::LostFocus, this, [this, i] { txtPoint_LostFocus(i); });
    }
    connect(room.box, &VbTextBox::KeyPress, this, [this](int& k) { filterPoints(k, room.box->text()); });
    connect(room.box, &VbTextBox::LostFocus, this, [this] { txtRoom_LostFocus(); });
    connect(txtCondition, &VbTextBox::KeyPress, this, [this](int& k) {
        // Bus, walk and distance (8 to 10) go through the digit filter. Area (7) is left out of
        // it, and the building age (11) has its own combo box, filtered below. The category is
        // asked at each key because the choice can change while the window is open.
        const int c = chosenNumericCategory();
        if (c >= 8 && c <= 10)
            filterDigits(k, txtCondition->text());
    });
    connect(cmbTikunen, &VbComboBox::KeyPress, this, [this](int& k) { filterDigits(k, cmbTikunen->text()); });
    connect(VSFlexGrid2, &FlexGrid::Click, this, [this] { ConditionGrid_Click(0); });
    connect(VSFlexGrid3, &FlexGrid::Click, this, [this] { ConditionGrid_Click(1); });
    connect(VSFlexGrid4, &FlexGrid::Click, this, [this] { ConditionGrid_Click(2); });
    // A row reached by the keys loads as a click does; a mouse press that moved the row
    // without a click (right button, released on another row) leaves what is typed.
    for (int tab = 0; tab < 3; ++tab) {
        FlexGrid* g = tab == 0 ? VSFlexGrid2 : tab == 1 ? VSFlexGrid3 : VSFlexGrid4;
        connect(g, &FlexGrid::RowChosen, this, [this, g, tab](int) {
            if (g->ChosenButton() == 0)
                ConditionGrid_Click(tab);
        });
    }
    connect(chkObject, &VbCheckBox::Click, this, [this] { chkObject_Click(); });
    connect(chkRange, &VbCheckBox::Click, this, [this] { chkRange_Click(); });
    connect(cmbItem, &VbComboBox::Click, this, [this] { cmbItem_Click(); });
    connect(cmbNumeric, &VbComboBox::Click, this, [this] { cmbNumeric_Click(); });
    connect(pbUp, &QPushButton::clicked, this, [this] { MoveRangePriority(+1); });
    connect(pbDown, &QPushButton::clicked, this, [this] { MoveRangePriority(-1); });
    connect(pbSave, &QPushButton::clicked, this, [this] { SaveRangePriority(); });
}

// An empty title falls back to the window's own. The procedure is given without its class:
// "LoadItemGrid" is reported as "fEvaluation.LoadItemGrid".
void fEvaluation::showFailure(const std::exception& e, const QString& procedure, const QString& title) {
    showError(e, {.title = title.isEmpty() ? windowTitle() : title,
                  .procedure = QStringLiteral("fEvaluation.") + procedure, .parent = this});
}

// Maps 評価カテゴリ 0 to 11 to its caption; an unknown number gives an empty string. The texts are
// compared as well as shown: InitKindGrids finds the walk rows by them and cmbItem_Click filters
// by them. Lines and stations take their names from the settings, so code must not compare with a
// fixed word for those two.
QString fEvaluation::categoryCaption(int category) {
    switch (category) {
    case 0: return ConfigSetting.TrainNm;
    case 1: return ConfigSetting.StationNm;
    case 2: return QStringLiteral("間取");
    case 3: return QStringLiteral("特色");
    case 4: return QStringLiteral("向き");
    case 5: return QStringLiteral("小学校区");
    case 6: return QStringLiteral("中学校区");
    case 7: return QStringLiteral("面積");
    case 8: return QStringLiteral("バス");
    case 9: return QStringLiteral("徒歩");
    case 10: return QStringLiteral("距離");
    case 11: return QStringLiteral("築年月");
    default: return {};
    }
}

// ---------------------------------------------------------------- opening

void fEvaluation::Form_Load() {
    // The order matters. m_syubetuCount bounds the loops over the kind grids, so the parameters
    // are read first. ShowItemCodes comes after InitKindGrids because it needs the rows to exist
    // and to know which of them are hidden.
    m_ascii = std::make_unique<cAsciiCode>();
    m_evaluation = std::make_unique<cEvaluation>();
    m_itemCodes = m_evaluation->EvaluationItemCode();
    m_roomPoint = m_evaluation->RoomPoint();
    m_syubetuCount = m_evaluation->SyubetuCount();
    chkBunrui[1]->setValue(1);

    InitKindGrids();
    InitItemTab();
    InitNumericTab();
    LoadKeywordGrid();
    ShowItemCodes();
}

void fEvaluation::InitKindGrids() {
    const int count = cEvaluation::kItemCount;
    // The count serves as the highest kind index: with SyubetuCount 2 the kinds 0, 1 and 2 are
    // visited. The second test keeps k inside the three-element arrays whatever the count says.
    for (int k = 0; k <= m_syubetuCount && k < 3; ++k) {
        labGridTitle[k]->setText(kKindNames[k]);
        FlexGrid* g = VSFlexGrid1[k];
        // Shrinking to the heading row first throws away old rows with their marks and colours.
        g->setRows(1);
        g->setRows(count + 1);
        const int item = g->ColIndex(QStringLiteral("項目")), cat = g->ColIndex(QStringLiteral("評価カテゴリ"));
        for (int r = 1; r <= count; ++r) {
            g->setRowHidden(r, false);
            // Row r stands for category r - 1, the same offset the item codes use. Hiding a row
            // instead of leaving it out keeps this mapping equal for all kinds.
            g->setTextMatrix(r, item, categoryCaption(r - 1));
            g->setTextMatrix(r, cat, QString::number(r - 1));
        }
        // Rows 3, 5, 6 and 7 are categories 2, 4, 5 and 6: floor plan, direction and the two
        // school districts. They are offered for kind 0 alone.
        if (k >= 1)
            for (int r : {3, 5, 6, 7})
                g->setRowHidden(r, true);
        // Kind 2 also loses rows 8 and 12, floor area and building date. Line, station, features,
        // bus, walk and distance remain.
        if (k == 2)
            for (int r : {8, 12})
                g->setRowHidden(r, true);
        for (int r = 1; r <= count; ++r) {
            markKindRow(k, r, false);
            const QString caption = g->TextMatrix(r, item);
            // In this mode distance, walk and bus are hidden for every kind, in addition to the
            // rows hidden above.
            if (ConfigSetting.WalkMode == 1
                && (caption == QStringLiteral("距離") || caption == QStringLiteral("徒歩") || caption == QStringLiteral("バス")))
                g->setRowHidden(r, true);
        }
    }
}

void fEvaluation::markKindRow(int kind, int row, bool marked) {
    FlexGrid* g = VSFlexGrid1[kind];
    // The text in 対象 is the actual state, which CollectItemCodes reads back; colours and bold only
    // show it. Both must change together, so marks should be set through this method.
    g->setTextMatrix(row, g->ColIndex(QStringLiteral("対象")), marked ? kMarked : kUnmarked);
    for (int c = 1; c < g->Cols(); ++c) {
        g->setCellBackColor(row, c, marked ? kMarkedBack : kWhite);
        g->setCellForeColor(row, c, marked ? kWhite : kBlack);
        g->setCellFontBold(row, c, marked);
    }
}

void fEvaluation::ShowItemCodes() {
    room.spin->setValue(m_roomPoint);
    for (int k = 0; k <= m_syubetuCount && k < 3; ++k) {
        FlexGrid* g = VSFlexGrid1[k];
        const QString code = m_itemCodes[std::size_t(k)];
        // A code shorter than 12 characters leaves the remaining rows unmarked, and extra
        // characters are ignored. An empty code marks nothing.
        const int n = qMin<int>(int(code.size()), cEvaluation::kItemCount);
        // A "1" on a hidden row is dropped here, so closing the window writes "0" for it. Example:
        // "1010" marks rows 1 and 3 for kind 0, but only row 1 for kind 1, where row 3 is hidden.
        for (int j = 1; j <= n; ++j)
            markKindRow(k, j, code[j - 1] == QLatin1Char('1') && !g->RowHidden(j));
        // Hidden rows don't count: the select-all button goes down when each visible row is
        // marked, even if the code itself holds zeros for hidden ones.
        bool allMarked = true;
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->RowHidden(r) && g->TextMatrix(r, g->ColIndex(QStringLiteral("対象"))) == kUnmarked)
                allMarked = false;
        if (allMarked)
            ssrAll[k]->setChecked(true);
    }
}

void fEvaluation::CollectItemCodes() {
    // The box holds free text, so it is read by its leading number, rounded with halves to even
    // and then limited to 16 bits before the cast, which would be undefined outside that range.
    // "2.5" gives 2, "3.5" gives 4, "40000" gives 32767 and an empty box 0.
    m_roomPoint = std::int16_t(qBound(-32768.0, VbConvert::roundHalfEven(VbConvert::Val(room.box->text())), 32767.0));
    for (int k = 0; k <= m_syubetuCount && k < 3; ++k) {
        FlexGrid* g = VSFlexGrid1[k];
        const int mark = g->ColIndex(QStringLiteral("対象"));
        // Rebuilt whole from the marks, one character per category in row order, hidden rows
        // included. Skipping a row would shift the categories after it to the wrong character.
        QString code;
        for (int r = 1; r <= cEvaluation::kItemCount && r < g->Rows(); ++r)
            code += g->TextMatrix(r, mark) == kMarked ? QLatin1Char('1') : QLatin1Char('0');
        m_itemCodes[std::size_t(k)] = code;
    }
}

void fEvaluation::InitItemTab() {
    // The grid is filled before the combo because cmbItem_Click can only hide rows that are
    // already there.
    LoadItemGrid();
    cmbItem->clear();
    cmbItem->addItem(ConfigSetting.TrainNm, 0);
    cmbItem->addItem(ConfigSetting.StationNm, 1);
    cmbItem->addItem(QStringLiteral("間取"), 2);
    // All three feature lists carry the number 3, so the number alone does not tell them apart;
    // the caption does.
    for (const QString& list : kFeatureLists)
        cmbItem->addItem(list, 3);
    cmbItem->addItem(QStringLiteral("向き"), 4);
    cmbItem->addItem(QStringLiteral("小学校区"), 5);
    cmbItem->addItem(QStringLiteral("中学校区"), 6);
    // Going through -1 makes index 0 a change of choice, whatever adding the items had selected.
    cmbItem->setListIndex(-1);
    cmbItem->setListIndex(0);
}

void fEvaluation::LoadItemGrid() {
    VSFlexGrid2->setRows(1);
    std::vector<std::array<QString, 6>> rows;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Missing conditions are added in one transaction, begun at once so that two
        // windows opening together never add the same condition twice.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        // Pairs of category and 物件種別. Only features are kept per kind, 0 to 2; the other
        // categories are stored once with -1. The list order is also the order of the grid rows.
        const std::pair<int, int> lists[] = {{0, -1}, {1, -1}, {2, -1}, {3, 0}, {3, 1}, {3, 2}, {4, -1}, {5, -1}, {6, -1}};
        for (const auto& [category, kind] : lists)
            LoadItemCategory(category, db, kind, rows);
        tx.commit();
        db.close();
    } catch (const AppError& e) {
        rows.clear();
        showFailure(e, QStringLiteral("LoadItemGrid"));
    }
    // Filled whole afterwards, so that a failure shows no half list.
    FlexGrid* g = VSFlexGrid2;
    const int cols[6] = {g->ColIndex(QStringLiteral("評価対象")), g->ColIndex(QStringLiteral("評価名称")),
                         g->ColIndex(QStringLiteral("評価点")), g->ColIndex(QStringLiteral("評価カテゴリ")),
                         g->ColIndex(QStringLiteral("評価名称ID")), g->ColIndex(QStringLiteral("物件種別"))};
    // Drawing is held while the rows are filled and must be switched on again below. The grid is
    // back to its heading row at this point, so cells with empty text can be skipped.
    g->setRedraw(0);
    g->setRows(int(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 6; ++c)
            if (!rows[i][std::size_t(c)].isEmpty())
                g->setTextMatrix(int(i) + 1, cols[c], rows[i][std::size_t(c)]);
    g->setRedraw(1);
}

// Reads the stored conditions of one category first, then walks the master list and adds one grid
// row per master entry, inserting a condition where none is stored. The master decides what is
// listed: a stored condition without a master entry stays in the table but does not appear. The
// caller must hold the transaction, since this method writes.
void fEvaluation::LoadItemCategory(int category, ldb::Database& db, int kind, std::vector<std::array<QString, 6>>& rows) {
    QString sql, caption;
    switch (category) {
    case 0:
        sql = QStringLiteral("SELECT 沿線番号 AS 項目番号 ,沿線名 AS 項目名 FROM 沿線マスタ");
        caption = ConfigSetting.TrainNm;
        break;
    case 1:
        // The joined text, such as "line name-station name", is for display; the two numbers
        // selected with it form the stored key.
        sql = QStringLiteral("SELECT 沿線マスタ.沿線名 & '-' & 駅名マスタ.駅名 AS 項目名, 駅名マスタ.沿線番号 , 駅名マスタ.駅番号 "
                             "FROM 駅名マスタ, 沿線マスタ WHERE (([駅名マスタ].[沿線番号]=[沿線マスタ].[沿線番号]))");
        caption = ConfigSetting.StationNm;
        break;
    case 2:
        sql = QStringLiteral("SELECT 間取 AS 項目名 FROM B_間取マスタ");
        caption = QStringLiteral("間取");
        break;
    case 3:
        sql = QStringLiteral("SELECT 特色名称 AS 項目名 FROM 特色マスタ WHERE 種別番号=") + QString::number(kind);
        // The bound keeps the index inside the array should kind be -1.
        caption = kFeatureLists[qBound(0, kind, 2)];
        break;
    default:
        // Category 4 reads the entries with flag 8, category 5 those with 13 and category 6 those
        // with 14. Any category added without its own case would land on 14.
        sql = QStringLiteral("SELECT ランク名称 AS 項目名 FROM ランクマスタ WHERE 切替フラグ=")
              + QString::number(category == 4 ? 8 : category == 5 ? 13 : 14);
        caption = categoryCaption(category);
        break;
    }

    // The category's stored conditions, found by name as the database compares
    // texts (letter case folded); the first stored row of a name is the one shown.
    struct Stored {
        QString name;
        QString points;
        bool target;
    };
    QHash<QString, Stored> stored;
    {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 評価名称,評価点,評価対象 FROM 評価条件マスタ WHERE 評価タイプ=1 AND 評価カテゴリ=")
                + QString::number(category) + QStringLiteral(" AND 物件種別=") + QString::number(kind)
                + QStringLiteral(" ORDER BY 評価ID"),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = rs[u"評価名称"].text();
            const QString key = ldb::TextCollation::fold(name);
            // QHash::insert replaces an existing value, so without this test the last row of a
            // name would win instead of the one with the lowest 評価ID.
            if (!stored.contains(key))
                stored.insert(key, {name, rs[u"評価点"].text(), rs[u"評価対象"].toBool()});
        }
        rs.close();
    }

    // The values are bound as parameters, so a name containing a quote needs no escaping.
    const QString insert = QStringLiteral(
        "INSERT INTO 評価条件マスタ (評価タイプ,物件種別,評価カテゴリ,評価名称,評価対象) VALUES (1,?,?,?,True)");
    ldb::Recordset master = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    for (; !master.eof(); master.moveNext()) {
        QString key;
        if (category == 0)
            key = master[u"項目番号"].text();
        else if (category == 1)
            key = master[u"沿線番号"].text() + QLatin1Char('-') + master[u"駅番号"].text();
        else
            key = master[u"項目名"].text();
        std::array<QString, 6> row;  // 評価対象, 評価名称, 評価点, 評価カテゴリ, 評価名称ID, 物件種別
        const QString folded = ldb::TextCollation::fold(key);
        auto found = stored.constFind(folded);
        if (found == stored.constEnd()) {
            db.execute(insert, {kind, category, key});
            // The new condition is remembered too. If the master holds the same name again, the
            // second entry finds it and is listed without a second insert.
            found = stored.insert(folded, {key, QStringLiteral("0"), true});
            row[0] = QStringLiteral("対象");
            row[2] = QStringLiteral("0");
            if (category <= 1) {
                row[1] = master[u"項目名"].text();
                row[4] = key;
            } else {
                row[1] = key;
            }
        } else {
            row[0] = found->target ? QStringLiteral("対象") : QStringLiteral("非対象");
            row[2] = found->points;
            if (category <= 1) {
                row[1] = master[u"項目名"].text();
                // The stored spelling is kept, not the master's. If "LDK" is stored and the master
                // says "ldk", the two fold to the same key and the row goes on with "LDK", the
                // name that is actually in the table.
                row[4] = found->name;
            } else {
                row[1] = found->name;
            }
        }
        // Must equal the caption in cmbItem, or cmbItem_Click hides the row under every choice.
        row[3] = caption;
        row[5] = QString::number(kind);
        rows.push_back(std::move(row));
    }
    master.close();
}

void fEvaluation::cmbItem_Click() {
    const QString chosen = cmbItem->text();
    FlexGrid* g = VSFlexGrid2;
    const int cat = g->ColIndex(QStringLiteral("評価カテゴリ"));
    // Rows are only hidden, so the grid keeps all categories and a change of choice needs no
    // database access. Row 0 is the heading and stays out of it.
    for (int r = 1; r < g->Rows(); ++r)
        g->setRowHidden(r, g->TextMatrix(r, cat) != chosen);
}

void fEvaluation::InitNumericTab() {
    cmbNumeric->clear();
    for (int c = 7; c <= 11; ++c)
        cmbNumeric->addItem(categoryCaption(c), c);
    cmbNumeric->setListIndex(-1);
    // As for cmbItem, the step through -1 makes this a change of index.
    cmbNumeric->setListIndex(0);
    cmbTikunen->clear();
    for (int y = 1; y <= 50; ++y)
        cmbTikunen->addItem(QString::number(y));
    // Leaves the year empty after the list of 1 to 50 is filled, so no year is suggested.
    cmbTikunen->setText(QString());
}

void fEvaluation::LoadKeywordGrid() {
    FlexGrid* g = VSFlexGrid4;
    // Keeps the heading and drops earlier rows, so a repeated call does not list keywords twice.
    g->setRows(1);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Sorted by 評価ID, the order in which cEvaluation reads the keywords for scoring.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 評価名称,評価点 FROM 評価条件マスタ WHERE 評価タイプ=3 ORDER BY 評価ID"),
            ldb::RecordsetKind::Snapshot);
        const int kw = g->ColIndex(QStringLiteral("評価キーワード")), pts = g->ColIndex(QStringLiteral("評価点"));
        for (; !rs.eof(); rs.moveNext()) {
            const int r = g->Rows();
            g->setRows(r + 1);
            g->setTextMatrix(r, kw, rs[u"評価名称"].text());
            g->setTextMatrix(r, pts, rs[u"評価点"].text());
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("LoadKeywordGrid"));
    }
}

void fEvaluation::chkBunrui_Click(int index) {
    // setValue on another box raises its Click and comes back here; the flag stops that. Without
    // it, unticking class 2 would clear the "all" box, whose own Click would then untick classes
    // 1, 3 and 4 as well.
    if (m_settingClasses)
        return;
    const bool ticked = chkBunrui[std::size_t(index)]->value() == 1;
    m_settingClasses = true;
    // The "all" box passes its state to the four classes, while unticking a class clears "all".
    // Ticking the last missing class does not tick "all" by itself.
    if (index == 0) {
        for (int i = 1; i <= 4; ++i)
            chkBunrui[std::size_t(i)]->setValue(ticked ? 1 : 0);
    } else if (!ticked) {
        chkBunrui[0]->setValue(0);
    }
    m_settingClasses = false;
}

void fEvaluation::chkRange_Click() {
    // Ticked means "at least", the True of 評価範囲; unticked means "at most".
    chkRange->setText(chkRange->value() == 1 ? QStringLiteral("以上") : QStringLiteral("以下"));
}

// ---------------------------------------------------------------- closing

void fEvaluation::closeEvent(QCloseEvent* event) {
    // The bulk run processes window events between properties; the window stays
    // until it has ended.
    if (m_running) {
        // Returning here also skips Form_Unload, so the parameters are not written and
        // m_evaluation stays alive while the run goes on.
        event->ignore();
        return;
    }
    // Has to run while the controls still exist, because it reads the marks and the room points
    // from them; an accepted close leads to the window's deletion.
    Form_Unload();
    event->accept();
}

void fEvaluation::Form_Unload() {
    // A second close event must not write again, and a window whose Form_Load did not run has no
    // parameters to write. In the latter case the untouched controls would otherwise overwrite the
    // stored settings.
    if (m_unloaded || !m_evaluation)
        return;
    m_unloaded = true;
    m_ascii.reset();
    // Collecting comes before the two setters, which pass on the members it refreshes. Changes
    // made in the kind grids or the room box reach the ini file by this path.
    CollectItemCodes();
    m_evaluation->setEvaluationItemCode(m_itemCodes);
    m_evaluation->setRoomPoint(m_roomPoint);
    try {
        m_evaluation->WriteEvaluationParameter();
    } catch (const AppError& e) {
        // The failure is shown and closing goes on: m_unloaded is already set, so the write is not
        // tried again for this window.
        showFailure(e, QStringLiteral("Form_Unload"));
    }
    m_evaluation.reset();
}
