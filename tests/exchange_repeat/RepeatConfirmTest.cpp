// The duplicate confirmation window: its two layouts, the stored record beside the
// incoming one with the agreeing items marked, stepping through the duplicates, the
// hand-back to the import, the offered fields and the rule editor's saves.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "core/accounts/cStoreContext.h"
#include "ui/Twips.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/IReinsImportParts.h"
#include "exchange/reins/IReinsRepeatHost.h"
#include "exchange/repeat/IncomingRecords.h"
#include "exchange/repeat/RepeatRules.h"
#include "exchange/repeat/fRepeatConfirm.h"
#include "exchange/repeat/fRepeatConfirmRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/WindowManagerRun.h"
#include "support/ChoiceSteps.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"

// Lets a failed comparison print a QString as quoted text, so an empty string or a trailing blank
// shows up in the report. It stands outside the unnamed namespace because GoogleTest finds PrintTo
// through the namespace of the argument, and QString lives in the global one.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

using namespace RepeatRules;

// Hands captions back unchanged, so text that passes through it can be compared literally. The
// fixture installs its address as the process-wide store context, so the object has to live until
// TearDown takes it out again.
class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// The REINS import window as the comparison window sees it.
class ReinsHost : public QWidget, public IReinsRepeatHost {
public:
    QStringList keys;
    // Starts at -1 so that a handed-back 0, which is a real 物件分類 in these tests, can be told from
    // no call at all.
    int bunrui = -1;
    QStringList RepeatColumnKeys() const override { return keys; }
    void setRepeatBukkenBunrui(int b) override { bunrui = b; }
    void repeatRuleSaved() override {}
};

// Takes UTF-16 literals so Japanese names can be written plainly. An entry of u"" becomes an empty
// element and is not skipped; the tests for empty captions and dropped boxes depend on that.
QStringList listOf(std::initializer_list<const char16_t*> names) {
    QStringList out;
    for (const char16_t* n : names)
        out << QString::fromUtf16(n);
    return out;
}

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Gives a test its own folder, database and scripted message boxes. Much of what it sets up is
// process-wide (settings, store context, message handler, incoming records), so whatever SetUp
// changes here has to be undone or reset for the next test.
class RepeatConfirm : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        AppEnv::setUserName(QStringLiteral("tester"));
        setStoreContext(&store);
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅名");
        ConfigSetting.ReinsArea = 0;
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Records each prompt and replies with the next scripted answer, or with Yes once the list
        // is empty. A test that must notice an unwanted question therefore has to queue a No or
        // compare the recorded prompts, since the default Yes would let the code run on.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
        // The incoming records are globals, so values filled in by an earlier test would otherwise
        // appear in this one's comparison.
        IncomingEst = {};
        IncomingCust = {};
    }
    // The message handler captures the fixture and a show hook captures locals of the test body,
    // so both are removed before those objects are used again. The store context is reset for the
    // same reason: it points at a member of this fixture.
    void TearDown() override {
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        fRepeatConfirm::setShowHook({});
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        ConfigSetting.TrainNm.clear();
        ConfigSetting.StationNm.clear();
        ConfigSetting.ReinsArea = 0;
    }
    // The public fields are filled before Prepare() and the window is shown afterwards without a
    // modal loop, so the test goes on driving it. An empty numbers string opens the settings
    // layout, a list such as "105,230" the comparison. Declare an owner before the returned
    // window, so that it is destroyed after it.
    std::unique_ptr<fRepeatConfirm> open(int mode, int kind, const QString& numbers, QWidget* owner = nullptr) {
        auto w = std::make_unique<fRepeatConfirm>();
        w->Mode = mode;
        w->AppearMode = kind;
        w->keltoNo = numbers;
        w->ReinsArea = ConfigSetting.ReinsArea;
        w->Owner = owner;
        w->Prepare();
        w->show();
        return w;
    }
    // Inserts a record whose fixed values the expectations rely on: rent 150000 reads ¥150,000,
    // floor -2 of 0 reads B2／--, and agent 7 gets a name when the test adds that row to 業者マスタ. The
    // table name is concatenated because a placeholder can bind a value but not an identifier.
    void property(int no, int bunrui, const QString& table = QStringLiteral("T_取扱物件")) {
        db.execute(QStringLiteral("INSERT INTO ") + table
                       + QStringLiteral(" (物件番号,物件分類,種別,賃料,階,階建,号室,住所1,住所2,元付業者No) "
                                        "VALUES (?,?,0,150000,-2,0,'101','大阪市北区1','2-3',7)"),
                   {no, bunrui});
    }
    // Finds the row by the key stored under Qt::UserRole in column 0, not by its position. Column
    // 1 gives the value; any other column gives "!" when the caption cell has an icon and "-" when
    // it has none. A missing row gives "(none)", so it can't pass for an empty value.
    QString cell(const fRepeatConfirm& w, const char* grid, const QString& key, int col = 1) {
        const auto* g = w.findChild<QTableWidget*>(QString::fromLatin1(grid));
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->data(Qt::UserRole).toString() == key)
                return col == 1 ? g->item(r, 1)->text() : (g->item(r, 0)->icon().isNull() ? u"-"_qs : u"!"_qs);
        return u"(none)"_qs;
    }
    // The items go in as one comma-joined string under mode and kind, in the stored spelling: 沿線,
    // for instance, whatever caption is configured for it.
    void rule(int mode, int kind, const QString& list) {
        db.execute(QStringLiteral("INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (?,?,?)"), {mode, kind, list});
    }
    // Makes the field current and thereby selected, which is what adding a field requires.
    // ASSERT_FALSE works here because the function returns void; on failure it leaves this helper,
    // not the calling test.
    void select(fRepeatConfirm& w, const QString& field) {
        auto* list = w.findChild<QListWidget*>(u"lstFields"_qs);
        const auto found = list->findItems(field, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << field.toStdString();
        list->setCurrentItem(found.first());
    }

    // Members are destroyed in reverse order, so the database object goes before the folder that
    // was set up for it. Keep the folder first.
    TempAppFolder folder;
    Store store;
    ldb::Database db;
    QStringList boxes;
    QList<int> answers;
};

