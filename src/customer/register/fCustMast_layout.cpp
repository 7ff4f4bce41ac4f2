// fCustMast: the three panes of the splitter ssSplt ("Command", "Input", "View") and
// their named controls. Each area is written as rows of tokens ("t:" text box, "a:"
// multi-line text, "c:" editable combo, "C:" drop-down-list combo, "k:" check box,
// "b:" command button, "r:" ribbon, "l:" label, "g:" grid; "name=caption"), so the
// names stay readable in one place.

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "customer/register/fCustMast.h"
#include "customer/register/EventHook.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "ui/FormTokens.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/PictureKey.h"

namespace {

using FormTokens::idx;
using FormTokens::makeFrame;

// Can be called again on the same container, and the new rows then land below what its layout
// already holds; inner and hopeInputs are both extended in this way.
void addRows(QWidget* container, const QList<QStringList>& rows) {
    FormTokens::addRows(container, rows);
}

// "t:name(0)", "t:name(1)", ... for an array.
QStringList arrayTokens(const QString& prefix, const QString& name, int count, const QString& caption = {}) {
    // The elements share one caption, and an empty caption leaves out the "=" as well: "k:",
    // "CheckHope" and "希望" give "k:CheckHope(0)=希望" as the first token.
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + idx(name, i) + (caption.isEmpty() ? QString() : u'=' + caption);
    return out;
}

} // namespace

// The splitter, tabs, timers and named controls made here are what wireHandlers connects, so this
// has to run before it. The objects are owned through their Qt parents, in the end the form, and
// nothing here deletes them.
void fCustMast::buildLayout() {
    setWindowTitle(QStringLiteral("顧客カルテ"));
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("ssSplt"));
    m_splitter->setChildrenCollapsible(false);
    // The order of these calls fixes the pane numbers, Command 0, Input 1 and View 2; the
    // splitterMoved handler reads size 1 as the height of the input pane.
    m_splitter->addWidget(buildCommandPane());
    m_splitter->addWidget(buildInputPane());
    m_splitter->addWidget(buildViewPane());
    setCentralWidget(m_splitter);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StBar"));
    m_panel1 = new QLabel(bar);
    m_panel1->setObjectName(QStringLiteral("StBar(1)"));
    m_panel2 = new QLabel(bar);
    m_panel2->setObjectName(QStringLiteral("StBar(2)"));
    bar->addWidget(m_panel1);
    bar->addWidget(m_panel2, 1);
    setStatusBar(bar);
    // panel 1 takes half the bar; panel 2 the rest up to two thirds of it
    bar->installEventFilter(new EventHook(bar, [this, bar](QObject*, QEvent* e) {
        if (e->type() == QEvent::Resize) {
            m_panel1->setFixedWidth(bar->width() / 2);
            m_panel2->setMaximumWidth(bar->width() * 2 / 3);
        }
        return false;
    }));

    m_timPicUp = new QTimer(this);
    m_timPicUp->setObjectName(QStringLiteral("timPicUp"));
    m_registerBlink = new QTimer(this);
    m_registerBlink->setObjectName(QStringLiteral("timRegisterBlink"));
}

QWidget* fCustMast::buildCommandPane() {
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("Command"));
    auto* h = new QHBoxLayout(pane);
    h->setContentsMargins(2, 2, 2, 2);
    QFrame* appear = makeFrame(QStringLiteral("frmAppear"), pane);
    // The ribbon indexes are what pressRibbon receives: 0 for new, 1 for edit, 2 for copy.
    addRows(appear, {{QStringLiteral("r:ssRibon(0)= 新規"), QStringLiteral("r:ssRibon(1)= 編集"),
                      QStringLiteral("r:ssRibon(2)= コピー"), QStringLiteral("b:pbToroku= 登録"),
                      QStringLiteral("b:pbDelete= 削除"), QStringLiteral("b:pbReceveMail= KeltoMailer起動")}});
    h->addWidget(appear);
    QFrame* other = makeFrame(QStringLiteral("frmCommand"), pane);
    addRows(other, {{QStringLiteral("t:txtEmailSrch"), QStringLiteral("b:pbMatching= マッチング"),
                     QStringLiteral("b:pbPrint= 印字")}});
    h->addWidget(other);
    h->addStretch();
    PictureKey::set(ctl<QWidget>(QStringLiteral("pbToroku")), QStringLiteral("SAVE"));
    return pane;
}

