// The settings tree of the environment window: its nodes, their counts and the page
// each node shows.
#include "settings/environment/fInfoWinEx.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "platform/controls/VbTextBox.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Builds the settings tree from a fixed table and, when a node is chosen, shows its page, fills
// the list on it and folds the other branches. Data roles on the items carry the key, the tag and
// the caption, and the later steps go by these, not by the shown text. BuildSettingsTree has to
// run first, as it fills m_nodes and sets m_shownNode. A choice by the user enters at
// TreeNodeChosen and goes on to NodeSelected, which calls itself again for the first child when a
// branch is opened. m_focusStaysInTree, read in focusControl, decides whether the page may take
// the focus on the way.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kCaptionRole = Qt::UserRole + 2;
constexpr int kPictureRole = Qt::UserRole + 3;   // picture key of an area
constexpr int kSelectedRole = Qt::UserRole + 4;  // picture key of the selected state

// These helpers use the node without a null test, so the callers check it first.
QString keyOf(const QTreeWidgetItem* n) { return n->data(0, kKeyRole).toString(); }
QString tagOf(const QTreeWidgetItem* n) { return n->data(0, kTagRole).toString(); }
// The caption is kept apart from the item's text because the text may end in a count such as "
// (3)"; titles and new counts are built from this one.
QString captionOf(const QTreeWidgetItem* n) { return n->data(0, kCaptionRole).toString(); }

// A parent must stand above its children in the table: BuildSettingsTree looks it up in m_nodes,
// which at that moment holds just the rows already handled.
struct NodeDef {
    const char* key;
    const char* parent;  // "" for a top-level node
    // On the second level the tag is the page number, except for Custmer_Tokusyoku, whose page is
    // the tag plus 1. On the third level it is the group within the parent's list, or for
    // Estate_Syubetu the choice between its two pages.
    const char* tag;
    int titleOf;         // caption from the title label of this page; -1: caption below
    const char* caption;
};

// The nodes in display order.
const NodeDef kNodes[] = {
    {"System_Root", "", "System_Root", -1, "システム設定"},
    {"System_General_1", "System_Root", "0", 0, ""},
    {"System_General_2", "System_Root", "1", 1, ""},
    {"System_General_3", "System_Root", "8", 8, ""},
    {"System_General_4", "System_Root", "9", 9, ""},
    {"System_General_4_2", "System_Root", "16", 16, ""},
    {"System_General_5", "System_Root", "12", 12, ""},
    {"System_General_Disp", "System_Root", "14", 14, ""},
    {"System_General_6", "System_Root", "13", 13, ""},
    {"System_Message", "System_Root", "15", 15, ""},
    {"System_TaskTray", "System_Root", "2", 2, ""},
    {"System_Company", "System_Root", "3", 3, ""},
    {"Estate_Root", "", "Estate_Root", -1, "物件情報設定"},
    {"Estate_Syubetu", "Estate_Root", "4", -1, " 種目"},
    {"Syumoku_K", "Estate_Syubetu", "0", -1, "居住用"},
    {"Syumoku_Z", "Estate_Syubetu", "1", -1, "事業用"},
    {"Estate_Syumoku", "Estate_Root", "5", 5, ""},
    {"Syumoku_0", "Estate_Syumoku", "0", -1, "居住用"},
    {"Syumoku_1", "Estate_Syumoku", "1", -1, "事業用"},
    {"Syumoku_2", "Estate_Syumoku", "2", -1, "駐車場"},
    {"Estate_Tokusyoku", "Estate_Root", "6", 6, ""},
    {"Tokusyoku_K", "Estate_Tokusyoku", "0", -1, "居住用"},
    {"Tokusyoku_Z", "Estate_Tokusyoku", "1", -1, "事業用"},
    {"Tokusyoku_P", "Estate_Tokusyoku", "2", -1, "駐車場"},
    {"Estate_Rail", "Estate_Root", "7", 7, ""},
    {"Custmer_Root", "", "11", -1, "顧客情報設定"},
    {"Custmer_Tokusyoku", "Custmer_Root", "10", 11, ""},
};

