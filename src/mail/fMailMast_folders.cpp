// The mail box folders of the selected data set and the folder tree ssMailTree: the
// fixed folders kept on disk, the unread node and the mail box node, level-by-level
// loading, the unread count, the pop-up menu rules and the click on a folder.

#include "mail/fMailMast.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/MailFolderTree.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_pictures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/os/AppEnv.h"
#include "schedule/ITaskWindow.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QStringList& fixedFolders() {
    static const QStringList names{QStringLiteral("受信フォルダ\\"), QStringLiteral("送信済フォルダ\\"),
                                   QStringLiteral("未送信フォルダ\\"), QStringLiteral("迷惑メール\\"),
                                   QStringLiteral("削除済\\")};
    return names;
}

// A key the picture list lacks falls back to the plain folder picture.
QPixmap picture(const QString& key) {
    const ImageList& pictures = mMail::MailPictures();
    return pictures.hasKey(key) ? pictures.picture(key) : pictures.picture(QStringLiteral("FOLDER"));
}

QString mailTable() { return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"))); }

// The resident task window shows its plain tray icon once no unread mail is left.
void taskIconPlain() {
    // The task window is found by its interface among the top-level widgets, so nothing here holds
    // a pointer to it; when none is open the loop ends without effect.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* task = dynamic_cast<ITaskWindow*>(w)) {
            // The first letter of the executable's file name, in upper case, is passed along: a
            // program file named mail.exe gives M.
            const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            task->MeIconChange(program.left(1).toUpper(), 3, false);
            return;
        }
}

// A count of 3 on 未読メール shows "未読メール (3)" in bold blue, while 0 restores the bare caption in
// black. Both branches set text, weight and colour, because the node still carries the look of the
// previous count.
void setCount(QTreeWidgetItem* node, const QString& caption, qint64 count) {
    QFont f = node->font(0);
    if (count > 0) {
        node->setText(0, caption + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")"));
        f.setBold(true);
        node->setForeground(0, QBrush(QColor(0, 0, 255)));
    } else {
        node->setText(0, caption);
        f.setBold(false);
        node->setForeground(0, QBrush(Qt::black));
    }
    node->setFont(0, f);
}

} // namespace

// The parts are joined without a separator, so AppFolder() and m_mailFolder must each end in a
// backslash. Folder keys are this prefix plus a relative path, which RelativePath cuts off again.
QString fMailMast::MailBoxKey() const { return AppFolder() + m_mailFolder; }
// This key names a tree node only: MakeMailFolders creates no directory for it, and the commands
// that rename or delete test for it and return.
QString fMailMast::NonReadKey() const { return AppFolder() + QStringLiteral("NON_READ\\"); }

// Empty means either the box itself or a key outside it, and callers take it as "no folder to
// change". The prefix is compared with regard to letter case.
QString fMailMast::RelativePath(const QString& key) const {
    const QString box = MailBoxKey();
    return key.startsWith(box) ? key.mid(box.size()) : QString();
}

void fMailMast::MakeMailFolders() {
    const QString box = MailBoxKey();
    // The box has to come first: mkdir makes one level only, so the folders below it could not be
    // created before it exists.
    QStringList paths{box};
    for (const QString& f : fixedFolders())
        paths << box + f;
    paths << box + QStringLiteral("tmp\\");
    for (const QString& path : paths) {
        const QString native = AppEnv::nativePath(path);
        if (!QFileInfo(native).isDir())
            QDir().mkdir(native); // one level; a folder that cannot be made is skipped
    }
}

