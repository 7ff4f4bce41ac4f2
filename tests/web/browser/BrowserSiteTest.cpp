// The fixture site of the browser checks (tests/web/browser/check.mjs): residential,
// business and parking properties on public, mail and member pages in buckets 0 and 1,
// two test pages, stub option/ assets and stub list pages for every page the detail
// pages link to, the site's style sheets with a list page linking them, and site.json
// with what the browser must find on each page.
//
// Written only when Q5TAV_BROWSER_SITE names the folder to write it to (CTest's
// web_browser_site step); otherwise the test is skipped.
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include "../ClassicFixture.h"
#include "platform/text/HtmlEscape.h"
#include "platform/os/AppEnv.h"
#include "core/config/MapSetting.h"
#include "core/syslib/SysLib_display.h"
#include "web/building/HtmlBuilding.h"
#include "web/maps/HtmlMaps.h"
#include "web/styles/HtmlStyles.h"
#include "web/mobile/phHtml.h"
#include "web/station/HtmlStation.h"
#include "web/area/HtmlArea.h"
#include "web/detail/HtmlDetail.h"
#include "web/styles/cMakeSearchCGI.h"
#include "web/styles/SearchData.h"
#include "web/preview/HtmlPreviewDetail.h"
#include "web/preview/HtmlPreviewList.h"

namespace {

using namespace WebTest;

// Every text a page must show exactly as stored.
const QString kHostile = QStringLiteral(
    "<script>window.__x=1</script>\"><img src=x onerror=__x=2>'\\</script>&#x27;);__x=3;//&amp;");
// The same kind of text for the fee name, which holds 50 characters.
const QString kHostileFee = QStringLiteral("</script>'\\\"><img src=x onerror=__x=2>&amp;");
// Characters CP932 holds under Windows codes, and one it has no code for.
const QString kLine = QStringLiteral("山手線～－∥");
// 𠮷 lies outside the Basic Multilingual Plane, so it takes two QChars in this one string. Code
// that wrote the name one QChar at a time would split it, and a Shift_JIS page can carry it only
// as a character reference.
const QString kStation = QStringLiteral("①㈱Ⅰ髙𠮷駅");

// Each test builds its site in the temporary data folder of the fixture and copies the finished
// tree to the target folder only at the end. The helpers add rows and files to that data folder;
// the only one that works outside it is copyTree. A test that stops early on an ASSERT before the
// copy therefore leaves an earlier target as it was.
class BrowserSite : public ClassicFixture {
protected:
    // Adds one published property with a full set of ordinary values, so a test names only the
    // columns it cares about. In the calls below, kind is 0 for residential, 1 for business and 2
    // for parking, and option is 0 for public, 1 for mail, 2 for members only and 3 for the
    // restricted row of the list pages. The defaults 沿線番号 10 and 駅番号 1 have to agree with the
    // station rows the tests insert.
    void property(qint32 number, int kind, int option, const QVariantMap& more = {}) {
        QVariantMap c{{QStringLiteral("種目コード"), QStringLiteral("00")},
                      {QStringLiteral("沿線"), kLine},
                      {QStringLiteral("駅名"), kStation},
                      {QStringLiteral("沿線番号"), 10},
                      {QStringLiteral("駅番号"), 1},
                      {QStringLiteral("タイプ"), QStringLiteral("MS")},
                      {QStringLiteral("物件名"), QStringLiteral("メゾン髙橋")},
                      {QStringLiteral("住所1"), QStringLiteral("東京都渋谷区１－２")},
                      {QStringLiteral("物件コード"), QStringLiteral("C-") + QString::number(number)},
                      {QStringLiteral("賃料"), 85000},
                      {QStringLiteral("特選コード"), QStringLiteral("1")}};
        // QVariantMap::insert replaces the value of a key that is already there, so the caller
        // wins over the defaults. property(5002, 2, 2, {タイプ: 平置}) turns MS into 平置 and keeps the
        // rent of 85000.
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addPublished(number, kind, option, c);
    }
    // A picture needs two things that must agree: its row in 画像マスタ and a JPEG at the path the
    // program derives from the same number, kind and order. memberOnly goes into both the 画像公開
    // column and the path. The comment text fills the long and the short comment, so a hostile
    // text reaches the page whichever of the two is used.
    void picture(qint32 number, int kind, int order, int memberOnly, const QString& comment) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, "
                                  "簡易コメント) VALUES (?,?,?,1,?,?,?)"),
                   {number, kind, order, memberOnly, comment, comment});
        const int slot = ImageObject().PictureFolder(qint16(kind), order).toInt();
        // The folder slot comes from the program's own PictureFolder and ImagePath, not from a
        // path spelled out here, so the fixture follows a change of the folder layout. The result
        // goes through nativePath before Qt gets to use it as a file name.
        const QString path = ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, memberOnly);
        QDir().mkpath(QFileInfo(AppEnv::nativePath(path)).absolutePath());
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // In a helper function an ASSERT returns from the helper only. The failure is recorded,
        // but the calling test runs on without this picture.
        ASSERT_TRUE(image.save(AppEnv::nativePath(path), "JPEG"));
    }
    // touch creates missing parent folders and opens the file with WriteOnly, which truncates it.
    // A second call for the same path thus replaces the earlier content, and several tests rely on
    // that to put a stub over another file or the other way round.
    void file(const QString& relative, const QByteArray& bytes) { touch(relative, bytes); }

    // A stub list page: Shift_JIS, with the top and list links pointing into the tree.
    void stubPage(const QString& nativePath) {
        const QString rel = QDir(folder.path(QStringLiteral("Html"))).relativeFilePath(nativePath);
        // One step up for each folder between the page and Html. For syousai/0/5dat.html there are
        // two slashes, giving ../../, and for a page directly in Html the prefix is empty.
        const QString up = QStringLiteral("../").repeated(int(rel.count(u'/')));
        PageWriter page(nativePath);
        page.writeLine(u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
        page.writeLine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\"><head>");
        page.writeLine(u"<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />");
        page.writeLine(QStringLiteral("<title>一覧 ") + HtmlEscape::HtmlText(rel) +
                       QStringLiteral("</title></head><body>"));
        page.writeLine(QStringLiteral("<a href=\"") + up +
                       QStringLiteral("index.html\">トップページへ</a> <a href=\"") + up +
                       QStringLiteral("bukken.html\">物件一覧へ</a>"));
        page.writeLine(u"</body></html>");
        page.close();
    }

    // Stub pages for every .html page a page of the tree links to that is missing.
    int writeStubs() {
        // Only attributes in double quotes are found. A link written with single quotes or built
        // by a script gets no stub.
        static const QRegularExpression attr(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
        // The folder Html must exist by now, because canonicalPath returns an empty string for a
        // missing folder. The iterator starts from this path, so the page paths and the resolved
        // targets below share the prefix that the startsWith test compares.
        const QString root = QDir(folder.path(QStringLiteral("Html"))).canonicalPath();
        QSet<QString> wanted;
        QDirIterator it(root, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString page = it.next();
            // fileBytes takes a path relative to the data folder while the iterator delivers an
            // absolute one, hence the conversion. The bytes are decoded as CP932, the encoding the
            // pages of these sites declare.
            const QString text =
                TextCodec::fromCp932(fileBytes(QDir(folder.path(QString())).relativeFilePath(page)));
            for (auto m = attr.globalMatch(text); m.hasNext();) {
                QString target = m.next().captured(1);
                // A colon marks an address with a scheme, such as https:, mailto: or javascript:.
                // Those, bare fragments and paths from the server root do not name a file of the
                // tree.
                if (target.isEmpty() || target.startsWith(u'#') || target.contains(u':') ||
                    target.startsWith(u'/'))
                    continue;
                // The fragment goes first and then the query: list.html?p=2#top becomes
                // list.html?p=2 and then list.html. A target that is only a query ends up empty
                // and fails the test for .html.
                target = target.section(u'#', 0, 0).section(u'?', 0, 0);
                if (!target.endsWith(QStringLiteral(".html")))
                    continue;
                // cleanPath folds the ../ steps, so ../../bukken.html seen from
                // syousai/0/101ssi.html becomes bukken.html directly under the root. Links from
                // different depths to one page therefore meet in a single entry of the set.
                const QString resolved = QDir::cleanPath(QFileInfo(page).absolutePath() + u'/' + target);
                // The slash after root matters: without it a sibling folder whose name merely
                // begins with Html would count as inside the tree. Targets outside are left alone,
                // and pages that exist are never overwritten by a stub.
                if (resolved.startsWith(root + u'/') && !QFileInfo::exists(resolved))
                    wanted.insert(resolved);
            }
        }
        // The set is complete before the first stub is written, so the scan sees only the pages
        // the run produced and not the links of the stubs themselves. The iteration order of a
        // QSet is not fixed, which does no harm because each path occurs once.
        for (const QString& path : wanted) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            stubPage(path);
        }
        // The count lets a test notice that its pages came out without links: the classic test
        // expects more than 10 stubs, the template test more than 5.
        return int(wanted.size());
    }

    // The option/ assets the pages load, as stubs, and the site's top page.
    void writeOptionStubs() {
        file(QStringLiteral("Html/option/css/lightbox.css"), "a[rel^=lightbox] { outline: none; }\n");
        file(QStringLiteral("Html/option/js/prototype.lite.js"), "var Prototype = {};\n");
        file(QStringLiteral("Html/option/js/moo.fx.js"), "var fx = {};\n");
        // Each call of initLightbox adds one to window.__lightbox, so the browser can tell whether
        // the page's onload handler ran it and how often.
        for (const char* viewer : {"Html/option/js/litebox-1.0_s.js", "Html/option/js/litebox-1.0_s-kaiin.js"})
            file(QString::fromLatin1(viewer),
                 "function initLightbox() { window.__lightbox = (window.__lightbox || 0) + 1; }\n");
        // Instead of opening a popup, the stub keeps each argument in window.__opentext. The
        // opentext values of site.json are the strings expected there, HTML markup included.
        file(QStringLiteral("Html/option/popup.js"),
             "window.__opentext = [];\nfunction opentext(h) { window.__opentext.push(h); }\n");
        file(QStringLiteral("Html/option/koushinyotei.js"),
             "function koushinyotei() { document.write('2026/06/15'); }\n");
        // initmap only records latitude, longitude and zoom, so no map service is contacted. The
        // typeof guards keep an initialize or GUnload that the page has already defined and supply
        // empty ones otherwise, because the body tag calls both names on load and unload.
        for (const char* map :
             {"gmap_detail_normal.js", "gmap_detail_rt.js", "gmap_detail_sv.js", "gmap_detail_svrt.js"})
            file(QStringLiteral("Html/option/js/") + QString::fromLatin1(map),
                 "function initmap(lat, lng, zoom, pin, overview) { window.__map = [lat, lng, zoom]; }\n"
                 "if (typeof initialize !== 'function') { var initialize = function () {}; }\n"
                 "if (typeof GUnload !== 'function') { var GUnload = function () {}; }\n");
        QImage icon(4, 4, QImage::Format_RGB32);
        icon.fill(Qt::red);
        // Qt can read GIF files but not write them, so the format is named explicitly and PNG data
        // is stored under the .gif name. Browsers recognise an image by its content, and the icon
        // loads all the same.
        for (const char* gif :
             {"toKaiin.gif", "home360.gif", "animovie.gif", "pay-change.gif", "rent.gif", "rent2.gif", "descript.gif",
              "reference.gif", "k_pic_bukken_closed.gif"})
            ASSERT_TRUE(icon.save(folder.path(QStringLiteral("Html/option/") + QString::fromLatin1(gif)), "PNG"));
        // Two member types times three data types give six style sheets. The file names come from
        // cCssFile itself, so the stubs stand where the pages look for them even if the naming
        // rule changes.
        for (qint16 member : {0, 1})
            for (qint16 kind : {0, 1, 2}) {
                cCssFile css;
                css.PageType = 2;
                css.MemberType = member;
                css.DataType = kind;
                file(QStringLiteral("Html/option/") + css.GetCssFileName(true), "body { margin: 8px; }\n");
            }
        file(QStringLiteral("Html/index.html"),
             "<html><head><meta charset=\"Shift_JIS\"><title>top</title></head><body></body></html>\r\n");
    }

    // Copies files only, creating the folders they need on the way. An empty folder of the source
    // does not appear in the target.
    static void copyTree(const QString& from, const QString& to) {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString target = to + u'/' + QDir(from).relativeFilePath(path);
            QDir().mkpath(QFileInfo(target).absolutePath());
            // QFile::copy refuses to overwrite, so an existing file has to go first.
            QFile::remove(target);
            QFile::copy(path, target);
        }
    }
};

// Builds the four keys that the page records in site.json have in common. Tests insert further
// keys such as texts, contactNumber, pictureTitles or keysLeft into the returned object when a
// page has more to prove.
QJsonObject pageEntry(const QString& path, const QString& title, const QString& h1, const QJsonArray& cells) {
    return QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("h1"), h1},
                       {QStringLiteral("cells"), cells}};
}

// One table row the browser must find: the label of the heading cell and the text next to it, both
// as plain text and not as HTML.
QJsonObject cell(const QString& label, const QString& text) {
    return QJsonObject{{QStringLiteral("label"), label}, {QStringLiteral("text"), text}};
}

