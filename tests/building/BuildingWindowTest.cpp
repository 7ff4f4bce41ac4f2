// The building register as a user meets it: opening from the main menu and from the
// property register, its settings, modes, kind layout, panel sizes, keys, field
// checks, the member work table with its count panel, and closing back to the owner.

#include <optional>
#include <QScrollArea>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>
#include <QKeyEvent>
#include <QTest>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/config/CurrentProperty.h"
#include "core/config/SettingsPaths.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "BuildingFixture.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "shell/startup/Installation.h"
#include "platform/db/SchemaRegistry.h"
#include "support/ProcessRace.h"
#include "platform/db/TableDef.h"
#include "property/search/IEstSrchOwner.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_masters.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"

namespace {

// An owner that records what the building window hands back when it closes.
class FakeOwner : public QWidget, public IEstSrchOwner {
public:
    // A forced search is recorded with "force:" in front of its SQL and a plain one without it, so
    // a single string comparison checks both the query and the flag.
    void DBQuery_Search(const QString& sql, bool force) override { calls << (force ? u"force:"_qs : u""_qs) + sql; }
    // The class change goes into the same list as the searches, so the tests can also check which
    // of the two calls came first.
    void DBQuery_Change(int group) override { calls << u"change:"_qs + QString::number(group); }
    // The window asks for this group when it closes after a kind change and hands the same number
    // back through DBQuery_Change. A test sets the field to choose the answer.
    int ClassFilterGroup() const override { return group; }
    QStringList calls;
    int group = 0;
};

// Gives the member work table as one string per row: number, selected flag and removed flag, such
// as "501|0|0". Sorting by number keeps the comparison independent of the order in which members
// were added.
QStringList workRows(ldb::Database& db, const QString& table) {
    return queryRows(db, u"SELECT 物件No, 選択フラグ, 削除フラグ FROM ["_qs + table + u"] ORDER BY 物件No"_qs);
}

} // namespace

TEST_F(BuildingTest, FromTheMainMenuOpensAnEmptyResidentialWindowWithEveryControl) {
    fMainMnu menu;
    FeatureWindows::registerAll();
    menu.show();
    // The menu stands at kind 2 while the window must still open with kind 0, so the window is
    // shown not to take its kind from the menu. The way back is different: closing with kind 1
    // sets the menu to 1.
    menu.setSyubetu(2);
    menu.ButtonClick(u"pbTouMast"_qs);
    w = fTouMast::instance(false);
    // Every later line uses w, so the test has to stop here if the menu button opened no window.
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(w->windowTitle(), u"棟マスタ - 本店"_qs);
    EXPECT_EQ(w->Syubetu, 0);
    EXPECT_EQ(w->TouEditMode, 0);
    EXPECT_EQ(combo(u"cmbSyubetu"_qs)->text(), u"居住用"_qs);
    const QStringList names = {
        u"frTou(0)"_qs, u"frTou(1)"_qs, u"rbnSelect(0)"_qs, u"rbnSelect(1)"_qs, u"VSViewPort1"_qs, u"Shape1"_qs,
        u"txtTouNo"_qs, u"txtTouCode"_qs, u"cmbSyubetu"_qs, u"cobRank"_qs, u"txtBukkenName"_qs, u"txtFuri"_qs,
        u"txtYubin"_qs, u"pbYubin"_qs, u"txtAddress1"_qs, u"txtAddress2"_qs, u"cobHeyaType"_qs, u"cobKouzou"_qs,
        u"cobKaidate"_qs, u"txtTouKosuu"_qs, u"txtTrain(2)"_qs, u"txtStation(2)"_qs, u"lab沿線"_qs, u"lab駅名"_qs,
        u"txtBus(2)"_qs, u"txtWalk(2)"_qs, u"txtDistance(2)"_qs, u"cobBusStpSyu"_qs, u"cobBusStpNm"_qs, u"cobBusStp"_qs,
        u"txtBusStpTm"_qs, u"txtBusStpDs"_qs, u"cobTikuY"_qs, u"cobTikuM"_qs, u"cobChusya"_qs, u"cobKeiyakuKikan"_qs,
        u"cmbKoushinryo"_qs, u"cobKoushin"_qs, u"cobHoken"_qs, u"txtHokenryo"_qs, u"cobKikan"_qs, u"cobGakku(1)"_qs,
        u"txtGakkuKyori(1)"_qs, u"cobTorihiki"_qs, u"cmbHosho"_qs, u"cmbHoshoName"_qs, u"txtHoshoCharge"_qs,
        u"txtBikou"_qs, u"txtWeb"_qs, u"txtWeb2"_qs, u"txtMemo"_qs, u"pbCustom(30)"_qs, u"pbTagCall(1)"_qs,
        u"txtChinryo(1)"_qs, u"txtKanrihi(1)"_qs, u"txtParking(1)"_qs, u"txtMenSeki(1)"_qs, u"lblMensekiTubo(0)"_qs, u"lblMensekiTubo(1)"_qs,
        u"txtMadori(1)"_qs, u"txtTuboChinryo(1)"_qs, u"picGazou(8)"_qs, u"spHP(8)"_qs, u"chkButtonImage"_qs,
        u"rbnHpUp"_qs, u"VSFlexGrid2"_qs, u"txtSearch"_qs, u"labSearch"_qs, u"pbSearchName"_qs, u"pnTouCount"_qs,
        u"pbTouCreate"_qs, u"pbInitialize(0)"_qs, u"VSFlexGrid1"_qs, u"txtBukkenNo"_qs, u"pbBukkenAdd"_qs,
        u"pbBukkenOut"_qs, u"pbSearch"_qs, u"pbOperation"_qs, u"pbChooser"_qs, u"pnCount"_qs, u"RbnAllSend"_qs,
        u"rbnChange(2)"_qs, u"pbInitialize(1)"_qs, u"pbOperator(5)"_qs, u"mnu_Save"_qs, u"mnu_NotReflect"_qs,
        u"mnu_Reflect"_qs, u"SSSplitter1"_qs, u"main"_qs, u"footer"_qs, u"frButton(1)"_qs, u"pbSizeButton(2)"_qs,
        u"rbnSizeLock"_qs, u"StBar"_qs, u"COUNT"_qs, u"HPCOUNT"_qs, u"mnu_TouAlign"_qs, u"mnu_TouBukkenAlign"_qs,
        u"ssToolBar"_qs, u"ID_PopupMenu"_qs, u"txtOFWeb2"_qs, u"lvwHosho"_qs, u"cmbDropDown"_qs, u"tmrThread"_qs,
        u"tmrInterval"_qs, u"frmResizeButton"_qs, u"frmBuuknlistClear"_qs, u"txtDmyFocus(8)"_qs, u"SSPanel1"_qs,
        u"SSPanel2"_qs};
    // The search is by object name, at any depth and for QObject instead of QWidget, so timers and
    // menu entries are found as well as visible controls. Renaming a control therefore breaks this
    // check, and the message gives the name that was not found.
    for (const QString& name : names)
        EXPECT_NE(w->findChild<QObject*>(name), nullptr) << name.toStdString();
    // A control of an indexed group can be asked for by name and number, as here, or by the full
    // object name, such as "pbOperator(2)".
    EXPECT_EQ(w->ctl<QPushButton>(u"pbOperator"_qs, 4)->text(), u" 閉じる"_qs);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbOperator"_qs, 4)->toolTip(), u"画面を閉じます。"_qs);

    // closing gives the menu the window's kind and brings it back
    w->Syubetu = 1;
    // The kind is changed on the window just before closing, so that the 1 found in the menu
    // afterwards can only have come from the close and not from the 2 set at the start.
    closeWindow();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.Syubetu(), 1);
}

TEST_F(BuildingTest, AKindOutsideTheThreeIsReportedAndShownAsResidential) {
    fTouMast* t = fTouMast::instance(true);
    // The kind goes in before SubLoad because SubLoad is what checks it: 5 is reported and
    // replaced by 0, and the combo then stands on its first entry.
    t->Syubetu = 5;
    qint64 bukken = 0, tou = 0;
    t->SubLoad(nullptr, bukken, tou, 0, QString());
    w = t;
    // Each recorded message is its text, a bar and the title of the box. Comparing the whole list
    // also proves that no second message appeared.
    EXPECT_EQ(boxes, QStringList{u"種別データが異常です。『居住用』で表示します。|棟マスタ"_qs});
    EXPECT_EQ(w->Syubetu, 0);
    EXPECT_EQ(combo(u"cmbSyubetu"_qs)->listIndex(), 0);
}

TEST_F(BuildingTest, OpeningReadsTheMasterListsFromTheDatabase) {
    // the lists in memory are those of before the line was added
    mShellKt::LoadMasterData(db);
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (30, '南北線', 0)"_qs);
    db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (30, 301, '王子', 0)"_qs);
    // The cache still lacks the new line at this point. Without this check the test could pass on
    // a list that was already complete before the window opened.
    ASSERT_TRUE(ConfigSetting.Ensen.isEmpty());
    open();
    ASSERT_EQ(ConfigSetting.Ensen.size(), 1);
    EXPECT_EQ(ConfigSetting.Ensen[0].Name, u"南北線"_qs);
    ASSERT_EQ(ConfigSetting.Ensen[0].Stations.size(), 1);
    EXPECT_EQ(ConfigSetting.Ensen[0].Stations[0].No, 301);
    // findText gives -1 for a text that is not in the list, so the check covers the combo as well
    // as the cache behind it.
    EXPECT_NE(combo(u"cobTrain"_qs)->findText(u"南北線"_qs), -1) << "the line list of the window";
}

