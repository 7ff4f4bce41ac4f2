// fCustDisp: the named controls. The record side (customer fields, contacts, memo,
// history, documents), the mode buttons and the three pages of ssattb (wishes,
// schedules, mails) are written as rows of tokens ("t:" text box, "a:" multi-line
// text, "C:" list combo, "k:" check box, "b:" button, "r:" ribbon, "l:" label, "g:"
// grid, "i:" picture), so the names stay readable in one place.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "schedule/mSchedul.h"
#include "customer/viewer/fCustDisp.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Twips.h"
#include "ui/FormTokens.h"
#include "ui/grid/FlexGrid.h"

namespace {

using FormTokens::addRows;
using FormTokens::idx;
using FormTokens::makeFrame;

// Each inner list is one row of controls. A name before "=" makes the control findable through
// ctl(), the text after it is the caption; "= " gives a named label that starts out blank.
QFrame* frame(const QString& name, QWidget* parent, const QList<QStringList>& rows) {
    QFrame* f = makeFrame(name, parent);
    addRows(f, rows);
    return f;
}

// A frame holding a caption and a grid that takes the frame's whole width.
QFrame* gridFrame(const QString& name, QWidget* parent, const QString& caption, const QString& grid) {
    // addRows is not used here because it gives the frame a layout of its own, and a widget can
    // hold only one. This frame needs its own layout so that the grid can stretch.
    QFrame* f = makeFrame(name, parent);
    auto* v = new QVBoxLayout(f);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(new QLabel(caption, f));
    v->addWidget(new FlexGrid(grid, f), 1);
    return f;
}

} // namespace

