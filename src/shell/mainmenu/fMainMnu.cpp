#include "shell/mainmenu/fMainMnu.h"

#include "core/accounts/IStoreContext.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "shell/mainmenu/MenuPictures.h"
#include "shell/mainmenu/SharedGlobals.h"
#include "customer/register/MailMastStart.h"
#include "core/input/cTabOrder.h"
#include "platform/db/WriteLock.h"
#include "platform/controls/FormActivation.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "stepmail/cStepmailManager.h"
#include "stepmail/fStpScheduler.h"
#include "ui/WaitPointer.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Qt shows no pointer of a disabled window's own: disabling it, and each entry of the
// pointer into one of its widgets, unsets its native window's cursor. While the menu is
// locked, its hourglass is put back on the native window after each of these.
class LockedPointer : public QObject {
public:
    explicit LockedPointer(QWidget* window) : QObject(window), m_window(window) {
        qApp->installEventFilter(this);
        apply();
    }
    void apply() {
        if (QWindow* native = m_window->windowHandle())
            native->setCursor(Qt::WaitCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if ((e->type() == QEvent::Enter || e->type() == QEvent::Leave) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window)
            QMetaObject::invokeMethod(this, &LockedPointer::apply, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_window;
};

struct ButtonSpec {
    const char* name;
    const char* key;        // ImageList1 key without "A"/"D", also the picture's caption
    const char* theme;
    QStyle::StandardPixmap fallback;
    int row;
    int column;
};

// The buttons in their Enter-key order, then the four outside it.
const ButtonSpec kButtons[] = {
    {"pbEstMast", "物件マスタ", "folder-open", QStyle::SP_DirOpenIcon, 0, 0},
    {"pbSerch", "物件検索", "system-search", QStyle::SP_FileDialogContentsView, 0, 1},
    {"pbPrint", "一覧表印刷", "document-print", QStyle::SP_FileDialogDetailedView, 0, 2},
    {"pbCustMast", "顧客カルテ", "contact-new", QStyle::SP_FileIcon, 1, 0},
    {"pbCustList", "マッチングリスト", "view-list-details", QStyle::SP_FileDialogListView, 1, 1},
    {"pbSchedul", "スケジュールマスタ", "x-office-calendar", QStyle::SP_FileDialogInfoView, 1, 2},
    {"pbAgent", "業者マスタ", "system-users", QStyle::SP_DirHomeIcon, 2, 0},
    {"pbChirashi", "チラシ印刷", "printer", QStyle::SP_DialogSaveButton, 0, 3},
    {"pbKeltoMailer", "ケルトメーラー", "mail-message-new", QStyle::SP_MessageBoxInformation, 2, 1},
    {"pbHPupld", "HPアップロード", "network-server", QStyle::SP_ArrowUp, 2, 2},
    {"pbDataMainte", "データメンテ", "preferences-system", QStyle::SP_DriveHDIcon, 3, 0},
    {"pbCustSelect", "顧客データ選択", "view-refresh", QStyle::SP_BrowserReload, 1, 3},
    {"pbClose", "終了", "application-exit", QStyle::SP_DialogCloseButton, 3, 3},
    {"pbDataAnalysis", "データ分析", "x-office-spreadsheet", QStyle::SP_FileDialogDetailedView, 3, 1},
    {"pbStepMail", "ステップメール", "mail-send", QStyle::SP_ArrowRight, 2, 3},
    {"pbDinamicHP", "動的HP", "web-browser", QStyle::SP_ComputerIcon, 3, 2},
    {"pbTouMast", "棟マスタ", "go-home", QStyle::SP_DirLinkIcon, 4, 0},
};
constexpr int kTabOrderCount = 13;

fMainMnu* g_menu = nullptr;

// The status note: it takes the width the status bar leaves it and never asks for
// more; a note that does not fit is cut with "…" and shows whole as the tooltip.
class NoteLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setNote(const QString& text) {
        m_note = text;
        elide();
    }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        elide();
    }

private:
    void elide() {
        const QString shown = fontMetrics().elidedText(m_note, Qt::ElideRight, contentsRect().width());
        setText(shown);
        setToolTip(shown == m_note ? QString() : m_note);
    }
    QString m_note;
};

} // namespace

