/*
 * Edits which customer data sets a user may use and checks the result in the dialog, the database
 * and the owner's user list. The flags are a text of 200 characters, one per data set, where 0
 * means open and 1 closed. The dialog needs its owner and a user before Form_Load; each click then
 * switches one set, pbOk_Click writes, and pbCancel_Click asks first if the flags differ from
 * those loaded.
 */
#include <QTreeWidget>

#include "UserMgmtFixture.h"
#include "core/accounts/fAccountCustomer.h"
#include "platform/db/TableDef.h"

class AccessEditorTest : public UserMgmtFixture {
protected:
    void SetUp() override {
        UserMgmtFixture::SetUp();
        // The numbered tables are what the recount finds as data sets 1 and 2. Their one column
        // only serves to make them valid tables.
        for (int n : {1, 2}) {
            ldb::TableDef def;
            def.name = QStringLiteral("送信済みリスト%1").arg(n);
            ldb::FieldDef f;
            f.name = QStringLiteral("x");
            f.type = ldb::FieldType::Long;
            def.fields << f;
            db.createTable(def);
        }
        recountDataSets();
        ASSERT_EQ(StoreContext().DataSetCount(), 2);
        addAccount(1, QStringLiteral("tanaka"), 1);
        addAccount(2, QStringLiteral("sato"), 2, 0, QStringLiteral("010") + QString(197, u'0'));
        // The owner loads its list after both accounts exist, because edit() takes the user from
        // that list.
        ASSERT_TRUE(w.Form_Load(nullptr));
    }
    void edit(int slot) {
        dlg.setWindowHandle(&w);
        dlg.setUser(w.users()->Item(slot));
        dlg.Form_Load();
    }
    QString storedFlags(int slot) {
        return column(QStringLiteral("SELECT 顧客DBNO FROM VPN管理者マスタ WHERE ライセンスNO=") + QString::number(slot));
    }

    // The dialog is given a pointer to w. Members are destroyed in reverse order, so w has to be
    // declared first to outlive it.
    fAccountManage w;
    fAccountCustomer dlg;
};

TEST_F(AccessEditorTest, ListsEverySetWithItsFlag) {
    edit(2);
    auto* list = dlg.findChild<QTreeWidget*>(QStringLiteral("lvwCust"));
    // The base set 0 and the two numbered ones.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("0： 顧客データ"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("2： 顧客データ2"));
    EXPECT_TRUE(dlg.isSelected(0));
    EXPECT_FALSE(dlg.isSelected(1));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("選択顧客設定 ＜[satoさん]／[物件＋顧客]＞"));
}

TEST_F(AccessEditorTest, AnAdministratorKeepsTheBaseSet) {
    edit(1);
    dlg.lvwCust_ItemClick(0);
    EXPECT_EQ(titles.value(0), QStringLiteral("選択解除不可"));
    EXPECT_EQ(messages.value(0), QStringLiteral("「管理者」権限のユーザーは「0： 顧客データ」を選択解除できません。"));
    EXPECT_TRUE(dlg.isSelected(0));
    dlg.lvwCust_ItemClick(2);
    EXPECT_FALSE(dlg.isSelected(2));
    dlg.pbOk_Click();
    // Position 2 is now closed, while the refused click left position 0 open.
    EXPECT_EQ(storedFlags(1), QStringLiteral("001") + QString(197, u'0'));
}

TEST_F(AccessEditorTest, OtherLevelsCanLeaveTheBaseSet) {
    edit(2);
    dlg.lvwCust_ItemClick(0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(dlg.isSelected(0));
    // The account started with 010, and closing the base set sets the first flag.
    EXPECT_EQ(dlg.NewFlags().left(3), QStringLiteral("110"));
}

TEST_F(AccessEditorTest, CancelAfterAChangeAsksWhetherToSave) {
    edit(2);
    // Set 1 was closed, so this click opens it and all 200 flags become 0.
    dlg.lvwCust_ItemClick(1);
    answers << MsgBox::vbYes;
    dlg.pbCancel_Click();
    EXPECT_EQ(titles.value(0), QStringLiteral("設定保存確認"));
    EXPECT_EQ(messages.value(0), QStringLiteral("設定が変更されています。保存しますか？"));
    EXPECT_EQ(storedFlags(2), QString(200, u'0'));
    // The owner's list shows what was written.
    EXPECT_EQ(w.users()->Item(2)->Value().toString(), QString(200, u'0'));
}

TEST_F(AccessEditorTest, NoToTheQuestionAndAnUndoneChangeWriteNothing) {
    edit(2);
    dlg.lvwCust_ItemClick(1);
    answers << MsgBox::vbNo;
    dlg.pbCancel_Click();
    EXPECT_EQ(storedFlags(2), QStringLiteral("010") + QString(197, u'0'));

    // Loading again starts from the stored flags, so the change refused above is gone.
    edit(2);
    dlg.lvwCust_ItemClick(2);
    dlg.lvwCust_ItemClick(2);
    // The question from the first half is still recorded and would hide whether a new one was
    // shown.
    messages.clear();
    dlg.pbCancel_Click();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AccessEditorTest, FlagsBeyondTheListedSetsBecomeOpen) {
    db.execute(QStringLiteral("UPDATE VPN管理者マスタ SET 顧客DBNO=? WHERE ライセンスNO=2"),
               {QStringLiteral("0001") + QString(196, u'0')});
    w.WriteUsers_Environment();  // reads the list again
    edit(2);
    // The fourth flag belongs to set 3, which is not listed. The new flags cover only sets 0 to 2
    // and have 0 after them, so they differ from the stored ones without a click.
    EXPECT_TRUE(dlg.IsChanged());
    EXPECT_EQ(dlg.NewFlags(), QString(200, u'0'));
}