// Plain TEST without the fixture: these functions get their captions as an argument and need
// neither a database nor a window.
TEST(RepeatRulesText, FieldListsAmountsFloorsAndAgreement) {
    Captions c;
    c.trainNm = QStringLiteral("路線");
    c.stationNm = QStringLiteral("最寄駅");
    const QStringList keys = listOf({u"No", u"取込", u"路線", u"最寄駅", u"坪賃料", u"間取", u"向き", u"タイプ", u"賃料", u"メモ"});
    c.reinsArea = 2;
    // With area 2 the line and station keep their configured captions. Kind 1 offers 坪賃料 but not
    // 間取 and 向き, kind 0 the reverse; No, 取込 and メモ are offered for neither.
    EXPECT_EQ(reinsFields(keys, 1, c), listOf({u"路線", u"最寄駅", u"坪賃料", u"タイプ", u"賃料"}));
    EXPECT_EQ(reinsFields(keys, 0, c), listOf({u"路線", u"最寄駅", u"間取", u"向き", u"タイプ", u"賃料"}));
    c.reinsArea = 0;
    // Area 0 replaces the same two captions with 沿線番号 and 駅番号. mid(0, 2) limits the check to that
    // pair.
    EXPECT_EQ(reinsFields(keys, 0, c).mid(0, 2), listOf({u"沿線番号", u"駅番号"}));

    const QStringList columns = listOf({u"物件番号", u"沿線", u"間取", u"建物構造", u"車長", u"消費税", u"写真3", u"賃料"});
    // The area is still 0 here, yet the line reads 路線: the renaming to 沿線番号 belongs to the REINS
    // fields. Kind 2 swaps 間取 and 建物構造 for 車長 and 消費税, while 物件番号 and 写真3 stay out of both lists.
    EXPECT_EQ(placementFields(columns, 2, c), listOf({u"路線", u"車長", u"消費税", u"賃料"}));
    EXPECT_EQ(placementFields(columns, 0, c), listOf({u"路線", u"間取", u"建物構造", u"賃料"}));
    c.custFree[0] = QStringLiteral("ペット");
    // A free column is offered under its configured caption for customers. The same caption table
    // does not serve agents, so フリー1 disappears from their list.
    EXPECT_EQ(csvFields(listOf({u"フリー1", u"メモ", u"氏名"}), kCustomer, c), listOf({u"ペット", u"氏名"}));
    EXPECT_EQ(csvFields(listOf({u"フリー1", u"氏名"}), kAgent, c), listOf({u"氏名"}));

    EXPECT_EQ(moneyText(150000), u"¥150,000"_qs);
    EXPECT_EQ(moneyText(0), QString());
    // A negative floor gets a B prefix and a zero reads "--", separately on each side of the
    // slash: -2 of 0 gives B2／--. Two empty inputs give an empty text with no slash.
    const std::tuple<const char16_t*, const char16_t*, const char16_t*> floors[] = {
        {u"3", u"10", u"3／10"}, {u"-1", u"10", u"B1／10"}, {u"0", u"5", u"--／5"}, {u"-2", u"0", u"B2／--"}, {u"", u"", u""}};
    for (const auto& [f, t, want] : floors)
        EXPECT_EQ(floorText(QString::fromUtf16(f), QString::fromUtf16(t)), QString::fromUtf16(want)) << QString::fromUtf16(f).toStdString();

    // 号室 is compared after evening out character width and outer blanks, so １０１ equals "101 ". 住所
    // gets no such treatment, and two empty values never count as agreement, or blank fields would
    // be marked as matches.
    EXPECT_TRUE(agrees(u"号室"_qs, u"１０１"_qs, u"101 "_qs));
    EXPECT_FALSE(agrees(u"住所"_qs, u"北区１"_qs, u"北区1"_qs));
    EXPECT_FALSE(agrees(u"賃料"_qs, QString(), QString()));
    // Drops the non-numeric x, the empty entry and the ten-digit number, although 1234567890 would
    // still fit a 32-bit int. The rest keep their order.
    EXPECT_EQ(recordNumbers(u"105,x,230,,1234567890"_qs), listOf({u"105", u"230"}));

    c.bukkenFree[0] = QStringLiteral("鍵");
    c.bukkenFree[1] = QStringLiteral("内見");
    c.bukkenFree[2] = QStringLiteral("収入");
    // The second A is dropped and the first keeps its place. The empty entry vanishes too, because
    // at this point no line or station caption is empty that it could stand for.
    const SavedList saved = savedList(listOf({u"A", u"B", u"A", u""}), kProperty, c);
    EXPECT_EQ(saved.text, u"A,B"_qs);
    EXPECT_TRUE(saved.dropped);
    // An empty box is the field whose caption is empty: the line first.
    c.trainNm.clear();
    EXPECT_EQ(savedList(listOf({u"", u"賃料"}), kProperty, c).text, u"沿線,賃料"_qs);
}

