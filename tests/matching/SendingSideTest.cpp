// The sending side of the matching window: the sent list's classes, colours and
// icons, the send orders when marks go, the property state look-up, the sender-lock
// guard over the sending controls, the mobile count box and what closing writes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "matching/window/IMatchingOwner.h"
#include "matching/wish/cCustMatch.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextCodec.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

#include "MatchingWindowFixture.h"

namespace {

// Stands in for the window's owner and records each callback by name in call order. ReloadSchedul
// drops its argument, so the record shows that it was called but not with what. Comparing the
// whole list also shows that no other callback came.
class OwnerDouble : public QWidget, public IMatchingOwner {
public:
    void ReloadMail() override { calls << QStringLiteral("ReloadMail"); }
    void ReloadSchedul(bool) override { calls << QStringLiteral("ReloadSchedul"); }
    void RcpHtyLstSet() override { calls << QStringLiteral("RcpHtyLstSet"); }
    QStringList calls;
};

// Fixture for a customer with four sent properties, one for each way a sent row can be classed. It
// passes 2016/06/14 10:00 to the base as the time, and lock files are stamped relative to now.
// Tests change db and request before open(), because the window takes its rows and customer from
// them when it opens.
class SendingSide : public MatchingWindowFixture<OwnerDouble> {
protected:
    SendingSide() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(10, 0))) {}

    void SetUp() override {
        MatchingWindowFixture::SetUp();
        // 101 current (メール公開, on the web); 102 current with a rent change; 201 成約済 in
        // T_不要物件 without 確認日; 999 in neither table
        addProperty(u"T_取扱物件", 101, 0, 1, true);
        addProperty(u"T_取扱物件", 102, 0, 0, true);
        addProperty(u"T_不要物件", 201, 2, 2, false);
        // addProperty gives every row the same 確認日, so the Null has to be set afterwards.
        db.execute(QStringLiteral("UPDATE T_不要物件 SET 確認日=NULL WHERE 物件番号=201"));
        // Only 102 carries the rent-change flag, so it is the one row left when the sent list is
        // narrowed to rent changes. 999 gets a sent row but no property row.
        for (int no : {101, 102, 201, 999})
            addSent(no, no == 102);
        // Six different values, so that a cell painted from the wrong slot can be told apart.
        ConfigSetting.Bunrui = {QStringLiteral("FFFFFF"), QStringLiteral("00FF00"), QStringLiteral("0000FF"),
                                QStringLiteral("FFFF00"), QStringLiteral("112233"), QStringLiteral("445566")};
        // No wishes by default, so tests of the sent list need no matching set-up. Customer number
        // 7 has to agree with the 顧客番号 written into 送信済みリスト by addSent and by the bulk insert, or
        // the sent list would not find its rows.
        request.Wishes = std::make_shared<WishArray>();
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), {}, {}, {}};
    }

    // Adds a property to either table. The table name is joined into the statement because SQL
    // can't bind a name; the values are bound. Number 201 gets code C-201 and name 物件201. The rent
    // is left out, so a test that needs a match on rent must set it itself.
    void addProperty(const char16_t* table, qint64 no, int cls, int option, bool hp) {
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromUtf16(table) +
                       QStringLiteral(" (物件番号,物件コード,物件名,種別,物件分類,公開オプション,HP公開,確認日,登録日) "
                                      "VALUES (?,?,?,0,?,?,?,'2016/06/01','2016/05/01')"),
                   {no, QStringLiteral("C-") + QString::number(no), QStringLiteral("物件") + QString::number(no), cls,
                    option, hp});
    }
    // The name is stored in the sent row itself, so 999 has one although neither property table
    // knows it. The wish number is fixed at 1.
    void addSent(qint64 no, bool rentChanged) {
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,賃料変更Flg) VALUES (7,?,?,1,?)"),
                   {no, QStringLiteral("物件") + QString::number(no), rentChanged});
    }
    // Writes a lock file as the window reads it: the time on the first line, a name on the second,
    // CRLF line ends, CP932 bytes. With now at 10:00, a lock 6 minutes old reads 2016/06/14
    // 09:54:00. The file closes on return, so its contents are on disk before the caller waits. A
    // failed ASSERT leaves only this helper, not the calling test.
    void writeLock(const QString& name, int minutesAgo) {
        QFile f(folder.path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(now.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
                                   QStringLiteral("\r\nsomeone\r\n")));
    }
    static QString text(FlexGrid* g, int row, const QString& key) { return g->TextMatrix(row, g->ColIndex(key)); }
    // Searches the No column from row 1, past the heading row.
    static int rowOf(FlexGrid* g, const QString& no) { return g->FindRow(no, 1, g->ColIndex(QStringLiteral("No"))); }
    // Compares pictures by Qt's cache key rather than by pixels. Copies of one picture share the
    // key while two separately loaded ones differ, so these checks also need IconPicture to hand
    // out the same picture for the same name each time.
    static qint64 picture(FlexGrid* g, int row, const QString& key) {
        return g->CellPicture(row, g->ColIndex(key)).cacheKey();
    }
    static qint64 icon(const char* key) { return fCustMatch::IconPicture(QString::fromLatin1(key)).cacheKey(); }
    // The order of the names fixes the order of the on and off lists in the lock test. A renamed
    // control would come back as null here and be dereferenced there.
    QList<QWidget*> guarded(fCustMatch* w) {
        QList<QWidget*> out;
        for (const char* name : {"pbTxSend", "pbTxZuSend", "pbFuyou", "txtPhMailCount"})
            out << w->findChild<QWidget*>(QString::fromLatin1(name));
        return out;
    }
};

