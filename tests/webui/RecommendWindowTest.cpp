// The recommended list window, opened from the upload window's menu as a user does:
// the set list and LastRecommend, saving a new set with its row and settings file in
// one step, deleting, the embedding tags, the table-settings limits and grid size,
// placing properties into the cells, the template boxes and closing.
#include <QTimer>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QAbstractButton>
#include <QMenu>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QPixmap>
#include <QProcess>
#include <QTextBrowser>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QTabWidget>

#include "platform/os/ScreenTwips.h"
#include "core/os/ProcessFiles.h"
#include "support/ActivationRoundTrip.h"
#include "support/ContextMenuPick.h"
#include "support/ControlKey.h"
#include "support/ViewPress.h"
#include "support/CompositionLook.h"
#include "support/SearchFiles.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/fFixedKeyMast.h"
#include "property/search/IEstSrch.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindList.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Engine.h"
#include "platform/image/PictureOps.h"
#include "platform/text/TextCodec.h"
#include "platform/os/AppEnv.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "web/expert/cHpExpert.h"
#include "webui/HpWinFixture.h"
#include "webui/recommend/fHpCustom.h"
#include "support/PopAlignMenu.h"

namespace HpWinTest {

// A second process holding the main database's write lock (started by the busy-list test).
namespace {
// Drives the recommended list window through its widgets and checks what reaches the database, the
// set files and the message boxes. The fixture's helpers share the pointer custom, which
// openCustom sets, so at, click and place work only after it. A test queues its answers before the
// click that raises the question and reads the recorded boxes afterwards. MainLockHolder is a
// static object, constructed before main: with its environment variable set, the same executable
// becomes a child that holds a database lock and ends without running a test.
struct MainLockHolder {
    MainLockHolder() {
        const QByteArray file = qgetenv("Q5TAV_TEST_HOLD_MAIN_LOCK");
        // In an ordinary test run the variable is not set, and the constructor returns at once so
        // that main and the tests follow.
        if (file.isEmpty())
            return;
        sqlite3* db = nullptr;
        sqlite3_open(file.constData(), &db);
        // The side file has the database's name with the extension replaced: data.mdb gives
        // data.ldb. Append mode creates it if needed and leaves its content alone. lf is not
        // closed, so the shared lock lasts as long as the process.
        const QByteArray side = file.left(file.lastIndexOf('.')) + ".ldb";
        FILE* lf = fopen(side.constData(), "a");
        if (lf)
            flock(fileno(lf), LOCK_SH);
        // No COMMIT follows, so the write lock stays for the life of the process, and the memo
        // text is never committed to the table.
        sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE T_取扱物件 SET メモ='lock';", nullptr, nullptr, nullptr);
        // The parent waits for this line before it runs its query. Into a pipe stdout is buffered
        // in blocks, so without the flush the line would stay here and the parent would wait until
        // its limit.
        fputs("locked\n", stdout);
        fflush(stdout);
        char buf[16];
        // Blocks here while the lock is held. When the parent closes its write channel, fgets
        // meets the end of input, returns null and the loop ends.
        while (fgets(buf, sizeof buf, stdin)) {
        }
        // _exit runs neither main nor static destructors, so the child starts no tests of its own
        // and prints nothing more.
        _exit(0);
    }
} mainLockHolder;
} // namespace

// Each test gets one recommended list window on top of the upload window of HpWinFixture. The
// window comes from the menu action and not from a constructor call, so its factory must be
// registered while a test runs.
class RecommendWindow : public HpWinFixture {
protected:
    // The base set-up comes first, because the shipped files are installed into the data folder
    // the fixture works with. The registration has to be in place before a test triggers the menu
    // entry.
    void SetUp() override {
        HpWinFixture::SetUp();
        installShippedFiles();
        fHpCustom::registerWindow();
    }
    // Runs in the reverse direction: the window, its factory, the shared search window, and the
    // base fixture last. A window that closed itself has already set the QPointer to null, so it
    // is not deleted a second time.
    void TearDown() override {
        if (custom)
            delete custom.data();
        WindowRegistry::unregisterFactory(QStringLiteral("fHpCustom"));
        // The shared search window goes with this data folder.
        if (fEstSrchEx* search = fEstSrchEx::loaded())
            search->Unload();
        // deleteLater only posts an event, and no event loop runs at this point. The pending
        // deletions are delivered here, so that windows go before the base fixture takes their
        // surroundings down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HpWinFixture::TearDown();
    }
    // The upload window, then its menu entry.
    fHpCustom* openCustom() {
        RecordingHpWin* upload = open();
        upload->show();
        upload->findChild<QAction*>(QStringLiteral("mnuHPOsusume"))->trigger();
        // Triggering the action hands back no pointer, so the new window is looked up by type
        // among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = dynamic_cast<fHpCustom*>(w))
                custom = c;
        // An ASSERT cannot be used in a function that returns a value. A failure is recorded and
        // the function still returns, so a test that wants to stop on a null window asserts on the
        // result itself.
        EXPECT_NE(custom.data(), nullptr);
        return custom.data();
    }
    // Both the type and the object name must match: a QToolButton asked for as a QPushButton gives
    // null. The failed lookup is recorded, but null still goes back to the caller.
    template <class T>
    T* at(const QString& name) {
        T* c = custom->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // QAbstractButton::click does nothing on a disabled button and does not move the focus as a
    // mouse press may. Tests that need a real press send one with QTest::mouseClick.
    void click(const QString& name) { at<QPushButton>(name)->click(); }
    // Adds the database row only. A test that also needs the set's contents writes its settings
    // file with ExpartPropertyWrite under the same ID.
    void addSet(qint64 id, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO お勧め一覧 (ID, セット名) VALUES (?, ?)"), {id, name});
    }
    // cls decides the table as well as the 物件分類 value: 0 goes to T_取扱物件, any other value to
    // T_不要物件. 種別 is 0 for every row, so tests that need another kind, or another class within
    // T_取扱物件, write their own SQL.
    void published(qint64 number, int option = 0, int cls = 0, bool hp = true) {
        db.execute(QStringLiteral("INSERT INTO ") + (cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"))
                       + QStringLiteral(" (物件番号, HP公開, 公開オプション, 物件分類, 種別) VALUES (?, ?, ?, ?, 0)"),
                   {number, hp, option, cls});
    }
    // Texts of all boxes recorded since the list was last cleared, in the order shown; tests print
    // them when a box appears that was not expected.
    QStringList prompts() const {
        QStringList p;
        for (const MsgBox::Request& r : boxes)
            p << r.prompt;
        return p;
    }
    QString lastRecommend() { return readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("LastRecommend")); }
    // Places the listed property number into the cursor cell by a double click.
    void place(qint64 number) {
        // The row is looked up by the number's text from row 1 on, below the header, and the
        // column by name, since each list query may bring other columns. The signal carries an
        // invalid index, so the property comes from the row set just before. A failed ASSERT
        // leaves only this helper; the test goes on.
        auto* list = at<FlexGrid>(QStringLiteral("VsBukken"));
        const int row = list->FindRow(QString::number(number), 1, list->ColIndex(QStringLiteral("物件番号")));
        ASSERT_GT(row, 0) << number;
        list->setRow(row);
        emit list->doubleClicked(QModelIndex());
    }
    // Turns null when the window is deleted, which the closing tests use as proof that it has
    // gone.
    QPointer<fHpCustom> custom;
};

TEST_F(RecommendWindow, OpensFromTheUploadMenuOnAnEmptyListAndGivesTheUploadWindowBackAtClose) {
    fHpCustom* w = openCustom();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(window->isVisible());
    auto* sets = at<QComboBox>(QStringLiteral("cmbRecommend"));
    // An empty list still has one entry, the one for a new set. Saved sets therefore start at
    // index 1, and index 0 keeps the delete button disabled.
    EXPECT_EQ(sets->count(), 1);
    EXPECT_EQ(sets->itemText(0), u"新規登録");
    EXPECT_EQ(sets->currentIndex(), 0);
    EXPECT_FALSE(at<QPushButton>(QStringLiteral("btnDelete"))->isEnabled());
    EXPECT_EQ(at<QLineEdit>(QStringLiteral("txtRecommend"))->text(), QString());
    // The indexes count from 0: row index 1 and column index 3 mean a grid of two rows by four
    // columns.
    EXPECT_EQ(at<QComboBox>(QStringLiteral("cmbRows"))->currentIndex(), 1);
    EXPECT_EQ(at<QComboBox>(QStringLiteral("cmbCols"))->currentIndex(), 3);
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("Html/option/preview/") + ProcessFiles::tag())).exists());
    // Stands for the preview folder of another process. Closing may remove only the folder named
    // after this process's tag, so the file must still be there at the end.
    touch(QStringLiteral("Html/option/preview/other_pc_9/1p4.jpg"));
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();

    click(QStringLiteral("pbCan"));
    // The window deletes itself through a posted event; until it is delivered, custom would not
    // yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(custom.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QDir(folder.path(QStringLiteral("Html/option/preview/") + ProcessFiles::tag())).exists());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/option/preview/other_pc_9/1p4.jpg"))));
}

