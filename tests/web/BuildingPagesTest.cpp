// The building pages: the building page templates, the building placeholder keys, the
// kana rows and the building list pages.
#include <QCryptographicHash>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <array>

#include "DetailFixture.h"
#include "platform/vb/VbError.h"
#include "support/ProcessRace.h"
#include "support/TemporaryFiles.h"
#include "core/config/MapSetting.h"
#include "core/syslib/SysLib_display.h"
#include "platform/dialogs/MessageService.h"
#include "web/building/HtmlBuilding.h"

namespace {

using namespace WebTest;

// Shared fixture for the list page tests and base of the detail page fixtures. It fills the global
// settings and writes template files and 棟マスタ rows, so a test states just what differs, calls the
// Html functions and reads the pages back from the Html folder.
class BuildingPages : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        // The template files and the pages go into these folders, and opening a QFile for writing
        // does not create missing ones.
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        QDir().mkpath(folder.path(QStringLiteral("Temp/TempTou")));
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        // Flags 0 and 1 belong to kind 0, flags 2 and 3 to kind 1 and flag 4 to kind 2. A kind
        // gets its pages when all of its flags are set, so this setting shows the three kinds.
        HpGeneralSetting.Visible = {true, true, true, true, true};
        // Each slot first gets a text with its own number, so that a test can tell which file a
        // TouPart and kind were read from. Slots 0, 3 and 13 are overwritten below with templates
        // that hold keys.
        for (int slot = 0; slot < Html::kTouTemplateCount; ++slot)
            writeTemplate(slot, QStringLiteral("slot ") + QString::number(slot));
        // The bars split the header into title, own title, keywords and description, which lets
        // the header test compare them as one string. The second line carries the list title, the
        // breadcrumb and the link to the phone page.
        writeTemplate(0, QStringLiteral("<title>[[ %Title% ]]</title>|[[ %タイトル% ]]|[[ %KeyWords% ]]|[[ %Description% ]]\n"
                                        "[[ %一覧表名% ]][[ %ページ履歴リンク% ]]|[[ %棟一覧スマートフォンリンク% ]]"));
        writeTemplate(3, QStringLiteral("<footer>[[ %ページ履歴リンク% ]]</footer>"));
        // Slot 13 is the box of a building of kind 0, since BuildingBox of kind 1 is read from
        // slot 14. One key has a value in the tests and the other stays unfilled, which shows how
        // both come out.
        writeTemplate(13, QStringLiteral("<dt>名</dt><dd>[[ %棟物件名% ]]</dd>\n<dt>区分</dt><dd>[[ %区分% ]]</dd>\n"));
        HpKyojyu[0].k_ToupageTitle = QStringLiteral("居住用棟一覧");
        HpKyojyu[0].k_TopTou.Address = QStringLiteral("../index.html");
        HpKyojyu[0].k_TopTou.Text = QStringLiteral("トップ");
        HpKyojyu[0].k_TopTou.Target = QStringLiteral("_self");
        HpKyojyu[0].k_TouPageTarget = QStringLiteral("_blank");
        HpJigyo[0].z_ToupageTitle = QStringLiteral("事業用棟一覧");
        HpChusya[0].p_ToupageTitle = QStringLiteral("駐車場棟一覧");
    }
    // The template path comes with backslashes and is turned to slashes for QFile. The text is
    // stored as CP932, the encoding in which the pages are read back too. A failed ASSERT leaves
    // just this helper, not the test that called it.
    void writeTemplate(int slot, const QString& text) {
        QFile f(folder.path(Html::TouTemplateFile(slot).replace(u'\\', u'/')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
    }
    void removeTemplate(int slot) { QFile::remove(folder.path(Html::TouTemplateFile(slot).replace(u'\\', u'/'))); }
    // A null QString is stored as NULL, while an empty but non-null one goes in as an empty text.
    // The error test depends on this to make a building without a name. The reading is a QVariant
    // so that it can be NULL as well.
    void building(qint64 number, const QVariant& reading, const QString& name, int kind = 0, bool published = true) {
        db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 棟物件名フリガナ, 種別, HP公開) VALUES (?,?,?,?,?)"),
                   {number, name.isNull() ? QVariant() : QVariant(name), reading, kind, published});
    }
    // Gives the row that ReplaceTouFieldTags takes as its building. It is a snapshot, so a test
    // that changes 棟マスタ has to call this again to see the change.
    ldb::Recordset buildingRow(qint64 number) {
        return db.openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=") + QString::number(number),
                                ldb::RecordsetKind::Snapshot);
    }
    QString page(int kind) {
        return TextCodec::fromCp932(fileBytes(QStringLiteral("Html/g_bukken") + QString::number(kind) + QStringLiteral(".html")));
    }
    // The building names of a page in page order.
    static QStringList namesOn(const QString& page) {
        QStringList out;
        // Building links are told from other links by their target: SetUp gives the building pages
        // _blank and the breadcrumb _self. A test that changes k_TouPageTarget would get an empty
        // list here.
        static const QRegularExpression re(QStringLiteral("target=\"_blank\">([^<]*)</a>"));
        for (auto it = re.globalMatch(page); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
};

// ---- kana rows ----

TEST_F(BuildingPages, KanaRowOfReadings) {
    // The row follows from the first character after folding: hiragana, half-width kana and voiced
    // marks lead to the base row, so ガーデン gives ｶ and ぱーく gives ﾊ. ヴ counts as ｱ and ん as ﾜ. ヲ, a
    // small ァ, a leading ー, kanji, Latin letters, digits, an empty text and NULL go to その他.
    const struct {
        QVariant reading;
        const char16_t* row;
    } cases[] = {
        {QStringLiteral("カ"), u"ｶ"},       {QStringLiteral("ガーデン"), u"ｶ"}, {QStringLiteral("かえで"), u"ｶ"},
        {QStringLiteral("ｶｴﾃﾞ"), u"ｶ"},    {QStringLiteral("ヴィラ"), u"ｱ"},   {QStringLiteral("おか"), u"ｱ"},
        {QStringLiteral("ぱーく"), u"ﾊ"},   {QStringLiteral("よつば"), u"ﾔ"},   {QStringLiteral("ん"), u"ﾜ"},
        {QStringLiteral("ロイヤル"), u"ﾗ"}, {QStringLiteral("ヲ"), u"その他"},  {QStringLiteral("ABC"), u"その他"},
        {QStringLiteral("123"), u"その他"}, {QVariant(), u"その他"},            {QStringLiteral(""), u"その他"},
        {QStringLiteral("ァ"), u"その他"},  {QStringLiteral("ー"), u"その他"},  {QStringLiteral("緑"), u"その他"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::GetKanaRow(c.reading), QString::fromUtf16(c.row)) << c.reading.toString().toStdString();
}

TEST_F(BuildingPages, KanaIndexHasEveryRowInOrder) {
    // The fragments here have to match the ids that MakeTouKanaSection writes. #ka, for example,
    // jumps to the heading with the id ka, which the next test checks. The index lists all eleven
    // rows, whether or not a building falls into them.
    EXPECT_EQ(Html::MakeTouKanaIndex(),
              QStringLiteral("<div class=\"T-kanaLink\"><a href=\"#a\">ア行</a>/ <a href=\"#ka\">カ行</a>/ <a href=\"#sa\">サ行</a>/ "
                             "<a href=\"#ta\">タ行</a>/ <a href=\"#na\">ナ行</a>/ <a href=\"#ha\">ハ行</a>/ <a href=\"#ma\">マ行</a>/ "
                             "<a href=\"#ya\">ヤ行</a>/ <a href=\"#ra\">ラ行</a>/ <a href=\"#wa\">ワ行</a>/ <a href=\"#ot\">その他</a></div>"));
}

// Builds one section directly from entries, without the database. Two buildings with the same kind
// of data differ in whether their picture file exists, and the name holds the characters that HTML
// needs escaped.
TEST_F(BuildingPages, KanaSectionEscapesNamesAndShowsAPictureOnlyWhenItsFileExists) {
    const QString file = folder.path(QStringLiteral("Html/g/4/7p4.jpg"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The picture is stored with 180 by 90 pixels and expected on the page with 90 by 45, so the
    // size attributes are worked out from the file and not fixed.
    QImage image(180, 90, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(file, "JPEG"));
    // An entry takes the name, the address of the building page, the address of the picture as the
    // page uses it, the path of the same picture on disk and the finished box text. The disk path
    // decides whether an img tag is written.
    Html::TouKanaEntries e;
    e.add(QStringLiteral("<b>\"A&B\""), QStringLiteral("g/syousai/7dat.html"), QStringLiteral("g/4/7p4.jpg"),
          AppFolder() + QStringLiteral("Html\\g\\4\\7p4.jpg"), QStringLiteral("<dd>x</dd>\r\n"));
    e.add(QStringLiteral("二号棟"), QStringLiteral("g/syousai/8dat.html"), QStringLiteral("g/4/8p4.jpg"),
          AppFolder() + QStringLiteral("Html\\g\\4\\8p4.jpg"), QString());
    const QString s = Html::MakeTouKanaSection(QStringLiteral("ｶ"), e, QStringLiteral("_blank"));
    EXPECT_TRUE(s.startsWith(QStringLiteral("<div class=\"T-kanaLinkRow\">\r\n 　<a id=\"ka\" style=\"font-size:15px;font-weight:bold\" >カ行</a></div>\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("<a href=\"g/syousai/7dat.html\" target=\"_blank\">&lt;b&gt;&quot;A&amp;B&quot;</a>")));
    // The raw tag must be absent from the whole section, since the name appears both as link text
    // and as alt text and has to be escaped in both.
    EXPECT_FALSE(s.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<img src=\"g/4/7p4.jpg\" alt=\"&lt;b&gt;&quot;A&amp;B&quot;\"")));
    EXPECT_TRUE(s.contains(QStringLiteral("width=\"90\" height=\"45\">")));
    EXPECT_EQ(s.count(QStringLiteral("<img")), 1);  // the second building has no file
    EXPECT_TRUE(s.contains(QStringLiteral("            <dl class=\"buildingsum-r\">\r\n<dd>x</dd>\r\n            </dl>\r\n")));
    EXPECT_TRUE(s.endsWith(QStringLiteral("</div>      <div class=\"tou-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>")));
    // A row that is not known still gives a heading, but with an empty id, so no entry of the
    // index leads to it.
    EXPECT_TRUE(Html::MakeTouKanaSection(QStringLiteral("?"), {}, QString()).contains(QStringLiteral("<a id=\"\"")));
}

// ---- templates ----

TEST_F(BuildingPages, TemplatesLoadWithCrLfPerLineAndOptionalOnesMayBeMissing) {
    // The file mixes LF, CRLF and a last line without an end. Loading closes each line with CRLF,
    // so the last one gains an end as well. An empty file has no line and stays empty.
    writeTemplate(7, QStringLiteral("one\ntwo\r\nthree"));
    writeTemplate(8, QString());
    removeTemplate(18);
    Html::LoadTouTemplates();
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::ListItem, 0), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::ListValue, 0), QString());
    // Slot 18 was removed above. As an optional template it loads as an empty text instead of
    // failing, and its neighbour in slot 17 is not shifted.
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::HeyadomeValue, 2), QString());
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::HeyadomeValue, 1), QStringLiteral("slot 17\r\n"));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::Detail, 2), QStringLiteral("slot 6\r\n"));
    // The footer is one file shared by the kinds, whereas the detail and box templates have a slot
    // for each kind.
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::ListFooter, 1), Html::TouTemplate(Html::TouPart::ListFooter, 2));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::BuildingBox, 1), QStringLiteral("slot 14\r\n"));
}

