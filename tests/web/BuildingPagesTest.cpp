// The building pages: the building page templates, the building placeholder keys, the
// kana rows and the building list pages.
#include <QImage>
#include <QTimer>

#include "DetailFixture.h"
#include "platform/vb/VbError.h"
#include "web/building/HtmlBuilding.h"

namespace {

using namespace WebTest;

class BuildingPages : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        QDir().mkpath(folder.path(QStringLiteral("Temp/TempTou")));
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        HpGeneralSetting.Visible = {true, true, true, true, true};
        for (int slot = 0; slot < Html::kTouTemplateCount; ++slot)
            writeTemplate(slot, QStringLiteral("slot ") + QString::number(slot));
        writeTemplate(0, QStringLiteral("<title>[[ %Title% ]]</title>|[[ %タイトル% ]]|[[ %KeyWords% ]]|[[ %Description% ]]\n"
                                        "[[ %一覧表名% ]][[ %ページ履歴リンク% ]]|[[ %棟一覧スマートフォンリンク% ]]"));
        writeTemplate(3, QStringLiteral("<footer>[[ %ページ履歴リンク% ]]</footer>"));
        writeTemplate(13, QStringLiteral("<dt>名</dt><dd>[[ %棟物件名% ]]</dd>\n<dt>区分</dt><dd>[[ %区分% ]]</dd>\n"));
        HpKyojyu[0].k_ToupageTitle = QStringLiteral("居住用棟一覧");
        HpKyojyu[0].k_TopTou.Address = QStringLiteral("../index.html");
        HpKyojyu[0].k_TopTou.Text = QStringLiteral("トップ");
        HpKyojyu[0].k_TopTou.Target = QStringLiteral("_self");
        HpKyojyu[0].k_TouPageTarget = QStringLiteral("_blank");
        HpJigyo[0].z_ToupageTitle = QStringLiteral("事業用棟一覧");
        HpChusya[0].p_ToupageTitle = QStringLiteral("駐車場棟一覧");
    }
    void writeTemplate(int slot, const QString& text) {
        QFile f(folder.path(Html::TouTemplateFile(slot).replace(u'\\', u'/')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
    }
    void removeTemplate(int slot) { QFile::remove(folder.path(Html::TouTemplateFile(slot).replace(u'\\', u'/'))); }
    void building(qint64 number, const QVariant& reading, const QString& name, int kind = 0, bool published = true) {
        db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 棟物件名フリガナ, 種別, HP公開) VALUES (?,?,?,?,?)"),
                   {number, name.isNull() ? QVariant() : QVariant(name), reading, kind, published});
    }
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
        static const QRegularExpression re(QStringLiteral("target=\"_blank\">([^<]*)</a>"));
        for (auto it = re.globalMatch(page); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
};

// ---- kana rows ----

TEST_F(BuildingPages, KanaRowOfReadings) {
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
    EXPECT_EQ(Html::MakeTouKanaIndex(),
              QStringLiteral("<div class=\"T-kanaLink\"><a href=\"#a\">ア行</a>/ <a href=\"#ka\">カ行</a>/ <a href=\"#sa\">サ行</a>/ "
                             "<a href=\"#ta\">タ行</a>/ <a href=\"#na\">ナ行</a>/ <a href=\"#ha\">ハ行</a>/ <a href=\"#ma\">マ行</a>/ "
                             "<a href=\"#ya\">ヤ行</a>/ <a href=\"#ra\">ラ行</a>/ <a href=\"#wa\">ワ行</a>/ <a href=\"#ot\">その他</a></div>"));
}

