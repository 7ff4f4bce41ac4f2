#pragma once
// The deletion of one agent, shared by the agent register and the maintenance window's
// bulk delete. The database part runs inside the caller's transaction; the documents
// folder goes after the caller's commit.

#include <QString>
#include <QtGlobal>

namespace ldb {
class Database;
}

namespace AgentDeletion {

// Every property (T_取扱物件, T_不要物件) naming the agent as 元付業者No, 客付業者No or
// オーナーNo: that field becomes 0 and the property's 客付ダウンロードマスタ rows go.
// Errors reach the caller.
void ClearReferences(ldb::Database& db, qint64 gyosyaNo);

// ClearReferences, the agent's account rows and its 業者マスタ row. False (nothing
// changed) when the agent has no row. Errors reach the caller.
bool DeleteRecord(ldb::Database& db, qint64 gyosyaNo);

// Removes <appFolder>Agent/<gyosyaNo> with its contents. A symbolic link standing for the
// folder is removed without touching what it points at; links inside are removed, never
// followed. A number of 0 or less does nothing. Raises VbError 75 when removal fails.
void DeleteFolder(const QString& appFolder, qint64 gyosyaNo);

} // namespace AgentDeletion