// The tree is rebuilt from nothing, so callers should carry a folder's key across this call and
// not its node, as MakeFolderCommand does.
void fMailMast::MakeMailTree(const QString& selectKey) {
    m_mailTree->clearNodes();
    m_mailTree->addNode(nullptr, NonReadKey(), QStringLiteral("未読メール"), picture(QStringLiteral("NON_READ")),
                        picture(QStringLiteral("NON_READ")));
    QTreeWidgetItem* box = m_mailTree->addNode(nullptr, MailBoxKey(), QStringLiteral("メールBox"),
                                               picture(QStringLiteral("FOLDER")), picture(QStringLiteral("OPEN_FOLDER")));
    m_mailTree->setExpandable(box, true);
    box->setExpanded(true); // loads the fixed folders and the user folders below the box
    // The lookup waits until the box is expanded, since its folders have no nodes before that. A
    // key whose level is not loaded yet finds nothing and is not selected; MakeFolderCommand opens
    // the deeper path itself afterwards.
    if (QTreeWidgetItem* node = m_mailTree->node(selectKey))
        m_mailTree->setCurrentItem(node);
}

// Counts the rows with フラグ 0, for one account or for all. A database error is passed on to the
// caller after the connection is closed, and node and icon then stay as they were.
int fMailMast::GetNonReadCount(bool updateNode) {
    ldb::Database db;
    ldb::Recordset rs;
    qint64 count = 0;
    try {
        mShellKt::OpenMainDatabase(db, true);
        QVariantList params;
        QString filter;
        // With no account selected, or one whose data is 0 or not a number (toLongLong then gives
        // 0), no condition is added and all accounts count. Condition and parameter are added
        // together so that the placeholders match the values.
        if (m_selectAcount->currentIndex() >= 0) {
            const qint64 id = m_selectAcount->currentData().toString().toLongLong();
            if (id > 0) {
                filter = QStringLiteral(" AND アカウントID=?");
                params << id;
            }
        }
        rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM ") + mailTable() +
                                  QStringLiteral(" WHERE フラグ=0") + filter,
                              ldb::RecordsetKind::Snapshot, 0, params);
        if (!rs.eof())
            count = rs[QStringLiteral("件数")].value().toLongLong();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    // The node's own caption, never the text with the count shown so far.
    if (updateNode)
        if (QTreeWidgetItem* node = m_mailTree->node(NonReadKey()))
            setCount(node, QStringLiteral("未読メール"), count);
    // This runs even when updateNode is false, so a mere query of the count can change the tray
    // icon.
    if (count == 0)
        taskIconPlain();
    return int(count);
}

// Opens the tree down to the folders that hold unread mail, whatever account is selected. The
// names are collected first and the database closed before any node is expanded.
void fMailMast::OpenNonReadFolders() {
    ldb::Database db;
    ldb::Recordset rs;
    QStringList folders;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT DISTINCT 保存フォルダ FROM ") + mailTable() +
                                  QStringLiteral(" WHERE フラグ=0"),
                              ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            folders << rs[QStringLiteral("保存フォルダ")].text();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    if (folders.isEmpty()) {
        taskIconPlain();
        return;
    }
    m_busyTag = QStringLiteral("1");
    QString handled;
    for (const QString& folder : folders) {
        if (handled.contains(folder))
            continue;
        mMail::ExpandFolderPath(*m_mailTree, folder, MailBoxKey());
        handled += folder + QLatin1Char(';');
    }
    m_busyTag.clear();
}

QString fMailMast::GetFolderCaption(const QString& key) const {
    if (key == MailBoxKey())
        return QStringLiteral("メールBox");
    QString path = key;
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name + QLatin1Char('\\') == m_mailFolder)
        return QStringLiteral("メールBox");
    if (name + QLatin1Char('\\') == u"NON_READ\\")
        return QStringLiteral("未読メール");
    return name;
}