// Declared ahead because the first test uses it and its body stands further down. The default for
// attribute belongs to this declaration alone; C++ does not allow it to be repeated at the
// definition.
QJsonObject textAt(const QString& selector, const QString& text, const QString& attribute = QString());

// The order of the steps matters here: settings and rows first, then the detail pages, then the
// list pages, for which some rows and settings are changed again. Stubs follow once the pages that
// link to them exist, and the style sheets, the copy and the manifest come last.
TEST_F(BrowserSite, WritesTheFixtureSite) {
    const QString target = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    // The check stands before any setting or file is touched. GTEST_SKIP returns from the test, so
    // an ordinary test run neither writes a site nor deletes one.
    if (target.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";

    // Settings: member pages, maps, featured and configured links, inquiry form, user sheet.
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.ShowDetailsMap = 1;
    HpGeneralSetting.AreaList = 1;
    HpGeneralSetting.ToiawaseForm = 1;
    // The top level domain .invalid is reserved and never resolves, so following the inquiry link
    // cannot reach a real server.
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.invalid/form");
    HpGeneralSetting.PayAppear = 0;
    HpGeneralSetting.CompanyOn = 1;
    HpGeneralSetting.YoutubeUse = 1;
    ConfigSetting.AddText = QStringLiteral("Ｒ");
    ConfigSetting.License = QStringLiteral("東京都知事(1)第1号");
    // The three lists belong to residential, business and parking properties in this order. Their
    // items have the number 1, which is what property() stores in 特選コード, so a property of each
    // kind has one featured entry that applies to it.
    ConfigSetting.Tokusen[0].Items = {TokuItem{1, QStringLiteral("ペット可"), QStringLiteral("pet"), true}};
    ConfigSetting.Tokusen[1].Items = {TokuItem{1, QStringLiteral("駅近"), QStringLiteral("ekichika"), true}};
    ConfigSetting.Tokusen[2].Items = {TokuItem{1, QStringLiteral("屋根付"), QStringLiteral("yane"), true}};
    // The same values go into each record of the three arrays, so public, mail and member pages of
    // a kind do not differ by their settings.
    for (auto* records : {&HpKyojyu, &HpJigyo, &HpChusya}) {
        for (HpPageSetting& s : *records) {
            s.Top.Address = QStringLiteral("index.html");
            s.AddTagCssS = 1;
            s.RelationLink = 2;
            s.PicMake = 15;
            // The angle brackets in the title and the ampersand in the comment below are ordinary
            // text to the user. They must arrive on the page escaped, or the browser would take 案内
            // for a tag.
            s.LinkTitle[0] = QStringLiteral("周辺<案内>");
            s.LinkAddress[0] = QStringLiteral("guide.html");
            s.LinkComents[0] = QStringLiteral("駅から徒歩&5分");
        }
    }
    Html::Run().MapInUse = 1;
    db.execute(QStringLiteral(
        "INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) VALUES (10,1,True,True,True)"));
    db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P) "
                              "VALUES (5,'中央',True,True,True)"));
    db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (5,10,1)"));
    // The two lists run in parallel: the first holds the labels, the second the fields at the same
    // positions. They differ in the fifth entry, where the label 住所 shows the field 住所1, and the
    // expected cells below therefore look for 住所.
    db.execute(QStringLiteral("INSERT INTO 詳細画面表示マスタ (種別No, 表示項目名, 項目) VALUES (0, ?, ?)"),
               {QStringLiteral("物件番号,物件名,物件コード,交通,住所,賃料,諸費用1,タイプ"),
                QStringLiteral("物件番号,物件名,物件コード,交通,住所1,賃料,諸費用1,タイプ")});
    Html::SetAppearString();

    // 101: residential, public, pictures (one for members), movie, map, price change.
    property(101, 0, 0, {{QStringLiteral("YoutubeID"), QStringLiteral("abc_1")}});
    picture(101, 1, 1, 0, QStringLiteral("間取り図"));
    picture(101, 2, 1, 0, QStringLiteral("外観"));
    // The only picture of 101 that is for members. It is the reason why the public page expects
    // two picture titles and the member page three.
    picture(101, 2, 2, 1, QStringLiteral("室内"));
    // Kind 5 is the movie. It has a row but no JPEG, so the picture() helper is not used, and the
    // file it stands for is the .mp4 written next.
    db.execute(QStringLiteral(
        "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (101, 5, 1, 1, 0)"));
    file(QStringLiteral("Html/a/101pa.mp4"), "movie");
    db.execute(QStringLiteral(
        "INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (101, 35.658, 139.701, False)"));
    // The new price of 85000 equals the default rent of property(), so the history agrees with the
    // property. Date and comment come back in the opentext string expected for page 101.
    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, "
                              "コメント) VALUES (101, '2026/06/10', 90000, 85000, '円', True, '値下げ')"));
    // 102: residential, public, hostile values everywhere they may stand.
    property(102, 0, 0,
             {{QStringLiteral("物件名"), kHostile},
              {QStringLiteral("住所1"), kHostile},
              {QStringLiteral("物件コード"), kHostile}});
    // The picture comment ends up in title attributes, where a quotation mark or a closing bracket
    // that was not escaped would break out of the tag.
    picture(102, 2, 1, 0, kHostile);
    db.execute(
        QStringLiteral(
            "INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (102, 0, ?, 15000)"),
        {kHostileFee});
    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, "
                              "コメント) VALUES (102, '2026/06/12', 90000, 85000, '円', True, ?)"),
               {kHostile});
    // 5001: business, mail publication, members-only map (so a member copy too).
    property(5001, 1, 1,
             {{QStringLiteral("種目コード"), QStringLiteral("11")}, {QStringLiteral("タイプ"), QString()}});
    picture(5001, 2, 1, 0, QStringLiteral("店内"));
    db.execute(QStringLiteral(
        "INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (5001, 35.66, 139.70, True)"));
    // 5002: parking, members only.
    property(5002, 2, 2, {{QStringLiteral("タイプ"), QStringLiteral("平置")}});
    picture(5002, 2, 1, 1, QStringLiteral("区画"));

    // Without a number the run writes the detail pages of the published properties. The two calls
    // that follow name one property each and return the path of the test page they wrote, so the
    // ordinary pages are there before the test pages are added.
    Html::MakeDat(0, QString(), false);
    const QString testPublic = relative(Html::MakeDat(0, QStringLiteral("101"), false));
    const QString testMember = relative(Html::MakeDat(0, QStringLiteral("5002"), false));

    // A classic station list page (head and footer) with hostile settings and data.
    const QString hostileHead = QStringLiteral("<img src=x onerror=__x=2>\"'&amp;㎡");
    {
        // One line with one station, which LineIndex 0 and StationIndex 0 select further down.
        // This and the hostile company name are set only after the detail pages were written, so
        // those keep their plain titles.
        ConfigSetting.Ensen = {EnsenItem{{EkiItem{kHostile}}, kLine}};
        ConfigSetting.Company = kHostile;
        HpKyojyu[0].IconHide = 1;
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.RunAudience = 0;
        r.MemberRun = false;
        r.PagePathBase = AppFolder() + QStringLiteral("Html\\10-1k");
        r.PageFileBase = QStringLiteral("10-1k");
        r.ListFileBase = QStringLiteral("10-1k");
        r.PageTitle = kHostile;
        r.LineIndex = 0;
        r.StationIndex = 0;
        // CurPage counts from 0, so the value 1 is the second page and gives the file name
        // 10-1k_1.html that the manifest asks for.
        r.CurPage = 1;
        r.LastPage = 2;
        r.ListRecordCount = 45;
        Html::ListAppearItems()[0] = {Html::AppearItems{hostileHead + QStringLiteral(",賃料"), QStringLiteral("賃料,賃料")}};
        // Header and footer are written by two calls that share the run state set above. The
        // header has to come first, and nothing in the state that names the page may change
        // between the two.
        Html::MakeListHeader(-1, 0, 0, 0);
        Html::MakeListFooter(HpKyojyu[0], -1, 0, 0);
        // The list pages load scripts and a style sheet that the detail pages do not use, so
        // writeOptionStubs does not provide them.
        file(QStringLiteral("Html/option/js/jquery.js"), "var jQuery = {};\n");
        file(QStringLiteral("Html/option/js/popup.js"), "function popup_set() {}\n");
        file(QStringLiteral("Html/option/js/litebox-1.0.js"), "function initLightbox() {}\n");
        file(QStringLiteral("Html/k_station.css"), "body { margin: 8px; }\n");
        // The hostile company name was meant for the list page only. An ordinary name is put back
        // before further pages are written.
        ConfigSetting.Company = QStringLiteral("緑町不動産");
    }
    // Two list pages with rows: a hostile 物件コード in the link title, a hostile 駅名
    // in a cell and a contact text with a blank, then a hostile one, on a restricted row.
    const QString contactTexts[2] = {QStringLiteral("お問い合わせ はこちら"), kHostile};
    {
        property(103, 0, 3);
        // The station name is changed only after the detail page of 102 was written. The detail
        // page therefore still expects kStation in its title, while the cell on the list page
        // shows the hostile name. Moving this update up would break the expectations for 102.
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET 駅名=? WHERE 物件番号=102"), {kHostile});
        // In this mode the title of the detail link shows the property code, which is the hostile
        // text in the case of 102. The mode is set back to 0 after the two pages because it lives
        // in the global settings.
        ConfigSetting.BCodeMode = 1;
        HpPageSetting& s = HpKyojyu[0];
        // Three rows against 20 per page fit on one page, so the file names have no page suffix
        // and stay 10-1kr0.html and 10-1kr1.html.
        s.PageCut = 20;
        s.PageCutFlg = 1;
        s.PicField = 1;
        s.DetailPos = 1;
        s.SeigenSet = 1;
        s.SeigenHyojiSet = 2;
        s.SeigenHyojiLinkOrMail = 1;
        s.SeigenHyojiAdress = QStringLiteral("contact.html");
        s.SeigenHyojiMongon = QStringLiteral("[[ %物件名% ]]はお問い合わせください");
        s.strSeigenExt = QStringLiteral(".gif");
        Html::ListAppearItems()[0] = {Html::AppearItems{QStringLiteral("物件名,駅"), QStringLiteral("物件名,駅名")}};
        Html::RunState& r = Html::Run();
        r.PageTitle = QStringLiteral("非公開物件一覧");
        // Both passes write the same three rows and differ only in the contact text and the file
        // name. The number at the end of the name is the index into contactTexts, and the
        // expectations below use it the same way.
        for (int i = 0; i < 2; ++i) {
            s.SeigenHyojiMoji = contactTexts[i];
            r.PageFileBase = r.ListFileBase = QStringLiteral("10-1kr") + QString::number(i);
            r.PagePathBase = AppFolder() + QStringLiteral("Html\\") + r.PageFileBase;
            // Opened again for each page, so that each one starts at the first row. ORDER BY fixes
            // the order of 101, 102 and 103.
            r.Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号 IN (101,102,103) ORDER BY 物件番号"),
                                     ldb::RecordsetKind::Snapshot);
            Html::MakeTblHtml(s, 2);
        }
        // The run state outlives this block and still holds the last recordset, so it is closed
        // here by hand.
        r.Row.close();
        ConfigSetting.BCodeMode = 0;
    }

    writeOptionStubs();
    // The stubs come after the detail and list pages, because only links of pages that are already
    // in the tree can be followed.
    const int stubs = writeStubs();
    EXPECT_GT(stubs, 10);

    // What the browser must find.
    const QString title101 = QStringLiteral("賃貸物件詳細情報｜No.Ｒ101 ") + kLine + u' ' + kStation +
                             QStringLiteral(" マンション");
    const QString h1Flat = kLine + u' ' + kStation + QStringLiteral("の マンション 賃貸物件詳細情報");
    const QJsonArray flatCells{cell(QStringLiteral("物件名"), QStringLiteral("メゾン髙橋")),
                               cell(QStringLiteral("物件コード"), QStringLiteral("C-101")),
                               cell(QStringLiteral("住所"), QStringLiteral("東京都渋谷区１－２"))};
    QJsonArray pages;
    QJsonObject p101 = pageEntry(QStringLiteral("syousai/0/101ssi.html"), title101, h1Flat, flatCells);
    p101.insert(QStringLiteral("contactNumber"), QStringLiteral("Ｒ101"));
    // This is the argument the page passes to opentext, which is HTML. The non-breaking space
    // therefore stays in its written form &nbsp; and is not turned into a character.
    p101.insert(QStringLiteral("opentext"), QStringLiteral("<div>2026/06/10&nbsp;『値下げ』</div>"));
    p101.insert(QStringLiteral("pictureTitles"),
                QJsonArray{QStringLiteral("間取り図"), QStringLiteral("外観")});
    pages << p101;
    QJsonObject member101 =
        pageEntry(QStringLiteral("kaiin/syousai/0/101ssi.html"), title101, h1Flat, flatCells);
    member101.insert(QStringLiteral("pictureTitles"),
                     QJsonArray{QStringLiteral("間取り図"), QStringLiteral("外観"), QStringLiteral("室内")});
    pages << member101;
    // The comment goes through two layers, HTML inside a script string. The browser undoes only
    // the script string before opentext receives the value, so the expected text is still escaped
    // once. Picture titles and cells are read from the finished document and are compared with the
    // raw text.
    const QString hostileEscapedComment = QStringLiteral("<div>2026/06/12&nbsp;『") +
                                          HtmlEscape::HtmlText(kHostile) + QStringLiteral("』</div>");
    QJsonObject p102 = pageEntry(
        QStringLiteral("syousai/0/102ssi.html"),
        QStringLiteral("賃貸物件詳細情報｜No.Ｒ102 ") + kLine + u' ' + kStation +
            QStringLiteral(" マンション"),
        h1Flat,
        QJsonArray{cell(QStringLiteral("物件名"), kHostile), cell(QStringLiteral("物件コード"), kHostile),
                   cell(QStringLiteral("住所"), kHostile), cell(kHostileFee, QString())});
    p102.insert(QStringLiteral("opentext"), hostileEscapedComment);
    p102.insert(QStringLiteral("pictureTitles"), QJsonArray{kHostile});
    p102.insert(QStringLiteral("contactNumber"), QStringLiteral("Ｒ102"));
    pages << p102;
    const QString bizTitle =
        QStringLiteral("店舗・事務所物件詳細情報｜No.Ｒ5001 ") + kLine + u' ' + kStation + u' ';
    const QString bizH1 = kLine + u' ' + kStation + QStringLiteral("の 店舗・事務所物件詳細情報");
    // The numbers 5001 and 5002 fall into folder 1, while 101 and 102 lie in folder 0. The page of
    // 5001 is checked twice, in the mail tree and as the member copy that its members-only map
    // calls for.
    pages << pageEntry(QStringLiteral("mail/syousai/1/5001dat.html"), bizTitle, bizH1, {});
    pages << pageEntry(QStringLiteral("kaiin/syousai/1/5001dat.html"), bizTitle, bizH1, {});
    const QString parkTitle = QStringLiteral("賃貸駐車場物件詳細情報｜No.Ｒ5002 ") + kLine + u' ' + kStation +
                              QStringLiteral(" 平置");
    const QString parkH1 = kLine + u' ' + kStation + QStringLiteral("の 平置 駐車場詳細情報");
    pages << pageEntry(QStringLiteral("kaiin/syousai/1/5002dat.html"), parkTitle, parkH1, {});
    // The test page of 101 and, last written, its member copy.
    QJsonObject listPage = pageEntry(QStringLiteral("10-1k_1.html"), kHostile, kHostile, {});
    listPage.insert(QStringLiteral("texts"),
                    QJsonArray{textAt(QStringLiteral("table.station-table th"), QStringLiteral("<img src=x onerror=__x=2>\"'&amp;m2")),
                               textAt(QStringLiteral("td.icom3"), kHostile),
                               textAt(QStringLiteral("meta[name=keywords]"), kLine + u',' + kHostile + QStringLiteral(",不動産,賃貸"),
                                      QStringLiteral("content"))});
    pages << listPage;
    // The link to 102 proves the code in the title, and the contact link, which belongs to the
    // restricted row 103, proves the configured text and that it opens in a new window.
    for (int i = 0; i < 2; ++i) {
        QJsonObject rows = pageEntry(QStringLiteral("10-1kr%1.html").arg(i), QStringLiteral("非公開物件一覧"), QStringLiteral("非公開物件一覧"), {});
        rows.insert(QStringLiteral("texts"),
                    QJsonArray{textAt(QStringLiteral("a[href=\"syousai/0/102ssi.html\"]"), QStringLiteral("物件コード:") + kHostile + QStringLiteral("の詳細ページへ"),
                                      QStringLiteral("title")),
                               textAt(QStringLiteral("a[href=\"contact.html\"]"), contactTexts[i], QStringLiteral("title")),
                               textAt(QStringLiteral("a[href=\"contact.html\"]"), QStringLiteral("_blank"), QStringLiteral("target"))});
        pages << rows;
    }
    pages << pageEntry(QStringLiteral("syousai/0/HpUpTest.html"), title101, h1Flat, flatCells);
    // The paths returned by relative() begin with Html/, which is five characters long, while the
    // manifest names pages from inside that folder.
    pages << pageEntry(testPublic.mid(5), title101, h1Flat, flatCells);
    pages << pageEntry(testMember.mid(5), parkTitle, parkH1, {});
    // EXPECT instead of ASSERT reports each missing page in one run and not just the first one.
    for (const QJsonValue& v : pages)
        EXPECT_TRUE(QFileInfo::exists(
            folder.path(QStringLiteral("Html/") + v.toObject()[QStringLiteral("path")].toString())))
            << v.toObject()[QStringLiteral("path")].toString().toStdString();

    // The style sheets with configured cell colours, and a list page that links them.
    HpKyojyu[0].EkiOddLine.BackColor = QStringLiteral("E0F0FF");
    // The hover colour adds hexadecimal 55 to each channel: 00 becomes 55, AA becomes FF and 44
    // becomes 99. In decimal that is 85, 255 and 153, the value expected with hover set.
    HpGeneralSetting.IchiranSingle[0].BackColor = QStringLiteral("00AA44");  // hover: 55ff99
    HpGeneralSetting.UseGoogleMap = 1;
    mHpHelper::MakeCSS(1);
    {
        // A page of its own is enough for the colours, as it holds one cell for each class that is
        // checked. It is written after writeStubs and has no links that would need a stub.
        PageWriter list(AppFolder() + QStringLiteral("Html\\k_csscheck.html"));
        list.writeLine(u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>");
        list.writeLine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\"><head>");
        list.writeLine(u"<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />");
        list.writeLine(u"<title>物件一覧</title>");
        for (const char* sheet : {"k_bukken.css", "k_station.css", "option/mtv.css"})
            list.writeLine(QStringLiteral("<link href=\"") + QString::fromLatin1(sheet) +
                           QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));
        list.writeLine(u"</head><body><h1>物件一覧</h1>");
        list.writeLine(u"<table class=\"station-table\"><tr><td class=\"odd\">渋谷</td></tr></table>");
        list.writeLine(u"<table class=\"area-table\"><tr><td class=\"sgr1\">中央</td></tr></table>");
        list.writeLine(u"</body></html>");
        list.close();
    }
    // The values have the form in which getComputedStyle returns them, rgb with a blank after each
    // comma. A hexadecimal colour here would never match.
    const QJsonArray styles{QJsonObject{
        {QStringLiteral("path"), QStringLiteral("k_csscheck.html")},
        {QStringLiteral("sheets"), QJsonArray{QStringLiteral("k_bukken.css"), QStringLiteral("k_station.css"),
                                              QStringLiteral("option/mtv.css")}},
        {QStringLiteral("computed"),
         QJsonArray{QJsonObject{{QStringLiteral("selector"), QStringLiteral(".station-table td.odd")},
                                {QStringLiteral("property"), QStringLiteral("background-color")},
                                {QStringLiteral("value"), QStringLiteral("rgb(224, 240, 255)")}},
                    QJsonObject{{QStringLiteral("selector"), QStringLiteral(".area-table td.sgr1")},
                                {QStringLiteral("property"), QStringLiteral("background-color")},
                                {QStringLiteral("value"), QStringLiteral("rgb(0, 170, 68)")}},
                    QJsonObject{{QStringLiteral("selector"), QStringLiteral(".area-table td.sgr1")},
                                {QStringLiteral("hover"), true},
                                {QStringLiteral("property"), QStringLiteral("background-color")},
                                {QStringLiteral("value"), QStringLiteral("rgb(85, 255, 153)")}}}}}};

    // The whole target folder is deleted, so that pages of an earlier run cannot hide a page that
    // is no longer written. The environment variable must therefore name a folder that holds
    // nothing else.
    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    // Opened only after copyTree, which has created the target folder again.
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("pages"), pages},
                                             {QStringLiteral("styles"), styles},
                                             {QStringLiteral("hostile"), kHostile}})
                       .toJson());
}

