// The account window's controls and their events.

#include "mail/settings/fMailSet.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/accounts/PasswordBox.h"
#include "core/input/cEvents.h"
#include "mail/fMailToolsRequests.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The hook is a function-local static, built on first use, so setShowHook may run during start-up
// without depending on the order in which other static objects are built. It starts empty, and
// registerWindow takes an empty hook to mean the ordinary modal run.
fMailSet::ShowHook& showHook() {
    static fMailSet::ShowHook hook;
    return hook;
}

// Makes a box that has no parent yet; the layout it is added to hands it to the page. A maxLength
// of 0 leaves the box's own limit untouched, as for txtNo, rather than setting a limit of 0.
VbTextBox* textBox(const char* name, int maxLength, bool imeOff) {
    auto* box = new VbTextBox(QString::fromLatin1(name), nullptr);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (imeOff)
        box->setImeMode(2);
    return box;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them. Here Enter in the editor's boxes is meant to move the focus (see enterMoves),
    // so each button made here opts out.
    b->setAutoDefault(false);
    return b;
}

QTextEdit* richBox(const char* name) {
    auto* box = new QTextEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // The box only displays hints. If it could take the focus, clicking it would pull the user out
    // of the field that the hint describes.
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedHeight(64);
    return box;
}

} // namespace

// Replaces the hook for the whole process, not for one window. Passing an empty function brings
// back the modal run.
void fMailSet::setShowHook(ShowHook hook) {
    showHook() = std::move(hook);
}

void fMailSet::registerWindow() {
    WindowRegistry::registerFactory<fMailSetRequest>(
        [](const FeatureRequest& from, const fMailSetRequest& r) -> QWidget* {
            // The window lives on the stack for one request, and exec() blocks until it is closed.
            // A hook gets a reference that dies when this factory returns, so it must not keep it.
            fMailSet window(from.menu);
            window.SysMail = r.SysMail;
            // Loading is a separate step because the constructor does not do it: SysMail has to be
            // in place first, and code that builds the window directly must call Form_Load itself.
            window.Form_Load();
            // The hook is looked up at each request, not at registration, so one set after
            // registerWindow still takes effect.
            if (showHook())
                showHook()(window);
            else
                window.exec();
            // No window outlives the call, so there is none to hand back.
            return nullptr;
        });
}

