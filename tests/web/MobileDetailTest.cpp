// The mobile detail pages (audience folders, picture links, static map, back links),
// their property lines, the rent history and check dates, and the featured lists, on
// the fixed clock of 2026-06-14.
#include <QDir>
#include <QTimer>

#include "MobileFixture.h"
#include "core/config/cImageObject.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// Each test puts rows into the fixture's database, runs one of the phHtml writers and compares the
// pages or strings that come back with literal text. The settings it changes (ConfigSetting,
// HpGeneralSetting, Html::PhRun()) are shared by the program, and the writers read them at the
// time of the call, so a setting has to be in place before the run it is meant for.
class MobileDetailTest : public MobileFixture {
protected:
    void SetUp() override {
        MobileFixture::SetUp();
        // Under mode 0 this text stands before the number, so property 12345 is expected as
        // 物件番号：No.12345. MobileFeaturedTest leaves both settings alone and expects the bare number
        // there.
        ConfigSetting.AddText = QStringLiteral("No.");
        ConfigSetting.BukkenAddMode = 0;
    }
    // A published property of class 0 with the columns given.
    void addDetail(qint64 number, const QVariantMap& more = {}) { addAt(number, QStringLiteral("渋谷"), 1, 1, more); }
    // The path is taken below Html/, and the bytes are decoded from CP932. A page that does not
    // exist reads as an empty string, so a check that some text is absent proves something only
    // beside one that finds text in the same page.
    QString detail(const QString& relative) {
        return TextCodec::fromCp932(fileBytes(QStringLiteral("Html/") + relative));
    }
    // Unlike detail(), the path starts at the fixture's folder, which lets a test reach Html/mail
    // and Html/kaiin too. A file that cannot be opened gives an empty array, not a failure.
    QByteArray fileBytes(const QString& relative) {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The detail page of one property written alone, as text.
    QString pageOf(qint64 number, const QVariantMap& columns) {
        // Only the property table is emptied. Pictures, fees, price rows and coordinates stay, so
        // a test can insert them once for number 7 and then ask for its page several times with
        // other columns.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addDetail(number, columns);
        phHtml::phMakeDetailHtml(QStringLiteral("false"));
        // The folder under syousai depends on the number: 5, 7 and 8 go to 0, but 12345 goes to 2.
        // With 0 fixed here, the helper suits small numbers, and it reads the public folder, not
        // that of mail or member pages.
        return detail(QStringLiteral("PhHtml/syousai/0/") + QString::number(number) + QStringLiteral(".html"));
    }
    // The row and the file are set up separately so that a test can leave out either one. The kind
    // is 1 for a plan and 2 for a photo, and the row keeps the picture's own order, while the file
    // goes by the slot that PictureFolder works out: plan 3 lies in folder 11, photo 6 in folder
    // 13.
    void picture(qint64 number, int kind, int order, int shown, bool withFile) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (?,?,?,?,0)"), {number, kind, order, shown});
        const QString slot = ImageObject().PictureFolder(qint16(kind), order);
        if (withFile)
            touch(QStringLiteral("Html/PhHtml/") + slot + u'/' + ImageObject().ImageName(qint32(number), slot.toInt()));
    }
    // The amounts are the rent before and after the change, in that order, and the unit is fixed
    // to 円. With shown false the row is stored but not published.
    void addPrice(qint64 number, const QString& date, double before, double after, const QString& comment, bool shown = true) {
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No,日付,金額変更前,金額,単位,HP掲載,コメント) VALUES (?,?,?,?,'円',?,?)"),
                   {number, date, before, after, shown, comment});
    }
};

