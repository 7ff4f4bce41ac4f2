// The bulk run "評価点計算": every property of the ticked classes scored with the
// marked rows of the kinds tab and the room points in the window, and the changed
// points stored.
//
// Scoring differs from cEvaluation where the run always did: a negative total is
// stored as it is; area, bus, walking and distance are made whole (halves to even)
// before they meet the bounds; a line or station is missing when its number is -1;
// building-age bounds of 0 or less take part; each condition's points are made whole
// when the lists are built. A category is told by the row's hidden 評価カテゴリ, not
// by its caption (the line and station captions may be empty, and would then match
// each other).
//
// Writes: only changed points, with 物件情報更新 1 and a new 編集日, gathered into
// batches of kWriteBatch rows, each batch one transaction. A cancel or a failure
// commits the batch in hand, so what was scored so far stays stored and the write
// lock is never held for long. A failure (database, or a stored value that does not
// convert) ends the run with the error box titled "評価点計算".
#include "property/evaluation/fEvaluation.h"

#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <limits>
#include <algorithm>
#include <tuple>

#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "property/evaluation/fEvaluationGrids.h"

using namespace fEvaluationGrids;

namespace {

// Shared by the questions, the notices and the error box of the run.
const QString kRunTitle = QStringLiteral("評価点計算");

// One shape for all three condition types. Items and keywords are matched by name, ranges by bound
// and atLeast; the fields a type does not use are filled but not read.
struct Entry {
    QString name;
    double bound;  // the leading number of 評価条件
    qint32 points; // 評価点 made whole
    bool atLeast;
};
using EntryList = std::vector<Entry>;

// Finds which of a list's names occur in a text, in one pass over the text
// (Aho-Corasick over UTF-16 units): the same entries as a substring test per name,
// an empty name occurring in every text.
class NameMatcher {
public:
    // Builds the search tree for one list. Only a pointer to the list is kept, so the list must
    // outlive the matcher and stay unchanged until the next build.
    void build(const EntryList& entries) {
        m_entries = &entries;
        m_next.clear();
        // Node 0 is the root; the size of m_fail is the number of nodes and so gives the next free
        // index.
        m_fail.assign(1, 0);
        m_out.assign(1, {});
        m_always.clear();
        m_stamp.assign(entries.size(), 0);
        m_round = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const QString& name = entries[i].name;
            // An empty name has no last character and so no node to end on; it is kept apart and
            // counted once per text.
            if (name.isEmpty()) {
                m_always.push_back(int(i));
                continue;
            }
            // Names share the nodes of a common beginning. "ab" and "abc" give the nodes 1, 2 and
            // 3; node 2 reports the first name and node 3 the second.
            int node = 0;
            for (QChar c : name) {
                const quint64 key = edge(node, c.unicode());
                auto it = m_next.constFind(key);
                if (it == m_next.constEnd()) {
                    const int created = int(m_fail.size());
                    m_fail.push_back(0);
                    m_out.emplace_back();
                    m_next.insert(key, created);
                    m_children.emplace_back(node, c.unicode(), created);
                    node = created;
                } else {
                    node = *it;
                }
            }
            // A list, because entries may have equal names; each of them adds its own points.
            m_out[std::size_t(node)].push_back(int(i));
        }
        // Failure links in breadth-first order (children were created after parents,
        // so creation order sorted by depth is breadth-first).
        std::vector<int> depth(m_fail.size(), 0);
        // Depths can be filled in a single pass, as a parent's edge was recorded before those of
        // its children.
        std::vector<std::tuple<int, char16_t, int>> order = m_children;
        for (const auto& [parent, c, child] : order)
            depth[std::size_t(child)] = depth[std::size_t(parent)] + 1;
        // A failure link leads to a shallower node, whose own link and output must be complete
        // before they are used below. Hence the sort by depth.
        std::stable_sort(order.begin(), order.end(), [&depth](const auto& a, const auto& b) {
            return depth[std::size_t(std::get<2>(a))] < depth[std::size_t(std::get<2>(b))];
        });
        for (const auto& [parent, c, child] : order) {
            // A child of the root gets -1 and so fails to the root. Starting the search at the
            // root would find the child itself and link it to itself.
            int f = parent == 0 ? -1 : m_fail[std::size_t(parent)];
            int target = 0;
            // Looks for the longest proper ending of this node's text that is also in the tree.
            // With "abc" and "bc", the node for "ab" fails to "b"; from there "c" leads to "bc",
            // so the node for "abc" fails to "bc".
            while (f >= 0) {
                auto it = m_next.constFind(edge(f, c));
                if (it != m_next.constEnd()) {
                    target = *it;
                    break;
                }
                f = f == 0 ? -1 : m_fail[std::size_t(f)];
            }
            m_fail[std::size_t(child)] = target;
            // Takes over the names that end at the failure target, so "abc" also reports "bc". The
            // scan can then read a single list per character instead of following the links.
            const auto& inherited = m_out[std::size_t(target)];
            auto& out = m_out[std::size_t(child)];
            out.insert(out.end(), inherited.begin(), inherited.end());
        }
        // Needed only while building. The start of build does not clear it, so leftovers would
        // enter the next tree.
        m_children.clear();
    }

