#pragma once
// The mail folder tree's operations: reading a folder's sub-folders into nodes and
// opening a path of nodes.

#include <QString>

class MailFolderTree;
class QTreeWidgetItem;

namespace mMail {

// The name a folder's final deletion first gives it beside its place: the prefix, the
// process id, "-" and the folder's name. Such a folder is on its way out (its mails'
// rows are gone) and is no mail folder: the tree and the folder walks leave it out.
QString AsideFolderName(const QString& folderName);
bool IsAsideFolder(const QString& name);

// Adds a node for every sub-folder of the node's folder (its key), sorted by name
// (case ignored), leaving out "tmp" (lower case only) and folders set aside; a sub-folder with folders of
// its own shows its expander. The node is marked as loaded. A folder that cannot be
// read adds nothing.
void AddMailFolderNodes(MailFolderTree& tree, QTreeWidgetItem* node);

// Whether the folder (a system path) has at least one sub-folder (set-aside ones not
// counted).
bool HasSubFolders(const QString& path);

// Expands and selects, one after another, the nodes of a path of folders below the node
// rootKey ("受信フォルダ\2016\"; a missing final "\" is added). Stops silently at the
// first key without a node.
void ExpandFolderPath(MailFolderTree& tree, const QString& relativePath, const QString& rootKey);

} // namespace mMail