TEST_F(BuildingPages, AMissingRequiredTemplateFailsTheLoadAndTheListRunAtItsStart) {
    // Slot 3 is the footer and slot 6 the detail page of kind 2. Both files are written anew in
    // each pass, so that just the one removed in that pass is missing.
    for (int slot : {3, 6}) {
        SCOPED_TRACE(slot);
        writeTemplate(3, QStringLiteral("f"));
        writeTemplate(6, QStringLiteral("d"));
        removeTemplate(slot);
        try {
            Html::LoadTouTemplates();
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            // 53 is the Visual Basic run-time error for a file that is not found.
            EXPECT_EQ(e.number(), 53);
        }
    }
    building(1, QStringLiteral("あおい"), QStringLiteral("青井"));
    // Slot 6 is still missing after the loop. The run for kind 0 fails although that template
    // belongs to kind 2, because the templates are loaded before the first page is begun. That is
    // why no g_bukken0.html appears, not even a partial one.
    EXPECT_THROW(Html::MakeTouHtml(false, 0, QString(), false), VbError);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/g_bukken0.html"))));
}

// ---- placeholder keys ----

TEST_F(BuildingPages, FieldKeysAreRenderedEscapedAndRepeatsGetOneValue) {
    building(5, QStringLiteral("あ"), QStringLiteral("<i>青&井</i>"));
    Html::LoadTouTemplates();
    // The same key three times must give the same value three times, each escaped. The key without
    // a member property gives a non-breaking space. The unknown key merely has to leave the number
    // of parts at five.
    const QString out = Html::ReplaceTouFieldTags(
        QStringLiteral("[[ %棟物件名% ]]|[[ %棟物件名% ]]|[[ %棟物件名% ]]|[[ %賃料(棟)% ]]|[[ %未知% ]]"), buildingRow(5), false);
    const QStringList parts = out.split(u'|');
    ASSERT_EQ(parts.size(), 5) << out.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(parts[i], QStringLiteral("&lt;i&gt;青&amp;井&lt;/i&gt;"));
    EXPECT_EQ(parts[3], QStringLiteral("&nbsp;"));  // no member property in class 0 or 1
    // The function sets the building as the run's row while it fills the keys and must let go of
    // it at the end, or later replacements would still see this building.
    EXPECT_FALSE(Html::Run().Row.isSet());
}

// Replacing the keys also refreshes the run's BuildingRange as a side effect. A sentinel in one of
// its fields shows whether the refresh took place.
TEST_F(BuildingPages, RangesAreRefreshedOnlyForATextThatIsNotEmpty) {
    building(5, QStringLiteral("あ"), QStringLiteral("青井"));
    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (5, 11)"));
    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (5, 12)"));
    // The rents are 50,000 in class 0, 72,000 in class 1 and 99,000 in class 2. Classes 0 and 1
    // count for the range, so its upper end is 72,000 although the building has a dearer property.
    addLive(11, {{QStringLiteral("物件分類"), 0}, {QStringLiteral("賃料"), 50000}});
    addLive(12, {{QStringLiteral("物件分類"), 1}, {QStringLiteral("賃料"), 72000}});
    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (5, 13)"));
    addLive(13, {{QStringLiteral("物件分類"), 2}, {QStringLiteral("賃料"), 99000}});  // contracted: not in the range
    Html::Run().BuildingRange = {};
    Html::Run().BuildingRange.MAX賃料 = QStringLiteral("sentinel");
    // An empty text returns before the range is read, so the sentinel survives. The next call has
    // a text without keys, which is already enough to refresh the range.
    Html::ReplaceTouFieldTags(QString(), buildingRow(5), false);
    EXPECT_EQ(Html::Run().BuildingRange.MAX賃料, QStringLiteral("sentinel"));
    Html::ReplaceTouFieldTags(QStringLiteral("no keys"), buildingRow(5), false);
    EXPECT_NE(Html::Run().BuildingRange.MAX賃料, QStringLiteral("sentinel"));
    EXPECT_EQ(Html::ReplaceTouFieldTags(QStringLiteral("[[ %賃料(棟)% ]]"), buildingRow(5), false),
              QStringLiteral("￥50,000 ～ ￥72,000"));
}

// Sample mode reads the building from the sample table and renders its keys through the
// preview renderer, which shows a text field as its dummy shape.
TEST_F(BuildingPages, SampleModeRendersTheSampleBuildingThroughThePreviewRenderer) {
    // The same building number exists in both tables under different names. The row passed in is
    // the real one in both calls, so the last argument alone decides which renderer is used.
    building(5, QStringLiteral("あ"), QStringLiteral("本物"));
    db.execute(QStringLiteral("DELETE FROM PrevWork_棟マスタ"));
    db.execute(QStringLiteral("INSERT INTO PrevWork_棟マスタ (棟番号, 棟物件名) VALUES (5, '見本')"));
    EXPECT_EQ(Html::ReplaceTouFieldTags(QStringLiteral("[[ %棟物件名% ]]"), buildingRow(5), true), QStringLiteral("XXXXXX"));
    EXPECT_EQ(Html::ReplaceTouFieldTags(QStringLiteral("[[ %棟物件名% ]]"), buildingRow(5), false), QStringLiteral("本物"));
}

// ---- list pages ----

