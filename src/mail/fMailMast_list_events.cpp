// The mail list between two fills: the full refresh other windows call, the search
// tools of the list kind, the list's mouse and key reactions (header sort, flag mark,
// pop-up menu, groups), opening a listed mail, and the entry points of the mail search
// window and the read window.

#include "mail/fMailMast.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QMenu>
#include <QAbstractButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "mail/IMailPaneReload.h"
#include "mail/MailFolderTree.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_history.h"
#include "mail/mMail_pictures.h"
#include "mail/mMail_store.h"
#include "platform/controls/MouseInput.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kCentre = 4;
// Stands in m_busyTag while RefreshList rebuilds the trees; the code there empties it again on
// each way out, also after an error.
constexpr char kProcessing[] = "Proccessing...";

// Bold is the list's mark for an unread mail: OpenListMail reads it back from the "No" cell to
// tell whether a mail still has to be marked as read. Column 0 is left out, since the loop starts
// at 1 at the earliest, also when "No" is not found and ColIndex gives a negative number.
void setRowBold(FlexGrid& grid, int row, bool bold) {
    for (int c = qMax(1, grid.ColIndex(QStringLiteral("No"))); c < grid.Cols(); ++c)
        grid.setCellFontBold(row, c, bold);
}

} // namespace

// The list's key presses reach the window before the grid handles them.
class MailListKeys : public QObject {
public:
    // The window is also the QObject parent, so the filter is destroyed with it and m_owner cannot
    // outlive its target.
    explicit MailListKeys(fMailMast* owner) : QObject(owner), m_owner(owner) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        try {
            // True swallows the key, false passes it on to the grid. ListKeyDown gives true for
            // Ctrl+A alone, because the grid must still carry out the other keys itself.
            return m_owner->ListKeyDown(key->key(), key->modifiers());
        } catch (const AppError&) {
            return false; // a key's reaction that fails leaves the key to the grid, as one that ends
        }
    }

private:
    fMailMast* m_owner;
};

// Ctrl + double-click on the list title marks the rows whose message file is missing.
class MailListTitle : public QObject {
public:
    explicit MailListTitle(fMailMast* owner) : QObject(owner), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The left button's double click, its caption included (the caption stands for the
        // title's own text).
        if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
            && !MouseInput::refused(watched, e) && SysLib::IsCtrlKeyDown())
            m_owner->MarkMissingMailFiles();
        // The event is passed on in every case, so the title handles its double click as usual.
        return false;
    }

private:
    fMailMast* m_owner;
};

// Meant to run once per window: a second call would connect the reactions again and install
// further filters, so a single click would be handled twice.
void fMailMast::connectMailList() {
    FlexGrid* list = m_mailList;
    connectListDrops();
    // The grid raises this before it handles the press itself. cancel is a reference, so
    // ListMousePress can keep the grid from moving the selection.
    connect(list, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int shift, int, int, bool& cancel) { ListMouseDown(button, shift, cancel); });
    connect(list, &FlexGrid::DblClick, this, [this] { ListDblClick(); });
    // The whole subject of a mail row as its tooltip; none elsewhere.
    connect(list, &FlexGrid::MouseMove, this, [list](int, int, int, int) {
        try {
            const int row = list->MouseRow(), col = list->MouseCol();
            QString tip;
            if (row >= 1 && col >= 0 && col == list->ColIndex(QStringLiteral("件名")) && !list->IsSubtotal(row))
                tip = list->TextMatrix(row, col);
            list->setToolTip(tip);
        } catch (const AppError&) {
            // A tooltip is a hint only: the next movement tries again.
        }
    });
    // Moving a column and changing its width both count as a layout change, so the two handlers
    // set the same flag.
    connect(list, &FlexGrid::AfterMoveColumn, this, [this](int, int&) { m_listLayoutChanged = true; });
    list->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(list, &FlexGrid::AfterUserResize, this, [this](int, int) { m_listLayoutChanged = true; });
    list->installEventFilter(new MailListKeys(this));
    // A newly loaded folder level gets the counts of its folders, under the hourglass;
    // the search tools are the folder list's again.
    connect(m_mailTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // The flag in this role says that the folder's counts were filled at an earlier expansion.
        // Closing and reopening the folder then costs nothing, and the search tools also stay as
        // they are.
        if (item->data(0, Qt::UserRole + 50).toBool())
            return;
        item->setData(0, Qt::UserRole + 50, true);
        {
            // The inner block ends the hourglass as soon as the counts are set, before the tools
            // are switched.
            WaitPointer wait;
            SetChildFolderCounts(m_mailTree->key(item));
        }
        SetSearchToolMode(true);
    });
    if (auto* title = findChild<QWidget*>(QStringLiteral("pnlListName")))
        title->installEventFilter(new MailListTitle(this));
}

