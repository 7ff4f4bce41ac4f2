// The panorama page window: import with its page, the rewriting and its escaping, the
// work copies, find and replace, the pattern test and saving into the slot.

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTabWidget>

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextEdit>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include "core/config/WindowPlacement.h"
#include "core/syslib/SysLib_windows.h"
#include "image/IImageLinks.h"
#include "image/IImageOwner.h"
#include "image/ImageFixture.h"
#include "image/panorama/dEGGBrowse.h"
#include "image/panorama/dEGGSet.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "support/ClickGestures.h"
#include "support/CompositionLook.h"
#include "support/ForcedFailure.h"
#include "support/ImageOwnerDouble.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

namespace {

// The company keys and the property row as the program's links give them.
class PageLinks : public IImageLinks {
public:
    // No position is reported for any picture, so nothing read from a photo can enter the page
    // text.
    bool readExifLatLong(cExifLatLong&, const QByteArray&) override { return false; }
    // The key comes with its brackets and the value already escaped. The page test expects
    // "東都&amp;不動産" unchanged; a second escaping would give "&amp;amp;".
    QList<std::pair<QString, QString>> companyKeyValues() override { return {{u"[[ %会社名% ]]"_qs, u"東都&amp;不動産"_qs}}; }
    // Every number gets the same row, and the list passed in is replaced, not extended.
    bool propertyFields(qint32, qint32, QList<std::pair<QString, QVariant>>& fields) override {
        // Each field serves one check: 物件名 holds markup that must be escaped, Webコメント markup that
        // must stay, オーナー名 a value that must not reach the page, and the doubles test number
        // formatting.
        fields = {{u"物件名"_qs, u"<b>&\""_qs}, {u"Webコメント"_qs, u"<i>駅近</i>"_qs}, {u"賃料"_qs, 85000},
                  {u"オーナー名"_qs, u"秘密"_qs}, {u"敷金"_qs, 2000000.0}, {u"管理費"_qs, 1234567.0}, {u"面積"_qs, 25.5}};
        return true;
    }
};

// Puts the link double and the window factory in place around each test. Both are global, so
// TearDown has to undo what SetUp installs, or later tests would meet a destroyed PageLinks
// object.
class EggBrowseTest : public ImageDbFixture {
protected:
    void SetUp() override {
        ImageDbFixture::SetUp();
        // The instance found here is kept, so that TearDown can put back exactly that one.
        previous = IImageLinks::instance();
        IImageLinks::setInstance(&links);
        dEGGBrowse::registerWindow();
        settings = native(u"Temp\\egg.ini"_qs);
        QDir().mkpath(native(u"Temp"_qs));
        put(u"src\\photo.egg"_qs, "EGG");
    }
    void TearDown() override {
        // The hook is static and usually captures a test's locals by reference, so it must not
        // outlive the test.
        dEGGBrowse::setShownHook({});
        WindowRegistry::unregisterFactory(u"dEGGBrowse"_qs);
        // Has to happen before the fixture dies, because links is a member of it.
        IImageLinks::setInstance(previous);
        ImageDbFixture::TearDown();
    }
    // Tests that import main.html or template.htm call this first; the save and delete tests leave
    // the style unset and supply template.html.
    void setStyle(int page) {
        IniFile::writeString(settings, u"solution_style", u"page_style", QString::number(page));
    }
    // Decodes with the same code page the tests write with, so Japanese text compares as
    // characters and not as bytes.
    QString page(const QString& relative) { return TextCodec::fromCp932(bytes(relative)); }
    // Imports the file, runs hook while the window is open; the folder returned.
    QString import(const QString& file, std::function<void(dEGGBrowse&)> hook) {
        // Set before the open call, because the hook runs inside it. Tests therefore collect what
        // they need into captured locals and check it after the return.
        dEGGBrowse::setShownHook(std::move(hook));
        QString folder;
        dEGGBrowseRequest r;
        r.mode = dEGGBrowseRequest::Mode::Open;
        r.Number = 1234;
        r.ImgUpload = true;
        // prepend puts the program folder in front of the relative name, so the request carries a
        // full path.
        r.SystemFile = u"Temp\\egg.ini"_qs.prepend(AppFolder());
        r.DataName = u"青山"_qs;
        r.FileName = file;
        r.Owner = &owner;
        // The window reports the folder through this pointer. It points to a local, which is
        // enough because it is read right after the open call returns.
        r.InitPathResult = &folder;
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        return folder;
    }
    PageLinks links;
    IImageLinks* previous = nullptr;
    ImageOwnerDouble owner;
    QString settings;
};

TEST_F(EggBrowseTest, ThePageBesideTheFileIsCopiedRewrittenAndEscaped) {
    // With this style the main.html lying beside the photo is taken as the page.
    setStyle(1);
    // The page mixes spellings on purpose: "webコメント" differs from the field name in case,
    // [[DataName]] has the short form, and the applet part uses capitals, single quotes and
    // unquoted values. All of them must still be recognised.
    put(u"src\\main.html"_qs,
        TextCodec::toCp932(u"<html><head><title>パノラマ</title></head><body>[[ %物件名% ]] [[ %webコメント% ]] [[ %DataName% ]] "
                           "[[DataName]] [[ %Price% ]] [[ %会社名% ]] [[ %オーナー名% ]]\r\n"
                           "[[ %敷金% ]] [[ %管理費% ]] [[ %面積% ]]\r\n"
                           "<APPLET code=\"EggApplet.class\" width=1 height=2>\r\n<param name='ALBUM' value=x.egg >\r\n"
                           "</applet></body></html>"_qs));
    // Filled inside the hook, since the work copies and the window's text can no longer be read
    // once the import has returned.
    QString work, workPage, text;
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
        work = d.EggPath;
        workPage = d.PagePath;
        text = d.source()->toPlainText();
        EXPECT_EQ(d.windowTitle(), u"パノラマ"_qs);
        // The browser must not follow links by itself; the window decides which of them open, as
        // the link test further down shows.
        EXPECT_FALSE(d.browser()->openLinks());
    });
    // The work copy's name is built as computer, user and number, for example "PC_user_" at the
    // start and "_1234.egg" at the end, which keeps the copies of different users and machines
    // apart.
    EXPECT_TRUE(QFileInfo(work).fileName().startsWith(AppEnv::computerName() + u'_' + WindowsUserName() + u'_'));
    EXPECT_TRUE(work.endsWith(u"_1234.egg"_qs));
    // In order: 物件名 is escaped, Webコメント stays raw, both forms of DataName give 青山, Price takes 賃料,
    // the company value is inserted as given, and the owner tag stays unfilled although the row
    // has a value for it.
    EXPECT_TRUE(text.contains(u"&lt;b&gt;&amp;&quot; <i>駅近</i> 青山 青山 85000 東都&amp;不動産 [[ %オーナー名% ]]"_qs))
        << text.toStdString();
    // Numbers of the database in plain decimal notation with every digit.
    EXPECT_TRUE(text.contains(u"2000000 1234567 25.5"_qs)) << text.toStdString();
    // The page's own width=1 and height=2 give way to the fixed size, and the missing codebase,
    // archive and name are added.
    EXPECT_TRUE(text.contains(u"<applet code=\"EggApplet.class\" codebase=\".\" archive=\"e3D.jar\" width=\"384\" "
                              "height=\"243\" name=\"EGGPhoto\">"_qs));
    // The page asked for x.egg. The value must name the work copy instead, since that is the file
    // lying beside the work page.
    EXPECT_TRUE(text.contains(u"<param name=\"Album\" value=\""_qs + QFileInfo(work).fileName() + u"\">"_qs));
    // The page has no such parameter, so it is added just before the closing tag.
    EXPECT_TRUE(text.contains(u"<param name=\"Displaylist\" value=\"False\"></applet>"_qs));
    // the work copies go with the window
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(workPage));
}

