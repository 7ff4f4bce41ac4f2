#pragma once
// The maintenance window's agent bulk edit on the stored properties: every property of
// T_取扱物件 and T_不要物件 that names the agent as 元付業者No, 客付業者No or オーナーNo is
// brought in line with the agent's new kinds (業者種別 bits: 1 元付, 2 客付, 4 オーナー).
// The bulk delete clears the same references through AgentDeletion.

#include <QtGlobal>

namespace ldb {
class Database;
}

namespace AgentReferences {

// For each role in the order 元付, 客付, オーナー: a role of newKinds takes the agent, and
// another agent displaced from it gets the memo entry "【 …変更：<name>(業者No=<n>)から変更
// <today> 】" (after one half-width space, or as the whole memo when it is empty); a
// role not in newKinds is cleared where it names the agent. Runs inside the caller's
// transaction; errors reach the caller. Agent 0 changes nothing.
void ChangeRoles(ldb::Database& db, qint32 gyosyaNo, qint16 newKinds);

} // namespace AgentReferences
