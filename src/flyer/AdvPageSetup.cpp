/*
 * Puts a page document into a fixed state through its setters, passing lengths with a unit as text
 * and the rest as numbers or constants.
 */
#include "flyer/AdvPageSetup.h"

#include "platform/print/PageDocument.h"

namespace AdvPageSetup {

void StartPage(PageDocument& page) {
    page.setLineSpacing(QStringLiteral("100%"));
    page.setMarginGuides(false);
}

void ResetPageDefaults(PageDocument& page) {
    page.setHeaderDistance(QStringLiteral("5mm"));
    page.setMarginLeft(QStringLiteral("5.5mm"));
    page.setMarginRight(QStringLiteral("5mm"));
    page.setMarginTop(QStringLiteral("5mm"));
    page.setMarginBottom(QStringLiteral("5mm"));
    // Zeros are set explicitly, since the page may carry other values when this runs again.
    page.setIndentLeft(0);
    page.setIndentRight(0);
    page.setCellSpacingX(QStringLiteral("0.2mm"));
    page.setCellSpacingY(QStringLiteral("0.2mm"));
    page.setTextColumns(1);
    page.setPageBorder(0);
    page.setTableBorder(PageDocument::BorderNone);
    page.setPenWidth(1);
    page.setPenStyle(PageDocument::PenSolid);
}

} // namespace AdvPageSetup
