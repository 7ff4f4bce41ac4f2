// The labels of the posting text filled from a property row, per kind.

#include <gtest/gtest.h>

#include "platform/ini/IniFile.h"
#include "SnsHelperFixture.h"

using namespace SnsTest;

namespace {

// One property row and the labels it should give. Only the labels listed in expected are compared,
// so a case names just those it is about.
struct FieldCase {
    const char* what;
    QVariantMap columns; // 物件番号 and 種別 are added
    int kind;
    QMap<QString, QString> expected;
};

} // namespace

class PostingFields : public SnsFixture {
protected:
    // Gives each case its own property number, from 101 upwards, so the rows do not collide in the
    // shared database, and posts it through the default plug-in. The ASSERT leaves this method at
    // the first posting that fails, and the cases after it are not run.
    void check(const QList<FieldCase>& cases) {
        qint32 no = 100;
        for (const FieldCase& c : cases) {
            QVariantMap columns = c.columns;
            columns.insert(QStringLiteral("物件番号"), ++no);
            columns.insert(QStringLiteral("種別"), c.kind);
            insert(columns);
            const QMap<QString, QString> got = post(no);
            // 120 is the number of labels in the Twitter text. A build that ended in an error
            // gives another count, and the texts of the boxes then say why.
            ASSERT_EQ(got.size(), 120) << c.what << " " << boxes.join(u'|').toStdString();
            for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
                EXPECT_EQ(got.value(it.key()), it.value()) << c.what << ": " << it.key().toStdString();
        }
    }
};

