// The condition inputs of the property search window driven by keys and focus: the
// Enter order, the key filters and limits, the money display, the year test, the
// switches of the date conditions, the lookup lists, the postal look-up and the zone
// search, and the conditions stored and restored.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/dPostAddrEx.h"
#include "support/ModalDialogs.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSrchItemRW.h"
#include "property/search/fEstSrchEx.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"
#include "ui/WindowRegistry.h"

namespace {

// Lets the case tables hold plain zero-terminated UTF-16 pointers and turn them into a QString
// only at the point of use.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Plays the window that asked for the search. Its address goes to ShowSearch and also picks the
// file the conditions are stored in, so both calls in opened() must name the same object.
class Caller : public QWidget, public IEstSrchOwner {
public:
    // The query is dropped, so clicking the search button in a test leaves only its effects on the
    // window and on the stored files.
    void DBQuery_Search(const QString&, bool) override {}
};

// Gives each test its own data folder, seeded database and fixed clock. SetUp must have run before
// opened() shows the window, and TearDown unloads the window while the objects it was given still
// exist.
class SearchInputs : public ::testing::Test {
protected:
    // The order counts: clock and folder first, then the databases, then the seed rows, and the
    // grid manager last. No window is opened here, so a test can still add rows or settings before
    // it calls opened().
    void SetUp() override {
        // Building ages are counted back from this day: an age of 5 has to show 2021年06月, which
        // would fail under a running clock.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        // Answers each message box with OK and records it, so no box waits for a user and a test
        // can count the messages. The handler captures this fixture and therefore has to be
        // removed in TearDown.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (11, '山手線', 0)"));
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (12, '中央線', 1)"));
        const char16_t* stations[] = {u"品川", u"大崎", u"五反田"};
        for (int i = 0; i < 3; ++i)
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (11, ?, ?, ?)"),
                       {100 + i, U(stations[i]), i});
        // 山田ハイツ stands in both tables, so a lookup over the two has a duplicate to merge. 青山'コート
        // carries an apostrophe that would end an SQL string if it were not doubled, and 川口荘 lacks
        // the 山 that the lookup test types.
        const struct {
            int no;
            const char16_t* table;
            const char16_t* name;
            const char16_t* address;
        } rows[] = {{1, u"T_取扱物件", u"山田ハイツ", u"東京都港区"},
                    {2, u"T_不要物件", u"山田ハイツ", u"東京都港区"},
                    {3, u"T_取扱物件", u"青山'コート", u"東京都渋谷区"},
                    {4, u"T_不要物件", u"川口荘", u"埼玉県川口市"}};
        for (const auto& r : rows)
            db.execute(QStringLiteral("INSERT INTO ") + U(r.table)
                           + QStringLiteral(" (物件番号, 物件分類, 種別, 物件名, 住所1) VALUES (?, ?, 0, ?, ?)"),
                       {r.no, U(r.table) == u"T_取扱物件" ? 0 : 1, U(r.name), U(r.address)});
        // Only this code begins with 100, so a look-up for that prefix lists exactly one row; the
        // second code is there to be left out.
        db.execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1000001', '東京都千代田区千代田')"));
        db.execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('2000002', '大阪府大阪市')"));
        // The price history as the property register keeps it (declared by its owner).
        if (!db.tableExists(u"価格履歴マスタ"))
            db.createTable(ldb::TableDef{QStringLiteral("価格履歴マスタ"),
                                         {{QStringLiteral("物件No"), ldb::FieldType::Long},
                                          {QStringLiteral("属性"), ldb::FieldType::Integer},
                                          {QStringLiteral("日付"), ldb::FieldType::Text, 10}},
                                         {}});
        // The seed connection is closed before a window is opened, so the window does not share
        // the database with it.
        db.close();
        grid.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        grid.setGridFileBase(QStringLiteral("SysGrid.ini"));
        grid.setUniqueName(QStringLiteral("staff01"));
        grid.SetMasterColumnsForInner();
        // The table is no member of the fixture, so window states noted by one test would
        // otherwise reach the next.
        WindowStateTable = {};
    }
    // Runs before the members are destroyed, which is why the window goes first: it holds pointers
    // to the builder, the grid manager and the caller. When a test opened no window, loaded()
    // gives null and the unload is skipped.
    void TearDown() override {
        if (fEstSrchEx* w = fEstSrchEx::loaded())
            w->Unload();
        // Deferred deletes wait for an event loop, and none runs between tests, so they are
        // delivered by hand here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        // The recorded handler points into this fixture and must not be called once the fixture is
        // gone.
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        // Cached ini contents belong to this test's folder, which is removed with the fixture.
        IniFile::clearCache();
    }

    // The list search of the kind (0 unless told), shown and active; env holds
    // AutoComplete settings.
    fEstSrchEx& opened(const QList<std::pair<QString, QString>>& env = {}, int kind = 0) {
        // The window is a shared instance, so kind, builder, grid manager and search file are set
        // anew on each call, before ShowSearch. The AutoComplete settings need the path the window
        // gives, so they are written after the instance exists but still before it is shown.
        fEstSrchEx& w = fEstSrchEx::instance();
        w.setSyubetu(kind);
        w.setSQLBuilder(&builder);
        w.setGridManager(&grid);
        w.setSearchFilePath(fEstSrchEx::SearchItemsFileFor(&caller));
        for (const auto& [key, value] : env)
            IniFile::writeString(AppEnv::nativePath(w.SystemEnvFilePath()), u"AutoComplete", key, value);
        w.ShowSearch(&caller, 0, 3, false, false);
        w.resize(1200, 900);
        // Qt reports a focus widget only for the active window; without this the focus checks and
        // press() would find none.
        QApplication::setActiveWindow(&w);
        return w;
    }
    // An unnamed inner widget counts as its nearest named parent, so a test can compare against
    // the control's own name. The result is null when nothing has the focus or no parent has a
    // name.
    static QWidget* focused() {
        QWidget* now = QApplication::focusWidget();
        while (now != nullptr && now->objectName().isEmpty())
            now = now->parentWidget();
        return now;
    }
    // Shows the condition tab page that holds the control.
    static void showPageOf(fEstSrchEx& w, QWidget* control) {
        // A control on a hidden page can take neither clicks nor focus. If the tab control is
        // missing or no page contains the control, the current page stays as it is.
        if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1")))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(control))
                    tabs->setCurrentIndex(i);
    }
    static QString focusedName() { return focused() != nullptr ? focused()->objectName() : QString(); }
    // The key goes to whatever has the focus at that moment, as from a real keyboard, so a widget
    // must have it. After a lookup list has taken the focus, the next press lands in the list.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    QStringList prompts() const {
        QStringList out;
        for (const auto& b : boxes)
            out << b.prompt;
        return out;
    }

    // Declared first and so destroyed last: the folder outlives the builder, the grid manager and
    // the caller.
    TempAppFolder folder;
    cSQLEstBuilder builder;
    cGridManager grid;
    Caller caller;
    // Requests pile up over a test; one that counts the messages of a single step clears the list
    // before it.
    QList<MsgBox::Request> boxes;
};

// ---------------------------------------------------------------- Enter order

