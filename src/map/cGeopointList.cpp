#include "map/cGeopointList.h"

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace {

const QString kSource = QStringLiteral("cGeopointList");

bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

// A position argument as a number; text that is no number is a type mismatch (13).
int positionOf(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !v.isValid())
        throw VbError(13, VbError::describe(13), kSource);
    return static_cast<int>(std::nearbyint(d));
}

// The collection's "not there" error for a position outside the list.
void checkPosition(int position1, int count) {
    if (position1 < 1 || position1 > count)
        throw VbError(5, VbError::describe(5), kSource);
}

} // namespace

void cGeopointList::setDatum(const QString& v) {
    m_datum = v;
    for (const Point& p : m_points)
        p->setDatum(v);
}

void cGeopointList::setFlag(bool v) {
    m_flag = v;
    for (const Point& p : m_points)
        p->setFlag(v);
}

void cGeopointList::setAlign(std::int32_t v) {
    m_align = v;
    for (const Point& p : m_points)
        p->setAlign(v);
}

cGeopointList::Point cGeopointList::Find(std::int32_t field, const QVariant& value, std::int32_t compareMode) const {
    const QString text = value.toString();
    for (const Point& p : m_points) {
        switch (field) {
        case 0:
        case 3:
        case 4: {
            const QString& have = field == 0 ? p->Key() : field == 3 ? p->Element() : p->Thumbnail();
            const Qt::CaseSensitivity cs = compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (have.trimmed().compare(text.trimmed(), cs) == 0)
                return p;
            break;
        }
        case 1:
        case 2: {
            const double n = VbConvert::Val(text);
            if (n == (field == 1 ? p->Index() : p->ID()))
                return p;
            break;
        }
        default:
            return nullptr;
        }
    }
    return nullptr;
}

void cGeopointList::Add(const cGeopoint& point) {
    auto copy = std::make_shared<cGeopoint>(point);
    copy->setIndex(m_maxIndex);
    m_points.append(point.Key(), copy, kSource);
    ++m_maxIndex;
}

void cGeopointList::RemoveAt(const QVariant& position) {
    const int p = positionOf(position) + 1;
    checkPosition(p, m_points.count());
    m_points.removeAt(p, kSource);
}

void cGeopointList::Remove(const QVariant& keyOrPosition) {
    if (isText(keyOrPosition)) {
        m_points.removeKey(keyOrPosition.toString(), kSource);
        return;
    }
    const int p = positionOf(keyOrPosition);
    checkPosition(p, m_points.count());
    m_points.removeAt(p, kSource);
}

cGeopointList::Point cGeopointList::Item(const QVariant& position) const {
    const int p = positionOf(position) + 1;
    checkPosition(p, m_points.count());
    return m_points.at(p, kSource);
}