fMainMnu::fMainMnu(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fMainMnu"));
    setWindowTitle(QStringLiteral("メインメニュー"));
    g_menu = this;
    buildToolbar();
    buildButtons();
    buildStatusBar();
    // Activate: shown again, or given the activation back by another window of the program.
    FormActivation::watch(this, [this] {
        if (m_loaded && !m_unloading)
            Activate();
    });

    m_tmrStepmailLock = new QTimer(this);
    m_tmrStepmailLock->setObjectName(QStringLiteral("tmrStepmailLock"));
    m_tmrStepmailLock->setInterval(200);
    connect(m_tmrStepmailLock, &QTimer::timeout, this, &fMainMnu::StepmailLockTick);

    m_tmrSenderlock = new QTimer(this);
    m_tmrSenderlock->setObjectName(QStringLiteral("tmrSenderlock"));
    m_tmrSenderlock->setInterval(200);
    connect(m_tmrSenderlock, &QTimer::timeout, this, &fMainMnu::SenderLockTick);

    m_tmrRegistryCheck = new QTimer(this);
    m_tmrRegistryCheck->setObjectName(QStringLiteral("tmrRegistryCheck"));
    m_tmrRegistryCheck->setInterval(500);
    connect(m_tmrRegistryCheck, &QTimer::timeout, this, [this] {
        m_tmrRegistryCheck->stop();
        // Its question waits for the end of another run's write transaction.
        ldb::WriteLock::whenNoneOpen(this, QStringLiteral("tmrRegistryCheck"), [this] {
            if (!m_unloading && !m_unloaded)
                mainMenuLinks().CheckMapControls(this);
        });
    });
}

fMainMnu::~fMainMnu() {
    if (g_menu == this)
        g_menu = nullptr;
    // Feature windows created as children outlive this body (QWidget deletes them
    // later): their end must no longer reach the watch list destroyed with the menu.
    for (QObject* w : std::as_const(m_watched)) {
        disconnect(w, &QObject::destroyed, this, nullptr);
        w->removeEventFilter(this);
    }
    m_watched.clear();
    holdProgram(false);
}

fMainMnu* fMainMnu::instance() { return g_menu != nullptr && !g_menu->m_unloaded ? g_menu : nullptr; }

void fMainMnu::buildButtons() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    auto* frame = new QFrame(central);
    frame->setObjectName(QStringLiteral("fraMenu"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(8);
    for (const ButtonSpec& spec : kButtons) {
        const QString name = QString::fromUtf8(spec.name);
        const QString key = QString::fromUtf8(spec.key);
        m_imageList.insert(key + u'A', MenuPictures::picture(key, QString::fromUtf8(spec.theme), spec.fallback, true));
        m_imageList.insert(key + u'D', MenuPictures::picture(key, QString::fromUtf8(spec.theme), spec.fallback, false));
        auto* b = new QToolButton(frame);
        b->setObjectName(name);
        b->setProperty("PictureKey", key);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIconSize(QSize(MenuPictures::kWidth, MenuPictures::kHeight));
        b->setAutoRaise(true);
        b->setToolTip(key);
        b->setAccessibleName(key);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIcon(m_imageList.value(key + u'D'));
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, name] { ButtonClick(name); });
        grid->addWidget(b, spec.row, spec.column);
        m_buttons.insert(name, b);
    }
    outer->addWidget(frame);

    m_lbInfo = new QLabel(QStringLiteral("お知らせ"), central);
    m_lbInfo->setObjectName(QStringLiteral("lbInfo"));
    m_lbInfo->setCursor(Qt::PointingHandCursor);
    m_lbInfo->installEventFilter(this);
    outer->addWidget(m_lbInfo, 0, Qt::AlignRight);
    setCentralWidget(central);

    // Enter moves through the buttons in the menu's order.
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    for (int i = 0; i < kTabOrderCount; ++i)
        m_tabOrder->SetTab(m_buttons.value(QString::fromUtf8(kButtons[i].name)));
}