TEST_F(BuildingPages, ListPageGroupsBuildingsByKanaRowsWithTheOddReadingsLast) {
    // The buildings are inserted out of kana order, and 2 to 5 have readings that belong to no
    // row. Building 8 is not published and building 9 is of kind 1, so neither may appear on the
    // page of kind 0.
    building(1, QStringLiteral("さくら"), QStringLiteral("桜"));
    building(2, QStringLiteral(""), QStringLiteral("空"));
    building(3, QStringLiteral("ABC"), QStringLiteral("英字"));
    building(4, QVariant(), QStringLiteral("なし"));
    building(5, QStringLiteral("1ban"), QStringLiteral("数字"));
    building(6, QStringLiteral("あおい"), QStringLiteral("青井"));
    building(7, QStringLiteral("かえで"), QStringLiteral("楓"));
    building(8, QStringLiteral("いろは"), QStringLiteral("非公開"), 0, false);
    building(9, QStringLiteral("いずみ"), QStringLiteral("事業"), 1);
    Html::MakeTouHtml(false, 0, QString(), false);
    const QString p = page(0);
    // The rows come in the order ア, カ, サ, その他. The four odd readings, which are empty, ABC, NULL
    // and 1ban, share one section at the end and stand there in the order of their building
    // numbers 2 to 5.
    EXPECT_EQ(namesOn(p), (QStringList{QStringLiteral("青井"), QStringLiteral("楓"), QStringLiteral("桜"), QStringLiteral("空"),
                                       QStringLiteral("英字"), QStringLiteral("なし"), QStringLiteral("数字")}));
    // Four headings for seven buildings: rows without a building get no section, although the
    // index links to them.
    EXPECT_EQ(p.count(QStringLiteral("<div class=\"T-kanaLinkRow\">")), 4);
    EXPECT_EQ(p.count(QStringLiteral("<a id=\"ot\"")), 1);
    EXPECT_TRUE(p.contains(QStringLiteral("<dt>名</dt><dd>楓</dd>\r\n<dt>区分</dt><dd>&nbsp;</dd>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<a href=\"g/syousai/7dat.html\" target=\"_blank\">楓</a>")));
    // The index comes before the area box, and the first section follows the box without a gap.
    // Compare the empty page in the next test, where a blank line stands in place of the sections.
    EXPECT_TRUE(p.contains(QStringLiteral("<div id=\"contents\">\r\n") + Html::MakeTouKanaIndex()
                           + QStringLiteral("\r\n    　<div id=\"area-box\">\r\n<div class=\"T-kanaLinkRow\">")));
    EXPECT_TRUE(p.endsWith(QStringLiteral("<footer>    <div id=\"breadcrumb\"><a href=\"../index.html\" target=\"_self\">トップ</a>"
                                          "&nbsp;&gt;&nbsp;居住用棟一覧</footer>\r\n\r\n")));
    // The call for kind 0 went on to the later kinds, so the page of kind 1 exists and holds
    // building 9.
    EXPECT_TRUE(page(1).contains(QStringLiteral("事業")));
}

TEST_F(BuildingPages, EmptyListPageHasTheFrameAnEmptyLineAndTheFooter) {
    // Kind 2 is the last kind, so this call writes one page and leaves those of the other kinds
    // alone.
    Html::MakeTouHtml(false, 2, QString(), false);
    const QString p = page(2);
    EXPECT_TRUE(p.contains(QStringLiteral("    　<div id=\"area-box\">\r\n\r\n<footer>"))) << p.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/g_bukken0.html"))));
}

TEST_F(BuildingPages, HeaderTitlesKeywordsAndDescriptionFallBack) {
    // Each case gives the settings and the first template line they lead to. Without an own title
    // the page title is the list title plus a comma and the company, and an empty company drops
    // the comma too. Without own keywords the list title and the site keywords are joined, and
    // there the comma stays even when the site keywords are empty. An own title or keyword
    // replaces the whole joined text.
    const struct {
        const char16_t* touTitle;
        const char16_t* company;
        const char16_t* keyword;
        const char16_t* siteKeyword;
        const char16_t* head;
    } cases[] = {
        // an unfilled [[ %タイトル% ]] is left to the fixed keys, which drop it
        {u"", u"緑町不動産", u"", u"賃貸", u"<title>居住用棟一覧,緑町不動産</title>||居住用棟一覧,賃貸|不動産物件情報は緑町不動産にお任せ下さい。"},
        {u"", u"", u"", u"", u"<title>居住用棟一覧</title>||居住用棟一覧,|不動産物件情報はにお任せ下さい。"},
        {u"棟<一覧>", u"緑町", u"マンション", u"x", u"<title>棟&lt;一覧&gt;</title>|棟&lt;一覧&gt;|マンション|不動産物件情報は緑町にお任せ下さい。"},
    };
    for (const auto& c : cases) {
        HpKyojyu[0].k_TouTitle = QString::fromUtf16(c.touTitle);
        HpKyojyu[0].k_ToupageKeyword = QString::fromUtf16(c.keyword);
        ConfigSetting.Company = QString::fromUtf16(c.company);
        HpGeneralSetting.KeyWord = QString::fromUtf16(c.siteKeyword);
        Html::MakeTouHtml(false, 0, QString(), false);
        const QString p = page(0);
        // Just the start is compared, since the second template line, the list and the footer
        // follow in the same file.
        EXPECT_TRUE(p.startsWith(QString::fromUtf16(c.head))) << p.left(200).toStdString();
    }
    // With a site address set, the link to the phone page is that address, a slash and the phone
    // page's name. k_TouTitle still holds the value of the last case, yet the heading and the
    // breadcrumb show k_ToupageTitle: the own title affects the head of the page alone.
    HpGeneralSetting.Syousai = QStringLiteral("https://example.jp");
    Html::MakeTouHtml(false, 0, QString(), false);
    EXPECT_TRUE(page(0).contains(QStringLiteral("<div class=\"toulisttitle\">居住用棟一覧</div>    <div id=\"breadcrumb\">"
                                                "<a href=\"../index.html\" target=\"_self\">トップ</a>&nbsp;&gt;&nbsp;居住用棟一覧"
                                                "|https://example.jp/g_bukkenph0.html")));
}

TEST_F(BuildingPages, EachCallWritesItsKindAndTheLaterShownKinds) {
    // The call kind is where the run starts, and it goes on to kind 2. In the last case flag 1 is
    // off, so kind 0 counts as partly shown and is left out, kind 1 has both its flags, and kind 2
    // has its one flag off.
    const struct {
        std::array<bool, 5> visible;
        int call;
        std::array<bool, 3> written;
    } cases[] = {
        {{true, true, true, true, true}, 0, {true, true, true}},
        {{true, true, true, true, true}, 1, {false, true, true}},
        {{true, true, true, true, true}, 2, {false, false, true}},
        {{false, false, false, false, true}, 0, {false, false, true}},
        {{true, false, true, true, false}, 0, {false, true, false}},  // a partly shown kind gets no page
    };
    for (const auto& c : cases) {
        // Pages of the case before would pass as written by this one, so they are removed first.
        for (int k = 0; k < 3; ++k)
            QFile::remove(folder.path(QStringLiteral("Html/g_bukken") + QString::number(k) + QStringLiteral(".html")));
        HpGeneralSetting.Visible = c.visible;
        Html::MakeTouHtml(false, std::int16_t(c.call), QString(), false);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("Html/g_bukken") + QString::number(k) + QStringLiteral(".html"))),
                      c.written[std::size_t(k)])
                << "call " << c.call << " kind " << k;
    }
}

TEST_F(BuildingPages, EachListPageIsNamedInTheStatusBarWhileItIsWritten) {
    // Records the texts for the file panel in order and ignores the run text.
    struct Status : Html::IDetailRunStatus {
        QStringList file;
        void setRunText(const QString&) override {}
        void setFileText(const QString& t) override { file << t; }
    } status;
    Html::SetDetailRunStatus(&status);
    HpGeneralSetting.Visible = {true, true, true, true, true};
    Html::MakeTouHtml(false, 1, QString(), false);
    // The status object lives on this function's stack, so it has to be unregistered before the
    // test ends or the next run would call a dead object.
    Html::SetDetailRunStatus(nullptr);
    EXPECT_EQ(status.file, (QStringList{QStringLiteral("g_bukken1.html ファイル処理中・・・"),
                                        QStringLiteral("g_bukken2.html ファイル処理中・・・")}));
}

