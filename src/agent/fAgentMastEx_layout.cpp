// fAgentMastEx: the three panes of the splitter SSSplitter1 ("Command", "Input",
// "View"), the status bar, the column menus and every named control. Areas are
// written as rows of tokens ("t:" text box, "c:" editable combo, "C:" drop-down list,
// "k:" check box, "o:" option button, "b:" command button, "r:" ribbon, "l:" label,
// "g:" grid; "name=caption"), so the names stay readable in one place.

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "agent/fAgentMastEx.h"
#include "ui/WindowFrame.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "ui/FormTokens.h"
#include "ui/grid/FlexGrid.h"

namespace {

using FormTokens::makeFrame;

// Fixes the least text width at 50 for nearly all token rows in this form, so the panes stay
// uniform. buildCommandPane calls FormTokens::addRows directly for one frame, because that frame
// needs a hook as each token is placed; it repeats the 50 there.
void addRows(QWidget* container, const QList<QStringList>& rows) {
    FormTokens::addRows(container, rows, {.textMinWidth = 50});
}

// One exclusive group over name(0) .. name(count - 1).
void groupRibbons(QWidget* window, const QString& name, int count) {
    // The buttons are looked up by object name through the whole window, so they have to exist
    // before this runs. Each button's id is its index: for "rbnChange" and 3, the buttons
    // rbnChange(0) to rbnChange(2) get ids 0 to 2. A name that isn't found is passed over without
    // any message, leaving its id unused.
    auto* group = new QButtonGroup(window);
    group->setObjectName(name);
    group->setExclusive(true);
    for (int i = 0; i < count; ++i)
        if (auto* b = window->findChild<QAbstractButton*>(name + u'(' + QString::number(i) + u')'))
            group->addButton(b, i);
}

// A button that shows a picture only: the theme's icon, else the style's own.
void makePictureButton(QWidget* window, const QString& name, const char* theme, QStyle::StandardPixmap own) {
    // Used for buttons whose token carries no caption. A name that matches no button does nothing,
    // so a call placed before the button's row is built would leave it without a picture.
    if (auto* b = window->findChild<QAbstractButton*>(name)) {
        b->setText(QString());
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(theme), b->style()->standardIcon(own)));
    }
}

} // namespace

// Builds the window from the inside out. The panes come first because groupRibbons finds its
// buttons by name, and those are created by the pane builders.
void fAgentMastEx::buildLayout() {
    setWindowTitle(QStringLiteral("業者マスタ"));
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    // The order of these three calls sets the splitter indexes used below: 0 Command, 1 Input, 2
    // View.
    m_splitter->addWidget(buildCommandPane());
    m_splitter->addWidget(buildInputPane());
    m_splitter->addWidget(buildViewPane());
    // A drag stops where the size buttons stop: the Input pane keeps its tab strip, the
    // View pane its size buttons.
    m_splitter->widget(1)->setMinimumHeight(28);
    m_splitter->widget(2)->setMinimumHeight(36);
    // Extra height goes to the View pane when the window grows. A stretch factor is kept inside
    // the widget's size policy, so it has to be set after the builders have called
    // setSizePolicy(horizontal, vertical), which puts a fresh policy with stretch 0 in its place.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setStretchFactor(2, 1);
    setCentralWidget(m_splitter);
    // The designed size: the least the window keeps, frame included.
    resize(1000, 700);
    WindowFrame::setLeastOuterSize(this, 500 * 2, 350 * 2);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("stBar"));
    // Panels are named from 1, stBar(1) to stBar(3), but stored from 0 in m_panels.
    // statusPanelText and setStatusPanelText do the conversion.
    for (int i = 1; i <= 3; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(u"stBar("_qs + QString::number(i) + u')');
        panel->setMinimumWidth(120);
        // The bar itself follows the pointer across its panels (its tool tip names the panel).
        panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The first panel takes twice the share of the width that each of the other two gets.
        bar->addWidget(panel, i == 1 ? 2 : 1);
        m_panels << panel;
    }
    // Without tracking, move events arrive only while a button is held down. With the panels
    // transparent to the mouse, the bar receives the moves over them as well.
    bar->setMouseTracking(true);
    setStatusBar(bar);

    const char16_t* dataNames[] = {u"業者マスタ", u"T_物件(元付)", u"T_物件(客付)", u"T_物件(オーナー)"};
    // m_data[0] is Data1, the source behind the agent list, and m_data[3] is Data4. The count 4
    // also stands in the bound of data() and in the length of dataNames; the three have to change
    // together.
    for (int i = 0; i < 4; ++i) {
        m_data[i] = new ldb::DataSource(this);
        m_data[i]->setObjectName(u"Data"_qs + QString::number(i + 1));
        m_data[i]->setProperty("Caption", QString::fromUtf16(dataNames[i]));
    }
    // Each count has to agree with the "r:" tokens of that name in the panes. RbnAllSend,
    // RbnAllGyousya and rbnSizeLock are put in no group here, so each can be switched on and off
    // by itself.
    groupRibbons(this, QStringLiteral("RbnInpMode"), 2);
    groupRibbons(this, QStringLiteral("rbnSelect"), 2);
    groupRibbons(this, QStringLiteral("rbnChange"), 3);
    groupRibbons(this, QStringLiteral("ssSelectMail"), 3);
    buildMenus();
}

