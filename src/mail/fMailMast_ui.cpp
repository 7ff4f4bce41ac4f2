// The controls of the mail main window: the menu bar "TextMenu" and the bands
// "Botton" and "SearchMenu" with one action per tool ID, list and field tools named by
// their IDs; the splitter ssSplit with its named panes; the pop-up menus; the status
// bar panels; the four timers. The tool dispatch is in fMailMast_toolbar.cpp.

#include "mail/fMailMast.h"
#include "mail/fMailMast_preview.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QDynamicPropertyChangeEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mail/MailFolderTree.h"
#include "mail/cMailData.h"
#include "mail/mMail_history.h"
#include "mail/mMail_pictures.h"
#include "ui/BandAccessKeys.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A header image button showing the mail picture `key`, and `key` + "On" while the
// pointer is over it; its caption is its tip. The header's buttons share one size.
class HoverPictureButton : public QPushButton {
public:
    static constexpr int kSide = 24;
    // The constructor sets a tip and an accessible name because the button shows no text, so the
    // caption would otherwise reach neither the pointer user nor a screen reader.
    HoverPictureButton(const QString& caption, const QString& key) : m_key(key) {
        setToolTip(caption);
        setAccessibleName(caption);
        setFixedSize(kSide, kSide);
        setProperty("PictureKey", key);
        showPicture(key);
    }

protected:
    // The picture is swapped first and the event is then passed on, because QPushButton needs
    // Enter and Leave itself for its hover state. Returning early here would break that.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Enter)
            showPicture(m_key + QStringLiteral("On"));
        else if (e->type() == QEvent::Leave)
            showPicture(m_key);
        return QPushButton::event(e);
    }

private:
    // The property follows the picture on show, so during a hover it holds the "On" key, while
    // m_key keeps the plain key to go back to. With the key DownLoad, Enter shows DownLoadOn and
    // Leave shows DownLoad again.
    void showPicture(const QString& key) {
        setProperty("PictureKey", key);
        setIcon(QIcon(mMail::MailPictures().picture(key)));
    }
    QString m_key;
};

// A status-bar panel that draws the picture named by its "PictureKey" property of the
// mail pictures left of its text.
class PicturePanel : public QLabel {
public:
    // The picture is set through a dynamic property instead of a setter, so code that holds the
    // panel as a plain QLabel, as statusPanel() returns it, can change the picture without knowing
    // this class.
    explicit PicturePanel(QWidget* parent) : QLabel(parent) {}

protected:
    // Qt sends DynamicPropertyChange when setProperty changes an undeclared property, so setting
    // "PictureKey" is enough to redraw the panel. The indent moves the text clear of the picture:
    // a picture 16 pixels wide gives 20, which is 2 before it, 16 for it and 2 after it. Without a
    // picture, -1 restores QLabel's default indent.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "PictureKey") {
            const QPixmap shown = picture();
            setIndent(shown.isNull() ? -1 : shown.width() + 4);
            update();
        }
        return QLabel::event(e);
    }
    // QLabel paints its frame and text first and the picture goes on top. The picture is centred
    // vertically: a panel 22 pixels high with a picture of 16 puts it at y = 3.
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        const QPixmap shown = picture();
        if (shown.isNull())
            return;
        QPainter p(this);
        p.drawPixmap(QPoint(2, (height() - shown.height()) / 2), shown);
    }

private:
    // Hides QLabel::picture(). The key is looked up anew at each paint, so no pixmap is kept here.
    // An empty or unknown key gives a null pixmap, which both callers take as "no picture".
    QPixmap picture() const {
        const QString key = property("PictureKey").toString();
        const ImageList& pictures = mMail::MailPictures();
        return !key.isEmpty() && pictures.hasKey(key) ? pictures.picture(key) : QPixmap();
    }
};

// One row of the tool table. The id becomes the action's object name, by which tool() finds it;
// check makes it a tick tool; hint1 is the status tip and hint2 the tool tip, with the caption
// standing in when hint2 is empty.
struct ToolDef {
    const char16_t* id;
    const char16_t* caption;
    bool check;
    const char16_t* hint1;
    const char16_t* hint2;
};