// ---- sent list

TEST_F(SendingSide, SentListClassesColoursAndIcons) {
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    // The heading row plus the four sent rows.
    ASSERT_EQ(s->Rows(), 5);
    // Class and colour slot are separate columns because a rent change overrides the colour but
    // not the class: 102 stays class 0 yet is painted from slot 5. For the other rows the slot
    // equals the class. The icons follow the publish option and the web flag, so 201 with option 2
    // and no web flag gets MEMBER_HP.
    const struct { const char* no; const char* cls; int slot; const char* icon; const char* checked; } cases[] = {
        {"101", "0", 0, "HOUSE", "2016/06/01"},
        {"102", "0", 5, "", "2016/06/01"},       // rent changed, 一般公開 on the web: no icon
        {"201", "2", 2, "MEMBER_HP", ""},        // 確認日 Null
        {"999", "4", 4, "HPOPEN", ""},           // deleted: 削除済
    };
    for (const auto& c : cases) {
        const int r = rowOf(s, QString::fromLatin1(c.no));
        ASSERT_GT(r, 0) << c.no;
        EXPECT_EQ(text(s, r, QStringLiteral("分類")), QString::fromLatin1(c.cls)) << c.no;
        EXPECT_EQ(text(s, r, QStringLiteral("確認日")), QString::fromLatin1(c.checked)) << c.no;
        EXPECT_EQ(s->CellBackColor(r, s->ColIndex(QStringLiteral("物件名"))), fCustMatch::BunruiColor(c.slot)) << c.no;
        EXPECT_EQ(picture(s, r, QStringLiteral("No")), icon(c.icon)) << c.no;
        EXPECT_EQ(picture(s, r, QStringLiteral("物件コード")), icon(c.icon)) << c.no;
    }
    // Without a property row there is no registration date to show, so the cell stays blank.
    EXPECT_EQ(text(s, rowOf(s, QStringLiteral("999")), QStringLiteral("登録日")), QString());

    // Checking the button refills the same grid at once, so s is still the list to look at, now
    // with the heading and 102 only.
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(4)"))->setChecked(true);
    ASSERT_EQ(s->Rows(), 2);
    EXPECT_EQ(text(s, 1, QStringLiteral("No")), QStringLiteral("102"));
    EXPECT_EQ(text(s, 1, QStringLiteral("賃料変更フラグ")), QStringLiteral("賃料変更"));
    EXPECT_EQ(picture(s, 1, QStringLiteral("賃料変更フラグ")), icon("MONEY"));
    EXPECT_EQ(text(s, 1, QStringLiteral("賃料変更送信回数")), QStringLiteral("0回"));
}

