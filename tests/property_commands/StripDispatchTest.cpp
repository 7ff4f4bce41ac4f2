// Clicks on and drops onto the boxes of the register's image strip: which viewer opens
// with which slot and flags, the questions before, the map tool's hand-off and result
// file, and the folder remembered afterwards.

#include <QStandardPaths>
#include <QProcess>
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CommandsFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/cImageObject.h"
#include "core/os/cRegistry.h"
#include "core_os/FakeLauncher.h"
#include "image/movie/dMoviePlayRequest.h"
#include "image/viewer/dImageViewExRequest.h"
#include "map/AddressGeocoder.h"
#include "map/cGeoCoderManager.h"
#include "map/fPAtlasMaps.h"
#include "photo/cPlanRoomDraw.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "sheet/edit/dDrawEditRequest.h"
#include "sheet/dDrawViewRequest.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "platform/dialogs/FileChooser.h"
#include "support/WanderingFolder.h"

namespace {

// Stands in for the three viewers. Each factory records the request it gets and returns no window,
// so a test can compare what the register asked for without a modal view in its way. The factories
// capture this, so they must be unregistered before the fixture goes.
class DispatchTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        exec(u"UPDATE T_取扱物件 SET 公開オプション=0 WHERE 物件番号=501");
        ImageObject().setSymbolIndex(-1);
        WindowRegistry::registerFactory<dImageViewExRequest>(
            [this](const FeatureRequest&, const dImageViewExRequest& r) -> QWidget* {
                views.append(r);
                // The answer is handed back inside the call, as if the viewer had been closed at
                // once. It repeats the slot asked for, asks for no plan editing and names
                // viewerDirectory as the last folder used.
                dImageViewExResult result;
                result.Directory = viewerDirectory;
                result.PlanEditRequested = false;
                result.ImgIndex = r.ImgIndex;
                // The callback is optional and calling an empty std::function throws, hence the
                // test.
                if (r.Done)
                    r.Done(result);
                return nullptr;
            });
        WindowRegistry::registerFactory<dMoviePlayRequest>(
            [this](const FeatureRequest&, const dMoviePlayRequest& r) -> QWidget* {
                movies.append(r);
                return nullptr;
            });
        WindowRegistry::registerFactory<dDrawViewRequest>(
            [this](const FeatureRequest&, const dDrawViewRequest& r) -> QWidget* {
                sheets.append(r);
                if (r.Done)
                    r.Done(0);
                return nullptr;
            });
    }
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"dImageViewEx"_qs);
        WindowRegistry::unregisterFactory(u"dMoviePlay"_qs);
        WindowRegistry::unregisterFactory(u"dDrawView"_qs);
        // The map program's name is static, so a name set by one test would reach the next.
        fEstMastEx::setMapProgramName(QString());
        CommandsTest::TearDown();
    }
    // By default the path of the published picture that is not for members only; flags other than
    // these give the path of another file.
    QString imageFile(int slot, PublishFlag publish = PublishFlag::Yes, int member = 0) {
        return AppEnv::nativePath(ImageObject().ImagePath(501, slot, 0, publish, member));
    }
    void writeImage(const QString& path) {
        // The folder may not exist yet, and QImage::save does not create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // An assertion in a helper returns only from the helper; the test itself goes on after the
        // failure.
        ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
    }
    static QLabel* pic(fEstMastEx* w, int i) { return w->ctl<QLabel>(u"picGazou"_qs, i); }
    // Press and release the left button on a box through its events.
    static void click(fEstMastEx* w, int box) {
        QLabel* p = pic(w, box);
        // A point well inside the box, so that the release counts as being on it.
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, p->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Delivered directly and not through the event queue: what the click opens has been
        // recorded when click returns.
        QApplication::sendEvent(p, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, p->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(p, &release);
    }
    QString envFolder(const QString& key) {
        // The file is opened afresh on each call, so the value is what the register has written by
        // then.
        return SettingsFile(AppFolder() + u"system\\"_qs + WindowsUserName() + u"SysEnv.ini"_qs)
            .readText(u"ImageFolder"_qs, key);
    }
    void setEnv(const QString& section, const QString& key, const QString& value) {
        SettingsFile(AppFolder() + u"system\\"_qs + WindowsUserName() + u"SysEnv.ini"_qs).write(section, key, value);
    }

    QList<dImageViewExRequest> views;
    QList<dMoviePlayRequest> movies;
    QList<dDrawViewRequest> sheets;
    // A folder the register would not come up with itself; finding it in the settings proves that
    // it was taken from the viewer's result.
    QString viewerDirectory = u"/tmp/picked/"_qs;
};

