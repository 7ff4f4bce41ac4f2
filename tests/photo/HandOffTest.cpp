// The photo register's hand-offs: the next free slot, the image viewer on a double-click
// or a new image, the remembered import folders, the floor-plan program and the order
// dialog with its moves and swaps.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QLabel>
#include <QProgressBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>
#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "PhotoFixture.h"
#include "core/os/ProcessFiles.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFolders.h"
#include "core/os/cRegistry.h"
#include "image/viewer/dImageViewExRequest.h"
#include "photo/cThumsPicture.h"
#include "photo/fPictMove.h"
#include "ui/Twips.h"
#include "core/dialogs/dProgressBox.h"
#include "photo/cPlanRoomDraw.h"
#include "support/PlanProgramStub.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"

namespace {

class HandOffTest : public PhotoFixture {
protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        // The title and prompt are recorded before the answer is chosen. A test that queues
        // nothing gets vbOK for its boxes, so only a test whose path depends on Yes or No has to
        // fill the answers, in the order the boxes come up.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            titles << r.title;
            prompts << r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        // The factory calls Done before it returns, so the register has its result by the time the
        // opening call ends. It echoes the request's index and flags and adds a fixed directory,
        // which tests later look for in the remembered folders. No widget is created, hence the
        // null return.
        WindowRegistry::registerFactory<dImageViewExRequest>(
            [this](const FeatureRequest&, const dImageViewExRequest& r) -> QWidget* {
                views.append(r);
                dImageViewExResult res;
                res.Directory = u"/srv/photos/"_qs;
                res.ImgIndex = r.ImgIndex;
                res.ImgUpload = r.ImgUpload;
                res.ImgMember = r.ImgMember;
                if (r.Done)
                    r.Done(res);
                return nullptr;
            });
    }
    void TearDown() override {
        // Handler and factory both capture this fixture, so they must be gone before it is
        // destroyed; otherwise a later box or viewer request would call into a dead object.
        WindowRegistry::unregisterFactory(u"dImageViewEx"_qs);
        MsgBox::setHandler({});
        PhotoFixture::TearDown();
    }
    // Reads a remembered folder straight from the user's ini, past the register's own getters. A
    // key that was never written comes back as an empty string, which is what the tests for
    // untouched keys rely on.
    QString env(const QString& key) {
        return IniFile::readString(native(u"system\\"_qs + WindowsUserName() + u"SysEnv.ini"_qs), u"ImageFolder", key, QString());
    }
    QList<dImageViewExRequest> views;
    QStringList titles, prompts;
    // Consumed from the front, one entry per box; what is left over stays for the next box of the
    // same test.
    QList<int> answers;
};

// ---- next order, flags, folders ----

TEST_F(HandOffTest, TheNextOrderFollowsTheHighestOne) {
    // Plans 1 and 3 leave a gap at 2. The expected 4 shows that the next order is the highest plus
    // one and that gaps are not filled.
    row(1234, 1, 1, 1, 0);
    row(1234, 1, 3, 1, 0);
    fPictMast* w = open(1234);
    w->ssBar()->tool(u"ID_Madori"_qs)->trigger();
    bool cancel = false;
    EXPECT_EQ(w->NextImageOrder(cancel), 4);
    EXPECT_FALSE(cancel);
    // Order and slot are different numbers: plan 4 lies in slot 12, and further down photo 21 lies
    // in slot 28. Files are named by the slot, rows by the order.
    EXPECT_EQ(ImageObject().PictureFolder(1, 4), u"12"_qs);
    row(1234, 1, 4, 1, 0);
    // With plan 4 present there is no fifth place: the result is 0, cancel is set through the
    // reference and one box appears. Callers have to look at cancel, since 0 is not a usable
    // order.
    EXPECT_EQ(w->NextImageOrder(cancel), 0);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(titles, QStringList{u"間取登録"_qs});
    // Photos have more room than plans, so twenty of them still leave order 21 free without a
    // cancel box.
    for (int order = 1; order <= 20; ++order)
        row(1234, 2, order, 1, 0);
    w->ssBar()->tool(u"ID_Picture"_qs)->trigger();
    EXPECT_EQ(w->NextImageOrder(cancel), 21);
    EXPECT_EQ(ImageObject().PictureFolder(2, 21), u"28"_qs);
}

// With FolderRegMode at 1, one save for slot 15 reaches a whole group of keys, not just its own.
// Keys outside the group stay empty, among them 1, 2 and 12, which are plan slots.
TEST_F(HandOffTest, FoldersAreRememberedByTheRegisterMode) {
    IniFile::writeString(native(u"system\\SysCfg.ini"_qs), u"Option", u"FolderRegMode", u"1"_qs);
    fPictMast* w = open(1234);
    w->SaveImportFolder(15, u"/srv/photos/"_qs);
    for (int s : {4, 5, 6, 7, 8, 13, 20, 27, 28})
        EXPECT_EQ(env(u"ImgFdr"_qs + QString::number(s)), u"/srv/photos/"_qs) << s;
    for (int s : {1, 2, 11, 12, 0, 9})
        EXPECT_TRUE(env(u"ImgFdr"_qs + QString::number(s)).isEmpty()) << s;
    // Slot 31 gets the saved folder although the save named slot 15. Slot 0 has nothing remembered
    // and falls back to the application's Temp folder.
    EXPECT_EQ(w->ImportFolderFor(31), u"/srv/photos/"_qs);
    EXPECT_EQ(w->ImportFolderFor(0), AppFolder() + u"Temp\\"_qs);
}

// ---- the viewer ----

TEST_F(HandOffTest, ADoubleClickShowsThePhotoInTheViewer) {
    photo(1234, 2, 1);
    photo(1234, 2, 2);
    fPictMast* w = open(1234);
    auto* grid = w->findChild<FlexGrid*>(u"VSFlexGridL"_qs);
    ASSERT_EQ(grid->Rows(), 3);
    // Grid row 0 is the heading, so two photos make three rows and row 2 is photo 2. Its slot is
    // 5, which is the index the viewer must be given.
    grid->setRow(2);
    w->oThumbnail_DblClick();
    ASSERT_EQ(views.size(), 1);
    const dImageViewExRequest& r = views[0];
    EXPECT_EQ(r.entry, dImageViewExRequest::Entry::ViewDlg);
    EXPECT_EQ(r.ImgIndex, 5);
    EXPECT_EQ(r.Number, 1234);
    EXPECT_EQ(r.Edition, u"C"_qs);
    EXPECT_TRUE(r.Edit);
    EXPECT_TRUE(r.ImgUpload);
    EXPECT_TRUE(r.InitDirectory.isEmpty());
    EXPECT_EQ(r.Owner.data(), w);
    EXPECT_FALSE(w->ViewerOpen);

    // the viewer's calls reach the owner with the register's class and action
    w->UpdateGazouCode(1234, 5, 3, u"0"_qs, u"画像レコード更新"_qs);
    EXPECT_EQ(owner->calls.last(), u"UpdateGazouCode(1234,5,0,0,画像削除,False)"_qs);

    // the file gone: a new image for the next free slot, not the clicked one
    QFile::remove(native(u"Html\\5\\1234p5.jpg"_qs));
    w->oThumbnail_DblClick();
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views[1].entry, dImageViewExRequest::Entry::OpenDlg);
    // Photos 1 and 2 still have their rows, so the next order is 3 and its slot is 6. Opening slot
    // 5 again would be the clicked photo, which is not wanted here.
    EXPECT_EQ(views[1].ImgIndex, 6);
    EXPECT_TRUE(views[1].AllowAllFiles);
    // The directory comes from the viewer's result, not from the request, and is stored under the
    // slot the new image was meant for.
    EXPECT_EQ(env(u"ImgFdr6"_qs), u"/srv/photos/"_qs);
}

