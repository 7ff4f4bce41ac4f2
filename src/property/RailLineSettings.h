#pragma once
// What the environment settings window does with lines and stations (reached through
// the settings folder's IRailLines, answered in shell/mainmenu/FeatureLinks.cpp).

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/db/Database.h"
#include "platform/ini/PendingIniWrites.h"
#include "ui/grid/cItemStruct.h"

namespace RailLineSettings {

// The office's words for line and station ([Area] TrainNm / StationNm) the editor and
// the renumbering's notes use.
struct Words {
    QString train;
    QString station;
    static Words stored();   // as the settings file holds them now
};

// At its load: reads the masters into after and copies them into before.
void Load(ldb::Database& db, std::unique_ptr<cItemStruct>& after, std::unique_ptr<cItemStruct>& before);
// Inside its save transaction: when the user may edit and after holds changes,
// WriteTable and DataAdjust with the words; true when they ran. Settings-file writes
// are queued.
bool SaveInTransaction(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites,
                       const Words& words);
// The editor from the settings window's button: the words the window shows, the REINS
// type from ReinsArea, the right from MayEditRailLines; ShowDlg on after. Cancel (-1)
// leaves after as it was: what an earlier opening's OK handed back stays until the
// settings window saves or drops it. Returns ShowDlg's result.
int Edit(QWidget* parent, std::unique_ptr<cItemStruct>& after, const Words& words);
// The whole save on its own: one transaction over the main database, the settings
// files after the commit, then the line cache refreshed; true when the master was
// written. Errors reach the caller with the database and the files unchanged. A
// settings file that cannot be written after the commit sets filesWritten false.
bool Save(cItemStruct& before, cItemStruct& after, bool* filesWritten = nullptr);

} // namespace RailLineSettings