void fMailMast::SetFolderIcon(const QString& key) {
    QString name;
    // The unread node needs its own branch because its key lies outside the box and would give an
    // empty name.
    if (key == NonReadKey())
        name = QStringLiteral("未読メール");
    else
        name = RelativePath(key).remove(QLatin1Char('\\'));
    static const QHash<QString, QString> keys{
        {QStringLiteral("未読メール"), QStringLiteral("NON_READ_FOLDER")},
        {QStringLiteral("受信フォルダ"), QStringLiteral("READ_FOLDER")},
        {QStringLiteral("未送信フォルダ"), QStringLiteral("NON_SEND_FOLDER")},
        {QStringLiteral("送信済フォルダ"), QStringLiteral("SEND_FOLDER")},
        {QStringLiteral("迷惑メール"), QStringLiteral("TROUBLE_FOLDER")},
        {QStringLiteral("削除済"), QStringLiteral("DELETE_FOLDER")}};
    const QString pictureKey = keys.value(name, QStringLiteral("FOLDER"));
    if (auto* icon = findChild<QLabel*>(QStringLiteral("imgSelectIcon"))) {
        // The label remembers its picture key in a property, so the pixmap is replaced only when
        // the kind of folder changes.
        if (icon->property("PictureKey").toString() != pictureKey) {
            icon->setProperty("PictureKey", pictureKey);
            icon->setPixmap(picture(pictureKey));
        }
        icon->update();
    }
}

// Returns false, leaving the menu untouched, when no node is selected or the node is the unread
// node or the box.
bool fMailMast::PrepareFolderMenu() {
    QTreeWidgetItem* item = m_mailTree->currentItem();
    if (item == nullptr)
        return false;
    const QString key = m_mailTree->key(item);
    const QString relative = RelativePath(key);
    if (key == NonReadKey() || relative.isEmpty())
        return false;
    // This runs each time the menu is prepared; without UniqueConnection every call would add a
    // connection and one click would run the command several times.
    connect(m_folderMenu, &QMenu::triggered, this, &fMailMast::FolderMenuClick, Qt::UniqueConnection);
    // The actions are found by object name, the same names FolderMenuClick compares, so renaming
    // one means changing both places. The result is used unchecked: the menu must already contain
    // every action named below.
    auto action = [this](const char* name) { return m_folderMenu->findChild<QAction*>(QLatin1String(name)); };
    action("mnu_dastbox_all_delete")->setVisible(false);
    // Only the fixed folders themselves are protected, not folders named like them.
    const bool fixed = fixedFolders().contains(relative);
    action("mnu_Folder_NameChange")->setEnabled(!fixed);
    action("mnu_Folder_Delete")->setEnabled(!fixed);
    if (relative == u"削除済\\")
        action("mnu_dastbox_all_delete")->setVisible(true);
    action("mnu_Open_Folder")->setEnabled(true);
    action("mnu_Folder_NewMake")->setEnabled(true);
    return true;
}

void fMailMast::FolderNodeClicked(QTreeWidgetItem* item) {
    // While the tree's Tag property holds text, clicks are ignored and the list stays as it is.
    if (item == nullptr || !m_mailTree->property("Tag").toString().isEmpty())
        return;
    const QString key = m_mailTree->key(item);
    const QString relative = RelativePath(key);
    // One grid shows every folder, so both headings and the PIN column are set on each click, in
    // either direction; otherwise 宛先 would remain after leaving the sent folder.
    const bool sent = relative == u"送信済フォルダ\\";
    FlexGrid& list = *m_mailList;
    if (const int c = list.ColIndex(QStringLiteral("受信日時")); c >= 0)
        list.setTextMatrix(0, c, sent ? QStringLiteral("送信日時") : QStringLiteral("受信日時"));
    if (const int c = list.ColIndex(QStringLiteral("差出人")); c >= 0)
        list.setTextMatrix(0, c, sent ? QStringLiteral("宛先") : QStringLiteral("差出人"));
    if (const int c = list.ColIndex(QStringLiteral("PIN")); c >= 0)
        list.setColHidden(c, sent || relative == u"未送信フォルダ\\");
    if (QMenu* menu = findChild<QMenu*>(QStringLiteral("mnu_popup_maillist")))
        if (QAction* move = menu->findChild<QAction*>(QStringLiteral("mnu_Mail(10)")))
            move->setEnabled(key != NonReadKey());
    SetFolderIcon(key);
    list.setProperty("Tag", QStringLiteral("Mail"));
    // EmptyDeletedFolder calls this method directly and reads the rows of m_mailList as soon as it
    // returns, so the list has to be filled by then.
    ListChosenFolder(key);
}