// Buttons and check tools (lists, fields and menus are made where they sit).
const ToolDef kTools[] = {
    {u"ID_NEW_MAIL", u"新規作成(&N)", false, u"メールの新規作成を行います。", u"メールを新規作成します。"},
    {u"ID_DELETE", u"削除", false, u"メールを削除します", u"選択メールを削除します。"},
    {u"ID_MAIL_MOVE", u"フォルダへ移動", false, u"", u""},
    {u"ID_RCV_MAIl", u"返信(&R)", false, u"", u"メールを返信します。"},
    {u"ID_ALL_RCV_MAIL", u"全員に返信(&A)", false, u"", u"メールを全員に返信します。"},
    {u"ID_TRANS_MAIL", u"転送(&W)", false, u"", u"メールを転送します。"},
    {u"ID_RcvSend", u"送受信(&C)", false, u"メールの送受信を行います。", u""},
    {u"ID_SEARCH", u"検索(&I)", false, u"", u"メールを検索します。"},
    {u"ID_REFRESH", u"メール最適化", false, u"", u"メールデータの最適化を行います。"},
    {u"ID_INPORT", u"インポート", false, u"", u""},
    {u"ID_GET_MESSAGEID", u"メッセージID再取得", false, u"", u""},
    {u"ID_PROCESS", u"正誤処理", false, u"", u""},
    {u"ID_END", u"終了(&X)", false, u"", u""},
    {u"ID_MAIL_OPEN", u"既読にする", false, u"", u""},
    {u"ID_NON_MAIL_OPEN", u"未読にする", false, u"", u""},
    {u"ID_SET_ACOUNT", u"アカウントの設定", false, u"", u""},
    {u"ID_SIGN_SET", u"ひな形・署名設定", false, u"", u""},
    {u"ID_OPTION", u"オプション", false, u"", u""},
    {u"ID_ErrMail", u"エラーメール表示", false, u"", u""},
    {u"ID_REPORT", u"レポート", false, u"", u""},
    {u"ID_SKIN_BLUE", u"Blue", true, u"", u""},
    {u"ID_SKIN_YELLOW", u"Yellow", true, u"", u""},
    {u"ID_SKIN_GREEN", u"Green", true, u"", u""},
    {u"ID_SKIN_SILVER", u"Silver", true, u"", u""},
    {u"ID_TOOLBAR", u"ツールバー", true, u"", u""},
    {u"ID_STATUSBAR", u"ステータスバー", true, u"", u""},
    {u"ID_EASY_MODE", u"簡易顧客表示", true, u"", u""},
    {u"ID_PREVIEW", u"プレビューウィンドウ", true, u"", u""},
    {u"ID_OPEN_HELP", u"keltoMailのヘルプ", false, u"", u""},
    {u"ID_SEARCH_START", u"検索開始", false, u"", u""},
};

// No length is passed, so the text must end in a zero character, as the literals of this file do.
QString str(const char16_t* s) { return QString::fromUtf16(s); }

// Adding items to an empty combo box selects the first one, so a list made with items starts on
// its first entry, and one made without items has no current entry (index -1).
QComboBox* listTool(const QString& id, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(id);
    box->addItems(items);
    return box;
}

// The hint is placeholder text: it shows while the field is empty and is not part of text(), so an
// untouched field reads as empty.
QLineEdit* fieldTool(const QString& id, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(id);
    edit->setPlaceholderText(hint);
    return edit;
}

// A named pane of the splitter holding one control.
QWidget* pane(const QString& name, QWidget* content) {
    // The pane is made without a parent; the splitter it is added to takes ownership. The pane's
    // name is the one SplitPane() is asked for and can differ from its content's name: the pane
    // "MailTree" holds the tree "ssMailTree".
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(content);
    return w;
}

// Returns the pointer in its own type, so a control can be made, named and handed to a layout in
// one expression and still be used as its concrete class afterwards.
template <class W>
W* named(const QString& name, W* w) {
    w->setObjectName(name);
    return w;
}

} // namespace

// The order matters: buildMenus() looks up the grid "VsAttach" among the window's children, and
// the grid is there only after buildPanes() has set the central widget.
void fMailMast::buildControls() {
    setObjectName(QStringLiteral("fMailMast"));
    setWindowTitle(QStringLiteral("kelto Mail"));
    buildTools();
    buildPanes();
    buildMenus();
    buildTimers();
}