// The second argument of open puts the register in its read-only mode. The same missing file that
// leads to a new image in the test above must lead to no viewer request here, and a right-button
// release must not bring up the menu.
TEST_F(HandOffTest, ReadOnlyOpensNothingForAMissingFileAndShowsNoMenu) {
    photo(1234, 2, 1);
    fPictMast* w = open(1234, 2);
    QFile::remove(native(u"Html\\4\\1234p4.jpg"_qs));
    w->findChild<FlexGrid*>(u"VSFlexGridL"_qs)->setRow(1);
    w->oThumbnail_DblClick();
    EXPECT_TRUE(views.isEmpty());
    w->oThumbnail_MouseUp(2, 0, 1, 1);
    EXPECT_FALSE(w->findChild<QMenu*>(u"mnuDummy"_qs)->isVisible());
}

// The menu is one object whose actions are shown or hidden each time it is opened, so the visible
// names are read after each ShowThumbMenu. Opening and splitting need one photo; deleting also
// works on several.
TEST_F(HandOffTest, TheMenuShowsItemsBySelection) {
    photo(1234, 2, 1);
    photo(1234, 2, 2);
    fPictMast* w = open(1234);
    auto* menu = w->findChild<QMenu*>(u"mnuDummy"_qs);
    auto visible = [menu] {
        QStringList names;
        for (QAction* a : menu->actions())
            if (a->isVisible())
                names << a->objectName();
        return names;
    };
    w->ShowThumbMenu(-1, -1);
    EXPECT_EQ(visible().size(), 7); // one selected
    menu->hide();
    w->oThumbnail()->AllSelect();
    w->ShowThumbMenu(-1, -1);
    EXPECT_FALSE(visible().contains(u"mnu_Open"_qs));
    EXPECT_FALSE(visible().contains(u"Division"_qs));
    EXPECT_TRUE(visible().contains(u"mnu_Delete"_qs));
    menu->hide();
}

// With one photo, select-all changes nothing and a reversal would leave nothing selected. The
// register keeps that photo selected instead, so after each of the four commands the comment, its
// counter and the tools must be unchanged.
TEST_F(HandOffTest, SelectAllAndNoneFromTheMenuKeepASinglePhotosDetailsOnThePanel) {
    row(1234, 2, 1, 1, 0, u"南向きの明るい部屋"_qs);
    picture(u"Html\\4\\1234p4.jpg"_qs, 64, 48);
    fPictMast* w = open(1234);
    auto* menu = w->findChild<QMenu*>(u"mnuDummy"_qs);
    auto* comment = w->findChild<VbTextBox*>(u"txtComment"_qs);
    auto* frame = w->findChild<QWidget*>(u"frComment"_qs);
    ASSERT_EQ(comment->text(), u"南向きの明るい部屋"_qs);
    // Each command runs twice in a row because a toggling fault would show only on the second run,
    // or cancel itself out if only the end were checked.
    for (const char* name : {"mnu_AllSelect", "mnu_AllSelect", "mnu_ReverseSelect", "mnu_ReverseSelect"}) {
        SCOPED_TRACE(name);
        menu->findChild<QAction*>(QString::fromLatin1(name))->trigger();
        EXPECT_EQ(comment->text(), u"南向きの明るい部屋"_qs);
        // The counter is in characters, not bytes: the comment has nine, against a limit of 50.
        EXPECT_EQ(w->findChild<QLabel*>(u"lbComment"_qs)->text(), u"9 / 50 文字"_qs);
        EXPECT_FALSE(frame->isHidden());
        EXPECT_EQ(w->oThumbnail()->selected(), keyOfRow(w, 1));
        EXPECT_TRUE(w->ssBar()->tool(u"ID_Open"_qs)->isEnabled());
    }
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join(u'/').toStdString();
}

// The first photo is selected on opening, so reversing among three selects the other two. Adding
// and the comment frame belong to a single photo, so both go away at two selected and return when
// the second reversal brings the count back to one.
TEST_F(HandOffTest, ReversingToSeveralPhotosFromTheMenuLocksTheAddingTools) {
    photo(1234, 2, 1);
    photo(1234, 2, 2);
    photo(1234, 2, 3);
    fPictMast* w = open(1234);
    auto* menu = w->findChild<QMenu*>(u"mnuDummy"_qs);
    menu->findChild<QAction*>(u"mnu_ReverseSelect"_qs)->trigger();  // the other two
    EXPECT_EQ(w->oThumbnail()->IsMultiSelectCount(), 2);
    EXPECT_FALSE(w->ssBar()->tool(u"ID_Open"_qs)->isEnabled());
    EXPECT_TRUE(w->findChild<QWidget*>(u"frComment"_qs)->isHidden());
    menu->findChild<QAction*>(u"mnu_ReverseSelect"_qs)->trigger();  // back to the first alone
    EXPECT_EQ(w->oThumbnail()->IsMultiSelectCount(), 1);
    EXPECT_TRUE(w->ssBar()->tool(u"ID_Open"_qs)->isEnabled());
    EXPECT_FALSE(w->findChild<QWidget*>(u"frComment"_qs)->isHidden());
}

// ---- the floor-plan program ----

class PlanProgramTest : public HandOffTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // program stub in the temporary folder.
    void SetUp() override {
        HandOffTest::SetUp();
        ASSERT_TRUE(installPlanProgram(install.path(), true));
    }
    // ASSERT_TRUE returns only from this helper. A failed setting marks the test as failed, but
    // the caller's next lines still run.
    void configure(const QString& folder) { ASSERT_TRUE(setPlanPlotDir(folder)); }
    QTemporaryDir install;
};

// Deliberately without configure(): the stub is in its folder, yet the tool must stay hidden even
// in the plan view, where it would otherwise appear.
TEST_F(PlanProgramTest, UnconfiguredHidesThePlanTool) {
    fPictMast* w = open(1234);
    w->ssBar()->tool(u"ID_Madori"_qs)->trigger();
    EXPECT_FALSE(w->ssBar()->tool(u"ID_Plan"_qs)->isVisible());
}

