// Registering customers in the customer register as a user does offscreen: a new
// customer, a copy, failures that must leave nothing behind, the input checks, the
// e-mail duplicate question, the status command with its rules, the clean-up of
// schedules of another status, and the birthday inputs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core_inputaids/InputTestHelpers.h"
#include "customer/register/BirthDates.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "schedule/IScheduleRules.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"

namespace {

class AdminContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Records the rule calls instead of applying rules.
class RuleSpy : public IScheduleRules {
public:
    // One call becomes one string in the order mode, number, name, applyAll as 1 or 0, anchors,
    // sent numbers. "2|30|山田太郎|0|登録日|" ends in a bar because the sent numbers were empty. The
    // result is false on every call, whatever the arguments.
    bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                           const QString& anchors, const QString& sentNos) override {
        calls << QStringList{QString::number(mode), custNo, custName, applyAll ? u"1"_qs : u"0"_qs, anchors, sentNos}.join(u'|');
        return false;
    }
    QStringList calls;
};

// Each test gets a fresh database in its own temporary folder with customers 5 and 7, a fixed
// clock, and recorders for message boxes, log lines and rule calls. Nothing here waits for a user:
// a box is answered from the queue in answers the moment it is raised.
class CustSave : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        // Today is 14 June 2026 for the tests unless they set the clock themselves, so a date
        // filled in by the program reads 26/06/14.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        // These settings are global and TearDown does not restore them, so they are reset here.
        // The first test, for one, leaves CCodeMode at 1.
        ConfigSetting.WalkMode = 0;
        ConfigSetting.CCodeMode = 0;
        ConfigSetting.OutlookMode = 0;
        fCustMast::setMailHistory(nullptr);
        CustListQuery = {};
        CustListPos = {};
        IScheduleRules::setInstance(&rules);
        mLogData::LoggingOn = true;
        // A log record becomes its action and function texts joined by bars, such as
        // "登録|顧客カルテ|顧客No-30|山田太郎".
        mLogData::setSink([this](const mLogData::Record& r) {
            QStringList parts{r.action};
            for (const QString& f : r.func)
                parts << f;
            // Empty texts at the end are dropped so that expected lines need no trailing bars; the
            // action stays even when it stands alone.
            while (parts.size() > 1 && parts.last().isEmpty())
                parts.removeLast();
            log << parts.join(u'|');
        });
        // The databases are prepared for the unnumbered data set and for data set 3, whose
        // customers live in 顧客マスタ3, before the connection is opened.
        mShellKt::PrepareDatabases({QString(), QStringLiteral("3")});
        mShellKt::OpenMainDatabase(db);
        // The counter holds the number the next new customer gets. Starting at 30, above customers
        // 5 and 7, lets a query for numbers from 30 up find just what a test has added.
        db.execute(QStringLiteral("UPDATE 共通定義マスタ SET 顧客番号=30"));
        // The box is recorded first, then onBox runs while the question is still open, then the
        // answer is taken. With no answer queued the box gets OK, so a test queues answers just
        // for the questions where OK will not do.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            if (onBox)
                onBox(r);
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        addCustomer(5, u"山田太郎"_qs, u"yamada@x.jp"_qs);
        addCustomer(7, u"青木花子"_qs, u"aoki@x.jp"_qs);
    }
    // Windows go first, while the database, the store context and the handlers they may use are
    // still in place. The message handler and the log sink capture this fixture and have to be
    // removed before it is destroyed.
    void TearDown() override {
        // Guarded pointers are used because deleting one window, or what follows from it, may take
        // another one in the list with it.
        for (const QPointer<fCustMast>& c : TestWindows::topLevel<fCustMast>())
            if (c) {
                c->pCallFormhWnd = 1;
                delete c.data();
            }
        QApplication::processEvents();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        IScheduleRules::setInstance(nullptr);
        Clock::setFixed({});
        IniFile::clearCache();
        // The selected data set is global; without this reset the data set 3 test would send later
        // tests to the wrong customer table.
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
    }
    // The customer gets kind 0, a registration date ten years before the fixed clock and a
    // two-line history. No customer code and no gender are given, which the clean-up test relies
    // on for its gender rule.
    void addCustomer(int no, const QString& name, const QString& mail) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,Email,登録日,編集日,接客履歴) "
                                  "VALUES (?,0,?,?,'16/06/01','2016/06/01 09:00:00','来店\r\n電話\r\n')"),
                   {no, name, mail});
    }
    // Each result row is one string with its columns joined by bars; a NULL column shows as empty
    // text.
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    // Without a counter row the list is empty and value(0) yields an empty string instead of
    // failing.
    QString counter() { return rows(u"SELECT 顧客番号 FROM 共通定義マスタ"_qs).value(0); }
    // The window is opened through the menu button as a user would do it, then fetched as the
    // shared instance, since the click itself returns nothing.
    fCustMast* openFromMenu() {
        FeatureWindows::registerAll();
        menu.show();
        menu.ButtonClick(u"pbCustMast"_qs);
        return fCustMast::sharedInstance(false);
    }
    // Ribbon button 1 is the edit mode. The number goes in as key strokes and Return loads the
    // customer, so the input's own key handling is part of what is tested.
    fCustMast* openOn(const QString& no) {
        fCustMast* w = openFromMenu();
        w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
        auto* box = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
        QTest::keyClicks(box, no);
        QTest::keyClick(box, Qt::Key_Return);
        return w;
    }
    // The name must belong to a text box, a text area or a combo box; whatever is neither of the
    // first two is taken to be a combo box without a check.
    static void setText(fCustMast* w, const QString& name, const QString& text) {
        QWidget* c = w->ctl(name);
        if (auto* t = qobject_cast<VbTextBox*>(c))
            t->setText(text);
        else if (auto* a = qobject_cast<VbTextArea*>(c))
            a->setText(text);
        else
            qobject_cast<VbComboBox*>(c)->setText(text);
    }
    // The click runs the whole register before it returns, boxes included, so the results can be
    // checked on the next line.
    static void registerNow(fCustMast* w) { w->ctl<QPushButton>(u"pbToroku"_qs)->click(); }

    // Members are destroyed in reverse order, so the folder declared first outlives the menu and
    // the database that work inside it.
    TempAppFolder folder;
    AdminContext store;
    fMainMnu menu;
    ldb::Database db;
    RuleSpy rules;
    QStringList boxes, log;
    // Used up from the front, one per box. An answer left over would go to the next box that comes
    // up, even an unrelated one.
    QList<int> answers;
    // Optional hook called inside the message handler, for looking at the program's state while a
    // question is open.
    std::function<void(const MsgBox::Request&)> onBox;
};

