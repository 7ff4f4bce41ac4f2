/*
 * Shows a property's EGG Photo panorama together with its HTML page in a modal window, and lets
 * the user import, edit, store or delete the pair in image slot 10. The registered factory builds
 * the window and calls OpenDlg for a new file or ViewDlg for a stored one. An import makes work
 * copies of both files. RewritePageFile then replaces the applet tags and "[[ ... ]]" keys in the
 * page file with values from TagTable, and ShowPage loads the result into the page view and the
 * source box. TagTable must be built by RefreshTagTable before any rewrite, because the rewrite
 * reads nothing else. Menu, tool bars and pane buttons all lead to ToolClick; unloadCleanup runs
 * once at the end, keeps the search history and removes the work copies.
 */
#include "image/panorama/dEGGBrowse.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

#include "core/config/WindowPlacement.h"
#include "core/config/cImageObject.h"
#include "core/input/cRichTextSet.h"
#include "core/input/cTabOrder.h"
#include "core/syslib/SysLib_windows.h"
#include "core/os/ProcessFiles.h"
#include "core/os/mWin32Api.h"
#include "image/IImageLinks.h"
#include "image/IImageOwner.h"
#include "image/ImageTable.h"
#include "image/panorama/dEGGSetRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/controls/TabKeys.h"
#include "platform/controls/VbKeys.h"
#include "ui/Twips.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "ui/WaitPointer.h"
#include "platform/os/Launcher.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/WindowRegistry.h"
#include "platform/os/SafeFile.h"
#include "platform/controls/VbComboBox.h"

namespace {

const QString kTitle = QStringLiteral("EGG Photo");
// The browser's entry of the window-state table.
constexpr int kWindowEntry = 40;

// A text as the source box gives it back: its line ends are single breaks.
QString asShownInTheSourceBox(QString text) {
    // The pair has to go first. In the other order "a\r\nb" would become "a\n\nb", and ID_Refresh
    // would ask about a change that nobody made.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// A local static, so the hook exists from its first use whatever the start order of the program.
// setShownHook writes through the reference and runModal tests it; an empty function means the
// normal modal loop.
std::function<void(dEGGBrowse&)>& shownHook() {
    static std::function<void(dEGGBrowse&)> hook;
    return hook;
}

// Columns that hold the office's own HTML: put into the page as they are.
bool isMarkupColumn(const QString& name) {
    // The names are compared letter for letter. MakeTagTable escapes every column that is not
    // listed here, so the markup of a missing one would appear on the page as plain text.
    return name == u"Webコメント" || name == u"Webコメント2" || name == u"携帯Webコメント" || name == u"フリーテキスト";
}

QString numberText(double v) {
    if (v == double(qint64(v)))
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// Save shows this text when a rename fails, because there it has only a yes-or-no result and no
// error string to quote.
QString VbErrorText75() { return VbError::describe(75); }

// Reads the whole page as code page 932 text. On a failure it shows the error itself and leaves
// the caller's text untouched, so a caller only has to stop.
bool readPage(const QString& path, QString& text) {
    QFile f(AppEnv::nativePath(path));
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox::show(QStringLiteral("53\r\n") + f.errorString(), MsgBox::vbCritical, QString());
        return false;
    }
    text = TextCodec::fromCp932(f.readAll());
    return true;
}

// QSaveFile writes beside the target and puts the new content in place only at the commit, so a
// failure before that leaves the old page whole. The three steps run in order and the first that
// fails ends the chain; the message is shown here, not by the caller.
bool writePage(const QString& path, const QString& text) {
    QSaveFile f(AppEnv::nativePath(path));
    if (!f.open(QIODevice::WriteOnly) || f.write(TextCodec::toCp932(text)) < 0 || !SafeFile::commit(f)) {
        MsgBox::show(QStringLiteral("75\r\n") + f.errorString(), MsgBox::vbCritical, QString());
        return false;
    }
    return true;
}

// The page that WriteTemplatePage writes when an import finds neither a page nor a template. Its
// charset line has to agree with the code page writePage encodes to. The applet, Album and
// Displaylist tags are matched as whole tags by the patterns of MakeTagTable, so only the DataName
// key in the heading is filled in as a key.
const char* const kTemplateLines[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
    "<html>",
    "",
    "<head>",
    "\t<title>EGG Solution Applet</title>",
    "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
    "</head>",
    "",
    "<body bgcolor=\"#767676\">",
    "\t<!-- dataname -->",
    "\t<center>",
    "\t<h2><font color=\"#FFFFFF\"><b>[[ %DataName% ]]</b></font></h2>",
    "\t</center>",
    "",
    "\t<!-- applet -->",
    "\t<center>",
    "\t<!-- ここはプログラムで処理されるのでそのままにしておいてください -->",
    "\t\t<applet code=\"EggApplet.class\" codebase=\".\" archive=\"[[ %EGGJavaArchive% ]]\" width=\"[[ %EGGWidth% ]]\" "
    "height=\"[[ %EGGHeight% ]]\" name=\"EGGPhoto\">",
    "\t\t<param name=\"Album\" value=\"[[ %EGGAlbum% ]]\">",
    "\t\t<param name=\"Icons\" value=\"applet.ear\">",
    "\t\t<param name=\"Displaylist\" value=\"[[ %EGGDisplay% ]]\">",
    "\t\t</applet>",
    "\t<!-- ここまで -->",
    "\t</center>",
    "",
    "\t<!-- description -->",
    "\t<center>",
    "\t<p><font color=\"#FFFFFF\" size=2>画面をドラッグしながら、上下左右に動かすことができます</font></p>",
    "\t</center>",
    "",
    "\t<!-- close -->",
    "\t<center>",
    "\t<p><form><input type=\"button\" value=\"閉じる\" onClick=\"javascript:window.close();\"></form></p>",
    "\t</center>",
    "</body>",
    "",
    "</html>",
};

} // namespace

// One list for the whole run, so that a text searched in one window is offered in the next. The
// constructor fills the combo box from it and unloadCleanup writes the box back.
QStringList& dEGGBrowse::SearchHistory() {
    static QStringList history;
    return history;
}

void dEGGBrowse::setShownHook(std::function<void(dEGGBrowse&)> hook) { shownHook() = std::move(hook); }

void dEGGBrowse::registerWindow() {
    WindowRegistry::registerFactory<dEGGBrowseRequest>([](const FeatureRequest& from, const dEGGBrowseRequest& r) -> QWidget* {
        // The window lives on this function's stack. OpenDlg and ViewDlg return only when it is
        // finished, so there is no widget to hand over and the factory answers nullptr.
        dEGGBrowse window;
        window.Symbol = r.Symbol;
        window.Number = r.Number;
        window.Class = r.Class;
        window.ImgUpload = r.ImgUpload;
        window.ImgMember = r.ImgMember;
        window.InitPath = r.InitPath;
        window.SystemFile = r.SystemFile;
        window.DataName = r.DataName;
        // This widget is the one report() tells about saves and deletions; the menu of the calling
        // request takes its place when the request names none.
        QWidget* owner = r.Owner ? r.Owner.data() : from.menu;
        if (r.mode == dEGGBrowseRequest::Mode::Open) {
            // The folder is taken after the window has closed, so a file picked later through
            // ID_Open counts as well as the first pick.
            const QString folder = window.OpenDlg(owner, r.FileName);
            if (r.InitPathResult)
                *r.InitPathResult = folder;
        } else {
            window.ViewDlg(owner, r.Edit);
        }
        return nullptr;
    });
}

dEGGBrowse::dEGGBrowse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dEGGBrowse"));
    setWindowTitle(QStringLiteral("EGG Photo "));
    setModal(true);
    buildUi();
    // The placement of the last browser (its entry of the window-state table): at
    // least 200 pixels wide, and 230 high when no height above 200 was kept.
    WindowPlacement placement = WindowStateTable[kWindowEntry];
    // The table holds twips while the limits are pixels: a kept height of 0 or of exactly 200
    // pixels becomes 230, one of 201 pixels stays.
    if (placement.Height <= 200 * TwipsPerPixel)
        placement.Height = 230 * TwipsPerPixel;
    SysLib::ApplyWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, 200, 200);
    m_search->addItems(SearchHistory());
    // setMode finds its actions by id and uses the panes, so it can run only after buildUi.
    setMode(false);
    // Tab walks the page, the source and the find controls; in the source box Tab is a character.
    cTabOrder order;
    order.setTargetForm(this);
    // These are the object names given in buildUi; a control renamed there has to be renamed here
    // too.
    order.SetOrderByName({QStringLiteral("WebBrowser1"), QStringLiteral("RichTextBox1"), QStringLiteral("cobSearch"),
                          QStringLiteral("pbSearch"), QStringLiteral("txtReplace"), QStringLiteral("pbReplaceAll"),
                          QStringLiteral("pbReplace"), QStringLiteral("chkFind(0)"), QStringLiteral("chkFind(1)")});
    TabKeys::setKeepsTab(m_source);
}

// Covers the ways out that send no close event, such as OpenDlg returning before the window was
// ever shown. After a normal close the call does nothing.
dEGGBrowse::~dEGGBrowse() { unloadCleanup(); }

// Creates an action, lists it in m_tools under its id and sends its trigger to ToolClick. Qt flips
// the mark of a checkable action before triggered fires, so ToolClick reads isChecked as the state
// the user wants. setChecked raises no triggered, which lets setMode and showView set marks
// without starting a command.
QAction* dEGGBrowse::addTool(QWidget* menu, const QString& id, const QString& caption, bool checkable) {
    auto* a = new QAction(caption, this);
    a->setObjectName(id);
    a->setCheckable(checkable);
    menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, id] { ToolClick(id); });
    m_tools << a;
    return a;
}

