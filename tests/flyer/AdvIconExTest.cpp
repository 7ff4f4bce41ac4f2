// The flyer feature-icon settings opened from the flyer print screen: the flyer marks
// and their limit, icons refused or replaced, and the save of marks and icon files that
// leaves database and icons as they were when it fails.
#include <QComboBox>
#include <QDragMoveEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QHeaderView>
#include <QProcess>

#include "AdvPrintFixture.h"
#include "support/ClickGestures.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/log/mLogData.h"
#include "flyer/fAdvIconEx.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Store context whose form right a test can switch; the other answers are fixed, and captions come
// back as they were given.
class FlyerStore : public cStoreContext {
public:
    // Set this before withWindow opens the window, as the view-only test does.
    bool right = true;
    bool CheckFormAccessAuthority() const override { return right; }
    bool CheckBukkenOnlyAuthority() const override { return false; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Adds to the print-screen fixture an empty feature table, the folders for icons and temporary
// files, and a log sink. A test fills the table with addFeature, works in the window through
// withWindow, and then checks the database, the icon folder and the log once the window has gone.
class AdvIconEx : public AdvPrint {
protected:
    // The base set-up comes first, because app and db are used right after it. The feature table
    // is emptied so that the first feature a test adds stands in grid row 1, the next in row 2,
    // and so on.
    void SetUp() override {
        AdvPrint::SetUp();
        QDir().mkpath(app.path(QStringLiteral("Icon")));
        QDir().mkpath(app.path(QStringLiteral("Temp")));
        setStoreContext(&store);
        fAdvIconEx::registerWindow();
        mLogData::LoggingOn = true;
        // The sink holds this fixture's address, so TearDown has to take it away before the
        // fixture object goes.
        mLogData::setSink([this](const mLogData::Record& r) { logged << r; });
        db.execute(QStringLiteral("DELETE FROM 特色マスタ"));
    }
    // Undoes the process-wide hooks before the base class tears down. The chooser handlers set by
    // the tests capture locals of the test body by reference, and those no longer exist here; a
    // handler left behind would read dead variables in a later test.
    void TearDown() override {
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        FileChooser::setHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("fAdvIconEx"));
        // The global context points at the member store, which dies with the fixture.
        setStoreContext(nullptr);
        AdvPrint::TearDown();
    }
    // The number serves both as feature number and as display order, and it also appears in the
    // icon file name: feature 3 of kind 1 goes with z3.ico, feature 0 of kind 0 with k0.ico. A set
    // mark is stored as -1, so the queries test for nonzero rather than for 1.
    void addFeature(int kind, int no, const QString& name, bool marked = false) {
        db.execute(QStringLiteral("INSERT INTO 特色マスタ (特色No, 特色名称, 種別番号, 表示順番, チラシ表示) VALUES (?, ?, ?, ?, ?)"),
                   {no, name, kind, no, marked ? -1 : 0});
    }
    QString icon(const QString& name) const { return app.path(QStringLiteral("Icon\\") + name); }
    // One flat colour per icon lets a test tell from a single pixel which picture ended up in a
    // file. The ASSERT leaves only this helper, not the test that called it.
    void makeIcon(const QString& path, QColor colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "ICO"));
    }
    // Samples the middle of the 16 by 16 icon. A missing or unreadable file gives an invalid
    // colour, which equals none of the expected ones, so the comparison fails instead of passing
    // by chance.
    QColor colourOf(const QString& path) { return QImage(path).pixelColor(8, 8); }
    // Opens the window from the print screen's icon button; act runs while it is shown
    // (it is modal) and closes it.
    void withWindow(const std::function<void(fAdvIconEx&, FlexGrid&)>& act) {
        open();
        bool ran = false;
        // Queued before the click, because the click does not return until the modal window is
        // closed. The timer fires inside the window's own event loop, and that is where act runs.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<fAdvIconEx*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // Set only once the window has been found, since the ASSERT above leaves just the
            // lambda; the check after the click then reports a window that did not open.
            ran = true;
            act(*w, *w->findChild<FlexGrid*>(QStringLiteral("vfTokusyokuList")));
            // Tests that close the window themselves leave it hidden here. Otherwise this counts
            // as the user's close, which asks about unsaved changes, so act must leave in answer
            // the reply it wants for that question.
            if (w->isVisible())
                w->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        });
        screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 4)->click();
        EXPECT_TRUE(ran);
    }
    // Space works on the current cell, hence the Select first; afterwards the mark cell of that
    // row stays current. Rows are grid rows: row 0 is the heading and data starts at 1.
    void toggleMark(FlexGrid& g, int row) {
        g.Select(row, g.ColIndex(QStringLiteral("Visible")));
        QTest::keyClick(&g, Qt::Key_Space);
    }
    // Sorted by name so that a test can compare the whole folder with an exact list; a staged or
    // stray file left behind then fails the comparison too.
    QStringList iconFiles() const {
        return QDir(app.path(QStringLiteral("Icon"))).entryList(QDir::Files, QDir::Name);
    }

    FlyerStore store;
    // Filled by the sink from SetUp. A successful save adds one record, so an empty list stands
    // for nothing saved.
    QList<mLogData::Record> logged;
};

