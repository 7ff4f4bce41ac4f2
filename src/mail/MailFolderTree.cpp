/*
 * Keeps a hash from key to item in step with the tree, so a folder is found without walking the
 * nodes. Each item carries its key, loaded mark and two pictures in data roles; expanding swaps
 * the picture and reads children on demand. Drag events go through acceptsDrag, which moves the
 * highlight and asks the drop target; a drop hands key and files to a queued call. Items must
 * leave the hash before they are deleted.
 */
#include "mail/MailFolderTree.h"

#include <QDragEnterEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

#include "mail/IMailDropTarget.h"
#include "mail/mMail_folders.h"
#include "ui/WaitPointer.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kLoadedRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;
constexpr int kOpenPictureRole = Qt::UserRole + 3;
} // namespace

MailFolderTree::MailFolderTree(const QString& objectName, QWidget* parent) : ChoiceTree(parent) {
    setObjectName(objectName);
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &MailFolderTree::expanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &MailFolderTree::collapsed);
    // A scroll area receives drag events through its viewport, so the viewport has to accept
    // drops.
    viewport()->setAcceptDrops(true);
}

QString MailFolderTree::key(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem* MailFolderTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                         const QPixmap& picture, const QPixmap& expandedPicture) {
    // Deleting the old item deletes its descendants too, so parent must lie outside the replaced
    // subtree.
    if (QTreeWidgetItem* old = m_nodes.value(key)) {
        forget(old);
        delete old;
    }
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    item->setData(0, kPictureRole, picture);
    item->setData(0, kOpenPictureRole, expandedPicture);
    item->setIcon(0, QIcon(picture));
    m_nodes.insert(key, item);
    return item;
}

bool MailFolderTree::childrenLoaded(const QTreeWidgetItem* item) const {
    return item && item->data(0, kLoadedRole).toBool();
}

void MailFolderTree::setChildrenLoaded(QTreeWidgetItem* item, bool loaded) {
    if (item)
        item->setData(0, kLoadedRole, loaded);
}

void MailFolderTree::setExpandable(QTreeWidgetItem* item, bool expandable) {
    // ShowIndicator gives an unread folder an expander though it has no children yet; without it
    // the user could not trigger the reading in expanded.
    if (item)
        item->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void MailFolderTree::clearNodes() {
    m_dropKey.clear();
    m_nodes.clear();
    clear();
}

void MailFolderTree::setKey(QTreeWidgetItem* item, const QString& key) {
    if (item == nullptr)
        return;
    m_nodes.remove(this->key(item));
    item->setData(0, kKeyRole, key);
    m_nodes.insert(key, item);
}

void MailFolderTree::removeNode(QTreeWidgetItem* item) {
    if (item == nullptr)
        return;
    forget(item);
    delete item;
}

void MailFolderTree::expanded(QTreeWidgetItem* item) {
    item->setIcon(0, QIcon(item->data(0, kOpenPictureRole).value<QPixmap>()));
    // The loaded mark keeps a folder that was read and found empty from being read again at each
    // expansion.
    if (item->childCount() == 0 && !childrenLoaded(item)) {
        WaitPointer wait;
        mMail::AddMailFolderNodes(*this, item);
    }
}

void MailFolderTree::collapsed(QTreeWidgetItem* item) {
    item->setIcon(0, QIcon(item->data(0, kPictureRole).value<QPixmap>()));
}

void MailFolderTree::forget(QTreeWidgetItem* item) {
    // Walks the whole subtree while its items still exist, since the keys are read from them.
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(key(item));
}

QStringList MailFolderTree::droppedFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // One entry that is not a local file empties the whole list: two files and a web link give
        // no files, not two.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

void MailFolderTree::setDropHighlight(const QString& key) {
    if (key == m_dropKey)
        return;
    // The old node is looked up by key, so one removed since it was highlighted is simply not
    // found.
    if (QTreeWidgetItem* old = node(m_dropKey))
        old->setBackground(0, QBrush());
    m_dropKey = key;
    if (QTreeWidgetItem* now = node(m_dropKey))
        now->setBackground(0, palette().highlight());
}

// The drop effect for the pointer's place: copy when the window takes these files on
// the node under the pointer, else none.
bool MailFolderTree::acceptsDrag(QDropEvent* event) {
    // Starts as refused, so every early return below leaves the event ignored.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return false;
    // Over empty space itemAt gives nullptr and the key is empty, which clears the highlight. A
    // node the target refuses is still highlighted.
    setDropHighlight(key(itemAt(event->position().toPoint())));
    if (m_dropKey.isEmpty())
        return false;
    if (!m_dropTarget || !m_dropTarget->MailDropAllowed(files, m_dropKey))
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void MailFolderTree::dragEnterEvent(QDragEnterEvent* event) {
    // Entered with a file list: the moves decide; anything else is refused here.
    if (droppedFiles(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    acceptsDrag(event);
    // Accepted even if the first node refuses, because Qt sends moves only to a widget that
    // accepted the enter.
    event->accept();
}

void MailFolderTree::dragMoveEvent(QDragMoveEvent* event) { acceptsDrag(event); }

void MailFolderTree::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropHighlight(QString());
    event->accept();
}

void MailFolderTree::dropEvent(QDropEvent* event) {
    const bool allowed = acceptsDrag(event);
    // Copied before the highlight is cleared, which empties m_dropKey.
    const QString target = m_dropKey;
    const QStringList files = droppedFiles(event->mimeData());
    setDropHighlight(QString());
    // Past this check m_dropTarget is not null, as acceptsDrag returns true only with a target.
    if (!allowed)
        return;
    // The import runs after the drop has returned, so the dragging program is free.
    QMetaObject::invokeMethod(
        this, [dropTarget = m_dropTarget, files, target] { dropTarget->MailDropFiles(files, target); },
        Qt::QueuedConnection);
}
