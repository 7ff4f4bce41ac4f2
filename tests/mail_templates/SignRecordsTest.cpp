// The template and signature records: numbers over the whole table, order and group
// sequence of a new record, the one default per group, modification keeping group and
// number, deletion, and the exchange of two orders; writes that fail store nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/templates/SignRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace SignRecords;

class SignRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("office01"));
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        db.close();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        IniFile::clearCache();
    }
    static Record record(const QString& title, qint16 kind = 1, qint16 action = 1, qint16 mobile = 1, bool regulation = false) {
        Record r;
        r.title = title;
        r.body = title + QStringLiteral("の本文");
        r.kind = kind;
        r.action = action;
        r.mobile = mobile;
        r.regulation = regulation;
        return r;
    }
    // "title:default" of a group in its order.
    static QStringList group(qint16 kind, qint16 action, qint16 mobile = 1) {
        QStringList out;
        for (const Record& r : List({kind, action, mobile}))
            out << r.title + (r.regulation ? QStringLiteral(":既定") : QString());
        return out;
    }
    void raw(const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db.name()).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    }

    TempAppFolder folder;
    cStoreContext store;
    ldb::Database db;
};

TEST_F(SignRecordsTest, NewRecordsTakeTheirNumberOrderAndSequenceWhenTheyAreWritten) {
    EXPECT_EQ(NextNumber(), 1);
    const auto first = Save(record(QStringLiteral("初回"), 1, 1, 1, true));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(first->order, 0);
    EXPECT_EQ(first->actionIndex, 1);
    for (int i = 2; i <= 10; ++i)
        Save(record(QStringLiteral("t%1").arg(i), 1, i % 2 == 0 ? 2 : 1));
    // One counter for every kind: the first signature gets 11.
    const auto sign = Save(record(QStringLiteral("署名A"), 2, -1, 1, true));
    EXPECT_EQ(sign->number, 11);
    EXPECT_EQ(sign->order, 0);
    const auto second = Save(record(QStringLiteral("t12")));
    EXPECT_EQ(second->order, 5);
    EXPECT_EQ(second->actionIndex, 6);
    // The highest number deleted: it is given again.
    EXPECT_TRUE(Delete(second->id));
    EXPECT_FALSE(Delete(second->id));
    EXPECT_EQ(NextNumber(), 12);
    // Another user registered meanwhile: the number is taken at the write, not before.
    const qint32 shown = NextNumber();
    raw("INSERT INTO 雛形署名マスタ (番号, タイトル, 動作, 切替フラグ, 携帯フラグ) VALUES (12, 'other', 3, 1, 1)");
    const auto mine = Save(record(QStringLiteral("mine"), 1, 3));
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(mine->number, 13);
}

TEST_F(SignRecordsTest, ADefaultMovesItsGroupsMarkInTheSameWrite) {
    const auto a = Save(record(QStringLiteral("A"), 1, 1, 1, true));
    const auto b = Save(record(QStringLiteral("B")));
    Save(record(QStringLiteral("携帯"), 1, 1, 2, true));
    EXPECT_TRUE(GroupHasDefault({1, 1, 1}));
    EXPECT_FALSE(GroupHasDefault({1, 1, 1}, a->id));
    Record changed = *b;
    changed.regulation = true;
    changed.action = 5;  // a modification never changes the group or the number
    changed.number = 99;
    const auto saved = Save(changed);
    EXPECT_EQ(saved->number, b->number);
    EXPECT_EQ(group(1, 1), (QStringList{QStringLiteral("A"), QStringLiteral("B:既定")}));
    EXPECT_EQ(group(1, 1, 2), QStringList{QStringLiteral("携帯:既定")});

    // A failing write keeps the old default: the mark moves only with the row.
    raw("CREATE TRIGGER refuse BEFORE INSERT ON 雛形署名マスタ BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(Save(record(QStringLiteral("C"), 1, 1, 1, true)));
    EXPECT_EQ(group(1, 1), (QStringList{QStringLiteral("A"), QStringLiteral("B:既定")}));
    raw("DROP TRIGGER refuse");

    // Gone meanwhile: nothing written.
    Record gone = *a;
    gone.id = 999;
    EXPECT_FALSE(Save(gone));
}

TEST_F(SignRecordsTest, FindingByNumberAndExchangingOrders) {
    const auto mail = Save(record(QStringLiteral("メール")));
    const auto band = Save(record(QStringLiteral("帯"), 1, 2));
    const auto band2 = Save(record(QStringLiteral("帯2"), 1, 2));
    EXPECT_FALSE(FindNumber(1, band->number, 1, 1));
    // Action 0 (新規作成メール) does not restrict: the record of any action is found.
    const auto found = FindNumber(1, band->number, 0, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->action, 2);
    EXPECT_FALSE(FindNumber(2, mail->number, -1, 1));
    EXPECT_TRUE(SwapOrder(band->id, band2->id, 1));
    EXPECT_EQ(group(1, 2), (QStringList{QStringLiteral("帯2"), QStringLiteral("帯")}));
    EXPECT_FALSE(SwapOrder(band->id, 999, 1));

    const QList<ActionKind> plain = ActionKinds(false, false);
    ASSERT_EQ(plain.size(), 13);
    EXPECT_EQ(plain[7].code, 13);
    EXPECT_EQ(plain[8].code, 8);
    const QList<ActionKind> own = ActionKinds(false, true);
    ASSERT_EQ(own.size(), 15);
    EXPECT_EQ(own[0].text, QStringLiteral("新規作成メール"));
    EXPECT_EQ(own[9].code, 9);
    EXPECT_EQ(ActionKinds(true, true).size(), 1);
}

} // namespace
