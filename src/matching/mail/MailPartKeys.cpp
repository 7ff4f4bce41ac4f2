#include "matching/mail/MailPartKeys.h"

#include "platform/text/VbString.h"

namespace MailPartKeys {

QString TrimKeyName(const QString& key) {
    QString name = key;
    name.remove(u'[').remove(u']').remove(u'%');
    return VbString::Trim(name);
}

void MakeJoinSql(const QStringList& keys, QString& prefix, QString& columns, QString& joins) {
    prefix.clear();
    joins.clear();
    QStringList names;
    names.reserve(keys.size());
    for (const QString& k : keys)
        names << TrimKeyName(k);
    for (int n = 1; n <= 4; ++n) {
        const QString no = QString::number(n);
        if (!names.contains(QStringLiteral("諸費用名") + no) && !names.contains(QStringLiteral("諸費用額") + no))
            continue;
        if (!joins.isEmpty()) {
            prefix += u'(';
            joins += QStringLiteral(") ");
        }
        const QString query = QStringLiteral("Q_取扱物件諸費用") + no;
        columns += QStringLiteral(",諸費用名") + no + QStringLiteral(",諸費用額") + no;
        joins += QStringLiteral("LEFT JOIN ") + query + QStringLiteral(" ON T_取扱物件.物件番号=") + query +
                 QStringLiteral(".諸費用物件番号") + no;
    }
}

} // namespace MailPartKeys
