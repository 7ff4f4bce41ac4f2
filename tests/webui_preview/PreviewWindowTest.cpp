// The design preview window: placement remembered for the run, page and caption per
// showing, the least-size jump, navigation failures, the registry entry and the text view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QTextBrowser>
#include <QUrl>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "webui/fPreviewPageCTRequest.h"
#include "ui/pageview/PageViews.h"
#include "webui/preview/fPreviewPageCT.h"

namespace {

// Stands in for the browser: records what it is asked and refuses the paths it is told to.
struct ViewLog {
    // Holds only the pages that were accepted, as file URLs: navigate() throws before it appends,
    // so a refused page never shows up here.
    QStringList urls;
    QList<bool> silent;
    // Compared as plain strings with the path navigate() receives, so an entry has to be spelled
    // exactly as the path given to preview().
    QStringList refused;
};

// The log is held by reference and belongs to the fixture, so what a view recorded can still be
// read after its window has destroyed it. The log has to outlive every view made on it.
class SpyView final : public IPageView {
public:
    explicit SpyView(ViewLog& log) : m_log(log), m_widget(new QWidget) {}
    // Once the widget sits in a window its parent deletes it, and deleting it here too would free
    // it twice. Only a widget that was never given a parent is freed by the view. The test reads
    // the widget, so the view has to go before that parent does.
    ~SpyView() override {
        if (m_widget && !m_widget->parent())
            delete m_widget;
    }
    QWidget* widget() override { return m_widget; }
    void setSilent(bool s) override { m_log.silent << s; }
    void navigate(const QString& path) override {
        // The number and text come back in the box and the log that
        // NavigationFailureShowsTheErrorAndLogsAWarning checks, so both places change together.
        if (m_log.refused.contains(path))
            throw VbError(-2146697211, QStringLiteral("指定されたリソースが見つかりません。"), QStringLiteral("WebBrowser"));
        m_log.urls << QUrl::fromLocalFile(path).toString();
    }

private:
    ViewLog& m_log;
    QWidget* m_widget;
};

class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the scale at 15 twips to a pixel, so the twips figures in the tests give the same
        // pixels on any screen.
        TwipsPerPixel = 15;
        // The saved placement is static and outlives a window; without the reset a test would open
        // where the one before it closed.
        fPreviewPageCT::resetSavedGeometry();
        // The maker has to be in place before the first window opens. It captures the fixture,
        // which is why TearDown takes it out again.
        fPreviewPageCT::setViewMaker([this] { return std::make_unique<SpyView>(log); });
        fPreviewPageCT::registerWindow();
        // Answers at once, so no box waits for a user, and keeps each request for the checks.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        page1 = folder.path(QStringLiteral("Html/PreviewEnsenList.html"));
        page2 = folder.path(QStringLiteral("Html/kaiin/PreviewEnsenList.html"));
    }
    // Windows are closed first, while the maker, the box handler and the log they may still use
    // are in place; only then are the hooks that point into this fixture removed.
    void TearDown() override {
        closeAll();
        fPreviewPageCT::setViewMaker({});
        MsgBox::setHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("fPreviewPageCT"));
    }
    // What a caller does: the restore flag says whether the window was loaded before.
    fPreviewPageCT* preview(const QString& path, const QString& caption) {
        QWidget* w = nullptr;
        // True when no window is loaded, on a first showing or after a close, which asks for the
        // remembered placement. False while one is open, so its present position and size are left
        // alone.
        const bool restore = !mShellKt::IsFormLoaded(QStringLiteral("fPreviewPageCT"));
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fPreviewPageCTRequest{path, caption, restore}, w));
        return qobject_cast<fPreviewPageCT*>(w);
    }
    // The user closes the window; it is gone once the events have run.
    static void close(fPreviewPageCT* w) {
        w->close();
        // A deferred delete waits for an event loop and none is running here, so the event is
        // delivered by hand. Without it the window would still count as loaded and the next
        // preview() would not ask for a restore.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void closeAll() {
        for (auto& w : TestWindows::topLevel<fPreviewPageCT>())
            if (w)
                w->close();
        // Sent once after the loop, so deferred deletions do not run while the list of windows is
        // being walked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempAppFolder folder;
    ViewLog log;
    QList<MsgBox::Request> boxes;
    QString page1, page2;
};

