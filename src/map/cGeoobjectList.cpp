#include "map/cGeoobjectList.h"

#include "platform/vb/VbError.h"

#include <cmath>

namespace {

const QString kSource = QStringLiteral("cGeoobjectList");

int positionOf(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw VbError(13, VbError::describe(13), kSource);
    return static_cast<int>(std::nearbyint(d));
}

} // namespace

void cGeoobjectList::Add(const QString& key, const QString& name) {
    auto object = std::make_shared<cGeoobject>();
    object->setKey(key);
    object->setName(name);
    object->setIndex(m_next);
    m_objects.append(key, object, kSource);
    ++m_next;
}

void cGeoobjectList::Remove(const QVariant& keyOrPosition) {
    if (keyOrPosition.typeId() == QMetaType::QString) {
        m_objects.removeKey(keyOrPosition.toString(), kSource);
        return;
    }
    const int p = positionOf(keyOrPosition);
    if (p < 1 || p > m_objects.count())
        throw VbError(5, VbError::describe(5), kSource);
    m_objects.removeAt(p, kSource);
}

cGeoobjectList::Object cGeoobjectList::Item(const QVariant& keyOrPosition) const {
    if (keyOrPosition.typeId() == QMetaType::QString)
        return m_objects.byKey(keyOrPosition.toString(), kSource);
    const int p = positionOf(keyOrPosition);
    if (p < 1 || p > m_objects.count())
        throw VbError(5, VbError::describe(5), kSource);
    return m_objects.at(p, kSource);
}
