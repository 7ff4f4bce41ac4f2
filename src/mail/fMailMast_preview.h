#pragma once
// The web view of the mail window's preview pane and the seam through which it fetches
// pictures. The view has no script engine; it gets its source through showHtml, and its
// resource loader refuses every address until the user lets the held-back content in:
// then it loads only http and https pictures, through PreviewImageFetch. Links are not
// followed by the view itself; the window decides what a link may open. A long source
// is read on a worker thread into a document whose loader refuses everything there.

#include <QByteArray>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Fetches one picture of an HTML mail. The program's instance uses the network; tests
// install their own, so no test reaches an outside address.
class PreviewImageFetch {
public:
    virtual ~PreviewImageFetch() = default;
    // The bytes of the picture at url (http or https only); empty when it cannot be had.
    virtual QByteArray fetch(const QUrl& url) = 0;

    static PreviewImageFetch& instance();
    // nullptr restores the network fetch; the caller keeps ownership.
    static void setInstance(PreviewImageFetch* fetch);
};

class MailPreviewBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // A source longer than this (characters) is shown progressively.
    static constexpr qsizetype kProgressiveChars = 16 * 1024;
    // The leading part of a progressively shown source is at least this long.
    static constexpr qsizetype kLeadingChars = 4 * 1024;
    // Rewrites a source before it is shown. It may run on a worker thread, so it must
    // touch nothing but its argument.
    using Prepare = std::function<void(QString&)>;

    explicit MailPreviewBrowser(QWidget* parent = nullptr);
    // Waits for a read still running on the worker and drops what it made.
    ~MailPreviewBrowser() override;
    // False while the content of the shown mail is held back.
    void setRemoteImagesAllowed(bool allowed) { m_remoteImages = allowed; }
    bool remoteImagesAllowed() const { return m_remoteImages; }

    QVariant loadResource(int type, const QUrl& url) override;

    // Shows an HTML source rewritten by prepare (none: as it is). A source up to
    // kProgressiveChars is shown at once and its prepared text returned. A longer one
    // shows a leading part at once, as a web view starts with the top of a long page,
    // and returns an empty text; a worker prepares and reads the whole, which replaces
    // the leading part once ready (wholeShown). Every call drops the read before it.
    QString showHtml(const QString& source, const Prepare& prepare = {});
    // Drops a read still running: its result is never shown.
    void discardPending();
    // Hiding the view (another kind of mail, an empty list) drops a read still running.
    void setVisible(bool visible) override;
    // True while the whole of a progressively shown source is being read.
    bool reading() const { return m_pending != nullptr; }
    // True while a worker reads a source (the one awaited or a stale one).
    bool workerBusy() const { return m_busy; }
    // The prepared whole of the source being read (prepared now; the worker makes the same).
    QString pendingSource() const;
    // Where a leading part of html may end: a "<" at or after from, outside every tag,
    // comment, style or script block and after the head; -1 when there is none before limit.
    static qsizetype LeadingPartEnd(QStringView html, qsizetype from, qsizetype limit);

signals:
    // The whole of a progressively shown source is in the view; source is what it got,
    // prepared tells whether a preparation was asked for.
    void wholeShown(const QString& source, bool prepared);

private:
    struct Read;
    void paintEvent(QPaintEvent* event) override;
    void dropOldDocuments();
    void startPending(const std::shared_ptr<Read>& read);
    void startRead(const std::shared_ptr<Read>& read);
    void readFinished(const std::shared_ptr<Read>& read);
    void install(QTextDocument* document, bool keepScroll);
    QTextDocument* newDocument() const;

    bool m_remoteImages = false;
    // The number of the source shown last; a read of another number is stale.
    std::shared_ptr<std::atomic<quint64>> m_shown = std::make_shared<std::atomic<quint64>>(0);
    // The read whose result is awaited (running or waiting for the running one).
    std::shared_ptr<Read> m_pending;
    // The read running on a worker, and the ones finished but not yet delivered.
    std::vector<std::shared_ptr<Read>> m_reads;
    bool m_busy = false;
    QPointer<QTextDocument> m_document;
    // Replaced documents, deleted after the next paint.
    std::vector<std::unique_ptr<QTextDocument>> m_dropped;
    // The reads still running on a worker.
    struct Running {
        std::mutex mutex;
        std::condition_variable idle;
        int count = 0;
    };
    std::shared_ptr<Running> m_running = std::make_shared<Running>();
};

namespace mMail {
// The address as an http or https URL with a host, parsed strictly; invalid otherwise.
QUrl SafeWebUrl(const QString& text);
} // namespace mMail
