/*
 * Turns the reference row and the chosen criteria into a WHERE text and one report line per
 * criterion. readReference fetches the row, splitCriteria cuts the stored list, and build looks
 * each name up in a fixed table whose rule decides how the value is read and whether it yields a
 * term. Nothing is searched here; the caller puts the condition into its own query.
 */
#include "datamaint/overlap/OverlapQuery.h"

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbConvert.h"

namespace OverlapQuery {
namespace {

// PropertyCode compares as Text and Access as Positive; they are separate rules only because build
// can close them through the gates. The Always rules and YesNo give a term even for an empty
// value.
enum class Rule { Text, PropertyCode, AlwaysText, Contains, Positive, NonZero, Access, AlwaysNumber, YesNo };

const QHash<QString, Rule>& fieldTable() {
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> t;
        // A later insert replaces an earlier one, so a name listed under two rules would take the
        // last. As the names are split at blanks, each continued piece of a literal must end with
        // one.
        const auto add = [&t](Rule rule, const char* names) {
            for (const QString& n : QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts))
                t.insert(n, rule);
        };
        add(Rule::Text,
            "区分 物件担当者 確認日 登録日 成約日 種目コード 特選コード 物件名 物件名フリガナ 号室 郵便番号 沿線 沿線2 沿線3 "
            "駅名 駅名2 駅名3 バス停種別 バス停名 バス停手段 タイプ 建物構造 向き 和暦築年月 引渡時期 引渡年月 現況 "
            "レインズ番号 小学校区 中学校区 間取 間取詳細 間取予備 礼金単位 敷金単位 保証金単位 敷引_償却単位 仲介手数料単位 "
            "調整費用単位 駐車場在否 諸費用名1 諸費用名2 諸費用名3 諸費用名4 火災保険 保険期間 客付単位 広告単位 取引態様 "
            "契約期間 更新 更新料 更新料金単位 フリーレント単位 特色コード 特色 Webコメント 携帯Webコメント メモ 保証会社名 "
            "保証会社利用料 担当者 元付業者名 元付業者Tel 元付業者Fax 元付業者Email 元付業者携帯電話 客付業者名 客付業者Tel "
            "客付業者Fax 客付業者Email 客付業者携帯電話 オーナー名 オーナーTel オーナーFax オーナーEmail オーナー携帯電話 "
            "フリー1 フリー2 フリー3 フリーテキスト YoutubeID");
        add(Rule::PropertyCode, "物件コード");
        add(Rule::AlwaysText, "ポータル公開");
        add(Rule::Contains, "住所1 住所2");
        add(Rule::Positive,
            "バス停時間 面積㎡ 部屋数 総戸数 賃料 坪賃料 共益費_管理費 坪管理費 礼金 敷金 保証金 敷引_償却 仲介手数料 "
            "調整費用 駐車場料金 諸費用額1 諸費用額2 諸費用額3 諸費用額4 火災保険料 客付 広告料 入居費用 更新料金 更新期間 "
            "契約更新期間 契約更新期間ヶ月 めやす賃料 保証会社利用 車長 車幅 車高 重量");
        add(Rule::NonZero, "階建 階 階迄 フリーレント");
        add(Rule::Access, "バス バス2 バス3 徒歩 徒歩2 徒歩3 距離 距離2 距離3");
        add(Rule::AlwaysNumber, "公開オプション 契約タイプ");
        add(Rule::YesNo, "広告可 HP公開 消費税 自社");
        return t;
    }();
    return table;
}

// The stored value as text, a Null as empty, without leading and trailing half-width blanks.
QString textOf(const QVariant& v) {
    // Only the half-width blank is cut; a full-width blank at either end stays part of the
    // compared value.
    QString s = v.isValid() && !v.isNull() ? v.toString() : QString();
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

// A number in plain decimal notation with "." and no separators (12, 25.5, -1).
QString numberText(double n) {
    // Ten decimals are written, then trailing zeros and a bare point are cut: 25.5 becomes
    // 25.5000000000 and then 25.5, and 12 ends as 12. The fixed format avoids exponents for large
    // amounts.
    QString s = QString::number(n, 'f', 10);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == u"-0" ? QStringLiteral("0") : s;
}

} // namespace

// Pieces are neither trimmed nor made unique, and their number is not limited: "賃料||賃料" gives 賃料
// twice.
QStringList splitCriteria(const QString& criteria) { return criteria.split(u'|', Qt::SkipEmptyParts); }

