// DataAdjust: every stored reference to a line or a station brought into line with the
// saved master. References by number (properties, buildings, deletion history) get
// their name and display-order copies refreshed and are cleared when their line or
// station was deleted, with a note in the record's memo; references by display order
// (wishes, condition texts of saved searches, rules and fixed keys, and their settings
// files) are mapped from the before tree's orders to the after tree's.
//
// Reading a number column: Null counts as -1 (none). Rows are read once as a
// snapshot; a row is written (by its key, with bound values) only when a rule sets
// one of its columns. Settings-file keys are queued for after the commit; a file that
// does not exist is never created.

#include "property/fEstRailEx.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/accounts/IStoreContext.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/SqlText.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/grid/cItemStruct.h"

namespace {

using LinePtr = std::shared_ptr<cGroupItem>;
using StationPtr = std::shared_ptr<cSubItem>;

const QString kItems = QStringLiteral("Items");
const QStringList kSuffixes = {QString(), QStringLiteral("2"), QStringLiteral("3")};

qint64 number(const QVariant& v) { return v.isNull() ? -1 : v.toLongLong(); }
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The office's word for a line or a station, as every caption shows it.
QString officeWord(const QString& setting, const QString& fallback) {
    const QString word = setting.isEmpty() ? fallback : setting;
    return word.endsWith(u'名') ? word : word + u'名';
}

// The lookups of the two trees, first match in collection order.
class Lookup {
public:
    Lookup(cItemStruct& before, cItemStruct& after) {
        for (const auto& line : after.GroupItems())
            if (!m_afterByNumber.contains(line->Number()))
                m_afterByNumber.insert(line->Number(), line);
        for (const auto& line : before.GroupItems())
            if (!m_beforeByOrder.contains(line->Order()))
                m_beforeByOrder.insert(line->Order(), line);
    }