// Answers null for an id that was never listed. Callers use the result without a test, so each id
// they pass must have been added to m_tools in buildUi.
QAction* dEGGBrowse::tool(const QString& id) const {
    for (QAction* a : m_tools)
        if (a->objectName() == id)
            return a;
    return nullptr;
}

// Builds the caption row of a side or test pane, with a button that closes the pane by way of its
// tool.
QWidget* dEGGBrowse::titlePanel(QWidget* pane, const QString& name, const QString& caption, const QString& closeName,
                                const QString& toolId) {
    auto* panel = new QWidget(pane);
    panel->setObjectName(name);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, panel), 1);
    auto* close = new QPushButton(QStringLiteral("×"), panel);
    close->setObjectName(closeName);
    connect(close, &QPushButton::clicked, this, [this, toolId] {
        // The mark is cleared by hand because setChecked does not trigger the action. ToolClick
        // then reads the cleared mark and hides the pane, just as if the menu entry had been used.
        tool(toolId)->setChecked(false);
        ToolClick(toolId);
    });
    row->addWidget(close);
    return panel;
}

// The menus come first, since the tool bars take their actions from m_tools by id. In the stacked
// widget the page view is added at index 0 and the source view at index 1, the numbers showView
// uses.
void dEGGBrowse::buildUi() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("SSActiveToolBars1"));
    layout->setMenuBar(m_menu);
    QMenu* file = m_menu->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->menuAction()->setObjectName(QStringLiteral("ID_File"));
    addTool(file, QStringLiteral("ID_Open"), QStringLiteral("開く(&O)"));
    addTool(file, QStringLiteral("ID_Save"), QStringLiteral("保存(&S)"));
    file->addSeparator();
    addTool(file, QStringLiteral("ID_Delete"), QStringLiteral("削除(&D)"));
    file->addSeparator();
    addTool(file, QStringLiteral("ID_Close"), QStringLiteral("戻る(&C)"));
    QMenu* edit = m_menu->addMenu(QStringLiteral("編集(&E)"));
    edit->menuAction()->setObjectName(QStringLiteral("ID_Edit"));
    // A menu's own action does not pass through addTool. It is listed by hand, as is that of
    // ID_Set, because ViewDlg hides both menus by id.
    m_tools << edit->menuAction();
    addTool(edit, QStringLiteral("ID_Modify"), QStringLiteral("ソース編集(&S)"), true);
    edit->addSeparator();
    addTool(edit, QStringLiteral("ID_Find"), QStringLiteral("検索・置換(&F)"), true);
    addTool(edit, QStringLiteral("ID_Tag"), QStringLiteral("固定キー挿入(&N)"), true);
    edit->addSeparator();
    addTool(edit, QStringLiteral("ID_Template"), QStringLiteral("テンプレートにする(&T)"));
    addTool(edit, QStringLiteral("ID_Update"), QStringLiteral("ソース更新(&U)"));
    edit->addSeparator();
    // Hidden from the start; eventFilter shows or hides it on a right click on the status line
    // with Shift, Ctrl and Alt held.
    addTool(edit, QStringLiteral("ID_RegExp"), QStringLiteral("Regular Expression"), true)->setVisible(false);
    QMenu* view = m_menu->addMenu(QStringLiteral("表示(&V)"));
    view->menuAction()->setObjectName(QStringLiteral("ID_View"));
    addTool(view, QStringLiteral("ID_Browse"), QStringLiteral("HTMLページ"), true);
    addTool(view, QStringLiteral("ID_Source"), QStringLiteral("HTMLソース"), true);
    view->addSeparator();
    addTool(view, QStringLiteral("ID_IExplorer"), QStringLiteral("ブラウザで表示(&B)"));
    view->addSeparator();
    addTool(view, QStringLiteral("ID_Refresh"), QStringLiteral("更新(&R)"));
    QMenu* set = m_menu->addMenu(QStringLiteral("設定(&S)"));
    set->menuAction()->setObjectName(QStringLiteral("ID_Set"));
    m_tools << set->menuAction();
    addTool(set, QStringLiteral("ID_EGGSet"), QStringLiteral("表示設定(&E)"));

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar"));
    // An empty string stands for a separator. Bar and menu share the same QAction, so enabling,
    // checking or hiding a tool takes effect in both places.
    for (const char* id : {"ID_Open", "ID_Save", "", "ID_Delete", "", "ID_Refresh", "", "ID_Close"}) {
        if (*id == 0)
            m_bar->addSeparator();
        else
            m_bar->addAction(tool(QString::fromLatin1(id)));
    }
    layout->addWidget(m_bar);
    m_sourceBar = new QToolBar(this);
    m_sourceBar->setObjectName(QStringLiteral("ToolBar1"));
    for (const char* id : {"ID_Browse", "ID_Source", "", "ID_Find", "", "ID_Update"}) {
        if (*id == 0)
            m_sourceBar->addSeparator();
        else
            m_sourceBar->addAction(tool(QString::fromLatin1(id)));
    }
    layout->addWidget(m_sourceBar);

    m_tabs = new QStackedWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    m_browser = new QTextBrowser(m_tabs);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    // The view must not load a link by itself: followLink decides what may open, and showFile
    // keeps the source box on the window's own page.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &dEGGBrowse::followLink);
    m_tabs->addWidget(m_browser);

    auto* split = new QSplitter(Qt::Horizontal, m_tabs);
    split->setObjectName(QStringLiteral("SSSplitter2"));
    auto* left = new QSplitter(Qt::Vertical, split);
    m_source = new QTextEdit(left);
    m_source->setObjectName(QStringLiteral("RichTextBox1"));
    // Pasted text arrives without formatting, since the box is read back as plain text and nothing
    // else would reach the file.
    m_source->setAcceptRichText(false);
    m_source->setLineWrapMode(QTextEdit::NoWrap);
    m_source->setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
    cRichTextSet().SetRichTextBox(m_source);
    // Mouse events of a text edit arrive at its viewport, not at the edit itself, so the filter
    // for clicks has to sit there.
    m_source->viewport()->installEventFilter(this);
    connect(m_source, &QTextEdit::textChanged, this, [this] {
        // Highlighting works on the same box; if it changes the document, textChanged fires again
        // from inside the call. The flag cuts that recursion short. Without an IImageLinks
        // instance the text simply stays unmarked.
        static bool busy = false;
        if (busy)
            return;
        busy = true;
        if (IImageLinks* links = IImageLinks::instance())
            links->highlightFixedKeys(m_source);
        busy = false;
    });
    m_testPane = new QWidget(left);
    m_testPane->setObjectName(QStringLiteral("frTest"));
    auto* tv = new QVBoxLayout(m_testPane);
    tv->addWidget(titlePanel(m_testPane, QStringLiteral("pnTest"), QStringLiteral(" Regular Expression"),
                             QStringLiteral("pbTestClose"), QStringLiteral("ID_RegExp")));
    m_pattern = new QTextEdit(m_testPane);
    m_pattern->setObjectName(QStringLiteral("txtPattern"));
    m_pattern->setAcceptRichText(false);
    // Keys, unlike mouse clicks, go to the text edit itself, so here the filter is on the box and
    // not on its viewport.
    m_pattern->installEventFilter(this);
    m_result = new QTextEdit(m_testPane);
    m_result->setObjectName(QStringLiteral("txtResult"));
    m_result->setAcceptRichText(false);
    for (QTextEdit* box : {m_pattern, m_result}) {
        box->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), box->font().pointSize()));
        box->setLineWrapMode(QTextEdit::NoWrap);  // a long pattern or result stays on its line
    }
    tv->addWidget(m_pattern);
    tv->addWidget(m_result);
    m_testPane->hide();

    auto* side = new QSplitter(Qt::Vertical, split);
    m_findPane = new QWidget(side);
    m_findPane->setObjectName(QStringLiteral("frFind"));
    auto* fv = new QVBoxLayout(m_findPane);
    fv->addWidget(titlePanel(m_findPane, QStringLiteral("pnFind"), QStringLiteral(" 検索・置換"), QStringLiteral("pbFindClose"),
                             QStringLiteral("ID_Find")));
    fv->addWidget(new QLabel(QStringLiteral("検索する文字列"), m_findPane));
    m_search = new QComboBox(m_findPane);
    m_search->setObjectName(QStringLiteral("cobSearch"));
    // editable without completion; Enter lists nothing: the history takes a text only
    // through a search or a replace
    VbComboBox::makePlainEditable(*m_search);
    fv->addWidget(m_search);
    auto* searchButton = new QPushButton(QStringLiteral("次を検索"), m_findPane);
    searchButton->setObjectName(QStringLiteral("pbSearch"));
    connect(searchButton, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    fv->addWidget(searchButton);
    fv->addWidget(new QLabel(QStringLiteral("置換後の文字列"), m_findPane));
    m_replace = new QLineEdit(m_findPane);
    m_replace->setObjectName(QStringLiteral("txtReplace"));
    fv->addWidget(m_replace);
    auto* replaceButton = new QPushButton(QStringLiteral("置換"), m_findPane);
    replaceButton->setObjectName(QStringLiteral("pbReplace"));
    connect(replaceButton, &QPushButton::clicked, this, [this] { pbReplace_Click(); });
    auto* replaceAll = new QPushButton(QStringLiteral("全て置換"), m_findPane);
    replaceAll->setObjectName(QStringLiteral("pbReplaceAll"));
    connect(replaceAll, &QPushButton::clicked, this, [this] { pbReplaceAll_Click(); });
    fv->addWidget(replaceButton);
    fv->addWidget(replaceAll);
    m_whole = new QCheckBox(QStringLiteral("完全に一致する単語だけを検索する"), m_findPane);
    m_whole->setObjectName(QStringLiteral("chkFind(0)"));
    m_case = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), m_findPane);
    m_case->setObjectName(QStringLiteral("chkFind(1)"));
    fv->addWidget(m_whole);
    fv->addWidget(m_case);
    fv->addStretch();
    m_findPane->hide();
    m_tagPane = new QWidget(side);
    m_tagPane->setObjectName(QStringLiteral("frTag"));
    auto* gv = new QVBoxLayout(m_tagPane);
    gv->addWidget(titlePanel(m_tagPane, QStringLiteral("pnTag"), QStringLiteral(" 固定キー挿入"), QStringLiteral("pbTagClose"),
                             QStringLiteral("ID_Tag")));
    // The fixed keys on the first tab; the second one is kept empty.
    auto* tagTabs = new QTabWidget(m_tagPane);
    tagTabs->setObjectName(QStringLiteral("SSActiveTabs2"));
    m_tagList = new QTreeWidget(tagTabs);
    m_tagList->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_tagList->setColumnCount(2);
    m_tagList->header()->hide();
    // A group folds and unfolds by the handler below alone.
    m_tagList->setExpandsOnDoubleClick(false);
    // A group row has no parent and only folds or unfolds. A key row carries its tag in column 1,
    // filled by FillTagGrid; the tag goes in at the cursor and replaces a selection if there is
    // one.
    connect(m_tagList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item == nullptr || item->parent() == nullptr) {
            if (item)
                item->setExpanded(!item->isExpanded());
            return;
        }
        m_source->textCursor().insertText(item->text(1));
        m_source->setFocus();
    });
    tagTabs->addTab(m_tagList, QStringLiteral("HTMLタグ"));
    m_tagList->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), m_tagList->font().pointSize()));
    // The current row never moves onto a group row.
    connect(m_tagList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        // Only a step from a key row onto a group row is taken back; when no key row was current
        // before, the group row is left as it is. The blocker keeps the correction from raising
        // currentItemChanged again.
        if (now != nullptr && now->parent() == nullptr && before != nullptr && before->parent() != nullptr) {
            const QSignalBlocker quiet(m_tagList);
            m_tagList->setCurrentItem(before);
        }
    });
    tagTabs->addTab(new QWidget(tagTabs), QStringLiteral("テンプレートタグ"));
    gv->addWidget(tagTabs);
    m_tagPane->hide();
    // The whole column starts hidden, because a visible column with both panes hidden would only
    // take width from the source box. ToolClick shows it together with its first pane.
    side->hide();
    m_tabs->addWidget(split);
    layout->addWidget(m_tabs, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    // A QLabel has no click signal; the filter catches the mouse release that uncovers ID_RegExp.
    m_status->installEventFilter(this);
    layout->addWidget(m_status);
    resize(760, 560);
}

