// The area tabs of the website basic settings window opened from the upload window's
// menu: registering, overwriting and deleting areas, the stations of an area, Cancel
// putting the areas back from this process's copy, and the area display grids.
#include <functional>

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/config/SysFile_homepage.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/controls/VbTextBox.h"
#include "support/ForcedFailure.h"
#include "support/ProcessRace.h"
#include "ui/grid/FlexGrid.h"
#include "webui_settings/InfoHpFixture.h"

namespace HpWinTest {
namespace {

// Fills the master tables through the database, works the window's controls by their object names
// as a user would, and reads the tables back as short strings. Rows are added before the window
// opens, because it takes its copy for Cancel at that moment.
class InfoHpAreas : public InfoHp {
protected:
    void TearDown() override {
        // Lifted before the base class cleans up, so a failure forced by one test cannot hit the
        // clean-up or a later test.
        clearForcedFailures(db);
        InfoHp::TearDown();
    }
    // The place is always 9, a value the saves in these tests never write, since they number the
    // few areas from 0. A 9 in areas() therefore means the row is untouched or was put back from
    // the copy.
    void addArea(int no, const QString& name, bool flags = true) {
        db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P, "
                                  "表示順) VALUES (?, ?, ?, ?, ?, 9)"),
                   {no, name, flags, flags, flags});
    }
    // The place is given apart from the number, so a test can tell sorting by place from sorting
    // by number.
    void addLine(int no, const QString& name, int order) {
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (?, ?, ?)"),
                   {no, name, order});
    }
    void addStation(int line, int no, const QString& name, int order) {
        db.execute(
            QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (?, ?, ?, ?)"),
            {line, no, name, order});
    }
    // Opens the window with the area lists and selects the tab of that key.
    void openOn(const QString& key) {
        HpGeneralSetting.AreaList = 1;
        SysFile::SaveHomepage();
        openFromMenu();
        select(key);
    }
    // Tabs are found by their key and not by index, so their order does not matter. A key that no
    // tab has leaves the current tab selected.
    void select(const QString& key) {
        auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("key").toString() == key)
                tabs->setCurrentIndex(i);
    }
    // Types an area and presses the register button. The answer counts only when the number
    // already exists and the window asks whether to overwrite; a new number is stored without a
    // question. Assigning the list also drops answers left from an earlier step.
    void enter(const QString& number, const QString& name, int answer = MsgBox::vbYes) {
        field<VbTextBox>(QStringLiteral("TxAreaNo"))->setText(number);
        field<VbTextBox>(QStringLiteral("TxAreaNm"))->setText(name);
        answers = {answer};
        field<QPushButton>(QStringLiteral("pbEntry"))->click();
    }
    // One string per area: number, name, the three display flags in the order HP表示, HP表示J, HP表示P,
    // then the place. "30:西口:111:2" is area 30, shown in all three, in third place.
    QStringList areas() {
        return rows(QStringLiteral("SELECT エリア番号 & ':' & エリア名 & ':' & IIf(HP表示,'1','0') & "
                                   "IIf(HP表示J,'1','0') & IIf(HP表示P,'1','0') & ':' & 表示順 "
                                   "FROM エリアマスタ ORDER BY エリア番号"));
    }
    // In LvwArea column 0 is the number and column 2 the name; in the two station lists column 0
    // is the line and column 3 the station.
    static QStringList listed(QTreeWidget* list, int column) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }
    // Setting the index from code does not emit activated(), the signal of a user's choice, so it
    // is emitted by hand. Entry 0 stands for no area; the areas start at 1.
    void chooseArea(int entry) {
        auto* c = field<QComboBox>(QStringLiteral("cboArea"));
        c->setCurrentIndex(entry);
        emit c->activated(entry);
    }
    // Sets the selection of each row, so rows that are not named are deselected as well.
    void selectStations(QTreeWidget* list, const QStringList& names) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(names.contains(list->topLevelItem(i)->text(3)));
    }
    QStringList areaStations() {
        return rows(QStringLiteral("SELECT エリア番号 & ':' & 沿線番号 & '-' & 駅番号 FROM エリア駅 ORDER BY "
                                   "エリア番号, 沿線番号, 駅番号"));
    }
};

