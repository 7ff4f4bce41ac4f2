#include "customer/register/CustomerTable.h"

#include <QHash>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_dates.h"
#include "platform/text/VbString.h"

namespace CustomerTable {

QString MoveInDate(const MoveInPeriod& p) {
    if (p.year.isEmpty() || p.month.isEmpty() || p.third.isEmpty())
        return QString();
    return mShellKt::GetJunEndDate(p.year, p.month, p.third);
}

MoveInPeriod ReadMoveIn(const QString& stored) {
    if (stored.size() < 10)
        return {};
    return {VbString::Left(stored, 4), VbString::Mid(stored, 6, 2), mShellKt::GetJunText(VbString::Right(stored, 2))};
}

QString StatusCode(const QList<int>& statusNumbers) {
    QString code(200, QLatin1Char('0'));
    for (int no : statusNumbers)
        if (no >= 0 && no < code.size())
            code[no] = QLatin1Char('1');
    return code;
}

QString GetJokyoNames(ldb::Database& db, const QString& code) {
    OpenIfNone own(db);
    QHash<qint64, QString> names;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 状況No, 状況名称 FROM 接客状況マスタ"),
                                         ldb::RecordsetKind::ForwardOnly);
    {
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext())
            if (!rs[u"状況No"].isNull() && !names.contains(rs[u"状況No"].toLong()))
                names.insert(rs[u"状況No"].toLong(), rs[u"状況名称"].text());
    }
    QString result;
    for (qsizetype i = 0; i < qMin<qsizetype>(code.size(), 255); ++i) {
        if (code[i] != QLatin1Char('1'))
            continue;
        const auto found = names.constFind(i);
        if (found == names.constEnd())
            continue;
        if (!result.isEmpty())
            result += QStringLiteral("、");
        result += *found;
    }
    return result;
}

} // namespace CustomerTable
