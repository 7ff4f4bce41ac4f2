#include "core/config/cImageObject.h"

namespace {
QString withBackslash(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'\\') ? folder : folder + u'\\';
}
} // namespace

void cImageObject::setPLANSourcePath(const QString& folder) { m_planSourcePath = withBackslash(folder); }
void cImageObject::setDRAWSourcePath(const QString& folder) { m_drawSourcePath = withBackslash(folder); }
void cImageObject::setJPEGSourcePath(const QString& folder) { m_jpegSourcePath = withBackslash(folder); }
void cImageObject::setHTMLSourcePath(const QString& folder) { m_htmlSourcePath = withBackslash(folder); }
void cImageObject::setMEMBERSourcePath(const QString& folder) { m_memberSourcePath = withBackslash(folder); }
void cImageObject::setICONSourcePath(const QString& folder) { m_iconSourcePath = withBackslash(folder); }
void cImageObject::setTEMPSourcePath(const QString& folder) { m_tempSourcePath = withBackslash(folder); }

void cImageObject::setSymbolIndex(int index) {
    static const char* const letters[] = {"k", "m", "t", "z", "i"};
    m_symbolIndex = index;
    m_symbolString = index >= 0 && index <= 4 ? QString::fromLatin1(letters[index]) : QString();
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