// The GOID lives in the "Tag" property of the tree's caption label, not in a member.
// ListLeftPressed stores the current row's GOID there and ListChosenFolder empties it. Without the
// label, reading gives an empty string and writing does nothing.
QString fMailMast::remembered() const {
    auto* panel = findChild<QLabel*>(QStringLiteral("pnlMailTree"));
    return panel ? panel->property("Tag").toString() : QString();
}

void fMailMast::setRemembered(const QString& goid) {
    if (auto* panel = findChild<QLabel*>(QStringLiteral("pnlMailTree")))
        panel->setProperty("Tag", goid);
}

void fMailMast::AskPreview(int row) {
    // The preview pane shows the row (-1: the list's second row).
    m_previewAsked = row;
    ShowPreviewMail(row);
}

// Both groups are set in one call, so the folder tools and the customer tool are not shown
// together. A tool that does not exist is skipped.
void fMailMast::SetSearchToolMode(bool folderMode) {
    for (const char* id : {"ID_SEARCH_FOLDER", "ID_SEARCH_WAY"})
        if (QAction* a = tool(QString::fromLatin1(id)))
            a->setVisible(folderMode);
    if (QAction* a = tool(QStringLiteral("ID_CUST_SEARCH")))
        a->setVisible(!folderMode);
}

namespace {

// The search band's values; empty (mail kind "全て") while the band is hidden.
struct SearchValues {
    QString words, andOr, subFolder, attach, mailKind = QStringLiteral("全て");
};

// isVisible() is also false while the window itself is not shown; a refresh at such a time
// therefore runs without search words, even if the band still holds some.
SearchValues searchValues(const fMailMast& w) {
    SearchValues v;
    auto* band = w.findChild<QWidget*>(QStringLiteral("SearchMenu"));
    if (band == nullptr || !band->isVisible())
        return v;
    // One name may belong to a line edit or to a combo box, so both are tried; a control that is
    // not there counts as empty.
    auto text = [&w](const char* id) {
        if (auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(id)))
            return edit->text();
        if (auto* box = w.findChild<QComboBox*>(QString::fromLatin1(id)))
            return box->currentText();
        return QString();
    };
    v.words = text("ID_SEARCH_STRING");
    v.andOr = text("ID_SEARCH_ANDOR");
    // Index 0 and "nothing chosen" (-1) both leave subFolder empty; an entry from the second on
    // gives "*".
    if (auto* way = w.findChild<QComboBox*>(QStringLiteral("ID_SEARCH_WAY")); way && way->currentIndex() >= 1)
        v.subFolder = QStringLiteral("*");
    v.attach = text("ID_SEARCH_ATTEACHMENTS");
    v.mailKind = text("ID_CUST_SEARCH");
    return v;
}

// Without the button the window counts as being in customer mode. The callers turn the answer into
// the last argument of MakeMailList: 1 for customer mode, 2 for the other.
bool customerMode(const fMailMast& w) {
    auto* mode = w.findChild<QAbstractButton*>(QStringLiteral("rbnMode(0)"));
    return mode == nullptr || mode->isChecked();
}

