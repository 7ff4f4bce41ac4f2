// Deleting a customer from the register as a user does offscreen: the questions, the
// rows that go with the customer (and those of others that stay), the list and the
// window afterwards, refusals, and a failure in the middle that must change nothing.
#include "RegisterWindowFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbControl.h"
#include "support/ForcedFailure.h"
#include "platform/ini/IniFile.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Text and caption of the question, joined by a bar in the form the recorded boxes are compared
// in; the tests match it whole, so a changed word in either part fails them.
const QString kConfirm = u"選択された顧客情報を削除します｡\nよろしいですか？|顧客情報削除"_qs;

// Starts each test with customers 5, 7 and 9 in set 3, where 5 and 7 carry dependent rows and 9
// has none. The tests open the register on one of them, queue the password answer if one is due,
// click delete and then compare the counts from rowsOf with those taken before or with a literal.
class CustDelete : public RegisterWindowFixture {
protected:
    void SetUp() override {
        RegisterWindowFixture::SetUp();
        // The set is chosen before the customers are added, so that they land in 顧客マスタ3, the table
        // rowsOf counts.
        StoreTables::setSelectNumber(u"3"_qs);
        addCustomer(5, u"山田太郎"_qs);
        addCustomer(7, u"青木花子"_qs);
        addCustomer(9, u"佐藤一郎"_qs);
        for (const int no : {5, 7}) {
            for (const int hope : {1, 3, 11})
                db.execute(u"INSERT INTO 顧客希望管理3 (顧客番号,希望番号,物件種別) VALUES (?,?,0)"_qs, {no, hope});
            for (const int sch : {1, 2})
                db.execute(u"INSERT INTO スケジュールマスタ3 (顧客番号,スケジュールNo,予定日) VALUES (?,?,?)"_qs,
                           {no, sch, sch == 1 ? u"2026/01/01"_qs : u"2026/12/01"_qs});
            db.execute(u"INSERT INTO 送信済みリスト3 (顧客番号,物件番号) VALUES (?,100)"_qs, {no});
            db.execute(u"INSERT INTO 配信顧客リスト (顧客番号,シナリオID,分割番号) VALUES (?,1,3)"_qs, {no});
            // The planned and sent mails hang on the 顧客リストID the database gave the row just
            // inserted, not on the customer number. MAX finds that row because it is the newest
            // one.
            const QString id = rows(u"SELECT MAX(顧客リストID) FROM 配信顧客リスト"_qs).value(0);
            db.execute(u"INSERT INTO 配信予定リスト (顧客リストID,シリアルNo) VALUES (?,2)"_qs, {id.toInt()});
            db.execute(u"INSERT INTO 配信履歴リスト (顧客リストID,シリアルNo) VALUES (?,1)"_qs, {id.toInt()});
        }
        // The base data set's tables are another set's.
        db.execute(u"INSERT INTO 顧客マスタ (顧客番号,氏名) VALUES (5,'別店舗')"_qs);
        // Customer number 5 is used here on purpose: a deletion that took the unsuffixed table
        // names would lower the sum of three that the first test checks.
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号) VALUES (5,1)"_qs);
        db.execute(u"INSERT INTO 送信済みリスト (顧客番号,物件番号) VALUES (5,100)"_qs);
    }
    // setStartPassword leaves its password loaded in memory. The second read replaces it, and it
    // comes after the base class has finished its own clean-up.
    void TearDown() override {
        RegisterWindowFixture::TearDown();
        PassWord().ReadPassword();  // the next installation has none
    }
    // Value 0 together with a start password brings up the password question. A test that never
    // calls this gets no question, even with a start password set.
    void setDeletePassword(int value) {
        SettingsFile(SettingsPaths::sysDatFile(u"3"_qs))
            .write(u"MessagePut"_qs, u"DeletePassword"_qs, QString::number(value));
    }
    // The file receives the hash, never the plain text. Writing alone is not enough: ReadPassword
    // must follow, so that the password in memory is the one just stored.
    void setStartPassword(const QString& password) {
        SettingsFile(SettingsPaths::sysDatFile(QString())).write(u"System"_qs, u"PassWord"_qs, StoredPassword::hash(password));
        PassWord().ReadPassword();
    }
    // Types entry into the password question when it opens and presses OK; counts it.
    void answerPassword(QWidget* context, const QString& entry) {
        // Must be called before the click, because the modal question blocks the caller and the
        // timer fires inside its event loop. It fires once, so events processed in between would
        // use it up with no question open. With context as receiver it lapses if the window is
        // destroyed first.
        QTimer::singleShot(0, context, [this, entry] {
            auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
            // Without an open password question nothing is counted; the test that expects no
            // question relies on this.
            if (d == nullptr)
                return;
            ++passwordQuestions;
            d->findChild<VbTextBox*>(u"txtInputText"_qs)->setText(entry);
            d->cmdOk_Click();
        });
    }
    // The rows of each table that hang on a customer, as counts.
    QString rowsOf(int no) {
        // The counts come in a fixed order: customer, wishes, schedules, sent properties,
        // step-mail list, planned mails, mail history. After SetUp customer 5 gives
        // "1,3,2,1,1,1,1" and customer 9 gives "1,0,0,0,0,0,0".
        const QString n = QString::number(no);
        QStringList counts;
        for (const QString& t : {u"顧客マスタ3"_qs, u"顧客希望管理3"_qs, u"スケジュールマスタ3"_qs, u"送信済みリスト3"_qs,
                                 u"配信顧客リスト"_qs})
            counts << rows(u"SELECT COUNT(*) FROM "_qs + t + u" WHERE 顧客番号="_qs + n).value(0);
        for (const QString& t : {u"配信予定リスト"_qs, u"配信履歴リスト"_qs})
            counts << rows(u"SELECT COUNT(*) FROM "_qs + t +
                           u" WHERE 顧客リストID IN (SELECT 顧客リストID FROM 配信顧客リスト WHERE 顧客番号="_qs + n + u')')
                          .value(0);
        return counts.join(u',');
    }
    // click() runs the whole deletion, questions included, before it returns, so the tests can
    // check the result on the next line.
    static void deleteNow(fCustMast* w) { w->ctl<QPushButton>(u"pbDelete"_qs)->click(); }
    // Reads the number from the list's current row, which is separate from the loaded customer
    // kept in the tag of TxKyakuNo.
    static QString listNumber(fCustMast* w) {
        FlexGrid* list = w->custList();
        return list->TextMatrix(list->Row(), list->ColIndex(u"顧客番号"_qs));
    }

    int passwordQuestions = 0;
};

