// The parking tax settings opened from the data maintenance window with the bulk
// recalculation of the parking properties' move-in cost.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "platform/controls/VbTextBox.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/fDBDel.h"
#include "platform/db/DataSource.h"
#include "datamaint/tax/ParkingCostRecalc.h"
#include "datamaint/tax/fZeikinSet.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "datamaint/MaintSupport.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the parking cost recalculation on a temporary database, first by direct calls to
// RecalcParkingCosts and then through the buttons of fZeikinSet. SetUp fixes the settings, the
// clock and the user, on which the expected figures and stamps rest, and installs a message
// handler that collects each prompt in boxes and answers OK. A test inserts its rows with parking,
// runs the change and reads the outcome with cost or queryRows. Settings, clock, store context and
// handler are shared by the whole process, so TearDown has to put them back for the tests that
// follow.
class ParkingTaxTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = ConfigSetting;
        AppEnv::setUserName(u"ta-ro"_s);
        setStoreContext(&store);
        // A rewritten row carries this moment as its 編集日, against the 2026/01/01 that parking
        // inserts, so the two dates tell written rows from untouched ones.
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return MsgBox::vbOK;
        });
        // With these settings and a rent of 10000 without tax, a month of key money counts 10800
        // and a month of deposit 10000. Another value here shifts the expected figures of the
        // tests below.
        ConfigSetting.ExciseTax = u"1.08"_s;
        ConfigSetting.Brokerage = 100;
        ConfigSetting.KouzyoMode = 1;
        ConfigSetting.SyohiyouMode = 0;
        ConfigSetting.intZeikomi_Reikin = 1;
        ConfigSetting.intZeikomi_Sikikin = 0;
        ConfigSetting.intZeinasi_Reikin = 1;
        ConfigSetting.intZeinasi_Sikikin = 0;
    }
    void TearDown() override {
        // Windows go first, while the database, the store and the handler they may still use are
        // in place.
        TestWindows::deleteOwnerless();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        setStoreContext(nullptr);
        ConfigSetting = saved;
        AppEnv::setUserName(QString());
    }
    // A parking property: number, table, tax-included rent, rent, and fee columns.
    void parking(int no, bool taxIncluded, double rent, const QString& columns = {}, const QVariantList& values = {},
                 const QString& table = u"T_取扱物件"_s) {
        QVariantList all{no, taxIncluded, rent};
        all << values;
        // The cost starts at -1. The calculation stops at 0 even when the adjustment exceeds the
        // total, so a -1 read back means that the row was not written.
        QString marks = u"?, 2, 0, ?, ?, -1, '2026/01/01 00:00:00', False"_s;
        for (int i = 0; i < values.size(); ++i)
            marks += u", ?"_s;
        db.execute(u"INSERT INTO "_s + table + u" (物件番号, 種別, 物件分類, 消費税, 賃料, 入居費用, 編集日, 物件情報更新"_s
                       + (columns.isEmpty() ? QString() : u", "_s + columns) + u") VALUES ("_s + marks + u')',
                   all);
    }
    static void clickChange(fZeikinSet* z) {
        answerPassword(z);
        QTest::mouseClick(z->findChild<QPushButton*>(u"pbChange"_s), Qt::LeftButton);
    }
    QString cost(int no, const QString& table = u"T_取扱物件"_s) {
        return queryRows(db, u"SELECT 入居費用 FROM "_s + table + u" WHERE 物件番号="_s + QString::number(no)).value(0);
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the database
    // object.
    TempAppFolder folder;
    RightsStore store;
    ConfigSettingType saved;
    ldb::Database db;
    QStringList boxes;
};

