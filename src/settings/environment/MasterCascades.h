#pragma once
// After a save of the environment window has written a changed list of specials
// (特選), features (特色) or contact statuses (接客状況), every stored reference to the
// list is carried over to the new numbering inside the same transaction: the codes of
// property rows, wishes, customers and the deletion history, the code literals of
// saved searches, schedule rules and fixed keys (their settings files are queued and
// written after the commit), the list-page display items of the specials
// (駅別一覧表示マスタ, renumbered or deleted with their special), and notes in the memos
// of rows that had a removed entry chosen ("、特選削除：<names>", "【第<n>希望】特選削除：
// <names>"). Rows whose codes do not change are left as they are. Errors reach the caller, whose transaction undoes
// every row.

#include <QDateTime>

#include "platform/db/Database.h"

class cItemStruct;
class PendingIniWrites;

namespace MasterCascades {

struct Context {
    ldb::Database& db;
    int dataSets = 0;     // numbered customer-data sets besides the base set
    QDateTime now;        // written as 編集日
    PendingIniWrites& ini;
};

// before: the tree as loaded; after: the tree as the save wrote it.
void Tokusen(Context& c, cItemStruct& before, cItemStruct& after);
void Tokusyoku(Context& c, cItemStruct& before, cItemStruct& after);
void Jokyo(Context& c, cItemStruct& before, cItemStruct& after);

// The text of names joined by "、" without the first part that starts with each name
// of removed (names joined by "・").
QString removeNames(const QString& text, const QString& removed);

} // namespace MasterCascades