// The plot folder stays configured throughout; only the SETUP value goes to 0. That alone must
// turn IsInstall to false, so the folder by itself does not count as an installation.
TEST_F(PlanProgramTest, TheProgramCountsAsInstalledOnlyWithItsSetUpMark) {
    configure(install.path());
    EXPECT_TRUE(cPlanRoomDraw::IsInstall());
    cRegistry setup;
    setup.setRegKey(RegistryStore::HKEY_CURRENT_USER);
    setup.setSubKey(u"SOFTWARE\\PHOTRON\\AUTORUN\\ROOMDRAW3"_qs);
    setup.setValueName(u"SETUP"_qs);
    setup.setSetValue(RegistryStore::dwordText(0));
    ASSERT_EQ(setup.SetString(), 0);
    EXPECT_FALSE(cPlanRoomDraw::IsInstall());
}

// The reverse case: the mark is there but the folder is empty. The tool is shown because it
// depends on the mark, and the missing program is noticed only when Run is called, which reports
// it in one box and returns non-zero.
TEST_F(PlanProgramTest, ASetUpMarkWithoutAProgramFolderShowsThePlanToolAndRunSaysSo) {
    configure(QString());
    EXPECT_TRUE(cPlanRoomDraw::IsInstall());
    row(1234, 1, 1, 1, 0);
    fPictMast* w = open(1234);
    w->ssBar()->tool(u"ID_Madori"_qs)->trigger();
    EXPECT_TRUE(w->ssBar()->tool(u"ID_Plan"_qs)->isVisible());
    cPlanRoomDraw plan;
    plan.PlanPath = AppFolder() + u"Html\\1\\1234p1.rdp"_qs;
    plan.ImagePath = AppFolder() + u"Html\\1\\1234p1.jpg"_qs;
    // Boxes from opening the register do not count; only what Run itself says is compared.
    prompts.clear();
    EXPECT_NE(plan.Run(w), 0);
    EXPECT_EQ(prompts, QStringList{u"RoomDraw3がインストールされていません"_qs});
}

// Follows one plan through the whole hand-off: slot 1 is taken, so the tool starts the stub for
// plan 2 in slot 2, and the picture that comes back has to end as a JPEG with a row of its own and
// a call to the owner.
TEST_F(PlanProgramTest, ANewPlanIsDrawnConvertedAndRegistered) {
    configure(install.path());
    row(1234, 1, 1, 1, 0);
    picture(u"Html\\1\\1234p1.jpg"_qs, 30, 20);
    fPictMast* w = open(1234);
    w->ssBar()->tool(u"ID_Madori"_qs)->trigger();
    ASSERT_TRUE(w->ssBar()->tool(u"ID_Plan"_qs)->isVisible());
    owner->calls.clear();
    // When the owner hears of the new plan, the register lists it already.
    QStringList listed;
    // The list is read from inside the owner's callback, because checking after the tool click
    // would pass even if the row were added too late. Each entry joins two cells of a row, giving
    // 1:1 and 2:2.
    owner->onDragDropAdd = [&] {
        auto* grid = w->findChild<FlexGrid*>(u"VSFlexGridL"_qs);
        for (int r = 1; r < grid->Rows(); ++r)
            listed << grid->TextMatrix(r, 1) + u':' + grid->TextMatrix(r, grid->ColIndex(u"Using"_qs));
    };
    w->ssBar_ToolClick(u"ID_Plan"_qs); // plan 2, slot 2
    // The callback refers to locals of this test, so it is taken off as soon as the click is over.
    owner->onDragDropAdd = {};
    EXPECT_EQ(listed, (QStringList{u"1:1"_qs, u"2:2"_qs}));
    QFile handed(install.filePath(u"handed.ini"_qs));
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    const QString app = QDir::toNativeSeparators(native(QString()));
    // The hand-over is three lines, each ended with CR LF, in native separators and the local
    // 8-bit encoding: the name without extension, the plan folder of the slot and its image
    // folder. The comparison is byte for byte, so order and line ends matter.
    EXPECT_EQ(handed.readAll(), (u"1234p2\r\n"_qs + QDir::toNativeSeparators(native(u"plan\\2"_qs)) + u"\r\n"_qs
                                 + QDir::toNativeSeparators(native(u"Html\\2"_qs)) + u"\r\n"_qs)
                                    .toLocal8Bit());
    QFile args(install.filePath(u"args.txt"_qs));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("/RL"));
    EXPECT_TRUE(exists(u"Html\\2\\1234p2.jpg"_qs));
    // The bitmap is only a step on the way to the JPEG and must not stay behind beside it.
    EXPECT_FALSE(exists(u"Html\\2\\1234P2.BMP"_qs));
    EXPECT_EQ(rows(1234), 2);
    EXPECT_TRUE(owner->calls.contains(u"UpdateGazouCode(1234,2,0,1,間取保存-RoomDraw,True)"_qs)) << owner->calls.join(u' ').toStdString();
    EXPECT_TRUE(w->isVisible());
}

// ---- the order dialog ----