// Makes the actions of the table first and then places them in the menus and bands. A tool that
// sits in several places, such as ID_DELETE in the edit menu and on the button band, is one
// QAction, so its state and its handler are shared.
void fMailMast::buildTools() {
    // One skin is ticked at a time; a click on the ticked one keeps it and applies it again.
    auto* skins = new QActionGroup(this);
    skins->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const ToolDef& t : kTools) {
        auto* a = new QAction(str(t.caption), this);
        a->setObjectName(str(t.id));
        a->setCheckable(t.check);
        a->setStatusTip(str(t.hint1));
        a->setToolTip(QString::fromUtf16(t.hint2).isEmpty() ? str(t.caption) : str(t.hint2));
        // The handlers capture this copy by value, because they run long after the loop has ended.
        const QString id = str(t.id);
        // Skins listen to triggered, not toggled. Changing from Blue to Green would toggle both
        // actions and run two commands, while a click on the ticked skin would toggle nothing. It
        // follows that ticking a skin from code only moves the tick and does not run ToolClick().
        if (id.startsWith(u"ID_SKIN_")) {
            skins->addAction(a);
            connect(a, &QAction::triggered, this, [this, id] { ToolClick(id); });
        } else if (t.check)
            // A state set from code runs the command exactly as the user's click does.
            connect(a, &QAction::toggled, this, [this, id] { ToolClick(id); });
        else
            connect(a, &QAction::triggered, this, [this, id] { ToolClick(id); });
    }
    // Looks up the actions made in the loop above by name, so it works only after that loop. The
    // spelling must match the table exactly, odd capitals included: ID_RCV_MAIl ends in a small
    // letter l.
    auto t = [this](const char16_t* id) { return tool(str(id)); };

    // Menu bar "TextMenu".
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("TextMenu"));
    // The menu's action takes the plain ID, so tool() finds it like a button's, and the menu
    // object takes the ID with "_menu" added: ID_FILE and ID_FILE_menu. With a parent menu given,
    // the new one becomes its submenu, as ID_SKIN does under ID_APPEAR.
    auto menu = [this, bar](const char16_t* id, const QString& caption, QMenu* parentMenu = nullptr) {
        QMenu* m = parentMenu ? parentMenu->addMenu(caption) : bar->addMenu(caption);
        m->menuAction()->setObjectName(str(id));
        m->setObjectName(str(id) + QStringLiteral("_menu"));
        return m;
    };
    QMenu* file = menu(u"ID_FILE", QStringLiteral("ファイル(&F)"));
    file->addAction(t(u"ID_NEW_MAIL"));
    file->addSeparator();
    file->addAction(t(u"ID_REFRESH"));
    file->addSeparator();
    file->addAction(t(u"ID_INPORT"));
    file->addAction(t(u"ID_GET_MESSAGEID"));
    file->addSeparator();
    file->addAction(t(u"ID_PROCESS"));
    file->addSeparator();
    file->addAction(t(u"ID_END"));
    QMenu* appear = menu(u"ID_APPEAR", QStringLiteral("表示(&V)"));
    QMenu* skin = menu(u"ID_SKIN", QStringLiteral("スキン"), appear);
    for (const char16_t* id : {u"ID_SKIN_BLUE", u"ID_SKIN_YELLOW", u"ID_SKIN_GREEN", u"ID_SKIN_SILVER"})
        skin->addAction(t(id));
    appear->addSeparator();
    appear->addAction(t(u"ID_TOOLBAR"));
    appear->addAction(t(u"ID_STATUSBAR"));
    appear->addSeparator();
    appear->addAction(t(u"ID_EASY_MODE"));
    appear->addSeparator();
    appear->addAction(t(u"ID_PREVIEW"));
    QMenu* edit = menu(u"ID_EDIT", QStringLiteral("編集(&E)"));
    edit->addAction(t(u"ID_DELETE"));
    edit->addAction(t(u"ID_MAIL_MOVE"));
    edit->addSeparator();
    edit->addAction(t(u"ID_MAIL_OPEN"));
    edit->addAction(t(u"ID_NON_MAIL_OPEN"));
    QMenu* tools = menu(u"ID_TOOL", QStringLiteral("ツール(&T)"));
    tools->addAction(t(u"ID_SET_ACOUNT"));
    tools->addAction(t(u"ID_SIGN_SET"));
    tools->addAction(t(u"ID_OPTION"));
    tools->addAction(t(u"ID_ErrMail"));
    tools->addSeparator();
    tools->addAction(t(u"ID_REPORT"));
    QMenu* help = menu(u"ID_HELP", QStringLiteral("ヘルプ"));
    help->addAction(t(u"ID_OPEN_HELP"));

    // Button band "Botton".
    auto* buttons = new QToolBar(QStringLiteral("Botton"), this);
    buttons->setObjectName(QStringLiteral("Botton"));
    buttons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buttons->addAction(t(u"ID_NEW_MAIL"));
    buttons->addSeparator();
    buttons->addAction(t(u"ID_DELETE"));
    buttons->addAction(t(u"ID_MAIL_MOVE"));
    buttons->addSeparator();
    for (const char16_t* id : {u"ID_RCV_MAIl", u"ID_ALL_RCV_MAIL", u"ID_TRANS_MAIL", u"ID_RcvSend", u"ID_SEARCH"})
        buttons->addAction(t(id));
    buttons->addSeparator();
    // The list starts empty, so the minimum contents length is what keeps it from being drawn very
    // narrow until accounts are added.
    m_selectAcount = listTool(QStringLiteral("ID_SELECT_ACOUNT"), {}, buttons);
    m_selectAcount->setToolTip(QStringLiteral("アカウント選択"));
    m_selectAcount->setMinimumContentsLength(12);
    buttons->addWidget(m_selectAcount);
    // The activated signal comes from a choice by the user, not from a change made in code, so
    // filling the list or setting its current entry does not refresh the mail list.
    connect(m_selectAcount, &QComboBox::activated, this, [this] { RefreshList(-1); });
    BandAccessKeys::show(buttons);
    addToolBar(Qt::TopToolBarArea, buttons);

    // Search band "SearchMenu".
    addToolBarBreak();
    // The tool bar break added just before puts this band on a row of its own under "Botton"; it
    // has to come before addToolBar() to have that effect.
    auto* search = new QToolBar(QStringLiteral("SearchMenu"), this);
    search->setObjectName(QStringLiteral("SearchMenu"));
    // A widget in a tool bar is shown and hidden through its action, which carries the
    // tool's ID too (tool(id) finds it).
    const auto add = [search](QWidget* w) { search->addWidget(w)->setObjectName(w->objectName()); };
    // The first entry of each list below is the state the search starts in: 内のみ, OR, 全て and 全て.
    // Reordering the entries would change those defaults.
    add(fieldTool(QStringLiteral("ID_SEARCH_FOLDER"), QStringLiteral("検索フォルダ"), search));
    add(listTool(QStringLiteral("ID_SEARCH_WAY"), {QStringLiteral("内のみ"), QStringLiteral("以下フォルダ")}, search));
    add(fieldTool(QStringLiteral("ID_SEARCH_STRING"), QStringLiteral("検索文字"), search));
    add(listTool(QStringLiteral("ID_SEARCH_ANDOR"), {QStringLiteral("OR"), QStringLiteral("AND")}, search));
    add(listTool(QStringLiteral("ID_CUST_SEARCH"), {QStringLiteral("全て"), QStringLiteral("受信のみ"), QStringLiteral("送信のみ")},
                 search));
    add(listTool(QStringLiteral("ID_SEARCH_ATTEACHMENTS"),
                 {QStringLiteral("全て"), QStringLiteral("添付のみ"), QStringLiteral("添付無し")}, search));
    search->addAction(t(u"ID_SEARCH_START"));
    addToolBar(Qt::TopToolBarArea, search);
}

