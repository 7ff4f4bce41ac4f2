// Several PCs saving over one data folder at the same moment: four processes save customers
// with ten wishes through the customer register and properties through the property
// register, all at once. Every save waits for the others' write locks and succeeds; no number
// is shared. A lock held longer than the wait gives the locked message, keeps the window's
// inputs, and the next save succeeds.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Transaction.h"
#include "property_record/RecordFixture.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "support/IntegrityCheck.h"
#include "support/ProcessRace.h"
#include "support/TopLevelWindows.h"

namespace {

constexpr int kCustomers = 200;
constexpr int kProperties = 50;
constexpr int kWishes = 10;
const QString kWorkerVariable = QStringLiteral("SAVE_CONTENTION_WORKER");
const QString kHolderVariable = QStringLiteral("SAVE_CONTENTION_HOLDER");

// The customer register as the main menu opens it, on a new record.
fCustMast* openCustomerRegister(fMainMnu& menu) {
    FeatureWindows::registerAll();
    menu.show();
    menu.ButtonClick(u"pbCustMast"_qs);
    return fCustMast::sharedInstance(false);
}

// A new customer with ten wishes (rent 1..10 万円), registered with the register's button.
void enterCustomer(fCustMast* w, const QString& name) {
    w->ctl<QToolButton>(u"ssRibon"_qs, 0)->click();
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(name);
    QTabBar* tabs = w->hopeTabs();
    for (int i = 0; i < kWishes; ++i) {
        tabs->setCurrentIndex(i);
        w->ctl<VbTextBox>(u"txtKakaku1"_qs)->setText(QString::number(i + 1));
    }
    tabs->setCurrentIndex(0);
}

void registerCustomer(fCustMast* w) { w->ctl<QPushButton>(u"pbToroku"_qs)->click(); }

void closeCustomerRegisters() {
    for (const QPointer<fCustMast>& c : TestWindows::topLevel<fCustMast>())
        if (c) {
            c->pCallFormhWnd = 1;
            delete c.data();
        }
    QApplication::processEvents();
}

} // namespace

TEST_F(RecordTest, FourPCsSavingAtOnceAllWaitAndNoneFails) {
    mShellKt::CloseObjects(db);
    QStringList outputs;
    for (int i = 1; i <= 4; ++i)
        outputs << folder.path(QStringLiteral("saver%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("SaveContentionWorker.*"));
    QStringList lines;
    for (int i = 0; i < outputs.size(); ++i) {
        ASSERT_TRUE(workers[i]->waitForFinished(600000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "worker " << i + 1 << " did not finish";
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty())
                lines << QString::fromUtf8(line);
    }
    EXPECT_EQ(lines.size(), 4 * (kCustomers + kProperties));
    for (const QString& line : std::as_const(lines))
        EXPECT_TRUE(line.endsWith(u"|saved"_qs)) << line.toStdString();

    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客マスタ WHERE 氏名 LIKE '並行*'"_qs), QString::number(4 * kCustomers));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客希望管理 INNER JOIN 顧客マスタ ON 顧客希望管理.顧客番号=顧客マスタ.顧客番号 "
                  "WHERE 氏名 LIKE '並行*'"_qs),
              QString::number(4 * kCustomers * kWishes));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号<>501"_qs), QString::number(4 * kProperties));
    EXPECT_EQ(one(u"SELECT 物件番号 FROM 共通定義マスタ"_qs), QString::number(120 + 4 * kProperties));
    EXPECT_EQ(integrityOf(db), u"ok"_qs);
}

// Runs only as a worker of the test above: saves kCustomers new customers and kProperties new
// properties (copies of property 501), alternating, and writes "<what>|saved" or
// "<what>|<first message>" per save.
TEST(SaveContentionWorker, Saves) {
    const QString out = qEnvironmentVariable("SAVE_CONTENTION_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const QString worker = QFileInfo(out).baseName();
    RecordStore store;
    setStoreContext(&store);
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
    QStringList boxes;
    MsgBox::setHandler([&boxes](const MsgBox::Request& r) {
        boxes << r.prompt;
        return MsgBox::vbOK;
    });
    {
        fMainMnu menu;
        fCustMast* customers = openCustomerRegister(menu);
        ASSERT_NE(customers, nullptr);
        auto* properties = new fEstMastEx;
        ASSERT_GT(properties->ShowSingle(501, false, nullptr), 0);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        ProcessRace::waitForStart(out);
        QFile f(out + QStringLiteral(".part"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const auto outcome = [&](const QString& what, bool ok) {
            const QString result = boxes.isEmpty() && ok ? QStringLiteral("saved")
                                                         : boxes.value(0, QStringLiteral("failed")).left(60).replace(u'\n', u' ');
            f.write((what + u'|' + result + u'\n').toUtf8());
            boxes.clear();
        };
        for (int i = 0; i < kCustomers; ++i) {
            const QString name = QStringLiteral("並行%1-%2").arg(worker).arg(i);
            enterCustomer(customers, name);
            registerCustomer(customers);
            outcome(name, customers->intEditMode == 1);
            if (i % (kCustomers / kProperties) == 0) {
                properties->RegisterState = 1;
                outcome(QStringLiteral("物件%1-%2").arg(worker).arg(i), properties->BukkenTouroku());
            }
        }
        f.close();
        delete properties;
        closeCustomerRegisters();
    }
    MsgBox::setHandler({});
    Clock::setFixed({});
    setStoreContext(nullptr);
    QFile::rename(out + QStringLiteral(".part"), out);
}

TEST_F(RecordTest, ALockHeldPastTheWaitGivesTheLockedMessageAndTheNextSaveSucceeds) {
    const QString ready = folder.path(QStringLiteral("holder.ready"));
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Q5TAV_FOLDER"), folder.folder());
    env.insert(kHolderVariable, ready);
    holder.setProcessEnvironment(env);
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SaveContentionHolder.*")});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(ready) && waited.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(ready)) << holder.readAll().toStdString();

    fMainMnu menu;
    fCustMast* w = openCustomerRegister(menu);
    ASSERT_NE(w, nullptr);
    enterCustomer(w, u"待機花子"_qs);
    boxes.clear();
    registerCustomer(w);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"更新できません。ロックされています。"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"待機花子"_qs) << "the inputs stay";
    EXPECT_EQ(w->intEditMode, 0);

    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAll().toStdString();
    boxes.clear();
    registerCustomer(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客希望管理 INNER JOIN 顧客マスタ ON 顧客希望管理.顧客番号=顧客マスタ.顧客番号 "
                  "WHERE 氏名='待機花子'"_qs),
              QString::number(kWishes));
    closeCustomerRegisters();
}

// Runs only as the lock holder of the test above: holds the main database's write lock for
// eight seconds (longer than the wait of a save), then lets go.
TEST(SaveContentionHolder, HoldsTheWriteLock) {
    const QString ready = qEnvironmentVariable("SAVE_CONTENTION_HOLDER");
    if (ready.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    {
        ldb::Transaction tx(db);
        QFile f(ready);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        QThread::sleep(8);
    }
    mShellKt::CloseObjects(db);
}
