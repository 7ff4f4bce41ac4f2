// The customer sheet from the register's print button as a user prints it offscreen:
// what the sheet window is handed (the stored row, the wishes with a condition) and
// where it opens.
#include "RegisterWindowFixture.h"

#include <QPushButton>
#include <QTimer>

#include "core/config/WindowPlacement.h"
#include "customer/sheet/fCustPrint.h"
#include "ui/Twips.h"

namespace {

// What the sheet window was handed and where it stood.
struct Shown {
    cCustInfo info;
    CustHopeList hopes;
    QString mode;
    int walkMode = -1;
    QRect geometry;
    QString title;
    QString text;
};

class CustPrint : public RegisterWindowFixture {
protected:
    void SetUp() override {
        RegisterWindowFixture::SetUp();
        WindowStateTable[38] = {};
        addCustomer(5, u"山田太郎"_qs);
        addCustomer(7, u"青木花子"_qs);
        db.execute(u"UPDATE 顧客マスタ SET 顧客種別=2, 年齢=35, 人員=3, 即入居=0, 入居年月='2016/07/31', 早期入居='可', "
                   "早期可能日='30日', 接客履歴=?, 成約物件番号=0, Email=' a@x.jp ', TEL=' 03-1111 ', 相場可=-1 "
                   "WHERE 顧客番号=5"_qs,
                   {u"26/06/01 10:00 来店\r\n26/06/02 11:00 電話\r\n"_qs});
        db.execute(u"UPDATE 顧客マスタ SET 顧客種別=4, 年齢=0, 人員=0, 即入居=-1, 入居年月='2016/07/10', 早期可能日='30日', "
                   "接客履歴='来店', 成約物件番号=1234 WHERE 顧客番号=7"_qs);
        // Wish 2: a rent; wish 5: a walk only.
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (5,2,0,50000)"_qs);
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,徒歩max) VALUES (5,5,10)"_qs);
    }
    void TearDown() override {
        WindowStateTable[38] = {};
        RegisterWindowFixture::TearDown();
    }
    // Presses pbPrint; the sheet window, when it opens, is recorded, handed to act and closed.
    std::optional<Shown> print(fCustMast* w, const std::function<void(fCustPrint&)>& act = {}) {
        std::optional<Shown> shown;
        auto* poll = new QTimer(w);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&shown, act, poll] {
            auto* p = qobject_cast<fCustPrint*>(QApplication::activeModalWidget());
            if (p == nullptr)
                return;
            poll->stop();
            shown = Shown{*p->CustItem(), p->HopeItems(), p->SoftMode(), p->WalkMode(), QRect(p->pos(), p->size()), p->windowTitle(), p->sheetText()};
            if (act)
                act(*p);
            p->close();
        });
        poll->start();
        w->ctl<QPushButton>(u"pbPrint"_qs)->click();
        delete poll;
        return shown;
    }
};

