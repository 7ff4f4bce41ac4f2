#pragma once
// Two small text helpers of the mail and page builders.

#include <QString>
#include <QVariant>

namespace Html {

// "　" (the full-width space) for a null value, the empty text or a single blank " ";
// otherwise the value's text (True / False, numbers without needless decimals, dates
// without a midnight time).
QString NullToZenSpace(const QVariant& value);

// Appends the line and CR LF, in the system code page (CP932), to the file at the
// system path, creating it when missing. The file is written whole through a
// temporary file beside it, so a failure keeps the old file; a missing folder throws
// VbError 76, a file that cannot be read or written VbError 75.
void AppendTextLine(const QString& path, const QString& line);

} // namespace Html
