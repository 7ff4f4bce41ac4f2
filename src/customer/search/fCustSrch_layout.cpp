// fCustSrch: the named controls. The condition pages ssFind (upper left) with the
// search buttons, the side panel ssat (bulk mail, list making, rule texts) with the
// close button, and the splitter ssSplit holding the wish-condition area VSViewPort1
// above the result frame frKensaku. Areas are written as rows of tokens (FormTokens).

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <tuple>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "ui/FormTokens.h"
#include "ui/PictureKey.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/SelectAllToggle.h"

namespace {

using FormTokens::idx;
using FormTokens::makeFrame;

// The tokens of a date range: year, month and third box of both sides.
QStringList rangeTokens(const QString& caption, const QString& y, const QString& m, const QString& d) {
    // The caption token is there even when the caption is empty. Callers that put a combo in its
    // place drop it with mid(1).
    QStringList out{u"l:"_qs + caption};
    // Side 0 is the start and side 1 the end of the range, so CobNyuY gives CobNyuY(0) and
    // CobNyuY(1) with "～" between them.
    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            out << u"l:～"_qs;
        out << u"c:"_qs + idx(y, i) << u"c:"_qs + idx(m, i) << u"c:"_qs + idx(d, i);
    }
    return out;
}

// Adds one tab whose controls come from token rows. The letter before the colon picks the control:
// l a label, t and m text boxes, c and C combos, k a check box, o a radio button, b a push button.
// The text after "=" is the caption.
QWidget* page(QTabWidget* tabs, const QString& name, const QString& caption, const QList<QStringList>& rows) {
    auto* w = new QWidget(tabs);
    w->setObjectName(name);
    FormTokens::addRows(w, rows);
    // addRows must have run, as it gives the page the layout used here. The stretch keeps the rows
    // at the top of a tall page.
    static_cast<QVBoxLayout*>(w->layout())->addStretch();
    tabs->addTab(w, caption);
    return w;
}

} // namespace

// Builds everything top down and finishes with the picture buttons. Code that looks up controls by
// name, such as wireInputs, depends on this having run.
void fCustSrch::buildLayout() {
    auto* v = new QVBoxLayout(this);
    // buildSidePanel counts on these 4 pixels when it places pbClose.
    v->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    // The condition pages get three parts of the width, the side panel one.
    top->addWidget(buildConditionPages(), 3);
    top->addWidget(buildSidePanel(), 1);
    v->addLayout(top);
    m_ssSplit = new QSplitter(Qt::Vertical, this);
    m_ssSplit->setObjectName(u"ssSplit"_qs);
    // Neither the wish area nor the result frame can be dragged down to nothing.
    m_ssSplit->setChildrenCollapsible(false);
    m_ssSplit->addWidget(buildWishArea());
    m_ssSplit->addWidget(buildResultFrame());
    // The splitter alone has a stretch factor, so it takes the extra height when the window grows.
    v->addWidget(m_ssSplit, 1);
    m_tmrSenderlock = new QTimer(this);
    m_tmrSenderlock->setObjectName(u"tmrSenderlock"_qs);
    // The interval is 100 milliseconds; the timer is only prepared here, not started.
    m_tmrSenderlock->setInterval(100);
    // The three buttons of each check list (column count, enlarged list, all on or off)
    // are picture buttons with their caption as tip; the kinds' buttons keep their
    // designed places, the others stand square at the row's height.
    const char16_t* pictures[] = {u"COLUMNS", u"EXPAND", u"ALLCHECK"};
    // This has to come last, because pbCustmer is made with the condition pages and the other two
    // lists with the wish area. The name is compared as a QStringView, since comparing the bare
    // pointers would compare addresses and not text.
    for (const char16_t* list : {u"pbSyubetu", u"pbTokusyoku", u"pbCustmer"})
        for (int i = 0; i < 3; ++i)
            PictureKey::makePictureButton(ctl<QPushButton>(QString::fromUtf16(list), i), QString::fromUtf16(pictures[i]),
                                          QStringView(list) == u"pbSyubetu" ? 0 : 375 / TwipsPerPixel);
}

