// The template detail page: the template each page gets, the keys of the head,
// contact, navigation, mail and map, the picture blocks, the later keys, escaping, the
// page kept on an error and the test page.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "core/shellkt/mShellKt_masters.h"
#include "web/IHpSiteGenerators.h"
#include "ClassicFixture.h"
#include "core/log/cLogger2.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "platform/text/HtmlEscape.h"
#include "web/detail/Html_detail_private.h"

namespace {

using namespace WebTest;

// The index is the template slot, twice the kind plus one for the non-public version: kind 0 has
// slots 0 and 1, kind 1 has 2 and 3, kind 2 has 4 and 5. The order must match
// Html::DetailTemplateFile.
const char16_t* const kSlots[6] = {u"KN", u"KS", u"ZN", u"ZS", u"PN", u"PS"};

// The using declarations and the public helpers serve the case tables. Their functions get the
// fixture as a TemplatePageTest reference, and C++ does not let a derived test class reach
// protected members through a reference to its base.
class TemplatePageTest : public ClassicFixture {
public:
    using DetailFixture::relative;
    using WebFixture::db;
    using WebFixture::touch;

protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        Html::SetDetailPageBuilder(1, {});
        // Design 1 selects the template page; with 0 the same MakeDat call builds the classic
        // page, as the test with both designs shows. The address below is the one the mail script
        // is expected to use.
        HpGeneralSetting.Design = 1;
        ConfigSetting.Email = QStringLiteral("info@example.jp");
    }

public:
    // A fresh case inside one test: settings and run state anew, no rows, no pages.
    void reset() {
        // Running the fixture's own steps again lets a table of cases live in one test without
        // settings leaking from one case to the next. Templates and rows have to be laid out after
        // this call.
        TearDown();
        SetUp();
        // The rows are deleted by hand so that pictures, positions and stations of an earlier case
        // cannot reach the next page. Other tables, such as 特選マスタ, are not cleared here.
        for (const char* table : {"T_取扱物件", "画像マスタ", "緯度経度マスタ", "駅名マスタ"})
            db.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
    }
    // The same template for all six pages, or one per page when "%SLOT%" is in it.
    void templates(const QString& text) {
        // The text is copied for each slot, since replacing the mark in the original would leave
        // nothing to replace from the second slot on.
        for (int slot = 0; slot < 6; ++slot) {
            QString t = text;
            t.replace(QStringLiteral("%SLOT%"), QString::fromUtf16(kSlots[slot]));
            // Templates are stored in CP932. The file name comes with backslashes and is turned
            // round for touch.
            touch(Html::DetailTemplateFile(slot).replace(u'\\', u'/'), TextCodec::toCp932(t));
        }
    }
    // The defaults supply what the expected titles are made of: number 1234, 山手線, 渋谷 and type MS,
    // which the page shows as マンション. Kind 0 gives a page ending in ssi.html, kinds 1 and 2 one
    // ending in dat.html. Option 0 publishes under Html/syousai, 1 under Html/mail and 2 under
    // Html/kaiin.
    void addFlat(qint64 number = 1234, int kind = 0, int option = 0, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("種目コード"), QStringLiteral("00")},
                      {QStringLiteral("沿線"), QStringLiteral("山手線")},
                      {QStringLiteral("駅名"), QStringLiteral("渋谷")},
                      {QStringLiteral("タイプ"), QStringLiteral("MS")},
                      {QStringLiteral("住所1"), QStringLiteral("東京都渋谷区")},
                      {QStringLiteral("物件コード"), QStringLiteral("A-77")}};
        // Inserting an existing key replaces its value, so a test can override a default column as
        // well as add new ones.
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addPublished(number, kind, option, c);
    }
    // A picture row of 1234 (種類 1 floor plan, 2 photo, 5 movie) with a JPEG of the size.
    void picture(int kind, int order, int memberOnly, const QString& comment, QSize size = QSize(8, 6)) {
        // The comment goes into both the long and the short comment column, so a case does not
        // depend on which of them a block prints.
        db.execute(
            QStringLiteral(
                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                "VALUES (1234,?,?,1,?,?,?)"),
            {kind, order, memberOnly, comment, comment});
        // Kind and order together decide the folder number, which also appears in the file name:
        // the first floor plan is 1/1234p1.jpg, the first photo 4/1234p4.jpg and the second photo
        // 5/1234p5.jpg.
        const int slot = ImageObject().PictureFolder(qint16(kind), order).toInt();
        const QString path =
            AppEnv::nativePath(ImageObject().ImagePath(1234, slot, 0, PublishFlag::Yes, memberOnly));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The image has to be a real JPEG, because the page takes height, width and margin from
        // the file. The colour has no influence.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(path, "JPEG"));
    }
    // The movie needs both a row of kind 5 and its file. A members-only movie lies in another
    // folder, which MovieFolder works out from the flag.
    void movie(int memberOnly = 0) {
        db.execute(
            QStringLiteral(
                "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 5, 1, 1, ?)"),
            {memberOnly});
        touch(relative(ImageObject().MovieFolder(0, PublishFlag::Yes, memberOnly)).replace(u'\\', u'/') +
              QStringLiteral("1234pa.mp4"));
    }
    QString page(const QString& rel = QStringLiteral("Html/syousai/0/1234ssi.html")) { return pageText(rel); }
};

