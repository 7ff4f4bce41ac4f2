/*
 * Drives the postal code look-up, both the dialog itself and SearchPostalAddress, which opens it
 * from a form, against a small database filled before each test. The look-up blocks while its
 * dialog is open, so whenOpen must be given its callback before the call. The callback reads the
 * grid and closes the dialog, and the outcome is checked after the call returns. Choosing,
 * cancelling and closing by the title bar differ in what happens to the texts and the focus.
 */
#include "core/syslib/SysLib_input.h"
#include "property/SysLib_postal.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "core_dialogs2/DialogTestHelpers.h"
#include "core_shellkt/Support.h"
#include "platform/controls/VbTextBox.h"
#include "property/dPostAddrEx.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

using namespace DialogTest;

namespace {

using Pair = std::pair<QString, QString>;

struct PostalTest : ::testing::Test {
    // Constructed before SetUp runs, so the temporary folder is in place when the databases are
    // prepared.
    TempAppFolder folder;

    void SetUp() override {
        mShellKt::PrepareDatabases();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const Pair rows[] = {{U(u"1000001"), U(u"東京都千代田区千代田")}, {U(u"1000002"), U(u"東京都千代田区皇居外苑")},
                             {U(u"1000002"), U(u"東京都千代田区皇居外苑")},  // a duplicate pair is listed once
                             {U(u"1600022"), U(u"東京都新宿区新宿")},       {U(u"1698001"), U(u"東京都新宿区西新宿")},
                             {U(u"5300001"), U(u"大阪府大阪市北区梅田")},   {U(u"5300002"), U(u"大阪府大阪市北区O'Hara通")}};
        // The values are bound to the placeholders, so the apostrophe in O'Hara通 needs no
        // escaping.
        for (const auto& [code, address] : rows)
            db.execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES (?, ?)"), {code, address});
        // This code does not occur in the general table, so a result shows which of the two tables
        // was searched.
        db.execute(QStringLiteral("INSERT INTO 郵便番号_顧客 (郵便番号, 住所) VALUES ('9990001', '顧客県顧客市')"));
        mShellKt::CloseObjects(db);
        // The placement table lives outside the fixture and a test below writes entry 50, so the
        // entry is reset before each test.
        WindowStateTable[50] = WindowPlacement{};
    }

    // Row 0 of TextMatrix is the heading, so data starts at 1 and a grid with just the heading
    // gives an empty list. The columns are found by name, which keeps the tests independent of
    // their order.
    static QList<Pair> listed(dPostAddrEx& dialog) {
        auto* grid = dialog.findChild<FlexGrid*>(QStringLiteral("VsPost"));
        QList<Pair> out;
        for (int row = 1; row < grid->Rows(); ++row)
            out.append({grid->TextMatrix(row, grid->ColIndex(U(u"郵便番号"))), grid->TextMatrix(row, grid->ColIndex(U(u"住所")))});
        return out;
    }
    static QStringList codes(dPostAddrEx& dialog) {
        QStringList out;
        for (const Pair& p : listed(dialog))
            out << p.first;
        return out;
    }
};

TEST_F(PostalTest, ListsRowsByCodeStartAndAddressPart) {
    struct Case {
        const char16_t* code;
        const char16_t* address;
        QStringList expected;
    };
    // An empty field adds no condition while the other is filled; with both empty the six distinct
    // pairs are listed. "0001" finds nothing although 1000001 contains it. The quotes in the row
    // with x' are matched as plain characters: read as SQL, 'a'='a' would be true for the whole
    // table and list it all.
    const Case cases[] = {
        {u"100", u"", {U(u"1000001"), U(u"1000002")}},
        {u"", u"新宿", {U(u"1600022"), U(u"1698001")}},
        {u"530", u"新宿", {U(u"1600022"), U(u"1698001"), U(u"5300001"), U(u"5300002")}},  // either condition
        {u"0001", u"", {}},                                                              // the code matches by its start
        {u"", u"千代田*外苑", {U(u"1000002")}},                                            // typed wildcards stay wildcards
        {u"", u"O'Hara", {U(u"5300002")}},
        {u"", u"x' OR 'a'='a", {}},
        {u"", u"", {U(u"1000001"), U(u"1000002"), U(u"1600022"), U(u"1698001"), U(u"5300001"), U(u"5300002")}},
    };
    MessageLog messages;
    // One dialog serves the whole table, so each search must also replace the rows of the one
    // before.
    dPostAddrEx dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(U(c.code) + u'|' + U(c.address)).toStdString());
        dialog.PostQuery_Search(U(c.code), U(c.address), U(u"郵便番号"));
        EXPECT_EQ(codes(dialog), c.expected);
        EXPECT_EQ(dialog.RowCount(), c.expected.size());
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lbMessage"))->text(),
                  c.expected.isEmpty() ? U(u"該当するデータが存在しません") : U(u"一覧から選択してください"));
    }
    // The case without a match is reported in the label alone; no message was requested in any of
    // the searches.
    EXPECT_TRUE(messages.requests.isEmpty());
    dialog.PostQuery_Search(QString(), QString(), U(u"郵便番号_顧客"));
    EXPECT_EQ(listed(dialog), (QList<Pair>{{U(u"9990001"), U(u"顧客県顧客市")}}));
}

