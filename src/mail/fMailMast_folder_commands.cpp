// The commands of the folder tree's pop-up menu mnu_popup: open, create, rename and
// delete a folder, and empty the deleted folder. A folder is a directory on disk, a
// value of 保存フォルダ in the mail table and the sorting rules, and a tree node; each
// command changes the disk first, then the rows in one transaction, and puts the disk
// back when the transaction fails. The database compares folder paths without regard
// to letter case, the disk does not: a name that differs from a sibling's only in case
// counts as that sibling.

#include "mail/fMailMast.h"
#include "core/os/FileJournal.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QSet>

#include "core/dialogs/fRepear.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/MailFolderTree.h"
#include "mail/fFolderMake.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

const QString kDeleted = QStringLiteral("削除済\\");

bool isFixedFolder(const QString& relative) {
    static const QStringList names{QStringLiteral("受信フォルダ\\"), QStringLiteral("送信済フォルダ\\"),
                                   QStringLiteral("未送信フォルダ\\"), QStringLiteral("迷惑メール\\"), kDeleted};
    return names.contains(relative);
}

QString table(const char* base) {
    return ldb::sqltext::bracketName(StoreTables::name(QString::fromUtf8(base)));
}

// The LIKE condition on 保存フォルダ that selects a folder and everything below it.
QString belowCondition(const QString& relative) {
    return QStringLiteral(" WHERE 保存フォルダ LIKE ") + ldb::sqltext::quoteText(ldb::sqltext::escapeLike(relative) +
                                                                                 QLatin1Char('*'));
}

// Rewrites the leading oldPath of 保存フォルダ to newPath in the rows at and below it.
void replaceLeadingPath(ldb::Database& db, const QString& tableName, const QString& oldPath, const QString& newPath) {
    db.execute(QStringLiteral("UPDATE ") + tableName + QStringLiteral(" SET 保存フォルダ=") +
               ldb::sqltext::quoteText(newPath) + QStringLiteral(" & Mid(保存フォルダ,") +
               QString::number(oldPath.size() + 1) + QLatin1Char(')') + belowCondition(oldPath));
}

// A directory path of this machine for a folder key, without its final separator.
QString nativeDir(const QString& key) {
    QString path = AppEnv::nativePath(key);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Whether the folder parentKey holds a sub-folder named name, letter case ignored;
// except names the folder itself (a rename that changes only the case).
bool hasSibling(const QString& parentKey, const QString& name, const QString& except = {}) {
    const QStringList names =
        QDir(AppEnv::nativePath(parentKey)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& n : names)
        if (n != except && n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void renameDir(const QString& from, const QString& to, const char* source) {
    if (QFileInfo::exists(to))
        throw VbError(58, VbError::describe(58), QString::fromUtf8(source));
    if (!QDir().rename(from, to))
        throw VbError(75, VbError::describe(75), QString::fromUtf8(source));
}

// renameDir before the rows' transaction, its way back journalled (committed) first;
// the caller removes it with the rows (back.done() inside their transaction), so a
// process killed in between has the folder put back where the rows say at the next
// start. The target never exists before, so the way back only ever takes this folder.
void renameDirOwed(ldb::Database& db, FileJournal& back, const QString& from, const QString& to, const char* source) {
    if (QFileInfo::exists(to))
        throw VbError(58, VbError::describe(58), QString::fromUtf8(source));
    {
        ldb::Transaction owed(db);
        back.addMove(to, from);
        owed.commit();
    }
    try {
        renameDir(from, to, source);
    } catch (...) {
        back.done();
        throw;
    }
}

// After a failed change of the rows: the folder back (else its way back stays owed).
void putBack(FileJournal& back, const QString& to, const QString& from) {
    if (QDir().rename(to, from)) {
        try {
            back.done();
        } catch (...) {
        }
    }
}

// Deletes a directory with everything in it, read-only entries too.
bool removeTree(const QString& path) {
    QDir dir(path);
    if (dir.removeRecursively())
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOwner);
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sub = it.next();
        QFile::setPermissions(sub, QFile::permissions(sub) | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOwner);
    }
    return dir.removeRecursively();
}

} // namespace

void fMailMast::FolderMenuClick(QAction* item) {
    if (item == nullptr)
        return;
    const QString name = item->objectName();
    if (name == u"mnu_Open_Folder")
        OpenFolderNode();
    else if (name == u"mnu_Folder_NewMake")
        MakeFolderCommand();
    else if (name == u"mnu_Folder_NameChange")
        RenameMailFolder();
    else if (name == u"mnu_Folder_Delete")
        DeleteMailFolder(false);
    else if (name == u"mnu_dastbox_all_delete")
        EmptyDeletedFolder();
}

void fMailMast::OpenFolderNode() {
    if (QTreeWidgetItem* node = m_mailTree->currentItem())
        node->setExpanded(true);
}