TEST_F(RepeatConfirm, ALineShownUnderAnEmptyCaptionIsStoredBackAsTheLine) {
    ConfigSetting.TrainNm.clear();
    // The station keeps a caption, so of these two fields the line alone is shown as an empty box.
    ConfigSetting.StationNm = QStringLiteral("最寄駅");
    rule(kCsv, 0, u"沿線,賃料"_qs);
    auto w = open(kCsv, kProperty, QString());
    ASSERT_EQ(w->ShownFields(), listOf({u"", u"賃料"}));
    w->SaveRule();
    EXPECT_EQ(queryRows(db, u"SELECT 重複項目 FROM 重複処理マスタ WHERE モード=1 AND 種別=0"_qs), QStringList{u"沿線,賃料"_qs});
}

TEST_F(RepeatConfirm, LayoutsByNumbersSourceAndKind) {
    property(105, 0);
    property(230, 0);
    property(412, 0);
    auto one = open(kReins, kProperty, u"105"_qs);
    EXPECT_EQ(one->findChild<QLabel*>(u"lbSearchCount"_qs)->text(), u"1/1"_qs);
    // A child of a window that is not shown reports itself invisible too. open() has already shown
    // this one, so the result speaks for the group box itself.
    EXPECT_FALSE(one->findChild<QGroupBox*>(u"frmRecord"_qs)->isVisible());

    auto three = open(kReins, kProperty, u"105,230,412"_qs);
    EXPECT_EQ(three->findChild<QLabel*>(u"lbSearchCount"_qs)->text(), u"1/3"_qs);
    EXPECT_EQ(three->ShownNo(), u"105"_qs);
    // Three forward clicks across three records end on 3/3 and not back on 105, so stepping stops
    // at the last record. One step back from there gives 230.
    three->findChild<QPushButton*>(u"pbFor"_qs)->click();
    three->findChild<QPushButton*>(u"pbDashFor"_qs)->click();
    three->findChild<QPushButton*>(u"pbFor"_qs)->click();
    EXPECT_EQ(three->findChild<QLabel*>(u"lbSearchCount"_qs)->text(), u"3/3"_qs);
    EXPECT_EQ(three->ShownNo(), u"412"_qs);
    three->findChild<QPushButton*>(u"pbBack"_qs)->click();
    EXPECT_EQ(three->ShownNo(), u"230"_qs);

    auto skipped = open(kReins, kProperty, u"105,x,230"_qs);
    EXPECT_EQ(skipped->MatchNos(), listOf({u"105", u"230"}));

    // Customer rules are stored under kind 5, which matches the kCustomer window opened next.
    rule(kCsv, 5, u"氏名,TEL"_qs);
    auto customers = open(kCsv, kCustomer, QString());
    EXPECT_EQ(customers->windowTitle(), u"重複顧客設定"_qs);
    EXPECT_FALSE(customers->findChild<QGroupBox*>(u"frmReins"_qs)->isVisible());
    EXPECT_TRUE(customers->findChild<QComboBox*>(u"cmbChange"_qs)->isVisible());
    EXPECT_EQ(customers->findChild<QComboBox*>(u"cmbChange"_qs)->currentText(), u"顧客情報"_qs);
    EXPECT_EQ(customers->ShownFields(), listOf({u"氏名", u"TEL"}));

    auto placement = open(kPlacement, kProperty, u"105"_qs);
    EXPECT_EQ(placement->findChild<QTableWidget*>(u"VsReins"_qs)->rowCount(), 10);
    EXPECT_EQ(placement->findChild<QGroupBox*>(u"frmReins"_qs)->title(), u"PlacementData"_qs);
    // Picks the rule boxes out of the window's other combo boxes by the prefix of their object
    // names, then requires the same fields in the same order as the list beside them.
    for (QComboBox* box : placement->findChildren<QComboBox*>())
        if (box->objectName().startsWith(u"CombField")) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            EXPECT_EQ(items, texts(placement->findChild<QListWidget*>(u"lstFields"_qs))) << box->objectName().toStdString();
        }

    // A first number without a record: the stored grid keeps its captions, empty.
    auto missing = open(kReins, kProperty, u"999"_qs);
    // cell() would answer "(none)" if the row were absent, so an empty text proves that the
    // caption row exists and just has no value.
    EXPECT_EQ(cell(*missing, "VSkelto", u"賃料"_qs), QString());
    EXPECT_EQ(missing->findChild<QTableWidget*>(u"VSkelto"_qs)->rowCount(), 13);
}