QWidget* fCustMast::buildInputPane() {
    m_port = new QScrollArea(this);
    m_port->setObjectName(QStringLiteral("Input"));
    m_port->setWidgetResizable(true);
    auto* inner = new QWidget(m_port);
    inner->setObjectName(QStringLiteral("VsPortInput"));

    const QString t = QStringLiteral("t:"), k = QStringLiteral("k:");
    // One inner list is one row on the screen. The case of the letter matters beyond looks: "c:"
    // makes an editable combo, and wireHandlers strips forbidden characters from editable combos
    // only. The names are looked up as text elsewhere in the form, so a renamed control still
    // compiles and is then missed at run time.
    QList<QStringList> customer = {
        {u"l:顧客番号"_qs, u"t:TxKyakuNo"_qs, u"l:lblCustCode=顧客コード"_qs, u"t:txtCustCode"_qs, u"l:種別"_qs,
         u"C:CombMode"_qs, u"l:登録日"_qs, u"t:txtDate(0)"_qs, u"l:成約日"_qs, u"t:txtDate(1)"_qs, u"l:編集日"_qs,
         u"t:txtDate(2)"_qs, u"l:入居日"_qs, u"t:txtDate(3)"_qs},
        {u"l:氏名"_qs, u"t:TxKyaku"_qs, u"l:フリガナ"_qs, u"t:txtFurigana"_qs, u"l:性別"_qs, u"C:cmbSeibetu"_qs,
         u"l:年齢"_qs, u"c:cmbToshi"_qs, u"l:生年月日"_qs, u"c:cobBirthY"_qs, u"c:cobBirthM"_qs, u"c:cobBirthD"_qs},
        {u"l:〒"_qs, u"t:txtPostCust"_qs, u"l:lblCustInfo(6)=住所"_qs, u"t:txtAddressCust(0)"_qs, u"l:旧住所"_qs,
         u"t:txtAddressCust(1)"_qs, u"c:cmbAddressCust"_qs, u"l:成約物件"_qs, u"t:txtSBukken"_qs,
         u"l:lblCustInfo(70)=物件名"_qs, u"l:lblCustInfo(85)="_qs, u"b:pbEstNameCopy=物件名をコピー"_qs},
        {u"l:TEL"_qs, u"t:txTel"_qs, u"l:FAX"_qs, u"t:txFax"_qs, u"l:携帯"_qs, u"t:TxHandy"_qs, u"l:URL"_qs, u"t:txtURL"_qs},
        arrayTokens(t, u"txtEmail"_qs, 3) + arrayTokens(k, u"chkEmailCheck"_qs, 3, u"送信"_qs) +
            QStringList{u"c:cmbEmail"_qs, u"k:chkEmail=Email"_qs, u"b:pbMailSend=メール"_qs},
        arrayTokens(t, u"txtPhEmail"_qs, 3) + arrayTokens(k, u"chkPhEmailCheck"_qs, 3, u"送信"_qs) +
            QStringList{u"c:cmbPhEmail"_qs, u"k:ChkKeitai=携帯Email"_qs, u"b:pbPhMailSend=携帯メール"_qs},
        {u"l:職業"_qs, u"c:cmbWorks"_qs, u"l:会社・学校"_qs, u"t:TxOffice"_qs, u"l:部署"_qs, u"t:TxOnsPstNm"_qs,
         u"l:役職"_qs, u"t:TxExecutive"_qs, u"l:業種"_qs, u"c:cmbIndstryTyp"_qs, u"k:ChkMrktPrc=相場可"_qs,
         u"l:契約形態"_qs, u"c:CobKeiyaku"_qs},
        {u"l:来店"_qs, u"c:cmbRaiten"_qs, u"l:理由"_qs, u"c:cmbRiyuu"_qs, u"k:chkNyuukyo=即入居"_qs, u"l:入居年月"_qs,
         u"c:cmbNyuuY"_qs, u"c:cmbNyuuM"_qs, u"c:cmbNyuuJun"_qs, u"l:早期入居"_qs, u"c:CobSoki"_qs, u"c:CobSokibi"_qs,
         u"l:人員"_qs, u"c:cmbJinin"_qs},
        {u"l:担当"_qs, u"c:cmbTanto"_qs, u"l:ランク"_qs, u"c:cmbRank"_qs, u"c:ComFree1"_qs, u"c:ComFree2"_qs,
         u"c:ComFree3"_qs, u"b:pbDocument=資料"_qs},
        {u"l:メモ"_qs, u"a:TxMemo"_qs, u"l:接客履歴"_qs, u"c:CobHistory"_qs, u"c:CobHideHty"_qs, u"b:pbHtyEdit=編集"_qs},
    };
    addRows(inner, customer);

    // The wish tabs: ten wishes and the service-status tab.
    auto* wishes = makeFrame(QStringLiteral("frmHope"), inner);
    auto* wv = new QVBoxLayout(wishes);
    m_ssHope = new QTabBar(wishes);
    m_ssHope->setObjectName(QStringLiteral("ssHope"));
    // Tab i holds wish i + 1, so wish 1 is tab 0, and the service-status tab added after the loop
    // is tab 10.
    for (int i = 1; i <= 10; ++i)
        m_ssHope->addTab(QStringLiteral("　第%1希望　").arg(i));
    m_ssHope->addTab(QStringLiteral("　 接客管理 　"));
    for (int i = 0; i < m_ssHope->count(); ++i)
        m_ssHope->setTabTextColor(i, i == 0 ? QColor(0x00, 0x00, 0xFF) : QColor(Qt::black));
    wv->addWidget(m_ssHope);
    // Tab 11: the service-management frame with the service-status list.
    auto* admin = makeFrame(QStringLiteral("frCustmerAdmin"), wishes);
    admin->setAutoFillBackground(true);
    auto* av = new QVBoxLayout(admin);
    QFrame* status = makeFrame(QStringLiteral("frCustmer"), admin);
    addRows(status, {QStringList{u"l:接客状況"_qs, u"g:fgCustmer"_qs} + arrayTokens(u"b:"_qs, u"pbCustmer"_qs, 4)});
    av->addWidget(status);
    admin->hide();
    wv->addWidget(admin);
    auto* choice = makeFrame(QStringLiteral("SSFrChoiceHope"), wishes);
    addRows(choice, {arrayTokens(k, u"CheckHope"_qs, 10, u"希望"_qs) + QStringList{u"b:SSpbHope=マッチング"_qs}});
    choice->hide();
    wv->addWidget(choice);
    auto* hopeInputs = new QWidget(wishes);
    hopeInputs->setObjectName(QStringLiteral("frHopeInputs"));
    addRows(hopeInputs, {{u"l:TxKibou=第１希望"_qs}});
    // The addRows call just above gives hopeInputs its layout; without it layout() would be null
    // here. The static cast checks nothing and holds only as long as addRows makes a QVBoxLayout.
    auto* hv = static_cast<QVBoxLayout*>(hopeInputs->layout());
    // The kind strip: its colour follows the chosen kind.
    QFrame* kindStrip = makeFrame(QStringLiteral("picSyubetu"), hopeInputs);
    addRows(kindStrip, {{u"l:種別"_qs, u"C:cmbSyubetu"_qs}});
    // Maximum keeps the strip no wider than its contents, so the colour of the kind does not run
    // on across the row.
    kindStrip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The condition frames in rows; SyubetuChangeInit shows those of the kind.
    auto* conditions = new QWidget(hopeInputs);
    conditions->setObjectName(QStringLiteral("frmKomoku"));
    auto* cv = new QVBoxLayout(conditions);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(2);
    // The margins are set after addRows because makeFrame leaves the frame without a layout, and
    // f->layout() would be null before the rows are added.
    const auto frame = [conditions](const QString& name, const QStringList& tokens) {
        QFrame* f = makeFrame(name, conditions);
        addRows(f, {tokens});
        f->layout()->setContentsMargins(2, 2, 2, 2);
        f->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        return f;
    };
    // The index is the number by which SyubetuChangeInit shows a frame: 0 to 4 and 10 appear for
    // any kind, the rest by kind. Kind 0 adds 5, 7, 8 and 9, so the first row then shows the kind
    // strip, the rent (0) and the area (4), while 6 stays hidden.
    const auto request = [&frame](int i, const QStringList& tokens) { return frame(idx(u"frRequest"_qs, i), tokens); };
    // The order on the screen is independent of the indexes, but 0 to 11 and frEvaluation all have
    // to be present, because SyubetuChangeInit looks up each of them to colour and hide it.
    const QList<QList<QFrame*>> rows = {
        {kindStrip,
         request(0, {u"l:賃料"_qs, u"t:txtKakaku1"_qs, u"l:万円"_qs, u"l:～"_qs, u"t:txtKakaku2"_qs, u"l:万円"_qs,
                     u"k:ChkKyoeki=共益費込"_qs, u"k:ChkParking=駐車場込"_qs}),
         request(6, {u"l:坪賃料"_qs, u"t:txtTuboPay(0)"_qs, u"l:円"_qs, u"l:～"_qs, u"t:txtTuboPay(1)"_qs, u"l:円"_qs}),
         request(4, {u"l:面積"_qs, u"t:TxMensekiMin"_qs, u"C:CobMenTan1"_qs, u"l:～"_qs, u"t:TxMensekiMax"_qs,
                     u"C:CobMenTan2"_qs})},
        {request(5, {u"l:間取"_qs, u"c:cobHeyasuu1"_qs, u"C:cobMadori1"_qs, u"l:～"_qs, u"c:cobHeyasuu2"_qs,
                     u"C:cobMadori2"_qs}),
         request(10, {u"l:タイプ"_qs, u"c:CobKindroom"_qs}), request(11, {u"l:階数"_qs, u"C:CobFloor1"_qs}),
         request(3, {u"l:区分"_qs, u"c:cmbSelect"_qs})},
        {request(1, {u"l:lab沿線=沿線"_qs, u"C:CobEnsen"_qs, u"l:lab駅名=駅名"_qs, u"C:CobEkinm1"_qs, u"l:～"_qs,
                     u"C:CobEkinm2"_qs, u"l:Labバス=バス"_qs, u"C:cobBus"_qs, u"C:cmbType"_qs, u"c:cmbWalkDisctance"_qs, u"l:labType=分以下"_qs})},
        {request(8, {u"l:築年月"_qs, u"c:cmbBuildWa(0)"_qs, u"c:cmbBuildY(0)"_qs, u"l:年"_qs, u"c:cmbBuildM(0)"_qs,
                     u"l:月"_qs, u"l:～"_qs, u"c:cmbBuildWa(1)"_qs, u"c:cmbBuildY(1)"_qs, u"l:年"_qs,
                     u"c:cmbBuildM(1)"_qs, u"l:月"_qs}),
         request(9, {u"l:築年数"_qs, u"l:築"_qs, u"t:txtChikunensu"_qs, u"l:年以内"_qs, u"k:chkShinchiku=新築"_qs,
                     u"l:labChikunen="_qs}),
         request(7, {u"l:小学区"_qs, u"c:cmbSyougaku"_qs, u"l:中学区"_qs, u"c:cmbChuugaku"_qs})},
        {request(2, {u"l:〒"_qs, u"t:txtPostEst"_qs, u"l:住所"_qs, u"t:txtAddressEst"_qs}),
         frame(u"frEvaluation"_qs, {u"l:評価点"_qs, u"t:txtEvaluate1"_qs, u"l:～"_qs, u"t:txtEvaluate2"_qs})},
    };
    // A hidden frame takes no room in its layout and the stretch at the end takes up the slack, so
    // the frames of the chosen kind close up to the left. addLayout hands the row to cv, and its
    // frames, kindStrip included, become children of conditions.
    for (const QList<QFrame*>& row : rows) {
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        for (QFrame* f : row)
            h->addWidget(f);
        h->addStretch();
        cv->addLayout(h);
    }
    hv->addWidget(conditions);
    // The 種目 and 特選 lists share one band; SyubetuChangeInit places them (the 種目
    // list gives its room to the 特選 list where it has no items).
    auto* band = new QWidget(hopeInputs);
    band->setObjectName(QStringLiteral("frmCheckBand"));
    QFrame* syumoku = makeFrame(QStringLiteral("frSyumoku"), band);
    addRows(syumoku, {{u"l:種目"_qs}, {u"g:fgSyumoku"_qs}});
    QFrame* tokusen = makeFrame(QStringLiteral("frTokusen"), band);
    addRows(tokusen, {QStringList{u"l:特選"_qs} + arrayTokens(u"b:"_qs, u"pbSyubetu"_qs, 4), {u"g:fgTokusen"_qs}});
    // At 15 twips per pixel the band is 100 pixels high and at least 1000 wide. 120 + 14880 is the
    // right edge of the 特選 list when it has the band to itself; beside the 種目 list it ends at 2790
    // + 12210, the same 15000. The max keeps the divisor from being zero.
    band->setFixedHeight(1500 / std::max<int>(1, TwipsPerPixel));
    band->setMinimumWidth((120 + 14880) / std::max<int>(1, TwipsPerPixel));
    hv->addWidget(band);
    QFrame* tokusyoku = makeFrame(QStringLiteral("frTokusyoku"), hopeInputs);
    addRows(tokusyoku, {QStringList{u"l:特色"_qs, u"g:fgTokusyoku"_qs} + arrayTokens(u"b:"_qs, u"pbTokusyoku"_qs, 4)});
    hv->addWidget(tokusyoku);
    addRows(hopeInputs, {{u"b:pbKiboCopy=希望条件コピー"_qs, u"b:pbKiboPaint=希望条件貼り付け"_qs, u"b:pbJyokenReset= リセット"_qs}});
    wv->addWidget(hopeInputs);
    inner->layout()->addWidget(wishes);
    addRows(inner, {{u"g:VsCustList"_qs, u"g:VsIconHelp"_qs}});
    ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    ShowEstName(QString());
    // Has to come after inner has its layout, since Qt does not show a scroll area's widget whose
    // layout is added later. The scroll area takes ownership of inner.
    m_port->setWidget(inner);
    return m_port;
}

