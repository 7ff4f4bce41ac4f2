// The compose window: its controls, the set-up of the three modes, the automatic
// backup's name and lock, LoadModal and closing with the save question.

#include "mail/compose/fMailSend.h"
#include "platform/controls/ViewButtons.h"

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_text.h"

#include <QAction>
#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QKeySequence>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/input/cTabOrder.h"
#include "core/input/mTextBoxAPI.h"
#include "core/os/mGuid.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/WindowFrame.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "mail/fMailMast.h"
#include "mail/fMailMast_preview.h"
#include "platform/controls/InputText.h"
#include "platform/controls/PanesAndBands.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"

namespace {


// The menu bar: heading id and caption, then its entries (id, caption; "-" a separator,
// a caption starting with ">" a sub-popup whose entries follow until "<").
struct MenuEntry {
    // The id is read as Latin-1 and the caption as UTF-8, so an id must stay plain ASCII.
    const char* id;
    const char* caption;
};
// The order is the structure: an entry goes into whatever popup is open when buildUi reaches it.
// ID_FONT opens a sub-popup, the three sizes go into it, and "<" leads back, so ID_HEADER lands in
// the ID_APPEAR menu again.
const MenuEntry kMenus[] = {
    {"ID_FILE", "ファイル(&F)"},          {"ID_MAIL_SEND", "送信(&S)"},     {"-", ""},
    {"ID_MAIL_PROPERTY", "プロパティ"},   {"-", ""},                       {"ID_PRINT", "印刷"},
    {"-", ""},                            {"ID_DELETE", "削除"},            {"-", ""},
    {"ID_BACKUP", "常にバックアップを取る"}, {"-", ""},                    {"ID_CLOSE", "閉じる"},
    {"ID_INSERT", "挿入(&I)"},            {"ID_ADD_FILE", "ファイルの追加"}, {"-", ""},
    {"ID_TEMPLATE", "ひな形"},            {"ID_SIGN", "署名"},
    {"ID_TOOLMENU", "ツール(&T)"},        {"ID_REQUEST_OPEN_CONFIRM", "開封確認メッセージの要求"},
    {"ID_APPEAR", "表示(&E)"},            {"ID_FONT", ">フォント"},         {"ID_FONT_LARGE", "大"},
    {"ID_FONT_MIDDLE", "中"},             {"ID_FONT_SMALL", "小"},          {"<", ""},
    {"ID_HEADER", "ヘッダの表示"},        {"-", ""},                       {"ID_HTML_BODY", "HTML本文"},
    {"ID_TEXT_BODY", "TEXT本文"},         {"ID_NON_HEADER", "ヘッダの非表示"},
    {"ID_WRITE_WAY", "書式(&O)"},         {"ID_TEXT", "テキスト形式"},      {"ID_HTML", "HTML形式"},
    {"ID_TOOL", "ツール"},
};
// What makes an entry of kMenus a heading is its id standing here. A new menu needs both places;
// otherwise its heading becomes a plain tool at the end of the menu before it.
const char* const kHeadings[] = {"ID_FILE", "ID_INSERT", "ID_TOOLMENU", "ID_APPEAR", "ID_WRITE_WAY", "ID_TOOL"};

// The button band, left to right ("-" a separator); tools already in a menu stand in both.
const MenuEntry kButtons[] = {
    {"ID_MAIL_SEND", ""},          {"ID_MAIL_RETURN", "返信(&R)"}, {"ID_MAIL_ALL_RETURN", "全員に返信(&A)"},
    {"ID_MAIL_TRANSPORT", "転送(&W)"}, {"-", ""},                   {"ID_PRINT", ""},
    {"ID_SIGN", ""},               {"ID_ADD_FILE", ""},             {"ID_PROPERTY", "重要度"},
    {"ID_PIN", "フラグ"},          {"-", ""},                       {"ID_DELETE", ""},
    {"-", ""},                     {"ID_MOVE_UP", "上に移動"},      {"ID_MOVE_DOWN", "下に移動"},
    {"-", ""},                     {"ID_FONT_COLOR", "フォントの色"}, {"-", ""},
    {"ID_FONT_BOLD", "太字"},      {"ID_FONT_ITALIC", "斜体"},      {"ID_FONT_UNDERLINE", "下線"},
};

// Two-state tools and their exclusive group (none: a switch of its own).
const char* const kTwoState[][2] = {{"ID_PROPERTY", ""},  {"ID_PIN", ""},           {"ID_REQUEST_OPEN_CONFIRM", ""},
                                    {"ID_TEXT", "書式"},  {"ID_HTML", "書式"},       {"ID_FONT_LARGE", "フォントサイズ"},
                                    {"ID_FONT_MIDDLE", "フォントサイズ"}, {"ID_FONT_SMALL", "フォントサイズ"},
                                    {"ID_BACKUP", ""}};

// ID_MAIL_RETURN also takes Ctrl+Shift+R, which answers everybody.
const char* const kShortcuts[][2] = {{"ID_PRINT", "Ctrl+P"}, {"ID_MAIL_RETURN", "Ctrl+R"}, {"ID_MAIL_TRANSPORT", "Ctrl+F"}};

// The lock is a file of its own beside the backup (name.rl gives name.rl.lock), so holding it does
// not get in the way of writing the backup.
QString lockPathOf(const QString& backup) { return AppEnv::nativePath(backup) + QStringLiteral(".lock"); }

} // namespace

