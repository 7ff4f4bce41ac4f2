// The address book: its groups and filters, the lists it hands back (saved searches
// expanded, kinds parallel), Cancel, call-back mode and the double-click target.
#include "mail_compose/ComposeFixture.h"

#include <QMenu>

#include <QTimer>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "mail/compose/fMailAddress.h"
#include "mail/compose/fMailAddressRequest.h"
#include "platform/controls/VbTextBox.h"
#include "ui/WindowRegistry.h"

namespace {

// A window standing in for the compose window: it opens the book and takes the lists back.
class Owner : public QWidget, public IMailAddressOwner {
public:
    // Keeps a copy of the lists and counts the calls, so that open() can check that the book
    // answered once.
    void AddressBookClosed(const fMailAddressRequest& lists) override {
        back = lists;
        ++calls;
    }
    fMailAddressRequest back;
    int calls = 0;
};

// Seeds customers 12 to 14, agents 3, 7 and 8 and saved searches 4 and 5 for each test. The
// expected rows below quote these names, numbers and addresses, so a change here has to be carried
// into them.
class fMailAddressTest : public ComposeFixture {
protected:
    void SetUp() override {
        ComposeFixture::SetUp();
        // Has to come before open(), which finds the window through the registry. TearDown takes
        // the factory out again.
        fMailAddress::registerWindow();
        // Customer 12 fills all six address fields, so each customer group has at least one row.
        // The first address has a space on both sides: the book's list is expected to show it
        // trimmed, while a saved search hands it back with the spaces.
        customer(12, QStringLiteral("山田太郎"), QStringLiteral("ヤマダタロウ"),
                 {{QStringLiteral("Email"), QStringLiteral(" y1@x.jp ")}, {QStringLiteral("Email2"), QStringLiteral("y2@x.jp")},
                  {QStringLiteral("Email3"), QStringLiteral("y3@x.jp")}, {QStringLiteral("携帯Email"), QStringLiteral("m1@x.jp")},
                  {QStringLiteral("携帯Email2"), QStringLiteral("m2@x.jp")}, {QStringLiteral("携帯Email3"), QStringLiteral("m3@x.jp")}},
                 QStringLiteral("A社"));
        customer(13, QStringLiteral("佐藤花子"), QStringLiteral("サトウハナコ"), {{QStringLiteral("Email"), QStringLiteral("s@x.jp")},
                 {QStringLiteral("Email2"), QStringLiteral("off@x.jp")}}, QStringLiteral("A社"), {QStringLiteral("Email2")});
        // The one customer of B社: saved search 4 asks for A社 and so finds 12 and 13, not 14.
        customer(14, QStringLiteral("鈴木一郎"), QStringLiteral("スズキイチロウ"), {{QStringLiteral("Email"), QStringLiteral("z@x.jp")}},
                 QStringLiteral("B社"));
        agent(3, QStringLiteral("青空不動産"), QStringLiteral("office3@x.jp"), QStringLiteral("home3@x.jp"));
        // Agent 7 (last argument 4) is expected with OwnerVisibleMode alone, while agent 8 (last
        // argument 5) is expected in both modes. Agent 8 has no home address and so gets no row in
        // the home group.
        agent(7, QStringLiteral("大家一"), QStringLiteral("owner7@x.jp"), QStringLiteral("home7@x.jp"), 4);
        agent(8, QStringLiteral("兼業"), QStringLiteral("both8@x.jp"), QString(), 5);
        savedSearch(4, QStringLiteral("A社の方"), QStringLiteral("SELECT * FROM 顧客マスタ1 WHERE 会社_学校名='A社'"));
        // No customer belongs to C社, so this search is valid but finds nobody.
        savedSearch(5, QStringLiteral("該当なし"), QStringLiteral("SELECT * FROM 顧客マスタ1 WHERE 会社_学校名='C社'"));
    }
    void TearDown() override {
        // The hook is static and may hold a function that refers to variables of the finished
        // test, so it is emptied before the next test starts.
        fMailAddress::setShowHook({});
        WindowRegistry::unregisterFactory(QStringLiteral("fMailAddress"));
        ComposeFixture::TearDown();
    }
    // Opens the book through the registry as the compose window does; run acts on the
    // loaded window in place of the user.
    void open(const fMailAddressRequest& r, const std::function<void(fMailAddress&)>& run) {
        // The hook has to be set before the window opens, since run is called while open() is
        // still working.
        fMailAddress::setShowHook(run);
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner}, r, w));
        // The book is finished by the time the registry returns: there is no window left to hand
        // out, and the owner has had its answer. This is expected even when run presses neither OK
        // nor Cancel.
        EXPECT_EQ(w, nullptr);
        // The count is not reset here, so a test that opens the book more than once sets
        // owner.calls back to 0 first.
        EXPECT_EQ(owner.calls, 1);
    }
    // The name must belong to a grid of the window, because the found pointer is dereferenced
    // straight away.
    static FlexGrid& grid(fMailAddress& w, const char* name) { return *w.findChild<FlexGrid*>(QString::fromLatin1(name)); }
    static void click(fMailAddress& w, const char* name) { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // The text stays in the box after the search. Tests press pbClear before the next search so
    // that an old filter does not narrow the new one.
    static void search(fMailAddress& w, const char* box, const QString& text) {
        w.findChild<VbTextBox*>(QString::fromLatin1(box))->typeText(text);
        click(w, "pbSearchAction");
    }
    // rows() marks a heading with a leading '#', which is cut off here. Entry rows are passed
    // over.
    static QStringList headings(const FlexGrid& g) {
        QStringList out;
        for (const QString& r : rows(g))
            if (r.startsWith(u'#'))
                out << r.mid(1);
        return out;
    }
    Owner owner;
};

} // namespace

