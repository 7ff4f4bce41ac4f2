// The stores page of the user management window: the store names (VPNマスタ kind 2),
// kept consecutive from 1; deleting a store renumbers the others and moves the
// accounts' store numbers along, all in one transaction.

#include <QTableWidget>
#include <algorithm>

#include "core/accounts/AccountTables.h"
#include "core/accounts/fAccountManage.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"

namespace {

enum StoreCol { sCount, sName, sKey, sIndex, sOrder };
const QColor kPaleYellow(255, 255, 176);
const QString kStores = QStringLiteral("店舗登録");

void writeStoreRow(ldb::Database& db, const cSubItem& store) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VPNマスタ WHERE 区分ID=2 AND VPNID=?"),
                                         ldb::RecordsetKind::Dynaset, 0, {store.Index()});
    const QDateTime now = Clock::now();
    if (rs.eof()) {
        rs.addNew();
        rs[u"作成日時"] = now;
    } else {
        rs.edit();
    }
    rs[u"作成者"] = WindowsUserName();
    rs[u"最終更新日"] = now;
    rs[u"区分ID"] = 2;
    rs[u"登録NO"] = store.Number();
    rs[u"表示順位"] = store.Number();
    rs[u"名称"] = store.Name();
    rs.update();
    rs.close();
}

} // namespace

cSubItems* fAccountManage::storeItems() const {
    if (!m_names)
        return nullptr;
    auto group = m_names->GroupItems().findItem(0, QStringLiteral("2"));
    if (!group)
        group = m_names->GroupItems().Add(QStringLiteral("2"), QString());
    return &group->SubItems();
}

void fAccountManage::RefreshStoresList() {
    m_storeGrid->setUpdatesEnabled(false);
    m_storeGrid->setRowCount(0);
    if (cSubItems* items = storeItems()) {
        int row = 0;
        for (const auto& s : *items) {
            if (s->Action() >= 4)
                continue;
            m_storeGrid->insertRow(row);
            const QColor back = row % 2 == 0 ? kPaleYellow : QColor(Qt::white);
            const QString texts[] = {QString::number(s->Number()), s->Name(), s->Key(), QString::number(s->Index()),
                                     QString::number(s->Order())};
            for (int c = 0; c < 5; ++c) {
                auto* item = new QTableWidgetItem(texts[c]);
                item->setBackground(back);
                m_storeGrid->setItem(row, c, item);
            }
            ++row;
        }
    }
    if (m_storeGrid->rowCount() > 0)
        m_storeGrid->setCurrentCell(0, sCount);
    for (int c = 0; c < 5; ++c)
        m_storeGrid->resizeColumnToContents(c);
    for (int c : {sKey, sIndex, sOrder})
        m_storeGrid->setColumnHidden(c, true);
    m_storeGrid->setUpdatesEnabled(true);
}

std::shared_ptr<cSubItem> fAccountManage::GetSelectedStore() const {
    cSubItems* items = storeItems();
    const int row = m_storeGrid->currentRow();
    if (!items || !m_users || row < 0)
        return nullptr;
    const QTableWidgetItem* cell = m_storeGrid->item(row, sKey);
    if (!cell || cell->text().isEmpty())
        return nullptr;
    return items->findItem(0, cell->text());
}

void fAccountManage::selectStoreRow(int row) { selectGridRow(m_storeGrid, row, sCount); }

void fAccountManage::refreshStoresAndUsers(int storeRow) {
    RefreshStoresList();
    selectStoreRow(storeRow);
    // The users page shows the store names and numbers too.
    const int userRow = m_userGrid->currentRow();
    RefreshUsersList();
    selectUserRow(userRow);
}

void fAccountManage::pbStoreAdd_Click() {
    cSubItems* items = storeItems();
    if (!items)
        return;
    QString name;
    if (m_nameEditor(name, *items, QStringLiteral("店舗名追加")) != 0) {
        m_storeGrid->setFocus();
        return;
    }
    const qint32 maxIndex = items->MaxProperty(2);
    const qint32 maxNumber = items->MaxProperty(0);
    auto store = items->Add(QString::number(items->Count() + 1), name);
    store->setIndex(maxIndex + 1);
    store->setNumber(maxNumber + 1);
    store->setAction(store->Action() | 2);
    const qint32 number = store->Number();
    WriteStores(false);
    if (m_lastWriteOk)
        mLogData::Write(QStringLiteral("追加"), QStringLiteral("ユーザー管理"), kStores, name,
                        QStringLiteral("登録No.") + QString::number(number));
    RefreshStoresList();
    selectStoreRow(m_storeGrid->rowCount() - 1);
}