TEST_F(SearchInputs, EnterWalksTheOrderAndPassesHiddenTabPages) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(0);
    // Each row gives a start, the modifier held with Enter and the control that must get the
    // focus; Shift turns the direction round, as between txtReikin and cobReikin.
    const struct {
        const char16_t* from;
        Qt::KeyboardModifiers mods;
        const char16_t* to;
    } steps[] = {{u"txtChinryo1", Qt::NoModifier, u"txtChinryo2"},
                 {u"txtReikin", Qt::NoModifier, u"cobReikin"},
                 {u"cobReikin", Qt::ShiftModifier, u"txtReikin"},
                 {u"txtMenseki1", Qt::NoModifier, u"txtMenseki2"},
                 // 52 to 57 and 59 stand on the first tab; 58 and 60 to 83 lie on the
                 // tab 3, which is not shown.
                 {u"cobAdPermit", Qt::NoModifier, u"txtBukken"},
                 {u"chkZisya", Qt::NoModifier, u"cobGazou"},
                 {u"cobGazou", Qt::ShiftModifier, u"chkZisya"}};
    for (const auto& s : steps) {
        // Every row sets its own start, so one wrong move does not shift the rows after it. The
        // assertion that follows stops the test if the start cannot take the focus at all.
        w.control(U(s.from))->setFocus();
        ASSERT_EQ(focusedName(), U(s.from));
        press(Qt::Key_Return, s.mods);
        EXPECT_EQ(focusedName(), U(s.to)) << QString::fromUtf16(s.from).toStdString();
    }
    EXPECT_EQ(w.txt(QStringLiteral("txtChinryo1"))->text(), QString()) << "no Enter character reaches a text";
}

TEST_F(SearchInputs, EnterLeavesTheImageListAtItsEndsInTheOrder) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(0);
    auto* images = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgGazou")));
    images->setFocus();
    // Shift+Enter leaves the list backwards from this first cell; Enter leaves it forwards from
    // the last row and column, selected further down.
    images->Select(1, 1);
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), QStringLiteral("cobGazou"));
    images->setFocus();
    images->Select(images->Rows() - 1, images->Cols() - 1);
    press(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("cobHeyaType"));
}

TEST_F(SearchInputs, CounterSearchFromTheMenuTakesItsConditionsFromTheKeyboard) {
    // The feature windows have to be registered before WindowRegistry::open can find the one that
    // belongs to the request type.
    FeatureWindows::registerAll();
    QWidget menu;
    // Receives the window from the registry. The name hides the fixture's opened(), and none of
    // that helper's setup is done here: builder, grid manager and search file are left to the
    // registry's way of opening.
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu, .syubetu = 0}, fEstSrchExRequest{.Style = 3}, opened));
    auto* w = qobject_cast<fEstSrchEx*>(opened);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    VbTextBox* rent = w->txt(QStringLiteral("txtChinryo1"));
    rent->setFocus();
    // The digits are typed ungrouped; the comma appears once Enter has moved the focus on, so
    // 80000 reads 80,000 by then.
    rent->typeText(QStringLiteral("80000"));
    press(Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("txtChinryo2"));
    EXPECT_EQ(rent->text(), QStringLiteral("80,000"));

    VbComboBox* built = w->cob(QStringLiteral("CobTikuY1"));
    built->setFocus();
    // Typed into the inner text box, so the key handling of the combo takes part. On Enter the
    // western year becomes an era code: 2020 is the second year of Reiwa, hence R02.
    built->textBox()->typeText(QStringLiteral("2020"));
    press(Qt::Key_Return);
    EXPECT_EQ(built->text(), QStringLiteral("R02"));
    EXPECT_EQ(focusedName(), QStringLiteral("CobTikuM1"));
    EXPECT_TRUE(boxes.isEmpty());
}

// ---------------------------------------------------------------- filters and limits

TEST_F(SearchInputs, KeyFiltersAndByteLimitsHoldForTypedAndPastedText) {
    fEstSrchEx& w = opened();
    // Text boxes and edit combos share one table; a name that txt() does not know is taken as a
    // combo and its inner text box is used.
    auto box = [&w](const QString& name) -> VbTextBox* {
        if (VbTextBox* t = w.txt(name))
            return t;
        return w.cob(name)->textBox();
    };
    // The filters work key by key, so a refused key does not stop the ones after it: in 1.2.3 the
    // second point is dropped and the 3 still arrives, giving 1.23. Limits cut at the end, as
    // 12345 becomes 1234 in cobKakuYY(0) while cobMoneyYY(0) keeps all five digits. The forbidden
    // characters differ by box: txtFreeText keeps the ； that txtWebComm refuses.
    const struct {
        const char16_t* control;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {u"txtMenseki1", u"1.2.3", u"1.23"},
        {u"txtChinryo1", u"12a3", u"123"},
        {u"txtYubin", u"123-45-67", u"123-4567"},
        {u"cobReikin", u"3x", u""},
        {u"cobKai", u"1", u""},
        {u"cobKakuYY(0)", u"12345", u"1234"},
        {u"cobMoneyYY(0)", u"12345", u"12345"},
        {u"CobTikuY1", u"s5/", u"S5"},
        {u"CobTouMM(0)", u"1-", u"1"},
        {u"txtBukken", u"a'b", u"ab"},
        {u"txtFindText", u"[x]", u"x"},
        {u"txtReikin", u"1|2", u"12"},
        {u"txtWebComm", u"a'b；c", u"abc"},
        {u"txtFreeText", u"a；b'", u"a；b"},
        {u"txtTokusyoku", u"南'向；き|", u"南向き"},
        {u"txtMenseki1", u"12345678901", u"1234567890"},
    };
    for (const auto& c : cases) {
        VbTextBox* t = box(U(c.control));
        ASSERT_NE(t, nullptr) << QString::fromUtf16(c.control).toStdString();
        // The box keeps the focus until the text has been read, so what is compared is the
        // filtered input, before any change made on leaving such as digit groups.
        t->setFocus();
        t->clear();
        t->typeText(U(c.typed));
        EXPECT_EQ(t->text(), U(c.shown)) << QString::fromUtf16(c.control).toStdString();
    }

    // A paste into a number box is not filtered as typing is: only the forbidden
    // characters go; the unit combos refuse even the paste key.
    QApplication::clipboard()->setText(QStringLiteral("1.5.5|"));
    VbTextBox* area = w.txt(QStringLiteral("txtMenseki2"));
    area->setFocus();
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area->text(), QStringLiteral("1.5.5"));
    VbTextBox* unit = w.cob(QStringLiteral("cobReikin"))->textBox();
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(unit->text(), QString());

    VbTextBox* address = w.txt(QStringLiteral("txtAddress"));
    // Each of these characters counts as two bytes, so 64 of them would need 128 and the last one
    // is refused.
    address->typeText(QString(64, QChar(u'あ')));
    EXPECT_EQ(address->text().size(), 63) << "126 bytes";
}

// Keys typed and Ctrl+V with the clipboard set, on the boxes as shown. The plan, floor and
// bus lists take no typed character but a pasted text, cleaned of the forbidden characters;
// the unit lists refuse the paste too; the number boxes filter typing only, and a paste
// loses only the forbidden characters (the property-number boxes have none).
TEST_F(SearchInputs, PlanFloorAndBusListsTakeAPasteButNoTyping) {
    fEstSrchEx& w = opened({}, 3);  // the kind that shows the plan and the floor rows
    // The paste lands behind the text that typing left, so the last column holds both: in
    // txtBukkenNo1 typing 12a leaves 12, and pasting 3b makes 123b. Number boxes that refuse a
    // second typed point take one by paste, as 1. and 5.5 make 1.5.5.
    const struct {
        const char16_t* control;
        const char16_t* typed;
        const char16_t* afterTyping;
        const char16_t* clipboard;
        const char16_t* afterPaste;
    } cases[] = {
        {u"cobMadori1", u"2LDK", u"", u"2LDK|", u"2LDK"},
        {u"cobMadori2", u"1K", u"", u"［1K'", u"1K"},
        {u"cobKai", u"3", u"", u"3階；", u"3階"},
        {u"cobBus", u"a", u"", u"可|", u"可"},
        {u"cobReikin", u"3", u"", u"3", u""},
        {u"cobChukai", u"1", u"", u"1", u""},
        {u"txtChinryo1", u"12a", u"12", u"3b|4", u"123b4"},
        {u"txtMenseki2", u"1.", u"1.", u"5.5'", u"1.5.5"},
        {u"txtReikin", u"1.a", u"1.", u"5.5", u"1.5.5"},
        {u"txtBukkenNo1", u"12a", u"12", u"3b", u"123b"},
        {u"txtBukkenNo2", u"4.", u"4", u"5.5", u"45.5"},
    };
    for (const auto& c : cases) {
        const std::string name = QString::fromUtf16(c.control).toStdString();
        QWidget* control = w.control(U(c.control));
        ASSERT_NE(control, nullptr) << name;
        // The page must be in front before the click below, or the box could not take the focus.
        showPageOf(w, control);
        auto* list = qobject_cast<VbComboBox*>(control);
        // A combo is driven through its line edit; a plain text box is a line edit itself.
        QLineEdit* box = list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(control);
        ASSERT_NE(box, nullptr) << name;
        // The picked item is dropped before the text is cleared, so each row starts from a combo
        // with neither pick nor text.
        if (list != nullptr)
            list->setListIndex(-1);
        box->clear();
        QTest::mouseClick(box, Qt::LeftButton);
        // The focus may arrive some time after the click, so up to five seconds are allowed. Keys
        // sent earlier could miss the focus handling of the box.
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 5000)) << name;
        QTest::keyClicks(box, U(c.typed));
        EXPECT_EQ(box->text(), U(c.afterTyping)) << name << " typed";
        QApplication::clipboard()->setText(U(c.clipboard));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), U(c.afterPaste)) << name << " pasted";
    }
}

