/*
 * Turns one Jet statement into SQLite text by recursive descent, writing the SQL directly as
 * strings with no syntax tree in between. The source is first cut into tokens, then the names that
 * are tables are looked up, and only then does parsing begin, because a select list is translated
 * before its FROM clause is reached. The parsing methods share one cursor, m_i, and leave it on
 * the first token they did not use. Beside its SQL, an expression carries a type, its column and
 * facts on whether its value may be kept, and the callers choose conversions, collations and
 * result hints from these. Errors leave as a thrown DbError, so no partial translation is
 * returned.
 */
#include "platform/db/JetSqlTranslator.h"

#include "platform/db/SqlText.h"

#include "platform/db/JetDate.h"
#include "platform/db/LikePattern.h"

#include <cstring>

namespace ldb {

namespace {

// Now and Date as the translation writes them. Both are registered as deterministic, so
// SQLite works them out once when the statement starts a run, as Jet reads the clock
// once per query, instead of once per row.
constexpr const char* kNowSql = "jet_now()";
// The exact spelling of both texts matters: seal() searches finished SQL for them and puts ?2 and
// ?3 in their place. Now() and Date() in functionCall() are built from the mapping table and must
// come out as the same characters.
constexpr const char* kDateSql = "jet_date()";

// Binding strength of the operators, loosest first.
enum Prec { PrecOr = 1, PrecAnd, PrecNot, PrecCompare, PrecConcat, PrecAdd, PrecMul, PrecUnary, PrecPower };

// Entries must be upper case, since equalsAscii() folds only the token's side. LEFT and RIGHT are
// here as join words although they are also functions; primary() lets them through when a
// parenthesis follows. An entry shorter than 2 or longer than 11 characters would need the length
// check in isReserved() widened.
const char* const kReserved[] = {
    "ALL",   "AND",    "AS",     "ASC",      "BETWEEN", "BY",     "DELETE", "DESC",  "DISTINCT", "DISTINCTROW",
    "DROP",  "EQV",    "EXISTS", "FROM",     "FULL",    "GROUP",  "HAVING", "IMP",   "IN",       "INNER",
    "INSERT", "INTO",  "IS",     "JOIN",     "LEFT",    "LIKE",   "MOD",    "NOT",   "NULL",     "ON",
    "OR",    "ORDER",  "OUTER",  "PERCENT",  "RIGHT",   "SELECT", "SET",    "TABLE", "TOP",      "UNION",
    "UPDATE", "VALUES", "WHERE", "XOR",
};

// Compares without regard to ASCII case, on condition that word is given in upper case: only s is
// folded, so a lower-case word would match nothing. Full-width letters are not folded and so do
// not form keywords.
bool equalsAscii(QStringView s, const char* word) {
    const std::size_t n = std::strlen(word);
    if (std::size_t(s.size()) != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char16_t c = s[qsizetype(i)].unicode();
        if (c >= u'a' && c <= u'z')
            c -= 0x20;
        if (c != char16_t(word[i]))
            return false;
    }
    return true;
}

// Digits may start a run, so a name such as 3F25 arrives as one piece, and tokenize() decides
// afterwards whether the run is a number. Everything from 0x80 up counts, which lets Japanese
// names stand without brackets. The dot is left out on purpose of the grammar: a.b must become
// three tokens.
bool isIdentChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u':' || c >= 0x80;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Key form for the alias map and the column cache. Both storing and looking up must go through it,
// or a table written T1 in one place and t1 in another would be missed.
QString folded(QStringView s) { return s.toString().toLower(); }

} // namespace

// Each call gets a translator of its own, used once. Bracketed subqueries come back through here
// as well, so their tables, aliases and cursor do not mix with those of the enclosing statement.
Translation translateJetSql(QStringView jetSql, const SchemaLookup& schema) {
    return JetSqlTranslator(jetSql, schema).translate();
}

JetSqlTranslator::JetSqlTranslator(QStringView jetSql, const SchemaLookup& schema) : m_src(jetSql), m_schema(schema) {}

// ---------------------------------------------------------------- errors

void JetSqlTranslator::fail(const QString& what, int number) const {
    // Only kJetStatementError selects the first wording; any other number, 3085 for an undefined
    // function included, is reported with the syntax error text. The throw is unconditional, and
    // callers such as functionCall() rely on that by ending in a fail() with no return after it.
    const QString description = number == kJetStatementError
        ? QStringLiteral("SQL ステートメントが正しくありません。%1").arg(what)
        : QStringLiteral("クエリ式の構文エラーです。%1").arg(what);
    throw DbError(number, description, QStringLiteral("translateJetSql"), 0, m_src.toString());
}

// The end token has no text to quote, hence its separate message. For other tokens at most 40
// characters are quoted, and the position is counted from 1: a token at offset 7 is reported as
// position 8.
void JetSqlTranslator::failAt(const Token& t, int number) const {
    if (t.kind == Tok::End)
        fail(QStringLiteral("ステートメントが途中で終わっています。"), number);
    fail(QStringLiteral("'%1' の付近 (位置 %2)。").arg(m_src.mid(t.pos, std::min<qsizetype>(t.len, 40))).arg(t.pos + 1),
         number);
}

// ---------------------------------------------------------------- tokens

void JetSqlTranslator::tokenize() {
    const qsizetype n = m_src.size();
    qsizetype i = 0;
    m_tokens.reserve(std::size_t(n / 4 + 4));
    while (i < n) {
        const char16_t c = m_src[i].unicode();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        // Words and numbers start out as the same run of characters and are told apart afterwards,
        // because names may begin with digits. A run that does not turn out to be a whole number
        // stays a word: 12 is a number, 12ab is a word.
        if (isIdentChar(c)) {
            qsizetype j = i;
            bool digits = true;
            while (j < n && isIdentChar(m_src[j].unicode())) {
                digits = digits && isDigit(m_src[j].unicode());
                ++j;
            }
            // A run is a number only when all of it is one: 12, 1.5, 1E5, 2.5E-3.
            const QStringView run = m_src.mid(i, j - i);
            bool number = digits;
            if (!digits && isDigit(c)) {
                qsizetype k = 0;
                while (k < run.size() && isDigit(run[k].unicode()))
                    ++k;
                // Looks for digits, E, digits filling the whole run. In 1E5 the scan from after
                // the E ends at the run's end, so it is a number; in 1E5A it stops one short and
                // the run stays a word.
                if (k < run.size() && (run[k] == u'E' || run[k] == u'e')) {
                    qsizetype e = k + 1;
                    while (e < run.size() && isDigit(run[e].unicode()))
                        ++e;
                    number = e == run.size() && e > k + 1;
                    // A sign is not an identifier character, so for 1E-3 the run ends as "1E".
                    // When a sign and a digit follow directly, the token is stretched over them
                    // and becomes a number. Without the digit, "1E" remains a word and the sign
                    // becomes an operator.
                    if (e == k + 1 && e == run.size() && j + 1 < n && (m_src[j] == u'+' || m_src[j] == u'-') &&
                        isDigit(m_src[j + 1].unicode())) {
                        j += 1;
                        while (j < n && isDigit(m_src[j].unicode()))
                            ++j;
                        number = true;
                    }
                }
            }
            // Only a run made wholly of digits can go on with a fraction, and only if a digit
            // follows the dot. For 2.5E-3 the run is "2"; j then moves over ".5", and e looks past
            // "E-" for a digit before j is moved, so an E without digits is not taken in. A letter
            // straight after the number is an error.
            if (digits && j + 1 < n && m_src[j] == u'.' && isDigit(m_src[j + 1].unicode())) {
                j += 1;
                while (j < n && isDigit(m_src[j].unicode()))
                    ++j;
                if (j + 1 < n && (m_src[j] == u'E' || m_src[j] == u'e')) {
                    qsizetype e = j + 1;
                    if (e < n && (m_src[e] == u'+' || m_src[e] == u'-'))
                        ++e;
                    if (e < n && isDigit(m_src[e].unicode())) {
                        j = e;
                        while (j < n && isDigit(m_src[j].unicode()))
                            ++j;
                    }
                }
                if (j < n && isIdentChar(m_src[j].unicode()))
                    fail(QStringLiteral("数値 '%1' の付近。").arg(m_src.mid(i, j - i + 1)));
            }
            t.kind = number ? Tok::Number : Tok::Word;
            t.len = j - i;
            i = j;
        } else if (c == u'.' && i + 1 < n && isDigit(m_src[i + 1].unicode()) &&
                   (m_tokens.empty() || (m_tokens.back().kind == Tok::Op && m_src[m_tokens.back().pos] != u')'))) {
            // A number such as .5 is recognised at the start or after an operator other than ')',
            // as in x = .5. After a word, a bracket or ')' the dot is the separator of a.b and is
            // left to the operator branch.
            qsizetype j = i + 1;
            while (j < n && isDigit(m_src[j].unicode()))
                ++j;
            t.kind = Tok::Number;
            t.len = j - i;
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // Either quote character opens a literal and only the same one closes it; doubled
            // inside, it stands for itself, so 'It''s' gives the value It's. The value is stored
            // without quotes and undoubled, and primary() quotes it anew for SQLite, while t.len
            // still covers the quotes in the source.
            qsizetype j = i + 1;
            QString value;
            for (;;) {
                if (j >= n)
                    fail(QStringLiteral("文字列の終わりの %1 がありません。").arg(QChar(c)));
                if (m_src[j] == QChar(c)) {
                    if (j + 1 < n && m_src[j + 1] == QChar(c)) {
                        value.append(QChar(c));
                        j += 2;
                        continue;
                    }
                    break;
                }
                value.append(m_src[j]);
                ++j;
            }
            t.kind = Tok::String;
            t.value = value;
            t.len = j + 1 - i;
            i = j + 1;
        } else if (c == u'#') {
            const qsizetype end = m_src.indexOf(u'#', i + 1);
            if (end < 0)
                fail(QStringLiteral("日付の終わりの # がありません。"));
            // The date is parsed here, so a malformed one fails during translation and not when
            // the statement runs. The token keeps the canonical text, which primary() later writes
            // as a string literal of type Date.
            JetDate::DateTime dt;
            if (!JetDate::parse(m_src.mid(i + 1, end - i - 1), dt))
                fail(QStringLiteral("日付 '%1' が正しくありません。").arg(m_src.mid(i, end - i + 1)));
            t.kind = Tok::Date;
            t.value = JetDate::canonical(dt);
            t.len = end + 1 - i;
            i = end + 1;
        } else if (c == u'[') {
            // "[SELECT ...]." is a subquery: brackets may nest in it and quotes hide them.
            qsizetype k = i + 1;
            while (k < n && m_src[k].isSpace())
                ++k;
            // SELECT must be a whole word, with blanks allowed before it: [ SELECT a FROM t] is a
            // subquery, while [Selected] is an ordinary name because an identifier character
            // follows the sixth letter.
            const bool subquery = k + 6 < n && equalsAscii(m_src.mid(k, 6), "SELECT") && !isIdentChar(m_src[k + 6].unicode());
            qsizetype j = i + 1;
            if (subquery) {
                // Traced on [SELECT [a] FROM t]: depth starts at 1 for the opening bracket, rises
                // to 2 at [a, falls to 1 after a], and reaches 0 at the last bracket, where j
                // stops. A null quote means the scan is outside a literal.
                int depth = 1;
                QChar quote;
                for (; j < n; ++j) {
                    const QChar q = m_src[j];
                    if (!quote.isNull()) {
                        if (q == quote)
                            quote = QChar();
                    } else if (q == u'\'' || q == u'"') {
                        quote = q;
                    } else if (q == u'[') {
                        ++depth;
                    } else if (q == u']' && --depth == 0) {
                        break;
                    }
                }
            } else {
                while (j < n && m_src[j] != u']')
                    ++j;
            }
            if (j >= n)
                fail(QStringLiteral("'[' に対応する ']' がありません。"));
            t.kind = subquery ? Tok::SubqueryBracket : Tok::Bracket;
            t.value = m_src.mid(i + 1, j - i - 1).toString();
            // A plain name ends at the first ']', so a '[' inside it means the brackets do not
            // pair up. A blank name is refused too, but the blanks of an accepted name are kept as
            // written.
            if (!subquery && (t.value.trimmed().isEmpty() || t.value.contains(u'[')))
                fail(QStringLiteral("名前 '[%1]' が正しくありません。").arg(t.value));
            t.len = j + 1 - i;
            i = j + 1;
        } else {
            // Two-character operators are tried first, so <= does not fall apart into < and =. !=
            // is in the list only to be refused as a whole with its own message, instead of as an
            // unknown character.
            static const char* const twoChar[] = {"<>", "<=", ">=", "!="};
            t.kind = Tok::Op;
            t.len = 1;
            for (const char* op : twoChar)
                if (i + 1 < n && c == char16_t(op[0]) && m_src[i + 1] == QChar(char16_t(op[1])))
                    t.len = 2;
            if (t.len == 2 && c == u'!')
                fail(QStringLiteral("演算子 '!=' は使えません。"));
            if (t.len == 1 && !std::strchr("=<>+-*/\\^&(),.;?", char(c < 0x80 ? c : 0)))
                fail(QStringLiteral("文字 '%1' (位置 %2) は使えません。").arg(QChar(c)).arg(i + 1));
            if (c == u'?')
                t.kind = Tok::Param;
            i += t.len;
        }
        m_tokens.push_back(std::move(t));
    }
    // A trailing ';' ends the statement; nothing may follow it.
    for (std::size_t k = 0; k < m_tokens.size(); ++k) {
        // The semicolon is removed, so the parser does not meet one. Two in a row fail as well,
        // since the second then follows the first.
        if (m_tokens[k].kind == Tok::Op && m_src[m_tokens[k].pos] == u';') {
            if (k + 1 != m_tokens.size())
                failAt(m_tokens[k + 1]);
            m_tokens.pop_back();
        }
    }
    // This end token is always the last element. It lets peek() and next() go without bounds
    // checks at their callers, and an empty statement consists of it alone, which translate()
    // rejects with the statement error.
    Token end;
    end.pos = n;
    m_tokens.push_back(end);
}

// Looking past the end gives the end token again, so a test such as peek(2) is valid near the end
// of a statement. The returned reference stays good throughout parsing, because m_tokens is not
// changed once tokenize() has finished.
const JetSqlTranslator::Token& JetSqlTranslator::peek(int ahead) const {
    const std::size_t k = std::min(m_i + std::size_t(ahead), m_tokens.size() - 1);
    return m_tokens[k];
}

// The cursor stops on the end token and does not pass it. A caller that needs a certain kind of
// token can therefore take it first and check it afterwards, as tableName() does.
const JetSqlTranslator::Token& JetSqlTranslator::next() {
    const Token& t = m_tokens[m_i];
    if (m_i + 1 < m_tokens.size())
        ++m_i;
    return t;
}

// Only bare words count as keywords. A name in brackets has another token kind, so [Order] does
// not match ORDER.
bool JetSqlTranslator::isWord(const Token& t, const char* word) const {
    return t.kind == Tok::Word && equalsAscii(text(t), word);
}

bool JetSqlTranslator::isOp(const Token& t, const char* op) const {
    return (t.kind == Tok::Op || t.kind == Tok::Param) && equalsAscii(text(t), op);
}

// The accept methods move the cursor only on a match, so alternatives can be tried one after
// another; the expect methods throw where these return false. Neither backs up over tokens already
// taken.
bool JetSqlTranslator::acceptWord(const char* word) {
    if (!isWord(peek(), word))
        return false;
    next();
    return true;
}

bool JetSqlTranslator::acceptOp(const char* op) {
    if (!isOp(peek(), op))
        return false;
    next();
    return true;
}

void JetSqlTranslator::expectWord(const char* word) {
    if (!acceptWord(word))
        failAt(peek());
}

void JetSqlTranslator::expectOp(const char* op) {
    if (!acceptOp(op))
        failAt(peek());
}

bool JetSqlTranslator::isReserved(const Token& t) const {
    if (t.kind != Tok::Word)
        return false;
    const QStringView s = text(t);
    // A quick way out before the list is searched. The bounds are the lengths of the shortest
    // entries, such as AS, and of the longest, DISTINCTROW.
    if (s.size() < 2 || s.size() > 11)
        return false;
    for (const char* w : kReserved)
        if (equalsAscii(s, w))
            return true;
    return false;
}

// Every name is quoted, whether it needs it or not, so names with colons, leading digits or SQLite
// keywords pass unharmed. A quote inside is doubled: a"b becomes "a""b". updateStatement() undoes
// exactly this form when it reads an alias back.
QString JetSqlTranslator::quoteName(QStringView name) {
    QString out;
    out.reserve(name.size() + 2);
    out.append(u'"');
    for (QChar c : name) {
        if (c == u'"')
            out.append(u'"');
        out.append(c);
    }
    out.append(u'"');
    return out;
}

QString JetSqlTranslator::quoteString(QStringView s) { return sqltext::quoteText(s); }

// ---------------------------------------------------------------- schema

void JetSqlTranslator::collectTables() {
    // Every name of the statement is asked about at once.
    QStringList names;
    // Maps each distinct name to its place in names, and so to its answer in isTable. Columns and
    // aliases are asked about along with tables, since at this stage nothing tells them apart; the
    // schema's answer does. Spellings that differ in case are separate questions here, but
    // m_tables takes a table once.
    QHash<QString, qsizetype> asked;
    for (std::size_t k = 0; k + 1 < m_tokens.size(); ++k) {
        const Token& t = m_tokens[k];
        if (!isName(t))
            continue;
        const QString name = t.kind == Tok::Bracket ? t.value : text(t).toString();
        if (!asked.contains(name)) {
            asked.insert(name, names.size());
            names << name;
        }
    }
    const QList<bool> isTable = names.isEmpty() ? QList<bool>() : m_schema.hasTables(names);
    for (std::size_t k = 0; k + 1 < m_tokens.size(); ++k) {
        const Token& t = m_tokens[k];
        if (!isName(t))
            continue;
        const QString name = t.kind == Tok::Bracket ? t.value : text(t).toString();
        // value() gives false for an index outside the list, so a look-up that returns too few
        // answers makes the remaining names non-tables instead of reading past the end.
        if (!isTable.value(asked.value(name)))
            continue;
        // Skip "x.name" (a column) unless the name itself is followed by a dot.
        if (k > 0 && isOp(m_tokens[k - 1], "."))
            continue;
        if (!m_tables.contains(name, Qt::CaseInsensitive))
            m_tables << name;
        std::size_t a = k + 1;
        if (isWord(m_tokens[a], "AS"))
            ++a;
        // The alias is found by position alone: a name right after the table, with or without AS,
        // and not followed by a dot. In FROM t1 AS b, t2 the map gets b for t1, and b.x is later
        // looked up among the columns of t1.
        if (a < m_tokens.size() && isName(m_tokens[a]) && !(a + 1 < m_tokens.size() && isOp(m_tokens[a + 1], "."))) {
            const Token& alias = m_tokens[a];
            m_aliases.insert(folded(alias.kind == Tok::Bracket ? QStringView(alias.value) : text(alias)), name);
        }
    }
}

// An unknown table's empty list is cached too, so the schema is asked once per table name. The
// pointer leads into the cache and may not survive the next insertion; callers read it before
// asking for another table.
const QList<ColumnInfo>* JetSqlTranslator::columnsOf(const QString& table) {
    const QString key = folded(table);
    auto it = m_columnCache.find(key);
    if (it == m_columnCache.end())
        it = m_columnCache.insert(key, m_schema.columns(table));
    return &it.value();
}

QString JetSqlTranslator::tableOfQualifier(const QString& qualifier) const {
    const auto it = m_aliases.constFind(folded(qualifier));
    return it != m_aliases.constEnd() ? it.value() : qualifier;
}

// On a miss info and table are left untouched and nothing is thrown. The expression then goes on
// with no known type, and it is left to SQLite to accept or refuse the name.
bool JetSqlTranslator::findColumn(const QString& qualifier, const QString& column, ColumnInfo& info, QString& table) {
    const auto search = [&](const QString& t) {
        for (const ColumnInfo& c : *columnsOf(t)) {
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                info = c;
                table = t;
                return true;
            }
        }
        return false;
    };
    if (!qualifier.isEmpty())
        return search(tableOfQualifier(qualifier));
    // Without a qualifier the tables are searched in the order they stand in the statement, and
    // the first that has the column wins. insertStatement() puts its target in front for this
    // reason.
    for (const QString& t : std::as_const(m_tables))
        if (search(t))
            return true;
    return false;
}

