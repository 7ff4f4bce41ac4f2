// The slideshow builder opened from the website output window as a user opens it: the
// player-set loop, the panes and their stored toggles, the builder lock, one builder at
// a time and closing.
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSysInfo>
#include <QElapsedTimer>
#include <QThread>
#include <QLockFile>

#include <thread>

#include "core/dialogs/dTextFind.h"
#include "core/shellkt/mShellKt_db.h"
#include "ui/grid/FlexGrid.h"
#include "support/ProcessRace.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"
#include "webui_flash/FlashBuilderFixture.h"

namespace FlashBuilderTest {

namespace {
const QString kBuilderWorker = QStringLiteral("FLASH_BUILDER_WORKER");
} // namespace

class FlashBuilderWindow : public FlashBuilderFixture {
protected:
    static bool paneShown(fHpFlash* w, const char* key) {
        QWidget* pane = w->findChild<QWidget*>(QString::fromLatin1(key));
        return pane != nullptr && pane->parentWidget() != nullptr && qobject_cast<QSplitter*>(pane->parentWidget()) != nullptr &&
               pane->isVisibleTo(w);
    }
    bool lockHeld() {
        cHpFlashManager probe;
        probe.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
        return probe.BuilderLockHeld();
    }
};

TEST_F(FlashBuilderWindow, WithoutAPlayerSetTheSettingsRepeatUntilCancelAndTheUploadWindowStays) {
    int dialogs = 0;
    fHpFlashSet::setShowHook([&](fHpFlashSet& d) {
        ++dialogs;
        // An OK without a usable set is refused inside the dialog; then Cancel.
        child<QPushButton>(&d, QStringLiteral("pbOk"))->click();
        child<QPushButton>(&d, QStringLiteral("pbCancel"))->click();
    });
    fHpFlash* w = openFromUploadWindow();
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Flash画像作成|この画面で作成するFlash用画像の出力先が見つかりません。出力先を指定してください。"),
                                  QStringLiteral("Flash画像出力機能|この画面で作成するFlash用画像の出力先が見つかりません。出力先を指定してください。"),
                                  QStringLiteral("Flash画像作成|出力先が指定されない限りこの機能は使用できません。\n終了します。")}));
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->isVisible());
    EXPECT_FALSE(lockHeld());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == u"fHpFlash" && top->isVisible());
}

TEST_F(FlashBuilderWindow, ChoosingTheSetInTheSettingsOpensTheBuilder) {
    playerSet();
    fHpFlashSet::setShowHook([&](fHpFlashSet& d) {
        child<QLineEdit>(&d, QStringLiteral("txtPath"))->setText(posPath());
        child<QPushButton>(&d, QStringLiteral("pbOk"))->click();
    });
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(upload->isVisible());
    EXPECT_EQ(hpValue(QStringLiteral("FlashOptionCurrent")), posPath());
    EXPECT_EQ(boxes.size(), 1);   // the first warning only
    // The thumbnail list has the tooltip colour.
    EXPECT_EQ(child<QWidget>(w, QStringLiteral("ListView1"))->palette().color(QPalette::Base), w->palette().color(QPalette::ToolTipBase));
}

TEST_F(FlashBuilderWindow, StoredPanelStatesPressTheToggles) {
    playerSet();
    chooseSet();
    const struct {
        const char* stored;   // nullptr: no key
        bool pressed;
    } cases[] = {{"2", true}, {"1", true}, {"0", false}, {"abc", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        const QString label = c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("<none>");
        if (c.stored)
            hp(QStringLiteral("FlashListPanel"), QString::fromLatin1(c.stored));
        else
            writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("FlashListPanel"), QString());
        hp(QStringLiteral("FlashEditPanel"), c.stored ? QString::fromLatin1(c.stored) : QStringLiteral("0"));
        fHpFlash* w = openFromUploadWindow();
        ASSERT_NE(w, nullptr) << label.toStdString();
        EXPECT_EQ(child<QToolButton>(w, QStringLiteral("rbnList"))->isChecked(), c.pressed) << label.toStdString();
        EXPECT_EQ(paneShown(w, "list"), c.pressed) << label.toStdString();
        EXPECT_EQ(paneShown(w, "edit"), c.pressed) << label.toStdString();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fHpFlash::instance(), nullptr);
        EXPECT_TRUE(upload->isVisible());
        delete upload.data();
    }
}

