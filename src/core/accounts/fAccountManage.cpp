/*
 * Builds the user management window and turns button clicks, keys and double-clicks into commands
 * on account entries held in memory. Form_Load takes the edit lock and disables the owner before
 * the lists are read, and Form_Unload gives both back once, whichever way the window ends. A user
 * command finds the entry of the current row by its hidden key, changes that entry in place and
 * calls WriteUsers_Environment, which writes the list and replaces m_users with a fresh read. The
 * command therefore copies what it still needs, such as names for the log and the row number,
 * before the write, then rebuilds the grid and selects the row again.
 */
#include "core/accounts/fAccountManage.h"
#include "core/syslib/SysLib_windows.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/AccountTables.h"
#include "core/log/ErrorInfo.h"
#include "core/accounts/IStoreContext.h"
#include "core/syslib/SysLib_locks.h"
#include "core/accounts/dSVPassSet.h"
#include "core/accounts/fAccountCustomer.h"
#include "core/accounts/fAccountUser.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "core/dialogs/dItemsEdit.h"
#include "ui/FormIcon.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/GridViews.h"

namespace {

// Form_Load and Form_Unload must pass the same name, or the lock taken on opening is not the one
// given back on closing.
const QString kLock = QStringLiteral("Management");
const QString kCaption = QStringLiteral("ユーザー管理");

// Users grid: data columns (the grid's fixed first column is the row header).
enum UserCol { uNumber, uUserName, uName, uAttrib, uUsing, uTag, uValue, uKey, uOrder, uCount };
// Stores grid.
enum StoreCol { sCount, sName, sKey, sIndex, sOrder, sColCount };

// Marks a slot without an account, and also the whole licence number column whatever the slot
// holds.
const QColor kFreeSlot(224, 224, 224);
const QColor kPaleYellow(255, 255, 176);

// headers and keys are matched by position: keys[c] is stored in the header item of column c, so
// keys may not be longer than headers.
QTableWidget* makeGrid(const QString& name, const QStringList& headers, const QStringList& keys, QWidget* parent) {
    auto* g = new GridTable(0, int(headers.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < keys.size(); ++c)
        g->horizontalHeaderItem(c)->setData(Qt::UserRole, keys[c]);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A drag or Shift extends the highlight; the current row (what the commands read) stays.
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // With in-place editing off, F2 and a double-click are free to open the editor dialogs instead
    // of a cell editor.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(qMax(20, g->verticalHeader()->defaultSectionSize()));
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed first column (300 twips) stays empty: no row numbers.
    g->verticalHeader()->setFixedWidth(20);
    // Qt paints the row number where a row has no header item, so each inserted row gets an empty
    // one. The signal comes from the model, so it still arrives while RefreshUsersList blocks the
    // signals of the grid itself.
    QObject::connect(g->model(), &QAbstractItemModel::rowsInserted, g, [g](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            g->setVerticalHeaderItem(row, new QTableWidgetItem());
    });
    g->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    return g;
}

// The grid takes ownership of the new item and deletes the one it replaces. An invalid colour
// leaves the default background.
void setCell(QTableWidget* g, int row, int col, const QString& text, const QColor& back) {
    auto* item = new QTableWidgetItem(text);
    if (back.isValid())
        item->setBackground(back);
    g->setItem(row, col, item);
}

// A cell that was never filled reads as empty text, which GetSelectedUser treats as no selection.
QString cellText(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* item = g->item(row, col);
    return item ? item->text() : QString();
}

} // namespace

// Returned by reference so that a test can assign its own function. Until then it is empty, and
// calling an empty std::function throws, so a caller has to test it first.
std::function<void()>& fAccountManage::storeDeletionProbe() {
    static std::function<void()> probe;
    return probe;
}

// Only builds the controls and sets the default dialogs; no lock is taken and no table is read
// before Form_Load. The dialog calls are plain members, so a test can replace them after
// construction.
fAccountManage::fAccountManage(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fAccountManage"));
    setWindowTitle(kCaption);
    FormIcon::set(*this);
    buildUi();
    m_accountEditor = [](const cAccountUsers::Entry& e, cAccountUsers* users, cItemStruct* names,
                         const QString& title) {
        // Owned by the desktop and centred on the screen, not on this window.
        fAccountUser editor;
        return editor.ShowDlg(e, users, names, title);
    };
    m_passwordChanger = [this](QString& password, const QString& title) {
        dSVPassSet dlg(this);
        return dlg.ShowDlg(password, title);
    };
    m_nameEditor = [this](QString& name, cSubItems& items, const QString& title) {
        dItemsEdit dlg(this);
        return dlg.ShowDlg(name, items, title);
    };
    // The window is passed both as parent and as the window handle, which is how a change made in
    // the dialog gets back to WriteUsers_Environment and RefreshUsersList.
    m_accessEditor = [](fAccountManage* owner, const cAccountUsers::Entry& e) {
        fAccountCustomer dlg(owner);
        dlg.setWindowHandle(owner);
        dlg.setUser(e);
        dlg.ShowDlg();
    };
}

// Covers a window destroyed without a close event. After a normal close Form_Unload has already
// run and this call does nothing.
fAccountManage::~fAccountManage() { Form_Unload(); }

void fAccountManage::buildUi() {
    auto* outer = new QVBoxLayout(this);
    // No least window size: the user may make the window smaller than its contents.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    outer->addWidget(m_tabs);

    auto* usersPage = new QWidget(m_tabs);
    auto* uv = new QVBoxLayout(usersPage);
    m_userGrid = makeGrid(QStringLiteral("vfUserList"),
                          {QStringLiteral("ﾗｲｾﾝｽNo."), QStringLiteral("ユーザー名"), QStringLiteral("ログイン名"),
                           QStringLiteral("権限"), QStringLiteral("所属店舗"), QStringLiteral("備考"),
                           QStringLiteral("顧客DB"), QStringLiteral("Key"), QStringLiteral("Order")},
                          {QStringLiteral("Number"), QStringLiteral("UserName"), QStringLiteral("Name"),
                           QStringLiteral("Attrib"), QStringLiteral("Using"), QStringLiteral("Tag"),
                           QStringLiteral("Value"), QStringLiteral("Key"), QStringLiteral("Order")},
                          usersPage);
    uv->addWidget(m_userGrid);
    auto* ub = new QHBoxLayout;
    m_userEdit = new QPushButton(QStringLiteral(" 登録"), usersPage);
    m_userEdit->setObjectName(QStringLiteral("pbUserEdit"));
    m_userDel = new QPushButton(QStringLiteral(" 削除"), usersPage);
    m_userDel->setObjectName(QStringLiteral("pbUserDel"));
    ub->addWidget(m_userEdit);
    ub->addWidget(m_userDel);
    ub->addStretch();
    uv->addLayout(ub);
    m_tabs->addTab(usersPage, QStringLiteral("ユーザー登録"));

    auto* storesPage = new QWidget(m_tabs);
    auto* sv = new QVBoxLayout(storesPage);
    m_storeGrid = makeGrid(QStringLiteral("vfStoreList"),
                           {QStringLiteral("登録NO"), QStringLiteral("店舗名"), QStringLiteral("Key"),
                            QStringLiteral("Index"), QStringLiteral("Order")},
                           {QStringLiteral("Count"), QStringLiteral("店舗名"), QStringLiteral("Key"),
                            QStringLiteral("Index"), QStringLiteral("Order")},
                           storesPage);
    sv->addWidget(m_storeGrid);
    auto* sb = new QHBoxLayout;
    m_storeAdd = new QPushButton(QStringLiteral(" 追加"), storesPage);
    m_storeAdd->setObjectName(QStringLiteral("pbStoreAdd"));
    m_storeEdit = new QPushButton(QStringLiteral(" 編集"), storesPage);
    m_storeEdit->setObjectName(QStringLiteral("pbStoreEdit"));
    m_storeDel = new QPushButton(QStringLiteral(" 削除"), storesPage);
    m_storeDel->setObjectName(QStringLiteral("pbStoreDel"));
    for (QPushButton* b : {m_storeAdd, m_storeEdit, m_storeDel})
        sb->addWidget(b);
    sb->addStretch();
    sv->addLayout(sb);
    m_tabs->addTab(storesPage, QStringLiteral("店舗登録"));

    auto* bottom = new QHBoxLayout;
    m_password = new QPushButton(QStringLiteral("管理用パスワード変更"), this);
    m_password->setObjectName(QStringLiteral("pbPassword"));
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("pbClose"));
    bottom->addWidget(m_password);
    bottom->addStretch();
    bottom->addWidget(m_close);
    outer->addLayout(bottom);
    // The tab control at 12, 12 and as wide as the window less twice that; it and each
    // page's grid end 48 pixels above the bottom, the buttons 12 pixels above it.
    const int buttonHeight = m_password->sizeHint().height();
    for (QPushButton* b : {m_password, m_close, m_userEdit, m_userDel, m_storeAdd, m_storeEdit, m_storeDel})
        b->setFixedHeight(buttonHeight);
    // The space left between the bottom of the tabs and the buttons: a button 24 pixels high gives
    // 48 - 12 - 24 = 12, while one of 40 would give -4 and is held at 0.
    const int gap = std::max(0, 48 - 12 - buttonHeight);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(gap);
    for (QVBoxLayout* page : {uv, sv}) {
        page->setContentsMargins(8, 8, 8, 12);
        page->setSpacing(gap);
    }
    // Designed client area 8895 x 6390 twips.
    resize(593, 426);

