// Data values in the field renderer's fragments: escaped for the text or attribute
// they land in; the columns meant to hold HTML stay raw.
#include <QImage>
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "core/config/cImageObject.h"

namespace {

using namespace WebTest;

// Puts markup characters into columns and settings, renders the items that show them, and checks
// the fragment for the escaped form. Values reach the page as text, as attributes or as part of an
// address, and each place has its own encoding; a few columns are meant to hold HTML and must pass
// unchanged. Rows are stored with useRow() and rendered with field(), as in the dispatch tests,
// while the image test also needs a picture file on disk.
class FieldEscapingTest : public FieldFixture {};

// Holds all five characters that HTML escaping replaces; kEscaped below is the same text after it.
const QString kRaw = QStringLiteral("<i>\"'&");
const QString kEscaped = QStringLiteral("&lt;i&gt;&quot;&#39;&amp;");

TEST_F(FieldEscapingTest, TextValuesComeOutEscaped) {
    const struct {
        const char* item;
        const char* columns;  // the value goes into the first column named
        std::int16_t listCell;
    } cases[] = {
        {"交通", "駅名;沿線=山手線;徒歩=3", 0},   {"交通", "沿線;駅名=渋谷", 0},
        {"バス停最寄施設", "バス停名;バス停種別=路線", 0}, {"バス停最寄施設", "バス停手段;バス停名=駅前;バス停種別=路線;バス停時間=3", 0},
        {"間取", "間取予備;部屋数=2;間取=LDK", 0}, {"間取", "間取;部屋数=2", 0},
        {"物件コード", "物件コード", 0},         {"学区", "小学校区", 0},
        {"小学校区(時間)", "小学校区", 0},       {"特色", "特色", 0},
        {"火災保険", "火災保険", 0},             {"保証会社詳細", "保証会社名;保証会社利用=1", 0},
        {"保証会社詳細", "保証会社利用料;保証会社利用=3", 0}, {"西暦築年月(築年数)", "西暦築年月", 0},
        {"和暦築年月(築年数)", "和暦築年月", 0}, {"礼金", "礼金単位;礼金=1", 0},
        {"礼金", "礼金単位;礼金=0", 0},          {"駅名", "駅名", -1},
        {"沿線", "沿線", -1},                    {"物件名", "物件名", 0},
        {"タイプ", "タイプ", 0},                 {"引渡時期", "引渡時期", 0},
        {"小学校区", "小学校区;小学校距離=300", 0}, {"号室", "号室", 0},
        {"物件番号", "物件番号", 0},
    };
    qint64 number = 200;
    for (const auto& c : cases) {
        resetSettings();
        HpGeneralSetting.DescriptionTrain = 1;
        QVariantMap columns = cols(c.columns);
        // The first name in the list is the column under test. The pairs after it supply what the
        // item needs to show that column, such as a bus stop name and time for バス停手段.
        const QString target = QString::fromUtf8(c.columns).section(u';', 0, 0);
        // 物件番号 is the row's numeric key and cannot hold the text, so it is taken out of the
        // columns and the text goes into the setting AddText instead.
        if (target != u"物件番号")
            columns.insert(target, kRaw);
        else
            columns.remove(target);
        useRow(number, columns);
        if (target == u"物件番号")
            ConfigSetting.AddText = kRaw;  // the office's text beside the number
        // Declared outside the try, so that after an exception it is empty, the checks below fail
        // for this case, and the loop goes on to the next.
        QString out;
        try {
            out = field(number, QString::fromUtf8(c.item), c.listCell);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.item << " " << c.columns << ": " << e.what();
        }
        EXPECT_TRUE(out.contains(kEscaped)) << c.item << " " << c.columns << ": " << out.toStdString();
        // No double quote at all is allowed, so this table suits only items whose own markup has
        // no attributes; 賃料, with its span class, is tested elsewhere.
        EXPECT_FALSE(out.contains(u'"') || out.contains(QStringLiteral("<i>"))) << c.item << ": " << out.toStdString();
        ++number;
    }
}

// These columns carry the office's own markup, and escaping them would show the tags as text.
TEST_F(FieldEscapingTest, HtmlColumnsStayRaw) {
    useRow(1, cols("種別=0;Webコメント=<b>駅近</b>;フリーテキスト=<i>x</i>;携帯Webコメント=<u>y</u>"));
    EXPECT_EQ(field(1, QStringLiteral("Webコメント")), QStringLiteral("<b>駅近</b>"));
    EXPECT_EQ(field(1, QStringLiteral("フリーテキスト")), QStringLiteral("<i>x</i>"));
    EXPECT_EQ(field(1, QStringLiteral("携帯Webコメント")), QStringLiteral("<u>y</u>"));
}

TEST_F(FieldEscapingTest, AttributesHoldTheirValues) {
    QVariantMap columns = cols("種別=0");
    columns.insert(QStringLiteral("物件コード"), QStringLiteral("A\"1<"));
    useRow(12, columns);
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (12, 1, 1, -1, 0, ?)"),
               {QStringLiteral("南\"東' <向き>")});
    const QString path = ImageObject().ImagePath(12, 1, 0, PublishFlag::Yes, 0);
    // ImagePath gives a full path that may hold backslashes. The application folder is cut off the
    // front and the rest is turned into a path below the test folder.
    const QString file = folder.path(path.mid(AppFolder().size()).replace(u'\\', u'/'));
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The pixels are never filled in, as only the file and the text around the image matter here.
    QImage img(10, 10, QImage::Format_RGB32);
    ASSERT_TRUE(img.save(file, "PNG"));