using Entry = dImageViewExRequest::Entry;

// ---- the click ----

TEST_F(DispatchTest, APlanOnTheSecondPageOpensItsSlotWithItsStoredFlags) {
    // plan 4 (slot 12): withdrawn, members only
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 1, 4, 0, 1)");
    // File and row have to agree: the flags No and 1 choose the same path that the row's 公開 0 and
    // 画像公開 1 lead to.
    writeImage(imageFile(12, PublishFlag::No, 1));
    fEstMastEx* w = openOn(501);
    // Turning the page comes before the timer pass, so the strip looks for the files of the page
    // that is shown.
    w->pbMadoriSlide_Click(0);
    ASSERT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbMadoriSlide"_qs, 0)), u"1"_qs);
    w->tmrInterval_Timer();
    ASSERT_FALSE(VbControl::tag(pic(w, 2)).isEmpty());

    // Box 2 is clicked, but on this page it stands for slot 12; the request and the settings key
    // must both carry the slot and not the box number.
    click(w, 2);
    ASSERT_EQ(views.size(), 1);
    const dImageViewExRequest& r = views[0];
    EXPECT_EQ(r.entry, Entry::ViewDlg);
    EXPECT_EQ(r.ImgIndex, 12);
    // Follows the row's 公開 0, as the member flag below follows its 画像公開 1.
    EXPECT_FALSE(r.ImgUpload);
    EXPECT_EQ(r.ImgMember, 1);
    EXPECT_EQ(r.Number, 501);
    EXPECT_TRUE(r.Edit);
    EXPECT_FALSE(r.Plan); // no floor-plan program here
    EXPECT_EQ(r.Owner.data(), w);
    EXPECT_TRUE(r.InitDirectory.endsWith(u"/Temp/"_qs)) << r.InitDirectory.toStdString();
    // the folder is remembered for box 2 on page 1 (slot 12)
    EXPECT_EQ(envFolder(u"ImgFdr12"_qs), AppFolder() + u"Temp\\"_qs);
    EXPECT_TRUE(w->isEnabled());
}

// One row of the table: a box, whether its picture exists, whether the window is read-only, and
// what is expected to open. With opened at -1 the edit value is not looked at.
struct BoxCase {
    const char* name;
    int box;
    bool file;
    bool readOnly;
    int opened; // -1 nothing, else the entry
    bool edit;
};

class Boxes : public DispatchTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(Boxes, OpenWhatTheirSlotAndTheWindowAllow) {
    const BoxCase& c = GetParam();
    if (c.file)
        writeImage(imageFile(c.box == 0 ? 0 : 4, c.box == 0 ? PublishFlag::Yes : PublishFlag::Yes, 0));
    // Opened by hand instead of through openOn, because the read-only flag comes from the table.
    auto* w = new fEstMastEx;
    w->ShowSingle(501, c.readOnly, nullptr);
    w->tmrInterval_Timer();
    // The outcome depends on two things: a box with a picture opens the viewer even when
    // read-only, then without editing, while an empty box opens the file dialog only if the window
    // can be edited.
    click(w, c.box);
    if (c.opened < 0) {
        EXPECT_TRUE(views.isEmpty());
        return;
    }
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(int(views[0].entry), c.opened);
    EXPECT_EQ(views[0].Edit, c.edit);
    EXPECT_EQ(views[0].ImgIndex, c.box);
    // Only the file dialog takes over the folder the viewer returns, here under ImgFdr4 or
    // ImgFdr0.
    if (views[0].entry == Entry::OpenDlg) {
        EXPECT_TRUE(views[0].AllowAllFiles);
        EXPECT_EQ(envFolder(QStringLiteral("ImgFdr%1").arg(c.box)), viewerDirectory);
    }
}