// Builds the controls, then the timer, then the connections. No account is read here; that waits
// for Form_Load.
fMailSet::fMailSet(QWidget* parent)
    : QDialog(parent), m_pop(std::make_unique<Pop3Client>()), m_smtp(std::make_unique<SmtpClient>()) {
    setObjectName(QStringLiteral("fMailSet"));
    setWindowTitle(QStringLiteral("アカウント設定"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_ssChange = new QTabWidget;
    m_ssChange->setObjectName(QStringLiteral("ssChange"));
    // With the tab bar hidden, the user cannot switch between list and editor by a tab; the page
    // changes through setCurrentIndex. The order of the addTab calls below therefore matters:
    // index 0 is the list, index 1 the editor.
    m_ssChange->tabBar()->hide();
    m_ssChange->setDocumentMode(true);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("AcountList"));
    auto* editor = new QWidget;
    editor->setObjectName(QStringLiteral("AcountInfo"));
    buildListPage(list);
    buildEditorPage(editor);
    m_ssChange->addTab(list, QStringLiteral("AcountList"));
    m_ssChange->addTab(editor, QStringLiteral("AcountInfo"));
    layout->addWidget(m_ssChange);

    // Created but not started. Besides calling connectingTick once a second, a running timer is
    // the sign of a test under way, which Form_Unload checks before it lets the window close.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &fMailSet::connectingTick);

    // Must follow both build methods, because it dereferences the controls they create. It is
    // called once; a second call would connect each handler twice.
    connectEditor();
    resize(520, 560);
}

// An agreed close has already called releaseEvents through Form_Unload, so this is often the
// second call and releaseEvents has to tolerate that. The destructor covers a window that is
// destroyed without being closed, and it runs while the child controls still exist.
fMailSet::~fMailSet() {
    releaseEvents();
}

void fMailSet::buildListPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* description = new QLabel(QStringLiteral("メールアカウントの作成／編集を行います。"));
    description->setObjectName(QStringLiteral("pnlDescription"));
    description->setFrameShape(QFrame::Panel);
    description->setFrameShadow(QFrame::Sunken);
    layout->addWidget(description);

    auto* row = new QHBoxLayout;
    m_vsAcount = new FlexGrid(QStringLiteral("VsAcount"));
    // The one row is the heading, row 0. Account rows start at 1, which is why the click handlers
    // and currentDataRow treat row 0 as no account.
    m_vsAcount->setRows(1);
    m_vsAcount->setCols(4);
    const char16_t* keys[] = {u"番号", u"アカウント名", u"既定"};
    // Column 0 gets neither key nor heading. Keys are shifted by one against the array: column 2
    // takes keys[1], アカウント名. Column 1 has the key 番号 but a blank heading, so code can find it by
    // key although the user sees no title.
    for (int c = 1; c <= 3; ++c) {
        m_vsAcount->setColKey(c, QString::fromUtf16(keys[c - 1]));
        m_vsAcount->setTextMatrix(0, c, c == 1 ? QString() : QString::fromUtf16(keys[c - 1]));
    }
    m_vsAcount->setColWidth(0, 240);
    m_vsAcount->setColWidth(1, 480);
    m_vsAcount->setColWidth(2, 3600);
    m_vsAcount->setColWidth(3, 700);
    m_vsAcount->setColDataType(3, FlexGrid::DTBoolean);
    m_vsAcount->setColFormat(3, QStringLiteral("■;□"));
    m_vsAcount->setColAlignment(3, 4);
    m_vsAcount->setSelectionMode(FlexGrid::SelByRow);
    m_vsAcount->setEditable(0);
    row->addWidget(m_vsAcount, 1);

    auto* buttons = new QVBoxLayout;
    m_pbAdd = button("pbAdd", QStringLiteral("追加"));
    m_pbEdit = button("pbEdit", QStringLiteral("編集"));
    m_pbDelete = button("pbDelete", QStringLiteral("削除"));
    m_pbRegulation = button("pbRegulation", QStringLiteral("既定に設定"));
    for (QPushButton* b : {m_pbAdd, m_pbEdit, m_pbDelete, m_pbRegulation}) {
        buttons->addWidget(b);
        // Routes the mouse entering a button to eventFilter, which shows its description. A button
        // added to this row also needs a branch there to get a text.
        b->installEventFilter(this);
    }
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row, 1);

    m_rtbActionDescription = richBox("rtbActionDescription");
    layout->addWidget(m_rtbActionDescription);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_pbCancel = button("pbCancel", QStringLiteral(" 閉じる"));
    m_pbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bottom->addWidget(m_pbCancel);
    layout->addLayout(bottom);
}

