// Keys of a dynaset read ahead on a handle of their own: a data source that takes them
// lists what a plain open lists, and they are taken only while nothing could have
// changed what the caller's handle sees.

#include "DbFixture.h"

#include <functional>

#include "platform/db/Attach.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/KeysReadAhead.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Transaction.h"

namespace {

// With customers numbered from 1, the filter drops the first five: 40 customers list 35 rows, 30
// list 25. The counts expected below rest on this.
const QString kList = QStringLiteral("SELECT * FROM 配信顧客リスト WHERE 顧客番号>5 ORDER BY 氏名 DESC");

class KeysReadAheadTest : public DbFixture {
protected:
    // Walks from the current row to the end, joining number and name, so two lists are equal only
    // if rows, names and order all agree.
    static QStringList rows(ldb::Recordset rs) {
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("顧客番号")).text() + u'|' + rs.field(QStringLiteral("氏名")).text();
        return out;
    }
    // The callback captures the text by value because it can be called after this function has
    // returned.
    static std::unique_ptr<ldb::KeysReadAhead> readAhead(const ldb::Database& on, const QString& sql) {
        return std::make_unique<ldb::KeysReadAhead>(on, [sql](ldb::Database&) { return sql; });
    }
};

TEST_F(KeysReadAheadTest, TakenForTheSameTextOnlyWhileNothingCouldHaveChanged) {
    addCustomers(40);
    // Opens of one file in the default workspace share a handle, so a commit by another handle
    // needs a workspace of its own.
    auto other = ldb::Engine::instance().newWorkspace(QStringLiteral("other"));
    struct Case {
        const char* what;
        QString asked;
        // before runs ahead of the read-ahead's construction, between runs after it and before
        // take. An empty function means no step and is tested first, since calling one throws.
        std::function<void()> before, between;
        bool taken;
    };
    // Order matters: the TEMP table is never dropped and would spoil cases placed after it, so it
    // comes last. The two UPDATEs change names only, so customers 7 and 8 still pass the filter
    // and the row count stays 35.
    const Case cases[] = {
        {"same text", kList, {}, {}, true},
        {"another text", kList + QStringLiteral(",顧客番号"), {}, {}, false},
        {"written on the caller's handle",
         kList,
         {},
         [&] { db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 氏名='客0' WHERE 顧客番号=7")); },
         false},
        {"committed by another handle",
         kList,
         {},
         [&] {
             ldb::Database o = other->openDatabase(path);
             o.execute(QStringLiteral("UPDATE 配信顧客リスト SET 氏名='客00' WHERE 顧客番号=8"));
             o.close();
         },
         false},
        {"a TEMP table on the caller's handle",
         kList,
         [&] {
             ldb::TableDef t{QStringLiteral("作業"), {{QStringLiteral("番号"), ldb::FieldType::Long}}, {}};
             db.createTempTable(t);
         },
         {},
         false},
    };
    // Opened ahead and started on the caller's handle once it is open; never started, or
    // started on a handle onto another file: nothing.
    const auto list = [](ldb::Database&) { return kList; };
    {
        ldb::KeysReadAhead ahead(path, list);
        ahead.start(db);
        EXPECT_TRUE(ahead.take(db, kList).has_value());
    }
    {
        ldb::KeysReadAhead ahead(path, list);
        EXPECT_FALSE(ahead.take(db, kList).has_value());
    }
    {
        ldb::Database elsewhere = ldb::Engine::instance().createDatabase(folder.path(QStringLiteral("db\\Other.mdb")));
        ldb::KeysReadAhead ahead(path, list);
        ahead.start(elsewhere);
        // Refused twice for different reasons: elsewhere is the handle it was started on but
        // belongs to another file than path, and db is on the right file but was never passed to
        // start.
        EXPECT_FALSE(ahead.take(elsewhere, kList).has_value());
        EXPECT_FALSE(ahead.take(db, kList).has_value());
        elsewhere.close();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        auto ahead = readAhead(db, kList);
        if (c.between)
            c.between();
        const auto keys = ahead->take(db, c.asked);
        // A refusal is an empty optional, not an empty key list, so a caller can tell "read the
        // keys yourself" from "no rows".
        EXPECT_EQ(keys.has_value(), c.taken);
        if (keys)
            EXPECT_EQ(keys->size(), 35u);
        // Asked again with the same text and handle, even the case that succeeded gives nothing,
        // so a later open cannot be served old keys.
        EXPECT_FALSE(ahead->take(db, c.asked).has_value());  // once
    }
}

// The read-ahead also translates a list of texts, and lendTranslations puts them into the
// connection's translations. Keys and translations are judged separately: with another file
// attached the keys are still taken, but no translation is lent.
TEST_F(KeysReadAheadTest, TranslationsAreLentOnlyWhileTheCallerSeesTheSchemaTheyWereMadeFor) {
    addCustomers(10);
    ldb::Database other = ldb::Engine::instance().createDatabase(folder.path(QStringLiteral("db\\Other.mdb")));
    struct Case {
        const char* what;
        // after undoes what a case did to the shared handle, so that the next case starts from a
        // plain one. Only the attached file needs it.
        std::function<void()> before, between, after;
        bool lent, keys;
    };
    const Case cases[] = {
        {"plain", {}, {}, {}, true, true},
        {"a table made on the caller's handle after start",
         {},
         [&] {
             // Unlike a row change, this alters the schema once the work has started, so both the
             // keys and the translations are refused.
             ldb::TableDef t{QStringLiteral("追加"), {{QStringLiteral("番号"), ldb::FieldType::Long}}, {}};
             db.createTable(t);
         },
         {},
         false, false},
        {"another file attached to the caller's handle",
         [&] { ldb::attachDatabase(db, other, QStringLiteral("other")); },
         {},
         [&] { ldb::detachDatabase(db, QStringLiteral("other")); },
         false, true},
        {"a TEMP table on the caller's handle",
         [&] {
             // Nothing removes this table again, so the case has to stay last.
             ldb::TableDef t{QStringLiteral("作業"), {{QStringLiteral("番号"), ldb::FieldType::Long}}, {}};
             db.createTempTable(t);
         },
         {},
         {},
         false, false},
    };
    // Numbers the texts so that no case meets one lent by an earlier case. In the first case n
    // becomes 1, giving 顧客番号=1 and, from 10 + n, the date 2024/06/11. The braced list is evaluated
    // left to right, so the second text sees the raised n.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Texts the caller's handle has not translated yet.
        const QStringList texts{
            QStringLiteral("SELECT * FROM 配信顧客リスト WHERE 顧客番号=%1 ORDER BY 氏名").arg(++n),
            QStringLiteral("SELECT 顧客番号 & '-' & 氏名 AS 名, IIf(削除フラグ, 1, 0) AS 削 FROM 配信顧客リスト "
                           "WHERE 更新日時>=#2024/06/%1# AND 氏名 LIKE '客*'").arg(10 + n, 2, 10, QLatin1Char('0'))};
        if (c.before)
            c.before();
        ldb::KeysReadAhead ahead(path, [](ldb::Database&) { return kList; }, texts);
        ahead.start(db);
        if (c.between)
            c.between();
        const auto keys = ahead.take(db, kList);  // the worker is done by then
        EXPECT_EQ(keys.has_value(), c.keys);
        ahead.lendTranslations(db);
        // A copy taken right after lending, so the translations made below for comparison cannot
        // alter what is being checked.
        const auto held = db.connection()->translations();
        for (const QString& text : texts) {
            EXPECT_EQ(held.contains(text), c.lent) << text.toStdString();
            if (held.contains(text)) {
                // A lent translation must equal the one the caller's own connection would make, in
                // statement, kind and column hints; otherwise lending would change how the text
                // runs.
                const ldb::Translation own = ldb::translateJetSql(text, *db.connection());
                EXPECT_EQ(held.value(text)->sql, own.sql);
                EXPECT_EQ(held.value(text)->kind, own.kind);
                // Asserted, not just expected, because the loop indexes both lists by the size of
                // one.
                ASSERT_EQ(held.value(text)->hints.size(), own.hints.size());
                for (int i = 0; i < own.hints.size(); ++i) {
                    EXPECT_EQ(held.value(text)->hints[i].name, own.hints[i].name);
                    EXPECT_EQ(held.value(text)->hints[i].type, own.hints[i].type);
                }
            }
        }
        if (c.after)
            c.after();
    }
    // Lent only to the handle the read-ahead was started on.
    ldb::KeysReadAhead ahead(path, [](ldb::Database&) { return kList; }, {QStringLiteral("SELECT 氏名 FROM 配信顧客リスト")});
    // Started on a handle whose file is not path. Neither handle may receive the text: other has
    // the wrong file, and db was not the one passed to start.
    ahead.start(other);
    ahead.take(other, kList);
    ahead.lendTranslations(other);
    ahead.lendTranslations(db);
    EXPECT_FALSE(db.connection()->translations().contains(QStringLiteral("SELECT 氏名 FROM 配信顧客リスト")));
    EXPECT_FALSE(other.connection()->translations().contains(QStringLiteral("SELECT 氏名 FROM 配信顧客リスト")));
    other.close();
}

