// The published properties no station or area list shows, and why: one office with a
// line of two stations (the second one hidden from the website), an area holding the
// hidden station, the residential and parking kinds shown; each case one property.
#include "core/config/EnsenItem.h"
#include "web/ListCoverage.h"
#include "web/WebFixture.h"

namespace WebTest {
namespace {

// Checks which published properties Html::UnlistedProperties reports as missing from the site's
// lists, and how UnlistedPropertiesText words the result. The fixture stores one line in the
// database and again in ConfigSetting.Ensen, then unlisted() flattens each finding to "number
// reason". Cases change the property's columns, the area tables or HpGeneralSetting, and the loop
// puts these back before each case.
class ListCoverage : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (1, '東西線', 1)"));
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, HP表示J, HP表示P) "
                                  "VALUES (1, 1, '中野', 1, True, True, True)"));
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, HP表示, HP表示J, HP表示P) "
                                  "VALUES (1, 2, '落合', 2, False, False, False)"));
        // The numbers repeat those of the rows above, since properties and area rows refer to a
        // station by line and station number. Whether a station is shown stands only in the rows.
        EnsenItem line;
        line.No = 1;
        line.Name = QStringLiteral("東西線");
        for (const auto& [no, name] : {std::pair{1, u"中野"}, std::pair{2, u"落合"}}) {
            EkiItem s;
            s.No = no;
            s.Name = QString::fromUtf16(name);
            line.Stations << s;
        }
        ConfigSetting.Ensen = {line};
        // A property with code 10 is expected under シングル, the first name, and hiding Visible[0]
        // hides that list.
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("シングル"), QStringLiteral("ファミリー")};
        HpGeneralSetting.Visible = {true, true, false, false, true};
    }
    // The area holds only station 2, which has no station list of its own, so a property there can
    // be listed only through the area. The rows alone are not enough: AreaList must be 1 as well.
    void addArea() {
        db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P, 表示順) "
                                  "VALUES (5, '西口', True, True, True, 0)"));
        db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (5, 1, 2)"));
    }
    // A property is reported as one string such as "7 種目が未設定", so a second reason or a second
    // property would make the list comparison fail.
    QStringList unlisted() {
        QStringList out;
        for (const Html::UnlistedProperty& p : Html::UnlistedProperties(db))
            out << QString::number(p.number) + u' ' + p.reason;
        return out;
    }
};

