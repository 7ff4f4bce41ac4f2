// Several PCs saving over one data folder at the same moment: four processes save customers
// with ten wishes through the customer register and properties through the property
// register, all at once. Every save waits for the others' write locks and succeeds; no number
// is shared. Eight processes saving back to back all get their turn. A lock held for
// seconds is waited for; held past the wait's bound, the user is asked to wait again or to
// stop, which keeps the window's inputs, and the next save succeeds; meanwhile the windows
// are served and the wait can be cancelled.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStatusBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QToolButton>

#include <iostream>

#include "customer/register/fCustMast.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Engine.h"
#include "platform/db/Transaction.h"
#include "property_record/RecordFixture.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "support/IntegrityCheck.h"
#include "support/ProcessRace.h"
#include "support/SlowShare.h"
#include "support/TopLevelWindows.h"
#include "support/WindowManagerRun.h"
#include "ui/LockWaitNotice.h"

namespace {

constexpr int kCustomers = 200;
constexpr int kProperties = 50;
constexpr int kWishes = 10;
const QString kWorkerVariable = QStringLiteral("SAVE_CONTENTION_WORKER");
const QString kHolderVariable = QStringLiteral("SAVE_CONTENTION_HOLDER");
const QString kLoopVariable = QStringLiteral("SAVE_LOOP_WORKER");
constexpr int kLoopWorkers = 8;
constexpr int kLoopSeconds = 30;
constexpr int kShareSyncMs = 5;  // a file server's flush, per sync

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

// Eight processes save customers back to back for kLoopSeconds over a data folder whose
// flushes take as long as a file server's (so a save holds the lock for a good part of
// its time): none of the saves fails and every process gets its turn. Runs as its own CTest entry (property_record_contention),
// which sets SAVE_CONTENTION_LOOPS.
TEST_F(RecordTest, EightPCsSavingBackToBackAllGetTheirTurnAndNoneFails) {
    if (qEnvironmentVariableIsEmpty("SAVE_CONTENTION_LOOPS"))
        GTEST_SKIP() << "run by the CTest entry property_record_contention";
    mShellKt::CloseObjects(db);
    QStringList outputs;
    for (int i = 1; i <= kLoopWorkers; ++i)
        outputs << folder.path(QStringLiteral("looper%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), kLoopVariable, outputs, QStringLiteral("SaveLoopWorker.*"));
    int total = 0;
    for (int i = 0; i < outputs.size(); ++i) {
        ASSERT_TRUE(workers[i]->waitForFinished(kLoopSeconds * 1000 + 240000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "worker " << i + 1 << " did not finish";
        int saved = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const QString text = QString::fromUtf8(line);
            EXPECT_TRUE(text.endsWith(u"|saved"_qs)) << text.toStdString();
            saved += text.endsWith(u"|saved"_qs) ? 1 : 0;
        }
        EXPECT_GT(saved, 0) << "worker " << i + 1 << " saved nothing";
        std::cout << "worker " << i + 1 << ": " << saved << " saves\n";
        total += saved;
    }
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客マスタ WHERE 氏名 LIKE '連続*'"_qs), QString::number(total));
    EXPECT_EQ(integrityOf(db), u"ok"_qs);
}

// Runs only as a worker of the test above: saves new customers one transaction each, back
// to back as an import does, for kLoopSeconds from the start signal; one line
// "<name>|saved" or "<name>|<error>" each.
TEST(SaveLoopWorker, Saves) {
    const QString out = qEnvironmentVariable("SAVE_LOOP_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const int worker = QFileInfo(out).baseName().mid(6).toInt();
    SlowShare::install(kShareSyncMs);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ProcessRace::waitForStart(out);
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QElapsedTimer running;
    running.start();
    for (int i = 0; running.elapsed() < kLoopSeconds * 1000; ++i) {
        const QString name = QStringLiteral("連続%1-%2").arg(worker).arg(i);
        QString result = QStringLiteral("saved");
        try {
            ldb::Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (?, ?)"), {worker * 1000000 + i, name});
            tx.commit();
        } catch (const AppError& e) {
            result = e.description().left(60);
        }
        f.write((name + u'|' + result + u'\n').toUtf8());
    }
    f.close();
    mShellKt::CloseObjects(db);
    QFile::rename(out + QStringLiteral(".part"), out);
}

namespace {

// A process holding the main database's write lock for holdMs or until release()
// (SaveContentionHolder).
struct LockHolder {
    LockHolder(const TempAppFolder& folder, int holdMs) : ready(folder.path(QStringLiteral("holder.ready"))) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), folder.folder());
        env.insert(kHolderVariable, ready);
        env.insert(QStringLiteral("SAVE_CONTENTION_HOLD_MS"), QString::number(holdMs));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SaveContentionHolder.*")});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(ready) && waited.elapsed() < 30000)
            QThread::msleep(20);
    }
    bool holds() const { return QFile::exists(ready); }
    // Tells it to let go and waits until it has ended; true when it ended well.
    bool release() {
        QFile go(ready + QStringLiteral(".release"));
        if (go.open(QIODevice::WriteOnly))
            go.close();
        if (process.state() != QProcess::NotRunning)
            process.waitForFinished(30000);
        return process.state() == QProcess::NotRunning && process.exitCode() == 0;
    }
    QString ready;
    QProcess process;
};

} // namespace

TEST_F(RecordTest, ALockHeldForSecondsIsWaitedForAndTheSaveSucceeds) {
    LockHolder holder(folder, 8000);  // longer than a statement's busy timeout
    ASSERT_TRUE(holder.holds()) << holder.process.readAll().toStdString();
    fMainMnu menu;
    fCustMast* w = openCustomerRegister(menu);
    ASSERT_NE(w, nullptr);
    enterCustomer(w, u"待機花子"_qs);
    boxes.clear();
    registerCustomer(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(w->intEditMode, 1);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客希望管理 INNER JOIN 顧客マスタ ON 顧客希望管理.顧客番号=顧客マスタ.顧客番号 "
                  "WHERE 氏名='待機花子'"_qs),
              QString::number(kWishes));
    EXPECT_TRUE(holder.release()) << holder.process.readAll().toStdString();
    closeCustomerRegisters();
}

TEST_F(RecordTest, ALockHeldPastTheWaitAsksToWaitAgainAndCancelKeepsTheInputs) {
    // A short busy timeout makes the wait's bound (twelve of them) 2.4 s.
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    ldb::Engine::instance().setBusyTimeout(200);
    const auto restore = qScopeGuard([&] { ldb::Engine::instance().setBusyTimeout(oldTimeout); });
    LockHolder holder(folder, 120000);
    ASSERT_TRUE(holder.holds()) << holder.process.readAll().toStdString();

    fMainMnu menu;
    fCustMast* w = openCustomerRegister(menu);
    ASSERT_NE(w, nullptr);
    enterCustomer(w, u"待機花子"_qs);
    QStringList notes;
    int asked = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        notes << w->findChild<QStatusBar*>()->currentMessage();
        if (r.prompt != LockWaitNotice::question())
            return int(MsgBox::vbOK);
        return ++asked == 1 ? int(MsgBox::vbRetry) : int(MsgBox::vbCancel);
    });
    boxes.clear();
    registerCustomer(w);
    ASSERT_EQ(boxes.size(), 3) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(boxes[0], LockWaitNotice::question());
    EXPECT_EQ(boxes[1], LockWaitNotice::question()) << "waited again";
    EXPECT_TRUE(boxes[2].contains(u"更新できません。ロックされています。"_qs)) << boxes[2].toStdString();
    EXPECT_EQ(notes[0], LockWaitNotice::note()) << "the status bar says why";
    EXPECT_EQ(notes[2], QString()) << "the note goes when the user stops";
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"待機花子"_qs) << "the inputs stay";
    EXPECT_EQ(w->intEditMode, 0);

    ASSERT_TRUE(holder.release()) << holder.process.readAll().toStdString();
    boxes.clear();
    registerCustomer(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客希望管理 INNER JOIN 顧客マスタ ON 顧客希望管理.顧客番号=顧客マスタ.顧客番号 "
                  "WHERE 氏名='待機花子'"_qs),
              QString::number(kWishes));
    closeCustomerRegisters();
}