TEST_F(FlashBuilderWindow, TheTextPanelGoesBelowTheListAndStaysAloneWhenTheListCloses) {
    playerSet();
    chooseSet();
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    auto* list = child<QToolButton>(w, QStringLiteral("rbnList"));
    auto* edit = child<QToolButton>(w, QStringLiteral("rbnEdit"));
    list->click();
    edit->click();
    QWidget* listPane = w->findChild<QWidget*>(QStringLiteral("list"));
    QWidget* editPane = w->findChild<QWidget*>(QStringLiteral("edit"));
    ASSERT_TRUE(listPane && editPane);
    auto* column = qobject_cast<QSplitter*>(listPane->parentWidget());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column, editPane->parentWidget());
    EXPECT_EQ(column->indexOf(listPane), 0);
    EXPECT_EQ(column->indexOf(editPane), 1);
    EXPECT_EQ(column->width(), 6800 / TwipsPerPixel);
    list->click();
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("list")), nullptr);
    EXPECT_EQ(column->count(), 1);
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("txtDispText1"))->isVisibleTo(w));
}

TEST_F(FlashBuilderWindow, ClosingWritesThePanelKeysAlsoWhenTheCloseIsCancelled) {
    playerSet();
    chooseSet();
    hp(QStringLiteral("FlashListPanel"), QStringLiteral("1"));
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(lockHeld());
    // A slide added since the last save.
    picture(QStringLiteral("Temp/flash/images0/new.jpg"), 64, 48);
    const auto slide = w->manager()->ThumbList().GroupItems().Add(QStringLiteral("1"), QStringLiteral("new.jpg"));
    slide->setTag(QStringLiteral("new.jpg"));
    slide->setValue(w->manager()->RegPath() + QStringLiteral("new.jpg"));
    slide->setOrder(1);
    slide->setAction(2);
    child<QToolButton>(w, QStringLiteral("rbnList"))->click();   // released
    child<QToolButton>(w, QStringLiteral("rbnEdit"))->click();   // pressed
    boxes.clear();
    answers = {MsgBox::vbCancel};
    w->close();
    EXPECT_TRUE(boxes.contains(QStringLiteral("ファイル保存確認|内容が変更されています。保存しますか？")))
        << boxes.join(u'\n').toStdString();
    EXPECT_EQ(fHpFlash::instance(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(hpValue(QStringLiteral("FlashListPanel")), u"0");
    EXPECT_EQ(hpValue(QStringLiteral("FlashEditPanel")), u"1");
    EXPECT_TRUE(lockHeld());

    answers = {MsgBox::vbNo};
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fHpFlash::instance(), nullptr);
    EXPECT_FALSE(lockHeld());
    EXPECT_TRUE(upload->isVisible());
    // No drops the added slide with its picture.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/new.jpg"))));
}

TEST_F(FlashBuilderWindow, CloseWithoutChangesAsksNothing) {
    playerSet();
    chooseSet();
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    boxes.clear();
    QPointer<fHpFlash> alive = w;
    w->findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(upload->isVisible());
}

// The find dialog is unloaded with the builder, also when it searches another list.
TEST_F(FlashBuilderWindow, ClosingUnloadsTheFindDialog) {
    playerSet();
    chooseSet();
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    FlexGrid other(QStringLiteral("OtherList"));
    other.setCols(2);
    other.setRows(2);
    other.setTextMatrix(0, 0, QStringLiteral("名前"));
    other.setTextMatrix(0, 1, QStringLiteral("番号"));
    dTextFind& find = dTextFind::instance();
    find.ShowDlg(&other, nullptr);
    ASSERT_TRUE(find.isLoadedWindow());
    w->findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(find.isLoadedWindow());
}

TEST_F(FlashBuilderWindow, ASecondOpenBringsTheFirstBuilderForward) {
    playerSet();
    chooseSet();
    fHpFlash* first = openFromUploadWindow();
    ASSERT_NE(first, nullptr);
    QWidget* again = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = upload.data()}, fHpFlashRequest{}, again));
    EXPECT_EQ(again, first);
    int builders = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"fHpFlash")
            ++builders;
    EXPECT_EQ(builders, 1);
}

