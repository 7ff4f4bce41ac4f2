#include "shell/startup/fSysVer.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/MouseInput.h"

#include "ui/FormIcon.h"

#include "shell/startup/KtMain.h"

#include "shell/mainmenu/MainMenuLinks.h"
#include "mail/cMailOutlook.h"
#include "core/config/ProductSettings.h"
#include "core/accounts/IStoreContext.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "ui/WindowRegistry.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextConvert.h"

#include <QPainter>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
QLabel* linkLabel(QWidget* parent, const char* name, const QString& caption, const QString& tag, const QString& tip) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setProperty("Tag", tag);
    l->setToolTip(tip);
    l->setCursor(Qt::PointingHandCursor);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(pal);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}
// The separator under the message list: the etched line across the window, 5 pixels
// from either edge, at the height of its 2-pixel row of the layout (the row stands within
// the layout's margins; the line is the window's, over them).
class EtchedLine : public QWidget {
public:
    EtchedLine(QWidget* window, QWidget* row) : QWidget(window), m_row(row) {
        row->setFixedHeight(2);
        row->installEventFilter(this);
        window->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            follow();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // x = 5 to width - 5, the end point not drawn (as a line to a point is drawn on the
        // screen): 5 pixels free on either side
        KtMain::DrawEtchedLine(p, 5, 0, width() - 11, 0);
    }

private:
    void follow() {
        const QRect at(0, m_row->y(), parentWidget()->width(), 2);
        if (geometry() != at)
            setGeometry(at);
        raise();
    }
    QWidget* m_row;
};

// The message list scrolls sideways only when a line does not fit: then to 5 pixels past
// its widest line; while every line fits there is no scroll bar. Worked out again
// whenever the list changes its size.
class ListWidthFit : public QObject {
public:
    explicit ListWidthFit(QListWidget* list) : QObject(list), m_list(list) {
        for (int i = 0; i < list->count(); ++i)
            m_widest = std::max(m_widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        list->viewport()->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit() {
        const int width = m_widest < m_list->viewport()->width() ? m_widest : m_widest + 5;
        const int height = m_list->fontMetrics().height() + 2;
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i)->sizeHint() != QSize(width, height))
                m_list->item(i)->setSizeHint(QSize(width, height));
    }
    QListWidget* m_list;
    int m_widest = 0;
};

} // namespace