TEST_F(BuildingTest, OpeningOnABuildingSelectsThePropertyAndLeavesTheCallersNumbersZero) {
    fTouMast* t = fTouMast::instance(true);
    // SubLoad takes both numbers by reference and sets them to 0 once it has used them, so a
    // caller that still needs them must keep copies.
    qint64 bukken = 502, tou = 7;
    t->SubLoad(nullptr, bukken, tou, 0, QString());
    w = t;
    EXPECT_EQ(bukken, 0);
    EXPECT_EQ(tou, 0);
    EXPECT_EQ(w->TouEditMode, 1);
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"7"_qs);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"青山ハイツ"_qs);
    FlexGrid* g = w->memberGrid();
    // Rows() counts the header as row 0, so two members make three rows. Member 503 belongs to the
    // building too, but it lies in T_不要物件 and the opening filter leaves it out.
    ASSERT_EQ(g->Rows(), 3); // 501, 502 of T_取扱物件 with the 通常 filter
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex(u"物件番号"_qs)), u"502"_qs);
    EXPECT_TRUE(w->ctl(u"pbOperator(2)"_qs)->isEnabled());

    // mode 1 with a property: offered for the loaded building, the caret in its box
    delete w;
    w = fTouMast::instance(true);
    // The number has to be given again because the first SubLoad set the variable to 0.
    bukken = 601;
    tou = 0;
    w->SubLoad(nullptr, bukken, tou, 1, QString());
    EXPECT_EQ(w->FormTag, u"Bukken_EditAdd"_qs);
    EXPECT_EQ(box(u"txtBukkenNo"_qs)->text(), u"601"_qs);
    EXPECT_TRUE(w->BukkenNoFocusPending);
    EXPECT_TRUE(w->KeyLookupOpen);
}

TEST_F(BuildingTest, ThePageRibbonsShowTheChosenPageAndTheFirstSwitchTakesTheNewBuildingsProperty) {
    // Opened for a new building of property 601: the first switch puts the caret after
    // its number, a later one goes to the page's own field.
    fTouMast* t = fTouMast::instance(true);
    qint64 bukken = 601, tou = 0;
    t->SubLoad(nullptr, bukken, tou, 0, QString());
    w = t;
    w->show();
    w->activateWindow();
    // The focus checks below depend on this: QApplication::focusWidget() gives null while no
    // window of the program is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->FormTag, u"Bukken_NewAdd"_qs);
    auto* number = box(u"txtBukkenNo"_qs);
    ASSERT_EQ(number->text(), u"601"_qs);
    w->ctl<QToolButton>(u"rbnSelect"_qs, 1)->click();
    // The first switch uses up the tag. With the tag empty, the later switch to the same page
    // follows the ordinary rule and goes to the page's own field.
    EXPECT_EQ(w->FormTag, QString());
    EXPECT_EQ(QApplication::focusWidget(), number);
    // The caret stands behind the last digit: "601" has three characters, so its position is 3.
    EXPECT_EQ(number->cursorPosition(), 3);
    w->ctl<QToolButton>(u"rbnSelect"_qs, 0)->click();
    EXPECT_NE(QApplication::focusWidget(), number);
    w->ctl<QToolButton>(u"rbnSelect"_qs, 1)->click();
    const struct {
        int ribbon;
        QColor fore;
    } ribbons[] = {{0, QColor(0, 0, 0)}, {1, QColor(0, 0, 255)}};
    // The last click chose the second page, so its ribbon has blue text and the other one black.
    // The colours follow the chosen page and not the order of the clicks.
    for (const auto& r : ribbons)
        EXPECT_EQ(w->ctl<QToolButton>(u"rbnSelect"_qs, r.ribbon)->palette().color(QPalette::ButtonText), r.fore) << r.ribbon;
}

// Each round writes the settings, opens the window, looks at what it took over, closes it and
// reads the files again. The settings under test must be in the files before open(), because that
// is when the window reads them.
TEST_F(BuildingTest, SettingsAreReadAtOpeningAndWrittenBackAtClosing) {
    const QString dat = SettingsPaths::sysDatFile(), cfg = SettingsPaths::sysCfgFile();
    struct Case {
        QString stored, read;
    };
    // The short words are lengthened on reading: 専任 becomes 専任媒介 and 一般 becomes 一般媒介. A word that
    // is already long, another word such as 代理 and an empty entry pass unchanged.
    for (const Case& c : {Case{u"専任"_qs, u"専任媒介"_qs}, Case{u"一般"_qs, u"一般媒介"_qs},
                          Case{u"一般媒介"_qs, u"一般媒介"_qs}, Case{u"代理"_qs, u"代理"_qs}, Case{u""_qs, u""_qs}}) {
        writeSetting(dat, u"TouUnit"_qs, u"Torihiki"_qs, c.stored);
        open();
        EXPECT_EQ(w->UnitTorihiki, c.read) << c.stored.toStdString();
        EXPECT_EQ(combo(u"cobTorihiki"_qs)->text(), c.read) << c.stored.toStdString();
        closeWindow();
        // Closing writes the lengthened word, so a file that held 専任 holds 専任媒介 afterwards and the
        // next opening has nothing left to convert.
        EXPECT_EQ(readSetting(dat, u"TouUnit"_qs, u"Torihiki"_qs), c.read);
    }

    // the pin keeps the panel as it is; closing writes it and the sort keys
    writeSetting(dat, u"Panel-62"_qs, u"Pin"_qs, u"1"_qs);
    writeSetting(dat, u"Panel-62"_qs, u"Height"_qs, u"3000"_qs);
    TouBukkenSort[0] = {QString(), u"DESC"_qs, u"物件名"_qs}; // the member order kept for kind 0
    open();
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnSizeLock"_qs)->isChecked());
    // The stored height is kept as the Tag of the first size button even while the pin holds the
    // panel, so it is not lost while the buttons do nothing.
    EXPECT_EQ(w->ctl(u"pbSizeButton(0)"_qs)->property("Tag").toString(), u"3000"_qs);
    const QList<int> before = w->splitter()->sizes();
    // With the pin set, none of the three size buttons may move the splitter or change PanelState.
    for (int i = 0; i < 3; ++i) {
        w->ctl<QPushButton>(u"pbSizeButton"_qs, i)->click();
        EXPECT_EQ(w->splitter()->sizes(), before) << i;
        EXPECT_EQ(w->PanelState, QString()) << i;
    }
    // This order is set while the window is open, the member order above before it opened. Both
    // must reach the file at closing. The index is the kind, and it becomes the digit at the end
    // of the key, as in TouSortItem1.
    TouSort[1] = {QString(), u"DESC"_qs, u"棟物件名"_qs};
    closeWindow();
    EXPECT_EQ(readSetting(dat, u"Panel-62"_qs, u"Pin"_qs), u"1"_qs);
    EXPECT_EQ(readSetting(cfg, u"Option"_qs, u"TouSortItem1"_qs), u"棟物件名"_qs);
    EXPECT_EQ(readSetting(cfg, u"Option"_qs, u"TouSortMode1"_qs), u"DESC"_qs);
    EXPECT_EQ(readSetting(cfg, u"Option"_qs, u"TouBukkenSortItem0"_qs), u"物件名"_qs);
    EXPECT_EQ(readSetting(cfg, u"Option"_qs, u"TouBukkenSortMode0"_qs), u"DESC"_qs);
    EXPECT_EQ(readSetting(cfg, u"Option"_qs, u"TouDispImageMode"_qs), u"0"_qs);

    // Height only while the panel has its normal size
    writeSetting(dat, u"Panel-62"_qs, u"Pin"_qs, u"0"_qs);
    writeSetting(dat, u"Panel-62"_qs, u"Height"_qs, u"1234"_qs);
    open();
    // After this button PanelState is "1" and no longer the empty normal state, so closing leaves
    // the stored 1234 alone. Writing the small height instead would make the next opening start
    // with a shrunken panel.
    w->pbSizeButton_Click(1);
    EXPECT_EQ(w->PanelState, u"1"_qs);
    closeWindow();
    EXPECT_EQ(readSetting(dat, u"Panel-62"_qs, u"Height"_qs), u"1234"_qs);
    EXPECT_EQ(readSetting(dat, u"Panel-62"_qs, u"Pin"_qs), u"0"_qs);
    open();
    w->pbSizeButton_Click(0);
    EXPECT_EQ(w->PanelState, QString());
    // The height is read before closing, since the window cannot be asked for it afterwards.
    const int normal = w->footerHeight();
    closeWindow();
    // The panel was at its normal size this time, so closing replaces the stored 1234 with the
    // height it really had.
    EXPECT_EQ(readSetting(dat, u"Panel-62"_qs, u"Height"_qs), QString::number(normal));

    // window entry 62: a minimised window opens normal, a negative left at 0
    WindowStateTable[62] = {-100, 50, 15000, 11000, 1};
    open();
    EXPECT_FALSE(w->windowState() & Qt::WindowMinimized);
    EXPECT_GE(w->pos().x(), 0);
    closeWindow();
    // The entry was minimised (State 1) before opening. Closing writes the state the window really
    // had, so the table now holds 0.
    EXPECT_EQ(WindowStateTable[62].State, 0);
}