// ---------------------------------------------------------------- statements

Translation JetSqlTranslator::translate() {
    // The order is fixed: collectTables() walks the finished tokens, and the parsing below relies
    // on its tables and aliases for every column type.
    tokenize();
    collectTables();
    const Token& first = peek();
    QString sql;
    if (isWord(first, "SELECT") || isOp(first, "(")) {
        m_out.kind = StatementKind::Select;
        // Set for a statement that is itself a SELECT, so INSERT ... SELECT yields no hints.
        // selectCore() clears it at the first select list it reads, before any nested SELECT can
        // add hints.
        m_collectHints = true;
        sql = selectStatement(true);
        if (!m_out.intoTable.isEmpty())
            m_out.kind = StatementKind::SelectInto;
    } else if (isWord(first, "INSERT")) {
        m_out.kind = StatementKind::Insert;
        sql = insertStatement();
    } else if (isWord(first, "UPDATE")) {
        m_out.kind = StatementKind::Update;
        sql = updateStatement();
    } else if (isWord(first, "DELETE")) {
        m_out.kind = StatementKind::Delete;
        sql = deleteStatement();
    } else if (isWord(first, "DROP")) {
        m_out.kind = StatementKind::DropTable;
        sql = dropStatement();
    } else {
        fail(QStringLiteral("'DELETE'、'INSERT'、'SELECT'、'UPDATE' または 'DROP TABLE' で始めてください。"),
             kJetStatementError);
    }
    // Each parser stops quietly at the first token it has no use for. This check turns such
    // leftovers into an error; without it SELECT a FROM t) would lose its last character and run.
    if (peek().kind != Tok::End)
        failAt(peek());
    m_out.sql = sql;
    return m_out;
}