// The first value of each row becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Boxes,
    ::testing::Values(BoxCase{"PhotoShown", 4, true, false, int(Entry::ViewDlg), true},
                      BoxCase{"PhotoShownReadOnly", 4, true, true, int(Entry::ViewDlg), false},
                      BoxCase{"EmptyPhotoOpensTheFileDialog", 4, false, false, int(Entry::OpenDlg), true},
                      BoxCase{"EmptyPhotoReadOnlyNothing", 4, false, true, -1, false},
                      BoxCase{"SourceSheetEmpty", 0, false, false, int(Entry::OpenDlg), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, LeavingTheBoxBeforeReleasingOpensNothing) {
    writeImage(imageFile(4));
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    // The handlers are called one by one to control the positions. A move to (-3, -3) is outside
    // the box and drops the press; coming back to (4, 4) does not revive it, so release and click
    // find nothing to act on.
    w->picGazou_MouseDown(4, Qt::LeftButton);
    w->picGazou_MouseMove(4, QPoint(-3, -3));
    w->picGazou_MouseMove(4, QPoint(4, 4)); // back in, the press is forgotten
    w->picGazou_MouseUp(4, Qt::LeftButton);
    w->picGazou_Click(4);
    EXPECT_TRUE(views.isEmpty());
    EXPECT_EQ(w->GazouClickFlags, 0);
    // A complete click afterwards still works, so the dropped press leaves nothing behind that
    // blocks the box.
    click(w, 4);
    EXPECT_EQ(views.size(), 1);
}

TEST_F(DispatchTest, WithoutANumberTheClickSaysSo) {
    auto* w = new fEstMastEx;
    w->ShowSingle(501, false, nullptr);
    w->ctl<VbTextBox>(u"txtBukkenNo"_qs)->setText(QString());
    // Set by hand because no press comes before this direct call; with 0 the click would end
    // before it looks at the number.
    w->GazouClickFlags = 3;
    w->picGazou_Click(4);
    EXPECT_EQ(titles, QStringList{u"画像呼出"_qs});
    EXPECT_EQ(boxes, QStringList{u"物件番号が未設定です！！"_qs});
    EXPECT_TRUE(views.isEmpty());
}

TEST_F(DispatchTest, ASheetWithUnsavedChangesAsksFirst) {
    fEstMastEx* w = openOn(501);
    w->ctl<VbTextBox>(u"txtBukken"_qs)->setText(u"青山ハイツ別館"_qs);
    // Makes sure the changed name counts as a modification, since the question depends on it.
    ASSERT_EQ(w->CheckModified(w->RegisterState), -1);
    answers = {MsgBox::vbNo};
    bool duringWait = false;
    // Replaces the fixture's handler to learn whether the hourglass was on when the box came up.
    // Titles are still recorded, boxes are not, and vbOK is given once the answers have run out.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        titles << r.title;
        duringWait = MsgBox::cameDuringWait();
        return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
    });
    click(w, 3);
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_TRUE(duringWait) << "the change check runs under the program's hourglass";
    // Leaving by No is a separate way out, and a pointer not restored there would stay an
    // hourglass over the whole program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "No puts the pointer back";
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_TRUE(w->isEnabled());

    // Yes: no sheet yet, so the editor comes first; closing it unsaved ends the click
    QList<dDrawEditRequest> edits;
    // Starts as true so that an editor that never opens fails the check, just as duringWait starts
    // as false.
    bool editorUnderWait = true;
    WindowRegistry::registerFactory<dDrawEditRequest>([&](const FeatureRequest&, const dDrawEditRequest& r) -> QWidget* {
        edits.append(r);
        editorUnderWait = QApplication::overrideCursor() != nullptr;
        // Both pointers are optional in the request, so each is tested before the fake writes its
        // answer through it.
        if (r.KeepAspect)
            *r.KeepAspect = false;
        if (r.SaveReturn)
            *r.SaveReturn = true;
        return nullptr;
    });
    answers = {MsgBox::vbYes};
    click(w, 3);
    // Unregistered right after the click, because the factory refers to locals of this test.
    WindowRegistry::unregisterFactory(u"dDrawEdit"_qs);
    ASSERT_EQ(edits.size(), 1);
    EXPECT_FALSE(editorUnderWait) << "the editor opens with the normal pointer";
    EXPECT_FALSE(edits[0].Relocate);
    EXPECT_EQ(edits[0].Number, 501);
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_FALSE(DrawEditKeepAspect); // the editor's choice is kept for the run
    // The choice is a global that lives as long as the program, so it is put back for the tests
    // that follow.
    DrawEditKeepAspect = true;
}

