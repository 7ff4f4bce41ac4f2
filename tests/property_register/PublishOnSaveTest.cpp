// The website switch of a saved property whose photo is not published, from a new data
// folder through the real register: the answer to the question about the pictures and
// one 登録 store the property and its photo as published.
#include "firstday/FirstDayFixture.h"

namespace {

// A property saved without the website switch, then a photo dropped on the first photo
// box and stored by the image viewer's 保存 (not published); the register shows it.
class PublishOnSave : public FirstDay {
protected:
    void savedWithAnUnpublishedPhoto(fEstMastEx*& reg, QString& no) {
        ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
        ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        no = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='グリーンハイツ'"));
        ASSERT_NE(no, QStringLiteral("(none)")) << "the property was not saved: " << boxes.join(u'/').toStdString();
        doubleClickRow(reg->listGrid(), QStringLiteral("物件番号"), no);
        ASSERT_EQ(reg->GetBukkenNo(), no.toInt());
        reg->tmrInterval_Timer();
        const QString photo = folder.path(QStringLiteral("photo.jpg"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(photo, "JPG"));
        const auto viewer = whenModal<dImageViewEx>([](dImageViewEx* v) { v->tool(QStringLiteral("ID_Save"))->trigger(); });
        dropFile(reg->ctl<QLabel>(QStringLiteral("picGazou"), 4), photo);
        ASSERT_EQ(one(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=") + no), QStringLiteral("0"))
            << "the photo was not stored unpublished: " << boxes.join(u'/').toStdString();
        reg->tmrInterval_Timer();
    }
    bool photoFile(const QString& no, PublishFlag flag) {
        return QFileInfo::exists(AppEnv::nativePath(ImageObject().ImagePath(no.toInt(), 4, 0, flag, 0)));
    }
};

TEST_F(PublishOnSave, PublishingAPropertyWithAnUnpublishedPhotoIsSavedByOneSave) {
    fEstMastEx* reg = nullptr;
    QString no;
    ASSERT_NO_FATAL_FAILURE(savedWithAnUnpublishedPhoto(reg, no));

    // ＨＰ公開 pressed, はい to publishing all pictures, one 登録.
    boxes.clear();
    answers = {MsgBox::vbYes};
    reg->ctl<QToolButton>(QStringLiteral("rbnHpUp"))->click();
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
    EXPECT_EQ(boxes.filter(QStringLiteral("全ての画像を公開に設定しますか？")).size(), 1) << boxes.join(u'/').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT HP公開 FROM T_取扱物件 WHERE 物件番号=") + no), QStringLiteral("True"))
        << boxes.join(u'/').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=") + no), QStringLiteral("1"))
        << boxes.join(u'/').toStdString();
    EXPECT_TRUE(photoFile(no, PublishFlag::Yes)) << "the published photo's file is not where the website takes it";
}

// A photo's publish ribbon toggled, 編集 pressed once more (the state stays), then one
// 登録: the flag and the photo's file move together.
TEST_F(PublishOnSave, ARibbonToggledBeforeEditIsPressedAgainMovesThePhotoOnSave) {
    fEstMastEx* reg = nullptr;
    QString no;
    ASSERT_NO_FATAL_FAILURE(savedWithAnUnpublishedPhoto(reg, no));
    const auto file = [&](PublishFlag flag) { return photoFile(no, flag); };
    ASSERT_TRUE(file(PublishFlag::No));

    boxes.clear();
    reg->ctl<QToolButton>(QStringLiteral("spHP(4)"))->click();
    ASSERT_TRUE(reg->PhotoFlags[0].publish);
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(1)"))->click();
    EXPECT_EQ(reg->CheckModified(2), -1) << "the toggle is no longer seen as a change";
    reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
    EXPECT_EQ(one(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=") + no), QStringLiteral("1"))
        << boxes.join(u'/').toStdString();
    EXPECT_TRUE(file(PublishFlag::Yes)) << "the published photo's file is not where the website takes it";
    EXPECT_FALSE(file(PublishFlag::No));
}

} // namespace