TEST_F(AdvIconEx, AThirtySeventhMarkIsRefusedAndClosingWithoutChangesAsksNothing) {
    // Features 0 to 35 carry the mark, which is exactly the limit of 36; feature 36, in grid row
    // 37, does not.
    for (int no = 0; no < 37; ++no)
        addFeature(0, no, QStringLiteral("特色") + QString::number(no), no < 36);
    withWindow([this](fAdvIconEx& w, FlexGrid& g) {
        ASSERT_EQ(g.Rows(), 38);
        boxes.clear();
        w.findChild<QPushButton*>(QStringLiteral("pbClose"))->click();   // nothing changed: no question
        EXPECT_TRUE(boxes.isEmpty());
    });
    withWindow([this](fAdvIconEx& w, FlexGrid& g) {
        // The refused toggle shows a message and must leave the copy unchanged, so Changed stays
        // false.
        toggleMark(g, 37);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("チラシ印刷に表示できるアイコンは各種別３６個までです。")));
        EXPECT_FALSE(w.Changed());
        // Row 1 holds feature 0: the count goes from 36 to 35 and back to 36 with row 37. The box
        // count stays at 1 because the second attempt is within the limit.
        toggleMark(g, 1);    // one off, then the 37th goes on
        toggleMark(g, 37);
        EXPECT_EQ(boxes.size(), 1);
        answer = MsgBox::vbYes;
    });
    const ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM 特色マスタ WHERE チラシ表示<>0"),
                                               ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).toLong(), 36);
    // Two windows were opened but only the second had something to save, so there is one record;
    // the first close added none.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].func[1], QStringLiteral("アイコン設定"));
}

// A Click on the mark cell of the current row turns the mark over; a double click is one
// Click too, so it turns it over once; no other gesture turns it (a press released on the
// name cell moved the current cell there).
TEST_F(AdvIconEx, OnlyAClickOnTheMarkCellTurnsTheMarkOver) {
    addFeature(0, 1, QStringLiteral("駅近"), false);
    withWindow([](fAdvIconEx&, FlexGrid& g) {
        const int mark = g.ColIndex(QStringLiteral("Visible"));
        g.Select(1, mark);
        // Pending layout work is done first, so that the cell rectangles measured below are the
        // ones the gestures will hit.
        QApplication::processEvents();
        // The grid counts its fixed row and column, the model behind it does not: grid cell (1,
        // mark) is model cell (0, mark - 1). The same shift by one is made wherever these tests go
        // from grid numbers to a model index or a header section.
        const QPoint at = g.visualRect(g.gridModel()->index(0, mark - 1)).center();
        const QPoint name = g.visualRect(g.gridModel()->index(0, g.ColIndex(QStringLiteral("Name")) - 1)).center();
        for (const CellGesture& gesture : cellGestures()) {
            SCOPED_TRACE(gesture.name);
            // A gesture can move the current cell, so each one starts again from the mark cell.
            // The text is compared with its value just before, since earlier clicks may have left
            // the mark either on or off.
            g.Select(1, mark);
            const QString before = g.TextMatrix(1, mark);
            gesture.perform(g.viewport(), at, name);
            EXPECT_EQ(g.TextMatrix(1, mark) != before, gesture.isClick) << before.toStdString();
        }
    });
}