TEST_F(RepeatConfirm, ComparesStoredRowsAndHandsTheShownRecordBack) {
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax) VALUES (7, '青空不動産', '06-1', '06-2')"));
    property(105, 0);
    // The second duplicate sits in another table and has 物件分類 2 instead of 0, so stepping to it
    // shows that this table is searched as well and gives the hand-back a value of its own.
    property(230, 2, QStringLiteral("T_不要物件"));
    IncomingEst.No = QStringLiteral("3");
    IncomingEst.Chinryo = QString(); // an empty incoming rent is never marked
    IncomingEst.Jusyo1 = QStringLiteral("大阪市北区１");
    IncomingEst.Jusyo2 = QStringLiteral("２-３");
    IncomingEst.Goushitsu = QStringLiteral("１０１");
    IncomingEst.GyosyaNm = QStringLiteral("青空不動産");
    // The incoming floor is already finished text while the stored one is the pair -2 and 0. They
    // can agree only if the stored pair is formatted before the comparison.
    IncomingEst.Kai = QStringLiteral("B2／--");
    ReinsHost host;
    host.setObjectName(u"fReinsGet"_qs);
    auto w = open(kReins, kProperty, u"105,230"_qs, &host);

    // The incoming address is joined with a hyphen and shown in half-width digits: 大阪市北区１ and ２-３
    // become 大阪市北区1-2-3.
    EXPECT_EQ(cell(*w, "VsReins", u"住所"_qs), u"大阪市北区1-2-3"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"賃料"_qs), u"¥150,000"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"階"_qs), u"B2／--"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"元付業者名"_qs), u"青空不動産"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"元付業者Fax"_qs), u"06-2"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"号室"_qs, 0), u"!"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"元付業者名"_qs, 0), u"!"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"階"_qs, 0), u"!"_qs);
    EXPECT_EQ(cell(*w, "VSkelto", u"賃料"_qs, 0), u"-"_qs);
    // The incoming address parts differ from the stored ones only in the width of their digits,
    // and that is enough to leave the address unmarked, whereas the equally wide １０１ is marked for
    // 号室.
    EXPECT_EQ(cell(*w, "VSkelto", u"住所"_qs, 0), u"-"_qs);

    // Rows are linked both ways by key on a press of any mouse button, also on the row
    // already current; the keys and code move the current row of one grid only.
    w->show();
    // Lets the pending layout run, since the presses below are aimed at the positions of items on
    // screen.
    QApplication::processEvents();
    auto* stored = w->findChild<QTableWidget*>(u"VSkelto"_qs);
    auto* incoming = w->findChild<QTableWidget*>(u"VsReins"_qs);
    int agentRow = -1;
    for (int r = 0; r < stored->rowCount(); ++r)
        if (stored->item(r, 0)->data(Qt::UserRole).toString() == u"元付業者名")
            agentRow = r;
    ASSERT_GE(agentRow, 0);
    const auto keyOf = [](QTableWidget* t) { return t->item(t->currentRow(), 0)->data(Qt::UserRole).toString(); };
    const auto press = [](QTableWidget* t, int row, Qt::MouseButton button = Qt::LeftButton) {
        // Captures by value because the step runs later, when the parameters of the factory lambda
        // no longer exist.
        return [=] { pressItem(t, t->model()->index(row, 0), button); };
    };
    using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    const auto keys = [](QTableWidget* t, std::vector<Key> list) {
        return [=] {
            // Key events go to the grid itself, and it takes the focus first as it would for a
            // user. The expected texts also check that this focus change links nothing.
            t->setFocus();
            for (const Key& k : list)
                QTest::keyClick(t, k.first, k.second);
        };
    };
    const Key down{Qt::Key_Down, {}}, up{Qt::Key_Up, {}}, top{Qt::Key_Home, Qt::ControlModifier},
        bottom{Qt::Key_End, Qt::ControlModifier}, pageDown{Qt::Key_PageDown, {}}, pageUp{Qt::Key_PageUp, {}};
    const auto shown = [&] { return keyOf(stored) + u'|' + keyOf(incoming); };
    const QString row11 = incoming->item(11, 0)->data(Qt::UserRole).toString();
    const QString row12 = incoming->item(12, 0)->data(Qt::UserRole).toString();
    // Row 12 is used for the last press because 面積㎡ is the key in both grids; the agent's name, by
    // contrast, is 元付業者名 in one and 業者名 in the other.
    ASSERT_EQ(row12, u"面積㎡"_qs);
    const QString storedTop = stored->item(0, 0)->data(Qt::UserRole).toString();
    const QString storedNext = stored->item(agentRow + 1, 0)->data(Qt::UserRole).toString();
    // Steps build on each other, so their order matters. After the press on incoming row 11 the
    // state is 元付業者Tel|row11; making the stored agent current by code changes the left half alone,
    // and the right press on that same row then pulls the incoming grid to 業者名.
    runChoiceSteps({
        {"a press on the stored agent", press(stored, agentRow), u"元付業者名|業者名"_qs},
        {"a press on incoming row 11", press(incoming, 11), u"元付業者Tel|"_qs + row11},
        {"the stored agent made current by code", [&] { stored->setCurrentCell(agentRow, 0); },
         u"元付業者名|"_qs + row11},
        {"the keys down and up on the stored grid", keys(stored, {down, up}), u"元付業者名|"_qs + row11},
        {"a right press on the current stored row", press(stored, agentRow, Qt::RightButton),
         u"元付業者名|業者名"_qs},
        {"a middle press on incoming row 11", press(incoming, 11, Qt::MiddleButton), u"元付業者Tel|"_qs + row11},
        {"the stored agent by the keys", keys(stored, {up}), u"元付業者名|"_qs + row11},
        {"a middle press on the current stored row", press(stored, agentRow, Qt::MiddleButton),
         u"元付業者名|業者名"_qs},
        {"the arrow down on the stored grid", keys(stored, {down}), storedNext + u"|業者名"_qs},
        {"the top row of the stored grid by the keys", keys(stored, {pageDown, top}), storedTop + u"|業者名"_qs},
        {"the incoming grid's last, a page up and its top by the keys", keys(incoming, {bottom, pageUp, top}),
         storedTop + u"|No"_qs},
        {"the incoming grid a page down, its top and one row down", keys(incoming, {pageDown, top, down}),
         storedTop + u'|' + incoming->item(1, 0)->data(Qt::UserRole).toString()},
        {"a right press on incoming row 12", press(incoming, 12, Qt::RightButton), row12 + u'|' + row12},
        {"Tab leaves the incoming grid at once", [&] {
             // A widget gets the keyboard focus only in an active window, so activation comes
             // first and the focus is asserted before Tab is sent. Otherwise the final check could
             // pass without the grid ever having had it.
             w->activateWindow();
             incoming->setFocus();
             QApplication::processEvents();
             ASSERT_EQ(QApplication::focusWidget(), incoming);
             QTest::keyClick(incoming, Qt::Key_Tab);
             EXPECT_NE(QApplication::focusWidget(), incoming);
         }, row12 + u'|' + row12},
    }, shown);

    w->findChild<QPushButton*>(u"pbFor"_qs)->click();
    EXPECT_EQ(w->ShownBunrui(), u"2"_qs);
    // Closing hands back the record on display, 230, and not the first match. Its 物件分類 goes to the
    // owner through IReinsRepeatHost, which turns the host's -1 into 2.
    EXPECT_TRUE(w->pbClose_Click());
    EXPECT_EQ(w->ResultNo(), u"230"_qs);
    EXPECT_EQ(host.bunrui, 2);
}

