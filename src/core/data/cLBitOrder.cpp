/*
 * Converts a 32-bit integer to single flags and back: setBit changes only the flags, Value() folds
 * them into m_value, and Extract reads m_value.
 */
#include "core/data/cLBitOrder.h"

qint32 cLBitOrder::Value() const {
    qint32 value = 0;
    // setValue(-1) followed by Value() gives 2147483647, since bit 31 is not visited.
    for (int i = 0; i <= MaxCount(); ++i)
        if (m_bits[i])
            value |= qint32(1) << i;
    m_value = value;
    return m_value;
}

void cLBitOrder::setValue(qint32 value) {
    m_value = value;
    for (int i = 0; i <= MaxCount(); ++i)
        m_bits[i] = (value & (qint32(1) << i)) != 0 ? 1 : 0;
}

void cLBitOrder::setBit(quint8 index, quint8 bit) {
    if (index <= MaxCount())
        m_bits[index] = bit != 0 ? 1 : 0;
}

quint8 cLBitOrder::Extract(quint8 index) const {
    if (index > MaxCount())
        return 0;
    return (m_value & (qint32(1) << index)) != 0 ? 1 : 0;
}