class MoveTest : public HandOffTest {
protected:
    void SetUp() override {
        HandOffTest::SetUp();
        fPictMove::registerWindow();
    }
    void TearDown() override {
        // Both hooks are static and so outlive the test, while the functions in them usually refer
        // to the test's locals. Clearing them here also covers a test that an assertion ended
        // early.
        fPictMove::setShownHook({});
        fPictMove::setSwapFault({});
        WindowRegistry::unregisterFactory(u"fPictMove"_qs);
        HandOffTest::TearDown();
    }
    // the 表示順 of the row whose comment is the text
    qint64 orderOf(const QString& comment) {
        // The comment is what identifies a photo here. numbered() writes p1, p2 and so on, and
        // since a move changes the order but not the comment, p1 can be followed wherever it goes.
        // The comments must therefore be unique within the property.
        return scalar(u"SELECT 表示順 FROM 画像マスタ WHERE 物件番号=1234 AND コメント="_qs + ldb::sqltext::quoteText(comment));
    }
    // The dialog over property 1234's photos, loaded in the up/down mode and shown.
    std::unique_ptr<fPictMove> shownDialog() {
        auto d = std::make_unique<fPictMove>();
        // The property number has to be set before LoadPictureGrid, which loads that property's
        // photos, and the grid has to be loaded before the move mode is set up on it.
        d->pictmove_BukkenNo = 1234;
        d->LoadPictureGrid();
        d->InitMoveMode();
        d->show();
        // An EXPECT rather than an ASSERT because this function returns a value, and a fatal
        // assertion can only be used where a plain return is allowed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    // Writes the row and its picture together, so both agree at the start. For order 5 the file is
    // 1234p8.jpg in folder 8, for order 6 it is 1234p13.jpg in folder 13. Different sizes let a
    // test tell the pictures apart after a move.
    void numbered(int order, int w = 64, int h = 48) {
        row(1234, 2, order, 1, 0, u"p"_qs + QString::number(order));
        const QString slot = ImageObject().PictureFolder(2, order);
        picture(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(slot), w, h);
    }
};

TEST_F(MoveTest, TheOrderToolOpensTheDialogWithPreviews) {
    numbered(1, 640, 480);
    numbered(2, 1000, 750);
    fPictMast* w = open(1234);
    bool shown = false;
    // The checks and the click sit in the hook because it is the place where the test gets hold of
    // the dialog that the tool opens. The flag proves afterwards that the hook ran; without it, a
    // dialog that never opened would skip the checks unnoticed.
    fPictMove::setShownHook([&](fPictMove& d) {
        shown = true;
        EXPECT_EQ(d.grid()->rowCount() * d.grid()->columnCount(), 25);
        EXPECT_EQ(d.grid()->item(0, 0)->text(), u"写真1"_qs);
        int bottomLeft = 0;  // every name sits at its cell's bottom left
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            for (int c = 0; c < d.grid()->columnCount(); ++c)
                bottomLeft += d.grid()->item(r, c)->textAlignment() == int(Qt::AlignLeft | Qt::AlignBottom);
        EXPECT_EQ(bottomLeft, 25);
        EXPECT_EQ(d.list()->rowCount(), 25);
        // Both pictures are 4:3, so a width of 70 gives a height of 52.5 for each. The two
        // expected heights, 52 and 53, differ all the same, which pins the exact scaling
        // arithmetic: tidying it so that both round alike would fail here.
        EXPECT_EQ(QImage(d.PreviewFolder() + u"1234p4.jpg"_qs).size(), QSize(70, 52));
        EXPECT_EQ(QImage(d.PreviewFolder() + u"1234p5.jpg"_qs).size(), QSize(70, 53));
        EXPECT_TRUE(d.PreviewFolder().contains(u"/pict."_qs + ProcessFiles::tag()));
        // photo 1 down: exchanged with photo 2
        d.grid()->setCurrentCell(0, 0);
        d.findChild<QPushButton*>(u"pbSignDown"_qs)->click();
    });
    owner->calls.clear();
    w->ssBar_ToolClick(u"ID_OrderForm"_qs);
    EXPECT_TRUE(shown);
    EXPECT_EQ(orderOf(u"p1"_qs), 2);
    EXPECT_EQ(orderOf(u"p2"_qs), 1);
    // Size identifies the picture: the 640 by 480 one started in slot 4 as photo 1 and must now
    // lie in slot 5, so the file went along with the row.
    EXPECT_EQ(QImage(native(u"Html\\5\\1234p5.jpg"_qs)).size(), QSize(640, 480));
    EXPECT_TRUE(owner->calls.contains(u"UpdateGazouCode(1234,1,0,1,画像移動,True)"_qs));
}

// Every control of the order dialog stands at its place of the dialog's layout (twips).
TEST_F(MoveTest, TheOrderDialogPlacesItsControlsAtTheirFixedPlaces) {
    numbered(1);
    numbered(2);
    fPictMast* w = open(1234);
    const struct {
        const char* name;
        int left, top, width, height;
    } places[] = {{"VsBox", 240, 120, 10005, 5115},     {"pbClose", 11160, 120, 1455, 615},
                  {"Frame2", 10320, 840, 2295, 1335},   {"optMode(0)", 120, 240, 1935, 375},
                  {"optMode(1)", 120, 600, 1935, 375},  {"chkMove", 120, 960, 1815, 255},
                  {"pbSignUp", 10320, 2280, 495, 495},  {"pbSignDown", 10830, 2280, 495, 495},
                  {"pbOK", 11400, 2280, 735, 495},      {"VSFlexGrid1", 10320, 2880, 1845, 2355},
                  {"Frame1", 240, 5280, 9975, 1095}};
    bool shown = false;
    fPictMove::setShownHook([&](fPictMove& d) {
        shown = true;
        // Integer division drops the fraction of each value by itself. Left, top, width and height
        // are converted separately, just as they are compared, so a right edge is not the
        // converted sum.
        const auto px = [](int twips) { return twips / int(TwipsPerPixel); };
        // the usage frame may grow down to hold its text in the font used, the dialog with it
        const int grown = d.findChild<QWidget*>(u"Frame1"_qs)->height() - px(1095);
        EXPECT_GE(grown, 0);
        EXPECT_EQ(d.size(), QSize(px(12720), px(6510) + grown));
        for (const auto& p : places) {
            auto* c = d.findChild<QWidget*>(QString::fromLatin1(p.name));
            // Inside a lambda this ends only the lambda: the remaining controls are skipped, but
            // the test goes on after the tool click.
            ASSERT_NE(c, nullptr) << p.name;
            const int extra = QByteArray(p.name) == "Frame1" ? grown : 0;
            EXPECT_EQ(c->geometry(), QRect(px(p.left), px(p.top), px(p.width), px(p.height) + extra)) << p.name;
        }
    });
    w->ssBar_ToolClick(u"ID_OrderForm"_qs);
    EXPECT_TRUE(shown);
}

// The usage frame shows the whole usage text of either mode.
TEST_F(MoveTest, TheUsageFrameShowsTheWholeUsageText) {
    numbered(1);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const auto dialog = shownDialog();
        // The click is aimed close to the left edge, where the round mark is. The middle of the
        // button, the default point, may lie beyond a short caption, where a radio button does not
        // react.
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("optMode(%1)").arg(mode)), Qt::LeftButton, {},
                          QPoint(6, 6));
        QApplication::processEvents();
        auto* usage = dialog->findChild<QLabel*>(u"Label1"_qs);
        ASSERT_NE(usage, nullptr);
        // Three line breaks make four lines of text in the up/down mode, one break makes two lines
        // in the list mode. This shows that the click changed the mode before the sizes are
        // measured.
        EXPECT_EQ(usage->text().count(u"\r\n"_qs), mode == 0 ? 3 : 1);
        // Asks the label how high its text would be at its present width, so wrapped lines count
        // as well as the written breaks.
        EXPECT_LE(usage->heightForWidth(usage->width()), usage->height())
            << usage->width() << " x " << usage->height();
        const QRect frame = dialog->findChild<QWidget*>(u"Frame1"_qs)->rect();
        EXPECT_TRUE(frame.contains(usage->geometry()));
    }
}

