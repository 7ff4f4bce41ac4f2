/*
 * Keeps the icon folder and hands out one store, built on first use.
 */
#include "image/cImageObject.h"

void cImageObject::setICONSourcePath(const QString& folder) {
    m_iconSourcePath = folder.isEmpty() || folder.endsWith(u'\\') ? folder : folder + u'\\';
}

cImageObject& ImageObject() {
    static cImageObject store;
    return store;
}