// Covers two ways in which a run can end early, an exception and a stop. In both the old page must
// remain unchanged, so a new page may replace it only once it is complete.
TEST_F(BuildingPages, AnErrorOrAStopKeepsThePreviousPageByteForByte) {
    building(1, QStringLiteral("あおい"), QStringLiteral("青井"));
    Html::MakeTouHtml(false, 0, QString(), false);
    const QByteArray before = fileBytes(QStringLiteral("Html/g_bukken0.html"));
    ASSERT_FALSE(before.isEmpty());

    // The null name is stored as NULL, and the list run fails on it with a VbError. The building
    // is deleted again below so that the stop is tested with data that would otherwise give a
    // complete page.
    building(2, QStringLiteral("いずみ"), QString());  // a building without a name
    EXPECT_THROW(Html::MakeTouHtml(false, 0, QString(), false), VbError);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g_bukken0.html")), before);
    db.execute(QStringLiteral("DELETE FROM 棟マスタ WHERE 棟番号=2"));

    // A stop asked for while the run yields after the header.
    building(3, QStringLiteral("うみ"), QStringLiteral("海"));
    // Neither timer can fire before the run handles events. The outer one then merely starts the
    // inner one, which puts the stop one timer later than the first chance and so inside the run.
    QTimer::singleShot(0, [] { QTimer::singleShot(0, [] { Html::SetOutputCancel(-1); }); });
    Html::MakeTouHtml(false, 0, QString(), false);
    // A stop is no error: the call returns normally and the flag stays set. The unchanged bytes
    // show that 海, which was added since, did not reach the page.
    EXPECT_TRUE(Html::OutputCancel());
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g_bukken0.html")), before);
    // The flag is global and is not cleared by the run, so a later test would start with the stop
    // still asked for.
    Html::SetOutputCancel(0);
}

// ---- detail pages ----

class BuildingDetail : public BuildingPages {
protected:
    void SetUp() override {
        BuildingPages::SetUp();
        // The @@ marks split a page into twelve parts, which the tests address by index: 0 title,
        // 1 keywords, 2 description, 3 breadcrumb, 4 contact twice, 5 first photo, 6 photo
        // heading, 7 further photos, 8 related links, 9 property table, 10 map, 11 name. A new key
        // in the middle would shift the indexes in the tests.
        const QString detail = QStringLiteral("<title>[[ %Title% ]]</title>@@[[ %KeyWords% ]]@@[[ %Description% ]]@@"
                                              "[[ %ページ履歴リンク% ]]@@[[ %問い合わせ% ]]#[[ %問い合わせ% ]]@@[[ %画像1(棟)% ]]@@"
                                              "[[ %画像インデックス% ]]@@[[ %画像(棟)% ]]@@[[ %関連リンク% ]]@@"
                                              "[[ %棟物件一覧インデックス% ]][[ %棟物件一覧% ]]@@[[ %GoogleMap% ]]@@[[ %棟物件名% ]]");
        for (int slot : {4, 5, 6})
            writeTemplate(slot, detail);
        // These are the head, the normal row and the held row of the property table for kind 0.
        // The held row has a class of its own, so a test can tell it from the others.
        writeTemplate(7, QStringLiteral("<tr><th>head</th></tr>"));
        writeTemplate(8, QStringLiteral("<tr><td>[[ %物件番号% ]]</td><td>[[ %備考欄% ]]</td><td>[[ %物件詳細リンク% ]]</td></tr>"));
        writeTemplate(16, QStringLiteral("<tr class=\"held\"><td>[[ %物件番号% ]]</td></tr>"));
        for (auto* rec : {&HpKyojyu[0], &HpJigyo[0], &HpChusya[0]}) {
            rec->TouShoudanExt = QStringLiteral(".gif");
            rec->TouSeiyakuExt = QStringLiteral(".gif");
        }
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        HpKyojyu[0].k_IchiranTou = {QStringLiteral("一覧"), QStringLiteral("../../g_bukken0.html"), QStringLiteral("_self")};
    }
    // Adds a property and links it to the building. The defaults make it public, of kind 0 and of
    // class 0, and the columns passed in replace them, because inserting an existing key into a
    // QVariantMap overwrites its value.
    void member(qint64 building, qint64 property, const QVariantMap& columns) {
        QVariantMap c{{QStringLiteral("種別"), 0}, {QStringLiteral("物件分類"), 0}, {QStringLiteral("HP公開"), true},
                      {QStringLiteral("公開オプション"), 0}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            c.insert(it.key(), it.value());
        addLive(property, c);
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {building, property});
    }
    QStringList detailParts(const QString& file) {
        const QString text = TextCodec::fromCp932(fileBytes(QStringLiteral("Html/g/syousai/") + file));
        return text.split(QStringLiteral("@@"));
    }
    // Given a number, MakeTouDat writes that one building to a fixed check file and returns its
    // path. Each call overwrites the file, so the parts are read at once. The path ends in
    // backslashes as the application builds it.
    QStringList checkPage(qint64 number) {
        const QString path = Html::MakeTouDat(QString::number(number));
        EXPECT_TRUE(path.endsWith(QStringLiteral("Html\\g\\syousai\\TouHpUpTest.html"))) << path.toStdString();
        return detailParts(QStringLiteral("TouHpUpTest.html"));
    }
    // The 物件番号 cells of the property table in table order.
    static QStringList tableNumbers(const QString& table) {
        QStringList out;
        // Takes the first cell of normal and of held rows, which is the property number in both
        // templates.
        static const QRegularExpression re(QStringLiteral("<tr(?: class=\"held\")?><td>([^<]*)</td>"));
        for (auto it = re.globalMatch(table); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
};

TEST_F(BuildingDetail, RunModeWritesThePublishedBuildingsOfShownKindsAndCheckModeOneBuilding) {
    building(1, QStringLiteral("あ"), QStringLiteral("一号"), 0);
    building(2, QStringLiteral("い"), QStringLiteral("二号"), 1);
    building(3, QStringLiteral("う"), QStringLiteral("三号"), 2);
    building(4, QStringLiteral("え"), QStringLiteral("非公開"), 0, false);
    building(5, QStringLiteral("お"), QStringLiteral("種別外"), 3);
    // Flags 2 and 3 belong to kind 1, and one of them is off. Building 2 must therefore get no
    // page in the run, although it is published itself.
    HpGeneralSetting.Visible = {true, true, true, false, true};  // business partly shown
    Html::LoadTouTemplates();
    // An empty number stands for the run over all selected buildings, which returns no path.
    EXPECT_EQ(Html::MakeTouDat(QString()), QString());
    const struct {
        int number;
        bool written;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, false}};
    // Building 2 drops out by its kind's setting, 4 because it is not published and 5 because its
    // kind 3 is none of the three kinds.
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("Html/g/syousai/%1dat.html").arg(c.number))), c.written) << c.number;
    EXPECT_FALSE(Html::Run().BuildingPageRun);
    EXPECT_TRUE(db.tempTableNames().isEmpty());  // the work table goes with the run

    const QStringList run = detailParts(QStringLiteral("1dat.html"));
    EXPECT_EQ(checkPage(1), run);  // the check page equals the run page
    // The name is the last key of the template, so its part also carries the line end of the
    // template and one more at the end of the page.
    EXPECT_EQ(checkPage(4).value(11), QStringLiteral("非公開\r\n\r\n"));  // not published: still written
    EXPECT_EQ(checkPage(2).value(11), QStringLiteral("二号\r\n\r\n"));    // its kind not shown: still written
    // Check mode ignores publication and shown kinds, but a building of an unknown kind and a
    // number that does not exist give an empty path.
    EXPECT_EQ(Html::MakeTouDat(QStringLiteral("5")), QString());
    EXPECT_EQ(Html::MakeTouDat(QStringLiteral("99")), QString());
}

TEST_F(BuildingDetail, OnlyChangedRunSelectsChangedBuildings) {
    building(1, QStringLiteral("あ"), QStringLiteral("一号"));
    building(2, QStringLiteral("い"), QStringLiteral("二号"));
    // Both buildings are published and of a shown kind, so the update mark is the one difference
    // between them.
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=1 WHERE 棟番号=2"));
    Html::LoadTouTemplates();
    Html::Run().UpdatedOnly = true;
    Html::MakeTouDat(QString());
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/g/syousai/1dat.html"))));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/g/syousai/2dat.html"))));
}