TEST_F(SendingSide, PublishIconKeysAndLookUp) {
    // Options 1 to 3 each have an icon, with the _HP variant when the web flag is off. Option 0
    // has none while on the web and HPOPEN while not. Values outside that range behave like 0: -1
    // gives HPOPEN with the flag off, 7 gives no icon with it on.
    const struct { int option; bool hp; const char* key; } cases[] = {
        {1, true, "HOUSE"},    {1, false, "HOUSE_HP"},       {2, true, "MEMBER"}, {2, false, "MEMBER_HP"},
        {3, true, "HPSECRET"}, {3, false, "HPSECRET_HP"},    {0, true, ""},       {0, false, "HPOPEN"},
        {-1, false, "HPOPEN"}, {7, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fCustMatch::PublishIconKey(c.option, c.hp), QString::fromLatin1(c.key)) << c.option << c.hp;
    // With a null grid the call only looks up and returns the stored option. 201 is found in
    // T_不要物件 with option 2; 999 is in neither table and gives -1, which together with a cleared
    // web flag leads to the HPOPEN icon seen in the sent list.
    EXPECT_EQ(fCustMatch::SetPublishIcon(db, nullptr, 0, 201), 2);
    EXPECT_EQ(fCustMatch::SetPublishIcon(db, nullptr, 0, 999), -1);
}

TEST_F(SendingSide, ManySentRowsLoadWithoutOverflow) {
    // more rows than a 16-bit counter holds
    db.execute(QStringLiteral("DELETE FROM 送信済みリスト"));
    {
        // One transaction for all inserts, as a commit for each row would make the test very slow.
        // The inner block ends it before the window opens and reads the table.
        ldb::Transaction tx(db);
        for (int i = 1; i <= 32800; ++i)
            db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号) VALUES (7,?,'x',1)"), {i});
        tx.commit();
    }
    fCustMatch* w = open();
    // 32800 rows and the heading. A signed 16-bit counter ends at 32767, so both the row count and
    // the running number in column 0 lie beyond it.
    EXPECT_EQ(w->sendList()->Rows(), 32801);
    EXPECT_EQ(w->sendList()->TextMatrix(32800, 0), QStringLiteral("32800"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// ---- matched rows

TEST_F(SendingSide, HandOverTextShowsPassedDatesAsImmediate) {
    const QDate today(2016, 6, 14);
    // A date counts only with the kind 期日指定: 2016/05/01 lies before today and becomes 即時,
    // 2016/07/01 is still ahead and shows nothing. The kind is trimmed before it is used, as 相談
    // with blanks shows. A passed date without a kind, or the kind 即入居, gives an empty text.
    const struct { const char* kind; const char* month; const char* shown; } cases[] = {
        {"期日指定", "2016/05/01", "即時"}, {"期日指定", "2016/07/01", ""}, {" 相談 ", "", "相談"},
        {"", "2016/01/01", ""},             {"即入居", "2016/06/14", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fCustMatch::HandOverText(QString::fromUtf8(c.kind), QString::fromUtf8(c.month), today),
                  QString::fromUtf8(c.shown))
            << c.kind << c.month;
}

TEST_F(SendingSide, MatchedRowsOncePerPropertyWithFormattedCells) {
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,号室,種別,物件分類,賃料,面積㎡,引渡時期,引渡年月,公開オプション,HP公開) "
                              "VALUES (300,'C-300','荘','101',0,0,85000,25.5,'期日指定','2016/05/01',0,0)"));
    // Puts 101 and 102 inside the wish's rent range too. Otherwise their rent would keep them out
    // of the matched list, and the test would not show that being in the sent list does.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 賃料=85000 WHERE 物件番号 IN (101,102)"));
    cCustMatch wish;
    // Type 0 and a rent from 80000 to 90000, which the 85000 of property 300 meets.
    wish.lngSyubetu = 0;
    wish.dblPay1 = 80000;
    wish.dblPay2 = 90000;
    // The same wish sits in slots 1 and 4, and both are switched on in Matching, so property 300
    // is found twice but may take only one row.
    auto wishes = std::make_shared<WishArray>();
    (*wishes)[1] = wish;
    (*wishes)[4] = wish;
    request.Wishes = wishes;
    request.Matching[1] = 1;
    request.Matching[4] = 1;
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    ASSERT_EQ(m->Rows(), 2); // 101 and 102 are in the sent list
    EXPECT_EQ(text(m, 1, QStringLiteral("No")), QStringLiteral("300"));
    // The number of wishes that found the property. The slots used are 1 and 4, so a slot number
    // shown by mistake would not pass as 2.
    EXPECT_EQ(text(m, 1, QStringLiteral("希望")), QStringLiteral("2"));
    EXPECT_EQ(text(m, 1, QStringLiteral("物件名")), QStringLiteral("荘 101"));
    EXPECT_EQ(text(m, 1, QStringLiteral("賃料")), QStringLiteral("85,000円"));
    EXPECT_EQ(text(m, 1, QStringLiteral("面積")), QStringLiteral("25.5㎡"));
    // The handover date 2016/05/01 has passed by the fixture's day, so the date gives way to 即時.
    EXPECT_EQ(text(m, 1, QStringLiteral("引渡時期")), QStringLiteral("即時"));
    EXPECT_EQ(picture(m, 1, QStringLiteral("No")), icon("HPOPEN"));
    EXPECT_EQ(m->CellBackColor(1, m->ColIndex(QStringLiteral("No"))), 0x8080FF);
}

// ---- property state

TEST_F(SendingSide, ReadBukkenStateFromEitherTableOrDeleted) {
    // Starts at -1 so that the 0 expected for 101 must have been written by the call.
    int cls = -1;
    QString checked, registered;
    fCustMatch::ReadBukkenState(db, 101, cls, checked, registered);
    EXPECT_EQ(cls, 0);
    EXPECT_EQ(checked, QStringLiteral("2016/06/01"));
    // The same variables are passed again on purpose: checked still holds 101's date, so the call
    // has to empty it for a Null 確認日 rather than leave it alone. The 999 call below does the same
    // to registered, which holds 2016/05/01 by then.
    fCustMatch::ReadBukkenState(db, 201, cls, checked, registered);
    EXPECT_EQ(cls, 2);
    EXPECT_EQ(checked, QString());
    EXPECT_EQ(registered, QStringLiteral("2016/05/01"));
    fCustMatch::ReadBukkenState(db, 999, cls, checked, registered);
    EXPECT_EQ(cls, 4);
    EXPECT_TRUE(checked.isEmpty() && registered.isEmpty());
    EXPECT_EQ(fCustMatch::GetRentChangeCount(db, 101), 0);
    db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No,属性,金額) VALUES (101,1,50000)"));
    // The row was added between the two calls, so the count must come from the table each time.
    EXPECT_EQ(fCustMatch::GetRentChangeCount(db, 101), 1);
    EXPECT_FALSE(fCustMatch::IsNotHandledProperty(QStringLiteral("101")));
    // Handled means a row in T_取扱物件. 201 is only in the other table and 999 in none; an empty
    // text, or one that merely begins with a valid number, counts as not handled as well.
    for (const char* no : {"201", "999", "", "101 OR 1=1"})
        EXPECT_TRUE(fCustMatch::IsNotHandledProperty(QString::fromLatin1(no))) << no;
}

