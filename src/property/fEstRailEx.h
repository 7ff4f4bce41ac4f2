#pragma once
// The railway line and station master (沿線マスタ, 駅名マスタ) as an item tree, and the
// table access of its editor: reading the masters into a tree, telling whether a tree
// holds pending changes, storing them, and bringing every stored reference to a line
// or a station into line with the saved master (DataAdjust, fEstRailEx_adjust.cpp).
//
// The tree: one cGroupItem per line (Name 沿線名, Number 沿線番号, Value レインズ沿線番号,
// Tag 表示名, Order 表示順位), one cSubItem per station of the line (駅名, 駅番号,
// レインズ駅番号, 表示名, 表示順位). Action: 1 changed, 2 added, 4 deleted. The lines'
// BaseNumber is 沿線オートNo - 1 (the last line number given out), each line's stations'
// BaseNumber its オートNo - 1.
//
// Numbers are the stable identity of lines and stations: a stored item keeps its number
// and a number is never given twice. WriteTable numbers only the added items, above the
// counter and above every stored number (a counter found behind the stored numbers is
// raised first). Display orders run 0, 1, 2 ... after every save.

#include <QString>

#include <memory>

#include "platform/db/Database.h"
#include "platform/ini/PendingIniWrites.h"

class cItemStruct;

class fEstRailEx {
public:
    fEstRailEx();

    // The office's word for a line / a station: an empty text keeps the current word, a
    // text not ending in "名" gets it appended.
    QString TrainName() const { return m_trainName; }
    void setTrainName(const QString& name);
    QString StationName() const { return m_stationName; }
    void setStationName(const QString& name);
    // The REINS area code, held as text.
    QString ReinsType() const { return m_reinsType; }
    void setReinsType(long area) { m_reinsType = QString::number(area); }
    // Whether the user may change lines and stations (MayEditRailLines at creation).
    bool Authority() const { return m_authority; }
    void setAuthority(bool v) { m_authority = v; }

    // -1 when any line or station has an Action above 0, else 0.
    static int DataModify(cItemStruct& tree);
    // Fills the empty tree from the masters; always 0. Fails (DbError/VbError) when a
    // table cannot be read or 表示順位 / オートNo of a row is Null.
    static int ReadTable(ldb::Database& db, cItemStruct& tree);
    // Stores the pending changes of the tree; always 0. Runs inside the caller's
    // transaction. Leaves the tree without deleted items, with the final numbers and
    // orders, and with its Action bits for DataAdjust.
    static int WriteTable(ldb::Database& db, cItemStruct& tree);
    // Rewrites every stored line and station reference from the before tree (as read)
    // to the after tree (as WriteTable left it), inside the caller's transaction. The
    // settings-file keys it changes are queued in iniWrites for after the commit.
    static void DataAdjust(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites);

private:
    QString m_trainName = QStringLiteral("沿線名");
    QString m_stationName = QStringLiteral("駅名");
    QString m_reinsType = QStringLiteral("0");
    bool m_authority = false;
};

// The right to change lines and stations: form access and not property-only.
bool MayEditRailLines();

// What the environment settings window does with lines and stations.
namespace RailLineSettings {

// At its load: reads the masters into after and copies them into before.
void Load(ldb::Database& db, std::unique_ptr<cItemStruct>& after, std::unique_ptr<cItemStruct>& before);
// Inside its save transaction: when the user may edit and after holds changes,
// WriteTable and DataAdjust; true when they ran. Settings-file writes are queued.
bool SaveInTransaction(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites);
// The whole save on its own: one transaction over the main database, the settings
// files after the commit, then the line cache refreshed; true when the master was
// written. Errors reach the caller with the database and the files unchanged. A
// settings file that cannot be written after the commit sets filesWritten false.
bool Save(cItemStruct& before, cItemStruct& after, bool* filesWritten = nullptr);

} // namespace RailLineSettings
