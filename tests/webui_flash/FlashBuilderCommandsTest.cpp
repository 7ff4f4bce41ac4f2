// The builder's save, preview and upload commands over the test's player set; the
// desktop launcher is replaced by a recorder (the browser and the upload program are
// outside the program).
#include <QDirIterator>
#include <QScopeGuard>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "ui/ToolBar.h"
#include "webui/flash/cLVWFlashThumb.h"
#include "webui/upload/FtpHosts.h"
#include "webui_flash/FlashBuilderFixture.h"
#include "webui_flash/JpegMarkers.h"

namespace FlashBuilderTest {

// Stands in for the desktop launcher: each program start or document open that succeeds is
// appended to `calls` as one readable string, in the order it happened, and no process is ever
// created. Tests compare `calls` with the exact text they expect, or check that it is empty.
class RecordingLauncher : public Launcher {
public:
    // A program that is not there does not start, as with the desktop launcher.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        // A missing program returns 0 and leaves no trace in `calls`, so a command recorded for
        // the upload program also proves that the path handed over names an existing file.
        if (!QFileInfo(program).isFile())
            return 0;
        // Only the file name is kept, without its folder, so the expected text does not depend on
        // where the program lies: "q5_ftp -S kelto_flash -m -f -q".
        calls << QFileInfo(program).fileName() + u' ' + arguments.join(u' ');
        return 4242;
    }
    // The environment is dropped, so a start with one is recorded exactly like a plain start. A
    // test that cares about the environment would have to record it here.
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments, const QString& folder,
                                       const QProcessEnvironment&) override {
        return startProgram(program, arguments, folder);
    }
    // Addresses are accepted but not recorded; an empty `calls` says nothing about them.
    bool openUrl(const QUrl&) override { return true; }
    // The "open " prefix keeps a document apart from a program start in the same list.
    bool openDocument(const QString& path) override {
        calls << QStringLiteral("open ") + path;
        return true;
    }
    QStringList calls;
};