// ---- send orders

TEST_F(SendingSide, RenumberAndClearKeepOrdersWithoutGaps) {
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    // Writes send marks straight into the matched grid, one row for each order. An empty order
    // leaves the mark empty too, since mark and order go together.
    const auto fill = [&](const QStringList& orders) {
        m->setRows(1 + int(orders.size()));
        for (int r = 1; r <= orders.size(); ++r) {
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信")), orders[r - 1].isEmpty() ? QString() : QStringLiteral("送信"));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信順番")), orders[r - 1]);
        }
    };
    const auto orders = [&] {
        QStringList out;
        for (int r = 1; r < m->Rows(); ++r)
            out << text(m, r, QStringLiteral("送信順番"));
        return out;
    };
    // The gap at 3 closes: 4番目 becomes 3番目 and 5番目 becomes 4番目. NextSendOrder is the number the
    // next mark will get, one above the highest in use, so it drops from 6 to 5.
    fill({"1番目", "2番目", "4番目", "5番目"});
    w->NextSendOrder = 6;
    w->RenumberSendOrder();
    EXPECT_EQ(orders(), (QStringList{"1番目", "2番目", "3番目", "4番目"}));
    EXPECT_EQ(w->NextSendOrder, 5);
    // A gap at the start closes the same way, not only one in the middle.
    fill({"2番目", "3番目"});
    w->NextSendOrder = 4;
    w->RenumberSendOrder();
    EXPECT_EQ(orders(), (QStringList{"1番目", "2番目"}));
    EXPECT_EQ(w->NextSendOrder, 3);
    // With NextSendOrder at 0 renumbering leaves the grid as it is, even though 3番目 stands alone.
    w->NextSendOrder = 0;
    fill({"3番目"});
    w->RenumberSendOrder();
    EXPECT_EQ(orders(), QStringList{"3番目"});

    fill({"1番目", "2番目", "3番目"});
    // ClearSendMark works on the counter passed by reference, so a local one serves here. When the
    // two class arguments agree, mark, order and counter stay. When they differ, row 2 loses its
    // mark and order, 3番目 moves up to 2番目, and the counter goes from 4 to 3.
    int counter = 4;
    w->ClearSendMark(m, 2, 1, 1, QStringLiteral("送信"), counter); // the class still fits
    EXPECT_EQ(counter, 4);
    w->ClearSendMark(m, 2, 1, 0, QStringLiteral("送信"), counter);
    EXPECT_EQ(orders(), (QStringList{"1番目", "", "2番目"}));
    EXPECT_EQ(text(m, 2, QStringLiteral("送信")), QString());
    EXPECT_EQ(counter, 3);
}

