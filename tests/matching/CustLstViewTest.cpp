// The print of the customer matching list: which rows and columns print, the totals of
// the printed rows, pages and footers, and the print columns kept per data set.
#include <gtest/gtest.h>
#include "platform/os/AppEnv.h"
#include <tuple>

#include <QTest>
#include <QPushButton>
#include <QLineEdit>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/StoreTables.h"
#include "matching/list/fCustLstView.h"
#include "matching/list/fCustLstViewRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "core/config/WindowPlacement.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Positions in the page document are in twips, about 56.7 to the millimetre, so 17.5 * kMm is
// about 992 and a tolerance of 1 is under 0.02 mm.
constexpr double kMm = PrintUnits::kTwipsPerMm;

// Fixture with a hand-built list, a fixed clock and a message box that answers by itself. A test
// adds its customers and any stored print columns first, then builds the view, hands it the list
// and calls Prepare; the checks read the drawn texts back from the view's document. The settings,
// the clock and the handlers are global, so whatever SetUp or a test changes there has to be
// undone in TearDown.
class CustLstView : public ::testing::Test {
protected:
    void SetUp() override {
        saved = ConfigSetting;
        QDir().mkpath(folder.path(QStringLiteral("system")));
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
        // The handler looks at answer when a box comes, not when it is installed, so a test can
        // switch between yes and no midway. It captures this and must be gone before the fixture
        // is.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return answer;
        });
        // A list like the matching list's: row 1 the totals, customers from row 2.
        const char16_t* keys[] = {u"選択", u"顧客番号", u"顧客コード", u"氏名", u"会社_学校名", u"担当者",
                                  u"第1希望", u"成約済未送信", u"最終帯送信日"};
        list.setCols(10);
        list.setFixedRows(2);
        // Column 0 gets no key, hence keys[c - 1]: column 1 is 選択 and column 9 最終帯送信日.
        for (int c = 1; c < 10; ++c)
            list.setColKey(c, QString::fromUtf16(keys[c - 1]));
        list.setRows(2);
        list.setTextMatrix(1, col(u"顧客番号"), QStringLiteral("合計"));
        // A total that no test's customers add up to: if it turned up in a print, the list's own
        // totals row would have been copied instead of summed anew.
        list.setTextMatrix(1, col(u"第1希望"), QStringLiteral("99件"));
    }
    void TearDown() override {
        MsgBox::setHandler({});
        PrintJob::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = saved;
    }
    int col(const char16_t* key) const { return list.ColIndex(QString::fromUtf16(key)); }
    // Appends one customer below the last row, so the first call fills row 2, the second row 3 and
    // so on; tests that address a row by number rely on this. A wish count of 0 leaves the cell
    // empty rather than writing 0件.
    void customer(int no, const QString& name, int wishes, bool ticked, const QString& company = {}) {
        const int r = list.Rows();
        list.setRows(r + 1);
        list.setTextMatrix(r, col(u"顧客番号"), QString::number(no));
        list.setTextMatrix(r, col(u"氏名"), name);
        list.setTextMatrix(r, col(u"会社_学校名"), company);
        list.setTextMatrix(r, col(u"第1希望"), wishes > 0 ? QStringLiteral("%1件").arg(wishes) : QString());
        list.setTextMatrix(r, col(u"最終帯送信日"), QStringLiteral("2024/05/01"));
        list.setCellChecked(r, col(u"選択"), ticked ? FlexGrid::Checked : FlexGrid::Unchecked);
    }
    // Opens the settings file of the currently selected data set on every call, so a check reads
    // what is stored at that moment.
    SettingsFile dat() const { return SettingsFile(SettingsPaths::sysDatFile(StoreTables::SelectNumber())); }
    // The texts of one page, in drawing order.
    static QStringList texts(const PageDocument& doc, int page) {
        QStringList out;
        for (const PageDocument::Op& op : doc.pageOps(page))
            if (op.kind == PageDocument::Op::Text)
                out << op.text;
        return out;
    }
    // Returns the first text that matches in full, or nullptr. The pointer leads into the
    // document's own drawing list, so use it before the view rebuilds its pages.
    static const PageDocument::Op* findText(const PageDocument& doc, int page, const QString& text) {
        for (const PageDocument::Op& op : doc.pageOps(page))
            if (op.kind == PageDocument::Op::Text && op.text == text)
                return &op;
        return nullptr;
    }

    TempAppFolder folder;
    ConfigSettingType saved;
    FlexGrid list{QStringLiteral("VsList")};
    QStringList messages;
    int answer = MsgBox::vbYes;
};

} // namespace