TEST_F(EggBrowseTest, AnUpdatedSourceIsStoredAndShownWithItsKeysReplaced) {
    setStyle(1);
    put(u"src\\main.html"_qs, TextCodec::toCp932(u"<html><body>old</body></html>"_qs));
    QString text, stored;
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
        // The source box has to be in source mode before its text is changed and stored.
        d.tool(u"ID_Modify"_qs)->trigger();
        d.source()->setPlainText(u"<html><body>[[ %物件名% ]] [[ %DataName% ]]</body></html>"_qs);
        // Set before the trigger, so that a message box raised by the update gets OK as its
        // answer.
        answer = MsgBox::vbOK;
        d.tool(u"ID_Update"_qs)->trigger();
        text = d.source()->toPlainText();
        // Read while the window is still open, because the work page is deleted with it.
        QFile f(AppEnv::nativePath(d.PagePath));
        if (f.open(QIODevice::ReadOnly))
            stored = TextCodec::fromCp932(f.readAll());
    });
    // The tags must be filled in both places, the box and the stored file; checking one alone
    // would miss a page saved with raw tags.
    EXPECT_TRUE(text.contains(u"&lt;b&gt;&amp;&quot; 青山"_qs)) << text.toStdString();
    EXPECT_TRUE(stored.contains(u"&lt;b&gt;&amp;&quot; 青山"_qs)) << stored.toStdString();
}

// Three stages follow each other on the same folder: a template.htm is used, then no template at
// all, then an existing template.html. No main.html lies beside the photo in any of them.
TEST_F(EggBrowseTest, WithoutAPageTheTemplateOrTheBuiltInPageIsUsed) {
    setStyle(1);
    put(u"Temp\\template.htm"_qs, "<p>[[ %EGGWidth% ]]x[[ %EGGHeight% ]]</p>");
    QString text;
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) { text = d.source()->toPlainText(); });
    // The size tags give the same 384 and 243 that the applet tag receives.
    EXPECT_EQ(text, u"<p>384x243</p>"_qs);

    // With this file gone no template is left, so the next import has to fall back on the built-in
    // page.
    QFile::remove(native(u"Temp\\template.htm"_qs));
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) { text = d.source()->toPlainText(); });
    // The import itself wrote this file. The check stops the test here, since the lines below read
    // it.
    ASSERT_TRUE(exists(u"Temp\\template.html"_qs));
    const QString built = page(u"Temp\\template.html"_qs);
    EXPECT_TRUE(built.startsWith(u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n\r\n"_qs));
    // Counts the line ends of the file itself, not of the source box, where a QTextEdit turns CR
    // LF into a single line feed.
    EXPECT_EQ(built.count(u"\r\n"_qs), 37);
    // The stored template is general; the shown text has the data name of the request filled in.
    EXPECT_TRUE(text.contains(u"<h2><font color=\"#FFFFFF\"><b>青山</b></font></h2>"_qs));
    // an existing template is never replaced
    put(u"Temp\\template.html"_qs, "mine");
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse&) {});
    // Compared as bytes, so even a rewrite with the same meaning but other line ends would be
    // noticed.
    EXPECT_EQ(bytes(u"Temp\\template.html"_qs), QByteArray("mine"));
}

