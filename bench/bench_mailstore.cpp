// The mail store's state and move operations against hand-written sqlite3 updates of
// the same rows (and a plain rename of the same file) on the same mail database of
// 100,000 stored mails, in the same run.
//
//     SetMailFlag     opens the mail database, updates one row, closes it
//     Raw_SetFlag     one UPDATE on a handle kept open (the least the change can cost)
//     Raw_OpenSetFlag sqlite3_open, the same UPDATE, sqlite3_close
//     MoveMail        a mail of three rows and its file, to and fro between two folders
//     Raw_MoveMail    one UPDATE of the three rows and rename(2) of the file
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/mMail_store.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kMails = 100000;
// Neither id can come out of goidOf: this one has a zero first group with a non-zero last one, and
// kMoved has a letter in its last group, where goidOf writes decimal digits.
const QString kFlagged = QStringLiteral("{00000000-0000-4000-8000-000000012345}");
const QString kMoved = QStringLiteral("{00000000-0000-4000-8000-0000000A0001}");

// The number appears in hex in the first group and in decimal in the last, so ids are unique and
// repeatable: 12345 gives {00003039-0000-4000-8000-000000012345}.
QString goidOf(int i) {
    return QStringLiteral("{%1-0000-4000-8000-%2}")
        .arg(i, 8, 16, QLatin1Char('0'))
        .arg(i, 12, 10, QLatin1Char('0'))
        .toUpper();
}

// Builds the mail database and the one mail file that the benchmarks work on. The application
// folder is set first because the database and mail paths are resolved against it.
struct Folder {
    QTemporaryDir dir;
    QString mailPath;
    Folder() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        mailPath = AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb"));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        {
            // One transaction for all the rows, since a commit for each of 100,000 inserts would
            // dominate the setup. The inner block ends it before the database is closed.
            ldb::Transaction tx(db);
            // The remainders spread the rows evenly and repeatably: row 12345 gets flag 3, the
            // second folder, customer 2345 and the date 2024/10/26. Days stop at 28, so every
            // month has them.
            const char16_t* folders[] = {u"受信フォルダ\\", u"送信済フォルダ\\", u"顧客\\", u"削除済\\"};
            for (int i = 0; i < kMails; ++i)
                db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, "
                                          "顧客番号, アドレス, 件名, 差出人, 受信日, 受信時間) "
                                          "VALUES (?,?,?,?,?,?,?,?,?,?)"),
                           {goidOf(i), i % 6, QString::fromUtf16(folders[i % 4]), i % 3, i % 5000,
                            QStringLiteral("user%1@example.jp").arg(i % 7000),
                            QStringLiteral("お問い合わせ %1").arg(i),
                            QStringLiteral("差出人 %1").arg(i % 7000),
                            QStringLiteral("2024/%1/%2")
                                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                            QStringLiteral("09:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))});
            // Three rows share one id, one per recipient address, so an update by GOID touches all
            // three while there is only one file to move.
            for (const char* to : {"a@example.jp", "b@example.jp", "c@example.jp"})
                db.execute(
                    QStringLiteral(
                        "INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アドレス) VALUES (?,3,?,?)"),
                    {kMoved, QStringLiteral("受信フォルダ\\"), QString::fromLatin1(to)});
            // Turns ordinary row 12345 into the flag benchmarks' target, leaving the total
            // unchanged.
            db.execute(QStringLiteral("UPDATE メールフォルダ SET GOID=? WHERE GOID=?"),
                       {kFlagged, goidOf(12345)});
            tx.commit();
        }
        db.close();
        // The raw move needs both directories in place, because rename does not create the
        // target's directory.
        for (const char* f : {"mail/受信フォルダ", "mail/保管"})
            QDir().mkpath(dir.path() + u'/' + QString::fromUtf8(f));
        QFile eml(AppEnv::appPath(QStringLiteral("mail\\受信フォルダ\\") + kMoved + QStringLiteral(".eml")));
        eml.open(QIODevice::WriteOnly);
        eml.write(QByteArray(20000, 'x'));
    }
};

// Built on the first call and kept until the program ends. The library may call a benchmark
// function several times to settle its iteration count, and the 100,000 inserts must not be
// repeated for each. The state is therefore shared, and a benchmark that moves the mail has to put
// it back.
Folder& folder() {
    static Folder f;
    return f;
}

// The caller owns the handle and closes it. Without the create flag a missing file is an error,
// not a new empty database. FULL makes SQLite sync at its critical moments, so the raw updates pay
// for durable writes.
sqlite3* rawOpen() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(folder().mailPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // The columns compare through the layer's collation.
    ldb::registerJetFunctions(db);
    return db;
}

// UPDATE メールフォルダ SET <column>=?1 WHERE GOID=?2 on a prepared statement.
void rawUpdate(sqlite3* db, sqlite3_stmt* s, const QByteArray& value, const QByteArray& goid, bool number) {
    if (number)
        sqlite3_bind_int(s, 1, value.toInt());
    else
        sqlite3_bind_text(s, 1, value.constData(), int(value.size()), SQLITE_STATIC);
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so value and goid must outlive
    // the step below. A temporary passed as an argument does, as it lives until the call returns.
    sqlite3_bind_text(s, 2, goid.constData(), int(goid.size()), SQLITE_STATIC);
    if (sqlite3_step(s) != SQLITE_DONE)
        std::fprintf(stderr, "update failed: %s\n", sqlite3_errmsg(db));
    // A stepped statement must be reset before parameters can be bound again; the callers reuse it
    // on every pass.
    sqlite3_reset(s);
}