// The tree's own pictures: one per area, and the mark a page node shows only while it is
// the selected node ("Select_Node").
QIcon nodePicture(const QString& key) {
    QStyle* style = QApplication::style();
    if (key == u"System_Root")
        return style->standardIcon(QStyle::SP_ComputerIcon);
    if (key == u"Estate_Root")
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    if (key == u"Custmer_Root")
        return style->standardIcon(QStyle::SP_FileDialogContentsView);
    // The clear pixmap has the size of the arrow, so the caption doesn't shift sideways when the
    // node is selected.
    QPixmap none(16, 16);
    none.fill(Qt::transparent);
    QIcon mark;
    mark.addPixmap(none, QIcon::Normal);
    // Qt draws the Selected pixmap for a selected item by itself, so no code has to swap icons
    // when the selection moves.
    mark.addPixmap(style->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16), QIcon::Selected);
    return mark;
}

// The titles as designed (the labels may have been changed since).
QString designedTitle(int page) {
    // The position in the list is the page number: 8 gives " 図面" and 16, the last, " 物件 - ２". A
    // new page needs its title at the matching place. A number outside the list gives an empty
    // string.
    static const QStringList kTitles = {
        QStringLiteral(" プログラム"), QStringLiteral(" 画像"),       QStringLiteral(" タスクトレイ"),
        QStringLiteral(" 会社情報"),   QStringLiteral(" 種目－居住用"), QStringLiteral(" 特選"),
        QStringLiteral(" 特色"),       QStringLiteral(" 沿線情報"),   QStringLiteral(" 図面"),
        QStringLiteral(" 物件 - １"),  QStringLiteral(" 種目－事業用"), QStringLiteral(" 接客状況"),
        QStringLiteral(" 表示 - １"),  QStringLiteral(" 入力補助"),   QStringLiteral(" 表示 - ２"),
        QStringLiteral(" メッセージ"), QStringLiteral(" 物件 - ２")};
    return kTitles.value(page);
}

} // namespace

// Rebuilds the tree from nothing and ends on System_General_1. The counts come from m_tokusen,
// m_tokusyoku and m_contact, so these must be loaded before. The last step asks for the focus
// control of the first page, which depends on m_mailFocusIndex; SetControlValues therefore sets
// that index before calling here.
void fInfoWinEx::BuildSettingsTree() {
    m_tree->setUpdatesEnabled(false);
    // clear() deletes the items, so the pointers to them in m_nodes and m_shownNode have to be
    // dropped with it.
    m_tree->clear();
    m_nodes.clear();
    m_shownNode = nullptr;
    for (const NodeDef& d : kNodes) {
        const QString key = QString::fromUtf8(d.key);
        const QString parentKey = QString::fromUtf8(d.parent);
        const QString caption = d.titleOf >= 0 ? designedTitle(d.titleOf) : QString::fromUtf8(d.caption);
        // The constructor adds the item after its parent's present children, which is why the
        // table order becomes the display order.
        auto* n = parentKey.isEmpty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(m_nodes.value(parentKey));
        n->setData(0, kKeyRole, key);
        n->setData(0, kTagRole, QString::fromUtf8(d.tag));
        n->setData(0, kCaptionRole, caption);
        n->setText(0, caption);
        if (parentKey.isEmpty()) {
            n->setData(0, kPictureRole, key);
            n->setIcon(0, nodePicture(key));
            // An area is never the selected node.
            n->setFlags(n->flags() & ~Qt::ItemIsSelectable);
            QFont bold = n->font(0);
            bold.setBold(true);
            n->setFont(0, bold);
        }
        m_nodes.insert(key, n);
        // The digit test separates two families with the same prefix and length: "Syumoku_0" to
        // "Syumoku_2" get a count from m_tokusen, while "Syumoku_K" and "Syumoku_Z" are text pages
        // without one. The size is tested before at(8), which must not be asked beyond the end.
        if (key.startsWith(u"Syumoku_") && key.size() == 9 && key.at(8).isDigit())
            RefreshNodeCount(n, m_tokusen);
        else if (key.startsWith(u"Tokusyoku_"))
            RefreshNodeCount(n, m_tokusyoku);
        else if (key == u"Custmer_Tokusyoku")
            RefreshNodeCount(n, m_contact);
    }
    for (QTreeWidgetItem* n : std::as_const(m_nodes))
        if (n->parent() != nullptr) {
            n->setData(0, kSelectedRole, QStringLiteral("Select_Node"));
            n->setIcon(0, nodePicture(QStringLiteral("Select_Node")));
        }
    m_nodes.value(QStringLiteral("System_Root"))->setExpanded(true);
    m_tree->setCurrentItem(m_nodes.value(QStringLiteral("System_General_1")));
    m_tree->setUpdatesEnabled(true);
    // Called directly so that the page, its title and m_shownNode are set when this method
    // returns, without relying on what the change of the current item sets off.
    NodeSelected(m_nodes.value(QStringLiteral("System_General_1")));
}

