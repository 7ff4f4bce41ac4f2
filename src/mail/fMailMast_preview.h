#pragma once
// The web view of the mail window's preview pane and the seam through which it fetches
// pictures. The view has no script engine; it gets its source through setHtml, and its
// resource loader refuses every address until the user lets the held-back content in:
// then it loads only http and https pictures, through PreviewImageFetch. Links are not
// followed by the view itself; the window decides what a link may open.

#include <QByteArray>
#include <QTextBrowser>
#include <QUrl>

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
    explicit MailPreviewBrowser(QWidget* parent = nullptr);
    // False while the content of the shown mail is held back.
    void setRemoteImagesAllowed(bool allowed) { m_remoteImages = allowed; }
    bool remoteImagesAllowed() const { return m_remoteImages; }

    QVariant loadResource(int type, const QUrl& url) override;

private:
    bool m_remoteImages = false;
};

namespace mMail {
// The address as an http or https URL with a host, parsed strictly; invalid otherwise.
QUrl SafeWebUrl(const QString& text);
} // namespace mMail
