#pragma once
// Layout codes: a code is (rooms - 1) * 100 + the number of a B_間取マスタ entry
// (K, DK, LDK ...). Reads the entries from the database it is pointed at.

#include <QList>
#include <QString>

class cRoomConverter {
public:
    QString DatabasePath() const { return m_path; }
    void setDatabasePath(const QString& path) { m_path = path; }
    void setDatabasePassword(const QString& password) { m_password = password; }

    // Loads B_間取マスタ in 表示順: name = 間取 upper-cased and trimmed, number = 間取番号.
    void ReadMadori();
    // For a code of 0 or more: rooms = code / 100 + 1, name = the entry code mod 100
    // (unchanged when there is none). A negative code changes nothing.
    void SplitMadoriCode(int code, int& rooms, QString& name) const;

private:
    struct Entry { QString name; int number; };
    QString m_path, m_password;
    QList<Entry> m_entries;
};