TEST_F(BuildingTest, EditWithoutABuildingOpensOnlyTheKeyBoxesAndNewClearsEverything) {
    // The parking preset is stored before opening. The new mode has to put it back into the combo
    // after emptying the fields, so "cleared" does not mean that every field is blank.
    writeSetting(SettingsPaths::sysDatFile(), u"TouUnit"_qs, u"Chusya"_qs, u"有"_qs);
    open();
    // The address is typed before the mode changes, so that the empty box after the new button
    // proves a real clearing.
    box(u"txtAddress1"_qs)->setText(u"港区"_qs);
    w->ctl<QPushButton>(u"pbOperator"_qs, 1)->click();
    QStringList enabled;
    // Collects what the user can type into. The text box inside a combo is passed over because the
    // combo is listed itself in the next loop. Locked boxes, the focus holders of the photo slots
    // and boxes without a name are left out as well.
    for (VbTextBox* b : w->findChildren<VbTextBox*>())
        if (qobject_cast<VbComboBox*>(b->parentWidget()) == nullptr && b->isEnabled() && !b->locked()
            && !b->objectName().startsWith(u"txtDmyFocus") && !b->objectName().isEmpty())
            enabled << b->objectName();
    for (VbComboBox* c : w->findChildren<VbComboBox*>())
        if (c->isEnabled())
            enabled << c->objectName();
    // findChildren gives the controls in the order of the widget tree, so sorting keeps the
    // expected list independent of the layout.
    enabled.sort();
    // (the value range boxes are read-only in every mode)
    EXPECT_EQ(enabled.join(u' ').toStdString(), "txtBukkenName txtFuri txtTouCode txtTouNo");
    EXPECT_TRUE(w->KeyLookupOpen);
    EXPECT_EQ(w->PanelState, u"2"_qs);
    // Three of the operator buttons stay off because no building has been read yet. One of them,
    // number 2, saves, and it comes on again in the new mode below.
    for (int i : {2, 3, 5})
        EXPECT_FALSE(w->ctl(u"pbOperator"_qs, i)->isEnabled()) << i;
    EXPECT_EQ(w->TouEditModePrev, 1);

    // The publish buttons of photo slots 4 to 8 are all released first, so that finding them
    // pressed afterwards proves that the new mode pressed them.
    for (int i = 4; i <= 8; ++i)
        w->ctl<QToolButton>(u"spHP"_qs, i)->setChecked(false);
    w->ctl<QPushButton>(u"pbOperator"_qs, 0)->click();
    EXPECT_EQ(box(u"txtAddress1"_qs)->text(), QString());
    EXPECT_EQ(combo(u"cobChusya"_qs)->text(), u"有"_qs);
    for (int i = 4; i <= 8; ++i)
        EXPECT_TRUE(w->ctl<QToolButton>(u"spHP"_qs, i)->isChecked()) << i;
    EXPECT_TRUE(box(u"txtAddress1"_qs)->isEnabled());
    // The building number is closed to typing in the new mode, while in the edit mode above it is
    // one of the four open key boxes.
    EXPECT_FALSE(box(u"txtTouNo"_qs)->isEnabled());
    EXPECT_FALSE(w->KeyLookupOpen);
    // After clearing, no building counts as read, and the flag stands for that state as well as
    // for a failed read.
    EXPECT_TRUE(w->TouReadFailed);
    EXPECT_EQ(w->TouEditModePrev, 0);
    EXPECT_EQ(w->PanelState, u"1"_qs);
    EXPECT_TRUE(w->ctl(u"pbOperator(2)"_qs)->isEnabled());
}

TEST_F(BuildingTest, EachKindHasItsFramesCaptionsCreationButtonAndSelectionLists) {
    // list 6/7 residential, 17 business, 22/23 parking: 1, 2, 3 entries each (plus the empty item)
    const std::pair<int, int> lists[] = {{6, 1}, {7, 1}, {17, 2}, {22, 3}, {23, 3}};
    int no = 1;
    // The entry number runs on through all the lists, so it stays unique across them. The display
    // position starts again at 0 in each list.
    for (const auto& [list, count] : lists)
        for (int i = 0; i < count; ++i, ++no)
            db.execute(u"INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"_qs,
                       {list, no, QStringLiteral("項目%1").arg(no), i});
    // The entries are inserted before this line because the window reads the master lists as it
    // opens.
    open();
    struct Case {
        int kind;
        bool madori, controls1, nengetsu, parking, tubo, gakku, create;
        QString kosuu, kanrihi, kouzou;
        int heyaItems, kouzouItems;
    };
    // The item counts include the empty entry: business has two room types and so 3 items, parking
    // has three of each and so 4. Kind 5 is none of the known kinds. KindLayoutSet does not
    // correct it: it hides the optional frames, turns creation off and fills both lists with as
    // many items as for parking.
    const Case cases[] = {
        {0, true, true, true, true, false, true, true, u"総戸数"_qs, u"共益費"_qs, u"建物構造"_qs, 2, 2},
        {1, false, true, true, true, true, false, true, u"総戸数"_qs, u"管理費"_qs, u"建物構造"_qs, 3, 2},
        {2, false, false, false, false, true, true, false, u"総区画数"_qs, u"管理費"_qs, u"構造"_qs, 4, 4},
        {5, false, false, false, false, false, false, false, u"総戸数"_qs, u"管理費"_qs, u"構造"_qs, 4, 4},
    };
    w->show();
    QApplication::processEvents();
    // The unit count's box stays where it is: the parking caption ends where the other ends.
    QWidget* units = w->ctl(u"txtTouKosuu"_qs);
    auto* unitsCaption = w->ctl<QLabel>(u"lbl総戸数"_qs);
    // Both positions are empty until the first round has stored them. value_or then compares the
    // first round with itself and each later round with the one before it.
    std::optional<QPoint> unitsAt;
    std::optional<int> captionEnd;
    for (const Case& c : cases) {
        w->Syubetu = c.kind;
        w->KindLayoutSet();
        // The layout moves its widgets only when its posted events are handled, so positions read
        // without this step could still be those of the previous kind.
        QApplication::processEvents();
        const std::string k = std::to_string(c.kind);
        const QPoint at = units->mapTo(w, QPoint());
        const int end = unitsCaption->mapTo(w, QPoint(unitsCaption->width(), 0)).x();
        EXPECT_EQ(at, unitsAt.value_or(at)) << k;
        EXPECT_EQ(end, captionEnd.value_or(end)) << k;
        EXPECT_TRUE(unitsCaption->alignment() & Qt::AlignRight) << k;
        // The caption must have room for its whole text, because a fixed right edge would
        // otherwise be reached by cutting the longer 総区画数.
        EXPECT_GE(unitsCaption->contentsRect().width(), unitsCaption->fontMetrics().horizontalAdvance(c.kosuu)) << k;
        unitsAt = at;
        captionEnd = end;
        // isHidden() tells whether the control itself was hidden. isVisible() would also be false
        // for a field that merely lies on a page not being shown, and would make the check depend
        // on the chosen page.
        EXPECT_EQ(!w->ctl(u"frMadori"_qs)->isHidden(), c.madori) << k;
        EXPECT_EQ(!w->ctl(u"frControls(1)"_qs)->isHidden(), c.controls1) << k;
        EXPECT_EQ(!w->ctl(u"frNengetsu"_qs)->isHidden(), c.nengetsu) << k;
        EXPECT_EQ(!w->ctl(u"frParking"_qs)->isHidden(), c.parking) << k;
        EXPECT_EQ(!w->ctl(u"frTuboChinryo"_qs)->isHidden(), c.tubo) << k;
        EXPECT_EQ(!w->ctl(u"cobGakku(0)"_qs)->isHidden(), c.gakku) << k;
        EXPECT_EQ(!w->ctl(u"lab棟(38)"_qs)->isHidden(), c.gakku) << k;
        EXPECT_FALSE(w->ctl(u"frKanrihi"_qs)->isHidden()) << k;
        EXPECT_EQ(w->ctl(u"pbTouCreate"_qs)->isEnabled(), c.create) << k;
        EXPECT_EQ(w->ctl<QLabel>(u"lbl総戸数"_qs)->text(), c.kosuu) << k;
        EXPECT_EQ(w->ctl<QLabel>(u"lbl管理_共益費"_qs)->text(), c.kanrihi) << k;
        EXPECT_EQ(w->ctl<QPushButton>(u"pbCustom(2)"_qs)->text(), c.kouzou) << k;
        EXPECT_EQ(combo(u"cobHeyaType"_qs)->listCount(), c.heyaItems) << k;
        EXPECT_EQ(combo(u"cobKouzou"_qs)->listCount(), c.kouzouItems) << k;
    }

    // the building list of a kind, its row colour and hidden kind column
    w->Syubetu = 1;
    w->TouListQuery();
    FlexGrid* g = w->buildingGrid();
    // One building of this kind and the header make two rows. The count label below leaves the
    // header out and says 1件.
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"棟物件名"_qs)), u"赤坂ビル"_qs);
    EXPECT_TRUE(g->ColHidden(g->ColIndex(u"種別"_qs)));
    EXPECT_EQ(w->ctl<QLabel>(u"pnTouCount"_qs)->text(), u"1件"_qs);
}