fMailSend::fMailSend(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fMailSend"));
    // The window frees itself once it is closed, so nobody may keep using a plain pointer to it
    // after that; LoadModal counts on the destroyed signal this brings.
    setAttribute(Qt::WA_DeleteOnClose);
    m_linkTimer.setSingleShot(true);
    buildUi();
}

// Covers a window that is destroyed without passing through UnloadCleanUp; after a normal close
// the lock is already gone and this does nothing.
fMailSend::~fMailSend() { releaseBackupLock(); }

void fMailSend::registerWindow() {
    WindowRegistry::registerFactory<fMailSendRequest>(
        [](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
            auto* w = new fMailSend;
            // The start values must be in place before Form_Load, because the set-up picks
            // controls, mode and backup file from them.
            w->applyStartValues(r);
            if (r.Modal) {
                // After LoadModal the window may already be deleted, so w is not touched again.
                // The result goes out through the caller's pointer, which may be null and
                // otherwise must stay valid during the whole modal run.
                const bool sent = w->LoadModal();
                if (r.Sent)
                    *r.Sent = sent;
                return nullptr;
            }
            w->Form_Load();
            return w;
        });
}

// Copies the request field by field; a field added to the request has no effect on the window
// until it gets its line here.
void fMailSend::applyStartValues(const fMailSendRequest& r) {
    Mode = r.Mode;
    MailSendType = r.MailSendType;
    FixedSendTo = r.FixedSendTo;
    ToList = r.ToList;
    ToListMode = r.ToListMode;
    CcList = r.CcList;
    BccList = r.BccList;
    Subject = r.Subject;
    Body = r.Body;
    Attachments = r.Attachments;
    AttachmentList = r.AttachmentList;
    ReadMailData = r.ReadMailData;
    GOID = r.GOID;
    DeleteFile = r.DeleteFile;
    AddBody = r.AddBody;
    SearchWords = r.SearchWords;
    OpenCounts = r.OpenCounts;
    MailState = r.MailState;
    CallMode = r.CallMode;
    OwnerVisibleMode = r.OwnerVisibleMode;
    AttechmentsCount = r.AttechmentsCount;
    AllSendMode = r.AllSendMode;
    CallCustMast = r.CallCustMast;
    CallAgentMast = r.CallAgentMast;
    CallMailSrch = r.CallMailSrch;
    m_opener = r.OpenerWindow;
    OpenNonReadMail = r.OpenNonReadMail;
    KeltoMailerOnly = r.KeltoMailerOnly;
    IsToSendMail = r.IsToSendMail;
    isEachSend = r.isEachSend;
}

