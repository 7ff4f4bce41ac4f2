/*
 * Checks the rebuild of the station items in 評価条件マスタ, from items named by station number alone,
 * such as "12", to one item per line and station, such as "1-12". Points carry over from the old
 * items, and items of another type stay as they are. The tests fill the tables with station and
 * item, run the rebuild, and compare the lists that items returns, sorted by name.
 */
#include "core_fixes/FixFixture.h"

using namespace FixTest;
using mVersionFixHelper::RebuildStationEvaluation;

namespace {

struct StationEvaluation : FixFixture {
    void SetUp() override {
        FixFixture::SetUp();
        // Built by hand instead of with table(), because a Col cannot ask for an automatic number.
        ldb::FieldDef id{QStringLiteral("評価ID"), ldb::FieldType::Long};
        id.autoIncrement = true;
        ldb::TableDef def{QStringLiteral("評価条件マスタ"), {id}, {}};
        for (const Col& c : std::initializer_list<Col>{{u"評価タイプ", I, 0}, {u"物件種別", I, 0}, {u"評価カテゴリ", L, 0},
                                                       {u"評価名称", S, QString()}, {u"評価点", R, 99}, {u"評価対象", B, false}}) {
            ldb::FieldDef f{QString::fromUtf16(c.name), c.type};
            f.defaultValue = c.def;
            def.fields << f;
        }
        db.createTable(def);
        table(QStringLiteral("沿線マスタ"), {{u"沿線番号", L}, {u"沿線名", S}});
        table(QStringLiteral("駅名マスタ"), {{u"沿線番号", L}, {u"駅番号", L}, {u"駅名", S}});
        for (int line : {1, 2})
            exec(QStringLiteral("INSERT INTO 沿線マスタ VALUES (?, ?)"), {line, QStringLiteral("線%1").arg(line)});
    }
    void station(int line, const QVariant& no) {
        exec(QStringLiteral("INSERT INTO 駅名マスタ VALUES (?, ?, '駅')"), {line, no});
    }
    // The defaults of type, category and kind make a station item. Passing type 2 gives an item
    // the rebuild must leave alone.
    void item(const QString& name, const QVariant& points, int type = 1, int category = 1, int kind = -1) {
        exec(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ, 評価カテゴリ, 物件種別, 評価名称, 評価点) VALUES (?, ?, ?, ?, ?)"),
             {type, category, kind, name, points});
    }
    QStringList items() {
        return rows(QStringLiteral("SELECT 評価タイプ, 評価カテゴリ, 物件種別, 評価名称, 評価点, 評価対象 FROM 評価条件マスタ "
                                   "ORDER BY 評価名称, 評価タイプ"));
    }
};

} // namespace

TEST_F(StationEvaluation, CarriesTheBestPointsOverToEveryLineAndStation) {
    station(1, 12);
    station(1, 40);
    station(2, 12);
    station(2, 41);
    item("12", 5);
    item("12", 8);
    item("40", 3);
    // Null points beside a 3 for the same station: the 3 has to win.
    item("40", QVariant());
    item("12", 50, 2);  // not a station item
    RebuildStationEvaluation();
    EXPECT_TRUE(boxes.isEmpty());
    // Station 12 had 5 and 8, so both lines get 8. Station 41 had no item and gets 99. The new
    // items have 評価対象 set, while the type 2 item keeps its False.
    EXPECT_EQ(items(), (QStringList{"1|1|-1|1-12|8|True", "1|1|-1|1-40|3|True", "2|1|-1|12|50|False",
                                    "1|1|-1|2-12|8|True", "1|1|-1|2-41|99|True"}));
    // Runs only while no item of the new form exists.
    item("7", 1);
    RebuildStationEvaluation();
    // The five items from the first run and the added "7", which was not converted.
    EXPECT_EQ(items().size(), 6);
}

TEST_F(StationEvaluation, WithoutStationItemsEveryStationGetsTheDefault) {
    station(1, 0);
    station(1, 3);
    item("x", 4, 2);
    RebuildStationEvaluation();
    // Station number 0 gets 0 points, the other station 99. The type 2 item is enough for the
    // rebuild to run, unlike the empty table in the next test.
    EXPECT_EQ(items(), (QStringList{"1|1|-1|1-0|0|True", "1|1|-1|1-3|99|True", "2|1|-1|x|4|False"}));
}

TEST_F(StationEvaluation, NothingToDo) {
    station(1, 3);
    RebuildStationEvaluation();  // empty table
    EXPECT_TRUE(items().isEmpty());
    // The name "3-7" already has the line and station form, so "12" stays unconverted and the
    // count stays 2.
    item("3-7", 2);
    item("12", 5);
    RebuildStationEvaluation();  // an item of the new form exists
    EXPECT_EQ(items().size(), 2);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StationEvaluation, FailureChangesNothing) {
    station(1, 12);
    // The station number -1 makes the rebuild fail. The valid station 12 must not be converted
    // either, so the items are compared with those from before.
    station(1, -1);
    item("12", 5);
    const QStringList before = items();
    RebuildStationEvaluation();
    EXPECT_EQ(boxTitles(), QStringList{"評価条件駅項目再作成"});
    EXPECT_EQ(boxes.first().buttons, MsgBox::vbCritical);
    EXPECT_EQ(items(), before);
}
