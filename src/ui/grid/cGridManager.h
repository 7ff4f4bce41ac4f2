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

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/grid/cGridGroups.h"

namespace ldb {
class Recordset;
}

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
};
