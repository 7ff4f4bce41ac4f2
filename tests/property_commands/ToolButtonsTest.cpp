// The tool buttons: the document count and its button, the agent website buttons, the
// selection-list editor a list button opens, and the panorama hand-off (a launcher
// double and a companion program file of the test).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "CommandsFixture.h"
#include "core/config/cImageObject.h"
#include "core_os/FakeLauncher.h"
#include "media/fEstDocuments.h"
#include "media/fEstDocumentsRequest.h"
#include "photo/fPictMastRequest.h"
#include "ui/WindowRegistry.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "platform/registry/RegistryStore.h"
#include "settings/fPlanMast.h"
#include "settings/fRankMast.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Keeps the global ConfigSetting from leaking between tests. Tests below overwrite names and
// company data in it, so a copy is taken before the body runs and put back afterwards. The helper
// file() places test files under the fixture's folder.
class ToolTest : public CommandsTest {
protected:
    void SetUp() override {
        // The base runs first, so the saved copy includes whatever the base has configured.
        // TearDown goes the other way round and restores the settings before the base is torn
        // down.
        CommandsTest::SetUp();
        savedConfig = ConfigSetting;
    }
    void TearDown() override {
        ConfigSetting = savedConfig;
        CommandsTest::TearDown();
    }
    ConfigSettingType savedConfig;
    // Creates a one-byte file, making its parent folders first because QFile::open does not create
    // them. The file is closed when the helper returns, so a following count sees it complete. A
    // failed ASSERT here leaves the helper alone; the calling test carries on.
    void file(const QString& relative) {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

// Three files lie at two depths below 501, giving 3. The file in folder 9 can be reached from 501
// through the link alone, so a count of 4 would mean that the link was followed.
TEST_F(ToolTest, TheDocumentButtonCountsTheFilesOfEverySubFolder) {
    file(u"FileManager\\501\\a\\one.pdf"_qs);
    file(u"FileManager\\501\\a\\b\\two.pdf"_qs);
    file(u"FileManager\\501\\c\\three.txt"_qs);
    file(u"FileManager\\9\\outside.txt"_qs);
    // a link to another folder is not followed
    QFile::link(folder.path(u"FileManager\\9"_qs), folder.path(u"FileManager\\501\\link"_qs));
    fEstMastEx* w = openOn(501);
    auto* button = w->ctl<QPushButton>(u"pbDocuments"_qs);
    EXPECT_EQ(button->toolTip(), u"3個のファイルが保存されています"_qs);
    EXPECT_EQ(VbControl::backColor(button), 0x00FFFFu);
    EXPECT_EQ(w->DocumentFileCount, 3);

    struct Case {
        const char16_t* number;
        const char16_t* tip;
    };
    // After the count of 3, these numbers must all give 0. 502 has no folder, and -501 differs
    // from a filled folder by its sign alone, so the sign must not be dropped. An empty number
    // also clears the tooltip instead of reporting that no files are stored.
    for (const Case& c : {Case{u"502", u"ファイルが保存されていません"}, Case{u"..\\..\\FileManager\\9", u""},
                          Case{u"", u""}, Case{u"-501", u"ファイルが保存されていません"}}) {
        box(w, u"txtBukkenNo"_qs)->setText(QString::fromUtf16(c.number));
        w->DocumentsButtonRefresh();
        EXPECT_EQ(w->DocumentFileCount, 0) << QString::fromUtf16(c.number).toStdString();
        if (QString::fromUtf16(c.number).isEmpty()) {
            EXPECT_TRUE(button->toolTip().isEmpty());
        }
    }
}

// Covers two ways a path can get into the number box. Typing is refused and leaves the box empty,
// so the first zero belongs to an empty number. The second zero has to hold without the help of
// that typing check.
TEST_F(ToolTest, APastedPathCountsNothing) {
    file(u"FileManager\\x\\secret.txt"_qs);
    file(u"x\\secret.txt"_qs);
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    auto* no = box(w, u"txtBukkenNo"_qs);
    no->typeText(u"..\\..\\x"_qs);
    EXPECT_TRUE(no->text().isEmpty());
    EXPECT_EQ(w->DocumentFileCountGet(), 0);
    no->setText(u"..\\..\\x"_qs); // even set by code
    EXPECT_EQ(w->DocumentFileCountGet(), 0);
}

// The tooltip doubles as the store of the address: UrlButtonRefresh colours a button by whether
// its tooltip has text. Both tooltips are set here, so the result does not depend on the agent
// stored with property 501.
TEST_F(ToolTest, AgentWebsiteButtonsAreYellowWithAnAddress) {
    fEstMastEx* w = openOn(501);
    w->ctl<QPushButton>(u"pbURL"_qs, 0)->setToolTip(u"http://tt.jp"_qs);
    w->ctl<QPushButton>(u"pbURL"_qs, 1)->setToolTip(QString());
    w->UrlButtonRefresh();
    EXPECT_EQ(VbControl::backColor(w->ctl<QPushButton>(u"pbURL"_qs, 0)), 0x00FFFFu);
    EXPECT_EQ(VbControl::backColor(w->ctl<QPushButton>(u"pbURL"_qs, 1)), 0xE0E0E0u);
}

// ---- selection-list buttons ----

struct ListCase {
    // Passed to openFromMenu. The same button can lead to different lists by kind: index 4 opens
    // list 6, 17 or 22 for kinds 0, 1 and 2.
    int kind;
    // Index within the pbCustom control array, not a position on the screen.
    int index;
    const char16_t* title;
    // The value the editor must report as its Mode after the click.
    int list;
    bool sort;
};

// WithParamInterface adds GetParam to a fixture that already has its own base class, where
// TestWithParam would bring in a second ::testing::Test.
class ListButtons : public ToolTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListButtons, OpenTheEditorOnTheirList) {
    const ListCase& c = GetParam();
    // Button 12 takes its text from this setting, and the editor title is the same name followed
    // by 設定. It is set before the window opens so that the window is built with it.
    ConfigSetting.BukkenFree2Name = u"内見方法"_qs;
    fEstMastEx* w = fEstMastEx::openFromMenu(c.kind);
    // The editor runs its own event loop inside click(), so the step that closes it has to be
    // queued beforehand. The zero timer fires once that loop is running; without it the click
    // would not return.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<fRankMast*>(top); editor != nullptr && editor->isVisible())
                editor->reject();
    });
    w->ctl<QPushButton>(u"pbCustom"_qs, c.index)->click();
    // The editor is a shared instance that survives reject(), so its title, mode and field list
    // can still be read after it has closed. That is also why the timer looks for a visible one.
    fRankMast& editor = fRankMast::shared();
    EXPECT_EQ(editor.Title(), QString::fromUtf16(c.title));
    EXPECT_EQ(editor.Mode(), c.list);
    EXPECT_EQ(editor.Sort(), c.sort);
    // Button 12 is the one case here that hands over a list of fields. The comparison covers its
    // tail, leaving the beginning open; the other buttons must leave the list empty, even though
    // the editor is shared.
    if (c.index == 12) {
        EXPECT_EQ(w->ctl<QPushButton>(u"pbCustom"_qs, 12)->text(), u"内見方法"_qs);
        EXPECT_TRUE(editor.CompFields().endsWith(u",共益費,管理費,敷引,償却,敷引単位,償却単位,区画番号,構造,総区画数"_qs));
    } else {
        EXPECT_TRUE(editor.CompFields().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, ListButtons,
                         ::testing::Values(ListCase{0, 4, u"部屋タイプ設定", 6, false},
                                           ListCase{1, 4, u"部屋タイプ設定", 17, false},
                                           ListCase{2, 4, u"部屋タイプ設定", 22, false},
                                           ListCase{1, 3, u"建物構造設定", 7, false},
                                           ListCase{2, 3, u"構造設定", 23, false},
                                           ListCase{2, 6, u"現況設定", 24, false},
                                           ListCase{0, 8, u"小学校区設定", 13, true},
                                           ListCase{0, 12, u"内見方法設定", 33, false},
                                           ListCase{0, 30, u"更新料設定", 30, false}));

// ---- panorama ----

class PanoramaTest : public ToolTest {
protected:
    // The settings are changed after ToolTest::SetUp has saved them, so they are undone later. The
    // companion must exist as a file, since a click with a missing one reports an error instead of
    // starting it. The launcher double records the start.
    void SetUp() override {
        ToolTest::SetUp();
        program = programDir.path() + u"/q5_gopano"_qs;
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        fEstMastEx::setGoPanoProgramName(program);
        launcher.nextPid = 2147480000; // no such process: the wait ends at once
        // Quotes and a space in the name show that an argument is passed whole, without being
        // split or escaped.
        ConfigSetting.Company = u"東都\"不動産\" 本店"_qs;
        ConfigSetting.Fax = QString();
        ConfigSetting.Tel = u"03-1111-2222"_qs;
        addFullProperty(1234);
        exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 5, 1, 1, 1)");
    }
    void TearDown() override {
        // The program name is set through the class, not a window, so it would outlast this test
        // if it were not cleared.
        fEstMastEx::setGoPanoProgramName(QString());
        ToolTest::TearDown();
    }
    QTemporaryDir programDir;
    QString program;
    FakeLauncher launcher;
};