TEST_F(CustSave, NewCustomerTakesTheCounterAndCanBeFoundAgain) {
    fCustMast* w = openFromMenu();
    ASSERT_EQ(w->intEditMode, 0);
    // The blank in front, the bar and the line break must all be gone from the stored name. The
    // bar matters for reading the checks too, as it separates the columns in rows().
    setText(w, u"TxKyaku"_qs, u" 山田|太郎\n"_qs);
    // A date typed for a new customer does not survive: the row is expected to hold 26/06/14,
    // today by the fixed clock, and not 20/01/01.
    setText(w, u"txtDate(0)"_qs, u"20/01/01"_qs);
    setText(w, u"txtEmail(1)"_qs, u" new@x.jp \r\n"_qs);
    registerNow(w);

    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // With CCodeMode 0 the customer code repeats the customer number, hence 30 in the first
    // column.
    EXPECT_EQ(rows(u"SELECT 顧客コード,氏名,登録日,Email2,顧客種別 FROM 顧客マスタ WHERE 顧客番号=30"_qs),
              QStringList{u"30|山田太郎|26/06/14|new@x.jp|0"_qs});
    EXPECT_EQ(counter(), u"31"_qs);
    auto* no = w->ctl<VbTextBox>(u"TxKyakuNo"_qs);
    EXPECT_EQ(no->text(), u"30"_qs);
    EXPECT_EQ(no->tag(), u"30"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtEmail(1)"_qs)->text(), u"new@x.jp"_qs);
    // After the save the window is in edit mode on the new customer, so pressing the button again
    // would change number 30 and not add another one.
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 1)->isChecked());
    FlexGrid* list = w->custList();
    // The list has been refreshed and its current row is the customer just stored.
    EXPECT_EQ(list->TextMatrix(list->Row(), list->ColIndex(u"顧客番号"_qs)), u"30"_qs);
    EXPECT_EQ(log, QStringList{u"登録|顧客カルテ|顧客No-30|山田太郎"_qs});
    // Mode 2 with the anchor 登録日 marks a new registration; a contract comes through as mode 0 with
    // 成約日.
    EXPECT_EQ(rules.calls, QStringList{u"2|30|山田太郎|0|登録日|"_qs});
    EXPECT_TRUE(gblnCustListReload);

    // Everything shown is remembered: a new record asks nothing; with CCodeMode 1 the
    // code stays empty.
    ConfigSetting.CCodeMode = 1;
    w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    setText(w, u"TxKyaku"_qs, u"二人目"_qs);
    registerNow(w);
    EXPECT_EQ(rows(u"SELECT 顧客コード FROM 顧客マスタ WHERE 顧客番号=31"_qs), QStringList{QString()});

    // Closing right after a save raises no question, and the customer can then be loaded from the
    // database by a window opened anew.
    w->close();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    fCustMast* again = openOn(u"30"_qs);
    EXPECT_EQ(again->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"山田太郎"_qs);
}

TEST_F(CustSave, ANameThatLosesCharactersGetsItsCaretOneBack) {
    struct Case {
        QString typed;
        int caret;
        QString saved;
        int caretAfter;
    };
    const Case cases[] = {
        {u"山田&太郎"_qs, 3, u"山田太郎"_qs, 2},  // after the ampersand: one before where it stood
        {u"山田太郎#"_qs, 5, u"山田太郎"_qs, 4},
        {u"(山田)"_qs, 0, u"山田"_qs, 0},         // never below the start
        {u"山##"_qs, 3, u"山"_qs, 1},             // never beyond the end
        {u"山田太郎"_qs, 2, u"山田太郎"_qs, 2},    // nothing removed: the caret stays
    };
    fCustMast* w = openFromMenu();
    for (const Case& c : cases) {
        // Ribbon button 0 starts a new record, so every name is stored as a customer of its own
        // and no edit of the one before.
        w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();
        auto* box = w->ctl<VbTextBox>(u"TxKyaku"_qs);
        box->setText(c.typed);
        // The caret is set after the text because its position has to exist: place 5 in "山田太郎#"
        // needs all five characters. For "山##" one back from 3 gives 2, past the single character
        // left, so 1 is expected.
        box->setSelStart(c.caret);
        registerNow(w);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(box->text(), c.saved) << c.typed.toStdString();
        EXPECT_EQ(box->selStart(), c.caretAfter) << c.typed.toStdString();
    }
}

TEST_F(CustSave, CopyMakesANewCustomerWithTheHistoryAndLeavesTheSource) {
    // The whole row is kept as it was before the window opens, so a change to any column of the
    // source shows up in the comparison below.
    const QStringList source = rows(u"SELECT * FROM 顧客マスタ WHERE 顧客番号=5"_qs);
    fCustMast* w = openOn(u"5"_qs);
    // Ribbon button 2 turns the loaded customer into the draft of a new one, edit mode 2.
    w->ctl<QToolButton>(u"ssRibon"_qs, 2)->click();
    ASSERT_EQ(w->intEditMode, 2);
    registerNow(w);

    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rows(u"SELECT 氏名,接客履歴,登録日,Email FROM 顧客マスタ WHERE 顧客番号=30"_qs),
              QStringList{u"山田太郎|来店\r\n電話\r\n|26/06/14|yamada@x.jp"_qs});
    EXPECT_EQ(rows(u"SELECT * FROM 顧客マスタ WHERE 顧客番号=5"_qs), source);
    EXPECT_EQ(log, QStringList{u"ｺﾋﾟｰ作成|顧客カルテ|顧客No-30|山田太郎"_qs});
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(0)"_qs)->text(), u"26/06/14"_qs);
}

