// The mobile site run: index pages with the lines, the line pages with their station
// lists, the checks of an updated-only run, a stop and an error.
#include <QStringList>

#include "MobileFixture.h"
#include "core/log/cLogger2.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// The writers of the featured and saved-search lists and the detail pages, recording
// their calls; one of them may stop the run or fail.
class RecordingWriters : public phHtml::IPhSiteWriters {
public:
    void phMakeDetailHtml(const QString& next) override {
        // Recorded before the stop or failure below, so a test still sees the call. The text is
        // the next update date as the run passes it on, after any default has been filled in.
        calls << QStringLiteral("detail ") + next;
        // Only sets the flag and returns normally; the run has to notice the flag itself after
        // this call.
        if (stopInDetail)
            Html::SetPhOutputCancel(true);
        if (failInDetail)
            throw VbError(75, QStringLiteral("書き込めません"), QStringLiteral("phMakeDetailHtml"));
    }
    void phTokuMakeTbl(PageWriter& index, const QString&) override {
        calls << QStringLiteral("featured");
        // A marker in the page lets tests compare the block's position with that of the lines.
        index.writeLine(u"<!-- featured -->");
    }
    void phMakeSCsAll(PageWriter& index, const QString&) override {
        calls << QStringLiteral("searches");
        index.writeLine(u"<!-- searches -->");
    }
    QStringList calls;
    bool stopInDetail = false;
    bool failInDetail = false;
};

class MobileSiteTest : public MobileFixture {
protected:
    void SetUp() override {
        MobileFixture::SetUp();
        // The run keeps only a pointer. The object is a member of this fixture and so outlives the
        // TearDown that removes the pointer.
        phHtml::InstallPhSiteWriters(&writers);
    }
    void run(bool updatedOnly = false, const QString& next = QStringLiteral("6月20日")) {
        phHtml::phMakeHtml(next, updatedOnly);
    }
    RecordingWriters writers;
};

TEST_F(MobileSiteTest, IndexPagesHoldFiveShownLinesEach) {
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    // Seven shown lines at five a page give one page of five and one of two. The eighth line has
    // no shown station, so it must not take a place on either page.
    for (qint32 n = 1; n <= 7; ++n)
        addLine(n, QStringLiteral("線") + QString::number(n), {QStringLiteral("駅") + QString::number(n)});
    addLine(8, QStringLiteral("隠れ線"), {QStringLiteral("隠れ駅")}, {false});
    addAt(1, QStringLiteral("駅1"), 1, 1);
    run();
    const QString first = page(QStringLiteral("ph_bukken.html"));
    EXPECT_TRUE(first.contains(line("沿線別物件情報")));
    EXPECT_TRUE(first.contains(anchor("e1.html", "線1")));
    // A shown line without a published property stays plain text.
    EXPECT_TRUE(first.contains(line("線2")));
    EXPECT_FALSE(first.contains(QStringLiteral("線6")));
    // The first index page is ph_bukken.html, while the following ones are named bukken_1.html and
    // so on, without the prefix.
    EXPECT_TRUE(first.contains(anchor("bukken_1.html", "次の一覧へ")));
    EXPECT_FALSE(first.contains(QStringLiteral("前の一覧へ")));
    const QString second = page(QStringLiteral("bukken_1.html"));
    EXPECT_TRUE(second.contains(line("線6")) && second.contains(line("線7")));
    EXPECT_TRUE(second.contains(anchor("ph_bukken.html", "前の一覧へ")));
    EXPECT_FALSE(second.contains(QStringLiteral("隠れ線")));
    EXPECT_FALSE(pageExists(QStringLiteral("bukken_2.html")));
    // A line without shown stations still gets its line page.
    EXPECT_TRUE(pageExists(QStringLiteral("e8.html")));
    EXPECT_TRUE(first.contains(QStringLiteral("次回更新予定日：6月20日")));
    // TokuPosition 0 puts the featured block below the pager of the first page.
    EXPECT_EQ(writers.calls, QStringList({QStringLiteral("detail 6月20日"), QStringLiteral("featured")}));
}

