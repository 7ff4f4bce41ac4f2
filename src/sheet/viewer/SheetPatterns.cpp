/*
 * Reads print patterns from 図面マスタ and hands them out as plain Pattern values. Both queries select
 * whole rows, fromRow turns the current row into a Pattern, and splitItems cuts its two stored
 * texts into lists. No state is kept between calls.
 */
#include "sheet/viewer/SheetPatterns.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"

namespace SheetPatterns {

namespace {

const QString kSeparator = QStringLiteral("||");

// The empty check matters: split on an empty string gives one empty entry, not an empty list.
// Empty entries inside a part are kept, so later entries hold their positions.
QStringList entries(const QString& part) {
    return part.isEmpty() ? QStringList() : part.split(u'|');
}

// Needs rs to stand on a row. Setting found is what tells a stored pattern from the blank one
// defaultPattern ends with.
Pattern fromRow(const ldb::Recordset& rs) {
    Pattern p;
    p.found = true;
    p.number = static_cast<qint32>(rs[u"パターン"].toLong());
    p.name = rs[u"パターン名"].text();
    p.isDefault = rs[u"既定"].toBool();
    p.builtIn = rs[u"マスタ"].toBool();
    p.position = static_cast<qint32>(rs[u"表示位置"].toLong());
    p.share = static_cast<qint32>(VbConvert::Val(rs[u"項目分割"].text()));
    p.items = splitItems(rs[u"設定項目"].text(), rs[u"設定項目表示名"].text());
    return p;
}

} // namespace

Items splitItems(const QString& settingItems, const QString& displayNames) {
    Items items;
    const qsizetype at = settingItems.indexOf(kSeparator);
    if (at < 0) {
        // Never written so; read as big items only rather than failing the sheet.
        items.big = entries(settingItems);
    } else {
        items.big = entries(settingItems.left(at));
        // "A||B|C" has the separator at 1, so big is [A] and mid(3) gives small [B, C].
        items.small = entries(settingItems.mid(at + kSeparator.size()));
    }
    const qsizetype names = displayNames.indexOf(kSeparator);
    if (names >= 0)
        items.display = entries(displayNames.mid(names + kSeparator.size()));
    return items;
}

Pattern defaultPattern(ldb::Database& db, int kind) {
    // User rows are tried first; the built-in query runs only when no user row matched.
    for (const bool builtIn : {false, true}) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=? AND 既定=True AND 種別=? ORDER BY パターン"),
            ldb::RecordsetKind::Snapshot, 0, {builtIn ? -1 : 0, kind});
        if (!rs.eof()) {
            Pattern p = fromRow(rs);
            rs.close();
            return p;
        }
        rs.close();
    }
    return Pattern{};
}

QList<Pattern> userPatterns(ldb::Database& db, int kind) {
    QList<Pattern> out;
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=False AND 種別=? ORDER BY パターン"),
        ldb::RecordsetKind::Snapshot, 0, {kind});
    for (; !rs.eof(); rs.moveNext())
        out << fromRow(rs);
    rs.close();
    return out;
}

} // namespace SheetPatterns