// A link of the page to a file beside it opens that file in the browser (the source box
// keeps the window's page); an address of the web or any "scheme://" address opens nothing.
TEST_F(EggBrowseTest, ALinkToAFileBesideThePageOpensAndAWebAddressDoesNot) {
    setStyle(1);
    put(u"src\\main.html"_qs, TextCodec::toCp932(u"<html><body>old</body></html>"_qs));
    const struct {
        const char* name;
        QString href;  // "%1": the page's folder
        bool opens;
    } cases[] = {
        {"a file beside the page", u"next.html"_qs, true},
        {"a mark in a file beside the page", u"next.html#end"_qs, true},
        {"an address of the web", u"http://example.com/next.html"_qs, false},
        {"a file's full address", u"file://%1/next.html"_qs, false},
    };
    // Each case makes its own import and so starts with a fresh window and fresh work copies.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString title, shown, source;
        // Starts as false and the texts as empty: an ASSERT inside the hook leaves only the
        // lambda, and these values then make the checks after the import fail too.
        bool refresh = false;
        import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
            // The folder of the work page, not src: relative links are resolved from the page that
            // is shown.
            const QString folder = QFileInfo(AppEnv::nativePath(d.PagePath)).absolutePath();
            QFile next(folder + u"/next.html"_qs);
            ASSERT_TRUE(next.open(QIODevice::WriteOnly));
            next.write(TextCodec::toCp932(u"<html><head><title>次のページ</title></head><body>次の本文<a name=\"end\">終</a></body></html>"_qs));
            // Closed before the click, so the whole content is on disk when the browser reads it.
            next.close();
            // The folder goes into the href first. arg() does not search inserted text again, so a
            // "%1" left in the href would stay in the page.
            const QString page = u"<html><head><title>パノラマ</title></head><body><a href=\"%1\">リンク先へ</a></body></html>"_qs.arg(
                QString(c.href).replace(u"%1"_qs, folder));
            // The source box and the work page get the same text before ShowPage, so box, file and
            // browser agree when the link is clicked.
            d.source()->setPlainText(page);
            QFile own(AppEnv::nativePath(d.PagePath));
            ASSERT_TRUE(own.open(QIODevice::WriteOnly));
            own.write(TextCodec::toCp932(page));
            own.close();
            d.ShowPage();
            QTextCursor at(d.browser()->document());
            // One character into the link text, because the caret rectangle at its very start lies
            // on the edge, where a click could miss the link.
            at.setPosition(d.browser()->document()->find(u"リンク先へ"_qs).selectionStart() + 1);
            const QPoint link = d.browser()->cursorRect(at).center();
            // cursorRect gives viewport coordinates, and the viewport is also the widget that
            // receives the mouse events.
            QTest::mouseClick(d.browser()->viewport(), Qt::LeftButton, {}, link);
            title = d.windowTitle();
            shown = d.browser()->toPlainText();
            source = d.source()->toPlainText();
            refresh = d.tool(u"ID_Refresh"_qs)->isEnabled();
        });
        // A link that opens nothing must leave the page's own title standing as well as its text.
        EXPECT_EQ(title, c.opens ? u"次のページ"_qs : u"パノラマ"_qs);
        EXPECT_EQ(shown.contains(u"次の本文"_qs), c.opens) << shown.toStdString();
        EXPECT_TRUE(source.contains(u"リンク先へ"_qs)) << "the source box keeps the window's page";
        EXPECT_TRUE(refresh);
    }
}

// A page with CR LF line ends reloads without a question when nothing was edited; an
// edit still asks first.
TEST_F(EggBrowseTest, RefreshAsksOnlyAfterAnEdit) {
    setStyle(1);
    put(u"src\\main.html"_qs, TextCodec::toCp932(u"<html>\r\n<body>old</body>\r\n</html>\r\n"_qs));
    const struct {
        const char* name;
        bool edit;
        int boxes;
    } cases[] = {{"unchanged", false, 0}, {"edited", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Minus one matches neither case, so a hook that stops early cannot pass as "no question
        // asked".
        int asked = -1;
        import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
            d.tool(u"ID_Modify"_qs)->trigger();
            if (c.edit)
                d.source()->insertPlainText(u"x"_qs);
            // Drops boxes shown while the window opened, so that only those of the refresh are
            // counted.
            boxes.clear();
            // Cancel answers the question about the edit.
            answer = MsgBox::vbCancel;
            QAction* refresh = d.tool(u"ID_Refresh"_qs);
            ASSERT_TRUE(refresh->isEnabled());
            refresh->trigger();
            // Counted inside the hook, before the closing of the window could add a box of its
            // own.
            asked = int(boxes.size());
        });
        EXPECT_EQ(asked, c.boxes);
    }
}