TEST_F(KeysReadAheadTest, ADataSourceListsWhatAPlainOpenLists) {
    addCustomers(30);
    // The unchanged pass has to come first, because the row inserted by the second one stays in
    // the file.
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed in between" : "unchanged");
        ldb::DataSource source;
        source.setDatabaseName(path);
        source.setRecordSource(kList);
        // Handed over before refresh, which opens the recordset. In the changed pass the keys are
        // already out of date by then, and the list must still include customer 99.
        source.setReadAhead(readAhead(source.database(), kList));
        if (changed)
            db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (99, '客99')"));
        source.refresh();
        const QStringList listed = rows(source.recordset());
        EXPECT_EQ(listed, rows(db.openRecordset(kList, ldb::RecordsetKind::Dynaset)));
        // 30 customers less the first five give 25 rows, and the inserted customer 99 makes 26.
        EXPECT_EQ(listed.size(), changed ? 26 : 25);
        source.close();
    }
}

} // namespace

namespace {

// The keys a dynaset of source reads, by its own keyset statement or by the key alone.
std::pair<std::vector<qint64>, bool> keysOf(const ldb::Database& db, const QString& source, const QVariantList& params,
                                            bool alone) {
    ldb::RecordsetImpl rs(db.connection(), source, ldb::RecordsetKind::Dynaset, 0, params);
    // Has to be set before open, which reads the keys.
    rs.keysAlone = alone;
    rs.open();
    // Keys are returned only in keyset mode. The second value tells whether they were really read
    // alone, which can be false although it was asked for.
    return {rs.mode == ldb::RecordsetImpl::Mode::Keyset ? rs.keys : std::vector<qint64>{}, rs.keysReadAlone};
}

} // namespace