TEST_F(DispatchTest, TheMovieBoxOpensThePlayer) {
    const QString movie = AppEnv::nativePath(ImageObject().MakeMoviePath(u"a.mpg"_qs, 501, 0, PublishFlag::Yes, 0));
    QDir().mkpath(QFileInfo(movie).absolutePath());
    // An empty file is enough: the strip needs it to exist, and the player is a fake that does not
    // read it.
    QFile f(movie);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    ASSERT_FALSE(VbControl::tag(pic(w, 10)).isEmpty());
    click(w, 10);
    ASSERT_EQ(movies.size(), 1);
    EXPECT_EQ(movies[0].mode, dMoviePlayRequest::Mode::View);
    EXPECT_EQ(movies[0].Number, 501);
    EXPECT_TRUE(movies[0].Edit);
}

// The empty movie box of an editable register asks for a movie; its dialog leaves the
// data folder current, whether a file was chosen or not.
TEST_F(DispatchTest, TheMovieDialogMakesTheDataFolderCurrentAgain) {
    QTemporaryDir source;
    const QString clip = source.filePath(u"clip.mpg"_qs);
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    // The empty answer is a cancelled dialog, the second a chosen file. Both must lead back to the
    // data folder, although the handler has moved the current folder away in each round.
    for (const QString& answer : {QString(), clip}) {
        WanderingFolder here;
        FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
            here.wander();  // as the dialog may leave it
            return answer;
        });
        click(w, 10);
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << answer.toStdString();
    }
    // The handler refers to locals of the loop and must not outlive them.
    FileChooser::setHandler({});
    // Two dialogs but one request: the cancelled one opens no player.
    ASSERT_EQ(movies.size(), 1);
    EXPECT_EQ(movies[0].FileName, clip);
}

// ---- the map tool ----

// Starting the tool writes what the real one would: the map image and the result file.
class MapTool : public FakeLauncher {
public:
    std::function<void()> onStart;
    // onStart runs after the start is recorded and before the process id is returned, so the
    // tool's files are in place when the register begins to wait and then to read them.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        const qint64 pid = FakeLauncher::startProgram(program, arguments, folder);
        if (onStart)
            onStart();
        return pid;
    }
};