TEST_F(AdvIconEx, OnlyTheUsersCloseAsksAboutAChangedCopy) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    withWindow([this](fAdvIconEx& w, FlexGrid& g) {
        toggleMark(g, 1);
        boxes.clear();
        answer = MsgBox::vbCancel;   // the user's close asks and stays open on Cancel
        w.findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("内容が変更されています。保存しますか？"));
        EXPECT_TRUE(w.isVisible());
        boxes.clear();
        // The window is hidden after this, so withWindow does not press the close button a second
        // time and no further question can arise.
        w.close();   // closed by the program: no question, nothing saved
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_FALSE(w.isVisible());
    });
    const ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT チラシ表示 FROM 特色マスタ"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).toLong(), 0);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(AdvIconEx, WithoutTheFormRightTheListIsViewOnlyButTheKindCanBeChosen) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    // The same number under the other kind; its name appearing in row 1 shows that the list was
    // filled again for the chosen kind.
    addFeature(1, 0, QStringLiteral("駅近"));
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(blue, Qt::blue);
    store.right = false;
    withWindow([&](fAdvIconEx& w, FlexGrid& g) {
        toggleMark(g, 1);
        // SetIcon answers -1 for a refusal. The file is a real icon that no feature uses, so only
        // the missing right can be the cause.
        EXPECT_EQ(w.SetIcon(blue, 1), -1);
        EXPECT_FALSE(w.Changed());
        w.findChild<QComboBox*>(QStringLiteral("cboSyubetu"))->setCurrentIndex(1);
        EXPECT_EQ(g.TextMatrix(1, g.ColIndex(QStringLiteral("Name"))), QStringLiteral("駅近"));
        // Drops whatever was shown so far; the check after the window has gone is about the close
        // alone.
        boxes.clear();
    });
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AdvIconEx, IconsOfOtherFeaturesOrNoPicturesAreRefused) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    addFeature(1, 3, QStringLiteral("駅近"));
    makeIcon(icon(QStringLiteral("z3.ico")), Qt::red);
    // The name ends in .ico but the content is text, so this file gets past a check of names and
    // fails only on loading.
    QFile fake(app.path(QStringLiteral("Temp\\fake.ico")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not an icon");
    fake.close();
    // K0.ICO is never created, and it is the name that belongs to the feature of row 1 itself. It
    // still gets the in-use message and not the load error, so names are compared without regard
    // to case and before the file is read.
    const struct {
        QString file;
        const char* message;
    } cases[] = {
        {icon(QStringLiteral("z3.ico")), "そのアイコンは使用中のため選択できません。"},
        {icon(QStringLiteral("K0.ICO")), "そのアイコンは使用中のため選択できません。"},
        {app.path(QStringLiteral("Temp\\fake.ico")), "ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。"},
    };
    withWindow([&](fAdvIconEx& w, FlexGrid& g) {
        for (const auto& c : cases) {
            boxes.clear();
            EXPECT_EQ(w.SetIcon(c.file, 1), -1) << c.message;
            ASSERT_EQ(boxes.size(), 1) << c.message;
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(w.Changed());
        EXPECT_TRUE(g.CellPicture(1, g.ColIndex(QStringLiteral("Tag"))).isNull());
    });
}

TEST_F(AdvIconEx, OnlyOneIcoFileCanBeDroppedOnARow) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    addFeature(0, 1, QStringLiteral("南向き"));
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    const QString png = app.path(QStringLiteral("Temp\\blue.png"));
    makeIcon(blue, Qt::blue);
    // A readable picture, so the refusal rests on the kind of file and not on damaged content.
    QImage(4, 4, QImage::Format_RGB32).save(png, "PNG");
    // The accepted case stands last: row 2 must still be without a picture after each refused one.
    const struct {
        QStringList files;
        bool accepted;
    } cases[] = {{{png}, false}, {{blue, blue}, false}, {{blue}, true}};
    withWindow([&](fAdvIconEx& w, FlexGrid& g) {
        const QRect cell = g.visualRect(g.model()->index(1, 1));   // row 2, the icon column
        for (const auto& c : cases) {
            QMimeData data;
            QList<QUrl> urls;
            for (const QString& f : c.files)
                urls << QUrl::fromLocalFile(AppEnv::nativePath(f));
            data.setUrls(urls);
            QDragEnterEvent enter(cell.center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g.viewport(), &enter);
            EXPECT_EQ(enter.isAccepted(), c.accepted) << c.files.size();
            // Dragged with Shift: the desktop proposes a move; the icon is copied all the same.
            QDropEvent drop(QPointF(cell.center()), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::ShiftModifier);
            drop.setDropAction(Qt::MoveAction);
            QApplication::sendEvent(g.viewport(), &drop);
            if (c.accepted)
                EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
            EXPECT_EQ(!g.CellPicture(2, g.ColIndex(QStringLiteral("Tag"))).isNull(), c.accepted) << c.files.size();
        }
        // The picture goes to the row under the pointer; row 1 stays empty.
        EXPECT_TRUE(g.CellPicture(1, g.ColIndex(QStringLiteral("Tag"))).isNull());
        EXPECT_TRUE(w.Changed());
        answer = MsgBox::vbNo;
    });
    EXPECT_TRUE(iconFiles().isEmpty());   // No at closing: nothing saved
}

// A drag that enters below the last row is taken in; it may drop only once it is over a row.
TEST_F(AdvIconEx, ADragEnteringBelowTheRowsMayDropOnceOverARow) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    addFeature(0, 1, QStringLiteral("南向き"));
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(blue, Qt::blue);
    withWindow([&](fAdvIconEx& w, FlexGrid& g) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(AppEnv::nativePath(blue))});
        const int last = g.Rows() - 1;
        // Ten pixels under the bottom edge of the last data row. With two features, last is grid
        // row 2, which is section 1 of the view.
        const QPoint below(20, g.rowViewportPosition(last - 1) + g.rowHeight(last - 1) + 10);
        // The point has to lie in the empty part of the viewport; outside it, the test would say
        // nothing about a drag over the grid.
        ASSERT_LT(below.y(), g.viewport()->height());
        const QPoint onRow2 = g.visualRect(g.model()->index(1, 1)).center();
        QDragEnterEvent enter(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent stay(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &stay);
        EXPECT_FALSE(stay.isAccepted());
        QDragMoveEvent over(onRow2, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &over);
        EXPECT_TRUE(over.isAccepted());
        QDropEvent drop(QPointF(onRow2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &drop);
        EXPECT_FALSE(g.CellPicture(2, g.ColIndex(QStringLiteral("Tag"))).isNull());
        EXPECT_TRUE(w.Changed());
        answer = MsgBox::vbNo;
    });
}

