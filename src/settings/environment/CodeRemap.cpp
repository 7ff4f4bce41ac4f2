/*
 * Translates position codes from an old list order to a new one. The constructor works out once
 * where each new place comes from and which old entries are gone; remap applies that to a plain
 * code. The other methods build on remap: remapLike converts a search literal to a plain code and
 * back, remapSql does so for each literal found in a statement, and remapIni queues a converted
 * setting.
 */
#include "settings/environment/CodeRemap.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/ini/IniFile.h"
#include "platform/ini/PendingIniWrites.h"
#include "ui/grid/cSubItems.h"

// With A, B, C before and C, A, D after, m_sourceOf becomes 2, 0, -1 and m_removed holds place 1
// with the name B.
CodeMap::CodeMap(const cSubItems& before, const cSubItems& after) {
    QHash<QString, int> oldPlace;
    QList<QString> oldNames;
    int i = 0;
    for (const auto& e : before) {
        oldPlace.insert(e->Key().trimmed(), i++);
        oldNames << e->Name();
    }
    QList<bool> kept(oldNames.size(), false);
    for (const auto& e : after) {
        const int from = oldPlace.value(e->Key().trimmed(), -1);
        if (from >= 0)
            kept[from] = true;
        m_sourceOf << from;
    }
    for (int p = 0; p < oldNames.size(); ++p)
        if (!kept[p])
            m_removed.append({p, oldNames[p]});
}

QString CodeMap::remap(const QString& code, QString* removedNames, bool keepLength) const {
    // A place beyond the end of a short code, or the -1 of a new entry, counts as not chosen.
    auto chosen = [&code](int place) { return place >= 0 && place < kPlaces && place < code.size() && code[place] == u'1'; };
    if (removedNames) {
        removedNames->clear();
        for (const auto& [place, name] : m_removed) {
            if (!chosen(place))
                continue;
            if (!removedNames->isEmpty())
                *removedNames += QStringLiteral("・");
            *removedNames += name;
        }
    }
    QString out;
    out.reserve(kPlaces);
    // With the sources 2, 0, -1 the code "110" gives "010", and B is reported as removed.
    for (int j = 0; j < m_sourceOf.size() && j < kPlaces; ++j)
        out += chosen(m_sourceOf[j]) ? u'1' : u'0';
    if (!keepLength)
        out = out.leftJustified(kPlaces, u'0', true);
    return out;
}

QString CodeMap::remapLike(const QString& literal) const {
    const bool star = literal.contains(u'*');
    const bool notForm = literal.contains(u'0');
    QString mask = literal;
    mask.remove(u'*');
    // The order matters: "0" must become "1" before "#" becomes "0", or the free places would turn
    // into chosen ones. "0##*" gives the mask "100"; the way back below is ordered for the same
    // reason.
    mask.replace(u'0', u'1');
    mask.replace(u'#', u'0');
    QString out = remap(mask, nullptr, star);
    out.replace(u'0', u'#');
    if (notForm)
        out.replace(u'1', u'0');
    if (star)
        out += u'*';
    return out;
}

QString CodeMap::remapSql(const QString& sql, const QString& field) const {
    const QRegularExpression match(QRegularExpression::escape(field) + QStringLiteral("\\s?[LIKE|=]+\\s?'+[01#*]+'+"),
                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression literalOf(QStringLiteral("'+([01#*]+)'+"));
    struct Hit {
        qsizetype start;
        QString text;
    };
    QList<Hit> hits;
    for (auto it = match.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        hits.append({m.capturedStart(), m.captured()});
    }
    QString out = sql;
    // Replaces from the last hit to the first, so the start offsets of the earlier hits stay valid
    // when a literal changes length.
    for (qsizetype h = hits.size() - 1; h >= 0; --h) {
        const QString literal = literalOf.match(hits[h].text).captured(1);
        QString replacement = hits[h].text;
        const qsizetype at = replacement.indexOf(literal);
        replacement.replace(at, literal.size(), remapLike(literal));
        out.replace(hits[h].start, hits[h].text.size(), replacement);
    }
    return out;
}

void CodeMap::remapIni(const QString& path, const QString& key, PendingIniWrites& writes) const {
    const QString value = IniFile::value(path, u"Items", key).value_or(QString());
    // Without this return a missing key would be queued as a code of 200 zeros.
    if (value.isEmpty())
        return;
    writes.add(path, QStringLiteral("Items"), key, remap(value));
}