TEST_F(EggBrowseTest, TheDisplaySettingsOpenAlsoWithoutAPage) {
    setStyle(1);
    // The settings dialog is opened through the registry, so its factory has to be there too; it
    // is removed again at the end of the test.
    dEGGSet::registerWindow();
    QStringList opened;
    // Notes that the dialog came up and presses its OK button, so the test does not wait for a
    // user.
    dEGGSet::setShowHook([&](dEGGSet& s) {
        opened << u"settings"_qs;
        if (auto* ok = s.findChild<QPushButton*>(u"cmdOk"_qs))
            ok->click();
    });
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
        // Clearing the path produces the state without a page. It must still be empty after the
        // dialog has closed with OK.
        d.PagePath.clear();  // no page shown yet
        d.tool(u"ID_EGGSet"_qs)->trigger();
        EXPECT_TRUE(d.PagePath.isEmpty()) << "no page is written";
    });
    // The hook captures the local list, so it is removed before the test returns.
    dEGGSet::setShowHook({});
    WindowRegistry::unregisterFactory(u"dEGGSet"_qs);
    EXPECT_EQ(opened, QStringList{u"settings"_qs});
}

// An import without a file name asks for it under the hourglass: the file dialog shows the
// normal pointer, and the window opens with the normal pointer again.
TEST_F(EggBrowseTest, TheFileChoiceOfAnImportShowsTheNormalPointer) {
    setStyle(1);
    put(u"src\\main.html"_qs, TextCodec::toCp932(u"<html><body>x</body></html>"_qs));
    // Each flag starts with the value that fails its check, so a handler or hook that is never
    // called cannot let the test pass.
    bool pointerSetInDialog = true, duringWait = false, pointerSetInWindow = true;
    // Takes the place of the real file dialog: it records the pointer state at that moment and
    // answers with the photo's path.
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        pointerSetInDialog = QApplication::overrideCursor() != nullptr;
        duringWait = MsgBox::cameDuringWait();
        return native(u"src\\photo.egg"_qs);
    });
    // The empty file name is what makes the window ask.
    const QString folder =
        import(QString(), [&](dEGGBrowse&) { pointerSetInWindow = QApplication::overrideCursor() != nullptr; });
    FileChooser::setHandler({});
    EXPECT_TRUE(duringWait);
    EXPECT_FALSE(pointerSetInDialog);
    EXPECT_FALSE(pointerSetInWindow);
    // cleanPath removes differences in a trailing slash or doubled separators before the two
    // folders are compared.
    EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(native(u"src"_qs)));
    // The hourglass must be taken off completely; one override too many would leave it standing
    // after the import.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EggBrowseTest, AnImportWithoutASettingsFileEndsWithTheReadersError) {
    setStyle(1);
    put(u"src\\main.html"_qs, TextCodec::toCp932(u"<html><body>x</body></html>"_qs));
    dEGGBrowse::setShownHook({});
    // Built by hand because import() fills SystemFile, which has to stay empty here, and expects
    // the opening to succeed.
    dEGGBrowseRequest r;
    r.mode = dEGGBrowseRequest::Mode::Open;
    r.Number = 1234;
    r.ImgUpload = true;
    r.FileName = native(u"src\\photo.egg"_qs);
    r.Owner = &owner;
    QString folder;
    r.InitPathResult = &folder;
    boxes.clear();
    QWidget* w = nullptr;
    // The result is not checked, since the test is about the message box.
    WindowRegistry::open(FeatureRequest{}, r, w);
    ASSERT_FALSE(boxes.isEmpty());
    // The error number stands alone on the first line and the text follows after a line break.
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"17\r\n"_qs)) << boxes[0].prompt.toStdString();
}

