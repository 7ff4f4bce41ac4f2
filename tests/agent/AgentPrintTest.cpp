// The agent list print from the register's print button offscreen: pages, column order
// and widths from the saved layout, the page head on every page, the foot, the empty
// list and the tool bar.

#include <QAction>

#include "agent/AgentListFixture.h"
#include "agent/fAgentPrint.h"
#include "core/config/SettingsFile.h"
#include "platform/print/PrintJob.h"
#include "ui/ToolBar.h"

namespace {

// Prints the agent list from the register and checks the drawn texts and their positions. The show
// hook copies each page of the print window's document into PrintedPage values, so the tests can
// compare them after the window is gone. A test stores its agents, opens the register, presses the
// print button and then reads pages and title. Through onShow it can also work on the print window
// while it is open.
struct PrintedPage {
    QStringList texts;            // every text of the page, in drawing order
    QMap<QString, double> lefts;  // the left edge of each text (the first one drawn)
};

class AgentPrint : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        fAgentPrint::registerWindow();
        // The copy is taken before onShow runs, because onShow may close the window. Pages are
        // cleared first, so they hold the latest print only.
        fAgentPrint::setShowHook([this](fAgentPrint& w) {
            pages.clear();
            const PageDocument& doc = w.document();
            for (int p = 0; p < doc.pageCount(); ++p) {
                PrintedPage page;
                for (const PageDocument::Op& op : doc.pageOps(p)) {
                    if (op.kind != PageDocument::Op::Text)
                        continue;
                    page.texts << op.text;
                    // A text such as 0件 is drawn many times on a page; the first position is kept,
                    // which for a heading is its place in the header.
                    if (!page.lefts.contains(op.text))
                        page.lefts[op.text] = op.rect.left();
                }
                pages << page;
            }
            title = w.title();
            if (onShow)
                onShow(w);
        });
    }
    void TearDown() override {
        // Both are static and the hook captures this fixture, so they are emptied before it is
        // destroyed.
        fAgentPrint::setShowHook({});
        PrintJob::setHandler({});
        AgentListTest::TearDown();
    }
    // click() needs an enabled button but not a visible one, so it also works on the owner tab,
    // where the register hides pbPrint.
    void printFrom(fAgentMastEx* w) { w->ctl<QAbstractButton>(u"pbPrint"_qs)->click(); }

    QList<PrintedPage> pages;
    QString title;
    std::function<void(fAgentPrint&)> onShow;
};

// Expected column widths are multiplied by this to get the units of the page document: 59.5 gives
// 3373.65 and 13 gives 737.1.
constexpr double kMm = 56.7;

} // namespace

TEST_F(AgentPrint, ListingSideFollowsTheSavedOrderOverTwoPages) {
    for (int no = 1; no <= 40; ++no)
        addAgentRow(no, 1, QStringLiteral("業者%1").arg(no), QStringLiteral("03-%1").arg(no));
    // Three properties of agent 1 give the 3件 checked below; an agent without properties shows 0件.
    addProperty(u"T_取扱物件"_qs, 101, 1, 0, 0);
    addProperty(u"T_取扱物件"_qs, 102, 1, 0, 0);
    addProperty(u"T_取扱物件"_qs, 103, 1, 0, 0);
    fAgentMastEx* w = openRegister();
    // The register's saved layout puts Tel before 業者名 (keys compared without case).
    const SettingsFile layout(mVSFlex::ColumnLayoutFile(u"G"_qs));
    const char16_t* keys[] = {u"業者No", u"業者Tel", u"業者名", u"業者Fax", u"ランク", u"住所",
                              u"メール送信日", u"FAX送信日", u"通常", u"商談中", u"成約済", u"部屋止"};
    for (int i = 0; i < 12; ++i)
        layout.writeNumber(u"Gyosya"_qs, QString::fromUtf16(keys[i]), i + 1);
    // The layout is written after the register was opened, so the cached settings are dropped and
    // the print reads the new order.
    IniFile::clearCache();
    EXPECT_EQ(fAgentPrint::PrintedColumns(0).mid(0, 3), (QStringList{u"No"_qs, u"Tel"_qs, u"業者名"_qs}));

    printFrom(w);
    EXPECT_EQ(title, u"元付業者一覧"_qs);
    ASSERT_EQ(pages.size(), 2);
    for (const PrintedPage& page : pages) {
        // Title and header on each page, the header in the saved order.
        EXPECT_EQ(page.texts.value(0), u"元付業者一覧"_qs);
        EXPECT_EQ(page.texts.mid(1, 12), (QStringList{u"No"_qs, u"Tel"_qs, u"業者名"_qs, u"Fax"_qs, u"ﾗﾝｸ"_qs, u"住所"_qs,
                                                      u"ﾒｰﾙ送信日"_qs, u"FAX送信日"_qs, u"通常"_qs, u"商談中"_qs,
                                                      u"成約済"_qs, u"部屋止"_qs}));
        // The distance between the left edges of two neighbouring headings is the width of the
        // left one, here 業者名.
        EXPECT_NEAR(page.lefts[u"Fax"_qs] - page.lefts[u"業者名"_qs], 59.5 * kMm, 1);
        EXPECT_NEAR(page.lefts[u"ﾒｰﾙ送信日"_qs] - page.lefts[u"住所"_qs], 59.5 * kMm, 1);
        EXPECT_NEAR(page.lefts[u"商談中"_qs] - page.lefts[u"通常"_qs], 13 * kMm, 1);
    }
    EXPECT_TRUE(pages[0].texts.contains(u"1  /  2  ページ  "_qs));
    EXPECT_TRUE(pages[1].texts.contains(u"2  /  2  ページ  "_qs));
    EXPECT_TRUE(pages[0].texts.contains(u"2026年06月01日 10:20"_qs));
    // Every agent once; the counts with 件, none as 0件.
    int rows = 0;
    // The anchored pattern takes 業者1 to 業者40 but neither the heading 業者名 nor the title.
    for (const PrintedPage& page : pages)
        rows += int(page.texts.filter(QRegularExpression(u"^業者\\d+$"_qs)).size());
    EXPECT_EQ(rows, 40);
    EXPECT_TRUE(pages[0].texts.contains(u"3件"_qs));
    EXPECT_TRUE(pages[0].texts.contains(u"0件"_qs));
}