TEST_F(BuildingDetail, TitlesKeywordsAndDescriptionsFollowTheBuildingAndTheSettings) {
    // The first case has a name, which goes escaped into title, keywords and breadcrumb. Without a
    // name the title falls back to the building number as No.7 in code mode 0, or to the building
    // code in mode 1, and the keywords leave the name out. noEdition 1 drops 賃貸 from all three
    // texts, and kind 2 speaks of parking in the description.
    const struct {
        const char16_t* name;
        int codeMode;
        int kind;
        int noEdition;
        const char16_t* title;
        const char16_t* keywords;
        const char16_t* description;
        const char16_t* crumbEnd;
    } cases[] = {
        {u"<青>", 0, 0, 0, u"賃貸|&lt;青&gt;ﾏﾝｼｮﾝ 山手線 新宿|緑町不動産", u"&lt;青&gt;,ﾏﾝｼｮﾝ,山手線,新宿,東京都,不動産,賃貸",
         u"山手線 新宿の賃貸物件情報をご紹介。山手線 新宿周辺のﾏﾝｼｮﾝ不動産物件情報は緑町不動産にお任せください。", u"&lt;青&gt;"},
        {u"", 0, 0, 1, u"No.7ﾏﾝｼｮﾝ 山手線 新宿|緑町不動産", u"ﾏﾝｼｮﾝ,山手線,新宿,東京都,不動産",
         u"山手線 新宿の物件情報をご紹介。山手線 新宿周辺のﾏﾝｼｮﾝ不動産物件情報は緑町不動産にお任せください。", u"No.7"},
        {u"", 1, 2, 0, u"賃貸|棟コード.T&lt;7&gt;ﾏﾝｼｮﾝ 山手線 新宿|緑町不動産", u"ﾏﾝｼｮﾝ,山手線,新宿,東京都,不動産,賃貸",
         u"山手線 新宿のﾏﾝｼｮﾝ駐車場情報をご紹介。山手線 新宿周辺のﾏﾝｼｮﾝ不動産物件情報は緑町不動産にお任せください。", u"T&lt;7&gt;"},
    };
    // The expected texts use ﾏﾝｼｮﾝ as a mark, which is replaced below by whatever the application
    // expands the type M to. The test thus does not depend on the wording of that type name.
    const QString type = SysLib::ExpandTypeName(QStringLiteral("M"));
    for (const auto& c : cases) {
        db.execute(QStringLiteral("DELETE FROM 棟マスタ"));
        building(7, QStringLiteral("あ"), QString::fromUtf16(c.name), c.kind);
        db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟コード='T<7>', タイプ='M', 沿線='山手線', 駅名='新宿', 住所1='東京都'"));
        ConfigSetting.TCodeMode = std::int16_t(c.codeMode);
        HpGeneralSetting.DeleteEditionName = std::int16_t(c.noEdition);
        const QStringList p = checkPage(7);
        ASSERT_GE(p.size(), 12);
        QString title = QString::fromUtf16(c.title), keywords = QString::fromUtf16(c.keywords),
                description = QString::fromUtf16(c.description);
        title.replace(QStringLiteral("ﾏﾝｼｮﾝ"), type);
        keywords.replace(QStringLiteral("ﾏﾝｼｮﾝ"), type);
        description.replace(QStringLiteral("ﾏﾝｼｮﾝ"), type);
        EXPECT_EQ(p[0], QStringLiteral("<title>") + title + QStringLiteral("</title>"));
        EXPECT_EQ(p[1], keywords);
        EXPECT_EQ(p[2], description);
        EXPECT_TRUE(p[3].endsWith(QString::fromUtf16(c.crumbEnd))) << p[3].toStdString();
    }
    // A station named like its line is left out.
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 駅名='山手線', タイプ=NULL, 住所1=NULL"));
    // The station equals the line, so 山手線 appears once. The type and the address are NULL and
    // leave no empty entries or double commas.
    const QStringList p = checkPage(7);
    EXPECT_EQ(p[1], QStringLiteral("山手線,不動産,賃貸"));
    // Nothing known: no keywords at all.
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟物件名=NULL, 沿線=NULL, 駅名=NULL"));
    // The fixed words 不動産 and 賃貸 are added to known facts only. With name, line and station gone
    // as well, they do not stand alone.
    EXPECT_EQ(checkPage(7)[1], QString());
}

TEST_F(BuildingDetail, BreadcrumbPrefixesRelativeTopAddresses) {
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    // The setting is written as seen from the list page in Html. A detail page lies two folders
    // deeper in Html/g/syousai, so ../index.html becomes ../../../index.html. A full address is
    // used as it is.
    const struct {
        const char16_t* top;
        const char16_t* href;
    } cases[] = {{u"../index.html", u"../../../index.html"}, {u"https://example.jp/", u"https://example.jp/"}};
    for (const auto& c : cases) {
        HpKyojyu[0].k_TopTou.Address = QString::fromUtf16(c.top);
        const QStringList p = checkPage(7);
        EXPECT_TRUE(p[3].startsWith(QStringLiteral("    <div id=\"breadcrumb\"><a href=\"") + QString::fromUtf16(c.href)
                                    + QStringLiteral("\" title=\"トップ\" target=\"_self\">トップ</a>&nbsp;&gt;&nbsp;"
                                                     "<a href=\"../../g_bukken0.html\" title=\"一覧\" target=\"_self\">一覧</a>"
                                                     "&nbsp;&gt;&nbsp;青井")))
            << p[3].toStdString();
    }
}

TEST_F(BuildingDetail, ContactFormComesOnceAndThenOnlyItsLink) {
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    HpGeneralSetting.ToiawaseForm = 1;
    const QStringList p = checkPage(7);
    // The template holds the contact key twice, parted by #. The first one gives the form, made
    // with 0 as last argument, and the second one the short version made with -1. The form is thus
    // on the page once.
    EXPECT_EQ(p[4], Html::MakeToiawaseForm(QStringLiteral("Tou7"), HpKyojyu[0].Request.Text, 0) + u'#'
                        + Html::MakeToiawaseForm(QStringLiteral("Tou7"), HpKyojyu[0].Request.Text, -1));
    HpGeneralSetting.ToiawaseForm = 0;
    const QString mail = checkPage(7)[4];
    // With the form switched off both keys give a complete mail link, since repeating a link does
    // no harm. The subject names the building by the same Tou7 that the form gets.
    EXPECT_EQ(mail.count(QStringLiteral("mailto:")), 2);
    EXPECT_EQ(mail.count(QStringLiteral("Subject=%93%8f%94%d4%8d%86  Tou7%82%cc")), 2);
}

TEST_F(BuildingDetail, PhotosByFlagsAndFilesAndRelatedLinks) {
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    // The number passed in is that of the photo's folder, which is the slot plus 3: slot 1 lies in
    // folder 4, slot 3 in 6 and slot 5 in 8. Building 7 then has the file 7p6.jpg for slot 3.
    auto photo = [this](int f) {
        const QString file = folder.path(QStringLiteral("Html/g/%1/7p%1.jpg").arg(f));
        QDir().mkpath(QFileInfo(file).absolutePath());
        // At 632 by 255 the shown width is 316, and 255 * 316 / 632 gives 127.5, which the page
        // rounds up to 128.
        QImage image(632, 255, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(file, "JPEG"));
    };
    photo(6);  // slot 3
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 写真3=TRUE, 写真2=TRUE"));  // slot 2 has no file
    QStringList p = checkPage(7);
    // The first photo is the first slot with both its flag and its file, here slot 3. It is not
    // repeated among the further photos, so the heading and the gallery stay empty until a second
    // photo exists.
    EXPECT_EQ(p[5], QStringLiteral("<p style=\"width: 316px;\"><img src=\"../6/7p6.jpg\" height=\"128\" width=\"316\" alt=\"青井\" "
                                   "title=\"青井\" ></p> "));
    EXPECT_EQ(p[6], QString());
    EXPECT_EQ(p[7], QString());
    photo(8);
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 写真5=TRUE"));
    p = checkPage(7);
    EXPECT_EQ(p[6], QStringLiteral("<div class=\"headline-out\"><h2 class=\"headline-in\">物件写真</h2></div>"));
    EXPECT_TRUE(p[7].contains(QStringLiteral("<li><a href=\"../8/7p8.jpg\" rel=\"lightbox[7]\"")));

    // The first link has a title but no address and is left out. The second one shows that target
    // 2 gives _self and that the title is escaped both as text and as attribute.
    HpKyojyu[0].LinkTitle = {QStringLiteral("周辺"), QStringLiteral("駅<前>")};
    HpKyojyu[0].LinkAddress = {QString(), QStringLiteral("https://example.jp/a")};
    HpKyojyu[0].LinkTarget = {0, 2};
    p = checkPage(7);
    EXPECT_FALSE(p[8].contains(QStringLiteral("周辺")));
    EXPECT_TRUE(p[8].contains(QStringLiteral("<a href=\"https://example.jp/a\" target=\"_self\" title=\"駅&lt;前&gt;\">駅&lt;前&gt;</a>")));
    EXPECT_TRUE(p[8].startsWith(QStringLiteral("      <div id=\"other_search\">\r\n")));
}

