// The wish-condition text of the mail module: the display texts of a wish (ranges,
// unset values, units, era dates, floor plans) and the lines the kind and the
// settings leave in or out of the block.

#include "matching/MailFixture.h"

#include <functional>

#include "matching/mail/mMail_kibou.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

using Items = mMail::KibouConditionItems;

// Offers two ways into the module: items() fills the display texts straight from a wish, while
// text() goes through the module's wish list and returns the finished block.
class KibouCondition : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // These two strings come back as line labels in the expected blocks below.
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        // Index 0 is the kind that the type case sets in lngSyubetu. Its strSyumoku "11" has one
        // flag per name, starting with the first name.
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("マンション"), QStringLiteral("アパート")};
        // Incremented before use, so the two rows get 特選No 1 and 2. The specials case matches that
        // numbering: in its 200-character code the character at index n stands for number n, and
        // index 0 is a blank.
        int no = 0;
        for (const QString& name : {QStringLiteral("角部屋"), QStringLiteral("南向き")})
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称) VALUES (0,?,?)"), {++no, name});
    }
    void TearDown() override {
        // The module list outlives a test and refers to the wishes member, so it has to be emptied
        // before the fixture goes away.
        mMail::ClearCustMatchList();
        MailFixture::TearDown();
    }
    Items items(const cCustMatch& w) {
        // A fresh object for each call, so no text of an earlier wish can remain in a field.
        Items k;
        mMail::MakeKibouConditionItems(k, w);
        return k;
    }
    QString text(const cCustMatch& w) {
        // The wish goes into a slot other than 0, so that a wrong index would pick up one of the
        // default wishes around it.
        wishes[3] = w;
        mMail::SetCustMatchList(wishes);
        return mMail::MakeKibouConditionText(3);
    }
    // Ten slots, 0 to 9. The module reads them in place, so they must live as long as the list is
    // set.
    WishArray wishes;
};

struct ItemCase {
    const char* name;
    // Edits a default wish; what it leaves alone keeps the unset value of that member.
    std::function<void(cCustMatch&)> set;
    // A pointer to member names the one display text to compare, so a single loop can serve fields
    // of different meaning.
    QString Items::*field;
    QString expected;
};

