// The image strip of the register: the publish flag tables and their slot lists, the
// strip's drawing and refresh, the owner calls of the editors, the floor-plan program
// hand-off and the media folders.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

#include "core/config/ConfigSetting.h"
#include "CommandsFixture.h"
#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "core/os/cRegistry.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "support/PlanProgramStub.h"

namespace {

// Works on property 501 with publish option 0, so its pictures are published and open to everybody
// unless a test stores rows that say otherwise.
class StripTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // Runs after the base SetUp has created the row and before any window is opened, as the
        // option is read on loading.
        exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
        // The file name scheme belongs to an object shared by the tests. PlanTest switches it to 0
        // and puts -1 back afterwards.
        ImageObject().setSymbolIndex(-1);
    }
    // The picture of a slot where the window's loaded flags put it (published, public).
    QString imageFile(int slot, int no = 501) {
        return AppEnv::nativePath(ImageObject().ImagePath(no, slot, 0, PublishFlag::Yes, 0));
    }
    // Writes a small but real JPEG, so that decoding works. The folder is created first because
    // QImage::save does not create it.
    void writeImage(int slot, QColor colour = Qt::red, int no = 501) {
        const QString path = imageFile(slot, no);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
    }
    // Kind 1 is a floor plan and kind 2 a photo; the order counts from 1 within the kind. The last
    // two values are the website flag and the members-only flag.
    void addImageRow(int no, int kind, int order, int publish, int member) {
        exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?,?,?,?,?)",
             {no, kind, order, publish, member});
    }
    static QLabel* pic(fEstMastEx* w, int i) { return w->ctl<QLabel>(u"picGazou"_qs, i); }
    static QString caption(fEstMastEx* w, int i) { return pic(w, i)->property("Caption").toString(); }
    // Whether the caption corner of a box holds the colour.
    static bool captionHas(fEstMastEx* w, int i, QColor colour) {
        // Looks for an exact colour match in the top left 60 by 24 pixels, where the caption is
        // drawn. One matching pixel is enough. A box without a pixmap gives an image of height 0
        // and therefore false.
        const QImage image = pic(w, i)->pixmap().toImage();
        for (int y = 0; y < std::min(24, image.height()); ++y)
            for (int x = 0; x < std::min(60, image.width()); ++x)
                if (QColor(image.pixel(x, y)) == colour)
                    return true;
        return false;
    }
    static QString bits(const std::vector<bool>& list) {
        QString s;
        for (bool b : list)
            s += b ? u'1' : u'0';
        return s;
    }
    // For the member flags, which are numbers and not bools. The result has one character per slot
    // only while each value is a single digit.
    static QString bits(const std::vector<qint32>& list) {
        QString s;
        for (qint32 b : list)
            s += QString::number(b);
        return s;
    }
};

// ---- flag tables ----

TEST_F(StripTest, FlagTablesFollowTheDefaultsAndTheStoredRows) {
    // photos 1-5 and from the 21st on published by default, 6-20 not
    for (size_t k = 0; k < 21; ++k)
        ConfigSetting.Default_ImageHP[k] = k < 5 || k == 20;
    addImageRow(501, 2, 1, 0, 0);  // photo 1 withdrawn
    addImageRow(501, 2, 7, 1, 1);  // photo 7 published, members only
    addImageRow(501, 2, 23, 1, 0); // photo 23: a fifth row
    addImageRow(501, 1, 6, 1, 1);  // a stray floor plan is passed over
    addImageRow(501, 0, 1, 1, 1);  // source sheet, sheet and map carry no flags
    addImageRow(501, 3, 1, 1, 1);
    addImageRow(501, 4, 1, 1, 1);
    // The log goes to a temporary folder, at a level that lets warnings through, to prove that the
    // stray floor plan is reported and not dropped silently.
    QTemporaryDir logs;
    Logger().setOutputPath(logs.filePath(u"log.txt"_qs));
    Logger().setOutputLevel(cLogger2::Warn);
    Logger().setAllowOutput(true);
    fEstMastEx* w = openOn(501);
    // Switched off before the checks: the logger is shared, and a failed ASSERT below would
    // otherwise leave it writing.
    Logger().setAllowOutput(false);

    // A row holds five photos and there are at least four rows. Photo 23 needs the fifth, which
    // covers photos 21 to 25.
    EXPECT_EQ(w->PhotoRows(), 5);
    const QString upload = bits(w->GetKoukaiFlagsOld());
    const QString member = bits(w->GetGazouKoukaiFlagsOld());
    // Thirteen fixed slots (0 to 12) and five for each of the four further photo rows: 13 + 20 =
    // 33. The positions below can only be read with this length.
    ASSERT_EQ(upload.size(), 33); // slots 0 .. 12 + 5 * 4
    // slot: 0 1 2 3 | 4-8 | 9 10 11 12 | 13-17 (photos 6-10) ... 28-32 (photos 21-25)
    EXPECT_EQ(upload, u"011001111011101000000000000011111"_qs);
    // The only member flag is position 14: photo 6 starts at slot 13, so photo 7 is slot 14. The
    // stray rows of the kinds 0, 3 and 4 leave no trace, although they were stored with 1 and 1.
    EXPECT_EQ(member, u"000000000000001000000000000000000"_qs);
    // Right after loading, the current flags equal the ones kept for comparison; they part only
    // when a ribbon is changed.
    EXPECT_EQ(bits(w->GetKoukaiFlags()), upload);
    EXPECT_TRUE(w->GetKoukaiFlags()[14]); // photo 7
    QFile log(logs.filePath(u"log.txt"_qs));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is written in code page 932 and has to be decoded before it can be searched. The
    // text names the order 6 of the floor plan that was passed over.
    EXPECT_TRUE(TextCodec::fromCp932(log.readAll()).contains(u"間取の表示順 6"));
}

