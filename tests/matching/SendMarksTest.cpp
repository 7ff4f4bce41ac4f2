// The send marks of the matching window: the sent list's checks and questions, the
// order numbering, the bulk ribbons with and without Ctrl, the ordered part of a band
// list, the not-to-send command and the mobile count limit.
#include <gtest/gtest.h>
#include <QTimer>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/syslib/SysLib_input.h"
#include "matching/window/ISheetConverter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "matching/window/fCustMatch.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "core/config/cImageObject.h"
#include "matching/wish/cCustMatch.h"
#include "platform/controls/VbTextBox.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "property/register/fEstMastEx.h"
#include "support/TopLevelWindows.h"
#include "print/report/dImagePrintRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

#include "MatchingWindowFixture.h"

namespace {

// Prepares a matching request for customer 7 with an empty wish array, so a test fills the matched
// list by hand. The tests also touch process-wide state (CurrentCustomer, the reload flag, the
// Ctrl probe, the property opener), which SetUp and TearDown put back between them.
class SendMarks : public MatchingWindowFixture<> {
protected:
    SendMarks() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(10, 0))) {}

    // The global customer is copied before it is blanked, so TearDown can restore it. The window
    // is not opened here: the sent list is loaded from the database on opening, so a test calls
    // addSent first and open() after it.
    void SetUp() override {
        MatchingWindowFixture::SetUp();
        savedCustomer = CurrentCustomer;
        CurrentCustomer = CurrentCustomerRecord{};
        request.Wishes = std::make_shared<WishArray>();
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), {}, {}, {}};
        gblnCustListReload = false;
    }
    // Both hooks are static and may hold a lambda that refers to the fixture, so they are emptied
    // while the fixture still exists.
    void TearDown() override {
        fCustMatch::setPropertyOpener({});
        SysLib::setCtrlKeyProbe({});
        CurrentCustomer = savedCustomer;
        MatchingWindowFixture::TearDown();
    }

    // Sent rows of customer 7: number, class in T_取扱物件 (-1 none), rank and 商談中送信.
    void addSent(qint64 no, int cls, const QString& rank = {}, bool negotiationSent = false, bool rent = false) {
        if (cls >= 0)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類) VALUES (?,?,?,0,?)"),
                       {no, QStringLiteral("C-") + QString::number(no), QStringLiteral("物件") + QString::number(no), cls});
        // The row goes under customer 7 and wish number 1. 帯送信 is not written; a test that looks
        // at it sets it with its own UPDATE.
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件コード,物件名,希望番号,ランク,商談中送信,賃料変更Flg) "
                                  "VALUES (7,?,?,?,1,?,?,?)"),
                   {no, QStringLiteral("C-") + QString::number(no), QStringLiteral("物件") + QString::number(no), rank,
                    negotiationSent, rent});
    }
    // Matched rows set by hand: number and class per row.
    static void fillMatched(FlexGrid* m, const QList<std::pair<int, int>>& rows) {
        // Row 0 is the heading, so n entries need n + 1 rows and entry i lands in row i + 1. The
        // mark and order cells are not touched: call this on a list that has no marks yet.
        m->setRows(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 1;
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("No")), QString::number(rows[i].first));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("分類")), QString::number(rows[i].second));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("物件名")), QStringLiteral("物件") + QString::number(rows[i].first));
        }
    }
    static QString text(FlexGrid* g, int row, const QString& key) { return g->TextMatrix(row, g->ColIndex(key)); }
    // One string per row as number|mark|order, hidden rows included: a row sent first reads
    // 1|送信|1番目, an unmarked one 4||.
    static QStringList marks(FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << text(g, r, QStringLiteral("No")) + u'|' + text(g, r, QStringLiteral("送信")) + u'|' +
                       text(g, r, QStringLiteral("送信順番"));
        return out;
    }
    // Copies of one picture share its cacheKey, so equal keys show that the cell holds the same
    // icon without comparing pixels.
    static qint64 picture(FlexGrid* g, int row) { return g->CellPicture(row, g->ColIndex(QStringLiteral("送信"))).cacheKey(); }
    static qint64 icon(const char* key) { return fCustMatch::IconPicture(QString::fromLatin1(key)).cacheKey(); }
    // Replaces the keyboard state with a constant. It holds until the next call or TearDown, so a
    // test that needs Ctrl up again says so itself.
    void pressCtrl(bool held) { SysLib::setCtrlKeyProbe([held] { return held; }); }

    CurrentCustomerRecord savedCustomer;
};

