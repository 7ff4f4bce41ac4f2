/*
 * Builds the SELECT statement that reads one property together with the extra columns its keys ask
 * for. MakePropertySql hands the raw key texts to MakeJoinSql, which strips each with TrimKeyName
 * and looks it up in the fixed table kGroups. Every group hit adds its columns and its LEFT JOIN,
 * and the pieces are then put around T_取扱物件. The order of kGroups sets the order of the joins,
 * whatever the order of the keys.
 */
#include "core/data/mFixedKeyText.h"

#include "platform/db/SqlText.h"
#include "platform/text/VbString.h"

namespace mFixedKey {

namespace {

// One optional join. columns starts with a comma because it is appended to a select list that
// already has an entry. agents marks the groups left out when the caller passes withAgents =
// false.
struct JoinGroup {
    const char16_t* names;    // the key names that call for the group, comma-separated
    const char16_t* columns;  // appended to the select list
    const char16_t* join;
    bool agents;
};

// The misc-cost queries 1-4, then the landlord's and the tenant's agent.
const JoinGroup kGroups[] = {
    {u"諸費用名1,諸費用額1", u",諸費用名1,諸費用額1",
     u"LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1", false},
    {u"諸費用名2,諸費用額2", u",諸費用名2,諸費用額2",
     u"LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2", false},
    {u"諸費用名3,諸費用額3", u",諸費用名3,諸費用額3",
     u"LEFT JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3", false},
    {u"諸費用名4,諸費用額4", u",諸費用名4,諸費用額4",
     u"LEFT JOIN Q_取扱物件諸費用4 ON T_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4", false},
    {u"元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話",
     u",元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話",
     u"LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号", true},
    {u"客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話",
     u",客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話",
     u"LEFT JOIN Q_客付業者 ON T_取扱物件.客付業者No=Q_客付業者.客付業者番号", true},
};

} // namespace

QString TrimKeyName(const QString& keyText) {
    QString name;
    name.reserve(keyText.size());
    for (const QChar c : keyText)
        if (c != u'[' && c != u']' && c != u'%')
            name.append(c);
    return VbString::Trim(name);
}

// For the keys "[諸費用名1]" and "%元付業者名%" parenPrefix becomes "(" and joinText "LEFT JOIN Q_取扱物件諸費用1
// ON ...) LEFT JOIN Q_元付業者 ON ...". The caller writes parenPrefix before the table name so that
// the parentheses balance.
void MakeJoinSql(const QStringList& keys, QString& parenPrefix, QString& selectColumns, QString& joinText,
                 bool withAgents) {
    parenPrefix.clear();
    joinText.clear();
    QStringList names;
    names.reserve(keys.size());
    for (const QString& k : keys)
        names << TrimKeyName(k);
    for (const JoinGroup& g : kGroups) {
        if (g.agents && !withAgents)
            continue;
        // Names are compared whole and with case, so a key that trims to an empty text matches no
        // group.
        const QStringList groupNames = QString::fromUtf16(g.names).split(u',');
        bool wanted = false;
        for (const QString& n : names)
            if (groupNames.contains(n)) {
                wanted = true;
                break;
            }
        if (!wanted)
            continue;
        if (!joinText.isEmpty()) {
            parenPrefix += u'(';
            joinText += QStringLiteral(") ");
        }
        selectColumns += QString::fromUtf16(g.columns);
        joinText += QString::fromUtf16(g.join);
    }
}

QString MakePropertySql(const QStringList& keys, qint64 bukkenNo, const QStringList& tableColumns) {
    QString paren, columns, join;
    MakeJoinSql(keys, paren, columns, join, true);
    const QString where = QStringLiteral(" WHERE 物件番号=") + QString::number(bukkenNo);
    QString select;
    if (tableColumns.isEmpty()) {
        // With joins the star is limited to the table, so the queries' own key columns such as
        // 諸費用物件番号1 stay out of the result.
        select = join.isEmpty() ? QStringLiteral("*") : QStringLiteral("T_取扱物件.*");
    } else {
        QStringList qualified;
        qualified.reserve(tableColumns.size());
        for (const QString& c : tableColumns)
            qualified << QStringLiteral("T_取扱物件.") + ldb::sqltext::bracketName(c);
        select = qualified.join(u',');
    }
    // No join means that no group was hit, so columns and paren are empty too and can be left out.
    if (join.isEmpty())
        return QStringLiteral("SELECT ") + select + QStringLiteral(" FROM T_取扱物件") + where;
    return QStringLiteral("SELECT ") + select + columns + QStringLiteral(" FROM ") + paren + QStringLiteral("T_取扱物件 ") + join
           + where;
}

} // namespace mFixedKey