// One publish option with the flags it leads to. Slots 0, 3 and 9 are 0 in both lists because they
// carry no image flags.
struct OptionCase {
    const char* name;
    int option;
    const char16_t* upload; // slots 0-12
    const char16_t* member;
};

class Options : public StripTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(Options, SetTheStartingFlags) {
    const OptionCase& c = GetParam();
    // Replaces the option 0 set by the fixture; this must happen before the window loads the
    // flags.
    exec(u"UPDATE T_取扱物件 SET 公開オプション=? WHERE 物件番号=501", {c.option});
    fEstMastEx* w = openOn(501);
    // Only the thirteen fixed slots are compared; the later photo rows are covered by the flag
    // table test.
    EXPECT_EQ(bits(w->GetKoukaiFlagsOld()).left(13), QString::fromUtf16(c.upload));
    EXPECT_EQ(bits(w->GetGazouKoukaiFlagsOld()).left(13), QString::fromUtf16(c.member));
}

// In the strings, positions 1, 2, 11 and 12 are floor plans, 4 to 8 photos and 10 the movie.
// Option 2 publishes the same slots as option 0 but for members only, so both lists are equal.
INSTANTIATE_TEST_SUITE_P(
    Table, Options,
    ::testing::Values(OptionCase{"General", 0, u"0110111110111", u"0000000000000"},
                      OptionCase{"Members", 2, u"0110111110111", u"0110111110111"},
                      // rough: plans and photos withdrawn, the movie keeps its default
                      OptionCase{"Rough", 3, u"0000000000100", u"0000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the strip ----

TEST_F(StripTest, CaptionsShowWhichSlotsHoldAFile) {
    // Files for photos 1 and 2 only, so that photo 3 serves as the box without a picture.
    writeImage(4);
    writeImage(5);
    fEstMastEx* w = openOn(501);
    // The strip is drawn on the timer tick. Calling the handler directly draws it at once, without
    // waiting for the timer.
    w->tmrInterval_Timer();
    EXPECT_EQ(caption(w, 4), u"写真1"_qs);
    EXPECT_EQ(caption(w, 5), u"写真2"_qs);
    EXPECT_EQ(caption(w, 6), u"写真3"_qs);
    // The caption is green when the slot holds a file and yellow when it does not. The opposite
    // colour is checked too, since a box showing both would pass a single check.
    EXPECT_TRUE(captionHas(w, 5, QColor(0, 255, 0)));
    EXPECT_FALSE(captionHas(w, 5, QColor(255, 255, 0)));
    EXPECT_TRUE(captionHas(w, 6, QColor(255, 255, 0)));
    EXPECT_FALSE(captionHas(w, 6, QColor(0, 255, 0)));
    // The tag remembers the file that was drawn. It stays empty for a slot without a file, so that
    // a file arriving later is noticed.
    EXPECT_FALSE(VbControl::tag(pic(w, 5)).isEmpty());
    EXPECT_TRUE(VbControl::tag(pic(w, 6)).isEmpty());
    EXPECT_EQ(caption(w, 1), u"間取1"_qs);

    // the next photo page: 6 to 10, drawn again
    w->ctl<QPushButton>(u"pbPicSlide"_qs, 0)->click();
    // Turning the page only changes what the boxes stand for; the next tick draws them. Box 4 is
    // now photo 6, which has no file and so must have lost its green caption.
    w->tmrInterval_Timer();
    EXPECT_EQ(caption(w, 4), u"写真6"_qs);
    EXPECT_EQ(caption(w, 8), u"写真10"_qs);
    EXPECT_TRUE(captionHas(w, 4, QColor(255, 255, 0)));
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbPicSlide"_qs, 1)->isEnabled());
}

// A property of type 2 names its floor-plan boxes 図 instead of 間取; slots and files stay the same.
TEST_F(StripTest, ParkingFloorPlansAreFigures) {
    exec(u"UPDATE T_取扱物件 SET 種別=2 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    EXPECT_EQ(caption(w, 1), u"図1"_qs);
    EXPECT_EQ(caption(w, 2), u"図2"_qs);
}

// The form is loaded without any property. Both caption colours have to be missing: yellow would
// mean an empty slot of an existing property, which is something else.
TEST_F(StripTest, WithoutAPropertyEveryBoxIsBlankAndDisabled) {
    auto* w = new fEstMastEx;
    w->Form_Load();
    w->tmrInterval_Timer();
    for (int i = 0; i <= 10; ++i) {
        EXPECT_FALSE(pic(w, i)->isEnabled()) << i;
        EXPECT_TRUE(VbControl::tag(pic(w, i)).isEmpty()) << i;
        EXPECT_FALSE(captionHas(w, i, QColor(0, 255, 0))) << i;
        EXPECT_FALSE(captionHas(w, i, QColor(255, 255, 0))) << i;
    }
}

// The tick comes round again and again, so it must not decode files that have not changed.
// StripDraws counts drawings per box and StripDecodes counts decoded files over the whole strip.
TEST_F(StripTest, ATickDrawsOnlyWhatChanged) {
    for (int slot : {0, 1, 4, 5, 9})
        writeImage(slot);
    fEstMastEx* w = openOn(501);
    // Switches from icons to previews, the mode in which files are decoded. The handler is called
    // as well, so the test does not rely on setValue doing so.
    w->ctl<VbCheckBox>(u"chkButtonImage"_qs)->setValue(1);
    w->chkButtonImage_Click();
    w->tmrInterval_Timer();
    const qint64 decoded = w->StripDecodes;
    // One decode for each of the five files; boxes without a file add nothing.
    EXPECT_EQ(decoded, 5);
    // A copy of the counters, not a reference, so it can be compared after further ticks.
    const auto draws = w->StripDraws;
    for (int i = 0; i < 20; ++i)
        w->tmrInterval_Timer();
    EXPECT_EQ(w->StripDecodes, decoded);
    EXPECT_EQ(w->StripDraws, draws);

    // a newer file is drawn again once
    QFile file(imageFile(5));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moved five seconds ahead because the tag holds the time in whole seconds. A file rewritten
    // within the same second would look unchanged.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    w->tmrInterval_Timer();
    // A second tick, to show that the newer time was stored and the box is drawn once, not on
    // every tick from now on.
    w->tmrInterval_Timer();
    EXPECT_EQ(w->StripDraws[5], draws[5] + 1);
    EXPECT_EQ(w->StripDecodes, decoded + 1);

    // icons and previews: every box with a file again; the sheet view: box 3 only
    const auto before = w->StripDraws;
    w->ctl<VbCheckBox>(u"chkButtonImage"_qs)->setValue(0);
    w->chkButtonImage_Click();
    EXPECT_EQ(w->ctl<VbCheckBox>(u"chkButtonImage"_qs)->text(), u"アイコン"_qs);
    // An empty tag is the request to draw again. The switch clears all of them and leaves the
    // drawing to the next tick.
    for (int i = 0; i <= 10; ++i)
        EXPECT_TRUE(VbControl::tag(pic(w, i)).isEmpty()) << i;
    w->tmrInterval_Timer();
    for (int slot : {0, 1, 4, 5, 9})
        EXPECT_EQ(w->StripDraws[size_t(slot)], before[size_t(slot)] + 1) << slot;
    w->tmrInterval_Timer();
    VbControl::setTag(pic(w, 4), u"2000/01/01 00:00:00"_qs); // stale on purpose: the view switch leaves it
    auto* view = w->ctl<QToolButton>(u"rbnDrawView"_qs);
    view->setChecked(true);
    w->rbnDrawView_Click();
    EXPECT_EQ(w->DrawViewMode, 1);
    EXPECT_EQ(view->text(), u"簡易"_qs);
    // The sheet view concerns box 3 only, so only its tag is cleared. The stale tag of box 4 must
    // survive, which shows that the other pictures are not loaded again.
    EXPECT_TRUE(VbControl::tag(pic(w, 3)).isEmpty());
    EXPECT_EQ(VbControl::tag(pic(w, 4)), u"2000/01/01 00:00:00"_qs);
}

// A file with a picture's name but other contents. The tick has to show something for it and still
// reach the boxes after it.
TEST_F(StripTest, AnUndecodableFileShowsItsKindAndTheStripGoesOn) {
    const QString path = imageFile(4);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    writeImage(5);
    fEstMastEx* w = openOn(501);
    w->ctl<VbCheckBox>(u"chkButtonImage"_qs)->setValue(1);
    w->chkButtonImage_Click();
    w->tmrInterval_Timer();
    // The tag is set although decoding failed, so the same broken file is not taken for a new one
    // on every tick.
    EXPECT_FALSE(VbControl::tag(pic(w, 4)).isEmpty());
    EXPECT_FALSE(pic(w, 4)->pixmap().isNull());
    // Box 5 comes after the broken one; its green caption proves that the loop was not left early.
    EXPECT_TRUE(captionHas(w, 5, QColor(0, 255, 0)));
}

// ---- owner calls ----

TEST_F(StripTest, PresenceCodeFollowsTheEditors) {
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='10000000001', 物件情報更新=0 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    // The editors reach the window through this interface, so the call is made the same way here.
    IImageOwner* owner = IImageOwner::of(w);
    ASSERT_NE(owner, nullptr);
    // Slot 30 is photo 23. The presence code has 29 places, and photos after the twentieth share
    // the last one, index 28. The stored code of 11 characters is therefore filled up with zeros
    // to 29, and the log names 28 instead of 30.
    owner->UpdateGazouCode(501, 30, 0, u"1"_qs, u"画像保存"_qs);
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"10000000001000000000000000001"_qs);
    EXPECT_EQ(one(u"SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/14 10:00:00"_qs);
    // The edit date box is kept in step with the row, in the short form.
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate"_qs, 4)->text(), u"26/06/14"_qs);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), u"画像保存|物件マスタ|画像No-28"_qs);

    // the map slot leaves the website mark alone
    exec(u"UPDATE T_取扱物件 SET 物件情報更新=0 WHERE 物件番号=501");
    // Only place 9 is added; the marks set earlier stay. The website mark is reset to 0 just
    // before, so a change caused by the map would be seen.
    owner->UpdateGazouCode(501, 9, 0, u"1"_qs, u"地図保存-W3"_qs);
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"10000000011000000000000000001"_qs);
    EXPECT_EQ(one(u"SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"0"_qs);

    // rebuilt from the image rows
    addImageRow(501, 0, 1, 0, 0);
    addImageRow(501, 2, 1, 1, 0);
    // The last argument asks for a rebuild. The code then comes from the stored rows alone: kind 0
    // sets place 0 and photo 1 sets place 4. The old marks at 9, 10 and 28 have no rows and
    // vanish, and the "0" passed for slot 4 does not override the row.
    owner->UpdateGazouCode(501, 4, 0, u"0"_qs, u"画像移動"_qs, true);
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"10001000000000000000000000000"_qs);
    EXPECT_EQ(one(u"SELECT 画像公開方式 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);
}

// The presence code and the mark of the building belong together: either both are written or
// neither.
TEST_F(StripTest, AFailedBuildingMarkLeavesTheRowAsItWas) {
    exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 棟情報更新) VALUES (7, '青山', 0)");
    exec(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 501)");
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='', 物件情報更新=0 WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    // First without any obstacle, to show that the call does reach the building. The failure below
    // would prove nothing otherwise.
    w->UpdateGazouCode(501, 4, 0, u"1"_qs, u"画像保存"_qs);
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"00001000000000000000000000000"_qs);
    EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_qs), u"1"_qs);

    exec(u"UPDATE 棟マスタ SET 棟情報更新=0");
    {
        // a building table that refuses every change
        sqlite3* raw = nullptr;
        // A second, direct connection to the database file, used only to install the trigger. It
        // is closed before the window writes again.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(AppEnv::nativePath(AppFolder() + u"db\\Q5TavDB.mdb"_qs)).constData(), &raw),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER refuse BEFORE UPDATE ON 棟マスタ BEGIN SELECT RAISE(ABORT, 'locked'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    // The error has to reach the caller, so that the editor learns its picture was not registered.
    EXPECT_THROW(w->UpdateGazouCode(501, 5, 0, u"1"_qs, u"画像保存"_qs), AppError);
    // Place 5 is still 0, so the change of the property row was taken back with the failed
    // building update. The website mark is 1 only because the first call set it.
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"00001000000000000000000000000"_qs);
    EXPECT_EQ(one(u"SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);
    EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=7"_qs), u"0"_qs);
}

// Twenty stored photos fill four rows, and a fifth, empty one is offered for the next photo.
// Removing photo 20 takes that row away while it is being shown.
TEST_F(StripTest, PhotoPagesFollowAddedAndDeletedPhotos) {
    for (int order = 1; order <= 20; ++order)
        addImageRow(501, 2, order, 1, 0);
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->PhotoRows(), 5);
    auto* next = w->ctl<QPushButton>(u"pbPicSlide"_qs, 0);
    // Four steps lead from page 0 to page 4, the last one, where the forward button has to be off.
    for (int p = 0; p < 4; ++p)
        next->click();
    ASSERT_EQ(w->PhotoPage, 4);
    EXPECT_FALSE(next->isEnabled());
    // page 3 holds photo 16 withdrawn for members; the vanished page 4 was public
    w->PhotoFlags[15] = {false, true};
    exec(u"DELETE FROM 画像マスタ WHERE 物件番号=501 AND 種類=2 AND 表示順=20");
    // Slot 27 is photo 20. The row is deleted beforehand because the window counts the stored rows
    // to find the number of pages.
    w->UpdateGazouScroll_Delete(501, 27);
    EXPECT_EQ(w->PhotoRows(), 4);
    // The page shown has gone, so the window has to fall back to the last one left, and tag,
    // buttons and ribbons have to follow.
    EXPECT_EQ(w->PhotoPage, 3);
    EXPECT_EQ(VbControl::tag(next), u"3"_qs);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbPicSlide"_qs, 1)->isEnabled());
    EXPECT_FALSE(w->ctl<QToolButton>(u"spHP"_qs, 4)->isChecked());
    EXPECT_TRUE(w->ctl<QToolButton>(u"spKaiin"_qs, 4)->isChecked());
    // Empty tags make the next tick draw the five photo boxes for the new page.
    for (int i = 4; i <= 8; ++i)
        EXPECT_TRUE(VbControl::tag(pic(w, i)).isEmpty()) << i;
    w->tmrInterval_Timer();
    EXPECT_EQ(caption(w, 4), u"写真16"_qs);

    // adding photo 20 again: a fifth page with the raw defaults of photos after the twentieth
    // (their 21st characters), whatever the publish option made of them
    const auto hp = ConfigSetting.Default_ImageHP;
    const auto kaiin = ConfigSetting.Default_ImageKaiin;
    // The settings are made the opposite of ImageFlagDefault below, so the flags of the new page
    // show which of the two was used. Index 20 is the 21st entry, which applies to all photos
    // after the twentieth.
    ConfigSetting.Default_ImageHP[20] = false;
    ConfigSetting.Default_ImageKaiin[20] = true;
    w->ImageFlagDefault = {true, false};
    w->UpdateGazouScroll_Add(501, 27);
    // The settings are shared with other tests, so they go back before the checks, even if those
    // fail.
    ConfigSetting.Default_ImageHP = hp;
    ConfigSetting.Default_ImageKaiin = kaiin;
    // Index 24 is photo 25, the last of the new fifth page; photo 20 alone is enough to open that
    // page.
    EXPECT_TRUE(w->PhotoFlags[24].member);
    EXPECT_FALSE(w->PhotoFlags[24].publish);
    EXPECT_EQ(w->PhotoRows(), 5);
    // The user stays on page 3 and can now go forward again.
    EXPECT_TRUE(next->isEnabled());
}

// After a bulk import the database is the truth: the whole photo group is read again, and ribbon
// changes not yet saved are lost.
TEST_F(StripTest, BulkChangesReadTheGroupAgainAndTheEditDateFollows) {
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    w->PhotoFlags[0].publish = false; // changed on a ribbon, not saved
    addImageRow(501, 2, 2, 0, 1);     // a photo stored by the photo register
    // The 2 stands for the photo group. Photo 1 has no row and returns to its published default;
    // photo 2 takes the flags of the row just stored.
    w->UpdateDragAndDropScroll_Add(2, false);
    EXPECT_TRUE(w->PhotoFlags[0].publish);
    EXPECT_FALSE(w->PhotoFlags[1].publish);
    // The flags kept for comparison are renewed too. Otherwise the stored state of photo 2 would
    // count as a change made by the user.
    EXPECT_TRUE(w->PhotoFlagsOld[1].member);
    EXPECT_TRUE(w->ctl<QToolButton>(u"spKaiin"_qs, 5)->isChecked());
    for (int i = 4; i <= 8; ++i)
        EXPECT_TRUE(VbControl::tag(pic(w, i)).isEmpty()) << i;

    exec(u"UPDATE T_取扱物件 SET 編集日='2026/01/01 00:00:00' WHERE 物件番号=501");
    w->ctl<VbTextBox>(u"txtKDate"_qs, 4)->setText(u"26/01/01"_qs);
    // With false only the box shows the new date and the row keeps 2026/01/01; with true, below,
    // the row is written as well.
    w->HenshubiUpdate(false);
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/01/01 00:00:00"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtKDate"_qs, 4)->text(), u"26/06/14"_qs);
    w->HenshubiUpdate(true);
    EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"2026/06/14 10:00:00"_qs);

    // the map box: drawn again only when its picture exists
    const int before = w->StripDraws[9];
    // There is no map file yet, so the box must not be drawn again and the counter stands still.
    w->MapImageRefresh();
    EXPECT_EQ(w->StripDraws[9], before);
    writeImage(9);
    w->MapImageRefresh();
    // Drawn by the call itself: no tick runs between writing the file and this check.
    EXPECT_EQ(w->StripDraws[9], before + 1);
    EXPECT_FALSE(VbControl::tag(pic(w, 9)).isEmpty());
}