// SELECT ... [UNION [ALL] SELECT ...]... [ORDER BY ...]; TOP n becomes LIMIT n. An ORDER BY
// standing directly before UNION is accepted and dropped.
QString JetSqlTranslator::selectStatement(bool top) {
    // Each arm keeps its limit apart from its text, because LIMIT has to come after ORDER BY while
    // TOP stands at the front. SELECT TOP 5 a FROM t ORDER BY a becomes SELECT "a" FROM "t" ORDER
    // BY "a" LIMIT 5. top is true only for the outermost statement and permits INTO and hints.
    std::vector<SelectCore> arms;
    QStringList joins;
    QString order;
    for (;;) {
        if (isOp(peek(), "(") && isWord(peek(1), "SELECT")) { // a parenthesised arm
            next();
            // SQLite does not take parentheses around an arm of a compound SELECT, so the arm is
            // wrapped as SELECT * FROM (...). Whatever the arm had of its own, a TOP or an ORDER
            // BY, is closed off inside.
            const QString inner = selectStatement(false);
            expectOp(")");
            arms.push_back({QStringLiteral("SELECT * FROM (") + inner + u')', {}});
        } else {
            arms.push_back(selectCore(top, arms.empty()));
        }
        if (isWord(peek(), "ORDER")) {
            next();
            expectWord("BY");
            order = QStringLiteral(" ORDER BY ") + orderList();
        }
        if (!acceptWord("UNION"))
            break;
        // Jet sorts a union by its last ORDER BY only: one written before UNION is dropped.
        order.clear();
        joins << (acceptWord("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "));
    }
    if (arms.size() == 1) {
        QString out = arms[0].sql + order;
        if (!arms[0].limit.isEmpty())
            out += QStringLiteral(" LIMIT ") + arms[0].limit;
        return out;
    }
    // SQLite takes no LIMIT inside a compound arm: such an arm becomes a subquery.
    QString out;
    // joins is one shorter than arms, and joins[k - 1] stands before arm k. With TOP 3 in the
    // second arm the text is ... UNION SELECT * FROM (SELECT ... LIMIT 3): a TOP cuts its own arm,
    // while the ORDER BY added at the end sorts the whole union.
    for (std::size_t k = 0; k < arms.size(); ++k) {
        if (k)
            out += joins[qsizetype(k - 1)];
        if (arms[k].limit.isEmpty())
            out += arms[k].sql;
        else
            out += QStringLiteral("SELECT * FROM (") + arms[k].sql + QStringLiteral(" LIMIT ") + arms[k].limit + u')';
    }
    return out + order;
}