// Another process holds a builder open with a slide added and not saved: a builder
// opened here does not open, says that another builder is open, and the other one's
// picture stays. Once that builder has closed, a builder opens here.
TEST_F(FlashBuilderWindow, ABuilderOfAnotherProcessKeepsItsUnsavedSlidesAndTheSecondSaysItIsOpen) {
    playerSet();
    chooseSet();
    picture(QStringLiteral("photos/house.png"), 320, 240);
    const QString out = folder.path(QStringLiteral("builder.txt"));
    const auto workers = ProcessRace::start(folder.folder(), kBuilderWorker, {out}, QStringLiteral("FlashBuilderWorker.*"));
    const QString unsaved = folder.path(QStringLiteral("Temp/flash/images0/house.jpg"));
    ASSERT_TRUE(QFileInfo::exists(unsaved)) << "the other builder added its slide";

    EXPECT_EQ(openFromUploadWindow(), nullptr);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Flash画像作成|Flash画像作成は他の画面（または他のパソコン）で開かれています。\n"
                                                "そちらを閉じてから、もう一度開いてください。")});
    EXPECT_TRUE(QFileInfo::exists(unsaved));
    EXPECT_TRUE(upload->isVisible());

    QFile release(out + QStringLiteral(".release"));
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, {out}, &lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("kept")}) << "the picture was there when the other builder closed";

    boxes.clear();
    fHpFlash* opened = openFromUploadWindow();
    EXPECT_NE(opened, nullptr);
    EXPECT_TRUE(lockHeld());
}

// Runs only as the worker of the test above: opens a builder over the test's folder, adds
// a picture slide without saving, reports ready and keeps the builder open until told,
// then writes "kept" when its slide's picture is still there.
TEST(FlashBuilderWorker, HoldsABuilderWithAnUnsavedSlide) {
    const QString out = qEnvironmentVariable("FLASH_BUILDER_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    FeatureWindows::registerAll();
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QWidget menu;
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu}, fHpFlashRequest{}, opened));
    fHpFlash* builder = fHpFlash::instance();
    ASSERT_NE(builder, nullptr);
    const QString source = AppEnv::appPath(QStringLiteral("photos/house.png"));
    FileChooser::setHandler([source](const FileChooser::OpenRequest&) { return source; });
    builder->findChild<QAction*>(QStringLiteral("ID_Append"))->trigger();
    FileChooser::setHandler({});
    ProcessRace::waitForStart(out);
    for (int waited = 0; waited < 60000 && !QFile::exists(out + QStringLiteral(".release")); waited += 20) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    const bool kept = QFileInfo::exists(AppEnv::appPath(QStringLiteral("Temp/flash/images0/house.jpg")));
    delete builder;
    db.close();
    MsgBox::setHandler({});
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kept ? "kept\n" : "gone\n");
    f.close();
    QFile::rename(out + QStringLiteral(".part"), out);
}

namespace {

const QString kTakeOverWorker = QStringLiteral("FLASH_TAKEOVER_WORKER");

// The lock a builder of another computer leaves when that computer stops with the builder
// open (QLockFile's text: process, program, computer), taken at the given time.
QString builderLockPath() { return AppEnv::appPath(QStringLiteral("Temp\\flash\\images0\\.builder.lock")); }

// The builder lock file with the given text, taken at the given time.
void writeLock(const QByteArray& text, const QDateTime& since) {
    const QString path = builderLockPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.flush();
    ASSERT_TRUE(f.setFileTime(since, QFileDevice::FileModificationTime));
}

void foreignLock(const QString& computer, const QDateTime& since) { writeLock("4242\nq5tav\n" + computer.toUtf8() + "\n", since); }

// A thread that writes text into the builder lock file after ms, as QLockFile names a lock
// a moment after it has created the file.
std::thread nameTheLockAfter(const QByteArray& text, int ms) {
    return std::thread([path = builderLockPath(), text, ms] {
        QThread::msleep(ms);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append))
            f.write(text);
    });
}