QWidget* fCustMast::buildViewPane() {
    QFrame* view = makeFrame(QStringLiteral("frmView"), this);
    auto* v = new QVBoxLayout(view);
    v->setContentsMargins(2, 2, 2, 2);

    auto* top = new QHBoxLayout;
    m_ssSelecter = new QStackedWidget(view);
    m_ssSelecter->setObjectName(QStringLiteral("ssSelecter"));
    // The pages stand in the order of the ssattb tabs added below: customers, schedule, mail. The
    // two ribbon arrays number their choices differently: 全て is ssSelect(2) but ssSelectMail(0).
    const QList<QStringList> selecterPages[] = {
        {{u"l:TxSrchCnt="_qs, u"b:pbCustSrch=検索"_qs, u"b:pbCustSort=並べ替え"_qs, u"b:pbCustDefault=標準"_qs}},
        {{u"r:ssSelect(0)=履歴"_qs, u"r:ssSelect(1)=予定"_qs, u"r:ssSelect(2)=全て"_qs}},
        {{u"r:ssSelectMail(1)=受信"_qs, u"r:ssSelectMail(2)=送信"_qs, u"r:ssSelectMail(0)=全て"_qs, u"t:txtSearch"_qs,
          u"C:cmbSearchWay"_qs, u"b:pbMailSearch=検索"_qs, u"b:pbMailSearchClear=クリア"_qs}},
    };
    for (const QList<QStringList>& rows : selecterPages) {
        auto* page = new QWidget(m_ssSelecter);
        addRows(page, rows);
        m_ssSelecter->addWidget(page);
    }
    top->addWidget(m_ssSelecter, 1);
    QFrame* resize = makeFrame(QStringLiteral("frmResizeBotton"), view);
    QFrame* minMax = makeFrame(QStringLiteral("frmMinMaxButton"), resize);
    // The buttons stand in the order 1, 0, 2. Index 0 restores the normal split, 1 minimises and 2
    // maximises; the Tag of button 0 keeps the normal height of the input pane in twips.
    addRows(minMax, {{u"b:pbSizeButton(1)=▼"_qs, u"b:pbSizeButton(0)=■"_qs, u"b:pbSizeButton(2)=▲"_qs,
                      u"r:rbnSizeLock=固定"_qs}});
    auto* rh = new QHBoxLayout(resize);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->addWidget(minMax);
    top->addWidget(resize);
    auto* close = new QPushButton(QStringLiteral("閉じる"), view);
    close->setObjectName(QStringLiteral("pbClose"));
    top->addWidget(close);
    v->addLayout(top);
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)->setToolTip(QStringLiteral("パネルを通常に戻します"));
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 1)->setToolTip(QStringLiteral("パネルを最小化します"));
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 2)->setToolTip(QStringLiteral("パネルを最大化します"));

    // Adding the first tab makes it current and emits currentChanged. Nothing hears it as long as
    // wireHandlers, which connects ssattb_Click, runs after the layout is built.
    m_ssattb = new QTabWidget(view);
    m_ssattb->setObjectName(QStringLiteral("ssattb"));
    m_vsCust = new FlexGrid(QStringLiteral("VsCust"), m_ssattb);
    m_vsCust->setSortPointer(true);
    m_ssattb->addTab(m_vsCust, QStringLiteral("　顧客一覧　"));
    // The schedule tab: the month row over a body whose calendar, list and detail
    // panel ArrangeSchedulPane places.
    auto* sched = new QWidget(m_ssattb);
    sched->setObjectName(QStringLiteral("SCHEDUL"));
    auto* sv = new QVBoxLayout(sched);
    sv->setContentsMargins(0, 0, 0, 0);
    auto* monthRow = new QWidget(sched);
    QFrame* move = makeFrame(QStringLiteral("frmMove"), monthRow);
    addRows(move, {{u"b:pbBack(1)=≪"_qs, u"b:pbBack(0)=＜"_qs, u"l:lbSearchYMD="_qs, u"b:pbFor(0)=＞"_qs, u"b:pbFor(1)=≫"_qs}});
    // The month frame sits centred over the calendar (ArrangeSchedulPane), not in the row's layout.
    auto* mh = new QHBoxLayout(monthRow);
    mh->setContentsMargins(0, 0, 0, 0);
    mh->addStretch();
    auto* visible = new QPushButton(QStringLiteral(" 詳細スケジュールを表示"), monthRow);
    visible->setObjectName(QStringLiteral("pbSchedulVisible"));
    mh->addWidget(visible);
    // The month frame is outside the row's layout, so nothing else sizes it here. adjustSize fits
    // it to its buttons, and the row's minimum height then counts it in; the layout by itself
    // would allow only for the schedule button.
    move->adjustSize();
    monthRow->setMinimumHeight(std::max(move->height(), visible->sizeHint().height()));
    sv->addWidget(monthRow);
    auto* body = new QWidget(sched);
    body->setObjectName(QStringLiteral("frmSchedulBody"));
    sv->addWidget(body, 1);
    // No pointer to the two grids is kept: body owns them, and they are reached by their object
    // names.
    new FlexGrid(QStringLiteral("VsSch1"), body);
    new FlexGrid(QStringLiteral("VsSch2"), body);
    QFrame* detail = makeFrame(QStringLiteral("frmSchedul"), body);
    detail->hide();
    m_ssattb->addTab(sched, QStringLiteral("　スケジュール　"));
    auto* mail = new FlexGrid(QStringLiteral("VsMailList"), m_ssattb);
    mail->setSortPointer(true, QStringLiteral("PIN"), true);
    m_ssattb->addTab(mail, QStringLiteral("　メール履歴　"));
    // The keys follow the order of the addTab calls above and identify a tab apart from its
    // caption; a tab inserted between them needs its key at the same place here.
    const char16_t* keys[] = {u"LIST", u"SCHEDUL", u"MAIL"};
    for (int i = 0; i < 3; ++i)
        m_ssattb->tabBar()->setTabData(i, QString::fromUtf16(keys[i]));
    v->addWidget(m_ssattb, 1);
    view->setMinimumHeight(80);
    return view;
}