TEST_F(InfoHpAreas, RegisteringRewritesEveryAreaWithItsFlagsAndPlace) {
    // Starts hidden and in place 9, so the rewrite of a row that was not edited can be seen below.
    addArea(30, QStringLiteral("西口"), false);
    openOn(QStringLiteral("AREA"));
    auto* list = field<QTreeWidget>(QStringLiteral("LvwArea"));
    EXPECT_EQ(listed(list, 2), QStringList{QStringLiteral("西口")});
    enter(QStringLiteral("0012"), QStringLiteral("駅前"));
    // The number is stored and shown without leading zeros: "0012" becomes 12.
    EXPECT_EQ(field<VbTextBox>(QStringLiteral("TxAreaNo"))->text(), u"12");
    enter(QStringLiteral("5"), QStringLiteral("駅前")); // names may repeat
    // Sorted as numbers; sorted as text, 5 would come last.
    EXPECT_EQ(listed(list, 0),
              (QStringList{QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("30")}));
    // Registering area 5 rewrote the others as well: area 30 went from 000 and place 9 to 111 and
    // place 2. Places follow the number order from 0.
    EXPECT_EQ(areas(), (QStringList{QStringLiteral("5:駅前:111:0"), QStringLiteral("12:駅前:111:1"),
                                    QStringLiteral("30:西口:111:2")}));
    // The boxes keep their text: a second press asks to overwrite; No changes nothing.
    boxes.clear();
    answers = {MsgBox::vbNo};
    // The boxes still hold 5 from the last registration, so pressing again meets an existing
    // number.
    field<QPushButton>(QStringLiteral("pbEntry"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"エリア番号 : 5 は既に存在しています。\r\n上書きしますか？");
    enter(QStringLiteral("12"), QStringLiteral("北口"), MsgBox::vbNo);
    // Index 1 is area 12, as the rows come back in number order 5, 12, 30.
    EXPECT_EQ(areas()[1], u"12:駅前:111:1");
    enter(QStringLiteral("12"), QStringLiteral("北口"), MsgBox::vbYes);
    EXPECT_EQ(areas()[1], u"12:北口:111:1");
    EXPECT_EQ(listed(list, 2)[1], u"北口");
}

// A row chosen with the mouse (either button) or the arrow keys fills the boxes; the
// focus alone and a row made current by code do not.
TEST_F(InfoHpAreas, ARowChosenWithTheMouseOrTheKeysFillsTheBoxes) {
    addArea(1, QStringLiteral("駅前"));
    addArea(2, QStringLiteral("北口"));
    openOn(QStringLiteral("AREA"));
    auto* list = field<QTreeWidget>(QStringLiteral("LvwArea"));
    auto* number = field<VbTextBox>(QStringLiteral("TxAreaNo"));
    auto* name = field<VbTextBox>(QStringLiteral("TxAreaNm"));
    // Values that no row holds, so any filling of the boxes is noticed.
    number->setText(QStringLiteral("9"));
    name->setText(QStringLiteral("typed"));
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(number->text(), u"9");
    EXPECT_EQ(name->text(), u"typed");
    // Item views take mouse events on their viewport, and visualItemRect() is in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(number->text(), u"1");
    EXPECT_EQ(name->text(), u"駅前");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(number->text(), u"2");
    EXPECT_EQ(name->text(), u"北口");
    const QPoint first = list->visualItemRect(list->topLevelItem(0)).center();
    // The boxes hold area 2 at this point, so a 1 can only come from the right button choosing the
    // first row.
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, first);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, first);
    EXPECT_EQ(number->text(), u"1") << "a right press";
    EXPECT_EQ(name->text(), u"駅前");
    // The second row becomes current, yet the boxes stay at 1: they follow the user's choice and
    // not every change of the current row.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(number->text(), u"1") << "made current by code";
}

