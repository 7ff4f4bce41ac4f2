/*
 * Refills the work table 抜取表 with the rows of the given property numbers, read from the queries
 * lst0 and lst1. FieldsFor turns the print items and sort columns into a list of field names, and
 * Fill takes its columns from that list unless whole rows are asked for. Fill checks the columns
 * against the table definition first, then empties the table and inserts chunk by chunk inside one
 * transaction, in the order of the numbers it was given.
 */
#include "print/listscreen/ExtractTable.h"

#include <QHash>
#include <algorithm>
#include <QSet>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextConvert.h"
#include "property/search/cSQLUtilities.h"

namespace ExtractTable {

namespace {

const QString kTable = QStringLiteral("抜取表");

// The whole name is compared, so with 1 to 4 the stem 接道種別 matches 接道種別4 but neither 接道種別5 nor the
// bare stem.
bool numbered(const QString& item, const QString& stem, int from, int to) {
    for (int i = from; i <= to; ++i)
        if (item == stem + QString::number(i))
            return true;
    return false;
}

// Items that write no field of their own.
bool writesNothing(const QString& item) {
    for (const char16_t* stem : {u"諸費用名", u"諸費用額", u"接道種別", u"位置指定", u"接道方向"})
        if (numbered(item, QString::fromUtf16(stem), 1, 4))
            return true;
    for (const char16_t* name : {u"原紙", u"間取1(パス)", u"間取2(パス)", u"図面", u"原紙有無", u"間取1有無", u"間取2有無", u"図面有無",
                                 u"地図有無", u"動画有無", u"間取3有無", u"間取4有無"})
        if (item == QString::fromUtf16(name))
            return true;
    for (int i = 1; i <= 20; ++i)
        if (item == QStringLiteral("写真%1(パス)").arg(i) || item == QStringLiteral("写真%1有無").arg(i))
            return true;
    return false;
}

// Gives the stored fields behind a print item: none, those of the map, or the item's own name when
// the map lacks it. For example 元付業者Tel and 元付業者名 both lead to 元付業者No, and 最終図面送信 to 最終図面送信日. The
// map is built once, on the first call.
QStringList fieldsOfItem(const QString& item) {
    static const QHash<QString, QStringList> mapped = [] {
        QHash<QString, QStringList> m;
        m.insert(QStringLiteral("住所"), {QStringLiteral("住所1"), QStringLiteral("住所2")});
        for (const char16_t* who : {u"元付業者", u"客付業者", u"オーナー"}) {
            const QString w = QString::fromUtf16(who);
            for (const char16_t* what : {u"名", u"Tel", u"Email", u"Fax", u"URL", u"携帯電話"})
                m.insert(w + QString::fromUtf16(what), {w + QStringLiteral("No")});
        }
        m.insert(QStringLiteral("種目名"), {QStringLiteral("種目コード"), QStringLiteral("種別")});
        m.insert(QStringLiteral("間取"), {QStringLiteral("部屋数"), QStringLiteral("間取")});
        m.insert(QStringLiteral("面積(坪)"), {QStringLiteral("面積㎡")});
        m.insert(QStringLiteral("構造"), {QStringLiteral("建物構造")});
        for (const char16_t* sent : {u"最終図面送信", u"最終原紙送信", u"最終間取送信", u"最終写真送信", u"最終地図送信"})
            m.insert(QString::fromUtf16(sent), {QString::fromUtf16(sent) + u'日'});
        return m;
    }();
    if (writesNothing(item))
        return {};
    const auto it = mapped.constFind(item);
    return it != mapped.cend() ? *it : QStringList{item};
}

// Sort columns that write nothing.
bool skippedSortColumn(const QString& column) {
    // 住所 can be left out because FieldsFor puts 住所1 and 住所2 in the list in any case.
    if (writesNothing(column) || column == u"住所")
        return true;
    for (const char16_t* stem : {u"幅員", u"接面"})
        if (numbered(column, QString::fromUtf16(stem), 1, 4))
            return true;
    for (const char16_t* who : {u"元付業者", u"客付業者"})
        for (const char16_t* what : {u"名", u"Tel", u"Fax", u"Email", u"URL"})
            if (column == QString::fromUtf16(who) + QString::fromUtf16(what))
                return true;
    return false;
}

} // namespace

// Keeps the order of first appearance and takes each name once: the ten fixed fields lead, then
// those of the items, then the sort columns under their own names. Items 元付業者名 and 元付業者Tel
// together add the single field 元付業者No.
QStringList FieldsFor(const QList<ListPrintItem>& items, const QStringList& sortColumns) {
    QStringList fields;
    const auto add = [&fields](const QString& f) {
        if (!f.isEmpty() && !fields.contains(f))
            fields << f;
    };
    for (const char16_t* f : {u"物件番号", u"礼金単位", u"敷金単位", u"保証金単位", u"敷引_償却単位", u"住所1", u"住所2", u"客付単位",
                              u"調整費用単位", u"フリーレント単位"})
        add(QString::fromUtf16(f));
    for (const ListPrintItem& item : items)
        for (const QString& f : fieldsOfItem(item.ItemName))
            add(f);
    for (const QString& column : sortColumns)
        if (!column.isEmpty() && !skippedSortColumn(column))
            add(column);
    return fields;
}

// Returns the number of rows inserted. A limit of 0 or less means no limit, and an empty list of
// numbers still empties the table.
qint64 Fill(ldb::Database& db, const QList<qint64>& numbers, const QList<ListPrintItem>& items, const QStringList& sortColumns,
            qint64 limit, TextFit fit, Copy copy) {
    // Under NarrowThenCut only a text that exceeds the field is converted; one that fits keeps its
    // characters as they are.
    const auto fitted = [fit](const QString& text, int bytes) {
        if (fit == TextFit::NarrowThenCut && mShellKt::GetByteLength(text) > bytes)
            return mShellKt::LeftByte(TextConvert::toNarrow(text), bytes);
        return mShellKt::LeftByte(text, bytes);
    };
    const QString table = ldb::sqltext::bracketName(ldb::SchemaRegistry::instance().ensureTemp(db, kTable));
    const std::optional<ldb::TableDef> def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Temp, kTable);
    QStringList fields;
    if (copy == Copy::WholeRow)
        for (const ldb::FieldDef& d : def->fields)
            fields << d.name;
    else
        fields = FieldsFor(items, sortColumns);
    // The text rule needs each field's type and size; a field 抜取表 lacks ends the run.
    QList<int> textBytes;  // -1: not a text field
    // fields, textBytes and columns run in parallel by index, as do pos and the values of each row
    // below, so an entry must be added to all of them or to none.
    QStringList columns;
    for (const QString& f : fields) {
        const auto it = std::find_if(def->fields.cbegin(), def->fields.cend(), [&f](const ldb::FieldDef& d) { return d.name == f; });
        // Raised before the transaction begins, so the table still holds its previous rows.
        if (it == def->fields.cend())
            throw ldb::DbError(3265, QStringLiteral("このコレクションには項目がありません。(") + f + u')');
        // A text field defined without a positive size is cut at 255 bytes.
        textBytes << (it->type == ldb::FieldType::Text ? (it->size > 0 ? it->size : 255) : -1);
        columns << ldb::sqltext::bracketName(f);
    }
    QStringList marks(fields.size(), QStringLiteral("?"));
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(u',')
                           + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
    cSQLUtilities sql;
    const QString bases[] = {sql.GetQueryCollection(QStringLiteral("lst0")), sql.GetQueryCollection(QStringLiteral("lst1"))};

