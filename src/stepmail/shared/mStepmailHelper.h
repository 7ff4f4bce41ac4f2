#pragma once
// Shared step-mail procedures: registrations of customers to scenarios with one
// planned send per step (配信顧客リスト, 配信予定リスト), the send time of a step, the
// note of a delivery's start in the customer's schedule memo, removals, and the small
// status, count and keyed-grid helpers of the step-mail windows.
//
// Every operation works on the open main database its caller passes in and neither
// opens nor closes it (IsMailAccount alone opens the mail database for itself). The
// store number written into and compared with 分割番号 is the selected data set's
// number (0 for the base set). Dates are date-times; a date without a time is
// midnight; the zero date 1899/12/30 00:00 stands for "no date".
//
// Errors: a procedure that hands an error on writes a WARN line with its own name
// (the error's number, description and source) and raises the same error again.
// SaveRuleStepmailData and the two rule removals run in one ldb::Transaction (a
// savepoint when the caller has one open), so a registration is written with all its
// planned sends and its memo note, or not at all.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <cstdint>

class FlexGrid;
class HiddenGrid;
class ImageList;
class QTextEdit;
class VbTextArea;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb

namespace mStepmailHelper {

// 1899/12/30 00:00, the date callers pass when they have none.
QDateTime ZeroDate();
// The selected data set's number as 分割番号 (the base set is 0).
std::int32_t StoreNumber();

// ---- registration and planned sends

// The day of base (time 00:00) plus interval in the unit (0 days, 1 weeks, 2 calendar
// months, 3 calendar years; a month-end day falls back to the target month's last day),
// plus hour hours. Another unit raises VbError 5.
QDateTime GetStepSendDate(const QDateTime& base, std::int16_t interval, std::int16_t unit, std::int16_t hour);

// Registers the customer to every undeleted scenario of the store linked to the rule
// (ルールシナリオ) that CanSaveRuleStepmailData lets through. baseDate is the schedule
// entry's date (ZeroDate() when it has none); scheduleNo its スケジュールNo (0: none).
// False after a lock error (3050 reading, 3218 writing), which is logged; the later
// scenarios stay undone.
bool SaveRuleStepmailRequest(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo, std::int32_t scheduleNo,
                             const QDateTime& baseDate);

// True when an undeleted registration of the customer to the scenario in the store
// blocks a new one: every such registration must have finished (配信フラグ 2) and the
// scenario allow duplicates (重複登録) for the customer to be registered again.
// False (may register) also after a lock error (3050 / 3218), which is logged.
bool CanSaveRuleStepmailData(ldb::Database& db, std::int32_t custNo, std::int32_t scenarioId, bool duplicate);

// One registration by a schedule rule.
struct RuleRegistration {
    std::int32_t ruleNo = 0;
    std::int32_t custNo = 0;
    std::int32_t scheduleNo = 0;     // the schedule entry; below 1: the rule's latest entry
    std::int32_t scenarioId = 0;
    bool scenarioRunning = false;    // the scenario's 配信フラグ
    QString scenarioName;
    std::int32_t startTiming = 0;    // ルールシナリオ.開始時期: 0 the base date, else today
    QDateTime baseDate;              // ZeroDate() when the entry has no date
};

// SaveCustomer inside a transaction; true after the commit.
bool SaveRuleStepmailData(ldb::Database& db, const RuleRegistration& r);
// The 配信顧客リスト row, its planned sends and, when the delivery has a start date,
// the memo note. True when written.
bool SaveCustomer(ldb::Database& db, const RuleRegistration& r);
// One 配信予定リスト row per undeleted step of the scenario, in ステップNo order,
// シリアルNo 1..n, with cumulative send times when startDate is later than the zero
// date (Null otherwise). With a valid start, the out values get the last step's
// ステップNo, the first and the last send time; without steps they stay as they are.
bool SaveSchedule(ldb::Database& db, std::int32_t scenarioId, std::int32_t customerListId, const QDateTime& startDate,
                  std::int32_t& lastStepNo, QDateTime& firstSend, QDateTime& lastSend);
// The note line "ステップメール「name」の配信を開始（計 n回 first～last）".
QString ScheduleMemoNote(const QString& scenarioName, std::int32_t sendCount, const QDateTime& firstSend,
                         const QDateTime& lastSend);
// Writes the note into the memo of the customer's schedule entry of the rule (the
// entry scheduleNo, or the latest one when it is below 1): an earlier note of the same
// scenario (its name matched literally) is replaced in its line, another memo gets the
// note appended on a new line. True also when there is no such entry.
bool UpdateCustScheduleMemo(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo, std::int32_t scheduleNo,
                            const QString& scenarioName, std::int32_t sendCount, const QDateTime& firstSend,
                            const QDateTime& lastSend);
// The memo after noting: the text of UpdateCustScheduleMemo's rule.
QString NotedMemo(const QString& memo, const QString& scenarioName, const QString& note);

// ---- removal

struct Registration {
    std::int32_t customerListId = 0;  // 顧客リストID
    std::int32_t scenarioId = 0;      // シナリオID
};
// Removes the registrations of the rule in the store (custNo above 0: that customer's
// only) in one transaction. True after the commit.
bool DeleteRuleStepmailData(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo);
// Removes the registrations of one rule-scenario link in the store in one transaction.
bool DeleteRuleStepmailDataForSceanrio(ldb::Database& db, std::int32_t ruleNo, std::int32_t scenarioId);
// Deletes the planned sends of each registration; a registration with recorded sends
// stays with 削除フラグ True, another is deleted. An empty selection changes nothing.
bool DeleteCustomer(ldb::Database& db, const QList<Registration>& selection);

// ---- status and count helpers

// Loads the undeleted steps of the scenario (Q_ステップ, ステップNo order, with the
// Action column) into stepGrid and a hidden copy into templateGrid.
bool GetStepSchedule(ldb::Database& db, std::int32_t scenarioId, FlexGrid& stepGrid, FlexGrid& templateGrid);
// templateGrid becomes a hidden copy of stepGrid's rows, columns, cells and keys.
void CreateScheduleTemplate(const FlexGrid& stepGrid, FlexGrid& templateGrid);
// Sum over the step rows of 間隔 x the unit's days (1, 7, 31, 365) plus 1; 0 without rows.
std::int32_t GetShortestDeliveryDays(const FlexGrid& grid);
// The same over the live rows (Action below 4) of a work table; 0 without one.
std::int32_t GetShortestDeliveryDays(const HiddenGrid& steps);
// stepCount + " ステップ" + CR LF + "(最短 " + days + " 日間)".
QString GetStepSummaryText(ldb::Database& db, std::int32_t scenarioId, std::int32_t stepCount, FlexGrid& stepGrid,
                           FlexGrid& templateGrid);
// The largest 表示順 of the store's undeleted scenarios / documents plus 1 (1 when none).
std::int32_t GetNextScenarioOrder(ldb::Database& db);
std::int32_t GetNextDocumentOrder(ldb::Database& db);
// Status text, colour key and index of a registration row; see the table in the
// source. A running scenario with a flag outside -1..2 leaves the outputs unchanged.
void GetDeliveryStatus(bool scenarioRunning, std::int32_t deliveryFlag, bool removed, QString& text, QString& color,
                       std::int16_t& index);
// The status and alert pictures by key: GRAY, YELLOW, GREEN, BLUE, RED, QUESTION,
// SENDOK, SENDFOR, SENDALERT.
void LoadStatusPictures(ImageList& list);
// 0 通常, 1 成約済, 2 客止め, 3 商談中, else "".
QString GetCustKindName(std::int32_t kind);
// Whether the mail account exists in the store (opens the mail database; an error is
// logged and gives false).
bool IsMailAccount(std::int32_t accountNo);
// "n 人" + CR LF + "(配:d/ 停:s/ 終:f)" from Q_配信顧客数 of the scenario.
QString GetListCountString(ldb::Database& db, std::int32_t scenarioId);

// The texts of GetStepSummaryText and GetListCountString for a whole list of scenarios,
// read in one query each: the live steps (Q_ステップ) and the registration counts
// (Q_配信顧客数) of the scenarios that scenarioIds selects (a SELECT of シナリオID whose
// parameters are values). A scenario it did not select reads as one without steps and
// registrations.
class ScenarioSummaries {
public:
    ScenarioSummaries(ldb::Database& db, const QString& scenarioIds, const QVariantList& values);
    QString StepSummaryText(std::int32_t scenarioId, std::int32_t stepCount) const;
    QString ListCountString(std::int32_t scenarioId) const;

private:
    struct Counts {
        qint64 stopped = 0, delivering = 0, finished = 0;
    };
    QHash<std::int32_t, double> m_days;  // sum of the live steps' days
    QHash<std::int32_t, Counts> m_counts;
};

// ---- keyed grids (row 0 is the header row; columns are found by key)

// Makes the grid one column per field (key and centred header = the field name) plus
// one ("Action" with the option, every data row 0), and one row per record from the
// current position on. True when a record was loaded. The recordset is left at its end.
bool FillGridFromRecordset(FlexGrid& grid, ldb::Recordset& rs, bool action);
// The first row from startRow whose cell in col contains text (letter case ignored); -1.
std::int32_t FindGridRow(const FlexGrid& grid, const QString& text, std::int32_t startRow, std::int32_t col);
// The largest whole number (halves to even) of the keyed column's data cells and 0, plus 1.
std::int32_t GetNextColumnValue(const FlexGrid& grid, const QString& key);
// The row of the value in the keyed column (from row 1); 0 when none or no data row.
std::int32_t FindGridRowByValue(std::int32_t value, const FlexGrid& grid, const QString& key);
// The data rows whose cell in the keyed column is checked.
std::int32_t CountCheckedRows(const FlexGrid& grid, const QString& key);
// A left click without Shift, Ctrl or Alt on column col of the current data row, with
// one row selected at the most, ticks an unticked cell and unticks any other.
void ToggleClickedCheck(FlexGrid& grid, int col, int button, int shift);
// The whole numbers in numberCol of the data rows checked in checkCol, top down.
QList<std::int32_t> CheckedNumbers(const FlexGrid& grid, int checkCol, int numberCol);
// Moves the left and top edge of the box's formatting rectangle to the margins.
void SetTextBoxMargin(VbTextArea* box, int left, int top);
void SetTextBoxMargin(QTextEdit* box, int left, int top);

} // namespace mStepmailHelper