    EXPECT_TRUE(field(12, QStringLiteral("間取画像")).contains(QStringLiteral("title=\"南&quot;東&#39; &lt;向き&gt;\"")));
    // From here the image is wrapped in a link to the detail page, whose title is built from 物件コード
    // and no longer from the image comment.
    HpKyojyu[0].ImageLinkTarget = 1;
    // Written raw, the quote after x would close the attribute and onclick would become one of its
    // own. Escaped, it all stays inside target.
    HpKyojyu[0].DescriptionLinkTarget = QStringLiteral("x\" onclick=\"y");
    ConfigSetting.BCodeMode = 1;
    const QString link = field(12, QStringLiteral("間取画像"));
    EXPECT_TRUE(link.contains(QStringLiteral("title=\"物件コード:A&quot;1&lt;の詳細ページへ\""))) << link.toStdString();
    EXPECT_TRUE(link.contains(QStringLiteral("target=\"x&quot; onclick=&quot;y\"")));
}

TEST_F(FieldEscapingTest, YoutubeIdStaysInsideItsAddress) {
    QVariantMap columns = cols("種別=0");
    // Percent-encoded as part of the address: the quote becomes %22, the blank %20 and = becomes
    // %3D, in the href and in the visible text alike.
    columns.insert(QStringLiteral("YoutubeID"), QStringLiteral("x\" onmouseover=y"));
    useRow(1, columns);
    const QString out = field(1, QStringLiteral("YoutubeURL"));
    EXPECT_EQ(out, QStringLiteral("<a href=\"https://www.youtube.com/watch?v=x%22%20onmouseover%3Dy\" target=\"_blank\">"
                                  "https://www.youtube.com/watch?v=x%22%20onmouseover%3Dy</a>"));
}

TEST_F(FieldEscapingTest, SettingsTextsAreEscaped) {
    // The amounts are 0, so the settings' replacement texts are shown instead of figures.
    useRow(1, cols("種別=0;賃料=0;坪賃料=0;礼金=0;礼金単位=ヶ月"));
    ConfigSetting.ChangingChinryo = QStringLiteral("<相談>");
    ConfigSetting.ChangingTuboChinryo = QStringLiteral("&応相談");
    ConfigSetting.intReikinZero = 1;
    ConfigSetting.strReikinZero = QStringLiteral("\"無\"");
    // Only the setting's text is escaped; the span around it is the renderer's own markup and
    // stays.
    EXPECT_EQ(field(1, QStringLiteral("賃料")), QStringLiteral("<span class=\"yachin\">&lt;相談&gt;</span>"));
    EXPECT_EQ(field(1, QStringLiteral("坪賃料")), QStringLiteral("&amp;応相談"));
    // The replacement text takes the place of the amount alone, so the unit ヶ月 still follows it.
    EXPECT_EQ(field(1, QStringLiteral("礼金")), QStringLiteral("&quot;無&quot;ヶ月"));
    Html::Run().BuildingRange.MIN間取番号 = QStringLiteral("<1K>");
    EXPECT_EQ(field(1, QStringLiteral("間取(棟)")), QStringLiteral("&lt;1K&gt;"));
}

} // namespace
