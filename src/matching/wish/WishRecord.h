#pragma once
// A wish row of 顧客希望管理<n> as a cCustMatch. A Null column reads as "not set" (-1, or
// the empty text), the same as a column the register left unset: Nulls come from imports
// and bulk edits and are no condition the customer chose.

#include "matching/wish/cCustMatch.h"

namespace ldb {
class Recordset;
}

cCustMatch WishFromRecord(const ldb::Recordset& row);