JetSqlTranslator::SelectCore JetSqlTranslator::selectCore(bool top, bool firstArm) {
    expectWord("SELECT");
    SelectCore core;
    QString out = QStringLiteral("SELECT ");
    for (;;) {
        if (acceptWord("DISTINCT")) {
            out += QStringLiteral("DISTINCT ");
        } else if (acceptWord("ALL")) {
        } else if (isWord(peek(), "DISTINCTROW")) {
            fail(QStringLiteral("DISTINCTROW は使えません。"));
        } else if (acceptWord("TOP")) {
            const Token& n = next();
            // TOP takes a plain number token. A fraction, a parameter or a parenthesised
            // expression is refused here, since the text goes unchanged into LIMIT.
            if (n.kind != Tok::Number || text(n).contains(u'.'))
                failAt(n);
            core.limit = text(n).toString();
            if (isWord(peek(), "PERCENT"))
                fail(QStringLiteral("TOP ... PERCENT は使えません。"));
        } else {
            break;
        }
    }
    const bool hints = m_collectHints && top && firstArm;
    m_collectHints = false; // nested selects do not describe the result
    // the select list
    for (int item = 0;; ++item) {
        if (item)
            out += QStringLiteral(", ");
        if (acceptOp("*")) {
            out += u'*';
            if (hints)
                m_out.hints << ColumnHint{QStringLiteral("*"), FieldType::Text, 0, {}, false};
        } else if (isName(peek()) && isOp(peek(1), ".") && isOp(peek(2), "*")) {
            const Token& q = next();
            const QString qualifier = q.kind == Tok::Bracket ? q.value : text(q).toString();
            next();
            next();
            out += quoteName(qualifier) + QStringLiteral(".*");
            if (hints)
                m_out.hints << ColumnHint{QStringLiteral("*"), FieldType::Text, 0, tableOfQualifier(qualifier), false};
        } else {
            // The item is complete at this point, so topExpression() is used and the whole item
            // may be kept. An alias needs AS here and may also be written as a string, as in AS
            // 'x'.
            Expr e = topExpression();
            QString alias;
            if (acceptWord("AS")) {
                const Token& a = next();
                if (a.kind == Tok::String)
                    alias = a.value;
                else if (isName(a))
                    alias = a.kind == Tok::Bracket ? a.value : text(a).toString();
                else
                    failAt(a);
            }
            out += e.sql;
            if (!alias.isEmpty()) {
                out += QStringLiteral(" AS ") + quoteName(alias);
            } else if (!e.column) {
                // The counter moves only for items that are neither named nor bare columns: a, b +
                // 1, c * 2 gives a, Expr1000 and Expr1001. It belongs to the whole statement, so
                // unnamed items of nested selects use up numbers as well. A column in parentheses
                // counts as an expression and gets such a name.
                alias = QStringLiteral("Expr%1").arg(m_exprCounter++); // the names Jet gives
                out += QStringLiteral(" AS ") + quoteName(alias);
            } else {
                // A bare column gets no AS in the SQL. The hint carries its name, in the declared
                // spelling when the schema knows the column and otherwise as the statement wrote
                // it.
                alias = e.name;
            }
            if (hints) {
                ColumnHint h;
                h.name = alias;
                h.table = e.table;
                h.size = e.size;
                h.typeKnown = true;
                // A known field gives its exact type, so a Long column stays Long. A computed
                // value has only the broad type, and numbers are then reported as Double: LEN(a)
                // gives a Double hint. For an unknown type the layer is told to go by the stored
                // values.
                if (e.fieldKnown) {
                    h.type = e.fieldType;
                } else {
                    switch (e.type) {
                    case Type::Text: h.type = FieldType::Text; break;
                    case Type::Number: h.type = FieldType::Double; break;
                    case Type::Date: h.type = FieldType::Date; break;
                    case Type::Bool: h.type = FieldType::Boolean; break;
                    case Type::Unknown: h.typeKnown = false; break;
                    }
                }
                m_out.hints << h;
            }
        }
        if (!acceptOp(","))
            break;
    }
    if (acceptWord("INTO")) {
        // INTO is allowed only in the first arm of the outermost SELECT. The table goes to
        // m_out.intoTable and not into the SQL, and a non-empty name there is what makes
        // translate() report SelectInto.
        if (!top || !firstArm)
            failAt(peek());
        QString plain;
        tableName(&plain);
        m_out.intoTable = plain;
    }
    if (acceptWord("FROM"))
        out += QStringLiteral(" FROM ") + fromList();
    if (acceptWord("WHERE"))
        out += QStringLiteral(" WHERE ") + topExpression().sql;
    if (isWord(peek(), "GROUP")) {
        next();
        expectWord("BY");
        out += QStringLiteral(" GROUP BY ");
        for (int k = 0;; ++k) {
            if (k)
                out += QStringLiteral(", ");
            out += expression().sql;
            if (!acceptOp(","))
                break;
        }
    }
    if (acceptWord("HAVING"))
        out += QStringLiteral(" HAVING ") + topExpression().sql;
    core.sql = out;
    return core;
}

QString JetSqlTranslator::orderList() {
    QString out;
    for (int k = 0;; ++k) {
        if (k)
            out += QStringLiteral(", ");
        // A bare number passes through unchanged, and SQLite reads it as a position in the result,
        // so ORDER BY 2 DESC sorts by the second column.
        out += expression().sql;
        if (acceptWord("DESC"))
            out += QStringLiteral(" DESC");
        else if (acceptWord("ASC"))
            out += QStringLiteral(" ASC");
        if (!acceptOp(","))
            break;
    }
    return out;
}

QString JetSqlTranslator::fromList() {
    // A comma binds more loosely than a join: in a, b INNER JOIN c ON ... the join ties b and c,
    // and a stands beside the result.
    QString out = joinChain();
    while (acceptOp(","))
        out += QStringLiteral(", ") + joinChain();
    return out;
}

QString JetSqlTranslator::joinChain() {
    QString out = tableSource();
    for (;;) {
        QString join;
        if (acceptWord("INNER")) {
            join = QStringLiteral(" INNER JOIN ");
        } else if (acceptWord("LEFT")) {
            acceptWord("OUTER");
            join = QStringLiteral(" LEFT JOIN ");
        } else if (acceptWord("RIGHT")) {
            acceptWord("OUTER");
            join = QStringLiteral(" RIGHT JOIN ");
        } else if (isWord(peek(), "JOIN")) {
            // The word is only looked at, not taken, because the expectWord() below consumes JOIN
            // for all four forms. A join without an ON condition is refused further down, although
            // SQLite would accept one.
            join = QStringLiteral(" INNER JOIN ");
        } else {
            return out;
        }
        expectWord("JOIN");
        out += join + tableSource();
        if (acceptWord("ON"))
            out += QStringLiteral(" ON ") + topExpression().sql;
        else
            failAt(peek());
    }
}

QString JetSqlTranslator::tableSource() {
    const Token& t = peek();
    if (isOp(t, "(")) {
        next();
        // A parenthesis in FROM opens either a subquery or a group of joins, and the next one or
        // two tokens decide. For a group the parentheses are written again, so (a INNER JOIN b ON
        // ...) LEFT JOIN c keeps its nesting.
        if (isWord(peek(), "SELECT") || (isOp(peek(), "(") && isWord(peek(1), "SELECT"))) {
            const QString inner = selectStatement(false);
            expectOp(")");
            return u'(' + inner + u')' + optionalAlias();
        }
        const QString inner = fromList();
        expectOp(")");
        return u'(' + inner + u')';
    }
    if (t.kind == Tok::SubqueryBracket) {
        next();
        // "[SELECT ...]. AS x": the dot closes the bracketed subquery.
        if (!acceptOp("."))
            failAt(peek());
        // The bracket's content is translated by a fresh translator, so an error position counts
        // from the start of that content. The outer statement saw the bracket as one token and
        // knows none of its tables. SELECT ... INTO is refused here, since only a plain Select can
        // serve as a table.
        const Translation inner = translateJetSql(t.value, m_schema);
        if (inner.kind != StatementKind::Select)
            failAt(t);
        return u'(' + inner.sql + u')' + optionalAlias();
    }
    const QString name = tableName(); // before the alias: operands of + have no set order
    return name + optionalAlias();
}

QString JetSqlTranslator::optionalAlias() {
    // The result is either empty or has exactly the form of a space, AS, a space and the quoted
    // name. updateStatement() cuts the name out by character position, so this shape must not
    // change without changing that code.
    if (acceptWord("AS")) {
        const Token& a = next();
        if (!isName(a))
            failAt(a);
        return QStringLiteral(" AS ") + quoteName(a.kind == Tok::Bracket ? QStringView(a.value) : text(a));
    }
    if (isName(peek())) {
        const Token& a = next();
        return QStringLiteral(" AS ") + quoteName(a.kind == Tok::Bracket ? QStringView(a.value) : text(a));
    }
    return {};
}

// A table name: a word (tmpdbwk_taro09:05:07 and GUIDs included) or [name].
QString JetSqlTranslator::tableName(QString* plain) {
    const Token& t = next();
    // A number token is accepted too, because a table name made wholly of digits, or one like
    // 12E5, is tokenised as a number.
    if (!isName(t) && !(t.kind == Tok::Number))
        failAt(t);
    const QString name = t.kind == Tok::Bracket ? t.value : text(t).toString();
    if (isOp(peek(), "."))
        failAt(peek()); // other databases ("IN 'file'", db.table) are not reached from here
    if (plain)
        *plain = name;
    return quoteName(name);
}

// A value written into a Date or Boolean column takes the column's form.
QString JetSqlTranslator::wrapForColumn(const Expr& e, const QString& table, const QString& column) {
    ColumnInfo info;
    QString owner;
    // A literal NULL and a column the schema does not know are written as they are. So is a value
    // that already has the column's type: a #...# date goes into a Date column unchanged, while
    // the string '2024/3/1' becomes jet_todate('2024/3/1').
    if (e.sql == u"NULL" || !findColumn(table, column, info, owner))
        return e.sql;
    if (info.type == FieldType::Date && e.type != Type::Date)
        return QStringLiteral("jet_todate(") + e.sql + u')';
    if (info.type == FieldType::Boolean && e.type != Type::Bool)
        return QStringLiteral("jet_tobool(") + e.sql + u')';
    return e.sql;
}

QString JetSqlTranslator::insertStatement() {
    expectWord("INSERT");
    expectWord("INTO");
    QString table;
    QString out = QStringLiteral("INSERT INTO ") + tableName(&table);
    m_out.targetTable = table;
    // Puts the target in front of any other table, so that an unqualified name in the statement is
    // tried against its columns first.
    m_tables.prepend(table);
    QStringList columns;
    // A parenthesis here opens the column list unless SELECT follows it; in that case it belongs
    // to the source query and is left for the code at the end.
    if (isOp(peek(), "(") && !isWord(peek(1), "SELECT")) {
        next();
        for (;;) {
            const Token& c = next();
            if (!isName(c))
                failAt(c);
            QString name = c.kind == Tok::Bracket ? c.value : text(c).toString();
            // The qualifier is read and dropped, because SQLite takes only bare column names in
            // this list and the table is already known.
            if (acceptOp(".")) { // t.column
                const Token& c2 = next();
                if (!isName(c2))
                    failAt(c2);
                name = c2.kind == Tok::Bracket ? c2.value : text(c2).toString();
            }
            columns << name;
            if (!acceptOp(","))
                break;
        }
        expectOp(")");
        QStringList quoted;
        for (const QString& c : std::as_const(columns))
            quoted << quoteName(c);
        out += QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + u')';
    }
    if (acceptWord("VALUES")) {
        // Without a column list the values go by the declared order. The names serve only to find
        // each value's column for wrapForColumn(); the SQL is still written without a list.
        if (columns.isEmpty())
            for (const ColumnInfo& c : *columnsOf(table))
                columns << c.name;
        expectOp("(");
        QStringList values;
        for (int k = 0;; ++k) {
            const Expr e = expression();
            // Values beyond the known columns, and all of them when the table is unknown, pass
            // unwrapped. Checking the count is left to SQLite.
            values << (k < columns.size() ? wrapForColumn(e, table, columns[k]) : e.sql);
            if (!acceptOp(","))
                break;
        }
        expectOp(")");
        return out + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
    }
    if (isWord(peek(), "SELECT") || isOp(peek(), "("))
        return out + u' ' + selectStatement(false);
    failAt(peek());
}