TEST_F(EggBrowseTest, SavingStoresBothFilesAndAFailedCopyKeepsTheOldOnes) {
    // With a single tag the saved page can be predicted to the byte: "<p>1234</p>".
    put(u"Temp\\template.html"_qs, "<p>[[ %Number% ]]</p>");
    ImageObject().setSymbolIndex(-1);
    // The old content of the slot has another extension than the new file, so saving must remove
    // it explicitly; copying the photo would not overwrite it.
    const QString movie = AppEnv::nativePath(ImageObject().MakeMoviePath(u"x.mpg"_qs, 1234, 0, PublishFlag::Yes, 0));
    QDir().mkpath(QFileInfo(movie).absolutePath());
    {
        // The inner block closes the file before the save runs, so no open handle stands in the
        // way of its removal.
        QFile f(movie);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OLD");
    }
    const QString egg = AppEnv::nativePath(ImageObject().MakeMoviePath(u"x.egg"_qs, 1234, 0, PublishFlag::Yes, 0));
    // a folder in the way of the new page's name makes the save fail
    const QString pageTarget = AppEnv::nativePath(ImageObject().MakeBrowsePath(u"x.html"_qs, 1234, 0, PublishFlag::Yes, 0));
    // Creates a folder with the very name the page should get, so no file can be written there.
    QDir().mkpath(pageTarget);
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) { d.ToolClick(u"ID_Save"_qs); });
    // The old movie must survive a save that fails at the page, and the photo must not be left
    // alone in the slot.
    EXPECT_TRUE(QFileInfo::exists(movie));
    EXPECT_FALSE(QFileInfo(egg).isFile());
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.startsWith(u"EGG Photoファイルを保存できませんでした。"_qs));
    // The owner is told only about a completed save.
    EXPECT_TRUE(owner.calls.isEmpty());

    // With the obstacle gone, the same save now has to go through.
    QDir(pageTarget).removeRecursively();
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) { d.ToolClick(u"ID_Save"_qs); });
    // Only after both new files are in place may the old movie be gone.
    EXPECT_FALSE(QFileInfo::exists(movie));
    EXPECT_TRUE(QFileInfo(egg).isFile());
    QFile stored(pageTarget);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("<p>1234</p>"));
    // One single entry for the two attempts proves that the failed one was not reported.
    EXPECT_EQ(owner.calls, QStringList{u"1234 10 0 1 動画保存-EGG"_qs});
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234 AND 種類=5"_qs), 1);
}

// A save whose image row cannot be written is no save: the error is shown, the owner hears
// nothing and the browser stays open.
TEST_F(EggBrowseTest, ASaveWhoseRowWriteFailsIsNoSave) {
    put(u"Temp\\template.html"_qs, "<p>[[ %Number% ]]</p>");
    // Makes inserts for this number fail in the database itself, after the window has already
    // opened normally.
    failWritesWhen(db, u"画像マスタ"_qs, "INSERT", u"NEW.物件番号=1234"_qs);
    bool stayed = false;
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
        d.tool(u"ID_Save"_qs)->trigger();
        // Read before close(), which would hide the window in any case.
        stayed = d.isVisible();
        d.close();
    });
    // Lifted before the checks, so the forced failure cannot reach later writes.
    clearForcedFailures(db);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(u'/').toStdString();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.contains(u"forced failure"_qs)) << boxes.last().prompt.toStdString();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234"_qs), 0);
}

// A delete that leaves the image row (or a file) is no delete: the error is shown, the
// owner hears nothing and the browser stays open.
TEST_F(EggBrowseTest, ADeleteWhoseRowStaysIsNoDelete) {
    // The window is first used to save, because the delete needs a stored page and an image row.
    put(u"Temp\\template.html"_qs, "<p>[[ %Number% ]]</p>");
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) { d.ToolClick(u"ID_Save"_qs); });
    ASSERT_EQ(scalar(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234"_qs), 1);
    // Forgets the report and the boxes of the save, so the checks below see only the delete.
    owner.calls.clear();
    boxes.clear();
    failWritesWhen(db, u"画像マスタ"_qs, "DELETE", u"OLD.物件番号=1234"_qs);
    bool stayed = false;
    // Set directly, because import() always asks for Mode::Open, while deleting starts from the
    // stored content in Mode::View.
    dEGGBrowse::setShownHook([&](dEGGBrowse& d) {
        d.tool(u"ID_Delete"_qs)->trigger();
        stayed = d.isVisible();
        d.close();
    });
    dEGGBrowseRequest r;
    r.mode = dEGGBrowseRequest::Mode::View;
    r.Edit = true;
    r.Number = 1234;
    r.ImgUpload = true;
    r.SystemFile = u"Temp\\egg.ini"_qs.prepend(AppFolder());
    r.Owner = &owner;
    QWidget* w = nullptr;
    EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
    clearForcedFailures(db);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(u'/').toStdString();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.contains(u"forced failure"_qs)) << boxes.last().prompt.toStdString();
    // The row is still there, which is why neither the owner nor the user may be told of a
    // success.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234"_qs), 1);
}

// ---- find, replace, pattern test ----