TEST_F(CustSave, AFailingWishLeavesRowWishesAndCounterAsTheyWere) {
    // The insert of wish number 7 is made to fail. Two wishes are filled in below, so that a
    // customer row or another wish written in the same save would be left behind if the save were
    // not undone as a whole.
    failWritesWhen(db, u"顧客希望管理"_qs, "INSERT", u"NEW.希望番号=7"_qs);
    fCustMast* w = openFromMenu();
    setText(w, u"TxKyaku"_qs, u"途中"_qs);
    w->HopeMatch[1].dblPay2 = 80000;
    w->HopeMatch[6].dblPay2 = 90000;
    registerNow(w);

    ASSERT_EQ(boxes.size(), 1);
    // The title tells the failures apart: 顧客登録エラー here, 顧客情報登録エラー when the customer row itself
    // cannot be written.
    EXPECT_TRUE(boxes[0].endsWith(u"|顧客登録エラー"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(rows(u"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号>=30"_qs), QStringList{});
    EXPECT_EQ(rows(u"SELECT 顧客番号 FROM 顧客希望管理"_qs), QStringList{});
    EXPECT_EQ(counter(), u"30"_qs);
    // The number box stays empty and the mode stays 0, so the window still holds an unsaved new
    // customer.
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->text(), QString());
    EXPECT_EQ(w->intEditMode, 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CustSave, AFailingCustomerRowIsReportedAndTakesNoNumber) {
    // The condition 1=1 holds for every row, so no customer can be inserted while updates and
    // deletes still work.
    failWritesWhen(db, u"顧客マスタ"_qs, "INSERT", u"1=1"_qs);
    fCustMast* w = openFromMenu();
    setText(w, u"TxKyaku"_qs, u"途中"_qs);
    registerNow(w);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"ｴﾗｰ番号 : "_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|顧客情報登録エラー"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(counter(), u"30"_qs);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->text(), QString());
    // The typed name stays in the window, so the user need not enter it again.
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"途中"_qs);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CustSave, WithNoCounterRowTheSaveFailsWithItsOwnErrorAfterTheCounterMessage) {
    db.execute(u"DELETE FROM 共通定義マスタ"_qs);
    fCustMast* w = openFromMenu();
    setText(w, u"TxKyaku"_qs, u"番号なし"_qs);
    registerNow(w);
    ASSERT_EQ(boxes.size(), 2);
    // The order counts: first the message about the missing counter, then the error of the save
    // that could not go on without a number.
    EXPECT_EQ(boxes[0], u"共通定義マスタが異常です！！|顧客情報登録"_qs);
    EXPECT_TRUE(boxes[1].startsWith(u"ｴﾗｰ番号 : "_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].contains(u"説明 : "_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith(u"|顧客情報登録エラー"_qs)) << boxes[1].toStdString();
    // The search goes by name because the customer never received a number to look for.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 顧客マスタ WHERE 氏名='番号なし'"_qs), QStringList{u"0"_qs});
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->text(), QString());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CustSave, AFailedSaveReadsTheListsCurrentRowAgain) {
    // What another user did to the list's current row (customer 7) before the failed
    // save, and the boxes the user then sees.
    struct Case { const char* name; const char* other; bool emptyList; const char* lastBox; };
    // The last field is text the second box must contain; null means that the failed save shows
    // its own error and no more. In that case the row could be read again and the list shows the
    // other user's change.
    const Case cases[] = {
        {"row changed", "UPDATE 顧客マスタ SET 氏名='青木はな' WHERE 顧客番号=7", false, nullptr},
        {"row deleted", "DELETE FROM 顧客マスタ WHERE 顧客番号=7", false, "3167"},
        {"empty list", nullptr, true, "3021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        if (c.emptyList)
            db.execute(u"UPDATE 顧客マスタ SET 顧客種別=2"_qs);
        // Just inserts are blocked, so the other user's update or delete further down still goes
        // through.
        failWritesWhen(db, u"顧客マスタ"_qs, "INSERT", u"1=1"_qs);
        fCustMast* w = openFromMenu();
        FlexGrid* list = w->custList();
        const int nameCol = list->ColIndex(u"氏名"_qs);
        // The search starts at row 1 because row 0 holds the headings. In the empty case there is
        // no row to find.
        const int row = c.emptyList ? -1 : list->FindRow(u"7"_qs, 1, list->ColIndex(u"顧客番号"_qs));
        if (!c.emptyList) {
            ASSERT_GT(row, 0);
            list->setRow(row);
            EXPECT_EQ(list->TextMatrix(row, nameCol), u"青木花子"_qs);
        }
        // The change comes after the window has loaded its list, so the grid still shows 青木花子
        // until the row is read again.
        if (c.other)
            db.execute(QString::fromUtf8(c.other));
        setText(w, u"TxKyaku"_qs, u"途中"_qs);
        registerNow(w);
        ASSERT_EQ(boxes.size(), c.lastBox ? 2 : 1) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(boxes[0].endsWith(u"|顧客情報登録エラー"_qs)) << boxes[0].toStdString();
        if (c.lastBox) {
            EXPECT_TRUE(boxes[1].contains(QString::fromUtf8(c.lastBox))) << boxes[1].toStdString();
            EXPECT_TRUE(boxes[1].endsWith(u"|顧客登録エラー"_qs)) << boxes[1].toStdString();
        } else {
            // The new name can appear here just through a fresh read of the current row, as the
            // save itself wrote nothing.
            EXPECT_EQ(list->TextMatrix(row, nameCol), u"青木はな"_qs);
        }
        EXPECT_EQ(counter(), u"30"_qs);
        EXPECT_EQ(rows(u"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号>=30"_qs), QStringList{});
        // A failed save must not leave the window's buttons disabled.
        EXPECT_TRUE(w->ctl<QWidget>(u"pbKiboCopy"_qs)->isEnabled());
        // The forced failure has to go before the customers are put back, as it would stop those
        // inserts too.
        clearForcedFailures(db);
        w->pCallFormhWnd = 1;
        delete w;
        QApplication::processEvents();
        // Each case leaves the table in a different state, so it is emptied and filled again for
        // the next one.
        db.execute(u"DELETE FROM 顧客マスタ"_qs);
        addCustomer(5, u"山田太郎"_qs, u"yamada@x.jp"_qs);
        addCustomer(7, u"青木花子"_qs, u"aoki@x.jp"_qs);
    }
}

TEST_F(CustSave, TheContractedPropertysAddressIsOfferedWhenItsNumberChanges) {
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,郵便番号,住所1,住所2,号室) "
               "VALUES (101,0,0,' 青山ハイツ ','150-0001','東京都渋谷区','神宮前1-1 ','203')"_qs);
    // The customer has an address of its own that differs from the property's, which is what makes
    // the overwrite question come up.
    db.execute(u"UPDATE 顧客マスタ SET 郵便番号='100-0001', 住所='東京都千代田区1-1' WHERE 顧客番号=5"_qs);
    fCustMast* w = openOn(u"5"_qs);
    setText(w, u"txtSBukken"_qs, u"101"_qs);
    answers = {MsgBox::vbYes};
    registerNow(w);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u"指定した成約物件番号は『通常』物件に設定されています。成約物件番号の住所で上書きしますか？\r\n"
                        "上書きしない場合は「いいえ」をクリックしてください。|住所上書き"_qs);
    // The new address is both parts joined without a gap, then a blank and the room: 東京都渋谷区 +
    // 神宮前1-1 + 203. The blank stored after 1-1 is dropped, and the former postcode and address are
    // kept together in 旧住所.
    EXPECT_EQ(rows(u"SELECT 成約物件番号,郵便番号,住所,旧住所 FROM 顧客マスタ WHERE 顧客番号=5"_qs),
              QStringList{u"101|150-0001|東京都渋谷区神宮前1-1 203|100-0001 東京都千代田区1-1"_qs});
    EXPECT_EQ(w->ctl<QLabel>(u"lblCustInfo(85)"_qs)->text(), u"青山ハイツ"_qs);
    auto* caption = w->ctl<QLabel>(u"lblCustInfo(70)"_qs);
    EXPECT_EQ(caption->text(), u"物件名"_qs);
    // Visibility is asked relative to the window, which gives the right answer even when the
    // window itself is not on screen.
    EXPECT_TRUE(caption->isVisibleTo(w));
    EXPECT_TRUE(w->ctl<QWidget>(u"lblCustInfo(85)"_qs)->isVisibleTo(w));

    // The stored number again: no question.
    boxes.clear();
    // The property number now equals the stored one, so this save has no reason to offer the
    // address again.
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // A cleared input takes the name away with its caption.
    w->ClearInputs();
    EXPECT_TRUE(w->ctl<QLabel>(u"lblCustInfo(85)"_qs)->text().isEmpty());
    EXPECT_TRUE(caption->isHidden());
    EXPECT_TRUE(w->ctl<QWidget>(u"pbEstNameCopy"_qs)->isHidden());
}