QString JetSqlTranslator::updateStatement() {
    expectWord("UPDATE");
    QString first;
    tableName(&first);
    QString firstAlias = optionalAlias();
    // UPDATE a INNER JOIN b ON cond SET b.x = ... : SQLite's UPDATE ... FROM.
    QString second, secondAlias, joinCond;
    // At most one INNER JOIN between two plain tables can be turned into UPDATE ... FROM; a
    // further join, an outer join or a comma is refused below.
    if (acceptWord("INNER")) {
        expectWord("JOIN");
        tableName(&second);
        secondAlias = optionalAlias();
        expectWord("ON");
        joinCond = topExpression().sql;
    }
    if (isWord(peek(), "LEFT") || isWord(peek(), "RIGHT") || isWord(peek(), "JOIN") || isOp(peek(), ",") ||
        isWord(peek(), "INNER"))
        fail(QStringLiteral("この形の UPDATE の結合は使えません。"));
    expectWord("SET");
    struct Assignment {
        QString qualifier, column, value;
    };
    std::vector<Assignment> sets;
    for (;;) {
        Assignment a;
        const Token& c = next();
        if (!isName(c))
            failAt(c);
        a.column = c.kind == Tok::Bracket ? c.value : text(c).toString();
        // SET names are read here and not by nameReference(), so the [table.column] form has to be
        // split again: [t.x] gives the qualifier t and the column x.
        if (c.kind == Tok::Bracket && a.column.contains(u'.')) {
            a.qualifier = a.column.section(u'.', 0, 0);
            a.column = a.column.section(u'.', 1);
        }
        if (acceptOp(".")) {
            const Token& c2 = next();
            if (!isName(c2))
                failAt(c2);
            a.qualifier = a.column;
            a.column = c2.kind == Tok::Bracket ? c2.value : text(c2).toString();
        }
        expectOp("=");
        sets.push_back(a);
        const Expr e = expression();
        sets.back().value = e.sql;
        // the column's table decides the form of the value
        const QString owner = a.qualifier.isEmpty() ? QString() : tableOfQualifier(a.qualifier);
        // The qualifier is passed as written, since findColumn() resolves aliases itself. An empty
        // one searches all tables of the statement in order.
        sets.back().value = wrapForColumn(e, owner.isEmpty() ? QString() : a.qualifier, a.column);
        if (!acceptOp(","))
            break;
    }
    QString where;
    if (acceptWord("WHERE"))
        where = topExpression().sql;

    // Which table is written: the one the SET columns belong to.
    QString target = first, targetAlias = firstAlias, other = second, otherAlias = secondAlias;
    if (!second.isEmpty()) {
        auto names = [&](const QString& t, const QString& alias) {
            QStringList n{t};
            // Reads the bare alias back out of optionalAlias()'s text. In ' AS "x"', 7 characters
            // long, the name starts at index 5 and is 7 - 6 = 1 character long; doubled quotes are
            // then made single again.
            if (!alias.isEmpty())
                n << alias.mid(5, alias.size() - 6).replace(QStringLiteral("\"\""), QStringLiteral("\"")); // ' AS "x"'
            return n;
        };
        const QStringList firstNames = names(first, firstAlias), secondNames = names(second, secondAlias);
        int side = 0; // 1 = first, 2 = second
        // All assignments must point to the same table, because one UPDATE writes one table. A
        // qualifier is compared with each table's name and alias; an unqualified column must
        // belong to exactly one of the two. Found in both, in neither or on different sides, it
        // ends in an error.
        for (const Assignment& a : sets) {
            int s = 0;
            if (!a.qualifier.isEmpty()) {
                if (firstNames.contains(a.qualifier, Qt::CaseInsensitive))
                    s = 1;
                else if (secondNames.contains(a.qualifier, Qt::CaseInsensitive))
                    s = 2;
            } else {
                ColumnInfo info;
                QString owner;
                const bool inFirst = findColumn(first, a.column, info, owner);
                const bool inSecond = findColumn(second, a.column, info, owner);
                s = inFirst == inSecond ? 0 : (inFirst ? 1 : 2);
            }
            if (s == 0 || (side && s != side))
                fail(QStringLiteral("更新する列 '%1' の表が決まりません。").arg(a.column));
            side = s;
        }
        // UPDATE a INNER JOIN b ON a.id = b.id SET b.x = a.y writes b, so the two change places:
        // UPDATE "b" SET "x" = "a"."y" FROM "a" WHERE ("a"."id" = "b"."id").
        if (side == 2) {
            std::swap(target, other);
            std::swap(targetAlias, otherAlias);
        }
    }
    m_out.targetTable = target;
    QString out = QStringLiteral("UPDATE ") + quoteName(target) + targetAlias + QStringLiteral(" SET ");
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (k)
            out += QStringLiteral(", ");
        // The column is written without its qualifier, since SQLite does not accept a table name
        // on the left side of SET.
        out += quoteName(sets[k].column) + QStringLiteral(" = ") + sets[k].value;
    }
    if (!other.isEmpty()) {
        // The join condition moves into WHERE, as UPDATE ... FROM has no ON for its first table.
        // Both conditions get parentheses because either may contain OR, which would otherwise
        // bind more loosely than the AND between them.
        out += QStringLiteral(" FROM ") + quoteName(other) + otherAlias + QStringLiteral(" WHERE (") + joinCond + u')';
        if (!where.isEmpty())
            out += QStringLiteral(" AND (") + where + u')';
    } else if (!where.isEmpty()) {
        out += QStringLiteral(" WHERE ") + where;
    }
    return out;
}

QString JetSqlTranslator::deleteStatement() {
    expectWord("DELETE");
    // DELETE * FROM t, DELETE t.* FROM t
    if (!acceptOp("*") && isName(peek()) && isOp(peek(1), ".") && isOp(peek(2), "*")) {
        next();
        next();
        next();
    }
    expectWord("FROM");
    QString table;
    QString out = QStringLiteral("DELETE FROM ") + tableName(&table);
    m_out.targetTable = table;
    if (isName(peek()) || isWord(peek(), "AS") || isWord(peek(), "INNER") || isWord(peek(), "LEFT") ||
        isOp(peek(), ","))
        fail(QStringLiteral("この形の DELETE は使えません。"));
    if (acceptWord("WHERE"))
        out += QStringLiteral(" WHERE ") + topExpression().sql;
    return out;
}

QString JetSqlTranslator::dropStatement() {
    expectWord("DROP");
    if (!acceptWord("TABLE"))
        fail(QStringLiteral("DROP TABLE 以外の DROP は使えません。"), kJetStatementError);
    QString table;
    const QString out = QStringLiteral("DROP TABLE ") + tableName(&table);
    m_out.targetTable = table;
    return out;
}

// ---------------------------------------------------------------- expressions

// ---------------------------------------------------------------- kept values
//
// A part of an expression that reads one short text column and otherwise only
// constants, Now and Date, and that calls at least two of the system's functions
// (the building age of a property: IIF, LEN, RIGHT, LEFT, &, FORMAT and DATEDIFF over
// its built year-month), is worked out once per distinct value of that column in a
// statement's run: jet_memo() runs the part as its own small statement with the value
// bound, and keeps the result by the value. The column's text affinity and collation
// come along with CAST(? AS TEXT) COLLATE JETTEXT; a comparison whose collation could
// only come from how SQLite passes collations up through functions is not kept. A
// value that is neither text nor Null (a blob) takes the part as written.

JetSqlTranslator::Expr JetSqlTranslator::leaf(QString sql, Type type) {
    // For constants, Now and Date. They may join any kept part, but with no memoColumn they are
    // not kept by themselves. primary() does not build '?' or subqueries through here, so those do
    // not get these marks.
    Expr e;
    e.sql = std::move(sql);
    e.type = type;
    e.pure = true;
    e.memoOk = true;
    return e;
}