TEST_F(fMailAddressTest, GroupsListFlaggedAddressesAgentsAndSavedSearches) {
    // Both modes run against the same data, so the rows that differ are due to OwnerVisibleMode
    // alone.
    for (bool ownerVisible : {false, true}) {
        SCOPED_TRACE(ownerVisible);
        owner.calls = 0;
        QStringList list;
        // The rows are copied out inside the hook, because the grid can no longer be reached once
        // open() has returned.
        open({.OwnerVisibleMode = ownerVisible}, [&](fMailAddress& w) { list = rows(grid(w, "VsCustList")); });
        // A row reads name|address|kind|number. Kind 0 stands for customers and saved searches, 1
        // for an agent's office address and 2 for a home address. The customers come in the order
        // of their readings (サトウ, スズキ, ヤマダ), not of their numbers.
        QStringList expected = {
            "#Email",          "佐藤花子|s@x.jp|0|13", "鈴木一郎|z@x.jp|0|14", "山田太郎|y1@x.jp|0|12",
            "#Email2",         "山田太郎(２つ目)|y2@x.jp|0|12",
            "#Email3",         "山田太郎(３つ目)|y3@x.jp|0|12",
            "#携帯Email",      "山田太郎(携帯)|m1@x.jp|0|12",
            "#携帯Email2",     "山田太郎(携帯２つ目)|m2@x.jp|0|12",
            "#携帯Email3",     "山田太郎(携帯３つ目)|m3@x.jp|0|12",
            "#業者Email",      "青空不動産|office3@x.jp|1|3"};
        // Agent 7 belongs between 3 and 8, so the row is added at this point and not at the end.
        if (ownerVisible)
            expected << "大家一|owner7@x.jp|1|7";
        expected << "兼業|both8@x.jp|1|8";
        if (ownerVisible)
            expected << "#オーナー自宅Email" << "青空不動産(自宅)|home3@x.jp|2|3" << "大家一(自宅)|home7@x.jp|2|7";
        // Each saved search is listed twice, once for mail and once for mobile addresses, with the
        // group's name where an address would stand. Search 5 is listed too, although it finds
        // nobody.
        expected << "#検索条件" << "A社の方|検索条件|0|4" << "該当なし|検索条件|0|5"
                 << "#検索条件(携帯)" << "A社の方|検索条件(携帯)|0|4" << "該当なし|検索条件(携帯)|0|5";
        EXPECT_EQ(list, expected);
    }
}