void fMailSet::buildEditorPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    m_rtbDescript = richBox("rtbDescript");
    layout->addWidget(m_rtbDescript);
    m_ssatv = new QTabWidget;
    m_ssatv->setObjectName(QStringLiteral("ssatv"));
    layout->addWidget(m_ssatv, 1);

    // 全般
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto* g = new QVBoxLayout(general);
    m_txtNo = textBox("txtNo", 0, true);
    // The number is shown, not typed: the box is read-only and also out of the focus order.
    m_txtNo->setReadOnly(true);
    m_txtNo->setFocusPolicy(Qt::NoFocus);
    m_txtNo->setMaximumWidth(80);
    // The name is the one box created with imeOff false, since it may hold Japanese text;
    // addresses, servers and log-ins are not expected to.
    m_txtUserName = textBox("txtUserName", 25, false);
    m_txtMailAddress = textBox("txtMailAddress", 127, true);
    m_txtPOP3 = textBox("txtPOP3", 50, true);
    m_txtSMTP = textBox("txtSMTP", 50, true);
    m_txtAcount = textBox("txtAcount", 50, true);
    m_txtPassword = textBox("txtPassword", 50, true);
    PasswordBox::showStars(m_txtPassword);
    // Builds a titled group with captions in column 0 and controls in column 1, one row per pair
    // in list order: POP3 lands in row 0, SMTP in row 1. The controls must already exist when it
    // is called; the group's grid makes the group their parent.
    auto frame = [](const QString& title, const QList<std::pair<QString, QWidget*>>& rows) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        int r = 0;
        for (const auto& [caption, w] : rows) {
            grid->addWidget(new QLabel(caption), r, 0);
            grid->addWidget(w, r, 1);
            ++r;
        }
        return box;
    };
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("No.")));
    number->addWidget(m_txtNo);
    number->addStretch();
    g->addLayout(number);
    g->addWidget(frame(QStringLiteral("ユーザー情報"),
                       {{QStringLiteral("名前"), m_txtUserName}, {QStringLiteral("メールアドレス"), m_txtMailAddress}}));
    g->addWidget(frame(QStringLiteral("サーバー情報"),
                       {{QStringLiteral("POP3"), m_txtPOP3}, {QStringLiteral("SMTP"), m_txtSMTP}}));
    g->addWidget(frame(QStringLiteral("ログイン情報"),
                       {{QStringLiteral("アカウント"), m_txtAcount}, {QStringLiteral("パスワード"), m_txtPassword}}));
    auto* test = new QHBoxLayout;
    m_pnlInfomation = new QLabel;
    m_pnlInfomation->setObjectName(QStringLiteral("pnlInfomation"));
    m_pnlInfomation->setFrameShape(QFrame::Panel);
    m_pnlInfomation->setFrameShadow(QFrame::Sunken);
    m_pnlInfomation->setMinimumHeight(24);
    m_pbTest = button("pbTest", QStringLiteral(" テスト受信"));
    m_pbTest->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    test->addWidget(m_pnlInfomation, 1);
    test->addWidget(m_pbTest);
    g->addLayout(test);
    g->addStretch();
    m_ssatv->addTab(general, QStringLiteral("　全般　"));

    // 送信サーバー
    auto* sending = new QWidget;
    sending->setObjectName(QStringLiteral("tabSmtp"));
    auto* s = new QVBoxLayout(sending);
    m_chkSMTPAttestation = new VbCheckBox(QStringLiteral("chkSMTPAttestation"),
                                          QStringLiteral("送信サーバー（SMTP)に認証が必要"), nullptr);
    s->addWidget(m_chkSMTPAttestation);
    // The position in this array is the option's identity: the same 0, 1 or 2 is in the object
    // name, is passed to optionClicked and selects the hint in eventFilter. Reordering the texts
    // means changing those places too.
    const char16_t* options[] = {u"受信メールサーバーと同じ設定を使用する", u"次のアカウントとパスワードでログインする",
                                 u"メールを送信する前に受信メールサーバーにログインする"};
    for (int i = 0; i < 3; ++i) {
        m_opnSmtpLogin[i] = new QRadioButton(QString::fromUtf16(options[i]));
        m_opnSmtpLogin[i]->setObjectName(QStringLiteral("opnSmtpLogin(%1)").arg(i));
        m_opnSmtpLogin[i]->installEventFilter(this);
    }
    m_chkSMTPAttestation->installEventFilter(this);
    m_txtAttestationAcount = textBox("txtAttestationAcount", 50, true);
    m_txtAttestationPassWord = textBox("txtAttestationPassWord", 50, true);
    PasswordBox::showStars(m_txtAttestationPassWord);
    auto* login = new QGridLayout;
    login->setContentsMargins(24, 0, 0, 0);
    login->addWidget(new QLabel(QStringLiteral("アカウント")), 0, 0);
    login->addWidget(m_txtAttestationAcount, 0, 1);
    login->addWidget(new QLabel(QStringLiteral("パスワード")), 1, 0);
    login->addWidget(m_txtAttestationPassWord, 1, 1);
    // The account and password grid sits between options 1 and 2 because it belongs to option 1.
    // All three radio buttons end up as children of the same page, and that shared parent is what
    // makes Qt keep them mutually exclusive.
    auto* indent = new QVBoxLayout;
    indent->setContentsMargins(24, 0, 0, 0);
    indent->addWidget(m_opnSmtpLogin[0]);
    indent->addWidget(m_opnSmtpLogin[1]);
    indent->addLayout(login);
    indent->addWidget(m_opnSmtpLogin[2]);
    // Until this call the nested layout belongs to no widget and its controls have no parent;
    // adding it gives them to the sending page.
    s->addLayout(indent);
    s->addStretch();
    m_ssatv->addTab(sending, QStringLiteral("　送信サーバー　"));

    // 詳細設定
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("tabDetails"));
    auto* d = new QVBoxLayout(details);
    m_txtPOPPortNo = textBox("txtPOPPortNo", 6, true);
    m_txtSMTPPortNo = textBox("txtSMTPPortNo", 6, true);
    m_pbPOPPortClear = button("pbPOPPortClear", QStringLiteral("クリア"));
    m_pbSMTPPortClear = button("pbSMTPPortClear", QStringLiteral("クリア"));
    auto* ports = new QGroupBox(QStringLiteral("サーバーポート設定"));
    auto* p = new QGridLayout(ports);
    p->addWidget(new QLabel(QStringLiteral("受信サーバー（POP3)")), 0, 0);
    p->addWidget(m_txtPOPPortNo, 0, 1);
    p->addWidget(m_pbPOPPortClear, 0, 2);
    p->addWidget(new QLabel(QStringLiteral("送信サーバー（SMTP)")), 1, 0);
    p->addWidget(m_txtSMTPPortNo, 1, 1);
    p->addWidget(m_pbSMTPPortClear, 1, 2);
    d->addWidget(ports);
    auto* timeout = new QGroupBox(QStringLiteral("サーバーのタイムアウト"));
    auto* t = new QHBoxLayout(timeout);
    m_sldTimeOut = new QSlider(Qt::Horizontal);
    m_sldTimeOut->setObjectName(QStringLiteral("sldTimeOut"));
    // The slider runs from 0 to 600; an arrow key moves it by 10 and a page step by 60, so ten
    // page steps cross the whole range.
    m_sldTimeOut->setRange(0, 600);
    m_sldTimeOut->setSingleStep(10);
    m_sldTimeOut->setPageStep(60);
    m_sldTimeOut->setTickInterval(20);
    m_sldTimeOut->setTickPosition(QSlider::TicksBelow);
    m_lblTimeOut = new QLabel;
    m_lblTimeOut->setObjectName(QStringLiteral("lblTimeOut"));
    // Reserves room for the text, so the slider does not stretch and shrink as the label gets
    // shorter or goes empty.
    m_lblTimeOut->setMinimumWidth(70);
    t->addWidget(new QLabel(QStringLiteral("短い")));
    t->addWidget(m_sldTimeOut, 1);
    t->addWidget(new QLabel(QStringLiteral("長い")));
    t->addWidget(m_lblTimeOut);
    d->addWidget(timeout);
    auto* keep = new QGroupBox;
    auto* k = new QGridLayout(keep);
    m_chkMailNonDelete =
        new VbCheckBox(QStringLiteral("chkMailNonDelete"), QStringLiteral("サーバーにコピーを残す"), nullptr);
    m_chkDeleteServer =
        new VbCheckBox(QStringLiteral("chkDeleteServer"), QStringLiteral("指定日数でサーバーから削除"), nullptr);
    m_chkMailNonDelete->installEventFilter(this);
    m_chkDeleteServer->installEventFilter(this);
    // Three characters are enough for 100, the highest value the up and down buttons produce.
    m_txtSaveDate = textBox("txtSaveDate", 3, true);
    m_txtSaveDate->setMaximumWidth(60);
    m_updn = new UpDownButtons(QStringLiteral("updn"), nullptr);
    m_updn->setFixedSize(m_updn->sizeHint());
    k->addWidget(m_chkMailNonDelete, 0, 0, 1, 4);
    k->addWidget(m_chkDeleteServer, 1, 0);
    k->addWidget(m_txtSaveDate, 1, 1);
    k->addWidget(m_updn, 1, 2);
    k->addWidget(new QLabel(QStringLiteral("日")), 1, 3);
    d->addWidget(keep);
    d->addStretch();
    m_ssatv->addTab(details, QStringLiteral("　詳細設定　"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_pbBack = button("pbBack", QStringLiteral(" キャンセル"));
    m_pbBack->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_pbOK = button("pbOK", QStringLiteral(" 設定保存"));
    m_pbOK->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bottom->addWidget(m_pbBack);
    bottom->addWidget(m_pbOK);
    layout->addLayout(bottom);
}

void fMailSet::connectEditor() {
    connect(m_pbAdd, &QPushButton::clicked, this, &fMailSet::pbAdd_Click);
    connect(m_pbEdit, &QPushButton::clicked, this, &fMailSet::pbEdit_Click);
    connect(m_pbDelete, &QPushButton::clicked, this, &fMailSet::pbDelete_Click);
    connect(m_pbRegulation, &QPushButton::clicked, this, &fMailSet::pbRegulation_Click);
    // Goes through close(), not straight to hiding the window, so the button runs the path
    // closeEvent, reject, Form_Unload and meets the same checks as the title bar's close box.
    connect(m_pbCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(m_pbBack, &QPushButton::clicked, this, &fMailSet::pbBack_Click);
    connect(m_pbOK, &QPushButton::clicked, this, &fMailSet::pbOK_Click);
    connect(m_pbTest, &QPushButton::clicked, this, &fMailSet::pbTest_Click);
    // 110 is the standard port for POP3 without implicit TLS.
    connect(m_pbPOPPortClear, &QPushButton::clicked, this, [this] { m_txtPOPPortNo->setText(QStringLiteral("110")); });
    connect(m_pbSMTPPortClear, &QPushButton::clicked, this, &fMailSet::pbSMTPPortClear_Click);
    connect(m_vsAcount, &FlexGrid::Click, this, &fMailSet::gridClicked);
    // A double click on the heading row or on column 0 is ignored, the same test gridClicked uses
    // to enable the edit button.
    connect(m_vsAcount, &FlexGrid::DblClick, this, [this] {
        if (m_vsAcount->Row() > 0 && m_vsAcount->Col() > 0)
            pbEdit_Click();
    });

    connect(m_chkSMTPAttestation, &VbCheckBox::Click, this,
            [this] { SetAttestationControls(m_chkSMTPAttestation->value()); });
    for (int i = 0; i < 3; ++i) {
        // Both signals are needed. When the user picks a new option, toggled comes first with
        // byUser false, then clicked with byUser true. Setting an option from code gives toggled
        // alone, and clicking the option already chosen gives clicked alone. The option being
        // switched off also sends toggled, which the test for on drops.
        connect(m_opnSmtpLogin[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optionClicked(i, false);
        });
        connect(m_opnSmtpLogin[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i, true); });
    }
    connect(m_chkMailNonDelete, &VbCheckBox::Click, this, &fMailSet::nonDeleteClicked);
    connect(m_chkDeleteServer, &VbCheckBox::Click, this, &fMailSet::deleteServerClicked);
    // Qt sends valueChanged only when the value differs, so setting the slider to the value it
    // already holds does not call timeOutChanged.
    connect(m_sldTimeOut, &QSlider::valueChanged, this, &fMailSet::timeOutChanged);
    connect(m_updn, &UpDownButtons::UpClick, this, [this] {
        // Text that is not a number, or is empty, counts as 0, so the first press gives 1. From 7
        // it goes to 8, while 100 stays at 100 and a typed 250 drops to 100.
        m_txtSaveDate->setText(QString::number(std::clamp(m_txtSaveDate->text().toInt() + 1, 1, 100)));
    });
    connect(m_updn, &UpDownButtons::DownClick, this, [this] {
        // The lower end holds at 1: from 1, or from an empty box (0 - 1 = -1), the result is 1. A
        // typed 250 becomes 100, not 249.
        m_txtSaveDate->setText(QString::number(std::clamp(m_txtSaveDate->text().toInt() - 1, 1, 100)));
    });

    // The key arrives by reference and is passed on that way, so a change digitsOnly makes to it
    // reaches the sender of KeyPress.
    for (VbTextBox* box : {m_txtPOPPortNo, m_txtSMTPPortNo, m_txtSaveDate})
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) { digitsOnly(box, key); });
    // Brackets typed into the address go at the next key press.
    connect(m_txtMailAddress, &VbTextBox::KeyPress, this, [this](int&) {
        // The text is set again only if a bracket was found, so ordinary typing leaves the box
        // alone. Example: "a(b)c" becomes "abc".
        QString text = m_txtMailAddress->text();
        if (text.contains(u'(') || text.contains(u')')) {
            text.remove(u'(');
            text.remove(u')');
            m_txtMailAddress->setText(text);
        }
    });
    // Only the six boxes of the first sub-tab move on with Enter; the boxes of the other two
    // sub-tabs are not connected to enterMoves.
    for (VbTextBox* box : {m_txtUserName, m_txtMailAddress, m_txtPOP3, m_txtSMTP, m_txtAcount, m_txtPassword})
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& key, int& shift) { enterMoves(box, key, shift); });

    const std::pair<VbTextBox*, QString> hints[] = {
        {m_txtUserName, QStringLiteral("名前を入力してください。\r\nメールを受け取る相手に表示される名前です。")},
        {m_txtMailAddress,
         QStringLiteral("設定するメールアドレスを入力してください。\r\nメールを受け取る相手の返信用のアドレスです。")},
        {m_txtPOP3, QStringLiteral("受信用のメールサーバー名を入力してください。")},
        {m_txtSMTP, QStringLiteral("送信用のメールサーバー名を入力してください。")},
        {m_txtAcount, QStringLiteral("メールサーバーにアクセスする為のＩＤを入力してください。")},
        {m_txtPassword, QStringLiteral("メールサーバーにアクセスする為のパスワードを入力してください。")},
    };
    // The lambda captures the text by copy, because the hints array is gone once this method
    // returns.
    for (const auto& [box, text] : hints)
        connect(box, &VbTextBox::GotFocus, this, [this, text] { showHint(text); });
    // The hint box is shared by all sub-tabs, so the text for a control on the tab just left is
    // removed.
    connect(m_ssatv, &QTabWidget::currentChanged, this, [this] { m_rtbDescript->clear(); });
}