TEST_F(CustLstView, PrintsTheTickedRowsShownWithTheirTotals) {
    customer(1, QStringLiteral("山田"), 2, true);
    customer(2, QStringLiteral("佐藤"), 7, false);
    customer(3, QStringLiteral("鈴木"), 3, true);
    customer(4, QStringLiteral("高橋"), 5, true);
    // Customers start at row 2, so row 5 is the fourth one, 高橋.
    list.setRowHidden(5, true);  // ticked but filtered away
    fCustLstView view;
    view.SetVsFlex(&list);
    view.Prepare();
    const PageDocument& doc = view.document();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList t = texts(doc, 0);
    // title at 17.5 mm with two double rules
    const PageDocument::Op* title = findText(doc, 0, QStringLiteral("顧客マッチングリスト"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->rect.left(), 17.5 * kMm, 1);
    EXPECT_NEAR(title->rect.top(), 17.5 * kMm, 1);
    int lines = 0;
    // Only lines that start above the title's top edge count, which keeps rules drawn further down
    // the page out of the sum.
    for (const PageDocument::Op& op : doc.pageOps(0))
        lines += op.kind == PageDocument::Op::Line && op.line.y1() < 17.5 * kMm ? 1 : 0;
    EXPECT_EQ(lines, 2);
    // first-use columns: captions of the print-column table, 成約未送 not printed
    EXPECT_TRUE(t.contains(u"顧客No"));
    EXPECT_TRUE(t.contains(u"帯送信"));
    EXPECT_FALSE(t.contains(u"成約未送"));
    EXPECT_FALSE(t.contains(u"顧客コード"));
    // rows: the ticked and shown ones; totals over them; dates yy/mm/dd
    EXPECT_TRUE(t.contains(u"山田"));
    EXPECT_TRUE(t.contains(u"鈴木"));
    EXPECT_FALSE(t.contains(u"佐藤"));
    EXPECT_FALSE(t.contains(u"高橋"));
    EXPECT_TRUE(t.contains(u"合計"));
    // 山田 2 + 鈴木 3 = 5. Counting the hidden 高橋 as well would give 10件, and counting the whole list
    // 17件.
    EXPECT_TRUE(t.contains(u"5件"));
    EXPECT_FALSE(t.contains(u"99件"));
    EXPECT_TRUE(t.contains(u"24/05/01"));
    // the footer
    EXPECT_TRUE(t.contains(u"2016年06月14日 09:05"));
    // The spaces belong to the footer text; the comparison fails if one is missing.
    EXPECT_TRUE(t.contains(u"1  /  1  ページ  "));
}

TEST_F(CustLstView, ALongListBreaksPagesWithHeaderAndFooterOnEach) {
    for (int no = 1; no <= 60; ++no)
        customer(no, QStringLiteral("顧客%1").arg(no), 1, true);
    fCustLstView view;
    view.SetVsFlex(&list);
    view.Prepare();
    const PageDocument& doc = view.document();
    ASSERT_GE(doc.pageCount(), 2);
    const int pages = doc.pageCount();
    int printed = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList t = texts(doc, p);
        EXPECT_TRUE(t.contains(u"顧客マッチングリスト")) << p;
        EXPECT_TRUE(t.contains(u"顧客No")) << p;
        // The page total stands on every page, the first included, so it must come from the
        // finished layout: with two pages the first reads 1 / 2.
        EXPECT_TRUE(t.contains(QStringLiteral("%1  /  %2  ページ  ").arg(p + 1).arg(pages))) << p;
        // Counts the names 顧客1 to 顧客60. The title and the caption 顧客No begin the same way and
        // recur on each page, so they are left out; a row lost or repeated at a page break would
        // move the sum away from 60.
        for (const QString& s : t)
            printed += s.startsWith(u"顧客") && s.size() > 2 && s != u"顧客No" && s != u"顧客マッチングリスト" ? 1 : 0;
        // nothing below the page limit (5 mm above the bottom margin)
        for (const PageDocument::Op& op : doc.pageOps(p))
            if (op.kind == PageDocument::Op::Text && op.text.startsWith(u"顧客") && op.text.size() > 2)
                EXPECT_LE(op.rect.bottom(), doc.pageHeight() - 10 * kMm + 1);
    }
    EXPECT_EQ(printed, 60);
    // the print tool gives the printer the same pages
    // (a copy read back from a file beside the program, which is gone afterwards)
    int given = 0;
    const PageDocument* printedDoc = nullptr;
    PrintJob::setHandler([&](const PageDocument& d, QString*) {
        given = d.pageCount();
        // The address is kept only to be compared with the view's document. The copy may be gone
        // once ToolClick returns, so it must not be read through this pointer.
        printedDoc = &d;
        return PrintJob::Result::Printed;
    });
    view.ToolClick(QStringLiteral("ID_PRINT"));
    EXPECT_EQ(given, pages);
    EXPECT_NE(printedDoc, &view.document());
    EXPECT_EQ(view.document().pageCount(), pages);
    EXPECT_TRUE(QDir(AppEnv::appPath(QString())).entryList({QStringLiteral("*-PDoc")}, QDir::Files).isEmpty());
}

