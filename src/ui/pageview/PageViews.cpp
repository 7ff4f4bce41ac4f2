// The page views: the embedded browser and the text browser.
#include "ui/pageview/PageViews.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QUrl>

#include <unistd.h>

#ifdef Q5TAV_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#endif

#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

namespace {

// A static inside the function exists from its first use, so a sink can be installed at any point
// of start-up. It is empty until setWarnOut fills it.
PreviewViews::Sink& warnSink() {
    static PreviewViews::Sink sink;
    return sink;
}

void warn(const QString& message) {
    if (warnSink())
        warnSink()(message);
}

// The file of a navigation, refused before the view is touched.
QString readablePage(const QString& path, const QString& source) {
    const QFileInfo info(path);
    // A folder fails isFile and raises the same error 53 as a missing file.
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        throw VbError(53, VbError::describe(53) + QStringLiteral(" (") + path + u')', source);
    // Made absolute because both views turn the result into a file URL.
    return info.absoluteFilePath();
}

// The page text by the charset of its head: a UTF-8 mark or declaration, else Shift_JIS.
QString decodePage(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Lowercased so that CHARSET=UTF-8 matches too. A declaration after the first 2048 bytes is
    // not seen, and the page is then read as Shift_JIS.
    const QByteArray head = bytes.left(2048).toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at >= 0) {
        // Only the first "charset=" counts. The value may follow blanks and may stand in either
        // kind of quote, as in charset="utf-8".
        const QByteArray rest = head.mid(at + 8).trimmed();
        if (rest.startsWith("utf-8") || rest.startsWith("\"utf-8") || rest.startsWith("'utf-8"))
            return QString::fromUtf8(bytes);
    }
    return TextCodec::fromCp932(bytes);
}

// Shows pages without an engine. The widget starts without a parent and belongs to this object
// until a window takes it over.
class TextPageView final : public IPageView {
public:
    explicit TextPageView(const PreviewViews::ViewSettings& settings)
        : m_view(new QTextBrowser), m_source(settings.source) {
        m_view->setObjectName(QStringLiteral("wbPreview"));
        // Keeps QTextBrowser from opening links itself, so a click acts only through follow. With
        // Reach::Any nothing is connected and a click leaves the page as it is.
        m_view->setOpenLinks(false);
        // The text browser loads nothing from the net; kept on the disk, it also follows
        // a link to a local page (and to a place in the page shown).
        if (settings.reach == PreviewViews::Reach::LocalFiles)
            m_links = QObject::connect(m_view, &QTextBrowser::anchorClicked, m_view, [this](const QUrl& link) { follow(link); });
    }
    ~TextPageView() override {
        QObject::disconnect(m_links);  // the widget may outlive the view in its window
        // Without a parent no window has taken the widget, so it is deleted here; otherwise its
        // parent deletes it.
        if (m_view && !m_view->parent())
            delete m_view;
    }
    QWidget* widget() override { return m_view; }
    void setSilent(bool) override {}  // runs no scripts
    void navigate(const QString& path) override {
        // Checking, opening and decoding all come before the first change to the document, so an
        // exception leaves the old page in place.
        const QString file = readablePage(path, m_source);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw VbError::fromFile(f, m_source);
        const QString text = decodePage(f.readAll());
        // Set before the HTML so that relative pictures resolve against this file. follow later
        // reads it back as the address of the page shown.
        m_view->document()->setBaseUrl(QUrl::fromLocalFile(file));
        m_view->setHtml(text);
    }

private:
    void follow(const QUrl& link) {
        const QUrl base = m_view->document()->baseUrl();
        // On a page in /site, the link "b.html#map" becomes /site/b.html with the fragment "map":
        // navigate gets the path, scrollToAnchor the fragment.
        const QUrl target = base.resolved(link);
        if (!target.isLocalFile())
            return;
        // Compared without fragments, so a link such as "#map" within the page only scrolls and
        // does not load the file again.
        if (target.adjusted(QUrl::RemoveFragment) != base.adjusted(QUrl::RemoveFragment)) {
            try {
                navigate(target.toLocalFile());
            } catch (const AppError&) {
                return;  // a link to no readable page leaves the page shown, as a browser does
            }
        }
        if (target.hasFragment())
            m_view->scrollToAnchor(target.fragment());
    }

    QTextBrowser* m_view;
    QString m_source;
    // Stays empty with Reach::Any; disconnecting an empty connection does nothing.
    QMetaObject::Connection m_links;
};

#ifdef Q5TAV_WEBENGINE
// Besides files, this admits schemes whose content comes from the page or the engine itself and
// needs no network.
bool isLocalScheme(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isLocalFile() || scheme == u"data" || scheme == u"blob" || scheme == u"about";
}

// Refuses every request of the page that would leave the disk.
class LocalRequests final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!isLocalScheme(info.requestUrl()))
            info.block(true);
    }
};