TEST_F(RecommendWindow, LastRecommendSelectsItsSetOrTheNewOne) {
    addSet(4, QStringLiteral("駅前"));
    addSet(9, QStringLiteral("新築"));
    struct Case {
        QString last;
        int index;
    };
    // IDs 4 and 9 stand at positions 1 and 2 behind the new entry. No value, 0, -1 and the unknown
    // ID 7 all fall back to position 0. The case without a value has to come first, because it
    // writes nothing and would otherwise find the key of an earlier round.
    for (const Case& c : {Case{QString(), 0}, {QStringLiteral("0"), 0}, {QStringLiteral("-1"), 0}, {QStringLiteral("7"), 0},
                          {QStringLiteral("9"), 2}, {QStringLiteral("4"), 1}}) {
        if (!c.last.isEmpty())
            writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("LastRecommend"), c.last);
        openCustom();
        auto* sets = at<QComboBox>(QStringLiteral("cmbRecommend"));
        EXPECT_EQ(sets->currentIndex(), c.index) << c.last.toStdString();
        EXPECT_EQ(at<QPushButton>(QStringLiteral("btnDelete"))->isEnabled(), c.index > 0);
        EXPECT_EQ(at<QLineEdit>(QStringLiteral("txtRecommend"))->text(), c.index > 0 ? sets->itemText(c.index) : QString());
        // Both windows go at the end of each round, since openCustom opens an upload window again
        // and LastRecommend is to be read by a freshly opened list window.
        delete custom.data();
        delete window.data();
    }
}

TEST_F(RecommendWindow, SavingANewSetAddsTheRowWritesItsFileAndSelectsIt) {
    openCustom();
    // The name box is still empty, so this save is refused with one message and must not leave a
    // row behind.
    click(QStringLiteral("pbOK"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"設定名称が空の状態で登録することはできません。");
    EXPECT_TRUE(rows(QStringLiteral("SELECT ID FROM お勧め一覧")).isEmpty());

    boxes.clear();
    at<QLineEdit>(QStringLiteral("txtRecommend"))->setText(QStringLiteral("駅前特集"));
    click(QStringLiteral("pbOK"));
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("設定を保存しました。")});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, セット名 FROM お勧め一覧")), QStringList{QStringLiteral("1|駅前特集")});
    // The file name carries the ID of the new row: ID 1 gives SysExp1.ini. The temporary file must
    // be gone after a successful save.
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system/SysExp1.ini"))));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("system/SysExp_temp.ini"))));
    EXPECT_EQ(lastRecommend(), u"1");
    auto* sets = at<QComboBox>(QStringLiteral("cmbRecommend"));
    // The list now holds the new-set entry and the saved one; the save selects the latter, which
    // also enables the delete button.
    EXPECT_EQ(sets->currentIndex(), 1);
    EXPECT_EQ(sets->currentText(), u"駅前特集");
    EXPECT_TRUE(at<QPushButton>(QStringLiteral("btnDelete"))->isEnabled());
    EXPECT_TRUE(at<QLineEdit>(QStringLiteral("txtTag"))->text().contains(u"src=\"bukken/option/picturetable.htm\""));
}

TEST_F(RecommendWindow, AFileThatCannotBeWrittenLeavesNoRow) {
    openCustom();
    QDir().mkpath(folder.path(QStringLiteral("system/SysExp1.ini")));  // no file can go there
    at<QLineEdit>(QStringLiteral("txtRecommend"))->setText(QStringLiteral("駅前特集"));
    click(QStringLiteral("pbOK"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"ErrNumber：75")) << boxes[0].prompt.toStdString();
    // Row and file stand or fall together: when the file cannot be written, the insert must not
    // remain, LastRecommend must not point at the set, and the list keeps its single entry.
    EXPECT_TRUE(rows(QStringLiteral("SELECT ID FROM お勧め一覧")).isEmpty());
    EXPECT_NE(lastRecommend(), u"1");
    EXPECT_EQ(at<QComboBox>(QStringLiteral("cmbRecommend"))->count(), 1);
}

TEST_F(RecommendWindow, TagsFollowTheListOrderAndDeletingTheFirstMovesThemUp) {
    for (qint64 id : {3, 5, 8}) {
        addSet(id, QStringLiteral("set%1").arg(id));
        cHpExpert set;
        // RedimArray takes the last row and column, not the counts: (1, 3) makes two rows of four
        // cells.
        set.RedimArray(1, 3);
        set.lngTableWidth = 330;
        set.lngTableHeight = 450;
        set.ExpartPropertyWrite(id);
    }
    openCustom();
    auto* sets = at<QComboBox>(QStringLiteral("cmbRecommend"));
    auto* tag = at<QLineEdit>(QStringLiteral("txtTag"));
    // The page name follows the position in the list, not the ID. The new-set entry shows the same
    // unnumbered name as the first saved set; the second gets 2 and the third 3, so ID 5 stands
    // for picturetable2.htm here.
    const QStringList sources{QStringLiteral("picturetable.htm"), QStringLiteral("picturetable.htm"),
                              QStringLiteral("picturetable2.htm"), QStringLiteral("picturetable3.htm")};
    for (int i = 0; i < 4; ++i) {
        sets->setCurrentIndex(i);
        EXPECT_TRUE(tag->text().contains(QStringLiteral("src=\"bukken/option/") + sources[i] + u'"')) << i;
        // The output run writes the n-th set of the same order under that name.
        if (i > 0)
            EXPECT_EQ(cHpExpert::TablePageName(i - 1), sources[i]);
    }
    // The frame in the tag is 30 larger each way than the stored table: 330 × 450 gives 360 × 480.
    EXPECT_TRUE(tag->text().contains(u"width=\"360\" height=\"480\""));

    sets->setCurrentIndex(1);
    answers << MsgBox::vbYes;
    click(QStringLiteral("btnDelete"));
    EXPECT_EQ(boxes.last().prompt, u"設定名称：set3 を削除しますか？\r\nこの操作は元に戻せません。");
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM お勧め一覧 ORDER BY ID")), (QStringList{QStringLiteral("5"), QStringLiteral("8")}));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("system/SysExp3.ini"))));
    // After the deletion no set is selected: LastRecommend becomes -1 and the list returns to the
    // new-set entry.
    EXPECT_EQ(lastRecommend(), u"-1");
    EXPECT_EQ(sets->currentIndex(), 0);
    EXPECT_EQ(sets->itemText(1), u"set5");
    // set5 has moved from position 2 to 1, and its tag changes from picturetable2.htm to the
    // unnumbered page. Deleting a set thus changes the tags of those behind it.
    sets->setCurrentIndex(1);
    EXPECT_TRUE(tag->text().contains(u"src=\"bukken/option/picturetable.htm\""));
}