TEST_F(CustDelete, DeletesTheCustomerWithEverythingOnItsNumberAfterTheQuestions) {
    setDeletePassword(0);
    setStartPassword(u"open"_qs);
    fCustMast* w = openOn(u"5"_qs);
    ASSERT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    ASSERT_EQ(listNumber(w), u"5"_qs);
    // Taken before the deletion and later compared with a literal too, so that two equal but empty
    // results cannot pass.
    const QString others = rowsOf(7);
    answerPassword(w, u"open"_qs);
    deleteNow(w);

    EXPECT_EQ(boxes, QStringList{kConfirm});
    ASSERT_EQ(requests.size(), 1);
    // The second of the two buttons, Cancel, is the default: pressing Enter without reading
    // deletes nothing.
    EXPECT_EQ(requests[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(passwordQuestions, 1);
    EXPECT_EQ(rowsOf(5), u"0,0,0,0,0,0,0"_qs);
    EXPECT_EQ(rowsOf(7), others);
    EXPECT_EQ(others, u"1,3,2,1,1,1,1"_qs);
    // SetUp put one row into each of the three base tables, so 1+1+1 must still be there.
    EXPECT_EQ(rows(u"SELECT (SELECT COUNT(*) FROM 顧客マスタ)+(SELECT COUNT(*) FROM 顧客希望管理)+"
                   "(SELECT COUNT(*) FROM 送信済みリスト)"_qs),
              QStringList{u"3"_qs});
    EXPECT_EQ(log, QStringList{u"削除|顧客カルテ|顧客No-5|山田太郎"_qs});
    EXPECT_TRUE(gblnCustListReload);

    // The list shows the row that followed; the window is in new mode with empty inputs.
    EXPECT_EQ(w->custList()->Rows(), 3);
    // Three grid rows are the heading and customers 7 and 9; 7 has moved up into the place of 5.
    EXPECT_EQ(listNumber(w), u"7"_qs);
    EXPECT_EQ(w->ctl<QLabel>(u"TxSrchCnt"_qs)->text(), u"2人"_qs);
    EXPECT_EQ(w->intEditMode, 0);
    EXPECT_TRUE(w->ctl<QToolButton>(u"ssRibon"_qs, 0)->isChecked());
    EXPECT_TRUE(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->text().isEmpty());
    EXPECT_TRUE(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag().isEmpty());
    EXPECT_TRUE(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text().isEmpty());
    EXPECT_TRUE(VbControl::tag(w->ctl(u"pbDelete"_qs)).isEmpty());
    EXPECT_FALSE(w->pLoadFlg);
    EXPECT_TRUE(w->statusPanelText(1).startsWith(u"総顧客：2人中"_qs)) << w->statusPanelText(1).toStdString();

    // The last row deleted: the new last row is shown.
    boxes.clear();
    w->close();
    QApplication::processEvents();
    w = openOn(u"9"_qs);
    // Each call answers one question, so the second deletion needs its own.
    answerPassword(w, u"open"_qs);
    deleteNow(w);
    EXPECT_EQ(boxes, QStringList{kConfirm});
    // Customer 9 had no dependent rows, so this also covers a deletion that finds nothing in the
    // other tables.
    EXPECT_EQ(rowsOf(9), u"0,0,0,0,0,0,0"_qs);
    EXPECT_EQ(listNumber(w), u"7"_qs);
}

// A customer moved in from the base set keeps its step-mail registrations under that
// set's 分割番号 (the move stops them, it does not renumber them); deleting it in this
// set removes them too: customer numbers come from one counter over all sets.
TEST_F(CustDelete, StepMailRowsOfAnotherSetsNumberGoWithTheCustomer) {
    // Second registration of customer 7, under number 0 while the window works in set 3. With its
    // mails below, the last three counts rise from 1 to 2.
    db.execute(u"INSERT INTO 配信顧客リスト (顧客番号,シナリオID,分割番号,配信フラグ) VALUES (7,2,0,0)"_qs);
    const QString id = rows(u"SELECT MAX(顧客リストID) FROM 配信顧客リスト"_qs).value(0);
    db.execute(u"INSERT INTO 配信予定リスト (顧客リストID,シリアルNo) VALUES (?,3)"_qs, {id.toInt()});
    db.execute(u"INSERT INTO 配信履歴リスト (顧客リストID,シリアルNo) VALUES (?,2)"_qs, {id.toInt()});
    ASSERT_EQ(rowsOf(7), u"1,3,2,1,2,2,2"_qs);
    const QString others = rowsOf(5);
    fCustMast* w = openOn(u"7"_qs);
    deleteNow(w);
    EXPECT_EQ(boxes, QStringList{kConfirm});
    EXPECT_EQ(rowsOf(7), u"0,0,0,0,0,0,0"_qs);
    EXPECT_EQ(rowsOf(5), others);
}

TEST_F(CustDelete, WithDeletePassword1NoPasswordIsAsked) {
    setStartPassword(u"open"_qs);
    fCustMast* w = openOn(u"5"_qs);
    answerPassword(w, u"open"_qs);
    deleteNow(w);
    // Gives the queued answer a chance to run, so that the zero below does not merely mean that
    // the timer had not fired yet.
    QApplication::processEvents();
    EXPECT_EQ(passwordQuestions, 0);
    EXPECT_EQ(rowsOf(5), u"0,0,0,0,0,0,0"_qs);
}

TEST_F(CustDelete, CancelOrAWrongPasswordDeletesNothingAndClosesTheCheckList) {
    setDeletePassword(0);
    setStartPassword(u"open"_qs);
    fCustMast* w = openOn(u"5"_qs);
    const QString before = rowsOf(5);
    // The first pass stops at the confirmation, the second agrees to it and fails at the password.
    // Both use the same window, since a refusal must leave customer 5 loaded.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "wrong password");
        // Opened again in each pass, because the delete click closes the check list even when
        // nothing is deleted.
        w->ctl<QPushButton>(u"pbSyubetu"_qs, 1)->click();
        ASSERT_TRUE(mShellKt::IsFormLoaded(u"dVFCheckWin2"_qs));
        boxes.clear();
        if (cancel)
            answers = {MsgBox::vbCancel};
        else
            answerPassword(w, u"wrong"_qs);
        // Blanked first, so that the count found afterwards proves the refusal wrote the status
        // text anew.
        w->setStatusPanelText(1, QString());
        deleteNow(w);
        EXPECT_EQ(boxes.value(0), kConfirm);
        EXPECT_EQ(rowsOf(5), before);
        EXPECT_FALSE(mShellKt::IsFormLoaded(u"dVFCheckWin2"_qs));
        EXPECT_TRUE(w->statusPanelText(1).startsWith(u"総顧客：3人中"_qs));
        EXPECT_EQ(w->intEditMode, 1);
        EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    }
    // One question over both passes: cancelling the confirmation ends the deletion before the
    // password is asked.
    EXPECT_EQ(passwordQuestions, 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CustDelete, WithoutALoadedCustomerNothingIsDeletedAndTheDiscardCheckWorksAgain) {
    fCustMast* w = openFromMenu();
    ASSERT_EQ(w->intEditMode, 0);
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"入力中"_qs);
    deleteNow(w);
    EXPECT_EQ(boxes, QStringList{u"顧客情報が設定されていません。|顧客情報削除"_qs});
    EXPECT_EQ(requests.value(0).buttons, MsgBox::vbCritical);
    EXPECT_TRUE(VbControl::tag(w->ctl(u"pbDelete"_qs)).isEmpty());
    EXPECT_FALSE(w->pLoadFlg);

    // The typed name is still guarded.
    boxes.clear();
    // Answering No keeps new mode, which the mode check below confirms; the later Yes lets the
    // same button switch to edit mode.
    answers = {MsgBox::vbNo};
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.value(0).endsWith(u"|変更内容未登録"_qs));
    EXPECT_EQ(w->intEditMode, 0);

    // The search state of edit mode: no customer either.
    boxes.clear();
    answers = {MsgBox::vbYes};
    w->ctl<QToolButton>(u"ssRibon"_qs, 1)->click();
    ASSERT_EQ(w->intEditMode, 1);
    boxes.clear();
    deleteNow(w);
    EXPECT_EQ(boxes, QStringList{u"顧客情報が設定されていません。|顧客情報削除"_qs});
    // The first character of the counts is the customer row itself, which must still be there for
    // all three.
    for (const int no : {5, 7, 9})
        EXPECT_EQ(rowsOf(no).left(1), u"1"_qs);
}