// The list holds an empty entry and then fifty years, newest first: entry 1 is 2036 and entry 50
// is 1987. Each entry joins the era year and the western year, so 2020 is R02 (2020 - 2018) and
// 1987 is S62 (1987 - 1925).
TEST_F(BuildingTest, BuildYearListReadsEveryYearThroughTheEraTable) {
    open();
    VbComboBox* years = combo(u"cobTikuY"_qs);
    ASSERT_EQ(years->listCount(), 51);
    EXPECT_EQ(years->list(0), QString());
    EXPECT_EQ(years->list(1), u"R18  | 2036"_qs);
    QStringList all;
    for (int i = 0; i < years->listCount(); ++i)
        all << years->list(i);
    EXPECT_TRUE(all.contains(u"R02  | 2020"_qs));
    EXPECT_TRUE(all.contains(u"H31  | 2019"_qs)); // 10 January 2019 is still Heisei
    EXPECT_EQ(years->list(50), u"S62  | 1987"_qs);
}

// Each case gives the two texts, whether messages may appear, the answer to a question, and then
// the result, the texts left in the boxes and the message expected. A result of true means that
// the save must stop.
TEST_F(BuildingTest, YearAndMonthBuiltPassOnlyAsADateOrAnOpenMonth) {
    open();
    struct Case {
        QString y, m;
        bool showMessages;
        int answer;
        bool stops;
        QString yAfter, mAfter, box;
    };
    const QString bad = u"築年月が日付として認められません\n正しい築年月を指定してください|物件情報登録"_qs;
    const QString question = u"築年月が全て入力されていません。\n築年月を登録できませんがよろしいですか？|物件情報登録"_qs;
    // A year without a month is accepted and its month becomes "00". H10/13 is no date and stops
    // the save even when quiet, only without the message. A month without a year is dropped after
    // Yes or when quiet, while No stops the save and leaves "05" in its box.
    const Case cases[] = {
        {u""_qs, u""_qs, true, 0, false, u""_qs, u""_qs, u""_qs},
        {u"H10"_qs, u""_qs, true, 0, false, u"H10"_qs, u"00"_qs, u""_qs},
        {u"H10"_qs, u"00"_qs, true, 0, false, u"H10"_qs, u"00"_qs, u""_qs},
        {u"H10"_qs, u"05"_qs, true, 0, false, u"H10"_qs, u"05"_qs, u""_qs},
        {u"R02"_qs, u"04"_qs, true, 0, false, u"R02"_qs, u"04"_qs, u""_qs},
        {u"H10"_qs, u"13"_qs, true, 0, true, u"H10"_qs, u"13"_qs, bad},
        {u"H10"_qs, u"13"_qs, false, 0, true, u"H10"_qs, u"13"_qs, u""_qs},
        {u""_qs, u"05"_qs, true, MsgBox::vbYes, false, u""_qs, u""_qs, question},
        {u""_qs, u"05"_qs, true, MsgBox::vbNo, true, u""_qs, u"05"_qs, question},
        {u""_qs, u"05"_qs, false, 0, false, u""_qs, u""_qs, u""_qs},
    };
    for (const Case& c : cases) {
        const std::string label = (c.y + u'/' + c.m + (c.showMessages ? u" shown"_qs : u" quiet"_qs)).toStdString();
        combo(u"cobTikuY"_qs)->setText(c.y);
        combo(u"cobTikuM"_qs)->setText(c.m);
        boxes.clear();
        answers.clear();
        // An answer is queued only where a question is expected; 0 marks the cases without one.
        if (c.answer != 0)
            answers << c.answer;
        // The check may rewrite the combos as it runs, so the texts are compared after the call
        // and not before it.
        EXPECT_EQ(w->CheckTikuYM(c.showMessages), c.stops) << label;
        EXPECT_EQ(combo(u"cobTikuY"_qs)->text(), c.yAfter) << label;
        EXPECT_EQ(combo(u"cobTikuM"_qs)->text(), c.mAfter) << label;
        EXPECT_EQ(boxes.join(u'/'), c.box) << label;
    }
}

TEST_F(BuildingTest, InputCountsOnlyInFieldsTheSaveCarriesIntoTheMembers) {
    open();
    w->FieldsClear();
    // These two combos can hold presets from the settings, which would count as input, so they are
    // emptied by hand to start from nothing.
    combo(u"cobChusya"_qs)->setText(QString());
    combo(u"cobTorihiki"_qs)->setText(QString());
    EXPECT_FALSE(w->HasTouInput());
    // These five boxes belong to the building alone and are not carried into its members, so
    // filling them must not count as input.
    for (const QString& name : {u"txtTouNo"_qs, u"txtTouCode"_qs, u"txtMemo"_qs, u"txtBikou"_qs, u"txtWeb2"_qs})
        box(name)->setText(u"123"_qs);
    box(u"txtAddress2"_qs)->setText(u"   "_qs);
    EXPECT_FALSE(w->HasTouInput());
    // One choice in a carried combo is enough for input. It is taken back to the empty first entry
    // afterwards, so that the next field is tested on its own.
    combo(u"cmbHosho"_qs)->setListIndex(combo(u"cmbHosho"_qs)->findText(u"可"_qs));
    EXPECT_TRUE(w->HasTouInput());
    combo(u"cmbHosho"_qs)->setListIndex(0);
    w->Gakku1Visible(false); // a hidden field still counts
    box(u"txtGakkuKyori(0)"_qs)->setText(u"300"_qs);
    EXPECT_TRUE(w->HasTouInput());
    box(u"txtGakkuKyori(0)"_qs)->setText(QString());
    // only half-width blanks are trimmed: a full-width blank or a line break is input
    for (const QString& text : {u"\u3000"_qs, u"\r\n"_qs}) {
        box(u"txtAddress2"_qs)->setText(text);
        EXPECT_TRUE(w->HasTouInput()) << text.toStdString();
    }
}

// The work table's name is a fixed prefix, the user name and six digits. The name "a" is also the
// beginning of "ab", so clearing out this user's old tables must not compare by prefix alone:
// a095959 has to go and ab095959 has to stay.
TEST_F(BuildingTest, MemberWorkTableIsThisProcessesTempTableAndTheCountPanelCountsItsMembers) {
    AppEnv::setUserName(u"a"_qs);
    // a table of user "ab" and one left by this user earlier, on this handle
    ldb::SchemaRegistry::instance().ensureTemp(db, u"棟マスタワーク_"_qs, u"棟マスタワーク_ab095959"_qs);
    ldb::SchemaRegistry::instance().ensureTemp(db, u"棟マスタワーク_"_qs, u"棟マスタワーク_a095959"_qs);
    fTouMast* t = fTouMast::instance(true);
    t->Syubetu = 0;
    qint64 bukken = 0, tou = 7;
    t->SubLoad(nullptr, bukken, tou, 0, QString());
    w = t;
    EXPECT_EQ(w->WorkTableName, u"棟マスタワーク_a100000"_qs);
    const QStringList temps = db.tempTableNames();
    EXPECT_TRUE(temps.contains(w->WorkTableName));
    EXPECT_TRUE(temps.contains(u"棟マスタワーク_ab095959"_qs));
    EXPECT_FALSE(temps.contains(u"棟マスタワーク_a095959"_qs));
    // The table must be a temporary one: it must not be among the ordinary table definitions,
    // where it would remain in the shared database.
    for (const ldb::TableDefInfo& t : db.tableDefs())
        EXPECT_FALSE(t.name.contains(u"棟マスタワーク_"_qs)) << t.name.toStdString();
    // members of the kind only, from both property tables
    EXPECT_EQ(workRows(db, w->WorkTableName), (QStringList{u"501|0|0"_qs, u"502|0|0"_qs, u"503|0|0"_qs}));

    w->CountPanelRefresh();
    // The panel adds up to the three members: two normal ones and one contract closed. The second
    // panel counts published members only, here one normal and one closed, and splits the normal
    // ones by where they are published.
    EXPECT_EQ(w->statusPanelText(u"COUNT"_qs), u"青山ハイツ < 通常 2 ： 部屋止 0 ： 商談中 0 ： 成約済 1 >"_qs);
    EXPECT_EQ(w->statusPanelText(u"HPCOUNT"_qs),
              u"HP公開物件数 2 件 < 通常 1 ( 一般 0 / メール 0 / 会員 1 / ラフ 0 ) ： 商談中 0 ： 成約済 1 >"_qs);
    // a member taken out of the list is in no count
    db.execute(u"UPDATE ["_qs + w->WorkTableName + u"] SET 削除フラグ=1 WHERE 物件No=503"_qs);
    w->CountPanelRefresh();
    EXPECT_EQ(w->statusPanelText(u"COUNT"_qs), u"青山ハイツ < 通常 2 ： 部屋止 0 ： 商談中 0 ： 成約済 0 >"_qs);

    // The name is copied because the window that holds it is gone after closing.
    const QString name = w->WorkTableName;
    closeWindow();
    EXPECT_FALSE(db.tempTableNames().contains(name));
    EXPECT_TRUE(db.tempTableNames().contains(u"棟マスタワーク_ab095959"_qs));
    // The user name is set for the whole process, so it is emptied again to keep it out of the
    // tests that follow.
    AppEnv::setUserName(QString());
}