    connect(m_userEdit, &QPushButton::clicked, this, &fAccountManage::pbUserEdit_Click);
    connect(m_userDel, &QPushButton::clicked, this, &fAccountManage::pbUserDel_Click);
    connect(m_storeAdd, &QPushButton::clicked, this, &fAccountManage::pbStoreAdd_Click);
    connect(m_storeEdit, &QPushButton::clicked, this, &fAccountManage::pbStoreEdit_Click);
    connect(m_storeDel, &QPushButton::clicked, this, &fAccountManage::pbStoreDel_Click);
    connect(m_password, &QPushButton::clicked, this, &fAccountManage::pbPassword_Click);
    connect(m_close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    // Keeps the edit button's text and the delete button's state in step with the current row.
    // RefreshUsersList blocks this signal while it fills the grid and calls userRowChanged itself.
    connect(m_userGrid, &QTableWidget::currentCellChanged, this, [this] { userRowChanged(); });
    // The data-set column opens the access editor, the same as its "…" button; a double-click on
    // another column edits the account.
    connect(m_userGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (col == uValue && !m_userGrid->isColumnHidden(uValue))
            vfUserList_EllipsisClick();
        else
            pbUserEdit_Click();
    });
    connect(m_storeGrid, &QTableWidget::cellDoubleClicked, this, [this] { pbStoreEdit_Click(); });
    // The fixed first column is the grids' row header: a double-click on it over a data
    // row is one anywhere else in that row (the press has made the row current).
    connect(m_userGrid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        if (row >= 0)
            pbUserEdit_Click();
    });
    connect(m_storeGrid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        if (row >= 0)
            pbStoreEdit_Click();
    });
    // The filter sees key presses before the grids do, so it can take the command keys and leave
    // the rest to them.
    m_userGrid->installEventFilter(this);
    m_storeGrid->installEventFilter(this);
}

