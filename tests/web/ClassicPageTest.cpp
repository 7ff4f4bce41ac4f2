// The classic detail page: the golden residential page byte for byte, and the
// variants of its head, table, pictures, links and footer as a table of cases.
#include <gtest/gtest.h>

#include <functional>

#include "ClassicFixture.h"
#include <QUrl>

#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "BuildFolders.h"

namespace {

using namespace WebTest;

// Generates classic detail pages from database rows and settings, then checks the text of the
// written files. addFlat publishes property 1234, a test or table case adjusts rows, settings and
// image files, and Html::MakeDat writes the pages: with an empty number it runs over the listing
// table, with a number it writes one test page and returns its path. Settings and run state are
// globals shared by the cases, so the variant table rebuilds the fixture before each one. Links
// are expected relative to the folder of the page that holds them.
class ClassicPageTest : public ClassicFixture {
public:
    // The cases of the variant table set the fixture up through these.
    using DetailFixture::relative;
    using WebFixture::db;
    using WebFixture::touch;

protected:
    // Publishes a kind 0 flat with enough columns to fill title, heading and item table. Entries
    // of more replace defaults of the same key, as QVariantMap::insert overwrites, and add the
    // rest.
    void addFlat(qint64 number = 1234, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("種目コード"), QStringLiteral("00")},
                      {QStringLiteral("沿線"), QStringLiteral("山手線")},
                      {QStringLiteral("駅名"), QStringLiteral("渋谷")},
                      {QStringLiteral("タイプ"), QStringLiteral("MS")},
                      {QStringLiteral("住所1"), QStringLiteral("東京都渋谷区")},
                      {QStringLiteral("賃料"), 85000},
                      {QStringLiteral("物件コード"), QStringLiteral("A-77")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addPublished(number, 0, 0, c);
    }
    static QString goldenPath() {
        return QStringLiteral(Q5TAV_TESTS_DIR "/web/golden/classic_residential.html");
    }
};

// Compares raw bytes, so a change in encoding, line ends or blanks fails as well as a change in
// wording. The text checks after it name the parts that matter and still apply when the golden
// file has just been rewritten.
TEST_F(ClassicPageTest, ResidentialPageEqualsTheGoldenFile) {
    addFlat();
    Html::MakeDat(0, QString(), false);
    const QByteArray bytes = fileBytes(QStringLiteral("Html/syousai/0/1234ssi.html"));
    // With this variable set, the page just generated becomes the golden file and the comparison
    // below passes by construction. Inspect the difference in the golden file before keeping it.
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        // The block scope matters: the QFile destructor closes and flushes the file before it is
        // opened again for reading.
        QFile out(goldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile golden(goldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE html PUBLIC"));
    const QString text = TextCodec::fromCp932(bytes);
    EXPECT_TRUE(
        text.contains(QStringLiteral("<title>賃貸物件詳細情報｜No.1234 山手線 渋谷 マンション</title>\r\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("      <h1>山手線 渋谷の マンション 賃貸物件詳細情報</h1>\r\n")));
    // Head order: metadata, viewer, style sheets, scripts, title.
    const QStringList order{QStringLiteral("name=\"keywords\""), QStringLiteral("name=\"description\""),
                            QStringLiteral("css/lightbox.css"),  QStringLiteral("js/litebox-1.0_s.js"),
                            QStringLiteral("k_description.css"), QStringLiteral("koushinyotei.js"),
                            QStringLiteral("<title>"),           QStringLiteral("</head>")};
    // Each search starts at the previous hit, so a part that is missing gives -1 and a part that
    // only occurs earlier is not found; both fail the comparison with at.
    qsizetype at = 0;
    for (const QString& part : order) {
        const qsizetype next = text.indexOf(part, at);
        EXPECT_GT(next, at) << part.toStdString();
        at = next;
    }
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

// One row of the variant table: a change to the fixture and what one page must and must not
// contain afterwards. setUp runs once the fixture has been reset and flat 1234 exists, and before
// the pages are generated.
struct Variant {
    const char* name;
    std::function<void(ClassicPageTest&)> setUp;
    QString page;        // relative path of the page checked
    QStringList present; // parts the page holds
    QStringList absent;  // parts it must not hold
};

// Each case starts from the same flat and default settings and changes only what its name says. To
// add one, put all its changes into setUp; nothing carries over from the case before it.
TEST_F(ClassicPageTest, Variants) {
    const QString pub = QStringLiteral("Html/syousai/0/1234ssi.html");
    const QString mail = QStringLiteral("Html/mail/syousai/0/1234ssi.html");
    const QString member = QStringLiteral("Html/kaiin/syousai/0/1234ssi.html");
    const auto withMap = [](ClassicPageTest& t, bool memberOnly) {
        t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 沿線番号=10, 駅番号=1 WHERE 物件番号=1234"));
        t.db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) "
                                    "VALUES (10,1,True,True,True)"));
        t.db.execute(
            QStringLiteral(
                "INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (1234, 35.6, 139.7, ?)"),
            {memberOnly});
        // The coordinates alone are not the whole setup: these run and page settings belong to the
        // map cases too, and the reset before each case puts them back.
        Html::Run().MapInUse = 1;
        HpGeneralSetting.ShowDetailsMap = 1;
        HpKyojyu[0].PicMake = 4;
        HpKyojyu[1].PicMake = 4;
    };
    // Sets 公開オプション for the flat; the mail page case uses it with 1.
    const auto option = [](ClassicPageTest& t, int value) {
        t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 公開オプション=? WHERE 物件番号=1234"), {value});
    };
    // Adds a photo record and creates its image file at the path ImageObject gives, so record and
    // file agree. The comment goes into both the long and the short comment column, so a caption
    // is there whichever one is read.
    const auto photo = [](ClassicPageTest& t, int order, bool memberOnly,
                          const QString& comment = QString()) {
        t.db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, "
                                    "コメント, 簡易コメント) VALUES (1234, 2, ?, 1, ?, ?, ?)"),
                     {order, memberOnly ? 1 : 0, comment, comment});
        // Photo orders map to image slots with a gap: orders 1 to 5 give slots 4 to 8, and order 6
        // continues at 13. Order 1 thus becomes 1234p4.jpg, the name the photo case looks for, and
        // orders 2 and 3 become p5 and p6.
        const int slot = order <= 5 ? order + 3 : order + 7;
        t.touch(t.relative(ImageObject().ImagePath(1234, slot, 0, PublishFlag::Yes, memberOnly ? 1 : 0)));
    };
    // The database record is the same for both kinds; the file found on disk decides. A gopano
    // folder gives the panorama link, a pa.mp4 file the movie link.
    const auto movie = [](ClassicPageTest& t, bool panorama) {
        t.db.execute(QStringLiteral(
            "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 5, 1, 1, 0)"));
        if (panorama)
            t.touch(QStringLiteral("Html/a/1234gopano/gopano.html"));
        else
            t.touch(QStringLiteral("Html/a/1234pa.mp4"));
    };
    // The body tag shows whether a page carries a map: only with one does it call initialize() on
    // load and GUnload() on unload.
    const QString mapBody =
        QStringLiteral("<body onload=\"initLightbox();initialize()\" onunload=\"GUnload()\">");
    const QString plainBody = QStringLiteral("<body onload=\"initLightbox()\">");
    const QString closeLink = QStringLiteral("javascript:window.close()");

    // Relative links follow the depth of the page. From Html/syousai/0 two steps up reach Html,
    // while the mail and member copies lie one folder deeper and need three. The top page link
    // goes one step further, above Html. The _top and _Top cases show that the link target is
    // compared with regard to case: only the exact _top removes the close link.
    const Variant cases[] = {
        {"mail page",
         [&](ClassicPageTest& t) {
             // The map is set up here as well, yet the mail page must not offer the link to the
             // property's place. AddTagCssS adds the extra style sheet, which the public case
             // below expects to be absent without it.
             option(t, 1);
             withMap(t, false);
             HpKyojyu[0].AddTagCssS = 1;
         },
         mail,
         {QStringLiteral("option/js/litebox-1.0_s-kaiin.js"),
          QStringLiteral("href=\"../../../syousai/k_description.css\""),
          QStringLiteral("href=\"../../../option/normal_kyojyu_description_page.css\""),
          QStringLiteral("<a href=\"../../../../\" target=\"_top\" title=\"トップページへ\">")},
         {QStringLiteral("この物件の場所を確認")}},
        {"public page with the map back-link",
         [&](ClassicPageTest& t) { withMap(t, false); },
         pub,
         {QStringLiteral("option/js/litebox-1.0_s.js"), QStringLiteral("href=\"../k_description.css\""),
          QStringLiteral("<a href=\"../../../\" target=\"_top\""),
          QStringLiteral("          <a href=\"../../10-1s-gl.html#1234\""), mapBody,
          QStringLiteral("<td class=\"shopics\" align=\"center\" colspan=\"3\">"),
          // an empty line follows the map block
          QStringLiteral("        </tr>\r\n\r\n          <tr>\r\n            <td colspan=\"4\" class=\"notice\">")},
         {QStringLiteral("normal_kyojyu_description_page.css")}},
        {"members-only map on the public page and its member copy",
         [&](ClassicPageTest& t) { withMap(t, true); },
         pub,
         {plainBody},
         {mapBody, QStringLiteral("map_canvas")}},
        {"members-only map on the member copy",
         [&](ClassicPageTest& t) {
             // Same data as the case before, but the member copy is read: a members-only map
             // appears here with its script calls, while the public page has neither.
             withMap(t, true);
             HpGeneralSetting.AttestMode = 1;
         },
         member,
         {mapBody, QStringLiteral("map_canvas"), QStringLiteral("href=\"../k_kaiin_description.css\""),
          QStringLiteral("<a href=\"../../../../\" target=\"_top\"")},
         {}},
        {"no top link",
         [](ClassicPageTest&) { HpGeneralSetting.TopPageLink = 1; },
         pub,
         {QStringLiteral(
             "        <div class=\"syousai-menu\">\r\n        <a href=\"javascript:window.close()\"")},
         {QStringLiteral("トップページへ")}},
        {"close link for a list target _top",
         [](ClassicPageTest&) { HpKyojyu[0].DescriptionLinkTarget = QStringLiteral("_top"); },
         pub,
         {},
         {closeLink}},
        {"close link for a target differing in case",
         [](ClassicPageTest&) { HpKyojyu[0].DescriptionLinkTarget = QStringLiteral("_Top"); },
         pub,
         {closeLink},
         {}},
        {"inquiry form with the display number",
         [](ClassicPageTest&) {
             // The form sends the display number, which is AddText followed by the property
             // number, R1234. The page title uses the same prefixed number.
             HpGeneralSetting.ToiawaseForm = 1;
             HpGeneralSetting.ToiawaseURL = QStringLiteral("https://form.example/inq");
             ConfigSetting.AddText = QStringLiteral("R");
         },
         pub,
         {QStringLiteral("name=\"forminq\""), QStringLiteral("name=\"number\" value=\"R1234\""),
          QStringLiteral("<title>賃貸物件詳細情報｜No.R1234 山手線 渋谷 マンション</title>")},
         {}},
        {"inquiry form with the property code",
         [](ClassicPageTest&) {
             // ToiawaseNo 1 makes the form send the property code instead; A-77 comes from
             // addFlat.
             HpGeneralSetting.ToiawaseForm = 1;
             HpGeneralSetting.ToiawaseNo = 1;
         },
         pub,
         {QStringLiteral("name=\"number\" value=\"A-77\"")},
         {}},
        {"mail contact by code",
         [](ClassicPageTest&) {
             // BCodeMode 1 puts the property code in place of the number in both the mail subject
             // and the title. The rest of the subject is percent-encoded from CP932 bytes, the
             // encoding of the page, not from UTF-8.
             HpGeneralSetting.ToiawaseMA = QStringLiteral("info@example.jp");
             ConfigSetting.BCodeMode = 1;
         },
         pub,
         {QStringLiteral("mailto:info@example.jp?Subject=A-77%82%cc"),
          QStringLiteral("<title>賃貸物件詳細情報｜物件コード.A-77 山手線 渋谷 マンション</title>")},
         {}},
        {"no contact",
         [](ClassicPageTest&) { HpGeneralSetting.Toiawase = 1; },
         pub,
         {QStringLiteral("  </div>\r\n\r\n      </div>\r\n")},
         {QStringLiteral("class=\"contact\"")}},
        {"wish registration and mail",
         [](ClassicPageTest&) {
             // Value 3 shows the mail contact and the registration link together, where 1 in the
             // case above removes the contact block. The address starts with a slash but is
             // written relative to the page, as ../../wish.html.
             HpGeneralSetting.Toiawase = 3;
             HpKyojyu[0].Touroku.Address = QStringLiteral("/wish.html");
         },
         pub,
         {QStringLiteral("mailto:"),
          QStringLiteral("<a href=\"../../wish.html\" target=\"_blank\">希望条件登録フォームへ</a>")},
         {}},
        {"under negotiation",
         [](ClassicPageTest& t) {
             // 物件分類 1 adds the notice between the page head and the contents block, so its
             // position is checked together with its text.
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=1 WHERE 物件番号=1234"));
         },
         pub,
         {QStringLiteral("  <div>\r\n    <span class=\"yachin\">只今商談中の物件です。</span>\r\n  "
                         "</div>\r\n  <div id=\"contents\">")},
         {}},
        {"item pairs: an empty field makes the row before it full width",
         [](ClassicPageTest&) {
             // Labels and fields are two comma lists matched by position, so both need the same
             // number of entries. The third field is empty: its label 空 is not printed, and 住所
             // before it spans three columns. タイプ then starts a new row at normal width. The ㎡ in
             // a label is written as m with a superscript 2.
             Html::DetailAppearItems()[0] = {QStringLiteral("番号,住所,空,タイプ,面積㎡"),
                                             QStringLiteral("物件番号,住所1,,タイプ,面積㎡")};
         },
         pub,
         {QStringLiteral("<td class=\"shotitle\">住所</td>\r\n            <td colspan=\"3\" "
                         "class=\"shocont\">東京都渋谷区</td>\r\n          </tr>"),
          QStringLiteral("<td class=\"shotitle\">タイプ</td>\r\n            <td class=\"shocont\">"),
          QStringLiteral("<td class=\"shotitle\">面積m<sup>2</sup></td>")},
         {QStringLiteral(">空<")}},
        {"two items keep the map cell to one column",
         [&](ClassicPageTest& t) {
             // With only two items the table is narrower, so the map cell must span one column
             // instead of the three of the full item list.
             withMap(t, false);
             Html::DetailAppearItems()[0] = {QStringLiteral("番号,住所"), QStringLiteral("物件番号,住所1")};
         },
         pub,
         {QStringLiteral("<td class=\"shopics\" align=\"center\" colspan=\"1\">")},
         {}},
        {"fee and bus-stop names in place of their labels",
         [](ClassicPageTest& t) {
             // These fields take their label from the data. 諸費用1 shows the name of the fee stored
             // with order 0 and the bus-stop field shows バス停種別, both HTML-escaped. No second fee
             // exists, so 諸費用2 keeps its configured label.
             Html::DetailAppearItems()[0] = {QStringLiteral("番号,諸費用1,バス停最寄施設,諸費用2"),
                                             QStringLiteral("物件番号,諸費用1,バス停最寄施設,諸費用2")};
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET バス停種別='<停留所>' WHERE 物件番号=1234"));
             t.db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, "
                                         "諸費用額) VALUES (1234, 0, '鍵&交換', 15000)"));
         },
         pub,
         {QStringLiteral("<td class=\"shotitle\">鍵&amp;交換</td>"),
          QStringLiteral("<td class=\"shotitle\">&lt;停留所&gt;</td>"),
          QStringLiteral("<td class=\"shotitle\">諸費用2</td>")},
         {}},
        {"member-only photos withheld behind one member link",
         [&](ClassicPageTest& t) {
             // Photo 1 is public and the other two are for members. The public page links
             // 1234p4.jpg, must not mention p5 or p6 even by file name, and points to the member
             // copy of the page instead. The configured comment is escaped like other text.
             photo(t, 1, false, QStringLiteral("外観"));
             photo(t, 2, true);
             photo(t, 3, true);
             HpGeneralSetting.DescriptionComents = QStringLiteral("写真<クリック>");
         },
         pub,
         {QStringLiteral("            写真&lt;クリック&gt;\r\n"),
          QStringLiteral("            <a href=\"../../4/1234p4.jpg\" rel=\"lightbox[1234]\" title=\"外観\""),
          QStringLiteral("<div style=\"color: black;\">&nbsp;外観</div>"),
          QStringLiteral("            <a href=\"../../kaiin/syousai/0/1234ssi.html\" title=\"\" "
                         "target=\"_top\"><img src=\"../../option/toKaiin.gif\" "
                         "border=\"0\" alt=\"会員のみ閲覧可能\" /></a>")},
         {QStringLiteral("1234p5.jpg"), QStringLiteral("1234p6.jpg")}},
        {"photo captions hidden",
         [&](ClassicPageTest& t) {
             // The photo has a caption in the database, yet neither the caption line nor the
             // link's title may show it.
             HpGeneralSetting.VisiblePhotoComment = 1;
             photo(t, 1, false, QStringLiteral("外観"));
         },
         pub,
         {QStringLiteral("title=\"\" target=\"_blank\"")},
         {QStringLiteral("color: black"), QStringLiteral("外観")}},
        {"movie row",
         [&](ClassicPageTest& t) { movie(t, false); },
         pub,
         {QStringLiteral("<td class=\"shotitle\">詳細</td>"),
          QStringLiteral("              <a href=\"../../a/1234pa.mp4\"><img "
                         "src=\"../../option/animovie.gif\" height=\"60\"")},
         {}},
        {"panorama row",
         [&](ClassicPageTest& t) { movie(t, true); },
         pub,
         {QStringLiteral("              <a href=\"../../a/1234gopano/gopano.html\" target=\"_blank\"><img "
                         "src=\"../../option/home360.gif\"")},
         {}},
        {"video row",
         [](ClassicPageTest& t) {
             // The video needs both the setting and an id on the property; the next case stores
             // the id alone and must get no iframe.
             HpGeneralSetting.YoutubeUse = 1;
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET YoutubeID='abc_1' WHERE 物件番号=1234"));
         },
         pub,
         {QStringLiteral(
             "<td class=\"shotitle\">動画</td>\r\n            <td colspan=\"3\" class=\"shopics\">\r\n       "
             "       <iframe width=\"420\" "
             "height=\"315\" src=\"https://www.youtube.com/embed/abc_1?rel=0&wmode=transparent\"")},
         {}},
        {"video off with an id",
         [](ClassicPageTest& t) {
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET YoutubeID='abc_1' WHERE 物件番号=1234"));
         },
         pub,
         {},
         {QStringLiteral("iframe")}},
        {"configured link 2 and featured links",
         [](ClassicPageTest& t) {
             // Index 1 is the second configured link. Title, address and comment are escaped, and
             // target 0 opens a new window. The first link has a title but no address, so it must
             // not appear.
             HpPageSetting& s = HpKyojyu[0];
             s.LinkTitle[1] = QStringLiteral("周辺<情報>");
             s.LinkAddress[1] = QStringLiteral("https://example.jp/?a=1&b=2");
             s.LinkComents[1] = QStringLiteral("A&B");
             s.LinkTarget[1] = 0;
             s.LinkTitle[0] = QStringLiteral("片方だけ");
             ConfigSetting.Tokusen[0].Items = {
                 TokuItem{1, QStringLiteral("ペット可"), QStringLiteral("pet"), true}};
             // The first character of the code flags the first entry of the cached list set above.
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 特選コード='1' WHERE 物件番号=1234"));
         },
         pub,
         {QStringLiteral("    <ul class=\"select-link\">\r\n      <li><a "
                         "href=\"https://example.jp/?a=1&amp;b=2\" target=\"_blank\" "
                         "title=\"周辺&lt;情報&gt;\">周辺&lt;情報&gt;</a></li>\r\n      <li>A&amp;B</li>\r\n "
                         "   </ul>\r\n    <hr />\r\n"
                         "    ■カテゴリから検索■<br />\r\n    <a href=\"../../pet.html\""),
          QStringLiteral("  <div id=\"link-list\">\r\n")},
         {QStringLiteral("片方だけ")}},
        {"link texts keep their blanks; a title of blanks alone gives no link",
         [](ClassicPageTest&) {
             // The first title consists of a full-width and an ordinary blank and counts as empty,
             // so its address is not linked. The second link keeps leading and trailing blanks in
             // title, address and comment, so trimming may serve the emptiness test only.
             HpPageSetting& s = HpKyojyu[0];
             s.LinkTitle[0] = QStringLiteral("　 ");
             s.LinkAddress[0] = QStringLiteral("blank.html");
             s.LinkTitle[1] = QStringLiteral(" 周辺　");
             s.LinkAddress[1] = QStringLiteral(" guide.html");
             s.LinkComents[1] = QStringLiteral("　徒歩5分 ");
             s.LinkTarget[1] = 0;
         },
         pub,
         {QStringLiteral("      <li><a href=\" guide.html\" target=\"_blank\" title=\" 周辺　\"> 周辺　</a></li>\r\n"
                         "      <li>　徒歩5分 </li>\r\n")},
         {QStringLiteral("blank.html")}},
        {"company block",
         [](ClassicPageTest&) {
             // A licence text is set in all three company cases. CompanyOn 1 prints the block with
             // it, 2 prints the block without it, and the default prints neither block nor footer.
             HpGeneralSetting.CompanyOn = 1;
             ConfigSetting.License = QStringLiteral("東京都知事(1)第1号");
         },
         pub,
         {QStringLiteral("company-syousai-table"), QStringLiteral("東京都知事(1)第1号")},
         {}},
        {"company block without licence lines",
         [](ClassicPageTest&) {
             HpGeneralSetting.CompanyOn = 2;
             ConfigSetting.License = QStringLiteral("東京都知事(1)第1号");
         },
         pub,
         {QStringLiteral("company-syousai-table")},
         {QStringLiteral("東京都知事(1)第1号")}},
        {"no company block",
         [](ClassicPageTest&) { ConfigSetting.License = QStringLiteral("東京都知事(1)第1号"); },
         pub,
         {QStringLiteral("  <div class=\"description\">\r\n  </div>\r\n</div>\r\n</body>\r\n</html>\r\n")},
         {QStringLiteral("footer")}},
    };
    for (const Variant& v : cases) {
        SCOPED_TRACE(v.name);
        // The test framework sets the fixture up once per test, not once per case. Tearing down
        // first and setting up again gives each case fresh settings and keeps the calls paired
        // with the framework's own at both ends.
        TearDown();
        SetUp();
        // Empties the tables the cases write to, so no record of an earlier case can show up on
        // this page.
        for (const char* table :
             {"T_取扱物件", "緯度経度マスタ", "画像マスタ", "駅名マスタ", "T_取扱物件諸費用"})
            db.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        // Removes the pages and image files of the previous case. A leftover page could otherwise
        // be read in place of one this run failed to write.
        QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
        // Must come before v.setUp, whose UPDATE statements would match no row without the flat.
        addFlat();
        v.setUp(*this);
        QString text;
        try {
            text = runPage(v.page);
        } catch (const std::exception& e) {
            // A case that throws is recorded and skipped so that the rest of the table still runs.
            // An empty page, by contrast, ends the whole test at the assertion below.
            ADD_FAILURE() << e.what();
            continue;
        }
        ASSERT_FALSE(text.isEmpty()) << v.page.toStdString();
        for (const QString& part : v.present)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n---\n" << text.toStdString();
        for (const QString& part : v.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();
        // Holds for every variant: a block that is switched on or off must take its opening and
        // closing tags with it.
        EXPECT_EQ(occurrences(text, QStringLiteral("<div")), occurrences(text, QStringLiteral("</div>")));
    }
}

// Covers how kind, item code, line, station and type combine. A station equal to the line is
// printed once. Type codes are spelled out, MS as マンション, while 平置 stays as it is. Without line and
// station the heading begins with a blank.
TEST_F(ClassicPageTest, TitleAndHeadingByKindTypeAndEditionWord) {
    const struct {
        int kind;
        // One flag per item name of the kind. For kind 1 the fixture names them 店舗 and 事務所, so 11
        // puts both into the title, 01 only 事務所 and 00 neither.
        const char* code;
        const char* line;
        const char* station;
        const char* type;
        // Value 1 takes the word 賃貸 out of title and heading. The parking heading has no such
        // word, so there only the title changes.
        int noEditionWord;
        const char* file;
        const char* title;
        const char* h1;
    } cases[] = {
        {0, "00", "山手線", "渋谷", "", 0, "1234ssi.html", "賃貸物件詳細情報｜No.1234 山手線 渋谷 ",
         "山手線 渋谷の 賃貸物件詳細情報"},
        {0, "00", "山手線", "渋谷", "MS", 1, "1234ssi.html", "物件詳細情報｜No.1234 山手線 渋谷 マンション",
         "山手線 渋谷の 物件詳細情報"},
        {0, "00", "", "", "AP", 0, "1234ssi.html", "賃貸物件詳細情報｜No.1234 アパート",
         " アパート 賃貸物件詳細情報"},
        {0, "00", "山手線", "山手線", "MS", 0, "1234ssi.html", "賃貸物件詳細情報｜No.1234 山手線 マンション",
         "山手線の マンション 賃貸物件詳細情報"},
        {1, "00", "山手線", "渋谷", "", 0, "1234dat.html", "物件詳細情報｜No.1234 山手線 渋谷 ",
         "山手線 渋谷の 物件詳細情報"},
        {1, "11", "山手線", "渋谷", "", 1, "1234dat.html", "店舗・事務所物件詳細情報｜No.1234 山手線 渋谷 ",
         "山手線 渋谷の 物件詳細情報"},
        {1, "01", "山手線", "渋谷", "店・事", 0, "1234dat.html",
         "事務所物件詳細情報｜No.1234 山手線 渋谷 店舗・事務所",
         "山手線 渋谷の 店舗・事務所 賃貸物件詳細情報"},
        {2, "00", "山手線", "渋谷", "平置", 0, "1234dat.html",
         "賃貸駐車場物件詳細情報｜No.1234 山手線 渋谷 平置", "山手線 渋谷の 平置 駐車場詳細情報"},
        {2, "00", "", "", "平置", 1, "1234dat.html", "駐車場物件詳細情報｜No.1234 平置",
         " 平置 駐車場詳細情報"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The table must hold only this case's property, because number 1234 is used again each
        // time.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addPublished(1234, c.kind, 0,
                     {{QStringLiteral("種目コード"), QString::fromUtf8(c.code)},
                      {QStringLiteral("沿線"), QString::fromUtf8(c.line)},
                      {QStringLiteral("駅名"), QString::fromUtf8(c.station)},
                      {QStringLiteral("タイプ"), QString::fromUtf8(c.type)}});
        HpGeneralSetting.DeleteEditionName = std::int16_t(c.noEditionWord);
        // The test page takes the edition word from the settings.
        const QString text =
            TextCodec::fromCp932(fileBytes(relative(Html::MakeDat(0, QStringLiteral("1234"), false))));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>") + QString::fromUtf8(c.title) +
                                  QStringLiteral("</title>\r\n")))
            << text.left(1200).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("      <h1>") + QString::fromUtf8(c.h1) +
                                  QStringLiteral("</h1>\r\n")));
        // With a number given, the result goes to the fixed test page HpUpTest.html whatever the
        // kind, and the returned path says so.
        EXPECT_TRUE(relative(Html::MakeDat(0, QStringLiteral("1234"), false))
                        .endsWith(QStringLiteral("/HpUpTest.html")));
    }
}