TEST_F(MobileSiteTest, FeaturedAndSavedSearchBlocksFollowTokuPosition) {
    HpGeneralSetting.SearchList = 1;
    addLine(1, QStringLiteral("山手線"), {QStringLiteral("渋谷")});
    struct Case {
        std::int16_t position;
        bool above;
        bool present;
    } cases[] = {{1, true, true}, {0, false, true}, {2, false, false}};
    // Position 1 puts the featured block above the lines, 0 puts it below them, and 2 leaves it
    // out. The saved-search block disappears with it at 2, even though SearchList is on.
    for (const Case& c : cases) {
        HpKyojyu[0].TokuPosition = c.position;
        // The same writers object serves all the runs, so calls of the previous case are removed
        // first.
        writers.calls.clear();
        run();
        const QString text = page(QStringLiteral("ph_bukken.html"));
        const qsizetype block = text.indexOf(QStringLiteral("<!-- featured -->"));
        const qsizetype lines = text.indexOf(line("山手線"));
        EXPECT_EQ(block >= 0, c.present) << c.position;
        EXPECT_EQ(text.contains(QStringLiteral("<!-- searches -->")), c.present) << c.position;
        // indexOf gives -1 for a missing block, which would count as above the lines, so the order
        // is compared only when the block is expected.
        if (c.present) {
            EXPECT_EQ(block < lines, c.above) << c.position;
        }
    }
}

TEST_F(MobileSiteTest, EmptyNextUpdateBecomesTomorrow) {
    // The fixed clock is 14 June 2026, so an empty date becomes the 15th. DateAD picks the form: 0
    // writes the Japanese era, 1 the western year.
    for (const std::int16_t ad : {0, 1}) {
        HpGeneralSetting.DateAD = ad;
        run(false, QString());
        EXPECT_EQ(writers.calls.value(0), ad ? QStringLiteral("detail 2026年6月15日") : QStringLiteral("detail 令和8年6月15日"));
        writers.calls.clear();
    }
    // The text "false" is not a date but the request to leave out the next-update line.
    run(false, QStringLiteral("false"));
    EXPECT_FALSE(page(QStringLiteral("ph_bukken.html")).contains(QStringLiteral("次回更新予定日")));
}

TEST_F(MobileSiteTest, LinePageOfSixStationsHasTwoPages) {
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    // Seven stations with the fourth hidden leave six shown: five on the first page and 吉祥寺 alone
    // on the second. Hidden stations keep their numbers, so 吉祥寺 is still 7 in the file name
    // 12-7s.html.
    addLine(12, QStringLiteral("中央線"),
            {QStringLiteral("新宿"), QStringLiteral("中野"), QStringLiteral("高円寺"), QStringLiteral("阿佐ヶ谷"),
             QStringLiteral("荻窪"), QStringLiteral("西荻窪"), QStringLiteral("吉祥寺")},
            {true, true, true, false, true, true, true});
    addAt(1, QStringLiteral("吉祥寺"), 12, 7);
    addAt(2, QStringLiteral("阿佐ヶ谷"), 12, 4);
    run();
    const QString first = page(QStringLiteral("e12.html"));
    EXPECT_TRUE(first.contains(line("ページ1/2")));
    // The link to the neighbouring page stands twice on each line page, so one occurrence is not
    // enough.
    EXPECT_EQ(first.count(anchor("e12_1.html", "次の沿線ページへ")), 2);
    EXPECT_FALSE(first.contains(line("阿佐ヶ谷")));
    const QString second = page(QStringLiteral("e12_1.html"));
    EXPECT_TRUE(second.contains(line("ページ2/2")));
    EXPECT_EQ(second.count(anchor("e12.html", "前の沿線ページへ")), 2);
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"12-7s.html\">単身</a>（1件）")));
    // The station lists of a station that is not shown are written all the same.
    EXPECT_TRUE(page(QStringLiteral("12-4s.html")).contains(QStringLiteral("物件番号：2<")));
    // The way back leads to the line's first page, though 吉祥寺 itself is shown on the second.
    EXPECT_TRUE(page(QStringLiteral("12-7s.html")).contains(anchor("e12.html", "沿線Topへ")));
    // 新宿 has no property in this test, yet its list page is written.
    EXPECT_TRUE(pageExists(QStringLiteral("12-1p.html")));
    EXPECT_FALSE(pageExists(QStringLiteral("e12_2.html")));
}