// Works from the inside out: the controls, the panes around them, the inner splitters, then the
// outer one as central widget. Only after that come the steps that find controls or panes by name,
// since a search from the window cannot reach a widget that is not yet in it.
void fMailMast::buildPanes() {
    // Left: folder tree title, folder tree, customer-tree tools, customer tree, mode.
    auto* mailTreeTitle = named(QStringLiteral("pnlMailTree"), new QLabel(QStringLiteral("メールフォルダ")));
    // A QLabel has no click signal, so its mouse events are taken through this window's event
    // filter.
    mailTreeTitle->installEventFilter(this);
    m_mailTree = new MailFolderTree(QStringLiteral("ssMailTree"));
    m_mailTree->setDropTarget(this);
    // No user action opens the in-place editor; a folder name can be edited only when code starts
    // the edit.
    m_mailTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy Qt sends no context menu event on to the parent and delivers the right
    // button's press and release to the tree as ordinary mouse events, which the filter on the
    // viewport relies on.
    m_mailTree->setContextMenuPolicy(Qt::PreventContextMenu);
    // Two filters are needed because a scroll area gets its key events on the widget itself and
    // its mouse events on the viewport.
    m_mailTree->installEventFilter(this);
    m_mailTree->viewport()->installEventFilter(this); // the folder menu opens on the right button's release
    connect(m_mailTree, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* item) { FolderNodeClicked(item); });

    // buildCustTreePane() sets these three, and each is then placed in a pane of its own in the
    // left splitter.
    QWidget *custTools = nullptr, *custTree = nullptr, *modePanel = nullptr;
    buildCustTreePane(custTools, custTree, modePanel);
    mailTreeTitle->setAutoFillBackground(true);

    // The order of the addWidget() calls is the order of the panes from top to bottom. The
    // splitter has no parent yet and gets one when it joins m_splitBody.
    m_splitLeft = new QSplitter(Qt::Vertical);
    m_splitLeft->setObjectName(QStringLiteral("ssSplitLeft"));
    m_splitLeft->addWidget(pane(QStringLiteral("pnlMail"), mailTreeTitle));
    m_splitLeft->addWidget(pane(QStringLiteral("MailTree"), m_mailTree));
    m_splitLeft->addWidget(pane(QStringLiteral("pnlCust"), custTools));
    m_splitLeft->addWidget(pane(QStringLiteral("CustTree"), custTree));
    m_splitLeft->addWidget(pane(QStringLiteral("ChangeMode"), modePanel));

    // Right: list title, mail list with the hidden statement box, preview.
    auto* listTitle = named(QStringLiteral("pnlListName"), new QFrame);
    auto* lt = new QHBoxLayout(listTitle);
    lt->setContentsMargins(2, 2, 2, 2);
    // The folder's picture stands 700 twips left of the title's right edge.
    lt->addWidget(named(QStringLiteral("lblListName"), new QLabel), 1);
    lt->addWidget(named(QStringLiteral("imgSelectIcon"), new QLabel));
    // At 15 twips per pixel, 700 / 15 is 46 in whole pixels, and taking off 16 leaves a gap of 30.
    // The fallback of 15 avoids a division by zero, and the lower bound of 0 avoids a negative gap
    // when a pixel covers many twips.
    lt->addSpacing(std::max(0, 700 / (TwipsPerPixel > 0 ? TwipsPerPixel : 15) - 16));
    auto* listBox = new QWidget;
    auto* lb = new QVBoxLayout(listBox);
    lb->setContentsMargins(0, 0, 0, 0);
    m_mailList = new FlexGrid(QStringLiteral("VsMailList"));
    m_mailList->setSortPointer(true, QStringLiteral("差出人"));
    mMail::SetupMailHistoryGrid(*m_mailList, mMail::MailPictures());
    // The list's design widths (twips); the layout applied at start replaces them
    // (the user's stored widths, else 1000).
    static const std::pair<const char16_t*, int> kDesignWidths[] = {
        {u"No", 540},     {u"重要度", 405}, {u"添付", 405},     {u"PIN", 405},
        {u"差出人", 2505}, {u"件名", 5505},  {u"受信日時", 2085}};
    // Columns are found by key, so the order of the table need not match the order of the columns,
    // and a key that gives a negative index is skipped.
    for (const auto& [key, width] : kDesignWidths)
        if (const int c = m_mailList->ColIndex(QString::fromUtf16(key)); c >= 0)
            m_mailList->setColWidth(c, width);
    lb->addWidget(m_mailList);
    // An explicitly hidden widget stays hidden when its parent is shown, so this field takes up no
    // room in the list pane although it is in the layout.
    auto* sql = named(QStringLiteral("txtSQL"), new QLineEdit);
    sql->setVisible(false);
    lb->addWidget(sql);

    auto* preview = named(QStringLiteral("frmPreview"), new QFrame);
    auto* pv = new QVBoxLayout(preview);
    pv->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    // The number in brackets is simply part of the object name; ShowPreviewEmpty() looks for
    // exactly these two strings.
    lines->addWidget(named(QStringLiteral("pnlHeader(0)"), new QLabel));
    lines->addWidget(named(QStringLiteral("pnlHeader(1)"), new QLabel));
    header->addLayout(lines, 1);
    header->addWidget(named(QStringLiteral("pbDownLoad"),
                            new HoverPictureButton(QStringLiteral("DownLoad"), QStringLiteral("DownLoad"))));
    header->addWidget(named(QStringLiteral("pbAttachment"),
                            new HoverPictureButton(QStringLiteral("添付"), QStringLiteral("AttachMent"))));
    pv->addLayout(header);
    // The text body and the browser both have stretch 1 in the same layout. A hidden widget takes
    // no space in a layout, so showing one and hiding the other swaps them in place.
    auto* body = named(QStringLiteral("txtBody"), new QTextEdit);
    body->setReadOnly(true);
    pv->addWidget(body, 1);
    auto* browser = named(QStringLiteral("wbBro"), new MailPreviewBrowser);
    browser->setVisible(false);
    pv->addWidget(browser, 1);
    auto* source = named(QStringLiteral("txtWebSource"), new QTextEdit);
    source->setVisible(false);
    pv->addWidget(source);
    // The attachments grid floats over the body's top right corner (AttachmentClick).
    auto* attach = new FlexGrid(QStringLiteral("VsAttach"), preview);
    attach->setVisible(false);
    auto* icon = named(QStringLiteral("picIcon"), new QLabel);
    icon->setVisible(false);
    pv->addWidget(icon);

    m_splitRight = new QSplitter(Qt::Vertical);
    m_splitRight->setObjectName(QStringLiteral("ssSplitRight"));
    m_splitRight->addWidget(pane(QStringLiteral("ListName"), listTitle));
    m_splitRight->addWidget(pane(QStringLiteral("MailList"), listBox));
    m_splitRight->addWidget(pane(QStringLiteral("PreView"), preview));

    // The folder and customer trees left of the list and the preview.
    m_splitBody = new QSplitter(Qt::Horizontal);
    m_splitBody->setObjectName(QStringLiteral("ssSplitBody"));
    m_splitBody->addWidget(m_splitLeft);
    m_splitBody->addWidget(m_splitRight);
    // Extra width goes to the list and preview side; the trees' side has factor 0 and keeps its
    // width when the window grows.
    m_splitBody->setStretchFactor(1, 1);
    m_splitBody->setChildrenCollapsible(false);

    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("ssSplit"));
    m_split->addWidget(m_splitBody);
    // Must run after m_split exists, because it adds its pane there, and after m_splitBody was
    // added, so that the bar lies below it and index 0 in the next line is the body.
    buildStatusBar();
    m_split->setStretchFactor(0, 1);
    setCentralWidget(m_split);
    // The list's and the preview's controls are found by name once they are in the window
    // (the list title's double click among them).
    connectMailList();
    connectPreview();

    // Title panels keep their height; the tool panel of the customer tree stays at
    // its minimum (ArrangeSplitPanes); the status bar's height is locked.
    for (const char* name : {"pnlMail", "ChangeMode", "ListName"}) {
        // The height is taken from the finished pane, so it fits the control inside it, and it
        // stays fixed when the splitter is dragged.
        QWidget* w = SplitPane(QLatin1String(name));
        w->setFixedHeight(w->sizeHint().height());
    }
    // The trees' side may be made as narrow as the user likes.
    for (int i = 0; i < m_splitLeft->count(); ++i)
        m_splitLeft->widget(i)->setMinimumWidth(1);
    QWidget* tools = SplitPane(QStringLiteral("pnlCust"));
    tools->setMinimumHeight(tools->sizeHint().height());
    tools->setProperty("PaneMinimum", tools->minimumHeight());
    tools->setProperty("KeepMinimum", true);
    // The preview pane may be dragged shut (it opens again with the next mail shown); the
    // other panes keep their least size.
    for (QSplitter* s : {m_splitLeft, m_split, m_splitRight})
        s->setChildrenCollapsible(false);
    // A pane's own setting outranks the splitter-wide one made in the loop above, so the preview
    // alone can be dragged to zero height.
    m_splitRight->setCollapsible(m_splitRight->indexOf(SplitPane(QStringLiteral("PreView"))), true);
    // The customer tree takes the extra height of the left side; the other panes there keep factor
    // 0.
    m_splitLeft->setStretchFactor(m_splitLeft->indexOf(SplitPane(QStringLiteral("CustTree"))), 1);
    for (const char* name : {"MailList", "PreView"})
        m_splitRight->setStretchFactor(m_splitRight->indexOf(SplitPane(QLatin1String(name))), 1);
    QWidget* status = SplitPane(QStringLiteral("StatusBar"));
    // 345 twips at 15 per pixel make 23 pixels; the lower bound of 1 keeps the bar from vanishing
    // when the division gives 0.
    status->setFixedHeight(qMax(1, int(345 / TwipsPerPixel)));
    status->setProperty("HeightLocked", true);
    hookWindowEvents();
}