TEST_F(MoveTest, LoadingTheDialogShowsTheImageProgressPerRow) {
    for (int order : {1, 2, 3})
        numbered(order);
    fPictMast* w = open(1234);
    dProgressBox& progress = dProgressBox::instance();
    auto* bar = progress.findChild<QProgressBar*>(u"pgbCount"_qs);
    ASSERT_NE(bar, nullptr);
    QStringList seen;
    // valueChanged fires only when the value really changes, and zero is left out as the reset.
    // What remains is one entry per loaded photo, each with the title, message and maximum shown
    // at that moment.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
        if (v > 0)
            seen << progress.windowTitle() + u'|' + progress.findChild<QLabel*>(u"lbMsge"_qs)->text() + u'|'
                    + QString::number(bar->maximum()) + u'|' + QString::number(v);
    });
    bool closed = false;
    fPictMove::setShownHook([&](fPictMove&) { closed = !dProgressBox::isLoaded(); });
    w->ssBar_ToolClick(u"ID_OrderForm"_qs);
    const QString head = u"画像取得中|画像ファイルを読込中です・・・|20|"_qs;
    // The maximum stays at 20 although three photos are loaded, so the bar ends at 3 of 20 and is
    // not expected to fill up.
    EXPECT_EQ(seen, (QStringList{head + u'1', head + u'2', head + u'3'}));
    EXPECT_TRUE(closed) << "the window closes before the dialog shows";
}

// The fifth photo is the last of the first line and also the last before the slots jump. Moving
// down must go to the start of the next line, cell (1, 0), and from slot 8 to slot 13, not to slot
// 9. The target place is empty, so this also covers a move without a partner.
TEST_F(MoveTest, DownOnTheFifthPhotoGoesToTheSixth) {
    numbered(5);
    fPictMove d;
    d.pictmove_BukkenNo = 1234;
    d.pictmove_mode = 2;
    d.LoadPictureGrid();
    d.InitMoveMode();
    d.grid()->setCurrentCell(0, 4);
    d.pbSignDown_Click();
    EXPECT_EQ(orderOf(u"p5"_qs), 6);
    EXPECT_TRUE(exists(u"Html\\13\\1234p13.jpg"_qs));
    EXPECT_FALSE(exists(u"Html\\8\\1234p8.jpg"_qs));
    EXPECT_TRUE(d.MovedAny);
    // The mark follows the photo. In these points x holds the line and y the column, the other way
    // round from screen coordinates.
    EXPECT_EQ(d.SourceCell, QPoint(1, 0));
}

// With the check box ticked, the order is a shift and not an exchange: photo 3 goes to 7 and
// photos 4 to 7 each move up by one. The range runs across the slot jump between orders 5 and 6,
// so the files have to make the jump too.
TEST_F(MoveTest, AShiftMovesTheImagesInBetween) {
    for (int order = 3; order <= 7; ++order)
        numbered(order);
    fPictMove d;
    d.pictmove_BukkenNo = 1234;
    d.LoadPictureGrid();
    d.InitMoveMode();
    d.findChild<QCheckBox*>(u"chkMove"_qs)->setChecked(true);
    d.VsBox_Click(0, 2);     // source 写真3
    // Setting the flag takes the place of holding Ctrl: the next click then picks the target
    // instead of a new source. Cell (1, 1) is 1 * 5 + 1 + 1 = 7.
    d.CtrlPressed = true;
    d.VsBox_Click(1, 1);     // target 写真7
    ASSERT_EQ(d.TargetCell, QPoint(1, 1));
    answers = {MsgBox::vbYes};
    d.pbOK_Click();
    EXPECT_EQ(prompts.last(), u"写真3を写真7まで入替移動します。\r\nよろしいですか？"_qs);
    EXPECT_EQ(titles.last(), u"画像入替移動"_qs);
    EXPECT_EQ(orderOf(u"p3"_qs), 7);
    for (int order = 4; order <= 7; ++order)
        EXPECT_EQ(orderOf(u"p"_qs + QString::number(order)), order - 1);
    EXPECT_EQ(d.SourceCell, QPoint(1, 1));
}

TEST_F(MoveTest, ListModeTakesTheTickedRow) {
    numbered(1);
    numbered(2);
    fPictMove d;
    d.pictmove_BukkenNo = 1234;
    d.LoadPictureGrid();
    d.InitMoveMode();
    d.findChild<QRadioButton*>(u"optMode(1)"_qs)->click();
    EXPECT_TRUE(d.list()->isVisibleTo(&d));
    // The click handler and FindCheckedListRow count list rows from 1, while the table's own items
    // count from 0. Row 1 is photo 1, the source after InitMoveMode, so confirming must only give
    // the box about equal source and target.
    d.VSFlexGrid1_Click(1);  // the source's own row
    d.pbOK_Click();
    EXPECT_EQ(prompts.last(), u"移動先と移動元が同じです！"_qs);
    d.VSFlexGrid1_Click(9);  // 写真9
    EXPECT_EQ(d.FindCheckedListRow(), 9);
    d.pbOK_Click();
    // Confirming after the refused attempt works on the same dialog, so the refusal leaves the
    // mode and the source in place.
    EXPECT_EQ(orderOf(u"p1"_qs), 9);
    EXPECT_TRUE(exists(u"Html\\16\\1234p16.jpg"_qs)); // position 9 is slot 16
}

// In the list mode a click ticks the row clicked alone, with Shift held too (the Shift press
// extends the highlight, and its release is the click on that row).
TEST_F(MoveTest, AShiftClickInTheListTicksTheRowClicked) {
    numbered(1);
    numbered(2);
    const auto dialog = shownDialog();
    fPictMove& d = *dialog;
    d.findChild<QRadioButton*>(u"optMode(1)"_qs)->click();
    QApplication::processEvents();
    QTableWidget* list = d.list();
    ASSERT_TRUE(list->isVisible());
    // Clicks in column 1, away from the check boxes in column 0. The tick must then come from the
    // dialog's click handling and not from the table toggling the box under the pointer.
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row, 1)).center());
    };
    click(0, {});
    EXPECT_EQ(d.FindCheckedListRow(), 1);
    click(1, Qt::ShiftModifier);
    EXPECT_EQ(d.FindCheckedListRow(), 2);
    // The tick moves rather than adds: row 1 loses it when row 2 is clicked, even though Shift
    // would normally extend a selection.
    EXPECT_EQ(list->item(0, 0)->checkState(), Qt::Unchecked);
}