// The preview grid's cells share the grid as it is shown, not as it was before the
// window had its size; a later change of the window's size shares it again.
// The tag is selected whole when the user tabs or clicks to it; a return from another
// window keeps the part the user selected, so Ctrl+C copies that part.
TEST_F(RecommendWindow, TheTagIsSelectedOnArrivalAndAReturnKeepsThePartSelected) {
    fHpCustom* w = openCustom();
    ASSERT_NE(w, nullptr);
    auto* tag = at<QLineEdit>(QStringLiteral("txtTag"));
    // Climbs from the box to the window and turns each tab control on the way to the page that
    // holds the box. QTabWidget keeps its pages in an inner stack, so a page's tab control is its
    // grandparent, not its parent.
    for (QWidget* p = tag; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(p);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(tag->isVisible());
    QTest::mouseClick(tag, Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
    ASSERT_TRUE(tag->hasFocus());
    EXPECT_EQ(tag->selectedText(), tag->text());
    // Replaces the full selection by the first seven characters, so that selecting everything
    // again on the return would show.
    tag->setSelection(0, 7);
    // A second top-level window takes the activation. Going back then gives the box a focus-in
    // caused by window activation, which the window must tell apart from a click or Tab.
    QWidget other;
    other.resize(100, 40);
    other.show();
    QApplication::setActiveWindow(&other);
    (void)QTest::qWaitForWindowActive(&other);
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
    QApplication::processEvents();
    ASSERT_TRUE(tag->hasFocus());
    EXPECT_EQ(tag->selectedText(), tag->text().left(7));
}

TEST_F(RecommendWindow, ThePreviewGridCellsFillTheGridAsShown) {
    openCustom();
    QTest::mouseClick(at<QPushButton>(QStringLiteral("pbProperty")), Qt::LeftButton);
    auto* grid = at<QTableWidget>(QStringLiteral("VsPreview"));
    ASSERT_TRUE(grid->isVisible());
    // Seven pixels are held back each way and the division drops the remainder: a viewport 607
    // wide with four columns gives (607 - 7) / 4 = 150 each. Rows never go below 8 pixels. The
    // sizes are read anew on each call, so the same check serves before and after the resize.
    const auto expectShared = [&](const char* step) {
        const int w = grid->viewport()->width();
        const int h = grid->viewport()->height();
        // A grid that has not been laid out could agree with the formula at a meaningless size;
        // the lower bound rules that out.
        ASSERT_GT(w, 200) << step;
        for (int c = 0; c < grid->columnCount(); ++c)
            EXPECT_EQ(grid->columnWidth(c), (w - 7) / grid->columnCount()) << step << c;
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_EQ(grid->rowHeight(r), std::max(8, (h - 7) / grid->rowCount())) << step << r;
    };
    expectShared("shown");
    custom->resize(custom->width() + 120, custom->height() + 80);
    QCoreApplication::processEvents();
    expectShared("resized");
}

// The template boxes show the input method's composition text black on white, underlined.
TEST_F(RecommendWindow, TheTemplateBoxesShowTheCompositionText) {
    openCustom();
    for (const char* name : {"rtbDefaultComments", "rtbDefaultAlt", "rtbTitle"})
        expectCompositionLook(at<QTextEdit>(QString::fromLatin1(name)), QStringLiteral("おすすめ"));
}

// The table's number boxes take the digits, Backspace, Tab and Enter as typed keys: Ctrl+A
// selects all, so typing replaces the number; cut, paste and undo do nothing.
TEST_F(RecommendWindow, TheNumberBoxesDropTheEditKeysButSelectAll) {
    openCustom();
    click(QStringLiteral("pbProperty"));
    for (const char* name : {"txtTableWidth", "txtTableHeight", "txtFontSize", "txtBorderWidth"}) {
        SCOPED_TRACE(name);
        auto* box = at<QLineEdit>(QString::fromLatin1(name));
        EXPECT_EQ(editKeysInADigitBox(box), (QStringList{QStringLiteral("85"), QStringLiteral("85")}));
    }
}

TEST_F(RecommendWindow, TableLimitsAreShownRedAndRefusedOnLeavingOrSaving) {
    openCustom();
    click(QStringLiteral("pbProperty"));
    auto* width = at<QLineEdit>(QStringLiteral("txtTableWidth"));
    // 99 and 2001 lie one step outside the range on either side. Red text and a tool tip appear
    // while the value is in the box; the message comes only on leaving the page.
    for (const QString& bad : {QStringLiteral("99"), QStringLiteral("2001")}) {
        width->setText(bad);
        EXPECT_EQ(width->palette().color(QPalette::Text), QColor(Qt::red)) << bad.toStdString();
        EXPECT_EQ(width->toolTip(), u"100px～2000px以内で設定してください");
        boxes.clear();
        click(QStringLiteral("pbBack(0)"));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, u"横幅は100px～2000px以内に設定してください。");
        EXPECT_EQ(boxes[0].title, u"制限オーバー");
    }
    // The lower limit itself is allowed, so 100 must turn the text black again.
    width->setText(QStringLiteral("100"));
    EXPECT_EQ(width->palette().color(QPalette::Text), QColor(Qt::black));

    // Three bad values together must give one box with a line for each, in the order width,
    // height, border.
    width->setText(QStringLiteral("50"));
    at<QLineEdit>(QStringLiteral("txtTableHeight"))->setText(QStringLiteral("2001"));
    at<QLineEdit>(QStringLiteral("txtBorderWidth"))->setText(QStringLiteral("0"));
    // An empty name is refused as well; with a name filled in, the message can come only from the
    // table limits.
    at<QLineEdit>(QStringLiteral("txtRecommend"))->setText(QStringLiteral("x"));
    boxes.clear();
    click(QStringLiteral("pbOK"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("横幅は100px～2000px以内に設定してください。\r\n縦幅は100px～2000px以内に設定してください。\r\n"
                                              "1px以上で設定してください"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT ID FROM お勧め一覧")).isEmpty());
}

TEST_F(RecommendWindow, PictureSizeFollowsWidthAndColumnsAndIsSavedRounded) {
    openCustom();
    click(QStringLiteral("pbProperty"));
    auto* width = at<QLineEdit>(QStringLiteral("txtTableWidth"));
    auto* picture = at<QLineEdit>(QStringLiteral("txtPicWidth"));
    auto* cols = at<QComboBox>(QStringLiteral("cmbCols"));
    // QLineEdit sends no textChanged when the new text equals the old one. Going through 361 makes
    // sure that setting 360 counts as a change.
    width->setText(QStringLiteral("361"));
    width->setText(QStringLiteral("360"));
    EXPECT_EQ(picture->text(), u"78.5");
    cols->setCurrentIndex(3);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // test sends it itself. With the same width and columns the result now is 79.5, where the
    // width edit gave 78.5.
    emit cols->activated(3);
    EXPECT_EQ(picture->text(), u"79.5");
    // Typed, the box takes three characters, with the input method off.
    EXPECT_FALSE(picture->testAttribute(Qt::WA_InputMethodEnabled));
    picture->setFocus();
    picture->end(false);
    // The value set by the window already has four characters, one more than typing may reach, so
    // a further digit is dropped. A maxLength of 3 would not do here, since QLineEdit applies it
    // to setText too and would cut 79.5.
    QTest::keyClicks(picture, QStringLiteral("1"));
    EXPECT_EQ(picture->text(), u"79.5");
    picture->clear();
    QTest::keyClicks(picture, QStringLiteral("1234"));
    EXPECT_EQ(picture->text(), u"123");
    cols->setCurrentIndex(3);
    emit cols->activated(3);
    EXPECT_EQ(picture->text(), u"79.5");
    at<QLineEdit>(QStringLiteral("txtRecommend"))->setText(QStringLiteral("x"));
    answers << MsgBox::vbOK;  // the grid-size question
    click(QStringLiteral("pbOK"));
    cHpExpert saved;
    saved.ExpartPropertyRead(1);
    // Halves go to the even neighbour: 79.5 is saved as 80 and, below, 78.5 as 78. Rounding halves
    // up would give 79 for the second.
    EXPECT_EQ(saved.lngPictureSize, 80);
    picture->setText(QStringLiteral("78.5"));
    click(QStringLiteral("pbOK"));
    saved.ExpartPropertyRead(1);
    EXPECT_EQ(saved.lngPictureSize, 78);
}

// The cell grid's columns share its width as laid out, from the set shown at the opening
// on: the grid width less 320 twips with more than two rows, less 200 with fewer.
TEST_F(RecommendWindow, TheCellColumnsShareTheGridsWidthFromTheFirstSetOn) {
    openCustom();
    auto* box = at<QTableWidget>(QStringLiteral("VsBox"));
    const auto expectShared = [&](const char* step) {
        ASSERT_TRUE(box->isVisible()) << step;
        ASSERT_GT(box->columnCount(), 0) << step;
        // At 96 dpi a pixel is 15 twips, so the two allowances are about 21 and 13 pixels. Exactly
        // two rows fall under the smaller one. The window opens with two rows and is later set to
        // four, so both cases are run.
        const int spare = twipsToPixels(box->rowCount() > 2 ? 320 : 200);
        ASSERT_GT(box->width(), 200) << step;
        for (int c = 0; c < box->columnCount(); ++c)
            EXPECT_EQ(box->columnWidth(c), (box->width() - spare) / box->columnCount()) << step << " column " << c;
    };
    expectShared("opened");
    click(QStringLiteral("pbProperty"));
    at<QComboBox>(QStringLiteral("cmbRows"))->setCurrentIndex(3);
    auto* cols = at<QComboBox>(QStringLiteral("cmbCols"));
    cols->setCurrentIndex(2);
    emit cols->activated(2);
    answers << MsgBox::vbOK;
    click(QStringLiteral("pbBack(0)"));
    expectShared("four rows of three");
}

TEST_F(RecommendWindow, AColumnChangeAsksBeforeTheCellsAreEmptied) {
    published(21);
    openCustom();
    place(21);
    EXPECT_EQ(custom->expert().GetData(0, 0, 0), u"21");
    // Gives a cell without a property some text in field 4. Emptying the grid must clear this too,
    // not just the cells that hold a number.
    custom->expert().SetData(1, 0, 4, QStringLiteral("見出し"));
    click(QStringLiteral("pbProperty"));
    auto* cols = at<QComboBox>(QStringLiteral("cmbCols"));
    cols->setCurrentIndex(2);
    emit cols->activated(2);
    // Picking a column count only marks the grid as changed; the cells keep their data until the
    // page is left and the question is answered.
    EXPECT_TRUE(custom->gridSizeChanged());
    answers << MsgBox::vbCancel;
    click(QStringLiteral("pbBack(0)"));
    EXPECT_EQ(boxes.last().title, u"マス設定変更確認");
    // Cancel must change nothing: the settings page stays in front and cell (0, 0) still holds 21.
    EXPECT_EQ(at<QTabWidget>(QStringLiteral("ssatb"))->currentWidget()->objectName(), u"PROPERTY");
    EXPECT_EQ(custom->expert().GetData(0, 0, 0), u"21");
    answers << MsgBox::vbOK;
    click(QStringLiteral("pbBack(0)"));
    EXPECT_EQ(at<QTabWidget>(QStringLiteral("ssatb"))->currentWidget()->objectName(), u"SELECT");
    // An emptied cell holds the number "0", not an empty string, while its text fields become
    // empty.
    EXPECT_EQ(custom->expert().GetData(0, 0, 0), u"0");
    EXPECT_EQ(custom->expert().GetData(1, 0, 4), QString());
    // lngCols is the last column index, so 2 here matches the three columns of the table below.
    EXPECT_EQ(custom->expert().lngCols, 2);
    EXPECT_EQ(at<QTableWidget>(QStringLiteral("VsBox"))->columnCount(), 3);
    EXPECT_FALSE(custom->gridSizeChanged());
}

TEST_F(RecommendWindow, ThePickerListsThePublishedPropertiesAndCountsThem) {
    published(1);
    published(2, 2);
    published(3, 1);
    published(4, 3);
    published(5, 0, 0, false);
    published(6, 0, 1);  // not of class 通常
    openCustom();
    auto* list = at<FlexGrid>(QStringLiteral("VsBukken"));
    // Only properties 1 and 2 qualify: options 0 and 2 are listed, while options 1 and 3, a row
    // with HP公開 off and the class 1 row are left out. Rows() counts the header too, hence 3 for
    // two properties.
    EXPECT_EQ(at<QLabel>(QStringLiteral("pnCount"))->text(), u"2件");
    EXPECT_EQ(list->Rows(), 3);
    EXPECT_FALSE(at<QPushButton>(QStringLiteral("pbQuick"))->isVisible());
    struct Case {
        QString sql;
        int kind;
    };
    // The kind is read from the condition text: 種別=1 gives 1 and IN (2) gives 2. Without a
    // condition, with an empty text or with no number after 種別, the answer is 0.
    for (const Case& c : {Case{QStringLiteral("SELECT * FROM T_取扱物件 WHERE 種別=1"), 1}, {QStringLiteral("SELECT * FROM T_取扱物件"), 0},
                          {QString(), 0}, {QStringLiteral("WHERE 種別 IN (2)"), 2}, {QStringLiteral("WHERE 種別"), 0}})
        EXPECT_EQ(fHpCustom::GetSyubetuFromSql(c.sql), c.kind) << c.sql.toStdString();
}

// The first search after opening presets the website conditions, whatever the shared
// dialog's previous caller left; a second one starts from the last conditions.
TEST_F(RecommendWindow, TheFirstSearchPresetsTheWebsiteConditionsAndTheNextDoesNot) {
    published(1);
    openCustom();
    fEstSrchEx& search = fEstSrchEx::instance();
    // Cleared first, so that the true value after the click can come only from this window's first
    // search.
    search.HpCustom = false;
    click(QStringLiteral("pbSearch"));
    EXPECT_TRUE(search.HpCustom);
    EXPECT_EQ(search.findChild<VbComboBox*>(QStringLiteral("cobHpUp"))->currentText(), u"公開");
    // Puts the search dialog away and brings the list window back, so the second press starts from
    // the same place as the first.
    search.hide();
    custom->show();
    click(QStringLiteral("pbSearch"));
    EXPECT_FALSE(search.HpCustom);
}

// A right press on the list's header, a data row or the fixed column's corner opens that
// column's menu (popAlign) without moving the row; 固定列にする on column 0 frees every column.
TEST_F(RecommendWindow, TheColumnMenuOpensOnEveryColumnAndActsOnTheFixedOneToo) {
    published(1);
    published(2);
    openCustom();
    auto* g = at<FlexGrid>(QStringLiteral("VsBukken"));
    QMenu* menu = custom->findChild<QMenu*>(QStringLiteral("popAlign"));
    ASSERT_NE(menu, nullptr);
    TestMenus::expectThePopAlignMenuOnEveryPress(g, menu);
}

TEST_F(RecommendWindow, PlacingWalksTheCellsAndRefusesPropertiesOffTheWebsite) {
    for (qint64 n = 1; n <= 8; ++n)
        published(n);
    published(11, 1);
    published(12, 3);
    published(13, 0, 0, false);
    // published cannot make this row, since with class 1 it would write to T_不要物件.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=1 WHERE 物件番号=8"));  // 商談中, still listed by a search
    openCustom();
    // The base list shows only 通常 ones; a search may list the others.
    custom->LoadList(QStringLiteral("SELECT 物件番号, 物件分類, 公開オプション FROM T_取扱物件 ORDER BY 物件番号"), true);
    auto* grid = at<QTableWidget>(QStringLiteral("VsBox"));
    for (qint64 n = 1; n <= 8; ++n)
        place(n);
    // Eight placements fill the 2 × 4 grid row by row; after the last cell, (1, 3), the cursor and
    // the mark wrap round to (0, 0).
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 0);
    EXPECT_EQ(grid->property("mark").toString(), u"0-0");
    {
        // The marked cell has a blue frame of 4 pixels; its neighbour none.
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect marked = grid->visualRect(grid->model()->index(0, 0));
        const QRect other = grid->visualRect(grid->model()->index(0, 1));
        ASSERT_FALSE(marked.isEmpty());
        // Samples the middle of the left, top and right edges, one or two pixels inside the cell
        // and so within the frame. The grabbed image is in device pixels, hence the multiplication
        // by the device pixel ratio.
        for (const QPoint p : {marked.topLeft() + QPoint(1, marked.height() / 2), marked.topLeft() + QPoint(marked.width() / 2, 2),
                               marked.bottomRight() - QPoint(2, marked.height() / 2)})
            EXPECT_EQ(shot.pixelColor(p * shot.devicePixelRatio()), QColor(0, 0, 255)) << p.x() << ',' << p.y();
        EXPECT_NE(shot.pixelColor((other.topLeft() + QPoint(1, other.height() / 2)) * shot.devicePixelRatio()), QColor(0, 0, 255));
    }
    EXPECT_EQ(grid->item(1, 3)->text(), u"物件番号:8\r\n");
    // For the class 1 property the cell's picture path, kept in Qt::UserRole + 1, names a status
    // picture instead of a photo.
    EXPECT_TRUE(grid->item(1, 3)->data(Qt::UserRole + 1).toString().endsWith(u"pic_syodan.gif"));
    EXPECT_EQ(custom->expert().GetData(1, 3, 0), u"8");
    // The comment table has a row for each filled cell, eight here.
    EXPECT_EQ(at<QTableWidget>(QStringLiteral("VsComments"))->rowCount(), 8);
    EXPECT_TRUE(custom->cellsModified());
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();

    for (qint64 n : {11, 12, 13}) {
        boxes.clear();
        place(n);
        ASSERT_EQ(boxes.size(), 1) << n;
        EXPECT_EQ(boxes[0].prompt, u"HP未公開物件、又はメール公開、ラフ公開物件は設定できません。");
        EXPECT_EQ(boxes[0].title, u"設定不可");
    }
    // The cursor stood on the filled cell (0, 0) during the three refusals; a refused property
    // must not overwrite what is there.
    EXPECT_EQ(custom->expert().GetData(0, 0, 0), u"1");

    // The register changed a placed property to mail only: the check empties its cell.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 公開オプション=1 WHERE 物件番号=2"));
    boxes.clear();
    custom->Check_Est_Status();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.endsWith(u"\r\n\r\n2 -> HP未公開またはメール公開、ラフ公開")) << boxes[0].prompt.toStdString();
    // Property 2 was the second one placed, so it stands in (0, 1). The check resets its number to
    // "0" and clears the text that the grid shows.
    EXPECT_EQ(custom->expert().GetData(0, 1, 0), u"0");
    EXPECT_EQ(grid->item(0, 1)->text(), QString());
}

// A right press on another cell and its menu closed leave the cursor on the marked
// cell: the next property goes there, the right-pressed cell keeps its own.
// Ctrl+Tab and Ctrl+Shift+Tab in the open comment editor keep the typed comment, close the
// editor and turn the page of the tab control around it, as the grid's own editor does; the
// current cell stays (Qt's delegate moved on to the next or previous cell and kept the page).
TEST_F(RecommendWindow, CtrlTabInTheCommentEditorKeepsTheCommentAndTurnsThePage) {
    published(1);
    published(2);
    openCustom();
    custom->LoadList(QStringLiteral("SELECT 物件番号, 物件分類, 公開オプション FROM T_取扱物件 ORDER BY 物件番号"), true);
    place(1);
    place(2);
    custom->show();
    custom->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(custom.data()));
    auto* comments = at<QTableWidget>(QStringLiteral("VsComments"));
    ASSERT_EQ(comments->rowCount(), 2);
    QTabWidget* tabs = nullptr;
    // Stops at the nearest tab control above the table, because that is the one whose page must
    // turn; its current page is remembered for the comparison below.
    for (QWidget* w = comments; w != nullptr && tabs == nullptr; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr)) {
            tabs = t;
            t->setCurrentWidget(w);
        }
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(comments->isVisible());
    const int page = tabs->currentIndex();
    // A click on the comment column makes it editable.
    QTest::mouseClick(comments->viewport(), Qt::LeftButton, {}, comments->visualRect(comments->model()->index(0, 2)).center());
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
        // The previous round turned the page and hid the table, so each round first goes back to
        // the table's page and gives it the focus.
        tabs->setCurrentIndex(page);
        comments->setFocus(Qt::MouseFocusReason);
        comments->setCurrentCell(0, 2);
        // F2 opens the editor in the current cell; as the focus widget inside the table it can
        // then be reached for the key presses.
        QTest::keyClick(comments, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor != nullptr && comments->isAncestorOf(editor));
        // Selects the old comment so that typing replaces it; otherwise the second round would add
        // its word to the first one's.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        const QString typed = back ? QStringLiteral("EKICHIKA") : QStringLiteral("MINAMIMUKI");
        QTest::keyClicks(editor, typed);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the backward
        // case has to send that key.
        QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_NE(tabs->currentIndex(), page) << "the page turns";
        EXPECT_EQ(comments->item(0, 2)->text(), typed);
        EXPECT_EQ(comments->currentRow(), 0);
        EXPECT_EQ(comments->currentColumn(), 2);
        // Neither the table nor an editor inside it may keep the focus; that would mean the key
        // was used up within the grid.
        EXPECT_FALSE(QApplication::focusWidget() != nullptr && comments->isAncestorOf(QApplication::focusWidget()));
    }
}

