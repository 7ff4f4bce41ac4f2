// Print and preview of the flyer print screen (the page the preview window takes over,
// read from the window; prints reach the printer seam) and the multi-column sort.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "AdvPrintFixture.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"
#include "ui/grid/dSortOrderChg.h"
#include "flyer/fAdvView.h"
#include "flyer/fAdvViewRequest.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/os/AppEnv.h"
#include "sheet/DrawScratch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "ui/grid/FlexGrid.h"
#include "property/search/IEstSrch.h"
#include "property/search/fEstSrchEx.h"
#include <QFile>

namespace {

// Collects in `pages` what the preview window took over, by two routes. For a print, the PrintJob
// handler reads the window while the job runs; for a preview, command() reads it once the click
// has returned. Both go through pageOf(), so a test compares the same fields whichever button was
// pressed.
class AdvPrintCommand : public AdvPrint {
protected:
    void SetUp() override {
        AdvPrint::SetUp();
        // The entry must be registered before a test calls open(): with none, the screen comes up
        // with its print and preview buttons disabled.
        fAdvView::registerWindow();
        // A print reaches the printer seam while its preview window still holds the page.
        PrintJob::setHandler([this](const PageDocument&, QString*) {
            // During a print the window may be loaded without being shown, so hidden windows count
            // here. If there is none, nothing is added and the size check on `pages` fails in the
            // test.
            if (fAdvView* v = view(false))
                pages << pageOf(*v, 0);
            return PrintJob::Result::Printed;
        });
    }
    // The preview window is closed before the base class closes the screen. The handler captures
    // `this`, so it has to be cleared while the fixture still exists.
    void TearDown() override {
        if (fAdvView* v = view(true))
            v->close();
        QApplication::processEvents();
        PrintJob::setHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("fAdvView"));
        AdvPrint::TearDown();
    }
    // Searches the application's top-level widgets, hidden ones included, and returns the first
    // preview window that fits, or nullptr. With `shownOnly` a loaded but invisible window is
    // passed over.
    fAdvView* view(bool shownOnly) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<fAdvView*>(w); v && (!shownOnly || v->isVisible()))
                return v;
        return nullptr;
    }
    // The page as the preview window took it over.
    static fAdvViewRequest pageOf(const fAdvView& v, int printType) {
        fAdvViewRequest p;
        p.Image2_1 = v.Image2_1();
        p.Image2_2 = v.Image2_2();
        p.Image4_1 = v.Image4_1();
        p.Image4_2 = v.Image4_2();
        p.Image9 = v.Image9();
        p.AdvMode = v.AdvMode();
        p.AdvTemplate = v.AdvTemplate();
        p.FrameType = v.FrameType();
        p.CategoryType = v.CategoryType();
        p.Contents = v.Contents();
        p.TitleCaption = v.TitleCaption();
        p.DeadlineDate = v.DeadlineDate();
        p.PrintDate = v.PrintDate();
        // The window is not asked for this value: the caller passes 0 on the print route and 1 on
        // the preview route, so it tells which route recorded the page.
        p.PrintType = printType;
        // The band copy is taken only for a page handed over with ViewFlg.
        p.ViewFlg = QFileInfo::exists(AppEnv::nativePath(DrawScratch::path(v.BandFile())));
        return p;
    }
    void command(int index) {
        // A preview window closed before is gone before the next page is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // click() runs the button's slot before it returns. Index 0 prints, and its page has been
        // added by the handler by then; index 1 previews without the print handler, so its page is
        // read from the visible window below.
        screen->ctl<QPushButton>(QStringLiteral("pbCommand"), index)->click();
        if (index == 1)
            if (fAdvView* v = view(true))
                pages << pageOf(*v, 1);
    }

    // Pages in the order they were taken. A test that issues several commands clears the list in
    // between to be able to expect exactly one.
    QList<fAdvViewRequest> pages;
};

} // namespace

