#include "mail/MailFolderTree.h"

#include "mail/mMail_folders.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kLoadedRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;
constexpr int kOpenPictureRole = Qt::UserRole + 3;
} // namespace

MailFolderTree::MailFolderTree(const QString& objectName, QWidget* parent) : QTreeWidget(parent) {
    setObjectName(objectName);
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &MailFolderTree::expanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &MailFolderTree::collapsed);
}

QString MailFolderTree::key(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem* MailFolderTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                         const QPixmap& picture, const QPixmap& expandedPicture) {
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
    if (item)
        item->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void MailFolderTree::clearNodes() {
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
    if (item->childCount() == 0 && !childrenLoaded(item))
        mMail::AddMailFolderNodes(*this, item);
}

void MailFolderTree::collapsed(QTreeWidgetItem* item) {
    item->setIcon(0, QIcon(item->data(0, kPictureRole).value<QPixmap>()));
}

void MailFolderTree::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(key(item));
}