// A click on the comment column makes it editable, a click on another column not, with Shift
// held too (the highlight extended to the row clicked).
TEST_F(RecommendWindow, AShiftClickOnACommentMakesItEditable) {
    published(1);
    published(2);
    openCustom();
    custom->LoadList(QStringLiteral("SELECT 物件番号, 物件分類, 公開オプション FROM T_取扱物件 ORDER BY 物件番号"), true);
    place(1);
    place(2);
    custom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(custom.data()));
    auto* comments = at<QTableWidget>(QStringLiteral("VsComments"));
    ASSERT_EQ(comments->rowCount(), 2);
    for (QWidget* w = comments; w != nullptr; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr))
            t->setCurrentWidget(w);
    ASSERT_TRUE(comments->isVisible());
    const auto click = [comments](int row, int col, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(comments->viewport(), Qt::LeftButton, modifiers,
                          comments->visualRect(comments->model()->index(row, col)).center());
    };
    // Starts from a column that does not allow editing, so that the Shift click on column 2 is
    // seen to switch it on. The last click shows that Shift does not keep it on for another
    // column.
    click(0, 1, {});
    ASSERT_EQ(comments->editTriggers(), QAbstractItemView::NoEditTriggers);
    click(1, 2, Qt::ShiftModifier);
    EXPECT_EQ(comments->editTriggers(), QAbstractItemView::AllEditTriggers);
    click(0, 1, Qt::ShiftModifier);
    EXPECT_EQ(comments->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(RecommendWindow, ARightPressLeavesTheMarkedCellForTheNextPlacement) {
    for (qint64 n = 1; n <= 3; ++n)
        published(n);
    openCustom();
    custom->LoadList(QStringLiteral("SELECT 物件番号, 物件分類, 公開オプション FROM T_取扱物件 ORDER BY 物件番号"), true);
    auto* grid = at<QTableWidget>(QStringLiteral("VsBox"));
    place(1);  // into (0,0); the mark goes on to (0,1)
    ASSERT_EQ(grid->property("mark").toString(), u"0-1");
    custom->show();
    // A menu may run its own event loop inside the mouse press, and the test would then wait for
    // ever. The timer is set beforehand, fires within that loop and closes the menu.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    const QRect filled = grid->visualRect(grid->model()->index(0, 0));
    QTest::mousePress(grid->viewport(), Qt::RightButton, Qt::NoModifier, filled.center());
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, Qt::NoModifier, filled.center());
    QCoreApplication::processEvents();
    // Catches a menu that was opened without blocking and is still up after the press has
    // returned.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The right press was on (0, 0), but the cursor must be on the marked cell (0, 1), where
    // property 2 then goes.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    place(2);
    EXPECT_EQ(grid->item(0, 0)->text(), u"物件番号:1\r\n");
    EXPECT_EQ(grid->item(0, 1)->text(), u"物件番号:2\r\n");
}