void fAccountManage::pbStoreEdit_Click() {
    if (m_storeGrid->rowCount() < 1)
        return;
    auto store = GetSelectedStore();
    if (!store) {
        m_storeGrid->setFocus();
        return;
    }
    QString name = store->Name();
    if (m_nameEditor(name, *storeItems(), QStringLiteral("店舗名変更")) != 0
        || name.compare(store->Name(), Qt::CaseInsensitive) == 0) {
        m_storeGrid->setFocus();
        return;
    }
    store->setName(name);
    store->setAction(store->Action() | 1);
    const qint32 number = store->Number();
    const int row = m_storeGrid->currentRow();
    WriteStores(false);
    if (m_lastWriteOk)
        mLogData::Write(QStringLiteral("変更"), QStringLiteral("ユーザー管理"), kStores, name,
                        QStringLiteral("登録No.") + QString::number(number));
    refreshStoresAndUsers(row);
}

void fAccountManage::pbStoreDel_Click() {
    if (m_storeGrid->rowCount() < 1)
        return;
    auto store = GetSelectedStore();
    if (!store) {
        m_storeGrid->setFocus();
        return;
    }
    const QString prompt = QStringLiteral("この店舗名 [ ") + store->Name()
                           + QStringLiteral(" ] を削除します。よろしいですか？\n\n< 注意！！ >\n"
                                            "この店舗に所属しているユーザーは無所属になります。");
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     QStringLiteral("店舗削除"), this)
        != MsgBox::vbYes) {
        m_storeGrid->setFocus();
        return;
    }
    store->setAction(store->Action() | 4);
    const QString name = store->Name();
    const qint32 number = store->Number();
    const int row = m_storeGrid->currentRow();
    WriteStores(true);
    if (m_lastWriteOk)
        mLogData::Write(QStringLiteral("削除"), QStringLiteral("ユーザー管理"), kStores, name,
                        QStringLiteral("登録No.") + QString::number(number));
    // The accounts were written with the stores; show their new store numbers.
    refreshStoresAndUsers(row);
}

short fAccountManage::WriteStores(bool deleting) {
    EnableCommands(false);
    ldb::Database db;
    m_lastWriteOk = false;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        if (deleting)
            DeleteTable_Stores(db);
        else
            WriteTable_Stores(db);
        tx.commit();
        m_lastWriteOk = true;
    } catch (const std::exception& e) {
        showDbError(e, kStores);
    }
    if (db.isSet()) {
        // After a deletion (or any failure) the account list in memory may hold store
        // numbers that are not what is stored: both lists are read again.
        try {
            std::unique_ptr<cItemStruct> names;
            AccountTables::ReadTable_Defines(db, names);
            m_names = std::move(names);
            if (deleting || !m_lastWriteOk) {
                std::unique_ptr<cAccountUsers> users;
                AccountTables::ReadTable_Users(db, users);
                m_users = std::move(users);
            }
        } catch (const std::exception& e) {
            showDbError(e, kStores);
        }
    }
    mShellKt::CloseObjects(db);
    EnableCommands(true);
    return 0;
}

void fAccountManage::WriteTable_Stores(ldb::Database& db) {
    for (const auto& s : *storeItems())
        if (s->Action() > 0)
            writeStoreRow(db, *s);
}

void fAccountManage::DeleteTable_Stores(ldb::Database& db) {
    cSubItems& stores = *storeItems();
    // The stores as they were before this deletion (their old numbers).
    std::unique_ptr<cItemStruct> copy;
    mItemStruct::CopyItemStruct(*m_names, copy);
    cSubItems& before = copy->GroupItems().Item(QStringLiteral("2"))->SubItems();
    for (const auto& c : before) {
        if (c->Action() < 4)
            continue;
        for (const auto& u : *m_users)
            if (u->Using() == c->Number()) {
                u->setUsing(0);
                u->setAction(u->Action() | 1);
            }
        db.execute(QStringLiteral("DELETE FROM VPNマスタ WHERE 区分ID=2 AND VPNID=?"), {c->Index()});
        stores.Remove(c->Key());
    }
    // The remaining stores get 1, 2, 3 ... in ascending order of their old numbers.
    stores.setBaseNumber(0);
    stores.Relocate(false);
    QList<std::shared_ptr<cSubItem>> ordered(stores.begin(), stores.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
    // Walking upwards, every new number is at most the old one, so an account moved
    // once is never matched again by a later store.
    for (const auto& s : ordered) {
        const qint32 old = before.Item(s->Key())->Number();
        if (old != s->Number()) {
            s->setAction(s->Action() | 1);
            for (const auto& u : *m_users)
                if (u->Using() == old) {
                    u->setUsing(s->Number());
                    u->setAction(u->Action() | 1);
                }
        }
        writeStoreRow(db, *s);
    }
    if (storeDeletionProbe())
        storeDeletionProbe()();
    // The accounts' store numbers go in the same transaction as the stores.
    AccountTables::WriteTable_Users(db, *m_users);
}
