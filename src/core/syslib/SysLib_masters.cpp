/*
 * Turns flag strings into an SQL condition or into a joined list of names, the latter with one
 * query for each set position.
 */
#include "core/syslib/SysLib_masters.h"

#include "core/shellkt/OpenIfNone.h"

namespace SysLib {

QString MakeTokusenLike(int position) {
    // Position 3 gives '##1*': each # stands for one digit and * for any rest. Position 1 or lower
    // gives '1*'.
    return QStringLiteral("特選コード Like '") + QString(qMax(0, position - 1), QLatin1Char('#')) + QStringLiteral("1*'");
}

QString GetTokusenNames(const QString& code, const QString& separator, int n, ldb::Database& db, int featureKind,
                        int specialKind) {
    if (code.size() != 200 || code == QString(200, QLatin1Char('0')))
        return {};
    QString result;
    // The limit of 200 keeps at(i) inside the code when n is larger.
    for (int i = 0; i < n && i < 200; ++i) {
        if (code.at(i) != QLatin1Char('1'))
            continue;
        const bool feature = featureKind != -1;
        const QString sql = feature ? QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=%1 AND 特色No=%2").arg(featureKind).arg(i)
                                    : QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=%1 AND 特選No=%2").arg(specialKind).arg(i);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // A set flag without a master row adds neither a name nor a separator.
        if (!rs.eof()) {
            if (!result.isEmpty())
                result += separator;
            result += rs[feature ? u"特色名称" : u"特選名称"].text();
        }
    }
    return result;
}

} // namespace SysLib
