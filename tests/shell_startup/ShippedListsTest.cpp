// What a new installation's selection lists and floor-plan types start with.

#include "StartupFixture.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"

namespace {

// Each test installs from scratch and reads the tables back by plain SQL, so the stored rows are
// compared and not a list class on top of them.
class ShippedListsTest : public StartupFixture {
protected:
    // Gives the first field of each row as text, in the order of the query, and an empty list if
    // there are no rows. Counts are therefore compared as strings such as "8".
    QStringList column(ldb::Database& db, const QString& sql) {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text();
        rs.close();
        return out;
    }
};

TEST_F(ShippedListsTest, BaseTablesHoldTheShippedEntriesAndANewDataSetStartsEmpty) {
    ASSERT_TRUE(Installation::Run());
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(column(db, QStringLiteral("SELECT 間取 FROM B_間取マスタ ORDER BY 表示順")),
              (QStringList{QStringLiteral("R"), QStringLiteral("K"), QStringLiteral("SK"), QStringLiteral("DK"),
                           QStringLiteral("LK"), QStringLiteral("SDK"), QStringLiteral("SLK"), QStringLiteral("LDK"),
                           QStringLiteral("SLDK")}));
    EXPECT_EQ(column(db, QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=8 ORDER BY 表示順位")),
              (QStringList{QStringLiteral("北"), QStringLiteral("北東"), QStringLiteral("東"), QStringLiteral("南東"),
                           QStringLiteral("南"), QStringLiteral("南西"), QStringLiteral("西"), QStringLiteral("北西")}));
    // The last of the eight compass points has number 8, so the numbers follow the display order
    // and begin at 1.
    EXPECT_EQ(column(db, QStringLiteral("SELECT 番号 FROM ランクマスタ WHERE ランク名称='北西'")), QStringList{QStringLiteral("8")});
    // With lists 6, 7 and 17 set aside, the eight compass points are the only rows shipped in this
    // table.
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ NOT IN (6, 7, 17)")),
              QStringList{QStringLiteral("8")});

    // The converter reads them: LDK is type 7.
    cRoomConverter rooms;
    rooms.setDatabase(db);
    // Two rooms with type 7 give (2 - 1) * 100 + 7 = 107, and the lower-case spelling is accepted.
    // The other way round, code 0 is one room of type 0, "1R".
    EXPECT_EQ(rooms.GetMadoriCode(2, QStringLiteral("ldk")), 107);
    EXPECT_EQ(rooms.GetMadoriText(0), QStringLiteral("1R"));

    // A new data set's table starts empty.
    ldb::SchemaRegistry::instance().ensureStore(db, ldb::SchemaRegistry::Main, QStringLiteral("2"));
    // The data set's number is appended to the table name.
    ASSERT_TRUE(db.tableExists(u"ランクマスタ2"));
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM ランクマスタ2")), QStringList{QStringLiteral("0")});

    // School districts take names of a hundred characters; a number is unique within its list.
    const QString district(100, QChar(u'区'));
    db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (13,1,?,1)"), {district});
    EXPECT_EQ(column(db, QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=13")), QStringList{district});
    // Stays 0 if the insert goes through, so a missing refusal fails the comparison below.
    int error = 0;
    try {
        // Repeats number 1 within list 13, which the table must refuse as a duplicate.
        db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (13,1,'x',2)"));
    } catch (const ldb::DbError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, 3022);
    // The same number in list 14 is accepted, as list and number are unique only together; an
    // exception here would fail the test.
    db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (14,1,'x',1)"));
    db.close();

    // Running the installation again adds nothing.
    ASSERT_TRUE(Installation::Run());
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM B_間取マスタ")), QStringList{QStringLiteral("9")});
    EXPECT_EQ(column(db, QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=8")), QStringList{QStringLiteral("8")});
    db.close();
}

TEST_F(ShippedListsTest, ANewDatabaseStartsWithSubKindsRoomTypesAndStructures) {
    ASSERT_TRUE(Installation::Run());
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // ID and name are joined into one field, because column() reads only the first.
    EXPECT_EQ(column(db, QStringLiteral("SELECT ID & ':' & 名称 FROM 種目マスタ ORDER BY ID")),
              (QStringList{QStringLiteral("0:シングル"), QStringLiteral("1:ファミリー"), QStringLiteral("2:店舗"),
                           QStringLiteral("3:事務所")}));
    struct Case {
        int list;
        const char16_t* first;
        const char16_t* contained;
    };
    // Each list is checked by its first entry in display order and one further entry, not in full.
    const Case cases[] = {{6, u"MS", u"AP"}, {17, u"店舗", u"事務所"}, {7, u"木造", u"鉄筋ｺﾝｸﾘｰﾄ造"}};
    for (const Case& c : cases) {
        const QStringList names = column(
            db, QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=%1 ORDER BY 表示順位").arg(c.list));
        // Ends the test on an empty list, on which first() must not be called.
        ASSERT_FALSE(names.isEmpty()) << c.list;
        EXPECT_EQ(names.first(), QString::fromUtf16(c.first)) << c.list;
        EXPECT_TRUE(names.contains(QString::fromUtf16(c.contained))) << c.list;
    }
    db.close();
}

TEST_F(ShippedListsTest, AnOlderDatabaseGetsWhatItLacksAtStartAndKeepsWhatTheOfficeChanged) {
    ASSERT_TRUE(Installation::Run());
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Prepares the cases apart: one sub-kind is missing, another is renamed, list 6 is empty, and
    // list 7 holds a single entry of the office's own.
    db.execute(QStringLiteral("DELETE FROM 種目マスタ WHERE ID=2"));
    db.execute(QStringLiteral("UPDATE 種目マスタ SET 名称='単身' WHERE ID=0"));
    db.execute(QStringLiteral("DELETE FROM ランクマスタ WHERE 切替フラグ IN (6, 7)"));
    db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (7,1,'RC',1)"));
    db.close();

    ASSERT_TRUE(Installation::Run());
    mShellKt::OpenMainDatabase(db);
    // Sub-kinds are completed row by row: the deleted ID 2 is back, while ID 0 keeps its new name.
    EXPECT_EQ(column(db, QStringLiteral("SELECT 名称 FROM 種目マスタ ORDER BY ID")),
              (QStringList{QStringLiteral("単身"), QStringLiteral("ファミリー"), QStringLiteral("店舗"),
                           QStringLiteral("事務所")}));
    // The rank lists are treated as a whole: list 7 has an entry and gets nothing added, whereas
    // the empty list 6 is filled again.
    EXPECT_EQ(column(db, QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=7")), QStringList{QStringLiteral("RC")});
    // value(0) gives an empty string if the list has no rows, so the comparison fails without an
    // access out of range.
    EXPECT_EQ(column(db, QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=6 ORDER BY 表示順位")).value(0),
              QStringLiteral("MS"));
    db.close();
}

} // namespace