// The settings replace a zero: rent 0 becomes 相談 and 礼金 0 becomes なし. 入居費用 0 has no such text here
// and stays empty.
TEST_F(PostingFields, AccessRentsAndRooms) {
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    ConfigSetting.strReikinZero = QStringLiteral("なし");
    ConfigSetting.intReikinZero = 1;
    // A walk after a bus ride is written 停歩, one without a bus 徒歩. Without a station 交通 is empty,
    // but its parts keep their own labels. An amount without its unit is dropped, as 敷金 5 is.
    // 共益費_管理費 goes to 共益費 for kind 0 and to 管理費 for kind 1. Floors 1 to 3 of 5 give "1階～3階／5階建",
    // and floor -1 gives "B1階" in the joined label while 階 alone stays empty.
    check({
        {"access with bus and walk",
         {{"沿線", "A線"}, {"駅名", "B駅"}, {"バス", 10}, {"徒歩", 3}},
         0,
         {{"交通", "A線 B駅 バス10分 停歩3分"}, {"バス", "10分"}, {"徒歩", "3分"}}},
        {"walk alone", {{"沿線", "A線"}, {"駅名", "B駅"}, {"徒歩", 5}}, 0, {{"交通", "A線 B駅 徒歩5分"}}},
        {"line without station",
         {{"沿線", "A線"}, {"バス", 10}, {"徒歩", 3}},
         0,
         {{"交通", ""}, {"バス", "10分"}, {"徒歩", "3分"}}},
        {"stop without kind", {{"バス停名", "北口"}, {"バス停時間", 4}, {"バス停手段", "徒歩"}}, 0, {{"最寄施設、バス停", ""}}},
        {"stop without means",
         {{"バス停名", "北口"}, {"バス停種別", "バス停"}, {"バス停時間", 4}, {"最寄施設距離", 300}},
         0,
         {{"最寄施設、バス停", "北口"}}},
        {"stop in full",
         {{"バス停名", "北口"}, {"バス停種別", "バス停"}, {"バス停手段", "徒歩"}, {"バス停時間", 4}, {"最寄施設距離", 300}},
         0,
         {{"最寄施設、バス停", "北口 徒歩4分 300m"}}},
        {"rent 0 and fees",
         {{"賃料", 0}, {"入居費用", 0}, {"礼金", 0}, {"礼金単位", "ヶ月"}, {"敷金", 5}, {"保証金", 10}, {"保証金単位", "万円"},
          {"敷引_償却", 3}, {"敷引_償却単位", "実費"}, {"共益費_管理費", 5000}},
         0,
         {{"賃料", "相談"}, {"入居費用", ""}, {"礼金", "なし"}, {"敷金", ""}, {"保証金", "10万円"}, {"敷引_償却", "実費"},
          {"共益費", "5,000円"}, {"管理費", ""}}},
        {"residential rooms",
         {{"賃料", 85000}, {"部屋数", 2}, {"間取", "LDK"}, {"間取予備", "S"}, {"向き", "南"}, {"面積㎡", 25.5},
          {"敷金", 1.5}, {"敷金単位", "万円"}, {"礼金", 2}, {"礼金単位", "ヶ月"}, {"小学校区", "東小"}, {"小学校距離", 400}},
         0,
         {{"賃料", "85,000円"}, {"間取", "2LDK＋S"}, {"向き", "南"}, {"面積", "25.5㎡"}, {"敷金", "1.5万円"},
          {"礼金", "2ヶ月"}, {"小学校区", "東小 400m"}, {"坪賃料", ""}}},
        {"plan extra alone", {{"間取予備", "S"}}, 0, {{"間取", "S"}}},
        {"business",
         {{"坪賃料", 12000}, {"共益費_管理費", 3000}, {"向き", "南"}, {"間取", "LDK"}, {"部屋数", 1}, {"小学校区", "東小"},
          {"和暦築年月", "H10/04"}, {"火災保険", "要"}, {"階迄", 3}, {"階", 1}, {"階建", 5}},
         1,
         {{"坪賃料", "12,000円"}, {"共益費", ""}, {"管理費", "3,000円"}, {"向き", ""}, {"間取", ""}, {"小学校区", ""},
          {"和暦築年月", "H10/04"}, {"火災保険", "要"}, {"階迄", "3階迄"}, {"階/階建", "1階～3階／5階建"}}},
        {"parking",
         {{"坪賃料", 5000}, {"階迄", 2}, {"小学校区", "東小"}, {"和暦築年月", "H10/04"}, {"火災保険", "要"}}, 2,
         {{"坪賃料", "5,000円"}, {"階迄", "2階迄"}, {"小学校区", "東小"}, {"和暦築年月", ""}, {"火災保険", ""}, {"種目", "駐車場"}}},
        {"short year and basement",
         {{"和暦築年月", "H10/4"}, {"階", -1}, {"階建", 10}},
         0,
         {{"和暦築年月", ""}, {"階", ""}, {"階/階建", "B1階／10階建"}, {"階建", "10階建"}}},
        {"options out of range", {{"公開オプション", 4}, {"物件分類", 0}, {"HP公開", true}}, 0,
         {{"公開オプション", ""}, {"物件分類", "通常"}, {"HP公開", "HP公開可"}, {"広告可", "広告不可"}}},
        {"address detail",
         {{"住所1", "銀座1-2-"}, {"住所2", "-3ﾋﾞﾙ"}},
         0,
         {{"住所", "銀座1-2-"}, {"住所詳細", "銀座1-2-3ビル"}}},
    });
}

// The day that counts as today is 2026/06/14. A date before it becomes 即時 when 引渡時期 is 期日指定 or not
// given, and is left empty with any other text such as 相談. Today itself is not past and is written
// as a date.
TEST_F(PostingFields, HandoverFollowsTodaysDate) {
    check({
        {"past, date given", {{"引渡年月", "2026/06/13"}, {"引渡時期", "期日指定"}}, 0, {{"引渡年月", "即時"}}},
        {"past, empty", {{"引渡年月", "2026/06/13"}}, 0, {{"引渡年月", "即時"}}},
        {"past, other", {{"引渡年月", "2026/06/13"}, {"引渡時期", "相談"}}, 0, {{"引渡年月", ""}}},
        {"today", {{"引渡年月", "2026/06/14"}, {"引渡時期", "相談"}}, 0, {{"引渡年月", "2026/06/14"}}},
    });
}