// Every second default is published, so photos 1, 3 and 5 are on and 2 and 4 off. With the movie
// switched off, the ribbons 4 to 8 and 10 read 101010.
TEST_F(StripTest, ANewPropertyShowsTheDefaultRibbons) {
    for (size_t k = 0; k < 21; ++k)
        ConfigSetting.Default_ImageHP[k] = k % 2 == 0;
    // Index 1 is photo 2, the second character of the member text.
    ConfigSetting.Default_ImageKaiin[1] = true;
    ConfigSetting.Default_MovieHP = false;
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    QString hp, member;
    for (int i : {4, 5, 6, 7, 8, 10}) {
        hp += w->ctl<QToolButton>(u"spHP"_qs, i)->isChecked() ? u'1' : u'0';
        member += w->ctl<QToolButton>(u"spKaiin"_qs, i)->isChecked() ? u'1' : u'0';
    }
    EXPECT_EQ(hp, u"101010"_qs);
    EXPECT_EQ(member, u"010000"_qs);
}

// ---- floor-plan program ----

class PlanTest : public StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        ASSERT_TRUE(install.isValid());
        // the program writes its picture, upper case, beside the image named in the exchange file
        ASSERT_TRUE(installPlanProgram(install.path(), false));
        ASSERT_TRUE(setPlanPlotDir(install.path()));
        ImageObject().setSymbolIndex(0); // file names "k<number>p<slot>"
    }
    void TearDown() override {
        // Undone before the base class cleans up, because the scheme is shared with the tests that
        // follow.
        ImageObject().setSymbolIndex(-1);
        StripTest::TearDown();
    }
    QTemporaryDir install;
};