// A class 0 row runs through blank, 送信, 不要 and blank again. Taking 送信 uses the next order; leaving
// it gives the order back and every higher order drops by one.
TEST_F(SendMarks, MatchedMarksCarryIconsAndOrdersCloseUp) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{1, 0}, {2, 0}, {3, 0}, {4, 1}});
    // A counter of 0 still hands out order 1 first. After that it holds the next free order, so
    // three marks leave it at 4.
    w->NextSendOrder = 0;
    for (int r : {1, 2, 3})
        w->ToggleMatchMark(r);
    EXPECT_EQ(picture(m, 1), icon("MAIL_OBJ"));
    EXPECT_EQ(w->NextSendOrder, 4);
    w->ToggleMatchMark(2);  // B unmarked: A keeps 1, C moves to 2, the next mark gets 3
    EXPECT_EQ(marks(m), (QStringList{"1|送信|1番目", "2|不要|", "3|送信|2番目", "4||"}));
    EXPECT_EQ(picture(m, 2), icon("NOMAIL_OBJ"));
    EXPECT_EQ(w->NextSendOrder, 3);
    w->ToggleMatchMark(4);  // another class goes straight to 不要
    w->ToggleMatchMark(2);
    EXPECT_EQ(marks(m), (QStringList{"1|送信|1番目", "2||", "3|送信|2番目", "4|不要|"}));
    // Row 2 has come round from 不要 to blank, and its icon has to go with the text.
    EXPECT_TRUE(m->CellPicture(2, m->ColIndex(QStringLiteral("送信"))).isNull());
    // Argument 1 counts the 送信 rows of the matched list, here rows 1 and 3; the 不要 of row 4 is not
    // counted.
    EXPECT_EQ(w->CountSendMarks(1), 2);
    EXPECT_EQ(w->CountSendMarks(2), 0);
    EXPECT_EQ(w->CountSendMarks(3), 0);
    int counter = 0;  // a counter never goes below 0
    m->setTextMatrix(1, m->ColIndex(QStringLiteral("送信順番")), QStringLiteral("1番目"));
    // The row shows 1番目 while the counter passed in is already 0, the one case where taking an
    // order back could lead to -1.
    w->RemoveSendOrder(m, 1, counter);
    EXPECT_EQ(counter, 0);
}

// The rows between press and release are toggled starting from the pressed one: from row 5 up to
// row 2, row 5 becomes 1番目 and row 2 becomes 4番目.
TEST_F(SendMarks, DragTogglesRowsInDragOrder) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    // Shown first so that the cells have positions the mouse events can hit.
    w->show();
    const auto at = [&](int row, const QString& key) {
        // The model has neither the heading row nor the fixed column, so grid row r and column c
        // are model row r - 1 and column c - 1.
        return m->visualRect(m->model()->index(row - 1, m->ColIndex(key) - 1)).center();
    };
    QTest::mousePress(m->viewport(), Qt::LeftButton, {}, at(5, QStringLiteral("送信")));
    QTest::mouseRelease(m->viewport(), Qt::LeftButton, {}, at(2, QStringLiteral("送信")));
    EXPECT_EQ(marks(m), (QStringList{"1||", "2|送信|4番目", "3|送信|3番目", "4|送信|2番目", "5|送信|1番目"}));
    // a range that starts outside the mark column changes nothing
    QTest::mousePress(m->viewport(), Qt::LeftButton, {}, at(1, QStringLiteral("物件名")));
    QTest::mouseRelease(m->viewport(), Qt::LeftButton, {}, at(1, QStringLiteral("送信")));
    EXPECT_EQ(text(m, 1, QStringLiteral("送信")), QString());
}

// Goes through the reasons a sent row is not simply marked again: its class, a deleted property,
// and the rank 不, which asks first.
TEST_F(SendMarks, SentListChecksClassRankAndEarlierSends) {
    addSent(101, 0);
    addSent(201, 2);
    addSent(301, 0, QStringLiteral("不"));
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    ASSERT_EQ(s->Rows(), 4);
    // A mark is put in by hand so that a refusal can be told from a cleared cell, which an empty
    // start would not show.
    s->setTextMatrix(2, s->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    w->ToggleSendMark(2);  // 通常, class 2: refused, the mark stays
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("物件番号：201は「成約」設定されています！！"));
    EXPECT_EQ(titles.last(), QStringLiteral("物件データチェック"));
    EXPECT_EQ(text(s, 2, QStringLiteral("送信")), QStringLiteral("再送"));

    // With BCodeMode 1 the messages name a property by 物件コード, here C-101, where the one above used
    // 物件番号.
    ConfigSetting.BCodeMode = 1;
    // The check reads the class from the cell: an empty one counts as a deleted property, even
    // though the record of 101 is still in T_取扱物件.
    s->setTextMatrix(1, s->ColIndex(QStringLiteral("分類")), QString());
    w->ToggleSendMark(1);
    EXPECT_EQ(messages.last(), QStringLiteral("物件コード：C-101は既に削除されています！！"));
    s->setTextMatrix(1, s->ColIndex(QStringLiteral("分類")), QStringLiteral("0"));

    // answer is what the message box returns, so it must be set before the call that asks.
    answer = MsgBox::vbCancel;  // rank 不 asks first
    w->ToggleSendMark(3);
    EXPECT_EQ(messages.last(), QStringLiteral("不要設定した物件を送信しますか？"));
    EXPECT_EQ(text(s, 3, QStringLiteral("送信")), QString());
    answer = MsgBox::vbOK;
    w->ToggleSendMark(3);
    EXPECT_EQ(text(s, 3, QStringLiteral("送信")), QStringLiteral("再送"));
    // Row 2 got its 再送 by hand and never took an order, so row 3 is the first to get one. The
    // count below goes by the mark and includes both rows.
    EXPECT_EQ(text(s, 3, QStringLiteral("送信順番")), QStringLiteral("1番目"));
    EXPECT_EQ(w->CountSendMarks(2), 2);
}

