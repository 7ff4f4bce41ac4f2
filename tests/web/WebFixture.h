#pragma once
// A data folder with the main database for the page-part tests: settings records at
// their defaults, the base data set, a fresh run state on the main database and the
// clock on 2026-06-14 10:05.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <ostream>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Clock.h"
#include "support/ProfileKeys.h"
#include "support/TempAppFolder.h"
#include "web/Html.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace WebTest {

class WebFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 5)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        Html::Run().Db = db;
    }
    void TearDown() override {
        Html::ResetRun();
        mShellKt::CloseObjects(db);
        resetGlobals();
        Clock::setFixed(QDateTime());
    }
    static void resetGlobals() {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        HpKyojyu = {};
        HpJigyo = {};
        HpChusya = {};
        CurrentRecipient = CurrentRecipientType{};
        StoreContext().setSelectNumber(QString());
        Html::ResetRun();
        Html::Run().NextUpdateText.clear();  // a run's text outlives ResetRun, not the process
    }

    // A row of a property table with 物件番号 and the given columns.
    void addProperty(const QString& table, qint64 number, const QVariantMap& columns = {}) {
        QStringList names{QStringLiteral("物件番号")};
        QStringList marks{QStringLiteral("?")};
        QVariantList values{number};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << ldb::sqltext::bracketName(it.key());
            marks << QStringLiteral("?");
            values << it.value();
        }
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') + QStringLiteral(") VALUES (")
                       + marks.join(u',') + QStringLiteral(")"),
                   values);
    }
    void addLive(qint64 number, const QVariantMap& columns = {}) { addProperty(QStringLiteral("T_取扱物件"), number, columns); }
    void addHeld(qint64 number, const QVariantMap& columns = {}) {
        QVariantMap c = columns;
        c.insert(QStringLiteral("物件分類"), 1);
        addProperty(QStringLiteral("T_不要物件"), number, c);
    }
    // Makes the property the run's current row.
    void selectRow(qint64 number, const QString& table = QStringLiteral("T_取扱物件")) {
        Html::Run().Row = db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=?"),
                                           ldb::RecordsetKind::Snapshot, 0, {number});
    }

    void writeSetting(const QString& file, const QString& section, const QString& key, const QString& value) {
        writeProfileKey(QStringLiteral("system\\") + file, section, key, value);
    }

    // A file under the data folder (system path), with some bytes.
    void touch(const QString& relative, const QByteArray& bytes = "x") {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    TempAppFolder folder;
    ldb::Database db;
};

} // namespace WebTest