// Frames and check lists are light blue (RGB 191, 223, 255).
TEST_F(SearchInputs, FramesAndCheckListsTakeThePanelColour) {
    fEstSrchEx& w = opened();
    const QColor blue(191, 223, 255);
    for (const char* name : {"frTokusen", "frBukken", "fgSyumoku", "fgTokusen", "fgTokusyoku", "fgGazou"}) {
        QWidget* c = w.control(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        // Somewhere inside, away from frame lines and texts, the panel colour shows.
        const QImage shot = c->grab().toImage();
        bool found = false;
        // Looks at every third pixel, two pixels in from the edge, and both loops end at the first
        // hit. One matching point is enough: this shows that the colour occurs in the control, not
        // that it fills it.
        for (int y = 2; y < shot.height() - 2 && !found; y += 3)
            for (int x = 2; x < shot.width() - 2 && !found; x += 3) {
                const QColor p = shot.pixelColor(x, y);
                // Each channel may be off by 3, so a red of 188 to 194 passes for 191.
                found = std::abs(p.red() - blue.red()) <= 3 && std::abs(p.green() - blue.green()) <= 3
                        && std::abs(p.blue() - blue.blue()) <= 3;
            }
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(SearchInputs, TheDownArrowOpensTheConditionLists) {
    fEstSrchEx& w = opened();
    for (const char* name : {"cobClass", "cobTrain", "cobReikin", "cobSyougaku"}) {
        VbComboBox* list = w.cob(QString::fromLatin1(name));
        ASSERT_NE(list, nullptr) << name;
        // The list can open only where its combo is visible, so the page is turned first.
        showPageOf(w, list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(list->view()->isVisible()) << name;
        // An open list would keep taking the keys meant for the next combo.
        list->hidePopup();
    }
}

// The detail conditions carry their labels, each beside its box.
TEST_F(SearchInputs, DetailConditionsCarryTheirLabels) {
    fEstSrchEx& w = opened();
    const struct {
        const char16_t* label;
        const char16_t* caption;
    } rows[] = {{u"labBukken", u"物件名"},      {u"labAddress", u"住所"},   {u"lab郵便番号", u"〒"},
                {u"labGyousya", u"業者名"},     {u"labMemo", u"メモ"},      {u"labChgQuery", u"学区検索方法"},
                {u"labBukkenNo", u"物件番号"}, {u"labBukkenNoから", u"～"}};
    for (const auto& r : rows) {
        auto* label = w.findChild<QLabel*>(U(r.label));
        ASSERT_NE(label, nullptr) << U(r.label).toStdString();
        EXPECT_EQ(label->text(), U(r.caption)) << U(r.label).toStdString();
    }
}

TEST_F(SearchInputs, RentShowsDigitGroupsOnlyWhileNotEdited) {
    fEstSrchEx& w = opened();
    VbTextBox* rent = w.txt(QStringLiteral("txtChinryo1"));
    VbTextBox* next = w.txt(QStringLiteral("txtChinryo2"));
    VbTextBox* tubo = w.txt(QStringLiteral("txtNyukyohi1"));
    rent->setFocus();
    // The groups come on leaving the box and go again on entering it, so the user edits bare
    // digits: 1234567, then 1,234,567, then 1234567.
    rent->typeText(QStringLiteral("1234567"));
    next->setFocus();
    EXPECT_EQ(rent->text(), QStringLiteral("1,234,567"));
    rent->setFocus();
    EXPECT_EQ(rent->text(), QStringLiteral("1234567"));
    // Set while the box has the focus, so leaving it formats the value. Decimals after the fourth
    // are cut and not rounded: rounding .56789 would give .5679, while .5678 is expected.
    rent->setText(QStringLiteral("1234.56789"));
    next->setFocus();
    EXPECT_EQ(rent->text(), QStringLiteral("1,234.5678"));

    rent->setText(QStringLiteral("abc"));
    // The two boxes differ on a text that is no number: the rent box leaves it as it is, while
    // this one turns it into 0 on getting the focus.
    tubo->setText(QStringLiteral("abc"));
    rent->setFocus();
    EXPECT_EQ(rent->text(), QStringLiteral("abc"));
    tubo->setFocus();
    EXPECT_EQ(tubo->text(), QStringLiteral("0"));
}

// ---------------------------------------------------------------- units and linked fields

// Typing a room count is no pick of the list: it is not copied into the upper bound when
// the user leaves the box, only a pick is.
TEST_F(SearchInputs, ARoomCountTypedIntoTheLowerBoundIsNotCopied) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(0);
    VbComboBox* rooms1 = w.cob(QStringLiteral("cobHeyasuu1"));
    VbComboBox* rooms2 = w.cob(QStringLiteral("cobHeyasuu2"));
    ASSERT_TRUE(rooms1->isVisible());
    // The upper bound has to be empty, because only an empty one is filled from the lower;
    // otherwise a wrong copy would not show.
    rooms2->setText(QString());
    // Mouse and key events on the line edit are used here because setListIndex would count as a
    // pick.
    QTest::mouseClick(rooms1->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(rooms1->lineEdit(), QStringLiteral("3"));
    QTest::keyClick(rooms1->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(rooms1->text(), QStringLiteral("3"));
    EXPECT_EQ(rooms2->text(), QString());
}

TEST_F(SearchInputs, WalkingListFollowsTheRangeAndLowerBoundsFillEmptyUpperOnes) {
    fEstSrchEx& w = opened();
    VbComboBox* range = w.cob(QStringLiteral("cobRange"));
    VbComboBox* walk = w.cob(QStringLiteral("cobWalk"));
    auto* label = w.findChild<QLabel*>(QStringLiteral("labWalk以下"));
    // A value in minutes is put in first, to show that the change of unit empties it; otherwise 10
    // minutes would be read as 10 metres.
    walk->setText(QStringLiteral("10"));
    range->setListIndex(1);
    EXPECT_EQ(label->text(), U(u"ｍ以内"));
    // One blank row and twenty steps of 50 metres: row 1 is 50 and row 20 is 1000.
    EXPECT_EQ(walk->listCount(), 21);
    EXPECT_EQ(walk->list(1), QStringLiteral("50"));
    EXPECT_EQ(walk->list(20), QStringLiteral("1000"));
    EXPECT_EQ(walk->text(), QString());
    range->setListIndex(0);
    EXPECT_EQ(label->text(), U(u"分以下"));
    EXPECT_EQ(walk->listCount(), 62);

    VbComboBox* rooms1 = w.cob(QStringLiteral("cobHeyasuu1"));
    VbComboBox* rooms2 = w.cob(QStringLiteral("cobHeyasuu2"));
    // Row 0 is blank, so row 3 holds the text 3, and the empty upper bound takes it over.
    rooms1->setListIndex(3);
    EXPECT_EQ(rooms2->text(), QStringLiteral("3"));
    rooms2->setText(QStringLiteral("5"));
    // The upper bound already holds 5, so picking 2 as the lower one must leave it alone.
    rooms1->setListIndex(2);
    EXPECT_EQ(rooms2->text(), QStringLiteral("5"));

    VbComboBox* plan1 = w.cob(QStringLiteral("cobMadori1"));
    VbComboBox* plan2 = w.cob(QStringLiteral("cobMadori2"));
    // How many plans are listed depends on the data, so the copy is tried only when row 2 exists.
    if (plan1->listCount() > 2) {
        plan1->setListIndex(2);
        EXPECT_EQ(plan2->listIndex(), 2);
    }

    // The staff list is read when it opens; a typed name stays.
    {
        // The row is added after the window was shown, so it can appear only if the list is read
        // again when it opens. The connection is closed before that happens.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (21, 1, '佐藤', 1)"));
        db.close();
    }
    VbComboBox* staff = w.cob(QStringLiteral("cmbTantousha"));
    staff->setText(U(u"鈴木"));
    staff->showPopup();
    staff->hidePopup();
    // The blank row and the new name. 鈴木 is not in the list and yet stays in the box, so refilling
    // the rows must not touch the typed text.
    EXPECT_EQ(staff->listCount(), 2);
    EXPECT_EQ(staff->list(1), U(u"佐藤"));
    EXPECT_EQ(staff->text(), U(u"鈴木"));

    qobject_cast<QRadioButton*>(w.control(QStringLiteral("optUnit(1)")))->setChecked(true);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lab面積1"))->text(), U(u"坪"));
    EXPECT_FALSE(qobject_cast<QRadioButton*>(w.control(QStringLiteral("optUnit(0)")))->isChecked());
}

// ---------------------------------------------------------------- dates

TEST_F(SearchInputs, YearTestGivesEraCodesOrWesternYears) {
    // Message 0 means accepted. Era years count from each era's first year: 1926 is S01, and 1989
    // is H01 rather than the last year of S. 2019 becomes H31, while a typed r01 is accepted as
    // R01. Two digits mean 20xx: 16 gives 2016 or H28. From a list entry the part before the bar
    // is taken. A year before 1926 has no era code here, message 3, but passes as a western year.
    // An empty text is accepted and stays empty.
    const struct {
        const char16_t* typed;
        bool era;
        int message;
        const char16_t* result;
    } cases[] = {
        {u"1926", true, 0, u"S01"},    {u"1925", true, 3, nullptr},   {u"1925", false, 0, u"1925"},
        {u"2019", true, 0, u"H31"},    {u"2020", true, 0, u"R02"},    {u"r01", true, 0, u"R01"},
        {u"X5", true, 1, nullptr},     {u"X5", false, 1, nullptr},   {u"S", true, 2, nullptr},
        {u"2016", true, 0, u"H28"},    {u"16", false, 0, u"2016"},   {u"16", true, 0, u"H28"},
        {u"1989", true, 0, u"H01"},    {u"S63", false, 0, u"1988"},  {u"h1", true, 0, u"H01"},
        {u"R08  | 2026", true, 0, u"R08"}, {u"2016  | H28", false, 0, u"2016"}, {u"", true, 0, u""},
        {u"20|16", false, 2, nullptr}, {u"S00", true, 2, nullptr},   {u"12345", false, 2, nullptr},
    };
    for (const auto& c : cases) {
        const fEstSrchEx::YearTest r = fEstSrchEx::TestYear(U(c.typed), c.era);
        const std::string what = QString::fromUtf16(c.typed).toStdString() + (c.era ? " era" : " western");
        EXPECT_EQ(r.message, c.message) << what;
        EXPECT_EQ(r.accepted, c.message == 0) << what;
        // Refused rows carry a null result, and for them the returned text is not compared.
        if (c.result != nullptr) {
            EXPECT_EQ(r.text, U(c.result)) << what;
            // The result stays in the box and can be tested again on a later visit, so S01 must
            // give S01 and not be refused or changed.
            EXPECT_EQ(fEstSrchEx::TestYear(r.text, c.era).text, r.text) << "a result passes again unchanged: " << what;
        }
    }
}

TEST_F(SearchInputs, YearComboRefusesOnEnterAndKeepsTheFocusThenMovesOnWhenReadable) {
    fEstSrchEx& w = opened();
    VbComboBox* from = w.cob(QStringLiteral("CobTikuY1"));
    from->setFocus();
    // X5 names no known era and is refused with the first kind of message; 1925 below is readable
    // but lies before the first era code, which brings a different title. Either way the focus
    // stays, so the user can correct the entry.
    from->setText(QStringLiteral("X5"));
    press(Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"入力エラー"));
    EXPECT_EQ(boxes[0].prompt, U(u"入力した文字が日付として認識できません\r\nR08 のように、元号を先頭に付けてください。"));
    EXPECT_EQ(focusedName(), QStringLiteral("CobTikuY1"));

    // Emptied so that the size check after the next Enter counts only that message.
    boxes.clear();
    from->setText(QStringLiteral("1925"));
    press(Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"和暦変換エラー"));
    EXPECT_EQ(focusedName(), QStringLiteral("CobTikuY1"));

    boxes.clear();
    from->setText(QStringLiteral("1926"));
    press(Qt::Key_Return);
    // An accepted year brings no message, is rewritten as its era code and lets the focus move on
    // to the month.
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(from->text(), QStringLiteral("S01"));
    EXPECT_EQ(focusedName(), QStringLiteral("CobTikuM1"));

    // A picked item is cut when the combo is left; months get two digits.
    VbComboBox* to = w.cob(QStringLiteral("cobTikuY2"));
    VbComboBox* month = w.cob(QStringLiteral("cobTikuM2"));
    to->setFocus();
    to->setListIndex(1);
    // A pick leaves the whole list entry in the box. The part from the bar onwards goes only when
    // the focus leaves, so R18 | 2036 is then R18.
    EXPECT_EQ(to->text(), QStringLiteral("R18  | 2036"));
    month->setFocus();
    EXPECT_EQ(to->text(), QStringLiteral("R18"));
    month->setText(QStringLiteral("5"));
    from->setFocus();
    EXPECT_EQ(month->text(), QStringLiteral("05"));

    // The year box used next lies on the third page, which must be shown before it can take the
    // focus.
    w.conditionTabs()->setCurrentIndex(2);
    VbComboBox* kaku = w.cob(QStringLiteral("cobKakuYY(0)"));
    kaku->setFocus();
    // This box works with western years: the same 1925 that the building year refuses stays
    // unchanged and Enter moves on. The next control's name starts with a capital C, and names are
    // compared exactly.
    kaku->setText(QStringLiteral("1925"));
    press(Qt::Key_Return);
    EXPECT_EQ(kaku->text(), QStringLiteral("1925"));
    EXPECT_EQ(focusedName(), QStringLiteral("CobKakuMM(0)"));
}

TEST_F(SearchInputs, DateSwitchesEnableGreyAndEmptyTheirCompanions) {
    fEstSrchEx& w = opened();
    // Rent-change dates are off until "あり" is chosen; their texts stay.
    VbComboBox* money = w.cob(QStringLiteral("cobMoney"));
    VbComboBox* moneyYear = w.cob(QStringLiteral("cobMoneyYY(0)"));
    EXPECT_FALSE(moneyYear->isEnabled());
    money->setListIndex(1);
    EXPECT_TRUE(moneyYear->isEnabled());
    // Gives the box a text whose fate can be followed: switching the condition off below disables
    // the box but keeps 2025.
    moneyYear->setText(QStringLiteral("2025"));
    // tab 5 leaves them to the rent-change condition as well
    w.conditionTabs()->setCurrentIndex(4);
    EXPECT_TRUE(moneyYear->isEnabled());
    w.conditionTabs()->setCurrentIndex(0);
    money->setListIndex(2);
    EXPECT_FALSE(moneyYear->isEnabled());
    EXPECT_EQ(moneyYear->text(), QStringLiteral("2025"));

    // Behaves differently from the rent-change dates: ticking chkKaku disables the box and empties
    // it too, and unticking only enables it again.
    VbComboBox* kakuYear = w.cob(QStringLiteral("cobKakuYY(1)"));
    kakuYear->setText(QStringLiteral("2024"));
    w.chk(QStringLiteral("chkKaku"))->setValue(1);
    EXPECT_FALSE(kakuYear->isEnabled());
    EXPECT_EQ(kakuYear->text(), QString());
    w.chk(QStringLiteral("chkKaku"))->setValue(0);
    EXPECT_TRUE(kakuYear->isEnabled());

    VbTextBox* days = w.txt(QStringLiteral("txtKakunin"));
    EXPECT_FALSE(days->isEnabled());
    // Only the third button opens the number of days; going back to the second closes the box and
    // clears the 7, so no hidden value remains.
    qobject_cast<QRadioButton*>(w.control(QStringLiteral("opKakunin(2)")))->setChecked(true);
    EXPECT_TRUE(days->isEnabled());
    days->setText(QStringLiteral("7"));
    qobject_cast<QRadioButton*>(w.control(QStringLiteral("opKakunin(1)")))->setChecked(true);
    EXPECT_FALSE(days->isEnabled());
    EXPECT_EQ(days->text(), QString());

    VbTextBox* age = w.txt(QStringLiteral("txtChikunensu"));
    auto* label = w.findChild<QLabel*>(QStringLiteral("labChikunen"));
    // A leading zero is refused. The 5 typed afterwards counts back from the fixed June 2026 to
    // June 2021.
    age->typeText(QStringLiteral("0"));
    EXPECT_EQ(age->text(), QString());
    age->typeText(QStringLiteral("5"));
    EXPECT_EQ(label->text(), U(u"2021年06月 ～ "));
    // A new building is one from the last twelve months including the current one: July 2025 to
    // June 2026. The age box is locked but keeps its 5.
    w.chk(QStringLiteral("chkShinchiku"))->setValue(1);
    EXPECT_EQ(label->text(), U(u"2025年07月 ～ "));
    EXPECT_FALSE(age->isEnabled());
    EXPECT_EQ(age->text(), QStringLiteral("5"));
}

// ---------------------------------------------------------------- lookups

TEST_F(SearchInputs, PropertyNameLookupListsBothTablesUnderTheBox) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(1);
    VbTextBox* name = w.txt(QStringLiteral("txtBukken"));
    QListWidget* list = w.lookupList(0);
    name->setFocus();
    // One typed character opens the list. It starts with a blank row, 山田ハイツ appears once although
    // both tables hold it, and names containing 山 at any place are found.
    name->typeText(U(u"山"));
    ASSERT_TRUE(list->isVisible());
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    EXPECT_EQ(items, (QStringList{QString(), U(u"山田ハイツ"), U(u"青山'コート")}));
    // The list is placed in the window's coordinates, so the lower left corner of the box is
    // mapped to the window before comparing.
    EXPECT_EQ(list->geometry().topLeft(), name->mapTo(&w, QPoint(0, name->height())));
    EXPECT_EQ(focusedName(), QStringLiteral("txtBukken")) << "typing keeps the focus in the box";

    press(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    // Down opens the list and hands it the focus, unlike typing. The presses after it go to the
    // list: two steps from the blank row 0 reach row 2, and Enter takes that name.
    press(Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), list);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(name->text(), U(u"青山'コート"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->cursorPosition(), name->text().size());

    // The taken name, apostrophe and all, is found again.
    press(Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    // The blank row and the one name. An apostrophe passed on undoubled would break the statement
    // and leave only the blank row.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), U(u"青山'コート"));
    // Up on the top row closes the list and gives the focus back to the box.
    press(Qt::Key_Up);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);

    // Nothing found while typing: no list.
    name->typeText(QStringLiteral("zz"));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(SearchInputs, LookupStatementsAndTheRowLimit) {
    // The last argument is the row limit, and 0 writes no TOP. An apostrophe in the search text is
    // doubled, and the asterisks on both sides find it anywhere in the name. UNION already merges
    // equal names, so no DISTINCT is needed here.
    EXPECT_EQ(fEstSrchEx::LookupSql(0, U(u"a'b"), 0),
              U(u"SELECT 物件名 FROM T_取扱物件 WHERE 物件名 LIKE '*a''b*' UNION SELECT 物件名 FROM T_不要物件 "
                u"WHERE 物件名 LIKE '*a''b*' ORDER BY 物件名"));
    // An empty search text leaves the LIKE condition out, so the first 50 names are listed.
    EXPECT_EQ(fEstSrchEx::LookupSql(2, QString(), 50),
              U(u"SELECT DISTINCT TOP 50 業者名 FROM 業者マスタ WHERE 業者種別<>4 ORDER BY 業者名"));

    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The two-digit padding makes text order the same as number order. The numbers start at
        // 100 to keep clear of the fixture's properties 1 to 4.
        for (int i = 0; i < 60; ++i)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 物件名) VALUES (?, 0, 0, ?)"),
                       {100 + i, QStringLiteral("名%1").arg(i, 2, 10, QLatin1Char('0'))});
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別) VALUES (1, 'オーナーだけ', 4)"));
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別) VALUES (2, '両方', 5)"));
        db.close();
    }
    fEstSrchEx& w = opened({{QStringLiteral("AllowLimitAutoComp"), QStringLiteral("1")}});
    // The fill calls return true when nothing was found, so false means there are rows to show.
    EXPECT_FALSE(w.FillBukkenLookup(QString()));
    QListWidget* list = w.lookupList(0);
    // The blank row and 50 names, 名00 to 名49. The other ten, and the fixture's own names that sort
    // behind them, fall to the limit.
    ASSERT_EQ(list->count(), 51);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("名00"));
    EXPECT_EQ(list->item(50)->text(), QStringLiteral("名49"));

    EXPECT_FALSE(w.FillGyousyaLookup(QString()));
    // Kind 4 is left out by the statement, so of the two businesses only 両方, kind 5, is listed.
    QStringList agents;
    for (int i = 0; i < w.lookupList(2)->count(); ++i)
        agents << w.lookupList(2)->item(i)->text();
    EXPECT_EQ(agents, (QStringList{QString(), U(u"両方")}));
    EXPECT_TRUE(w.FillAddressLookup(QStringLiteral("nothing")));

    // A lookup whose query fails lists nothing and stays closed, also on Down.
    {
        // The table is removed while the window is open, so the next lookup meets a query that
        // fails.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("DROP TABLE 業者マスタ"));
        db.close();
    }
    // A failed query gives the same answer as an empty result: true, and only the blank row in the
    // list. Nothing is reported in a message box.
    EXPECT_TRUE(w.FillGyousyaLookup(QString()));
    EXPECT_EQ(w.lookupList(2)->count(), 1);
    w.conditionTabs()->setCurrentIndex(1);
    VbTextBox* agent = w.txt(QStringLiteral("txtGyousya"));
    agent->setFocus();
    press(Qt::Key_Down);
    EXPECT_FALSE(w.lookupList(2)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), agent);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(SearchInputs, LookupSettingsSwitchTheListsOff) {
    // Together these settings leave one way to a list: Down in a box that has text. The address
    // box opens none even then.
    fEstSrchEx& w = opened({{QStringLiteral("InputAutoComp"), QStringLiteral("1")},
                            {QStringLiteral("KeyInAutoComp"), QStringLiteral("1")},
                            {QStringLiteral("Address"), QStringLiteral("0")}});
    w.conditionTabs()->setCurrentIndex(1);
    VbTextBox* name = w.txt(QStringLiteral("txtBukken"));
    QListWidget* list = w.lookupList(0);
    name->setFocus();
    press(Qt::Key_Down);
    EXPECT_FALSE(list->isVisible()) << "an empty box opens nothing";
    name->typeText(U(u"山"));
    EXPECT_FALSE(list->isVisible()) << "typing opens nothing";
    press(Qt::Key_Down);
    EXPECT_TRUE(list->isVisible());

    VbTextBox* address = w.txt(QStringLiteral("txtAddress"));
    // Moving to another box closes the list that belongs to the one just left.
    address->setFocus();
    EXPECT_FALSE(list->isVisible());
    address->typeText(U(u"東京"));
    press(Qt::Key_Down);
    EXPECT_FALSE(w.lookupList(1)->isVisible());
}

