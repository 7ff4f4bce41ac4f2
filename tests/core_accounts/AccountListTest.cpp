/*
 * Exercises the account list without dialogs: rows become numbered slots on reading, are changed
 * in memory and are written back. The tests fix which slots count as free, how entries are found
 * and renumbered, and how the administrator password row is created or kept on failure. The last
 * test covers hashing and matching of passwords alone and needs no database.
 */
#include "AccountFixture.h"

#include "core/accounts/AccountTables.h"
#include "core/accounts/fAccountUser.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Workspace.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"
#include "ui/grid/cItemStruct.h"

namespace {

class AccountListTest : public AccountFixture {
protected:
    std::unique_ptr<cAccountUsers> read() {
        std::unique_ptr<cAccountUsers> users;
        AccountTables::ReadTable_Users(db, users);
        return users;
    }
};

TEST_F(AccountListTest, EmptyDatabaseGivesOneFreeSlot) {
    auto users = read();
    // A list is read with one free slot after the highest account, so with no accounts slot 1 is
    // that free slot.
    ASSERT_EQ(users->Count(), 1);
    EXPECT_EQ(users->Item(1)->Number(), 1);
    EXPECT_EQ(users->Item(1)->Key(), QStringLiteral("0"));
    EXPECT_FALSE(users->Item(1)->Flags());
    EXPECT_EQ(users->Item(1)->Value().toString(), QString(200, u'0'));
}

TEST_F(AccountListTest, SlotsUpToTheHighestAccountPlusOneFree) {
    addAccount(1, QStringLiteral("a"), QStringLiteral("x"), 1);
    addAccount(3, QStringLiteral("c"), QStringLiteral("x"), 2);
    auto users = read();
    // Accounts 1 and 3 give four slots: 2 is the gap and 4 the extra free one. Flags tells used
    // from free.
    ASSERT_EQ(users->Count(), 4);
    EXPECT_TRUE(users->Item(1)->Flags());
    EXPECT_FALSE(users->Item(2)->Flags());
    EXPECT_TRUE(users->Item(3)->Flags());
    EXPECT_EQ(users->Item(3)->Name(), QStringLiteral("c"));
    EXPECT_FALSE(users->Item(4)->Flags());
    EXPECT_EQ(AccountTables::GetValidUserCount(*users), 2);
    EXPECT_EQ(AccountTables::GetAdministratorUserCount(*users), 1);
    // The login is stored as "a", so this lookup ignores letter case. "c" is refused for its level
    // 2, not its name.
    EXPECT_TRUE(AccountTables::IsAdministratorUser(*users, QStringLiteral("A")));
    EXPECT_FALSE(AccountTables::IsAdministratorUser(*users, QStringLiteral("c")));
}

TEST_F(AccountListTest, DeletedRowIsAFreeSlotAndIsReusedKeepingItsCreation) {
    addAccount(1, QStringLiteral("a"), QStringLiteral("x"), 1);
    db.execute(QStringLiteral("INSERT INTO VPN管理者マスタ (ライセンスNO, ログイン名, パスワード, 使用者名, 権限番号, 店舗番号, "
                              "顧客DBNO, 作成日時) VALUES (2, '', '', '', 0, 0, '', '2020/01/02 03:04:05')"));
    auto users = read();
    // A row without a login name does not count as an account: the highest is 1, so the list ends
    // at slot 2.
    ASSERT_EQ(users->Count(), 2);
    auto slot2 = users->Item(2);
    EXPECT_FALSE(slot2->Flags());
    slot2->setName(QStringLiteral("b"));
    slot2->setAttrib(3);
    slot2->setPassword(StoredPassword::hash(QStringLiteral("pw")));
    slot2->setAction(2);
    slot2->setFlags(true);
    // Pending change without Flags is not written.
    users->Item(1)->setName(QStringLiteral("zzz"));
    users->Item(1)->setAction(1);
    users->Item(1)->setFlags(false);
    AccountTables::WriteTable_Users(db, *users);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VPN管理者マスタ ORDER BY ライセンスNO"),
                                         ldb::RecordsetKind::Snapshot);
    // Still two rows: slot 2 was written into its existing row instead of a new one.
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs[u"ログイン名"].text(), QStringLiteral("a"));
    rs.moveNext();
    EXPECT_EQ(rs[u"ログイン名"].text(), QStringLiteral("b"));
    EXPECT_EQ(rs[u"作成者"].text(), QStringLiteral("tanaka"));
    // The old creation date survives the reuse, while the creator becomes the current user.
    EXPECT_EQ(rs[u"作成日時"].value().toDateTime().date(), QDate(2020, 1, 2));
    EXPECT_TRUE(rs[u"パスワード"].text().startsWith(QStringLiteral("$argon2id$")));
    rs.close();
    EXPECT_EQ(read()->Count(), 3);
}

TEST_F(AccountListTest, FindItemRules) {
    cAccountUsers users;
    auto e = users.Add(QStringLiteral("2"), QStringLiteral("ABC"));
    e->setNumber(3);
    // The first argument selects what is compared. Key "2" and number 3 differ on purpose, so a
    // search in the wrong property finds nothing.
    EXPECT_EQ(users.findItem(2, 3), e);
    EXPECT_EQ(users.findItem(1, QStringLiteral(" ABC ")), e);
    // Blanks around a name are ignored here, but letter case counts.
    EXPECT_EQ(users.findItem(1, QStringLiteral("abc")), nullptr);
    EXPECT_EQ(users.findItem(0, QStringLiteral("2")), e);
    EXPECT_EQ(users.findItem(3, 1), e);
    // A key already in the list is refused with an exception.
    EXPECT_THROW(users.Add(QStringLiteral("2"), {}), VbError);
    users.Remove(QStringLiteral("2"));
    EXPECT_EQ(users.Add({}, {})->Index(), 1);  // counter restarts once empty
}