// The bar is an ordinary pane of m_split and is not handed to setStatusBar().
// QMainWindow::statusBar() would therefore not return it, and would create a second bar if none
// was set; reach the panels through statusPanel().
void fMailMast::buildStatusBar() {
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("stBar"));
    bar->setSizeGripEnabled(false);
    for (const QString& key : {QStringLiteral("MAIL_STATE"), QStringLiteral("MAIL_MSG"), QStringLiteral("MAIL_ACTION")}) {
        auto* panel = new PicturePanel(bar);
        panel->setObjectName(key);
        // With the Ignored policy and a minimum of 0, a long text cannot widen its panel or the
        // window. The stretch factors alone share out the width, 2 to 1 to 1: of 800 pixels about
        // 400, 200 and 200, less the spacing.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->setMinimumWidth(0);
        bar->addWidget(panel, key == u"MAIL_STATE" ? 2 : 1);
    }
    m_split->addWidget(pane(QStringLiteral("StatusBar"), bar));
}

// Gives null before m_split is made and for a key that names no panel, so a caller that may run
// early has to test the result.
QLabel* fMailMast::statusPanel(const QString& key) const {
    return m_split ? m_split->findChild<QLabel*>(key) : nullptr;
}

// Uses the panel without a test, so the status bar must have been built before the call. Absent
// mail data counts as an account that is not set.
void fMailMast::ShowDefaultAccount() {
    QLabel* panel = statusPanel(QStringLiteral("MAIL_ACTION"));
    const QString account = m_mailData ? m_mailData->Acount() : QString();
    if (!account.isEmpty()) {
        panel->setText(QStringLiteral("既定アカウント【 ") + account + QStringLiteral(" 】"));
        // An empty key takes away an error picture left from an earlier call; the property change
        // also makes the panel reset its indent.
        panel->setProperty("PictureKey", QString());
    } else {
        panel->setText(QStringLiteral("アカウント未設定"));
        panel->setProperty("PictureKey", QStringLiteral("ERR"));
    }
}