TEST_F(AdvPrintCommand, PrintHandsTheTwoFramePageOverAndTheScreenStays) {
    addProperty(1234, 0);
    QDir().mkpath(app.path(QStringLiteral("Draw")));
    // pageOf() derives ViewFlg from the existence of the window's band file, so the file has to be
    // on disk before the print. Its content plays no part in that check.
    QFile band(app.path(QStringLiteral("Draw\\DrawADV2.dcf")));
    ASSERT_TRUE(band.open(QIODevice::WriteOnly));
    band.write("band");
    band.close();
    open();
    showLayout(2, true);
    typeEnter(box(QStringLiteral("txtBukken2"), 0), QStringLiteral("1234"));
    // This tick becomes the second field of the frame's entry, the "True" in "1234,True,False".
    screen->ctl<VbCheckBox>(QStringLiteral("chkBukken2"), 0)->setValue(1);
    screen->ctl<VbComboBox>(QStringLiteral("cboImageSelect4_2"), 1)->setListIndex(-1);
    // The line break is dropped from the title on the way to the page while the trailing space
    // stays, so the expected caption is one line that still ends in a space.
    screen->ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(QStringLiteral("今月の\r\nおすすめ "));
    command(0);
    ASSERT_EQ(pages.size(), 1);
    const fAdvViewRequest& p = pages[0];
    // One entry per frame of the layout: the first holds the number and its two flags, and the
    // second frame, left empty, gives an empty string rather than a zero number with flags.
    EXPECT_EQ(p.Contents, QStringList({QStringLiteral("1234,True,False"), QString()}));
    // The tab number less one: tab 2 gives 1.
    EXPECT_EQ(p.FrameType, 1);
    EXPECT_EQ(p.PrintType, 0);
    EXPECT_EQ(p.CategoryType, 0);
    EXPECT_EQ(p.AdvMode, 0);
    EXPECT_TRUE(p.ViewFlg);
    EXPECT_EQ(p.TitleCaption, QStringLiteral("今月のおすすめ "));
    // The fixture's clock stands at 2016/12/31 and its DeadLine is 21 days; ten o'clock on that
    // day plus 21 days falls on 2017/01/21.
    EXPECT_EQ(p.DeadlineDate, QStringLiteral("2017/01/21"));
    // The picture arrays keep their own fixed lengths of 2, 4 and 8, although the layout shown has
    // just two frames.
    EXPECT_EQ(p.Image2_1.size(), 2);
    EXPECT_EQ(p.Image2_2.size(), 2);
    EXPECT_EQ(p.Image4_1, QList<int>({1, 1, 1, 1}));
    EXPECT_EQ(p.Image4_2, QList<int>({999, 999, 999, 999}));   // index 1 has no selection
    EXPECT_EQ(p.Image9.size(), 8);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(AdvPrintCommand, TheContentsFollowTheShownLayoutAndMode) {
    addProperty(55, 0);
    // One row per layout and mode. `tab` counts from 1 as showLayout() expects, `elements` is the
    // number of entries the page must carry, and `mode` is the expected AdvMode, 0 for normal and
    // 1 for template.
    struct Case {
        int tab;
        bool normal;
        QString box;
        int elements;
        QString first;
        int mode;
    };
    // The same tab differs by mode: tab 4 yields nine entries in normal mode and eight in template
    // mode. The flags are spelled differently too, "False,False" against "0,0".
    const Case cases[] = {
        {4, true, QStringLiteral("txtBukken9"), 9, QStringLiteral("55,False,False"), 0},
        {4, false, QStringLiteral("txtBukkenEx8"), 8, QStringLiteral("55,0,0"), 1},
        {1, false, QStringLiteral("txtBukkenEx1"), 1, QStringLiteral("55,0,0"), 1},
    };
    QDir().mkpath(app.path(QStringLiteral("Adv\\plain")));   // the template mode needs a template
    open();
    // One screen serves all the cases, so each starts from what the previous one left and chooses
    // its own tab and mode first.
    for (const Case& c : cases) {
        showLayout(c.tab, c.normal);
        typeEnter(box(c.box, 0), QStringLiteral("55"));
        // Without this the second case would find two pages and fail the size check.
        pages.clear();
        command(0);
        ASSERT_EQ(pages.size(), 1) << c.box.toStdString();
        const fAdvViewRequest& p = pages[0];
        ASSERT_EQ(p.Contents.size(), c.elements) << c.box.toStdString();
        EXPECT_EQ(p.Contents[0], c.first) << c.box.toStdString();
        // Just the first box is filled, so the last entry must be empty. With a single frame the
        // last entry is the first one, hence the exception.
        EXPECT_TRUE(c.elements == 1 || p.Contents.back().isEmpty()) << c.box.toStdString();
        EXPECT_EQ(p.FrameType, c.tab - 1);
        EXPECT_EQ(p.AdvMode, c.mode);
        // The screen's renderer is handed over; a template page releases it once drawn.
        EXPECT_EQ(p.AdvTemplate == nullptr, c.mode == 1) << c.box.toStdString();
        EXPECT_EQ(p.Image9.size(), 8);   // every array, whatever is shown
        EXPECT_EQ(p.Image2_1.size(), 2);
    }
}

TEST_F(AdvPrintCommand, PreviewHidesTheScreenUntilThePreviewWindowShowsItAgain) {
    open();
    // No property is entered: a layout with empty frames is still handed over for a preview.
    showLayout(3, true);
    command(1);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].PrintType, 1);
    // The print test expects the opposite, a screen that stays visible.
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(AdvPrintCommand, PrintAndPreviewAreDisabledWhileNoPreviewWindowIsThere) {
    // Taken away before open(), so the screen is already without the preview entry when it is
    // created.
    WindowRegistry::unregisterFactory(QStringLiteral("fAdvView"));
    open();
    for (int i : {0, 1})
        EXPECT_FALSE(screen->ctl<QPushButton>(QStringLiteral("pbCommand"), i)->isEnabled()) << i;
}

