#pragma once
// Reading and writing the account tables: the account list of VPN管理者マスタ, the
// authority and store names of VPNマスタ and the administrator password of
// VPN共通定義マスタ. Passwords are kept in their stored form (StoredPassword).

#include <QString>
#include <memory>

#include "core/accounts/cAccountUsers.h"

namespace ldb { class Database; }
class cItemStruct;

namespace AccountTables {

// Every slot of the accounts: the highest slot of a valid account + 1 entries (the
// last one always free), keys "0", "1" ..., valid accounts filled in. Database errors
// reach the caller. Returns 0.
int ReadTable_Users(ldb::Database& db, std::unique_ptr<cAccountUsers>& users);
// Writes the entries with a pending Action and Flags true. Opens no transaction: the
// caller wraps it in one. Returns 0.
int WriteTable_Users(ldb::Database& db, const cAccountUsers& users);
// The authority names (group "1") and the store names (group "2"). Returns 0.
int ReadTable_Defines(ldb::Database& db, std::unique_ptr<cItemStruct>& items);

// Resets an entry to a free slot (Number, Key, Index and Order stay).
void InitialUserData(cAccountUser& user);
int GetValidUserCount(const cAccountUsers& users);
int GetAdministratorUserCount(const cAccountUsers& users);
bool IsAdministratorUser(const cAccountUsers& users, const QString& loginName);

// The stored administrator password ("" when none).
QString GetAdminPassword();
// Stores the hashed form of a new administrator password (adding the row VPNID 1 when
// it is missing). false on success; on failure an error box and true.
bool SetAdminPassword(const QString& password);

// Replaces the stored password of the account in slot licenseNo by the hashed form
// of password (after a clear-text password of an older installation matched).
void StorePasswordHashed(ldb::Database& db, int licenseNo, const QString& password);

// The access flags of a new or cleared account: every set open.
QString NewAccessFlags();

// The start-up step with no account yet: the account editor creates the first account
// (slot 1, administrator, login name fixed to the operating-system user), written in
// one transaction. 0 when created, -1 when cancelled or on an error (shown under
// "ユーザーログイン").
int CreateFirstAccount();

} // namespace AccountTables
