// The property register's 画像表示 opens the photo register itself (its registered
// factory): the register waits disabled and comes back when the photo register closes;
// the register's unload takes its photo register and the menu's shared windows along.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "CommandsFixture.h"
#include "core/shellkt/mShellKt_forms.h"
#include "image/viewer/dImageViewEx.h"
#include "photo/fPictMast.h"
#include "property/search/fEstSrchEx.h"
#include "sheet/dDrawView.h"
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