// What QLockFile writes into a lock this process takes.
QByteArray ownLockText(const QString& scratch) {
    QLockFile own(scratch);
    if (!own.tryLock(0))
        return {};
    QFile f(scratch);
    const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    own.unlock();
    return text;
}

const QString kTakeOverQuestion = QStringLiteral(
    "Flash画像作成|Flash画像作成はパソコン「other-pc」で2016/06/14 08:30から開かれています。\n"
    "そのパソコンのFlash画像作成が既に終了している場合（パソコンが停止した場合など）は、この画面で引き継いで開くことができます。\n"
    "引き継ぐと、そのパソコンのFlash画像作成で保存されていないスライドは失われます。\n\n引き継いで開きますか？");

} // namespace

// A lock left by a builder of another computer: the builder names that computer and
// since when, and asks whether to take the lock over (No by default, the lock stays); Yes
// opens the builder with the lock as its own.
TEST_F(FlashBuilderWindow, AnotherComputersLockIsNamedAndTakenOverOnlyAfterTheQuestion) {
    playerSet();
    chooseSet();
    foreignLock(QStringLiteral("other-pc"), QDateTime(QDate(2016, 6, 14), QTime(8, 30)));
    QList<int> buttons;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.title + u'|' + r.prompt;
        buttons << r.buttons;
        return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
    });
    answers = {MsgBox::vbNo};
    EXPECT_EQ(openFromUploadWindow(), nullptr);
    EXPECT_EQ(boxes, QStringList{kTakeOverQuestion});
    EXPECT_EQ(buttons, QList<int>{MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2});
    EXPECT_TRUE(lockHeld()) << "the other computer's lock stays";
    EXPECT_TRUE(upload->isVisible());

    boxes.clear();
    answers = {MsgBox::vbYes};
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes, QStringList{kTakeOverQuestion});
    EXPECT_EQ(w->manager()->BuilderLockHolder().computer, QSysInfo::machineHostName());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(lockHeld()) << "closing releases the lock taken over";
}

// A builder's lock just created and not yet named (QLockFile writes its process into the
// file a moment after creating it) is read as that running builder of this computer, never
// as a lock left behind that a second builder may be offered to take over.
TEST_F(FlashBuilderWindow, ALockBeingTakenIsReadAsItsRunningBuilder) {
    const QByteArray own = ownLockText(folder.path(QStringLiteral("own.lock")));
    ASSERT_FALSE(own.isEmpty());
    writeLock({}, QDateTime::currentDateTime());
    cHpFlashManager second;
    second.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    std::thread taker = nameTheLockAfter(own, 200);
    EXPECT_FALSE(second.HoldBuilderLock());
    const cHpFlashManager::BuilderLockOwner holder = second.BuilderLockHolder();
    taker.join();
    EXPECT_TRUE(holder.named);
    EXPECT_TRUE(holder.thisComputer);
    EXPECT_EQ(holder.pid, QCoreApplication::applicationPid());
}

// A lock file that names nobody. QLockFile creates the file and writes its process into it a
// moment later, so a builder that finds the file empty is looking at a lock being taken by a
// builder that runs: when the file then names that builder, nothing is asked and the builder
// does not open (the lock is never taken away from it). A file still empty after that
// moment was left by a builder that ended while taking it: it is offered for taking over.
struct UnnamedLockCase {
    const char* name;
    bool namedAMomentLater;  // a running builder of this process writes itself into the file
    QStringList boxes;
    bool opens;
};

class FlashBuilderUnnamedLock : public FlashBuilderWindow, public ::testing::WithParamInterface<UnnamedLockCase> {};