TEST_F(PostingFields, ContractParkingCostsAndGuarantees) {
    // Zero texts for costs and for the agent's fee. The fee of 0ヶ月 becomes 不要 below, but 調整費用 at
    // 0円 stays empty although 無料 is switched on.
    ConfigSetting.EvaluationFunction = 1;
    ConfigSetting.strSyohiyouZero = QStringLiteral("無料");
    ConfigSetting.intSyohiyouZero = 1;
    ConfigSetting.strTyuukaiZero = QStringLiteral("不要");
    ConfigSetting.intTyuukaiZero = 1;
    // A limit of 0 is left out, so 480, 180, 0 and 2.5 give "車長480cm 車幅180cm 重量2.5t". 総戸数 counts
    // 区画 for kind 2 and 戸 for kind 0. 客付 is a text column: "0" is written as 0ヶ月 and "1" stands
    // even without a unit, while 仲介手数料 1 without a unit is dropped. 保証会社利用 3 gives 必須, 1 gives 可,
    // and 2 empties the whole label, company name included. Line breaks in Webコメント are removed,
    // not turned into blanks.
    check({
        {"vehicle limits",
         {{"車長", 480}, {"車幅", 180}, {"車高", 0}, {"重量", 2.5}, {"消費税", false}, {"総戸数", 20}, {"駐車場料金", 8000}},
         2,
         {{"車両制限", "車長480cm 車幅180cm 重量2.5t"}, {"車長", "車長480cm"}, {"車高", ""}, {"重量", "重量2.5t"},
          {"消費税", "税無"}, {"総戸数", "20区画"}, {"駐車場料金", ""}, {"契約タイプ", ""}}},
        {"residential contract",
         {{"総戸数", 12}, {"契約タイプ", 2}, {"フリーレント", 2}, {"フリーレント単位", "ヶ月"}, {"めやす表示", true},
          {"めやす賃料", 80000}, {"駐車場料金", 12000}, {"車長", 480}, {"仲介手数料", 5.4}, {"仲介手数料単位", "万円"},
          {"調整費用", 0}, {"調整費用単位", "円"}, {"客付", "0"}, {"客付単位", "ヶ月"}, {"広告料", "1"}, {"広告単位", "ヶ月"}},
         0,
         {{"総戸数", "12戸"}, {"契約タイプ", "定期借家"}, {"フリーレント", "2ヶ月"}, {"めやす賃料", "80,000円"},
          {"駐車場料金", "12,000円"}, {"車長", ""}, {"消費税", ""}, {"仲介手数料", "5.4万円"}, {"調整費用", ""},
          {"客付", "0ヶ月"}, {"広告料", "1ヶ月"}, {"評価点", "0"}}},
        {"fees without units",
         {{"仲介手数料", 1}, {"客付", "1"}, {"めやす表示", false}, {"めやす賃料", 80000}, {"仲介手数料単位", ""}},
         1,
         {{"仲介手数料", ""}, {"客付", "1"}, {"めやす賃料", ""}, {"総戸数", ""}, {"契約タイプ", "普通借家"}}},
        {"fees of zero", {{"仲介手数料", 0}, {"仲介手数料単位", "ヶ月"}, {"客付", "50000"}, {"客付単位", "円"}}, 0,
         {{"仲介手数料", "不要"}, {"客付", "50000円"}}},
        {"guarantee and portal",
         {{"保証会社利用", 3}, {"保証会社名", " 保証社 "}, {"ポータル公開", 1}, {"YoutubeID", " abc "},
          {"Webコメント", "一行目\r\n二行目 $1 \\1 &"}, {"登録日", "2016/6/1"}},
         0,
         {{"保証会社詳細", "必須\u3000 保証社"}, {"ポータル公開", "ポータル公開可"},
          {"YoutubeURL", "https://www.youtube.com/watch?v=abc"}, {"Webコメント", "一行目二行目 $1 \\1 &"},
          {"登録日", "2016/06/01"}, {"確認日", ""}}},
        {"guarantee in full", {{"保証会社利用", 1}, {"保証会社名", "保証社"}, {"保証会社利用料", "月額1%"}}, 0,
         {{"保証会社詳細", "可\u3000保証社\u3000月額1%"}, {"ポータル公開", "ポータル公開不可"}, {"YoutubeURL", ""}}},
        {"guarantee not used", {{"保証会社利用", 2}, {"保証会社名", "保証社"}}, 0, {{"保証会社詳細", ""}}},
    });
}