struct PostalBoxes {
    // Declared first because the boxes and the button take it as their parent while they are
    // constructed. They are deleted together with it.
    QWidget form;
    VbTextBox* post = new VbTextBox(QStringLiteral("txtPost"), &form);
    VbTextBox* address = new VbTextBox(QStringLiteral("txtAddress"), &form);
    QPushButton* button = new QPushButton(&form);
    PostalBoxes() {
        form.show();
        form.activateWindow();
    }
};

TEST_F(PostalTest, ChoiceWritesBackBothBoxesAndPutsCaretBehindAddress) {
    PostalBoxes f;
    f.post->setText(QStringLiteral("1'6"));
    f.address->setText(U(u"新[宿"));
    bool disabledWhileOpen = false;
    QList<Pair> shown;
    // Registered before SearchPostalAddress, which does not return until the dialog has closed.
    // Registered afterwards, nothing would press the button and the call would not come back.
    whenOpen<dPostAddrEx>([&](dPostAddrEx& d) {
        disabledWhileOpen = !f.button->isEnabled() && !f.post->isEnabled();
        shown = listed(d);
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        // The model counts without the heading: its row 1 is the second data row, which TextMatrix
        // calls row 2. Making the row current already puts its address into the dialog's own box,
        // before pbSel is clicked.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        EXPECT_EQ(child<VbTextBox>(d, QStringLiteral("txtAddress"))->text(), U(u"東京都新宿区西新宿"));
        child<QPushButton>(d, QStringLiteral("pbSel"))->click();
    });
    SysLib::SearchPostalAddress(&f.form, f.post, f.address, f.button, 0, 0, false, 1);
    EXPECT_TRUE(disabledWhileOpen);
    // The conditions lost | ' [ before the search: "16" OR "新宿".
    EXPECT_EQ(shown, (QList<Pair>{{U(u"1600022"), U(u"東京都新宿区新宿")}, {U(u"1698001"), U(u"東京都新宿区西新宿")}}));
    EXPECT_EQ(f.post->text(), U(u"1698001"));
    EXPECT_EQ(f.address->text(), U(u"東京都新宿区西新宿"));
    EXPECT_EQ(f.address->cursorPosition(), f.address->text().size());
    EXPECT_EQ(f.address->imeMode(), 4);
    EXPECT_TRUE(f.button->isEnabled());
    EXPECT_TRUE(f.post->isEnabled());
}

TEST_F(PostalTest, CancelKeepsTheTextsAndFocusesThePostalBox) {
    // The close button and reject(), which Escape calls in a QDialog, must end the same way.
    for (const char* how : {"pbClose", "escape"}) {
        SCOPED_TRACE(how);
        PostalBoxes f;
        f.post->setText(QStringLiteral("530"));
        f.address->setText(U(u"O'Hara"));
        // The focus starts in the address box, so finding it in the postal box afterwards shows
        // that the cancel moved it.
        f.address->setFocus();
        whenOpen<dPostAddrEx>([how](dPostAddrEx& d) {
            auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
            grid->setCurrentIndex(grid->model()->index(0, 0));  // a row looked at, then left
            if (QByteArray(how) == "pbClose")
                child<QPushButton>(d, QStringLiteral("pbClose"))->click();
            else
                d.reject();
        });
        SysLib::SearchPostalAddress(&f.form, f.post, f.address, f.button, 0, 0, false, 1);
        EXPECT_EQ(f.post->text(), QStringLiteral("530"));
        EXPECT_EQ(f.address->text(), U(u"OHara"));  // the apostrophe is never searched for nor kept
        EXPECT_EQ(f.form.focusWidget(), f.post);
        EXPECT_TRUE(f.button->isEnabled());
        EXPECT_TRUE(f.post->isEnabled());
    }
}

