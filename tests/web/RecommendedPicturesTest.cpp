// The pictures of recommended-list cells: which picture a property's cell takes, the
// copy scaled to the set's width in its own format, failures, and the preview files
// kept apart per process.
#include "web/WebFixture.h"

#include <QImage>

#include "core/os/ProcessFiles.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/vb/VbError.h"
#include "web/expert/cHpExpert.h"

namespace WebTest {

// Two spellings of one place are used together: folder.path() with forward slashes makes and
// checks the files, and system() gives cHpExpert the same files as backslashed full paths. A test
// that mixes them up looks at another file than the one converted.
class RecommendedPictures : public WebFixture {
protected:
    // Missing parent folders are made first, because QImage::save creates none. The content is one
    // flat colour, since the tests compare sizes and types and no pixels. A failed ASSERT leaves
    // just this helper, so the test that called it goes on and fails again further down.
    void picture(const QString& relative, int w, int h, const char* format = "JPG") {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // Qt reads GIF but has no writer for it, so this format goes through PictureOps::saveGif.
        if (qstrcmp(format, "GIF") == 0)
            ASSERT_TRUE(PictureOps::saveGif(image, path, QStringLiteral("test")));
        else
            ASSERT_TRUE(image.save(path, format));
    }
    // Reads the file back from disk, so the checks rest on what was written and not on the code
    // that ConvertPicture returned.
    PictureFile::Info info(const QString& relative) {
        PictureFile::Info i;
        PictureFile::examine(folder.path(relative), 0, i);
        return i;
    }
    // AppFolder() already ends with a separator, so the relative part must not begin with one. The
    // argument is copied first because QString::replace changes the string in place.
    QString system(const QString& relative) { return AppFolder() + QString(relative).replace(u'/', u'\\'); }
};

// The new height is height * width / source width: 450 * 120 / 600 = 90, 600 * 120 / 450 = 160 and
// 40 * 30 / 60 = 20. The odd case gives 101 * 100 / 200 = 50.5 and must come out as 50, where
// rounding halves up would give 51.
TEST_F(RecommendedPictures, CopiesAreScaledToTheWidthInTheirOwnFormat) {
    // The target folder is made up front, so these cases do not show whether ConvertPicture would
    // create it.
    QDir().mkpath(folder.path(QStringLiteral("out")));
    struct Case {
        QString source;
        const char* format;
        int w, h, width;
        int scaledHeight;
        PictureFile::Type type;
    };
    for (const Case& c : {Case{QStringLiteral("in/wide.jpg"), "JPG", 600, 450, 120, 90, PictureFile::Jpeg},
                          {QStringLiteral("in/tall.jpg"), "JPG", 450, 600, 120, 160, PictureFile::Jpeg},
                          {QStringLiteral("in/odd.jpg"), "JPG", 200, 101, 100, 50, PictureFile::Jpeg},  // 50.5 to even
                          {QStringLiteral("in/mark.gif"), "GIF", 60, 40, 30, 20, PictureFile::Gif}}) {
        picture(c.source, c.w, c.h, c.format);
        EXPECT_EQ(cHpExpert::ConvertPicture(system(c.source), c.width, system(QStringLiteral("out/"))), cHpExpert::Converted);
        // mid(3) drops "in/", so in/wide.jpg is looked for as out/wide.jpg: the copy keeps the
        // file name of its source.
        const PictureFile::Info out = info(QStringLiteral("out/") + c.source.mid(3));
        EXPECT_EQ(out.width, c.width) << c.source.toStdString();
        EXPECT_EQ(out.height, c.scaledHeight) << c.source.toStdString();
        EXPECT_EQ(out.type, c.type) << c.source.toStdString();
    }
}

// PNG and BMP pictures get a scaled copy of their own type too, in place of an old one.
TEST_F(RecommendedPictures, PicturesOfOtherTypesAreWrittenInTheirOwnFormat) {
    QDir().mkpath(folder.path(QStringLiteral("out")));
    struct Case {
        const char* name;
        const char* format;
        PictureFile::Type type;
    };
    for (const Case& c : {Case{"plan.png", "PNG", PictureFile::Png}, Case{"plan.bmp", "BMP", PictureFile::Bmp}}) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        picture(QStringLiteral("in/") + name, 300, 150, c.format);
        // Three bytes of text stand at the target. They have no picture type or size, so the
        // checks below pass only if the conversion replaced them.
        touch(QStringLiteral("out/") + name, QByteArray("old"));
        EXPECT_EQ(cHpExpert::ConvertPicture(system(QStringLiteral("in/") + name), 120, system(QStringLiteral("out/"))),
                  cHpExpert::Converted);
        const PictureFile::Info out = info(QStringLiteral("out/") + name);
        // The type is checked besides the size, since a copy encoded as JPEG under a .png name
        // would have the right size too. The height follows from 150 * 120 / 300 = 60.
        EXPECT_EQ(out.type, c.type);
        EXPECT_EQ(out.width, 120);
        EXPECT_EQ(out.height, 60);
    }
}