// The engine page behind BrowserPageView. It filters dialogs, navigation and console messages, and
// its interceptor filters the requests for what the page loads.
class SilentPage final : public QWebEnginePage {
public:
    SilentPage(const PreviewViews::ViewSettings& settings, QObject* parent)
        : QWebEnginePage(parent), m_source(settings.source),
          m_localOnly(settings.reach == PreviewViews::Reach::LocalFiles) {
        // The page is the interceptor's parent, so the two end together. With Reach::Any none is
        // installed.
        if (m_localOnly)
            setUrlRequestInterceptor(new LocalRequests(this));
    }
    // Starts true, so a page raises no dialogs even if setSilent is never called.
    bool silent = true;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // A form is refused whatever its target, even a local file; other navigation is judged by
        // its scheme alone.
        if (m_localOnly && (type == NavigationTypeFormSubmitted || !isLocalScheme(url)))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    void javaScriptAlert(const QUrl& origin, const QString& msg) override {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override {
        // False is the answer a user gives by cancelling, so the script carries on as after a
        // cancel.
        return silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& value, QString* result) override {
        return silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, value, result);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        // Messages below the error level are dropped.
        if (level == ErrorMessageLevel)
            warn(m_source + QStringLiteral(": ") + message + QStringLiteral(" (") + source + u':' + QString::number(line) + u')');
    }

private:
    QString m_source;
    bool m_localOnly;
};

// The widget owns the page, so deleting the widget ends both. As in the text view, the widget
// belongs to this object only while it has no parent.
class BrowserPageView final : public IPageView {
public:
    explicit BrowserPageView(const PreviewViews::ViewSettings& settings)
        : m_view(new QWebEngineView), m_source(settings.source) {
        m_view->setObjectName(QStringLiteral("wbPreview"));
        m_page = new SilentPage(settings, m_view);
        m_view->setPage(m_page);
        // A page process that ends (refused to start, crashed, killed) leaves a message in
        // the view; the program goes on.
        QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_view,
                         [view = m_view, source = m_source](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                             // The handler works on copies of the widget pointer and the source,
                             // not on this object, because the widget may live on in its window
                             // after the view is gone. A normal end of the process needs no
                             // message.
                             if (status == QWebEnginePage::NormalTerminationStatus)
                                 return;
                             warn(source + QStringLiteral(": the page engine ended (status %1, code %2)").arg(int(status)).arg(code));
                             view->setHtml(PreviewViews::engineFailurePage());
                         });
    }
    ~BrowserPageView() override {
        if (m_view && !m_view->parent())
            delete m_view;
    }
    QWidget* widget() override { return m_view; }
    void setSilent(bool silent) override { m_page->silent = silent; }
    // readablePage throws before setUrl is reached, so a refused path leaves the page shown.
    void navigate(const QString& path) override { m_view->setUrl(QUrl::fromLocalFile(readablePage(path, m_source))); }

private:
    QWebEngineView* m_view;
    SilentPage* m_page;
    QString m_source;
};
#endif

} // namespace

namespace PreviewViews {

// Replaces the sink set before; an empty function turns the warnings off.
void setWarnOut(Sink sink) {
    warnSink() = std::move(sink);
}

QString engineFlags(const QString& current, bool root) {
    const QString flag = QStringLiteral("--no-sandbox");
    // Compares whole words, so a longer flag that merely begins with this text does not count as
    // present. Returning current untouched lets prepareEngine see that nothing changed.
    if (!root || current.split(u' ', Qt::SkipEmptyParts).contains(flag))
        return current;
    // For root, " --disable-gpu " becomes "--disable-gpu --no-sandbox", and a blank value becomes
    // the flag alone.
    return current.trimmed().isEmpty() ? flag : current.trimmed() + u' ' + flag;
}

void prepareEngine() {
    const char* name = "QTWEBENGINE_CHROMIUM_FLAGS";
    const QString current = qEnvironmentVariable(name);
    const QString flags = engineFlags(current, geteuid() == 0);
    // An unset variable reads as empty and stays unset when no flag is needed. Calling this again
    // changes nothing, since the flag is then found.
    if (flags != current)
        qputenv(name, flags.toUtf8());
}

QString engineFailureText() {
    return QStringLiteral("ページ表示エンジンが停止したため、プレビューを表示できません。");
}

QString engineFailurePage() {
    const QString text = engineFailureText().toHtmlEscaped();
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + text + QStringLiteral("</title></head><body><p>") + text
           + QStringLiteral("</p></body></html>");
}

bool browserAvailable() {
#ifdef Q5TAV_WEBENGINE
    // Needs the application object: before it exists the name is empty and would pass this test.
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
#else
    return false;
#endif
}

std::unique_ptr<IPageView> makeTextPageView(const ViewSettings& settings) {
    return std::make_unique<TextPageView>(settings);
}

std::unique_ptr<IPageView> makeBrowserPageView(const ViewSettings& settings) {
#ifdef Q5TAV_WEBENGINE
    // Must come before the view is constructed, because creating it can start the engine, which
    // reads the flags then.
    prepareEngine();
    return std::make_unique<BrowserPageView>(settings);
#else
    (void)settings;
    return nullptr;
#endif
}

// The text view is the fallback both when the platform cannot draw and when no browser view is
// made, so the result is not null.
std::unique_ptr<IPageView> makeDefaultPageView(const ViewSettings& settings) {
    if (browserAvailable())
        if (auto view = makeBrowserPageView(settings))
            return view;
    return makeTextPageView(settings);
}

} // namespace PreviewViews