TEST_F(CustSave, TheLoadNamesTheContractedPropertyWhoseTrimmedAddressMatches) {
    // blanks at the join of the two address parts and around the room do not count
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,郵便番号,住所1,住所2,号室) "
               "VALUES (101,0,0,' 青山ハイツ ','150-0001','東京都渋谷区 ','神宮前1-1 ',' 203 ')"_qs);
    // The customer's address is written without the extra blanks of the property row, so the two
    // match just when the program trims each part before joining them.
    db.execute(u"UPDATE 顧客マスタ SET 成約物件番号=101, 住所='東京都渋谷区神宮前1-1 203' WHERE 顧客番号=5"_qs);
    fCustMast* w = openOn(u"5"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"lblCustInfo(85)"_qs)->text(), u"青山ハイツ"_qs);
    EXPECT_TRUE(w->ctl<QWidget>(u"pbEstNameCopy"_qs)->isVisibleTo(w));
    // only half-width blanks go: a full-width blank at the end of 住所1 is part of the address
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,郵便番号,住所1,住所2,号室) "
               "VALUES (102,0,0,'梅田荘','530-0001','大阪市\u3000','北区1',NULL)"_qs);
    // A property without a room adds neither a room nor the blank before it, so the address ends
    // at 北区1.
    db.execute(u"UPDATE 顧客マスタ SET 成約物件番号=102, 住所='大阪市\u3000北区1' WHERE 顧客番号=7"_qs);
    w->close();
    QApplication::processEvents();
    // The pointer is fetched again because the window was closed and the old one may no longer be
    // valid.
    w = openOn(u"7"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"lblCustInfo(85)"_qs)->text(), u"梅田荘"_qs);
}

TEST_F(CustSave, AnotherContractedPropertyAtTheSameAddressShowsItsOwnNameAsStored) {
    for (const char* sql : {"VALUES (101,0,0,'青山ハイツ','150-0001','東京都渋谷区','神宮前1-1','203')",
                            "VALUES (102,0,0,'','150-0001','東京都渋谷区','神宮前1-1','203')",
                            "VALUES (103,0,0,' 青山荘 ','150-0001','東京都渋谷区','神宮前1-1','203')"})
        db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,郵便番号,住所1,住所2,号室) "_qs +
                   QString::fromUtf8(sql));
    // The customer already has the address that all three properties share, so a change of number
    // alone leaves nothing to overwrite.
    db.execute(u"UPDATE 顧客マスタ SET 成約物件番号=101, 住所='東京都渋谷区神宮前1-1 203' WHERE 顧客番号=5"_qs);
    fCustMast* w = openOn(u"5"_qs);
    auto* name = w->ctl<QLabel>(u"lblCustInfo(85)"_qs);
    ASSERT_EQ(name->text(), u"青山ハイツ"_qs);
    const struct {
        const char* number;
        QString shown;
    } cases[] = {{"103", u" 青山荘 "_qs}, {"102", QString()}};  // a shown name first: an empty label asks
    for (const auto& c : cases) {
        setText(w, u"txtSBukken"_qs, QString::fromLatin1(c.number));
        boxes.clear();
        registerNow(w);
        EXPECT_TRUE(boxes.isEmpty()) << c.number << boxes.join(u'\n').toStdString();
        // After a changed number the name appears as stored, blanks included: " 青山荘 " keeps both.
        // The load shows it trimmed, as the 青山ハイツ tests check.
        EXPECT_EQ(name->text(), c.shown) << c.number;
        // Property 102 has an empty name, yet the caption, the name label and the copy button stay
        // visible as long as a property is set.
        for (const char16_t* shown : {u"lblCustInfo(70)", u"lblCustInfo(85)", u"pbEstNameCopy"})
            EXPECT_TRUE(w->ctl<QWidget>(QString::fromUtf16(shown))->isVisibleTo(w)) << c.number;
    }
}