// The design template of the template site's detail pages: every key of the page, a
// field key, fixed keys and one unknown key that must stay.
const char* const kTemplate = R"T(<?xml version="1.0" encoding="Shift_JIS"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" lang="ja" xml:lang="ja">
<head>
<meta content="text/html; charset=Shift_JIS" http-equiv="Content-Type" />
<meta name="keywords" content="[[ %KeyWords% ]]" />
<meta name="description" content="[[ %Description% ]]" />
[[ %次回更新予定日javafile% ]]
[[ %VostrelUTM% ]]
<title>[[ %Title% ]]</title>
</head>
<body onload="initialize()" onunload="GUnload()">
[[ %更新日% ]]
[[ %ページ履歴リンク% ]]</div>
<h1>[[ %物件名% ]]</h1>
<div id="syodan">[[ %商談中% ]]</div>
<table>
<tr><td class="shotitle">物件名</td><td>[[ %物件名% ]]</td></tr>
<tr><td class="shotitle">物件コード</td><td>[[ %物件コード% ]]</td></tr>
<tr><td class="shotitle">保証会社</td><td id="guarantor">[[ %保証会社詳細% ]]</td></tr>
</table>
[[ %画像% ]]
[[ %Youtube% ]]
<p><a id="youtube" href="[[ %YoutubeURL% ]]">動画</a></p>
[[ %問い合わせ% ]]
[[ %希望条件URL% ]]
<p><a id="mail" href="mailto:[[ %Email% ]]?subject=[[ %問合せ件名% ]][[ %問合せ物件番号% ]]">メール</a></p>
[[ %関連リンク% ]]
[[ %地図一覧リンク% ]]
[[ %GoogleMap% ]]
<p>[[ %めやす賃料リンク% ]] <a id="top" href="[[ %トップページリンク% ]]">トップ</a> [[ %物件一覧リンク% ]][[ %駅別一覧リンク% ]]</p>
[[ %問い合わせ% ]]
<p id="unknown">[[ %未定義キー% ]]</p>
<p id="company">[[ %会社名% ]] [[ %免許% ]]</p>
</body>
</html>)T";

// Describes one comparison in the browser. Without an attribute the text of the selected element
// is meant, and the key is left out entirely; with one, the value of that attribute, such as
// title, alt or content.
QJsonObject textAt(const QString& selector, const QString& text, const QString& attribute) {
    QJsonObject o{{QStringLiteral("selector"), selector}, {QStringLiteral("text"), text}};
    if (!attribute.isEmpty())
        o.insert(QStringLiteral("attribute"), attribute);
    return o;
}