TEST_F(AdvIconEx, SavingReplacesAnIconWithABackupAndLeavesNoStagedFile) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    addFeature(0, 1, QStringLiteral("南向き"));
    makeIcon(icon(QStringLiteral("k0.ico")), Qt::red);
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(blue, Qt::blue);
    // Stands in for the file dialog and returns the same file on each request.
    FileChooser::setHandler([&blue](const FileChooser::OpenRequest&) { return blue; });
    withWindow([this](fAdvIconEx&, FlexGrid& g) {
        g.Select(1, g.ColIndex(QStringLiteral("Tag")));
        boxes.clear();
        answer = MsgBox::vbNo;   // keep the old icon
        QTest::keyClick(&g, Qt::Key_Insert);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("既にアイコンが登録されています。上書きしてもよろしいですか？"));
        // This reply serves twice: it confirms the overwriting, and it later answers the save
        // question when withWindow closes the window.
        answer = MsgBox::vbYes;
        QTest::keyClick(&g, Qt::Key_Insert);
        g.Select(2, g.ColIndex(QStringLiteral("Tag")));
        QTest::keyClick(&g, Qt::Key_Insert);   // a first icon for the second feature
    });
    EXPECT_EQ(colourOf(icon(QStringLiteral("k0.ico"))), QColor(Qt::blue));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k1.ico"))), QColor(Qt::blue));
    // The old icon is kept in Temp under a time stamp followed by its file name. The exact name
    // can be expected because the test runs on a fixed clock.
    EXPECT_EQ(colourOf(app.path(QStringLiteral("Temp\\20161231100000_k0.ico"))), QColor(Qt::red));
    EXPECT_EQ(iconFiles(), QStringList({QStringLiteral("k0.ico"), QStringLiteral("k1.ico")}));
}