// ---- modes ----

void dEGGBrowse::setMode(bool source) {
    // Set here as well as by the click, because the constructor calls setMode without any click
    // and the mark has to agree with the mode.
    tool(QStringLiteral("ID_Modify"))->setChecked(source);
    const QStringList sourceTools{QStringLiteral("ID_Browse"), QStringLiteral("ID_Source"), QStringLiteral("ID_Template"),
                                  QStringLiteral("ID_Update"), QStringLiteral("ID_Find"), QStringLiteral("ID_Tag")};
    if (source) {
        showView(true);
        m_sourceBar->show();
        for (const QString& id : sourceTools)
            tool(id)->setVisible(true);
        m_status->setText(QStringLiteral("変更したソースをHTMLページに反映する場合は「ソース更新」を押してください"));
        return;
    }
    // Leaving the source mode closes all panes and clears their marks, so the next entry starts
    // without them. The text in the source box is neither written nor dropped here.
    showView(false);
    for (const char* id : {"ID_Find", "ID_Tag", "ID_RegExp"})
        tool(QString::fromLatin1(id))->setChecked(false);
    m_findPane->hide();
    m_tagPane->hide();
    // The parent is the splitter column that holds the find and key panes; it goes with them so
    // that no empty column is left.
    m_findPane->parentWidget()->hide();
    m_testPane->hide();
    m_sourceBar->hide();
    for (const QString& id : sourceTools)
        tool(id)->setVisible(false);
    // Kept out of sourceTools on purpose of the list's use above: entering the source mode shows
    // every tool in it, and this one must wait for the status line click.
    tool(QStringLiteral("ID_RegExp"))->setVisible(false);
    m_status->setText(QStringLiteral("「編集」→「ソース編集」でHTMLページのソースを変更できます"));
}

void dEGGBrowse::showView(bool source) {
    // The two actions belong to no action group, so both marks are set on each call. A click on
    // the entry that is already checked would otherwise clear it and leave neither marked.
    tool(QStringLiteral("ID_Browse"))->setChecked(!source);
    tool(QStringLiteral("ID_Source"))->setChecked(source);
    m_tabs->setCurrentIndex(source ? 1 : 0);
    // Searching, key insertion and the pattern test all work on the source box, so their tools are
    // off while the page is in front.
    for (const char* id : {"ID_Find", "ID_Tag", "ID_RegExp"})
        tool(QString::fromLatin1(id))->setEnabled(source);
}

// ---- tool commands ----

