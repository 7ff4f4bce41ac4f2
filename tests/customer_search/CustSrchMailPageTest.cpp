// The bulk-mail page's guards: the sender-lock watch and the batch-size box.

#include "CustSrchFixture.h"

#include <QTest>

#include "mail/cEachSenderChecker.h"

namespace {

class CustSrchMailPage : public CustSrchFixture {
protected:
    // Writes the lock file that the window watches: a line with the time stamp, then a line with
    // the user's name. The stamp lies minutesAgo minutes before Clock::now(), so lock(3) is 180
    // seconds back. A second call overwrites the file and so replaces the earlier lock.
    void lock(int minutesAgo) {
        QFile f(AppEnv::nativePath(AppFolder() + u"eachsenderlock"_qs));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QDateTime stamp = Clock::now().addSecs(-60 * minutesAgo);
        f.write((stamp.toString(u"yyyy/MM/dd hh:mm:ss"_qs) + u"\r\nstaff02\r\n"_qs).toLatin1());
    }
    CallerStub caller{u"fCustMast"_qs};
};

TEST_F(CustSrchMailPage, ALiveOneByOneSenderLockDisablesTheRun) {
    fCustSrch* w = open(&caller);
    EXPECT_TRUE(w->ctl(u"pbAllSend"_qs)->isEnabled());
    lock(3);
    // The window notices the file without being told, so the event loop has to run before the
    // controls are looked at.
    QTest::qWait(150);
    EXPECT_FALSE(w->ctl(u"pbAllSend"_qs)->isEnabled());
    EXPECT_FALSE(w->ctl(u"txtMailSendMax"_qs)->isEnabled());
    QString title, message;
    EXPECT_TRUE(w->SenderBusy(&title, &message));
    EXPECT_EQ(title, u"一通送信"_qs);
    EXPECT_TRUE(message.startsWith(u"「staff02」のユーザーが一通送信アプリを利用中です。"_qs)) << message.toStdString();
    // Three minutes counted as live and six does not, so the age limit lies between them.
    lock(6);
    QTest::qWait(150);
    EXPECT_TRUE(w->ctl(u"pbAllSend"_qs)->isEnabled()) << "a stale lock does not count";
    EXPECT_FALSE(w->SenderBusy(nullptr, nullptr));
}

TEST_F(CustSrchMailPage, TheBatchSizeStaysWithinOneToThreeHundred) {
    fCustSrch* w = open(&caller);
    auto* box = w->ctl<VbTextBox>(u"txtMailSendMax"_qs);
    box->setText(u"250"_qs);
    w->txtMailSendMax_Check();
    EXPECT_TRUE(boxes.isEmpty());
    for (const char16_t* bad : {u"0", u"301", u""}) {
        boxes.clear();
        // A refused value is replaced by 250, the last accepted one, so each round starts from 250
        // again.
        box->setText(QString::fromUtf16(bad));
        w->txtMailSendMax_Check();
        EXPECT_EQ(boxes, QStringList{u"1～300の範囲内で設定してください|入力桁エラー"_qs});
        EXPECT_EQ(box->text(), u"250"_qs);
    }
}

} // namespace