// The current item may lie below a customer, so the loop climbs to the top level, where the key is
// read. No tree, an empty tree or no current item gives an empty key, which RefreshList takes as
// "no customer to restore".
QString customerKey(QTreeWidget* tree) {
    if (tree == nullptr || tree->topLevelItemCount() == 0 || tree->currentItem() == nullptr)
        return {};
    QTreeWidgetItem* item = tree->currentItem();
    while (item->parent() != nullptr)
        item = item->parent();
    return item->data(0, fMailMast::kCustKeyRole).toString();
}

} // namespace

// A newly chosen folder starts without search values and in its default order. The stored sort is
// emptied, not set to that default, because RefreshList fills an empty sort with the same values:
// the unread folder by 保存フォルダ ascending, other folders by 受信日時 descending.
void fMailMast::ListChosenFolder(const QString& key) {
    m_listSortKey.clear();
    m_listSortMode.clear();
    setRemembered(QString());
    SetSearchToolMode(true);
    const bool unread = key == NonReadKey();
    MakeMailList(key, QString(), QString(), QStringLiteral("OR"), QString(), QStringLiteral("全て"), QString(),
                 unread ? QStringLiteral("保存フォルダ") : QStringLiteral("受信日時"),
                 unread ? QStringLiteral("ASC") : QStringLiteral("DESC"), 1);
}

// Rebuilds both trees and then the list, with the user's place restored. The current folder and
// customer must be read first, as keys, because the tree items they come from are replaced by the
// rebuild. Pass -1 when the number of mails is not known; KnownMailCount then keeps its value.
void fMailMast::RefreshList(int mailDataCount) {
    const bool custMode = customerMode(*this);
    const QString folderKey =
        m_mailTree->topLevelItemCount() == 0 ? MailBoxKey() : m_mailTree->key(m_mailTree->currentItem());
    QTreeWidget* customers = custTree();
    const QString custKey = customerKey(customers);
    m_busyTag = QString::fromLatin1(kProcessing);
    m_mailTree->setEnabled(false);
    if (customers)
        customers->setEnabled(false);
    // The busy mark and the trees come back also when a step fails.
    auto done = qScopeGuard([this, customers] {
        m_busyTag.clear();
        m_mailTree->setEnabled(true);
        if (customers)
            customers->setEnabled(true);
    });
    MakeMailTree(MailBoxKey());
    MakeCustTree(custMode ? m_custSQL : m_gyosyaSQL, custMode ? 1 : 2, custKey, EasyMode() ? 1 : 0, QString());
    // The grid's Tag tells what the list shows: "Mail" or nothing means a folder, anything else a
    // customer's mails. It decides which tree's choice is followed by a new fill of the list.
    const QString kind = m_mailList->property("Tag").toString();
    if (!kind.isEmpty() && kind != u"Mail") {
        if (!folderKey.isEmpty()) {
            // The path is expanded before node() looks for the key, since folder levels are loaded
            // as they are opened. The mailbox root and the unread folder need no expansion.
            if (folderKey != NonReadKey() && folderKey.startsWith(MailBoxKey()) && folderKey != MailBoxKey())
                mMail::ExpandFolderPath(*m_mailTree, RelativePath(folderKey), MailBoxKey());
            if (QTreeWidgetItem* node = m_mailTree->node(folderKey))
                m_mailTree->setCurrentItem(node);
        }
        m_busyTag.clear();
        if (!custKey.isEmpty())
            MakeMailList(QString(), custKey, QString(), QStringLiteral("OR"), QString(), QStringLiteral("全て"),
                         QString(), QStringLiteral("受信日時"), QStringLiteral("DESC"), custMode ? 1 : 2);
    } else {
        // The customer items are new objects after the rebuild, so the former choice is found
        // again by its key.
        if (!custKey.isEmpty() && customers)
            for (int i = 0; i < customers->topLevelItemCount(); ++i)
                if (customers->topLevelItem(i)->data(0, kCustKeyRole).toString() == custKey)
                    customers->setCurrentItem(customers->topLevelItem(i));
        const SearchValues v = searchValues(*this);
        if (!folderKey.isEmpty()) {
            const bool unread = folderKey == NonReadKey();
            // A sort picked at the header survives the refresh; the defaults fill in just what is
            // empty. They go into the members, so a later listWithSort uses the same order.
            if (m_listSortKey.isEmpty())
                m_listSortKey = unread ? QStringLiteral("保存フォルダ") : QStringLiteral("受信日時");
            if (m_listSortMode.isEmpty())
                m_listSortMode = unread ? QStringLiteral("ASC") : QStringLiteral("DESC");
            // For a folder the mail kind is fixed to 全て whatever the band holds; the band's kind
            // counts for a customer's list, in listWithSort.
            MakeMailList(folderKey, QString(), v.words, v.andOr, v.subFolder, QStringLiteral("全て"), v.attach,
                         m_listSortKey, m_listSortMode, 1);
        }
        m_busyTag.clear();
    }
    GetNonReadCount(true);
    if (mailDataCount != -1)
        KnownMailCount = mailDataCount;
}