// ---- sender lock guard and the mobile count box

TEST_F(SendingSide, FreshLockDisablesSendingWithinOneTick) {
    fCustMatch* w = open();
    const auto enabled = [&] {
        QList<bool> out;
        for (QWidget* c : guarded(w))
            out << c->isEnabled();
        return out;
    };
    const QList<bool> on{true, true, true, true}, off{false, false, false, false};
    EXPECT_EQ(enabled(), on);
    // Any of the three files alone disables the sending controls while it is fresh. Locks of 0, 1
    // and 2 minutes do so; one of 6 minutes is taken as left over and ignored.
    const struct { const char* file; int minutesAgo; bool locked; } cases[] = {
        {"interlock", 0, true}, {"interlock", 6, false}, {"reservelock", 1, true}, {"eachsenderlock", 2, true},
    };
    for (const auto& c : cases) {
        writeLock(QString::fromLatin1(c.file), c.minutesAgo);
        // Runs the event loop so that the window notices the file by itself; nothing in the test
        // tells it to look. The wait has to be longer than the window's own checking interval.
        QTest::qWait(150);
        EXPECT_EQ(enabled(), c.locked ? off : on) << c.file << c.minutesAgo;
        // The lock must go before the next case, or it would keep the controls disabled there. Its
        // removal also shows that the controls come back without reopening the window.
        QFile::remove(folder.path(QString::fromLatin1(c.file)));
        QTest::qWait(150);
        EXPECT_EQ(enabled(), on) << c.file;
    }
}

TEST_F(SendingSide, MobileCountTakesDigitsOnly) {
    fCustMatch* w = open();
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"));
    box->setFocus();
    box->setText(QStringLiteral("2"));
    // Puts the cursor behind the 2 with nothing selected, so that a typed digit is added rather
    // than replacing the text. Of a, 5 and x only the 5 gets through, giving 25.
    box->setCursorPosition(1);
    QTest::keyClicks(box, QStringLiteral("a5x"));
    EXPECT_EQ(box->text(), QStringLiteral("25"));
    // Editing keys must still pass the digit filter.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("2"));
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    // Pasting is refused altogether, even when the clipboard holds nothing but digits.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("2"));
}

// ---- memo and tab order

