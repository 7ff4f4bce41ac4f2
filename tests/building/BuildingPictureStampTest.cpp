// The image dialog opened from the building register's photo boxes marks the building
// changed through the real register when it saves or deletes a picture.

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "BuildingFixture.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "image/viewer/dImageViewEx.h"

namespace {

// Each test opens building 7, writes a small JPEG where the register looks for the photo of one
// slot, and clicks that slot's photo box. A hook set before the click receives the dialog as it is
// shown and sends it one toolbar command. The row of building 8 is compared as well, to show that
// the mark reaches the shown building alone.
class BuildingPictureStampTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        dImageViewEx::registerWindow();
        // All rows start unmarked with an old time, so a 1 or a newer time found later comes from
        // the test's own steps.
        db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=0, 更新日時='2020/01/01 00:00:00'"));
    }
    void TearDown() override {
        // The hook captures a local variable of the test by reference, so it must not outlive the
        // test.
        dImageViewEx::setShownHook({});
        WindowRegistry::unregisterFactory(u"dImageViewEx"_qs);
        BuildingTest::TearDown();
    }
    fTouMast* openOn(qint64 touNo) {
        fTouMast* t = fTouMast::instance(true);
        qint64 bukken = 0, tou = touNo;
        t->SubLoad(nullptr, bukken, tou, 0, QString());
        w = t;
        return t;
    }
    QString photo(int slot) const {
        // Slots count from 4 and the flags from 0, so slot 5 reads flag 1. The window must be open
        // already, because the flag comes from w.
        return AppEnv::nativePath(mShellKt::GetTouPicturePath(7, slot, w->PhotoHpFlagsLoaded[std::size_t(slot - 4)]));
    }
    void writePhoto(int slot) {
        const QString path = photo(slot);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "JPG"));
    }
    QStringList marks() { return rows(u"SELECT 棟番号, 棟情報更新, 更新日時 FROM 棟マスタ ORDER BY 棟番号"_qs); }
};

TEST_F(BuildingPictureStampTest, DeletingAPhotoInTheDialogMarksTheBuilding) {
    openOn(7);
    writePhoto(4);
    bool ran = false;
    dImageViewEx::setShownHook([&ran](dImageViewEx& d) {
        ran = true;
        d.ToolbarCommand(u"ID_Delete"_qs);
    });
    w->picGazou_Click(4);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(QFileInfo::exists(photo(4)));
    EXPECT_EQ(marks(), (QStringList{u"7|1|2026/06/14 10:00:00"_qs, u"8|0|2020/01/01 00:00:00"_qs}));
}

TEST_F(BuildingPictureStampTest, SavingAPhotoInTheDialogMarksTheBuilding) {
    openOn(7);
    writePhoto(5);
    bool ran = false;
    dImageViewEx::setShownHook([&ran](dImageViewEx& d) {
        ran = true;
        d.ToolbarCommand(u"ID_Save"_qs);
    });
    w->picGazou_Click(5);
    ASSERT_TRUE(ran);
    EXPECT_EQ(marks(), (QStringList{u"7|1|2026/06/14 10:00:00"_qs, u"8|0|2020/01/01 00:00:00"_qs}));
}

} // namespace
