#pragma once
// The data side of the delivery list window: the scenario row (Q_シナリオ + カウント),
// its live steps and the step template, the delivery rows with their customers
// (fgCustomerTbl) and the scenario's rule links (fgRelateTbl), all HiddenGrids with an
// Action column; the change test, the preparation and the save.
//
// A save (WriteStepmailData) is one ldb::Transaction around WriteScenario, the rule
// links, WriteCustomer and the planned sends of every changed delivery row; the
// question before it is the window's. A failed save puts the tables back as they were
// before it, so the next save writes what a first one would.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "stepmail/shared/HiddenGrid.h"

namespace ldb {
class Database;
}

class CustSetData {
public:
    std::int32_t scenarioId = 0;
    HiddenGrid fgScenarioTbl;
    HiddenGrid fgStepTbl;
    HiddenGrid fgStepTmpl;
    HiddenGrid fgCustomerTbl;
    HiddenGrid fgRelateTbl;
    // The window's running toggle and duplicate box, copied in by PrepareSaveData.
    bool running = false;
    bool duplicate = false;
    // Writes the rule links inside the save (the rule-link tab); none: nothing to write.
    std::function<bool(ldb::Database&)> writeRelate;

    // Loads the five tables (an error is logged and, unless 3050, shown); false then.
    bool ReadStepmailData(std::int32_t id);
    bool hasScenario() const { return fgScenarioTbl.rows() >= 1; }
    bool loadedRunning() const;
    bool loadedDuplicate() const;

    // True when a delivery row or a rule link is pending, or the running toggle or the
    // duplicate box differs from the loaded scenario.
    bool IsListChanged(bool runningNow, bool duplicateNow) const;
    void PrepareSaveData(bool runningNow, bool duplicateNow);
    // The save; true when committed. Errors: "保存失敗" and a WARN line.
    bool WriteStepmailData();

    bool WriteScenario(ldb::Database& db, std::int32_t id);
    bool WriteCustomer(ldb::Database& db);
    // Plans the steps of one delivery row from start (invalid: not running, no times);
    // the outputs are the last step number planned and the first and last send times.
    bool UpdateSchedule(ldb::Database& db, qint64 listId, const QDateTime& start, qint64& lastStep,
                        QDateTime& firstSend, QDateTime& lastSend);

    // ---- adding customers
    // Whether the duplicate rule forbids adding the customer (box = chkDuplicate).
    bool IsDuplicateCustomer(qint32 custNo, bool box) const;
    // Appends a new row for the customer read through db; false when it does not exist.
    bool AppendCustomerRow(ldb::Database& db, qint32 custNo);
    // The provisional key of a new row: the largest 顧客リストID plus 1.
    qint64 NextListId() const;
    // The row of a 顧客リストID; 0 when none.
    int FindCustomerRow(qint64 listId) const;
    // Whether the customer row can receive mail at a PC (pc) or mobile address.
    static bool Sendable(const HiddenGrid& g, int row, bool pc);

    // The lookup: distinct (氏名, 顧客コード, 顧客番号) of the data set's customers whose
    // column (氏名 or 顧客コード) contains text (the typed text is a bound value inside
    // the pattern, so typed wildcards keep their meaning), without the ones that have
    // neither name nor code. found: the query returned a record.
    static QList<QStringList> LookupCustomers(ldb::Database& db, bool byName, const QString& text, bool& found);
};