TEST_F(PreviewWindow, FirstShowingTakesTheTopLeftCornerAndTheDesignSize) {
    fPreviewPageCT* w = preview(page1, QStringLiteral("居住用会員 物件一覧"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    // The design size is in twips: 14760 / 15 = 984 and 9285 / 15 = 619 pixels.
    EXPECT_EQ(w->size(), QSize(14760 / 15, 9285 / 15));
    EXPECT_EQ(w->windowState(), Qt::WindowNoState);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("居住用会員 物件一覧プレビュー"));
    // Comparing whole lists also proves that one showing navigates once and sets silence once.
    EXPECT_EQ(log.urls, QStringList{QUrl::fromLocalFile(page1).toString()});
    EXPECT_EQ(log.silent, QList<bool>{true});
}

TEST_F(PreviewWindow, ShowingAgainWhileOpenReplacesOnlyPageAndCaption) {
    fPreviewPageCT* w = preview(page1, QStringLiteral("居住用 物件一覧"));
    // Neither value matches the first showing's corner or its 984 x 619, so a placement applied
    // again by the second showing would be seen.
    w->move(40, 30);
    w->resize(1100, 700);
    fPreviewPageCT* again = preview(page2, QStringLiteral("事業用 駅別一覧(テナント)"));
    EXPECT_EQ(again, w);
    EXPECT_EQ(TestWindows::topLevel<fPreviewPageCT>().size(), 1);
    EXPECT_EQ(w->pos(), QPoint(40, 30));
    EXPECT_EQ(w->size(), QSize(1100, 700));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("事業用 駅別一覧(テナント)プレビュー"));
    EXPECT_EQ(log.urls.last(), QUrl::fromLocalFile(page2).toString());
}

// Closed in a state, shown again: the state it reopens in, over the last normal rectangle.
TEST_F(PreviewWindow, ReopensByTheStateItWasClosedIn) {
    // The saved state is 0 for normal, 1 for minimised and 2 for maximised. Minimised is the one
    // that does not come back as it was: it is saved as 1 but reopens normal, so the window is not
    // hidden when asked for.
    const struct {
        const char* name;
        Qt::WindowState closedIn;
        int savedState;
        Qt::WindowStates reopensIn;
    } cases[] = {
        {"normal", Qt::WindowNoState, 0, Qt::WindowNoState},
        {"maximised", Qt::WindowMaximized, 2, Qt::WindowMaximized},
        {"minimised", Qt::WindowMinimized, 1, Qt::WindowNoState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with nothing saved; otherwise the state of the case before would decide
        // how the first window opens.
        fPreviewPageCT::resetSavedGeometry();
        // Closed once in the normal state: that rectangle is the one kept.
        fPreviewPageCT* w = preview(page1, QStringLiteral("駐車場 物件一覧"));
        w->move(120, 90);
        w->resize(1000, 640);
        close(w);
        w = preview(page1, QStringLiteral("駐車場 物件一覧"));
        // Only the state changes after the reopening, so the rectangle checked below can only stem
        // from the earlier normal close.
        w->setWindowState(c.closedIn);
        close(w);
        EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("fPreviewPageCT")));
        // A maximised or minimised window keeps the rectangle of the normal close.
        const fPreviewPageCT::SavedGeometry g = fPreviewPageCT::savedGeometry();
        EXPECT_EQ(g.State, c.savedState);
        // The rectangle is saved in twips: 120 and 90 pixels become 1800 and 1350, and 1000 x 640
        // becomes 15000 x 9600.
        EXPECT_EQ(QRect(g.Left, g.Top, g.Width, g.Height), QRect(120 * 15, 90 * 15, 1000 * 15, 640 * 15));

        fPreviewPageCT* back = preview(page1, QStringLiteral("駐車場 物件一覧"));
        EXPECT_EQ(back->windowState(), c.reopensIn);
        // A maximised window takes its size from the screen, so position and size are compared
        // only for the cases that reopen normal.
        if (c.reopensIn == Qt::WindowNoState) {
            EXPECT_EQ(back->pos(), QPoint(120, 90));
            EXPECT_EQ(back->size(), QSize(1000, 640));
        }
        close(back);
    }
}