TEST_F(ListCoverage, EachPublishedPropertyOffTheListsComesWithItsFirstReason) {
    struct Case {
        const char* what;
        QVariantMap columns;
        // Runs after the loop has reset the settings, so it only has to state how the case
        // differs. Empty means no difference.
        std::function<void()> settings;
        const char16_t* reason;  // nullptr: on a list
    };
    // Name and number are set together: 中野 becomes station 1, any other name station 2.
    const auto at = [](const char16_t* station) {
        return QVariantMap{{QStringLiteral("沿線番号"), 1}, {QStringLiteral("駅番号"), QString::fromUtf16(station) == u"中野" ? 1 : 2},
                           {QStringLiteral("駅名"), QString::fromUtf16(station)}};
    };
    // Takes the map by value, so single and the other base maps stay unchanged from case to case.
    const auto with = [](QVariantMap m, const QString& key, const QVariant& v) {
        m.insert(key, v);
        return m;
    };
    const QVariantMap single = with(at(u"中野"), QStringLiteral("種目コード"), QStringLiteral("10"));
    // The hidden station is followed through four states. With AreaList 0 the reason speaks of the
    // station list only, whether the area exists or not. With AreaList 1 the property is listed if
    // its station is in the area, and otherwise the reason names both the station list and the
    // areas.
    const std::vector<Case> cases{
        {"a single at a shown station", single, {}, nullptr},
        {"the family list", with(at(u"中野"), QStringLiteral("種目コード"), QStringLiteral("01")), {}, nullptr},
        {"no 種目", at(u"中野"), {}, u"種目が未設定"},
        {"a business property with its kind hidden", with(single, QStringLiteral("種別"), 1), {},
         u"種別「事業用」をホームページに表示していません"},
        {"the 種目's list hidden", single, [] { HpGeneralSetting.Visible[0] = false; },
         u"種目「シングル」をホームページに表示していません"},
        {"a member property without the member area", with(single, QStringLiteral("公開オプション"), 2), {},
         u"公開オプションに合う一覧ページがありません"},
        {"a member property in the member area", with(single, QStringLiteral("公開オプション"), 2),
         [] { HpGeneralSetting.AttestMode = 1; }, nullptr},
        {"no station", QVariantMap{{QStringLiteral("種目コード"), QStringLiteral("10")}}, {}, u"沿線・駅が未設定"},
        {"a hidden station", with(at(u"落合"), QStringLiteral("種目コード"), QStringLiteral("10")), {},
         u"駅がホームページの駅別一覧にありません"},
        {"a hidden station in an area without the area lists", with(at(u"落合"), QStringLiteral("種目コード"), QStringLiteral("10")),
         [this] { addArea(); }, u"駅がホームページの駅別一覧にありません"},
        {"a hidden station in an area shown", with(at(u"落合"), QStringLiteral("種目コード"), QStringLiteral("10")),
         [this] {
             addArea();
             HpGeneralSetting.AreaList = 1;
         },
         nullptr},
        {"a hidden station outside the areas", with(at(u"落合"), QStringLiteral("種目コード"), QStringLiteral("10")),
         [] { HpGeneralSetting.AreaList = 1; }, u"駅がホームページの駅別一覧になく、表示するエリアにも入っていません"},
        {"parking needs no 種目", with(at(u"中野"), QStringLiteral("種別"), 2), {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case stores its property as number 7, so the previous one has to go first, along
        // with any area rows added by addArea().
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM エリア駅"));
        db.execute(QStringLiteral("DELETE FROM エリアマスタ"));
        HpGeneralSetting.Visible = {true, true, false, false, true};
        HpGeneralSetting.AttestMode = 0;
        HpGeneralSetting.AreaList = 0;
        // Calling an empty std::function would throw, hence the test.
        if (c.settings)
            c.settings();
        QVariantMap columns = c.columns;
        // Every case is published here; without the flag the property would not be reported at all
        // and a wrong reason could pass as "on a list".
        columns.insert(QStringLiteral("HP公開"), true);
        addLive(7, columns);
        EXPECT_EQ(unlisted(), c.reason ? QStringList{QStringLiteral("7 ") + QString::fromUtf16(c.reason)} : QStringList{});
    }
}

TEST_F(ListCoverage, PropertiesNotPublishedOrHeldBackAreNotNamed) {
    addLive(1, {{QStringLiteral("HP公開"), false}});
    // None of these three sets a 種目, which is reason enough to report a published property, so one
    // that slipped through would show up.
    addLive(2, {{QStringLiteral("HP公開"), true}, {QStringLiteral("物件分類"), 3}});
    addHeld(3, {{QStringLiteral("HP公開"), true}});
    EXPECT_TRUE(unlisted().isEmpty());
}

TEST_F(ListCoverage, TheTextNamesEachPropertyUpToTheLimitAndCountsTheRest) {
    QList<Html::UnlistedProperty> list;
    // Number 2 has no name, to show that the text then drops the space before the name too.
    for (int n = 1; n <= 3; ++n)
        list.append({n, n == 2 ? QString() : QStringLiteral("ハイツ%1").arg(n), QStringLiteral("種目が未設定")});
    // Three entries with a limit of 2 leave 3 - 2 = 1 for the closing count line, which has no
    // line end after it.
    EXPECT_EQ(Html::UnlistedPropertiesText(list, 2),
              QStringLiteral("・物件番号 1 ハイツ1：種目が未設定\n・物件番号 2：種目が未設定\n・ほか 1 件"));
    // An empty list gives empty text, not a count of zero.
    EXPECT_EQ(Html::UnlistedPropertiesText({}), QString());
}

} // namespace
} // namespace WebTest
