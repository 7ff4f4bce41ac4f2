#pragma once
// Collects a long text piece by piece. The text and spare room live in one
// buffer that grows by BufferSize characters at a time, so an addition writes
// only the added characters.

#include <QString>

class cFastAddStringEx {
public:
    QString Text() const { return m_buffer.left(m_used); }
    void setText(const QString& text);

    int BufferSize() const { return m_bufferSize; }
    // 0 or less is taken as 128.
    void setBufferSize(int size) { m_bufferSize = size > 0 ? size : kDefaultBufferSize; }

    void Append(const QString& text);
    // Append of the text followed by CR LF.
    void AppendLine(const QString& text);
    void Clear();

    // Characters the buffer holds (text and room).
    int capacity() const { return m_capacity; }

private:
    static constexpr int kDefaultBufferSize = 128;

    QString m_buffer;
    int m_used = 0;
    int m_capacity = 0;
    int m_bufferSize = kDefaultBufferSize;
};