void fMainMnu::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("SbMainMnu"));
    // The two panels share the bar's width half and half, texts centred.
    m_panel1 = new QLabel(bar);
    m_panel1->setObjectName(QStringLiteral("Panel(1)"));
    m_panel2 = new QLabel(bar);
    m_panel2->setObjectName(QStringLiteral("Panel(2)"));
    for (QLabel* panel : {m_panel1, m_panel2}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bar->addWidget(panel, 1);
    }
    // A note (a feature not available yet, a page that cannot be opened) stands in the
    // panels' place over the whole bar until it is cleared; it never changes the
    // window's width.
    m_note = new NoteLabel(bar);
    m_note->setObjectName(QStringLiteral("lbStatusNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(m_note, 2);
    m_note->hide();
    m_noteTimer = new QTimer(this);
    m_noteTimer->setObjectName(QStringLiteral("tmStatusNote"));
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(8000);
    connect(m_noteTimer, &QTimer::timeout, this, [this] { showStatusNote(QString()); });
}

QToolButton* fMainMnu::button(const QString& name) const { return m_buttons.value(name); }
QAction* fMainMnu::tool(const QString& id) const { return m_tools.value(id); }
QString fMainMnu::panelText(int panel) const { return panel == 1 ? m_panel1->text() : m_panel2->text(); }
QTimer* fMainMnu::timer(const QString& name) const { return findChild<QTimer*>(name); }

void fMainMnu::setStatusNote(const QString& text) {
    m_statusNote = text;
    showStatusNote(text);
    m_noteTimer->start();
}

void fMainMnu::showStatusNote(const QString& text) {
    static_cast<NoteLabel*>(m_note)->setNote(text);
    const bool note = !text.isEmpty();
    m_panel1->setVisible(!note);
    m_panel2->setVisible(!note);
    m_note->setVisible(note);
}

void fMainMnu::LockMenu(bool unlock) {
    // The hourglass is the menu window's own: a window the locked command opens shows its
    // normal pointer.
    if (!unlock) {
        setCursor(Qt::WaitCursor);
        menuBar()->setEnabled(false);
        for (QFrame* f : findChildren<QFrame*>(QStringLiteral("fraMenu")))
            f->setEnabled(false);
        setEnabled(false);
        if (!m_lockedPointer)
            m_lockedPointer = new LockedPointer(this);
    } else {
        delete m_lockedPointer;
        m_lockedPointer = nullptr;
        if (QWindow* native = windowHandle())
            native->unsetCursor();
        setEnabled(true);
        menuBar()->setEnabled(true);
        for (QFrame* f : findChildren<QFrame*>(QStringLiteral("fraMenu")))
            f->setEnabled(true);
        unsetCursor();
    }
}

void fMainMnu::SetButtonPicture(QToolButton* button, const QString& key) {
    const auto it = m_imageList.constFind(key);
    if (button == nullptr || it == m_imageList.constEnd())
        return;
    button->setIcon(it.value());
}

FeatureRequest fMainMnu::request() const {
    FeatureRequest r;
    r.menu = const_cast<fMainMnu*>(this);
    r.syubetu = m_syubetu;
    return r;
}

bool fMainMnu::featureOpened(bool registered, QWidget* window, const QString& caption, bool hideMenu) {
    if (!registered) {
        setStatusNote(WindowRegistry::unavailableText(caption));
        return false;
    }
    if (window != nullptr && hideMenu) {
        watchFeatureWindow(window);
        if (window->isVisible())
            hide();  // holds the program (hideEvent)
    }
    return true;
}

void fMainMnu::holdProgram(bool held) {
    // While the menu is hidden for a feature, a window of the feature that closes is
    // never the program's last window: the program ends with the menu alone.
    if (m_holdsProgram == held)
        return;
    m_holdsProgram = held;
    QApplication::setQuitOnLastWindowClosed(!held);
}

bool fMainMnu::openFeature(const QString& feature, const QString& caption, bool hideMenu) {
    QWidget* window = nullptr;
    const bool registered = WindowRegistry::open(feature, request(), window);
    return featureOpened(registered, window, caption, hideMenu);
}

void fMainMnu::watchFeatureWindow(QWidget* window) {
    if (window == nullptr || m_watched.contains(window))
        return;
    m_watched.insert(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) {
        if (m_watched.remove(gone))
            menuReturns();
    });
}