// ---------------------------------------------------------------- location

TEST_F(SearchInputs, PostalCodeLosesItsHyphenAndEnterOpensTheLookUp) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(1);
    VbTextBox* postal = w.txt(QStringLiteral("txtYubin"));
    VbTextBox* address = w.txt(QStringLiteral("txtAddress"));
    postal->setFocus();
    postal->typeText(QStringLiteral("123-45-67"));
    // While the box is edited, one hyphen after the third digit is kept; leaving the box removes
    // it, so 123-4567 is held as 1234567.
    EXPECT_EQ(postal->text(), QStringLiteral("123-4567"));
    address->setFocus();
    EXPECT_EQ(postal->text(), QStringLiteral("1234567"));

    // Closed without a choice: both boxes stay, the focus returns to the postal box.
    postal->setText(QStringLiteral("100-"));
    address->setText(QString());
    postal->setFocus();
    // The start values cannot come from the dialog, so they would fail the checks below if the
    // dialog did not appear.
    int listed = -1;
    int callType = -1;
    bool maintenance = true;
    // Prepared before Enter is pressed, because that key press does not return until the dialog is
    // closed; this function runs in between.
    TestDialogs::whenModal<dPostAddrEx>([&](dPostAddrEx* d) {
        listed = d->RowCount();
        callType = d->CallType();
        // Set to false first and then joined with each button's visibility, so it ends true as
        // soon as one of the four is visible.
        maintenance = false;
        for (const char* name : {"pbAdd", "pbEdit", "pbDel", "pbGetPostData"})
            maintenance = maintenance || d->findChild<QWidget*>(QString::fromLatin1(name))->isVisible();
        d->reject();
    });
    press(Qt::Key_Return);
    EXPECT_EQ(listed, 1) << "the codes beginning with 100";
    EXPECT_EQ(callType, 1) << "the look-up with the postal table's upkeep";
    EXPECT_TRUE(maintenance) << "add, edit, delete and import are offered";
    // Enter removes the hyphen before the look-up, so 100- searches for 100, and that text remains
    // when the dialog is closed without a choice.
    EXPECT_EQ(postal->text(), QStringLiteral("100"));
    EXPECT_EQ(address->text(), QString());
    EXPECT_EQ(w.focusWidget(), postal);
    EXPECT_TRUE(postal->isEnabled());

    // A chosen row fills both; the caret ends the address; no lookup list opened.
    TestDialogs::whenModal<dPostAddrEx>([](dPostAddrEx* d) {
        auto* grid = d->findChild<FlexGrid*>(QStringLiteral("VsPost"));
        // The postal box still holds 100, so the grid lists the one matching code and its row is
        // made current before it is taken.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d->pbSel_Click();
    });
    w.button(QStringLiteral("pbYubin"))->click();
    EXPECT_EQ(postal->text(), QStringLiteral("1000001"));
    EXPECT_EQ(address->text(), U(u"東京都千代田区千代田"));
    EXPECT_EQ(w.focusWidget(), address);
    EXPECT_EQ(address->cursorPosition(), address->text().size());
    // The address was filled by the program and not typed, so it must not start the address
    // lookup.
    EXPECT_FALSE(w.lookupList(1)->isVisible());
}