// The cell grid marks the cell a left click (or a drag with the left button) ends on, and
// the next property goes there; the arrow keys move nothing.
TEST_F(RecommendWindow, TheCellAClickOrADragEndsOnIsMarkedForTheNextPlacement) {
    for (qint64 n = 1; n <= 3; ++n)
        published(n);
    openCustom();
    custom->LoadList(QStringLiteral("SELECT 物件番号, 物件分類, 公開オプション FROM T_取扱物件 ORDER BY 物件番号"), true);
    custom->show();
    QApplication::processEvents();
    auto* grid = at<QTableWidget>(QStringLiteral("VsBox"));
    ASSERT_GE(grid->columnCount(), 3);
    // Takes row and column, while the points in the cases hold x as the column and y as the row;
    // the calls below swap them for that reason.
    const auto cell = [grid](int row, int col) { return grid->visualRect(grid->model()->index(row, col)).center(); };
    const struct {
        QPoint from, to;  // (column, row) of the press and of the release
        // A plain click on column 1, a drag from column 2 back to 0 and a drag from 0 on to 2: in
        // each case the cell of the release counts, not that of the press.
        qint64 number;
    } cases[] = {{{1, 0}, {1, 0}, 1}, {{2, 0}, {0, 0}, 2}, {{0, 0}, {2, 0}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell(c.from.y(), c.from.x()));
        if (c.from != c.to) {
            // The move event is built here so that it reports the left button as held; this is
            // what makes it a drag.
            QMouseEvent move(QEvent::MouseMove, cell(c.to.y(), c.to.x()), grid->viewport()->mapToGlobal(cell(c.to.y(), c.to.x())),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &move);
        }
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell(c.to.y(), c.to.x()));
        // The mark is written as row-column, so a release at column 1 of row 0 gives "0-1".
        const QString where = QString::number(c.to.y()) + u'-' + QString::number(c.to.x());
        EXPECT_EQ(grid->property("mark").toString(), where);
        EXPECT_EQ(grid->currentRow(), c.to.y());
        EXPECT_EQ(grid->currentColumn(), c.to.x());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(grid->property("mark").toString(), where) << "the keys move nothing";
        EXPECT_EQ(grid->currentColumn(), c.to.x());
        // Fills the marked cell and moves the mark on, so each round starts with the mark
        // somewhere other than where it will click.
        place(c.number);
        EXPECT_EQ(grid->item(c.to.y(), c.to.x())->text(), QStringLiteral("物件番号:") + QString::number(c.number) + QStringLiteral("\r\n"));
    }
    // a drag that ends outside the grid marks nothing: the cursor goes back to the mark
    const QString mark = grid->property("mark").toString();
    const QStringList markAt = mark.split(u'-');
    ASSERT_EQ(markAt.size(), 2);
    const QPoint outside(grid->viewport()->width() + 40, cell(0, 0).y());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell(0, 0));
    // The drag first passes over (0, 1), so the cursor has really moved before the pointer leaves
    // the grid 40 pixels beyond its right edge. The release out there must bring it back to the
    // old mark.
    for (const QPoint& to : {cell(0, 1), outside}) {
        QMouseEvent move(QEvent::MouseMove, to, grid->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    }
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(grid->property("mark").toString(), mark);
    EXPECT_EQ(grid->currentRow(), markAt[0].toInt());
    EXPECT_EQ(grid->currentColumn(), markAt[1].toInt());

    // Tab and Shift+Tab still leave the grid for a stop of the window's order (the cell
    // texts' boxes beside it)
    QWidget* comments = custom->findChild<QWidget*>(QStringLiteral("COMMENTS"));
    ASSERT_NE(comments, nullptr);
    auto* pages = qobject_cast<QTabWidget*>(comments->parentWidget()->parentWidget());
    ASSERT_NE(pages, nullptr);
    // The page with the text boxes has to be in front, since hidden widgets are no stops for Tab.
    pages->setCurrentWidget(comments);
    custom->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(custom));
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0, 0));
        ASSERT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Tab, mods);
        QWidget* now = QApplication::focusWidget();
        // Any other widget of the same window that accepts Tab will do; the check fixes no
        // particular stop, only that the grid does not hold the focus.
        EXPECT_TRUE(now != nullptr && now != grid && now->window() == custom && (now->focusPolicy() & Qt::TabFocus))
            << int(mods) << " " << (now != nullptr ? now->objectName().toStdString() : "none");
    }
}

