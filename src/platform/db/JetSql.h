#pragma once
// The contract between the database layer and the SQL translator.
//
// The system writes SQL in its own (Jet) dialect everywhere outside platform/db.
// When a statement is prepared, the layer calls translateJetSql() with a schema
// look-up; the result is cached by text by the layer and never stored.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "platform/db/DbTypes.h"

struct sqlite3;

namespace ldb {

// Name of the collation every Text/Memo column is declared with: letter case of
// ASCII and full-width Latin letters folded, otherwise code point order.
inline constexpr const char* kTextCollation = "JETTEXT";

struct ColumnInfo {
    QString name;          // as declared
    FieldType type = FieldType::Text;
    int size = 0;          // Text size in characters; 0 for other types
    bool autoIncrement = false;
};

// What the translator may ask about the database it translates for.
class SchemaLookup {
public:
    virtual ~SchemaLookup() = default;
    // Table or view exists (name compared without regard to case).
    virtual bool hasTable(QStringView table) const = 0;
    // The declared columns of a table or view, in order; empty when unknown.
    virtual QList<ColumnInfo> columns(QStringView table) const = 0;
    // hasTable's answer for each name, in order. A look-up that can answer a whole
    // statement's names with one question of its database gives them so.
    virtual QList<bool> hasTables(const QStringList& names) const {
        QList<bool> out;
        out.reserve(names.size());
        for (const QString& n : names)
            out.append(hasTable(n));
        return out;
    }
};

enum class StatementKind { Select, SelectInto, Insert, Update, Delete, DropTable, Other };

// The type the system should see for one result column of a SELECT.
struct ColumnHint {
    QString name;          // result column name as the system sees it
    FieldType type = FieldType::Text;
    int size = 0;
    QString table;         // origin table when known
    bool typeKnown = true; // false: take the type from the stored values / declared column
};
// One hint per select-list item of the outermost SELECT (its first arm for a
// UNION); "*" and "t.*" give one hint named "*" (table set for "t.*"), whose
// columns the layer takes from the result itself. An unnamed expression gets
// the name Jet gives it (Expr1000, Expr1001, ...).

struct Translation {
    QString sql;           // SQLite text (for SelectInto: the SELECT part only)
    StatementKind kind = StatementKind::Other;
    QList<ColumnHint> hints;
    QString intoTable;     // SelectInto: the table to create
    QString targetTable;   // Insert/Update/Delete/DropTable: the table written
};

// Pure translation; throws DbError (3075 family) on a syntax error.
Translation translateJetSql(QStringView jetSql, const SchemaLookup& schema);

// Registers on a new connection: the JETTEXT collation, like() with the system's
// wildcard rules, and the jet_* functions the translation emits.
void registerJetFunctions(sqlite3* db);

// Error numbers the translator and the functions raise.
inline constexpr int kJetSyntaxError = 3075;      // syntax error in an expression (also a bad LIKE pattern)
inline constexpr int kJetStatementError = 3129;   // not a statement the system can run
inline constexpr int kJetConversionError = 3421;  // a value that cannot become the column's type
inline constexpr int kJetTypeMismatch = 3464;     // data type mismatch in an expression
inline constexpr int kJetBadCall = 5;             // invalid procedure call or argument

// A registered function reports its error through sqlite3_result_error as
// "jet:<number>:<description>"; the layer turns sqlite3_errmsg() back into the
// system's error with this (nullopt for SQLite's own messages).
struct FunctionError {
    int number = 0;
    QString description;
};
std::optional<FunctionError> parseFunctionError(const char* sqliteMessage);

} // namespace ldb