class EditorTest : public EggBrowseTest {
protected:
    // Builds the dialog directly, without registry, photo or page, so the editor functions can be
    // tried on any text.
    void SetUp() override {
        EggBrowseTest::SetUp();
        d = std::make_unique<dEGGBrowse>();
        d->SystemFile = u"Temp\\egg.ini"_qs.prepend(AppFolder());  // the tag table reads it
        d->tool(u"ID_Modify"_qs)->trigger(); // source mode, as the menu item gives it
    }
    void TearDown() override {
        // The dialog goes first, while the links and the settings it uses still exist.
        d.reset();
        EggBrowseTest::TearDown();
    }
    // Gives each step a known start: the text, the caret and no find round in progress. ResetFind
    // comes last, so changes to text and caret cannot leave an old first hit behind.
    void text(const QString& t, int caret = 0) {
        d->source()->setPlainText(t);
        QTextCursor c = d->source()->textCursor();
        c.setPosition(caret);
        d->source()->setTextCursor(c);
        d->ResetFind();
    }
    // Without a selection this is simply the caret position.
    int selected() const { return d->source()->textCursor().selectionStart(); }
    // The hidden pattern-test tool shown, the dialog shown and active.
    void showPatternTest() {
        // The tool is hidden at first and is made visible so that it can be triggered like the
        // other panes.
        QAction* test = d->tool(u"ID_RegExp"_qs);
        test->setVisible(true);
        test->trigger();
        d->show();
        d->activateWindow();
        // Key and focus checks need an active window. A failure here ends only this helper, not
        // the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    std::unique_ptr<dEGGBrowse> d;
};

TEST_F(EditorTest, FindCyclesThroughEveryHitOnce) {
    text(u"ab ab ab"_qs, 4); // between the second and the third
    d->searchBox()->setEditText(u"ab"_qs);
    QList<int> hits;
    for (int i = 0; i < 3; ++i) {
        d->pbSearch_Click();
        hits << selected();
    }
    // The hits stand at 0, 3 and 6. From caret 4 the search finds 6 first, wraps to 0 and then
    // reaches 3.
    EXPECT_EQ(hits, (QList<int>{6, 0, 3}));
    EXPECT_TRUE(boxes.isEmpty());
    d->pbSearch_Click();
    // The fourth search returns to the first hit of the round, and that is the moment the end is
    // announced.
    EXPECT_EQ(selected(), 6);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"検索が終了しました"_qs);
    // Searching the same text four times must not fill the history with copies.
    EXPECT_EQ(d->searchBox()->count(), 1); // one history entry
}

// Only a Click in the source box starts the find round again: a right click, a press
// dragged out of the box or a release alone keeps the first hit and the wrap.
TEST_F(EditorTest, OnlyAClickInTheSourceBoxStartsTheFindAgain) {
    d->show();
    d->searchBox()->setEditText(u"ab"_qs);
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        // Every gesture starts from the same round, since the one before may have reset it or
        // moved the caret.
        text(u"ab ab ab"_qs, 4);
        d->pbSearch_Click();
        // From caret 4 the first hit is 6; it is remembered to tell when the round is complete.
        ASSERT_EQ(d->FindFirstHit, 6);
        g.perform(d->source()->viewport());
        QApplication::processEvents();
        // Minus one means that no round is running. Gestures that are no click must leave the 6 in
        // place.
        EXPECT_EQ(d->FindFirstHit == -1, g.isClick);
    }
}

TEST_F(EditorTest, ReplaceAllEndsAlsoWhenTheReplacementHoldsTheSearchText) {
    d->findChild<QLineEdit*>(u"txtReplace"_qs)->setText(u"b"_qs);
    d->searchBox()->setEditText(u"a"_qs);
    text(u"aXa"_qs);
    d->pbReplaceAll_Click();
    EXPECT_EQ(d->source()->toPlainText(), u"bXb"_qs);
    EXPECT_EQ(boxes.last().prompt, u"検索が終了しました"_qs);

    // The replacement contains the search text. Searching again from the start would find an "a"
    // without end; "aaXaa" shows that each original hit is replaced once.
    d->findChild<QLineEdit*>(u"txtReplace"_qs)->setText(u"aa"_qs);
    text(u"aXa"_qs);
    d->pbReplaceAll_Click();
    EXPECT_EQ(d->source()->toPlainText(), u"aaXaa"_qs);

    // Answering the message box with Cancel has to leave the text as it was.
    answer = MsgBox::vbCancel;
    text(u"aXa"_qs);
    d->pbReplaceAll_Click();
    EXPECT_EQ(d->source()->toPlainText(), u"aXa"_qs);
}

TEST_F(EditorTest, ThePatternTestListsMatchesAndSubmatches) {
    text(u"xab"_qs);
    auto* pattern = d->findChild<QTextEdit*>(u"txtPattern"_qs);
    auto* result = d->findChild<QTextEdit*>(u"txtResult"_qs);
    pattern->setPlainText(u"a(b)"_qs);
    d->RunPatternTest();
    // In "xab" the pattern matches "ab" and its group gives "b". The box returns plain line feeds,
    // so the expected text is converted from CR LF.
    EXPECT_EQ(result->toPlainText(), u"\r\nMatch? True\r\nMatchLine (0001) ab\r\nSubMatch? (0) b\r\n"_qs.replace(u"\r\n"_qs, u"\n"_qs));

    // A long result is shortened before the next line is added: 16001 characters lose 9999, then
    // "next" brings 4 and its line break 1, which makes 6007.
    result->setPlainText(QString(16001, u'x'));
    d->AppendTestResult(u"next"_qs);
    EXPECT_EQ(result->toPlainText().size(), 16001 - 9999 + 4 + 1);
}