TEST_F(TemplatePageTest, TemplateByKindAreaAndPublication) {
    // Both keys are slightly off, one in its case and one in the place of a blank. They must stay
    // in the page as they are, which shows that keys are matched exactly.
    templates(QStringLiteral("T=%SLOT% [[ %keywords% ]] [[ %KeyWords %]]"));
    HpGeneralSetting.AttestMode = 1;
    addFlat(1, 0, 0);
    // With AttestMode on, this row gives flat 1 a second page under Html/kaiin beside its public
    // one. The two use different templates, KN and KS.
    db.execute(
        QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (1, True)")); // a member copy
    addFlat(2, 1, 0);
    addFlat(3, 1, 1);
    addFlat(4, 2, 2);
    addFlat(5, 2, 0);
    addFlat(6, 0, 1);
    Html::MakeDat(0, QString(), false);
    // A mail page takes the same template as a member page of its kind: flat 3 gets ZS and flat 6
    // gets KS.
    const struct {
        const char* page;
        const char* slot;
    } cases[] = {{"Html/syousai/0/1ssi.html", "KN"},       {"Html/kaiin/syousai/0/1ssi.html", "KS"},
                 {"Html/syousai/0/2dat.html", "ZN"},       {"Html/mail/syousai/0/3dat.html", "ZS"},
                 {"Html/kaiin/syousai/0/4dat.html", "PS"}, {"Html/syousai/0/5dat.html", "PN"},
                 {"Html/mail/syousai/0/6ssi.html", "KS"}};
    // The template is one line without a line end. The page has that line's CR LF and one more
    // that closes the page, hence two.
    for (const auto& c : cases)
        EXPECT_EQ(pageText(QString::fromLatin1(c.page)),
                  QStringLiteral("T=") + QString::fromLatin1(c.slot) +
                      QStringLiteral(" [[ %keywords% ]] [[ %KeyWords %]]\r\n\r\n"))
            << c.page;

    // An empty template is valid input: it has no line to write, so only the closing CR LF
    // remains. The public page from the first run is overwritten with it.
    templates(QString());
    Html::MakeDat(0, QString(), false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/1ssi.html")), QByteArray("\r\n"));
}

// One case of a key test. setUp runs after the templates and flat 1234 are in place, so it can
// update that row or change settings, and the page is built afterwards. The parts in present may
// stand in any order. Cases that do not name a page use the public one of kind 0.
struct KeyCase {
    const char* name;
    std::function<void(TemplatePageTest&)> setUp;
    QStringList present;
    QStringList absent;
    QString page = QStringLiteral("Html/syousai/0/1234ssi.html");
};

TEST_F(TemplatePageTest, HeadContactNavigationMailAndMapKeys) {
    // The letters in front of the keys let a case pin a value to its place. The contact key stands
    // twice because its two results can differ. The unknown key stays in the text, and the known
    // key behind it must still be replaced.
    const QString tpl = QStringLiteral(
        "<title>[[ %Title% ]]</title><meta content=\"[[ %KeyWords% ]]\" /><meta content=\"[[ %Description% "
        "]]\" />\r\n"
        "H:[[ %次回更新予定日javafile% ]]|[[ %VostrelUTM% ]]\r\n"
        "A:[[ %問い合わせ% ]]\r\nB:[[ %問い合わせ% ]]\r\n"
        "[[ %ページ履歴リンク% ]]</div>\r\nTOP=[[ %トップページリンク% ]]\r\nL=[[ %物件一覧リンク% "
        "]]\r\nS=[[ %駅別一覧リンク% ]]\r\n"
        "M=[[ %めやす賃料リンク% ]]\r\nG=[[ %GoogleMap% ]]\r\nU=[[ %Unknown% ]] [[ %会社名% ]]");
    // The columns of the first station pair have no number, those of later pairs end in it: pair 2
    // writes 沿線番号2 and 駅番号2.
    const auto station = [](TemplatePageTest& t, int pair, int line, int stationNo) {
        const QString suffix = pair == 1 ? QString() : QString::number(pair);
        t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 沿線番号") + suffix +
                         QStringLiteral("=?, 駅番号") + suffix + QStringLiteral("=? WHERE 物件番号=1234"),
                     {line, stationNo});
        // The station also has to be marked as shown in the master table. A station number of -1
        // is stored in the flat as it is, but its master row gets 0.
        t.db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) "
                                    "VALUES (?,?,True,True,True)"),
                     {line, std::max(stationNo, 0)});
    };
    // The map block needs a latitude, a position open to the page's readers and both switches
    // below. A null latitude or a members-only position takes one of these away and leaves the
    // stub.
    const auto maps = [](TemplatePageTest& t, const QVariant& lat, bool memberOnly) {
        t.db.execute(
            QStringLiteral(
                "INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (1234, ?, 139.7, ?)"),
            {lat, memberOnly});
        Html::Run().MapInUse = 1;
        HpGeneralSetting.ShowDetailsMap = 1;
    };
    const QString top = QStringLiteral(
        "<a href=\"../../../\" title=\"トップページへ\" target=\"_top\">トップページへ</a>&nbsp;&gt;&nbsp;");
    // The stub defines both map functions with empty bodies, so a call to either from the page
    // still finds something to run. The text spans from G= to U=, so nothing else may stand
    // between the two keys.
    const QString stub =
        QStringLiteral("G=        <script type=\"text/javascript\">\r\n        //<![CDATA[\r\n"
                       "        function initialize() { }\r\n        function GUnload() { }\r\n"
                       "        //]]>\r\n        </script>\r\nU=");
    // Without a station the list and station links are empty and the breadcrumb goes straight from
    // the top page to the detail entry. With one, the same links appear twice, at their own keys
    // and inside the breadcrumb. The stub cases and the map case differ in their position row
    // alone.
    const KeyCase cases[] = {
        {"defaults: mail script at both places, no list link",
         [](TemplatePageTest&) {},
         {QStringLiteral("<title>賃貸物件詳細情報｜No.1234 山手線 渋谷 マンション</title>"),
          QStringLiteral(
              "H:<script type=\"text/javascript\" src=\"../../option/koushinyotei.js\"></script>|\r\n"),
          QStringLiteral("A:        <script language=\"Javascript\">"),
          QStringLiteral("B:        <script language=\"Javascript\">"),
          QStringLiteral("mailto:info@example.jp?Subject=%95%a8%8c%8f%94%d4%8d%86  1234%82%cc"),
          QStringLiteral("    <div id=\"breadcrumb\">") + top + QStringLiteral("物件詳細</div>"),
          QStringLiteral("TOP=../../../\r\nL=\r\nS=\r\nM=\r\nG=\r\nU=[[ %Unknown% ]] 緑町不動産")},
         {QStringLiteral("forminq"), QStringLiteral("[[ %Email% ]]")}},
        {"inquiry form: form and link first, link alone second",
         [](TemplatePageTest&) {
             // The form itself may appear once on a page, since the script addresses it by name.
             // The second contact key therefore gives a link that submits the first one's form.
             HpGeneralSetting.ToiawaseForm = 1;
             HpGeneralSetting.ToiawaseURL = QStringLiteral("https://form.example/inq");
         },
         {QStringLiteral("A:<form method=\"post\""), QStringLiteral("value=\"1234\""),
          QStringLiteral("B:<div class=\"contact\">\r\n<a href=\"#\" "
                         "onClick=\"document.forminq.request.click();\">お問い合わせ</a>")},
         {QStringLiteral("B:<form"), QStringLiteral("mailto:")}},
        {"property code mode",
         [](TemplatePageTest&) { ConfigSetting.BCodeMode = 1; },
         {QStringLiteral("<title>賃貸物件詳細情報｜物件コード.A-77 山手線 渋谷 マンション</title>"),
          QStringLiteral("Subject=%95%a8%8c%8f%83%52%81%5b%83%68 A-77%82%cc")},
         {}},
        {"next update fixed, tracking script, parking title",
         [](TemplatePageTest& t) {
             // The text "false" stands for no announced update, and the script for it disappears
             // from the head. The changed kind moves the page to 1234dat.html and alters the start
             // of the title.
             Html::Run().NextUpdateText = QStringLiteral("false");
             HpGeneralSetting.UTM = 1;
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 種別=2 WHERE 物件番号=1234"));
         },
         {QStringLiteral("H:|<script src=\"/__utm.js\" type=\"text/javascript\"></script>\r\n"),
          QStringLiteral("<title>駐車場詳細情報｜No.1234 山手線 渋谷 マンション</title>")},
         {QStringLiteral("koushinyotei")},
         QStringLiteral("Html/syousai/0/1234dat.html")},
        {"first station pair: list and station links, inside the breadcrumb too",
         [&](TemplatePageTest& t) { station(t, 1, 10, 1); },
         {QStringLiteral("    <div id=\"breadcrumb\">") + top +
              QStringLiteral("<a href=\"../../bukken.html#Train10\" title=\"居住用物件一覧へ\" "
                             "target=\"_top\">居住用物件一覧へ</a>&nbsp;&gt;&nbsp;"
                             "<a href=\"../../10-1s.html\">駅別一覧</a>&nbsp;&gt;&nbsp;物件詳細</div>"),
          QStringLiteral("S=<a href=\"../../10-1s.html\">駅別一覧</a>&nbsp;&gt;&nbsp;\r\n")},
         {}},
        {"second pair when the first station is -1; search script; page title ends the breadcrumb",
         [&](TemplatePageTest& t) {
             station(t, 1, 10, -1);
             station(t, 2, 20, 2);
             HpKyojyu[0].SearchCgi = 1;
             HpGeneralSetting.Domain = QStringLiteral("https://ex.jp");
             HpKyojyu[0].BreadcrumbDescription = 1;
         },
         {QStringLiteral("#Train20\""),
          QStringLiteral("S=<a href=\"https://ex.jp/list.cgi?soft=1&amp;member=0&amp;i=20-2s\">"),
          QStringLiteral("&nbsp;&gt;&nbsp;賃貸物件詳細情報｜No.1234 山手線 渋谷 マンション</div>")},
         {QStringLiteral("10-")}},
        {"rent guide link, quoted",
         [](TemplatePageTest&) { HpGeneralSetting.MeyasuLink = QStringLiteral("https://ex.jp/m a.html"); },
         {QStringLiteral("M=<a href=\"https://ex.jp/m a.html\"> めやす賃料について</a>")},
         {}},
        {"rent guide without its text",
         [](TemplatePageTest&) {
             // An address alone is not enough for the rent guide link; with its text empty the key
             // gives nothing.
             HpGeneralSetting.MeyasuLink = QStringLiteral("https://ex.jp/m.html");
             HpGeneralSetting.TxtAppearMeyasu.clear();
         },
         {QStringLiteral("M=\r\n")},
         {}},
        {"maps on without a latitude: the stub",
         [&](TemplatePageTest& t) { maps(t, QVariant(), false); },
         {stub},
         {}},
        {"maps on, members-only position on the public page: the stub",
         [&](TemplatePageTest& t) { maps(t, 35.6, true); },
         {stub},
         {QStringLiteral("map_canvas")}},
        {"maps on: the map block",
         [&](TemplatePageTest& t) { maps(t, 35.6, false); },
         {QStringLiteral("G=        <pre>地図</pre>"), QStringLiteral("map_canvas")},
         {QStringLiteral("function initialize() { }")}},
    };
    // The order matters: reset clears the folder and tables, then come templates and the flat, and
    // the case's own changes go last because most of them update the row of flat 1234.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        templates(tpl);
        addFlat();
        c.setUp(*this);
        Html::MakeDat(0, QString(), false);
        const QString text = page(c.page);
        for (const QString& part : c.present)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n---\n" << text.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();
    }
}