// Runs from the constructor, before any start value is known. It therefore builds the controls for
// all the modes, leaves the optional ones hidden, and lets SetUpWindow and ApplyModeLayout decide
// what is shown.
void fMailSend::buildUi() {
    m_toolBar = new ToolBar(QStringLiteral("ssToolBar"), this);
    QString heading;
    QString popup;
    for (const MenuEntry& e : kMenus) {
        const QString id = QString::fromLatin1(e.id);
        const QString caption = QString::fromUtf8(e.caption);
        if (std::find_if(std::begin(kHeadings), std::end(kHeadings), [&](const char* h) { return id == QLatin1String(h); }) !=
            std::end(kHeadings)) {
            m_toolBar->addMenuHeading(id, caption);
            // heading remembers the menu and popup the place where entries go; they differ only
            // while a sub-popup is open.
            heading = popup = id;
        } else if (id == u"-") {
            m_toolBar->addSeparator(popup);
        } else if (id == u"<") {
            // The way back leads straight to the menu and not to an enclosing popup, so the table
            // can nest just one level deep.
            popup = heading;
        } else if (caption.startsWith(u'>')) {
            m_toolBar->addSubPopup(popup, id, caption.mid(1));
            popup = id;
        } else {
            m_toolBar->addTool(popup, id, caption);
        }
    }
    // This loop must follow the menu loop. An id that already has a tool puts the same QAction
    // into the band, so enabling, checking or hiding it acts on menu and button at once; only
    // unknown ids become new buttons.
    for (const MenuEntry& e : kButtons) {
        const QString id = QString::fromLatin1(e.id);
        if (id == u"-")
            m_toolBar->addBandSeparator();
        else if (QAction* both = m_toolBar->tool(id))
            m_toolBar->band()->addAction(both);
        else
            m_toolBar->addButton(id, QString::fromUtf8(e.caption));
    }
    // A heading without entries ("ツール" holds none) takes no place in the menu bar, so
    // the bar shows one ツール menu; its tool stays for the writing states.
    for (const char* h : kHeadings)
        if (QAction* heading = m_toolBar->tool(QString::fromLatin1(h)); heading && heading->menu() && heading->menu()->isEmpty())
            heading->setVisible(false);
    // Comes after both loops because the tools it switches must exist: ID_PROPERTY and ID_PIN are
    // made by the band, the others by the menus.
    for (const auto& t : kTwoState)
        m_toolBar->setTwoState(QString::fromLatin1(t[0]), QString::fromUtf8(t[1]));
    for (const auto& t : kShortcuts)
        m_toolBar->tool(QString::fromLatin1(t[0]))->setShortcut(QKeySequence(QString::fromLatin1(t[1])));
    // Must stand after the shortcut loop: setting shortcuts replaces an action's whole list, so
    // the loop's single Ctrl+R would otherwise wipe out the second key.
    m_toolBar->tool(QStringLiteral("ID_MAIL_RETURN"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+R")), QKeySequence(QStringLiteral("Ctrl+Shift+R"))});
    watchReplyKey();
    m_toolBar->tool(QStringLiteral("ID_PIN"))->setToolTip(QStringLiteral("フラグ"));
    setMenuBar(m_toolBar->menuBar());
    m_toolBar->tool(QStringLiteral("ID_PROPERTY"))->setToolTip(QStringLiteral("重要度：高"));
    m_toolBar->tool(QStringLiteral("ID_ADD_FILE"))->setToolTip(QStringLiteral("ファイルを追加します。"));
    addToolBar(m_toolBar->band());
    connect(m_toolBar, &ToolBar::toolClick, this, &fMailSend::onToolClick);

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frmMailSend"));
    auto* column = new QVBoxLayout(frame);
    auto* propertyRow = new QHBoxLayout;
    m_property = new QLabel(frame);
    m_property->setObjectName(QStringLiteral("pnlProperty"));
    m_property->setVisible(false);
    // White on grey; black on cream while the pointer is over the bar.
    m_property->setAutoFillBackground(true);
    m_property->setStyleSheet(QStringLiteral("QLabel#pnlProperty { color: #FFFFFF; background-color: #808080; }"
                                             "QLabel#pnlProperty:hover { color: #000000; background-color: #FEF4CD; }"));
    m_property->setAttribute(Qt::WA_Hover);
    m_downLoad = new QPushButton(QStringLiteral("　画像及びリンクのダウンロード"), frame);
    m_downLoad->setObjectName(QStringLiteral("pbDownLoad"));
    m_downLoad->setVisible(false);
    connect(m_downLoad, &QPushButton::clicked, this, &fMailSend::DownLoadClick);
    propertyRow->addWidget(m_property, 1);
    propertyRow->addWidget(m_downLoad);
    column->addLayout(propertyRow);
    // Every caption stands in the first column of its frame's grid, one width for all
    // (the widest caption's), so that the captions and their boxes line up from row to
    // row although each frame has its own layout.
    const auto captionGrid = [](QWidget* owner) {
        auto* g = new QGridLayout(owner);
        g->setContentsMargins(0, 0, 0, 0);
        g->setColumnStretch(1, 1);
        return g;
    };
    // The sender line of a read mail and the sender list of a mail written from one of
    // several accounts each have their frame above the address frame; at most one of
    // them is shown (ApplyModeLayout).
    m_fromFrame = new QWidget(frame);
    m_fromFrame->setObjectName(QStringLiteral("frmFrom"));
    auto* fromGrid = captionGrid(m_fromFrame);
    m_from = new QLineEdit(m_fromFrame);
    m_from->setObjectName(QStringLiteral("txtFrom"));
    m_from->installEventFilter(this);
    m_from->setReadOnly(true);
    auto* fromCaption = new QLabel(QStringLiteral("差出人："), m_fromFrame);
    fromCaption->setObjectName(QStringLiteral("pbFrom"));
    fromGrid->addWidget(fromCaption, 0, 0);
    fromGrid->addWidget(m_from, 0, 1);
    column->addWidget(m_fromFrame);
    m_senderFrame = new QWidget(frame);
    m_senderFrame->setObjectName(QStringLiteral("frmSender"));
    m_senderFrame->setVisible(false);
    auto* senderGrid = captionGrid(m_senderFrame);
    m_sender = new QComboBox(m_senderFrame);
    m_sender->setObjectName(QStringLiteral("cmbSender"));
    auto* senderCaption = new QLabel(QStringLiteral("差出人："), m_senderFrame);
    senderCaption->setObjectName(QStringLiteral("pbSender"));
    senderGrid->addWidget(senderCaption, 0, 0);
    senderGrid->addWidget(m_sender, 0, 1);
    column->addWidget(m_senderFrame);

    auto* normal = new QWidget(frame);
    normal->setObjectName(QStringLiteral("frmNormal"));
    auto* grid = captionGrid(normal);
    const auto edit = [&](const char* name) {
        auto* e = new QLineEdit(normal);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        PanesAndBands::setTakesDrops(e);  // a dropped file is attached
        return e;
    };
    m_sendTo = edit("txtSendTo");
    m_cc = edit("txtCc");
    m_bcc = edit("txtBcc");
    m_subject = edit("txtSubject");
    // The subject's LostFocus: a menu, a box or another window taking the focus is no leaving.
    InputText::followFocus(m_subject, {}, [this] {
        if (Mode == 1)
            return;
        CheckMobileLimits();
        setWindowTitle((m_subject->text().isEmpty() ? QStringLiteral("無題") : m_subject->text()) +
                       QStringLiteral("　- メッセージ （テキスト形式）"));
    });
    auto* toButton = new QPushButton(QStringLiteral("宛先："), normal);
    toButton->setObjectName(QStringLiteral("pbSelectCust"));
    grid->addWidget(toButton, 0, 0);
    grid->addWidget(m_sendTo, 0, 1);
    auto* ccButton = new QPushButton(QStringLiteral("CC："), normal);
    ccButton->setObjectName(QStringLiteral("pbCC"));
    grid->addWidget(ccButton, 1, 0);
    grid->addWidget(m_cc, 1, 1);
    auto* bccButton = m_bccButton = new QPushButton(QStringLiteral("BCC："), normal);
    bccButton->setObjectName(QStringLiteral("pbBCC"));
    grid->addWidget(bccButton, 2, 0);
    grid->addWidget(m_bcc, 2, 1);
    connect(toButton, &QPushButton::clicked, this, [this] { OpenAddressBook(QStringLiteral("VsTo")); });
    connect(ccButton, &QPushButton::clicked, this, [this] { OpenAddressBook(QStringLiteral("VsCc")); });
    connect(bccButton, &QPushButton::clicked, this, [this] { OpenAddressBook(QStringLiteral("VsBcc")); });
    // The subject's caption is a button like the address captions; it takes the user to
    // the subject box.
    auto* subjectButton = new QPushButton(QStringLiteral("件名："), normal);
    subjectButton->setObjectName(QStringLiteral("pbSubject"));
    grid->addWidget(subjectButton, 3, 0);
    grid->addWidget(m_subject, 3, 1);
    connect(subjectButton, &QPushButton::clicked, this, [this] { m_subject->setFocus(Qt::OtherFocusReason); });
    column->addWidget(normal);

    m_attachFrame = new QWidget(frame);
    m_attachFrame->setObjectName(QStringLiteral("frmAtteStation"));
    auto* attachRow = captionGrid(m_attachFrame);
    auto* attachButton = new QPushButton(QStringLiteral("添付："), m_attachFrame);
    attachButton->setObjectName(QStringLiteral("pbAtteStation"));
    connect(attachButton, &QPushButton::clicked, this, &fMailSend::AddAttachmentByDialog);
    m_addressButtons = {toButton, ccButton, bccButton, attachButton};
    m_attach = new QListWidget(m_attachFrame);
    m_attach->setObjectName(QStringLiteral("lstvw"));
    ViewButtons::setListView(m_attach);
    m_attach->setViewMode(QListView::ListMode);
    m_attach->setFlow(QListView::LeftToRight);
    m_attach->setWrapping(true);
    m_attach->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Keys reach the list itself while mouse and drop events reach its viewport, so the filter is
    // needed on both; the same holds for the body box below.
    m_attach->installEventFilter(this);
    m_attach->viewport()->installEventFilter(this);
    m_attach->setAcceptDrops(true);
    connect(m_attach, &QListWidget::itemDoubleClicked, this, &fMailSend::OpenAttachment);
    attachRow->addWidget(attachButton, 0, 0);
    attachRow->addWidget(m_attach, 0, 1);
    int captionWidth = 0;
    const QList<QWidget*> captions{fromCaption, senderCaption, toButton, ccButton, bccButton, subjectButton, attachButton};
    for (QWidget* caption : captions)
        captionWidth = qMax(captionWidth, caption->sizeHint().width());
    for (QWidget* caption : captions)
        caption->setMinimumWidth(captionWidth);
    m_attachFrame->setVisible(false);
    column->addWidget(m_attachFrame);

    m_body = new QTextEdit(frame);
    m_body->setObjectName(QStringLiteral("txtBody"));
    m_body->setAcceptRichText(false);
    m_body->installEventFilter(this);
    m_body->viewport()->installEventFilter(this);
    PanesAndBands::setTakesDrops(m_body);
    m_body->viewport()->setMouseTracking(true);  // the finger over a marked link
    // Runs for typed text and for text set by code. In Mode 1 the links are marked again. In the
    // other modes a change is backed up and noted as "2", but only once m_tag has a value: while
    // SetUpWindow is still filling the box it is empty, and the set-up's own text does not count
    // as a change.
    connect(m_body, &QTextEdit::textChanged, this, [this] {
        m_info->setText(mTextBoxAPI::GetCaretInfoText(m_body));
        if (Mode == 1) {
            MarkBodyLinks();
        } else if (!m_tag.isEmpty()) {
            WriteAutoBackup();
            m_tag = QStringLiteral("2");
        }
        if (MobileBodyOver())
            showMobileNotice(QStringLiteral("本文文字数オーバー"));
    });
    auto* bodyRow = new QWidget(frame);
    auto* bodyLayout = new QHBoxLayout(bodyRow);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_body, 1);
    m_browser = new MailPreviewBrowser(bodyRow);
    m_browser->setObjectName(QStringLiteral("wbBro"));
    m_browser->setVisible(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { OpenLink(url.toString()); });
    bodyLayout->addWidget(m_browser, 1);
    // This box and m_replyTo stay hidden and are not put into the row's layout, so they hold their
    // text without taking any room.
    m_webSource = new QTextEdit(bodyRow);
    m_webSource->setObjectName(QStringLiteral("txtWebSource"));
    m_webSource->setAcceptRichText(false);
    m_webSource->setVisible(false);
    m_replyTo = new QLineEdit(bodyRow);
    m_replyTo->setObjectName(QStringLiteral("txtReplyto"));
    m_replyTo->setVisible(false);
    m_headerColumn = new QWidget(bodyRow);
    auto* headerLayout = new QVBoxLayout(m_headerColumn);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    auto* headerTop = new QHBoxLayout;
    auto* headerPanel = new QLabel(QStringLiteral("ヘッダ情報"), m_headerColumn);
    headerPanel->setObjectName(QStringLiteral("pnlHeader"));
    auto* headerClose = new QPushButton(QStringLiteral("×"), m_headerColumn);
    headerClose->setObjectName(QStringLiteral("pbHeaderClose"));
    headerClose->setToolTip(QStringLiteral("ヘッダ表示を終了します。"));
    connect(headerClose, &QPushButton::clicked, this, &fMailSend::HideHeaderPane);
    headerTop->addWidget(headerPanel, 1);
    headerTop->addWidget(headerClose);
    headerLayout->addLayout(headerTop);
    m_header = new QTextEdit(m_headerColumn);
    m_header->setObjectName(QStringLiteral("txtHeader"));
    m_header->setReadOnly(true);
    m_header->setAcceptRichText(false);
    headerLayout->addWidget(m_header, 1);
    bodyLayout->addWidget(m_headerColumn, 1);
    m_headerColumn->setVisible(false);
    column->addWidget(bodyRow, 1);
    // The caret also moves without a change of text, by arrow keys or a click, which textChanged
    // would miss.
    connect(m_body, &QTextEdit::cursorPositionChanged, this,
            [this] { m_info->setText(mTextBoxAPI::GetCaretInfoText(m_body)); });
    // Typed, pasted or dropped: the address boxes lose every "|", "'" and "[", the
    // subject every "|" and "'", with the caret kept.
    connect(m_subject, &QLineEdit::textChanged, this, [this] { mShellKt::StripForbiddenChars(m_subject, 1); });
    // textEdited fires for the user's input and not for setText, so the subject put in by the
    // set-up does not make the mail count as changed.
    connect(m_subject, &QLineEdit::textEdited, this, [this] { m_tag = QStringLiteral("2"); });
    // textChanged also fires for text set by code, so recipients filled in by the program are
    // stripped and tagged just like typed ones.
    for (QLineEdit* box : {m_sendTo, m_cc, m_bcc})
        connect(box, &QLineEdit::textChanged, box, [box] {
            mShellKt::StripForbiddenChars(box, 0);
            box->setProperty("Tag", QStringLiteral("1"));
        });
    m_sender->installEventFilter(this);
    m_sender->setAcceptDrops(true);
    setCentralWidget(frame);
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("stBar"));
    m_stateIcon = new QLabel(bar);
    m_stateIcon->setObjectName(QStringLiteral("ERR"));
    m_stateIcon->setPixmap(MsgBox::iconPicture(MsgBox::vbCritical).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_stateIcon->setVisible(false);
    m_state = new QLabel(bar);
    m_state->setObjectName(QStringLiteral("STATE"));
    m_info = new QLabel(bar);
    m_info->setObjectName(QStringLiteral("INFOMATION"));
    bar->addWidget(m_stateIcon);
    bar->addWidget(m_state, 1);
    bar->addWidget(m_info, 2);
    setStatusBar(bar);
}

// Shows the window and waits in a local event loop until it closes. closeEvent reports the result
// through modalClosed; if the window is destroyed without that signal, the loop still ends and the
// result stays false.
bool fMailSend::LoadModal() {
    // Set before Form_Load, which then leaves the showing to this method and lets SetUpWindow
    // disable the flag tool.
    m_modal = true;
    Form_Load();
    // Modality must be set before show(); on a window that is already visible it would not take
    // effect.
    setWindowModality(Qt::ApplicationModal);
    // The window deletes itself when it closes; the loop and the result outlive it.
    QEventLoop loop;
    bool result = false;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(this, &fMailSend::modalClosed, &loop, [&result, &loop](bool r) {
        result = r;
        loop.quit();
    });
    show();
    loop.exec();
    // Only the local result is read here, since this object may no longer exist once the loop has
    // ended.
    return result;
}

// Makes the helper objects, runs SetUpWindow and, for a window that is not modal, shows it. An
// error in the set-up ends in a message box here and does not reach the caller.
void fMailSend::Form_Load() {
    m_smtp = std::make_unique<SmtpClient>();
    m_pop = std::make_unique<Pop3Client>();
    m_tabOrder = std::make_unique<cTabOrder>();
    WaitPointer wait;
    try {
        SetUpWindow();
        // The wait pointer is given back before the window or a message box appears, so the user
        // does not meet it there.
        wait.release();
        if (!m_modal)
            show();
    } catch (const AppError& e) {
        // A broken set-up leaves m_tag empty, and closeEvent refuses to close in that state. The
        // value "1" lets the window close again, without the save question.
        m_tag = QStringLiteral("1");
        wait.release();
        MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    } catch (const std::exception& e) {
        m_tag = QStringLiteral("1");
        wait.release();
        MsgBox::show(QStringLiteral("ErrNumber：0\r\nErrDescription：%1").arg(QString::fromStdString(e.what())),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

// Brings the window into its mode: folders, skin and position first, then the layout and settings,
// then the mail's texts and attachments, and last the backup lock and the first backup. m_tag
// stays empty until the final line, which keeps the window from closing and the body from being
// backed up halfway through.
void fMailSend::SetUpWindow() {
    // Must be read first: further down an empty DeleteFile is given a new name, and a reopened
    // backup could no longer be told from a new mail.
    const bool reopened = !DeleteFile.isEmpty();
    // The databases stay open from the first step that needs each until the set-up ends.
    ldb::Database mailDb, mainDb;
    m_sysMail = AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini");
    // The store number is part of the folder name, so each store has its own mail tree; a number
    // "3" would give "mail3\".
    m_mailFolder = QStringLiteral("mail") + StoreTables::SelectNumber() + QStringLiteral("\\");
    MakeMailFolders();
    ApplySkin();
    m_attach->clear();
    SetTabOrder();
    PlaceWindow();
    // The window's screen fixed where it now stands: the body is laid out before the first
    // show, and until then Qt looks the screen up from the window's place at every step
    // of the layout that asks for its resolution.
    if (!windowHandle())
        setScreen(screen());
    m_toolBar->setVisible(QStringLiteral("ID_NON_HEADER"), false);
    const auto storedMailExists = [this] { return !ReadMailData.isEmpty() && QFileInfo(AppEnv::nativePath(ReadMailData)).isFile(); };
    mShellKt::OpenMainDatabase(mailDb, true);
    ApplyModeLayout();
    const int autoDownLoad = ReadSettings(0);
    // A new GUID for each window keeps two open mails from writing to the same backup. The name is
    // used only when the caller gave no DeleteFile.
    const QString backupName = AppFolder() + m_mailFolder + QStringLiteral("未送信フォルダ\\") +
                               mGuid::CreateGuidString() + QStringLiteral(".rl");
    if (Mode != 0) {
        m_toolBar->setVisible(QStringLiteral("ID_HEADER"), true);
        m_toolBar->setVisible(QStringLiteral("ID_BACKUP"), false);
        m_toolBar->setVisible(QStringLiteral("ID_TOOLMENU"), false);
        if (MailState == 2 || MailState == 3)
            m_toolBar->setVisible(QStringLiteral("ID_PIN"), false);
        if (m_modal)
            m_toolBar->setEnabled(QStringLiteral("ID_PIN"), false);
        // Mode 2 is edited and needs a backup file; Mode 1 gets none here, so with an empty
        // DeleteFile no lock is taken either.
        if (Mode == 2) {
            m_toolBar->setVisible(QStringLiteral("ID_PRINT"), false);
            if (DeleteFile.isEmpty())
                DeleteFile = backupName;
        }
        if (storedMailExists())
            ShowStoredMail(ReadMailData, autoDownLoad);
    } else {
        // A new mail has nothing stored yet that could be deleted, flagged or shown with its
        // header, so these tools go.
        for (const char* id : {"ID_HTML_BODY", "ID_TEXT_BODY", "ID_DELETE", "ID_HEADER", "ID_PRINT", "ID_PIN"})
            m_toolBar->setVisible(QString::fromLatin1(id), false);
        m_toolBar->setEnabled(QStringLiteral("ID_MOVE_UP"), false);
        m_toolBar->setEnabled(QStringLiteral("ID_MOVE_DOWN"), false);
        if (DeleteFile.isEmpty())
            DeleteFile = backupName;
        ShowPresetRecipients();
        CheckMobileRecipients(ToList, CcList, BccList);
        m_subject->setText(Subject);
        m_body->setPlainText(Body);
        CheckMobileLimits();
        setWindowTitle((Subject.isEmpty() ? QStringLiteral("無題") : Subject) +
                       QStringLiteral("　- メッセージ （テキスト形式）"));
        if (m_sendTo->isReadOnly() != FixedSendTo)
            m_sendTo->setReadOnly(FixedSendTo);
        // For these kinds of mail the stored mail is shown after the start values are in the
        // boxes. The title is then read back from the subject box, because Subject may no longer
        // be what stands there.
        if ((MailSendType == 4 || MailSendType == 5 || MailSendType == 6 || (MailSendType == 3 && !ReadMailData.isEmpty())) &&
            storedMailExists()) {
            ShowStoredMail(ReadMailData, autoDownLoad);
            setWindowTitle(m_subject->text() + QStringLiteral(" - メッセージ"));
        }
        // The list wins over the joined text, which is split at each ";": "a.pdf;b.txt" gives two
        // files. A name that itself contains ";" therefore stays whole only in AttachmentList.
        if (!AttachmentList.isEmpty())
            AddAttachmentItems(AttachmentList);
        else if (!Attachments.isEmpty())
            AddAttachmentItems(Attachments.split(QLatin1Char(';')));
    }
    mShellKt::OpenMainDatabase(mainDb);
    // Waits until DeleteFile has its final value, and comes before the first backup so that the
    // file is locked by the time it is written.
    holdBackupLock();
    // The body the set-up put in is backed up as a typed change would be.
    backUpShownBody();
    // "1" stands for unchanged and "2" for changed. A reopened backup starts as changed, so
    // closing it asks about saving even if nothing is typed.
    m_tag = reopened ? QStringLiteral("2") : QStringLiteral("1");
}

// Needed because the body's change handler skips the backup while m_tag is empty. An empty body
// writes nothing, and neither does Mode 1.
void fMailSend::backUpShownBody() {
    if (Mode != 1 && !m_body->toPlainText().isEmpty())
        WriteAutoBackup();
}

void fMailSend::MakeMailFolders() {
    const QString base = AppFolder() + m_mailFolder;
    // mkpath makes missing parents too and accepts a folder that already exists, so this can run
    // each time a window opens.
    QDir().mkpath(AppEnv::nativePath(base));
    for (const char* sub : {"受信フォルダ", "送信済フォルダ", "未送信フォルダ", "迷惑メール", "削除済", "tmp"})
        QDir().mkpath(AppEnv::nativePath(base + QString::fromUtf8(sub)));
}

// Takes the text between the first "<" and the first ">": in "Shop <x>" they stand at 5 and 7,
// which gives the one character at 6. Without such a pair, or with ">" in front, the whole text is
// used; "<>" gives an empty text.
QString fMailSend::ExtractAddress(const QString& text) {
    QString out = text;
    const int open = text.indexOf(QLatin1Char('<'));
    const int close = text.indexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        out = text.mid(open + 1, close - open - 1);
    // Runs whether or not brackets were found, removing the characters that the address boxes
    // refuse as well.
    for (QChar c : {QLatin1Char('|'), QLatin1Char('\''), QLatin1Char('[')})
        out.remove(c);
    return out;
}

// Marks the backup as in use by this window. An earlier lock is released first, so the method can
// be called again after DeleteFile has changed.
void fMailSend::holdBackupLock() {
    releaseBackupLock();
    if (DeleteFile.isEmpty())
        return;
    m_backupLock = std::make_unique<QLockFile>(lockPathOf(DeleteFile));
    // Zero turns off ageing: a compose window may stay open for hours, and with a time limit
    // another process could take its lock for a left-over.
    m_backupLock->setStaleLockTime(0);
    // Does not wait. If the lock is held elsewhere the window goes on without one, and the null
    // pointer keeps releaseBackupLock from touching the other's lock.
    if (!m_backupLock->tryLock(0))
        m_backupLock.reset();
}

// Can be called any number of times; the destructor, holdBackupLock and UnloadCleanUp all do so.
void fMailSend::releaseBackupLock() {
    if (m_backupLock) {
        m_backupLock->unlock();
        m_backupLock.reset();
    }
}

void fMailSend::onToolClick(const QString& id) {
    if (m_sending)
        return; // a shortcut that reached a resting command while a mail goes out
    // Errors from any tool end here in a message box, because an exception must not travel through
    // Qt's event handling.
    try {
        dispatchTool(id);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumer：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("ErrNumer：0\r\nErrDescription：%1").arg(QString::fromStdString(e.what())),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

// Stores the mail as an .eml file among the unsent mails together with its list rows, and throws
// if either fails. Both callers are in the closing path and rely on that exception to keep the
// backup.
void fMailSend::SaveUnsentCopy() {
    SetMailSendData(true);
    cMailSend& send = *m_mailSend;
    // isHidden asks about the frame itself, whereas isVisible would also be false whenever the
    // window is not on screen. Without a shown list or a chosen entry, the account of
    // SetMailSendData stays.
    if (!m_senderFrame->isHidden() && m_sender->currentIndex() >= 0) {
        auto account = std::make_shared<cMailData>();
        account->GetMailInfo(qint16(m_sender->currentData().toInt()));
        send.SetClsMail(account);
    }
    send.KeltoMailerOnly = KeltoMailerOnly;
    send.SMTPDataGet();
    // An edited unsent mail keeps its identifier, so its file is replaced; any other mail gets a
    // new one and normally finds no earlier file.
    const QString identifier = Mode == 2 && !GOID.isEmpty() ? GOID : mGuid::CreateGuidString();
    const QString time = Clock::now().toString(QStringLiteral("hh:mm:ss"));
    const QString file = AppFolder() + m_mailFolder + QStringLiteral("未送信フォルダ\\") + identifier + QStringLiteral(".eml");
    // The file and its list rows are stored together: rows that fail take the new file
    // away again (no file that no list shows, none more per retry), and an edited mail
    // gets its earlier file back.
    const QString native = AppEnv::nativePath(file);
    // The message is written under a private name first, so the final name never holds a
    // half-written mail.
    const QString staged = ProcessFiles::privatePath(native);
    const QString earlier = ProcessFiles::privatePath(native + QStringLiteral(".old"));
    const bool hadFile = QFileInfo(native).isFile();
    const auto putBack = [&] {
        if (hadFile)
            ProcessFiles::replace(earlier, native);
    };
    // Clears the staged file and builds the error but leaves the throw to the caller, which may
    // first have to put the earlier file back.
    const auto refuse = [&] {
        QFile::remove(staged);
        return AppError(75, QStringLiteral("未送信メールを保存できませんでした。(%1)").arg(file),
                        QStringLiteral("fMailSend.SaveUnsentCopy"));
    };
    // The order of the conditions matters: the earlier file is moved aside only after the new one
    // has been written completely, so a failed write leaves it untouched.
    if (!m_smtp->Message().saveToFile(staged) || (hadFile && !ProcessFiles::replace(native, earlier)))
        throw refuse();
    if (!ProcessFiles::replace(staged, native)) {
        putBack();
        throw refuse();
    }
    try {
        send.SaveMailSendHistory(identifier, time, 2, Mode);
    } catch (...) {
        // The new file goes first to free the name for the earlier one; the rethrow then tells the
        // caller that nothing was saved.
        QFile::remove(native);
        putBack();
        throw;
    }
    // The earlier version is given up only now that both the file and its rows are stored.
    if (hadFile)
        QFile::remove(earlier);
    // The mail list window may not be open, in which case there is nothing to refresh.
    if (fMailMast* mast = fMailMast::instance())
        mast->RefreshList(-1);
}

// In the normal state the window with its frame is never smaller than 1000 x 700;
// maximised it takes the screen whatever its size.
void fMailSend::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Zero lifts the limit while the window is maximised or minimised; the next change back to
        // normal sets 1000 x 700 again.
        const bool free = isMaximized() || isMinimized();
        WindowFrame::setLeastOuterSize(this, free ? 0 : 1000, free ? 0 : 700);
    }
}

// Esc that no control of the window took closes it, as Esc in the boxes does.
void fMailSend::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Decides in steps whether the window may close: not while sending or still being set up, at once
// if it has already been cleaned up, and otherwise after saving or asking when the mail was
// changed. Each path that keeps the window returns before UnloadCleanUp, since that deletes the
// backup.
void fMailSend::closeEvent(QCloseEvent* event) {
    if (m_sending) {
        event->ignore(); // the window closes by itself once the mail went out
        return;
    }
    // A further close event after the clean-up is accepted at once, so the question, the clean-up
    // and the signal do not come twice.
    if (m_closed) {
        event->accept();
        return;
    }
    // A spontaneous event comes from the window system, such as the title bar's button, and counts
    // as not sent. A close() made by the program keeps the result that was set before.
    if (event->spontaneous())
        m_modalResult = false;
    // An empty m_tag means that SetUpWindow has not finished, and closing now would delete a
    // window that is still being filled.
    if (m_tag.isEmpty()) {
        event->ignore();
        return;
    }
    // At the session's end no question is asked: a changed mail is stored silently, and an error
    // goes to the log because a box could hold up the shutdown.
    if (m_sessionEnd && m_tag == QLatin1String("2") && (Mode == 0 || Mode == 2)) {
        try {
            SaveUnsentCopy();
        } catch (const std::exception& e) {
            Logger().ErrorOut(QStringLiteral("fMailSend.CloseAtSessionEnd"), 0, QString::fromStdString(e.what()), QString());
            // Nothing was stored: the automatic backup stays for the next start to offer.
            DeleteFile.clear();
        }
    } else if (m_tag == QLatin1String("2") && (Mode == 0 || Mode == 2)) {
        // A forced close offers no Cancel button, so the answer is either to save or to drop the
        // changes.
        const int buttons = (gblnMailForceClose ? MsgBox::vbYesNo : MsgBox::vbYesNoCancel) | MsgBox::vbExclamation;
        const int answer = MsgBox::show(QStringLiteral("変更を保存しますか？\r\n\r\n※Bccに追加している顧客情報は保存されません。"),
                                        buttons, QStringLiteral("メール作成保存"), this);
        if (answer == MsgBox::vbCancel) {
            // The flag is visible outside this window, so code that closes several windows can see
            // that this one stayed open. A failed save below sets it too.
            gblnMailCloseCancel = true;
            event->ignore();
            return;
        }
        // The answer No falls through to the clean-up, which removes the automatic backup together
        // with the changes.
        if (answer == MsgBox::vbYes) {
            try {
                SaveUnsentCopy();
            } catch (const AppError& e) {
                // The mail is not saved: the window and its backup stay.
                MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.number()).arg(e.description()),
                             MsgBox::vbCritical, QStringLiteral("メール作成保存"), this);
                gblnMailCloseCancel = true;
                event->ignore();
                return;
            } catch (const std::exception& e) {
                MsgBox::show(QStringLiteral("ErrNumber：0\r\nErrDescription：%1").arg(QString::fromStdString(e.what())),
                             MsgBox::vbCritical, QStringLiteral("メール作成保存"), this);
                gblnMailCloseCancel = true;
                event->ignore();
                return;
            }
        }
    }
    // The clean-up stands before the signal, so a caller waiting in LoadModal goes on only when
    // the files and the lock are gone.
    UnloadCleanUp();
    m_closed = true;
    emit modalClosed(m_modalResult);
    event->accept();
}

void fMailSend::CloseAtSessionEnd() {
    // Must be set before close(), which runs closeEvent at once and reads it there.
    m_sessionEnd = true;
    close();
}

// Reached only when the window really closes. It stores position and settings, then removes the
// temporary files, the attachment folder, the lock and finally the backup.
void fMailSend::UnloadCleanUp() {
    SysLib::SaveWindowPos(this, 16);
    WriteSettings(0);
    ToList.clear();
    CcList.clear();
    BccList.clear();
    m_pendingFiles.clear();
    for (const QString& f : std::as_const(m_tempFiles))
        QFile::remove(AppEnv::nativePath(f));
    m_tempFiles.clear();
    // The check matters: QDir takes an empty path as the current folder, and removeRecursively
    // would then be aimed at that.
    if (!m_attachFolder.isEmpty())
        QDir(AppEnv::nativePath(m_attachFolder)).removeRecursively();
    releaseBackupLock();
    // By now the mail is stored, unchanged or given up, so its backup is no longer needed. An
    // empty DeleteFile leaves the disk alone, which is how closeEvent keeps the backup after a
    // failed save at the session's end.
    if (!DeleteFile.isEmpty())
        QFile::remove(AppEnv::nativePath(DeleteFile));
}
