// The mail main window's toolbar: one dispatch of every tool ID, the commands carried
// out here (new mail, the account, options, templates, error-mail and search windows,
// the manual, the folder correction run, the easy-mode and preview switches) and the
// key state that turns a reply into a reply to all.
//
// The commands of the other parts of the window (receive, list commands, reply, skins,
// compaction, folder correction, import) are members defined where those parts live.

#include "mail/fMailMast.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/MailFolderTree.h"
#include "mail/cMailData.h"
#include "mail/fMailSendRequest.h"
#include "mail/fMailToolsRequests.h"
#include "mail/mMail_compose.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kProcessing = QStringLiteral("Proccessing...");

// Tools on the bars that no command is bound to.
const char* const kUnboundTools[] = {"ID_GET_MESSAGEID", "ID_REPORT", "ID_SEARCH_START"};

// Remembers whether R was pressed with Shift and Ctrl held and has not been let go
// since (any widget of the program: the keys go to whichever control has the focus).
class ReplyKeyWatch : public QObject {
public:
    using QObject::QObject;
    bool held = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_R && !key->isAutoRepeat())
                held = key->modifiers().testFlags(Qt::ShiftModifier | Qt::ControlModifier);
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat() &&
                (key->key() == Qt::Key_R || key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control))
                held = false;
            break;
        }
        case QEvent::ApplicationDeactivate:
            held = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

bool customersShown(const fMailMast& w) {
    auto* mode = w.findChild<QAbstractButton*>(QStringLiteral("rbnMode(0)"));
    return mode == nullptr || mode->isChecked();
}

} // namespace

void fMailMast::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_replyKeys != nullptr)
        return;
    auto* watch = new ReplyKeyWatch(this);
    qApp->installEventFilter(watch);
    m_replyKeys = watch;
    for (const char* id : kUnboundTools)
        if (QAction* a = tool(QString::fromLatin1(id)))
            a->setEnabled(false);
}

qint32 fMailMast::ReplyKindOfClick() const {
    const auto* watch = static_cast<const ReplyKeyWatch*>(m_replyKeys);
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    return watch && watch->held && keys.testFlags(Qt::ShiftModifier | Qt::ControlModifier) ? 6 : 4;
}

void fMailMast::ToolClick(const QString& id) {
    QAction* action = tool(id);
    const int state = action && action->isChecked() ? 1 : 0;
    try {
        if (id == u"ID_NEW_MAIL") {
            NewMail();
        } else if (id == u"ID_INPORT") {
            MailInport();
        } else if (id == u"ID_END") {
            close();
        } else if (id == u"ID_PROCESS") {
            CorrectMailFolders();
        } else if (id.startsWith(u"ID_SKIN_")) {
            // Every click on a skin tool applies its skin, also one on the ticked tool.
            static const QStringList skins = {
                QStringLiteral("ID_SKIN_BLUE"), QStringLiteral("ID_SKIN_YELLOW"),
                QStringLiteral("ID_SKIN_GREEN"), QStringLiteral("ID_SKIN_SILVER")};
            if (const int index = int(skins.indexOf(id)); index >= 0)
                ApplySkin(index);
        } else if (id == u"ID_STATUSBAR") {
            ShowStatusBar(state);
        } else if (id == u"ID_TOOLBAR") {
            ShowButtonBand(state);
        } else if (id == u"ID_EASY_MODE") {
            EasyModeSwitch();
        } else if (id == u"ID_PREVIEW") {
            PreviewSwitch();
        } else if (id == u"ID_DELETE") {
            DeleteSelectMail();
        } else if (id == u"ID_MAIL_MOVE") {
            MoveSelectMail();
        } else if (id == u"ID_MAIL_OPEN") {
            SetReadState(1);
        } else if (id == u"ID_NON_MAIL_OPEN") {
            SetReadState(0);
        } else if (id == u"ID_SET_ACOUNT") {
            AcountSetting();
        } else if (id == u"ID_SIGN_SET") {
            QWidget* window = nullptr;
            if (!WindowRegistry::open(FeatureRequest{.menu = this},
                                      fSignMastRequest{.Mode = 0, .Modal = false}, window))
                NeighbourMissing(QStringLiteral("ひな形・署名設定"));
        } else if (id == u"ID_OPTION") {
            fMailRuleRequest request{
                .SysMail = m_sysMail, .MailFolder = m_mailFolder, .OwnerVisible = m_ownerPassOk};
            QWidget* window = nullptr;
            if (!WindowRegistry::open(FeatureRequest{.menu = this}, request, window))
                NeighbourMissing(QStringLiteral("オプション"));
        } else if (id == u"ID_ErrMail") {
            QWidget* window = nullptr;
            if (!WindowRegistry::open(QStringLiteral("fMailErr"), FeatureRequest{.menu = this}, window))
                NeighbourMissing(QStringLiteral("エラーメール表示"));
        } else if (id == u"ID_REFRESH") {
            MailDbCompact();
        } else if (id == u"ID_OPEN_HELP") {
            OpenManual();
        } else if (id == u"ID_RCV_MAIl") {
            MakeReplyMail(ReplyKindOfClick(), 0);
        } else if (id == u"ID_ALL_RCV_MAIL") {
            MakeReplyMail(6, 0);
        } else if (id == u"ID_TRANS_MAIL") {
            MakeReplyMail(5, 0);
        } else if (id == u"ID_SEARCH") {
            MailSearch();
        } else if (id == u"ID_RcvSend") {
            MailAcountRead(-1);
            if (m_mailData && !m_mailData->Acount().isEmpty())
                MailRcvSend();
            else
                ShowNoAcount();
        }
        // Every other tool (the search band, ID_GET_MESSAGEID, ID_REPORT) does nothing here.
    } catch (const std::exception& e) {
        // A command without a handler of its own: its error is shown here, and the
        // window stays usable.
        showError(e, {.title = windowTitle(),
                      .procedure = QStringLiteral("fMailMast.ssToolbar_ToolClick"),
                      .parent = this});
    }
}