void fMailMast::MakeFolderCommand() {
    QTreeWidgetItem* node = m_mailTree->currentItem();
    const QString key = node ? m_mailTree->key(node) : MailBoxKey();
    fFolderMake& dialog = fFolderMake::instance();
    dialog.setMailFolder(m_mailFolder);
    dialog.setFolderName(key);
    dialog.setLoadMode(1);
    dialog.Show(this);
    // Created or not: the tree is read again with the chosen folder open and selected.
    const QString relative = RelativePath(key);
    MakeMailTree(MailBoxKey());
    mMail::ExpandFolderPath(*m_mailTree, relative, MailBoxKey());
}

void fMailMast::RenameMailFolder() {
    QTreeWidgetItem* node = m_mailTree->currentItem();
    if (node == nullptr)
        return;
    const QString key = m_mailTree->key(node);
    const QString oldPath = RelativePath(key);
    if (oldPath.isEmpty() || key == NonReadKey() || isFixedFolder(oldPath))
        return;
    const QString oldName = GetFolderCaption(key);
    fRepear& rename = fRepear::instance();
    rename.setFormCaption(QStringLiteral("フォルダ名変更"));
    rename.setCheckMode(0);
    const QString newName = rename.SubLoad(oldName, oldName).trimmed();
    if (newName.isEmpty() || newName == oldName)
        return;

    WaitPointer restore;
    const int cut = oldPath.lastIndexOf(QLatin1Char('\\'), oldPath.size() - 2);
    const QString parentPath = oldPath.left(cut + 1);
    const QString newPath = parentPath + newName + QLatin1Char('\\');
    const QString newKey = MailBoxKey() + newPath;
    try {
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("ID_SEARCH_FOLDER")))
            field->setText(newPath);
        if (hasSibling(MailBoxKey() + parentPath, newName, oldName))
            throw VbError(58, VbError::describe(58), QStringLiteral("fMailMast.RenameMailFolder"));
        const QString from = nativeDir(key);
        const QString to = nativeDir(newKey);
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        FileJournal back = mMail::MailFileJournal(mail);
        renameDirOwed(mail, back, from, to, "fMailMast.RenameMailFolder");
        try {
            ReplaceFolderPath(oldPath, newPath, &back);
        } catch (...) {
            putBack(back, to, from);
            throw;
        }
        mShellKt::CloseObjects(mail);
        node->setText(0, newName);
        m_mailTree->setKey(node, newKey);
        ReplaceChildKeys(node, oldPath, newPath);
        if (auto* title = findChild<QLabel*>(QStringLiteral("lblListName")))
            title->setText(QStringLiteral(" ") + newName);
        RefreshList(-1);
    } catch (const std::exception& e) {
        restore.release();
        showError(e, {.title = QStringLiteral("フォルダ名称変更エラー"),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = logLine("RenameMailFolder"),
                      .parent = this});
    }
}

void fMailMast::ReplaceChildKeys(QTreeWidgetItem* node, const QString& oldPath, const QString& newPath) {
    if (node == nullptr)
        return;
    const QString box = MailBoxKey();
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        const QString relative = RelativePath(m_mailTree->key(child));
        if (relative.startsWith(oldPath))
            m_mailTree->setKey(child, box + newPath + relative.mid(oldPath.size()));
        ReplaceChildKeys(child, oldPath, newPath);
    }
}

void fMailMast::ReplaceFolderPath(const QString& oldPath, const QString& newPath, FileJournal* back) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    try {
        ldb::Transaction tx(db);
        replaceLeadingPath(db, table("メールフォルダ"), oldPath, newPath);
        replaceLeadingPath(db, table("仕訳マスタ"), oldPath, newPath);
        if (back)
            back->done();   // leaves with the commit
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
}

