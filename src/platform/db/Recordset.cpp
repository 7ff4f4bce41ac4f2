/*
 * Runs a query or opens a table and lets the caller walk, read and change its rows through one
 * cursor. open translates and prepares the text, describes the columns and settles on one of four
 * modes: a live statement read forwards, a list of rowids whose rows are fetched on demand, a full
 * copy in memory, or adding only. Moves, reads and writes then branch on that mode. Changes go
 * through a buffer: addNew or edit fills it, setValue alters it, and update writes it or
 * cancelUpdate drops it. The Recordset handle checks that it is set and open, then passes calls on
 * to RecordsetImpl.
 */
#include "platform/db/Recordset.h"

#include <algorithm>

#include <QHashFunctions>
#include <QRegularExpression>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/FieldBytes.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/ValueConversion.h"

namespace ldb {

using dberr::Phase;

namespace {

bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 127;
}

// Whether SQLite text has, outside literals and quoted names, a word that makes a
// result not row-for-row one table's rows.
bool hasSetWords(const QString& sql) {
    static const char* const words[] = {"GROUP", "UNION", "INTERSECT", "EXCEPT", "DISTINCT", "HAVING"};
    const int n = sql.size();
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        // Skips a literal or quoted name whole, so a column called "group" does not count. A
        // doubled quote needs no case of its own: 'it''s' is passed as two literals side by side,
        // which ends at the same place.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n && sql[i] != close)
                ++i;
            ++i;
            continue;
        }
        if (isIdentChar(c)) {
            int j = i;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            // The whole run of identifier characters is compared, so GROUP_ID or REGROUP does not
            // match GROUP.
            const QStringView w = QStringView(sql).mid(i, j - i);
            for (const char* word : words)
                if (w.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                    return true;
            i = j;
            continue;
        }
        ++i;
    }
    return false;
}

// Where the select list starts ("SELECT " at the head), -1 when the text does not start so.
int selectListStart(const QString& sql) {
    int i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (QStringView(sql).mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return -1;
    i += 6;
    // The index returned is that of the blank after the word, 6 for "SELECT * FROM t", so callers
    // can insert text there. A longer word such as SELECTED is turned down.
    if (i >= sql.size() || !sql[i].isSpace())
        return -1;
    return i;
}

// The statement that reads the keys of sql alone: "SELECT rowid FROM …" for a text
// whose select list is "*" and whose ORDER BY names no output position (a number would
// then name the key instead). Empty where that does not hold.
QString keysAloneStatement(const QString& sql) {
    // For "SELECT * FROM t ORDER BY a" at is 6 and from is 9, which gives "SELECT rowid FROM t
    // ORDER BY a". The part from FROM onwards is kept as it stands, so the same rows come in the
    // same order and the parameters keep their numbers.
    const int at = selectListStart(sql);
    if (at < 0)
        return {};
    int i = at;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (i >= sql.size() || sql[i] != QLatin1Char('*'))
        return {};
    int from = i + 1;
    while (from < sql.size() && sql[from].isSpace())
        ++from;
    if (QStringView(sql).mid(from, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) != 0 || from + 4 >= sql.size() ||
        !sql[from + 4].isSpace())
        return {};
    // The terms after the last ORDER BY: a number names an output column; a bracket or a
    // quote there (a sub-statement, an expression, a text) is not looked into.
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    // The loop keeps the end of the last match, since an earlier ORDER BY may belong to a
    // sub-statement.
    qsizetype termsAt = -1;
    for (auto it = orderBy.globalMatch(sql); it.hasNext();)
        termsAt = it.next().capturedEnd();
    if (termsAt >= 0) {
        // Matches a term that begins with a digit, signed or not, at the start or after a comma:
        // "2" or "a, -1", but not "a2".
        static const QRegularExpression numberTerm(QStringLiteral("(^|,)\\s*[+-]?\\d"));
        const QString terms = sql.mid(termsAt);
        if (terms.contains(numberTerm) || terms.contains(QLatin1Char('(')) || terms.contains(QLatin1Char(')')) ||
            terms.contains(QLatin1Char('\'')))
            return {};
    }
    return sql.left(at) + QStringLiteral(" rowid ") + sql.mid(from);
}

// A bare table name (optionally bracketed or quoted) rather than a statement.
QString bareTableName(const QString& source) {
    // "[My Table]" gives My Table, and Orders gives Orders. Unquoted text with a blank, an opening
    // bracket or a comma gives an empty string, which open takes as a statement.
    QString s = source.trimmed();
    if (s.size() >= 2 && ((s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
                          || (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))))
        return s.mid(1, s.size() - 2);
    for (QChar c : s)
        if (c.isSpace() || c == QLatin1Char('(') || c == QLatin1Char(','))
            return {};
    return s;
}

// Whether two values read from the same column are the same: Null only equals Null,
// texts compare exactly (letter case and width count).
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull(), nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA == nullB;
    // With a text on either side the types must agree too, so the text "1" and the number 1 count
    // as different and QVariant's own conversions do not come into it.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.typeId() == b.typeId() && a.toString() == b.toString();
    return a == b;
}

} // namespace

// Only stores its arguments; nothing is prepared or read until open runs.
RecordsetImpl::RecordsetImpl(std::shared_ptr<Connection> c, QString src, RecordsetKind k, int opts, QVariantList p)
    : conn(std::move(c)), source(std::move(src)), kind(k), options(opts), params(std::move(p)) {}

// SQLite numbers parameters from 1, the list from 0. open binds the same list to the main
// statement and to the keyset statement, so both have to use the parameters under the same
// numbers.
void RecordsetImpl::bindParams(sqlite3_stmt* s) {
    for (int i = 0; i < params.size(); ++i)
        values::bind(s, i + 1, params[i]);
}

