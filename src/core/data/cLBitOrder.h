#pragma once
// A 32-bit integer seen as the 31 flag bits 0 .. 30 (bit 31, the sign, is not
// represented). Setting a bit changes the value only when Value() is next read;
// Extract() reads the value as last stored.

#include <QtGlobal>
#include <array>

class cLBitOrder {
public:
    static constexpr quint8 MaxCount() { return 30; }

    qint32 Value() const;
    void setValue(qint32 value);

    quint8 Bit(quint8 index) const { return index <= MaxCount() ? m_bits[index] : 0; }
    void setBit(quint8 index, quint8 bit);
    quint8 Extract(quint8 index) const;

private:
    mutable qint32 m_value = 0;
    std::array<quint8, 31> m_bits{};
};
