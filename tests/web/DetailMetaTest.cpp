// The metadata of a detail page: keywords, line and station, description, the
// search-script prefix and the featured-category links.
#include <gtest/gtest.h>

#include "DetailFixture.h"
#include "core/shellkt/mShellKt_masters.h"
#include "web/IHpSiteGenerators.h"

namespace {

using namespace WebTest;

// Checks the keywords, line and station, description and category links computed for a detail page
// from one property row and shared settings. The helper metaOf replaces the property table's
// content with a single row, makes it current, builds the search prefix from its publication
// option and then computes the metadata. Run and site settings are not its arguments, so a test
// sets them before calling it. Expected texts are mostly whole strings, which fixes word order,
// separators and relative depth.
class DetailMetaTest : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        // Index 1 serves the properties of kind 1; the position of a name here is the position of
        // its digit in 種目コード.
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
    }
    Html::DetailMeta metaOf(const QVariantMap& columns, qint16 memberRun = 0) {
        // Every call uses property number 1 again, so the row of the call before has to go first.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addLive(1, columns);
        selectRow(1);
        const qint16 option = qint16(Html::Run().Row[u"公開オプション"].toLong());
        // The option is read back from the selected row, so this must follow selectRow. It must
        // also precede the computation, whose search links begin with this prefix.
        Html::Run().SearchPrefix = Html::DetailSearchPrefix(option, memberRun);
        // HpKyojyu[0] is passed whatever the kind of the property, so a setting changed there
        // reaches every call.
        return Html::ComputeDetailMeta(HpKyojyu[0], memberRun);
    }
};

// Keywords run in the order line, station, type, address, 不動産, 賃貸. NoEditionWord 1 drops the
// closing 賃貸 and the one the description puts after the type. Equal line and station count once: B
// and B give B. Kind 0 without a type gets 賃貸 in the type's place, so the A線 row lists that word
// twice.
TEST_F(DetailMetaTest, KeywordsLineStationAndDescription) {
    const QString line = QStringLiteral("沿線"), station = QStringLiteral("駅名"), type = QStringLiteral("タイプ"),
                  kind = QStringLiteral("種別"), address = QStringLiteral("住所1"), code = QStringLiteral("種目コード");
    // For kind 1 without a type, the digits of 種目コード choose the names: 11 gives 店舗 and 事務所 as two
    // keywords, 01 just the second. A type wins over the code: 店・事 with code 10 gives the single
    // keyword 店舗・事務所. Kind 2 trims the type and adds 賃貸 and 駐車場, which stay even with
    // NoEditionWord 1.
    const struct {
        QVariantMap row;
        qint16 noEditionWord;
        const char* keywords;
        const char* lineStation;
        // Line and station bring their own joining words, の in the first sentence and 周辺の in the
        // second. Both go when there is neither, so the text does not open with a particle.
        const char* description;
    } cases[] = {
        {{{line, QStringLiteral("山手線")}, {station, QStringLiteral("渋谷")}, {type, QStringLiteral("MS")}, {kind, 0},
          {address, QStringLiteral("東京都渋谷区")}},
         0, "山手線,渋谷,マンション,東京都渋谷区,不動産,賃貸", "山手線 渋谷",
         "山手線 渋谷のマンション賃貸物件情報をご紹介。山手線 渋谷周辺のマンション不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 0}, {type, QString()}}, 1, "不動産", "", "物件情報をご紹介。不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 0}, {type, QString()}, {line, QStringLiteral("A線")}}, 0, "A線,賃貸,不動産,賃貸", "A線",
         "A線の賃貸物件情報をご紹介。A線周辺の不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 1}, {type, QString()}, {code, QStringLiteral("11")}}, 0, "店舗,事務所,不動産,賃貸", "",
         "店舗・事務所物件情報をご紹介。不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 1}, {type, QString()}, {code, QStringLiteral("01")}}, 0, "事務所,不動産,賃貸", "",
         "事務所物件情報をご紹介。不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 1}, {type, QStringLiteral("店・事")}, {code, QStringLiteral("10")}}, 0, "店舗・事務所,不動産,賃貸", "",
         "店舗・事務所賃貸物件情報をご紹介。店舗・事務所不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 2}, {type, QStringLiteral(" 平置 ")}}, 0, "平置,賃貸,駐車場,不動産,賃貸", "",
         "平置駐車場情報をご紹介。平置不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 2}, {type, QString()}}, 1, "賃貸,駐車場,不動産", "", "駐車場情報をご紹介。不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 0}, {type, QStringLiteral("AP")}, {line, QStringLiteral("B")}, {station, QStringLiteral("B")}}, 1, "B,アパート,不動産",
         "B", "Bのアパート物件情報をご紹介。B周辺のアパート不動産物件情報は緑町不動産にお任せください。"},
        {{{kind, 0}, {type, QStringLiteral("AP")}, {station, QStringLiteral("C駅")}}, 1, "C駅,アパート,不動産", "C駅",
         "C駅のアパート物件情報をご紹介。C駅周辺のアパート不動産物件情報は緑町不動産にお任せください。"},
    };
    int i = 0;
    for (const auto& c : cases) {
        Html::Run().NoEditionWord = c.noEditionWord;
        const Html::DetailMeta m = metaOf(c.row);
        EXPECT_EQ(m.PageKeywords, QString::fromUtf8(c.keywords)) << i;
        EXPECT_EQ(m.LineStation, QString::fromUtf8(c.lineStation)) << i;
        EXPECT_EQ(m.PageDescription, QString::fromUtf8(c.description)) << i;
        ++i;
    }
}