// Returns only the strip with the mode and command buttons. The mail and fax settings frames are
// made here too, but as children of the window, so they take no room in the strip's layout.
QWidget* fAgentMastEx::buildCommandPane() {
    auto* pane = new QWidget(this);
    pane->setObjectName(QStringLiteral("Command"));
    auto* h = new QHBoxLayout(pane);
    h->setContentsMargins(2, 2, 2, 2);
    QFrame* modes = makeFrame(QStringLiteral("frCmdBtn(0)"), pane);
    addRows(modes, {{u"r:RbnInpMode(0)= 新規"_qs, u"r:RbnInpMode(1)= 編集"_qs}});
    h->addWidget(modes);
    QFrame* commands = makeFrame(QStringLiteral("frCmdBtn(1)"), pane);
    // pbClose stands at the right end of the frame, however wide the frame grows.
    FormTokens::addRows(commands,
                        {{u"b:pbComd(2)= 登録"_qs, u"b:pbComd(0)= 削除"_qs, u"b:pbPlacement=元付物件取込"_qs,
                          u"b:pbPrint=　印字"_qs, u"b:pbClose= 閉じる"_qs}},
                        {.textMinWidth = 50}, [](const QString& token, QWidget*, QHBoxLayout* row) {
                            // Relies on pbClose already being the last item of the row. With five
                            // buttons count() is 5, so the stretch goes in at position 4 and
                            // pushes pbClose to the right edge.
                            if (token.startsWith(u"b:pbClose="))
                                row->insertStretch(row->count() - 1, 1);
                        });
    // The command frame takes all the width the mode frame leaves; the stretch in front of pbClose
    // needs that spare width to have an effect.
    h->addWidget(commands, 1);

    // The settings panels float over the window, placed below their buttons when shown
    // (togglePanel).
    QFrame* mail = makeFrame(QStringLiteral("ssfMail"), this);
    addRows(mail, {{u"o:optGyoMail(0)=原紙送信"_qs, u"o:optGyoMail(1)=帯情報送信"_qs, u"o:optGyoMail(2)=パスワード送信"_qs},
                   {u"l:lblMailType=メール形式"_qs, u"C:cmbMailType"_qs}});
    // Child widgets appear together with their window unless hidden explicitly, so both settings
    // frames are hidden at once.
    mail->hide();
    QFrame* fax = makeFrame(QStringLiteral("ssfFax"), this);
    addRows(fax, {{u"k:chkFaxColor=色を付ける"_qs, u"k:chkStencilPrint=原紙も印刷"_qs, u"b:pbFaxSet=印刷設定"_qs}});
    fax->hide();
    return pane;
}

