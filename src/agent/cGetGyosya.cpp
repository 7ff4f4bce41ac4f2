#include "agent/cGetGyosya.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The column of 業者マスタ each item is stored in.
const char16_t* const kColumns[] = {u"業者名", u"業者Tel", u"業者Fax", u"業者Email", u"URL", u"携帯電話"};

// The first agent whose column equals the text, lowest number first.
std::optional<qint32> findAgent(ldb::Database& db, const QString& column, const QString& text) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE ") + column
                                             + QStringLiteral("=? ORDER BY 業者No"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {text});
    RecordsetCloser close(rs);
    if (rs.eof())
        return std::nullopt;
    return qint32(rs[u"業者No"].toLong());
}

} // namespace

void cGetGyosya::GetGyosya(ldb::Recordset& Grs, ldb::Database& db, const FlexGrid& VsCtl, int intRow, bool blnMoto,
                           int) {
    const int side = blnMoto ? 0 : 1;
    const QString target = blnMoto ? QStringLiteral("元付業者No") : QStringLiteral("客付業者No");
    const int newKind = blnMoto ? 1 : 2;

    // The grid column of each item of this side (-1: none).
    int columns[ItemCount];
    for (int i = 0; i < ItemCount; ++i)
        columns[i] = m_keys[side][i].isEmpty() ? -1 : VsCtl.ColIndex(m_keys[side][i]);
    const auto cell = [&](int item) { return columns[item] < 0 ? QString() : VsCtl.TextMatrix(intRow, columns[item]); };

    int lookup = -1;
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
            ldb::Recordset last = db.openRecordset(QStringLiteral("SELECT MAX(業者No) AS 最大 FROM 業者マスタ"),
                                                   ldb::RecordsetKind::ForwardOnly);
            {
                RecordsetCloser closeLast(last);
                number = last.eof() || last[u"最大"].isNull() ? 1 : qint32(last[u"最大"].toLong() + 1);
            }
            QStringList names{QStringLiteral("業者No"), QStringLiteral("業者種別")};
            QVariantList values{number, newKind};
            for (const int item : {Name, Tel, Fax, Email, Url, Keitai}) {
                if (columns[item] < 0)
                    continue;
                names << QString::fromUtf16(kColumns[item]);
                values << cell(item);
            }
            names << QStringLiteral("編集日");
            values << Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (") + names.join(u',') + QStringLiteral(") VALUES (")
                           + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
                       values);
        }
        tx.commit();
    }
    Grs[target] = number;
}
