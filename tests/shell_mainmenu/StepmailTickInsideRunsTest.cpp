// The menu's minute check of the step-mail delivery when it comes while another window's
// run holds its write transaction and lets events run: the check waits for the run's end
// (committed or rolled back) and then runs once, outside every transaction, so its box is
// never asked with the write locks held and the table it makes is not undone by the run.

#include "MainMenuFixture.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/tax/fTaxChange.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/WriteLock.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "stepmail/cStepmailManager.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "BuildFolders.h"

using namespace Qt::StringLiterals;

namespace {

class StepmailTickInsideRuns : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        ConfigSetting.ExciseTax = u"1.08"_s;
        mShellKt::PrepareDatabases();
        PassWord().ReadPassword();  // this data folder's: none set
        FeatureWindows::registerAll();
        mShellKt::OpenMainDatabase(db);
        for (int no = 1; no <= 5; ++no)
            db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 賃料, 号室, 編集日, 物件情報更新) "
                       "VALUES (?, 1, 0, 105000, ?, '2026/01/01 00:00:00', False)"_s,
                       {no, QString::number(100 + no)});
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            titles << r.title + (ldb::WriteLock::inWriteTransaction() ? u" (inside)"_s : QString());
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        clearForcedFailures(db);
        mShellKt::CloseObjects(db);
        MainMenuTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The delivery program present (never started here) and the mailer mode that lets
    // the menu watch it.
    cStepmailManager& watchedManager() {
        const QString program = programDir.path() + u"/q5_stepmail"_s;
        if (!QFile::exists(program)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(Q5TAV_TESTS_DIR "/stepmail/fake_q5_stepmail.sh"), program));
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        cStepmailManager& manager = menu->StepmailManager();
        manager.setModuleName(programDir.path() + u"/q5_stepmail.exe"_s);
        manager.setOutlookMode(2);
        return manager;
    }
    // The menu's timer (its minute tick) comes due at the first events a write transaction lets run.
    void tickInsideTheNextWriteTransaction(QObject* context, const QString& timer = u"tmrStepmailLock"_s) {
        auto* watch = new QTimer(context);
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, context, [this, watch, timer] {
            if (!ldb::WriteLock::inWriteTransaction())
                return;
            watch->stop();
            auto* tick = menu->findChild<QTimer*>(timer);
            tick->setInterval(0);
            tick->start();
        });
        watch->start();
    }
    void runTaxChange(const QString& timer = u"tmrStepmailLock"_s) {
        fTaxChange* w = fTaxChange::Open(1, nullptr);
        w->show();
        QTest::mouseClick(w->findChild<QPushButton*>(u"rbnSelect"_s), Qt::LeftButton);
        QTimer::singleShot(0, w, [] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                d->findChild<VbTextBox*>(u"txtInputText"_s)->setText(QString());
                d->cmdOk_Click();
            }
        });
        tickInsideTheNextWriteTransaction(w, timer);
        QTest::mouseClick(w->findChild<QPushButton*>(u"pbDataChange"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        w->close();
    }
    bool authTableExists() {
        return !queryRows(db, u"SELECT name FROM sqlite_master WHERE type='table' AND name='ステップ認証マスタ'"_s).isEmpty();
    }

    QTemporaryDir programDir;
    ldb::Database db;
    QStringList titles;
};

TEST_F(StepmailTickInsideRuns, MinuteCheckDuringARunWaitsForItsEndAndRunsOnceOutside) {
    loadMenu();
    auto* tick = menu->findChild<QTimer*>(u"tmrStepmailLock"_s);
    ASSERT_NE(tick, nullptr);
    const struct {
        const char* name;
        bool fails;
        bool storeWithoutAuthTable;  // else the delivery user is bound to another PC
        const char* rent;
    } cases[] = {
        // The warning is shown once per run of the program: one case asks for it.
        {"another PC's code, committed", false, false, "108000"},
        {"no authority table yet, rolled back", true, true, "105000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tick->stop();
        QTest::qWait(10);
        cStepmailManager& manager = watchedManager();
        if (c.storeWithoutAuthTable) {
            if (authTableExists())
                db.execute(u"DROP TABLE ステップ認証マスタ"_s);
            ASSERT_FALSE(authTableExists());
        } else {
            ASSERT_TRUE(manager.SetStepmailAuth(manager.UserName(), manager.SerialNumber() + u"-other"_s));
        }
        db.execute(u"UPDATE T_取扱物件 SET 賃料 = 105000"_s);
        if (c.fails)
            failWritesWhen(db, u"T_取扱物件"_s, "UPDATE", u"NEW.物件番号=4"_s);
        titles.clear();
        runTaxChange();
        ASSERT_TRUE(waitFor([&] { return tick->interval() == 60000; }, 3000))
            << "the minute check did not run: " << titles.join(u" / "_s).toStdString();
        EXPECT_EQ(queryRows(db, u"SELECT DISTINCT 賃料 FROM T_取扱物件"_s), QStringList{QString::fromLatin1(c.rent)});
        EXPECT_TRUE(titles.filter(u"(inside)"_s).isEmpty()) << titles.join(u" / "_s).toStdString();
        if (c.storeWithoutAuthTable) {
            EXPECT_TRUE(authTableExists()) << "the table made by the check was undone";
            EXPECT_TRUE(titles.filter(u"テーブル作成失敗"_s).isEmpty()) << titles.join(u" / "_s).toStdString();
        } else {
            EXPECT_EQ(titles.filter(u"起動認証失敗"_s).size(), 1) << titles.join(u" / "_s).toStdString();
        }
        clearForcedFailures(db);
    }
}

// The map-control check after an activation of the menu, come due inside another run's write
// transaction, waits for its end: its question is never asked with the write locks held.
TEST_F(StepmailTickInsideRuns, TheMapControlCheckDuringARunWaitsForItsEnd) {
    loadMenu();
    for (const QString& timer : {u"tmrStepmailLock"_s, u"tmrRegistryCheck"_s})
        menu->findChild<QTimer*>(timer)->stop();  // the check of the menu's own showing is not this one
    QList<bool> checked;  // inside a write transaction, per check
    mainMenuLinks().CheckMapControls = [&checked](QWidget*) { checked << ldb::WriteLock::inWriteTransaction(); };
    runTaxChange(u"tmrRegistryCheck"_s);
    ASSERT_TRUE(waitFor([&] { return !checked.isEmpty(); }, 3000)) << "the check did not run";
    EXPECT_EQ(checked, QList<bool>{false});
    EXPECT_EQ(queryRows(db, u"SELECT DISTINCT 賃料 FROM T_取扱物件"_s), QStringList{u"108000"_s});
}

} // namespace