// Each statement is opened twice, with keysAlone off and on, and must give the same keys in the
// same order. Customers 4, 8 and so on to 60 share one name, so 15 rows tie and a different
// tie-break would show.
TEST_F(KeysReadAheadTest, KeysReadAloneAreTheDynasetsOwnKeysInItsOrder) {
    addCustomers(60);
    // Ties in the sort: every fourth customer shares a name.
    db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 氏名='同名' WHERE 顧客番号 Mod 4 = 0"));
    struct Case {
        const char* sql;
        QVariantList params;
        // Whether the short read is expected to apply. It does for SELECT * with an optional WHERE
        // and plain columns in ORDER BY; sort positions, a column list, a subquery or a sort
        // expression fall back to the dynaset's own statement.
        bool alone;
    } cases[] = {
        {"SELECT * FROM 配信顧客リスト ORDER BY 氏名 DESC", {}, true},
        {"SELECT * FROM 配信顧客リスト WHERE 顧客番号>5 ORDER BY 氏名, 顧客番号 DESC", {}, true},
        {"SELECT * FROM 配信顧客リスト ORDER BY 氏名", {}, true},
        {"select  *  from 配信顧客リスト where 氏名 like '客1*' order by 顧客番号 desc", {}, true},
        {"SELECT * FROM 配信顧客リスト WHERE 顧客番号>? ORDER BY 氏名 DESC, 顧客番号", {QVariant(10)}, true},
        {"SELECT * FROM 配信顧客リスト", {}, true},
        {"SELECT * FROM 配信顧客リスト ORDER BY 2 DESC", {}, false},
        {"SELECT * FROM 配信顧客リスト ORDER BY 氏名, 1", {}, false},
        {"SELECT 顧客番号, 氏名 FROM 配信顧客リスト ORDER BY 氏名", {}, false},
        {"SELECT * FROM 配信顧客リスト WHERE 顧客番号 IN (SELECT TOP 9 顧客番号 FROM 配信顧客リスト ORDER BY 氏名)", {}, false},
        {"SELECT * FROM 配信顧客リスト ORDER BY IIf(顧客番号>30, 氏名, '')", {}, false},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        const auto [own, ownAlone] = keysOf(db, sql, c.params, false);
        const auto [keys, readAlone] = keysOf(db, sql, c.params, true);
        EXPECT_FALSE(ownAlone) << c.sql;
        EXPECT_EQ(readAlone, c.alone) << c.sql;
        // Without this, a recordset that is not in keyset mode would give two empty lists, and the
        // comparison below would pass without proving anything.
        EXPECT_FALSE(own.empty()) << c.sql;
        EXPECT_EQ(keys, own) << c.sql;
    }
}