TEST_F(BuildingTest, ThePropertyWindowsReturnRebuildsTheOpenedMembersRow) {
    fTouMast* t = fTouMast::instance(true);
    qint64 bukken = 0, tou = 7;
    t->SubLoad(nullptr, bukken, tou, 0, QString());
    w = t;
    const QString table = u"["_qs + w->WorkTableName + u"]"_qs;
    // All members are ticked first. A 0 found later in the selected flag then shows that the row
    // was built anew and not just left in place.
    db.execute(u"UPDATE "_qs + table + u" SET 選択フラグ=1"_qs);
    // still valid: back unticked; its kind changed: gone; deleted: gone
    w->MemberBukkenNo = 501;
    // Check_Est_Status takes the member to look at from MemberBukkenNo, so that field is set
    // before each call.
    w->Check_Est_Status();
    db.execute(u"UPDATE T_取扱物件 SET 種別=1 WHERE 物件番号=502"_qs);
    w->MemberBukkenNo = 502;
    w->Check_Est_Status();
    db.execute(u"DELETE FROM T_不要物件 WHERE 物件番号=503"_qs);
    w->MemberBukkenNo = 503;
    w->Check_Est_Status();
    EXPECT_EQ(workRows(db, w->WorkTableName), QStringList{u"501|0|0"_qs});
    // Only the work table has lost the two members. The stored list in 棟物件 still has all three,
    // because a check on return is not a save.
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号=7 ORDER BY 物件番号"_qs),
              (QStringList{u"501"_qs, u"502"_qs, u"503"_qs}));
    FlexGrid* g = w->memberGrid();
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(u"物件番号"_qs)), u"501"_qs);

    // opening a member that was deleted meanwhile says so
    db.execute(u"INSERT INTO "_qs + table + u" (物件No) VALUES (999)"_qs);
    w->ctl<QToolButton>(u"rbnChange"_qs, 2)->click();
    boxes.clear();
    FlexGrid* m = w->memberGrid();
    ASSERT_EQ(m->Rows(), 2); // 999 is in neither table and so in no list row
    // Member 501 is in the list already and must not be entered twice; only 504 becomes a new row.
    w->AppendBukken({501, 504});
    EXPECT_EQ(workRows(db, w->WorkTableName), (QStringList{u"501|0|0"_qs, u"504|0|0"_qs, u"999|0|0"_qs}));
}

TEST_F(BuildingTest, APageKeyThatTurnsNoPageReachesTheFocusedControl) {
    open();
    // a focusable control of the window that records the keys it gets
    class KeySpy : public QWidget {
    public:
        using QWidget::QWidget;
        // Holds just the keys that got past the window's event filter, so an empty list means that
        // the window kept the key for itself.
        QList<int> keys;

    protected:
        void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
    };
    auto* pages = w->ctl<QStackedWidget>(u"stkTouPages"_qs);
    auto* spy = new KeySpy(pages->widget(1));
    spy->setFocusPolicy(Qt::StrongFocus);
    // The filter is installed by hand because the spy did not exist when the window set up its own
    // controls.
    spy->installEventFilter(w);
    auto send = [spy](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(spy, &press);
    };
    send(Qt::Key_PageDown);  // page 1 to page 2: the window's
    ASSERT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(spy->keys.isEmpty());
    send(Qt::Key_PageDown);  // already on page 2: the control's
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(spy->keys, QList<int>{Qt::Key_PageDown});
}

TEST_F(BuildingTest, SizeKeysAndTheMemberPopupFollowTheWindowsState) {
    open();
    // The size asked for lies below the least size in both directions, so the window has to come
    // out at 1000 by 700 including its frame.
    w->resize(800, 600);
    QApplication::processEvents();
    // the least size is the outer window's, frame included
    EXPECT_EQ(w->frameGeometry().width(), 1000);
    EXPECT_EQ(w->frameGeometry().height(), 700);

    auto key = [this](Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, mods);
        QApplication::sendEvent(w, &press);
    };
    auto* pages = w->ctl<QStackedWidget>(u"stkTouPages"_qs);
    // Ctrl with Shift must leave the page alone; only Ctrl by itself turns it. This case runs
    // first, while a page turned by mistake would still show.
    key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    key(Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(w->ctl<QToolButton>(u"rbnSelect"_qs, 1)->isChecked());
    // also while a field has the focus
    QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::ControlModifier);
    QApplication::sendEvent(w->ctl(u"cobGakku(0)"_qs), &up);
    EXPECT_EQ(pages->currentIndex(), 0);

    // the popup: new mode offers no creation and no deletion
    w->pbOperation_Click();
    ToolBar* bar = w->toolBar();
    EXPECT_FALSE(bar->tool(u"ID_Add"_qs)->isEnabled());
    EXPECT_FALSE(bar->tool(u"ID_Delete"_qs)->isEnabled());
    // The popup is hidden before going on, since the window it belongs to is about to be deleted.
    bar->popup(u"ID_PopupMenu"_qs)->hide();
    // a building with members: the entries name the current member
    delete w;
    w = fTouMast::instance(true);
    qint64 bukken = 501, tou = 7;
    // The property number makes 501 the current member, and the popup entries below take their
    // text from that member.
    w->SubLoad(nullptr, bukken, tou, 0, QString());
    w->pbOperation_Click();
    bar = w->toolBar();
    EXPECT_TRUE(bar->tool(u"ID_Delete"_qs)->isEnabled());
    EXPECT_EQ(bar->tool(u"ID_Copy"_qs)->text(), u"物件番号【501】をコピーして物件を追加する"_qs);
    EXPECT_EQ(bar->tool(u"ID_Reflect"_qs)->text(), u"物件番号【501】を棟データに反映する"_qs);
    bar->popup(u"ID_PopupMenu"_qs)->hide();
}