// A rent stored with tax is divided to reach the deposit: 10000 + 10000 + 10000 / 1.08 = 29259.26,
// stored as 29259. Brokerage carries tax: 50 per cent of 10000 is 5000, with tax 5400, and the
// total is 15400. Half a yen goes to the even neighbour, so 12345.5 gives 12346 but 12344.5 gives
// 12344.
TEST_F(ParkingTaxTest, TheRecalculationGivesTheRegistersFigures) {
    // The unit decides what a number means: 1 ヶ月 is one rent, 50 ％ half a rent, 2 万円 is 20000 yen.
    // The second case spells the deposit's unit ヵ月, which must count like ヶ月.
    struct Case {
        const char* what;
        bool taxIncluded;
        double rent;
        QString columns;
        QVariantList values;
        const char* expected;
    } cases[] = {
        {"key money on the rent with tax, deposit without", false, 10000, u"礼金, 礼金単位, 敷金, 敷金単位"_s,
         {1, u"ヶ月"_s, 1, u"ヶ月"_s}, "30800"},
        {"a rent stored with tax", true, 10000, u"礼金, 礼金単位, 敷金, 敷金単位"_s, {1, u"ヶ月"_s, 1, u"ヵ月"_s}, "29259"},
        {"brokerage of a month", false, 10000, u"仲介手数料, 仲介手数料単位"_s, {1, u"ヶ月"_s}, "20800"},
        {"brokerage in per cent", false, 10000, u"仲介手数料, 仲介手数料単位"_s, {50, u"％"_s}, "15400"},
        {"an adjustment above the total", false, 10000, u"調整費用, 調整費用単位"_s, {2, u"万円"_s}, "0"},
        {"an adjustment", false, 10000, u"調整費用, 調整費用単位"_s, {1000, u"円"_s}, "9000"},
        {"a negative adjustment counts nothing", false, 10000, u"調整費用, 調整費用単位"_s, {-3000, u"円"_s}, "10000"},
        {"half a yen", false, 12345.5, QString(), {}, "12346"},
        {"half a yen below an even figure", false, 12344.5, QString(), {}, "12344"},
    };
    int no = 1;
    for (const Case& c : cases)
        parking(no++, c.taxIncluded, c.rent, c.columns, c.values);
    const auto out = ParkingCostRecalc::RecalcParkingCosts(db, {true, true}, nullptr);
    EXPECT_EQ(out.rows, int(std::size(cases)));
    no = 1;
    for (const Case& c : cases)
        EXPECT_EQ(cost(no++), QString::fromLatin1(c.expected)) << c.what;
}

// The first flag picks rents stored with tax, the second those without. With {false, true} row 2
// is passed over, rows 1 and 3 are examined, and row 3 alone differs from its new cost.
TEST_F(ParkingTaxTest, OnlyChangedRowsOfTheChosenTaxAreWritten) {
    parking(1, false, 10000);
    parking(2, true, 20000);
    parking(3, false, 30000, {}, {}, u"T_不要物件"_s);
    // 10000 is already the right cost of row 1, so the row counts in rows but not in changed and
    // keeps its old edit date.
    db.execute(u"UPDATE T_取扱物件 SET 入居費用=10000 WHERE 物件番号=1"_s);
    const auto out = ParkingCostRecalc::RecalcParkingCosts(db, {false, true}, nullptr);
    EXPECT_EQ(out.rows, 2);
    EXPECT_EQ(out.changed, 1);
    EXPECT_EQ(queryRows(db, u"SELECT 物件番号, 入居費用, 編集日, 物件情報更新 FROM T_取扱物件 ORDER BY 物件番号"_s),
              (QStringList{u"1|10000|2026/01/01 00:00:00|0"_s, u"2|-1|2026/01/01 00:00:00|0"_s}));
    EXPECT_EQ(queryRows(db, u"SELECT 入居費用, 編集日, 物件情報更新 FROM T_不要物件"_s),
              QStringList{u"30000|2026/06/14 10:00:00|-1"_s});
}

// A changed cost marks a building as changed too, but just one of them. With links to 3 and 7 it
// is 3, so code that took the last link read would fail here.
TEST_F(ParkingTaxTest, APropertyOfSeveralBuildingsMarksTheLowestBuildingNumber) {
    parking(1, false, 10000);
    for (int building : {3, 7})
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (?, 0)"_s, {building});
    for (int building : {3, 7})  // the higher one read last
        db.execute(u"INSERT INTO 棟物件 (物件番号, 棟番号) VALUES (1, ?)"_s, {building});
    ParkingCostRecalc::RecalcParkingCosts(db, {true, true}, nullptr);
    EXPECT_EQ(queryRows(db, u"SELECT 棟番号, 棟情報更新 FROM 棟マスタ ORDER BY 棟番号"_s), (QStringList{u"3|1"_s, u"7|0"_s}));
}

