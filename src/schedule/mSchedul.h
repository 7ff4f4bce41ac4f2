#pragma once
// The shared schedule procedures of module mSchedul: schedule entries of the selected
// data set (スケジュールマスタ<n>, read with 顧客マスタ<n> and アクションマスタ<n>), their
// numbering, the counters of 共通定義マスタ, the schedule lists of the customer windows
// and the task window, action and weekday lookups, deleting one entry, and the
// calendar-sync history database.
//
// Each operation opens the main database for its own work and closes it before it
// returns (ReadSchedulRecord works on the caller's database and leaves it open).
// Numbers given as texts are parsed before they reach a statement (a text that is no
// whole number raises 13) and travel as parameters. Database errors reach the caller
// unless an operation says otherwise.
//
// Colours are Windows colour values (&HBBGGRR, or a system colour &H800000nn) handed
// over as signed decimal texts; ColorOf turns such a text into a QColor.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "schedule/cSchedul.h"

class FlexGrid;
class ImageList;
class QObject;
class QPalette;
class QWidget;

namespace mSchedul {

// Colour texts this module hands out.
inline const QString kWindowBackground = QString::number(std::int32_t(0x80000005));  // no such action
inline const QString kWindowText = QString::number(std::int32_t(0x80000008));        // Monday to Friday
inline const QString kRed = QString::number(0x000000FF);                              // Sunday
inline const QString kBlue = QString::number(0x00FF0000);                             // Saturday

// ---- entries and numbers ----

// Reads entry schedulNo of customer custNo (with the customer's 氏名 and the action's
// name) into entry: "" when read, "Err" when the customer has no such entry (also
// when the customer is gone), entry then unchanged. db stays open. set: the data set
// read (none: the selected one), for this and the list and lookup procedures below.
QString ReadSchedulRecord(ldb::Database& db, cSchedul& entry, const QString& schedulNo, const QString& custNo,
                          const StoreTables::DataSet& set = std::nullopt);

// The entries of the customer whose number is the row data of grid's current row, in
// the order of schedulNos, leaving out numbers that do not exist. An empty row data
// leaves entries as it was. caller is not used.
void LoadSelectedSchedul(QWidget* caller, const FlexGrid& grid, const QStringList& schedulNos, QList<cSchedul>& entries,
                         const StoreTables::DataSet& set = std::nullopt);

// The number a new entry of the customer gets: the customer's highest スケジュールNo + 1
// ("1" for none). Only shows the number; writers take the maximum inside their write.
QString GetNextSchedulNo(const QString& custNo);

// Counters of 共通定義マスタ. kind 1 (ルールNo): without commit the stored value (only
// read); with commit the counter is increased and 0 returned. kind 2 (アクションNo)
// and 3 (スケジュールNo): the stored value, the counter increased in the same write
// (unique across users and processes). Other kinds: 0. Without the table's row:
// "共通定義マスタが異常です！！" (title "更新エラー") and 0. The counters are 32-bit: a value
// beyond that range raises VbError 6 instead of wrapping.
std::int32_t GetNextNo(bool commit, int kind);

// True when customer custNo does not exist; with an empty number, when 顧客マスタ<n>
// has no row at all.
bool CustMissing(const QString& custNo);

// ---- lists and lookups ----

// Fills a customer's schedule list from sql (a SELECT of アクションNo, メモ,
// スケジュールNo, 氏名, 対応日, 予定日, 指定時間, スケジュール名, 顧客番号), columns found
// by key: pictures of images 1 done (アクション), 2 overdue or no 予定日 (アクション),
// 4 today (予定日, right), 3 an open entry of today or later whose action does not
// exist (アクション, which otherwise takes the action's colour). Each row's row data is
// its スケジュールNo. Keeps the current row (the last row when the list got shorter)
// and the top row, then sorts column 2 descending (stable). taskFlag true (-1): the
// task window shows the customer's name and brings its customer schedule tab to the
// front. Errors are shown ("スケジュール表示エラー"); the rows filled stay.
// The one-customer schedule list's layout the fill expects: a fixed first column of
// fixedWidth twips, then スケジュール名, 予定日 (column 2, the fill's sort), 対応日,
// 指定時間, アクション, メモ (memoWidth twips) and the hidden スケジュールNo, each keyed and
// captioned by its name, the headers of columns 1 to 6 centred.
void LayOutSchedulGrid(FlexGrid& grid, int fixedWidth, int memoWidth);

void FillSchedulGrid(const QString& sql, FlexGrid& grid, const ImageList& images, QWidget* owner,
                     std::int16_t taskFlag, const StoreTables::DataSet& set = std::nullopt);

// mode 0: the action's 表示色 (kWindowBackground when there is no such action); any
// other mode: its アクション名 ("" when none).
QString GetActionInfo(std::int16_t actionNo, std::int16_t mode, const StoreTables::DataSet& set = std::nullopt);

// The colour text and kanji of weekday 1 (Sunday, red, "日") to 7 (Saturday, blue,
// "土"; 2-6 window text); "" and kanji unchanged for any other value. Then advances
// weekday: 7 or more becomes 1, anything else grows by 1.
QString GetWeekdayInfo(std::int16_t& weekday, QString& kanji);

// Whether any entry of any customer falls on today, done or not.
bool TodaySchedulExists();

// Deletes entry schedulNo of customer custNo after the user agrees (OK / Cancel) and
// logs "削除" "スケジュール" "No-<n>" <customer>. False without a question when there
// is no such row, on Cancel, and on an error (shown, "エラー情報").
bool DeleteSchedul(std::int32_t schedulNo, std::int32_t custNo);

// Opens plugin\data\GdataHistory.mdb (the calendar-sync history) with its password,
// the setting GdataHistoryDbPassword of system\dbconfig.ini [Database]. The caller
// checks that the file exists and closes the database.
void OpenGdataHistoryDB(ldb::Database& db);

// Gives an existing file the current time as its last-write time; fails silently.
void SetFileTimeNow(const QString& path);

// Nothing to free: the imaging layer keeps no image handles.
void ReleaseImageHandle(std::int32_t handle, QObject* common = nullptr);

// ---- rules (ルールマスタ<n>: 種別 0 weekly, 1 monthly, 2 fixed condition)

// Generates the entries of the rule (rule positioned on a row of ルールマスタ<n>) for
// month "YYYY/MM": keep false first deletes the rule's open entries from today on (of
// custNo only when given). custNo "" targets every customer of the rule's 対象SQL,
// otherwise that customer alone. Weekly and monthly dates count only inside the month
// from today on; a fixed-condition date counts wherever it falls. sentNos goes into
// 送信物件番号. One write transaction (the write lock taken before anything is read):
// a failure rolls everything back and reaches the caller.
void ApplyRule(ldb::Recordset& rule, const QString& month, bool keep, const QString& custNo,
               const QString& sentNos);

// Writes one generated entry of the rule for customer custNo on date "YYYY/MM/DD",
// numbered the customer's highest スケジュールNo + 1. Weekly and monthly: an open entry
// of the rule on that date is rewritten (new number, the rule's current values), a done
// one stays, otherwise a row is added. Fixed condition: always a new row, then handed
// to step mail (SaveRuleStepmailRequest). Numbering and write are one write
// transaction (joining the caller's).
void InsertRuleSchedul(ldb::Recordset& rule, ldb::Database& db, std::int32_t custNo, const QString& date,
                       const QString& sentNos);

// The date of fixed-condition rule ruleNo (condition fixedCondition "<anchor> ==>
// <count> <unit>", target targetSql) for customer custNo: anchor and offset get the two
// sides of " ==> ", date the computed "YYYY/MM/DD" ("" when none). True when the
// customer is a target, the anchor date is set and the rule has no entry of the
// customer on that date yet.
bool CalcFixedRuleDate(ldb::Database& db, const QString& custNo, const QString& ruleNo, const QString& fixedCondition,
                       const QString& targetSql, QString& anchor, QString& offset, QString& date);

// Whether the customer has an entry of the rule on date; false on any error.
bool RuleSchedulExists(ldb::Database& db, const QString& custNo, const QString& ruleNo, const QString& date);

// True when customer custNo is a target of targetSql; timing then becomes the rule's
// timing text (kind 0 "月曜、水曜", kind 1 "5日", else ""). False leaves timing alone.
bool GetRuleTimingText(ldb::Database& db, const QString& custNo, const QString& targetSql, std::int16_t kind,
                       const QString& weekdays, const QString& day, QString& timing);

// Days of month "01".."12" of year (Gregorian); 0 for any other month text.
std::int16_t GetMonthDays(const QString& year, const QString& month);

// The アクションNo of the action named name, added (light blue, the action counter's
// number) when there is none; 0 for an empty name without touching the database.
std::int16_t GetActionNo(const QString& name);

// Applies the rules reacting to an event to one customer. mode 0: fixed-condition rules
// whose 固定条件 names one of anchors ("," between names); 1: weekly and monthly rules;
// 2: both. applyAll false lets the user choose in the rule-choice dialog. Weekly and
// monthly rules are generated for this and next month, fixed-condition ones with
// sentNos. True when at least one rule was chosen and applied. Each rule is one
// ApplyRule: on an error the rules applied before it stay and the error passes on.
bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                       const QString& anchors, const QString& sentNos);

// The QColor of a colour text (system colours through the palette's roles, the
// application's palette when none is given); invalid for an empty or unreadable text.
QColor ColorOf(const QString& colorText, const QPalette* palette = nullptr);

} // namespace mSchedul
