// Whether a station, featured or area list page of an updated-only run has anything to
// rebuild.
#include <QFile>

#include "ClassicFixture.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"

namespace {

using namespace WebTest;

// The apostrophe would end an SQL string if the name were put into a query as it stands, so each
// lookup by name also tests that.
const QString kStation = QStringLiteral("渋谷'前");

// The functions under test return true when nothing has changed. In the answer strings T therefore
// means that the page can stay and F that it must be rebuilt.
class RebuildDecisionTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        for (int station : {1, 2})
            db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (5, 10, ?)"), {station});
    }
    void clear() {
        // All three tables can cause a rebuild, so a row left in any of them would decide the next
        // case too. The area's stations stay.
        for (const char* t : {"T_取扱物件", "T_不要物件", "削除履歴マスタ"})
            db.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(t));
    }
    // A property marked for the next output, residential of the first 種目, elsewhere.
    void changed(const QString& table, const QVariantMap& more) {
        QVariantMap c{{QStringLiteral("種別"), 0},        {QStringLiteral("種目コード"), QStringLiteral("10")},
                      {QStringLiteral("物件情報更新"), -1}, {QStringLiteral("HP公開"), true},
                      {QStringLiteral("沿線番号"), 20},    {QStringLiteral("駅番号"), 9},
                      {QStringLiteral("特選コード"), QStringLiteral("0000")}};
        // insert replaces the value of a key that is already there, so the case's columns win over
        // the defaults.
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addProperty(table, ++number, c);
    }
    // Answers for 種目 IDs 0 to 4 on station 10-1, as "TTTTT".
    QString station() {
        QString out;
        for (std::int16_t id = 0; id <= 4; ++id)
            out += Html::GetNewUpLoadFlg(10, 1, kStation, id) ? u'T' : u'F';
        return out;
    }
    QString area(const QString& areaNo = QStringLiteral("5")) {
        QString out;
        for (std::int16_t id = 0; id <= 4; ++id)
            out += Html::GetAreaNewUpLoadFlg(areaNo, id) ? u'T' : u'F';
        return out;
    }
    qint64 number = 0;
};

TEST_F(RebuildDecisionTest, StationAndAreaByTheirProperties) {
    const QString live = QStringLiteral("T_取扱物件");
    const QString held = QStringLiteral("T_不要物件");
    // Stations match by any of the number pairs or by name, areas by number pairs alone: a name
    // only in 駅名3 gives FTTTT for the station but TTTTT for the area. A third pair of 10-2 does
    // the reverse. Unpublished and archived rows count as well, since a property that has left a
    // page changes it too. Any mark other than 0 counts, both -1 and 1. For 種別 2 the 種目コード is
    // ignored, and only ID 4 turns to F.
    const struct {
        const char* what;
        QString table;
        QVariantMap row;
        const char* station;
        const char* area;
    } cases[] = {
        {"changed elsewhere", live, {}, "TTTTT", "TTTTT"},
        {"first 種目 on the station", live, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}}, "FTTTT", "FTTTT"},
        {"second 種目", live, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}, {QStringLiteral("種目コード"), QStringLiteral("01")}},
         "TFTTT", "TFTTT"},
        {"second pair", live, {{QStringLiteral("沿線番号2"), 10}, {QStringLiteral("駅番号2"), 1}}, "FTTTT", "FTTTT"},
        {"third pair, other station of the area", live, {{QStringLiteral("沿線番号3"), 10}, {QStringLiteral("駅番号3"), 2}}, "TTTTT", "FTTTT"},
        {"named only in 駅名3", live, {{QStringLiteral("駅名3"), kStation}}, "FTTTT", "TTTTT"},
        {"not published", live, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}, {QStringLiteral("HP公開"), false}}, "FTTTT", "FTTTT"},
        {"archived", held, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}}, "FTTTT", "FTTTT"},
        {"not marked", live, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}, {QStringLiteral("物件情報更新"), 0}}, "TTTTT", "TTTTT"},
        {"marked with 1", live, {{QStringLiteral("駅名"), kStation}, {QStringLiteral("物件情報更新"), 1}}, "FTTTT", "TTTTT"},
        {"business, second 種目", live, {{QStringLiteral("駅名2"), kStation}, {QStringLiteral("種別"), 1}, {QStringLiteral("種目コード"), QStringLiteral("01")}},
         "TTTFT", "TTTTT"},
        {"parking, any 種目コード", live, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}, {QStringLiteral("種別"), 2},
                                      {QStringLiteral("種目コード"), QStringLiteral("00")}}, "TTTTF", "TTTTF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        changed(c.table, c.row);
        EXPECT_EQ(station(), QString::fromUtf8(c.station));
        EXPECT_EQ(area(), QString::fromUtf8(c.area));
    }
}

TEST_F(RebuildDecisionTest, RemovedPropertiesCount) {
    // One removed row reaches the two pages by different ways: the name matches the station, the
    // third pair 10-2 the area. 種目コード 01 is the second 種目, so F stands at ID 1.
    db.execute(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号, 種別, 種目コード, 沿線番号3, 駅番号3, 駅名, 特選コード, 削除日) "
                              "VALUES (7, 0, '01', 10, 2, ?, '0100', '2026/06/13')"),
               {kStation});
    EXPECT_EQ(station(), QStringLiteral("TFTTT"));  // by its name
    EXPECT_EQ(area(), QStringLiteral("TFTTT"));     // by its third pair
    // Positions in 特選コード count from 1: in 0100 the second digit is set, so position 2 has to be
    // rebuilt and position 1 does not.
    EXPECT_FALSE(Html::GetTokuNewUpLoadFlg(2));
    EXPECT_TRUE(Html::GetTokuNewUpLoadFlg(1));
}

TEST_F(RebuildDecisionTest, FeaturedCategoryOfAnyKind) {
    // The same codes come with 種別 0, 1 and 2, because a featured page mixes the kinds and only the
    // digit at its position decides.
    const struct {
        const char* code;
        int kind;
        std::int16_t position;
        bool unchanged;
    } cases[] = {{"1000", 1, 1, false}, {"1000", 1, 3, true}, {"0010", 2, 3, false}, {"0010", 0, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        clear();
        changed(QStringLiteral("T_取扱物件"), {{QStringLiteral("特選コード"), QString::fromUtf8(c.code)}, {QStringLiteral("種別"), c.kind}});
        EXPECT_EQ(Html::GetTokuNewUpLoadFlg(c.position), c.unchanged);
    }
}

TEST_F(RebuildDecisionTest, AreaNumberThatIsNoNumberRebuildsNothing) {
    // This property lies in area 5 and is of the first 種目, so a readable area number must answer
    // false. True below can only come from the refusal of the text.
    changed(QStringLiteral("T_取扱物件"), {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}});
    const QString log = AppFolder() + QStringLiteral("rebuild.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    EXPECT_TRUE(Html::GetAreaNewUpLoadFlg(QStringLiteral("5 OR 1=1"), 0));
    // Logging is switched off again before the file is read, so that later output does not go into
    // it.
    Logger().setAllowOutput(false);
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(TextCodec::fromCp932(f.readAll()).count(QStringLiteral("【WARN】GetAreaNewUpLoadFlg")), 1);
    // Blanks around the number are accepted: the same property now asks for a rebuild.
    EXPECT_FALSE(Html::GetAreaNewUpLoadFlg(QStringLiteral(" 5 "), 0));
}

} // namespace
