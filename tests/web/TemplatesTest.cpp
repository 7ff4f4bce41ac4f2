// The design-template engine: loading the list-page templates, finding and filling
// placeholders, the detailed rent and the licence lines.
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

using namespace WebTest;

// Templates go to disk at the paths the engine itself reports, so each test runs the real loading
// code on a slot number and need not know the file names.
class TemplatesTest : public FieldFixture {
protected:
    // The engine reports paths with backslashes. They become forward slashes here so that Temp and
    // sort count as folders on every platform. The text is stored as CP932, the encoding the
    // loader has to decode.
    void writeTemplate(int slot, const QString& text) {
        touch(Html::DesignTemplateFile(slot).replace(u'\\', u'/'), TextCodec::toCp932(text));
    }
    void writeAll(const QString& text) {
        // arg() fills only the numbered marker %1, so slot 3 gets "old3" from "old%1". A tag such
        // as %会社名% passes through untouched because no digit follows its percent signs.
        for (int slot = 0; slot < 24; ++slot)
            writeTemplate(slot, text.arg(slot));
    }
};

TEST_F(TemplatesTest, TheTwentyFourTemplatesLoadWithCrLfPerLine) {
    // The input has a bare LF and no line end after the last line; loading must turn both into
    // CRLF. The ～ also checks that this character survives the trip through CP932.
    writeAll(QStringLiteral("<p>賃料～%1</p>\n[[ %会社名% ]]"));
    // An empty file must load as an empty string, not as a lone CRLF.
    writeTemplate(5, QString());
    // Text already in CRLF form keeps its blank line and gains no extra line end.
    writeTemplate(6, QStringLiteral("a\r\n\r\nb\r\n"));
    Html::LoadDesignTemplates();
    const auto& t = Html::DesignTemplates();
    EXPECT_EQ(t[0], QStringLiteral("<p>賃料～0</p>\r\n[[ %会社名% ]]\r\n"));
    EXPECT_EQ(t[5], QString());
    EXPECT_EQ(t[6], QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(t[23], QStringLiteral("<p>賃料～23</p>\r\n[[ %会社名% ]]\r\n"));
    EXPECT_EQ(Html::DesignTemplateFile(0), QStringLiteral("Temp\\DesignTemplate_e_h_KN.txt"));
    EXPECT_EQ(Html::DesignTemplateFile(7), QStringLiteral("Temp\\DesignTemplate_e_f_S.txt"));
    EXPECT_EQ(Html::DesignTemplateFile(11), QStringLiteral("Temp\\DesignTemplate_c_h_ZS.txt"));
    EXPECT_EQ(Html::DesignTemplateFile(23), QStringLiteral("Temp\\sort\\DesignTemplate_c_f_S.txt"));

    Html::Run().RunKind = 1;
    Html::Run().MemberRun = true;
    // Addresses are compared, not texts, so the function must return a reference into the loaded
    // array; an equal copy would fail.
    EXPECT_EQ(&Html::DesignTemplateFor(Html::DesignPage::List, true), &t[11]);
    EXPECT_EQ(&Html::DesignTemplateFor(Html::DesignPage::SearchScriptList, false), &t[23]);
    EXPECT_EQ(&Html::DesignTemplateFor(Html::DesignPage::Index, false), &t[7]);
}

TEST_F(TemplatesTest, MissingSortFooterFailsAfterTheOthers) {
    writeAll(QStringLiteral("old%1"));
    // The first load fills every slot with old text, which makes it visible below which slots the
    // failing second load reached.
    Html::LoadDesignTemplates();
    writeAll(QStringLiteral("new%1"));
    QFile::remove(folder.path(QStringLiteral("Temp/sort/DesignTemplate_c_f_S.txt")));
    try {
        Html::LoadDesignTemplates();
        FAIL() << "no error";
    } catch (const VbError& e) {
        // 53 is Visual Basic's "File not found".
        EXPECT_EQ(e.number(), 53);
    }
    const auto& t = Html::DesignTemplates();
    // A failed load is not rolled back: slot 22 already holds the new text, while slot 23, whose
    // file is gone, keeps the old one.
    EXPECT_EQ(t[22], QStringLiteral("new22\r\n"));
    EXPECT_EQ(t[23], QStringLiteral("old23\r\n"));
}

TEST_F(TemplatesTest, PlaceholdersInOrderWithDuplicates) {
    // Tags come back in text order, repeats included. An empty name still counts, but [[%x%]] does
    // not, as it lacks the inner spaces.
    EXPECT_EQ(Html::GetTemplateTags(QStringLiteral("a[[ %賃料% ]]b[[ %% ]][[ %賃料% ]][[%x%]]")),
              (QStringList{QStringLiteral("[[ %賃料% ]]"), QStringLiteral("[[ %% ]]"), QStringLiteral("[[ %賃料% ]]")}));
    EXPECT_TRUE(Html::GetTemplateTags(QStringLiteral("[[ %賃\r\n料% ]]")).isEmpty());
}

TEST_F(TemplatesTest, FieldsCompositesAndFixedKeysAreFilled) {
    ConfigSetting.Company = QStringLiteral("A&B不動産");
    ConfigSetting.TrainNm = QStringLiteral("路線");
    // The property name itself contains a tag. It comes out as the company name, so fixed keys are
    // filled after the fields, also inside inserted values, and & is escaped just once.
    useRow(1, cols("種別=0;賃料=85000;駅名=渋谷;沿線=山手線;徒歩=5;物件名=[[ %会社名% ]]"));
    const QString text = QStringLiteral("[[ %賃料% ]]|[[ %賃料% ]]|[[ %交通% ]]|[[ %路線% ]]|[[ %物件名% ]]|[[ %不明% ]]|[[ %賃\r\n料% ]]|"
                                        "[[ %会社名% ]]");
    EXPECT_EQ(Html::ReplaceFieldTags(text, 1, 0, false),
              QStringLiteral("<span class=\"yachin\">￥85,000</span>|<span class=\"yachin\">￥85,000</span>|渋谷 徒歩5分|山手線|"
                             "A&amp;B不動産|[[ %不明% ]]|[[ %賃\r\n料% ]]|A&amp;B不動産"));
    EXPECT_EQ(Html::ReplaceFieldTags(QString(), 1, 0, false), QString());
}

TEST_F(TemplatesTest, DetailedRent) {
    useRow(1, cols("種別=0;賃料=0"));
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    const QString tag = QStringLiteral("[[ %詳細賃料% ]]");
    // A rent of 0 shows the configured text instead of an amount.
    EXPECT_EQ(Html::ReplaceFieldTags(tag, 1, 0, false), QStringLiteral("相談"));
    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) VALUES "
                              "(1, '2026/06/10', 90000, 85000, '円', -1, '値下げ')"));
    const QString withBadge = Html::ReplaceFieldTags(tag, 1, 0, false);
    EXPECT_TRUE(withBadge.startsWith(QStringLiteral("<img src=\"../../option/pay-change.gif\""))) << withBadge.toStdString();
    EXPECT_TRUE(withBadge.endsWith(QStringLiteral(" />相談")));
    // With the last argument true a sample rent replaces the row's own 0, without the badge, and
    // both copies of the tag are filled.
    EXPECT_EQ(Html::ReplaceFieldTags(tag + tag, 1, 0, true), QStringLiteral("￥50,000￥50,000"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=123456.5 WHERE 物件番号=1"));
    // The row is selected again after the direct SQL update, before the new rent is checked.
    selectRow(1);
    EXPECT_TRUE(Html::ReplaceFieldTags(tag, 1, 0, false).endsWith(QStringLiteral(" />￥123,456.5")));
}

TEST_F(TemplatesTest, PreviewShowsTheDummyPicture) {
    useRow(1, cols("種別=0"));
    const QString out = Html::GetPreviewFieldHtml(1, QStringLiteral("写真画像"), 0, QString(), 0, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("option/PreviewDummy.png"))) << out.toStdString();
    EXPECT_EQ(Html::GetPreviewFieldHtml(1, QString(), 0, QString(), 0, 0), QString());
    // Names that are no column and no composed item stay for the fixed keys.
    EXPECT_EQ(Html::ReplaceFieldTags(QStringLiteral("[[ %写真画像% ]]"), 1, 0, true), QStringLiteral("[[ %写真画像% ]]"));
}

TEST_F(TemplatesTest, LicenceLines) {
    ConfigSetting.License = QStringLiteral("東京都知事(1)第<123>号");
    ConfigSetting.Member[0] = QStringLiteral("A&B協会");
    // Index 4 answers to 会員5, as the tags count from 1. Entry 2 is left unset and its tag
    // vanishes, hence the double slash in the result.
    ConfigSetting.Member[4] = QStringLiteral("保証協会");
    EXPECT_EQ(Html::ReplaceMenkyoTags(QStringLiteral("[[ %免許% ]]/[[ %会員1% ]]/[[ %会員2% ]]/[[ %会員5% ]]/[[ %免許% ]]")),
              QStringLiteral("東京都知事(1)第&lt;123&gt;号/A&amp;B協会//保証協会/東京都知事(1)第&lt;123&gt;号"));
    ConfigSetting.License.clear();
    // An empty licence removes the tag, whereas ReplaceFieldTags leaves an unknown name standing.
    EXPECT_EQ(Html::ReplaceMenkyoTags(QStringLiteral("免許:[[ %免許% ]]")), QStringLiteral("免許:"));
}

} // namespace