TEST_F(PlanTest, ANewPlanIsConvertedRegisteredAndMarked) {
    // Starts with an empty presence code, so the mark at place 12 can only come from this run.
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='' WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    w->ctl<QPushButton>(u"pbMadoriSlide"_qs, 0)->click(); // floor plans 3 and 4
    ImageObject().setSymbolIndex(0);
    // Button 2 is the second floor-plan box. On the second page that is plan 4, kept in slot 12,
    // as slots 11 and 12 follow the photos in the numbering.
    w->pbPlan_Click(2); // slot 12
    const QString image = AppEnv::nativePath(ImageObject().ImagePath(501, 12, 0, PublishFlag::Yes, 0));
    EXPECT_TRUE(image.endsWith(u"/k501p12.jpg"));
    EXPECT_TRUE(QFileInfo::exists(image));
    // The bitmap is only the program's raw output and has to be gone once the JPEG exists.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(image).dir().filePath(u"K501P12.BMP"_qs)));
    // Loads the file again: a missing or broken picture has an invalid format, so the name alone
    // does not pass.
    EXPECT_EQ(QImage(image).format() != QImage::Format_Invalid, true);
    // Slot 12 is registered as kind 1, order 4, not under its slot number.
    EXPECT_EQ(rows(u"SELECT 種類, 表示順 FROM 画像マスタ WHERE 物件番号=501"_qs), QStringList{u"1|4"_qs});
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs).mid(12, 1), u"1"_qs);
    QFile args(install.filePath(u"args.txt"_qs));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("/RL"));
    // The window has to be back and usable after the program has ended.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), u"間取保存-RoomDraw|物件マスタ|画像No-12"_qs);

    // drawn again: the picture replaced, nothing registered twice
    ImageObject().setSymbolIndex(0);
    // The second run finds the row of plan 4 already there and must replace the picture without
    // adding another row.
    w->pbPlan_Click(2);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=501"_qs), QStringList{u"1"_qs});
}