    // Adds the points of every entry whose name occurs in text (each entry once).
    void addPoints(const QString& text, qint64& total, void (*add)(qint64&, double)) {
        if (!m_entries || m_entries->empty())
            return;
        // A new round makes all earlier stamps invalid at once, without resetting the vector for
        // each text. Stamps start at 0 and the first round is 1.
        ++m_round;
        // These entries do not occur in the node lists, so they need no stamp to be counted once.
        for (int i : m_always)
            add(total, (*m_entries)[std::size_t(i)].points);
        int node = 0;
        for (QChar qc : text) {
            const char16_t c = qc.unicode();
            // Follows the failure links until some node accepts the character. If the root does
            // not accept it either, the character is consumed and the search stays at the root.
            for (;;) {
                auto it = m_next.constFind(edge(node, c));
                if (it != m_next.constEnd()) {
                    node = *it;
                    break;
                }
                if (node == 0)
                    break;
                node = m_fail[std::size_t(node)];
            }
            // A name found twice in the same text gives its points once: the first hit stamps it
            // with the current round and the second is passed over.
            for (int i : m_out[std::size_t(node)])
                if (m_stamp[std::size_t(i)] != m_round) {
                    m_stamp[std::size_t(i)] = m_round;
                    add(total, (*m_entries)[std::size_t(i)].points);
                }
        }
    }

private:
    // Packs node and character into one key, the character in the low 16 bits. Node 3 with "A"
    // (65) gives 3 * 65536 + 65 = 196673.
    static quint64 edge(int node, char16_t c) { return (quint64(quint32(node)) << 16) | c; }

    // Points to the caller's list; it is not owned.
    const EntryList* m_entries = nullptr;
    QHash<quint64, int> m_next;
    std::vector<int> m_fail;
    // For each node, the indexes of the entries whose name ends there, those inherited through the
    // failure links included.
    std::vector<std::vector<int>> m_out;
    std::vector<int> m_always;
    std::vector<quint64> m_stamp;
    quint64 m_round = 0;
    std::vector<std::tuple<int, char16_t, int>> m_children;
};

// The condition lists of one run.
struct Conditions {
    EntryList keywords;
    EntryList items[7];      // categories 0..6 (3 unused: see features)
    EntryList features[3];   // category 3 per kind
    // Indexed by category minus 7. The order is part of the data, since the first condition that
    // fits decides.
    EntryList ranges[5];     // categories 7..11
};