    LinePtr lineByNumber(qint64 no) const { return m_afterByNumber.value(no); }
    static StationPtr stationByNumber(const LinePtr& line, qint64 no) {
        for (const auto& st : line->SubItems())
            if (st->Number() == no)
                return st;
        return nullptr;
    }
    LinePtr FindTrainByOrder(qint64 order) const {
        const LinePtr old = m_beforeByOrder.value(order);
        return old ? lineByNumber(old->Number()) : nullptr;
    }
    StationPtr FindStationByOrder(qint64 lineOrder, qint64 stationOrder) const {
        const LinePtr old = m_beforeByOrder.value(lineOrder);
        if (!old)
            return nullptr;
        const LinePtr now = lineByNumber(old->Number());
        if (!now)
            return nullptr;
        for (const auto& st : old->SubItems())
            if (st->Order() == stationOrder)
                return stationByNumber(now, st->Number());
        return nullptr;
    }
    qint64 mapLine(qint64 order) const {
        const LinePtr l = FindTrainByOrder(order);
        return l ? l->Order() : -1;
    }
    qint64 mapStation(qint64 lineOrder, qint64 stationOrder) const {
        const StationPtr s = FindStationByOrder(lineOrder, stationOrder);
        return s ? s->Order() : -1;
    }

private:
    QHash<qint64, LinePtr> m_afterByNumber;
    QHash<qint64, LinePtr> m_beforeByOrder;
};

QString appendNote(const QString& memo, const QString& note) {
    return memo.isEmpty() ? note : memo + u'、' + note;
}

QString fullWidthSuffix(const QString& suffix) {
    if (suffix == u"2")
        return QStringLiteral("２");
    if (suffix == u"3")
        return QStringLiteral("３");
    return {};
}

// Column changes of one row, written in one UPDATE by its key.
class RowChanges {
public:
    void set(const QString& column, const QVariant& value) {
        for (auto& c : m_changes)
            if (c.first == column) {
                c.second = value;
                return;
            }
        m_changes.append({column, value});
    }
    bool isEmpty() const { return m_changes.isEmpty(); }
    using Keys = QList<std::pair<QString, QVariant>>;
    void write(ldb::Database& db, const QString& table, const Keys& keys, const QString& alsoWhere = {}) const {
        QString sql = QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(table) + QStringLiteral(" SET ");
        QVariantList params;
        for (int i = 0; i < m_changes.size(); ++i) {
            if (i)
                sql += QStringLiteral(", ");
            sql += ldb::sqltext::bracketName(m_changes[i].first) + QStringLiteral("=?");
            params << m_changes[i].second;
        }
        for (int i = 0; i < keys.size(); ++i) {
            sql += (i ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + ldb::sqltext::bracketName(keys[i].first)
                   + QStringLiteral("=?");
            params << keys[i].second;
        }
        if (!alsoWhere.isEmpty())
            sql += QStringLiteral(" AND ") + alsoWhere;
        db.execute(sql, params);
    }

private:
    QList<std::pair<QString, QVariant>> m_changes;
};

enum class RefTable { Property, Building, History };

struct Context {
    ldb::Database& db;
    Lookup lookup;
    PendingIniWrites& ini;
    QString lineWord, stationWord, stamp;
};

// Steps 1, 3 and 8: references by number.
void adjustNumberReferences(Context& cx, const QString& table, const QString& keyColumn, RefTable kind) {
    const bool withCopies = kind != RefTable::History;
    const QString dateColumn = kind == RefTable::Building ? QStringLiteral("更新日時") : QStringLiteral("編集日");
    QStringList columns{keyColumn};
    QStringList where;
    for (const QString& s : kSuffixes) {
        columns << QStringLiteral("沿線番号") + s << QStringLiteral("駅番号") + s << QStringLiteral("駅名") + s;
        if (withCopies)
            columns << QStringLiteral("沿線") + s;
        where << QStringLiteral("沿線番号") + s + QStringLiteral(">=0") << QStringLiteral("駅番号") + s + QStringLiteral(">=0");
    }
    if (withCopies)
        columns << QStringLiteral("メモ");
    ldb::Recordset rs = cx.db.openRecordset(QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ")
                                                + ldb::sqltext::bracketName(table) + QStringLiteral(" WHERE ")
                                                + where.join(QStringLiteral(" OR ")),
                                            ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser close(rs);
    while (!rs.eof()) {
        RowChanges changes;
        QString memo = withCopies ? textOf(rs[u"メモ"].value()) : QString();
        bool memoChanged = false;
        for (const QString& s : kSuffixes) {
            const QString lineNoCol = QStringLiteral("沿線番号") + s, stNoCol = QStringLiteral("駅番号") + s;
            const QString lineCol = QStringLiteral("沿線") + s, stCol = QStringLiteral("駅名") + s;
            const QString lineOrderCol = QStringLiteral("沿線表示番号") + s, stOrderCol = QStringLiteral("駅表示番号") + s;
            const qint64 lineNo = number(rs[lineNoCol].value());
            if (lineNo < 0)
                continue;
            const LinePtr line = cx.lookup.lineByNumber(lineNo);
            const QString stationName = textOf(rs[stCol].value());
            if (!line) {
                changes.set(lineNoCol, -1);
                changes.set(stNoCol, -1);
                changes.set(stCol, QString());
                if (withCopies) {
                    QString note = cx.lineWord + fullWidthSuffix(s) + QStringLiteral("削除：") + textOf(rs[lineCol].value());
                    if (!stationName.isEmpty())
                        note += u'、' + cx.stationWord + fullWidthSuffix(s) + QStringLiteral("削除：") + stationName;
                    changes.set(lineOrderCol, -1);
                    changes.set(stOrderCol, -1);
                    changes.set(lineCol, QString());
                    changes.set(dateColumn, cx.stamp);
                    memo = appendNote(memo, note);
                    memoChanged = true;
                }
                continue;
            }
            if (withCopies && line->Action() == 1) {
                changes.set(lineCol, line->Name());
                changes.set(lineOrderCol, line->Order());
                if (kind == RefTable::Building)
                    changes.set(dateColumn, cx.stamp);
            }
            const qint64 stNo = number(rs[stNoCol].value());
            if (stNo < 0)
                continue;
            const StationPtr station = Lookup::stationByNumber(line, stNo);
            if (!station) {
                changes.set(stNoCol, -1);
                changes.set(stCol, QString());
                if (withCopies) {
                    changes.set(stOrderCol, -1);
                    changes.set(dateColumn, cx.stamp);
                    memo = appendNote(memo, cx.stationWord + fullWidthSuffix(s) + QStringLiteral("削除：") + stationName);
                    memoChanged = true;
                }
            } else if (station->Action() == 1) {
                changes.set(stCol, station->Name());
                if (withCopies) {
                    changes.set(stOrderCol, station->Order());
                    changes.set(dateColumn, cx.stamp);
                }
            }
        }
        if (memoChanged)
            changes.set(QStringLiteral("メモ"), memo);
        if (!changes.isEmpty())
            changes.write(cx.db, table, {{keyColumn, rs[keyColumn].value()}});
        rs.moveNext();
    }
}

// The data sets: the base set, then 1 to N.
QStringList dataSets() {
    QStringList sets{QString()};
    const int n = StoreContext().DataSetCount();
    for (int i = 1; i <= n; ++i)
        sets << QString::number(i);
    return sets;
}

// Step 2: customers' wishes (display orders).
void adjustWishes(Context& cx, const QString& set) {
    const QString table = QStringLiteral("顧客希望管理") + set;
    ldb::Recordset rs = cx.db.openRecordset(
        QStringLiteral("SELECT 顧客番号, 希望番号, 沿線番号, 沿線, 駅番号min, 駅番号max, 駅名min, 駅名max FROM ")
            + ldb::sqltext::bracketName(table) + QStringLiteral(" WHERE 沿線番号>=0 OR 駅番号min>=0 OR 駅番号max>=0"),
        ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser close(rs);
    const auto addNote = [&](const QVariant& customer, const QString& note) {
        const QString customers = ldb::sqltext::bracketName(QStringLiteral("顧客マスタ") + set);
        ldb::Recordset c = cx.db.openRecordset(QStringLiteral("SELECT メモ FROM ") + customers + QStringLiteral(" WHERE 顧客番号=?"),
                                               ldb::RecordsetKind::Snapshot, ldb::ReadOnly, {customer});
        RecordsetCloser closeCustomer(c);
        if (c.eof())
            return;
        cx.db.execute(QStringLiteral("UPDATE ") + customers + QStringLiteral(" SET メモ=? WHERE 顧客番号=?"),
                      {appendNote(textOf(c[u"メモ"].value()), note), customer});
    };
    while (!rs.eof()) {
        const qint64 L = number(rs[u"沿線番号"].value());
        if (L < 0) {
            rs.moveNext();
            continue;
        }
        const QVariant customer = rs[u"顧客番号"].value();
        const QVariant wish = rs[u"希望番号"].value();
        const RowChanges::Keys wishKey{{QStringLiteral("顧客番号"), customer}, {QStringLiteral("希望番号"), wish}};
        const QString notePrefix = QStringLiteral("【第") + textOf(wish) + QStringLiteral("希望】削除：");
        RowChanges changes;
        const LinePtr line = cx.lookup.FindTrainByOrder(L);
        if (!line) {
            QString note = notePrefix + textOf(rs[u"沿線"].value());
            for (const char16_t* col : {u"駅名min", u"駅名max"}) {
                const QString name = textOf(rs[QStringView(col)].value());
                if (!name.isEmpty())
                    note += u' ' + name;
            }
            for (const char16_t* col : {u"沿線番号", u"駅番号min", u"駅番号max"})
                changes.set(QString::fromUtf16(col), -1);
            for (const char16_t* col : {u"沿線", u"駅名min", u"駅名max"})
                changes.set(QString::fromUtf16(col), QString());
            changes.write(cx.db, table, wishKey);
            addNote(customer, note);
            rs.moveNext();
            continue;
        }
        if (line->Action() == 1) {
            changes.set(QStringLiteral("沿線"), line->Name());
            changes.set(QStringLiteral("沿線番号"), line->Order());
        }
        QStringList deleted;
        for (const QString& end : {QStringLiteral("min"), QStringLiteral("max")}) {
            const QString noCol = QStringLiteral("駅番号") + end, nameCol = QStringLiteral("駅名") + end;
            const qint64 v = number(rs[noCol].value());
            if (v < 0)
                continue;
            const StationPtr st = cx.lookup.FindStationByOrder(L, v);
            if (!st) {
                deleted << textOf(rs[nameCol].value());
                changes.set(noCol, -1);
                changes.set(nameCol, QString());
            } else if (st->Action() == 1) {
                changes.set(nameCol, st->Name());
                changes.set(noCol, st->Order());
            }
        }
        if (!changes.isEmpty())
            changes.write(cx.db, table, wishKey);
        const QString names = deleted.join(u' ');
        if (!names.isEmpty())
            addNote(customer, notePrefix + names);
        rs.moveNext();
    }
}

// One comparison of a token: the column followed by operators and a number, found
// without regard to case. The operator part is matched inside it; its number is
// replaced by mapped(number), as text, in the operator part, the operator part in the
// matched text and the matched text everywhere in the token. Returns the old number,
// or nothing when the token holds no such comparison.
std::optional<qint64> rewriteComparison(QString& token, const QString& column, bool signedValue,
                                        const std::function<qint64(qint64)>& mapped) {
    const QString number = signedValue ? QStringLiteral("-?[0-9]{1,}") : QStringLiteral("[0-9]{1,}");
    const QRegularExpression whole(QRegularExpression::escape(column) + QStringLiteral("[<>=]+") + number,
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whole.match(token);
    if (!m.hasMatch())
        return std::nullopt;
    static const QRegularExpression opUnsigned(QStringLiteral("[<>=]+([0-9]{1,})"));
    static const QRegularExpression opSigned(QStringLiteral("[<>=]+(-?[0-9]{1,})"));
    const QString matched = m.captured(0);
    const QRegularExpressionMatch op = (signedValue ? opSigned : opUnsigned).match(matched);
    const QString oldOp = op.captured(0);
    const qint64 v = op.captured(1).toLongLong();
    QString newOp = oldOp;
    const QString vText = QString::number(v);
    const qsizetype at = newOp.indexOf(vText);
    if (at >= 0)
        newOp.replace(at, vText.size(), QString::number(mapped(v)));
    QString newMatched = matched;
    newMatched.replace(newMatched.indexOf(oldOp), oldOp.size(), newOp);
    token.replace(matched, newMatched);
    return v;
}

qint64 AdjustTrainCondition(const Lookup& lk, QStringList& tokens, const QString& column) {
    qint64 last = -1;
    for (QString& token : tokens)
        if (const auto v = rewriteComparison(token, column, false, [&](qint64 o) { return lk.mapLine(o); }))
            last = *v;
    return last;
}

void AdjustStationCondition(const Lookup& lk, QStringList& tokens, qint64 lineOrder, const QString& column) {
    for (QString& token : tokens)
        rewriteComparison(token, column, false, [&](qint64 o) { return lk.mapStation(lineOrder, o); });
}

// The customer search's station range: of the tokens comparing the column, the first
// and second (駅番号min) or the first and third (駅番号max) compare with the station;
// the others compare with 0 and stay.
void AdjustStationRange(const Lookup& lk, QStringList& tokens, qint64 lineOrder, const QString& column) {
    const bool isMin = column.endsWith(QStringLiteral("min"), Qt::CaseInsensitive);
    const QRegularExpression whole(QRegularExpression::escape(column) + QStringLiteral("[<>=]+-?[0-9]{1,}"),
                                   QRegularExpression::CaseInsensitiveOption);
    int count = 0;
    for (QString& token : tokens) {
        if (!whole.match(token).hasMatch())
            continue;
        ++count;
        if (count == 1 || count == (isMin ? 2 : 3))
            rewriteComparison(token, column, true, [&](qint64 o) { return lk.mapStation(lineOrder, o); });
    }
}

// A key of section "Items" holding a display order. A missing file or key reads -1;
// a value below 0 stays; any other value is mapped and queued, also when unchanged.
qint64 AdjustTrainKey(Context& cx, const QString& path, const QString& key) {
    if (!QFileInfo::exists(path))
        return -1;
    const qint64 v = IniFile::readInt(path, kItems, key, -1);
    if (v >= 0)
        cx.ini.add(path, kItems, key, QString::number(cx.lookup.mapLine(v)));
    return v;
}

void AdjustStationKey(Context& cx, const QString& path, const QString& key, qint64 lineOrder) {
    if (!QFileInfo::exists(path))
        return;
    const qint64 v = IniFile::readInt(path, kItems, key, -1);
    if (v >= 0)
        cx.ini.add(path, kItems, key, QString::number(cx.lookup.mapStation(lineOrder, v)));
}

QStringList splitTokens(const QString& text) { return text.split(u' '); }

// Condition texts of property lists (saved property searches, fixed keys): display
// orders of up to three lines, each with its stations.
QString adjustPropertyCondition(const Lookup& lk, const QString& text) {
    QString out = text;
    for (const QString& s : kSuffixes) {
        QStringList tokens = splitTokens(out);
        const qint64 L = AdjustTrainCondition(lk, tokens, QStringLiteral("沿線表示番号") + s);
        if (L >= 0)
            AdjustStationCondition(lk, tokens, L, QStringLiteral("駅表示番号") + s);
        out = tokens.join(u' ');
    }
    return out;
}

// Condition texts of customer lists (saved customer searches, schedule rules): one
// line with a station range.
QString adjustCustomerCondition(const Lookup& lk, const QString& text) {
    QStringList tokens = splitTokens(text);
    const qint64 L = AdjustTrainCondition(lk, tokens, QStringLiteral("沿線番号"));
    QString out = tokens.join(u' ');
    if (L >= 0) {
        for (const QString& column : {QStringLiteral("駅番号min"), QStringLiteral("駅番号max")}) {
            tokens = splitTokens(out);
            AdjustStationRange(lk, tokens, L, column);
            out = tokens.join(u' ');
        }
    }
    return out;
}

// Rewrites the condition column of the rows the terms select (and the kind selects
// again when the row is written); then the row's settings file.
void adjustConditions(Context& cx, const QString& table, const QString& keyColumn, const QString& textColumn,
                      const QString& terms, const QString& kind, bool customerText,
                      const std::function<void(const QVariant& key)>& adjustFile) {
    const QString sql = QStringLiteral("SELECT ") + ldb::sqltext::bracketName(keyColumn) + u','
                        + ldb::sqltext::bracketName(textColumn) + QStringLiteral(" FROM ")
                        + ldb::sqltext::bracketName(table) + QStringLiteral(" WHERE ") + terms
                        + (kind.isEmpty() ? QString() : QStringLiteral(" AND ") + kind);
    ldb::Recordset rs = cx.db.openRecordset(sql, ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    RecordsetCloser close(rs);
    while (!rs.eof()) {
        const QVariant key = rs[keyColumn].value();
        const QString text = textOf(rs[textColumn].value());
        RowChanges changes;
        changes.set(textColumn, customerText ? adjustCustomerCondition(cx.lookup, text)
                                             : adjustPropertyCondition(cx.lookup, text));
        changes.write(cx.db, table, {{keyColumn, key}}, kind);
        adjustFile(key);
        rs.moveNext();
    }
}

// A settings file of a saved search, rule or fixed key, named by its integer number.
QString numberedFile(const QString& folder, const QString& prefix, const QVariant& key) {
    return AppEnv::appPath(folder + u'\\' + prefix + QString::number(key.toLongLong()) + QStringLiteral(".ini"));
}

void adjustPropertyKeys(Context& cx, const QString& path) {
    const qint64 L = AdjustTrainKey(cx, path, QStringLiteral("Ensen"));
    if (L >= 0) {
        AdjustStationKey(cx, path, QStringLiteral("Eki1"), L);
        AdjustStationKey(cx, path, QStringLiteral("Eki2"), L);
    }
}

void adjustCustomerKeys(Context& cx, const QString& path) {
    const qint64 L = AdjustTrainKey(cx, path, QStringLiteral("CobEnsen"));
    if (L >= 0)
        AdjustStationKey(cx, path, QStringLiteral("CobEkinm1"), L);
}

const QString kPropertyTerms = QStringLiteral("(%1 LIKE '*沿線表示番号*' OR %1 LIKE '*駅表示番号*')");
const QString kCustomerTerms = QStringLiteral("(%1 LIKE '*沿線番号*' OR %1 LIKE '*駅番号*')");

} // namespace

void fEstRailEx::DataAdjust(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites,
                            const QString& trainWord, const QString& stationWord) {
    Context cx{db, Lookup(before, after), iniWrites, officeWord(trainWord, QStringLiteral("沿線")),
               officeWord(stationWord, QStringLiteral("駅")),
               Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))};
    const QStringList sets = dataSets();

    // 1. Property rows.
    for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")})
        adjustNumberReferences(cx, table, QStringLiteral("物件番号"), RefTable::Property);
    // 2. Customers' wishes.
    for (const QString& set : sets)
        adjustWishes(cx, set);
    // 3. Deletion history.
    adjustNumberReferences(cx, QStringLiteral("削除履歴マスタ"), QStringLiteral("物件番号"), RefTable::History);
    // 4. Saved property searches; 5. saved customer searches. Both kinds share the
    // table: a property search's zone condition holds line numbers, never display
    // orders, so each step takes only its own kind.
    for (const QString& set : sets) {
        const QString table = QStringLiteral("検索条件マスタ") + set;
        const QString folder = QStringLiteral("system\\find") + set;
        adjustConditions(cx, table, QStringLiteral("番号"), QStringLiteral("検索SQL"),
                         kPropertyTerms.arg(QStringLiteral("検索SQL")), QStringLiteral("物件モード<>0"), false,
                         [&](const QVariant& key) { adjustPropertyKeys(cx, numberedFile(folder, QStringLiteral("b"), key)); });
    }
    for (const QString& set : sets) {
        const QString table = QStringLiteral("検索条件マスタ") + set;
        const QString folder = QStringLiteral("system\\find") + set;
        adjustConditions(cx, table, QStringLiteral("番号"), QStringLiteral("検索SQL"),
                         kCustomerTerms.arg(QStringLiteral("検索SQL")), QStringLiteral("物件モード=0"), true, [&](const QVariant& key) { adjustCustomerKeys(cx, numberedFile(folder, QString(), key)); });
    }
    // 6. Schedule rules.
    for (const QString& set : sets) {
        const QString folder = QStringLiteral("system\\schedul") + set;
        adjustConditions(cx, QStringLiteral("ルールマスタ") + set, QStringLiteral("ルールNo"), QStringLiteral("対象SQL"),
                         kCustomerTerms.arg(QStringLiteral("対象SQL")), QString(), true,
                         [&](const QVariant& key) { adjustCustomerKeys(cx, numberedFile(folder, QStringLiteral("c"), key)); });
    }
    // 7. Fixed keys.
    adjustConditions(cx, QStringLiteral("固定キーマスタ"), QStringLiteral("オートNo"), QStringLiteral("固定キー定義"),
                     kPropertyTerms.arg(QStringLiteral("固定キー定義")), QStringLiteral("モード=0"), false,
                     [&](const QVariant& key) {
                         adjustPropertyKeys(cx, numberedFile(QStringLiteral("system\\fixedkey"), QString(), key));
                     });
    // 8. Buildings.
    adjustNumberReferences(cx, QStringLiteral("棟マスタ"), QStringLiteral("棟番号"), RefTable::Building);
}
