#pragma once
// The origin office of a placement file as a listing agent, and the origin records
// (客付ダウンロードマスタ) that recognise an imported property at the next import. Every
// operation works on the caller's open main database (never opening or closing it),
// binds its values, and on a database error writes a WARN line named after itself and
// raises the error again: the caller's transaction decides what is undone.
//
// The data number of a row is "<origin agent>-<origin number>" (for example 12-1024):
// the origin office's 業者No here and the property's number in the origin office.

#include <QString>

#include "agent/cGetGyosya.h"
#include "platform/db/Database.h"

namespace PlacementOrigins {

using Office = cGetGyosya::Office;

// "12-1024".
QString dataNumber(qint32 agentNo, qint32 originNo);

// The origin office's 業者No through the agent finder (cGetGyosya::GetOriginAgent): with
// lookupOnly a stored listing agent or 0, nothing written; otherwise found and refreshed,
// or added. Called with lookupOnly false inside the run's transaction.
qint32 GetAgentNo(ldb::Database& db, const Office& office, bool lookupOnly);

// True when both numbers are above 0 and a property of T_取扱物件 or T_不要物件 whose
// 元付業者No is agentNo carries the data number in its origin record.
bool FindKeltoNo(ldb::Database& db, qint32 agentNo, qint32 originNo);

// Writes the origin record of propertyNo (inside the row's transaction): a new one with
// the data number, 登録日 today and an empty 更新日; an existing one gets today in both
// dates and keeps its keltoNo. Nothing when agentNo or originNo is 0 or less. True.
bool SetKeltoNo(ldb::Database& db, qint32 propertyNo, qint32 agentNo, qint32 originNo);

// "【元付け業者変更：<業者名>(業者No=<n>)から変更 yyyy/mm/dd 】" for a stored agent, else "".
QString ReadGyosya(ldb::Database& db, qint32 agentNo);

} // namespace PlacementOrigins
