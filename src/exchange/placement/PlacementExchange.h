#pragma once
// The placement exchange file (placement.mtk) as the page output writes it: CP932 (a
// character the code page cannot hold becomes its default character), no byte-order
// mark, one header line and one line per property found, every line ending in CR LF.
// A line is the 102 fields of columns(), each in double quotes, separated by single
// commas, nothing escaped inside a field: a double quote inside a value is written as
// the full-width "＂", so the reader's column count holds. Data values are the property's columns as
// text (Null empty, Yes/No "True"/"False") with their line breaks written as
// "|CRLF|", "|CR|", "|LF|" and trimmed; 住所2, レインズ番号 and 西暦築年月 carry the
// marker word in front; the misc-fee amounts are "-1" when empty and not encoded.
// PlacementFile reads it back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace ldb {
class Database;
class Recordset;
}

namespace PlacementExchange {

// The office as the settings hold it (SysCfg<n>.ini [Printer]).
struct Company {
    QString name, tel, fax, url, email;
};

// One row of 特選マスタ: 表示順番 and 特選名称.
struct Tokusen {
    int order = 0;
    QString name;
};

// A property that gave a line.
struct Found {
    qint32 number = 0;  // 物件番号
    qint32 cls = 0;     // 物件分類
};

struct Built {
    QByteArray bytes;  // the whole file
    std::vector<Found> found;
    int quotesReplaced = 0;  // double quotes written as "＂"
};

// The 102 header texts in file order.
const QStringList& columns();

// The 種目 names of a row (種目コード, 種別) from ConfigSetting.Syubetu: "10" the first
// name of the kind, "01" the second, "11" both joined by "、", others "".
QString SyumokuCodeToNames(const QString& code, int kind);
// The 特選 names of a row: for each "1" at position p (from 1) the name of the row
// whose 表示順番 is p - 1 (kind 0 the rows of 切替フラグ 0, kind 1 those of 1, other
// kinds none), non-empty names joined by "、".
QString TokusenCodeToNames(const QString& code, int kind, const QList<Tokusen>& rows0, const QList<Tokusen>& rows1);
// "-1" for the empty text, else the text unchanged.
QString CostAmountText(const QString& amount);

// The 特選マスタ rows of one 切替フラグ by 表示順番.
QList<Tokusen> ReadTokusen(ldb::Database& db, int flag);

// The line of one property row (list query lst0 or lst1 with its misc fees), without
// the line end; quotesReplaced, when given, grows by the double quotes written as "＂".
QString DataLine(const ldb::Recordset& row, const Company& company, const QList<Tokusen>& rows0,
                 const QList<Tokusen>& rows1, int* quotesReplaced = nullptr);

// The file of numbers, in their order, on the caller's open database: each looked up
// in T_取扱物件, else in T_不要物件; a number in neither (or no whole number) gives no
// line. Database errors are raised.
Built Build(ldb::Database& db, const QStringList& numbers, const Company& company);

} // namespace PlacementExchange