TEST_F(fMailAddressTest, FiltersChooseGroupsAndKeepWildcardsLive) {
    open({}, [&](fMailAddress& w) {
        FlexGrid& list = grid(w, "VsCustList");
        // Grid rows count from 1 here: row 1 is the first heading and row 2 its first entry, one
        // outline level below.
        EXPECT_TRUE(list.IsSubtotal(1));
        EXPECT_EQ(list.CellBackColor(1, 1), 0x808000);
        EXPECT_EQ(list.RowOutlineLevel(2), 1);

        // A company filter drops the agent group but leaves the saved searches in the list.
        search(w, "txtCompany", QStringLiteral("A"));
        EXPECT_EQ(headings(list), (QStringList{"Email", "Email2", "Email3", "携帯Email", "携帯Email2", "携帯Email3",
                                               "検索条件", "検索条件(携帯)"}));
        click(w, "pbClear");
        EXPECT_TRUE(w.findChild<VbTextBox*>(QStringLiteral("txtCompany"))->text().isEmpty());

        // "*" typed into the name box stands for any text; the name box tests 氏名 and 業者名.
        search(w, "txtSearch", QStringLiteral("山*郎"));
        // 山*郎 fits 山田太郎 but not 鈴木一郎, although both end in 郎. Customer 12 alone remains, with one
        // heading for each of his six addresses.
        EXPECT_EQ(rows(list).mid(0, 2), (QStringList{"#Email", "山田太郎|y1@x.jp|0|12"}));
        EXPECT_EQ(headings(list).size(), 6); // no agent matches, saved searches need empty name and e-mail
        click(w, "pbClear");

        // A typed apostrophe disappears from the box at once and breaks no query.
        auto* name = w.findChild<VbTextBox*>(QStringLiteral("txtSearch"));
        name->typeText(QStringLiteral("青'空"));
        EXPECT_EQ(name->text(), QStringLiteral("青空"));
        click(w, "pbSearchAction");
        EXPECT_EQ(rows(list), (QStringList{"#業者Email", "青空不動産|office3@x.jp|1|3"}));
        click(w, "pbClear");
        search(w, "txtEmail", QStringLiteral("zzz"));
        // With no match the list has no headings either: a group without entries is left out
        // whole.
        EXPECT_TRUE(rows(list).isEmpty());
    });
}

TEST_F(fMailAddressTest, OkHandsBackParallelAddressAndKindLists) {
    open({.ToList = QStringLiteral("office3@x.jp;office3@x.jp;;bare@x.jp"), .ToListMode = QStringLiteral("1;0"),
          .Mode = QStringLiteral("VsCc")},
         [&](fMailAddress& w) {
             FlexGrid& list = grid(w, "VsCustList");
             FlexGrid& to = grid(w, "VsTo");
             // Kind 1 finds the agent; the same address as kind 0, an empty element and an
             // unknown address stay bare rows.
             EXPECT_EQ(rows(to), (QStringList{"青空不動産|office3@x.jp|1|3", "|office3@x.jp||", "|||", "|bare@x.jp||"}));
             // The saved search finding customers 12 and 13, a heading with an entry (only
             // the entry moves), one finding none, and an entry chosen twice.
             const int search4 = rowOf(list, QStringLiteral("A社の方"));
             // Both searches stand in the list twice. The rows meant are those of the mail group,
             // as the result below holds y1 and s and not the mobile address m1.
             const int search5 = rowOf(list, QStringLiteral("該当なし"));
             const int suzuki = rowOf(list, QStringLiteral("鈴木一郎"));
             select(list, {search4});
             click(w, "pbBcc");
             // Row 1 is a heading and is skipped, so this click adds two rows to the one already
             // in VsBcc.
             select(list, {1, suzuki, search5});
             click(w, "pbBcc");
             select(list, {suzuki});
             emit list.DblClick(); // the pointer is on no row: nothing happens
             // Rows() is one more than the number of entries: three entries give 4.
             EXPECT_EQ(grid(w, "VsBcc").Rows(), 4);
             click(w, "pbCC");
             click(w, "pbCC");
             click(w, "pbOK");
         });
    EXPECT_EQ(owner.back.ToList, QStringLiteral("office3@x.jp;office3@x.jp;;bare@x.jp"));
    // The bare rows show no kind in the grid but go back as 0, which keeps this list as long as
    // ToList.
    EXPECT_EQ(owner.back.ToListMode, QStringLiteral("1;0;0;0"));
    // A saved search gives its stored values as they are (the list shows them trimmed).
    EXPECT_EQ(owner.back.BccList, QStringLiteral(" y1@x.jp ;s@x.jp;z@x.jp;"));
    // Search 4 gives two addresses, 鈴木一郎 one, and search 5 an empty element at the end. That last
    // element has an empty kind, not 0, so both lists still split into four parts.
    EXPECT_EQ(owner.back.BccListMode, QStringLiteral("0;0;0;"));
    EXPECT_EQ(owner.back.CcList, QStringLiteral("z@x.jp;z@x.jp"));
    EXPECT_EQ(owner.back.CcListMode, QStringLiteral("0;0"));
}