// The value member=1 comes from option 2, or from a member run with attest 1 and kaiinOnly 0. Row
// 0,1,1,1 gives 0 because kaiinOnly is set.
TEST_F(DetailMetaTest, SearchPrefixPicksTheMemberSearch) {
    HpGeneralSetting.Domain = QStringLiteral("http://example.jp");
    const struct {
        qint16 option, memberRun, attest, kaiinOnly;
        const char* member;
    } cases[] = {{0, 0, 1, 0, "0"}, {2, 0, 0, 0, "1"}, {0, 1, 1, 0, "1"}, {0, 1, 1, 1, "0"}, {1, 1, 0, 0, "0"}};
    for (const auto& c : cases) {
        HpGeneralSetting.AttestMode = c.attest;
        HpGeneralSetting.KaiinOnly = c.kaiinOnly;
        EXPECT_EQ(Html::DetailSearchPrefix(c.option, c.memberRun),
                  QStringLiteral("http://example.jp/list.cgi?soft=1&member=") + QLatin1String(c.member) + QStringLiteral("&i="));
    }
    // Without a domain the prefix starts at the slash, so a browser resolves it against the host
    // that served the page.
    HpGeneralSetting.Domain.clear();
    EXPECT_EQ(Html::DetailSearchPrefix(0, 0), QStringLiteral("/list.cgi?soft=1&member=0&i="));
}

// Another PC renamed and re-ordered the featured categories after this PC's start-up:
// the website run reads them again, and the page links the category at the code's
// position under its new name.
TEST_F(DetailMetaTest, FeaturedLinksFollowTheTableAsTheRunStarts) {
    // Leaves the two rows below as the whole table, so the digit positions depend on them alone.
    db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
    for (const char* values : {"0,1,'ペット可','pet',-1,1", "0,2,'駅近','near',-1,2"})
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番) VALUES (")
                   + QString::fromUtf8(values) + u')');
    mShellKt::LoadTokusenMaster(db, ConfigSetting);  // the start-up's copy
    // Order 3 puts this category behind 駅近, which has 2, and so moves it from first to second
    // position. Code 01 now means ペット相談; with the start-up's copy it would pick 駅近.
    db.execute(QStringLiteral("UPDATE 特選マスタ SET 特選名称='ペット相談', 表示順番=3 WHERE 特選No=1"));
    Html::CurrentSiteGenerators().BeginRun(false, QString());
    const QVariantMap row{{QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true},
                          {QStringLiteral("公開オプション"), 0}, {QStringLiteral("特選コード"), QStringLiteral("01")}};
    // The file name was not updated, so the address is still pet.html under the new name.
    EXPECT_EQ(metaOf(row).FeaturedLinks,
              QStringLiteral("<a href=\"../../pet.html\" title=\"ペット相談で検索\">ペット相談</a>"));
}