TEST_F(PlanTest, AnImportedPictureCannotBeDrawnAndNoProgramMeansNoButton) {
    fEstMastEx* w = openOn(501);
    ImageObject().setSymbolIndex(0);
    // A slot without a picture counts as drawable, since a new plan can be started there.
    EXPECT_TRUE(w->PlanExists(501, 1, 0, true, 0)); // no picture yet
    writeImage(1);
    // The picture now exists but has no plan file of the drawing program beside it, so there is
    // nothing that program could open.
    EXPECT_FALSE(w->PlanExists(501, 1, 0, true, 0)); // imported: no plan file

    // Not set up: no program folder and no set-up mark.
    ASSERT_TRUE(setPlanPlotDir(QString()));
    // Both signs of an installation are removed, the folder and the mark, so that neither can make
    // the program count as present.
    ASSERT_TRUE(setPlanSetupMark(0));
    fEstMastEx* other = openOn(501);
    other->tmrInterval_Timer();
    EXPECT_FALSE(other->PlanExists(501, 2, 0, true, 0));
    // The button is shown or hidden on the tick, which is why one runs before this check. Slot 2
    // has no picture, so only the missing program can hide it.
    EXPECT_FALSE(other->ctl<QWidget>(u"pbPlan"_qs, 2)->isVisible());
}

