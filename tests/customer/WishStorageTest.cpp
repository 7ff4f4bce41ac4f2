/*
 * Checks that the ten wishes of a customer survive being saved to and loaded from the wish table
 * of the selected data set. Saving turns array index i into wish number i + 1, writes rows for
 * wishes that hold a condition and removes the others. Loading replaces the whole array, resets
 * the places without a row and rebuilds the room members from the floor-plan codes. The selected
 * set and the walk mode are global inputs to both directions, and the fixture restores them.
 */
#include "CustomerFixture.h"

#include "customer/register/wishes/WishStorage.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "core/syslib/SysLib_numbers.h"

using WishStorage::LoadHopeRecords;
using WishStorage::SaveHopeRecords;

namespace {

QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// What a load puts in a place without a stored wish. Expected values start from this and not from
// a default-constructed wish, because the reset decides what "nothing set" looks like.
cCustMatch resetWish() {
    cCustMatch w;
    mMatchingHelper::ResetMatchingCondition(w);
    return w;
}

// A wish with every stored column set (walk mode), and the display members a load
// derives from its floor-plan codes.
cCustMatch fullWish() {
    cCustMatch w;
    w.lngSyubetu = 1;
    w.strSyumoku = QStringLiteral("01");
    w.dblPay1 = 85000;
    w.dblPay2 = 120000;
    w.dblTuboPay1 = 8000.5;
    w.dblTuboPay2 = 12000;
    w.blnKyoeki = true;
    w.blnParking = true;
    // The code is (rooms - 1) * 100 + plan number: 2 is one room with plan 2, and 203 is three
    // rooms with plan 3. The room counts and names below must agree with the codes, since a load
    // derives them again and the round trip compares all of it.
    w.lngMadoriNo1 = 2;  // 1 room, DK
    w.lngMadoriNo2 = 203;  // 3 rooms, LDK
    w.lngHeyasuu1 = 1;
    w.strMadori1 = QStringLiteral("DK");
    w.lngHeyasuu2 = 3;
    w.strMadori2 = QStringLiteral("LDK");
    w.strRank = QStringLiteral("一般");
    // A converted area in place of a round literal, so the round trip also covers a value that
    // comes out of a calculation.
    w.dblMenseki1 = SysLib::TsuboToSquareMeters(10);
    w.dblMenseki2 = 80.25;
    w.strMensekiTax = QStringLiteral("坪");
    w.strBuild1 = QStringLiteral("1995/04");
    w.strBuild2 = QStringLiteral("2020/00");
    w.lngChikunensu = 20;
    w.strType = QStringLiteral("マンション");
    w.strKaisu = QStringLiteral("4");
    w.lngTrainNo = 2;
    w.strTrainName = QStringLiteral("山手線");
    w.lngStationNo1 = 0;
    w.lngStationNo2 = 5;
    w.strStationName1 = QStringLiteral("東京");
    w.strStationName2 = QStringLiteral("品川");
    w.strBusChk = QStringLiteral("可");
    w.intWalk2 = 10;
    // Saved in walk mode, a wish with a walking limit has -1 as its distance, so the expected
    // value must carry it too.
    w.Distance = -1;
    w.strSyougaku = QStringLiteral("第一小");
    w.strChuugaku = QStringLiteral("第二中");
    w.strPost = QStringLiteral("100-0001");
    w.strAddress = QStringLiteral("千代田区");
    w.dbEvaluate1 = 0;
    w.dbEvaluate2 = 80.5;
    // Both codes keep the full length of 200: 4 + 196 here and 199 + 1 below, which puts a flag at
    // the very first and at the very last position.
    w.strTokusenCode = QStringLiteral("1010") + zeros(196);
    w.strTokuCode = zeros(199) + QStringLiteral("1");
    return w;
}

cCustMatch rentWish(double maxRent) {
    cCustMatch w;
    w.lngSyubetu = 0;
    w.dblPay2 = maxRent;
    return w;
}

class WishStorageTest : public CustomerFixture {
protected:
    // The table name is passed with its set number, so a test can look into a set other than the
    // selected one.
    QStringList wishNumbers(const QString& table, int customer) {
        return rows(QStringLiteral("SELECT 希望番号 FROM ") + table + QStringLiteral(" WHERE 顧客番号=")
                    + QString::number(customer) + QStringLiteral(" ORDER BY 希望番号"));
    }
    QString cell(const QString& columns, int customer, int wish) {
        const QStringList r = rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM 顧客希望管理 WHERE 顧客番号=")
                                   + QString::number(customer) + QStringLiteral(" AND 希望番号=") + QString::number(wish));
        return r.isEmpty() ? QStringLiteral("<none>") : r.first();
    }
};

} // namespace

