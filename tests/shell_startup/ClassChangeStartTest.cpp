// The start-up withdraws contracted properties whose days have passed when the data set
// asks for it, and leaves them when it does not.
#include "StartupFixture.h"
#include "core/config/SettingsFile.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "support/QueryRows.h"

namespace {

// The helpers hand over through the files alone: each opens the database itself and closes it
// again, so property() reads what the start really stored.
class ClassChangeStartTest : public StartupFixture {
protected:
    // Puts property 7 in class 2, published, with a history date of 2016/06/01, 13 days before the
    // fixed clock. An ASSERT that fails here leaves only this helper, and the calling test still
    // goes on to its own expectations.
    void contractAndStart(int autoChange) {
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        ASSERT_TRUE(Installation::Run());
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 種別, 物件分類, HP公開) VALUES (7, 0, 2, True)"));
            db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (7, 2, '2016/06/01')"));
            mShellKt::CloseObjects(db);
        }
        const SettingsFile cfg(app.path(QStringLiteral("system\\SysCfg.ini")));
        cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("AutoSeiyakuChange"), autoChange);
        cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("SeiyakuChangeMode"), 3);
        // Run() has read settings already, so the cache is dropped before Startup() looks up the
        // two options just written.
        IniFile::clearCache();
        ASSERT_EQ(fOpening::instance().Startup(), 0) << prompts.join(u'|').toStdString();
    }
    QStringList property() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const QStringList rows = queryRows(db, QStringLiteral("SELECT 物件分類, HP公開 FROM T_不要物件 WHERE 物件番号=7"));
        mShellKt::CloseObjects(db);
        return rows;
    }
};

TEST_F(ClassChangeStartTest, TheStartWithdrawsAndUnpublishesWhenTheSetAsks) {
    contractAndStart(1);
    EXPECT_EQ(property(), QStringList{QStringLiteral("3|False")});
    // The file name starts with the fixed clock's day, 2016-06-14 as 20160614.
    EXPECT_TRUE(QFile::exists(native(QStringLiteral("db\\20160614seiyaku-backup.mdb"))));
}

// Same row and same elapsed days as above, so only the option can account for the different
// result.
TEST_F(ClassChangeStartTest, WithoutTheSettingTheStartChangesNothing) {
    contractAndStart(0);
    EXPECT_EQ(property(), QStringList{QStringLiteral("2|True")});
}

} // namespace
