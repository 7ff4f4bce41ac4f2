#include "core/config/cImageObject.h"

void cImageObject::setICONSourcePath(const QString& folder) {
    m_iconSourcePath = folder.isEmpty() || folder.endsWith(u'\\') ? folder : folder + u'\\';
}

cImageObject& ImageObject() {
    static cImageObject store;
    return store;
}

int cImageObject::Photo_GroupGet(int slot) const {
    switch (slot) {
    case 0: return 0;
    case 1: case 2: case 11: case 12: return 1;
    case 3: return 3;
    case 9: return 4;
    case 10: return 5;
    default: return 2;
    }
}

int cImageObject::Photo_OrderNumber(int slot) const {
    switch (slot) {
    case 0: case 3: case 9: case 10: return 1;
    case 1: case 2: return slot;
    case 11: case 12: return slot - 8;
    default: return slot <= 8 ? slot - 3 : slot - 7;  // 4..8 -> 1..5, 13..27 -> 6..20
    }
}
