/*
 * Builds an SQL condition that compares one field with each space-separated word of a text and
 * joins the comparisons with "and" or "or".
 */
#include "core/data/cSearchMemo.h"

#include <QStringList>

#include "platform/db/SqlText.h"

namespace cSearchMemo {

QString SearchMemo(const QString& strData, const QString& strFieldName, long enmSearchType, long enmSearchCompType) {
    const QString joiner = enmSearchType == AllWords ? QStringLiteral(" and ") : QStringLiteral(" or ");
    QString before;
    switch (enmSearchCompType) {
    case Contains:
    case BeginsWith: before = QStringLiteral(" like "); break;
    case Equals: before = QStringLiteral(" = "); break;
    // Any other comparison type means not equal.
    default: before = QStringLiteral(" <> "); break;
    }
    const QString lead = enmSearchCompType == Contains ? QStringLiteral("*") : QString();
    const QString tail = enmSearchCompType == Contains || enmSearchCompType == BeginsWith ? QStringLiteral("*") : QString();

    QString text = strData;
    // Full-width spaces separate words too.
    text.replace(QChar(0x3000), u' ');
    QString result;
    for (const QString& piece : text.split(u' ')) {
        if (piece.trimmed().isEmpty())
            continue;
        // Called for its check alone, once per condition, and not at all when the text holds no
        // word.
        if (result.isEmpty())
            ldb::sqltext::bracketName(strFieldName);  // refuses a name that is no plain column
        else
            result += joiner;
        // In a pattern a typed "[" is a character; "*", "?" and "#" keep their meaning.
        const QString word = tail.isEmpty() ? piece : ldb::sqltext::escapeLikeBracket(piece);
        result += strFieldName + before + ldb::sqltext::quoteText(lead + word + tail);
    }
    // The outer brackets keep an "or" chain together when further conditions are joined to it.
    return result.isEmpty() ? result : u'(' + result + u')';
}

} // namespace cSearchMemo