// The box holds two columns: the tab pages and, beside them, the search buttons, which therefore
// stay in view whichever page is open.
QWidget* fCustSrch::buildConditionPages() {
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    m_ssFind = new QTabWidget(box);
    m_ssFind->setObjectName(u"ssFind"_qs);
    QStringList kinds;
    const char16_t* kindCaptions[] = {u"全て", u"通常", u"商談中", u"成約済", u"客止め"};
    // Gives chkType(0) to chkType(4); the index ties each box to its caption, so the order of the
    // captions matters.
    for (int i = 0; i < 5; ++i)
        kinds << u"k:"_qs + idx(u"chkType"_qs, i) + u'=' + QString::fromUtf16(kindCaptions[i]);
    page(m_ssFind, u"SSActiveTabPanel1"_qs, u"顧客検索項目１"_qs,
         {QStringList{u"l:種別"_qs} + kinds + QStringList{u"l:担当者"_qs, u"c:cmbTanto"_qs},
          {u"C:cobKanzi"_qs, u"t:TxSimei1"_qs, u"l:Lab氏名=～"_qs, u"t:TxSimei2"_qs, u"l:lblCustNo=顧客番号"_qs,
           u"C:cmbCustNoCode"_qs, u"t:TxKyakuNo1"_qs, u"l:～"_qs, u"t:TxKyakuNo2"_qs},
          {u"l:ランク"_qs, u"c:CobRankMin"_qs, u"l:～"_qs, u"c:CobRankMax"_qs, u"l:接客履歴"_qs, u"t:TxRireki"_qs,
           u"l:メモ"_qs, u"t:TxMemo"_qs},
          {u"l:〒"_qs, u"t:TxYubin"_qs, u"b:pbYubinSrch=〒検索"_qs, u"l:住所"_qs, u"m:TxAddr"_qs},
          rangeTokens(u"入居年月"_qs, u"CobNyuY"_qs, u"CobNyuM"_qs, u"CobNyu"_qs),
          rangeTokens(u"生年月日"_qs, u"cobBirthY"_qs, u"cobBirthM"_qs, u"cobBirthD"_qs) +
              QStringList{u"l:年齢"_qs, u"c:cobAge(0)"_qs, u"l:～"_qs, u"c:cobAge(1)"_qs}});
    // The first and fifth rows start with a combo in place of a caption, so the empty label that
    // rangeTokens puts first is cut off.
    page(m_ssFind, u"SSActiveTabPanel2"_qs, u"顧客検索項目２"_qs,
         {QStringList{u"C:cmbDate"_qs} + rangeTokens(QString(), u"CobTrokuY"_qs, u"CobTrokuM"_qs, u"CobTrokuD"_qs).mid(1),
          rangeTokens(u"入居日"_qs, u"CobNyukyoY"_qs, u"CobNyukyoM"_qs, u"CobNyukyoD"_qs),
          rangeTokens(u"メール送信日"_qs, u"cmbMailY"_qs, u"cmbMailM"_qs, u"cmbMailD"_qs) +
              QStringList{u"k:chkNot(2)=メール送信日Not検索"_qs},
          rangeTokens(u"帯送信日"_qs, u"cmbObiY"_qs, u"cmbObiM"_qs, u"cmbObiD"_qs) +
              QStringList{u"k:chkNot(3)=帯送信日Not検索"_qs},
          QStringList{u"C:cmbMailField"_qs} + rangeTokens(QString(), u"cmbGazoY"_qs, u"cmbGazoM"_qs, u"cmbGazoD"_qs).mid(1) +
              QStringList{u"k:chkNot(4)=図面送信日Not検索"_qs},
          {u"o:optMailSelect(0)=メールアドレス検索"_qs, u"o:optMailSelect(1)=メールアドレス有り無し検索"_qs,
           u"C:cmbMailList"_qs, u"m:txtEmail"_qs},
          {u"l:理由"_qs, u"c:CobRiyu"_qs, u"l:来店"_qs, u"c:cobCome"_qs, u"l:人員"_qs, u"c:CobJinin(0)"_qs, u"l:～"_qs,
           u"c:CobJinin(1)"_qs, u"l:会社・学校名"_qs, u"t:txtAddressCust"_qs}});
    // The have/have-not pair sits in a frame of its own, apart from optMailSelect.
    auto* mailChk = makeFrame(u"frmMailchk"_qs, m_ssFind->widget(1));
    FormTokens::addRows(mailChk, {{u"o:optChkMail(0)=メール有り"_qs, u"o:optChkMail(1)=メール無し"_qs}});
    // Position 6 is right after the sixth row, the one with optMailSelect, and before the row
    // starting with 理由. A row added or removed above it means changing this number too.
    static_cast<QBoxLayout*>(m_ssFind->widget(1)->layout())->insertWidget(6, mailChk);
    // Each pair is a group of its own: the pair inside the frame is also a child of the
    // page, and radio buttons of one page would otherwise release each other (a click on
    // the chosen search option then cleared it).
    for (const char16_t* pair : {u"optMailSelect", u"optChkMail"}) {
        // The group belongs to the page and is deleted with it. Button groups are exclusive by
        // default, so one choice of each pair stays set.
        auto* group = new QButtonGroup(m_ssFind->widget(1));
        group->setObjectName(QString::fromUtf16(pair) + u"Group"_qs);
        // The button's id in the group equals its control index, so the checked id tells directly
        // which of the two is chosen.
        for (int i = 0; i < 2; ++i)
            group->addButton(ctl<QRadioButton>(QString::fromUtf16(pair), i), i);
    }
    // The labels labCsrch(8) to labCsrch(10) are made without text, as nothing follows their "=".
    page(m_ssFind, u"SSActiveTabPanel3"_qs, u"顧客検索項目３"_qs,
         {{u"l:接客状況"_qs, u"g:fgCustmer"_qs, u"k:chkNot(6)=NOT検索"_qs},
          {u"b:pbCustmer(0)=列数"_qs, u"b:pbCustmer(1)=拡大"_qs, u"b:pbCustmer(2)=全て/解除"_qs},
          {u"l:labCsrch(8)="_qs, u"c:ComFree1min"_qs, u"l:～"_qs, u"c:ComFree1max"_qs},
          {u"l:labCsrch(9)="_qs, u"c:ComFree2min"_qs, u"l:～"_qs, u"c:ComFree2max"_qs},
          {u"l:labCsrch(10)="_qs, u"c:ComFree3min"_qs, u"l:～"_qs, u"c:ComFree3max"_qs}});
    page(m_ssFind, u"SSActiveTabPanel4"_qs, u"顧客検索項目４"_qs,
         {{u"l:Tel"_qs, u"t:txtTel"_qs, u"l:携帯Tel"_qs, u"t:txtHandyTel"_qs, u"l:業種"_qs, u"c:cobIndstryTyp"_qs}});
    page(m_ssFind, u"SSActiveTabPanel5"_qs, u"ｽｹｼﾞｭｰﾙ検索項目"_qs,
         {{u"l:スケジュール名"_qs, u"t:txtSchedulName"_qs, u"l:メモ"_qs, u"t:txtSchedulMemo"_qs, u"l:アクション"_qs,
           u"C:cmbAction"_qs},
          {u"l:お客様の声"_qs, u"t:txtCustSay"_qs, u"l:担当者の声"_qs, u"t:txtMeSay"_qs, u"l:次回予定"_qs,
           u"t:txtActionPlan"_qs},
          {u"l:ランク"_qs, u"c:CombSchRankMin"_qs, u"l:～"_qs, u"c:CombSchRankMax"_qs},
          rangeTokens(u"予定日"_qs, u"cmbYoteiY"_qs, u"cmbYoteiM"_qs, u"cmbYoteiD"_qs),
          rangeTokens(u"対応日"_qs, u"cmbTaiouY"_qs, u"cmbTaiouM"_qs, u"cmbTaiouD"_qs)});
    // The scenario name and the five state boxes share one row, so the tokens are collected first
    // and passed on as a single list.
    QStringList steps{u"l:シナリオ名"_qs, u"t:txtScenarioName"_qs};
    const char16_t* stepCaptions[] = {u"配信中", u"停止中", u"終了", u"非稼働", u"除外"};
    for (int i = 0; i < 5; ++i)
        steps << u"k:"_qs + idx(u"chkStep"_qs, i) + u'=' + QString::fromUtf16(stepCaptions[i]);
    // The last page. The colouring below reaches only the inputs that exist by then, so a new page
    // has to be added before it.
    page(m_ssFind, u"SSActiveTabPanel6"_qs, u"ｽﾃｯﾌﾟﾒｰﾙ検索項目"_qs,
         {steps, rangeTokens(u"配信期間"_qs, u"cobStepY"_qs, u"cobStepM"_qs, u"cobStepD"_qs),
          {u"l:PCタイトル"_qs, u"t:txtStepPcTitle"_qs, u"l:携帯タイトル"_qs, u"t:txtStepMobileTitle"_qs}});
    h->addWidget(m_ssFind, 1);
    // the condition inputs are pale yellow
    for (QWidget* input : m_ssFind->findChildren<QWidget*>())
        if (qobject_cast<VbTextBox*>(input) || qobject_cast<VbComboBox*>(input))
            VbControl::setBackColor(input, 0xC0FFFF);

    auto* buttons = new QWidget(box);
    // pbOpen and pbSave have no caption here; their icon and tip are set in the loop below.
    FormTokens::addRows(buttons, {{u"b:pbKensaku= 検索"_qs}, {u"b:pbReset=条件リセット"_qs}, {u"b:pbOpen="_qs},
                                  {u"b:pbSave="_qs}, {u"p:pnlSearchCount="_qs}});
    // the saved-search buttons carry pictures only
    for (const auto& [name, picture, tip] : {std::tuple{u"pbOpen"_qs, QStyle::SP_DialogOpenButton, u"保存した検索条件を開きます"_qs},
                                             std::tuple{u"pbSave"_qs, QStyle::SP_DialogSaveButton, u"検索条件を保存します"_qs}}) {
        // The result is used without a test, so the names in the loop must match the tokens above.
        auto* b = buttons->findChild<QPushButton*>(name);
        b->setIcon(style()->standardIcon(picture));
        b->setToolTip(tip);
    }
    static_cast<QVBoxLayout*>(buttons->layout())->addStretch();
    h->addWidget(buttons);
    m_pnlSearchCount = buttons->findChild<QLabel*>(u"pnlSearchCount"_qs);
    // Keeps the column at least this wide, even while the count is empty.
    m_pnlSearchCount->setMinimumWidth(70);
    m_pnlSearchCount->setAlignment(Qt::AlignCenter);
    return box;
}

