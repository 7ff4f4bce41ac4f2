#pragma once
// Address geocoding over address files an office supplies: SQLite files with a
// table `address` (pref, city, town, block, lat, lon; lat/lon in WGS84 degrees,
// block empty or NULL for a town row). The address file is required, the pin-point
// file is optional and read the same way. The normaliser folder may hold
// normalize.txt: UTF-8 lines "from<TAB>to", applied before the built-in folding.
//
// A keyword and every row are folded alike (width, kanji numerals, 丁目/番地/番/号
// forms); a row matches when the keyword equals its folded address from the
// prefecture, the city or the town on. Levels: 5 with a block, 4 for a town name
// with 丁目, else 3. Coordinate texts are decimal milli-arc-seconds in the Tokyo datum.

#include "map/AddressGeocoder.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVector>

class LocalGeocoder : public AddressGeocoder {
public:
    // The one search mode: a keyword over the whole address; other modes find nothing.
    static constexpr int kKeywordMode = 6;
    enum OpenError { ErrAddressFile = 1, ErrAddressLayout = 2, ErrPinPointFile = 3, ErrNormalizer = 4 };

    int Open(const QString& addressData, const QString& pinPointData, const QString& normalizer) override;
    QList<GeocodeCandidate> KeywordSearch(int mode, const QString& keyword) override;
    std::optional<QStringList> GetAddressList(QList<std::int16_t>& codes) override;
    bool HasChildAddress(QList<std::int16_t>& codes) override;

    QString fold(const QString& text) const;

private:
    struct Row {
        QString address;
        double lat = 0;
        double lon = 0;
        std::int32_t level = 0;
    };
    int load(const QString& path, int missingCode);

    QList<QPair<QString, QString>> m_rules;
    QVector<Row> m_rows;
    QHash<QString, QVector<int>> m_index;
};