// Returns the scroll area, which carries the name "Input". The fields sit on the inner widget
// "InputPort", so a lookup of "Input" yields the scroller and not the direct parent of the fields.
QWidget* fAgentMastEx::buildInputPane() {
    // The pane scrolls when it is lower than its fields.
    auto* port = new QScrollArea(this);
    port->setObjectName(QStringLiteral("Input"));
    // Lets the inner widget grow with the scroll area; otherwise it would stay at its own
    // preferred size and the property grid could not use the spare height.
    port->setWidgetResizable(true);
    port->setFrameShape(QFrame::NoFrame);
    auto* pane = new QWidget(port);
    pane->setObjectName(QStringLiteral("InputPort"));
    auto* v = new QVBoxLayout(pane);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);

    // A bare tab bar with no pages: changing the tab switches nothing by itself. The order is also
    // that of chkSyubetu(0) to (2), of the bits in GyosyaKindName and of Data2 to Data4.
    m_tabGyosya = new QTabBar(pane);
    m_tabGyosya->setObjectName(QStringLiteral("tabGyosya"));
    m_tabGyosya->addTab(QStringLiteral("元付業者向け"));
    m_tabGyosya->addTab(QStringLiteral("客付業者向け"));
    m_tabGyosya->addTab(QStringLiteral("オーナー向け"));
    v->addWidget(m_tabGyosya);

    QFrame* area = makeFrame(QStringLiteral("Frame2"), pane);
    auto* av = new QVBoxLayout(area);
    av->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    QFrame* kinds = makeFrame(QStringLiteral("Frame4"), area);
    addRows(kinds, {{u"l:lblFrame4=業者種別"_qs, u"k:chkSyubetu(0)=元付業者"_qs, u"k:chkSyubetu(1)=客付業者"_qs, u"k:chkSyubetu(2)=オーナー"_qs,
                     u"b:pbReturn=戻す"_qs}});
    top->addWidget(kinds);
    QFrame* pages = makeFrame(QStringLiteral("Frame3"), area);
    addRows(pages, {{u"r:rbnSelect(0)=　項目１(会社)"_qs, u"r:rbnSelect(1)=　項目２(自宅)"_qs}});
    top->addWidget(pages);
    QFrame* dates = makeFrame(QStringLiteral("Frame5"), area);
    addRows(dates, {{u"l:lbl業者メール=メール送信日"_qs, u"t:txtMailDate"_qs, u"l:lbl業者Fax=Fax用紙作成日"_qs,
                     u"t:txtFaxDate"_qs}});
    top->addWidget(dates);
    top->addStretch();
    av->addLayout(top);

    // Page 0 is the office and page 1 the home, matching rbnSelect(0) and rbnSelect(1). Fields
    // that occur on both pages carry the page number as their index, so txtTel(1) is the home
    // telephone.
    m_inputPages = new QStackedWidget(area);
    m_inputPages->setObjectName(QStringLiteral("InputPages"));
    QFrame* office = makeFrame(QStringLiteral("frGyosya"), m_inputPages);
    addRows(office, {
        {u"l:業者No"_qs, u"t:txtGyosyaNo"_qs, u"l:業者名"_qs, u"t:txtGyosyaName"_qs, u"l:フリガナ"_qs, u"t:txtFurigana"_qs},
        {u"l:Email"_qs, u"t:txtEmail(0)"_qs, u"b:pbMailGyousya(0)=メール"_qs, u"l:URL"_qs, u"t:txtURL"_qs, u"b:pbWeb=Web"_qs},
        {u"l:〒"_qs, u"t:txtYubin(0)"_qs, u"b:pbYubinSrch(0)=〒検索"_qs, u"l:住所"_qs, u"t:txtAddress(0)"_qs},
        {u"l:TEL"_qs, u"t:txtTel(0)"_qs, u"l:FAX"_qs, u"t:txtFax(0)"_qs, u"l:携帯"_qs, u"t:txtKeitai(0)"_qs},
        {u"l:ランク"_qs, u"c:cmbRank"_qs, u"l:契約"_qs, u"c:cmbKeiyaku"_qs, u"l:メモ"_qs, u"t:txtMemo"_qs,
         u"b:pbKouza=口座番号"_qs, u"b:pbDocument=業者指定書類"_qs},
    });
    auto* telList = new FlexGrid(QStringLiteral("VsGyosyaTelList"), office);
    telList->hide();
    // The layout used here was installed by addRows, so the grid can only be added after the rows.
    // While hidden, it takes up no space.
    office->layout()->addWidget(telList);
    m_inputPages->addWidget(office);
    QFrame* home = makeFrame(QStringLiteral("frGyosya_home"), m_inputPages);
    addRows(home, {
        {u"l:〒"_qs, u"t:txtYubin(1)"_qs, u"b:pbYubinSrch(1)=〒検索"_qs, u"l:住所"_qs, u"t:txtAddress(1)"_qs},
        {u"l:TEL"_qs, u"t:txtTel(1)"_qs, u"l:FAX"_qs, u"t:txtFax(1)"_qs, u"l:携帯"_qs, u"t:txtKeitai(1)"_qs},
        {u"l:Email"_qs, u"t:txtEmail(1)"_qs, u"b:pbMailGyousya(1)=メール"_qs},
        {u"l:家族構成"_qs, u"t:txtKazoku"_qs, u"l:備考"_qs, u"t:txtFree"_qs},
    });
    m_inputPages->addWidget(home);
    av->addWidget(m_inputPages);
    // The input method each field switches to when it gets the focus.
    struct Ime {
        const char16_t* name;
        // -1 stands for a box whose name has no index.
        int index;
        int mode;
    };
    constexpr int kOff = 2, kDisabled = 3, kHiragana = 4, kHalfKatakana = 6;
    static const Ime modes[] = {
        {u"txtGyosyaNo", -1, kOff},       {u"txtGyosyaName", -1, kHiragana}, {u"txtFurigana", -1, kHalfKatakana},
        {u"txtTel", 0, kOff},             {u"txtFax", 0, kOff},              {u"txtEmail", 0, kDisabled},
        {u"txtURL", -1, kDisabled},       {u"txtKeitai", 0, kOff},           {u"txtMemo", -1, kHiragana},
        {u"txtYubin", 0, kDisabled},      {u"txtAddress", 0, kHiragana},     {u"txtYubin", 1, kDisabled},
        {u"txtAddress", 1, kHiragana},    {u"txtTel", 1, kOff},              {u"txtFax", 1, kOff},
        {u"txtKeitai", 1, kOff},          {u"txtEmail", 1, kDisabled},       {u"txtKazoku", -1, kHiragana},
        {u"txtFree", -1, kHiragana},
    };
    // Runs after both pages are built, since the boxes are fetched by name and used without a null
    // check. An entry such as txtYubin with 1 means the box from the token "t:txtYubin(1)";
    // renaming a token means renaming its entry here.
    for (const Ime& m : modes) {
        const QString name = QString::fromUtf16(m.name);
        auto* box = m.index < 0 ? ctl<VbTextBox>(name) : ctl<VbTextBox>(name, m.index);
        box->setImeMode(m.mode);
    }
    v->addWidget(area);

    QFrame* listCommands = makeFrame(QStringLiteral("frCmdBtn(2)"), pane);
    addRows(listCommands, {{u"r:rbnChange(0)=通常"_qs, u"r:rbnChange(1)=通常以外"_qs, u"r:rbnChange(2)=全て"_qs,
                            u"k:chkZisya=自社フィルタ"_qs, u"b:pbBukkenSrch= 物件検索"_qs, u"r:RbnAllSend=全選択"_qs,
                            u"b:pbChooser=項目"_qs, u"b:pbInitialize(1)=初期化"_qs, u"l:lblBukkenCnt=0件"_qs,
                            u"l:lblGBukken="_qs},
                           {u"b:pbZumen=図面一括印刷"_qs, u"k:ChkEasy=簡易で一括"_qs, u"b:pbStencilPrint=原紙一括印刷"_qs,
                            u"b:pbKyakuPage=客付向けページ"_qs, u"b:pbFax= FAX用紙作成"_qs, u"b:pbFaxReportSet"_qs,
                            u"b:pbMailSend= メール送信"_qs, u"b:pbMailSet"_qs}});
    // These two tokens have no caption, so the buttons get their picture here, once the rows
    // exist.
    makePictureButton(this, QStringLiteral("pbFaxReportSet"), "go-down", QStyle::SP_ArrowDown);
    makePictureButton(this, QStringLiteral("pbMailSet"), "go-down", QStyle::SP_ArrowDown);
    ctl<QWidget>(QStringLiteral("pbChooser"))->setToolTip(QStringLiteral("一覧の表示項目、並び順を設定します"));
    // Index 1 is the reset button of the property list; index 0, in the View pane, resets the
    // agent list.
    ctl<QWidget>(QStringLiteral("pbInitialize"), 1)->setToolTip(QStringLiteral("一覧を初期の状態に戻します。"));
    // A label normally lets its parent show through; with this set, a background colour in its
    // palette becomes visible.
    ctl<QWidget>(QStringLiteral("lblGBukken"))->setAutoFillBackground(true);
    v->addWidget(listCommands);

    m_bukkenPages = new QStackedWidget(pane);
    m_bukkenPages->setObjectName(QStringLiteral("BukkenPages"));
    // The page number equals the grid's index, so bukkenGrid(2) returns the grid on page 2.
    for (int i = 0; i < 3; ++i) {
        auto* grid = new FlexGrid(u"VSFlexGrid2("_qs + QString::number(i) + u')', m_bukkenPages);
        grid->setMinimumHeight(40);
        m_bukkenPages->addWidget(grid);
    }
    v->addWidget(m_bukkenPages, 1);
    // The scroll area takes ownership of the inner widget, whose layout is complete by now.
    port->setWidget(pane);
    // The size buttons may bring the pane down to any height.
    port->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    return port;
}