fSysVer::fSysVer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fSysVer"));
    MainMenuLinks& links = mainMenuLinks();
    const QString systemName = links.SysCfgText(QStringLiteral("SYSTEM"), QStringLiteral("SystemName"));
    const QString programName = links.SysCfgText(QStringLiteral("SYSTEM"), QStringLiteral("ProgramName"));
    setWindowTitle(programName + QStringLiteral("　Tarnbrook"));
    FormIcon::set(*this);

    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_imgIcon = new QLabel(this);
    m_imgIcon->setObjectName(QStringLiteral("imgIcon"));
    m_imgIcon->setPixmap(FormIcon::icon().pixmap(48, 48));  // the product picture
    m_imgIcon->installEventFilter(this);
    head->addWidget(m_imgIcon, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    m_lbSystemName = new QLabel(systemName + QStringLiteral("     ") + VersionText(), this);
    m_lbSystemName->setObjectName(QStringLiteral("lbSystemName"));
    m_lbProgramName = new QLabel(TextConvert::toNarrow(programName + QStringLiteral("(QX)")), this);
    m_lbProgramName->setObjectName(QStringLiteral("lbProgramName"));
    names->addWidget(m_lbSystemName);
    names->addWidget(m_lbProgramName);
    head->addLayout(names, 1);
    top->addLayout(head);

    auto* heading = new QLabel(QStringLiteral("システム情報"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    top->addWidget(heading);
    m_lstMessage = new QListWidget(this);
    m_lstMessage->setObjectName(QStringLiteral("lstMessage"));
    m_lstMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lstMessage->addItem(AppEnv::computerName() + QStringLiteral(" ( ") + WindowsUserName() + QStringLiteral(" )"));
    m_lstMessage->addItem(QStringLiteral("ｲﾝｽﾄｰﾙDir ") + AppFolder());
    m_lstMessage->setMaximumHeight(64);
    new ListWidthFit(m_lstMessage);
    // the etched line 2 pixels below the list
    auto* listAndLine = new QVBoxLayout;
    listAndLine->setSpacing(0);
    listAndLine->addWidget(m_lstMessage);
    listAndLine->addSpacing(2);
    auto* lineRow = new QWidget(this);
    listAndLine->addWidget(lineRow);
    new EtchedLine(this, lineRow);
    top->addLayout(listAndLine);

    const QString product = ProductSettings::ProductUrl();
    m_lbKeltoURL = linkLabel(this, "lbKeltoURL", product, product, QStringLiteral("不動産営業支援システム＠kelto-Tavlen"));
    const QString portal = ProductSettings::PortalUrl();
    m_lbURL = linkLabel(this, "lbURL", portal, portal, ProductSettings::PortalTitle());
    m_lbCopyright = linkLabel(this, "lbCopyright", ProductSettings::Copyright(), ProductSettings::MakerUrl(), QString());
    for (QLabel* l : {m_lbKeltoURL, m_lbURL, m_lbCopyright}) {
        l->installEventFilter(this);
        top->addWidget(l);
    }
    m_pbOK = new QPushButton(QStringLiteral("OK"), this);
    m_pbOK->setObjectName(QStringLiteral("pbOK"));
    connect(m_pbOK, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(m_pbOK, 0, Qt::AlignRight);

    adjustSize();
    SysLib::CentreOnScreen(this);
}

void fSysVer::setMailProgram(const QString& path) { cMailOutlook::setMailProgram(path); }

void fSysVer::ShowInformation() {
    fSysVer window;
    window.exec();
}

void fSysVer::OpenLink(QLabel* label) {
    const QString url = label->property("Tag").toString();
    if (!ProductSettings::isWebAddress(url)) {
        Logger().WarnOut(QStringLiteral("fSysVer.OpenLink: not a web address"));
        MsgBox::show(QStringLiteral("Webページのアドレスが正しくないため開けません。"), MsgBox::vbExclamation,
                     windowTitle(), this);
        return;
    }
    if (!Launcher::instance().openUrl(QUrl(url))) {
        Logger().WarnOut(QStringLiteral("fSysVer.OpenLink: the browser could not be started"));
        MsgBox::show(QStringLiteral("ブラウザを起動できないため、Webページを開けませんでした。\r\n") + url,
                     MsgBox::vbExclamation, windowTitle(), this);
    }
}

bool fSysVer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_imgIcon && ClickWatch::isDblClick(watched, e)) {
        imgIconDblClick();
        return true;
    }
    if ((watched == m_lbKeltoURL || watched == m_lbURL || watched == m_lbCopyright)
        && m_linkClicks.isClick(watched, e)) {
        OpenLink(static_cast<QLabel*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void fSysVer::imgIconDblClick() {
    IStoreContext& store = StoreContext();
    const QString kept = store.SelectNumber();
    store.setSelectNumber(QString());
    try {
        SendDatabase();
    } catch (...) {
        store.setSelectNumber(kept);
        accept();
        throw;
    }
    store.setSelectNumber(kept);
    accept();
}

QString fSysVer::RequestBody(const QString& company, const QString& tel, const QString& email) {
    const QString stars(51, u'*');
    return QStringLiteral("会社名、担当者名、電話番号、Emailアドレス\r\n"
                          "を入力の上、送信ボタンを押して下さい。\r\n")
           + stars + QStringLiteral("\r\n会社名：") + company + QStringLiteral("\r\n担当者名：\r\n電話番号：") + tel
           + QStringLiteral("\r\nEmail：") + email + QStringLiteral("\r\n") + stars;
}

namespace {

// The snapshot folders: <system temporary folder>/q5tav-dbsend-<pid>-XXXXXX.
const QString kSnapshotPrefix = QStringLiteral("q5tav-dbsend-");

bool processEnded(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Removes the snapshot's folder (only one of ours: its name and place say so).
void removeSnapshot(const QString& copy) {
    const QFileInfo folder(QFileInfo(copy).absolutePath());
    if (!folder.fileName().startsWith(kSnapshotPrefix)
        || QDir::cleanPath(folder.absolutePath()) != QDir::cleanPath(QFileInfo(QDir::tempPath()).absoluteFilePath()))
        return;
    QDir(folder.absoluteFilePath()).removeRecursively();
}

} // namespace

QString fSysVer::MakeDatabaseSnapshot(QString& error) {
    const QString source = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
    // The copy holds the office's data: a folder only this user can open, in the
    // system's temporary folder, never in the data folder (which every member of staff,
    // perhaps on other PCs, can read). Its name carries the process, so the next start
    // knows when it may go (RemoveOldSnapshots).
    QTemporaryDir folder(QDir::tempPath() + u'/' + kSnapshotPrefix + QString::number(QCoreApplication::applicationPid())
                         + QStringLiteral("-XXXXXX"));
    if (!folder.isValid()) {
        error = QStringLiteral("75 ") + folder.errorString();
        Logger().ErrorOut(QStringLiteral("fSysVer.MakeDatabaseSnapshot"), 75, folder.errorString(), QDir::tempPath());
        return {};
    }
    folder.setAutoRemove(false);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString copy = folder.path() + QStringLiteral("/Q5TavDB.mdb");
    const QString password = mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    try {
        ldb::Engine& engine = ldb::Engine::instance();
        // A consistent copy even while others work in the database.
        engine.backupDatabase(source, copy, QStringLiteral(";pwd=") + password);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        {
            ldb::Database db = engine.defaultWorkspace().openDatabase(copy, true, false, QStringLiteral(";pwd=") + password);
            // Every column that holds a stored password: account log-ins, the
            // administrator password, the owner and CSV-output passwords.
            static const std::pair<const char16_t*, const char16_t*> passwordColumns[] = {
                {u"VPN管理者マスタ", u"パスワード"},
                {u"VPN共通定義マスタ", u"管理者パスワード"},
                {u"データパスマスタ", u"Password"},
            };
            for (const auto& [table, column] : passwordColumns)
                if (db.tableExists(table))
                    db.execute(QStringLiteral("UPDATE ") + QString::fromUtf16(table) + QStringLiteral(" SET ")
                               + QString::fromUtf16(column) + QStringLiteral("=''"));
            db.close();
        }
        // The copy carries no verifier of the database password either.
        if (!password.isEmpty())
            engine.setPassword(copy, password, QString());
        return copy;
    } catch (const ldb::DbError& e) {
        error = QString::number(e.number()) + u' ' + e.description();
        Logger().ErrorOut(QStringLiteral("fSysVer.MakeDatabaseSnapshot"), e.number(), e.description(), e.source());
        QDir(folder.path()).removeRecursively();
        return {};
    }
}

int fSysVer::RemoveOldSnapshots() {
    int removed = 0;
    const auto remove = [&](const QFileInfo& folder) {
        if (QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    };
    // This user's folders of processes that have ended (a folder someone else put there
    // under the name, or a link, is left alone).
    for (const QFileInfo& folder : QDir(QDir::tempPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString name = folder.fileName();
        if (!name.startsWith(kSnapshotPrefix) || folder.ownerId() != ::getuid())
            continue;
        const QString rest = name.mid(kSnapshotPrefix.size());
        if (processEnded(rest.left(rest.indexOf(u'-')).toLongLong()))
            remove(folder);
    }
    // Earlier versions made it in the data folder: Temp\dbsend_<user>_<pid>.
    const QString old = QStringLiteral("dbsend_") + WindowsUserName() + u'_';
    for (const QFileInfo& folder : QDir(AppEnv::appPath(QStringLiteral("Temp"))).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString name = folder.fileName();
        if (!name.startsWith(old))
            continue;
        bool number = false;
        const qint64 pid = name.mid(old.size()).toLongLong(&number);
        if (number && processEnded(pid))
            remove(folder);
    }
    return removed;
}

void fSysVer::SendDatabase() {
    MainMenuLinks& links = mainMenuLinks();
    SendDatabaseRequest(this,
                        QStringLiteral("データベースをブランノック株式会社に送信します。\r\n"
                                       "このままメールソフトが立ち上がりますので送信を行って下さい。"),
                        RequestBody(links.SysCfgText(QStringLiteral("Printer"), QStringLiteral("Company")),
                                    links.SysCfgText(QStringLiteral("Printer"), QStringLiteral("Tel")),
                                    links.SysCfgText(QStringLiteral("Printer"), QStringLiteral("Email"))));
}

void fSysVer::SendDatabaseRequest(QWidget* owner, const QString& confirmation, const QString& body) {
    MsgBox::show(confirmation, MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("データベース送信確認"), owner);
    MainMenuLinks& links = mainMenuLinks();
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    ini.setSectionName(QStringLiteral("Mailer"));
    ini.setKeyName(QStringLiteral("OutlookMode"));
    ini.setDefault(0);
    const int route = ini.GetInteger();
    links.setOutlookMode(route);

    const QString subject = QStringLiteral("賃貸版　データベース調査依頼");
    const QString to = ProductSettings::SupportMail();

    const auto fail = [owner](int number, const QString& description) {
        AppEnv::makeAppFolderCurrent();
        MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(number) + u' ' + description,
                     MsgBox::vbCritical, QStringLiteral("メール送信"), owner);
    };
    // The address comes from a settings file of the data folder: only a plain mail
    // address goes on (a mailto: text or an option would change what the mail does).
    if (!ProductSettings::isMailAddress(to)) {
        Logger().WarnOut(QStringLiteral("fSysVer.SendDatabaseRequest: the support address is not a plain mail address"));
        MsgBox::show(QStringLiteral("サポート窓口のメールアドレスが正しくないため、データベースを送信できません。\r\n"
                                    "system\\SysProduct.ini [Product] SupportMail を確認してください。"),
                     MsgBox::vbExclamation, QStringLiteral("メール送信"), owner);
        return;
    }
    QString error;
    const QString attachment = MakeDatabaseSnapshot(error);
    if (attachment.isEmpty()) {
        fail(3024, error);
        return;
    }
    // The mail route's hand-over: the system's compose window (route above 1) or the
    // desktop's mail program, where the user sends it.
    cMailOutlook mail;
    mail.setSubject(subject);
    mail.setBody(body);
    mail.AddAttachment(QString(), attachment);
    mail.AddRecipient(to);
    mail.setOutlookType(route);
    mail.setMailSendType(3);
    mail.setFixedSendTo(true);
    mail.setModal(true);
    QWidget* window = nullptr;
    switch (mail.Send(owner, &window)) {
    case cMailOutlook::Route::ComposeWindow:
        // The compose window has the file until it closes: then it has been sent or dropped.
        if (window)
            QObject::connect(window, &QObject::destroyed, [attachment] { removeSnapshot(attachment); });
        else
            removeSnapshot(attachment);
        break;
    case cMailOutlook::Route::MailProgram:
        break; // the mail program reads the file when it likes: it stays until the next start
    case cMailOutlook::Route::Failed:
        removeSnapshot(attachment);
        break;
    }
    AppEnv::makeAppFolderCurrent();
}
