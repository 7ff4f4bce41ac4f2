/*
 * Looks pictures up by number or key in two parallel lists, where the same position in both
 * describes one picture.
 */
#include "platform/controls/ImageList.h"

#include "platform/vb/VbError.h"

QPixmap ImageList::picture(int index) const {
    if (index < 1 || index > Count())
        throw VbError(35600, QStringLiteral("Index out of bounds"), QStringLiteral("ImageList"));
    // Number 1 is slot 0.
    return m_images.at(index - 1);
}

void ImageList::add(const QString& key, const QPixmap& picture) {
    m_images << picture;
    m_keys << key;
}

bool ImageList::hasKey(const QString& key) const {
    // Same test as picture(key), so true here means that lookup will not raise.
    for (const QString& k : m_keys)
        if (!k.isEmpty() && k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QPixmap ImageList::picture(const QString& key) const {
    // Pictures added without a key are skipped; of keys differing only in case, the first added
    // wins.
    for (int i = 0; i < m_keys.size(); ++i)
        if (!m_keys.at(i).isEmpty() && m_keys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return m_images.at(i);
    throw VbError(35601, QStringLiteral("Element not found"), QStringLiteral("ImageList"));
}
