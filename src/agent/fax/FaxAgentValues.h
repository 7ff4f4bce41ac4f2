#pragma once
// The texts of the FAX sheet cells of agent and owner sheets and of the agent export
// (GetDataBaseValue): one pattern item of one property row, with the office's own
// presentation of numbers, rents and zero amounts. A second reader beside SetFaxValue
// (fax/FaxItemValues.h) on purpose: the two sheets word the same columns differently.
//
// Every column a rule reads must be in the row: a missing one (a unit column the query
// did not select) raises AppError to the caller; a Null column reads as empty or 0.

#include <QString>
#include <QStringList>

#include "agent/fax/FaxItemValues.h"

namespace FaxValues {

// The cell text of item col of the pattern's keys; office switches on the office's
// property-number affix and rent texts. An index outside the keys raises AppError.
QString GetDataBaseValue(const FaxRecord& record, const QStringList& splitItem, int col, bool office,
                         const QString& lineFeed);
// 0 通常, 1 商談中, 2 成約済, 3 部屋止, any other number its decimal text.
QString GetBunruiName(int bunrui);

} // namespace FaxValues
