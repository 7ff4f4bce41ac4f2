/*
 * Turns the agent texts of an import row or of an office into a number in 業者マスタ, adding the agent
 * when none matches. GetGyosya matches on a single item of the row, while GetOriginAgent matches
 * on all the identity texts given. Both add through the same two helpers, and only inside an
 * immediate transaction, so that no other writer can come between reading the highest number and
 * inserting the row.
 */
#include "agent/cGetGyosya.h"

#include <QStringList>
#include <QVariantList>
#include <limits>
#include <optional>

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The column of 業者マスタ each item is stored in.
const char16_t* const kColumns[] = {u"業者名", u"業者Tel", u"業者Fax", u"業者Email", u"URL", u"携帯電話"};

// The first agent whose column equals the text, lowest number first.
std::optional<qint32> findAgent(ldb::Database& db, const QString& column, const QString& text) {
    // The column name is spliced into the statement, so it must come from kColumns; only the text
    // is bound.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE ") + column
                                             + QStringLiteral("=? ORDER BY 業者No"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {text});
    RecordsetCloser close(rs);
    if (rs.eof())
        return std::nullopt;
    return qint32(rs[u"業者No"].toLong());
}

// The next agent number: MAX(業者No) + 1, read under the caller's write lock.
qint32 nextAgentNumber(ldb::Database& db) {
    ldb::Recordset last =
        db.openRecordset(QStringLiteral("SELECT MAX(業者No) AS 最大 FROM 業者マスタ"), ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser closeLast(last);
    // MAX over an empty table yields one row holding Null, which counts as 0, so the first agent
    // gets number 1.
    const qint64 top = last.eof() || last[u"最大"].isNull() ? 0 : last[u"最大"].toLong();
    // At 2147483647 the next number would not fit in qint32, so this raises instead of wrapping.
    if (top >= std::numeric_limits<qint32>::max())
        throw VbError(6, QStringLiteral("オーバーフローしました。"));
    return qint32(top + 1);
}

// The two lists must match in length and order. The placeholders are counted from the names after
// 編集日 is added: three names from the caller give four question marks.
void insertAgent(ldb::Database& db, QStringList names, QVariantList values) {
    names << QStringLiteral("編集日");
    values << Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (") + names.join(u',') + QStringLiteral(") VALUES (")
                   + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
               values);
}

} // namespace

qint32 cGetGyosya::GetOriginAgent(ldb::Database& db, const Office& office, bool lookupOnly) {
    const std::pair<const char16_t*, const QString*> identity[] = {
        {u"業者名", &office.name}, {u"業者Tel", &office.tel}, {u"業者Fax", &office.fax}, {u"業者Email", &office.email}};
    // Zero is the answer for "no agent", so a row with that number must not be found.
    QString where = QStringLiteral("業者No<>0");
    QVariantList params;
    for (const auto& [column, text] : identity) {
        if (text->trimmed().isEmpty())
            continue;
        where += QStringLiteral(" AND ") + QString::fromUtf16(column) + QStringLiteral("=?");
        // The parameters grow in step with the conditions. With only name and Tel given, the
        // clause is 業者No<>0 AND 業者名=? AND 業者Tel=?, with two values in that order.
        params << text->trimmed();
    }
    if (params.isEmpty())
        return 0;
    const QString find = QStringLiteral("SELECT 業者No, 業者種別 FROM 業者マスタ WHERE ") + where + QStringLiteral(" ORDER BY 業者No");
    if (lookupOnly) {
        ldb::Recordset rs = db.openRecordset(find, ldb::RecordsetKind::ForwardOnly, 0, params);
        RecordsetCloser close(rs);
        // Only the lowest matching row is judged: kind 3 has the bit and gives its number, kind 2
        // gives 0 even if a later row would qualify.
        if (rs.eof() || rs[u"業者種別"].isNull() || (rs[u"業者種別"].toLong() & 1) == 0)
            return 0;
        return qint32(rs[u"業者No"].toLong());
    }

    // The lock is taken before the search, so the decision between update and insert still holds
    // when the write happens.
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    qint32 number = 0;
    // Stays unset for a Null kind, which the update then leaves alone.
    std::optional<qint64> kinds;
    bool found = false;
    {
        // The inner block ends this read before the writes below begin.
        ldb::Recordset rs = db.openRecordset(find, ldb::RecordsetKind::ForwardOnly, 0, params);
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            found = true;
            number = qint32(rs[u"業者No"].toLong());
            if (!rs[u"業者種別"].isNull())
                kinds = rs[u"業者種別"].toLong();
        }
    }
    const std::pair<const char16_t*, const QString*> stored[] = {{u"業者名", &office.name},   {u"業者Tel", &office.tel},
                                                               {u"業者Fax", &office.fax},   {u"業者Email", &office.email},
                                                               {u"URL", &office.url}};
    if (found) {
        QStringList sets;
        QVariantList values;
        // Kind 2 becomes 3; an odd kind already has the bit and is left out of the SET list.
        if (kinds && (*kinds & 1) == 0) {
            sets << QStringLiteral("業者種別=?");
            values << (*kinds | 1);
        }
        for (const auto& [column, text] : stored) {
            if (text->trimmed().isEmpty())
                continue;
            sets << QString::fromUtf16(column) + QStringLiteral("=?");
            values << *text;
        }
        if (!sets.isEmpty()) {
            // The number is bound last, for the placeholder in the WHERE clause.
            values << number;
            db.execute(QStringLiteral("UPDATE 業者マスタ SET ") + sets.join(u',') + QStringLiteral(" WHERE 業者No=?"), values);
        }
    } else {
        number = nextAgentNumber(db);
        QStringList names{QStringLiteral("業者No"), QStringLiteral("業者種別")};
        QVariantList values{number, 1};
        // A new row takes all five texts, blank ones included; the update above skips blanks so
        // that they do not wipe stored data.
        for (const auto& [column, text] : stored) {
            names << QString::fromUtf16(column);
            values << *text;
        }
        insertAgent(db, names, values);
    }
    tx.commit();
    return number;
}