// The test page links the featured categories as the table holds them, not as the
// settings read them at the start (another PC may have changed them since).
TEST_F(ClassicPageTest, TestPageTakesTheFeaturedCategoriesFromTheTable) {
    // The cached categories are deliberately out of date: their second entry is 隠し. If the page
    // were built from them, code 01 would link hidden.html.
    ConfigSetting.Tokusen[0].Items = {TokuItem{0, QStringLiteral("古い名前"), QStringLiteral("old"), true},
                                      TokuItem{1, QStringLiteral("隠し"), QStringLiteral("hidden"), true}};
    for (const char* values : {"0, 0, 'ペット可', 'pet', True, 1", "0, 1, '隠し', 'hidden', False, 0"})
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (")
                   + QString::fromUtf8(values) + u')');
    db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
    // The second character is set, so the property belongs to the second category in display
    // order. The hidden one has order 0 and comes first: it keeps its position in the code
    // although it is not shown.
    addPublished(1234, 0, 0, {{QStringLiteral("特選コード"), QStringLiteral("01")}});
    const QString text = TextCodec::fromCp932(fileBytes(relative(Html::MakeDat(0, QStringLiteral("1234"), false))));
    // In 表示順番 order the second position is ペット可.
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"../../pet.html\" title=\"ペット可で検索\">ペット可</a>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("古い名前")));
    EXPECT_FALSE(text.contains(QStringLiteral("hidden.html")));
}