void fMailMast::ShowNoAcount() {
    MsgBox::show(QStringLiteral("メールアカウントが設定されていません。\r\n"
                                "『ツール』→『アカウント』からメールアカウントを作成してください。"),
                 MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("メールアカウント未設定"), this);
}

void fMailMast::NeighbourMissing(const QString& caption) {
    if (auto* bar = findChild<QStatusBar*>(QStringLiteral("stBar")))
        bar->showMessage(WindowRegistry::unavailableText(caption), 5000);
}

void fMailMast::NewMail() {
    MailAcountRead(-1);
    if (!m_mailData || m_mailData->Acount().isEmpty()) {
        ShowNoAcount();
        return;
    }
    QString subject, body;
    mMail::ChooseTemplateSign(0, 1, subject, body, QString(), QString(), false, false, -1, -1, false, false);
    fMailSendRequest request;
    request.Mode = 0;
    request.KeltoMailerOnly = true;
    request.Subject = subject;
    request.Body = body;
    request.FixedSendTo = false;
    auto* owner = findChild<QAbstractButton*>(QStringLiteral("chkOwner"));
    request.OwnerVisibleMode = owner && owner->isChecked() ? 1 : 0;
    QWidget* window = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this}, request, window))
        NeighbourMissing(QStringLiteral("新規作成"));
}

void fMailMast::AcountSetting() {
    QWidget* window = nullptr;
    // The account window is modal: its factory returns when it has closed.
    if (!WindowRegistry::open(FeatureRequest{.menu = this}, fMailSetRequest{.SysMail = m_sysMail}, window)) {
        NeighbourMissing(QStringLiteral("アカウントの設定"));
        return;
    }
    const int position = m_selectAcount->currentIndex();
    const QString number = m_selectAcount->currentData().toString();
    MailAcountRead(-1);
    MakeAcountList();
    if (position >= 0 && position <= m_selectAcount->count() - 1) {
        m_selectAcount->setCurrentIndex(position);
    } else {
        for (int i = 0; i < m_selectAcount->count(); ++i)
            if (m_selectAcount->itemData(i).toString() == number) {
                m_selectAcount->setCurrentIndex(i);
                break;
            }
    }
    ShowDefaultAccount();
}