TEST_F(EditorTest, EachSidePaneHasATitlePanelWhoseButtonClosesIt) {
    const struct {
        const char* tool;
        const char* pane;
        const char* title;
        const char* close;
    } panes[] = {{"ID_Find", "frFind", "pnFind", "pbFindClose"},
                 {"ID_Tag", "frTag", "pnTag", "pbTagClose"},
                 {"ID_RegExp", "frTest", "pnTest", "pbTestClose"}};
    d->show();
    for (const auto& p : panes) {
        SCOPED_TRACE(p.pane);
        QAction* t = d->tool(QString::fromLatin1(p.tool));
        // Some tools are hidden at first, so each is shown before it is used.
        t->setVisible(true);
        t->trigger();
        auto* pane = d->findChild<QWidget*>(QString::fromLatin1(p.pane));
        ASSERT_TRUE(pane->isVisible());
        // Searched inside the pane and not in the whole dialog, which also proves that the title
        // panel belongs to this pane.
        auto* title = pane->findChild<QWidget*>(QString::fromLatin1(p.title));
        ASSERT_NE(title, nullptr);
        title->findChild<QPushButton*>(QString::fromLatin1(p.close))->click();
        EXPECT_FALSE(pane->isVisible());
        // The tool must follow the closing; a check mark left on would make its next click hide a
        // pane already gone.
        EXPECT_FALSE(t->isChecked());
    }
    // The fixed keys stand on the first of the key pane's two tabs.
    auto* tabs = d->findChild<QTabWidget*>(u"SSActiveTabs2"_qs);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), u"HTMLタグ"_qs);
    EXPECT_EQ(tabs->tabText(1), u"テンプレートタグ"_qs);
    // The grid itself is the tab's page, without a container around it.
    EXPECT_EQ(tabs->widget(0), d->findChild<QWidget*>(u"VSFlexGrid1"_qs));
}

TEST_F(EditorTest, ADoubleClickOnATagGroupFoldsAndUnfoldsIt) {
    d->show();
    QAction* pane = d->tool(u"ID_Tag"_qs);
    pane->setVisible(true);
    pane->trigger();
    // The table has to exist before the grid is filled from it.
    d->MakeTagTable(u"a.egg"_qs);
    d->FillTagGrid();
    auto* tags = d->findChild<QTreeWidget*>(u"VSFlexGrid1"_qs);
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(tags->isVisible());
    ASSERT_GT(tags->topLevelItemCount(), 0);
    QTreeWidgetItem* group = tags->topLevelItem(0);
    ASSERT_TRUE(group->isExpanded());
    // The user clicks the group first (the press a double-click follows).
    const QPoint at = tags->visualItemRect(group).center();
    QTest::mouseClick(tags->viewport(), Qt::LeftButton, {}, at);
    // Waits longer than the double-click time, so this single click is not counted together with
    // the following press.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The group starts unfolded, so the first double-click must fold it and the second unfold it.
    // A double-click handled twice would leave the state unchanged.
    for (const bool expanded : {false, true}) {
        QTest::mouseDClick(tags->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(group->isExpanded(), expanded);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
}

TEST_F(EditorTest, TagsAreFilledOnceWithoutRegardToCase) {
    // The value is itself a tag. It must appear literally and not turn into 77, which would happen
    // if inserted text were searched again.
    d->DataName = u"[[ %Number% ]]"_qs;
    d->Number = 77;
    // Comes after DataName and Number are set, since the replacing below works with the table
    // built here.
    d->MakeTagTable(u"a.egg"_qs);
    // a value is not searched again; an unknown tag and a short Number stay
    EXPECT_EQ(d->ReplaceTagValues(u"[[ %dataname% ]]|[[DATANAME]]|[[ %Number% ]]|[[Number]]|[[x [[ %number% ]]"_qs),
              u"[[ %Number% ]]|[[ %Number% ]]|77|[[Number]]|[[x 77"_qs);
    // Only the name between the percent signs is left, without brackets and blanks.
    EXPECT_EQ(dEGGBrowse::GetTagName(u"[[ %会社名% ]]"_qs), u"会社名"_qs);
    // the one-scan rewrite gives what the two steps give
    const QString page = u"<applet code=\"EggApplet.class\">\r\n<param name=Album value=a >[[ %number% ]]</applet>\r\n"
                         "[[Number]] [[ %EGGWidth% ]] [[x [[ %number% ]]</APPLET>"_qs;
    // Applet tags first, then values: the combined rewrite must agree with this order, also for a
    // tag inside an applet and for an unclosed "[[x".
    EXPECT_EQ(d->RewriteText(page), d->ReplaceTagValues(d->ReplaceAppletTags(page)));
    // a tag that starts inside a longer "[[ … ]]" is filled as well
    const struct {
        const char16_t* page;
        const char16_t* rewritten;
    } cases[] = {{u"[[[ %Number% ]]", u"[77"}, {u"[[[[ %number% ]] ]]", u"[[77 ]]"}, {u"a[[b]]c[[[ %Number% ]]", u"a[[b]]c[77"}};
    // In "[[[ %Number% ]]" the tag starts at the second bracket, so one "[" remains before 77. An
    // unknown "[[b]]" is passed over and must not hide the tag after it.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.page);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(d->RewriteText(text), QString::fromUtf16(c.rewritten));
        EXPECT_EQ(d->RewriteText(text), d->ReplaceTagValues(d->ReplaceAppletTags(text)));
    }
}

// Enter in the search box lists nothing: the history takes a text only through a search
// or a replace.
TEST_F(EditorTest, EnterInTheSearchBoxListsNothing) {
    text(u"Abc abc xyz"_qs);
    // The starting count is taken so the checks do not depend on what the history holds at first.
    const int listed = d->searchBox()->count();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    QLineEdit* edit = d->searchBox()->lineEdit();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, u"xyz"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    // An editable QComboBox adds its text to the list on Return by default, so this checks that
    // the default is switched off.
    EXPECT_EQ(d->searchBox()->count(), listed);
    EXPECT_EQ(d->searchBox()->findText(u"xyz"_qs), -1);
    EXPECT_EQ(edit->text(), u"xyz"_qs);
    d->pbSearch_Click();
    EXPECT_EQ(d->searchBox()->count(), listed + 1);
    // The new entry goes to the end of the list, at the index equal to the old count.
    EXPECT_EQ(d->searchBox()->itemText(listed), u"xyz"_qs);
}

// The pattern test runs on the pattern box's Enter as KeyPress hears it (13): Enter, Shift+
// Enter, keypad Enter; Alt+Enter (no KeyPress) and Ctrl with Enter (10) run nothing.
TEST_F(EditorTest, ThePatternTestRunsOnlyOnEnterAsKeyPressHearsIt) {
    text(u"xab"_qs);
    showPatternTest();
    auto* pattern = d->findChild<QTextEdit*>(u"txtPattern"_qs);
    auto* result = d->findChild<QTextEdit*>(u"txtResult"_qs);
    ASSERT_TRUE(pattern->isVisible());
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool runs;
    } keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, false},
        {"Ctrl+Shift+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Alt+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        // Set again for each key, since a key that runs nothing may still have changed the
        // pattern.
        pattern->setPlainText(u"a(b)"_qs);
        pattern->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        pattern->moveCursor(QTextCursor::End);
        // Emptied so that a result from the previous key cannot count for this one.
        result->clear();
        QTest::keyClick(pattern, k.key, k.mods);
        EXPECT_EQ(result->toPlainText().contains(u"Match? True"_qs), k.runs) << result->toPlainText().toStdString();
    }
}

