// The smartphone building pages: the summary and item templates, the list pages, the
// detail-page run and the detail page with its property list and inquiry button.
#include <QImage>
#include <QRegularExpression>
#include <QTimer>

#include "DetailFixture.h"
#include "core/config/ConfigSetting.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/building/HtmlBuilding.h"

namespace {

using namespace WebTest;

// Tests insert buildings and their properties, run the list or the detail generator, and compare
// the pages written under Html. The pages are read as code page 932 text; where a test is about an
// untouched page, the raw bytes are compared.
class PhoneBuildings : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        // The folder for the detail pages is made here because every test that runs the detail
        // generator writes into it.
        QDir().mkpath(folder.path(QStringLiteral("Html/g/syousaiph")));
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        HpGeneralSetting.Visible = {true, true, true, true, true};
    }
    // Inserts one building. The defaults describe a published residential building, and a test
    // passes just the columns that matter to it.
    void building(qint64 number, const QVariantMap& columns) {
        QVariantMap c{{QStringLiteral("棟番号"), number}, {QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true},
                      {QStringLiteral("棟物件名"), QStringLiteral("棟") + QString::number(number)}};
        // Insert replaces the value of an existing key, so {種別, 1} overrides the default 0 and
        // does not name the column twice in the statement.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            c.insert(it.key(), it.value());
        QStringList names;
        QStringList marks;
        QVariantList values;
        // Names, marks and values are gathered in one pass, so the n-th value belongs to the n-th
        // column whatever order the map has.
        for (auto it = c.begin(); it != c.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        db.execute(QStringLiteral("INSERT INTO 棟マスタ (") + names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',')
                       + u')',
                   values);
    }
    // Inserts a live property and ties it to a building. The row in 棟物件 is what makes the property
    // appear on the building's page.
    void member(qint64 building, qint64 property, const QVariantMap& columns) {
        QVariantMap c{{QStringLiteral("種別"), 0}, {QStringLiteral("物件分類"), 0}, {QStringLiteral("HP公開"), true},
                      {QStringLiteral("公開オプション"), 0}};
        for (auto it = columns.begin(); it != columns.end(); ++it)
            c.insert(it.key(), it.value());
        addLive(property, c);
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {building, property});
    }
    // Writes a real JPEG of the given size, because the pages work out width and height from the
    // image itself.
    void picture(const QString& relative, int width, int height) {
        const QString file = folder.path(relative);
        // Saving an image does not create missing folders.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(file, "JPEG"));
    }
    QString text(const QString& relative) { return TextCodec::fromCp932(fileBytes(relative)); }
    QString listPage(int kind) { return text(QStringLiteral("Html/g_bukkenph%1.html").arg(kind)); }
    QString detailPage(qint64 number) { return text(QStringLiteral("Html/g/syousaiph/%1dat.html").arg(number)); }
    // Runs the detail run alone and returns the building's page.
    QString runDetail(qint64 number) {
        // The run covers the published buildings of the shown kinds, not just this one; the number
        // only picks the page to return.
        Html::MakeTouDatPh();
        return detailPage(number);
    }
    // Takes the text between the type icon's closing span and the end of the heading, in page
    // order. The names come back as they stand in the page, so an angle bracket appears as &lt;.
    static QStringList listNames(const QString& page) {
        QStringList out;
        static const QRegularExpression re(QStringLiteral("</span>([^<]*)</h2>"));
        for (auto it = re.globalMatch(page); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
    // The property boxes of a page: the number line, the member mark or the held mark.
    static QStringList boxes(const QString& page) {
        // The match is lazy and lets the dot cover line ends, so a box stops at the first closing
        // div that follows two spaces and does not run on into the next box.
        QStringList out;
        static const QRegularExpression re(QStringLiteral("<div class=\"bukken_box\">(.*?)  </div>"),
                                           QRegularExpression::DotMatchesEverythingOption);
        for (auto it = re.globalMatch(page); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
};

// ---- templates ----

TEST_F(PhoneBuildings, SummaryRowsAndItemLinesByKind) {
    // For each kind the table gives the number of summary rows, the label of the fifteenth row,
    // and the number of lines in the item template. Kind 3 has a summary but no item lines.
    const struct {
        int kind;
        int rows;
        const char16_t* row15;
        int itemLines;
    } cases[] = {{0, 22, u"学区", 12}, {1, 21, u"契約期間", 9}, {2, 17, u"保証会社名", 6}, {3, 21, u"契約期間", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString rows = Html::GetTouTableTemplatePh(std::int16_t(c.kind));
        // Rows are counted by their indented opening tag, so a change of indentation changes the
        // count as well.
        EXPECT_EQ(rows.count(QStringLiteral("          <tr>\r\n")), c.rows);
        EXPECT_TRUE(rows.endsWith(QStringLiteral("          </tr>\r\n")));
        const QStringList labels = [&rows] {
            QStringList out;
            static const QRegularExpression re(QStringLiteral("<td class=\"items\">([^<]*)</td>"));
            for (auto it = re.globalMatch(rows); it.hasNext();)
                out << it.next().captured(1);
            return out;
        }();
        // Index 14 is the fifteenth label. With value() a list that is too short gives an empty
        // text and a failed check, not an access out of range.
        EXPECT_EQ(labels.value(14), QString::fromUtf16(c.row15));
        const QString items = Html::GetBukkenItemTemplatePh(std::int16_t(c.kind));
        EXPECT_EQ(items.count(QStringLiteral("\r\n")), c.itemLines);
        // The text ends with a line break, so splitting it gives one empty part more than it has
        // lines. The empty template of kind 3 fits too: 0 lines, 1 part.
        EXPECT_EQ(items.split(QStringLiteral("\r\n")).size(), c.itemLines + 1);
    }
    EXPECT_TRUE(Html::GetTouTableTemplatePh(0).startsWith(
        QStringLiteral("          <tr>\r\n            <td class=\"items\">住所</td>\r\n            <td class=\"values\">[[ %住所1% ]]</td>\r\n")));
    // For parking the same placeholder, 総戸数, gets the label 総区画.
    EXPECT_TRUE(Html::GetTouTableTemplatePh(2).contains(
        QStringLiteral("<td class=\"items\">総区画</td>\r\n            <td class=\"values\">[[ %総戸数% ]]</td>")));
    // An entry takes three lines, so the two entries shown here make up the 6 lines expected for
    // kind 2 above.
    EXPECT_EQ(Html::GetBukkenItemTemplatePh(2),
              QStringLiteral("              <dt>\r\n                賃料：<span class=\"price\">[[ %賃料% ]]</span>\r\n              </dt>\r\n"
                             "              <dt>\r\n                面積：[[ %面積㎡% ]]\r\n              </dt>\r\n"));
}

// ---- list pages ----

TEST_F(PhoneBuildings, ListPageOrderTypesPicturesAndCanonicalAddress) {
    // The readings are chosen to hit the different groups of the sort order: hiragana, Latin
    // letters, a digit, an empty text and null. The order expected below is あおば, the empty
    // reading, Blue, the null reading and last the digit, which is not a plain comparison of the
    // texts.
    building(1, {{QStringLiteral("棟物件名フリガナ"), QStringLiteral("1ばんかん")}, {QStringLiteral("棟物件名"), QStringLiteral("1番館")}});
    building(2, {{QStringLiteral("棟物件名フリガナ"), QStringLiteral("Blue")}, {QStringLiteral("棟物件名"), QStringLiteral("Blue")}});
    building(3, {{QStringLiteral("棟物件名フリガナ"), QVariant()}, {QStringLiteral("棟物件名"), QStringLiteral("Null")}});
    building(4, {{QStringLiteral("棟物件名フリガナ"), QString()}, {QStringLiteral("棟物件名"), QStringLiteral("empty")}});
    building(5, {{QStringLiteral("棟物件名フリガナ"), QStringLiteral("あおば")},
                 {QStringLiteral("棟物件名"), QStringLiteral("あおば<荘>")},
                 {QStringLiteral("タイプ"), QStringLiteral("MS")}});
    // Building 6 is not published and building 7 is of another kind, so neither may appear in the
    // residential list.
    building(6, {{QStringLiteral("HP公開"), false}});
    building(7, {{QStringLiteral("種別"), 1}});
    // The thumbnail is scaled down in proportion but not enlarged: 160 by 120 becomes 80 by 60,
    // and the 60 by 40 picture keeps its size.
    picture(QStringLiteral("Html/g/4/5p4.jpg"), 160, 120);
    picture(QStringLiteral("Html/g/4/1p4.jpg"), 60, 40);

    // The call for kind 0 also writes the pages of the later shown kinds, which is why the
    // business page can be checked below without a call of its own.
    Html::MakeTouHtmlPh(false, 0, QString(), false);
    const QString p = listPage(0);
    EXPECT_EQ(listNames(p), (QStringList{QStringLiteral("あおば&lt;荘&gt;"), QStringLiteral("empty"), QStringLiteral("Blue"),
                                         QStringLiteral("Null"), QStringLiteral("1番館")}));
    EXPECT_TRUE(p.startsWith(QStringLiteral("<!DOCTYPE html>\r\n\r\n<html lang=\"ja\">\r\n\r\n")));
    // The canonical link names g_bukken0.html and not the phone page itself. With no site address
    // set it starts at "/".
    EXPECT_TRUE(p.contains(QStringLiteral("<link rel=\"canonical\" href=\"/g_bukken0.html\"/>\r\n\r\n")));
    EXPECT_TRUE(p.contains(QStringLiteral("<span class=\"bukken_icon\">マンション</span>あおば&lt;荘&gt;</h2>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<a href=\"g/syousaiph/5dat.html\" target=\"_blank\" title=\"あおば&lt;荘&gt;\">")));
    EXPECT_TRUE(p.contains(QStringLiteral("<img src=\"g/4/5p4.jpg\" alt=\"あおば&lt;荘&gt;\" title=\"あおば&lt;荘&gt;\" style=\"width:80px; height:60px;\" >")));
    EXPECT_TRUE(p.contains(QStringLiteral("style=\"width:60px; height:40px;\" >")));
    // Two of the five listed buildings have a picture file; the others get no image cell.
    EXPECT_EQ(p.count(QStringLiteral("<td class=\"images\">")), 2);
    EXPECT_EQ(p.count(QStringLiteral("間取：")), 5);
    EXPECT_TRUE(p.contains(QStringLiteral("CopyRight(c) 2026 緑町不動産 Co.,Ltd All Rights Reserved    </div>")));
    EXPECT_TRUE(p.endsWith(QStringLiteral("</html>\r\n\r\n")));
    EXPECT_TRUE(listPage(1).contains(QStringLiteral("<h1 class=\"header1\">事業用物件一覧</h1>")));

    // The address is set without a closing slash, and the canonical link must still have exactly
    // one between address and page name.
    HpGeneralSetting.Syousai = QStringLiteral("https://example.jp/site");
    Html::MakeTouHtmlPh(false, 2, QString(), false);
    const QString parking = listPage(2);
    EXPECT_TRUE(parking.contains(QStringLiteral("<link rel=\"canonical\" href=\"https://example.jp/site/g_bukken2.html\"/>")));
    EXPECT_TRUE(parking.contains(QStringLiteral("<div id=\"contents\">\r\n\r\n</div>")));  // no parking building
}

// Checks the line breaks around the item list. The item lines already end with a break of their
// own, so one more added or lost on joining would show as a changed number of empty lines.
TEST_F(PhoneBuildings, TheItemLinesOfABoxAreFollowedByOneEmptyLine) {
    building(1, {{QStringLiteral("住所1"), QStringLiteral("東京都港区1-1")}});
    Html::MakeTouHtmlPh(false, 0, QString(), false);
    const QString p = listPage(0);
    EXPECT_TRUE(p.contains(QStringLiteral("            <dl>\r\n\r\n              <dt>\r\n                住所：")));
    EXPECT_TRUE(p.contains(QStringLiteral("              </dt>\r\n              </dl>\r\n\r\n            </td>\r\n\r\n")))
        << p.toStdString();
}

TEST_F(PhoneBuildings, ListTitlesKeywordsAndDescriptionFallBack) {
    // A blank title falls back to the list heading followed by the company, and without a company
    // the comma goes too. Blank page keywords fall back to the heading and the general keyword.
    // Texts that are set replace the fallback and are escaped for the attribute.
    const struct {
        const char16_t* company;
        const char16_t* title;
        const char16_t* keyword;
        const char16_t* expectTitle;
        const char16_t* expectKeywords;
        const char16_t* expectDescription;
    } cases[] = {
        {u"緑町不動産", u"", u"", u"居住用物件一覧,緑町不動産", u"居住用物件一覧,賃貸", u"不動産物件情報は緑町不動産にお任せ下さい。"},
        {u"", u"", u"", u"居住用物件一覧", u"居住用物件一覧,賃貸", u"不動産物件情報はにお任せ下さい。"},
        {u"緑町", u"<株>一覧", u"駅,\"近\"", u"&lt;株&gt;一覧", u"駅,&quot;近&quot;", u"不動産物件情報は緑町にお任せ下さい。"},
    };
    for (const auto& c : cases) {
        ConfigSetting.Company = QString::fromUtf16(c.company);
        // Index 0 holds the settings for the residential kind, the one this test generates.
        HpKyojyu[0].k_TouTitle = QString::fromUtf16(c.title);
        HpKyojyu[0].k_ToupageKeyword = QString::fromUtf16(c.keyword);
        HpGeneralSetting.KeyWord = QStringLiteral("賃貸");
        Html::MakeTouHtmlPh(false, 0, QString(), false);
        const QString p = listPage(0);
        EXPECT_TRUE(p.contains(QStringLiteral("<title>") + QString::fromUtf16(c.expectTitle) + QStringLiteral("</title>"))) << p.left(400).toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("<meta name=\"keywords\" content=\"") + QString::fromUtf16(c.expectKeywords)));
        EXPECT_TRUE(p.contains(QStringLiteral("<meta name=\"description\" content=\"") + QString::fromUtf16(c.expectDescription)));
    }
}

// A call writes the list of its own kind and of the later kinds, as far as they are shown.
// Residential needs the first two Visible flags and business the next two, while parking has the
// last one to itself. So {true, false, true, true, true} writes no residential list.
TEST_F(PhoneBuildings, CallsWriteTheirKindAndLaterShownKindsAndStartTheDetailRunOnce) {
    building(1, {});
    const struct {
        std::array<bool, 5> visible;
        int call;
        std::array<bool, 3> written;
        bool detail;
    } cases[] = {
        {{true, true, true, true, true}, 0, {true, true, true}, true},
        {{true, true, true, true, true}, 1, {false, true, true}, false},
        {{true, true, true, true, true}, 2, {false, false, true}, false},
        {{true, false, true, true, true}, 0, {false, true, true}, true},    // residential partly on
        {{false, false, true, true, true}, 1, {false, true, true}, false},  // the residential building is hidden
        {{false, false, false, false, false}, 2, {false, false, false}, false},
    };
    for (const auto& c : cases) {
        // Pages left by the case before would pass for new ones, so they are removed first.
        for (int k = 0; k < 3; ++k)
            QFile::remove(folder.path(QStringLiteral("Html/g_bukkenph%1.html").arg(k)));
        QFile::remove(folder.path(QStringLiteral("Html/g/syousaiph/1dat.html")));
        HpGeneralSetting.Visible = c.visible;
        Html::MakeTouHtmlPh(false, std::int16_t(c.call), QString(), false);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("Html/g_bukkenph%1.html").arg(k))), c.written[std::size_t(k)])
                << "call " << c.call << " kind " << k;
        // Building 1 is residential, so its page also needs the residential kind to be shown.
        // Where that kind is hidden, the missing page does not tell whether the detail run took
        // place.
        EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("Html/g/syousaiph/1dat.html"))), c.detail && c.visible[0] && c.visible[1])
            << "call " << c.call;
    }
    // With residential and business off the run starts in the call of kind 2.
    building(2, {{QStringLiteral("種別"), 2}});
    HpGeneralSetting.Visible = {false, false, false, false, true};
    Html::MakeTouHtmlPh(false, 2, QString(), false);
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/g/syousaiph/2dat.html"))));
    // Parking has no room layout, so the label is absent from its list.
    EXPECT_FALSE(listPage(2).contains(QStringLiteral("間取")));
}