TEST_F(AdvPrintCommand, TheSortDialogOrdersTheListAndTheOrderIsKeptForTheKind) {
    for (qint64 no : {10, 20, 30})
        addProperty(no, 0);
    // The stored order for kind 0, the kind open() uses by default, is set before the screen loads
    // its list, which makes the starting order known.
    MastSort[0].SortItem = QStringLiteral("物件番号");
    MastSort[0].SortMode = QStringLiteral("ASC");
    open();
    auto* grid = screen->ctl<FlexGrid>(QStringLiteral("VSFlexGrid1"));
    // Reads the property numbers from the top down. Row 0 is the header, so counting starts at 1.
    const auto numbers = [grid] {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, grid->ColIndex(QStringLiteral("物件番号")));
        return out;
    };
    ASSERT_EQ(numbers(), QStringList({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    bool opened = false;
    // The click on pbSort does not return until the modal dialog is closed, so the timer is armed
    // beforehand and fires inside the dialog's event loop. A failed ASSERT leaves just this
    // lambda, which is why `opened` is checked again after the click.
    QTimer::singleShot(0, [&opened] {
        auto* d = qobject_cast<dSortOrderChg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        opened = true;
        // Option 1 is the descending order: the list turns to 30, 20, 10 and the stored mode to
        // DESC.
        d->findChild<QRadioButton*>(QStringLiteral("optSort(1)"))->setChecked(true);
        d->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    });
    screen->ctl<QPushButton>(QStringLiteral("pbSort"))->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(numbers(), QStringList({QStringLiteral("30"), QStringLiteral("20"), QStringLiteral("10")}));
    EXPECT_EQ(MastSort[0].SortMode, QStringLiteral("DESC"));
    // The stored item is a comma-separated list; the first key is the one compared.
    EXPECT_EQ(MastSort[0].SortItem.section(u',', 0, 0), QStringLiteral("物件番号"));
}

// Print and sort run under the hourglass; the print dialog and the sort dialog wait for
// the user with the normal pointer, and no hourglass is left when the command ends.
TEST_F(AdvPrintCommand, PrintAndSortShowTheirDialogsWithTheNormalPointer) {
    addProperty(10, 0);
    open();
    QStringList seen;
    // Turns the state at one moment into text: " during the run" if the dialog came while a wait
    // was on, " with a pointer set" if an override cursor is still active. The wanted dialog
    // entries carry the first suffix without the second, and the entries after a command carry
    // neither.
    const auto look = [&seen](const QString& when) {
        seen << when + (MsgBox::cameDuringWait() ? QStringLiteral(" during the run") : QString()) +
                    (QApplication::overrideCursor() ? QStringLiteral(" with a pointer set") : QString());
    };
    // Replaces the fixture's handler, so `pages` stays empty in this test. It refers to the local
    // `look`; TearDown() clears it.
    PrintJob::setHandler([&look](const PageDocument&, QString*) {
        look(QStringLiteral("print dialog"));
        return PrintJob::Result::Printed;
    });
    command(0);
    look(QStringLiteral("after the print"));
    // Armed before the click for the same reason as in the sort test: the dialog blocks until its
    // close button is pressed here.
    QTimer::singleShot(0, [&look] {
        auto* d = qobject_cast<dSortOrderChg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        look(QStringLiteral("sort dialog"));
        d->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    });
    screen->ctl<QPushButton>(QStringLiteral("pbSort"))->click();
    look(QStringLiteral("after the sort"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("print dialog during the run"), QStringLiteral("after the print"),
                                 QStringLiteral("sort dialog during the run"), QStringLiteral("after the sort")}));
}

TEST_F(AdvPrintCommand, TheSearchResetRemovesTheSearchItemsAndTheQuickSearchRows) {
    open();
    const QString items = AppEnv::nativePath(IEstSrch::SearchItemsFileFor(screen.data()));
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    // Each QFile is closed by its destructor at the end of the turn, so no open handle stands in
    // the way when the reset deletes the files.
    for (const QString& path : {items, grid}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("x");
    }
    screen->ctl<QPushButton>(QStringLiteral("pbReset"))->click();
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(grid));
}