void cGetGyosya::GetGyosya(ldb::Recordset& Grs, ldb::Database& db, const FlexGrid& VsCtl, int intRow, bool blnMoto,
                           int) {
    const int side = blnMoto ? 0 : 1;
    const QString target = blnMoto ? QStringLiteral("元付業者No") : QStringLiteral("客付業者No");
    const int newKind = blnMoto ? 1 : 2;

    // The grid column of each item of this side (-1: none).
    int columns[ItemCount];
    // An Item value indexes m_keys, columns and kColumns alike, so the enum and kColumns must keep
    // the same order.
    for (int i = 0; i < ItemCount; ++i)
        columns[i] = m_keys[side][i].isEmpty() ? -1 : VsCtl.ColIndex(m_keys[side][i]);
    const auto cell = [&](int item) { return columns[item] < 0 ? QString() : VsCtl.TextMatrix(intRow, columns[item]); };

    int lookup = -1;
    // The order is the search priority. Url is not in it, so a row that has only a URL writes 0.
    for (const int item : {Tel, Name, Fax, Email, Keitai}) {
        if (columns[item] >= 0 && !cell(item).isEmpty()) {
            lookup = item;
            break;
        }
    }
    if (lookup < 0) {
        Grs[target] = 0;
        return;
    }
    const QString column = QString::fromUtf16(kColumns[lookup]);
    const QString text = cell(lookup);
    // This first search takes no write lock, so a row whose agent is already known costs just a
    // read.
    if (const auto found = findAgent(db, column, text)) {
        Grs[target] = *found;
        return;
    }

    qint32 number = 0;
    {
        // The write lock before the number is read; the lookup again under it, in case
        // another import added the agent a moment ago.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        if (const auto found = findAgent(db, column, text)) {
            number = *found;
        } else {
            number = nextAgentNumber(db);
            QStringList names{QStringLiteral("業者No"), QStringLiteral("業者種別")};
            QVariantList values{number, newKind};
            // Items whose column the grid lacks are left out of the INSERT; an empty cell in an
            // existing column is still stored as empty text.
            for (const int item : {Name, Tel, Fax, Email, Url, Keitai}) {
                if (columns[item] < 0)
                    continue;
                names << QString::fromUtf16(kColumns[item]);
                values << cell(item);
            }
            insertAgent(db, names, values);
        }
        tx.commit();
    }
    Grs[target] = number;
}