TEST_F(PhoneBuildings, AHiddenKindOrAStopKeepsThePreviousPage) {
    building(1, {});
    Html::MakeTouHtmlPh(false, 0, QString(), false);
    const QByteArray before = fileBytes(QStringLiteral("Html/g_bukkenph0.html"));
    ASSERT_FALSE(before.isEmpty());
    // The name is changed so that a rewritten list would differ from the saved bytes. Without this
    // an unchanged file would prove nothing.
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟物件名='改名'"));

    // One residential flag off is enough to hide the kind. Its old page is then neither rewritten
    // nor deleted.
    HpGeneralSetting.Visible = {true, false, true, true, true};
    Html::MakeTouHtmlPh(false, 0, QString(), false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g_bukkenph0.html")), before);

    HpGeneralSetting.Visible = {true, true, true, true, true};
    // The stop has to arrive while the run is working. The outer timer fires when the run first
    // handles events and queues the inner one, so the flag is set at a later point and not before
    // the run has begun.
    QTimer::singleShot(0, [] { QTimer::singleShot(0, [] { Html::SetOutputCancel(-1); }); });
    Html::MakeTouHtmlPh(false, 0, QString(), false);
    // Confirms that the run did handle events and the stop came through, so the unchanged page
    // below is the result of a stopped run.
    EXPECT_TRUE(Html::OutputCancel());
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g_bukkenph0.html")), before);
    // The flag outlives the call, so it is cleared for the runs that follow.
    Html::SetOutputCancel(0);
}

// ---- detail-page run ----

TEST_F(PhoneBuildings, DetailRunWritesPublishedBuildingsOfShownKindsOverATableOfItsOwn) {
    // Buildings 1 and 5 are the two that qualify. Building 2 is business, which is hidden below,
    // building 3 is unpublished, and building 4 has a kind for which no page is made.
    building(1, {});
    building(2, {{QStringLiteral("種別"), 1}});
    building(3, {{QStringLiteral("HP公開"), false}});
    building(4, {{QStringLiteral("種別"), 3}});
    building(5, {{QStringLiteral("棟情報更新"), 1}});
    // One of the two business flags is off, and that hides the whole kind.
    HpGeneralSetting.Visible = {true, true, true, false, true};
    Html::MakeTouDatPh();
    for (const auto& [number, written] : std::initializer_list<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}, {4, false}, {5, true}})
        EXPECT_EQ(QFile::exists(folder.path(QStringLiteral("Html/g/syousaiph/%1dat.html").arg(number))), written) << number;
    // The run works over a temporary table. Afterwards the table is dropped and its name cleared,
    // so a later run starts without leftovers.
    EXPECT_TRUE(db.tempTableNames().isEmpty());
    EXPECT_TRUE(Html::TouWorkTableName().isEmpty());

    // Both pages are removed so that their presence after the second run shows what that run
    // wrote.
    QFile::remove(folder.path(QStringLiteral("Html/g/syousaiph/1dat.html")));
    QFile::remove(folder.path(QStringLiteral("Html/g/syousaiph/5dat.html")));
    // In this mode a building needs its 棟情報更新 mark, which only building 5 has.
    Html::Run().UpdatedOnly = true;
    Html::MakeTouDatPh();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/g/syousaiph/1dat.html"))));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/g/syousaiph/5dat.html"))));
}