// Arguments are checked by position, so a switch with no value must still take its place: the
// empty fax number gives "/fa:" at index 3. The last six of the 21 arguments are indexes 15 to 20.
TEST_F(PanoramaTest, HandsThePropertyOverOneArgumentPerSwitch) {
    fEstMastEx* w = openOn(1234);
    ASSERT_EQ(w->RegisterState, 2);
    w->pbGoPano_Click();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, program);
    const QStringList args = launcher.started[0].arguments;
    ASSERT_EQ(args.size(), 21);
    EXPECT_EQ(args[0], u"/co:東都\"不動産\" 本店"_qs);
    EXPECT_EQ(args[2], u"/te:03-1111-2222"_qs);
    EXPECT_EQ(args[3], u"/fa:"_qs);
    EXPECT_TRUE(args[7].startsWith(u"/al:"_qs));
    EXPECT_EQ(args.mid(15), (QStringList{u"/sn:1234"_qs, u"/sc:0"_qs, u"/st:qx"_qs, u"/rm:0"_qs, u"/mp:1"_qs, u"/mm:1"_qs}));
    EXPECT_TRUE(w->isVisible());
}

// The same window is clicked twice. The first click starts nothing because the page does not
// exist; once gopano.html is in the folder named by ImageObject, the second click starts the
// program.
TEST_F(PanoramaTest, AReadOnlyWindowOpensAnExistingPanoramaOnly) {
    auto* w = new fEstMastEx;
    w->ShowSingle(1234, true, nullptr);
    w->pbGoPano_Click();
    EXPECT_TRUE(launcher.started.isEmpty());
    const QString page = AppEnv::nativePath(ImageObject().GetGoPanoDirPath(1234, 0, PublishFlag::Yes, 1)) + u"/gopano.html"_qs;
    QDir().mkpath(QFileInfo(page).path());
    // Opening the temporary QFile for writing creates an empty file, which is closed at the end of
    // the statement. Its existence is enough.
    QFile(page).open(QIODevice::WriteOnly);
    w->pbGoPano_Click();
    ASSERT_EQ(launcher.started.size(), 1);
    // Index 18 is the fourth switch after index 15, which is /rm. It is 2 here, against 0 for the
    // editable window. mid() yields an empty list if there are too few arguments, so a short list
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(launcher.started[0].arguments.mid(18, 1), QStringList{u"/rm:2"_qs});
}

