#pragma once
// The page views (IPageView) of the windows that show a page: the website preview and
// the template editor's preview pane.
//
// makeDefaultPageView: the embedded browser (QWebEngineView) when the program is built
// with it and has a screen to draw on, else the text browser. Both views are named
// "wbPreview". The browser's page keeps alert, confirm and prompt silent while silent is
// set and logs only the page's console errors (WARN through setWarnOut, "<source>: ...").
// The text browser decodes the page by the charset its head declares (Shift_JIS or
// UTF-8) and resolves relative links and pictures against the file's folder.
//
// Reach::LocalFiles keeps a view on the disk: the page's pictures, style sheets, scripts
// and frames load only from local files (a request for anything else is refused), a link
// to a local page opens in the view (the text browser too), a link elsewhere is not
// followed, and no form is sent. Reach::Any lets the browser load what the page names.
//
// The engine never ends the program: before the first browser view, a process that
// runs as root passes the engine --no-sandbox (without it the engine refuses to start
// and ends the process); a page process that ends leaves engineFailurePage() in the view.

#include <QString>
#include <functional>
#include <memory>

#include "ui/pageview/IPageView.h"

namespace PreviewViews {

enum class Reach { Any, LocalFiles };

struct ViewSettings {
    // The window the view serves: the source of a refused navigation's error and the
    // lead of its log lines.
    QString source;
    Reach reach = Reach::Any;
};

std::unique_ptr<IPageView> makeDefaultPageView(const ViewSettings& settings);
std::unique_ptr<IPageView> makeTextPageView(const ViewSettings& settings);
// nullptr when the program is built without the embedded browser.
std::unique_ptr<IPageView> makeBrowserPageView(const ViewSettings& settings);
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

// Where the views' warnings go. The views sit below the program's text logger, which
// installs itself here when it is configured; without a sink the lines are dropped.
using Sink = std::function<void(const QString& message)>;
void setWarnOut(Sink sink);

} // namespace PreviewViews