TEST_F(CustLstView, PrintColumnsDefaultsLegacyKeyWidthsAndReset) {
    customer(1, QStringLiteral("山田"), 2, true, QStringLiteral("サンプル商事"));
    ConfigSetting.CCodeMode = 1;
    // The stored columns have to be in place before the view is built. This older entry names a
    // column to switch on: 顧客コード prints here, while in the first test it does not.
    dat().write(QStringLiteral("CustListViewPrint"), QStringLiteral("ID"), QStringLiteral("ID_CUST_CODE"));
    // An entry is the visible flag, a bar and the width in millimetres: 1|21 prints 勤務先, a column
    // that is off by default, 21 mm wide.
    dat().write(QStringLiteral("CustListViewPrint"), QStringLiteral("勤務先"), QStringLiteral("1|21"));
    dat().write(QStringLiteral("CustListViewPrint"), QStringLiteral("氏名"), QStringLiteral("1"));  // no "|": default
    fCustLstView view;
    view.SetVsFlex(&list);
    view.Prepare();
    const cGroupItems& cols = view.printColumns();
    // findItem's result is used unchecked, so the key must be one of the print-column table's,
    // such as 勤務先, not the list's 会社_学校名.
    auto printed = [&](const char16_t* key) { return cols.findItem(0, QString::fromUtf16(key))->Visible(); };
    EXPECT_TRUE(printed(u"顧客コード"));
    EXPECT_FALSE(printed(u"担当者"));
    EXPECT_TRUE(printed(u"氏名"));
    EXPECT_TRUE(printed(u"勤務先"));
    EXPECT_EQ(cols.findItem(0, QStringLiteral("第1希望"))->Value().toDouble(), 14);
    // The older key is removed once it has been taken over, so reading it gives the fallback text.
    EXPECT_TRUE(dat().readText(QStringLiteral("CustListViewPrint"), QStringLiteral("ID"), QStringLiteral("gone")) == u"gone");
    // the company prints under 勤務先
    EXPECT_TRUE(texts(view.document(), 0).contains(u"サンプル商事"));
    EXPECT_TRUE(texts(view.document(), 0).contains(u"勤務先"));

    // widths typed in the panel
    FlexGrid* g = view.columnGrid();
    const int row = g->FindRow(QStringLiteral("氏名"), 1, 1);
    // Row 0 is the heading and a failed search gives no valid row, so both stop the test here.
    // Column 2 of the panel holds the width.
    ASSERT_GE(row, 1);
    // Zero, a negative number and 250 are refused with one message each; a fraction and a number
    // followed by its unit are taken without any.
    const struct { const char* text; bool refused; } widths[] = {
        {"0", true}, {"-5", true}, {"250", true}, {"0.5", false}, {"15mm", false}};
    for (const auto& w : widths) {
        messages.clear();
        // Reset for each width, so a refusal cannot carry over into the next pass.
        bool cancel = false;
        emit g->ValidateEdit(row, 2, QString::fromUtf8(w.text), cancel);
        EXPECT_EQ(cancel, w.refused) << w.text;
        EXPECT_EQ(messages.size(), w.refused ? 1 : 0) << w.text;
    }
    g->setTextMatrix(row, 2, QStringLiteral("15mm"));
    // The signal is sent by hand because no editor was open; the view then takes the width from
    // the cell, and 15mm becomes 15.
    emit g->AfterEdit(row, 2);
    EXPECT_EQ(cols.findItem(0, QStringLiteral("氏名"))->Value().toDouble(), 15);

    // the reset asks first
    answer = MsgBox::vbNo;
    view.pbReset_Click();
    EXPECT_EQ(view.printColumns().findItem(0, QStringLiteral("氏名"))->Value().toDouble(), 15);
    answer = MsgBox::vbYes;
    view.pbReset_Click();
    EXPECT_EQ(messages.last(), u"印刷列設定をリセットします。よろしいですか？");
    // The reset goes back to the built-in columns, not to the stored ones: 氏名 returns to 21, and
    // 勤務先 is off again although the file had it on.
    EXPECT_EQ(view.printColumns().findItem(0, QStringLiteral("氏名"))->Value().toDouble(), 21);
    EXPECT_FALSE(view.printColumns().findItem(0, QStringLiteral("勤務先"))->Visible());
    // closing stores the columns
    view.done(0);
    // 顧客番号 was never stored or edited here, so closing writes the untouched defaults too.
    EXPECT_EQ(dat().readText(QStringLiteral("CustListViewPrint"), QStringLiteral("顧客番号")), u"1|12");
    EXPECT_EQ(dat().readText(QStringLiteral("CustListViewPrint"), QStringLiteral("勤務先")), u"0|21");
}

