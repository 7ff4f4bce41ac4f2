// The schedule list print: the composed pages read back from the document (texts,
// cells, colours, pages), and the window opened through the schedule window's print
// button as a user would, printing on a printer double and saving a PDF.
#include "schedule/ScheduleFixture.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "core/config/WindowPlacement.h"
#include "support/TopLevelWindows.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "schedule/print/ISchedulDayList.h"
#include "schedule/print/SchedulListPage.h"
#include "schedule/print/fSchedulPrint.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

using Op = PageDocument::Op;
// Page positions are in units of which 56.7 make a millimetre, so mm(10) is 567. The tolerances of
// 1 and 0.5 in the tests are in these same units.
double mm(double v) { return v * 56.7; }

// Stands in for the schedule window: its day list with the window's column keys.
class DayListDouble : public QWidget, public ISchedulDayList {
public:
    // The print finds its cells through the column keys, so the keys must match the text exactly.
    // The single row is the header; the first add() therefore lands on row 1.
    DayListDouble() {
        static const char16_t* const keys[] = {u"No",     u"対応済",   u"ランク", u"指定時間", u"顧客名",
                                               u"スケジュール名", u"アクション", u"メモ", u"顧客番号", u"スケジュールNo",
                                               u"対応日", u"ルールNo", u"予定日"};
        grid.setCols(int(std::size(keys)));
        grid.setRows(1);
        for (int c = 0; c < int(std::size(keys)); ++c)
            grid.setColKey(c, QString::fromUtf16(keys[c]));
    }
    // A row: customer, done day, rank, name, time, action number, memo.
    void add(const QString& customer, const QString& done = {}, const QString& action = QStringLiteral("1"),
             const QString& memo = {}, const QString& rank = QStringLiteral("A")) {
        // The row count before growing is the index of the new row. It also numbers the schedule
        // name, so the first line reads 予定1.
        const int row = grid.Rows();
        grid.setRows(row + 1);
        // The 対応済 column is never filled here: the done mark on the page has to come from a
        // non-empty 対応日.
        const auto set = [&](const char* key, const QString& v) { grid.setTextMatrix(row, grid.ColIndex(QString::fromUtf8(key)), v); };
        set("顧客名", customer);
        set("対応日", done);
        set("ランク", rank);
        set("スケジュール名", QStringLiteral("予定") + QString::number(row));
        set("指定時間", QStringLiteral("10:00"));
        set("アクション", action);
        set("メモ", memo);
    }
    const FlexGrid& VsToday() const override { return grid; }
    QString SearchMonth() const override { return QStringLiteral("2016/06"); }
    QString SelectedDay() const override { return QStringLiteral("14"); }
    int SelectedFilter() const override { return filter; }

    // Initialised before the constructor body runs, which already sizes it and sets its keys.
    // Tests also reach in directly to drop rows.
    FlexGrid grid{QStringLiteral("VsToday")};
    int filter = Planned;
};

class SchedulPrint : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        // The footer prints the current time, so the clock is pinned to make its text exact:
        // 2016年06月14日 09:10.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 10)));
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference. They are cleared here, where
        // it happens even after a failed ASSERT, so that no later test calls into a dead frame.
        PrintJob::setHandler({});
        FileChooser::setSaveHandler({});
        ScheduleFixture::TearDown();
    }
    // Replaces the whole action master with 作業1 to 作業n; a count of 0 just empties it. Action 2 is
    // stored with a NULL colour, the others with 0x00FF00, which is green whether read as RGB or
    // BGR.
    void actions(int count) {
        exec(QStringLiteral("DELETE FROM アクションマスタ"));
        for (int i = 1; i <= count; ++i)
            exec(QStringLiteral("INSERT INTO アクションマスタ (アクションNo, アクション名, 表示色) VALUES (?, ?, ?)"),
                 {i, QStringLiteral("作業%1").arg(i), i == 2 ? QVariant() : QVariant(0x00FF00)});
    }
    // Composes the pages without the window. The list is read at this call, so rows have to be
    // added before it. The print time is set between Read and Build because the footer needs it.
    void build(PageDocument& doc) {
        SchedulListPage::Source source = SchedulListPage::Read(list);
        source.printedAt = Clock::now();
        SchedulListPage::Build(doc, source);
    }
    // Keeps the order in which the page was composed; some tests rely on it, for instance to
    // expect the title as the first text.
    static QList<Op> texts(const PageDocument& doc, int page) {
        QList<Op> out;
        for (const Op& op : doc.pageOps(page))
            if (op.kind == Op::Text)
                out << op;
        return out;
    }
    static QStringList textsOf(const PageDocument& doc, int page) {
        QStringList out;
        for (const Op& op : texts(doc, page))
            out << op.text;
        return out;
    }
    // Matches the whole text, not a part of it, and returns the first hit. Null means the text is
    // not on that page, which several tests use as their actual check.
    static const Op* find(const PageDocument& doc, int page, const QString& text) {
        for (const Op& op : doc.pageOps(page))
            if (op.kind == Op::Text && op.text == text)
                return &op;
        return nullptr;
    }
    // The filled cell (its rectangle) that contains the point.
    static const Op* fillAt(const PageDocument& doc, int page, QPointF p) {
        // The last match wins, because a later rectangle is painted over an earlier one and gives
        // the colour that is seen.
        const Op* hit = nullptr;
        for (const Op& op : doc.pageOps(page))
            if (op.kind == Op::Rectangle && op.brushStyle == PageDocument::BrushSolid && op.rect.contains(p))
                hit = &op;
        return hit;
    }
    // Width of a text cell in millimetres (the text box plus the cell's padding).
    static double cellMm(const Op& op) { return (op.rect.width() + 2 * 28.35) / 56.7; }

    // A new fixture object is made for every test, so the list starts with its header row alone.
    // The window tests also pass it as the parent widget.
    DayListDouble list;
};