// In the source box Tab and Shift+Tab are tab characters; the pattern box moves on.
TEST_F(EditorTest, TabIsACharacterInTheSourceBoxOnly) {
    text(u"ab"_qs, 2);
    showPatternTest();
    d->source()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // Shift+Tab is tried as well, because Qt normally uses it to move the focus backwards.
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(d->source(), Qt::Key_Tab, mods);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d->source());
    }
    // The caret was at the end, so both keys add a tab there and neither replaces or removes
    // anything.
    EXPECT_EQ(d->source()->toPlainText(), u"ab\t\t"_qs);
    auto* pattern = d->findChild<QTextEdit*>(u"txtPattern"_qs);
    ASSERT_TRUE(pattern->isVisible());
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // The focus is given back in each round, because the Tab before has moved it away.
        pattern->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(pattern, Qt::Key_Tab, mods);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), pattern);
        // The box was empty from the start, so any tab character typed into it would show here.
        EXPECT_TRUE(pattern->toPlainText().isEmpty());
    }
}

// The source box shows the input method's composition in the box's own look, and the two
// boxes of the pattern test keep a long line on one line, as the source box does.
TEST_F(EditorTest, TheSourceAndPatternBoxesTakeTheirLook) {
    expectCompositionLook(d->source());
    for (const char* name : {"RichTextBox1", "txtPattern", "txtResult"}) {
        SCOPED_TRACE(name);
        auto* box = d->findChild<QTextEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->lineWrapMode(), QTextEdit::NoWrap);
    }
}

} // namespace

namespace {

// The browser opens where the last one was left (entry 40 of the window-state table):
// at least 200 pixels wide, 230 high when no height above 200 was kept; its closing
// keeps the normal rectangle it had.
TEST_F(EggBrowseTest, TheBrowserKeepsItsPlaceInTheWindowStateTable) {
    // The table holds twips while the window is measured in pixels; this factor converts both
    // ways.
    const int t = TwipsPerPixel;
    // A fixed screen area keeps the result independent of the monitor of the machine that runs the
    // test.
    SysLib::SetAvailableScreenAreaOverride(QRect(0, 0, 1600, 1000));
    // The kept height of 150 lies below the limit, and the State is not zero, so both corrections
    // are put to the test.
    WindowStateTable[40] = {.Left = 120 * t, .Top = 90 * t, .Width = 640 * t, .Height = 150 * t, .State = 1};
    QRect opened;
    Qt::WindowStates state;
    import(native(u"src\\photo.egg"_qs), [&](dEGGBrowse& d) {
        opened = QRect(d.pos(), d.size());
        state = d.windowState();
        // Moved and resized while open, so that the closing has a new rectangle to store.
        d.move(200, 150);
        d.resize(700, 480);
    });
    // The override is global and would otherwise change the placement of windows in later tests.
    SysLib::SetAvailableScreenAreaOverride(QRect());
    // Left, top and width come back as stored; only the height changes, from 150 to 230.
    EXPECT_EQ(opened, QRect(120, 90, 640, 230));
    EXPECT_FALSE(state & Qt::WindowMinimized);
    const WindowPlacement& kept = WindowStateTable[40];
    EXPECT_EQ(QRect(kept.Left / t, kept.Top / t, kept.Width / t, kept.Height / t), QRect(200, 150, 700, 480));
    // The entry started with State 1, so the closing must have written the state anew along with
    // the rectangle.
    EXPECT_EQ(kept.State, 0);
}

} // namespace
