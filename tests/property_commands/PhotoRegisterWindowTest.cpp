// The property register's 画像表示 opens the photo register itself (its registered
// factory): the register waits disabled and comes back when the photo register closes.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "CommandsFixture.h"
#include "photo/fPictMast.h"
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

} // namespace