TEST_F(InfoHpAreas, EmptyBoxesAndUnknownNumbersAreRefused) {
    openOn(QStringLiteral("AREA"));
    struct Case {
        const char16_t* number;
        const char16_t* name;
        // Chooses the button: true presses delete, false presses register.
        bool remove;
        const char16_t* prompt;
        // Null where the title of the box is not checked.
        const char16_t* title;
    };
    // Registering needs both boxes, while deleting needs only the number: the last case gets past
    // the empty check without a name and fails because area 44 does not exist. Its message shows
    // 44 and not 0044.
    for (const Case& c :
         {Case{u"", u"駅前", false, u"エリア番号とエリア名称を入力してください。", u"エリア登録"},
          Case{u"3", u"", false, u"エリア番号とエリア名称を入力してください。", u"エリア登録"},
          Case{u"", u"", true, u"削除したいエリアを選択してください。", u"エリア削除"},
          Case{u"0044", u"", true, u"エリア番号 : 44 は存在しません。", nullptr}}) {
        boxes.clear();
        field<VbTextBox>(QStringLiteral("TxAreaNo"))->setText(QString::fromUtf16(c.number));
        field<VbTextBox>(QStringLiteral("TxAreaNm"))->setText(QString::fromUtf16(c.name));
        field<QPushButton>(c.remove ? QStringLiteral("pbDelete") : QStringLiteral("pbEntry"))->click();
        // Exactly one box also shows that a refused deletion is not preceded by a question.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QString::fromUtf16(c.prompt));
        if (c.title) {
            EXPECT_EQ(boxes[0].title, QString::fromUtf16(c.title));
        }
    }
    EXPECT_TRUE(areas().isEmpty());
}

// A pasted negative number is not taken as area 0 for a deletion.
TEST_F(InfoHpAreas, DeletingANegativeNumberFindsNoArea) {
    // Area 0 is there to be hit: if "-5" were read as 0, this row would be the one deleted.
    addArea(0, QStringLiteral("駅前"));
    openOn(QStringLiteral("AREA"));
    field<VbTextBox>(QStringLiteral("TxAreaNo"))->setText(QStringLiteral("-5"));
    // Yes is ready in case the window asks, so a wrongly matched area would really be deleted and
    // the last check would fail.
    answers = {MsgBox::vbYes};
    field<QPushButton>(QStringLiteral("pbDelete"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"エリア番号 : -5 は存在しません。");
    EXPECT_EQ(areas(), QStringList{QStringLiteral("0:駅前:111:9")});
}

// The area list, the area choice and both station lists let events run while they fill.
TEST_F(InfoHpAreas, TheFillsLetEventsRun) {
    addArea(1, QStringLiteral("駅前"));
    addLine(10, QStringLiteral("中央線"), 0);
    addStation(10, 1, QStringLiteral("新宿"), 1);
    db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 10, 1)"));
    // Opened on another tab, so that none of the three fills has happened before it is measured.
    openOn(QStringLiteral("GENERAL"));
    int runs = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&runs] { ++runs; });
    // A timer of 0 ms fires whenever events are processed. The test runs no event loop around a
    // fill, so a count above 0 can only come from events handled within the fill.
    tick.start(0);
    const struct {
        const char* name;
        // The order matters: the third case picks an area from the combo box that the second one
        // has filled.
        std::function<void()> fill;
    } cases[] = {
        {"area list", [this] { select(QStringLiteral("AREA")); }},
        {"area choice", [this] { select(QStringLiteral("AREA_SET")); }},
        {"station lists", [this] { chooseArea(1); }},
    };
    for (const auto& c : cases) {
        runs = 0;
        c.fill();
        EXPECT_GT(runs, 0) << c.name;
    }
    // The station belongs to area 1, so one row here shows that the last fill also finished with
    // the right content.
    EXPECT_EQ(field<QTreeWidget>(QStringLiteral("LvwAreaOn"))->topLevelItemCount(), 1);
}