TEST_F(AgentPrint, OtherTabsPrintTheTenantListAndTheToolBarWorks) {
    addAgentRow(1, 2, u"客付一"_qs, u"03-1"_qs);
    addAgentRow(2, 4, u"大家二"_qs, u"03-2"_qs);
    fAgentMastEx* w = openRegister();
    int printed = 0;
    PrintJob::setHandler([&printed](const PageDocument&, QString*) {
        ++printed;
        return PrintJob::Result::Printed;
    });
    bool closed = false;
    // The lambda stays in the fixture and runs once for each print. An ASSERT in it ends only the
    // lambda, so closed is checked at the end of the test.
    onShow = [&](fAgentPrint& p) {
        auto* bar = p.findChild<ToolBar*>(u"tbMenu"_qs);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->tool(u"PRINT"_qs)->text(), u"  印刷  "_qs);
        for (const QString& key : {u"PRINT"_qs, u"CLOSE"_qs})
            EXPECT_FALSE(bar->tool(key)->icon().isNull()) << key.toStdString();
        bar->tool(u"PRINT"_qs)->trigger();
        bar->tool(u"PRINT"_qs)->trigger();
        p.show();
        // Made smaller, the window keeps 450 x 400 pixels with its frame.
        p.resize(100, 100);
        QApplication::processEvents();
        EXPECT_EQ(p.frameGeometry().size(), QSize(450, 400));
        bar->tool(u"CLOSE"_qs)->trigger();
        closed = !p.isVisible();
    };
    for (int tab : {2, 3}) {
        selectTab(w, tab);
        printFrom(w);
        EXPECT_EQ(title, u"客付業者一覧"_qs) << tab;
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].texts.mid(1, 8), (QStringList{u"No"_qs, u"業者名"_qs, u"Tel"_qs, u"Fax"_qs, u"ﾗﾝｸ"_qs, u"住所"_qs,
                                                         u"ﾒｰﾙ送信日"_qs, u"FAX送信日"_qs}));
        EXPECT_NEAR(pages[0].lefts[u"Tel"_qs] - pages[0].lefts[u"業者名"_qs], 85.5 * kMm, 1);
        EXPECT_TRUE(pages[0].texts.contains(u"1  /  1  ページ  "_qs));
        EXPECT_FALSE(pages[0].texts.contains(u"通常"_qs));
    }
    // Two presses of PRINT in each of two windows; the handler counts them and nothing reaches a
    // printer.
    EXPECT_EQ(printed, 4);
    EXPECT_TRUE(closed);
}

TEST_F(AgentPrint, AnEmptyListGivesOnePageWithTitleAndHeader) {
    addAgentRow(1, 2, u"客付一"_qs, u"03-1"_qs);
    fAgentMastEx* w = openRegister();
    ldb::DataSource empty;
    mShellKt::ConnectDataControl(empty);
    // No agent has a number below 0, so the list is empty although an agent is stored.
    empty.setRecordSource(u"SELECT * FROM 業者マスタ WHERE 業者No<0"_qs);
    empty.refresh();
    fAgentPrint::Document_Print(empty, 1, w);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].texts.value(0), u"客付業者一覧"_qs);
    EXPECT_EQ(pages[0].texts.value(1), u"No"_qs);
    EXPECT_TRUE(pages[0].texts.contains(u"1  /  1  ページ  "_qs));
    // One title, eight headings and two foot texts make 11, which leaves no room for an agent row.
    EXPECT_EQ(pages[0].texts.size(), 1 + 8 + 2);
}
