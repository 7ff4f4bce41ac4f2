/*
 * Writes stored properties as the text of a placement exchange file. Build reads the 特選 names
 * once, writes the header from columns(), finds each requested property in one of two tables and
 * lets DataLine turn its record into a quoted line. columns() drives both the header and the data
 * lines, so the two cannot differ in order or field count. The code-to-name helpers turn stored
 * "0"/"1" strings into names joined by "、".
 */
#include "exchange/placement/PlacementExchange.h"

#include "core/config/ConfigSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextCodec.h"
#include "property/search/cSQLUtilities.h"

namespace PlacementExchange {

namespace {

// The same separator at which the code lookups in PlacementCodes split a name list, so names
// joined here can be taken apart again.
const QString kJoin = QStringLiteral("、");

// Columns whose value carries its marker word in front.
QString markerOf(const QString& column) {
    if (column == u"住所2" || column == u"レインズ番号")
        return column;
    if (column == u"西暦築年月")
        return QStringLiteral("西暦");
    return QString();
}

// Only the outer quotes and the separators are added: a and b become "a","b". The fields must
// already be free of double quotes, which DataLine sees to.
QString quotedLine(const QStringList& fields) {
    return u'"' + fields.join(QStringLiteral("\",\"")) + u'"';
}

} // namespace

// Order and spelling are the file format. DataLine reads a name from the record under that same
// name unless it has a branch for it, so a new entry needs either a field in both list queries or
// a branch of its own.
const QStringList& columns() {
    static const QStringList names = {
        u"物件分類"_qs, u"物件番号"_qs, u"物件コード"_qs, u"種別"_qs, u"沿線"_qs, u"駅名"_qs, u"バス"_qs, u"徒歩"_qs,
        u"タイプ"_qs, u"賃料"_qs, u"坪賃料"_qs, u"共益費_管理費"_qs, u"坪管理費"_qs, u"向き"_qs, u"面積㎡"_qs,
        u"間取番号"_qs, u"部屋数"_qs, u"間取"_qs, u"間取詳細"_qs, u"物件名"_qs, u"物件名フリガナ"_qs, u"号室"_qs,
        u"郵便番号"_qs, u"住所1"_qs, u"住所2"_qs, u"現況"_qs, u"引渡時期"_qs, u"引渡年月"_qs, u"礼金"_qs,
        u"礼金単位"_qs, u"敷金"_qs, u"敷金単位"_qs, u"保証金"_qs, u"保証金単位"_qs, u"敷引_償却"_qs,
        u"敷引_償却単位"_qs, u"入居費用"_qs, u"建物構造"_qs, u"和暦築年月"_qs, u"階建"_qs, u"階"_qs, u"階迄"_qs,
        u"火災保険"_qs, u"火災保険料"_qs, u"保険期間"_qs, u"HP公開"_qs, u"レインズ番号"_qs, u"特色"_qs, u"種目"_qs,
        u"特選"_qs, u"駐車場料金"_qs, u"駐車場在否"_qs, u"客付"_qs, u"客付単位"_qs, u"広告料"_qs, u"広告単位"_qs,
        u"バス停種別"_qs, u"バス停名"_qs, u"バス停手段"_qs, u"バス停時間"_qs, u"沿線2"_qs, u"駅名2"_qs, u"バス2"_qs,
        u"徒歩2"_qs, u"沿線3"_qs, u"駅名3"_qs, u"バス3"_qs, u"徒歩3"_qs, u"西暦築年月"_qs, u"総戸数"_qs,
        u"広告可"_qs, u"公開オプション"_qs, u"契約期間"_qs, u"更新"_qs, u"更新料"_qs, u"距離"_qs, u"距離2"_qs,
        u"距離3"_qs, u"小学校区"_qs, u"中学校区"_qs, u"最寄施設距離"_qs, u"小学校距離"_qs, u"中学校距離"_qs,
        u"車長"_qs, u"車幅"_qs, u"車高"_qs, u"重量"_qs, u"消費税"_qs, u"間取予備"_qs, u"諸費用名1"_qs,
        u"諸費用額1"_qs, u"諸費用名2"_qs, u"諸費用額2"_qs, u"諸費用名3"_qs, u"諸費用額3"_qs, u"諸費用名4"_qs,
        u"諸費用額4"_qs, u"会社名"_qs, u"Tel"_qs, u"Fax"_qs, u"URL"_qs, u"Email"_qs};
    return names;
}

QString SyumokuCodeToNames(const QString& code, int kind) {
    QString first, second;
    // Guards the index into Syubetu: kind is -1 when 種別 is Null, and other kinds have no names
    // here.
    if (kind == 0 || kind == 1) {
        first = ConfigSetting.Syubetu[size_t(kind)].SyumokuName[0];
        second = ConfigSetting.Syubetu[size_t(kind)].SyumokuName[1];
    }
    if (code == u"10")
        return first;
    if (code == u"01")
        return second;
    if (code == u"11")
        return first + kJoin + second;
    return QString();
}

// Position in the code, counted from 0, equals 表示順番: "0101" picks the rows with order 1 and 3.
QString TokusenCodeToNames(const QString& code, int kind, const QList<Tokusen>& rows0, const QList<Tokusen>& rows1) {
    if (kind != 0 && kind != 1)
        return QString();
    const QList<Tokusen>& rows = kind == 0 ? rows0 : rows1;
    QStringList names;
    for (qsizetype p = 0; p < code.size(); ++p) {
        if (code.at(p) != u'1')
            continue;
        for (const Tokusen& row : rows) {
            // The first row with the order decides. If its name is empty the position gives no
            // name, and a later row with the same order is not tried.
            if (row.order == p) {
                if (!row.name.isEmpty())
                    names << row.name;
                break;
            }
        }
    }
    return names.join(kJoin);
}

// The amount column cannot be left blank without losing the meaning "no fee": PlacementFees takes
// a negative amount with an empty name as an empty slot, while 0 is an amount.
QString CostAmountText(const QString& amount) { return amount.isEmpty() ? QStringLiteral("-1") : amount; }

QList<Tokusen> ReadTokusen(ldb::Database& db, int flag) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ = ? ORDER BY 表示順番 ASC"),
                                         ldb::RecordsetKind::Snapshot, 0, {flag});
    RecordsetCloser close(rs);
    QList<Tokusen> out;
    // A Null 表示順番 becomes -1, which matches no code position because positions start at 0.
    for (; !rs.eof(); rs.moveNext())
        out << Tokusen{int(rs[u"表示順番"].toLong(-1)), rs[u"特選名称"].text()};
    return out;
}