// Shows a hint when the mouse enters a watched control: the list page's buttons write to the list
// page's box, the editor's options to the editor's box through showHint. Leaving is not handled,
// so a hint stays until another replaces it or the sub-tab changes.
bool fMailSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        static const QString keep =
            QStringLiteral("メール受信後もメールサーバーに残す設定です。\r\n"
                           "※サーバーにメールを残す場合は、削除する日数も設定するようにしてください。\r\n"
                           "サーバーから削除しないといつまでもサーバー上にメールが残り、サーバーに負荷が掛かります。");
        if (watched == m_pbAdd)
            m_rtbActionDescription->setPlainText(QStringLiteral("メールアカウントを新規作成します。"));
        else if (watched == m_pbEdit)
            m_rtbActionDescription->setPlainText(QStringLiteral("選択しているメールアカウント情報を編集します。"));
        else if (watched == m_pbDelete)
            m_rtbActionDescription->setPlainText(QStringLiteral("選択しているメールアカウントを削除します。"));
        else if (watched == m_pbRegulation)
            m_rtbActionDescription->setPlainText(
                QStringLiteral("実際にメールの送受信するメールアカウントを指定します。"));
        else if (watched == m_chkSMTPAttestation)
            showHint(QStringLiteral("メール送信時に認証が必要な場合はチェックを付けてください。"));
        else if (watched == m_opnSmtpLogin[0])
            showHint(QStringLiteral("認証時に受信メールサーバーと同じ設定で行う場合はチェックを付けてください"));
        else if (watched == m_opnSmtpLogin[1])
            showHint(QStringLiteral("認証時に必要な専用アカウントの設定を入力してください。"));
        else if (watched == m_opnSmtpLogin[2])
            showHint(QStringLiteral("メール送信前にPOPで認証を行う場合はチェックを付けてください"));
        else if (watched == m_chkMailNonDelete || watched == m_chkDeleteServer)
            showHint(keep);
    }
    // The event is never swallowed here; passing it on lets the control itself still react to the
    // mouse.
    return QDialog::eventFilter(watched, event);
}