// Checks that only the letter case of the name changes. Both lines at the end need a file system
// that tells upper from lower case.
TEST_F(StripTest, TheProgramsUpperCasePictureEndsInLowerCase) {
    fEstMastEx* w = openOn(501);
    const QString folder = QFileInfo(imageFile(2)).absolutePath();
    QDir().mkpath(folder);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(folder + u"/K123P2.JPG"_qs, "JPG"));
    // The method takes the wanted lower-case path in Windows form and has to find the upper-case
    // file by itself.
    w->PlanImageConvert(ImageObject().programFolder() + u"Html\\2\\k123p2.jpg"_qs);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/k123p2.jpg"_qs));
    EXPECT_FALSE(QFileInfo::exists(folder + u"/K123P2.JPG"_qs));
}

// ---- media folders ----

TEST_F(StripTest, DocumentFoldersNeverFollowLinks) {
    // Stands for a folder elsewhere that a document folder merely links to. Neither copying nor
    // deleting may touch its contents.
    QTemporaryDir outside;
    QFile keep(outside.filePath(u"keep.txt"_qs));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("x");
    keep.close();
    const QString folder = AppEnv::nativePath(AppFolder() + u"FileManager\\501"_qs);
    QDir().mkpath(folder + u"/sub"_qs);
    QFile doc(folder + u"/sub/plan.pdf"_qs);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    // The link lies beside a real subfolder, so the test can tell "enters folders" from "follows
    // links".
    ASSERT_TRUE(QFile::link(outside.path(), folder + u"/outside"_qs));
    fEstMastEx* w = openOn(501);

    w->DocumentsFolderCopy(501, 777);
    const QString copy = AppEnv::nativePath(AppFolder() + u"FileManager\\777"_qs);
    EXPECT_TRUE(QFileInfo::exists(copy + u"/sub/plan.pdf"_qs));
    // The link is left out of the copy altogether, neither recreated nor replaced by the files it
    // points to.
    EXPECT_FALSE(QFileInfo(copy + u"/outside"_qs).exists());
    // An existing target is an error and not a merge, so documents of another property cannot be
    // mixed in.
    EXPECT_THROW(w->DocumentsFolderCopy(501, 777), AppError); // the target exists
    w->DocumentsFolderCopy(600, 601);                          // no folder: none made
    EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(AppFolder() + u"FileManager\\601"_qs)));

    // Deletes the folder of the property shown, 501, with its subfolder and the link itself; the
    // file behind the link has to survive.
    w->DocumentsFolderDelete();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath(u"keep.txt"_qs)));
}

