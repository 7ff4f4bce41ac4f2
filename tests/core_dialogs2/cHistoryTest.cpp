/*
 * Tests the input history, whose texts and use counts live in the table 履歴マスタ, separated by kind.
 * UseCountUp changes the rows and SetHistory loads one kind into the combo box; the tests check
 * the first through a database handle of their own and the second through the box's entries. The
 * combo box is set and DataBaseOpen has to succeed before either is called.
 */
#include "core/input/cHistory.h"

#include "core/shellkt/mShellKt_db.h"
#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/controls/VbComboBox.h"
#include "support/TempAppFolder.h"

using namespace DialogTest;

namespace {

struct HistoryTest : ::testing::Test {
    TempAppFolder folder;
    VbComboBox combo{QStringLiteral("cboTitle"), nullptr, true};
    ldb::Database db;

    void SetUp() override {
        // The databases must be in place before the main one can be opened. They belong to the
        // temporary application folder, so a test starts without history rows.
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override { mShellKt::CloseObjects(db); }

    // -1 when the kind has no row of that text.
    int useCount(qint32 kind, const QString& text) {
        // The text is passed as a parameter, so a text with apostrophes is compared as it stands
        // and needs no escaping.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 使用頻度 FROM 履歴マスタ WHERE 切替フラグ = ? AND 履歴 = ?"),
                                             ldb::RecordsetKind::Snapshot, 0, {kind, text});
        const int n = rs.eof() ? -1 : rs[u"使用頻度"].value().toInt();
        rs.close();
        return n;
    }
    QStringList entries() const {
        QStringList out;
        for (int i = 0; i < combo.listCount(); ++i)
            out << combo.list(i);
        return out;
    }
};

} // namespace

TEST_F(HistoryTest, CountsAndRemovesEntriesWithApostrophes) {
    cHistory h;
    h.setComboBox(&combo);
    ASSERT_TRUE(h.DataBaseOpen());
    h.SetHistory(1, 1, QString());
    EXPECT_EQ(entries(), QStringList{QString()}); // the empty first entry even without rows

    // A lone apostrophe and a text shaped like a condition would break a query that was pasted
    // together, or make it match other rows.
    const QString texts[] = {QStringLiteral("O'Brien様 物件一覧"), QStringLiteral("'"), QStringLiteral("a'' OR ''1''=''1"),
                             QStringLiteral("普通の題名")};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        // With 1 as the last argument the call counts a use: the first adds the row with 1, the
        // second raises it to 2.
        h.UseCountUp(t, 1, 1);
        EXPECT_EQ(useCount(1, t), 1);
        h.UseCountUp(t, 1, 1);
        EXPECT_EQ(useCount(1, t), 2);
        EXPECT_EQ(useCount(2, t), -1); // another kind is another history
        h.SetHistory(1, 1, t);
        EXPECT_TRUE(entries().contains(t));
        EXPECT_EQ(combo.text(), t);
        // With 2 as the last argument the row is removed outright; its count of 2 is not lowered
        // step by step.
        h.UseCountUp(t, 1, 2);
        EXPECT_EQ(useCount(1, t), -1);
        h.UseCountUp(t, 1, 2); // nothing left to remove
        EXPECT_EQ(useCount(1, t), -1);
    }
    h.UseCountUp(QStringLiteral("残る題名"), 1, 2); // removing an unknown text adds nothing
    EXPECT_EQ(useCount(1, QStringLiteral("残る題名")), -1);
}

TEST_F(HistoryTest, ListsMostUsedFirstThenInOrderAdded) {
    cHistory h;
    h.setComboBox(&combo);
    ASSERT_TRUE(h.DataBaseOpen());
    for (const char16_t* t : {u"第一", u"第二", u"第三"})
        h.UseCountUp(QString::fromUtf16(t), 3, 1);
    // 第三 now has two uses and moves to the top. 第一 and 第二 tie at one use and keep the order in
    // which they were added.
    h.UseCountUp(QStringLiteral("第三"), 3, 1);
    h.UseCountUp(QStringLiteral("別の種類"), 4, 1);
    // Inserted directly so that the stored text keeps its spaces; the list is expected to show it
    // trimmed.
    db.execute(QStringLiteral("INSERT INTO 履歴マスタ (切替フラグ, 履歴, 使用頻度) VALUES (3, '  余白付き  ', 1)"));

    h.SetHistory(3, 1, QStringLiteral("第二"));
    EXPECT_EQ(entries(), (QStringList{QString(), QStringLiteral("第三"), QStringLiteral("第一"), QStringLiteral("第二"),
                                      QStringLiteral("余白付き")}));
    EXPECT_EQ(combo.text(), QStringLiteral("第二"));
    // Entry 0 is the empty one, so entries 2 and 3 are 第一 and 第二, and the row added earlier has
    // the lower ID.
    EXPECT_LT(combo.itemData(2), combo.itemData(3)); // item data: the row's ID
    EXPECT_GT(combo.itemData(1), 0);

    combo.setText(QStringLiteral("入力中"));
    // With 2 as the second argument the list is filled, but the given text is not put into the box
    // as it is with 1.
    h.SetHistory(4, 2, QStringLiteral("無視される"));
    EXPECT_EQ(entries(), (QStringList{QString(), QStringLiteral("別の種類")}));
    EXPECT_NE(combo.text(), QStringLiteral("無視される"));
}

TEST_F(HistoryTest, OpenFailsWithMessageOrQuietlyForAnEmptyPath) {
    MessageLog log;
    cHistory h;
    h.setDatabasePath(folder.folder() + QStringLiteral("db\\ない.mdb"));
    EXPECT_FALSE(h.DataBaseOpen());
    ASSERT_EQ(log.requests.size(), 1);
    EXPECT_EQ(log.requests[0].prompt, QStringLiteral("データベースにアクセスできませんでした。"));
    EXPECT_EQ(log.requests[0].title, QStringLiteral("データベースOpenエラー"));
    EXPECT_EQ(log.requests[0].buttons & 0xF0, int(MsgBox::vbCritical));

    h.setDatabasePath(QString());
    // An empty path fails as well but shows no box, so the count stays at 1.
    EXPECT_FALSE(h.DataBaseOpen());
    EXPECT_EQ(log.requests.size(), 1);

    // This time the file is there and the password does not fit, which brings up a message again.
    h.setDatabasePath(folder.folder() + QStringLiteral("db\\Q5TavDB.mdb"));
    h.setDatabasePassword(QStringLiteral("wrong-password"));
    EXPECT_FALSE(h.DataBaseOpen());
    EXPECT_EQ(log.requests.size(), 2);
}