// Failure has two forms here: a source that cannot be read raises AppError, while a width of 0
// with a good source comes back as the value Refused. Callers have to handle both.
TEST_F(RecommendedPictures, AnUnreadablePictureRaisesAndLeavesNoOldCopy) {
    touch(QStringLiteral("in/broken.jpg"), QByteArray(500, 'x'));
    touch(QStringLiteral("out/broken.jpg"), "old copy");
    EXPECT_THROW(cHpExpert::ConvertPicture(system(QStringLiteral("in/broken.jpg")), 120, system(QStringLiteral("out/"))),
                 AppError);
    // The old copy has to go although no new one was made, or a page would go on showing the
    // earlier picture under this name.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("out/broken.jpg"))));
    EXPECT_THROW(cHpExpert::ConvertPicture(system(QStringLiteral("in/missing.jpg")), 120, system(QStringLiteral("out/"))),
                 AppError);
    picture(QStringLiteral("in/ok.jpg"), 40, 30);
    EXPECT_EQ(cHpExpert::ConvertPicture(system(QStringLiteral("in/ok.jpg")), 0, system(QStringLiteral("out/"))),
              cHpExpert::Refused);
}

// A GIF whose encoding fails is an invalid picture, as a JPEG that cannot be encoded.
TEST_F(RecommendedPictures, AGifThatCannotBeEncodedIsNotReportedAsConverted) {
    picture(QStringLiteral("in/mark.gif"), 60, 40, "GIF");
    touch(QStringLiteral("out/mark.gif"), "old copy");
    // The hook replaces the encoder with one that returns no bytes, which is how a failed encoding
    // looks to the code that writes the file.
    PictureOps::setGifEncoderForTests([](const QImage&) { return QByteArray(); });
    // A plain try block instead of EXPECT_THROW, because the error number matters: 481 is Visual
    // Basic's "Invalid picture". ADD_FAILURE is reached when the call returns normally.
    try {
        cHpExpert::ConvertPicture(system(QStringLiteral("in/mark.gif")), 30, system(QStringLiteral("out/")));
        ADD_FAILURE() << "the failed encoding was reported as converted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 481);
    }
    // An empty function puts the real encoder back. The conversion after it proves both that the
    // hook is gone and that a failure does not spoil the next try with the same file.
    PictureOps::setGifEncoderForTests({});
    EXPECT_EQ(cHpExpert::ConvertPicture(system(QStringLiteral("in/mark.gif")), 30, system(QStringLiteral("out/"))),
              cHpExpert::Converted);
}