// Writes the caption followed by the number of valid entries in the group whose key is the node's
// tag, for example "居住用 (3)". Starting from the stored caption keeps repeated calls from adding a
// second count. A group that isn't found counts as 0, and a null node is ignored.
void fInfoWinEx::RefreshNodeCount(QTreeWidgetItem* node, cItemStruct& tree) {
    if (node == nullptr)
        return;
    int count = 0;
    if (const auto group = tree.GroupItems().findItem(0, tagOf(node)))
        count = group->SubItems().ValidActionCount();
    node->setText(0, captionOf(node) + QStringLiteral(" (") + QString::number(count) + u')');
}

// Opens a folded area and moves on to its first page; an open or childless node is left as it is.
// NodeSelected calls this for an area and is called back here with a child, which has a parent, so
// the two don't call each other without end.
void fInfoWinEx::BeforeTopSelect(QTreeWidgetItem* node) {
    if (node->isExpanded() || node->childCount() == 0)
        return;
    node->setExpanded(true);
    QTreeWidgetItem* first = node->child(0);
    m_tree->setCurrentItem(first);
    NodeSelected(first);
}

void fInfoWinEx::TreeNodeChosen(QTreeWidgetItem* node) {
    // A node chosen in the tree, by the arrow keys or a click, only shows its page: the
    // focus stays in the tree (which takes it on the press), so that the next key walks on
    // instead of changing a setting unseen. Enter (treeKeyPressed) moves the focus into the page.
    m_focusStaysInTree = true;
    // The guard clears the flag on each way out, the early return and an exception included. A
    // flag left set would stop Enter from moving the focus into the page.
    const auto back = qScopeGuard([this] { m_focusStaysInTree = false; });
    if (node->parent() != nullptr) {
        if (node != m_shownNode)  // a press on the node already shown selects nothing new
            NodeSelected(node);
        return;
    }
    // The selection of an area is cancelled: a folded one shows its first page, an
    // unfolded one leaves the node shown selected.
    BeforeTopSelect(node);
    // A folded area has already passed the current item to its first child, so this test fails for
    // it. It holds for an area that was open, and then the highlight returns to the page still
    // being shown.
    if (m_tree->currentItem() == node && m_shownNode != nullptr)
        m_tree->setCurrentItem(m_shownNode);
}

int fInfoWinEx::currentPage() const { return m_pages->currentIndex(); }

// A number outside the stack leaves the present page showing.
void fInfoWinEx::showPage(int page) {
    if (page >= 0 && page < m_pages->count())
        m_pages->setCurrentIndex(page);
}