// Adds to the fixture a chosen player set, the recording launcher and helpers that fill the slide
// list and trigger the commands. Slides are put straight into the manager's list rather than
// through the picture dialogs, so each test controls exactly which file a slide points to.
class FlashBuilderCommands : public FlashBuilderFixture {
protected:
    void SetUp() override {
        // The base comes first because the player set and the chosen path are written into the
        // data folder it prepares. Both must be there before a test opens the builder.
        FlashBuilderFixture::SetUp();
        Launcher::setInstance(&launcher);
        playerSet();
        chooseSet();
    }
    void TearDown() override {
        // The windows are destroyed while the recorder is still installed. The global pointer is
        // then cleared before the fixture, which owns the recorder, goes away.
        FlashBuilderFixture::TearDown();
        Launcher::setInstance(nullptr);
    }
    fHpFlash* open() {
        fHpFlash* w = openFromUploadWindow();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // A picture slide added since the last save.
    void addSlide(fHpFlash* w, const QString& file) {
        // The picture file is written before the slide is registered, so it already exists when
        // CreateInformations runs on the slide. A later call to picture() with the same name
        // replaces the file but not the slide.
        picture(QStringLiteral("Temp/flash/images0/") + file, 320, 240);
        cGroupItems& slides = w->manager()->ThumbList().GroupItems();
        // Key and order are each one above the highest in the list. The first slide added to an
        // empty list gets the key "1", which openOnOneSlide relies on. The text is the name up to
        // the first dot: "house.jpg" gives "house".
        const auto s = slides.Add(QString::number(slides.MaxProperty(2) + 1), file.section(u'.', 0, 0));
        s->setOrder(slides.MaxProperty(1) + 1);
        s->setTag(file);
        s->setValue(w->manager()->RegPath() + file);
        s->setAction(2);
        w->manager()->CreateInformations(*s);
    }
    // The builder in its editing view with one added picture slide selected (null when it
    // did not open).
    fHpFlash* openOnOneSlide() {
        fHpFlash* w = open();
        if (!w)
            return nullptr;
        // The editing view is switched on first. The thumbnail view must then be refreshed before
        // the selection, since the slide was added to the manager's list behind its back.
        w->findChild<QToolButton*>(QStringLiteral("rbnEdit"))->setChecked(true);
        addSlide(w, QStringLiteral("house.jpg"));
        w->thumbnail()->Refresh(false);
        w->thumbnail()->setSelected(QStringLiteral("1"));
        return w;
    }
    // Triggers the tool bar action by object name, with no mouse event. The id must exist: the
    // result of the lookup is used unchecked.
    static void tool(fHpFlash* w, const char* id) { w->findChild<QAction*>(QString::fromLatin1(id))->trigger(); }
    // Sizes of the JPEG files of a folder (native), by name.
    static QStringList pictures(const QString& folderPath) {
        // A file that cannot be decoded is listed as "0x0" instead of being skipped, so a broken
        // picture still fails a comparison with "270x200". Subfolders are not searched.
        QStringList sizes;
        QDirIterator it(folderPath, {QStringLiteral("*.jpg")}, QDir::Files);
        while (it.hasNext()) {
            const QImage image(it.next());
            sizes << QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
        }
        return sizes;
    }
    // Stores the upload host under the name that the upload command later passes after -S. It must
    // run before the command that needs it.
    void hostSetting() {
        FtpHost h;
        h.name = QStringLiteral("kelto_flash");
        h.host = QStringLiteral("ftp.example.jp");
        h.user = QStringLiteral("office");
        h.password = QStringLiteral("Pw-of-the-site");
        ASSERT_TRUE(FtpHosts::save(h, false));
    }

    RecordingLauncher launcher;
};

// The slide's source is 320x240, yet every written picture must measure 270x200: the save draws
// the slides anew instead of copying their files.
TEST_F(FlashBuilderCommands, SaveWritesTheListTheXmlAndTheSlidePictures) {
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    addSlide(w, QStringLiteral("house.jpg"));
    // Messages shown while the window opened are dropped, so the comparison below sees those of
    // the save alone.
    boxes.clear();
    tool(w, "ID_Save");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("ファイル保存|保存しました。")});
    QFile list(folder.path(QStringLiteral("Temp/flash/images0/imagelist.lst")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().startsWith("house.jpg|0|0|"));
    EXPECT_TRUE(QFileInfo::exists(folder.path(set() + QStringLiteral("chintai/basic01.xml"))));
    const QStringList written = pictures(folder.path(set() + QStringLiteral("chintai/images")));
    // Checked separately because the next comparison builds its expected list from the number of
    // files found, and would hold for an empty folder as well.
    EXPECT_FALSE(written.isEmpty());
    EXPECT_EQ(written, QStringList(written.size(), QStringLiteral("270x200")));
    EXPECT_FALSE(w->manager()->CanUpdate());
    EXPECT_TRUE(w->findChild<QAction*>(QStringLiteral("ID_Save"))->isEnabled());
}

TEST_F(FlashBuilderCommands, SaveChecksEachSlidePictureAndLeavesAnOversizedOneOut) {
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    addSlide(w, QStringLiteral("house.jpg"));
    tool(w, "ID_Save");
    // The first save, with one good slide, gives the number of pictures to compare with after the
    // second.
    const qsizetype before = pictures(folder.path(set() + QStringLiteral("chintai/images"))).size();
    addSlide(w, QStringLiteral("wide.jpg"));
    // The slide was registered with a 320x240 picture; the file is now swapped for one 4100 pixels
    // wide. That is over the limit of 4096 in width alone, and it is first met by the save, not by
    // the adding.
    picture(QStringLiteral("Temp/flash/images0/wide.jpg"), 4100, 20);
    boxes.clear();
    tool(w, "ID_Save");
    // The save's own drawing names the picture before it reports the save.
    const QString tooBig = QStringLiteral("|画像サイズの大きさが4096ピクセルを超える画像は取得できません。");
    const qsizetype saved = boxes.indexOf(QStringLiteral("ファイル保存|保存しました。"));
    ASSERT_GE(saved, 0) << boxes.join(u'/').toStdString();
    // Counts the refusal only among the boxes before the success message, which checks the order
    // as well as the number. The leading bar in the text means that the box has an empty title.
    EXPECT_EQ(boxes.mid(0, saved).count(tooBig), 1) << boxes.join(u'/').toStdString();
    // The refused slide has no picture: one fewer than the slots written before.
    EXPECT_EQ(pictures(folder.path(set() + QStringLiteral("chintai/images"))).size(), before - 1);
}