TEST_F(CustSave, ACustomerOfDataSet3TakesTheOneCounter) {
    // The data set is chosen before the window opens, so the list and the save both work on
    // 顧客マスタ3.
    StoreTables::setSelectNumber(u"3"_qs);
    fCustMast* w = openFromMenu();
    setText(w, u"TxKyaku"_qs, u"別店舗"_qs);
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rows(u"SELECT 氏名 FROM 顧客マスタ3 WHERE 顧客番号=30"_qs), QStringList{u"別店舗"_qs});
    // The unnumbered table must not get the row, while the counter, which both data sets share,
    // moves on to 31.
    EXPECT_EQ(rows(u"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号=30"_qs), QStringList{});
    EXPECT_EQ(counter(), u"31"_qs);
}

TEST_F(CustSave, AnEditOfACustomerDeletedMeanwhileWritesNothing) {
    fCustMast* w = openOn(u"5"_qs);
    db.execute(QStringLiteral("DELETE FROM 顧客マスタ WHERE 顧客番号=5"));
    // The changed wish is there to be caught: if the save went on after missing its customer, a
    // wish row without an owner would turn up.
    w->HopeMatch[2].dblPay2 = 80000;
    setText(w, u"TxKyaku"_qs, u"変更"_qs);
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"顧客番号が違います！！|顧客情報登録"_qs});
    EXPECT_EQ(rows(u"SELECT 顧客番号 FROM 顧客希望管理"_qs), QStringList{});
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CustSave, ChecksBeforeAnythingIsStored) {
    struct Case {
        const char* what;
        std::function<void(fCustMast*)> input;
        QString box;
    };
    // Each case spoils one input and names the single box that must follow. The date 6/1/1 fails
    // for its five characters, while 06/1/1 is accepted in the next test; 26/02/30 has the right
    // form but no such day exists.
    const Case cases[] = {
        {"birthday without day",
         [](fCustMast* w) {
             setText(w, u"cobBirthY"_qs, u"2000"_qs);
             setText(w, u"cobBirthM"_qs, u"03"_qs);
         },
         u"生年月日／日が未入力です！！|生年月日入力エラー"_qs},
        {"registration date of five characters", [](fCustMast* w) { setText(w, u"txtDate(0)"_qs, u"6/1/1"_qs); },
         u"登録日もしくが日付として認識できません。\n例：06/01/01 の形式で登録してください。|日付認識"_qs},
        {"contract date that is no date", [](fCustMast* w) { setText(w, u"txtDate(1)"_qs, u"26/02/30"_qs); },
         u"成約日が日付として認識できません。\n例：06/01/01 の形式で登録してください。|日付認識"_qs},
        {"contracted property number with a letter", [](fCustMast* w) { setText(w, u"txtSBukken"_qs, u"12a"_qs); },
         u"成約物件番号を入力する際は、数値で入力してください|成約物件番号入力エラー"_qs},
        {"negative contracted property number", [](fCustMast* w) { setText(w, u"txtSBukken"_qs, u"-5"_qs); },
         u"成約物件番号を入力する際は、数値で入力してください|成約物件番号入力エラー"_qs},
        {"copy before a customer is loaded",
         [](fCustMast* w) { w->ctl<QToolButton>(u"ssRibon"_qs, 2)->click(); },
         u"顧客番号が未設定です！！|顧客番号未設定"_qs},
    };
    for (const Case& c : cases) {
        boxes.clear();
        fCustMast* w = openFromMenu();
        c.input(w);
        // The name is filled in for every case, so the spoiled input is what stops the register
        // and not a missing name.
        setText(w, u"TxKyaku"_qs, u"確認"_qs);
        registerNow(w);
        // The list covers the input step and the register together, so the copy case too may raise
        // its box just once.
        EXPECT_EQ(boxes, QStringList{c.box}) << c.what;
        EXPECT_EQ(counter(), u"30"_qs) << c.what;
        EXPECT_EQ(rows(u"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号>=30"_qs), QStringList{}) << c.what;
        w->pCallFormhWnd = 1;
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CustSave, DatesAndTheMoveInPeriodAsStored) {
    fCustMast* w = openOn(u"5"_qs);
    // A one-digit month and day are accepted here and padded to 06/01/01, both in the row and in
    // the input.
    setText(w, u"txtDate(0)"_qs, u"06/1/1"_qs);
    setText(w, u"cmbNyuuY"_qs, u"2026"_qs);
    setText(w, u"cmbNyuuM"_qs, u"07"_qs);
    w->ctl<VbComboBox>(u"cmbNyuuJun"_qs)->setListIndex(0);
    registerNow(w);
    ASSERT_EQ(boxes.size(), 1);
    // No answer is queued, so the question gets OK: the save goes on, stores no move-in period and
    // clears the year input.
    EXPECT_TRUE(boxes[0].endsWith(u"入居年月日を登録できませんがよろしいですか？|顧客情報登録"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(rows(u"SELECT 登録日,入居年月 FROM 顧客マスタ WHERE 顧客番号=5"_qs), QStringList{u"06/01/01|"_qs});
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(0)"_qs)->text(), u"06/01/01"_qs);
    EXPECT_EQ(w->ctl<VbComboBox>(u"cmbNyuuY"_qs)->text(), QString());

    // Cancel stores nothing.
    boxes.clear();
    answers = {MsgBox::vbCancel};
    setText(w, u"cmbNyuuY"_qs, u"2026"_qs);
    // The memo serves as a witness; had the cancelled register written anything, it would no
    // longer be empty.
    setText(w, u"TxMemo"_qs, u"メモ"_qs);
    registerNow(w);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(rows(u"SELECT メモ FROM 顧客マスタ WHERE 顧客番号=5"_qs), QStringList{QString()});
}

TEST_F(CustSave, ChangedAddressesOfAnotherCustomerAreAskedAbout) {
    fCustMast* w = openOn(u"5"_qs);
    // unchanged since the load: not looked up even though 7 uses it too
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET Email3='yamada@x.jp' WHERE 顧客番号=7"));
    // The save passes although customer 7 now has the same address in Email3, because customer 5's
    // address is as it was loaded.
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    // a changed one is; No stops the register
    setText(w, u"txtEmail(1)"_qs, u"AOKI@x.jp"_qs);
    setText(w, u"TxMemo"_qs, u"止める"_qs);
    answers = {MsgBox::vbNo};
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"入力されているEmailは既に他の顧客で使用されていますが、\n登録を続けますか？|Emailアドレスチェック"_qs});
    EXPECT_EQ(rows(u"SELECT メモ FROM 顧客マスタ WHERE 顧客番号=5"_qs), QStringList{QString()});

    // the address is asked about before the dates are checked: No ends with that question only
    boxes.clear();
    // The date is wrong as well, so a second box would appear if the register went on to the date
    // check after No.
    setText(w, u"txtDate(0)"_qs, u"6/1/1"_qs);
    answers = {MsgBox::vbNo};
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"入力されているEmailは既に他の顧客で使用されていますが、\n登録を続けますか？|Emailアドレスチェック"_qs});
    // The wrong date is taken out again so that the saves below can go through.
    setText(w, u"txtDate(0)"_qs, QString());

    // a quote in an address is a value like any other
    boxes.clear();
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 携帯Email='o''neil@x.jp' WHERE 顧客番号=7"));
    setText(w, u"txtEmail(1)"_qs, QString());
    // With the clashing address gone this save succeeds and stores the memo left from the refused
    // attempts, which is why 止める is found at the end.
    registerNow(w);
    auto* phone = w->ctl<VbTextBox>(u"txtPhEmail(0)"_qs);
    phone->blockSignals(true);  // as a loaded value, past the typing filter
    phone->setText(u"o'neil@x.jp"_qs);
    phone->blockSignals(false);
    answers = {MsgBox::vbYes};
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"入力されている携帯Emailは既に他の顧客で使用されていますが、\n登録を続けますか？|Emailアドレスチェック"_qs});
    EXPECT_EQ(rows(u"SELECT 携帯Email,メモ FROM 顧客マスタ WHERE 顧客番号=5"_qs), QStringList{u"o'neil@x.jp|止める"_qs});
}