void BM_SetMailFlag(benchmark::State& state) {
    folder();
    qint16 flag = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1 and so on, so that consecutive passes never write the value already
        // stored.
        flag = qint16(1 - flag);
        mMail::SetMailFlag(kFlagged, flag);
    }
}
BENCHMARK(BM_SetMailFlag)->Unit(benchmark::kMicrosecond);

// The same while another part of the program holds the mail database open: the
// operation shares that handle instead of opening the file.
void BM_SetMailFlag_Shared(benchmark::State& state) {
    folder();
    ldb::Database held;
    mShellKt::OpenMainDatabase(held, true);
    qint16 flag = 0;
    for (auto _ : state) {
        flag = qint16(1 - flag);
        mMail::SetMailFlag(kFlagged, flag);
    }
    held.close();
}
BENCHMARK(BM_SetMailFlag_Shared)->Unit(benchmark::kMicrosecond);

void BM_Raw_SetFlag(benchmark::State& state) {
    folder();
    sqlite3* db = rawOpen();
    sqlite3_stmt* s = nullptr;
    // Prepared once outside the loop, so a pass pays for binding, stepping and resetting but not
    // for parsing the SQL.
    sqlite3_prepare_v2(db, "UPDATE \"メールフォルダ\" SET \"フラグ\"=?1 WHERE \"GOID\"=?2", -1, &s, nullptr);
    const QByteArray goid = kFlagged.toUtf8();
    int flag = 0;
    for (auto _ : state) {
        flag = 1 - flag;
        rawUpdate(db, s, QByteArray::number(flag), goid, true);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_Raw_SetFlag)->Unit(benchmark::kMicrosecond);

void BM_Raw_OpenSetFlag(benchmark::State& state) {
    folder();
    const QByteArray goid = kFlagged.toUtf8();
    int flag = 0;
    for (auto _ : state) {
        flag = 1 - flag;
        sqlite3* db = rawOpen();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "UPDATE \"メールフォルダ\" SET \"フラグ\"=?1 WHERE \"GOID\"=?2", -1, &s,
                           nullptr);
        rawUpdate(db, s, QByteArray::number(flag), goid, true);
        // Finalize comes before close: sqlite3_close refuses with SQLITE_BUSY while a statement is
        // still alive, and the handle would stay open.
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_Raw_OpenSetFlag)->Unit(benchmark::kMicrosecond);

void BM_MoveMail(benchmark::State& state) {
    folder();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    const QString box = AppFolder() + QStringLiteral("mail\\");
    const QString folders[2] = {QStringLiteral("受信フォルダ\\"), QStringLiteral("保管\\")};
    int at = 0;
    for (auto _ : state) {
        // The source path is taken before the index flips, and the target after it. On the first
        // pass the file is in folders[0], at becomes 1, and the mail goes to folders[1].
        const QString file = box + folders[at] + kMoved + QStringLiteral(".eml");
        at = 1 - at;
        if (!mMail::MoveMailToFolder(db, 1, kMoved, file, QStringLiteral("mail\\"), box + folders[at]))
            state.SkipWithError("nothing moved");
    }
    // Back where it started for the next benchmark.
    if (at == 1)
        mMail::MoveMailToFolder(db, 1, kMoved, box + folders[1] + kMoved + QStringLiteral(".eml"),
                                QStringLiteral("mail\\"), box + folders[0]);
    db.close();
}
BENCHMARK(BM_MoveMail)->Unit(benchmark::kMicrosecond);

// Does by hand what the move needs at least: the file first, then its three rows through one
// prepared UPDATE. It expects the file in the first folder, where BM_MoveMail leaves it.
void BM_Raw_MoveMail(benchmark::State& state) {
    folder();
    sqlite3* db = rawOpen();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "UPDATE \"メールフォルダ\" SET \"保存フォルダ\"=?1 WHERE \"GOID\"=?2", -1, &s,
                       nullptr);
    const QByteArray goid = kMoved.toUtf8();
    const QByteArray folders[2] = {QStringLiteral("受信フォルダ\\").toUtf8(),
                                   QStringLiteral("保管\\").toUtf8()};
    const QByteArray files[2] = {
        QFile::encodeName(
            AppEnv::appPath(QStringLiteral("mail\\受信フォルダ\\") + kMoved + QStringLiteral(".eml"))),
        QFile::encodeName(AppEnv::appPath(QStringLiteral("mail\\保管\\") + kMoved + QStringLiteral(".eml")))};
    int at = 0;
    for (auto _ : state) {
        if (std::rename(files[at].constData(), files[1 - at].constData()) != 0)
            state.SkipWithError("rename failed");
        at = 1 - at;
        // The index has already flipped, so folders[at] names the folder the file is in now, and
        // rows and file agree after each pass.
        rawUpdate(db, s, folders[at], goid, false);
    }
    // An odd number of passes ends in the second folder; after three, at is 1. File and rows go
    // back outside the timed loop, so the next call finds the mail at index 0.
    if (at == 1) {
        std::rename(files[1].constData(), files[0].constData());
        rawUpdate(db, s, folders[0], goid, false);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_Raw_MoveMail)->Unit(benchmark::kMicrosecond);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