// A control counts as visible here only if its page is the current one, so showPage has to come
// before this call. Visibility is measured up to this window, which lets it work before the window
// itself is shown.
void fInfoWinEx::focusControl(QWidget* control) {
    // A disabled or hidden target simply keeps the focus where it is.
    if (!m_focusStaysInTree && control != nullptr && control->isEnabled() && control->isVisibleTo(this))
        control->setFocus(Qt::OtherFocusReason);
}

// Finds the control that should take the focus on the node's page. Null means there is none, as
// for an area or System_Message, and focusControl accepts that.
QWidget* fInfoWinEx::pageControlOf(QTreeWidgetItem* node) {
    if (node == nullptr || node->parent() == nullptr)
        return nullptr;
    const QString key = keyOf(node);
    const QString parentKey = keyOf(node->parent());
    if (node->parent()->parent() == nullptr) {
        static const QHash<QString, QString> kFocus = {
            {QStringLiteral("System_General_3"), QStringLiteral("txDeadLine")},
            {QStringLiteral("System_General_4"), QStringLiteral("txtKakunin")},
            {QStringLiteral("System_General_5"), QStringLiteral("chkAllDisp")},
            {QStringLiteral("System_General_Disp"), QStringLiteral("chkZeroNotation(0)")},
            {QStringLiteral("System_General_6"), QStringLiteral("chkAutocompBukken")},
            {QStringLiteral("System_TaskTray"), QStringLiteral("chkResident")},
            {QStringLiteral("System_Company"), QStringLiteral("txCompany")},
            {QStringLiteral("Estate_Syubetu"), QStringLiteral("TxSyubetu1(0)")},
            {QStringLiteral("Custmer_Tokusyoku"), QStringLiteral("vfCustmerList")},
            {QStringLiteral("Estate_Rail"), QStringLiteral("txEnsenNm")},
        };
        // These two pages start on a radio button that depends on a setting, so they can't stand
        // in the fixed table. An index without a button gives null.
        if (key == u"System_General_1")
            return m_optOutlookMode.value(m_mailFocusIndex);
        if (key == u"System_General_2")
            return m_optFolderRegMode.value(m_folderRegMode);  // the mode chosen last
        return kFocus.contains(key) ? child<QWidget>(kFocus.value(key)) : nullptr;
    }
    if (parentKey == u"Estate_Syumoku")
        return child<QWidget>(QStringLiteral("vfSyumokuList"));
    if (parentKey == u"Estate_Tokusyoku")
        return child<QWidget>(QStringLiteral("vfTokusyokuList"));
    // Boxes 0 and 1 belong to the first kind and 2 and 3 to the second, so tag 1 starts at box 2.
    if (parentKey == u"Estate_Syubetu")
        return child<QWidget>(tagOf(node).toInt() == 0 ? QStringLiteral("TxSyubetu1(0)") : QStringLiteral("TxSyubetu1(2)"));
    return nullptr;
}