TEST_F(SearchInputs, ZoneSearchWalksTheMatchesAndTheLogPaneNeedsAllThreeKeys) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(3);
    VbTextBox* find = w.txt(QStringLiteral("txtFindText"));
    find->setFocus();
    find->typeText(QStringLiteral("[x"));
    EXPECT_EQ(find->text(), QStringLiteral("x"));
    // Text set by the program is cleaned like typed text: the brackets go and 山手 remains.
    find->setText(U(u"[山手]"));
    EXPECT_EQ(find->text(), U(u"山手"));
    w.pbFindText_Click();
    // An index above 0 is a match, here the line 山手線 from the seed rows; 0 means that no match is
    // current.
    EXPECT_GT(w.zoneList()->FindIndex(), 0);
    find->setText(U(u"存在しない"));
    EXPECT_EQ(w.zoneList()->FindIndex(), 0) << "an edit restarts the search";
    w.pbFindText_Click();
    EXPECT_EQ(w.zoneList()->FindIndex(), 0);

    // A right click on the count shows the query log only with Ctrl, Shift and Alt held together;
    // two of them are not enough.
    QWidget* count = w.control(QStringLiteral("pnCount"));
    QTest::mouseClick(count, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(w.queryLogShown());
    QTest::mouseClick(count, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(w.queryLogShown());
}

// ---------------------------------------------------------------- store and restore

// Every condition control's state, keyed by name.
QMap<QString, QString> snapshot(fEstSrchEx& w, const QList<QWidget*>& controls) {
    QMap<QString, QString> out;
    for (QWidget* c : controls) {
        // The control's name is the key, so two states of one window can be compared control by
        // control and a failure shows the name.
        const QString n = c->objectName();
        if (auto* t = qobject_cast<VbTextBox*>(c))
            out[n] = t->text();
        else if (auto* b = qobject_cast<VbComboBox*>(c))  // an edit combo is read by its text
            out[n] = b->isEditable() ? b->text() : QString::number(b->listIndex());
        else if (auto* k = qobject_cast<VbCheckBox*>(c))
            out[n] = QString::number(k->value());
        else if (auto* o = qobject_cast<QRadioButton*>(c))
            out[n] = o->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    // The tag holds the agent's number, which the text does not show. Without it two different
    // states could look equal.
    out[QStringLiteral("Tag")] = w.txt(QStringLiteral("txtGyousya"))->tag();
    out[QStringLiteral("Zone")] = w.zoneList()->Store();
    out[QStringLiteral("Tab")] = QString::number(w.conditionTabs()->currentIndex());
    for (const QString& g : {QStringLiteral("fgTokusen"), QStringLiteral("fgGazou")})
        out[g] = w.checkList(g)->ShortCheckCode();
    return out;
}

QList<QWidget*> conditionControls(fEstSrchEx& w) {
    QList<QWidget*> out;
    // Unnamed widgets, such as inner parts of combos, are passed over because they would have no
    // key of their own. The three named exceptions are not part of the comparison.
    for (QWidget* c : w.findChildren<QWidget*>())
        if (!c->objectName().isEmpty() && c->objectName() != u"chkDeadline" && c->objectName() != u"cmbSyubetsu"
            && c->objectName() != u"txtFindText"
            && (qobject_cast<VbTextBox*>(c) || qobject_cast<VbComboBox*>(c) || qobject_cast<VbCheckBox*>(c)
                || qobject_cast<QRadioButton*>(c)))
            out << c;
    return out;
}

TEST_F(SearchInputs, StoredConditionSetsComeBackWhole) {
    fEstSrchEx& w = opened();
    const QString file = AppEnv::nativePath(w.SearchFilePath());
    const QList<QWidget*> controls = conditionControls(w);
    // The result is an optional, so a key that was not written can be told apart from one with an
    // empty value.
    auto value = [&](const char* key) { return IniFile::value(file, u"Items", QString::fromLatin1(key)); };

    // Set 1: a line with stations, walking minutes, agent, building age, check codes.
    w.cob(QStringLiteral("cobTrain"))->setListIndex(1);
    w.cob(QStringLiteral("cobStation1"))->setListIndex(2);
    w.cob(QStringLiteral("cobStation2"))->setListIndex(3);
    // The range comes before the minutes, because a change of range empties the walking box.
    w.cob(QStringLiteral("cobRange"))->setListIndex(0);
    w.cob(QStringLiteral("cobWalk"))->setText(QStringLiteral("10"));
    w.txt(QStringLiteral("txtChinryo1"))->setText(QStringLiteral("50,000"));
    w.chk(QStringLiteral("chkInclude(1)"))->setValue(1);
    w.cob(QStringLiteral("cobReikin"))->setListIndex(1);
    w.cob(QStringLiteral("cobKai"))->setListIndex(2);
    w.txt(QStringLiteral("txtGyousya"))->setText(U(u"山田不動産"));
    w.txt(QStringLiteral("txtGyousya"))->setTag(QStringLiteral("42"));
    w.txt(QStringLiteral("txtChikunensu"))->setText(QStringLiteral("5"));
    w.txt(QStringLiteral("txtBukken"))->setText(U(u"山田"));
    w.txt(QStringLiteral("txtQuick(1)"))->setText(QStringLiteral("Q-1"));
    w.cob(QStringLiteral("CobTikuY1"))->setText(QStringLiteral("H20"));
    w.cob(QStringLiteral("CobTikuM1"))->setText(QStringLiteral("04"));
    w.cob(QStringLiteral("cobMoney"))->setListIndex(1);
    w.cob(QStringLiteral("cobMoneyYY(1)"))->setText(QStringLiteral("2025"));
    // Chosen before the days are entered, since this button is what enables their box.
    qobject_cast<QRadioButton*>(w.control(QStringLiteral("opKakunin(2)")))->setChecked(true);
    w.txt(QStringLiteral("txtKakunin"))->setText(QStringLiteral("30"));
    w.checkList(QStringLiteral("fgGazou"))->setCheckCode(QStringLiteral("0101"));
    // Searching stores the conditions. The snapshot is taken afterwards, so it shows the state the
    // file describes.
    w.button(QStringLiteral("pbSearch"))->click();
    const QMap<QString, QString> first = snapshot(w, controls);
    // Numbered controls are stored from 1, and the first one without a number: chkInclude(1)
    // becomes chkInclude2 and chkInclude(0) is just chkInclude.
    EXPECT_EQ(value("chkInclude2"), QStringLiteral("1"));
    EXPECT_EQ(value("chkInclude"), QStringLiteral("0"));
    // Lists with a blank first row are stored one lower than their row: row 2 gives 1, and the
    // line in row 1 gives 0.
    EXPECT_EQ(value("cobKai"), QStringLiteral("1"));
    EXPECT_EQ(value("Ensen"), QStringLiteral("0"));
    EXPECT_EQ(value("Eki1"), QStringLiteral("1"));
    EXPECT_EQ(value("GyousyaNo"), QStringLiteral("42"));
    EXPECT_EQ(value("txtChikunensu"), QStringLiteral("5"));
    EXPECT_EQ(value("txtQuick2"), QStringLiteral("Q-1"));
    EXPECT_EQ(value("cobWalk"), QStringLiteral("10"));
    // Tabs are stored counting from 1, so the first page, index 0, is written as 1.
    EXPECT_EQ(value("SSActiveTabs1"), QStringLiteral("1"));
    EXPECT_EQ(value("Gazou")->left(4), QStringLiteral("0101"));
    // Only four places were set, but the code is written with a place for each of the 29 entries.
    EXPECT_EQ(value("Gazou")->size(), 29);
    EXPECT_FALSE(value("txtMemo").has_value()) << "empty texts are not written";
    EXPECT_FALSE(value("txtFindText").has_value());

    w.pbReset_Click();
    // The tag is cleared by hand, so that finding 42 again proves it came from the file. Hiding
    // the list does the same for the check that restoring opens none.
    w.txt(QStringLiteral("txtGyousya"))->setTag(QString());
    w.lookupList(0)->hide();
    // If the reset had changed nothing, the comparison after the restore would prove nothing.
    ASSERT_NE(snapshot(w, controls), first);
    w.DBQuery_Restore();
    EXPECT_EQ(snapshot(w, controls), first);
    EXPECT_FALSE(w.lookupList(0)->isVisible()) << "restored names open no lookup";

    // Set 2: the zone list on tab 4, new building, blank floor.
    w.pbReset_Click();
    // Row 0 is the blank line and is stored as -1; in this set the lines come from the zone list
    // instead.
    w.cob(QStringLiteral("cobTrain"))->setListIndex(0);
    w.zoneList()->Restore(QStringLiteral("11"));
    // A new building is stored as age 0 and not under a key of its own; the restore has to turn
    // that 0 back into the tick.
    w.chk(QStringLiteral("chkShinchiku"))->setValue(1);
    w.cob(QStringLiteral("cobKai"))->setListIndex(0);
    w.txt(QStringLiteral("txtGyousya"))->setText(U(u"川口商事"));
    w.cob(QStringLiteral("cobRange"))->setListIndex(1);
    w.cob(QStringLiteral("cobWalk"))->setText(QStringLiteral("300"));
    w.checkList(QStringLiteral("fgGazou"))->setCheckCode(QStringLiteral("1"));
    w.conditionTabs()->setCurrentIndex(3);
    w.button(QStringLiteral("pbSearch"))->click();
    const QMap<QString, QString> second = snapshot(w, controls);
    EXPECT_EQ(value("cobKai"), QStringLiteral("-1"));
    EXPECT_EQ(value("Ensen"), QStringLiteral("-1"));
    EXPECT_EQ(value("txtChikunensu"), QStringLiteral("0"));
    EXPECT_EQ(value("SSActiveTabs1"), QStringLiteral("4"));
    EXPECT_FALSE(value("PluralZone")->isEmpty());
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(w.SearchGridFilePath())));

    // Another page is brought to the front first, so that coming back to index 3 is the work of
    // the restore.
    w.conditionTabs()->setCurrentIndex(0);
    w.pbReset_Click();
    w.DBQuery_Restore();
    EXPECT_EQ(snapshot(w, controls), second);
    EXPECT_EQ(w.conditionTabs()->currentIndex(), 3);
}