void dEGGBrowse::ToolClick(const QString& id) {
    // For the checkable tools the mark already holds the new state, whether it was flipped by a
    // menu click or cleared by a pane's close button.
    if (id == u"ID_Modify") {
        setMode(tool(id)->isChecked());
    } else if (id == u"ID_Browse") {
        showView(false);
    } else if (id == u"ID_Source") {
        showView(true);
    } else if (id == u"ID_Find" || id == u"ID_Tag" || id == u"ID_RegExp") {
        QWidget* pane = id == u"ID_Find" ? m_findPane : id == u"ID_Tag" ? m_tagPane : m_testPane;
        pane->setVisible(tool(id)->isChecked());
        // a pane shown in a collapsed column gets its room back (240 pixels wide, a
        // third of the height for the pattern test)
        auto* column = qobject_cast<QSplitter*>(pane->parentWidget());
        auto* outer = column ? qobject_cast<QSplitter*>(column->parentWidget()) : nullptr;
        // isVisibleTo asks whether a pane would show if the column did, so the answer is right
        // while the column is still hidden; isVisible would say no and the column would never
        // appear. The test pane is left out because its column also holds the source box.
        if (column && pane != m_testPane)
            column->setVisible(m_findPane->isVisibleTo(column) || m_tagPane->isVisibleTo(column));
        if (tool(id)->isChecked() && column && outer) {
            const int index = outer->indexOf(column);
            QList<int> sizes = outer->sizes();
            const int total = outer->orientation() == Qt::Horizontal ? outer->width() : outer->height();
            // Only a column squeezed below 40 pixels is widened; one the user has sized is left
            // alone.
            if (index >= 0 && index < sizes.size() && sizes[index] < 40 && sizes.size() == 2) {
                // With an outer width of 760 the find pane gets 240 and the other side 520. At a
                // width of 300 the other side would be left with 60 and is given 100 instead.
                const int room = pane == m_testPane ? total / 3 : 240;
                sizes[index] = room;
                sizes[1 - index] = std::max(total - room, 100);
                outer->setSizes(sizes);
            }
            // The test pane shares its column with the source box: a column 600 high is split into
            // 400 for the source and 200 for the test.
            if (pane == m_testPane)
                column->setSizes({column->height() * 2 / 3, column->height() / 3});
        }
    } else if (id == u"ID_Close") {
        close();
    } else if (id == u"ID_IExplorer") {
        if (QFileInfo::exists(AppEnv::nativePath(PagePath)))
            Launcher::instance().openDocument(AppEnv::nativePath(PagePath));
    } else if (id == u"ID_Refresh") {
        if (PagePath.isEmpty())
            return;
        // The question comes only when the box differs from what was loaded. LoadedSource keeps
        // the line ends of the file, so it is brought to the box's form before the two are
        // compared.
        if (m_source->toPlainText() != asShownInTheSourceBox(LoadedSource)
            && MsgBox::show(QStringLiteral("HTMLソースの変更を破棄してHTMLファイルを再読み込みします。よろしいですか？"),
                            MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
                   != MsgBox::vbOK)
            return;
        ShowPage();
    } else if (id == u"ID_Update") {
        if (PagePath.isEmpty()
            || MsgBox::show(QStringLiteral("HTMLソースを更新します。よろしいですか？"),
                            MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
                   != MsgBox::vbOK)
            return;
        // The typed source is stored with its keys replaced, as every page file is.
        writePage(PagePath, m_source->toPlainText());
        // Works on the file and not on the box, so the typed text has to be written first.
        // ShowPage then brings the result back, and a key typed by the user appears in the source
        // as its value.
        RewritePageFile(PagePath);
        ShowPage();
    } else if (id == u"ID_Template") {
        if (PagePath.isEmpty())
            return;
        if (MsgBox::show(QStringLiteral("現在のHTMLソースをテンプレートとして保存します。よろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
            != MsgBox::vbOK)
            return;
        cPrivateProfile ini;
        // With a blank SystemFile this name stands and the settings reader is not used at all, so
        // its error for a missing settings file does not arise here.
        QString name = QStringLiteral("template");
        if (!SystemFile.trimmed().isEmpty()) {
            ini.setFileName(SystemFile);
            ini.setSectionName(QStringLiteral("page_file"));
            ini.setKeyName(QStringLiteral("template"));
            ini.setDefault(name);
            name = ini.GetString();
        }
        // QSaveFile creates no folders, so the folder has to exist before writePage; mkpath also
        // succeeds when it is already there.
        QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\")));
        // The name and folder are those where ImportEggFile looks for the template, as
        // "template.htm*" with the default name, so a later import that uses the template starts
        // from this page.
        if (writePage(AppFolder() + QStringLiteral("Temp\\") + name + QStringLiteral(".html"), m_source->toPlainText()))
            MsgBox::show(QStringLiteral("テンプレートとして保存しました。"), MsgBox::vbInformation, kTitle, this);
    } else if (id == u"ID_EGGSet") {
        // The settings can be made before the first page exists; only a shown page is rebuilt.
        int result = -1;
        // The result starts at -1 and only 0 leads to a rebuild, so a settings window that closes
        // without writing an answer changes nothing.
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, dEGGSetRequest{.SettingsFile = SystemFile, .Result = &result},
                             window);
        if (result == 0 && !PagePath.isEmpty()) {
            // The table goes first: RewritePageFile takes the applet's size, archive and display
            // from it, and until now it holds the values of the old settings.
            RefreshTagTable(EggPath);
            RewritePageFile(PagePath);
            ShowPage();
        }
    } else if (id == u"ID_Open") {
        if (SelectEggFile().isEmpty())
            return;
        ImportPagePath = PagePath;
        ImportEggPath = EggPath;
        // SelectEggFile has already built the table for the new file and made the work copies, so
        // the page can be rewritten at once.
        RewritePageFile(PagePath);
        ShowPage();
    } else if (id == u"ID_Save") {
        Save();
    } else if (id == u"ID_Delete") {
        Delete();
    }
}

void dEGGBrowse::ShowPage() { showFile(PagePath); }

void dEGGBrowse::followLink(const QUrl& link) {
    // An address with a scheme and a site ("*://*") is refused: the page's links to the web
    // open nowhere. A link to a file beside the page opens in the browser.
    if (link.toString().contains(QStringLiteral("://")))
        return;
    // A relative link counts from the file now shown, whose address showFile sets as the base.
    // After one link has been followed, the next one therefore starts from that page's folder.
    const QUrl target = m_browser->document()->baseUrl().resolved(link);
    // An address without "//", such as a mailto link, passes the first test but is no file.
    if (!target.isLocalFile())
        return;
    showFile(target.toLocalFile());
    // An anchor can be found only once its page is loaded: "room.html#top" first shows room.html
    // and then scrolls to top.
    if (!target.fragment().isEmpty())
        m_browser->scrollToAnchor(target.fragment());
}

void dEGGBrowse::showFile(const QString& file) {
    // Both tools go off before the file is read and come back at the very end, so after a page
    // that could not be read they stay off and an old source cannot be taken for the new page's.
    tool(QStringLiteral("ID_Refresh"))->setEnabled(false);
    tool(QStringLiteral("ID_Modify"))->setEnabled(false);
    QString shown;
    if (!readPage(file, shown))
        return;
    m_browser->setHtml(shown);
    m_browser->document()->setBaseUrl(QUrl::fromLocalFile(AppEnv::nativePath(file)));
    // After every page shown, the source box holds the window's own page file.
    QString text = shown;
    // A second read is needed only after a followed link, when the shown file is not PagePath;
    // otherwise the text just read serves for both.
    if (AppEnv::nativePath(file) != AppEnv::nativePath(PagePath) && !readPage(PagePath, text))
        return;
    // The text as loaded, against which ID_Refresh later looks for changes by the user.
    LoadedSource = text;
    {
        // With textChanged held back, the box is highlighted once, by the call below, and not by
        // the handler from buildUi as well.
        const QSignalBlocker quiet(m_source);
        m_source->setPlainText(text);
    }
    if (IImageLinks* links = IImageLinks::instance())
        links->highlightFixedKeys(m_source);
    // A page without a title leaves the window's former caption in place.
    const QString title = m_browser->documentTitle();
    if (!title.isEmpty())
        setWindowTitle(title);
    // Save and Close are in the list because OpenDlg switches them off until a page has been
    // shown.
    for (const char* id : {"ID_Refresh", "ID_Modify", "ID_Save", "ID_Close"})
        tool(QString::fromLatin1(id))->setEnabled(true);
}

// Tells the owner that slot 10 has changed, with bit "1" for a stored movie and "0" for a deleted
// one. When no IImageOwner is found for the owner, nobody is told and nothing else happens.
void dEGGBrowse::report(const QString& bit, const QString& action) {
    if (IImageOwner* owner = IImageOwner::of(m_owner.data()))
        owner->UpdateGazouCode(Number, 10, Class, bit, action);
}

// Copies an imported pair into the slot, writes its row, tells the owner and closes. A failure on
// the way returns with the window open, so the user can try again. With nothing imported and no
// stale record it only closes.
void dEGGBrowse::Save() {
    cImageObject& images = ImageObject();
    images.setSymbolIndex(Symbol);
    const PublishFlag publish = publishFlag(ImgUpload);
    // The image table gets 0 or 1, so any ImgMember other than 0 counts as 1; the path functions
    // get the value as it is.
    const qint32 member = ImgMember != 0 ? 1 : 0;
    // ViewDlg empties both import paths, so a window showing a stored movie skips this block and
    // goes on to the record below.
    if (!ImportEggPath.isEmpty() && QFileInfo::exists(AppEnv::nativePath(ImportEggPath))) {
        WaitPointer wait;
        // These two are the targets of the save, while MoviePath and BrowsePath below give what
        // the slot holds now. The names can differ, so both sets are needed to leave no old file
        // behind.
        const QString egg = AppEnv::nativePath(images.MakeMoviePath(ImportEggPath, Number, Class, publish, ImgMember));
        const QString page = AppEnv::nativePath(images.MakeBrowsePath(ImportPagePath, Number, Class, publish, ImgMember));
        // Check answers true when the slot has no movie, as ViewDlg uses it too. The path is then
        // left empty and the list of old files skips it.
        const QString oldMovie = images.Check(Number, 10, Class, publish, ImgMember)
                                     ? QString()
                                     : AppEnv::nativePath(images.MoviePath(Number, Class, publish, ImgMember));
        const QString oldPage = AppEnv::nativePath(images.BrowsePath(Number, Class, publish, ImgMember));
        // Both new files whole under temporary names beside their targets first; then
        // the old files step aside, the new ones take their names and only then do the
        // old ones go. A failure at any step puts every file back where it was.
        const QString eggTemp = ProcessFiles::privatePath(egg);
        const QString pageTemp = ProcessFiles::privatePath(page);
        // QFile::copy refuses to overwrite, so a leftover under a temporary name would make the
        // save fail.
        QFile::remove(eggTemp);
        QFile::remove(pageTemp);
        QFile eggSource(AppEnv::nativePath(ImportEggPath));
        QFile pageSource(AppEnv::nativePath(ImportPagePath));
        QString error;
        bool ok = eggSource.copy(eggTemp);
        if (!ok)
            error = eggSource.errorString();
        // The page is copied only after the panorama went through, and the error text comes from
        // the copy that failed.
        if (ok && !(ok = pageSource.copy(pageTemp)))
            error = pageSource.errorString();
        QList<std::pair<QString, QString>> moved; // (from, to), undone backwards
        // Notes a rename only after it has succeeded, so the way back never touches a step that
        // was not done.
        auto move = [&](const QString& from, const QString& to) {
            if (!ProcessFiles::replace(from, to))
                return false;
            moved.append({from, to});
            return true;
        };
        QStringList asides;
        if (ok) {
            QStringList olds;
            // An old file often has the target's own name and would then be listed twice; its
            // second rename would fail because the file has already moved. The targets themselves
            // are in the list so that a file lying there can be put back after a failure.
            for (const QString& old : {oldMovie, oldPage, egg, page})
                if (!old.isEmpty() && QFileInfo(old).isFile() && !olds.contains(old))
                    olds << old;
            for (const QString& old : olds) {
                const QString aside = ProcessFiles::privatePath(old, QStringLiteral(".old"));
                if (!(ok = move(old, aside)))
                    break;
                asides << aside;
            }
            // Each step runs only if the one before it worked, so the new files take their names
            // only after every old one has stepped aside.
            ok = ok && move(eggTemp, egg) && move(pageTemp, page);
            if (!ok) {
                error = QStringLiteral("75 ") + VbErrorText75();
                // Backwards, because a new file has to leave its name before the old one can
                // return to it.
                for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                    ProcessFiles::replace(it->second, it->first);
            } else {
                // The old files go only now that both new ones have their final names; until here
                // they were the way back.
                for (const QString& aside : asides)
                    QFile::remove(aside);
            }
        }
        // After a success both names are already gone and this does nothing; after a failure it
        // clears away what was copied.
        QFile::remove(eggTemp);
        QFile::remove(pageTemp);
        // The wait pointer ends before a message box can come up and ask for a click.
        wait.release();
        if (!ok) {
            MsgBox::show(QStringLiteral("EGG Photoファイルを保存できませんでした。\r\n") + error, MsgBox::vbCritical, kTitle, this);
            return;
        }
        EggPath = egg;
        PagePath = page;
        // The Album value is the panorama's file name, which has just changed from the work copy's
        // to the slot's. The page holds finished tags instead of keys by now, but the patterns of
        // the Regular group match those too, so the rewrite puts the new name in.
        RefreshTagTable(EggPath);
        RewritePageFile(PagePath);
        // A file copied on Windows keeps the time of its source; this gives both files the time of
        // the save.
        mWin32Api::SetFileTimeNow(EggPath);
        mWin32Api::SetFileTimeNow(PagePath);
        // A row that could not be written (its error was shown) is no save: the owner
        // hears nothing and the browser stays open.
        if (!ImageTable::PhotoData_DBTroku(Number, publish, member, 10, 0))
            return;
        report(QStringLiteral("1"), QStringLiteral("動画保存-EGG"));
    }
    // Set by CheckEggRecord in a window that views a stored movie: the files are in place already
    // and only the row is written.
    if (MovieRecordStale) {
        if (!ImageTable::PhotoData_DBTroku(Number, publish, member, 10, 0))
            return;
        report(QStringLiteral("1"), QStringLiteral("動画レコード更新-EGG"));
    }
    close();
}

void dEGGBrowse::Delete() {
    // Without a panorama there is nothing to delete, and the command ends without a question.
    if (!QFileInfo::exists(AppEnv::nativePath(EggPath)))
        return;
    if (MsgBox::show(QStringLiteral("EGG Photoファイルを削除します。よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbOK)
        return;
    WaitPointer wait;
    // A file or row that stays is no delete: the error shows, the window stays and the
    // register is told nothing.
    for (const QString& path : {AppEnv::nativePath(EggPath), AppEnv::nativePath(PagePath)}) {
        // A file that was never there, or is gone by the time the removal has failed, counts as
        // deleted. Only one that still exists stops the work.
        if (QFileInfo::exists(path) && !QFile::remove(path) && QFileInfo::exists(path)) {
            MsgBox::show(QStringLiteral("EGG Photoファイルを削除できませんでした。\r\n") + path,
                         MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
            return;
        }
    }
    // Reached only when neither file is left, so the row is not taken away while a file still lies
    // in the slot.
    if (!ImageTable::PhotoData_DBDelete(Number, 10))
        return;
    report(QStringLiteral("0"), QStringLiteral("動画削除-EGG"));
    close();
}

// ---- entry operations ----

int dEGGBrowse::runModal() {
    // The hook gets the window shown but without a modal loop. The close afterwards leads through
    // closeEvent to the same cleanup as a close by the user.
    if (shownHook()) {
        show();
        shownHook()(*this);
        close();
        return 0;
    }
    return exec();
}

QString dEGGBrowse::OpenDlg(QWidget* owner, const QString& fileName) {
    m_owner = owner;
    ImageObject().setSymbolIndex(Symbol);
    // Kept because a successful SelectEggFile overwrites InitPath. Each early return hands this
    // start folder back, as no file was opened.
    const QString entry = InitPath;
    {
        // The pointer ends with this block, before the message about a missing page or the modal
        // loop. It is set here only when the open dialog is used.
        std::optional<WaitPointer> wait;
        if (fileName.isEmpty()) {
            wait.emplace();
            if (SelectEggFile().isEmpty())
                return entry;
        } else {
            // A file named by the caller does not touch InitPath, since only a pick through
            // SelectEggFile changes it.
            if (!QFileInfo::exists(fileName) || ImportEggFile(fileName) != 0)
                return entry;
        }
        m_sourceBar->hide();
        // Until Save has run, the window shows work copies and not the slot's movie, so the
        // deletion is not offered.
        tool(QStringLiteral("ID_Delete"))->setVisible(false);
        // Save and Close stay off until showFile has a page on view and turns them on.
        tool(QStringLiteral("ID_Save"))->setEnabled(false);
        tool(QStringLiteral("ID_Close"))->setEnabled(false);
    }
    ImportPagePath = PagePath;
    ImportEggPath = EggPath;
    if (!QFileInfo::exists(AppEnv::nativePath(PagePath))) {
        MsgBox::show(QStringLiteral("EGG Photo HTMLファイルが見つかりません"), MsgBox::vbCritical, kTitle, this);
        // The window has not been shown, so no close event will come to remove the work copies;
        // the destructor later finds the cleanup done.
        unloadCleanup();
        return entry;
    }
    RewritePageFile(PagePath);
    ShowPage();
    runModal();
    return InitPath;
}

void dEGGBrowse::ViewDlg(QWidget* owner, bool edit) {
    m_owner = owner;
    cImageObject& images = ImageObject();
    images.setSymbolIndex(Symbol);
    const PublishFlag publish = publishFlag(ImgUpload);
    if (images.Check(Number, 10, Class, publish, ImgMember)) {
        MsgBox::show(QStringLiteral("EGG Photoファイルが見つかりません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    {
        WaitPointer wait;
        m_sourceBar->hide();
        tool(QStringLiteral("ID_Open"))->setVisible(false);
        tool(QStringLiteral("ID_Save"))->setVisible(false);
        // ID_Edit and ID_Set are whole menus: without the right to edit, all their commands
        // disappear with them.
        for (const char* id : {"ID_Delete", "ID_Edit", "ID_Modify", "ID_Set"})
            tool(QString::fromLatin1(id))->setVisible(edit);
        // Has to follow the hiding of ID_Save above, because a record that needs writing shows
        // that tool again.
        CheckEggRecord();
        // The status line still carries the hint from setMode on how to edit the source, which is
        // of no use without the menu.
        if (!edit)
            m_status->clear();
    }
    EggPath = images.MoviePath(Number, Class, publish, ImgMember);
    PagePath = images.BrowsePath(Number, Class, publish, ImgMember);
    // The empty import paths protect the slot: Save copies nothing, and unloadCleanup, which
    // deletes whatever these two name, leaves the stored files alone.
    ImportPagePath.clear();
    ImportEggPath.clear();
    if (QFileInfo::exists(AppEnv::nativePath(PagePath)) && QFileInfo(AppEnv::nativePath(PagePath)).isFile()) {
        // Viewing writes to the stored page as well. Its applet tags are renewed from the present
        // settings, and keys still standing in it are filled in.
        RefreshTagTable(EggPath);
        RewritePageFile(PagePath);
        ShowPage();
    } else {
        MsgBox::show(QStringLiteral("EGG Photo HTMLファイルが見つかりません"), MsgBox::vbCritical, kTitle, this);
    }
    // The window opens even after the message about a missing page, so a user with edit rights can
    // still delete the panorama.
    runModal();
}

// Asks the image table about the movie's row. Answer 0 changes nothing, 6 only tells the owner,
// and any other answer shows Save and marks the record, so that Save writes the row.
void dEGGBrowse::CheckEggRecord() {
    try {
        const int answer = ImageTable::PhotoRecord_Check(Number, publishFlag(ImgUpload), ImgMember != 0 ? 1 : 0, 10);
        if (answer == 0) {
            MovieRecordStale = false;
        } else if (answer == 6) {
            report(QStringLiteral("1"), QStringLiteral("動画レコード更新-EGG"));
        } else {
            tool(QStringLiteral("ID_Save"))->setVisible(true);
            MovieRecordStale = true;
        }
    } catch (const AppError& e) {
        // After an error the state of the row is unknown; the mark is cleared so that Save does
        // not write one.
        MovieRecordStale = false;
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                         + e.description(),
                     MsgBox::vbExclamation, QString(), this);
    }
}

// Computer, user, process and property number together keep two running programs from using the
// same work files. Process 4120 and Number 37 give a name such as "PC_USER_4120_37"; a second
// import in the same window gets the same name again.
QString dEGGBrowse::WorkCopyBase() const {
    return AppEnv::computerName() + u'_' + WindowsUserName() + u'_' + QString::number(QCoreApplication::applicationPid()) + u'_'
           + QString::number(Number);
}

QString dEGGBrowse::SelectEggFile() {
    const QString temp = AppEnv::nativePath(AppFolder() + ImageObject().TEMPSourcePath());
    // InitPath is used only while it names an existing folder; an empty one, or one that has been
    // removed, gives way to the image store's own source folder.
    const QString start = !InitPath.isEmpty() && QFileInfo(AppEnv::nativePath(InitPath)).isDir() ? AppEnv::nativePath(InitPath) : temp;
    const QString chosen = FileChooser::openFile(
        {.title = QString(), .folder = start, .filter = QStringLiteral("EGG Photoﾌｧｲﾙ (*.egg)")}, this);
    // A Windows file dialog can change the current folder of the process, so it is set back at
    // once, also after a cancel.
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty())
        return QString();
    WaitPointer wait;
    if (ImportEggFile(chosen) != 0)
        return QString();
    // Moved on only after a successful import; a cancel or a failed copy leaves the former folder.
    InitPath = QFileInfo(chosen).absolutePath() + u'/';
    return chosen;
}

// Gives the first file by name that fits the wildcard, or an empty string. "template.htm*" fits
// both template.htm and template.html, and with both present the sort puts template.htm first.
QString dEGGBrowse::FindPageFile(const QString& folder, const QString& pattern) {
    const QDir dir(AppEnv::nativePath(folder));
    const QStringList found = dir.entryList({pattern}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

// Makes the work copies of a panorama and of the page that goes with it. Answers 0, or -1 after
// showing the error, so callers need no message of their own.
int dEGGBrowse::ImportEggFile(const QString& file) {
    try {
        // Comes first because building the table also sets PageStyle and PageFileName, which the
        // choice of the page needs. It is given the name the copy will have, so the Album value
        // fits the work copy and not the picked file.
        RefreshTagTable(WorkCopyBase() + QStringLiteral(".egg"));
        const QString temp = AppFolder() + QStringLiteral("Temp\\");
        // Style 0 takes the page from the Temp folder of the program, any other style from beside
        // the chosen file. With another style and no "source" entry in the settings, main.htm*
        // next to the panorama is looked for.
        QString page = PageStyle != 0 ? FindPageFile(QFileInfo(file).absolutePath(), PageFileName + QStringLiteral(".htm*"))
                                      : FindPageFile(temp, PageFileName + QStringLiteral(".htm*"));
        if (page.isEmpty()) {
            // No settings file is an error of the reader: it ends the import.
            cPrivateProfile ini;
            ini.setFileName(SystemFile.trimmed());
            ini.setSectionName(QStringLiteral("page_file"));
            ini.setKeyName(QStringLiteral("template"));
            ini.setDefault(QStringLiteral("template"));
            const QString templateName = ini.GetString();
            // The second choice is the template named in the settings, for a panorama that came
            // without its own page. If that is missing too, the built-in page is written and used.
            page = FindPageFile(temp, templateName + QStringLiteral(".htm*"));
            if (page.isEmpty())
                page = AppEnv::nativePath(WriteTemplatePage());
        }
        cImageObject& images = ImageObject();
        // "x.egg" is only a filler: the path is asked for to learn the slot's folder, and the file
        // name is cut off again.
        const QString folder = QFileInfo(AppEnv::nativePath(images.MakeMoviePath(
                                             QStringLiteral("x.egg"), Number, Class, publishFlag(ImgUpload), ImgMember)))
                                   .absolutePath()
                               + u'/';
        QDir().mkpath(folder);
        EggPath = folder + WorkCopyBase() + QStringLiteral(".egg");
        PagePath = folder + WorkCopyBase() + QStringLiteral(".html");
        // QFile::copy does not overwrite, and a second pick in the same window uses the same work
        // name, so the former copy has to go first.
        QFile::remove(EggPath);
        if (!QFile::copy(file, EggPath))
            throw AppError(53, QStringLiteral("ファイルをコピーできません: ") + QFileInfo(file).fileName(),
                           QStringLiteral("dEGGBrowse.ImportEggFile"));
        QFile::remove(PagePath);
        if (!QFile::copy(page, PagePath))
            throw AppError(53, QStringLiteral("ファイルをコピーできません: ") + QFileInfo(page).fileName(),
                           QStringLiteral("dEGGBrowse.ImportEggFile"));
        // From here on Save takes these files into the slot, and unloadCleanup deletes them when
        // the window ends.
        ImportEggPath = EggPath;
        ImportPagePath = PagePath;
        return 0;
    } catch (const AppError& e) {
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\r\n") + e.description(), MsgBox::vbCritical, QString(),
                     this);
        return -1;
    }
}

// Writes the built-in page into the Temp folder under the template's name and gives back its path.
// The next import then finds it there as an ordinary template.
QString dEGGBrowse::WriteTemplatePage() {
    cPrivateProfile ini;
    ini.setFileName(SystemFile.trimmed());  // none: the reader's error ends the caller's operation
    ini.setSectionName(QStringLiteral("page_file"));
    ini.setKeyName(QStringLiteral("template"));
    ini.setDefault(QStringLiteral("template"));
    const QString name = ini.GetString();
    const QString path = AppFolder() + QStringLiteral("Temp\\") + name + QStringLiteral(".html");
    QString text;
    // The literals are UTF-8 in the source code and become code page 932 only in writePage.
    for (const char* line : kTemplateLines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    QDir().mkpath(QFileInfo(AppEnv::nativePath(path)).absolutePath());
    // When the write fails, its message is shown and the path still goes back; the copy in
    // ImportEggFile then finds no such file and ends the import with an error.
    writePage(path, text);
    return path;
}

// ---- the tag table ----

void dEGGBrowse::MakeTagTable(const QString& eggPath) {
    // Without a settings file the reader raises its error, which ends the operation that
    // asked for the table.
    cPrivateProfile ini;
    ini.setFileName(SystemFile.trimmed());
    // This reader and the next share one profile object. Each call sets section, key and default
    // again, so nothing is carried over from the call before.
    auto integer = [&](const QString& section, const char* key, int def) {
        ini.setSectionName(section);
        ini.setKeyName(QString::fromLatin1(key));
        ini.setDefault(def);
        return int(ini.GetInteger());
    };
    auto text = [&](const QString& section, const char* key, const QString& def) {
        ini.setSectionName(section);
        ini.setKeyName(QString::fromLatin1(key));
        ini.setDefault(def);
        return ini.GetString();
    };
    PageStyle = integer(QStringLiteral("solution_style"), "page_style", 0);
    const int eggStyle = integer(QStringLiteral("solution_style"), "egg_style", 0);
    // Each applet style has its own section: egg_style 2 reads "egg_applet_2".
    const QString s = QStringLiteral("egg_applet_") + QString::number(eggStyle);
    const QString archive = text(s, "java_archive", QStringLiteral("e3D")) + QStringLiteral(".jar");
    // The default width depends on the style: 384 for style 0 and 534 for the others. The default
    // height is 243 for all.
    const int w = integer(s, "x_size", eggStyle == 0 ? 384 : 534);
    const int h = integer(s, "y_size", 243);
    PageFileName = PageStyle == 0 ? text(QStringLiteral("page_file"), "template", QStringLiteral("template"))
                                  : text(QStringLiteral("page_file"), "source", QStringLiteral("main"));
    const QString display = eggStyle != 0 ? QStringLiteral("True") : QStringLiteral("False");
    const QString album = QFileInfo(AppEnv::nativePath(eggPath)).fileName();
    // applet values go into attributes
    const QString a = HtmlEscape::HtmlAttr(archive), al = HtmlEscape::HtmlAttr(album);
    const QString opening = QStringLiteral("<applet code=\"EggApplet.class\" codebase=\".\" archive=\"") + a
                            + QStringLiteral("\" width=\"") + QString::number(w) + QStringLiteral("\" height=\"")
                            + QString::number(h) + QStringLiteral("\" name=\"EGGPhoto\">");
    const QString albumParam = QStringLiteral("<param name=\"Album\" value=\"") + al + QStringLiteral("\">");
    const QString displayParam = QStringLiteral("<param name=\"Displaylist\" value=\"") + display + QStringLiteral("\">");
    // The complete applet element, for a page that carries the single key EGGApplet in place of
    // the separate tags.
    const QString block = opening + QStringLiteral("\r\n") + albumParam + QStringLiteral("\r\n")
                          + QStringLiteral("<param name=\"Icons\" value=\"applet.ear\">") + QStringLiteral("\r\n")
                          + displayParam + QStringLiteral("\r\n") + QStringLiteral("</applet>");
    // The order in which the groups are added decides who wins: for a key found in two of them the
    // rewrite takes the earlier one. A company key thus goes before a property column, and that
    // before a defined one. The flag after each group name says whether FillTagGrid lists it.
    TagTable.clear();
    // In this group the tag is a pattern and not a key. RewriteText wraps each pattern in one pair
    // of brackets and counts the pairs, so a pattern must have no capturing brackets of its own.
    // The names "Regular" and "Displaylist" are looked up there as well and have to stay.
    TagTable.append({QStringLiteral("Regular"), false,
                     {{QStringLiteral("EggApplet"), QStringLiteral(R"(<applet\s+.*?EggApplet.*?[^!/>]*?>)"), opening},
                      {QStringLiteral("Album"), QStringLiteral(R"(<param\s+name\s?=\s?["']?Album["']?\s+[^!/>]*?>)"), albumParam},
                      {QStringLiteral("Displaylist"),
                       QStringLiteral(R"(<param\s+name\s?=\s?["']?displaylist["']?\s+[^!/>]*?>)"), displayParam}}});
    IImageLinks* links = IImageLinks::instance();
    TagGroup keys{QStringLiteral("Fixedkey"), true, {}};
    if (links)
        for (const auto& [key, value] : links->companyKeyValues())
            keys.entries.append({GetTagName(key), key, value});
    TagTable.append(keys);
    QList<std::pair<QString, QVariant>> fields;
    // Without property fields both database groups are left out, and Price keeps the value it had.
    if (links && links->propertyFields(Number, Class, fields)) {
        TagGroup db{QStringLiteral("Database"), true, {}};
        TagGroup shortDb{QStringLiteral("_Database"), false, {}};
        for (const auto& [name, value] : fields) {
            // These columns enter neither database group, so they are not offered for insertion
            // and a key naming one is not filled from the property.
            if (name.contains(u"オーナー"))
                continue;
            // Numbers in plain decimal notation with every digit (a variant's own text of a
            // round 1000000 is "1e+06").
            const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
            // A null column gives an empty value, so its key disappears from the page and does not
            // stay visible as text.
            const QString plain = value.isNull() ? QString() : number ? VbFormat::Str(value.toDouble()) : value.toString();
            // Remembered for the Price key among the defined ones below. A text that is no number
            // counts as 0.
            if (name == u"賃料")
                Price = plain.toDouble();
            const QString v = isMarkupColumn(name) ? plain : HtmlEscape::HtmlText(plain);
            // Each column can be written in two ways, "[[ %賃料% ]]" and "[[賃料]]". The long form
            // goes to the listed group, the short one to the group that stays out of the list.
            db.entries.append({name, QStringLiteral("[[ %") + name + QStringLiteral("% ]]"), v});
            shortDb.entries.append({name, QStringLiteral("[[") + name + QStringLiteral("]]"), v});
        }
        TagTable.append(db);
        TagTable.append(shortDb);
    }
    const QString symbol = HtmlEscape::HtmlText(ImageObject().SymbolString());
    const QList<std::pair<QString, QString>> defined = {
        {QStringLiteral("EGGApplet"), block},
        {QStringLiteral("EGGJavaArchive"), a},
        {QStringLiteral("EGGWidth"), QString::number(w)},
        {QStringLiteral("EGGHeight"), QString::number(h)},
        {QStringLiteral("EGGAlbum"), al},
        {QStringLiteral("EGGDisplay"), display},
        {QStringLiteral("DataName"), HtmlEscape::HtmlText(DataName)},
        {QStringLiteral("Symbol"), symbol},
        {QStringLiteral("Number"), QString::number(Number)},
        {QStringLiteral("Price"), numberText(Price)}};
    TagGroup full{QStringLiteral("Defined"), true, {}};
    TagGroup brief{QStringLiteral("_Defined"), false, {}};
    for (int i = 0; i < defined.size(); ++i) {
        full.entries.append({defined[i].first, QStringLiteral("[[ %") + defined[i].first + QStringLiteral("% ]]"), defined[i].second});
        // Only the first eight entries, EGGApplet to Symbol, also get the short form; Number and
        // Price have the long one alone. A new entry put among the first eight would push Symbol
        // out of the short group.
        if (i < 8)
            brief.entries.append({defined[i].first, QStringLiteral("[[") + defined[i].first + QStringLiteral("]]"), defined[i].second});
    }
    TagTable.append(full);
    TagTable.append(brief);
}

// Renews table and list together, so the list never offers keys that the next rewrite would not
// know.
void dEGGBrowse::RefreshTagTable(const QString& eggPath) {
    MakeTagTable(eggPath);
    FillTagGrid();
}

void dEGGBrowse::FillTagGrid() {
    m_tagList->clear();
    for (const TagGroup& g : TagTable) {
        // A hidden group is only kept out of the list; its keys are replaced all the same.
        if (!g.visible)
            continue;
        auto* group = new QTreeWidgetItem(m_tagList, {QStringLiteral("■■ ") + g.name + QStringLiteral(" ■■")});
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setForeground(0, Qt::white);
        group->setBackground(0, QColor(0, 0, 255));
        group->setBackground(1, QColor(0, 0, 255));
        // A heading cannot be selected, since it holds no tag to insert.
        group->setFlags(group->flags() & ~Qt::ItemIsSelectable);
        // Column 0 stays empty under the heading; the double click handler takes the tag from
        // column 1.
        for (const TagEntry& e : g.entries)
            new QTreeWidgetItem(group, {QString(), e.tag});
        group->setExpanded(true);
    }
    m_tagList->resizeColumnToContents(0);
    m_tagList->resizeColumnToContents(1);
}

// Gives the bare name inside a key: "[[ %DataName% ]]" and "[[DataName]]" both give "DataName". A
// text without double brackets gives an empty string, and of several keys the last one counts.
QString dEGGBrowse::GetTagName(const QString& tag) {
    static const QRegularExpression re(QStringLiteral(R"(\[\[\s?%?(.*?)%?\s?]])"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QString result;
    for (auto it = re.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.lastCapturedIndex() >= 1)
            result = m.captured(1);
    }
    return result;
}

namespace {

// The rewrite patterns, compiled once for the run.
const QRegularExpression& compiled(const QString& pattern) {
    // The cache is keyed by the pattern text. A later insert may move the entries of the hash, so
    // a caller uses the reference at once and does not keep it.
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(pattern);
    if (it == cache.end()) {
        it = cache.insert(pattern, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                                                   | QRegularExpression::MultilineOption));
        it->optimize();
    }
    return *it;
}

} // namespace

QString dEGGBrowse::ReplaceAppletTags(QString text) const {
    // The three patterns start with different tags, so one scan with the three as
    // alternatives (and "</applet>" as a fourth) gives what applying them one after the
    // other gives; the Displaylist parameter goes before every "</applet>" only when the
    // page has none.
    const TagGroup* regular = nullptr;
    for (const TagGroup& g : TagTable)
        if (g.name == u"Regular")
            regular = &g;
    // Without the patterns there is nothing to match, and the text goes back as it came.
    if (regular == nullptr || regular->entries.isEmpty())
        return text;
    QString pattern;
    // Each pattern becomes one capturing group, so entry i is group i + 1. With the three patterns
    // of MakeTagTable, "</applet>" is group 4.
    for (const TagEntry& e : regular->entries)
        pattern += u'(' + e.tag + QStringLiteral(")|");
    pattern += QStringLiteral("(</applet>)");
    const QRegularExpression& re = compiled(pattern);
    const int closeGroup = int(regular->entries.size()) + 1;
    int displayGroup = 0;
    for (int i = 0; i < regular->entries.size(); ++i)
        if (regular->entries[i].name == u"Displaylist")
            displayGroup = i + 1;
    struct Hit {
        qsizetype start, end;
        int group;
    };
    // The matches are collected before anything is written, because whether "</applet>" needs a
    // Displaylist parameter in front of it is known only when the whole page has been scanned.
    QList<Hit> hits;
    bool hasDisplay = false;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only the alternative that matched has a start; the others report -1, so the first group
        // with a start tells which tag was found.
        int group = 1;
        while (group <= closeGroup && m.capturedStart(group) < 0)
            ++group;
        hasDisplay = hasDisplay || group == displayGroup;
        hits.append({m.capturedStart(), m.capturedEnd(), group});
    }
    if (hits.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 256);
    qsizetype last = 0;
    for (const Hit& h : hits) {
        out += QStringView(text).mid(last, h.start - last);
        if (h.group == closeGroup) {
            if (!hasDisplay && displayGroup > 0)
                out += regular->entries[displayGroup - 1].value;
            // The closing tag is copied from the page and not written new, so its own spelling,
            // such as "</APPLET>", stays.
            out += QStringView(text).mid(h.start, h.end - h.start);
        } else {
            out += regular->entries[h.group - 1].value;
        }
        last = h.end;
    }
    out += QStringView(text).mid(last);
    return out;
}

QString dEGGBrowse::ReplaceTagValues(QString text) const {
    // Every tag is "[[" ... "]]": one pass over the text looks each candidate up, without
    // regard to letter case; the earlier group wins a tag two groups hold. A value put
    // into the page is never searched again, so a field cannot bring in a tag.
    QHash<QString, QString> values;
    for (const TagGroup& g : TagTable) {
        if (g.name == u"Regular")
            continue;
        for (const TagEntry& e : g.entries) {
            const QString key = e.tag.toLower();
            // Keys are kept in lower case and the first value stays, which is how the earlier
            // group wins. Apart from letter case a key has to match exactly, with its spaces and
            // percent signs: "[[%Number%]]" is not "[[ %Number% ]]".
            if (!values.contains(key))
                values.insert(key, e.value);
        }
    }
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    // single characters are searched fastest; a pair is checked after
    auto pair = [&text](QChar c, qsizetype from) {
        for (qsizetype i = text.indexOf(c, from); i >= 0; i = text.indexOf(c, i + 1))
            if (i + 1 < text.size() && text[i + 1] == c)
                return i;
        return qsizetype(-1);
    };
    for (;;) {
        const qsizetype open = pair(u'[', at);
        if (open < 0)
            break;
        const qsizetype close = pair(u']', open + 2);
        if (close < 0)
            break;
        const auto found = values.constFind(text.mid(open, close + 2 - open).toLower());
        if (found == values.constEnd()) {
            // Only one character is passed over, so that a key starting one place later is still
            // found. In "[[[Symbol]]" the first try fails, the outer "[" is copied, and the second
            // try finds "[[Symbol]]".
            out += QStringView(text).mid(at, open + 1 - at);
            at = open + 1;
            continue;
        }
        out += QStringView(text).mid(at, open - at);
        out += found.value();
        // The search goes on behind the closing brackets in the old text, never in the value just
        // written.
        at = close + 2;
    }
    out += QStringView(text).mid(at);
    return out;
}

QString dEGGBrowse::RewriteText(const QString& text) const {
    // The applet patterns (as ReplaceAppletTags) and the tags (as ReplaceTagValues) as
    // alternatives of one pattern: the text is scanned once. The rewritten applet tags
    // hold no tags, so this gives what the two steps one after the other give.
    const TagGroup* regular = nullptr;
    for (const TagGroup& g : TagTable)
        if (g.name == u"Regular")
            regular = &g;
    QHash<QString, QString> values;
    for (const TagGroup& g : TagTable) {
        if (g.name == u"Regular")
            continue;
        for (const TagEntry& e : g.entries) {
            const QString key = e.tag.toLower();
            if (!values.contains(key))
                values.insert(key, e.value);
        }
    }
    const QList<TagEntry> applet = regular ? regular->entries : QList<TagEntry>();
    QString pattern;
    // As in ReplaceAppletTags, entry i becomes group i + 1; with three patterns "</applet>" is
    // group 4 and a key group 5.
    for (const TagEntry& e : applet)
        pattern += u'(' + e.tag + QStringLiteral(")|");
    // The key part refuses another "[[" before its "]]" and does not cross a line end. An opening
    // pair without its close therefore cannot swallow the next key: in "[[ a [[Symbol]]" only
    // "[[Symbol]]" matches.
    pattern += QStringLiteral(R"((</applet>)|(\[\[(?:(?!\[\[).)*?]]))");
    const QRegularExpression& re = compiled(pattern);
    const int closeGroup = int(applet.size()) + 1, tagGroup = closeGroup + 1;
    int displayGroup = 0;
    for (int i = 0; i < applet.size(); ++i)
        if (applet[i].name == u"Displaylist")
            displayGroup = i + 1;
    struct Hit {
        qsizetype start, end;
        int group;
        // Points into the values table, set for keys only. The table is not changed after it has
        // been filled, so the pointer holds until the output is written.
        const QString* value;
    };
    QList<Hit> hits;
    bool hasDisplay = false;
    // Matches one at a time and not with globalMatch, because after an unknown key the scan has to
    // start again inside the text just matched.
    for (qsizetype from = 0; from <= text.size();) {
        const QRegularExpressionMatch m = re.match(text, from);
        if (!m.hasMatch())
            break;
        int group = 1;
        // The loop stops at the key group without testing it: if no earlier group has a start, the
        // match can only be a key.
        while (group < tagGroup && m.capturedStart(group) < 0)
            ++group;
        if (group == tagGroup) {
            const auto found = values.constFind(m.capturedView(0).toString().toLower());
            if (found != values.constEnd()) {
                hits.append({m.capturedStart(), m.capturedEnd(), group, &found.value()});
                from = m.capturedEnd();
            } else {
                // not a tag: one that starts inside it (as "[[" in "[[[ … ]]") is looked for
                from = m.capturedStart() + 1;
            }
            continue;
        }
        // The scan continues behind the whole applet tag, so keys inside it, such as "[[
        // %EGGWidth% ]]" in the built-in page, go with the tag and are not looked up. The maximum
        // moves it on by at least one character, so an empty match could not hold it in place.
        from = std::max(m.capturedEnd(), m.capturedStart() + 1);
        hasDisplay = hasDisplay || group == displayGroup;
        hits.append({m.capturedStart(), m.capturedEnd(), group, nullptr});
    }
    QString out;
    out.reserve(text.size() + 256);
    qsizetype last = 0;
    for (const Hit& h : hits) {
        out += QStringView(text).mid(last, h.start - last);
        if (h.group == tagGroup) {
            out += *h.value;
        } else if (h.group == closeGroup) {
            // The parameter is added only to a page without one, so a page that is rewritten again
            // does not collect a second copy: the one from the first run is matched and replaced.
            if (!hasDisplay && displayGroup > 0)
                out += applet[displayGroup - 1].value;
            out += QStringView(text).mid(h.start, h.end - h.start);
        } else {
            out += applet[h.group - 1].value;
        }
        last = h.end;
    }
    out += QStringView(text).mid(last);
    return out;
}

// Rewrites the file in place with the present TagTable. Answers 0, or -1 when reading or writing
// failed, which has then been shown already; a failed read writes nothing.
int dEGGBrowse::RewritePageFile(const QString& path) {
    QString text;
    if (!readPage(path, text))
        return -1;
    text = RewriteText(text);
    return writePage(path, text) ? 0 : -1;
}

// ---- find and replace ----

void dEGGBrowse::ResetFind() {
    // Starts a new round: -1 means that no hit is known yet, and the search begins behind the
    // selection, or at the cursor when nothing is selected.
    FindFirstHit = -1;
    FindWrapped = false;
    FindStart = m_source->textCursor().selectionEnd();
}

// Compared exactly, so "Egg" and "egg" are two entries. The list lives in the combo box and
// reaches the next window through unloadCleanup.
void dEGGBrowse::AddSearchHistory(const QString& text) {
    for (int i = 0; i < m_search->count(); ++i)
        if (m_search->itemText(i) == text)
            return;
    m_search->addItem(text);
}

// Replaces the selected hit if asked to, then selects the next one. False means a hit is selected
// and the round goes on, true that the round has ended and its message was shown. FindStart,
// FindFirstHit and FindWrapped carry the round from one call to the next.
bool dEGGBrowse::FindNext(bool replace, const QString& search, const QString& replacement) {
    QTextDocument::FindFlags flags;
    if (m_whole->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (m_case->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    // Nothing is replaced before a hit of this round is selected, so the first replace after a
    // reset only finds.
    if (replace && FindFirstHit != -1) {
        QTextCursor c = m_source->textCursor();
        const int start = c.selectionStart();
        const int length = c.selectionEnd() - start;
        c.insertText(replacement);
        // The search goes on after the inserted text, so a replacement holding the
        // search text is never found again; a replacement before the first hit moves it.
        FindStart = start + int(replacement.size());
        // The first hit is kept as a position, and a text changed before it shifts it. With the
        // first hit at 50, replacing three characters at 10 by five moves it to 52.
        if (start < FindFirstHit)
            FindFirstHit += int(replacement.size()) - length;
        m_source->setFocus();
    }
    for (;;) {
        const QTextCursor found = m_source->document()->find(search, FindStart, flags);
        if (!found.isNull()) {
            m_source->setFocus();
            m_source->setTextCursor(found);
            const int s = found.selectionStart();
            // With the first hit at 50, a search that has gone back to the top still takes a hit
            // at 10 and ends on reaching 50.
            if (FindWrapped && s >= FindFirstHit)
                break;
            if (FindFirstHit == -1)
                FindFirstHit = s;
            FindStart = found.selectionEnd();
            return false;
        }
        if (FindWrapped)
            break;
        // The search goes back to the top once in a round; the next miss after that ends it.
        FindWrapped = true;
        FindStart = 0;
    }
    MsgBox::show(QStringLiteral("検索が終了しました"), MsgBox::vbInformation, QApplication::applicationName(), this);
    m_source->setFocus();
    // Without the reset the next press would still count as wrapped and could end at once.
    ResetFind();
    return true;
}

namespace {

// Whether the find (and, for a replace, the replace) text is filled in; says which is missing.
bool findTextsGiven(const QString& search, const QString* replace, QWidget* parent) {
    // A null replacement means a plain search. An empty one is refused, so replacing cannot be
    // used to delete the hits.
    if (search.isEmpty()) {
        MsgBox::show(QStringLiteral("検索する文字列を指定してください"), MsgBox::vbExclamation, kTitle, parent);
        return false;
    }
    if (replace != nullptr && replace->isEmpty()) {
        MsgBox::show(QStringLiteral("置換する文字列を指定してください"), MsgBox::vbExclamation, kTitle, parent);
        return false;
    }
    return true;
}

} // namespace

void dEGGBrowse::pbSearch_Click() {
    const QString search = m_search->currentText();
    if (!findTextsGiven(search, nullptr, this))
        return;
    FindNext(false, search, QString());
    AddSearchHistory(search);
}

void dEGGBrowse::pbReplace_Click() {
    const QString search = m_search->currentText();
    const QString replace = m_replace->text();
    if (!findTextsGiven(search, &replace, this))
        return;
    // Replaces the hit that is selected and goes on to the next, so each press shows the user what
    // the following press will change.
    FindNext(true, search, m_replace->text());
    AddSearchHistory(search);
}

void dEGGBrowse::pbReplaceAll_Click() {
    const QString search = m_search->currentText();
    const QString replace = m_replace->text();
    if (!findTextsGiven(search, &replace, this))
        return;
    if (MsgBox::show(QStringLiteral("一致する文字を全て置換します。よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbOK)
        return;
    // Each pass replaces the hit that the pass before it selected; the first may only find one.
    // FindNext goes back to the top once at most and ends the round there, which ends the loop and
    // shows a single closing message.
    for (;;) {
        const bool finished = FindNext(true, search, m_replace->text());
        AddSearchHistory(search);
        if (finished)
            break;
    }
}

// ---- pattern test ----

void dEGGBrowse::AppendTestResult(const QString& line) {
    QString text = m_result->toPlainText();
    // Keeps the box from growing without end: beyond 16000 characters the first 9999 are dropped,
    // so 16500 shrink to 6501 before the new line is added.
    if (text.size() > 16000)
        text = text.mid(9999);
    text += line + QStringLiteral("\r\n");
    m_result->setPlainText(text);
    // The text was set anew, which puts the cursor at the top; moving it to the end keeps the
    // latest line in view.
    m_result->moveCursor(QTextCursor::End);
}

// Runs the typed pattern over the source box and lists every match with its captured parts. With
// either box empty it does nothing.
void dEGGBrowse::RunPatternTest() {
    const QString source = m_source->toPlainText();
    const QString pattern = m_pattern->toPlainText();
    if (source.isEmpty() || pattern.isEmpty())
        return;
    // The same options as compiled() uses, so a pattern behaves here as it would in a rewrite.
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    if (!re.isValid()) {
        MsgBox::show(QStringLiteral("5017\r\n") + re.errorString(), MsgBox::vbCritical, QApplication::applicationName(), this);
        return;
    }
    // An empty line sets this run apart from the one before.
    AppendTestResult(QString());
    AppendTestResult(QStringLiteral("Match? ") + (re.match(source).hasMatch() ? QStringLiteral("True") : QStringLiteral("False")));
    for (auto it = re.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The position is a character offset from 0 in the source text, padded to four digits:
        // offset 12 shows as "(0012)".
        AppendTestResult(QStringLiteral("MatchLine (") + QStringLiteral("%1").arg(m.capturedStart(), 4, 10, QLatin1Char('0'))
                         + QStringLiteral(") ") + m.captured(0));
        // Captured parts are counted from 0 in the output, so the first pair of brackets is
        // "SubMatch? (0)".
        for (int i = 1; i <= re.captureCount(); ++i)
            AppendTestResult(QStringLiteral("SubMatch? (") + QString::number(i - 1) + QStringLiteral(") ") + m.captured(i));
    }
}

bool dEGGBrowse::eventFilter(QObject* watched, QEvent* event) {
    // A click puts the cursor somewhere else, so the running search round is dropped and the next
    // one starts from there.
    if (watched == m_source->viewport() && m_sourceClicks.isClick(watched, event))
        ResetFind();
    if (watched == m_pattern && event->type() == QEvent::KeyPress) {
        // Only Enter as KeyPress hears it (13) runs the test: not Ctrl+Enter (10), nor
        // Alt+Enter, which reaches no KeyPress.
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && VbKeys::charCode(k) == VbKeys::AsciiReturn) {
            RunPatternTest();
            // The key is used up here, so Enter adds no line break to the pattern.
            return true;
        }
    }
    if (watched == m_status && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // All three keys have to be held, and the source bar has to be on, which is so only in the
        // source mode.
        if (m->button() == Qt::RightButton && (m->modifiers() & all) == all && m_sourceBar->isVisibleTo(this))
            tool(QStringLiteral("ID_RegExp"))->setVisible(!tool(QStringLiteral("ID_RegExp"))->isVisible());
    }
    return QDialog::eventFilter(watched, event);
}

// ---- closing ----

void dEGGBrowse::closeEvent(QCloseEvent* event) {
    // Runs ahead of the base class, so the window's place is read while it is still open.
    unloadCleanup();
    QDialog::closeEvent(event);
}

void dEGGBrowse::unloadCleanup() {
    // closeEvent, OpenDlg and the destructor can all come here; only the first call does the work.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Symbol = -1;
    SysLib::SaveWindowPos(this, kWindowEntry);
    // The box was filled from this list when the window was built, so the list is emptied first;
    // appending would double the old entries.
    SearchHistory().clear();
    for (int i = 0; i < m_search->count(); ++i)
        SearchHistory() << m_search->itemText(i);
    // Removes the work copies, also after a save, since Save leaves these two paths on the copies
    // and not on the slot's files.
    for (const QString& f : {ImportEggPath, ImportPagePath})
        if (!f.isEmpty() && QFileInfo::exists(AppEnv::nativePath(f)))
            QFile::remove(AppEnv::nativePath(f));
}
