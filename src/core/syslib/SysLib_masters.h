#pragma once
// Flag strings of specials (特選コード) and features (特色コード): 200 characters
// "0"/"1", character k (from 1) standing for the item numbered k-1.

#include <QString>

#include "platform/db/Database.h"

namespace SysLib {

// "特選コード Like '" + (k-1) "#" + "1*'": true when character k of 特選コード is "1".
QString MakeTokusenLike(int position);

// Names of the set items among the first n positions of the code, joined by the
// separator: features of featureKind when it is not -1, else specials of
// specialKind. An all-"0" code or one whose length is not 200 gives "". db is open.
QString GetTokusenNames(const QString& code, const QString& separator, int n, ldb::Database& db, int featureKind,
                        int specialKind);

} // namespace SysLib