void fMailSet::showHint(const QString& text) {
    m_rtbDescript->setPlainText(text);
}

// Allows edit and delete only while a data cell is current. Row 2, column 1 enables them; row 0
// (the heading) or column 0 disables them. The add and default buttons are left as they are.
void fMailSet::gridClicked() {
    const bool onData = m_vsAcount->Row() > 0 && m_vsAcount->Col() > 0;
    m_pbEdit->setEnabled(onData);
    m_pbDelete->setEnabled(onData);
}

// Returns the selected account row, or 0 for none, which is unambiguous because row 0 is the
// heading. With Rows() at 3, rows 1 and 2 come back unchanged, while 3 or -1 gives 0. Unlike
// gridClicked, it does not look at the column.
int fMailSet::currentDataRow() const {
    const int row = m_vsAcount->Row();
    return row > 0 && row < m_vsAcount->Rows() ? row : 0;
}

void fMailSet::digitsOnly(VbTextBox* box, int& keyAscii) {
    // One m_ascii object serves all three digit boxes, so its state is reset and loaded from the
    // current box at every key; otherwise settings from another box would carry over.
    m_ascii.StyleReset();
    m_ascii.setText(box->text());
    m_ascii.setPressChar(QStringLiteral("#"));
    // Enter (13) and Tab (9) are navigation keys, not input, and leave without conversion.
    if (keyAscii == 13 || keyAscii == 9)
        return;
    m_ascii.KeyAsciiConv(keyAscii, true);
}

