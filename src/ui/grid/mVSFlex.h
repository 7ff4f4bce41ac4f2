#pragma once
// Per-user column layouts of list grids: system\<user>SysCol<letter>.ini.
// [section]: caption of each column (from 1) = its index, "RowHeight", "FrozenCol";
// [section + "Width"]: caption = width in twips.

#include <QString>

class FlexGrid;

namespace mVSFlex {

// The layout file of a letter: AppFolder + system\<user>SysCol<letter>.ini.
QString ColumnLayoutFile(const QString& letter);

// Writes the grid's layout; FrozenCol is one less with the selection flag.
void SaveColumnLayout(const QString& section, const FlexGrid& grid, const QString& letter, bool selection);
// The same file for a grid bound to a data source (RowHeight only with more than one row).
void SaveGridLayout(const QString& section, const FlexGrid& grid, const QString& letter, bool selection);

} // namespace mVSFlex