TEST_F(KibouCondition, DisplayTexts) {
    // Whether 0 means unset differs by field. A building age of 0 is a new build, floor plan 0 is
    // 1R and a walk of 0 minutes is shown, but rent 0 and distance 0 give "---". The blank on the
    // open side of a range is part of the text, except in an evaluation with only an upper limit.
    // Areas in 坪 are converted from square metres at about 0.3025: 30 gives 9.075, shown as 9.07.
    // Era years are counted from the year before the era: 2005 - 1988 = H17, and 2019/05 is
    // already R01.
    const std::vector<ItemCase> cases{
        {"evaluation unset", [](cCustMatch&) {}, &Items::Evaluate, QStringLiteral("～ ")},
        {"evaluation both", [](cCustMatch& w) { w.dbEvaluate1 = 60; w.dbEvaluate2 = 80.5; }, &Items::Evaluate, QStringLiteral("60点～80.5点")},
        {"evaluation lower", [](cCustMatch& w) { w.dbEvaluate1 = 60; }, &Items::Evaluate, QStringLiteral("60点～ ")},
        {"evaluation upper", [](cCustMatch& w) { w.dbEvaluate2 = 80; }, &Items::Evaluate, QStringLiteral("～80点")},
        {"new build", [](cCustMatch& w) { w.lngChikunensu = 0; }, &Items::Chikunensu, QStringLiteral("築1年未満")},
        {"building age", [](cCustMatch& w) { w.lngChikunensu = 12; }, &Items::Chikunensu, QStringLiteral("築12年")},
        {"no building age", [](cCustMatch&) {}, &Items::Chikunensu, QStringLiteral("---")},
        {"rent upper only", [](cCustMatch& w) { w.dblPay2 = 80000; }, &Items::Chinryou, QStringLiteral(" ～￥80,000")},
        {"rent unset", [](cCustMatch&) {}, &Items::Chinryou, QStringLiteral("---")},
        {"rent zero is unset", [](cCustMatch& w) { w.dblPay1 = 0; w.dblPay2 = 0; }, &Items::Chinryou, QStringLiteral("---")},
        {"tsubo rent", [](cCustMatch& w) { w.dblTuboPay1 = 10000; w.dblTuboPay2 = 12500; }, &Items::TuboChinryou,
         QStringLiteral("￥10,000～￥12,500")},
        {"area m2", [](cCustMatch& w) { w.dblMenseki1 = 30; w.dblMenseki2 = 50; w.strMensekiTax = QStringLiteral("㎡"); },
         &Items::Menseki, QStringLiteral("30平米～50平米")},
        {"area tsubo", [](cCustMatch& w) { w.dblMenseki1 = 30; w.dblMenseki2 = 50; w.strMensekiTax = QStringLiteral("坪"); },
         &Items::Menseki, QStringLiteral("9.07坪～15.12坪")},
        {"area lower only", [](cCustMatch& w) { w.dblMenseki1 = 25.5; w.strMensekiTax = QStringLiteral("㎡"); }, &Items::Menseki,
         QStringLiteral("25.5平米～ ")},
        {"floor basement", [](cCustMatch& w) { w.strKaisu = QStringLiteral("1"); }, &Items::Kaisu, QStringLiteral("地下")},
        {"floor third up", [](cCustMatch& w) { w.strKaisu = QStringLiteral("4"); }, &Items::Kaisu, QStringLiteral("３階以上")},
        {"floor none", [](cCustMatch& w) { w.strKaisu = QStringLiteral("0"); }, &Items::Kaisu, QStringLiteral("---")},
        {"floor plans", [](cCustMatch& w) { w.lngMadoriNo1 = 0; w.lngMadoriNo2 = 107; }, &Items::Madori, QStringLiteral("1R～2LDK")},
        {"floor plan upper only", [](cCustMatch& w) { w.lngMadoriNo2 = 107; }, &Items::Madori, QStringLiteral(" ～2LDK")},
        {"floor plans unset", [](cCustMatch&) {}, &Items::Madori, QStringLiteral("---")},
        {"build dates", [](cCustMatch& w) { w.strBuild1 = QStringLiteral("2005/04"); w.strBuild2 = QStringLiteral("2019/05"); },
         &Items::Chikunengetu, QStringLiteral("H17/04～R01/05")},
        {"build year only: no date, as stored", [](cCustMatch& w) { w.strBuild1 = QStringLiteral("1985/00"); }, &Items::Chikunengetu, QStringLiteral("1985/00～ ")},
        {"build text not a date", [](cCustMatch& w) { w.strBuild2 = QStringLiteral("古い"); }, &Items::Chikunengetu, QStringLiteral(" ～古い")},
        {"stations", [](cCustMatch& w) { w.strStationName1 = QStringLiteral("渋谷"); }, &Items::Eki, QStringLiteral("渋谷～ ")},
        {"line", [](cCustMatch& w) { w.strTrainName = QStringLiteral("山手線"); }, &Items::Ensen, QStringLiteral("山手線")},
        {"empty text", [](cCustMatch&) {}, &Items::Address, QStringLiteral("---")},
        {"walk", [](cCustMatch& w) { w.intWalk2 = 0; }, &Items::Toho, QStringLiteral("0分以下")},
        {"distance", [](cCustMatch& w) { w.Distance = 500; }, &Items::Kyori, QStringLiteral("500ｍ以内")},
        {"distance zero", [](cCustMatch& w) { w.Distance = 0; }, &Items::Kyori, QStringLiteral("---")},
        {"types", [](cCustMatch& w) { w.lngSyubetu = 0; w.strSyumoku = QStringLiteral("11"); }, &Items::Syumoku,
         QStringLiteral("マンション･アパート")},
        {"specials", [](cCustMatch& w) { w.lngSyubetu = 0; w.strTokusenCode = QStringLiteral(" 11") + QString(197, u'0'); },
         &Items::Tokusen, QStringLiteral("角部屋、南向き")},
        {"no features", [](cCustMatch& w) { w.lngSyubetu = 0; }, &Items::Toku, QStringLiteral("---")},
    };
    for (const ItemCase& c : cases) {
        // A new wish for each case keeps the settings of one row out of the next.
        cCustMatch w;
        c.set(w);
        EXPECT_EQ(items(w).*c.field, c.expected) << c.name;
    }
}

// The labels of a block's "＊　label : value" lines, in order.
QStringList labels(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("＊　")))
            out << line.mid(2, line.indexOf(QStringLiteral(" : ")) - 2);
    }
    return out;
}