// With a target picked under Ctrl, the next press asks first; its click still follows:
// No makes the pressed cell the new target, Yes marks it alone as the source.
TEST_F(MoveTest, APressAfterTheTargetAsksAndItsClickFollowsTheAnswer) {
    numbered(1);
    const auto dialog = shownDialog();
    fPictMove& d = *dialog;
    // Sends a real mouse click to the viewport, with press and release, because the question
    // belongs to the press and the marking to the click after it. Calling VsBox_Click directly
    // would skip the question.
    const auto press = [&](int r, int c) {
        const QRect cell = d.grid()->visualItemRect(d.grid()->item(r, c));
        QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    };
    d.VsBox_Click(0, 0);  // source 写真1
    d.CtrlPressed = true;
    d.VsBox_Click(1, 1);  // target 写真7
    ASSERT_TRUE(d.TargetPending);
    prompts.clear();
    answers = {MsgBox::vbNo};
    press(2, 2);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(titles.last(), u"複数選択解除"_qs);
    // After No the source stays and only the target moves from (1, 1) to (2, 2). The target is
    // still pending, which is why the next press asks again.
    EXPECT_EQ(d.TargetCell, QPoint(2, 2));
    EXPECT_EQ(d.SourceCell, QPoint(0, 0));
    answers = {MsgBox::vbYes};
    press(3, 3);
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_EQ(d.SourceCell, QPoint(3, 3));
    // (-1, -1) stands for no target. Source, target and pending flag have to change together, or
    // the next press would ask about a target that no longer exists.
    EXPECT_EQ(d.TargetCell, QPoint(-1, -1));
    EXPECT_FALSE(d.TargetPending);
    // The flags are down: the next press asks nothing.
    press(4, 4);
    EXPECT_EQ(prompts.size(), 2);
}

// While a move runs the window is disabled and lets events in: a press on the box asks
// nothing and marks nothing.
TEST_F(MoveTest, APressWhileTheWindowIsDisabledAsksAndMarksNothing) {
    numbered(1);
    const auto dialog = shownDialog();
    fPictMove& d = *dialog;
    d.VsBox_Click(0, 0);  // source 写真1
    d.CtrlPressed = true;
    d.VsBox_Click(1, 1);  // target 写真7
    ASSERT_TRUE(d.TargetPending);
    prompts.clear();
    // Disabling the dialog by hand puts it in the state it has during a move. Had the press got
    // through, it would have asked first and could then have changed the target to (2, 2) or the
    // source, as in the test above.
    d.setEnabled(false);
    const QRect cell = d.grid()->visualItemRect(d.grid()->item(2, 2));
    QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    d.setEnabled(true);
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(d.TargetCell, QPoint(1, 1));
    EXPECT_EQ(d.SourceCell, QPoint(0, 0));
}

// The up and down buttons move the image of the marked cell: a press of another button
// marks nothing and leaves the current cell where it was, and the current cell that the
// arrow keys moved in the list mode is the marked one again back in the up/down mode.
// A photo whose header reads but whose picture data cannot be decoded gets the conversion
// box once, its cell stays without a picture, and the other photos load.
TEST_F(MoveTest, APhotoThatCannotBeDecodedSaysSoOnceAndTheOthersLoad) {
    numbered(1);
    numbered(2);
    // photo 2 loses its quantisation tables: the size still reads, the decoding fails
    const QString file = native(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(ImageObject().PictureFolder(2, 2)));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray data = f.readAll();
    f.close();
    // Each removal shifts the bytes behind it, so the search starts again from the front until no
    // table marker is left. A marker cannot turn up inside the compressed picture data, because
    // JPEG puts a zero byte after an FF there.
    for (int at = data.indexOf("\xFF\xDB"); at >= 0; at = data.indexOf("\xFF\xDB")) {
        // The length is big-endian and counts its own two bytes but not the marker, so 2 + length
        // is the whole segment: a length of 67 removes 69 bytes. The casts matter because a plain
        // char may be signed, and a byte of 0x84 would then spoil the sum.
        const int length = (uchar(data[at + 2]) << 8) | uchar(data[at + 3]);
        data.remove(at, 2 + length);
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    f.close();
    // Guards the test's own premise. If the size no longer read, the photo would fail earlier and
    // the decoding error would not be exercised.
    ASSERT_TRUE(QImageReader(file, "jpeg").size().isValid());
    titles.clear();
    const auto dialog = shownDialog();
    // Exactly one box for two photos: the good one gives none, and the broken one is not reported
    // a second time by a later step of the loading.
    EXPECT_EQ(titles, QStringList{u"画像変換エラー"_qs});
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_TRUE(prompts.last().startsWith(u"画像変換エラーが発生しました。\r\nErrorNo："_qs)) << prompts.last().toStdString();
    EXPECT_FALSE(dialog->grid()->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_TRUE(dialog->grid()->item(0, 1)->data(Qt::DecorationRole).value<QPixmap>().isNull());
}

// Tab and Shift+Tab leave the photo grid and the list in either mode, as in any grid; in
// the up/down mode the other keys still do nothing in the grid.
TEST_F(MoveTest, TabAndShiftTabLeaveTheGridsInEitherMode) {
    numbered(1);
    numbered(2);
    const struct {
        int mode;
        const char* grid;
        Qt::Key key;
    } cases[] = {{0, "VsBox", Qt::Key_Tab}, {0, "VsBox", Qt::Key_Backtab}, {1, "VsBox", Qt::Key_Tab},
                 {1, "VsBox", Qt::Key_Backtab}, {1, "VSFlexGrid1", Qt::Key_Tab}, {1, "VSFlexGrid1", Qt::Key_Backtab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.grid + std::to_string(int(c.key)));
        const auto dialog = shownDialog();
        fPictMove& d = *dialog;
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window has to be active before the focus is compared.
        d.activateWindow();
        QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("optMode(%1)").arg(c.mode)), Qt::LeftButton, {},
                          QPoint(6, 6));
        auto* grid = d.findChild<QTableWidget*>(QString::fromLatin1(c.grid));
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        // Qt delivers Shift+Tab as the key Backtab with the Shift modifier still set, so the test
        // sends both.
        QTest::keyClick(grid, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_NE(QApplication::focusWidget(), grid);
        // Tab must leave the grid without first stepping to the next cell, as a table does with
        // Tab by default; the current cell therefore has to be unchanged.
        EXPECT_EQ(grid->currentColumn(), 0);
        EXPECT_EQ(grid->currentRow(), 0);
    }
    // the up/down mode still gives the grid no key
    const auto dialog = shownDialog();
    dialog->grid()->setFocus();
    dialog->grid()->setCurrentCell(0, 0);
    QTest::keyClick(dialog->grid(), Qt::Key_Right);
    EXPECT_EQ(dialog->grid()->currentColumn(), 0);
}

TEST_F(MoveTest, TheUpAndDownButtonsMoveTheMarkedImage) {
    for (int order = 1; order <= 3; ++order)
        numbered(order);
    // Each case disturbs the current cell in its own way after photo 1 was marked. If the buttons
    // went by that disturbed cell (0, 2), Down would move photo 3 to place 4 instead of photo 1 to
    // place 2.
    const struct {
        const char* name;
        std::function<void(fPictMove&)> after;  // what the user did after marking 写真1
    } cases[] = {
        {"a right press on 写真3",
         [](fPictMove& d) {
             const QPoint at = d.grid()->visualItemRect(d.grid()->item(0, 2)).center();
             QTest::mousePress(d.grid()->viewport(), Qt::RightButton, {}, at);
             QTest::mouseRelease(d.grid()->viewport(), Qt::RightButton, {}, at);
         }},
        {"the arrow keys in the list mode",
         [](fPictMove& d) {
             d.findChild<QRadioButton*>(u"optMode(1)"_qs)->click();
             d.grid()->setFocus();
             QTest::keyClick(d.grid(), Qt::Key_Right);
             QTest::keyClick(d.grid(), Qt::Key_Right);
             // Makes sure that the arrow keys did move the current cell to the third column.
             // Without that, returning to the up/down mode would have nothing to put right and the
             // case would prove nothing.
             ASSERT_EQ(d.grid()->currentColumn(), 2);
             d.findChild<QRadioButton*>(u"optMode(0)"_qs)->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = shownDialog();
        fPictMove& d = *dialog;
        QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, d.grid()->visualItemRect(d.grid()->item(0, 0)).center());
        c.after(d);
        EXPECT_EQ(d.SourceCell, QPoint(0, 0));
        d.findChild<QPushButton*>(u"pbSignDown"_qs)->click();
        EXPECT_EQ(orderOf(u"p1"_qs), 2);
        EXPECT_EQ(orderOf(u"p2"_qs), 1);
        EXPECT_EQ(orderOf(u"p3"_qs), 3);
        EXPECT_EQ(d.SourceCell, QPoint(0, 1));
        // and back up again
        d.findChild<QPushButton*>(u"pbSignUp"_qs)->click();
        EXPECT_EQ(orderOf(u"p1"_qs), 1);
        EXPECT_EQ(orderOf(u"p2"_qs), 2);
    }
}

// The order buttons are picture buttons: an arrow picture, no caption, the arrow as the tip;
// a mouse click on the picture moves the marked image.
TEST_F(MoveTest, TheOrderButtonsArePictureButtons) {
    numbered(1);
    numbered(2);
    const auto dialog = shownDialog();
    fPictMove& d = *dialog;
    const struct {
        const char* name;
        const char* key;
        const char* tip;
    } buttons[] = {{"pbSignUp", "UP", "▲"}, {"pbSignDown", "DOWN", "▼"}};
    for (const auto& b : buttons) {
        auto* button = d.findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_TRUE(button->text().isEmpty()) << b.name;
        EXPECT_FALSE(button->icon().isNull()) << b.name;
        // The picture is chosen by a key kept as a property of the button, so the key is compared
        // as well as the mere presence of an icon. That catches two exchanged arrows.
        EXPECT_EQ(button->property("PictureKey").toString(), QString::fromLatin1(b.key)) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tip)) << b.name;
    }
    QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, d.grid()->visualItemRect(d.grid()->item(0, 0)).center());
    // A real click in the middle of the button, where the picture is, instead of click(), so the
    // test would notice if something over the button swallowed the mouse.
    QTest::mouseClick(d.findChild<QPushButton*>(u"pbSignDown"_qs), Qt::LeftButton);
    EXPECT_EQ(orderOf(u"p1"_qs), 2);
    EXPECT_EQ(orderOf(u"p2"_qs), 1);
}

