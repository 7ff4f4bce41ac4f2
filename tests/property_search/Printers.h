#pragma once
// Readable texts in the failure messages of the query builder tests.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << "{" << list.join(QStringLiteral(" | ")).toStdString() << "}"; }