// The same properties as in the classic test, but rendered through kTemplate. The template decides
// what stands where, for instance the h1 with the property name, so the expectations differ from
// the classic ones although the data is nearly the same.
TEST_F(BrowserSite, WritesTheTemplateSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    // The suffix gives each test its own folder beside the classic one. A test can then clear its
    // target without deleting the site of another test.
    const QString target = classic + QStringLiteral("_template");

    Html::SetDetailPageBuilder(1, {});
    HpGeneralSetting.Design = 1;
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.ShowDetailsMap = 1;
    HpGeneralSetting.ToiawaseForm = 1;
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.invalid/form");
    // Text for properties under negotiation. It comes back twice below: as the notice on the
    // detail page of 102 and as the alt text of the badge on the list page.
    HpGeneralSetting.SyodanAlt = kHostile;
    HpGeneralSetting.MeyasuLink = QStringLiteral("meyasu.html");
    ConfigSetting.AddText = QStringLiteral("Ｒ");
    ConfigSetting.Email = QStringLiteral("info@example.jp");
    ConfigSetting.License = QStringLiteral("東京都知事(1)第1号");
    ConfigSetting.Tokusen[0].Items = {TokuItem{1, QStringLiteral("ペット可"), QStringLiteral("pet"), true}};
    ConfigSetting.Tokusen[1].Items = {TokuItem{1, QStringLiteral("駅近"), QStringLiteral("ekichika"), true}};
    ConfigSetting.Tokusen[2].Items = {TokuItem{1, QStringLiteral("屋根付"), QStringLiteral("yane"), true}};
    for (auto* records : {&HpKyojyu, &HpJigyo, &HpChusya}) {
        for (HpPageSetting& s : *records) {
            s.Top.Address = QStringLiteral("index.html");
            s.RelationLink = 2;
            s.PicMake = 15;
            s.LinkTitle[0] = kHostile;
            s.LinkAddress[0] = QStringLiteral("guide.html");
            s.LinkComents[0] = kHostile;
        }
    }
    Html::Run().MapInUse = 1;
    db.execute(QStringLiteral(
        "INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) VALUES (10,1,True,True,True)"));
    // The same template goes into the six slots, so it does not matter for the expectations which
    // slot a page uses. The program returns the name with backslashes, while file() wants slashes,
    // and the UTF-8 literal has to be stored as CP932 to match the charset it declares.
    for (int slot = 0; slot < 6; ++slot)
        file(Html::DetailTemplateFile(slot).replace(u'\\', u'/'), TextCodec::toCp932(QString::fromUtf8(kTemplate)));

    // 101: residential, public, pictures (one for members), movie, map, video.
    property(101, 0, 0, {{QStringLiteral("YoutubeID"), QStringLiteral("abc_1")}});
    picture(101, 1, 1, 0, QStringLiteral("間取り図"));
    picture(101, 2, 1, 0, QStringLiteral("外観"));
    picture(101, 2, 2, 1, QStringLiteral("室内"));
    db.execute(QStringLiteral(
        "INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (101, 5, 1, 1, 0)"));
    file(QStringLiteral("Html/a/101pa.mp4"), "movie");
    db.execute(QStringLiteral(
        "INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (101, 35.658, 139.701, False)"));
    // 102: hostile values in the fields, the guarantor, the notice and the picture texts.
    property(102, 0, 0,
             {{QStringLiteral("物件名"), kHostile},
              {QStringLiteral("住所1"), kHostile},
              {QStringLiteral("物件コード"), kHostile},
              {QStringLiteral("物件分類"), 1},
              {QStringLiteral("保証会社利用"), 1},
              {QStringLiteral("保証会社名"), kHostile}});
    picture(102, 2, 1, 0, kHostile);
    // A second picture with the same text, which is why the expected titles of 102 list kHostile
    // twice.
    picture(102, 2, 2, 0, kHostile);
    // 5001: business, mail publication; 5002: parking, members only, no station.
    property(5001, 1, 1, {{QStringLiteral("種目コード"), QStringLiteral("11")}, {QStringLiteral("タイプ"), QString()}});
    // With 沿線番号 -1 there is no station list to go back to, and the breadcrumb expected below goes
    // straight from the top page to the detail. The names of line and station keep their defaults
    // and still appear in the title.
    property(5002, 2, 2,
             {{QStringLiteral("タイプ"), QStringLiteral("平置")},
              {QStringLiteral("沿線番号"), -1},
              {QStringLiteral("特選コード"), QStringLiteral("0")}});

    Html::MakeDat(0, QString(), false);
    const QString testPage = relative(Html::MakeDat(0, QStringLiteral("101"), false));
    // A list page of the template design: hostile title, property code and badge text.
    {
        const QString head = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\"><head>\n"
            "<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />\n"
            "<meta name=\"keywords\" content=\"[[ %KeyWords% ]]\" />\n<title>[[ %Title% ]]</title></head><body>\n"
            "<h1>[[ %見出し% ]]</h1>\n[[ %ページ履歴リンク% ]]</div>");
        // The 24 slots form three groups of eight. In each group slots 0 to 5 get the head and
        // slots 6 and 7 the foot, so slot 13 is a head (13 % 8 is 5) and slot 14 a foot.
        for (int slot = 0; slot < 24; ++slot)
            file(Html::DesignTemplateFile(slot).replace(u'\\', u'/'), TextCodec::toCp932(slot % 8 < 6 ? head : QStringLiteral("</body></html>")));
        // Must follow the loop above, as it loads the files written there.
        Html::LoadDesignTemplates();
        // Only the signature of a GIF: the file is there for the link check but holds no picture.
        // The badge is checked by its alt text.
        file(QStringLiteral("Html/option/k_syodan.gif"), "GIF89a");
        ConfigSetting.BCodeMode = 1;
        HpPageSetting& s = HpKyojyu[0];
        s.PageCut = 20;
        s.PageCutFlg = 1;
        s.DetailPos = 1;
        s.PicField = 1;
        s.Ichiran = {QStringLiteral("駅一覧へ"), QStringLiteral("bukken.html"), QStringLiteral("_self")};
        Html::ListAppearItems()[0] = {Html::AppearItems{QStringLiteral("物件名,駅"), QStringLiteral("物件名,駅名")}};
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.RunAudience = 0;
        r.MemberRun = false;
        r.StationRun = 1;
        r.TrainNo = 10;
        r.PageTitle = kHostile;
        r.PagePathBase = AppFolder() + QStringLiteral("Html\\10-1kt");
        r.PageFileBase = r.ListFileBase = QStringLiteral("10-1kt");
        // Only 101 and 102 are listed. 102 brings the hostile code and, being under negotiation,
        // the badge.
        r.Row = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号 IN (101,102) ORDER BY 物件番号"),
                                 ldb::RecordsetKind::Snapshot);
        Html::MakeTblHtml(s, 2);
        r.Row.close();
        ConfigSetting.BCodeMode = 0;
    }
    writeOptionStubs();
    const int stubs = writeStubs();
    EXPECT_GT(stubs, 5);

    const QString title101 = QStringLiteral("賃貸物件詳細情報｜No.Ｒ101 ") + kLine + u' ' + kStation + QStringLiteral(" マンション");
    const QJsonArray cells101{cell(QStringLiteral("物件名"), QStringLiteral("メゾン髙橋")),
                              cell(QStringLiteral("物件コード"), QStringLiteral("C-101"))};
    // The template contains one key the program does not know. It must stay on the page as it is,
    // so exactly this one may be left over and any other remaining key is an error.
    const QJsonArray unknown{QStringLiteral("[[ %未定義キー% ]]")};
    // Adds to a plain record that the page comes from the template and which keys may remain. The
    // list page further down uses pageEntry directly, because its template has no unknown key.
    const auto entry = [&](const QString& path, const QString& title, const QString& h1, const QJsonArray& cells) {
        QJsonObject o = pageEntry(path, title, h1, cells);
        o.insert(QStringLiteral("template"), true);
        o.insert(QStringLiteral("keysLeft"), unknown);
        return o;
    };
    QJsonArray pages;
    QJsonObject p101 = entry(QStringLiteral("syousai/0/101ssi.html"), title101, QStringLiteral("メゾン髙橋"), cells101);
    p101.insert(QStringLiteral("contactNumber"), QStringLiteral("Ｒ101"));
    p101.insert(QStringLiteral("pictureTitles"), QJsonArray{QStringLiteral("間取り図"), QStringLiteral("外観")});
    p101.insert(QStringLiteral("texts"),
                QJsonArray{textAt(QStringLiteral("#guarantor"), QStringLiteral("\u00a0")),
                           textAt(QStringLiteral("#syodan"), QString()),
                           textAt(QStringLiteral("#company"), QStringLiteral("緑町不動産 東京都知事(1)第1号")),
                           textAt(QStringLiteral("#youtube"), QStringLiteral("https://www.youtube.com/watch?v=abc_1"),
                                  QStringLiteral("href")),
                           textAt(QStringLiteral("#breadcrumb a:nth-of-type(3)"), QStringLiteral("駅別一覧")),
                           textAt(QStringLiteral("#other_search a[href=\"guide.html\"]"), kHostile)});
    pages << p101;
    QJsonObject member101 = entry(QStringLiteral("kaiin/syousai/0/101ssi.html"), title101, QStringLiteral("メゾン髙橋"), cells101);
    member101.insert(QStringLiteral("pictureTitles"),
                     QJsonArray{QStringLiteral("間取り図"), QStringLiteral("外観"), QStringLiteral("室内")});
    pages << member101;
    QJsonObject p102 = entry(QStringLiteral("syousai/0/102ssi.html"),
                             QStringLiteral("賃貸物件詳細情報｜No.Ｒ102 ") + kLine + u' ' + kStation + QStringLiteral(" マンション"),
                             kHostile, QJsonArray{cell(QStringLiteral("物件名"), kHostile), cell(QStringLiteral("物件コード"), kHostile)});
    p102.insert(QStringLiteral("pictureTitles"), QJsonArray{kHostile, kHostile});
    p102.insert(QStringLiteral("contactNumber"), QStringLiteral("Ｒ102"));
    p102.insert(QStringLiteral("texts"),
                QJsonArray{textAt(QStringLiteral("#guarantor"), QStringLiteral("可　") + kHostile),
                           textAt(QStringLiteral("#syodan"), kHostile),
                           textAt(QStringLiteral("meta[name=keywords]"),
                                  kLine + u',' + kStation + QStringLiteral(",マンション,") + kHostile + QStringLiteral(",不動産,賃貸"),
                                  QStringLiteral("content"))});
    pages << p102;
    pages << entry(QStringLiteral("mail/syousai/1/5001dat.html"),
                   QStringLiteral("店舗・事務所物件詳細情報｜No.Ｒ5001 ") + kLine + u' ' + kStation + u' ', QStringLiteral("メゾン髙橋"), {});
    // The title of a parking page in this design begins with 駐車場詳細情報, while the classic design
    // writes 賃貸駐車場物件詳細情報. The two tests cannot share the constant.
    QJsonObject park = entry(QStringLiteral("kaiin/syousai/1/5002dat.html"),
                             QStringLiteral("駐車場詳細情報｜No.Ｒ5002 ") + kLine + u' ' + kStation + QStringLiteral(" 平置"),
                             QStringLiteral("メゾン髙橋"), {});
    park.insert(QStringLiteral("texts"), QJsonArray{textAt(QStringLiteral("#breadcrumb"),
                                                           QStringLiteral("トップページへ\u00a0>\u00a0物件詳細"))});
    pages << park;
    pages << entry(testPage.mid(5), title101, QStringLiteral("メゾン髙橋"), cells101);
    QJsonObject list = pageEntry(QStringLiteral("10-1kt.html"), kHostile, kHostile, {});
    list.insert(QStringLiteral("texts"),
                QJsonArray{textAt(QStringLiteral("a[href=\"syousai/0/102ssi.html\"]"), QStringLiteral("物件コード:") + kHostile + QStringLiteral("の詳細ページへ"),
                                  QStringLiteral("title")),
                           textAt(QStringLiteral("img[src=\"option/k_syodan.gif\"]"), kHostile, QStringLiteral("alt")),
                           textAt(QStringLiteral("#breadcrumb a"), QStringLiteral("index.html"), QStringLiteral("href")),
                           textAt(QStringLiteral("table.station-table tbody td:nth-of-type(2)"), QStringLiteral("メゾン髙橋"))});
    pages << list;
    for (const QJsonValue& v : pages)
        EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/") + v.toObject()[QStringLiteral("path")].toString())))
            << v.toObject()[QStringLiteral("path")].toString().toStdString();

    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("pages"), pages},
                                             {QStringLiteral("hostile"), kHostile}})
                       .toJson());
}

} // namespace

namespace {

using namespace WebTest;

// The site's fixed scripts with the shipped site files: a page with two list pictures
// to enlarge, a set of three pictures for the overlay, the search form and the count
// script; site.json says what the browser must find.
TEST_F(BrowserSite, WritesTheAssetSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_assets");
    // The program's own writers get paths with backslashes, Qt calls get folder.path with slashes.
    // Both lead to the same Html folder.
    const QString html = AppFolder() + QStringLiteral("Html\\");

    // The script writers below put their files into these two folders, so they are created first.
    QDir().mkpath(folder.path(QStringLiteral("Html/option/js")));
    QDir().mkpath(folder.path(QStringLiteral("Html/js")));
    mHpHelper::CopySiteAssets();
    mHpHelper::MakeCSS(1);
    mHpHelper::MakePopupJS(html + QStringLiteral("option\\js\\popup.js"));
    mHpHelper::MakeLiteboxJS(html + QStringLiteral("option\\js\\litebox-1.0.js"), false, false, false);
    mHpHelper::MakeResetJS(html + QStringLiteral("js\\reset3.js"));
    // Test data for the count script: three single rooms registered on the day the fixed clock
    // shows. Rooms 1 and 2 are public and room 3 is for members only, so the count of public
    // single rooms expected below is 2.
    for (int n = 1; n <= 3; ++n)
        addLive(n, {{QStringLiteral("HP公開"), -1}, {QStringLiteral("公開オプション"), n == 3 ? 2 : 0}, {QStringLiteral("種別"), 0},
                    {QStringLiteral("種目コード"), QStringLiteral("10")}, {QStringLiteral("登録日"), QStringLiteral("26/06/14")}});
    // The counts are taken from the database at this moment, so the rows have to be in place
    // before the call.
    mHpHelper::MakeEstCountJS();
    // The first two pictures are for the enlargement, one larger and one smaller than the 250
    // pixels it allows; the other three form the overlay set. Their sizes are part of the
    // expectations in widgets.
    const struct {
        const char* name;
        int width, height;
        Qt::GlobalColor colour;
    } pictures[] = {{"p500.png", 500, 300, Qt::darkCyan}, {"p200.png", 200, 100, Qt::darkRed},
                    {"a.png", 320, 240, Qt::darkGreen},  {"b.png", 240, 320, Qt::darkBlue}, {"c.png", 300, 200, Qt::darkYellow}};
    QDir().mkpath(folder.path(QStringLiteral("Html/photo")));
    for (const auto& p : pictures) {
        QImage image(p.width, p.height, QImage::Format_RGB32);
        image.fill(p.colour);
        ASSERT_TRUE(image.save(folder.path(QStringLiteral("Html/photo/") + QString::fromLatin1(p.name)), "PNG"));
    }
    {
        PageWriter page(html + QStringLiteral("overlay.html"));
        // The three links share the name in lightbox[set], which makes them one series and leads
        // to captions such as Image 1 of 3. The form fields start with values, because an empty
        // form could not show that the reset does anything.
        for (const QString& line : {
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"),
                 QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\"><head>"),
                 QStringLiteral("<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />"),
                 QStringLiteral("<title>駅別一覧</title>"),
                 QStringLiteral("<link href=\"k_station.css\" rel=\"stylesheet\" type=\"text/css\" />"),
                 QStringLiteral("<link href=\"option/css/lightbox.css\" rel=\"stylesheet\" type=\"text/css\" />"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/jquery.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/popup.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/prototype.lite.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/moo.fx.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/litebox-1.0.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/bukken_count.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"js/reset3.js\"></script>"),
                 QStringLiteral("</head><body onload=\"initLightbox();popup_set();\"><h1>駅別一覧</h1>"),
                 QStringLiteral("<div class=\"popup_show\"><span class=\"popup\"><img id=\"wide\" src=\"photo/p500.png\" width=\"100\" height=\"60\" alt=\"\" /></span></div>"),
                 QStringLiteral("<div class=\"popup_show\"><span class=\"popup\"><img id=\"small\" src=\"photo/p200.png\" width=\"100\" height=\"50\" alt=\"\" /></span></div>"),
                 QStringLiteral("<p><a id=\"first\" href=\"photo/a.png\" rel=\"lightbox[set]\" title=\"") + HtmlEscape::HtmlAttr(kHostile) +
                     QStringLiteral("\">一枚目</a> <a href=\"photo/b.png\" rel=\"lightbox[set]\" title=\"二枚目\">二枚目</a> "
                                    "<a href=\"photo/c.png\" rel=\"lightbox[set]\" title=\"三枚目\">三枚目</a></p>"),
                 QStringLiteral("<form name=\"data\" action=\"#\">"),
                 QStringLiteral("<input name=\"price1\" value=\"5\" /><input name=\"price2\" value=\"9\" /><input name=\"kind\" value=\"1\" />"),
                 QStringLiteral("<input name=\"space1\" value=\"20\" /><input name=\"space2\" value=\"40\" /><input name=\"area1\" value=\"3\" />"),
                 QStringLiteral("<input name=\"area2\" value=\"4\" /></form>"),
                 QStringLiteral("</body></html>")})
            page.writeLine(line);
        page.close();
    }