// The run is all or nothing: whatever was written for rows 1 and 2 is undone when row 3 fails.
TEST_F(ParkingTaxTest, AFailureOnTheWayLeavesEveryRowAsItWas) {
    for (int no = 1; no <= 3; ++no)
        parking(no, false, 10000 * no);
    failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"NEW.物件番号=3"_s);
    EXPECT_THROW(ParkingCostRecalc::RecalcParkingCosts(db, {true, true}, nullptr), AppError);
    // Left in place, the forced failure could throw again and hide whether the unreadable tax rate
    // raises the AppError below.
    clearForcedFailures(db);
    EXPECT_EQ(queryRows(db, u"SELECT 入居費用 FROM T_取扱物件 ORDER BY 物件番号"_s), (QStringList{u"-1"_s, u"-1"_s, u"-1"_s}));
    ConfigSetting.ExciseTax = u"abc"_s;
    EXPECT_THROW(ParkingCostRecalc::RecalcParkingCosts(db, {true, true}, nullptr), AppError);
}

// The divisor is the count over 32767, rounded up and at least 1, which keeps the scaled count
// within a signed 16-bit range: 65534 still fits with 2, while 70000 needs 3, as 70000 / 2 would
// be 35000.
TEST_F(ParkingTaxTest, TheProgressScaleFitsTheBar) {
    const std::pair<qint64, int> cases[] = {{0, 1}, {32767, 1}, {32768, 2}, {65534, 2}, {70000, 3}};
    for (const auto& [count, divisor] : cases)
        EXPECT_EQ(ProgressDivisor(count), divisor) << count;
    EXPECT_EQ(70000 / ProgressDivisor(70000), 23333);
}

// The settings window takes the place of the maintenance window: fDBDel is hidden and its
// recordset closed until pbClose brings both back. In between, the change is turned down twice,
// without a choice and with an unsaved setting, before it runs.
TEST_F(ParkingTaxTest, FromTheDataMaintenanceWindowTheBulkChangeRunsAndTheWindowComesBack) {
    FeatureWindows::registerAll();
    parking(1, false, 10000, u"礼金, 礼金単位"_s, {1, u"ヶ月"_s});
    fDBDel* m = fDBDel::Open(nullptr, 0);
    m->show();
    auto* data = m->findChild<ldb::DataSource*>(u"Data1"_s);
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->recordset().isOpen());
    QTest::mouseClick(m->findChild<QPushButton*>(u"pbZeikinSet"_s), Qt::LeftButton);
    const auto open = TestWindows::topLevel<fZeikinSet>();
    ASSERT_EQ(open.size(), 1);
    fZeikinSet* z = open[0];
    EXPECT_FALSE(m->isVisible());
    EXPECT_FALSE(data->recordset().isOpen());  // the list's data is closed meanwhile
    EXPECT_EQ(z->windowTitle(), u"駐車場消費税設定・一括変更"_s);
    EXPECT_TRUE(z->findChild<QWidget*>(u"frmChange"_s)->isVisible());
    // 8430 twips wide with the frame, the bulk change at the right of the settings.
    QTest::qWaitForWindowExposed(z);
    // At 15 twips to the pixel this is 562 pixels. The frame is part of the width, so the window
    // has to be exposed before it is measured.
    EXPECT_EQ(z->frameGeometry().width(), 8430 / 15);
    EXPECT_GE(z->findChild<QWidget*>(u"frmChange"_s)->x(),
              z->findChild<QWidget*>(u"Frame1"_s)->geometry().right());
    EXPECT_FALSE(z->findChild<QCheckBox*>(u"chkNyukyoUpdate"_s)->isVisible());

    // Nothing chosen: the box says so.
    clickChange(z);
    EXPECT_EQ(boxes.value(0), u"変更行う賃料消費税を選択してください"_s);
    // A changed, unsaved setting: save first.
    boxes.clear();
    z->findChild<QCheckBox*>(u"chkZeikin(1)"_s)->setChecked(true);
    z->findChild<VbComboBox*>(u"cmbZeikin(5)"_s)->setListIndex(0);
    clickChange(z);
    EXPECT_EQ(boxes.value(0), u"設定が変更されています。保存ボタンをクリックして設定を保存してください。"_s);
    EXPECT_EQ(cost(1), u"-1"_s);
    // Saved (the window stays open in this mode), then the run.
    boxes.clear();
    QTest::mouseClick(z->findChild<QPushButton*>(u"pbSave"_s), Qt::LeftButton);
    EXPECT_TRUE(z->isVisible());
    clickChange(z);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // 10000 of rent plus 10000 of key money. The setting before the save would have given 10000 +
    // 10800 = 20800.
    EXPECT_EQ(cost(1), u"20000"_s);  // key money now on the tax-free rent
    EXPECT_FALSE(z->findChild<QCheckBox*>(u"chkZeikin(1)"_s)->isChecked());

    QTest::mouseClick(z->findChild<QPushButton*>(u"pbClose"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->isEnabled());
    EXPECT_TRUE(data->recordset().isOpen());
}