// Turns stored points into a 32-bit whole number or throws: error 94 for null, error 6 when the
// value does not fit.
qint32 wholePoints(const ldb::Field& f) {
    if (f.isNull())
        throw VbError(94, VbError::describe(94), QStringLiteral("fEvaluation"));
    const double r = VbConvert::roundHalfEven(cEvaluation::numberOf(f.value()));
    // Written as a negated range test so that a value that is not a number fails as well.
    if (!(r >= double(std::numeric_limits<qint32>::min()) && r <= double(std::numeric_limits<qint32>::max())))
        throw VbError(6, VbError::describe(6), QStringLiteral("fEvaluation"));
    return qint32(r);
}

// Reads the same columns for each type. Null points throw here, and as the lists are loaded before
// the first property, such a condition ends the run with nothing scored.
Entry entryOf(const ldb::Recordset& rs) {
    return {rs[u"評価名称"].text(), VbConvert::Val(rs[u"評価条件"].text()), wholePoints(rs[u"評価点"]),
            rs[u"評価範囲"].toBool()};
}

// fEvaluation.LoadConditionLists: the three lists, emptied first.
void loadConditions(ldb::Database& db, Conditions& c) {
    // Starts from empty lists, so nothing from an earlier load is counted twice.
    c = Conditions{};
    // Items switched off through their 評価対象 flag are left out. The order by 評価ID matters where the
    // first matching item wins.
    ldb::Recordset items = db.openRecordset(
        QStringLiteral("SELECT * FROM 評価条件マスタ WHERE 評価タイプ=1 AND 評価対象=True ORDER BY 評価ID"),
        ldb::RecordsetKind::Snapshot);
    for (; !items.eof(); items.moveNext()) {
        const qint64 category = items[u"評価カテゴリ"].toLong(-1);
        if (category == 3) {
            const qint64 kind = items[u"物件種別"].toLong(-1);
            // A kind outside 0 to 2 is left out; it would index past the three lists.
            if (kind >= 0 && kind <= 2)
                c.features[kind].push_back(entryOf(items));
        } else if (category >= 0 && category <= 6) {
            c.items[category].push_back(entryOf(items));
        }
    }
    items.close();
    // The same order as in LoadRangeGrid, so the run tries the conditions from the top of the grid
    // downwards.
    ldb::Recordset ranges = db.openRecordset(
        QStringLiteral("SELECT * FROM 評価条件マスタ WHERE 評価タイプ=2 ORDER BY 優先順位 ASC, 評価ID ASC"),
        ldb::RecordsetKind::Snapshot);
    for (; !ranges.eof(); ranges.moveNext()) {
        const qint64 category = ranges[u"評価カテゴリ"].toLong(-1);
        // Shifts the categories to the array: 7 goes to list 0 and 11 to list 4.
        if (category >= 7 && category <= 11)
            c.ranges[category - 7].push_back(entryOf(ranges));
    }
    ranges.close();
    ldb::Recordset keywords = db.openRecordset(
        QStringLiteral("SELECT * FROM 評価条件マスタ WHERE 評価タイプ=3 ORDER BY 評価ID"), ldb::RecordsetKind::Snapshot);
    for (; !keywords.eof(); keywords.moveNext())
        c.keywords.push_back(entryOf(keywords));
    keywords.close();
}

// The feature names of each kind by 表示順番, read once: the first row of a position
// names it, as a query per position (in 特色No order) finds it.
QHash<qint64, QString> loadFeatureNames(ldb::Database& db) {
    QHash<qint64, QString> names;
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 種別番号,表示順番,特色名称 FROM 特色マスタ ORDER BY 種別番号, 特色No"), ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        // Kind and position packed into one number: kind 2, position 15 gives 200015.
        // scoreCategory builds the same key, so the factor must be equal in both places, and
        // positions must stay below 100000 to keep the kinds apart.
        const qint64 key = rs[u"種別番号"].toLong(-1) * 100000 + rs[u"表示順番"].toLong(-1);
        // Without this test a later row of the same position would replace the first one.
        if (!names.contains(key))
            names.insert(key, rs[u"特色名称"].text());
    }
    rs.close();
    return names;
}