// Stacks the close button over three tabs: bulk mail, list making and rule texts. The box is a
// child of the form from the start, so ctl can find its controls before the panel is in a layout.
QWidget* fCustSrch::buildSidePanel() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* close = new QPushButton(u" 閉じる"_qs, box);
    close->setObjectName(u"pbClose"_qs);
    // 12 pixels from the window's right edge: its 4-pixel margin and 8 more here
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 8, 0);
    closeRow->addStretch();
    closeRow->addWidget(close);
    v->addLayout(closeRow);
    m_ssat = new QTabWidget(box);
    m_ssat->setObjectName(u"ssat"_qs);
    auto* mail = new QWidget(m_ssat);
    // ssFind has a page with the same object name, so a search for it must start from the right
    // tab widget.
    mail->setObjectName(u"SSActiveTabPanel3"_qs);
    FormTokens::addRows(mail, {{u"r:rbnMailMode(0)=PC+携帯メール"_qs, u"r:rbnMailMode(1)=PCメール"_qs,
                                u"r:rbnMailMode(2)=携帯メール"_qs},
                               {u"o:chkAllToOrBcc(0)=BCC送信"_qs, u"o:chkAllToOrBcc(1)=一通ずつ"_qs,
                                u"k:chkPwIssue=パスワード発行"_qs},
                               {u"l:lblCustSrch(4)=一括送信最大アドレス数"_qs, u"t:txtMailSendMax"_qs,
                                u"b:pbAllSend= 一括メール送信"_qs}});
    // The result box is not a token. It is made by hand and put below the rows, in the layout that
    // addRows has created.
    auto* result = new QTextEdit(mail);
    result->setObjectName(u"rtxtResult"_qs);
    result->setReadOnly(true);
    // Long lines are not broken but scroll sideways, so each line of the result stays on one line.
    result->setLineWrapMode(QTextEdit::NoWrap);
    mail->layout()->addWidget(result);
    m_ssat->addTab(mail, u"一括メール"_qs);
    auto* list = new QWidget(m_ssat);
    FormTokens::addRows(list, {{u"b:pbListMake=リスト作成"_qs}});
    static_cast<QVBoxLayout*>(list->layout())->addStretch();
    m_ssat->addTab(list, u"リスト作成"_qs);
    auto* rule = new QWidget(m_ssat);
    FormTokens::addRows(rule, {{u"l:ルール名"_qs, u"m:txtRuleTitle"_qs}, {u"l:ルールメモ"_qs, u"m:txtRuleMemo"_qs}});
    static_cast<QVBoxLayout*>(rule->layout())->addStretch();
    m_ssat->addTab(rule, u"ルール"_qs);
    v->addWidget(m_ssat, 1);
    // The pair is hidden, not left out, so code can still find and read it by name. Being hidden
    // explicitly, it also stays so when the panel is shown.
    for (const char16_t* n : {u"chkAllToOrBcc(0)", u"chkAllToOrBcc(1)"})
        ctl(QString::fromUtf16(n))->hide();
    return box;
}