TEST_F(RecommendWindow, PlacingBringsOnlyANewRowFromTheThirdOnToTheTop) {
    for (qint64 n = 1; n <= 3; ++n)
        published(n);
    openCustom();
    custom->resize(1000, 900);
    click(QStringLiteral("pbProperty"));
    auto* rowsBox = at<QComboBox>(QStringLiteral("cmbRows"));
    // Index 19 means twenty rows, too many for the window height set above, so the grid has
    // something to scroll.
    rowsBox->setCurrentIndex(19);
    emit rowsBox->activated(19);
    answers << MsgBox::vbOK;  // the grid-size question, when asked
    click(QStringLiteral("pbBack(0)"));
    QApplication::processEvents();
    auto* grid = at<QTableWidget>(QStringLiteral("VsBox"));
    ASSERT_EQ(grid->rowCount(), 20);
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int lastColumn = grid->columnCount() - 1;

    // From the first row's last cell down to the second row: the first row stays at the top.
    grid->setCurrentCell(0, lastColumn);
    place(1);
    EXPECT_EQ(grid->currentRow(), 1);
    // rowAt(0) is the row at the top pixel of the viewport, which tells how far the grid has
    // scrolled.
    EXPECT_EQ(grid->rowAt(0), 0);

    // On to the next cell of the same row: the view stays where the user left it.
    grid->setCurrentCell(8, 0);
    const int top = grid->rowAt(0);
    // Selecting row 8 scrolls only as far as needed, so it should not be the top row. If it were,
    // the check below could not tell a kept view from one that was scrolled to the cursor's row.
    ASSERT_NE(top, 8);
    place(2);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(grid->rowAt(0), top);

    // Down from a last cell to a row past the second: that row comes to the top.
    grid->setCurrentCell(8, lastColumn);
    place(3);
    EXPECT_EQ(grid->currentRow(), 9);
    // The cursor went from the last cell of row 8 to row 9, counted from 0. A new row this far
    // down is scrolled to the top, unlike row 1 in the first step.
    EXPECT_EQ(grid->rowAt(0), 9);
}

TEST_F(RecommendWindow, KeysGoIntoTheLastBoxAndTheBuiltInCommentComesBack) {
    openCustom();
    auto* comment = at<QTextEdit>(QStringLiteral("rtbDefaultComments"));
    auto* alt = at<QTextEdit>(QStringLiteral("rtbDefaultAlt"));
    // Before any box had the focus, a key goes into the comment box.
    comment->setPlainText(QStringLiteral("ab"));
    // A key goes to the template box that last had the focus; with none so far, the comment box is
    // the default.
    custom->FixedKeySelect(QStringLiteral("[[ %会社名% ]]"));
    EXPECT_TRUE(comment->toPlainText().contains(u"[[ %会社名% ]]"));

    at<QToolButton>(QStringLiteral("rbnSelect"))->click();
    EXPECT_EQ(at<QToolButton>(QStringLiteral("rbnSelect"))->text(), u" 物件選択");
    alt->setPlainText(QStringLiteral("ABCDE"));
    alt->setFocus();
    QFocusEvent focusIn(QEvent::FocusIn);
    // The event is sent directly so that the alt box is noted as the last one even when the window
    // is not the active one.
    QApplication::sendEvent(alt, &focusIn);
    QTextCursor cursor = alt->textCursor();
    // Selects "BC" of "ABCDE". The key text takes the place of the selection, which leaves A in
    // front and DE behind it.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    alt->setTextCursor(cursor);
    comment->setFocus();
    custom->FixedKeySelect(QStringLiteral("[[ %駅名% ]]"));  // the alt box had the focus last
    EXPECT_EQ(alt->toPlainText(), u"A[[ %駅名% ]]DE");
    // The key text is ten characters long and starts at position 1, so the cursor stands at 11,
    // right behind it.
    EXPECT_EQ(alt->textCursor().position(), 1 + 10);

    comment->setPlainText(QStringLiteral("own"));
    click(QStringLiteral("pbCommetClear"));
    EXPECT_EQ(comment->toPlainText(), cHpExpert::GetDefaultTag());
}

// The set file keeps a text up to its first line break, at most 1,023 characters: each
// box takes a Japanese text of that length whole (2,046 bytes) and no more on that line.
TEST_F(RecommendWindow, TheTextBoxesTakeWhatTheSetFileKeeps) {
    openCustom();
    for (const char* name : {"rtbDefaultComments", "rtbDefaultAlt", "rtbTitle"}) {
        SCOPED_TRACE(name);
        auto* box = at<QTextEdit>(QString::fromLatin1(name));
        box->setPlainText(QString());
        box->setFocus();
        QInputMethodEvent commit;
        // Commits five characters too many in one piece, as an input method does. The box must
        // take the part that fits and drop the rest, not refuse the whole text.
        commit.setCommitString(QString(cHpExpert::kTextCharacters + 5, u'物'));
        QCoreApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->toPlainText(), QString(cHpExpert::kTextCharacters, u'物'));
        box->setPlainText(QString(cHpExpert::kTextCharacters + 5, u'件'));  // a text set by the program stays whole
        EXPECT_EQ(box->toPlainText().size(), cHpExpert::kTextCharacters + 5);
    }
}

// The set file keeps a template up to its first line break: Enter types no break in the
// boxes and moves on to the next, a pasted text goes in up to its first break, and the saved
// templates come back as they were typed.
TEST_F(RecommendWindow, TheTemplateBoxesTakeNoLineBreakFromEnterOrAPaste) {
    openCustom();
    custom->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(custom));
    for (const char* name : {"rtbDefaultComments", "rtbDefaultAlt", "rtbTitle"}) {
        SCOPED_TRACE(name);
        auto* box = at<QTextEdit>(QString::fromLatin1(name));
        box->setPlainText(QString());
        // A box on a hidden page cannot take the focus, and the typed keys depend on it.
        showPagesOf(box);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, QStringLiteral("Pick"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->toPlainText(), u"Pick");
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), box) << "Enter moves on to the next box";
        // Enter has moved the focus on, so the box needs it back before the paste; the cursor goes
        // to the end so that the pasted text follows "Pick".
        box->setFocus(Qt::MouseFocusReason);
        box->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("物件\r\n二行目"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), u"Pick物件");
    }
    at<QLineEdit>(QStringLiteral("txtRecommend"))->setText(QStringLiteral("x"));
    click(QStringLiteral("pbOK"));
    cHpExpert saved;
    // The first set saved into an empty list gets ID 1.
    saved.ExpartPropertyRead(1);
    EXPECT_EQ(saved.DefaultTag, u"Pick物件");
    EXPECT_EQ(saved.DefaultAlt, u"Pick物件");
}