TEST_F(DispatchTest, TheMapToolGetsOneArgumentPerSwitchAndItsImageIsRegisteredOnce) {
    QTemporaryDir programs;
    // The file must exist and be executable to be accepted as the map tool; its content does not
    // matter, as the launcher is a fake. The inner block closes it before its permissions are
    // changed.
    const QString program = programs.filePath(u"q5_mapple"_qs);
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    fEstMastEx::setMapProgramName(program);
    // The map product is read from the user's settings, and this value sends the click on box 9 to
    // the external tool instead of the map window.
    setEnv(u"MAP"_qs, u"エリア"_qs, u"MAPPLE"_qs);
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='00000000000000000000000000001' WHERE 物件番号=501");
    MapTool tool;
    tool.nextPid = 2147480000; // no such process: the wait ends at once
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    // Only an empty map box starts the tool, so the box is checked to be empty before the click.
    ASSERT_TRUE(VbControl::tag(pic(w, 9)).isEmpty());
    const QString result = w->MapResultFile();
    const QString map = AppEnv::nativePath(ImageObject().ImagePath(501, 9, 0, PublishFlag::Yes, 0));
    tool.onStart = [&] {
        // The image lands at the published path of slot 9, the place where the register looks for
        // it after the run.
        writeImage(map);
        QFile f(result);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,0,0,0\r\n2,1,0,1\r\n");
    };
    click(w, 9);
    ASSERT_EQ(tool.started.size(), 1);
    EXPECT_EQ(tool.started[0].program, program);
    const QStringList args = tool.started[0].arguments;
    // Each switch and its value travel as one argument, so a name or address with a space in it is
    // not split. Positions matter to the checks below, which compare seven of the thirteen.
    ASSERT_EQ(args.size(), 13);
    EXPECT_EQ(args[0], u"/sn:501"_qs);
    EXPECT_EQ(args[1], u"/sc:K-501"_qs);
    EXPECT_EQ(args[2], u"/na:青山ハイツ"_qs);
    EXPECT_EQ(args[3], u"/a1:港区南青山"_qs);
    EXPECT_EQ(args.mid(5, 2), (QStringList{u"/gm:0"_qs, u"/fn:0"_qs}));
    EXPECT_EQ(args[9], u"/un:"_qs + WindowsUserName());
    // Both marks come from the two lines written by onStart and are read before the file is
    // removed. Without the removal, a later run of the tool that writes nothing would pick up this
    // result again.
    EXPECT_TRUE(w->GoogleMap());
    EXPECT_TRUE(w->GoogleMapKaiin());
    EXPECT_FALSE(QFile::exists(result));
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0].ImgIndex, 9);
    // The digit at position 9, counted from 0, is set for the map; the last digit was 1 before and
    // must survive.
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"00000000010000000000000000001"_qs);

    // a second run (the strip not yet refreshed) adds no second row
    click(w, 9);
    EXPECT_EQ(tool.started.size(), 2);
    // The image was written and registered twice, yet slot 9, stored as 種類 4 with 表示順 1, keeps a
    // single row.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=501 AND 種類=4 AND 表示順=1"_qs), u"1"_qs);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(DispatchTest, WithoutTheMapToolTheClickSaysSoAndEnds) {
    QTemporaryDir programs;
    // The folder exists but the file does not, so the lookup itself has to fail.
    fEstMastEx::setMapProgramName(programs.filePath(u"missing"_qs));
    setEnv(u"MAP"_qs, u"エリア"_qs, u"MAPPLE"_qs);
    FakeLauncher launcher;
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    click(w, 9);
    // The check comes before the start: nothing is launched, one box tells the user, and the
    // window is usable again afterwards.
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DispatchTest, AMissingResultFileClearsTheMapMarks) {
    fEstMastEx* w = openOn(501);
    // Both marks are set first, so that false afterwards shows a clearing and not just their
    // initial value.
    w->setGoogleMap(true);
    w->setGoogleMapKaiin(true);
    w->MapResultRead();
    EXPECT_FALSE(w->GoogleMap());
    EXPECT_FALSE(w->GoogleMapKaiin());
    // an unknown first field clears them too, and the file still goes
    w->setGoogleMap(true);
    QFile f(w->MapResultFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The fields are quoted and spaced unevenly here, unlike the tool's usual lines, and the first
    // one is the unknown value.
    f.write("\"9\", \"0\",0,0\r\n");
    // Closed before the read, as the text may otherwise still sit in the write buffer.
    f.close();
    w->MapResultRead();
    EXPECT_FALSE(w->GoogleMap());
    EXPECT_FALSE(QFile::exists(w->MapResultFile()));
}

// ---- drops ----

class DropTest : public DispatchTest {
protected:
    // Drops the files on a box; whether the drag-over offered the copy.
    static bool drop(fEstMastEx* w, int box, const QStringList& files) {
        // Lives on the stack and is only pointed to by the two events, which is enough because
        // both are delivered before the function returns.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QLabel* p = pic(w, box);
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p, &enter);
        QDropEvent dropped(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even when the drag was refused. A refused file must therefore be turned
        // away by the drop handler too, or a request would show up in the lists.
        QApplication::sendEvent(p, &dropped);
        return enter.isAccepted();
    }
    // Makes an empty file, so its name is all the register can judge it by.
    QString dropped(const QString& name) {
        const QString path = tmp.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    QTemporaryDir tmp;
};

TEST_F(DropTest, APictureOnAFullBoxAsksAndNoChangesNothing) {
    writeImage(imageFile(4));
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    answers = {MsgBox::vbNo};
    // The drag is accepted although the box is full: the question comes at the drop and not while
    // the pointer passes over. The capital JPG shows that case does not matter.
    EXPECT_TRUE(drop(w, 4, {dropped(u"photo.JPG"_qs)}));
    EXPECT_EQ(boxes, QStringList{u"既に画像が存在します。よろしいですか？"_qs});
    EXPECT_EQ(titles, QStringList{u"画像登録"_qs});
    EXPECT_TRUE(views.isEmpty());
    // After No the folder is not remembered either, since no viewer was opened that could return
    // one.
    EXPECT_TRUE(envFolder(u"ImgFdr4"_qs).isEmpty());
    EXPECT_TRUE(w->isEnabled());

    answers = {MsgBox::vbYes};
    drop(w, 4, {dropped(u"photo.JPG"_qs)});
    ASSERT_EQ(views.size(), 1);
    // A dropped picture goes through the same entry as the file dialog, with the name already
    // filled in.
    EXPECT_EQ(views[0].entry, Entry::OpenDlg);
    EXPECT_EQ(views[0].FileName, tmp.filePath(u"photo.JPG"_qs));
    EXPECT_EQ(views[0].ImgIndex, 4);
    EXPECT_EQ(envFolder(u"ImgFdr4"_qs), viewerDirectory);
}

TEST_F(DropTest, OnlyOneAcceptedLocalFileIsTaken) {
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    EXPECT_FALSE(drop(w, 4, {dropped(u"notes.txt"_qs)}));
    // Two pictures that would each be accepted alone are refused together, instead of taking the
    // first.
    EXPECT_FALSE(drop(w, 4, {dropped(u"a.jpg"_qs), dropped(u"b.jpg"_qs)}));
    EXPECT_FALSE(drop(w, 10, {dropped(u"c.jpg"_qs)})); // a picture on the movie box
    EXPECT_TRUE(views.isEmpty());
    EXPECT_TRUE(movies.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    // Asked of the check directly: the name ends in .jpg, but the address is not a local file.
    EXPECT_FALSE(w->picGazou_DragAccepted(4, {QUrl(u"https://example.com/a.jpg"_qs)}));
    // Taken although its last ending is .txt; the picture ending before it is enough here.
    EXPECT_TRUE(drop(w, 3, {dropped(u"scan.tif.txt"_qs)})); // a sheet box takes a picture for slot 3
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0].ImgIndex, 3);
    EXPECT_TRUE(drop(w, 10, {dropped(u"clip.MPG"_qs)}));
    ASSERT_EQ(movies.size(), 1);
    EXPECT_EQ(movies[0].FileName, tmp.filePath(u"clip.MPG"_qs));
    // A copy being made takes no drop on any box, the movie box included.
    w->RegisterState = 3;
    // Each box gets a file of the type it takes, so the refusal comes from the state and not from
    // the ending.
    for (int box : {4, 10})
        EXPECT_FALSE(w->picGazou_DragAccepted(box, {QUrl::fromLocalFile(dropped(box == 10 ? u"clip.MPG"_qs : u"a.jpg"_qs))}))
            << box;
}

TEST_F(DropTest, TheDrawingWarningLooksAtTheDroppedOnBox) {
    // plan 2 was drawn with the program (its plan file exists), plan 1 imported
    writeImage(imageFile(1));
    writeImage(imageFile(2));
    const QString planFile = AppEnv::nativePath(ImageObject().PlanPath(501, 2));
    QDir().mkpath(QFileInfo(planFile).absolutePath());
    // Only the existence of the plan file counts, so it stays empty. Plan 1 gets none and so
    // passes for an imported picture.
    QFile(planFile).open(QIODevice::WriteOnly);
    fEstMastEx* w = openOn(501);
    w->PlanRoomDraw().Tag = u"True"_qs;
    w->tmrInterval_Timer();
    // Leaves plan 2 as the last one looked at. If the drop used that leftover result instead of
    // asking again for its own box, plan 1 would wrongly bring the drawing warning.
    ASSERT_TRUE(w->PlanExists(501, 2, 0, true, 0)); // the strip looked at plan 2 last

    answers = {MsgBox::vbYes};
    drop(w, 1, {dropped(u"plan.png"_qs)});
    EXPECT_EQ(titles, QStringList{u"画像登録"_qs}); // no drawing warning for plan 1
    ASSERT_EQ(views.size(), 1);

    clearBoxes();
    // One answer for each question: Yes to replacing the picture, No to overwriting the drawing.
    // The second one stops the drop, so the count of requests stays at 1.
    answers = {MsgBox::vbYes, MsgBox::vbNo};
    drop(w, 2, {dropped(u"plan.png"_qs)});
    EXPECT_EQ(titles, (QStringList{u"画像登録"_qs, u"上書き確認"_qs}));
    EXPECT_EQ(views.size(), 1);
}

} // namespace