// A press below the last row of either grid links nothing (the placement source's
// incoming grid has ten rows, so both grids leave room below them).
TEST_F(RepeatConfirm, APressBelowTheRowsLinksNothing) {
    property(105, 0);
    IncomingEst.Goushitsu = QStringLiteral("101");
    auto w = open(kPlacement, kProperty, u"105"_qs);
    QApplication::processEvents();
    auto* stored = w->findChild<QTableWidget*>(u"VSkelto"_qs);
    auto* incoming = w->findChild<QTableWidget*>(u"VsReins"_qs);
    ASSERT_EQ(incoming->rowCount(), 10);
    const auto keyOf = [](QTableWidget* t) {
        // currentRow() is -1 while nothing is current, and item() would then return null; "-"
        // stands for that state.
        return t->currentRow() < 0 ? u"-"_qs : t->item(t->currentRow(), 0)->data(Qt::UserRole).toString();
    };
    const auto shown = [&] { return keyOf(stored) + u'|' + keyOf(incoming); };
    const auto pressBelowRows = [](QTableWidget* t, Qt::MouseButton button) {
        return [=] {
            // Aims four pixels under the last row. The assertion keeps the point inside the
            // viewport, because a press outside it would not test the empty area at all.
            const QRect last = t->visualRect(t->model()->index(t->rowCount() - 1, 0));
            const QPoint at(last.center().x(), last.bottom() + 4);
            ASSERT_LT(at.y(), t->viewport()->height());
            QTest::mousePress(t->viewport(), button, {}, at);
            QTest::mouseRelease(t->viewport(), button, {}, at);
        };
    };
    const auto press = [](QTableWidget* t, const QString& key, Qt::MouseButton button) {
        return [=] {
            // Looks the row up when the step runs. FAIL is reached only if no key matches, since a
            // match returns from inside the loop.
            for (int r = 0; r < t->rowCount(); ++r)
                if (t->item(r, 0)->data(Qt::UserRole).toString() == key)
                    return pressItem(t, t->model()->index(r, 0), button);
            FAIL() << key.toStdString();
        };
    };
    runChoiceSteps({
        {"a left press on the stored 階", press(stored, u"階"_qs, Qt::LeftButton), u"階|階"_qs},
        {"a right press below the incoming rows", pressBelowRows(incoming, Qt::RightButton), u"階|階"_qs},
        {"a left press on the incoming 賃料", press(incoming, u"賃料"_qs, Qt::LeftButton), u"賃料|賃料"_qs},
        {"a left press below the incoming rows", pressBelowRows(incoming, Qt::LeftButton), u"賃料|賃料"_qs},
    }, shown);
    // The stored grid has more rows and may fill its viewport, depending on font and style. The
    // step is left out then, as the assertion in pressBelowRows would fail.
    if (stored->visualRect(stored->model()->index(stored->rowCount() - 1, 0)).bottom() + 4 < stored->viewport()->height())
        runChoiceSteps({{"a middle press below the stored rows", pressBelowRows(stored, Qt::MiddleButton), u"賃料|賃料"_qs}},
                       shown);
}

