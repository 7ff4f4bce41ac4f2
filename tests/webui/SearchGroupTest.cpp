// The search-condition group register (tab 1): new groups and their names, numbers and
// icons, saving with the name check and the memberships, deletion, order and the
// questions, addressed by numbers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_db.h"
#include <QHeaderView>
#include <QCheckBox>
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "support/ForcedFailure.h"
#include "support/TempAppFolder.h"
#include "support/TypeText.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "support/TopLevelWindows.h"
#include "webui/fSearchGr.h"

namespace {

// Lets the tables below keep titles as plain char16_t literals and turn them into QString at run
// time. fromUtf16 reads up to the terminating zero, so the argument must be zero-terminated.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Shared ground of the tests. gtest builds a new fixture for each test, so each starts with its
// own folder, database and three seeded searches. The tests drive real fSearchGr windows, then
// check the outcome through db, a connection of their own, instead of trusting what the window
// shows. Message boxes never appear: their prompts land in boxes and their replies come from
// answers, so a test can both script a dialogue and count its questions.
class SearchGroups : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QDir().mkpath(folder.path(QStringLiteral("Icon/srchgr")));
        // The one picture in the icon folder. A new group gets its searchgr<N>.jpg when it is
        // made, and this is what there is to take, so the folder has to be filled before a test
        // presses pbNew.
        QImage icon(8, 8, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        icon.save(folder.path(QStringLiteral("Icon/srchgr/a.jpg")), "JPG");
        mShellKt::PrepareDatabases();
        // The prompt is recorded before a reply is picked, so a refused or default-answered box is
        // counted too. Queued answers go out first, in order, and to whatever box comes next, not
        // only to questions.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            if (!answers.isEmpty())
                return answers.takeFirst();
            // The low three bits hold the button set, the higher ones icon and default-button
            // flags. In VB's numbering a Yes/No question with the question icon is 4 + 32 = 36,
            // and 36 & 7 = 4. With the queue empty a question is thus answered Yes, which saves or
            // deletes; a test that wants No must queue it.
            return (r.buttons & 7) == MsgBox::vbYesNo ? int(MsgBox::vbYes) : int(MsgBox::vbOK);
        });
        mShellKt::OpenMainDatabase(db);
        // Page-publishable property searches of kind 0; a customer search of the same title.
        const struct {
            // Search 2 already points at group 9, which is not created here. Tests that insert a
            // group 9 therefore get a group with one member, and the others see a search whose
            // group does not exist. Search 3 differs from 1 in mode and kind but shares its title,
            // which exposes code that finds a search by title.
            int number, mode, kind, group;
            const char16_t* title;
        } rows[] = {{1, -1, 0, 0, u"駅近"}, {2, -1, 0, 9, u"ペット可"}, {3, 0, -1, 0, u"駅近"}};
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 物件種別, ページ公開, グループ番号, タイトル, 並び順)"
                                      " VALUES (?,?,?,-1,?,?,?)"),
                       {r.number, r.mode, r.kind, r.group, U(r.title), r.number});
    }
    // The handlers outlive the test, while their lambdas refer to this fixture or to locals of the
    // test body. They are dropped here so that no later box or file choice calls into destroyed
    // objects.
    void TearDown() override {
        FileChooser::setHandler({});
        MsgBox::setHandler({});
        db.close();
    }
    // Reads the stored row afresh at each call, so it shows what was really written. A missing
    // group gives an empty map, which is how the tests ask whether a group exists.
    QVariantMap group(int number) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件グループマスタ WHERE グループ番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        QVariantMap m;
        if (!rs.eof())
            for (const char16_t* c : {u"グループ名", u"表示順", u"HP表示", u"種別", u"タイトル"})
                m[QString::fromUtf16(c)] = rs[c].value();
        rs.close();
        return m;
    }
    // Tells three cases apart: the group's number, 0 for a search in no group, and -1 when no such
    // search is stored. A result of 0 after a deletion therefore also proves that the search
    // itself survived.
    int membership(int number, int mode = -1) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ番号 FROM 検索条件マスタ WHERE 番号=? AND 物件モード=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number, mode});
        const int g = rs.eof() ? -1 : rs[u"グループ番号"].value().toInt();
        rs.close();
        return g;
    }
    // Goes through click(), which needs no visible window but does nothing on a disabled button.
    // The name must be the object name of an existing button.
    static void press(fSearchGr& w, const char* name) {
        w.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    // A left click on entry row of the list, as the user chooses it.
    static void choose(QListWidget* list, int row) {
        // The window has to be shown and its events handled first, since the row rectangles are
        // only reliable once the list is laid out. The click goes to the viewport because that is
        // the widget that receives a list's mouse events. setCurrentRow is no substitute: a
        // selection made by code opens nothing.
        list->window()->show();
        QApplication::processEvents();
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    }

    // Declared before db so that it is destroyed after it: the database files must not lose their
    // folder while the connection still exists.
    TempAppFolder folder;
    ldb::Database db;
    QStringList boxes;
    // Replies for the coming boxes, first in, first out. Entries that no box used stay queued and
    // would answer a later one, so tests assign the whole list anew before a step.
    QList<int> answers;
};

// Follows the three things a new group is given. The name is the first free one, the number lies
// above the highest stored, and the icon file carries that number. The same window is used
// throughout, so its values must come from the table at the time of the press, not from what it
// loaded at the start.
TEST_F(SearchGroups, NewGroupsTakeAFreeNameTheNextNumberAndThePoolIcon) {
    fSearchGr w;
    EXPECT_FALSE(w.field(QStringLiteral("txtGrName"))->isEnabled()) << "no group yet";
    press(w, "pbNew");
    const QVariantMap first = group(1);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first[U(u"グループ名")].toString(), U(u"新しいグループ名"));
    EXPECT_EQ(first[U(u"表示順")].toInt(), 1);
    EXPECT_EQ(first[U(u"HP表示")].toInt(), 0);
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/searchgr1.jpg"))));
    EXPECT_EQ(w.OpenGroupNumber(), 1);
    EXPECT_TRUE(w.field(QStringLiteral("txtGrName"))->isEnabled());

    // Leaves gaps on purpose. With numbers 1 and 5 stored the next is 6, not 2. With the plain
    // name and (2) taken, the next name is (1), so the suffix is the lowest free one and not the
    // highest plus one.
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (5, ?, 1, 1)"),
               {U(u"新しいグループ名(2)")});
    press(w, "pbNew");
    EXPECT_EQ(group(6)[U(u"グループ名")].toString(), U(u"新しいグループ名(1)"));
    EXPECT_EQ(group(6)[U(u"表示順")].toInt(), 2);

    // Another window made a group meanwhile: the next number is above both.
    fSearchGr other;
    // This window takes 7. The last number w knows of is its own 6, so if it counted on from there
    // it would also try 7, and group 8 would be missing.
    press(other, "pbNew");
    press(w, "pbNew");
    EXPECT_FALSE(group(7).isEmpty());
    EXPECT_FALSE(group(8).isEmpty());
}