// A number typed in full-width digits and hyphens dials from every page, in one form.
TEST_F(MobileDetailTest, FullWidthTelephoneNumbersDialFromTheTopTheCompanyBlockAndTheDetail) {
    ConfigSetting.Tel = QStringLiteral("０３－１２３４－５６７８");
    phHtml::MakeTopPage();
    EXPECT_TRUE(detail(QStringLiteral("PhHtml/ph_Top.html")).contains(QStringLiteral("<a href=\"tel:03-1234-5678\">")))
        << detail(QStringLiteral("PhHtml/ph_Top.html")).toStdString();
    // The company block and the detail page write the address without quotes, while the top page
    // quotes it. The expected strings differ for that reason and cannot be shared.
    EXPECT_TRUE(phHtml::GetCompanyBlock(QString()).contains(QStringLiteral("<a href=tel:03-1234-5678>電話問い合わせ</a>")));
    EXPECT_TRUE(pageOf(5, {}).contains(QStringLiteral("<a href=tel:03-1234-5678>電話問い合わせ</a>")));
}

TEST_F(MobileDetailTest, PagesGoToTheFolderOfTheirAudience) {
    addDetail(12345);
    // Option 1 sends a page to the mail folder and option 2 to the kaiin folder, while 0 and 3
    // both end up in the public one. Properties 10 and 11 are the refusals: one is of class 2, the
    // other is not published on the site.
    addDetail(7, {{QStringLiteral("公開オプション"), 1}});
    addDetail(8, {{QStringLiteral("公開オプション"), 2}});
    addDetail(9, {{QStringLiteral("公開オプション"), 3}});
    addDetail(10, {{QStringLiteral("物件分類"), 2}});
    addDetail(11, {{QStringLiteral("HP公開"), false}});
    addHeld(12, {{QStringLiteral("HP公開"), true}, {QStringLiteral("種別"), 0}});
    phHtml::phMakeDetailHtml(QStringLiteral("false"));
    const QString page = detail(QStringLiteral("PhHtml/syousai/2/12345.html"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head><title>物件番号：No.12345 物件詳細</title>\r\n")));
    EXPECT_TRUE(page.contains(line("物件番号：No.12345 物件詳細")));
    EXPECT_FALSE(page.contains(QStringLiteral("次回更新予定日")));
    const struct {
        const char* path;
        bool exists;
    } cases[] = {{"Html/mail/PhHtml/syousai/0/7.html", true},  {"Html/kaiin/PhHtml/syousai/0/8.html", true},
                 {"Html/PhHtml/syousai/0/9.html", true},       {"Html/PhHtml/syousai/0/10.html", false},
                 {"Html/PhHtml/syousai/0/11.html", false},     {"Html/PhHtml/syousai/0/12.html", true}};
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(folder.path(QString::fromUtf8(c.path))), c.exists) << c.path;
    // Property 12 comes from addHeld, not addDetail. It still gets a public page, but one that
    // carries the red notice that the property is under negotiation.
    EXPECT_TRUE(detail(QStringLiteral("PhHtml/syousai/0/12.html")).contains(line("<font color=\"#ff0000\">只今商談中の物件です。</font>")));

    // Member pages off: no member-only and no rough-public pages.
    QDir(folder.path(QStringLiteral("Html/kaiin"))).removeRecursively();
    // Both pages are left over from the first run. Without removing them, the checks below would
    // find the old files and could not tell whether the second run had written them.
    QFile::remove(folder.path(QStringLiteral("Html/PhHtml/syousai/0/9.html")));
    // The value "1" turns the member pages off. Option 3 loses its page along with option 2,
    // although its page lies in the public folder.
    HpGeneralSetting.PhDescriptionPageMake = QStringLiteral("1");
    phHtml::phMakeDetailHtml(QStringLiteral("false"));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/kaiin/PhHtml/syousai/0/8.html"))));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/9.html"))));
}

TEST_F(MobileDetailTest, UpdatedOnlyRunWritesOnlyChangedProperties) {
    addDetail(1);
    addDetail(2, {{QStringLiteral("物件情報更新"), 1}});
    // PhRun() hands out the shared run state, so the flag is put back right after the call.
    // Property 1 has no update mark and must be passed over; property 2 has 物件情報更新 set to 1.
    Html::PhRun().UpdatedOnly = true;
    phHtml::phMakeDetailHtml(QStringLiteral("false"));
    Html::PhRun().UpdatedOnly = false;
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/1.html"))));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/2.html"))));
}