TEST_F(CustSave, ContractStatusAppliesTheContractRulesOnce) {
    fCustMast* w = openOn(u"5"_qs);
    auto* kind = w->ctl<VbComboBox>(u"CombMode"_qs);
    // The list position is not the stored value: entry 2 ends up as 顧客種別 1. The question gets OK
    // by default, and the contract date is then filled with today's.
    kind->setListIndex(2);
    EXPECT_EQ(boxes, QStringList{u"この顧客情報を成約済設定にします｡\nよろしいですか？|顧客情報成約済み設定"_qs});
    EXPECT_EQ(w->ctl<VbTextBox>(u"txtDate(1)"_qs)->text(), u"26/06/14"_qs);
    EXPECT_EQ(VbControl::backColor(kind), CustColour(0xFF0000));
    EXPECT_EQ(w->intLastCombMode, 2);

    // Cancel puts the status back without a question.
    boxes.clear();
    answers = {MsgBox::vbCancel};
    kind->setListIndex(3);
    EXPECT_EQ(boxes.size(), 1);
    // Putting the list back is itself a change of selection and could ask once more; the single
    // box shows that it does not.
    EXPECT_EQ(kind->listIndex(), 2);
    EXPECT_EQ(w->intLastCombMode, 2);

    boxes.clear();
    // Two saves in a row must give one rule call, so the contract rules follow the change of
    // status and not every save of a contracted customer.
    registerNow(w);
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rules.calls, QStringList{u"0|5|山田太郎|0|成約日|"_qs});
    EXPECT_EQ(rows(u"SELECT 顧客種別,成約日 FROM 顧客マスタ WHERE 顧客番号=5"_qs), QStringList{u"1|26/06/14"_qs});
}

