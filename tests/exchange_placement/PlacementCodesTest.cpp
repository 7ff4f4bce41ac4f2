// The codes and numbers of a placement row: property numbers, the category, special and
// feature codes from name lists, and the move of a stored row to the other table.
#include "PlacementFixture.h"

#include "exchange/placement/PlacementCodes.h"
#include "platform/vb/AppError.h"

namespace {

// Each test starts from small master tables of known names, so an expected code can be worked out
// by hand. The lookups read the same database the fixture opened, which is why the base SetUp has
// to run first.
class PlacementCodesTest : public PlacementTest {
protected:
    void SetUp() override {
        PlacementTest::SetUp();
        // The tables are emptied before the inserts, so a row left there by the base fixture can
        // neither clash with these IDs nor add a name the cases don't expect.
        db.execute(u"DELETE FROM 種目マスタ"_qs);
        for (const auto& [id, name] : {std::pair{0, u"マンション"_qs}, {1, u"アパート"_qs}, {2, u"店舗"_qs}, {3, u"事務所"_qs}})
            db.execute(u"INSERT INTO 種目マスタ (ID,名称) VALUES (?,?)"_qs, {id, name});
        db.execute(u"DELETE FROM 特選マスタ"_qs);
        db.execute(u"DELETE FROM 特色マスタ"_qs);
        // Each tuple is kind, order and name, and the order also serves as the number. O'Neil
        // carries an apostrophe, which would end the literal early if a name were spliced into SQL
        // text. Order 200 is one past the last position of a 200-character code.
        for (const auto& [kind, order, name] : {std::tuple{0, 0, u"角部屋"_qs}, {0, 4, u"O'Neil"_qs}, {1, 3, u"駅近"_qs}, {0, 200, u"壊れ"_qs}}) {
            db.execute(u"INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,表示順番) VALUES (?,?,?,?)"_qs, {kind, order, name, order});
            db.execute(u"INSERT INTO 特色マスタ (種別番号,特色No,特色名称,表示順番) VALUES (?,?,?,?)"_qs, {kind, order, name, order});
        }
    }
    // Builds an expected code as zeros with a one at each listed position, counted from 0: code(5,
    // {0, 3}) is 10010. The positions must be below length, because they index the string
    // directly.
    static QString code(int length, std::initializer_list<int> ones) {
        QString c(length, u'0');
        for (const int i : ones)
            c[i] = u'1';
        return c;
    }
};

// The call hands out the stored number and leaves the next one behind, 120 out and 121 stored.
// With the row deleted there is nothing to count from, and -1 reports that.
TEST_F(PlacementCodesTest, NumbersComeFromTheCommonTableAndNoRowGivesMinusOne) {
    db.execute(u"UPDATE 共通定義マスタ SET 物件番号=120"_qs);
    EXPECT_EQ(PlacementCodes::GetNewBukkenNo(db), 120);
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), QStringList{u"121"_qs});
    db.execute(u"DELETE FROM 共通定義マスタ"_qs);
    EXPECT_EQ(PlacementCodes::GetNewBukkenNo(db), -1);
}

// Every case goes through one function pointer type, so the three builders must keep the same
// signature. For categories the kind picks the pair of names: 事務所、マンション with kind 1 gives 01,
// since 店舗 is absent, 事務所 is the second digit and マンション doesn't belong to that kind.
TEST_F(PlacementCodesTest, NameListsBecomeCodesOfTheKind) {
    const struct {
        const char* what;
        QString (*build)(ldb::Database&, const QString&, int);
        QString names;
        int kind;
        QString code;
    } cases[] = {
        {"category 1", PlacementCodes::GetSyumokuCode, u"アパート"_qs, 0, u"01"_qs},
        {"both categories", PlacementCodes::GetSyumokuCode, u"マンション、アパート"_qs, 0, u"11"_qs},
        {"business categories", PlacementCodes::GetSyumokuCode, u"事務所、マンション"_qs, 1, u"01"_qs},
        {"no category", PlacementCodes::GetSyumokuCode, QString(), 0, u"00"_qs},
        {"special of order 0", PlacementCodes::GetTokusenCode, u"角部屋"_qs, 0, code(200, {0})},
        {"empty and blank pieces", PlacementCodes::GetTokusenCode, u"角部屋、、 、O'Neil"_qs, 0, code(200, {0, 4})},
        {"a leading blank stays", PlacementCodes::GetTokusyokuCode, u" 角部屋"_qs, 0, code(200, {})},
        {"another kind's feature", PlacementCodes::GetTokusyokuCode, u"駅近"_qs, 0, code(200, {})},
        {"the kind's feature", PlacementCodes::GetTokusyokuCode, u"駅近"_qs, 1, code(200, {3})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.build(db, c.names, c.kind), c.code) << c.what;
}

// A 200-character code has positions 0 to 199, so order 200 has no place and the call throws. The
// second list starts with a valid name to show that one good piece doesn't rescue the rest.
TEST_F(PlacementCodesTest, AnOrderPastTheCodeIsAnError) {
    EXPECT_THROW(PlacementCodes::GetTokusenCode(db, u"壊れ"_qs, 0), AppError);
    EXPECT_THROW(PlacementCodes::GetTokusyokuCode(db, u"角部屋、壊れ"_qs, 0), AppError);
}

// The row must be added to the second table and be gone from the first. A recordset without a row
// returns false and adds nothing, so the count stays at 1.
TEST_F(PlacementCodesTest, AStoredRowMovesToTheOtherTable) {
    addProperty(u"T_取扱物件"_qs, 500, 12, 0, 0, u"メモ"_qs);
    {
        ldb::Recordset rs = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=500"_qs, ldb::RecordsetKind::Dynaset);
        EXPECT_TRUE(PlacementCodes::Database_Move(db, rs, u"SELECT * FROM T_不要物件"_qs));
        rs.close();
    }
    EXPECT_EQ(rows(u"SELECT 物件番号,元付業者No,メモ FROM T_不要物件"_qs), QStringList{u"500|12|メモ"_qs});
    EXPECT_TRUE(rows(u"SELECT 物件番号 FROM T_取扱物件"_qs).isEmpty());
    ldb::Recordset none = db.openRecordset(u"SELECT * FROM T_取扱物件 WHERE 物件番号=500"_qs, ldb::RecordsetKind::Dynaset);
    EXPECT_FALSE(PlacementCodes::Database_Move(db, none, u"SELECT * FROM T_不要物件"_qs));
    none.close();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_不要物件"_qs), QStringList{u"1"_qs});
}

} // namespace
