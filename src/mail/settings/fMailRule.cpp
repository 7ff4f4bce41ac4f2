// The options window: its controls, opening and closing.

#include "mail/settings/fMailRule.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/input/cEvents.h"
#include "mail/fMailToolsRequests.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/VbTextBox.h"
#include "platform/media/cMciVideo.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The box has no parent; the layout it is added to later hands it to its page, which then owns it.
// A maxLength of 0 means no limit is set here, either because none is needed or because
// StoredLength sets one instead.
VbTextBox* textBox(const char* name, int maxLength) {
    auto* box = new VbTextBox(QString::fromLatin1(name), nullptr);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// Like the other helpers here, returns a control without a parent, so the caller must add it to a
// layout. The name is set as the object name.
QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

VbCheckBox* check(const char* name, const QString& caption) {
    return new VbCheckBox(QString::fromLatin1(name), caption, nullptr);
}

// A label drawn as a sunken field. It serves as a caption beside an input, or, without a caption,
// as an output field that starts blank.
QLabel* panel(const char* name, const QString& caption = QString()) {
    auto* p = new QLabel(caption);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumHeight(22);
    return p;
}

} // namespace

void fMailRule::registerWindow() {
    WindowRegistry::registerFactory<fMailRuleRequest>(
        [](const FeatureRequest& from, const fMailRuleRequest& r) -> QWidget* {
            // The request's values go into the window before SubLoad, because SubLoad runs
            // Form_Load and fills the lists at once; set later, they would not be there for it.
            auto* window = new fMailRule;
            window->SysMail = r.SysMail;
            window->MailFolder = r.MailFolder;
            window->OwnerVisible = r.OwnerVisible;
            window->SubLoad(from.menu);
            return window;
        });
}

