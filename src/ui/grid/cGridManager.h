#pragma once
// Layout manager of the property lists. It holds one layout group per layout file
// (system\<user>SysGrid<symbol><kind>.ini, CP932, one per user, list and property
// kind), builds the groups' columns from the master column set with the default
// visibility codes of the kind and list mode, merges the user's layout file into them,
// writes them back section by section, and answers the field lists a list's query
// fetches and the captions of its columns.
//
// Safety: every column of a group comes from the master column set (the built-in
// field list or the fields of a table), never from a file; a key read from a layout
// file or a sort setting only selects among those columns, and CheckFixSortParts
// keeps only names that are master columns of the group. So the field lists and sort
// lists handed to a query hold field names of the master set only.
//
// The settings the defaults and captions depend on ([Area] WalkMode, TrainNm,
// StationNm and the property free-item captions) are set by the owner.
// Each read, save and reset writes its milliseconds as a debug line through GridLog.
//
// On the list's grid (cGridManager_grid.cpp), after the query has filled it:
// GridRefresh lays the grid out from a group (order, widths, alignments, frozen
// columns, row heights), GridMaskCol sets the per-kind captions, hidden columns, money
// formats, code lists and row colour; the Grid... members the list window calls from
// the grid's after-events copy the user's changes back into the group (the window then
// saves them with SaveFile); StoreCursorPos / RestoreCursorPos keep the scroll position
// and the selected property across a reload.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/grid/cGridGroups.h"

namespace ldb {
class Recordset;
}
class FlexGrid;

class cGridManager {
public:
    // The layout groups read so far; created empty on first access.
    cGridGroups& Groups() {
        if (!m_groups)
            m_groups = std::make_shared<cGridGroups>();
        return *m_groups;
    }
    void setGroups(std::shared_ptr<cGridGroups> groups) { m_groups = std::move(groups); }

    // Base name of the layout files ("SysGrid.ini").
    QString GridFileBase() const { return m_fileBase; }
    void setGridFileBase(const QString& base) { m_fileBase = base; }
    // Default folder of the layout files (AppFolder + "system\").
    QString GridFileDirectory() const { return m_directory; }
    void setGridFileDirectory(const QString& folder) { m_directory = folder; }
    // File-name prefix: the user name.
    QString UniqueName() const { return m_uniqueName; }
    void setUniqueName(const QString& name) { m_uniqueName = name; }
    QString LastBuildKey() const { return m_lastBuildKey; }

    // [Area] WalkMode: 1 hides the bus, walking and distance columns by default.
    int WalkMode() const { return m_walkMode; }
    void setWalkMode(int mode) { m_walkMode = mode; }
    // The captions of the line and station columns ([Area] TrainNm, StationNm) and of
    // the three property free items ([RankName] BukkenFree1Name .. BukkenFree3Name).
    void setCaptions(const QString& trainNm, const QString& stationNm, const QString& free1, const QString& free2,
                     const QString& free3);

    // User name (or UniqueName) + stem of GridFileBase + symbol + kind (when >= 0) +
    // extension: "staff01" "B" 0 -> staff01SysGridB0.ini, "GB" -1 -> staff01SysGridGB.ini.
    // Remembered as LastBuildKey.
    QString BuildKey(const QString& symbol, int kind, const QString& unique = {});

    // cGridColumns::GetColumns of the group; empty when there is no such group.
    QString GetColumns(const QString& key, bool allClasses, bool includeHidden) const;
    QString GetValidColumns(const QString& key, bool allClasses) const { return GetColumns(key, allClasses, false); }
    // Marks as Hidden the columns named in the sort list, then the extra list, whose code
    // for the mode is 0 (all other marks cleared first). Nothing changes when the sort
    // list is empty or the group unknown.
    void IncludeHiddenSortColumns(const QString& key, bool allClasses, const QString& sortColumns,
                                  const QString& extraColumns = {});
    // The non-empty names of the sort list, as written, that are master columns of the
    // group with a non-negative ValidAll; empty when the group is unknown.
    QString CheckFixSortParts(const QString& key, int kind, const QString& sortColumns) const;

    // Finds or creates the group; when forced or new: seeds its columns from the master
    // defaults for the kind (kind >= 0) and the user mode, then merges the layout file
    // (folder, else GridFileDirectory, + key) into it. Always re-sorts the group by Order.
    void Readfile(const QString& key, const QString& sectionBase, int kind, bool force, bool userMode,
                  const QString& folder = {});
    // Writes the group's FrozenCol, RowHeight and ClassSync, and with each flag the
    // whole visibility ("-Valid", "-ValidAll"), "-Order", "-Align" or "-Width" section,
    // each section in one write. Nothing when the group is unknown. False when a write
    // failed.
    bool SaveFile(const QString& key, const QString& sectionBase, int kind, const QString& folder, bool valid,
                  bool order, bool align, bool width);
    // Rebuilds an existing group from the master defaults (keeping its ClassSync) and,
    // unless doNotSave, saves all of it to the default folder.
    void ResetFile(const QString& key, const QString& sectionBase, int kind, bool userMode, bool doNotSave);