void fMailSet::enterMoves(VbTextBox* box, int& keyCode, int&) {
    // Accepts Qt's codes for the main and the keypad Enter as well as the plain character code 13,
    // so it works whichever of these the sender supplies. The next control comes from m_tabOrder,
    // not from Qt's own tab chain.
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter || keyCode == 13)
        m_tabOrder.NextSetFocus(box);
}

// Prepares the window for a run: tab order, empty editor, account list, then the list page in
// front, whichever page was current before.
void fMailSet::Form_Load() {
    SetTabOrder();
    ClearEditor();
    MakeAcountList();
    m_ssChange->setCurrentIndex(0);
}

void fMailSet::closeEvent(QCloseEvent* e) {
    // A shown dialog closes through reject(); a window never shown asks here.
    if (isVisible()) {
        // The base class calls reject() for a visible dialog and ignores the event if the dialog
        // is still visible afterwards. Calling Form_Unload here as well would put the discard
        // question to the user twice.
        QDialog::closeEvent(e);
        return;
    }
    if (Form_Unload())
        e->accept();
    else
        e->ignore();
}

// Escape ends up here too, as QDialog turns it into reject(). When Form_Unload refuses, nothing is
// passed on and the dialog stays open.
void fMailSet::reject() {
    // The close box passes the same question as "閉じる".
    if (Form_Unload())
        QDialog::reject();
}

// Decides whether the window may close, and on true has already released the events. It is
// therefore not a mere query: call it only when the window really is about to close.
bool fMailSet::Form_Unload() {
    if (m_timer->isActive())
        return false; // a test is under way: the window stays
    // The question is asked only if CheckNoChange reports a change; an untouched editor closes
    // without it. A false from confirmDiscard keeps the window open with its entries.
    if (!CheckNoChange() && !confirmDiscard())
        return false;
    // Comes after both refusals, so a window that stays open keeps its event handling.
    releaseEvents();
    return true;
}