// Takes one window through the life of an edit: bulk tick, change detection, a refused save, a
// good save, an icon, and a save of a group that is gone. The steps build on each other, so moving
// one changes what the later checks mean.
TEST_F(SearchGroups, SavingChecksTheNameAndMovesMembersByNumber) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 1, 0)"));
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (10, 'B', 2, 0)"));
    fSearchGr w;
    ASSERT_EQ(w.groupList()->count(), 2);
    EXPECT_EQ(w.OpenGroupNumber(), 9);
    FlexGrid* members = w.memberGrid();
    // One caption row plus searches 1 and 2, so member rows count from 1. The customer search 3 is
    // not offered.
    ASSERT_EQ(members->Rows(), 3);
    EXPECT_EQ(members->TextMatrix(2, 1), QStringLiteral("True")) << "ペット可 belongs to A";
    // A title is grey once its search belongs to a group, here even while that very group is open.
    // The three colour bytes are equal, so the check does not depend on their order.
    EXPECT_EQ(members->CellForeColor(2, 2), 0xC0C0C0);

    // The bulk check: an empty text changes nothing; a text ticks the titles holding it.
    w.cmdPreview_Click();
    // The text box is still empty. An empty text is contained in each title, so without its own
    // case this press would tick them all; instead the frame stays open for an entry.
    w.cmdLump_Click();
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("frameLump"))->isHidden());
    // 駅 occurs in 駅近 (row 1) but not in ペット可 (row 2), which was ticked from the start. Only row 1
    // changes, so a single toggle further down is enough to restore the loaded state.
    w.findChild<QLineEdit*>(QStringLiteral("txtLumpCheck"))->setText(U(u"駅"));
    w.cmdLump_Click();
    EXPECT_EQ(members->TextMatrix(1, 1), QStringLiteral("True"));
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("frameLump"))->isHidden());
    EXPECT_TRUE(w.IsGroupChanged());
    // Change detection compares the ticks with those loaded. A flag set at the first edit would
    // still report a change here.
    w.ToggleMember(1);
    EXPECT_FALSE(w.IsGroupChanged()) << "ticked back: as loaded";

    // Open B, tick both rows (one of them grey, a member of A), name it A: refused.
    choose(w.groupList(), 1);
    EXPECT_EQ(w.OpenGroupNumber(), 10);
    w.ToggleMember(1);
    // Row 2 belongs to A, so under B it starts unticked and this call ticks it. The pending state
    // is now both rows for group 10, with nothing written yet.
    w.ToggleMember(2);
    w.field(QStringLiteral("txtGrName"))->setText(QStringLiteral("A"));
    boxes.clear();
    EXPECT_FALSE(w.SaveGroup());
    // The name check has to come before the first write. Search 1 still being in group 0 and the
    // stored name still being B show that neither the memberships nor the texts were saved
    // halfway.
    EXPECT_EQ(boxes, QStringList{U(u"同じ名前のグループが存在します。\r\n違うグループ名を設定してください。")});
    EXPECT_EQ(membership(1), 0);
    EXPECT_EQ(group(10)[U(u"グループ名")].toString(), QStringLiteral("B"));

    w.field(QStringLiteral("txtGrName"))->setText(QStringLiteral("B2"));
    w.field(QStringLiteral("txtTitleGr"))->setText(QStringLiteral("見出し"));
    boxes.clear();
    EXPECT_TRUE(w.SaveGroup());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(w.savedNotice()->isHidden());
    // The notice hides itself after 3.5 seconds. Checking the running timer and its interval
    // spares the test the wait.
    auto* timer = w.findChild<QTimer*>(QStringLiteral("tmrSave"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 3500);
    EXPECT_EQ(group(10)[U(u"グループ名")].toString(), QStringLiteral("B2"));
    EXPECT_EQ(group(10)[U(u"タイトル")].toString(), U(u"見出し"));
    EXPECT_EQ(membership(1), 10);
    EXPECT_EQ(membership(2), 10) << "the grey row moved into the open group";
    // Search 3 has the title 駅近 just like search 1, so a membership update by title would have
    // moved it too. The save must address searches by number and mode.
    EXPECT_EQ(membership(3, 0), 0) << "the customer search of the same title is untouched";
    EXPECT_FALSE(w.IsGroupChanged());

    // A chosen group icon is copied to searchgr<N>.jpg by the save only.
    QImage jpeg(8, 8, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    ASSERT_TRUE(jpeg.save(folder.path(QStringLiteral("group.jpg")), "JPG"));
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return folder.path(QStringLiteral("group.jpg")); });
    w.ChooseIcon(0);
    EXPECT_TRUE(w.IsGroupChanged());
    EXPECT_FALSE(w.preview(0)->pixmap().isNull());
    // Until the save the choice lives in the preview only, so leaving the group without saving
    // does not touch its stored icon.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/searchgr10.jpg"))));
    EXPECT_TRUE(w.SaveGroup());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/searchgr10.jpg"))));
    EXPECT_FALSE(w.IsGroupChanged());

    // Deleted by another connection: nothing written, no notice, the fields kept.
    db.execute(QStringLiteral("DELETE FROM 検索条件グループマスタ WHERE グループ番号=10"));
    // The notice of the save before may still be up, as its time is 3.5 seconds. Hidden by hand,
    // it can only be visible below if the failing save showed it again.
    w.savedNotice()->hide();
    w.field(QStringLiteral("txtTitleGr"))->setText(QStringLiteral("改"));
    EXPECT_FALSE(w.SaveGroup());
    EXPECT_TRUE(w.savedNotice()->isHidden());
    EXPECT_EQ(w.field(QStringLiteral("txtTitleGr"))->text(), U(u"改"));
    // The failed save also brought the list up to date: group 10 is gone from it and A remains,
    // while the typed texts are still in the boxes.
    EXPECT_EQ(w.groupList()->count(), 1);
}

