/*
 * Checks the routine that turns four Monday holidays of 祝日マスタ into a week-and-weekday form,
 * against a newly prepared database. Rows are read back as text joined with bars, and the file's
 * change counter shows whether a run wrote anything at all. That is how the tests prove that a run
 * over correct rows leaves the file untouched.
 */
#include "support/QueryRows.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DbErrors.h"
#include "platform/os/AppEnv.h"
#include "schedule/cHolidayRefresh.h"
#include "support/TempAppFolder.h"

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class HolidayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The databases must be prepared before the main one can be opened.
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // The path is appended without a separator, so AppFolder has to end in one.
        refresh.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    }
    void TearDown() override { mShellKt::CloseObjects(db); }
    QStringList rows(const QString& sql) {
        return queryRows(db, sql);
    }
    // The file change counter of the database's header: it grows with every write.
    quint32 writes() const {
        QFile f(folder.path(QStringLiteral("db\\Q5TavDB.mdb")));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray h = f.read(28);
        // The counter is stored high byte first: bytes 0, 0, 1, 2 read as 258. The quint8 casts
        // keep a byte above 127 from being sign-extended.
        return quint32(quint8(h[24])) << 24 | quint32(quint8(h[25])) << 16 | quint32(quint8(h[26])) << 8 | quint8(h[27]);
    }

    // Declared before db so that it is destroyed after it; members go in reverse order.
    TempAppFolder folder;
    ldb::Database db;
    cHolidayRefresh refresh;
};

} // namespace

TEST_F(HolidayTest, ANewDatabaseHoldsTheHolidaysTheCalendarLooksFor) {
    const QStringList names = rows(QStringLiteral("SELECT 祝日名称 FROM 祝日マスタ ORDER BY 番号"));
    for (const char16_t* name : {u"成人の日", u"体育の日", u"海の日", u"敬老の日", u"春分の日", u"秋分の日"})
        EXPECT_TRUE(names.contains(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    // 国民の日 is asked for as well, and its absence from the result shows that the table has no such
    // row.
    EXPECT_EQ(rows(QStringLiteral("SELECT 祝日名称, 指定月, 指定日, 指定週 FROM 祝日マスタ WHERE 祝日名称 IN "
                                  "('昭和の日', 'みどりの日', '国民の日') ORDER BY 番号")),
              QStringList({"昭和の日|4|29|-1", "みどりの日|5|4|-1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 祝日名称, 指定月, 指定週, 指定日, 指定曜日 FROM 祝日マスタ WHERE 指定週 <> -1 "
                                  "ORDER BY 番号")),
              QStringList({"成人の日|1|2|0|Monday", "海の日|7|3|0|Monday", "敬老の日|9|3|0|Monday",
                           "体育の日|10|2|0|Monday"}));
    // The seeds are already in the weekday form: a run writes nothing.
    const quint32 before = writes();
    refresh.HolidayRefresh();
    EXPECT_EQ(writes(), before);
}

TEST_F(HolidayTest, RewritesTheFourMondayHolidaysByExactName) {
    // The seeded rows go first, so that the numbers from 1 belong to the cases alone.
    db.execute(QStringLiteral("DELETE FROM 祝日マスタ"));
    // Blanks around the weekday are tolerated and kept, but its case is not: "monday" becomes
    // "Monday". A name with a trailing space is a different name and stays as it is. A null week
    // (read back as ~) is left alone when day and weekday fit, while a null day causes a rewrite.
    const struct { const char16_t* name; QVariant week; QVariant day; QVariant weekday; const char* after; } cases[] = {
        {u"成人の日", -1, 15, QString(), "2|0|Monday"},
        {u"成人の日", -1, 9, QVariant(), "2|0|Monday"},       // a second row of the same name
        {u"海の日", 3, 0, QStringLiteral(" Monday "), "3|0| Monday "},
        {u"海の日", 3, 0, QStringLiteral("monday"), "3|0|Monday"},
        {u"成人の日 ", -1, 15, QString(), "-1|15|"},
        {u"元日", -1, 1, QString(), "-1|1|"},
        {u"敬老の日", QVariant(), 0, QStringLiteral("Monday"), "~|0|Monday"},
        {u"敬老の日", 2, QVariant(), QStringLiteral("Monday"), "3|0|Monday"},
        {u"体育の日", 2, 10, QStringLiteral("Monday"), "2|0|Monday"},
        {u"体育の日", 2, 0, QStringLiteral("Monday"), "2|0|Monday"},
    };
    int number = 1;
    for (const auto& c : cases)
        db.execute(QStringLiteral("INSERT INTO 祝日マスタ (番号, 祝日名称, 指定月, 指定週, 指定日, 指定曜日) VALUES (?, ?, ?, ?, ?, ?)"),
                   {number++, QString::fromUtf16(c.name), 6, c.week, c.day, c.weekday});
    refresh.HolidayRefresh();
    // 指定月 is read last; the "|6" added to each expectation shows that the month is not touched.
    const QStringList after = rows(QStringLiteral("SELECT 指定週, 指定日, 指定曜日, 指定月 FROM 祝日マスタ ORDER BY 番号"));
    ASSERT_EQ(after.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(after[i], QString::fromUtf8(cases[i].after) + QStringLiteral("|6")) << i;
    // A second run finds nothing to do.
    const quint32 before = writes();
    refresh.HolidayRefresh();
    EXPECT_EQ(writes(), before);
}

TEST_F(HolidayTest, AnEmptyTableAndAMissingDatabase) {
    db.execute(QStringLiteral("DELETE FROM 祝日マスタ"));
    refresh.HolidayRefresh();
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM 祝日マスタ")).isEmpty());
    cHolidayRefresh missing;
    missing.setDatabasePath(AppFolder() + QStringLiteral("db\\none.mdb"));
    // A missing file must reach the caller as an exception.
    EXPECT_THROW(missing.HolidayRefresh(), ldb::DbError);
}