QWidget* fAgentMastEx::buildViewPane() {
    QFrame* view = makeFrame(QStringLiteral("View"), this);
    auto* v = new QVBoxLayout(view);
    v->setContentsMargins(2, 2, 2, 2);

    auto* top = new QHBoxLayout;
    top->addStretch();
    QFrame* resize = makeFrame(QStringLiteral("frmResizeBotton"), view);
    QFrame* minMax = makeFrame(QStringLiteral("frmMinMaxButton"), resize);
    // The indexes don't follow the order on screen: 1 minimises, 0 restores the normal size and 2
    // maximises, as the tool tips below say.
    addRows(minMax, {{u"b:pbSizeButton(1)=▼"_qs, u"b:pbSizeButton(0)=■"_qs, u"b:pbSizeButton(2)=▲"_qs,
                      u"r:rbnSizeLock=固定"_qs}});
    auto* rh = new QHBoxLayout(resize);
    rh->setContentsMargins(0, 0, 0, 0);
    rh->addWidget(minMax);
    top->addWidget(resize);
    v->addLayout(top);
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)->setToolTip(QStringLiteral("パネルを通常に戻します"));
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 1)->setToolTip(QStringLiteral("パネルを最小化します"));
    ctl<QWidget>(QStringLiteral("pbSizeButton"), 2)->setToolTip(QStringLiteral("パネルを最大化します"));

    m_activeTabs = new QTabWidget(view);
    m_activeTabs->setObjectName(QStringLiteral("SSActiveTabs2"));
    auto* list = new QWidget(m_activeTabs);
    list->setObjectName(QStringLiteral("LIST"));
    // pbComd(3) belongs to the same set as pbComd(0) and pbComd(2) in the Command pane. No token
    // creates index 1, so code that walks the set has to allow for the gap.
    addRows(list, {{u"l:lblSrchCnt="_qs, u"b:pbComd(3)= 業者検索"_qs, u"b:pbReset=検索リセット"_qs,
                    u"b:pbInitialize(0)=初期化"_qs, u"r:RbnAllGyousya=全選択"_qs}});
    ctl<QWidget>(QStringLiteral("pbInitialize"), 0)->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    m_gyosyaGrid = new FlexGrid(QStringLiteral("VSFlexGrid1"), list);
    list->layout()->addWidget(m_gyosyaGrid);
    m_activeTabs->addTab(list, QStringLiteral("　業者一覧"));
    auto* mail = new QWidget(m_activeTabs);
    mail->setObjectName(QStringLiteral("MAIL"));
    addRows(mail, {{u"r:ssSelectMail(0)=全て"_qs, u"r:ssSelectMail(1)=受信"_qs, u"r:ssSelectMail(2)=送信"_qs,
                    u"l:検索文字"_qs, u"t:txtSearch"_qs, u"C:cmbSearchWay"_qs, u"b:pbMailSearch"_qs,
                    u"b:pbMailSearchClear"_qs}});
    makePictureButton(this, QStringLiteral("pbMailSearch"), "edit-find", QStyle::SP_FileDialogContentsView);
    makePictureButton(this, QStringLiteral("pbMailSearchClear"), "edit-clear", QStyle::SP_DialogResetButton);
    mail->layout()->addWidget(new FlexGrid(QStringLiteral("VsMailList"), mail));
    m_activeTabs->addTab(mail, QStringLiteral(" メール履歴"));
    // The keys let selectedViewTab identify a page without relying on its caption or position.
    // They can be set only once both tabs have been added, because data for an index that doesn't
    // exist is dropped.
    m_activeTabs->tabBar()->setTabData(0, QStringLiteral("LIST"));
    m_activeTabs->tabBar()->setTabData(1, QStringLiteral("MAIL"));
    v->addWidget(m_activeTabs, 1);
    auto* way = ctl<VbComboBox>(QStringLiteral("cmbSearchWay"));
    way->addItem(QStringLiteral("OR"));
    way->addItem(QStringLiteral("AND"));
    // Preselects OR, so the search always starts with a valid choice.
    way->setListIndex(0);
    // With the vertical policy ignored, the height of the contents no longer limits how small the
    // splitter can make this pane; the minimum height set in buildLayout does.
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    return view;
}