TEST_F(InfoHpAreas, NumberBoxTakesDigitsOnly) {
    openOn(QStringLiteral("AREA"));
    auto* number = field<VbTextBox>(QStringLiteral("TxAreaNo"));
    // typeText() goes in like keystrokes, unlike setText(), which the other tests use to put in
    // text as if pasted. Letters and the minus sign are dropped, and of the five digits 1, 2, 3,
    // 4, 5 only four are kept.
    number->typeText(QStringLiteral("1a2-34x5"));
    EXPECT_EQ(number->text(), u"1234");
}

TEST_F(InfoHpAreas, DeletingRemovesTheAreaAndItsStationsAtOnce) {
    addArea(1, QStringLiteral("駅前"));
    addArea(2, QStringLiteral("北口"));
    // Both areas hold the same station, so the deletion has to pick its rows by area number and
    // not by station.
    db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 10, 1)"));
    db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (2, 10, 1)"));
    openOn(QStringLiteral("AREA"));
    auto* list = field<QTreeWidget>(QStringLiteral("LvwArea"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(0)).center());
    EXPECT_EQ(field<VbTextBox>(QStringLiteral("TxAreaNm"))->text(), u"駅前");
    answers = {MsgBox::vbYes};
    field<QPushButton>(QStringLiteral("pbDelete"))->click();
    // The area that is left is rewritten too: its place goes from 9 to 0.
    EXPECT_EQ(areas(), QStringList{QStringLiteral("2:北口:111:0")});
    EXPECT_EQ(areaStations(), QStringList{QStringLiteral("2:10-1")});
    EXPECT_TRUE(field<VbTextBox>(QStringLiteral("TxAreaNo"))->text().isEmpty());
    // Cancel brings the area back, not its stations.
    field<QPushButton>(QStringLiteral("pbCan"))->click();
    // Place 9 on both rows shows that they come from the copy taken at the opening, not from the
    // renumbered save.
    EXPECT_EQ(areas(), (QStringList{QStringLiteral("1:駅前:111:9"), QStringLiteral("2:北口:111:9")}));
    EXPECT_EQ(areaStations(), QStringList{QStringLiteral("2:10-1")});
}