TEST_F(SendingSide, LongOrMultiLineMemoOpensLargeBoxOnFocusOnly) {
    // Set before open(), because the window fills the memo from the request while loading.
    request.Customer.Memo = QString(200, u'長');
    fCustMatch* w = open();
    auto* memo = w->findChild<QTextEdit*>(QStringLiteral("TxMemo"));
    auto* large = w->findChild<QTextEdit*>(QStringLiteral("TxMemoL"));
    EXPECT_TRUE(large->isHidden()); // loading the memo opens nothing
    // The focus events are sent by hand, so the result doesn't depend on the window being active
    // on the desktop. sendEvent returns only after they are handled, so the checks can follow at
    // once.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(memo, &in);
    EXPECT_TRUE(large->isVisible());
    EXPECT_EQ(large->toPlainText(), memo->toPlainText());
    // The large box opens directly under the small one. Its y() is relative to its parent, so the
    // comparison with window coordinates holds only while it is a direct child of the window.
    EXPECT_EQ(large->y(), memo->mapTo(w, QPoint(0, memo->height())).y());
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(large, &out);
    EXPECT_TRUE(large->isHidden());
    EXPECT_EQ(memo->toPlainText(), QString(200, u'長'));

    memo->setPlainText(QStringLiteral("短い"));
    EXPECT_TRUE(w->MemoFits());
    // Short enough in width, but the line break alone makes the memo count as not fitting.
    memo->setPlainText(QStringLiteral("a\nb"));
    EXPECT_FALSE(w->MemoFits());
}

TEST_F(SendingSide, TabStopsFollowTheRegisteredOrder) {
    fCustMatch* w = open();
    const auto at = [&](const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); };
    for (const char* name : {"VsMatch", "VsSend", "TxMemo", "pbClose"})
        EXPECT_FALSE(VbControl::tabStop(at(name))) << name;
    EXPECT_TRUE(VbControl::tabStop(at("pbTxSend")));
    // Only the relative order is checked, so further controls can be put in between without
    // breaking the test.
    EXPECT_LT(VbControl::tabIndex(at("cmbMailType")), VbControl::tabIndex(at("pbTxSend")));
    auto* mailType = qobject_cast<VbComboBox*>(at("cmbMailType"));
    ASSERT_NE(mailType, nullptr);
    EXPECT_TRUE(mailType->extendedUI()) << "the arrow keys drop the list down";
    EXPECT_LT(VbControl::tabIndex(at("pbTxSend")), VbControl::tabIndex(at("txDeadLine")));
    EXPECT_LT(VbControl::tabIndex(at("RbnAllSend")), VbControl::tabIndex(at("RbnAllRept")));
}

TEST_F(SendingSide, EnterOnTheLastImageKindMovesOnToTheDeadline) {
    fCustMatch* w = open();
    w->show();
    // Qt reports a focus widget only within the active window, so without this the check at the
    // end would find none.
    QApplication::setActiveWindow(w);
    auto* kinds = w->findChild<FlexGrid*>(QStringLiteral("fgGazou"));
    // Walks back from the bottom right corner to the last filled cell. Column 0 is skipped: once
    // col would fall below 1 the search goes on at the last column of the row above. Row 0 ends
    // it, and the ASSERT then reports a grid without any kinds.
    int row = kinds->Rows() - 1, col = kinds->Cols() - 1;
    while (row > 0 && kinds->TextMatrix(row, col).isEmpty())
        if (--col < 1) {
            col = kinds->Cols() - 1;
            --row;
        }
    ASSERT_GT(row, 0);
    kinds->setFocus();
    kinds->setRow(row);
    kinds->setCol(col);
    QTest::keyClick(kinds, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("txDeadLine")));
}

// ---- options and close