TEST_F(MobileDetailTest, SiteRunWritesDetailPagesAndTheFeaturedBlock) {
    // An entry holds the category number, its title, the stem of its file name and whether it is
    // published. Number 1 pairs with the first character of 特選コード, so the code "1" below puts
    // property 3 on ph_shin.html.
    ConfigSetting.Tokusen[0].Items = {{1, QStringLiteral("新築"), QStringLiteral("shin"), true}};
    addDetail(3, {{QStringLiteral("特選コード"), QStringLiteral("1")}});
    phHtml::phMakeHtml(QStringLiteral("false"), false);
    // The list sits in the global configuration, and this class has no TearDown that empties it,
    // so it is cleared before the checks.
    ConfigSetting.Tokusen[0].Items.clear();
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/3.html"))));
    const QString index = page(QStringLiteral("ph_bukken.html"));
    EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"ph_shin.html\" target=\"_self\">新築</a>（1件）")));
    EXPECT_TRUE(page(QStringLiteral("ph_shin.html")).contains(anchor("syousai/0/3.html", "詳細")));
}

// The mail and member pages lie one folder deeper than the public ones. From
// Html/mail/PhHtml/syousai/0, four steps up lead to Html, and PhHtml/ then leads down to the
// public folder; from Html/PhHtml/syousai/0, two steps are enough.
TEST_F(MobileDetailTest, BackAndPictureLinksOfEveryAudienceReachThePublicFolder) {
    struct Case {
        int option;
        const char* page;
        const char* back;
        // A null pointer marks an audience whose page must not show the plan at all. That is the
        // member page here, even though the row is published and the file exists.
        const char* picture;
    } cases[] = {
        {0, "Html/PhHtml/syousai/0/7.html", "../../ph_bukken.html", "../../1/"},
        {1, "Html/mail/PhHtml/syousai/0/7.html", "../../../../PhHtml/ph_bukken.html", "../../../../PhHtml/1/"},
        {2, "Html/kaiin/PhHtml/syousai/0/7.html", "../../../../PhHtml/ph_bukken.html", nullptr},
    };
    // One insert serves all three rounds, because the loop empties the property table and leaves
    // the picture table alone.
    picture(7, 1, 1, 1, true);
    for (const Case& c : cases) {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addDetail(7, {{QStringLiteral("公開オプション"), c.option}});
        phHtml::phMakeDetailHtml(QStringLiteral("false"));
        const QString written = folder.path(QString::fromUtf8(c.page));
        const QString text = TextCodec::fromCp932(fileBytes(QString::fromUtf8(c.page)));
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"") + QString::fromUtf8(c.back) + QStringLiteral("\">物件一覧へ戻る</a>")))
            << c.option;
        // The back link names the public index page.
        const QString target = QDir::cleanPath(QFileInfo(written).absolutePath() + u'/' + QString::fromUtf8(c.back));
        // cleanPath resolves the ".." parts as text, without looking at the disk. The comparison
        // therefore holds although this run does not write ph_bukken.html.
        EXPECT_EQ(target, QDir::cleanPath(pagePath(QStringLiteral("ph_bukken.html")))) << c.option;
        if (c.picture)
            EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"") + QString::fromUtf8(c.picture) + ImageObject().ImageName(7, 1)
                                      + QStringLiteral("\">間取１</a>")))
                << c.option;
        else
            EXPECT_FALSE(text.contains(QStringLiteral("間取１"))) << c.option;
    }
}