TEST_F(InfoHpAreas, FailureHalfWayThroughTheSaveLeavesTheAreasAsBefore) {
    addArea(1, QStringLiteral("駅前"));
    addArea(2, QStringLiteral("北口"));
    openOn(QStringLiteral("AREA"));
    // The save writes areas 1, 2 and 3 in turn, and the failure strikes at area 2, when area 1 is
    // already written and area 3 still to come.
    failWritesWhen(db, QStringLiteral("エリアマスタ"), "INSERT", QStringLiteral("NEW.エリア番号 = 2"));
    enter(QStringLiteral("3"), QStringLiteral("南口"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    // Area 1 still has place 9 and not 0, so the part already written was undone with the rest.
    EXPECT_EQ(areas(), (QStringList{QStringLiteral("1:駅前:111:9"), QStringLiteral("2:北口:111:9")}));
    // The list on screen goes back as well and does not show area 3, which was not stored.
    EXPECT_EQ(listed(field<QTreeWidget>(QStringLiteral("LvwArea")), 0),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(InfoHpAreas, CancelPutsBackOnlyTheAreasAndOkPutsBackNothing) {
    addArea(1, QStringLiteral("駅前"), false);
    addLine(10, QStringLiteral("中央線"), 0);
    addStation(10, 1, QStringLiteral("新宿"), 1);
    enum class Close { Cancel, CloseBox, ByTheProgram };
    // The order counts: the first two ways restore area 1, which the next round starts from.
    // Closing by the program keeps the edits, so it comes last.
    for (const Close how : {Close::Cancel, Close::CloseBox, Close::ByTheProgram}) {
        openOn(QStringLiteral("AREA"));
        // Area 1 exists, so this renames it after a Yes; area 7 is new. Together they show that
        // both kinds of change are undone.
        enter(QStringLiteral("1"), QStringLiteral("改名"));
        enter(QStringLiteral("7"), QStringLiteral("新規"));
        // Meanwhile another user edits a station; this window never writes the station master back.
        db.execute(QStringLiteral("UPDATE 駅名マスタ SET 駅名='新宿駅' WHERE 沿線番号=10 AND 駅番号=1"));
        if (how == Close::CloseBox) {
            // the title bar's close box: a spontaneous close event, then the window goes
            QCloseEvent box;
            // Qt marks events from the window system as spontaneous, and that mark is how a close
            // by the user differs from a close() in code. The Qt Test helper class sets it here.
            QSpontaneKeyEvent::setSpontaneous(&box);
            // Called through QObject, where event() is public.
            static_cast<QObject*>(settings.data())->event(&box);
            settings->close();
        } else if (how == Close::ByTheProgram) {
            // A close() from code gives an event that is not spontaneous, which keeps the changes.
            settings->close();
        } else {
            field<QPushButton>(QStringLiteral("pbCan"))->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int at = int(how);
        if (how == Close::ByTheProgram)
            EXPECT_EQ(areas(), (QStringList{QStringLiteral("1:改名:111:0"), QStringLiteral("7:新規:111:1")}));
        else
            EXPECT_EQ(areas(), QStringList{QStringLiteral("1:駅前:000:9")}) << at;
        // The other user's new station name survives all three ways of closing; a station master
        // written back from the opening would have lost it.
        EXPECT_EQ(rows(QStringLiteral("SELECT 駅名 FROM 駅名マスタ")), QStringList{QStringLiteral("新宿駅")}) << at;
        // Puts the old name back so that the next round's edit is a real change again.
        db.execute(QStringLiteral("UPDATE 駅名マスタ SET 駅名='新宿'"));
    }
    // The last round left its renamed and new areas behind, so the part about OK starts from fresh
    // rows.
    db.execute(QStringLiteral("DELETE FROM エリアマスタ"));
    addArea(1, QStringLiteral("駅前"), false);
    openOn(QStringLiteral("AREA"));
    enter(QStringLiteral("7"), QStringLiteral("新規"));
    ok();
    // The pointer is cleared when the window is destroyed, so this shows that OK closed it.
    ASSERT_TRUE(settings.isNull());
    // The display grid, not shown again since, still lists area 1 hidden and writes that at OK.
    EXPECT_EQ(areas(), (QStringList{QStringLiteral("1:駅前:000:0"), QStringLiteral("7:新規:111:1")}));
    // The copy is this process's TEMP table and goes with the window.
    EXPECT_FALSE(db.tempTableNames().contains(QStringLiteral("エリアマスタ控え_")));
}

// The copy for Cancel fails while the window opens (a read error, a full disk): Cancel
// then keeps the areas as they are and says so, instead of putting back an empty copy.
TEST_F(InfoHpAreas, CancelWithoutACopyFromTheOpeningKeepsTheAreas) {
    addArea(1, QStringLiteral("駅前"));
    addArea(2, QStringLiteral("北口"));
    const QString copy = QStringLiteral("エリアマスタ控え_");
    // The table is made before the window opens, because the forced failure needs a table to be
    // attached to.
    ldb::SchemaRegistry::instance().ensureTemp(db, copy);
    // The condition "1" holds for every row, so not a single area gets into the copy.
    failWritesWhen(db, copy, "INSERT", QStringLiteral("1"));
    openOn(QStringLiteral("AREA"));
    // The failed copy is reported once at the opening, and the window stays usable.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"エラー情報");
    enter(QStringLiteral("7"), QStringLiteral("新規"));
    // Registering still works without the copy, so there is a change that Cancel would have to
    // undo.
    ASSERT_EQ(rows(QStringLiteral("SELECT エリア番号 FROM エリアマスタ ORDER BY エリア番号")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7")}));
    boxes.clear();
    QTest::mouseClick(field<QPushButton>(QStringLiteral("pbCan")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Putting back the empty copy would have left no area at all; instead all three stay, the new
    // one included.
    EXPECT_EQ(rows(QStringLiteral("SELECT エリア番号 FROM エリアマスタ ORDER BY エリア番号")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7")}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"開いたときのエリアマスタの控えがないため、エリアの変更は元に戻せませんでした。");
}

TEST_F(InfoHpAreas, StationListsAreDisjointInLineThenStationOrderAndMovesAreStoredAtOnce) {
    addArea(1, QStringLiteral("駅前"));
    addArea(2, QStringLiteral("北口"));
    addLine(20, QStringLiteral("山手線"), 1);
    addLine(10, QStringLiteral("中央線"), 0);
    addStation(20, 1, QStringLiteral("渋谷"), 1);
    addStation(10, 2, QStringLiteral("中野"), 2);
    addStation(10, 1, QStringLiteral("新宿"), 1);
    addStation(99, 1, QStringLiteral("線なし"), 1); // its line is unknown: in neither list
    openOn(QStringLiteral("AREA_SET"));
    auto* combo = field<QComboBox>(QStringLiteral("cboArea"));
    // Two areas and the entry for no area.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), -1);
    auto* off = field<QTreeWidget>(QStringLiteral("LvwAreaOff"));
    auto* on = field<QTreeWidget>(QStringLiteral("LvwAreaOn"));
    // The shipped captions 沿線 and 駅; the line's column adds "名".
    EXPECT_EQ(off->headerItem()->text(0), u"沿線名");
    EXPECT_EQ(on->headerItem()->text(3), u"駅");
    {
        // No line or station caption set: the captions are "名" and empty, as the settings hold them.
        writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("TrainNm"), QString());
        writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("StationNm"), QString());
        // The captions are read when the window opens, so it is closed and opened again to pick up
        // the empty settings.
        field<QPushButton>(QStringLiteral("pbCan"))->click();
        openOn(QStringLiteral("AREA_SET"));
        EXPECT_EQ(field<QTreeWidget>(QStringLiteral("LvwAreaOff"))->headerItem()->text(0), u"名");
        EXPECT_EQ(field<QTreeWidget>(QStringLiteral("LvwAreaOn"))->headerItem()->text(3), u"");
        // The earlier pointers belong to the window that was just closed, so all three controls
        // are looked up again.
        off = field<QTreeWidget>(QStringLiteral("LvwAreaOff"));
        on = field<QTreeWidget>(QStringLiteral("LvwAreaOn"));
        combo = field<QComboBox>(QStringLiteral("cboArea"));
    }
    chooseArea(1);
    EXPECT_EQ(listed(off, 3),
              (QStringList{QStringLiteral("新宿"), QStringLiteral("中野"), QStringLiteral("渋谷")}));
    EXPECT_TRUE(listed(on, 3).isEmpty());
    // Named in the opposite order to the list; the right-hand list still comes out in line order.
    selectStations(off, {QStringLiteral("渋谷"), QStringLiteral("新宿")});
    field<QPushButton>(QStringLiteral("cmdAdd"))->click();
    EXPECT_EQ(areaStations(), (QStringList{QStringLiteral("1:10-1"), QStringLiteral("1:20-1")}));
    EXPECT_EQ(listed(on, 3), (QStringList{QStringLiteral("新宿"), QStringLiteral("渋谷")}));
    EXPECT_EQ(listed(on, 0), (QStringList{QStringLiteral("中央線"), QStringLiteral("山手線")}));
    EXPECT_EQ(listed(off, 3), QStringList{QStringLiteral("中野")});
    // A station may belong to a second area.
    chooseArea(2);
    // 新宿 is on offer again because the lists are disjoint only for the chosen area: what area 1
    // holds does not matter to area 2.
    selectStations(off, {QStringLiteral("新宿")});
    field<QPushButton>(QStringLiteral("cmdAdd"))->click();
    selectStations(on, {QStringLiteral("新宿")});
    field<QPushButton>(QStringLiteral("cmdRemove"))->click();
    // Area 2 is back to none, and area 1 keeps the same station: the removal goes by area and
    // station together.
    EXPECT_EQ(areaStations(), (QStringList{QStringLiteral("1:10-1"), QStringLiteral("1:20-1")}));
    // Nothing selected, no area: the boxes say so and the buttons come back.
    boxes.clear();
    field<QPushButton>(QStringLiteral("cmdAdd"))->click();
    // No area is chosen and nothing is selected, and the box asks for the area, so the area is
    // checked before the stations.
    chooseArea(0);
    EXPECT_TRUE(listed(off, 3).isEmpty());
    field<QPushButton>(QStringLiteral("cmdRemove"))->click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, u"エリアに追加したい駅を選択してください。");
    EXPECT_EQ(boxes[1].prompt, u"駅を削除したいエリアを選択してください。");
    EXPECT_TRUE(field<QPushButton>(QStringLiteral("cmdAdd"))->isEnabled());
    EXPECT_TRUE(field<QPushButton>(QStringLiteral("cmdRemove"))->isEnabled());
    // Another tab forgets the chosen area; Cancel does not undo the moves.
    chooseArea(1);
    // Leaving the tab and coming back resets the combo box to -1 and empties the station list.
    select(QStringLiteral("AREA"));
    select(QStringLiteral("AREA_SET"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(listed(on, 3).isEmpty());
    field<QPushButton>(QStringLiteral("pbCan"))->click();
    // The two rows of area 1 are still there, as moves are stored at once and are not part of the
    // copy.
    EXPECT_EQ(areaStations().size(), 2);
}

TEST_F(InfoHpAreas, AreaDisplayGridKeepsUnsavedChoicesByNumberAndOkWritesEveryKind) {
    addArea(3, QStringLiteral("東"));
    addArea(5, QStringLiteral("西"));
    addArea(7, QStringLiteral("南"));
    openOn(QStringLiteral("HP_APPEAR"));
    field<QPushButton>(QStringLiteral("ssMode(3)"))->click();
    auto* grid0 = field<FlexGrid>(QStringLiteral("VsArea(0)"));
    const int shown = grid0->ColIndex(QStringLiteral("HP表示"));
    // TextMatrix counts the fixed row and column, the model does not. Area 5 is row 2 in the grid
    // but row 1 in the model, and the column is one less as well.
    const QRect cell = grid0->visualRect(grid0->model()->index(1, shown - 1)); // area 5
    QTest::mouseClick(grid0->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid0->TextMatrix(2, shown), u"非表示");
    // A click on the fixed corner is on no area: area 5 keeps its choice.
    auto* corner = grid0->findChild<QAbstractButton*>();
    ASSERT_TRUE(corner != nullptr && corner->isVisible());
    QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
    EXPECT_EQ(grid0->TextMatrix(2, shown), u"非表示");
    // 事業用: all hidden, only its grid.
    auto* kind = field<QComboBox>(QStringLiteral("CombMode"));
    kind->setCurrentIndex(1);
    emit kind->activated(1);
    EXPECT_TRUE(grid0->isHidden());
    // Acts on the kind chosen in the combo box: areas 3 and 5 end up hidden in VsArea(1), while
    // the other two grids keep their own choices.
    field<QPushButton>(QStringLiteral("pbAllNonAreaUpHp"))->click();
    // A new area and a deleted one, then back to the display tab.
    select(QStringLiteral("AREA"));
    // Adding 6 and deleting 7 changes what stands in each row, so choices kept by row instead of
    // by number would land on the wrong area.
    enter(QStringLiteral("6"), QStringLiteral("中央"));
    field<VbTextBox>(QStringLiteral("TxAreaNo"))->setText(QStringLiteral("7"));
    answers = {MsgBox::vbYes};
    field<QPushButton>(QStringLiteral("pbDelete"))->click();
    // Changed behind the window's back: the new area has no unsaved choice, so the grid has to
    // take this flag from the table.
    db.execute(QStringLiteral("UPDATE エリアマスタ SET HP表示P=False WHERE エリア番号=6"));
    select(QStringLiteral("HP_APPEAR"));
    const auto column = [](FlexGrid* g, const QString& key) {
        QStringList out;
        // Starts at 1 to leave out the header row.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(key));
        return out.join(u',');
    };
    EXPECT_EQ(column(grid0, QStringLiteral("番号")), u"3,5,6");
    // Area 5 keeps the unsaved click, and area 6 comes in as stored.
    EXPECT_EQ(column(grid0, QStringLiteral("HP表示")), u"表示,非表示,表示");
    EXPECT_EQ(column(field<FlexGrid>(QStringLiteral("VsArea(1)")), QStringLiteral("HP表示")),
              u"非表示,非表示,表示");
    EXPECT_EQ(column(field<FlexGrid>(QStringLiteral("VsArea(2)")), QStringLiteral("HP表示")),
              u"表示,表示,非表示");
    ok();
    ASSERT_TRUE(settings.isNull());
    // Each flag comes from its own grid, in the order 0, 1, 2. Area 5 is hidden in the first two
    // and shown in the third, giving 001; area 6 is hidden only in the third, giving 110.
    EXPECT_EQ(areas(), (QStringList{QStringLiteral("3:東:101:0"), QStringLiteral("5:西:001:1"),
                                    QStringLiteral("6:中央:110:2")}));
}

// The worker test below reads the same variable by a literal name, so both have to be changed
// together.
const QString kWorkerVariable = QStringLiteral("INFOHP_AREA_WORKER");

TEST_F(InfoHpAreas, TwoProcessesPutBackTheirOwnCopies) {
    addArea(1, QStringLiteral("駅前"));
    openOn(QStringLiteral("AREA"));
    // Registered after this window took its copy, so that copy holds area 1 alone, while the
    // worker's copy will hold 1 and 2.
    enter(QStringLiteral("2"), QStringLiteral("北口"));
    // Another process opens its window now, registers area 3 and cancels.
    const QStringList outputs{folder.path(QStringLiteral("worker.txt"))};
    // The filter starts only the worker test in the new process.
    const auto workers =
        ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("InfoHpAreaWorker.*"));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    // The worker saw area 3 beside the two of this process before it cancelled.
    EXPECT_EQ(lines, QStringList{QStringLiteral("1,2,3")});
    // The worker's Cancel put back its own copy, 1 and 2. Had both processes shared one copy, area
    // 2 would be gone here or would stay after the Cancel below.
    EXPECT_EQ(rows(QStringLiteral("SELECT エリア番号 FROM エリアマスタ ORDER BY エリア番号")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    field<QPushButton>(QStringLiteral("pbCan"))->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT エリア番号 FROM エリアマスタ ORDER BY エリア番号")),
              QStringList{QStringLiteral("1")});
}

// Runs only as the worker of the test above, in its data folder.
TEST(InfoHpAreaWorker, RegistersAndCancels) {
    const QString out = qEnvironmentVariable("INFOHP_AREA_WORKER");
    // In an ordinary run the variable is not set, so the test is skipped.
    if (out.isEmpty())
        GTEST_SKIP();
    // No user sits at the worker, so any question is answered with Yes at once.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    HpGeneralSetting.AreaList = 1;
    QPointer<fInfoHp> w = new fInfoHp();
    // The window is loaded, and its copy taken, before the worker reports to waitForStart(); the
    // edits come after it.
    w->Form_Load();
    ProcessRace::waitForStart(out);
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("ssSys"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->property("key").toString() == u"AREA")
            tabs->setCurrentIndex(i);
    w->findChild<VbTextBox*>(QStringLiteral("TxAreaNo"))->setText(QStringLiteral("3"));
    w->findChild<VbTextBox*>(QStringLiteral("TxAreaNm"))->setText(QStringLiteral("南口"));
    w->pbEntry_Click();
    // Reads through a connection of its own, so it sees what was stored and not what the window
    // shows. It has to read before the Cancel below, which takes area 3 out again.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString seen =
        queryRows(db, QStringLiteral("SELECT エリア番号 FROM エリアマスタ ORDER BY エリア番号")).join(u',');
    w->pbCan_Click();
    // Destroys the cancelled window here, as no event loop runs in the worker to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mShellKt::CloseObjects(db);
    MsgBox::setHandler({});
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written only after the Cancel, as one line such as "1,2,3", which the waiting test compares.
    f.write((seen + u'\n').toUtf8());
}

} // namespace
} // namespace HpWinTest