TEST_F(WishStorageTest, SelectedDataSetGetsTheRowsOfWishesWithConditionsOnly) {
    // From here on saving and loading go to the tables with the suffix 3, until the number is
    // cleared further down.
    StoreTables::setSelectNumber(QStringLiteral("3"));
    WishArray hopes;
    hopes[0] = rentWish(100000);
    hopes[2] = rentWish(150000);
    hopes[5].lngSyubetu = 0;  // the kind alone is a condition when saving
    hopes[5].blnKyoeki = true;
    SaveHopeRecords(db, 7, hopes);
    // Indexes 0, 2 and 5 become the numbers 1, 3 and 6: gaps are kept, not closed up.
    EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理3"), 7), (QStringList{"1", "3", "6"}));
    EXPECT_TRUE(wishNumbers(QStringLiteral("顧客希望管理"), 7).isEmpty());

    // Emptying the element is enough; the next save removes row 6, and the load below must then
    // find nothing for it.
    hopes[5] = cCustMatch{};
    SaveHopeRecords(db, 7, hopes);
    WishArray loaded;
    loaded.fill(fullWish());  // every element is replaced
    LoadHopeRecords(db, 7, loaded, rooms);
    for (int i = 0; i < 10; ++i) {
        cCustMatch expected = resetWish();
        if (i == 0 || i == 2) {
            expected = hopes[i];
            expected.strKaisu = QStringLiteral("0");  // no floor is stored as 0
        }
        EXPECT_EQ(loaded[i], expected) << i;
    }

    // The base data set has no wishes for the customer.
    StoreTables::setSelectNumber(QString());
    // The array still holds the wishes of set 3, so this also shows that a load without any rows
    // clears it.
    LoadHopeRecords(db, 7, loaded, rooms);
    for (const cCustMatch& w : loaded)
        EXPECT_EQ(w, resetWish());
}

TEST_F(WishStorageTest, ClearingAWishDeletesOnlyItsRowAndKeepsTheNumbersOfTheOthers) {
    WishArray hopes;
    for (int i : {0, 1, 2})
        hopes[i] = rentWish(50000 * (i + 1));
    SaveHopeRecords(db, 5, hopes);
    SaveHopeRecords(db, 6, hopes);
    // A reset wish counts as empty in the same way as the default-constructed ones in the
    // untouched places.
    hopes[1] = resetWish();
    hopes[2].dblPay2 = 175000;
    SaveHopeRecords(db, 5, hopes);
    EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理"), 5), (QStringList{"1", "3"}));
    EXPECT_EQ(cell(QStringLiteral("賃料max"), 5, 3), QStringLiteral("175000"));
    // Customer 6 has the same wish numbers, so a delete that forgot the customer number would show
    // here.
    EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理"), 6), (QStringList{"1", "2", "3"}));

    // A customer without conditions has no rows.
    SaveHopeRecords(db, 5, WishArray{});
    EXPECT_TRUE(wishNumbers(QStringLiteral("顧客希望管理"), 5).isEmpty());
}

