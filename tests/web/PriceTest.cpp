// The price-change badge, the rent history and the run flag of published changes.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "WebFixture.h"

namespace {

using namespace WebTest;

// Each test starts with property 1 live, with 公開オプション 0, and selected as the current row. Changes
// are dated back from 2026/06/14, so daysAgo 0 is that day itself.
class PriceTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        addLive(1, {{QStringLiteral("公開オプション"), 0}});
        selectRow(1);
    }
    // The defaults give a published fall from 90,000 to 85,000 with a comment, so that a test
    // names only what it varies. HP掲載 is stored as -1 or 0.
    void addChange(qint64 number, int daysAgo, const QString& comment = QStringLiteral("値下げ"), bool published = true,
                   double before = 90000, double after = 85000) {
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) VALUES (?,?,?,?,?,?,?)"),
                   {number, QDate(2026, 6, 14).addDays(-daysAgo).toString(QStringLiteral("yyyy/MM/dd")), before, after,
                    QStringLiteral("円"), published ? -1 : 0, comment});
    }
    // The argument of the first opentext('…') call.
    static QString hoverArgument(const QString& html) {
        // Cuts out what stands between the opening and the next closing quote with bracket. An
        // empty result can mean that there is no such call or that its text is empty, so a caller
        // has to rule that out before it checks the content.
        const QString open = QStringLiteral("opentext('");
        const qsizetype from = html.indexOf(open);
        if (from < 0)
            return QString();
        const qsizetype start = from + open.size();
        return html.mid(start, html.indexOf(QStringLiteral("')"), start) - start);
    }
};

TEST_F(PriceTest, WindowCoversTodayAndTheDaysBefore) {
    // Today counts as the first of the 30 days: 29 days back is 2026/05/16 and still inside, 30
    // days back is 2026/05/15 and already outside. The history below keeps the same limit as the
    // badge.
    HpGeneralSetting.PayChangeDates = 30;
    addChange(1, 30);
    EXPECT_EQ(Html::MakePayChangeIcon(1, 0, 0), QString());
    addChange(1, 29, QString(), false);  // not published
    EXPECT_EQ(Html::MakePayChangeIcon(1, 0, 0), QString());
    addChange(1, 29);
    // The first 39 characters end with the blank after src, so the hover part is not compared
    // here.
    EXPECT_EQ(Html::MakePayChangeIcon(1, 0, 0).left(39), QStringLiteral("<img src=\"../../option/pay-change.gif\" "));
    EXPECT_TRUE(Html::MakeRentHistory(1, 0, 0, -1).contains(QStringLiteral("2026/05/16")));
    EXPECT_FALSE(Html::MakeRentHistory(1, 0, 0, -1).contains(QStringLiteral("2026/05/15")));
}

TEST_F(PriceTest, DetailPagesOneFolderDeeperGetThreeSteps) {
    addLive(2, {{QStringLiteral("公開オプション"), 2}});
    addLive(3, {{QStringLiteral("公開オプション"), 1}});
    for (qint64 n : {1, 2, 3})
        addChange(n, 0);
    // With audience 0 the property's own 公開オプション decides: 1 and 2 lie a folder deeper, 0 does not.
    // With audience 1 even option 0 is deeper, and with -1 option 1 stays at two steps.
    const struct {
        qint64 number;
        std::int16_t audience;
        const char* prefix;
    } cases[] = {{2, 0, "../../../"}, {1, 1, "../../../"}, {3, 0, "../../../"}, {1, 0, "../../"}, {3, -1, "../../"}};
    for (const auto& c : cases) {
        selectRow(c.number);
        const QString badge = Html::MakePayChangeIcon(std::int32_t(c.number), 0, c.audience);
        EXPECT_TRUE(badge.startsWith(QStringLiteral("<img src=\"") + QString::fromLatin1(c.prefix) + QStringLiteral("option/")))
            << c.number << " " << c.audience << " " << badge.toStdString();
        EXPECT_TRUE(badge.endsWith(QStringLiteral("\" />")));
        const QString icon = Html::MakeRentHistory(std::int32_t(c.number), 0, c.audience, 0);
        EXPECT_TRUE(icon.startsWith(QStringLiteral("<img src=\"") + QString::fromLatin1(c.prefix) + QStringLiteral("option/rent.gif\"")))
            << icon.toStdString();
    }
}