// Maps Insert, F2 and Delete to the commands of the grid that has the focus. Returning true ends
// the handling of the key; other keys, such as the arrows, go on to the grid.
bool fAccountManage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_userGrid || watched == m_storeGrid)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Insert && key != Qt::Key_F2 && key != Qt::Key_Delete)
            return QWidget::eventFilter(watched, event);
        // While a write runs the command keys are swallowed, because disabling the buttons does
        // not stop the keyboard.
        if (!m_commandsEnabled)
            return true;
        // Insert and F2 do the same on the users page, since accounts live in existing slots:
        // pbUserEdit_Click decides from the slot whether it creates or edits. The stores page has
        // separate commands for the two keys.
        if (watched == m_userGrid) {
            if (m_userGrid->rowCount() < 1)
                return true;
            if (key == Qt::Key_Delete)
                pbUserDel_Click();
            else
                pbUserEdit_Click();
        } else {
            if (m_storeGrid->rowCount() < 1)
                return true;
            if (key == Qt::Key_Insert)
                pbStoreAdd_Click();
            else if (key == Qt::Key_F2)
                pbStoreEdit_Click();
            else
                pbStoreDel_Click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- life cycle

bool fAccountManage::ShowWnd(QWidget* owner) {
    // The window deletes itself once closed, so it must be created with new, and the caller must
    // not keep using the pointer after a false result.
    setAttribute(Qt::WA_DeleteOnClose);
    if (!Form_Load(owner)) {
        close();
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}

bool fAccountManage::Form_Load(QWidget* owner) {
    // The calling command already holds the lock; taking it again keeps it ours. Another
    // user's lock, or a file that refuses it, keeps the window shut.
    if (!SysLib::TakeProtectLock(kLock, kCaption))
        return false;
    m_owner = owner;
    if (m_owner)
        m_owner->setEnabled(false);
    SysLib::CentreOnScreen(this);
    // Set before the tables are read, because Form_Unload does nothing without it and a failed
    // read must still free the lock and the owner. When the lock was refused it stays false, so a
    // later Form_Unload does not release a lock this window never got.
    m_loaded = true;
    if (!ReadTables()) {
        // Nothing to manage: give everything back at once.
        Form_Unload();
        return false;
    }
    RefreshLists();
    mLogData::Write(QStringLiteral("Check-In"), kCaption);
    return true;
}

// Reached from a close, a failed load and the destructor; the two flags make the work happen at
// most once and only after the lock was taken.
void fAccountManage::Form_Unload() {
    if (!m_loaded || m_unloaded)
        return;
    m_unloaded = true;
    if (m_owner)
        m_owner->setEnabled(true);
    // m_users is filled only when both tables were read, so a load that failed, and so never
    // logged "Check-In", logs no "Check-Out" either.
    if (m_users)
        mLogData::Write(QStringLiteral("Check-Out"), kCaption);
    SysLib::ReleaseProtectLock(kLock, kCaption);
}

bool fAccountManage::pbClose_Click() {
    if (MsgBox::show(QStringLiteral("ユーザー管理を終了します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     QStringLiteral("ユーザー管理の終了"), this)
        != MsgBox::vbYes)
        return false;
    // Set before close() so that closeEvent does not put the same question a second time.
    m_closeAsked = true;
    close();
    // The object can still be read here although it deletes itself on close: Qt defers that
    // deletion to the event loop.
    if (!m_unloaded)  // closing refused elsewhere, or the window was never shown
        Form_Unload();
    return true;
}

// Asks only when the close came from the window system and pbClose_Click has not asked already.
// After a failed load m_unloaded is set, so that close goes through without a question.
void fAccountManage::closeEvent(QCloseEvent* event) {
    if (!m_unloaded && !m_closeAsked && event->spontaneous()) {
        // The close box: refused while a write runs, else the same question as pbClose.
        if (!m_commandsEnabled
            || MsgBox::show(QStringLiteral("ユーザー管理を終了します。よろしいですか？"),
                            MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                            QStringLiteral("ユーザー管理の終了"), this)
                   != MsgBox::vbYes) {
            event->ignore();
            return;
        }
    }
    Form_Unload();
    event->accept();
}

// ---------------------------------------------------------------- reading

void fAccountManage::showDbError(const std::exception& e, const QString& title) {
    showError(e, {.title = title, .numberLabel = {}, .descriptionLabel = {}, .parent = this});
}

// Both lists are read into locals and moved into the members together, so a failure in either read
// leaves the earlier lists as they were.
bool fAccountManage::ReadTables() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        std::unique_ptr<cItemStruct> names;
        std::unique_ptr<cAccountUsers> users;
        AccountTables::ReadTable_Defines(db, names);
        AccountTables::ReadTable_Users(db, users);
        m_names = std::move(names);
        m_users = std::move(users);
    } catch (const std::exception& e) {
        // Closed before the message is shown, so the database is not held open while the box waits
        // for an answer.
        mShellKt::CloseObjects(db);
        showDbError(e, kCaption);
        return false;
    }
    mShellKt::CloseObjects(db);
    return true;
}

void fAccountManage::RefreshLists() {
    RefreshUsersList();
    RefreshStoresList();
}

void fAccountManage::EnableCommands(bool enabled) {
    // Stored first, because userRowChanged below reads it when it decides on the delete button.
    m_commandsEnabled = enabled;
    for (QPushButton* b : {m_password, m_close, m_userEdit, m_userDel, m_storeAdd, m_storeEdit, m_storeDel})
        b->setEnabled(enabled);
    // The loop has just enabled every button, the delete button included; this disables it again
    // when the current slot is free.
    if (enabled)
        userRowChanged();
}

// ---------------------------------------------------------------- users page

QString fAccountManage::GetAuthorityName(qint32 level) const {
    if (!m_names)
        return {};
    // Two steps: group "1" holds the authority names, and the level then picks the item inside it.
    // A missing group or an unknown level gives an empty text, so the grid shows a blank cell.
    auto group = m_names->GroupItems().findItem(0, QStringLiteral("1"));
    if (!group)
        return {};
    auto e = group->SubItems().findItem(2, level);
    return e ? e->Name() : QString();
}

// Works like GetAuthorityName, but looks in group "2", which holds the stores.
QString fAccountManage::GetStoreName(qint32 storeNumber) const {
    if (!m_names)
        return {};
    auto group = m_names->GroupItems().findItem(0, QStringLiteral("2"));
    if (!group)
        return {};
    auto e = group->SubItems().findItem(2, storeNumber);
    return e ? e->Name() : QString();
}

// Rebuilds the whole grid from m_users without reading the database. It leaves the first row
// current, so a caller that wants to stay on its row must note it before and select it again
// after.
void fAccountManage::RefreshUsersList() {
    m_userGrid->setUpdatesEnabled(false);
    // Without this the current cell would change during the filling and userRowChanged would run
    // on a row whose key cell is not there yet.
    const QSignalBlocker block(m_userGrid);
    m_userGrid->setRowCount(0);
    if (m_users) {
        int row = 0;
        for (const auto& e : *m_users) {
            m_userGrid->insertRow(row);
            const bool account = e->Flags();
            // Free slots are grey; accounts alternate by row number, so row 0 is pale yellow, row
            // 1 white and row 2 yellow again, and free slots count in the alternation.
            const QColor back = !account ? kFreeSlot : (row % 2 == 0 ? kPaleYellow : QColor(Qt::white));
            setCell(m_userGrid, row, uNumber, QString::number(e->Number()), kFreeSlot);
            setCell(m_userGrid, row, uUserName, account ? e->UserName() : QStringLiteral("< 未登録 >"), back);
            setCell(m_userGrid, row, uName, e->Name(), back);
            setCell(m_userGrid, row, uAttrib, GetAuthorityName(e->attrib()), back);
            setCell(m_userGrid, row, uUsing, GetStoreName(e->Using()), back);
            setCell(m_userGrid, row, uTag, e->Tag(), back);
            setCell(m_userGrid, row, uValue, e->Value().toString(), back);
            setCell(m_userGrid, row, uKey, e->Key(), back);
            setCell(m_userGrid, row, uOrder, QString::number(e->Order()), back);
            ++row;
        }
    }
    // Hidden but needed: GetSelectedUser reads the key from this column to find the entry.
    m_userGrid->setColumnHidden(uKey, true);
    m_userGrid->setColumnHidden(uOrder, true);
    // Without customer data sets there is nothing to grant, so the column is hidden and gets no
    // buttons.
    const bool sets = StoreContext().DataSetCount() >= 1;
    for (int c = 0; c < uValue; ++c)
        m_userGrid->resizeColumnToContents(c);
    m_userGrid->setColumnHidden(uValue, !sets);
    if (sets) {
        for (int r = 0; r < m_userGrid->rowCount(); ++r) {
            auto* button = new QToolButton(m_userGrid);
            button->setObjectName(QStringLiteral("cmdEllipsis(%1)").arg(r + 1));
            button->setText(QStringLiteral("…"));
            // A click on a cell widget does not make its row current, and vfUserList_EllipsisClick
            // works on the current row, so the row is set first. Capturing r by value is enough
            // because each refresh creates the buttons anew.
            connect(button, &QToolButton::clicked, this, [this, r] {
                m_userGrid->setCurrentCell(r, uNumber);
                vfUserList_EllipsisClick();
            });
            // The stretch in the holder pushes the button to the right edge of the cell. The grid
            // takes ownership of the holder, and the button goes with it.
            auto* holder = new QWidget(m_userGrid);
            auto* h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            h->addStretch();
            h->addWidget(button);
            m_userGrid->setCellWidget(r, uValue, holder);
        }
    }
    if (m_userGrid->rowCount() > 0)
        m_userGrid->setCurrentCell(0, uNumber);
    m_userGrid->setUpdatesEnabled(true);
    // Called by hand because the grid's signals are still blocked here, so setting the current
    // cell did not trigger it.
    userRowChanged();
}

// Looks the entry up by key, not by row number. Gives null with no list, no current row or an
// empty key, so callers check it first. The result is the list's own entry: changes made through
// it are what the next write stores.
cAccountUsers::Entry fAccountManage::GetSelectedUser() const {
    if (!m_users)
        return nullptr;
    const int row = m_userGrid->currentRow();
    if (row < 0)
        return nullptr;
    const QString key = cellText(m_userGrid, row, uKey);
    if (key.isEmpty())
        return nullptr;
    return m_users->findItem(0, key);
}

// An occupied slot offers "編集" and allows deletion; a free one offers "作成" and does not. With no
// entry selected the buttons stay as they were.
void fAccountManage::userRowChanged() {
    auto e = GetSelectedUser();
    if (!e)
        return;
    m_userEdit->setText(e->Flags() ? QStringLiteral(" 編集") : QStringLiteral(" 作成"));
    m_userDel->setEnabled(m_commandsEnabled && e->Flags());
}

void fAccountManage::selectGridRow(QTableWidget* grid, int row, int column) {
    if (grid->rowCount() < 1)
        return;
    // A row that no longer exists moves to the nearest one: with 3 rows, 5 becomes 2 and -1
    // becomes 0.
    row = qBound(0, row, grid->rowCount() - 1);
    grid->setCurrentCell(row, column);
    grid->scrollToItem(grid->item(row, column));
    grid->setFocus();
}

void fAccountManage::selectUserRow(int row) { selectGridRow(m_userGrid, row, uNumber); }

void fAccountManage::vfUserList_EllipsisClick() {
    auto e = GetSelectedUser();
    if (!e) {
        m_userGrid->setFocus();
        return;
    }
    // A free slot has no account whose access could be edited, so nothing opens.
    if (e->Flags())
        m_accessEditor(this, e);
}

void fAccountManage::pbUserEdit_Click() {
    auto e = GetSelectedUser();
    if (!e) {
        m_userGrid->setFocus();
        return;
    }
    // Read before the editor runs, since it decides the title and the action, and the flag is set
    // to true afterwards.
    const bool freeSlot = !e->Flags();
    const QString title = (freeSlot ? QStringLiteral("ユーザー作成") : QStringLiteral("ユーザー編集"))
                          + QStringLiteral(" ( ライセンスNo.") + QString::number(e->Number()) + QStringLiteral(" )");
    // A copy by value, because the editor changes the entry in place; it is what the refusal below
    // puts back.
    const cAccountUser before = *e;
    if (m_accountEditor(e, m_users.get(), m_names.get(), title) != 0) {
        m_userGrid->setFocus();
        return;
    }
    // The action is a set of bits: 1 for a changed account, 2 for a new one, and 4 for a deletion
    // in pbUserDel_Click. An entry with no action yet becomes 2 from a free slot and 1 otherwise.
    e->setAction(e->Action() | (freeSlot ? 2 : 1));
    e->setFlags(true);
    if (AccountTables::GetAdministratorUserCount(*m_users) < 1) {
        // The editor keeps the last administrator's level; never write a list without one.
        *e = before;
        MsgBox::show(QStringLiteral("最低１人は管理者が必要のため変更できません。"), MsgBox::vbCritical,
                     QStringLiteral("ユーザー編集"), this);
        m_userGrid->setFocus();
        return;
    }
    // Taken before the write, which replaces m_users with a fresh list; the row is noted because
    // the refresh goes back to the first one.
    const int action = e->Action();
    const QString userName = e->UserName();
    const QString name = e->Name();
    const int row = m_userGrid->currentRow();
    WriteUsers_Environment();
    if (m_lastWriteOk)
        mLogData::Write(action == 2 ? QStringLiteral("追加") : QStringLiteral("変更"), kCaption,
                        QStringLiteral("ユーザー登録"), userName, name);
    RefreshUsersList();
    selectUserRow(row);
}

void fAccountManage::pbUserDel_Click() {
    auto e = GetSelectedUser();
    if (!e) {
        m_userGrid->setFocus();
        return;
    }
    // Level 1 is the administrator. With one administrator the count is 1, below 2, and the
    // deletion is refused; with two it goes on. Accounts of other levels skip the check.
    if (e->Flags() && e->attrib() == 1 && AccountTables::GetAdministratorUserCount(*m_users) < 2) {
        MsgBox::show(QStringLiteral("最低１人は管理者が必要のため削除できません。"), MsgBox::vbCritical,
                     QStringLiteral("ユーザー削除"), this);
        m_userGrid->setFocus();
        return;
    }
    // The delete button is disabled for a free slot, but the Delete key gets here all the same.
    if (!e->Flags()) {
        m_userGrid->setFocus();
        return;
    }
    const QString slot = QStringLiteral(" ( ライセンスNo.") + QString::number(e->Number()) + QStringLiteral(" )");
    const QString prompt = QStringLiteral("このライセンスを使用する (") + e->UserName()
                           + QStringLiteral(") を削除します。\n\n< 注意！！ >\n"
                                            "削除しますとこのユーザーは今後ログインすることができなくなります。\n"
                                            "本当によろしいですか？");
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("ユーザー削除") + slot, this)
        != MsgBox::vbYes) {
        m_userGrid->setFocus();
        return;
    }
    // Copied for the log entry before InitialUserData changes the account's data.
    const QString userName = e->UserName();
    const QString name = e->Name();
    AccountTables::InitialUserData(*e);
    e->setAction(e->Action() | 4);
    e->setFlags(true);
    const int row = m_userGrid->currentRow();
    WriteUsers_Environment();
    if (m_lastWriteOk)
        mLogData::Write(QStringLiteral("削除"), kCaption, QStringLiteral("ユーザー登録"), userName, name);
    RefreshUsersList();
    selectUserRow(row);
}