// Event filter part for the tree. True swallows Enter, even when the current node isn't the one
// shown; other keys return false and go on to the tree.
bool fInfoWinEx::treeKeyPressed(QObject* watched, QEvent* event) {
    if (m_tree == nullptr || watched != m_tree || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter on the node shown takes the focus into its page.
    if (QTreeWidgetItem* node = m_tree->currentItem(); node != nullptr && node == m_shownNode)
        focusControl(pageControlOf(node));
    return true;
}

// Unknown keys are skipped, and folding a node without children changes nothing, so the lists may
// name leaves such as Custmer_Tokusyoku.
void fInfoWinEx::foldNodes(const QStringList& keys) {
    for (const QString& key : keys)
        if (QTreeWidgetItem* n = m_nodes.value(key))
            n->setExpanded(false);
}

void fInfoWinEx::NodeSelected(QTreeWidgetItem* node) {
    if (node == nullptr)
        return;
    if (node->parent() == nullptr) {
        BeforeTopSelect(node);
        return;
    }
    // Set before the nested call further down, which replaces it with the child. After
    // Estate_Syumoku is chosen, m_shownNode is therefore Syumoku_0.
    m_shownNode = node;
    const QString key = keyOf(node);
    const QString tag = tagOf(node);
    QTreeWidgetItem* parent = node->parent();
    const QString parentKey = keyOf(parent);
    const bool level3 = parent->parent() != nullptr;

    if (!level3) {
        // Page 10 is the second page of Estate_Syubetu, so the customer node, whose tag 10 names
        // its group in m_contact, is shown on page 11.
        const int page = key == u"Custmer_Tokusyoku" ? tag.toInt() + 1 : tag.toInt();
        showPage(page);
        focusControl(pageControlOf(node));
        if (page >= 0 && page < 17)
            m_titles[page]->setText(captionOf(node));

        if (parentKey == u"System_Root") {
            foldNodes({QStringLiteral("Estate_Root"), QStringLiteral("Estate_Syumoku"), QStringLiteral("Estate_Tokusyoku"),
                       QStringLiteral("Custmer_Root"), QStringLiteral("Custmer_Tokusyoku")});
        } else if (parentKey == u"Custmer_Root") {
            foldNodes({QStringLiteral("Estate_Root"), QStringLiteral("Estate_Syumoku"), QStringLiteral("Estate_Tokusyoku"),
                       QStringLiteral("System_Root")});
            FillJokyoList(tag.toInt());
            focusControl(child<QWidget>(QStringLiteral("vfCustmerList")));
        } else if (parentKey == u"Estate_Root") {
            foldNodes({QStringLiteral("System_Root")});
            // Estate_Rail has no children and stays on its own page. The other nodes of this area
            // pass on to their first child, whose call fills the list and extends the title.
            if (node->childCount() > 0) {
                node->setExpanded(true);
                QTreeWidgetItem* first = node->child(0);
                m_tree->setCurrentItem(first);
                NodeSelected(first);
            }
            if (key == u"Estate_Syubetu")
                foldNodes({QStringLiteral("Estate_Tokusyoku"), QStringLiteral("Estate_Syumoku")});
            else if (key == u"Estate_Syumoku")
                foldNodes({QStringLiteral("Estate_Tokusyoku"), QStringLiteral("Estate_Syubetu")});
            else if (key == u"Estate_Tokusyoku")
                foldNodes({QStringLiteral("Estate_Syumoku"), QStringLiteral("Estate_Syubetu")});
            else if (key == u"Estate_Rail")
                foldNodes({QStringLiteral("Estate_Syubetu"), QStringLiteral("Estate_Tokusyoku"),
                           QStringLiteral("Estate_Syumoku")});
            foldNodes({QStringLiteral("Custmer_Root"), QStringLiteral("Custmer_Tokusyoku")});
        }
        return;
    }

    const int kind = tag.toInt();
    // The parent's page carries the title, 5 or 6 for the two list nodes; Estate_Syubetu replaces
    // the number below because its children have separate pages.
    int titlePage = tagOf(parent).toInt();
    if (parentKey == u"Estate_Syumoku") {
        showPage(5);
        FillTokusenList(kind);
    } else if (parentKey == u"Estate_Tokusyoku") {
        showPage(6);
        FillTokusyokuList(kind);
    } else if (parentKey == u"Estate_Syubetu") {
        // Kind 0 is page 4 and kind 1 is page 10.
        titlePage = kind == 0 ? 4 : 10;
        showPage(titlePage);
    }
    focusControl(pageControlOf(node));
    // For Syumoku_Z this writes " 種目 － 事業用" on page 10. The bounds test protects the array of 17
    // titles.
    if (titlePage >= 0 && titlePage < 17)
        m_titles[titlePage]->setText(captionOf(parent) + QStringLiteral(" － ") + captionOf(node));
}