// A featured category is linked by the page name its list is written under: a name two
// categories share takes a "tokusen" name of the run, as does a lone empty one, and a
// line break is no part of it.
TEST_F(ClassicPageTest, FeaturedLinksNameThePagesTheFeaturedListsWrite) {
    // In the first case both rows are called toku, so the first takes tokusen301 and the second
    // tokusen302. In the next, pet keeps its name and uses no number, so the empty name gets 301.
    // A name that is unique once its line break is removed stays as it is.
    const struct {
        const char* first;   // ファイル名 of the first category
        const char* second;  // ... of the second, which the property belongs to
        const char* page;
    } cases[] = {{"toku", "toku", "tokusen302"}, {"pet", "", "tokusen301"}, {"pet", "new\r\nhome", "newhome"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
        // The loop index serves as category number and display order, which ties the second row to
        // the second character of the code used below.
        for (int k = 0; k < 2; ++k)
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                                      "VALUES (0, ?, ?, ?, True, ?)"),
                       {k, k == 0 ? QStringLiteral("一番目") : QStringLiteral("二番目"),
                        QString::fromUtf8(k == 0 ? c.first : c.second), k});
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addPublished(1234, 0, 0, {{QStringLiteral("特選コード"), QStringLiteral("01")}});
        const QString text = TextCodec::fromCp932(fileBytes(relative(Html::MakeDat(0, QStringLiteral("1234"), false))));
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"../../") + QString::fromUtf8(c.page)
                                  + QStringLiteral(".html\" title=\"二番目で検索\">二番目</a>")))
            << text.toStdString();
    }
}

