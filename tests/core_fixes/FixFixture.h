/*
 * SetUp creates a password-protected main database in a temporary application folder, opens it as
 * db, and routes message boxes and log records into the lists boxes and log. A derived fixture has
 * to call FixFixture::SetUp before anything else, because table, exec and the query helpers all
 * work on db. TearDown closes the database and removes both handlers, which hold a pointer to the
 * fixture and must not outlive it.
 */
#pragma once
// A main database of its own for each test, with only the tables the test makes,
// message boxes and operation-log records captured.

#include "support/QueryRows.h"
#include <QDir>
#include <gtest/gtest.h>

#include "core/accounts/IStoreContext.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/mVersionFixHelper.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace FixTest {

// Describes one column for table(). Only the name is required: {u"種別", I, 0} is an Integer column
// with default 0, and {u"x"} alone is a Text column without one.
struct Col {
    const char16_t* name;
    ldb::FieldType type = ldb::FieldType::Text;
    QVariant def = {};
};

inline constexpr ldb::FieldType L = ldb::FieldType::Long, I = ldb::FieldType::Integer, B = ldb::FieldType::Boolean,
                                S = ldb::FieldType::Text, M = ldb::FieldType::Memo, R = ldb::FieldType::Double;

// The defaulted comparison covers all three texts, so whole lists of records can be compared in
// one check.
struct LogRecord {
    QString action, text1, text2;
    bool operator==(const LogRecord&) const = default;
};

struct FixFixture : ::testing::Test {
    // Declared before db, because members are destroyed in reverse order and the database has to
    // go before the folder that holds its file.
    TempAppFolder folder;
    ldb::Database db;
    QList<MsgBox::Request> boxes;
    QList<LogRecord> log;

    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("db")));
        // The file is only created here and closed at once. OpenMainDatabase then opens it by
        // itself, so the path and the password must be the ones it uses.
        ldb::Engine::instance()
            .createDatabase(folder.path(QStringLiteral("db\\Q5TavDB.mdb")),
                            QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")))
            .close();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            // Answers OK at once, so code that shows a message does not wait for a click.
            return int(MsgBox::vbOK);
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << LogRecord{r.action, r.func[0], r.func[1]}; });
        StoreContext().setSelectNumber(QString());
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        mLogData::setSink({});
        StoreContext().setSelectNumber(QString());
    }

    void table(const QString& name, std::initializer_list<Col> cols) {
        ldb::TableDef def{name, {}, {}};
        for (const Col& c : cols) {
            ldb::FieldDef f;
            f.name = QString::fromUtf16(c.name);
            f.type = c.type;
            f.defaultValue = c.def;
            def.fields << f;
        }
        db.createTable(def);
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }

    // The rows of a query, each as its columns' texts joined by "|" (null as "~").
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return queryRows(db, sql, params);
    }
    QString one(const QString& sql, const QVariantList& params = {}) {
        const QStringList r = rows(sql, params);
        return r.isEmpty() ? QStringLiteral("<none>") : r.first();
    }
    bool hasTable(const QString& name) { return mVersionFixHelper::TableExists(db, name); }
    QStringList boxTitles() const {
        QStringList t;
        for (const auto& b : boxes)
            t << b.title;
        return t;
    }
};

} // namespace FixTest