// A width refused as a click on リセット leaves the cell: the box comes, the reset is not pressed
// and the width opens again with what was typed; a width taken lets the click go on.
TEST_F(CustLstView, ARefusedWidthLeftByAClickStaysInEditAndPressesNothing) {
    customer(1, QStringLiteral("山田"), 2, true, QStringLiteral("サンプル商事"));
    fCustLstView view;
    view.SetVsFlex(&list);
    view.Prepare();
    view.show();
    view.activateWindow();
    // Focus changes and the editor depend on an active window; without one the steps below would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // ToolClick receives only the tool's key, so the pressed state is set beforehand.
    view.findChild<ToolBar*>(QStringLiteral("ssatb"))->setToolState(QStringLiteral("ID_PRFLD"), 1);
    view.ToolClick(QStringLiteral("ID_PRFLD"));  // the column panel shown
    FlexGrid* g = view.columnGrid();
    ASSERT_TRUE(g->isVisible());
    const int row = g->FindRow(QStringLiteral("氏名"), 1, 1);
    ASSERT_GE(row, 1);
    auto* reset = view.findChild<QPushButton*>(QStringLiteral("pbReset"));
    ASSERT_NE(reset, nullptr);
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("15")}) {
        SCOPED_TRACE(typed.toStdString());
        messages.clear();
        // No keeps the typed width in place; with yes the accepted 15 would be reset to 21 and the
        // check of the cell would fail.
        answer = MsgBox::vbNo;  // the reset's question, should it come
        g->setFocus(Qt::TabFocusReason);
        g->Select(row, 2);
        QTest::keyClick(g, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // F2 must have opened an editor inside the grid, otherwise the text would go into some
        // other field.
        ASSERT_TRUE(editor != nullptr && g->isAncestorOf(editor));
        editor->setText(typed);
        QTest::mouseClick(reset, Qt::LeftButton, {}, reset->rect().center());
        if (typed == u"15") {
            // Comparing the whole list also shows that no width message came before the question.
            EXPECT_EQ(messages, QStringList{QStringLiteral("印刷列設定をリセットします。よろしいですか？")});
            EXPECT_EQ(g->TextMatrix(row, 2), typed);
            continue;
        }
        // The editor may reopen only after the click has been handled, so the event loop has to
        // run until the focus is back inside the grid.
        EXPECT_TRUE(QTest::qWaitFor([g] {
            auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return again != nullptr && g->isAncestorOf(again);
        })) << "the width opened again";
        EXPECT_EQ(messages, QStringList{QStringLiteral("有効な印刷幅は1～200mmです。")}) << "no reset asked";
        if (auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            EXPECT_EQ(again->text(), typed);
        // Escape drops the refused text, so the next pass starts from a closed cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

TEST_F(CustLstView, WithoutPrintColumnsOnlyTheTitleAndTheOpeningThroughTheRegistry) {
    customer(1, QStringLiteral("山田"), 2, true);
    // All eight print columns are stored as hidden, before the registry creates the view that
    // reads them.
    for (const char16_t* k : {u"顧客番号", u"顧客コード", u"氏名", u"勤務先", u"担当者", u"第1希望", u"成約済未送信",
                              u"最終帯送信日"})
        dat().write(QStringLiteral("CustListViewPrint"), QString::fromUtf16(k), QStringLiteral("0|10"));
    fCustLstView::registerWindow();
    // the preview opens modally; looked at and closed by its tool
    QStringList shown;
    // Has to be queued before open, which does not return while the preview is up; the timer fires
    // inside the preview's own event loop.
    QTimer::singleShot(0, [&] {
        fCustLstView* view = nullptr;
        // The caller has no pointer to the preview yet, so it is looked up among the visible
        // top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<fCustLstView*>(w); v && v->isVisible())
                view = v;
        ASSERT_NE(view, nullptr);
        shown = texts(view->document(), 0);
        EXPECT_EQ(view->windowTitle(), u"顧客マッチングリスト");
        // Ends the modal preview; without this open would never come back.
        view->ToolClick(QStringLiteral("ID_CLOSE"));
    });
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fCustLstViewRequest{.List = &list, .Preview = true}, w));
    // The preview is already closed when open returns, so no window is handed out.
    EXPECT_EQ(w, nullptr);
    EXPECT_TRUE(shown.contains(u"顧客マッチングリスト"));
    EXPECT_FALSE(shown.contains(u"山田"));
    EXPECT_FALSE(shown.contains(u"合計"));
    // printing at once: the pages go to the printer, no window stays
    int pages = 0;
    PrintJob::setHandler([&](const PageDocument& d, QString*) {
        pages = d.pageCount();
        return PrintJob::Result::Printed;
    });
    // the remembered placement of the preview is the shown window's, never the printing one's
    const WindowPlacement kept{.Left = 1500, .Top = 900, .Width = 16000, .Height = 11000, .State = 0};
    // Set after the preview has closed, so only the printing run below could still alter it.
    WindowStateTable[fCustLstView::kWindowEntry] = kept;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fCustLstViewRequest{.List = &list, .Preview = false}, w));
    // With every column hidden there is still one page, the one carrying the title.
    EXPECT_EQ(pages, 1);
    const WindowPlacement after = WindowStateTable[fCustLstView::kWindowEntry];
    EXPECT_EQ(std::tuple(after.Left, after.Top, after.Width, after.Height, after.State),
              std::tuple(kept.Left, kept.Top, kept.Width, kept.Height, kept.State));
    // The registry outlives the test, so the factory is taken out again for the tests that follow.
    WindowRegistry::unregisterFactory(QStringLiteral("fCustLstView"));
}

TEST_F(CustLstView, EachRebuildShowsTheDocumentAtAHundredPercentAgain) {
    customer(1, QStringLiteral("山田"), 2, true);
    fCustLstView view;
    view.SetVsFlex(&list);
    view.Prepare();
    auto* preview = view.findChild<PrintPreview*>(QStringLiteral("VSPrinter1"));
    ASSERT_NE(preview, nullptr);
    // Moves the zoom away from 100, so that the final check can pass only if the rebuild sets it.
    preview->setZoom(50);
    FlexGrid* g = view.columnGrid();
    const int row = g->FindRow(QStringLiteral("氏名"), 1, 1);
    ASSERT_GE(row, 1);
    g->setTextMatrix(row, 2, QStringLiteral("30"));
    // The changed width makes the view build its document again, which is the rebuild under test.
    emit g->AfterEdit(row, 2);
    EXPECT_EQ(preview->zoom(), 100);
}