TEST_F(BuildingDetail, PropertyTableOrderMembersHeldRowsAndIcons) {
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    // Each property differs in what decides its place: 11 to 14 are public with the classes 0, 1,
    // 3 and 2, property 15 is open to members only, 16 has publication option 1 and 17 is not
    // published.
    member(7, 11, {{QStringLiteral("賃料"), 80000}, {QStringLiteral("面積㎡"), 20.0}});
    member(7, 12, {{QStringLiteral("賃料"), 60000}, {QStringLiteral("面積㎡"), 30.0}, {QStringLiteral("物件分類"), 1}});
    member(7, 13, {{QStringLiteral("賃料"), 50000}, {QStringLiteral("面積㎡"), 25.0}, {QStringLiteral("物件分類"), 3}});
    member(7, 14, {{QStringLiteral("賃料"), 70000}, {QStringLiteral("面積㎡"), 25.0}, {QStringLiteral("物件分類"), 2}});
    member(7, 15, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("公開オプション"), 2}});
    member(7, 16, {{QStringLiteral("公開オプション"), 1}});
    member(7, 17, {{QStringLiteral("HP公開"), false}});

    QStringList p = checkPage(7);
    EXPECT_TRUE(p[9].startsWith(QStringLiteral("<div class=\"headline-out\"><h2 class=\"headline-in\">物件詳細ページ</h2></div>"
                                               "<div id=\"otherarticle-box\">\r\n")));
    // Without sort settings the rows follow the rent upwards: 60,000 for 12, 70,000 for 14 and
    // 80,000 for 11. Property 13 is cheaper but held, and held rows and member-only ones are not
    // yet switched on.
    EXPECT_EQ(tableNumbers(p[9]), (QStringList{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("11")}));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<tr><th>head</th></tr>\r\n<tr><td>12</td>")));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<td>[[ %備考欄% ]]</td>")) || p[9].contains(QStringLiteral("<td></td>")));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<img src=\"../../option/k_toushoudan.gif\"></a>")));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<img src=\"../../option/k_touseiyaku.gif\" alt = \"御成約頂きました。\" >")));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<a href=\"../../syousai/0/11ssi.html\" target=\"_blank\" title=\"物件番号：")));

    // These two settings bring in the member-only property 15 and the held property 13. Properties
    // 16 and 17 stay out regardless.
    HpGeneralSetting.ToukaiinAdd = 1;
    HpKyojyu[0].k_IncludeHeyadome = 1;
    // The setting is split at the comma and each item is checked against the columns. The first
    // one is a column, the second one is not and must not reach the query.
    HpKyojyu[0].k_TouBukkenSortItem = QStringLiteral("面積㎡,[物件番号]) UNION SELECT 1 --");
    HpKyojyu[0].k_TouBukkenSortOrder = QStringLiteral("DESC");
    p = checkPage(7);
    // 面積㎡ DESC, then 賃料 DESC; the item that is no column is dropped; held rows last.
    EXPECT_EQ(tableNumbers(p[9]), (QStringList{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("11"),
                                               QStringLiteral("15"), QStringLiteral("13")}));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<tr><td>15</td><td>&nbsp;</td><td><a href=\"../../kaiin/syousai/0/15ssi.html\"")));
    EXPECT_TRUE(p[9].contains(QStringLiteral("<br><img src=\"../../option/lock.gif\" alt=\"会員専用物件\"")));

    // Just the links are deleted, and the properties themselves remain. Without a linked property
    // the whole part is empty, its heading included.
    db.execute(QStringLiteral("DELETE FROM 棟物件"));
    p = checkPage(7);
    EXPECT_EQ(p[9], QString());
}

TEST_F(BuildingDetail, MapComesFromTheFirstPublicPropertyWithAPosition) {
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    // The cheapest property has a position but is for members only, the next one is public without
    // a position, and the third one is public with a position. The map must pass over the first
    // two and take 35.3.
    member(7, 11, {{QStringLiteral("賃料"), 50000}, {QStringLiteral("公開オプション"), 2}});
    member(7, 12, {{QStringLiteral("賃料"), 60000}});
    member(7, 13, {{QStringLiteral("賃料"), 70000}});
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (11, 35.1, 139.1)"));
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (13, 35.3, 139.3)"));
    // Member-only properties are switched on, so 11 would be listed in the table. This shows that
    // the map leaves it out on its own account.
    HpGeneralSetting.ToukaiinAdd = 1;
    HpGeneralSetting.ShowDetailsMap = 1;
    HpGeneralSetting.UseGoogleMap = 1;
    MapSetting.Area = QStringLiteral("MAPPLE");
    QStringList p = checkPage(7);
    EXPECT_TRUE(p[10].contains(QStringLiteral("35.3"))) << p[10].toStdString();
    EXPECT_FALSE(p[10].contains(QStringLiteral("35.1")));
    db.execute(QStringLiteral("DELETE FROM 緯度経度マスタ WHERE 物件ID=13"));
    EXPECT_EQ(checkPage(7)[10], QString());  // only a member-only property has a position
}

// A user key in a member row is filled for that row's property.
TEST_F(BuildingDetail, AUserKeyInAMemberRowTakesThatRowsProperty) {
    // The definition of the user key itself holds a property key. Filling it takes a second
    // replacement, which has to run with the property of the current row. If one result were kept
    // for the page, both rows would show the same name.
    db.execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) VALUES (?,?,2,?)"),
               {QStringLiteral("[[ %名前% ]]"), QStringLiteral("[[ %名前% ]]"), QStringLiteral("名:[[ %物件名% ]]")});
    writeTemplate(8, QStringLiteral("<tr><td>[[ %物件番号% ]]</td><td>[[ %名前% ]]</td></tr>"));
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    member(7, 11, {{QStringLiteral("物件名"), QStringLiteral("ア荘")}});
    member(7, 12, {{QStringLiteral("物件名"), QStringLiteral("イ荘")}});
    const QStringList p = checkPage(7);
    ASSERT_GT(p.size(), 9);
    EXPECT_TRUE(p[9].contains(QStringLiteral("<td>11</td><td>名:ア荘</td>"))) << p[9].toStdString();
    EXPECT_TRUE(p[9].contains(QStringLiteral("<td>12</td><td>名:イ荘</td>"))) << p[9].toStdString();
}

TEST_F(BuildingDetail, AnErrorOnTheWayKeepsThePreviousPage) {
    building(7, QStringLiteral("あ"), QStringLiteral("青井"));
    Html::LoadTouTemplates();
    // The first run makes the page that must survive. The building is then renamed, so that a page
    // written by the second run would differ in its bytes.
    Html::MakeTouDat(QString());
    const QByteArray before = fileBytes(QStringLiteral("Html/g/syousai/7dat.html"));
    ASSERT_FALSE(before.isEmpty());
    // A photo that is no picture fails the page at its last step.
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟物件名='新しい名前', 写真1=TRUE"));
    touch(QStringLiteral("Html/g/4/7p4.jpg"), "not a picture");
    EXPECT_ANY_THROW(Html::MakeTouDat(QString()));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g/syousai/7dat.html")), before);
    // The mark of a running building run has to be cleared on the way out by exception too, as it
    // is after a normal run.
    EXPECT_FALSE(Html::Run().BuildingPageRun);
}

// ---- detail runs on worker threads ----

// The building runs (browser and phone, detail and list pages) over twelve buildings of the three kinds,
// each with a public property holding a map position, a member-only one and a held one,
// photos on every other building, the ranges and a user key in the property rows.
class BuildingRuns : public BuildingDetail {
protected:
    struct DetailRun {
        const char* name;
        // A plain function pointer suffices, because the lambdas in runs() capture nothing.
        void (*run)();
        const char16_t* folder;
        const char16_t* pages;  // the names of the run's pages in the folder
    };
    // What a run leaves behind, in a form that can be compared between one thread and four.
    struct Outcome {
        QStringList files;  // the run's folder: name and digest per file
        QStringList texts;  // the file panel's texts in order
        QString error;
    };
    static constexpr int kBuildings = 12;

