#pragma once
// A data folder with the main database for the fixed-key tests: settings records and
// the current recipient back at their defaults, the base data set, the clock on
// 2016-06-14 and a counter of the statements SQLite runs on the main database.

#include <QDir>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Clock.h"
#include "support/ProfileKeys.h"
#include "support/TempAppFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace FixedKeyTest {

inline QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Counts the statements SQLite starts on one database handle (every Database of the
// file shares it) and keeps their texts; the layer's reads of the catalogue
// (sqlite_master, when it translates a statement) are not counted.
class StatementCounter {
public:
    explicit StatementCounter(const ldb::Database& db) : m_handle(db.connection()->handle()) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCounter::traced, this);
    }
    ~StatementCounter() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    int count() const { return int(m_texts.size()); }
    // How many statements held the text (letter case ignored).
    int countWith(const QString& part) const {
        int n = 0;
        for (const QString& t : m_texts)
            n += t.contains(part, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }
    void reset() { m_texts.clear(); }
    const QStringList& texts() const { return m_texts; }

private:
    static int traced(unsigned, void* self, void*, void* sql) {
        const QString text = QString::fromUtf8(static_cast<const char*>(sql));
        if (!text.contains(QStringLiteral("sqlite_master")))
            static_cast<StatementCounter*>(self)->m_texts << text;
        return 0;
    }
    sqlite3* m_handle;
    QStringList m_texts;
};

class FixedKeyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 0)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        resetGlobals();
        Clock::setFixed(QDateTime());
    }
    static void resetGlobals() {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        CurrentRecipient = CurrentRecipientType{};
        StoreContext().setSelectNumber(QString());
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
    void addHeld(qint64 number, int propertyClass, const QVariantMap& columns = {}) {
        QVariantMap c = columns;
        c.insert(QStringLiteral("物件分類"), propertyClass);
        addProperty(QStringLiteral("T_不要物件"), number, c);
    }

    // A row of 固定キーマスタ; returns its オートNo.
    qint64 addUserKey(const QString& keyText, int mode, const QString& definition) {
        db.execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) VALUES (?,?,?,?)"),
                   {keyText, keyText, mode, definition});
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Max(オートNo) FROM 固定キーマスタ"), ldb::RecordsetKind::Snapshot);
        const qint64 id = rs[0].toLong();
        rs.close();
        return id;
    }

    void writeSetting(const QString& file, const QString& section, const QString& key, const QString& value) {
        writeProfileKey(QStringLiteral("system\\") + file, section, key, value);
    }
    QString readSetting(const QString& file, const QString& section, const QString& key) {
        return readProfileKey(QStringLiteral("system\\") + file, section, key, QStringLiteral("<missing>"));
    }

    TempAppFolder folder;
    ldb::Database db;
};

} // namespace FixedKeyTest
