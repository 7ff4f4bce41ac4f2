// The page engine of the preview views: the flag a root process needs, a real engine
// started under it, and the message a view shows when its page process ends.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <unistd.h>

#include "ui/pageview/PageViews.h"

namespace {

TEST(PageEngineFlags, RootGetsNoSandboxOnceAndOthersKeepTheirFlags) {
    const struct {
        const char* current;
        bool root;
        const char* flags;
    } cases[] = {
        {"", true, "--no-sandbox"},
        {"--disable-gpu", true, "--disable-gpu --no-sandbox"},
        {"--no-sandbox --disable-gpu", true, "--no-sandbox --disable-gpu"},
        {"", false, ""},
        {"--disable-gpu", false, "--disable-gpu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewViews::engineFlags(QString::fromLatin1(c.current), c.root), QString::fromLatin1(c.flags))
            << c.current << " root " << c.root;
}

// Waits for the view's title to become the text; false when it never does.
bool titleBecomes(QWidget* view, const QString& text) {
    QSignalSpy titles(view, SIGNAL(titleChanged(QString)));
    for (int i = 0; i < 60 && view->property("title").toString() != text; ++i)
        titles.wait(1000);
    return view->property("title").toString() == text;
}

// The engine itself, as the program starts it (as root it refuses to start without
// its flag and would end this process).
TEST(PageEngine, StartsAsRootAndAnEndedPageProcessLeavesTheMessage) {
    if (geteuid() != 0)
        GTEST_SKIP() << "the flag is for a process that runs as root";
    std::unique_ptr<IPageView> view = PreviewViews::makeBrowserPageView({.source = QStringLiteral("fPreviewPageCT")});
    if (!view)
        GTEST_SKIP() << "built without the embedded browser";
    EXPECT_TRUE(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox"));
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><meta charset=\"utf-8\"><title>preview</title></head><body>x</body></html>");
    f.close();
    view->widget()->resize(200, 100);
    view->widget()->show();
    view->navigate(page);
    ASSERT_TRUE(titleBecomes(view->widget(), QStringLiteral("preview")));

    // A page process killed under the view: the view says so, and this process goes on.
    view->widget()->setProperty("url", QUrl(QStringLiteral("chrome://kill")));
    EXPECT_TRUE(titleBecomes(view->widget(), PreviewViews::engineFailureText()));
}

} // namespace
