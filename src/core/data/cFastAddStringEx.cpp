/*
 * Appends pieces to one preallocated buffer; m_used marks where the text ends, and the room behind
 * it is cut off when the text is read.
 */
#include "core/data/cFastAddStringEx.h"

#include <algorithm>

void cFastAddStringEx::setText(const QString& text) {
    m_buffer = text;
    m_used = int(text.size());
    m_capacity = m_used;
}

void cFastAddStringEx::Append(const QString& text) {
    const int n = int(text.size());
    if (m_capacity < m_used + n) {
        // Whole growth steps until the text fits, made in one resize.
        const int missing = m_used + n - m_capacity;
        // Rounds up: 130 missing characters at a size of 128 give 257 / 128 = 2 steps, 256 more
        // characters.
        const int steps = (missing + m_bufferSize - 1) / m_bufferSize;
        m_capacity += steps * m_bufferSize;
        m_buffer.resize(m_capacity, QChar(0));
    }
    std::copy(text.cbegin(), text.cend(), m_buffer.begin() + m_used);
    m_used += n;
}

void cFastAddStringEx::AppendLine(const QString& text) {
    Append(text + QStringLiteral("\r\n"));
}

void cFastAddStringEx::Clear() {
    m_buffer.clear();
    m_used = 0;
    m_capacity = 0;
    m_bufferSize = kDefaultBufferSize;
}