TEST_F(SearchInputs, DamagedNumbersLeaveTheirControlsAndTheRestoreGoesOn) {
    fEstSrchEx& w = opened();
    const QString file = AppEnv::nativePath(w.SearchFilePath());
    // These values differ from the defaults, so a control that was reset instead of left alone
    // would be noticed.
    w.cob(QStringLiteral("cobTrain"))->setListIndex(2);
    w.txt(QStringLiteral("txtGyousya"))->setTag(QStringLiteral("7"));
    w.cob(QStringLiteral("cobKai"))->setListIndex(3);
    w.cob(QStringLiteral("cobHpUp"))->setListIndex(2);
    // Each damaged entry fails in its own way: 40, 9 and 77 lie past the end of their lists, x and
    // abc are no numbers, and the agent number has text behind its digit. The sound txtMemo shows
    // that the others do not end the restore.
    IniFile::writeKeys(file, u"Items",
                       {{QStringLiteral("Ensen"), QStringLiteral("40")},
                        {QStringLiteral("GyousyaNo"), QStringLiteral("7 OR 1=1")},
                        {QStringLiteral("cobKai"), QStringLiteral("x")},
                        {QStringLiteral("cobHpUp"), QStringLiteral("9")},
                        {QStringLiteral("SSActiveTabs1"), QStringLiteral("77")},
                        {QStringLiteral("PluralZone"), QStringLiteral("abc,-,12-x")},
                        {QStringLiteral("txtMemo"), QStringLiteral("memo")},
                        {QStringLiteral("txtChikunensu"), QStringLiteral("abc")}});
    w.DBQuery_Restore();
    EXPECT_EQ(w.cob(QStringLiteral("cobTrain"))->listIndex(), 2);
    EXPECT_EQ(w.txt(QStringLiteral("txtGyousya"))->tag(), QStringLiteral("7"));
    EXPECT_EQ(w.cob(QStringLiteral("cobKai"))->listIndex(), 3);
    EXPECT_EQ(w.cob(QStringLiteral("cobHpUp"))->listIndex(), 2);
    EXPECT_EQ(w.conditionTabs()->currentIndex(), 0);
    // None of the three parts of the stored text is a line number, so the zone list stays empty.
    EXPECT_EQ(w.zoneList()->Store(), QString());
    EXPECT_EQ(w.txt(QStringLiteral("txtMemo"))->text(), QStringLiteral("memo"));
    EXPECT_EQ(w.chk(QStringLiteral("chkShinchiku"))->value(), 1) << "an age that is no number reads 0: new";
    // The file has no entry for this group, and its first button is the one checked after the
    // restore.
    EXPECT_TRUE(qobject_cast<QRadioButton*>(w.control(QStringLiteral("opYoutube(0)")))->isChecked());
}