TEST_F(BuildingTest, ClosingHandsTheListBackToTheOwner) {
    FakeOwner owner;
    // The owner starts disabled, so the last check of this part shows that closing enables it
    // again.
    owner.setEnabled(false);
    open(0, 0, 0, &owner, u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0"_qs);
    closeWindow();
    // Without a kind change the owner gets back exactly the query it passed in, and unforced, as
    // the missing "force:" shows.
    EXPECT_EQ(owner.calls, QStringList{u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0"_qs});
    EXPECT_TRUE(owner.isEnabled());

    // after a kind change: a query of the new kind, then the class group
    owner.calls.clear();
    open(0, 0, 0, &owner, u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0"_qs);
    w->Syubetu = 1;
    // This flag makes closing build a query for the new kind. The query handed in at opening asks
    // for kind 0 and would bring back a list of the wrong kind.
    w->SyubetuChange = true;
    QPointer<fTouMast> t = w;
    closeWindow();
    ASSERT_EQ(owner.calls.size(), 2);
    EXPECT_TRUE(owner.calls[0].startsWith(u"force:SELECT"_qs)) << owner.calls[0].toStdString();
    EXPECT_TRUE(owner.calls[0].contains(u"種別=1"_qs)) << owner.calls[0].toStdString();
    EXPECT_EQ(owner.calls[1], u"change:0"_qs);

    // the owner's class buttons last showed every class: the new kind's list does too
    owner.calls.clear();
    // With group 2 the rebuilt query has to read T_不要物件 too, and the same 2 must come back in the
    // change call.
    owner.group = 2;
    open(0, 0, 0, &owner, u"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=0"_qs);
    w->Syubetu = 2;
    w->SyubetuChange = true;
    closeWindow();
    ASSERT_EQ(owner.calls.size(), 2);
    EXPECT_TRUE(owner.calls[0].contains(u"T_不要物件"_qs)) << owner.calls[0].toStdString();
    EXPECT_EQ(owner.calls[1], u"change:2"_qs);
}

TEST_F(BuildingTest, EnterWalksTheFieldsInTheirOrderPassingOverWhatCannotTakeTheFocus) {
    open();
    // Focus changes can only be observed in an active window.
    QApplication::setActiveWindow(w);
    // Puts the focus on a field, presses Enter there and gives the name of the field reached, or
    // an empty text if nothing in the order holds the focus.
    auto enterFrom = [this](const QString& name, Qt::KeyboardModifiers mods) {
        QWidget* field = w->ctl(name);
        field->setFocus();
        // A field may pass its focus to a widget inside it or laid over it, so the key is sent to
        // whatever really has the focus.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : field;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, mods);
        QApplication::sendEvent(target, &press);
        QWidget* now = QApplication::focusWidget();
        // The focus can lie in an inner part of a field, such as the editor of a combo. The loop
        // climbs through the parents until it meets a name that is part of the Enter order.
        while (now != nullptr && !fTouMast::EnterOrder().contains(now->objectName())) {
            // a drop-down laid over a box stands for that box
            if (auto* overlay = qobject_cast<VbComboBox*>(now); overlay != nullptr && !overlay->tag().isEmpty())
                return overlay->tag();
            now = now->parentWidget();
        }
        return now != nullptr ? now->objectName() : QString();
    };
    // the suggestion lists are closed and the code box hidden (TCodeMode 0)
    const struct {
        const char16_t* from;
        Qt::KeyboardModifiers mods;
        const char16_t* to;
    } cases[] = {{u"txtBukkenName", Qt::NoModifier, u"txtFuri"},
                 {u"txtBukkenName", Qt::ShiftModifier, u"cobRank"},
                 {u"cobRank", Qt::NoModifier, u"txtBukkenName"},
                 {u"txtFuri", Qt::NoModifier, u"txtYubin"},
                 {u"txtTouKosuu", Qt::NoModifier, u"txtTrain(0)"},
                 {u"txtDistance(0)", Qt::NoModifier, u"txtTrain(1)"},
                 {u"cobRank", Qt::ShiftModifier, u"cmbDropDown"},
                 // Ctrl and Alt change nothing: forward, back only with Shift
                 {u"txtBukkenName", Qt::ControlModifier, u"txtFuri"},
                 {u"txtBukkenName", Qt::AltModifier, u"txtFuri"},
                 {u"txtBukkenName", Qt::ControlModifier | Qt::ShiftModifier, u"cobRank"},
                 {u"txtFuri", Qt::ControlModifier | Qt::AltModifier, u"txtYubin"}};
    for (const auto& c : cases) {
        const QString from = QString::fromUtf16(c.from);
        const QString expected = QString::fromUtf16(c.to);
        // a hidden last field: Shift+Enter from the first wraps past it
        const QString got = enterFrom(from, c.mods);
        // Here the check is only that the focus left the rank combo. Which field is reached
        // depends on what can take the focus at the end of the order.
        if (expected == u"cmbDropDown")
            EXPECT_NE(got, u"cobRank"_qs) << from.toStdString();
        else
            EXPECT_EQ(got, expected) << from.toStdString();
    }
    // the memo, the second page's last field, goes to the rank on the first page
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
        // Enter in the memo moves to the first page, so every round has to choose the second page
        // again before it can start from there.
        w->PageSelect(1);
        EXPECT_EQ(enterFrom(u"txtMemo"_qs, mods), u"cobRank"_qs) << int(mods);
        EXPECT_TRUE(w->ctl(u"cobRank"_qs)->isVisible());
    }
}

TEST_F(BuildingTest, EnterInTheKindComboGoesOnToTheFieldAfterItWithOrWithoutShift) {
    open();
    QApplication::setActiveWindow(w);
    VbComboBox* kinds = combo(u"cmbSyubetu"_qs);
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // The previous round moved the focus to the rank, so each round starts again from the kind
        // combo.
        kinds->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), kinds);
        QTest::keyClick(kinds, Qt::Key_Return, mods);
        EXPECT_EQ(QApplication::focusWidget(), w->ctl(u"cobRank"_qs)) << int(mods);
    }
    // Passing through the combo must not count as changing the kind: the choice stays at the first
    // entry and no message appears.
    EXPECT_EQ(kinds->listIndex(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(BuildingTest, OpeningOnABuildingBringsTheRowTheLastSaveRememberedToTheTop) {
    // A hundred buildings make the list long enough to scroll, so that the top row and the
    // selected row can differ.
    for (int no = 100; no < 200; ++no)
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (?, ?, 0)"_qs, {no, u"棟"_qs + QString::number(no)});
    writeSetting(SettingsPaths::sysDatFile(), u"Panel-62"_qs, u"Height"_qs, u"4500"_qs);
    open(150);
    QApplication::processEvents();
    auto* list = w->ctl<FlexGrid>(u"VSFlexGrid2"_qs);
    const int row = list->FindRow(u"150"_qs, 1, list->ColIndex(u"棟番号"_qs), false, true);
    ASSERT_GT(row, 40);
    // With the top row two less than the building's row, the building is the third row shown. A
    // reopening that kept the old scroll position would then give row - 2 and not row.
    list->setTopRow(row - 2);  // the user scrolled: the building is the third row shown
    ASSERT_GT(list->BottomRow() - list->TopRow(), 4);
    // The save is what remembers the row. It must not scroll the list itself, which is why the top
    // row is compared before the window opens again.
    w->pbOperator_Click(2);  // 登録 (no members: saved at once)
    ASSERT_EQ(rows(u"SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=150"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(list->TopRow(), row - 2);  // an edit keeps the scroll position
    // Opened on the building again (the property register's building button).
    open(150);
    EXPECT_EQ(list->TopRow(), row);
    EXPECT_EQ(list->Row(), row);
}

TEST_F(BuildingTest, SuggestionListsLieUnderTheirBoxesAndOverflowEditorsMatchTheirFields) {
    open();
    w->PageSelect(1);
    // The lists and editors are placed from the sizes of their fields, so the window is resized
    // first to show that they follow and do not keep their first positions.
    w->resize(1100, 760);
    QApplication::processEvents();
    const struct {
        const char16_t* list;
        const char16_t* box;
        int columns;
    } cases[] = {{u"lvwBukken", u"txtBukkenName", 2}, {u"lvwAddress", u"txtAddress1", 1},
                 {u"lvwHosho", u"txtHoshoCharge", 1}};
    for (const auto& c : cases) {
        auto* list = w->ctl<QTreeWidget>(QString::fromUtf16(c.list));
        QWidget* under = w->ctl(QString::fromUtf16(c.box));
        ASSERT_NE(list, nullptr);
        // The list belongs to the window and not to the page, so it can lie over the fields below
        // its box. Its position is therefore in window coordinates, and the box's lower edge has
        // to be mapped before the two are compared.
        EXPECT_EQ(list->parentWidget(), w);
        EXPECT_TRUE(list->isHeaderHidden());
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(list->width(), under->width() + 20);
        EXPECT_EQ(list->height(), 120);
        EXPECT_EQ(list->columnCount(), c.columns);
        // The first column is as wide as the box. The list itself is 20 pixels wider than that.
        EXPECT_EQ(list->columnWidth(0), under->width());
        EXPECT_EQ(list->y(), under->mapTo(w, QPoint(0, under->height())).y());
    }
    for (const QString& name : {u"Memo"_qs, u"Bikou"_qs, u"Web"_qs, u"Web2"_qs}) {
        QWidget* of = w->ctl(u"txtOF"_qs + name);
        EXPECT_EQ(of->width(), w->ctl(u"txt"_qs + name)->width()) << name.toStdString();
        EXPECT_EQ(of->height(), 100);
    }
}

namespace {
// The worker reads an environment variable of this name, written out again there as a literal. The
// two must stay the same, or the workers skip their test and write no output.
const QString kRaceWorker = QStringLiteral("BUILDING_RACE_WORKER");
} // namespace

TEST_F(BuildingTest, TwoUsersWhoseNamesBeginAlikeKeepTheirOwnMemberListsWhileBothWindowsAreOpen) {
    // The fixture's own handle is closed before the workers start and opened again after both have
    // ended, so this process holds no handle of its own while they run.
    mShellKt::CloseObjects(db);
    const QStringList outputs = {folder.path(u"a.txt"_qs), folder.path(u"ab.txt"_qs)};
    // Each output file gets a worker process, and the filter limits the worker to its one test.
    // The base name of the file, "a" or "ab", tells the worker which user it plays.
    const auto workers = ProcessRace::start(folder.folder(), kRaceWorker, outputs, u"BuildingRaceWorker.*"_qs);
    const QString own[] = {u"501,502,503"_qs, u"601"_qs};
    for (size_t i = 0; i < workers.size(); ++i) {
        // The wait ends after three minutes, so a worker that hangs makes the test fail and does
        // not block the whole run.
        ASSERT_TRUE(workers[i]->waitForFinished(180000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[int(i)]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << i;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Twenty lines prove that the worker read its list to the end. Each line must then be
        // exactly its own members, so one row lost to the other process or taken from it shows up.
        EXPECT_EQ(lines.size(), 20) << i;
        for (const QString& line : lines)
            EXPECT_EQ(line, own[i]) << "worker " << i;
    }
    mShellKt::OpenMainDatabase(db);
    // Both workers have closed their windows by now, so no work table of either user may be found
    // among the ordinary tables.
    for (const ldb::TableDefInfo& t : db.tableDefs())
        EXPECT_FALSE(t.name.contains(u"棟マスタワーク_"_qs)) << t.name.toStdString();
}

// Runs only as a worker of the test above: user "a" on building 7 or user "ab" on
// building 8, both opened at the same second; reads its own member list twenty times.
TEST(BuildingRaceWorker, KeepsItsMembers) {
    // In an ordinary run the variable is not set and the test is skipped; it does its work only in
    // a process started by the test above.
    const QString out = qEnvironmentVariable("BUILDING_RACE_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const bool first = QFileInfo(out).baseName() == u"a";
    AppEnv::setUserName(first ? u"a"_qs : u"ab"_qs);
    // The same fixed second gives both processes the same digits in their table names, so only the
    // user name keeps a100000 and ab100000 apart.
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
    // Every message is answered with OK at once, because nobody is there to close a box in a
    // worker process.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    // Everything that can be prepared comes before this wait, so that both workers open their
    // windows as closely together as possible.
    ProcessRace::waitForStart(out);
    fTouMast* w = fTouMast::instance(true);
    w->Syubetu = first ? 0 : 1;
    qint64 bukken = 0, tou = first ? 7 : 8;
    w->SubLoad(nullptr, bukken, tou, 0, QString());
    // The list is read through a second handle of the same process, under the table name the
    // window gives.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The lines go to a ".part" file that gets its real name at the very end, so a file under the
    // real name is always complete.
    QFile f(out + u".part"_qs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 20; ++i) {
        QStringList numbers;
        for (const QString& row : queryRows(db, u"SELECT 物件No FROM ["_qs + w->WorkTableName + u"] ORDER BY 物件No"_qs))
            numbers << row;
        f.write((numbers.join(u',') + u'\n').toUtf8());
        // Twenty reads with a pause of 20 ms each stretch over at least 400 ms, which leaves time
        // for the two windows to be open together.
        QThread::msleep(20);
    }
    f.close();
    mShellKt::CloseObjects(db);
    w->close();
    QApplication::processEvents();
    delete fTouMast::instance(false);
    MsgBox::setHandler({});
    Clock::setFixed({});
    QFile::rename(out + u".part"_qs, out);
}

TEST_F(BuildingTest, TypedTextStopsAtTheFieldsLimitInBytes) {
    open();
    w->ctl<QPushButton>(u"pbOperator"_qs, 1)->click(); // the key boxes open for a lookup
    struct Case {
        QString field, typed;
        int kept;
    };
    // The limit counts bytes, not characters: 63 characters of two bytes make 126, and a 64th
    // would make 128 and is refused. The other two fields take single-byte text, where 10 digits
    // are cut to 9 and 51 letters to 50.
    const Case cases[] = {
        {u"txtTouNo"_qs, u"1234567890"_qs, 9},
        {u"txtBukkenName"_qs, QString(64, QChar(0x68EE)), 63}, // 森: two bytes each, 126 in all
        {u"txtTouCode"_qs, QString(51, u'A'), 50},
    };
    for (const Case& c : cases) {
        VbTextBox* b = box(c.field);
        b->setText(QString());
        b->setFocus();
        // The text goes in as typing, since the limit under test is the one that acts on typed
        // characters.
        b->typeText(c.typed);
        EXPECT_EQ(b->text().size(), c.kept) << c.field.toStdString();
    }
}

TEST_F(BuildingTest, NumbersStationsAndPhotoFilesOfABuilding) {
    open();
    // the next building number: handed out and stored plus one
    db.execute(u"UPDATE 共通定義マスタ SET 棟番号=120"_qs);
    // The number handed out is the stored one, 120, and the table then holds 121 for the next
    // building.
    EXPECT_EQ(w->NewTouNo(db), 120);
    EXPECT_EQ(rows(u"SELECT 棟番号 FROM 共通定義マスタ"_qs), QStringList{u"121"_qs});
    db.execute(u"DELETE FROM 共通定義マスタ"_qs);
    boxes.clear();
    // Without a definition row there is no number to give: the result is -1 with a message, and no
    // row is made up in its place.
    EXPECT_EQ(w->NewTouNo(db), -1);
    EXPECT_EQ(boxes, QStringList{u"共通定義マスタが異常です！！|棟情報登録"_qs});
    EXPECT_TRUE(rows(u"SELECT 棟番号 FROM 共通定義マスタ"_qs).isEmpty());

    // stations of the line cache by position
    EnsenItem east, west;
    east.Name = u"東線"_qs;
    west.Name = u"西線"_qs;
    west.Stations = {EkiItem{u"西一"_qs, {}, 201}, EkiItem{u"西二"_qs, {}, 202}};
    ConfigSetting.Ensen = {east, west};
    const struct {
        int line, station, no;
    } stations[] = {{1, 1, 202}, {1, 0, 201}, {2, 0, -1}, {1, -1, -1}, {0, 0, -1}, {1, 2, -1}, {-1, 0, -1}};
    for (const auto& c : stations)
        EXPECT_EQ(w->GetStationNo(c.line, c.station), c.no) << c.line << '/' << c.station;

    // photo files: each deleted where its stored publish flag says it lies
    w->PhotoHpFlagsLoaded = {true, false, false, false, false};
    const QString published = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 4, true));
    const QString kept = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 5, true)); // photo 2 lies in Jpeg
    const QString hidden = AppEnv::nativePath(mShellKt::GetTouPicturePath(7, 5, false));
    for (const QString& f : {published, kept, hidden}) {
        QDir().mkpath(QFileInfo(f).absolutePath());
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The file to be deleted is made read-only, so the deletion has to cope with that too.
    QFile::setPermissions(hidden, QFileDevice::ReadOwner);
    // Building number 0 stands for no building: the files of building 7 must stay, and the five
    // photo slots are disabled.
    w->TouPhotoDelete(0);
    EXPECT_TRUE(QFile::exists(published));
    for (int i = 4; i <= 8; ++i)
        EXPECT_FALSE(w->ctl(u"picGazou"_qs, i)->isEnabled()) << i;
    w->TouPhotoDelete(7);
    EXPECT_FALSE(QFile::exists(published));
    EXPECT_FALSE(QFile::exists(hidden));
    // The second photo's flag is false, so only its unpublished file was deleted. A file of the
    // same photo in the published place is left alone.
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(BuildingTest, MemberListChecksAndPositionsKeepTheWindowOnWhatTheUserHad) {
    fTouMast* t = fTouMast::instance(true);
    qint64 bukken = 0, tou = 7;
    t->SubLoad(nullptr, bukken, tou, 0, QString());
    w = t;
    FlexGrid* g = w->memberGrid();
    const int noCol = g->ColIndex(u"物件番号"_qs);

    // a building number that is gone leaves the shown building as it was
    boxes.clear();
    // The read must fail before it touches any field, so the boxes still show building 7 after the
    // message.
    w->TouRead(99);
    EXPECT_EQ(boxes, QStringList{u"指定の棟データが見つかりません。|棟検索エラー"_qs});
    EXPECT_EQ(box(u"txtTouNo"_qs)->text(), u"7"_qs);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"青山ハイツ"_qs);

    // opening a member: only from its number or code column, and never a broken one
    db.execute(u"UPDATE T_取扱物件 SET 種別=5 WHERE 物件番号=502"_qs);
    boxes.clear();
    // Row 0 is the header, and the next call names a column that opens nothing. Both must end
    // without a message.
    w->MemberOpen(0, noCol);
    w->MemberOpen(2, g->ColIndex(u"物件名"_qs));
    EXPECT_TRUE(boxes.isEmpty());
    w->MemberOpen(2, noCol);
    EXPECT_EQ(boxes, QStringList{u"「種別」データが異常です！！|物件データチェック"_qs});
    // The member is remembered before its kind is checked, so the number is set although the
    // opening was stopped.
    EXPECT_EQ(w->MemberBukkenNo, 502);
    EXPECT_TRUE(w->isVisible());

    // the opened member becomes the program's current property, its class read from its
    // row, before its status stops the opening
    w->ctl<QToolButton>(u"rbnChange"_qs, 2)->click();  // every class listed
    db.execute(u"UPDATE T_不要物件 SET 種別=5 WHERE 物件番号=503"_qs);
    for (const auto& [no, cls] : {std::pair{502, 0}, std::pair{503, 2}}) {
        // Both fields start with values that no case expects, so each must really be written by
        // the opening.
        CurrentProperty = {1, 3};
        // The row is looked up again for each member, because its position depends on the listed
        // classes and the sort order.
        const int at = g->FindRow(QString::number(no), 1, noCol, false, true);
        ASSERT_GE(at, 1) << no;
        w->MemberOpen(at, noCol);
        EXPECT_EQ(CurrentProperty.BukkenNo, no);
        EXPECT_EQ(CurrentProperty.Bunrui, cls) << no;
    }
    // The current property is shared by the whole program, so it is emptied again after the loop.
    CurrentProperty = {};
    w->ctl<QToolButton>(u"rbnChange"_qs, 0)->click();

    // a re-query keeps the member typed into txtBukkenNo selected at the top; else row 1
    for (const auto& [typed, row] : {std::pair{u"502"_qs, 2}, std::pair{u"777"_qs, 1}, std::pair{u""_qs, 1}}) {
        box(u"txtBukkenNo"_qs)->setText(typed);
        g->Select(1, 1);
        // The order matters: the position is stored before the query replaces the rows and
        // restored after it. Painting must be on again at the end, or the grid would stay frozen
        // on the screen.
        w->StoreMemberPosition(1, false);
        w->MemberListQuery(QString());
        w->RestoreMemberPosition(1);
        EXPECT_EQ(g->Row(), row) << typed.toStdString();
        EXPECT_TRUE(g->updatesEnabled());
    }
}

TEST_F(BuildingTest, TheNameSearchOpensAMinimisedListSoTheFoundRowShows) {
    const QString dat = SettingsPaths::sysDatFile();
    struct Case {
        QString height, pin;
        bool opens;
    };
    // Without the pin the search opens the list whether the stored height is 0 or 3000. With the
    // pin the row is still found and selected, but the panel keeps its size.
    for (const Case& c : {Case{u"0"_qs, u"0"_qs, true}, Case{u"3000"_qs, u"0"_qs, true}, Case{u"0"_qs, u"1"_qs, false}}) {
        SCOPED_TRACE((c.height + u' ' + c.pin).toStdString());
        writeSetting(dat, u"Panel-62"_qs, u"Height"_qs, c.height);
        writeSetting(dat, u"Panel-62"_qs, u"Pin"_qs, c.pin);
        open();
        QApplication::processEvents();
        auto* list = w->findChild<FlexGrid*>(u"VSFlexGrid2"_qs);
        w->ctl<QPushButton>(u"pbSizeButton"_qs, 1)->click();  // minimised (as the new mode leaves it)
        const QList<int> before = w->splitter()->sizes();
        // The list must start out too low for even one row. Otherwise the found row could be in
        // sight without the panel having opened.
        ASSERT_LT(list->viewport()->height(), list->verticalHeader()->defaultSectionSize());
        auto* box = w->ctl<VbTextBox>(u"txtSearch"_qs);
        box->setText(u"ハイツ"_qs);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        const int row = list->Row();
        ASSERT_GE(row, 1);
        EXPECT_TRUE(list->TextMatrix(row, list->ColIndex(u"棟物件名"_qs)).contains(u"ハイツ"_qs));
        if (c.opens) {
            // The grid counts its header as row 0 and the model does not, so grid row 1 is model
            // row 0.
            const QRect cell = list->visualRect(list->model()->index(row - 1, 0));
            EXPECT_TRUE(list->viewport()->rect().contains(cell.center())) << cell.y() << " " << list->viewport()->height();
            if (c.height == u"3000")
                EXPECT_EQ(w->splitter()->sizes()[1], 3000 / 15);
        } else {
            EXPECT_EQ(w->splitter()->sizes(), before);
        }
        closeWindow();
    }
}

TEST_F(BuildingTest, OpeningAndClearingSetTheModeCaptionTheAccessLabelsAndThePageRibbons) {
    writeSetting(SettingsPaths::sysCfgFile(), u"Option"_qs, u"TouDispImageMode"_qs, u"1"_qs);
    // The walk mode is shared by the whole program. It is changed only for the opening, where the
    // window reads it, and then set back.
    const int walkMode = ConfigSetting.WalkMode;
    ConfigSetting.WalkMode = 1;
    open(7);
    ConfigSetting.WalkMode = walkMode;
    // a window opened in preview mode says so before any click
    EXPECT_EQ(w->ctl<QCheckBox>(u"chkButtonImage"_qs)->text(), u"プレビュー"_qs);
    // the distance labels of all three lines go with their boxes
    for (const QString& name : {u"lab交通(4)"_qs, u"lab交通(11)"_qs, u"lab距離3"_qs, u"labｍ3"_qs, u"txtDistance(2)"_qs})
        EXPECT_TRUE(w->ctl(name)->isHidden()) << name.toStdString();
    // clearing releases both page ribbons, so the page focus goes to the second page's field
    w->show();
    w->pbOperator_Click(0);
    QApplication::processEvents();
    EXPECT_FALSE(w->ctl<QToolButton>(u"rbnSelect"_qs, 0)->isChecked());
    EXPECT_FALSE(w->ctl<QToolButton>(u"rbnSelect"_qs, 1)->isChecked());
}

TEST_F(BuildingTest, ADragOverAPhotoMovesTheFocusToItsSlot) {
    open(7);
    w->show();
    QApplication::processEvents();
    // The focus starts on an ordinary field, so that its later place shows the effect of the drag.
    box(u"txtAddress1"_qs)->setFocus();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.path(u"a.txt"_qs))});
    QWidget* photo = w->ctl(u"picGazou(6)"_qs);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(photo, &enter);
    // Each photo has a hidden-away focus holder with the same index, so a drag over picture 6 must
    // put the focus on holder 6.
    EXPECT_EQ(QApplication::focusWidget(), w->ctl(u"txtDmyFocus(6)"_qs));
}

TEST_F(BuildingTest, ListFailuresAreLoggedAsWarnings) {
    // Catches the log text written while the lambda runs. Dropping the work table behind the
    // window's back makes the member query fail.
    const QString text = textLogDuring([this] {
        open(7);
        db.execute(u"DROP TABLE ["_qs + w->WorkTableName + u"]"_qs);
        // Messages from the opening are removed, so the first one left comes from the failed
        // query. The failure is only a warning in the log, but the user is still told of it.
        boxes.clear();
        w->MemberTableMake(7, false);
    });
    EXPECT_TRUE(text.contains(u"【WARN】RefreshBukkenList"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"【ERROR】RefreshBukkenList"_qs)) << text.toStdString();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumber："_qs)) << boxes[0].toStdString();
}

// The year list opens 1.8 times as wide as its box as laid out.
TEST_F(BuildingTest, TheYearListOpensWiderThanItsBoxAsShown) {
    open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    VbComboBox* years = combo(u"cobTikuY"_qs);
    years->setFocus();
    QTest::keyClick(years, Qt::Key_Down);
    // The popup must really be open, since the width is worked out for the list as it is shown.
    ASSERT_TRUE(years->view()->isVisible());
    // The product is cut to whole pixels, not rounded: a box 101 wide gives 181 from 181.8.
    EXPECT_EQ(years->dropDownWidth(), int(years->width() * 1.8));
    years->hidePopup();
}

// The field view scrolls across the shape less its last 10 pixels, and down the whole shape.
TEST_F(BuildingTest, TheFieldViewScrollsTheShapeLessTenPixelsAcross) {
    open();
    w->show();
    QApplication::processEvents();
    auto* view = w->findChild<QScrollArea*>(u"VSViewPort1"_qs);
    ASSERT_NE(view, nullptr);
    QWidget* shape = view->widget();
    ASSERT_NE(shape, nullptr);
    // The view is held 60 pixels below the least size of its content both ways, so that both
    // scroll bars have a range to test.
    view->setMaximumSize(shape->minimumSizeHint().width() - 60, shape->minimumSizeHint().height() - 60);
    QApplication::processEvents();
    // This is the range a scroll area would normally have, content less viewport. The horizontal
    // bar ends 10 pixels before it, while the vertical one uses its full range.
    const int wide = shape->width() - view->viewport()->width();
    ASSERT_GT(wide, 10);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), wide - 10);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), shape->height() - view->viewport()->height());
    // The End key shows that the shorter range also holds for a user's scrolling and not just as a
    // stored maximum.
    QTest::keyClick(view->horizontalScrollBar(), Qt::Key_End);
    EXPECT_EQ(view->horizontalScrollBar()->value(), wide - 10);
}

