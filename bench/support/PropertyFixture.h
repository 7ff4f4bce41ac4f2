#pragma once
// A data folder with a main database of 50,000 properties for the benchmarks of the
// property lists: 40,000 in T_取扱物件 (class 0) and 10,000 in T_不要物件 (classes 1 to
// 3 in turn), 300 agents and misc-cost rows for one property in four. The tables come
// from the schema registry, the rows from a fixed pseudo-random sequence, so every run
// builds the same file; it lives in a temporary folder for the life of the process.
//
//     const PropertyFixture& f = PropertyFixture::shared();   // built on first use
//     ldb::Database db;
//     mShellKt::OpenMainDatabase(db);                         // the fixture's folder is AppFolder
//
// Value ranges a query can aim at: 種別 0 (7 in 10), 1 (2 in 10), 2; 賃料 40,000 to
// 159,000 in steps of 1,000; 面積㎡ 15.0 to 94.9; 沿線番号 1 to 10 (沿線番号2 the next
// line for one in three, else -1); 住所1 a ward of 東京都, 港区 for one in five; 特色コード
// 200 digits, each position "1" for one property in two; 元付業者No 1 to 300, オーナーNo
// 0 or 1 to 300.

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <cstdint>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"
#include "platform/os/AppEnv.h"

class PropertyFixture {
public:
    static constexpr int kManaged = 40000;
    static constexpr int kDormant = 10000;
    static constexpr int kAgents = 300;

    static const PropertyFixture& shared() {
        static const PropertyFixture fixture;
        return fixture;
    }

    // The main database file (a native path).
    QString mainPath() const { return m_mainPath; }

private:
    PropertyFixture() {
        AppEnv::setAppFolder(m_dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        m_mainPath = AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb"));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
        ws.beginTrans();
        try {
            fill(db);
            ws.commitTrans();
        } catch (...) {
            ws.rollback();
            db.close();
            throw;
        }
        db.close();
    }

    // xorshift32: the same rows on every platform.
    std::uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int below(int n) { return int(next() % std::uint32_t(n)); }

    void fill(ldb::Database& db) {
        for (int a = 1; a <= kAgents; ++a)
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax) VALUES (?,?,?,?)"),
                       {a, QStringLiteral("サンプル不動産%1").arg(a), QStringLiteral("03-1234-%1").arg(a, 4, 10, QLatin1Char('0')),
                        QStringLiteral("03-5678-%1").arg(a, 4, 10, QLatin1Char('0'))});

        const QStringList wards = {QStringLiteral("千代田区"), QStringLiteral("中央区"), QStringLiteral("新宿区"),
                                   QStringLiteral("渋谷区"),   QStringLiteral("品川区"), QStringLiteral("目黒区"),
                                   QStringLiteral("世田谷区"), QStringLiteral("文京区"), QStringLiteral("台東区"),
                                   QStringLiteral("江東区"),   QStringLiteral("大田区"), QStringLiteral("中野区")};
        const QStringList layouts = {QStringLiteral("1R"), QStringLiteral("1K"), QStringLiteral("1DK"), QStringLiteral("1LDK"),
                                     QStringLiteral("2DK"), QStringLiteral("2LDK"), QStringLiteral("3LDK")};
        const QString insert = QStringLiteral(
            "INSERT INTO %1 (物件番号, 物件分類, 種別, 物件名, 住所1, 住所2, 賃料, 共益費_管理費, 面積㎡, 間取, 沿線番号, 沿線, 駅番号, "
            "駅名, 徒歩, 沿線番号2, 特色コード, 元付業者No, オーナーNo, HP公開, 確認日, 登録日, メモ) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const QString feeInsert = QStringLiteral("INSERT INTO %1 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?,?,?,?,?)");

        for (int no = 1; no <= kManaged + kDormant; ++no) {
            const bool managed = no <= kManaged;
            const int cls = managed ? 0 : 1 + (no - kManaged - 1) % 3;
            const int kindDraw = below(10);
            const int kind = kindDraw < 7 ? 0 : kindDraw < 9 ? 1 : 2;
            const QString ward = below(5) == 0 ? QStringLiteral("港区") : wards[below(int(wards.size()))];
            const int line = 1 + below(10);
            QString features(200, u'0');
            for (QChar& c : features)
                if (below(2) == 0)
                    c = u'1';
            const int year = 10 + below(15), month = 1 + below(12), day = 1 + below(28);
            const QString date = QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
            const QVariantList values = {
                no, cls, kind,
                QStringLiteral("サンプルマンション%1").arg(no % 5000),
                QStringLiteral("東京都") + ward,
                QStringLiteral("%1丁目%2番%3号").arg(1 + below(9)).arg(1 + below(30)).arg(1 + below(20)),
                40000 + 1000 * below(120),
                below(3) == 0 ? -1 : 1000 * below(15),
                15.0 + below(800) / 10.0,
                layouts[below(int(layouts.size()))],
                line, QStringLiteral("沿線%1").arg(line), line * 100 + below(20), QStringLiteral("駅%1").arg(below(20)),
                1 + below(25),
                below(3) == 0 ? 1 + line % 10 : -1,
                features,
                1 + below(kAgents),
                below(2) == 0 ? 0 : 1 + below(kAgents),
                below(4) != 0,
                date, date,
                QStringLiteral("メモ%1").arg(no)};
            db.execute(insert.arg(managed ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件")), values);
            if (no % 4 == 0)
                for (int slot = 0; slot < 1 + below(2); ++slot)
                    db.execute(feeInsert.arg(managed ? QStringLiteral("T_取扱物件諸費用") : QStringLiteral("T_不要物件諸費用")),
                               {no, slot, slot == 0 ? QStringLiteral("鍵交換") : QStringLiteral("清掃費"), 10000 + 1000 * below(20),
                                QStringLiteral("円")});
        }
    }

    QTemporaryDir m_dir;
    QString m_mainPath;
    std::uint32_t m_state = 2463534242u;
};