TEST_F(MobileSiteTest, LineWithoutShownStationsGetsAPageWithoutStations) {
    addLine(3, QStringLiteral("支線"), {QStringLiteral("北口")}, {false});
    run();
    const QString text = page(QStringLiteral("e3.html"));
    EXPECT_TRUE(text.contains(anchor("ph_bukken.html", "物件一覧へ")));
    EXPECT_FALSE(text.contains(QStringLiteral("ページ1")));
    // On a line where no station is shown, the station lists are not written. This differs from
    // one hidden station among shown ones, whose lists do appear.
    EXPECT_FALSE(pageExists(QStringLiteral("3-1s.html")));
}

TEST_F(MobileSiteTest, StationNameWithAQuoteIsMatchedAsWritten) {
    addLine(4, QStringLiteral("港線"), {QStringLiteral("O'Hara前")});
    addAt(1, QStringLiteral("O'Hara前"), 9, 9);
    run();
    EXPECT_TRUE(page(QStringLiteral("e4.html")).contains(QStringLiteral("<a href=\"4-1s.html\">単身</a>（1件）")));
    // In the page the quote is written as an entity.
    EXPECT_TRUE(page(QStringLiteral("4-1s.html")).contains(QStringLiteral("：O&#39;Hara前")));
}

TEST_F(MobileSiteTest, HostileLineNameIsEscapedEverywhere) {
    addLine(5, QStringLiteral("<img src=x onerror=alert(1)>"), {QStringLiteral("<b>駅</b>")});
    run();
    // The names reach three kinds of page: the index, the line page and the station list. Each has
    // to escape them on its own.
    for (const QString& name : {QStringLiteral("ph_bukken.html"), QStringLiteral("e5.html"), QStringLiteral("5-1s.html")})
        EXPECT_FALSE(page(name).contains(QStringLiteral("<img")) || page(name).contains(QStringLiteral("<b>駅"))) << name.toStdString();
}

TEST_F(MobileSiteTest, UpdatedOnlyRunSkipsUnchangedLines) {
    addLine(1, QStringLiteral("山手線"), {QStringLiteral("渋谷")});
    addLine(2, QStringLiteral("中央線"), {QStringLiteral("新宿")});
    addAt(1, QStringLiteral("渋谷"), 1, 1);
    addAt(2, QStringLiteral("新宿"), 2, 1, {{QStringLiteral("物件情報更新"), 1}});
    // Text that the writer would never produce shows afterwards whether a file was left alone or
    // written again.
    putPage(QStringLiteral("e1.html"), "old line 1");
    putPage(QStringLiteral("e2.html"), "old line 2");
    putPage(QStringLiteral("ph_bukken.html"), "old index");
    run(true);
    EXPECT_EQ(pageBytes(QStringLiteral("e1.html")), QByteArray("old line 1"));
    EXPECT_NE(pageBytes(QStringLiteral("e2.html")), QByteArray("old line 2"));
    EXPECT_TRUE(page(QStringLiteral("ph_bukken.html")).contains(anchor("e1.html", "山手線")));
}

