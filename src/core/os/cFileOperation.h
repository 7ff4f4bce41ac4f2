#pragma once
// A file path or a pattern with the wildcards * and ?, and the two things the
// system does with it: find the first matching entry, touch the last-write time.

#include <QString>

class cFileOperation {
public:
    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }

    // The name (without folder) of the first entry, file or folder, that matches
    // filePath in the order the folder lists them; "" when none matches or the
    // folder does not exist. Letter case is ignored, as on the system's file shares.
    QString Find() const;

    // Sets the last-write time of the existing file to now; a missing or
    // unopenable file is left alone without a report.
    void TimeStumpChange() const;

    // The regular expression (not anchored) for a pattern in which only * and ?
    // are wildcards; every other character stands for itself.
    static QString wildcardRegex(const QString& pattern);

private:
    QString m_filePath;
};
