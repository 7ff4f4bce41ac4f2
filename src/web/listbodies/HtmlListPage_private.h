#pragma once
// What the classic and the template list page heads and footers share: page addresses,
// the page links and the count line of a paged list.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace HtmlListPageParts {

// PageFileBase + ("_" + page above 0) + ".html".
QString pageAddress(std::int32_t page);
// The page links of Run().CurPage and LastPage, one line each after indent, each
// followed by lineEnd.
void appendPageLinks(QStringList& lines, const QString& indent, const QString& lineEnd);
// "物件数：…" with the list's count less rowsNotCounted, the pages and the current page.
QString countLine(std::int32_t rowsNotCounted);

} // namespace HtmlListPageParts
