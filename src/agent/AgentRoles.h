#pragma once
// An agent's roles (元付業者No, 客付業者No, オーナーNo of T_取扱物件 and T_不要物件) brought in
// line with a change of its kinds (業者種別 bits: 1 元付, 2 客付, 4 オーナー) by the agent
// register's save (the maintenance window's bulk edit has its own rules: datamaint/
// AgentReferences). Runs inside the caller's transaction.

#include <QtGlobal>

namespace ldb {
class Database;
}

namespace AgentRoles {

// Every property naming the agent in a role of oldKinds: a role of newKinds takes the
// agent (a displaced other agent gets a memo line "【 …変更：<name>(業者No=<n>)から変更
// <today> 】", in the order 元付, 客付, オーナー); a role no longer held is cleared where it
// names the agent. newKinds 0 or agent 0 changes nothing. Errors reach the caller.
void ChangeBukkenGyosya(ldb::Database& db, qint32 gyosyaNo, qint16 oldKinds, qint16 newKinds);

} // namespace AgentRoles