TEST_F(SendMarks, NegotiationResendAsksWhenAlreadySent) {
    addSent(101, 1, {}, true);
    addSent(102, 1, {}, false);
    fCustMatch* w = open();
    // Choosing a mail kind reloads the sent list, so it comes before the rows are counted or
    // marked. Kind 1 accepts class 1 rows, which this test stores.
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(1)"))->setChecked(true);
    FlexGrid* s = w->sendList();
    ASSERT_EQ(s->Rows(), 3);
    answer = MsgBox::vbCancel;
    w->ToggleSendMark(1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("物件番号：101は既に商談中送信を行っています。\r\n\r\n再度商談中送信を行いますか？"));
    EXPECT_EQ(titles.last(), QStringLiteral("送信チェック"));
    EXPECT_EQ(text(s, 1, QStringLiteral("送信")), QString());
    w->ToggleSendMark(2);  // not sent before: no question
    EXPECT_EQ(messages.size(), 1);
    // The cancelled row took no order, so 102 starts at 1番目.
    EXPECT_EQ(marks(s), (QStringList{"101||", "102|再送|1番目"}));
}

// The bulk button passes over rows that the single toggle would ask about or refuse: 102 for its
// rank 不 and 103 for its class 2. The orders run on without a gap, so 104 follows 101 as 2番目.
TEST_F(SendMarks, BulkResendFollowsTheMailKind) {
    addSent(101, 0);
    addSent(102, 0, QStringLiteral("不"));
    addSent(103, 2);
    addSent(104, 0, {}, false, true);
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    auto* all = w->findChild<QPushButton*>(QStringLiteral("RbnAllRept"));
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("ﾘｾｯﾄ"));
    EXPECT_EQ(marks(s), (QStringList{"101|再送|1番目", "102||", "103||", "104|再送|2番目"}));
    EXPECT_EQ(w->NextResendOrder, 3);
    // The button works as a switch: its text tells what the next click does, and the second click
    // clears marks, orders and the counter together.
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("全再送"));
    EXPECT_EQ(marks(s), (QStringList{"101||", "102||", "103||", "104||"}));
    EXPECT_EQ(w->NextResendOrder, 0);

    pressCtrl(true);  // Ctrl without DeleteMode marks as without Ctrl
    all->click();
    EXPECT_EQ(marks(s), (QStringList{"101|再送|1番目", "102||", "103||", "104|再送|2番目"}));
    all->click();
    // Ctrl and DeleteMode together turn the click into a delete mark. It reaches every row, also
    // those passed over for 再送, and carries no order because nothing is sent.
    ConfigSetting.DeleteMode = 1;
    all->click();
    EXPECT_EQ(marks(s), (QStringList{"101|削除|", "102|削除|", "103|削除|", "104|削除|"}));
    EXPECT_EQ(picture(s, 1), icon("DELETE_OBJ"));
    // Clears the delete marks while the button is still in its reset state; otherwise the click
    // after the mail kind changes would not be a marking one.
    all->click();
    pressCtrl(false);

    // Kind 4 lists the rows whose 賃料変更Flg is set. Only 104 was stored with it, so one row and the
    // heading remain.
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(4)"))->setChecked(true);
    ASSERT_EQ(s->Rows(), 2);
    all->click();
    EXPECT_EQ(marks(s), QStringList{"104|再送|1番目"});
}

// Choosing a mail kind loads its send list only: the matched rows, the one also in the
// new send list included, keep their marks and send orders.
TEST_F(SendMarks, AMailKindLeavesTheMatchedRowsAndTheirOrders) {
    addSent(104, 0, {}, false, true);
    // 105 has no sent row and can appear in the matched list only, while 104 is in both lists.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類) VALUES (105,'C-105','物件105',0,0)"));
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{104, 0}, {105, 0}});
    for (int r : {1, 2}) {
        m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信")), QStringLiteral("送信"));
        m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信順番")), QString::number(r) + QStringLiteral("番目"));
    }
    // The marks above were written straight into the cells, so the counter is brought in line by
    // hand: orders 1 and 2 are taken and 3 is next.
    w->NextSendOrder = 3;
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(4)"))->setChecked(true);
    ASSERT_EQ(w->sendList()->Rows(), 2);  // 104 is in the rent-changed send list
    EXPECT_EQ(marks(m), (QStringList{"104|送信|1番目", "105|送信|2番目"}));
    EXPECT_EQ(w->NextSendOrder, 3);
}

// The class 1 row is left out in both modes, although ToggleMatchMark would take such a row to 不要.
TEST_F(SendMarks, BulkSendMarksOnlyClassZeroAndWithCtrlNotWanted) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{1, 0}, {2, 1}, {3, 0}});
    auto* all = w->findChild<QPushButton*>(QStringLiteral("RbnAllSend"));
    all->click();
    EXPECT_EQ(marks(m), (QStringList{"1|送信|1番目", "2||", "3|送信|2番目"}));
    EXPECT_EQ(w->NextSendOrder, 3);
    // This click only resets. Without it the Ctrl click would clear the marks and not write 不要.
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("全送信"));
    pressCtrl(true);
    all->click();
    EXPECT_EQ(marks(m), (QStringList{"1|不要|", "2||", "3|不要|"}));
    // 不要 takes no order, so the counter stays where the reset put it.
    EXPECT_EQ(w->NextSendOrder, 0);
}