// Each tab's saved notice stands on its own tab: after a save on one tab, the other tab
// shows no notice while it is up.
TEST_F(SearchGroups, TheSavedNoticeOfATabShowsOnlyOnThatTab) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 1, 0)"));
    fSearchGr w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("ssSys"));
    auto* bar = tabs->tabBar();
    // The number in the object name is the tab's index, so notices[0] belongs to the groups and
    // notices[1] to the saved searches.
    QLabel* notices[2] = {w.findChild<QLabel*>(QStringLiteral("lblSave(0)")), w.findChild<QLabel*>(QStringLiteral("lblSave(1)"))};
    w.field(QStringLiteral("txtTitleGr"))->setText(QStringLiteral("見出し"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pbSave")), Qt::LeftButton);
    ASSERT_TRUE(notices[0]->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    // isVisible and not isHidden: a label on a page that is not shown counts as invisible without
    // having been hidden itself. That is the point here, since the label must still be up when its
    // tab returns.
    EXPECT_FALSE(notices[0]->isVisible());
    EXPECT_FALSE(notices[1]->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(notices[0]->isVisible()) << "the notice stays on its tab till its time is up";
}

// Rows stored earlier can hold characters the boxes do not accept. Loading removes |, ', [ and
// line breaks, and trims the description: a leading blank, CR LF, a bar and two trailing blanks
// all go, leaving 一行目二行目.
TEST_F(SearchGroups, AStoredGroupOpensWithItsForbiddenCharactersRemovedAndSavesThemSo) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別, タイトル, 表示名, 説明)"
                              " VALUES (4, ?, 1, 0, ?, ?, ?)"),
               {U(u"駅|近"), U(u"見'出[し"), U(u"表示[名"), U(u" 一行目\r\n二行目|  ")});
    fSearchGr w;
    ASSERT_EQ(w.OpenGroupNumber(), 4);
    const struct {
        const char* box;
        const char16_t* shown;
    } cases[] = {{"txtGrName", u"駅近"}, {"txtTitleGr", u"見出し"}, {"txtNameGr", u"表示名"}, {"txtDescriptionGr", u"一行目二行目"}};
    for (const auto& c : cases) {
        QWidget* box = w.findChild<QWidget*>(QString::fromLatin1(c.box));
        // Three of the boxes are line edits and the description is a VbTextArea, which has a
        // text() of its own, so the value is fetched through whichever cast fits.
        const QString shown = qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box)->text()
                                                             : qobject_cast<VbTextArea*>(box)->text();
        EXPECT_EQ(shown, U(c.shown)) << c.box;
    }
    // The state to compare with must be taken after the cleaning. Taken from the raw row, such a
    // group would look edited as soon as it opened and ask to be saved on leaving. The save that
    // follows still writes the cleaned texts, although nothing counts as changed.
    EXPECT_FALSE(w.IsGroupChanged()) << "the cleaned texts count as loaded";
    EXPECT_TRUE(w.SaveGroup());
    EXPECT_EQ(group(4)[U(u"グループ名")].toString(), U(u"駅近"));
    EXPECT_EQ(group(4)[U(u"タイトル")].toString(), U(u"見出し"));
}

// The publish toggle of an unpublished group is released with its caption and green face,
// also when the first group opened is unpublished and when one follows another.
TEST_F(SearchGroups, TheReleasedPublishToggleIsGreenFromTheFirstGroupOn) {
    for (int number : {4, 5})
        db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別, HP表示)"
                                  " VALUES (?, ?, ?, 0, 0)"),
                   {number, QStringLiteral("群%1").arg(number), number});
    fSearchGr w;
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstSearchGrList"));
    // Row 0 is the group the window opened by itself, row 1 comes after another unpublished one.
    // In neither case does the button change its checked state, and Qt sends no toggled signal
    // then, so caption and colour have to be set at loading and not only in reaction to a toggle.
    for (int row : {0, 1}) {
        choose(list, row);
        QToolButton* hp = w.publishButton();
        EXPECT_FALSE(hp->isChecked()) << row;
        EXPECT_EQ(hp->text(), U(u"非公開")) << row;
        EXPECT_TRUE(hp->styleSheet().contains(QStringLiteral("#80FF80"))) << row;
    }
}