TEST_F(CustDelete, AFailureWhileTheSentRowsGoLeavesEveryRowAsItWas) {
    fCustMast* w = openOn(u"5"_qs);
    const QString before = rowsOf(5);
    // The write fails only for customer 5's row in this one table, and is armed after the window
    // has loaded. Rows removed earlier in the same deletion must come back for the counts to equal
    // those taken before.
    failWritesWhen(db, u"送信済みリスト3"_qs, "DELETE", u"OLD.顧客番号=5"_qs);
    deleteNow(w);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], kConfirm);
    EXPECT_TRUE(boxes[1].endsWith(u"|顧客削除エラー"_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].startsWith(u"ErrNumber："_qs)) << boxes[1].toStdString();
    EXPECT_EQ(rowsOf(5), before);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(gblnCustListReload);
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyakuNo"_qs)->tag(), u"5"_qs);
    EXPECT_TRUE(VbControl::tag(w->ctl(u"pbDelete"_qs)).isEmpty());
}

TEST_F(CustDelete, ACustomerGoneMeanwhileIsReported) {
    fCustMast* w = openOn(u"5"_qs);
    // Removed behind the window's back after loading: the window still holds number 5, so the
    // question is asked first and the missing row is noticed only afterwards.
    db.execute(u"DELETE FROM 顧客マスタ3 WHERE 顧客番号=5"_qs);
    deleteNow(w);
    EXPECT_EQ(boxes, (QStringList{kConfirm, u"顧客番号が違います！！|顧客情報削除"_qs}));
    // The leading 0 comes from the test's own DELETE. The other counts stay, so a refused deletion
    // leaves the dependent rows alone.
    EXPECT_EQ(rowsOf(5), u"0,3,2,1,1,1,1"_qs);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace

namespace {

void mouseOn(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // button is the one that caused the event, buttons those held during it; a move therefore has
    // no button of its own but still reports the left one as held.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A drag of a column's right edge in the header, as the user widens a column.
void widenColumn(FlexGrid* grid, int col, int pixels) {
    // The edge must be scrolled into view, and the events processed, before its position is read.
    grid->ShowCell(1, col);
    QApplication::processEvents();
    QHeaderView* h = grid->horizontalHeader();
    // Header sections start at grid column 1, hence col - 1. The point is the last pixel inside
    // the section: one starting at 200 and 80 wide is gripped at 279.
    const QPoint from(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) - 1, h->height() / 2);
    mouseOn(h->viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Multiplying before dividing makes the last step land exactly on the full distance: 40 pixels
    // give 5, 10 and so on up to 40.
    for (int i = 1; i <= 8; ++i)
        mouseOn(h->viewport(), QEvent::MouseMove, from + QPoint(pixels * i / 8, 0), Qt::NoButton, Qt::LeftButton);
    mouseOn(h->viewport(), QEvent::MouseButtonRelease, from + QPoint(pixels, 0), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

} // namespace

// A free-item column (headed with the item's name) widened by the user keeps its width in
// the layout file, whether a deletion refreshes the list or the window closes, and in the
// list shown after a deletion.
TEST_F(CustDelete, AFreeItemColumnWidenedKeepsItsWidthAfterADeletionOrTheClose) {
    const QString before = ConfigSetting.Free1Name;
    ConfigSetting.Free1Name = u"ペット種類"_qs;
    // Restores the shared setting even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([before] { ConfigSetting.Free1Name = before; });
    // Closing comes first because it keeps customer 5; the deleting pass removes it and so has to
    // be the last.
    for (const bool closing : {true, false}) {
        SCOPED_TRACE(closing ? "closing" : "deleting");
        fCustMast* w = openOn(u"5"_qs);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        FlexGrid* list = w->custList();
        const int free1 = list->ColIndex(u"フリー1"_qs);
        ASSERT_GT(free1, 0);
        ASSERT_EQ(list->TextMatrix(0, free1), u"ペット種類"_qs);
        const int widthBefore = list->ColWidth(free1);
        widenColumn(list, free1, 40);
        const int widened = list->ColWidth(free1);
        ASSERT_GT(widened, widthBefore);
        // The Tag turns to 1 once a width has been changed, and is empty again after the deletion
        // has refreshed the list.
        ASSERT_EQ(w->property("Tag").toString(), u"1"_qs);

        if (closing) {
            w->close();
        } else {
            deleteNow(w);
            ASSERT_EQ(rowsOf(5), u"0,0,0,0,0,0,0"_qs);
            EXPECT_TRUE(w->property("Tag").toString().isEmpty());
            EXPECT_EQ(list->ColWidth(list->ColIndex(u"フリー1"_qs)), widened);
        }
        // Drops the cached settings, so that the width is read back from the file itself.
        IniFile::clearCache();
        const SettingsFile layout(mVSFlex::ColumnLayoutFile(u"C"_qs));
        EXPECT_EQ(layout.readText(u"CustWidth"_qs, u"フリー1"_qs, QString()), QString::number(widened));
        if (!closing)
            w->close();
        // Destroys windows waiting for deferred deletion now, so that the next pass does not start
        // beside the closed one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