TEST_F(SendMarks, OrderedPartOfABandList) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{11, 0}, {12, 0}, {13, 0}, {14, 0}});
    // Orders are laid out against the row order, and 13 has none: 12, 14, 11 is the sequence by
    // order, 11, 12, 14 the one by row.
    const int oc = m->ColIndex(QStringLiteral("送信順番"));
    m->setTextMatrix(1, oc, QStringLiteral("3番目"));
    m->setTextMatrix(2, oc, QStringLiteral("1番目"));
    m->setTextMatrix(4, oc, QStringLiteral("2番目"));
    // The counter is the next free order, so orders 1 to counter - 1 are looked up: 4 looks for 1,
    // 2 and 3, while 0 and 1 look for nothing. An order that no row carries is passed over.
    const struct { int counter; QList<qint64> expected; } cases[] = {
        {4, {12, 14, 11}}, {0, {}}, {1, {}}, {6, {12, 14, 11}},  // orders 4 and 5 carried by no row
    };
    for (const auto& c : cases) {
        // The list starts with an entry of its own and a count of 1, since the call has to append
        // and add to the count: three finds make it 4.
        QList<qint64> list{99};
        int count = 1;
        w->AddOrderedProperties(count, c.counter, list, QStringLiteral("0"));
        EXPECT_EQ(list.mid(1), c.expected) << c.counter;
        EXPECT_EQ(count, 1 + c.expected.size()) << c.counter;
    }
    QList<qint64> list;
    int count = 0;
    // The last argument picks the grid, "0" for the matched list and "-1" for the sent list, so
    // the orders set above must not be found here.
    w->AddOrderedProperties(count, 4, list, QStringLiteral("-1"));  // the sent list has no rows
    EXPECT_EQ(count, 0);
}

TEST_F(SendMarks, NotToSendRecordsOnlyTheNotWantedRows) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    auto* all = w->findChild<QPushButton*>(QStringLiteral("RbnAllSend"));
    // With no rows the click changes only the button, which lets the next step show that the
    // command resets it even when it ends in a message.
    QTest::mouseClick(all, Qt::LeftButton);
    ASSERT_EQ(all->text(), QStringLiteral("ﾘｾｯﾄ"));
    w->findChild<QPushButton*>(QStringLiteral("pbFuyou"))->click();  // nothing marked 不要
    EXPECT_EQ(messages.last(), QStringLiteral("送信しない物件を選択してください！！"));
    EXPECT_EQ(titles.last(), QStringLiteral("送信不要"));
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), QStringLiteral("全送信"));

    fillMatched(m, {{21, 0}, {22, 0}, {23, 0}});
    // Marked in the sequence 21, 23, 22, so 22 holds 3番目, and giving that up leaves orders 1 and 2
    // as they are.
    for (int r : {1, 3, 2})
        w->ToggleMatchMark(r);
    w->ToggleMatchMark(2);  // 22: 送信 -> 不要, 23 moves to 2番目
    ASSERT_EQ(marks(m), (QStringList{"21|送信|1番目", "22|不要|", "23|送信|2番目"}));
    // while the rows are walked (events run at each) the whole window is closed to input
    QWidget* sendList = w->sendList();
    sendList->setEnabled(false);  // off before the command: stays off after it
    bool listsOff = false;
    // The timer can fire only when events are processed. No event loop runs in the test between
    // here and the check, so listsOff turns true only from inside the command.
    QTimer::singleShot(0, [&] { listsOff = !m->isEnabled() && !w->findChild<QWidget*>(QStringLiteral("RbnAllSend"))->isEnabled(); });
    w->findChild<QPushButton*>(QStringLiteral("pbFuyou"))->click();
    EXPECT_TRUE(listsOff);
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("pbFuyou"))->isEnabled());
    EXPECT_FALSE(sendList->isEnabled());
    sendList->setEnabled(true);
    EXPECT_EQ(marks(m), (QStringList{"21|送信|1番目", "23|送信|2番目"}));
    // Row 22 is gone and 23 has moved up to row 2; its icon must have moved with the text.
    EXPECT_EQ(picture(m, 2), icon("MAIL_OBJ"));
    // One record is expected, for 22 alone. Its rank is 不 and 帯送信 stays empty because nothing was
    // sent, and the two 送信 rows leave no record yet.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,ランク,帯送信 FROM 送信済みリスト WHERE 顧客番号=7"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(QStringLiteral("物件番号")).value().toLongLong(), 22);
    EXPECT_EQ(rs.field(QStringLiteral("ランク")).value().toString(), QStringLiteral("不"));
    EXPECT_TRUE(rs.field(QStringLiteral("帯送信")).value().toString().isEmpty());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
    // The new record shows in the sent list at once: one row and the heading.
    EXPECT_EQ(w->sendList()->Rows(), 2);
    EXPECT_TRUE(gblnCustListReload);
    w->ToggleMatchMark(1);  // the kept counter goes on
    // 21 goes from 送信 to 不要 and gives its order back, which takes the counter from 3 to 2.
    EXPECT_EQ(w->NextSendOrder, 2);
}