// Works out name, source table, type and size for the columns of s after the leading first ones. A
// type comes from the table's metadata, else from the declared type SQLite reports, else from the
// translator's hints; a column none of them knows keeps typeKnown false until rows are read. The
// finished list is remembered on the connection, so the same text is described once.
void RecordsetImpl::describe(sqlite3_stmt* s, int first) {
    // The separators keep the three parts apart, so that different combinations do not run
    // together into one key. open extends describedKey for the entry it keeps itself.
    describedKey = sql + QChar(0x1f) + QString::number(first) + QChar(0x1f) + jetSql;
    const QString& key = describedKey;
    if (const auto known = conn->described(key)) {
        cols = known->cols;
        nameSlots = known->nameSlots;
        return;
    }
    const int n = sqlite3_column_count(s) - first;
    cols.assign(size_t(n), Col{});
    std::shared_ptr<const Translation> tr;
    for (int i = 0; i < n; ++i) {
        Col& c = cols[size_t(i)];
        const int sc = i + first;
        c.name = QString::fromUtf8(sqlite3_column_name(s, sc));
        // SQLite gives a table name only for a column taken straight from a table; for an
        // expression it is null, and table and origin stay empty. open relies on that to tell
        // whether rows can be written back.
        if (const char* t = sqlite3_column_table_name(s, sc)) {
            c.table = QString::fromUtf8(t);
            c.origin = QString::fromUtf8(sqlite3_column_origin_name(s, sc));
            if (auto meta = conn->table(c.table)) {
                const int bi = meta->indexOf(c.origin);
                if (bi >= 0) {
                    c.type = meta->columns[size_t(bi)].type;
                    c.size = meta->columns[size_t(bi)].size;
                    c.typeKnown = true;
                }
            }
        }
        if (!c.typeKnown) {
            if (const char* decl = sqlite3_column_decltype(s, sc)) {
                parseDeclaredType(QString::fromUtf8(decl), c.type, c.size);
                c.typeKnown = true;
            }
        }
    }
    // Columns the translator typed (expressions such as MAX(date)).
    if (!jetSql.isEmpty()) {
        // Hints are matched by position, so they are used only when there is exactly one for each
        // column.
        auto t = conn->translate(jetSql);
        if (t->hints.size() == n)
            for (int i = 0; i < n; ++i)
                if (!cols[size_t(i)].typeKnown && t->hints[i].typeKnown) {
                    cols[size_t(i)].type = t->hints[i].type;
                    cols[size_t(i)].size = t->hints[i].size;
                    cols[size_t(i)].typeKnown = true;
                }
    }
    // Clashing names take the "table.column" form: a name that another column before it
    // bears (letter case aside), or that starts with an earlier column's name and ":".
    std::vector<bool> clash(size_t(n), false);
    // Two maps, because the two rules differ: equal names are found without regard to letter case,
    // prefixes before ":" only exactly. Both keep the first column bearing a name, so with three
    // columns called id the second and third each mark the first, and all three end up marked.
    QHash<QString, int> firstFolded, firstExact;
    for (int j = 0; j < n; ++j) {
        const QString& name = cols[size_t(j)].name;
        const QString folded = name.toCaseFolded();
        if (const auto it = firstFolded.constFind(folded); it != firstFolded.constEnd()) {
            clash[size_t(*it)] = clash[size_t(j)] = true;
        } else {
            firstFolded.insert(folded, j);
        }
        // Tries the part before each colon in turn: "a:b:c" is looked up as "a" and then as "a:b".
        for (qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0; colon = name.indexOf(QLatin1Char(':'), colon + 1))
            if (const auto it = firstExact.constFind(name.left(colon)); it != firstExact.constEnd())
                clash[size_t(*it)] = clash[size_t(j)] = true;
        if (!firstExact.contains(name))
            firstExact.insert(name, j);
    }
    // Done after the search, so that renamed columns do not affect which names clash. The id
    // columns of tables a and b become a.id and b.id; a column given an alias takes its origin
    // name here, not the alias. A clashing expression has no table and keeps its name.
    for (int k = 0; k < n; ++k)
        if (clash[size_t(k)] && !cols[size_t(k)].table.isEmpty())
            cols[size_t(k)].name = cols[size_t(k)].table + QLatin1Char('.') + cols[size_t(k)].origin;
    // Has to follow the renaming, as the slots are placed by the hash of the final names.
    buildNameIndex();
    conn->rememberDescribed(key, std::make_shared<const DescribedColumns>(DescribedColumns{cols, nameSlots}));
}

// An open-addressed hash table from name to column. Its size is a power of two, so masking with
// cap - 1 replaces a division, and at least twice the column count, so free slots remain and every
// probe ends: 5 columns need 10 and get 16. A slot holds the index plus 1, with 0 meaning free.
void RecordsetImpl::buildNameIndex() {
    size_t cap = 8;
    while (cap < cols.size() * 2)
        cap <<= 1;
    nameSlots.assign(cap, 0);
    for (size_t i = 0; i < cols.size(); ++i) {
        size_t h = qHash(QStringView(cols[i].name)) & (cap - 1);
        // A taken slot sends the entry on to the next one, wrapping at the end. Of two equal names
        // the lower index is placed first, so indexOf finds that one.
        while (nameSlots[h])
            h = (h + 1) & (cap - 1);
        nameSlots[h] = int(i) + 1;
    }
}