TEST_F(SchedulPrint, TitleNamesTheDayAndTheFilter) {
    // The filter picks the ending of the title, and a one-digit day is padded: "5" becomes 05.
    const struct {
        QString month, day;
        int filter;
        const char* title;
    } cases[] = {
        {"2016/06", "14", ISchedulDayList::Planned, "2016/06/14 の予定"},
        {"2016/06", "5", ISchedulDayList::AllSchedules, "2016/06/05 の全てのスケジュール"},
        {"2016/12", "31", ISchedulDayList::History, "2016/12/31 の履歴"},
    };
    for (const auto& c : cases) {
        SchedulListPage::Source s;
        s.month = c.month;
        s.day = c.day;
        s.filter = c.filter;
        EXPECT_EQ(SchedulListPage::Title(s), QString::fromUtf8(c.title));
    }
    list.add(QStringLiteral("山田"));
    PageDocument doc;
    build(doc);
    const Op* title = find(doc, 0, QStringLiteral("2016/06/14 の予定"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.size, 20);
    EXPECT_EQ(title->font.name, QStringLiteral("IPAexGothic"));
    // The left edge is 21 mm, or 1190.7 units, and the top edge 19.5 mm, or 1105.65 units.
    EXPECT_NEAR(title->rect.left(), mm(3 + 18), 1);
    EXPECT_NEAR(title->rect.top(), mm(12.5 + 5 + 2), 1);
    // Two pairs of rules 0.25 mm apart above and below the title.
    QList<double> rules;
    for (const Op& op : doc.pageOps(0))
        if (op.kind == Op::Line)
            rules << op.line.y1();
    // Exactly four also means that nothing else on the page is drawn as a line. Y grows downwards,
    // so the negative first gap says that the upper pair is drawn from the title outwards, like
    // the lower pair.
    ASSERT_EQ(rules.size(), 4);
    EXPECT_NEAR(rules[1] - rules[0], -mm(0.25), 0.5);
    EXPECT_NEAR(rules[3] - rules[2], mm(0.25), 0.5);
    EXPECT_EQ(doc.paperSize(), QPageSize::A4);
    EXPECT_EQ(doc.orientation(), QPageLayout::Portrait);
}

TEST_F(SchedulPrint, LegendHoldsThreeActionsToARowAndTheLastNameRunsToTheEnd) {
    // An action takes a 10 mm colour cell and a 40 mm name cell, so three fill 150 mm. In a second
    // row the last name takes what is left: 150 - 10 = 140 for the fourth action, 150 - 50 - 10 =
    // 90 for the fifth.
    const struct {
        int actions;
        double lastNameMm;  // width of the last action's name cell
        double tableMm;     // width of the legend table
    } cases[] = {
        {1, 40, 50},   // one row of two columns
        {3, 40, 150},  // six columns, no span
        {4, 140, 150}, // second row: the name over five columns
        {5, 90, 150},  // second row: the name over three columns
    };
    list.add(QStringLiteral("山田"));
    for (const auto& c : cases) {
        actions(c.actions);
        PageDocument doc;
        build(doc);
        const Op* last = find(doc, 0, QStringLiteral("作業%1").arg(c.actions));
        ASSERT_NE(last, nullptr) << c.actions;
        // cellMm adds back 0.5 mm of padding on both sides: a 40 mm cell has a text box of 2211.3
        // units, and (2211.3 + 56.7) / 56.7 is 40 again.
        EXPECT_NEAR(cellMm(*last), c.lastNameMm, 0.1) << c.actions;
        // The name of action 1 locates the whole table: going back over its padding (28.35) and
        // the 10 mm colour cell gives the table's left edge.
        const Op* first = find(doc, 0, QStringLiteral("作業1"));
        ASSERT_NE(first, nullptr);
        // The legend starts at 40 mm and is centred between the 5 mm margins.
        const double left = first->rect.left() - 28.35 - mm(10);
        EXPECT_NEAR(first->rect.top(), mm(40), 1) << c.actions;
        EXPECT_NEAR(left, (doc.pageWidth() - mm(c.tableMm)) / 2, 1) << c.actions;
        // Colour cells: the action's colour, white when it has none.
        const Op* green = fillAt(doc, 0, QPointF(left + mm(5), first->rect.center().y()));
        // The probe point lies 5 mm in, the middle of the first 10 mm colour cell.
        ASSERT_NE(green, nullptr);
        EXPECT_EQ(green->brushColor, QColor(0, 0xFF, 0));
        if (c.actions >= 2) {
            // The second action starts 50 mm in, so 55 mm is the middle of its colour cell. Its
            // NULL colour must still give a filled white rectangle, not an empty spot.
            const Op* blank = fillAt(doc, 0, QPointF(left + mm(55), first->rect.center().y()));
            ASSERT_NE(blank, nullptr);
            EXPECT_EQ(blank->brushColor, QColor(Qt::white));
        }
    }
}

TEST_F(SchedulPrint, NoActionsNoLegend) {
    actions(0);
    list.add(QStringLiteral("山田"));
    PageDocument doc;
    build(doc);
    // The first eight texts in page order are the title and the seven headings; a legend name
    // would show up between them.
    EXPECT_EQ(textsOf(doc, 0).mid(0, 8),
              QStringList({"2016/06/14 の予定", "顧客名", "対応済", "ランク", "スケジュール名", "指定時間", "アクション", "メモ"}));
    // The header follows 10 mm below the legend's start.
    EXPECT_NEAR(find(doc, 0, QStringLiteral("顧客名"))->rect.top(), mm(50), 1);
}

TEST_F(SchedulPrint, LinesCarryTheDoneMarkTheActionColourAndTheMemo) {
    // actions() is not called here, so the colours come from the rows the base fixture left:
    // action 1 is red, 2 has no colour and 9 does not exist.
    list.add(QStringLiteral("山田"), QStringLiteral("2016/06/13"), QStringLiteral("1"), QStringLiteral("一行目\r\n二行目"));
    list.add(QStringLiteral("佐藤"), QString(), QStringLiteral("9"));
    list.add(QStringLiteral("鈴木"), QString(), QStringLiteral("2"));
    PageDocument doc;
    build(doc);
    const Op* header = find(doc, 0, QStringLiteral("対応済"));
    ASSERT_NE(header, nullptr);
    const Op* headerFill = fillAt(doc, 0, header->rect.center());
    ASSERT_NE(headerFill, nullptr);
    EXPECT_EQ(headerFill->brushColor, QApplication::palette().color(QPalette::Button));

    const struct {
        const char* customer;
        bool done;
        QColor action;
    } cases[] = {
        {"山田", true, QColor(Qt::red)},
        {"佐藤", false, QApplication::palette().color(QPalette::Base)},  // no such action
        {"鈴木", false, QApplication::palette().color(QPalette::Base)},  // no colour stored
    };
    for (const auto& c : cases) {
        const Op* name = find(doc, 0, QString::fromUtf8(c.customer));
        ASSERT_NE(name, nullptr) << c.customer;
        QStringList row;
        // The cells of one line share their top edge, so texts within 1 unit of the customer's top
        // make up its row.
        for (const Op& op : texts(doc, 0))
            if (qAbs(op.rect.top() - name->rect.top()) < 1)
                row << op.text;
        EXPECT_EQ(row.contains(QStringLiteral("済")), c.done) << c.customer;
        // The x position is counted from the table's left edge: customer 23, done 13, rank 13,
        // name 40 and time 17 make 106 mm, and another 9.5 mm leads into the action column. A
        // changed column width must be followed here.
        const double actionX = name->rect.left() - 28.35 + mm(23 + 13 + 13 + 40 + 17 + 9.5);
        const Op* fill = fillAt(doc, 0, QPointF(actionX, name->rect.center().y()));
        if (c.action.isValid()) {
            ASSERT_NE(fill, nullptr) << c.customer;
            EXPECT_EQ(fill->brushColor, c.action) << c.customer;
        }
    }
    // A memo of several lines is one text on the page, with the CR LF of the grid turned into a
    // plain line feed.
    EXPECT_TRUE(textsOf(doc, 0).contains(QStringLiteral("一行目\n二行目")));
}

TEST_F(SchedulPrint, MemoKeeps36LinesThen1500Bytes) {
    const auto lines = [](int n, const QString& each) {
        // The expected values are joined with CR LF too, so PrintedMemo has to keep the line ends;
        // they become line feeds later, when the page is composed.
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << each + QString::number(i);
        return l.join(QStringLiteral("\r\n"));
    };
    // At two bytes a character the 1,500 byte limit keeps 750. With a one-byte "a" in front, 749
    // make 1,499 bytes and one more would make 1,501, so the cut falls before it.
    const QString wide = QString(1000, QChar(0x3042));  // 2,000 bytes of あ
    const struct {
        QString memo, printed;
    } cases[] = {
        {lines(40, "行"), lines(36, "行")},
        {lines(36, "行"), lines(36, "行")},
        {lines(20, "行"), lines(20, "行")},
        {wide, wide.left(750)},
        {QStringLiteral("a") + wide, QStringLiteral("a") + wide.left(749)},  // no half character
    };
    for (const auto& c : cases)
        EXPECT_EQ(SchedulListPage::PrintedMemo(c.memo), c.printed) << c.memo.left(20).toStdString();

    list.add(QStringLiteral("山田"), {}, QStringLiteral("1"), lines(40, "メモ"));
    PageDocument doc;
    build(doc);
    QString memo;
    // All pages are searched, as a tall line need not sit on the first. The 1 in the prefix keeps
    // the column heading メモ from being taken for the memo.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Op& op : texts(doc, p))
            if (op.text.startsWith(QStringLiteral("メモ1")))
                memo = op.text;
    EXPECT_EQ(memo.split(u'\n').size(), 36);
    EXPECT_TRUE(memo.endsWith(QStringLiteral("メモ36")));
}

TEST_F(SchedulPrint, ALegendThatLeavesNoRoomPutsEachLineOnAPageWithItsHead) {
    list.add(QStringLiteral("山田"));
    list.add(QStringLiteral("佐藤"));
    // The fewest actions whose legend leaves no room for a line on the first page.
    const auto firstLineOnPageOne = [&](int n) {
        actions(n);
        PageDocument doc;
        build(doc);
        return find(doc, 0, QStringLiteral("山田")) != nullptr;
    };
    // The search keeps one rule: with "fits" actions the first line is on page one, with "full" it
    // is not. Both ends are asserted first, since halving means nothing if either is wrong. The
    // first middle is 151, and when the two are neighbours "full" is the smallest count that
    // leaves no room.
    int fits = 3, full = 300;
    ASSERT_TRUE(firstLineOnPageOne(fits));
    ASSERT_FALSE(firstLineOnPageOne(full));
    while (full - fits > 1) {
        const int mid = (fits + full) / 2;
        (firstLineOnPageOne(mid) ? fits : full) = mid;
    }
    // The last count tried may have been one that fits, so the table has to be filled again with
    // the count found.
    actions(full);
    PageDocument doc;
    build(doc);
    // Every page has the same head, so each line opens a page of its own.
    ASSERT_EQ(doc.pageCount(), 3);
    // Page one carries the head and the complete legend but no line; the two lines follow on pages
    // two and three.
    EXPECT_EQ(find(doc, 0, QStringLiteral("山田")), nullptr);
    EXPECT_EQ(find(doc, 0, QStringLiteral("作業%1").arg(full)) != nullptr, true);
    for (int p = 1; p <= 2; ++p) {
        const QStringList t = textsOf(doc, p);
        EXPECT_EQ(t.count(QStringLiteral("2016/06/14 の予定")), 1) << p;
        EXPECT_EQ(t.count(QStringLiteral("顧客名")), 1) << p;
        // The last action's name stands for the legend as a whole: if it is there, the legend was
        // not cut short on this page.
        EXPECT_EQ(t.count(QStringLiteral("作業%1").arg(full)), 1) << p;
        const Op* line = find(doc, p, p == 1 ? QStringLiteral("山田") : QStringLiteral("佐藤"));
        ASSERT_NE(line, nullptr) << p;
        EXPECT_GT(line->rect.top(), find(doc, p, QStringLiteral("顧客名"))->rect.bottom() - 1) << p;
        EXPECT_TRUE(find(doc, p, QStringLiteral("%1  /  3  ページ  ").arg(p + 1))) << p;
    }
}

TEST_F(SchedulPrint, EveryPageGetsItsHeadAndFooterAndNoLineIsLost) {
    for (int i = 1; i <= 120; ++i)
        list.add(QStringLiteral("客%1").arg(i));
    PageDocument probe;
    build(probe);
    // Counts how many lines the first page holds by looking for customers in turn until one is
    // missing. The page break is measured here and not written down as a number, so it may move
    // with fonts and row heights.
    int perPage = 0;
    for (int i = 1; find(probe, 0, QStringLiteral("客%1").arg(i)); ++i)
        perPage = i;
    ASSERT_GT(perPage, 10);

    // Drops the probe lines but keeps the header row, which add() counts on.
    list.grid.setRows(1);
    // One line more than two full pages forces a third page with a single line, so both page
    // breaks are crossed.
    const int total = 2 * perPage + 1;
    for (int i = 1; i <= total; ++i)
        list.add(QStringLiteral("客%1").arg(i));
    PageDocument doc;
    build(doc);
    ASSERT_EQ(doc.pageCount(), 3);
    // Moves on when the expected customer turns up, across all pages. A lost or misplaced line
    // stops it there, and the final comparison with total + 1 fails.
    int next = 1;
    for (int p = 0; p < 3; ++p) {
        const QStringList t = textsOf(doc, p);
        EXPECT_EQ(t.value(0), QStringLiteral("2016/06/14 の予定")) << p;
        EXPECT_EQ(t.count(QStringLiteral("顧客名")), 1) << p;
        for (const QString& s : t)
            if (s == QStringLiteral("客%1").arg(next))
                ++next;
        const Op* date = find(doc, p, QStringLiteral("2016年06月14日 09:10"));
        // The page index starts at 0 and the printed number at 1. The total of 3 has to appear on
        // the first page too, although it is known once all lines are placed.
        const Op* number = find(doc, p, QStringLiteral("%1  /  3  ページ  ").arg(p + 1));
        ASSERT_NE(date, nullptr) << p;
        ASSERT_NE(number, nullptr) << p;
        EXPECT_NEAR(date->rect.left(), mm(3 + 2.5), 1);
        EXPECT_NEAR(date->rect.bottom(), doc.pageHeight() - mm(10), 1);
        // The number is aligned to the right, so its right edge is the one checked, 5 mm from the
        // paper's edge; the date is checked by its left edge.
        EXPECT_EQ(number->align, PageDocument::RightTop);
        EXPECT_NEAR(number->rect.right(), doc.pageWidth() - mm(5), 1);
        EXPECT_NEAR(number->rect.top(), date->rect.top(), 0.5);
    }
    EXPECT_EQ(next, total + 1);
    EXPECT_TRUE(textsOf(doc, 1).contains(QStringLiteral("2  /  3  ページ  ")));
}

// ---- the window ----

class SchedulPrintWindow : public SchedulPrint {
protected:
    void SetUp() override {
        SchedulPrint::SetUp();
        // The saved placement is in twips, 15 to a pixel. The scale and the window's entry are set
        // anew for every test, because a closing window writes to that entry.
        TwipsPerPixel = 15;
        WindowStateTable[fSchedulPrint::kWindowEntry] = WindowPlacement{0, 0, 0, 0, 1};
    }
    // Runs what while the window is open, then closes it.
    void whenOpen(std::function<void(fSchedulPrint&)> what) {
        // Must be called before the window is opened: opening blocks in the modal loop, and the
        // timer fires inside it. The function is copied into the timer because whenOpen returns
        // first. Without a modal window of this type nothing runs.
        QTimer::singleShot(0, [what] {
            auto* w = qobject_cast<fSchedulPrint*>(QApplication::activeModalWidget());
            if (w == nullptr)
                return;
            what(*w);
            // Closing lets the blocked open call return to the test, so the function passed in
            // need not close the window itself.
            w->findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
        });
    }
    static QStringList filesIn(const QString& folder) {
        QStringList out;
        // Hidden files and subfolders are included so that a stray file anywhere is noticed. The
        // result is sorted because the iterator promises no order.
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }
};

TEST_F(SchedulPrintWindow, OpensNormalAtItsSmallestSizePrintsTheSamePagesAndWritesNoFile) {
    list.add(QStringLiteral("山田"));
    list.add(QStringLiteral("佐藤"), QStringLiteral("2016/06/14"));
    QList<QStringList> printed;
    Qt::CursorShape pointer = Qt::ArrowCursor;
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        for (int p = 0; p < doc.pageCount(); ++p)
            printed << textsOf(doc, p);
        // Read inside the print call, as the wait cursor is gone again by the time the window has
        // closed. No override cursor counts as the arrow.
        pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        return PrintJob::Result::Printed;
    });
    const QStringList before = filesIn(folder.folder());
    QStringList shown;
    QSize size;
    int frameWidth = 0;
    // Starts with the value that fails the check, so the test cannot pass if the window function
    // never ran.
    bool minimised = true;
    whenOpen([&](fSchedulPrint& w) {
        size = w.frameGeometry().size();  // the outer window
        frameWidth = w.frameGeometry().width() - w.width();
        minimised = w.isMinimized();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("スケジュール印刷"));
        // Made smaller, the window keeps 450 x 400 pixels with its frame.
        const QSize before = w.size();
        w.resize(100, 100);
        // Lets the pending resize events be handled before the geometry is read.
        QApplication::processEvents();
        EXPECT_EQ(w.frameGeometry().size(), QSize(450, 400));
        // The old size has to come back, because the width stored at the close is checked below.
        w.resize(before);
        EXPECT_EQ(w.mode(), QStringLiteral("C"));
        // Takes the pages from the window's own document before printing, to compare them page by
        // page with what the printer double receives.
        for (int p = 0; p < w.document().pageCount(); ++p)
            shown << textsOf(w.document(), p);
        w.findChild<QAction*>(QStringLiteral("ID_PRINT"))->trigger();
    });
    // Returns once the window is closed, so everything the handlers recorded is complete from here
    // on.
    fSchedulPrint::OpenFromSchedular(list, &list);
    EXPECT_EQ(boxes.size(), 0);
    EXPECT_FALSE(minimised);
    EXPECT_EQ(size, QSize(1000, 700));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0], shown);
    EXPECT_EQ(pointer, Qt::WaitCursor); // the hourglass while printing, the default after
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("済")));
    EXPECT_EQ(filesIn(folder.folder()), before);
    // The placement is stored at the close.
    EXPECT_EQ(WindowStateTable[fSchedulPrint::kWindowEntry].Width, (1000 - frameWidth) * 15);  // the client area
    EXPECT_EQ(WindowStateTable[fSchedulPrint::kWindowEntry].State, 0);
}