// A link needs both a row with 公開 set and the file in its slot folder; photos 1 and 2 each lack
// one of the two. The link text counts by the picture's order, while the address uses the slot, so
// plan 3 reads 間取３ but points to folder 11.
TEST_F(MobileDetailTest, PictureLinksNeedAPublishedRowAndTheMobileCopy) {
    picture(7, 1, 1, 1, true);    // plan 1
    picture(7, 1, 3, 1, true);    // plan 3: slot 11
    picture(7, 2, 1, 1, false);   // photo 1 without its copy
    picture(7, 2, 2, 0, true);    // photo 2 not published
    picture(7, 2, 6, 1, true);    // photo 6: slot 13
    picture(7, 2, 21, 1, true);   // beyond the twenty photos
    const QString text = pageOf(7, {});
    EXPECT_TRUE(text.contains(QStringLiteral(">間取１</a>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"../../11/") + ImageObject().ImageName(7, 11) + QStringLiteral("\">間取３</a>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"../../13/") + ImageObject().ImageName(7, 13) + QStringLiteral("\">写真６</a>")));
    // The closing "<" ends the label, so that a longer number beginning with the same digit, such
    // as 写真２１ for 写真２, is not taken for it.
    EXPECT_FALSE(text.contains(QStringLiteral("写真１<")));
    EXPECT_FALSE(text.contains(QStringLiteral("写真２<")));
    EXPECT_FALSE(text.contains(QStringLiteral("写真２１")));
    // For kind 2 the same picture is labelled 図 instead of 間取. Class 1 must not show the plan
    // link.
    EXPECT_TRUE(pageOf(7, {{QStringLiteral("種別"), 2}}).contains(QStringLiteral(">図１</a>")));
    EXPECT_FALSE(pageOf(7, {{QStringLiteral("物件分類"), 1}}).contains(QStringLiteral("間取１")));
}

TEST_F(MobileDetailTest, StaticMapOnlyWithCoordinates) {
    HpGeneralSetting.UseGoogleMap = 1;
    HpGeneralSetting.ShowDetailsMapPh = 1;
    // The notice holds markup and goes in as it is, as on the PC pages.
    HpGeneralSetting.MapAttension = QStringLiteral("位置は<b>目安</b>です");
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID,緯度,経度) VALUES (7,35.658,139.7016)"));
    // The address stands inside an HTML attribute, so its separators are expected as &amp; and not
    // as a bare ampersand.
    const QString address = QStringLiteral(
        "https://maps.googleapis.com/maps/api/staticmap?center=35.658,139.7016&amp;maptype=mobile&amp;format=gif"
        "&amp;markers=color:red|label:|35.658,139.7016&amp;zoom=16&amp;size=200x200&amp;sensor=false");
    QString text = pageOf(7, {});
    EXPECT_TRUE(text.contains(line(QStringLiteral("<img src=\"") + address + QStringLiteral("\">"))));
    EXPECT_TRUE(text.contains(line("位置は<b>目安</b>です")));
    // Setting this to 1 takes the marker away; the map itself does not depend on it.
    HpGeneralSetting.ShowDetailsMapPinPh = 1;
    EXPECT_FALSE(pageOf(7, {}).contains(QStringLiteral("markers=")));
    // Property 8 has no coordinates, so both the picture and the notice that belongs to it must be
    // missing.
    text = pageOf(8, {});
    EXPECT_FALSE(text.contains(QStringLiteral("<img")));
    EXPECT_FALSE(text.contains(QStringLiteral("目安")));
    // Coordinates as stored, with every digit.
    db.execute(QStringLiteral("UPDATE 緯度経度マスタ SET 緯度=35.68123456789, 経度=139.76712345678 WHERE 物件ID=7"));
    // Formatting with six significant digits, the default of QString::number, would shorten
    // 139.76712345678 to 139.767 and move the map.
    EXPECT_TRUE(pageOf(7, {}).contains(QStringLiteral("center=35.68123456789,139.76712345678&amp;")));
}

