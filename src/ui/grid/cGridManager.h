#pragma once
// Layout manager of the property lists: per layout group (one layout file per list,
// kind and user) the columns of the master column set and their visibility codes
// (1 shown, 0 hidden, -1 never available), seeded from the master defaults and
// merged with the user's layout file.
//
// This is the part the settings load needs (layout file names, the visibility of the
// columns, the check of stored sort columns); positions, alignments, widths and the
// grid presentation join it with the grid framework.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class cGridManager {
public:
    QString GridFileDirectory() const { return m_directory; }
    void setGridFileDirectory(const QString& folder) { m_directory = folder; }
    QString GridFileBase() const { return m_fileBase; }
    void setGridFileBase(const QString& base) { m_fileBase = base; }
    QString UniqueName() const { return m_uniqueName; }
    void setUniqueName(const QString& name) { m_uniqueName = name; }
    // The area setting WalkMode that the default codes depend on (0 unless set).
    int WalkMode() const { return m_walkMode; }
    void setWalkMode(int mode) { m_walkMode = mode; }
    QString LastBuildKey() const { return m_lastBuildKey; }

    // User name (or UniqueName) + stem of GridFileBase + symbol + kind (when >= 0) +
    // extension: "staff1" "B" 0 -> staff1SysGridB0.ini. Remembered as LastBuildKey.
    QString BuildKey(const QString& symbol, int kind, const QString& unique = {});

    // The master column set becomes the built-in list of property-list columns.
    void SetMasterColumnsForInner();
    // The built-in list as one comma-separated text.
    static QString SetInnerMasterColumns();
    // The master set joined by ","; empty when none was set.
    QString GetMasterColumns() const { return m_master.join(u','); }

    // Finds or creates the group `key`; when forced or new, seeds its columns from the
    // master defaults for the kind and merges the "-Valid" / "-ValidAll" sections of
    // the layout file (folder, else GridFileDirectory, + key).
    void Readfile(const QString& key, const QString& sectionBase, int kind, bool force, int userMode,
                  const QString& folder = {});

    // The sort columns that are columns of the group with a non-negative ValidAll, in
    // their order, as written; the list unchanged when it is empty or the group unknown.
    QString CheckFixSortParts(const QString& key, int kind, const QString& sortColumns) const;

    // The default visibility code of a field (kind 0..3, all-classes list or one class,
    // user mode, walkMode as [Area] WalkMode).
    static int DefaultCode(const QString& field, int kind, bool allClasses, bool userMode, int walkMode);

    // The codes of a group's column; false when the group or the column is unknown.
    bool columnCodes(const QString& key, const QString& column, int& valid, int& validAll) const;

private:
    struct Column {
        QString name;
        int Valid = 0;
        int ValidAll = 0;
    };
    using Group = QList<Column>;

    QString m_directory;
    QString m_fileBase;
    QString m_uniqueName;
    int m_walkMode = 0;
    QString m_lastBuildKey;
    QStringList m_master;
    QHash<QString, Group> m_groups;  // key in lower case
};