TEST_F(RepeatConfirm, RegistryAndImportSettingsOpenTheWindow) {
    fRepeatConfirm::registerWindow();
    property(105, 0);
    QStringList opened;
    int settingsHeight = 0;
    // By the time the hook gets the window, its mode, number and title are set, so they can be
    // recorded here. The hook closes the window itself. The settings layout is first shown and
    // given 200 ms, so that its outer height is measured after it has settled.
    fRepeatConfirm::setShowHook([&](fRepeatConfirm& w) {
        opened << QString::number(w.Mode) + u'|' + w.keltoNo + u'|' + w.windowTitle();
        if (w.keltoNo.isEmpty()) {
            w.show();
            QTest::qWait(200);
            settingsHeight = w.frameGeometry().height();
        }
        w.pbClose_Click();
    });
    QString result;
    QWidget* window = nullptr;
    // The result comes back through the pointer in the request, so the string has to outlive the
    // call. With 105 as the sole match, that is the number expected.
    EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fRepeatConfirmRequest{.Mode = kCsv, .AppearMode = kProperty,
                                                                             .keltoNo = u"105"_qs, .Result = &result},
                                     window));
    EXPECT_EQ(result, u"105"_qs);
    ASSERT_TRUE(IReinsRepeatSettings::instance() != nullptr);
    IReinsRepeatSettings::instance()->ShowSettings(nullptr, 0);
    EXPECT_EQ(opened, listOf({u"1|105|重複物件確認", u"0||重複物件確認"}));
    EXPECT_EQ(settingsHeight, 4000 / TwipsPerPixel);  // the settings layout's outer height
    // TearDown does not reset these two process-wide registrations, so this test clears them
    // itself.
    IReinsRepeatSettings::setInstance(nullptr);
    dMsgBoxEx::setCompare({});
}