// ---- the map window of the map products ----

namespace {

// An address search that opens but finds nothing, so the map window comes up without real address
// data and ends its search with the failure box.
class NoHitsGeocoder : public AddressGeocoder {
public:
    int Open(const QString&, const QString&, const QString&) override { return 0; }
    QList<GeocodeCandidate> KeywordSearch(int, const QString&) override { return {}; }
    std::optional<QStringList> GetAddressList(QList<std::int16_t>&) override { return std::nullopt; }
    bool HasChildAddress(QList<std::int16_t>&) override { return false; }
};

// Sets up the map window as the installed product would: a registry value leads to the ini file,
// the ini file names the map package, and the user's settings select the product.
class MapWindowDispatchTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // Put in place before a window can open, so that no real geocoder is created.
        cGeoCoderManager::setFactory([] { return std::make_unique<NoHitsGeocoder>(); });
        fPAtlasMaps::registerWindow();
        const QString ini = AppEnv::nativePath(AppFolder() + u"products\\w2.ini"_qs);
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[GeoDrive]\r\nMapPackage=w2.pkg\r\n");
        f.close();
        cRegistry r;
        r.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
        r.setSubKey(u"SOFTWARE\\ALPS\\PROATLASW2"_qs);
        r.SetSubKey();
        r.setValueName(u"inifile"_qs);
        r.setSetValue(ini);
        // SetString gives 0 on success; without the value the product's ini file would not be
        // found.
        ASSERT_EQ(r.SetString(), 0);
        setEnv(u"MAP"_qs, u"エリア"_qs, u"PROATLASW2"_qs);
    }
    void TearDown() override {
        // The window is unloaded first, while its geocoder factory is still in place, and the base
        // fixture goes last.
        fPAtlasMaps::unload();
        WindowRegistry::unregisterFactory(u"fPAtlasMaps"_qs);
        cGeoCoderManager::setFactory({});
        DispatchTest::TearDown();
    }
};

} // namespace

