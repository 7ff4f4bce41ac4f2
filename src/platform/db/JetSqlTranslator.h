#pragma once
// Translates one statement of the system's Jet-dialect SQL into SQLite text.
// A tokenizer feeds a recursive-descent parser that re-emits the statement in
// SQLite's dialect; anything it cannot translate faithfully is a DbError of the
// syntax family, never a different statement. Use translateJetSql() (JetSql.h).

#include "platform/db/JetSql.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace ldb {

class JetSqlTranslator {
public:
    JetSqlTranslator(QStringView jetSql, const SchemaLookup& schema);
    Translation translate();

private:
    enum class Tok { End, Word, Bracket, SubqueryBracket, String, Date, Number, Param, Op };
    struct Token {
        Tok kind = Tok::End;
        qsizetype pos = 0, len = 0;
        QString value;  // String: content; Bracket: name; Date: canonical text
    };
    enum class Type { Unknown, Text, Number, Date, Bool };
    struct Expr {
        QString sql;
        Type type = Type::Unknown;
        bool column = false;       // a plain column reference (carries its own collation)
        bool stringLiteral = false;
        FieldType fieldType = FieldType::Text;
        bool fieldKnown = false;   // fieldType/size/table describe the value
        int size = 0;
        QString name;              // column name for a column reference
        QString table;
        // What decides whether the value can be kept per distinct value of one column
        // for a statement's run (see seal()).
        bool pure = false;         // deterministic: no subquery, parameter or aggregate
        bool memoOk = false;       // every column in it is memoColumn, a Text column, and
                                   // no comparison in it depends on how collations travel
        QString memoColumn;        // the one column's SQL text; empty when none
        int calls = 0;             // calls of the registered jet_ functions
        bool usesNow = false, usesDate = false;
    };
    struct SelectCore {
        QString sql;
        QString limit;
    };

    // tokens
    void tokenize();
    QStringView text(const Token& t) const { return m_src.mid(t.pos, t.len); }
    const Token& peek(int ahead = 0) const;
    const Token& next();
    bool isWord(const Token& t, const char* word) const;
    bool isOp(const Token& t, const char* op) const;
    bool acceptWord(const char* word);
    bool acceptOp(const char* op);
    void expectWord(const char* word);
    void expectOp(const char* op);
    bool isReserved(const Token& t) const;
    bool isName(const Token& t) const { return t.kind == Tok::Bracket || (t.kind == Tok::Word && !isReserved(t)); }
    [[noreturn]] void fail(const QString& what, int number = kJetSyntaxError) const;
    [[noreturn]] void failAt(const Token& t, int number = kJetSyntaxError) const;

    // schema
    void collectTables();
    const QList<ColumnInfo>* columnsOf(const QString& table);
    bool findColumn(const QString& qualifier, const QString& column, ColumnInfo& info, QString& table);
    QString tableOfQualifier(const QString& qualifier) const;

    // statements
    QString selectStatement(bool top);
    SelectCore selectCore(bool top, bool firstArm);
    QString fromList();
    QString joinChain();
    QString tableSource();
    QString optionalAlias();
    QString orderList();
    QString insertStatement();
    QString updateStatement();
    QString deleteStatement();
    QString dropStatement();
    QString tableName(QString* plain = nullptr);
    QString wrapForColumn(const Expr& e, const QString& table, const QString& column);

    // expressions
    Expr topExpression();
    Expr expression(int minPrec = 0);
    static Expr leaf(QString sql, Type type);
    static void combine(Expr& out, const QList<Expr*>& parts, int callsHere = 0, bool pureHere = true,
                        bool memoHere = true);
    static void seal(Expr& e);
    Expr unary();
    Expr primary();
    Expr nameReference();
    Expr functionCall(const QString& name, const Token& nameToken);
    QString inList();
    QList<Expr> arguments();
    static QString quoteName(QStringView name);
    static QString quoteString(QStringView s);
    static bool textual(const Expr& e) { return e.type == Type::Text; }
    // Never text when run: a number or a truth value (not a column, which may hold anything).
    static bool numeric(const Expr& e) { return !e.column && (e.type == Type::Number || e.type == Type::Bool); }

    QStringView m_src;
    const SchemaLookup& m_schema;
    std::vector<Token> m_tokens;
    std::size_t m_i = 0;
    Translation m_out;
    bool m_collectHints = false;
    int m_exprCounter = 1000;
    QHash<QString, QString> m_aliases;          // folded alias -> table
    QStringList m_tables;                       // tables named in the statement
    QHash<QString, QList<ColumnInfo>> m_columnCache;
};

} // namespace ldb