// Between the wait's attempts nothing is held: the windows are served (the register is
// painted, its timers run) and the wait shows its box with キャンセル, which stops the save
// and keeps the inputs.
TEST_F(RecordTest, WhileASaveWaitsTheWindowsAreServedAndTheWaitCanBeCancelled) {
    LockHolder holder(folder, 120000);
    ASSERT_TRUE(holder.holds()) << holder.process.readAll().toStdString();
    fMainMnu menu;
    fCustMast* w = openCustomerRegister(menu);
    ASSERT_NE(w, nullptr);
    enterCustomer(w, u"待機花子"_qs);

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } painted;
    w->installEventFilter(&painted);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        w->update();
    });
    bool boxShown = false;
    int ticksBeforeCancel = 0;
    int paintsBeforeCancel = 0;
    QTimer::singleShot(1500, [&] {
        QWidget* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"LockWaitBox" && top->isVisible())
                box = top;
        boxShown = box != nullptr;
        ticksBeforeCancel = ticks;
        paintsBeforeCancel = painted.paints;
        if (box)
            box->findChild<QPushButton*>(u"pbCancel"_qs)->click();
    });
    boxes.clear();
    painted.paints = 0;
    ticker.start(50);
    registerCustomer(w);
    ticker.stop();
    w->removeEventFilter(&painted);

    EXPECT_TRUE(boxShown);
    EXPECT_GE(ticksBeforeCancel, 5) << "the timers ran while the save waited";
    EXPECT_GE(paintsBeforeCancel, 1) << "the register was painted while the save waited";
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(u"更新できません。ロックされています。"_qs)) << boxes[0].toStdString();
    EXPECT_EQ(w->ctl<VbTextBox>(u"TxKyaku"_qs)->text(), u"待機花子"_qs) << "the inputs stay";
    EXPECT_EQ(w->intEditMode, 0);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 顧客マスタ WHERE 氏名='待機花子'"_qs), u"0"_qs);
    EXPECT_TRUE(holder.release()) << holder.process.readAll().toStdString();
    closeCustomerRegisters();
}