TEST_F(fMailAddressTest, CancelReturnsTheInputsWithCompletedKinds) {
    // The kinds are short for To and Cc but too long for Bcc, which has a kind and no address.
    open({.ToList = QStringLiteral("a@x.jp;b@x.jp"), .CcList = QStringLiteral("c@x.jp"), .BccListMode = QStringLiteral("1")},
         [&](fMailAddress& w) {
             FlexGrid& list = grid(w, "VsCustList");
             select(list, {rowOf(list, QStringLiteral("鈴木一郎"))});
             click(w, "pbTo");
             // Two given addresses and the one just added make three entries, hence 4. The added
             // one must be gone from the lists after Cancel.
             EXPECT_EQ(grid(w, "VsTo").Rows(), 4);
             click(w, "pbCancel");
         });
    EXPECT_EQ(owner.back.ToList, QStringLiteral("a@x.jp;b@x.jp"));
    EXPECT_EQ(owner.back.ToListMode, QStringLiteral("0;0"));
    EXPECT_EQ(owner.back.CcListMode, QStringLiteral("0"));
    EXPECT_EQ(owner.back.BccList, QString());
    // Completing adds kinds but does not cut any: the surplus 1 comes back as it was given.
    EXPECT_EQ(owner.back.BccListMode, QStringLiteral("1"));
}

TEST_F(fMailAddressTest, CallBackModeShowsItsPageAndFillsTheToList) {
    open({.ToList = QStringLiteral("s@x.jp"), .Mode = QStringLiteral("VsTo"), .CallBackMode = 1}, [&](fMailAddress& w) {
        EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("ssatb"))->currentWidget()->objectName(), QStringLiteral("CallBack"));
        // isHidden() asks whether the frame itself was hidden. isVisible() would also be false
        // merely because its window is not on screen.
        EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("frmNormal"))->isHidden());
        // No kind was given, so 0 is assumed and the address is found as customer 13's.
        EXPECT_EQ(rows(grid(w, "VsTo")), QStringList{"佐藤花子|s@x.jp|0|13"});
        click(w, "pbOK");
    });
    EXPECT_EQ(owner.back.ToList, QStringLiteral("s@x.jp"));
    EXPECT_EQ(owner.back.ToListMode, QStringLiteral("0"));
}

TEST_F(fMailAddressTest, EnterOnTheSearchButtonSearches) {
    open({}, [&](fMailAddress& w) {
        // Focus and key presses need a window on screen, so the test shows it itself and closes it
        // at the end.
        w.show();
        FlexGrid& list = grid(w, "VsCustList");
        w.findChild<VbTextBox*>(QStringLiteral("txtEmail"))->typeText(QStringLiteral("office3"));
        auto* button = w.findChild<QPushButton*>(QStringLiteral("pbSearchAction"));
        button->setFocus();
        // A QPushButton reacts to Space by itself, but to Return only when it is a default or
        // auto-default button, so this key needs its own test.
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(rows(list), (QStringList{"#業者Email", "青空不動産|office3@x.jp|1|3"}));
        w.close();
    });
}