TEST_F(PhoneBuildings, AFailingPageKeepsThePreviousPage) {
    building(1, {});
    member(1, 11, {{QStringLiteral("賃料"), 50000}});
    // A complete run first, to have a good page that the failing call could damage. The run takes
    // its work table away with it when it ends.
    runDetail(1);
    const QByteArray before = fileBytes(QStringLiteral("Html/g/syousaiph/1dat.html"));
    ASSERT_FALSE(before.isEmpty());
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟物件名='改名'"));
    // Without a run there is no work table: the property selection fails.
    ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=1"), ldb::RecordsetKind::Snapshot);
    EXPECT_ANY_THROW(Html::MakeTouDetailHtmlPh(HpKyojyu[0], row));
    // The old page must survive an error halfway, so the new text may not replace it before the
    // page is complete.
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g/syousaiph/1dat.html")), before);
}

// ---- detail page ----

TEST_F(PhoneBuildings, DetailPageTextsPhotosAndDates) {
    // The clock is fixed because the page prints the present time as its update time and, by
    // default, the following day as the next update.
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 5)));
    // Photo 2 has its flag set but no file, and photo 4 gets a file below but has its flag off.
    // Both are needed, so the photo list holds one entry.
    building(7, {{QStringLiteral("棟物件名"), QStringLiteral("青井<ハイツ>")}, {QStringLiteral("タイプ"), QStringLiteral("MS")},
                 {QStringLiteral("沿線"), QStringLiteral("緑線")}, {QStringLiteral("駅名"), QStringLiteral("中央")},
                 {QStringLiteral("住所1"), QStringLiteral("緑町1-2")}, {QStringLiteral("写真1"), true},
                 {QStringLiteral("写真2"), true}, {QStringLiteral("写真4"), false}});
    // The size is reduced in proportion to 240 by 160, a factor of 0.4 on both sides.
    picture(QStringLiteral("Html/g/4/7p4.jpg"), 600, 400);
    picture(QStringLiteral("Html/g/7/7p7.jpg"), 200, 300);  // flag off
    HpGeneralSetting.Syousai = QStringLiteral("https://example.jp");
    QString p = runDetail(7);
    EXPECT_TRUE(p.contains(QStringLiteral("<title>賃貸|青井&lt;ハイツ&gt;マンション 緑線 中央|緑町不動産</title>\r\n")));
    EXPECT_TRUE(p.contains(QStringLiteral("content=\"青井&lt;ハイツ&gt;,マンション,緑線,中央,緑町1-2,不動産,賃貸\"/>")));
    EXPECT_TRUE(p.contains(QStringLiteral("content=\"緑線 中央の賃貸物件情報をご紹介。緑線 中央周辺のマンション不動産物件情報は緑町不動産にお任せください。\"/>")));
    // The canonical link leads to the page of the same building under g/syousai, not to the phone
    // page.
    EXPECT_TRUE(p.contains(QStringLiteral("<link rel=\"canonical\" href=\"https://example.jp/g/syousai/7dat.html\"/>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<ul>\r\n<li><img src=\"../4/7p4.jpg\" height=\"160\" width=\"240\" alt=\"青井&lt;ハイツ&gt;\" "
                                          "title=\"青井&lt;ハイツ&gt;\" ></li>\r\n</ul>\r\n")));
    EXPECT_TRUE(p.contains(QStringLiteral("<td class=\"values\">令和8年6月14日 09時05分</td>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<td class=\"values\">令和8年6月15日</td>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<td class=\"items\">学区</td>")));
    EXPECT_FALSE(p.contains(QStringLiteral("物件詳細ページ")));  // no selected property
    EXPECT_TRUE(p.endsWith(QStringLiteral("</html>\r\n\r\n")));

    // The next date has three cases: exactly "false" shows a blank cell, an empty text shows
    // tomorrow by the clock, and other text is shown escaped. "False" with a capital is such other
    // text, so the comparison is case-sensitive.
    const struct {
        int dateAD;
        const char16_t* next;
        const char16_t* updated;
        const char16_t* shown;
    } dates[] = {{0, u"false", u"令和8年6月14日 09時05分", u"&nbsp;"},
                 {1, u"", u"2026年6月14日 09時05分", u"2026年6月15日"},
                 {0, u"False", u"令和8年6月14日 09時05分", u"False"},
                 {0, u"<7月>", u"令和8年6月14日 09時05分", u"&lt;7月&gt;"}};
    for (const auto& d : dates) {
        HpGeneralSetting.DateAD = std::int16_t(d.dateAD);
        Html::Run().NextUpdateText = QString::fromUtf16(d.next);
        p = runDetail(7);
        EXPECT_TRUE(p.contains(QStringLiteral("情報更新日</td>\r\n      <td class=\"values\">") + QString::fromUtf16(d.updated)));
        EXPECT_TRUE(p.contains(QStringLiteral("次回更新予定日</td>\r\n      <td class=\"values\">") + QString::fromUtf16(d.shown)
                               + QStringLiteral("</td>")))
            << QString::fromUtf16(d.next).toStdString();
    }
    // A date in 2016 falls into the era before, so the year has to read 平成28年.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    HpGeneralSetting.DateAD = 0;
    EXPECT_TRUE(runDetail(7).contains(QStringLiteral("平成28年6月14日 09時05分")));
}