// A slide that the JPEG encoder gives no bytes for is a failure of the save and of the
// preview, never a success with a picture missing.
TEST_F(FlashBuilderCommands, ASlideThatGivesNoJpegFailsTheSaveAndThePreview) {
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    addSlide(w, QStringLiteral("house.jpg"));
    cLVWFlashThumb::setJpegEncoderForTests([](const QImage&, const JpegWriter::Options&) { return QByteArray(); });
    // The encoder is static and would stay replaced for later tests. The guard puts it back even
    // when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { cLVWFlashThumb::setJpegEncoderForTests({}); });
    // Each case pairs a command with the start of the box it must show, as "title|prompt". Both
    // run in the same window, so the preview is also tried after a failed save.
    const struct {
        const char* tool;
        const char* box;
    } cases[] = {{"ID_Save", "ファイル保存|保存に失敗しました。"}, {"ID_Preview2", "プレビュー表示|Error : 481"}};
    for (const auto& c : cases) {
        boxes.clear();
        launcher.calls.clear();
        tool(w, c.tool);
        ASSERT_EQ(boxes.size(), 1) << c.tool << boxes.join(u'/').toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QString::fromUtf8(c.box))) << boxes[0].toStdString();
        // For the preview this means that the page is not opened once a picture has failed.
        EXPECT_TRUE(launcher.calls.isEmpty()) << c.tool;
    }
}

// The saved slide pictures are baseline JPEGs of quality 100.
TEST_F(FlashBuilderCommands, SavedSlidePicturesAreBaselineAtFullQuality) {
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    addSlide(w, QStringLiteral("house.jpg"));
    tool(w, "ID_Save");
    QDirIterator it(folder.path(set() + QStringLiteral("chintai/images")), {QStringLiteral("*.jpg")}, QDir::Files);
    int count = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const JpegMarkers::Facts facts = JpegMarkers::read(path);
        // 0xC0 is the JPEG start-of-frame marker for baseline coding; a progressive file would
        // carry 0xC2.
        EXPECT_EQ(facts.frame, 0xC0) << path.toStdString();
        EXPECT_TRUE(facts.quality100) << path.toStdString();
        ++count;
    }
    // Without a count, an empty folder would pass, since the loop would check nothing.
    EXPECT_GT(count, 0);
}

TEST_F(FlashBuilderCommands, TextBeingTypedIsStoredBeforeTheSave) {
    fHpFlash* w = openOnOneSlide();
    ASSERT_NE(w, nullptr);
    // setText does not emit editingFinished and the focus does not move, so the save itself has to
    // collect the text. The surrounding spaces are expected to be trimmed: "  駅近  " is stored as
    // "駅近" in the fourth field.
    w->findChild<QLineEdit*>(QStringLiteral("txtDispText1"))->setText(QStringLiteral("  駅近  "));
    tool(w, "ID_Save");
    QFile list(folder.path(QStringLiteral("Temp/flash/images0/imagelist.lst")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextCodec::fromCp932(list.readAll()).startsWith(QStringLiteral("house.jpg|0|0|駅近|")));
}

// The bar separates the fields of imagelist.lst, so it may not enter a slide text. The half-width
// and the full-width form are both tried.
TEST_F(FlashBuilderCommands, ATypedBarIsRefusedAndTheCaretStaysWhereItWas) {
    fHpFlash* w = openOnOneSlide();
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtDispText2"));
    ASSERT_FALSE(box->isReadOnly());
    box->setText(QStringLiteral("駅近物件"));
    box->setCursorPosition(2);
    // The event carries the text itself with no key code, which lets Japanese characters be sent
    // like typed ones.
    const auto type = [box](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    for (const QString& key : {QStringLiteral("|"), QStringLiteral("｜")}) {
        type(key);
        EXPECT_EQ(box->text(), QStringLiteral("駅近物件"));
        EXPECT_EQ(box->cursorPosition(), 2);
    }
    // Return must not move the caret either. The next character goes in at position 2, between
    // "駅近" and "物件", and leaves the caret at 3.
    QTest::keyClick(box, Qt::Key_Return);
    type(QStringLiteral("新"));
    EXPECT_EQ(box->text(), QStringLiteral("駅近新物件"));
    EXPECT_EQ(box->cursorPosition(), 3);
    // Pasted bars are still taken out.
    box->insert(QStringLiteral("a|b"));
    // The insert happens at caret position 3: "a|b" loses its bar and "ab" lands after "新".
    EXPECT_EQ(box->text(), QStringLiteral("駅近新ab物件"));
}

// With an empty slide list the preview fills its five pictures from the placeholders. It works in
// the manager's work folder, so the page opened is the one under PreviewRoot.
TEST_F(FlashBuilderCommands, PreviewWithoutSlidesWritesThePlaceholdersAndOpensThePage) {
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    tool(w, "ID_Preview2");
    const QString root = w->manager()->PreviewRoot();
    EXPECT_EQ(launcher.calls, QStringList{QStringLiteral("open ") + root + QStringLiteral("index.html")});
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("index.html")));
    EXPECT_EQ(pictures(w->manager()->WorkImagesPath()), QStringList(5, QStringLiteral("270x200")));
    // The player set itself is not touched by a preview.
    EXPECT_FALSE(QFileInfo::exists(folder.path(set() + QStringLiteral("chintai/basic01.xml"))));
    EXPECT_TRUE(w->findChild<QAction*>(QStringLiteral("ID_Preview2"))->isEnabled());
}