// A click on a heading hides the source list's selection, one on an entry shows it; a
// press in a target list shows that list's selection.
TEST_F(fMailAddressTest, SelectionShowsOnEntryRowsOnly) {
    open({}, [&](fMailAddress& w) {
        w.show();
        FlexGrid& list = grid(w, "VsCustList");
        // Takes row and column counted from 1, as the grid does, and subtracts 1 for the Qt model.
        // The click goes to the viewport, which receives the mouse events of an item view.
        const auto clickCell = [](FlexGrid& g, int row, int col) {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row - 1, col - 1)).center());
        };
        ASSERT_TRUE(list.IsSubtotal(1));
        clickCell(list, 1, 2);
        EXPECT_EQ(list.HighLight(), 0);
        clickCell(list, 2, 2);
        EXPECT_EQ(list.HighLight(), 1);
        clickCell(list, 1, 2);
        select(list, {2});
        // Puts one row into VsTo. Without it, the press below would have no cell to aim at.
        click(w, "pbTo");
        FlexGrid& to = grid(w, "VsTo");
        // Switched off by hand first, so that the 1 expected afterwards can only come from the
        // press.
        to.setHighLight(0);
        QTest::mousePress(to.viewport(), Qt::LeftButton, {}, to.visualRect(to.model()->index(0, 1)).center());
        QTest::mouseRelease(to.viewport(), Qt::LeftButton, {}, to.visualRect(to.model()->index(0, 1)).center());
        EXPECT_EQ(to.HighLight(), 1);
        w.close();
    });
}

// A right press in a target list opens its menu and leaves the selection as it was: a
// menu closed without a choice keeps the rows the user picked, 削除 removes them.
TEST_F(fMailAddressTest, ARightPressInATargetListKeepsItsSelection) {
    open({.ToList = QStringLiteral("a@x.jp;b@x.jp;c@x.jp")}, [&](fMailAddress& w) {
        w.show();
        FlexGrid& to = grid(w, "VsTo");
        ASSERT_EQ(to.Rows(), 4);
        // The third row lies outside the selection {1, 2}. A press that selected the row under the
        // pointer would therefore show up as a changed selection.
        const QPoint third = to.visualRect(to.model()->index(2, 1)).center();
        const auto rightPress = [&](const char* choice) {
            // The timer is set before the press, because a menu run with exec() holds up its
            // caller until it closes. The function then runs inside the menu's own event loop.
            QTimer::singleShot(0, [choice] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                if (choice == nullptr) {
                    menu->close();
                    return;
                }
                QAction* item = menu->findChild<QAction*>(QString::fromLatin1(choice));
                // Clicks the entry where it is drawn, as a user would, instead of triggering the
                // action directly.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            });
            QTest::mousePress(to.viewport(), Qt::RightButton, {}, third);
            QTest::mouseRelease(to.viewport(), Qt::RightButton, {}, third);
        };
        select(to, {1, 2});
        rightPress(nullptr);
        EXPECT_EQ(to.SelectedRows(), (QList<int>{1, 2}));
        rightPress("mnu_delete");
        // Deleting follows the selection and not the pointer: rows 1 and 2 go, and the third stays
        // although the menu was opened on it.
        EXPECT_EQ(rows(to), QStringList{"|c@x.jp||"});
        w.close();
    });
}

TEST(fMailAddressKinds, PadListModeCompletesKinds) {
    // Empty elements count as addresses, so "a;;c" needs three kinds. Kinds already there are
    // kept, so "a;b;c" with "1" becomes "1;0;0", and a list that is too long, "1;2" for one
    // address, is left alone.
    const struct {
        const char *list, *mode, *expected;
    } cases[] = {
        {"", "", ""}, {"a", "", "0"}, {"a;b;c", "1", "1;0;0"}, {"a;;c", "", "0;0;0"}, {"a", "1;2", "1;2"},
    };
    for (const auto& c : cases) {
        // PadListMode changes its second argument in place, so each case works on its own string.
        QString mode = QString::fromUtf8(c.mode);
        fMailAddress::PadListMode(QString::fromUtf8(c.list), mode);
        EXPECT_EQ(mode, QString::fromUtf8(c.expected)) << c.list << " / " << c.mode;
    }
}
