#pragma once
// The data folder of the web page benchmarks: the system tables registered, the main
// database opened in a given folder at a fixed clock (2026/06/14 10:00), and the
// published properties the detail page runs read.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTime>

#include "core/config/ConfigSetting.h"
#include "core/config/EnsenItem.h"
#include "core/config/cImageObject.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/Installation.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"

namespace BenchSupport {

// Makes folder the application folder with its databases and system folder, fixes the
// clock and opens the main database into db.
inline void openWebFolder(const QString& folder, ldb::Database& db) {
    AppEnv::setAppFolder(folder);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
    Installation::copyDefaultFiles();  // the shipped settings and templates, as an office has them
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
    mShellKt::OpenMainDatabase(db);
}

// Published properties 1 to count: every one with a floor plan and a photo row (every
// tenth one with both picture files, holding picture), every third a map position,
// every fifth a fee row, every seventh a price change.
inline void addPublishedProperties(ldb::Database& db, int count, const QByteArray& picture) {
    ldb::Transaction tx(db);
    for (int n = 1; n <= count; ++n) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 種目コード, 物件分類, "
                                  "HP公開, 公開オプション, 物件名, 沿線, 駅名, "
                                  "タイプ, 賃料, 住所1, 物件コード) VALUES (?, ?, '00', 0, True, 0, "
                                  "?, '山手線', '渋谷', 'MS', 85000, "
                                  "'東京都渋谷区', ?)"),
                   {n, n % 3, QStringLiteral("メゾン") + QString::number(n), QStringLiteral("C-") + QString::number(n)});
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, "
                                  "コメント, 簡易コメント) VALUES (?, 1, 1, 1, 0, '間取り', '間取り')"),
                   {n});
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, "
                                  "コメント, 簡易コメント) VALUES (?, 2, 1, 1, 0, '外観', '外観')"),
                   {n});
        if (n % 3 == 0)
            db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開) "
                                      "VALUES (?, 35.6, 139.7, False)"),
                       {n});
        if (n % 5 == 0)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, "
                                      "諸費用額) VALUES (?, 0, '鍵交換', 15000)"),
                       {n});
        if (n % 7 == 0)
            db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, "
                                      "コメント) VALUES (?, '2026/06/10', 90000, 85000, '円', True, '値下げ')"),
                       {n});
        if (n % 10 == 0) {
            for (int slot : {1, 4}) {
                const QString path = AppEnv::nativePath(ImageObject().ImagePath(n, slot, 0, PublishFlag::Yes, 0));
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile f(path);
                if (f.open(QIODevice::WriteOnly))
                    f.write(picture);
            }
        }
    }
    tx.commit();
}

// The name of station s of line l in the benchmarks' line tables: "駅l-s".
inline QString stationName(int line, int station) { return QStringLiteral("駅%1-%2").arg(line).arg(station); }

// Lines 1 to lines ("線1", ...) of stations 1 to perLine each, shown on the site for every
// kind: their 駅名マスタ rows (inside the caller's transaction, if any) and the line
// cache the start-up reads (ConfigSetting.Ensen).
inline void addShownStations(ldb::Database& db, int lines, int perLine) {
    ConfigSetting.Ensen.clear();
    for (int line = 1; line <= lines; ++line) {
        EnsenItem item{{}, QStringLiteral("線%1").arg(line), QString(), line};
        for (int station = 1; station <= perLine; ++station) {
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示, HP表示J, HP表示P) VALUES (?, ?, ?, True, True, True)"),
                       {line, station, stationName(line, station)});
            item.Stations << EkiItem{stationName(line, station), QString(), station};
        }
        ConfigSetting.Ensen << item;
    }
}

} // namespace BenchSupport
