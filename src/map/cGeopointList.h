#pragma once
// An ordered list of map points (copies owned by the list), each stored under its Key
// when that is not empty. Item and RemoveAt count from 0; Remove takes a key or a
// 1-based position. MaxIndex counts the successful adds and never goes down.
// Collection errors are VbError: 457 a duplicate key, 5 a key or position that is not
// there, 13 a position that is not a number.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

#include "map/cGeopoint.h"
#include "ui/grid/KeyedList.h"

class cGeopointList {
public:
    using Point = std::shared_ptr<cGeopoint>;

    // The list's defaults; setting one sets it on every point now in the list.
    const QString& Datum() const { return m_datum; }
    void setDatum(const QString& v);
    bool Flag() const { return m_flag; }
    void setFlag(bool v);
    std::int32_t Align() const { return m_align; }
    void setAlign(std::int32_t v);
    std::int32_t MaxIndex() const { return m_maxIndex; }

    // The first point whose field matches: 0 Key, 3 Element, 4 Thumbnail (trimmed;
    // compareMode 1 ignores letter case), 1 Index, 2 ID (the value's leading number).
    // Null when none matches or for another field.
    Point Find(std::int32_t field, const QVariant& value, std::int32_t compareMode) const;
    // Stores a copy of point; its Index becomes MaxIndex (the point's own is not copied).
    void Add(const cGeopoint& point);
    void Clear() { m_points.clear(); }
    void RemoveAt(const QVariant& position);
    void Remove(const QVariant& keyOrPosition);
    std::int32_t Count() const { return m_points.count(); }
    Point Item(const QVariant& position) const;

    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

private:
    KeyedList<cGeopoint> m_points;
    std::int32_t m_maxIndex = 0;
    QString m_datum;
    bool m_flag = false;
    std::int32_t m_align = 0;
};