bool fMainMnu::otherWindowShown(const QWidget* feature) const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || w == feature || !w->isVisible())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        return true;
    }
    return false;
}

void fMainMnu::stopWatchingHidden() {
    for (QObject* o : QSet<QObject*>(m_watched)) {
        if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && !w->isVisible()) {
            m_watched.remove(o);
            w->removeEventFilter(this);
        }
    }
}

bool fMainMnu::featureOnScreen() const {
    for (QObject* o : std::as_const(m_watched))
        if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && w->isVisible())
            return true;
    return false;
}

void fMainMnu::menuReturns() {
    // Another feature still on the screen keeps the menu hidden (and the program held).
    if (!m_unloading && !m_unloaded && featureOnScreen())
        return;
    holdProgram(false);
    if (m_unloading || m_unloaded)
        return;
    // The closing feature's unload shows the menu under the hourglass.
    WaitPointer wait;
    setEnabled(true);
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void fMainMnu::refuse(const QString& title) {
    MsgBox::show(QStringLiteral("選択する権限がありません。"), MsgBox::vbCritical, title, this);
}

QString fMainMnu::companion(const QString& exeName) const {
    QString name = exeName;
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return Launcher::findProgram(name);
}

void fMainMnu::ButtonClick(const QString& name) {
    IStoreContext& store = StoreContext();
    const QString caption = m_buttons.contains(name) ? m_buttons.value(name)->property("PictureKey").toString() : name;

    if (name == u"pbClose") {
        RequestClose();
        return;
    }
    if (name == u"pbCustSelect") {
        LockMenu(false);
        bool kept = false;
        store.SelectCustDataNumber(1, kept);
        if (!kept)
            SwitchCustData();
        LockMenu(true);
        return;
    }
    if (name == u"pbKeltoMailer") {
        // No lock and no hiding: the mail window opens or comes to the front.
        const fMailMastRequest mail = MailMastStartValues();
        QWidget* window = nullptr;
        featureOpened(WindowRegistry::open(request(), mail, window), window, caption, false);
        return;
    }
    if (name == u"pbDinamicHP") {
        // Locked like every command (the refusal's box over the unlocked menu, as for
        // pbHPupld); the menu stays.
        LockMenu(false);
        if (!store.CheckFormAccessAuthority()) {
            LockMenu(true);
            refuse(QStringLiteral("動的ＨＰ"));
            return;
        }
        const QString program = companion(QStringLiteral("q5_dynamichp.exe"));
        if (program.isEmpty() || Launcher::instance().startProgram(program, {}) == 0)
            setStatusNote(QStringLiteral("動的ＨＰのプログラムが見つかりません。"));
        LockMenu(true);
        return;
    }

    LockMenu(false);
    const FeatureRequest from = request();
    QWidget* window = nullptr;
    bool registered = false;
    if (name == u"pbEstMast") {
        registered = WindowRegistry::open(QStringLiteral("fEstMastEx"), from, window);
    } else if (name == u"pbSerch") {
        m_savedSelectNumber = store.SelectNumber();
        store.setSelectNumber(QString());
        m_buttons.value(name)->setProperty("Tag", QStringLiteral("LOAD"));
        registered = WindowRegistry::open(from, fEstSrchExRequest{.Style = 3}, window);
    } else if (name == u"pbPrint") {
        registered = WindowRegistry::open(from, fEstPrntRequest{.Syubetu = m_syubetu, .Caller = this}, window);
    } else if (name == u"pbChirashi") {
        registered = WindowRegistry::open(QStringLiteral("fAdvPrint"), from, window);
    } else if (name == u"pbCustMast") {
        registered = WindowRegistry::open(from, fCustMastRequest{.CustomerNumber = QString()}, window);
    } else if (name == u"pbCustList") {
        CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ") + store.SelectNumber() + QStringLiteral(" WHERE 顧客種別=0");
        CustListQuery.SortItem = QStringLiteral("氏名フリガナ,顧客番号");
        CustListQuery.SortMode = QStringLiteral("ASC");
        registered = WindowRegistry::open(from, fCustSrchRequest{.ConditionMode = false, .ContractMode = false}, window);
    } else if (name == u"pbSchedul") {
        registered = WindowRegistry::open(from, fSchedularRequest{.StartParameter = QString()}, window);
    } else if (name == u"pbAgent") {
        registered = WindowRegistry::open(QStringLiteral("fAgentMastEx"), from, window);
    } else if (name == u"pbHPupld") {
        if (!store.CheckFormAccessAuthority()) {
            LockMenu(true);
            refuse(QStringLiteral("ＨＰアップロード"));
            return;
        }
        registered = WindowRegistry::open(QStringLiteral("fHpWin"), from, window);
    } else if (name == u"pbDataMainte") {
        registered = WindowRegistry::open(QStringLiteral("fDBDel"), from, window);
    } else if (name == u"pbDataAnalysis") {
        registered = WindowRegistry::open(QStringLiteral("fAnalysis"), from, window);
    } else if (name == u"pbStepMail") {
        registered = WindowRegistry::open(
            from, fStpSchedulerRequest{.Manager = &StepmailManager(), .OwnerHandle = this}, window);
    } else if (name == u"pbTouMast") {
        registered =
            WindowRegistry::open(from, fTouMastRequest{.BukkenNo = 0, .TouNo = 0, .Mode = 0, .SQL = QString()}, window);
    } else {
        LockMenu(true);
        return;
    }
    const bool opened = featureOpened(registered, window, caption, true);
    if (!opened && name == u"pbSerch") {
        // Nothing went out: the data set is back at once.
        store.setSelectNumber(m_savedSelectNumber);
        m_buttons.value(name)->setProperty("Tag", QString());
    }
    LockMenu(true);
}

void fMainMnu::InfoClick() {
    const QString program = companion(QStringLiteral("notice.exe"));
    if (program.isEmpty() || Launcher::instance().startProgram(program, {QStringLiteral("-r"), QStringLiteral("2")}) == 0)
        setStatusNote(QStringLiteral("お知らせのプログラムが見つかりません。"));
}

bool fMainMnu::eventFilter(QObject* watched, QEvent* e) {
    if (auto* b = qobject_cast<QToolButton*>(watched); b != nullptr && m_buttons.value(b->objectName()) == b) {
        const QString key = b->property("PictureKey").toString();
        if (!b->isEnabled())
            return false;  // a disabled button keeps its picture
        if (e->type() == QEvent::Enter)
            SetButtonPicture(b, key + u'A');
        else if (e->type() == QEvent::Leave)
            SetButtonPicture(b, key + u'D');
        else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                int code = 13;
                int shift = (k->modifiers() & Qt::ShiftModifier) ? 1 : 0;
                m_tabOrder->EnterFocus(b, code, shift);
                return true;
            }
        }
        return false;
    }
    if (watched == m_lbInfo) {
        if (m_lbInfoClicks.isClick(watched, e))
            InfoClick();
        return false;
    }
    // A feature window ends by its close (from a button or the window's close box) or by
    // being destroyed. A feature that hides itself while a window of its own is open is
    // still working: the menu stays hidden until it ends. A hide with no window of the
    // program left on the screen also counts as an end.
    if (m_watched.contains(watched)) {
        const bool closing = e->type() == QEvent::Close;
        if (closing || (e->type() == QEvent::Hide && !e->spontaneous())) {
            QPointer<QWidget> w = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, w, closing] {
                if (w.isNull() || w->isVisible() || !m_watched.contains(w.data()))
                    return;  // destroyed (handled there), the close was refused, or no longer watched
                if (!closing && otherWindowShown(w))
                    return;
                // The feature goes on in a window it handed over to, and may come back.
                if (featureOnScreen())
                    return;
                stopWatchingHidden();
                menuReturns();
            });
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