// Builds one field per entry of columns(), in that order. Names derived from codes and the company
// data have branches of their own; the rest comes straight from the record.
QString DataLine(const ldb::Recordset& row, const Company& company, const QList<Tokusen>& rows0,
                 const QList<Tokusen>& rows1, int* quotesReplaced) {
    const auto value = [&](const QString& column) { return mShellKt::EncodeNewLines(row[column].text()); };
    const int kind = int(row[u"種別"].toLong(-1));
    QStringList fields;
    fields.reserve(columns().size());
    for (const QString& column : columns()) {
        if (column == u"種目") {
            fields << mShellKt::EncodeNewLines(SyumokuCodeToNames(row[u"種目コード"].text(), kind));
        } else if (column == u"特選") {
            fields << mShellKt::EncodeNewLines(TokusenCodeToNames(row[u"特選コード"].text(), kind, rows0, rows1));
        } else if (column.startsWith(u"諸費用額")) {
            // Tested by prefix so that all four amount columns, 諸費用額1 to 諸費用額4, take this branch.
            fields << CostAmountText(row[column].text());
        } else if (column == u"会社名") {
            fields << mShellKt::EncodeNewLines(company.name);
        } else if (column == u"Tel") {
            fields << mShellKt::EncodeNewLines(company.tel);
        } else if (column == u"Fax") {
            fields << mShellKt::EncodeNewLines(company.fax);
        } else if (column == u"URL") {
            fields << mShellKt::EncodeNewLines(company.url);
        } else if (column == u"Email") {
            fields << mShellKt::EncodeNewLines(company.email);
        } else {
            // The marker is written even before an empty value, so an empty 住所2 is stored as
            // "住所2"; PlacementFile::convertValue takes it off again.
            fields << markerOf(column) + value(column);
        }
    }
    // The fields are not escaped: a double quote inside one would end it early.
    for (QString& field : fields) {
        // Each quote is replaced by exactly one character, so the count taken beforehand is the
        // number replaced. The loop runs after all fields are filled and therefore covers the
        // company data as well.
        const qsizetype quotes = field.count(u'"');
        if (quotes == 0)
            continue;
        field.replace(u'"', u'＂');
        if (quotesReplaced != nullptr)
            *quotesReplaced += int(quotes);
    }
    return quotedLine(fields);
}

// Follows the order of numbers and does not remove repeats: a number given twice gives two lines
// and two entries in found.
Built Build(ldb::Database& db, const QStringList& numbers, const Company& company) {
    const QList<Tokusen> rows0 = ReadTokusen(db, 0);
    const QList<Tokusen> rows1 = ReadTokusen(db, 1);
    const cSQLUtilities queries;
    const QString kCrLf = QStringLiteral("\r\n");
    QString text = quotedLine(columns()) + kCrLf;
    Built out;
    for (const QString& entry : numbers) {
        bool ok = false;
        const qint64 number = entry.trimmed().toLongLong(&ok);
        // A blank or non-numeric entry is passed over without an error and leaves no trace in the
        // result.
        if (!ok)
            continue;
        // T_取扱物件 is asked first and the break below ends the search, so a number present in both
        // tables gives one line, from T_取扱物件.
        for (const auto& [query, table] : {std::pair{u"lst0", u"T_取扱物件"}, std::pair{u"lst1", u"T_不要物件"}}) {
            ldb::Recordset rs = db.openRecordset(queries.GetQueryCollection(QString::fromUtf16(query)) + QStringLiteral(" WHERE ")
                                                     + QString::fromUtf16(table) + QStringLiteral(".物件番号=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {number});
            RecordsetCloser close(rs);
            if (rs.eof())
                continue;
            text += DataLine(rs, company, rows0, rows1, &out.quotesReplaced) + kCrLf;
            // Added only together with a line, so found matches the data lines one for one and in
            // order.
            out.found.push_back({qint32(number), qint32(rs[u"物件分類"].toLong())});
            break;
        }
    }
    // Encoded once at the end, when header and data are complete.
    out.bytes = TextCodec::toCp932(text);
    return out;
}

} // namespace PlacementExchange