    // Two saved-search group cells with their hidden menus, as the index pages hold them.
    {
        // The cells follow the id scheme that menu.js works with: gr_parent1 belongs to gr_menu1,
        // and the empty srchgr at the end receives the menu that is opened.
        PageWriter page(html + QStringLiteral("groups.html"));
        for (const QString& line : {
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"),
                 QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\"><head>"),
                 QStringLiteral("<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />"),
                 QStringLiteral("<title>エリア一覧</title>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/jquery.js\"></script>"),
                 QStringLiteral("<script type=\"text/javascript\" src=\"option/js/menu.js\"></script>"),
                 QStringLiteral("</head><body><h1>エリア一覧</h1><table class=\"area-table\"><tbody><tr>"),
                 QStringLiteral("<td class=\"sgr1\" id=\"gr_parent1\" title=\"駅近\"><h4>駅近</h4><div id=\"gr_menu1\" style=\"display: none;\">"
                                "<a href=\"s1.html\"><div class=\"submenu01\" id=\"submenu0\">徒歩5分</div></a>"
                                "<a href=\"s2.html\"><div class=\"submenu01\" id=\"submenu1\">徒歩10分</div></a></div></td>"),
                 QStringLiteral("<td class=\"sgr2\" id=\"gr_parent2\" title=\"新築\"><h4>新築</h4><div id=\"gr_menu2\" style=\"display: none;\">"
                                "<a href=\"s3.html\"><div class=\"submenu01\" id=\"submenu0\">築1年</div></a></div></td>"),
                 QStringLiteral("</tr></tbody></table>"),
                 QStringLiteral("<div id=\"srchgr\" style=\"display: none; position: absolute; width: 220px;\"></div>"),
                 QStringLiteral("</body></html>")})
            page.writeLine(line);
        page.close();
    }
    // Packs the state of the menu into one string: the display value, a bar, and the link targets
    // joined by commas. An open menu of the first group reads block|s1.html,s2.html.
    const QString menuState = QStringLiteral(
        "[getComputedStyle(document.getElementById('srchgr')).display, "
        "[...document.querySelectorAll('#srchgr a')].map((a) => a.getAttribute('href')).join(',')].join('|')");
    // Each expression starts from a closed menu (a click elsewhere closes it).
    const auto after = [&](const char* clicks) {
        // The comma operator evaluates from left to right and yields the last value. One
        // expression can therefore close the menu, perform the clicks and return the resulting
        // state.
        return QStringLiteral("(document.body.click(), ") + QString::fromLatin1(clicks) + QStringLiteral(", ") + menuState + u')';
    };
    // Four cases: opening a group, changing to another group, which replaces the links, clicking
    // the same cell twice, and clicking elsewhere. In the last two the menu is hidden and also
    // emptied, hence none with nothing after the bar.
    const QJsonObject menus{
        {after("document.getElementById('gr_parent1').click()"), QStringLiteral("block|s1.html,s2.html")},
        {after("document.getElementById('gr_parent1').click(), document.getElementById('gr_parent2').click()"),
         QStringLiteral("block|s3.html")},
        {after("document.getElementById('gr_parent2').click(), document.getElementById('gr_parent2').click()"), QStringLiteral("none|")},
        {after("document.getElementById('gr_parent1').click(), document.body.click()"), QStringLiteral("none|")}};

    // Every variable of the count script as the file holds it.
    QJsonObject vars;
    // The expected values are read from the file the program has just written. The browser thus
    // proves that the script runs and sets what it says; whether the counts are right is shown by
    // the two EXPECT lines below.
    const QString counts = TextCodec::fromCp932(fileBytes(QStringLiteral("Html/option/bukken_count.js")));
    // A line such as c_opensingle="2"; is split at the equals sign for the name and at the
    // quotation marks for the value, giving the key window.c_opensingle with the text 2.
    for (const QString& line : counts.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        vars.insert(QStringLiteral("window.") + line.section(u'=', 0, 0), line.section(u'"', 1, 1));
    // Compare the size here, before the two further expressions are added. Since an object holds
    // each key once, 57 also means that no variable name occurs twice.
    EXPECT_EQ(vars.size(), 57);
    EXPECT_EQ(vars.value(QStringLiteral("window.c_opensingle")).toString(), QStringLiteral("2"));
    // Seven emptied fields joined by bars leave exactly six bars. A field that kept its value
    // would show up between them.
    vars.insert(QStringLiteral("(FormReset(), ['price1','price2','kind','space1','space2','area1','area2']"
                               ".map((n) => document.data[n].value).join('|'))"),
                QStringLiteral("||||||"));
    // The hostile texts set window.__x when they run as script. If it is still undefined, none of
    // them did.
    vars.insert(QStringLiteral("typeof window.__x"), QStringLiteral("undefined"));

    // The enlargement fits a picture into 250 pixels and centres it vertically by padding. 500 by
    // 300 shrinks to 250 by 150, with (250 - 150) / 2 = 50 pixels of padding; 200 by 100 keeps its
    // size, with (250 - 100) / 2 = 75.
    const QJsonArray widgets{QJsonObject{
        {QStringLiteral("path"), QStringLiteral("overlay.html")},
        {QStringLiteral("popups"),
         QJsonArray{QJsonObject{{QStringLiteral("selector"), QStringLiteral("#wide")}, {QStringLiteral("width"), QStringLiteral("250px")},
                                {QStringLiteral("height"), QStringLiteral("150px")}, {QStringLiteral("padding"), QStringLiteral("50px")}},
                    QJsonObject{{QStringLiteral("selector"), QStringLiteral("#small")}, {QStringLiteral("width"), QStringLiteral("200px")},
                                {QStringLiteral("height"), QStringLiteral("100px")}, {QStringLiteral("padding"), QStringLiteral("75px")}}}},
        {QStringLiteral("overlay"),
         QJsonObject{{QStringLiteral("first"), QStringLiteral("#first")},
                     {QStringLiteral("caption"), kHostile},
                     {QStringLiteral("numbers"), QJsonArray{QStringLiteral("Image 1 of 3"), QStringLiteral("Image 2 of 3")}}}},
        {QStringLiteral("vars"), vars}},
                             QJsonObject{{QStringLiteral("path"), QStringLiteral("groups.html")}, {QStringLiteral("vars"), menus}}};

    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    // The list of pages is written even though it is empty; what this site has to prove stands
    // under widgets.
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("pages"), QJsonArray{}},
                                             {QStringLiteral("widgets"), widgets}})
                       .toJson());
}

// The inside of a double-quoted script string as the browser reads it.
QString scriptStringValue(const QString& literal) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. The test also keeps the
        // ++i below from reading past the end.
        if (literal[i] != u'\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const QChar e = literal[++i];
        if (e == u'u') {
            out += QChar(char16_t(literal.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
        } else {
            out += e;
        }
    }
    return out;
}

// The string arguments of the page's SetIcon calls, by marker id.
QJsonArray markerTexts(const QString& page) {
    // Takes the id, skips three arguments that contain no comma and captures the rest of the line.
    // The greedy .* runs to the last closing bracket and semicolon, which is needed because
    // kHostile itself contains these two characters. The optional \r is there because $ matches
    // only in front of the line feed.
    static const QRegularExpression call(QStringLiteral("^      SetIcon\\((\\d+),[^,]*,[^,]*,[^,]*,(.*)\\);\r?$"),
                                         QRegularExpression::MultilineOption);
    // Inside the quotes either an ordinary character or a backslash with the character after it is
    // accepted, so an escaped quotation mark does not end the string.
    static const QRegularExpression strings(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QJsonArray out;
    for (auto m = call.globalMatch(page); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        QJsonArray texts;
        for (auto t = strings.globalMatch(c.captured(2)); t.hasNext();)
            texts.append(scriptStringValue(t.next().captured(1)));
        out.append(QJsonObject{{QStringLiteral("id"), c.captured(1)}, {QStringLiteral("texts"), texts}});
    }
    return out;
}

// The map pages with the shipped map scripts: a property map page in map mode 1 and
// in map mode 2 with a hostile station name, a local-information map page and a
// detail page with the full map block. The browser routes the map service's script to
// a recording stub of google.maps; site.json says what it must record.
TEST_F(BrowserSite, WritesTheMapSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_maps");
    const QString html = AppFolder() + QStringLiteral("Html\\");

    QDir().mkpath(folder.path(QStringLiteral("Html/option/js")));
    mHpHelper::CopySiteAssets();
    mHpHelper::MakeCSS(1);
    mHpHelper::MakeLiteboxJS(html + QStringLiteral("option\\js\\litebox-1.0.js"), false, false, false);
    Html::ConfirmGoogleMapScriptVersion();
    // Written after MakeCSS, so the page uses this short sheet whatever MakeCSS put there before.
    file(QStringLiteral("Html/k_station.css"), "body { margin: 4px; }\n");
    HpKyojyu[0].PicMake = 4 + 8;
    Html::RunState& r = Html::Run();
    // This text survives Html::ResetRun and is cleared only by the fixture's resetGlobals, so it
    // does not leak into the next test.
    r.NextUpdateText = QStringLiteral("false");
    r.PageTitle = QStringLiteral("渋谷物件情報");
    r.ListShown = true;

    property(1, 0, 0, {{QStringLiteral("駅名"), kHostile}, {QStringLiteral("物件名"), kHostile}, {QStringLiteral("徒歩"), 5}});
    // Property 2 gets two positions below and property 3 none, so the cases of several markers for
    // one property and of no marker are both covered.
    property(2, 0, 0, {{QStringLiteral("物件分類"), 1}});
    property(3, 0, 0);  // no position
    // Only the first element names its type. It fixes the element type of the list, and the braces
    // after it are converted to the same tuple.
    for (auto [number, lat, lng] : {std::tuple{1, 35.658, 139.7016}, {2, 35.66, 139.70}, {2, 35.70, 139.80}})
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (?,?,?,-1,0)"),
                   {number, lat, lng});
    db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (10, 1, '公園', 1)"));
    // An entry with 物件ID 0 belongs to no property but is local information; 分類ID 1 points to the
    // category 公園 inserted above. The comment contains a line break, which must not break the
    // script string it ends up in.
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, コメント, 緯度, 経度, GoogleMap公開) VALUES (0,1,?,?,35.659,139.702,-1)"),
               {kHostile, QStringLiteral("一行目\r\n") + kHostile});
    // Called after the category row is in the table and before the first map page is written.
    Html::GetIconDescript();
    // The outer join yields four rows: one for property 1, two for property 2, and one for
    // property 3 with an empty position. Only the first three can become markers, which is the
    // count the calls of mapPage expect.
    const QString list = QStringLiteral(
        "SELECT * FROM T_取扱物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = T_取扱物件.物件番号 ORDER BY 物件番号, 緯度経度マスタ.ID");

    QJsonArray maps;
    // Writes one map page, reads it back and records what the browser has to see. The marker count
    // is checked here against a fixed number, because the texts come from the page itself and a
    // missing marker would otherwise be missing from the expectation too.
    const auto mapPage = [&](const QString& name, bool local, std::int16_t mode, int markers) {
        r.MapPagesOn = mode;
        // A new recordset for each page, so that each one begins at the first row.
        ldb::Recordset rows = db.openRecordset(list, ldb::RecordsetKind::Snapshot);
        Html::MakeGoogleMap(html + name + (local ? QStringLiteral("-lc.html") : QStringLiteral("-gl.html")), name, rows, local, 0);
        const QString path = name + (local ? QStringLiteral("-lc.html") : QStringLiteral("-gl.html"));
        // The map pages are decoded as UTF-8, unlike the list and detail pages of the other sites.
        const QString page = QString::fromUtf8(fileBytes(QStringLiteral("Html/") + path));
        const QJsonArray texts = markerTexts(page);
        EXPECT_EQ(texts.size(), markers) << path.toStdString();
        // Latitude, longitude and zoom are the first three arguments of the onload call. Without a
        // match the captured texts are empty and become zeros, so the EXPECT below has to report
        // that case.
        static const QRegularExpression start(QStringLiteral("<body onload=\"initialize\\(([-0-9.]+),([-0-9.]+),(\\d+),"));
        const QRegularExpressionMatch at = start.match(page);
        EXPECT_TRUE(at.hasMatch()) << path.toStdString();
        maps.append(QJsonObject{{QStringLiteral("path"), path},
                                {QStringLiteral("map"), QStringLiteral("map")},
                                {QStringLiteral("markers"), texts},
                                {QStringLiteral("hostile"), kHostile},
                                {QStringLiteral("localList"), local},
                                {QStringLiteral("start"), QJsonArray{at.captured(1).toDouble(), at.captured(2).toDouble(),
                                                                     at.captured(3).toInt()}}});
    };
    mapPage(QStringLiteral("mode1"), false, 1, 3);
    mapPage(QStringLiteral("mode2"), false, 2, 3);
    // The name mode1 is used a second time without a clash, as the local page ends in -lc.html and
    // the property page in -gl.html. Only the one local entry is marked here.
    mapPage(QStringLiteral("mode1"), true, 1, 1);

    {
        PageWriter page(html + QStringLiteral("detailmap.html"), PageWriter::Encoding::Utf8WithBom);
        page.writeLine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>");
        page.writeLine(u"<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" /><title>地図</title>");
        HpGeneralSetting.MapAttension = QStringLiteral("<b>注意</b>");
        // The block is written for detail pages two folders below Html. This page lies directly in
        // Html, so the paths to option are shortened or the scripts would not load.
        page.write(Html::MakeMapStreetViewRoute(1, false, true, true).replace(QStringLiteral("../../option/"), QStringLiteral("option/")));
        page.writeLine(u"</head><body onload=\"initialize()\" onunload=\"GUnload()\"></body></html>");
        page.close();
    }
    // No marker texts are compared here, only their number.
    maps.append(QJsonObject{{QStringLiteral("path"), QStringLiteral("detailmap.html")},
                            {QStringLiteral("map"), QStringLiteral("map_canvas")},
                            {QStringLiteral("markers"), QJsonArray{}},
                            {QStringLiteral("markerCount"), 1}});  // the pin at the property

    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("pages"), QJsonArray{}},
                                             {QStringLiteral("maps"), maps}})
                       .toJson());
}

