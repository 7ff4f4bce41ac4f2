/*
 * Builds one DELETE per data set and runs them all inside a single transaction, committing only
 * after the last one.
 */
#include "datamaint/SentHistoryPurge.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace SentHistoryPurge {

int Run(ldb::Database& db, int numberedSets, const std::function<void(int)>& progress) {
    // A negative count works as zero; numberedSets 2 gives three tables, with suffixes none, 1 and
    // 2.
    const int sets = 1 + (numberedSets > 0 ? numberedSets : 0);
    ldb::Transaction tx(db);
    for (int i = 0; i < sets; ++i) {
        // The suffix is a number of ours, never outside text.
        const QString table = QStringLiteral("送信済みリスト") + (i == 0 ? QString() : QString::number(i));
        db.execute(QStringLiteral("DELETE FROM %1 WHERE 物件番号 IN (SELECT DISTINCT %1.物件番号 FROM (%1 LEFT JOIN "
                                  "T_取扱物件 ON %1.物件番号=T_取扱物件.物件番号) LEFT JOIN T_不要物件 ON "
                                  "%1.物件番号=T_不要物件.物件番号 WHERE T_取扱物件.物件番号 Is Null And "
                                  "T_不要物件.物件番号 Is Null)")
                       .arg(table));
        // Called before the commit, so a reported set is not yet permanent.
        if (progress)
            progress(i + 1);
    }
    tx.commit();
    return sets;
}

} // namespace SentHistoryPurge