// 検索 hands the screen's place to the preview's entry as every window keeps its place:
// the frame's corner (where move() puts it) and the inside's size.
void expectTheSearchHandsOverThePlace(fAdvPrint* screen) {
    screen->resize(1000, 720);
    screen->move(40, 30);
    QApplication::processEvents();
    // A precondition for the rest: if the window did not end up where it was put, the corner
    // compared below would mean nothing.
    ASSERT_EQ(screen->pos(), QPoint(40, 30));
    // Entry 22 is blanked so that the values read afterwards must come from this click.
    WindowStateTable[22] = WindowPlacement{};
    QTest::mouseClick(screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 3), Qt::LeftButton);
    const int m = TwipsPerPixel;
    // The table holds twips, so pixels are multiplied: a left edge of 40 pixels is stored as 40 *
    // m. Left and Top come from pos(), which includes the frame; Width and Height come from
    // width() and height(), which leave it out.
    EXPECT_EQ(WindowStateTable[22].Left, 40 * m);
    EXPECT_EQ(WindowStateTable[22].Top, 30 * m);
    EXPECT_EQ(WindowStateTable[22].Width, screen->width() * m);
    EXPECT_EQ(WindowStateTable[22].Height, screen->height() * m);
    // The click opened the search window; it is closed here so that it does not outlive the check.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fEstSrchEx" && w->isVisible())
            w->close();
    QApplication::processEvents();
}

TEST_F(AdvPrintCommand, TheSearchLeavesTheScreensPlaceToThePreviewWindow) {
    open();
    expectTheSearchHandsOverThePlace(screen);
}

TEST_F(AdvPrintCommand, UnderAWindowManagerTheSearchLeavesTheFramesCornerToThePreviewWindow) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    open();
    // Until the window manager has added its frame, the frame's corner and the inside's corner
    // cannot be told apart, so the check has to wait.
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(screen));
    expectTheSearchHandsOverThePlace(screen);
}