// Under a window manager the framed confirmation (and the settings layout) stands centred
// over the importing window, its frame included.
TEST_F(RepeatConfirm, UnderAWindowManagerTheFramedWindowIsCentredOverTheImporter) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    property(105, 0);
    QWidget importer;
    importer.setGeometry(200, 150, 1100, 760);
    importer.show();
    // Before the window manager has added its frame, frameGeometry() equals the bare window and
    // the centres compared below would be off by the borders. The same wait follows for the
    // confirmation window.
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&importer));
    for (const QString& numbers : {u"105"_qs, QString()}) {
        SCOPED_TRACE(numbers.toStdString());
        auto w = open(kCsv, kProperty, numbers, &importer);
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(w.get()));
        const QPoint centre = w->frameGeometry().center();
        const QPoint over = importer.frameGeometry().center();
        // QRect::center() rounds to whole pixels, so an odd and an even size can differ by one
        // even when the placement is exact.
        EXPECT_LE(std::abs(centre.x() - over.x()), 1) << centre.x() << " " << over.x();
        EXPECT_LE(std::abs(centre.y() - over.y()), 1) << centre.y() << " " << over.y();
        w->pbClose_Click();
    }
}

TEST_F(RepeatConfirm, RuleEditorSavesNamesOnceAndAsksBeforeDroppingChanges) {
    ConfigSetting.ReinsArea = 0;
    // 旧項目 is not among the host's columns, but a stored rule keeps it on screen and through a
    // save. 沿線 appears as 沿線番号 because the area is 0, and it is written back under that name.
    rule(kReins, 0, u"沿線,旧項目"_qs);
    ReinsHost host;
    host.keys = listOf({u"物件番号", u"タイプ", u"賃料", u"沿線番号", u"間取", u"向き", u"面積㎡", u"階", u"築年月", u"総戸数"});
    auto w = open(kReins, kProperty, QString(), &host);
    EXPECT_EQ(w->ShownFields(), listOf({u"沿線番号", u"旧項目"}));
    // Two stored fields plus three added make five boxes. The repeated タイプ is accepted here and
    // removed by the save, which leaves four.
    for (const char16_t* f : {u"タイプ", u"賃料", u"タイプ"}) {
        select(*w, QString::fromUtf16(f));
        w->ssAdd_Click();
    }
    w->SaveRule();
    EXPECT_EQ(boxes.last(), u"同じ項目を削除し、[ 居住用 ] の重複判定項目を保存しました。"_qs);
    EXPECT_EQ(queryRows(db, u"SELECT モード, 種別, 重複項目 FROM 重複処理マスタ"_qs), listOf({u"0|0|沿線番号,旧項目,タイプ,賃料"}));
    EXPECT_EQ(w->ShownFields(), listOf({u"沿線番号", u"旧項目", u"タイプ", u"賃料"}));

    // Eight boxes at most.
    for (const char16_t* f : {u"面積㎡", u"階", u"間取", u"向き"}) {
        select(*w, QString::fromUtf16(f));
        w->ssAdd_Click();
    }
    select(*w, u"総戸数"_qs);
    boxes.clear();
    w->ssAdd_Click();
    EXPECT_EQ(boxes, listOf({u"これ以上追加できません。"}));
    EXPECT_EQ(w->ShownFields().size(), 8);

    // A kind change with unsaved boxes, answered いいえ, keeps them.
    answers = {MsgBox::vbNo};
    // Setting the index raises the question at once. The No puts the combo back to 0, so both the
    // kind and the boxes have to be checked.
    w->findChild<QComboBox*>(u"CombSyubetu"_qs)->setCurrentIndex(1);
    EXPECT_EQ(w->findChild<QComboBox*>(u"CombSyubetu"_qs)->currentIndex(), 0);
    EXPECT_EQ(w->ShownFields().size(), 8);
    // Removing the first box moves the others up; a new kind's rule is added on save.
    w->ssDelete_Click(0);
    EXPECT_EQ(w->ShownFields().first(), u"旧項目"_qs);
    answers = {MsgBox::vbYes};
    w->findChild<QComboBox*>(u"CombSyubetu"_qs)->setCurrentIndex(1);
    EXPECT_TRUE(w->ShownFields().isEmpty());
    w->SaveRule();
    // The second save must update the row the first one inserted; a second insert would show up
    // below as another 0|1 row. Kind 0 still holds its four names, because the later additions and
    // the deletion were given up with the Yes.
    w->SaveRule();
    EXPECT_EQ(queryRows(db, u"SELECT モード, 種別, 重複項目 FROM 重複処理マスタ ORDER BY 種別"_qs),
              listOf({u"0|0|沿線番号,旧項目,タイプ,賃料", u"0|1|"}));
}