// Several lines depend on the kind or the clock. Kind 1 says 引渡時期 where the default kind says
// 入居時期. A handover date of 2026/06/01 is already past on 14 June and becomes 即時, while 2026/08/05
// becomes 令和8年08月上旬: 2026 less 2018 is year 8, and day 5 falls in the first third of the month. A
// blank second station drops out, but the third keeps its number.
TEST_F(MobileDetailTest, PropertyLinesFollowTheKindAndValues) {
    // A zero 礼金 is replaced by the text set here. The 敷金 in the same case has no such setting and
    // must stay 0ヶ月, which shows that the two are handled apart.
    ConfigSetting.intReikinZero = 1;
    ConfigSetting.strReikinZero = QStringLiteral("なし");
    ConfigSetting.StationNm = QStringLiteral("駅");
    struct Case {
        const char* name;
        QVariantMap columns;
        // Each entry of present must occur in the page and no entry of absent may. Most are
        // wrapped by line(), so they match a whole output line and not just a part of one.
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"three stations",
         {{"駅名", "渋谷"}, {"徒歩", 5}, {"駅名2", " "}, {"駅名3", "原宿"}, {"バス3", 10}, {"徒歩3", 3}},
         {line("駅1：渋谷徒歩5分"), line("駅3：原宿バス10分 停歩3分")}, {QStringLiteral("駅2：")}},
        {"bus stop without means", {{"バス停名", "南口"}, {"バス停種別", "都バス"}}, {line("都バス：南口 ")}, {}},
        {"deposit zero texts", {{"礼金", 0}, {"礼金単位", "ヶ月"}, {"敷金", 0}, {"敷金単位", "ヶ月"}, {"保証金", 2}},
         {line("礼金：なし"), line("敷金：0ヶ月"), line("保証金：")}, {}},
        {"actual cost, business", {{"種別", 1}, {"敷引_償却", 2}, {"敷引_償却単位", "実費"}}, {line("償却：実費"), line("引渡時期：")},
         {QStringLiteral("入居時期"), QStringLiteral("総戸数"), QStringLiteral("総区画数")}},
        {"insurance required", {{"火災保険", "要"}}, {line("火災保険：要加入")}, {}},
        {"insurance premium", {{"火災保険料", 15000}, {"保険期間", "2年"}}, {line("火災保険：\\15,000/2年")}, {}},
        {"handover now", {{"引渡時期", "期日指定"}, {"引渡年月", "2026/06/01"}}, {line("入居時期：即時")}, {}},
        {"handover date unknown", {{"引渡時期", "期日指定"}}, {line("入居時期：期日指定")}, {}},
        {"handover later", {{"引渡時期", "期日指定"}, {"引渡年月", "2026/08/05"}}, {line("入居時期：令和8年08月上旬")}, {}},
        {"parking", {{"種別", 2}, {"車長", 480}, {"車高", 0}, {"重量", 2}, {"総戸数", 12}},
         {line("車両制限：車長480cm 重量2t"), line("総区画数：12区画")}, {QStringLiteral("築年月"), QStringLiteral("間取：")}},
        {"fees 2 and 4", {{"種別", 1}}, {line("諸費用："), line("　　　　鍵交換 ￥15,000"), line("　　　　更新事務 ￥12,346"), line("　　　　清掃費 -")}, {}},
        {"guarantor", {{"保証会社利用", 3}, {"保証会社名", "安心保証"}}, {line("保証会社利用：必須　安心保証")}, {}},
        {"guarantor 2", {{"保証会社利用", 2}}, {}, {QStringLiteral("保証会社利用")}},
        {"comment raw, features escaped", {{"携帯Webコメント", "<b>角部屋</b>"}, {"特色", "<i>南向き</i>"}},
         {line("コメント：<b>角部屋</b>"), line("特色：&lt;i&gt;南向き&lt;/i&gt;")}, {}},
        {"hostile address", {{"住所1", "<script>x</script>"}}, {line("住所：&lt;script&gt;x&lt;/script&gt;")}, {QStringLiteral("<script>")}},
    };
    // The fees belong to property 7 and stay for every case, but the case that looks for them sets
    // kind 1. They are inserted in the order 1, 3, 2.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額) VALUES (7,1,'鍵交換',15000)"));
    // An amount of 0 is expected as a dash, not as ￥0.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額) VALUES (7,3,'清掃費',0)"));
    // A whole yen amount as the language's CLng takes it: 12345.6 is 12,346.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額) VALUES (7,2,'更新事務',12345.6)"));
    for (const Case& c : cases) {
        QVariantMap columns;
        for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
            columns.insert(it.key(), it.value());
        if (!columns.contains(QStringLiteral("駅名")))
            columns.insert(QStringLiteral("駅名"), QStringLiteral("渋谷"));
        const QString text = pageOf(7, columns);
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << c.name << ": " << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.name << ": " << a.toStdString();
    }
}

