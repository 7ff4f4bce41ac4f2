// The rows of a design preview's station list page: ordinary rows in both layouts, the
// icons of the editor, and the restricted properties as notice rows or rows of their own.
#include <gtest/gtest.h>

#include <QFile>

#include "WebFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/text/TextCodec.h"
#include "web/Html.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

class PreviewRows : public WebTest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html")));
        Html::ListAppearItems()[0] = {Html::AppearItems{QStringLiteral("賃料,住所"), QStringLiteral("賃料,住所1/住所2")}};
        Html::RunState& r = Html::Run();
        r.PagePathBase = folder.path(QStringLiteral("Html/PreviewEnsenList"));
        r.PageTitle = QStringLiteral("マンション物件情報");
        r.StationRun = 1;
        r.ListShown = true;
        r.ListGroup = 0;
        HpKyojyu[0].SeigenHyojiMoji = QStringLiteral(" 問合せ ");
        HpKyojyu[0].strSeigenExt = QStringLiteral(".gif ");
    }
    // Sample rows by 公開オプション and 物件分類, numbered from 1.
    void rows(const std::vector<std::pair<int, int>>& optionAndClass) {
        int no = 1;
        for (const auto& [option, cls] : optionAndClass)
            addLive(no++, QVariantMap{{QStringLiteral("公開オプション"), option}, {QStringLiteral("物件分類"), cls}});
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), ldb::RecordsetKind::Snapshot);
    }
    QStringList write(std::int16_t listMode = 2) {
        Html::MakePreviewTblHtml(HpKyojyu[0], 0, QStringLiteral("HEAD"), QStringLiteral("FOOT"), listMode);
        QFile f(folder.path(QStringLiteral("Html/PreviewEnsenList.html")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = TextCodec::fromCp932(f.readAll());
        // From the first line after the table head to the table's end.
        text = text.mid(text.indexOf(QStringLiteral("<tbody>")) + 7);
        text = text.left(text.indexOf(QStringLiteral("          </tbody>")));
        QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }
};

TEST_F(PreviewRows, OrdinaryRowsWithoutOpeningLine) {
    rows({{0, 0}, {0, 2}});
    Html::Run().PreviewReachIcon = QStringLiteral("C:/editor/reach.png");
    const QStringList lines = write();
    const QStringList expected = {
        u"          <td class=\"odd\"><span class=\"yachin\">￥X,XXXX</span></td>"_qs,
        u"          <td class=\"leftodd\">XXXXXX<br />XXXXXX</td>"_qs,
        u"          <td class=\"odd\">"_qs,
        u"            <a href=\"#\" target=\"_self\" title=\"物件番号：1の詳細ページへ\"><img src=\"option/descript.gif\"></a>"_qs,
        u"          </td>"_qs,
        u"          <td class=\"odd\">"_qs,
        u"            <a href=\"option/PreviewDummy.png\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"option/c.gif\" border=\"0\" alt=\"\" /></a>"_qs,
        u"          </td>"_qs,
        u"        </tr>"_qs,
        u"          <td class=\"even\"><span class=\"yachin\">￥X,XXXX</span></td>"_qs,
        u"          <td class=\"lefteven\">XXXXXX<br />XXXXXX</td>"_qs,
        u"          <td class=\"even\">"_qs,
        u"            <img src=\"C:/editor/reach.png\" border=\"0\" alt=\"御成約頂きました。\" />"_qs,
        u"          </td>"_qs,
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
}

TEST_F(PreviewRows, DetailFirstLinkHasNoBlankBeforeTitle) {
    rows({{0, 0}});
    HpKyojyu[0].DetailPos = 1;
    HpKyojyu[0].PicField = 1;
    const QStringList lines = write();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], u"            <a href=\"#\" target=\"_self\"title=\"物件番号：1の詳細ページへ\"><img src=\"option/descript.gif\"></a>"_qs);
}

