// The document window: the folder commands of the tree's menu.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

#include "core/dialogs/fRepear.h"
#include "media/DocumentFiles.h"
#include "media/IDocumentMail.h"
#include "media/fEstDocuments.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/WaitPointer.h"

namespace {

// Rewrites the keys of all loaded descendants after a rename, but not the key of the node itself.
// With prefixes "/r/A/" and "/r/B/", the child key "/r/A/x/" becomes "/r/B/x/". The trailing slash
// in the prefix keeps a folder such as "/r/AB/" from matching.
void setKeys(QTreeWidgetItem* node, const QString& oldPrefix, const QString& newPrefix) {
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        QString key = child->data(0, Qt::UserRole).toString();
        if (key.startsWith(oldPrefix))
            key = newPrefix + key.mid(oldPrefix.size());
        child->setData(0, Qt::UserRole, key);
        setKeys(child, oldPrefix, newPrefix);
    }
}

} // namespace

void fEstDocuments::treeMenu(const QPoint& pos) {
    if (ReadOnly)
        return;
    // A click on empty space hits no item, so the menu then acts on the folder that was already
    // current.
    QTreeWidgetItem* node = m_tree->itemAt(pos);
    if (node != nullptr)
        m_tree->setCurrentItem(node);
    // The root stands for the record folder itself, so it gets neither rename nor delete.
    // RenameFolderTo and DeleteFolder repeat this test for themselves.
    const bool root = m_tree->currentItem() == m_tree->topLevelItem(0);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnu_popup"));
    if (!root) {
        menu.addAction(QStringLiteral("名前の変更"), this, &fEstDocuments::RenameFolder);
        menu.addSeparator();
    }
    menu.addAction(QStringLiteral("フォルダの作成"), this, &fEstDocuments::MakeFolder);
    if (!root) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("削除"), this, &fEstDocuments::DeleteFolder);
    }
    menu.exec(m_tree->viewport()->mapToGlobal(pos));
}

QString fEstDocuments::RelativeFolder(const QString& key) const {
    // The part of a node's key below the record folder ("" for the root).
    const QString root = RecordFolder();
    // A key outside the record folder also gives "", which SelectFolder treats as the root. With
    // the record folder "/r/12/", the key "/r/12/a/b/" gives "a/b/".
    return key.startsWith(root) ? key.mid(root.size()) : QString();
}

// Walks down from the root by folder name: "a/b/" is split into "a" and "b". If a part no longer
// exists, the walk stops and the deepest folder found is selected instead.
void fEstDocuments::SelectFolder(const QString& relative) {
    QTreeWidgetItem* node = m_tree->topLevelItem(0);
    if (node == nullptr)
        return;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        // Subfolders are loaded level by level, so this must come before the search among the
        // node's children.
        ManageLoadSubFolders(node);
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && next == nullptr; ++i)
            if (node->child(i)->text(0) == part)
                next = node->child(i);
        if (next == nullptr)
            break;
        node = next;
    }
    m_tree->setCurrentItem(node);
    RefreshFileList(node->data(0, Qt::UserRole).toString());
}

void fEstDocuments::MakeFolder() {
    if (ReadOnly)
        return;
    // The selection is remembered as a path, not as a node pointer, because the tree is rebuilt
    // before it is used again.
    const QString relative = RelativeFolder(SelectedFolder());
    bool made = false;
    if (IDocumentMail* links = IDocumentMail::instance())
        made = links->makeDocumentFolder(this, QString::number(DocumentsNumber) + u'\\', SelectedFolder(), UseDocMode);
    BuildFolderTree();
    SelectFolder(relative);
    if (made) {
        QTreeWidgetItem* node = m_tree->currentItem();
        // Resetting this flag and dropping the children makes the node count as not yet loaded, so
        // that ManageLoadSubFolders fills it again with the new folder included.
        node->setData(0, Qt::UserRole + 2, false);
        // takeChildren hands ownership to the caller, so the detached items must be deleted here.
        qDeleteAll(node->takeChildren());
        ManageLoadSubFolders(node);
    }
}