TEST_F(RecommendWindow, ClosingWithChangedCellsAsksAndNoKeepsTheWindow) {
    published(21);
    openCustom();
    place(21);
    // Placing a property counts as a change. With No the window must stay open and the upload
    // window hidden; the second round answers Yes, and the roles are reversed.
    answers << MsgBox::vbNo;
    click(QStringLiteral("pbCan"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(custom.isNull());
    EXPECT_TRUE(custom->isVisible());
    EXPECT_TRUE(boxes.last().prompt.startsWith(u"表示物件が変更されてます。"));
    EXPECT_EQ(boxes.last().title, u"変更チェック");
    EXPECT_FALSE(window->isVisible());
    answers << MsgBox::vbYes;
    click(QStringLiteral("pbCan"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(custom.isNull());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RecommendWindow, AHeaderClickListsAgainInThatOrderButNotForMemoColumns) {
    // Inserted out of order, so the ascending list at the start comes from the query and not from
    // the order of insertion.
    for (qint64 n : {3, 1, 2})
        published(n);
    openCustom();
    auto* list = at<FlexGrid>(QStringLiteral("VsBukken"));
    const int numbers = list->ColIndex(QStringLiteral("物件番号"));
    ASSERT_GT(numbers, 0);
    // Looks the column up again on each call, because every click on the header lists the data
    // anew.
    const auto column = [&] {
        QStringList texts;
        for (int r = 1; r < list->Rows(); ++r)
            texts << list->TextMatrix(r, list->ColIndex(QStringLiteral("物件番号")));
        return texts;
    };
    EXPECT_EQ(column(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The header of 物件番号: ascending, then descending, each through a new query.
    emit list->horizontalHeader()->sectionClicked(numbers - 1);
    EXPECT_EQ(column(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // ColIndex counts the fixed column 0, while the header's sections start after it, so grid
    // column n is section n - 1.
    emit list->horizontalHeader()->sectionClicked(numbers - 1);
    EXPECT_EQ(column(), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    int order = 0;
    bool cancel = false;

    custom->LoadList(QStringLiteral("SELECT 物件番号, メモ FROM T_取扱物件 ORDER BY 物件番号 DESC"), true);
    const int memo = list->ColIndex(QStringLiteral("メモ"));
    ASSERT_GT(memo, 0);
    order = FlexGrid::SortAscending;
    // order is passed by reference. For メモ the window sets it to 0, which keeps the grid from
    // sorting, and the descending order of the query stays as it was.
    emit list->BeforeSort(memo, order, cancel);
    EXPECT_EQ(order, 0);
    EXPECT_EQ(column(), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

TEST_F(RecommendWindow, ABusyDatabaseShowsTheReloadMessage) {
    published(1);
    openCustom();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Q5TAV_TEST_HOLD_MAIN_LOCK"), AppEnv::nativePath(mShellKt::MainDatabasePath()));
    child.setProcessEnvironment(env);
    // Starts this same test program with the variable set, so that MainLockHolder takes over in
    // the child before its main runs.
    child.start(QCoreApplication::applicationFilePath(), {});
    // The "locked" line is the signal that the child has got past its lock statements; querying
    // earlier could find the database still free.
    ASSERT_TRUE(child.waitForReadyRead(10000));
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("locked"));
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    // With 200 ms the query gives up quickly. The old value comes back before any assertion, so a
    // failed one cannot leave the short wait to later tests.
    ldb::Engine::instance().setBusyTimeout(200);
    boxes.clear();
    custom->LoadList(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号 > 0"), true);
    ldb::Engine::instance().setBusyTimeout(oldTimeout);
    // Ends the child by closing its input; this too comes before the assertions, so that the lock
    // does not outlive a failed test.
    child.closeWriteChannel();
    child.waitForFinished(5000);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。");
    EXPECT_TRUE(custom->isEnabled());
}

TEST_F(RecommendWindow, AListQueryOnAMissingTableShowsTheReloadMessage) {
    published(1);
    openCustom();
    boxes.clear();
    // A failed query shows the same message whatever the cause, so a wrong table name looks to the
    // user like a busy database. The window must be usable again afterwards.
    custom->LoadList(QStringLiteral("SELECT 物件番号 FROM T_無い表"), true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。");
    EXPECT_TRUE(custom->isEnabled());
}

TEST_F(RecommendWindow, AStartUpErrorLeavesTheCallersHourglassAlone) {
    // The start-up sets no pointer of its own: its error box must not take away the
    // hourglass of the run that opened the window.
    db.execute(QStringLiteral("DROP TABLE お勧め一覧"));
    {
        // WaitPointer holds the hourglass for its scope, like a caller in the middle of its own
        // run.
        WaitPointer caller;
        openCustom();
        ASSERT_EQ(boxes.size(), 1) << prompts().join(u'|').toStdString();
        EXPECT_EQ(boxes[0].title, u"エラー情報");
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // After the scope no override cursor may be left, which shows that the window added none of
    // its own to Qt's cursor stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RecommendWindow, LoadingDropsCellsOffTheWebsiteAndClosingThenAsks) {
    published(1);
    published(2, 1);
    addSet(5, QStringLiteral("駅前"));
    cHpExpert set;
    set.RedimArray(1, 3);
    set.lngTableWidth = 330;
    set.lngTableHeight = 450;
    // Field 0 holds the property number as text. Property 1 can be shown, 2 is mail only and 77
    // has no row at all, so the check has one cell to keep and two to drop for different reasons.
    set.SetData(0, 0, 0, QStringLiteral("1"));
    set.SetData(0, 1, 0, QStringLiteral("2"));
    set.SetData(1, 2, 0, QStringLiteral("77"));
    set.ExpartPropertyWrite(5);
    writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), QStringLiteral("LastRecommend"), QStringLiteral("5"));
    openCustom();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("以下のデータは削除されたか、公開出来ない状態になったため一覧から除外します。\r\n\r\n"
                                              "2 -> HP未公開またはメール公開、ラフ公開\r\n77 -> 削除"));
    EXPECT_EQ(boxes[0].title, u"一覧更新");
    EXPECT_EQ(custom->expert().GetData(0, 1, 0), u"0");
    EXPECT_EQ(custom->expert().GetData(0, 0, 0), u"1");
    EXPECT_EQ(at<QTableWidget>(QStringLiteral("VsBox"))->item(0, 0)->text(), u"物件番号:1\r\n");
    // The comment table still has three rows, one for each cell stored in the set, although two of
    // the cells have been emptied.
    EXPECT_EQ(at<QTableWidget>(QStringLiteral("VsComments"))->rowCount(), 3);
    // Dropping cells at loading counts as a change although the user has touched nothing, so
    // closing asks before the set in memory is given up.
    EXPECT_TRUE(custom->cellsModified());
    answers << MsgBox::vbNo;
    click(QStringLiteral("pbCan"));
    EXPECT_TRUE(boxes.last().prompt.startsWith(u"表示物件が変更されてます。"));
    EXPECT_TRUE(custom->isVisible());
}

TEST_F(RecommendWindow, PreviewWritesThisProcesssPageWithScaledPicturesAndAnUnreadableOneOnce) {
    published(1);
    published(2);
    QImage photo(600, 450, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QDir().mkpath(folder.path(QStringLiteral("Html/4")));
    ASSERT_TRUE(photo.save(folder.path(QStringLiteral("Html/4/1p4.jpg")), "JPG"));
    touch(QStringLiteral("Html/4/2p4.jpg"), QByteArray(400, 'x'));  // no picture
    openCustom();
    // The photo is 600 × 450, so a picture width of 120 gives a height of 120 × 450 / 600 = 90 for
    // the scaled copy checked below.
    at<QLineEdit>(QStringLiteral("txtPicWidth"))->setText(QStringLiteral("120"));
    place(1);
    {
        // The conversion error inside a caller's run leaves that run its hourglass.
        WaitPointer outer;
        // The conversion is tried as soon as the property is placed, and its error box appears
        // inside the caller's scope; the box must leave the caller's hourglass in place.
        place(2);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"画像変換エラー");
    const QString copy = folder.path(QStringLiteral("Html/option/preview/") + ProcessFiles::tag() + QStringLiteral("/1p4.jpg"));
    EXPECT_EQ(QImage(copy).size(), QSize(120, 90));

    boxes.clear();
    at<QLineEdit>(QStringLiteral("txtTableWidth"))->setText(QStringLiteral("360"));
    click(QStringLiteral("pbPreview"));
    EXPECT_EQ(boxes.size(), 1);  // the unreadable picture again, once
    EXPECT_EQ(at<QTabWidget>(QStringLiteral("ssatb"))->currentWidget()->objectName(), u"PREVIEW");
    QFile page(folder.path(QStringLiteral("Html/option/test-preview.") + ProcessFiles::tag() + QStringLiteral(".html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page file is written in code page 932 and has to be decoded before it can be compared
    // with Unicode text.
    const QString text = TextCodec::fromCp932(page.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"") + copy + u'"')) << text.toStdString();
    // Only property 2, whose picture cannot be read, gets the substitute picture; the empty cells
    // show none.
    EXPECT_EQ(text.count(u"src=\"nowprinting.gif\""), 1);
    // The box value 360 comes out as 330 in the page, the same difference of 30 as between the
    // stored table width and the width in the tag.
    EXPECT_TRUE(text.contains(u"width: 330px;"));
    EXPECT_EQ(at<QTextEdit>(QStringLiteral("rtbSource"))->toPlainText().left(20), text.left(20));
}

TEST_F(RecommendWindow, EveryPreviewShowsThePageAsItIsNow) {
    published(1);
    openCustom();
    place(1);
    at<QTextEdit>(QStringLiteral("rtbTitle"))->setPlainText(QStringLiteral("FirstTitle"));
    click(QStringLiteral("pbPreview"));
    // Both previews use the same browser widget and the same process, so one that kept a page it
    // had already loaded would still show the first title.
    auto* browser = at<QTextBrowser>(QStringLiteral("wbrPreview"));
    EXPECT_TRUE(browser->toPlainText().contains(u"FirstTitle")) << browser->toPlainText().toStdString();
    at<QTextEdit>(QStringLiteral("rtbTitle"))->setPlainText(QStringLiteral("SecondTitle"));
    click(QStringLiteral("pbPreview"));
    EXPECT_TRUE(browser->toPlainText().contains(u"SecondTitle")) << browser->toPlainText().toStdString();
    EXPECT_FALSE(browser->toPlainText().contains(u"FirstTitle"));
}

TEST_F(RecommendWindow, ADoubleClickOnAFilledCellOpensThePropertyAndItsClosingChecksTheCells) {
    published(21);
    openCustom();
    auto* grid = at<QTableWidget>(QStringLiteral("VsBox"));
    grid->setCurrentCell(0, 1);
    emit grid->cellDoubleClicked(0, 1);  // an empty cell: nothing
    EXPECT_TRUE(custom->isVisible());
    grid->setCurrentCell(0, 0);
    place(21);
    // Placing moved the cursor on to (0, 1), so it is set back to the filled cell before the
    // double click.
    grid->setCurrentCell(0, 0);
    boxes.clear();
    emit grid->cellDoubleClicked(0, 0);
    QWidget* property = nullptr;
    // The property window is found by its object name among the visible top-level widgets, as the
    // action returns no pointer.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fEstMastEx" && w->isVisible())
            property = w;
    ASSERT_NE(property, nullptr) << boxes.size();
    EXPECT_FALSE(custom->isVisible());

    // Changes the register while the property window is open. Only a check of the cells made after
    // its closing can notice that 21 is now mail only.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 公開オプション=1 WHERE 物件番号=21"));
    answers << MsgBox::vbYes << MsgBox::vbYes;
    property->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(custom->expert().GetData(0, 0, 0), u"0");
    EXPECT_TRUE(prompts().join(u'|').contains(u"21 -> HP未公開またはメール公開、ラフ公開")) << prompts().join(u'|').toStdString();
}

TEST_F(RecommendWindow, TheOpenKeyWindowFollowsTheBoxInFocusAndTheTagButtonsHideForTheAltText) {
    openCustom();
    at<QToolButton>(QStringLiteral("rbnSelect"))->click();
    custom->activateWindow();
    click(QStringLiteral("pbConstKey"));
    fFixedKeyMast* keys = fFixedKeyMast::loaded();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(keys->isLoaded());
    // With no box focused so far the key list starts in mode 8, the same mode that the title box
    // selects.
    EXPECT_EQ(keys->ShowMode(), 8);  // no box had the focus yet
    struct Case {
        QString box;
        int mode;
        bool buttons;
    };
    // The alt text comes first because it is the only box that hides the tag buttons; the other
    // two then show that they come back.
    for (const Case& c : {Case{QStringLiteral("rtbDefaultAlt"), 3, false}, {QStringLiteral("rtbTitle"), 8, true},
                          {QStringLiteral("rtbDefaultComments"), 7, true}}) {
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(at<QTextEdit>(c.box), &focusIn);
        EXPECT_EQ(keys->ShowMode(), c.mode) << c.box.toStdString();
        EXPECT_EQ(at<QWidget>(QStringLiteral("frmSupport"))->isVisible(), c.buttons) << c.box.toStdString();
    }
    // The key window is shared and not owned by the fixture, so the test unloads it itself before
    // the next one.
    IFixedKeyMast::unloadLoaded();
}

// A key row picked in the key window keeps 編集 while the focus comes back to the box it
// was in: from the key window, from another window, from the box's own menu.
TEST_F(RecommendWindow, AReturnToATemplateBoxKeepsTheKeyListAndItsPickedRow) {
    openCustom();
    at<QToolButton>(QStringLiteral("rbnSelect"))->click();
    custom->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(custom));
    click(QStringLiteral("pbConstKey"));
    fFixedKeyMast* keys = fFixedKeyMast::loaded();
    ASSERT_NE(keys, nullptr);
    auto* box = at<QTextEdit>(QStringLiteral("rtbDefaultAlt"));
    custom->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(custom));
    // A real click gives the box the focus through the window's own event path, and the key list
    // must change to the alt text's mode 3.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), box);
    ASSERT_EQ(keys->ShowMode(), 3);
    auto* grid = keys->findChild<FlexGrid*>(QStringLiteral("VsKey"));
    ASSERT_NE(grid, nullptr);
    const int today = grid->FindRow(QStringLiteral("本日"), 1, grid->ColIndex(QStringLiteral("固定キー名称")));
    ASSERT_GT(today, 0);
    QWidget* edit = keys->findChild<QWidget*>(QStringLiteral("pbFixedKeyEdit"));
    const std::function<void()> returns[] = {
        [&] { custom->activateWindow(); },
        [&] { ActivationRoundTrip::throughAnotherWindow(custom); },
        [&] {
            EXPECT_FALSE(TestMenus::rightClickMenu(box->viewport(), QPoint(5, 5)).isEmpty());  // the box's own menu
            custom->activateWindow();  // (the offscreen platform leaves no window active after a pop-up)
        },
    };
    keys->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(keys));
    // The row is picked only once, before the loop. Each return must leave it picked, which shows
    // in the edit button staying enabled; a key list filled again on every focus-in would lose it.
    pressCell(grid, today, grid->ColIndex(QStringLiteral("固定キー名称")));
    ASSERT_TRUE(edit->isEnabled());
    for (std::size_t i = 0; i < std::size(returns); ++i) {
        returns[i]();
        // Window activation arrives with some delay, so the focus is waited for instead of being
        // checked at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; })) << i;
        QApplication::processEvents();
        EXPECT_TRUE(edit->isEnabled()) << i;
        EXPECT_EQ(keys->ShowMode(), 3) << i;
    }
    IFixedKeyMast::unloadLoaded();
}

TEST_F(RecommendWindow, ASavedSearchOfBusinessPropertiesSwitchesTheKindWithoutAReset) {
    published(1);
    // Property 2 is of kind 1 and mail only. It fails the website condition, so it can appear in
    // the list only if the stored search replaces that condition.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, HP公開, 公開オプション, 物件分類, 種別) VALUES (2, true, 1, 0, 1)"));
    fFindList::registerWindow();
    QString shownFile;
    // The user picks a stored search of business properties.
    fFindList::setShowHook([&](fFindList& list) {
        // The hook plays the user: it notes the file name handed to the dialog and returns a
        // condition through sql.
        shownFile = list.FileName;
        list.sql = QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 種別=1");
    });
    openCustom();
    auto* kind = at<QComboBox>(QStringLiteral("cmbSyubetu"));
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    EXPECT_TRUE(at<QPushButton>(QStringLiteral("pbQuick"))->isVisibleTo(custom));
    click(QStringLiteral("pbQuick"));
    // The hook refers to local variables of this test and must be cleared before they go out of
    // scope. The factory is removed here too, since TearDown takes away only that of fHpCustom.
    fFindList::setShowHook({});
    WindowRegistry::unregisterFactory(QStringLiteral("fFindList"));
    EXPECT_FALSE(shownFile.isEmpty());
    // The kind follows the 種別=1 of the returned condition. The same change made by the user would
    // forget the search, but here its result must stay in the list.
    EXPECT_EQ(kind->currentIndex(), 1);
    EXPECT_EQ(kind->currentText(), u"事業用");
    // Its condition replaces the website condition: the mail-only property is listed.
    EXPECT_EQ(at<QLabel>(QStringLiteral("pnCount"))->text(), u"1件");
    auto* list = at<FlexGrid>(QStringLiteral("VsBukken"));
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(QStringLiteral("物件番号"))), u"2");
}

// 検索リセット and a change of the kind forget the conditions: the items file and the user's
// quick-search grid file of an earlier search both go.
TEST_F(RecommendWindow, AResetOrAKindChangeRemovesTheItemsAndTheQuickSearchGridFiles) {
    published(1);
    openCustom();
    const QString items = AppEnv::nativePath(IEstSrch::SearchItemsFileFor(custom));
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"reset", [&] { QTest::mouseClick(at<QPushButton>(QStringLiteral("pbReset")), Qt::LeftButton); }},
        {"kind", [&] {
             auto* kind = at<QComboBox>(QStringLiteral("cmbSyubetu"));
             kind->setFocus();
             // A key press changes the box as a user would and sends activated; setCurrentIndex
             // alone would not.
             QTest::keyClick(kind, Qt::Key_Up);
         }},
    };
    // Each case has to remove both files by itself, the items file of this window and the grid
    // file of the search window.
    expectEachRemovesSearchFiles({items, grid}, cases);
}

} // namespace HpWinTest