// Rounds after each addition and keeps the total within 32 bits, else error 6. The condition
// points are whole already, so a fraction comes only from the room points: 10 + 2.5 becomes 12, 11
// + 2.5 becomes 14. On an error the total is unchanged.
void addPoints(qint64& total, double points) {
    const double r = VbConvert::roundHalfEven(double(total) + points);
    if (!(r >= double(std::numeric_limits<qint32>::min()) && r <= double(std::numeric_limits<qint32>::max())))
        throw VbError(6, VbError::describe(6), QStringLiteral("fEvaluation"));
    total = qint64(r);
}

// The year of a "YYYY/MM" building date (a month 00 reads as January).
int buildingYear(const QString& text) {
    // Only the year is returned; the month is merely checked. "1998/00" and "1998" give 1998,
    // while "1998/13" and "98/04" raise error 13. Parts after the month are not looked at.
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    bool okYear = false, okMonth = true;
    const int year = parts.value(0).trimmed().toInt(&okYear);
    int month = 1;
    if (parts.size() > 1)
        month = parts[1].trimmed().toInt(&okMonth);
    if (month == 0)
        month = 1;
    if (!okYear || !okMonth || year < 100 || year > 9999 || month < 1 || month > 12)
        throw VbError(13, VbError::describe(13), QStringLiteral("fEvaluation"));
    return year;
}

// Separates null from the missing mark -1: null throws error 94 and ends the run, while -1 is
// returned for the caller to skip.
qint64 requiredNumber(const ldb::Field& f) {
    if (f.isNull())
        throw VbError(94, VbError::describe(94), QStringLiteral("fEvaluation"));
    return qint64(VbConvert::roundHalfEven(cEvaluation::numberOf(f.value())));
}

// One pass over a property table.
class Pass {
public:
    // Conditions, feature names and categories are held by reference, and the matchers point into
    // the condition lists. All of them must outlive the object; RunEvaluation declares them before
    // it.
    Pass(const Conditions& c, const QHash<qint64, QString>& features, const std::array<std::vector<int>, 3>& categories,
         double roomPoints)
        : m_c(c), m_features(features), m_categories(categories), m_room(roomPoints) {
        m_keywordMatcher.build(c.keywords);
        for (int k = 0; k < 3; ++k)
            m_featureMatcher[k].build(c.features[k]);
    }

    // The points of the marked categories of one property row.
    qint64 scoreCategories(const ldb::Recordset& rs) const {
        // Uses the positions set by bindColumns, which must have been called for this recordset.
        const qint64 kind = rs[m_col.kind].toLong(-1);
        // The kind indexes m_categories and the feature matchers, so another value, or a null read
        // as -1, raises error 9 and ends the run.
        if (kind < 0 || kind > 2)
            throw VbError(9, VbError::describe(9), QStringLiteral("fEvaluation"));
        qint64 total = 0;
        for (int category : m_categories[std::size_t(kind)])
            scoreCategory(category, int(kind), rs, total);
        return total;
    }

    // Adds the points of the memo keywords.
    void scoreKeywords(const ldb::Recordset& rs, qint64& total) const {
        const QString memo = rs[m_col.memo].text();
        // An empty memo gives no points at all, not even for an entry with an empty name.
        if (!memo.isEmpty())
            m_keywordMatcher.addPoints(memo, total, &addPoints);
    }

    // Looks the column positions up once per recordset, so the row loop reads by index. The values
    // are listed in the order of the Columns members; a change in one list must be made in the
    // other. It has to be repeated for the second table.
    void bindColumns(const ldb::Recordset& rs) {
        auto at = [&rs](const char16_t* name) { return rs.fieldIndex(QStringView(name)); };
        m_col = {at(u"物件番号"), at(u"沿線番号"), at(u"駅番号"), at(u"間取"), at(u"部屋数"), at(u"向き"), at(u"小学校区"),
                 at(u"中学校区"), at(u"特色コード"), at(u"種別"), at(u"メモ"), at(u"評価点"), at(u"面積㎡"), at(u"バス"),
                 at(u"徒歩"), at(u"距離"), at(u"西暦築年月")};
    }