// Must be called before the caller reads the parts' sql, because seal() at the end may rewrite it;
// text joined earlier would miss the kept form. callsHere counts the system's functions this step
// adds, and pureHere and memoHere let a step rule out keeping the whole.
void JetSqlTranslator::combine(Expr& out, const QList<Expr*>& parts, int callsHere, bool pureHere, bool memoHere) {
    out.pure = pureHere;
    out.memoOk = memoHere;
    out.memoColumn.clear();
    out.calls = callsHere;
    out.usesNow = out.usesDate = false;
    for (const Expr* p : parts) {
        out.pure = out.pure && p->pure;
        out.memoOk = out.memoOk && p->memoOk;
        // A kept value hangs on a single column. For LEFT(a, 2) & RIGHT(a, 2) & b with text
        // columns a and b, the first & still has a alone and 3 calls; the second meets b, memoOk
        // becomes false, and the left side is sealed by itself. Columns are compared by their SQL
        // text, so a and t.a count as two.
        if (!p->memoColumn.isEmpty()) {
            if (out.memoColumn.isEmpty())
                out.memoColumn = p->memoColumn;
            else if (out.memoColumn != p->memoColumn)
                out.memoOk = false;
        }
        out.calls += p->calls;
        out.usesNow = out.usesNow || p->usesNow;
        out.usesDate = out.usesDate || p->usesDate;
    }
    // A part that cannot grow into a kept whole is kept on its own.
    if (!out.pure || !out.memoOk)
        for (Expr* p : parts)
            seal(*p);
}