// The line and station labels take the office's words as they are, an emptied one too.
TEST_F(BuildingTest, TheLineAndStationLabelsTakeTheOfficesWords) {
    // Both words are set before the window opens, because it fills its labels then. An empty word
    // must stay empty and must not be replaced by a standard caption.
    ConfigSetting.TrainNm = QString();
    ConfigSetting.StationNm = u"停留所"_qs;
    open();
    EXPECT_EQ(w->ctl<QLabel>(u"lab沿線"_qs)->text(), QString());
    EXPECT_EQ(w->ctl<QLabel>(u"lab駅名"_qs)->text(), u"停留所"_qs);
    // the building list's headers take the same words
    auto* list = w->findChild<FlexGrid*>(u"VSFlexGrid2"_qs);
    ASSERT_NE(list, nullptr);
    for (const auto& [key, word] : {std::pair{u"沿線"_qs, QString()}, std::pair{u"駅名"_qs, u"停留所"_qs}}) {
        SCOPED_TRACE(key.toStdString());
        // The column is found by its fixed key and not by the header shown, so the lookup works
        // even when the office's word is empty.
        const int c = list->ColIndex(key);
        ASSERT_GE(c, 0);
        EXPECT_EQ(list->TextMatrix(0, c), word);
    }
}

// A new data folder carries the footer height of the building list: the register opens
// with the list's rows in sight, and 通常 brings the same height back.
TEST_F(BuildingTest, ANewDataFolderOpensWithTheBuildingListInSight) {
    Installation::copyDefaultFiles();
    // The settings files have just been put in place on the disk, so anything the cache still
    // holds from before must go, or the window would read old values.
    IniFile::clearCache();
    open();
    w->show();
    QApplication::processEvents();
    auto* grid = w->findChild<FlexGrid*>(u"VSFlexGrid2"_qs);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Rows(), 2) << "building 7 is listed";
    const int col = grid->ColIndex(u"棟物件名"_qs);
    ASSERT_GE(col, 0);
    // A row is in sight only if its whole cell lies inside the viewport; a row cut at the edge
    // does not count. Model row 0 is the first building, as the header is not part of the model.
    const auto rowInSight = [grid, col] {
        const QRect cell = grid->visualRect(grid->model()->index(0, col));
        return cell.isValid() && grid->viewport()->rect().contains(cell);
    };
    EXPECT_TRUE(rowInSight()) << "viewport " << grid->viewport()->height();
    EXPECT_GE(grid->viewport()->height(), 5 * grid->rowHeight(0));
    // The sizes are taken before the panel is minimised, so that the comparison after 通常 is exact
    // and not just a check that the row can be seen again.
    const QList<int> normal = w->splitter()->sizes();
    QTest::mouseClick(w->ctl<QPushButton>(u"pbSizeButton"_qs, 1), Qt::LeftButton);
    EXPECT_FALSE(rowInSight());
    QTest::mouseClick(w->ctl<QPushButton>(u"pbSizeButton"_qs, 0), Qt::LeftButton);
    EXPECT_EQ(w->splitter()->sizes(), normal);
    EXPECT_TRUE(rowInSight());
}