// A null string asks the user for the name, while any other string is taken as the answer. Returns
// true only after both the folder on disk and the tree have been changed.
bool fEstDocuments::RenameFolderTo(const QString& typed) {
    QTreeWidgetItem* node = m_tree->currentItem();
    if (ReadOnly || node == nullptr || node == m_tree->topLevelItem(0))
        return false;
    const QString oldKey = node->data(0, Qt::UserRole).toString();
    const QString oldName = node->text(0);
    QString answer = typed;
    if (answer.isNull()) {
        fRepear& dialog = fRepear::instance();
        dialog.setFormCaption(QStringLiteral("フォルダ名変更"));
        dialog.setCheckMode(0);
        answer = dialog.SubLoad(oldName, oldName);
    }
    answer = answer.trimmed();
    if (answer.isEmpty() || answer == oldName)
        return false;
    const QString parentKey = node->parent()->data(0, Qt::UserRole).toString();
    // An empty result means that the name gives no acceptable path inside the parent; it is
    // counted as refused below.
    const QString newKey = DocumentFiles::PathInside(parentKey, answer);
    WaitPointer wait;
    QString error;
    const QString forbidden = fRepear::forbiddenSymbols(0);
    bool refused = newKey.isEmpty();
    for (const QChar c : forbidden)
        refused = refused || answer.contains(c);
    // The checks run from the name, to an existing target, to the rename itself, so the disk is
    // touched only when the first two pass. The separate link test catches a link whose target is
    // gone, for which exists() is false.
    if (refused)
        error = QStringLiteral("ErrNumber：52\nErrDescription：ファイル名または番号が不正です。");
    else if (QFileInfo::exists(newKey) || QFileInfo(newKey).isSymLink())
        error = QStringLiteral("ErrNumber：58\nErrDescription：既に同名のファイルが存在しています。");
    else if (!QDir().rename(oldKey.chopped(1), newKey))
        error = QStringLiteral("ErrNumber：75\nErrDescription：パス名が無効です。");
    // The hourglass ends before the error box can open.
    wait.release();
    if (!error.isEmpty()) {
        MsgBox::show(error, MsgBox::vbCritical, QStringLiteral("フォルダ名称変更エラー"), this);
        return false;
    }
    node->setText(0, answer);
    // Keys end with a slash but paths given to the disk calls do not, so it is chopped off there
    // and added again here.
    node->setData(0, Qt::UserRole, newKey + u'/');
    setKeys(node, oldKey, newKey + u'/');
    // If the listed folder is the renamed one or lies below it, the list moves along: "/r/A/x/" is
    // listed again as "/r/B/x/".
    if (m_listed.startsWith(oldKey))
        RefreshFileList(newKey + u'/' + m_listed.mid(oldKey.size()));
    return true;
}

void fEstDocuments::RenameFolder() {
    RenameFolderTo(QString());
}

void fEstDocuments::DeleteFolder() {
    QTreeWidgetItem* node = m_tree->currentItem();
    if (ReadOnly || node == nullptr || node == m_tree->topLevelItem(0))
        return;
    // The second button, No, is the default, so pressing Enter does not delete.
    if (MsgBox::show(QStringLiteral("選択したフォルダを削除するとその中の書類データも復元できなくなります。\n削除しますか？"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("フォルダ削除確認"), this) != MsgBox::vbYes)
        return;
    IDocumentMail* links = IDocumentMail::instance();
    // Without a registered instance the password cannot be asked, and the deletion is refused.
    if (links == nullptr || !links->startupPassword(this))
        return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const QString path = key.chopped(1);
    // The path must lie inside the record folder and must not be that folder itself. cleanPath
    // evens out a trailing slash before the two are compared.
    if (!DocumentFiles::IsInside(RecordFolder(), path) || QDir::cleanPath(path) == QDir::cleanPath(RecordFolder()))
        return;
    // A folder already gone from the disk skips the removal and just loses its node. If the
    // removal fails, the node stays.
    if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) && !DocumentFiles::RemoveFolder(path)) {
        MsgBox::show(QStringLiteral("ErrNumber：75\nErrDescription：フォルダを削除できません。"), MsgBox::vbCritical,
                     QStringLiteral("フォルダ削除エラー"), this);
        return;
    }
    // Deleting the item also deletes its child items and detaches it from its parent, so the
    // selection is then set to the root.
    delete node;
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    m_tree->setCurrentItem(root);
    RefreshFileList(RecordFolder());
}
