#include "platform/controls/ImageList.h"

#include "platform/vb/VbError.h"

QPixmap ImageList::picture(int index) const {
    if (index < 1 || index > Count())
        throw VbError(35600, QStringLiteral("Index out of bounds"), QStringLiteral("ImageList"));
    return m_images.at(index - 1);
}