    // Public because the run loop reads the property number and the stored points through it.
    struct Columns {
        int no, line, station, plan, rooms, direction, primary, junior, featureCode, kind, memo, points, area, bus, walk,
            distance, built;
    } m_col{};

private:
    // Adds the points of one category to the total. Except for the features of category 3, at most
    // one condition of a category counts: the first that fits ends the method.
    void scoreCategory(int category, int kind, const ldb::Recordset& rs, qint64& total) const {
        switch (category) {
        case 0: {
            const qint64 line = requiredNumber(rs[m_col.line]);
            if (line == -1)
                return;
            for (const Entry& e : m_c.items[0])
                if (VbConvert::Val(e.name) == double(line)) {
                    addPoints(total, e.points);
                    return;
                }
            return;
        }
        case 1: {
            const qint64 station = requiredNumber(rs[m_col.station]);
            if (station == -1)
                return;
            const QString value = QString::number(requiredNumber(rs[m_col.line])) + QLatin1Char('-') + QString::number(station);
            for (const Entry& e : m_c.items[1])
                if (e.name == value) {
                    addPoints(total, e.points);
                    return;
                }
            return;
        }
        case 2:
        case 4:
        case 5:
        case 6: {
            // These four categories compare plain text for equality and differ only in the column.
            const int column = category == 2 ? m_col.plan : category == 4 ? m_col.direction
                               : category == 5 ? m_col.primary : m_col.junior;
            const QString value = rs[column].text();
            if (value.isEmpty())
                return;
            for (const Entry& e : m_c.items[category])
                if (e.name == value) {
                    addPoints(total, e.points);
                    // A matching plan also adds rooms times room points. With 3 rooms, 2.5 points
                    // per room and a total of 10, 17.5 is rounded to 18. Without a matching plan
                    // item the room points do not count.
                    if (category == 2) {
                        const ldb::Field rooms = rs[m_col.rooms];
                        if (rooms.isNull())
                            throw VbError(94, VbError::describe(94), QStringLiteral("fEvaluation"));
                        addPoints(total, cEvaluation::numberOf(rooms.value()) * m_room);
                    }
                    return;
                }
            return;
        }
        case 3: {
            // Each "1" in the code switches on the feature at that position, counted from 0:
            // "0101" means positions 1 and 3.
            const QString code = rs[m_col.featureCode].text();
            if (!code.contains(QLatin1Char('1')))
                return;
            // The names are gathered into one text without a separator, and each entry occurring
            // in it adds its points, so several can count. The member is reused to avoid a new
            // string per property.
            m_names.clear();
            for (int i = 0; i < code.size(); ++i)
                if (code[i] == QLatin1Char('1')) {
                    auto it = m_features.constFind(qint64(kind) * 100000 + i);
                    if (it != m_features.constEnd())
                        m_names += *it;
                }
            // Without this return, an entry with an empty name would score for a property that has
            // no known feature.
            if (m_names.isEmpty())
                return;
            m_featureMatcher[kind].addPoints(m_names, total, &addPoints);
            return;
        }
        case 7:
        case 8:
        case 9:
        case 10:
        case 11: {
            double value = 0;
            if (category == 11) {
                const QString built = rs[m_col.built].text().trimmed();
                if (built.isEmpty())
                    return;
                // The age is the difference of the years alone: built in 1998/12 and scored in
                // 2020 gives 22. There is no test for 0 or less here, so a building of the current
                // year is compared with age 0.
                value = Clock::today().year() - buildingYear(built);
            } else {
                const int column = category == 7 ? m_col.area : category == 8 ? m_col.bus : category == 9 ? m_col.walk
                                                                                                          : m_col.distance;
                // Rounded before the comparison: 10.5 becomes 10 and fits "at most 10". Values of
                // 0 or less score nothing, even against an upper bound.
                value = VbConvert::roundHalfEven(cEvaluation::numberOf(rs[column].value()));
                if (value <= 0)
                    return;
            }
            // The first fitting condition in priority order decides. For an area of 50, "at least
            // 40" placed before "at least 30" gives the points of the former; the other way round,
            // those of the latter.
            for (const Entry& e : m_c.ranges[category - 7])
                if (e.atLeast ? value >= e.bound : value <= e.bound) {
                    addPoints(total, e.points);
                    return;
                }
            return;
        }
        default:
            return;
        }
    }