// Creates two column menus with the same entries but different name prefixes, plus the mail menu.
// None is kept in a member; menu() finds them by object name.
void fAgentMastEx::buildMenus() {
    struct Item {
        const char16_t* name;
        const char16_t* caption;
    };
    // The entry with null pointers marks the separator. The names become part of the action names
    // exactly as spelled here, so lookups have to use the same spelling.
    const Item alignItems[] = {{u"LeftAlign", u"左寄せ"}, {u"CenterAlign", u"中央寄せ"}, {u"RightAlign", u"右寄せ"},
                               {u"AutoAlign", u"自動"},   {nullptr, nullptr},          {u"FrozonCol", u"固定列にする"},
                               {u"ColAutoSize", u"列幅を最適化"}, {u"ColAllAutoSize", u"全ての列幅を最適化"}};
    // The property lists' column menu items are mnu_<item>; the agent list's mnu_Gyosya_<item>.
    for (const QString& prefix : {u"mnu_"_qs, u"mnu_Gyosya_"_qs}) {
        auto* menu = new QMenu(this);
        menu->setObjectName(prefix == u"mnu_" ? u"mnu_align"_qs : u"mnu_Gyosya_align"_qs);
        for (const Item& item : alignItems) {
            if (item.name == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf16(item.caption));
            // For example, "mnu_Gyosya_" and "LeftAlign" give "mnu_Gyosya_LeftAlign", while the
            // other menu holds "mnu_LeftAlign".
            a->setObjectName(prefix + QString::fromUtf16(item.name));
            // The four alignment entries can carry a tick; the freeze and width entries can't. The
            // test is on the end of the name, so a new entry ending in "Align" becomes checkable
            // too. No action group joins them, so ticking one doesn't clear the others.
            a->setCheckable(QStringView(item.name).endsWith(u"Align"));
        }
    }
    auto* mail = new QMenu(this);
    mail->setObjectName(QStringLiteral("mnu_mail"));
    mail->addAction(QStringLiteral("開く"))->setObjectName(QStringLiteral("mnu_mail_open"));
}

