/*
 * Works out proposals, refusals, SQL and room texts for the detail fields from the arguments
 * alone, so calls share no state. The two statement builders differ only in where their rows come
 * from and how duplicates go. The room functions form a chain: roomEntry builds one piece,
 * addRoomEntry places it among pieces joined by "、", and removeLastRoomEntry cuts at that same
 * mark.
 */
#include "property/register/fields/DetailTexts.h"

#include <algorithm>

#include "platform/db/SqlText.h"
#include "platform/vb/VbConvert.h"

namespace DetailTexts {

QString postalCode(const QString& typed) {
    QString code = typed;
    // The trailing hyphen goes first, so the search below finds an inner one: "12-34-" becomes
    // "12-34", then "1234".
    if (code.endsWith(u'-'))
        code.chop(1);
    const qsizetype hyphen = code.indexOf(u'-');
    if (hyphen >= 0)
        code.remove(hyphen, 1);
    return code;
}

QString defaultStructure(const QString& type) {
    if (type == u"AP")
        return QStringLiteral("木造");
    if (type == u"MS")
        return QStringLiteral("鉄筋ｺﾝｸﾘｰﾄ造");
    if (type == u"ハイツ")
        return QStringLiteral("重量鉄骨造");
    return {};
}

bool floorRefused(const QString& text) {
    // A B anywhere in the text exempts it from the number test, so a basement floor can be typed
    // letter first.
    if (text.isEmpty() || text.contains(u'B', Qt::CaseInsensitive))
        return false;
    return VbConvert::Val(text) == 0;
}

bool floorIncomplete(const QString& text) {
    return text.compare(u"B", Qt::CaseInsensitive) == 0;
}

QString candidateSql(const QString& column, const QString& readingColumn, const QString& text, int limit) {
    // Column names enter the statement as they stand, so callers must pass fixed names and never
    // typed text.
    const QString columns = readingColumn.isEmpty() ? column : column + u',' + readingColumn;
    auto select = [&](const QString& table) {
        QString s = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table;
        if (!text.isEmpty())
            s += QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ") +
                 ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(text) + u'*');
        return s;
    };
    // UNION drops rows that are equal in both tables; with a reading column, one name with two
    // readings still gives two rows.
    QString sql = select(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ") +
                  select(QStringLiteral("T_不要物件"));
    // The limit wraps the whole union, so it counts merged rows and not rows per table.
    if (limit > 0)
        sql = QStringLiteral("SELECT TOP ") + QString::number(limit) + u' ' + columns +
              QStringLiteral(" FROM (") + sql + u')';
    return sql + QStringLiteral(" ORDER BY ") + column;
}

QString buildingCandidateSql(const QString& column, const QString& readingColumn, const QString& text, int limit) {
    const QString columns = readingColumn.isEmpty() ? column : column + u',' + readingColumn;
    // A single table has no UNION to drop repeats, so DISTINCT does it, inside the TOP wrapper and
    // thus before rows are counted.
    QString sql = QStringLiteral("SELECT DISTINCT ") + columns + QStringLiteral(" FROM 棟マスタ");
    if (!text.isEmpty())
        sql += QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ") +
               ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(text) + u'*');
    if (limit > 0)
        sql = QStringLiteral("SELECT TOP ") + QString::number(limit) + u' ' + columns + QStringLiteral(" FROM (") + sql +
              u')';
    return sql + QStringLiteral(" ORDER BY ") + column;
}

QString roomEntry(const QString& floor, const QString& unit, const QString& type, const QString& size) {
    QString entry;
    if (!floor.isEmpty() && !unit.isEmpty())
        entry = u'(' + floor + unit + u')';
    return entry + type + size;
}

Placed addRoomEntry(const QString& details, const QString& entry, int caret, bool clicked) {
    if (details.isEmpty())
        return {entry, int(entry.size())};
    caret = std::clamp(caret, 0, int(details.size()));
    if (caret == 0 && !clicked) {
        const QString text = details + u'、' + entry;
        return {text, int(text.size())};
    }
    if (caret == 0)
        return {entry + u'、' + details, int(entry.size())};
    // The search starts at the caret, so a caret right before a "、" still belongs to the entry on
    // its left. With "洋6、和6", caret 1 and entry "K3", next is 2, the text becomes "洋6、K3、和6" and
    // the caret 5.
    const qsizetype next = details.indexOf(u'、', caret);
    if (next < 0) {
        const QString text = details + u'、' + entry;
        return {text, int(text.size())};
    }
    const QString inserted = u'、' + entry;
    return {details.left(next) + inserted + details.mid(next), int(next + inserted.size())};
}

QString removeLastRoomEntry(const QString& details) {
    // The later of the two separators wins; when both are absent the maximum is -1 and the result
    // is empty.
    const qsizetype cut = std::max(details.lastIndexOf(u','), details.lastIndexOf(u'、'));
    return cut >= 0 ? details.left(cut) : QString();
}

} // namespace DetailTexts