TEST_F(SendMarks, RankAndGuideEditsReachTheRecord) {
    addSent(101, 0);
    // A date is stored beforehand so the test can see that saving a rank leaves 帯送信 alone.
    db.execute(QStringLiteral("UPDATE 送信済みリスト SET 帯送信='16/06/01' WHERE 物件番号=101"));
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    // Reads the record afresh at each call, so the checks see what was saved and not only what the
    // grid shows. It takes for granted that 101 has a sent row.
    const auto stored = [&](const char* column) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + QString::fromUtf8(column) +
                                             QStringLiteral(" FROM 送信済みリスト WHERE 物件番号=101"));
        const QVariant v = rs.field(0).value();
        rs.close();
        return v;
    };
    w->ShowRankCombo(1, s->ColIndex(QStringLiteral("ランク")));
    ASSERT_TRUE(w->rankCombo()->isVisible());
    w->rankCombo()->setCurrentText(QStringLiteral("Ｂ"));
    // Committing writes the chosen text to both the cell and the record, hides the combo and
    // raises the reload flag that SetUp had lowered.
    w->CommitRankCombo();
    EXPECT_FALSE(w->rankCombo()->isVisible());
    EXPECT_EQ(text(s, 1, QStringLiteral("ランク")), QStringLiteral("Ｂ"));
    EXPECT_EQ(stored("ランク").toString(), QStringLiteral("Ｂ"));
    EXPECT_EQ(stored("帯送信").toString(), QStringLiteral("16/06/01"));
    EXPECT_TRUE(gblnCustListReload);

    w->ToggleGuide(1);
    EXPECT_EQ(text(s, 1, QStringLiteral("案内")), QStringLiteral("済"));
    EXPECT_TRUE(stored("案内").toBool());
    // ToggleGuide switches between 済 and not done, and saves at each call.
    w->ToggleGuide(1);
    EXPECT_FALSE(stored("案内").toBool());

    // The empty entry comes first and clears the rank.
    w->ShowRankCombo(1, s->ColIndex(QStringLiteral("ランク")));
    ASSERT_EQ(w->rankCombo()->count(), 13);
    EXPECT_EQ(w->rankCombo()->itemText(0), QString());
    w->rankCombo()->setCurrentIndex(0);
    w->CommitRankCombo();
    EXPECT_EQ(text(s, 1, QStringLiteral("ランク")), QString());
    EXPECT_EQ(stored("ランク").toString(), QString());
    // A rank not in the list, left without a choice, stays as stored.
    db.execute(QStringLiteral("UPDATE 送信済みリスト SET ランク='Ｘ' WHERE 物件番号=101"));
    s->setTextMatrix(1, s->ColIndex(QStringLiteral("ランク")), QStringLiteral("Ｘ"));
    w->ShowRankCombo(1, s->ColIndex(QStringLiteral("ランク")));
    // Index -1 means no choice was made, and the commit then writes nothing. That has to stay
    // distinct from index 0, the empty entry, which clears the rank.
    EXPECT_EQ(w->rankCombo()->currentIndex(), -1);
    w->CommitRankCombo();
    EXPECT_FALSE(w->rankCombo()->isVisible());
    EXPECT_EQ(text(s, 1, QStringLiteral("ランク")), QStringLiteral("Ｘ"));
    EXPECT_EQ(stored("ランク").toString(), QStringLiteral("Ｘ"));
    // Gives the record a known rank again, so that a wrongly saved 不 would be noticed at the end.
    db.execute(QStringLiteral("UPDATE 送信済みリスト SET ランク='Ｂ' WHERE 物件番号=101"));

    w->ShowRankCombo(1, s->ColIndex(QStringLiteral("ランク")));
    w->rankCombo()->setCurrentText(QStringLiteral("不"));
    s->setRows(1);  // the list shrank meanwhile: the combo only hides
    w->CommitRankCombo();
    EXPECT_FALSE(w->rankCombo()->isVisible());
    EXPECT_EQ(stored("ランク").toString(), QStringLiteral("Ｂ"));
}

// The limit applies only to a customer who can be reached on a phone alone: a mobile address is
// there and the PC address is empty.
TEST_F(SendMarks, MobileLimitForACustomerReachedOnAPhone) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{1, 0}, {2, 0}, {3, 0}});
    for (int r : {1, 2, 3})
        w->ToggleMatchMark(r);
    w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"))->setText(QStringLiteral("2"));
    // Three rows are marked against a limit of 2, so the number is over it in all four cases and
    // only the addresses decide.
    const struct { const char* pc; const char* mobile; bool stops; } cases[] = {
        {"", "m@x.jp", true}, {"p@x.jp", "m@x.jp", false}, {"p@x.jp", "", false}, {"", "", false},
    };
    for (const auto& c : cases) {
        messages.clear();
        CurrentCustomer.Email[0] = QString::fromLatin1(c.pc);
        // Both check flags are on in every case, which leaves the address text as the one thing
        // that varies.
        CurrentCustomer.EmailCheck[0] = 1;
        CurrentCustomer.PhEmail[0] = QString::fromLatin1(c.mobile);
        CurrentCustomer.PhEmailCheck[0] = 1;
        EXPECT_EQ(w->CheckMobileSendLimit(), c.stops) << c.pc << c.mobile;
        EXPECT_EQ(messages.size(), c.stops ? 1 : 0);
    }
    // The last case left both addresses empty, so the phone-only customer is set up again to look
    // at the message itself.
    CurrentCustomer.Email[0].clear();
    CurrentCustomer.PhEmail[0] = QStringLiteral("m@x.jp");
    ASSERT_TRUE(w->CheckMobileSendLimit());
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), QStringLiteral("携帯用送信数オーバー"));
    EXPECT_EQ(messages.last(), QStringLiteral("『携帯用帯送信の掲載物件数』より多くの物件を送信することは出来ません。\r\n"
                                              "送信物件数を減らしてください。"));
    // Three marked rows at a limit of 3 pass: only more than the limit stops the sending.
    w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"))->setText(QStringLiteral("3"));
    EXPECT_FALSE(w->CheckMobileSendLimit());
}

// ---- opening a property and its row afterwards