// The two spare tools of the main tool bar sit on no band, and a click on them runs nothing.
TEST_F(FlashBuilderCommands, TheSpareMainToolsAreOnNoBandAndRunNothing) {
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    auto* tools = w->findChild<ToolBar*>(QStringLiteral("SSActiveToolBars1"));
    ASSERT_NE(tools, nullptr);
    const struct {
        const char* id;
        const char* caption;
    } cases[] = {{"ID_Select", "画像選択"}, {"ID_Preview", "プレビュー表示"}};
    for (const auto& c : cases) {
        QAction* a = tools->tool(QString::fromLatin1(c.id));
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
        EXPECT_FALSE(tools->band()->actions().contains(a)) << c.id;
        boxes.clear();
        a->trigger();
        EXPECT_TRUE(boxes.isEmpty()) << c.id;
        EXPECT_TRUE(launcher.calls.isEmpty()) << c.id;
        // The builder must still be open, so neither spare tool closes it.
        EXPECT_TRUE(w->isVisible()) << c.id;
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/imagelist.lst"))));
}

TEST_F(FlashBuilderCommands, UploadAsksThenSavesAndStartsTheUploadProgramWithoutAPassword) {
    hostSetting();
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    ConfigSetting.UseFtpClient = 0;   // the menu command has read the settings
    addSlide(w, QStringLiteral("house.jpg"));
    // A refusal must stop everything: no list is written and no program starts.
    answers = {MsgBox::vbNo};
    tool(w, "ID_Output");
    EXPECT_TRUE(launcher.calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/imagelist.lst"))));

    boxes.clear();
    answers = {MsgBox::vbYes};
    tool(w, "ID_Output");
    // The question is the only box: the save inside the upload reports no success of its own,
    // unlike ID_Save.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("FTP出力|選択した画像をホームページへアップロードします。よろしいですか？")});
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/imagelist.lst"))));
    // The whole command line is compared. It names the stored host setting, and neither the user
    // nor the password appears.
    EXPECT_EQ(launcher.calls, QStringList{QStringLiteral("q5_ftp -S kelto_flash -m -f -q")});
}

TEST_F(FlashBuilderCommands, AnUploadThatCannotStartSaysSo) {
    // The case without a host has to come first, because the setting stored by the second case
    // stays in the data folder. The second has a host but an external client that does not exist.
    const struct {
        int useFtpClient;
        bool host;
        QString command;
    } cases[] = {{0, false, {}}, {1, true, QStringLiteral("/nonexistent/ftpclient -u")}};
    for (const auto& c : cases) {
        if (c.host)
            hostSetting();
        fHpFlash* w = open();
        ASSERT_NE(w, nullptr);
        ConfigSetting.UseFtpClient = static_cast<std::int16_t>(c.useFtpClient);   // the menu command has read the settings
        ConfigSetting.OuterFtpCmdFlash = c.command;
        launcher.calls.clear();
        boxes.clear();
        answers = {MsgBox::vbYes};
        tool(w, "ID_Output");
        // The first box is the question, answered with yes; the second is the failure, which gets
        // the default OK because the scripted answers are used up.
        ASSERT_EQ(boxes.size(), 2) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[1].startsWith(QStringLiteral("FTP出力|FTP出力に失敗しました。\r\n"))) << boxes[1].toStdString();
        // Both windows go so that the next case opens new ones with its own settings. `upload` is
        // a QPointer and turns null here, so TearDown does not delete the window twice.
        delete w;
        delete upload.data();
    }
}

} // namespace FlashBuilderTest
