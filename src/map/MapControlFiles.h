#pragma once
// What the map-control check needs of the machine: the table of control files the map
// products need, the folders they go to, their version resources, the paths
// registered for their class identifiers and the registration itself. On this
// platform no map product brings control files, so the table is empty and nothing is
// ever copied or registered; tests put their own table in with setInstance.

#include <QList>
#include <QString>

class MapControlFiles {
public:
    struct Row {
        QString group;        // product code of the group ("PROATLASSV", "PROATLASW3")
        QString file;         // file name
        bool systemFolder;    // true: the system folder; false: the map common folder
        QString clsid;        // class identifier it is registered under ("" = not looked at)
        bool versioned;       // true: a newer source version replaces the installed copy
    };

    virtual ~MapControlFiles() = default;

    // The control files, in check order; none on this platform.
    virtual QList<Row> table() const { return {}; }
    // The program-files and system folders (system paths, no trailing separator).
    virtual QString programFilesFolder() const;
    virtual QString systemFolder() const;
    // The folder holding the program's own copies (AppFolder + "paocx\").
    virtual QString sourceFolder() const;
    // The file version of the file's version resource ("1.2.10.0"); "" when it carries none.
    virtual QString fileVersion(const QString& path) const;
    // The path registered for the class identifier: the default value of
    // HKEY_CLASSES_ROOT\CLSID\<id>\InprocServer32 in the installation's registry file.
    virtual QString registeredPath(const QString& clsid) const;
    // Registers a control file; false with the reason when it cannot be done.
    virtual bool registerFile(const QString& path, int& exitCode, QString& error) const;

    static const MapControlFiles& instance();
    // Replaces the instance (tests); nullptr restores the platform's. The caller keeps ownership.
    static void setInstance(const MapControlFiles* files);
};