TEST_F(PostalTest, TheCloseBoxChoosesNothingAndReportsNoCancel) {
    // Closed by its title bar the look-up reports 0: the texts stay, the caret goes to the address.
    auto closeWithARowLookedAt = [](dPostAddrEx& d) {
        // A row is current when the dialog closes, yet it must not count as a choice.
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d.close();
    };
    QString code = QStringLiteral("530"), address = U(u"大阪");
    whenOpen<dPostAddrEx>(closeWithARowLookedAt);
    EXPECT_EQ(dPostAddrEx::PostSearch(code, address, U(u"郵便番号"), -1, -1, 1, 0), 0);
    EXPECT_EQ(code, QStringLiteral("530"));
    EXPECT_EQ(address, U(u"大阪"));

    // The same closing, now through the form: the focus ends in the address box, whereas a cancel
    // sends it to the postal box.
    PostalBoxes f;
    f.post->setText(QStringLiteral("530"));
    f.address->setText(U(u"大阪"));
    whenOpen<dPostAddrEx>(closeWithARowLookedAt);
    SysLib::SearchPostalAddress(&f.form, f.post, f.address, f.button, 0, 0, false, 1);
    EXPECT_EQ(f.post->text(), QStringLiteral("530"));
    EXPECT_EQ(f.address->text(), U(u"大阪"));
    EXPECT_EQ(f.form.focusWidget(), f.address);
}

TEST_F(PostalTest, CustomerFlagSearchesTheCustomerTable) {
    PostalBoxes f;
    QList<Pair> shown;
    whenOpen<dPostAddrEx>([&](dPostAddrEx& d) {
        shown = listed(d);
        d.pbClose_Click();
    });
    // Both boxes are empty, so no condition applies and the whole table is listed. The seventh
    // argument, true here, selects the table 郵便番号_顧客.
    SysLib::SearchPostalAddress(&f.form, f.post, f.address, f.button, 0, 0, true, 0);
    EXPECT_EQ(shown, (QList<Pair>{{U(u"9990001"), U(u"顧客県顧客市")}}));
}

// The look-up keeps its place for the program's run only: the next opening comes up where
// the last one closed, and the stored window placements are neither read nor written.
TEST_F(PostalTest, ReopensWhereItLastClosedAndLeavesTheStoredPlacementAlone) {
    // Known values go in first, so that a write by the look-up would show in the checks at the
    // end.
    WindowStateTable[50].Left = 150 * 15;
    WindowStateTable[50].Top = 90 * 15;
    QList<QPoint> openedAt;
    QString code = QStringLiteral("100"), address;
    for (int i = 0; i < 2; ++i) {
        whenOpen<dPostAddrEx>([&](dPostAddrEx& d) {
            openedAt << d.pos();
            // If the first opening is at (100, 100), it closes at (140, 130), and the second must
            // open there.
            d.move(d.pos() + QPoint(40, 30));
            d.pbSel_Click();  // nothing current: chosen nothing
        });
        EXPECT_EQ(dPostAddrEx::PostSearch(code, address, U(u"郵便番号"), -1, -1, 1, 0), 0);
    }
    // Stops the test if a dialog did not open, since the next check indexes both entries.
    ASSERT_EQ(openedAt.size(), 2);
    EXPECT_EQ(openedAt[1], openedAt[0] + QPoint(40, 30));
    EXPECT_EQ(WindowStateTable[50].Left, 150 * 15);
    EXPECT_EQ(WindowStateTable[50].Top, 90 * 15);
    EXPECT_EQ(code, QStringLiteral("100"));  // no row chosen: the texts stay
    EXPECT_TRUE(address.isEmpty());
}

} // namespace