TEST_F(AccountListTest, RelocateByNumberAndByOrder) {
    cAccountUsers users;
    // The entries get numbers 5, 2, 9 and orders 5, 8, 1, so the two rankings differ.
    for (int n : {5, 2, 9}) {
        auto e = users.Add(QString::number(n), {});
        e->setNumber(n);
        e->setOrder(10 - n);
    }
    // Entries stay in place and their numbers close up by rank: 5, 2, 9 become 2, 1, 3.
    users.Relocate(false);
    EXPECT_EQ(users.Item(1)->Number(), 2);
    EXPECT_EQ(users.Item(2)->Number(), 1);
    EXPECT_EQ(users.Item(3)->Number(), 3);
    EXPECT_EQ(users.BaseNumber(), 3);
    // Orders are ranked from 0, so the third entry, with the lowest order 1, gets 0. Bit 1 of
    // Action marks it as changed.
    users.Relocate(true);
    EXPECT_EQ(users.Item(3)->Order(), 0);
    EXPECT_EQ(users.Item(3)->Action() & 1, 1);
    EXPECT_EQ(users.MaxProperty(0), 3);
}

TEST_F(AccountListTest, AdminPasswordRowIsCreatedWhenMissing) {
    db.execute(QStringLiteral("DELETE FROM VPN共通定義マスタ"));
    EXPECT_EQ(AccountTables::GetAdminPassword(), QString());
    // The return value reports failure, so false means the password was stored, here with the row
    // missing beforehand.
    EXPECT_FALSE(AccountTables::SetAdminPassword(QStringLiteral("Secret1")));
    const QString stored = AccountTables::GetAdminPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(StoredPassword::matches(stored, QStringLiteral("Secret1")));
    EXPECT_FALSE(StoredPassword::matches(stored, QStringLiteral("secret1")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AccountListTest, AFailedAdminPasswordWriteKeepsTheStoredValue) {
    ASSERT_FALSE(AccountTables::SetAdminPassword(QStringLiteral("Secret1")));
    const QString before = AccountTables::GetAdminPassword();
    // From here an UPDATE of this table fails, which the second password change runs into.
    failWritesWhen(db, QStringLiteral("VPN共通定義マスタ"), "UPDATE", QStringLiteral("1"));
    EXPECT_TRUE(AccountTables::SetAdminPassword(QStringLiteral("Other2")));  // true: failed
    EXPECT_EQ(AccountTables::GetAdminPassword(), before);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("管理用パスワード変更"));
    // The failed write must not leave a transaction open on the workspace.
    EXPECT_EQ(db.workspace()->depth(), 0);
}

TEST_F(AccountListTest, NamesTreeListsAuthoritiesAndStores) {
    db.execute(QStringLiteral("INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (2, 2, '本店')"));
    db.execute(QStringLiteral("INSERT INTO VPNマスタ (区分ID, 登録NO, 名称) VALUES (2, 1, '駅前店')"));
    std::unique_ptr<cItemStruct> names;
    AccountTables::ReadTable_Defines(db, names);
    auto levels = names->GroupItems().Item(QStringLiteral("1"));
    ASSERT_EQ(levels->SubItems().Count(), 5);
    EXPECT_EQ(levels->SubItems().Item(QStringLiteral("4"))->Name(), QStringLiteral("物件のみ"));
    auto stores = names->GroupItems().Item(QStringLiteral("2"));
    ASSERT_EQ(stores->SubItems().Count(), 2);
    // This store was inserted second but has the lower number, so it comes first.
    EXPECT_EQ(stores->SubItems().Item(1)->Name(), QStringLiteral("駅前店"));
}

TEST(StoredPasswordTest, ProductionCostHashVerifies) {
    const QString h = StoredPassword::hash(QStringLiteral("a-b/c*d+e@f_9"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
    // Equal passwords give different hashes, so a check has to go through matches and cannot
    // compare strings.
    EXPECT_NE(h, StoredPassword::hash(QStringLiteral("a-b/c*d+e@f_9")));  // salted
    EXPECT_TRUE(StoredPassword::matches(h, QStringLiteral("a-b/c*d+e@f_9")));
    EXPECT_FALSE(StoredPassword::matches(h, QStringLiteral("a-b/c*d+e@f_")));
    bool legacy = false;
    EXPECT_TRUE(StoredPassword::matches(QStringLiteral("old"), QStringLiteral("old"), &legacy));
    EXPECT_TRUE(legacy);
    EXPECT_FALSE(StoredPassword::matches(QStringLiteral("old"), QStringLiteral("OLD")));
    // legacy is still true from the clear-text match above, so this call has to reset it. Two
    // empty passwords match without counting as legacy.
    EXPECT_TRUE(StoredPassword::matches(QString(), QString(), &legacy));
    EXPECT_FALSE(legacy);
    // An empty password stays empty and is not turned into a hash.
    EXPECT_EQ(StoredPassword::hash(QString()), QString());
}

} // namespace