    void SetUp() override {
        BuildingDetail::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/g/syousaiph")));
        db.execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) VALUES (?,?,2,?)"),
                   {QStringLiteral("[[ %名前% ]]"), QStringLiteral("[[ %名前% ]]"), QStringLiteral("名:[[ %物件名% ]]")});
        // Slot 8 is the row for kind 0, so the user key appears in the tables of buildings whose
        // number is a multiple of 3. The detail template below has six parts instead of the twelve
        // of the base fixture, so the part indexes differ here.
        writeTemplate(8, QStringLiteral("<tr><td>[[ %物件番号% ]]</td><td>[[ %名前% ]]</td><td>[[ %物件詳細リンク% ]]</td></tr>"));
        for (int slot : {4, 5, 6})
            writeTemplate(slot, QStringLiteral("<title>[[ %Title% ]]</title>@@[[ %画像1(棟)% ]]@@[[ %画像(棟)% ]]@@"
                                               "[[ %棟物件一覧% ]]@@[[ %GoogleMap% ]]@@[[ %賃料(棟)% ]] [[ %面積(棟)% ]]"));
        HpGeneralSetting.ToukaiinAdd = 1;
        HpGeneralSetting.ShowDetailsMap = 1;
        HpGeneralSetting.UseGoogleMap = 1;
        MapSetting.Area = QStringLiteral("MAPPLE");
        HpKyojyu[0].k_IncludeHeyadome = 1;
        HpJigyo[0].z_IncludeHeyadome = 1;
        HpChusya[0].p_IncludeHeyadome = 1;
        // Building b has the kind b % 3, which gives four buildings of each kind, and the
        // properties b * 10 + 1 to 3. Building 3, for example, has the public property 31 with a
        // rent of 53,000, 23 square metres and latitude 35.63, the member-only property 32 with
        // 90,000 and the held property 33.
        for (int b = 1; b <= kBuildings; ++b) {
            building(b, QStringLiteral("あ"), QStringLiteral("棟") + QString::number(b), b % 3);
            const qint64 first = b * 10;
            member(b, first + 1, {{QStringLiteral("種別"), b % 3}, {QStringLiteral("物件名"), QStringLiteral("ア荘")},
                                  {QStringLiteral("賃料"), 50000 + 1000 * b}, {QStringLiteral("面積㎡"), 20.0 + b}});
            member(b, first + 2, {{QStringLiteral("種別"), b % 3}, {QStringLiteral("公開オプション"), 2},
                                  {QStringLiteral("賃料"), 90000}});
            member(b, first + 3, {{QStringLiteral("種別"), b % 3}, {QStringLiteral("物件分類"), 3}});
            db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (?, ?, 139.7)"), {first + 1, 35.6 + b / 100.0});
            // Odd buildings get photos in slots 1 and 3, so workers meet pages with and without
            // pictures. Two photos are needed to fill both the first photo and the gallery.
            if (b % 2 == 1) {
                db.execute(QStringLiteral("UPDATE 棟マスタ SET 写真1=TRUE, 写真3=TRUE WHERE 棟番号=?"), {b});
                photo(QStringLiteral("Html/g/4/%1p4.jpg").arg(b));
                photo(QStringLiteral("Html/g/6/%1p6.jpg").arg(b));
            }
        }
        Html::LoadTouTemplates();
    }
    // The number of workers and the stop flag are global. They are put back here as well, because
    // a failed ASSERT can end a test early.
    void TearDown() override {
        Html::SetPageWorkers(0);
        Html::SetOutputCancel(0);
        BuildingDetail::TearDown();
    }
    void photo(const QString& relative) {
        const QString file = folder.path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(file, "JPEG"));
    }
    // The detail runs, then the list runs (whose first kind starts their detail run).
    static const std::array<DetailRun, 4>& runs() {
        static const std::array<DetailRun, 4> all{{
            {"browser", [] { Html::MakeTouDat(QString()); }, u"Html/g/syousai", u"*.html"},
            {"phone", [] { Html::MakeTouDatPh(); }, u"Html/g/syousaiph", u"*.html"},
            {"browser lists", [] { Html::MakeTouHtml(false, 0, QString(), false); }, u"Html", u"g_bukken?.html"},
            {"phone lists", [] { Html::MakeTouHtmlPh(false, 0, QString(), false); }, u"Html", u"g_bukkenph?.html"},
        }};
        return all;
    }
    // Sorting by name puts 10dat.html before 1dat.html. The order does not matter as long as it is
    // the same for the runs that are compared. A folder with the name of a page is not listed.
    QFileInfoList pages(const DetailRun& run) const {
        return QDir(folder.path(QString::fromUtf16(run.folder))).entryInfoList({QString::fromUtf16(run.pages)}, QDir::Files, QDir::Name);
    }
    QStringList digests(const DetailRun& run) const {
        QStringList out;
        for (const QFileInfo& f : pages(run)) {
            QFile file(f.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << f.filePath().toStdString();
            // The space after the file name lets a later lookup find 7dat.html by its prefix and
            // take the whole entry.
            out << f.fileName() + u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        return out;
    }
    QStringList temporaryFiles() const { return temporaryFilesBelow(folder.path(QStringLiteral("Html"))); }
    // One run on the worker threads given; a stop is asked for when stopAt is shown.
    Outcome runOn(int workers, const DetailRun& run, const QString& stopAt = QString()) {
        struct Status : Html::IDetailRunStatus {
            QStringList file;
            QString stopAt;
            void setRunText(const QString&) override {}
            void setFileText(const QString& t) override {
                file << t;
                // The stop comes from inside the call that shows the text, at the same point of
                // the run whatever the number of workers.
                if (t == stopAt)
                    Html::SetOutputCancel(-1);  // as the cancel button does while the page is made
            }
        } status;
        status.stopAt = stopAt;
        Html::SetPageWorkers(workers);
        Html::SetDetailRunStatus(&status);
        Outcome out;
        try {
            run.run();
        } catch (const AppError& e) {
            // The error becomes a text so that two runs can be compared by number and description.
            // The files are read after a failure too, since the tests check which pages a broken
            // run has replaced.
            out.error = QString::number(e.number()) + u' ' + e.description();
        }
        // The status object goes out of scope with this function, so it is unregistered first. The
        // stop flag is cleared so that the next run does not end at once.
        Html::SetDetailRunStatus(nullptr);
        Html::SetPageWorkers(0);
        Html::SetOutputCancel(0);
        out.files = digests(run);
        out.texts = status.file;
        return out;
    }
    void clear(const DetailRun& run) {
        for (const QFileInfo& f : pages(run))
            QFile::remove(f.filePath());
    }
};

TEST_F(BuildingRuns, PagesBuiltOnFourWorkersAreThoseOfOneThread) {
    for (const DetailRun& run : runs()) {
        SCOPED_TRACE(run.name);
        // Pages left by the run before would hide a page that this run fails to write.
        clear(run);
        const Outcome one = runOn(1, run);
        clear(run);
        const Outcome four = runOn(4, run);
        EXPECT_EQ(one.error, QString());
        // A detail run writes one page for each of the twelve buildings and a list run one for
        // each of the three kinds. The list runs also pass the check on the texts below, since
        // they start the detail run.
        EXPECT_EQ(one.files.size(), run.pages == QStringView(u"*.html") ? kBuildings : 3);
        EXPECT_GE(one.texts.size(), kBuildings);
        EXPECT_EQ(four.files, one.files);
        EXPECT_EQ(four.texts, one.texts);
        EXPECT_EQ(four.error, one.error);
        EXPECT_EQ(temporaryFiles(), QStringList());
        EXPECT_TRUE(db.tempTableNames().isEmpty());
        EXPECT_TRUE(Html::TouWorkTableName().isEmpty());
    }
    // The pages hold what a worker reads besides the building: ranges, photos, the map and
    // the user key of each row's property.
    const QStringList p = detailParts(QStringLiteral("3dat.html"));
    ASSERT_EQ(p.size(), 6);
    EXPECT_TRUE(p[1].contains(QStringLiteral("../4/3p4.jpg")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("../6/3p6.jpg")));
    EXPECT_TRUE(p[3].contains(QStringLiteral("<td>31</td><td>名:ア荘</td>"))) << p[3].toStdString();
    // The latitude is 35.6 + 3 / 100.
    EXPECT_TRUE(p[4].contains(QStringLiteral("35.63"))) << p[4].toStdString();
    // The range runs from the rent of property 31, 50,000 + 3 * 1,000, to the 90,000 of the
    // member-only property 32. The area is 20 + 3, and the held property 33 has no rent to add.
    EXPECT_TRUE(p[5].startsWith(QStringLiteral("￥53,000 ～ ￥90,000 23m"))) << p[5].toStdString();
}

// A page that fails while it is built (a photo that is no picture), one that cannot be
// put in place (a folder holds its place) and a stop while it is made end the run at
// that building: the pages before it are new, the ones after it as they were, the same
// error and texts as on one thread, and no temporary file stays.
TEST_F(BuildingRuns, AFailureOrAStopAtOneBuildingEndsTheRunThereAsOnOneThread) {
    const struct {
        const char* name;
        int arrange;  // 0 a bad photo, 1 a folder in the page's place, 2 a stop
        bool pageKept;
    } cases[] = {{"a photo that is no picture", 0, true}, {"a folder in the page's place", 1, true}, {"a stop", 2, false}};
    for (const DetailRun& run : runs()) {
        // The list runs write other files and are skipped. The comparison below looks for pages
        // named after a building.
        if (run.pages != QStringView(u"*.html"))
            continue;  // the detail runs
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(run.name) + ", " + c.name);
            const QString page7 = folder.path(QString::fromUtf16(run.folder) + QStringLiteral("/7dat.html"));
            std::array<Outcome, 2> outcomes;
            QStringList before;
            // Pass 0 runs on one thread and pass 1 on four. Each pass rebuilds the starting state
            // in full, because the run before has replaced some of the pages.
            for (int i = 0; i < 2; ++i) {
                // The pages of the buildings as they were, then every building renamed.
                QDir(page7).removeRecursively();
                // Puts back a real picture in case an earlier case has spoilt it. The folder in
                // the page's place is removed just above for the same reason.
                photo(QStringLiteral("Html/g/4/7p4.jpg"));
                db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟物件名='棟' & 棟番号"));
                clear(run);
                ASSERT_EQ(runOn(1, run).error, QString());
                // The new names change the page titles, so a page made again has another digest.
                // Without this a page written anew could not be told from an old one.
                db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟物件名='新' & 棟物件名"));
                if (c.arrange == 0)
                    touch(QStringLiteral("Html/g/4/7p4.jpg"), "not a picture");
                if (c.arrange == 1) {
                    QFile::remove(page7);
                    // The folder is given a subfolder, so it is not empty and cannot simply be
                    // removed to make way for the page.
                    ASSERT_TRUE(QDir().mkpath(page7 + QStringLiteral("/in-the-way")));
                }
                // Taken after the arrangement, so in the folder case it has no entry for building
                // 7. It is overwritten in pass 1, but still fits the outcome of pass 0, since both
                // passes build the same starting state.
                before = digests(run);
                outcomes[i] = runOn(i == 0 ? 1 : 4, run, c.arrange == 2 ? QStringLiteral("7dat.htmlファイル処理中・・・") : QString());
                EXPECT_EQ(temporaryFiles(), QStringList());
            }
            const Outcome& one = outcomes[0];
            const Outcome& four = outcomes[1];
            EXPECT_EQ(four.error, one.error);
            EXPECT_EQ(four.texts, one.texts);
            EXPECT_EQ(four.files, one.files);
            // A stop ends the run without an error, while the two failures report one.
            EXPECT_EQ(one.error.isEmpty(), c.arrange == 2) << one.error.toStdString();
            // No text for building 8 or later may appear, even if a worker has already begun on
            // such a page.
            EXPECT_EQ(one.texts.value(one.texts.size() - 1), QStringLiteral("7dat.htmlファイル処理中・・・"));
            const auto digestOf = [](const QStringList& files, const QString& name) {
                for (const QString& f : files)
                    if (f.startsWith(name + u' '))
                        return f;
                return QString();
            };
            // Building 6 comes before the break and must have its new page.
            EXPECT_NE(digestOf(one.files, QStringLiteral("6dat.html")), digestOf(before, QStringLiteral("6dat.html")));
            // The two failures leave page 7 as it was; with the folder in place neither list has
            // an entry, and two empty texts are equal. After a stop the page is new, because the
            // building in progress is still finished.
            EXPECT_EQ(digestOf(one.files, QStringLiteral("7dat.html")) == digestOf(before, QStringLiteral("7dat.html")), c.pageKept);
            for (int b = 8; b <= kBuildings; ++b)
                EXPECT_EQ(digestOf(one.files, QString::number(b) + QStringLiteral("dat.html")),
                          digestOf(before, QString::number(b) + QStringLiteral("dat.html")))
                    << b;
        }
    }
}