// An exact match through the hash table comes first. Only when that fails are the columns scanned
// without regard to letter case, so where both "Id" and "ID" exist each can still be reached by
// its exact spelling. Gives -1 when neither finds the name.
int RecordsetImpl::indexOf(QStringView name) const {
    const size_t cap = nameSlots.size();
    if (cap) {
        size_t h = qHash(name) & (cap - 1);
        while (int slot = nameSlots[h]) {
            if (cols[size_t(slot - 1)].name == name)
                return slot - 1;
            h = (h + 1) & (cap - 1);
        }
    }
    for (size_t i = 0; i < cols.size(); ++i)
        if (name.compare(cols[i].name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Prepares and describes the statement first, since whether the rows can be updated is judged from
// the columns found. The mode is chosen in a fixed order: adding only, forward only, keyset where
// updates are possible, otherwise a copy in memory. requery runs this again on the same object, so
// each branch sets the position and flags afresh.
void RecordsetImpl::open() {
    const QString bare = bareTableName(source);
    // The added blank lets the lone word SELECT count as the start of a statement instead of a
    // table name. A table of that name can still be opened in brackets.
    if (!bare.isEmpty() && selectListStart(source + QLatin1Char(' ')) < 0) {
        jetSql.clear();
        sql = QStringLiteral("SELECT * FROM ") + quoteIdent(bare);
    } else {
        jetSql = source;
        sql = conn->translate(source)->sql;
    }
    Stmt s = conn->prepare(sql, Phase::Read, jetSql);
    bindParams(s.get());
    describe(s.get(), 0);

    // A snapshot or forward-only recordset is not tried for updating unless AppendOnly is given,
    // and ReadOnly overrides both.
    const bool wantsUpdate = !(options & ReadOnly) && (kind == RecordsetKind::Dynaset || kind == RecordsetKind::Table
                                                       || (options & AppendOnly));
    Stmt keyset;
    if (wantsUpdate && !cols.empty()) {
        // Writing back needs every column to come directly from one and the same table. One
        // expression such as a+1 has no origin and makes the whole recordset read-only.
        QString table = cols[0].table;
        bool single = !table.isEmpty();
        for (const Col& c : cols)
            single = single && !c.origin.isEmpty() && c.table.compare(table, Qt::CaseInsensitive) == 0;
        if (single) {
            base = conn->table(table);
            single = base && !base->isView && !hasSetWords(sql);
        }
        const int at = selectListStart(sql);
        if (single && at >= 0 && keysAlone) {
            const QString alone = keysAloneStatement(sql);
            if (!alone.isEmpty()) {
                // Failing to prepare is an expected answer here: the keyset stays unset and the
                // forms below are tried.
                try {
                    keyset = conn->prepare(alone, Phase::Read, jetSql);
                    keysReadAlone = true;
                } catch (const DbError&) {
                }
            }
        }
        // Puts the key in front of the select list, as column 0, where the reading loop expects
        // it. The plain rowid is tried first, then the one qualified with the table's name, which
        // helps where a join makes the plain one ambiguous. If neither can be prepared, the
        // recordset is left without updates.
        if (single && at >= 0 && !keyset) {
            for (const QString& key : {QStringLiteral(" rowid AS \"__rowid\","),
                                       QStringLiteral(" ") + quoteIdent(base->name) + QStringLiteral(".rowid AS \"__rowid\",")}) {
                const QString withKey = sql.left(at) + key + sql.mid(at);
                try {
                    keyset = conn->prepare(withKey, Phase::Read, jetSql);
                    break;
                } catch (const DbError&) {
                }
            }
        }
        if (keyset) {
            canUpdate = true;
            // The columns' places in the table and the text that reads a row again, worked
            // out once per text and table (a schema change forgets them with the rest).
            const QString keysetKey = describedKey + QChar(0x1e) + base->name;
            if (const auto known = conn->described(keysetKey); known && known->cols.size() == cols.size()) {
                for (size_t i = 0; i < cols.size(); ++i)
                    cols[i].baseIndex = known->cols[i].baseIndex;
                fetchSql = known->fetchSql;
            } else {
                for (Col& c : cols)
                    c.baseIndex = base->indexOf(c.origin);
                QStringList names;
                for (const Col& c : cols)
                    names << quoteIdent(c.origin);
                // The columns are listed in the order of cols, so column i of a fetched row
                // belongs to cols[i]. For columns a and b of t this reads: SELECT "a","b" FROM "t"
                // WHERE rowid=?1.
                fetchSql = QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                           + quoteIdent(base->name) + QStringLiteral(" WHERE rowid=?1");
                conn->rememberDescribed(keysetKey, std::make_shared<const DescribedColumns>(DescribedColumns{cols, {}, fetchSql}));
            }
        } else {
            base.reset();
        }
    }

    if (options & AppendOnly) {
        if (!canUpdate)
            dberr::raise(dberr::ReadOnly, {}, jetSql, sql);
        mode = Mode::Append;
        // Adding only reads no existing rows: the count is 0 and both end flags are set.
        resetPosition(0);
        return;
    }
    if (kind == RecordsetKind::ForwardOnly) {
        mode = Mode::Stream;
        stream = std::move(s);
        streamCount = 0;
        // moveNext refuses to go on when eofFlag is set and pos is 0 or more. After a requery
        // eofFlag may still be set from the last run, so pos has to be -1 before the first step.
        pos = -1;
        bofFlag = false;
        moveNext();
        // An empty result sets both flags at once; with a first row both are false.
        bofFlag = eofFlag;
        return;
    }
    if (canUpdate) {
        mode = Mode::Keyset;
        s.reset();
        bindParams(keyset.get());
        keys.clear();
        // Keys handed in replace the reading once only. A later requery finds givenKeys unset and
        // reads them from the database.
        if (givenKeys) {
            keys = std::move(*givenKeys);
            givenKeys.reset();
        } else {
            int rc;
            sqlite3_stmt* k = keyset.get();
            // Only the rowids are held, and each row is read when it is needed. Which rows belong
            // and their order are fixed here, while their values are those of the moment they are
            // fetched.
            while ((rc = sqlite3_step(k)) == SQLITE_ROW)
                keys.push_back(sqlite3_column_int64(k, 0));
            if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(conn->handle(), rc, Phase::Read, jetSql, sql);
        }
        keyset.reset();
        resetPosition(long(keys.size()));
        return;
    }
    mode = Mode::Materialised;
    keyset.reset();
    cells.clear();
    rows = 0;
    const int n = int(cols.size());
    sqlite3_stmt* st = s.get();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A column of still unknown type takes the type of its value in the first row; a Null or a
        // text there makes it Text. With no rows it stays unknown.
        if (rows == 0)
            for (int i = 0; i < n; ++i)
                if (!cols[size_t(i)].typeKnown) {
                    const int t = sqlite3_column_type(st, i);
                    cols[size_t(i)].type = t == SQLITE_INTEGER ? FieldType::Long
                                           : t == SQLITE_FLOAT ? FieldType::Double
                                           : t == SQLITE_BLOB ? FieldType::LongBinary : FieldType::Text;
                }
        cells.append(st, n);
        ++rows;
    }
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(conn->handle(), rc, Phase::Read, jetSql, sql);
    resetPosition(rows);
}

// Puts the cursor on the first of n rows, or, when there are none, on no row with both end flags
// set.
void RecordsetImpl::resetPosition(long n) {
    currentDeleted = false;
    loaded = false;
    if (n > 0) {
        pos = 0;
        bofFlag = eofFlag = false;
    } else {
        pos = -1;
        bofFlag = eofFlag = true;
    }
}

long RecordsetImpl::count() const {
    switch (mode) {
    // The rows read so far, not the total: 1 after opening a non-empty stream, and the full number
    // only once the end is reached.
    case Mode::Stream: return streamCount;
    case Mode::Keyset: return long(keys.size());
    case Mode::Materialised: return rows;
    case Mode::Append: return 0;
    }
    return 0;
}

void RecordsetImpl::checkOpen() const {
    if (closed)
        dberr::raise(dberr::InvalidObject);
}

bool RecordsetImpl::hasCurrent() const {
    // A stream is not compared with count, because its pos is a row just stepped onto; the other
    // modes can have pos at or past the end after a delete.
    return !bofFlag && !eofFlag && pos >= 0 && (mode == Mode::Stream || pos < count());
}

void RecordsetImpl::requireCurrent() {
    checkOpen();
    // Asked before hasCurrent: deleting the last row leaves pos equal to the count, and the caller
    // should hear that the record was deleted, not that there is none.
    if (currentDeleted)
        dberr::raise(dberr::RecordDeleted);
    if (!hasCurrent())
        dberr::raise(dberr::NoCurrentRecord);
}

// Reads the row at pos into row, once per key, so reading ten fields takes one fetch. A row no
// longer in the table is remembered too, as loadedOk false, and callers turn that into
// RecordDeleted. Callers that need the present state clear loaded first. pos must be a valid index
// into keys.
void RecordsetImpl::loadRow() {
    const qint64 key = keys[size_t(pos)];
    if (loaded && loadedKey == key)
        return;
    if (!fetch)
        fetch = conn->prepare(fetchSql, Phase::Read);
    sqlite3_stmt* f = fetch.get();
    sqlite3_bind_int64(f, 1, key);
    const int rc = sqlite3_step(f);
    loaded = true;
    loadedKey = key;
    if (rc == SQLITE_ROW) {
        loadedOk = true;
        const size_t n = cols.size();
        row.resize(n);
        for (size_t i = 0; i < n; ++i)
            row[i] = values::columnValue(f, int(i), cols[i].type);
    } else {
        loadedOk = false;
        if (rc != SQLITE_DONE) {
            sqlite3_reset(f);
            // After a failure nothing is cached, so the next read tries again instead of taking
            // the row for deleted.
            loaded = false;
            throw dberr::fromSqlite(conn->handle(), rc, Phase::Read, jetSql, fetchSql);
        }
    }
    // The statement is kept for the next row; resetting it ends its read now and makes it ready to
    // be bound again.
    sqlite3_reset(f);
}

QVariant RecordsetImpl::value(int i) {
    // While editing, the buffer answers, so the caller sees the values set so far. No current row
    // is asked for, since a new record has none.
    if (editMode != EditNone) {
        checkOpen();
        return values::fromStored(buf[size_t(i)], cols[size_t(i)].type);
    }
    requireCurrent();
    switch (mode) {
    case Mode::Stream: return values::columnValue(stream.get(), i, cols[size_t(i)].type);
    case Mode::Materialised: return cells.value(pos, i, cols[size_t(i)].type);
    case Mode::Keyset:
        loadRow();
        if (!loadedOk)
            dberr::raise(dberr::RecordDeleted);
        return row[size_t(i)];
    case Mode::Append: break;
    }
    dberr::raise(dberr::NoCurrentRecord);
}

// Stream and memory rows are turned into text without building a QVariant first. Keyset rows, a
// record being edited, and memory cells the store does not turn into text itself go through value.
QString RecordsetImpl::text(int i, const QString& nullAs) {
    if (mode == Mode::Stream && editMode == EditNone) {
        requireCurrent();
        return values::columnText(stream.get(), i, cols[size_t(i)].type, nullAs);
    }
    if (mode == Mode::Materialised && editMode == EditNone) {
        requireCurrent();
        QString out;
        if (cells.text(pos, i, cols[size_t(i)].type, nullAs, out))
            return out;
    }
    return values::text(value(i), nullAs);
}

bool RecordsetImpl::textUtf8(int i, QByteArray& scratch, QByteArrayView& out) {
    if (mode != Mode::Materialised || editMode != EditNone)
        return false;
    requireCurrent();
    // The buffer only grows, so a caller who passes the same one for many fields allocates it
    // once.
    if (scratch.size() < RowStore::kNumberRoom)
        scratch.resize(RowStore::kNumberRoom);
    return cells.utf8(pos, i, cols[size_t(i)].type, scratch.data(), out);
}

bool fieldUtf8Text(const Recordset& record, int index, QByteArray& scratch, QByteArrayView& out) {
    RecordsetImpl* d = record.impl();
    return d && index >= 0 && index < int(d->cols.size()) && d->textUtf8(index, scratch, out);
}

// Makes the checks for the whole row once, so field can leave them out. Only the bare pointer is
// kept, so the record has to outlive its use here. When this returns false, field returns false as
// well.
bool RowUtf8::start(const Recordset& record) {
    RecordsetImpl* d = record.impl();
    m_record = nullptr;
    if (!d || d->mode != RecordsetImpl::Mode::Materialised || d->editMode != EditNone)
        return false;
    d->requireCurrent();
    m_record = d;
    return true;
}

static_assert(RowStore::kNumberRoom <= 48, "RowUtf8::m_number holds a number's text");

// Reads at the recordset's present position without testing that a row is there, so start has to
// be called again after a move.
bool RowUtf8::field(int index, QByteArrayView& out) {
    RecordsetImpl* d = m_record;
    return d && index >= 0 && index < int(d->cols.size())
           && d->cells.utf8(d->pos, index, d->cols[std::size_t(index)].type, m_number, out);
}

// Gives a stream's number in both forms without a QVariant: the integer 3 gives d 3.0, n 3 and
// isInt true, the float 2.7 gives d 2.7, n 2 and isInt false. For Null, text and blobs, and in the
// other modes, it returns false and leaves the outputs alone.
bool RecordsetImpl::readNumber(int i, double& d, qint64& n, bool& isInt) {
    if (mode != Mode::Stream || editMode != EditNone)
        return false;
    requireCurrent();
    sqlite3_stmt* s = stream.get();
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: n = sqlite3_column_int64(s, i); d = double(n); isInt = true; return true;
    case SQLITE_FLOAT: d = sqlite3_column_double(s, i); n = qint64(d); isInt = false; return true;
    default: return false;
    }
}

bool RecordsetImpl::isNull(int i) {
    if (mode == Mode::Stream && editMode == EditNone) {
        requireCurrent();
        return sqlite3_column_type(stream.get(), i) == SQLITE_NULL;
    }
    const QVariant v = value(i);
    return !v.isValid() || v.isNull();
}

// Positions outside the rows are not errors. With 3 rows, 5 puts the cursor at 3 with eofFlag set,
// and -2 puts it at -1 with bofFlag set. Only an empty recordset raises. An edit in progress is
// dropped.
void RecordsetImpl::moveTo(long p) {
    checkOpen();
    if (mode == Mode::Stream) {
        // A stream cannot go back, so the only position accepted is the one it is on; moving to
        // the first row while still on it is therefore allowed.
        if (p == pos && !eofFlag)
            return;
        dberr::raise(dberr::InvalidOperation);
    }
    if (editMode != EditNone)
        cancelUpdate();
    currentDeleted = false;
    loaded = false;  // a row moved onto is read as it is now, even the same one
    const long n = count();
    if (n == 0) {
        dberr::raise(dberr::NoCurrentRecord);
    }
    if (p < 0) {
        pos = -1;
        bofFlag = true;
        eofFlag = false;
    } else if (p >= n) {
        pos = n;
        eofFlag = true;
        bofFlag = false;
    } else {
        pos = p;
        bofFlag = eofFlag = false;
    }
}

void RecordsetImpl::moveNext() {
    checkOpen();
    if (mode == Mode::Stream) {
        // open calls this with pos at -1 for the first row, which must pass even when eofFlag is
        // still set.
        if (eofFlag && pos >= 0)
            dberr::raise(dberr::NoCurrentRecord);
        const int rc = sqlite3_step(stream.get());
        if (rc == SQLITE_ROW) {
            ++pos;
            ++streamCount;
            // On the first row the open types are settled from its values, and typeKnown keeps
            // them for the rows that follow.
            if (pos == 0)
                for (size_t i = 0; i < cols.size(); ++i)
                    if (!cols[i].typeKnown) {
                        const int t = sqlite3_column_type(stream.get(), int(i));
                        cols[i].type = t == SQLITE_INTEGER ? FieldType::Long
                                       : t == SQLITE_FLOAT ? FieldType::Double : FieldType::Text;
                        cols[i].typeKnown = true;
                    }
            eofFlag = false;
            return;
        }
        sqlite3_reset(stream.get());  // releases the read lock
        eofFlag = true;
        // An empty stream goes from -1 to 0 here, so a further moveNext raises instead of stepping
        // the reset statement, which would run the query again.
        pos = std::max(pos, 0L);
        if (rc != SQLITE_DONE)
            throw dberr::fromSqlite(conn->handle(), rc, Phase::Read, jetSql, sql);
        return;
    }
    if (eofFlag)
        dberr::raise(dberr::NoCurrentRecord);
    if (editMode != EditNone)
        cancelUpdate();
    // With keys 10, 20, 30 and 20 deleted at position 1, position 1 already holds 30, so stepping
    // on would skip it. Only when the deleted row was the last does this reach the end.
    if (currentDeleted) {
        currentDeleted = false;  // the rows after the deleted one moved up one place
        if (pos >= count())
            eofFlag = true;
        bofFlag = false;
        return;
    }
    ++pos;
    bofFlag = false;
    if (pos >= count()) {
        pos = count();
        eofFlag = true;
    }
}

// From the end, where pos equals the count, one step back lands on the last row. After a delete
// the row before the gap has kept its place, so no correction is needed here. From the first row
// it goes to -1 and sets bofFlag; a further call raises.
void RecordsetImpl::movePrevious() {
    checkOpen();
    if (mode == Mode::Stream)
        dberr::raise(dberr::InvalidOperation);
    if (bofFlag)
        dberr::raise(dberr::NoCurrentRecord);
    if (editMode != EditNone)
        cancelUpdate();
    currentDeleted = false;
    --pos;
    eofFlag = false;
    if (pos < 0) {
        pos = -1;
        bofFlag = true;
    } else if (pos >= count()) {
        pos = count() - 1;
        if (pos < 0)
            bofFlag = true;
    }
}

void RecordsetImpl::requireUpdatable() const {
    checkOpen();
    if (!canUpdate)
        dberr::raise(dberr::ReadOnly, {}, jetSql, sql);
}

// Outside a transaction each number is reserved in the file at once, so other connections cannot
// get it too. Inside one, only the first reservation for a table writes the file; later ones count
// on in reservedSeq. If 7 was reserved last and a row 9 has been inserted since, the next number
// is max(7, 9) + 1 = 10. An empty table gives 0 for max(rowid), and 7 is then followed by 8.
qint64 RecordsetImpl::reserveAutoNumber() {
    const bool inTransaction = !sqlite3_get_autocommit(conn->handle());
    if (inTransaction) {
        auto it = conn->reservedSeq.find(base->name);
        if (it != conn->reservedSeq.end()) {
            // Rows another statement added meanwhile (SQL INSERT, a chosen number)
            // move the count past them.
            Stmt s = conn->prepare(QStringLiteral("SELECT max(rowid) FROM ") + quoteIdent(base->name), Phase::Read);
            const int rc = sqlite3_step(s.get());
            if (rc != SQLITE_ROW)
                throw dberr::fromSqlite(conn->handle(), rc, Phase::Read);
            *it = std::max(*it, sqlite3_column_int64(s.get(), 0)) + 1;
            return *it;
        }
    }
    const qint64 id = reserveAutoNumberInFile();
    if (!sqlite3_get_autocommit(conn->handle()))
        conn->reservedSeq.insert(base->name, id);
    return id;
}

// Raises the table's counter in sqlite_sequence and returns the new value. It starts from the
// larger of the counter and the highest rowid: with seq 5 and a highest rowid of 8 the result is
// 9.
qint64 RecordsetImpl::reserveAutoNumberInFile() {
    const QByteArray name = base->name.toUtf8();
    const QString maxRowid = QStringLiteral("coalesce((SELECT max(rowid) FROM ") + quoteIdent(base->name) + QStringLiteral("),0)");
    const QString upd = QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,") + maxRowid
                        + QStringLiteral(")+1 WHERE name=?1 RETURNING seq");
    const QString ins = QStringLiteral("INSERT INTO sqlite_sequence(name,seq) SELECT ?1,") + maxRowid
                        + QStringLiteral("+1 WHERE NOT EXISTS(SELECT 1 FROM sqlite_sequence WHERE name=?1) RETURNING seq");
    // The UPDATE returns no row while the table has no counter yet, and the INSERT then makes one.
    // If another connection adds it between the two, the INSERT returns no row either, and the
    // next round's UPDATE finds it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (const QString& q : {upd, ins}) {
            Stmt s = conn->prepare(q, Phase::Write);
            // SQLITE_STATIC makes SQLite read the bytes in place; name lives longer than the
            // statement, so no copy is needed.
            sqlite3_bind_text(s.get(), 1, name.constData(), int(name.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(s.get());
            if (rc == SQLITE_ROW) {
                const qint64 id = sqlite3_column_int64(s.get(), 0);
                int end;
                while ((end = sqlite3_step(s.get())) == SQLITE_ROW) {
                }
                // Outside a transaction the reservation is committed here; a commit
                // blocked past the timeout reserved nothing.
                if (end != SQLITE_DONE)
                    throw dberr::fromSqlite(conn->handle(), end, Phase::Write, {}, q);
                return id;
            }
            if (rc != SQLITE_DONE)
                throw dberr::fromSqlite(conn->handle(), rc, Phase::Write, {}, q);
        }
    }
    dberr::raise(dberr::Locked);
}

// Fills the buffer with the columns' defaults but leaves them unmarked: they can be read at once,
// while update names only the columns set by the caller and leaves the rest to the table's own
// defaults. The automatic number is reserved here, so it is known before the record is saved.
// Cancelling does not give it back, which leaves a gap in the numbers.
void RecordsetImpl::addNew() {
    requireUpdatable();
    if (editMode != EditNone)
        cancelUpdate();
    buf.assign(cols.size(), QVariant());
    dirty.assign(cols.size(), 0);
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].baseIndex >= 0)
            buf[i] = base->columns[size_t(cols[i].baseIndex)].defaultValue;
    hasReservedId = false;
    if (base->autoColumn >= 0) {
        reservedId = reserveAutoNumber();
        hasReservedId = true;
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].baseIndex == base->autoColumn)
                buf[i] = reservedId;
    }
    editMode = EditAdd;
}