TEST_F(CustSave, SchedulesOfRulesForAnotherStatusCanBeRemovedAfterTheRegister) {
    // Customer 5 is of kind 0 without a gender, so it satisfies rule 2 but not rules 1 and 3. Rule
    // 4 has no query and so gives no ground for removal.
    const QVariantList ruleRows[] = {{1, u"SELECT * FROM 顧客マスタ WHERE 顧客種別=1"_qs},
                                     {2, u"SELECT * FROM 顧客マスタ WHERE 顧客種別=0"_qs},
                                     {3, u"SELECT * FROM 顧客マスタ WHERE 性別='男性'"_qs},
                                     {4, QVariant()}};
    for (const QVariantList& r : ruleRows)
        db.execute(u"INSERT INTO ルールマスタ (ルールNo,対象SQL) VALUES (?,?)"_qs, r);
    // By the fixed clock 06/20 is ahead, 06/14 is today and 06/01 is past. For customer 5,
    // schedules 1 and 4 are the ones to go: their rules do not match and their dates are today or
    // later. Schedule 2 is past, 3 belongs to a matching rule, 5 to the rule without a query.
    const QVariantList scheduleRows[] = {{5, 1, 1, u"2026/06/20"_qs}, {5, 2, 1, u"2026/06/01"_qs}, {5, 3, 2, u"2026/06/20"_qs},
                                         {5, 4, 3, u"2026/06/14"_qs}, {5, 5, 4, u"2026/06/20"_qs}, {7, 1, 1, u"2026/06/20"_qs}};
    for (const QVariantList& r : scheduleRows)
        db.execute(u"INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,予定日) VALUES (?,?,?,?)"_qs, r);
    const QVariantList stepRows[] = {{5, 1}, {7, 1}, {5, 2}};
    for (const QVariantList& r : stepRows)
        db.execute(u"INSERT INTO 配信顧客リスト (顧客番号,シナリオID,ルールNo,分割番号) VALUES (?,1,?,0)"_qs, r);
    fCustMast* w = openOn(u"5"_qs);

    // The start value differs from SQLITE_OK, so a question that never came up cannot pass for a
    // free lock.
    int written = -1;
    onBox = [&](const MsgBox::Request& r) {
        if (r.title != u"スケジュール一括削除確認")
            return;
        // Nobody holds the write lock while the question is open.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(AppEnv::nativePath(AppFolder() + u"db\\Q5TavDB.mdb"_qs).toUtf8().constData(), &other), SQLITE_OK);
        // A second connection asks for the write lock at once and lets it go again. It would get a
        // busy error if the program kept a write transaction open while waiting for the user.
        written = sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    };
    answers = {MsgBox::vbYes};
    registerNow(w);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u"スケジュールを削除しますか？|スケジュール一括削除確認"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(written, SQLITE_OK);
    // The schedule of customer 7 stays although its rule does not match that customer either: the
    // clean-up is limited to the customer being registered.
    EXPECT_EQ(rows(u"SELECT 顧客番号,スケジュールNo FROM スケジュールマスタ ORDER BY 顧客番号,スケジュールNo"_qs),
              (QStringList{u"5|2"_qs, u"5|3"_qs, u"5|5"_qs, u"7|1"_qs}));
    // The delivery list follows the schedules: the entry for customer 5 and rule 1 is gone, those
    // of rule 2 and of customer 7 remain.
    EXPECT_EQ(rows(u"SELECT 顧客番号,ルールNo FROM 配信顧客リスト ORDER BY 顧客番号,ルールNo"_qs),
              (QStringList{u"5|2"_qs, u"7|1"_qs}));

    // Nothing left to offer: no question.
    boxes.clear();
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// ---------------------------------------------------------------- birthday

TEST(BirthDates, YearsAsTypedOrPicked) {
    using BirthDates::YearOutcome;
    struct Case {
        const char* typed;
        YearOutcome outcome;
        const char* text;
    };
    // Two digits without an era letter mean 19xx, so 05 is 1905. An era letter of either case
    // counts from the year before its first: H20 is 1988 + 20 = 2008, S1 is 1925 + 1 = 1926. Years
    // past an era's end still count on, H32 giving 2020, and rejected input comes back unchanged.
    const Case cases[] = {
        {"2008", YearOutcome::Accepted, "2008"}, {"85", YearOutcome::Accepted, "1985"},
        {"05", YearOutcome::Accepted, "1905"},   {"h20", YearOutcome::Accepted, "2008"},
        {"S1", YearOutcome::Accepted, "1926"},   {"H1", YearOutcome::Accepted, "1989"},
        {"S63", YearOutcome::Accepted, "1988"},  {"R2", YearOutcome::Accepted, "2020"},
        {"S64", YearOutcome::Accepted, "1989"},  {"H32", YearOutcome::Accepted, "2020"},
        {"H31  | 2019", YearOutcome::Accepted, "2019"}, {"R02  | 2020", YearOutcome::Accepted, "2020"},
        {"S01  | 1926", YearOutcome::Accepted, "1926"}, {"", YearOutcome::Accepted, ""},
        {"X12", YearOutcome::NoEra, "X12"},      {"H", YearOutcome::NoDate, "H"},
        {"S0", YearOutcome::OtherEra, "S0"},
    };
    for (const Case& c : cases) {
        const auto read = BirthDates::ReadYear(QString::fromUtf8(c.typed));
        EXPECT_EQ(read.outcome, c.outcome) << c.typed;
        EXPECT_EQ(read.text, QString::fromUtf8(c.text)) << c.typed;
    }
}

TEST(BirthDates, DaysOfAMonthAndAges) {
    EXPECT_EQ(BirthDates::DaysInMonth(u"2000"_qs, u"02"_qs), 29);
    EXPECT_EQ(BirthDates::DaysInMonth(u"2008"_qs, u"02"_qs), 29);
    // 1900 can be divided by 100 but not by 400 and so has no 29 February, unlike 2000.
    EXPECT_EQ(BirthDates::DaysInMonth(u"1900"_qs, u"02"_qs), 28);
    EXPECT_EQ(BirthDates::DaysInMonth(u"2009"_qs, u"02"_qs), 28);
    // Without a year February offers all 31 days, while month 13 has none.
    EXPECT_EQ(BirthDates::DaysInMonth(QString(), u"02"_qs), 31);
    EXPECT_EQ(BirthDates::DaysInMonth(u"2009"_qs, u"04"_qs), 30);
    EXPECT_EQ(BirthDates::DaysInMonth(u"2009"_qs, u"13"_qs), 0);
    // The age goes up on the birthday itself: 15 the day before, 16 on the day. Someone born on 29
    // February gets older on 1 March in a common year.
    EXPECT_EQ(BirthDates::CalcAge(QDate(2000, 3, 15), QDate(2016, 3, 14)), 15);
    EXPECT_EQ(BirthDates::CalcAge(QDate(2000, 3, 15), QDate(2016, 3, 15)), 16);
    EXPECT_EQ(BirthDates::CalcAge(QDate(2000, 2, 29), QDate(2001, 2, 28)), 0);
    EXPECT_EQ(BirthDates::CalcAge(QDate(2000, 2, 29), QDate(2001, 3, 1)), 1);
    // A day that does not exist and a year that cannot be read both give no date.
    EXPECT_FALSE(BirthDates::BirthDate(u"2001"_qs, u"02"_qs, u"29"_qs));
    EXPECT_FALSE(BirthDates::BirthDate(u"S0"_qs, u"01"_qs, u"01"_qs));
}

TEST_F(CustSave, BirthdayInputsFilterCheckAndFillTheAge) {
    // This is the day before someone born on 2000/03/15 turns 16, so moving the clock on by one
    // day changes the age from 15 to 16.
    Clock::setFixed(QDateTime(QDate(2016, 3, 14), QTime(10, 0)));
    fCustMast* w = openFromMenu();
    auto* year = w->ctl<VbComboBox>(u"cobBirthY"_qs);
    auto* month = w->ctl<VbComboBox>(u"cobBirthM"_qs);
    auto* day = w->ctl<VbComboBox>(u"cobBirthD"_qs);
    auto* age = w->ctl<VbComboBox>(u"cmbToshi"_qs);

    // Typing drops A and x, which are no era letters here, and turns h into a capital. Text set by
    // the program skips this filter, which is why the checks below can start from h20 and X12.
    QTest::keyClicks(year->lineEdit(), u"Ah20x9"_qs);
    EXPECT_EQ(year->text(), u"H209"_qs);
    year->setText(u"h20"_qs);
    bool cancel = false;
    // The check answers through the reference: cancel set to true would keep the user in the box.
    emit year->Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(year->text(), u"2008"_qs);

    // Enter reads the year and moves on
    year->setText(u"85"_qs);
    QTest::keyClick(year->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(year->text(), u"1985"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    year->setText(u"X12"_qs);  // pasted
    emit year->Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(boxes, QStringList{u"入力した文字が日付として認識できません\nH17 のように、元号を先頭に付けてください。|入力エラー"_qs});

    // the day list follows the month
    year->setText(u"2000"_qs);
    month->setText(u"02"_qs);
    day->setText(u"15"_qs);
    emit day->DropDown();
    // The list has one entry more than the month has days: 29 + 1 for February 2000, and 0 + 1 for
    // month 13.
    EXPECT_EQ(day->count(), 30);
    EXPECT_EQ(day->text(), u"15"_qs);
    month->setText(u"13"_qs);
    emit day->DropDown();
    EXPECT_EQ(day->count(), 1);

    // month 1 becomes 01; the age fills once
    month->setText(u"3"_qs);
    emit month->LostFocus();
    EXPECT_EQ(month->text(), u"03"_qs);
    age->setText(QString());
    bool keep = false;
    emit day->Validate(keep);
    // The day is still 15 although the list was cut to one entry for month 13, so the birthday
    // reads 2000/03/15.
    EXPECT_EQ(age->text(), u"15"_qs);
    Clock::setFixed(QDateTime(QDate(2016, 3, 15), QTime(10, 0)));
    emit day->Validate(keep);
    EXPECT_EQ(age->text(), u"15"_qs);  // an age present stays
    age->setText(QString());
    // Leaving the month fills an empty age just as leaving the day does.
    emit month->Validate(keep);
    EXPECT_EQ(age->text(), u"16"_qs);
    // April has 30 days, so these inputs form no date and the age stays empty.
    day->setText(u"31"_qs);
    month->setText(u"04"_qs);
    age->setText(QString());
    emit day->Validate(keep);
    EXPECT_EQ(age->text(), QString());  // no such day
}

// The birthday typed key by key, each box left with Tab, is stored as typed: a month or a
// day of one digit gets its leading zero and is never filled in from the box's list.
TEST_F(CustSave, ATypedBirthdayIsStoredAsTyped) {
    struct Case { const char* year; const char* month; const char* day; const char* stored; };
    // H2 is 1988 + 2 = 1990, so the stored date has the western year even when an era year was
    // typed.
    const Case cases[] = {
        {"2000", "1", "2", "2000/01/02"},
        {"1985", "12", "3", "1985/12/03"},
        {"H2", "1", "1", "1990/01/01"},
    };
    // Follows the counter: each turn stores one new customer, numbered 30, 31 and 32.
    int no = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fCustMast* w = openFromMenu();
        // The window has to be active, because Qt gives keyboard focus to widgets of the active
        // window.
        InputTest::showActive(w);
        setText(w, u"TxKyaku"_qs, u"誕生"_qs);
        const std::pair<const char*, const char*> typed[] = {{"cobBirthY", c.year}, {"cobBirthM", c.month}, {"cobBirthD", c.day}};
        for (const auto& [name, keys] : typed) {
            auto* combo = w->ctl<VbComboBox>(QString::fromLatin1(name));
            combo->lineEdit()->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(keys));
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
            QApplication::processEvents();
            // Focus must really have left the box; otherwise the handlers that pad and check on
            // leaving would not have run and the stored date would prove little.
            EXPECT_FALSE(combo->hasFocus()) << name;
        }
        registerNow(w);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT 生年月日 FROM 顧客マスタ WHERE 顧客番号=%1").arg(no)),
                  QStringList{QString::fromLatin1(c.stored)});
        ++no;
        w->pCallFormhWnd = 1;
        w->close();
        QApplication::processEvents();
    }
}