// The mobile site: served with the header charset=Shift_JIS (its pages declare none) and
// opened at a phone's size; hostile line, station, type and company texts must read as
// stored, and every relative link of every page must reach a file.
TEST_F(BrowserSite, WritesTheMobileSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_mobile");
    // Ordinary and hostile text are joined, so one value tests both the special characters and the
    // escaping. The station uses the shorter kHostileFee.
    const QString lineName = kLine + kHostile;
    const QString stationName = kStation + kHostileFee;
    ConfigSetting.Company = QStringLiteral("緑町不動産") + kHostile;
    ConfigSetting.Tel = QStringLiteral("03-1234-5678");
    HpGeneralSetting.Visible = {true, true, true, true, true};
    HpGeneralSetting.NewUpFlg = 1;
    HpGeneralSetting.PhPageCut = 2;
    EnsenItem line;
    line.No = 10;
    line.Name = lineName;
    // Six stations are enough for the line page to continue on e10_1.html, which is expected
    // below. Only the first one has properties and the hostile name.
    for (int s = 1; s <= 6; ++s) {
        EkiItem station;
        station.No = s;
        station.Name = s == 1 ? stationName : QStringLiteral("駅") + QString::number(s);
        line.Stations << station;
        // The stations exist twice, in ConfigSetting.Ensen and in 駅名マスタ, and must have the same
        // numbers and names in both.
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,HP表示,表示順位) VALUES (10,?,?,True,?)"),
                   {s, station.Name, s});
    }
    ConfigSetting.Ensen = {line};
    // Property 4 is published by mail only, so the public lists count 1, 2, 3 and 5, giving
    // 単身（4件）. With two entries per page that makes ページ 1/2 and 2/2. Property 5 is under
    // negotiation and comes last, so the notice is expected on the second page.
    for (qint32 n = 1; n <= 5; ++n)
        property(n, 0, n == 4 ? 1 : 0,
                 {{QStringLiteral("種目コード"), QStringLiteral("10")}, {QStringLiteral("駅名"), stationName},
                  {QStringLiteral("タイプ"), kHostile}, {QStringLiteral("登録日"), QStringLiteral("26/06/14")},
                  {QStringLiteral("物件分類"), n == 5 ? 1 : 0}, {QStringLiteral("住所1"), kHostile},
                  {QStringLiteral("特色"), kHostileFee}, {QStringLiteral("携帯Webコメント"), QStringLiteral("<b id=\"raw\">角部屋</b>")}});
    // A plan of property 1 and 4 with their mobile copies.
    for (const qint32 n : {1, 4}) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (?,1,1,1,0)"), {n});
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QDir().mkpath(folder.path(QStringLiteral("Html/PhHtml/1")));
        ASSERT_TRUE(image.save(folder.path(QStringLiteral("Html/PhHtml/1/") + ImageObject().ImageName(n, 1)), "JPEG"));
    }
    // The mobile run has a state of its own. The fixture sets the database only for Html::Run, so
    // it has to be passed on here.
    Html::PhRun().Db = db;
    phHtml::phMakeHtml(QStringLiteral("false"), false);
    ConfigSetting.Ensen.clear();
    auto divs = [](const QStringList& texts) {
        QJsonArray out;
        for (const QString& t : texts)
            out << t;
        return out;
    };
    QJsonArray mobile;
    const QString mobileRoot = folder.path(QStringLiteral("Html/PhHtml"));
    QDirIterator it(mobileRoot, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList names;
    while (it.hasNext())
        names << QDir(mobileRoot).relativeFilePath(it.next());
    // The order in which QDirIterator delivers files is not fixed. Sorting keeps the manifest the
    // same from run to run.
    names.sort();
    // Only some pages have expected texts. The others are entered with their path alone, so that
    // they are still opened and their links followed.
    const QMap<QString, QStringList> texts{
        {QStringLiteral("ph_Top.html"), {ConfigSetting.Company}},
        {QStringLiteral("ph_bukken.html"), {lineName, QStringLiteral("単身（4件）")}},
        {QStringLiteral("e10.html"), {lineName + QStringLiteral(" 物件情報"), stationName, QStringLiteral("単身（4件）")}},
        {QStringLiteral("10-1s.html"), {QStringLiteral("タイプ：") + kHostile, QStringLiteral("駅：") + stationName,
                                        QStringLiteral("ページ 1/2")}},
        {QStringLiteral("10-1s_1.html"), {QStringLiteral("只今商談中の物件です。"), QStringLiteral("ページ 2/2")}},
        {QStringLiteral("syousai/0/1.html"), {QStringLiteral("住所：") + kHostile, QStringLiteral("特色：") + kHostileFee,
                                              QStringLiteral("タイプ：") + kHostile, QStringLiteral("間取１"),
                                              QStringLiteral("コメント：角部屋"), QStringLiteral("物件一覧へ戻る")}},
    };
    for (const QString& name : names) {
        QJsonObject page{{QStringLiteral("path"), QStringLiteral("PhHtml/") + name}};
        if (texts.contains(name))
            page.insert(QStringLiteral("divs"), divs(texts.value(name)));
        if (name == u"10-1s.html")
            page.insert(QStringLiteral("title"), QStringLiteral("単身・") + stationName + QStringLiteral("物件情報"));
        mobile << page;
    }
    // The manifest is built from the files that were found, so a page that was not written would
    // simply not be checked. These lines make sure that the important ones exist.
    EXPECT_TRUE(names.contains(QStringLiteral("syousai/0/1.html")));
    // The page published by mail lies under Html/mail and so outside the folder the iterator went
    // through. It is added to the manifest by hand further down.
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/mail/PhHtml/syousai/0/4.html"))));
    EXPECT_TRUE(names.contains(QStringLiteral("e10_1.html")));
    EXPECT_TRUE(names.contains(QStringLiteral("10-1s_1.html")));

    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    // The mail-only page, checked from the site's root like the public ones.
    mobile << QJsonObject{{QStringLiteral("path"), QStringLiteral("mail/PhHtml/syousai/0/4.html")},
                          {QStringLiteral("divs"), divs({QStringLiteral("間取１"), QStringLiteral("物件一覧へ戻る")})}};
    // The mobile pages declare no charset, so the server has to name it, and the manifest tells it
    // which.
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("charset"), QStringLiteral("Shift_JIS")},
                                             {QStringLiteral("pages"), QJsonArray{}},
                                             {QStringLiteral("mobile"), mobile}})
                       .toJson());
}

// The station index page of a classic station run: a hostile station name must read as
// text and run nothing, and every relative link of the index page must reach a file.
TEST_F(BrowserSite, WritesTheStationSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_station");
    const QString hostile = QStringLiteral("<img src=x onerror=\"window.__x=1\">渋谷'&amp;");
    // Comes first, because the stubs for jquery.js and menu.js below complete the set. There is no
    // call of writeStubs in this test, so a link of the index page to a page the run did not write
    // stays visible as a broken link.
    writeOptionStubs();
    HpGeneralSetting.Visible = {true, true, false, false, false};
    HpGeneralSetting.Title = QStringLiteral("緑町<不動産>");
    HpKyojyu[0].BukkenExt = QStringLiteral(".gif");
    HpKyojyu[0].Top.Address = QStringLiteral("index.html");
    QImage title(4, 4, QImage::Format_RGB32);
    title.fill(Qt::blue);
    ASSERT_TRUE(title.save(folder.path(QStringLiteral("Html/option/k_pic_bukenichiran.gif")), "PNG"));
    file(QStringLiteral("Html/option/js/jquery.js"), "var jQuery = function () {};\n");
    file(QStringLiteral("Html/option/js/menu.js"), "var menu = {};\n");
    ConfigSetting.Ensen.clear();
    ConfigSetting.Ensen << EnsenItem{{EkiItem{hostile, QString(), 1}}, QStringLiteral("山手<線>"), QString(), 10};
    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示) VALUES (10, 1, ?, True)"), {hostile});
    addPublished(9001, 0, 0, {{QStringLiteral("駅名"), hostile}, {QStringLiteral("種目コード"), QStringLiteral("10")}});
    Html::MakeHtml(false, 0, QStringLiteral("false"), false);

    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QJsonArray pages{QJsonObject{{QStringLiteral("path"), QStringLiteral("bukken.html")},
                                 {QStringLiteral("title"), QStringLiteral("緑町<不動産> 物件一覧表")},
                                 {QStringLiteral("h1"), QString()},
                                 {QStringLiteral("cells"), QJsonArray{}},
                                 {QStringLiteral("texts"), QJsonArray{textAt(QStringLiteral("td.ichititle strong"), hostile),
                                                                      textAt(QStringLiteral("td.single a"), QStringLiteral("単身"))}}}};
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")}, {QStringLiteral("pages"), pages}}).toJson());
}

} // namespace

