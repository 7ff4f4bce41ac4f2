#pragma once
// What the benchmarks of the matching window share: the data folder at a fixed clock
// with the matching settings, the rent band that finds a wanted number of properties,
// the hidden window for one wish, a raw read of a query as text and a message handler
// that reports every message the run should not show.

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QTime>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "MatchingData.h"

namespace MatchWindowBench {

// Makes folder the application folder with its databases, the clock 2016/06/14 10:30
// and the matching settings of MatchingData.
inline void openFolder(const QString& folder) {
    AppEnv::setAppFolder(folder);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 30)));
    MatchingData::configureMatching();
}

// The wish of kind 0 whose rent band holds the wanted number of current properties.
inline cCustMatch wishForRentBand(const std::vector<MatchProperty>& rows, int wanted) {
    std::vector<double> rents;
    for (const MatchProperty& p : rows)
        if (p.kind == 0 && p.cls == 0 && p.rent)
            rents.push_back(*p.rent);
    std::sort(rents.begin(), rents.end());
    cCustMatch wish;
    wish.lngSyubetu = 0;
    wish.dblPay2 = rents.at(std::size_t(std::min<int>(wanted, int(rents.size())) - 1));
    return wish;
}

// A hidden matching window of customer 1 holding wish as its first, matched wish.
inline fCustMatch* openWindow(const cCustMatch& wish) {
    auto wishes = std::make_shared<WishArray>();
    (*wishes)[0] = wish;
    auto* w = new fCustMatch;
    w->Matching[0] = 1;
    w->SubLoad(nullptr, wishes, MatchingCustomer{1, QStringLiteral("顧客")});
    w->hide();
    return w;
}

// Any message box the run shows goes to stderr and is answered OK.
inline void reportMessages() {
    MsgBox::setHandler([](const MsgBox::Request& r) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.prompt));
        return int(MsgBox::vbOK);
    });
}

// Milliseconds to open the main database, read every field of every row of sql as text
// and close it again; rows gets the row count.
inline double rawRead(const QString& sql, long& rows) {
    QElapsedTimer t;
    t.start();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset);
    const int fields = rs.fieldCount();
    qint64 chars = 0;
    rows = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows)
        for (int f = 0; f < fields; ++f)
            chars += rs.field(f).text().size();
    rs.close();
    db.close();
    benchmark::DoNotOptimize(chars);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace MatchWindowBench