// The Web comment's markup reaches the preview as the published list writes it.
TEST_F(PreviewRows, TheWebCommentIsWrittenAsItStands) {
    addLive(1, QVariantMap{{QStringLiteral("Webコメント"), QStringLiteral("<b>駅近</b>")}});
    Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"), ldb::RecordsetKind::Snapshot);
    const QString text = write().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("\"><b>駅近</b></td>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("&lt;b&gt;")));
}

// Which lines carry the restricted properties, by form.
TEST_F(PreviewRows, RestrictedPropertiesByForm) {
    rows({{0, 0}, {3, 0}, {0, 0}, {3, 0}, {3, 0}});
    HpKyojyu[0].SeigenSet = 1;
    HpKyojyu[0].PicField = 1;
    Html::Run().PreviewClosedIcon = QStringLiteral("C:/editor/closed.png");
    const QString notice = QStringLiteral("3件の非公開物件があります。お問い合わせください。");

    HpKyojyu[0].SeigenHyojiSet = 0;  // one notice at the top, every row opened
    QStringList lines = write();
    EXPECT_EQ(lines.filter(notice).size(), 1);
    EXPECT_EQ(lines.indexOf(QStringLiteral("        <tr>")), 0);
    EXPECT_TRUE(lines.filter(notice)[0].contains(QStringLiteral("C:/editor/closed.png")));
    EXPECT_EQ(lines.filter(QStringLiteral("        <tr>")).size(), 6);  // notice + five rows
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("<td class=\"even\"><span")));  // first row after the odd notice
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("<td class=\"odd\"><span")));   // the next written row, no gap

    HpKyojyu[0].SeigenHyojiSet = 1;  // one notice after the last row, with the settings' icon
    lines = write();
    ASSERT_EQ(lines.filter(notice).size(), 1);
    EXPECT_TRUE(lines.filter(notice)[0].contains(QStringLiteral("option/k_pic_bukken_closed.gif\">")));
    // After the last written row, though the last sample rows are restricted.
    EXPECT_GT(lines.indexOf(lines.filter(notice)[0]), lines.indexOf(lines.filter(QStringLiteral("物件番号：3の")).value(0)));
    EXPECT_EQ(lines.last(), QStringLiteral("        </tr>"));

    HpKyojyu[0].SeigenHyojiSet = 2;  // a row per restricted property
    HpKyojyu[0].SeigenHyojiMongon = QStringLiteral("非公開物件");
    HpKyojyu[0].SeigenHyojiLinkOrMail = 0;
    lines = write();
    EXPECT_EQ(lines.filter(QStringLiteral("<img src=\"C:/editor/closed.png\">非公開物件")).size(), 3);
    EXPECT_EQ(lines.filter(QStringLiteral("            <a href=\"#\" title=問合せ>")).size(), 3);
}

TEST_F(PreviewRows, ListModeOnePassesOverRepeatedRows) {
    rows({{3, 0}, {0, 0}});
    // Sample 1 (restricted) twice, as a join with two rows gives it.
    for (int order : {1, 2})
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (1, 2, ?)"), {order});
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (2, 2, 1)"));
    const auto select = [&] {
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT T_取扱物件.* FROM T_取扱物件 INNER JOIN 画像マスタ ON "
                                                          "T_取扱物件.物件番号 = 画像マスタ.物件番号 ORDER BY T_取扱物件.物件番号"),
                                           ldb::RecordsetKind::Snapshot);
    };
    HpKyojyu[0].SeigenSet = 1;
    HpKyojyu[0].PicField = 1;
    struct Case {
        std::int16_t mode;
        QString notice;
        QString ordinaryStripe;  // a passed-over row takes a stripe; a restricted one takes none
    } cases[] = {{1, QStringLiteral("1件の非公開物件"), QStringLiteral("<td class=\"odd\"><span")},
                 {2, QStringLiteral("2件の非公開物件"), QStringLiteral("<td class=\"even\"><span")}};
    for (const Case& c : cases) {
        select();
        const QString text = write(c.mode).join(u'\n');
        EXPECT_EQ(text.count(QStringLiteral("件の非公開物件")), 1) << c.mode;
        EXPECT_TRUE(text.contains(c.notice)) << c.mode;
        EXPECT_TRUE(text.contains(c.ordinaryStripe)) << c.mode;
        EXPECT_EQ(text.count(QStringLiteral("物件番号：2の")), 1) << c.mode;
    }
}

} // namespace

namespace {

// The link text of the restricted rows' contact line stands in an unquoted title: the
// whole text is that one value, whatever blanks, "=" or quotes it holds, and nothing of
// it becomes an attribute of its own.
TEST_F(PreviewRows, TheUnquotedContactTitleHoldsTheWholeText) {
    rows({{3, 0}});
    HpKyojyu[0].SeigenSet = 1;
    HpKyojyu[0].PicField = 1;
    HpKyojyu[0].SeigenHyojiSet = 2;
    HpKyojyu[0].SeigenHyojiLinkOrMail = 0;
    const struct {
        QString typed;
        QString written;
    } cases[] = {
        {u"問合せ"_qs, u"問合せ"_qs},
        {u"お問い合わせ はこちら"_qs, u"お問い合わせ&#32;はこちら"_qs},
        {u"x onmouseover=alert(1)"_qs, u"x&#32;onmouseover&#61;alert(1)"_qs},
        {u"\"a\" 'b' <c>"_qs, u"&quot;a&quot;&#32;&#39;b&#39;&#32;&lt;c&gt;"_qs},
        {u"tab\there`"_qs, u"tab&#9;here&#96;"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        HpKyojyu[0].SeigenHyojiMoji = c.typed;
        const QStringList lines = write();
        const QStringList links = lines.filter(u"            <a href=\"#\" title="_qs);
        ASSERT_EQ(links.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_EQ(links[0], u"            <a href=\"#\" title="_qs + c.written + u'>');
    }
}

} // namespace