// A group's icon shows in the preview; a missing file leaves it empty without a word, a
// file that is no picture shows the window's error box.
TEST_F(SearchGroups, AGroupsIconThatIsNoPictureIsReported) {
    QDir().mkpath(folder.path(QStringLiteral("Html/option/srch")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder.path(QStringLiteral("Html/option/srch/searchgr4.jpg")), "JPG");
    QFile broken(folder.path(QStringLiteral("Html/option/srch/searchgr5.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Group 4 has a real picture, group 5 a text file named .jpg, group 6 no file. The display
    // order equals the number, so they stand in rows 0, 1 and 2.
    for (int number : {4, 5, 6})
        db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別, HP表示)"
                                  " VALUES (?, ?, ?, 0, 0)"),
                   {number, QStringLiteral("群%1").arg(number), number});
    fSearchGr w;
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstSearchGrList"));
    auto* preview = w.findChild<QLabel*>(QStringLiteral("imgPicture(0)"));
    const struct {
        int row;
        bool shown;
        QStringList boxes;
    } cases[] = {
        {0, true, {}},
        {1, false, {U(u"ErrNumber：481\r\nErrDescription：ピクチャが不正です。")}},
        {2, false, {}},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the expected list holds just the boxes raised by opening that
        // one group.
        boxes.clear();
        choose(list, c.row);
        // The order of the cases matters: row 1 follows a group whose picture was shown, so a
        // failed load must also empty the preview and not leave the previous group's icon
        // standing.
        EXPECT_EQ(!preview->pixmap().isNull(), c.shown) << c.row;
        EXPECT_EQ(boxes, c.boxes) << c.row;
    }
}

// The look of the controls: the order buttons are picture buttons, the second tab's kind
// buttons and icon button stand in their captioned frames.
TEST_F(SearchGroups, OrderButtonsShowPicturesAndBothTabsButtonsTheirFrames) {
    fSearchGr w;
    for (const char* name : {"pbSignUp", "pbSignDown"}) {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_FALSE(b->icon().isNull()) << name;
        EXPECT_TRUE(b->text().isEmpty()) << name;
    }
    const struct {
        const char* button;
        const char16_t* frame;
    } framed[] = {{"opSyu(0)", u"モード切替"},
                  {"opSyu(1)", u"モード切替"},
                  {"opSyu(2)", u"モード切替"},
                  {"pbSansyo(0)", u"検索条件グループアイコン設定"},
                  {"imgPicture(0)", u"検索条件グループアイコン設定"},
                  {"opSyu2(0)", u"モード切替"},
                  {"opSyu2(2)", u"モード切替"},
                  {"pbSansyo(1)", u"検索条件アイコン設定"}};
    for (const auto& f : framed) {
        // Only the direct parent counts. A button placed on the tab page behind a frame would look
        // right but fail the cast, and it would not move along with its frame.
        auto* frame = qobject_cast<QGroupBox*>(w.findChild<QWidget*>(QString::fromLatin1(f.button))->parentWidget());
        ASSERT_NE(frame, nullptr) << f.button;
        EXPECT_EQ(frame->title(), U(f.frame)) << f.button;
    }
    // The group icon's hint stands in its frame beside the preview; no loose caption is left.
    auto* iconFrame = qobject_cast<QGroupBox*>(w.findChild<QWidget*>(QStringLiteral("pbSansyo(0)"))->parentWidget());
    QStringList inFrame;
    for (const QLabel* l : iconFrame->findChildren<QLabel*>())
        inFrame << l->text();
    EXPECT_TRUE(inFrame.contains(QStringLiteral("72×72ピクセル推奨")));
    // The captions now come from the group boxes' titles, so a label with the same text would show
    // the caption twice.
    for (const QLabel* l : w.findChildren<QLabel*>())
        EXPECT_FALSE(l->text() == u"モード切替" || l->text() == u"検索条件グループアイコン設定") << l->text().toStdString();
}

// Deletes two groups in turn, so it covers both ends: the first entry going while another is left,
// and the last one going.
TEST_F(SearchGroups, DeletingResetsMembersRemovesTheIconAndOpensTheEntryAbove) {
    // The temporary window lives until the end of this statement, so it is gone before w loads the
    // list. Making the group through the window and not by SQL is what puts searchgr1.jpg on disk
    // for the check at the end.
    press(*std::make_unique<fSearchGr>(), "pbNew");  // group 1 with its icon
    // Order 0 puts group 9 above group 1, whose order is 1. The list is therefore 9, 1, and the
    // deletion below hits the first entry, which has none above it.
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 0, 0)"));
    fSearchGr w;
    ASSERT_EQ(w.groupList()->count(), 2);
    choose(w.groupList(), 1);
    ASSERT_EQ(w.OpenGroupNumber(), 1);
    choose(w.groupList(), 0);
    ASSERT_EQ(w.OpenGroupNumber(), 9);
    answers = {MsgBox::vbYes};
    press(w, "pbDelete");
    EXPECT_TRUE(group(9).isEmpty());
    // Search 2 was in group 9. The 0 says it was released from the group and is still stored, as a
    // missing search would give -1.
    EXPECT_EQ(membership(2), 0);
    EXPECT_EQ(w.OpenGroupNumber(), 1) << "the first was deleted: the new first opens";
    answers = {MsgBox::vbYes};
    // Now the only group goes. Its icon file must go with it, and the window returns to the state
    // without a group, in which the name box is disabled.
    press(w, "pbDelete");
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/searchgr1.jpg"))));
    EXPECT_FALSE(w.field(QStringLiteral("txtGrName"))->isEnabled());
}

// The order and the texts are saved by different rules: a move in the list is stored at closing
// without a question, edited texts only after a Yes. Three windows in a row check what each left
// for the next.
TEST_F(SearchGroups, OrderIsWrittenAtClosingAndChangesAreAskedAbout) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (1, 'A', 1, 0)"));
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (2, 'B', 2, 0)"));
    {
        fSearchGr w;
        // Selecting by code opens nothing, but the order button works on the selected row, so this
        // is enough to move B.
        w.groupList()->setCurrentRow(1);
        press(w, "pbSignUp");
        EXPECT_EQ(w.groupList()->item(0)->text(), QStringLiteral("B"));
        w.field(QStringLiteral("txtTitleGr"))->setText(QStringLiteral("x"));
        boxes.clear();
        // The No concerns the edited texts only. The new order is written all the same, as the
        // checks after the block show.
        answers = {MsgBox::vbNo};
        w.close();
        EXPECT_EQ(boxes, QStringList{U(u"内容が変更されています。\r\n変更した内容を保存しますか？")});
    }
    // Positions are stored counting from 1 in list order, so B, A becomes 1 for group 2 and 2 for
    // group 1.
    EXPECT_EQ(group(2)[U(u"表示順")].toInt(), 1);
    EXPECT_EQ(group(1)[U(u"表示順")].toInt(), 2);
    // In Qt a null QString equals an empty one, so a title that is NULL and one that is '' both
    // pass here.
    EXPECT_EQ(group(2)[U(u"タイトル")].toString(), QString());
    {
        // Esc closes nothing; the close box then stores the order as the close button does.
        fSearchGr w;
        // The list now reads B, A, so row 1 is A and moving it up restores the first order. The
        // check after the block expects group 1 at position 1 again.
        w.groupList()->setCurrentRow(1);
        press(w, "pbSignUp");
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        TestWindows::pressCloseBox(&w);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(group(1)[U(u"表示順")].toInt(), 1);

    // A kind switch with changes asks first.
    fSearchGr w;
    w.field(QStringLiteral("txtTitleGr"))->setText(QStringLiteral("y"));
    boxes.clear();
    answers = {MsgBox::vbYes};
    // The Yes must save to group 1 before the switch empties the page. Both groups are of kind 0,
    // so the list of kind 1 is empty afterwards.
    w.findChild<QToolButton*>(QStringLiteral("opSyu(1)"))->click();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(group(1)[U(u"タイトル")].toString(), QStringLiteral("y")) << "A is first again";
    EXPECT_EQ(w.ShownKind(), 1);
    EXPECT_EQ(w.groupList()->count(), 0);
}