TEST_F(ClassicPageTest, LocalPanoramaOpensFromTheUsersWorkFolder) {
    // Must be set before the page is made, since the user name is part of the work folder's name:
    // sato gives satokelto.
    AppEnv::setUserName(QStringLiteral("sato"));
    addFlat(1234, {{QStringLiteral("物件分類"), 0}});
    db.execute(QStringLiteral(
        "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 5, 1, 1, 0)"));
    touch(QStringLiteral("Html/a/1234gopano/gopano.html"));
    // The third argument is true here, unlike in the other tests. The panorama link then becomes
    // an absolute file URL into the work folder instead of the relative ../../a/1234gopano path of
    // the published page.
    const QString path = Html::MakeDat(0, QStringLiteral("1234"), true);
    const QString text = TextCodec::fromCp932(fileBytes(relative(path)));
    // Builds the expected link from the same application folder and native path form. Full
    // encoding matters because the folder may contain blanks or other characters that a URL has to
    // escape.
    const QString url =
        QUrl::fromLocalFile(
            AppEnv::nativePath(AppFolder() + QStringLiteral("workgopano\\satokelto\\gopano.html")))
            .toString(QUrl::FullyEncoded);
    EXPECT_TRUE(url.startsWith(QStringLiteral("file:///")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"") + url +
                              QStringLiteral("\" target=\"_blank\"><img src=\"../../option/home360.gif\"")))
        << text.toStdString();
    // Puts the name back for the tests that follow, as it is set through AppEnv and not held by
    // this fixture.
    AppEnv::setUserName(QString());
}

// A run that fails midway must not damage what is already published: the page may replace the old
// file only once its text is complete.
TEST_F(ClassicPageTest, FailedPageLeavesThePreviousOne) {
    addFlat();
    // Stands in for an earlier result at the very path this run would write.
    touch(QStringLiteral("Html/syousai/0/1234ssi.html"), "old page");
    Html::DetailAppearItems()[0] = {QStringLiteral("番号"),
                                    QStringLiteral("物件番号,住所1")}; // fewer labels than fields
    // The second field has no label, so building the item table throws. The exception has to reach
    // the caller of MakeDat, and the next line then checks that the old bytes are unchanged.
    EXPECT_THROW(Html::MakeDat(0, QString(), false), VbError);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/1234ssi.html")), QByteArray("old page"));
}

} // namespace