TEST_F(MapWindowDispatchTest, TheMapWindowOpensInFrontOfTheRegister) {
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='00000000000000000000000000001' WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    w->activateWindow();
    // The register has to be the active window first, otherwise the later check would not show
    // that the map window came in front of it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    click(w, 9);
    fPAtlasMaps* map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(map, 1000));
    QTest::qWait(50);  // what the register does after its click comes first
    // Looked at again after the pause, because the register could take the front back once its
    // click handler ends.
    EXPECT_EQ(QApplication::activeWindow(), map);
}

// The stacking of an X server (the offscreen platform puts every shown window in front):
// the test above again in a child on a virtual X display.
TEST(MapWindowOnAnXDisplay, OpensInFrontOfTheRegister) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    // The tool is not present on every machine, so its absence skips the test instead of failing
    // it.
    if (xvfb.isEmpty())
        GTEST_SKIP() << "no xvfb-run";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Overrides a platform inherited from the parent, which may be the offscreen one.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    // Error output is merged in, so the message printed on failure holds all that the child wrote.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same executable with a filter that names only the fixture test, so the child
    // cannot start itself again. The -a option lets xvfb-run pick a free display number.
    child.start(xvfb, {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                       QStringLiteral("--gtest_filter=MapWindowDispatchTest.TheMapWindowOpensInFrontOfTheRegister")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code alone is not enough: a filter that matches nothing also ends with 0, which
    // would hide a renamed test.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST_F(MapWindowDispatchTest, TheMapWindowGoesWithTheRegister) {
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='00000000000000000000000000001' WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    click(w, 9);
    fPAtlasMaps* map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr);
    auto* timer = map->findChild<QTimer*>(u"Timer1"_qs);
    // Waits at most 200 x 10 ms, about two seconds, until the layers are loaded and the window's
    // timer has stopped, so that closing does not fall into the loading.
    for (int i = 0; i < 200 && (!map->layersLoaded() || timer->isActive()); ++i)
        QTest::qWait(10);
    w->close();
    // No events are processed in between, so the map window must be gone by the time close
    // returns.
    EXPECT_EQ(fPAtlasMaps::loaded(), nullptr);
}