TEST_F(SearchInputs, QuickSearchRowsGoToTheirOwnFileOnTabFive) {
    fEstSrchEx& w = opened();
    w.conditionTabs()->setCurrentIndex(4);
    for (const char* no : {"101", "205"}) {
        w.txt(QStringLiteral("txtQuick(0)"))->setText(QString::fromLatin1(no));
        // Each call adds one row to the grid from the text in txtQuick(0).
        w.pbAdd_Click();
    }
    w.DBQuery_Store();
    QFile file(AppEnv::nativePath(w.SearchGridFilePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A heading line and then one line for each row, in the order they were added.
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("Q5TavEstSrchGrid 1\n101\n205\n"));
    file.close();

    auto* quick = qobject_cast<FlexGrid*>(w.control(QStringLiteral("fgQuick(0)")));
    // Only the heading row remains, so both entries must come from the file: three rows
    // afterwards, with 205 in row 2.
    quick->setRows(1);
    w.conditionTabs()->setCurrentIndex(0);
    w.DBQuery_Restore();
    EXPECT_EQ(w.conditionTabs()->currentIndex(), 4);
    ASSERT_EQ(quick->Rows(), 3);
    EXPECT_EQ(quick->TextMatrix(2, 1), QStringLiteral("205"));

    w.conditionTabs()->setCurrentIndex(0);
    w.DBQuery_Store();
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(w.SearchGridFilePath()))) << "a store on tabs 1-4 leaves no grid file";
}

