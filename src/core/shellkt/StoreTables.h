#pragma once
// Names of the per-store tables of the selected customer data set: the base name
// followed by the set's number (empty for the base set). The selection is the
// store context's.

#include <QString>
#include <optional>

namespace StoreTables {

// The selected data set's number ("" for the base set, else "1", "2" ...).
QString SelectNumber();
// Selects a data set (the store context's selection; only "" or up to three digits).
void setSelectNumber(const QString& number);

// base + SelectNumber(): 顧客マスタ -> 顧客マスタ2 with set 2 selected.
inline QString name(const QString& base) { return base + SelectNumber(); }

// A data set named by a caller that shows another set than the selected one (the
// customer viewer); none means the selected set.
using DataSet = std::optional<QString>;
inline QString suffix(const DataSet& set) { return set ? *set : SelectNumber(); }
inline QString name(const QString& base, const DataSet& set) { return base + suffix(set); }

} // namespace StoreTables