// The button follows the registered tool alone; a click whose companion program cannot
// be found says so, starts nothing and keeps the window.
TEST_F(PanoramaTest, TheRegisteredToolShowsTheButtonAndAMissingCompanionIsReported) {
    fEstMastEx::setGoPanoProgramName(programDir.path() + u"/missing"_qs);
    fEstMastEx* unregistered = openOn(1234);
    // isVisibleTo asks whether the button would show along with its window, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(unregistered->ctl<QPushButton>(u"pbGoPano"_qs)->isVisibleTo(unregistered));
    RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE,
                             u"Software\\classes\\installer\\assemblies\\Maker.PhotoWarp.Viewer,version=2"_qs);
    fEstMastEx* w = openOn(1234);
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbGoPano"_qs)->isVisibleTo(w));
    // Drops messages gathered while opening, so that the exact comparison of titles below sees the
    // click alone.
    clearBoxes();
    w->pbGoPano_Click();
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(titles, QStringList{u"GoPano"_qs});
    EXPECT_TRUE(boxes[0].contains(u"ファイルが見つかりません。"_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(w->isVisible());
}

} // namespace

namespace {

// ---- photo register and documents ----

class PhotoRegisterTest : public ToolTest {
protected:
    // Puts a plain widget in place of the photo register. The factory records the request and
    // returns the widget, whose lifetime then stands for the time the register is open.
    void SetUp() override {
        ToolTest::SetUp();
        WindowRegistry::registerFactory<fPictMastRequest>([this](const FeatureRequest&, const fPictMastRequest& r) {
            photo << r;
            window = new QWidget;
            window->show();
            return window.data();
        });
    }
    // The factories must go before the fixture does, because the photo one holds its this pointer.
    // Both names are removed here for the tests that register a document window too.
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"fPictMast"_qs);
        WindowRegistry::unregisterFactory(u"fEstDocuments"_qs);
        delete window.data();
        ToolTest::TearDown();
    }
    QList<fPictMastRequest> photo;
    // Becomes null when the widget is deleted, so a test may delete it to close the register and
    // TearDown can still delete it again without effect.
    QPointer<QWidget> window;
};