TEST_F(WishStorageTest, WalkAndDistanceLimitsAndWalkMode) {
    WishArray hopes;
    hopes[0].intWalk2 = 10;  // walk mode
    hopes[1].Distance = 500;  // distance mode
    hopes[2].strBusChk = QStringLiteral("不可");
    SaveHopeRecords(db, 9, hopes);
    // The limit that is not in use is stored as -1, not 0: the first wish has only a walking
    // limit, the second only a distance.
    EXPECT_EQ(cell(QStringLiteral("徒歩max, 距離"), 9, 1), QStringLiteral("10|-1"));
    EXPECT_EQ(cell(QStringLiteral("徒歩max, 距離"), 9, 2), QStringLiteral("-1|500"));
    EXPECT_EQ(cell(QStringLiteral("バス"), 9, 3), QStringLiteral("不可"));

    // With WalkMode 1 walking, distance and bus never count: the rows go.
    ConfigSetting.WalkMode = 1;
    hopes[3] = rentWish(90000);
    hopes[3].intWalk2 = 7;
    // Wishes 1 to 3 hold nothing but walking, distance or bus conditions, so none of them counts
    // any more and their rows are deleted. Wish 4 stays because of its rent, and its walking limit
    // of 7 is still written beside it.
    SaveHopeRecords(db, 9, hopes);
    EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理"), 9), (QStringList{"4"}));
    EXPECT_EQ(cell(QStringLiteral("徒歩max, 距離"), 9, 4), QStringLiteral("7|-1"));
}

TEST_F(WishStorageTest, AWishWithEveryColumnSetRoundTripsUnchanged) {
    WishArray hopes;
    // The last of the ten places, so the stored number is 10.
    hopes[9] = fullWish();
    SaveHopeRecords(db, 11, hopes);
    EXPECT_EQ(cell(QStringLiteral("顧客番号, 希望番号, 階数min, 共益費_管理費込み, 物件種別"), 11, 10),
              QStringLiteral("11|10|4|True|1"));
    WishArray loaded;
    LoadHopeRecords(db, 11, loaded, rooms);
    EXPECT_EQ(loaded[9], fullWish());

    // Saving what was loaded rewrites the same row.
    SaveHopeRecords(db, 11, loaded);
    WishArray again;
    LoadHopeRecords(db, 11, again, rooms);
    // Compares all ten places, including the nine without a row, so a second save and load must
    // change nothing at all.
    EXPECT_EQ(again, loaded);
    EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理"), 11), (QStringList{"10"}));
}

TEST_F(WishStorageTest, FloorPlanMembersFollowTheCodes) {
    // Each code splits into code / 100 + 1 rooms and a plan number from the remainder: 102 is two
    // rooms with plan 2, and 250 is three rooms with plan 50. A plan missing from the master
    // leaves the name empty but keeps the room count, while -1 means unset for both.
    struct Case {
        int code;
        int rooms;
        const char16_t* name;
    } cases[] = {
        {1, 1, u"K"},        // names are trimmed and upper-cased by the converter
        {102, 2, u"DK"},
        {0, 1, u""},         // 間取番号 0 is not in the master
        {250, 3, u""},       // neither is 50: the name stays empty
        {-1, -1, u""},
    };
    for (const Case& c : cases) {
        // Every round inserts customer 1, wish 1 again, so the row of the round before has to go
        // first.
        exec(QStringLiteral("DELETE FROM 顧客希望管理"));
        exec(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 間取min, 間取max) VALUES (1, 1, ?, ?)"),
             {c.code, c.code});
        WishArray loaded;
        LoadHopeRecords(db, 1, loaded, rooms);
        EXPECT_EQ(loaded[0].lngMadoriNo1, c.code);
        EXPECT_EQ(loaded[0].lngHeyasuu1, c.rooms) << c.code;
        EXPECT_EQ(loaded[0].strMadori1, QString::fromUtf16(c.name)) << c.code;
        EXPECT_EQ(loaded[0].lngHeyasuu2, c.rooms) << c.code;
        EXPECT_EQ(loaded[0].strMadori2, QString::fromUtf16(c.name)) << c.code;
    }
}

