#pragma once
// A wish row of 顧客希望管理<n> as a cCustMatch. A Null column reads as "not set" (-1, or
// the empty text), the same as a column the register left unset: Nulls come from imports
// and bulk edits and are no condition the customer chose.

#include <array>

#include "matching/wish/cCustMatch.h"

namespace ldb {
class Recordset;
}

cCustMatch WishFromRecord(const ldb::Recordset& row);

// The wish columns of one open recordset, looked up once by name; reading many rows
// through it costs no name look-up per field. A column the recordset lacks is an error
// on construction, as a missing field is for WishFromRecord.
class WishColumns {
public:
    explicit WishColumns(const ldb::Recordset& rs);
    cCustMatch read(const ldb::Recordset& row) const;
    // read() in two halves into a wish kept between rows: the kind, the numbers, the
    // floor and the bus text (everything WishNumbersAllow looks at), then the other texts.
    // Both together set every stored member.
    void readNumbers(const ldb::Recordset& row, cCustMatch& w) const;
    void readTexts(const ldb::Recordset& row, cCustMatch& w) const;

private:
    std::array<int, 36> m_at{};
    std::array<int, 17> m_numbers{};  // the plain number columns, read in one call
};