// Builds all controls and connects them but loads no data, which is left to SubLoad. The window
// can therefore be destroyed without having been loaded, and finishClose has to cope with that.
fMailRule::fMailRule(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fMailRule"));
    setWindowTitle(QStringLiteral("オプション"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Both entry lists, junk addresses and dangerous file types, run through the same EntryTab
    // code; this flag tells that code which of the two it is working on.
    m_trouble.security = false;
    m_security.security = true;

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("ssTab"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tabGeneral"));
    buildGeneralTab(general);
    auto* confirm = new QWidget;
    confirm->setObjectName(QStringLiteral("tabConfirm"));
    buildConfirmTab(confirm);
    auto* rules = new QWidget;
    rules->setObjectName(QStringLiteral("tabRule"));
    buildRuleTab(rules);
    auto* security = new QWidget;
    security->setObjectName(QStringLiteral("tabSecurity"));
    auto* s = new QVBoxLayout(security);
    m_securityTabs = new QTabWidget;
    m_securityTabs->setObjectName(QStringLiteral("ssSecurityTab"));
    // The two builders return pages without a parent; addTab takes them over. The calls also fill
    // m_security and m_trouble, which connectEntries needs further down.
    m_securityTabs->addTab(buildSecurityTab(), QStringLiteral("　危険ファイル　"));
    m_securityTabs->addTab(buildJunkTab(), QStringLiteral("　迷惑メール　"));
    s->addWidget(m_securityTabs);
    m_tabs->addTab(general, QStringLiteral("　全般　"));
    m_tabs->addTab(confirm, QStringLiteral("　確認メッセージ　"));
    m_tabs->addTab(rules, QStringLiteral("　仕訳ルール　"));
    m_tabs->addTab(security, QStringLiteral("　セキュリティ　"));
    layout->addWidget(m_tabs);

    // Created here but not started. Each tick, half a second apart, calls UpdateSoundState with
    // false; finishClose makes the closing call with true.
    m_timSound = new QTimer(this);
    m_timSound->setObjectName(QStringLiteral("timSound"));
    m_timSound->setInterval(500);
    connect(m_timSound, &QTimer::timeout, this, [this] { UpdateSoundState(false); });

    // The connecting comes last because it needs the controls that the build methods above have
    // created.
    connectOptions();
    connectEntries(m_trouble);
    connectEntries(m_security);
    connectRuleEditor();
    resize(640, 600);
}

// Covers a window destroyed without a close event. After an ordinary close the work has been done
// already, and the m_closed check in finishClose makes this call return at once.
fMailRule::~fMailRule() {
    finishClose();
}

// Fills the first page with three groups and the OK and cancel row, and stores the controls in
// members. Values are not set here; ReadOptions is called later from Form_Load.
void fMailRule::buildGeneralTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* general = new QGroupBox(QStringLiteral("全般"));
    auto* g = new QGridLayout(general);
    m_chkOpenMailRead = check("chkOpenMailRead", QStringLiteral("@kelto起動時に送受信を行う"));
    m_chkAllAcountRead = check("chkAllAcountRead", QStringLiteral("全てのアカウントで送受信を行う"));
    m_chkAutoRead = check("chkAutoRead", QStringLiteral("指定時間ごとに送受信を行う"));
    // Two characters at most, so no more than 99 minutes can be typed.
    m_txtAutoRead = textBox("txtAutoRead", 2);
    m_txtAutoRead->setMaximumWidth(48);
    m_updn = new UpDownButtons(QStringLiteral("updn"), nullptr);
    m_updn->setFixedSize(m_updn->sizeHint());
    m_chkAlarm = check("chkAlarm", QStringLiteral("新着メールを受信したら音を鳴らす"));
    m_opnSelectSound[0] = new QRadioButton(QStringLiteral("固定音"));
    m_opnSelectSound[1] = new QRadioButton(QStringLiteral("指定音"));
    // The group makes the two radio buttons exclude each other and gives them their index as id.
    // It is no widget and does not own the buttons; as a child of the window it is deleted with
    // it.
    auto* soundGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        m_opnSelectSound[i]->setObjectName(QStringLiteral("opnSelectSound(%1)").arg(i));
        soundGroup->addButton(m_opnSelectSound[i], i);
    }
    // The limit of 0 leaves the character count open, as the length that matters is that of the
    // stored text, which StoredLength limits on the next line. One character can take more than
    // one byte there.
    m_txtSoundFile = textBox("txtSoundFile", 0);
    StoredLength::limit(m_txtSoundFile, cPrivateProfile::kStringLimit);
    // The path can be shown and copied but not typed.
    m_txtSoundFile->setReadOnly(true);
    // Makes the box receive mouse moves even with no button held down.
    m_txtSoundFile->setMouseTracking(true);
    m_pbCall = button("pbCall", QStringLiteral(" 参照"));
    m_pbTestSound = button("pbTestSound", QStringLiteral(" 鳴らす"));
    m_pnlSounding = panel("pnlSounding");
    // Lets the label paint its own background, so a palette colour set on it becomes visible.
    m_pnlSounding->setAutoFillBackground(true);
    m_txtUseAcountNo = textBox("txtUseAcountNo", 0);
    // Kept in the layout though hidden; Qt gives a hidden widget no space, so the row looks as if
    // it were not there.
    m_txtUseAcountNo->setVisible(false);
    g->addWidget(m_chkOpenMailRead, 0, 0, 1, 4);
    g->addWidget(m_chkAllAcountRead, 1, 0, 1, 4);
    g->addWidget(m_chkAutoRead, 2, 0);
    auto* minutes = new QHBoxLayout;
    minutes->addWidget(m_txtAutoRead);
    minutes->addWidget(m_updn);
    minutes->addWidget(new QLabel(QStringLiteral("分")));
    minutes->addStretch();
    g->addLayout(minutes, 2, 1, 1, 3);
    g->addWidget(m_chkAlarm, 3, 0, 1, 4);
    auto* sound = new QHBoxLayout;
    // The left margin of 24 sets this row in below the alarm check box it belongs to; the test row
    // below uses the same margin.
    sound->setContentsMargins(24, 0, 0, 0);
    sound->addWidget(m_opnSelectSound[0]);
    sound->addWidget(m_opnSelectSound[1]);
    sound->addWidget(m_txtSoundFile, 1);
    sound->addWidget(m_pbCall);
    g->addLayout(sound, 4, 0, 1, 4);
    auto* test = new QHBoxLayout;
    test->setContentsMargins(24, 0, 0, 0);
    test->addWidget(m_pbTestSound);
    test->addWidget(m_pnlSounding, 1);
    test->addWidget(m_txtUseAcountNo);
    g->addLayout(test, 5, 0, 1, 4);
    layout->addWidget(general);

    auto* html = new QGroupBox(QStringLiteral("HTMLメール"));
    auto* h = new QVBoxLayout(html);
    m_chkStopHtml = check("chkStopHtml", QStringLiteral("HTMLメールを受け取らない"));
    m_chkAutoDownLoad = check("chkAutoDownLoad",
                              QStringLiteral("HTMLメール内の画像及び、コンテンツを自動的にダウンロードしない"));
    h->addWidget(m_chkStopHtml);
    h->addWidget(m_chkAutoDownLoad);
    layout->addWidget(html);

    auto* sending = new QGroupBox(QStringLiteral("送信処理"));
    auto* t = new QGridLayout(sending);
    // Three characters allow a wrap column of up to 999.
    m_txtAutoReturn = textBox("txtAutoReturn", 3);
    m_txtAutoReturn->setMaximumWidth(56);
    m_updn1 = new UpDownButtons(QStringLiteral("updn1"), nullptr);
    m_updn1->setFixedSize(m_updn1->sizeHint());
    m_chkIndent = check("chkIndent", QStringLiteral("返信時、転送時に元テキストをインデントする"));
    // The text put before quoted lines may have up to five characters.
    m_txtIndent = textBox("txtIndent", 5);
    m_txtIndent->setMaximumWidth(64);
    m_chkConstBcc = check("chkConstBcc", QStringLiteral("メール送信時に下記アドレスをBccに追加する"));
    m_txtBccAddress = textBox("txtBccAddress", 0);
    // The mail program reads the list (and the sound file) at most 1,023 bytes long.
    StoredLength::limit(m_txtBccAddress, cPrivateProfile::kStringLimit);
    auto* wrap = new QHBoxLayout;
    wrap->addWidget(m_txtAutoReturn);
    wrap->addWidget(m_updn1);
    wrap->addWidget(new QLabel(QStringLiteral("自動的に指定文字数で列を折り返す")));
    wrap->addStretch();
    t->addLayout(wrap, 0, 0, 1, 2);
    t->addWidget(m_chkIndent, 1, 0);
    t->addWidget(m_txtIndent, 1, 1);
    t->addWidget(m_chkConstBcc, 2, 0, 1, 2);
    t->addWidget(m_txtBccAddress, 3, 0, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("※複数に送る場合は　；（セミコロン）区切り")), 4, 0, 1, 2);
    layout->addWidget(sending);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_pbOK = button("pbOK", QStringLiteral("　OK"));
    m_pbCancel = button("pbCancel", QStringLiteral("キャンセル"));
    bottom->addWidget(m_pbOK);
    bottom->addWidget(m_pbCancel);
    layout->addLayout(bottom);
}