TEST_F(MapWindowDispatchTest, TheEmptyMapBoxOpensTheMapWindowWhoseCaptureReachesTheRegister) {
    exec(u"UPDATE T_取扱物件 SET 画像有無コード='00000000000000000000000000001' WHERE 物件番号=501");
    fEstMastEx* w = openOn(501);
    w->tmrInterval_Timer();
    click(w, 9);
    fPAtlasMaps* map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    // Number and address are handed over when the window opens, so it can look for the place
    // without asking the register again.
    EXPECT_EQ(map->EstNumber, 501);
    EXPECT_EQ(map->EstAddress1, u"港区南青山"_qs);
    EXPECT_EQ(map->mapMode(), 0);
    EXPECT_TRUE(w->isVisible());  // the map window is modeless
    EXPECT_TRUE(w->isEnabled());
    auto* timer = map->findChild<QTimer*>(u"Timer1"_qs);
    // The capture needs loaded layers, and the address search must be over for its box to have
    // been recorded.
    for (int i = 0; i < 200 && (!map->layersLoaded() || timer->isActive()); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(boxes.contains(u"住所検索に失敗しました。"_qs));

    // A region saved as the map image: slot 9 of the property and the viewer on it.
    IPAtlasPanel* panel = map->panel();
    auto region = panel->RegionPoints();
    region->Clear();
    // Two opposite corners are enough: from (50, 40) to (250, 190) is a region of 200 by 150
    // pixels. The region is kept in map coordinates, so each pixel is converted first; lat and lon
    // are filled through references.
    for (QPoint px : {QPoint(50, 40), QPoint(250, 190)}) {
        cGeopoint g;
        std::int32_t lat = 0, lon = 0;
        panel->LogToLatLong(px.x(), px.y(), lat, lon);
        g.setLatitude(lat);
        g.setLongitude(lon);
        region->Add(g);
    }
    panel->DrawRegion();
    map->toolBar()->tool(u"ID_CAPTURE"_qs)->trigger();
    // The capture is saved at the private path, unlike the external tool's image above, which was
    // written to the published one.
    EXPECT_TRUE(QFileInfo(AppEnv::nativePath(ImageObject().ImagePath(501, 9, 0, PublishFlag::No, 0))).isFile());
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件 WHERE 物件番号=501"_qs), u"00000000010000000000000000001"_qs);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=501 AND 種類=4 AND 表示順=1"_qs), u"1"_qs);
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0].entry, Entry::ViewDlg);
    EXPECT_EQ(views[0].ImgIndex, 9);
    // The viewer belongs to the register and not to the map window, which is closed by the capture
    // and could not keep it.
    EXPECT_EQ(views[0].Owner.data(), w);
    EXPECT_FALSE(map->isVisible());  // the capture closes the map window
    EXPECT_TRUE(w->isVisible());
}