// The second tab's counterpart of the group saving test: keywords, description, icon, a search
// that is gone, and the question at closing, all in one window.
TEST_F(SearchGroups, PageTextsKeywordsAndIconOfASavedSearch) {
    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET Keywords='a,b,' WHERE 番号=1 AND 物件モード=-1"));
    // The empty entry in the middle is dropped on loading, so the page would write a,b and differs
    // from the stored a,,b. That makes this search open as changed, unlike search 1, whose single
    // trailing comma is tolerated.
    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET Keywords='a,,b', Title='T' WHERE 番号=2 AND 物件モード=-1"));
    fSearchGr w;
    w.tabs()->setCurrentIndex(1);
    ASSERT_EQ(w.searchList()->count(), 2);
    EXPECT_EQ(w.OpenSearchNumber(), 1);
    EXPECT_EQ(w.keywordList()->count(), 2);
    EXPECT_FALSE(w.IsSearchPageChanged()) << "one trailing comma counts as unchanged";

    // A duplicate keyword is refused; a description pasted with line breaks becomes one line.
    auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtKeyWords"));
    box->setText(QStringLiteral("a"));
    // The refused word stays in the box so the user can correct it; an accepted one would have
    // left the box empty.
    w.AddKeyword();
    EXPECT_EQ(w.keywordList()->count(), 2);
    EXPECT_EQ(box->text(), QStringLiteral("a"));
    w.descriptionBox(1)->setText(QStringLiteral(" 一行目\r\n二行目 "));
    // A chosen PNG is only read until the save; a picture that cannot be read keeps the preview.
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(folder.path(QStringLiteral("icon.png"))));
    QFile bad(folder.path(QStringLiteral("bad.png")));
    bad.open(QIODevice::WriteOnly);
    bad.write("not a picture");
    bad.close();
    // The handler captures this variable by reference, so assigning a new path decides what the
    // next ChooseIcon returns, without setting another handler.
    QString chosen = folder.path(QStringLiteral("icon.png"));
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        EXPECT_TRUE(r.filter.contains(QStringLiteral("*.png")));
        return chosen;
    });
    w.ChooseIcon(1);
    EXPECT_FALSE(w.preview(1)->pixmap().isNull());
    chosen = folder.path(QStringLiteral("bad.png"));
    // The preview was filled by the choice before, so the picture still there is the old one. The
    // good file is then chosen once more, so that the save below has a readable picture whatever
    // the failed choice left behind.
    w.ChooseIcon(1);
    EXPECT_FALSE(w.preview(1)->pixmap().isNull());
    chosen = folder.path(QStringLiteral("icon.png"));
    w.ChooseIcon(1);
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/1.png"))));
    EXPECT_TRUE(w.SaveSearchPage());
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/1.png"))));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Description, Keywords FROM 検索条件マスタ WHERE 番号=1 AND 物件モード=-1"),
                                         ldb::RecordsetKind::Snapshot);
    // The line break was dropped without a blank in its place, and the blanks at both ends were
    // trimmed. The keywords were joined anew from the list, which is why the trailing comma of
    // a,b, is gone as well.
    EXPECT_EQ(rs[u"Description"].text(), U(u"一行目二行目"));
    EXPECT_EQ(rs[u"Keywords"].text(), QStringLiteral("a,b"));
    rs.close();

    // a,,b opens changed and is saved with one comma; the customer search of the same title stays.
    choose(w.searchList(), 1);
    EXPECT_EQ(w.OpenSearchNumber(), 2);
    // Nothing was typed here: the page counts as changed because of the double comma alone, and
    // the save brings it to a,b.
    EXPECT_TRUE(w.IsSearchPageChanged());
    EXPECT_TRUE(w.SaveSearchPage());
    ldb::Recordset rs2 = db.openRecordset(QStringLiteral("SELECT Keywords FROM 検索条件マスタ WHERE 番号=2 AND 物件モード=-1"),
                                          ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs2[u"Keywords"].text(), QStringLiteral("a,b"));
    rs2.close();
    // Search 3 shares its title with search 1, so a save that looked up its row by title could
    // have written to it. It must still have no page title.
    ldb::Recordset customer = db.openRecordset(QStringLiteral("SELECT Title FROM 検索条件マスタ WHERE 番号=3 AND 物件モード=0"),
                                               ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(customer[u"Title"].text(), QString());
    customer.close();

    // Deleted meanwhile: no notice.
    db.execute(QStringLiteral("DELETE FROM 検索条件マスタ WHERE 番号=2 AND 物件モード=-1"));
    // The save of search 2 just above raised this notice, so it is hidden first; otherwise the
    // check could not tell the old notice from a new one.
    w.findChild<QLabel*>(QStringLiteral("lblSave(1)"))->hide();
    EXPECT_FALSE(w.SaveSearchPage());
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("lblSave(1)"))->isHidden());

    // Closing after a tab-2 change asks once.
    choose(w.searchList(), 0);
    w.findChild<QLineEdit*>(QStringLiteral("txtTitle"))->setText(QStringLiteral("新"));
    boxes.clear();
    answers = {MsgBox::vbNo};
    w.close();
    // No group is stored in this test, so the first tab has nothing to ask about and the one
    // question comes from the second.
    EXPECT_EQ(boxes.size(), 1);
}

// Two separate matters: how the tick of a member is stored and shown, and the byte limit of the
// text boxes.
TEST_F(SearchGroups, MembersShowCheckBoxesWithoutACaptionRowAndBoxesCountBytes) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 1, 0)"));
    fSearchGr w;
    FlexGrid* members = w.memberGrid();
    // The caption row is hidden from view but still counted, so the row numbers used by
    // ToggleMember and TextMatrix start at 1 as before.
    ASSERT_EQ(members->Rows(), 3);
    EXPECT_TRUE(members->horizontalHeader()->isHidden());
    // The cell keeps the word True as its value while its display text is empty. Code that reads
    // the tick must use TextMatrix or CellChecked, not the displayed text.
    EXPECT_EQ(members->DisplayText(2, 1), QString()) << "the tick is a check box, not a word";
    EXPECT_EQ(members->CellChecked(1, 1), int(FlexGrid::Unchecked));
    EXPECT_EQ(members->CellChecked(2, 1), int(FlexGrid::Checked)) << "ペット可 belongs to A";
    w.ToggleMember(1);
    EXPECT_EQ(members->TextMatrix(1, 1), QStringLiteral("True"));
    EXPECT_EQ(members->CellChecked(1, 1), int(FlexGrid::Checked));
    w.findChild<QLineEdit*>(QStringLiteral("txtLumpCheck"))->setText(U(u"ペット"));
    // With this box ticked the bulk action removes ticks instead of setting them. ペット matches row
    // 2 only, so the tick set on row 1 before is not at stake.
    w.findChild<QCheckBox*>(QStringLiteral("chkNoCheck"))->setChecked(true);
    w.cmdLump_Click();
    EXPECT_EQ(members->TextMatrix(2, 1), QStringLiteral("False"));
    EXPECT_EQ(members->CellChecked(2, 1), int(FlexGrid::Unchecked));

    // 255 bytes: 127 full-width characters and one half-width one, on both tabs.
    for (const char* name : {"txtGrName", "txtTitle"}) {
        SCOPED_TRACE(name);
        auto* box = qobject_cast<VbTextBox*>(w.findChild<QLineEdit*>(QString::fromLatin1(name)));
        ASSERT_NE(box, nullptr);
        // A box on a hidden tab cannot take the focus, so its tab is brought up first. The
        // QByteArray makes this a comparison of the text; two char pointers would only be compared
        // by address.
        w.tabs()->setCurrentIndex(QByteArray(name) == "txtTitle" ? 1 : 0);
        box->setFocus();
        box->clear();
        // A full-width character counts 2 bytes. 127 of them make 254, and a 128th would make 256,
        // so 3 of the 130 are cut.
        box->typeText(QString(130, u'あ'));  // as typed or pasted
        EXPECT_EQ(box->text().size(), 127);
        // One byte is left after 254: a fills it to 255 and b is refused. A limit counted in
        // characters would behave differently in both steps.
        QTest::keyClicks(box, QStringLiteral("ab"));
        EXPECT_EQ(box->text(), QString(127, u'あ') + u'a');
    }
}

