// The page views of the preview window: the embedded browser and the text browser.
#include "webui/preview/PageViews.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QUrl>

#include <unistd.h>

#ifdef Q5TAV_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include "core/log/cLogger2.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

// The file of a navigation, refused before the view is touched.
QString readablePage(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        throw VbError(53, VbError::describe(53) + QStringLiteral(" (") + path + u')', QStringLiteral("fPreviewPageCT"));
    return info.absoluteFilePath();
}

// The page text by the charset of its head: a UTF-8 mark or declaration, else Shift_JIS.
QString decodePage(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QByteArray head = bytes.left(2048).toLower();
    const qsizetype at = head.indexOf("charset=");
    if (at >= 0) {
        const QByteArray rest = head.mid(at + 8).trimmed();
        if (rest.startsWith("utf-8") || rest.startsWith("\"utf-8") || rest.startsWith("'utf-8"))
            return QString::fromUtf8(bytes);
    }
    return TextCodec::fromCp932(bytes);
}

class TextPageView final : public IPageView {
public:
    TextPageView() : m_view(new QTextBrowser) {
        m_view->setObjectName(QStringLiteral("wbPreview"));
        m_view->setOpenLinks(false);
    }
    ~TextPageView() override {
        if (m_view && !m_view->parent())
            delete m_view;
    }
    QWidget* widget() override { return m_view; }
    void setSilent(bool) override {}  // runs no scripts
    void navigate(const QString& path) override {
        const QString file = readablePage(path);
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw VbError::fromFile(f, QStringLiteral("fPreviewPageCT"));
        const QString text = decodePage(f.readAll());
        m_view->document()->setBaseUrl(QUrl::fromLocalFile(file));
        m_view->setHtml(text);
    }

private:
    QTextBrowser* m_view;
};

#ifdef Q5TAV_WEBENGINE
class SilentPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    bool silent = true;

protected:
    void javaScriptAlert(const QUrl& origin, const QString& msg) override {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override {
        return silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& value, QString* result) override {
        return silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, value, result);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (level == ErrorMessageLevel)
            Logger().WarnOut(QStringLiteral("fPreviewPageCT: ") + message + QStringLiteral(" (") + source
                             + u':' + QString::number(line) + u')');
    }
};

class BrowserPageView final : public IPageView {
public:
    BrowserPageView() : m_view(new QWebEngineView) {
        m_view->setObjectName(QStringLiteral("wbPreview"));
        m_page = new SilentPage(m_view);
        m_view->setPage(m_page);
        // A page process that ends (refused to start, crashed, killed) leaves a message in
        // the view; the program goes on.
        QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_view,
                         [view = m_view](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                             if (status == QWebEnginePage::NormalTerminationStatus)
                                 return;
                             Logger().WarnOut(QStringLiteral("fPreviewPageCT: the page engine ended (status %1, code %2)")
                                                  .arg(int(status))
                                                  .arg(code));
                             view->setHtml(PreviewViews::engineFailurePage());
                         });
    }
    ~BrowserPageView() override {
        if (m_view && !m_view->parent())
            delete m_view;
    }
    QWidget* widget() override { return m_view; }
    void setSilent(bool silent) override { m_page->silent = silent; }
    void navigate(const QString& path) override { m_view->setUrl(QUrl::fromLocalFile(readablePage(path))); }

private:
    QWebEngineView* m_view;
    SilentPage* m_page;
};
#endif

} // namespace

namespace PreviewViews {

QString engineFlags(const QString& current, bool root) {
    const QString flag = QStringLiteral("--no-sandbox");
    if (!root || current.split(u' ', Qt::SkipEmptyParts).contains(flag))
        return current;
    return current.trimmed().isEmpty() ? flag : current.trimmed() + u' ' + flag;
}

void prepareEngine() {
    const char* name = "QTWEBENGINE_CHROMIUM_FLAGS";
    const QString current = qEnvironmentVariable(name);
    const QString flags = engineFlags(current, geteuid() == 0);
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
    const QString platform = QGuiApplication::platformName();
    return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
#else
    return false;
#endif
}

std::unique_ptr<IPageView> makeTextPageView() { return std::make_unique<TextPageView>(); }

std::unique_ptr<IPageView> makeBrowserPageView() {
#ifdef Q5TAV_WEBENGINE
    prepareEngine();
    return std::make_unique<BrowserPageView>();
#else
    return nullptr;
#endif
}

std::unique_ptr<IPageView> makeDefaultPageView() {
    if (browserAvailable())
        if (auto view = makeBrowserPageView())
            return view;
    return makeTextPageView();
}

} // namespace PreviewViews