// Builds the page for read receipts: one option for mails sent, and a choice of three for requests
// received.
void fMailRule::buildConfirmTab(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* sending = new QGroupBox(QStringLiteral("送信するメッセージに対して、開封確認を要求する"));
    auto* s = new QVBoxLayout(sending);
    m_chkOpenMail = check("chkOpenMail", QStringLiteral("送信するすべてのメッセージに対して、開封確認を要求する"));
    s->addWidget(m_chkOpenMail);
    layout->addWidget(sending);

    auto* receiving = new QGroupBox(QStringLiteral("開封確認メッセージを要求するメッセージを受信した場合"));
    auto* r = new QVBoxLayout(receiving);
    const char16_t* captions[] = {u"開封確認メッセージを送信しない", u"開封確認メッセージの要求を通知する",
                                  u"開封確認メッセージを送信する"};
    // Kept in a member, unlike the group of the sound buttons, so the chosen answer can be had as
    // one number. The ids 0, 1 and 2 follow the captions: do not send, notify, send.
    m_opRequestGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_opRequest[i] = new QRadioButton(QString::fromUtf16(captions[i]));
        m_opRequest[i]->setObjectName(QStringLiteral("opRequest(%1)").arg(i));
        m_opRequestGroup->addButton(m_opRequest[i], i);
        r->addWidget(m_opRequest[i]);
    }
    m_chkConfirm = check("chkConfirm",
                         QStringLiteral("顧客カルテ/業者マスタに登録されていないメールアドレスには送信しない"));
    // The nested layout exists for its left margin, which places the check box under the choice it
    // restricts.
    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(24, 0, 0, 0);
    indent->addWidget(m_chkConfirm);
    r->addLayout(indent);
    layout->addWidget(receiving);
    layout->addStretch();
}