// A No at the kind switch does not discard the texts. The list changes kind first, and the edits
// are asked about again when a search of the new kind is about to replace them on the page.
TEST_F(SearchGroups, AKindSwitchAnsweredNoAsksAgainAtTheOpeningAndYesSavesWhereTheTextsCameFrom) {
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 物件種別, ページ公開, グループ番号, タイトル, 並び順)"
                              " VALUES (4, -1, 1, -1, 0, ?, 4)"),
               {U(u"事務所")});
    fSearchGr w;
    w.tabs()->setCurrentIndex(1);
    ASSERT_EQ(w.OpenSearchNumber(), 1);
    w.findChild<QLineEdit*>(QStringLiteral("txtTitle"))->setText(U(u"新題"));
    boxes.clear();
    // The No goes to the question at the switch, the Yes to the one at the opening of search 4. By
    // then the new kind is already chosen, so the save has to use the number the texts were loaded
    // from.
    answers = {MsgBox::vbNo, MsgBox::vbYes};
    press(w, "opSyu2(1)");
    EXPECT_EQ(boxes.size(), 2) << boxes.join(u'|').toStdString();
    EXPECT_EQ(w.OpenSearchNumber(), 4);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Title FROM 検索条件マスタ WHERE 番号=1 AND 物件モード=-1"),
                                         ldb::RecordsetKind::Snapshot);
    // The title went to search 1 although search 4 is the open one now. Saving to the newly
    // selected entry would have overwritten a different search.
    EXPECT_EQ(rs[u"Title"].text(), U(u"新題"));
    rs.close();
    // An unchanged page switches without a question.
    boxes.clear();
    press(w, "opSyu2(0)");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();
}

// A save asked for when another search or kind is chosen and refused by the database is
// told, and the page stays with its edits: the list and the kind go back to it, and a later
// save writes the edits where they came from.
TEST_F(SearchGroups, ARefusedPageSaveAtAnotherChoiceKeepsThePageAndItsEdits) {
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 物件種別, ページ公開, グループ番号, タイトル, 並び順)"
                              " VALUES (4, -1, 1, -1, 0, ?, 4)"),
               {U(u"事務所")});
    // Both ways of leaving the page, each with a new window, because each has something else to
    // put back: the selected row or the kind button.
    for (const bool kind : {false, true}) {
        SCOPED_TRACE(kind ? "another kind" : "another search");
        fSearchGr w;
        w.show();
        w.tabs()->setCurrentIndex(1);
        ASSERT_EQ(w.OpenSearchNumber(), 1);
        auto* title = w.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
        title->setText(U(u"新題"));
        // From here until clearForcedFailures an UPDATE of the search table fails, so the save
        // breaks in the database, after the page's own checks.
        failWritesWhen(db, QStringLiteral("検索条件マスタ"), "UPDATE", QStringLiteral("1"));
        boxes.clear();
        answers = {MsgBox::vbYes};
        if (kind)
            QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("opSyu2(1)")), Qt::LeftButton);
        else
            choose(w.searchList(), 1);
        ASSERT_EQ(boxes.size(), 2) << boxes.join(u'|').toStdString();  // the question, the error
        EXPECT_EQ(w.OpenSearchNumber(), 1);
        EXPECT_EQ(title->text(), U(u"新題"));
        EXPECT_TRUE(w.IsSearchPageChanged());
        // The user's click had already moved the list or the kind button. Both must return to
        // search 1, or the page would show one search while another is marked.
        EXPECT_EQ(w.searchList()->currentRow(), 0);
        EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("opSyu2(0)"))->isChecked());
        // With the failure lifted, the same edits are saved without being typed again, which shows
        // that the refused attempt did not mark them as stored.
        clearForcedFailures(db);
        EXPECT_TRUE(w.SaveSearchPage());
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Title FROM 検索条件マスタ WHERE 番号=1 AND 物件モード=-1"),
                                             ldb::RecordsetKind::Snapshot);
        EXPECT_EQ(rs[u"Title"].text(), U(u"新題"));
        rs.close();
        // Needed for the second pass: if 新題 stayed stored, typing it again would be no change, and
        // no question would come.
        db.execute(QStringLiteral("UPDATE 検索条件マスタ SET Title='' WHERE 番号=1 AND 物件モード=-1"));
    }
}

// Checks the keyboard order of title, keyword box and description, in which the keyword box is
// special: Enter there adds a word as long as there is one.
TEST_F(SearchGroups, TheSecondTabsBoxesWalkTheirOrderWithEnterAndShowTheFocusLook) {
    fSearchGr w;
    w.show();
    // Qt reports a focus widget only for the active window, so without this the focusWidget checks
    // below could fail on correct code.
    QApplication::setActiveWindow(&w);
    w.tabs()->setCurrentIndex(1);
    ASSERT_GT(w.searchList()->count(), 0);
    auto* title = w.findChild<QLineEdit*>(QStringLiteral("txtTitle"));
    auto* words = w.findChild<QLineEdit*>(QStringLiteral("txtKeyWords"));
    auto* description = w.descriptionBox(1);
    title->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(title->styleSheet(), QStringLiteral("background-color: #C0FFFF;"));
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), words);
    EXPECT_TRUE(title->styleSheet().isEmpty());
    EXPECT_EQ(words->styleSheet(), QStringLiteral("background-color: #C0FFFF;"));
    // a typed keyword is added and the focus stays; the empty box walks on, or back with Shift
    const int before = w.keywordList()->count();
    // Text in the box takes precedence over the direction: even Shift+Enter adds the word and
    // stays. The box is empty after that, so the next plain Enter moves on to the description.
    words->setText(QStringLiteral("駅近"));
    QTest::keyClick(words, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.keywordList()->count(), before + 1);
    EXPECT_EQ(QApplication::focusWidget(), words);
    QTest::keyClick(words, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), description);
    words->setFocus();
    QTest::keyClick(words, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), title);
    // Another window taking the focus is no leaving: the look stays, there and back.
    {
        // Qt also sends a focus-out event when the whole window is deactivated. The colour must
        // tell that apart from a move to another box, or it would vanish each time the user looks
        // at another window.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(title->styleSheet(), QStringLiteral("background-color: #C0FFFF;"));
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    EXPECT_EQ(QApplication::focusWidget(), title);
    EXPECT_EQ(title->styleSheet(), QStringLiteral("background-color: #C0FFFF;"));
}

