#pragma once
// An agent's roles (元付業者No, 客付業者No, オーナーNo of T_取扱物件 and T_不要物件) brought in
// line with a change of its kinds (業者種別 bits: 1 元付, 2 客付, 4 オーナー) by the agent
// register's save (the maintenance window's bulk edit has its own rules: datamaint/
// AgentReferences). Runs inside the caller's transaction.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ldb {
class Database;
}

namespace AgentRoles {

// One property naming the agent, as a role change reads it; roles in the order 元付
// (0), 客付 (1), オーナー (2).
struct RoleVisit {
    qint64 bukkenNo = 0;
    QString memo;
    qint64 no[3] = {};
    bool empty[3] = {};  // the stored number is Null (read as 0); written back Null when left
    QString name[3];
};
// The kind bit of a role (1, 2, 4).
qint16 RoleBit(int role);
// The memo entry of the agent the role names in v, displaced today:
// "【 …変更：<name>(業者No=<n>)から変更 <today> 】".
QString DisplacedEntry(int role, const RoleVisit& v);
// Every property of T_取扱物件, then of T_不要物件, that names the agent in a role whose
// bit is in roles: change gets its row and sets the three role numbers (the stored ones
// when left) and the memo, which are written back. Runs inside the caller's transaction.
using RoleChange = std::function<void(const RoleVisit& v, qint64 after[3], QString& memo)>;
void ChangeEach(ldb::Database& db, qint32 gyosyaNo, qint16 roles, const RoleChange& change);

// Every property naming the agent in a role of oldKinds: a role of newKinds takes the
// agent (a displaced other agent gets a memo line "【 …変更：<name>(業者No=<n>)から変更
// <today> 】", in the order 元付, 客付, オーナー); a role no longer held is cleared where it
// names the agent. newKinds 0 or agent 0 changes nothing. Errors reach the caller.
void ChangeBukkenGyosya(ldb::Database& db, qint32 gyosyaNo, qint16 oldKinds, qint16 newKinds);

} // namespace AgentRoles