TEST_F(SchedulPrintWindow, SavesThePagesAsPdf) {
    list.add(QStringLiteral("山田"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("schedule.pdf"));
    // Answers in place of the file dialog. The path lies in a temporary folder that goes away with
    // the test, so the file is read back within it.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("pdf"));
        return pdf;
    });
    whenOpen([](fSchedulPrint& w) { w.findChild<QAction*>(QStringLiteral("ID_SAVE"))->trigger(); });
    fSchedulPrint::OpenFromSchedular(list, &list);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with this signature, which tells a written document from an empty file.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SchedulPrintWindow, EmptyListAndErrorsAreShownByThePrintButton) {
    // No whenOpen here: with nothing to print the call must show its message and return without a
    // window, or the test would wait for a close that never comes.
    fSchedulPrint::OpenFromSchedular(list, &list);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("印刷するスケジュールが存在しません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("スケジュール印刷件数０"));

    // Cleared so that the next count of 1 belongs to the second call. The line added gets past the
    // empty list check, and the dropped table then makes the composing fail.
    boxes.clear();
    list.add(QStringLiteral("山田"));
    exec(QStringLiteral("DROP TABLE アクションマスタ"));
    fSchedulPrint::OpenFromSchedular(list, &list);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("スケジュール印刷失敗"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
    // After the error no print window may be left behind, not even a hidden one that was built
    // before the failure.
    EXPECT_TRUE(TestWindows::topLevel<fSchedulPrint>().isEmpty());
}

} // namespace
