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
// Writes lines and then last into the run's open list page, closes it (the page reaches
// the disk whole) and lets it go; VbError 52 naming procedure when no page is open.
void closeListPage(const QStringList& lines, const QString& last, const QString& procedure);

} // namespace HtmlListPageParts