TEST_F(SendingSide, ResultFramesStandAtTheRightOfTheirPanesAndHidingThemWidensTheLists) {
    fCustMatch* w = open();
    w->show();
    w->resize(1200, 800);
    // Lets the pending resize and layout events run before anything is measured. The same is
    // needed after the button click below.
    QApplication::processEvents();
    // Positions are mapped to the window, because the controls sit in different parents and their
    // own coordinates could not be compared.
    const auto rect = [w](const char* name) {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        return QRect(c->mapTo(w, QPoint(0, 0)), c->size());
    };
    const struct {
        const char* pane;
        const char* list;
        const char* frame;
        const char* ribbon;
        const char* box;
    } panes[] = {{"frmMacth", "VsMatch", "frMatch", "RbnAllSend", "rtxtSend"},
                 {"frmSend", "VsSend", "frSend", "RbnAllRept", "rtxtResend"}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.frame);
        const QRect pane = rect(p.pane), list = rect(p.list), frame = rect(p.frame);
        EXPECT_TRUE(pane.contains(frame)) << "inside its own pane";
        EXPECT_GE(frame.top(), rect(p.ribbon).bottom()) << "below the tool row";
        // QRect::right() is the last pixel inside, so a list ending at 299 and a frame starting at
        // 300 touch without overlapping.
        EXPECT_LE(list.right(), frame.left());
        EXPECT_GE(frame.right(), pane.right() - 12) << "at the pane's right edge";
        EXPECT_TRUE(rect(p.frame).contains(rect(p.box)));
    }
    // Taken while the frames still show, for the comparison after the button has hidden them.
    const int narrowed = rect("VsMatch").width();
    w->findChild<QPushButton*>(QStringLiteral("rbnResultPrev"))->click();
    QApplication::processEvents();
    for (const auto& p : panes) {
        SCOPED_TRACE(p.list);
        EXPECT_GE(rect(p.list).right(), rect(p.pane).right() - 12) << "the freed width goes to the list";
    }
    EXPECT_GT(rect("VsMatch").width(), narrowed);
    w->close();
}

// On every size the window takes: the splitter ends 2 pixels from the right and 1 above
// the status bar at the bottom, the close button at the right edge, the image kinds 19 and the memo box 120
// pixels from the right edge; in the panes the matched list starts 10 pixels and the
// sent list 1 pixel below its tool row, each with its result frame at the pane's right
// edge, both down to the pane's bottom; without the frames a list ends one pixel short
// of its pane's right edge.
TEST_F(SendingSide, ResizingKeepsTheEdgesOfTheSplitterCommandsImageKindsAndMemo) {
    fCustMatch* w = open();
    w->show();
    // Takes the parent as an argument because the outer controls are measured against the window
    // and the lists and frames against their own pane.
    const auto in = [w](const char* name, QWidget* parent) {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        return QRect(c->mapTo(parent, QPoint(0, 0)), c->size());
    };
    const auto at = [&](const char* name) { return in(name, w); };
    const auto child = [w](const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); };
    // The last size is smaller than the one before, so positions must follow from the current
    // size. A layout that only added up changes, or only grew, would drift here.
    for (const QSize size : {QSize(1000, 700), QSize(1280, 900), QSize(1650, 1040), QSize(1100, 760)}) {
        SCOPED_TRACE(size.width());
        w->resize(size);
        QApplication::processEvents();
        const int W = w->width(), H = w->height();
        // All edges below are worked out from the size asked for, so the test stops if the window
        // did not take it.
        ASSERT_EQ(QSize(W, H), size);
        const QRect split = at("ssSplit"), close = at("pbClose"), kinds = at("fgGazou"), memo = at("TxMemo");
        // Uses x plus width, since QRect::right() is one less. At a width of 1000 the splitter
        // ends at 998, the image kinds at 981 and the memo at 880.
        EXPECT_EQ(split.x() + split.width(), W - 2);
        const QRect status = at("StatusBar1");
        EXPECT_EQ(status.y() + status.height(), H);
        EXPECT_GT(status.height(), 0);
        EXPECT_EQ(split.y() + split.height(), status.y() - 1);
        EXPECT_EQ(close.x(), W - close.width());
        EXPECT_EQ(kinds.x() + kinds.width(), W - 19);
        EXPECT_EQ(memo.x() + memo.width(), W - 120);
        EXPECT_TRUE(child("pbCustDisp")->isVisible());
        EXPECT_GE(at("pbCustDisp").x(), memo.x() + memo.width());

        QWidget* matched = child("frmMacth");
        QWidget* sent = child("frmSend");
        // The heights of the two tool rows, from which the tops of list and frame are reckoned in
        // each pane.
        const int B = child("RbnAllSend")->height(), R = child("RbnAllRept")->height();
        const QRect ml = in("VsMatch", matched), mf = in("frMatch", matched);
        EXPECT_EQ(ml.topLeft(), QPoint(0, B + 10));
        EXPECT_EQ(ml.y() + ml.height(), matched->height());
        EXPECT_EQ(ml.x() + ml.width(), mf.x());
        EXPECT_EQ(mf.y(), B + 10);
        EXPECT_EQ(mf.x() + mf.width(), matched->width());
        EXPECT_EQ(mf.y() + mf.height(), matched->height());
        // The text box fills the frame below its label and a one-pixel gap: a frame of 300 with a
        // label of 20 leaves 279.
        EXPECT_EQ(child("rtxtSend")->height(), mf.height() - (1 + child("lbSend")->height()));
        const QRect sl = in("VsSend", sent), sf = in("frSend", sent);
        EXPECT_EQ(sl.topLeft(), QPoint(0, R + 1));
        EXPECT_EQ(sl.y() + sl.height(), sent->height());
        EXPECT_EQ(sl.x() + sl.width(), sf.x());
        EXPECT_EQ(sf.y(), R + 1);
        EXPECT_EQ(sf.x() + sf.width(), sent->width());
    }
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("rbnResultPrev")), Qt::LeftButton);
    QApplication::processEvents();
    for (const char* pane : {"frmMacth", "frmSend"}) {
        SCOPED_TRACE(pane);
        // Wrapped in QByteArray so that the text is compared and not the two pointers.
        const char* list = QByteArray(pane) == "frmMacth" ? "VsMatch" : "VsSend";
        const QRect r = in(list, child(pane));
        EXPECT_EQ(r.x() + r.width(), child(pane)->width() - 1);
    }
    w->close();
}