// The two rows map to list positions by 種類 and 表示順. Row (2, 7) has 公開 0 and 画像公開 1, so index 6 of
// ThumsPhotoArry is false while ThumsPhotoKokai stays true throughout. Row (1, 2) has both at 0,
// so index 1 is false in both Madori lists. Positions without a row count as true.
TEST_F(PhotoRegisterTest, HandsTheStoredFlagsOverAndWaitsDisabled) {
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 2, 7, 0, 1)");
    exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, 1, 2, 0, 0)");
    fEstMastEx* w = openOn(501); // 公開オプション 2: members only by default
    w->PhotoFlags[0].publish = false; // current flags are not handed over
    w->ctl<QPushButton>(u"pbThumsList"_qs)->click();
    ASSERT_EQ(photo.size(), 1);
    const fPictMastRequest& r = photo[0];
    EXPECT_EQ(r.Thums_BukkenNo, 501);
    EXPECT_EQ(r.Thums_Kokai, 2);
    EXPECT_EQ(r.Thums_AfterKokai, 2);
    EXPECT_EQ(r.Thums_HpKokai, 1);
    EXPECT_EQ(r.Thums_Syubetu, 0);
    EXPECT_EQ(r.Thums_Bunrui, 0);
    EXPECT_EQ(r.MasterCallMode, 1);
    EXPECT_EQ(r.Thums_Esthwnd.data(), w);
    EXPECT_EQ(r.ThumsPhotoArry, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(r.ThumsPhotoKokai, std::vector<bool>(7, true));
    EXPECT_EQ(r.ThumsMadoriArry, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(r.ThumsMadoriKokai, (std::vector<bool>{true, false, true, true}));
    EXPECT_FALSE(w->isEnabled());
    // Deleting the widget is how the register closes here; the property window must notice and
    // enable itself again.
    delete window.data();
    EXPECT_TRUE(w->isEnabled());
}

// Three clicks on one unsaved property: declined, refused by the save, and saved. The first two
// must not send a request, and after the refusal the window must stay usable, as no register is
// open that could enable it again.
TEST_F(PhotoRegisterTest, ChangesAreSavedFirstOrNothingOpens) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    box(w, u"txtBukken"_qs)->setText(u"新しい物件"_qs);
    answers = {MsgBox::vbNo};
    clearBoxes();
    w->pbThumsList_Click();
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_TRUE(boxes[0].contains(u"保存されます"_qs));
    EXPECT_TRUE(photo.isEmpty());

    store.level = 3; // the save is refused
    answers = {MsgBox::vbYes};
    w->pbThumsList_Click();
    EXPECT_TRUE(photo.isEmpty());
    EXPECT_TRUE(w->isEnabled());

    store.level = 1;
    answers = {MsgBox::vbYes};
    w->pbThumsList_Click();
    ASSERT_EQ(photo.size(), 1);
    // The request carries the number of the row just stored, 120, which the query below finds
    // under the new name.
    EXPECT_EQ(photo[0].Thums_BukkenNo, 120);
    EXPECT_EQ(one(u"SELECT 物件名 FROM T_取扱物件 WHERE 物件番号=120"_qs), u"新しい物件"_qs);
}

