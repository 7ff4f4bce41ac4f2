#pragma once
// Drawing the items of a band file (cDrawItem) on a page document, shared by the sheet
// view and the flyer preview: a text item as a one-cell table as wide as its text
// needs, the company keys a text item may name, and the marker of a missing picture.

#include <QImage>
#include <QString>

class PageDocument;
class cDrawItem;

namespace DrawItemText {

// The company value a text item names as a [Printer] key of systemFile ("Tel", "Fax",
// "URL" and "Email" with their captions); a company key without a value gives "", any
// other text stays as it is.
QString PseudoFixedKey(const QString& keyName, const QString& systemFile);

// The cell width the text needs in the item's font (the page's font is left as it was).
double TextWidth(PageDocument& page, const cDrawItem& item, const QString& text);

// The text in a one-cell table at (left, top) with the item's font, colour and styles.
void DrawText(PageDocument& page, double left, double top, const cDrawItem& item, const QString& text);

// A missing picture: 16 x 16, a red cross in a grey frame.
const QImage& MissingPictureMarker();

} // namespace DrawItemText