// Without a name the title falls back to No. and the building number, but the heading stays empty.
// In code mode it falls back to the building code instead.
TEST_F(PhoneBuildings, DetailPageWithoutNameOrEditionWordAndForParking) {
    building(8, {{QStringLiteral("棟物件名"), QVariant()}, {QStringLiteral("棟コード"), QStringLiteral("A-8")},
                 {QStringLiteral("種別"), 2}, {QStringLiteral("タイプ"), QStringLiteral("MS")}});
    QString p = runDetail(8);
    EXPECT_TRUE(p.contains(QStringLiteral("<title>賃貸|No.8マンション 緑町不動産</title>")));
    EXPECT_TRUE(p.contains(QStringLiteral("<h1 class=\"header1\"></h1>")));
    EXPECT_TRUE(p.contains(QStringLiteral("content=\"マンション,不動産,賃貸\"/>")));
    EXPECT_TRUE(p.contains(QStringLiteral("content=\"マンション駐車場情報をご紹介。マンション不動産物件情報は")));
    // With no photos the list element is still written, just empty.
    EXPECT_TRUE(p.contains(QStringLiteral("<ul>\r\n</ul>")));
    // The same 17 rows that the template test expects for kind 2.
    EXPECT_EQ(p.count(QStringLiteral("          <tr>\r\n")), 17);
    ConfigSetting.TCodeMode = 1;
    // Takes the word 賃貸 out of the whole page, including title, keywords and description.
    HpGeneralSetting.DeleteEditionName = 1;
    p = runDetail(8);
    EXPECT_TRUE(p.contains(QStringLiteral("<title>棟コード.A-8マンション 緑町不動産</title>")));
    EXPECT_FALSE(p.contains(QStringLiteral("賃貸")));
}

