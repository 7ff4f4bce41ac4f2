#pragma once
// The page views of the preview window (IPageView).
//
// makeDefaultPageView: the embedded browser (QWebEngineView) when the program is built
// with it and has a screen to draw on, else the text browser. The browser's page keeps
// alert, confirm and prompt silent while silent is set and logs only the page's
// console errors (WARN, source "fPreviewPageCT"). The text browser decodes the page by
// the charset its head declares (Shift_JIS or UTF-8) and resolves relative links and
// pictures against the file's folder.
//
// The engine never ends the program: before the first browser view, a process that
// runs as root passes the engine --no-sandbox (without it the engine refuses to start
// and ends the process); a page process that ends leaves engineFailurePage() in the view.

#include <QString>
#include <memory>

#include "webui/preview/IPageView.h"

namespace PreviewViews {

std::unique_ptr<IPageView> makeDefaultPageView();
std::unique_ptr<IPageView> makeTextPageView();
// nullptr when the program is built without the embedded browser.
std::unique_ptr<IPageView> makeBrowserPageView();
// Whether the embedded browser can be used here (built in, and a platform that draws).
bool browserAvailable();
// The engine's command-line flags (QTWEBENGINE_CHROMIUM_FLAGS) for a process: current,
// with --no-sandbox added once when the process runs as root.
QString engineFlags(const QString& current, bool root);
// Sets QTWEBENGINE_CHROMIUM_FLAGS by engineFlags for this process; read by the engine
// when it starts, so called before the first browser view is made.
void prepareEngine();
// The message a browser view shows when its page process ended, as text and as a page.
QString engineFailureText();
QString engineFailurePage();

} // namespace PreviewViews