    const Conditions& m_c;
    // Mutable because a search changes the stamps and the round although scoring is const. One
    // object therefore must not score from two threads at once.
    mutable NameMatcher m_keywordMatcher;
    mutable NameMatcher m_featureMatcher[3];
    mutable QString m_names;
    const QHash<qint64, QString>& m_features;
    const std::array<std::vector<int>, 3>& m_categories;
    double m_room;
};

// One changed property waiting for its batch. The edit time is taken when the property is scored,
// not when the batch is written.
struct PendingWrite {
    qint64 no;
    qint64 points;
    QString edited;
};

// Stores the collected changes in one transaction. An empty batch opens none, so callers need not
// test for it.
void writeBatch(ldb::Database& db, const QString& table, std::vector<PendingWrite>& batch) {
    if (batch.empty())
        return;
    ldb::Transaction tx(db);
    // A table name cannot be a placeholder, so it is joined in; it comes from the fixed names in
    // RunEvaluation. The values below follow the order of the placeholders.
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET 評価点=?, 物件情報更新=1, 編集日=? WHERE 物件番号=?");
    for (const PendingWrite& w : batch)
        db.execute(sql, {w.points, w.edited, w.no});
    tx.commit();
    // Emptied only after the commit. When a statement fails, the rows are still in the batch and
    // the error path of RunEvaluation tries them once more.
    batch.clear();
}

} // namespace

// The leading :: picks the free function; without it the method would call itself without end.
int fEvaluation::ProgressDivisor(qint64 rows) { return ::ProgressDivisor(rows); }

// Uses the same test as the gathering in RunEvaluation, so a run that passes it has at least one
// category for some kind.
bool fEvaluation::anyVisibleMarked() const {
    for (int k = 0; k < 3; ++k) {
        const FlexGrid* g = VSFlexGrid1[std::size_t(k)];
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->RowHidden(r) && cell(g, r, u"対象") == kMarked)
                return true;
    }
    return false;
}

// Checks in turn that a kind is marked and a class is ticked, asks for confirmation, and only then
// starts the run.
void fEvaluation::sscEvaluation_Click() {
    if (!anyVisibleMarked()) {
        MsgBox::show(QStringLiteral("種別毎の評価対象設定を行ってください。"), MsgBox::vbInformation | MsgBox::vbOKOnly, kRunTitle, this);
        return;
    }
    QString classes;
    // The first box only shortens the wording of the question. RunEvaluation chooses its
    // properties from boxes 1 to 4.
    if (chkBunrui[0]->value() == 1) {
        classes = QStringLiteral("全物件");
    } else {
        QStringList ticked;
        for (int i = 1; i <= 4; ++i)
            if (chkBunrui[std::size_t(i)]->value() == 1)
                ticked << chkBunrui[std::size_t(i)]->text();
        classes = ticked.join(QStringLiteral("、"));
    }
    if (classes.isEmpty()) {
        MsgBox::show(QStringLiteral("評価点を設定したい物件分類にチェックを入れてください。"), MsgBox::vbInformation | MsgBox::vbOKOnly,
                     kRunTitle, this);
        return;
    }
    if (MsgBox::show(classes + QStringLiteral("物件に評価点を設定します。\nよろしいですか？"), MsgBox::vbQuestion | MsgBox::vbOKCancel,
                     kRunTitle, this)
        != MsgBox::vbOK)
        return;
    // Hands the current marks and room points to the evaluation object when there is one.
    // RunEvaluation does not use them; it reads the grids and the room box itself.
    CollectItemCodes();
    if (m_evaluation) {
        m_evaluation->setEvaluationItemCode(m_itemCodes);
        m_evaluation->setRoomPoint(m_roomPoint);
    }
    RunEvaluation();
}