Outcome build(const std::optional<Row>& reference, const QString& criteria, const Gates& gates,
              const std::function<QString(const QString&)>& caption) {
    Outcome out;
    if (!reference)
        return out;
    const QStringList names = splitCriteria(criteria);
    if (names.isEmpty())
        return out;
    // From here the outcome counts as written even if no criterion gives a term, so condition may
    // be empty and still replace the caller's.
    out.written = true;
    QStringList terms;
    for (const QString& name : names) {
        // Without a caption function the column name itself is shown.
        Line line{name, caption ? caption(name) : name, QString(), false};
        const auto rule = fieldTable().constFind(name);
        if (rule != fieldTable().constEnd()) {
            // A gated criterion is treated like a name outside the table: it keeps its report line
            // but gives no term.
            const bool gated = (*rule == Rule::PropertyCode && gates.bCodeMode != 1)
                               || (*rule == Rule::Access && gates.walkMode != 0);
            if (!gated) {
                const QVariant stored = reference->value(name);
                const QString text = textOf(stored);
                QString term;
                switch (*rule) {
                case Rule::Text:
                case Rule::PropertyCode:
                    if (!text.isEmpty())
                        term = name + u'=' + ldb::sqltext::quoteText(text);
                    line.value = text;
                    break;
                // An empty text is compared as well, so a reference without a value matches rows
                // holding an empty string.
                case Rule::AlwaysText:
                    term = name + u'=' + ldb::sqltext::quoteText(text);
                    line.value = text;
                    break;
                case Rule::Contains:
                    // The text is escaped before the stars are added, so only these two act as
                    // wildcards: 港区 becomes the pattern *港区* and finds addresses that contain it.
                    if (!text.isEmpty())
                        term = name + QStringLiteral(" LIKE ")
                               + ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLike(text) + u'*');
                    line.value = text;
                    break;
                case Rule::Positive:
                case Rule::NonZero:
                case Rule::Access:
                case Rule::AlwaysNumber: {
                    const double n = VbConvert::Val(text);
                    // A 階 of -1 passes NonZero and gives 階=-1, whereas Positive and Access would
                    // drop it. AlwaysNumber admits 0 too, as in 公開オプション=0.
                    const bool admitted = *rule == Rule::AlwaysNumber || (*rule == Rule::NonZero ? n != 0 : n > 0);
                    line.value = numberText(n);
                    if (admitted)
                        term = name + u'=' + line.value;
                    break;
                }
                case Rule::YesNo: {
                    // Null counts as False and still gives a term, for example 消費税=False.
                    const bool flag = stored.isValid() && !stored.isNull() && stored.toBool();
                    line.value = flag ? QStringLiteral("True") : QStringLiteral("False");
                    term = name + u'=' + line.value;
                    break;
                }
                }
                if (!term.isEmpty()) {
                    line.used = true;
                    terms << term;
                }
            }
        }
        // Overwrites a value that was read but not compared, such as the 0 of an empty 賃料.
        if (!line.used)
            line.value = QStringLiteral("---");
        out.lines << line;
    }
    // Keeps the reference from being found as its own duplicate. The exclusion does not depend on
    // the criteria: if none gave a term, number 12 still yields " WHERE 物件番号<>12". With a rent of
    // 85000 as well, the text is " WHERE 賃料=85000 AND 物件番号<>12".
    const qint64 self = qint64(VbConvert::Val(textOf(reference->value(QStringLiteral("物件番号")))));
    if (self > 0)
        terms << QStringLiteral("物件番号<>") + QString::number(self);
    if (!terms.isEmpty())
        out.condition = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return out;
}

std::optional<Row> readReference(ldb::Database& db, const QString& baseQuery) {
    QString sql = baseQuery;
    // Replaces every occurrence, so column names qualified with the table name follow the change
    // of table.
    sql.replace(QStringLiteral("T_取扱物件"), QStringLiteral("重複チェックリスト"));
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    std::optional<Row> row;
    // Only the first row is used. Values are keyed by field name, so if two fields share a name
    // the later one wins.
    if (!rs.eof()) {
        Row r;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const ldb::Field f = rs.field(i);
            r.insert(f.name(), f.value());
        }
        row = std::move(r);
    }
    rs.close();
    return row;
}

} // namespace OverlapQuery
