#pragma once
// The FAX sheets of a cFAX run on the template workbook: one page per addressee made
// from the template sheet, the header markers filled, one property per row from the
// data row down, then the preview of all pages. Every failure but that of a header
// field raises AppError before the preview is shown.

class cFAX;

namespace FaxSheet {

void Create(const cFAX& fax);

} // namespace FaxSheet