// The rows go in out of date order, so the newest-first order must come from the writer. Of the
// four, 13 June is not published and 8 June is left out in both modes, which leaves 12 and 10
// June.
TEST_F(MobileDetailTest, RentHistoryInBothModes) {
    HpGeneralSetting.PayChangeListing = 6;
    addDetail(7);
    addPrice(7, QStringLiteral("2026/06/10"), 85000, 80000, QString());
    addPrice(7, QStringLiteral("2026/06/12"), 80000, 75000, QStringLiteral("値下げ"));
    addPrice(7, QStringLiteral("2026/06/08"), 90000, 85000, QStringLiteral("古い"));
    addPrice(7, QStringLiteral("2026/06/13"), 75000, 70000, QStringLiteral("非公開"), false);
    HpGeneralSetting.PayAppear = 1;
    EXPECT_EQ(phHtml::GetPriceHistoryText(7),
              QStringLiteral("<br>2026/06/12<br>80,000円&nbsp;→&nbsp;75,000円<br>『値下げ』<br><br>2026/06/10<br>"
                             "85,000円&nbsp;→&nbsp;80,000円<br><br>"));
    // Mode 0 shows no amounts, just the date and the comment. The row of 10 June has no comment
    // and so disappears, whereas mode 1 still lists it with its amounts.
    HpGeneralSetting.PayAppear = 0;
    EXPECT_EQ(phHtml::GetPriceHistoryText(7), QStringLiteral("<br>2026/06/12&nbsp;『値下げ』<br><br>"));
    db.execute(QStringLiteral("UPDATE 価格履歴マスタ SET コメント=''"));
    // With rows but no comments the closing breaks remain. A property without any rows gives an
    // empty string, so a caller can tell the two apart.
    EXPECT_EQ(phHtml::GetPriceHistoryText(7), QStringLiteral("<br><br>"));
    EXPECT_EQ(phHtml::GetPriceHistoryText(8), QString());
}

// With 14 days and the clock at 2026-06-14, the last check may lie between 05-31 and today, and
// the next one must come after today. 26/06/10 and 2026/06/20 fit and are kept. A check from
// 26/05/01, one in the future or an empty one becomes 05-31; a plan that is missing, past or equal
// to today becomes 06-28.
TEST_F(MobileDetailTest, CheckDatesStayWithinTheInterval) {
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("KakuninYotei"), QStringLiteral("14"));
    struct Case {
        const char* checked;
        const char* planned;
        const char* last;
        const char* next;
    } cases[] = {
        {"26/06/10", "2026/06/20", "2026/06/10", "2026/06/20"},
        {"26/05/01", "2026/06/14", "2026/05/31", "2026/06/28"},
        {"26/06/20", "", "2026/05/31", "2026/06/28"},
        {"", "2026/01/01", "2026/05/31", "2026/06/28"},
    };
    for (const Case& c : cases) {
        const QString planned = QString::fromUtf8(c.planned);
        // A missing plan is passed as an invalid QVariant, so the column gets no value, while a
        // missing check date is passed as an empty string. Both forms must lead to the computed
        // dates.
        const QString text = pageOf(7, {{QStringLiteral("確認日"), QString::fromUtf8(c.checked)},
                                        {QStringLiteral("確認予定日"), planned.isEmpty() ? QVariant() : QVariant(planned)}});
        EXPECT_TRUE(text.contains(line(QStringLiteral("確認日：") + QString::fromUtf8(c.last)))) << c.checked;
        EXPECT_TRUE(text.contains(line(QStringLiteral("次回確認予定日：") + QString::fromUtf8(c.next)))) << c.planned;
    }
}