namespace {

// sql with each of the given texts replaced, outside the '…' literals.
QString replaceOutsideLiterals(const QString& sql, const QList<std::pair<QString, QString>>& swaps) {
    // Copies '...' literals whole, doubled quotes included, so a constant that happens to contain
    // the column's text stays as it is. Names in double quotes are not skipped, because the column
    // being looked for is itself written that way.
    QString out;
    out.reserve(sql.size() + 64);
    for (qsizetype i = 0; i < sql.size();) {
        if (sql[i] == u'\'') {
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == u'\'') {
                    if (j + 1 < sql.size() && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        bool swapped = false;
        // At each position the first matching pair wins, and the scan goes on after the replaced
        // text. The inserted text is not searched again.
        for (const auto& [from, to] : swaps) {
            if (!from.isEmpty() && QStringView(sql).mid(i).startsWith(from)) {
                out += to;
                i += from.size();
                swapped = true;
                break;
            }
        }
        if (!swapped)
            out += sql[i++];
    }
    return out;
}

} // namespace

void JetSqlTranslator::seal(Expr& e) {
    // With fewer than two calls nothing is gained, since jet_memo() is a call itself. A second
    // seal() on the same expression ends here as well, because the first one clears pure.
    if (!e.pure || !e.memoOk || e.memoColumn.isEmpty() || e.calls < 2)
        return;
    const QString& column = e.memoColumn;
    // The part runs as a statement without tables, so the column cannot be named in it and becomes
    // ?1. The clock values become ?2 and ?3 and are passed in from outside, so that the part sees
    // the same time as the rest of the statement; where the part does not use one, NULL is passed.
    const QString part = replaceOutsideLiterals(e.sql, {{column, QStringLiteral("(CAST(?1 AS TEXT) COLLATE JETTEXT)")},
                                                        {QString::fromLatin1(kNowSql), QStringLiteral("?2")},
                                                        {QString::fromLatin1(kDateSql), QStringLiteral("?3")}});
    // Text or Null, told by SQLite's order of kinds (numbers < texts < blobs) without a
    // function call or a collation: the unary plus leaves the value as it is stored.
    e.sql = QStringLiteral("CASE WHEN ") + column + QStringLiteral(" IS NULL OR (+") + column +
            QStringLiteral(" > 9e999 AND +") + column + QStringLiteral(" < X'') THEN jet_memo(") + quoteString(QStringLiteral("SELECT ") + part) + QStringLiteral(", ") +
            column + QStringLiteral(", ") + (e.usesNow ? QString::fromLatin1(kNowSql) : QStringLiteral("NULL")) +
            QStringLiteral(", ") + (e.usesDate ? QString::fromLatin1(kDateSql) : QStringLiteral("NULL")) +
            QStringLiteral(") ELSE ") + e.sql + QStringLiteral(" END");
    // Any larger expression around this one is now not pure either, so combine() seals its other
    // parts separately instead of nesting one kept part in another.
    e.pure = false; // kept once, not again inside a larger part
    e.column = e.stringLiteral = false;
}

// For places where the expression cannot grow any more: select items, WHERE, HAVING and ON.
// Callers that build a larger expression use expression() and leave the sealing to combine().
JetSqlTranslator::Expr JetSqlTranslator::topExpression() {
    Expr e = expression();
    seal(e);
    return e;
}

JetSqlTranslator::Expr JetSqlTranslator::expression(int minPrec) {
    // Precedence climbing: left grows for as long as the next operator binds at least as strongly
    // as minPrec. In a + b * c the right side of + is read with PrecMul, so it takes b * c whole.
    // In a - b - c the second minus is too weak for the right side and returns to this loop,
    // giving (a - b) - c.
    Expr left = unary();
    for (;;) {
        const Token& t = peek();
        int prec = 0;
        if (isWord(t, "OR")) prec = PrecOr;
        else if (isWord(t, "AND")) prec = PrecAnd;
        else if (isWord(t, "XOR") || isWord(t, "EQV") || isWord(t, "IMP"))
            fail(QStringLiteral("演算子 %1 は使えません。").arg(text(t)));
        else if (isOp(t, "=") || isOp(t, "<>") || isOp(t, "<") || isOp(t, ">") || isOp(t, "<=") || isOp(t, ">=") ||
                 isWord(t, "LIKE") || isWord(t, "IS") || isWord(t, "IN") || isWord(t, "BETWEEN") ||
                 (isWord(t, "NOT") && (isWord(peek(1), "LIKE") || isWord(peek(1), "IN") || isWord(peek(1), "BETWEEN"))))
            prec = PrecCompare;
        else if (isOp(t, "&")) prec = PrecConcat;
        else if (isOp(t, "+") || isOp(t, "-")) prec = PrecAdd;
        else if (isOp(t, "*") || isOp(t, "/") || isOp(t, "\\") || isWord(t, "MOD")) prec = PrecMul;
        else if (isOp(t, "^")) prec = PrecPower;
        // Zero means the token is no binary operator, such as a comma, a closing parenthesis or
        // FROM. It is not consumed and is left to the caller.
        if (prec == 0 || prec < minPrec)
            return left;
        const QString op = text(next()).toString().toUpper();
        Expr out;
        if (prec == PrecOr || prec == PrecAnd) {
            Expr right = expression(prec + 1);
            combine(out, {&left, &right});
            out.sql = left.sql + u' ' + op + u' ' + right.sql;
            out.type = Type::Bool;
        } else if (prec == PrecCompare) {
            bool negated = false;
            QString word = op;
            if (word == u"NOT") {
                // NOT gets here only when LIKE, IN or BETWEEN follows, as the test above requires,
                // so the next token is one of those three. A NOT in front of an operand is handled
                // by unary().
                negated = true;
                word = text(next()).toString().toUpper();
            }
            if (word == u"IS") {
                const bool isNot = acceptWord("NOT");
                expectWord("NULL");
                combine(out, {&left});
                out.sql = left.sql + (isNot ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
            } else if (word == u"LIKE") {
                // Remembered before parsing so that a pattern that is one literal can be checked
                // during translation. stringLiteral rules out 'a' & x, which also begins with a
                // string token. Computed patterns can only be judged when the statement runs.
                const Token& patternToken = peek();
                Expr pattern = expression(PrecConcat);
                combine(out, {&left, &pattern}, 1); // like() is the system's own
                if (patternToken.kind == Tok::String && pattern.stringLiteral) {
                    const LikePattern p = LikePattern::compile(patternToken.value);
                    if (!p.isValid())
                        fail(p.errorText());
                }
                out.sql = left.sql + (negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + pattern.sql;
            } else if (word == u"IN") {
                // memoHere is false, so the comparison is not kept as a whole and the left side is
                // sealed alone. This has to happen before left.sql is used on the next line.
                combine(out, {&left}, 0, false);
                out.sql = left.sql + (negated ? QStringLiteral(" NOT IN ") : QStringLiteral(" IN ")) + inList();
            } else if (word == u"BETWEEN") {
                // The bounds are read with PrecConcat, so they stop at AND. In a BETWEEN 1 AND 5
                // AND b = 2 the first AND is taken by expectWord(), and the second goes back to
                // the loop as the logical operator.
                Expr low = expression(PrecConcat);
                expectWord("AND");
                Expr high = expression(PrecConcat);
                combine(out, {&left, &low, &high}, 0, true, left.column || numeric(left));
                out.sql = left.sql + (negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                          low.sql + QStringLiteral(" AND ") + high.sql;
            } else {
                // LEFT(a, 1) = 'x' has no column directly on either side and becomes jet_left("a",
                // 1) = 'x' COLLATE JETTEXT. In a = 'x' the collation declared for the column
                // already applies, so nothing is added.
                Expr right = expression(PrecConcat);
                // Text compares without regard to case, also where no column brings the collation.
                const bool collate = (textual(left) || textual(right)) && !left.column && !right.column;
                // Kept only where the collation is plain to see: written here, a column's own,
                // or of no account (a number is never text).
                combine(out, {&left, &right}, 0, true,
                        collate || left.column || right.column || numeric(left) || numeric(right));
                out.sql = left.sql + u' ' + op + u' ' + right.sql;
                if (collate)
                    out.sql += QStringLiteral(" COLLATE JETTEXT");
            }
            out.type = Type::Bool;
        } else if (prec == PrecConcat) {
            Expr right = expression(prec + 1);
            // & becomes a function because SQLite's || gives Null as soon as one side is Null,
            // while Jet's & does not. It counts as one call towards the two that make a part worth
            // keeping.
            combine(out, {&left, &right}, 1);
            out.sql = QStringLiteral("jet_cat(") + left.sql + QStringLiteral(", ") + right.sql + u')';
            out.type = Type::Text;
        } else if (prec == PrecAdd) {
            Expr right = expression(prec + 1);
            const bool plus = op == u"+";
            // combine() needs the call count before the SQL is written, so these conditions
            // foretell which branch below will emit a jet_ function. The two must be changed
            // together.
            const bool dates = left.type == Type::Date && right.type == Type::Date && !plus;
            const bool jetCall = !dates && ((left.type == Type::Date && right.type != Type::Text) ||
                                            (plus && right.type == Type::Date && left.type != Type::Text) ||
                                            (plus && (textual(left) || textual(right))));
            combine(out, {&left, &right}, jetCall ? 1 : 0);
            // Two dates subtracted give days. julianday() reads dates with hyphens only, hence the
            // replace(): '2024/03/10' minus '2024/03/01' gives 9.
            if (left.type == Type::Date && right.type == Type::Date && !plus) {
                out.sql = QStringLiteral("(julianday(replace(") + left.sql + QStringLiteral(", '/', '-')) - julianday(replace(") +
                          right.sql + QStringLiteral(", '/', '-')))");
                out.type = Type::Number;
            } else if (left.type == Type::Date && right.type != Type::Date && right.type != Type::Text) {
                // d - 7 becomes jet_dateadd('d', -(7), d). The parentheses matter when the count
                // is itself negative: -(-7) is a number, whereas two hyphens in a row would start
                // an SQL comment.
                out.sql = QStringLiteral("jet_dateadd('d', ") + (plus ? right.sql : QStringLiteral("-(") + right.sql + u')') +
                          QStringLiteral(", ") + left.sql + u')';
                out.type = Type::Date;
            } else if (plus && right.type == Type::Date && left.type != Type::Text) {
                out.sql = QStringLiteral("jet_dateadd('d', ") + left.sql + QStringLiteral(", ") + right.sql + u')';
                out.type = Type::Date;
            } else if (plus && (textual(left) || textual(right))) {
                out.sql = QStringLiteral("jet_add(") + left.sql + QStringLiteral(", ") + right.sql + u')';
                // With only one side known to be text, whether + joins or adds is settled by the
                // values at run time, so the type stays unknown and the result column is typed
                // from what comes out.
                out.type = textual(left) && textual(right) ? Type::Text : Type::Unknown;
            } else {
                out.sql = left.sql + u' ' + op + u' ' + right.sql;
                out.type = Type::Number;
            }
        } else if (prec == PrecMul) {
            Expr right = expression(prec + 1);
            combine(out, {&left, &right});
            if (op == u"\\")
                out.sql = QStringLiteral("(CAST(round(") + left.sql + QStringLiteral(") AS INTEGER) / CAST(round(") +
                          right.sql + QStringLiteral(") AS INTEGER))");
            else if (op == u"MOD")
                out.sql = QStringLiteral("(CAST(round(") + left.sql + QStringLiteral(") AS INTEGER) % CAST(round(") +
                          right.sql + QStringLiteral(") AS INTEGER))");
            else
                out.sql = left.sql + u' ' + op + u' ' + right.sql;
            out.type = Type::Number;
        } else { // ^
            // Reading the right side with the same strength lets it take further powers: 2 ^ 3 ^ 2
            // becomes pow(2, pow(3, 2)).
            Expr right = expression(prec); // right-associative enough for the system's use
            combine(out, {&left, &right});
            out.sql = QStringLiteral("pow(") + left.sql + QStringLiteral(", ") + right.sql + u')';
            out.type = Type::Number;
        }
        left = out;
    }
}

JetSqlTranslator::Expr JetSqlTranslator::unary() {
    // The operand is read with PrecCompare, so NOT a = 1 AND b = 2 negates only a = 1. The facts
    // for keeping pass through unchanged, since NOT adds neither a call nor a column.
    if (acceptWord("NOT")) {
        Expr e = expression(PrecCompare);
        e.sql = QStringLiteral("NOT ") + e.sql;
        e.type = Type::Bool;
        e.column = e.stringLiteral = e.fieldKnown = false;
        return e;
    }
    if (acceptOp("-")) {
        Expr e = expression(PrecUnary);
        // The blank keeps two minus signs apart: - -5 stays "- -5", because "--5" would be a
        // comment in SQL. The operand includes a power, so -2 ^ 2 becomes -pow(2, 2).
        e.sql = e.sql.startsWith(u'-') ? QStringLiteral("- ") + e.sql : u'-' + e.sql;
        if (e.type != Type::Date)
            e.type = Type::Number;
        e.column = e.stringLiteral = e.fieldKnown = false;
        return e;
    }
    if (acceptOp("+"))
        return expression(PrecUnary);
    return primary();
}

JetSqlTranslator::Expr JetSqlTranslator::primary() {
    const Token& t = peek();
    Expr e;
    switch (t.kind) {
    case Tok::Number:
        next();
        return leaf(text(t).toString(), Type::Number);
    case Tok::String:
        next();
        e = leaf(quoteString(t.value), Type::Text);
        e.stringLiteral = true;
        return e;
    case Tok::Date:
        next();
        return leaf(quoteString(t.value), Type::Date);
    case Tok::Param:
        next();
        e.sql = QStringLiteral("?");
        return e;
    case Tok::SubqueryBracket: {
        next();
        if (!acceptOp("."))
            failAt(peek());
        const Translation inner = translateJetSql(t.value, m_schema);
        e.sql = u'(' + inner.sql + u')';
        return e;
    }
    case Tok::End:
        failAt(t);
    default:
        break;
    }
    if (isOp(t, "(")) {
        next();
        if (isWord(peek(), "SELECT")) {
            e.sql = u'(' + selectStatement(false) + u')';
            expectOp(")");
            return e;
        }
        Expr inner = expression();
        if (isOp(peek(), ",")) { // a row value (only meaningful after IN, which reads its own list)
            failAt(peek());
        }
        expectOp(")");
        inner.sql = u'(' + inner.sql + u')';
        // A parenthesised column keeps its type and field but no longer counts as a bare column.
        // It therefore gets an Expr name in a select list, and a comparison with text writes its
        // collation out.
        inner.column = false;
        return inner;
    }
    if (isWord(t, "EXISTS")) {
        next();
        expectOp("(");
        if (!isWord(peek(), "SELECT"))
            failAt(peek());
        e.sql = QStringLiteral("EXISTS (") + selectStatement(false) + u')';
        expectOp(")");
        e.type = Type::Bool;
        return e;
    }
    if (isWord(t, "NULL")) {
        next();
        return leaf(QStringLiteral("NULL"), Type::Unknown);
    }
    // These words have a meaning of their own only when they stand alone; before a dot or a
    // parenthesis they are a qualifier or a function. True is written as -1, its value in Jet.
    // Date without parentheses is not treated here and is read as a name.
    if (t.kind == Tok::Word && !isOp(peek(1), "(") && !isOp(peek(1), ".")) {
        if (isWord(t, "TRUE") || isWord(t, "FALSE")) {
            next();
            return leaf(isWord(t, "TRUE") ? QStringLiteral("-1") : QStringLiteral("0"), Type::Bool);
        }
        if (isWord(t, "NOW")) {
            next();
            e = leaf(QString::fromLatin1(kNowSql), Type::Date);
            e.usesNow = true;
            return e;
        }
    }
    // LEFT and RIGHT are reserved for joins, yet before a parenthesis in an expression they are
    // functions. Without the exception LEFT(a, 2) would be a syntax error.
    if (t.kind == Tok::Word && isOp(peek(1), "(") && (!isReserved(t) || isWord(t, "LEFT") || isWord(t, "RIGHT"))) {
        next();
        return functionCall(text(t).toString(), t);
    }
    if (isName(t))
        return nameReference();
    failAt(t);
}

// name, a.b, [a].[b], [a.b]
JetSqlTranslator::Expr JetSqlTranslator::nameReference() {
    QStringList parts;
    for (;;) {
        const Token& t = next();
        if (!isName(t))
            failAt(t);
        if (t.kind == Tok::Bracket && t.value.contains(u'.'))
            parts << t.value.split(u'.'); // Jet names cannot hold a dot: [table.column]
        else
            parts << (t.kind == Tok::Bracket ? t.value : text(t).toString());
        // Stops before ".*" so that the star is not taken for a column name.
        if (!isOp(peek(), ".") || isOp(peek(1), "*"))
            break;
        next();
    }
    if (parts.size() > 2)
        fail(QStringLiteral("名前 '%1' が正しくありません。").arg(parts.join(u'.')));
    Expr e;
    QStringList quoted;
    for (const QString& p : std::as_const(parts))
        quoted << quoteName(p);
    e.sql = quoted.join(u'.');
    // Set even when the schema does not know the column, so that its name still serves as the
    // result name. Its type and the facts for keeping are filled in only when it is found below.
    e.column = true;
    e.pure = true;
    e.name = parts.back();
    ColumnInfo info;
    QString table;
    if (findColumn(parts.size() == 2 ? parts[0] : QString(), parts.back(), info, table)) {
        e.fieldKnown = true;
        e.fieldType = info.type;
        if (info.autoIncrement)
            e.fieldType = FieldType::Long;
        e.size = info.size;
        e.table = table;
        // Replaces the spelling in the statement by the declared one: for a column declared Kana,
        // SELECT KANA reports Kana. The SQL keeps the statement's spelling, as SQLite ignores case
        // in names.
        e.name = info.name;
        // A short text column's values can be kept per distinct value.
        if (info.type == FieldType::Text) {
            e.memoOk = true;
            // The text exactly as it stands in e.sql, qualifier included, because seal() finds the
            // column in the finished SQL by searching for it.
            e.memoColumn = e.sql;
        }
        switch (info.type) {
        case FieldType::Text:
        case FieldType::Memo: e.type = Type::Text; break;
        case FieldType::Date: e.type = Type::Date; break;
        case FieldType::Boolean: e.type = Type::Bool; break;
        case FieldType::LongBinary: break;
        default: e.type = Type::Number; break;
        }
    }
    return e;
}

QList<JetSqlTranslator::Expr> JetSqlTranslator::arguments() {
    QList<Expr> args;
    expectOp("(");
    if (acceptOp(")"))
        return args;
    for (;;) {
        args << expression();
        if (!acceptOp(","))
            break;
    }
    expectOp(")");
    return args;
}

QString JetSqlTranslator::inList() {
    expectOp("(");
    // IN ((SELECT ...)) means the whole subquery, as IN (SELECT ...).
    if (isOp(peek(), "(") && isWord(peek(1), "SELECT")) {
        // Marks the place for a second reading. In IN ((SELECT max(a) FROM t), 5) the subquery is
        // just the first item, so after it the second ')' is missing and the list is read again
        // from here. The direct form is needed because SQLite takes a subquery in double
        // parentheses as a single value.
        const std::size_t save = m_i;
        next();
        const QString inner = selectStatement(false);
        if (acceptOp(")") && acceptOp(")"))
            return u'(' + inner + u')';
        m_i = save;
    }
    if (isWord(peek(), "SELECT")) {
        const QString inner = selectStatement(false);
        expectOp(")");
        return u'(' + inner + u')';
    }
    QStringList items;
    for (;;) {
        Expr item = expression();
        // IN is not kept as a whole, so each item is sealed separately.
        seal(item);
        items << item.sql;
        if (!acceptOp(","))
            break;
    }
    expectOp(")");
    return u'(' + items.join(QStringLiteral(", ")) + u')';
}

JetSqlTranslator::Expr JetSqlTranslator::functionCall(const QString& name, const Token& nameToken) {
    const QString fn = name.toUpper();
    Expr e;
    // Checks the number of arguments before any args[k] is read; the branches below index the list
    // without further checks.
    auto need = [&](const QList<Expr>& args, int min, int max) {
        if (args.size() < min || args.size() > max)
            fail(QStringLiteral("関数 %1 の引数の数が正しくありません。").arg(name));
    };
    auto call = [](const char* sqlName, const QList<Expr>& args) {
        QString out = QString::fromLatin1(sqlName) + u'(';
        for (qsizetype k = 0; k < args.size(); ++k) {
            if (k)
                out += QStringLiteral(", ");
            out += args[k].sql;
        }
        return out + u')';
    };
    // Aggregates: COUNT(*) and the usual four.
    if (fn == u"COUNT") {
        // COUNT is handled before arguments() because its star is not an expression. The result is
        // reported as Long whatever is counted.
        expectOp("(");
        if (acceptOp("*")) {
            e.sql = QStringLiteral("count(*)");
        } else {
            Expr arg = expression();
            seal(arg);
            e.sql = QStringLiteral("count(") + arg.sql + u')';
        }
        expectOp(")");
        e.type = Type::Number;
        e.fieldKnown = true;
        e.fieldType = FieldType::Long;
        return e;
    }
    QList<Expr> args = arguments();
    QList<Expr*> parts;
    // The pointers lead into args and are taken only once the list is complete, since appending
    // could move its elements. combine() may rewrite an argument's sql through them, and call()
    // then reads it from the same list.
    for (Expr& a : args)
        parts << &a;
    if (fn == u"MAX" || fn == u"MIN" || fn == u"SUM" || fn == u"AVG") {
        need(args, 1, 1);
        // An aggregate depends on many rows, so it cannot be kept by one column value. Its
        // argument can, and is sealed here, which still saves the work done per row.
        combine(e, parts, 0, false);
        e.sql = call(fn == u"MAX" ? "max" : fn == u"MIN" ? "min" : fn == u"SUM" ? "sum" : "avg", args);
        e.type = fn == u"AVG" ? Type::Number : args[0].type;
        if (fn == u"AVG") {
            e.fieldKnown = true;
            e.fieldType = FieldType::Double;
        } else if (args[0].fieldKnown) {
            // MAX, MIN and SUM report the argument's field type, so MAX of a Date column stays a
            // Date. SUM names no origin table, because its result is not a value stored there.
            e.fieldKnown = true;
            e.fieldType = args[0].fieldType;
            e.size = args[0].size;
            e.table = fn == u"SUM" ? QString() : args[0].table;
        }
        return e;
    }
    if (fn == u"IIF") {
        need(args, 3, 3);
        combine(e, parts);
        e.sql = call("iif", args);
        // Two branches of unequal type leave the type unknown. A literal NULL says nothing about
        // type, so IIF(x, NULL, Now()) is a Date through its other branch.
        e.type = args[1].type == args[2].type ? args[1].type : Type::Unknown;
        if (args[1].sql == u"NULL")
            e.type = args[2].type;
        if (args[2].sql == u"NULL")
            e.type = args[1].type;
        return e;
    }
    if (fn == u"ISNULL") {
        need(args, 1, 1);
        combine(e, parts);
        e.sql = u'(' + args[0].sql + QStringLiteral(" IS NULL)");
        e.type = Type::Bool;
        return e;
    }
    if (fn == u"NZ") {
        need(args, 1, 2);
        combine(e, parts);
        // Without a second argument the replacement is the empty string. The type is then unknown,
        // since a number column may give either a number or a text.
        e.sql = QStringLiteral("ifnull(") + args[0].sql + QStringLiteral(", ") +
                (args.size() > 1 ? args[1].sql : QStringLiteral("''")) + u')';
        e.type = args.size() > 1 && args[0].type == args[1].type ? args[0].type : Type::Unknown;
        return e;
    }
    struct Mapping {
        const char16_t* jet;
        const char* sqlite;
        int min, max;
        Type type;
    };
    // Names must be in upper case, because fn has been folded. The argument limits are enforced
    // before any SQL is written, and the type decides later conversions and hints. A function
    // missing here and above is refused.
    static const Mapping mappings[] = {
        {u"ISNUMERIC", "jet_isnumeric", 1, 1, Type::Bool},
        {u"LEFT", "jet_left", 2, 2, Type::Text},
        {u"RIGHT", "jet_right", 2, 2, Type::Text},
        {u"MID", "jet_mid", 2, 3, Type::Text},
        {u"LEN", "jet_len", 1, 1, Type::Number},
        {u"FORMAT", "jet_format", 1, 2, Type::Text},
        {u"DATEDIFF", "jet_datediff", 3, 3, Type::Number},
        {u"DATEADD", "jet_dateadd", 3, 3, Type::Date},
        {u"NOW", "jet_now", 0, 0, Type::Date},
        {u"DATE", "jet_date", 0, 0, Type::Date},
        {u"TRIM", "trim", 1, 1, Type::Text},
        {u"LTRIM", "ltrim", 1, 1, Type::Text},
        {u"RTRIM", "rtrim", 1, 1, Type::Text},
        {u"ABS", "abs", 1, 1, Type::Number},
    };
    for (const Mapping& m : mappings) {
        if (fn == QStringView(m.jet)) {
            need(args, m.min, m.max);
            // Only the system's own functions count as calls worth keeping; the built-in trim()
            // and abs() do not. So LEN(TRIM(a)) has one call and is not kept, while LEN(LEFT(a,
            // 3)) has two and is.
            combine(e, parts, std::strncmp(m.sqlite, "jet_", 4) == 0 ? 1 : 0);
            e.sql = call(m.sqlite, args);
            // The call count is taken back, so Now or Date alone does not make a part worth
            // keeping. The two flags tell seal() which clock value to hand to jet_memo().
            if (m.max == 0) { // Now, Date: read once per statement (kNowSql)
                e.calls = 0;
                e.usesNow = fn == u"NOW";
                e.usesDate = fn == u"DATE";
            }
            e.type = m.type;
            return e;
        }
    }
    // Anything else could mean something different in SQLite: refuse it.
    fail(QStringLiteral("式に未定義関数 '%1' があります。").arg(text(nameToken)), 3085);
}

} // namespace ldb