// The saving-wait box is a box of the program: when it goes, the window manager gives the
// activation back to the form under it, and that is no Activate of the form.
TEST_F(RecordTest, UnderAWindowManagerTheFormUnderTheSavingWaitBoxGetsNoActivate) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    LockHolder holder(folder, 120000);
    ASSERT_TRUE(holder.holds()) << holder.process.readAll().toStdString();
    fMainMnu menu;
    fCustMast* w = openCustomerRegister(menu);
    ASSERT_NE(w, nullptr);
    enterCustomer(w, u"待機花子"_qs);
    int activates = 0;
    FormActivation::watch(w, [&activates] { ++activates; });
    w->show();
    w->activateWindow();
    WindowManagerRun::waitForTheFocus(w);
    const int before = activates;
    bool boxActive = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == u"LockWaitBox" && top->isVisible() && top->isActiveWindow()) {
                boxActive = true;
                cancel.stop();
                QTest::mouseClick(top->findChild<QPushButton*>(u"pbCancel"_qs), Qt::LeftButton);
                return;
            }
    });
    cancel.start(20);
    boxes.clear();
    registerCustomer(w);
    cancel.stop();
    ASSERT_TRUE(boxActive) << "the box never had the activation";
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }, 30000));
    WindowManagerRun::waitForTheFocus(w);
    EXPECT_EQ(activates, before);
    EXPECT_TRUE(holder.release()) << holder.process.readAll().toStdString();
    closeCustomerRegisters();
}

// The question at the wait's bound says that the inputs stay only where a window holds some.
TEST_F(RecordTest, TheRetryQuestionSpeaksOfTheInputsOnlyWhereAWindowHoldsSome) {
    const QString kept = u"入力した内容はそのまま残ります"_qs;
    fMainMnu menu;
    menu.show();
    EXPECT_FALSE(LockWaitNotice::question().contains(kept)) << LockWaitNotice::question().toStdString();
    fCustMast* w = openCustomerRegister(menu);
    ASSERT_NE(w, nullptr);
    enterCustomer(w, u"待機花子"_qs);
    EXPECT_TRUE(LockWaitNotice::question().contains(kept)) << LockWaitNotice::question().toStdString();
    closeCustomerRegisters();
}

// Runs only as the lock holder of the tests above: holds the main database's write lock for
// SAVE_CONTENTION_HOLD_MS or until told to let go (<ready>.release), then lets go.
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
        const int holdMs = qEnvironmentVariableIntValue("SAVE_CONTENTION_HOLD_MS");
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < holdMs && !QFile::exists(ready + QStringLiteral(".release")))
            QThread::msleep(20);
    }
    mShellKt::CloseObjects(db);
}