class PropertyState : public SendMarks {
protected:
    // Both properties cost 85000 and the wish runs from 80000 to 90000, so open() lists them and a
    // later change of rent can push one out.
    void SetUp() override {
        SendMarks::SetUp();
        for (int no : {300, 301})
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料,公開オプション,HP公開) "
                                      "VALUES (?,?,'荘',0,0,85000,0,0)"),
                       {no, QStringLiteral("C-") + QString::number(no)});
        cCustMatch wish;
        wish.lngSyubetu = 0;
        wish.dblPay1 = 80000;
        wish.dblPay2 = 90000;
        auto wishes = std::make_shared<WishArray>();
        (*wishes)[0] = wish;
        request.Wishes = wishes;
        request.Matching[0] = 1;
        // Takes the place of the property register: it notes the number and returns a widget that
        // the fixture owns, so the receiver must not delete it.
        fCustMatch::setPropertyOpener([this](qint32 no, bool readOnly, QWidget*) {
            opened << no;
            EXPECT_FALSE(readOnly);
            return &registerDouble;
        });
    }
    // A real double-click on the No cell of row.
    void openRow(fCustMatch* w, FlexGrid* g, int row) {
        // Opening a property hides the matching window, so it is shown before every double-click,
        // also a second one in the same test.
        w->show();
        const QPoint at = g->visualRect(g->model()->index(row - 1, g->ColIndex(QStringLiteral("No")) - 1)).center();
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // Numbers in the order they were opened; an unchanged size shows that no register came up.
    QList<qint32> opened;
    QWidget registerDouble;
};

TEST_F(PropertyState, DoubleClickOpensTheRegisterAndChecksTheRowAfterwards) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    ASSERT_EQ(m->Rows(), 3);
    // The list order is not taken for granted: 300 is in row 1 or 2, and 3 - r300 is the row of
    // 301.
    const int r300 = m->FindRow(QStringLiteral("300"), 1, m->ColIndex(QStringLiteral("No")));
    w->ToggleMatchMark(3 - r300);  // 301 gets 1番目
    w->ToggleMatchMark(r300);      // 300 gets 2番目
    openRow(w, m, r300);
    ASSERT_EQ(opened, QList<qint32>{300});
    EXPECT_FALSE(w->isVisible());

    // a field the wishes do not test: refreshed in place, flag down
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名='新荘' WHERE 物件番号=300"));
    // Called directly in place of a return from the register. It reads the opened property again
    // and compares it with the wishes; a change of name alone keeps the row, its mark and its
    // order.
    w->Check_Est_Status();
    EXPECT_EQ(text(m, r300, QStringLiteral("物件名")), QStringLiteral("新荘"));
    EXPECT_EQ(text(m, r300, QStringLiteral("送信順番")), QStringLiteral("2番目"));
    EXPECT_FALSE(gblnCustListReload);
    // an emptied name and an area of 0 leave what the row shows
    const QString area = text(m, r300, QStringLiteral("面積"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名='  ', 面積㎡=0 WHERE 物件番号=300"));
    w->Check_Est_Status();
    EXPECT_EQ(text(m, r300, QStringLiteral("物件名")), QStringLiteral("新荘"));
    EXPECT_EQ(text(m, r300, QStringLiteral("面積")), area);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名='新荘' WHERE 物件番号=300"));

    // 商談中: the row stays with its mark cleared, flag up
    db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号,物件コード,物件名,種別,物件分類,賃料,公開オプション,HP公開) "
                              "VALUES (300,'C-300','新荘',0,1,85000,0,0)"));
    // From here only T_不要物件 holds 300, so the check has to find it there and take class 1 from
    // that record. A row of that class cannot keep 送信.
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=300"));
    w->Check_Est_Status();
    EXPECT_EQ(m->Rows(), 3);
    EXPECT_EQ(text(m, r300, QStringLiteral("送信")), QString());
    EXPECT_EQ(text(m, r300, QStringLiteral("分類")), QStringLiteral("1"));
    EXPECT_TRUE(gblnCustListReload);
}