// A building's ranges that cannot be read show the error box for each page as on one
// thread: in the same order, from the run's thread, and the pages are still written.
TEST_F(BuildingRuns, ARangeErrorOfAWorkersPageShowsItsBoxOnTheRunsThreadInOrder) {
    db.execute(QStringLiteral("DROP TABLE B_間取マスタ"));  // the room types of the ranges
    const DetailRun& run = runs()[0];
    std::array<QStringList, 2> shown;
    std::array<Outcome, 2> outcomes;
    for (int i = 0; i < 2; ++i) {
        // Counts boxes that do not come from the application's thread. The handler refers to this
        // local variable, so it is taken out again at the end of the pass.
        int offThread = 0;
        MsgBox::setHandler([&shown, &offThread, i](const MsgBox::Request& r) {
            shown[std::size_t(i)] << r.prompt;
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                ++offThread;
            return int(MsgBox::vbOK);
        });
        clear(run);
        outcomes[std::size_t(i)] = runOn(i == 0 ? 1 : 4, run);
        MsgBox::setHandler({});
        EXPECT_EQ(offThread, 0);
    }
    // One box for each building, as the range is read anew for each page. The pages are expected
    // in full all the same, so the error does not end the run.
    EXPECT_EQ(shown[0].size(), kBuildings);
    EXPECT_TRUE(shown[0].value(0).startsWith(QStringLiteral("ErrNumber："))) << shown[0].value(0).toStdString();
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(outcomes[1].files, outcomes[0].files);
    EXPECT_EQ(outcomes[0].files.size(), kBuildings);
    EXPECT_EQ(outcomes[1].error, QString());
}

// The parent passes this name to the workers it starts, and the worker test reads the same name
// from its environment. Both places have to be changed together.
const QString kDetailRaceWorker = QStringLiteral("BUILDING_DETAIL_RACE_WORKER");

// Two processes work on one database and one output folder. Each must see complete property tables
// in its pages, and no work table may remain afterwards.
TEST_F(BuildingDetail, OneUserOnTwoComputersRunsTheDetailRunTwiceAtOnce) {
    for (int b = 1; b <= 40; ++b) {
        building(b, QStringLiteral("あ"), QStringLiteral("棟") + QString::number(b));
        for (int m = 0; m < 3; ++m)
            member(b, b * 10 + m, {{QStringLiteral("賃料"), 50000 + m}});
    }
    Html::LoadTouTemplates();
    Html::MakeTouDat(QString());  // the style sheets are in place before the race
    const QStringList outputs = {folder.path(QStringLiteral("first.txt")), folder.path(QStringLiteral("second.txt"))};
    const auto workers = ProcessRace::start(folder.folder(), kDetailRaceWorker, outputs, QStringLiteral("BuildingDetailRaceWorker.*"));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    // Each worker reports how many of the forty pages list their three properties. A smaller
    // number would mean that one run had read or removed the work rows of the other.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("40"), QStringLiteral("40")}));
    for (const ldb::TableDefInfo& t : db.tableDefs())
        EXPECT_FALSE(t.name.contains(QStringLiteral("棟HPワーク_"))) << t.name.toStdString();
}

// Runs only as a worker of the test above: the same user name and start second in
// both workers; five detail runs, then the number of pages whose table lists three rows.
TEST(BuildingDetailRaceWorker, RunsTheDetailRun) {
    const QString out = qEnvironmentVariable("BUILDING_DETAIL_RACE_WORKER");
    // In an ordinary test run the variable is not set, and the test is skipped.
    if (out.isEmpty())
        GTEST_SKIP();
    AppEnv::setUserName(QStringLiteral("a b"));
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 5)));
    HpGeneralSetting.Visible = {true, true, true, true, true};
    SysFile::LoadHomepage();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Html::Run().Db = db;
    Html::LoadTouTemplates();
    // Both workers have opened the database and loaded the templates by now. Waiting here lets
    // their runs begin together, so that they overlap.
    ProcessRace::waitForStart(out);
    for (int run = 0; run < 5; ++run)
        Html::MakeTouDat(QString());
    int complete = 0;
    for (int b = 1; b <= 40; ++b) {
        QFile page(AppEnv::appPath(QStringLiteral("Html\\g\\syousai\\") + QString::number(b) + QStringLiteral("dat.html")));
        // A normal property row begins with a row tag directly followed by a cell, so the count is
        // the number of listed properties. A page that is missing or cannot be opened does not
        // count as complete.
        if (page.open(QIODevice::ReadOnly) && TextCodec::fromCp932(page.readAll()).count(QStringLiteral("<tr><td>")) == 3)
            ++complete;
    }
    // The run holds the database that was assigned above, so it is reset before the database is
    // closed.
    Html::ResetRun();
    mShellKt::CloseObjects(db);
    Clock::setFixed({});
    // The result is written under another name and renamed when it is complete. The parent thus
    // never finds the result file half written.
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(complete) + '\n');
    // Closing writes out what is buffered, and Windows refuses to rename a file that is still
    // open.
    f.close();
    QFile::rename(out + QStringLiteral(".part"), out);
}

} // namespace