TEST_F(PriceTest, ListPrefixesLineBreakAndBuildingPages) {
    addChange(1, 0);
    Html::Run().MemberListPrefix = QStringLiteral("../");
    Html::Run().SearchDataPrefix = QStringLiteral("cdata/");
    EXPECT_TRUE(Html::MakePayChangeIcon(1, -1, 0).startsWith(QStringLiteral("<img src=\"../option/pay-change.gif\"")));
    // SearchCgi makes the list form take SearchDataPrefix instead of MemberListPrefix.
    HpKyojyu[0].SearchCgi = 1;
    EXPECT_TRUE(Html::MakePayChangeIcon(1, -1, 0).startsWith(QStringLiteral("<img src=\"cdata/option/pay-change.gif\"")));
    // The line break belongs to the list form (second argument -1); the detail form keeps its
    // plain end under the same setting.
    HpGeneralSetting.PayAppearBr = 1;
    EXPECT_TRUE(Html::MakePayChangeIcon(1, -1, 0).endsWith(QStringLiteral(" /><br>")));
    EXPECT_TRUE(Html::MakePayChangeIcon(1, 0, 0).endsWith(QStringLiteral("')\" />")));
    // A building page run moves the badge to ../../ but leaves the history icon on cdata/, so the
    // two functions cannot share one choice of prefix.
    Html::Run().BuildingPageRun = true;
    EXPECT_TRUE(Html::MakePayChangeIcon(1, -1, 0).startsWith(QStringLiteral("<img src=\"../../option/pay-change.gif\"")));
    EXPECT_TRUE(Html::MakeRentHistory(1, -1, 0, 0).startsWith(QStringLiteral("<img src=\"cdata/option/rent.gif\"")));
}

TEST_F(PriceTest, HistoryTextsWithAndWithoutAmounts) {
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    // The older change has no comment, so without amounts it has nothing to show and gets no line.
    // With PayAppear 1 it appears below the newer one, and its zero amount before is replaced by
    // the ChangingChinryo text.
    addChange(1, 1, QString(), true, 0, 85000);
    addChange(1, 0, QStringLiteral("値下げ"), true, 90000, 85000.5);
    EXPECT_EQ(Html::MakeRentHistory(1, 0, 0, -1), QStringLiteral("<div>2026/06/14&nbsp;『値下げ』</div>"));
    HpGeneralSetting.PayAppear = 1;
    EXPECT_EQ(Html::MakeRentHistory(1, 0, 0, -1),
              QStringLiteral("<div>2026/06/14&nbsp;90,000円&nbsp;→&nbsp;85,000.5円&nbsp;『値下げ』</div>"
                             "<div>2026/06/13&nbsp;相談&nbsp;→&nbsp;85,000円</div>"));
}

TEST_F(PriceTest, NoCommentsGiveABadgeWithoutHoverAndAnIconWithEmptyTexts) {
    addChange(1, 0, QString());
    // The two blanks are the place of the missing hover attributes. The history icon, in contrast,
    // keeps its handlers with empty texts.
    EXPECT_EQ(Html::MakePayChangeIcon(1, 0, 0), QStringLiteral("<img src=\"../../option/pay-change.gif\"  />"));
    EXPECT_EQ(Html::MakeRentHistory(1, 0, 0, 0),
              QStringLiteral("<img src=\"../../option/rent.gif\" onmouseover=\"opentext(''); this.src='../../option/rent2.gif'\" "
                             "onmousedown=\"opentext('')\" onmouseout=\"opentext(''); this.src='../../option/rent.gif'\" />"));
}

TEST_F(PriceTest, HostileCommentsCannotLeaveTheHoverText) {
    HpGeneralSetting.PayAppear = 1;
    // A browser resolves character references in an attribute before the script in it runs, so
    // &#x27; would end the string just as a typed quote does.
    for (const QString comment : {QStringLiteral("it's"), QStringLiteral("say \"x\""), QStringLiteral("</script><script>alert(1)"),
                                  QStringLiteral("&#x27;);alert(1);//"), QStringLiteral("a\\')\r\n")}) {
        db.execute(QStringLiteral("DELETE FROM 価格履歴マスタ"));
        addChange(1, 0, comment);
        for (const QString& html : {Html::MakePayChangeIcon(1, 0, 0), Html::MakeRentHistory(1, 0, 0, 0)}) {
            const QString arg = hoverArgument(html);
            // The checks below would all pass on an empty text, so the argument must be there
            // first.
            ASSERT_FALSE(arg.isEmpty()) << html.toStdString();
            EXPECT_FALSE(arg.contains(u'\'')) << arg.toStdString();
            EXPECT_FALSE(arg.contains(u'"')) << arg.toStdString();
            EXPECT_FALSE(arg.contains(u'<')) << arg.toStdString();
            EXPECT_FALSE(arg.contains(QStringLiteral("&#"))) << arg.toStdString();
            EXPECT_FALSE(arg.contains(u'\r') || arg.contains(u'\n')) << arg.toStdString();
        }
    }
}

TEST_F(PriceTest, AnyPublishedChangeSetsTheRunFlag) {
    EXPECT_FALSE(Html::ComfirmYachinChangeHpUp());
    addChange(1, 400, QString(), false);
    EXPECT_FALSE(Html::ComfirmYachinChangeHpUp());
    // Neither age nor the kind of table counts here: a published change 4000 days old, on a
    // property added by addHeld, is enough, whatever PayChangeDates says.
    addHeld(9);
    addChange(9, 4000);
    EXPECT_TRUE(Html::ComfirmYachinChangeHpUp());
}

} // namespace