TEST_F(PropertyState, TheRegisterOpensWithTheCustomersMemo) {
    fCustMatch::setPropertyOpener({});  // the property register itself
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    ASSERT_EQ(m->Rows(), 3);
    w->findChild<QTextEdit*>(QStringLiteral("TxMemo"))->setPlainText(QStringLiteral("駅近希望"));
    const QString name = w->findChild<QLineEdit*>(QStringLiteral("TxName"))->text();
    openRow(w, m, m->FindRow(QStringLiteral("300"), 1, m->ColIndex(QStringLiteral("No"))));
    const auto opened = TestWindows::topLevel<fEstMastEx>();
    ASSERT_EQ(opened.size(), 1) << "the property register did not open";
    fEstMastEx* reg = opened.front().data();
    auto* title = reg->findChild<QLabel*>(QStringLiteral("pnSourceTitle"));
    auto* memo = reg->findChild<QWidget*>(QStringLiteral("txtSourceText"));
    ASSERT_TRUE(title && memo);
    EXPECT_EQ(title->text(), QStringLiteral("顧客メモ"));
    // isHidden looks at the widget's own state, so the result does not depend on whether the
    // window around it is on screen.
    EXPECT_FALSE(title->isHidden());
    EXPECT_FALSE(memo->isHidden());
    // The customer's name goes in front as 【name様】 and a blank, so the memo can be told apart in
    // the register. The text comes from TxMemo as it stands, without the test saving it.
    EXPECT_EQ(static_cast<VbTextBox*>(memo)->text(), QStringLiteral("【") + name + QStringLiteral("様】 駅近希望"));
    reg->close();
    // A deleteLater left by the close waits for an event loop; sent by hand, it runs before the
    // fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A wish one "AND" under the limit lists its properties; the re-test adds the property
// number, reaches the limit, warns and takes the row off the list.
TEST_F(PropertyState, AWishJustUnderTheLimitIsWarnedWhenTheReTestAddsTheNumber) {
    // A reference into the array the request shares, so the changes below reach the window,
    // provided they are made before open().
    cCustMatch& wish = (*request.Wishes)[0];
    wish.strAddress = QStringLiteral("AND");
    QString query;
    mMatchingHelper::BuildMatchingQuery(wish, query, false, false);
    // The trial address adds one AND of its own text, so taking 1 off leaves those of the rest of
    // the query. With a limit of 40 and 5 others, for example, the loop adds 34 and the query ends
    // at 39.
    const int others = mShellKt::CountAndTerms(query) - 1;
    wish.strAddress = QString();
    for (int i = others; i < fCustMatch::kMaxAndTerms - 1; ++i)
        wish.strAddress += QStringLiteral("AND");
    // The properties get the same text as their address, otherwise the wish would list none of
    // them.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 住所1=?"), {wish.strAddress});
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    ASSERT_EQ(m->Rows(), 3);
    EXPECT_TRUE(messages.isEmpty());
    openRow(w, m, 1);
    ASSERT_EQ(opened.size(), 1);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=86000"));  // still within the wish: the re-test runs
    w->Check_Est_Status();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("検索条件が複雑すぎます！！\r\n検索条件を減らしてください"));
    EXPECT_EQ(m->Rows(), 2);
}

TEST_F(PropertyState, RentChangeThatBreaksTheWishRemovesTheRow) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    ASSERT_EQ(m->Rows(), 3);
    const int r301 = m->FindRow(QStringLiteral("301"), 1, m->ColIndex(QStringLiteral("No")));
    // 301 is marked first and gets 1番目, 300 gets 2番目, so removing 301 must move an order as well
    // as a row.
    w->ToggleMatchMark(r301);
    w->ToggleMatchMark(3 - r301);
    openRow(w, m, r301);
    ASSERT_EQ(opened, QList<qint32>{301});
    // 95000 is above the wish's 90000, so the re-test no longer finds 301.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=95000 WHERE 物件番号=301"));
    w->Check_Est_Status();
    ASSERT_EQ(m->Rows(), 2);
    EXPECT_EQ(marks(m), QStringList{"300|送信|1番目"});
    // Column 0 holds the row number, which is counted anew after the removal.
    EXPECT_EQ(m->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(w->NextSendOrder, 2);
    EXPECT_TRUE(gblnCustListReload);

    // a property deleted meanwhile gives the message and no register
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=300"));
    // 300 is in row 1 now that 301 is gone.
    openRow(w, m, 1);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("物件番号：300は既に削除されています！！"));
}

// ---- drawing print

class SheetDouble : public ISheetConverter {
public:
    // Notes every request, failing ones too, and puts the running count in the path, so the first
    // sheet for 401 is /tmp/sheet-401-1.jpg. No file is written; an empty path reports failure.
    QString ConvJPEG(const SheetConvertRequest& r) override {
        requests << r;
        return failing.contains(r.Number) ? QString() : QStringLiteral("/tmp/sheet-%1-%2.jpg").arg(r.Number).arg(requests.size());
    }
    QList<SheetConvertRequest> requests;
    QSet<int> failing;
};