TEST_F(PostingFields, MiscellaneousCostsFromTheirRows) {
    ConfigSetting.strSyohiyouZero = QStringLiteral("無料");
    ConfigSetting.intSyohiyouZero = 1;
    // The costs hang on a property by its number, so the property row itself has to exist for the
    // posting to find it.
    insert({{"物件番号", 300}, {"種別", 0}});
    struct Cost {
        int slot;
        QVariant name, amount;
        QString expected;
    };
    // An amount of 0 is replaced by the zero text alone, without the name of the cost. A negative
    // amount or an empty name leaves the label empty.
    const Cost costs[] = {{1, "清掃費", 16200, "清掃費16,200円"}, {2, "鍵交換", 0, "無料"}, {3, "消毒", -1, ""}, {4, "", 5000, ""}};
    // 表示順 counts from 0 and the labels from 1, so the row with 表示順 0 fills 諸費用1.
    for (const Cost& c : costs)
        db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?, ?, ?, ?)"),
                   {300, c.slot - 1, c.name, c.amount});
    // One posting is enough for all four, since each cost fills a label of its own in the same
    // text.
    const QMap<QString, QString> got = post(300);
    for (const Cost& c : costs)
        EXPECT_EQ(got.value(QStringLiteral("諸費用") + QString::number(c.slot)), c.expected) << c.slot;
}