TEST_F(WishStorageTest, RowsOfOtherWritersLoadWithNothingSet) {
    StoreTables::setSelectNumber(QStringLiteral("3"));
    // Only the key: every column takes its default.
    exec(QStringLiteral("INSERT INTO 顧客希望管理3 (顧客番号, 希望番号) VALUES (4, 2)"));
    // Null in every column.
    const QStringList columns = {
        "物件種別", "種目コード", "賃料min", "賃料max", "坪賃料min", "坪賃料max", "共益費_管理費込み", "駐車場料金込み",
        "間取min", "間取max", "区分", "面積min", "面積max", "面積単位", "築年月min", "築年月max", "築年数", "タイプ",
        "階数min", "沿線番号", "沿線", "駅番号min", "駅番号max", "駅名min", "駅名max", "バス", "徒歩max", "距離",
        "小学校区", "中学校区", "郵便番号", "住所", "評価点min", "評価点max", "特選コード", "特色コード"};
    // Together with the customer number and the wish number this makes the 38 columns of the
    // table. A column added to the table has to be added to this list as well.
    ASSERT_EQ(columns.size(), 36);
    // Puts one ", NULL" per listed column after the two keys, so the number of values always
    // matches the number of names.
    exec(QStringLiteral("INSERT INTO 顧客希望管理3 (顧客番号, 希望番号, ") + columns.join(QStringLiteral(", "))
         + QStringLiteral(") VALUES (4, 5") + QStringLiteral(", NULL").repeated(columns.size()) + QStringLiteral(")"));
    // Null in the money, line, age and inclusion columns beside a condition.
    exec(QStringLiteral("INSERT INTO 顧客希望管理3 (顧客番号, 希望番号, 賃料min, 賃料max, 沿線番号, 築年数, 共益費_管理費込み) "
                        "VALUES (4, 7, NULL, 100000, NULL, NULL, NULL)"));

    WishArray loaded;
    LoadHopeRecords(db, 4, loaded, rooms);
    EXPECT_EQ(loaded[1], resetWish());
    EXPECT_EQ(loaded[4], resetWish());
    cCustMatch rent = resetWish();
    rent.dblPay2 = 100000;
    EXPECT_EQ(loaded[6], rent);  // no line 0, no new build, no 居住用
    // A row full of Nulls must not pass for a wish, even when the kind alone would count as a
    // condition.
    EXPECT_FALSE(mMatchingHelper::HasMatchingCondition(loaded[4], mMatchingHelper::KindCounts));
}

TEST_F(WishStorageTest, AFailedLoadLeavesTheWishesAsTheyWere) {
    exec(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 賃料max) VALUES (3, 1, 80000)"));
    // Row 1 is readable and row 4 is not. A load that filled the array while still reading would
    // already have replaced the first wish when the error comes.
    exec(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 徒歩max) VALUES (3, 4, 40000)"));  // beyond 16 bits
    WishArray shown;
    shown.fill(fullWish());
    EXPECT_THROW(LoadHopeRecords(db, 3, shown, rooms), AppError);
    for (const cCustMatch& w : shown)
        EXPECT_EQ(w, fullWish());
}

TEST_F(WishStorageTest, SavingLeavesTheTransactionToTheCaller) {
    WishArray hopes;
    hopes[0] = rentWish(70000);
    {
        ldb::Transaction tx(db);
        SaveHopeRecords(db, 2, hopes);
        // The same connection sees its own uncommitted row, which proves that the save did write
        // before the rollback.
        EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理"), 2), (QStringList{"1"}));
    }  // not committed: rolled back
    EXPECT_TRUE(wishNumbers(QStringLiteral("顧客希望管理"), 2).isEmpty());
    {
        ldb::Transaction tx(db);
        SaveHopeRecords(db, 2, hopes);
        tx.commit();
    }
    EXPECT_EQ(wishNumbers(QStringLiteral("顧客希望管理"), 2), (QStringList{"1"}));
}
