// The picture steps of the output run: mobile pictures (size threshold, fitting,
// errors, the make-all walk), the display size for the generators, the recommended
// lists with their resized pictures and status icons, and the user pages.
#include <QFile>
#include "webui/HpWinStepsFixture.h"

#include "platform/image/PictureFile.h"
#include "platform/vb/VbError.h"
#include "web/expert/cHpExpert.h"

namespace HpWinTest {

// Adds exact control of the file size, which decides whether a mobile picture is copied or made
// again.
class HpWinPictures : public HpWinSteps {
protected:
    // A JPEG file of exactly the given size: a small picture padded after its end.
    void paddedJpeg(const QString& relative, qint64 size) {
        picture(relative, 40, 30, false);
        QFile f(folder.path(relative));
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Guards the subtraction below: a picture already as large as the wanted size would give
        // no padding or a negative count.
        ASSERT_LT(f.size(), size);
        // Bytes after the JPEG end marker are ignored by readers, so the file stays a valid 40 by
        // 30 picture at any padded size.
        f.write(QByteArray(size - f.size(), '\0'));
    }
};

// The limit is inclusive: 5000 bytes are copied unchanged, and 5001 bytes are decoded and fitted
// into a square of 120. The 40 by 30 picture comes out as 120 by 90, so fitting also enlarges.
TEST_F(HpWinPictures, MobilePictureIsCopiedUpTo5000BytesAndFittedAbove) {
    paddedJpeg(QStringLiteral("Html/4/1p4.jpg"), 5000);
    paddedJpeg(QStringLiteral("Html/4/2p4.jpg"), 5001);
    steps->ConvertMobilePicture(AppFolder() + QStringLiteral("Html\\4\\1p4.jpg"), 4);
    steps->ConvertMobilePicture(AppFolder() + QStringLiteral("Html\\4\\2p4.jpg"), 4);
    EXPECT_EQ(bytes(QStringLiteral("Html/PhHtml/4/1p4.jpg")), bytes(QStringLiteral("Html/4/1p4.jpg")));
    EXPECT_EQ(sizeOf(QStringLiteral("Html/PhHtml/4/2p4.jpg")), QSize(120, 90));
    EXPECT_TRUE(boxes.isEmpty());

    struct Case {
        int w, h;
        QSize fitted;
    };
    // The longer side becomes 120 and the other follows: 300 by 400 is scaled by 0.3 to 90 by 120.
    // These pictures have to be larger than 5000 bytes, or they would be copied at their own size.
    for (const Case& c : {Case{300, 400, {90, 120}}, {400, 300, {120, 90}}, {200, 200, {120, 120}}}) {
        picture(QStringLiteral("Html/5/9p5.jpg"), c.w, c.h);
        steps->ConvertMobilePicture(AppFolder() + QStringLiteral("Html\\5\\9p5.jpg"), 5);
        EXPECT_EQ(sizeOf(QStringLiteral("Html/PhHtml/5/9p5.jpg")), c.fitted) << c.w << "x" << c.h;
    }
}

TEST_F(HpWinPictures, UnreadablePictureShowsConversionErrorAndNextFollows) {
    // 6000 bytes force a decoding attempt; the same rubbish at 5000 bytes or less would simply be
    // copied and raise no error.
    touch(QStringLiteral("Html/4/1p4.jpg"), QByteArray(6000, 'x'));
    picture(QStringLiteral("Html/4/2p4.jpg"), 400, 300);
    HpGeneralSetting.Cellular = 1;
    steps->setPicConv(0);
    steps->FindFolderJpeg();
    // Exactly one box: the bad picture is reported once and the walk goes on to 2p4.jpg. Nothing
    // is left in the mobile folder for the bad one.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"画像変換エラー");
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
    // Only the beginning is compared, since the error number and its text follow.
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"画像変換エラーが発生しました。\nErrorNo：")) << boxes[0].prompt.toStdString();
    EXPECT_EQ(files(QStringLiteral("Html/PhHtml")), QStringList{QStringLiteral("4/2p4.jpg")});
}