// Returns null when no menu has that name. buildMenus creates "mnu_align", "mnu_Gyosya_align" and
// "mnu_mail".
QMenu* fAgentMastEx::menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

// Valid indexes are 0 to 2, one for each page of m_bukkenPages; the index isn't checked here.
FlexGrid* fAgentMastEx::bukkenGrid(int index) const {
    return ctl<FlexGrid>(QStringLiteral("VSFlexGrid2"), index);
}

// Counts from 1 like the object names: data(1) is Data1, held in m_data[0]. Numbers such as 0 or 5
// give null, which callers have to expect.
ldb::DataSource* fAgentMastEx::data(int number) const {
    return number >= 1 && number <= 4 ? m_data[number - 1] : nullptr;
}

// Gives "LIST" or "MAIL", the keys stored by buildViewPane, or an empty string if no tab is
// current.
QString fAgentMastEx::selectedViewTab() const {
    return m_activeTabs->tabBar()->tabData(m_activeTabs->currentIndex()).toString();
}

// Panels count from 1. A number out of range gives an empty string, which can't be told apart from
// a panel without text.
QString fAgentMastEx::statusPanelText(int panel) const {
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

// A number out of range is ignored, and so is a call made before buildLayout has filled m_panels.
void fAgentMastEx::setStatusPanelText(int panel, const QString& text) {
    if (panel >= 1 && panel <= m_panels.size())
        m_panels[panel - 1]->setText(text);
}