// Differs from KeyCase in that present is an ordered list: each part has to begin after the end of
// the one before it.
struct PictureCase {
    const char* name;
    std::function<void(TemplatePageTest&)> setUp;
    QString page;
    QStringList present; // in this order
    QStringList absent;
};

// The large pictures come first in the exterior block and the remaining pictures and the movie in
// the interior one. The clearing div follows in any case, also when there is no picture. What the
// reader may not see is left out and replaced by a link to the member page.
TEST_F(TemplatePageTest, PictureBlocks) {
    const QString pub = QStringLiteral("Html/syousai/0/1234ssi.html");
    const QString closing = QStringLiteral("<div style=\"clear:both;\"></div>");
    // The 50-pixel margin belongs to the interior block of the captioned layout; with comments
    // hidden the block has no style of its own.
    const QString interior50 =
        QStringLiteral("<div class=\"interior_image\" style=\"margin-top: 50px; padding-top: 5px;\">");
    // A picture is centred by half the space left in its frame. The floor plan of 50 pixels in a
    // frame of 280 gets (280 - 50) / 2 = 115. The captioned photo of 55 pixels in a frame of 255
    // gets (255 - 55) / 2 = 100. The movie icon is measured as 0 by 0 and gets half of 120, which
    // is 60.
    const PictureCase cases[] = {
        {"no rows",
         [](TemplatePageTest&) {},
         pub,
         {QStringLiteral("P=") + closing + QStringLiteral("=P")},
         {}},
        {"one floor plan",
         [](TemplatePageTest& t) { t.picture(1, 1, 0, QString(), QSize(100, 50)); },
         pub,
         {QStringLiteral(
              "P=        <div class=\"exterior_image\">\r\n          <ul class=\"exterior clearfix\">\r\n"
              "            <li class=\"layout\" Style=\"padding-bottom: 5px;\"><a "
              "href=\"../../1/1234p1.jpg\" "
              "rel=\"lightbox[1234]\" title=\"\" target=\"_blank\"><img src=\"../../1/1234p1.jpg\" "
              "alt=\"間取\" "
              "id=\"ex01_1\" title=\"間取\" style=\"margin-top: 115px; height: 50px; width: 100px;\" "
              "/></a></li>\r\n"
              "          </ul>\r\n          <!-- exterior_image -->\r\n        </div>\r\n") +
          closing + QStringLiteral("=P")},
         {QStringLiteral("interior")}},
        {"only the movie",
         [](TemplatePageTest& t) { t.movie(); },
         pub,
         {QStringLiteral("P=        <div class=\"interior_image_nobk\">\r\n          <ul "
                         "class=\"clearfix\">\r\n            <li>"),
          QStringLiteral("<a href=\"../../a/1234pa.mp4\"><img src=\"../../option/animovie.gif\" "
                         "style=\"margin-top: 60px; "
                         "height: 0px; width: 0px;\" alt=\"動画をご覧になれます\" /></a></div></li>")},
         {QStringLiteral("exterior")}},
        {"panorama in place of the movie",
         [](TemplatePageTest& t) {
             t.movie();
             // The existence of this file is what switches the link: the movie row stays, but both
             // the target and the icon change.
             t.touch(QStringLiteral("Html/a/1234gopano/gopano.html"));
         },
         pub,
         {QStringLiteral("<a href=\"../../a/1234gopano/gopano.html\" target=\"_blank\"><img "
                         "src=\"../../option/home360.gif\""),
          QStringLiteral("alt=\"360°パノラマムービーをご覧になれます\" /></a></div></li>")},
         {QStringLiteral("animovie")}},
        {"three plans, two photos and a movie",
         [](TemplatePageTest& t) {
             // One plan and one photo go to the exterior block. Plans 2 and 3, then photo 2, then
             // the movie fill the interior block, so plans come before photos there whatever the
             // insertion order.
             for (int n = 1; n <= 3; ++n)
                 t.picture(1, n, 0, QStringLiteral("間取") + QString::number(n));
             t.picture(2, 1, 0, QStringLiteral("外観"));
             t.picture(2, 2, 0, QStringLiteral("室内"));
             t.movie();
         },
         pub,
         {QStringLiteral("<div class=\"exterior_image\">"), QStringLiteral("class=\"layout\""),
          QStringLiteral("title=\"間取1\""), QStringLiteral("class=\"exterior\""),
          QStringLiteral("title=\"外観\""), interior50, QStringLiteral("title=\"間取2\""),
          QStringLiteral("title=\"間取3\""), QStringLiteral("title=\"室内\""), QStringLiteral("animovie.gif"),
          QStringLiteral("<!-- interior_image -->")},
         {QStringLiteral("会員ページへ")}},
        {"all pictures members only: the member link",
         [](TemplatePageTest& t) { t.picture(2, 1, 1, QString()); },
         pub,
         {QStringLiteral("P=        <table class=\"im\">\r\n"),
          QStringLiteral("              <a href=\"../../kaiin/syousai/0/1234ssi.html\" title=\"\" "
                         "target=\"_top\">会員ページへ</a>\r\n"),
          QStringLiteral("        </table>\r\n") + closing},
         {QStringLiteral("exterior"), QStringLiteral("interior")}},
        {"mail page: the member link one step up",
         [](TemplatePageTest& t) {
             // The mail page lies one folder deeper than the public page, so its link to the
             // member page needs a third step up.
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 公開オプション=1 WHERE 物件番号=1234"));
             t.picture(2, 1, 1, QString());
         },
         QStringLiteral("Html/mail/syousai/0/1234ssi.html"),
         {QStringLiteral("<a href=\"../../../kaiin/syousai/0/1234ssi.html\"")},
         {}},
        {"members-only movie on the public page: pictures, an empty line, the member link",
         [](TemplatePageTest& t) {
             t.picture(2, 1, 0, QString());
             t.movie(1);
         },
         pub,
         {QStringLiteral("<!-- exterior_image -->\r\n        </div>\r\n\r\n        <table class=\"im\">")},
         {QStringLiteral("animovie"), QStringLiteral("1234pa.mp4")}},
        {"thumbnail margins 23/3 and 24/5 in the 120-pixel box",
         [](TemplatePageTest& t) {
             // The first photo fills the large place, and the other two become thumbnails. Height
             // 74 gets (120 - 74) / 2 = 23, and height 71 gets 24.5, rounded to the even 24. The
             // caption margins 3 and 5 bring both sums of margins and height to 100.
             t.picture(2, 1, 0, QStringLiteral("大"));
             t.picture(2, 2, 0, QStringLiteral("x"), QSize(60, 74));
             t.picture(2, 3, 0, QStringLiteral("y"), QSize(60, 71));
         },
         pub,
         {QStringLiteral("font-size:13px;"),
          QStringLiteral(
              "style=\"margin-top: 23px; height: 74px; width: 60px;\" /></a><div style=\"margin-top: 3px; "
              "text-align: center;\">x</div></div></li>"),
          QStringLiteral(
              "style=\"margin-top: 24px; height: 71px; width: 60px;\" /></a><div style=\"margin-top: 5px; "
              "text-align: center;\">y</div></div></li>")},
         {}},
        {"comments hidden: 74-pixel box, no captions, plain large items",
         [](TemplatePageTest& t) {
             // With this value the captions are hidden, and the thumbnail box shrinks from 120 to
             // 74. Height 73 leaves half a pixel, which rounds to 0. The large photo of 255 fills
             // its frame exactly and also gets 0.
             HpGeneralSetting.VisiblePhotoComment = 1;
             t.picture(2, 1, 0, QStringLiteral("大"), QSize(370, 255));
             t.picture(2, 2, 0, QStringLiteral("x"), QSize(60, 73));
         },
         pub,
         {QStringLiteral("<li class=\"exterior\" Style=\"padding-bottom: 5px;\"><a "
                         "href=\"../../4/1234p4.jpg\" rel=\"lightbox[1234]\" "
                         "title=\"\" target=\"_blank\"><img src=\"../../4/1234p4.jpg\" alt=\"写真\" "
                         "id=\"ex01_2\" title=\"写真\" "
                         "style=\"margin-top: 0px; height: 255px; width: 370px;\" /></a></li>"),
          QStringLiteral("        <div class=\"interior_image\">\r\n"),
          QStringLiteral(
              "<div style=\"height: 74px; width: 98px; text-align: center; border: 0 none; padding: 0px;\">"
              "<a href=\"../../5/1234p5.jpg\" rel=\"lightbox[1234]\" title=\"\" target=\"_blank\"><img "
              "src=\"../../5/1234p5.jpg\" style=\"margin-top: 0px; height: 73px; width: 60px;\" "
              "/></a></div></li>")},
         {QStringLiteral("text-align: center;\">")}},
        {"a large photo with a caption: caption form, frame 255",
         [](TemplatePageTest& t) { t.picture(2, 1, 0, QStringLiteral("<外観>"), QSize(100, 55)); },
         pub,
         {QStringLiteral(
             "title=\"&lt;外観&gt;\" target=\"_blank\" Style=\"text-decoration: none;\"><div "
             "Style=\"display: "
             "inline-block;\"><img src=\"../../4/1234p4.jpg\" alt=\"写真\" id=\"ex01_2\" title=\"写真\" "
             "style=\"margin-top: 100px; height: 55px; width: 100px;\" /><div style=\"color: "
             "black;\"></div>"
             "&lt;外観&gt;&nbsp;</div></a></li>")},
         {}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        templates(QStringLiteral("P=[[ %画像% ]]=P"));
        addFlat();
        c.setUp(*this);
        Html::MakeDat(0, QString(), false);
        const QString text = page(c.page);
        qsizetype at = 0;
        for (const QString& part : c.present) {
            // The search starts behind the last part found, so a part in the wrong place counts as
            // missing. A missing part leaves the start where it was, and the later parts are still
            // checked.
            const qsizetype next = text.indexOf(part, at);
            EXPECT_GE(next, at) << part.toStdString() << "\n---\n" << text.toStdString();
            if (next >= 0)
                at = next + part.size();
        }
        for (const QString& part : c.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();
    }
}

// The whole template is one line with separators, so the first case can show in a single
// comparison that empty keys leave nothing behind, apart from the guarantor key, which gives a
// non-breaking space.
TEST_F(TemplatePageTest, GuarantorNoticeLinksAndVideoKeys) {
    const QString tpl =
        QStringLiteral("G=[[ %保証会社詳細% ]]|N=[[ %商談中% ]]|R=[[ %関連リンク% ]]|Y=[[ %YoutubeURL% ]]|"
                       "E=[[ %Youtube埋込コード% ]]|V=[[ %Youtube% ]]|END");
    // The guarantor codes are 1 for allowed, 2 for refused and 3 for required. Name and fee follow
    // the word, joined by full-width blanks, and an empty one is left out together with its blank.
    // A refusal drops both even when they are stored.
    const KeyCase cases[] = {
        {"nothing set", [](TemplatePageTest&) {}, {QStringLiteral("G=&nbsp;|N=|R=|Y=|E=|V=|END")}, {}},
        {"guarantor required with name, no fee; notice; video while YoutubeUse is 0",
         [](TemplatePageTest& t) {
             // The names carry angle brackets to show that stored text and the notice setting are
             // escaped. The video keys differ in form: an address, the bare frame and the frame
             // inside a div.
             t.db.execute(
                 QStringLiteral("UPDATE T_取扱物件 SET 保証会社利用=3, 保証会社名='<保証>', 物件分類=1, "
                                "YoutubeID='ab_1' WHERE 物件番号=1234"));
             HpGeneralSetting.SyodanAlt = QStringLiteral("商談中<b>");
         },
         {QStringLiteral(
              "G=必須　&lt;保証&gt;|N=商談中&lt;b&gt;|R=|Y=https://www.youtube.com/watch?v=ab_1|E=<iframe "),
          QStringLiteral("|V=<div class=\"interior_movie\">\r\n<iframe ")},
         {}},
        {"guarantor refused with a name",
         [](TemplatePageTest& t) {
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 保証会社利用=2, 保証会社名='某社', "
                                         "保証会社利用料='1万' WHERE 物件番号=1234"));
         },
         {QStringLiteral("G=不可|")},
         {QStringLiteral("某社")}},
        {"guarantor allowed with name and fee",
         [](TemplatePageTest& t) {
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 保証会社利用=1, 保証会社名='某社', "
                                         "保証会社利用料='1万' WHERE 物件番号=1234"));
         },
         {QStringLiteral("G=可　某社　1万|")},
         {}},
        {"configured link 2 alone (link 1 without address), target 3; featured links",
         [](TemplatePageTest&) {
             // Link 1 has a title but no address and must be passed over without stopping link 2.
             // Target 3 becomes _top, and the & of the address is written as &amp; in the
             // attribute.
             HpKyojyu[0].LinkTitle[0] = QStringLiteral("無効");
             HpKyojyu[0].LinkTitle[1] = QStringLiteral("周辺<案内>");
             HpKyojyu[0].LinkAddress[1] = QStringLiteral("guide.html?a=1&b=2");
             HpKyojyu[0].LinkComents[1] = QStringLiteral("徒歩&5分");
             HpKyojyu[0].LinkTarget[1] = 3;
         },
         {QStringLiteral("R=      <div id=\"other_search\">\r\n        <dl>\r\n          <dt><a "
                         "href=\"guide.html?a=1&amp;b=2\" "
                         "target=\"_top\" title=\"周辺&lt;案内&gt;\">周辺&lt;案内&gt;</a><br>\r\n          "
                         "<dd>徒歩&amp;5分</dd></dt>\r\n"
                         "        </dl>\r\n      </div>|Y=")},
         {QStringLiteral("無効")}},
        {"link texts keep their blanks; a title of blanks alone is a title too",
         [](TemplatePageTest&) {
             // Nothing is trimmed on the way, neither ordinary nor full-width blanks, so a title
             // made of blanks counts as filled in. Target 0 becomes _blank.
             HpKyojyu[0].LinkTitle[0] = QStringLiteral("　 ");
             HpKyojyu[0].LinkAddress[0] = QStringLiteral("blank.html");
             HpKyojyu[0].LinkTitle[1] = QStringLiteral(" 周辺　");
             HpKyojyu[0].LinkAddress[1] = QStringLiteral(" guide.html");
             HpKyojyu[0].LinkComents[1] = QStringLiteral("　徒歩5分 ");
             HpKyojyu[0].LinkTarget[1] = 0;
         },
         {QStringLiteral("<dt><a href=\"blank.html\""), QStringLiteral("title=\"　 \">　 </a><br>"),
          QStringLiteral("          <dt><a href=\" guide.html\" target=\"_blank\" title=\" 周辺　\"> 周辺　</a><br>\r\n"
                         "          <dd>　徒歩5分 </dd></dt>\r\n")},
         {}},
        {"featured category",
         [](TemplatePageTest& t) {
             // The flat refers to the category by the code '1', and the link takes its file name,
             // pet, from the configured item.
             ConfigSetting.Tokusen[0].Items = {
                 TokuItem{1, QStringLiteral("ペット可"), QStringLiteral("pet"), true}};
             t.db.execute(QStringLiteral("UPDATE T_取扱物件 SET 特選コード='1' WHERE 物件番号=1234"));
         },
         {QStringLiteral(
             "          <dt>&gt;&gt;カテゴリから検索</dt>\r\n          <dd><a href=\"../../pet.html\"")},
         {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        templates(tpl);
        addFlat();
        c.setUp(*this);
        Html::MakeDat(0, QString(), false);
        const QString text = page(c.page);
        for (const QString& part : c.present)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n---\n" << text.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();
    }
}