TEST_F(HpWinPictures, MakeAllConvertsChangedPicturesAndSlotPicturesWithoutMobileCopy) {
    addLive(77, 1);
    // Property 77 is marked as changed and has a picture row of its own, which is what gets its
    // slot 5 picture made again despite the existing copy.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (77, 2, 2, 1, 0)"));
    picture(QStringLiteral("Html/5/77p5.jpg"), 400, 300);
    touch(QStringLiteral("Html/PhHtml/5/77p5.jpg"), "old");          // changed: made again
    picture(QStringLiteral("Html/6/8p6.jpg"), 400, 300);
    // The text "kept" is no picture, so any new conversion or copy of 8p6.jpg would show in its
    // bytes.
    touch(QStringLiteral("Html/PhHtml/6/8p6.jpg"), "kept");          // unchanged: left
    picture(QStringLiteral("Html/7/9p7.jpg"), 400, 300);            // no copy yet
    touch(QStringLiteral("Html/7/other.jpg"));                       // not a slot 7 picture
    touch(QStringLiteral("Html/7/readme.txt"));
    touch(QStringLiteral("Html/3/9p3.jpg"));                         // no mobile slot
    steps->setPicConv(0);
    steps->FindFolderJpeg();
    EXPECT_EQ(sizeOf(QStringLiteral("Html/PhHtml/5/77p5.jpg")), QSize(120, 90));
    EXPECT_EQ(bytes(QStringLiteral("Html/PhHtml/6/8p6.jpg")), "kept");
    EXPECT_EQ(sizeOf(QStringLiteral("Html/PhHtml/7/9p7.jpg")), QSize(120, 90));
    // A JPEG in a slot folder whose name does not fit the slot is taken out of the PC folder
    // during the walk; files with other extensions are left.
    EXPECT_FALSE(exists(QStringLiteral("Html/7/other.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Html/7/readme.txt")));
    EXPECT_FALSE(exists(QStringLiteral("Html/PhHtml/3")));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HpWinPictures, DisplaySizeForGenerators) {
    picture(QStringLiteral("a.jpg"), 640, 480, false);
    picture(QStringLiteral("b.jpg"), 300, 400, false);
    const QString a = AppFolder() + QStringLiteral("a.jpg");
    struct Case {
        QString path;
        int base;
        bool mode;
        int width, height;
    };
    // With mode false the longer side becomes the base, with true the height does in this
    // landscape picture: 640 by 480 at 150 gives 200 by 150. Halves go to the even number: 480 *
    // 150 / 640 = 112.5 becomes 112, and 480 * 50 / 640 = 37.5 becomes 38.
    for (const Case& c : {Case{a, 150, false, 150, 112}, {a, 150, true, 200, 150}, {a, 50, false, 50, 38},
                          {AppFolder() + QStringLiteral("b.jpg"), 150, false, 112, 150},
                          {AppFolder() + QStringLiteral("missing.jpg"), 150, false, 7, 9}, {QString(), 150, false, 7, 9}}) {
        // The odd start values 9 and 7 show that a missing file or an empty path leaves both
        // results untouched.
        std::int32_t height = 9;
        std::int32_t width = 7;
        // Height comes before width here, the reverse of the Case fields. Both have the same type,
        // so a swap would compile.
        steps->GetPicWidthHeight(c.path, c.base, height, width, c.mode);
        EXPECT_EQ(width, c.width) << c.path.toStdString() << " " << c.base;
        EXPECT_EQ(height, c.height) << c.path.toStdString() << " " << c.base;
    }
    // A file that is there but no picture reaches the generator as an error.
    QFile broken(AppEnv::nativePath(AppFolder() + QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    std::int32_t height = 9, width = 7;
    try {
        steps->GetPicWidthHeight(AppFolder() + QStringLiteral("broken.jpg"), 150, height, width, false);
        ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
        // 481 is the Visual Basic number for an invalid picture.
        EXPECT_EQ(e.number(), 481);
    }
}

class HpWinLists : public HpWinPictures {
protected:
    void SetUp() override {
        HpWinPictures::SetUp();
        // The status pictures as shipped, the member mark as the run makes it.
        installShippedFiles();
        steps->MakeMemberGif();
    }
    // Builds a list of a single row. The ini file holds the highest index and not the count, so
    // three numbers give cols=2 and the keys 0-0No to 0-2No. It is written in CP932, which is also
    // how page() reads the results.
    void set(int id, const QStringList& numbers, int pictureSize = 100, const QString& alt = QStringLiteral("写真")) {
        db.execute(QStringLiteral("INSERT INTO お勧め一覧 (ID) VALUES (?)"), {id});
        QStringList ini{QStringLiteral("[Property]"), QStringLiteral("rows=0"),
                        QStringLiteral("cols=%1").arg(numbers.size() - 1), QStringLiteral("PictureSize=%1").arg(pictureSize),
                        QStringLiteral("DefaultAlt=") + alt};
        for (int c = 0; c < numbers.size(); ++c)
            ini << QStringLiteral("0-%1No=%2").arg(c).arg(numbers[c]);
        // Both parts are needed for a set: the row in お勧め一覧 and the file named after the same ID.
        touch(QStringLiteral("system/SysExp%1.ini").arg(id), TextCodec::toCp932(ini.join(QStringLiteral("\r\n")) + "\r\n"));
    }
    QString page(const QString& name) { return TextCodec::fromCp932(bytes(QStringLiteral("Html/option/") + name)); }
};

// Set 3 has seven cells but only four give a picture: 12 its own, 13 the member mark, 14 the
// contracted mark and 15 the placeholder. The cells 0, 99 and "1;DROP" give none; 99 has a file on
// disk but no property.
TEST_F(HpWinLists, SetsGoToNumberedPagesWithResizedPicturesAndIcons) {
    addLive(12, 0);
    picture(QStringLiteral("Html/4/12p4.jpg"), 400, 300);
    addLive(13, 0);  // members-only picture
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (13, 2, 1, 1, 1)"));
    picture(QStringLiteral("Html/kaiin/4/13p4.jpg"), 400, 300);
    db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 物件分類) VALUES (14, 2)"));  // contracted, no picture
    addLive(15, 0);                                                                           // no picture
    picture(QStringLiteral("Html/4/99p4.jpg"), 400, 300);  // left behind by a property no longer kept
    set(3, {QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("0"),
            QStringLiteral("99"), QStringLiteral("1;DROP")});
    set(4, {QStringLiteral("0")}, 100, QStringLiteral("<b>"));
    set(5, {QStringLiteral("14")}, 30);
    // Has to come after all the inserts, because the UPDATE reaches only rows that exist by then.
    for (const char* table : {"T_取扱物件", "T_不要物件"})  // on the website
        db.execute(QStringLiteral("UPDATE ") + QString::fromUtf8(table) + QStringLiteral(" SET HP公開=true, 公開オプション=0"));
    // A copy from an earlier run; the exact file list below shows that the set's folder is cleared
    // first.
    touch(QStringLiteral("Html/option/resize/3/stale.jpg"));
    for (int n = 0; n < 3; ++n)
        steps->ConfirmHpExpert(3 + n, n);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(files(QStringLiteral("Html/option/resize")),
              (QStringList{QStringLiteral("3/12p4.jpg"), QStringLiteral("3/member.gif"), QStringLiteral("3/pic_reach.gif"),
                           QStringLiteral("5/pic_reach.gif")}));
    // The set's picture size is the new width, and the height follows: 400 by 300 at 100 becomes
    // 100 by 75.
    EXPECT_EQ(sizeOf(QStringLiteral("Html/option/resize/3/12p4.jpg")), QSize(100, 75));
    PictureFile::Info gif;
    ASSERT_TRUE(PictureFile::examine(folder.path(QStringLiteral("Html/option/resize/5/pic_reach.gif")), 0, gif));
    EXPECT_EQ(gif.type, PictureFile::Gif);
    // The marks are resized for each set by its own size, so the same GIF has a width of 30 in
    // folder 5.
    EXPECT_EQ(gif.width, 30);
    const QString first = page(QStringLiteral("picturetable.htm"));
    // Four images but only three files in resize/3, since nowprinting.gif is used from option/ at
    // its own size.
    EXPECT_EQ(first.count(u"<img "), 4);
    for (const char* src : {"resize/3/12p4.jpg", "resize/3/member.gif", "resize/3/pic_reach.gif", "nowprinting.gif"})
        EXPECT_TRUE(first.contains(QStringLiteral("src=\"") + QString::fromLatin1(src) + u'"')) << src;
    EXPECT_TRUE(first.contains(u"alt=\"写真\""));
    EXPECT_TRUE(first.endsWith(u"\r\n"));
    EXPECT_FALSE(page(QStringLiteral("picturetable2.htm")).contains(u"<img"));
    EXPECT_TRUE(page(QStringLiteral("picturetable3.htm")).contains(u"resize/5/pic_reach.gif"));
}

// The list pages take JPEG and GIF copies only: a cell picture of another type (here a
// "p4.jpg" that holds a PNG or a BMP) gets no copy and no picture address, and no box.
TEST_F(HpWinLists, ACellPictureOfAnotherTypeGetsNoCopyAndNoBox) {
    addLive(21, 0);
    // The type is judged by the content and not by the name, so these files need the .jpg name to
    // be found and another format inside.
    picture(QStringLiteral("Html/4/21p4.jpg"), 400, 300, false, "PNG");
    addLive(22, 0);
    picture(QStringLiteral("Html/4/22p4.jpg"), 400, 300, false, "BMP");
    addLive(23, 0);
    picture(QStringLiteral("Html/4/23p4.jpg"), 400, 300);
    set(6, {QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")});
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET HP公開=true, 公開オプション=0"));
    steps->ConfirmHpExpert(6, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
    EXPECT_EQ(files(QStringLiteral("Html/option/resize")), QStringList{QStringLiteral("6/23p4.jpg")});
    // The local variable hides the method of the same name, hence this->.
    const QString page = this->page(QStringLiteral("picturetable.htm"));
    EXPECT_TRUE(page.contains(u"src=\"resize/6/23p4.jpg\""));
    EXPECT_FALSE(page.contains(u"21p4.jpg"));
    EXPECT_FALSE(page.contains(u"22p4.jpg"));
    // the direct call answers done, with no copy
    EXPECT_EQ(steps->ResizePictureToWidth(AppFolder() + QStringLiteral("Html\\4\\21p4.jpg"), 100,
                                          AppFolder() + QStringLiteral("Html\\option\\resize\\6\\")),
              cHpExpert::Converted);
    EXPECT_EQ(files(QStringLiteral("Html/option/resize")), QStringList{QStringLiteral("6/23p4.jpg")});
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HpWinLists, UserPagesAreCopiedByModeWithTheCompanyKeys) {
    ConfigSetting.Company = QStringLiteral("A&B不動産");
    touch(QStringLiteral("own/top.html"), TextCodec::toCp932(QStringLiteral("<p>[[ %会社名% ]]</p>\r\n<p>二行目</p>\r\n")));
    HpGeneralSetting.ChangePage[0] = AppFolder() + QStringLiteral("own\\top.html");
    HpGeneralSetting.ChangePage[1] = AppFolder() + QStringLiteral("own\\missing.html");
    struct Case {
        int mode;
        QString addText;
        QString copy;
    };
    // The mode says where AddText goes for top.html: 1 puts it before the name, 2 uses it as a
    // subfolder, and 3 replaces the name but keeps the extension.
    for (const Case& c : {Case{1, QStringLiteral("new_"), QStringLiteral("own/new_top.html")},
                          {2, QStringLiteral("pub"), QStringLiteral("own/pub/top.html")},
                          {3, QStringLiteral("index"), QStringLiteral("own/index.html")}}) {
        HpGeneralSetting.MakeMode = std::int16_t(c.mode);
        HpGeneralSetting.AddText = c.addText;
        steps->FuncChangeHpProcess();
        // The company name is escaped for HTML on the way in, so "A&B" arrives as "A&amp;B", while
        // the page's own markup and line ends stay.
        EXPECT_EQ(TextCodec::fromCp932(bytes(c.copy)), QStringLiteral("<p>A&amp;B不動産</p>\r\n<p>二行目</p>\r\n")) << c.mode;
    }
    // The source and three copies; the missing second page adds neither a file nor a box.
    EXPECT_EQ(files(QStringLiteral("own")).size(), 4);
    EXPECT_TRUE(boxes.isEmpty());

    // No AddText, or one that is no plain name: nothing is written.
    startLog();
    for (const QString& bad : {QString(), QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("top")}) {
        // "top" is harmless as a subfolder, so it is tried in mode 3, where it would form
        // top.html, the source itself.
        HpGeneralSetting.MakeMode = bad == u"top" ? 3 : 2;
        HpGeneralSetting.AddText = bad;
        steps->FuncChangeHpProcess();
    }
    EXPECT_EQ(files(QStringLiteral("own")).size(), 4);
    // With mode 2 the text "../x" would lead out of own/ to this place.
    EXPECT_FALSE(exists(QStringLiteral("x")));
    // The key is still unexpanded, so the source was not overwritten by its own copy.
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("own/top.html"))).left(10), QStringLiteral("<p>[[ %会社名"));
    EXPECT_EQ(logText().count(u"【WARN】cChangeHp.ChangeHtml"), 4) << logText().toStdString();
}

TEST_F(HpWinLists, AModeThatFormsNoNameEndsEachExistingPagesCopyInTheErrorBox) {
    // An unknown mode; mode 3 for a page without an extension (a file named after AddText
    // alone stays as it is).
    const struct {
        // Mode 4 is unknown. Mode 3 on "top" has no extension to keep and would form just "k_",
        // the name of a file that already exists.
        int mode;
        const char* page;
    } cases[] = {{4, "top.html"}, {3, "top"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The folder is emptied between the cases, or the first case's top.html would appear in
        // the second file list.
        QDir(folder.path(QStringLiteral("own"))).removeRecursively();
        touch(QStringLiteral("own/") + QString::fromLatin1(c.page), TextCodec::toCp932(QStringLiteral("<p>トップ</p>\r\n")));
        touch(QStringLiteral("own/k_"), QByteArray("keep"));
        HpGeneralSetting.ChangePage[0] = AppFolder() + QStringLiteral("own\\") + QString::fromLatin1(c.page);
        HpGeneralSetting.ChangePage[1] = AppFolder() + QStringLiteral("own\\missing.html");
        HpGeneralSetting.MakeMode = std::int16_t(c.mode);
        HpGeneralSetting.AddText = QStringLiteral("k_");
        boxes.clear();
        steps->FuncChangeHpProcess();
        ASSERT_EQ(boxes.size(), 1);  // the missing page is skipped quietly
        EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
        // 52 is the Visual Basic number for a bad file name. It is shown in a box, unlike the
        // unsuitable AddText values, which only reach the log.
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：52"))) << boxes[0].prompt.toStdString();
        EXPECT_EQ(files(QStringLiteral("own")), (QStringList{QStringLiteral("k_"), QString::fromLatin1(c.page)}));
        EXPECT_EQ(bytes(QStringLiteral("own/k_")), QByteArray("keep"));
    }
}

TEST_F(HpWinLists, UserPageCopyTakesAddTextWithoutLineBreaksAndNeverLandsOnItsSource) {
    const QByteArray own = TextCodec::toCp932(QStringLiteral("<p>[[ %会社名% ]]</p>\r\n"));
    touch(QStringLiteral("own/top.html"), own);
    HpGeneralSetting.ChangePage[0] = AppFolder() + QStringLiteral("own\\top.html");
    startLog();
    HpGeneralSetting.MakeMode = 3;
    // "TOP" would form TOP.html, which names the same file as top.html where letter case does not
    // count. The comparison with the source therefore has to ignore case.
    HpGeneralSetting.AddText = QStringLiteral("TOP");  // the source's name in other letters
    steps->FuncChangeHpProcess();
    EXPECT_EQ(files(QStringLiteral("own")), QStringList{QStringLiteral("top.html")});
    EXPECT_EQ(bytes(QStringLiteral("own/top.html")), own);
    EXPECT_EQ(logText().count(u"【WARN】cChangeHp.ChangeHtml"), 1) << logText().toStdString();

    HpGeneralSetting.MakeMode = 1;
    // The line break is dropped before the name is formed, so "new\r\n_" works like "new_".
    HpGeneralSetting.AddText = QStringLiteral("new\r\n_");
    steps->FuncChangeHpProcess();
    EXPECT_TRUE(exists(QStringLiteral("own/new_top.html")));
    EXPECT_EQ(files(QStringLiteral("own")).size(), 2);
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace HpWinTest