TEST_F(PhotoRegisterTest, TheDocumentWindowGetsTheNumberAndTheButtonFollowsItsFiles) {
    QList<fEstDocumentsRequest> documents;
    // Returning nullptr means there is no window to wait for, so the button has to be refreshed as
    // soon as the factory returns. The tooltip goes from no files to one. The lambda refers to
    // locals of this test and is unregistered in TearDown.
    WindowRegistry::registerFactory<fEstDocumentsRequest>([&](const FeatureRequest&, const fEstDocumentsRequest& r) {
        documents << r;
        file(u"FileManager\\501\\new.pdf"_qs); // the user stored a file there
        return nullptr;                         // modal: finished when it returns
    });
    fEstMastEx* w = openOn(501);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbDocuments"_qs)->toolTip(), u"ファイルが保存されていません"_qs);
    w->ctl<QPushButton>(u"pbDocuments"_qs)->click();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].DocumentsNumber, 501);
    EXPECT_EQ(documents[0].MasterCallType, 1);
    EXPECT_EQ(documents[0].UseDocMode, 0);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbDocuments"_qs)->toolTip(), u"1個のファイルが保存されています"_qs);
}

// Uses the real document window instead of a double, so it has to be inspected from inside its
// modal loop. The timer copies what it sees into locals, which are compared after the click has
// returned.
TEST_F(PhotoRegisterTest, TheDocumentsButtonOpensTheDocumentWindowOnThePropertysFolder) {
    fEstDocuments::registerWindow();
    file(u"FileManager\\501\\plan.pdf"_qs);
    fEstMastEx* w = openOn(501);
    QString caption, root, folderShown;
    QStringList names;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<fEstDocuments*>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        modal = d->isModal();
        caption = d->windowTitle();
        root = d->tree()->topLevelItem(0)->text(0);
        folderShown = d->RecordFolder();
        // Row 0 is the header, so the file names start at row 1.
        for (int r = 1; r < d->grid()->Rows(); ++r)
            names << d->grid()->TextMatrix(r, d->col(u"ファイル名"_qs));
        // Stored after the names were read: the list shows plan.pdf alone, while the button counts
        // 2 once the window has closed.
        file(u"FileManager\\501\\memo.txt"_qs); // the user stored a second file
        d->close();
    });
    w->ctl<QPushButton>(u"pbDocuments"_qs)->click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, u"ファイル管理"_qs);
    EXPECT_EQ(root, u"501"_qs);
    // Canonical paths are compared because the same folder may be spelled with other separators or
    // through a symbolic link.
    EXPECT_EQ(QFileInfo(folderShown).canonicalFilePath(), QFileInfo(folder.path(u"FileManager/501"_qs)).canonicalFilePath());
    EXPECT_EQ(names, QStringList{u"plan.pdf"_qs});
    EXPECT_EQ(w->ctl<QPushButton>(u"pbDocuments"_qs)->toolTip(), u"2個のファイルが保存されています"_qs);
}

} // namespace

namespace {

// ---- floor-plan type order ----

TEST_F(ToolTest, ASavedTypeOrderRefillsBothLayoutListsAndKeepsTheirChoice) {
    fEstMastEx* w = openOn(501);
    auto* layout = w->ctl<VbComboBox>(u"cobMadori"_qs, 0);
    // Entry 0 is blank and entries 1 and 2 are exchanged below, so the list must be long enough
    // for those reads to be real types.
    ASSERT_GT(layout->count(), 3);
    const QString chosen = layout->currentText();
    const QString first = layout->itemText(1), second = layout->itemText(2);
    // cancelled: untouched
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>(u"pbCancel"_qs)->click(); });
    w->ctl<QPushButton>(u"pbMadori"_qs, 0)->click();
    EXPECT_EQ(layout->itemText(1), first);
    // the first two types exchanged and saved
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<fPlanMast*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Selects the second type, below the header row, and moves it up one place. With the order
        // first, second, the saved result is second, first.
        d->grid()->Select(2, 1);
        d->pbUp_Click();
        d->pbOk_Click();
    });
    // Pressed on the second layout's button, while the checks start with the first layout's list:
    // one save must refill both.
    w->ctl<QPushButton>(u"pbMadori"_qs, 1)->click();
    EXPECT_EQ(layout->itemText(1), second);
    EXPECT_EQ(layout->itemText(2), first);
    EXPECT_TRUE(layout->itemText(0).isEmpty());
    // The choice is compared by text, since its index may have changed with the new order.
    EXPECT_EQ(layout->currentText(), chosen);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cobMadori"_qs, 1)->itemText(1), second);
}

} // namespace
