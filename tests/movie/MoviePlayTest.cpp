/*
 * Drives the movie player window through the window registry, with a fake media device below it
 * and an image database, message boxes and an owner double around it. A test calls open() with a
 * request and a hook; the hook runs while the player is shown and clicks tools, fires the timer or
 * reads widgets. What the player did is then read from the device's command list, the stored
 * files, the table rows, the boxes and the owner's calls. The device outlives the single window,
 * so its length, position and command list carry over from one open() to the next within a test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>

#include "support/LeastOuterSize.h"
#include "core/os/ProcessFiles.h"
#include "core/os/cShlwVB.h"
#include "image/IImageOwner.h"
#include "image/ImageFixture.h"
#include "image/movie/dMoviePlay.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/media/cMciVideo.h"
#include "support/ForcedFailure.h"
#include "support/ImageOwnerDouble.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "core/config/WindowPlacement.h"
#include "core/syslib/SysLib_windows.h"
#include "support/WindowManagerRun.h"

#include <QScopeGuard>
#include <QWindow>

#include <optional>

namespace {

// A media device holding one movie: the files it can open, its length and position.
class FakeMovieDevice : public MciDevice {
public:
    QStringList sent;
    qint64 length = 10000;
    // Playing does not advance this; a test sets it by hand to let time pass, and neither open nor
    // close resets it.
    qint64 position = 0;
    QString mode;  // empty: not open
    int send(const QString& command, QString& reply) override {
        sent << command;
        const QStringList w = command.split(QLatin1Char(' '));
        // Open comes before the check for an empty mode because it is the one command that works
        // without an open movie.
        if (command.startsWith(QStringLiteral("open \""))) {
            // The path is taken from between the quotes, since the list split at blanks would
            // break a path that contains one.
            const QString file = command.section(QLatin1Char('"'), 1, 1);
            if (!QFileInfo(file).isFile() || file.endsWith(QStringLiteral(".bad")))
                return 277;
            opened << file;
            mode = QStringLiteral("stopped");
            return 0;
        }
        // Until an open succeeds, and again after a close, everything else answers 263.
        if (mode.isEmpty())
            return 263;
        if (w[0] == u"close")
            mode.clear();
        else if (w[0] == u"play" || w[0] == u"resume")
            mode = QStringLiteral("playing");
        else if (w[0] == u"pause")
            mode = QStringLiteral("paused");
        else if (w[0] == u"stop")
            mode = QStringLiteral("stopped");
        else if (w[0] == u"seek") {
            // a seek stops the movie at its place; one outside the movie is refused
            const qint64 to = w.value(3).toLongLong();
            // Both ends belong to the movie, so 0 and the length itself are accepted. A refused
            // seek returns before position and mode change, which means a playing movie stays in
            // the playing mode.
            if (to < 0 || to > length)
                return 275;
            position = to;
            mode = QStringLiteral("stopped");
        }
        else if (command.endsWith(QStringLiteral(" mode")))
            reply = mode;
        else if (command.endsWith(QStringLiteral(" length")))
            reply = QString::number(length);
        else if (command.endsWith(QStringLiteral(" position")))
            reply = QString::number(position);
        else if (w[0] == u"where")
            reply = QStringLiteral("0 0 640 480");
        // Verbs without a branch of their own, such as set, window and put, succeed with an empty
        // reply; tests find them in the sent list.
        return 0;
    }
    bool errorText(int, QString& text) override {
        text = QStringLiteral("error");
        return true;
    }
    // Searches from the newest command back, so repeated commands yield the latest one; an empty
    // string means that none was sent.
    QString lastStarting(const QString& start) const {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent[i].startsWith(start))
                return sent[i];
        return QString();
    }
    // Paths that were accepted, in order. They tell which file was really loaded when the player
    // works on a copy.
    QStringList opened;
};

class MoviePlayTest : public ImageDbFixture {
protected:
    // The window class has to be registered before open() can reach it through the registry, and
    // the fake device must be in place before a player sends its first command.
    void SetUp() override {
        ImageDbFixture::SetUp();
        MciDevice::setInstance(device);
        dMoviePlay::registerWindow();
    }
    // Hook, chooser handler and device are static and would leak into the next test; they are
    // taken out before the base fixture is torn down.
    void TearDown() override {
        dMoviePlay::setShowHook({});
        FileChooser::setHandler({});
        MciDevice::setInstance({});
        ImageDbFixture::TearDown();
    }
    // Opens the player through the registry; hook runs while it is shown.
    void open(dMoviePlayRequest r, std::function<void(dMoviePlay&)> hook) {
        // Reset for each opening, so that a player which closes before it is shown is not mistaken
        // for an earlier one that was.
        shown = false;
        // The hook is copied into the lambda because the static show hook keeps it after this call
        // has returned.
        dMoviePlay::setShowHook([&, hook](dMoviePlay& w) {
            shown = true;
            hook(w);
        });
        // Number and class are the same for each opening, which is why the stored files in these
        // tests are named 1234pa and the rows are counted for 1234.
        r.Number = 1234;
        r.Class = 1;
        r.Owner = &owner;
        QWidget* window = nullptr;
        // A true result does not mean that the window appeared: a cancelled or refused movie also
        // ends here with true, and shown tells the difference. A failing ASSERT leaves this helper
        // only, not the calling test.
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, r, window));
    }
    static void click(dMoviePlay& w, const char* tool) { w.toolBar()->tool(QString::fromLatin1(tool))->trigger(); }
    QString sourceFile(const QString& name) {
        // The fixed content lets the save test recognise this file in the store.
        put(QStringLiteral("src\\") + name, "movie bytes");
        return native(QStringLiteral("src\\") + name);
    }

    std::shared_ptr<FakeMovieDevice> device = std::make_shared<FakeMovieDevice>();
    ImageOwnerDouble owner;
    bool shown = false;
};

} // namespace

TEST_F(MoviePlayTest, AMissingStoredMovieIsReportedAndNothingShows) {
    open({.mode = dMoviePlayRequest::Mode::View}, [](dMoviePlay&) {});
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("動画ファイルが見つかりません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("動画表示"));

    // A file the device refuses: its message, and the window closes unshown.
    boxes.clear();
    // The .bad ending makes the fake device answer 277 although the file exists.
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = sourceFile(QStringLiteral("x.bad"))}, [](dMoviePlay&) {});
    EXPECT_FALSE(shown);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("動画が再生できません。")));
}

TEST_F(MoviePlayTest, ASmallerWindowSpringsBackToItsLeastOuterSize) {
    const QString file = sourceFile(QStringLiteral("small.mp4"));
    QSize outer;
    // The size is taken inside the hook, while the window still exists, and compared after it has
    // gone.
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&outer](dMoviePlay& w) { outer = outerSizeAfterShrinking(&w); });
    EXPECT_EQ(outer, QSize(500, 480));
}

TEST_F(MoviePlayTest, TheSliderCountsTenthsOfSecondsAndTheTimesFollowTheTimer) {
    // The maximum is the length divided by 100 and cut off, held between 1 and 32767: 123456 gives
    // 1234, 99 would give 0 and becomes 1, and 9999999 would give 99999 and becomes 32767.
    struct Case {
        qint64 length;
        int max;
    } const cases[] = {{123456, 1234}, {99, 1}, {3276700, 32767}, {9999999, 32767}};
    const QString file = sourceFile(QStringLiteral("clip.mp4"));
    for (const Case& c : cases) {
        device->length = c.length;
        device->position = 0;
        int max = -1;
        open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file},
             [&](dMoviePlay& w) { max = w.findChild<QSlider*>(QStringLiteral("Slider1"))->maximum(); });
        EXPECT_EQ(max, c.max) << c.length;
    }

    device->length = 10000;
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) {
        auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        auto* times = w.findChild<QLabel*>(QStringLiteral("labTimes"));
        EXPECT_EQ(timer->interval(), 100);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("labPlay"))->text(), QStringLiteral("再生"));
        for (qint64 at : {1500, 4200}) {
            device->position = at;
            // Firing the signal directly runs the refresh at once, without waiting for the 100 ms
            // interval.
            QMetaObject::invokeMethod(timer, "timeout");
            EXPECT_EQ(times->text(), cShlwVB::VBFromTimeInterval(qint32(at)) + QStringLiteral(" / ") +
                                         cShlwVB::VBFromTimeInterval(10000));
            EXPECT_EQ(w.findChild<QSlider*>(QStringLiteral("Slider1"))->value(), int(at / 100));
        }
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("labPlay"))->text(), QStringLiteral("一時停止"));
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("labPlayName"))->text(), QStringLiteral("clip.mp4"));
        // The end of the movie stops it.
        device->position = 10000;
        // With the position equal to the length the refresh sends a stop; the fake device would
        // otherwise stay in the playing mode.
        QMetaObject::invokeMethod(timer, "timeout");
        EXPECT_EQ(device->mode, QStringLiteral("stopped"));

        // 640 x 480 in a 400 x 400 picture box: 400 x 300, centred.
        w.picture()->setMinimumSize(400, 400);
        // Minimum and maximum are pinned to the same size so that the layout cannot change the box
        // again before the video is fitted.
        w.picture()->setMaximumSize(400, 400);
        w.picture()->resize(400, 400);
        w.FitVideoToPicture();
        // The width limits the scale: 400 / 640 is 0.625, so the height is 480 * 0.625 = 300, and
        // (400 - 300) / 2 leaves 50 above the picture.
        EXPECT_EQ(device->lastStarting(QStringLiteral("put ")), QStringLiteral("put avfile destination at 0 50 400 300"));
        EXPECT_TRUE(device->sent.contains(QStringLiteral("set avfile time format milliseconds")));
        // The window id is narrowed to 32 bits here just as in the command, so that both texts
        // agree on platforms with wider handles.
        EXPECT_EQ(device->lastStarting(QStringLiteral("window ")),
                  QStringLiteral("window avfile handle ") + QString::number(qint32(w.picture()->winId())));
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(device->mode.isEmpty()); // closed with the window
}

// The played part is the slider's selection, from its start to the position.
TEST_F(MoviePlayTest, TheSliderShowsThePlayedPartAsItsSelection) {
    const QString file = sourceFile(QStringLiteral("clip.mp4"));
    device->length = 10000;
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) {
        auto* slider = w.findChild<QSlider*>(QStringLiteral("Slider1"));
        for (qint64 at : {1500, 4200}) {
            device->position = at;
            QMetaObject::invokeMethod(w.findChild<QTimer*>(QStringLiteral("Timer1")), "timeout");
            // The selection is kept in dynamic properties on the slider, in the same tenths as its
            // value: 4200 ms gives a length of 42.
            EXPECT_EQ(slider->property("SelStart").toInt(), 0);
            EXPECT_EQ(slider->property("SelLength").toInt(), int(at / 100));
        }
    });
    EXPECT_TRUE(shown);
}

TEST_F(MoviePlayTest, SavingReplacesTheMovieAndAFailedCopyKeepsTheOldOne) {
    // The old movie has another extension than the new one, so saving cannot simply overwrite it;
    // the old file and its page have to be removed separately.
    put(QStringLiteral("Jpeg\\a\\1234pa.mpg"), "old movie");
    put(QStringLiteral("Jpeg\\a\\1234pax.html"), "old page");

    // The copy cannot be renamed into place (a folder has the movie's name).
    QDir().mkpath(native(QStringLiteral("Jpeg\\a\\1234pa.mp4")));
    const QString file = sourceFile(QStringLiteral("Clip.MP4"));
    bool stillOpen = false;
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) {
        click(w, "ID_Save");
        // Whether the save closed the window has to be read before ID_Close closes it in any case.
        stillOpen = !w.closed();
        click(w, "ID_Close");
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("動画ファイルを保存できませんでした。")));
    // The old movie and page may go only after the new file is in place; a failed rename must
    // therefore leave both, the row count and the owner untouched.
    EXPECT_EQ(bytes(QStringLiteral("Jpeg\\a\\1234pa.mpg")), "old movie");
    EXPECT_TRUE(exists(QStringLiteral("Jpeg\\a\\1234pax.html")));
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(rows(1234), 0);
    // The two files are the old movie and its page. The blocking folder is not counted by
    // QDir::Files, so a third entry would be a leftover copy.
    EXPECT_EQ(QDir(native(QStringLiteral("Jpeg\\a"))).entryList(QDir::Files).size(), 2); // no copy left

    // With the folder gone the same save goes through, which shows that nothing but the folder
    // stood in its way.
    QDir().rmdir(native(QStringLiteral("Jpeg\\a\\1234pa.mp4")));
    boxes.clear();
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) { click(w, "ID_Save"); });
    EXPECT_TRUE(boxes.isEmpty());
    // The stored name takes the extension in lower case: Clip.MP4 becomes 1234pa.mp4.
    EXPECT_EQ(bytes(QStringLiteral("Jpeg\\a\\1234pa.mp4")), "movie bytes");
    EXPECT_FALSE(exists(QStringLiteral("Jpeg\\a\\1234pa.mpg")));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg\\a\\1234pax.html")));
    EXPECT_EQ(rows(1234), 1);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("1234 10 1 1 動画保存")});

    // View with editing: the delete asks, then removes file and row.
    owner.calls.clear();
    // This is the answer the message box double gives to the question before the delete.
    answer = MsgBox::vbOK;
    open({.mode = dMoviePlayRequest::Mode::View, .Edit = true}, [&](dMoviePlay& w) {
        EXPECT_FALSE(w.toolBar()->tool(QStringLiteral("ID_Save"))->isVisible());
        EXPECT_TRUE(w.toolBar()->tool(QStringLiteral("ID_Delete"))->isVisible());
        click(w, "ID_Delete");
    });
    EXPECT_TRUE(shown);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("動画ファイル削除"));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg\\a\\1234pa.mp4")));
    EXPECT_EQ(rows(1234), 0);
    // The fourth number passed to the owner is 1 after a save and 0 after a delete.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("1234 10 1 0 動画削除")});
}

// A save whose image row cannot be written is no save: the movie file is in place, but
// the owner hears nothing and the window stays open.
TEST_F(MoviePlayTest, ASaveWhoseRowWriteFailsIsNoSave) {
    const QString file = sourceFile(QStringLiteral("Clip.MP4"));
    // The condition limits the forced failure to inserts for this number, so other writes to the
    // database still work.
    failWritesWhen(db, QStringLiteral("画像マスタ"), "INSERT", QStringLiteral("NEW.物件番号=1234"));
    bool stillOpen = false;
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) {
        click(w, "ID_Save");
        stillOpen = !w.closed();
        click(w, "ID_Close");
    });
    // Lifted before the checks, because a failing ASSERT would leave the function with the failure
    // still armed.
    clearForcedFailures(db);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(u'/').toStdString();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("forced failure"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(rows(1234), 0);
}

// A delete whose image row stays is no delete: the error shows, the owner hears nothing
// and the window stays open.
TEST_F(MoviePlayTest, ADeleteWhoseRowStaysIsNoDelete) {
    const QString file = sourceFile(QStringLiteral("Clip.MP4"));
    // A normal save first provides the file and the row that the delete is to work on.
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) { click(w, "ID_Save"); });
    ASSERT_EQ(rows(1234), 1);
    // The save has told the owner already; without clearing, its call would be taken for one made
    // by the delete.
    owner.calls.clear();
    boxes.clear();
    failWritesWhen(db, QStringLiteral("画像マスタ"), "DELETE", QStringLiteral("OLD.物件番号=1234"));
    answer = MsgBox::vbOK;
    bool stillOpen = false;
    open({.mode = dMoviePlayRequest::Mode::View, .Edit = true}, [&](dMoviePlay& w) {
        click(w, "ID_Delete");
        stillOpen = !w.closed();
        click(w, "ID_Close");
    });
    clearForcedFailures(db);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(u'/').toStdString();
    // The first box is the question before the delete, the second the database error.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].title, QStringLiteral("動画ファイル削除"));
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("forced failure"))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(rows(1234), 1);
}

// A stored movie without its image row: a declined registration leaves only the save tool,
// which then registers the row; a registration that fails is reported once and the window
// plays on with the save tool hidden.
TEST_F(MoviePlayTest, AStoredMovieWithoutItsRowIsRegisteredOnlyWhenTheUserSaysSo) {
    put(QStringLiteral("Jpeg\\a\\1234pa.mpg"), "stored movie");
    // The box asks whether to register the movie; No lets the player open with the row still
    // absent.
    answer = MsgBox::vbNo;
    open({.mode = dMoviePlayRequest::Mode::View}, [&](dMoviePlay& w) {
        EXPECT_TRUE(w.toolBar()->tool(QStringLiteral("ID_Save"))->isVisible());
        click(w, "ID_Save");
    });
    EXPECT_TRUE(shown);
    // Saving from the tool does not ask a second time, so the question at opening remains the
    // single box.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("未登録ファイル"));
    EXPECT_EQ(rows(1234), 1);
    // Here saving writes only the row. The stored file is also the movie being played, and its
    // bytes stay as they were.
    EXPECT_EQ(bytes(QStringLiteral("Jpeg\\a\\1234pa.mpg")), "stored movie");
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("1234 10 1 1 動画レコード更新-EGG")});

    // Removing the row while the file stays brings back the unregistered state for the second
    // half, this time with Yes as the answer.
    exec(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=1234"));
    failWritesWhen(db, QStringLiteral("画像マスタ"), "INSERT", QStringLiteral("NEW.物件番号=1234"));
    boxes.clear();
    owner.calls.clear();
    answer = MsgBox::vbYes;
    bool saveShown = true;
    open({.mode = dMoviePlayRequest::Mode::View}, [&](dMoviePlay& w) {
        saveShown = w.toolBar()->tool(QStringLiteral("ID_Save"))->isVisible();
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(saveShown);
    // The question comes first and the error second; a third box would mean that the failure was
    // reported twice.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("エラー番号："))) << boxes[1].prompt.toStdString();
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("\r\nエラー詳細："))) << boxes[1].prompt.toStdString();
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("forced failure"))) << boxes[1].prompt.toStdString();
    EXPECT_EQ(rows(1234), 0);
    EXPECT_TRUE(owner.calls.isEmpty());
    clearForcedFailures(db);
}

TEST_F(MoviePlayTest, AviFilesPlayFromACopyOfThisProcessOnly) {
    const QString work = native(ImageObject().TEMPSourcePath());
    QDir().mkpath(work);
    // The name follows the pattern of a temporary copy but carries another machine and process, so
    // the player's cleanup must leave it alone.
    const QString others = QDir(work).filePath(QStringLiteral("_copy_someone_pc_1_x.mpeg"));
    // The temporary QFile creates the empty file and closes it again at the end of the statement.
    QFile(others).open(QIODevice::WriteOnly);
    const QString file = sourceFile(QStringLiteral("home.avi"));
    QString loaded;
    open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) {
        loaded = device->opened.last();
        // The label keeps the name the user chose, although the device plays the copy.
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("labPlayName"))->text(), QStringLiteral("home.avi"));
    });
    // The copy gets the prefix of this process and the ending .mpeg in place of .avi, so home.avi
    // is loaded as the prefix followed by home.mpeg.
    EXPECT_EQ(QFileInfo(loaded).fileName(), dMoviePlay::TempCopyPrefix() + QStringLiteral("home.mpeg"));
    // By now the window has closed and taken its copy with it, while the foreign one is still
    // there.
    EXPECT_FALSE(QFileInfo::exists(loaded));
    EXPECT_TRUE(QFileInfo::exists(others));
}

TEST_F(MoviePlayTest, OpenWithoutAFileAsksAndGivesTheFolderBack) {
    const QString file = sourceFile(QStringLiteral("walk.mpg"));
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return file; });
    QString folder;
    open({.mode = dMoviePlayRequest::Mode::Open, .InitPath = QStringLiteral("nowhere"), .InitPathResult = &folder},
         [](dMoviePlay& w) { EXPECT_FALSE(w.toolBar()->tool(QStringLiteral("ID_Delete"))->isVisible()); });
    EXPECT_TRUE(shown);
    // The folder of the chosen file replaces the initial path and is handed back with a slash at
    // its end.
    EXPECT_EQ(folder, QFileInfo(file).absolutePath() + QLatin1Char('/'));

    // An empty name means that the user cancelled the chooser.
    FileChooser::setHandler([](const FileChooser::OpenRequest&) { return QString(); });
    open({.mode = dMoviePlayRequest::Mode::Open, .InitPath = QStringLiteral("kept"), .InitPathResult = &folder},
         [](dMoviePlay&) {});
    EXPECT_FALSE(shown);
    // On a cancel the initial path comes back unchanged, without a slash added; the folder from
    // the first opening is overwritten.
    EXPECT_EQ(folder, QStringLiteral("kept"));
}

// Under a window manager the player opened again stands where it stood: the file chooser
// cancelled (the player closes before it is shown) and a movie chosen and shown, by turns
// four times each; the shown player stands at the stored frame corner at the same size
// each time, and a cancel keeps the stored place.
TEST_F(MoviePlayTest, UnderAWindowManagerOpenedAgainItStandsWhereItStood) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    // The guard restores the very large area on every way out, including a failed ASSERT, so later
    // tests do not depend on the real screen.
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    const QString file = sourceFile(QStringLiteral("walk.mpg"));
    const QPoint stored(150, 90);
    // The table holds 15 units per pixel: the corner 150, 90 is stored as 2250, 1350 and the size
    // 600 x 500 as 9000 x 7500.
    WindowStateTable[43] = {stored.x() * 15, stored.y() * 15, 600 * 15, 500 * 15, 0};
    std::optional<QSize> first;
    for (int opening = 0; opening < 8; ++opening) {
        // Even openings are cancelled and odd ones shown, so each shown player follows a cancelled
        // one that might have disturbed the stored place.
        const bool chosen = opening % 2 == 1;
        SCOPED_TRACE((chosen ? "shown, opening " : "cancelled, opening ") + std::to_string(opening / 2 + 1));
        FileChooser::setHandler([&file, chosen](const FileChooser::OpenRequest&) { return chosen ? file : QString(); });
        std::optional<QRect> frame;
        open({.mode = dMoviePlayRequest::Mode::Open}, [&frame](dMoviePlay& w) {
            w.show();
            // The frame geometry means something only once the window manager has put its frame
            // around the window; if that does not happen, frame stays empty and the ASSERT below
            // reports it.
            if (QTest::qWaitForWindowExposed(&w, 30000) && WindowManagerRun::waitUntilFramed(&w))
                frame = w.windowHandle()->frameGeometry();
        });
        // Checked after cancelled and shown openings alike, since closing either of them could
        // write a shifted corner back to the table.
        EXPECT_EQ(QPoint(WindowStateTable[43].Left, WindowStateTable[43].Top), stored * 15);
        if (!chosen)
            continue;
        ASSERT_TRUE(frame.has_value()) << "the player was not shown framed";
        EXPECT_EQ(frame->topLeft(), stored) << frame->x() << "," << frame->y();
        // The first shown player sets the measure for the size. Only growth or shrinkage between
        // openings is checked, not the stored 600 x 500.
        if (!first)
            first = frame->size();
        EXPECT_EQ(frame->size(), *first);
    }
}

// 早送り and 巻戻し move the movie 2 seconds per click (again and again while held) with
// the timer off; once the button is let go the movie plays on from there, timer running.
TEST_F(MoviePlayTest, TheSeekButtonsMoveTheMovieAndItPlaysOnFromThereWhenReleased) {
    const QString file = sourceFile(QStringLiteral("clip.mp4"));
    device->length = 60000;
    // A step is 2000 ms, so 4000 leads to 6000 or 2000. From 1500 back would be -500 and from
    // 59000 forward 61000, past the 60000 long movie; the device refuses both. For a held button
    // only a bound is given, because the number of repeats depends on timing.
    const struct {
        const char* button;
        bool held;
        qint64 from;
        bool space;  // pressed with the Space key instead of the mouse
        std::function<bool(qint64)> landed;  // where the seeks left the movie
    } cases[] = {
        {"pbForward", false, 4000, false, [](qint64 at) { return at == 6000; }},
        {"pbReverse", false, 4000, false, [](qint64 at) { return at == 2000; }},
        {"pbReverse", false, 1500, false, [](qint64 at) { return at == 1500; }},   // refused: stays
        {"pbForward", false, 59000, false, [](qint64 at) { return at == 59000; }}, // refused: stays
        {"pbForward", true, 4000, false, [](qint64 at) { return at > 6000; }},
        {"pbReverse", true, 30000, false, [](qint64 at) { return at < 28000; }},
        {"pbForward", false, 4000, true, [](qint64 at) { return at == 6000; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.held ? " held" : " clicked") + (c.space ? " by Space" : "") + " from " +
                     std::to_string(c.from));
        // Set before opening, since the fake device keeps its position through open and play.
        device->position = c.from;
        open({.mode = dMoviePlayRequest::Mode::Open, .FileName = file}, [&](dMoviePlay& w) {
            auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
            auto* button = w.findChild<QPushButton*>(QString::fromLatin1(c.button));
            ASSERT_TRUE(timer->isActive());
            ASSERT_EQ(device->mode, QStringLiteral("playing"));
            // Drops the commands sent while opening, so that the single play counted below can
            // only come from the release.
            device->sent.clear();
            if (c.space) {
                button->setFocus();
                QTest::keyPress(button, Qt::Key_Space);
            } else {
                QTest::mousePress(button, Qt::LeftButton);
            }
            // The timer has to stop on the press already; a refresh during the seeks would act on
            // a position that is still changing.
            EXPECT_FALSE(timer->isActive());
            if (c.held) {
                // The wait covers the delay before the first repeat and about three repeats more,
                // so the movie moves further than one step.
                QTest::qWait(button->autoRepeatDelay() + 3 * button->autoRepeatInterval());
                EXPECT_FALSE(timer->isActive());  // still held: no refresh between the seeks
                // Each seek leaves the device stopped, and no play is sent while the button is
                // down.
                EXPECT_EQ(device->mode, QStringLiteral("stopped"));
            }
            if (c.space)
                QTest::keyRelease(button, Qt::Key_Space);
            else
                QTest::mouseRelease(button, Qt::LeftButton);
            // Gives the event loop a turn, so that work queued by the release is done before the
            // checks.
            QTest::qWait(20);
            EXPECT_TRUE(c.landed(device->position)) << device->position;
            EXPECT_EQ(device->mode, QStringLiteral("playing"));
            // the play comes after the last seek, without positions
            ASSERT_TRUE(device->sent.contains(QStringLiteral("play avfile")));
            // A seek stops the movie, so a play sent before the last one would be lost.
            EXPECT_GT(device->sent.lastIndexOf(QStringLiteral("play avfile")),
                      device->sent.lastIndexOf(device->lastStarting(QStringLiteral("seek "))));
            // With exactly one play, a click or a long hold resumes the movie once and not after
            // each step; this holds for refused seeks too.
            EXPECT_EQ(device->sent.filter(QStringLiteral("play ")).size(), 1);
            EXPECT_TRUE(timer->isActive());
            // the status shows the new place
            EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("labTimes"))->text().startsWith(
                cShlwVB::VBFromTimeInterval(qint32(device->position))));
        });
        EXPECT_TRUE(shown);
    }
}