// Sorting means a new fill: the list is built again with m_listSortKey and m_listSortMode, and the
// band's search values are passed along so that a click on the header does not drop the search.
void fMailMast::listWithSort() {
    const SearchValues v = searchValues(*this);
    if (m_mailList->property("Tag").toString() == u"Mail") {
        MakeMailList(m_mailTree->key(m_mailTree->currentItem()), QString(), v.words, v.andOr, v.subFolder,
                     QStringLiteral("全て"), v.attach, m_listSortKey, m_listSortMode, 1);
    } else {
        // A customer's list takes no sub-folder setting and joins the words with OR, but it does
        // use the mail kind from the band.
        MakeMailList(QString(), customerKey(custTree()), v.words, QStringLiteral("OR"), QString(), v.mailKind, v.attach,
                     m_listSortKey, m_listSortMode, customerMode(*this) ? 1 : 2);
    }
}

namespace {
void normalPointer() { WaitPointer::toDefault(); }
} // namespace

// The error has to stop here, because Qt does not support exceptions that leave a slot. The
// pointer is reset in case the failed step had left the hourglass on.
void fMailMast::ListMouseDown(int button, int shift, bool& cancel) {
    try {
        ListMousePress(button, shift, cancel);
    } catch (const AppError&) {
        normalPointer(); // an error ends the reaction
    }
}

