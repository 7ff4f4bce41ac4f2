#pragma once
// What the preview drivers share: the register of the pages this process wrote.

#include <QString>

namespace HtmlPreview {

// Registers a preview page of this process; RemovePreviewFiles (and the end of the
// process) removes it. Register before the page is written, so a page left by a failed
// write goes too.
void AddPreviewFile(const QString& path);
// The page name of this process: stem + "." + ProcessFiles::tag() + ".html".
QString ProcessPageName(const QString& stem);

} // namespace HtmlPreview