TEST_F(KibouCondition, LinesByKindAndSettings) {
    // The walk mode and the evaluation switch go into the settings, the kind and the distance into
    // the wish; together they decide the expected labels.
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int16_t walkMode, evaluation;
        std::int32_t distance;
        QStringList expected;
    };
    const QStringList head{"種目", "沿線", "駅"};
    // The parking row writes these three out instead, because the evaluation line goes between 区分
    // and 特選.
    const QStringList tail{"区分", "特選", "特色"};
    // With walk mode 0, a distance of 500 puts the 距離 line in the place of the 徒歩 line. The rows
    // with walk mode 1 have no bus, walk or distance line, even where a distance is set. Kind 0
    // alone has 間取 and lacks 坪賃料 and 階数. Kind 1 drops the two school lines, kind 2 the build date
    // and age, and the unset kind -1 keeps all four.
    const std::vector<Case> cases{
        {"home, walk", 0, 0, 0, 0,
         head + QStringList{"バス", "徒歩", "住所", "賃料", "タイプ", "間取", "面積", "築年月", "築年数", "小学校区", "中学校区"} + tail},
        {"home, distance", 0, 0, 0, 500,
         head + QStringList{"バス", "距離", "住所", "賃料", "タイプ", "間取", "面積", "築年月", "築年数", "小学校区", "中学校区"} + tail},
        {"business, no walk lines", 1, 1, 0, 500,
         head + QStringList{"住所", "賃料", "坪賃料", "タイプ", "面積", "階数", "築年月", "築年数"} + tail},
        {"parking, evaluation", 2, 1, 1, 0,
         head + QStringList{"住所", "賃料", "坪賃料", "タイプ", "面積", "階数", "小学校区", "中学校区", "区分", "評価点", "特選", "特色"}},
        {"kind not set", -1, 1, 0, 0,
         head + QStringList{"住所", "賃料", "坪賃料", "タイプ", "面積", "階数", "築年月", "築年数", "小学校区", "中学校区"} + tail},
    };
    for (const Case& c : cases) {
        // Both settings are written for every row, so none inherits them from the row before.
        ConfigSetting.WalkMode = c.walkMode;
        ConfigSetting.EvaluationFunction = c.evaluation;
        cCustMatch w;
        w.lngSyubetu = c.kind;
        w.Distance = c.distance;
        EXPECT_EQ(labels(text(w)), c.expected) << c.name;
    }
}

TEST_F(KibouCondition, WholeBlock) {
    ConfigSetting.WalkMode = 1;
    ConfigSetting.EvaluationFunction = 1;
    cCustMatch w;
    // Kind 2 is enough for the first line to read 駐車場, although no type is chosen in strSyumoku.
    w.lngSyubetu = 2;
    w.dblPay2 = 20000;
    // The blanks count: an upper limit alone starts with one, which makes two after the colon of
    // 賃料, and the unset evaluation ends its line with one.
    const QString expected = QStringLiteral(
        "＊＊＊＊＊＊＊＊　お客様の希望された条件　＊＊＊＊＊＊＊＊\r\n＊\r\n＊　種目 : 駐車場\r\n＊　沿線 : ---\r\n＊　駅 : ---\r\n"
        "＊　住所 : ---\r\n＊　賃料 :  ～￥20,000\r\n＊　坪賃料 : ---\r\n＊　タイプ : ---\r\n＊　面積 : ---\r\n＊　階数 : ---\r\n"
        "＊　小学校区 : ---\r\n＊　中学校区 : ---\r\n＊　区分 : ---\r\n＊　評価点 : ～ \r\n＊　特選 : ---\r\n＊　特色 : ---\r\n"
        "＊\r\n＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊\r\n");
    EXPECT_EQ(text(w), expected);

    // A matching mail goes out in ISO-2022-JP: the yen sign is one of its characters and comes back as sent.
    QString replaced;
    // The encoder reports in replaced the characters it could not send as they were, so an empty
    // string means that the whole block got through.
    const QByteArray mail = TextCodec::toIso2022jpMail(expected, &replaced);
    EXPECT_TRUE(replaced.isEmpty()) << replaced.toStdString();
    EXPECT_EQ(TextCodec::fromIso2022jp(mail), expected);
}

TEST_F(KibouCondition, ModuleListHoldsTheCallersWishes) {
    // Index -1 gives an empty text even though no list has been set yet, while the other bad
    // indexes below throw.
    EXPECT_EQ(mMail::MakeKibouConditionText(-1), QString());
    mMail::SetCustMatchList(wishes);
    // Written after the list was handed over and still found in the text, so the module looks at
    // the caller's array and keeps no copy of it.
    wishes[9].strAddress = QStringLiteral("渋谷区神南");
    EXPECT_TRUE(mMail::MakeKibouConditionText(9).contains(QStringLiteral("＊　住所 : 渋谷区神南\r\n")));
    // An empty span is ignored: the list set before stays in force, and only ClearCustMatchList
    // takes it away.
    mMail::SetCustMatchList(std::span<const cCustMatch>());
    EXPECT_TRUE(mMail::MakeKibouConditionText(9).contains(QStringLiteral("渋谷区神南")));
    EXPECT_THROW(mMail::MakeKibouConditionText(10), VbError);
    // The span's length is the limit, not the array behind it: of two wishes index 1 is the last
    // valid one, though wishes[2] exists.
    mMail::SetCustMatchList(std::span<const cCustMatch>(wishes.data(), 2));
    EXPECT_THROW(mMail::MakeKibouConditionText(2), VbError);
    EXPECT_NO_THROW(mMail::MakeKibouConditionText(1));
    mMail::ClearCustMatchList();
    EXPECT_THROW(mMail::MakeKibouConditionText(1), VbError);
}

} // namespace