// The user's cancel arrives while the window system runs between pages: the n-th turn
// of the event loop from now sets the stop flag.
void cancelAtTurn(int n) {
    // Each shot arms the next one with a count lower by one: cancelAtTurn(4) goes through 4, 3, 2
    // and 1 and sets the flag on the last. Nothing happens until the code under test runs the
    // event loop.
    QTimer::singleShot(0, [n] {
        if (n <= 1)
            Html::SetPhOutputCancel(true);
        else
            cancelAtTurn(n - 1);
    });
}

// Turns 1 and 2 pass before page 1, turns 3 and 4 before page 2. The flag is therefore set when
// page 2 is already in hand: that page must be finished down to its closing tag, and page 3 must
// not be started. If the writer changes how often it runs the event loop per page, the count has
// to change with it.
TEST_F(MobileDetailTest, StopEndsTheRunAfterThePageInHand) {
    for (qint64 n = 1; n <= 4; ++n)
        addDetail(n);
    // Two turns before each page: the fourth turn comes just before page 2 is written.
    cancelAtTurn(4);
    phHtml::phMakeDetailHtml(QStringLiteral("false"));
    EXPECT_TRUE(detail(QStringLiteral("PhHtml/syousai/0/2.html")).endsWith(QStringLiteral("</html>\r\n")));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/3.html"))));
}

TEST_F(MobileDetailTest, FailingPageKeepsEarlierPagesAndItsPreviousVersion) {
    addDetail(1);
    addDetail(2);
    addDetail(3);
    // The page of property 2 cannot be put in place: a folder stands at its name.
    QDir().mkpath(folder.path(QStringLiteral("Html/PhHtml/syousai/0/2.html/keep")));
    // The error leaves phMakeDetailHtml and ends the whole run, so property 3, which comes after
    // the failing one, gets no page.
    EXPECT_THROW(phHtml::phMakeDetailHtml(QStringLiteral("false")), VbError);
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/1.html"))));
    EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/PhHtml/syousai/0/2.html/keep"))).isDir());
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/PhHtml/syousai/0/3.html"))));
}

// Four categories and four properties cover the rules of the featured block. Character n of 特選コード
// stands for category n: 1000 is in the first, 0100 in the second, 0011 in the third and fourth.
// Property 4 is in the third as well but is for members, so that list must count one property and
// not two.
class MobileFeaturedTest : public MobileFixture {
protected:
    void SetUp() override {
        MobileFixture::SetUp();
        ConfigSetting.Tokusen[0].Items = {{1, QStringLiteral("新築物件"), QStringLiteral("shin"), true},
                                          {2, QStringLiteral("ペット可"), QStringLiteral("pet"), false},
                                          {3, QStringLiteral("角部屋<b>"), QStringLiteral("kado"), true},
                                          {4, QStringLiteral("外へ"), QStringLiteral("../x"), true}};
        addAt(1, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("特選コード"), QStringLiteral("1000")}});
        addAt(2, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("特選コード"), QStringLiteral("0100")}});
        addAt(3, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("特選コード"), QStringLiteral("0011")}});
        addAt(4, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("特選コード"), QStringLiteral("0010")}, {QStringLiteral("公開オプション"), 2}});
    }
    // The categories are global, so all lists are emptied here, before the base class takes its
    // own setup down.
    void TearDown() override {
        for (auto& list : ConfigSetting.Tokusen)
            list.Items.clear();
        MobileFixture::TearDown();
    }
    // Writes the block alone into ph_bukken.html and returns its text. The writer is closed before
    // the file is read back. The list pages of the categories are written by the same call, so
    // tests look for them after calling this.
    QString block() {
        PageWriter index(pagePath(QStringLiteral("ph_bukken.html")));
        phHtml::phTokuMakeTbl(index, QStringLiteral("false"));
        index.close();
        return page(QStringLiteral("ph_bukken.html"));
    }
};