// A chosen list entry loses its bar to the change handler; leaving the box still
// gives the entry's year, with no message.
TEST_F(CustSave, ChosenBirthYearEntryGivesItsYear) {
    fCustMast* w = openFromMenu();
    auto* year = w->ctl<VbComboBox>(u"cobBirthY"_qs);
    for (const char* wanted : {"2008", "1989", "1926"}) {
        // Entries end in the western year, as in "H31  | 2019", so the search goes by the end of
        // the text. An index above 0 rules out both a missing entry and the first one.
        const int index = year->findText(QString::fromLatin1(wanted), Qt::MatchEndsWith);
        ASSERT_GT(index, 0) << wanted;
        year->setCurrentIndex(index);
        bool cancel = false;
        // The check and the loss of focus are raised one after the other, as when the user leaves
        // the box.
        emit year->Validate(cancel);
        emit year->LostFocus();
        EXPECT_FALSE(cancel);
        EXPECT_EQ(year->text(), QString::fromLatin1(wanted));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        year->setCurrentIndex(index);
        emit year->LostFocus();  // left without the check
        // Without the check the text is not turned into a year: it keeps the entry's first letter
        // but has lost its blanks.
        EXPECT_EQ(year->text().left(1), year->itemText(index).left(1)) << wanted;
        EXPECT_FALSE(year->text().contains(u' ')) << wanted;
    }
}

} // namespace

// A layout change of the customer list made before 登録 is saved by the refresh that
// follows it, the free-item columns too (headed with the items' names, not their keys).
TEST_F(CustSave, TheRegisterKeepsAChangedWidthOfAFreeItemColumn) {
    // SetUp does not reset this global name, so the test puts the old value back at its end.
    const QString before = ConfigSetting.Free1Name;
    // The name has to be set before the window opens, since the list takes the column's heading
    // from it.
    ConfigSetting.Free1Name = u"ペット種類"_qs;
    fCustMast* w = openOn(u"5"_qs);
    ASSERT_NE(w, nullptr);
    FlexGrid* list = w->custList();
    // The column is found by its key フリー1 although its heading reads ペット種類; the layout file is
    // read by that same key below.
    const int free1 = list->ColIndex(u"フリー1"_qs);
    ASSERT_GT(free1, 0);
    ASSERT_EQ(list->TextMatrix(0, free1), u"ペット種類"_qs);
    list->setColWidth(free1, 2345);
    w->setProperty("Tag", u"1"_qs);  // what the grid's user resize leaves
    registerNow(w);
    // The cached settings are dropped so that the width is read from the file and not from memory.
    IniFile::clearCache();
    const SettingsFile layout(mVSFlex::ColumnLayoutFile(u"C"_qs));
    EXPECT_EQ(layout.readText(u"CustWidth"_qs, u"フリー1"_qs, QString()), u"2345"_qs);
    ConfigSetting.Free1Name = before;
}