// Runs before the grid's own handling, so Row() and Col() still give the cell that was current
// before the press, while MouseRow() and MouseCol() give the one under the pointer. Button 1 is
// the left one, 2 the right one.
void fMailMast::ListMousePress(int button, int, bool& cancel) {
    FlexGrid& list = *m_mailList;
    const int mouseRow = list.MouseRow(), mouseCol = list.MouseCol();
    if (mouseRow < 0 || mouseCol < 0)
        return;
    if (auto* attachments = findChild<QWidget*>(QStringLiteral("VsAttach")))
        attachments->setVisible(false);
    if (button == 2) {
        cancel = true; // the press does not move the selection
        if (list.Col() < 0 || list.Row() <= 0)
            return;
        // A current row without a GOID, such as a group row, has no mail for the menu to act on.
        // With two or more rows selected the menu opens all the same.
        if (mMail::GridCell(list, list.Row(), "GOID").isEmpty() && list.SelectedRows().size() <= 1)
            return;
        if (auto* menu = findChild<QMenu*>(QStringLiteral("mnu_popup_maillist")))
            menu->popup(QCursor::pos());
        return;
    }
    // Columns to the left of "PIN" do not sort. A header press there goes on to the ordinary left
    // press below.
    if (button == 1 && mouseRow == 0 && mouseCol >= list.ColIndex(QStringLiteral("PIN"))) {
        cancel = true;
        list.setHighLight(0);
        const QString key = list.ColKey(mouseCol);
        // The comparison is with the header clicked last, not with the order the list has now. A
        // first click on 件名 sorts DESC, a second ASC, a third DESC again; "PIN" starts with ASC.
        if (key != m_headerSortKey) {
            m_headerSortKey = key;
            m_headerSortMode = key.compare(QStringLiteral("PIN"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ASC")
                                                                                           : QStringLiteral("DESC");
        } else {
            m_headerSortMode = m_headerSortMode == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
        }
        // Copied into the list's own pair, which RefreshList reads too, so the order chosen here
        // outlasts the next refresh.
        m_listSortKey = m_headerSortKey;
        m_listSortMode = m_headerSortMode;
        listWithSort();
        return;
    }
    if (button == 1) {
        // The rest of a left press reads the current cell, so it follows the grid's own handling of the press.
        QTimer::singleShot(0, this, [this, mouseRow, mouseCol] {
            try {
                // The mouse cell was taken at the press and captured by value, since the pointer
                // may have moved on by now. With the window as the timer's context object, the
                // call is dropped if the window is destroyed first.
                ListLeftPressed(mouseRow, mouseCol);
            } catch (const AppError&) {
                normalPointer();
            }
        });
    }
}

// Second half of a left press, run after the grid has moved its current cell: pin, menu state,
// then preview. The pin goes by the pressed cell, the rest by the current row. The two can differ,
// for instance when the press was on the header.
void fMailMast::ListLeftPressed(int mouseRow, int mouseCol) {
    FlexGrid& list = *m_mailList;
    // No highlight on a group row or the header.
    list.setHighLight(mouseRow == 0 || list.IsSubtotal(mouseRow) ? 0 : 1);
    const int pinCol = list.ColIndex(QStringLiteral("PIN"));
    if (mouseRow > 0 && mouseCol == pinCol) {
        const QString flag = mMail::GridCell(list, mouseRow, "フラグ");
        // Mails with flag 2 or 3 keep their pin state; for the others the panes of the two windows
        // named here are reloaded after the change.
        if (flag != u"2" && flag != u"3") {
            mMail::ToggleMailPin(list, mMail::MailPictures());
            IMailPaneReload::reloadAll(u"fCustMast");
            IMailPaneReload::reloadAll(u"fAgentMastEx");
        }
    }
    const int row = list.Row();
    const QString goid = mMail::GridCell(list, row, "GOID");
    setRemembered(goid);
    const QString flag = mMail::GridCell(list, row, "フラグ");
    // The first value asks for exactly one mail, the second for a flag of 0 or 1. The test for an
    // empty flag is needed because Val("") is 0 and a row without a flag would otherwise pass as
    // unread.
    SetMailMenuState(!goid.isEmpty() && list.SelectedRows().size() < 2, !flag.isEmpty() && VbConvert::Val(flag) < 2);
    QAction* preview = tool(QStringLiteral("ID_PREVIEW"));
    if (preview == nullptr || !preview->isChecked())
        return;
    if (row > 0 && list.IsSubtotal(row)) {
        // A group row has nothing to download or open.
        for (const char* name : {"pbDownLoad", "pbAttachment"})
            if (auto* b = findChild<QWidget*>(QString::fromLatin1(name)))
                b->setVisible(false);
        // The header is laid out again because two of its buttons have just been hidden.
        ResizePreviewHeader();
    } else if (!goid.isEmpty() && row != m_previewRow) {
        // m_previewRow is set after the preview has been shown. If AskPreview throws, the row is
        // not taken as shown and the next click on it tries again.
        AskPreview(row);
        m_previewRow = row;
        normalPointer();
    }
}

// A double click on a group row folds or unfolds it, one on a mail opens it; the header and the
// area outside the cells do nothing.
void fMailMast::ListDblClick() {
    FlexGrid& list = *m_mailList;
    if (list.MouseCol() < 0 || list.MouseRow() <= 0)
        return;
    if (list.IsSubtotal(list.MouseRow())) {
        list.setIsCollapsed(list.MouseRow(), !list.IsCollapsed(list.MouseRow()));
        return;
    }
    // True means that an unread mail has become a read one; opening a mail that was already read
    // leaves the counts alone.
    if (OpenListMail(list.Row(), 0))
        GetNonReadCount(false);
}

// Runs before the grid sees the key, so the current row is still the old one. That is why the
// arrow keys ask for the preview of the row next to it: on row 5, Down previews row 6, and the
// grid then moves there itself because the result is false.
bool fMailMast::ListKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    FlexGrid& list = *m_mailList;
    if (list.Rows() <= 1)
        return false;
    if ((modifiers & Qt::ControlModifier) && key == Qt::Key_A) {
        // From row 1 and column 1 on, which leaves out the header row and column 0. True keeps the
        // grid from reacting to the same key.
        list.Select(1, 1, list.Rows() - 1, list.Cols() - 1);
        return true;
    }
    switch (key) {
    case Qt::Key_Delete: DeleteSelectMail(); return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: ListDblClick(); return false;
    case Qt::Key_Home:
        // Home goes to row 2 and scrolls row 1 into view above it, so at least three rows, the
        // header included, are needed.
        if (list.Rows() > 2) {
            list.setRow(2);
            list.setTopRow(1);
            AskPreview(2);
        }
        return false;
    case Qt::Key_End:
        list.setRow(list.Rows() - 1);
        list.setTopRow(list.Rows() - 1);
        AskPreview(list.Rows() - 1);
        return false;
    case Qt::Key_Up:
        // With the current row at the upper edge, the view is scrolled by one first, so that the
        // row the grid moves to can be seen.
        if (list.Row() <= list.TopRow() && list.TopRow() > 1)
            list.setTopRow(list.TopRow() - 1);
        // The row to be reached must be 2 or more: from row 3 the preview of row 2 is asked for,
        // from row 2 none.
        if (list.Row() - 1 > 1)
            AskPreview(list.Row() - 1);
        return false;
    case Qt::Key_Down:
        if (list.Row() + 1 < list.Rows())
            AskPreview(list.Row() + 1);
        return false;
    default: return false;
    }
}

// Opens the row's mail and returns true if this turned it from unread to read. Both trees are
// locked meanwhile, and the guard unlocks them on each way out. An AppError is reported here and
// does not reach the caller.
bool fMailMast::OpenListMail(int row, int openCount) {
    FlexGrid& list = *m_mailList;
    QTreeWidget* customers = custTree();
    m_mailTree->setEnabled(false);
    if (customers)
        customers->setEnabled(false);
    auto enable = qScopeGuard([this, customers] {
        m_mailTree->setEnabled(true);
        if (customers)
            customers->setEnabled(true);
    });
    bool marked = false;
    try {
        const QString goid = mMail::GridCell(list, row, "GOID");
        const QString custNo = mMail::GridCell(list, row, "顧客番号");
        const QString folder = mMail::GridCell(list, row, "保存フォルダ");
        const int state = int(VbConvert::Val(mMail::GridCell(list, row, "フラグ")));
        const QString path = rowMailFile(row);
        if (!goid.isEmpty())
            ShowMailWindow(path, state, goid, openCount, QString());
        const int no = list.ColIndex(QStringLiteral("No"));
        // A bold "No" cell means unread. RefReshNonReadCount takes the bold off, so opening the
        // same mail again does not lower the counts a second time.
        if (row > 0 && row < list.Rows() && list.CellFontBold(row, no) && !goid.isEmpty()) {
            mMail::SetMailFlag(goid, 1);
            RefReshNonReadCount(row, folder, custNo, goid, false, QString());
            statusPanel(QStringLiteral("MAIL_STATE"))->setText(GetListStateText());
            // Set as the last step: an error in the flag, the counts or the status text leaves the
            // result false.
            marked = true;
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
    return marked;
}

QString fMailMast::rowMailFile(int row) const {
    return mailFile({mMail::GridCell(*m_mailList, row, "GOID"), mMail::GridCell(*m_mailList, row, "保存フォルダ")});
}

// The parts are joined without separators, so each must bring its own closing backslash. Folder
// "削除済\" and GOID "A1" end the path with "削除済\A1.eml".
QString fMailMast::mailFile(const MailKey& key) const {
    return AppFolder() + m_mailFolder + key.folder + key.goid + QStringLiteral(".eml");
}

// GOID and folder name a mail independently of its place in the grid, so the keys stay usable when
// rows move or vanish. The header, group rows and numbers out of range are skipped; the result can
// be shorter than the input.
QList<fMailMast::MailKey> fMailMast::mailKeys(const QList<int>& rows) const {
    const FlexGrid& list = *m_mailList;
    QList<MailKey> keys;
    for (int row : rows) {
        if (row < 1 || row >= list.Rows() || list.IsSubtotal(row))
            continue;
        keys.append({mMail::GridCell(list, row, "GOID"), mMail::GridCell(list, row, "保存フォルダ")});
    }
    return keys;
}

// For a caller that holds a row number: false for a row that is no mail, otherwise the result of
// DeleteMail.
bool fMailMast::DeleteMailRow(ldb::Database& db, qint32 row, FileJournal* moves) {
    const QList<MailKey> keys = mailKeys({row});
    return !keys.isEmpty() && DeleteMail(db, keys.first(), moves);
}

bool fMailMast::DeleteMail(ldb::Database& db, const MailKey& key, FileJournal* moves) {
    if (key.goid.isEmpty())
        return false;
    // The folder's last level, its backslash included ("削除済\" for a mail lying
    // directly there, but not for one in a folder below it).
    const int cut = key.folder.lastIndexOf(QLatin1Char('\\'), key.folder.size() - 2);
    // The search starts before the closing backslash. "受信\削除済\" is cut after the first backslash
    // and gives "削除済\", so mode 2. "削除済\古い\" gives "古い\", so mode 0. A folder of one level has no
    // earlier backslash: cut is -1 and the whole text is taken.
    const QString last = key.folder.mid(cut + 1);
    const int mode = last == QStringLiteral("削除済\\") ? 2 : 0;
    return mMail::MoveMailToFolder(db, mode, key.goid, mailFile(key), m_mailFolder, QString(), QString(), moves);
}

// Builds the request for the read window. The file is looked for first, so a missing mail ends in
// a message and no window.
void fMailMast::ShowMailWindow(const QString& path, int state, const QString& goid, int openCount,
                               const QString& backupFile) {
    if (!QFileInfo(AppEnv::nativePath(path)).isFile()) {
        MsgBox::show(QStringLiteral("選択メールが存在しません。"), MsgBox::vbCritical, QStringLiteral("選択メール未検出"), this);
        return;
    }
    fMailSendRequest request;
    request.ReadMailData = path;
    request.OpenCounts = openCount;
    request.FixedSendTo = false;
    request.DeleteFile = backupFile;
    if (auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner")))
        request.OwnerVisibleMode = owner->isChecked() ? 1 : 0;
    // The words are handed on while the band is visible, so a search that has been closed has no
    // effect. Full-width spaces become ordinary ones in a copy, which leaves the input field as
    // typed.
    if (auto* band = findChild<QWidget*>(QStringLiteral("SearchMenu")); band && band->isVisible())
        if (auto* words = findChild<QLineEdit*>(QStringLiteral("ID_SEARCH_STRING")))
            request.SearchWords = QString(words->text()).replace(QStringLiteral("　"), QStringLiteral(" "));
    // The state chooses the window's mode: 2 gives mode 2 and 6 gives mode 0, both with the GOID
    // and send type 3. Any other state gives mode 1 without the GOID, and state 0 is also passed
    // on as an unread mail.
    if (state == 2) {
        request.Mode = 2;
        request.MailSendType = 3;
        request.GOID = goid;
    } else if (state == 6) {
        request.Mode = 0;
        request.MailSendType = 3;
        request.GOID = goid;
    } else {
        request.Mode = 1;
        request.OpenNonReadMail = state == 0;
    }
    request.MailState = state;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}

// Brings a row's picture, bold, flag text and the tree counts to the new state; the stored flag is
// the caller's task, as in OpenListMail. The counts move by one per call without a look at the
// row's earlier state, so call it once per change.
void fMailMast::RefReshNonReadCount(int row, const QString& folder, const QString& custNo, const QString& goid,
                                    bool unread, const QString&) {
    FlexGrid& list = *m_mailList;
    // A row of another window's list (its read window walks that list): nothing here.
    if (row <= 0 || row >= list.Rows() || (!goid.isEmpty() && mMail::GridCell(list, row, "GOID") != goid))
        return;
    if (list.IsSubtotal(row))
        return;
    list.setCellPicture(row, list.ColIndex(QStringLiteral("No")),
                        mMail::MailPictures().picture(unread ? QStringLiteral("RCV_MAIL") : QStringLiteral("OPEN_MAIL")),
                        kCentre);
    setRowBold(list, row, unread);
    list.setTextMatrix(row, list.ColIndex(QStringLiteral("フラグ")), unread ? QStringLiteral("0") : QStringLiteral("1"));
    // Without a GOID just the row is repainted and the trees keep their counts.
    if (goid.isEmpty())
        return;
    // Reading a mail takes one off its folder, the unread folder and its customer; marking it
    // unread adds one to each.
    const int delta = unread ? 1 : -1;
    AddNodeCount(MailBoxKey() + folder, m_mailTree, delta);
    AddNodeCount(NonReadKey(), m_mailTree, delta);
    AddNodeCount(custNo, custTree(), delta);
    // The last argument joins GOID and customer number: "A1" and "25" give "A1_25", and without a
    // customer it is plain "A1".
    AddNodeCount(custNo, custTree(), delta, custNo.isEmpty() ? goid : goid + QLatin1Char('_') + custNo);
}

// Marks a mail as read in this list when it was opened elsewhere. The row is found by GOID, as the
// caller knows no row number here. An empty QVariant says that the mail is not listed and nothing
// was changed.
QVariant fMailMast::SrchForm_change(const QString& goid, qint32 custNo, const QString& saveFolder) {
    FlexGrid& list = *m_mailList;
    const int row = goid.isEmpty() ? -1 : list.FindRow(goid, 1, list.ColIndex(QStringLiteral("GOID")), true, true);
    if (row <= 0)
        return {};
    setRowBold(list, row, false);
    list.setCellPicture(row, list.ColIndex(QStringLiteral("No")), mMail::MailPictures().picture(QStringLiteral("OPEN_MAIL")),
                        kCentre);
    RefReshNonReadCount(row, saveFolder, QString::number(custNo), goid, false, QString());
    statusPanel(QStringLiteral("MAIL_STATE"))->setText(GetListStateText());
    return true;
}

// An empty path becomes an invalid QVariant, so the caller can tell "no mail" from a path;
// mailType is handed back through the reference.
QVariant fMailMast::RequestMailDataPath(int move, int& mailType) {
    const QString path = mMail::RequestGridMailPath(*m_mailList, mMail::MailPictures(), move, mailType, false);
    if (path.isEmpty())
        return {};
    return path;
}

// Looks on the disk once per listed mail, so the time grows with the list. Rows without a GOID or
// folder, such as group rows, have no file to look for.
void fMailMast::MarkMissingMailFiles() {
    FlexGrid& list = *m_mailList;
    for (int r = 1; r < list.Rows(); ++r) {
        const QString goid = mMail::GridCell(list, r, "GOID"), folder = mMail::GridCell(list, r, "保存フォルダ");
        if (goid.isEmpty() || folder.isEmpty())
            continue;
        if (QFileInfo(AppEnv::nativePath(rowMailFile(r))).isFile())
            continue;
        // Colours the cells to the right of "No", from column 2 at the earliest: with "No" in
        // column 3 the red starts at column 4. Rows whose file exists are not repainted, so a red
        // row stays red on a later run even if its file is back.
        for (int c = qMax(2, list.ColIndex(QStringLiteral("No")) + 1); c < list.Cols(); ++c)
            list.setCellBackColor(r, c, 0x0000FF); // red as &HBBGGRR
    }
}
