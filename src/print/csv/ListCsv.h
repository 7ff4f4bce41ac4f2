#pragma once
// The CSV output of the list printing screen, the parts that need no window: the
// column list of a CSV settings file, the output file, the value rules of the record
// writer, the floor-plan codes and the qualifying of the customer list's query.
//
// Files are CP932 with CR LF, every value in double quotes, a quote inside a value
// written unchanged (the system's own import and the partners read that form); a file
// is written into a QSaveFile and takes the place of an old one only when the last line
// is written.

#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace ListCsv {

// ---- column settings

// The column names of one output column code: -1 an empty name, 300 "原紙", 301/302
// "間取1(パス)"/"間取2(パス)", 303 "図面", 304..323 "写真1(パス)".."写真20(パス)"; any other
// code the template field at that position, through agentName, in its V8 name when v8
// is 1 (several names joined by ","). A position outside the template throws VbError 9.
QString ColumnName(int code, const QStringList& templateFields, int v8, int tokenMode,
                   const std::function<QString(const QString&)>& agentName);
// The column list of a CSV settings file ("" reads system\SysCol.ini of the program
// folder): [SetCount] Count codes [Fields] Field<n> (default n - 1) joined by ","; a
// leading empty column is dropped; V8 1 with TokenMode 1 puts the seven picture flags
// between 駅名3 and 総戸数.
QString ColumnList(const QString& settingsFile, const QStringList& templateFields, int v8, int tokenMode,
                   const std::function<QString(const QString&)>& agentName);
// An integer key of a CSV settings file (Format V8, Fields All, ...); 0 when missing.
int SettingValue(const QString& settingsFile, const QString& section, const QString& key);

// ---- the output file

// One CSV file being written: lines are CP932 with CR LF, gathered and written in large
// pieces; commit() writes the rest and puts the file in place of an old one of that name.
// Without commit() (an error, or a failure of a write) nothing on disk changes.
class Output {
public:
    // A system path text.
    explicit Output(const QString& path);
    // Throws VbError (75 path/file access error) when the file cannot be opened.
    void open();
    // Throws VbError 57 when a write fails.
    void writeLine(const QString& line);
    // A line already in CP932 (no line end).
    void writeCp932Line(QByteArrayView line);
    // `count` lines already in CP932, each followed by CR LF.
    void writeCp932Lines(QByteArrayView lines, int count);
    // Throws VbError 57 when the file cannot be put in place.
    void commit();
    QString path() const { return m_path; }

    // Test seam: a write fails at this line (1 = the header); 0 off.
    static void setFailAtLine(int line);

private:
    void writePending();
    [[noreturn]] void fail();
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    int m_lines = 0;
    QByteArray m_line;      // the line being encoded (writeLine), its room kept
    QByteArray m_pending;   // lines not yet written to the file
};

// The header line: every name in double quotes, a trailing empty name without a cell.
QString HeaderLine(const QStringList& names);

// ---- value rules

// The floor-plan code of a text: 1R 0, nK/nDK/nLK/nLDK/nSLDK (n 1..7) 1 + 5(n-1) + 0..4;
// any other text -1 (compared exactly).
int FloorPlanTypeIndex(const QString& text);

// The hand-off text form: every double quote as |\\|, CR and LF removed, trimmed.
QString HandOffText(const QString& text);

// ---- the customer query

// The four customer columns the export select qualifies (成約日, 登録日, 担当者, 編集日)
// qualified with "顧客マスタ." in the WHERE and ORDER BY parts of the customer list's
// query: bare names only, outside quoted constants and not after ".".
QString QualifyCustomerColumns(const QString& sql);

// The select list the customer export opens the list with, in place of
// "SELECT * FROM 顧客マスタ<n>", with the name of the contracted property from T_不要物件.
QString CustomerExportSelect(const QString& table);

// The column template of a CSV settings file's table (0 T_取扱物件, 1 顧客マスタ, 2 送信済みリスト,
// 3 元付業者マスタ, 4 客付業者マスタ): a query without rows whose columns, in order, give the
// field codes. Per-store tables of the selected data set.
QString TemplateSql(int tableCode);

// The master CSVs written beside a property export.
struct MasterFile {
    QString suffix;    // "-特選マスタ.csv"
    QString sql;       // the rows
    QStringList fields;
};
QList<MasterFile> MasterFiles();

} // namespace ListCsv