// Also called by the access editor through IAccountListOwner. The result is 0 even after a
// failure; whether the write succeeded is in m_lastWriteOk. m_users must be loaded, as it is used
// without a check.
short fAccountManage::WriteUsers_Environment() {
    EnableCommands(false);
    ldb::Database db;
    m_lastWriteOk = false;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        AccountTables::WriteTable_Users(db, *m_users);
        tx.commit();
        // Reached only after the commit, so an exception from opening, writing or committing
        // leaves it false and the commands log nothing.
        m_lastWriteOk = true;
    } catch (const std::exception& e) {
        showDbError(e, QStringLiteral("ユーザー登録"));
    }
    // Read again after a failed write too, so that edits which were not stored leave the list.
    // Skipped when the database did not open; if this read fails, the current list stays.
    if (db.isSet()) {
        try {
            std::unique_ptr<cAccountUsers> users;
            AccountTables::ReadTable_Users(db, users);
            m_users = std::move(users);
        } catch (const std::exception& e) {
            showDbError(e, QStringLiteral("ユーザー登録"));
        }
    }
    mShellKt::CloseObjects(db);
    // Every exception is caught above, so the commands come back after a failure as well.
    EnableCommands(true);
    return 0;
}

// ---------------------------------------------------------------- administrator password

void fAccountManage::pbPassword_Click() {
    const QString title = QStringLiteral("管理パスワード変更");
    if (MsgBox::show(QStringLiteral("< 重要！！ >\n\n"
                                    "管理用パスワードは管理者がユーザー管理画面を開くときに使用されます。\n"
                                    "変更したパスワードを忘れてしまうと、ユーザー管理画面を開けなくなる恐れがあります。\n\n"
                                    "管理用パスワードの取り扱いには十分に注意してください。"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, title, this)
        != MsgBox::vbYes)
        return;
    const QString what = QStringLiteral("管理用パスワード変更");
    // From here on each path runs to the "Check-Out" at the end, even after a failed read or a
    // cancelled dialog; that is why a read error sets a flag instead of returning.
    mLogData::Write(QStringLiteral("Check-In"), what);
    QString password;
    bool read = true;
    try {
        password = AccountTables::GetAdminPassword();
    } catch (const std::exception& e) {
        showDbError(e, QStringLiteral("管理用パスワード"));
        read = false;
    }
    if (read && m_passwordChanger(password, what) == 0) {
        // A true result means failure here, and only a successful change is logged.
        if (AccountTables::SetAdminPassword(password)) {
            MsgBox::show(QStringLiteral("管理用パスワードの変更に失敗しました。"), MsgBox::vbCritical,
                         QStringLiteral("管理用パスワード"), this);
        } else {
            MsgBox::show(QStringLiteral("管理用パスワードを変更しました。"), MsgBox::vbExclamation,
                         QStringLiteral("管理用パスワード"), this);
            mLogData::Write(QStringLiteral("Pass変更"), what, QStringLiteral("パスワード変更"));
        }
    }
    password.fill(u'\0');
    mLogData::Write(QStringLiteral("Check-Out"), what);
}
