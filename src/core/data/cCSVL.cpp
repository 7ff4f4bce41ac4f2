/*
 * Splits a comma-separated line into columns and builds a line from columns. setText fills both;
 * setColumns empties the line, which the next Text() rebuilds and caches, so IsText() stays false
 * until then.
 */
#include "core/data/cCSVL.h"

QString cCSVL::Text() const {
    if (m_columns.isEmpty())
        return m_line;
    QString line;
    qsizetype size = 0;
    for (const QString& c : m_columns)
        size += c.size() + 3;
    line.reserve(size);
    for (const QString& c : m_columns) {
        line += kQuote;
        line += c;
        line += kQuote;
        line += kSeparator;
    }
    line.chop(1);
    m_line = line;
    return m_line;
}

void cCSVL::setText(const QString& line) {
    m_line = line;
    m_columns.clear();
    const qsizetype length = line.size();
    const QString quoteSeparator = QString(kQuote) + kSeparator;
    qsizetype p = 0;
    while (p < length) {
        qsizetype start;
        qsizetype columnLength;
        qsizetype next;
        if (line.at(p) == kQuote) {
            start = p + 1;
            const qsizetype found = line.indexOf(quoteSeparator, start);
            // For "a","b" the first column starts at 1, the closing pair is found at 2, and the
            // next column begins at 0 + 1 + 3 = 4. Without a closing pair the length overshoots;
            // mid() clips it and p passes the end, so the loop stops.
            columnLength = found >= 0 ? found - start : length;
            next = p + columnLength + 3;
        } else {
            start = p;
            const qsizetype found = line.indexOf(kSeparator, p);
            columnLength = found >= 0 ? found - p : length;
            next = p + columnLength + 1;
        }
        QString column = line.mid(start, columnLength);
        // A quoted column at the end of the line still carries its closing quote here.
        if (!column.isEmpty() && column.back() == kQuote)
            column.chop(1);
        m_columns.append(column);
        p = next;
    }
}

void cCSVL::setColumns(const QStringList& columns) {
    m_line.clear();
    m_columns = columns;
}

QString cCSVL::Column(int index) const {
    if (index < 0 || index >= m_columns.size())
        return QString();
    return m_columns.at(index);
}

QString cCSVL::GetIndex(const QString& value) const {
    return QString::number(m_columns.indexOf(value));
}