// Holds the kind row and, below it, the frame frmKomoku with the kind lists, the rent row, the
// thirteen condition frames and the 特色 list. The order of the calls on kv is the order on screen.
QWidget* fCustSrch::buildWishArea() {
    auto* port = new QScrollArea(this);
    port->setObjectName(u"VSViewPort1"_qs);
    // The inner widget follows the width of the view and is scrolled once its minimum size no
    // longer fits.
    port->setWidgetResizable(true);
    auto* inner = new QWidget(port);
    auto* v = new QVBoxLayout(inner);
    auto* kind = makeFrame(u"frSyubetu"_qs, inner);
    FormTokens::addRows(kind, {{u"l:物件種別"_qs, u"C:cmbSyubetu"_qs, u"k:chkOnly=単独"_qs, u"l:希望"_qs,
                                u"C:CombKibo"_qs}});
    v->addWidget(kind);
    auto* komoku = makeFrame(u"frmKomoku"_qs, inner);
    auto* kv = new QVBoxLayout(komoku);
    // The rows of the panel keep a small margin; the check-list strip spans the frame
    // from its left edge, as its places are counted from there.
    kv->setContentsMargins(0, 4, 0, 4);
    constexpr int pad = 4;
    // Gives a row made from tokens the side margin that the frame's own layout leaves out.
    const auto padded = [](const QString&, QWidget*, QHBoxLayout* row) { row->setContentsMargins(pad, 0, pad, 0); };
    // The kind-dependent 種目 and 特選 lists stand at places in twips that the kind
    // decides (PlaceKindLists); tops and heights are fixed here.
    const auto px = [](int twips) { return twips / TwipsPerPixel; };
    // This strip has no layout, because its children are placed by setGeometry. Qt then cannot
    // work out its size from them, so the height and the least width are set by hand.
    auto* lists = new QWidget(komoku);
    lists->setFixedHeight(px(kKindListsHeightTwips));
    lists->setMinimumWidth(px(kKindListsWidthTwips));
    auto* syumoku = makeFrame(u"frSyumoku"_qs, lists);
    FormTokens::addRows(syumoku, {{u"l:種目"_qs, u"g:fgSyumoku"_qs}});
    auto* syumokuNot = makeFrame(u"frmSYumokuNot"_qs, syumoku);
    FormTokens::addRows(syumokuNot, {{u"k:chkNot(5)=NOT"_qs}});
    syumoku->layout()->addWidget(syumokuNot);
    // The frame runs from 120 to 2700 twips, which leaves a gap of 60 before frTokusen at 2760.
    syumoku->setGeometry(px(120), 0, px(2580), px(kKindListsHeightTwips));
    auto* tokusen = makeFrame(u"frTokusen"_qs, lists);
    tokusen->setGeometry(px(2760), 0, px(11415), px(kKindListsHeightTwips));
    // Coordinates here count from the left edge of frTokusen, not of the strip, because tokusen is
    // the parent.
    FormTokens::makeToken(u"l:特選"_qs, tokusen)->setGeometry(px(120), px(60), px(600), px(300));
    auto* tokusenNot = makeFrame(u"frmTokusenNot"_qs, tokusen);
    FormTokens::addRows(tokusenNot, {{u"k:chkNot(0)=NOT"_qs}});
    // The margins can be set only after addRows has made the layout. They are cut down because the
    // frame is just 375 twips high.
    tokusenNot->layout()->setContentsMargins(2, 0, 2, 0);
    // Ends at 3480 + 1140 = 4620 twips, just before the first button at 4695.
    tokusenNot->setGeometry(px(3480), 0, px(1140), px(375));
    const QString buttons[] = {u"b:pbSyubetu(0)=列数"_qs, u"b:pbSyubetu(1)=拡大"_qs, u"b:pbSyubetu(2)=全て/解除"_qs};
    // The buttons touch each other: 4695 + 405 = 5100, 5100 + 765 = 5865, and the last one ends at
    // 7065. A changed width means moving the buttons to its right.
    const int buttonLeft[] = {4695, 5100, 5865}, buttonWidth[] = {405, 765, 1200};
    for (int i = 0; i < 3; ++i)
        FormTokens::makeToken(buttons[i], tokusen)->setGeometry(px(buttonLeft[i]), 0, px(buttonWidth[i]), px(375));
    // The grid starts at 405 twips, below the buttons that end at 375. Its height takes off that
    // start and another 45, so a narrow strip stays free at the bottom.
    FormTokens::makeToken(u"g:fgTokusen"_qs, tokusen)
        ->setGeometry(px(120), px(405), px(11160), px(kKindListsHeightTwips - 405 - 45));
    kv->addWidget(lists);
    FormTokens::addRows(komoku, {{u"l:賃料"_qs, u"t:txtChinryo"_qs, u"l:万円"_qs, u"k:ChkKyoeki=共益費込"_qs,
                                  u"k:ChkParking=駐車場込"_qs}},
                        {}, padded);
    // The condition frames frRequest(0) to frRequest(12).
    const QList<QStringList> frames[] = {
        {{u"l:lblCustSrch(14)=沿線"_qs, u"c:CobEnsen"_qs, u"l:lblCustSrch(16)=駅"_qs, u"c:CobEkinm1"_qs}},
        {{u"l:区分"_qs, u"c:cmbSelect"_qs}},
        {{u"l:築年月"_qs, u"c:CobTikuWa1"_qs, u"c:CobTikuY1"_qs, u"c:CobTikuM1"_qs}},
        {{u"l:〒"_qs, u"t:TxYubin2"_qs, u"b:pbPostEst=〒検索"_qs, u"l:住所"_qs, u"t:TxAddr2"_qs}},
        {{u"l:築年数"_qs, u"t:txtChikunensu"_qs, u"l:labChikunen="_qs, u"k:chkShinchiku=新築"_qs}},
        {{u"l:バス"_qs, u"c:cobBus"_qs, u"C:cmbType"_qs, u"c:cmbWalkDisctance"_qs, u"l:lblCustSrch(20)=分以下"_qs}},
        {{u"l:タイプ"_qs, u"c:CobKindroom"_qs}},
        {{u"l:坪単価"_qs, u"t:txtTuboPay"_qs, u"l:円"_qs}},
        {{u"l:間取"_qs, u"c:cobHeyasuu1"_qs, u"C:cobMadori1"_qs}},
        {{u"l:面積"_qs, u"t:TxMensekiMin"_qs, u"c:CobMenTan1"_qs}},
        {{u"l:評価点"_qs, u"t:txtEvaluate1"_qs}},
        {{u"l:小学校区"_qs, u"c:cmbSyougaku"_qs, u"l:中学校区"_qs, u"c:cmbChuugaku"_qs}},
        {{u"l:階数"_qs, u"c:CobFloor1"_qs}},
    };
    QHBoxLayout* row = nullptr;
    // The count must match the list above. Four frames go to a row, so the thirteen make rows of
    // 4, 4, 4 and 1.
    for (int i = 0; i < 13; ++i) {
        // True for i = 0 as well, so row is set before the first frame is added to it.
        if (i % 4 == 0) {
            row = new QHBoxLayout;
            row->setContentsMargins(pad, 0, pad, 0);
            kv->addLayout(row);
        }
        // The frame's index is its place in the list, so moving an entry there also changes its
        // frRequest number.
        auto* f = makeFrame(idx(u"frRequest"_qs, i), komoku);
        FormTokens::addRows(f, frames[i]);
        row->addWidget(f);
    }
    // After the loop, row is the last row, with frRequest(12) alone in it. The stretch keeps that
    // frame at the left instead of letting it fill the width.
    row->addStretch();
    auto* tokusyoku = makeFrame(u"frTokusyoku"_qs, komoku);
    FormTokens::addRows(tokusyoku, {{u"l:特色"_qs, u"g:fgTokusyoku"_qs, u"k:chkNot(1)=NOT"_qs},
                                    {u"b:pbTokusyoku(0)=列数"_qs, u"b:pbTokusyoku(1)=拡大"_qs,
                                     u"b:pbTokusyoku(2)=全て/解除"_qs}});
    kv->addWidget(tokusyoku);
    v->addWidget(komoku);
    // Spare height goes below the frames, so they are not pulled apart in a tall view.
    v->addStretch();
    // Set after the content has its layout, as QScrollArea expects; the scroll area then owns the
    // inner widget.
    port->setWidget(inner);
    return port;
}

