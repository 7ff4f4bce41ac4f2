/*
 * Translates a "0"/"1" code into the names of its chosen entries by walking the master list and
 * the code side by side.
 */
#include "matching/wish/mMatchingHelper_names.h"

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"

namespace mMatchingHelper {

QString GetCodeNames(std::int32_t kind, std::int16_t list, const QString& code, ldb::Database& db) {
    // Declared before the recordset and its closer, so it is destroyed after them and the database
    // outlives the recordset.
    OpenIfNone own(db);
    if (kind < 0 || kind > 2)
        return {};
    if (code.isEmpty() || code == QString(200, QLatin1Char('0')))
        return {};
    const QString sql = list == SpecialsList
                            ? QStringLiteral("SELECT 特選名称 AS 名称 FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind)
                                  + QStringLiteral(" ORDER BY 特選No")
                            : QStringLiteral("SELECT 特色名称 AS 名称 FROM 特色マスタ WHERE 種別番号=") + QString::number(kind)
                                  + QStringLiteral(" ORDER BY 特色No");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    QString names;
    // The position advances on skipped rows too, which keeps code and list aligned: "101" over
    // rows A, B, C gives "A、C". Rows beyond the code's length count as not chosen.
    for (qsizetype position = 1; !rs.eof(); ++position, rs.moveNext()) {
        const QString name = VbString::Trim(rs[u"名称"].text());
        if (name.isEmpty() || code.size() < position || code.at(position - 1) != QLatin1Char('1'))
            continue;
        if (!names.isEmpty())
            names += QStringLiteral("、");
        names += name;
    }
    return names;
}

} // namespace mMatchingHelper
