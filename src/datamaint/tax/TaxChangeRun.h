#pragma once
// The consumption-tax change of chosen properties: amounts stored with tax converted
// from the previous factor to the current one, the values that follow from them
// recomputed, a note of the old values appended to メモ.
//
// The amount operations (ConvertTaxAmount and the others) are plain functions; the
// run (ExecTaxChange) is one transaction over all chosen properties: converting twice
// applies the factor twice, so a run that fails half-way leaves nothing changed and
// raises. The day's copy of the main database (BackupDatabase) is taken before it.
//
// Move-in costs of 居住用 and 事業用 (RecalcNyukyohiResidential / Business) are the
// property register's rule (MoveInCost::calculate, kinds 0 and 1) on the row being
// edited, with the current factor, so a converted property shows the figure the
// register shows. Where that rule and the bulk rule of old differ, the register's
// holds: a negative stored amount (one never entered) counts nothing, and the
// brokerage fee and the adjustment follow the register's units. The total is rounded
// halves away from zero; a total that the register would not show stores 0.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class cEvaluation;
namespace ldb {
class Database;
class Recordset;
}

namespace TaxChange {

// The previous and the current factor (1 plus the rate), both positive.
struct Factors {
    double oldFactor = 1.05;
    double newFactor = 1.08;
    // The texts as the settings hold them (leading numbers); a factor that is not
    // positive raises AppError 5 (a division by it would store wrong amounts).
    static Factors fromTexts(const QString& oldText, const QString& newText);
};

// Round(Round(amount / old) * new), halves to even.
qint32 ConvertTaxAmount(qint32 amount, const Factors& f);
// Round(amount / old) * new, not rounded.
double ConvertTaxUnrounded(double amount, const Factors& f);
// The text's number rounded (halves to even); a value whose 15-digit text is longer
// than n characters is cut to its shortest prefix of at least n bytes (Shift_JIS).
double RoundToLength(const QString& amount, int n);
// Bytes of the text in Shift_JIS.
int GetByteLength(const QString& text);
// Yen per tsubo (SysLib::PricePerTsubo: exact cases stay exact, 60,500 over 20 ㎡ is
// 10,000), rounded to four decimals and cut to whole yen; 0 when the amount or the area is 0.
double CalcTsuboPrice(double amount, double areaM2);

struct SyohiyouItem {
    QString Name;
    double Amount = 0;
};
// The misc costs of a property by 表示順 (T_取扱物件諸費用 for class 0, else
// T_不要物件諸費用): entries up to the last row's position (four empty ones without a
// row), positions without a row empty. A 表示順 below 0 or above 32767 ends the
// loading; a failing query raises (the run must not go on without the costs).
QList<SyohiyouItem> LoadSyohiyou(ldb::Database& db, qint32 bukkenNo, qint32 bunrui);
// The new amounts of the items whose name is ticked in names/checkCode (one "1" or
// "0" per name); an entry of amount 0 is left unchanged. Empty when none is ticked.
QList<SyohiyouItem> MakeSyohiyouTax(const QList<SyohiyouItem>& items, const QStringList& names,
                                    const QString& checkCode, const Factors& f);
// Writes the new amounts above 0 into the rows of the same position and returns the
// note of the old amounts ("変更前諸費用(1)10000円 …"); rows gone meanwhile are passed over.
QString WriteSyohiyouTax(ldb::Database& db, qint32 bukkenNo, qint32 bunrui, const QList<SyohiyouItem>& items,
                         const QList<SyohiyouItem>& newItems);

// Writes the new 入居費用 into the row (in edit) and returns "変更前入居費用：<old>円".
QString RecalcNyukyohiResidential(ldb::Recordset& row, const QList<SyohiyouItem>& misc, const Factors& f);
QString RecalcNyukyohiBusiness(ldb::Recordset& row, const QList<SyohiyouItem>& misc, const Factors& f);

struct Request {
    QList<qint32> numbers;      // 物件番号 of the chosen rows, in list order
    bool nyuukyo = false;       // chkNyuukyo
    bool meyasu = false;        // chkMeyasu
    QStringList syohiyouNames;  // the misc-cost check list's names
    QString checkCode;          // its code, one "1"/"0" per name
    Factors factors;
    // The window's evaluation object (made when it loaded), used while 評価点 is kept
    // (EvaluationFunction 1); none: no points are written.
    cEvaluation* evaluation = nullptr;
};
struct Outcome {
    int changed = 0;  // properties written
    int skipped = 0;  // numbers in neither table
};
// The run in one transaction (progress over owner when given). Errors roll back and raise.
Outcome ExecTaxChange(ldb::Database& db, const Request& request, QWidget* owner);

// db\<yyyymmdd>_taxchange_Q5TavDB.mdb, made from the main database when it exists and
// that day's copy does not (a consistent copy put in place whole). Failures raise.
// True when a copy was made.
bool BackupDatabase(const QDate& day);
QString BackupPath(const QDate& day);

} // namespace TaxChange