TEST_F(DetailMetaTest, FeaturedLinksOfTheCategoriesThePropertyBelongsTo) {
    // Index 0 matches kind 0 of the rows below. Each digit of the code stands for the item at its
    // position, and the last field says whether that item is shown.
    ConfigSetting.Tokusen[0].Items = {{1, QStringLiteral("ペット可"), QStringLiteral("pet"), true},
                                      {2, QStringLiteral("非表示"), QStringLiteral("hidden"), false},
                                      {3, QStringLiteral("<\"&"), QStringLiteral("c d"), true}};
    // The domain ends in a slash here, yet the search links below have a single slash before
    // list.cgi.
    HpGeneralSetting.Domain = QStringLiteral("http://example.jp/");
    const QString code = QStringLiteral("特選コード"), option = QStringLiteral("公開オプション");
    const QVariantMap published{{QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true}};
    auto with = [&published](const QVariantMap& more) {
        QVariantMap m = published;
        for (auto it = more.begin(); it != more.end(); ++it)
            m.insert(it.key(), it.value());
        return m;
    };
    const QString pet = QStringLiteral("title=\"ペット可で検索\">ペット可</a>");
    const QString odd = QStringLiteral("title=\"&lt;&quot;&amp;で検索\">&lt;&quot;&amp;</a>");

    // Code 111 picks all three, but the second is not shown, so two links remain, joined by ｜. The
    // file name is percent-encoded and the category name written with entities.
    EXPECT_EQ(metaOf(with({{code, QStringLiteral("111")}, {option, 0}})).FeaturedLinks,
              QStringLiteral("<a href=\"../../pet.html\" ") + pet + u'｜' + QStringLiteral("<a href=\"../../c%20d.html\" ") + odd);
    // A shorter code leaves the later categories out; a Null code links none.
    EXPECT_EQ(metaOf(with({{code, QStringLiteral("1")}, {option, 0}})).FeaturedLinks,
              QStringLiteral("<a href=\"../../pet.html\" ") + pet);
    EXPECT_EQ(metaOf(with({{code, QVariant()}, {option, 0}})).FeaturedLinks, QString());
    // Mail page and member copy link the public pages; a member-only property its own area.
    EXPECT_TRUE(metaOf(with({{code, QStringLiteral("1")}, {option, 1}})).FeaturedLinks.startsWith(u"<a href=\"../../../pet.html\""));
    // The member run takes option 0 one level further up than the public run, while option 2 stays
    // at two levels.
    EXPECT_TRUE(metaOf(with({{code, QStringLiteral("1")}, {option, 0}}), 1).FeaturedLinks.startsWith(u"<a href=\"../../../pet.html\""));
    EXPECT_TRUE(metaOf(with({{code, QStringLiteral("1")}, {option, 2}}), 1).FeaturedLinks.startsWith(u"<a href=\"../../pet.html\""));
    // The search script.
    HpKyojyu[0].SearchCgi = 1;
    EXPECT_EQ(metaOf(with({{code, QStringLiteral("001")}, {option, 0}})).FeaturedLinks,
              QStringLiteral("<a href=\"http://example.jp/list.cgi?soft=1&amp;member=0&amp;i=c%20d\" ") + odd);
    // Option 2 reaches the link through the prefix metaOf builds, hence member=1 although this is
    // not a member run.
    EXPECT_EQ(metaOf(with({{code, QStringLiteral("1")}, {option, 2}})).FeaturedLinks,
              QStringLiteral("<a href=\"http://example.jp/list.cgi?soft=1&amp;member=1&amp;i=pet\" ") + pet);
    // An unpublished property (a test page) links none.
    EXPECT_EQ(metaOf({{code, QStringLiteral("111")}, {QStringLiteral("HP公開"), false}}).FeaturedLinks, QString());
}

} // namespace