// Width and height are judged apart: a width under 910 becomes 1000, a height under 400 becomes
// 657, and the other side stays. So 909 x 500 gives 1000 x 500, 600 x 200 gives 1000 x 657, and
// 910 x 400, exactly on both limits, is left as it is.
TEST_F(PreviewWindow, ShrunkBelowTheLeastSizeJumpsToTheFixedSize) {
    const struct {
        QSize shrunk, after;
    } cases[] = {
        {{909, 500}, {1000, 500}},
        {{950, 399}, {950, 657}},
        {{600, 200}, {1000, 657}},
        {{910, 400}, {910, 400}},
    };
    fPreviewPageCT* w = preview(page1, QStringLiteral("居住用 物件詳細"));
    // The sizes are the outer window's, frame included.
    const QSize frame = w->frameGeometry().size() - w->size();
    for (const auto& c : cases) {
        // resize() sets the size without the frame, so the frame is taken off to make the outer
        // size equal the case.
        w->resize(c.shrunk - frame);
        EXPECT_EQ(w->frameGeometry().size(), c.after) << c.shrunk.width() << "x" << c.shrunk.height();
    }
    // Not in the normal state: no jump.
    w->showMinimized();
    // Below both limits: in the normal state this would have jumped to 1000 x 657.
    w->resize(300, 200);
    EXPECT_EQ(w->size(), QSize(300, 200));
}

TEST_F(PreviewWindow, NavigationFailureShowsTheErrorAndLogsAWarning) {
    const QString logPath = folder.path(QStringLiteral("preview.log"));
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    // Only the second page is refused, so the window first opens properly and has a page and
    // caption to keep.
    log.refused << page2;

    fPreviewPageCT* w = preview(page1, QStringLiteral("居住用 物件一覧"));
    // The view throws inside this call. preview() still expects open() to succeed, so the window
    // has to handle the error itself and not let it reach the caller.
    preview(page2, QStringLiteral("居住用 物件詳細"));
    Logger().setAllowOutput(false);

    // Stops the test here if there is no box, since the next lines index the list.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt,
              QStringLiteral("ErrNumber：-2146697211\r\nErrDescription：指定されたリソースが見つかりません。"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKOnly | MsgBox::vbCritical);
    EXPECT_EQ(boxes[0].title, QString());
    // What it had reached stays: the last page, its caption.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("居住用 物件一覧プレビュー"));
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in code page 932; read as UTF-8 its Japanese words would not match.
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】FormShow"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-2146697211"))) << text.toStdString();
}

