#pragma once
// One line of comma-separated text and its columns. Setting Text splits the
// line; reading Text while columns are held rebuilds it with every column in
// double quotes. The format is the system's own: a quoted column ends only at
// a quote directly followed by a comma, quotes are never doubled or undoubled,
// a trailing quote of any column is dropped, blanks are kept, and a comma at
// the very end of the line gives no trailing empty column.

#include <QString>
#include <QStringList>

class cCSVL {
public:
    // The rebuilt line when columns are held, else the line as stored.
    QString Text() const;
    void setText(const QString& line);

    QStringList Columns() const { return m_columns; }
    // Replaces the columns and empties the stored line.
    void setColumns(const QStringList& columns);

    int Count() const { return int(m_columns.size()); }
    // "" for an index outside 0 .. Count() - 1.
    QString Column(int index) const;
    // The decimal index of the first column equal to value (case-sensitive); "-1" when none.
    QString GetIndex(const QString& value) const;
    bool IsText() const { return !m_line.isEmpty(); }
    bool IsColumns() const { return Count() > 0; }

private:
    static constexpr QChar kSeparator = u',';
    static constexpr QChar kQuote = u'"';

    mutable QString m_line;
    QStringList m_columns;
};