// Gives an entry tab its pair of new and edit buttons. The group is exclusive, so the two act like
// radio buttons: id 0 is new, id 1 is edit, and once one is pressed the user can release it only
// by pressing the other.
void fMailRule::buildRibbons(EntryTab& tab, const char* name) {
    tab.ribbons = new QButtonGroup(this);
    tab.ribbons->setExclusive(true);
    const QString captions[] = {QStringLiteral(" 新規"), QStringLiteral(" 編集")};
    for (int i = 0; i < 2; ++i) {
        tab.ribbon[i] = button(name, captions[i]);
        // Replaces the plain name set by button() with an indexed one, for example ssTrouble(0)
        // and ssTrouble(1), so the two can be told apart.
        tab.ribbon[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        tab.ribbon[i]->setCheckable(true);
        tab.ribbon[i]->setAutoFillBackground(true);
        tab.ribbons->addButton(tab.ribbon[i], i);
    }
}

// Builds the page of junk addresses and fills the list, ribbon and editor members of m_trouble.
// The page has no parent until the constructor adds it to the inner tabs.
QWidget* fMailRule::buildJunkTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabTrouble"));
    auto* layout = new QVBoxLayout(page);
    auto* action = new QHBoxLayout;
    auto* label6 = new QLabel(QStringLiteral("以下に登録されているアドレスからメールが送れらて来た場合は"));
    label6->setObjectName(QStringLiteral("Label6"));
    m_cmbTroubleAction = new QComboBox;
    m_cmbTroubleAction->setObjectName(QStringLiteral("cmbTroubleAction"));
    m_cmbTroubleAction->addItems({QStringLiteral("迷惑メールフォルダに移動"), QStringLiteral("削除済フォルダに移動"),
                                  QStringLiteral("すぐに削除")});
    action->addWidget(label6);
    action->addWidget(m_cmbTroubleAction);
    action->addStretch();
    layout->addLayout(action);
    auto* label5 = new QLabel(QStringLiteral("迷惑メールとして判断するアドレスの一覧です。"));
    label5->setObjectName(QStringLiteral("Label5"));
    layout->addWidget(label5);

    auto* search = new QHBoxLayout;
    // Limits the search text to 100 characters, while an address in the editor below may have 255.
    m_txtSearchEmail = textBox("txtSearchEmail", 100);
    m_cmbSearchWay = new QComboBox;
    m_cmbSearchWay->setObjectName(QStringLiteral("cmbSearchWay"));
    m_cmbSearchWay->addItems({QStringLiteral("OR"), QStringLiteral("AND")});
    m_pbSearch = button("pbSearch", QStringLiteral(" 検索"));
    m_pbSearchClear = button("pbSearchClear", QStringLiteral(" クリア"));
    search->addWidget(m_txtSearchEmail, 1);
    search->addWidget(m_cmbSearchWay);
    search->addWidget(m_pbSearch);
    search->addWidget(m_pbSearchClear);
    layout->addLayout(search);

    // A reference, not a copy: what is assigned to tab below lands in the member that the shared
    // code uses.
    EntryTab& tab = m_trouble;
    tab.list = new FlexGrid(QStringLiteral("VsTrouble"));
    // A single row means captions only; the data rows come with MakeTroubleList. Of the three
    // columns, the first has no key or caption.
    tab.list->setRows(1);
    tab.list->setCols(3);
    tab.list->setColKey(1, QStringLiteral("No"));
    tab.list->setColKey(2, QStringLiteral("迷惑メールアドレス"));
    tab.list->setTextMatrix(0, 1, QStringLiteral("No"));
    tab.list->setTextMatrix(0, 2, QStringLiteral("迷惑メールアドレス"));
    tab.list->setColWidth(0, 240);
    tab.list->setColWidth(1, 600);
    tab.list->setColWidth(2, 5200);
    tab.list->setColAlignment(1, 4);
    tab.list->setSelectionMode(FlexGrid::SelByRow);
    // Cells cannot be edited in place; entries are changed through the fields under the list.
    tab.list->setEditable(0);
    layout->addWidget(tab.list, 1);

    buildRibbons(tab, "ssTrouble");
    tab.number = textBox("txtTroubleNo", 0);
    tab.text = textBox("txtEmail", 255);
    tab.save = button("pbTroubleSave", QStringLiteral("　登録"));
    tab.remove = button("pbTroubleDelete", QStringLiteral("　削除"));
    auto* ribbons = new QHBoxLayout;
    ribbons->addWidget(tab.ribbon[0]);
    ribbons->addWidget(tab.ribbon[1]);
    ribbons->addStretch();
    layout->addLayout(ribbons);
    auto* editor = new QGridLayout;
    editor->addWidget(panel("SSPanel6", QStringLiteral("No")), 0, 0);
    editor->addWidget(tab.number, 0, 1);
    editor->addWidget(panel("SSPanel8", QStringLiteral("Email")), 1, 0);
    editor->addWidget(tab.text, 1, 1, 1, 3);
    editor->addWidget(tab.save, 2, 2);
    editor->addWidget(tab.remove, 2, 3);
    layout->addLayout(editor);
    return page;
}