void fMailMast::MailSearch() {
    QWidget* loaded = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fMailSrch"), loaded))
        loaded->close();
    fMailSrchRequest request;
    const QString key = m_mailTree->currentItem() ? m_mailTree->key(m_mailTree->currentItem()) : QString();
    request.MailSrch_SelectFolder = key == NonReadKey() ? QString() : key;
    const QString& custNo = ListCustNo();
    if (m_mailList->property("Tag").toString() == u"Mail" || custNo.isEmpty()) {
        request.MailSrch_CustNumber.clear();
        request.MailSrch_CallType = 0;
    } else {
        request.MailSrch_CustNumber = custNo;
        request.MailSrch_CallType = customersShown(*this) ? 1 : 2;
    }
    QWidget* window = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this}, request, window))
        NeighbourMissing(QStringLiteral("検索"));
}

void fMailMast::OpenManual() {
    const QString title = QStringLiteral("ヘルプファイル");
    const QString file = m_helpFile.isEmpty() ? QString() : AppEnv::nativePath(m_helpFile);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        MsgBox::show(QStringLiteral("ユーザーズマニュアルが見つかりません。"), MsgBox::vbExclamation, title,
                     this);
        return;
    }
    // The desktop's program for PDF files opens it (at its first page).
    if (!Launcher::instance().openDocument(file))
        MsgBox::show(QStringLiteral("PDF文書を開けません。"), MsgBox::vbExclamation, title, this);
}

void fMailMast::CorrectMailFolders() {
    if (MsgBox::show(
            QStringLiteral("※注意※\r\n正誤処理を行う場合は『必ず』メインPCで操作してください！\r\n\r\n"
                           "メールの正誤処理を行います。\r\n処理に時間が掛かりますが実行しますか？"),
            MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
            QStringLiteral("正誤処理確認"), this) != MsgBox::vbOK)
        return;
    // The window counts as busy until the end, also when a step fails.
    m_pop.Tag = kProcessing;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool pointer = true;
    auto done = qScopeGuard([this, &pointer] {
        if (pointer)
            QApplication::restoreOverrideCursor();
        m_pop.Tag.clear();
    });
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        CorrectMailFolder(db, QString());
        db.close();
    }
    RefreshList(-1);
    QApplication::restoreOverrideCursor();
    pointer = false;
    MsgBox::show(QStringLiteral("正誤処理が完了しました。"), MsgBox::vbInformation,
                 QStringLiteral("正誤処理終了"), this);
}

void fMailMast::EasyModeSwitch() {
    QAction* easy = tool(QStringLiteral("ID_EASY_MODE"));
    if (easy && m_settingsApplied && !easy->isChecked() &&
        MsgBox::show(
            QStringLiteral("簡易表示をオフにしますか？\r\nオフにした場合、動作が重くなる可能性があります。"),
            MsgBox::vbYesNo | MsgBox::vbInformation, QStringLiteral("簡易表示確認"), this) == MsgBox::vbNo) {
        // Back on without a second run of this command: the tree is rebuilt below.
        const QSignalBlocker quiet(easy);
        easy->setChecked(true);
    }
    SetCustTreeMode(customersShown(*this) ? 0 : 1);
    // The sort buttons of the customer tree: none pressed, the plain button colour.
    ReleaseSortButtons();
}

void fMailMast::PreviewSwitch() {
    QAction* preview = tool(QStringLiteral("ID_PREVIEW"));
    QWidget* pane = SplitPane(QStringLiteral("PreView"));
    // Before the first show the restore of the window settings sets the panes.
    if (preview == nullptr || pane == nullptr || !property("PanesShown").toBool())
        return;
    if (preview->isChecked()) {
        LockPaneHeight(QStringLiteral("PreView"), false);
        pane->setVisible(true);
        SetPaneHeight(QStringLiteral("PreView"), PaneHeight(QStringLiteral("MailList")) / 2);
        if (m_mailList->Rows() >= 2)
            ShowPreviewMail(m_mailList->Row());
    } else {
        // The pane keeps no height until the preview is switched on again.
        LockPaneHeight(QStringLiteral("PreView"), true);
        SetPaneHeight(QStringLiteral("PreView"), 0);
    }
}