TEST_P(FlashBuilderUnnamedLock, IsTakenOverOnlyWhenItStaysUnnamed) {
    const UnnamedLockCase& c = GetParam();
    playerSet();
    chooseSet();
    const QByteArray own = ownLockText(folder.path(QStringLiteral("own.lock")));
    ASSERT_FALSE(own.isEmpty());
    writeLock({}, QDateTime(QDate(2016, 6, 14), QTime(8, 30)));
    std::thread taker = c.namedAMomentLater ? nameTheLockAfter(own, 100) : std::thread();
    answers = {MsgBox::vbYes};
    fHpFlash* w = openFromUploadWindow();
    if (taker.joinable())
        taker.join();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(w != nullptr, c.opens);
    if (!c.opens) {
        ASSERT_TRUE(QFileInfo::exists(builderLockPath())) << "the running builder's lock stays";
        QFile f(builderLockPath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), own);
    } else {
        EXPECT_EQ(w->manager()->BuilderLockHolder().computer, QSysInfo::machineHostName());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashBuilderUnnamedLock,
    ::testing::Values(
        UnnamedLockCase{"NamedByItsRunningBuilder", true,
                        {QStringLiteral("Flash画像作成|Flash画像作成は他の画面（または他のパソコン）で開かれています。\n"
                                        "そちらを閉じてから、もう一度開いてください。")},
                        false},
        UnnamedLockCase{"LeftEmpty", false,
                        {QStringLiteral("Flash画像作成|Flash画像作成はパソコン「（不明）」で2016/06/14 08:30から開かれています。\n"
                                        "そのパソコンのFlash画像作成が既に終了している場合（パソコンが停止した場合など）は、"
                                        "この画面で引き継いで開くことができます。\n"
                                        "引き継ぐと、そのパソコンのFlash画像作成で保存されていないスライドは失われます。\n\n"
                                        "引き継いで開きますか？")},
                        true}),
    [](const ::testing::TestParamInfo<UnnamedLockCase>& info) { return std::string(info.param.name); });

// Two builders of this computer answer Yes at once to take over the lock another
// computer left: exactly one opens; the other says that a builder is open elsewhere.
TEST_F(FlashBuilderWindow, OfTwoBuildersTakingOverAnotherComputersLockOneOpens) {
    playerSet();
    chooseSet();
    foreignLock(QStringLiteral("other-pc"), QDateTime(QDate(2016, 6, 14), QTime(8, 30)));
    const QStringList outputs{folder.path(QStringLiteral("take1.txt")), folder.path(QStringLiteral("take2.txt"))};
    const auto workers = ProcessRace::start(folder.folder(), kTakeOverWorker, outputs, QStringLiteral("FlashTakeOverWorker.*"));
    QElapsedTimer waited;
    waited.start();
    while ((!QFile::exists(outputs[0]) || !QFile::exists(outputs[1])) && waited.elapsed() < 60000)
        QThread::msleep(20);
    QStringList results;
    for (const QString& out : outputs) {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << out.toStdString();
        results << QString::fromUtf8(f.readAll()).trimmed();
        QFile release(out + QStringLiteral(".release"));
        ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    }
    results.sort();
    EXPECT_EQ(results, (QStringList{QStringLiteral("opened"), QStringLiteral("refused")}));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    EXPECT_FALSE(lockHeld());
}

// Runs only as a worker of the test above: opens a builder at the start signal, answering
// Yes to the take-over question, writes "opened" or "refused" and keeps an opened builder
// until told.
TEST(FlashTakeOverWorker, OpensABuilderTakingTheLockOver) {
    const QString out = qEnvironmentVariable("FLASH_TAKEOVER_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    FeatureWindows::registerAll();
    MsgBox::setHandler([](const MsgBox::Request& r) {
        return r.prompt.contains(QStringLiteral("引き継いで開きますか")) ? int(MsgBox::vbYes) : int(MsgBox::vbOK);
    });
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QWidget menu;
    ProcessRace::waitForStart(out);
    QWidget* opened = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = &menu}, fHpFlashRequest{}, opened);
    fHpFlash* builder = fHpFlash::instance();
    {
        QFile f(out + QStringLiteral(".part"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(builder ? "opened\n" : "refused\n");
        f.close();
        QFile::rename(out + QStringLiteral(".part"), out);
    }
    for (int waited = 0; builder && waited < 60000 && !QFile::exists(out + QStringLiteral(".release")); waited += 20) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    delete builder;
    db.close();
    MsgBox::setHandler({});
}

// The builder opens 14,900 x 10,005 twips with its frame.
TEST_F(FlashBuilderWindow, UnderAWindowManagerTheBuilderOpensAtItsFramedSize) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    playerSet();
    chooseSet();
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(w));
    EXPECT_EQ(w->frameGeometry().size(), QSize(14900 / TwipsPerPixel, 10005 / TwipsPerPixel));
}

} // namespace FlashBuilderTest