void RecordsetImpl::edit() {
    requireUpdatable();
    requireCurrent();
    if (mode == Mode::Keyset) {
        // Clearing the cache forces a fresh read, so the comparison made in update starts from the
        // row as it stood when editing began.
        loaded = false;  // edit the row as it is now
        loadRow();
        if (!loadedOk)
            dberr::raise(dberr::RecordDeleted);
    }
    buf.assign(cols.size(), QVariant());
    for (size_t i = 0; i < cols.size(); ++i) {
        const QVariant& v = row[i];
        // The buffer holds values in the form they are stored in, as setValue puts them there, so
        // truth values and dates are converted. original keeps the values as read, because
        // requireUnchangedSinceEdit compares them with another reading.
        buf[i] = (v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::QDateTime)
                     ? values::toStored(v, cols[i].type, 0) : v;
    }
    dirty.assign(cols.size(), 0);
    original = row;
    editMode = EditInProgress;
}

void RecordsetImpl::setValue(int i, const QVariant& v) {
    checkOpen();
    if (editMode == EditNone)
        dberr::raise(dberr::UpdateWithoutEdit);
    const Col& c = cols[size_t(i)];
    // The automatic number may be chosen for a new record but not changed in an existing one. The
    // test for 0 or more is needed because a table without such a column has autoColumn -1, as
    // does the baseIndex of a column not found in the table.
    if (c.baseIndex >= 0 && c.baseIndex == base->autoColumn && editMode == EditInProgress)
        dberr::raise(dberr::ReadOnly);
    buf[size_t(i)] = values::toStored(v, c.type, c.type == FieldType::Text ? c.size : 0);
    dirty[size_t(i)] = 1;
}

