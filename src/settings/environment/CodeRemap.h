#pragma once
// Carrying stored position codes over to a renumbered master list. A code holds one
// character per list entry ("1" chosen, "0" not), 200 places; character i belongs to
// the i-th entry of the group in list order. Saved searches hold the codes as LIKE
// literals: "#" a free place, "*" the rest (property searches: one place per entry
// and a star; customer searches: 200 places), "1" turned into "0" for a NOT search.
//
// A CodeMap is made once per pair of groups (the group as loaded, the same group as
// the save left it: deleted entries gone, the rest in their new order); entries are
// the same when their keys are equal. A chosen entry keeps its mark at its new place,
// a removed entry's place drops out, a new entry's place reads "0".

#include <QList>
#include <QString>
#include <utility>

class cSubItems;
class PendingIniWrites;

class CodeMap {
public:
    static constexpr int kPlaces = 200;

    CodeMap(const cSubItems& before, const cSubItems& after);

    // The code for the new list (200 places, or with keepLength as many as the new list
    // has entries); removedNames gets the names of chosen removed entries joined by "・".
    QString remap(const QString& code, QString* removedNames = nullptr, bool keepLength = false) const;
    // A LIKE literal ("##1*", "0##*", 200 places of "#1") for the new list.
    QString remapLike(const QString& literal) const;
    // The SQL text with every literal of the field (特選コード, 特色コード, 接客状況コード)
    // after "LIKE" or "=" carried over; everything else stays as written.
    QString remapSql(const QString& sql, const QString& field) const;
    // Queues the carried-over code of key in section "Items" of the settings file
    // (native path); a missing file or key, or an empty value, queues nothing.
    void remapIni(const QString& path, const QString& key, PendingIniWrites& writes) const;

private:
    QList<int> m_sourceOf;  // per new position: the old position, or -1 for a new entry
    QList<std::pair<int, QString>> m_removed;  // old positions and names of removed entries
};