TEST_F(MobileSiteTest, UnchangedChecks) {
    addLine(1, QStringLiteral("山手線"), {QStringLiteral("渋谷"), QStringLiteral("原宿")}, {false, false});
    EXPECT_FALSE(phHtml::HasVisibleStation(1));
    EXPECT_EQ(phHtml::CountHiddenStations(1), 2);
    // Station 9 does not exist on the line; an unknown station counts as not shown.
    EXPECT_FALSE(phHtml::IsStationVisible(1, 9));
    // Line 1 only as the second line: the line stays unchanged, the station does not.
    addAt(1, QStringLiteral("原宿"), 7, 7,
          {{QStringLiteral("沿線番号2"), 1}, {QStringLiteral("駅番号2"), 2}, {QStringLiteral("物件情報更新"), 1},
           {QStringLiteral("特選コード"), QStringLiteral("0010")}});
    EXPECT_TRUE(phHtml::IsLinePageUnchanged(1));
    // The last argument is the category. A residential property with code 10 belongs to category
    // 0, so that one has changed while category 3 below has not.
    EXPECT_FALSE(phHtml::IsStationPageUnchanged(1, 2, QStringLiteral("原宿"), 0));
    EXPECT_TRUE(phHtml::IsStationPageUnchanged(1, 2, QStringLiteral("原宿"), 3));
    // The featured code is read by position from 1: "0010" has its 1 in third place, so group 3
    // has changed and group 2 has not.
    EXPECT_FALSE(phHtml::IsTokusenUnchanged(3));
    EXPECT_TRUE(phHtml::IsTokusenUnchanged(2));
    // A removed parking property at a station.
    db.execute(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号,種別,沿線番号,駅番号,駅名) VALUES (99,2,1,1,'渋谷')"));
    EXPECT_FALSE(phHtml::IsStationPageUnchanged(1, 1, QStringLiteral("渋谷"), 4));
    EXPECT_FALSE(phHtml::IsLinePageUnchanged(1));
}

TEST_F(MobileSiteTest, NewArrivalCheckCountsArchivedAndMemberOnlyProperties) {
    HpGeneralSetting.NewUpDate = 3;
    // A window of three days covers the 12th to the 14th. The check is wider than the public
    // lists, so it can answer yes for a property that they leave out; the rent-change check does
    // not count member-only ones.
    addHeld(1, {{QStringLiteral("種別"), 0}, {QStringLiteral("種目コード"), QStringLiteral("01")}, {QStringLiteral("HP公開"), true},
                {QStringLiteral("公開オプション"), 2}, {QStringLiteral("登録日"), QStringLiteral("26/06/12")}});
    EXPECT_TRUE(phHtml::HasNewArrivals());
    // Code 01 falls into category 1. Once that is hidden, the only new arrival no longer counts.
    HpGeneralSetting.Visible[1] = false;
    EXPECT_FALSE(phHtml::HasNewArrivals());
}

TEST_F(MobileSiteTest, StopKeepsThePreviousIndexPage) {
    addLine(1, QStringLiteral("山手線"), {QStringLiteral("渋谷")});
    putPage(QStringLiteral("ph_bukken.html"), "previous index");
    // The stop comes during the detail pages, after the top page is written and before the index
    // is replaced. So the new top page exists, the old index keeps its bytes and no line page is
    // begun.
    writers.stopInDetail = true;
    // A stop is a normal end of the run and must not come out as an exception.
    EXPECT_NO_THROW(run());
    EXPECT_EQ(pageBytes(QStringLiteral("ph_bukken.html")), QByteArray("previous index"));
    EXPECT_TRUE(pageExists(QStringLiteral("ph_Top.html")));
    EXPECT_FALSE(pageExists(QStringLiteral("e1.html")));
}

TEST_F(MobileSiteTest, ErrorIsLoggedAndRaisedWithThePreviousIndexKept) {
    putPage(QStringLiteral("ph_bukken.html"), "previous index");
    writers.failInDetail = true;
    // Unlike a stop, an error leaves the run as an exception, so the caller learns of it.
    EXPECT_THROW(run(), VbError);
    EXPECT_EQ(pageBytes(QStringLiteral("ph_bukken.html")), QByteArray("previous index"));
    // The run must reset this shared flag on the error path as well, or the next run would start
    // with it set.
    EXPECT_FALSE(Html::PhRun().FixedKeys);
}

TEST_F(MobileSiteTest, PageNamesMustBePlainFileNames) {
    // An empty name, the two dot names and names with either kind of slash are refused, so no page
    // can land outside Html\PhHtml.
    for (const char* name : {"", ".", "..", "../x.html", "a\\b.html"})
        EXPECT_THROW(phHtml::PhPagePath(QString::fromUtf8(name)), VbError) << name;
    // The result uses backslashes on every platform.
    EXPECT_EQ(phHtml::PhPagePath(QStringLiteral("e1.html")), AppFolder() + QStringLiteral("Html\\PhHtml\\e1.html"));
}

} // namespace
