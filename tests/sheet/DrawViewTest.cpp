// The sheet viewer as the registry opens it: modeless for styles 3 and 4, its caption,
// the validity date as the search settings ask, and in front when asked to stay on top.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "sheet/dDrawView.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"

namespace {

TEST(DrawView, OpensModelessWithTheRequestedSheet) {
    TempAppFolder folder;
    QDir().mkpath(folder.path(QStringLiteral("system")));
    const QString settings = AppFolder() + QStringLiteral("system\\SysDat.ini");
    IniFile::writeString(AppEnv::nativePath(settings), u"SrchSetting-0", u"ForceNotDeadline", QStringLiteral("0"));
    dDrawView::registerWindow();
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{},
                                     dDrawViewRequest{.DispCode = QStringLiteral("A-12"), .Number = 12,
                                                      .DeadlineDate = QStringLiteral("2016/07/05"),
                                                      .SearchSettingFile = settings, .Style = 3, .StayOnTop = true},
                                     opened));
    auto* view = qobject_cast<dDrawView*>(opened);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isModal());
    EXPECT_TRUE(view->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(view->windowTitle(), QString::fromUtf16(u"図面表示 - A-12"));
    EXPECT_FALSE(view->DeadlineShown());
    const QString summary = view->findChild<QLabel*>(QStringLiteral("labSummary"))->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("12")));
    EXPECT_FALSE(summary.contains(QStringLiteral("2016/07/05")));

    // One shared window: the next request reuses it.
    IniFile::clearCache();
    IniFile::writeString(AppEnv::nativePath(settings), u"SrchSetting-0", u"ForceNotDeadline", QStringLiteral("1"));
    QWidget* again = nullptr;
    WindowRegistry::open(FeatureRequest{}, dDrawViewRequest{.Number = 13, .DeadlineDate = QStringLiteral("2016/07/05"),
                                                            .SearchSettingFile = settings, .Style = 4},
                         again);
    EXPECT_EQ(again, opened);
    EXPECT_TRUE(view->DeadlineShown());
    EXPECT_FALSE(view->windowFlags() & Qt::WindowStaysOnTopHint);
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dDrawView::loaded(), nullptr);
    WindowRegistry::unregisterFactory(QStringLiteral("dDrawView"));
    IniFile::clearCache();
}

} // namespace