TEST_F(SendMarks, DrawingPrintHandsFreshSheetsToTheImagePrint) {
    for (int no : {401, 402, 403})
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類) VALUES (?,'',?,0,0)"),
                   {no, QStringLiteral("物件") + QString::number(no)});
    // 401 and 402 have a sheet layout, 403 none
    for (int no : {401, 402}) {
        const QString layout = AppEnv::nativePath(ImageObject().DrawPath(no));
        QDir().mkpath(QFileInfo(layout).absolutePath());
        // Opening for writing creates an empty file, which is enough: its presence decides whether
        // a property has a layout, and the converter used here does not read it.
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto sheets = std::make_shared<SheetDouble>();
    ISheetConverter::install(sheets);
    QList<dImagePrintRequest> printed;
    // Catches the print request; the null widget means that no print window comes up.
    WindowRegistry::registerFactory<dImagePrintRequest>([&](const FeatureRequest&, const dImagePrintRequest& r) {
        printed << r;
        return static_cast<QWidget*>(nullptr);
    });
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{401, 0}, {402, 0}, {403, 0}, {404, 0}});
    w->PrintDrawingsOfSent(m, QStringLiteral("送信"));  // nothing marked
    EXPECT_EQ(messages.last(), QStringLiteral("印刷できる図面が見つかりませんでした。"));
    EXPECT_EQ(titles.last(), QStringLiteral("図面印刷"));
    // only properties without a layout marked: no sheet is made, the same message
    w->ToggleMatchMark(3);
    messages.clear();
    w->PrintDrawingsOfSent(m, QStringLiteral("送信"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("印刷できる図面が見つかりませんでした。")});
    EXPECT_TRUE(sheets->requests.isEmpty());
    EXPECT_TRUE(printed.isEmpty());
    // 403 stays marked with 1番目 from before, so three rows are marked when the print runs.
    for (int r : {1, 2})
        w->ToggleMatchMark(r);
    ConfigSetting.BCodeMode = 1;  // an empty code: named by number
    auto* deadline = w->findChild<QLineEdit*>(QStringLiteral("txDeadLine"));
    // Selects what the box holds, so the typed date replaces it and is not added to it.
    deadline->selectAll();
    QTest::keyClicks(deadline, QStringLiteral("2025/1/5"));
    w->PrintDrawingsOfSent(m, QStringLiteral("送信"));
    ASSERT_EQ(printed.size(), 1) << messages.join(u'/').toStdString() << marks(m).join(u' ').toStdString()
                                 << ImageObject().DrawPath(401).toStdString();
    EXPECT_EQ(printed[0].PrintType, 3);
    ASSERT_EQ(printed[0].Items.size(), 2);  // 403 has no sheet
    // Count 1 for 401 and 2 for 402 show that each sheet was converted once and in list order.
    EXPECT_EQ(printed[0].Items[0].Path, QStringLiteral("/tmp/sheet-401-1.jpg"));
    EXPECT_EQ(printed[0].Items[0].Code, QStringLiteral("Cs401"));
    EXPECT_EQ(printed[0].Items[0].Name, QStringLiteral("物件番号"));
    EXPECT_EQ(printed[0].Items[1].Path, QStringLiteral("/tmp/sheet-402-2.jpg"));
    EXPECT_EQ(sheets->requests.last().Edition, QStringLiteral("C"));
    EXPECT_EQ(sheets->requests.last().DeadlineDate, QStringLiteral("2025/01/05"));  // any date form, as YYYY/MM/DD
    // a sheet that cannot be made is an error of the print, not a row left out
    sheets->failing = {402};
    EXPECT_THROW(w->PrintDrawingsOfSent(m, QStringLiteral("送信")), AppError);
    // 401 could be converted before 402 failed, yet nothing is handed over: the print gets all its
    // sheets or does not start.
    EXPECT_EQ(printed.size(), 1);
    // The factory refers to the local list printed, so it has to go before the test ends, and so
    // does the installed converter.
    WindowRegistry::registerFactory<dImagePrintRequest>({});
    ISheetConverter::install(nullptr);
}

// ---- extraction table

// A text too long for its field in bytes goes in half-width; cut only when still too long.
TEST_F(SendMarks, ExtractionNarrowsALongTextBeforeItIsCut) {
    // At two bytes a full-width character, 200 Ａ take 400 bytes and fit once narrowed to 200. あ
    // has no half-width form: 127 of them make 254 bytes and one more would make 256. 100 of them
    // fit as they are.
    const struct {
        int no;
        QString address;
        QString stored;
    } cases[] = {
        {601, QString(200, u'Ａ'), QString(200, u'A')},
        {602, QString(200, u'あ'), QString(127, u'あ')},  // no half-width form: cut on a whole character
        {603, QString(100, u'あ'), QString(100, u'あ')},
    };
    QList<std::pair<int, int>> rows;
    for (const auto& c : cases) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,住所1) VALUES (?,'','物件',0,0,?)"),
                   {c.no, c.address});
        rows.append({c.no, 0});
    }
    fCustMatch* w = open();
    fillMatched(w->matchList(), rows);
    // This is the upper index, so 1 stands for two print columns, the fewest for which the table
    // is filled.
    w->PrintColumnUpper = 1;
    w->FillExtractTable(db);
    for (const auto& c : cases) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 住所1 FROM 抜取表 WHERE 物件番号=") + QString::number(c.no));
        ASSERT_FALSE(rs.eof()) << c.no;
        EXPECT_EQ(rs.field(0).value().toString(), c.stored) << c.no;
    }
    // the whole stored row, not only what the print items name
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件名, 種別, 物件分類 FROM 抜取表 WHERE 物件番号=601"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).value().toString(), QStringLiteral("物件"));
    EXPECT_EQ(rs.field(1).value().toInt(), 0);
    EXPECT_FALSE(rs.field(2).isNull());
}

TEST_F(SendMarks, ExtractionHoldsOnlyTheShownPropertiesFromEitherTable) {
    for (int no : {501, 503, 504})
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類) VALUES (?,'',?,0,0)"),
                   {no, QStringLiteral("物件") + QString::number(no)});
    // 502 became 成約済 while the window was open; 505 was deleted
    db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号,物件コード,物件名,種別,物件分類) VALUES (502,'','物件502',0,2)"));
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    fillMatched(m, {{501, 0}, {502, 0}, {503, 0}, {504, 0}, {505, 0}});
    // Rows 1 and 4 are 501 and 504. Of the three rows still shown, 505 is in neither table, which
    // leaves 502 and 503.
    m->setRowHidden(1, true);
    m->setRowHidden(4, true);
    // Sorted by number, so the check does not depend on the order in which the rows were written.
    const auto extracted = [&] {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 抜取表 ORDER BY 物件番号"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).value().toString();
        rs.close();
        return out;
    };
    w->PrintColumnUpper = 1;
    w->FillExtractTable(db);
    EXPECT_EQ(extracted(), (QStringList{"502", "503"}));  // 502 only in T_不要物件
    w->PrintColumnUpper = 0;  // fewer than two print columns: emptied only
    // The table still holds 502 and 503 from the call before, so an empty result shows that
    // clearing does not depend on the number of columns.
    w->FillExtractTable(db);
    EXPECT_TRUE(extracted().isEmpty());
}

} // namespace