// Writes the buffer as an INSERT or an UPDATE of the changed columns. If it raises, editMode and
// the buffer stay as they were, so the caller can correct a value and call it again, or cancel.
void RecordsetImpl::update() {
    checkOpen();
    if (editMode == EditNone)
        dberr::raise(dberr::UpdateWithoutEdit);
    QString q;
    std::vector<int> bound;
    // A run of new records that set the same columns needs the same text, so the prepared
    // statement is used again. q then stays empty, which tells the code below not to prepare.
    if (editMode == EditAdd && insertStmt && insertDirty == dirty && insertAuto == hasReservedId) {
        bound = insertBound;
    } else if (editMode == EditAdd) {
        QStringList names, marks;
        bool autoBound = false;
        for (size_t i = 0; i < cols.size(); ++i)
            if (dirty[i] || (hasReservedId && cols[i].baseIndex == base->autoColumn)) {
                if (cols[i].baseIndex == base->autoColumn)
                    autoBound = true;
                names << quoteIdent(cols[i].origin);
                marks << QStringLiteral("?");
                bound.push_back(int(i));
            }
        // The table has an automatic number that the recordset does not select. It is still
        // written, and -1 in bound stands for reservedId: with a alone selected and set, the
        // columns are a and id and bound is {0, -1}.
        if (hasReservedId && !autoBound) {
            names << quoteIdent(base->columns[size_t(base->autoColumn)].name);
            marks << QStringLiteral("?");
            bound.push_back(-1);
        }
        q = names.isEmpty() ? QStringLiteral("INSERT INTO ") + quoteIdent(base->name) + QStringLiteral(" DEFAULT VALUES")
                            : QStringLiteral("INSERT INTO ") + quoteIdent(base->name) + QStringLiteral(" (")
                                  + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                  + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (size_t i = 0; i < cols.size(); ++i)
            if (dirty[i]) {
                sets << quoteIdent(cols[i].origin) + QStringLiteral("=?");
                bound.push_back(int(i));
            }
        // Nothing was set, so the edit ends without a write and without checking whether the row
        // has changed.
        if (sets.isEmpty()) {
            editMode = EditNone;
            original.clear();
            return;
        }
        q = QStringLiteral("UPDATE ") + quoteIdent(base->name) + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
            + QStringLiteral(" WHERE rowid=?");
    }
    // The edited row is read again and written in one transaction, so no other writer
    // can change it between the check and the write (optimistic locking).
    struct OwnTransaction {
        // Rolls the transaction back when an exception leaves update before the commit. db is set
        // only for a transaction begun here, so one the caller opened is left alone.
        sqlite3* db = nullptr;
        ~OwnTransaction() {
            if (db && !sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } ownTx;
    if (editMode == EditInProgress) {
        // BEGIN IMMEDIATE takes the write lock at once, before the row is compared. Inside the
        // caller's transaction no second one is begun, and committing remains with the caller.
        if (sqlite3_get_autocommit(conn->handle())) {
            conn->exec(QStringLiteral("BEGIN IMMEDIATE"), Phase::Write);
            ownTx.db = conn->handle();
        }
        requireUnchangedSinceEdit();
    }
    Stmt local;
    if (editMode == EditAdd) {
        if (!q.isEmpty()) {
            insertStmt = conn->prepare(q, Phase::Write);
            insertDirty = dirty;
            insertAuto = hasReservedId;
            insertBound = bound;
        }
    } else {
        local = conn->prepare(q, Phase::Write);
    }
    sqlite3_stmt* st = editMode == EditAdd ? insertStmt.get() : local.get();
    // Resets the statement on every way out, which the kept insertStmt needs before its next use.
    // Being declared after ownTx and local, it runs before the rollback and before local is
    // finalized.
    struct Reset { sqlite3_stmt* s; ~Reset() { sqlite3_reset(s); } } resetAfter{st};
    int n = 1;
    for (int i : bound)
        values::bind(st, n++, i < 0 ? QVariant(reservedId) : buf[size_t(i)]);
    // n has moved past the bound columns: with two columns set it is 3, the placeholder of WHERE
    // rowid=?.
    if (editMode == EditInProgress)
        sqlite3_bind_int64(st, n, keys[size_t(pos)]);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(conn->handle(), rc, Phase::Write, jetSql, sqlite3_sql(st));
    if (editMode == EditAdd) {
        if (mode == Mode::Keyset) {
            // The new row goes to the end of the keys whatever the query's ORDER BY says, until a
            // requery. The position does not move to it.
            keys.push_back(sqlite3_last_insert_rowid(conn->handle()));
            if (keys.size() == 1 && pos < 0)
                eofFlag = bofFlag = true;  // stays where it was: before the (new) first row
        }
    } else if (sqlite3_changes(conn->handle()) == 0) {
        // An UPDATE that met no row means its rowid is gone.
        dberr::raise(dberr::RecordDeleted);
    }
    if (ownTx.db) {
        // The statement is ended before the COMMIT. db is cleared only after the COMMIT succeeds,
        // so a failed one is still rolled back.
        sqlite3_reset(st);
        conn->exec(QStringLiteral("COMMIT"), Phase::Write);
        ownTx.db = nullptr;
    }
    // The cached row holds the values from before the write; the next read fetches it again.
    loaded = false;
    original.clear();
    editMode = EditNone;
    hasReservedId = false;
}

// Drops the buffer without touching the position or the database. Moves, deleteCurrent, addNew and
// requery call it, so unsaved changes are lost there without an error.
void RecordsetImpl::cancelUpdate() {
    editMode = EditNone;
    hasReservedId = false;
    buf.clear();
    dirty.clear();
    original.clear();
}

void RecordsetImpl::requireUnchangedSinceEdit() {
    loaded = false;
    loadRow();
    if (!loadedOk)
        dberr::raise(dberr::RecordDeleted);
    // Compares all columns of the recordset, not just those being written: if another writer
    // changed b while the caller edited a, DataChanged is raised. Columns the query does not
    // select go unnoticed.
    for (size_t i = 0; i < row.size() && i < original.size(); ++i)
        if (!sameValue(row[i], original[i]))
            dberr::raise(dberr::DataChanged, {}, jetSql, fetchSql);
}

void RecordsetImpl::deleteCurrent() {
    requireUpdatable();
    if (editMode != EditNone)
        cancelUpdate();
    requireCurrent();
    const QString q = QStringLiteral("DELETE FROM ") + quoteIdent(base->name) + QStringLiteral(" WHERE rowid=?1");
    Stmt s = conn->prepare(q, Phase::Write);
    sqlite3_bind_int64(s.get(), 1, keys[size_t(pos)]);
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(conn->handle(), rc, Phase::Write, jetSql, q);
    const bool gone = sqlite3_changes(conn->handle()) > 0;
    // The key goes even when the row was already missing from the table, so the list no longer
    // leads to it; the error is raised only after that. pos stays, and currentDeleted makes reads
    // raise until the next move.
    keys.erase(keys.begin() + pos);
    loaded = false;
    currentDeleted = true;
    if (!gone)
        dberr::raise(dberr::RecordDeleted);
}

// Releases the statements and the rows held. Afterwards checkOpen raises InvalidObject for the
// calls that use it; closing again does no harm.
void RecordsetImpl::close() {
    insertStmt.reset();
    stream.reset();
    fetch.reset();
    cells.clear();
    keys.clear();
    row.clear();
    closed = true;
}

// ---- Recordset handle ----

RecordsetImpl& Recordset::checked() const {
    // An unset handle and a closed recordset raise the same error, so callers need not tell them
    // apart.
    if (!d)
        dberr::raise(dberr::InvalidObject);
    d->checkOpen();
    return *d;
}

bool Recordset::eof() const { return checked().eofFlag; }
bool Recordset::bof() const { return checked().bofFlag; }
void Recordset::moveFirst() { checked().moveTo(0); }
void Recordset::moveLast() {
    RecordsetImpl& r = checked();
    if (r.mode == RecordsetImpl::Mode::Stream)
        dberr::raise(dberr::InvalidOperation);
    // For an empty recordset this asks for row 0, and moveTo raises NoCurrentRecord.
    r.moveTo(std::max(0L, r.count() - 1));
}
void Recordset::moveNext() { checked().moveNext(); }
void Recordset::movePrevious() { checked().movePrevious(); }
// A stream can go only one row forwards, or 0 rows while it is on one. With keys 10, 20, 30 and 20
// just deleted at position 1, a move by 1 goes to 1 + 1 - 1 = 1, where 30 now is; a move by -1
// goes to 0 without a correction.
void Recordset::move(long rows) {
    RecordsetImpl& r = checked();
    if (rows == 1 && r.mode == RecordsetImpl::Mode::Stream)
        return r.moveNext();
    // After a delete the rows behind the deleted one have moved up one place.
    r.moveTo(r.pos + rows - (r.currentDeleted && rows > 0 ? 1 : 0));
}
// Looks for the first row whose field equals number, without moving. The result says whether the
// search could be made: false for anything but an integer column of a keyset that is not being
// edited. When it is true, position is the row's place, or -1 when no row matches.
bool Recordset::findInteger(int field, qint64 number, long& position) const {
    RecordsetImpl& r = checked();
    if (field < 0 || field >= int(r.cols.size()) || r.mode != RecordsetImpl::Mode::Keyset || !r.base
        || r.editMode != EditNone)
        return false;
    const RecordsetImpl::Col& c = r.cols[size_t(field)];
    if (c.baseIndex < 0 || c.origin.isEmpty()
        || (c.type != FieldType::Byte && c.type != FieldType::Integer && c.type != FieldType::Long))
        return false;
    Stmt s = r.conn->prepare(QStringLiteral("SELECT rowid FROM ") + quoteIdent(r.base->name) + QStringLiteral(" WHERE ")
                                 + quoteIdent(c.origin) + QStringLiteral("=?1"),
                             Phase::Read);
    sqlite3_stmt* st = s.get();
    sqlite3_bind_int64(st, 1, number);
    std::vector<qint64> matching;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        matching.push_back(sqlite3_column_int64(st, 0));
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(r.conn->handle(), rc, Phase::Read, r.jetSql, r.sql);
    position = -1;
    if (matching.empty())
        return true;
    // Goes through the keys in recordset order, since the table may return its matches in another:
    // with keys 20, 30, 10 and matches 10 and 30 the position is 1. Matches outside the recordset
    // are passed over.
    for (size_t i = 0; i < r.keys.size(); ++i)
        if (std::find(matching.begin(), matching.end(), r.keys[i]) != matching.end()) {
            position = long(i);
            break;
        }
    return true;
}

// Gives a second recordset over rows already in memory, with a position of its own starting at the
// first row, so two readers do not move each other. The query is not run again. An unset Recordset
// comes back when the rows are not held in memory, an edit is open, or there are none.
Recordset rowReader(const Recordset& record) {
    const RecordsetImpl* d = record.impl();
    if (!d)
        return {};
    d->checkOpen();
    const RecordsetImpl& r = *d;
    if (r.mode != RecordsetImpl::Mode::Materialised || r.editMode != EditNone || r.rows == 0)
        return {};
    auto copy = std::make_shared<RecordsetImpl>(r.conn, r.source, RecordsetKind::Snapshot, r.options | ReadOnly, r.params);
    copy->jetSql = r.jetSql;
    copy->sql = r.sql;
    copy->cols = r.cols;
    copy->nameSlots = r.nameSlots;
    copy->mode = RecordsetImpl::Mode::Materialised;
    copy->cells = r.cells;
    copy->rows = r.rows;
    copy->pos = 0;
    copy->bofFlag = copy->eofFlag = false;
    return Recordset(copy);
}

long Recordset::recordCount() const { return checked().count(); }
long Recordset::position() const { return checked().pos; }
void Recordset::setPosition(long row) { checked().moveTo(row); }
int Recordset::fieldCount() const { return int(checked().cols.size()); }
Field Recordset::field(int index) const {
    RecordsetImpl& r = checked();
    if (index < 0 || index >= int(r.cols.size()))
        throw DbError(3265, QStringLiteral("このコレクションには項目がありません。"), QStringLiteral("DAO.Fields"));
    // Field is handed a plain pointer, not a share in the recordset.
    return Field(&r, index);
}
Field Recordset::field(QStringView name) const {
    RecordsetImpl& r = checked();
    const int i = r.indexOf(name);
    if (i < 0)
        throw DbError(3265, QStringLiteral("このコレクションには項目がありません。"), QStringLiteral("DAO.Fields"));
    return Field(&r, i);
}
// Unlike field, this gives -1 for an unknown name instead of raising.
int Recordset::fieldIndex(QStringView name) const { return checked().indexOf(name); }

void Recordset::readNumbers(std::span<const int> fields, std::span<double> out, double nullAs) const {
    RecordsetImpl& r = checked();
    const int count = int(r.cols.size());
    // All indexes are checked before anything is written, so a wrong one leaves out untouched. If
    // the spans differ in length, the shorter one decides how many values are written.
    for (const int index : fields)
        if (index < 0 || index >= count)
            throw DbError(3265, QStringLiteral("このコレクションには項目がありません。"), QStringLiteral("DAO.Fields"));
    const std::size_t n = std::min(fields.size(), out.size());
    if (r.mode == RecordsetImpl::Mode::Stream && r.editMode == EditNone) {
        // Checked once for the whole row; integers and floats are then read straight from the
        // statement. Null, text and blobs take the longer way through Field, which is given
        // nullAs.
        r.requireCurrent();
        sqlite3_stmt* s = r.stream.get();
        for (std::size_t k = 0; k < n; ++k) {
            const int i = fields[k];
            switch (sqlite3_column_type(s, i)) {
            case SQLITE_INTEGER: out[k] = double(sqlite3_column_int64(s, i)); break;
            case SQLITE_FLOAT: out[k] = sqlite3_column_double(s, i); break;
            default: out[k] = Field(&r, i).toDouble(nullAs); break;
            }
        }
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
        out[k] = Field(&r, fields[k]).toDouble(nullAs);
}
void Recordset::addNew() { checked().addNew(); }
void Recordset::edit() { checked().edit(); }
void Recordset::update() { checked().update(); }
void Recordset::cancelUpdate() { checked().cancelUpdate(); }
int Recordset::editMode() const { return checked().editMode; }
void Recordset::deleteCurrent() { checked().deleteCurrent(); }
// Runs the source again with the same parameters and puts the cursor on the first row. Unsaved
// changes are dropped, and the kept statements are released before open prepares new ones.
void Recordset::requery() {
    RecordsetImpl& r = checked();
    r.cancelUpdate();
    r.stream.reset();
    r.fetch.reset();       // the columns may have changed since they were prepared
    r.insertStmt.reset();
    r.open();
}
void Recordset::close() {
    if (d)
        d->close();
}
bool Recordset::isOpen() const { return d && !d->closed; }
bool Recordset::updatable() const { return checked().canUpdate; }
QString Recordset::source() const { return checked().source; }

} // namespace ldb