    // The master column set: the fields of a recordset, of a comma-separated list (a
    // name given twice throws VbError 457; empty names are skipped), or the built-in list.
    void SetMasterColumnsForRecordset(const ldb::Recordset& rs);
    void SetMasterColumnsForString(const QString& columns);
    void SetMasterColumnsForInner();
    // The built-in list of the 171 property-list fields, comma-separated.
    static QString SetInnerMasterColumns();
    // The master set joined by ","; empty when none was set.
    QString GetMasterColumns() const { return m_master.join(u','); }

    // "name=code" for every master column, in master order, with its default visibility
    // code for the kind, list mode and user mode; empty without a master set.
    QStringList GetMasterColumnsBySyubetu(int kind, bool allClasses, bool userMode) const;
    // The code after the user-mode rule (office-internal fields -1; 物件名, 物件名フリガナ,
    // 号室 and 住所2 at most 0).
    static int GetUserModeValid(const QString& field, int code);
    // Whether the name is in the master set (without regard to case).
    bool IsMasterColumn(const QString& name) const;
    // The caption of a column for the property kind.
    QString GridRenameCol(const QString& field, int kind) const;
    // The name under which a column is offered for picking or named in a message: its
    // caption, or its field name where the office left the word empty (an empty entry
    // could be picked but names nothing).
    QString OfferedCaption(const QString& field, int kind) const;

    // ---- the list's grid. Every member that takes a group key does nothing when there
    // is no group under that key (without regard to case).

    // Lays the grid out from the group: row heights (minimum 255, the group's height,
    // the header row at the minimum); with full also the header column's width (300
    // twips unless keepHeaderWidth), the frozen columns (only when below Cols) and the
    // group's columns from position 1 on in list order with their widths and
    // alignments. Group columns the grid lacks take no position.
    void GridRefresh(const QString& key, FlexGrid& grid, bool allClasses, bool full, bool keepHeaderWidth);
    // After the user resized a row (col -1) or a column (row -1): GridResizeRow, then
    // GridResizeCols; writes the "cGridManager.GridResize:" timing line.
    void GridResize(const QString& key, FlexGrid& grid, int row, int col);
    // For a row of 0 or more: the group's RowHeight becomes that row's height and every
    // data row gets it.
    void GridResizeRow(const QString& key, FlexGrid& grid, int row);
    // Every grid column whose key is a group column gives the group its width.
    void GridResizeCols(const QString& key, FlexGrid& grid);
    void GridResizeCol(const QString& key, FlexGrid& grid, int col);
    // The group's FrozenCol becomes the grid's FrozenCols minus the offset.
    void GridFrozenCol(const QString& key, FlexGrid& grid, int offset);
    // Sets the column's header and cell alignment and the group column's Align.
    void GridColAlign(const QString& key, FlexGrid& grid, int col, int alignment);
    // After the user dragged a column to the position: the group's column goes before
    // the column now at the next position (position 1, or before), else after the one
    // at the previous position; when that neighbour does not exist the other one is
    // taken, and with neither the group stays as it is.
    void GridMoveCol(const QString& key, FlexGrid& grid, int position, bool before);
    // Per-kind captions, the group's hidden columns, "Currency" for the money columns,
    // with codedValues the code lists of 種別, 物件分類 and 公開オプション, and the
    // alternate row colour of the kind (0 to 3; another kind keeps the colour).
    void GridMaskCol(const QString& key, FlexGrid& grid, int kind, bool allClasses, bool codedValues);
    // Remembers left column, top row, row and property number (mode 0: the number in
    // the key column of the current row, kept when the list is empty or lacks the
    // column; mode 1: row 1 at the top and the given number; other modes the current
    // row and the given number). Nothing for an empty key column name.
    void StoreCursorPos(const FlexGrid& grid, const QString& keyColumn, qint32 number, int mode);
    // Scrolls back and selects: mode 0 the remembered row (the last row when beyond);
    // other modes the row holding the remembered number (in mode 1 scrolled to the
    // top), or row 1 when no number was remembered; a number no longer listed leaves
    // the selection as it is.
    void RestoreCursorPos(FlexGrid& grid, const QString& keyColumn, int mode);
    // The cursor memory: left column, top row, row, property number (0 at creation).
    qint32 CursorLeftCol() const { return m_cursor[0]; }
    qint32 CursorTopRow() const { return m_cursor[1]; }
    qint32 CursorRow() const { return m_cursor[2]; }
    qint32 CursorNumber() const { return m_cursor[3]; }

private:
    enum Attribute { attValid = 0, attValidAll = 1, attOrder = 2, attAlign = 3, attWidth = 4 };
    void SetColumnValues(cGridGroup& group, Attribute attribute, const QStringList& values);
    QStringList GetColumnValues(cGridGroup& group, Attribute attribute) const;
    void buildMasterColumns(cGridGroup& group, int kind, bool userMode);
    QString filePath(const QString& folder, const QString& key) const;
    void setMaster(const QStringList& names);

    std::shared_ptr<cGridGroups> m_groups;
    QString m_directory;
    QString m_fileBase;
    QString m_uniqueName;
    QString m_lastBuildKey;
    int m_walkMode = 0;
    QString m_trainNm;
    QString m_stationNm;
    QString m_free[3];
    QStringList m_master;
    QHash<QString, int> m_masterIndex; // case-folded name -> position
    qint32 m_cursor[4] = {0, 0, 0, 0};
};