namespace {

using namespace WebTest;

// The building detail page and the building register's check page with the shipped
// templates: hostile building values shown as stored, every relative link of the page
// reaching a file of the site.
TEST_F(BrowserSite, WritesTheBuildingSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_building");

    const QString shipped = AppEnv::sharePath(QStringLiteral("Temp/TempTou"));
    // The loop has no step expression: it.next() in the body moves on. The shipped templates are
    // copied into the data folder, where the run looks for them.
    for (QDirIterator it(shipped, QDir::Files); it.hasNext();) {
        it.next();
        QFile in(it.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        file(QStringLiteral("Temp/TempTou/") + it.fileName(), in.readAll());
    }
    QDir().mkpath(folder.path(QStringLiteral("Html/option/js")));
    mHpHelper::CopySiteAssets();
    writeOptionStubs();
    ConfigSetting.Company = QStringLiteral("緑町不動産");
    HpGeneralSetting.Visible = {true, true, true, true, true};
    HpGeneralSetting.ToiawaseForm = 1;
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.invalid/form");
    HpGeneralSetting.Syousai = QStringLiteral("https://example.jp");
    HpGeneralSetting.ShowDetailsMap = 1;
    HpGeneralSetting.UseGoogleMap = 1;
    MapSetting.Area = QStringLiteral("MAPPLE");
    HpPageSetting& s = HpKyojyu[0];
    s.k_TopTou = {QStringLiteral("トップ"), QStringLiteral("index.html"), QStringLiteral("_self")};
    // The address is used on pages in g/syousai, two folders below Html, hence the two steps up to
    // reach g_bukken0.html.
    s.k_IchiranTou = {QStringLiteral("棟一覧"), QStringLiteral("../../g_bukken0.html"), QStringLiteral("_self")};
    s.LinkTitle[0] = kHostile;
    s.LinkAddress[0] = QStringLiteral("guide.html");
    s.LinkComents[0] = kHostile;
    s.TouShoudanExt = s.TouSeiyakuExt = s.strTouHeadExt = QStringLiteral(".gif");
    // The building pages' pictures are the ones a new data folder ships.
    for (const char* gif : {"k_touheader.gif", "descript.gif", "k_touseiyaku.gif", "k_toushoudan.gif"})
        ASSERT_FALSE(QImage(folder.path(QStringLiteral("Html/option/") + QString::fromLatin1(gif))).isNull()) << gif;
    QImage icon(4, 4, QImage::Format_RGB32);
    icon.fill(Qt::red);
    QDir().mkpath(folder.path(QStringLiteral("Html/g/4")));
    ASSERT_TRUE(icon.save(folder.path(QStringLiteral("Html/g/4/7p4.jpg")), "JPEG"));

    // The building is number 7, and the same number ties together its rooms in 棟物件, its picture
    // 7p4.jpg and its page 7dat.html. 写真1 is set to True to match the picture written above.
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟コード, 棟物件名, 棟物件名フリガナ, 種別, HP公開, タイプ, 沿線, 駅名, 住所1, 写真1) "
                              "VALUES (7, ?, ?, 'あおい', 0, True, 'MS', ?, ?, ?, True)"),
               {kHostile, kHostile, kLine, kStation, kHostile});
    property(701, 0, 0);
    property(702, 0, 0, {{QStringLiteral("物件分類"), 2}});
    for (int n : {701, 702})
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, ?)"), {n});
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) VALUES (701, 35.658, 139.701, False)"));

    // Must be set before the pages are made, as it is part of the run state that the writers read.
    Html::Run().BuildingPageRun = true;
    Html::MakeTouHtml(false, 0, QString(), false);
    // Returns the path of the check page, which is written beside the real one under a fixed name.
    // Both show building 7 and are compared with the same expectations below.
    const QString check = Html::MakeTouDat(QStringLiteral("7"));
    ASSERT_TRUE(check.endsWith(QStringLiteral("TouHpUpTest.html")));
    // The stubs are written after both building pages, so the links of each are covered.
    writeStubs();

    // The long type name is fetched with the program's own function, so title and keywords follow
    // the list of types instead of a name repeated here.
    const QString type = SysLib::ExpandTypeName(QStringLiteral("MS"));
    const QString title = QStringLiteral("賃貸|") + kHostile + type + u' ' + kLine + u' ' + kStation + u'|' + ConfigSetting.Company;
    const QJsonArray texts{
        textAt(QStringLiteral("#breadcrumb"), QStringLiteral("トップ\u00a0>\u00a0棟一覧\u00a0>\u00a0") + kHostile),
        textAt(QStringLiteral("meta[name=keywords]"),
               kHostile + u',' + type + u',' + kLine + u',' + kStation + u',' + kHostile + QStringLiteral(",不動産,賃貸"),
               QStringLiteral("content")),
        textAt(QStringLiteral(".tou-mainimg img"), kHostile, QStringLiteral("alt")),
        textAt(QStringLiteral("#other_search a[href=\"guide.html\"]"), kHostile)};
    QJsonArray pages;
    for (const QString& path : {QStringLiteral("g/syousai/7dat.html"), QStringLiteral("g/syousai/TouHpUpTest.html")}) {
        QJsonObject o = pageEntry(path, title, kHostile, {});
        o.insert(QStringLiteral("template"), true);
        // An empty list: the shipped templates contain no unknown key, so none may remain.
        o.insert(QStringLiteral("keysLeft"), QJsonArray{});
        o.insert(QStringLiteral("texts"), texts);
        pages << o;
    }
    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("pages"), pages},
                                             {QStringLiteral("hostile"), kHostile}})
                       .toJson());
}

} // namespace

namespace {

using namespace WebTest;

// The smartphone building list and detail pages at a phone's size: the site's style
// sheets applied, hostile building values shown as stored, and the inquiry button of a
// building whose code holds quotes and a script end navigating to the encoded address.
TEST_F(BrowserSite, WritesThePhoneBuildingSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_phone");

    QDir().mkpath(folder.path(QStringLiteral("Html/g/css")));
    ConfigSetting.Company = QStringLiteral("緑町不動産");
    ConfigSetting.TCodeMode = 1;
    HpGeneralSetting.Visible = {true, true, true, true, true};
    HpGeneralSetting.ToiawaseForm = 1;
    HpGeneralSetting.ToiawaseNo = 1;
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://inquiry.invalid/form");
    HpGeneralSetting.Syousai = QStringLiteral("https://example.jp");
    HpGeneralSetting.ToukaiinAdd = 1;
    HpKyojyu[0].k_IncludeHeyadome = 1;
    // The code passes through a script string and then into an address. The apostrophe and the
    // quotation mark could end the string, </script> the script element, and 棟 must be encoded as
    // Shift_JIS.
    const QString code = QStringLiteral("A'\"</script>棟");
    db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟コード, 棟物件名, 棟物件名フリガナ, 種別, HP公開, タイプ, 沿線, 駅名, 住所1, 写真1) "
                              "VALUES (7, ?, ?, 'あおい', 0, True, 'MS', ?, ?, ?, True)"),
               {code, kHostile, kLine, kStation, kHostile});
    // At 600 pixels the photo is wider than the 375 pixels of the phone's screen set in viewport.
    QImage photo(600, 400, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    QDir().mkpath(folder.path(QStringLiteral("Html/g/4")));
    ASSERT_TRUE(photo.save(folder.path(QStringLiteral("Html/g/4/7p4.jpg")), "JPEG"));
    // Three rooms for three cases: 701 is public, 702 is for members only and 703 is closed. The
    // detail page must mark the last two with 会員物件 and 公開終了.
    property(701, 0, 0);
    property(702, 0, 2);
    property(703, 0, 0, {{QStringLiteral("物件分類"), 3}});
    for (int n : {701, 702, 703})
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, ?)"), {n});
    // The property pages the boxes link to.
    file(QStringLiteral("Html/syousai/0/701ssi.html"), "<html><head><meta charset=\"Shift_JIS\"></head></html>");
    file(QStringLiteral("Html/kaiin/syousai/0/702ssi.html"), "<html><head><meta charset=\"Shift_JIS\"></head></html>");

    mHpHelper::MakeTouCssPh();
    Html::MakeTouHtmlPh(false, 0, QString(), false);

    const QString type = SysLib::ExpandTypeName(QStringLiteral("MS"));
    const QJsonObject viewport{{QStringLiteral("width"), 375}, {QStringLiteral("height"), 667}};
    QJsonArray phones;
    phones << QJsonObject{{QStringLiteral("path"), QStringLiteral("g_bukkenph0.html")},
                          {QStringLiteral("viewport"), viewport},
                          {QStringLiteral("sheets"), QJsonArray{QStringLiteral("g/css/common.css"), QStringLiteral("g/css/tou_list.css")}},
                          {QStringLiteral("texts"), QJsonArray{textAt(QStringLiteral("h1"), QStringLiteral("居住用物件一覧")),
                                                               textAt(QStringLiteral(".bukken_box h2"), type + kHostile),
                                                               textAt(QStringLiteral(".bukken_box a"), kHostile, QStringLiteral("title")),
                                                               textAt(QStringLiteral(".images img"), kHostile, QStringLiteral("alt"))}}};
    // The address the button must lead to: the code with Tou in front, percent-encoded from its
    // Shift_JIS bytes. Encoded this way, none of the special characters of the code remains in the
    // address as such.
    const QString url = HpGeneralSetting.ToiawaseURL + QStringLiteral("?number=") + Html::UrlEncodeSjis(QStringLiteral("Tou") + code)
                        + QStringLiteral("&request=");
    phones << QJsonObject{{QStringLiteral("path"), QStringLiteral("g/syousaiph/7dat.html")},
                          {QStringLiteral("viewport"), viewport},
                          {QStringLiteral("sheets"), QJsonArray{QStringLiteral("g/css/common.css"), QStringLiteral("g/css/tou_detail.css")}},
                          {QStringLiteral("texts"), QJsonArray{textAt(QStringLiteral("h1"), kHostile),
                                                               textAt(QStringLiteral("#images img"), kHostile, QStringLiteral("title")),
                                                               textAt(QStringLiteral(".closebukken"), QStringLiteral("公開終了")),
                                                               textAt(QStringLiteral(".kaiinbukken"), QStringLiteral("会員物件"))}},
                          {QStringLiteral("button"), QStringLiteral("#inquiry button")},
                          {QStringLiteral("navigates"), url}};
    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")},
                                             {QStringLiteral("pages"), QJsonArray{}},
                                             {QStringLiteral("phones"), phones}})
                       .toJson());
}

} // namespace

namespace {

using namespace WebTest;

// The search scripts over the data files of a station run with HPソート表示: the public
// and member list.cgi, served by check.mjs through its CGI bridge ("cgi": true). The
// browser searches, sorts, pages and logs in as a member.
TEST_F(BrowserSite, WritesTheSearchSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_search");
    writeOptionStubs();
    // The list pages' picture viewer runs on the shipped script library.
    for (const char* stub : {"Html/option/js/prototype.lite.js", "Html/option/js/moo.fx.js", "Html/option/css/lightbox.css"})
        QFile::remove(folder.path(QLatin1String(stub)));
    mHpHelper::CopySiteAssets();
    HpGeneralSetting.Visible = {true, true, false, false, false};
    // The name of the program decides the folder of the search scripts: tool\DaDivu.exe leads to
    // tool\DaDivu, the folder that root names further down. The program itself does not have to
    // exist.
    HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
    // The apostrophe and the backslash would end or change a quoted string in the script if they
    // were written there unescaped, and 会員 tests the encoding at login.
    HpGeneralSetting.MemberID = QStringLiteral("会員'\\1");
    HpGeneralSetting.PassWord = QStringLiteral("pass表'");
    HpGeneralSetting.AttestMode = 1;
    for (HpPageSetting* s : {&HpKyojyu[0], &HpKyojyu[1]}) {
        s->SearchCgi = 1;
        s->PageCutFlg = 1;
        s->PageCut = 10;
    }
    ConfigSetting.Ensen.clear();
    ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("渋谷"), QString(), 1}}, QStringLiteral("山手線"), QString(), 10};
    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示) VALUES (10, 1, '渋谷', True)"));
    // The factor 7 shares no divisor with 25, so the remainders run through 0 to 24 once each and
    // the rents are 50000 to 74000 without a repeat. Sorting by rent is thus unambiguous and
    // differs from the order of the numbers. From 60000 up there are the remainders 10 to 24,
    // which makes the 15 rows expected below.
    for (int n = 1; n <= 25; ++n)
        addPublished(9000 + n, 0, 0,
                     {{QStringLiteral("駅名"), QStringLiteral("渋谷")},
                      {QStringLiteral("種目コード"), QStringLiteral("10")},
                      {QStringLiteral("物件名"), QStringLiteral("Seven Heights %1").arg(n)},
                      {QStringLiteral("賃料"), 50000 + 1000 * ((n * 7) % 25)},
                      {QStringLiteral("間取番号"), 10 + 10 * (n % 3)},
                      {QStringLiteral("タイプ"), n % 2 ? QStringLiteral("マンション") : QStringLiteral("アパート")}});
    const QString b = Html::SearchScriptFolder();
    QDir().mkpath(folder.path(QStringLiteral("tool/DaDivu/cdata/kaiin")));
    // Old data files are removed before the two runs, and the switches for the search data are set
    // before MakeHtml, because the runs write the data as they go.
    Html::DeleteDataFile();
    Html::Run().SearchScriptRun = true;
    Html::Run().SearchDataPrefix = QStringLiteral("cdata/");
    Html::MakeHtml(false, 0, QStringLiteral("false"), false);
    // The second run repeats the first for members and fills cdata/kaiin.
    Html::MakeHtml(true, 0, QStringLiteral("false"), false);
    mHpHelper::CopySearchScriptAssets(b);
    mHpHelper::CopySearchScriptAssets(b + QStringLiteral("cdata\\kaiin\\"));
    mHpHelper::MakeResetJS(b + QStringLiteral("js\\reset3.js"));
    mHpHelper::MakeResetJS(b + QStringLiteral("cdata\\kaiin\\js\\reset3.js"));
    cMakeSearchCGI cgi;
    // One object writes both scripts; only the path and the method change. Each script lies beside
    // its own copy of the assets, which is why those were copied twice above.
    cgi.CGIPath = b + QStringLiteral("list.cgi");
    cgi.MakeSearchCGI();
    cgi.CGIPath = b + QStringLiteral("cdata\\kaiin\\list.cgi");
    cgi.MakeMemberSearchCGI();

    const QString root = folder.path(QStringLiteral("tool/DaDivu"));
    // The single-room list of the station (its family list has no rows).
    const QString id = QStringLiteral("10-1s");
    const QString memberId = id;
    // Checked before the target is deleted: if the data files are missing, the test stops here and
    // the browser checks do not get a site without data.
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/cdata/10-1s_recode.dat")));
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/cdata/kaiin/10-1s_recode.dat")));
    QDir(target).removeRecursively();
    copyTree(root, target + QStringLiteral("/DaDivu"));
    // arg() fills in the member number before the encoded list id is appended, so a percent sign
    // of the encoding cannot be mistaken for a place marker. The id 10-1s needs no encoding and
    // gives soft=1&member=0&i=10-1s.
    const auto query = [](const QString& listId, int member) {
        return QStringLiteral("soft=1&member=%1&i=").arg(member) + QString::fromLatin1(TextCodec::toCp932(listId).toPercentEncoding());
    };
    // 25 rows at 10 per page make three pages, the last with five rows. Login name and password
    // are taken from the settings, so they match what the member script was written with.
    const QJsonObject search{
        {QStringLiteral("path"), QStringLiteral("list.cgi?") + query(id, 0)},
        {QStringLiteral("rows"), 25},
        {QStringLiteral("perPage"), 10},
        {QStringLiteral("price1"), QStringLiteral("6")},  // 60,000 yen and more
        {QStringLiteral("rowsFrom6"), 15},
        {QStringLiteral("member"), QStringLiteral("cdata/kaiin/list.cgi?") + query(memberId, 1)},
        {QStringLiteral("login"), HpGeneralSetting.MemberID},
        {QStringLiteral("password"), HpGeneralSetting.PassWord},
    };
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("DaDivu")},
                                             {QStringLiteral("cgi"), true},
                                             {QStringLiteral("pages"), QJsonArray{}},
                                             {QStringLiteral("search"), QJsonArray{search}}})
                       .toJson());
}

} // namespace