TEST_F(AdvIconEx, IconsStayUnderTheStoredOrdersThatAreNotZeroOneTwo) {
    // Orders 3 and 7 sit in grid rows 1 and 2. Code that named the files by row position would
    // write k0.ico or k1.ico, and the exact folder list below would show it.
    addFeature(0, 3, QStringLiteral("角部屋"));
    addFeature(0, 7, QStringLiteral("南向き"));
    makeIcon(icon(QStringLiteral("k3.ico")), Qt::red);
    makeIcon(icon(QStringLiteral("k7.ico")), Qt::green);
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(blue, Qt::blue);
    FileChooser::setHandler([&blue](const FileChooser::OpenRequest&) { return blue; });
    withWindow([this](fAdvIconEx&, FlexGrid& g) {
        g.Select(2, g.ColIndex(QStringLiteral("Tag")));
        answer = MsgBox::vbYes;
        QTest::keyClick(&g, Qt::Key_Insert);   // replace the icon of 南向き
    });
    EXPECT_EQ(iconFiles(), QStringList({QStringLiteral("k3.ico"), QStringLiteral("k7.ico")}));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k3.ico"))), QColor(Qt::red));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k7.ico"))), QColor(Qt::blue));
    // The next opening shows both icons again.
    withWindow([](fAdvIconEx&, FlexGrid& g) {
        ASSERT_EQ(g.Rows(), 3);
        for (int r = 1; r <= 2; ++r)
            EXPECT_FALSE(g.CellPicture(r, g.ColIndex(QStringLiteral("Tag"))).isNull()) << r;
    });
}

TEST_F(AdvIconEx, AFailedSaveLeavesTheDatabaseAndTheIconsAsTheyWere) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    makeIcon(icon(QStringLiteral("k0.ico")), Qt::red);
    withWindow([this](fAdvIconEx& w, FlexGrid& g) {
        // The hook is called during the save and throws a database error there, while both a
        // changed mark and a removed icon are waiting to be stored.
        w.setSaveFault([](ldb::Database&) { throw ldb::DbError(3022, QStringLiteral("forced")); });
        toggleMark(g, 1);
        g.Select(1, g.ColIndex(QStringLiteral("Tag")));
        answer = MsgBox::vbYes;
        // Delete takes the icon out of the window's copy; k0.ico must survive because the save
        // fails.
        QTest::keyClick(&g, Qt::Key_Delete);
    });
    const ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT チラシ表示 FROM 特色マスタ"), ldb::RecordsetKind::Snapshot);
    EXPECT_FALSE(rs.field(0).toBool());
    EXPECT_EQ(iconFiles(), QStringList({QStringLiteral("k0.ico")}));
    EXPECT_EQ(colourOf(icon(QStringLiteral("k0.ico"))), QColor(Qt::red));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(AdvIconEx, IconFilesLeftOwedAfterTheCommitStillCountAsASave) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    makeIcon(icon(QStringLiteral("k0.ico")), Qt::red);
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(blue, Qt::blue);
    FileChooser::setHandler([&blue](const FileChooser::OpenRequest&) { return blue; });
    // Emptied beforehand, so that the one entry found at the end can only come from a reload after
    // the save.
    ConfigSetting.Syubetu[0].Tokusyoku.clear();
    const QString folder = app.path(QStringLiteral("Icon"));
    bool held = false;
    withWindow([&](fAdvIconEx& w, FlexGrid& g) {
        // The icon folder refuses the renames that follow the commit.
        w.setSaveFault([&](ldb::Database&) {
            // The immutable flag stops files from being created, renamed or removed in the folder.
            // Setting it needs privileges and a file system that knows the flag; held records
            // whether it worked.
            held = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
        });
        toggleMark(g, 1);
        g.Select(1, g.ColIndex(QStringLiteral("Tag")));
        answer = MsgBox::vbYes;
        QTest::keyClick(&g, Qt::Key_Insert);
        // Removes the question about overwriting, leaving the messages of the close and the save.
        boxes.clear();
    });
    // Lifted before any check or skip can leave the test; otherwise the folder would stay locked
    // and could not be cleared away.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    // Without the lock the renames succeed and the message expected below does not come up, so the
    // test has nothing to show.
    if (!held)
        GTEST_SKIP() << "no way to hold a folder here";
    const ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT チラシ表示 FROM 特色マスタ"), ldb::RecordsetKind::Snapshot);
    EXPECT_TRUE(rs.field(0).toBool());
    ASSERT_EQ(ConfigSetting.Syubetu[0].Tokusyoku.size(), 1) << "the feature cache is loaded again";
    EXPECT_TRUE(ConfigSetting.Syubetu[0].Tokusyoku[0].Flag);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].func[1], QStringLiteral("アイコン設定"));
    QStringList prompts;
    for (const MsgBox::Request& r : boxes)
        prompts << r.prompt;
    ASSERT_FALSE(prompts.filter(QStringLiteral("次回起動時に更新されます。")).isEmpty()) << prompts.join(u'|').toStdString();
}