void fMailMast::DeleteMailFolder(bool Silent) {
    QTreeWidgetItem* node = m_mailTree->currentItem();
    if (node == nullptr)
        return;
    const QString key = m_mailTree->key(node);
    const QString relative = RelativePath(key);
    if (relative.isEmpty() || key == NonReadKey() || isFixedFolder(relative))
        return;
    const bool final = Silent || relative.contains(kDeleted);
    if (!Silent) {
        const QString question =
            final ? QStringLiteral("選択したフォルダを削除するとその中のメールデータも復元できなくなります。\r\n削除しますか？")
                  : QStringLiteral("選択したフォルダを削除しますか？");
        if (MsgBox::show(question, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("フォルダ削除確認"), this) != MsgBox::vbOK)
            return;
    }
    const QString folderPath = key.chopped(1);
    const QString folderName = folderPath.mid(folderPath.lastIndexOf(QLatin1Char('\\')) + 1);
    const char* source = "fMailMast.DeleteMailFolder";

    ldb::Database db;
    bool refresh = false;
    try {
        if (final) {
            // Set aside under a hidden name first, so that a failed change of the rows
            // can put it back; deleted with its contents once the rows are gone.
            const QString from = nativeDir(key);
            const QString aside = QFileInfo(from).absolutePath() + QLatin1Char('/') + mMail::AsideFolderName(folderName);
            mShellKt::OpenMainDatabase(db, true);
            FileJournal back = mMail::MailFileJournal(db);
            // The removal of the hidden folder is owed from the rows' commit on.
            FileJournal owed = mMail::MailFileJournal(db);
            renameDirOwed(db, back, from, aside, source);
            QStringList deleteLog; // written once the rows' delete is committed
            try {
                ldb::Transaction tx(db);
                QStringList goids;
                {
                    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT GOID FROM ") + table("メールフォルダ") +
                                                             belowCondition(relative),
                                                         ldb::RecordsetKind::Snapshot);
                    QSet<QString> seen;
                    for (; !rs.eof(); rs.moveNext()) {
                        const QString goid = rs[QStringLiteral("GOID")].text();
                        if (!seen.contains(goid)) {
                            seen.insert(goid);
                            goids << goid;
                        }
                    }
                    rs.close();
                }
                for (const QString& goid : goids)
                    if (mMail::MoveMailToFolder(db, 2, goid, QString(), m_mailFolder, QString(), QString(), nullptr,
                                                &deleteLog))
                        refresh = true;
                owed.addRemoval(aside);
                back.done();   // leaves with the commit
                tx.commit();
            } catch (...) {
                putBack(back, aside, from);
                mShellKt::CloseObjects(db);
                throw;
            }
            mMail::WriteDeleteLog(deleteLog);
            // The mails are gone with the commit: a folder that cannot be removed now
            // stays recorded for the journal's next finish, and the deletion stands.
            if (removeTree(aside))
                owed.done();
            else
                Logger().WarnOut(logLine("DeleteMailFolder") + QStringLiteral(" フォルダ削除保留:") + aside, 75,
                                 VbError::describe(75), QString::fromUtf8(source));
            mShellKt::CloseObjects(db);
        } else {
            // 削除済\abc, then abc1, abc2, ... (a name taken in another letter case counts).
            const QString deletedKey = MailBoxKey() + kDeleted;
            QString target = folderName;
            for (int i = 1; hasSibling(deletedKey, target); ++i)
                target = folderName + QString::number(i);
            QDir().mkpath(nativeDir(deletedKey));
            const QString from = nativeDir(key);
            const QString to = nativeDir(deletedKey + target + QLatin1Char('\\'));
            mShellKt::OpenMainDatabase(db, true);
            FileJournal back = mMail::MailFileJournal(db);
            renameDirOwed(db, back, from, to, source);
            try {
                ldb::Transaction tx(db);
                replaceLeadingPath(db, table("メールフォルダ"), relative, kDeleted + target + QLatin1Char('\\'));
                back.done();   // leaves with the commit
                tx.commit();
            } catch (...) {
                putBack(back, to, from);
                mShellKt::CloseObjects(db);
                throw;
            }
            mShellKt::CloseObjects(db);
            refresh = true;
        }
        m_mailTree->removeNode(node);
        if (!Silent && refresh)
            RefreshList(-1);
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("フォルダ削除エラー"),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = logLine("DeleteMailFolder"),
                      .parent = this});
    }
}

void fMailMast::EmptyDeletedFolder() {
    // The list shows the mails lying directly in 削除済\ (listed again here: the menu
    // may come from a key or from a node the list no longer shows).
    QTreeWidgetItem* deleted = m_mailTree->node(MailBoxKey() + kDeleted);
    if (deleted == nullptr)
        return;
    m_mailTree->setCurrentItem(deleted);
    FolderNodeClicked(deleted);
    FlexGrid& list = *m_mailList;
    QList<int> rows;
    for (int r = 1; r < list.Rows(); ++r)
        rows << r;
    QList<MailKey> mails = mailKeys(rows);
    mails.removeIf([](const MailKey& mail) { return mail.goid.isEmpty(); });
    if (MsgBox::show(QString::number(mails.size()) +
                         QStringLiteral("件のメールを削除すると復元できなくなります。\r\n削除しますか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("メール削除確認"), this) != MsgBox::vbOK)
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        bool changed = false;
        FileJournal moves = mMail::MailFileJournal(db);
        for (const MailKey& mail : mails)
            if (DeleteMail(db, mail, &moves))
                changed = true;
        moves.done();
        mShellKt::CloseObjects(db);
        if (deleted->childCount() > 0) {
            const int children = deleted->childCount();
            for (int i = 0; i < children && deleted->childCount() > 0; ++i) {
                QTreeWidgetItem* first = deleted->child(0);
                m_mailTree->setCurrentItem(first);
                DeleteMailFolder(true);
                if (deleted->childCount() > 0 && deleted->child(0) == first)
                    break; // it failed and said so; the rest stays
            }
        }
        if (changed)
            RefreshList(-1);
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("メール削除エラー"),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = logLine("EmptyDeletedFolder"),
                      .parent = this});
    }
}