TEST_F(CustPrint, TheSheetGetsTheStoredRowAndTheWishesWithACondition) {
    fCustMast* w = openOn(u"5"_qs);
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"未登録の変更"_qs);
    const std::optional<Shown> s = print(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(s->title, u"顧客情報印字"_qs);
    EXPECT_EQ(s->mode, u"C"_qs);
    EXPECT_EQ(s->walkMode, 0);
    const cCustInfo& c = s->info;
    EXPECT_EQ(c.CustNo, u"5"_qs);
    EXPECT_EQ(c.CustName, u"山田太郎"_qs);
    EXPECT_EQ(c.CustKind, u"客止"_qs);
    EXPECT_EQ(c.CustAge, u"35歳"_qs);
    EXPECT_EQ(c.CustCount, u"3人"_qs);
    EXPECT_EQ(c.CustMoveSeason, u"2016年07月下旬"_qs);
    EXPECT_EQ(c.CustMoveEarly, u"可　30日"_qs);
    EXPECT_EQ(c.ServiceRecord, u"26/06/01 10:00 来店\r\n26/06/02 11:00 電話"_qs);
    EXPECT_EQ(c.SeiyakuSend, QString());
    EXPECT_EQ(c.CustEmail, u"a@x.jp"_qs);
    EXPECT_EQ(c.CustTel, u" 03-1111 "_qs);
    EXPECT_EQ(c.Market, u"可"_qs);
    EXPECT_EQ(c.SaveDay, u"16/06/01"_qs);
    EXPECT_EQ(c.EditDay, u"2016/06/01 09:00:00"_qs);
    ASSERT_EQ(s->hopes.size(), 2u);
    EXPECT_EQ(s->hopes[0].HopeNo, u"2"_qs);
    EXPECT_EQ(s->hopes[0].Pay, u"50,000円～ "_qs);
    EXPECT_EQ(s->hopes[0].HopeSyuIndex, 0);
    EXPECT_EQ(s->hopes[1].HopeNo, u"5"_qs);
    EXPECT_EQ(s->hopes[1].Walk, u"10分以下"_qs);
    EXPECT_TRUE(s->text.contains(u"氏名：山田太郎\n"_qs));
    EXPECT_TRUE(s->text.contains(u"第5希望\n"_qs));
    EXPECT_TRUE(s->text.contains(u"徒歩：10分以下"_qs));
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(CustPrint, OtherValuesAndACustomerWithoutWishes) {
    fCustMast* w = openOn(u"7"_qs);
    const std::optional<Shown> s = print(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->info.CustKind, QString());
    EXPECT_EQ(s->info.CustAge, QString());
    EXPECT_EQ(s->info.CustCount, QString());
    EXPECT_EQ(s->info.CustMoveSeason, u"即入居"_qs);
    EXPECT_EQ(s->info.CustMoveEarly, u"30日"_qs);
    EXPECT_EQ(s->info.ServiceRecord, u"来店"_qs);
    EXPECT_EQ(s->info.SeiyakuSend, u"1234"_qs);
    ASSERT_EQ(s->hopes.size(), 1u);
    EXPECT_EQ(s->hopes[0], cCustHope{});
    EXPECT_FALSE(s->text.contains(u"希望\n"_qs));
}

TEST_F(CustPrint, AWalkOnlyWishIsLeftOutInWalkMode1) {
    ConfigSetting.WalkMode = 1;
    fCustMast* w = openOn(u"5"_qs);
    const std::optional<Shown> s = print(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->walkMode, 1);
    ASSERT_EQ(s->hopes.size(), 1u);
    EXPECT_EQ(s->hopes[0].HopeNo, u"2"_qs);
    EXPECT_TRUE(s->text.contains(u"賃料：50,000円～ "_qs));
    EXPECT_FALSE(s->text.contains(u"徒歩："_qs));
}

TEST_F(CustPrint, TheSheetWindowReopensWhereItWasLeft) {
    fCustMast* w = openOn(u"5"_qs);
    std::optional<Shown> s = print(w, [](fCustPrint& p) {
        p.move(40, 30);
        p.resize(1100, 760);
    });
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->geometry.topLeft(), QPoint(0, 0));
    EXPECT_EQ(s->geometry.size(), QSize(1000, 700));
    const WindowPlacement& p = WindowStateTable[38];
    EXPECT_EQ(QList<int>({p.Left, p.Top, p.Width, p.Height, p.State}),
              QList<int>({40 * TwipsPerPixel, 30 * TwipsPerPixel, 1100 * TwipsPerPixel, 760 * TwipsPerPixel, 0}));

    s = print(w, [](fCustPrint& p) { p.setWindowState(Qt::WindowMaximized); });
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->geometry, QRect(40, 30, 1100, 760));
    EXPECT_EQ(WindowStateTable[38].State, 2);
    EXPECT_EQ(WindowStateTable[38].Width, 1100 * TwipsPerPixel);
}

TEST_F(CustPrint, NothingToPrintWithoutAStoredCustomer) {
    fCustMast* w = openFromMenu();
    EXPECT_FALSE(print(w).has_value());
    EXPECT_EQ(boxes, QStringList{u"顧客情報が設定されていません。|顧客情報未設定"_qs});

    boxes.clear();
    w->close();
    QApplication::processEvents();
    w = openOn(u"5"_qs);
    db.execute(u"DELETE FROM 顧客マスタ WHERE 顧客番号=5"_qs);
    EXPECT_FALSE(print(w).has_value());
    EXPECT_EQ(boxes, QStringList{u"ErrNo：3021\r\nErrDescription：カレント レコードがありません。|顧客印字エラー"_qs});
}

} // namespace