void fMailMast::buildMenus() {
    // Folder tree.
    m_folderMenu = new QMenu(this);
    m_folderMenu->setObjectName(QStringLiteral("mnu_popup"));
    // A caption of "-" makes a separator. Separators get a name too, so they can be found, shown
    // or hidden like the other items.
    auto item = [](QMenu* m, const QString& name, const QString& caption) {
        QAction* a = caption == u"-" ? m->addSeparator() : m->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    item(m_folderMenu, QStringLiteral("mnu_Open_Folder"), QStringLiteral("開く"));
    item(m_folderMenu, QStringLiteral("mnu_Folder_NameChange"), QStringLiteral("名前の変更"));
    item(m_folderMenu, QStringLiteral("mnu_space"), QStringLiteral("-"));
    item(m_folderMenu, QStringLiteral("mnu_Folder_NewMake"), QStringLiteral("フォルダ作成"));
    item(m_folderMenu, QStringLiteral("mnu_space2"), QStringLiteral("-"));
    item(m_folderMenu, QStringLiteral("mnu_Folder_Delete"), QStringLiteral("削除"));
    item(m_folderMenu, QStringLiteral("mnu_dastbox_all_delete"), QStringLiteral("削除済フォルダを空にする"));

    // Mail list: the 25 items of mnu_Mail.
    auto* list = new QMenu(this);
    list->setObjectName(QStringLiteral("mnu_popup_maillist"));
    // An entry's position is the number in its name: 返信 at position 2 becomes mnu_Mail(2).
    // Separators count as well, so inserting or removing an entry renames those after it, and the
    // bound of the loop must stay equal to the number of entries.
    const char16_t* mailItems[] = {u"開く", u"-", u"返信", u"全員に返信", u"転送", u"-", u"未読にする", u"既読にする", u"-",
                                   u"削除", u"フォルダに移動", u"迷惑メールアドレスとして判断", u"-", u"エクスポート", u"-",
                                   u"顧客割付設定", u"業者割付設定", u"顧客・業者割付解除", u"-", u"受信メールにする",
                                   u"送信メールにする", u"-", u"スケジュール登録", u"-", u"プロパティ"};
    for (int i = 0; i < 25; ++i)
        item(list, QStringLiteral("mnu_Mail(%1)").arg(i), str(mailItems[i]));
    // Comes after the loop, when the menu already holds its items.
    connectListMenu(list);

    // Customer and agent tree.
    auto* cust = new QMenu(this);
    cust->setObjectName(QStringLiteral("mnu_cust_menu"));
    item(cust, QStringLiteral("mnu_select_cust_call"), QStringLiteral("顧客カルテを起動"));
    item(cust, QStringLiteral("mnu_select_cust_mail"), QStringLiteral("Eメールを送信する"));
    item(cust, QStringLiteral("mnu_select_cust_mobilemail"), QStringLiteral("携帯メールを送信する"));
    auto* agent = new QMenu(this);
    agent->setObjectName(QStringLiteral("mnu_gyousya_menu"));
    item(agent, QStringLiteral("mnu_select_gyousya_call"), QStringLiteral("業者マスタ起動"));
    item(agent, QStringLiteral("mnu_select_gyousya_mail"), QStringLiteral("Eメールを送信する"));

    // Attachments.
    auto* attach = new QMenu(this);
    attach->setObjectName(QStringLiteral("mnu_Attachment"));
    // They act on the current row of the attachments grid, which the panes made.
    auto* grid = findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    // The grid pointer is captured now, but Row() is read when the item is chosen, so the command
    // applies to the row that is current at that moment.
    connect(item(attach, QStringLiteral("mnu_AttachOpen"), QStringLiteral("開く")), &QAction::triggered, this,
            [this, grid] { AttachOpen(grid->Row()); });
    connect(item(attach, QStringLiteral("mnu_AttachSave"), QStringLiteral("名前を付けて保存")), &QAction::triggered, this,
            [this, grid] { AttachSaveAs(grid->Row()); });
}

// Creates the timers with a name and an interval but starts none of them. TimerLoop and TimerSound
// have no handler connected here.
void fMailMast::buildTimers() {
    auto timer = [this](const QString& name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(ms);
        return t;
    };
    timer(QStringLiteral("TimerLoop"), 100);
    timer(QStringLiteral("TimerSound"), 500);
    m_timerUnloadWait = timer(QStringLiteral("TimerUnloadWait"), 1000);
    connect(m_timerUnloadWait, &QTimer::timeout, this, &fMailMast::TimerUnloadWait_Timer);
    QTimer* linkLock = timer(QStringLiteral("timLoopClick"), 2000);
    // The timer stops itself at its first timeout, so one start keeps it active for 2 seconds, and
    // isActive() tells whether that time is still running. Starting it again in between begins the
    // 2 seconds anew.
    connect(linkLock, &QTimer::timeout, linkLock, &QTimer::stop);
}

// The search covers children at every depth and goes by type as well as name. For a search tool
// such as ID_SEARCH_WAY it therefore gives the action in the band and not the combo box of the
// same name. An ID that matches nothing gives null.
QAction* fMailMast::tool(const QString& id) const {
    for (QAction* a : findChildren<QAction*>(id))
        return a;
    // Menus: their menu action.
    for (QMenu* m : findChildren<QMenu*>(id + QStringLiteral("_menu")))
        return m->menuAction();
    return nullptr;
}

// For a tick tool other than a skin, a real change of state also runs ToolClick() through the
// toggled signal; setting the state it already has does nothing. An unknown ID is ignored.
void fMailMast::setToolState(const QString& id, bool on) {
    if (QAction* a = tool(id))
        a->setChecked(on);
}

// Each control is looked up by name and skipped if it is not there, so the call does no harm
// before the panes are built as far as these lookups go.
void fMailMast::ShowPreviewEmpty() {
    for (const QString& name : {QStringLiteral("pnlHeader(0)"), QStringLiteral("pnlHeader(1)")})
        if (auto* l = findChild<QLabel*>(name))
            l->clear();
    for (const QString& name : {QStringLiteral("pbDownLoad"), QStringLiteral("pbAttachment")})
        if (auto* b = findChild<QPushButton*>(name))
            b->setVisible(false);
    // Called after the buttons are hidden, so the header is measured with the room they have
    // freed.
    ResizePreviewHeader();
    if (auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody")))
        body->clear();
}