// 追加 adds the field the user selected; the item Qt makes current when the focus enters
// the list is no choice, and a Ctrl click on the chosen field leaves it chosen.
TEST_F(RepeatConfirm, AddTakesOnlyASelectedField) {
    ConfigSetting.ReinsArea = 0;
    ReinsHost host;
    host.keys = listOf({u"物件番号", u"タイプ", u"賃料"});
    auto w = open(kReins, kProperty, QString(), &host);
    // Focus changes and real mouse clicks need a window that is on screen, so the steps wait for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* list = w->findChild<QListWidget*>(u"lstFields"_qs);
    auto* add = w->findChild<QPushButton*>(u"ssAdd"_qs);
    const auto rowOf = [list](const QString& text) { return list->row(list->findItems(text, Qt::MatchExactly).first()); };
    runChoiceSteps({
        {"the focus entering the list, then 追加", [&] {
             list->setFocus(Qt::TabFocusReason);
             QApplication::processEvents();
             QTest::mouseClick(add, Qt::LeftButton);
         }, QString()},
        {"a click on 賃料, then 追加", [&] {
             pressItem(list, rowOf(u"賃料"_qs));
             QTest::mouseClick(add, Qt::LeftButton);
         }, u"賃料"_qs},
        {"賃料 kept chosen by a Ctrl click, then 追加", [&] {
             // A Ctrl click on a selected item would normally toggle it off. Here the field stays
             // chosen, so 追加 adds it a second time; repeats are allowed in the boxes until the
             // rule is saved.
             const QPoint at = list->visualItemRect(list->item(rowOf(u"賃料"_qs))).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
             QTest::mouseClick(add, Qt::LeftButton);
         }, u"賃料,賃料"_qs},
    }, [&] { return w->ShownFields().join(u','); });
}

// A save that drops a repeated field reloads the comparison of a stored 事業用 property:
// the rule is written, so the reload asks nothing and the kind stays 事業用.
TEST_F(RepeatConfirm, ASaveDroppingARepeatedFieldAsksNothingAboutLostChanges) {
    ConfigSetting.ReinsArea = 0;
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名) VALUES (7, '青空不動産')"));
    property(105, 0);
    // property() stores kind 0, so the record is turned into kind 1 here; the window takes its
    // kind from the record and opens on 事業用.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 種別=1 WHERE 物件番号=105"));
    ReinsHost host;
    host.setObjectName(u"fReinsGet"_qs);
    host.keys = listOf({u"物件番号", u"タイプ", u"賃料", u"間取"});
    auto w = open(kReins, kProperty, u"105"_qs, &host);
    auto* kinds = w->findChild<QComboBox*>(u"CombSyubetu"_qs);
    ASSERT_EQ(kinds->currentText(), u"事業用"_qs);
    for (const char16_t* f : {u"賃料", u"賃料"}) {
        select(*w, QString::fromUtf16(f));
        QTest::mouseClick(w->findChild<QPushButton*>(u"ssAdd"_qs), Qt::LeftButton);
    }
    boxes.clear();
    // The No comes first so that a question raised before the save message could not slip by on
    // the default Yes. It would also be recorded in boxes, where exactly one prompt is expected.
    answers = {MsgBox::vbNo, MsgBox::vbOK};
    QTest::mouseClick(w->findChild<QPushButton*>(u"pbSave"_qs), Qt::LeftButton);
    EXPECT_EQ(boxes, listOf({u"同じ項目を削除し、[ 事業用 ] の重複判定項目を保存しました。"}));
    EXPECT_EQ(kinds->currentText(), u"事業用"_qs);
    EXPECT_EQ(w->ShownFields(), listOf({u"賃料"}));
}

} // namespace