namespace {

using namespace WebTest;

// The design previews: the list index page, a station list page and the detail page of
// the samples, written as the layout editor asks for them. Every relative link must
// reach a file, the dummy picture must load, hostile settings texts read as text and
// run nothing, and no key of the templates is left.
TEST_F(BrowserSite, WritesThePreviewSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_preview");
    writeOptionStubs();
    QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
    QImage dummy(120, 90, QImage::Format_RGB32);
    dummy.fill(Qt::gray);
    ASSERT_TRUE(dummy.save(folder.path(QStringLiteral("Html/option/PreviewDummy.png")), "PNG"));
    QImage icon(4, 4, QImage::Format_RGB32);
    icon.fill(Qt::green);
    ASSERT_TRUE(icon.save(folder.path(QStringLiteral("Html/option/k_pic_new.gif")), "PNG"));
    // Qt writes PNG data here too; the pages only need files that load, as each of them is checked
    // with imagesLoaded.
    ASSERT_TRUE(icon.save(folder.path(QStringLiteral("Html/option/k_syodan.gif")), "PNG"));  // the samples hold a property under negotiation
    ASSERT_TRUE(icon.save(folder.path(QStringLiteral("Html/option/pay-change.gif")), "PNG"));
    ASSERT_TRUE(icon.save(folder.path(QStringLiteral("Html/option/c.gif")), "PNG"));  // a list icon of the installation
    HpGeneralSetting.Visible = {true, true, true, true, true};
    HpGeneralSetting.EnsenList = 1;
    HpGeneralSetting.NewUpFlg = 1;
    HpGeneralSetting.PayChangeFlg = 1;
    HpGeneralSetting.TokuName = kHostile;
    HpKyojyu[0].Top = {QStringLiteral("トップ"), QStringLiteral("index.html"), QStringLiteral("_top")};
    for (HpPageSetting& record : HpKyojyu) {
        record.Touroku.Text = kHostile;
        record.BreadcrumbDescriptionText = kHostile;
    }
    // The first name appears in the title of the station list page, which is expected as 単身
    // followed by the sample station XXXXX.
    ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};

    const QString head = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<html><head>\r\n"
        "<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />\r\n");
    const QString indexHead = head + QStringLiteral("<script type=\"text/javascript\" src=\"option/koushinyotei.js\"></script>\r\n"
                                                    "<title>物件一覧</title></head><body>\r\n<h1>物件一覧</h1>\r\n[[ %ページ履歴リンク% ]]</div>\r\n"
                                                    "[[ %更新日% ]]");
    const QString foot = QStringLiteral("<p><a href=\"[[ %トップページリンク% ]]\">top</a></p>\r\n</body></html>");
    // The preview functions take the templates as text and return the path of the file they wrote,
    // so the manifest does not have to know the names.
    const QString index = Html::MakePreviewList(false, 0, indexHead, foot);

    const QString ensenHead = head + QStringLiteral("<meta name=\"keywords\" content=\"[[ %KeyWords% ]]\" />\r\n"
                                                    "<title>[[ %Title% ]]</title></head><body>\r\n<h1>[[ %見出し% ]]</h1>\r\n"
                                                    "[[ %ページ履歴リンク% ]]</div>\r\n[[ %更新日% ]]");
    const QString ensen = Html::MakePreviewEnsenList(false, 0, QStringLiteral("false"), 0, 0, QString(), ensenHead, foot, false);

    const QString detailTemplate = head + QStringLiteral(
        "<meta name=\"keywords\" content=\"[[ %KeyWords% ]]\" />\r\n<meta name=\"description\" content=\"[[ %Description% ]]\" />\r\n"
        "[[ %次回更新予定日javafile% ]][[ %HosviaUTM% ]]\r\n<title>[[ %Title% ]]</title></head>\r\n<body onload=\"initialize()\" onunload=\"GUnload()\">\r\n"
        "<h1>[[ %物件番号% ]]</h1>\r\n[[ %ページ履歴リンク% ]]</div>\r\n[[ %更新日% ]]\r\n<p id=\"wish\">[[ %希望条件URL% ]]</p>\r\n"
        "<p>[[ %問い合わせ% ]][[ %めやす賃料リンク% ]][[ %商談中% ]][[ %地図一覧リンク% ]][[ %保証会社詳細% ]]</p>\r\n"
        "<p>[[ %詳細賃料% ]] [[ %物件名% ]] [[ %免許% ]]</p>\r\n[[ %画像% ]]\r\n[[ %関連リンク% ]]\r\n[[ %GoogleMap% ]]\r\n"
        "<a href=\"mailto:[[ %Email% ]]?subject=[[ %問合せ件名% ]][[ %問合せ物件番号% ]]\">mail</a>\r\n[[ %Youtube% ]]\r\n</body></html>");
    // Public and member preview use the same template but show different samples, number 1 and
    // number 4, as the expected headings say.
    const QString detail = Html::MakePreviewDat(false, 0, detailTemplate, 0, QString(), false);
    const QString member = Html::MakePreviewDat(true, 0, detailTemplate, 0, QString(), false);

    // The copy has to be made before RemovePreviewFiles at the end of the test deletes the
    // previews from the data folder.
    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    // Turns a returned path with backslashes into one relative to Html with slashes, the form
    // site.json uses.
    const auto site = [&](const QString& path) { return QDir(folder.path(QStringLiteral("Html"))).relativeFilePath(AppEnv::nativePath(path)); };
    const auto entry = [&](const QString& path, const QString& title, const QString& h1, const QJsonArray& texts) {
        QJsonObject o = pageEntry(site(path), title, h1, QJsonArray{});
        o.insert(QStringLiteral("texts"), texts);
        o.insert(QStringLiteral("keysLeft"), QJsonArray{});
        o.insert(QStringLiteral("imagesLoaded"), true);
        return o;
    };
    const QString detailTitle = QStringLiteral("賃貸物件詳細情報｜No.1");
    QJsonArray pages{
        entry(index, QStringLiteral("物件一覧"), QStringLiteral("物件一覧"), QJsonArray{textAt(QStringLiteral("td.toku a"), kHostile)}),
        entry(ensen, QStringLiteral("単身・XXXXX物件情報"), QStringLiteral("単身・XXXXX物件情報"), QJsonArray{}),
        entry(detail, detailTitle, QStringLiteral("1"), QJsonArray{textAt(QStringLiteral("#wish a"), kHostile)}),
        entry(member, QStringLiteral("賃貸物件詳細情報｜No.4"), QStringLiteral("4"), QJsonArray{textAt(QStringLiteral("#wish a"), kHostile)})};
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")}, {QStringLiteral("pages"), pages}}).toJson());
    Html::RemovePreviewFiles();
}

// Stops the run once the status bar names the page.
class StopAtPage : public Html::IDetailRunStatus {
public:
    explicit StopAtPage(QString file) : m_file(std::move(file)) {}
    void setRunText(const QString&) override {}
    void setFileText(const QString& text) override {
        // startsWith allows for more text after the file name. The flag is global and stays
        // raised, so the test has to lower it again after the run.
        if (text.startsWith(m_file))
            Html::SetOutputCancel(-1);
    }

private:
    QString m_file;
};

// The residential area index page with the site's own menu.js and jquery.js: a hostile
// area name, saved-search name and group texts shown as stored, the group menu opening
// from its cell. A second run stopped in the area table keeps the first run's page.
TEST_F(BrowserSite, WritesTheAreaSite) {
    const QString classic = qEnvironmentVariable("Q5TAV_BROWSER_SITE");
    if (classic.isEmpty())
        GTEST_SKIP() << "Q5TAV_BROWSER_SITE names the folder of the browser checks' site";
    const QString target = classic + QStringLiteral("_area");
    // The three hostile texts set window.__x to 1, 2 and 3. If one of them runs, the value tells
    // which.
    const QString hostile = QStringLiteral("<img src=x onerror=\"window.__x=1\">北区'&amp;");
    const QString searchName = QStringLiteral("<script>window.__x=2</script>駅近\"物件");
    const QString groupTitle = QStringLiteral("<b onmouseover=\"window.__x=3\">題</b>'");
    writeOptionStubs();
    mHpHelper::CopySiteAssets();
    HpGeneralSetting.Visible = {true, true, false, false, false};
    HpGeneralSetting.Title = QStringLiteral("緑町<不動産>");
    HpGeneralSetting.SearchList = 1;
    HpKyojyu[0].AreaExt = QStringLiteral(".gif");
    HpKyojyu[0].GoTopArea = {QStringLiteral("トップページへ"), QStringLiteral("index.html"), QStringLiteral("_top")};
    HpKyojyu[0].Ichiran = {QStringLiteral("物件一覧へ"), QStringLiteral("bukken.html"), QStringLiteral("_top")};
    HpKyojyu[0].LinkColor = QStringLiteral("336699");
    mHpHelper::MakeCSS(0);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.path(QStringLiteral("Html/option/k_pic_areaichiran.gif")), "PNG"));
    QDir().mkpath(folder.path(QStringLiteral("Html/option/srch")));
    ASSERT_TRUE(picture.save(folder.path(QStringLiteral("Html/option/srch/searchgr1.jpg")), "JPEG"));
    db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示) VALUES (1, ?, True)"), {hostile});
    db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 10, 1)"));
    addPublished(9101, 0, 0, {{QStringLiteral("沿線番号"), 10}, {QStringLiteral("駅番号"), 1}, {QStringLiteral("駅名"), QStringLiteral("渋谷")},
                              {QStringLiteral("種目コード"), QStringLiteral("10")}, {QStringLiteral("賃料"), 70000}});
    const QString stored = QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0");
    // Search 1 belongs to no group and stands in the table as a link of its own. Search 2 below
    // differs by its group number 1, so it is reached only through the menu of that group.
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, "
                              "グループ番号, 分類) VALUES (1, True, ?, 0, 1, ?, 'ekichika', True, True, 0, 1)"),
               {stored, searchName});
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, "
                              "グループ番号, 分類) VALUES (2, True, ?, 0, 2, ?, 'grouped', True, True, 1, 1)"),
               {stored, searchName});
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, 種別, HP表示, 表示順, 表示名, タイトル, 説明) "
                              "VALUES (1, 0, True, 1, ?, ?, ?)"),
               {hostile, groupTitle, hostile});
    Html::MakeAreaHtml(false, 0, QStringLiteral("false"), false);
    // Kept as bytes, so that the comparison after the stopped run also notices a change of
    // encoding or line ends.
    const QByteArray first = fileBytes(QStringLiteral("Html/area.html"));
    {
        StopAtPage stop(QStringLiteral("area-1f.html"));
        Html::SetDetailRunStatus(&stop);
        // The area gets another name before the second run. If that run replaced area.html in
        // spite of the stop, the file would contain 途中 and the comparison would fail; with
        // unchanged data nobody would notice.
        db.execute(QStringLiteral("DELETE FROM エリアマスタ"));
        db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示) VALUES (1, '途中', True)"));
        Html::MakeAreaHtml(false, 0, QStringLiteral("false"), false);
        // The run status holds a pointer to stop, which ends with this block, so it must be taken
        // back first. Lowering the cancel flag after it lets later runs work normally.
        Html::SetDetailRunStatus(nullptr);
        Html::SetOutputCancel(0);
    }
    ASSERT_EQ(fileBytes(QStringLiteral("Html/area.html")), first);
    writeStubs();

    QDir(target).removeRecursively();
    copyTree(folder.path(QStringLiteral("Html")), target + QStringLiteral("/Html"));
    QJsonArray pages{QJsonObject{
        {QStringLiteral("path"), QStringLiteral("area.html")},
        {QStringLiteral("title"), QStringLiteral("緑町<不動産> エリア別一覧")},
        {QStringLiteral("h1"), QString()},
        {QStringLiteral("cells"), QJsonArray{}},
        {QStringLiteral("texts"),
         QJsonArray{textAt(QStringLiteral("td.ichititle strong"), hostile), textAt(QStringLiteral("td.single a"), QStringLiteral("単身")),
                    textAt(QStringLiteral("td.tokuodd a"), searchName), textAt(QStringLiteral("td#gr_parent1"), hostile, QStringLiteral("title")),
                    textAt(QStringLiteral("td#gr_parent1 img"), groupTitle, QStringLiteral("alt"))}}}};
    // A click on the group cell must open a menu whose only link leads to area_grouped.html, the
    // page named after the file name of search 2, and whose text is the search name as stored.
    QJsonArray menus{QJsonObject{{QStringLiteral("path"), QStringLiteral("area.html")},
                                 {QStringLiteral("click"), QStringLiteral("td#gr_parent1")},
                                 {QStringLiteral("links"), QJsonArray{QStringLiteral("area_grouped.html")}},
                                 {QStringLiteral("text"), searchName}}};
    QFile manifest(target + QStringLiteral("/site.json"));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{QStringLiteral("root"), QStringLiteral("Html")}, {QStringLiteral("pages"), pages},
                                             {QStringLiteral("menus"), menus}})
                       .toJson());
}

} // namespace