// Enter in the grids, the options or the check box closes nothing: the order stays open to
// be confirmed; Enter on a focused button is that button's click.
TEST_F(MoveTest, EnterClicksOnlyTheFocusedButton) {
    numbered(1);
    numbered(2);
    const struct {
        int mode;
        const char* control;
        bool staysOpen;
    } cases[] = {{0, "VsBox", true},        {1, "VsBox", true},    {1, "VSFlexGrid1", true}, {0, "optMode(0)", true},
                 {1, "optMode(1)", true},   {0, "chkMove", true},  {0, "pbClose", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.control);
        const auto dialog = shownDialog();
        fPictMove& d = *dialog;
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("optMode(%1)").arg(c.mode)), Qt::LeftButton, {},
                          QPoint(6, 6));
        auto* target = d.findChild<QWidget*>(QString::fromLatin1(c.control));
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Return);
        // Return and the keypad's Enter are different keys in Qt and both are tried. If the first
        // one closed the dialog, no widget may have the focus any more, and the second key then
        // goes to the dialog itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Enter);
        EXPECT_EQ(d.isVisible(), c.staysOpen);
    }
}

// The list's ticks follow a click only: Space on a row ticks nothing.
TEST_F(MoveTest, SpaceDoesNotTickAListRow) {
    numbered(1);
    fPictMove d;
    d.pictmove_BukkenNo = 1234;
    d.LoadPictureGrid();
    d.InitMoveMode();
    d.findChild<QRadioButton*>(u"optMode(1)"_qs)->click();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Ticks row 2 first, so there is a tick that Space could wrongly move. The current cell is
    // then index 4, which is row 5 by the dialog's count.
    d.VSFlexGrid1_Click(2);
    d.list()->setFocus();
    d.list()->setCurrentCell(4, 0);
    // Item views toggle a checkable item on Space by default; the list has to suppress that, since
    // the ticked row decides where the photo goes.
    QTest::keyClick(d.list(), Qt::Key_Space);
    EXPECT_EQ(d.list()->item(4, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.FindCheckedListRow(), 2);
}

// Makes the swap fail at several of its steps in turn. After each failure, files and rows must be
// as before and the work folder empty, so each round also serves as the clean start of the next.
TEST_F(MoveTest, AFailedSwapPutsBothFilesAndRowsBack) {
    numbered(1, 30, 20);
    numbered(2, 40, 20);
    fPictMove d;
    d.pictmove_BukkenNo = 1234;
    d.LoadPictureGrid();
    for (int failing : {1, 2, 3, 5, 7}) {  // the rows, the moves, the time stamps
        int step = 0;
        // The hook is asked at each step and fails the swap by returning true. Here its own
        // counter decides, so with failing at 3 the first two calls pass and the third one fails.
        fPictMove::setSwapFault([&](int) { return ++step == failing; });
        EXPECT_FALSE(d.SwapSlots(4, 5)) << failing;
        EXPECT_EQ(QImage(native(u"Html\\4\\1234p4.jpg"_qs)).width(), 30) << failing;
        EXPECT_EQ(QImage(native(u"Html\\5\\1234p5.jpg"_qs)).width(), 40) << failing;
        EXPECT_EQ(orderOf(u"p1"_qs), 1);
        EXPECT_EQ(orderOf(u"p2"_qs), 2);
        EXPECT_TRUE(QDir(d.WorkFolder(u"move"_qs)).isEmpty());
    }
    fPictMove::setSwapFault({});
    // The same call without the hook succeeds, which shows that the failures came from the hook
    // and that five undone swaps left nothing behind to block a real one.
    EXPECT_TRUE(d.SwapSlots(4, 5));
    EXPECT_EQ(QImage(native(u"Html\\4\\1234p4.jpg"_qs)).width(), 40);
    EXPECT_EQ(orderOf(u"p1"_qs), 2);
}

// Swaps killed at random points, then the next start (the sweep of ended processes'
// folders, then the owed file work): each row's picture is in the row's slot and no
// picture is lost.
TEST_F(MoveTest, SwapsKilledAtRandomLeaveEveryPictureInItsRowsSlotAfterTheRestart) {
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    // The seed changes with each run and is printed with a failure, so the same series of delays
    // can be used again. The exact point of each kill still depends on the machine's timing.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(5, 300);
    numbered(1, 30, 20);
    numbered(2, 40, 20);
    fPictMove d;
    d.pictmove_BukkenNo = 1234;
    d.LoadPictureGrid();
    // Finds the picture by way of the row: order to slot, slot to file, file to width. Width 30 is
    // photo 1 and width 40 is photo 2, whichever way round they lie.
    const auto widthAt = [&](qint64 order) {
        const QString slot = ImageObject().PictureFolder(2, qint32(order));
        return QImage(native(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(slot))).width();
    };
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child swaps the same two slots back and forth until it is killed, so it never
            // returns into the test run. Each kill may hit any stage of a swap, or the moment
            // between two.
            for (;;)
                d.SwapSlots(4, 5);
        }
        QThread::msleep(unsigned(delayMs(random)));
        ::kill(pid, SIGKILL);
        // Waiting matters for the next step as well: until it is reaped, the child still has its
        // process number, and the sweep is meant for the folders of processes that have ended.
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);

        ProcessFolders::sweep();  // the next start
        FileJournal::finishAll(db, FileJournal::kMainTable);
        // Either order is right after a kill, since the child may have completed any number of
        // swaps. Only the pairing of row and picture is fixed, so the place is looked up by
        // comment first and the width is checked there.
        ASSERT_EQ(widthAt(orderOf(u"p1"_qs)), 30) << attempt;
        ASSERT_EQ(widthAt(orderOf(u"p2"_qs)), 40) << attempt;
        // No entry may be left in the table of owed file work: the finishing run has to settle its
        // entries, not just skip them.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ファイル作業"_qs), 0) << attempt;
    }
}

} // namespace