// Runs from the constructor, before any data is known, and creates the controls that the loading
// code later looks up by name. The record side and the mode buttons stand on top, the page stack
// takes the remaining height and the status bar closes the window.
void fCustDisp::buildLayout() {
    setWindowTitle(QStringLiteral("顧客情報表示"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    auto* top = new QHBoxLayout;
    // The stretch gives spare width to the record side; the frame with the mode buttons keeps its
    // own width.
    top->addWidget(buildRecordSide(), 1);

    QFrame* modes = makeFrame(QStringLiteral("ssFrm"), this);
    addRows(modes, {{u"r:ssMode(0)=希望条件"_qs}, {u"r:ssMode(1)=スケジュール"_qs}, {u"r:ssMode(2)=メール"_qs},
                    {u"b:pbClose=閉じる"_qs}});
    // The cast relies on addRows having given the frame a vertical layout; without that call it
    // would yield null. The stretch at the end holds the buttons at the top.
    qobject_cast<QVBoxLayout*>(modes->layout())->addStretch();
    top->addWidget(modes);
    outer->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ssattb"));
    // The order of the pages is the index of the mode buttons: ssMode_Click(1) shows the page
    // added second. Moving a page means renumbering its button as well.
    m_pages->addWidget(buildWishPage());
    m_pages->addWidget(buildSchedulPage());
    m_pages->addWidget(buildMailPage());
    outer->addWidget(m_pages, 1);

    // The grids take the width their pages give them.
    for (FlexGrid* g : findChildren<FlexGrid*>())
        g->setSizePolicy(QSizePolicy::Expanding, g == m_strip ? QSizePolicy::Fixed : QSizePolicy::Expanding);

    m_bar = new QStatusBar(this);
    m_bar->setObjectName(QStringLiteral("stBar"));
    m_panel1 = new QLabel(m_bar);
    // Named in the same "name(index)" form that ctl(name, index) puts together, so
    // ctl<QLabel>("stBar", 1) finds this panel.
    m_panel1->setObjectName(QStringLiteral("stBar(1)"));
    m_panel2 = new QLabel(m_bar);
    m_panel2->setObjectName(QStringLiteral("stBar(2)"));
    // The stretch factors split the bar one to two, so panel 1 takes about a third of the width.
    m_bar->addWidget(m_panel1, 1);
    m_bar->addWidget(m_panel2, 2);
    outer->addWidget(m_bar);
}

// Builds the customer's fields on the left and the address, contact, move-in and memo frames on
// the right, sharing the width three to two. LoadForm later disables the left frame, while the
// controls on the right stay usable.
QWidget* fCustDisp::buildRecordSide() {
    auto* side = new QWidget(this);
    auto* h = new QHBoxLayout(side);
    h->setContentsMargins(0, 0, 0, 0);
    // The plain fields: disabled once loaded, so nothing in them can be focused.
    h->addWidget(frame(QStringLiteral("frKyaku"), side,
                       {{u"l:lbHide= "_qs, u"l:登録日"_qs, u"t:txtTourokuDate"_qs, u"l:成約日"_qs, u"t:txtReachDate"_qs,
                         u"l:編集日"_qs, u"t:txtEditDate"_qs, u"l:成約物件"_qs, u"t:txtSBukken"_qs},
                        {u"l:顧客番号"_qs, u"t:txtKokyakuNo"_qs, u"l:lblCustCode=顧客コード"_qs, u"t:txtCustCode"_qs,
                         u"l:氏名"_qs, u"m:txtKokyaku"_qs, u"l:フリガナ"_qs, u"m:txtFurigana"_qs},
                        {u"l:性別"_qs, u"t:txtSeibetu"_qs, u"l:年齢"_qs, u"t:txtToshi"_qs, u"l:〒"_qs, u"t:txtPostCust"_qs,
                         u"l:TEL"_qs, u"t:txtTel"_qs, u"l:FAX"_qs, u"t:txtFax"_qs},
                        {u"l:生年月日"_qs, u"t:txtBirth"_qs, u"l:人員"_qs, u"t:txtJinin"_qs, u"l:契約形態"_qs,
                         u"t:TxKeiyaku"_qs, u"k:ChkMrktPrc=相場可"_qs, u"l:携帯"_qs, u"t:txtHandyTel"_qs},
                        {u"l:会社・学校"_qs, u"m:txtOffice"_qs, u"l:部署"_qs, u"t:TxOnsPstNm"_qs, u"l:役職"_qs,
                         u"t:TxExecutive"_qs},
                        {u"l:来店"_qs, u"t:txtRaiten"_qs, u"l:理由"_qs, u"t:txtRiyuu"_qs, u"l:職業"_qs, u"t:txtWorks"_qs,
                         u"l:業種"_qs, u"t:txtGyosyu"_qs},
                        {u"l:ランク"_qs, u"t:txtRank"_qs, u"l:担当者"_qs, u"t:txtTanto"_qs, u"l:lblCustInfo(29)=ペット"_qs,
                         u"t:txtFree1"_qs, u"l:lblCustInfo(30)=車等"_qs, u"t:txtFree2"_qs,
                         u"l:lblCustInfo(31)=保証人"_qs, u"t:txtFree3"_qs}}),
                 3);

    // The telephone boxes hold a whole number with its hyphens.
    for (const char16_t* name : {u"txtTel", u"txtFax", u"txtHandyTel"}) {
        // The lookup already works here because side was created as a child of this window. The
        // result is used unchecked, so the names in this list must match the tokens above.
        auto* box = ctl<VbTextBox>(QString::fromUtf16(name));
        // The width is measured with the box's own font on a pattern of 13 characters, plus 16
        // pixels on top of the bare text. It is a minimum, so the layout may still widen the box.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000-0000-0000")) + 16);
    }

    auto* right = new QWidget(side);
    auto* v = new QVBoxLayout(right);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(frame(QStringLiteral("frAdress"), right,
                       {{u"l:lblCustInfo(15)=住所"_qs, u"C:cmbAddressCust"_qs},
                        {u"l:lblBname=物件名"_qs, u"l:lblBukkennm= "_qs}}));
    v->addWidget(frame(QStringLiteral("frContact"), right,
                       {{u"C:cmbEmail"_qs, u"k:chkEmail=Email"_qs},
                        {u"C:cmbPhEmail"_qs, u"k:chkHandyEMail=携帯Email"_qs},
                        {u"l:URL"_qs, u"t:txtURL"_qs, u"b:pbWeb=Web"_qs, u"b:pbDocument=資料"_qs}}));
    v->addWidget(frame(QStringLiteral("frNyuukyo"), right,
                       {{u"l:入居日"_qs, u"t:txtDate(3)"_qs, u"k:chkNyuukyo=即"_qs, u"l:入居年月"_qs, u"t:txtNyuuDate"_qs},
                        {u"l:早期入居"_qs, u"t:TxSoki"_qs, u"l:早期可能日"_qs, u"t:TxSokibi"_qs}}));
    v->addWidget(frame(QStringLiteral("frMemo"), right,
                       {{u"l:メモ"_qs, u"t:txtMemo"_qs}, {u"l:接客履歴"_qs, u"C:CobHistory"_qs}}));
    h->addWidget(right, 2);

    // The hidden sorted list that puts the history lines in order, and the large memo view.
    auto* hidden = new VbComboBox(QStringLiteral("CobHideHty"), this);
    hidden->hide();
    // This view and the list above are children of the window and belong to no layout. They take
    // no room in the record side, and whoever shows the memo view has to place it.
    auto* large = new VbTextArea(QStringLiteral("TxMemoL"), this);
    large->hide();
    return side;
}

// Stacks the tab bar, the scrolled conditions and the service list. The tabs share one set of
// controls: choosing another wish refills the same boxes, so there is no page per tab.
QWidget* fCustDisp::buildWishPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    m_kiboTabs = new QTabBar(page);
    m_kiboTabs->setObjectName(QStringLiteral("ssKibo"));
    // The tab for wish i ends up at index i - 1. The service tab is added last, which gives it
    // index 10 and makes it number 11 for ssKibo_Click.
    for (int i = 1; i <= 10; ++i)
        m_kiboTabs->addTab(QStringLiteral(" 第%1希望 ").arg(i));
    m_kiboTabs->addTab(QStringLiteral("　接客管理  "));
    v->addWidget(m_kiboTabs);

    auto* scroll = new QScrollArea(page);
    // Lets the conditions frame follow the width of the view, and scroll once it needs more room
    // than the view has.
    scroll->setWidgetResizable(true);
    QFrame* conditions = makeFrame(QStringLiteral("frJyoken"), scroll);
    auto* cv = new QVBoxLayout(conditions);
    const QMargins margins = cv->contentsMargins();
    // Only the left margin is replaced, the other three are kept: at 15 twips per pixel 120 twips
    // are 8 pixels.
    cv->setContentsMargins(120 / TwipsPerPixel, margins.top(), margins.right(), margins.bottom());  // frames from 120 twips
    cv->addWidget(frame(QStringLiteral("picSyubetu"), conditions, {{u"l:lbKibou=第１希望"_qs, u"t:txtSyubetu"_qs}}));
    // The position in this array becomes both the index in the frame's name and its place in the
    // grid, so an entry inserted in the middle renames and moves all that follow.
    const QList<QStringList> requests[] = {
        {{u"l:賃料"_qs, u"t:txtKakaku1"_qs, u"l:～"_qs, u"t:txtKakaku2"_qs, u"l:万円"_qs, u"k:ChkKyoeki=共益費込"_qs,
          u"k:ChkParking=駐車場込"_qs}},
        {{u"l:Lab沿線=沿線"_qs, u"t:txtTrain"_qs, u"l:Lab駅名=駅"_qs, u"t:txtStation1"_qs, u"l:～"_qs, u"t:txtStation2"_qs}},
        {{u"l:〒"_qs, u"t:txtPostEst"_qs, u"l:所在地"_qs, u"m:txtAddressEst"_qs}},
        {{u"l:区分"_qs, u"t:txtSelect"_qs}},
        {{u"l:タイプ"_qs, u"t:txtTxKindroom"_qs}},
        {{u"l:面積"_qs, u"t:TxMensekiMin"_qs, u"l:LabMenMin= "_qs, u"l:～"_qs, u"t:TxMensekiMax"_qs, u"l:LabMenMax= "_qs}},
        {{u"l:小学校区"_qs, u"t:txtSyougaku"_qs, u"l:中学校区"_qs, u"t:txtChuugaku"_qs}},
        {{u"l:間取"_qs, u"t:txtMadori1"_qs, u"l:～"_qs, u"t:txtMadori2"_qs}},
        {{u"l:坪単価"_qs, u"t:txtTuboPay(0)"_qs, u"l:～"_qs, u"t:txtTuboPay(1)"_qs}},
        {{u"l:階数"_qs, u"t:txtFloor1"_qs}},
        {{u"l:築年月"_qs, u"t:txBuildW(0)"_qs, u"t:txBuildY(0)"_qs, u"l:年"_qs, u"t:txBuildM(0)"_qs, u"l:月～"_qs,
          u"t:txBuildW(1)"_qs, u"t:txBuildY(1)"_qs, u"l:年"_qs, u"t:txBuildM(1)"_qs, u"l:月"_qs}},
        {{u"k:chkShinchiku=新築"_qs, u"l:築"_qs, u"t:txtChikunensu"_qs, u"l:年以内"_qs, u"l:labChikunen= "_qs}},
    };
    auto* grid = new QGridLayout;
    // Three frames per row: entry 7 (間取) becomes frRequest(7) in row 7 / 3 = 2, column 7 % 3 = 1.
    // The bound is written out, so it has to change together with the number of entries.
    for (int i = 0; i < 12; ++i)
        grid->addWidget(frame(idx(QStringLiteral("frRequest"), i), conditions, requests[i]), i / 3, i % 3);
    cv->addLayout(grid);
    // Kept in a frame of its own because InitForm hides it as a whole when WalkMode is 1.
    cv->addWidget(frame(QStringLiteral("frmBus"), conditions,
                        {{u"C:cmbType"_qs, u"t:TxWalk2"_qs, u"l:labType=分以下"_qs, u"l:バス"_qs, u"t:txtBus"_qs}}));
    cv->addWidget(frame(QStringLiteral("frEvaluation"), conditions,
                        {{u"l:評価点"_qs, u"t:txtEvaluate1"_qs, u"l:～"_qs, u"t:txtEvaluate2"_qs}}));
    // 種目 from 120 twips in, 特選 from 2700 (its left edge and width follow the kind,
    // SetupKiboPane): the frames keep their places whatever the window's width.
    auto* checks = new QHBoxLayout;
    checks->setSpacing(0);
    QFrame* kinds = gridFrame(QStringLiteral("frSyumoku"), conditions, u"種目"_qs, u"fgSyumoku"_qs);
    // Each edge is converted by itself: 2700 twips are 180 pixels at 15 twips per pixel, less 8
    // for the left margin makes 172. The next frame therefore starts at pixel 180, as no spacing
    // lies between them.
    kinds->setFixedWidth(2700 / TwipsPerPixel - 120 / TwipsPerPixel);
    checks->addWidget(kinds);
    checks->addWidget(gridFrame(QStringLiteral("frTokusen"), conditions, u"特選"_qs, u"fgTokusen"_qs));
    // Takes up the spare width at the right, so a wider window does not push the two frames apart.
    checks->addStretch(1);
    cv->addLayout(checks);
    cv->addWidget(gridFrame(QStringLiteral("frTokusyoku"), conditions, u"特色"_qs, u"fgTokusyoku"_qs));
    // Comes after the frame has its layout and contents, as QScrollArea expects. The scroll area
    // owns the frame from here on.
    scroll->setWidget(conditions);
    v->addWidget(scroll, 1);

    // The service status list lies over the conditions while tab 11 is chosen.
    QFrame* admin = makeFrame(QStringLiteral("frCustmerAdmin"), page);
    auto* av = new QVBoxLayout(admin);
    av->addWidget(gridFrame(QStringLiteral("frCustmer"), admin, u"接客状況"_qs, u"fgCustmer"_qs));
    // Shares the column with the scroll area. A hidden widget takes no room in a layout, so
    // whichever of the two is visible fills the page below the tabs.
    v->addWidget(admin, 1);
    admin->hide();

    // Entry 0 is walking time and entry 1 distance; code that selects by index depends on this
    // order.
    auto* type = ctl<VbComboBox>(QStringLiteral("cmbType"));
    type->addItem(QStringLiteral("徒歩"));
    type->addItem(QStringLiteral("距離"));
    return page;
}

// Lays out a grid of two columns: month buttons, strip, ribbons and list from top to bottom on the
// left, the detail frame on the right. m_strip and m_list are kept as members for the code that
// fills them.
QWidget* fCustDisp::buildSchedulPage() {
    auto* page = new QWidget(this);
    // The month moves centred over the strip; the detail frame stands beside the strip,
    // the ribbons and the list, from the strip's top to the list's bottom, 10 pixels off.
    auto* g = new QGridLayout(page);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    // Index 0 is the single arrow and 1 the double one, on both sides. pbBack_Click and
    // pbFor_Click pass it on to MoveSchedulMonth with -1 or 1 as the step.
    QFrame* move = frame(QStringLiteral("frmMove"), page,
                         {{u"b:pbBack(1)=≪"_qs, u"b:pbBack(0)=＜"_qs, u"l:lbSearchYMD= "_qs, u"b:pbFor(0)=＞"_qs,
                           u"b:pbFor(1)=≫"_qs}});
    g->addWidget(move, 0, 0, Qt::AlignHCenter);
    m_strip = new FlexGrid(QStringLiteral("VsSch1"), page);
    g->addWidget(m_strip, 1, 0);
    QFrame* ribbons = frame(QStringLiteral("frmButton"), page,
                            {{u"r:ssSelect(0)=履歴"_qs, u"r:ssSelect(1)=予定"_qs, u"r:ssSelect(2)=全て"_qs,
                              u"b:pbSchedulVisible= 詳細スケジュールを隠す"_qs}});
    g->addWidget(ribbons, 2, 0, Qt::AlignRight);
    m_list = new FlexGrid(QStringLiteral("VsSch2"), page);
    g->addWidget(m_list, 3, 0);
    // The list's row and the left column receive all spare space; the other rows keep their own
    // height.
    g->setRowStretch(3, 1);
    g->setColumnStretch(0, 1);

    // The two button pairs are numbered from left to right, so the same index differs in meaning:
    // pbSchedulBack(0) is the jump "|<", but pbSchedulFor(0) is the single step ">".
    QFrame* detail = frame(QStringLiteral("frmSchedul"), page,
                           {{u"i:pic"_qs},
                            {u"b:pbSchedulBack(0)=|<"_qs, u"b:pbSchedulBack(1)=<"_qs, u"l:lblSchedulCount=データなし"_qs,
                             u"b:pbSchedulFor(0)=>"_qs, u"b:pbSchedulFor(1)=>|"_qs},
                            {u"l:スケジュール名"_qs, u"t:TxTitle"_qs},
                            {u"l:顧客名"_qs, u"t:TxCustName"_qs},
                            {u"l:ランク"_qs, u"t:TxRank"_qs},
                            {u"l:lblSchedul(3)=予定日"_qs, u"t:TxSchedulDay"_qs},
                            {u"l:指定時間"_qs, u"t:TxTime"_qs},
                            {u"l:アクション"_qs, u"t:TxAction"_qs},
                            {u"l:lblSchedul(0)=メモ"_qs}, {u"a:TxDescription"_qs},
                            {u"l:lblSchedul(1)=お客様の言った事"_qs}, {u"a:TxCustSay"_qs},
                            {u"l:自分の言った事"_qs}, {u"a:TxMeSay"_qs},
                            {u"l:やろうと思った事"_qs}, {u"a:TxActionPlan"_qs}});
    // A fixed width, so that resizing the window changes only the strip and the list.
    detail->setFixedWidth(280);
    // Two pixels more than the 32 pixel marks of m_imgBig.
    ctl<QLabel>(QStringLiteral("pic"))->setFixedSize(34, 34);
    g->addWidget(detail, 1, 1, 3, 1);
    // The memo takes what the frame leaves, at least 315 twips; the other notes keep a few lines.
    auto* memo = ctl<QWidget>(QStringLiteral("TxDescription"));
    // At 15 twips per pixel this is 21 pixels, enough to keep the memo from vanishing in a low
    // window.
    memo->setMinimumHeight(315 / TwipsPerPixel);
    memo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    for (const char* name : {"TxCustSay", "TxMeSay", "TxActionPlan"})
        ctl<QWidget>(QString::fromLatin1(name))->setMaximumHeight(60);
    // Read as twips, the rows that MakeSchedulStrip sets add up to 450 + 1000 = 1450, about 97
    // pixels at 15 twips per pixel, so both fit into 110.
    m_strip->setFixedHeight(110);
    // The list's columns, found by key when it is filled; column 2 (予定日) is its sort.
    mSchedul::LayOutSchedulGrid(*m_list, 270, 4905);
    return page;
}

// Puts one row with the filter ribbons and the search controls above the mail grid. The grid is
// created empty; SetupMailList runs later, from InitForm.
QWidget* fCustDisp::buildMailPage() {
    auto* page = new QWidget(this);
    addRows(page, {{u"r:ssSelectMail(0)=全て"_qs, u"r:ssSelectMail(1)=受信"_qs, u"r:ssSelectMail(2)=送信"_qs,
                    u"l:Label8=検索文字"_qs, u"m:txtSearch"_qs, u"C:cmbSearchWay"_qs, u"b:pbMailSearch=検索"_qs,
                    u"b:pbMailSearchClear=クリア"_qs}});
    auto* way = ctl<VbComboBox>(QStringLiteral("cmbSearchWay"));
    // InitStatusBar selects entry 0 as the start value, so "OR" has to stay first.
    way->addItem(QStringLiteral("OR"));
    way->addItem(QStringLiteral("AND"));
    m_mails = new FlexGrid(QStringLiteral("VsMailList"), page);
    m_mails->setSortPointer(true, QStringLiteral("PIN"), true);
    // addRows gave the page its vertical layout, so the grid joins that one instead of getting a
    // second. With stretch 1 it takes the height left under the search row.
    qobject_cast<QVBoxLayout*>(page->layout())->addWidget(m_mails, 1);
    return page;
}
