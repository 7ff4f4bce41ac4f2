#include "platform/db/DbErrors.h"

#include <sqlite3.h>

namespace ldb::dberr {

QString message(int number, const QString& arg) {
    QString text;
    switch (number) {
    case TableExists: text = QStringLiteral("テーブル '%1' は既に存在します。"); break;
    case ObjectNotFound: text = QStringLiteral("オブジェクト '%1' が見つかりませんでした。名前が正しいか確認してください。"); break;
    case UpdateWithoutEdit: text = QStringLiteral("AddNew または Edit を実行せずに Update または CancelUpdate を実行しようとしました。"); break;
    case NoCurrentRecord: text = QStringLiteral("カレント レコードがありません。"); break;
    case Duplicate: text = QStringLiteral("インデックス、主キー、またはリレーションシップで重複する値が生成されるため、テーブルを変更できませんでした。"); break;
    case FileNotFound: text = QStringLiteral("ファイル '%1' が見つかりません。"); break;
    case ReadOnly: text = QStringLiteral("データベースまたはオブジェクトは読み取り専用なので、更新できません。"); break;
    case BadPassword: text = QStringLiteral("パスワードが正しくありません。"); break;
    case NoTransaction: text = QStringLiteral("トランザクションを開始せずに、コミットまたはロールバックしようとしました。"); break;
    case FileInUse: text = QStringLiteral("ファイル '%1' は既に使用されているため、使用できません。"); break;
    case LockFailed: text = QStringLiteral("ファイルをロックできません。"); break;
    case TooFewParameters: text = QStringLiteral("パラメータが少なすぎます。%1"); break;
    case CannotExecuteSelect: text = QStringLiteral("選択クエリは実行できません。"); break;
    case SyntaxError: text = QStringLiteral("クエリ式 '%1' の構文エラーです。"); break;
    case FieldTooSmall: text = QStringLiteral("フィールドが小さすぎるため、追加しようとしたデータを格納できません。"); break;
    case RecordDeleted: text = QStringLiteral("レコードは削除されています。"); break;
    case DataChanged: text = QStringLiteral("データが変更されているため、操作は中止されました。"); break;
    case DatabaseExists: text = QStringLiteral("データベース '%1' は既に存在します。"); break;
    case Locked: text = QStringLiteral("更新できません。ロックされています。"); break;
    case InvalidOperation: text = QStringLiteral("操作が無効です。"); break;
    case FieldRequired: text = QStringLiteral("フィールド '%1' には値が必要です。"); break;
    case ZeroLength: text = QStringLiteral("フィールド '%1' に長さ 0 の文字列を入力することはできません。"); break;
    case Refused: text = QStringLiteral("データベースの規則により変更が拒否されました：%1"); break;
    case UnrecognizedFormat: text = QStringLiteral("データベース '%1' の形式を認識できません。"); break;
    case TooComplex: text = QStringLiteral("クエリが複雑すぎます。"); break;
    case InvalidObject: text = QStringLiteral("オブジェクトが無効か、設定されていません。"); break;
    case TypeConversion: text = QStringLiteral("データ型変換エラーです。"); break;
    default: text = QStringLiteral("予約済みエラー (%1) です。"); break;
    }
    return text.contains(QLatin1String("%1")) ? text.arg(arg) : text;
}

void raise(int number, const QString& arg, const QString& jetSql, const QString& sqliteSql) {
    throw DbError(number, message(number, arg), QStringLiteral("DAO.Database"), 0, jetSql, sqliteSql);
}

namespace {

// The name SQLite puts after a marker ("no such table: main.x" -> "x").
QString nameAfter(const QString& msg, QLatin1String marker) {
    int at = msg.indexOf(marker);
    if (at < 0)
        return {};
    QString name = msg.mid(at + marker.size()).trimmed();
    if (name.startsWith(QLatin1String("main.")))
        name = name.mid(5);
    return name;
}

} // namespace

DbError fromSqlite(sqlite3* db, int rc, Phase phase, const QString& jetSql, const QString& sqliteSql) {
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const int primary = rc & 0xff;
    int number = Reserved;
    QString arg;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        number = phase == Phase::Write ? Locked : LockFailed;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        number = UnrecognizedFormat;
        break;
    case SQLITE_READONLY:
        number = ReadOnly;
        break;
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_ROWID) {
            number = Duplicate;
        } else if (ext == SQLITE_CONSTRAINT_NOTNULL) {
            number = FieldRequired;
            arg = nameAfter(msg, QLatin1String("failed: "));
            arg = arg.section(QLatin1Char('.'), -1);
        } else if (ext == SQLITE_CONSTRAINT_CHECK) {
            // Column checks are named "<kind>:<column>" (see the table builder).
            const QString name = nameAfter(msg, QLatin1String("failed: "));
            const QString kind = name.section(QLatin1Char(':'), 0, 0);
            arg = name.section(QLatin1Char(':'), 1);
            if (kind == QLatin1String("type"))
                number = TypeConversion;
            else if (kind == QLatin1String("size"))
                number = FieldTooSmall;
            else if (kind == QLatin1String("zl"))
                number = ZeroLength;
            else
                number = FieldRequired;
        } else if (ext == SQLITE_CONSTRAINT_TRIGGER) {
            // A trigger's RAISE names no field: its own text says what was refused.
            number = Refused;
            arg = msg;
        } else {
            number = FieldRequired;
        }
        break;
    case SQLITE_TOOBIG:
        number = FieldTooSmall;
        break;
    case SQLITE_MISMATCH:
        number = TypeConversion;
        break;
    default:
        if (msg.startsWith(QLatin1String("no such table")) || msg.startsWith(QLatin1String("no such view"))) {
            number = ObjectNotFound;
            arg = nameAfter(msg, QLatin1String(": "));
        } else if (msg.startsWith(QLatin1String("no such column"))) {
            number = TooFewParameters;
            arg = nameAfter(msg, QLatin1String(": "));
        } else if (msg.contains(QLatin1String("too many terms")) || msg.contains(QLatin1String("too large"))
                   || msg.contains(QLatin1String("too complex")) || msg.contains(QLatin1String("too many"))) {
            number = TooComplex;
        } else if (msg.contains(QLatin1String("already exists"))) {
            number = TableExists;
            arg = msg.section(QLatin1Char(' '), 1, 1);
        } else if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))
                   || msg.startsWith(QLatin1String("near "))) {
            number = SyntaxError;
            arg = jetSql;
        }
        break;
    }
    QString description = message(number, arg);
    if (number == Reserved)
        description = message(number, QString::number(rc)) + QLatin1Char(' ') + msg;
    return DbError(number, description, QStringLiteral("DAO.Database"), rc, jetSql, sqliteSql);
}

} // namespace ldb::dberr
