// The agent bulk edit's property references; see AgentReferences.h. Agent and property
// numbers reach SQL only bound.

#include "datamaint/AgentReferences.h"

#include <QString>

#include "agent/AgentRoles.h"

namespace {

// An empty memo becomes the entry; other text is followed by one blank and the entry.
QString appendMemo(const QString& memo, const QString& entry) {
    return memo.isEmpty() ? entry : memo + u' ' + entry;
}

} // namespace

namespace AgentReferences {

void ChangeRoles(ldb::Database& db, qint32 gyosyaNo, qint16 newKinds) {
    if (gyosyaNo == 0)
        return;
    AgentRoles::ChangeEach(db, gyosyaNo, 1 | 2 | 4, [&](const AgentRoles::RoleVisit& v, qint64 after[3], QString& memo) {
        for (int i = 0; i < 3; ++i) {
            const bool holds = (newKinds & AgentRoles::RoleBit(i)) != 0;
            if (holds && v.no[i] != 0 && v.no[i] != gyosyaNo)
                memo = appendMemo(memo, AgentRoles::DisplacedEntry(i, v));
            after[i] = holds ? gyosyaNo : (v.no[i] == gyosyaNo ? 0 : v.no[i]);
        }
    });
}

} // namespace AgentReferences