// The property's class is looked at first, then its photo. Classes 1 to 3 give a fixed picture
// from Html/option even though these properties have no photo here. Class 0 gives the photo's own
// path, the member mark or nothing.
TEST_F(RecommendedPictures, ACellTakesTheClassPictureTheMemberMarkOrTheFirstPhoto) {
    const auto add = [&](qint64 number, int cls) {
        // Class 0 rows go to T_取扱物件 and the others to T_不要物件, so the lookup has to find a number
        // in either table.
        addProperty(cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"), number,
                    {{QStringLiteral("物件分類"), cls}});
    };
    add(1, 0);
    picture(QStringLiteral("Html/4/1p4.jpg"), 40, 30);
    add(2, 0);  // no photo
    add(3, 0);
    // Property 3 has its photo under Html/kaiin and a row of 種類 2 in 画像マスタ. Its cell must show
    // member.gif and not the path of the photo itself.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (3, 2, 1, 1, 1)"));
    picture(QStringLiteral("Html/kaiin/4/3p4.jpg"), 40, 30);
    add(4, 1);
    add(5, 2);
    add(6, 3);
    struct Case {
        std::int32_t number;
        QString picture;
    };
    // An empty string stands for two cases: property 2 exists but has no photo, and 99 is in
    // neither table. Neither raises an error.
    for (const Case& c : {Case{1, system(QStringLiteral("Html/4/1p4.jpg"))}, {2, QString()},
                          {3, system(QStringLiteral("Html/option/member.gif"))},
                          {4, system(QStringLiteral("Html/option/pic_syodan.gif"))},
                          {5, system(QStringLiteral("Html/option/pic_reach.gif"))},
                          {6, system(QStringLiteral("Html/option/pic_stop.gif"))}, {99, QString()}})
        EXPECT_EQ(cHpExpert::CellPictureSource(db, c.number), c.picture) << c.number;
}

// The process tag is part of both the page name and the folder name. That lets one process clear
// its own preview while another still has its page open.
TEST_F(RecommendedPictures, PreviewFilesBelongToTheirProcess) {
    const QString tag = ProcessFiles::tag();
    EXPECT_EQ(cHpExpert::PreviewPagePath(), system(QStringLiteral("Html/option/test-preview.") + tag + QStringLiteral(".html")));
    EXPECT_EQ(cHpExpert::PreviewFolder(), system(QStringLiteral("Html/option/preview/") + tag + u'/'));
    // Another user's preview, open at the same time.
    touch(QStringLiteral("Html/option/preview/other_pc_1/1p4.jpg"));
    touch(QStringLiteral("Html/option/test-preview.other_pc_1.html"));
    touch(QStringLiteral("Html/option/preview/") + tag + QStringLiteral("/1p4.jpg"));
    touch(QStringLiteral("Html/option/preview/") + tag + QStringLiteral("/2p4.jpg"));
    // One picture is made read-only, so the clearing must cope with a file that its owner may not
    // write.
    QFile::setPermissions(folder.path(QStringLiteral("Html/option/preview/") + tag + QStringLiteral("/2p4.jpg")),
                          QFileDevice::ReadOwner);
    cHpExpert::WritePage(cHpExpert::PreviewPagePath(), QStringLiteral("<html>\n</html>"));
    QFile page(folder.path(QStringLiteral("Html/option/test-preview.") + tag + QStringLiteral(".html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page was handed over with a bare line feed and is read back with CR LF, so WritePage
    // converts the line ends.
    EXPECT_EQ(page.readAll(), "<html>\r\n</html>");
    page.close();

    cHpExpert::ClearPreviewFolder();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/option/preview/") + tag)));
    // The page lies beside the preview folder and not inside it, so ClearPreviewFolder has to
    // remove it as a separate step.
    EXPECT_FALSE(page.exists());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/option/preview/other_pc_1/1p4.jpg"))));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/option/test-preview.other_pc_1.html"))));
    // Nothing is left to clear by now, and a second call must still pass without an error.
    EXPECT_NO_THROW(cHpExpert::ClearPreviewFolder());
}

} // namespace WebTest