// The program's own text view: a Shift_JIS page shown with its text, pictures and
// links found beside the file; a missing file refused with error 53.
TEST(PreviewTextView, ShowsAShiftJisPageAndRefusesAMissingFile) {
    TempAppFolder folder;
    const QString path = folder.path(QStringLiteral("Html/kaiin/PreviewEnsenList.html"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are in the encoding the page declares, so the text check below passes only if the
    // view decodes by it.
    f.write(TextCodec::toCp932(QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"></head>"
        "<body><p>駅別一覧 XXXXX駅</p><img src=\"../option/PreviewDummy.png\"></body></html>")));
    f.close();

    auto view = PreviewViews::makeTextPageView({.source = QStringLiteral("fPreviewPageCT")});
    view->navigate(path);
    auto* browser = qobject_cast<QTextBrowser*>(view->widget());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->objectName(), QStringLiteral("wbPreview"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("駅別一覧 XXXXX駅")));
    // From Html/kaiin the ".." leads to Html, giving Html/option/PreviewDummy.png. Only the
    // address is checked; the picture is never created.
    EXPECT_EQ(browser->document()->baseUrl().resolved(QUrl(QStringLiteral("../option/PreviewDummy.png"))),
              QUrl::fromLocalFile(folder.path(QStringLiteral("Html/option/PreviewDummy.png"))));

    try {
        view->navigate(folder.path(QStringLiteral("Html/none.html")));
        ADD_FAILURE() << "a missing page was shown";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    // The refused navigation leaves the page shown before it in place.
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("駅別一覧")));
}

// The embedded browser, where it starts: a page whose script fails and then calls alert
// loads without any dialog, and the script error is logged as a warning.
TEST(PreviewBrowserView, PageWithAScriptErrorLoadsWithoutADialog) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Chromium takes its flags when the engine starts, so both variables are set before the view
    // is made.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    auto view = PreviewViews::makeBrowserPageView({.source = QStringLiteral("fPreviewPageCT")});
    if (!view)
        GTEST_SKIP() << "built without the embedded browser";
    TempAppFolder folder;
    const QString logPath = folder.path(QStringLiteral("browser.log"));
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    const QString path = folder.path(QStringLiteral("Html/PreviewShousai.html"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TextCodec::toCp932(QStringLiteral(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"><title>物件詳細</title>"
        "<script>window.onload = function () { alert('表示'); confirm('確認'); prompt('入力'); };</script></head>"
        "<body><p>物件詳細</p><script>notDefinedAnywhere();</script></body></html>")));
    f.close();

    QWidget* widget = view->widget();
    ASSERT_STREQ(widget->metaObject()->className(), "QWebEngineView");
    widget->resize(640, 480);
    widget->show();
    QStringList dialogs;
    // A script dialog would block in an event loop of its own. The timer keeps firing in that
    // loop, notes the dialog's title and closes it, so a failure is reported and the test does not
    // hang.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogs << modal->windowTitle();
            modal->close();
        }
    });
    watch.start(20);
    // The view's loadFinished(bool) ends the wait; its header is the browser's own.
    QEventLoop loop;
    bool finished = false;
    auto* probe = new QObject(widget);
    // With the signal's class known only by name, a lambda cannot be connected to it. The probe's
    // deleteLater() slot is connected instead, and its destruction sets the flag, which tells a
    // real end of loading from the timeout.
    QObject::connect(widget, SIGNAL(loadFinished(bool)), probe, SLOT(deleteLater()));
    QObject::connect(widget, SIGNAL(loadFinished(bool)), &loop, SLOT(quit()));
    QObject::connect(probe, &QObject::destroyed, [&] { finished = true; });
    // Gives up after 20 seconds. With the loop as its context the timer cannot call a loop that is
    // already gone.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    view->setSilent(true);
    view->navigate(path);
    loop.exec();
    // The page's onload runs right after the load; give it the time to call its dialogs.
    QElapsedTimer after;
    after.start();
    // Events are handled in slices of at most 50 ms, which also keeps the watch timer firing while
    // the onload dialogs are due.
    while (after.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Logger().setAllowOutput(false);
    widget->hide();
    if (!finished)
        GTEST_SKIP() << "the embedded browser did not start here";
    EXPECT_EQ(widget->property("title").toString(), QStringLiteral("物件詳細"));
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u',').toStdString();
    QFile logFile(logPath);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(logFile.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】fPreviewPageCT: ")) && text.contains(QStringLiteral("notDefinedAnywhere")))
        << text.toStdString();
}

} // namespace