// A chosen icon that could not be put in place after the save stays owed: the next
// start puts it there.
TEST_F(SearchGroups, AChosenIconRefusedAfterTheSaveComesAtTheNextStart) {
    fSearchGr w;
    w.tabs()->setCurrentIndex(1);
    ASSERT_EQ(w.OpenSearchNumber(), 1);
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(folder.path(QStringLiteral("icon.png"))));
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return folder.path(QStringLiteral("icon.png")); });
    w.ChooseIcon(1);
    const QString target = folder.path(QStringLiteral("Html/option/srch/1.png"));
    // A folder with something in it stands where the icon file belongs, so the file can neither be
    // written there nor replace it.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/in-the-way")));
    // The save still counts as done, because the texts are stored by then. The file is not
    // forgotten: it is recorded in the work table, which must hold exactly one entry now.
    EXPECT_TRUE(w.SaveSearchPage());
    ldb::Recordset owed = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ファイル作業"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(owed[u"n"].toLong(0), 1);
    owed.close();

    ASSERT_TRUE(QDir(target).removeRecursively());
    // Does by hand what a start of the program does, once the obstacle is gone. One entry was
    // owed, so one file is moved.
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 1);  // the next start
    QFile icon(target);
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    // The icon has to arrive byte for byte, not decoded and saved again. If the source could not
    // be read, the lambda returns an empty array and the comparison fails.
    EXPECT_EQ(icon.readAll(), [&] {
        QFile f(folder.path(QStringLiteral("icon.png")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
}

// The chosen icon is gone before the save: no notice, the file error, nothing written;
// the group's texts stay as they were stored.
TEST_F(SearchGroups, AChosenIconThatCannotBeCopiedStopsTheSaveWithAnError) {
    fSearchGr w;
    w.tabs()->setCurrentIndex(1);
    ASSERT_EQ(w.OpenSearchNumber(), 1);
    const QString chosen = folder.path(QStringLiteral("icon.png"));
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(chosen));
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return chosen; });
    w.ChooseIcon(1);
    // The choice has already filled the preview, but the save copies the file itself, so it has to
    // be there still at that time.
    ASSERT_TRUE(QFile::remove(chosen));
    boxes.clear();
    w.savedNotice()->hide();
    // The copy is made before the database is written. The other order would leave new texts
    // stored beside an icon that never came.
    EXPECT_FALSE(w.SaveSearchPage());
    EXPECT_TRUE(w.savedNotice()->isHidden());
    ASSERT_EQ(boxes.size(), 1);
    // 53 is VB's number for a file that was not found. Only the number is looked for, so the
    // wording of the box may change.
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("53"))) << boxes[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/option/srch/1.png"))));
}

} // namespace

TEST_F(SearchGroups, AClickOnTheOpenGroupFocusesItsNameAndTheBulkTextLosesForbiddenCharacters) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 1, 0)"));
    fSearchGr w;
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.windowIcon().isNull());
    ASSERT_EQ(w.OpenGroupNumber(), 9);
    // Parks the focus elsewhere. The window may have started with the name box focused, and the
    // check after the click would then prove nothing.
    w.findChild<QPushButton*>(QStringLiteral("pbClose"))->setFocus();
    QListWidget* list = w.groupList();
    const QRect cell = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(QApplication::focusWidget(), w.field(QStringLiteral("txtGrName")));

    // a text set by code is cleaned too, the caret where it was
    auto* lump = w.findChild<QLineEdit*>(QStringLiteral("txtLumpCheck"));
    lump->setText(QStringLiteral("ab"));
    lump->setCursorPosition(1);
    // Inserting | at position 1 gives a|b with the caret at 2. The cleaning makes it ab again and
    // keeps the caret at 2, which is now the end of the text.
    lump->insert(QStringLiteral("|"));
    EXPECT_EQ(lump->text(), QStringLiteral("ab"));
    EXPECT_EQ(lump->cursorPosition(), 2);  // where the typing left it
    lump->setText(QStringLiteral("a[b'c"));
    EXPECT_EQ(lump->text(), QStringLiteral("abc"));
}

// Both description boxes show several lines (the page's with a vertical scroll bar) and hold
// one: Enter walks the order without a line, a pasted line break and a blank at the end go.
TEST_F(SearchGroups, TheDescriptionBoxesShowSeveralLinesAndHoldOne) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 1, 0)"));
    fSearchGr w;
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    ASSERT_EQ(w.OpenGroupNumber(), 9);
    ASSERT_EQ(w.OpenSearchNumber(), 1);
    // previous and next are the neighbours in the Enter order, reached with Shift+Enter and Enter.
    // They differ per tab, as does the scroll bar.
    const struct {
        int tab;
        const char* previous;
        const char* next;
        bool scrollBar;
    } cases[] = {{0, "txtNameGr", "pbSansyo(0)", false}, {1, "txtKeyWords", "pbSansyo(1)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        w.tabs()->setCurrentIndex(c.tab);
        QApplication::processEvents();
        VbTextArea* box = w.descriptionBox(c.tab);
        ASSERT_TRUE(box->isEnabled());
        EXPECT_GE(box->height(), 3 * box->fontMetrics().lineSpacing());
        EXPECT_EQ(box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scrollBar);
        box->setText(QString());
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->styleSheet(), QStringLiteral("background-color: #C0FFFF;"));
        QTest::keyClicks(box, QStringLiteral("ab"));
        // In an ordinary text area this would insert a line break. Here the key only moves the
        // focus, so the text can stay a single line although the box is several lines high.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), QStringLiteral("ab"));
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QWidget*>(QString::fromLatin1(c.next)));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QWidget*>(QString::fromLatin1(c.previous)));

        // line breaks and forbidden characters go at once; blanks stay until the save
        box->setText(U(u" 一行目\r\n二行目 "));
        // The break is gone at once, while the blanks at both ends are still there. Trimming
        // belongs to the save.
        EXPECT_EQ(box->text(), U(u" 一行目二行目 "));
        box->setSelStart(4);
        QTest::keyClicks(box, QStringLiteral("|"));
        EXPECT_EQ(box->text(), U(u" 一行目二行目 "));
        box->setText(QString());
        // Typed one character after another, this shows why blanks must be left alone while
        // typing: trimming at each key would remove the blank after 駅近 before the next word
        // begins.
        typeText(box, U(u"駅近 ペット可 "));
        EXPECT_EQ(box->text(), U(u"駅近 ペット可 "));
    }
    // the save takes the text trimmed
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("pbSave")), Qt::LeftButton);
    EXPECT_EQ(w.descriptionBox(1)->text(), U(u"駅近 ペット可"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Description FROM 検索条件マスタ WHERE 番号=1 AND 物件モード=-1"),
                                         ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[u"Description"].text(), U(u"駅近 ペット可"));
    rs.close();
}

