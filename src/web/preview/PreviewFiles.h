#pragma once
// The preview pages of this process: their names and the register that removes them.

#include <QString>

namespace HtmlPreview {

// Registers a preview page of this process; RemovePreviewFiles (and the end of the
// process) removes it. Register before the page is written, so a page left by a failed
// write goes too.
void AddPreviewFile(const QString& path);
// The page name of this process: stem + "." + ProcessFiles::tag() + ".html".
QString ProcessPageName(const QString& stem);

// The style sheets of a preview: every generated sheet from the settings in memory under
// this process's preview name beside the site's sheet (mHpHelper::MakePreviewCSS), each
// registered as a preview file. The site's own sheets are never written by a preview.
void MakePreviewSheets();
// The text with every link to a generated sheet turned to this process's preview sheet
// of that name.
QString PreviewSheetLinks(const QString& text);
// The same for a written preview page (a system path, CP932), written whole again.
void LinkPreviewSheets(const QString& path);

} // namespace HtmlPreview
