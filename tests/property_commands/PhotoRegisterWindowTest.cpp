// The property register's 画像表示 opens the photo register itself (its registered
// factory): the register waits disabled and comes back when the photo register closes;
// the register's unload takes its photo register and the menu's shared windows along.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QListWidget>
#include <QPushButton>

#include "CommandsFixture.h"
#include "core/shellkt/mShellKt_forms.h"
#include "image/viewer/dImageViewEx.h"
#include "photo/fPictMast.h"
#include "property/search/fEstSrchEx.h"
#include "sheet/dDrawView.h"
#include "support/ClickGestures.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WindowRegistry.h"

namespace {

class PhotoRegisterWindowTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        fPictMast::registerWindow();
    }
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"fPictMast"_qs);
        CommandsTest::TearDown();
    }
};

TEST_F(PhotoRegisterWindowTest, TheRegisterWaitsDisabledWhileThePhotoRegisterShows) {
    fEstMastEx* w = openOn(501);
    w->ctl<QPushButton>(u"pbThumsList"_qs)->click();
    auto* photo = fPictMast::instanceFor(w);
    ASSERT_TRUE(photo->isVisible());
    EXPECT_EQ(photo->windowTitle(), u"画像編集マスタ　【 501番の画像一覧 】"_qs);
    EXPECT_EQ(photo->Request().Thums_Esthwnd.data(), w);
    EXPECT_FALSE(w->isEnabled());
    photo->close();
    EXPECT_FALSE(photo->isVisible());
    EXPECT_TRUE(w->isEnabled());
    // Opened again: the same window.
    w->ctl<QPushButton>(u"pbThumsList"_qs)->click();
    EXPECT_EQ(fPictMast::instanceFor(w), photo);
    EXPECT_TRUE(photo->isVisible());
    photo->close();
    EXPECT_TRUE(w->isEnabled());
}

// While the photo register shows, the disabled register takes no mouse input: a click on
// a feature ticks nothing, a click on a picture box opens no picture dialog (whose closing
// would enable the register), a right press pops up no menu, a double click on the status
// bar counts nothing.
TEST_F(PhotoRegisterWindowTest, TheWaitingRegisterTakesNoMouseInput) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->ShowSingle(501, false, nullptr);
    QApplication::processEvents();
    w->ctl<QPushButton>(u"pbThumsList"_qs)->click();
    auto* photo = fPictMast::instanceFor(w);
    ASSERT_TRUE(photo != nullptr && photo->isVisible());
    ASSERT_FALSE(w->isEnabled());
    auto* features = w->ctl<FlexGrid>(u"fgSyumoku"_qs);
    const QString code = w->ofgSyumoku->CheckCode();
    const QPoint feature = features->visualRect(features->gridModel()->index(0, 2)).center();
    QLabel* picture = w->ctl<QLabel>(u"picGazou"_qs, 4);
    auto* menu = w->ctl<QMenu>(u"mnuGazou"_qs);
    QLabel* count = w->statusBar()->findChild<QLabel*>(u"COUNT"_qs);
    ASSERT_NE(count, nullptr);
    count->setText(u"--"_qs);
    const struct {
        const char* gesture;
        std::function<void()> perform;
    } cases[] = {
        {"a click on a feature", [&] { QTest::mouseClick(features->viewport(), Qt::LeftButton, {}, feature); }},
        {"a double click on a feature", [&] { doubleClick(features->viewport(), Qt::LeftButton, feature); }},
        {"a click on a picture box", [&] { QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"a right press on a picture box", [&] { QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(5, 5)); }},
        {"a double click on the status bar", [&] { doubleClick(w->statusBar(), Qt::LeftButton, QPoint(2, 2)); }},
        {"a double click on a panel of the bar", [&] { doubleClick(count, Qt::LeftButton, QPoint(2, 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        c.perform();
        QApplication::processEvents();
        EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(photo->isVisible());
        EXPECT_EQ(w->ofgSyumoku->CheckCode(), code);
        EXPECT_FALSE(menu != nullptr && menu->isVisible());
        EXPECT_EQ(count->text(), u"--"_qs);
    }
    photo->close();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(PhotoRegisterWindowTest, TheRegistersWindowsGoWhenItUnloads) {
    const auto flush = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // a register of one property takes its own photo register along
    fEstMastEx* w = openOn(501);
    w->ctl<QPushButton>(u"pbThumsList"_qs)->click();
    const QPointer<fPictMast> photo = fPictMast::instanceFor(w);
    ASSERT_TRUE(photo && photo->isVisible());
    const QPointer<QWidget> search = &fEstSrchEx::instance();  // the menu's register's, not this one's
    w->close();
    flush();
    EXPECT_TRUE(photo.isNull());
    EXPECT_FALSE(search.isNull());

    // the menu's register takes the shared search dialog and viewers too
    fEstMastEx* menu = fEstMastEx::openFromMenu(0);
    QApplication::processEvents();
    const QPointer<QWidget> sheet = &dDrawView::instance();
    const QPointer<QWidget> viewer = &dImageViewEx::instance();
    menu->close();
    flush();
    EXPECT_TRUE(search.isNull());
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(viewer.isNull());
    for (const QString& name : {u"fEstSrchEx"_qs, u"dDrawView"_qs, u"dImageViewEx"_qs, u"fPictMast"_qs})
        EXPECT_FALSE(mShellKt::IsFormLoaded(name)) << name.toStdString();
}

} // namespace
