#pragma once
// The tree of mail folders: one node per folder, found by its key (the folder's full
// system path ending in "\"). A node's children are read from the disk when it is
// first expanded; until then a folder with sub-folders shows its expander. A folder is
// chosen as ui/ChoiceView.h says (nodeChosen).

#include <QHash>
#include <QStringList>
#include "ui/ChoiceView.h"

class IMailDropTarget;
class QMimeData;

class MailFolderTree : public ChoiceTree {
    Q_OBJECT
public:
    explicit MailFolderTree(const QString& objectName, QWidget* parent = nullptr);

    // The node of a key; nullptr when there is none.
    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    QString key(const QTreeWidgetItem* item) const;
    // Adds a node below parent (a top-level node when parent is nullptr); the second
    // picture shows while the node is expanded. An existing key is replaced.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QPixmap& picture, const QPixmap& expandedPicture);
    // Whether the node's children were read.
    bool childrenLoaded(const QTreeWidgetItem* item) const;
    void setChildrenLoaded(QTreeWidgetItem* item, bool loaded);
    // Shows the expander of a node without children.
    void setExpandable(QTreeWidgetItem* item, bool expandable);
    void clearNodes();
    // Gives a node a new key (its children keep theirs).
    void setKey(QTreeWidgetItem* item, const QString& key);
    // Removes a node with its descendants.
    void removeNode(QTreeWidgetItem* item);

private:
    void expanded(QTreeWidgetItem* item);
    void collapsed(QTreeWidgetItem* item);
    void forget(QTreeWidgetItem* item);
    QHash<QString, QTreeWidgetItem*> m_nodes;

    // ---- Files dropped on a node. The drop target decides and files them (its
    //      MailDropFiles is called after the drop has returned); a tree without a
    //      target takes no drops. While files are dragged the node under the pointer
    //      is the drop highlight.
public:
    // The window that takes the drops (it outlives the tree: the tree is its child).
    void setDropTarget(IMailDropTarget* target) { m_dropTarget = target; }
    // The key of the drop highlight node ("" when there is none).
    const QString& dropHighlightKey() const { return m_dropKey; }
    // The local files of dragged data; empty unless every entry is a local file.
    static QStringList droppedFiles(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDropHighlight(const QString& key);
    bool acceptsDrag(QDropEvent* event);
    QString m_dropKey;
    IMailDropTarget* m_dropTarget = nullptr;
};