TEST_F(PhoneBuildings, PropertyBoxesPublicMemberHeldAndOrder) {
    // The six properties differ in class, option and publication. By default the public ones come
    // in order of rent: 12 at 60000, 14 at 70000, 11 at 80000. Property 13 would be the cheapest
    // but is of class 3, which is held and left out.
    building(7, {});
    member(7, 11, {{QStringLiteral("賃料"), 80000}});
    member(7, 12, {{QStringLiteral("賃料"), 60000}, {QStringLiteral("物件分類"), 1}});
    member(7, 13, {{QStringLiteral("賃料"), 40000}, {QStringLiteral("物件分類"), 3}});
    member(7, 14, {{QStringLiteral("賃料"), 70000}, {QStringLiteral("物件分類"), 2}, {QStringLiteral("種別"), 1}});
    member(7, 12345, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("公開オプション"), 2}});
    member(7, 16, {{QStringLiteral("HP公開"), false}});
    QString p = runDetail(7);
    QStringList b = boxes(p);
    ASSERT_EQ(b.size(), 3);  // no member box, held property skipped
    EXPECT_TRUE(p.contains(QStringLiteral("<h3 class=\"header3\">物件詳細ページ</h3>\r\n<div class=\"bukken_box\">")));
    // The path climbs two folders because the page lies in g/syousaiph.
    EXPECT_TRUE(b[0].contains(QStringLiteral("    <a title=\"物件番号：12の詳細ページへ\" target=\"_blank\" href=\"../../syousai/0/12ssi.html\">")));
    EXPECT_TRUE(b[0].contains(QStringLiteral("<span class=\"shoudanbukken\">商談中</span>")));
    EXPECT_TRUE(b[0].contains(QStringLiteral("                物件番号：12\r\n")));
    // A closed property keeps its box, but its anchor has no address and its arrow is drawn
    // differently, so it cannot be followed.
    EXPECT_TRUE(b[1].contains(QStringLiteral("    <a title=\"御成約頂きました。\">\r\n")));
    EXPECT_TRUE(b[1].contains(QStringLiteral("<td class=\"no_link_arrow\">")));
    EXPECT_TRUE(b[1].contains(QStringLiteral("<span class=\"seiyakubukken\">成約済</span>")));
    EXPECT_FALSE(b[1].contains(QStringLiteral("間取：")));  // a business property
    EXPECT_TRUE(b[2].contains(QStringLiteral("href=\"../../syousai/0/11ssi.html\"")));
    // A placeholder left in the text would mean that a column of the template was not filled.
    EXPECT_FALSE(b[2].contains(QStringLiteral("[[ %")));
    EXPECT_FALSE(p.contains(QStringLiteral("---")));

    // These two switches bring in the boxes skipped before, one for the member property and one
    // for the held property. With them the count goes from three to five; property 16 stays out
    // because it is not published.
    HpGeneralSetting.ToukaiinAdd = 1;
    HpKyojyu[0].k_IncludeHeyadome = 1;
    // The sort settings are free text. Only known column names and order words may reach the
    // statement, so the first item is dropped while 物件番号 after the comma remains.
    HpKyojyu[0].k_TouBukkenSortItem = QStringLiteral("賃料) UNION SELECT 1 --,物件番号");
    HpKyojyu[0].k_TouBukkenSortOrder = QStringLiteral("DESC; DROP TABLE 棟マスタ");
    p = runDetail(7);
    b = boxes(p);
    ASSERT_EQ(b.size(), 5);
    // 物件番号 ASC: the unknown item is dropped, the odd order word reads as ASC; held last.
    EXPECT_TRUE(b[0].contains(QStringLiteral("物件番号：11\r\n")));
    EXPECT_TRUE(b[3].contains(QStringLiteral("<a title=\"この物件は会員様専用です。\" target=\"_blank\" href=\"../../kaiin/syousai/2/12345ssi.html\">")));
    EXPECT_TRUE(b[3].contains(QStringLiteral("<span class=\"kaiinbukken\">会員物件</span>")));
    // The box of a member property shows that it exists but hides its data: the rent is replaced
    // by dashes and the number is missing. Its link leads into the member folder.
    EXPECT_TRUE(b[3].contains(QStringLiteral("                賃料：<span class=\"price\">---</span>")));
    EXPECT_FALSE(b[3].contains(QStringLiteral("物件番号：")));
    // By number property 13 would stand third. Held properties are placed after the others, so it
    // is the last box, with its data masked and no link at all.
    EXPECT_TRUE(b[4].contains(QStringLiteral("<span class=\"closebukken\">公開終了</span>")));
    EXPECT_TRUE(b[4].contains(QStringLiteral("                面積：---")));
    EXPECT_FALSE(b[4].contains(QStringLiteral("<a ")));

    // In code mode the property code takes the place of the number in both the link title and the
    // number line.
    ConfigSetting.BCodeMode = 1;
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件コード='C-11' WHERE 物件番号=11"));
    p = runDetail(7);
    EXPECT_TRUE(p.contains(QStringLiteral("<a title=\"物件コード:C-11の詳細ページへ\"")));
    EXPECT_TRUE(p.contains(QStringLiteral("                物件コード：C-11\r\n")));

    // Every property skipped: the heading stands alone.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=3"));
    // All properties are now of class 3, and with this switch off none gets a box. The heading is
    // still written because the building does have properties, and the inquiry block follows it
    // directly.
    HpKyojyu[0].k_IncludeHeyadome = 0;
    p = runDetail(7);
    EXPECT_TRUE(p.contains(QStringLiteral("<h3 class=\"header3\">物件詳細ページ</h3>\r\n<div id=\"inquiry\">")));
}