TEST_F(SendingSide, ClosingWritesOptionsAndCallsOwnerForMails) {
    fCustMatch* w = open();
    w->findChild<QRadioButton*>(QStringLiteral("opConnect(1)"))->setChecked(true);
    w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"))->setText(QStringLiteral("4"));
    // Hides the result frames, which closing stores as ResultPrev 1.
    w->findChild<QPushButton*>(QStringLiteral("rbnResultPrev"))->click();
    // Stands for mails having been made in this window. Closing then calls ReloadMail before
    // RcpHtyLstSet; without it only RcpHtyLstSet is called, as the second window shows at the end.
    w->mailsMade = true;
    w->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    const SettingsFile dat(SettingsPaths::sysDatFile());
    EXPECT_GT(dat.readInteger(QStringLiteral("Panel-30"), QStringLiteral("Height"), 0), 0);
    // The stored value is the index of the checked opConnect button, here 1.
    EXPECT_EQ(dat.readText(QStringLiteral("MatchingProperty"), QStringLiteral("PicSrchWay"), {}), QStringLiteral("1"));
    EXPECT_EQ(dat.readText(QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), {}), QStringLiteral("0"));
    EXPECT_EQ(dat.readText(QStringLiteral("PhMail"), QStringLiteral("MailCount"), {}), QStringLiteral("4"));
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    EXPECT_EQ(cfg.readText(QStringLiteral("CMatch"), QStringLiteral("ResultPrev"), {}), QStringLiteral("1"));
    EXPECT_EQ(owner.calls, (QStringList{"ReloadMail", "RcpHtyLstSet"}));

    // the next opening reads them back: OR, an emptied count as 0, the frames hidden
    dat.write(QStringLiteral("MatchingProperty"), QStringLiteral("PicSrchWay"), QStringLiteral("0"));
    dat.write(QStringLiteral("PhMail"), QStringLiteral("MailCount"), QString());
    owner.calls.clear();
    fCustMatch* again = open();
    EXPECT_TRUE(again->findChild<QRadioButton*>(QStringLiteral("opConnect(0)"))->isChecked());
    EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"))->text(), QStringLiteral("0"));
    auto* prev = again->findChild<QPushButton*>(QStringLiteral("rbnResultPrev"));
    EXPECT_TRUE(prev->isChecked());
    // While the frames are hidden, the caption names what the next click does, which is to show
    // them.
    EXPECT_EQ(prev->text(), QStringLiteral("送信結果表示"));
    EXPECT_TRUE(again->findChild<QWidget*>(QStringLiteral("frSend"))->isHidden());
    again->close();
    EXPECT_EQ(owner.calls, QStringList{"RcpHtyLstSet"});
}

} // namespace
