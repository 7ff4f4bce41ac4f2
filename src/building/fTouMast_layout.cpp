// fTouMast: the controls. Every control carries the name the window's code finds it
// by; indexed controls are named "name(i)". Frames are QFrames the kind layout shows
// and hides; ribbons are checkable tool buttons.

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "building/fTouMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "ui/FormTokens.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/phHtml_grid.h"
#include "ui/PaneFollow.h"

namespace {

using FormTokens::addRows;
using FormTokens::idx;
using FormTokens::makeFrame;

// The two button bars stand 120 twips in from their pane's left edge.
const int kButtonBarIndent = 8;

QString I(const QString& name, int i) { return idx(name, i); }

// A frame of token rows inside parent's layout.
QFrame* frameOf(const QString& name, QWidget* parent, const QList<QStringList>& rows) {
    QFrame* f = makeFrame(name, parent);
    addRows(f, rows);
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout()))
        box->addWidget(f);
    return f;
}

void setTip(QWidget* root, const QString& name, const QString& tip) {
    if (auto* w = root->findChild<QWidget*>(name))
        w->setToolTip(tip);
}

} // namespace

void fTouMast::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Command row.
    auto* panel1 = makeFrame(QStringLiteral("SSPanel1"), central);
    outer->addWidget(panel1);
    const QStringList operators = {QStringLiteral(" 新規"), QStringLiteral(" 編集"), QStringLiteral(" 登録"),
                                   QStringLiteral(" 削除"), QStringLiteral(" 閉じる"), QStringLiteral("詳細確認")};
    QStringList commandRow;
    for (int i : {5, 0, 1, 3, 2, 4})
        commandRow << QStringLiteral("b:") + I(QStringLiteral("pbOperator"), i) + u'=' + operators[i];
    // 閉じる stands at the panel's right end.
    addRows(panel1, {commandRow}, {}, [](const QString& token, QWidget* w, QHBoxLayout* row) {
        if (token.contains(QStringLiteral("pbOperator(4)")))
            row->insertStretch(row->indexOf(w), 1);
    });
    setTip(panel1, I(QStringLiteral("pbOperator"), 4), QStringLiteral("画面を閉じます。"));
    for (int i = 0; i < 6; ++i) {
        auto* b = ctl<QPushButton>(QStringLiteral("pbOperator"), i);
        b->setAutoFillBackground(true);
        connect(b, &QPushButton::clicked, this, [this, i] { pbOperator_Click(i); });
    }
    auto* saveMenu = new QMenu(this);
    saveMenu->setObjectName(QStringLiteral("mnu_Save"));
    saveMenu->addAction(QStringLiteral("登録"))->setObjectName(QStringLiteral("mnu_NotReflect"));
    saveMenu->addSeparator()->setObjectName(QStringLiteral("mnu_Save_space"));
    saveMenu->addAction(QStringLiteral("物件に反映して登録"))->setObjectName(QStringLiteral("mnu_Reflect"));

    m_splitter = new QSplitter(Qt::Vertical, central);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->setChildrenCollapsible(false);
    outer->addWidget(m_splitter, 1);

    // ---- pane "main": field pages, member list ----
    auto* mainPane = new QWidget(m_splitter);
    mainPane->setObjectName(QStringLiteral("main"));
    auto* mainBox = new QVBoxLayout(mainPane);
    mainBox->setContentsMargins(0, 0, 0, 0);
    mainBox->setSpacing(2);

    auto* pageRow = new QWidget(mainPane);
    addRows(pageRow, {{QStringLiteral("r:") + I(QStringLiteral("rbnSelect"), 0) + QStringLiteral("=　項目１"),
                       QStringLiteral("r:") + I(QStringLiteral("rbnSelect"), 1) + QStringLiteral("=　項目２")}});
    mainBox->addWidget(pageRow);
    for (int i = 0; i < 2; ++i)
        connect(ctl<QToolButton>(QStringLiteral("rbnSelect"), i), &QToolButton::clicked, this, [this, i](bool on) {
            if (on)
                PageSelect(i);
            else
                ctl<QToolButton>(QStringLiteral("rbnSelect"), i)->setChecked(true);
        });

    auto* viewPort = new QScrollArea(mainPane);
    viewPort->setObjectName(QStringLiteral("VSViewPort1"));
    viewPort->setWidgetResizable(true);
    mainBox->addWidget(viewPort, 1);
    // The scrolling field panel keeps the focused field in view.
    PaneFollow::keepFocusInView(*viewPort);
    auto* shape = new QWidget;
    shape->setObjectName(QStringLiteral("Shape1"));
    viewPort->setWidget(shape);
    // Across, the view scrolls the shape less its last 10 pixels; down, the whole shape.
    QScrollBar* across = viewPort->horizontalScrollBar();
    connect(across, &QScrollBar::rangeChanged, viewPort, [viewPort, shape, across](int, int max) {
        const int whole = shape->width() - viewPort->viewport()->width();
        if (max > 0 && max == whole)
            across->setMaximum(std::max(0, whole - 10));
    });
    auto* shapeBox = new QVBoxLayout(shape);
    shapeBox->setContentsMargins(2, 2, 2, 2);
    auto* pages = new QStackedWidget(shape);
    pages->setObjectName(QStringLiteral("stkTouPages"));
    shapeBox->addWidget(pages);

    // Page 1: key, address, access, structure, age and value ranges.
    QFrame* page0 = makeFrame(I(QStringLiteral("frTou"), 0), pages);
    pages->addWidget(page0);
    new QVBoxLayout(page0);
    frameOf(I(QStringLiteral("frControls"), 0), page0, {
        {u"l:棟番号"_qs, u"t:txtTouNo"_qs, u"l:lab棟(7)=棟コード"_qs, u"t:txtTouCode"_qs, u"l:種別"_qs, u"C:cmbSyubetu"_qs,
         u"l:区分"_qs, u"c:cobRank"_qs, u"b:pbCustom(3)=区分"_qs},
        {u"l:棟物件名"_qs, u"m:txtBukkenName"_qs, u"l:フリガナ"_qs, u"m:txtFuri"_qs},
        {u"l:〒"_qs, u"t:txtYubin"_qs, u"b:pbYubin=〒"_qs, u"l:住所"_qs, u"m:txtAddress1"_qs, u"m:txtAddress2"_qs},
        {u"l:タイプ"_qs, u"c:cobHeyaType"_qs, u"b:pbCustom(0)=タイプ"_qs, u"l:構造"_qs, u"c:cobKouzou"_qs,
         u"b:pbCustom(2)=建物構造"_qs, u"l:階建"_qs, u"c:cobKaidate"_qs, u"l:lbl総戸数=総戸数"_qs, u"t:txtTouKosuu"_qs},
        {u"l:lab沿線=沿線"_qs, u"t:txtTrain(0)"_qs, u"l:lab駅名=駅名"_qs, u"t:txtStation(0)"_qs, u"l:lab交通(0)=バス"_qs,
         u"t:txtBus(0)"_qs, u"l:lab交通(1)=分"_qs, u"l:lab交通(2)=徒歩"_qs, u"t:txtWalk(0)"_qs, u"l:lab交通(3)=分"_qs,
         u"l:lab交通(4)=距離"_qs, u"t:txtDistance(0)"_qs, u"l:lab交通(5)=ｍ"_qs},
        {u"l:lab交通(6)=２"_qs, u"t:txtTrain(1)"_qs, u"t:txtStation(1)"_qs, u"l:lab交通(7)=バス"_qs, u"t:txtBus(1)"_qs,
         u"l:lab交通(8)=分"_qs, u"l:lab交通(9)=徒歩"_qs, u"t:txtWalk(1)"_qs, u"l:lab交通(10)=分"_qs,
         u"l:lab交通(11)=距離"_qs, u"t:txtDistance(1)"_qs, u"l:lab交通(12)=ｍ"_qs},
        {u"l:lab交通(13)=３"_qs, u"t:txtTrain(2)"_qs, u"t:txtStation(2)"_qs, u"l:lab交通(14)=バス"_qs, u"t:txtBus(2)"_qs,
         u"l:lab交通(15)=分"_qs, u"l:lab交通(16)=徒歩"_qs, u"t:txtWalk(2)"_qs, u"l:lab交通(17)=分"_qs,
         u"l:lab距離3=距離"_qs, u"t:txtDistance(2)"_qs, u"l:labｍ3=ｍ"_qs},
        {u"l:施設・バス停"_qs, u"c:cobBusStpSyu"_qs, u"b:pbCustom(1)=施設・バス停種別"_qs, u"c:cobBusStpNm"_qs,
         u"b:pbCustom(8)=施設名"_qs, u"c:cobBusStp"_qs, u"t:txtBusStpTm"_qs, u"l:分"_qs, u"t:txtBusStpDs"_qs, u"l:ｍ"_qs}});
    // The unit count's caption reads 総区画数 for parking: it ends where 総戸数 ends, so its
    // box stays in place whatever the kind (a slot as wide as the longer caption).
    if (auto* units = page0->findChild<QLabel*>(u"lbl総戸数"_qs)) {
        const QString shown = units->text();
        units->setText(QStringLiteral("総区画数"));
        units->setFixedWidth(units->sizeHint().width());
        units->setText(shown);
        units->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    frameOf(u"frNengetsu"_qs, page0, {{u"l:築年月"_qs, u"c:cobTikuY"_qs, u"c:cobTikuM"_qs}});
    frameOf(u"frKanrihi"_qs, page0, {{u"l:賃料"_qs, u"t:txtChinryo(0)"_qs, u"l:～"_qs, u"t:txtChinryo(1)"_qs,
                                      u"l:lbl管理_共益費=管理費"_qs, u"t:txtKanrihi(0)"_qs, u"l:～"_qs, u"t:txtKanrihi(1)"_qs}});
    frameOf(u"frMenseki"_qs, page0, {{u"l:面積"_qs, u"t:txtMenSeki(0)"_qs, u"l:lblMensekiTubo(0)=（0.00坪）"_qs, u"l:～"_qs,
                                      u"t:txtMenSeki(1)"_qs, u"l:lblMensekiTubo(1)=（0.00坪）"_qs}});
    frameOf(u"frMadori"_qs, page0, {{u"l:間取"_qs, u"t:txtMadori(0)"_qs, u"l:～"_qs, u"t:txtMadori(1)"_qs}});
    frameOf(u"frParking"_qs, page0, {{u"l:駐車場料金"_qs, u"t:txtParking(0)"_qs, u"l:～"_qs, u"t:txtParking(1)"_qs}});
    frameOf(u"frTuboChinryo"_qs, page0, {{u"l:賃料/坪"_qs, u"t:txtTuboChinryo(0)"_qs, u"l:～"_qs,
                                          u"t:txtTuboChinryo(1)"_qs}});
    setTip(page0, u"cobTikuY"_qs, QStringLiteral("築年は和暦に変換されます"));

    // Page 2: terms, school districts, guarantee, comments and photos.
    QFrame* page1 = makeFrame(I(QStringLiteral("frTou"), 1), pages);
    pages->addWidget(page1);
    new QVBoxLayout(page1);
    frameOf(I(QStringLiteral("frControls"), 1), page1, {
        {u"l:駐車場"_qs, u"c:cobChusya"_qs, u"b:pbCustom(4)=在否"_qs, u"l:契約期間"_qs, u"c:cobKeiyakuKikan"_qs,
         u"l:更新料"_qs, u"c:cmbKoushinryo"_qs, u"b:pbCustom(30)=更新料"_qs, u"l:更新"_qs, u"c:cobKoushin"_qs},
        {u"l:火災保険"_qs, u"c:cobHoken"_qs, u"t:txtHokenryo"_qs, u"l:保険期間"_qs, u"c:cobKikan"_qs}});
    auto* schools = new QWidget(page1);
    schools->setObjectName(u"Gakku"_qs);
    page1->layout()->addWidget(schools);
    addRows(schools, {{u"l:小学校区"_qs, u"c:cobGakku(0)"_qs, u"b:pbCustom(5)=小学区"_qs, u"t:txtGakkuKyori(0)"_qs,
                       u"l:lab棟(37)=m"_qs},
                      {u"l:中学校区"_qs, u"c:cobGakku(1)"_qs, u"b:pbCustom(6)=中学区"_qs, u"t:txtGakkuKyori(1)"_qs,
                       u"l:lab棟(38)=m"_qs}});
    auto* terms = new QWidget(page1);
    page1->layout()->addWidget(terms);
    addRows(terms, {
        {u"l:取引態様"_qs, u"c:cobTorihiki"_qs, u"l:保証会社"_qs, u"C:cmbHosho"_qs, u"c:cmbHoshoName"_qs,
         u"b:pbCustom(7)=保証会社名"_qs, u"l:利用料"_qs, u"m:txtHoshoCharge"_qs},
        {u"l:lab備考=備考"_qs, u"m:txtBikou"_qs, u"l:Web"_qs, u"m:txtWeb"_qs, u"b:pbTagCall(0)=タグキー"_qs},
        {u"l:labWeb2=Web2"_qs, u"m:txtWeb2"_qs, u"b:pbTagCall(1)=タグキー"_qs, u"l:labメモ=メモ"_qs, u"m:txtMemo"_qs}});
    // The five photo boxes (1200 x 915 twips, 1320 apart), each with its publish toggle
    // (1200 x 375) directly below it.
    auto* photos = new QWidget(page1);
    page1->layout()->addWidget(photos);
    addRows(photos,
            {{u"i:picGazou(4)"_qs, u"i:picGazou(5)"_qs, u"i:picGazou(6)"_qs, u"i:picGazou(7)"_qs, u"i:picGazou(8)"_qs},
             {u"r:spHP(4)=非公開"_qs, u"r:spHP(5)=非公開"_qs, u"r:spHP(6)=非公開"_qs, u"r:spHP(7)=非公開"_qs,
              u"r:spHP(8)=非公開"_qs}},
            {}, [](const QString& token, QWidget* control, QHBoxLayout* row) {
                row->setSpacing(8);
                if (token.startsWith(u"r:"))
                    control->setFixedSize(80, 25);
            });
    qobject_cast<QVBoxLayout*>(photos->layout())->setSpacing(1);
    auto* modeRow = new QWidget(page1);
    page1->layout()->addWidget(modeRow);
    addRows(modeRow, {{u"k:chkButtonImage=アイコン"_qs, u"r:rbnHpUp=HP未公開"_qs}});
    for (const QString& name : {u"lab備考"_qs, u"labWeb2"_qs, u"labメモ"_qs})
        setTip(page1, name, QStringLiteral("この項目は物件の項目に反映しません。"));
    setTip(page1, u"cmbHosho"_qs,
           QStringLiteral("保証会社の利用が必須の場合は、保証会社名と保証会社利用料の入力が必須です。"));
    // Each photo's focus box lies behind it, at its place (kept there as the photo moves),
    // so that the focus a press on the photo gives it leaves the panel where it is.
    for (int i = 4; i <= 8; ++i) {
        QWidget* photo = ctl(u"picGazou"_qs, i);
        auto* dummy = new VbTextBox(I(u"txtDmyFocus"_qs, i), photo->parentWidget());
        dummy->setFixedSize(1, 1);
        dummy->stackUnder(photo);
        auto* ribbon = ctl<QToolButton>(u"spHP"_qs, i);
        connect(ribbon, &QToolButton::toggled, this, [this, i](bool on) { PhotoHpFlags[i - 4] = on; });
    }
    for (const QString& name : {u"txtOFBikou"_qs, u"txtOFWeb"_qs, u"txtOFWeb2"_qs, u"txtOFMemo"_qs}) {
        auto* of = new VbTextArea(this);
        of->setObjectName(name);
        of->hide();
    }
    for (const QString& name : {u"lvwBukken"_qs, u"lvwAddress"_qs, u"lvwHosho"_qs})
        FormTokens::makeToken(u"v:"_qs + name, this);
    // The pick lists the drop-down fields put over their boxes.
    // The minute and distance lists take typed digits; the line and station lists only
    // Backspace (their key filters), so they are editable too.
    (new VbComboBox(u"cmbDropDown"_qs, this, false))->hide();
    for (const QString& name : {u"cobTrain"_qs, u"cobStation"_qs, u"cobBus"_qs, u"cobWalk"_qs, u"cobDistance"_qs,
                                u"cobBusStpTm"_qs})
        (new VbComboBox(name, this, true))->hide();

    // Member list bar and grid.
    auto* bar0 = makeFrame(I(u"frButton"_qs, 0), mainPane);
    mainBox->addWidget(bar0);
    auto* bar0Box = new QHBoxLayout(bar0);
    bar0Box->setContentsMargins(kButtonBarIndent, 2, 2, 2);
    auto* add = makeFrame(u"frmBukkenAdd"_qs, bar0);
    addRows(add, {{u"l:物件番号"_qs, u"t:txtBukkenNo"_qs, u"b:pbBukkenAdd= 一覧に追加"_qs, u"b:pbBukkenOut= 一覧から除外"_qs,
                   u"b:pbSearch=検索して追加"_qs, u"b:pbOperation=物件操作"_qs, u"b:pbChooser=表示列"_qs,
                   u"p:pnCount"_qs, u"r:RbnAllSend=全選択"_qs}});
    bar0Box->addWidget(add);
    bar0Box->addStretch();
    auto* clear = makeFrame(u"frmBuuknlistClear"_qs, bar0);
    addRows(clear, {{u"r:rbnChange(0)=通常"_qs, u"r:rbnChange(1)=通常以外"_qs, u"r:rbnChange(2)=全て"_qs,
                     u"b:pbInitialize(1)=初期化"_qs}});
    bar0Box->addWidget(clear);
    setTip(bar0, u"pbBukkenAdd"_qs, QStringLiteral("物件番号を元に一覧に追加します。"));
    setTip(bar0, u"pbBukkenOut"_qs, QStringLiteral("一覧から物件を除外します。"));
    setTip(bar0, u"pbOperation"_qs, QStringLiteral("一覧の物件に対する操作を選択します。"));
    setTip(bar0, u"pbChooser"_qs, QStringLiteral("一覧の表示項目、並び順を設定します"));
    connect(ctl<QPushButton>(u"pbOperation"_qs), &QPushButton::clicked, this, [this] { pbOperation_Click(); });

    m_memberGrid = new FlexGrid(u"VSFlexGrid1"_qs, mainPane);
    m_memberGrid->setSortPointer(true);
    m_memberGrid->setMinimumHeight(60);
    mainBox->addWidget(m_memberGrid, 1);
    m_data1 = new ldb::DataSource(this);
    m_data1->setObjectName(u"Data1"_qs);
    m_memberGrid->setDataSource(m_data1);
    m_memberGrid->viewport()->installEventFilter(this);
    // The class and publication cells carry the lists' coloured status square.
    m_memberGrid->setOwnerDraw(true);
    connect(m_memberGrid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*m_memberGrid, *painter, row, col, rect);
    });

    // ---- pane "footer": building list ----
    auto* footer = new QWidget(m_splitter);
    footer->setObjectName(u"footer"_qs);
    auto* footerBox = new QVBoxLayout(footer);
    footerBox->setContentsMargins(0, 0, 0, 0);
    footerBox->setSpacing(0);
    auto* bar1 = makeFrame(I(u"frButton"_qs, 1), footer);
    footerBox->addWidget(bar1);
    auto* bar1Box = new QHBoxLayout(bar1);
    bar1Box->setContentsMargins(kButtonBarIndent, 2, 2, 2);
    auto* search = new QWidget(bar1);
    addRows(search, {{u"l:labSearch=棟物件名検索"_qs, u"t:txtSearch"_qs, u"b:pbSearchName=検索"_qs, u"p:pnTouCount"_qs,
                      u"b:pbInitialize(0)=初期化"_qs}});
    bar1Box->addWidget(search);
    bar1Box->addStretch();
    auto* create = new QPushButton(QStringLiteral(" 棟データ作成"), bar1);
    create->setObjectName(u"pbTouCreate"_qs);
    create->setToolTip(QStringLiteral("物件名から一括で棟データを作成します。"));
    bar1Box->addWidget(create);
    auto* sizeFrame = makeFrame(u"frmResizeButton"_qs, bar1);
    addRows(sizeFrame, {{u"b:pbSizeButton(0)=□"_qs, u"b:pbSizeButton(1)=＿"_qs, u"b:pbSizeButton(2)=■"_qs,
                         u"r:rbnSizeLock=ピン"_qs}});
    bar1Box->addWidget(sizeFrame);
    setTip(bar1, u"pbSearchName"_qs, QStringLiteral("物件名を検索します。"));
    const QStringList sizeTips = {QStringLiteral("パネルを通常に戻します"), QStringLiteral("パネルを最小化します"),
                                  QStringLiteral("パネルを最大化します")};
    for (int i = 0; i < 3; ++i) {
        auto* b = ctl<QPushButton>(u"pbSizeButton"_qs, i);
        b->setToolTip(sizeTips[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { pbSizeButton_Click(i); });
    }
    auto* panel2 = new QWidget(footer);
    panel2->setObjectName(u"SSPanel2"_qs);
    auto* panel2Box = new QVBoxLayout(panel2);
    panel2Box->setContentsMargins(0, 0, 0, 0);
    footerBox->addWidget(panel2, 1);
    m_buildingGrid = new FlexGrid(u"VSFlexGrid2"_qs, panel2);
    m_buildingGrid->setSortPointer(true);
    // The footer shrinks to its button bar when the panel is minimised.
    m_buildingGrid->setMinimumHeight(0);
    m_buildingGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    panel2Box->addWidget(m_buildingGrid);
    m_data2 = new ldb::DataSource(this);
    m_data2->setObjectName(u"Data2"_qs);
    m_buildingGrid->setDataSource(m_data2);
    m_buildingGrid->viewport()->installEventFilter(this);

    m_splitter->addWidget(mainPane);
    m_splitter->addWidget(footer);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });

    // Status bar with its two keyed panels.
    statusBar()->setObjectName(u"StBar"_qs);
    for (const QString& key : {u"COUNT"_qs, u"HPCOUNT"_qs}) {
        auto* label = new QLabel(statusBar());
        label->setObjectName(key);
        statusBar()->addWidget(label, 1);
    }

    // Menus, tool bar and timers.
    for (const QString& name : {u"mnu_TouAlign"_qs, u"mnu_TouBukkenAlign"_qs}) {
        auto* menu = new QMenu(this);
        menu->setObjectName(name);
    }
    m_toolBar = new ToolBar(u"ssToolBar"_qs, this);
    const QString popup = u"ID_PopupMenu"_qs;
    m_toolBar->addTool(popup, u"ID_Reflect"_qs, QStringLiteral("物件を棟データに反映"));
    m_toolBar->addSeparator(popup);
    m_toolBar->addTool(popup, u"ID_Add"_qs, QStringLiteral("入力情報で物件を作成して追加する"));
    m_toolBar->addTool(popup, u"ID_Copy"_qs, QStringLiteral("物件をコピー"));
    m_toolBar->addSeparator(popup);
    m_toolBar->addTool(popup, u"ID_Delete"_qs, QStringLiteral("選択チェックがついた物件を物件マスタから削除する"));
    connect(m_toolBar, &ToolBar::toolClick, this, &fTouMast::ssToolBar_ToolClick);

    m_tmrThread = new QTimer(this);
    m_tmrThread->setObjectName(u"tmrThread"_qs);
    m_tmrThread->setSingleShot(true);
    m_tmrThread->setInterval(100);
    connect(m_tmrThread, &QTimer::timeout, this, &fTouMast::CountPanelRefresh);
    m_tmrInterval = new QTimer(this);
    m_tmrInterval->setObjectName(u"tmrInterval"_qs);
    m_tmrInterval->setInterval(200);
    ConnectLists();
}
