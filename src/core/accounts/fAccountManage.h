#pragma once
// The user management window: the account slots (page "ユーザー登録"), the store names
// (page "店舗登録") and the administrator password. Every command writes at once in
// one transaction of the default workspace and reads the lists again, so the window
// never holds unsaved changes. It holds the edit lock "Management" while it is open.
//
// The window's logic is in public members (the *_Click handlers, RefreshUsersList ...)
// that tests call offscreen; the dialogs it opens go through replaceable calls.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/accounts/IAccountListOwner.h"
#include "core/accounts/cAccountUsers.h"

class QTableWidget;
class QTabWidget;
class QPushButton;
class cItemStruct;
class cSubItems;
class cSubItem;
namespace ldb { class Database; }

class fAccountManage : public QWidget, public IAccountListOwner {
    Q_OBJECT
public:
    explicit fAccountManage(QWidget* parent = nullptr);
    ~fAccountManage() override;

    // The dialogs the window opens (tests replace them).
    // Account editor: 0 when confirmed (the entry holds the edited values), -1 cancelled.
    using AccountEditor = std::function<int(const cAccountUsers::Entry&, cAccountUsers*, cItemStruct*, const QString&)>;
    // Password change: 0 with the new password text in password, -1 cancelled.
    using PasswordChanger = std::function<short(QString& password, const QString& title)>;
    // Store name editor: 0 with the new name in name, -1 cancelled.
    using NameEditor = std::function<short(QString& name, cSubItems& items, const QString& title)>;
    // Data-set access editor for an account (shown modally, owner = this window).
    using AccessEditor = std::function<void(fAccountManage* owner, const cAccountUsers::Entry&)>;
    void setAccountEditor(AccountEditor f) { m_accountEditor = std::move(f); }
    void setPasswordChanger(PasswordChanger f) { m_passwordChanger = std::move(f); }
    void setNameEditor(NameEditor f) { m_nameEditor = std::move(f); }
    void setAccessEditor(AccessEditor f) { m_accessEditor = std::move(f); }

    // Keeps the owner (disabled while this window is open) and shows the window
    // without a modal loop. false when the lists could not be read: the error was
    // shown, the lock given back and the window closed.
    bool ShowWnd(QWidget* owner);

    // The load steps of ShowWnd (tests call it without showing the window).
    bool Form_Load(QWidget* owner);

    // IAccountListOwner
    short WriteUsers_Environment() override;
    void RefreshUsersList() override;

    // Users page.
    void pbUserEdit_Click();
    void pbUserDel_Click();
    void vfUserList_EllipsisClick();
    // Administrator password.
    void pbPassword_Click();
    // Asks whether to end; true when the window was closed.
    bool pbClose_Click();

    // Stores page.
    void RefreshStoresList();
    void pbStoreAdd_Click();
    void pbStoreEdit_Click();
    void pbStoreDel_Click();
    // 0 always; a failure is rolled back, shown under "店舗登録" and both lists are read again.
    short WriteStores(bool deleting);

    QString GetAuthorityName(qint32 level) const;
    QString GetStoreName(qint32 storeNumber) const;
    cAccountUsers::Entry GetSelectedUser() const;
    std::shared_ptr<cSubItem> GetSelectedStore() const;

    cAccountUsers* users() const { return m_users.get(); }
    cItemStruct* names() const { return m_names.get(); }
    bool commandsEnabled() const { return m_commandsEnabled; }

    // Test hook: called inside the transaction of a store deletion after the stores were
    // written and before the accounts are; a throw makes the write fail.
    static std::function<void()>& storeDeletionProbe();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    bool ReadTables();
    void RefreshLists();
    void EnableCommands(bool enabled);
    void userRowChanged();
    static void selectGridRow(QTableWidget* grid, int row, int column);
    void selectUserRow(int row);
    void selectStoreRow(int row);
    // Reads both lists again after a store change, keeping the selected rows.
    void refreshStoresAndUsers(int storeRow);
    void Form_Unload();
    void showDbError(const std::exception& e, const QString& title);
    void WriteTable_Stores(ldb::Database& db);
    void DeleteTable_Stores(ldb::Database& db);
    cSubItems* storeItems() const;

    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_userGrid = nullptr;
    QTableWidget* m_storeGrid = nullptr;
    QPushButton* m_userEdit = nullptr;
    QPushButton* m_userDel = nullptr;
    QPushButton* m_storeAdd = nullptr;
    QPushButton* m_storeEdit = nullptr;
    QPushButton* m_storeDel = nullptr;
    QPushButton* m_password = nullptr;
    QPushButton* m_close = nullptr;

    QWidget* m_owner = nullptr;
    std::unique_ptr<cAccountUsers> m_users;
    std::unique_ptr<cItemStruct> m_names;
    bool m_commandsEnabled = true;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closeAsked = false;
    bool m_lastWriteOk = false;

    AccountEditor m_accountEditor;
    PasswordChanger m_passwordChanger;
    NameEditor m_nameEditor;
    AccessEditor m_accessEditor;
};