TEST_F(BuildingPages, KanaSectionEscapesNamesAndShowsAPictureOnlyWhenItsFileExists) {
    const QString file = folder.path(QStringLiteral("Html/g/4/7p4.jpg"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(180, 90, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(file, "JPEG"));
    Html::TouKanaEntries e;
    e.add(QStringLiteral("<b>\"A&B\""), QStringLiteral("g/syousai/7dat.html"), QStringLiteral("g/4/7p4.jpg"),
          AppFolder() + QStringLiteral("Html\\g\\4\\7p4.jpg"), QStringLiteral("<dd>x</dd>\r\n"));
    e.add(QStringLiteral("二号棟"), QStringLiteral("g/syousai/8dat.html"), QStringLiteral("g/4/8p4.jpg"),
          AppFolder() + QStringLiteral("Html\\g\\4\\8p4.jpg"), QString());
    const QString s = Html::MakeTouKanaSection(QStringLiteral("ｶ"), e, QStringLiteral("_blank"));
    EXPECT_TRUE(s.startsWith(QStringLiteral("<div class=\"T-kanaLinkRow\">\r\n 　<a id=\"ka\" style=\"font-size:15px;font-weight:bold\" >カ行</a></div>\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("<a href=\"g/syousai/7dat.html\" target=\"_blank\">&lt;b&gt;&quot;A&amp;B&quot;</a>")));
    EXPECT_FALSE(s.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<img src=\"g/4/7p4.jpg\" alt=\"&lt;b&gt;&quot;A&amp;B&quot;\"")));
    EXPECT_TRUE(s.contains(QStringLiteral("width=\"90\" height=\"45\">")));
    EXPECT_EQ(s.count(QStringLiteral("<img")), 1);  // the second building has no file
    EXPECT_TRUE(s.contains(QStringLiteral("            <dl class=\"buildingsum-r\">\r\n<dd>x</dd>\r\n            </dl>\r\n")));
    EXPECT_TRUE(s.endsWith(QStringLiteral("</div>      <div class=\"tou-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>")));
    EXPECT_TRUE(Html::MakeTouKanaSection(QStringLiteral("?"), {}, QString()).contains(QStringLiteral("<a id=\"\"")));
}

// ---- templates ----

TEST_F(BuildingPages, TemplatesLoadWithCrLfPerLineAndOptionalOnesMayBeMissing) {
    writeTemplate(7, QStringLiteral("one\ntwo\r\nthree"));
    writeTemplate(8, QString());
    removeTemplate(18);
    Html::LoadTouTemplates();
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::ListItem, 0), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::ListValue, 0), QString());
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::HeyadomeValue, 2), QString());
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::HeyadomeValue, 1), QStringLiteral("slot 17\r\n"));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::Detail, 2), QStringLiteral("slot 6\r\n"));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::ListFooter, 1), Html::TouTemplate(Html::TouPart::ListFooter, 2));
    EXPECT_EQ(Html::TouTemplate(Html::TouPart::BuildingBox, 1), QStringLiteral("slot 14\r\n"));
}

TEST_F(BuildingPages, AMissingRequiredTemplateFailsTheLoadAndTheListRunAtItsStart) {
    for (int slot : {3, 6}) {
        SCOPED_TRACE(slot);
        writeTemplate(3, QStringLiteral("f"));
        writeTemplate(6, QStringLiteral("d"));
        removeTemplate(slot);
        try {
            Html::LoadTouTemplates();
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 53);
        }
    }
    building(1, QStringLiteral("あおい"), QStringLiteral("青井"));
    EXPECT_THROW(Html::MakeTouHtml(false, 0, QString(), false), VbError);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/g_bukken0.html"))));
}

// ---- placeholder keys ----

TEST_F(BuildingPages, FieldKeysAreRenderedEscapedAndRepeatsGetOneValue) {
    building(5, QStringLiteral("あ"), QStringLiteral("<i>青&井</i>"));
    Html::LoadTouTemplates();
    const QString out = Html::ReplaceTouFieldTags(
        QStringLiteral("[[ %棟物件名% ]]|[[ %棟物件名% ]]|[[ %棟物件名% ]]|[[ %賃料(棟)% ]]|[[ %未知% ]]"), buildingRow(5), false);
    const QStringList parts = out.split(u'|');
    ASSERT_EQ(parts.size(), 5) << out.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(parts[i], QStringLiteral("&lt;i&gt;青&amp;井&lt;/i&gt;"));
    EXPECT_EQ(parts[3], QStringLiteral("&nbsp;"));  // no member property in class 0 or 1
    EXPECT_FALSE(Html::Run().Row.isSet());
}

TEST_F(BuildingPages, RangesAreRefreshedOnlyForATextThatIsNotEmpty) {
    building(5, QStringLiteral("あ"), QStringLiteral("青井"));
    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (5, 11)"));
    db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (5, 12)"));
    addLive(11, {{QStringLiteral("物件分類"), 0}, {QStringLiteral("賃料"), 50000}});
    addLive(12, {{QStringLiteral("物件分類"), 1}, {QStringLiteral("賃料"), 72000}});
    Html::Run().BuildingRange = {};
    Html::Run().BuildingRange.MAX賃料 = QStringLiteral("sentinel");
    Html::ReplaceTouFieldTags(QString(), buildingRow(5), false);
    EXPECT_EQ(Html::Run().BuildingRange.MAX賃料, QStringLiteral("sentinel"));
    Html::ReplaceTouFieldTags(QStringLiteral("no keys"), buildingRow(5), false);
    EXPECT_NE(Html::Run().BuildingRange.MAX賃料, QStringLiteral("sentinel"));
    EXPECT_EQ(Html::ReplaceTouFieldTags(QStringLiteral("[[ %賃料(棟)% ]]"), buildingRow(5), false),
              QStringLiteral("￥50,000 ～ ￥72,000"));
}