// The template design's related link takes the featured categories as the run's start
// read them from the table, not the start-up's copy.
TEST_F(TemplatePageTest, TheRelatedCategoryLinkFollowsTheTableAsTheRunStarts) {
    reset();
    templates(QStringLiteral("R=[[ %関連リンク% ]]|END"));
    addFlat();
    // reset() does not touch this table, so rows from the fixture would otherwise mix with the two
    // below and change the order.
    db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
    for (const char* values : {"0,1,'ペット可','pet',-1,1", "0,2,'駅近','near',-1,2"})
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番) VALUES (")
                   + QString::fromUtf8(values) + u')');
    // This fills the copy in ConfigSetting as the program's start does, with pet.html in first
    // place by its display order 1.
    mShellKt::LoadTokusenMaster(db, ConfigSetting);
    // The change reaches the table but not the loaded copy. By display order near.html (2) now
    // comes before pet.html (3).
    db.execute(QStringLiteral("UPDATE 特選マスタ SET 表示順番=3 WHERE 特選No=1"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 特選コード='1' WHERE 物件番号=1234"));
    // BeginRun has to come before MakeDat, as it reads the categories again. The flat's code 1
    // then leads to near.html, the first in the new order; with the old copy it would have been
    // pet.html.
    Html::CurrentSiteGenerators().BeginRun(false, QString());
    Html::MakeDat(0, QString(), false);
    const QString text = page();
    EXPECT_TRUE(text.contains(QStringLiteral("<dd><a href=\"../../near.html\""))) << text.toStdString();
}

TEST_F(TemplatePageTest, ValuesAreEscapedOnceForTheirPlace) {
    // The text would close an attribute and open a script if it were copied as it is. It ends in a
    // ready entity so that escaping twice can be told from escaping once.
    const QString hostile = QStringLiteral("\"><script>x()</script>&amp;");
    templates(QStringLiteral(
        "<meta content=\"[[ %KeyWords% ]]\" /><title>[[ %Title% ]]</title>[[ %問い合わせ% ]]"));
    addFlat(1234, 0, 0, {{QStringLiteral("住所1"), hostile}, {QStringLiteral("沿線"), hostile}});
    // This mode puts the property code into the title and the mail subject, which brings the same
    // text into three places with different rules: an attribute, element text and a
    // percent-encoded address.
    ConfigSetting.BCodeMode = 1;
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件コード=? WHERE 物件番号=1234"), {hostile});
    Html::MakeDat(0, QString(), false);
    const QString text = page();
    const QString esc = HtmlEscape::HtmlAttr(hostile);
    EXPECT_TRUE(text.contains(QStringLiteral("<meta content=\"") + esc + u',')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<title>賃貸物件詳細情報｜物件コード.") + esc + u' ' + esc));
    // In the subject the characters become percent codes with lower-case digits: the quote is %22,
    // the brackets are %3e and %3c, and the parentheses are %28 and %29.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Subject=%95%a8%8c%8f%83%52%81%5b%83%68 %22%3e%3cscript%3ex%28%29")));
    EXPECT_FALSE(text.contains(QStringLiteral("<script>x()")));
    // One escaping turns &amp; into &amp;amp; and a second would add another amp; to it, which is
    // the form ruled out here.
    EXPECT_FALSE(text.contains(QStringLiteral("&amp;amp;amp;")));
}

// The title key stands before the picture key, so the page fails when part of it is already made.
// The old page must survive in full, with no half-made text in its place.
TEST_F(TemplatePageTest, AFailedPageKeepsThePreviousOne) {
    templates(QStringLiteral("<title>[[ %Title% ]]</title>[[ %画像% ]]"));
    addFlat();
    picture(1, 1, 0, QString());
    Html::MakeDat(0, QString(), false);
    const QByteArray before = fileBytes(QStringLiteral("Html/syousai/0/1234ssi.html"));
    // Makes sure the first page really holds the picture; otherwise the damaged file below might
    // not be read at all and the test would lose its point.
    ASSERT_TRUE(before.contains("ex01_1"));
    // A picture file the header reader cannot read ends the page after the metadata keys.
    touch(relative(ImageObject().ImagePath(1234, 1, 0, PublishFlag::Yes, 0)), "not a picture");
    EXPECT_THROW(Html::MakeDat(0, QString(), false), VbError);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/syousai/0/1234ssi.html")), before);
}

TEST_F(TemplatePageTest, TestPageReturnsItsPathAndReleasesItsReplacer) {
    templates(QStringLiteral("[[ %会社名% ]] [[ %Title% ]]"));
    addFlat();
    // A property number as the second argument asks for the test page of that flat, and the path
    // of the page comes back. The other calls in this file pass an empty string and build the
    // pages of the published flats.
    const QString path = Html::MakeDat(0, QStringLiteral("1234"), false);
    EXPECT_EQ(relative(path), QStringLiteral("Html/syousai/0/HpUpTest.html"));
    // The key replacer made for the page must be gone after the call, so that a later page does
    // not work with the values of this one.
    EXPECT_EQ(Html::FixedKeysIfMade(), nullptr);
    EXPECT_EQ(pageText(QStringLiteral("Html/syousai/0/HpUpTest.html")),
              QStringLiteral("緑町不動産 賃貸物件詳細情報｜No.1234 山手線 渋谷 マンション\r\n\r\n"));
}

// An item whose column the property tables lack (備考 of the building table) is empty
// on every page of either design, with one warning in the text log per run.
TEST_F(TemplatePageTest, AnItemTheTablesLackIsEmptyInBothDesignsWithOneWarningPerRun) {
    const QString log = AppFolder() + QStringLiteral("detail.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    // Two flats are needed to tell one warning per run from one per page.
    addFlat(1234);
    addFlat(1235);
    const QStringList pages{QStringLiteral("Html/syousai/0/1234ssi.html"), QStringLiteral("Html/syousai/0/1235ssi.html")};

    templates(QStringLiteral("<p>[[ %物件名% ]]</p><p>[[ %備考% ]]</p>"));
    EXPECT_NO_THROW(Html::MakeDat(0, QString(), false));
    for (const QString& p : pages)
        EXPECT_TRUE(page(p).contains(QStringLiteral("<p>&nbsp;</p>"))) << page(p).toStdString();

    HpGeneralSetting.Design = 0;
    // The two lists are read side by side: the first has the captions, the second the columns. The
    // classic page keeps the caption cell of 備考 although the column does not exist.
    Html::DetailAppearItems()[0] = {QStringLiteral("番号,備考"), QStringLiteral("物件番号,備考")};
    EXPECT_NO_THROW(Html::MakeDat(0, QString(), false));
    for (const QString& p : pages)
        EXPECT_TRUE(page(p).contains(QStringLiteral("<td class=\"shotitle\">備考</td>"))) << p.toStdString();
    Logger().setAllowOutput(false);

    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(f.readAll());
    // Two runs with two pages each: one warning per run gives 2, one per page would give 4. The
    // second run must warn again, so the memory of a reported item may not outlast its run.
    EXPECT_EQ(text.count(QStringLiteral("【WARN】GetBukkenText")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("「備考」")));
}

TEST(TemplateFitMargin, HalfToEven) {
    // The margin is half of frame minus height. Even differences are exact: 120 and 74 give 23.
    // Odd ones end in a half and go to the even neighbour: 280 and 231 give 24.5 and so 24, while
    // 280 and 229 give 25.5 and so 26. Cutting off would give 25 for the latter, and rounding up
    // would give 25 for the former. A picture as high as its frame gets 0.
    const struct {
        int frame, height, margin;
    } cases[] = {{120, 74, 23},  {120, 71, 24},  {74, 73, 0},  {74, 72, 1},
                 {280, 231, 24}, {280, 229, 26}, {255, 255, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HtmlTemplate::FitMargin(c.frame, c.height), c.margin) << c.frame << " " << c.height;
}

} // namespace
