#pragma once
// The duplicate rules without window: which fields a rule may name for each import
// source and record kind, the names the editor shows for stored names and back, the
// list a save stores, and the texts and comparisons of the comparison grids.
//
// Rules are rows of 重複処理マスタ (モード = source, 種別 = property kind 0-2, 5 customers,
// 6 agents); an import rule's 重複項目 is the field names joined by ",".

#include <QString>
#include <QStringList>

namespace RepeatRules {

// Import sources (モード).
constexpr int kReins = 0, kCsv = 1, kPlacement = 4;
// Record kinds (AppearMode).
constexpr int kProperty = 1, kCustomer = 2, kAgent = 3;

// The office's words the editor shows instead of stored names.
struct Captions {
    QString trainNm;   // [Area] TrainNm, shown for 沿線
    QString stationNm; // [Area] StationNm, shown for 駅名
    int reinsArea = 0;
    int walkMode = 0;  // 1: bus and walking times are not shown
    int bCodeMode = 0; // 1: the property code is in use
    QString bukkenFree[3];
    QString custFree[3];
    // From the settings record.
    static Captions fromSettings();
};

// The fields offered for a REINS rule: the read-row grid's keys filtered by source kind
// and property kind (0 居住用, 1 事業用).
QStringList reinsFields(const QStringList& keys, int kindIndex, const Captions& c);
// The fields offered for a placement rule: the property table's and fee columns
// filtered by property kind (0-2).
QStringList placementFields(const QStringList& columns, int kindIndex, const Captions& c);
// The fields offered for a CSV rule of a record kind: the columns of the kind's table.
QStringList csvFields(const QStringList& columns, int appearMode, const Captions& c);

// A stored name as the editor shows it.
QString shownName(const QString& stored, int mode, int appearMode, const Captions& c);
// A shown name as a save stores it.
QString storedName(const QString& shown, int appearMode, const Captions& c);

// The list a save stores for the texts of the shown boxes: repeats dropped (the first
// stays), names stored (an empty text too: it is 沿線 or 駅名 under an empty caption),
// empty names left out, joined by ",".
struct SavedList {
    QString text;
    bool dropped = false;
};
SavedList savedList(const QStringList& boxes, int appearMode, const Captions& c);

// The in-memory copies of the CSV import's rules (filled by the CSV import window when
// it opens, replaced by a save in the editor): slots 0-4 property kinds, 5 customers,
// 6 agents.
QString& csvRuleSlot(int slot);

// The numbers of a comma list of record numbers; an element that is no record number
// (one to nine digits) is left out.
QStringList recordNumbers(const QString& list);

// The stored grid's texts: 賃料 and like amounts ("¥150,000", the yen sign the pattern's
// backslash stands for; empty when not above 0) and
// the floor text (3／10, B2／--, --／5; empty when both are 0).
QString moneyText(double amount);
QString floorText(const QString& floor, const QString& storeys);

// Whether an incoming value agrees with a stored one under the row key: blanks around
// removed, 住所 compared as it stands, every other key after narrowing; an empty incoming
// value never agrees.
bool agrees(const QString& key, const QString& incoming, const QString& stored);
// The stored grid's key of an incoming row's key (業者名 -> 元付業者名, 業者Tel -> 元付業者Tel
// for properties) and back.
QString storedKey(const QString& incomingKey, int appearMode);
QString incomingKey(const QString& storedKey, int appearMode);

} // namespace RepeatRules
