// fDBDel: the merges of a check list's ticks into a record's stored code and names, used
// by the bulk edits' add and remove modes.

#include "datamaint/fDBDel.h"

// Works position by position on a code of 200 or 2 characters; the stored code is padded with 0 or
// cut to fit. Stored 10 with added 01 gives 11; removing 01 from 11 gives 10.
QString fDBDel::MergeCheckCode(const QString& stored, const QString& added, bool add, bool longCode) {
    const int n = longCode ? 200 : 2;
    const QString s = stored.leftJustified(n, u'0', true);
    QString out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Positions past the end of the given code count as 0 and leave the stored ones unticked
        // or ticked as they were.
        const QChar c = i < added.size() ? added.at(i) : QChar(u'0');
        if (add)
            out += (c == u'1' || s.at(i) == u'1') ? u'1' : u'0';
        else
            out += c == u'1' ? QChar(u'0') : s.at(i);
    }
    return out;
}

// Stored names keep their order and new ones go behind: A、B with B、C gives A、B、C.
QString fDBDel::AddCheckNames(const QString& stored, const QString& added) {
    QString out = stored;
    if (added.isEmpty())
        return out;
    for (const QString& item : added.split(u'、')) {
        if (out.contains(item))
            continue;
        if (!out.isEmpty())
            out += u'、';
        out += item;
    }
    return out;
}

// Clears one match per given name, ignoring case.
QString fDBDel::RemoveCheckNames(const QString& stored, const QString& removed) {
    QStringList items = stored.split(u'、');
    for (const QString& name : removed.split(u'、')) {
        for (QString& item : items) {
            if (!item.isEmpty() && item.compare(name, Qt::CaseInsensitive) == 0) {
                item.clear();
                break;
            }
        }
    }
    // The cleared entries go last, so no doubled separators remain.
    items.removeAll(QString());
    return items.join(u'、');
}