    // The DELETE and the INSERTs belong together: commit is reached only after the last chunk, and
    // an exception on the way skips it.
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM ") + table);
    db.prepare(insert);
    qint64 written = 0;
    constexpr qsizetype kChunk = 500;
    // With 1200 numbers, all found, and a limit of 700, the first chunk writes 500 rows, the
    // second 200, and the third is not begun.
    for (qsizetype at = 0; at < numbers.size() && (limit <= 0 || written < limit); at += kChunk) {
        const QList<qint64> chunk = numbers.mid(at, kChunk);
        // number -> the values of its row, read a chunk at a time (current properties first)
        QHash<qint64, QVariantList> rows;
        for (const QString& base : bases) {
            QStringList missing;
            // The second query is asked only for numbers the first did not return, so a property
            // held by both comes from lst0.
            for (qint64 no : chunk)
                if (!rows.contains(no))
                    missing << QString::number(no);
            if (missing.isEmpty())
                break;
            ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" WHERE 物件番号 IN (") + missing.join(u',') + u')',
                                                 ldb::RecordsetKind::ForwardOnly);
            QList<int> pos;
            // Positions are looked up anew for each query, since the two need not have their
            // columns in the same places.
            for (const QString& f : fields)
                pos << rs.fieldIndex(f);
            const int key = rs.fieldIndex(u"物件番号");
            for (; !rs.eof(); rs.moveNext()) {
                QVariantList values;
                values.reserve(fields.size());
                for (qsizetype i = 0; i < fields.size(); ++i) {
                    if (pos[i] < 0 && copy == Copy::WholeRow) {
                        values << QVariant();  // a column the property query does not hold
                        continue;
                    }
                    // Tested per record, so a field the query lacks ends the run only once that
                    // query returns a row.
                    if (pos[i] < 0)
                        throw ldb::DbError(3265, QStringLiteral("このコレクションには項目がありません。(") + fields[i] + u')');
                    const QVariant v = rs.field(pos[i]).value();
                    // A null in a text field is passed on as an empty string; nulls of other types
                    // stay null.
                    values << (textBytes[i] >= 0 ? QVariant(fitted(v.isNull() ? QString() : v.toString(), textBytes[i])) : v);
                }
                rows.insert(rs.field(key).value().toLongLong(), values);
            }
            rs.close();
        }
        QList<QVariantList> ordered;
        // The hash has no order, so the chunk is walked again to restore the caller's. A number
        // listed twice gives two rows.
        for (qint64 no : chunk) {
            // written does not yet include this chunk, hence the sum.
            if (limit > 0 && written + ordered.size() >= limit)
                break;
            const auto it = rows.constFind(no);
            if (it == rows.cend()) {
                Logger().InfoOut(QStringLiteral("ExtractTable.Fill: 物件番号 ") + QString::number(no)
                                 + QStringLiteral(" はどちらの物件テーブルにもないため飛ばします。"));
                // A skipped number does not count towards the limit; a later one can take its
                // place.
                continue;
            }
            ordered << *it;
        }
        for (const QVariantList& values : ordered)
            db.execute(insert, values);
        written += ordered.size();
    }
    tx.commit();
    return written;
}

} // namespace ExtractTable
