#pragma once
// The read-only lists of the scenario windows: their columns and their one reading
// of the main database, with the windows' common failure report.

#include <QStringList>
#include <functional>

class FlexGrid;
class QWidget;
namespace ldb {
class Database;
}

namespace ScenarioLists {

// One column per key after the fixed column, the keys as captions, centred headings;
// no rows yet.
void SetupColumns(FlexGrid& g, const QStringList& keys);

// Appends an empty row and answers its index.
int AppendRow(FlexGrid& g);

// Runs read on the main database. A failure is logged (source "Form_Load") and, unless
// it is 3050, shown as "読み取り失敗" over window; the columns are fitted either way.
void ReadInto(QWidget* window, FlexGrid& g, const std::function<void(ldb::Database&)>& read);

} // namespace ScenarioLists
