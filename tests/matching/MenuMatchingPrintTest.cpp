// The filter, the list print and the guide sheet as a user reaches them: the main menu's
// 顧客カルテ, a stored customer, マッチング, then the matching window's own commands
// (the report window's inputs caught by its spy).
#include <QPushButton>
#include <QRadioButton>

#include "customer_register/RegisterWindowFixture.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbCheckBox.h"
#include "print/report/fEstRept.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Walks one user path through the actual windows; each step needs what the one before it left on
// screen.
class MenuMatchingPrint : public RegisterWindowFixture {
protected:
    void TearDown() override {
        // Matching windows still alive, after a failed assertion for example, go before the base
        // teardown; the null test skips one that is already gone.
        for (const auto& m : TestWindows::topLevel<fCustMatch>())
            if (m)
                delete m.data();
        // The hook outlives the test while its lambda refers to the test's local call list, so it
        // has to be emptied here.
        fEstRept::setOpenHook({});
        RegisterWindowFixture::TearDown();
    }
    // The number is typed and confirmed with Return, so the box's own key handling loads the
    // customer; addCustomer must have stored that number before.
    fCustMast* openOn(const QString& no) {
        fCustMast* w = openFromMenu();
        w->ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->click();
        auto* box = w->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        QTest::keyClicks(box, no);
        QTest::keyClick(box, Qt::Key_Return);
        return w;
    }
    void addProperty(qint64 no, double rent, int publish, const QString& pictures) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料,公開オプション,画像有無コード) "
                                  "VALUES (?,?,?,0,0,?,?,?)"),
                   {no, QStringLiteral("A-") + QString::number(no), QStringLiteral("物件") + QString::number(no), rent,
                    publish, pictures});
    }
};

TEST_F(MenuMatchingPrint, FromTheCustomerRegisterFilterPrintAndGuideSheet) {
    addCustomer(7, QStringLiteral("山田"));
    // 29 zeros with the one at index 3 turned to 1 give 0001 and 25 more zeros: the fourth digit,
    // which check item 4 asks for below. 102 has no such digit and a publish option of 0.
    addProperty(101, 50000, 2, QString(29, u'0').replace(3, 1, u'1'));
    addProperty(102, 80000, 0, QString(29, u'0'));
    // The comma lists run in parallel: 物件番号 is headed No, 5 wide and centred; 物件名 is 20 wide and
    // left-aligned.
    db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,設定項目幅,設定項目位置) "
                              "VALUES (2,3,False,1,'標準','物件番号,物件名','No,物件名','5,20','中央寄せ,左寄せ')"));
    QList<ReportCall> calls;
    fEstRept::setOpenHook([&calls](const ReportCall& c) { calls << c; });

    fCustMast* reg = openOn(QStringLiteral("7"));
    reg->hopeTabs()->setCurrentIndex(1);
    // Both rents, 50000 and 80000, pass with 4 here; two matches and the heading row make the 3
    // rows expected below.
    reg->ctl<VbTextBox>(QStringLiteral("txtKakaku1"))->setText(QStringLiteral("4"));
    reg->ctl<QPushButton>(QStringLiteral("pbMatch"))->click();
    const auto windows = TestWindows::topLevel<fCustMatch>();
    ASSERT_EQ(windows.size(), 1) << boxes.join(u' ').toStdString();
    fCustMatch* w = windows[0];
    FlexGrid* m = w->matchList();
    ASSERT_EQ(m->Rows(), 3);

    // 会員公開のみ with 図面 ticked keeps 101
    w->findChild<QPushButton*>(QStringLiteral("pbAppearChange"))->click();
    w->filterPictureKinds()->CheckItems()->Item(4)->setValue(true);
    w->findChild<QRadioButton*>(QStringLiteral("opHpUp(3)"))->setChecked(true);
    w->findChild<QPushButton*>(QStringLiteral("pbChangeClose"))->click();
    // Filtering hides a row and keeps it in the grid, so FindRow still finds 102 here and when it
    // is marked later.
    EXPECT_FALSE(m->RowHidden(m->FindRow(QStringLiteral("101"), 1, m->ColIndex(QStringLiteral("No")))));
    EXPECT_TRUE(m->RowHidden(m->FindRow(QStringLiteral("102"), 1, m->ColIndex(QStringLiteral("No")))));

    w->findChild<QPushButton*>(QStringLiteral("pbPrint"))->click();
    w->findChild<QPushButton*>(QStringLiteral("pbPrintSetEnd"))->click();
    ASSERT_EQ(calls.size(), 1) << boxes.join(u' ').toStdString();
    EXPECT_EQ(calls[0].Numbers, QList<qint64>{101});
    EXPECT_EQ(calls[0].ReportTitle, QStringLiteral("山田様向け物件一覧"));

    // the list print leaves the hidden row out; the guide sheet holds every marked row
    w->ToggleMatchMark(m->FindRow(QStringLiteral("101"), 1, m->ColIndex(QStringLiteral("No"))));
    w->ToggleMatchMark(m->FindRow(QStringLiteral("102"), 1, m->ColIndex(QStringLiteral("No"))));
    w->findChild<QPushButton*>(QStringLiteral("pbPreview"))->click();
    ASSERT_EQ(calls.size(), 2) << boxes.join(u' ').toStdString();
    EXPECT_EQ(calls[1].ReportType, 5);
    EXPECT_EQ(calls[1].CustNo, 7);
    EXPECT_EQ(calls[1].Numbers, (QList<qint64>{101, 102}));
    EXPECT_EQ(calls[1].GuideDate, QStringLiteral("2026/6/14"));
    EXPECT_EQ(calls[1].GuideTime, QStringLiteral("10:00"));

    w->close();
    // The register launched the matching window and must still be on screen after that closes.
    EXPECT_TRUE(reg->isVisible());
}

} // namespace
