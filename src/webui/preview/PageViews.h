#pragma once
// The page views of the preview window (IPageView).
//
// makeDefaultPageView: the embedded browser (QWebEngineView) when the program is built
// with it and has a screen to draw on, else the text browser. The browser's page keeps
// alert, confirm and prompt silent while silent is set and logs only the page's
// console errors (WARN, source "fPreviewPageCT"). The text browser decodes the page by
// the charset its head declares (Shift_JIS or UTF-8) and resolves relative links and
// pictures against the file's folder.

#include <memory>

#include "webui/preview/IPageView.h"

namespace PreviewViews {

std::unique_ptr<IPageView> makeDefaultPageView();
std::unique_ptr<IPageView> makeTextPageView();
// nullptr when the program is built without the embedded browser.
std::unique_ptr<IPageView> makeBrowserPageView();
// Whether the embedded browser can be used here (built in, and a platform that draws).
bool browserAvailable();

} // namespace PreviewViews