TEST_F(MobileFeaturedTest, BlockLinksPublishedCategoriesWithProperties) {
    const QString text = block();
    EXPECT_TRUE(text.startsWith(QStringLiteral("    <br>\r\n    <hr color=\"#00ff00\">\r\n") + line("各種物件")
                                + QStringLiteral("\r\n    <br>\r\n") + line("■■■ 居住用 ■■■")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"ph_shin.html\" target=\"_self\">新築物件</a>（1件）")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"ph_kado.html\" target=\"_self\">角部屋&lt;b&gt;</a>（1件）")));
    EXPECT_FALSE(text.contains(QStringLiteral("ph_pet.html")));
    // The fourth category has a matching property, 3, and is published, but its file name would
    // lead out of the folder. It must get neither a link nor, as checked further down, a file in
    // Html/.
    EXPECT_FALSE(text.contains(QStringLiteral("x.html")));
    EXPECT_TRUE(page(QStringLiteral("ph_shin.html")).contains(QStringLiteral("<title>新築物件情報</title>")));
    // An unpublished category still gets its page, without rows.
    const QString pet = page(QStringLiteral("ph_pet.html"));
    EXPECT_TRUE(pet.contains(QStringLiteral("<title>ペット可物件情報</title>")));
    EXPECT_FALSE(pet.contains(QStringLiteral("物件番号：")));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/x.html"))));
    // In this pattern # stands for one digit and * for any rest, so category 3 asks for a 1 in the
    // third place: 0011 and 0010 match, 0100 does not.
    EXPECT_TRUE(phHtml::FeaturedListQuery(0, 3).contains(QStringLiteral("特選コード Like '##1*'")));
}

// With the flag set beforehand, not even the heading of the block is written, and no list page is
// made.
TEST_F(MobileFeaturedTest, StopFlagEndsTheBlockBeforeItsFirstLink) {
    Html::SetPhOutputCancel(true);
    EXPECT_EQ(block(), QString());
    EXPECT_FALSE(pageExists(QStringLiteral("ph_shin.html")));
}

TEST_F(MobileFeaturedTest, HiddenKindOrNoCategoryWritesNothing) {
    HpGeneralSetting.Visible[0] = false;
    HpGeneralSetting.Visible[1] = false;
    EXPECT_EQ(block(), QString());
    EXPECT_FALSE(pageExists(QStringLiteral("ph_shin.html")));
    // The kinds are shown again so that the second half has a single reason for an empty block,
    // the missing categories.
    HpGeneralSetting.Visible = {true, true, true, true, true};
    ConfigSetting.Tokusen[0].Items.clear();
    EXPECT_EQ(block(), QString());
}

TEST_F(MobileFeaturedTest, UpdatedOnlyRunKeepsUnchangedListsButWritesTheirLinks) {
    Html::PhRun().UpdatedOnly = true;
    // The old bytes act as a marker: if the list were written again, they would be gone. Property
    // 1, the one in this category, has no update mark.
    putPage(QStringLiteral("ph_shin.html"), "old list");
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=1 WHERE 物件番号=3"));
    const QString text = block();
    EXPECT_EQ(pageBytes(QStringLiteral("ph_shin.html")), QByteArray("old list"));
    EXPECT_TRUE(text.contains(QStringLiteral("ph_shin.html")));
    // Property 3 is marked as updated, so its list is written anew. The "<" after the number keeps
    // 3 from matching a longer number such as 30.
    EXPECT_TRUE(page(QStringLiteral("ph_kado.html")).contains(QStringLiteral("物件番号：3<")));
    Html::PhRun().UpdatedOnly = false;
}

} // namespace