namespace {

// Both lists open what the user chooses: a left click, an arrow key, once per change (one
// save question for a changed entry); a right press, or a selection made by code, opens nothing.
TEST_F(SearchGroups, AnEntryChosenWithALeftClickOrTheKeysOpensOncePerChangeNotARightPress) {
    for (const auto& [number, name, order] : {std::tuple{9, "A", 1}, std::tuple{10, "B", 2}, std::tuple{11, "C", 3}})
        db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (?, ?, ?, 0)"),
                   {number, QString::fromLatin1(name), order});
    // A third search of kind 0, so both lists have three entries and the same steps fit both. Its
    // number is 4, since 3 is the customer search, which this list leaves out; hence the expected
    // 1, 2, 4.
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 物件種別, ページ公開, グループ番号, タイトル, 並び順)"
                              " VALUES (4, -1, 0, -1, 0, ?, 4)"),
               {U(u"新築")});
    const struct {
        int tab;
        const char* box;  // a text box of the entry, changed before each move
        QList<qint32> numbers;  // the entries' numbers in list order
    } cases[] = {{0, "txtTitleGr", {9, 10, 11}}, {1, "txtTitle", {1, 2, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        fSearchGr w;
        w.tabs()->setCurrentIndex(c.tab);
        w.show();
        QApplication::processEvents();
        QListWidget* list = c.tab == 0 ? w.groupList() : w.searchList();
        const auto open = [&] { return c.tab == 0 ? w.OpenGroupNumber() : w.OpenSearchNumber(); };
        const auto center = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
        ASSERT_EQ(list->count(), 3);
        ASSERT_EQ(open(), c.numbers[0]);
        QLineEdit* box = w.findChild<QLineEdit*>(QString::fromLatin1(c.box));
        // Drops a No that the pass before may have left in the queue, where it would answer the
        // wrong question.
        answers.clear();

        // The mouse chooses B, the arrow key C, a right press A; each change asks once.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, center(1));
        EXPECT_EQ(open(), c.numbers[1]);
        box->setText(QStringLiteral("x"));
        boxes.clear();
        // With No the edit is thrown away and the next entry loads over it. The default would be
        // Yes, which would save and so alter the data of later steps.
        answers = {MsgBox::vbNo};
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(open(), c.numbers[2]) << "the arrow key";
        EXPECT_EQ(boxes.size(), 1);
        box->setText(QStringLiteral("y"));
        boxes.clear();
        answers = {MsgBox::vbNo};
        // Press and release are sent separately, as the entry must open at neither of them. The
        // expected answer stays unused; an opening would show up as a box, as another number, or
        // as a lost y.
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, center(0));
        QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, center(0));
        EXPECT_EQ(open(), c.numbers[2]) << "the right press";
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(box->text(), QStringLiteral("y")) << "nothing was loaded";

        // A left click that changes the entry asks once and loads once.
        box->setText(QStringLiteral("z"));
        boxes.clear();
        answers = {MsgBox::vbNo};
        // One click reaches the list both as a mouse event and as a change of the current row.
        // Handling both would ask or load twice, which the count of one rules out.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, center(0));
        EXPECT_EQ(open(), c.numbers[0]);
        EXPECT_EQ(boxes.size(), 1);

        // A selection by code opens nothing.
        box->setText(QStringLiteral("w"));
        boxes.clear();
        // Selected row and open entry differ from here on, so code that needs the entry being
        // edited must use the open number and not the list's current row.
        list->setCurrentRow(1);
        EXPECT_EQ(open(), c.numbers[0]);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(box->text(), QStringLiteral("w"));
        // The tool tip follows the selected row even though nothing was opened; it shows the full
        // title of that entry.
        if (c.tab == 1)
            EXPECT_EQ(list->toolTip(), list->item(1)->text());
        // The page still holds the edit w. If a question came while the window goes, it would be
        // answered No and not saved by the default Yes.
        answers = {MsgBox::vbNo};
    }
}

// Yes to the question with a name another group has: the name message, and the edited
// group stays open and chosen with its edits, also for a kind switch.
TEST_F(SearchGroups, ASaveRefusedAtTheQuestionKeepsTheEditedGroupOpen) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (9, 'A', 1, 0)"));
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, 表示順, 種別) VALUES (10, 'B', 2, 0)"));
    fSearchGr w;
    w.show();
    QApplication::processEvents();
    QListWidget* list = w.groupList();
    ASSERT_EQ(w.OpenGroupNumber(), 9);
    // B is the name of group 10, so saving group 9 under it has to be refused.
    w.field(QStringLiteral("txtGrName"))->setText(QStringLiteral("B"));
    w.field(QStringLiteral("txtTitleGr"))->setText(U(u"見出し"));
    // Step 0 leaves by choosing the other group, step 1 by switching the kind. The edits are typed
    // once only: step 1 relies on step 0 having kept them.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        boxes.clear();
        answers = {MsgBox::vbYes};
        if (step == 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
        else
            QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("opSyu(1)")), Qt::LeftButton);
        // One Yes is queued for two boxes. The question takes it, and the name message then gets
        // the default OK. The order of the list shows that the name is checked only after the user
        // agreed to save.
        EXPECT_EQ(boxes, (QStringList{U(u"内容が変更されています。\r\n変更した内容を保存しますか？"),
                                      U(u"同じ名前のグループが存在します。\r\n違うグループ名を設定してください。")}));
        // The refusal has to cancel the whole move: open group, marked row, kind and texts are all
        // as before the click, so the user can correct the name and try again.
        EXPECT_EQ(w.OpenGroupNumber(), 9);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(w.ShownKind(), 0);
        EXPECT_EQ(w.field(QStringLiteral("txtTitleGr"))->text(), U(u"見出し"));
        EXPECT_TRUE(w.IsGroupChanged());
    }
    // The heading was typed along with the bad name and must not have been stored on its own.
    EXPECT_EQ(group(9)[U(u"タイトル")].toString(), QString());
    answers = {MsgBox::vbNo};
}

} // namespace