// The counterpart of buildJunkTab for file extensions. It fills m_security in the same way and
// adds what only this page has: the file description, the level and the explanation of the level.
QWidget* fMailRule::buildSecurityTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabDanger"));
    auto* layout = new QVBoxLayout(page);
    EntryTab& tab = m_security;
    tab.list = new FlexGrid(QStringLiteral("VsSecurity"));
    tab.list->setRows(1);
    tab.list->setCols(5);
    // The keys belong to columns 1 to 4, hence keys[c - 1]; column 0 has neither key nor caption.
    // Key and caption are the same text.
    const char16_t* keys[] = {u"No", u"拡張子", u"ファイル種類", u"レベル"};
    for (int c = 1; c <= 4; ++c) {
        tab.list->setColKey(c, QString::fromUtf16(keys[c - 1]));
        tab.list->setTextMatrix(0, c, QString::fromUtf16(keys[c - 1]));
    }
    tab.list->setColWidth(0, 240);
    tab.list->setColWidth(1, 600);
    tab.list->setColWidth(2, 1000);
    tab.list->setColWidth(3, 3400);
    tab.list->setColWidth(4, 800);
    tab.list->setColAlignment(1, 4);
    tab.list->setColAlignment(4, 4);
    tab.list->setSelectionMode(FlexGrid::SelByRow);
    tab.list->setEditable(0);
    layout->addWidget(tab.list, 1);

    buildRibbons(tab, "ssSecurity");
    tab.number = textBox("txtSecurityNo", 0);
    // An extension may have up to eight characters.
    tab.text = textBox("txtExt", 8);
    tab.number->setMaximumWidth(100);
    tab.text->setMaximumWidth(100);
    tab.save = button("pbSecuritySave", QStringLiteral("　登録"));
    tab.remove = button("pbSecurityDelete", QStringLiteral("　削除"));
    m_pnlFileDescription = panel("pnlFileDescription");
    m_cmbLevel = new QComboBox;
    m_cmbLevel->setObjectName(QStringLiteral("cmbLevel"));
    m_cmbLevel->addItems({QStringLiteral("高"), QStringLiteral("中"), QStringLiteral("低")});
    auto* ribbons = new QHBoxLayout;
    ribbons->addWidget(tab.ribbon[0]);
    ribbons->addWidget(tab.ribbon[1]);
    ribbons->addStretch();
    layout->addLayout(ribbons);
    auto* editor = new QGridLayout;
    editor->addWidget(panel("SSPanel4", QStringLiteral("No")), 0, 0);
    editor->addWidget(tab.number, 0, 1);
    editor->addWidget(panel("SSPanel5", QStringLiteral("拡張子")), 1, 0);
    editor->addWidget(tab.text, 1, 1);
    editor->addWidget(m_pnlFileDescription, 1, 2);
    // The description column takes the spare width, so the number and extension fields stay
    // narrow.
    editor->setColumnStretch(2, 1);
    editor->addWidget(panel("SSPanel7", QStringLiteral("レベル")), 2, 0);
    editor->addWidget(m_cmbLevel, 2, 1);
    layout->addLayout(editor);
    // The title begins with 高, the first entry of cmbLevel; Qt makes that entry current when items
    // are added to an empty combo box, so the two agree from the start.
    m_frmLebel = new QGroupBox(QStringLiteral("レベル　--　高"));
    m_frmLebel->setObjectName(QStringLiteral("frmLebel"));
    auto* f = new QVBoxLayout(m_frmLebel);
    for (int i = 0; i < 2; ++i) {
        // Two empty bold lines inside the frame, with room for the text on the level.
        m_pnlDesciption[i] = new QLabel;
        m_pnlDesciption[i]->setObjectName(QStringLiteral("pnlDesciption(%1)").arg(i));
        QFont bold = m_pnlDesciption[i]->font();
        bold.setBold(true);
        m_pnlDesciption[i]->setFont(bold);
        f->addWidget(m_pnlDesciption[i]);
    }
    layout->addWidget(m_frmLebel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tab.save);
    buttons->addWidget(tab.remove);
    layout->addLayout(buttons);
    return page;
}