TEST_F(ParkingTaxTest, EscClosesNothingTheCloseButtonAsksAndTheMaintenanceWindowComesBack) {
    FeatureWindows::registerAll();
    fDBDel* m = fDBDel::Open(nullptr, 0);
    m->show();
    QTest::mouseClick(m->findChild<QPushButton*>(u"pbZeikinSet"_s), Qt::LeftButton);
    const auto open = TestWindows::topLevel<fZeikinSet>();
    ASSERT_EQ(open.size(), 1);
    // A QPointer turns null when its window is deleted, so the check after closing can accept a
    // deleted window as well as a hidden one.
    QPointer<fZeikinSet> z = open[0].data();
    // A changed setting: Esc asks first; Cancel keeps the window.
    z->findChild<VbComboBox*>(u"cmbZeikin(5)"_s)->setListIndex(0);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r.prompt;
        return MsgBox::vbCancel;
    });
    // Esc is no way out of the window: nothing is asked and the change stays.
    QTest::keyClick(z->findChild<VbComboBox*>(u"cmbZeikin(5)"_s), Qt::Key_Escape);
    QTest::keyClick(z.data(), Qt::Key_Escape);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(z->isVisible());
    EXPECT_EQ(z->findChild<VbComboBox*>(u"cmbZeikin(5)"_s)->listIndex(), 0);
    QTest::mouseClick(z->findChild<QPushButton*>(u"pbClose"_s), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"設定が変更されています。保存せずに終了しますか？"_s));
    EXPECT_TRUE(z->isVisible());
    EXPECT_FALSE(m->isVisible());
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r.prompt;
        return MsgBox::vbOK;
    });
    QTest::mouseClick(z->findChild<QPushButton*>(u"pbClose"_s), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(z.isNull() || !z->isVisible());
    EXPECT_TRUE(m->isVisible()) << "the maintenance window is back";
    EXPECT_TRUE(m->isEnabled());
}

TEST_F(ParkingTaxTest, WithoutTheRightTheBulkChangeIsRefused) {
    FeatureWindows::registerAll();
    parking(1, false, 10000);
    bool answer = false;
    fZeikinSet* z = fZeikinSet::SubLoad(answer, nullptr, 1, true);
    ASSERT_NE(z, nullptr);
    // The right is taken away after the window has opened, so the refusal has to come from a check
    // made at the click.
    store.allowed = false;
    z->findChild<QCheckBox*>(u"chkZeikin(0)"_s)->setChecked(true);
    QList<mLogData::Record> log;
    // The logging switch and the sink are global. The sink refers to the local list, so it is
    // removed before that list goes out of scope.
    const bool logging = mLogData::LoggingOn;
    mLogData::LoggingOn = true;
    mLogData::setSink([&](const mLogData::Record& r) { log << r; });
    QTest::mouseClick(z->findChild<QPushButton*>(u"pbChange"_s), Qt::LeftButton);
    QTest::mouseClick(z->findChild<QPushButton*>(u"pbChange"_s), Qt::LeftButton);
    mLogData::setSink({});
    mLogData::LoggingOn = logging;
    EXPECT_EQ(boxes.value(0), u"変更する権限がありません。"_s);
    EXPECT_EQ(cost(1), u"-1"_s);
    // Each refusal is a row, under the window's caption.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].action, u"一括変更"_s);
    EXPECT_EQ(log[1].func[0], u"駐車場消費税設定・一括変更"_s);
}

} // namespace
