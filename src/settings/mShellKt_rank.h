#pragma once
// Selection lists (ランクマスタ) in combos, and the evaluation items (評価条件マスタ)
// that follow master entries. The customer lists (1 to 5, 15, 18 to 20) live in the
// selected data set's ランクマスタ<n>, every other list in ランクマスタ; fills, the
// editor and ShowRankMaster all take the table from RankTableSuffix.

#include <QString>

#include "platform/db/Database.h"

class QComboBox;

namespace mShellKt {

// The table suffix of a list: the selected data set's number for lists 1-5, 15 and
// 18-20, else "".
QString RankTableSuffix(int list);

// Fills the combo with the list (empty first item), keeping its text. db may be unset.
// A failure shows "取得失敗"; the combo keeps what was added until then.
void FillRankCombo(QComboBox* combo, int list, ldb::Database& db);
// The statement FillRankCombo reads the list with.
QString RankListStatement(int list);
// Puts a refilled combo's text back: a list-only combo selects the first item of that
// text (none when missing), an editable one shows the text.
void RestoreComboText(QComboBox* combo, const QString& text);
// Opens the shared selection-list editor for the list with the title, then refills the combo.
void ShowRankMaster(int list, const QString& title, QComboBox* combo);
// Fills the combo with the names of every per-kind variant of the list (6/17/22,
// 7/23, 12/24), each once. Errors are shown ("取得失敗"). db may be unset.
void FillRankNameCombo(QComboBox* combo, int list, ldb::Database& db);

// Keeps 評価条件マスタ in step: mode 1 adds, 2 renames, 3 deletes the first item of
// type 1 with the category, kind and name. Errors reach the caller.
void EditEvaluationItem(int mode, long category, const QString& name, const QString& newName, int kind);

} // namespace mShellKt