void fEvaluation::RunEvaluation() {
    // A call made while a run is in progress returns at once. The guard below resets the flag on
    // every way out, the cancel and the error path included.
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    // The categories of each kind: the marked, visible rows of its panel, top to bottom.
    std::array<std::vector<int>, 3> categories;
    for (int k = 0; k < 3; ++k) {
        const FlexGrid* g = VSFlexGrid1[std::size_t(k)];
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->RowHidden(r) && cell(g, r, u"対象") == kMarked)
                categories[std::size_t(k)].push_back(int(VbConvert::Val(cell(g, r, u"評価カテゴリ"))));
    }
    // Not rounded here: the fraction counts in the multiplication by the rooms.
    const double roomPoints = VbConvert::Val(room.box->text());

    QString pass2;
    // Box i stands for class i - 1. Boxes 2 and 4 ticked give "物件分類 = 1 OR 物件分類 = 3"; with none
    // ticked the text stays empty and the second pass has no query.
    for (int i = 2; i <= 4; ++i)
        if (chkBunrui[std::size_t(i)]->value() == 1)
            pass2 += (pass2.isEmpty() ? QStringLiteral("物件分類 = ") : QStringLiteral(" OR 物件分類 = ")) + QString::number(i - 1);
    // Every column that bindColumns looks up must be in this list.
    const QString columns = QStringLiteral("SELECT 物件番号,沿線,沿線番号,駅名,駅番号,間取,部屋数,向き,小学校区,中学校区,特色コード,種別,"
                                           "メモ,評価点,物件情報更新,編集日,面積㎡,バス,徒歩,距離,西暦築年月 FROM ");
    struct PassSpec {
        QString table;
        QString sql;
        QString message;
    };
    std::vector<PassSpec> passes;
    // A pass without a query stays in the list: it writes only its closing log line.
    passes.push_back({QStringLiteral("T_取扱物件"),
                      chkBunrui[1]->value() == 1 ? columns + QStringLiteral("T_取扱物件") : QString(),
                      QStringLiteral("通常物件の評価点を設定中・・・")});
    passes.push_back({QStringLiteral("T_不要物件"),
                      pass2.isEmpty() ? QString() : columns + QStringLiteral("T_不要物件 WHERE ") + pass2,
                      QStringLiteral("通常以外物件の評価点を設定中・・・")});

    // Connection, batch, table name and progress flag live outside the try block, because the
    // error path still needs them.
    ldb::Database db;
    std::vector<PendingWrite> batch;
    QString table;
    bool progressOpen = false;
    try {
        mShellKt::OpenMainDatabase(db);
        Conditions conditions;
        // Conditions and feature names are read once and serve both tables.
        loadConditions(db, conditions);
        const QHash<qint64, QString> features = loadFeatureNames(db);
        Pass scorer(conditions, features, categories, roomPoints);

        for (const PassSpec& spec : passes) {
            // Tells the error path which table the batch belongs to. Each pass ends by writing its
            // batch, so rows of two tables do not mix.
            table = spec.table;
            cStopWatch passWatch;
            if (spec.sql.isEmpty()) {
                Logger().DebugOut(QStringLiteral("fEvaluation.sw:") + QString::number(passWatch.ElapsedMilliseconds()));
                continue;
            }
            // Read as a snapshot, as the loop updates the same table while it walks the rows.
            ldb::Recordset rs = db.openRecordset(spec.sql, ldb::RecordsetKind::Snapshot);
            const qint64 n = rs.eof() ? 0 : rs.recordCount();
            if (n > 0) {
                // The progress window counts steps of d rows: 1000 rows with d = 10 give 100
                // steps.
                const int d = ProgressDivisor(n);
                dProgressBox::instance().OpenWindow(this, spec.message, int(n / d), QStringLiteral("評価設定"), true, false);
                progressOpen = true;
                Logger().DebugOut(QStringLiteral("fEvaluation.*********************************"));
                passWatch.StartNew();
                scorer.bindColumns(rs);
                qint64 done = 0;
                for (; !rs.eof(); rs.moveNext()) {
                    // Asked before each row. A cancel stores the batch in hand and leaves the
                    // method, so a second pass still waiting is not run.
                    if (dProgressBox::instance().Abort()) {
                        writeBatch(db, table, batch);
                        dProgressBox::instance().CloseWindow();
                        progressOpen = false;
                        rs.close();
                        db.close();
                        return;
                    }
                    Logger().DebugOut(QStringLiteral("fEvaluation.---------------------------------"));
                    cStopWatch propertyWatch;
                    propertyWatch.StartNew();
                    // The marks of the kinds tab govern only this part; the memo keywords are
                    // added for every property.
                    qint64 total = scorer.scoreCategories(rs);
                    cStopWatch step;
                    step.StartNew();
                    scorer.scoreKeywords(rs, total);
                    step.Stoped();
                    Logger().DebugOut(QStringLiteral("fEvaluation.sw5:") + QString::number(step.ElapsedMilliseconds()));
                    const ldb::Field stored = rs[scorer.m_col.points];
                    // A null is written even when the total is 0. Equal points are skipped, which
                    // leaves the property's edit date and update flag untouched.
                    if (stored.isNull() || stored.toDouble() != double(total)) {
                        step.Reset();
                        step.StartNew();
                        batch.push_back({rs[scorer.m_col.no].toLong(0), total,
                                         Clock::now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))});
                        // Keeps each transaction to a bounded number of rows; the rest is written
                        // after the loop.
                        if (int(batch.size()) >= kWriteBatch)
                            writeBatch(db, table, batch);
                        step.Stoped();
                        Logger().DebugOut(QStringLiteral("fEvaluation.sw6:") + QString::number(step.ElapsedMilliseconds()));
                    }
                    ++done;
                    // Whole division: with d = 10, rows 1 to 9 show step 0 and row 10 shows step
                    // 1.
                    dProgressBox::instance().ShowWindow(int(done / d));
                    propertyWatch.Stoped();
                    Logger().DebugOut(QStringLiteral("fEvaluation.sw1:") + QString::number(propertyWatch.ElapsedMilliseconds()));
                }
                // Writes the last, incomplete batch before the next pass changes the table name.
                writeBatch(db, table, batch);
                dProgressBox::instance().CloseWindow();
                // Prevents the error path from closing the window a second time, for instance when
                // closing the recordset fails.
                progressOpen = false;
            }
            passWatch.Stoped();
            Logger().DebugOut(QStringLiteral("fEvaluation.sw:") + QString::number(passWatch.ElapsedMilliseconds()));
            rs.close();
        }
        db.close();
    } catch (const AppError& e) {
        // The properties scored before the failure stay stored.
        try {
            // The connection may have failed to open, and the batch may be the very one that could
            // not be written. An error of this second try is dropped so that the first one is
            // reported.
            if (db.isSet())
                writeBatch(db, table, batch);
        } catch (const AppError&) {
        }
        // The progress window is closed before the error box appears.
        if (progressOpen)
            dProgressBox::instance().CloseWindow();
        if (db.isSet())
            db.close();
        showFailure(e, QStringLiteral("RunEvaluation"), kRunTitle);
    }
}
