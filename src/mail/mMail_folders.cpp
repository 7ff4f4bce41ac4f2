/*
 * Fills the mail folder tree one level at a time from the directories on disk and opens a path of
 * nodes in it. A node's key is its folder path with a final backslash, so the same string serves
 * to list the directory and to find the node. AddMailFolderNodes adds direct children only and
 * gives a child with folders of its own an expander; that child's level needs a call of its own.
 * Folders set aside for deletion are dropped in subFolders, which both the tree and HasSubFolders
 * use.
 */
#include "mail/mMail_folders.h"

#include <QCoreApplication>
#include <QDir>

#include "mail/MailFolderTree.h"
#include "mail/mMail_pictures.h"
#include "platform/os/AppEnv.h"

namespace mMail {
namespace {

const QString kAsidePrefix = QStringLiteral(".deleting-");

QStringList subFolders(const QString& path) {
    // Siblings by name, case ignored, as users find folders in a file window.
    QStringList names = QDir(AppEnv::nativePath(path))
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    names.removeIf([](const QString& name) { return IsAsideFolder(name); });
    return names;
}

// First the picture for the closed folder, then the one for the open folder; they differ only for
// ordinary folders. Just the name is compared, so a folder with one of these names gets the
// special picture at any depth.
std::pair<QString, QString> pictureKeys(const QString& name) {
    if (name == QStringLiteral("受信フォルダ"))
        return {QStringLiteral("RCV_FOLDER"), QStringLiteral("RCV_FOLDER")};
    if (name == QStringLiteral("送信済フォルダ"))
        return {QStringLiteral("SEND"), QStringLiteral("SEND")};
    if (name == QStringLiteral("未送信フォルダ"))
        return {QStringLiteral("NON_SEND"), QStringLiteral("NON_SEND")};
    if (name == QStringLiteral("迷惑メール"))
        return {QStringLiteral("TROUBLE"), QStringLiteral("TROUBLE")};
    if (name == QStringLiteral("削除済"))
        return {QStringLiteral("DUSTBOX"), QStringLiteral("DUSTBOX")};
    return {QStringLiteral("FOLDER"), QStringLiteral("OPEN_FOLDER")};
}

} // namespace

// With process id 1234 the folder "2016" becomes ".deleting-1234-2016".
QString AsideFolderName(const QString& folderName) {
    return kAsidePrefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + folderName;
}

// Only the prefix is tested, not the process id, so folders set aside by another process are
// recognised too.
bool IsAsideFolder(const QString& name) { return name.startsWith(kAsidePrefix); }

bool HasSubFolders(const QString& path) { return !subFolders(path).isEmpty(); }

void AddMailFolderNodes(MailFolderTree& tree, QTreeWidgetItem* node) {
    if (node == nullptr)
        return;
    const QString key = tree.key(node);
    const ImageList& pictures = MailPictures();
    for (const QString& name : subFolders(key)) {
        if (name.isEmpty() || name == QStringLiteral("tmp"))
            continue;
        const auto [picture, open] = pictureKeys(name);
        // Nothing is put between key and name, so the parent's key must already end in a
        // backslash: "R\" and "2016" give "R\2016\".
        const QString childKey = key + name + QLatin1Char('\\');
        QTreeWidgetItem* child =
            tree.addNode(node, childKey, name, pictures.picture(picture), pictures.picture(open));
        if (HasSubFolders(childKey))
            tree.setExpandable(child, true);
    }
    // The mark is set even when no child was added. Nothing here tests it first, so a caller has
    // to check it before filling a node again.
    tree.setChildrenLoaded(node, true);
}

void ExpandFolderPath(MailFolderTree& tree, const QString& relativePath, const QString& rootKey) {
    if (relativePath.isEmpty())
        return;
    QString path = relativePath;
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    QString key = rootKey;
    for (const QString& part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        key += part + QLatin1Char('\\');
        QTreeWidgetItem* item = tree.node(key);
        if (item == nullptr)
            return;
        // The node is expanded before the next key is looked up, so children added during
        // expansion can be found. For root "R\" and path "A\B" the keys are "R\A\" and "R\A\B\";
        // if the second has no node, A stays selected.
        item->setExpanded(true);
        tree.setCurrentItem(item);
    }
}

} // namespace mMail
