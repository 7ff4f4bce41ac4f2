// The money of a placement row: the move-in cost and the misc-fee rows.
#include "PlacementFixture.h"

#include "exchange/placement/PlacementFees.h"
#include "platform/vb/AppError.h"

namespace {

// A grid of one data row whose columns are keyed by the names.
struct OneRow {
    // Row 0 is the heading and row 1 the data. Column 0 gets no key, so the cells start at column
    // 1 and the grid needs one column more than there are cells. c advances only in the second
    // call, which keeps a key and its text in the same column.
    explicit OneRow(const QList<std::pair<QString, QString>>& cells) : grid(u"g"_qs) {
        grid.setRows(2);
        grid.setCols(int(cells.size()) + 1);
        int c = 1;
        for (const auto& [key, text] : cells) {
            grid.setColKey(c, key);
            grid.setTextMatrix(1, c++, text);
        }
    }
    FlexGrid grid;
};

// Puts the cells into a fresh grid and asks for the cost of row 1. Columns left out of the list
// don't exist in the grid at all, so the function has to cope with missing keys as well as with
// empty cells.
double cost(const QList<std::pair<QString, QString>>& cells, int kind, double fee, const QString& unit,
            PlacementFees::Settings s = {}) {
    OneRow r(cells);
    return PlacementFees::GetNyukyoHiyou(r.grid, 1, kind, fee, unit, s);
}

// The total is 108000 rent, 5000 and 20000 as given, 108000 for one month of key money, 200000 for
// two months of deposit on 100000, and 108000 of brokerage. The 保証金 without a unit and the parking
// fee add nothing under the default settings.
TEST(PlacementFeesCost, TheWorkedExampleOfAnOfficeProperty) {
    EXPECT_DOUBLE_EQ(cost({{u"賃料"_qs, u"108000"_qs}, {u"共益費_管理費"_qs, u"5000"_qs}, {u"礼金"_qs, u"1"_qs},
                           {u"礼金単位"_qs, u"ヶ月"_qs}, {u"敷金"_qs, u"2"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs},
                           {u"保証金"_qs, u"3"_qs}, {u"保証金単位"_qs, QString()}, {u"火災保険料"_qs, u"20000"_qs},
                           {u"駐車場料金"_qs, u"9000"_qs}},
                          1, 1, u"ヶ月"_qs),
                     549000);
}

// A month of deposit is the full rent for kind 0 but Q, the rent divided by the tax factor, for
// kind 1: 108000 / 1.08 = 100000. Half a month of brokerage on 100000 is 50000, and with tax
// 54000, whether the half comes from the fee in percent or from the brokerage setting.
TEST(PlacementFeesCost, UnitsKindsAndRounding) {
    PlacementFees::Settings half;
    half.brokerage = 50;
    PlacementFees::Settings quarter;
    // With 1.25 the quotients are exact halves in binary. 125000.625 gives Q = 100000.5, rounded
    // to 100000, and the sum 225000.625 becomes 225001. 125001.875 gives 100001.5, rounded to
    // 100002, and 225003.875 becomes 225004. Rounding halves upwards would turn the first total
    // into 225002.
    quarter.exciseTax = u"1.25"_qs;
    const struct {
        const char* what;
        QList<std::pair<QString, QString>> cells;
        int kind;
        double fee;
        QString unit;
        PlacementFees::Settings settings;
        double total;
    } cases[] = {
        {"2 万円 of key money", {{u"礼金"_qs, u"2"_qs}, {u"礼金単位"_qs, u"万円"_qs}}, 0, 0, {}, {}, 20000},
        {"key money of 1 ヵ月 for kind 2", {{u"賃料"_qs, u"80000"_qs}, {u"礼金"_qs, u"1"_qs}, {u"礼金単位"_qs, u"ヵ月"_qs}}, 2, 0, {}, {}, 160000},
        {"deposit on the rent for kind 0", {{u"賃料"_qs, u"108000"_qs}, {u"敷金"_qs, u"1"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, 0, 0, {}, {}, 216000},
        {"deposit on Q for kind 1", {{u"賃料"_qs, u"108000"_qs}, {u"敷金"_qs, u"1"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, 1, 0, {}, {}, 208000},
        {"an unknown unit", {{u"敷金"_qs, u"1"_qs}, {u"敷金単位"_qs, u"週"_qs}}, 0, 0, {}, {}, 0},
        {"Q halves to even, down", {{u"賃料"_qs, u"125000.625"_qs}, {u"敷金"_qs, u"1"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, 1, 0, {}, quarter, 225001},
        {"Q halves to even, up", {{u"賃料"_qs, u"125001.875"_qs}, {u"敷金"_qs, u"1"_qs}, {u"敷金単位"_qs, u"ヶ月"_qs}}, 1, 0, {}, quarter, 225004},
        {"50 ％ brokerage whatever B", {{u"賃料"_qs, u"100000"_qs}}, 0, 50, u"％"_qs, half, 154000},
        {"1 month of brokerage at B 50", {{u"賃料"_qs, u"100000"_qs}}, 0, 1, u"ヶ月"_qs, half, 154000},
        {"8万 reads 8", {{u"賃料"_qs, u"8万"_qs}}, 0, 0, {}, {}, 8},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cost(c.cells, c.kind, c.fee, c.unit, c.settings), c.total) << c.what;
}

// The rent 1000.4 is rounded to 1000 first; then 0.25 and the fees 1000, 2000 and 3000 are added,
// giving 7000.25. The -1 in slot 2 means no amount and isn't subtracted.
TEST(PlacementFeesCost, ParkingAndMiscFeesAreAddedAfterTheRounding) {
    PlacementFees::Settings both;
    both.parkingMode = 1;
    both.syohiyouMode = 1;
    EXPECT_DOUBLE_EQ(cost({{u"賃料"_qs, u"1000.4"_qs}, {u"駐車場料金"_qs, u"0.25"_qs}, {u"諸費用額1"_qs, u"1000"_qs},
                           {u"諸費用額2"_qs, u"-1"_qs}, {u"諸費用額3"_qs, u"2000"_qs}, {u"諸費用額4"_qs, u"3000"_qs}},
                          0, 0, {}, both),
                     1000 + 0.25 + 6000);
}

// The tax factor is kept as text, so it can hold something that is no number. That raises
// AppError, unlike a cell such as 8万, whose leading digits are used.
TEST(PlacementFeesCost, AnExciseTaxThatIsNoNumberIsAnError) {
    PlacementFees::Settings bad;
    bad.exciseTax = u"abc"_qs;
    EXPECT_THROW(cost({{u"賃料"_qs, u"1000"_qs}}, 0, 0, {}, bad), AppError);
}

// The tests of this class write through the grid and read the stored rows back as joined text, one
// string per row.
class PlacementFeeRows : public PlacementTest {
protected:
    QStringList feeRows(const char* table = "T_取扱物件諸費用") {
        return rows(u"SELECT 物件番号,表示順,諸費用名,諸費用額,単位 FROM "_qs + QString::fromUtf8(table) + u" ORDER BY 物件番号,表示順"_qs);
    }
    // Fills all four slots, so both lists need four entries. The columns are numbered from 1 while
    // the stored 表示順 counts from 0: 諸費用名2 ends up in the row with 表示順 1. cls decides which of the
    // two fee tables is written.
    void write(const QStringList& names, const QStringList& amounts, qint32 no = 5, int cls = 0) {
        QList<std::pair<QString, QString>> cells;
        for (int i = 0; i < 4; ++i)
            cells << std::pair{u"諸費用名"_qs + QString::number(i + 1), names[i]}
                  << std::pair{u"諸費用額"_qs + QString::number(i + 1), amounts[i]};
        OneRow r(cells);
        PlacementFees::Database_SyohiyouWrite(db, r.grid, 1, no, cls);
    }
};

// Each write builds on the rows of the one before. A slot is empty only with no name and the
// amount -1, and an empty slot deletes its stored row. So 清掃 with -1 is kept, and so is a nameless
// amount of 0, while the 鍵交換 of the first write goes.
TEST_F(PlacementFeeRows, SlotsAreAddedRewrittenAndDeleted) {
    write({QString(), u"鍵交換"_qs, QString(), QString()}, {u"-1"_qs, u"15000"_qs, u"-1"_qs, u"-1"_qs});
    EXPECT_EQ(feeRows(), QStringList{u"5|1|鍵交換|15000|円"_qs});
    write({u"清掃"_qs, QString(), QString(), QString()}, {u"-1"_qs, u"-1"_qs, u"0"_qs, u"-1"_qs});
    EXPECT_EQ(feeRows(), (QStringList{u"5|0|清掃|-1|円"_qs, u"5|2||0|円"_qs}));
    write({QString(), QString(), QString(), QString()}, {u"-1"_qs, u"-1"_qs, u"-1"_qs, u"-1"_qs});
    EXPECT_TRUE(feeRows().isEmpty());
    // Property number 0 writes nothing, even with a filled slot.
    write({u"a"_qs, QString(), QString(), QString()}, {u"1"_qs, u"-1"_qs, u"-1"_qs, u"-1"_qs}, 0);
    EXPECT_TRUE(feeRows().isEmpty());
    // Class 2 sends the row to T_不要物件諸費用.
    write({u"a"_qs, QString(), QString(), QString()}, {u"1"_qs, u"-1"_qs, u"-1"_qs, u"-1"_qs}, 6, 2);
    EXPECT_EQ(feeRows("T_不要物件諸費用"), QStringList{u"6|0|a|1|円"_qs});
}

// The grid has columns for slot 1 only. A missing column differs from an empty cell: the stored
// row of slot 2 is left alone, where an empty name with -1 would have deleted it.
TEST_F(PlacementFeeRows, ASlotTheFileDoesNotCarryStaysAsStored) {
    db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (5,1,'鍵',1,'円')"_qs);
    OneRow r({{u"諸費用名1"_qs, u"清掃"_qs}, {u"諸費用額1"_qs, u"300"_qs}});
    PlacementFees::Database_SyohiyouWrite(db, r.grid, 1, 5, 0);
    EXPECT_EQ(feeRows(), (QStringList{u"5|0|清掃|300|円"_qs, u"5|1|鍵|1|円"_qs}));
}

// The text abc can't become an amount, and the write throws instead of storing a zero.
TEST_F(PlacementFeeRows, AnAmountThatIsNoNumberFailsTheWrite) {
    EXPECT_THROW(write({u"a"_qs, QString(), QString(), QString()}, {u"abc"_qs, u"-1"_qs, u"-1"_qs, u"-1"_qs}), AppError);
}

} // namespace