// ---------------------------------------------------------------- the generic store

TEST(SrchItemRW, KeysValuesAndMissingEntries) {
    // Works on loose controls and a file of its own, without the search window, so it has its own
    // folder instead of the fixture's.
    TempAppFolder folder;
    QWidget form;
    // The index is raised by one in the key: txtQuick(2) is written as txtQuick3. Its value
    // contains an equals sign, so a line must be split at the first one only.
    auto* text = new VbTextBox(QStringLiteral("txtQuick(2)"), &form);
    auto* list = new VbComboBox(QStringLiteral("cobHpUp"), &form);
    // An edit combo would be stored by its text, as cobWalk is; naming it as a compelled drop-down
    // makes it stored by its row.
    auto* forced = new VbComboBox(QStringLiteral("cobKai"), &form, true);
    auto* edit = new VbComboBox(QStringLiteral("cobWalk"), &form, true);
    auto* check = new VbCheckBox(QStringLiteral("chkInclude(1)"), QString(), &form);
    auto* stopped = new VbCheckBox(QStringLiteral("chkDeadline"), QString(), &form);
    for (VbComboBox* c : {list, forced})
        for (const char* item : {"", "a", "b"})
            c->addItem(QString::fromLatin1(item));
    const QList<QWidget*> controls{text, list, forced, edit, check, stopped};
    text->setText(QStringLiteral("x=y"));
    list->setListIndex(-1);
    forced->setListIndex(-1);
    // Neither on nor off: only the value 1 is stored as ticked, so this is written as 0.
    check->setValue(2);
    edit->setText(QString());

    cSrchItemRW rw;
    rw.setFileName(folder.path(QStringLiteral("items.ini")));
    rw.AddStopContorol(QStringLiteral("chkDeadline"));
    rw.AddCompelDropDownContorol(QStringLiteral("cobKai"));
    // With no row chosen the plain list writes -1 and the compelled one -2, because the latter is
    // stored one lower. The stopped check box gets no line at all, while the empty cobWalk does.
    EXPECT_EQ(rw.GetSrchItemsBuffer(controls),
              (QStringList{QStringLiteral("txtQuick3=x=y"), QStringLiteral("cobHpUp=-1"), QStringLiteral("cobKai=-2"),
                           QStringLiteral("cobWalk="), QStringLiteral("chkInclude2=0")}));
    forced->setListIndex(0);
    check->setValue(1);
    rw.WriteSrchItems(controls);

    // Each control is moved away from its stored value, so the reader has to bring it back.
    text->setText(QStringLiteral("gone"));
    forced->setListIndex(2);
    check->setValue(0);
    list->setListIndex(1);
    cSrchItemRW reader;
    reader.setFileName(folder.path(QStringLiteral("items.ini")));
    // The reader needs the same entry as the writer, since only this tells it that cobKai holds a
    // lowered row: the stored -1 becomes row 0 again.
    reader.AddCompelDropDownContorol(QStringLiteral("cobKai"));
    reader.ReadSrchItems(controls);
    EXPECT_EQ(text->text(), QStringLiteral("x=y"));
    EXPECT_EQ(forced->listIndex(), 0);
    EXPECT_EQ(check->value(), 1);
    EXPECT_EQ(list->listIndex(), -1);

    // A missing file resets every covered control.
    cSrchItemRW none;
    none.setFileName(folder.path(QStringLiteral("missing.ini")));
    // With no file there are no entries, and each kind falls back to its own default: text empty,
    // list on row 0 rather than -1, check box off.
    none.ReadSrchItems(controls);
    EXPECT_EQ(text->text(), QString());
    EXPECT_EQ(list->listIndex(), 0);
    EXPECT_EQ(check->value(), 0);
}

} // namespace

TEST_F(SearchInputs, WordBoxesStartInHiraganaAndNumberBoxesWithoutInputMethod) {
    fEstSrchEx& w = opened();
    // Mode 4 is the hiragana start of the word boxes and mode 3 turns the input method off for the
    // rent box.
    const struct {
        const char16_t* control;
        int mode;
    } cases[] = {{u"txtTokusyoku", 4}, {u"txtWebComm", 4}, {u"txtAddress", 4}, {u"txtChinryo1", 3}};
    for (const auto& c : cases) {
        VbTextBox* t = w.txt(QString::fromUtf16(c.control));
        ASSERT_NE(t, nullptr) << QString::fromUtf16(c.control).toStdString();
        EXPECT_EQ(t->imeMode(), c.mode) << QString::fromUtf16(c.control).toStdString();
    }
}

TEST_F(SearchInputs, AStoredAgeComesBackInItsPlainDecimalForm) {
    fEstSrchEx& w = opened();
    const QString file = AppEnv::nativePath(w.SearchFilePath());
    // The text must come back as it was stored: 2.5 keeps its decimal, 0.5 its leading zero, and
    // 12 gains no decimal places.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"2.5", "2.5"}, {"0.5", "0.5"}, {"12", "12"}};
    for (const auto& c : cases) {
        // The same key is overwritten in each round and restored into the open window, so a value
        // left from the round before would show up.
        IniFile::writeKeys(file, u"Items", {{QStringLiteral("txtChikunensu"), QString::fromLatin1(c.stored)}});
        w.DBQuery_Restore();
        EXPECT_EQ(w.txt(QStringLiteral("txtChikunensu"))->text(), QString::fromLatin1(c.shown)) << c.stored;
    }
}