// Second half of the construction, called by the factory after it has set the request's values.
// The owner is disabled here and enabled again in finishClose. Loading comes before show, so the
// window appears already filled.
void fMailRule::SubLoad(QWidget* owner) {
    m_owner = owner;
    if (m_owner)
        m_owner->setEnabled(false);
    Form_Load();
    show();
}

// Loads everything in a fixed order: lists first, then the options, then the change events, and
// the ribbons last. AttachChangeEvents comes after ReadOptions, so what it attaches is not yet in
// place while the stored values are written into the controls.
void fMailRule::Form_Load() {
    m_sound = cMciVideo::create();
    InitControls();
    MakeSecurityList();
    MakeTroubleList();
    SetRuleTabOrder();
    MakeRuleList();
    ReadOptions();
    AttachChangeEvents();
    // Puts both entry tabs into the "new" state. setChecked on a button that is already checked
    // emits nothing in Qt, so in that case the handler is called directly; otherwise the change of
    // state sends the signal.
    for (EntryTab* tab : {&m_security, &m_trouble}) {
        if (tab->ribbon[0]->isChecked())
            ribbonPressed(*tab, 0);
        else
            tab->ribbon[0]->setChecked(true);
    }
    // The same start for the rule editor, which has its own buttons and handler and so stands
    // outside the loop.
    if (m_ribon[0]->isChecked())
        ruleRibbonPressed(0);
    else
        m_ribon[0]->setChecked(true);
}

void fMailRule::closeEvent(QCloseEvent* e) {
    // Only the close box asks; OK and キャンセル have decided before they close.
    if (!m_closingByProgram && !OptionsUnchanged() && !confirmDiscard()) {
        // The user chose to keep the changes: the window stays open, and finishClose has not run,
        // so sound, events and the disabled owner remain as they were.
        e->ignore();
        return;
    }
    finishClose();
    e->accept();
}

// Takes down what SubLoad and Form_Load set up. It is reached from closeEvent and from the
// destructor, and does its work once, whichever comes first.
void fMailRule::finishClose() {
    if (m_closed)
        return;
    // Set before the work begins, so a call that comes back here while it runs returns at once.
    m_closed = true;
    // The order of the list is stored however the window closes.
    if (m_rulesListed)
        SaveRuleOrder();
    // Must run while m_sound still exists; the player is released two lines further down.
    UpdateSoundState(true);
    releaseEvents();
    // Ends the player that Form_Load created. Resetting is harmless if the window was not loaded
    // and there is none.
    m_sound.reset();
    // Undoes the disabling from SubLoad. The check covers a window opened without an owner and an
    // owner that is already gone.
    if (m_owner)
        m_owner->setEnabled(true);
    m_owner = nullptr;
    AppEnv::makeAppFolderCurrent();  // the sound file dialog may have moved it
}
