#pragma once
// The sheet view's unshown outputs for windows of other modules: the sheet of one
// property composed without being shown and written as the JPEG (or PDF) of image
// slot 3, or saved as a page document the image print dialog loads.

#include <QString>

#include "sheet/dDrawViewRequest.h"

namespace ISheetOutput {

// The JPEG Jpeg\3\<S><N>p3.jpg at widthPixel x heightPixel (0 or less: the page's own
// size), or with pdf its PDF beside it (Placement\pdf\ with placement). The path
// written, "" when the property has no row or nothing could be written.
QString ConvJPEG(const dDrawViewRequest& sheet, int widthPixel, int heightPixel, bool pdf, bool placement);
// The page document under fileName (empty: Temp\<user>_<N>p3.vp). The path, "" when the
// property has no row or the file could not be written.
QString SaveDoc(const dDrawViewRequest& sheet, const QString& fileName);

} // namespace ISheetOutput