namespace {

const char kReorderWorker[] = "PICT_MOVE_WORKER";  // the worker's signal files' base path

// A reorder going on in another process (its rows renumbered and committed, its renames
// not done yet) while this process finishes the file journal, as a start, an import row
// or a saved search of another window does: the journal leaves the other process's
// entries to it, and its reorder ends with each row's picture in the row's slot.
TEST_F(MoveTest, AReorderInAnotherProcessIsLeftToItWhileTheJournalIsFinishedHere) {
    numbered(1, 30, 20);
    numbered(2, 40, 20);
    // The database is closed here while the worker makes its change, and opened again only once
    // the worker has paused, so what is read then was really committed by the other process.
    mShellKt::CloseObjects(db);
    const QString signal = native(u"reorder"_qs);
    QProcess worker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Hands the worker this test's own data folder, so both processes see the same database and
    // pictures. The second variable tells it where the signal files go and also switches the
    // worker test on.
    env.insert(u"Q5TAV_FOLDER"_qs, folder.folder());
    env.insert(QString::fromLatin1(kReorderWorker), signal);
    worker.setProcessEnvironment(env);
    worker.setProcessChannelMode(QProcess::MergedChannels);
    worker.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=ReorderWorker.*"_qs});
    ASSERT_TRUE(worker.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Waits for the pause in short steps, for up to a minute, but gives up at once if the worker
    // has ended. The assertion after it then prints the worker's output instead of a bare
    // time-out.
    while (!QFile::exists(signal + u".paused"_qs) && waited.elapsed() < 60000 && worker.state() == QProcess::Running)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(signal + u".paused"_qs)) << worker.readAll().toStdString();

    mShellKt::OpenMainDatabase(db);
    ASSERT_GT(scalar(u"SELECT COUNT(*) FROM ファイル作業"_qs), 0) << "the worker's renames are owed";
    EXPECT_EQ(orderOf(u"p1"_qs), 2) << "the worker's rows are committed";
    // This is the moment in question: the rows are already exchanged and the pictures are not. The
    // entries look like work left over, and finishing them here would get in the way of the
    // renames the worker is about to do, so nothing may be moved.
    const FileJournal::Outcome here = FileJournal::finishAll(db, FileJournal::kMainTable);
    EXPECT_EQ(here.moved, 0);
    EXPECT_EQ(QImage(native(u"Html\\4\\1234p4.jpg"_qs)).width(), 30) << "nothing of the worker's swap was done here";
    EXPECT_EQ(QImage(native(u"Html\\5\\1234p5.jpg"_qs)).width(), 40);
    mShellKt::CloseObjects(db);

    // The worker looks only for the existence of this file, so opening and closing it is enough.
    QFile go(signal + u".go"_qs);
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(worker.waitForFinished(60000));
    // A worker test that skipped itself would end with 0 too, but then it would not have written
    // its pause signal and the test would have stopped further up.
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAll().toStdString();
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(orderOf(u"p1"_qs), 2);
    EXPECT_EQ(QImage(native(u"Html\\5\\1234p5.jpg"_qs)).width(), 30) << "photo 1 in its new slot";
    EXPECT_EQ(QImage(native(u"Html\\4\\1234p4.jpg"_qs)).width(), 40);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ファイル作業"_qs), 0);
}

} // namespace

// Runs only as the worker of the test above: photo 1 down in the order dialog, pausing
// after the swap's commit until the test lets it go on.
TEST(ReorderWorker, SwapsAfterAPauseBehindItsCommit) {
    const QString signal = qEnvironmentVariable(kReorderWorker);
    // In a normal run of the whole test program the variable is not set and this test steps aside.
    if (signal.isEmpty())
        GTEST_SKIP();
    resetImageStore();
    // This test has no fixture, so it installs its own answer for boxes and has to take it off
    // again at the end. Without it, a box could hold up a process that nobody is sitting at.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    // The fault hook serves as a stopping place here: it returns false at each step, so the swap
    // is only delayed and never made to fail.
    fPictMove::setSwapFault([&](int step) {
        if (step != 2)  // 1: inside the transaction; 2: before the first rename
            return false;
        QFile paused(signal + u".paused"_qs);
        if (paused.open(QIODevice::WriteOnly))
            paused.close();
        QElapsedTimer waited;
        waited.start();
        // The wait ends after a minute even without the go signal, so the worker does not hang for
        // good if the waiting test has ended early.
        while (!QFile::exists(signal + u".go"_qs) && waited.elapsed() < 60000)
            QThread::msleep(10);
        return false;
    });
    {
        // The dialog lives in its own block, so it is gone before the hook and the box handler are
        // taken off.
        fPictMove d;
        d.pictmove_BukkenNo = 1234;
        d.LoadPictureGrid();
        d.InitMoveMode();
        d.grid()->setCurrentCell(0, 0);
        d.findChild<QPushButton*>(u"pbSignDown"_qs)->click();
        EXPECT_TRUE(d.MovedAny);
    }
    fPictMove::setSwapFault({});
    MsgBox::setHandler({});
}