// Puts a bar with the select-all button at the left and the sort button at the right above the
// result grid. The frame, the button and the grid are kept in members.
QWidget* fCustSrch::buildResultFrame() {
    m_frKensaku = makeFrame(u"frKensaku"_qs, this);
    auto* v = new QVBoxLayout(m_frKensaku);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    m_chkGet = new QToolButton(m_frKensaku);
    m_chkGet->setObjectName(u"ChkGet"_qs);
    m_chkGet->setCheckable(true);
    m_chkGet->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button starts in its off state.
    SelectAllToggle::show(*m_chkGet, false);
    bar->addWidget(m_chkGet);
    bar->addStretch();
    auto* sort = new QPushButton(u" 複数ソート"_qs, m_frKensaku);
    sort->setObjectName(u"pbSort"_qs);
    bar->addWidget(sort);
    v->addLayout(bar);
    m_vsCust = new FlexGrid(u"VsCust"_qs, m_frKensaku);
    m_vsCust->setSortPointer(true);
    // A header click sorts (the handlers list again in the new order); a header drag moves the column.
    m_vsCust->setExplorerBar(FlexGrid::ExSortMove);
    // The grid takes all the height that the bar leaves over.
    v->addWidget(m_vsCust, 1);
    return m_frKensaku;
}