// Pins the join between the property boxes and the inquiry block, where the text of the last box
// ends with its own line break.
TEST_F(PhoneBuildings, TheInquiryBlockFollowsTheLastBoxAfterOneEmptyLine) {
    building(7, {});
    member(7, 11, {{QStringLiteral("賃料"), 80000}});
    const QString p = runDetail(7);
    EXPECT_TRUE(p.contains(QStringLiteral("    </a>\r\n  </div>\r\n\r\n<div id=\"inquiry\">"))) << p.toStdString();
}

TEST_F(PhoneBuildings, InquiryButtonEncodesTheBuildingForItsAddress) {
    // The code holds both quote characters and a closing script tag, the characters that could end
    // the attribute or the script string around them.
    building(7, {{QStringLiteral("棟コード"), QStringLiteral("x'\"</script>")}});
    HpGeneralSetting.ToiawaseForm = 1;
    HpGeneralSetting.ToiawaseURL = QStringLiteral("https://example.jp/form.php");
    ConfigSetting.TCodeMode = 1;
    // ToiawaseNo decides what is sent: 1 sends the building code and 0 the building number, which
    // gives Tou7.
    HpGeneralSetting.ToiawaseNo = 1;
    QString p = runDetail(7);
    // Two layers are at work. The code is percent-encoded for the address, and then the whole
    // onclick text is escaped for HTML, which turns the quotes of the script into &#39; and the
    // ampersand into &amp;.
    EXPECT_TRUE(p.contains(QStringLiteral("<button type=\"button\" onclick=\"location.href=&#39;https://example.jp/form.php?number=Toux%27%22%3C%2Fscript%3E&amp;request=&#39;\">メールでお問い合わせ</button>")))
        << p.mid(p.indexOf(QStringLiteral("<button")), 200).toStdString();
    HpGeneralSetting.ToiawaseNo = 0;
    EXPECT_TRUE(runDetail(7).contains(QStringLiteral("?number=Tou7&amp;request=")));

    // Without a form the button opens a mail to the company's address, with subject and body
    // filled in.
    HpGeneralSetting.ToiawaseForm = 0;
    ConfigSetting.TCodeMode = 0;
    ConfigSetting.Email = QStringLiteral("info@example.jp");
    p = runDetail(7);
    // The Japanese of subject and body stands as it is; only the line breaks are encoded.
    EXPECT_TRUE(p.contains(QStringLiteral("onclick=\"location.href=&#39;mailto:info@example.jp?subject=棟番号 Tou7の問い合わせ"
                                          "&amp;body=【 氏名 】%0d%0a【 Email 】%0d%0a【 ご住所 】%0d%0a【 お電話番号 】%0d%0a【 コメント 】%0d%0a&#39;\">")))
        << p.mid(p.indexOf(QStringLiteral("<button")), 300).toStdString();
    // The code is used again although TCodeMode is 0, so the choice for the inquiry hangs on
    // ToiawaseNo and not on the display mode.
    HpGeneralSetting.ToiawaseNo = 1;
    p = runDetail(7);
    // In the mail link the escapes use lower-case hex digits (%3c, %2f), whereas the form link
    // above uses upper-case ones (%3C, %2F).
    EXPECT_TRUE(p.contains(QStringLiteral("subject=") + QStringLiteral("棟番号 Toux%27%22%3c%2fscript%3eの問い合わせ")
                           + QStringLiteral("&amp;body=")))
        << p.mid(p.indexOf(QStringLiteral("<button")), 300).toStdString();
}

} // namespace