// ---- list pages ----

TEST_F(BuildingPages, ListPageGroupsBuildingsByKanaRowsWithTheOddReadingsLast) {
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
    EXPECT_EQ(namesOn(p), (QStringList{QStringLiteral("青井"), QStringLiteral("楓"), QStringLiteral("桜"), QStringLiteral("空"),
                                       QStringLiteral("英字"), QStringLiteral("なし"), QStringLiteral("数字")}));
    EXPECT_EQ(p.count(QStringLiteral("<div class=\"T-kanaLinkRow\">")), 4);
    EXPECT_EQ(p.count(QStringLiteral("<a id=\"ot\"")), 1);
    EXPECT_TRUE(p.contains(QStringLiteral("<dt>名</dt><dd>楓</dd>\r\n<dt>区分</dt><dd>&nbsp;</dd>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<a href=\"g/syousai/7dat.html\" target=\"_blank\">楓</a>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<div id=\"contents\">\r\n") + Html::MakeTouKanaIndex()
                           + QStringLiteral("\r\n    　<div id=\"area-box\">\r\n<div class=\"T-kanaLinkRow\">")));
    EXPECT_TRUE(p.endsWith(QStringLiteral("<footer>    <div id=\"breadcrumb\"><a href=\"../index.html\" target=\"_self\">トップ</a>"
                                          "&nbsp;&gt;&nbsp;居住用棟一覧</footer>\r\n\r\n")));
    EXPECT_TRUE(page(1).contains(QStringLiteral("事業")));
}

TEST_F(BuildingPages, EmptyListPageHasTheFrameAnEmptyLineAndTheFooter) {
    Html::MakeTouHtml(false, 2, QString(), false);
    const QString p = page(2);
    EXPECT_TRUE(p.contains(QStringLiteral("    　<div id=\"area-box\">\r\n\r\n<footer>"))) << p.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/g_bukken0.html"))));
}

TEST_F(BuildingPages, HeaderTitlesKeywordsAndDescriptionFallBack) {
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
        EXPECT_TRUE(p.startsWith(QString::fromUtf16(c.head))) << p.left(200).toStdString();
    }
    HpGeneralSetting.Syousai = QStringLiteral("https://example.jp");
    Html::MakeTouHtml(false, 0, QString(), false);
    EXPECT_TRUE(page(0).contains(QStringLiteral("<div class=\"toulisttitle\">居住用棟一覧</div>    <div id=\"breadcrumb\">"
                                                "<a href=\"../index.html\" target=\"_self\">トップ</a>&nbsp;&gt;&nbsp;居住用棟一覧"
                                                "|https://example.jp/g_bukkenph0.html")));
}

TEST_F(BuildingPages, EachCallWritesItsKindAndTheLaterShownKinds) {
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

TEST_F(BuildingPages, AnErrorOrAStopKeepsThePreviousPageByteForByte) {
    building(1, QStringLiteral("あおい"), QStringLiteral("青井"));
    Html::MakeTouHtml(false, 0, QString(), false);
    const QByteArray before = fileBytes(QStringLiteral("Html/g_bukken0.html"));
    ASSERT_FALSE(before.isEmpty());

    building(2, QStringLiteral("いずみ"), QString());  // a building without a name
    EXPECT_THROW(Html::MakeTouHtml(false, 0, QString(), false), VbError);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g_bukken0.html")), before);
    db.execute(QStringLiteral("DELETE FROM 棟マスタ WHERE 棟番号=2"));

    // A stop asked for while the run yields after the header.
    building(3, QStringLiteral("うみ"), QStringLiteral("海"));
    QTimer::singleShot(0, [] { QTimer::singleShot(0, [] { Html::SetOutputCancel(-1); }); });
    Html::MakeTouHtml(false, 0, QString(), false);
    EXPECT_TRUE(Html::OutputCancel());
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g_bukken0.html")), before);
    Html::SetOutputCancel(0);
}

} // namespace