TEST_F(AdvIconEx, APressOutsideTheDataCellsLeavesTheCurrentCell) {
    for (int no = 0; no < 3; ++no)
        addFeature(0, no, QStringLiteral("特色") + QString::number(no));
    withWindow([this](fAdvIconEx&, FlexGrid& g) {
        // Neither the row nor the column matches a place pressed below: a jump to the Tag column
        // or to row 1 would change Col or Row.
        g.Select(3, g.ColIndex(QStringLiteral("Name")));
        const int tag = g.ColIndex(QStringLiteral("Tag"));
        // The rectangles are worked out from the header sections, because the fixed row and column
        // are header widgets with viewports of their own and not cells of the grid's viewport.
        const QRect header(g.horizontalHeader()->sectionViewportPosition(tag - 1), 0,
                           g.horizontalHeader()->sectionSize(tag - 1), g.horizontalHeader()->height());
        const QRect fixed(0, g.verticalHeader()->sectionViewportPosition(0), g.verticalHeader()->width(),
                          g.verticalHeader()->sectionSize(0));
        const std::pair<const char*, std::pair<QWidget*, QPoint>> presses[] = {
            {"the アイコン header", {g.horizontalHeader()->viewport(), header.center()}},
            {"the fixed column of row 1", {g.verticalHeader()->viewport(), fixed.center()}},
        };
        for (const auto& [name, press] : presses) {
            QTest::mouseClick(press.first, Qt::LeftButton, {}, press.second);
            EXPECT_EQ(g.Row(), 3) << name;
            EXPECT_EQ(g.Col(), g.ColIndex(QStringLiteral("Name"))) << name;
        }
    });
}

} // namespace

TEST_F(AdvIconEx, OpensCentredAndTheIconCellChoosesItsFileWithItsButtonOnly) {
    addFeature(0, 0, QStringLiteral("角部屋"));
    addFeature(0, 1, QStringLiteral("南向き"));
    const QString blue = app.path(QStringLiteral("Temp\\blue.ico"));
    makeIcon(blue, Qt::blue);
    int asked = 0;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        ++asked;
        return blue;
    });
    withWindow([&](fAdvIconEx& w, FlexGrid& g) {
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass went when the window showed
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // A few pixels are allowed for the rounding of odd sizes.
        EXPECT_LE((w.frameGeometry().center() - area.center()).manhattanLength(), 4);
        const int tag = g.ColIndex(QStringLiteral("Tag"));
        const int name = g.ColIndex(QStringLiteral("Name"));
        const int mark = g.ColIndex(QStringLiteral("Visible"));
        // Only the icon cell of a data row opens an editor, and that editor is the button.
        for (const int c : {name, mark}) {
            g.Select(1, c);
            g.edit(g.model()->index(0, c - 1));
            EXPECT_EQ(g.findChild<QToolButton*>(QStringLiteral("cellButton")), nullptr) << c;
        }
        g.Select(1, tag);
        g.edit(g.model()->index(0, tag - 1));
        auto* button = g.findChild<QToolButton*>(QStringLiteral("cellButton"));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(g.CellPicture(1, tag).isNull());
        // The cell takes the picture only; the path of the chosen file must not show up as its
        // text.
        EXPECT_TRUE(g.TextMatrix(1, tag).isEmpty());
        // A file dropped while another column is current is not taken.
        g.Select(2, name);
        // The same file was just taken for row 1, so the refusal comes from the current column and
        // not from the file.
        EXPECT_EQ(w.SetIcon(blue, 2), -1);
        EXPECT_TRUE(g.CellPicture(2, tag).isNull());
        // A click on a flyer mark still flips it once.
        const QRect cell = g.visualRect(g.model()->index(1, mark - 1));
        g.Select(2, mark);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        // The mark starts off, so a single flip leaves it checked, whereas a second flip would
        // turn it off again.
        EXPECT_EQ(g.CellChecked(2, mark), FlexGrid::Checked);
        answer = MsgBox::vbNo;
    });
}