TEST_F(PostingFields, PageAddressAndDynamicLinks) {
    HpGeneralSetting.Syousai = QStringLiteral("https://office.example/");
    HpGeneralSetting.AttestMode = 0;
    struct Case {
        qint32 no;
        int kind, cls, option;
        bool published;
        QString url;
    };
    // The first two differ in kind, which picks the ending ssi or dat. Each of the others has one
    // reason to get no page address: class 2, not published, option 2 and option 1.
    const Case cases[] = {
        {12345, 0, 0, 0, true, "https://office.example/syousai/2/12345ssi.html"},
        {12346, 1, 0, 0, true, "https://office.example/syousai/2/12346dat.html"},
        {4999, 0, 2, 0, true, ""},
        {4998, 0, 0, 0, false, ""},
        {4997, 0, 0, 2, true, ""},
        {4996, 0, 0, 1, true, ""},
    };
    for (const Case& c : cases) {
        // The class decides which table the row goes into, and the same class must be passed to
        // post or the property is not found.
        insert({{"物件番号", c.no}, {"種別", c.kind}, {"物件分類", c.cls}, {"公開オプション", c.option}, {"HP公開", c.published}},
               c.cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"));
        const QMap<QString, QString> got = post(c.no, cSNSHelper::Twitter, c.cls);
        EXPECT_EQ(got.value(QStringLiteral("URL")), c.url) << c.no;
        // without dyn_srv.ini the links are the number alone, for 成約済 too
        EXPECT_EQ(got.value(QStringLiteral("動的リンク")), c.published ? QString::number(c.no) : QString()) << c.no;
    }
    // With AttestMode 1 a property with option 2 gets an address under kaiin. With mode 0 the same
    // option gave none in the loop above.
    HpGeneralSetting.AttestMode = 1;
    insert({{"物件番号", 7000}, {"種別", 0}, {"公開オプション", 2}, {"HP公開", true}});
    EXPECT_EQ(post(7000).value(QStringLiteral("URL")), QStringLiteral("https://office.example/kaiin/syousai/1/7000ssi.html"));

    // The file is read again for each posting, as the changed results below show. Its values are
    // prefixes to which the property number is appended.
    IniFile::writeString(folder.path(QStringLiteral("dyn_srv.ini")), u"pc", u"detail", QStringLiteral("https://dyn/d?no="));
    IniFile::writeString(folder.path(QStringLiteral("dyn_srv.ini")), u"smf", u"detail", QStringLiteral("https://dyn/s?no="));
    IniFile::writeString(folder.path(QStringLiteral("dyn_srv.ini")), u"account", u"account", QStringLiteral("false"));
    QMap<QString, QString> got = post(12345);
    EXPECT_EQ(got.value(QStringLiteral("動的リンク")), QStringLiteral("https://dyn/d?no=12345"));
    EXPECT_EQ(got.value(QStringLiteral("スマートフォンリンク")), QStringLiteral("https://dyn/s?no=12345"));
    // With account set to false the property with option 2 loses its dynamic link, while 12345
    // with option 0 has just kept its own.
    EXPECT_EQ(post(7000).value(QStringLiteral("動的リンク")), QString());
    // an account text that is no truth value ends the build: nothing new is written
    IniFile::writeString(folder.path(QStringLiteral("dyn_srv.ini")), u"account", u"account", QStringLiteral("maybe"));
    boxes.clear();
    // Earlier postings have already started programs, so the count is noted here and must be the
    // same after the failed build.
    const qsizetype started = launcher.started.size();
    post(12346);
    ASSERT_EQ(boxes.size(), 1);
    // 13 is VB's type mismatch. Only the start of the box is compared, because the wording of the
    // detail is not fixed here.
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("エラー番号：13\r\nエラー詳細："))) << boxes[0].toStdString();
    EXPECT_EQ(launcher.started.size(), started);
}

// A code is a row of 0 and 1 flags, and the position of each 1 picks a name. For 種目 the counting
// starts at a different ID for each kind; for 特選 it follows 表示順番.
TEST_F(PostingFields, KindAndSpecialNamesFollowTheCodes) {
    // Clears whatever rows the table holds, so that the names are exactly the four inserted here.
    db.execute(QStringLiteral("DELETE FROM 種目マスタ"));
    for (const auto& [id, name] : {std::pair{0, "マンション"}, {1, "アパート"}, {2, "店舗"}, {3, "事務所"}})
        db.execute(QStringLiteral("INSERT INTO 種目マスタ (ID, 名称) VALUES (?, ?)"), {id, QString::fromUtf8(name)});
    db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
    // Inserted out of order on purpose: "0101" read in the order of insertion would give A and C
    // instead of B and D.
    for (const auto& [order, name] : {std::pair{2, "B"}, {1, "A"}, {4, "D"}, {3, "C"}})
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, ?, ?, ?)"),
                   {order, QString::fromUtf8(name), order});
    // For kind 0 the code "11" picks IDs 0 and 1. For kind 1 the code "01" picks the second
    // business name, ID 3. A 特選 code of six flags against four names gives nothing at all, not the
    // first four.
    check({
        {"both kinds", {{"種目コード", "11"}, {"特選コード", "0101"}}, 0, {{"種目", "マンション、アパート"}, {"特選項目", "B、D"}}},
        {"business, longer code", {{"種目コード", "01"}, {"特選コード", "111111"}}, 1, {{"種目", "事務所"}, {"特選項目", ""}}},
        {"empty codes", {{"種目コード", ""}, {"特選コード", ""}}, 0, {{"種目", ""}, {"特選項目", ""}}},
    });
}
