#include "map/LocalGeocoder.h"

#include "platform/map/MapDatum.h"
#include "map/mPAtlasHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

bool isKanjiDigit(QChar c) { return QStringView(u"〇零一二三四五六七八九十百千").contains(c); }

// A run of kanji numerals as a number ("二十三" 23, "百五" 105, "一〇" 10).
QString kanjiNumber(QStringView run) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    long total = 0, current = 0;
    bool positional = true;  // "一〇" style: digits only
    for (QChar c : run)
        if (c == u'十' || c == u'百' || c == u'千')
            positional = false;
    if (positional) {
        QString out;
        for (QChar c : run)
            out += QChar(char16_t(u'0' + (c == u'零' ? 0 : int(digits.indexOf(c)))));
        return out;
    }
    for (QChar c : run) {
        const int d = c == u'零' ? 0 : int(digits.indexOf(c));
        if (d >= 0) {
            current = d;
        } else {
            const int unit = c == u'十' ? 10 : c == u'百' ? 100 : 1000;
            total += (current == 0 ? 1 : current) * unit;
            current = 0;
        }
    }
    return QString::number(total + current);
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

QString columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? QString::fromUtf8(p).trimmed() : QString();
}

} // namespace

QString LocalGeocoder::fold(const QString& text) const {
    QString s = text;
    for (const auto& rule : m_rules)
        s.replace(rule.first, rule.second);
    s = s.normalized(QString::NormalizationForm_KC);
    QString out;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (isKanjiDigit(c)) {
            int j = i;
            while (j < s.size() && isKanjiDigit(s[j]))
                ++j;
            out += kanjiNumber(QStringView(s).mid(i, j - i));
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    out.replace(QStringLiteral("丁目"), QStringLiteral("-"));
    out.replace(QStringLiteral("番地"), QStringLiteral("-"));
    out.replace(QStringLiteral("番"), QStringLiteral("-"));
    out.replace(QStringLiteral("号"), QStringLiteral("-"));
    for (QChar dash : {QChar(u'‐'), QChar(u'−'), QChar(u'―'), QChar(u'–'), QChar(u'—')})
        out.replace(dash, QLatin1Char('-'));
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out;
}

int LocalGeocoder::load(const QString& path, int missingCode) {
    if (!QFileInfo(path).isFile())
        return missingCode;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK)
        return missingCode;
    sqlite3_stmt* rawStmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT pref, city, town, block, lat, lon FROM address ORDER BY rowid", -1,
                           &rawStmt, nullptr) != SQLITE_OK)
        return ErrAddressLayout;
    std::unique_ptr<sqlite3_stmt, StmtCloser> stmt(rawStmt);
    int step;
    while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const QString pref = columnText(stmt.get(), 0), city = columnText(stmt.get(), 1),
                      town = columnText(stmt.get(), 2), block = columnText(stmt.get(), 3);
        Row row;
        row.address = pref + city + town + block;
        row.lat = sqlite3_column_double(stmt.get(), 4);
        row.lon = sqlite3_column_double(stmt.get(), 5);
        row.level = !block.isEmpty() ? 5 : town.contains(QStringLiteral("丁目")) ? 4 : 3;
        const int id = m_rows.size();
        m_rows.append(row);
        for (const QString& key : {fold(pref + city + town + block), fold(city + town + block), fold(town + block)}) {
            if (key.isEmpty())
                continue;
            QVector<int>& ids = m_index[key];
            if (ids.isEmpty() || ids.last() != id)
                ids.append(id);
        }
    }
    return step == SQLITE_DONE ? 0 : ErrAddressLayout;
}

int LocalGeocoder::Open(const QString& addressData, const QString& pinPointData, const QString& normalizer) {
    m_rules.clear();
    m_rows.clear();
    m_index.clear();
    if (!normalizer.isEmpty()) {
        QFile rules(QDir(normalizer).filePath(QStringLiteral("normalize.txt")));
        if (rules.exists()) {
            if (!rules.open(QIODevice::ReadOnly))
                return ErrNormalizer;
            for (const QByteArray& line : rules.readAll().split('\n')) {
                const QStringList parts = QString::fromUtf8(line).remove(QLatin1Char('\r')).split(QLatin1Char('\t'));
                if (parts.size() == 2 && !parts[0].isEmpty())
                    m_rules.append({parts[0], parts[1]});
            }
        }
    }
    if (const int rc = load(addressData, ErrAddressFile))
        return rc;
    if (!pinPointData.isEmpty())
        if (const int rc = load(pinPointData, ErrPinPointFile))
            return rc;
    return 0;
}

QList<GeocodeCandidate> LocalGeocoder::KeywordSearch(int mode, const QString& keyword) {
    QList<GeocodeCandidate> out;
    if (mode != kKeywordMode)
        return out;
    const QString key = fold(keyword);
    if (key.isEmpty())
        return out;
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return out;
    for (int id : *it) {
        const Row& row = m_rows[id];
        const MapDatum::LatLong tokyo = MapDatum::wgs84ToTokyoExact({row.lat, row.lon});
        GeocodeCandidate c;
        c.level = row.level;
        c.address = row.address;
        c.latitude = QString::number(mPAtlasHelper::DegreeToMilliArcSec(tokyo.lat));
        c.longitude = QString::number(mPAtlasHelper::DegreeToMilliArcSec(tokyo.lon));
        out.append(c);
    }
    return out;
}

std::optional<QStringList> LocalGeocoder::GetAddressList(QList<std::int16_t>&) { return std::nullopt; }

bool LocalGeocoder::HasChildAddress(QList<std::int16_t>&) { return false; }