// The folder is cleared only when it holds gopano.html, the page that marks it as the panorama's
// own work folder. Other files in it are then removed as well.
TEST_F(StripTest, PanoramaWorkFolderIsClearedOnlyWithItsPage) {
    const QString work = AppEnv::nativePath(fEstMastEx::GoPanoWorkFolder());
    // The user name is part of the folder name, so users on one machine do not clear each other's
    // work.
    EXPECT_TRUE(work.endsWith(u"workgopano/"_qs + WindowsUserName() + u"kelto"_qs));
    QDir().mkpath(work);
    QFile a(work + u"/a.jpg"_qs);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.close();
    // Without the page the call does nothing and reports no error.
    fEstMastEx::GoPanoWorkClear();
    EXPECT_TRUE(QFileInfo::exists(work + u"/a.jpg"_qs));
    QFile page(work + u"/gopano.html"_qs);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    fEstMastEx::GoPanoWorkClear();
    EXPECT_FALSE(QFileInfo::exists(work + u"/a.jpg"_qs));
    EXPECT_FALSE(QFileInfo::exists(work + u"/gopano.html"_qs));
}

TEST_F(StripTest, DropsAndImportFolders) {
    fEstMastEx* w = openOn(501);
    // Result 0 takes the file and -1 refuses it.
    struct Drop {
        int box;
        const char16_t* file;
        int result;
    };
    // The photo box takes pictures and the movie box takes movies, each refusing the other's;
    // upper and lower case make no difference.
    for (const Drop& d : {Drop{4, u"/x/photo.JPG", 0}, Drop{4, u"/x/clip.wmv", -1}, Drop{10, u"/x/clip.WMV", 0},
                          Drop{10, u"/x/photo.jpg", -1}, Drop{4, u"/x/notes.txt", -1}, Drop{4, u"/x/scan.tif.txt", 0}})
        EXPECT_EQ(w->DropFileCheck(d.box, QString::fromUtf16(d.file)), d.result) << QString::fromUtf16(d.file).toStdString();

    // Without a remembered folder the import starts in the Temp folder.
    EXPECT_EQ(w->ImageFolderRead(5), AppFolder() + u"Temp\\"_qs);
    // Mode 1 remembers folders by kind of image, one for all floor plans and one for all photos.
    w->FolderRegMode = 1;
    w->ctl<QPushButton>(u"pbMadoriSlide"_qs, 0)->click();
    w->ImageFolderWrite(1, u"/plans/"_qs); // floor plan 3
    // One write on the second page counts for all four floor-plan slots, those of the first page
    // included.
    for (int slot : {1, 2, 11, 12})
        EXPECT_EQ(w->ImageFolderRead(slot), u"/plans/"_qs) << slot;
    // The photos have had no write yet, so they still answer with the Temp folder, also for a slot
    // far beyond the first page.
    EXPECT_EQ(w->ImageFolderRead(4), AppFolder() + u"Temp\\"_qs);
    EXPECT_EQ(w->ImageFolderRead(40), AppFolder() + u"Temp\\"_qs);
    w->ImageFolderWrite(5, u"/photos/"_qs);
    // Written through slot 5 and read through slot 40: the photo group has no upper end here.
    EXPECT_EQ(w->ImageFolderRead(40), u"/photos/"_qs);
}

} // namespace
